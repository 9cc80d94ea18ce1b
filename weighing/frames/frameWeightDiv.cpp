/*
 * Shows and edits one weighing part's split value and dirt deduction in a single row, converting
 * between kilograms and the station's display unit. Init supplies the options behind the unit
 * names, decimals and conversions, so SetSplitMode and SetDirtVisible belong after it, and
 * ShowValues after those. The split mode decides how the split value is read and written. Changes
 * that affect space end in layoutRows, which places the widgets by hand from their measured sizes.
 * An event filter on the three edits handles Enter, Escape and the focus colour.
 */
#include "weighing/frames/frameWeightDiv.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

#include "core/widgets/vykDecimalSpinBox.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/frmMainVyk.h"
#include "shell/vykScaleOptions.h"
#include "shell/vykWeightClasses.h"

namespace {

const QString kDirtCaption = QStringLiteral("ZANIECZYSZCZENIE");
constexpr int kEditWidth = 90;
constexpr int kLargeEditWidth = 120;

QDoubleSpinBox *massEdit(QWidget *parent, const char *name)
{
    auto *e = new TDecimalSpinBox(parent);
    e->setObjectName(QLatin1String(name));
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setAlignment(Qt::AlignRight);
    e->setKeyboardTracking(true);
    e->setMinimum(0);
    return e;
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

void placeLabel(QLabel *l, int x, int h)
{
    l->adjustSize();
    l->move(x, (h - l->height()) / 2);
}

int rightOf(const QWidget *w) { return w->x() + w->width(); }

} // namespace

int MassEditDecimals(const TWeightOpt *Options, bool SmallScale)
{
    if (!Options)
        return 0;
    if (Options->MassUnitIdx == 0 && SmallScale)
        return 2;
    return Options->GetMassDecimals();
}

bool IsSmallWeighingScale(const TWeightOpt *Options, int ScaleNumber)
{
    if (!Options || ScaleNumber < 1 || ScaleNumber > TWeightOpt::ScaleCount)
        return false;
    const auto &s = Options->Scales[size_t(ScaleNumber - 1)];
    return s && s->IsSmallWeighing;
}

QColor TFrmWeightDiv::FocusFrameColor() { return QColor(255, 149, 43); }

TFrmWeightDiv::TFrmWeightDiv(QWidget *Parent)
    : QFrame(Parent)
{
    setObjectName(QStringLiteral("FrmWeightDiv"));
    setAutoFillBackground(true);
    setMinimumHeight(30);
    // The frame is still hidden, so Qt holds the resize event back until it is shown. Sent at
    // once, it would run layoutRows on child pointers that are not set yet.
    resize(520, 30);

    pnlDiv = new QFrame(this);
    pnlDiv->setObjectName(QStringLiteral("pnlDiv"));
    LblTitle = label(pnlDiv, "LblTitle", QStringLiteral("WARTOŚĆ PODZIAŁU"));
    btnZero = new QToolButton(pnlDiv);
    btnZero->setObjectName(QStringLiteral("btnZero"));
    btnZero->setText(QStringLiteral("0"));
    btnZero->setToolTip(QStringLiteral("Wyzeruj wartość podziału"));
    btnZero->setFocusPolicy(Qt::NoFocus);
    seMassValue = massEdit(pnlDiv, "seMassValue");
    lblUnit = label(pnlDiv, "lblUnit", QStringLiteral("%"));

    pnlDirt = new QFrame(this);
    pnlDirt->setObjectName(QStringLiteral("pnlDirt"));
    lblDirtCaption = label(pnlDirt, "lblDirtCaption", kDirtCaption);
    seDirtKg = massEdit(pnlDirt, "seDirtKg");
    seDirtKg->setMaximum(SplitMassMaximum);
    lblUnit2 = label(pnlDirt, "lblUnit2", QStringLiteral("kg"));
    seDirtPercent = massEdit(pnlDirt, "seDirtPercent");
    seDirtPercent->setDecimals(2);
    seDirtPercent->setMaximum(100);
    lblPercentCaption = label(pnlDirt, "lblPercentCaption", QStringLiteral("%"));

    connect(btnZero, &QToolButton::clicked, this, &TFrmWeightDiv::btnZeroClick);
    for (QDoubleSpinBox *e : {seMassValue, seDirtKg, seDirtPercent})
        e->installEventFilter(this);
    paintFocus(false);
    SetSplitMode(false, false);
    layoutRows();
}

// Without options of its own or from the main window the split panel stays hidden and the unit is
// kg. The split mode flag is left as it was while the label goes back to %, so a split by mass is
// set with SetSplitMode after this.
void TFrmWeightDiv::Init(TWeightOpt *Options)
{
    m_options = Options ? Options : (FormMainVyk ? FormMainVyk->GetStationOptions() : nullptr);
    lblUnit->setText(QStringLiteral("%"));
    lblUnit2->setText(m_options ? m_options->GetMassUnitName() : QStringLiteral("kg"));
    pnlDiv->setVisible(m_options && m_options->DivPercent);
    lblDirtCaption->setText(m_options && m_options->ImpurityAsHumidity ? strtxtHumidityLarge : kDirtCaption);
    Clear();
    layoutRows();
}

void TFrmWeightDiv::Clear()
{
    seMassValue->setValue(0);
    seDirtKg->setValue(0);
    seDirtPercent->setValue(0);
}

// The number in the edit is not converted between the modes, but the new maximum limits it: 500
// entered as a mass becomes 100 as a percentage. Set the mode first and then show the value.
void TFrmWeightDiv::SetSplitMode(bool ByMass, bool SmallScale)
{
    m_byMass = ByMass;
    if (ByMass) {
        lblUnit->setText(m_options ? m_options->GetMassUnitName() : QStringLiteral("kg"));
        SetSpinEditDecimals(seMassValue, MassEditDecimals(m_options, SmallScale));
        seMassValue->setMaximum(SplitMassMaximum);
    } else {
        lblUnit->setText(QStringLiteral("%"));
        seMassValue->setDecimals(0);
        seMassValue->setSingleStep(1);
        seMassValue->setMaximum(SplitPercentMaximum);
    }
    layoutRows();
}

// A hidden panel is zeroed so that GetDirtKg and GetDirtPercent cannot return a deduction the
// operator no longer sees; showing it again starts from 0.
void TFrmWeightDiv::SetDirtVisible(bool Visible, bool SmallScale)
{
    pnlDirt->setVisible(Visible);
    if (!Visible) {
        seDirtKg->setValue(0);
        seDirtPercent->setValue(0);
    }
    SetSpinEditDecimals(seDirtKg, MassEditDecimals(m_options, SmallScale));
    layoutRows();
}

// isHidden rather than isVisible: inside a frame not yet shown isVisible is false for both panels,
// while isHidden still tells which one was switched off.
bool TFrmWeightDiv::IsSplitVisible() const { return !pnlDiv->isHidden(); }
bool TFrmWeightDiv::IsDirtVisible() const { return !pnlDirt->isHidden(); }

QWidget *TFrmWeightDiv::GetFirstEdit() const
{
    return IsSplitVisible() ? static_cast<QWidget *>(seMassValue) : static_cast<QWidget *>(seDirtKg);
}

void TFrmWeightDiv::AlignEdits(int Left)
{
    m_left = Left;
    layoutRows();
}

void TFrmWeightDiv::SetLargeFonts()
{
    m_large = true;
    for (QWidget *w : std::initializer_list<QWidget *>{LblTitle, seMassValue, lblUnit, btnZero, lblDirtCaption,
                                                       seDirtKg, lblUnit2, seDirtPercent, lblPercentCaption}) {
        QFont f = w->font();
        f.setPointSize(14);
        w->setFont(f);
    }
    setMinimumHeight(40);
    if (height() < 40)
        resize(width(), 40);
    layoutRows();
}

void TFrmWeightDiv::btnZeroClick() { seMassValue->setValue(0); }

double TFrmWeightDiv::kgPerUnit() const { return m_options ? m_options->GetKgPerMassUnit() : 1.0; }

// The split value is taken as kilograms or as a percentage by the current mode, and GetSplitValue
// reads it back the same way, so changing the mode in between changes its meaning.
void TFrmWeightDiv::ShowValues(const TDecimal &SplitValue, const TDecimal &DirtKg, const TDecimal &DirtPercent)
{
    if (m_byMass)
        SetSpinMassKg(seMassValue, SplitValue, kgPerUnit());
    else
        SetSpinDecimal(seMassValue, SplitValue);
    SetSpinMassKg(seDirtKg, DirtKg, kgPerUnit());
    SetSpinDecimal(seDirtPercent, DirtPercent);
}

TDecimal TFrmWeightDiv::GetSplitValue() const
{
    return m_byMass ? SpinMassKg(seMassValue, kgPerUnit()) : SpinDecimal(seMassValue);
}

TDecimal TFrmWeightDiv::GetDirtKg() const { return SpinMassKg(seDirtKg, kgPerUnit()); }
TDecimal TFrmWeightDiv::GetDirtPercent() const { return SpinDecimal(seDirtPercent); }

void TFrmWeightDiv::ShowDirtSums(double DirtKg, double DirtPercent, bool Editable)
{
    seDirtKg->setValue(DirtKg * (m_options ? m_options->GetMassUnitPerKg() : 1.0));
    seDirtPercent->setValue(DirtPercent);
    seDirtKg->setEnabled(Editable);
    seDirtPercent->setEnabled(Editable);
}

bool TFrmWeightDiv::AreDirtEditsEnabled() const { return seDirtKg->isEnabled() && seDirtPercent->isEnabled(); }

// Colours only the Window role; it shows because the frame fills its own background. The unfocused
// colour comes from the application palette, not from the frame's, which may still hold the focus
// colour.
void TFrmWeightDiv::paintFocus(bool On)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, On ? FocusFrameColor() : QApplication::palette().color(QPalette::Button));
    setPalette(p);
}

