// The receipt of a truck weighed in and out, as the preview shows it (the weighing
// list's "Podgląd", the receipt preview of a station that previews before printing).
#include "tools/screens/Screens.h"

#include "core/vykPlatform.h"
#include "printouts/cManagerReceipt.h"
#include "shell/frmMainVyk.h"

namespace {

QWidget *receiptPreview(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    TManagerReceipt *r = m ? TManagerReceipt::GetInstance(m->GetStationOptions()) : nullptr;
    if (!r)
        return nullptr;
    TReceiptData &d = r->ReceiptData;
    d.Clear(false);
    d.WeighingKind = 2;
    d.WeighingNumber = QStringLiteral("12/2024");
    d.CompanyName = QStringLiteral("Orvel Sp. z o.o.");
    d.CompanyAddress = QStringLiteral("ul. Wagowa 1");
    d.CompanyPostCode = QStringLiteral("00-001 Warszawa");
    d.CustomerName = QStringLiteral("ACME Sp. z o.o.");
    d.CustomerAddress = QStringLiteral("ul. Polna 7");
    d.CustomerPostCode = QStringLiteral("05-500 Piaseczno");
    d.Plate = QStringLiteral("WGM 4411");
    d.ProductName = QStringLiteral("PIASEK");
    d.EntryMass = 24000;
    d.ExitMass = 9000;
    d.NetMass = 15000;
    d.EntryDate = NowDelphi() - 0.05;
    d.ExitDate = NowDelphi();
    d.EntryOperatorFirstName = d.ExitOperatorFirstName = QStringLiteral("ADMINISTRATOR");
    // The manager previews through a modal window; its report stays with the manager,
    // so the picture's window is made over the same pages.
    QWidget *made = nullptr;
    const auto saved = vykreport::TFormReportPreview::ShowHook;
    vykreport::TFormReportPreview::ShowHook = [&](vykreport::TFormReportPreview &) {
        made = new vykreport::TFormReportPreview(r->Report, vykreport::TPreviewButtons::Full, {}, main);
    };
    r->PrintReceipt(-10, 1, false, true, true, false);
    vykreport::TFormReportPreview::ShowHook = saved;
    return made;
}

} // namespace

static const TScreenAdd add{
    {"frxPreview_Receipt", receiptPreview},
};
