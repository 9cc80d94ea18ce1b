#pragma once
// The open windows that show the yard's lamps, barrier labels and light mode, as
// the main window's light control sees them: the weighing window's traffic
// frames and the unattended-weighing window. Whichever is open at the moment of
// a call is used; none open, nothing is shown.
#include "shell/LightControl.h"

class TFrameExt;

class TStationLightWindows : public ILightWindows
{
public:
    bool HasTrafficFrame() const override;
    void ShowLamp(int scaleIndex, TLamp lamp, bool green) override;
    bool HasAutomatWindow() const override;
    void ShowBarrierLabel(bool automat, int frameScale, int side, int state) override;
    bool SelectTrafficMode(int mode) override;

private:
    static TFrameExt *trafficFrames();
};
