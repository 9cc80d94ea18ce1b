/*
 * Guides the user through three steps (whose weighings and which period, criteria, form of the
 * report) and turns the choices into a preview, a mailed PDF or a spreadsheet. RunReport drives
 * the output: Selection() takes a snapshot of the controls, the query builder makes LastQuery from
 * it, and OpenQuery copies the rows into Detail. From there the rows go to the spreadsheet export
 * or, through a template, to the preview; group reports first pass through BuildGroupTables. On
 * the third step the handlers keep the check marks within what the report kind allows, guarded by
 * m_inKindClick, and then rebuild the sort choices. BeforePrint reads LastQuery, so the query has
 * to be built before the report is prepared.
 */
#include "core/vykTestSeam.h"
#include "printouts/frmReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QAction>
#include <QVBoxLayout>

#include "core/widgets/vykDateEdits.h"
#include "core/vykPlatform.h"
#include "core/ModuleCommonDB.h"
#include "core/vykStartProgram.h"
#include "core/widgets/frmAccessRights.h"
#include "core/modUser.h"
#include "core/vykConst.h"
#include "core/vykDb.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "printouts/cReceiptData.h"
#include "core/vykPlatform.h"
#include "dictionaries/dictData.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReportPaint.h"
#include "printouts/uReportSpreadsheet.h"
#include "printouts/vykReportOutput.h"
#include "shell/vykWeightClasses.h"
#include "weighlist/WeighingDetails.h"
#include "weighlist/modWeighList.h"

using namespace vykreport;

TFormReport *FormReport = nullptr;

// An empty name means the user cancelled; RunReport then stops without writing a file.
std::function<QString(QWidget *)> TFormReport::AskSpreadsheetFile = [](QWidget *parent) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Eksport Excel..."), QString(),
                                        QStringLiteral("Excel (*.xlsx)"));
};
// While a seam is unset, the buttons use the window's own pickCustomers and pickTableItems. Either
// way false means cancelled, and the shown text stays as it was.
TTestSeam<bool(QList<TReportCustomer> &)> TFormReport::PickCustomers;
TTestSeam<bool(int, QList<TSimpleItem> &)> TFormReport::PickTableItems;
std::function<void(const QString &, const QStringList &, const QString &)> TFormReport::ComposeMail =
    [](const QString &subject, const QStringList &to, const QString &attachment) {
        // The desktop's mail program with its compose window, from an argument vector.
        QStringList args{QStringLiteral("--subject"), subject, QStringLiteral("--attach"), attachment};
        // Recipients go last, as plain arguments after the options. An empty list is fine: the
        // mail opens without a recipient.
        args << to;
        StartDetachedProgram(QStringLiteral("xdg-email"), args);
    };

namespace {

// Codes of the rows in lvAdditionalData, kept in Qt::UserRole. Selection() hands the same numbers
// on in Items, so a changed value also reaches the query builder. Rows are looked up by code and
// not by position, because some of them depend on the station's options.
enum { ItemAllMass = 1, ItemOperator = 9, ItemDeclared = 11, ItemScaleName = 12, ItemJoined = 14,
       ItemNetDeclared = 17, ItemCount = 20, ItemUnjoined = 21, ItemCodeProduct = 22, ItemCustomerAddress = 24 };

// The item is created with the list as its parent, which appends it and gives the list its
// ownership. The setters below emit itemChanged once the item is in the list, so the handlers
// connected in the constructor already run while FillLists is adding rows.
QListWidgetItem *AddCheck(QListWidget *list, const QString &caption, int code, bool on)
{
    auto *it = new QListWidgetItem(caption, list);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    it->setData(Qt::UserRole, code);
    return it;
}

} // namespace

