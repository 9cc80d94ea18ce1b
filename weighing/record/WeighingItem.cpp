/*
 * Holds one weighing in memory and copies, resets, splits and describes it. A TWeighingItem owns
 * its parts through unique pointers, and its Assign works down through them to dirt lines,
 * packaging and documents, so two records never share these objects. Deleting a part that has an
 * id only sets its Deleted flag, so the positions given to GetActivePart and DeletePart count
 * undeleted parts, not slots in Parts. The printed table is derived from the detail lines and has
 * to be rebuilt after they change. Options is only borrowed: records copy the pointer, and its
 * target must outlive their use of it.
 */
#include "weighing/record/WeighingItem.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "shell/vykWeightClasses.h"

// A const at namespace scope would normally be private to this file; the extern declaration in the
// header lets Validate use the same text.
const QString NoValueText = QStringLiteral("- - -");

// Makes a new object for each entry, because the list owns its entries. The source must be a
// different list, since this one is emptied before the loop reads.
void TDocWeighingManager::Assign(const TDocWeighingManager &source)
{
    Items.clear();
    for (const auto &d : source.Items) {
        auto copy = std::make_unique<TItemDocWgt>();
        copy->Assign(*d);
        Items.push_back(std::move(copy));
    }
}

// ---------------------------------------------------------------------------
// Detail lines

TDecimal TItemWgtDetailPrinted::GetNetMass() const
{
    // The absolute value keeps the net positive even if the two masses have not yet been put in
    // order by BuildPrintedLines.
    return (Gross - Tare).Abs();
}

// The returned reference points to the heap object, not to a vector slot, so it survives later
// additions. It ends when the line is removed or Clear runs.
TItemWgtDetail &TItemWgtDetails::AddDetail(int kind, int order, const TDecimal &mass, TDateTime date)
{
    auto line = std::make_unique<TItemWgtDetail>();
    line->Kind = kind;
    line->Order = order;
    line->Mass = mass;
    line->WeighDate = date;
    Lines.push_back(std::move(line));
    // The local pointer is empty after the move, so the new line has to be reached through the
    // list.
    return *Lines.back();
}

void TItemWgtDetails::Assign(const TItemWgtDetails &source)
{
    // This empties PrintedLines as well, and they are not copied from the source. Call
    // BuildPrintedLines on the copy before printing from it.
    Clear();
    for (const auto &l : source.Lines) {
        auto copy = std::make_unique<TItemWgtDetail>();
        copy->Assign(*l);
        Lines.push_back(std::move(copy));
    }
}

void TItemWgtDetails::Clear()
{
    Lines.clear();
    PrintedLines.clear();
}

// Works in two passes, first counting and summing the undeleted lines, then flagging. With tares
// of 7000 and 3000, two single lines and a tare in use of 10000, everything stays; with a tare in
// use of 9900 both tare lines are flagged. Lines are flagged rather than erased, so they remain in
// the list with their ids.
void TItemWgtDetails::DropTareDetailsUnlessMatching(const TDecimal &tare)
{
    int tareLines = 0;
    int singleLines = 0;
    TDecimal tareSum;
    for (const auto &l : Lines) {
        if (l->Deleted)
            continue;
        if (l->Kind == 5) {
            ++tareLines;
            tareSum += l->Mass;
        } else if (l->Kind == 3) {
            ++singleLines;
        }
    }
    if (tareLines == 2 && singleLines == 2 && tareSum == tare)
        return;
    for (auto &l : Lines)
        if (l->Kind == 5)
            l->Deleted = true;
}

