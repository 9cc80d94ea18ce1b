/*
 * Lets the operator build a waste card report on two wizard pages and shows the result in a
 * preview. The constructor builds both pages, fills the lists from the waste module and presets
 * the stored defaults. The choices live in the widgets themselves: a ticked box means a criterion
 * is active, and a "Tag" property on a read-only edit holds the chosen record's id. GenerateReport
 * reads them in a fixed order: validate, then AddReportColumns, then AddReportFilters, then the
 * query, the template and the preview. Variables and LastParams carry the headings and the bound
 * values between these steps, so they are emptied at the start of each run.
 */
#include "waste/frmKPO_Report.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/widgets/vykDateEdits.h"
#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReport.h"
#include "printouts/vykReportOutput.h"
#include "shell/vykWeightClasses.h"
#include "waste/WastePickers.h"
#include "waste/modWaste.h"

using namespace vykreport;

// Points at the open dialog: the constructor sets it and the destructor clears it. As a QPointer
// it also turns null by itself once the dialog is destroyed.
QPointer<TFormKPO_Report> FormKPO_Report;

namespace {

QString AppTitle() { return QApplication::applicationName(); }
// Stands in the report heading for a criterion whose box is not ticked.
const QString kNone = QStringLiteral("- - -");

// The columns every report reads, in the template's order.
const char *const kColumns = "ID_KPO, DATA_MIESIAC, NR_KARTY, NR_REJ, NR_WAZENIA, NR_KARTY_PREFIX, ID_PRZEKAZUJACY, "
                             "ID_TRANSPORTUJACY, ID_PRZEJMUJACY, ID_MIEJSCE_PRZEZNACZENIA, ID_PROCES_ODZYSKU, "
                             "ID_PROCESU_UNIESZKOD, ID_PRZEKAZ_DALEJ, W, ZB, OD, UN, OK, MASA";

} // namespace