// options must be set and must have a CustomerTable, since captions are taken from both right
// away. The order of the body matters: the controls come first, then the connections, then
// FillLists, whose items already trigger handlers that read the controls of all three steps.
TFormReport::TFormReport(QWidget *owner, TWeightOpt *options) : QDialog(owner), m_options(options)
{
    setObjectName(QStringLiteral("FormReport"));
    setWindowTitle(QStringLiteral("Generator raportów"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *top = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    top->addWidget(Pages);
    // Step 1.
    auto *p1 = new QWidget;
    auto *f1 = new QFormLayout(p1);
    // Each step says what it asks for.
    auto stepTitle = [](QFormLayout *f, int n, const QString &text) {
        auto *title = new QLabel(FormatText(strtxtStep, {n, 3}));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        f->addRow(title);
        auto *sub = new QLabel(text);
        sub->setWordWrap(true);
        f->addRow(sub);
    };
    stepTitle(f1, 1, strtxtNewFirstStepReport);
    CmbCompany = new QComboBox;
    f1->addRow(QStringLiteral("FIRMA"), CmbCompany);
    DTFrom = NewDateEdit();
    TimeFrom = new QTimeEdit;
    DTTo = NewDateEdit();
    TimeTo = new QTimeEdit;
    TimeTo->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // The dates as every window of the station writes them.
    DTFrom->setDisplayFormat(FormatSettings().ShortDateFormat);
    DTTo->setDisplayFormat(FormatSettings().ShortDateFormat);
    for (QDateEdit *d : {DTFrom, DTTo})
        d->setCalendarPopup(true);
    auto *fromRow = new QHBoxLayout;
    fromRow->addWidget(DTFrom);
    fromRow->addWidget(new QLabel(QStringLiteral("Godz.")));
    fromRow->addWidget(TimeFrom);
    f1->addRow(QStringLiteral("Data od"), fromRow);
    auto *toRow = new QHBoxLayout;
    toRow->addWidget(DTTo);
    toRow->addWidget(new QLabel(QStringLiteral("Godz.")));
    toRow->addWidget(TimeTo);
    f1->addRow(QStringLiteral("Data do"), toRow);
    RBtnAllCustomer = new QRadioButton(QStringLiteral("WSZYSCY"));
    RBtnCustomer = new QRadioButton(FormatText(strtxtFormReport_01, {options->CustomerTable->Name}));
    RBtnVehNbr = new QRadioButton(QStringLiteral("NR REJESTRACYJNY / NR WAGONU"));
    RBtnAllCustomer->setChecked(true);
    f1->addRow(RBtnAllCustomer);
    f1->addRow(RBtnCustomer);
    MemoCustomers = new QPlainTextEdit;
    MemoCustomers->setReadOnly(true);
    MemoCustomers->setMaximumHeight(60);
    auto *pick = new QPushButton(QStringLiteral("..."));
    pick->setObjectName(QStringLiteral("BtnChooseCustomer"));
    auto *custRow = new QHBoxLayout;
    custRow->addWidget(MemoCustomers);
    custRow->addWidget(pick);
    f1->addRow(custRow);
    f1->addRow(RBtnVehNbr);
    EdtVehNbr = new QLineEdit;
    EdtVehNbr->setMaxLength(50);
    f1->addRow(EdtVehNbr);
    ChbScale = new QCheckBox(QStringLiteral("WAGA"));
    CmbScale = new QComboBox;
    CmbScale->setEnabled(false);
    f1->addRow(ChbScale, CmbScale);
    Pages->addWidget(p1);
    // Step 2.
    auto *p2 = new QWidget;
    auto *f2 = new QFormLayout(p2);
    stepTitle(f2, 2, strtxtNewSecondStepReport);
    auto *tabsTitle = new QLabel(QStringLiteral("Tabele danych - kryterium tworzenia raportu"));
    auto *clearTabs = new QPushButton(QStringLiteral("Wyczyść"));
    clearTabs->setObjectName(QStringLiteral("actClearTabs"));
    clearTabs->setToolTip(QStringLiteral("Usuń kryteria wyszukiwania dla tabel"));
    f2->addRow(tabsTitle, clearTabs);
    bool anyTab = false, anyInfo = false;
    // A frame is made for all 11 slots, also the unused ones, whose rows are just hidden. This
    // keeps one index valid for TabFrames, TableItems and DictionaryTables alike; skipping unused
    // slots would shift them against each other.
    for (int i = 0; i < 11; ++i) {
        auto *e = new QLineEdit;
        e->setReadOnly(true);
        TabFrames.push_back(e);
        auto *b = new QPushButton(QStringLiteral("Zmień"));
        auto *row = new QHBoxLayout;
        row->addWidget(e);
        row->addWidget(b);
        const TCnfTable *t = options->DictionaryTables[size_t(i)].get();
        auto *label = new QLabel(t ? t->Name : QString());
        f2->addRow(label, row);
        const bool active = t && t->Active;
        f2->setRowVisible(label, active);
        anyTab = anyTab || active;
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (!(PickTableItems ? PickTableItems(i, TableItems[size_t(i)]) : pickTableItems(i)))
                return;
            QStringList names;
            for (const TSimpleItem &s : TableItems[size_t(i)])
                names << s.Name;
            // One item is shown by its bare name, several with a semicolon after each, none as
            // empty text: "Sand" alone, but "Sand; Gravel;" for two.
            TabFrames[size_t(i)]->setText(names.size() == 1 ? names.first() : (names.join(QStringLiteral("; ")) +
                                                                                 (names.isEmpty() ? QString() : QStringLiteral(";"))).trimmed());
        });
    }
    auto *infosTitle = new QLabel(QStringLiteral("Pola informacyjne - kryterium tworzenia raportu"));
    auto *clearInfos = new QPushButton(QStringLiteral("Wyczyść"));
    clearInfos->setObjectName(QStringLiteral("actClearInfos"));
    clearInfos->setToolTip(QStringLiteral("Usuń kryteria wyszukiwania dla pól informacyjnych"));
    f2->addRow(infosTitle, clearInfos);
    f2->setRowVisible(tabsTitle, anyTab);
    // As with the tables, all 8 slots get an edit so that the index matches InfoFields. The text
    // typed here is itself the criterion; there is no picked list behind it.
    for (int i = 0; i < 8; ++i) {
        auto *e = new QLineEdit;
        InfoFrames.push_back(e);
        const TCnfTable *t = options->InfoFields[size_t(i)].get();
        auto *label = new QLabel(t ? t->Name : QString());
        f2->addRow(label, e);
        const bool active = t && t->Active;
        f2->setRowVisible(label, active);
        anyInfo = anyInfo || active;
    }
    f2->setRowVisible(infosTitle, anyInfo);
    if (!anyTab && !anyInfo) {
        auto *none = new QLabel(QStringLiteral("Na tym stanowisku nie ma tabel danych ani pól informacyjnych w użyciu: "
                                               "raport obejmuje wszystkie ważenia okresu. Przejdź dalej."));
        none->setWordWrap(true);
        f2->addRow(none);
    }
    connect(clearTabs, &QPushButton::clicked, this, [this] {
        for (size_t i = 0; i < TabFrames.size(); ++i) {
            TabFrames[i]->clear();
            // The picked items have to go together with the text, because Selection() reads
            // TableItems and not what the frame shows.
            TableItems[i].clear();
        }
    });
    connect(clearInfos, &QPushButton::clicked, this, [this] {
        for (QLineEdit *e : InfoFrames)
            e->clear();
    });
    Pages->addWidget(p2);
    // Step 3.
    auto *p3 = new QWidget;
    auto *g3 = new QVBoxLayout(p3);
    {
        auto *f3 = new QFormLayout;
        stepTitle(f3, 3, strtxtNewThirdStepReport);
        g3->addLayout(f3);
    }
    // The report's kind in a box of its own, and each list under its own caption: the
    // boxes never read as the titles of the lists below them.
    auto *kindBox = new QGroupBox(QStringLiteral("Rodzaj raportu"));
    kindBox->setObjectName(QStringLiteral("gbReportKind"));
    auto *kinds = new QHBoxLayout(kindBox);
    ChBoxDetailNew = new QCheckBox(QStringLiteral("Raport szczegółowy"));
    chbReportSum = new QCheckBox(QStringLiteral("Raport sumaryczny"));
    chbReportGroup = new QCheckBox(QStringLiteral("Raport grupowy"));
    chbIsModyfList = new QCheckBox(QStringLiteral("Lista modyfikacji"));
    chbGroupDetails = new QCheckBox(QStringLiteral("Z ważeniami"));
    ChBoxDetailNew->setChecked(true);
    for (QCheckBox *b : {ChBoxDetailNew, chbReportSum, chbReportGroup, chbIsModyfList, chbGroupDetails})
        kinds->addWidget(b);
    kinds->addStretch(1);
    g3->addWidget(kindBox);
    auto *lists = new QHBoxLayout;
    lvTabs = new QListWidget;
    lvInfos = new QListWidget;
    lvAdditionalData = new QListWidget;
    lvWgtType = new QListWidget;
    const std::pair<QListWidget *, const char *> captioned[] = {{lvTabs, "Tabele danych"},
                                                               {lvInfos, "Pola informacyjne"},
                                                               {lvAdditionalData, "Dane dodatkowe"},
                                                               {lvWgtType, "Rodzaj transakcji"}};
    for (const auto &[list, caption] : captioned) {
        auto *column = new QVBoxLayout;
        auto *title = new QLabel(QString::fromUtf8(caption));
        title->setBuddy(list);
        column->addWidget(title);
        column->addWidget(list, 1);
        lists->addLayout(column);
    }
    g3->addLayout(lists);
    auto *combos = new QFormLayout;
    // Kept for ShowKindControls, which hides a combo together with its caption through the
    // layout's row.
    m_combos = combos;
    cmbSumField = new QComboBox;
    cmbGroupField = new QComboBox;
    CmbBoxSort = new QComboBox;
    combos->addRow(QStringLiteral("Sumowanie po polu:"), cmbSumField);
    combos->addRow(QStringLiteral("Grupowanie po polu:"), cmbGroupField);
    combos->addRow(QStringLiteral("Sortowanie raportu po polu:"), CmbBoxSort);
    MemoNote = new QPlainTextEdit;
    MemoNote->setMaximumHeight(50);
    combos->addRow(QStringLiteral("Uwagi"), MemoNote);
    g3->addLayout(combos);
    auto *out = new QHBoxLayout;
    AkcDoNewReport = new QAction(QStringLiteral("Generuj raport"), this);
    AkcReportEmail = new QAction(QStringLiteral("Generuj i wyślij"), this);
    AkcExportExcel = new QAction(QStringLiteral("Excel"), this);
    for (QAction *a : {AkcDoNewReport, AkcReportEmail, AkcExportExcel}) {
        auto *b = new QPushButton(a->text());
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        // The button follows its action, so the rest of the code enables or disables just the
        // action. Without this a button would stay clickable while its action ignores the click.
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        out->addWidget(b);
    }
    g3->addLayout(out);
    Pages->addWidget(p3);
    // Wizard buttons.
    auto *nav = new QHBoxLayout;
    auto *back = new QPushButton(QStringLiteral("< Wstecz"));
    auto *next = new QPushButton(QStringLiteral("Dalej >"));
    auto *finish = new QPushButton(QStringLiteral("Zakończ"));
    nav->addStretch();
    nav->addWidget(back);
    nav->addWidget(next);
    nav->addWidget(finish);
    top->addLayout(nav);
    back->setObjectName(QStringLiteral("BtnBack"));
    next->setObjectName(QStringLiteral("BtnNext"));
    connect(back, &QPushButton::clicked, this, [this] { Pages->setCurrentIndex(std::max(0, Pages->currentIndex() - 1)); });
    // The limit 2 is the index of the last page: from page 1 the result is 2, and from page 2 it
    // is min(2, 3) = 2. A further step would also need the 3 in the step titles and the page test
    // below changed.
    connect(next, &QPushButton::clicked, this, [this] { Pages->setCurrentIndex(std::min(2, Pages->currentIndex() + 1)); });
    // "< Wstecz" leads nowhere on the first step, "Dalej >" nowhere on the last.
    connect(Pages, &QStackedWidget::currentChanged, this, [this, back, next](int page) {
        back->setEnabled(page > 0);
        next->setEnabled(page < Pages->count() - 1);
        // The sort choices are made from the whole selection, which the first two steps may have
        // changed since the last time.
        if (page == 2)
            RebuildSortChoices();
    });
    // The first page became current when it was added, before the handler above was connected, so
    // the starting state is set by hand.
    back->setEnabled(false);
    connect(finish, &QPushButton::clicked, this, &QDialog::close);

    // The period: the current month up to the end of today.
    const QDate today = QDate::currentDate();
    // Opened on 17 March, the window offers 1 March 00:00:00 to 17 March 23:59:59.999.
    DTFrom->setDate(QDate(today.year(), today.month(), 1));
    TimeFrom->setTime(QTime(0, 0));
    DTTo->setDate(today);
    TimeTo->setTime(QTime(23, 59, 59, 999));

    connect(ChbScale, &QCheckBox::toggled, CmbScale, &QComboBox::setEnabled);
    connect(pick, &QPushButton::clicked, this, [this] {
        if (!(PickCustomers ? PickCustomers(Customers) : pickCustomers()))
            return;
        MemoCustomers->clear();
        // A single customer is shown with address, postal code and NIP, leaving out blank lines;
        // several are shown by name only. With CustomerCodeRight the single customer is reduced to
        // the name too. The text is more than a display: Selection() passes its lines on to the
        // report.
        if (Customers.size() == 1) {
            const TReportCustomer &c = Customers.first();
            QStringList lines{c.Name};
            if (!CustomerCodeRight)
                for (const QString &l : {c.Address, c.PostCode, c.Nip})
                    if (!l.trimmed().isEmpty())
                        lines << l;
            MemoCustomers->setPlainText(lines.join(QLatin1Char('\n')));
        } else {
            QStringList lines;
            for (const TReportCustomer &c : Customers)
                lines << c.Name;
            MemoCustomers->setPlainText(lines.join(QLatin1Char('\n')));
        }
    });
    // Connected to clicked and not to toggled, because ReportKindClick itself sets the other boxes
    // with setChecked and would otherwise call itself again.
    for (QCheckBox *b : {ChBoxDetailNew, chbReportSum, chbReportGroup})
        connect(b, &QCheckBox::clicked, this, [this, b] { ReportKindClick(b); });
    // The modification list goes into the spreadsheet alone, so printing and mailing are off while
    // it is ticked. This one has to be toggled: ReportKindClick unticks the box from code, and the
    // two actions must come back then as well.
    connect(chbIsModyfList, &QCheckBox::toggled, this, [this](bool on) {
        AkcDoNewReport->setEnabled(!on);
        AkcReportEmail->setEnabled(!on);
    });
    // activated comes from the user's choice and not from setCurrentIndex, so rebuilding the combo
    // does not overwrite the remembered caption.
    connect(CmbBoxSort, &QComboBox::activated, this, [this] { m_sortCaption = CmbBoxSort->currentText(); });
    for (QListWidget *l : {lvTabs, lvInfos, lvAdditionalData})
        connect(l, &QListWidget::itemChanged, this, [this, l](QListWidgetItem *it) {
            // The corrections below change check marks and so emit itemChanged again. The flag
            // stops that second round, and it also silences this handler while ReportKindClick
            // changes many rows at once.
            if (m_inKindClick)
                return;
            m_inKindClick = true;
            const bool group = chbReportGroup->isChecked(), summary = chbReportSum->isChecked();
            const int row = l->row(it);
            if (l == lvTabs) {
                // Detailed and group reports need the first two rows, so unticking one of them is
                // undone at once. The test goes by position: row 0 is the customer and row 1 the
                // first table in use, whichever that is. In a group report the rows from 2 on
                // cannot be ticked.
                if (!summary && row < 2)
                    it->setCheckState(Qt::Checked);
                else if (group && row >= 2)
                    it->setCheckState(Qt::Unchecked);
            } else if (l == lvInfos) {
                if (group)
                    it->setCheckState(Qt::Unchecked);
            } else {
                const int code = it->data(Qt::UserRole).toInt();
                // In a group report the total mass row is fixed on, the code and product row is
                // the user's choice, and the rest stay off. ReportKindClick sets up the same
                // state, so a change to this rule belongs in both places.
                if (group) {
                    if (code == ItemAllMass)
                        it->setCheckState(Qt::Checked);
                    else if (code != ItemCodeProduct)
                        it->setCheckState(Qt::Unchecked);
                } else if (summary && code == ItemAllMass) {
                    it->setCheckState(Qt::Unchecked);
                } else if (it->checkState() == Qt::Checked && code == ItemJoined) {
                    CheckItem(lvAdditionalData, ItemUnjoined, false);
                } else if (it->checkState() == Qt::Checked && code == ItemUnjoined) {
                    CheckItem(lvAdditionalData, ItemJoined, false);
                }
            }
            m_inKindClick = false;
            RebuildSortChoices();
        });
    connect(AkcDoNewReport, &QAction::triggered, this, [this] { RunReport(false, false); });
    connect(AkcReportEmail, &QAction::triggered, this, [this] { RunReport(false, true); });
    connect(AkcExportExcel, &QAction::triggered, this, [this] { RunReport(true, false); });

    // The lists are filled after the handlers are connected, and the detailed kind ticked above
    // already decides which rows they force on. The kind controls are then set to match that kind.
    FillLists();
    ShowKindControls(false, false);
    // Rights: only for users below the administrators.
    const TUser &u = CurrentUserOrDefault();
    // For the other levels both flags keep their initial values. OwnWeighingsRight acts in
    // OpenQuery, as the user id sent with the query. CustomerCodeRight shortens the customer text
    // and empties the mail recipients. It is also part of Selection(), which is why the sort
    // choices are built again at the end of the constructor.
    if (u.Level > 1) {
        TUserAccessRight r;
        r.UserId = u.Id;
        r.Load(nullptr);
        OwnWeighingsRight = r.HasRight(14, 8);
        CustomerCodeRight = r.HasRight(1, 13);
    }
    // Companies and scales.
    TDbTransaction trans;
    InitTransaction(&trans);
    const bool ok = RunDbOperation(&trans, false, [&] {
        TDbQuery q;
        PrepareQuery(&q, &trans, QStringLiteral("select ID, NAZWA_FIRMY from LICENCJA order by ID"));
        q.Open();
        while (!q.Eof()) {
            CmbCompany->addItem(q.FieldByName(QStringLiteral("NAZWA_FIRMY")).AsString(),
                                q.FieldByName(QStringLiteral("ID")).AsInteger());
            q.Next();
        }
        TDbQuery s;
        PrepareQuery(&s, &trans, QStringLiteral("select id, nazwa, aktywna from wagi where aktywna = 1 order by ID"));
        s.Open();
        while (!s.Eof()) {
            // Position i in the combo belongs to ScaleIds[i]; the two must grow together, because
            // the combo holds no id of its own.
            CmbScale->addItem(s.FieldByName(QStringLiteral("NAZWA")).AsString());
            ScaleIds.push_back(s.FieldByName(QStringLiteral("ID")).AsInteger());
            s.Next();
        }
        return true;
    });
    // When the lists could not be read, the scale criterion is switched off, so the report runs
    // without one.
    if (!ok)
        ChbScale->setEnabled(false);
    if (CmbScale->count() > 0)
        CmbScale->setCurrentIndex(0);
    // The station's default enterprise first: the settings' one, else the first with a
    // name, else the first (the weighings stored without an enterprise are its).
    int own = CmbCompany->findData(m_options->CmpId);
    for (int i = 0; own < 0 && i < CmbCompany->count(); ++i)
        if (!CmbCompany->itemText(i).trimmed().isEmpty())
            own = i;
    CmbCompany->setCurrentIndex(own >= 0 ? own : (CmbCompany->count() ? 0 : -1));
    RebuildSortChoices();
    // Done last, so the global never points to a window that is still being built. The first
    // window keeps the place until it is destroyed.
    if (!FormReport)
        FormReport = this;
}

