/*
 * Edits one stored weighing in a modal dialog with two pages of fields. The constructor builds the
 * widgets, loads the record and registers callbacks through which the pickers hand back a choice.
 * Showing the window copies the record into the widgets (ShowWeighing, then ShowPart), and saving
 * copies them back (apply, then StorePart), validates the record and updates it by weighing kind.
 * The record holds masses in kilograms while the edits use the station's unit. A global pointer
 * marks the open window, so EditStoredWeighing does not start a second one.
 */
#include "weighlist/frmWeighListEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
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
#include "core/vykConst.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/frameCmpList.h"
#include "dictionaries/windows/DictWindowHooks.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "shell/vykScaleOptions.h"
#include "shell/vykWeightClasses.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/record/WeighingTypes.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/sidewin/frmCustomMass.h"
#include "weighlist/modWeighList.h"

// Set as the constructor's last step and cleared by the destructor; EditStoredWeighing reads it as
// the "already open" flag.
QPointer<TFormWeightListEdit> FormWeightListEdit;

namespace {

QDoubleSpinBox *massEdit(QWidget *parent, const char *name)
{
    auto *s = new TDecimalSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    // The limits are in the displayed unit, not kilograms. QDoubleSpinBox's own range ends at
    // 99.99 and larger values are clamped, so the range must be widened before a mass is set.
    s->setRange(0, 10000000);
    s->setAlignment(Qt::AlignRight);
    return s;
}

QDateTime dateTimeOf(const QDateEdit *d, const QTimeEdit *t)
{
    return QDateTime(d->date(), t->time());
}

} // namespace

// The order of steps matters: m_types must exist before buildUi, which loads the transaction types
// into it, and the record must be loaded before the decimals are chosen, since they depend on its
// scale. The fields stay unfilled until showEvent. A null Module falls back to the global
// ModuleWeighList.
TFormWeightListEdit::TFormWeightListEdit(QWidget *Owner, bool CustomerCodeOnly, TWeightOpt *Options, int WeighingId,
                                         TModuleWeighList *Module)
    : QDialog(Owner), m_options(Options), m_module(Module ? Module : ModuleWeighList), m_codeOnly(CustomerCodeOnly)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormWeightListEdit"));
    setWindowTitle(QStringLiteral("Edycja ważenia"));
    m_types = std::make_unique<TWgtTypeList>();
    buildUi();
    computeRights();

    // The weighing as stored (one empty part when the id reads no row).
    auto record = std::make_unique<TWeighingItem>(Options);
    if (m_module)
        m_module->WeighingModule()->LoadWeighing(WeighingId, 0, *record);
    m_weighings.push_back(std::move(record));

    // Decimals: hundredths on a small scale in kilograms, else the unit's.
    const TWeighingItem &w = *m_weighings.front();
    // Stays null without options, so a non-null scale also proves that Options may be dereferenced
    // in the next statement.
    const TScaleOptions *scale = Options ? Options->FindScaleByDbId(w.ScaleDbId) : nullptr;
    const int decimals = scale && Options->MassUnitIdx == 0 && scale->IsSmallWeighing
                             ? 2
                             : (Options ? Options->GetMassDecimals() : 0);
    for (QDoubleSpinBox *s : {EdtBrutto, EdtTara, seDeclMass})
        SetSpinEditDecimals(s, decimals);
    buildSidePanel();

    // The choice targets of the dictionary and customer lists while the window is open.
    QPointer<TFormWeightListEdit> self(this);
    TabChoiceTargets().push_back([self](const TTabChoice &c) {
        if (!self)
            return false;
        // The choice carries a zero-based table index, while tabChosen and the record's Tab()
        // count from 1: index 0 is table 1.
        self->tabChosen(c.TabIndex + 1, c.Id, c.Value, c.WasteId, c.Density, c.ParentId, c.ParentValue);
        return true;
    });
    CustomerMemoTargets().push_back([self](const QStringList &Lines, int Id) {
        if (!self)
            return false;
        QStringList lines = Lines;
        // A restricted user sees the customer's code alone, so the other lines are cut before they
        // reach the memo. An empty list gives one empty line.
        if (self->m_codeOnly)
            lines = QStringList{Lines.value(0)};
        self->MCustomer->setPlainText(lines.join(QLatin1Char('\n')));
        // Text and id must change together: StorePart later reads the code and name from the memo
        // but the id from CustomerTag.
        self->CustomerTag = Id;
        return true;
    });
    FormWeightListEdit = this;
}

TFormWeightListEdit::~TFormWeightListEdit()
{
    // The targets of a closed window answer false (their guard is empty now).
    if (FormWeightListEdit == this)
        FormWeightListEdit = nullptr;
}

// The record stays owned by m_weighings, so the pointer is valid for the dialog's lifetime and
// must not be deleted by the caller. The constructor stores one record; null is returned while
// there is none.
TWeighingItem *TFormWeightListEdit::GetWeighingItem() const
{
    return m_weighings.empty() ? nullptr : m_weighings.front().get();
}

// Gives the database id of the scale, not an index into the station's scales, and 0 when no record
// is held.
int TFormWeightListEdit::GetScaleNumber() const
{
    return m_weighings.empty() ? 0 : m_weighings.front()->ScaleDbId;
}

double TFormWeightListEdit::unitPerKg() const
{
    return m_options ? m_options->GetMassUnitPerKg() : 1.0;
}

