#pragma once
// One station database per test program for the printout tests, with the database,
// common routines and texts modules over it (texts in Polish), station options over
// an in-memory store, and helpers that store sample weighings.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

#include "core/ModuleCommonDB.h"
#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/modUser.h"
#include "core/support/TempDatabase.h"
#include "shell/support/OptionsFixture.h"

class PrintoutsDbTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The station options of the test, and the settings every receipt test prints with:
    // the shipped templates, one copy, the default printer, PDFs in the test's folder, station "STAN1".
    TWeightOpt &opt() { return *options->Options; }
    void UseReceiptPrinting();

    static QString scalar(const QString &sql) { return db->scalar(sql); }
    static void exec(const QString &sql) { db->exec(sql); }

    struct SampleWeighing
    {
        int Id = 0;
        QString Number = QStringLiteral("12/2024");
        int Kind = 2;
        QString Plate = QStringLiteral("WX 1234A");
        QString Trailer = QString();
        double Entry = 15240;
        double Exit = 41380;
        double Net = 26140;
        double Tare = 0;
        int Company = 1;
        int EntryAlibi = 0;
        int ExitAlibi = 0;
        int MainId = 0;
        bool Multiple = false;
        QString ScaleKind = QStringLiteral("S");
    };
    // Stores the weighing row (and the enterprise 1 header once).
    static void StoreWeighing(const SampleWeighing &w);

    static inline vyktest::TempDatabase *db = nullptr;
    static inline TModuleDataBase *module = nullptr;
    static inline TModuleCommonDB *common = nullptr;
    static inline TFormConst *formConst = nullptr;
    static inline TFormRes *formRes = nullptr;
    std::unique_ptr<vyktest::OptionsFixture> options;
    QTemporaryDir dir;
    TUser current;
};
