/*
 * Provides three small dialogs and two form rows for the weighing windows. The mass dialog edits a
 * value owned by its caller and writes to it when OK passes the checks; the message dialog closes
 * itself after a set time; the popup list reports the chosen record as an index into the caller's
 * records. The two rows pair a title with a value, start hidden, and are switched on by their user
 * after a Reset. Rows and popup share one focus colour, and event filters drive the Enter key and
 * the colouring.
 */
#include "weighing/sidewin/frmCustomMass.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

#include "core/widgets/vykDecimalSpinBox.h"
#include "core/widgets/vykDateEdits.h"
#include "core/widgets/FormStorage.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/modTabOne.h"
#include "shell/vykWeightClasses.h"
#include "weighing/sidewin/SideCommon.h"

// Each points to the latest window of its kind and becomes null when that window is deleted.
QPointer<TFormCustomMass> FormCustomMass;
QPointer<TFormBigInfoBarier> FormBigInfoBarier;
QPointer<TFormCmbAssembly> FormCmbAssembly;

QColor FrameFocusColor() { return QColor(255, 149, 43); }

namespace {

bool isKey(QEvent *e, std::initializer_list<int> keys)
{
    // The type is checked first because the cast to QKeyEvent below is valid for key events alone.
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent *>(e)->key();
    for (int x : keys)
        if (k == x)
            return true;
    return false;
}

// A frame turns orange while one of its controls has the focus.
void colourFrame(QFrame *frame, bool focused)
{
    // A child widget does not normally paint its own background, so without this the palette
    // change would not show.
    frame->setAutoFillBackground(true);
    QPalette p = frame->palette();
    // The plain colour is taken from the style and not remembered, so calling this twice with the
    // same state does no harm.
    p.setColor(QPalette::Window, focused ? FrameFocusColor() : frame->style()->standardPalette().color(QPalette::Button));
    frame->setPalette(p);
}

} // namespace

// A new value starts at the current time, which the mass window then offers as its date and time.
TItemValueDbl::TItemValueDbl() : DateTime(NowDelphi()) {}

// ---------------------------------------------------------------------------

