// The price breakdown of a concrete delivery or pump job: the price rows of the
// contract in force turned into components, their texts and the sums.
#include <QRegularExpression>

#include "core/vykDb.h"
#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"
#include "core/DecimalDb.h"
#include "invoices/model/uInvoice.h"
#include "stock/concrete/modVelmok.h"
#include "weighing/record/WeighingItem.h"

namespace {

// Rounded up to the next whole number (for values not below zero).
TDecimal ceilOf(const TDecimal &v)
{
    // Truncation drops the fraction, so a whole value compares equal and stays as it is: 15 gives
    // 15, 15.2 gives 16. The standing-time surcharge relies on this to charge each started minute,
    // quarter or hour in full.
    const TDecimal whole = v.Truncate(0);
    return whole == v || v.Sign() < 0 ? whole : whole + 1;
}

// Minutes and hours between two moments, fractions kept.
TDecimal minutesBetween(const QDateTime &a, const QDateTime &b)
{
    // A missing moment counts as no time at all, so an unfinished visit yields no hours and no
    // time over the allowance.
    if (!a.isValid() || !b.isValid())
        return TDecimal();
    // The absolute difference makes the order of the two moments irrelevant; 90000 ms gives 1.5.
    return TDecimal(std::llabs(a.msecsTo(b))).Divide(60000, 6);
}

TDecimal hoursBetween(const QDateTime &a, const QDateTime &b)
{
    if (!a.isValid() || !b.isValid())
        return TDecimal();
    return TDecimal(std::llabs(a.msecsTo(b))).Divide(3600000, 8);
}

// The time is read as a duration, not as an hour of the day: 1:30 gives 90 minutes, an invalid
// time 0.
TDecimal minutesOfDay(const QTime &t) { return t.isValid() ? TDecimal(t.msecsSinceStartOfDay()).Divide(60000, 6) : TDecimal(); }

// Appends one component carrying the row's VAT rate; Included and Separate keep their defaults.
// The returned reference lets the caller set further flags, and it stays valid when the vector
// grows because the component itself lives on the heap.
TVlPriceDetailItem &add(TVlPriceDetails &Details, const TVlPriceRow &Row, const QString &Name, const TDecimal &Price,
                        int Unit, const TDecimal &Quantity, bool PerUnit)
{
    auto c = std::make_unique<TVlPriceDetailItem>();
    c->Name = Name;
    c->UnitPrice = Price;
    c->Unit = Unit;
    c->Quantity = Quantity;
    c->PerUnit = PerUnit;
    c->VatRate = Row.VatRate;
    Details.push_back(std::move(c));
    return *Details.back();
}

// A standing-time surcharge of `total` minutes at the rate R per hour.
void addStanding(TVlPriceDetails &Details, const TVlPriceRow &Row, const QString &Name, const TDecimal &R,
                 const TDecimal &total)
{
    // The kind selects the billing step. With R = 120 and 50 minutes: kind 0 charges 50 minutes at
    // 2.00 = 100, kind 1 four started quarters at 30.00 = 120, kind 2 one started hour = 120. The
    // price of a step is rounded before it is multiplied, so R = 100 by the minute costs 1.67 x 60
    // = 100.20 for a full hour.
    switch (Row.StandingKind) {
    case 0:
        add(Details, Row, Name, TInvoice::RoundTo2ViaText(R.Divide(60, 10)), 7, ceilOf(total), false);
        break;
    case 1:
        add(Details, Row, Name, TInvoice::RoundTo2ViaText(R.Divide(4, 10)), 6, ceilOf(total.Divide(15, 10)), false);
        break;
    case 2:
        add(Details, Row, Name, TInvoice::RoundTo2ViaText(R), 5, ceilOf(total.Divide(60, 10)), false);
        break;
    default:
        // An unknown kind still leaves a named component in the list, but with zero price and
        // quantity it adds nothing to the sums.
        add(Details, Row, Name, TDecimal(), -1, TDecimal(), false);
        break;
    }
}

// The quantity of a product price by its unit: m3 the volume, t and kg the mass.
TDecimal productQuantity(int Unit, const TDecimal &Volume, const TDecimal &Mass)
{
    switch (Unit) {
    case 0:
        return Volume;
    case 1:
        // The mass comes in kilograms, and the exact factor 0.001 turns it into tonnes.
        return Mass * TDecimal::FromScaled(1, 3);
    case 2:
        return Mass;
    // Any other unit has no quantity here, so the component's net is zero; its unit price still
    // enters UnitPriceSum, because that sum does not look at quantities.
    default:
        return TDecimal();
    }
}

} // namespace

