#pragma once
// The in-memory record of one weighing while it is registered, completed or edited:
// the common part (vehicle, masses, dates, kind, scale, weighing type, split
// settings), up to ten parts (each one stored WAZENIA row with its own customer,
// dictionary entries, info texts, split value, dirt, prices and packaging), the
// detail lines (tractor and trailer masses and their tares) and the vehicle's axle
// type with its measured axle masses.
//
// Masses (kilograms), prices, volume and density are exact decimals as the columns
// hold them (a reading of a scale becomes one where it enters the record); dates are
// TDateTime values where 0 means "not set".
// The net of a stored weighing is computed by the database (with the station's
// rounding step) and read back; GetNetMass only serves the checks before storage.
//
// No widgets here: the windows, the terminals and the unattended weighing fill a
// record, check it with Validate and hand it to TModuleDoubleWeight.

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

#include "core/ModuleCommonDBRoutines.h"
#include "core/decimal/Decimal.h"
#include "core/vykPlatform.h"
#include "shell/vykWeightClasses.h"

class TWeightOpt;

// "- - -": the dictionary entry with id 1 that stands for "no value".
extern const QString NoValueText;

// One packaging line of a part (taken or returned pieces of one package kind).
class TBoxItem
{
public:
    int Id = 0;
    int BoxId = 0;
    QString Code;
    QString Name;
    TDecimal UnitMass;
    int Taken = 0;
    int Returned = 0;
    bool Deleted = false;
};

// The packaging taken and returned with one weighing part.
class TBoxOper
{
public:
    std::vector<TBoxItem> Lines;
    void Clear() { Lines.clear(); }
    void Assign(const TBoxOper &source) { Lines = source.Lines; }
};

// A document attached to a part. Nothing fills them yet; the list travels with its part.
class TItemDocWgt
{
public:
    int Value1 = 0;
    int Value2 = 0;
    int Value3 = 0;
    bool Flag = false;
    QString Text;
    int Value4 = 0;
    int Value5 = 0;
    void Assign(const TItemDocWgt &source) { *this = source; }
};

class TDocWeighingManager
{
public:
    std::vector<std::unique_ptr<TItemDocWgt>> Items;
    void Clear() { Items.clear(); }
    void Assign(const TDocWeighingManager &source);
};

// One partial weighing: the tractor (order 1) or the trailer (order 2) on its own.
class TItemWgtDetail
{
public:
    int Id = 0;          // 0 until stored
    int WeighingId = 0;  // the part's WAZENIA row
    int Kind = 0;        // 1 first, 2 second, 3 single, 5 tare; 0 or less: the stored weighing's kind
    int Order = 0;       // 1 tractor, 2 trailer
    TDecimal Mass;
    TDateTime WeighDate = 0;
    bool Deleted = false;
    void Assign(const TItemWgtDetail &source) { *this = source; }
};

// One line of the printed detail table.
class TItemWgtDetailPrinted
{
public:
    int Order = 0;
    QString Name;
    TDecimal Gross;
    TDecimal Tare;
    TDecimal GetNetMass() const;
};

class TItemWgtDetails
{
public:
    std::vector<std::unique_ptr<TItemWgtDetail>> Lines;
    std::vector<std::unique_ptr<TItemWgtDetailPrinted>> PrintedLines;

    // Argument order (kind, order, mass, date) everywhere a detail line is added.
    TItemWgtDetail &AddDetail(int kind, int order, const TDecimal &mass, TDateTime date);
    void Assign(const TItemWgtDetails &source);
    void Clear();
    // Marks every tare line (kind 5) deleted unless exactly two tare lines and two
    // single-weighing lines exist and the two tares add up to the tare in use.
    void DropTareDetailsUnlessMatching(const TDecimal &tare);
    // Rebuilds PrintedLines: one per order, first mass of kinds 1 and 3, second of
    // kinds 2 and 5; gross the larger, tare the smaller of the two.
    void BuildPrintedLines(const QString &firstName, const QString &secondName);
};

// A dictionary slot of a part (tab one = products ... tab eleven).
struct TWeighingTab
{
    int TabId = 0;
    int TabLinkId = 0;
    QString TabCode;
    QString TabValue;
    QString TabTitle;
    bool TabInUse = false;
};

// A free-text info slot of a part.
struct TWeighingInfo
{
    int InfoId = 0;
    QString InfoValue;
    QString InfoTitle;
    bool InfoInUse = false;
};

class TWeighingSingleItem
{
public:
    static constexpr int TabCount = 11;
    static constexpr int InfoCount = 8;

    TWeighingSingleItem() = default;
    TWeighingSingleItem(const TWeighingSingleItem &) = delete;
    TWeighingSingleItem &operator=(const TWeighingSingleItem &) = delete;

    int Id = 0;
    QString Number;
    int CustomerId = 0;
    int CustomerLinkId = 0;
    QString CustomerCode;
    QString CustomerName;
    QString CustomerTitle;
    bool CustomerInUse = false;
    QString CustomerAddress;
    QString CustomerPostCode;
    QString CustomerTaxId;
    QString CustomerRegon;
    std::array<TWeighingTab, TabCount> Tabs{};
    int WasteId = 0;
    std::array<TWeighingInfo, InfoCount> Infos{};
    TDecimal SplitValue;
    TDecimal DirtMass;
    TDecimal DirtPercent;
    int StoreId1 = 0;
    int StoreId2 = 0;
    TDecimal UnitPrice;
    TDecimal Price1;
    TDecimal Price2;
    TDecimal T3UnitPrice;
    TDecimal T3Price1;
    TDecimal T3Price2;
    int Vat = 0;
    int T3Vat = 0;
    TDecimal Density;
    TDecimal Volume;
    TDecimal ResultNet;
    TDateTime ResultDate = 0;
    bool Deleted = false;
    TDecimal NetWithoutDirt;
    TDecimal Net;
    TDecimal ContainerMass;
    TDecimal NetWithoutContainers;
    int WagonEntryId = 0;
    int PermitId = 0;
    TDecimal OrderedMass;
    TDecimal SentMass;
    std::vector<std::unique_ptr<TItemDirt>> DirtItems;
    TBoxOper Boxes;
    TDocWeighingManager Documents;

