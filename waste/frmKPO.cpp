/*
 * Builds, shows and saves one waste transfer card, held in m_card. The two factories load a card
 * from weighings or from storage, push it into the controls and finish with FormCreate, which
 * needs the card already loaded. Party, waste and origin choices are written straight into m_card
 * and redrawn by the show methods, while the other controls reach it through ReadCardFromControls,
 * which runs before a check, save, preview or added weighing. Masses are kilograms in m_card and
 * megagrams in the mass box. A proposed card number depends on card type, sender and date, and is
 * asked for again when one of them changes in a way that matters.
 */
#include "waste/frmKPO.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "core/widgets/vykDateEdits.h"
#include "core/widgets/frmInputText.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/ScrollingPanel.h"
#include "core/widgets/vykDecimalSpinBox.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/vykWeightClasses.h"
#include "waste/WastePickers.h"
#include "waste/modWaste.h"
#include "weighlist/modWeighList.h"

// The most recently constructed form; QPointer turns null by itself when that form is destroyed.
QPointer<TFormKPO> FormKPO;

namespace {

// Kilograms per megagram: a card mass of 12340 is shown as 12.340, and 12.340 is read back as
// 12340.
const TDecimal kThousand = TDecimal(1000);

QString AppTitle() { return QApplication::applicationName(); }

QString Blankless(const QString &s) { return s.trimmed(); }

// The owner deletes the action as its child. The object name matters beyond lookup, because Button
// derives the name of its push button from it.
QAction *Action(QObject *owner, const char *name, const QString &text)
{
    auto *a = new QAction(text, owner);
    a->setObjectName(QLatin1String(name));
    return a;
}

// Copies the action's text once and forwards clicks to it, so a later change of the action's text
// or enabled state does not show on this button. The copy actions that FormCreate disables
// therefore sit on tool buttons, which follow their default action.
QPushButton *Button(QWidget *parent, QAction *a)
{
    auto *b = new QPushButton(a->text(), parent);
    // For example actChangeSource gives "BtnactChangeSource"; the three buttons at the bottom of
    // the window get shorter names after this call.
    b->setObjectName(QStringLiteral("Btn") + a->objectName());
    QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    return b;
}

} // namespace

// Leaves an empty window; the factories put a card into it. Options is kept as a pointer, not
// copied, so it has to outlive the form; it may be null, and the methods here test it before
// reading a setting.
TFormKPO::TFormKPO(QWidget *Owner, TWeightOpt *Options) : QDialog(Owner), m_options(Options)
{
    FormKPO = this;
    setObjectName(QStringLiteral("FormKPO"));
    setWindowTitle(QStringLiteral("Karta przekazania odpadu"));
    build();
}

TFormKPO::~TFormKPO()
{
    // A newer form may have taken the global pointer over, and closing an older one must not clear
    // it.
    if (FormKPO == this)
        FormKPO = nullptr;
}

