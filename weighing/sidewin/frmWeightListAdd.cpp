/*
 * Lets an operator enter a weighing by hand and stores it through a TModuleDoubleWeight. The
 * constructor builds the fields, sets up the scale, the type and the dictionary frames from the
 * options and, for a further weighing, copies the base weighing and locks most of the fields. The
 * pick methods then fill CustomerId and the frames, while changes to gross and tare recompute the
 * net, whose signal updates NetKg. AkcOkExecute gathers all of this into m_record and a request,
 * runs its checks in a fixed order and closes the window only after a successful store.
 */
#include "weighing/sidewin/frmWeightListAdd.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

#include "core/widgets/vykDecimalSpinBox.h"
#include "core/widgets/vykDateEdits.h"
#include "core/ModuleCommonDB.h"
#include "core/modUser.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/frameCmpList.h"
#include "dictionaries/frmGridSimple.h"
#include "dictionaries/windows/DictWindowHooks.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "shell/vykWeightClasses.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/record/WeighingTypes.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/sidewin/frmChooseCar.h"
#include "weighing/sidewin/frmCustomMass.h"

using namespace sidewin;

// A QPointer goes back to null when the window is destroyed, so it can be tested after the window
// has freed itself.
QPointer<TFormWeightListAdd> FormWeightListAdd;

// One set of hooks for the whole program, created on the first call. A hook that is set replaces
// the built-in step (customer list, tab list, export); an empty one leaves that step to the code
// below.
TManualEntryHooks &ManualEntryHooks()
{
    static TManualEntryHooks h;
    return h;
}

namespace {

// The least net the message names; the check itself is a net above 0.
constexpr int kMinManualMass = 400;

QDoubleSpinBox *massEdit(QWidget *parent, const char *name)
{
    auto *s = new TDecimalSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    // Negative masses cannot be entered. The number of decimals is left open here because it
    // depends on the selected scale; applyMassFormat sets it.
    s->setRange(0, 10000000);
    s->setAlignment(Qt::AlignRight);
    return s;
}

QString scaleNameOf(const TWeightOpt *o, int i)
{
    // Here i is the zero-based slot, whereas scaleKindOf takes the number counted from 1. A slot
    // without a scale object or without a name still gets a label: i = 2 gives "Waga 3".
    const TScale *s = o->ScaleObjects[size_t(i)].get();
    return s && !s->Name.isEmpty() ? s->Name : QStringLiteral("Waga %1").arg(i + 1);
}

int scaleKindOf(const TWeightOpt *o, int number)
{
    // A number outside 1..ScaleCount and an empty slot both give kind 0, so CheckPlate then
    // applies the 25-character vehicle rule to them.
    const TScale *s = number >= 1 && number <= TWeightOpt::ScaleCount ? o->ScaleObjects[size_t(number - 1)].get() : nullptr;
    return s ? s->Kind : 0;
}

} // namespace

