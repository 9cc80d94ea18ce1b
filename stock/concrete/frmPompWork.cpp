/*
 * Edits jobs of a concrete pump and lists the jobs of a period. The list loads a job by id into a
 * local item and lends it to the modal editor, which fills its fields from it and, on "Zapisz",
 * checks the input, writes it back into the item and saves through the Velmok module. An accepted
 * editor makes the list search again, so the grid shows what was stored. Chosen pumps, customers
 * and sites travel as an id in the tag of a line edit beside the name shown, with 0 for no choice.
 * Global pointers to the open windows keep a second editor from being opened from the list.
 */
#include "stock/concrete/frmPompWork.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>

#include "core/widgets/vykDateEdits.h"
#include "core/widgets/vykDecimalSpinBox.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimeEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/ModuleCommonDB.h"
#include "core/vykDbModel.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/vykWeightClasses.h"
#include "stock/concrete/frmPriceDetailVelmok.h"
#include "stock/concrete/modVelmok.h"
#include "stock/store/StockWidgets.h"
#include "weighing/record/WeighingItem.h"

using namespace concrete;

// Both pointers are set in the constructors and cleared in the destructors, so a non-null value
// means that window currently exists.
QPointer<TFormPompWork> FormPompWork;
QPointer<TFormPompWorkList> FormPompWorkList;

namespace {

// An integer box from 0 to Max, both included. QSpinBox clamps what setValue() is given, so with a
// Max of 100 a loaded 120 would show, and be saved, as 100.
QSpinBox *count(QWidget *Parent, const char *Name, int Max)
{
    auto *s = new QSpinBox(Parent);
    s->setObjectName(QString::fromLatin1(Name));
    s->setRange(0, Max);
    return s;
}

// Same idea for decimal values: no negatives, and Decimals sets the precision, one place for the
// quantity and two for the net price.
TDecimalSpinBox *amount(QWidget *Parent, const char *Name, int Decimals)
{
    auto *s = new TDecimalSpinBox(Parent);
    s->setObjectName(QString::fromLatin1(Name));
    s->setDecimals(Decimals);
    s->setRange(0, 999999999);
    return s;
}

TDecimal valueOf(const TDecimalSpinBox *s) { return s->DecimalValue(); }

} // namespace

// ---- the editor ----------------------------------------------------------------------