// Factor between the edits and the record, used by ShowWeighing when filling and by AkcOkExecute
// when reading back. Without options it is 1.0, which matches the "kg" caption that buildUi falls
// back to.
double TFormWeightListEdit::kgPerUnit() const
{
    return m_options ? m_options->GetKgPerMassUnit() : 1.0;
}

// Creates the widgets and wires them but puts no record data in them, because the record is loaded
// after this call.
void TFormWeightListEdit::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    TabSet1 = new QTabBar(this);
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    TabSet1->addTab(QStringLiteral("Szczegóły"));
    TabSet1->addTab(QStringLiteral("Tabele danych/ Pola informacyjne"));
    layout->addWidget(TabSet1);
    Pages = new QStackedWidget(this);
    layout->addWidget(Pages, 1);
    // The tab bar drives the stack by index, so pages must be added in the order of the tabs. Code
    // that switches pages sets TabSet1, which keeps both in step.
    connect(TabSet1, &QTabBar::currentChanged, Pages, &QStackedWidget::setCurrentIndex);

    const QString unit = m_options ? m_options->GetMassUnitName() : QStringLiteral("kg");
    auto *one = new QWidget(Pages);
    auto *g = new QGridLayout(one);
    // Each grid row reads the counter as is and increments it with its last widget; a new widget
    // in a row must come before that increment.
    int row = 0;
    LblKindOfWeight = new QLabel(one);
    LblKindOfWeight->setObjectName(QStringLiteral("LblKindOfWeight"));
    QFont bold = LblKindOfWeight->font();
    bold.setBold(true);
    LblKindOfWeight->setFont(bold);
    g->addWidget(LblKindOfWeight, row++, 0, 1, 3);
    // The company frame needs the options, so FrameCmpLst1 stays null without them; ShowWeighing
    // and AkcOkExecute test for that.
    if (m_options) {
        FrameCmpLst1 = new TFrameCmpList(this, one, QStringLiteral("FrameCmpLst1"), m_options);
        if (!m_options->ChooseCmp)
            FrameCmpLst1->DisableChoice();
        g->addWidget(FrameCmpLst1, row++, 0, 1, 3);
    }
    CmbWgtType = new QComboBox(one);
    CmbWgtType->setObjectName(QStringLiteral("CmbWgtType"));
    g->addWidget(new QLabel(QStringLiteral("RODZAJ TRANSAKCJI"), one), row, 0);
    g->addWidget(CmbWgtType, row++, 1, 1, 2);
    LblCarNbr = new QLabel(strTXT_CAR_NUMBER, one);
    EdtCarNbr = new QLineEdit(one);
    EdtCarNbr->setObjectName(QStringLiteral("EdtCarNbr"));
    g->addWidget(LblCarNbr, row, 0);
    g->addWidget(EdtCarNbr, row++, 1, 1, 2);
    lblTrailerNbr = new QLabel(strtxtTrailerNbrCaption, one);
    EdtTrailer = new QLineEdit(one);
    EdtTrailer->setObjectName(QStringLiteral("EdtTrailer"));
    g->addWidget(lblTrailerNbr, row, 0);
    g->addWidget(EdtTrailer, row++, 1, 1, 2);
    seDeclMass = massEdit(one, "seDeclMass");
    g->addWidget(new QLabel(QStringLiteral("NETTO DEKLAROWANE"), one), row, 0);
    g->addWidget(seDeclMass, row, 1);
    g->addWidget(new QLabel(unit, one), row++, 2);
    LblDateIn = new QLabel(QStringLiteral("Data wjazdu:"), one);
    dtpDateIn = NewDateEdit(one);
    dtpDateIn->setObjectName(QStringLiteral("dtpDateIn"));
    dtpDateIn->setCalendarPopup(true);
    dtpTimeIn = new QTimeEdit(one);
    dtpTimeIn->setObjectName(QStringLiteral("dtpTimeIn"));
    dtpTimeIn->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    g->addWidget(LblDateIn, row, 0);
    g->addWidget(dtpDateIn, row, 1);
    g->addWidget(dtpTimeIn, row++, 2);
    LblDateOut = new QLabel(QStringLiteral("Data wyjazdu:"), one);
    dtpDateOut = NewDateEdit(one);
    dtpDateOut->setObjectName(QStringLiteral("dtpDateOut"));
    dtpDateOut->setCalendarPopup(true);
    dtpTimeOut = new QTimeEdit(one);
    dtpTimeOut->setObjectName(QStringLiteral("dtpTimeOut"));
    dtpTimeOut->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    g->addWidget(LblDateOut, row, 0);
    g->addWidget(dtpDateOut, row, 1);
    g->addWidget(dtpTimeOut, row++, 2);
    LblBrutto = new QLabel(one);
    EdtBrutto = massEdit(one, "EdtBrutto");
    g->addWidget(LblBrutto, row, 0);
    g->addWidget(EdtBrutto, row, 1);
    g->addWidget(new QLabel(unit, one), row++, 2);
    LblTara = new QLabel(one);
    EdtTara = massEdit(one, "EdtTara");
    g->addWidget(LblTara, row, 0);
    g->addWidget(EdtTara, row, 1);
    g->addWidget(new QLabel(unit, one), row++, 2);
    LblNetto = new QLabel(strWGT_NETTO_TXT, one);
    LblNettoValue = new QLabel(one);
    LblNettoValue->setObjectName(QStringLiteral("LblNettoValue"));
    LblNettoValue->setFont(bold);
    g->addWidget(LblNetto, row, 0);
    g->addWidget(LblNettoValue, row, 1);
    g->addWidget(new QLabel(unit, one), row++, 2);
    g->setRowStretch(row, 1);
    Pages->addWidget(one);

    auto *scroll = new QScrollArea(Pages);
    scroll->setWidgetResizable(true);
    auto *two = new QWidget(scroll);
    auto *l2 = new QGridLayout(two);
    row = 0;
    LblCustomer = new QLabel(m_options && m_options->CustomerTable ? m_options->CustomerTable->Name : QString(), two);
    MCustomer = new QPlainTextEdit(two);
    MCustomer->setObjectName(QStringLiteral("MCustomer"));
    // Read-only, so that the customer changes through the picker, which supplies the text together
    // with the matching id.
    MCustomer->setReadOnly(true);
    MCustomer->setMaximumHeight(90);
    BtnChangeCustomer = new QPushButton(QStringLiteral("F1 - Zmień"), two);
    BtnChangeCustomer->setObjectName(QStringLiteral("BtnChangeCustomer"));
    BtnChangeCustomer->setAutoDefault(false);
    l2->addWidget(LblCustomer, row, 0);
    l2->addWidget(MCustomer, row, 1);
    l2->addWidget(BtnChangeCustomer, row++, 2);
    // Array index, table number and function key are each one apart: i = 0 is FrameTab1, table 1
    // and F2; i = 10 is FrameTab11, table 11 and F12. F1 belongs to the customer. The key mapping
    // in eventFilter must follow this numbering.
    for (int i = 0; i < 11; ++i) {
        auto *f = new TFrameWLstEdit(two);
        f->setObjectName(QStringLiteral("FrameTab%1").arg(i + 1));
        f->BtnChange->setText(QStringLiteral("F%1 - Zmień").arg(i + 2));
        f->BtnChange->setAutoDefault(false);
        connect(f->BtnChange, &QPushButton::clicked, this, [this, i] { AkcTabExecute(i + 1); });
        FrameTab[size_t(i)] = f;
        l2->addWidget(f, row++, 0, 1, 3);
    }
    for (int i = 0; i < 8; ++i) {
        auto *f = new TFrameWLstInfo(two);
        f->setObjectName(QStringLiteral("FrameInfo%1").arg(i + 1));
        // The same limits as in TrimInfo: 500 characters for the first field, 250 for the others.
        // Change both together.
        f->EdtValue->setMaxLength(i == 0 ? 500 : 250);
        FrameInfo[size_t(i)] = f;
        l2->addWidget(f, row++, 0, 1, 3);
    }
    edtWgtNbr = new QLineEdit(two);
    edtWgtNbr->setObjectName(QStringLiteral("edtWgtNbr"));
    edtWgtNbr->setMaxLength(25);
    l2->addWidget(new QLabel(QStringLiteral("NR WAŻENIA"), two), row, 0);
    l2->addWidget(edtWgtNbr, row++, 1);
    seDensity = new TDecimalSpinBox(two);
    seDensity->setObjectName(QStringLiteral("seDensity"));
    seDensity->setRange(0, 99999);
    // Three decimals are needed because QDoubleSpinBox rounds to two by default, so a density of
    // 0.845 could not be held.
    seDensity->setDecimals(3);
    lblVolumeValue = new QLabel(two);
    lblVolumeValue->setObjectName(QStringLiteral("lblVolumeValue"));
    l2->addWidget(new QLabel(QStringLiteral("GĘSTOŚĆ [t/m3]"), two), row, 0);
    l2->addWidget(seDensity, row, 1);
    l2->addWidget(lblVolumeValue, row++, 2);
    l2->setRowStretch(row, 1);
    scroll->setWidget(two);
    Pages->addWidget(scroll);

    auto *buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Zestaw danych"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    BtnOK = new QPushButton(QStringLiteral("Zapisz zmiany"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field could
    // then press one, such as the save button.
    BtnOK->setAutoDefault(false);
    BtnCancel->setAutoDefault(false);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);

    TDbTransaction types;
    InitTransaction(&types);
    m_types->LoadTypes(&types, false, false, false, false, 0, false);
    CmbWgtType->addItems(m_types->Items);
    // Connected after addItems, because filling an empty combo box selects its first row and would
    // write that index into m_types. The combo index is used directly as the list index, so the
    // items must keep the order of m_types.
    connect(CmbWgtType, &QComboBox::currentIndexChanged, this, [this](int i) { m_types->SelectedIndex = i; });

    connect(BtnOK, &QPushButton::clicked, this, &TFormWeightListEdit::AkcOkExecute);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnChangeCustomer, &QPushButton::clicked, this, &TFormWeightListEdit::AkcCustomerExecute);
    actAssemblyList = new QAction(BitBtn1->text(), this);
    connect(actAssemblyList, &QAction::triggered, this, &TFormWeightListEdit::actAssemblyListExecute);
    connect(BitBtn1, &QPushButton::clicked, actAssemblyList, &QAction::trigger);
    AkcOpak = new QAction(QStringLiteral("Dodaj/ usuń opakowania (Ctrl+O)"), this);
    AkcOpak->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    AkcOpak->setShortcutContext(Qt::WindowShortcut);
    // A QAction's shortcut works only once the action belongs to a widget; without this call
    // Ctrl+O would do nothing.
    addAction(AkcOpak);
    connect(AkcOpak, &QAction::triggered, this, &TFormWeightListEdit::AkcOpakExecute);
    connect(EdtBrutto, &QDoubleSpinBox::valueChanged, this, &TFormWeightListEdit::massChanged);
    connect(EdtTara, &QDoubleSpinBox::valueChanged, this, &TFormWeightListEdit::massChanged);
    connect(seDensity, &QDoubleSpinBox::valueChanged, this, &TFormWeightListEdit::densityChanged);
    // The dialog filters its own events: a key press that the focused child ignores travels up to
    // the dialog, where the filter handles F1 to F12.
    installEventFilter(this);
    InstallFocusColoring(this);
}

