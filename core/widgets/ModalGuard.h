#pragma once
// A modal window is never left hidden behind a minimised owner: while a modal window
// is open, a window it belongs to that is minimised comes back at once and the modal
// window stays in front (the desktop hides a minimised window's dialogs, and the
// modal one would then block every other window of the program unseen).

// Installed once on the application; the main window does it at its creation.
void InstallModalGuard();