// Runs once, from the constructor, and puts no card data in. The actions come first because the
// buttons copy their texts and names, and the signal connections come last, when the controls they
// refer to exist.
void TFormKPO::build()
{
    auto *root = new QVBoxLayout(this);
    auto *head = new QLabel(QStringLiteral("KARTA PRZEKAZANIA ODPADU"), this);
    QFont f = head->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    head->setFont(f);
    root->addWidget(head);

    actOk = Action(this, "actOk", QStringLiteral("Zapisz kartę"));
    actCancel = Action(this, "actCancel", QStringLiteral("Anuluj"));
    actCancel->setShortcut(Qt::Key_Escape);
    // A shortcut fires only for an action that belongs to a widget, and the cancel button merely
    // triggers the action without holding it.
    addAction(actCancel);
    actChangeSource = Action(this, "actChangeSource", QStringLiteral("WYBIERZ"));
    actChangeTransport = Action(this, "actChangeTransport", QStringLiteral("WYBIERZ"));
    actChangeDest = Action(this, "actChangeDest", QStringLiteral("WYBIERZ"));
    actChangePlace = Action(this, "actChangePlace", QStringLiteral("WYBIERZ"));
    actChangeWasteType = Action(this, "actChangeWasteType", QStringLiteral("WYBIERZ"));
    AkcChangeCommunity = Action(this, "AkcChangeCommunity", QStringLiteral("WYBIERZ"));
    AkcR_t_L = Action(this, "AkcR_t_L", QStringLiteral("<"));
    AkcR_t_L->setToolTip(QStringLiteral("Przekazujący = transportujący"));
    AkcL_t_R = Action(this, "AkcL_t_R", QStringLiteral(">"));
    AkcL_t_R->setToolTip(QStringLiteral("Transportujący = przekazujący"));
    actDest_t_Trans = Action(this, "actDest_t_Trans", QStringLiteral("<"));
    actDest_t_Trans->setToolTip(QStringLiteral("Transportujący = przejmujący"));
    actSourceSwitch = Action(this, "actSourceSwitch", QStringLiteral("<>"));
    actSourceSwitch->setToolTip(QStringLiteral("Zamień przekazującego i przejmującego"));
    AkcPrintPreview = Action(this, "AkcPrintPreview", QStringLiteral("Podgląd karty"));

    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    root->addWidget(pcMain, 1);
    // The card's data scroll on a small screen, the save button below stays in view.
    auto *main = new QWidget;
    main->setObjectName(QStringLiteral("tabMainData"));
    main->setLocale(StationLocale()); // the mass with the station's decimal separator
    QScrollArea *mainScroll = ScrollingPanel(main, pcMain);
    mainScroll->setObjectName(QStringLiteral("tabMainDataScroll"));
    pcMain->addTab(mainScroll, QStringLiteral("Dane ogólne"));
    auto *grid = new QGridLayout(main);

    // Number, plate, mass, date.
    auto *top = new QFormLayout;
    auto *numberRow = new QHBoxLayout;
    CmbBoxCardType = new QComboBox(main);
    CmbBoxCardType->setObjectName(QStringLiteral("CmbBoxCardType"));
    // The number's prefix: the card types kept in the settings' waste page.
    CmbBoxCardType->setToolTip(QStringLiteral("Typ karty (Narzędzia → Ustawienia, Ewidencja odpadów)"));
    edtNumber = new QLineEdit(main);
    edtNumber->setObjectName(QStringLiteral("edtNumber"));
    edtNumber->setMaxLength(20);
    numberRow->addWidget(CmbBoxCardType);
    numberRow->addWidget(edtNumber, 1);
    top->addRow(QStringLiteral("Nr karty"), numberRow);
    edrNrRej = new QLineEdit(main);
    edrNrRej->setObjectName(QStringLiteral("edrNrRej"));
    edrNrRej->setMaxLength(30);
    // textEdited reports typing only, so the setText inside does not call this again, and a plate
    // set from a card keeps its case. The cursor is put back because setText moves it to the end,
    // which would disturb typing in the middle of a plate.
    connect(edrNrRej, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = edrNrRej->cursorPosition();
        edrNrRej->setText(t.toUpper());
        edrNrRej->setCursorPosition(pos);
    });
    top->addRow(QStringLiteral("Nr pojazdu"), edrNrRej);
    seMass = new TDecimalSpinBox(main);
    seMass->setObjectName(QStringLiteral("seMass"));
    // Three decimals of a megagram are whole kilograms, so 0.001 is the smallest step the card can
    // take from this box.
    seMass->setDecimals(3);
    seMass->setRange(0, 999999999.999);
    top->addRow(QStringLiteral("Masa [Mg]"), seMass);
    dtpDate = NewDateEdit(main);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    dtpDate->setDisplayFormat(FormatSettings().ShortDateFormat);
    top->addRow(QStringLiteral("Data"), dtpDate);
    chbMiesiac = new QCheckBox(QStringLiteral("miesiąc"), main);
    chbMiesiac->setObjectName(QStringLiteral("chbMiesiac"));
    top->addRow(QString(), chbMiesiac);
    grid->addLayout(top, 0, 0);

    // The parties.
    auto partyBox = [&](const QString &title, QPlainTextEdit *&memo, const char *name, QAction *choose) {
        auto *box = new QGroupBox(title, main);
        auto *l = new QVBoxLayout(box);
        memo = new QPlainTextEdit(box);
        memo->setObjectName(QLatin1String(name));
        // The text is only a rendering of a party in m_card made by showParties; an edit here
        // would never reach the card, so changes go through the button below or the copy actions.
        memo->setReadOnly(true);
        memo->setMinimumHeight(80);
        l->addWidget(memo);
        l->addWidget(Button(box, choose));
        return box;
    };
    auto *parties = new QGridLayout;
    parties->addWidget(partyBox(QStringLiteral("Przekazujący odpad"), memoSource_, "memoSource_", actChangeSource), 0, 0);
    auto *copy = new QVBoxLayout;
    // Tool buttons with a default action take text, tooltip and enabled state from it, so
    // disabling the action in FormCreate greys the button as well.
    for (QAction *a : {AkcR_t_L, AkcL_t_R, actDest_t_Trans, actSourceSwitch}) {
        auto *b = new QToolButton(main);
        b->setDefaultAction(a);
        copy->addWidget(b);
    }
    parties->addLayout(copy, 0, 1);
    parties->addWidget(partyBox(QStringLiteral("Transportujący odpad"), memoTransport_, "memoTransport_", actChangeTransport), 0, 2);
    parties->addWidget(partyBox(QStringLiteral("Przejmujący odpad"), memoDest_, "memoDest_", actChangeDest), 1, 0);
    parties->addWidget(partyBox(QStringLiteral("Miejsce przeznaczenia"), memoPlace_, "memoPlace_", actChangePlace), 1, 2);
    grid->addLayout(parties, 1, 0, 1, 2);

    // The waste and its origin.
    auto *wasteBox = new QGroupBox(QStringLiteral("ODPAD"), main);
    auto *wl = new QHBoxLayout(wasteBox);
    edtWasteCode = new QLineEdit(wasteBox);
    edtWasteCode->setObjectName(QStringLiteral("edtWasteCode"));
    edtWasteCode->setReadOnly(true);
    edtWasteCode->setMaximumWidth(110);
    edtWasteName = new QLineEdit(wasteBox);
    edtWasteName->setObjectName(QStringLiteral("edtWasteName"));
    edtWasteName->setReadOnly(true);
    wl->addWidget(edtWasteCode);
    wl->addWidget(edtWasteName, 1);
    wl->addWidget(Button(wasteBox, actChangeWasteType));
    grid->addWidget(wasteBox, 2, 0, 1, 2);
    auto *originBox = new QGroupBox(QStringLiteral("WOJEWÓDZTWO/GMINA"), main);
    auto *ol = new QHBoxLayout(originBox);
    edtCommunity = new QLineEdit(originBox);
    edtCommunity->setObjectName(QStringLiteral("edtCommunity"));
    edtCommunity->setReadOnly(true);
    ol->addWidget(edtCommunity, 1);
    ol->addWidget(Button(originBox, AkcChangeCommunity));
    grid->addWidget(originBox, 3, 0, 1, 2);

    // Activities and processes.
    auto *act = new QGroupBox(QStringLiteral("Działalność w zakresie"), main);
    auto *al = new QGridLayout(act);
    auto check = [&](QCheckBox *&b, const char *name, const char *text, const char *hint) {
        b = new QCheckBox(QString::fromUtf8(text), act);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QString::fromUtf8(hint));
        return b;
    };
    auto *flags = new QHBoxLayout;
    flags->addWidget(check(ChBoxW, "ChBoxW", "W", "Wytwarzanie odpadów"));
    flags->addWidget(check(ChBoxZb, "ChBoxZb", "Zb", "Zbieranie odpadów"));
    flags->addWidget(check(ChBoxOd, "ChBoxOd", "Od", "Odzysk"));
    flags->addWidget(check(ChBoxUn, "ChBoxUn", "Un", "Unieszkodliwianie odpadów"));
    flags->addWidget(check(ChBoxOk, "ChBoxOk", "Ok", "Odbieranie odpadów komunalnych"));
    flags->addStretch();
    // These two are not for the operator: ChBoxPrzetwClick and ChBoxUnieszClick set them along
    // with the recovery and disposal methods.
    ChBoxOd->setEnabled(false);
    ChBoxUn->setEnabled(false);
    al->addLayout(flags, 0, 0, 1, 2);
    auto process = [&](QCheckBox *&b, const char *bn, const char *text, QComboBox *&c, const char *cn, int row) {
        b = new QCheckBox(QString::fromUtf8(text), act);
        b->setObjectName(QLatin1String(bn));
        c = new QComboBox(act);
        c->setObjectName(QLatin1String(cn));
        // The list opens for choice only while its box is ticked; the click handlers of the three
        // boxes switch it.
        c->setEnabled(false);
        c->setMinimumContentsLength(30);
        al->addWidget(b, row, 0);
        al->addWidget(c, row, 1);
    };
    process(ChBoxPrzetw, "ChBoxPrzetw", "Metoda odzysku", CmbBoxOdzysk, "CmbBoxOdzysk", 1);
    process(ChBoxUniesz, "ChBoxUniesz", "Metoda unieszkodliwiania", CmbBoxUniesz, "CmbBoxUniesz", 2);
    process(ChBoxPrzek, "ChBoxPrzek", "Przekazanie odpadu", CmbBoxPrzekazanie, "CmbBoxPrzekazanie", 3);
    grid->addWidget(act, 4, 0, 1, 2);

    auto *requests = new QGridLayout;
    auto *medic = new QGroupBox(QStringLiteral("Wniosek o wydanie dokumentu potwierdzającego unieszkodliwienie zakaźnych "
                                               "odpadów medycznych lub weterynaryjnych"),
                                main);
    auto *ml = new QHBoxLayout(medic);
    // Radio buttons exclude each other among siblings of one parent. Each request has its own
    // group box as parent, so an answer here does not clear the one in the recycling group.
    rbMedicYes = new QRadioButton(QStringLiteral("TAK"), medic);
    rbMedicYes->setObjectName(QStringLiteral("rbMedicYes"));
    rbMedicNo = new QRadioButton(QStringLiteral("NIE"), medic);
    rbMedicNo->setObjectName(QStringLiteral("rbMedicNo"));
    ml->addWidget(rbMedicYes);
    ml->addWidget(rbMedicNo);
    ml->addStretch();
    requests->addWidget(medic, 0, 0);
    auto *rec = new QGroupBox(QStringLiteral("Wniosek o wydanie dokumentu potwierdzającego odzysk lub recykling"), main);
    auto *rl = new QHBoxLayout(rec);
    RBtnYes = new QRadioButton(QStringLiteral("TAK"), rec);
    RBtnYes->setObjectName(QStringLiteral("RBtnYes"));
    RBtnNo = new QRadioButton(QStringLiteral("NIE"), rec);
    RBtnNo->setObjectName(QStringLiteral("RBtnNo"));
    RBtnNotApp = new QRadioButton(QStringLiteral("NIE DOTYCZY"), rec);
    RBtnNotApp->setObjectName(QStringLiteral("RBtnNotApp"));
    for (QRadioButton *b : {RBtnYes, RBtnNo, RBtnNotApp})
        rl->addWidget(b);
    rl->addStretch();
    requests->addWidget(rec, 1, 0);
    auto *statusRow = new QFormLayout;
    cmbStatus = new QComboBox(main);
    cmbStatus->setObjectName(QStringLiteral("cmbStatus"));
    statusRow->addRow(QStringLiteral("Status karty KPO"), cmbStatus);
    requests->addLayout(statusRow, 2, 0);
    grid->addLayout(requests, 5, 0, 1, 2);

    auto *details = new QWidget(pcMain);
    details->setObjectName(QStringLiteral("tabDetails"));
    pcMain->addTab(details, QStringLiteral("Lista szczegółów"));
    auto *dl = new QVBoxLayout(details);
    lvWeighings = new QTreeWidget(details);
    lvWeighings->setObjectName(QStringLiteral("lvWeighings"));
    lvWeighings->setRootIsDecorated(false);
    lvWeighings->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvWeighings->setHeaderLabels({QStringLiteral("Nr ważenia"), QStringLiteral("Data"), QStringLiteral("Masa [Mg]"),
                                  QStringLiteral("Nr rejestracyjny"), QStringLiteral("Nr certyfikatu oraz pojemników")});
    dl->addWidget(lvWeighings);
    // A card made from the card list takes its stored weighings here.
    BtnAddWeighing = new QPushButton(QStringLiteral("Dodaj ważenie"), details);
    BtnAddWeighing->setObjectName(QStringLiteral("BtnAddWeighing"));
    connect(BtnAddWeighing, &QPushButton::clicked, this, &TFormKPO::AkcAddWeighingExecute);
    auto *addRow = new QHBoxLayout;
    addRow->addWidget(BtnAddWeighing);
    addRow->addWidget(new QLabel(QStringLiteral("Ważenie odpadu po jego numerze (np. 12/2024)"), details), 1);
    dl->addLayout(addRow);

    auto *bottom = new QHBoxLayout;
    chbPrint = new QCheckBox(QStringLiteral("Wydrukuj kartę po zapisaniu"), this);
    chbPrint->setObjectName(QStringLiteral("chbPrint"));
    bottom->addWidget(chbPrint);
    bottom->addStretch();
    BtnPrintPrev = Button(this, AkcPrintPreview);
    BtnPrintPrev->setObjectName(QStringLiteral("BtnPrintPrev"));
    BtnOk = Button(this, actOk);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = Button(this, actCancel);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    for (QPushButton *b : {BtnPrintPrev, BtnOk, BtnCancel})
        bottom->addWidget(b);
    root->addLayout(bottom);

    connect(actOk, &QAction::triggered, this, &TFormKPO::actOkExecute);
    connect(actCancel, &QAction::triggered, this, &TFormKPO::actCancelExecute);
    connect(actChangeSource, &QAction::triggered, this, &TFormKPO::actChangeSourceExecute);
    connect(actChangeTransport, &QAction::triggered, this, &TFormKPO::actChangeTransportExecute);
    connect(actChangeDest, &QAction::triggered, this, &TFormKPO::actChangeDestExecute);
    connect(actChangePlace, &QAction::triggered, this, &TFormKPO::actChangePlaceExecute);
    connect(actChangeWasteType, &QAction::triggered, this, &TFormKPO::actChangeWasteTypeExecute);
    connect(AkcChangeCommunity, &QAction::triggered, this, &TFormKPO::AkcChangeCommunityExecute);
    connect(AkcR_t_L, &QAction::triggered, this, &TFormKPO::AkcR_t_LExecute);
    connect(AkcL_t_R, &QAction::triggered, this, &TFormKPO::AkcL_t_RExecute);
    connect(actDest_t_Trans, &QAction::triggered, this, &TFormKPO::actDest_t_TransExecute);
    connect(actSourceSwitch, &QAction::triggered, this, &TFormKPO::actSourceSwitchExecute);
    connect(AkcPrintPreview, &QAction::triggered, this, &TFormKPO::AkcPrintPreviewExecute);
    // clicked is not emitted by setChecked, so code that ticks one of these three boxes has to
    // call the handler itself, as selectProcesses does.
    connect(ChBoxPrzetw, &QCheckBox::clicked, this, &TFormKPO::ChBoxPrzetwClick);
    connect(ChBoxUniesz, &QCheckBox::clicked, this, &TFormKPO::ChBoxUnieszClick);
    connect(ChBoxPrzek, &QCheckBox::clicked, this, &TFormKPO::ChBoxPrzekClick);
    // activated reports the operator's choice only. Filling the list or setting its index from
    // code does not ask for a new number, which keeps a stored card's number intact while it is
    // being loaded.
    connect(CmbBoxCardType, &QComboBox::activated, this, &TFormKPO::CmbBoxCardTypeSelect);
    // textChanged also fires for setText, so m_card holds the number at once, whether typed,
    // loaded or proposed; ReadCardFromControls later stores it trimmed.
    connect(edtNumber, &QLineEdit::textChanged, this, [this](const QString &t) { m_card.CardNumber = t; });
    // A number the database proposed follows the date into another year (or month,
    // when cards are numbered per month); a number the operator typed stays.
    connect(dtpDate, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        // A stored card is loaded without a proposal, so its number survives a change of date
        // until the type or the sender is changed.
        if (m_proposedNumber.isEmpty() || edtNumber->text() != m_proposedNumber || !m_proposedDate.isValid())
            return;
        // With a number proposed for 5 March 2024, moving to 9 April 2024 renews it only when the
        // format is 2, moving to 5 March 2025 renews it in either case, and moving to 20 March
        // 2024 never does.
        const bool perMonth = m_options && m_options->KpoNumberFormat == 2;
        if (d.year() != m_proposedDate.year() || (perMonth && d.month() != m_proposedDate.month()))
            renewNumber();
    });
}

