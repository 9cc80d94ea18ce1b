// The settings records the station options own besides the devices: the
// light-state database settings, the accounting-link settings, the grain
// manager and the five loading records shared with the control module.

#include <gtest/gtest.h>

#include "core/uEncryptStr.h"
#include "shell/AxaptaConfig.h"
#include "support/OptionsFixture.h"

using vyktest::OptionsFixture;

namespace {

// Fills the store with keys that look right but are not the ones the load uses. For example, the
// Optima record is fed from section "OptimaAPI" and key "Enabled", and the Subiekt record is
// switched on by "CreateDocuments", not by "Active".
void WriteLinkLikeKeys(TConfig &c)
{
    // Keys a careless editor might add: the load must not take them into the
    // records that no station key feeds.
    for (const char *section : {"Axapta", "Optima", "Subiekt", "TrfLgtDb"}) {
        c.WriteBool(QString::fromLatin1(section), QStringLiteral("Active"), true);
        c.WriteString(QString::fromLatin1(section), QStringLiteral("Server"), QStringLiteral("srv"));
    }
    c.WriteBool(QStringLiteral("Analizatory"), QStringLiteral("GrainIsActive"), true);
}

TEST(WeightOptRecords, EveryRecordExistsEmptyAfterConstruction)
{
    OptionsFixture f;
    TWeightOpt &o = *f.Options;
    // The ASSERT checks come before the first access through each pointer, so a record that was
    // not created ends the test instead of crashing it.
    ASSERT_TRUE(o.GrainManager);
    EXPECT_TRUE(o.GrainManager->Analysers.empty());
    EXPECT_FALSE(o.GrainManager->GrainIsActive);
    ASSERT_TRUE(o.TrfLgtDbSettings);
    EXPECT_FALSE(o.TrfLgtDbSettings->Active);
    EXPECT_TRUE(o.TrfLgtDbSettings->Server.isEmpty());
    EXPECT_TRUE(o.TrfLgtDbSettings->TableName.isEmpty());
    EXPECT_EQ(o.TrfLgtDbSettings->Mode, 0);
    ASSERT_TRUE(o.AxaptaConfig && o.AxaptaConfig->Main && o.AxaptaConfig->Archive);
    // Two separate objects are needed: with a shared one, loading the archive settings would
    // overwrite the main ones.
    EXPECT_NE(o.AxaptaConfig->Main.get(), o.AxaptaConfig->Archive.get());
    EXPECT_FALSE(o.AxaptaConfig->Main->WindowsAuthentication);
    EXPECT_TRUE(o.AxaptaConfig->Archive->Server.isEmpty());
    ASSERT_TRUE(o.OptimaAPIConfig);
    EXPECT_FALSE(o.OptimaAPIConfig->Active);
    ASSERT_TRUE(o.SubiektConfig);
    EXPECT_FALSE(o.SubiektConfig->Active);
    EXPECT_EQ(o.SubiektConfig->PrintMode, 0);
    for (int i = 0; i < TWeightOpt::LoadWgtCount; ++i) {
        const TLoadWgt *l = o.LoadWgts[size_t(i)].get();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->ScaleIndex, i);
        EXPECT_FALSE(l->Active);
        EXPECT_FALSE(l->Running);
        // -10000 is the value for "no mass yet", and the text must agree with it from the start.
        // OutputStep treats it as a missing reading, not as a weight.
        EXPECT_EQ(l->CurrentMass, -10000);
        EXPECT_EQ(l->CurrentMassText, QStringLiteral("-10000"));
        EXPECT_EQ(l->MassToLoad, 0.0);
        // Shared with the control module, owned by the options.
        EXPECT_EQ(o.DadeCard->LoadWgt[size_t(i)], l);
    }
}

TEST(WeightOptRecords, EmptyStoreLoadLeavesThemEmptyAndReadsNoKeyForThem)
{
    OptionsFixture f;
    f.Options->LoadOptions();
    // Lines of this section start with its name and a bar. None may turn up after a load, because
    // the grain settings are left to the manager's own LoadConfig.
    for (const QString &line : f.StoreLines())
        EXPECT_FALSE(line.startsWith(QStringLiteral("Analizatory|"))) << line.toStdString();
    EXPECT_FALSE(f.Options->TrfLgtDbSettings->Active);
    EXPECT_FALSE(f.Options->GrainManager->GrainIsFirst); // the main window loads the grain settings
    EXPECT_TRUE(f.Options->AxaptaConfig->Text.isEmpty());
}

