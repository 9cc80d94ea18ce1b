/*
 * Turns one selected weighing into the caption and value rows of a detail view.
 * BuildWeighingDetails empties the caller's list and appends rows in display order through
 * TRowBuilder, which formats masses, percents and dates, while the selected weighing's own helpers
 * supply the address, the manual weighing text and the dirt tests. Many rows appear only when
 * their value is set; others keep their caption beside an empty value. A row holds a variant and
 * makes text of it only when GetValueText is called.
 */
#include "weighlist/WeighingDetails.h"

#include <QDateTime>

#include <cmath>

#include "core/vykConst.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"

// ---- rows -----------------------------------------------------------------------

QString TItemWeightVSTDetail::GetValueText() const
{
    // Spacer rows and group headings carry an invalid variant and end here with an empty text.
    if (Value.isNull() || !Value.isValid())
        return QString();
    // Dates stay QDateTime in the row until here, so their regional format is applied in one
    // place.
    if (Value.typeId() == QMetaType::QDateTime)
        return FormatDateTimeRegional(Value.toDateTime());
    return Value.toString();
}

bool TItemWeightVSTDetail::IsMultiLine() const
{
    // Measured on the displayed text, not the raw value: 40 characters without a break are still
    // one line, 41 are not, and a single break is enough at any length.
    const QString t = GetValueText();
    return t.size() > 40 || t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n'));
}

// ---- the selected weighing --------------------------------------------------------

void TItemSelectedWeighing::Clear()
{
    *this = TItemSelectedWeighing(Options);
}

QString TItemSelectedWeighing::GetManualWeighingText() const
{
    // The marker has a text for kind 2 only. For another kind the builder still adds the manual
    // weighing row when the marker is above 0, with an empty value.
    if (WeighingKind != 2)
        return QString();
    switch (ManualMarker) {
    case 1: return strtxtVST_031;
    case 2: return strtxtVST_032;
    case 3: return strtxtVST_033;
    default: return QString();
    }
}

// Stops at the first line that is not deleted and was chosen from the list. The test must stay the
// same as the one in dirtGroup, or a heading could appear with no lines below it.
bool TItemSelectedWeighing::HasChosenDirt() const
{
    for (const auto &d : DirtLines)
        if (!d->Deleted && d->IsChosenFromList())
            return true;
    return false;
}

// Not the negation of HasChosenDirt: a weighing with both sorts of lines answers true to both and
// gets two groups, and one with only deleted lines answers false to both.
bool TItemSelectedWeighing::HasOtherDirt() const
{
    for (const auto &d : DirtLines)
        if (!d->Deleted && !d->IsChosenFromList())
            return true;
    return false;
}

QString TItemSelectedWeighing::GetTabTwoAddress() const
{
    QString r = Tab2Address;
    if (!Tab2Town.isEmpty())
        r += QStringLiteral("  ") + Tab2Town;
    if (!Tab2PostCode.isEmpty())
        r += QStringLiteral("  ") + Tab2PostCode;
    // Trimming removes the two leading spaces left when the street part is empty and only the town
    // or post code is set.
    return r.trimmed();
}

// ---- the builder ----------------------------------------------------------------

namespace {

// The separator of the lines of one value: line feed, then carriage return.
const QString LineBreak = QStringLiteral("\n\r");

// Holds a reference to the caller's rows and a plain pointer to the options, owning neither, so it
// must not outlive them. The options may be null; the formatting methods then fall back to
// kilograms.
class TRowBuilder
{
public:
    TRowBuilder(TVSTDetailRows &rows, const TWeightOpt *options) : m_rows(rows), m_options(options) {}

