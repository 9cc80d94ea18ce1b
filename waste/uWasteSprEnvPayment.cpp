/*
 * Computes the fees of the yearly environmental statement and fills its fixed boiler and engine
 * line lists from tables. Fees flow upwards: a line multiplies amount by rate, a part sums its
 * live lines, and the statement sums its live parts into sections and a total. LiveSum serves both
 * levels and relies on the Deleted mark, which each part's SetDeleted also passes down to its
 * lines. Year and company are copied into the parts, so they should be changed through the
 * statement's setters. Fee texts are formatted from the exact sums.
 */
#include "waste/uWasteSprEnvPayment.h"

#include <algorithm>

#include "core/vykPlatform.h"

namespace {

// One thousandth, held as a scaled integer, so the conversion stays exact.
const TDecimal kPerMg = TDecimal::FromScaled(1, 3);         // kg into Mg
const TDecimal kPerMillion = TDecimal::FromScaled(1, 6);    // m3 against a rate per million m3

// Works for lines and for whole parts alike, as both have Deleted and GetFee. A marked part is
// skipped without looking at its lines, and an empty list gives zero.
template <typename List>
TDecimal LiveSum(const List &list)
{
    TDecimal sum;
    for (const auto &i : list)
        if (!i.Deleted)
            sum += i.GetFee();
    return sum;
}

// Sets the mark on the direct items only and does not call their SetDeleted, which suits lines, as
// they hold no lists of their own.
template <typename List>
void MarkAll(List &list)
{
    for (auto &i : list)
        i.Deleted = true;
}

QString Money(const TDecimal &v) { return FormatMoney(v); }

struct TFixedBoiler
{
    int Group;
    const char *Kind;
};

// The order here becomes the order of the lines in a new boiler part. The groups take 6, 3, 1, 4
// and 5 entries, 19 in all; LineCount must change together with the table.
const TFixedBoiler kBoilers[TWasteSprBoiler::LineCount] = {
    {1, "Kocioł z rusztem mechanicznym, z urządzeniem odpylającym (nominalna moc cieplna <= 3 MW)"},
    {1, "Kocioł z rusztem mechanicznym, z urządzeniem odpylającym (nominalna moc cieplna > 3 MW i <= 5 MW)"},
    {1, "Kocioł z rusztem mechanicznym, bez urządzenia odpylającego, o nominalnej mocy cieplnej <= 5 MW"},
    {1, "Kocioł z rusztem stałym, z ciągiem naturalnym, o nominalnej mocy cieplnej <= 5 MW"},
    {1, "Kocioł z rusztem stałym, z ciągiem sztucznym, z urządzeniem odpylającym, o nominalnej mocy cieplnej <= 5 MW"},
    {1, "Kocioł z rusztem stałym, z ciągiem sztucznym, bez urządzenia odpylającego, o nominalnej mocy cieplnej <= 5 MW"},
    {2, "Kocioł z rusztem stałym, z ciągiem naturalnym"},
    {2, "Kocioł z rusztem stałym, z ciągiem sztucznym, z urządzeniem odpylającym"},
    {2, "Kocioł z rusztem stałym, z ciągiem sztucznym, bez urządzenia odpylającego"},
    {3, "Kotły o nominalnej mocy cieplnej <= 5 MW opalane drewnem"},
    {4, "Olej lekki (zawartość siarki nie większa niż 0,5%)"},
    {4, "Olej opałowy (zawartość siarki nie większa niż 1%)"},
    {4, "Olej opałowy (zawartość siarki od 1% do 1,5%)"},
    {4, "Olej napędowy"},
    {5, "Gaz ziemny wysokometanowy (nominalna moc cieplna <= 1,4 MW)"},
    {5, "Gaz ziemny wysokometanowy (nominalna moc cieplna > 1,4 MW i <= 5 MW)"},
    {5, "Gaz ziemny zaazotowany (nominalna moc cieplna <= 1,4 MW)"},
    {5, "Gaz ziemny zaazotowany (nominalna moc cieplna > 1,4 MW i <= 5 MW)"},
    {5, "Gaz płynny propan-butan (nominalna moc cieplna <= 5 MW)"},
};

const char *const kBoilerGroups[5] = {
    "1. Kotły opalane węglem kamiennym",
    "2. Kotły o nominalnej mocy cieplnej <= 5 MW opalane koksem",
    "3. Kotły o nominalnej mocy cieplnej <= 5 MW opalane drewnem",
    "4. Kotły o nominalnej mocy cieplnej <= 5 MW opalane olejem",
    "5. Kotły opalane paliwem gazowym",
};

// The digits in kCategoryFuels point into this table, digit 1 being the first entry. Reordering
// the names changes the fuel of every category that uses the moved digits.
const char *const kFuels[6] = {
    "benzyna silnikowa",
    "gaz płynny propan-butan",
    "sprężony gaz ziemny (silniki fabrycznie przystosowane do zasilania gazem) w tym biometan",
    "sprężony gaz ziemny (silniki przebudowane) w tym biometan",
    "olej napędowy",
    "biodiesel",
};

// The fuels (1..6 as above) of each engine category 1..32, in their order.
const char *const kCategoryFuels[TWasteSprTransport::CategoryCount] = {
    "1256", "1256", "1256", "123456", "123456", "123456",                 // passenger cars
    "1256", "1256", "1256", "123456", "123456", "123456",                 // up to 3.5 Mg
    "156", "56", "456", "456", "3456", "3456", "3456",                    // over 3.5 Mg
    "56", "56", "56", "56",                                               // tractors
    "1256", "1256", "1256", "56",                                         // non-road
    "56", "56", "56", "56",                                               // rail, inland vessels
    "1256",                                                               // others, mopeds
};

// Looked up by category less one. The printed number is part of each text, so an entry out of
// place would show a wrong number over its lines.
const char *const kCategories[TWasteSprTransport::CategoryCount] = {
    "1. Silniki w samochodach osobowych zarejestrowanych po raz pierwszy do dnia 31.12.1992 r.",
    "2. Silniki w samochodach osobowych zarejestrowanych po raz pierwszy w okresie 01.01.1993 r. – 31.12.1996 r. lub z dokumentem potwierdzającym spełnienie wymagań EURO 1**",
    "3. Silniki w samochodach osobowych zarejestrowanych po raz pierwszy w okresie 01.01.1997 r. – 31.12.2000 r. lub z dokumentem potwierdzającym spełnienie wymagań EURO 2**",
    "4. Silniki w samochodach osobowych zarejestrowanych po raz pierwszy w okresie 01.01.2001 r. – 31.12.2005 r. lub z dokumentem potwierdzającym spełnienie wymagań EURO 3**",
    "5. Silniki w samochodach osobowych zarejestrowanych po raz pierwszy po dniu 31.12.2005 r. lub z dokumentem potwierdzającym spełnienie wymagań EURO 4**",
    "6. Silniki w samochodach osobowych z dokumentem potwierdzającym spełnienie wymagań EURO 5**",
    "7. Silniki w samochodach o dop. masie całk. do 3,5 Mg innych niż osobowe zarejestrowanych po raz pierwszy do dnia 30.09.1993 r.",
    "8. Silniki w samoch. o dop. masie całk. do 3,5 Mg innych niż osobowe zarejestr. po raz pierwszy w okr. 01.10.1993 r. - 30.06.1997 r. lub z dok. potwierdz. spełnienie wym. EURO 1**",
    "9. Silniki w samoch. o dop. masie całk. do 3,5 Mg innych niż osobowe zarejestr. po raz pierwszy w okr. 01.07.1997 r. - 30.06.2001 r. lub z dok. potwierdz. spełnienie wym. EURO 2**",
    "10. Silniki w samoch. o dop. masie całk. do 3,5 Mg innych niż osobowe zarejestr. po raz pierwszy w okr. 30.07.2001 r. - 30.06.2006 r. lub z dok. potwierdz. spełnienie wym. EURO 3**",
    "11. Silniki w samoch. o dopuszczalnej masie całkowitej do 3,5 Mg innych niż osobowe zarejestr. po raz pierwszy po dniu 30.06.2006 r. lub z dok. potwierdz. spełnienie wym. EURO 4**",
    "12. Silniki w samochodach o dopuszczalnej masie całkowitej do 3,5 Mg innych niż osobowe z dokumentem potwierdzającym spełnienie wymagań EURO 5**",
    "13. Silniki w pojazdach samochodowych o dopuszczalnej masie całkowitej powyżej 3,5 Mg, z wyjątkiem autobusów, zarejestrowanych po raz pierwszy do dnia 30.09.1993 r.",
    "14. Silniki w autobusach o dopuszczalnej masie całkowitej powyżej 3,5 Mg zarejestrowanych po raz pierwszy do dnia 30.09.1993 r.",
    "15. Silniki w pojazdach samoch. o dop. masie całk. powyżej 3,5 Mg zarejestr. po raz pierwszy w okr. 01.10.1993 r. - 30.09.1996 r. lub z dok. potwierdz. spełnienie wymagań EURO 1**",
    "16. Silniki w pojazdach samoch. o dop. masie całk. powyżej 3,5 Mg zarejestr. po raz pierwszy w okr. 01.10.1996 r. - 30.09.2001 r. lub z dok. potwierdz. spełnienie wymagań EURO 2**",
    "17. Silniki w pojazdach samoch. o dop. masie całk. powyżej 3,5 Mg zarejestr. po raz pierwszy w okr. 01.10.2001 r. - 30.09.2006 r. lub z dok. potwierdz. spełnienie wymagań EURO 3**",
    "18. Silniki w pojazdach samoch. o dop. masie całk. powyżej 3,5 Mg zarejestr. po raz pierwszy w okr. 01.10.2006 r. – 30.09.2009 r. lub z dok. potwierdz. spełnienie wymagań EURO 4**",
    "19. Silniki w pojazdach samochodowych o dopuszczalnej masie całkowitej powyżej 3,5 Mg z dokumentem potwierdzającym spełnienie wymagań EURO 5**",
    "20. Silniki w ciągnikach rolniczych zarejestrowanych po raz pierwszy do dnia 30.06.2001 r.",
    "21. Silniki w ciągnikach rolniczych zarejestrowanych po raz pierwszy w okresie 01.07.2001 r. – 31.12.2003 r. lub z dokumentem potwierdzającym spełnienie wymagań etapu I***",
    "22. Silniki w ciągnikach rolniczych zarejestrowanych po raz pierwszy w okresie 01.01.2004 r. – 31.12.2007 r. lub z dokumentem potwierdzającym spełnienie wymagań etapu II***",
    "23. Silniki w ciągnikach rolniczych zarejestrowanych po raz pierwszy po dniu 01.01.2008 r. lub z dokumentem potwierdzającym spełnienie wymagań etapu IIIA***",
    "24. Silniki w pojazdach wolnobieżnych, maszynach i urządzeniach wyprodukowanych do 1999 r.",
    "25. Silniki w pojazdach wolnobieżnych, maszynach i urządzeniach wyprodukowanych w latach 2000 - 2003 lub z dokumentem potwierdzającym spełnienie wymagań etapu I***",
    "26. Silniki w pojazdach wolnobieżnych, maszynach i urządzeniach wyprodukowanych w latach 2004 - 2008 lub z dokumentem potwierdzającym spełnienie wymagań etapu II***",
    "27. Silniki w pojazdach wolnobieżnych, maszynach i urządzeniach z dokumentem potwierdzającym spełnienie wymagań etapu IIIA***",
    "28. Silniki w pojazdach szynowych wyprodukowanych do 2007 r.",
    "29. Silniki w pojazdach szynowych wyprodukowanych po 2007 r. lub z dokumentem potwierdzającym spełnienie wymagań etapu IIIA***",
    "30. Silniki w jednostkach pływających żeglugi śródlądowej wyprodukowanych do 2007 r.",
    "31. Silniki w jednostkach pływających żeglugi śródlądowej wyprodukowanych po 2007 r. lub z dokumentem potwierdzającym spełnienie wymagań etapu IIIA***",
    "32. Silniki w innych pojazdach samochodowych o dopuszczalnej masie całkowitej do 3,5 Mg i w motorowerach",
};

} // namespace

