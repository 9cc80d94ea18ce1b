#pragma once
// One station database per test program for the unattended-weighing tests: the
// database, common routines and card modules over it, the texts (Polish), station
// options over an in-memory store, the terminal module, and helpers that store
// weighings through the module's own weighing store.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

#include "automat/modTerminal.h"
#include "core/ModuleCommonDB.h"
#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/modUser.h"
#include "core/support/TempDatabase.h"
#include "shell/support/OptionsFixture.h"

class AutomatDbTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    TWeightOpt &opt() { return *options->Options; }
    static QString scalar(const QString &sql) { return db->scalar(sql); }
    static int scalarInt(const QString &sql) { return db->scalar(sql).toInt(); }
    static void exec(const QString &sql) { db->exec(sql); }
    // The station connection opened again, so that it sees a procedure changed by exec.
    static void reconnect()
    {
        module->ConnectionVykDB->Close();
        module->ConnectionVykDB->Open();
    }

    // A first weighing of the plate stored as the terminal module stores it.
    int storeFirst(const QString &plate, double mass, int cardId = 0);
    // A card with its number and plate; its id.
    int addCard(const QString &number, const QString &plate, bool single = false, bool twoPass = true);
    // Scale 1 (index 0) reads the mass, steady.
    void setScaleMass(int scaleIndex, double mass);

    std::unique_ptr<vyktest::OptionsFixture> options;
    std::unique_ptr<TModuleTerminal> terminal;
    std::vector<TTerminalEvent> events;
    QTemporaryDir dir;
    TUser current;

    static inline vyktest::TempDatabase *db = nullptr;
    static inline TModuleDataBase *module = nullptr;
    static inline TModuleCommonDB *common = nullptr;
    static inline TFormConst *formConst = nullptr;
    static inline TFormRes *formRes = nullptr;
};
