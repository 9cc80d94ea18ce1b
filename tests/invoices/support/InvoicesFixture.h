#pragma once
// Shared set-up of the invoice tests: the texts (Polish), station options over an
// in-memory store, a logged-in operator and, for the database tests, one temporary
// station database per test program with the database module over it, the weighing
// module that stores sample weighings, the invoice data module and the station's own
// enterprise, customers and products.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

#include "core/ModuleDataBase.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/modUser.h"
#include "core/support/TempDatabase.h"
#include "invoices/invoice/modInvoice.h"
#include "shell/support/OptionsFixture.h"
#include "weighing/record/modDoubleWeight.h"

// Texts and options, no database.
class InvoicesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    TWeightOpt &opt() { return *options->Options; }

    static inline TFormConst *formConst = nullptr;
    static inline TFormRes *formRes = nullptr;
    std::unique_ptr<vyktest::OptionsFixture> options;
    TUser current;
    TFormatSettings savedFormat;
};

// The same with a station database shared by the tests of the program: enterprise 1
// ("Żwirownia Sp. z o.o."), customers 101 (a company) and 102 (a farmer with an
// identity document), products 201 ("Piasek", 0.05 a kg, 23 %), 202 ("Żwir", 0.08 a
// kg, 8 %) and 203 (paving sold by the piece, 4.50 a piece of 25 kg), and the entries
// 301 and 302 of dictionary table 3.
class InvoicesDbTest : public InvoicesTest
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static QString scalar(const QString &sql) { return db->scalar(sql); }
    static int scalarInt(const QString &sql) { return db->scalar(sql).toInt(); }
    static void exec(const QString &sql) { db->exec(sql); }

    struct Weighing
    {
        int Customer = 101;
        int Product = 201;
        double Gross = 40000;
        double Tare = 14000;
        double Pieces = 0;
        int Tab3 = 0;
        int Direction = 1; // 0 intake, 1 issue
        QString Plate = QStringLiteral("WX 1234A");
    };
    // Stores a single weighing through the weighing module; its id.
    int StoreWeighing(const Weighing &w);
    int StoreWeighing() { return StoreWeighing(Weighing()); }

    static inline vyktest::TempDatabase *db = nullptr;
    static inline TModuleDataBase *module = nullptr;
    std::unique_ptr<TModuleDoubleWeight> weighing;
    std::unique_ptr<TModuleInvoice> invoices;
    QTemporaryDir dir;
};