// Each right needs both the user's permission for the action and the station's option for that
// element. Without a module or without options all three are false and ShowWeighing locks the
// fields accordingly.
void TFormWeightListEdit::computeRights()
{
    auto allowed = [this](TWeighListAction a) { return m_module ? m_module->Allowed(a) : false; };
    DateEditAllowed = allowed(TWeighListAction::EditDate) && m_options && m_options->ElemWgtDateActive;
    MassEditAllowed = allowed(TWeighListAction::EditMass) && m_options && m_options->ElemWgtMassActive;
    NumberEditAllowed = allowed(TWeighListAction::EditNumber) && m_options && m_options->ElemWgtNbrActive;
}

// Fills the fields from the record already in memory; nothing is read from the weighing table
// here.
void TFormWeightListEdit::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    ShowWeighing();
    SafeSetFocus(EdtCarNbr);
}

bool TFormWeightListEdit::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(Event);
        if (Watched == this && k->key() == Qt::Key_F1) {
            AkcCustomerExecute();
            return true;
        }
        if (Watched == this && k->key() >= Qt::Key_F2 && k->key() <= Qt::Key_F12) {
            // Maps F2 to table 1, F5 to table 4 and F12 to table 11. Returning true ends the event
            // here, so the dialog does not process the key further.
            AkcTabExecute(k->key() - Qt::Key_F2 + 1);
            return true;
        }
        // Enter and Esc never reach the plate edits as characters; a blank only when
        // the station allows blanks in plates.
        if ((Watched == EdtCarNbr || Watched == EdtTrailer) && k->key() == Qt::Key_Space && m_options
            && m_options->CarNbrNoSpaces)
            return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