// Order matters here: the actions come before the buttons that trigger them, the boxes before the
// ties between them, and the catalogues and defaults are loaded last, when the controls they fill
// exist.
TFormKPO_Report::TFormKPO_Report(QWidget *Owner, TWeightOpt *Options) : QDialog(Owner), m_options(Options)
{
    FormKPO_Report = this;
    setObjectName(QStringLiteral("FormKPO_Report"));
    setWindowTitle(QStringLiteral("Generator raportów z kart przekazania odpadów"));
    setFixedSize(627, 528);
    auto *root = new QVBoxLayout(this);
    ReportWizard = new QStackedWidget(this);
    ReportWizard->setObjectName(QStringLiteral("ReportWizard"));
    root->addWidget(ReportWizard, 1);

    actCancel = new QAction(QStringLiteral("Zamknij"), this);
    actCancel->setObjectName(QStringLiteral("actCancel"));
    actCancel->setShortcut(Qt::Key_Escape);
    // The action sits on no menu or toolbar, so it has to be added to the dialog itself for its
    // Escape shortcut to work.
    addAction(actCancel);
    connect(actCancel, &QAction::triggered, this, &QDialog::reject);
    AkcDoReport = new QAction(QStringLiteral("Generuj raport"), this);
    AkcDoReport->setObjectName(QStringLiteral("AkcDoReport"));
    connect(AkcDoReport, &QAction::triggered, this, &TFormKPO_Report::AkcDoReportExecute);

    // ---- page 1: the range and the criteria ----
    auto *page1 = new QWidget(ReportWizard);
    auto *p1 = new QVBoxLayout(page1);
    LblStep1 = new QLabel(FormatText(strtxtStep, {1, 2}), page1);
    p1->addWidget(LblStep1);
    auto *dates = new QHBoxLayout;
    // The range starts as yesterday to today.
    DateFrom = NewDateEdit(QDate::currentDate().addDays(-1), page1);
    DateFrom->setObjectName(QStringLiteral("DateFrom"));
    DateTo = NewDateEdit(QDate::currentDate(), page1);
    DateTo->setObjectName(QStringLiteral("DateTo"));
    for (QDateEdit *d : {DateFrom, DateTo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(FormatSettings().ShortDateFormat);
    }
    dates->addWidget(new QLabel(QStringLiteral("Od"), page1));
    dates->addWidget(DateFrom);
    dates->addWidget(new QLabel(QStringLiteral("Do"), page1));
    dates->addWidget(DateTo);
    dates->addStretch();
    p1->addLayout(dates);

    auto *criteria = new QGroupBox(QStringLiteral("Kryteria"), page1);
    auto *grid = new QGridLayout(criteria);
    int row = 0;
    // Takes the member pointer by reference, so one call both creates the box and stores it in its
    // field. The returned pointer lets the caller place it in a layout at once.
    auto box = [&](QCheckBox *&b, const char *name, const QString &text) {
        b = new QCheckBox(text, criteria);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    // A criterion's box enables its value controls only while ticked.
    auto tie = [](QCheckBox *b, std::initializer_list<QWidget *> controls) {
        // The widgets are copied into a vector because an initializer_list only refers to a
        // temporary array that is gone after the call, while this lambda runs on every later
        // toggle.
        auto apply = [b, controls = std::vector<QWidget *>(controls)] {
            for (QWidget *w : controls)
                w->setEnabled(b->isChecked());
        };
        QObject::connect(b, &QCheckBox::toggled, b, apply);
        // Run once by hand, since no toggled signal has fired yet; without it the controls of an
        // unticked box would start enabled.
        apply();
    };
    // Builds one line of the grid: box, read-only name and "..." button. The name can't be typed,
    // so the text and the id behind it change only from code. The tie comes last because it needs
    // the edit and the button to exist.
    auto partyRow = [&](QCheckBox *&b, const char *boxName, const QString &text, QLineEdit *&e, const char *editName,
                        QPushButton *&btn, const char *btnName) {
        grid->addWidget(box(b, boxName, text), row, 0);
        e = new QLineEdit(criteria);
        e->setObjectName(QLatin1String(editName));
        e->setReadOnly(true);
        // The id of the chosen party, with 0 for none. validate rejects 0 under a ticked box and
        // AddReportFilters binds this number, so whatever changes the text must change the tag
        // too.
        e->setProperty("Tag", 0);
        grid->addWidget(e, row, 1);
        btn = new QPushButton(QStringLiteral("..."), criteria);
        btn->setObjectName(QLatin1String(btnName));
        btn->setToolTip(QStringLiteral("WYBIERZ"));
        btn->setFixedWidth(30);
        grid->addWidget(btn, row, 2);
        tie(b, {e, btn});
        ++row;
    };
    grid->addWidget(box(ChBoxTypKarty, "ChBoxTypKarty", QStringLiteral("Typ karty")), row, 0);
    CmbBoxCardType = new QComboBox(criteria);
    CmbBoxCardType->setObjectName(QStringLiteral("CmbBoxCardType"));
    grid->addWidget(CmbBoxCardType, row++, 1);
    tie(ChBoxTypKarty, {CmbBoxCardType});
    partyRow(ChBoxPrzekazujacyOdpad, "ChBoxPrzekazujacyOdpad", QStringLiteral("Przekazujący odpad"),
             EdtPrzekazujacyOdpad, "EdtPrzekazujacyOdpad", BtnSource, "BtnSource");
    partyRow(ChBoxTranspOdpad, "ChBoxTranspOdpad", QStringLiteral("Transportujący odpad"), EdtTranspOdpad,
             "EdtTranspOdpad", BtnTransport, "BtnTransport");
    partyRow(ChBoxPrzejmujacyOdp, "ChBoxPrzejmujacyOdp", QStringLiteral("Przejmujący odpad"), EdtPrzejmujacyOdp,
             "EdtPrzejmujacyOdp", BtnDest, "BtnDest");
    partyRow(ChBoxMiejscePrzezn, "ChBoxMiejscePrzezn", QStringLiteral("Miejsce przeznaczenia"), EdtMiejscePrzezn,
             "EdtMiejscePrzezn", BtnPlace, "BtnPlace");
    {
        grid->addWidget(box(ChBoxOdpad, "ChBoxOdpad", QStringLiteral("Rodzaj odpadu")), row, 0);
        auto *w = new QHBoxLayout;
        edtWasteCode = new QLineEdit(criteria);
        edtWasteCode->setObjectName(QStringLiteral("edtWasteCode"));
        edtWasteCode->setReadOnly(true);
        edtWasteCode->setFixedWidth(90);
        edtWasteName = new QLineEdit(criteria);
        edtWasteName->setObjectName(QStringLiteral("edtWasteName"));
        edtWasteName->setReadOnly(true);
        // The waste id sits on the name edit only; the code edit beside it is just for display.
        edtWasteName->setProperty("Tag", 0);
        w->addWidget(edtWasteCode);
        w->addWidget(edtWasteName, 1);
        grid->addLayout(w, row, 1);
        BtnCode = new QPushButton(QStringLiteral("..."), criteria);
        BtnCode->setObjectName(QStringLiteral("BtnCode"));
        BtnCode->setToolTip(QStringLiteral("WYBIERZ"));
        BtnCode->setFixedWidth(30);
        grid->addWidget(BtnCode, row++, 2);
        tie(ChBoxOdpad, {edtWasteCode, edtWasteName, BtnCode});
    }
    {
        auto *activities = new QHBoxLayout;
        activities->addWidget(new QLabel(QStringLiteral("Działalność w zakresie"), criteria));
        // Each entry holds the address of a member pointer, because the boxes don't exist yet and
        // the loop below fills the members through it.
        const struct
        {
            QCheckBox **target;
            const char *name, *caption, *hint;
        } acts[] = {{&ChBoxW, "ChBoxW", "W", "Wytwarzanie odpadów"},
                    {&ChBoxZb, "ChBoxZb", "Zb", "Zbieranie odpadów"},
                    {&ChBoxOd, "ChBoxOd", "Od", "Odzysk"},
                    {&ChBoxUn, "ChBoxUn", "Un", "Unieszkodliwianie odpadów"},
                    {&ChBoxOk, "ChBoxOk", "Ok", "Odbieranie odpadów komunalnych"}};
        for (const auto &a : acts) {
            box(*a.target, a.name, QString::fromUtf8(a.caption))->setToolTip(QString::fromUtf8(a.hint));
            activities->addWidget(*a.target);
        }
        activities->addStretch();
        grid->addLayout(activities, row++, 0, 1, 3);
    }
    auto comboRow = [&](QCheckBox *&b, const char *boxName, const QString &text, QComboBox *&c, const char *comboName) {
        grid->addWidget(box(b, boxName, text), row, 0);
        c = new QComboBox(criteria);
        c->setObjectName(QLatin1String(comboName));
        // A fixed minimum length keeps long process descriptions from widening the combo beyond
        // the fixed dialog size.
        c->setMinimumContentsLength(30);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        grid->addWidget(c, row++, 1, 1, 2);
        tie(b, {c});
    };
    comboRow(ChBoxPrzetw, "ChBoxPrzetw", QStringLiteral("Metoda odzysku"), CmbBoxOdzysk, "CmbBoxOdzysk");
    comboRow(ChBoxUniesz, "ChBoxUniesz", QStringLiteral("Metoda unieszkodliwiania"), CmbBoxUniesz, "CmbBoxUniesz");
    comboRow(ChBoxPrzek, "ChBoxPrzek", QStringLiteral("Przekazanie odpadu"), CmbBoxPrzekazanie, "CmbBoxPrzekazanie");
    // A method ticks or unticks its activity with it.
    connect(ChBoxPrzetw, &QCheckBox::toggled, ChBoxOd, &QCheckBox::setChecked);
    // The link runs one way. Ticking the method ticks the activity, so the query gets both
    // conditions, but the operator can still change the activity alone without touching the
    // method.
    connect(ChBoxUniesz, &QCheckBox::toggled, ChBoxUn, &QCheckBox::setChecked);
    {
        box(ChBoxWniosek, "ChBoxWniosek",
            QStringLiteral("Wniosek o wydanie dokumentu potwierdzającego odzysk lub recykling"));
        grid->addWidget(ChBoxWniosek, row, 0, 1, 2);
        auto *answers = new QHBoxLayout;
        RBtnYes = new QRadioButton(QStringLiteral("TAK"), criteria);
        RBtnYes->setObjectName(QStringLiteral("RBtnYes"));
        RBtnNo = new QRadioButton(QStringLiteral("NIE"), criteria);
        RBtnNo->setObjectName(QStringLiteral("RBtnNo"));
        // One answer is preselected, so ticking the request box always gives a definite yes or no
        // to filter by.
        RBtnNo->setChecked(true);
        answers->addWidget(RBtnYes);
        answers->addWidget(RBtnNo);
        // The answers go one row below their box, hence the increment before use; the one after
        // the tie moves on past them.
        grid->addLayout(answers, ++row, 0, 1, 3);
        tie(ChBoxWniosek, {RBtnYes, RBtnNo});
        ++row;
    }
    grid->setColumnStretch(1, 1);
    p1->addWidget(criteria, 1);
    auto *nav1 = new QHBoxLayout;
    nav1->addStretch();
    auto *next = new QPushButton(QStringLiteral("&Dalej >"), page1);
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), page1);
    nav1->addWidget(next);
    nav1->addWidget(cancel);
    p1->addLayout(nav1);
    ReportWizard->addWidget(page1);
    connect(next, &QPushButton::clicked, this, [this] { ReportWizard->setCurrentIndex(1); });
    connect(cancel, &QPushButton::clicked, actCancel, &QAction::trigger);

    // ---- page 2: the note, the columns and the generation ----
    auto *page2 = new QWidget(ReportWizard);
    auto *p2 = new QVBoxLayout(page2);
    LblStep2 = new QLabel(FormatText(strtxtStep, {2, 2}), page2);
    p2->addWidget(LblStep2);
    p2->addWidget(new QLabel(QStringLiteral("Uwagi"), page2));
    MemoNote = new QPlainTextEdit(page2);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    p2->addWidget(MemoNote, 1);
    // Takes its caption from the action, which must therefore be created before this page.
    auto *generate = new QPushButton(AkcDoReport->text(), page2);
    generate->setObjectName(QStringLiteral("BtnDoReport"));
    connect(generate, &QPushButton::clicked, AkcDoReport, &QAction::trigger);
    p2->addWidget(generate, 0, Qt::AlignLeft);
    auto *columns = new QGroupBox(QStringLiteral("Widoczność danych na raporcie"), page2);
    auto *cl = new QGridLayout(columns);
    const char *const columnNames[] = {"Przekazujący odpad", "Transportujący odpad", "Przejmujący odpad",
                                       "Miejsce przeznaczenia", "Rodzaj odpadu", "Działalność w zakresie",
                                       "Metoda odzysku", "Metoda unieszkodliwiania", "Przekazanie odpadu",
                                       "Nr rejestracyjny pojazdu"};
    // Fills the grid column by column, five boxes in each: i = 7 lands in row 2, column 1. The
    // index also selects the object name, with the last box named differently from the other nine.
    for (int i = 0; i < 10; ++i) {
        // Every report carries the waste alone; the operator cannot change that.
        auto *c = new QCheckBox(QString::fromUtf8(columnNames[i]), columns);
        c->setObjectName(i == 9 ? QStringLiteral("CgBoxF10") : QStringLiteral("ChBox_F%1").arg(i + 1));
        // Index 4 is "Rodzaj odpadu", the column AddReportColumns puts in the query. These boxes
        // only display that; their state is not read when the report is built.
        c->setChecked(i == 4);
        c->setEnabled(false);
        cl->addWidget(c, i % 5, i / 5);
    }
    p2->addWidget(columns);
    auto *nav2 = new QHBoxLayout;
    nav2->addStretch();
    auto *back = new QPushButton(QStringLiteral("< &Wstecz"), page2);
    auto *finish = new QPushButton(QStringLiteral("&Zakończ"), page2);
    nav2->addWidget(back);
    nav2->addWidget(finish);
    p2->addLayout(nav2);
    ReportWizard->addWidget(page2);
    connect(back, &QPushButton::clicked, this, [this] { ReportWizard->setCurrentIndex(0); });
    connect(finish, &QPushButton::clicked, actCancel, &QAction::trigger);

    connect(BtnSource, &QPushButton::clicked, this, &TFormKPO_Report::actChangeSourceExecute);
    connect(BtnTransport, &QPushButton::clicked, this, &TFormKPO_Report::actChangeTransportExecute);
    connect(BtnDest, &QPushButton::clicked, this, &TFormKPO_Report::actChangeDestExecute);
    connect(BtnPlace, &QPushButton::clicked, this, &TFormKPO_Report::actChangePlaceExecute);
    connect(BtnCode, &QPushButton::clicked, this, &TFormKPO_Report::actChangeWasteTypeExecute);

    // The catalogues, the card types and the stored defaults.
    TModuleWaste *m = EnsureModuleWaste(Options);
    // m_holder stays with the dialog after loading: the combos below are filled from it, and its
    // Waste member later keeps the operator's choice.
    m->LoadKpoCatalogues(m_holder);
    TDefaultValues defaults;
    m->LoadDefaultValues(defaults);
    for (const TTypyKart &t : m_holder.CardTypes)
        CmbBoxCardType->addItem(t.Name, t.Id);
    // Selects the first card type, or nothing when the list is empty.
    CmbBoxCardType->setCurrentIndex(CmbBoxCardType->count() > 0 ? 0 : -1);
    // Fills a combo and selects the entry whose id is the stored default. With ids 4, 7, 9 and
    // default 7, at becomes 1. An unknown default leaves the first entry selected, and an empty
    // list gives -1. The id goes in as item data, which AddReportFilters reads back.
    auto fill = [](QComboBox *c, const auto &list, int id, bool withCode) {
        int at = 0;
        for (const auto &e : list) {
            c->addItem(withCode ? e.Code + QStringLiteral("   ") + e.Description : e.Description, e.Id);
            if (e.Id == id)
                at = c->count() - 1;
        }
        c->setCurrentIndex(c->count() > 0 ? at : -1);
    };
    fill(CmbBoxOdzysk, m_holder.RecoveryProcesses, defaults.RecoveryProcessId, true);
    fill(CmbBoxUniesz, m_holder.DisposalProcesses, defaults.DisposalProcessId, true);
    fill(CmbBoxPrzekazanie, m_holder.TransferKinds, defaults.TransferKindId, false);
    // Presets a party only when its id is above 0. Setting the box fires toggled, so the tie made
    // earlier enables the edit and the button. A preset party is an active filter from the start,
    // until the operator unticks it.
    auto preset = [](QCheckBox *b, QLineEdit *e, const TCompanyAddress &p) {
        e->setText(p.Id > 0 ? p.Name : QString());
        e->setProperty("Tag", p.Id > 0 ? p.Id : 0);
        b->setChecked(p.Id > 0);
    };
    preset(ChBoxPrzejmujacyOdp, EdtPrzejmujacyOdp, defaults.Receiver);
    preset(ChBoxMiejscePrzezn, EdtMiejscePrzezn, defaults.Destination);
    ReportWizard->setCurrentIndex(0);
}

