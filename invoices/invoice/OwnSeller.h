#pragma once
// The station's own enterprise as the seller of its invoices and cash slips. A document
// is stored only with a seller that has a name, a NIP and an address; the operator is
// told which of them is missing and where the enterprise's data are entered.

#include <QString>

class TInvoiceAddress;
class TWeightOpt;

// Reads own enterprise EnterpriseId into Seller; for 0 or less (a weighing stored before
// the station had an enterprise) the station's default enterprise (CmpId), or, when
// that has no name, the first enterprise that has one. False when none is found; Seller
// is then cleared.
bool LoadOwnSeller(TWeightOpt *Options, int EnterpriseId, TInvoiceAddress &Seller);

// Empty when Seller can head a document; otherwise the warning to show.
QString SellerIncompleteText(const TInvoiceAddress &Seller);

// The seller block of a cash slip, the lines its editor shows.
QString SellerSlipText(const TInvoiceAddress &Seller);

// The texts of these warnings in the interface language, by key: "SellerNone" (no own
// enterprise), "SellerIncomplete" (%s: what is missing), "SellerMissingName",
// "SellerMissingNip", "SellerMissingAddress".
QString OwnSellerText(const QString &Key);