    void add(const QString &caption, const QVariant &value, bool bold = false)
    {
        m_rows.push_back(std::make_unique<TItemWeightVSTDetail>(caption, value, 1, bold));
    }
    void blank() { add(QString(), QVariant()); }
    void date(const QString &caption, TDateTime d)
    {
        // A date of 0 still gives a row, with an empty value. Callers that want no row at all test
        // the date first.
        add(caption, d > 0 ? QVariant(DelphiToQDateTime(d)) : QVariant());
    }
    QString mass(const TDecimal &kg) const
    {
        return m_options ? m_options->FormatMassWithUnit(-1, kg) : kg.Format(0) + QStringLiteral(" kg");
    }
    // The weighing module's detail lines still hold doubles: their 15 digits.
    QString mass(double kg) const { return std::isfinite(kg) ? mass(TDecimal::FromDouble(kg)) : QString(); }
    // The shortest text of the number in the list's number format, like the masses
    // beside it: 12,5 and 3 with a decimal comma.
    static QString shortest(const TDecimal &v)
    {
        // The decimals are counted on the normalized copy: 12.50 is written with one decimal, 3.00
        // with none.
        const TDecimal n = v.Normalized();
        return n.Format(n.Decimals());
    }
    static QString percent(const TDecimal &v) { return shortest(v) + QStringLiteral(" %"); }
    static QString speed(const TDecimal &v) { return v.Format(2) + QStringLiteral(" km/h"); }
    QString dirtText(const TItemDirt &d) const
    {
        // Mass and percent are each optional: both give a text like "5 kg/2 %", one alone has no
        // slash, and neither leaves the text empty.
        QString t;
        if (d.Mass > 0)
            t = d.FormatMass() + QLatin1Char(' ') + (m_options ? m_options->GetMassUnitName() : QStringLiteral("kg"));
        if (d.Percent > 0) {
            if (!t.isEmpty())
                t += QLatin1Char('/');
            t += d.FormatPercent() + QStringLiteral(" %");
        }
        return t;
    }

private:
    TVSTDetailRows &m_rows;
    const TWeightOpt *m_options;
};

} // namespace