TFormWeightListAdd::TFormWeightListAdd(QWidget *Owner, bool CustomerRestricted, int ScaleKind, int WeighingTypeId,
                                       int BaseWeighingId, TWeightOpt *Options, TModuleDoubleWeight *Module)
    : QDialog(Owner), m_options(Options), m_restricted(CustomerRestricted), m_baseId(BaseWeighingId)
{
    // While this attribute is set, exec() deletes the window before it returns. A caller that
    // wants to read StoredId afterwards has to clear the attribute first.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormWeightListAdd"));
    setWindowTitle(QStringLiteral("Dodaj ważenie"));
    FormWeightListAdd = this;
    // m_dw is the pointer used everywhere else. It either borrows the caller's module, which must
    // then outlive the window, or points into m_ownDw, which is freed with the window.
    if (Module) {
        m_dw = Module;
    } else {
        m_ownDw = std::make_unique<TModuleDoubleWeight>(nullptr, Options);
        m_dw = m_ownDw.get();
    }
    m_record = std::make_unique<TWeighingItem>(Options);
    m_record->Reset(true);
    m_types = std::make_unique<TWgtTypeList>();

    auto *layout = new QVBoxLayout(this);
    // The company frame exists only when ChooseCmp is on, so later uses test the pointer first.
    // Without it the weighing goes to the company of the options, CmpId.
    if (Options && Options->ChooseCmp) {
        FrameCmpLst1 = new TFrameCmpList(this, this, QStringLiteral("FrameCmpLst1"), Options);
        layout->addWidget(FrameCmpLst1);
    }
    Pages = new QTabBar(this);
    Pages->addTab(QStringLiteral("Szczegóły"));
    Pages->addTab(QStringLiteral("Tabele danych/ Pola informacyjne"));
    layout->addWidget(Pages);
    PageStack = new QStackedWidget(this);
    layout->addWidget(PageStack, 1);

    // Details.
    auto *details = new QWidget(PageStack);
    auto *g = new QGridLayout(details);
    int row = 0;
    EdtCarNbr = new QLineEdit(details);
    EdtCarNbr->setObjectName(QStringLiteral("EdtCarNbr"));
    SetUpPlateEdit(EdtCarNbr, Options, 30);
    BtnCarList = new QPushButton(QStringLiteral("..."), details);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in an
    // edit would then click one of them. The same is done for the other buttons created here.
    BtnCarList->setAutoDefault(false);
    g->addWidget(new QLabel(QStringLiteral("NR REJESTRACYJNY / NR WAGONU"), details), row, 0);
    g->addWidget(EdtCarNbr, row, 1, 1, 2);
    g->addWidget(BtnCarList, row++, 3);
    EdtTrailer = new QLineEdit(details);
    EdtTrailer->setObjectName(QStringLiteral("EdtTrailer"));
    SetUpPlateEdit(EdtTrailer, Options, 40);
    g->addWidget(new QLabel(QStringLiteral("NR NACZEPY"), details), row, 0);
    g->addWidget(EdtTrailer, row++, 1, 1, 2);
    BtnTare = new QPushButton(QStringLiteral("Pobierz tarę z bazy danych"), details);
    BtnTare->setAutoDefault(false);
    g->addWidget(BtnTare, row++, 1, 1, 2);
    LblCustomer = new QLabel(Options && Options->CustomerTable ? Options->CustomerTable->Name : QString(), details);
    MemoCustomer = new QPlainTextEdit(details);
    MemoCustomer->setObjectName(QStringLiteral("MemoCustomer"));
    MemoCustomer->setReadOnly(true);
    MemoCustomer->setMaximumHeight(80);
    BtnCustomer = new QPushButton(QStringLiteral("F1 - Zmień"), details);
    BtnCustomer->setAutoDefault(false);
    g->addWidget(LblCustomer, row, 0);
    g->addWidget(MemoCustomer, row, 1, 1, 2);
    g->addWidget(BtnCustomer, row++, 3);
    for (int i = 0; i < 11; ++i) {
        // Only the first tab sits on the details page. The other ten start without a parent and
        // are moved to the second page further down, once its widget exists.
        TabFrames[size_t(i)] = new TFrameWLstEdit(i == 0 ? details : nullptr);
        // The caption has to agree with the key mapping in eventFilter: i = 0 shows F2 and i = 10
        // shows F12.
        TabFrames[size_t(i)]->BtnChange->setText(QStringLiteral("F%1 - Zmień").arg(i + 2));
        TabFrames[size_t(i)]->setObjectName(QStringLiteral("FrameTab%1").arg(i + 1));
    }
    g->addWidget(TabFrames[0], row++, 0, 1, 4);
    const QString unit = Options ? Options->GetMassUnitName() : QStringLiteral("kg");
    SeGross = massEdit(details, "SeGross");
    SeTare = massEdit(details, "SeTare");
    SeNet = massEdit(details, "SeNet");
    SeDeclared = massEdit(details, "SeDeclared");
    const char *titles[] = {"BRUTTO", "TARA", "NETTO", "NETTO DEKLAROWANE"};
    QDoubleSpinBox *edits[] = {SeGross, SeTare, SeNet, SeDeclared};
    for (int i = 0; i < 4; ++i) {
        g->addWidget(new QLabel(QLatin1String(titles[i]), details), row, 0);
        g->addWidget(edits[i], row, 1);
        g->addWidget(new QLabel(unit, details), row++, 2);
    }
    CmbWgtType = new QComboBox(details);
    CmbWgtType->setObjectName(QStringLiteral("CmbWgtType"));
    g->addWidget(new QLabel(QStringLiteral("RODZAJ TRANSAKCJI"), details), row, 0);
    g->addWidget(CmbWgtType, row++, 1, 1, 2);
    DtDate = NewDateEdit(details);
    DtDate->setCalendarPopup(true);
    DtTime = new QTimeEdit(details);
    DtTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    g->addWidget(new QLabel(QStringLiteral("DATA WAŻENIA"), details), row, 0);
    g->addWidget(DtDate, row, 1);
    g->addWidget(DtTime, row++, 2);
    CmbScale = new QComboBox(details);
    CmbScale->setObjectName(QStringLiteral("CmbScale"));
    g->addWidget(new QLabel(QStringLiteral("NR WAGI"), details), row, 0);
    g->addWidget(CmbScale, row++, 1, 1, 2);
    g->setRowStretch(row, 1);
    PageStack->addWidget(details);

    // Tabs two to eleven and the info fields.
    auto *scroll = new QScrollArea(PageStack);
    scroll->setWidgetResizable(true);
    auto *second = new QWidget(scroll);
    auto *sl = new QVBoxLayout(second);
    for (int i = 1; i < 11; ++i) {
        TabFrames[size_t(i)]->setParent(second);
        sl->addWidget(TabFrames[size_t(i)]);
    }
    // The info frames are indexed from 0 here, are numbered 1..8 in the record (Info(i + 1)) and
    // carry the field codes 20..27 in focusField.
    for (int i = 0; i < 8; ++i) {
        InfoFrames[size_t(i)] = new TFrameWLstInfo(second);
        InfoFrames[size_t(i)]->setObjectName(QStringLiteral("FrameInfo%1").arg(i + 1));
        sl->addWidget(InfoFrames[size_t(i)]);
    }
    sl->addStretch(1);
    scroll->setWidget(second);
    PageStack->addWidget(scroll);
    connect(Pages, &QTabBar::currentChanged, PageStack, &QStackedWidget::setCurrentIndex);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnOk = new QPushButton(QStringLiteral("Dodaj ważenie"), this);
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    BtnOk->setAutoDefault(false);
    BtnCancel->setAutoDefault(false);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);

    // Scales, the type list and the date.
    const QDateTime now = QDateTime::currentDateTime();
    DtDate->setDate(now.date());
    DtTime->setTime(now.time());
    if (Options) {
        // The first slot of the requested kind wins. With kinds 0, 1, 1 and ScaleKind 1, index 1
        // is selected, which is scale number 2. Without a match the first slot is taken.
        int chosen = -1;
        for (int i = 0; i < TWeightOpt::ScaleCount; ++i) {
            // Every slot is added, even one without a scale, so the combo index equals the slot
            // index. The base weighing code below relies on this, and GetSelectedScalePosition
            // reads the number i + 1 from the item data.
            CmbScale->addItem(scaleNameOf(Options, i), i + 1);
            if (chosen < 0 && scaleKindOf(Options, i + 1) == ScaleKind)
                chosen = i;
        }
        CmbScale->setCurrentIndex(chosen < 0 ? 0 : chosen);
    }
    TDbTransaction types;
    InitTransaction(&types);
    m_types->LoadTypes(&types, false, false, false, false, 0, false);
    // The combo takes the items in the order of m_types, so an index means the same type in both.
    // The handler connected below keeps SelectedIndex in step, and AkcOkExecute reads the chosen
    // type from m_types, not from the combo.
    CmbWgtType->addItems(m_types->Items);
    // A negative WeighingTypeId means that the caller has no preference, and the default InOutDef
    // of the options is used. 0 counts as a real id.
    m_types->SelectById(qint16(WeighingTypeId >= 0 ? WeighingTypeId : (Options ? Options->InOutDef : 0)));
    CmbWgtType->setCurrentIndex(m_types->SelectedIndex);
    connect(CmbWgtType, &QComboBox::currentIndexChanged, this, [this](int i) { m_types->SelectedIndex = i; });

    // The frames of the tabs and info fields in use.
    for (int i = 0; i < 11; ++i) {
        TFrameWLstEdit *f = TabFrames[size_t(i)];
        f->Reset();
        // A missing table is treated like an inactive one: the frame is switched off and gets an
        // empty title. Key handling, picking and the record all go by the frame's Active flag
        // afterwards.
        const TCnfTable *t = Options ? Options->DictionaryTables[size_t(i)].get() : nullptr;
        f->SetActive(t && t->Active);
        f->SetTitle(t ? t->Name : QString());
        // The index is captured by value and passed on as a tab number counted from 1, which is
        // what AkcTabExecute expects.
        connect(f->BtnChange, &QPushButton::clicked, this, [this, i] { AkcTabExecute(i + 1); });
    }
    for (int i = 0; i < 8; ++i) {
        TFrameWLstInfo *f = InfoFrames[size_t(i)];
        f->Reset();
        const TCnfTable *t = Options ? Options->InfoFields[size_t(i)].get() : nullptr;
        f->SetActive(t && t->Active);
        f->SetTitle(t ? t->Name : QString());
        f->SetNumericOnly(t && t->NumbersOnly);
        f->Required = t && t->Obligatory;
        f->EdtValue->setMaxLength(250);
    }

    // A further weighing of a multiple weighing takes its base.
    if (BaseWeighingId > 0) {
        TWeighingItem base(Options);
        m_dw->LoadWeighing(BaseWeighingId, 0, base);
        EdtCarNbr->setText(base.CarNumber);
        EdtTrailer->setText(base.TrailerNumber);
        // The customer comes from the first active part of the base. Going through setCustomerBox
        // sets CustomerId, the text and the stored name together, just as a pick from the list
        // would. A base without an active part leaves the customer unset.
        if (const TWeighingSingleItem *p = base.GetFirstActivePart()) {
            TManualPick pick;
            pick.Id = p->GetCustomerId();
            pick.Code = p->CustomerCode;
            pick.Name = p->CustomerName;
            pick.Address = p->CustomerAddress;
            pick.PostCode = p->CustomerPostCode;
            pick.TaxId = p->CustomerTaxId;
            setCustomerBox(pick);
        }
        // The further weighing has to stay with the company of its base, so the choice is locked
        // as well as preset.
        if (FrameCmpLst1) {
            FrameCmpLst1->SelectCompany(base.CompanyId);
            FrameCmpLst1->DisableChoice();
        }
        m_types->SelectById(qint16(base.WeighingTypeId));
        CmbWgtType->setCurrentIndex(m_types->SelectedIndex);
        CmbWgtType->setEnabled(false);
        // The scale is found by its database id, not by its number. If no configured scale has
        // that id, the selection made from ScaleKind stays.
        if (Options)
            for (int i = 0; i < TWeightOpt::ScaleCount; ++i)
                if (Options->Scales[size_t(i)] && Options->Scales[size_t(i)]->SclId_DB == base.ScaleDbId)
                    CmbScale->setCurrentIndex(i);
        // Kind 2 proposes the base's exit date, every other kind starts from its entry date. Both
        // fields stay editable, and the store takes what they hold at that moment.
        if (base.WeighingKind == 2) {
            const QDateTime exit = DelphiToQDateTime(base.ExitDate);
            DtDate->setDate(exit.date());
            DtTime->setTime(exit.time());
        } else {
            const QDateTime entry = DelphiToQDateTime(base.EntryDate);
            DtDate->setDate(entry.date());
            DtTime->setTime(entry.addSecs(1).time());
        }
        // Net, declared net, date and time stay open. With gross and tare locked at zero, the
        // division check is skipped and CheckNet accepts the typed net on its own. Disabling
        // BtnCustomer also switches off F1.
        for (QWidget *w : {static_cast<QWidget *>(EdtCarNbr), static_cast<QWidget *>(EdtTrailer),
                           static_cast<QWidget *>(MemoCustomer), static_cast<QWidget *>(CmbScale),
                           static_cast<QWidget *>(SeGross), static_cast<QWidget *>(SeTare),
                           static_cast<QWidget *>(BtnTare), static_cast<QWidget *>(BtnCustomer),
                           static_cast<QWidget *>(BtnCarList)})
            w->setEnabled(false);
    }

    connect(BtnOk, &QPushButton::clicked, this, &TFormWeightListAdd::AkcOkExecute);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnCustomer, &QPushButton::clicked, this, &TFormWeightListAdd::AkcCustomerExecute);
    connect(BtnTare, &QPushButton::clicked, this, &TFormWeightListAdd::AkcTareExecute);
    connect(BtnCarList, &QPushButton::clicked, this, &TFormWeightListAdd::AkcCarListExecute);
    connect(SeGross, &QDoubleSpinBox::valueChanged, this, &TFormWeightListAdd::grossOrTareChanged);
    connect(SeTare, &QDoubleSpinBox::valueChanged, this, &TFormWeightListAdd::grossOrTareChanged);
    // NetKg changes only through this signal, whether the operator types the net or
    // grossOrTareChanged computes it. It holds kilograms while the edit shows the station's mass
    // unit, so the value is converted with the unit's factor.
    connect(SeNet, &QDoubleSpinBox::valueChanged, this, [this](double) {
        NetKg = SpinMassKg(SeNet, m_options ? m_options->GetKgPerMassUnit() : 1.0);
    });
    connect(CmbScale, &QComboBox::currentIndexChanged, this, &TFormWeightListAdd::applyMassFormat);
    // The window filters its own events. A function key that the focused field does not use
    // travels up the parents to the dialog and is caught here.
    installEventFilter(this);
    InstallFocusColoring(this);
    // The signal of CmbScale was connected only after the scale had been preselected, so the
    // format for that first choice has to be applied by hand.
    applyMassFormat();
}