// Groups the undeleted lines by Order, then names each group and sorts its two masses. A kind 1
// mass of 7000 and a kind 2 mass of 18000 with the same order give one line with gross 18000 and
// tare 7000.
void TItemWgtDetails::BuildPrintedLines(const QString &firstName, const QString &secondName)
{
    PrintedLines.clear();
    for (const auto &l : Lines) {
        if (l->Deleted)
            continue;
        const bool first = l->Kind == 1 || l->Kind == 3;
        const bool second = l->Kind == 2 || l->Kind == 5;
        // Kinds outside these four, including 0 and below, have no column in the table and are
        // left out.
        if (!first && !second)
            continue;
        TItemWgtDetailPrinted *p = nullptr;
        for (auto &existing : PrintedLines)
            if (existing->Order == l->Order)
                p = existing.get();
        // The first line of an order creates its printed line, and later ones fill it in. If two
        // lines of one order fall on the same side, the later mass replaces the earlier.
        if (!p) {
            PrintedLines.push_back(std::make_unique<TItemWgtDetailPrinted>());
            p = PrintedLines.back().get();
            p->Order = l->Order;
        }
        (first ? p->Gross : p->Tare) = l->Mass;
    }
    // The given names are used only for a full pair. With one printed line, or with either name
    // empty, each line is labelled with its order number instead.
    const bool named = PrintedLines.size() == 2 && !firstName.isEmpty() && !secondName.isEmpty();
    for (auto &p : PrintedLines) {
        if (named && p->Order == 1)
            p->Name = firstName;
        else if (named && p->Order == 2)
            p->Name = secondName;
        if (p->Name.isEmpty())
            p->Name = QString::number(p->Order);
        // Both masses are copied first, because writing Gross would otherwise destroy a value that
        // the minimum still needs. If only one side was filled, its mass becomes the gross and the
        // tare is 0.
        const TDecimal a = p->Gross;
        const TDecimal b = p->Tare;
        p->Gross = std::max(a, b);
        p->Tare = std::min(a, b);
    }
}

// ---------------------------------------------------------------------------
// Parts

void TWeighingSingleItem::InitTitlesFromOptions(const TWeightOpt &options)
{
    // This call covers table one, so the loop below starts at 2. A slot with no table in the
    // options keeps the caption and flag it already had.
    InitCustomerAndTabOneTitles(options);
    for (int n = 2; n <= TabCount; ++n) {
        // Slots count from 1 and the options array from 0, so tab 2 reads element 1.
        if (const TCnfTable *t = options.DictionaryTables[n - 1].get()) {
            Tab(n).TabTitle = t->Name;
            Tab(n).TabInUse = t->Active;
        }
    }
    for (int n = 1; n <= InfoCount; ++n) {
        if (const TCnfTable *t = options.InfoFields[n - 1].get()) {
            Info(n).InfoTitle = t->Name;
            Info(n).InfoInUse = t->Active;
        }
    }
}

void TWeighingSingleItem::InitCustomerAndTabOneTitles(const TWeightOpt &options)
{
    if (options.CustomerTable) {
        CustomerTitle = options.CustomerTable->Name;
        CustomerInUse = options.CustomerTable->Active;
    }
    if (const TCnfTable *t = options.DictionaryTables[0].get()) {
        Tab(1).TabTitle = t->Name;
        Tab(1).TabInUse = t->Active;
    }
}

void TWeighingSingleItem::Assign(const TWeighingSingleItem &source, bool copyDirt, bool copyBoxes,
                                 bool copyDocuments)
{
    // The source must be another part: these lists are emptied before the source is read, so a
    // part assigned to itself would lose them.
    DirtItems.clear();
    Boxes.Clear();
    Documents.Clear();
    if (copyDirt) {
        for (const auto &d : source.DirtItems) {
            auto copy = std::make_unique<TItemDirt>();
            copy->Assign(*d);
            DirtItems.push_back(std::move(copy));
        }
    }
    if (copyBoxes)
        Boxes.Assign(source.Boxes);
    if (copyDocuments)
        Documents.Assign(source.Documents);

    Id = source.Id;
    Number = source.Number;
    // Reading through the getter can change the value: a customer in use with id 0 arrives as -1,
    // while the source keeps its 0.
    CustomerId = source.GetCustomerId();
    CustomerLinkId = source.CustomerLinkId;
    CustomerCode = source.CustomerCode;
    CustomerName = source.CustomerName;
    CustomerTitle = source.CustomerTitle;
    CustomerInUse = source.CustomerInUse;
    CustomerAddress = source.CustomerAddress;
    CustomerPostCode = source.CustomerPostCode;
    CustomerTaxId = source.CustomerTaxId;
    CustomerRegon = source.CustomerRegon;
    // The array copy brings the raw ids along, so the loop that replaces them with the getter's
    // result has to follow it.
    Tabs = source.Tabs;
    for (int n = 1; n <= TabCount; ++n)
        Tab(n).TabId = source.GetTabId(n);
    WasteId = source.WasteId;
    Infos = source.Infos;
    SplitValue = source.SplitValue;
    DirtMass = source.DirtMass;
    DirtPercent = source.DirtPercent;
    StoreId1 = source.StoreId1;
    StoreId2 = source.StoreId2;
    UnitPrice = source.UnitPrice;
    Price1 = source.Price1;
    Price2 = source.Price2;
    T3UnitPrice = source.T3UnitPrice;
    T3Price1 = source.T3Price1;
    T3Price2 = source.T3Price2;
    Vat = source.Vat;
    T3Vat = source.T3Vat;
    Density = source.Density;
    Volume = source.Volume;
    ResultDate = source.ResultDate;
    Deleted = source.Deleted;
    Net = source.Net;
    ContainerMass = source.ContainerMass;
    NetWithoutContainers = source.NetWithoutContainers;
    WagonEntryId = source.WagonEntryId;
    PermitId = source.PermitId;
    OrderedMass = source.OrderedMass;
    SentMass = source.SentMass;
}

