#pragma once
// The settings window over a station file and a real station database, with the
// database and shared-settings modules the main window gives it.
#include <memory>

#include "core/ModuleCommonDB.h"
#include "core/ModuleDataBase.h"
#include "core/support/TempDatabase.h"
#include "options/support/OptionsFixture.h"

class NoStationTables : public IStationTableSettings
{
public:
    int DictionaryTableCount() const override { return 0; }
    int InfoFieldCount() const override { return 0; }
    bool GetTableSetting(TTableSettingKind, int, QString &, bool &) const override { return false; }
    void SetTableSetting(TTableSettingKind, int, const QString &, bool) override {}
};

class OptionsDbTest : public OptionsWindow
{
protected:
    void SetUp() override
    {
        OptionsWindow::SetUp();
        module = std::make_unique<TModuleDataBase>();
        module->ConnectionVykDB->Params = db.params();
        module->ConnectionVykDB->Open();
        common = std::make_unique<TModuleCommonDB>(nullptr, &tables);
    }
    void TearDown() override
    {
        OptionsWindow::TearDown();
        ReleaseModules();
        common.reset();
        module.reset();
    }
    // What a derived fixture added, freed after the window and before the modules above.
    virtual void ReleaseModules() {}

    vyktest::TempDatabase db;
    std::unique_ptr<TModuleDataBase> module;
    NoStationTables tables;
    std::unique_ptr<TModuleCommonDB> common;
    const QByteArray kStation = "[TabKln]\r\nName=KONTRAHENT\r\n[Tab1]\r\nName=TOWAR\r\n";
};
