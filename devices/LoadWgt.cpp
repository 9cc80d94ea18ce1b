#include "devices/LoadWgt.h"

TLoadWgt::TOutput TLoadWgt::OutputStep()
{
    if (!Running)
        return TOutput::Off;
    if (CurrentMass == NoReading) {
        ++MissingCount;
        if (MissingCount >= MissingLimit) {
            Running = false;
            NoConnection = true;
            return TOutput::Off;
        }
        return TOutput::Keep;
    }
    MissingCount = 0;
    NoConnection = false;
    if (CurrentMass >= StopGross) {
        Running = false;
        Finished = true;
        return TOutput::Off;
    }
    return TOutput::On;
}
