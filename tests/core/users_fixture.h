#pragma once
// One station database per test program for the user, rights and event-log tests,
// with the database, user and log modules over it and the texts filled in Polish.
#include <gtest/gtest.h>

#include <memory>

#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/support/TempDatabase.h"

class StationDbTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        EnsureModuleDispacher();
        formConst = new TFormConst;
        formRes = new TFormRes;
        db = new vyktest::TempDatabase;
        module = new TModuleDataBase;
        module->ConnectionVykDB->Params = db->params();
        module->ConnectionVykDB->Open();
    }
    static void TearDownTestSuite()
    {
        delete module;
        module = nullptr;
        delete db;
        db = nullptr;
        delete formRes;
        delete formConst;
        delete ModuleDispacher;
    }
    void SetUp() override
    {
        users = std::make_unique<TModuleUser>();
        // Each test starts with nobody logged in on the shared connection, and the
        // station counts as set up only when the administrator has a password.
        users->Logout();
        exec(QStringLiteral("DELETE FROM VYK_SEKRETY WHERE KLUCZ = 'STANOWISKO_USTAWIONE'"));
        logs = std::make_unique<TModuleLogs>();
        current.Clear();
        CurrentUser = &current;
    }
    void TearDown() override
    {
        CurrentUser = nullptr;
        logs.reset();
        users.reset();
    }
    static QString scalar(const QString &sql) { return db->scalar(sql); }
    static void exec(const QString &sql) { db->exec(sql); }

    static inline vyktest::TempDatabase *db = nullptr;
    static inline TModuleDataBase *module = nullptr;
    static inline TFormConst *formConst = nullptr;
    static inline TFormRes *formRes = nullptr;
    std::unique_ptr<TModuleUser> users;
    std::unique_ptr<TModuleLogs> logs;
    TUser current;
};