// Enter runs from the split value to the dirt mass, if shown, then to the dirt percentage and
// NextControl. If NextControl is unset or has been destroyed, its QPointer is null and the focus
// stays.
void TFrmWeightDiv::moveOn(QWidget *From)
{
    QWidget *to = nullptr;
    if (From == seMassValue)
        to = IsDirtVisible() ? static_cast<QWidget *>(seDirtKg) : NextControl.data();
    else if (From == seDirtKg)
        to = seDirtPercent;
    else
        to = NextControl.data();
    if (to)
        SafeSetFocus(to);
}

// Enter and Escape end here, so they cannot reach the dialog around the frame and press its
// default button or close it. Other keys and the focus events still go on to the edit.
bool TFrmWeightDiv::eventFilter(QObject *Watched, QEvent *Event)
{
    auto *edit = qobject_cast<QDoubleSpinBox *>(Watched);
    if (edit) {
        switch (Event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(Event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                moveOn(edit);
                return true;
            }
            if (key == Qt::Key_Escape)
                return true;
            break;
        }
        case QEvent::FocusIn: paintFocus(true); break;
        case QEvent::FocusOut: paintFocus(false); break;
        default: break;
        }
    }
    return QFrame::eventFilter(Watched, Event);
}

void TFrmWeightDiv::showEvent(QShowEvent *Event)
{
    // The light yellow of the focused edit is the window's colouring.
    InstallFocusColoring(window());
    layoutRows();
    QFrame::showEvent(Event);
}