TFormCustomMass::TFormCustomMass(QWidget *Owner, TWeightOpt *Options, TItemValueDbl *Value, int ScaleNumber,
                                 const TDecimal &UnitMassKg)
    : QDialog(Owner), m_options(Options), m_value(Value)
{
    // The window deletes itself when closed, so it has to be created with new. Value must not be
    // null and has to outlive the window: it is read while the window is built and written on OK.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormCustomMass"));
    setWindowTitle(QStringLiteral("WARTOŚĆ WPISANA RĘCZNIE"));
    FormCustomMass = this;
    auto *layout = new QGridLayout(this);
    LblInfoForm = new QLabel(this);
    QFont f = LblInfoForm->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    LblInfoForm->setFont(f);
    layout->addWidget(LblInfoForm, 0, 0, 1, 3);
    dtpDate = NewDateEdit(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    dtpTime = new QTimeEdit(this);
    dtpTime->setObjectName(QStringLiteral("dtpTime"));
    dtpTime->setDisplayFormat(QStringLiteral("HH:mm"));
    layout->addWidget(new QLabel(QStringLiteral("DATA I GODZINA"), this), 1, 0);
    layout->addWidget(dtpDate, 1, 1);
    layout->addWidget(dtpTime, 1, 2);
    lblInfo = new QLabel(this);
    edtMass = new TDecimalSpinBox(this);
    edtMass->setObjectName(QStringLiteral("edtMass"));
    edtMass->setRange(0, 10000000);
    edtMass->setAlignment(Qt::AlignRight);
    QFont big = edtMass->font();
    big.setPointSize(big.pointSize() + 8);
    edtMass->setFont(big);
    LblUnit = new QLabel(this);
    layout->addWidget(lblInfo, 2, 0);
    layout->addWidget(edtMass, 2, 1);
    layout->addWidget(LblUnit, 2, 2);
    lblItemOneMass = new QLabel(this);
    layout->addWidget(lblItemOneMass, 3, 0, 1, 3);
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setAutoDefault(false);
    layout->addWidget(BtnOk, 4, 1);

    const QDateTime when = DelphiToQDateTime(Value->DateTime);
    dtpDate->setDate(when.date());
    // The time picker starts at the nearest whole minute.
    dtpTime->setTime(DelphiToQDateTime(RoundDateTimeToStep(Value->DateTime, 1.0 / 1440.0)).time());

    // Mode 2 means entry by pieces: whole numbers, with the mass of one piece shown below. The
    // other modes take a mass in the station's unit.
    if (Value->Mode == 2) {
        edtMass->setDecimals(0);
        edtMass->setSingleStep(1);
        LblInfoForm->setText(strtxtFormCustomMass03);
        lblInfo->setText(strtxtFormCustomMass04);
        LblUnit->hide();
        ProductUnitMass = UnitMassKg;
        // A negative unit mass asks for a lookup of the product's own piece mass; zero or more is
        // used as given. If the dictionary module cannot be had, it stays 0 and OK will refuse the
        // entry.
        if (ProductUnitMass < 0) {
            ProductUnitMass = 0;
            if (TModuleTabOne *m = EnsureModuleTabOne(Options)) {
                TItemPrice item;
                m->GetProduct(Value->ProductId, item);
                ProductUnitMass = item.PieceMass;
            }
        }
        const QString kg = Options ? Options->GetKgUnitName() : QStringLiteral("kg");
        lblItemOneMass->setText(FormatText(strtxtFormCustomMass05, {ProductUnitMass.Format(3), kg}));
    } else {
        bool small = false;
        // Scale numbers start at 1 and the array at 0, so scale 3 reads Scales[2]. A number out of
        // range or an empty slot counts as not small.
        if (Options && ScaleNumber >= 1 && ScaleNumber <= TWeightOpt::ScaleCount && Options->Scales[ScaleNumber - 1])
            small = Options->Scales[ScaleNumber - 1]->IsSmallWeighing;
        // A small scale with unit index 0 gets two decimals, whatever the general setting says.
        // Otherwise the options decide, and without options there are none. The arrow step follows
        // from this: 10 for whole numbers, 1 as soon as there are decimals.
        const int decimals = Options && Options->MassUnitIdx == 0 && small ? 2 : (Options ? Options->GetMassDecimals() : 0);
        edtMass->setDecimals(decimals);
        edtMass->setSingleStep(decimals == 0 ? 10 : 1);
        LblUnit->setText(Options ? Options->GetMassUnitName() : QStringLiteral("kg"));
        LblInfoForm->setText(strtxtFormCustomMass01);
        lblInfo->setText(strtxtFormCustomMass02);
        lblItemOneMass->hide();
    }
    connect(BtnOk, &QPushButton::clicked, this, &TFormCustomMass::AkcOkExecute);
    for (QWidget *w : {static_cast<QWidget *>(dtpDate), static_cast<QWidget *>(dtpTime), static_cast<QWidget *>(edtMass)})
        w->installEventFilter(this);
    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormCustomMass\\");
    m_storage->Placement = TPlacementKind::Location;
    m_storage->SetWindowFileName(QStringLiteral("custom_mass.ini"));
    InstallFocusColoring(this);
}

TFormCustomMass::~TFormCustomMass() = default;

void TFormCustomMass::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // The whole number is selected, so the first digit typed replaces it.
    SafeSetFocus(edtMass);
    edtMass->selectAll();
}