std::optional<QTime> TimeOfDayOf(const QString &Text)
{
    const QString t = Text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The whole text has to match a format, so "23:15:30" fails the first one and is taken by the
    // second. Texts with a date match none of these and fall through to the date parsers below, of
    // which only the time part is kept.
    for (const char *f : {"H:mm", "H:mm:ss", "HH:mm", "HH:mm:ss", "H.mm"}) {
        const QTime time = QTime::fromString(t, QString::fromLatin1(f));
        if (time.isValid())
            return time;
    }
    const QDateTime dt = ParseDateTimeRegional(t, QDateTime());
    if (dt.isValid())
        return dt.time();
    const QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
    if (iso.isValid())
        return iso.time();
    return std::nullopt;
}

// One row may give no component, one or several. They are appended in the order of the rows, which
// matters because Summarize takes its VAT rate from the first component.
void BuildPriceComponents(const TVlPriceRow &Row, const TVlPriceContext &c, TVlPriceDetails &Details)
{
    const TDecimal V = c.Volume;
    const TDecimal zero;
    switch (Row.Kind) {
    case 0:
    case 3:
    case 4:
    case 7:
    case 9:
    case 11:
    case 12:
    case 13: {
        // The declared mass replaces the net mass only for kind 0 with type code 0. The choice
        // affects prices per t or kg alone; a price per m3 uses the volume either way.
        const TDecimal mass = Row.Kind == 0 && c.TypeCode == 0 ? c.DeclaredMass : c.Net;
        add(Details, Row, Row.Name, Row.UnitPrice, Row.Unit, productQuantity(Row.Unit, V, mass), true);
        break;
    }
    case 10: {
        // LumpQuantity acts here as a mass per m3: 300 with a volume of 8 gives 2400, charged as
        // 2400 kg or 2.4 t depending on the row's unit.
        const TDecimal W = Row.LumpQuantity * V;
        add(Details, Row, Row.Name, Row.UnitPrice, Row.Unit, Row.Unit == 0 ? V : productQuantity(Row.Unit, V, W),
            true);
        break;
    }
    case -2:
        // The quantity is the net mass in tonnes whatever unit the row names. The Separate flag
        // makes Summarize put the amount into SeparateSum instead of the unit price.
        if (c.TypeCode == 0)
            add(Details, Row, Row.Name, Row.UnitPrice, Row.Unit, c.Net * TDecimal::FromScaled(1, 3), true).Separate =
                true;
        break;
    case -1: {
        // Text that is no number counts as zero, and then no component is added. Unit 8 is the
        // litre.
        const TDecimal Q = TDecimal::Parse(c.Info[4]).value_or(TDecimal());
        if (Q > zero)
            add(Details, Row, Row.Name, Row.UnitPrice, 8, Q, false);
        break;
    }
    case 100: {
        if (Row.TravelPrice > zero)
            add(Details, Row, Row.Name + QStringLiteral(" - dojazd"), Row.TravelPrice, 4, 1, false);
        // At most one of the three charges applies, in this order: lump sum, hourly work, price
        // per m3. The limits are strict: with a LumpQuantity of 20, a volume of 12 gets the lump
        // sum and a volume of exactly 20 does not. The travel charge above is independent of this
        // choice.
        if (Row.LumpPrice > zero && Row.LumpQuantity > zero && Row.LumpQuantity > V) {
            add(Details, Row, Row.Name + QStringLiteral(" - ryczałt"), Row.LumpPrice, 4, 1, false);
        } else if (Row.HourPrice > zero && Row.HourMinQuantity > zero && Row.HourMinQuantity > V) {
            const TDecimal H = TInvoice::RoundTo1ViaText(hoursBetween(c.Arrival, c.Departure));
            if (H > zero)
                add(Details, Row, Row.Name + QStringLiteral(" - praca godzinowa"), Row.HourPrice, 5, H, false);
        } else if (Row.UnitPrice > zero) {
            add(Details, Row, Row.Name, Row.UnitPrice, 0, V, true);
        }
        // Standing time comes on top of the charge chosen above. UnloadMinutes is an allowance per
        // m3: 5 minutes at 8 m3 allow 40, so a stay of 65 minutes is 25 over, and an ExtraStanding
        // of 0:15 makes 40 minutes to charge.
        if (Row.UnloadMinutes > zero && (Row.StandingPrice > zero || Row.HourPrice > zero)) {
            const TDecimal allowed = Row.UnloadMinutes * V;
            const TDecimal actual = minutesBetween(c.Arrival, c.Departure);
            // Held at zero, so that unused unloading time does not reduce the extra standing time
            // added next.
            const TDecimal over = actual > allowed ? actual - allowed : zero;
            const TDecimal total = over + minutesOfDay(c.ExtraStanding);
            if (total > zero)
                addStanding(Details, Row, Row.Name + QStringLiteral(" - postój"),
                            Row.StandingPrice > zero ? Row.StandingPrice : Row.HourPrice, total);
        }
        break;
    }
    case 101:
        if (Row.TmpId == 180) {
            // Charges only the quantity missing to the threshold: with SurchargeQuantity 6 and a
            // volume of 4.5, 1.5 m3 are priced at SurchargePrice.
            if (Row.SurchargePrice > zero && Row.SurchargeQuantity > zero && Row.SurchargeQuantity > V)
                add(Details, Row,
                    QStringLiteral("Transport - dopłata poniżej ilości ") + Row.SurchargeQuantity.Format(1) +
                        QStringLiteral(" m3"),
                    Row.SurchargePrice, 0, TInvoice::RoundTo1ViaText(Row.SurchargeQuantity - V), false);
            const bool lump = Row.LumpPrice > zero && Row.LumpQuantity > zero && Row.LumpQuantity > V;
            if (lump)
                add(Details, Row,
                    QStringLiteral("Transport - ryczałt poniżej ilości ") + Row.LumpQuantity.Format(1) +
                        QStringLiteral(" m3"),
                    Row.LumpPrice, -1, 1, false);
            // The reduction goes with the lump sum and never stands alone. As a per-unit component
            // with a negative price it lowers UnitPriceSum: 250 and -10 give 240.
            if (lump && Row.LumpPriceReduction > zero)
                add(Details, Row,
                    QStringLiteral("Transport - zmniejszenie ceny o ") + Row.LumpPriceReduction.Format(2) +
                        QStringLiteral(" zł/m3"),
                    -Row.LumpPriceReduction, 0, V, true);
            // Night delivery: only a fifth info value that holds a time counts; an empty
            // or unreadable one says nothing of the hour and gives no night price.
            if (Row.UnitPrice > zero) {
                const std::optional<QTime> at = TimeOfDayOf(c.Info[5]);
                // The span crosses midnight, hence "or" between the comparisons. Both ends are
                // excluded: 22:01 counts as night, 22:00 and 6:00 do not.
                if (at && (*at > QTime(22, 0) || *at < QTime(6, 0)))
                    add(Details, Row, Row.Name, Row.UnitPrice, 0, V, true);
            }
        } else if (Row.TmpId == 181 && Row.UnitPrice > zero) {
            // The sixth info value is a duration, so "0:20" adds 20 minutes; an empty or
            // unreadable one adds none.
            const TDecimal extra = minutesOfDay(TimeOfDayOf(c.Info[6]).value_or(QTime(0, 0)));
            const TDecimal allowed = Row.UnloadMinutes * V;
            const QTime from = TimeOfDayOf(c.Info[7]).value_or(QTime(0, 0));
            const QTime to = TimeOfDayOf(c.Info[8]).value_or(QTime(0, 0));
            const TDecimal actual = TDecimal(std::abs(from.msecsTo(to))).Divide(60000, 6);
            const TDecimal over = actual > allowed ? actual - allowed : zero;
            const TDecimal total = extra + over;
            if (total > zero)
                addStanding(Details, Row, Row.Name, Row.UnitPrice, total);
        }
        break;
    default:
        break;
    }
}