QString WasteSprPeriodText(const QDate &From, const QDate &To)
{
    // An invalid end date, which includes a null one, means open-ended and leaves out the "do"
    // part.
    if (To.isValid())
        return QStringLiteral("Od %1 do %2").arg(FormatDateRegional(From), FormatDateRegional(To));
    return QStringLiteral("Od %1").arg(FormatDateRegional(From));
}

QString WasteSprGeneralText(const TDecimal &Value)
{
    // The normalized value's own count of decimals is passed to Format, so trailing zeros go but
    // no digit is rounded away: 12.500 becomes 12.5.
    const TDecimal n = Value.Normalized();
    return n.Format(n.Decimals());
}

// ---- stored waste ----------------------------------------------------------------

TDecimal TWasteSprStoredProd::GetFee() const { return UnitFee * kPerMg * Mass; }

// Only this method spares the target's print rows. A plain assignment, as in the statement's own
// Assign, copies the source's rows with the rest.
void TWasteSprStored::Assign(const TWasteSprStored &Source)
{
    // The rows are set aside because the whole-object assignment below would overwrite them with
    // the source's.
    auto rows = std::move(FormatDocList);
    *this = Source;
    FormatDocList = std::move(rows);
}

// Marking goes down to the documents and products; clearing the mark changes the part alone and
// leaves its lines marked.
void TWasteSprStored::SetDeleted(bool Value)
{
    Deleted = Value;
    if (Value) {
        MarkAll(DocList);
        MarkAll(ProdList);
    }
}