TFormWeightListAdd::~TFormWeightListAdd() = default;

void TFormWeightListAdd::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // For a further weighing the plate is locked, so the cursor starts in the net, the first mass
    // that can be typed.
    SafeSetFocus(EdtCarNbr->isEnabled() ? static_cast<QWidget *>(EdtCarNbr) : SeNet);
    applyMassFormat();
}

bool TFormWeightListAdd::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == this && Event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(Event);
        if (k->key() == Qt::Key_F1 && BtnCustomer->isEnabled()) {
            AkcCustomerExecute();
            return true;
        }
        if (k->key() >= Qt::Key_F2 && k->key() <= Qt::Key_F12) {
            // F2 gives 1 and F12 gives 11; F5, for example, opens tab 4. The key counts as handled
            // even when its tab is inactive, so it goes no further.
            const int tab = k->key() - Qt::Key_F2 + 1;
            if (TabFrames[size_t(tab - 1)]->Active)
                AkcTabExecute(tab);
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

int TFormWeightListAdd::GetSelectedScalePosition() const
{
    // Returns the scale number counted from 1, or 0 when nothing is selected. Callers test for at
    // least 1 before they index an array with number - 1.
    return CmbScale->currentIndex() < 0 ? 0 : CmbScale->currentData().toInt();
}

void TFormWeightListAdd::applyMassFormat()
{
    const int number = GetSelectedScalePosition();
    bool small = false;
    if (m_options && number >= 1 && m_options->Scales[size_t(number - 1)])
        small = m_options->Scales[size_t(number - 1)]->IsSmallWeighing;
    // Two decimals are used only when the mass unit index is 0 and the selected scale is marked as
    // a small one. Otherwise the unit's own number of decimals applies, or none without options.
    const int decimals = m_options && m_options->MassUnitIdx == 0 && small ? 2 : (m_options ? m_options->GetMassDecimals() : 0);
    for (QDoubleSpinBox *s : {SeGross, SeTare, SeNet, SeDeclared})
        SetSpinEditDecimals(s, decimals);
}

void TFormWeightListAdd::grossOrTareChanged()
{
    // The absolute value makes the order of the two masses irrelevant: 12000 and 4500 give 7500,
    // and so do 4500 and 12000. This overwrites a net typed earlier.
    SeNet->setValue(std::abs(SeGross->value() - SeTare->value()));
}

// Returns the message to show, or an empty string when the plate is accepted. A 26-character plate
// is refused for kinds 0 and 2 but passes for kind 1, whose limit is 30. Any other kind is not
// checked at all. The plate must already be trimmed, otherwise one made of spaces would pass as
// filled in.
QString TFormWeightListAdd::CheckPlate(int ScaleKind, const QString &TrimmedPlate)
{
    if (ScaleKind == 0 || ScaleKind == 2) {
        if (TrimmedPlate.size() > 25)
            return strtxtCarNbrTooLong;
        if (TrimmedPlate.isEmpty())
            return strtxtNoCarNbr;
    } else if (ScaleKind == 1) {
        if (TrimmedPlate.size() > 30)
            return strtxtTrainNbrTooLong;
        if (TrimmedPlate.isEmpty())
            return strtxtNoTrainNbr;
    }
    return QString();
}

bool TFormWeightListAdd::CheckNet(const TWeightOpt *Options, const TDecimal &GrossKg, const TDecimal &TareKg,
                                  const TDecimal &NetKg, QString *Message)
{
    // Without gross and tare there is nothing to compare, so the net stands alone. One of them is
    // enough to bring the check back: gross 0 and tare 500 demand a net of 500.
    if (GrossKg.IsZero() && TareKg.IsZero())
        return true;
    const TDecimal difference = (GrossKg - TareKg).Abs();
    // Both sides are rounded to two decimals before they are compared. For 12000 and 4500, a net
    // of 7500.004 passes and 7500.01 is refused, with both values named in the message.
    if (difference.Round(2) == NetKg.Round(2))
        return true;
    auto text = [&](const TDecimal &kg) {
        return Options ? Options->FormatMassWithUnit(-1, kg) : kg.Format(2) + QStringLiteral(" kg");
    };
    if (Message)
        *Message = FormatText(strtxtManualNetMismatch, {text(NetKg), text(difference)});
    return false;
}

void TFormWeightListAdd::setCustomerBox(const TManualPick &Pick)
{
    CustomerId = Pick.Id;
    // fillPart reads this text back by line number, code first and name second, so the order must
    // not change. A restricted window shows the code alone.
    QStringList lines{Pick.Code};
    if (!m_restricted)
        lines << Pick.Name << Pick.Address << Pick.PostCode << Pick.TaxId;
    MemoCustomer->setPlainText(lines.join(QLatin1Char('\n')));
    // The name is stored even when the box may not show it.
    MemoCustomer->setProperty("CustomerName", Pick.Name);
}

namespace {

// The station's customer list for the entry windows: its choice comes back through
// the customer targets, the first of which is this pick while the list is open.
bool pickCustomerFromList(QWidget *Owner, TWeightOpt *Options, int CurrentId, TManualPick &Pick)
{
    bool taken = false;
    auto &targets = CustomerMemoTargets();
    // The target is put at the front so that it comes before those already registered. It captures
    // local variables by reference and must therefore be gone from the list before this function
    // returns.
    targets.insert(targets.begin(), [&](const QStringList &Lines, int Id) {
        Pick.Id = Id;
        Pick.Code = Lines.value(0);
        Pick.Name = Lines.value(1);
        Pick.Address = Lines.value(2);
        Pick.PostCode = Lines.value(3);
        Pick.TaxId = Lines.value(4);
        taken = true;
        return true;
    });
    QPointer<TFormCustomerGrid> w = TFormCustomerGrid::CreateForWeighing(Owner, Options, CurrentId);
    w->exec();
    // The QPointer is null if the window has already deleted itself on closing, and deleting null
    // does nothing.
    delete w.data();
    // Removing the first entry is right only while everything that inserted a target during exec()
    // has taken its own out again. If the list was closed without a choice, taken is still false
    // and Pick is untouched.
    targets.erase(targets.begin());
    return taken;
}

// The same for a dictionary tab (1..11).
bool pickTabFromList(QWidget *Owner, TWeightOpt *Options, int Tab, int CustomerId, int TabFourId, int CurrentId,
                     TManualPick &Pick)
{
    // The table is handed to the list window below, so a tab without one is refused here, just
    // like a cancelled choice.
    if (!Options || Tab < 1 || Tab > 11 || !Options->DictionaryTables[size_t(Tab - 1)])
        return false;
    bool taken = false;
    auto &targets = TabChoiceTargets();
    targets.insert(targets.begin(), [&](const TTabChoice &c) {
        Pick.Id = c.Id;
        Pick.Code = c.Code;
        Pick.Name = c.Value;
        Pick.WasteId = c.WasteId;
        Pick.ParentId = c.ParentId;
        Pick.ParentValue = c.ParentValue;
        taken = true;
        return true;
    });
    QPointer<TFormTabGrid> w = TFormTabGrid::CreateForWeighing(Owner, Options, Options->DictionaryTables[size_t(Tab - 1)].get(),
                                                               CustomerId, TabFourId, CurrentId);
    w->exec();
    delete w.data();
    targets.erase(targets.begin());
    return taken;
}

} // namespace

void TFormWeightListAdd::AkcCustomerExecute()
{
    if (!BtnCustomer->isEnabled())
        return;
    // The pick is collected in a local variable and applied only after a choice, so cancelling
    // leaves the previous customer in place.
    TManualPick pick;
    const bool chosen = ManualEntryHooks().PickCustomer ? ManualEntryHooks().PickCustomer(this, pick)
                                                        : pickCustomerFromList(this, m_options, CustomerId, pick);
    if (chosen)
        setCustomerBox(pick);
}

void TFormWeightListAdd::AkcTabExecute(int Tab)
{
    TFrameWLstEdit *f = TabFrames[size_t(Tab - 1)];
    if (!f->Active)
        return;
    // Only the list of tab 1 is given the current choice of tab 4, and only when tab 4 is active.
    // 0 stands for no such choice.
    const int tabFour = Tab == 1 && TabFrames[3]->Active ? TabFrames[3]->Id : 0;
    TManualPick pick;
    bool chosen = false;
    if (ManualEntryHooks().PickTab)
        chosen = ManualEntryHooks().PickTab(this, Tab, CustomerId, tabFour, f->Id, pick);
    else
        chosen = pickTabFromList(this, m_options, Tab, CustomerId, tabFour, f->Id, pick);
    if (!chosen)
        return;
    // The frame must hold the new parent id and value before afterTabPick runs, because that
    // method reads them to fill the parent tab.
    f->Id = pick.Id;
    f->WasteId = pick.WasteId;
    f->ParentId = pick.ParentId;
    f->ParentValue = pick.ParentValue;
    f->SetValue(pick.Name);
    afterTabPick(Tab);
}

// Keeps tabs 2, 3 and 4 consistent when they are linked as sub-tables. A pick in a parent clears
// the child, whose old value may belong to another parent. A pick in a child fills in its parent.
// Links are followed one step only, and other tabs change nothing here.
void TFormWeightListAdd::afterTabPick(int Tab)
{
    if (!m_options)
        return;
    auto cnf = [&](int tab) { return m_options->DictionaryTables[size_t(tab - 1)].get(); };
    auto resetFrame = [&](int tab) {
        TFrameWLstEdit *f = TabFrames[size_t(tab - 1)];
        if (f->isVisibleTo(this) || f->Active) {
            // Id 1 together with "- - -" is the pair for no choice, also used by takeParent below.
            f->Id = 1;
            f->SetValue(QStringLiteral("- - -"));
        }
    };
    auto takeParent = [&](int child, int parent) {
        TFrameWLstEdit *c = TabFrames[size_t(child - 1)];
        TFrameWLstEdit *p = TabFrames[size_t(parent - 1)];
        if (!p->Active)
            return;
        // A child with ParentId 7 puts 7 and its ParentValue into the parent's frame. A child
        // without a parent (0 or less) sets the parent back to no choice rather than leaving an
        // unrelated value there.
        p->Id = c->ParentId > 0 ? c->ParentId : 1;
        p->SetValue(c->ParentId > 0 ? c->ParentValue : QStringLiteral("- - -"));
    };
    if (Tab == 2 && cnf(3) && cnf(3)->IsSubTab && cnf(3)->Active)
        resetFrame(3);
    if (Tab == 3) {
        if (cnf(4) && cnf(4)->IsSubTab && cnf(4)->Active)
            resetFrame(4);
        if (cnf(3)->IsSubTab)
            takeParent(3, 2);
    }
    if (Tab == 4 && cnf(4) && cnf(4)->IsSubTab)
        takeParent(4, 3);
}

void TFormWeightListAdd::AkcTareExecute()
{
    // The stored tare is a vehicle's: without a plate there is none to fetch.
    if (EdtCarNbr->text().trimmed().isEmpty()) {
        Warn(strtxtNoCarNbr);
        SafeSetFocus(EdtCarNbr);
        return;
    }
    TDecimal tare, trailer;
    TDateTime date = 0;
    m_dw->GetVehicleTare(EdtCarNbr->text().trimmed(), tare, date);
    // With CmplWgt on, the trailer's tare is looked up too and added: 7200 and 5300 put 12500 kg
    // into the tare, converted to the shown unit. Setting the edit also recomputes the net through
    // grossOrTareChanged.
    if (m_options && m_options->CmplWgt && !EdtTrailer->text().trimmed().isEmpty())
        m_dw->GetVehicleTare(EdtTrailer->text().trimmed(), trailer, date);
    SetSpinMassKg(SeTare, tare + trailer, m_options ? m_options->GetKgPerMassUnit() : 1.0);
}

void TFormWeightListAdd::AkcCarListExecute()
{
    auto *chooser = new TFormChooseCar(this, EdtCarNbr, nullptr, false);
    if (chooser->exec() == QDialog::Accepted)
        SafeSetFocus(EdtTrailer);
}

void TFormWeightListAdd::fillPart()
{
    TWeighingSingleItem *p = m_record->GetActivePart(0);
    if (!m_options || !p)
        return;
    // This runs before the loops below, so a tab or info title it may set is replaced by the one
    // shown in the frame.
    p->InitTitlesFromOptions(*m_options);
    if (p->CustomerInUse) {
        p->CustomerId = CustomerId;
        const QStringList lines = MemoCustomer->toPlainText().split(QLatin1Char('\n'));
        p->CustomerCode = lines.value(0);
        const QString name = MemoCustomer->property("CustomerName").toString();
        // In a restricted window the box has no name line, so the name comes from the property
        // that setCustomerBox stored. Otherwise the second line of the box is used.
        p->CustomerName = m_restricted ? name : lines.value(1);
    }
    for (int i = 0; i < 11; ++i) {
        const TFrameWLstEdit *f = TabFrames[size_t(i)];
        TWeighingTab &t = p->Tab(i + 1);
        t.TabId = f->Id;
        // Inactive tabs are copied as well, but marked as not in use. The waste id is taken from
        // the first tab alone.
        t.TabInUse = f->Active;
        t.TabValue = f->Value;
        t.TabTitle = f->Title;
        if (i == 0)
            p->WasteId = f->WasteId;
    }
    for (int i = 0; i < 8; ++i) {
        const TFrameWLstInfo *f = InfoFrames[size_t(i)];
        TWeighingInfo &info = p->Info(i + 1);
        info.InfoInUse = f->Active;
        info.InfoValue = f->Value();
        info.InfoTitle = f->Title;
    }
}

// Maps the field code of a failed validation to the widget to correct: 5 leads to the button of
// tab 5 and 23 to the fourth info field. The page is switched before the focus is requested, since
// the widget may be on the hidden one. An unknown code moves nothing.
void TFormWeightListAdd::focusField(int FieldCode)
{
    if (FieldCode == 0) {
        Pages->setCurrentIndex(0);
        SafeSetFocus(BtnCustomer);
    } else if (FieldCode == 1) {
        Pages->setCurrentIndex(0);
        SafeSetFocus(TabFrames[0]->BtnChange);
    } else if (FieldCode >= 2 && FieldCode <= 11) {
        Pages->setCurrentIndex(1);
        SafeSetFocus(TabFrames[size_t(FieldCode - 1)]->BtnChange);
    } else if (FieldCode >= 20 && FieldCode <= 27) {
        Pages->setCurrentIndex(1);
        SafeSetFocus(InfoFrames[size_t(FieldCode - 20)]->EdtValue);
    } else if (FieldCode == 50) {
        Pages->setCurrentIndex(0);
        SafeSetFocus(SeDeclared);
    }
}

bool TFormWeightListAdd::AkcOkExecute()
{
    if (!m_options)
        return false;
    const double kgPerUnit = m_options->GetKgPerMassUnit();
    const int scale = GetSelectedScalePosition();
    const int kind = scaleKindOf(m_options, scale);
    const TScale *scaleObject = scale >= 1 ? m_options->ScaleObjects[size_t(scale - 1)].get() : nullptr;
    const QString kindLetter = scaleObject ? scaleObject->GetKindLetter() : QStringLiteral("S");

    // 1-2: the record from the window.
    m_record->SplitId = 0;
    m_record->EntryMass = SpinMassKg(SeGross, kgPerUnit);
    m_record->VehicleTare = SpinMassKg(SeTare, kgPerUnit);
    m_record->ExitMass = 0;
    m_record->WeighingKind = 3;
    // The date stays 0 while the record is validated; the one chosen in the window is set just
    // before the store.
    m_record->EntryDate = 0;
    m_record->ScaleKind = kindLetter;
    m_record->AxleCount = 0;
    m_record->IsMultiWeighing = false;
    m_record->IsManual = true;
    m_record->DeclaredMass = SpinMassKg(SeDeclared, kgPerUnit);
    // The part has to be filled before the checks, because Validate and the statement check read
    // the record and not the widgets.
    fillPart();

    // 3: the plate by the scale's kind.
    const QString plate = EdtCarNbr->text().trimmed();
    if (const QString m = CheckPlate(kind, plate); !m.isEmpty()) {
        Warn(m);
        Pages->setCurrentIndex(0);
        SafeSetFocus(EdtCarNbr);
        return false;
    }
    // 4: a net above 0.
    if (NetKg <= 0) {
        Warn(FormatText(strtxtMinMassHand, {kMinManualMass}));
        Pages->setCurrentIndex(0);
        SafeSetFocus(SeGross);
        return false;
    }
    // 5: gross and tare on the scale division.
    if (SeGross->isEnabled() && m_options->ScaleDivisionIdx > 0) {
        for (auto [edit, text] : {std::pair{SeGross, &strtxtValCorrectionGross}, std::pair{SeTare, &strtxtValCorrectionTara}}) {
            const double rounded = m_options->RoundToScaleDivision(-1, edit->value());
            const double f = std::pow(10.0, edit->decimals());
            // Both values are compared as whole numbers of the last shown decimal, so
            // floating-point noise does not count as a difference. With 2 decimals, 12.30 is
            // compared as 1230.
            if (std::llround(rounded * f) != std::llround(edit->value() * f)) {
                Warn(*text);
                // The edit is corrected, but the store stops, so the operator sees the new mass
                // and the net recomputed from it before pressing OK again.
                edit->setValue(rounded);
                SafeSetFocus(edit);
                return false;
            }
        }
    }
    // The typed net must be the one the masses give (or stand alone without them).
    const TDecimal grossKg = SpinMassKg(SeGross, kgPerUnit);
    const TDecimal tareKg = SpinMassKg(SeTare, kgPerUnit);
    // The net can be overtyped after it was computed from gross and tare, so the two are compared
    // once more before anything is stored.
    if (QString m; !CheckNet(m_options, grossKg, tareKg, NetKg, &m)) {
        Warn(m);
        Pages->setCurrentIndex(0);
        SafeSetFocus(SeNet);
        return false;
    }
    // 6: the record's own checks.
    const TWeighingValidation v = m_record->Validate(false);
    if (!v.IsValid()) {
        Warn(v.Message);
        focusField(v.FieldCode);
        return false;
    }
    // 7: the customers' statements.
    if (m_options->ReceiptStatementInfo) {
        std::vector<int> ids;
        // Customer ids of 1 and below do not count as a chosen customer. If no id is left, the
        // statement check is skipped, and the question appears only when the check fails.
        for (int i = 0; i < m_record->GetActivePartCount(); ++i)
            if (m_record->GetActivePart(i)->GetCustomerId() > 1)
                ids.push_back(m_record->GetActivePart(i)->GetCustomerId());
        if (!ids.empty() && !m_dw->CheckCustomersHaveStatement(ids) && !Ask(strtxtStatementWarningWgt))
            return false;
    }
    // 8
    if (!Ask(strtxtAddWgtByHand))
        return false;
    // 9-10: stored as a manual single weighing with the typed masses.
    TWeighingRequest r;
    r.Manual = true;
    r.Stable = true;
    // The frame is asked only when it exists and ChooseCmp is still on.
    r.CompanyId = FrameCmpLst1 && m_options->ChooseCmp ? FrameCmpLst1->GetSelectedCompanyId() : m_options->CmpId;
    r.ScaleNumber = scale;
    r.ScaleDbId = scale >= 1 && m_options->Scales[size_t(scale - 1)] ? m_options->Scales[size_t(scale - 1)]->SclId_DB : 0;
    r.ScaleKindLetter = kindLetter;
    r.StationName = m_options->CompStationName;
    r.AlibiNumber = -1;
    r.CarNumber = plate;
    r.TrailerNumber = EdtTrailer->text().trimmed();
    r.Mass = grossKg.ToDouble(); // the request's gross, as a reading; the record holds it exactly
    r.Tare = tareKg;
    r.Net = NetKg;
    r.UserId = CurrentUserOrDefault().Id;
    r.WeighingTypeId = m_types->GetSelectedId();
    r.DeclaredMass = SpinMassKg(SeDeclared, kgPerUnit);
    m_record->EntryDate = QDateTimeToDelphi(QDateTime(DtDate->date(), DtTime->time()));
    const TWeighingStoreResult s = m_dw->DoSingleWeighing(*m_record, r);
    if (!s.Stored || s.Id <= 0) {
        // Nothing was stored: the operator is told why and keeps what was typed.
        Error(FormatText(strtxtManualWgtNotStored, {s.Reason}));
        return false;
    }
    StoredId = s.Id;
    // 11-12
    if (m_baseId > 0)
        m_dw->UpdateMultiWeighing(s.Id, m_baseId, r.DeclaredMass);
    // A hook takes the place of the common module's export. With neither present, the weighing is
    // stored without being exported.
    if (ManualEntryHooks().ExportWeighing)
        ManualEntryHooks().ExportWeighing(r.ScaleDbId, s.Id);
    else if (ModuleCommonDB)
        ModuleCommonDB->ExportWeighing(r.ScaleDbId, s.Id);
    accept();
    return true;
}