TFormReport::~TFormReport()
{
    if (FormReport == this)
        FormReport = nullptr;
}

// Fills the lists of the third step from the station's options. Each row carries its code in
// Qt::UserRole: -1 for the customer, the zero-based slot for tables and info fields, an Item
// number for the additional data. Unused slots get no row, so a row's position says nothing about
// its slot.
void TFormReport::FillLists()
{
    lvTabs->clear();
    AddCheck(lvTabs, m_options->CustomerTable->Name, -1, true);
    for (int i = 0; i < 11; ++i) {
        const TCnfTable *t = m_options->DictionaryTables[size_t(i)].get();
        if (t && t->Active)
            AddCheck(lvTabs, t->Name, i, i == 0);
    }
    lvInfos->clear();
    for (int i = 0; i < 8; ++i) {
        const TCnfTable *t = m_options->InfoFields[size_t(i)].get();
        if (t && t->Active)
            AddCheck(lvInfos, t->Name, i, false);
    }
    lvAdditionalData->clear();
    AddCheck(lvAdditionalData, strtxtReportAllMass, ItemAllMass, false);
    AddCheck(lvAdditionalData, strtxtReportOperator, ItemOperator, false);
    AddCheck(lvAdditionalData, strtxtReportMassDeclared, ItemDeclared, false);
    AddCheck(lvAdditionalData, strtxtReportNetMassDeclared, ItemNetDeclared, false);
    AddCheck(lvAdditionalData, strtxtReportScaleName, ItemScaleName, false);
    // These two rows exist just on stations with this option. CheckItem does nothing and
    // ItemChecked answers false for a code that is not in the list.
    if (m_options->JoinIsFinishWgt) {
        AddCheck(lvAdditionalData, strtxtReportJoinWgt, ItemJoined, false);
        AddCheck(lvAdditionalData, strtxtReportNoJoinWgt, ItemUnjoined, false);
    }
    const QString t1 = m_options->DictionaryTables[0] ? m_options->DictionaryTables[0]->Name : QString();
    AddCheck(lvAdditionalData, FormatText(strtxtReportCodeAndProduct, {t1}), ItemCodeProduct, false);
    AddCheck(lvAdditionalData, m_options->CustomerTable->Name + strtxtTitleCustAndAddress, ItemCustomerAddress, false);
    AddCheck(lvAdditionalData, strtxtReportWeighAmount, ItemCount, false);
    lvWgtType->clear();
    QList<TItemIdAndName> types;
    if (ModuleCommonDB && ModuleCommonDB->LoadWeighingTypes(types))
        for (const TItemIdAndName &t : types) {
            QListWidgetItem *it = AddCheck(lvWgtType, t.Description.isEmpty() ? t.Name : t.Description, t.Id, false);
            // The row may show the description, so the name is stored beside it; Selection()
            // passes that name on and not the shown text.
            it->setData(Qt::UserRole + 1, t.Name);
        }
    cmbSumField->clear();
    cmbSumField->addItem(strtxtManagerReceipt_009);
    cmbGroupField->clear();
    // Here 0 stands for the customer and i + 1 for table slot i: the first table is 1, the third
    // is 3. BuildGroupTables relies on this numbering and takes 1 off again to reach the table.
    cmbGroupField->addItem(m_options->CustomerTable->Name, 0);
    for (int i = 0; i < 11; ++i) {
        const TCnfTable *t = m_options->DictionaryTables[size_t(i)].get();
        if (t && t->Active)
            cmbGroupField->addItem(t->Name, i + 1);
    }
}