TEST(WeightOptRecords, WrittenStoreDoesNotFeedTheLinkRecords)
{
    OptionsFixture f;
    // The keys must be in the store before LoadOptions runs, or the test would show nothing about
    // ignoring them.
    WriteLinkLikeKeys(f.Store);
    TWeightOpt &o = *f.Options;
    o.LoadOptions();
    EXPECT_FALSE(o.OptimaAPIConfig->Active);
    EXPECT_FALSE(o.SubiektConfig->Active);
    // [Axapta] Server is the ERP database's own key (its other keys are not written here).
    EXPECT_EQ(o.AxaptaConfig->Main->Server, QStringLiteral("srv"));
    // The archive record has a key of its own, "ServerArch", so the plain "Server" must not spill
    // over into it.
    EXPECT_TRUE(o.AxaptaConfig->Archive->Server.isEmpty());
    EXPECT_FALSE(o.TrfLgtDbSettings->Active);
    EXPECT_FALSE(o.GrainManager->GrainIsActive);
    // The grain settings come in through the manager's own load.
    o.GrainManager->LoadConfig(f.Store);
    EXPECT_TRUE(o.GrainManager->GrainIsActive);
    EXPECT_TRUE(o.GrainManager->GrainIsFirst);
}

TEST(WeightOptRecords, EachLoadSwitchesTheLightStateDatabaseOffAndEmptiesItsAddress)
{
    OptionsFixture f;
    TTrfLgtDbSettings &s = *f.Options->TrfLgtDbSettings;
    // Each field gets a value that differs from its empty state, so the checks after the load can
    // tell the fields that were reset from those left alone: the switch, server and database go,
    // while user, password, table and mode stay.
    s.Active = true;
    s.Server = QStringLiteral("mysql.local");
    s.Database = QStringLiteral("gate");
    s.UserName = QStringLiteral("writer");
    s.Password = QStringLiteral("secret");
    s.TableName = QStringLiteral("STANY");
    s.Mode = 2;
    f.Options->LoadOptions();
    EXPECT_FALSE(s.Active);
    EXPECT_TRUE(s.Server.isEmpty());
    EXPECT_TRUE(s.Database.isEmpty());
    EXPECT_EQ(s.UserName, QStringLiteral("writer"));
    EXPECT_EQ(s.Password, QStringLiteral("secret"));
    EXPECT_EQ(s.TableName, QStringLiteral("STANY"));
    EXPECT_EQ(s.Mode, 2);
}

TEST(WeightOptRecords, ReloadKeepsTheSameRecords)
{
    OptionsFixture f;
    // Plain addresses are kept for comparison. The control module holds such pointers to the
    // loading records too, so a load that replaced a record would leave it with a dangling one;
    // loads must refill the existing objects.
    const TLoadWgt *first = f.Options->LoadWgts[0].get();
    const TGrainManager *grain = f.Options->GrainManager.get();
    f.Options->LoadOptions();
    f.Options->LoadOptions();
    EXPECT_EQ(f.Options->LoadWgts[0].get(), first);
    EXPECT_EQ(f.Options->DadeCard->LoadWgt[0], first);
    EXPECT_EQ(f.Options->GrainManager.get(), grain);
}

// Output step of a running loading: stop mass 1000 kg.
struct OutputCase
{
    bool running;
    int mass;
    // Readings missed in a row before this step; the count starts again at 0 once a real mass
    // arrives.
    int missedBefore;
    // Keep leaves the output as it was, which differs from both On and Off: a single missed
    // reading neither stops nor restarts the loading.
    TLoadWgt::TOutput output;
    bool runningAfter, finished, noConnection;
    int missedAfter;
};

class LoadWgtOutput : public ::testing::TestWithParam<OutputCase>
{
};

TEST_P(LoadWgtOutput, Step)
{
    const OutputCase &k = GetParam();
    TLoadWgt l(2);
    l.Active = true;
    l.StopGross = 1000;
    l.Running = k.running;
    l.CurrentMass = k.mass;
    l.MissingCount = k.missedBefore;
    // OutputStep changes the record as well as returning the output, so it is called once and the
    // fields are checked afterwards.
    EXPECT_EQ(l.OutputStep(), k.output);
    EXPECT_EQ(l.Running, k.runningAfter);
    EXPECT_EQ(l.Finished, k.finished);
    EXPECT_EQ(l.NoConnection, k.noConnection);
    EXPECT_EQ(l.MissingCount, k.missedAfter);
}

