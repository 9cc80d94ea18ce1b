/*
 * Computes the values of invoice lines and adds them up to the invoice's totals, differences and
 * printed texts. A line derives its discounted price, then net, then VAT, then gross, each step
 * starting from the rounded result before it. The invoice sums those line values through one
 * shared helper that passes over deleted lines, and reverse charge is applied only at that level.
 * Corrections run the same sums over the stored earlier values and subtract. Since nothing is
 * cached, a changed line shows in the next total asked for.
 */
#include "invoices/model/uInvoice.h"

#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "dictionaries/cManagerDictionary.h"
#include "shell/vykWeightClasses.h"

using namespace DecimalLiterals;

namespace {

const TDecimal kPercent = 0.01_d;

// The result is not rounded here; each caller rounds once, to a price or to money, after its own
// arithmetic.
TDecimal percentOf(const TDecimal &value, int percent)
{
    return value * percent * kPercent;
}

// Finds the code among the items of dictionary table 1 at each call, so the line holds only the
// unit's id.
QString unitName(int unit)
{
    TDictionaryItem item;
    if (TManagerDictionary *m = TManagerDictionary::GetInstance()) {
        m->LoadItems(); // read once, the first time a unit is named
        m->FindItem(1, unit, item);
    }
    return item.Id != 0 ? item.Code : QString();
}

QString timeText(TDateTime t)
{
    // 0 is the unset value of a time field; formatted, it would print as a day in 1899.
    if (t <= 0)
        return QString();
    return FormatDateTimeRegional(DelphiToQDateTime(t));
}

} // namespace

// --- lines -----------------------------------------------------------------

TDecimal TInvoiceLine::GetQuantity() const
{
    TDecimal sum;
    for (const TDecimal &q : Quantities)
        sum += q;
    return sum;
}

// Rounding the price before it is multiplied matters: 1.23457 less 10% is 1.111113, rounded to
// 1.11111, so 10000 units come to 11111.10 and not 11111.13. A printed price times the quantity
// thus agrees with the printed net.
TDecimal TInvoiceLine::GetPriceAfterDiscount() const
{
    return RoundPrice(UnitPrice - percentOf(UnitPrice, DiscountPct));
}

TDecimal TInvoiceLine::GetNet() const
{
    return RoundMoney(GetQuantity() * GetPriceAfterDiscount());
}

TDecimal TInvoiceLine::GetVat() const
{
    // The kind does not enter: exempt and not-subject lines carry rate 0.
    return RoundMoney(percentOf(GetNet(), VatRate));
}

// Both parts are already rounded to money, so net and VAT always add up to the gross exactly.
TDecimal TInvoiceLine::GetGross() const
{
    return GetNet() + GetVat();
}

TDecimal TInvoiceLine::GetDiscountValue() const
{
    return RoundMoney(percentOf(GetNet(), DiscountPct));
}

// The kind decides before the rate, so an exempt line never shows as "0%", which is the text of a
// taxed line at rate 0.
QString TInvoiceLine::VatRateText(int kind, int rate)
{
    if (kind == vkExempt)
        return QStringLiteral("zw");
    if (kind == vkNotSubject)
        return QStringLiteral("np");
    return QString::number(rate) + QLatin1Char('%');
}

QString TInvoiceLine::GetVatRateText() const { return VatRateText(VatKind, VatRate); }
QString TInvoiceLine::GetUnitName() const { return unitName(Unit); }
QString TInvoiceLine::GetCodeAndName() const { return (Code + QLatin1Char(' ') + Name).trimmed(); }

TDecimal TInvoiceLine::GetOrigPriceAfterDiscount() const
{
    return RoundPrice(OrigUnitPrice - percentOf(OrigUnitPrice, OrigDiscountPct));
}

QString TInvoiceLine::GetOrigVatRateText() const { return VatRateText(OrigVatKind, OrigVatRate); }
QString TInvoiceLine::GetOrigUnitName() const { return unitName(OrigUnit); }
// The differences set the line's current, computed values against the stored Orig fields. Those
// are 0 on an ordinary invoice, where a difference is simply the full value.
TDecimal TInvoiceLine::GetQuantityDiff() const { return RoundPrice(GetQuantity() - OrigQuantity); }
TDecimal TInvoiceLine::GetPriceDiff() const { return RoundPrice(GetPriceAfterDiscount() - GetOrigPriceAfterDiscount()); }
TDecimal TInvoiceLine::GetNetDiff() const { return RoundPrice(GetNet() - OrigNet); }
TDecimal TInvoiceLine::GetVatDiff() const { return RoundPrice(GetVat() - OrigVat); }
TDecimal TInvoiceLine::GetGrossDiff() const { return RoundPrice(GetGross() - OrigGross); }
int TInvoiceLine::GetVatRateDiff() const { return VatRate - OrigVatRate; }

bool TInvoiceLine::PriceDiffers(const TDecimal &price) const
{
    static const TDecimal least = 0.000000000001_d;
    const TDecimal a = price.Abs(), b = UnitPrice.Abs();
    // The tolerance grows with the smaller price: for prices near 5 it is about 5 * 10^-12. The
    // floor below keeps it from vanishing when one of them is 0.
    TDecimal tolerance = (a < b ? a : b) * least;
    if (tolerance < least)
        tolerance = least;
    return (price - UnitPrice).Abs() > tolerance;
}