// ---- components and sums -------------------------------------------------------------

QString TVlPriceDetailItem::UnitText(int Unit)
{
    // The position in this array is the unit code stored in components, so the order must stay in
    // step with the codes used when they are built. Code -1, used for lump sums, gives an empty
    // text.
    static const char *texts[] = {"m3", "t", "kg", "km", "szt", "godz", "kwadrans", "min", "litr"};
    return Unit >= 0 && Unit <= 8 ? QString::fromLatin1(texts[Unit]) : QString();
}

TDecimal TVlPriceDetailItem::GetNet() const { return TInvoice::RoundMoney(Quantity * UnitPrice); }

TDecimal TVlPriceDetailItem::GetVat() const
{
    // VAT is taken from the already rounded net, and gross is the sum of both, so the three
    // amounts agree: 7.5 at 250 is net 1875, VAT at 23% 431.25, gross 2306.25.
    return TInvoice::RoundMoney(GetNet() * TDecimal(VatRate) * TDecimal::FromScaled(1, 2));
}

QString TVlPriceDetailItem::GetPriceText() const { return UnitPrice.Format(2); }
QString TVlPriceDetailItem::GetQuantityText() const { return Quantity.Format(2); }
QString TVlPriceDetailItem::GetNetText() const { return GetNet().Format(2); }
QString TVlPriceDetailItem::GetGrossText() const { return GetGross().Format(2); }

