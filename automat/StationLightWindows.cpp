/*
 * Passes lamp, barrier and light mode changes on to the open windows, reading the window pointers
 * afresh on each call, so that a window may open or close between calls and a call without one
 * does nothing or returns false.
 */
#include "automat/StationLightWindows.h"

#include "automat/frmAutomat.h"
#include "weighing/frames/frameExt.h"
#include "weighing/window/frmDoubleWeight.h"

TFrameExt *TStationLightWindows::trafficFrames()
{
    if (!FormDoubleWeight || !FormDoubleWeight->FrameExt)
        return nullptr;
    TFrameExt *f = FormDoubleWeight->FrameExt;
    // The frame counts only if it has its traffic page and at least one traffic frame.
    return f->Pages().Traffic && !f->TrafficFrames().empty() ? f : nullptr;
}

bool TStationLightWindows::HasTrafficFrame() const { return trafficFrames() != nullptr; }

void TStationLightWindows::ShowLamp(int scaleIndex, TLamp lamp, bool green)
{
    TFrameExt *f = trafficFrames();
    if (!f)
        return;
    // There is no dark state here: green being false means red.
    switch (lamp) {
    case TLamp::LeftInner:
        green ? f->SetLeftGreen(scaleIndex) : f->SetLeftRed(scaleIndex);
        break;
    case TLamp::LeftOuter:
        green ? f->SetLeft2Green(scaleIndex) : f->SetLeft2Red(scaleIndex);
        break;
    case TLamp::RightInner:
        green ? f->SetRightGreen(scaleIndex) : f->SetRightRed(scaleIndex);
        break;
    case TLamp::RightOuter:
        green ? f->SetRight2Green(scaleIndex) : f->SetRight2Red(scaleIndex);
        break;
    }
}

bool TStationLightWindows::HasAutomatWindow() const { return FormAutomat != nullptr; }

void TStationLightWindows::ShowBarrierLabel(bool automat, int frameScale, int side, int state)
{
    // A label meant for the unattended window is dropped when that window is closed; it does not
    // fall back to the traffic frames.
    if (automat) {
        if (FormAutomat)
            FormAutomat->ShowBarrierState(frameScale, side, state);
        return;
    }
    if (TFrameExt *f = trafficFrames())
        f->ShowBarrierState(frameScale, side, state);
}

bool TStationLightWindows::SelectTrafficMode(int mode)
{
    TFrameExt *f = trafficFrames();
    return f && f->SelectTrafficMode(mode);
}
