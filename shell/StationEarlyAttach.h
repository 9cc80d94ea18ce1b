#pragma once
// Before the application object and the main window are made: starts attaching the station database with the
// settings file's values, beside the making of the texts and windows; the window's
// database step then takes that attach (and reports its failure as ever). Nothing
// when the settings file cannot be read: the window's creation tells it.
void BeginStationDatabaseAttach();
// A start that ends before its main window (a second copy of the program) waits for
// that attach and lets the database go.
void AbandonStationDatabaseAttach();