QString TVlPriceDetailItem::GetVatText() const
{
    return GetVat().Format(2) + QStringLiteral(" (%1%)").arg(VatRate);
}

QString TVlPriceDetailItem::GetUnitPriceText() const
{
    const QString unit = GetUnitText();
    return unit.isEmpty() ? GetPriceText() + QStringLiteral(" zł") : GetPriceText() + QStringLiteral(" zł/") + unit;
}

void TVlPriceSumItem::Summarize(int Payment, const TVlPriceDetails &Details)
{
    // Clearing first lets one object be summarized again after Included flags change, without
    // adding to the old sums.
    Clear();
    PaymentForm = Payment;
    // The rate comes from the first component even when that one is not included; an empty list
    // leaves 0.
    if (!Details.empty())
        VatRate = Details.front()->VatRate;
    for (const auto &d : Details) {
        if (!d->Included)
            continue;
        // Separate has to be tested before PerUnit, because the kind -2 component has both flags
        // set and would otherwise raise the unit price. Per-unit parts add their price, surcharges
        // their whole net amount.
        if (d->Separate)
            SeparateSum += d->GetNet();
        else if (d->PerUnit)
            UnitPriceSum += d->UnitPrice;
        else
            SurchargeSum += d->GetNet();
    }
}

// ---- the calculation -----------------------------------------------------------------

