#pragma once
// Forward-only reading of a dataset, for readers that walk a long result once from
// start to end (a file written from thousands of rows): each Next replaces the current
// row instead of keeping it, so the rows read are not held in memory. Set before Open;
// the mode stays until set off. While on, the dataset holds just its current row:
// RecordCount is 1 (0 when empty), RecNo stays 1, First and SetRecNo do not move,
// RowValue reaches row 0 only, and when the transaction ends the rest of the cursor is
// dropped instead of read.
#include "core/vykDb.h"

void SetForwardOnly(TDbDataSet &DataSet, bool On);
bool IsForwardOnly(const TDbDataSet &DataSet);