// Changing a mark emits itemChanged, so the callers hold m_inKindClick while they use this. A code
// without a row changes nothing.
void TFormReport::CheckItem(QListWidget *list, int code, bool on)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == code)
            list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

bool TFormReport::ItemChecked(const QListWidget *list, int code) const
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == code)
            return list->item(i)->checkState() == Qt::Checked;
    return false;
}

// A detailed report offers the modification list, a summary the field to sum, a group report the
// fields to sum and to group by and the choice to list the weighings. RunReport later asks whether
// chbIsModyfList is hidden, so this visibility also decides what is exported.
void TFormReport::ShowKindControls(bool Summary, bool Group)
{
    chbIsModyfList->setVisible(!Summary && !Group);
    // A caption goes with its combo.
    m_combos->setRowVisible(cmbSumField, Summary || Group);
    m_combos->setRowVisible(cmbGroupField, Group);
    chbGroupDetails->setVisible(Group);
}

void TFormReport::ReportKindClick(QCheckBox *sender)
{
    // The three boxes act like radio buttons. By the time clicked arrives, a click on the ticked
    // box has already unticked it, so it is ticked again and nothing else changes.
    if (!sender->isChecked()) {
        sender->setChecked(true);
        return;
    }
    m_inKindClick = true;
    for (QCheckBox *b : {ChBoxDetailNew, chbReportSum, chbReportGroup})
        if (b != sender)
            b->setChecked(false);
    const bool detailed = sender == ChBoxDetailNew, group = sender == chbReportGroup, summary = sender == chbReportSum;
    // Unticking fires the box's toggled handler, which enables printing and mailing again if the
    // modification list had turned them off.
    if (!detailed)
        chbIsModyfList->setChecked(false);
    ShowKindControls(summary, group);
    // A group report has no spreadsheet form here, and it needs no sort field because
    // BuildGroupTables puts the rows in its own order.
    AkcExportExcel->setEnabled(!group);
    CmbBoxSort->setEnabled(!group);
    if (summary)
        CheckItem(lvAdditionalData, ItemAllMass, false);
    // The count test keeps item(1) from being null on a station where the customer is the only
    // row.
    if ((detailed || group) && lvTabs->count() >= 2) {
        lvTabs->item(0)->setCheckState(Qt::Checked);
        lvTabs->item(1)->setCheckState(Qt::Checked);
    }
    if (group) {
        for (int i = 2; i < lvTabs->count(); ++i)
            lvTabs->item(i)->setCheckState(Qt::Unchecked);
        for (int i = 0; i < lvInfos->count(); ++i)
            lvInfos->item(i)->setCheckState(Qt::Unchecked);
        // The total mass is forced on and the code and product row keeps the user's mark; whatever
        // else was ticked for the previous kind is dropped.
        for (int i = 0; i < lvAdditionalData->count(); ++i) {
            const int code = lvAdditionalData->item(i)->data(Qt::UserRole).toInt();
            lvAdditionalData->item(i)->setCheckState(code == ItemAllMass ? Qt::Checked
                                                     : code == ItemCodeProduct ? lvAdditionalData->item(i)->checkState()
                                                                               : Qt::Unchecked);
        }
    }
    // The flag is released only after the last change of a mark, so the many changes above lead to
    // one rebuild of the sort choices instead of one for each row.
    m_inKindClick = false;
    RebuildSortChoices();
}