// Returns the message to show, or an empty string when the plate is accepted. Lengths are counted
// on trimmed text, so the caller must trim first, or a plate of blanks would pass as filled. With
// 26 characters the kinds S and O refuse the plate while K, which allows 30, accepts it. Other
// scale kinds are not checked.
QString TFormWeightListEdit::CheckCarNumber(const QString &ScaleKind, const QString &TrimmedPlate)
{
    if (ScaleKind == QLatin1String("S") || ScaleKind == QLatin1String("O")) {
        if (TrimmedPlate.size() > 25)
            return strtxtCarNbrTooLong;
        if (TrimmedPlate.isEmpty())
            return strtxtNoCarNbr;
    } else if (ScaleKind == QLatin1String("K")) {
        if (TrimmedPlate.size() > 30)
            return strtxtTrainNbrTooLong;
        if (TrimmedPlate.isEmpty())
            return strtxtNoTrainNbr;
    }
    return QString();
}

// Trims before the cut so that leading blanks do not use up the limit, and again after it because
// the cut can land just behind a blank: if character 250 is a blank, at most 249 characters
// remain. Info counts from 1.
QString TFormWeightListEdit::TrimInfo(int Info, const QString &Text)
{
    return Text.trimmed().left(Info == 1 ? 500 : 250).trimmed();
}