// Last step of both factories: the status to select is read from m_card, so running it before the
// card is loaded would leave the status unselected.
void TFormKPO::FormCreate()
{
    pcMain->setCurrentIndex(0);
    m_statuses.clear();
    if (TManagerDictionary *m = TManagerDictionary::GetInstance()) {
        // A dictionary marked stale is read again first, so that the statuses offered are current.
        if (m->Stale)
            m->LoadItems();
        m->GetItems(2, true, m_statuses);
    }
    cmbStatus->clear();
    // Item 0 with id 0 stands for no status. It stays selected when the card's status is not among
    // the items, and ReadCardFromControls turns it back into 0.
    cmbStatus->addItem(QStringLiteral("- - -"), 0);
    int status = 0;
    for (const TDictionaryItem &s : m_statuses) {
        cmbStatus->addItem(s.Name, s.DictionaryId);
        if (s.DictionaryId == m_card.StatusId)
            status = cmbStatus->count() - 1;
    }
    cmbStatus->setCurrentIndex(status);
    // With a transporter table set, the transporter can be a table entry instead of a party, so
    // copying between it and the sender or receiver is switched off. Swapping sender and receiver
    // does not touch the transporter and stays available.
    if (m_options && m_options->WasteTransportTable > 0)
        EnableActions({AkcR_t_L, AkcL_t_R, actDest_t_Trans}, false);
}

