/*
 * Turns weighings, transfer cards and stock operations into the lines, totals and texts of waste
 * cards. On a record card, DistributeItems copies selected entries onto the first line that
 * Matches accepts, or onto a new one, and AddItem adds each copy to the totals kept in that line.
 * Those totals are stored, not computed on reading, so entries changed in any other way need
 * Recalculate. Products is stored too: BuildProductList has to run after lines change and before
 * the product and sum texts are read. Deleted lines and entries may stay in their vectors as
 * marks, so code that walks them has to check the flag.
 */
#include "waste/uWasteKPO.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

#include "core/modUser.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"

namespace {

const TDecimal kKgPerMg = TDecimal(1000);

// Strips blanks and control characters (code 32 and below) from both ends. A no-break space (160)
// stays, which QString::trimmed would remove. Text of blanks alone gives an empty string, as both
// indexes meet.
QString Trim(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

// Text must not be empty, or the list would end in a bare separator; the callers check this first.
void AppendJoined(QString &Target, const QString &Text)
{
    Target = Target.isEmpty() ? Text : Target + QStringLiteral(", ") + Text;
}

// Empty for zero and below, so an unused column prints blank, while WasteMassText itself also
// writes a zero.
QString PositiveMassText(const TDecimal &Kg) { return Kg.Sign() > 0 ? WasteMassText(Kg) : QString(); }

QDate DayOf(const QDateTime &dt) { return dt.date(); }

} // namespace

QString WasteMassText(const TDecimal &Kg) { return Kg.Divide(kKgPerMg, 3).Format(3); }

QString WasteLongMonthName(int Month)
{
    if (Month < 1 || Month > 12)
        return QString();
    static const char *const polish[] = {"styczeń", "luty",     "marzec",   "kwiecień", "maj",      "czerwiec",
                                         "lipiec",  "sierpień", "wrzesień", "październik", "listopad", "grudzień"};
    // The decimal separator decides the language: a comma gives the Polish name, anything else the
    // English one.
    if (FormatSettings().DecimalSeparator == QLatin1Char(','))
        return QString::fromUtf8(polish[Month - 1]);
    return QLocale(QLocale::English).standaloneMonthName(Month, QLocale::LongFormat);
}

// ---- TWasteKPO ---------------------------------------------------------------

void TWasteKPO::Assign(const TWasteKPO &Source)
{
    // The card types are moved aside because the assignment below overwrites every member; they
    // are put back afterwards.
    std::vector<TTypyKart> keep = std::move(CardTypes);
    *this = Source;
    CardTypes = std::move(keep);
}

// Returns 0 without weighings. SetDetails2Display may sort Weighings, and the first one can then
// be a different one.
int TWasteKPO::GetFirstWeighingId() const { return Weighings.empty() ? 0 : Weighings.front().WeighingId; }

bool TWasteKPO::HasSeveralDays() const
{
    // Comparing with the first counted day is enough: as soon as one day differs from it, there
    // are at least two. Without counted weighings the answer is false.
    bool first = true;
    QDate day;
    for (const TWasteKpoDetail &d : Weighings) {
        if (d.Skipped)
            continue;
        if (first) {
            day = DayOf(d.Date);
            first = false;
        } else if (DayOf(d.Date) != day) {
            return true;
        }
    }
    return false;
}

// Looks the code up by id in the card's own catalogue and does not read the RecoveryCode member.
// An id that is not in the catalogue gives an empty text.
QString TWasteKPO::GetRecoveryCode() const
{
    for (const TProcesPrzetw &p : RecoveryProcesses)
        if (p.Id == RecoveryProcessId)
            return p.Code;
    return QString();
}

QString TWasteKPO::GetDisposalCode() const
{
    for (const TProcesUnieszk &p : DisposalProcesses)
        if (p.Id == DisposalProcessId)
            return p.Code;
    return QString();
}

// Ignores the time of day, so the stable sort keeps weighings of one day in their existing order.
bool TWasteKPO::CompareDetailDays(const TWasteKpoDetail &A, const TWasteKpoDetail &B)
{
    return DayOf(A.Date) < DayOf(B.Date);
}

namespace {

void AppendPlate(QString &Plates, const QString &Plate)
{
    const QString p = Trim(Plate);
    if (p.isEmpty() || Plates.contains(p))
        return;
    Plates = Trim(Plates).isEmpty() ? p : Plates + QStringLiteral(", ") + p;
}

} // namespace

void TWasteKPO::SetDetails2Display()
{
    DisplayLines.clear();
    // Both conditions are needed for day lines. For example, 400 kg on 3 May, 300 kg on 4 May and
    // 500 kg on 3 May become two lines, 900 kg and 300 kg.
    if (Waste.Hazardous && HasSeveralDays()) {
        std::stable_sort(Weighings.begin(), Weighings.end(), CompareDetailDays);
        for (const TWasteKpoDetail &d : Weighings) {
            auto found = std::find_if(DisplayLines.begin(), DisplayLines.end(),
                                      [&](const TWasteKpoDetail &l) { return DayOf(l.Date) == DayOf(d.Date); });
            if (found == DisplayLines.end()) {
                // The first weighing of a day is copied whole, so the day line keeps its number
                // and certificate; later ones add only their mass and plate.
                DisplayLines.push_back(d);
                continue;
            }
            found->Mass += d.Mass;
            AppendPlate(found->PlateNumber, d.PlateNumber);
        }
        return;
    }
    TWasteKpoDetail line;
    line.Date = CardDate;
    line.Mass = Mass;
    line.PlateNumber = PlateNumber;
    // The card's own plate comes first, followed by the weighings' plates not yet listed. Other
    // waste prints the card's plate alone.
    if (Waste.Hazardous)
        for (const TWasteKpoDetail &d : Weighings)
            AppendPlate(line.PlateNumber, d.PlateNumber);
    DisplayLines.push_back(line);
}

// ---- TWasteKeoItem -----------------------------------------------------------

QString TWasteKeoItem::GetDateText() const
{
    if (!Date.isValid())
        return QString();
    // Midnight counts as "no time given": a stock operation at 00:00 shows the date alone, one at
    // 14:30 shows both. A transfer card shows the date whatever its time.
    if (ElementType == KeoKpoCard || Date.time() == QTime(0, 0))
        return FormatDateRegional(Date.date());
    return FormatDateTimeRegional(Date);
}

QString TWasteKeoItem::GetMassText() const { return WasteMassText(Mass); }

QString TWasteKeoItem::GetAcceptanceText() const
{
    // A stored text takes precedence; the id is used only when there is none. GetManagementText
    // follows the same rule.
    if (!Acceptance.isEmpty())
        return Acceptance;
    switch (AcceptanceId) {
    case 1: return QStringLiteral("Z");
    case 2: return QStringLiteral("Przywóz do RP");
    default: return QString();
    }
}

QString TWasteKeoItem::GetManagementText() const
{
    if (!Management.isEmpty())
        return Management;
    switch (ManagementId) {
    case 1: return QStringLiteral("Rec");
    case 2: return QStringLiteral("Wtn");
    case 3: return QStringLiteral("Ppu");
    default: return QString();
    }
}

// DistributeItems passes over entries without activity.
bool TWasteKeoItem::HasActivity() const
{
    return IsW || IsExtraction || IsZb || IsOd || IsUn || IsOk || TransferKindId > 0;
}

// ---- TWasteKeoLine -----------------------------------------------------------

void TWasteKeoLine::ClearSums()
{
    MassW = MassW2 = MassOk = MassZb = MassOdUn = MassTransferred = MassExtracted = TDecimal();
    KpoNumbersIn.clear();
    KpoNumbersOut.clear();
    RecoveryProcess.clear();
    DisposalProcess.clear();
    Management.clear();
}

// One entry can count in several columns: 500 kg with both IsZb and IsOk adds 500 to MassZb and
// 500 to MassOk. The method only adds and does not look at Deleted, so the caller must leave out
// deleted entries and must not add one twice.
void TWasteKeoLine::AddItem(const TWasteKeoItem &Item)
{
    const TDecimal &m = Item.Mass;
    if (Item.IsW)
        (Item.IsOutsideInstallation ? MassW2 : MassW) += m;
    if (Item.IsZb) {
        MassZb += m;
        if (Item.ElementType == KeoKpoCard && !Item.OperationNumber.isEmpty()) {
            AppendJoined(KpoNumbersIn, Item.OperationNumber);
        } else {
            const QString a = Item.GetAcceptanceText();
            if (!a.isEmpty() && !KpoNumbersIn.contains(a))
                AppendJoined(KpoNumbersIn, a);
        }
    }
    if (Item.IsExtraction)
        MassExtracted += m;
    if (Item.IsOk)
        MassOk += m;
    // An entry that is both recovered and disposed of is counted once: the column is
    // the mass the holder managed itself, and one mass cannot be managed twice.
    if (Item.IsOd || Item.IsUn)
        MassOdUn += m;
    const QString management = Item.GetManagementText();
    if (Item.IsOd || Item.IsUn) {
        if (!management.isEmpty() && !Management.contains(management))
            AppendJoined(Management, management);
    }
    // The first entry with a process text sets it for the line; later ones do not replace it.
    if (Item.IsOd && RecoveryProcess.isEmpty())
        RecoveryProcess = Item.RecoveryProcess;
    if (Item.IsUn && DisposalProcess.isEmpty())
        DisposalProcess = Item.DisposalProcess;
    if (Item.TransferKindId > 0) {
        MassTransferred += m;
        // Only transfer kind 1 on a numbered transfer card lists the card number; other transfers
        // list the text of their kind, if any.
        if (Item.ElementType == KeoKpoCard && !Item.OperationNumber.isEmpty() && Item.TransferKindId == 1)
            AppendJoined(KpoNumbersOut, Item.OperationNumber);
        else if (!Item.TransferKind.isEmpty())
            AppendJoined(KpoNumbersOut, Item.TransferKind);
    }
}

void TWasteKeoLine::Recalculate()
{
    ClearSums();
    for (const TWasteKeoItem &i : Items)
        if (!i.Deleted)
            AddItem(i);
}

// Works on all entries and files alike, so false also revives entries that had been marked one by
// one. The totals stay as they are; TWasteKEO::Sum leaves out deleted lines by their flag.
void TWasteKeoLine::SetDeleted(bool Value)
{
    Deleted = Value;
    for (TWasteKeoItem &i : Items)
        i.Deleted = Value;
    for (TFileLineItem &f : Files)
        f.State = Value ? 1 : 0;
}

int TWasteKeoLine::CountActiveItems() const
{
    return int(std::count_if(Items.begin(), Items.end(), [](const TWasteKeoItem &i) { return !i.Deleted; }));
}

QString TWasteKeoLine::GetMonthText() const { return WasteLongMonthName(int(Month)); }

// Shows what the product code adds to the waste code: "150110 drums" with waste code "150110"
// gives " (drums)". If nothing remains, there are no brackets either.
QString TWasteKeoLine::GetProductSuffix(const QString &WasteCode) const
{
    QString rest = ProductCode;
    if (!WasteCode.isEmpty()) {
        const qsizetype at = rest.indexOf(WasteCode, 0, Qt::CaseInsensitive);
        if (at >= 0)
            rest.remove(at, WasteCode.size());
    }
    rest = Trim(rest);
    return rest.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(rest);
}

QString TWasteKeoLine::GetProcessText() const
{
    const QString r = Trim(RecoveryProcess);
    const QString d = Trim(DisposalProcess);
    if (!r.isEmpty() && !d.isEmpty())
        return r + QStringLiteral(", ") + d;
    return r.isEmpty() ? d : r;
}

QString TWasteKeoLine::GetMassWText() const { return PositiveMassText(MassW); }
QString TWasteKeoLine::GetMassW2Text() const { return PositiveMassText(MassW2); }
QString TWasteKeoLine::GetMassOkText() const { return PositiveMassText(MassOk); }
QString TWasteKeoLine::GetMassExtractedText() const { return PositiveMassText(MassExtracted); }
QString TWasteKeoLine::GetMassZbText() const { return PositiveMassText(MassZb); }
QString TWasteKeoLine::GetMassOdUnText() const { return PositiveMassText(MassOdUn); }
QString TWasteKeoLine::GetMassTransferredText() const { return PositiveMassText(MassTransferred); }

bool TWasteKeoLine::Matches(const TWasteKeoItem &Item) const
{
    if (Deleted || ProductId != Item.ProductId || int(Month) != Item.Date.date().month())
        return false;
    // An id of 0 means "not set" and fits any process. A line with process 3 accepts entries with
    // 3 or 0 but not 5. The disposal check works the same way.
    if (RecoveryProcessId != 0 && Item.RecoveryProcessId != 0 && RecoveryProcessId != Item.RecoveryProcessId)
        return false;
    if (DisposalProcessId != 0 && Item.DisposalProcessId != 0 && DisposalProcessId != Item.DisposalProcessId)
        return false;
    return true;
}

// The result refers into Line, so it must not be kept after that line is moved or destroyed.
const TDecimal &KeoLineMass(const TWasteKeoLine &Line, TWasteKEO::TMassField Field)
{
    switch (Field) {
    case TWasteKEO::FieldW: return Line.MassW;
    case TWasteKEO::FieldW2: return Line.MassW2;
    case TWasteKEO::FieldExtracted: return Line.MassExtracted;
    case TWasteKEO::FieldOk: return Line.MassOk;
    case TWasteKEO::FieldZb: return Line.MassZb;
    case TWasteKEO::FieldOdUn: return Line.MassOdUn;
    case TWasteKEO::FieldTransferred: break;
    }
    return Line.MassTransferred;
}

// ---- TWasteKEO ---------------------------------------------------------------

void TWasteKEO::Assign(const TWasteKEO &Source)
{
    // The target's own name callback outlives the copy; the source's is taken only if the target
    // had none.
    auto name = CurrentUserName;
    *this = Source;
    if (name)
        CurrentUserName = name;
    Products.clear();
}

void TWasteKEO::ClearEntries()
{
    // With id 0 the card counts as new, so RemoveMonth erases lines instead of marking them.
    // Products keeps its old content until BuildProductList runs.
    Id = 0;
    PendingItems.clear();
    Lines.clear();
}

void TWasteKEO::RemoveMonth(int Month_)
{
    if (Id > 0) {
        for (TWasteKeoLine &l : Lines)
            if (Month_ == 0 || int(l.Month) == Month_)
                l.SetDeleted(true);
        return;
    }
    Lines.erase(std::remove_if(Lines.begin(), Lines.end(),
                               [&](const TWasteKeoLine &l) { return Month_ == 0 || int(l.Month) == Month_; }),
                Lines.end());
}

QString TWasteKEO::userName() const
{
    if (CurrentUserName)
        return CurrentUserName();
    const TUser &u = CurrentUserOrDefault();
    // The trim removes the stray blank when one of the names is empty.
    return Trim(u.LastName + QLatin1Char(' ') + u.FirstName);
}

void TWasteKEO::insertLine(TWasteKeoLine Line)
{
    // The line goes before the first live line of a later month, thus after those of its own
    // month: with months 1, 2, 2, 4 a new 2 lands before the 4. Deleted lines do not influence the
    // place.
    auto at = std::find_if(Lines.begin(), Lines.end(),
                           [&](const TWasteKeoLine &l) { return !l.Deleted && l.Month > Line.Month; });
    Lines.insert(at, std::move(Line));
}

void TWasteKEO::DistributeItems(int LineIndex)
{
    const bool fromLine = LineIndex >= 0 && LineIndex < int(Lines.size());
    std::vector<TWasteKeoItem> source;
    if (fromLine) {
        // Entries that match this line again are added to it anew below; without clearing, their
        // mass would count twice.
        Lines[size_t(LineIndex)].ClearSums();
        // A copy is needed: the loop below inserts into Lines and appends to Items, which can
        // invalidate references into them.
        source = Lines[size_t(LineIndex)].Items;
    } else {
        source = PendingItems;
    }
    std::vector<bool> marked(source.size(), false);
    // The distributed line is found again by a tag in its Index (inserting lines moves
    // it); its entries are marked afterwards, so that an entry that stays on the line
    // is a fresh copy beside its deleted original.
    const unsigned sourceTag = 0xFFFFFFFFu;
    if (fromLine)
        Lines[size_t(LineIndex)].Index = sourceTag;
    for (size_t n = 0; n < source.size(); ++n) {
        const TWasteKeoItem &e = source[n];
        // Entries passed over here stay where they are, on their line or in PendingItems.
        if (e.Deleted || !e.Selected || !e.HasActivity())
            continue;
        auto line = std::find_if(Lines.begin(), Lines.end(), [&](const TWasteKeoLine &l) { return l.Matches(e); });
        if (line == Lines.end()) {
            TWasteKeoLine l;
            l.Month = unsigned(e.Date.date().month());
            l.RecoveryProcessId = e.RecoveryProcessId;
            l.RecoveryProcess = e.RecoveryProcess;
            l.DisposalProcessId = e.DisposalProcessId;
            l.DisposalProcess = e.DisposalProcess;
            l.ProductId = e.ProductId;
            l.ProductCode = e.ProductCode;
            l.UserName = userName();
            insertLine(std::move(l));
            // The insertion may have moved the lines, so the iterator is looked up again. It is
            // always found, since the new line took its month, product and processes from this
            // entry.
            line = std::find_if(Lines.begin(), Lines.end(), [&](const TWasteKeoLine &l) { return l.Matches(e); });
        }
        TWasteKeoItem copy = e;
        // The copy is a new entry without an id; the original on a source line keeps its id along
        // with the deletion mark.
        copy.Id = 0;
        line->Items.push_back(copy);
        line->AddItem(copy);
        marked[n] = true;
    }
    if (fromLine) {
        auto src = std::find_if(Lines.begin(), Lines.end(), [&](const TWasteKeoLine &l) { return l.Index == sourceTag; });
        if (src != Lines.end()) {
            // The original entries (the first source.size() of the line) become the
            // deleted marks that the save sends as removals.
            for (size_t n = 0; n < source.size() && n < src->Items.size(); ++n)
                if (marked[n])
                    src->Items[n].Deleted = true;
            // Removes the tag, since a later call could otherwise take this line for its source.
            // NumberLines sets the real positions.
            src->Index = 0;
            // If the line's only entry moved to another process, the line is marked deleted here
            // and the loop below gives its month an empty line when no other live one is left.
            if (src->CountActiveItems() == 0)
                src->SetDeleted(true);
        }
    } else {
        for (size_t n = 0; n < PendingItems.size(); ++n)
            if (marked[n])
                PendingItems[n].Moved = true;
        PendingItems.erase(std::remove_if(PendingItems.begin(), PendingItems.end(),
                                          [](const TWasteKeoItem &i) { return i.Moved; }),
                           PendingItems.end());
    }
    // Every month keeps a live line.
    for (unsigned m = 1; m <= 12; ++m) {
        if (std::any_of(Lines.begin(), Lines.end(), [&](const TWasteKeoLine &l) { return !l.Deleted && l.Month == m; }))
            continue;
        TWasteKeoLine l;
        l.Month = m;
        l.UserName = userName();
        // The place is right after the last live line of an earlier month, or the front if there
        // is none.
        size_t at = 0;
        for (size_t i = 0; i < Lines.size(); ++i)
            if (!Lines[i].Deleted && Lines[i].Month < m)
                at = i + 1;
        Lines.insert(Lines.begin() + qsizetype(at), std::move(l));
    }
}

// Inserting or erasing lines makes these numbers stale, and DistributeItems does not renumber.
void TWasteKEO::NumberLines()
{
    for (size_t i = 0; i < Lines.size(); ++i)
        Lines[i].Index = unsigned(i);
}

void TWasteKEO::BuildProductList()
{
    Products.clear();
    for (const TWasteKeoLine &l : Lines) {
        // Empty month lines have product 0 and must not appear as a product.
        if (l.Deleted || l.ProductId <= 0)
            continue;
        if (std::any_of(Products.begin(), Products.end(), [&](const TItemIdAndName &p) { return p.Id == l.ProductId; }))
            continue;
        Products.emplace_back(l.ProductId, l.ProductCode);
    }
    QCollator c;
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(Products.begin(), Products.end(),
                     [&](const TItemIdAndName &a, const TItemIdAndName &b) { return c.compare(a.Name, b.Name) < 0; });
}

QString TWasteKEO::GetProductListText() const
{
    QString t = strtxtKeoSum;
    // The list and GetSumText use the same limit of two products and the same order, so their rows
    // stand side by side.
    if (Products.size() >= 2)
        for (const TItemIdAndName &p : Products)
            t += QLatin1Char('\n') + p.Name;
    return t;
}

// A negative ProductId sums all live lines, while 0 sums only those without a product. The total
// can therefore exceed the sum of the listed products.
TDecimal TWasteKEO::Sum(TMassField Field, int ProductId) const
{
    TDecimal s;
    for (const TWasteKeoLine &l : Lines)
        if (!l.Deleted && (ProductId < 0 || l.ProductId == ProductId))
            s += KeoLineMass(l, Field);
    return s;
}

QString TWasteKEO::GetProductSumText(TMassField Field, int ProductId) const
{
    const TDecimal s = Sum(Field, ProductId);
    return s.IsZero() ? QString() : WasteMassText(s);
}

QString TWasteKEO::GetSumText(TMassField Field) const
{
    const TDecimal s = Sum(Field);
    QString t = s.IsZero() ? QString() : WasteMassText(s);
    if (Products.size() >= 2)
        for (const TItemIdAndName &p : Products)
            t += QLatin1Char('\n') + GetProductSumText(Field, p.Id);
    return t;
}