bool TInvoiceLine::TabIdDiffers(int index, int id) const
{
    // Index is 1-based while TabIds starts at 0; the check keeps the access below inside the
    // array.
    if (index < 1 || index > TabCount)
        return false;
    return TabIds[size_t(index - 1)] != id;
}

int TInvoiceLine::QuantityDecimals(int unit)
{
    return unit == iuTonne ? 4 : (unit == iuCubicMetre ? 3 : 2);
}

// --- weighing lines ------------------------------------------------------------

QString TInvoiceWgtLine::GetPlatesText() const
{
    if (TrailerNo.trimmed().isEmpty())
        return Plate;
    return Plate + QLatin1Char('/') + TrailerNo;
}

QString TInvoiceWgtLine::GetEntryTimeText() const { return timeText(EntryTime); }
QString TInvoiceWgtLine::GetExitTimeText() const { return WeighingKind == 2 ? timeText(ExitTime) : QString(); }

QString TInvoiceWgtLine::GetEntryMassText(const TWeightOpt &options) const
{
    return options.FormatMass(-1, EntryMass);
}

QString TInvoiceWgtLine::GetExitOrTareText(const TWeightOpt &options) const
{
    return options.FormatMass(-1, WeighingKind == 2 ? ExitMass : Tare);
}

QString TInvoiceWgtLine::GetNetMassText(const TWeightOpt &options) const
{
    return options.FormatMass(-1, NetMass);
}

// --- the invoice ---------------------------------------------------------------

TInvoice::TInvoice()
{
    IssueDate = NowDelphi();
    // Copied rather than read from the clock again, so both dates of a new invoice are the same
    // instant.
    SaleDate = IssueDate;
    FillPaymentKinds(PaymentKinds);
}

// Copying is written out by hand because the lines are held by unique_ptr and the copy constructor
// is deleted: a new field must be added here too. The source must be another object, since Lines
// is emptied before the source's lines are read. Skipping deleted lines does not thin out
// WeighingIds or WeighingLines.
void TInvoice::Assign(const TInvoice &s, bool SkipDeleted, bool duplicate)
{
    Id = s.Id;
    ParentId = s.ParentId;
    ParentNumber = s.ParentNumber;
    ParentDate = s.ParentDate;
    SeqNo = s.SeqNo;
    Number = s.Number;
    IssueDate = s.IssueDate;
    SaleDate = s.SaleDate;
    PaymentKind = s.PaymentKind;
    PaymentDays = s.PaymentDays;
    Description = s.Description;
    IssuedBy = s.IssuedBy;
    CorrectionId = s.CorrectionId;
    CorrectionNumber = s.CorrectionNumber;
    Paid = s.Paid;
    FilePath = s.FilePath;
    CurrencyId = s.CurrencyId;
    ReverseCharge = s.ReverseCharge;
    Seller.Assign(s.Seller);
    Buyer.Assign(s.Buyer);
    Receiver.Assign(s.Receiver);
    Lines.clear();
    for (const auto &l : s.Lines)
        if (!(SkipDeleted && l->Deleted))
            AddLine(*l);
    PaymentKinds = s.PaymentKinds;
    WeighingIds = s.WeighingIds;
    WeighingLines = s.WeighingLines;
    DocKind = s.DocKind;
    RrPromoFund = s.RrPromoFund;
    RrPromoAmount = s.RrPromoAmount;
    RrNoRefundAmount = s.RrNoRefundAmount;
    Duplicate = duplicate;
}

// The line lives on the heap, so the returned pointer stays valid when Lines grows; it ends when
// the line is removed or Assign clears the list.
TInvoiceLine *TInvoice::AddLine(const TInvoiceLine &line)
{
    Lines.push_back(std::make_unique<TInvoiceLine>(line));
    return Lines.back().get();
}

// Deleted lines keep their old SeqNo, which may then equal that of a live line.
void TInvoice::RenumberLines()
{
    int n = 0;
    for (auto &l : Lines)
        if (!l->Deleted)
            l->SeqNo = ++n;
}

int TInvoice::CountLines() const
{
    int n = 0;
    for (const auto &l : Lines)
        if (!l->Deleted)
            ++n;
    return n;
}

// The pointer still belongs to the invoice; it is null when there are no lines or all are deleted.
TInvoiceLine *TInvoice::GetFirstLine() const
{
    for (const auto &l : Lines)
        if (!l->Deleted)
            return l.get();
    return nullptr;
}

QString TInvoice::GetPaymentKindName() const
{
    for (const TSimpleItem &k : PaymentKinds)
        if (k.Id == PaymentKind)
            return k.Name;
    return QString();
}

QString TInvoice::GetPaymentKindCode() const
{
    for (const TSimpleItem &k : PaymentKinds)
        if (k.Id == PaymentKind)
            return k.Code;
    return QString();
}

