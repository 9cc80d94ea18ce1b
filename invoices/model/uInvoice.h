#pragma once
// The sales document in memory and the money rules the whole program shares.
//
// TInvoice is a VAT invoice, a farmer's VAT invoice (RR: the station's enterprise buys
// from a farmer and issues the document) or a correction of either. It owns its three
// parties, its lines (lines marked deleted stay until the invoice is stored and count
// in no sum, number or printout), the payment kinds, the weighings it invoices and, for
// the weighing-list printout, those weighings' masses.
//
// Every amount, price and quantity is a TDecimal: a line's values are computed from it
// on demand (nothing cached), VAT line by line and never on a total:
//   price after discount = RoundPrice(UnitPrice - UnitPrice * DiscountPct %)
//   net   = RoundMoney(quantity * price after discount)
//   VAT   = RoundMoney(net * VatRate %)        gross = net + VAT
// With reverse charge the invoice's VAT is 0 and its gross (the amount to pay) its net.
//
// No database, no window: TModuleInvoice fills and stores these objects, the printing
// and the editors read and change them.

#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <vector>

#include "core/vykTypes.h"
#include "core/decimal/Decimal.h"

class TWeightOpt;

// Payment kinds (invoices and contracts): 0 cash "W", 1 transfer "P" (only a transfer
// has a payment term and a paid amount).
enum TPaymentKind { pkCash = 0, pkTransfer = 1 };
// Currencies (invoices, cash slips, contracts, price entries); any other value is PLN.
enum TCurrency { curPLN = 0, curEUR = 1, curGBP = 2 };
// Document kinds: 0 VAT invoice, 1 RR invoice.
enum TDocKind { dkVat = 0, dkRR = 1 };
// VAT kinds: 0 taxed at the rate, 1 exempt ("zw"), 2 not subject ("np").
enum TVatKind { vkTaxed = 0, vkExempt = 1, vkNotSubject = 2 };
// Invoice units with a fixed meaning (ids of the invoice-unit dictionary).
enum TInvoiceUnit { iuKilogram = 0, iuTonne = 1, iuPiece = 2, iuCubicMetre = 3 };

class TInvoiceLine
{
public:
    static constexpr int TabCount = 10; // dictionary tables 2 to 11

    void Assign(const TInvoiceLine &source) { *this = source; }

    int Unit = iuKilogram;   // JM
    int ProductId = 0;       // ID_PRODUKT; below 1 stored as NULL
    int Id = 0;              // ID; 0 for a new line
    int ParentLineId = 0;    // ID_POZYCJA_FV_PARENT: the line this one corrects
    int SeqNo = 0;           // LP
    QString Name;            // PRODUKT_NAZWA
    QString Code;            // PRODUKT_KOD
    TDecimal UnitPrice;      // PRODUKT_CENA_JEDN: net, before discount (5 decimals stored)
    int VatRate = 0;         // VAT_PROCENT
    int VatKind = vkTaxed;   // VAT_TYP
    int DiscountPct = 0;     // RABAT_PROCENT
    QString Pkwiu;           // PRODUKT_PKWIU
    QString Marking;         // PRODUKT_OZN
    std::array<int, TabCount> TabIds{}; // ID_TAB_2 .. ID_TAB_11
    QList<int> WeighingIds;  // the weighings this line invoices
    QList<TDecimal> Quantities; // parts; their sum is the quantity
    bool Deleted = false;    // USUNIETY
    int CustomerId = 0;      // the buyer, for the line editor and price pickers; not stored
    // The corrected line as it was (PARENT_...); 0 on an ordinary invoice.
    TDecimal OrigQuantity;
    TDecimal OrigUnitPrice;
    int OrigVatRate = 0;
    TDecimal OrigVat;
    int OrigDiscountPct = 0;
    TDecimal OrigDiscountValue;
    TDecimal OrigNet;
    TDecimal OrigGross;
    int OrigUnit = iuKilogram;
    int OrigVatKind = vkTaxed;

    TDecimal GetQuantity() const;
    TDecimal GetPriceAfterDiscount() const;
    TDecimal GetNet() const;
    TDecimal GetVat() const;
    TDecimal GetGross() const;
    // RoundMoney(net * DiscountPct %).
    TDecimal GetDiscountValue() const;
    // "23%", "zw", "np".
    QString GetVatRateText() const;
    // The unit's code in the invoice-unit dictionary; empty when it has none.
    QString GetUnitName() const;
    QString GetCodeAndName() const;

