#pragma once
// The assembly of the whole station: every later subsystem registers its windows,
// services and the joins it fills for the libraries below it. The station
// program runs it once before its main window is made; the tests that try the
// station as the operator gets it run the same.

// Registers every subsystem with the shell (one line per subsystem in
// shell/SubsystemWindows.inc). Running it twice does no harm.
void AssembleStation();

// After the main window has built the station: logs every join that nothing
// filled, so a missing one is seen at the first start. Returns how many.
int ReportUnfilledStationSlots();