// The month and year come from the issue date, not the sale date. SeqNo 7 issued in March 2024 and
// paid in cash gives "07/2024", "07/03/2024" or "07/W/2024".
QString TInvoice::BuildNumberText(int numbering) const
{
    const QString nn = SeqNo >= 0 && SeqNo < 10 ? QLatin1Char('0') + QString::number(SeqNo) : QString::number(SeqNo);
    const QDate d = DelphiToQDateTime(IssueDate).date();
    const QString yyyy = QString::number(d.year());
    switch (numbering) {
    case 1:
        return nn + QLatin1Char('/') + QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0')) + QLatin1Char('/') +
               yyyy;
    case 2:
        return nn + QLatin1Char('/') + GetPaymentKindCode() + QLatin1Char('/') + yyyy;
    default:
        return nn + QLatin1Char('/') + yyyy;
    }
}

// "07/03/2024" gives 7. A head with letters, an empty one or one too large for an int gives 0.
int TInvoice::SeqNoFromNumberText(const QString &text)
{
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    const QString head = (slash < 0 ? text : text.left(slash)).trimmed();
    bool ok = false;
    const int n = head.toInt(&ok);
    return ok ? n : 0;
}

// Adds values the lines have already rounded: two lines of net 10.10 at 23% carry 2.32 VAT each,
// in total 4.64, while 23% of 20.20 would round to 4.65.
template <typename Value>
TDecimal TInvoice::SumLines(Value value) const
{
    TDecimal sum;
    for (const auto &l : Lines)
        if (!l->Deleted)
            sum += value(*l);
    return ::RoundMoney(sum);
}

TDecimal TInvoice::GetNetTotal() const
{
    return SumLines([](const TInvoiceLine &l) { return l.GetNet(); });
}

// Reverse charge zeroes only the total; the lines' own GetVat still returns VAT at their rate.
TDecimal TInvoice::GetVatTotal() const
{
    if (ReverseCharge)
        return ::RoundMoney(TDecimal());
    return SumLines([](const TInvoiceLine &l) { return l.GetVat(); });
}

TDecimal TInvoice::GetGrossTotal() const
{
    if (ReverseCharge)
        return GetNetTotal();
    return SumLines([](const TInvoiceLine &l) { return l.GetGross(); });
}

TDecimal TInvoice::GetOrigNetTotal() const
{
    return SumLines([](const TInvoiceLine &l) { return l.OrigNet; });
}

// The earlier totals follow this document's own ReverseCharge flag, so with it set GetVatDiff is 0
// and GetGrossDiff equals GetNetDiff.
TDecimal TInvoice::GetOrigVatTotal() const
{
    if (ReverseCharge)
        return ::RoundMoney(TDecimal());
    return SumLines([](const TInvoiceLine &l) { return l.OrigVat; });
}

TDecimal TInvoice::GetOrigGrossTotal() const
{
    if (ReverseCharge)
        return GetOrigNetTotal();
    return SumLines([](const TInvoiceLine &l) { return l.OrigGross; });
}

TDecimal TInvoice::GetNetDiff() const { return ::RoundMoney(GetNetTotal() - GetOrigNetTotal()); }
TDecimal TInvoice::GetVatDiff() const { return ::RoundMoney(GetVatTotal() - GetOrigVatTotal()); }
TDecimal TInvoice::GetGrossDiff() const { return ::RoundMoney(GetGrossTotal() - GetOrigGrossTotal()); }

TDecimal TInvoice::GetPaidAmount() const
{
    return PaymentKind == pkTransfer ? ::RoundMoney(Paid) : GetGrossTotal();
}

// Always 0 for cash, because GetPaidAmount then returns the gross total itself; negative when a
// transfer was overpaid.
TDecimal TInvoice::GetRestToPay() const
{
    return ::RoundMoney(GetGrossTotal() - GetPaidAmount());
}

// The words carry no sign, so a correction by -50 reads the same as one by 50.
QString TInvoice::GetAmountInWords() const
{
    return AmountInWords(IsCorrection() ? GetGrossDiff() : GetGrossTotal(), GetCurrencyName());
}

QString TInvoice::GetWeighingsNetText(const TWeightOpt &options) const
{
    TDecimal sum;
    for (const TInvoiceWgtLine &w : WeighingLines)
        sum += w.NetMass;
    return options.FormatMass(-1, sum);
}

// The codes also go into invoice numbers through BuildNumberText, so changing one changes the
// numbers built with numbering 2.
void TInvoice::FillPaymentKinds(QList<TSimpleItem> &list)
{
    list.clear();
    TSimpleItem cash;
    cash.Id = pkCash;
    cash.Name = strtxtInvoiceCash;
    cash.Code = QStringLiteral("W");
    TSimpleItem transfer;
    transfer.Id = pkTransfer;
    transfer.Name = strtxtInvoiceTransfer;
    transfer.Code = QStringLiteral("P");
    list << cash << transfer;
}

QString TInvoice::CurrencyName(int currencyId)
{
    switch (currencyId) {
    case curEUR:
        return strtxtInvoiceEUR;
    case curGBP:
        return strtxtInvoiceGBP;
    default:
        return strtxtInvoicePLN;
    }
}