    TDecimal GetOrigPriceAfterDiscount() const;
    QString GetOrigVatRateText() const;
    QString GetOrigUnitName() const;
    // A correction's differences (now minus before), each to 5 decimals; the rate's as
    // a whole number.
    TDecimal GetQuantityDiff() const;
    TDecimal GetPriceDiff() const;
    TDecimal GetNetDiff() const;
    TDecimal GetVatDiff() const;
    TDecimal GetGrossDiff() const;
    int GetVatRateDiff() const;

    // Weighings with equal values share a line.
    bool ProductDiffers(int productId) const { return ProductId != productId; }
    bool UnitDiffers(int unit) const { return Unit != unit; }
    // Equal within the smaller magnitude * 10^-12, at least 10^-12.
    bool PriceDiffers(const TDecimal &price) const;
    bool VatRateDiffers(int rate) const { return VatRate != rate; }
    bool VatKindDiffers(int kind) const { return VatKind != kind; }
    // Index 1..10 compares with the line's id of dictionary table Index + 1; any other
    // index never differs.
    bool TabIdDiffers(int index, int id) const;
    bool HasWeighing(int weighingId) const { return WeighingIds.contains(weighingId); }

    // Decimals a quantity is shown with: 4 for tonnes, 3 for cubic metres, else 2.
    static int QuantityDecimals(int unit);
    static QString VatRateText(int kind, int rate);
};

// One invoiced weighing as the weighing-list printout shows it (masses in kg).
class TInvoiceWgtLine
{
public:
    int WeighingId = 0;     // ID_WAZENIA
    int WeighingKind = 0;   // RODZ_WAZENIA; 2 a two-pass weighing
    QString WeighingNo;     // NR_WAZENIA
    TDateTime EntryTime = 0;
    TDateTime ExitTime = 0;
    TDecimal EntryMass;     // CIEZAR_WJAZD
    TDecimal ExitMass;      // CIEZAR_WYJAZD
    TDecimal Tare;          // TARA
    TDecimal NetMass;       // NETTO_BEZ_ZANIECZYSZCZEN
    QString Plate;          // REJESTRACJA_SAMOCHODU
    QString TrailerNo;      // NR_NACZEPY

    // "plate/trailer", or the plate alone without a trailer.
    QString GetPlatesText() const;
    QString GetEntryTimeText() const;
    // Two-pass weighings only.
    QString GetExitTimeText() const;
    QString GetEntryMassText(const TWeightOpt &options) const;
    // The second mass of a two-pass weighing, else the tare.
    QString GetExitOrTareText(const TWeightOpt &options) const;
    QString GetNetMassText(const TWeightOpt &options) const;
};

// A customer's discount on a product (RABAT, whole percent).
class TInvoiceDiscount
{
public:
    int Id = 0;
    TInvoiceAddress Customer;
    TSimpleItem Product; // Id: ID_TAB_1
    int DiscountPct = 0;
};

class TInvoice
{
public:
    // Dated now, with the payment kinds filled.
    TInvoice();
    TInvoice(const TInvoice &) = delete;
    TInvoice &operator=(const TInvoice &) = delete;

    bool Duplicate = false;     // print as a duplicate
    int Id = 0;                 // ID; 0 not stored yet
    int ParentId = 0;           // ID_FAKTURY_NAD: above 0 makes this a correction
    QString ParentNumber;       // NR_FAKTURY_NAD
    TDateTime ParentDate = 0;   // DATA_FAKTURY_NAD
    int SeqNo = 0;              // LP within the numbering period; below 1 stored as NULL
    QString Number;             // NR_FAKTURY, the printed number (50)
    TDateTime IssueDate = 0;    // DATA_FAKTURY
    TDateTime SaleDate = 0;     // DATA_SPRZEDAZY
    int PaymentKind = pkCash;   // FORMA_ZAPLATY
    int PaymentDays = 0;        // PRZELEW_DNI; 0 for cash
    QString Description;        // OPIS (255)
    QString IssuedBy;           // WYSTAWIL
    int CorrectionId = 0;       // ID_KOREKTY: the correction issued for this invoice
    QString CorrectionNumber;   // NR_KOREKTY
    TDecimal Paid;              // ZAPLACONO; 0 for cash
    QString FilePath;           // PATH_TO_FILE
    int CurrencyId = curPLN;    // ID_WALUTA
    bool ReverseCharge = false; // ODWR_OBCIAZ
    TInvoiceAddress Seller;     // SPRZEDAWCA_...
    TInvoiceAddress Buyer;      // KLIENT_...; the farmer of an RR invoice (with the RR_ columns)
    TInvoiceAddress Receiver;   // ODBIORCA_...; not on RR invoices
    std::vector<std::unique_ptr<TInvoiceLine>> Lines; // deleted ones included
    QList<TSimpleItem> PaymentKinds;                  // Id, Name, Code
    QList<int> WeighingIds;                           // the weighings to invoice
    std::vector<TInvoiceWgtLine> WeighingLines;
    int DocKind = dkVat;        // TYP
    QString RrPromoFund;        // RR_F_PROMOCJI (100)
    TDecimal RrPromoAmount;     // RR_F_PROM_KWOTA
    TDecimal RrNoRefundAmount;  // RR_BEZ_ZWROTU_KWOTA

