#include "weighing/window/WeighingDevices.h"

#include "core/vykStationSlot.h"

#include "core/vykResources.h"
#include "devices/cGrainManager.h"
#include "devices/vykOuterPrinter.h"
#include "shell/vykWeightClasses.h"
#include "weighing/frames/frameWeightAddings.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/sidewin/SideCommon.h"

namespace weighwin {

int ChooseOuterPrinter(const TWeightOpt &Options, int RecordKind, bool Box1, bool Box2)
{
    if (!TFrameWeightAddings::RunsOuterPrinterProgram(&Options))
        return -1;
    const bool first = RecordKind == TWeighingItem::KindFirst;
    auto prints = [&](int Index, bool Box) {
        const TOuterPrinter *p = Options.OuterPrinters[size_t(Index)].get();
        return Box && p && p->IsConfigured() && (first ? p->IsWgtFirst : p->IsWgtSecond);
    };
    if (prints(0, Box1))
        return 0;
    if (prints(1, Box2))
        return 1;
    return -1;
}

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<TOuterTicketPrinter> s_OuterTicketPrinter{"OuterTicketPrinter"};

TOuterTicketPrinter &OuterTicketPrinter()
{
    return s_OuterTicketPrinter;
}

bool PrintOuterTicket(TWeightOpt *Options, int Index, int WeighingId)
{
    if (WeighingId <= 0 || Index < 0 || Index > 1)
        return false;
    if (!OuterTicketPrinter()) {
        sidewin::Warn(strtxtOuterTicketNotPrinted);
        return false;
    }
    return OuterTicketPrinter()(Options, Index, WeighingId);
}

bool GrainAnalysisDue(const TWeightOpt &Options, int RecordKind)
{
    const TGrainManager *g = Options.GrainManager.get();
    if (!g || !g->GrainIsActive || g->CountActive() < 1)
        return false;
    return RecordKind == TWeighingItem::KindSingle || (RecordKind == TWeighingItem::KindFirst && g->GrainIsFirst) ||
           (RecordKind == TWeighingItem::KindSecond && g->GrainIsSecond);
}

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<TGrainWaitingWindow> s_GrainWaitingWindow{"GrainWaitingWindow"};

TGrainWaitingWindow &GrainWaitingWindow()
{
    return s_GrainWaitingWindow;
}

bool WaitForGrainAnalysis(QWidget *Owner, int WeighingId, TWeightOpt *Options)
{
    if (!GrainWaitingWindow()) {
        sidewin::Warn(strtxtGrainStoredWithoutAnalysis);
        return false;
    }
    GrainWaitingWindow()(Owner, WeighingId, Options);
    return true;
}

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<TStoreWindow> s_StoreWindow{"StoreWindow"};

TStoreWindow &StoreWindow()
{
    return s_StoreWindow;
}

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<TStockConfirmation> s_StockConfirmation{"StockConfirmation"};

TStockConfirmation &StockConfirmation()
{
    return s_StockConfirmation;
}

bool StockConfirmationDue(const TWeightOpt &Options)
{
    return Options.Store && !Options.IsStoreNoConfirm;
}

} // namespace weighwin
