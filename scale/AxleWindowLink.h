#pragma once
// What the axle printout parsers (codes 60 and 75) hand to the open axle-by-axle
// weighing window. The window lives in the weighing subsystem, above the scale
// library; it implements this interface and sets FormAxleDynamicWgt while it is
// open (nullptr when no axle weighing window is open). Main thread only.

class TAxleWeighingWindow
{
public:
    virtual ~TAxleWeighingWindow() = default;
    // One axle mass of the scale (1..5); Total is false for a single axle.
    virtual void AddAxleMass(int ScaleNo, bool Total, double Mass) = 0;
    virtual void ShowSpeed(int ScaleNo, double Speed) = 0;
    // The indicator reported a failed axle weighing.
    virtual void SetError() = 0;
    // The printout is over; IndicatorTotal -1 = no indicator total to compare.
    virtual void FinishWeighing(int ScaleNo, double IndicatorTotal) = 0;
    // A new printout begins: the axles gathered so far are dropped.
    virtual void Restart(int ScaleNo) = 0;
};

// The open axle weighing window, or none.
extern TAxleWeighingWindow *FormAxleDynamicWgt;
