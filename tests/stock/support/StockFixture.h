#pragma once
// Shared set-up of the stock tests: the texts (Polish), station options over an
// in-memory store, one temporary station database per test program with the database
// module and the stock data module over it, a logged-in user, and helpers that make
// products, stores and weighings the way the station makes them.
#include <gtest/gtest.h>

#include <QDateTime>

#include <memory>

#include "core/ModuleCommonDB.h"
#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/modUser.h"
#include "core/support/TempDatabase.h"
#include "core/decimal/Decimal.h"
#include "shell/support/OptionsFixture.h"
#include "stock/store/modStore.h"

#include "weighing/record/modDoubleWeight.h"

class StockDbTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    TWeightOpt &opt() { return *options->Options; }
    static QString scalar(const QString &sql) { return db->scalar(sql); }
    static int scalarInt(const QString &sql) { return db->scalar(sql).toInt(); }
    static TDecimal scalarDec(const QString &sql);
    static void exec(const QString &sql) { db->exec(sql); }

public:
    static TDbConnection &Connection() { return db->connection(); }

protected:

    static int AddProduct(const QString &code, const QString &name);
    int AddStore(const QString &name);
    void Link(int store, int product);
    int LinkId(int store, int product);

    // A hand weighing of the mass on scale 1 by user 1, of a weighing type.
    static TWeighingRequest Request(int type, double mass);
    // A single weighing of one part stored by the weighing module: gross less tare,
    // weighing type 0 receipt, 1 issue, 2 service ...; its row id.
    int Weigh(int product, int type, double gross, double tare);
    // A first weighing and its second one.
    int WeighFirst(int product, int type, double entry);
    bool WeighSecond(int id, double exit);

    // The level of a store and product as the kept levels give it, and as the
    // operations sum it (receipts less issues), in kg.
    static TDecimal KeptLevel(int store, int product);
    static TDecimal SummedLevel(int store, int product);
    // Every store and product of the kept levels equal to the operations' sums.
    static ::testing::AssertionResult LevelsMatchOperations();

    static inline vyktest::TempDatabase *db = nullptr;
    static inline TModuleDataBase *module = nullptr;
    static inline TModuleCommonDB *common = nullptr;
    static inline TFormConst *formConst = nullptr;
    static inline TFormRes *formRes = nullptr;
    std::unique_ptr<vyktest::OptionsFixture> options;
    std::unique_ptr<TModuleDoubleWeight> weighings;
    TUser current;
};