// Adds unrounded products. Two of 1,500 kg at 20.33 zł per Mg cost 30.495 zł each and together
// 60.99 zł; rounding each one first would give 61.00 zł.
TDecimal TWasteSprStored::GetFee() const { return LiveSum(ProdList); }
QString TWasteSprStored::GetFeeText() const { return Money(GetFee()); }

// Fills two independent columns, decisions on the left and permits on the right, each in DocList
// order. Decisions A and B with one permit P give the rows A beside P and B beside an empty cell,
// wherever P stands in the list.
void TWasteSprStored::BuildFormatDocs()
{
    // Without this a second call would find the old rows occupied and append every document again.
    FormatDocList.clear();
    for (const TWasteSprStoredDok &d : DocList) {
        // Marked documents and those of any other type get no print row.
        if (d.Deleted || (d.DocType != TWasteSprStoredDok::DecisionKind && d.DocType != TWasteSprStoredDok::PermitKind))
            continue;
        const bool first = d.DocType == TWasteSprStoredDok::DecisionKind;
        // A cell is free only when text and period are both empty. The period text always begins
        // with "Od", so a document without a text still occupies its cell and is not overwritten
        // by the next one.
        auto free = [&](const TWasteSprStoredFormatDok &r) {
            return first ? r.Doc1Text.isEmpty() && r.Doc1Period.isEmpty() : r.Doc2Text.isEmpty() && r.Doc2Period.isEmpty();
        };
        auto it = std::find_if(FormatDocList.begin(), FormatDocList.end(), free);
        // No row has this column free, so one is appended. The iterator is taken from insert
        // because growing the vector can invalidate the earlier one.
        if (it == FormatDocList.end())
            it = FormatDocList.insert(FormatDocList.end(), TWasteSprStoredFormatDok{});
        (first ? it->Doc1Text : it->Doc2Text) = d.DocText;
        (first ? it->Doc1Period : it->Doc2Period) = d.GetPeriodText();
    }
}

