#pragma once
// Unattended weighing's registration with the shell: the terminal module behind
// the yard's device events and the automatic weighing window behind the main
// menu's action.
void RegisterAutomatWindows();
