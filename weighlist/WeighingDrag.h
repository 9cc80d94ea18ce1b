#pragma once
// A stored weighing dragged out of a weighing list grid, as the invoice editor takes
// it: the current row's ID and USUNIETY and the name of the grid it came from.

#include <QString>

#include <optional>

class QMimeData;
class QTableView;

struct TDraggedWeighing
{
    int Id = 0;
    bool Deleted = false;
    QString SourceName; // the grid's object name ("DBGrid": the weighing list)
};

QString WeighingDragMimeType();
// The data of one dragged weighing.
QMimeData *WeighingDragData(const TDraggedWeighing &Weighing);
std::optional<TDraggedWeighing> DecodeWeighingDrag(const QMimeData *Data);
// The weighing of a grid row (its model a database grid model); nothing for none.
std::optional<TDraggedWeighing> WeighingOfRow(const QTableView *Grid, int Row);
// Pressing the left button on a data row and moving the mouse drags that weighing.
void EnableWeighingDrag(QTableView *Grid);
