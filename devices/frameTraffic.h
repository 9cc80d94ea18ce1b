#pragma once
// The traffic panel of one scale in the weighing window: the scale's name, the
// inner and outer traffic lights on the left and on the right with a change
// button each, an "OK" button for the semi-automatic mode, and the open and
// close buttons of the left and right barriers with a status label each. Only
// what the light modules drive for the scale is shown. The panel talks to no
// device: its actions call the station's light and barrier operations through
// the context, and its owner paints the lamps through the Show operations.

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <functional>

class TScale;
class TTrafficLight;

// What the panel needs of the station.
struct TTrafficFrameContext
{
    std::array<TTrafficLight *, 3> Modules{}; // light modules 1..3, not owned
    TScale *Scale = nullptr;                  // the panel's scale, for its traffic phase
    QString ScaleName;
    // The main window's light and barrier operations (scale index; lights 0
    // inner, 1 outer).
    std::function<void(int scaleIndex, int lights)> SwitchLeftLights, SwitchRightLights;
    std::function<void(int scaleIndex)> OpenLeftBarrier, CloseLeftBarrier, OpenRightBarrier, CloseRightBarrier;
    // Records the scale's barrier side (1 left, 2 right) for the scale's logic.
    std::function<void(int scaleIndex, int side)> SetBarrierSide;
};

class TFrameTraffic : public QFrame
{
    Q_OBJECT
public:
    TFrameTraffic(QWidget *owner, const TTrafficFrameContext &context, int scaleIndex);

    int ScaleIndex = 0;
    TTrafficFrameContext Context;

    QLabel *PnlHeader;
    QPushButton *BtnOk;
    // Inner lights (red, green, housing) and outer lights, left and right.
    QFrame *ShpRedLeft, *ShpGreenLeft, *ShapeTrLeft, *ShpRedRight, *ShpGreenRight, *ShapeTrRight;
    QFrame *shpTrLeft2, *shpRedLeft2, *shpGreenLeft2, *shpTrRight2, *shpRedRight2, *shpGreenRight2;
    QPushButton *btnL, *btnL2, *btnR, *btnR2;
    QLabel *imgScale;
    QPushButton *btnSzlabanOpenL, *btnSzlabanCloseL, *btnSzlabanOpenR, *btnSzlabanCloseR;
    QLabel *lblSzlabanStatusL, *lblSzlabanStatusR;
    QAction *actTrfLChange, *actTrfLChange2, *actTrfRChange, *actTrfRChange2, *actTrfOk;
    QAction *actBarrierLOpen, *actBarrierLClose, *actBarrierROpen, *actBarrierRClose;
    QTimer TimerActSzlabany; // 2000 ms

    void UseLargeFont();
    void ApplyWorkMode(int mode);

    void ShowLeftGreen();
    void ShowOuterLeftGreen();
    void ShowRightGreen();
    void ShowOuterRightGreen();
    void ShowLeftRed();
    void ShowOuterLeftRed();
    void ShowRightRed();
    void ShowOuterRightRed();
    // A barrier status label (side 0 left, 1 right): 1 open, 0 closed.
    void ShowBarrierState(int side, int state);

    // The colour a lamp shape shows now.
    static QColor LampColour(const QFrame *lamp);

private:
    bool AnyModuleHasLights() const;
    bool AnyModuleHasBarrier() const;
    void Barrier(bool leftButton, bool open);
    static void Paint(QFrame *lit, QFrame *dark, const QColor &colour);
    bool Swapped() const;
};