// Copies the record into the widgets and sets captions, visibility and locks by weighing kind.
// AkcOkExecute later relies on some of this state, such as whether the date edits are enabled.
void TFormWeightListEdit::ShowWeighing()
{
    TWeighingItem *w = GetWeighingItem();
    if (!w)
        return;
    setWindowTitle(QStringLiteral("Edycja ważenia ") + w->GetStoredPartNumbers());
    EdtCarNbr->setText(w->CarNumber);
    EdtTrailer->setText(w->TrailerNumber);
    if (w->ScaleKind == QLatin1String("S") || w->ScaleKind == QLatin1String("O")) {
        // The limit of 25 here, and 30 for the other kinds, goes with the limits in
        // CheckCarNumber.
        sidewin::SetUpPlateEdit(EdtCarNbr, m_options, 25);
        LblCarNbr->setText(strTXT_CAR_NUMBER);
        lblTrailerNbr->setText(strtxtTrailerNbrCaption);
    } else if (w->ScaleKind == QLatin1String("K")) {
        sidewin::SetUpPlateEdit(EdtCarNbr, m_options, 30, false);
        LblCarNbr->setText(strTXT_TRAIN_NUMBER);
        lblTrailerNbr->setText(NoValueText);
    } else {
        sidewin::SetUpPlateEdit(EdtCarNbr, m_options, 30);
    }
    sidewin::SetUpPlateEdit(EdtTrailer, m_options, 30);
    if (FrameCmpLst1)
        FrameCmpLst1->SelectCompany(w->CompanyId);
    SetSpinMassKg(seDeclMass, w->DeclaredMass, kgPerUnit());
    // SelectById sets the list's SelectedIndex first and the combo box follows it, so the save
    // reads the right type even if the combo index does not change and emits no signal.
    m_types->SelectById(qint16(w->WeighingTypeId));
    CmbWgtType->setCurrentIndex(m_types->SelectedIndex);

    const QDateTime entry = DelphiToQDateTime(w->EntryDate);
    const QDateTime exit = DelphiToQDateTime(w->ExitDate);
    dtpDateIn->setDate(entry.date());
    dtpTimeIn->setTime(entry.time());
    // Without a valid exit date the exit edits show the entry date. That is a filler, not a stored
    // value, which is why the save writes the exit date for the second kind alone.
    dtpDateOut->setDate(exit.isValid() ? exit.date() : entry.date());
    dtpTimeOut->setTime(exit.isValid() ? exit.time() : entry.time());
    const bool first = w->WeighingKind == TWeighingItem::KindFirst;
    const bool single = w->WeighingKind == TWeighingItem::KindSingle;
    // A first weighing has one mass, so the second mass and the net are hidden.
    for (QWidget *x : {static_cast<QWidget *>(LblTara), static_cast<QWidget *>(EdtTara),
                       static_cast<QWidget *>(LblNetto), static_cast<QWidget *>(LblNettoValue)})
        x->setVisible(!first);
    for (QWidget *x : {static_cast<QWidget *>(LblDateOut), static_cast<QWidget *>(dtpDateOut),
                       static_cast<QWidget *>(dtpTimeOut)})
        x->setVisible(w->WeighingKind == TWeighingItem::KindSecond);
    // The blockers last until the method returns, so filling the edits does not run massChanged.
    // The net shown on opening is the stored NetMass; the difference of the two edits replaces it
    // once the operator changes a mass.
    const QSignalBlocker b1(EdtBrutto), b2(EdtTara);
    // The two mass edits change meaning with the kind. EdtBrutto shows EntryMass in all branches,
    // while EdtTara shows VehicleTare for a single weighing and ExitMass for a double one, and is
    // left unfilled for a first one.
    if (first) {
        LblKindOfWeight->setText(strWGT_FIRST_TXT);
        LblBrutto->setText(strWGT_IN_VALUE_TXT);
        SetSpinMassKg(EdtBrutto, w->EntryMass, kgPerUnit());
    } else if (single) {
        LblKindOfWeight->setText(strWGT_SINGLE_TXT);
        LblBrutto->setText(strWGT_BRUTTO_TXT);
        LblTara->setText(strWGT_TARA_TXT);
        LblDateIn->setText(strDATE_OF_WEIGHT);
        SetSpinMassKg(EdtBrutto, w->EntryMass, kgPerUnit());
        SetSpinMassKg(EdtTara, w->VehicleTare, kgPerUnit());
    } else {
        LblKindOfWeight->setText(strWGT_DOUBLE_TXT);
        LblBrutto->setText(strWGT_IN_VALUE_TXT);
        LblTara->setText(strWGT_OUT_VALUE_TXT);
        SetSpinMassKg(EdtBrutto, w->EntryMass, kgPerUnit());
        SetSpinMassKg(EdtTara, w->ExitMass, kgPerUnit());
    }
    if (!first)
        LblNettoValue->setText(m_options ? m_options->FormatMass(-1, w->NetMass) : w->NetMass.Format(0));

    ShowPart(0);

    // The save tests whether dtpDateIn is enabled to decide if dates are written, so this lock
    // also protects the stored dates.
    const bool datesOpen = DateEditAllowed && !first;
    for (QWidget *x : {static_cast<QWidget *>(dtpDateIn), static_cast<QWidget *>(dtpTimeIn),
                       static_cast<QWidget *>(dtpDateOut), static_cast<QWidget *>(dtpTimeOut)})
        x->setEnabled(datesOpen);
    EdtBrutto->setEnabled(MassEditAllowed);
    // The tare of a single weighing can be open without the mass right: if MassEditAllowed is
    // false and TaraBlock is off, EdtBrutto is locked but EdtTara accepts input. On a first
    // weighing it is locked in either case.
    EdtTara->setEnabled((MassEditAllowed && !first) || (single && !(m_options && m_options->TaraBlock)));
    edtWgtNbr->setEnabled(NumberEditAllowed);
}

// PartIndex counts active parts from 0. A missing part leaves the widgets as they are.
void TFormWeightListEdit::ShowPart(int PartIndex)
{
    TWeighingItem *w = GetWeighingItem();
    TWeighingSingleItem *p = w ? w->GetActivePart(PartIndex) : nullptr;
    if (!p)
        return;
    bindSidePanel(p);
    {
        // Without the block, setting the density would run densityChanged, which zeroes the part's
        // Volume before the label below could show the stored figure.
        const QSignalBlocker block(seDensity);
        SetSpinDecimal(seDensity, p->Density);
    }
    lblVolumeValue->setText(p->Volume.Format(2) + QStringLiteral(" m3"));
    edtWgtNbr->setText(p->Number);
    QStringList lines{p->CustomerCode};
    if (!m_codeOnly)
        lines << p->CustomerName << p->CustomerAddress << p->CustomerPostCode << p->CustomerTaxId;
    MCustomer->setPlainText(lines.join(QLatin1Char('\n')));
    CustomerTag = p->GetCustomerId();
    BtnChangeCustomer->setEnabled(p->CustomerInUse);
    // Tables are numbered from 1 in the record and from 0 in the array. Reset runs first so that
    // nothing from an earlier fill survives in a frame.
    for (int n = 1; n <= 11; ++n) {
        TFrameWLstEdit *f = FrameTab[size_t(n - 1)];
        const TWeighingTab &t = p->Tab(n);
        f->Reset();
        f->SetActive(t.TabInUse);
        f->SetTitle(t.TabTitle);
        f->Id = f->InitialId = p->GetTabId(n);
        f->SetValue(t.TabValue);
        f->InitialValue = t.TabValue;
        // The waste id belongs to table 1 alone; tabChosen and StorePart treat it the same way.
        if (n == 1)
            f->WasteId = p->WasteId;
    }
    for (int n = 1; n <= 8; ++n) {
        TFrameWLstInfo *f = FrameInfo[size_t(n - 1)];
        const TWeighingInfo &i = p->Info(n);
        f->Reset();
        f->SetActive(i.InfoInUse);
        f->SetTitle(i.InfoTitle);
        f->SetValue(i.InfoValue);
        f->Id = i.InfoId;
    }
}

