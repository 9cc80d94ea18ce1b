// The receipt printing the weighing window calls after every stored weighing.
#include "printouts/cManagerReceipt.h"
#include "weighing/window/WeighingController.h"

void RegisterWeighingReceipts()
{
    weighwin::WeighingReceiptPrinter() = [](const weighwin::TReceiptPrintRequest &r) {
        TManagerReceipt *m = TManagerReceipt::GetInstance(r.Options);
        return m && m->PrintReceipt(r.WeighingId, r.Copies, true, true, r.Print, r.SavePdf);
    };
}
