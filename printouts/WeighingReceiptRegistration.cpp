// The receipt printing the weighing window calls after every stored weighing, and
// the weighing list's print, preview and PDF actions.
#include "printouts/cManagerReceipt.h"
#include "weighing/window/WeighingController.h"
#include "weighlist/WeighListHooks.h"

void RegisterWeighingReceipts()
{
    weighwin::WeighingReceiptPrinter() = [](const weighwin::TReceiptPrintRequest &r) {
        TManagerReceipt *m = TManagerReceipt::GetInstance(r.Options);
        return m && m->PrintReceipt(r.WeighingId, r.Copies, !r.Preview, true, r.Print, r.SavePdf);
    };
    WeighListReceiptPrinter() = [](TWeightOpt *Options, const TWeighListReceiptCall &c) {
        TManagerReceipt *m = TManagerReceipt::GetInstance(Options);
        return m && m->PrintReceipt(c.WeighingId, c.Copies, c.Direct, c.PrintAllowed, c.Print, c.SavePdf, c.PdfFiles,
                                    c.WzFlag, c.EnFlag);
    };
}