// The reverse of ShowPart: writes the second page into the part with the given active index.
// Customer, tables and fields that are not in use are skipped, so their stored values stay as they
// were.
void TFormWeightListEdit::StorePart(int PartIndex)
{
    for (auto &w : m_weighings) {
        TWeighingSingleItem *p = w->GetActivePart(PartIndex);
        if (!p)
            continue;
        p->Number = edtWgtNbr->text().trimmed();
        if (p->CustomerInUse) {
            const QStringList lines = MCustomer->toPlainText().split(QLatin1Char('\n'));
            p->CustomerId = CustomerTag;
            p->CustomerCode = lines.value(0);
            // For a restricted user the memo has just the code line; lines.value(1) would then be
            // empty and wipe the name.
            if (!m_codeOnly)
                p->CustomerName = lines.value(1);
        }
        for (int n = 1; n <= 11; ++n) {
            TWeighingTab &t = p->Tab(n);
            if (!t.TabInUse)
                continue;
            const TFrameWLstEdit *f = FrameTab[size_t(n - 1)];
            t.TabId = f->Id;
            t.TabValue = f->Value;
            if (n == 1) {
                p->WasteId = f->WasteId;
                // The density goes with table 1, so it is stored only when that table is in use.
                p->Density = SpinDecimal(seDensity);
            }
        }
        for (int n = 1; n <= 8; ++n)
            if (p->Info(n).InfoInUse)
                p->Info(n).InfoValue = FrameInfo[size_t(n - 1)]->Value();
        p->PermitId = 0;
    }
}

// The sign is dropped because either mass may be the larger one: 12000 in and 30000 out give a net
// of 18000, the same as the reverse. Both values are already in the displayed unit, so no
// conversion is needed.
void TFormWeightListEdit::massChanged()
{
    const int decimals = m_options && m_options->MassUnitIdx == 1 ? 3 : (m_options && m_options->MassUnitIdx == 2 ? 2 : 0);
    LblNettoValue->setText(FloatToFixedText(std::abs(EdtBrutto->value() - EdtTara->value()), decimals));
}

void TFormWeightListEdit::densityChanged()
{
    TWeighingItem *w = GetWeighingItem();
    TWeighingSingleItem *p = w ? w->GetActivePart(0) : nullptr;
    if (!p)
        return;
    // The stored volume no longer fits the new density, so it is cleared in the record; the new
    // figure goes to the label.
    p->Volume = 0;
    // The volume of the net in tonnes at the density (t/m3), as printed: two decimals.
    const TDecimal d = SpinDecimal(seDensity);
    // Multiplying by 1000 turns t/m3 into kg/m3: a net of 1000 kg at density 0.8 gives 1000 / 800
    // = 1.25 m3. The test for d > 0 keeps a zero density out of the division.
    lblVolumeValue->setText(d > 0 ? p->Net.Divide(d * 1000, 2).Format(2) + QStringLiteral(" m3")
                                  : QStringLiteral("0 m3"));
}

void TFormWeightListEdit::AkcCustomerExecute()
{
    // F1 reaches this method without going through the button, so the button's state, set from
    // CustomerInUse, is checked here.
    if (!BtnChangeCustomer->isEnabled())
        return;
    // The list hands its choice to this window's memo target.
    auto *picker = TFormCustomerGrid::CreateForWeighing(this, m_options, CustomerTag);
    picker->exec();
}

// Opens the picker for one table. The choice arrives through tabChosen while exec is running, so
// afterwards the frame already holds the new entry.
void TFormWeightListEdit::AkcTabExecute(int Tab)
{
    if (Tab < 1 || Tab > 11 || !m_options)
        return;
    TFrameWLstEdit *f = FrameTab[size_t(Tab - 1)];
    if (!f->Active)
        return;
    const int before = f->Id;
    // When picking for table 1, the current entry of table 4 is passed along if that table is
    // active; in other cases the argument is 0.
    const int tabFour = Tab == 1 && FrameTab[3]->Active ? FrameTab[3]->Id : 0;
    auto *picker = TFormTabGrid::CreateForWeighing(this, m_options, m_options->DictionaryTables[size_t(Tab - 1)].get(),
                                                    0, tabFour, f->Id);
    picker->exec();
    // An unchanged id means that the operator cancelled or picked the same entry again, and the
    // dependent tables must then keep their values.
    if (f->Id != before)
        afterTabChange(Tab);
}