// Collects the state of all three steps into one plain value for the query builder, without
// changing a control. RebuildSortChoices calls it too, also while the constructor is still filling
// the lists, so it has to cope with short or empty lists.
TReportSelection TFormReport::Selection() const
{
    TReportSelection s;
    s.Kind = chbReportGroup->isChecked() ? TReportKind::Group
             : chbReportSum->isChecked() ? TReportKind::Summary
                                         : TReportKind::Detailed;
    s.GroupWithWeighings = chbGroupDetails->isChecked();
    s.CustomerCodeRight = CustomerCodeRight;
    for (int i = 0; i < lvAdditionalData->count(); ++i)
        if (lvAdditionalData->item(i)->checkState() == Qt::Checked)
            s.Items.insert(lvAdditionalData->item(i)->data(Qt::UserRole).toInt());
    s.CustomerColumn = lvTabs->count() > 0 && lvTabs->item(0)->checkState() == Qt::Checked;
    s.Table1Column = false;
    // Row 0 is the customer and was handled above. The first table has a flag of its own, and the
    // others are entered one-based: the row with code 2 goes in as 3. Info fields are numbered the
    // same way, so slot 0 becomes 1.
    for (int i = 1; i < lvTabs->count(); ++i) {
        const int t = lvTabs->item(i)->data(Qt::UserRole).toInt();
        if (lvTabs->item(i)->checkState() != Qt::Checked)
            continue;
        if (t == 0)
            s.Table1Column = true;
        else
            s.TableColumns.insert(t + 1);
    }
    for (int i = 0; i < lvInfos->count(); ++i)
        if (lvInfos->item(i)->checkState() == Qt::Checked)
            s.InfoColumns.insert(lvInfos->item(i)->data(Qt::UserRole).toInt() + 1);
    s.CustomerTableName = m_options->CustomerTable->Name;
    for (int i = 0; i < 11; ++i) {
        const TCnfTable *t = m_options->DictionaryTables[size_t(i)].get();
        s.TableNames[size_t(i)] = t ? t->Name : QString();
        s.TableActive[size_t(i)] = t && t->Active;
        // Ids, names and codes are parallel lists: the same position in all three means the same
        // picked item.
        for (const TSimpleItem &it : TableItems[size_t(i)]) {
            s.TableItemIds[size_t(i)].push_back(it.Id);
            s.TableItemNames[size_t(i)] << it.Name;
            s.TableItemCodes[size_t(i)] << it.Code;
        }
    }
    for (int i = 0; i < 8; ++i) {
        const TCnfTable *t = m_options->InfoFields[size_t(i)].get();
        s.InfoNames[size_t(i)] = t ? t->Name : QString();
        s.InfoActive[size_t(i)] = t && t->Active;
        s.InfoValues[size_t(i)] = InfoFrames[size_t(i)]->text();
    }
    s.MassFactor = m_options->GetMassFactorText();
    s.GroupTableIndex = cmbGroupField->currentData().toInt();
    s.Subject = RBtnVehNbr->isChecked()   ? TReportSubject::Vehicle
                : RBtnCustomer->isChecked() ? TReportSubject::Customers
                                            : TReportSubject::AllCustomers;
    // The picked customers are passed on whatever the subject is, so they are still there when the
    // user switches to a vehicle and back. Subject tells which of the criteria counts.
    for (const TReportCustomer &c : Customers)
        s.CustomerIds.push_back(c.Id);
    s.CustomerMemoLines = MemoCustomers->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    s.VehicleNumber = EdtVehNbr->text();
    // The position is checked against ScaleIds before use. Without the tick or a valid position,
    // ScaleId keeps its default.
    if (ChbScale->isChecked() && CmbScale->currentIndex() >= 0 && CmbScale->currentIndex() < int(ScaleIds.size()))
        s.ScaleId = ScaleIds[size_t(CmbScale->currentIndex())];
    for (int i = 0; i < lvWgtType->count(); ++i)
        if (lvWgtType->item(i)->checkState() == Qt::Checked) {
            s.WeighingTypeIds.push_back(lvWgtType->item(i)->data(Qt::UserRole).toInt());
            s.WeighingTypeNames << lvWgtType->item(i)->data(Qt::UserRole + 1).toString();
        }
    const int sort = CmbBoxSort->currentIndex();
    // The combo's position picks the clause. The bounds test matters on the first call, made from
    // RebuildSortChoices, when there are no clauses yet.
    s.SortClause = sort >= 0 && sort < SortClauses.size() ? SortClauses[sort] : QString();
    s.DotMatrix = m_options->PrintMode == 1;
    return s;
}

// Captions and SortClauses come from one call and share their positions, so the combo must be
// refilled whenever the clauses are. The user's choice is found again by caption, because ticking
// a column can move it, say from position 3 to 4. If the caption is gone the first entry is
// selected, but m_sortCaption stays, and the choice returns once its column is back.
void TFormReport::RebuildSortChoices()
{
    if (!CmbBoxSort)
        return;
    QStringList captions;
    TReportQueryBuilder::SortChoices(Selection(), captions, SortClauses);
    const QString keep = m_sortCaption;
    CmbBoxSort->clear();
    CmbBoxSort->addItems(captions);
    int index = captions.isEmpty() ? -1 : 0;
    if (!keep.isEmpty())
        for (int i = 0; i < captions.size(); ++i)
            if (captions[i].compare(keep, Qt::CaseInsensitive) == 0) {
                index = i;
                break;
            }
    CmbBoxSort->setCurrentIndex(index);
}

// Gives recipients just for a report on chosen customers, and none to a user with
// CustomerCodeRight. One customer may hold several addresses separated by semicolons. Blank parts
// are dropped, and an address that differs from an earlier one in letter case alone is taken once.
QStringList TFormReport::MailRecipients() const
{
    QStringList out;
    if (!RBtnCustomer->isChecked() || CustomerCodeRight)
        return out;
    for (const TReportCustomer &c : Customers)
        for (const QString &a : c.Email.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString t = a.trimmed();
            bool seen = false;
            for (const QString &o : out)
                seen = seen || o.compare(t, Qt::CaseInsensitive) == 0;
            if (!t.isEmpty() && !seen)
                out << t;
        }
    return out;
}

// Runs the query and copies its whole result into Detail, so the report works on memory after the
// transaction has ended. An empty result gives false just like a failed query, and RunReport shows
// the same message for both.
bool TFormReport::OpenQuery(const TReportQuery &q, QDateTime from, QDateTime to, int companyId)
{
    Detail.Clear();
    TDbTransaction trans;
    InitTransaction(&trans);
    const TUser &u = CurrentUserOrDefault();
    return RunDbOperation(&trans, false, [&] {
        TDbQuery db;
        PrepareQuery(&db, &trans, q.Sql);
        db.ParamByName(QStringLiteral("DATA_OD")).SetAsDateTime(from);
        db.ParamByName(QStringLiteral("DATA_DO")).SetAsDateTime(to);
        db.ParamByName(QStringLiteral("ID_LIC")).SetAsInteger(companyId);
        // The station's own enterprise goes along with the chosen one, because weighings stored
        // without an enterprise count as its.
        db.ParamByName(QStringLiteral("ID_LIC_DOMYSLNA")).SetAsInteger(m_options ? m_options->CmpId : 0);
        // The user's id is sent for levels 2 and 3 holding the right; 0 means that no user is
        // given.
        db.ParamByName(QStringLiteral("ID_USER_AR")).SetAsInteger((u.Level == 2 || u.Level == 3) && OwnWeighingsRight ? u.Id : 0);
        // The builder's own parameters, bound by name and as text whatever their type was.
        for (auto it = q.Params.begin(); it != q.Params.end(); ++it)
            db.ParamByName(it.key()).SetAsString(it.value().toString());
        db.Open();
        QStringList fields = db.FieldNames();
        Detail.SetFields(fields);
        while (!db.Eof()) {
            QVariantList row;
            for (int i = 0; i < fields.size(); ++i)
                row << db.Fields(i).AsVariant();
            Detail.AddRow(row);
            db.Next();
        }
        return Detail.RowCount() > 0;
    });
}

