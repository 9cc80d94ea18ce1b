#pragma once
// Unattended weighing's registration with the shell: the terminal module behind
// the yard's device events and the automatic weighing window behind the main
// menu's action.
void RegisterAutomatWindows();

class QWidget;
// The terminal list table of a grid window: its dictionary table's index + 2 for a
// dictionary grid, 1 (customers) otherwise.
int TerminalListTableOf(const QWidget *grid);