void TFrmWeightDiv::resizeEvent(QResizeEvent *Event)
{
    QFrame::resizeEvent(Event);
    layoutRows();
}

void TFrmWeightDiv::layoutRows()
{
    const int h = height();
    const int editW = m_large ? kLargeEditWidth : kEditWidth;
    const int editH = std::min(h - 4, m_large ? 32 : 24);
    const int y = (h - editH) / 2;
    int dirtLeft = 0;
    if (IsSplitVisible()) {
        placeLabel(LblTitle, 4, h);
        const int bw = editH;
        // The edit starts at m_left unless the title and the zero button need more room. With
        // edits 24 high, a title ending at 114 needs 114 + 4 + 24 + 2 = 144, so 144 wins over 130
        // and the button goes to 118.
        const int x = std::max(m_left, rightOf(LblTitle) + 4 + bw + 2);
        seMassValue->setGeometry(x, y, editW, editH);
        if (m_large)
            btnZero->setGeometry(x - 2 - bw, 2, bw, h - 4);
        else
            btnZero->setGeometry(x - 2 - bw, y, bw, editH);
        placeLabel(lblUnit, rightOf(seMassValue) + 2, h);
        pnlDiv->setGeometry(0, 0, rightOf(lblUnit) + 10, h);
        dirtLeft = pnlDiv->width();
    }
    placeLabel(lblDirtCaption, 4, h);
    int x = rightOf(lblDirtCaption) + 8;
    // Positions here are relative to the dirt panel, which starts at 0 only without the split
    // panel; only then can m_left line this edit up with others in the window.
    if (!IsSplitVisible())
        x = std::max(m_left, x);
    seDirtKg->setGeometry(x, y, editW, editH);
    placeLabel(lblUnit2, rightOf(seDirtKg) + 2, h);
    seDirtPercent->setGeometry(rightOf(lblUnit2) + 10, y, editW * 2 / 3, editH);
    placeLabel(lblPercentCaption, rightOf(seDirtPercent) + 2, h);
    if (IsSplitVisible())
        pnlDirt->setGeometry(dirtLeft, 0, rightOf(lblPercentCaption) + 20, h);
    else
        pnlDirt->setGeometry(0, 0, std::max(width(), rightOf(lblPercentCaption) + 20), h);
    // A new minimum can resize the frame and run this method again. That settles because the
    // minimum depends on captions, fonts and edit sizes, not on the current width.
    setMinimumWidth(IsSplitVisible() && IsDirtVisible() ? rightOf(pnlDirt)
                    : IsSplitVisible()                  ? rightOf(pnlDiv)
                                                        : rightOf(lblPercentCaption) + 20);
}