using O = TLoadWgt::TOutput;
// The stop mass itself ends the loading: 999 still gives On, 1000 gives Off with Finished set. For
// -10000 the count grows by one per step; 3 becomes 4 and the output is kept, 4 becomes 5 and the
// loading stops with NoConnection and without Finished. A reading of 500 after 3 misses sets the
// count back to 0.
INSTANTIATE_TEST_SUITE_P(Table, LoadWgtOutput,
                         ::testing::Values(OutputCase{false, 500, 0, O::Off, false, false, false, 0},
                                           OutputCase{true, 500, 3, O::On, true, false, false, 0},
                                           OutputCase{true, 999, 0, O::On, true, false, false, 0},
                                           OutputCase{true, 1000, 0, O::Off, false, true, false, 0},
                                           OutputCase{true, -10000, 0, O::Keep, true, false, false, 1},
                                           OutputCase{true, -10000, 3, O::Keep, true, false, false, 4},
                                           OutputCase{true, -10000, 4, O::Off, false, false, true, 5}),
                         [](const ::testing::TestParamInfo<OutputCase> &i) {
                             const OutputCase &k = i.param;
                             // A minus sign is not allowed in a test name, so the missing reading
                             // gets a word instead of its number.
                             const std::string mass = k.mass < 0 ? "NoMass" : "Mass" + std::to_string(k.mass);
                             return std::string(k.running ? "Running_" : "Stopped_") + mass + "_Missed" +
                                    std::to_string(k.missedBefore);
                         });

} // namespace

TEST(WeightOptRecords, TheLinkRecordsLoadTheKeysTheSettingsWindowWrites)
{
    OptionsFixture f;
    TConfig &c = f.Store;
    const QString a = QStringLiteral("Axapta"), s = QStringLiteral("Subiekt"), o = QStringLiteral("OptimaAPI");
    // The blanks around the name are there on purpose: the load has to trim them, giving
    // "sql01\ERP".
    c.WriteString(a, QStringLiteral("Server"), QStringLiteral(" sql01\\ERP "));
    c.WriteString(a, QStringLiteral("Database"), QStringLiteral("PROD"));
    // User names and passwords are stored encrypted, while servers and databases are plain text.
    // The load decrypts them, so the records hold readable values. The password below has a space
    // and a Polish letter to show that both survive the round trip.
    c.WriteString(a, QStringLiteral("User"), TEncryptStr::EncryptText(QStringLiteral("waga")));
    c.WriteString(a, QStringLiteral("Pass"), TEncryptStr::EncryptText(QStringLiteral("tajne hasło")));
    c.WriteString(a, QStringLiteral("ServerArch"), QStringLiteral("sql02"));
    // Written for the archive alone, so the main record must keep its own switch off.
    c.WriteBool(a, QStringLiteral("WindowsAuthArch"), true);
    c.WriteString(a, QStringLiteral("Branch"), QStringLiteral("B7"));
    c.WriteString(s, QStringLiteral("User"), TEncryptStr::EncryptText(QStringLiteral("Szef")));
    c.WriteBool(s, QStringLiteral("CreateDocuments"), true);
    c.WriteInteger(s, QStringLiteral("PrintMode"), 2);
    c.WriteBool(o, QStringLiteral("Enabled"), true);
    c.WriteString(o, QStringLiteral("Company"), QStringLiteral("Firma"));
    f.Options->LoadOptions();
    const TAxaptaKetril &main = *f.Options->AxaptaConfig->Main, &arch = *f.Options->AxaptaConfig->Archive;
    EXPECT_EQ(main.Server, QStringLiteral("sql01\\ERP"));
    EXPECT_EQ(main.Database, QStringLiteral("PROD"));
    EXPECT_EQ(main.UserName, QStringLiteral("waga"));
    EXPECT_EQ(main.Password, QStringLiteral("tajne hasło"));
    EXPECT_FALSE(main.WindowsAuthentication);
    EXPECT_EQ(arch.Server, QStringLiteral("sql02"));
    EXPECT_TRUE(arch.WindowsAuthentication);
    // No archive user was written, and the main user must not be taken in its place.
    EXPECT_TRUE(arch.UserName.isEmpty());
    EXPECT_EQ(f.Options->AxaptaConfig->Text, QStringLiteral("B7"));
    // The record's field names differ from the keys: "User" arrives in Text1, just as "Branch"
    // goes to Text and "Company" to the Optima record's Text1.
    EXPECT_EQ(f.Options->SubiektConfig->Text1, QStringLiteral("Szef"));
    EXPECT_TRUE(f.Options->SubiektConfig->Active);
    EXPECT_EQ(f.Options->SubiektConfig->PrintMode, 2);
    EXPECT_TRUE(f.Options->OptimaAPIConfig->Active);
    EXPECT_EQ(f.Options->OptimaAPIConfig->Text1, QStringLiteral("Firma"));
}