void TFormWeightListEdit::tabChosen(int Tab, int Id, const QString &Value, int WasteId, double Density, int ParentId,
                                    const QString &ParentValue)
{
    if (Tab < 1 || Tab > 11)
        return;
    TFrameWLstEdit *f = FrameTab[size_t(Tab - 1)];
    f->Id = Id;
    f->SetValue(Value);
    if (Tab == 1) {
        f->WasteId = WasteId;
        // If this changes the value, densityChanged runs and the volume label follows the newly
        // chosen entry.
        seDensity->setValue(Density);
    }
    // Tables 3 and 4 can be subordinate to another table; the parent is kept so that
    // afterTabChange can fill it in.
    if (Tab == 3 || Tab == 4) {
        f->ParentId = ParentId;
        f->ParentValue = ParentValue;
    }
}

// Keeps linked tables consistent after a choice. Table 3 can hang under table 2 and table 4 under
// table 3, each when its IsSubTab is set. A new parent empties its direct child, and a new child
// fills in its direct parent.
void TFormWeightListEdit::afterTabChange(int Tab)
{
    if (!m_options)
        return;
    auto cnf = [&](int t) { return m_options->DictionaryTables[size_t(t - 1)].get(); };
    auto subordinate = [&](int t) { return (t == 3 || t == 4) && cnf(t) && cnf(t)->IsSubTab; };
    auto empty = [&](int t) {
        TFrameWLstEdit *x = FrameTab[size_t(t - 1)];
        if (x->Active && x->isVisibleTo(this)) {
            // Id 1 together with NoValueText stands for "nothing chosen"; it is not 0.
            x->Id = 1;
            x->SetValue(NoValueText);
        }
    };
    auto parentInto = [&](int child, int parent) {
        TFrameWLstEdit *c = FrameTab[size_t(child - 1)];
        TFrameWLstEdit *p = FrameTab[size_t(parent - 1)];
        if (!p->isVisibleTo(this))
            return;
        // With ParentId 7 the parent frame takes id 7 and the parent's text; with ParentId 0 it
        // falls back to id 1 and NoValueText.
        p->Id = c->ParentId > 0 ? c->ParentId : 1;
        p->SetValue(c->ParentId > 0 ? c->ParentValue : NoValueText);
    };
    if (Tab == 2 && subordinate(3))
        empty(3);
    if (Tab == 3) {
        if (subordinate(4))
            empty(4);
        // Choosing in table 3 works both ways: the old entry in table 4 is dropped and table 2
        // takes the parent of the new choice.
        if (subordinate(3))
            parentInto(3, 2);
    }
    if (Tab == 4 && subordinate(4))
        parentInto(4, 3);
}

// Translates the field code of a failed validation into a widget. Codes 1 to 11 are tables and 20
// to 27 are information fields, so 22 leads to FrameInfo[2], the third one. An unknown code moves
// nothing.
void TFormWeightListEdit::focusField(int FieldCode)
{
    QWidget *target = nullptr;
    int page = 1;
    if (FieldCode == 0)
        target = BtnChangeCustomer;
    else if (FieldCode >= 1 && FieldCode <= 11)
        target = FrameTab[size_t(FieldCode - 1)]->BtnChange;
    else if (FieldCode >= 20 && FieldCode <= 27)
        target = FrameInfo[size_t(FieldCode - 20)]->EdtValue;
    else if (FieldCode == -2)
        target = edtWgtNbr;
    else if (FieldCode == 50) {
        target = seDeclMass;
        page = 0;
    }
    if (!target)
        return;
    // The page is switched first, because a widget on a hidden page cannot take the focus.
    TabSet1->setCurrentIndex(page);
    SafeSetFocus(target);
}

