#pragma once
// Shared set-up of the weighing tests: the texts (Polish), station options over an
// in-memory store and, for the database tests, one temporary station database per
// test program with the database module over it and a logged-in operator.
#include <gtest/gtest.h>

#include <memory>

#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/modUser.h"
#include "core/support/TempDatabase.h"
#include "shell/support/OptionsFixture.h"

// Texts and options, no database.
class WeighingTest : public ::testing::Test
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
};

// The same with a station database shared by the tests of the program.
class WeighingDbTest : public WeighingTest
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static QString scalar(const QString &sql) { return db->scalar(sql); }
    static void exec(const QString &sql) { db->exec(sql); }
    static int scalarInt(const QString &sql) { return db->scalar(sql).toInt(); }

    static inline vyktest::TempDatabase *db = nullptr;
    static inline TModuleDataBase *module = nullptr;
};
