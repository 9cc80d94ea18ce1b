#include "stock/StockRegistration.h"

#include "stock/frmGrainWaiting.h"
#include "stock/store/frmStore.h"
#include "weighing/window/WeighingDevices.h"

void RegisterStockWindows()
{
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

    // "Magazyn" of the weighing window: one stock window, modal.
    weighwin::StoreWindow() = [](QWidget *Owner, TWeightOpt *Options) {
        if (FormStore) {
            FormStore->raise();
            FormStore->activateWindow();
            return;
        }
        auto *w = new TFormStore(Owner, Options);
        w->exec();
    };
}
