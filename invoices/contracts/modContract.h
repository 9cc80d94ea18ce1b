#pragma once
// TModuleContract: the data module of contracts with customers and waste decisions.
//
// It loads and stores one agreement with its groups, lines, stores, dictionary-four
// entries and attached files; checks the mass limits of a stock operation
// (CheckContractLimits, the entry point of the stock process document's limit check);
// narrows the stock process's recovery and disposal processes and destination stores by
// the stored decisions; serves the contract list, the contract pickers and the contract
// prices of an invoice line; and produces the contract report and the spreadsheet of
// contract lines.
//
// Every operation runs in a transaction (its own or the module's named one), commits at
// its end and rolls back on any database error; none shows a message: failures come
// back through results (and LastError). One instance, ModuleContract, created on first
// use with the station options; main thread only.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

#include "core/vykDb.h"
#include "core/vykDbModel.h"
#include "invoices/contracts/uContract.h"

class TWeightOpt;

// The contract report's request.
class TReportContractData
{
public:
    void Assign(const TReportContractData &Other) { *this = Other; }

    int Year = 0;         // 0 every year
    int Month = 0;        // 0 every month, 1-12
    int ContractType = ctCustomerContract;
    int ContractId = 0;   // 0 every agreement of the kind
    QString ContractNumber;
};

// One contract line as the spreadsheet writes it.
class TRepContractDetailItem
{
public:
    // The street, then ", " and the post code with town when there is one.
    QString GetAddressText() const;
    // "od <start>" and, for an agreement with an end, " do <end>".
    QString GetDatesText() const;
    // Net per Mg plus its VAT, not rounded.
    TDecimal GetGrossPrice() const;
    QString GetLimitText(const TWeightOpt &Options) const;

    int LineId = 0;
    int ContractId = 0;
    int CustomerId = 0;
    int ProductId = 0;
    QString CustomerName, CustomerAddress, CustomerPostTown, CustomerNip, CustomerRegon;
    QString ContractNumber;
    TDateTime DateFrom = 0;
    TDateTime DateTo = 0;
    QString ProductCode, ProductName;
    int Vat = 0;
    int Discount = 0;
    TDecimal NetPricePerMg;   // the kg price x 1000; a per-piece line keeps its price
    bool ByMass = true;
    int CurrencyId = 0;
    TDecimal LimitFrom, LimitTo;
    int LimitType = 0;
    int GroupId = 0;
    TDecimal GroupLimit;
    int GroupLimitType = 0;
    int WeighingType = AnyWeighingType; // AnyWeighingType: every type
    QString WeighingTypeName;
};

// The column heading of the spreadsheet's prices for a currency and a pricing: "zł/Mg",
// "EUR/Mg", "GBP/szt." ...
QString ContractPriceUnitText(int CurrencyId, bool ByMass);

class TModuleContract : public QObject
{
    Q_OBJECT
public:
    TModuleContract(QObject *Owner, TWeightOpt *Options);
    ~TModuleContract() override;

    TWeightOpt *Options() const { return m_options; }
    // The unit flag of the list and report procedures: 1 for Mg and t, else 0.
    int UnitFlag() const;

    // Clears the item and reads the agreement; true when it was found.
    bool LoadContract(int Id, TContractItem &Contract);
    // Stores the agreement in one transaction with its parts; new attached files are
    // copied into the contract files folder before the commit. The agreement's id
    // (written into it and its new parts), 0 when the header was not stored, -1 when the
    // storing failed and was rolled back (nothing stored, no file copied; LastError
    // names the cause, a file that could not be copied among them).
    int SaveContract(TContractItem &Contract);
    // The limit check of a stock operation (Result emptied first): a TContractCheckResult,
    // ccDatabaseError (and no rows) when the database could not answer.
    int CheckContractLimits(int OperationId, int ContractType, const QDateTime &Date, int ProductId,
                            int CustomerId, int StoreId, int Tab4Id, int RecoveryId, int DisposalId,
                            const TDecimal &MassKg, std::vector<TContractInfoItem> &Result);
    // The processes the live decisions valid today allow for a product.
    void LoadProductProcesses(int ProductId, TProcessContractItem &Processes);
    // The stores the live decisions give the products (ids above 0 count).
    void LoadContractStores(const QList<int> &ProductIds, QList<int> &StoreIds);

    // The list of the list window: kind 1 the decisions (QContractWasteList), else the
    // contracts (QContractList). False after a database error (the list closed).
    bool SearchContracts(int CustomerId, int ProductId, const QString &Number, int ContractType);
    void CloseContractLists();
    // The pickers' lists, standing on SelectId when listed.
    bool OpenContractsCust(int SelectId);
    bool OpenContractsWaste(int SelectId);
    void CloseContractsCust();
    void CloseContractsWaste();
    // The prices of a customer's product (contract prices, then the general price).
    bool OpenPriceList(int CustomerId, int ProductId, int Tab4Id, int WeighingId, int CurrencyId);
    void ClosePriceList();

    // The contract report of the request (ReportData takes a copy): to the preview, or
    // to a PDF file when PdfFile is given, else to the printer. False when the template
    // is missing or the data or the report failed (LastError says which).
    bool PrintContractReport(const TReportContractData &Data, bool Preview, bool Progress,
                             const QString &PdfFile = QString());
    // The spreadsheet's lines: every live line of the live contracts with customers.
    bool LoadContractDetails(std::vector<TRepContractDetailItem> &Lines);

    TDbTransaction *TransContractList;
    TDbQuery *QContractList;
    TDbGridModel *DsContractList;
    TDbTransaction *TransContractWasteList;
    TDbQuery *QContractWasteList;
    TDbGridModel *DsContractWasteList;
    TDbTransaction *TransContractSelect;
    TDbTransaction *TransContractEdit;
    TDbTransaction *TransContractsCust;
    TDbQuery *QContractsCust;
    TDbGridModel *DsContractsCust;
    TDbTransaction *TransContractsWaste;
    TDbQuery *QContractsWaste;
    TDbGridModel *DsContractsWaste;
    TDbTransaction *TransContractPriceList;
    TDbQuery *QContractPriceList;
    TDbGridModel *DsContractPriceList;
    TDbTransaction *TransReportContract;
    // The limit check's own transaction and its statement, kept prepared.
    TDbTransaction *TransContractLimits;
    TDbQuery *QContractLimits;

    // The last request of the contract report.
    TReportContractData ReportData;
    // The database's (or the file system's) text of the last failure.
    QString LastError;

    // Where a stored attached file lies: <folder>/<agreement>/<file row>/<name>.
    QString ContractFilePath(int ContractId, int FileId, const QString &FileName) const;

private:
    bool openList(TDbTransaction *t, TDbQuery *q, TDbGridModel *m, int SelectId,
                  const std::function<void()> &Bind);
    void closeList(TDbTransaction *t, TDbQuery *q, TDbGridModel *m);

    TWeightOpt *m_options;
};

extern TModuleContract *ModuleContract;
// ModuleContract, created on first use (owned by the application) with the options.
TModuleContract *EnsureModuleContract(TWeightOpt *Options);