TFormKPO_Report::~TFormKPO_Report()
{
    // Clears the pointer only if it still refers to this dialog; a newer one may have taken it
    // over in its constructor.
    if (FormKPO_Report == this)
        FormKPO_Report = nullptr;
}

void TFormKPO_Report::actChangeSourceExecute()
{
    ChooseWastePartyEdit(this, EdtPrzekazujacyOdpad, 0, m_options);
}

void TFormKPO_Report::actChangeTransportExecute()
{
    // The transport and destination pickers take their table from the options, with 0 when there
    // are no options; the source and receiver pickers always pass 0.
    ChooseWastePartyEdit(this, EdtTranspOdpad, m_options ? m_options->WasteTransportTable : 0, m_options);
}

void TFormKPO_Report::actChangeDestExecute()
{
    ChooseWastePartyEdit(this, EdtPrzejmujacyOdp, 0, m_options);
}

void TFormKPO_Report::actChangePlaceExecute()
{
    ChooseWastePartyEdit(this, EdtMiejscePrzezn, m_options ? m_options->WastePlaceDestTable : 0, m_options);
}

void TFormKPO_Report::actChangeWasteTypeExecute()
{
    // The picker is given the holder's waste, and the edits are then refreshed from the holder
    // whatever the outcome, so the screen and m_holder.Waste agree.
    WastePickers().Waste(this, m_holder.Waste, m_options);
    ShowChosenWaste();
}

