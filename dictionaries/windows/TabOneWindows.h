#pragma once
// The product windows the tab-one list opens: the product editor (Id 0 adds) and
// the product's note lines.

class QWidget;
class TCnfTable;
class TWeightOpt;

void OpenProductEditor(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table, int Id);
void OpenProductNotes(QWidget *Owner, int ProductId);