// Checks run from the cheapest to the database ones: confirmation, plate, rounding, validation,
// customer statements, then the update. Returns true only after the update has succeeded and the
// dialog has been accepted; each false leaves the window open.
bool TFormWeightListEdit::AkcOkExecute()
{
    TWeighingItem *w = GetWeighingItem();
    if (!w || w->GetActivePartCount() == 0)
        return false;
    const QString number = w->GetFirstPartNumber();
    const QString question = w->IsMultiWeighing
                                 ? FormatText(strtxtIfMultiWeightModyf, {number, number})
                                 : FormatText(strtxtIfWeightModyf, {number});
    if (!AskYesNo(question))
        return false;

    const QString plate = EdtCarNbr->text().trimmed();
    // Manual weighings skip the plate check.
    if (!w->IsManual) {
        const QString problem = CheckCarNumber(w->ScaleKind, plate);
        if (!problem.isEmpty()) {
            ShowWarning(problem, QApplication::applicationName());
            TabSet1->setCurrentIndex(0);
            SafeSetFocus(EdtCarNbr);
            return false;
        }
    }
    for (int n = 1; n <= 8; ++n) {
        TFrameWLstInfo *f = FrameInfo[size_t(n - 1)];
        // The trimmed text goes back into the field, so the operator sees what will be stored and
        // StorePart picks it up from there.
        f->SetValue(TrimInfo(n, f->Value()));
    }

    // Rounding to the scale division: refused once with the rounded value shown.
    if (m_options && m_options->ScaleDivisionIdx > 0) {
        const bool single = w->WeighingKind == TWeighingItem::KindSingle;
        struct
        {
            QDoubleSpinBox *Edit;
            const QString &Message;
        } masses[] = {{EdtBrutto, single ? strtxtValCorrectionGross : strtxtValCorrectionFirstWgt},
                      {EdtTara, single ? strtxtValCorrectionTara : strtxtValCorrectionSecondWgt}};
        for (const auto &m : masses) {
            if (!m.Edit->isEnabled() || !m.Edit->isVisibleTo(this))
                continue;
            const double rounded = m_options->RoundToScaleDivision(-1, m.Edit->value());
            // The tolerance absorbs binary rounding errors, so a value already on the division is
            // not refused for a difference in its last digits.
            if (std::abs(rounded - m.Edit->value()) > 1e-6) {
                ShowWarning(m.Message, QApplication::applicationName());
                m.Edit->setValue(rounded);
                TabSet1->setCurrentIndex(0);
                SafeSetFocus(m.Edit);
                // One mass is corrected per press: if both are off, the first is replaced now and
                // the second at the next attempt to save.
                return false;
            }
        }
    }

    // What the record would hold; given back unchanged when the save is refused.
    TWeighingItem edited(m_options);
    // The copy must be made before apply and StorePart, since both write straight into the record.
    // Despite its name, edited holds the values from before this save.
    edited.Assign(*w);
    auto apply = [&](TWeighingItem &r) {
        r.CarNumber = plate;
        r.TrailerNumber = EdtTrailer->text().trimmed();
        r.CompanyId = FrameCmpLst1 ? FrameCmpLst1->GetSelectedCompanyId() : r.CompanyId;
        r.WeighingTypeId = m_types->GetSelectedId();
        r.EntryMass = SpinMassKg(EdtBrutto, kgPerUnit());
        // One edit feeds both fields; the update below passes ExitMass for a second weighing and
        // VehicleTare for a single one.
        r.ExitMass = SpinMassKg(EdtTara, kgPerUnit());
        r.VehicleTare = SpinMassKg(EdtTara, kgPerUnit());
        r.DeclaredMass = SpinMassKg(seDeclMass, kgPerUnit());
        if (dtpDateIn->isEnabled()) {
            r.EntryDate = QDateTimeToDelphi(dateTimeOf(dtpDateIn, dtpTimeIn));
            // For other kinds the hidden exit edits can hold the entry date as filler, and writing
            // it would give a single weighing an exit date it did not have.
            if (r.WeighingKind == TWeighingItem::KindSecond)
                r.ExitDate = QDateTimeToDelphi(dateTimeOf(dtpDateOut, dtpTimeOut));
        }
    };
    apply(*w);
    StorePart(0);

    // A number is required for single and second weighings; for a first weighing it is required
    // only when the station issues ticket numbers at that stage.
    const bool requireNumber = w->WeighingKind != TWeighingItem::KindFirst || (m_options && m_options->TicketNumOnFirst);
    const TWeighingValidation v = w->Validate(requireNumber);
    if (!v.IsValid()) {
        focusField(v.FieldCode);
        ShowWarning(v.Message, QApplication::applicationName());
        // Restores the record alone. The widgets keep what was typed, so the operator can correct
        // the one field and save again.
        w->Assign(edited);
        return false;
    }
    if (m_options && m_options->ReceiptStatementInfo && m_module) {
        std::vector<int> customers;
        // Ids up to 1 mean that no customer was chosen, so those parts are left out. If none
        // remain, neither the database nor the operator is asked.
        for (int i = 0; i < w->GetActivePartCount(); ++i)
            if (const int id = w->GetActivePart(i)->GetCustomerId(); id > 1)
                customers.push_back(id);
        if (!customers.empty() && !m_module->WeighingModule()->CheckCustomersHaveStatement(customers)
            && !AskYesNo(strtxtStatementWarningWgt)) {
            w->Assign(edited);
            return false;
        }
    }

    const int user = CurrentUserOrDefault().Id;
    const int type = m_types->GetSelectedId();
    int stored = 0;
    QString reason;
    for (auto &r : m_weighings) {
        // Without a module, stored stays 0 and the attempt is reported below as not saved, with an
        // empty reason.
        if (!m_module)
            break;
        // The kind selects the update and its masses: a second weighing passes its exit alibi
        // number and both masses, while the other two pass the entry alibi number. A result of 0
        // means failure.
        switch (r->WeighingKind) {
        case TWeighingItem::KindFirst:
            stored = m_module->UpdateFirstWeighing(*r, r->EntryAlibiNumber, r->EntryMass, user, type);
            break;
        case TWeighingItem::KindSecond:
            stored = m_module->UpdateDoubleWeighing(*r, r->ExitAlibiNumber, r->EntryMass, r->ExitMass, user, type);
            break;
        default:
            stored = m_module->UpdateSingleWeighing(*r, r->EntryAlibiNumber, r->EntryMass, r->VehicleTare, user, type);
            break;
        }
        if (stored == 0) {
            reason = m_module->LastError;
            break;
        }
    }
    if (stored == 0) {
        // Nothing was written: the operator sees why and keeps what was typed.
        ShowWarning(FormatText(strtxtWeighListEditNotSaved, {reason}), QApplication::applicationName());
        return false;
    }
    accept();
    return true;
}

// Returns true when the changes were saved. False covers both a cancelled dialog and the case
// where another edit window is already open.
bool EditStoredWeighing(QWidget *Owner, int WeighingId, TWeightOpt *Options, TModuleWeighList *Module)
{
    if (FormWeightListEdit)
        return false;
    TModuleWeighList *module = Module ? Module : ModuleWeighList;
    const bool codeOnly = sidewin::CustomerDetailsRestrictedForUser();
    // There is no delete here because the dialog sets WA_DeleteOnClose: QDialog::exec destroys it
    // after the loop ends and still returns the result. The pointer must not be used after exec.
    auto *w = new TFormWeightListEdit(Owner, codeOnly, Options, WeighingId, module);
    return w->exec() == QDialog::Accepted;
}