// Splits Detail into three tables for the group template: outer groups, inner groups, and the
// weighings with both keys added. With k = 1 the products of the first table are the outer groups
// and customers the inner ones; with any other k it is the reverse, and from 2 on the outer
// heading takes the name of table k - 1. Without weighings the inner rows carry the count and net
// totals; with them those two columns stay empty.
void TFormReport::BuildGroupTables(int k, bool withWeighings)
{
    const QString outerKey = k == 1 ? QStringLiteral("ID_PRODUKT") : QStringLiteral("ID_KLIENT");
    const QString innerKey = k == 1 ? QStringLiteral("ID_KLIENT") : QStringLiteral("ID_PRODUKT");
    const QString customer = m_options->CustomerTable->Name;
    const QString table1 = m_options->DictionaryTables[0] ? m_options->DictionaryTables[0]->Name : QString();
    const QString outerPrefix =
        (k >= 1 && m_options->DictionaryTables[size_t(k - 1)] ? m_options->DictionaryTables[size_t(k - 1)]->Name : customer) +
        QStringLiteral(": ");
    const QString innerPrefix = withWeighings ? (k == 1 ? customer : table1) + QStringLiteral(": ") : QString();
    CustomerGroups.SetFields({QStringLiteral("OUTER_KEY"), QStringLiteral("ID_KLIENT"), QStringLiteral("NAZWA"),
                              QStringLiteral("ID_PRODUKT")});
    TabOneGroups.SetFields({QStringLiteral("OUTER_KEY"), QStringLiteral("INNER_KEY"), QStringLiteral("ID_PRODUKT"),
                            QStringLiteral("NAZWA"), QStringLiteral("ID_KLIENT"), QStringLiteral("ILOSC"),
                            QStringLiteral("NETTO")});
    QStringList gf = Detail.Fields();
    gf << QStringLiteral("OUTER_KEY") << QStringLiteral("INNER_KEY");
    GroupData.SetFields(gf);
    // Rows ordered by outer key, inner key and date.
    std::vector<int> order(size_t(Detail.RowCount()));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto oa = Detail.ValueAt(a, outerKey).toLongLong(), ob = Detail.ValueAt(b, outerKey).toLongLong();
        if (oa != ob)
            return oa < ob;
        const auto ia = Detail.ValueAt(a, innerKey).toLongLong(), ib = Detail.ValueAt(b, innerKey).toLongLong();
        if (ia != ib)
            return ia < ib;
        return withWeighings && Detail.ValueAt(a, QStringLiteral("DATA_WAZENIA")).toDateTime() <
                                    Detail.ValueAt(b, QStringLiteral("DATA_WAZENIA")).toDateTime();
    });
    qlonglong prevOuter = 0, prevInner = 0;
    // Needed because 0 is a possible key, also for an empty id. Compared with the starting 0
    // alone, such a first row would open no group.
    bool first = true;
    std::vector<QVariantList> inner;
    for (int r : order) {
        const qlonglong o = Detail.ValueAt(r, outerKey).toLongLong(), in = Detail.ValueAt(r, innerKey).toLongLong();
        auto text = [&](const char *f) { return Detail.ValueAt(r, QString::fromLatin1(f)).toString(); };
        if (first || o != prevOuter) {
            const QString name = k == 1 ? text("NAZWA_PRODUKT").trimmed()
                                        : (text("NAZWA_KLIENTA") + QStringLiteral("  ") + text("KLIENT_ADRES") +
                                           QStringLiteral("  ") + text("KLIENT_KOD_POCZTOWY") + QStringLiteral("   ") +
                                           text("KLIENT_NIP"))
                                              .trimmed();
            // The key goes into the product or the customer column depending on k, and the other
            // one gets 0.
            CustomerGroups.AddRow({o, k == 1 ? 0 : o, outerPrefix + name, k == 1 ? o : 0});
        }
        // The outer key is compared as well, so product 5 sold to customers 1 and 2 gives two
        // inner rows. Positions 5 and 6 are ILOSC and NETTO of TabOneGroups: rows with counts 2
        // and 1 and nets 10.5 and 4.25 end as one row with 3 and 14.75. Reordering those fields
        // means changing these positions too.
        if (!first && o == prevOuter && in == prevInner) {
            if (!withWeighings && !inner.empty()) {
                inner.back()[5] = inner.back()[5].toLongLong() + Detail.ValueAt(r, QStringLiteral("ILOSC")).toLongLong();
                // The group's net: the exact sum of its weighings' nets.
                inner.back()[6] = QVariant::fromValue(ValueToDecimal(inner.back()[6]).value_or(TDecimal()) +
                                                      ValueToDecimal(Detail.ValueAt(r, QStringLiteral("NETTO"))).value_or(TDecimal()));
            }
        } else {
            const QString name = k == 1 ? (text("NAZWA_KLIENTA") + QStringLiteral("  ") + text("KLIENT_ADRES") +
                                           QStringLiteral("  ") + text("KLIENT_KOD_POCZTOWY") + QStringLiteral("    ") +
                                           text("KLIENT_NIP"))
                                              .trimmed()
                                        : text("NAZWA_PRODUKT").trimmed();
            inner.push_back({o, in, Detail.ValueAt(r, QStringLiteral("ID_PRODUKT")), innerPrefix + name,
                             Detail.ValueAt(r, QStringLiteral("ID_KLIENT")),
                             withWeighings ? QVariant() : Detail.ValueAt(r, QStringLiteral("ILOSC")),
                             withWeighings ? QVariant() : Detail.ValueAt(r, QStringLiteral("NETTO"))});
        }
        QVariantList copy;
        // The values follow the order of Detail's fields with the two keys at the end, exactly as
        // the fields of GroupData were declared.
        for (const QString &f : Detail.Fields())
            copy << Detail.ValueAt(r, f);
        copy << o << in;
        GroupData.AddRow(copy);
        prevOuter = o;
        prevInner = in;
        first = false;
    }
    // Inner rows are added after the loop, because the totals of the last one can still grow until
    // the next group begins.
    for (const QVariantList &row : inner)
        TabOneGroups.AddRow(row);
}

