#pragma once
// Vehicle-position protection: the position sensors of each protected scale, fed
// from the inputs of the light and barrier module (or, for a scale of another
// station, from the input status that comes with each remote reading), and the
// check before a weighing.

#include <QString>

#include <array>
#include <functional>

#include "devices/vykScaleProtect.h"

// The eight slot values in decimal followed by "00000000": the 16-character input
// status a station serving remote clients sends with each reading of the scale.
QString GetInputStateText(const TScaleForProtect &scale);

// The slot values of every protected local scale after an input report: without the
// module every slot reports a bad position; otherwise slot j by the scale's logic
// (0: input off is bad, 1: input on is bad; other logics leave the slots).
// isRemoteClient(index) tells the scales whose slots come with their readings instead.
void RefreshScaleProtectSlots(TScaleProtect &protect, bool moduleConnected, const std::array<bool, 8> &inputs,
                              const std::function<bool(int)> &isRemoteClient);

// Before a weighing: ok when the position is right (or protection is off); otherwise
// canOverride says whether the operator may weigh anyway.
struct TPositionCheck
{
    bool Ok = true;
    bool CanOverride = true;
};
TPositionCheck CheckVehiclePosition(const TScaleProtect &protect, int scaleIndex, bool terminalsOk);

// The main window's information text for the protection state; empty: hidden.
QString ScaleProtectPanelText(const TScaleProtect &protect, bool moduleConnected);
