#pragma once
// Contracts with customers and waste decisions, as the contract data module loads and
// stores them, the editors change them and the stock process document receives its
// limit check.
//
// TContractItem is one agreement: its header, the lines grouped under joint limits
// (TContractLineGroup, TContractLineItem), its attached files (TFileLineItem, State 1
// deleted), its stores (TItemSimpleStore) and its dictionary-four entries (TSimpleItem:
// Id the row, LinkId the entry, Name its text, Flag deleted). Nothing is removed from
// these lists while editing: removal marks an item deleted, so that storing can send
// the deletion of stored rows; an item both new (id 0) and deleted is never sent.
//
// Masses and limits are kilograms, prices per kilogram (per piece for a line priced by
// the piece), all exact decimals. An agreement runs from the start of DateFrom's day to
// the end of DateTo's day; DateTo 0 is open-ended.
#include <QList>
#include <QString>

#include <memory>
#include <vector>

#include "core/ItemSimpleStore.h"
#include "core/vykPlatform.h"
#include "core/vykTypes.h"
#include "invoices/model/cFileLineItem.h"
#include "core/decimal/Decimal.h"

class TWeightOpt;

// Kinds of agreement (TYP_UMOWY).
enum TContractType { ctCustomerContract = 0, ctDecision = 1 };

// A contract's weighing type when it takes weighings of every type (stored as NULL); a
// decision always takes every type.
constexpr int AnyWeighingType = -1;

// Results of a limit check.
enum TContractCheckResult {
    ccDatabaseError = -1, // the check could not be made; no row is given
    ccNoContract = 0,
    ccWithinLimits = 1,
    ccWarning = 2,        // a limit nearly used up
    ccExceeded = 3
};

// The text of a limit period (0 the contract, 1 month, 2 year, 3 year and property,
// 4 year and inhabitant); any other value reads as 0.
QString ContractLimitTypeText(int LimitType);

// The end of an agreement's last day (23:59:59.999 of Day's date).
TDateTime ContractDayEnd(TDateTime Day);

class TContractLineItem
{
public:
    void Assign(const TContractLineItem &Other) { *this = Other; }
    // "> lower", "< upper", "lower - upper" in the station's mass unit, or empty.
    QString GetLimitRangeText(const TWeightOpt &Options) const;
    // "zw", "np" or the rate.
    QString GetVatText() const;

    int No = 0;
    int Id = 0;
    int ProductId = 0;
    QString ProductCode;
    QString ProductName;
    TDecimal UnitPrice;   // per kg when ByMass, else per piece
    int Vat = 0;
    int VatType = 0;      // 0 the rate, 1 "zw", 2 "np"
    int Discount = 0;
    TDecimal LimitFrom;   // kg, 0 none
    TDecimal LimitTo;     // kg, 0 none
    int LimitType = 0;
    bool Deleted = false;
    int GroupId = 0;
    TDecimal GroupLimit;
    int GroupLimitType = 0;
    bool ByMass = true;
    int CurrencyId = 0;   // 0 PLN, 1 EUR, 2 GBP
};

class TContractLineGroup
{
public:
    void SetId(int Value);
    void SetLimit(const TDecimal &Value);
    void SetLimitType(int Value);
    void SetDeleted(bool Value);
    // The live lines.
    int LiveLineCount() const;
    TContractLineItem *AddLine(const TContractLineItem &Line);

    int Id = 0;
    bool Deleted = false;
    std::vector<std::unique_ptr<TContractLineItem>> Lines;
    TDecimal Limit;       // kg; 0 no joint limit
    int LimitType = 0;
};

// The processes the stored decisions allow for one product.
class TProcessContractItem
{
public:
    QList<int> RecoveryIds;
    QList<int> DisposalIds;
};

class TContractItem
{
public:
    TContractItem() { Clear(); }
    TContractItem(const TContractItem &) = delete;
    TContractItem &operator=(const TContractItem &) = delete;

    void Clear();
    bool IsCustomerContract() const { return ContractType == ctCustomerContract; }
    bool IsDecision() const { return ContractType == ctDecision; }
    TContractLineGroup *FindGroup(int GroupId) const;
    // The last live group, or a new plain group appended when none is live.
    TContractLineGroup *GetOpenGroup();
    TContractLineGroup *AddGroup();
    // Numbers the live lines of the live groups 1, 2, 3 ...
    void NumberLines();
    // Marks the agreement, its groups and its lines deleted (stores, entries and files
    // stay as they are).
    void SetDeleted(bool Value);

    int Id = 0;
    QString Number;
    TDateTime DateFrom = 0;
    TDateTime DateTo = 0;       // 0 open-ended
    int CustomerId = 0;
    QString CustomerCode;
    QString CustomerName;
    QString CustomerAddress;
    QString CustomerPostTown;
    bool Deleted = false;
    int PaymentForm = 0;        // 0 cash, 1 transfer
    int PaymentDays = 0;
    int ContractType = ctCustomerContract;
    int WeighingType = AnyWeighingType; // the weighing type it takes; AnyWeighingType: every type
    TDecimal Limit;             // kg, a decision's first limit
    TDecimal Limit2;            // kg, its second limit
    int LimitType = 0;          // period of Limit
    int LimitType2 = 0;         // period of Limit2
    int DisposalId = 0;
    int RecoveryId = 0;
    bool IsW = false, IsZb = false, IsOd = false, IsUn = false, IsOk = false;
    QString Description;
    int Tab2Id = 0;
    QString Tab2Name;
    QList<TSimpleItem> PaymentTypes;
    std::vector<TFileLineItem> Files;
    std::vector<TItemSimpleStore> Stores;
    std::vector<std::unique_ptr<TContractLineGroup>> Groups;
    std::vector<TSimpleItem> Tab4Items;
};

// One row of a limit check.
class TContractInfoItem
{
public:
    explicit TContractInfoItem(int Type = ctCustomerContract) : ContractType(Type) {}

    TDecimal GetTotal() const { return Accepted + Current; }
    TDecimal GetRemaining() const { return Limit - GetTotal(); }
    // 1 within the limit, -1 over it.
    int GetState() const { return GetRemaining().Sign() >= 0 ? 1 : -1; }
    // The share of the limit the total uses, 0 without a limit.
    double GetUsedPercent() const;
    QString GetAcceptedText(const TWeightOpt &Options) const;
    QString GetCurrentMassText(const TWeightOpt &Options) const;
    QString GetTotalText(const TWeightOpt &Options) const;
    QString GetLimitText(const TWeightOpt &Options) const;
    QString GetStatusText(const TWeightOpt &Options) const;

    int ContractId = 0;
    QString ContractNumber;
    TDecimal Accepted;   // kg
    TDecimal Current;    // kg
    TDecimal Limit;      // kg
    int LimitType = 0;
    int ResultType = 0;  // 1 line, 2 group, 3 and 4 the agreement
    int CustomerId = 0;
    int ProductId = 0;
    int ContractType = ctCustomerContract;
    TDecimal PaidMass;   // kg
};

// A mass in kilograms as the station shows it (its unit, default decimals).
QString ContractMassText(const TWeightOpt &Options, const TDecimal &Kg);
