#pragma once
// The contract tests' set-up over the invoice tests' station database: the contract data
// module, a products folder for attached files, and helpers that make products,
// weighings (stored by the weighing module, then dated), lines and decisions.
#include <QDateTime>

#include <memory>

#include "invoices/contracts/modContract.h"
#include "invoices/support/InvoicesFixture.h"

class ContractsDbTest : public InvoicesDbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A product of its own for each caller, so that the tests' weighings never meet.
    static int NewProduct();
    static TDateTime Day(int y, int m, int d);
    static QDateTime At(int y, int m, int d, int h = 12, int min = 0, int s = 0, int ms = 0);
    // A weighing of the product stored by the weighing module (net 1000 kg unless said),
    // then dated; direction 1 an issue (type 2), 0 an intake (type 1).
    int Weigh(int product, const QDateTime &at, double net = 1000, int customer = 101, int direction = 1);
    static TContractLineItem Line(int product, const TDecimal &limit, int limitType);
    // A decision valid through 2024 with one line of the product; its id.
    int Decision(int product, const TDecimal &lineLimit, int lineType, const TDecimal &limit = TDecimal(),
                 int limitType = 2);

    std::unique_ptr<TModuleContract> contracts;
};