void TFormKPO_Report::ShowChosenWaste()
{
    edtWasteCode->setText(m_holder.Waste.Code);
    edtWasteName->setText(m_holder.Waste.Name);
    // Must be set along with the texts: both the validation and the filter go by this id, not by
    // what the edits show.
    edtWasteName->setProperty("Tag", m_holder.Waste.Id);
}

// A ticked criterion needs a chosen record, otherwise the query would filter on id 0. Unticked
// ones are skipped even if they still hold a choice. It stops at the first gap, so the operator
// gets one message at a time.
bool TFormKPO_Report::validate()
{
    auto tag = [](QLineEdit *e) { return e->property("Tag").toInt(); };
    const struct
    {
        QCheckBox *box;
        QLineEdit *edit;
        QPushButton *button;
        const char *text;
    } checks[] = {
        {ChBoxPrzekazujacyOdpad, EdtPrzekazujacyOdpad, BtnSource, "Wybierz \"Przekazującego odpad\""},
        {ChBoxTranspOdpad, EdtTranspOdpad, BtnTransport, "Wybierz \"Transportującego odpad\""},
        {ChBoxPrzejmujacyOdp, EdtPrzejmujacyOdp, BtnDest, "Wybierz \"Przejmującego odpad\""},
        {ChBoxMiejscePrzezn, EdtMiejscePrzezn, BtnPlace, "Wybierz \"Miejsce przeznaczenia\""},
        {ChBoxOdpad, edtWasteName, BtnCode, "Wybierz \"Rodzaj odpadu\""},
    };
    for (const auto &c : checks)
        if (c.box->isChecked() && tag(c.edit) == 0) {
            ShowWarning(QString::fromUtf8(c.text), AppTitle());
            // Generation starts from page 2 but the button is on page 1, so the page is switched
            // first; a widget on a hidden page can't take the focus.
            ReportWizard->setCurrentIndex(0);
            SafeSetFocus(c.button);
            return false;
        }
    return true;
}

