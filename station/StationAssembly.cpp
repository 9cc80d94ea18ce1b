#include "station/StationAssembly.h"

#include "core/vykStationSlot.h"

// Each subsystem's registration entry (void f()), defined in its own library.
#define VYK_REGISTER(f) void f();
#include "shell/SubsystemWindows.inc"
#undef VYK_REGISTER

void AssembleStation()
{
#define VYK_REGISTER(f) f();
#include "shell/SubsystemWindows.inc"
#undef VYK_REGISTER
}

int ReportUnfilledStationSlots() { return LogEmptyStationSlots(); }