int TWeighingSingleItem::GetCustomerId() const
{
    if (CustomerId > 0)
        return CustomerId;
    return CustomerInUse ? -1 : 0;
}

int TWeighingSingleItem::GetTabId(int tab) const
{
    const TWeighingTab &t = Tab(tab);
    if (t.TabId > 0)
        return t.TabId;
    return t.TabInUse ? -1 : 0;
}

// ---------------------------------------------------------------------------
// The record

TWeighingItem::TWeighingItem(const TWeightOpt *options) : Options(options)
{
    Clear(true);
}

// Leaves the record with no parts at all, so the active part getters return null until one is
// added. PartLimit and Options keep their values.
void TWeighingItem::Clear(bool clearAxleMeasurements)
{
    Parts.clear();
    AxleType.Clear(clearAxleMeasurements);
    SplitId = 0;
    EntryMass = ExitMass = VehicleTare = NetMass = 0;
    EntryDate = ExitDate = TareDate = 0;
    WeighingKind = KindSingle;
    ScaleKind.clear();
    AxleCount = 0;
    IsMultiWeighing = false;
    CarNumber.clear();
    TrailerNumber.clear();
    CompanyId = 0;
    WeighingTypeId = 0;
    WeighingTypeText.clear();
    DeclaredMass = 0;
    ScaleDbId = 0;
    StationName.clear();
    EntryAlibiNumber = ExitAlibiNumber = 0;
    SplitKind = 0;
    IsManual = false;
    HasContainers = false;
    CardId = 0;
    IsStored = false;
    PresetMass = PieceCount = PieceMass = 0;
    MeasureMode = 0;
    ScaleName.clear();
}

void TWeighingItem::Reset(bool clearAxleMeasurements)
{
    // Clear removes the old parts, so it has to run before the blank one is added.
    Clear(clearAxleMeasurements);
    AddPart();
}

bool TWeighingItem::AddPart()
{
    if (GetActivePartCount() >= PartLimit - 1)
        return false;
    Parts.push_back(std::make_unique<TWeighingSingleItem>());
    return true;
}

// Starts a new part from the last active one, keeping such fields as the customer, dictionary
// entries and info texts, while dirt lines, packaging and documents start empty. Returns false
// when there is no active part to copy or the limit is reached.
bool TWeighingItem::AddPartFromLast(bool keepSplitAndDirt)
{
    const int active = GetActivePartCount();
    if (active < 1 || active >= PartLimit)
        return false;
    auto part = std::make_unique<TWeighingSingleItem>();
    part->Assign(*GetLastActivePart(), false, false, false);
    // The ids of the copied part must not carry over, or the new part would pass for the stored
    // one. With Id 0, DeletePart also removes it outright instead of flagging it.
    part->Id = 0;
    part->CustomerLinkId = 0;
    for (auto &t : part->Tabs)
        t.TabLinkId = 0;
    for (auto &i : part->Infos)
        i.InfoId = 0;
    part->StoreId1 = part->StoreId2 = 0;
    part->UnitPrice = 0;
    part->Vat = 0;
    part->Deleted = false;
    part->NetWithoutDirt = 0;
    part->Net = 0;
    if (!keepSplitAndDirt) {
        part->SplitValue = 0;
        part->DirtMass = 0;
        part->DirtPercent = 0;
    }
    Parts.push_back(std::move(part));
    return true;
}

