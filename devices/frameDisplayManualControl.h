#pragma once
// The one-line strip of the weighing window that puts an own text, or the
// vehicle's plate number, on the outer displays of the scale being weighed and
// gives them back to the automatic weight and after-weighing texts. It acts
// only on the displays that are active, belong to the current scale, speak
// "ADRIS" or "RGB Serial" and allow manual control.

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <functional>
#include <vector>

class TDisplay_Outer;

struct TDisplayStripContext
{
    std::array<TDisplay_Outer *, 3> Displays{}; // not owned
    std::function<int()> CurrentScaleNumber;    // 1..5
    // The weighing window's plate number; empty when no window is open.
    std::function<QString()> PlateNumber;
};

class TFrameDisplayManualControl : public QFrame
{
    Q_OBJECT
public:
    TFrameDisplayManualControl(QWidget *weighingWindow, const TDisplayStripContext &context);

    TDisplayStripContext Context;
    QLabel *lblDisplayControlText;
    QLineEdit *edtDisplayControl;
    QCheckBox *chbAutoMode;
    QPushButton *btnDisplayClear, *btnDisplayCommit, *btnDisplayCarNbr, *btnDisplayDefault;
    QAction *actDisplayClear, *actDisplayCommit, *actDisplayCarNbr, *actDisplayDefault;

    // The strip's displays.
    std::vector<TDisplay_Outer *> StripDisplays() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Commit();
    void ApplyAuto(bool on);
};
