#pragma once
// The pieces the invoice subsystem's list and criteria windows share: actions with
// their hints, the read-only grids, a read-only edit with its pick and clear buttons,
// a date range, moving in a grid, the export of a grid, and the month names.

#include <QStringList>

#include <initializer_list>

class QAction;
class QDateEdit;
class QHBoxLayout;
class QLineEdit;
class QObject;
class QTableView;
class QWidget;

namespace invlist {

QAction *MakeAction(QObject *Parent, const char *Name, const char *Caption, const char *Hint = nullptr);
// A read-only grid of whole rows, the selected row in bold.
QTableView *MakeGrid(QWidget *Parent, const char *Name);
// The edit beside a tool button for each action.
QHBoxLayout *PickerRow(QWidget *Parent, QLineEdit *Edit, std::initializer_list<QAction *> Actions);
// "from - to".
QHBoxLayout *DateRangeRow(QWidget *Parent, QDateEdit *From, QDateEdit *To);
// Date edits with the station's short date format and a calendar.
void SetUpDateEdits(std::initializer_list<QDateEdit *> Edits);
// Moves the current row by Delta (clamped to the rows; far moves fetch every row first).
void MoveGridRow(QTableView *Grid, int Delta);
// The export wizard over every row of the grid's model, modal; the grid waits meanwhile.
void ExportGrid(QWidget *Owner, QTableView *Grid);
// "styczeń" ... "grudzień".
const QStringList &MonthNames();

} // namespace invlist
