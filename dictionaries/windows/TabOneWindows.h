#pragma once
// The product windows the tab-one list opens: the product editor (Id 0 adds) and
// the product's note lines; and what the product editor needs of the weighing window.

#include <QString>

#include <functional>

class QWidget;
class TCnfTable;
class TWeightOpt;

// Opens the product editor modally unless one is open already: Id 0 adds, another
// id edits the stored product (read afresh).
void OpenProductEditor(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table, int Id);
// The weighing window's add-new command of its product field; Name: the text the
// operator typed into the field without a pick (the new product's name).
void OpenProductEditorFromWeighing(QWidget *Owner, TWeightOpt *Options, const QString &Name = QString());
// Opens the note window of the product unless one is open already.
void OpenProductNotes(QWidget *Owner, int ProductId);

// The weighing window's dirt panel, set by the weighing window while it is open:
// whether its split-and-dirt frame shows the dirt panel, and taking a product's dirt
// (the mass in the station's display unit, the percentage). Unset: no panel.
struct TWeighingDirtTarget
{
    std::function<bool()> Shown;
    std::function<void(double DirtMass, double DirtPercent)> Take;
};
TWeighingDirtTarget &WeighingDirtTarget();