// Works on the catalogues already in m_card, so LoadKpoCatalogues has to come first. The ids only
// preselect entries; no box is ticked and nothing is written to the card. CreateForCard passes -1
// and leaves the selection to selectProcesses.
void TFormKPO::fillCombos(int RecoveryId, int DisposalId, int TransferId, bool Last)
{
    CmbBoxCardType->clear();
    for (const TTypyKart &t : m_card.CardTypes)
        CmbBoxCardType->addItem(t.Name, t.Id);
    auto fill = [&](QComboBox *c, const auto &list, int id, bool withCode) {
        c->clear();
        int at = -1;
        for (const auto &e : list) {
            c->addItem(withCode ? e.Code + QStringLiteral("   ") + e.Description : e.Description, e.Id);
            // Should an id occur at rows 1 and 4, Last picks row 4, and without it the first hit,
            // row 1, is kept.
            if (e.Id == id && (Last || at < 0))
                at = c->count() - 1;
        }
        // An id that is not found falls back to the first entry, and an empty list to no
        // selection, which the readers of these lists test for.
        c->setCurrentIndex(at >= 0 ? at : (c->count() > 0 ? 0 : -1));
    };
    fill(CmbBoxOdzysk, m_card.RecoveryProcesses, RecoveryId, true);
    fill(CmbBoxUniesz, m_card.DisposalProcesses, DisposalId, true);
    fill(CmbBoxPrzekazanie, m_card.TransferKinds, TransferId, false);
}

// Needs filled lists, since each process is found by the id stored with its entry. The handlers
// are called by hand because ticking from code emits no click; they enable the list and set the
// matching activity.
void TFormKPO::selectProcesses()
{
    // A process the card has ticks its box (and its activity) and selects it.
    auto tick = [](QCheckBox *box, QComboBox *combo, int id) {
        // A process id of 0, or one that the catalogue does not contain, leaves the box unticked
        // and the preselected entry in place.
        const int at = combo->findData(id);
        if (id <= 0 || at < 0)
            return false;
        combo->setCurrentIndex(at);
        box->setChecked(true);
        return true;
    };
    if (tick(ChBoxPrzetw, CmbBoxOdzysk, m_card.RecoveryProcessId))
        ChBoxPrzetwClick();
    if (tick(ChBoxUniesz, CmbBoxUniesz, m_card.DisposalProcessId))
        ChBoxUnieszClick();
    if (tick(ChBoxPrzek, CmbBoxPrzekazanie, m_card.TransferKindId))
        ChBoxPrzekClick();
}

// Shared by CreateFromWeighings and TakeWeighing. Takes the card's heading from a weighing's probe
// and shows it, but leaves the mass and the weighing lines to the caller. The card type must
// already be selected, because the number proposed here depends on it.
void TFormKPO::fillFromWeighing(const TWasteKPO &Probe, const TDefaultValues &Defaults)
{
    TWasteKPO &c = m_card;
    c.Sender.Assign(Probe.Sender);
    c.Transporter.Assign(Probe.Transporter);
    // A weighing without a destination must not wipe one the card already has.
    if (Probe.Destination.Id > 0)
        c.Destination.Assign(Probe.Destination);
    c.Waste = Probe.Waste;
    c.Origin = Probe.Origin;
    c.CardDate = Probe.CardDate;
    c.PlateNumber = Probe.PlateNumber;
    c.ReceiptType = Probe.ReceiptType;
    // Without the block, the date handler could ask for a number in the middle of the filling;
    // renewNumber below does it once, with the sender and the date both in place.
    dtpDate->blockSignals(true);
    dtpDate->setDate(c.CardDate.isValid() ? c.CardDate.date() : QDate::currentDate());
    dtpDate->blockSignals(false);
    // The number follows the weighing's customer, before receipt types 1 and 4 make
    // it the receiver.
    renewNumber();
    // The defaults fill only a receiver or destination that is still unset, so a party chosen
    // earlier stays.
    if (c.Receiver.Id < 1)
        c.Receiver.Assign(Defaults.Receiver);
    if (c.Destination.Id < 1)
        c.Destination.Assign(Defaults.Destination);
    showParties();
    showWaste();
    showOrigin();
    edrNrRej->setText(c.PlateNumber);
    // For customer K and default receiver F, the card has sender K and receiver F up to here, and
    // the number was proposed for K. The swap makes F the sender and K the receiver and keeps that
    // number, so it must stay after both the proposal and the defaults.
    if (c.ReceiptType == 1 || c.ReceiptType == 4)
        actSourceSwitchExecute();
}

