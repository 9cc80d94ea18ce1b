#pragma once
// The detail panel of the weighing list: the selected weighing with everything the
// panel shows (TItemSelectedWeighing, filled by the list's data module), one caption
// and value row of the panel's tree (TItemWeightVSTDetail), one entry of a
// weighing's modification history (TItemWgtModified), and the builder that turns a
// selected weighing into its ordered rows (TManagerVSTDetail).
//
// Masses are kilograms, dates TDateTime values (0: none). Masses, percents, prices,
// speeds and counts are the stored NUMERIC values exactly (TDecimal), from the row to
// the panel and the report's change list. No widgets here: the window hangs one tree
// item on each row.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <memory>
#include <vector>

#include "core/decimal/Decimal.h"
#include "core/vykPlatform.h"
#include "shell/vykWeightClasses.h"
#include "weighing/record/WeighingItem.h"

class TItemWeightVSTDetail
{
public:
    TItemWeightVSTDetail(const QString &Caption, const QVariant &Value, int Level = 1, bool BoldValue = false)
        : Caption(Caption), Value(Value), Level(Level), BoldValue(BoldValue)
    {
    }
    QString Caption; // empty for a blank separator row
    QVariant Value;  // text, date-time, number or null
    int Level = 1;   // 0: the caption is drawn bold
    bool BoldValue = false;
    std::vector<std::unique_ptr<TItemWeightVSTDetail>> Children;

    // The value as drawn: empty for null, a date-time in the regional format.
    QString GetValueText() const;
    // Longer than 40 characters or holding a line break.
    bool IsMultiLine() const;
};

using TVSTDetailRows = std::vector<std::unique_ptr<TItemWeightVSTDetail>>;

struct TItemWgtModified
{
    int Id = 0;
    TDateTime Date = 0;
    QString Author;
    int Kind = 0; // 1 a change of the data, 0 of the state
};

// One item of a paired weighing.
struct TPairedItem
{
    QString Name;
    TDecimal Mass;
};

struct TSelectedTab
{
    int Id = 0;
    QString Title;
    QString Value;
};

struct TSelectedInfo
{
    int Id = 0;
    QString Title;
    QString Text;
};

class TItemSelectedWeighing
{
public:
    explicit TItemSelectedWeighing(const TWeightOpt *Options = nullptr) : Options(Options) {}

    int Id = 0;
    QString Number;
    QString CompanyName;
    int ManualMarker = 0; // 1 entry, 2 exit, 3 both by hand; -1 mass registered without weighing
    TDateTime EntryDate = 0, ExitDate = 0;
    bool AxlePadScale = false;
    int WeighingKind = 0;
    int WeighingTypeId = 0;
    QString WeighingTypeName;
    QString CarNumber, TrailerNumber;
    QString CustomerCode, CustomerName, CustomerAddress, CustomerPostCode, CustomerTaxId;
    std::array<TSelectedTab, 11> Tabs{};
    // Extra values of dictionaries three (3), four (2) and five (2).
    QString Tab3Value2, Tab3Value3, Tab3Value4, Tab4Value2, Tab4Value3, Tab5Value2, Tab5Value3;
    QString Tab2Address, Tab2PostCode, Tab2Town, Tab2TaxId;
    std::array<TSelectedInfo, 8> Infos{};
    TDecimal EntryMass, ExitMass, EntryMassMax, ExitMassMax, VehicleTare, Net;
    TDecimal DeclaredMass;
    bool HasDirt = false;
    TDecimal DirtMass, DirtPercent, NetWithoutDirt;
    bool HasPackaging = false, PackagingPercent = false;
    TDecimal PackagingMass, NetWithoutPackaging;
    TDecimal UnitPrice;
    int Vat = 0;
    QString EntryOperatorFirst, EntryOperatorLast, ExitOperatorFirst, ExitOperatorLast;
    bool Automat = false;
    bool Modified = false;
    TDateTime ModificationDate = 0;
    int SplitId = 0;
    TDecimal SplitEntryMass, SplitExitMass, SplitTare, SplitValue;
    int SplitKind = 0; // 0 percent, otherwise mass
    int SplitWeighingKind = 0;
    bool SplitDeleted = false;
    bool Deleted = false;
    TDecimal PieceMass, PieceCount;
    bool Booked = false;
    TDateTime BookingDate = 0;
    int PairedId = 0;
    QString PairedNumber;
    TDecimal PairedNet, PairedNetDifference;
    int ReceiptNumber = 0;
    TDecimal Speed1, Speed2; // km/h
    TDateTime TareDate = 0;
    TDateTime IndicatorDate1 = 0, IndicatorDate2 = 0, IndicatorTareDate = 0;
    TDecimal IndicatorMass1, IndicatorMass2, IndicatorTare;
    int AlibiNumber1 = 0, AlibiNumber2 = 0;
    TDecimal ControlNet;
    int MultiWeighingEntry = 0;
    TItemWgtDetails Details;
    std::vector<std::unique_ptr<TItemDirt>> DirtLines;
    std::vector<TPairedItem> PairedItems;
    std::vector<TItemWgtModified> History;
    const TWeightOpt *Options = nullptr;

    void Clear();
    bool IsManualWeighing() const { return ManualMarker > 0; }
    bool IsMassRegistration() const { return ManualMarker == -1; }
    // For an entry/exit weighing: which pass was typed by hand; empty otherwise.
    QString GetManualWeighingText() const;
    bool HasChosenDirt() const;
    bool HasOtherDirt() const;
    // The dictionary-two record's address: street, town, postcode, two blanks apart.
    QString GetTabTwoAddress() const;
};

class TManagerVSTDetail
{
public:
    // The panel's rows of a weighing (none: no rows). ShowCustomerDetails: the customer
    // row lists name, address, postcode and tax number, otherwise only the code.
    // ContainerTypeId: the weighing type of container weighings, -1 when the station
    // has none. UnitText is not used: masses take the station's unit.
    static void BuildWeighingDetails(const TItemSelectedWeighing *Weighing, TVSTDetailRows &Rows,
                                     bool ShowCustomerDetails, const QString &UnitText, int ContainerTypeId);
};
