#include "stock/StockRegistration.h"

#include "stock/frmGrainWaiting.h"
#include "stock/grain/modGrainAnalysers.h"
#include "weighing/window/WeighingDevices.h"

void RegisterStockWindows()
{
    // The analysers of every grain manager come from the station database.
    grain::InstallGrainAnalyserStore();
    // One waiting window at a time, modal; the weighing is stored already, so
    // how it closes does not matter to the weighing window.
    weighwin::GrainWaitingWindow() = [](QWidget *Owner, int WeighingId, TWeightOpt *Options) {
        if (TFormGrainWaiting *open = TFormGrainWaiting::Instance()) {
            open->raise();
            open->activateWindow();
            return;
        }
        auto *w = new TFormGrainWaiting(Owner, WeighingId, Options);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->exec();
    };
}