QString TWasteSprStored::GetCaption() const
{
    return PlaceName.isEmpty() ? QStringLiteral("Składowanie") : QStringLiteral("Składowanie - ") + PlaceName;
}

// ---- dust and gas ----------------------------------------------------------------

TDecimal TWasteSprDustGasDust::GetFee() const { return RoundMoney(EmissionAmount * UnitRate); }

// Only the dust lines carry a fee, but sources and fuels are marked too, so that no live line
// remains under a deleted part.
void TWasteSprDustGas::SetDeleted(bool Value)
{
    Deleted = Value;
    if (Value) {
        MarkAll(SourceList);
        MarkAll(DustList);
        MarkAll(FuelList);
    }
}

// Each dust line is already rounded to grosze, so this sum has no smaller fraction.
TDecimal TWasteSprDustGas::GetFee() const { return LiveSum(DustList); }
QString TWasteSprDustGas::GetFeeText() const { return Money(GetFee()); }
QString TWasteSprDustGas::GetCaption() const
{
    return QStringLiteral("Źródła powstawania substancji wprowadzonych do powietrza");
}

// ---- boiler house ----------------------------------------------------------------

TDecimal TWasteSprBoilerLine::GetFee() const
{
    // The product is kept exact and rounded once, after any scaling. With RatePerMillionM3,
    // 250,000 m3 at 1,400 zł per million m3 give 350,000,000, scaled to 350.00 zł. Any other
    // PaymentType is charged as fuel times rate.
    const TDecimal product = FuelUsed * UnitRate;
    return RoundMoney(PaymentType == RatePerMillionM3 ? product * kPerMillion : product);
}

void TWasteSprBoiler::SetDeleted(bool Value)
{
    Deleted = Value;
    if (Value)
        MarkAll(LineList);
}

// Replaces whatever the part held: earlier lines are dropped with their ids, amounts and marks,
// and the new ones start with Id 0.
void TWasteSprBoiler::FillDefaultLines()
{
    LineList.clear();
    // The constructor sets only group and kind, so every line starts as RatePerMg, the gas group
    // included, until the caller sets PaymentType.
    for (const TFixedBoiler &b : kBoilers)
        LineList.emplace_back(b.Group, QString::fromUtf8(b.Kind));
}

TDecimal TWasteSprBoiler::GetFee() const { return LiveSum(LineList); }
QString TWasteSprBoiler::GetFeeText() const { return Money(GetFee()); }

