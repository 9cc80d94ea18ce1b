// The receipt printing the weighing window calls after every stored weighing, and
// the weighing list's print, preview and PDF actions.
#include "core/modUser.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/cServiceReceipt.h"
#include "shell/frmMainVyk.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/sidewin/frmInwards.h"
#include "weighing/sidewin/frmTranzyt.h"
#include "weighing/window/WeighingController.h"
#include "weighlist/WeighListHooks.h"

namespace {

TWeightOpt *stationOptions() { return FormMainVyk ? FormMainVyk->GetStationOptions() : nullptr; }

// The receipt of a weighing not stored yet, from the record the weighing window holds.
void fillFromRecord(TReceiptData &d, const TWeighingItem &r)
{
    d.Clear(false);
    TServiceReceipt::LoadCompany(r.CompanyId > 0 ? r.CompanyId : (d.Options ? d.Options->CmpId : 0), d, false);
    d.WeighingId = -10;
    d.WeighingKind = r.WeighingKind;
    d.Plate = r.CarNumber;
    d.TrailerPlate = r.TrailerNumber;
    d.EntryMass = ReceiptMass(r.EntryMass);
    d.ExitMass = ReceiptMass(r.ExitMass);
    d.VehicleTare = ReceiptMass(r.VehicleTare);
    d.NetMass = ReceiptMass(r.GetNetMass());
    d.DeclaredMass = ReceiptMass(r.DeclaredMass);
    d.EntryDate = r.EntryDate;
    d.ExitDate = r.ExitDate;
    d.TareDate = r.TareDate;
    d.EntryAlibiNumber = r.EntryAlibiNumber;
    d.ExitAlibiNumber = r.ExitAlibiNumber;
    d.ScaleKind = r.ScaleKind;
    d.EntryScaleName = r.ScaleName;
    d.ReceiptTypeDescription = r.WeighingTypeText;
    d.PieceCount = ReceiptMass(r.PieceCount);
    d.PieceMass = ReceiptMass(r.PieceMass);
    const TUser &u = CurrentUserOrDefault();
    d.EntryOperatorId = u.Id;
    d.EntryOperatorFirstName = u.FirstName;
    d.EntryOperatorLastName = u.LastName;
    const TWeighingSingleItem *p = r.GetFirstActivePart();
    if (!p)
        return;
    d.WeighingNumber = p->Number;
    d.CustomerId = p->CustomerId;
    d.CustomerCode = p->CustomerCode;
    d.CustomerName = p->CustomerName;
    d.CustomerAddress = p->CustomerAddress;
    d.CustomerPostCode = p->CustomerPostCode;
    d.CustomerNip = p->CustomerTaxId;
    d.CustomerRegon = p->CustomerRegon;
    d.ProductId = p->Tabs[0].TabId;
    d.ProductCode = p->Tabs[0].TabCode;
    d.ProductName = p->Tabs[0].TabValue;
    d.DirtMass = ReceiptMass(p->DirtMass);
    d.DirtPercent = ReceiptMass(p->DirtPercent);
    d.NetWithoutDirt = ReceiptMass(p->NetWithoutDirt);
    d.NetWithoutBoxes = ReceiptMass(p->NetWithoutContainers);
    d.Volume = ReceiptMass(p->Volume);
    for (size_t n = 1; n < p->Tabs.size(); ++n) {
        auto t = std::make_unique<TItemReceiptTable>();
        t->Id = p->Tabs[n].TabId;
        t->Code = p->Tabs[n].TabCode;
        t->Title = p->Tabs[n].TabTitle;
        t->Value = p->Tabs[n].TabValue;
        d.Tables.push_back(std::move(t));
    }
    for (const TWeighingInfo &i : p->Infos) {
        auto t = std::make_unique<TItemReceiptTable>();
        t->Id = i.InfoId;
        t->Title = i.InfoTitle;
        t->Value = i.InfoValue;
        d.Infos.push_back(std::move(t));
    }
}

} // namespace

void RegisterWeighingReceipts()
{
    weighwin::WeighingReceiptPrinter() = [](const weighwin::TReceiptPrintRequest &r) {
        TManagerReceipt *m = TManagerReceipt::GetInstance(r.Options);
        return m && m->PrintReceipt(r.WeighingId, r.Copies, !r.Preview, true, r.Print, r.SavePdf);
    };
    weighwin::WeighingReceiptPreviewer() = [](TWeightOpt *Options, const TWeighingItem &Record) {
        TManagerReceipt *m = TManagerReceipt::GetInstance(Options);
        if (!m)
            return false;
        fillFromRecord(m->ReceiptData, Record);
        return m->PrintReceipt(-10, 1, false, false, true, false);
    };
    // The transit window's print (at once, one copy) and preview of an entry ticket.
    TransitHooks().PrintReceipt = [](int WeighingId, bool Preview, bool PrintAllowed) {
        TManagerReceipt *m = TManagerReceipt::GetInstance(stationOptions());
        return m && m->PrintReceipt(WeighingId, 1, !Preview, PrintAllowed, true, false);
    };
    // The service weighing's receipt, of the scale's reading.
    InwardsTicketPrinter() = [](const QString &Plate, int AlibiNumber, double Reading, int CompanyId) {
        TManagerReceipt *m = TManagerReceipt::GetInstance(stationOptions());
        return m && m->PrintInwardsTicket(Plate, AlibiNumber, ReceiptMass(Reading), CompanyId);
    };
    WeighListReceiptPrinter() = [](TWeightOpt *Options, const TWeighListReceiptCall &c) {
        TManagerReceipt *m = TManagerReceipt::GetInstance(Options);
        return m && m->PrintReceipt(c.WeighingId, c.Copies, c.Direct, c.PrintAllowed, c.Print, c.SavePdf, c.PdfFiles,
                                    c.WzFlag, c.EnFlag);
    };
}
