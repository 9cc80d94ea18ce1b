// The receipt printing the weighing window calls after every stored weighing, and
// the weighing list's print, preview and PDF actions.
#include "printouts/cManagerReceipt.h"
#include "printouts/cServiceReceipt.h"
#include "shell/MainWindowJoins.h"
#include "shell/frmMainVyk.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/sidewin/frmInwards.h"
#include "weighing/sidewin/frmTranzyt.h"
#include "weighing/window/WeighingController.h"
#include "weighlist/WeighListHooks.h"

namespace {

TWeightOpt *stationOptions() { return FormMainVyk ? FormMainVyk->GetStationOptions() : nullptr; }

} // namespace

void RegisterWeighingReceipts()
{
    MainWindowJoins().FreeReceiptPrinting = [] { FreeManagerReceipt(); };
    weighwin::WeighingReceiptPrinter() = [](const weighwin::TReceiptPrintRequest &r) {
        TManagerReceipt *m = TManagerReceipt::GetInstance(r.Options);
        return m && m->PrintReceipt(r.WeighingId, r.Copies, !r.Preview, true, r.Print, r.SavePdf);
    };
    weighwin::WeighingReceiptPreviewer() = [](TWeightOpt *Options, const TWeighingItem &Record) {
        TManagerReceipt *m = TManagerReceipt::GetInstance(Options);
        if (!m)
            return false;
        TServiceReceipt::LoadFromRecord(m->ReceiptData, Record);
        return m->PrintReceipt(-10, 1, false, false, true, false);
    };
    // The transit window's print (at once, one copy) and preview of an entry ticket.
    TransitHooks().PrintReceipt = [](int WeighingId, bool Preview, bool PrintAllowed) {
        TManagerReceipt *m = TManagerReceipt::GetInstance(stationOptions());
        return m && m->PrintReceipt(WeighingId, 1, !Preview, PrintAllowed, true, false);
    };
    // The service weighing's receipt, of the scale's reading.
    InwardsTicketPrinter() = [](const QString &Plate, int AlibiNumber, const TDecimal &Reading, int CompanyId) {
        TManagerReceipt *m = TManagerReceipt::GetInstance(stationOptions());
        return m && m->PrintInwardsTicket(Plate, AlibiNumber, Reading, CompanyId);
    };
    WeighListReceiptPrinter() = [](TWeightOpt *Options, const TWeighListReceiptCall &c) {
        TManagerReceipt *m = TManagerReceipt::GetInstance(Options);
        return m && m->PrintReceipt(c.WeighingId, c.Copies, c.Direct, c.PrintAllowed, c.Print, c.SavePdf, c.PdfFiles,
                                    c.WzFlag, c.EnFlag);
    };
}