bool TFormCustomMass::eventFilter(QObject *Watched, QEvent *Event)
{
    // Enter walks from date to time to mass to the OK button. Returning true consumes the key, so
    // it neither reaches the edit nor closes the dialog; a further press on the button confirms.
    if (isKey(Event, {Qt::Key_Return, Qt::Key_Enter})) {
        if (Watched == dtpDate)
            SafeSetFocus(dtpTime);
        else if (Watched == dtpTime)
            SafeSetFocus(edtMass);
        else
            SafeSetFocus(BtnOk);
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

void TFormCustomMass::AkcOkExecute()
{
    const double typed = edtMass->value();
    // Zero is not accepted as a mass or a count, and a piece entry also needs a known piece mass,
    // or the product below would be 0. The window stays open.
    if (typed <= 0 || (m_value->Mode == 2 && ProductUnitMass <= 0))
        return;
    // Piece counts are exempt, since the scale division concerns masses. A division index outside
    // 1 to 6 skips the check.
    if (m_value->Mode != 2 && m_options && m_options->ScaleDivisionIdx >= 1 && m_options->ScaleDivisionIdx <= 6) {
        const double rounded = m_options->RoundToScaleDivision(-1, typed);
        // Compared at the edit's decimals: what the operator sees is what counts.
        const double scale = std::pow(10.0, edtMass->decimals());
        // Scaling to whole numbers removes binary rounding noise. With two decimals 12.34 is
        // compared as 1234; against a rounded 12.35, compared as 1235, it differs. The operator is
        // then warned and sees the rounded value, but has to press OK again to accept it.
        if (std::llround(rounded * scale) != std::llround(typed * scale)) {
            sidewin::Warn(strtxtValCorrectionMass);
            edtMass->setValue(rounded);
            SafeSetFocus(edtMass);
            return;
        }
    }
    // Nothing has been written to the caller's value up to here, so the early returns above and
    // closing the window leave it unchanged.
    if (m_value->Mode == 2) {
        const TDecimal pieces = SpinDecimal(edtMass);
        // 40 pieces of 2.5 kg are stored as a mass of 100 kg, together with the count and the
        // piece mass it came from.
        m_value->Mass = pieces * ProductUnitMass;
        m_value->Pieces = pieces;
        m_value->UnitMass = ProductUnitMass;
    } else {
        // The unit's factor turns the entry into kilograms; without options it is 1.0, which
        // matches the "kg" label chosen in the constructor. Pieces and UnitMass are zeroed so that
        // nothing of an earlier piece entry remains.
        m_value->Mass = SpinMassKg(edtMass, m_options ? m_options->GetKgPerMassUnit() : 1.0);
        m_value->Pieces = 0;
        m_value->UnitMass = 0;
    }
    m_value->DateTime = QDateTimeToDelphi(QDateTime(dtpDate->date(), dtpTime->time()));
    accept();
}

// ---------------------------------------------------------------------------

TFormBigInfoBarier::TFormBigInfoBarier(QWidget *Owner, int IntervalMs, const QString &Text) : QDialog(Owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormBigInfoBarier"));
    // The title bar has no close button, so the message normally stays until its timer runs out.
    // Esc still closes it, as in any QDialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FormBigInfoBarier = this;
    auto *layout = new QVBoxLayout(this);
    LblInfo = new QLabel(Text, this);
    LblInfo->setWordWrap(true);
    LblInfo->setAlignment(Qt::AlignCenter);
    QFont f = LblInfo->font();
    f.setPointSize(20);
    f.setBold(true);
    LblInfo->setFont(f);
    LblInfo->setMinimumWidth(560);
    layout->addWidget(LblInfo);
    Timer = new QTimer(this);
    Timer->setSingleShot(true);
    Timer->setInterval(IntervalMs);
    connect(Timer, &QTimer::timeout, this, [this] {
        Timer->stop();
        accept();
    });
}

void TFormBigInfoBarier::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Started here and not in the constructor, so the interval counts from the moment the message
    // appears.
    Timer->start();
}

// ---------------------------------------------------------------------------

TFormCmbAssembly::TFormCmbAssembly(QWidget *Owner, int Left, int Top, const std::vector<TCardRec> &Records,
                                   QList<int> *Result, TWeightOpt *Options)
    : QDialog(Owner, Qt::Popup | Qt::FramelessWindowHint), m_result(Result), m_pos(Left, Top)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormCmbAssembly"));
    FormCmbAssembly = this;
    // The orange background shows through the three-pixel layout margin and forms a border around
    // the list.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, FrameFocusColor());
    setPalette(p);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    lvAssembly = new QTreeWidget(this);
    lvAssembly->setObjectName(QStringLiteral("lvAssembly"));
    lvAssembly->setRootIsDecorated(false);
    lvAssembly->setAllColumnsShowFocus(true);
    lvAssembly->setColumnCount(4);
    // The headings follow the names configured for the station; a missing table or an empty name
    // falls back to the fixed word.
    const QString customer = Options && Options->CustomerTable && !Options->CustomerTable->Name.isEmpty()
                                 ? Options->CustomerTable->Name
                                 : QStringLiteral("Kontrahent");
    const QString product = Options && Options->DictionaryTables[0] && !Options->DictionaryTables[0]->Name.isEmpty()
                                ? Options->DictionaryTables[0]->Name
                                : QStringLiteral("Produkt");
    lvAssembly->setHeaderLabels({QStringLiteral("Nr karty"), QStringLiteral("ID zestawu"), customer, product});
    int c = 0;
    for (int w : {80, 80, 270, 280})
        lvAssembly->setColumnWidth(c++, w);
    // Rows are added in the order of Records and never sorted, so a row's index is also the
    // record's index. AkcOkExecute relies on this; turning on sorting would make it report the
    // wrong record.
    for (const TCardRec &r : Records) {
        auto *item = new QTreeWidgetItem(lvAssembly);
        item->setText(0, r.CardNumber);
        item->setText(1, r.DataSetId);
        item->setText(2, r.CustomerName);
        // Trimming removes the joining space when the code or the value is empty.
        item->setText(3, (r.TabCode[0] + QLatin1Char(' ') + r.TabValue[0]).trimmed());
    }
    layout->addWidget(lvAssembly);
    resize(747, 150);
    lvAssembly->installEventFilter(this);
    connect(lvAssembly, &QTreeWidget::itemDoubleClicked, this, &TFormCmbAssembly::AkcOkExecute);
    connect(lvAssembly, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *now, QTreeWidgetItem *before) {
        // The row that has the focus is drawn bold.
        for (QTreeWidgetItem *it : {before, now}) {
            if (!it)
                continue;
            for (int i = 0; i < 4; ++i) {
                QFont f = it->font(i);
                f.setBold(it == now);
                it->setFont(i, f);
            }
        }
    });
}