// Fills the texts of the template by variable name. It uses the company data that RunReport reads
// from the database and the texts of the query, so both must be there before it is called.
void TFormReport::SetReportVariables(const TReportQuery &q)
{
    const bool vehicle = RBtnVehNbr->isChecked();
    const QString table1 = m_options->DictionaryTables[0] ? m_options->DictionaryTables[0]->Name : QString();
    auto v = [this](const char *n, const QVariant &value) { Report.SetVariable(QString::fromLatin1(n), value); };
    v("nazwa_firmy", m_companyName);
    v("adres_firmy", m_companyAddress);
    v("kod_miejscowosc", m_companyPostCode);
    v("tel", m_companyPhone);
    v("fax", m_companyFax);
    v("Kontrahent_Name", vehicle ? strNBR_CAR_TITLE : m_options->CustomerTable->Name);
    v("Kontrahent", q.SubjectText);
    v("Produkt", q.ProductText);
    v("Tab2Title", q.OtherCriteria.isEmpty() ? QString() : strtxtReportParamsTitle);
    v("Tab2Value", q.OtherCriteria);
    v("typ_trans", q.WeighingTypesText);
    v("T1", strLP);
    v("T6", m_options->CustomerTable->Name);
    v("T7", table1);
    v("T18", table1);
    v("T8", strtxtTypWazenia);
    v("T8_1", strtxtNettoRep);
    v("T9", strtxtSummaryNetRep);
    v("T9_1", strtxtSummaryNetRepPrzyjecie);
    v("T9_2", strtxtSummaryInOutRep);
    v("T10", strtxtPageRep);
    v("T11", strtxtFromRep);
    v("T12", strtxtReportForPeriod);
    v("T13", strtxtTransTypeRep);
    v("T14", strtxtReportType);
    // A group report is titled as a summary here, since only the detailed kind has its own title.
    v("T15", ChBoxDetailNew->isChecked() ? strtxtDetailedRep : strtxtSummaryRep);
    v("T16", strtxtKryteriaRep);
    v("T17", strtxtDateReportCreate);
    v("T19", QString());
    v("T20", QString());
    v("P_NOW", FormatDateTimeRegional(QDateTime::currentDateTime()));
    v("info_msg", MemoNote->toPlainText());
    const QDateTime from(DTFrom->date(), TimeFrom->time()), to(DTTo->date(), TimeTo->time());
    v("data_raport", FormatText(strtxtReportPeriod, {FormatDateTimeRegional(from), FormatDateTimeRegional(to)}));
    if (chbReportGroup->isChecked())
        v("T92", strtxtSummaryNetRep2);
    // In a summary the headings for ticket number, weighing dates and vehicle are left unset.
    if (!chbReportSum->isChecked()) {
        v("T2", strtxtTicketNbrRep);
        v("T3", strtxtDateFirstWgtRep);
        v("T4", strtxtDateSecondWgtRep);
        v("T5", strtxtVehicleRep);
    }
    for (auto it = q.Captions.begin(); it != q.Captions.end(); ++it)
        Report.SetVariable(it.key(), it.value());
}

// Adjusts a text object before it is printed: the number format of mass fields, the unit in the
// totals and the width of the blank fields. No value is converted here. The cast below is valid
// because objects of another kind have already been turned away.
void TFormReport::BeforePrint(TReportObject &o)
{
    if (o.Kind != TObjectKind::Text)
        return;
    auto &it = static_cast<TReportItem &>(o);
    const int unit = m_options->MassUnitIdx;
    const QString kgFormat = m_options->HasSmallWeighingScale() ? QStringLiteral("%2.2f") : QStringLiteral("%2.0f");
    // Unit 1 is written with three decimals and unit 2 with two. Otherwise it is two decimals on a
    // station with a small scale, and whole numbers elsewhere.
    const QString format = unit == 1 ? QStringLiteral("%2.3f") : unit == 2 ? QStringLiteral("%2.2f") : kgFormat;
    if (o.Name == QLatin1String("MemoSumNetto") || (chbReportGroup->isChecked() && o.Name == QLatin1String("MemoSumNetto2"))) {
        // The three characters replaced include the space in front of "kg", so a space is put back
        // before the new unit name.
        if (unit != 0 && it.Text.contains(QLatin1String(" kg")))
            it.Text.replace(it.Text.indexOf(QLatin1String(" kg")), 3, QLatin1Char(' ') + m_options->GetMassUnitName());
        it.DisplayFormat = format;
    } else if (LastQuery.MassMemos.contains(o.Name)) {
        it.DisplayFormat = format;
    } else if (o.Name == QLatin1String("MemoBlank") || o.Name == QLatin1String("MemoBlank1")) {
        it.Rect.setWidth(0);
    }
}

// Does the whole run: checks the input, builds and runs the query, then exports or previews. It
// returns false when the input is incomplete, nothing was found, the file dialog was cancelled, or
// writing or preparing failed. The text of LastPdf is emptied first, so it names a file only after
// a run that made one.
bool TFormReport::RunReport(bool ToSpreadsheet, bool ByEmail)
{
    Report.Clear();
    LastPdf.clear();
    if (RBtnVehNbr->isChecked() && EdtVehNbr->text().trimmed().isEmpty()) {
        ShowWarning(strtxtVehNbrReport, QString());
        // Leads back to the first step, where the missing entry is made; the field must be on the
        // visible page to take the focus.
        Pages->setCurrentIndex(0);
        SafeSetFocus(EdtVehNbr);
        return false;
    }
    if (RBtnCustomer->isChecked() && Customers.isEmpty()) {
        ShowWarning(strtxtOptLicCustChoose, QString());
        Pages->setCurrentIndex(0);
        return false;
    }
    const QDateTime from(DTFrom->date(), TimeFrom->time()), to(DTTo->date(), TimeTo->time());
    const int company = CmbCompany->currentIndex() >= 0 ? CmbCompany->currentData().toInt() : 0;
    // Taken once and used to the end, so the query, the kind and the grouping all come from the
    // same state of the controls.
    TReportSelection sel = Selection();
    sel.ForPreview = !ToSpreadsheet;
    LastQuery = TReportQueryBuilder::Build(sel);
    if (!LastQuery.Ok) {
        ShowWarning(LastQuery.Warning, QString());
        return false;
    }
    if (!OpenQuery(LastQuery, from, to, company)) {
        ShowWarning(strtxtNoResultsForReport, QString());
        return false;
    }
    // The enterprise heading the report.
    TDbTransaction trans;
    InitTransaction(&trans);
    // The result is not tested: the report goes on whether or not the heading could be read.
    RunDbOperation(&trans, false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, &trans, QStringLiteral("PR_CMP_GET_LIC"));
        p.ParamByName(QStringLiteral("ID")).SetAsInteger(company);
        p.ExecProc();
        m_companyName = vykdb::Text(p, "nazwa_firmy");
        m_companyAddress = vykdb::Text(p, "adres");
        m_companyPostCode = vykdb::Text(p, "kod_pocztowy");
        m_companyPhone = vykdb::Text(p, "tel");
        m_companyFax = vykdb::Text(p, "fax");
        return true;
    });
    if (ToSpreadsheet) {
        const QString file = AskSpreadsheetFile ? AskSpreadsheetFile(this) : QString();
        if (file.isEmpty())
            return false;
        TReportSheetHeader h{m_companyName, m_companyAddress, m_companyPostCode, m_companyPhone, m_companyFax, from, to,
                             sel.Kind == TReportKind::Detailed, RBtnVehNbr->isChecked(),
                             m_options->CustomerTable->Name,
                             m_options->DictionaryTables[0] ? m_options->DictionaryTables[0]->Name : QString()};
        TReportModificationList mods;
        // isHidden asks about the box alone, while isVisible would also be false whenever its page
        // or the window is not showing.
        const bool withMods = sel.Kind == TReportKind::Detailed && !chbIsModyfList->isHidden() && chbIsModyfList->isChecked();
        if (withMods)
            mods = modificationList();
        if (!ExportReportSpreadsheet(file, Detail, LastQuery, h, sel, withMods ? &mods : nullptr)) {
            ShowError(strtxtReportSaveFileError, true);
            return false;
        }
        if (AskYesNo(strtxtReportOpenExcelQuestion))
            OpenSavedFile(file);
        return true;
    }
    const QString path = JoinPath(PrinterTemplateFolder(), TemplateFileName(LastQuery.TemplateName));
    Report.Host = this;
    // The previous run may have bound other tables: a group report uses three, the other kinds
    // just frxDetail.
    Report.UnbindDatasets();
    if (sel.Kind == TReportKind::Group) {
        BuildGroupTables(sel.GroupTableIndex, sel.GroupWithWeighings);
        Report.BindDataset(QStringLiteral("frxCustomer"), &CustomerGroups);
        Report.BindDataset(QStringLiteral("frxTabOne"), &TabOneGroups);
        Report.BindDataset(QStringLiteral("frxGroupData"), &GroupData);
    } else {
        Report.BindDataset(QStringLiteral("frxDetail"), &Detail);
    }
    // A missing template shows an empty preview rather than nothing at all.
    if (!Report.LoadFromFile(path))
        Report.LoadFromJson(R"({"pages": [{"name": "Page1", "bands": []}]})");
    Report.Name = strtxtReportExportFileName;
    SetReportVariables(LastQuery);
    if (!Report.PrepareReport())
        return false;
    TFormReportPreview::Execute(Report, TPreviewButtons::Full, TPrintSettings(), this);
    if (ByEmail) {
        const QString pdf = GetUniqueTempFileName(strtxtReportExportFileName, QStringLiteral("pdf"));
        // The mail is composed only if the PDF was really written; the preview has been shown by
        // then, and the run counts as successful either way. The file is left in place because the
        // mail program runs on its own and still has to read it.
        if (!pdf.isEmpty() && ExportPdf(Report.Prepared(), pdf) && QFileInfo::exists(pdf)) {
            LastPdf = pdf;
            if (ComposeMail)
                ComposeMail(strtxtReportExportFileName, MailRecipients(), pdf);
        }
    }
    return true;
}

