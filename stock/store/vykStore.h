#pragma once
// The in-memory stock items the stock windows build from database rows: a node of the
// stores tree or of the months tree (TStoreItem), an operation of the operation list
// (TOperItem), and a stock process as its two sides (TStoreProcess, its source lines
// TStoreProcessItem). Masses are exact kilograms (TDecimal); the station's display unit
// (kg, Mg or t) is applied only where a mass is shown or typed (the Stock... mass
// helpers below).
//
// Operation codes: 1 receipt by weighing, 2 issue by weighing (with a second store: a
// transfer), 3 receipt without weighing (a process result), 4 issue without weighing
// (a process line).
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/decimal/Decimal.h"

class TWeightOpt;

// Kinds of the tree nodes.
enum TStoreNodeKind : std::uint8_t { snkRoot = 0, snkStore = 1, snkProduct = 2, snkMonth = 3, snkYear = 4 };

// Icons of the nodes (indexes into the stock window's image list).
enum TStoreIcon : int {
    siNone = -1,
    siRoot = 0,
    siOper0 = 0, // operation codes 0 and 3
    siOper1 = 1, // codes 1 and 4
    siProduct = 3,
    siOper2 = 4, // code 2
    siStore = 18,
    siSummary = 19,
    siYear = 20,
};

struct TStoreRec
{
    std::uint8_t Kind = snkRoot;
    int ImageIndex = 0;
    int ProductId = 0;      // for a store row: the store id
    int StoreProductId = 0; // ID_MAGAZYN_PRODUKT
    int StoreId = 0;        // -1: the summary row of all stores
    QString StoreName;
    QString Caption;
    TDecimal StockTotal, StockTotalCorr, StockIn, StockInCorr, StockOut, StockOutCorr;
    QString ProductName;
    int Month = 0; // 1-12; 0 the whole year
    int Year = 0;
    int ParentWasteId = 0;
};

class TStoreItem
{
public:
    int ProductId = 0;
    int StoreProductId = 0;
    int StoreId = 0;
    std::uint8_t Kind = snkRoot;
    QString Caption;
    QString ProductName;
    QString StoreName;
    int ImageIndex = 0;
    TDecimal StockTotal, StockTotalCorr, StockIn, StockInCorr, StockOut, StockOutCorr;
    int Month = 0;
    int Year = 0;
    bool Loaded = false; // the node's children were read
    int ParentWasteId = 0;

    static std::unique_ptr<TStoreItem> CreateFromRec(const TStoreRec &Rec);
    static std::unique_ptr<TStoreItem> CreateFromRecWithParent(const TStoreRec &Rec);
    static std::unique_ptr<TStoreItem> CreateRoot(const TStoreRec &Rec);
    static std::unique_ptr<TStoreItem> CreateYear(int Year);
    static std::unique_ptr<TStoreItem> CreateStore(const TStoreRec &Rec);

    bool IsStore() const { return Kind == snkStore && StoreId > 0; }
    bool IsSummary() const { return StoreId == -1; }
    // A product of a store whose operations can be listed.
    bool IsListableProduct() const { return Kind == snkProduct && ProductId > 0 && StoreId > 0 && ParentWasteId == 0; }
};

struct TOperRec
{
    int OperationId = 0;
    int WeighingId = 0;
    QString UserName;
    int OperTypeId = 0;
    QDateTime OperDate;
    TDecimal Net, NetCorr;
    int ScaleId = 0;
    TDecimal StockTotal, StockTotalCorr, StockOut, StockOutCorr, StockIn, StockInCorr;
    QString Note;
    int ManualFlag = 0;
    QString TypeCode;
    QString TypeText;
    QString ScaleName;
    QString WeighingNo;
    QString PlateNo;
    int ProcessId = 0;
};

class TOperItem
{
public:
    int OperationId = 0, WeighingId = 0, OperTypeId = 0, ScaleId = 0, ProcessId = 0;
    QString ManualMark, UserName, Note, TypeCode, TypeText, ScaleName, WeighingNo, PlateNo;
    QDateTime OperDate;
    TDecimal Net, NetCorr, StockTotal, StockTotalCorr, StockOut, StockOutCorr, StockIn, StockInCorr;
    int ImageIndex = 0;

    static std::unique_ptr<TOperItem> CreateFromRec(const TOperRec &Rec);
    bool IsFromWeighing() const { return WeighingId > 0; }
    bool IsOfProcess() const { return ProcessId > 0; }
};

// One source line of a stock process.
class TStoreProcessItem
{
public:
    int OperationId = 0; // the stored issue operation; 0 while new
    int ProductId = 0;
    QString Caption;     // product code and name
    TDecimal Stock;      // receipts plus issues of the product in its store, kg
    TDecimal Mass;       // taken into the process, kg
    TDecimal LossKg;
    TDecimal LossPercent;
    int StoreId = 0;     // the source store
    int Days = 0;        // the result is booked this many days after the process date (first line)

    // The mass that reaches the result: the kilogram loss first (none of it when the
    // loss is above the mass), then the percentage of what is left, rounded to two
    // decimals half away from zero. 1000 kg less 50 kg and 2.5 % gives 926.25 kg.
    TDecimal GetNetAfterLoss() const;
};

class TStoreProcess
{
public:
    TStoreProcess();
    int ProcessId = 0;
    QDateTime OperDate;
    int StoreId = 0;
    int ProductId = 0;
    int RecoveryProcessId = 0;
    int DisposalProcessId = 0;
    bool WasteGenerated = false;
    QString Note;
    QString ProductName;
    int OperationId = 0;
    std::vector<std::unique_ptr<TStoreProcessItem>> Lines;

    // The sum of the lines' masses after their losses, in list order.
    TDecimal GetNetTotal() const;
    // The sum of the lines' masses before their losses.
    TDecimal GetMassTotal() const;
};

// Masses in the station's display unit, exactly: kilograms as the unit shows them and a
// typed display value back to kilograms (1,5 t is 1500 kg). Decimals below 0 take the
// unit's default: 3 for Mg, 2 for t, and for kg 2 when the mass has a fraction, else 0.
QString StockMassText(const TWeightOpt *Options, int Decimals, const TDecimal &Kg);
QString StockMassWithUnit(const TWeightOpt *Options, int Decimals, const TDecimal &Kg);
TDecimal StockDisplayFromKg(const TWeightOpt *Options, const TDecimal &Kg);
TDecimal StockKgFromDisplay(const TWeightOpt *Options, const TDecimal &Display);
// Whole days between two moments, as many full 24-hour days as lie between them.
int StockDaysBetween(const QDateTime &A, const QDateTime &B);