void TManagerVSTDetail::BuildWeighingDetails(const TItemSelectedWeighing *Weighing, TVSTDetailRows &Rows,
                                             bool ShowCustomerDetails, const QString &UnitText, int ContainerTypeId)
{
    Q_UNUSED(UnitText);
    // Cleared before the null test, so having no selection empties the view instead of leaving the
    // previous weighing's rows.
    Rows.clear();
    if (!Weighing)
        return;
    const TItemSelectedWeighing &w = *Weighing;
    const TWeightOpt *o = w.Options;
    TRowBuilder b(Rows, o);
    // Kind 2 has an exit pass and kind 3 a vehicle tare; only these two get net rows. Kind 1 is a
    // first weighing, which shows its entry mass without a net.
    const bool kind2 = w.WeighingKind == 2, kind3 = w.WeighingKind == 3;

    b.add(strtxtVST_001, w.CompanyName);
    b.add(strtxtVST_002, w.Number, true);
    if (w.Modified)
        b.date(strtxtVST_024, w.ModificationDate);
    if (w.ManualMarker > 0)
        b.add(strtxtVST_025, w.GetManualWeighingText());
    if (w.ManualMarker == -1)
        b.add(strtxtVST_028, QString());
    if (w.MultiWeighingEntry > 0)
        b.add(strtxtVST_026, QString());
    if (w.Booked)
        b.date(strtxtVST_027, w.BookingDate);
    b.add(strtxtVST_003, w.WeighingKind == 1 ? strWGT_FIRST_TXT : kind2 ? strWGT_DOUBLE_TXT : strWGT_SINGLE_TXT);
    b.add(strtxtVST_022, w.WeighingTypeName);
    b.date(strtxtVST_004, w.EntryDate);
    // The exit date row of kind 2 stays even without a date, whereas the tare date of kind 3 is
    // shown only when set.
    if (kind2)
        b.date(strtxtVST_005, w.ExitDate);
    else if (kind3 && w.TareDate > 0)
        b.date(strtxtVST_044, w.TareDate);
    b.add(strtxtVST_006, w.CarNumber, true);
    if (!w.TrailerNumber.trimmed().isEmpty())
        b.add(strtxtVST_021, w.TrailerNumber, true);
    b.blank();

    QString customer;
    if (ShowCustomerDetails) {
        // The three parts are joined even when empty, so a missing address leaves an empty line;
        // only the tax id is dropped together with its break.
        customer = QStringList{w.CustomerName, w.CustomerAddress, w.CustomerPostCode}.join(LineBreak);
        if (!w.CustomerTaxId.isEmpty())
            customer += LineBreak + w.CustomerTaxId;
    } else {
        customer = w.CustomerCode;
    }
    b.add(o && o->CustomerTable ? o->CustomerTable->Name : QString(), customer);
    b.add(w.Tabs[0].Title, w.Tabs[0].Value);
    if (w.Tabs[1].Id > 0) {
        QString v = w.Tabs[1].Value;
        const QString address = w.GetTabTwoAddress();
        // The tax id hangs on the address: it is added only when the option is on and there is an
        // address to show.
        if (o && o->SubTab3AddressIsActive && !address.isEmpty()) {
            v += LineBreak + address;
            if (!w.Tab2TaxId.isEmpty())
                v += LineBreak + w.Tab2TaxId;
        }
        b.add(w.Tabs[1].Title, v);
    }
    // Adds the extra fields of a dictionary entry under the captions from the options, skipping
    // blank values. The calls stand under a test of the options because the argument list reads
    // the captions before the active flag is looked at.
    auto extras = [&](bool active, const std::vector<std::pair<QString, QString>> &values) {
        if (!active)
            return;
        for (const auto &[caption, value] : values)
            if (!value.trimmed().isEmpty())
                b.add(caption, value);
    };
    if (w.Tabs[2].Id > 0) {
        b.add(w.Tabs[2].Title, w.Tabs[2].Value);
        if (o)
            extras(o->SubTab4FieldsIsActive, {{o->SubTab4Field1Name, w.Tab3Value2},
                                              {o->SubTab4Field2Name, w.Tab3Value3},
                                              {o->SubTab4Field3Name, w.Tab3Value4}});
    }
    if (w.Tabs[3].Id > 0) {
        b.add(w.Tabs[3].Title, w.Tabs[3].Value);
        if (o)
            extras(o->SubTab5FieldsIsActive, {{o->SubTab5Field1Name, w.Tab4Value2}, {o->SubTab5Field2Name, w.Tab4Value3}});
    }
    if (w.Tabs[4].Id > 0) {
        b.add(w.Tabs[4].Title, w.Tabs[4].Value);
        if (o)
            extras(o->SubTab6FieldsIsActive, {{o->SubTab6Field1Name, w.Tab5Value2}, {o->SubTab6Field2Name, w.Tab5Value3}});
    }
    // Table numbers start at 1 and the array at 0: n = 6 reads Tabs[5] and n = 11 reads Tabs[10].
    for (int n = 6; n <= 11; ++n)
        if (w.Tabs[size_t(n - 1)].Id > 0)
            b.add(w.Tabs[size_t(n - 1)].Title, w.Tabs[size_t(n - 1)].Value);
    for (const TSelectedInfo &i : w.Infos)
        if (i.Id > 0)
            b.add(i.Title, i.Text);
    b.blank();

    if (w.PieceCount > 0)
        b.add(strtxtVST_034, b.shortest(w.PieceCount));
    if (w.PieceMass > 0)
        b.add(strtxtVST_035, b.mass(w.PieceMass));
    // One row per printed line, with gross, tare and net in that order, separated by commas.
    for (const auto &line : w.Details.PrintedLines)
        b.add(line->Name, QStringList{b.mass(line->Gross), b.mass(line->Tare), b.mass(line->GetNetMass())}
                              .join(QStringLiteral(", ")));
    if (!w.Details.PrintedLines.empty())
        b.blank();

    b.add(strtxtVST_008, b.mass(w.EntryMass), true);
    if (w.Speed1 > 0)
        b.add(strtxtVST_042, b.speed(w.Speed1));
    if (kind2) {
        b.add(strtxtVST_009, b.mass(w.ExitMass), true);
        if (w.Speed2 > 0)
            b.add(strtxtVST_042, b.speed(w.Speed2));
    } else if (kind3) {
        b.add(strtxtVST_010, b.mass(w.VehicleTare), true);
    }
    // A deleted split is hidden while the weighing itself is live, but shown when the weighing is
    // deleted too, so a deleted weighing still displays its split.
    const bool split = w.SplitId >= 1 && (!w.SplitDeleted || w.Deleted);
    if (split)
        b.add(strtxtVST_029, w.SplitKind == 0 ? b.percent(w.SplitValue) : b.mass(w.SplitValue), true);
    // A negative ContainerTypeId switches the comparison off, so it cannot match a weighing whose
    // type id is negative as well.
    const bool containerType = ContainerTypeId >= 0 && w.WeighingTypeId == ContainerTypeId;
    if (kind2 || kind3) {
        QString net = b.mass(w.Net);
        // The container suffix goes on the net only when there is no packaging mass; with
        // packaging shown, it is put on the net without packaging further down.
        if (containerType && w.PackagingMass == 0)
            net += strtxtVST_020;
        b.add(split ? strtxtVST_030 : strtxtVST_011, net, true);
    }
    b.add(strtxtVST_023, b.mass(w.DeclaredMass), true);
    // Tested against zero rather than for a positive value, since a negative packaging mass counts
    // too and is shown without its sign.
    if (w.HasPackaging && w.PackagingMass != 0) {
        b.add(strtxtVST_015, b.mass(w.PackagingMass.Abs()), true);
        if (kind2 || kind3)
            b.add(strtxtVST_016, b.mass(w.NetWithoutPackaging) + (containerType ? strtxtVST_020 : QString()), true);
    }
    // Changes captions only; the values shown are the same dirt figures either way.
    const bool humidity = o && o->ImpurityAsHumidity;
    if (w.HasDirt && w.DirtMass > 0)
        b.add(humidity ? strtxtVST_055 : strtxtVST_017, b.mass(w.DirtMass), true);
    if (w.HasDirt && w.DirtPercent > 0)
        b.add(humidity ? strtxtVST_056 : strtxtVST_018, b.percent(w.DirtPercent), true);
    if (w.HasDirt && (kind2 || kind3) && (w.DirtMass > 0 || w.DirtPercent > 0))
        b.add(humidity ? strtxtReportNetNoHumidity : strtxtVST_019, b.mass(w.NetWithoutDirt), true);
    const bool dirtList = o && o->ElemDirtActive;
    // Adds a spacer, a heading without a value, and then the lines that are not deleted and match
    // the chosen flag. It does not check for an empty group, so its callers do that first.
    auto dirtGroup = [&](const QString &caption, bool chosen) {
        b.blank();
        b.add(caption, QVariant());
        for (const auto &d : w.DirtLines)
            if (!d->Deleted && d->IsChosenFromList() == chosen)
                b.add(d->ProductName, b.dirtText(*d));
    };
    if (dirtList && w.HasChosenDirt())
        dirtGroup(strtxtManagerWeightVSTDetail_005, true);
    if (dirtList && w.HasOtherDirt())
        dirtGroup(strtxtManagerWeightVSTDetail_006, false);
    b.blank();

    if (kind2) {
        b.add(strtxtVST_013, w.EntryOperatorFirst + QLatin1Char(' ') + w.EntryOperatorLast);
        b.add(strtxtVST_014, w.ExitOperatorFirst + QLatin1Char(' ') + w.ExitOperatorLast);
    } else {
        b.add(strtxtVST_012, w.EntryOperatorFirst + QLatin1Char(' ') + w.EntryOperatorLast);
    }
    // The difference may be negative, hence the test against zero. It opens the group even without
    // a paired id, and the number and net rows then depend on their own values.
    if (w.PairedId > 0 || w.PairedNetDifference != 0) {
        b.blank();
        b.add(strtxtVST_036, QVariant());
        if (!w.PairedNumber.isEmpty())
            b.add(strtxtVST_002, w.PairedNumber, true);
        if (w.PairedNet > 0)
            b.add(strtxtVST_037, b.mass(w.PairedNet), true);
        if (w.PairedNetDifference != 0)
            b.add(strtxtVST_038, b.mass(w.PairedNetDifference), true);
        if (!w.PairedItems.empty()) {
            b.blank();
            for (const TPairedItem &i : w.PairedItems)
                b.add(i.Name, b.mass(i.Mass), true);
        }
    }
    // Only an alibi number opens this group; indicator dates or masses without one are not shown.
    if (w.AlibiNumber1 > 0 || w.AlibiNumber2 > 0) {
        b.blank();
        b.add(strtxtVST_045, QVariant());
        if (w.AlibiNumber1 > 0)
            b.add(strtxtVST_046, w.AlibiNumber1);
        if (w.IndicatorDate1 > 0)
            b.date(strtxtVST_047, w.IndicatorDate1);
        if (w.IndicatorMass1 > 0)
            b.add(strtxtVST_048, b.mass(w.IndicatorMass1));
        // For kind 3 the second reading is the tare: it has its own captions and takes
        // IndicatorTareDate and IndicatorTare in place of IndicatorDate2 and IndicatorMass2.
        if (w.AlibiNumber2 > 0)
            b.add(kind3 ? strtxtVST_050 : strtxtVST_049, w.AlibiNumber2);
        if (kind3 && w.IndicatorTareDate > 0)
            b.date(strtxtVST_052, w.IndicatorTareDate);
        else if (!kind3 && w.IndicatorDate2 > 0)
            b.date(strtxtVST_051, w.IndicatorDate2);
        if (kind3 && w.IndicatorTare > 0)
            b.add(strtxtVST_054, b.mass(w.IndicatorTare));
        else if (!kind3 && w.IndicatorMass2 > 0)
            b.add(strtxtVST_053, b.mass(w.IndicatorMass2));
    }
}
