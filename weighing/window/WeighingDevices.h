#pragma once
// The devices the weighing window uses after a stored weighing, reached without
// the later libraries that drive them: the outer ticket printers beside the scale
// (driven by the printouts), the grain analysers' waiting window and the stock
// window (the stock side). Each later library installs its function when it starts; unset, the
// window tells the operator what was left undone and goes on.
#include <QString>

#include <functional>

class QWidget;
class TWeightOpt;

namespace weighwin {

// Which outer ticket printer prints after a scale weighing (0 the first, 1 the
// second, -1 none): the first printer when it is set up, its box in the side
// frame is ticked and it prints this kind of weighing (IsWgtFirst for a first
// weighing, IsWgtSecond for a second or single one); otherwise the second one
// under the same conditions. Only while the control module runs its
// outer-printers program.
int ChooseOuterPrinter(const TWeightOpt &Options, int RecordKind, bool Box1, bool Box2);

// Prints the ticket of a stored weighing on outer printer Index (0 or 1); false
// when it could not be sent (the link reports later failures itself).
using TOuterTicketPrinter = std::function<bool(TWeightOpt *Options, int Index, int WeighingId)>;
TOuterTicketPrinter &OuterTicketPrinter();
// The one road of an outer ticket; without the printouts the operator is told.
bool PrintOuterTicket(TWeightOpt *Options, int Index, int WeighingId);

// The grain analysis of a stored weighing is due: grain import on, at least one
// analyser switched on at this station, and a single weighing, a first one with
// GrainIsFirst or a second one with GrainIsSecond.
bool GrainAnalysisDue(const TWeightOpt &Options, int RecordKind);

// The modal window that waits for the analysers' results of the weighing and
// stores them as the weighing's parameters. The weighing is stored already: how
// the window closes changes nothing of it.
using TGrainWaitingWindow = std::function<void(QWidget *Owner, int WeighingId, TWeightOpt *Options)>;
TGrainWaitingWindow &GrainWaitingWindow();
// Runs the waiting window; false (with the operator told) when it is not built.
bool WaitForGrainAnalysis(QWidget *Owner, int WeighingId, TWeightOpt *Options);

// The stock window, opened from the weighing window's "Magazyn" label (shown with the
// stock option only while the stock side has set it).
using TStoreWindow = std::function<void(QWidget *Owner, TWeightOpt *Options)>;
TStoreWindow &StoreWindow();

// The stock confirmation of a completed weighing (stock handled, and the station does
// not book without confirming): the operator confirms the stock operations the stored
// weighing booked, or corrects them in the stock window.
using TStockConfirmation = std::function<void(QWidget *Owner, int WeighingId, TWeightOpt *Options)>;
TStockConfirmation &StockConfirmation();
// Whether a completed weighing asks for the stock confirmation.
bool StockConfirmationDue(const TWeightOpt &Options);

} // namespace weighwin
