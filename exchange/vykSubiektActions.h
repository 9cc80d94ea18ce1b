#pragma once
// The Subiekt actions of the weighing window: a warehouse document for the weighing
// just stored, and the copies of Subiekt's customers and products. Added to the
// window's "..." menu only while the Subiekt link is set up ([Subiekt] CreateDocuments).
class QWidget;
class TFormDoubleWeight;
class TWeightOpt;

void AddSubiektActions(TFormDoubleWeight *Window);
// Prepares the weighing, asks for the document its receipt type calls for and tells
// the outcome.
void SubiektDocumentForWeighing(TWeightOpt *Options, int WeighingId);
// Asks, connects on a worker under the progress window, copies, tells the outcome;
// Ran (when given) tells whether the copy was tried (not declined).
bool SubiektSynchronise(QWidget *Owner, TWeightOpt *Options, int Kind, bool *Ran = nullptr);
