#pragma once
// TModuleStore: the stock data module. Every stock window reaches the database through
// it: the stores (add, rename, order, delete, their products), the stock operations
// (record, delete), the stock processes (load, save, delete), the recount of the kept
// levels, the rows of the two trees and of the operation list, the two exports, and
// the two printouts (the stock report and the document of one operation).
//
// The levels themselves are the database's: it books every operation into them, and
// the operations of weighings follow the weighing rows (db/stock/). The module never
// sums stock; it hands rows on.
//
// Each operation runs in a transaction of its own, or in the caller's where it takes
// one (a stock process and the products of a store are stored as one transaction). On
// a database error it rolls back and returns its failure value, showing nothing;
// AddStockOperation, SaveProcess and DeleteOperation roll back the transaction they
// worked in also when the caller gave it. LastError keeps the last database message.
//
// One instance, ModuleStore, made by the main window at start-up (or by the stock
// window when there is none); main thread only.
#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

#include "core/ItemSimpleStore.h"
#include "core/vykDb.h"
#include "core/vykTypes.h"
#include "core/decimal/Decimal.h"
#include "stock/store/vykStore.h"

class TWeightOpt;

using TSimpleStoreList = std::vector<std::unique_ptr<TItemSimpleStore>>;

// One month of the months tree.
struct TStoreMonthRow
{
    int Month = 0;
    TDecimal In, Out, All;
};

// One product of a store as the store-products dialog lists it.
struct TStoreProductRow
{
    int LinkId = 0;
    int ProductId = 0;
    QString Code;
    QString Name;
    bool InStore = false;
    int OperationCount = 0;
};

// One live stock operation that a stored weighing booked.
struct TWeighingStockRow
{
    int OperationId = 0;
    QString StoreName;
    QString ProductName;
    int OperTypeId = 0; // 1 receipt, 2 issue
    QString TypeText;
    TDecimal NetKg;
};

class TModuleStore : public QObject
{
    Q_OBJECT
public:
    // Without a connection the module works on ModuleDataBase's.
    TModuleStore(QObject *Owner, TWeightOpt *Options, TDbConnection *Connection = nullptr);
    ~TModuleStore() override;

    TWeightOpt *Options() const { return m_options; }
    void SetOptions(TWeightOpt *Options) { m_options = Options; }
    TDbConnection *Connection() const;
    // A transaction of this module's connection, not started.
    std::unique_ptr<TDbTransaction> NewTransaction() const;
    QString LastError;

    // Stores. AddStore: Result 1 when the name is taken (NewId 0); false on a database
    // error (NewId 0, Result left as the caller had it).
    bool AddStore(const QString &Name, int &NewId, int &Result);
    // 1 renamed; 0 not changed (the name taken, or an error).
    int RenameStore(int StoreId, const QString &Name);
    bool MoveStore(int StoreId, int Shift);
    // Marks the store deleted with its products and operations, for the logged-in user.
    bool DeleteStore(int StoreId);
    // Clears the list and fills it with the stores in their order (type 0: all).
    void LoadStores(int Type, TSimpleStoreList &List);
    // The stores whose name holds the text, in their order (Id, Name); false on an error.
    bool SearchStoreNames(const QString &Text, QList<TSimpleItem> &Rows);
    // With no transaction in one of its own; with the caller's neither starting nor
    // ending it. False on a database error.
    bool AddProductToStore(TDbTransaction *Transaction, int StoreId, int ProductId);
    bool RemoveProductFromStore(TDbTransaction *Transaction, int LinkId);
    // Every product with whether the store holds it (false on an error, the rows read
    // so far kept).
    bool LoadStoreProducts(int StoreId, std::vector<TStoreProductRow> &Rows);

    // The operation types a stock operation entered by hand can take (codes 0 to 4):
    // StoreId the code, Name the type's name, Description its description.
    void LoadOperTypes(TSimpleStoreList &List);

    // Records an operation: its id; -1 when the store does not hold the product, -2 when
    // a transfer's other store does not; 0 on an error. Mass and losses in kg.
    int AddStockOperation(int StoreId, int ProductId, int OperationType, int SecondStoreId, int WeighingId,
                          int ProcessId, int ChildOperationId, const TDecimal &MassKg, const TDecimal &LossKg,
                          const TDecimal &LossPercent, const QString &Note, const QDateTime &OperationDate,
                          TDbTransaction *Transaction = nullptr);
    // True when the operation (with a transfer's other side) was deleted.
    bool DeleteOperation(int OperationId, TDbTransaction *Transaction = nullptr);

    // Stock processes: the record's id, 0 on an error (or when the record to update or
    // delete is not there).
    int SaveProcess(int ProcessId, int RecoveryProcessId, int DisposalProcessId, bool WasteGenerated, bool Deleted,
                    TDbTransaction *Transaction = nullptr);
    // Both sides from any operation of the process.
    bool LoadProcess(int OperationId, TStoreProcess &Result, TStoreProcess &Source);

    // Builds the kept levels again (0 and 0: all stores; a non-zero flag: the current
    // year only).
    bool RecalculateStock(int FirstStoreId, int SecondStoreId, int CurrentYearFlag);
    // The moment of the last recount (invalid when none).
    QDateTime CountingDate();

    // Rows of the trees and of the operation list; false on an error, the rows read so
    // far kept. Year 0 and Month 0: all time; Month 0 with a year: the whole year.
    bool LoadStoreRows(int Year, int Month, std::vector<TStoreRec> &Rows);
    bool LoadProductRows(int StoreId, bool WithZero, int Year, int Month, int ParentWasteId,
                         std::vector<TStoreRec> &Rows);
    bool LoadYears(std::vector<int> &Years);
    bool LoadMonths(int StoreId, int StoreProductId, int Year, std::vector<TStoreMonthRow> &Rows);
    bool LoadOperations(int StoreProductId, const QDateTime &From, const QDateTime &To,
                        std::vector<TOperRec> &Rows);
    // The live operations the stored weighing booked, side by side.
    bool LoadWeighingOperations(int WeighingId, std::vector<TWeighingStockRow> &Rows);

    // 1 when the station shows masses in Mg or t: the database then sends tonnes.
    int UnitFlag() const;

    // The exports: the dataset opened in its own transaction, left open for the caller,
    // who closes it with CloseExports; none on an error.
    TDbQuery *OpenStockExport();
    TDbQuery *OpenOperationExport(int StoreProductId, const QDateTime &From, const QDateTime &To);
    void CloseExports();

    // The stock report through the template "rep_store" or "rep_store_det" of the
    // printer folder (PrinterTemplateFolder), to the preview; with PdfFile to that
    // file instead. False when the template is missing or on an error.
    bool PrintStoreReport(int StoreId, bool OnlyStores, bool Details, bool WithZero, const QDateTime &To,
                          const QDateTime &From, const QString &PdfFile = QString());
    // The document of one operation through "rep_store_oper"; to the preview, printed
    // without a dialog, or with PdfFile to that file.
    bool PrintOperation(int OperationId, int WeighingId, bool Preview, const QString &PdfFile = QString());

private:
    void bind(TDbTransaction *Transaction) const;
    TWeightOpt *m_options;
    TDbConnection *m_connection;
    std::unique_ptr<TDbTransaction> m_exportTransaction;
    std::unique_ptr<TDbQuery> m_stockExport;
    std::unique_ptr<TDbQuery> m_operExport;
};

extern TModuleStore *ModuleStore;
// ModuleStore, made with the application as owner when there is none.
TModuleStore *EnsureModuleStore(TWeightOpt *Options);