// Count numbers the optional columns and comes back to the caller, who picks the template by it.
// Starting from 0, it becomes 1, the query gets ", ODPAD as P1" and the heading goes into FLD_P1.
// The alias and the variable must share the same number.
QString TFormKPO_Report::AddReportColumns(QString Sql, int &Count)
{
    // The waste is every report's one optional column.
    ++Count;
    Sql += QStringLiteral(", ODPAD as P%1").arg(Count);
    Variables.insert(QStringLiteral("FLD_P%1").arg(Count), strtxtKpoReportLbl5);
    return Sql;
}

// Adds a condition for each ticked box and records its value in LastParams, then puts the same
// criteria into Variables as heading texts. It expects SQL that already has its from clause, and
// ids that validate has checked.
QString TFormKPO_Report::AddReportFilters(QString Sql)
{
    auto tag = [](QLineEdit *e) { return e->property("Tag").toInt(); };
    // The condition and its parameter are added together or not at all. GenerateReport binds
    // everything in LastParams by name, so an entry without its placeholder in the SQL would have
    // nothing to bind to.
    auto when = [&](QCheckBox *b, const char *condition, const char *param, const QVariant &value) {
        if (!b->isChecked())
            return;
        Sql = AddSqlCondition(Sql, QString::fromLatin1(condition));
        if (param)
            LastParams.insert(QString::fromLatin1(param), value);
    };
    when(ChBoxTypKarty, "NR_KARTY_PREFIX_ID = :P_TYP", "P_TYP", CmbBoxCardType->currentData().toInt());
    when(ChBoxPrzekazujacyOdpad, "ID_PRZEKAZUJACY = :P_PRZEKAZUJACY", "P_PRZEKAZUJACY", tag(EdtPrzekazujacyOdpad));
    when(ChBoxTranspOdpad, "ID_TRANSPORTUJACY = :P_TRANSPORTUJACY", "P_TRANSPORTUJACY", tag(EdtTranspOdpad));
    when(ChBoxPrzejmujacyOdp, "ID_PRZEJMUJACY = :P_PRZEJMUJACY", "P_PRZEJMUJACY", tag(EdtPrzejmujacyOdp));
    when(ChBoxMiejscePrzezn, "ID_MIEJSCE_PRZEZNACZENIA = :P_MIEJSCE", "P_MIEJSCE", tag(EdtMiejscePrzezn));
    when(ChBoxOdpad, "ID_ODPADU = :P_ODPAD", "P_ODPAD", tag(edtWasteName));
    // The activity flags are compared with a constant, so they pass no parameter name and leave
    // LastParams alone. Several ticked activities each add their own condition.
    when(ChBoxW, "W = 1", nullptr, {});
    when(ChBoxZb, "ZB = 1", nullptr, {});
    when(ChBoxOd, "OD = 1", nullptr, {});
    when(ChBoxUn, "UN = 1", nullptr, {});
    when(ChBoxOk, "OK = 1", nullptr, {});
    when(ChBoxPrzetw, "ID_PROCES_ODZYSKU = :P_ODZYSK", "P_ODZYSK", CmbBoxOdzysk->currentData().toInt());
    when(ChBoxUniesz, "ID_PROCESU_UNIESZKOD = :P_UNIESZK", "P_UNIESZK", CmbBoxUniesz->currentData().toInt());
    when(ChBoxPrzek, "ID_PRZEKAZ_DALEJ = :P_PRZEKAZ", "P_PRZEKAZ", CmbBoxPrzekazanie->currentData().toInt());
    // The answer is stored as a number: 1 for yes and 2 for no.
    when(ChBoxWniosek, "ODZYSK_RECYKLING = :P_WNIOSEK", "P_WNIOSEK", RBtnYes->isChecked() ? 1 : 2);

    // The criteria as the report heads them.
    auto text = [](QCheckBox *b, const QString &t) { return b->isChecked() ? t.trimmed() : kNone; };
    Variables.insert(QStringLiteral("f1"), text(ChBoxPrzekazujacyOdpad, EdtPrzekazujacyOdpad->text()));
    Variables.insert(QStringLiteral("f2"), text(ChBoxTranspOdpad, EdtTranspOdpad->text()));
    Variables.insert(QStringLiteral("f3"), text(ChBoxPrzejmujacyOdp, EdtPrzejmujacyOdp->text()));
    Variables.insert(QStringLiteral("f4"), text(ChBoxMiejscePrzezn, EdtMiejscePrzezn->text()));
    Variables.insert(QStringLiteral("f5"), ChBoxOdpad->isChecked() ? edtWasteCode->text().trimmed() + QStringLiteral("  ") +
                                                                      edtWasteName->text().trimmed()
                                                                : kNone);
    QString acts;
    bool any = false;
    // Joins the captions of the ticked activities with two spaces: W and Od together give "W  Od".
    for (QCheckBox *b : {ChBoxW, ChBoxZb, ChBoxOd, ChBoxUn, ChBoxOk})
        if (b->isChecked()) {
            acts += b == ChBoxW ? b->text() : QStringLiteral("  ") + b->text();
            any = true;
        }
    Variables.insert(QStringLiteral("f6"), any ? acts : kNone);
    Variables.insert(QStringLiteral("f7"), ChBoxPrzetw->isChecked() ? CmbBoxOdzysk->currentText() : kNone);
    Variables.insert(QStringLiteral("f8"), ChBoxUniesz->isChecked() ? CmbBoxUniesz->currentText() : kNone);
    Variables.insert(QStringLiteral("f9"), ChBoxPrzek->isChecked() ? CmbBoxPrzekazanie->currentText() : kNone);
    Variables.insert(QStringLiteral("f10"), !ChBoxWniosek->isChecked() ? kNone
                                            : RBtnYes->isChecked()     ? strtxtKpoReportYes
                                                                       : strtxtKpoReportNo);
    Variables.insert(QStringLiteral("typ_karty"), CmbBoxCardType->currentText());
    return Sql;
}