// The index counts active parts. With the parts A (deleted), B and C, index 1 means C: A is
// skipped, B counts as 0 and C as 1. The last active part cannot be deleted.
bool TWeighingItem::DeletePart(int index)
{
    if (GetActivePartCount() <= 1 || index < 0 || index >= int(Parts.size()))
        return false;
    int n = -1;
    for (auto it = Parts.begin(); it != Parts.end(); ++it) {
        if ((*it)->Deleted)
            continue;
        if (++n != index)
            continue;
        // A part with an id stays in Parts with its flag set, so the id is still at hand; one
        // without an id is simply dropped.
        if ((*it)->Id > 0)
            (*it)->Deleted = true;
        else
            Parts.erase(it);
        // Returning at once matters, because erase has made the loop's iterator invalid.
        return true;
    }
    return false;
}

void TWeighingItem::Assign(const TWeighingItem &source)
{
    // Without this return a record assigned to itself would lose its details and parts, since both
    // lists are cleared before they are read.
    if (&source == this)
        return;
    SplitId = source.SplitId;
    EntryMass = source.EntryMass;
    ExitMass = source.ExitMass;
    VehicleTare = source.VehicleTare;
    NetMass = source.NetMass;
    EntryDate = source.EntryDate;
    WeighingKind = source.WeighingKind;
    ScaleKind = source.ScaleKind;
    AxleCount = source.AxleCount;
    IsMultiWeighing = source.IsMultiWeighing;
    CarNumber = source.CarNumber;
    TrailerNumber = source.TrailerNumber;
    CompanyId = source.CompanyId;
    WeighingTypeId = source.WeighingTypeId;
    WeighingTypeText = source.WeighingTypeText;
    DeclaredMass = source.DeclaredMass;
    ScaleDbId = source.ScaleDbId;
    StationName = source.StationName;
    EntryAlibiNumber = source.EntryAlibiNumber;
    ExitAlibiNumber = source.ExitAlibiNumber;
    PartLimit = source.PartLimit;
    SplitKind = source.SplitKind;
    IsManual = source.IsManual;
    HasContainers = source.HasContainers;
    ExitDate = source.ExitDate;
    CardId = source.CardId;
    IsStored = source.IsStored;
    PresetMass = source.PresetMass;
    PieceCount = source.PieceCount;
    PieceMass = source.PieceMass;
    MeasureMode = source.MeasureMode;
    ScaleName = source.ScaleName;
    TareDate = source.TareDate;
    Options = source.Options;
    AssignAxleType(AxleType, source.AxleType);
    Details.Assign(source.Details);
    Parts.clear();
    for (const auto &p : source.Parts) {
        auto copy = std::make_unique<TWeighingSingleItem>();
        copy->Assign(*p, true, true, true);
        Parts.push_back(std::move(copy));
    }
}

// Clears the ids of deleted parts too. From then on DeletePart erases parts instead of flagging
// them, until they get new ids.
void TWeighingItem::ClearPartIds()
{
    for (auto &p : Parts)
        p->Id = 0;
}

int TWeighingItem::GetActivePartCount() const
{
    return int(std::count_if(Parts.begin(), Parts.end(), [](const auto &p) { return !p->Deleted; }));
}

// Returns null when the index is negative or beyond the active parts. The part still belongs to
// Parts, so the pointer must not be kept once that part is erased or the record cleared.
TWeighingSingleItem *TWeighingItem::GetActivePart(int index) const
{
    if (index < 0)
        return nullptr;
    int n = -1;
    // The counter advances only for undeleted parts, because the Deleted test comes first and
    // stops the expression.
    for (const auto &p : Parts)
        if (!p->Deleted && ++n == index)
            return p.get();
    return nullptr;
}

TWeighingSingleItem *TWeighingItem::GetFirstActivePart() const
{
    return GetActivePart(0);
}

TWeighingSingleItem *TWeighingItem::GetLastActivePart() const
{
    for (auto it = Parts.rbegin(); it != Parts.rend(); ++it)
        if (!(*it)->Deleted)
            return it->get();
    return nullptr;
}

// Takes the first part even if it is deleted, unlike GetFirstActivePartId. The two differ when the
// first stored part has been flagged.
int TWeighingItem::GetFirstPartId() const
{
    return Parts.empty() ? 0 : Parts.front()->Id;
}