QString TWasteSprBoiler::GroupHeader(int Group)
{
    // The range check comes before the table access, so a line with the default group 0 gets an
    // empty heading.
    return Group >= 1 && Group <= 5 ? QString::fromUtf8(kBoilerGroups[Group - 1]) : QString();
}

// ---- engines ---------------------------------------------------------------------

TDecimal TWasteSprTransportLine::GetFee() const { return RoundMoney(UnitRate * FuelUsed); }

void TWasteSprTransport::SetDeleted(bool Value)
{
    Deleted = Value;
    if (Value)
        MarkAll(LineList);
}

// Like the boiler list, this discards existing lines with their ids and amounts and builds fresh
// ones, without rates.
void TWasteSprTransport::FillDefaultLines()
{
    LineList.clear();
    for (int c = 1; c <= CategoryCount; ++c)
        for (const char *f = kCategoryFuels[c - 1]; *f; ++f)
            LineList.emplace_back(c, QString::fromUtf8(kFuels[*f - '1']));
}

TDecimal TWasteSprTransport::GetFee() const { return LiveSum(LineList); }
QString TWasteSprTransport::GetFeeText() const { return Money(GetFee()); }

QString TWasteSprTransport::CategoryHeader(int Category)
{
    // Category 0, the default of a line, falls outside the range and yields an empty text.
    return Category >= 1 && Category <= CategoryCount ? QString::fromUtf8(kCategories[Category - 1]) : QString();
}

// ---- the statement ---------------------------------------------------------------

void TWasteSprEnvPayment::Clear()
{
    Id = 0;
    Year = 0;
    CompanyId = 0;
    Deleted = false;
    // The parts are really removed here, not marked, so no Deleted mark is left for a later save
    // to pass on.
    StoredList.clear();
    DustGasList.clear();
    BoilerList.clear();
    TransportList.clear();
}

namespace {
// The four part types share no base class, so the callable must be generic and may use only
// members that all of them have, such as Year and CompanyId. Deleted parts are visited too. A new
// kind of part has to be added here, in Clear and in the section sums.
template <typename Statement, typename Apply>
void EachPart(Statement &s, Apply &&apply)
{
    for (auto &p : s.StoredList)
        apply(p);
    for (auto &p : s.DustGasList)
        apply(p);
    for (auto &p : s.BoilerList)
        apply(p);
    for (auto &p : s.TransportList)
        apply(p);
}
} // namespace

// Reaches only the parts present at the time of the call: one added later, or a direct write to
// Year, leaves the copies different.
void TWasteSprEnvPayment::SetYear(int Value)
{
    Year = Value;
    EachPart(*this, [&](auto &p) { p.Year = Value; });
}

void TWasteSprEnvPayment::SetCompanyId(int Value)
{
    CompanyId = Value;
    EachPart(*this, [&](auto &p) { p.CompanyId = Value; });
}

// This and the sums below are worked out from the lines on every call and nothing is cached, so an
// edited amount or mark shows at once.
TDecimal TWasteSprEnvPayment::GetDustGasFee() const { return LiveSum(DustGasList); }
TDecimal TWasteSprEnvPayment::GetBoilerFee() const { return LiveSum(BoilerList); }
TDecimal TWasteSprEnvPayment::GetEngineFee() const { return LiveSum(TransportList); }
TDecimal TWasteSprEnvPayment::GetAirSectionFee() const { return GetDustGasFee() + GetBoilerFee() + GetEngineFee(); }
TDecimal TWasteSprEnvPayment::GetStoredFee() const { return LiveSum(StoredList); }
// The air section is in whole grosze, but stored waste can bring in a finer fraction: 100.00 and
// 30.496 give 130.496, shown as 130.50.
TDecimal TWasteSprEnvPayment::GetTotalFee() const { return GetAirSectionFee() + GetWasteSectionFee(); }
QString TWasteSprEnvPayment::GetDustGasFeeText() const { return Money(GetDustGasFee()); }
QString TWasteSprEnvPayment::GetBoilerFeeText() const { return Money(GetBoilerFee()); }
QString TWasteSprEnvPayment::GetEngineFeeText() const { return Money(GetEngineFee()); }
QString TWasteSprEnvPayment::GetAirSectionFeeText() const { return Money(GetAirSectionFee()); }
QString TWasteSprEnvPayment::GetStoredFeeText() const { return Money(GetStoredFee()); }
QString TWasteSprEnvPayment::GetWasteSectionFeeText() const { return Money(GetWasteSectionFee()); }
QString TWasteSprEnvPayment::GetTotalFeeText() const { return Money(GetTotalFee()); }