    // Captions and in-use flags of the customer field, the eleven tables and the eight
    // info fields from the station options.
    void InitTitlesFromOptions(const TWeightOpt &options);
    void InitCustomerAndTabOneTitles(const TWeightOpt &options);
    // Copies every field but ResultNet and NetWithoutDirt; ids through the getters, so
    // an in-use field without a value arrives as -1. Dirt lines, packaging and documents
    // only with their flags (otherwise emptied).
    void Assign(const TWeighingSingleItem &source, bool copyDirt, bool copyBoxes, bool copyDocuments);

    // The stored id when above 0; otherwise -1 for a field in use, else 0.
    int GetCustomerId() const;
    // tab 1..11
    int GetTabId(int tab) const;
    int GetTabOneId() const { return GetTabId(1); }
    int GetTabElevenId() const { return GetTabId(11); }

    // Tab slot n (1..11), info slot n (1..8).
    TWeighingTab &Tab(int n) { return Tabs[n - 1]; }
    const TWeighingTab &Tab(int n) const { return Tabs[n - 1]; }
    TWeighingInfo &Info(int n) { return Infos[n - 1]; }
    const TWeighingInfo &Info(int n) const { return Infos[n - 1]; }
};

// What Validate reports.
struct TWeighingValidation
{
    QString Message;    // empty: valid
    int PartIndex = -1; // among the active parts; -1 the whole record
    // -1 none, -2 weighing number, 0 customer, 1..11 tables, 20..27 info fields,
    // 30 split values, 50 declared mass.
    int FieldCode = -1;
    bool IsValid() const { return Message.isEmpty(); }
};

class TWeighingItem
{
public:
    static constexpr int KindFirst = 1;
    static constexpr int KindSecond = 2;
    static constexpr int KindSingle = 3;

    explicit TWeighingItem(const TWeightOpt *options);
    TWeighingItem(const TWeighingItem &) = delete;
    TWeighingItem &operator=(const TWeighingItem &) = delete;

    int SplitId = 0;
    TDecimal EntryMass;
    TDecimal ExitMass;
    TDecimal VehicleTare;
    TDecimal NetMass;
    TDateTime EntryDate = 0;
    int WeighingKind = KindSingle;
    QString ScaleKind;
    int AxleCount = 0;
    bool IsMultiWeighing = false;
    QString CarNumber;
    QString TrailerNumber;
    int CompanyId = 0;
    int WeighingTypeId = 0;
    QString WeighingTypeText;
    TDecimal DeclaredMass;
    int ScaleDbId = 0;
    QString StationName;
    int EntryAlibiNumber = 0;
    int ExitAlibiNumber = 0;
    int PartLimit = 10;
    int SplitKind = 0; // 0 by percentage, 1 by mass
    bool IsManual = false;
    bool HasContainers = false;
    TDateTime ExitDate = 0;
    int CardId = 0;
    bool IsStored = false;
    TDecimal PresetMass;
    TDecimal PieceCount;
    TDecimal PieceMass;
    int MeasureMode = 0; // 0 scale, 1 mass by hand, 2 pieces by hand, 3 preview only
    QString ScaleName;
    TItemAxleType AxleType;
    TDateTime TareDate = 0;
    TItemWgtDetails Details;
    std::vector<std::unique_ptr<TWeighingSingleItem>> Parts;
    const TWeightOpt *Options = nullptr;

    void Clear(bool clearAxleMeasurements);
    void Reset(bool clearAxleMeasurements);
    bool AddPart();
    bool AddPartFromLast(bool keepSplitAndDirt);
    bool DeletePart(int index);
    void Assign(const TWeighingItem &source);
    void ClearPartIds();

    int GetActivePartCount() const;
    TWeighingSingleItem *GetActivePart(int index) const;
    TWeighingSingleItem *GetFirstActivePart() const;
    TWeighingSingleItem *GetLastActivePart() const;
    int GetFirstPartId() const;
    int GetFirstActivePartId() const;
    bool IsDivided() const;
    bool IsSplitByPercent() const { return SplitKind == 0; }
    bool IsSplitByMass() const { return SplitKind == 1; }
    bool IsScaleKindSOrO() const;
    // Unrounded: kind 2 |exit - entry|; kind 3 |entry - tare| (the stored net when both
    // are 0); -1 for a first weighing.
    TDecimal GetNetMass() const;

    QString GetEntryMassText() const;
    QString GetSecondMassText() const;
    QString GetNetMassText() const;
    QString GetEntryDateText() const;
    QString GetExitDateText() const;
    QString GetStoredPartNumbers() const;
    QString GetFirstPartNumber() const;

    // The checks before storage (first failure ends them). checkNumber: every active
    // part must carry a weighing number. Empty optional fields in use are normalised to
    // id 1 and "- - -".
    TWeighingValidation Validate(bool checkNumber);
};

// Deep copy of an axle type with its groups and measured axles.
void AssignAxleType(TItemAxleType &target, const TItemAxleType &source);
