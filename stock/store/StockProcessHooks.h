#pragma once
// What the stock process window needs of two later parts of the program, reached
// through functions they install when they start:
// - the recovery (R) and disposal (D) process catalogues of the waste records;
// - the mass-limit check of the contracts for a process;
// - the stores and processes the contracts allow, for the station's choice to narrow
//   the document's destination stores and processes by the contracts.
// Unset, the window offers only the process a stored process already has, and shows
// no limit rows (the check informs only; the save never depends on it).
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

#include "core/decimal/Decimal.h"

class TWeightOpt;

struct TStockWasteProcess
{
    int Id = 0;
    QString Code;        // "R3", "D10" ...
    QString Description;
};

struct TStockProcessCatalogues
{
    std::vector<TStockWasteProcess> Recovery;
    std::vector<TStockWasteProcess> Disposal;
};

// One row of a limit check: the contract's decision number and the texts of the mass
// accepted so far, the process's mass, their total, the limit and the status; the
// window adds the name of the store checked.
struct TStockLimitRow
{
    QString DecisionNo, Accepted, CurrentMass, Total, Limit, Status;
    QString StoreName;
};

// The request of one limit check (ids 0 or -1 where none is given).
struct TStockLimitQuery
{
    int OperationId = 0;
    int ContractType = 1;
    TDecimal MassKg;
    int DisposalId = 0;
    int RecoveryId = 0;
    int DictFourId = -1;
    int StoreId = 0;
    int CustomerId = 0;
    int ProductId = 0;
    QDateTime Date;
    TWeightOpt *Options = nullptr; // the texts of the rows in the station's unit
};

// Fills the catalogues; true when it could.
using TStockCataloguesLoader = std::function<bool(TStockProcessCatalogues &Catalogues)>;
TStockCataloguesLoader &StockCataloguesLoader();

// The check's result: 0 no contract, 1 within the limits, 2 at or over the warning
// share, 3 a limit exceeded, -1 the check could not be made (one row with the reason);
// its rows appended to Rows.
using TStockLimitCheck = std::function<int(const TStockLimitQuery &Query, std::vector<TStockLimitRow> &Rows)>;
TStockLimitCheck &StockLimitCheck();

// The destination stores of the contracts of the process's line products.
using TStockContractStores = std::function<QList<int>(const QList<int> &ProductIds)>;
TStockContractStores &StockContractStores();
// The recovery and disposal processes the contracts allow for a result product.
using TStockContractProcesses = std::function<void(int ProductId, QList<int> &RecoveryIds, QList<int> &DisposalIds)>;
TStockContractProcesses &StockContractProcesses();