void TFormCmbAssembly::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    move(m_pos);
    // The zero timer delays this until control is back in the event loop, after the popup has been
    // shown and moved. The window is the timer's context, so the call is dropped if the popup is
    // deleted first.
    QTimer::singleShot(0, this, [this] {
        SafeSetFocus(lvAssembly);
        if (lvAssembly->topLevelItemCount() > 0) {
            lvAssembly->setCurrentItem(lvAssembly->topLevelItem(0));
            // AkcOkExecute reads the selected rows, not the current one, so the first row is
            // selected explicitly and Enter works at once.
            lvAssembly->topLevelItem(0)->setSelected(true);
        }
    });
}

bool TFormCmbAssembly::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == lvAssembly && isKey(Event, {Qt::Key_Return, Qt::Key_Enter})) {
        AkcOkExecute();
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

void TFormCmbAssembly::AkcOkExecute()
{
    // The result is cleared before the selection is checked, so an earlier index cannot be taken
    // for a new choice. With nothing selected the popup stays open; choosing the third row leaves
    // the single entry 2.
    if (m_result)
        m_result->clear();
    const QList<QTreeWidgetItem *> sel = lvAssembly->selectedItems();
    if (sel.isEmpty())
        return;
    if (m_result)
        m_result->append(lvAssembly->indexOfTopLevelItem(sel.first()));
    accept();
}

// ---------------------------------------------------------------------------

TFrameWLstEdit::TFrameWLstEdit(QWidget *Owner) : QFrame(Owner)
{
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    LblTitle = new QLabel(this);
    LblTitle->setMinimumWidth(140);
    EdtValue = new QLineEdit(this);
    // The operator cannot type here. The text is set through SetValue, which keeps the field and
    // the edit the same.
    EdtValue->setReadOnly(true);
    BtnChange = new QPushButton(QStringLiteral("Zmień"), this);
    BtnChange->setAutoDefault(false);
    layout->addWidget(LblTitle);
    layout->addWidget(EdtValue, 1);
    layout->addWidget(BtnChange);
    // Both controls are watched, because focus events go to the control and not to the frame
    // around it.
    for (QWidget *w : {static_cast<QWidget *>(EdtValue), static_cast<QWidget *>(BtnChange)})
        w->installEventFilter(this);
    // Comes last because it clears the label and the edit created above. A new row is therefore
    // hidden and disabled until SetActive(true).
    Reset();
}

// Returns the row to its state after construction, so it can be used for another item without ids
// or texts of the last one.
void TFrameWLstEdit::Reset()
{
    Id = 0;
    Title.clear();
    Value.clear();
    InitialValue.clear();
    InitialId = 0;
    ParentId = 0;
    ParentValue.clear();
    WasteId = 0;
    LblTitle->clear();
    EdtValue->clear();
    SetActive(false);
}

void TFrameWLstEdit::SetActive(bool Flag)
{
    Active = Flag;
    setEnabled(Flag);
    setVisible(Flag);
}

void TFrameWLstEdit::SetTitle(const QString &Text)
{
    Title = Text;
    LblTitle->setText(Text);
}

// InitialValue is left alone, so the starting text can still be compared with the present one.
void TFrameWLstEdit::SetValue(const QString &Text)
{
    Value = Text;
    EdtValue->setText(Text);
}

bool TFrameWLstEdit::eventFilter(QObject *Watched, QEvent *Event)
{
    // Moving from the edit to the button sends a focus-out and then a focus-in, so the frame ends
    // up orange. The event is passed on in any case; the filter just watches.
    if (Event->type() == QEvent::FocusIn)
        colourFrame(this, true);
    else if (Event->type() == QEvent::FocusOut)
        colourFrame(this, false);
    return QFrame::eventFilter(Watched, Event);
}

TFrameWLstInfo::TFrameWLstInfo(QWidget *Owner) : QFrame(Owner)
{
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    LblTitle = new QLabel(this);
    LblTitle->setMinimumWidth(140);
    EdtValue = new QLineEdit(this);
    // The limit holds for text set by SetValue as well as for typed text: QLineEdit cuts off what
    // is longer.
    EdtValue->setMaxLength(250);
    layout->addWidget(LblTitle);
    layout->addWidget(EdtValue, 1);
    EdtValue->installEventFilter(this);
    LblTitle->installEventFilter(this);
    Reset();
}

// The edit itself holds the value, so this returns what the operator has typed so far, with no
// separate copy to keep in step.
QString TFrameWLstInfo::Value() const { return EdtValue->text(); }

// NumericOnly and Required are dropped as well, so they have to be set after a Reset, not before
// it.
void TFrameWLstInfo::Reset()
{
    SetActive(false);
    NumericOnly = false;
    Required = false;
    Id = 0;
    EdtValue->clear();
    SetTitle(QString());
}

void TFrameWLstInfo::SetActive(bool Flag)
{
    Active = Flag;
    setEnabled(Flag);
    setVisible(Flag);
}

void TFrameWLstInfo::SetTitle(const QString &Text)
{
    Title = Text;
    LblTitle->setText(Text);
}

void TFrameWLstInfo::SetValue(const QString &Text) { EdtValue->setText(Text); }

bool TFrameWLstInfo::eventFilter(QObject *Watched, QEvent *Event)
{
    // The title label does not take the focus, so it is watched for the mouse instead:
    // QEvent::Enter is the pointer arriving over it, not the Enter key.
    if (Event->type() == QEvent::FocusIn || (Watched == LblTitle && Event->type() == QEvent::Enter))
        colourFrame(this, true);
    else if (Event->type() == QEvent::FocusOut || (Watched == LblTitle && Event->type() == QEvent::Leave))
        colourFrame(this, false);
    return QFrame::eventFilter(Watched, Event);
}