int TModuleVelmok::CalculatePrice(const TWeighingItem &Weighing, int PumpId, TVlPriceDetails &Details,
                                  TSimpleItem &Contract, const QTime &ExtraStanding)
{
    Details.clear();
    Contract.Clear();
    const TWeighingSingleItem *part = Weighing.GetFirstActivePart();
    if (!part)
        return 0;
    // A delivery is priced by its exit date once it has one, a pump job by the entry date. With
    // neither date, the current moment selects the contract.
    TDateTime date = PumpId < 1 && Weighing.ExitDate > 0 ? Weighing.ExitDate : Weighing.EntryDate;
    const QDateTime priceDate = date == 0 ? QDateTime::currentDateTime() : DelphiToQDateTime(date);

    TVlPriceContext c;
    c.Volume = part->Volume;
    c.Net = part->NetWithoutDirt;
    c.DeclaredMass = Weighing.DeclaredMass;
    c.TypeCode = Weighing.WeighingTypeId;
    c.Arrival = Weighing.EntryDate > 0 ? DelphiToQDateTime(Weighing.EntryDate) : QDateTime();
    c.Departure = Weighing.ExitDate > 0 ? DelphiToQDateTime(Weighing.ExitDate) : QDateTime();
    c.ExtraStanding = ExtraStanding.isValid() ? ExtraStanding : QTime(0, 0);
    // The array has nine places so that the index equals the info number; places 0 to 3 stay
    // empty.
    for (int n = 4; n <= 8; ++n)
        c.Info[n] = part->Info(n).InfoValue;

    int rows = 0;
    TDbTransaction t;
    InitTransaction(&t);
    RunDbOperation(&t, false, [&] {
        TDbQuery q;
        PrepareQuery(&q, &t,
                     QStringLiteral("select * from VL_WAZENIE_CENA_SELECT(:id_firma_licencja, :data_in, :typ_wazenia, "
                                    ":id_kontrahent, :id_tab_1, :id_tab_2, :id_tab_5, :id_tab_8)"));
        q.ParamByName(QStringLiteral("ID_FIRMA_LICENCJA")).SetAsInteger(Weighing.CompanyId);
        SetParamDateTime(q.ParamByName(QStringLiteral("DATA_IN")), priceDate);
        q.ParamByName(QStringLiteral("TYP_WAZENIA")).SetAsInteger(Weighing.WeighingTypeId);
        q.ParamByName(QStringLiteral("ID_KONTRAHENT")).SetAsInteger(part->GetCustomerId());
        q.ParamByName(QStringLiteral("ID_TAB_1")).SetAsInteger(part->GetTabId(1));
        q.ParamByName(QStringLiteral("ID_TAB_2")).SetAsInteger(part->GetTabId(2));
        q.ParamByName(QStringLiteral("ID_TAB_5")).SetAsInteger(PumpId);
        q.ParamByName(QStringLiteral("ID_TAB_8")).SetAsInteger(part->GetTabId(8));
        // The readers look columns up by name and turn an absent one into zero or an empty text.
        // BuildPriceComponents then skips the charges it tests for being above zero.
        auto dec = [&q](const char *n) {
            const TDbValue *v = q.FindField(QLatin1String(n));
            return v ? DecimalFromDb(*v) : TDecimal();
        };
        auto num = [&q](const char *n) {
            const TDbValue *v = q.FindField(QLatin1String(n));
            return v && !v->IsNull() ? v->AsInteger() : 0;
        };
        auto txt = [&q](const char *n) {
            const TDbValue *v = q.FindField(QLatin1String(n));
            return v && !v->IsNull() ? v->AsString() : QString();
        };
        for (q.Open(); !q.Eof(); q.Next()) {
            // The first row with a contract id supplies the contract's data; later rows do not
            // overwrite it.
            if (Contract.Id == 0 && num("ID_UMOWY") != 0) {
                Contract.Id = num("ID_UMOWY");
                Contract.Name = txt("NR_UMOWY");
                Contract.Description = txt("OPIS_UMOWY");
                Contract.RefId = num("FORMA_PLATNOSCI");
                Contract.LinkId = num("PLATNOSC_DNI");
            }
            TVlPriceRow r;
            r.Kind = num("TYP_CENY");
            r.TmpId = num("ID_TMP");
            r.Name = txt("NAZWA");
            r.Unit = num("JEDNOSTKA");
            r.VatRate = num("VAT_PROCENT");
            r.UnitPrice = dec("CENA_JEDN");
            r.LumpQuantity = dec("RYCZALT_ILOSC");
            r.LumpPrice = dec("RYCZALT_CENA");
            r.LumpPriceReduction = dec("RYCZALT_CENA_ZMNIEJSZ");
            r.TravelPrice = dec("CENA_DOJAZD");
            r.HourPrice = dec("CENA_GODZ");
            r.HourMinQuantity = dec("METR_MIN_GODZ");
            r.UnloadMinutes = dec("CZAS_ROZLADUNKU");
            r.StandingPrice = dec("CENA_POSTOJU");
            r.StandingKind = num("TYP_POSTOJU");
            r.SurchargePrice = dec("DOPLATA_CENA");
            r.SurchargeQuantity = dec("DOPLATA_M3");
            BuildPriceComponents(r, c, Details);
            // Counts rows read, not components, so the result can differ from the size of Details.
            ++rows;
        }
        q.Close();
        return true;
    });
    return rows;
}