int TWeighingItem::GetFirstActivePartId() const
{
    const TWeighingSingleItem *p = GetFirstActivePart();
    return p ? p->Id : 0;
}

// A record with a split id counts as divided even when only one active part is left.
bool TWeighingItem::IsDivided() const
{
    return SplitId > 0 || GetActivePartCount() > 1;
}

bool TWeighingItem::IsScaleKindSOrO() const
{
    return ScaleKind == QLatin1String("S") || ScaleKind == QLatin1String("O");
}

// For a second weighing the order of the masses does not matter: 7000 in and 18000 out gives
// 11000, as does the reverse. A single weighing with an entry of 5000 and no tare gives 5000.
// Callers must check for -1 before using the result as a mass.
TDecimal TWeighingItem::GetNetMass() const
{
    if (WeighingKind == KindSecond)
        return (ExitMass - EntryMass).Abs();
    if (WeighingKind == KindSingle) {
        if (!EntryMass.IsZero() || !VehicleTare.IsZero())
            return (EntryMass - VehicleTare).Abs();
        return NetMass;
    }
    return -1;
}

namespace {

// Without options the format depends on the value: a mass with a fraction, such as 12.5, passes 2
// to Format, and a whole one, such as 12, passes 0.
QString MassText(const TWeightOpt *options, const TDecimal &mass)
{
    if (options)
        return options->FormatMass(-1, mass);
    return mass.Format(mass.Truncate(0) != mass ? 2 : 0);
}

} // namespace

QString TWeighingItem::GetEntryMassText() const
{
    return MassText(Options, EntryMass);
}

// The second mass depends on the kind: the exit mass for a second weighing, the vehicle tare for a
// single one, and an empty text for a first weighing.
QString TWeighingItem::GetSecondMassText() const
{
    if (WeighingKind == KindSecond)
        return MassText(Options, ExitMass);
    if (WeighingKind == KindSingle)
        return MassText(Options, VehicleTare);
    return QString();
}

QString TWeighingItem::GetNetMassText() const
{
    // Shows the NetMass field, not the result of GetNetMass, so a change to the entry or exit mass
    // does not appear here until the field is set.
    return MassText(Options, NetMass);
}

QString TWeighingItem::GetEntryDateText() const
{
    return EntryDate > 0 ? DateTimeToShortText(EntryDate) : QString();
}

// Follows the same choice as GetSecondMassText, so the date belongs to the mass shown with it.
QString TWeighingItem::GetExitDateText() const
{
    if (WeighingKind == KindSecond && ExitDate > 0)
        return DateTimeToShortText(ExitDate);
    if (WeighingKind == KindSingle && TareDate > 0)
        return DateTimeToShortText(TareDate);
    return QString();
}

QString TWeighingItem::GetStoredPartNumbers() const
{
    QStringList numbers;
    for (const auto &p : Parts)
        if (!p->Deleted && p->Id > 0)
            numbers << p->Number;
    return numbers.join(QStringLiteral(", "));
}

QString TWeighingItem::GetFirstPartNumber() const
{
    return Parts.empty() ? QString() : Parts.front()->Number;
}

// ---------------------------------------------------------------------------
// Axle type copy

void AssignAxleType(TItemAxleType &target, const TItemAxleType &source)
{
    // The lists below are cleared before copying, so assigning an object to itself would destroy
    // what is to be copied.
    if (&target == &source)
        return;
    target.Id = source.Id;
    target.CountryId = source.CountryId;
    target.AxleLayoutKind = source.AxleLayoutKind;
    target.AxleCount = source.AxleCount;
    target.Name = source.Name;
    target.Description = source.Description;
    target.LimitKg = source.LimitKg;
    target.ToleranceKg = source.ToleranceKg;
    target.TolerancePercent = source.TolerancePercent;
    target.ToleranceInKg = source.ToleranceInKg;
    target.Deleted = source.Deleted;
    target.Groups.clear();
    for (const auto &g : source.Groups)
        target.Groups.push_back(std::make_unique<TItemAxleTypeDetail>(*g));
    target.Axles.clear();
    for (const auto &a : source.Axles)
        target.Axles.push_back(std::make_unique<TAxleItemValueSum>(*a));
    CopyAxleSamples(source.AxleSamples, target.AxleSamples);
    CopyAxleSamples(source.SavedAxleSamples, target.SavedAxleSamples);
}
