#pragma once
// Puts the settings window behind the main window's settings action.

// Installs the factory the main window's options cycle uses (call once at start).
void RegisterOptionsDialog();