// Returns true only after the preview has been shown. Every earlier exit warns the operator and
// returns false: a missing choice, a failed read, no cards, no template, or a template that can't
// be loaded or prepared.
bool TFormKPO_Report::GenerateReport()
{
    // Cleared before the validation, so a run that stops early doesn't leave the previous run's
    // variables, parameters, row count or pages behind.
    Variables.clear();
    LastParams.clear();
    LastRows = 0;
    LastPrepared = {};
    if (!validate())
        return false;
    const QDate from = DateFrom->date(), to = DateTo->date();
    int columns = 0;
    QString sql = AddReportColumns(QStringLiteral("select ") + QLatin1String(kColumns), columns);
    // The date range goes in as arguments of the procedure, while the other criteria are
    // conditions on its result. They are added next, since they must follow the from clause.
    sql += QStringLiteral(" from PR_KPO_RAPORT(:DATA_OD, :DATA_DO)");
    sql = AddReportFilters(sql);
    LastSql = sql;
    Variables.insert(QStringLiteral("T15"), strtxtKpoReportDetail);
    Variables.insert(QStringLiteral("data_raport"),
                     FormatText(strtxtReportPeriod, {FormatDateRegional(from), FormatDateRegional(to)}));
    // Without an owner company the heading fields are set to empty texts, so the variables are
    // still defined for the template.
    const TLicenceItem *company = OwnerCompany;
    Variables.insert(QStringLiteral("nazwa_firmy"), company ? company->CompanyName : QString());
    Variables.insert(QStringLiteral("adres_firmy"), company ? company->GetStreetText() : QString());
    Variables.insert(QStringLiteral("kod_miejscowosc"), company ? company->GetPostCodeCity() : QString());
    Variables.insert(QStringLiteral("tel"), company ? company->Phone : QString());
    Variables.insert(QStringLiteral("fax"), company ? company->Fax : QString());
    Variables.insert(QStringLiteral("info_msg"), MemoNote->toPlainText());

    // The cards, every value bound.
    vykreport::TTableDataset rows;
    // Declared outside the block, like the rows, because both are needed after the query and the
    // transaction are gone.
    QString error;
    {
        TDbTransaction t;
        InitTransaction(&t);
        // Declared after the transaction, so it is destroyed before it.
        TDbQuery q;
        RunDbOperation(&t, false, [&] {
            PrepareQuery(&q, &t, sql);
            // Both bounds are passed at midnight, so no time of day reaches the query.
            SetParamDateTime(q.ParamByName(QStringLiteral("DATA_OD")), QDateTime(from, QTime(0, 0)));
            SetParamDateTime(q.ParamByName(QStringLiteral("DATA_DO")), QDateTime(to, QTime(0, 0)));
            // Every value AddReportFilters records is an id or a small code, so all of them can be
            // bound as integers.
            for (auto it = LastParams.cbegin(); it != LastParams.cend(); ++it)
                q.ParamByName(it.key()).SetAsInteger(it.value().toInt());
            q.Open();
            // Field names are known once the query is open, and each row's values then follow in
            // the same order.
            rows.SetFields(q.FieldNames());
            for (; !q.Eof(); q.Next()) {
                QVariantList values;
                for (int i = 0; i < q.FieldCount(); ++i)
                    values << q.Fields(i).AsVariant();
                rows.AddRow(values);
            }
            q.Close();
            return true;
        }).Keep(error);
        // Covers a read that ends early, when the close inside the lambda isn't reached.
        q.Close();
    }
    // A failed read is told as such, not as a range without cards.
    if (!error.isEmpty()) {
        ShowWarning(QStringLiteral("Nie udało się odczytać kart: ") + error, AppTitle());
        return false;
    }
    LastRows = rows.RowCount();
    if (LastRows == 0) {
        ShowWarning(QStringLiteral("Nie znaleziono kart spełniających podane kryteria"), AppTitle());
        return false;
    }
    // The template is chosen by the number of optional columns; with the single waste column its
    // base name is "repkpo_1". Another column would need a template of its own.
    const QString path =
        JoinPath(PrinterTemplateFolder(), vykreport::TemplateFileName(QStringLiteral("repkpo_%1").arg(columns)));
    // Checked before loading so that the operator is told which path is missing.
    if (!QFileInfo(path).isFile()) {
        ShowWarning(QStringLiteral("Brak szablonu wydruku %1").arg(path), AppTitle());
        return false;
    }
    vykreport::TReport report;
    if (!report.LoadFromFile(path)) {
        ShowWarning(report.LastError(), AppTitle());
        return false;
    }
    // The report gets the address of the rows, so they must outlive it; they do, being declared
    // earlier in the same function. The dataset name has to match the one used in the template.
    report.BindDataset(QStringLiteral("frxDB_KPO"), &rows);
    // Variables are handed over after the template is loaded and before the report is prepared, as
    // preparing is what puts their values on the pages.
    for (auto it = Variables.cbegin(); it != Variables.cend(); ++it)
        report.SetVariable(it.key(), it.value());
    report.Name = windowTitle();
    TPrintSettings settings;
    settings.JobName = report.Name;
    if (!report.PrepareReport()) {
        ShowWarning(report.LastError(), AppTitle());
        return false;
    }
    // Keeps the prepared result in the dialog, as the report itself is local and ends with this
    // call.
    LastPrepared = report.Prepared();
    TFormReportPreview::Execute(report, TPreviewButtons::Full, settings);
    return true;
}