    // Copies every field and list (the lines as new copies, deleted ones left out with
    // SkipDeleted) and sets Duplicate.
    void Assign(const TInvoice &source, bool SkipDeleted, bool Duplicate);
    void AddWeighingId(int weighingId) { WeighingIds.append(weighingId); }
    // Appends a copy of the line; the invoice owns it.
    TInvoiceLine *AddLine(const TInvoiceLine &line);
    // Numbers the lines not marked deleted 1, 2, 3 ... in list order.
    void RenumberLines();
    int CountLines() const;
    TInvoiceLine *GetFirstLine() const;
    bool IsCorrection() const { return ParentId > 0; }
    bool HasCorrection() const { return CorrectionId > 0; }
    QString GetCurrencyName() const { return CurrencyName(CurrencyId); }
    QString GetPaymentKindName() const;
    QString GetPaymentKindCode() const;
    // NN/YYYY (numbering 0), NN/MM/YYYY (1) or NN/C/YYYY (2, C the payment kind's
    // code); NN is SeqNo with a leading 0 below 10.
    QString BuildNumberText(int numbering) const;
    // The digits before the first "/" of a number text (the whole text without one),
    // 0 when they are not a number.
    static int SeqNoFromNumberText(const QString &text);

    TDecimal GetNetTotal() const;
    TDecimal GetVatTotal() const;
    TDecimal GetGrossTotal() const; // the amount to pay (SUMA_DO_ZAPLATY)
    TDecimal GetOrigNetTotal() const;
    TDecimal GetOrigVatTotal() const;
    TDecimal GetOrigGrossTotal() const;
    TDecimal GetNetDiff() const;
    TDecimal GetVatDiff() const;
    TDecimal GetGrossDiff() const;
    // RoundMoney(Paid) for a transfer, the gross total for cash (paid in full).
    TDecimal GetPaidAmount() const;
    TDecimal GetRestToPay() const;
    TDateTime GetDueDate() const { return IssueDate + PaymentDays; }
    // The gross difference of a correction in words, else the gross total.
    QString GetAmountInWords() const;
    QString GetWeighingsNetText(const TWeightOpt &options) const;

    // --- money rules of the whole program ---
    static TDecimal RoundMoney(const TDecimal &value) { return ::RoundMoney(value); }
    static QString FormatMoney(const TDecimal &value) { return value.Format(2); }
    static QString FormatFixed3(const TDecimal &value) { return value.Format(3); }
    static QString FormatFixed4(const TDecimal &value) { return value.Format(4); }
    // Rounded to 1 (2) decimals as the fixed text shows it, halves away from zero.
    static TDecimal RoundTo1ViaText(const TDecimal &value) { return value.Round(1); }
    static TDecimal RoundTo2ViaText(const TDecimal &value) { return value.Round(2); }
    // Empties the list and appends cash (0, "W") and transfer (1, "P").
    static void FillPaymentKinds(QList<TSimpleItem> &list);
    // " PLN", " EUR", " GBP" (any other id: PLN).
    static QString CurrencyName(int currencyId);
    // The amount in Polish words, from the value rounded to grosze (sign dropped):
    // "jeden tysiąc dwieście trzydzieści cztery 56/100 PLN", "zero PLN".
    static QString AmountInWords(const TDecimal &value, const QString &currencyText);
    // Three digits (hundreds, tens, units) in words, each word after a blank; empty
    // when the tens or units character is not a digit.
    static QString GroupToWords(const QString &digits);

private:
    template <typename Value>
    TDecimal SumLines(Value value) const;
};
