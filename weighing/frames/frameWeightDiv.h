#pragma once
// The split-and-dirt row of a weighing part: the part's split value (its share of
// the load, a percentage or a mass in the station's unit) and its dirt deduction
// (a mass and a percentage). The values belong to the part; the owning window
// moves them between this frame and the part. While the part carries impurity
// lines (TFrameDirtList) the dirt edits show their sums and are locked.
//
// Public interface, for the windows that embed it:
//   TFrmWeightDiv(parent)                 - builds the frame, nothing shown yet
//   Init(options)                         - unit labels, split panel by the station's
//                                           split support (DivPercent), humidity caption
//                                           (ImpurityAsHumidity), values cleared;
//                                           null options: the main window's
//   Clear()                               - split value, dirt mass and percent to 0
//   SetSplitMode(byMass, smallScale)      - the split edit as a mass (unit, 999999) or a
//                                           percentage (0 decimals, step 1, 100)
//   SetDirtVisible(visible, smallScale)   - shows or hides the dirt panel (hiding zeroes
//                                           the dirt) and sets the dirt mass decimals
//   GetFirstEdit()                        - seMassValue with the split panel, else seDirtKg
//   AlignEdits(left), SetLargeFonts()     - layout
//   NextControl                           - where Enter goes after the last edit
//   ShowValues / GetSplitValue / GetDirtKg / GetDirtPercent
//                                         - the values in kg (mass) and percent; the
//                                           frame converts to and from the display unit
//   ShowDirtSums(kg, percent, editable)   - the dirt list's impurity sums
// Masses go in and come out in kilograms; the edits show the station's unit.
#include <QFrame>
#include <QPointer>

#include "core/decimal/Decimal.h"

class QDoubleSpinBox;
class QLabel;
class QToolButton;
class TWeightOpt;

// Decimals of a mass edit: 2 on a small-weighing scale with the kg unit, else the
// station unit's decimals (kg 0, Mg 3, t 2).
int MassEditDecimals(const TWeightOpt *Options, bool SmallScale);
// The small-weighing flag of scale 1..5; false for any other number.
bool IsSmallWeighingScale(const TWeightOpt *Options, int ScaleNumber);

class TFrmWeightDiv : public QFrame
{
    Q_OBJECT
public:
    static constexpr double SplitMassMaximum = 999999;
    static constexpr double SplitPercentMaximum = 100;

    explicit TFrmWeightDiv(QWidget *Parent = nullptr);

    void Init(TWeightOpt *Options = nullptr);
    void Clear();
    void SetSplitMode(bool ByMass, bool SmallScale);
    void SetDirtVisible(bool Visible, bool SmallScale);
    QWidget *GetFirstEdit() const;
    void AlignEdits(int Left);
    void SetLargeFonts();
    void btnZeroClick();

    bool IsSplitByMass() const { return m_byMass; }
    bool IsSplitVisible() const;
    bool IsDirtVisible() const;
    // Split value: kg when split by mass, else a percentage. Dirt in kg and percent.
    void ShowValues(const TDecimal &SplitValue, const TDecimal &DirtKg, const TDecimal &DirtPercent);
    TDecimal GetSplitValue() const;
    TDecimal GetDirtKg() const;
    TDecimal GetDirtPercent() const;
    // The sums of the part's impurity lines; the dirt edits are open only while
    // Editable (no impurity line).
    void ShowDirtSums(double DirtKg, double DirtPercent, bool Editable);
    bool AreDirtEditsEnabled() const;

    QPointer<QWidget> NextControl;
    TWeightOpt *Options() const { return m_options; }

    QFrame *pnlDiv;
    QLabel *LblTitle;
    QDoubleSpinBox *seMassValue;
    QLabel *lblUnit;
    QToolButton *btnZero;
    QFrame *pnlDirt;
    QLabel *lblDirtCaption;
    QDoubleSpinBox *seDirtKg;
    QLabel *lblUnit2;
    QDoubleSpinBox *seDirtPercent;
    QLabel *lblPercentCaption;

    // The frame's colour while one of its edits has the focus.
    static QColor FocusFrameColor();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    void paintFocus(bool On);
    void moveOn(QWidget *From);
    void layoutRows();
    double kgPerUnit() const;

    TWeightOpt *m_options = nullptr;
    bool m_byMass = false;
    bool m_large = false;
    int m_left = 130;
};
