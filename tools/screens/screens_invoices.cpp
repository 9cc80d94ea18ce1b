// The invoice editor (a new invoice with two lines, a correction, an RR invoice), the
// invoice line editor and the seller picker, over sample invoices held in memory.
#include "tools/screens/Screens.h"

#include "core/ModuleDataBase.h"
#include "dictionaries/cManagerDictionary.h"
#include "invoices/invoice/frmInvoice.h"
#include "invoices/invoice/frmInvoiceLine.h"
#include "invoices/invoice/frmLicenceGrid.h"
#include "invoices/model/uInvoice.h"
#include "shell/frmMainVyk.h"

using namespace DecimalLiterals;

namespace {

// Registers the invoice editor in three forms, the line editor and the seller picker. Each builder
// first runs prepareStation, which fills the station's enterprise and loads the dictionary once a
// database is connected, and only then creates its window. Invoices are made anew on the heap for
// each opening, while the line and the seller are statics whose address the window receives.
TWeightOpt *optionsOf(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    return m ? m->GetStationOptions() : nullptr;
}

// The sample station's own enterprise, and the invoice units read from its database
// (the lines show their unit codes).
void prepareStation()
{
    static bool done = false;
    // Leaving here does not set the flag, so a call made before the database is connected does not
    // use up the preparation.
    if (done || !ModuleDataBase || !ModuleDataBase->ConnectionVykDB->Connected())
        return;
    // Set before the update, so a failing statement is not repeated; the dictionary below is
    // loaded even then.
    done = true;
    try {
        ModuleDataBase->ConnectionVykDB->ExecuteDirect(QStringLiteral(
            "update LICENCJA set NAZWA_FIRMY = 'Żwirownia Sp. z o.o.', ADRES = 'Leśna 5', "
            "KOD_POCZTOWY = '05-800 Pruszków', NIP = '534-000-11-22', TEL = '22 758 00 00', "
            "BANK = 'Bank Spółdzielczy', KONTO = '12 3456 0000 0000 1111 2222 3333' "
            "where ID = 1 and coalesce(NAZWA_FIRMY, '') = ''"));
    } catch (const EDatabaseError &) {
    }
    // Loads only an existing dictionary that has no items yet, leaving one already loaded
    // untouched.
    if (TManagerDictionary *d = TManagerDictionary::GetInstance(); d && d->Items().empty())
        d->LoadItems();
}

// A sample invoice: the station's enterprise sells sand and transport to a builder.
TInvoice *sampleInvoice(int docKind, bool correction)
{
    // The caller takes over this object; invoiceEditor hands it straight to the window.
    auto *inv = new TInvoice;
    inv->DocKind = docKind;
    inv->SeqNo = 7;
    inv->Seller.Id = 1;
    inv->Seller.Name = QStringLiteral("Żwirownia Sp. z o.o.");
    inv->Seller.Street = QStringLiteral("Leśna 5");
    inv->Seller.PostTown = QStringLiteral("05-800 Pruszków");
    inv->Seller.Nip = QStringLiteral("534-000-11-22");
    inv->Seller.BankName = QStringLiteral("Bank Spółdzielczy");
    inv->Seller.Account = QStringLiteral("12 3456 0000 0000 1111 2222 3333");
    inv->Buyer.Id = 101;
    inv->Buyer.Name = docKind == dkRR ? QStringLiteral("Jan Rolnik") : QStringLiteral("Budex S.A.");
    inv->Buyer.Street = QStringLiteral("Polna 1");
    inv->Buyer.PostTown = QStringLiteral("00-001 Warszawa");
    inv->Buyer.Nip = docKind == dkRR ? QStringLiteral("80010112345") : QStringLiteral("525-111-22-33");
    // Copied after the buyer is complete; buyer fields set below this line would not reach the
    // receiver.
    inv->Receiver = inv->Buyer;
    inv->Description = QStringLiteral("Dostawa na budowę");
    TInvoiceLine sand;
    sand.Name = QStringLiteral("Piasek płukany");
    sand.Code = QStringLiteral("PS");
    sand.Pkwiu = QStringLiteral("08.12.11");
    // 26000 at 0.05 comes to 1300 before VAT, at rate 7 on an RR invoice and 23 otherwise.
    sand.Quantities << 26000_d;
    sand.UnitPrice = 0.05_d;
    sand.VatRate = docKind == dkRR ? 7 : 23;
    // Correction lines carry ids 11 and 12 as if already stored; lines of a new invoice keep 0.
    sand.Id = correction ? 11 : 0;
    inv->AddLine(sand);
    TInvoiceLine transport;
    transport.Name = QStringLiteral("Transport");
    transport.Unit = 5;
    transport.Quantities << 2_d;
    transport.UnitPrice = 150_d;
    transport.VatRate = docKind == dkRR ? 7 : 23;
    // The only discounted line of the sample: 2 at 150 is 300 before the 10 percent.
    transport.DiscountPct = 10;
    transport.Id = correction ? 12 : 0;
    inv->AddLine(transport);
    // Only a correction gets an id and a number; otherwise both keep what the constructor gave
    // them.
    if (correction) {
        inv->Id = 5;
        inv->Number = QStringLiteral("05/2024");
    }
    return inv;
}

QWidget *invoiceEditor(QWidget *main, int docKind, bool correction)
{
    prepareStation();
    // Not modal: the window owns the sample and frees it.
    return new TFormInvoice(main, correction, false, optionsOf(main), sampleInvoice(docKind, correction));
}

QWidget *lineEditor(QWidget *main)
{
    prepareStation();
    static TInvoiceLine line;
    line.Name = QStringLiteral("Piasek płukany");
    line.Code = QStringLiteral("PS");
    // Assigned rather than appended with <<, because the line is static and each opening would add
    // another quantity.
    line.Quantities = {26000_d};
    line.UnitPrice = 0.05_d;
    line.VatRate = 23;
    line.DiscountPct = 5;
    return new TFormInvoiceLine(main, &line, optionsOf(main));
}

QWidget *sellerPicker(QWidget *main)
{
    prepareStation();
    static TInvoiceAddress seller;
    // Put back to 1 at each opening, since the static may still hold an earlier choice.
    seller.Id = 1;
    return new TFormLicenceGrid(main, &seller);
}

} // namespace

// The three invoice entries share one builder and differ only in document kind and the correction
// flag.
static const TScreenAdd add{
    {"FormInvoice", [](QWidget *main) { return invoiceEditor(main, dkVat, false); }},
    {"FormInvoiceCorrection", [](QWidget *main) { return invoiceEditor(main, dkVat, true); }},
    {"FormInvoiceRR", [](QWidget *main) { return invoiceEditor(main, dkRR, false); }},
    {"FormInvoiceLine", lineEditor},
    {"FormLicenceGrid", sellerPicker},
};