// Makes a card for the given weighings and returns the form filled but not shown. The lines are
// taken over as they are, and their masses are added up to the card's mass.
TFormKPO *TFormKPO::CreateFromWeighings(QWidget *Owner, TWeightOpt *Options, const std::vector<TWasteKpoDetail> &Lines)
{
    auto *w = new TFormKPO(Owner, Options);
    TWasteKPO &c = w->m_card;
    // A card made from weighings starts with the collection activity ticked; this is what ChBoxZb
    // shows below.
    c.IsZb = 1;
    TDecimal sum;
    for (const TWasteKpoDetail &l : Lines) {
        c.Weighings.push_back(l);
        sum += l.Mass;
    }
    TModuleWaste *m = EnsureModuleWaste(Options);
    TDefaultValues defaults;
    m->LoadKpoCatalogues(c);
    m->LoadDefaultValues(defaults);
    // The default processes only preselect the lists. Their boxes stay unticked unless the first
    // weighing brings a process, so a default is not stored by itself.
    w->fillCombos(defaults.RecoveryProcessId, defaults.DisposalProcessId, defaults.TransferKindId, true);
    // The type is chosen before fillFromWeighing, which proposes a number for the selected type.
    w->CmbBoxCardType->setCurrentIndex(w->CmbBoxCardType->count() > 0 ? 0 : -1);
    TWasteKPO probe;
    // With no lines there is no weighing to read, so the probe carries just today's date, and the
    // receiver and destination come from the defaults.
    if (Lines.empty())
        probe.CardDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    else if (m->LoadKpoFromWeighing(probe, Lines.front().WeighingId, false) == 1) {
        // Only the first line supplies the heading, the card id and the processes. The probe's own
        // lines are not taken here, because Lines already holds them and they would count twice.
        c.Id = probe.Id;
        c.RecoveryProcessId = probe.RecoveryProcessId;
        c.DisposalProcessId = probe.DisposalProcessId;
    }
    w->selectProcesses();
    w->chbPrint->setChecked(false);
    w->setRecycling(c.RecyclingRequest);
    w->setMedical(c.MedicalRequest);
    w->ChBoxW->setChecked(c.IsW > 0);
    w->ChBoxZb->setChecked(c.IsZb > 0);
    w->ChBoxOk->setChecked(c.IsOk > 0);
    w->fillFromWeighing(probe, defaults);
    // Lines of 12340 and 7660 kg give a card mass of 20000, shown as 20.000. WeighingsMass keeps
    // the pure sum, while Mass may later be changed by the operator.
    if (!Lines.empty()) {
        c.Mass = sum;
        c.WeighingsMass = sum;
    }
    w->seMass->SetDecimalValue(c.Mass.Divide(kThousand, 3));
    w->FillWeighingsList();
    w->setMassEditable();
    w->FormCreate();
    return w;
}

// Opens a stored card by its id, or, when CardId is below 1, by one of its weighings. Unlike
// CreateFromWeighings it proposes no number and applies no defaults, so the controls show what was
// loaded.
TFormKPO *TFormKPO::CreateForCard(QWidget *Owner, int CardId, int WeighingId, TWeightOpt *Options)
{
    auto *w = new TFormKPO(Owner, Options);
    TWasteKPO &c = w->m_card;
    if (CardId < 1) {
        // The line carries nothing but the weighing's id; it is how LoadKpo is told which weighing
        // to look for.
        TWasteKpoDetail d;
        d.WeighingId = WeighingId;
        c.Weighings.push_back(d);
    } else {
        c.Id = CardId;
    }
    TModuleWaste *m = EnsureModuleWaste(Options);
    // Only a failure with an error text is kept for showEvent. A load that fails without one opens
    // the form with no message.
    if (!m->LoadKpo(c) && !m->LastError.isEmpty())
        w->m_loadError = m->LastError;
    m->LoadKpoCatalogues(c);
    w->fillCombos(-1, -1, -1, true);
    // A type that is no longer in the list falls back to the first one; the number stays, since
    // setting the index from code does not renew it.
    const int type = w->CmbBoxCardType->findData(c.CardTypeId);
    w->CmbBoxCardType->setCurrentIndex(type >= 0 ? type : (w->CmbBoxCardType->count() > 0 ? 0 : -1));
    w->selectProcesses();
    w->chbPrint->setChecked(false);
    w->edtNumber->setText(c.CardNumber);
    w->ChBoxW->setChecked(c.IsW > 0);
    w->ChBoxZb->setChecked(c.IsZb > 0);
    // selectProcesses may already have ticked this box for the card's disposal process, and a card
    // with IsUn 0 must not clear it again.
    w->ChBoxUn->setChecked(c.IsUn > 0 || w->ChBoxUn->isChecked());
    w->ChBoxOk->setChecked(c.IsOk > 0);
    w->showParties();
    w->showWaste();
    w->showOrigin();
    w->dtpDate->blockSignals(true);
    w->dtpDate->setDate(c.CardDate.isValid() ? c.CardDate.date() : QDate::currentDate());
    w->dtpDate->blockSignals(false);
    w->edrNrRej->setText(c.PlateNumber);
    w->seMass->SetDecimalValue(c.Mass.Divide(kThousand, 3));
    w->setRecycling(c.RecyclingRequest);
    w->setMedical(c.MedicalRequest);
    w->FillWeighingsList();
    w->chbMiesiac->setChecked(c.PrintMonth);
    w->setMassEditable();
    w->FormCreate();
    return w;
}

void TFormKPO::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A stored card that could not be read says why (it opens empty).
    if (!m_loadError.isEmpty()) {
        const QString text = QStringLiteral("Nie udało się wczytać karty: ") + m_loadError;
        // Cleared before the message is shown, so that hiding and showing the window again does
        // not repeat it; the lambda has its own copy of the text.
        m_loadError.clear();
        // Queued, so that the window can finish showing before the message box blocks. With the
        // form as context, the call is dropped if the form is destroyed first.
        QMetaObject::invokeMethod(this, [text] { ShowWarning(text, AppTitle()); }, Qt::QueuedConnection);
    }
}

