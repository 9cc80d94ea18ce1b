#pragma once
// One station database per test program for the dictionary tests, with the
// database, common routines, event log and texts modules over it (texts in Polish),
// station options over an in-memory store, and the dictionary data modules made
// afresh for every test.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

#include "core/ModuleCommonDB.h"
#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/support/TempDatabase.h"
#include "shell/support/OptionsFixture.h"

class DictDbTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static QString scalar(const QString &sql) { return db->scalar(sql); }
    static void exec(const QString &sql) { db->exec(sql); }
    // Inserts a product / customer / tab record directly; returns its id.
    static int AddProduct(const QString &code, const QString &name, int type = 0);
    static int AddCustomer(const QString &code, const QString &name);
    static int AddTabRecord(int tab, const QString &code, const QString &value);
    // The number of event-log rows of dictionary edits.
    static int DictLogCount();
    // Adds the weighing register's reference column when it is not there yet.
    static void EnsureWeighingColumn(const QString &column);

    TWeightOpt &opt() { return *options->Options; }

    static inline vyktest::TempDatabase *db = nullptr;
    static inline TModuleDataBase *module = nullptr;
    static inline TModuleCommonDB *common = nullptr;
    static inline TModuleLogs *logs = nullptr;
    static inline TFormConst *formConst = nullptr;
    static inline TFormRes *formRes = nullptr;
    std::unique_ptr<vyktest::OptionsFixture> options;
    QTemporaryDir dir;
    TUser current;
};