TFormPompWork::TFormPompWork(QWidget *Owner, TPompWorkItem *Job, TWeightOpt *Options)
    : QDialog(Owner), m_job(Job), m_options(Options)
{
    // Registered before anything else, so the list's edit() sees an editor as open from here until
    // the destructor runs.
    FormPompWork = this;
    setObjectName(QStringLiteral("FormPompWork"));
    setWindowTitle(QStringLiteral("Praca pompy"));
    // With this attribute exec() destroys the dialog before it returns. Callers may use the result
    // of exec() but not the pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *title = new QLabel(QStringLiteral("Praca pompy"), this);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    title->setFont(f);

    // The id of the choice sits in the edit's tag and the name in its text. Checks and saving go
    // by the tag, so the two must be set together, as SetTag does.
    edtPompa = PickedEdit(this, "edtPompa");
    btnPompa = Button(this, "btnPompa", QStringLiteral("..."));
    edtCustomer = PickedEdit(this, "edtCustomer");
    btnCustomer = Button(this, "btnCustomer", QStringLiteral("..."));
    btnCustomer->setToolTip(QStringLiteral("Wybierz"));
    edtBudowa = PickedEdit(this, "edtBudowa");
    btnBudowa = Button(this, "btnBudowa", QStringLiteral("..."));
    auto date = [this](const char *name) {
        auto *d = NewDateEdit(this);
        d->setObjectName(QString::fromLatin1(name));
        d->setCalendarPopup(true);
        return d;
    };
    auto time = [this](const char *name) {
        auto *t = new QTimeEdit(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setDisplayFormat(QStringLiteral("HH:mm"));
        return t;
    };
    dtpDateStart = date("dtpDateStart");
    dtpTimeStart = time("dtpTimeStart");
    dtpDateStop = date("dtpDateStop");
    dtpTimeStop = time("dtpTimeStop");
    dtpDodatkowyPostoj = time("dtpDodatkowyPostoj");
    seAmount = amount(this, "seAmount", 1);
    seCenaNetto = amount(this, "seCenaNetto", 2);
    btnCenaList = Button(this, "btnCenaList", QStringLiteral("..."));
    btnCenaList->setToolTip(QStringLiteral("Szczegóły ceny"));
    seVat = count(this, "seVat", 100);
    lblCenaBrutto = new QLabel(this);
    lblCenaBrutto->setObjectName(QStringLiteral("lblCenaBrutto"));
    seRuruciagStalowy = count(this, "seRuruciagStalowy", 9999);
    seRuruciagGumowy = count(this, "seRuruciagGumowy", 9999);
    sePrzestawienie = count(this, "sePrzestawienie", 9999);
    seBrakUmycia = count(this, "seBrakUmycia", 9999);
    chbWyslijOptima = new QCheckBox(QStringLiteral("Wyślij do OPTIMY"), this);
    chbWyslijOptima->setObjectName(QStringLiteral("chbWyslijOptima"));

    auto *g = new QGridLayout;
    int r = 0;
    // r is captured by reference and grows with each call, so the order of the calls is the order
    // on screen, and the check box added after the last call lands on the next free row.
    auto row = [&](const QString &caption, QWidget *a, QWidget *b = nullptr) {
        g->addWidget(new QLabel(caption, this), r, 0);
        g->addWidget(a, r, 1);
        if (b)
            g->addWidget(b, r, 2);
        ++r;
    };
    auto pair = [this](QWidget *a, QWidget *b) {
        auto *w = new QWidget(this);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(a);
        h->addWidget(b);
        h->addStretch(1);
        return w;
    };
    row(QStringLiteral("Pompa"), edtPompa, btnPompa);
    row(QStringLiteral("Kontrahent"), edtCustomer, btnCustomer);
    row(QStringLiteral("Budowa"), edtBudowa, btnBudowa);
    row(QStringLiteral("Godzina przyjazdu"), pair(dtpDateStart, dtpTimeStart));
    row(QStringLiteral("Godzina wyjazdu"), pair(dtpDateStop, dtpTimeStop));
    row(QStringLiteral("Ilość podana [m3]"), seAmount);
    row(QStringLiteral("Cena netto [zł]"), seCenaNetto, btnCenaList);
    row(QStringLiteral("VAT [%]"), seVat);
    row(QStringLiteral("Cena brutto"), lblCenaBrutto);
    row(QStringLiteral("Dodatkowy postój [hh:mm]"), dtpDodatkowyPostoj);
    row(QStringLiteral("Dodatkowy rurociąg stalowy [mb]"), seRuruciagStalowy);
    row(QStringLiteral("Dodatkowy rurociąg gumowy [mb]"), seRuruciagGumowy);
    row(QStringLiteral("Przestawienie pompy [ilość]"), sePrzestawienie);
    row(QStringLiteral("Brak możliwości umycia [ilość]"), seBrakUmycia);
    g->addWidget(chbWyslijOptima, r++, 1);
    btnOk = Button(this, "btnOk", QStringLiteral("Zapisz"));
    btnCancel = Button(this, "btnCancel", QStringLiteral("Anuluj"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(g);
    main->addStretch(1);
    main->addLayout(buttons);

    // The pickers lead from one to the next: pump, customer, site, then the arrival date. Tab
    // number 5 stands for the pump and 2 for the site, the same numbers actCenaListExecute() uses.
    // Focus moves on after the pump and site pickers whatever their outcome, but after the
    // customer picker only when it reports a choice.
    connect(btnPompa, &QPushButton::clicked, this, [this] {
        Pickers().Tab(this, m_options, 5, edtPompa);
        btnCustomer->setFocus();
    });
    connect(btnCustomer, &QPushButton::clicked, this, [this] {
        if (Pickers().Customer(this, m_options, edtCustomer))
            btnBudowa->setFocus();
    });
    connect(btnBudowa, &QPushButton::clicked, this, [this] {
        Pickers().Tab(this, m_options, 2, edtBudowa);
        dtpDateStart->setFocus();
    });
    connect(btnCenaList, &QPushButton::clicked, this, &TFormPompWork::actCenaListExecute);
    connect(btnOk, &QPushButton::clicked, this, &TFormPompWork::actOkExecute);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before the job is loaded, so the setters below may already run the handler. That
    // does no harm, as it just rewrites the gross label from the boxes' current values.
    connect(seCenaNetto, &TDecimalSpinBox::valueChanged, this, &TFormPompWork::seCenaNettoChange);
    for (QSpinBox *s : {seVat, seRuruciagStalowy, seRuruciagGumowy, sePrzestawienie, seBrakUmycia})
        connect(s, &QSpinBox::valueChanged, this, &TFormPompWork::seCenaNettoChange);

    SetTag(edtPompa, m_job->PumpId, m_job->PumpName);
    SetTag(edtCustomer, m_job->CustomerId, m_job->CustomerName);
    SetTag(edtBudowa, m_job->SiteId, m_job->SiteName);
    // Cuts off seconds, which the HH:mm fields don't show: 10:15:40 becomes 10:15. Otherwise the
    // check of arrival against departure would compare seconds the user can't see.
    auto minutes = [](const QTime &t) { return QTime(t.hour(), t.minute()); };
    // A job without times gets the current moment for both. Cut to the minute the two are normally
    // equal, and actOkExecute() refuses equal times, so the user has to enter real ones.
    const QDateTime arrival = m_job->ArrivalTime.isValid() ? m_job->ArrivalTime : QDateTime::currentDateTime();
    const QDateTime departure = m_job->DepartureTime.isValid() ? m_job->DepartureTime : QDateTime::currentDateTime();
    dtpDateStart->setDate(arrival.date());
    dtpTimeStart->setTime(minutes(arrival.time()));
    dtpDateStop->setDate(departure.date());
    dtpTimeStop->setTime(minutes(departure.time()));
    dtpDodatkowyPostoj->setTime(m_job->ExtraStanding.isValid() ? minutes(m_job->ExtraStanding) : QTime(0, 0));
    seRuruciagStalowy->setValue(m_job->SteelPipeline);
    seRuruciagGumowy->setValue(m_job->RubberPipeline);
    sePrzestawienie->setValue(m_job->Relocations);
    seBrakUmycia->setValue(m_job->NoWashing);
    seAmount->SetDecimalValue(m_job->Quantity);
    seCenaNetto->SetDecimalValue(m_job->NetPrice);
    seVat->setValue(m_job->VatRate);
    // The mark is offered here for a new job only, recognised by Id 0. A stored job is marked from
    // the list with actOptimaExecute().
    chbWyslijOptima->setVisible(m_job->Id == 0);
    chbWyslijOptima->setChecked(false);
    // A stored job keeps the rate it was stored with; only a new one takes the default.
    if (m_job->Id == 0)
        LoadDefaultVat();
    // Needed although the signals are connected: setting a box to the value it already holds emits
    // nothing, so a job with price 0 and rate 0 would leave the gross label empty.
    seCenaNettoChange();
    // Enter walks the typed fields top to bottom and ends at "Zapisz".
    auto *enter = new TEnterChain(this);
    const QList<QWidget *> chain{dtpDateStart,       dtpTimeStart,     dtpDateStop,     dtpTimeStop,
                                 seAmount,           seCenaNetto,      seVat,           dtpDodatkowyPostoj,
                                 seRuruciagStalowy,  seRuruciagGumowy, sePrzestawienie, seBrakUmycia,
                                 btnOk};
    // Links each widget to its successor: 13 entries give 12 links. The bound i + 1 keeps chain[i
    // + 1] inside the list, and btnOk, being last, gets no successor.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        enter->Link(chain[i], chain[i + 1]);
    InstallFocusColoring(this);
}

// m_job is not freed here; it belongs to the caller, who must keep it alive until exec() returns.
TFormPompWork::~TFormPompWork()
{
    if (FormPompWork == this)
        FormPompWork = nullptr;
}

// Starts at the first picker, whose handlers lead on to the arrival date, where the Enter chain
// takes over.
void TFormPompWork::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    btnPompa->setFocus();
}

// The setting's text wins over its number: " 23 " gives 23, blank text with number 8 gives 8, and
// text that is no whole number, such as "23%", gives 0. Without the database module, or when the
// read fails, the rate loaded from the job stays.
void TFormPompWork::LoadDefaultVat()
{
    QString text;
    int number = 0;
    if (!ModuleCommonDB || !ModuleCommonDB->ReadDatabaseSetting(QStringLiteral("STAWKA_VAT"), text, number, QString(), 0))
        return;
    bool ok = false;
    const int rate = text.trimmed().toInt(&ok);
    seVat->setValue(ok ? rate : (text.trimmed().isEmpty() ? number : 0));
}

// The net price is rounded to money before the tax is added, and the result to two places. The
// gross amount exists just in this label; saving stores the net price and the rate.
void TFormPompWork::seCenaNettoChange()
{
    const TDecimal net = RoundMoney(valueOf(seCenaNetto));
    const TDecimal gross = GrossFromNet(net, seVat->value(), 2);
    lblCenaBrutto->setText(gross.Format(2) + QStringLiteral(" zł"));
}

// Gets the price from the price detail window by describing the job as a weighing. The weighing is
// a local object built from the fields on screen, so unsaved changes count and nothing is stored
// here.
void TFormPompWork::actCenaListExecute()
{
    // Pump, customer and site need ids of 2 or more. With a lower one, or with a price detail
    // window already open, the button does nothing and shows no message.
    if (TagOf(edtPompa) < 2 || TagOf(edtCustomer) < 2 || TagOf(edtBudowa) < 2 || FormPriceDetailVelmok)
        return;
    TWeighingItem w(m_options);
    w.AddPart();
    w.CompanyId = m_options ? m_options->CmpId : 0;
    w.EntryDate = QDateTimeToDelphi(QDateTime(dtpDateStart->date(), dtpTimeStart->time()));
    w.ExitDate = QDateTimeToDelphi(QDateTime(dtpDateStop->date(), dtpTimeStop->time()));
    w.WeighingTypeId = 1;
    TWeighingSingleItem *part = w.GetFirstActivePart();
    if (!part)
        return;
    part->CustomerId = TagOf(edtCustomer);
    // Tabs 2 and 5 carry the site and the pump, matching the numbers given to the pickers; 1 and 8
    // are set to 0, as the job has nothing to put there.
    part->Tab(1).TabId = 0;
    part->Tab(2).TabId = TagOf(edtBudowa);
    part->Tab(5).TabId = TagOf(edtPompa);
    part->Tab(8).TabId = 0;
    part->Volume = valueOf(seAmount);
    // Filled through the pointer given to the window, so it must outlive exec(). It is read only
    // after acceptance; on cancel the price and rate stay as they were.
    TVlPriceSumItem sum;
    auto *details = new TFormPriceDetailVelmok(this, w, TagOf(edtPompa), &sum, dtpDodatkowyPostoj->time());
    if (details->exec() != QDialog::Accepted)
        return;
    // Per-unit components such as a price per m3 do not reach the job's net price.
    seCenaNetto->SetDecimalValue(sum.SurchargeSum);
    seVat->setValue(sum.VatRate);
}

// Checks everything first, then copies the fields into the job, then saves. A refused check thus
// leaves the job untouched. After a failed save the job already holds the new values, but the
// dialog stays open and another "Zapisz" copies them afresh.
void TFormPompWork::actOkExecute()
{
    // In screen order, so the message and the focus go to the topmost missing choice.
    for (auto [edit, btn, text] : {std::tuple{edtPompa, btnPompa, "Wybierz pompę!"},
                                   {edtCustomer, btnCustomer, "Wybierz kontrahenta!"},
                                   {edtBudowa, btnBudowa, "Wybierz budowę!"}})
        if (TagOf(edit) == 0) {
            Warn(QString::fromUtf8(text));
            btn->setFocus();
            return;
        }
    const QDateTime arrival(dtpDateStart->date(), dtpTimeStart->time());
    const QDateTime departure(dtpDateStop->date(), dtpTimeStop->time());
    // Date and time are compared together, so a job over midnight passes: 23:30 to 00:15 the next
    // day. Equal moments are refused, while 10:00 to 10:01 is enough.
    if (arrival >= departure) {
        Warn(QStringLiteral("Data wyjazdu musi być większa niż data przyjazdu!"));
        dtpTimeStart->setFocus();
        return;
    }
    m_job->PumpId = TagOf(edtPompa);
    m_job->PumpName = edtPompa->text();
    m_job->CustomerId = TagOf(edtCustomer);
    m_job->CustomerName = edtCustomer->text();
    m_job->SiteId = TagOf(edtBudowa);
    m_job->SiteName = edtBudowa->text();
    m_job->ArrivalTime = arrival;
    m_job->DepartureTime = departure;
    m_job->ExtraStanding = dtpDodatkowyPostoj->time();
    m_job->SteelPipeline = seRuruciagStalowy->value();
    m_job->RubberPipeline = seRuruciagGumowy->value();
    m_job->Relocations = sePrzestawienie->value();
    m_job->NoWashing = seBrakUmycia->value();
    m_job->Quantity = valueOf(seAmount);
    m_job->NetPrice = valueOf(seCenaNetto);
    m_job->VatRate = seVat->value();
    // 0 marks the job as waiting to be sent and 1 means already sent, as the list's
    // actOptimaExecute() reads it. Unticked, the flag keeps the state the job came with.
    if (m_job->Id == 0 && chbWyslijOptima->isChecked())
        m_job->SentFlag = 0;
    TModuleVelmok *m = EnsureModuleVelmok(m_options);
    if (m->SavePumpWork(*m_job) > 0)
        accept();
    else
        WarnDbFailure(QStringLiteral("Praca pompy nie została zapisana."), m->LastError());
}

// ---- the list ------------------------------------------------------------------------

TFormPompWorkList::TFormPompWorkList(QWidget *Owner, TWeightOpt *Options)
    : TListWindow(Owner, Options, EnsureModuleVelmok(Options)->DsPracaPompy, QStringLiteral("gridPomps"))
{
    // By now the base class holds the module's DsPracaPompy; EnsureModuleVelmok() ran in the
    // initializer list because the base needs it at construction.
    FormPompWorkList = this;
    setObjectName(QStringLiteral("FormPompWorkList"));
    setWindowTitle(QStringLiteral("Lista pracy pomp"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1200, 600);
    actOptima = new QAction(QStringLiteral("OPTIMA"), this);
    ToolBar->addAction(actOptima);
    actSearch = new QAction(QStringLiteral("Szukaj"), this);
    actPompForm = new QAction(QStringLiteral("..."), this);
    actPompCancel = new QAction(QStringLiteral("X"), this);
    actBudowaForm = new QAction(QStringLiteral("..."), this);
    actBudowaCancel = new QAction(QStringLiteral("X"), this);
    edtPompa = PickedEdit(this, "edtPompa");
    edtBudowa = PickedEdit(this, "edtBudowa");
    dtpFrom = NewDateEdit(this);
    dtpFrom->setObjectName(QStringLiteral("dtpFrom"));
    dtpTo = NewDateEdit(this);
    dtpTo->setObjectName(QStringLiteral("dtpTo"));
    for (QDateEdit *d : {dtpFrom, dtpTo})
        d->setCalendarPopup(true);
    auto *g = new QGridLayout(Criteria);
    g->addWidget(new QLabel(QStringLiteral("Pompa"), this), 0, 0);
    g->addWidget(edtPompa, 0, 1);
    g->addWidget(ActionButton(this, actPompForm, "btnPompForm"), 0, 2);
    g->addWidget(ActionButton(this, actPompCancel, "btnPompCancel"), 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Data od"), this), 0, 4);
    g->addWidget(dtpFrom, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Budowa"), this), 1, 0);
    g->addWidget(edtBudowa, 1, 1);
    g->addWidget(ActionButton(this, actBudowaForm, "btnBudowaForm"), 1, 2);
    g->addWidget(ActionButton(this, actBudowaCancel, "btnBudowaCancel"), 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Data do"), this), 1, 4);
    g->addWidget(dtpTo, 1, 5);
    g->addWidget(ActionButton(this, actSearch, "btnSearch"), 1, 6);
    g->setColumnStretch(7, 1);
    // One width per grid column, in column order. The loop's 7 must match the number of entries
    // here.
    const int widths[] = {30, 150, 120, 120, 90, 250, 250};
    for (int c = 0; c < 7; ++c)
        Grid->setColumnWidth(c, widths[c]);

    connect(actSearch, &QAction::triggered, this, &TFormPompWorkList::actSearchExecute);
    connect(actAdd, &QAction::triggered, this, &TFormPompWorkList::actAddPompExecute);
    connect(actEdit, &QAction::triggered, this, &TFormPompWorkList::actEditPompExecute);
    connect(actDel, &QAction::triggered, this, &TFormPompWorkList::actDelPompExecute);
    connect(actOptima, &QAction::triggered, this, &TFormPompWorkList::actOptimaExecute);
    // Choosing or clearing a criterion doesn't search by itself; the grid changes at the next
    // "Szukaj". The "X" actions put back id 0 with an empty name.
    connect(actPompForm, &QAction::triggered, this, [this] { Pickers().Tab(this, m_options, 5, edtPompa); });
    connect(actPompCancel, &QAction::triggered, this, [this] { SetTag(edtPompa, 0, QString()); });
    connect(actBudowaForm, &QAction::triggered, this, [this] { Pickers().Tab(this, m_options, 2, edtBudowa); });
    connect(actBudowaCancel, &QAction::triggered, this, [this] { SetTag(edtBudowa, 0, QString()); });

    KeepPosition(QStringLiteral("pompslist.ini"), QStringLiteral("FormPompWorkList\\"));
    // Opens on yesterday to tomorrow: on the 10th, from the start of the 9th to the end of the
    // 11th. The dates must be set before the search below, which reads them.
    const QDate today = QDate::currentDate();
    dtpFrom->setDate(today.addDays(-1));
    dtpTo->setDate(today.addDays(1));
    actSearchExecute();
}

// Tests the pointer instead of calling EnsureModuleVelmok(), so closing the window can't create
// the module just to close its query.
TFormPompWorkList::~TFormPompWorkList()
{
    if (ModuleVelmok)
        ModuleVelmok->ClosePumpWork();
    if (FormPompWorkList == this)
        FormPompWorkList = nullptr;
}

// Both days count in full, from the start of the first to the end of the last. Selecting the first
// row gives the edit, delete and "OPTIMA" actions a current record; after a reload the selection
// therefore returns to the top, and an empty result selects nothing.
void TFormPompWorkList::actSearchExecute()
{
    EnsureModuleVelmok(m_options)->SearchPumpWork(TagOf(edtBudowa), TagOf(edtPompa), StartOfDay(dtpFrom->date()),
                                                  EndOfDay(dtpTo->date()), 0);
    if (m_model->rowCount() > 0)
        Grid->selectRow(0);
}

// Job is lent to the editor, which saves it itself, so here an accepted dialog needs just a
// reload. exec() blocks, which keeps the callers' local item alive long enough. If an editor is
// already open the call does nothing.
void TFormPompWorkList::edit(TPompWorkItem &Job)
{
    if (FormPompWork)
        return;
    auto *w = new TFormPompWork(this, &Job, m_options);
    if (w->exec() == QDialog::Accepted)
        actSearchExecute();
}

void TFormPompWorkList::actAddPompExecute()
{
    TPompWorkItem job;
    edit(job);
}

// Loads the job by id instead of taking it from the grid row, so the editor starts from the stored
// record. A result of 0 or less counts as failure.
void TFormPompWorkList::actEditPompExecute()
{
    const int id = CurrentId();
    if (!RowChosen(id))
        return;
    TPompWorkItem job;
    TModuleVelmok *m = EnsureModuleVelmok(m_options);
    if (m->LoadPumpWork(id, job) > 0)
        edit(job);
    else
        WarnDbFailure(QStringLiteral("Nie udało się wczytać pracy pompy."), m->LastError());
}

// Deleting sets a mark: the whole job is loaded, flagged and saved like an edited one. The
// question comes only once a row is known to be chosen.
void TFormPompWorkList::actDelPompExecute()
{
    const int id = CurrentId();
    if (!RowChosen(id) || !AskYesNo(strtxtDeleteRecordQuestion))
        return;
    TModuleVelmok *m = EnsureModuleVelmok(m_options);
    TPompWorkItem job;
    if (m->LoadPumpWork(id, job) <= 0) {
        WarnDbFailure(QStringLiteral("Nie udało się wczytać pracy pompy."), m->LastError());
        return;
    }
    job.Deleted = true;
    if (m->SavePumpWork(job) > 0)
        actSearchExecute();
    else
        WarnDbFailure(QStringLiteral("Praca pompy nie została usunięta."), m->LastError());
}

// Marks the chosen job for sending; the sending itself doesn't happen here. A flag of 1 asks for
// confirmation first, while an empty flag or 0 goes straight on.
void TFormPompWorkList::actOptimaExecute()
{
    const int id = CurrentId();
    if (!RowChosen(id))
        return;
    TModuleVelmok *m = EnsureModuleVelmok(m_options);
    TPompWorkItem job;
    if (m->LoadPumpWork(id, job) <= 0) {
        WarnDbFailure(QStringLiteral("Nie udało się wczytać pracy pompy."), m->LastError());
        return;
    }
    if (job.SentFlag && *job.SentFlag == 1 &&
        !AskYesNo(QStringLiteral("Rekord został już wysłany. Czy chcesz go wysłać ponownie?")))
        return;
    // Going back from 1 to 0 is what makes a job that was already sent wait for sending again.
    job.SentFlag = 0;
    if (m->SavePumpWork(job) > 0)
        ShowInfo(QStringLiteral("Rekord zostanie wysłany do OPTIMY!"), QApplication::applicationName());
    else
        WarnDbFailure(QStringLiteral("Praca pompy nie została zapisana."), m->LastError());
}