// The mass of a card with weighings comes from them and can be typed over only when the options
// allow it; a card without weighings is always open for typing. It has to run again whenever lines
// are added.
void TFormKPO::setMassEditable()
{
    const bool editable = m_card.Weighings.empty() || (m_options && m_options->KpoMassChangeAllowed);
    seMass->setReadOnly(!editable);
    seMass->setButtonSymbols(editable ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
}

// Gives 0 when no type is selected, as with an empty list of types.
int TFormKPO::selectedCardTypeId() const { return CmbBoxCardType->currentIndex() >= 0 ? CmbBoxCardType->currentData().toInt() : 0; }

// Asks for the next number for the selected type, the sender and the month and year of the date
// box, and replaces whatever the field holds, a typed number included. The proposal and its date
// are remembered, so that the date handler can tell a proposed number from a typed one.
void TFormKPO::renewNumber()
{
    QString n;
    const QDate d = dtpDate->date();
    EnsureModuleWaste(m_options)->GetKpoNumberForNew(selectedCardTypeId(), m_card.Sender.Id, d.month(), d.year(), n);
    m_card.CardNumber = n;
    m_proposedNumber = n;
    m_proposedDate = d;
    edtNumber->setText(n);
}

// 1 is yes, 2 is no and any other value means not applicable. ReadCardFromControls maps the
// buttons back, with 0 for the last.
void TFormKPO::setRecycling(int Value)
{
    (Value == 1 ? RBtnYes : Value == 2 ? RBtnNo : RBtnNotApp)->setChecked(true);
}

// Anything but 1 shows as no, and is read back as 0.
void TFormKPO::setMedical(int Value) { (Value == 1 ? rbMedicYes : rbMedicNo)->setChecked(true); }

// Redraws all four parties from m_card, so every change of a party has to be followed by this call
// to become visible.
void TFormKPO::showParties()
{
    auto lines = [](const TCompanyAddress &a, bool activity, bool regonWhenBlank) {
        QStringList l{a.Name, a.Address};
        if (!Blankless(a.PostCode).isEmpty())
            l << a.PostCode;
        // The sender gets its REGON line even when the value consists of blanks only; for the
        // transporter and the receiver, blanks count as empty and the line is left out.
        if (regonWhenBlank ? !a.Regon.isEmpty() : !Blankless(a.Regon).isEmpty())
            l << QStringLiteral("REGON: ") + a.Regon;
        // The activity address is asked for with the sender and the receiver, not with the
        // transporter.
        if (activity && !a.GetCustomerAddressText().isEmpty())
            l << QStringLiteral("Działalność: ") + a.GetCustomerAddressText();
        return l.join(QLatin1Char('\n'));
    };
    memoSource_->setPlainText(lines(m_card.Sender, true, true));
    memoTransport_->setPlainText(lines(m_card.Transporter, false, false));
    memoDest_->setPlainText(lines(m_card.Receiver, true, false));
    // The place shows the customer address and post code instead of the company's own, which is
    // why actChangePlaceExecute fills both pairs from a table entry.
    const TCompanyAddress &p = m_card.Destination;
    QStringList place{p.Name, p.CustomerAddress};
    if (!Blankless(p.CustomerPostCode).isEmpty())
        place << p.CustomerPostCode;
    if (!p.Regon.isEmpty())
        place << QStringLiteral("REGON: ") + p.Regon;
    memoPlace_->setPlainText(place.join(QLatin1Char('\n')));
}

void TFormKPO::showWaste()
{
    edtWasteCode->setText(m_card.Waste.Code);
    edtWasteName->setText(m_card.Waste.Name);
}

// Province and commune are joined as "province/commune"; when one of them is blank, the other
// stands alone without the slash.
void TFormKPO::showOrigin()
{
    const QString v = Blankless(m_card.Origin.ProvinceName), g = Blankless(m_card.Origin.CommuneName);
    if (!v.isEmpty() && !g.isEmpty())
        edtCommunity->setText(m_card.Origin.ProvinceName + QLatin1Char('/') + m_card.Origin.CommuneName);
    else if (!v.isEmpty())
        edtCommunity->setText(m_card.Origin.ProvinceName);
    else if (!g.isEmpty())
        edtCommunity->setText(m_card.Origin.CommuneName);
}

void TFormKPO::FillWeighingsList()
{
    lvWeighings->clear();
    for (const TWasteKpoDetail &d : m_card.Weighings) {
        // Skipped lines stay in m_card.Weighings and are merely not listed, so rows of the list
        // and indexes of the vector can differ. The weighing's id is kept with the row for that
        // reason.
        if (d.Skipped)
            continue;
        auto *i = new QTreeWidgetItem(lvWeighings);
        i->setText(0, d.WeighingNumber);
        i->setText(1, d.Date.isValid() ? FormatDateRegional(d.Date.date()) : QString());
        i->setText(2, WasteMassText(d.Mass));
        i->setText(3, d.PlateNumber);
        i->setText(4, d.Certificate);
        i->setData(0, Qt::UserRole, d.WeighingId);
    }
}

// Has to run before the card is checked, saved, previewed or given another weighing. Parties,
// waste and origin are not read here, because their pickers write to m_card directly.
void TFormKPO::ReadCardFromControls()
{
    TWasteKPO &c = m_card;
    // For hazardous waste weighed on several days the card must carry exactly the weighed mass, so
    // a mass typed into the box is replaced before it is read.
    if (c.Waste.Hazardous && c.HasSeveralDays())
        seMass->SetDecimalValue(c.WeighingsMass.Divide(kThousand, 3));
    c.PrintMonth = chbMiesiac->isChecked();
    // The box holds three decimals of megagrams: its value is the exact mass.
    c.Mass = (seMass->DecimalValue() * kThousand).Round(3);
    const QDate d = dtpDate->date();
    // Only the day counts: a time of day loaded with the card is dropped to midnight, and year,
    // month and day are kept in step with it.
    c.CardDate = QDateTime(d, QTime(0, 0));
    c.Year = d.year();
    c.Month = d.month();
    c.Day = d.day();
    c.CardPrefix = CmbBoxCardType->currentText();
    c.CardTypeId = selectedCardTypeId();
    c.CardNumber = edtNumber->text().trimmed();
    c.PlateNumber = edrNrRej->text().trimmed();
    // The box decides, not the list: the list usually has a preselected entry even when its box is
    // unticked, and that entry must be stored as 0. The two lines below follow the same rule.
    c.RecoveryProcessId = ChBoxPrzetw->isChecked() && CmbBoxOdzysk->currentIndex() >= 0 ? CmbBoxOdzysk->currentData().toInt() : 0;
    c.DisposalProcessId = ChBoxUniesz->isChecked() && CmbBoxUniesz->currentIndex() >= 0 ? CmbBoxUniesz->currentData().toInt() : 0;
    c.TransferKindId =
        ChBoxPrzek->isChecked() && CmbBoxPrzekazanie->currentIndex() >= 0 ? CmbBoxPrzekazanie->currentData().toInt() : 0;
    // The reverse of setRecycling: yes is 1, no is 2 and not applicable is 0.
    c.RecyclingRequest = RBtnYes->isChecked() ? 1 : RBtnNo->isChecked() ? 2 : 0;
    c.MedicalRequest = rbMedicYes->isChecked() ? 1 : 0;
    // Index 0 is the "- - -" entry, and -1 means nothing is selected; both are stored as no
    // status.
    c.StatusId = cmbStatus->currentIndex() > 0 ? cmbStatus->currentData().toInt() : 0;
    c.IsW = ChBoxW->isChecked() ? 1 : 0;
    c.IsZb = ChBoxZb->isChecked() ? 1 : 0;
    c.IsOd = ChBoxOd->isChecked() ? 1 : 0;
    c.IsUn = ChBoxUn->isChecked() ? 1 : 0;
    c.IsOk = ChBoxOk->isChecked() ? 1 : 0;
}

// Returns the text of the first refusal, or an empty string when the card may be saved. The number
// is taken from m_card and the activities from the boxes, so ReadCardFromControls must have run
// just before.
QString TFormKPO::ValidateCard() const
{
    const TWasteKPO &c = m_card;
    if (c.CardNumber.trimmed().isEmpty())
        return QStringLiteral("Podaj numer karty!");
    if (c.Waste.Id == 0)
        return QStringLiteral("Wybierz rodzaj odpadu!");
    if (c.Receiver.Id == 0)
        return QStringLiteral("Wybierz przejmującego odpad!");
    // A ticked transfer is enough by itself, since it says what happened to the waste even without
    // an activity.
    if (!ChBoxW->isChecked() && !ChBoxZb->isChecked() && !ChBoxOd->isChecked() && !ChBoxUn->isChecked() &&
        !ChBoxOk->isChecked() && !ChBoxPrzek->isChecked())
        return QStringLiteral("Wybierz przynajmniej jedną \"Działalność w zakresie\" lub zaznacz \"Przekazanie odpadu\" - "
                              "informacja ta jest niezbędna dla późniejszego wygenerowania \"Karty ewidencji odpadu\"");
    return QString();
}

// Reads, checks, saves and then prints. The window closes only after a successful save; on a
// refusal or a failed save it stays open for correction.
void TFormKPO::actOkExecute()
{
    ReadCardFromControls();
    const QString refusal = ValidateCard();
    if (!refusal.isEmpty()) {
        ShowWarning(refusal, AppTitle());
        return;
    }
    TModuleWaste *m = EnsureModuleWaste(m_options);
    const int r = m->SaveKpo(m_card);
    // -1 is kept apart from the other failures because the operator can settle it here by giving
    // another number.
    if (r == -1) {
        ShowError(TModuleWaste::NumberTakenText(m_card, m_options ? m_options->KpoNumberFormat : 0), true);
        return;
    }
    if (r <= 0) {
        // The reason of a failed save is told; the window keeps what was typed.
        ShowWarning(QStringLiteral("Karta nie została zapisana: ") + m->LastError, AppTitle());
        return;
    }
    const TWeightOpt *o = m_options;
    const bool pdf = o && o->KpoPdfExport;
    bool printed = true;
    // Printing and the PDF export go through one call when both are wanted; with the print box
    // unticked, a second form of the call makes the PDF alone. The printer's name is passed only
    // when the options say not to use the default printer.
    if (chbPrint->isChecked())
        printed = m->PrintKpo(m_card, false, false, o && !o->KpoPrintToDefault ? o->KpoPrinterName : QString(),
                              o ? o->KpoCopies : 1, pdf, true);
    else if (pdf)
        printed = m->PrintKpo(m_card, false, false, QString(), 1, true, false);
    // The card is already stored at this point, so a failed print is only reported and the window
    // still closes as saved.
    if (!printed)
        ShowWarning(QStringLiteral("Karta została zapisana, ale nie została wydrukowana: ") + m->LastError, AppTitle());
    accept();
}

void TFormKPO::actCancelExecute() { reject(); }

// The picker changes the sender in place. The number depends on the sender's id, so a new one is
// proposed after each choice; the receiver and the transporter need no such step.
void TFormKPO::actChangeSourceExecute()
{
    if (!WastePickers().Party(this, m_card.Sender, m_options))
        return;
    showParties();
    renewNumber();
}

void TFormKPO::actChangeDestExecute()
{
    if (WastePickers().Party(this, m_card.Receiver, m_options))
        showParties();
}

// The transporter comes from the configured table when that table is in use, otherwise from the
// same party picker as the others. A cancelled choice leaves the card as it was.
void TFormKPO::actChangeTransportExecute()
{
    const int table = m_options ? m_options->WasteTransportTable : 0;
    if (WasteTableInUse(m_options, table)) {
        TSimpleItem item;
        // The current id is handed over so that the picker can start from the present transporter.
        item.Id = m_card.Transporter.Id;
        if (!WastePickers().TableItem(this, item, table, m_options))
            return;
        TCompanyAddress &t = m_card.Transporter;
        // Clearing first keeps fields a table entry does not have, such as the REGON, from
        // surviving from the previous transporter.
        t.Clear();
        t.Id = item.Id;
        t.Name = item.Name;
        // A table entry has no address fields of its own: its marking serves as the address and
        // its description as the post code.
        t.Address = item.Marking;
        t.PostCode = item.Description;
        t.Nip = item.Nip;
        showParties();
        return;
    }
    if (WastePickers().Party(this, m_card.Transporter, m_options))
        showParties();
}

void TFormKPO::actChangePlaceExecute()
{
    const int table = m_options ? m_options->WastePlaceDestTable : 0;
    if (WasteTableInUse(m_options, table)) {
        TSimpleItem item;
        item.Id = m_card.Destination.Id;
        if (!WastePickers().TableItem(this, item, table, m_options))
            return;
        TCompanyAddress &d = m_card.Destination;
        d.Clear();
        d.Id = item.Id;
        d.Name = item.Name;
        // Both address pairs are set, because showParties prints the customer pair for the place;
        // with the company pair alone the place would show no address.
        d.Address = d.CustomerAddress = item.Marking;
        d.PostCode = d.CustomerPostCode = item.Description;
        showParties();
        return;
    }
    if (WastePickers().Party(this, m_card.Destination, m_options))
        showParties();
}

void TFormKPO::AkcChangeCommunityExecute()
{
    const int table = m_options ? m_options->WasteCommunityTable : 0;
    // Only tables 2 to 6 can supply a community; for any other setting, or a table not in use, the
    // ordinary community picker opens.
    if (table >= 2 && table <= 6 && WasteTableInUse(m_options, table)) {
        TSimpleItem item;
        item.Id = m_card.Origin.CommuneId;
        if (!WastePickers().TableItem(this, item, table, m_options))
            return;
        // The entry itself is the commune, while its reference id and extra text carry the
        // province, so all four fields change together and stay consistent.
        m_card.Origin.CommuneId = item.Id;
        m_card.Origin.ProvinceId = item.RefId;
        m_card.Origin.CommuneName = item.Name;
        m_card.Origin.ProvinceName = item.ExtraText;
        showOrigin();
        return;
    }
    if (WastePickers().Community(this, m_card.Origin, m_options))
        showOrigin();
}

// The picker's answer is not needed: after a cancelled choice the same waste is simply drawn
// again.
void TFormKPO::actChangeWasteTypeExecute()
{
    WastePickers().Waste(this, m_card.Waste, m_options);
    showWaste();
}

void TFormKPO::AkcL_t_RExecute()
{
    // Without a chosen sender the copy would wipe the transporter, so nothing happens. The other
    // two copy actions guard their source in the same way.
    if (m_card.Sender.Id <= 0)
        return;
    m_card.Transporter.Assign(m_card.Sender);
    showParties();
}

void TFormKPO::actDest_t_TransExecute()
{
    if (m_card.Receiver.Id <= 0)
        return;
    m_card.Transporter.Assign(m_card.Receiver);
    showParties();
}

// The only copy that changes the sender, hence the only one of the three that asks for a new
// number.
void TFormKPO::AkcR_t_LExecute()
{
    if (m_card.Transporter.Id <= 0)
        return;
    m_card.Sender.Assign(m_card.Transporter);
    showParties();
    renewNumber();
}

// The number is deliberately left alone: fillFromWeighing calls this after proposing the number
// for the weighing's customer, and a renewal here would tie it to the other party.
void TFormKPO::actSourceSwitchExecute()
{
    std::swap(m_card.Sender, m_card.Receiver);
    showParties();
}

void TFormKPO::AkcPrintPreviewExecute()
{
    // The preview shows what the window holds now, saved or not, and the card is not validated
    // first.
    ReadCardFromControls();
    TModuleWaste *m = EnsureModuleWaste(m_options);
    // The preview prints (where the card's print goes) and exports the card as the card
    // list's preview does.
    const TWeightOpt *o = m_options;
    if (!m->PrintKpo(m_card, true, true, o && !o->KpoPrintToDefault ? o->KpoPrinterName : QString(), 1, false, true))
        ShowWarning(m->LastError, AppTitle());
}

// The recovery activity cannot be ticked by hand; it follows the recovery method in both
// directions.
void TFormKPO::ChBoxPrzetwClick()
{
    const bool on = ChBoxPrzetw->isChecked();
    CmbBoxOdzysk->setEnabled(on);
    ChBoxOd->setChecked(on);
}

void TFormKPO::ChBoxUnieszClick()
{
    const bool on = ChBoxUniesz->isChecked();
    CmbBoxUniesz->setEnabled(on);
    ChBoxUn->setChecked(on);
}

void TFormKPO::ChBoxPrzekClick() { CmbBoxPrzekazanie->setEnabled(ChBoxPrzek->isChecked()); }

// renewNumber reads the type from the list itself, so the new type already counts although m_card
// gets it only afterwards.
void TFormKPO::CmbBoxCardTypeSelect()
{
    renewNumber();
    m_card.CardPrefix = CmbBoxCardType->currentText();
    m_card.CardTypeId = selectedCardTypeId();
}

// A replaceable function, so the number can be supplied without the dialog. A cancelled input
// gives an empty string, which the caller takes as no request.
std::function<QString(QWidget *)> TFormKPO::AskWeighingNumber = [](QWidget *Owner) {
    TInputText input;
    input.Caption = QStringLiteral("Nr ważenia");
    input.MaxLength = 25;
    return ExecuteInputText(Owner, input) ? input.Text : QString();
};

void TFormKPO::AkcAddWeighingExecute()
{
    const QString number = AskWeighingNumber ? AskWeighingNumber(this) : QString();
    if (!number.trimmed().isEmpty())
        TakeWeighing(number.trimmed());
}

// Adds a stored weighing to the card. All refusals come before the first change, so a false result
// leaves the card and the controls as they were. The first weighing also sets the card's heading;
// later ones add only their lines and mass.
bool TFormKPO::TakeWeighing(const QString &Number)
{
    const QString app = QApplication::applicationName();
    TModuleWaste *m = EnsureModuleWaste(m_options);
    // Declared ahead of the pointer and kept to the end of the method, because the list module
    // used below may be the one held here.
    std::unique_ptr<TModuleWeighList> own;
    TModuleWeighList *list = WeighListModuleOrOwn(own, m_options);
    const int id = list->FindWeighingByNumber(Number, 0, true, -1);
    // Below 0 the search itself failed and the module has the reason; 0 means that no such
    // weighing is stored.
    if (id < 0) {
        ShowError(list->LastError);
        return false;
    }
    if (id == 0) {
        ShowWarning(QStringLiteral("Nie ma zapisanego ważenia nr %1.").arg(Number), app);
        return false;
    }
    // Skipped lines are compared too, so a weighing that is on the card but not listed is also
    // refused as a duplicate.
    for (const TWasteKpoDetail &l : m_card.Weighings)
        if (l.WeighingId == id) {
            ShowWarning(QStringLiteral("Ważenie nr %1 jest już na tej karcie.").arg(Number), app);
            return false;
        }
    TWasteKPO probe;
    // The probe gives the waste and the lines of this weighing, and names the card that holds it,
    // if there is one. A weighing whose goods have no waste from the catalogue cannot go on a
    // card.
    if (m->LoadKpoFromWeighing(probe, id, true) != 1 || probe.Waste.Id <= 0) {
        ShowWarning(QStringLiteral("Ważenie nr %1 nie dotyczy odpadu: jego towar nie ma kodu odpadu z katalogu.").arg(Number),
                    app);
        return false;
    }
    // A probe with this card's own id passes; only a weighing that belongs to a different stored
    // card is refused.
    if (probe.Id > 0 && probe.Id != m_card.Id) {
        ShowWarning(QStringLiteral("Ważenie nr %1 jest już na karcie KPO nr %2.").arg(Number, probe.CardNumber), app);
        return false;
    }
    // A card whose lines are all skipped counts as empty, so the weighing may then bring a
    // different waste and replaces the heading.
    const bool first = std::none_of(m_card.Weighings.begin(), m_card.Weighings.end(),
                                    [](const TWasteKpoDetail &l) { return !l.Skipped; });
    if (!first && probe.Waste.Id != m_card.Waste.Id) {
        ShowWarning(QStringLiteral("Ważenie nr %1 dotyczy innego odpadu (%2) niż karta.").arg(Number, probe.Waste.Name), app);
        return false;
    }
    // Typed values are taken into m_card before anything is added, because the mass box is
    // rewritten from m_card below and an unread entry would be lost.
    ReadCardFromControls();
    if (first) {
        // As a card made from this weighing: its parties, waste, origin, date, plate and number.
        m_card.Weighings.clear();
        // The first weighing replaces a mass typed by hand: with 5.000 in the box and a weighing
        // of 2500 kg, the card ends at 2.500.
        m_card.Mass = TDecimal();
        m_card.WeighingsMass = TDecimal();
        TDefaultValues defaults;
        m->LoadDefaultValues(defaults);
        fillFromWeighing(probe, defaults);
    }
    // Both masses grow by each line. If the operator has raised a weighed 10000 kg to 10200, a
    // further 2500 gives a Mass of 12700 and a WeighingsMass of 12500, so the correction is kept
    // beside the pure sum.
    for (const TWasteKpoDetail &l : probe.Weighings) {
        m_card.Weighings.push_back(l);
        m_card.Mass += l.Mass;
        m_card.WeighingsMass += l.Mass;
    }
    seMass->SetDecimalValue(m_card.Mass.Divide(kThousand, 3));
    showParties();
    showWaste();
    showOrigin();
    FillWeighingsList();
    // The card now has a line, so the mass box closes for typing unless the options allow changes.
    setMassEditable();
    return true;
}