// The period of the first step, in the date numbers the pickers' filter uses. Both pickers start
// from it.
TElemFilterItem TFormReport::periodFilter() const
{
    TElemFilterItem f;
    f.DateFrom = QDateTimeToDelphi(QDateTime(DTFrom->date(), TimeFrom->time()));
    f.DateTo = QDateTimeToDelphi(QDateTime(DTTo->date(), TimeTo->time()));
    f.SearchMode = 1;
    f.IsActive = true;
    return f;
}

// The grid works with TSimpleItem, so customers are packed into it and unpacked afterwards: the
// address travels in InvoiceName, the postal code in Description, the mail addresses in ExtraText.
// Both loops must use the same fields. The window gets a copy of the choice, and Customers is
// replaced only after it was accepted.
bool TFormReport::pickCustomers()
{
    TElemFilterItem filter = periodFilter();
    QList<TSimpleItem> chosen;
    for (const TReportCustomer &c : Customers) {
        TSimpleItem i;
        i.Id = c.Id;
        i.Name = c.Name;
        i.Code = c.Code;
        i.InvoiceName = c.Address;
        i.Description = c.PostCode;
        i.Nip = c.Nip;
        i.ExtraText = c.Email;
        chosen << i;
    }
    QPointer<TFormCustomerGrid> w = TFormCustomerGrid::CreateForFilter(this, m_options, &filter, &chosen);
    const bool ok = w->exec() == QDialog::Accepted;
    // The QPointer turns null if the window deleted itself on closing, and deleting null does
    // nothing.
    delete w.data();
    if (!ok)
        return false;
    Customers.clear();
    for (const TSimpleItem &i : chosen) {
        TReportCustomer c;
        c.Id = i.Id;
        c.Name = i.Name;
        c.Code = i.Code;
        c.Address = i.InvoiceName;
        c.PostCode = i.Description;
        c.Nip = i.Nip;
        c.Email = i.ExtraText;
        Customers << c;
    }
    return true;
}

// Unlike pickCustomers, this gives the window the live list in TableItems and not a copy, so there
// is nothing to copy back. Table is the zero-based slot, 0 to 10; an empty slot gives false.
bool TFormReport::pickTableItems(int Table)
{
    if (Table < 0 || Table > 10 || !m_options || !m_options->DictionaryTables[size_t(Table)])
        return false;
    TElemFilterItem filter = periodFilter();
    // Customers narrow the list only while they are the report's subject; a choice left over from
    // before is ignored. The items picked from the first table are always passed.
    if (RBtnCustomer && RBtnCustomer->isChecked())
        for (const TReportCustomer &c : Customers)
            filter.CustomerIds << c.Id;
    for (const TSimpleItem &i : TableItems[0])
        filter.ProductIds << i.Id;
    QPointer<TFormTabGrid> w = TFormTabGrid::CreateForFilter(this, m_options, m_options->DictionaryTables[size_t(Table)].get(),
                                                             &TableItems[size_t(Table)], &filter);
    const bool ok = w->exec() == QDialog::Accepted;
    delete w.data();
    return ok;
}

// Prepares the modification list for the export: the captions now, the rows through a function
// called with a weighing's id. The 12 fixed captions and the first 12 values of a row must stay in
// the same order, followed by tables and then info fields.
TReportModificationList TFormReport::modificationList() const
{
    TReportModificationList list;
    list.Captions = QStringList{QStringLiteral("Lp."),          QStringLiteral("Data modyfikacji"),
                                QStringLiteral("Zmodyfikował"), QStringLiteral("Data wjazd"),
                                QStringLiteral("Data wyjazd"),  QStringLiteral("Ciężar wjazd"),
                                QStringLiteral("Ciężar wyjazd"), QStringLiteral("Netto"),
                                QStringLiteral("Masa deklarowana"), QStringLiteral("Nr rej."),
                                QStringLiteral("Typ ważenia"),  m_options->CustomerTable ? m_options->CustomerTable->Name : QString()};
    // Dictionary tables and info fields while they are in use, each list to its first unused one.
    int tabs = 0, infos = 0;
    // With slots 0, 1 and 3 in use, tabs ends at 2. The counts are copied into the function below,
    // so each row has as many values as there are captions.
    while (tabs < 11 && m_options->DictionaryTables[size_t(tabs)] && m_options->DictionaryTables[size_t(tabs)]->Active)
        list.Captions << m_options->DictionaryTables[size_t(tabs++)]->Name;
    while (infos < 8 && m_options->InfoFields[size_t(infos)] && m_options->InfoFields[size_t(infos)]->Active)
        list.Captions << m_options->InfoFields[size_t(infos++)]->Name;
    TWeightOpt *options = m_options;
    // The function outlives this method, so it shares ownership of the module. The options are
    // held by plain pointer and must exist as long as the rows are being asked for.
    auto module = std::make_shared<TModuleWeighList>(nullptr, options);
    list.Rows = [module, options, tabs, infos](int WeighingId) {
        std::vector<QVariantList> rows;
        if (WeighingId <= 0)
            return rows;
        // A date of 0 stands for none and gives an empty cell.
        auto date = [](TDateTime d) { return d > 0 ? FormatDateTimeRegional(DelphiToQDateTime(d)) : QString(); };
        // The weighing list holds the masses of a version as exact kilograms; FormatMass
        // converts them to the station's unit once.
        auto mass = [options](const TDecimal &kg) { return options->FormatMass(-1, kg); };
        int number = 0;
        // A change that cannot be read is left out; the export goes on.
        for (const TItemWgtModified &m : module->LoadModifications(WeighingId)) {
            TItemSelectedWeighing w(options);
            if (!module->LoadModificationVersion(m.Id, m.Kind == 1, w) || w.WeighingKind == 1)
                continue;
            // The number goes up after the skip above, so left-out changes leave no gap in the
            // numbering. An exit mass of 0 is replaced by the vehicle's tare: with exit 0 and tare
            // 7500 the cell shows 7500 kg in the station's unit.
            QVariantList r{++number,           date(m.Date),       m.Author,          date(w.EntryDate),
                           date(w.ExitDate),   mass(w.EntryMass),  mass(w.ExitMass > 0 ? w.ExitMass : w.VehicleTare),
                           mass(w.Net),        mass(w.DeclaredMass), w.CarNumber,     w.WeighingTypeName,
                           w.CustomerName};
            for (int i = 0; i < tabs; ++i)
                r << w.Tabs[size_t(i)].Value;
            for (int i = 0; i < infos; ++i)
                r << w.Infos[size_t(i)].Text;
            rows.push_back(r);
        }
        return rows;
    };
    return list;
}
