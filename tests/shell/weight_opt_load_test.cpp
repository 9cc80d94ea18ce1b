// The station options load over a real settings store: what an empty station
// file becomes, the order in which keys are added, the conversions, and a load
// that stops half-way.

#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>

#include "core/uEncryptStr.h"
#include "core/vykUtils.h"
#include "scale/RemoteConn.h"
#include "scale/ScaleTrans.h"
#include "shell/support/OptionsFixture.h"

using vyktest::OptionsFixture;

namespace {

// Readable test names from case values ("Minus1", "12340", "Ab_c").
std::string NumName(long long v) { return v < 0 ? "Minus" + std::to_string(-v) : std::to_string(v); }

// VYK_SOURCE_DIR is a string macro joined to the path at compile time, so the list is found
// whatever the working directory. An update run rewrites this same file in the source tree.
const QString kGolden = QStringLiteral(VYK_SOURCE_DIR "/tests/shell/data/empty_load_keys.txt");

// Values that depend on the moment of the load.
bool IsClockValue(const QString &key)
{
    // The match is on the key alone. A key that occurs in several sections is therefore masked in
    // each of them, and a new clock-based key has to be added here or the golden comparison would
    // change from run to run.
    static const QStringList keys = {QStringLiteral("ExportDailyTime"), QStringLiteral("LCD_LightTimeStart"),
                                     QStringLiteral("LCD_LightTimeStop"), QStringLiteral("LCD_ActivityTimeStart"),
                                     QStringLiteral("LCD_ActivityTimeStop")};
    return keys.contains(key);
}

// Turns the store into lines that are equal on any machine and at any moment. Lines have the form
// Section|Key|value; for example "Export|ExportDailyTime|45000.75" becomes
// "Export|ExportDailyTime|*". The key stays in the line, so a clock value still counts for
// presence and order.
QStringList MaskedLines(const OptionsFixture &f)
{
    QStringList lines = f.StoreLines();
    for (QString &line : lines) {
        // A value that itself holds a bar splits into more than three parts. The clock branch
        // accepts that, because it drops the value anyway, while the login branch takes exactly
        // three parts and leaves other lines as they are.
        const QStringList parts = line.split(QLatin1Char('|'));
        if (parts.size() >= 2 && IsClockValue(parts[1]))
            line = parts[0] + QLatin1Char('|') + parts[1] + QStringLiteral("|*");
        // The scrambled form depends on the installation's scrambler values.
        else if (parts.size() == 3 && parts[0] == QStringLiteral("DataBase") && parts[1] == QStringLiteral("User"))
            line = parts[0] + QLatin1Char('|') + parts[1] + QLatin1Char('|') + QStringLiteral("scrambled:") +
                   TEncryptStr::DecryptText(parts[2]);
    }
    return lines;
}

// Returns an empty list both when the file cannot be opened and when it holds nothing but
// comments. The caller has to test for that, or an empty list would match as a prefix of anything.
QStringList ReadGolden()
{
    QFile file(kGolden);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    QTextStream in(&file);
    // The writer in the update branch names the same encoding; the two must stay equal so that
    // letters outside ASCII come back unchanged.
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Drops the heading that the update branch writes. Data lines begin with a section name,
        // so no section may start with '#', or its keys would vanish from the golden side.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines << line;
    }
    return lines;
}

} // namespace

// Compares the whole completed store, text and order, with the golden list. With VYK_UPDATE_GOLDEN
// set, the list is first written from the current result and then read back and compared like in
// any other run, so the writing and the reading are checked against each other too.
TEST(WeightOptLoad, EmptyStoreAddsExactlyTheGoldenKeysInReadingOrder)
{
    OptionsFixture f;
    f.Options->LoadOptions();
    const QStringList actual = MaskedLines(f);
    if (qEnvironmentVariableIsSet("VYK_UPDATE_GOLDEN")) {
        QFile file(kGolden);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        // The stream is declared after the file, so at the end of this block it is destroyed and
        // flushed first and the file is closed after it. ReadGolden opens the same path right
        // below and would see a truncated list if either object lived longer.
        QTextStream out(&file);
        out.setEncoding(QStringConverter::Utf8);
        out << "# Section|Key|stored text after loading an empty station file, in the order the\n"
               "# keys are added (the order of the reads). '*' marks a value taken from the clock,\n"
               "# scrambled: a value stored scrambled, shown plain.\n";
        for (const QString &l : actual)
            out << l << '\n';
    }
    const QStringList golden = ReadGolden();
    ASSERT_FALSE(golden.isEmpty()) << "golden list missing: " << kGolden.toStdString();
    // Walks the common part and stops at the first difference. One inserted key shifts every line
    // behind it, so going on would bury the real position under follow-up errors. A list that
    // merely ends early passes this loop and is caught by the size check after it.
    for (int i = 0; i < std::min(golden.size(), actual.size()); ++i)
        ASSERT_EQ(actual[i].toStdString(), golden[i].toStdString()) << "at element " << i;
    EXPECT_EQ(actual.size(), golden.size());
}

// Landmarks of the load order, one or more per stretch, as the station file has
// always been completed: each must be added after the one before it.
TEST(WeightOptLoad, StretchesAreReadInTheirFixedOrder)
{
    OptionsFixture f;
    f.Options->LoadOptions();
    // Section and key pairs in the expected order of reading. Sections come back several times,
    // for instance Params at the start, in the middle and near the end, so the order is that of
    // the reads and not a grouping by section. A new landmark has to go where its key is read.
    const std::pair<const char *, const char *> landmarks[] = {
        {"Params", "IsConfigBackup"}, {"Params", "GateIsActive"}, {"TabKln", "Name"}, {"Scale1", "RemoteCilent"},
        {"Export", "ExportWgt_Nbr1"}, {"Scale1", "SclId_DB"}, {"Scale5", "SavePhoto12"}, {"Tab1", "Active"},
        {"Tab11", "Obligatory"}, {"Inf1", "Active"}, {"Inf8", "NumbersOnly"}, {"Tab3", "SubTab3AddressIsActive"},
        {"Tab6", "SubTab6Field2Name"}, {"Export", "ExportDailyEnabled"}, {"Export", "ImportCanOuter"},
        {"WorkLANClient", "Active"}, {"WorkLANServer", "Active"}, {"Export", "ExportWgtToFile"},
        {"Export", "ExportDailyTime"}, {"Export", "ExportOuterFolder"}, {"Params", "LoginAutUserID"},
        {"Params", "IsNoOkAfterWgt"}, {"Params", "TransponderKind"}, {"Params", "TransponderBaudRate"},
        {"Card1", "Active"}, {"Card1", "IsMifareASC"}, {"Card1", "AutoWeight"}, {"Card4", "EthernetPort"},
        {"Params", "CompStationName"}, {"Params", "MultiWeight"}, {"Params", "Assembly"},
        {"Params", "WeighKindOnList"}, {"Params", "IsProdRecipe"}, {"Params", "DivPercent"},
        {"Params", "WorkWithCointainer"}, {"Params", "WorkWithSwitchBridges"}, {"Params", "Store"},
        {"Params", "lang"}, {"Params", "ConnAtStart"}, {"Params", "CarNbrNoSpaces"}, {"Merge", "MergeIsFirstWgt"},
        {"Merge", "JoinIsFinishWgt"}, {"Params", "KPO_En"}, {"AUTOMAT", "AutoWeight"}, {"InOut", "Active"},
        {"InOut", "Ethernet"}, {"AUTOMAT", "Type"}, {"Params", "IsCustomizedCardGlobal"}, {"LCD_1", "Type"},
        {"LCD_3", "LCD_FotoKomDisabledWgt"}, {"SclPrt", "Active"}, {"SclPrt", "InS5_7"},
        {"TrafficLightMod_1", "Active"}, {"TrafficLightMod_3", "InductiveLoopOutState_1"}, {"Receipt", "PrintIn"},
        {"Receipt", "PrintMode"}, {"Receipt", "LeftMargin"}, {"Company", "CmpId"}, {"Params", "ChooseCmp"},
        {"Receipt", "HeaderText1"}, {"Receipt", "HeaderText4"}, {"Params", "InnerWeight"},
        {"Params", "WarningDays"}, {"Display_1", "Active"}, {"Display_3", "GraphicFilePath"},
        {"DataBase", "ServerIP"}, {"DataBase", "Local"}, {"Camera", "Active"}, {"Camera", "VideoRestartMin"},
        {"Video1", "Active"}, {"Video12", "ZoomBottom"}, {"Backup", "DoBackup"}, {"Backup", "DelDays"},
        {"Receipt", "MatrixESC"}, {"Receipt", "IsPhoto"}, {"Params", "ElemWgtDateActive"},
        {"Params", "ElemWgtNbrActive"}, {"Receipt", "IsWeightCustomPreview"}, {"Receipt", "BlockWgtEditAfterPrint"},
        {"Receipt", "PdfAutoGen1"}, {"Receipt", "ReceiptEmailPassword"}, {"Receipt", "Bhp"}, {"Receipt", "BhpFile"},
        {"Receipt", "BoxSumOnly"}, {"Params", "ElemDirtActive"}, {"Params", "ElemDirtValueActive"},
        {"Report", "PrintMode"}, {"Kp", "Enabled"}, {"Kp", "PrintExtMode"}};
    // Starts below the first valid index so that the first landmark may stand at position 0.
    int previous = -1;
    for (auto [section, key] : landmarks) {
        const int index = f.Store.Elements().IndexOf(QString::fromLatin1(section), QString::fromLatin1(key));
        // A missing key gives a negative index. The test stops here, before that index can become
        // the new lower bound and make the following landmarks pass wrongly.
        ASSERT_GE(index, 0) << section << "/" << key;
        EXPECT_GT(index, previous) << section << "/" << key;
        previous = index;
    }
    EXPECT_EQ(previous, f.Store.Elements().Count() - 1); // the cash slips' print mode is the last read
}

// The first load completes the store, so the second must find each key it asks for. A higher count
// would mean that some key is read without having been stored under the same section and name.
// Values are not compared here, just the number of elements.
TEST(WeightOptLoad, SecondLoadOfTheCompletedStoreAddsNothing)
{
    OptionsFixture f;
    f.Options->LoadOptions();
    const int count = f.Store.Elements().Count();
    f.Options->LoadOptions();
    EXPECT_EQ(f.Store.Elements().Count(), count);
}

TEST(WeightOptLoad, EmptyStoreGivesTheDefaults)
{
    OptionsFixture f;
    f.Options->LoadOptions();
    TWeightOpt &o = *f.Options;
    EXPECT_EQ(o.MassUnitIdx, 0);
    EXPECT_TRUE(o.ChangeParams);
    EXPECT_TRUE(o.WeighKindOnList);
    EXPECT_EQ(o.WarningDays, 1);
    EXPECT_EQ(o.DefCointainer, -1);
    EXPECT_EQ(o.lang, QStringLiteral("english"));
    EXPECT_EQ(o.PrintMode, 0);
    // The ticket mode does not live in the options object but in the global TicketPrintSettings,
    // which the load fills as a side effect.
    EXPECT_TRUE(TicketPrintSettings.IsGraphicMode);
    EXPECT_TRUE(o.PrintOut);
    EXPECT_FALSE(o.PrintIn);
    EXPECT_TRUE(o.PrintToDefault);
    EXPECT_TRUE(o.MatrixOEM);
    EXPECT_TRUE(o.MatrixEOP);
    EXPECT_TRUE(o.WithCustAddress);
    EXPECT_TRUE(o.WithCustNip);
    EXPECT_EQ(o.ServerIP, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(o.User, QStringLiteral("SYSDBA"));
    // A default-constructed QString compares equal to an empty one, so this holds for a null as
    // well as for an empty password.
    EXPECT_EQ(o.Pass, QString());
    EXPECT_TRUE(o.Local);
    EXPECT_EQ(o.RefreshTime, 300);
    EXPECT_EQ(o.VideoRestartMin, 120);
    EXPECT_EQ(o.CustomerTable->Name, QStringLiteral("KONTRAHENT"));
    EXPECT_EQ(o.CustomerTable->Field3, QStringLiteral("KOD POCZT. MIEJSCOWOŚĆ"));
    EXPECT_TRUE(o.CustomerTable->Active);
    for (const auto &s : o.Scales) {
        EXPECT_FALSE(s->Active);
        EXPECT_EQ(s->ProtocolCode, 0);
        // Without a stored id, a scale gets its own number as database id: the third scale has 3.
        EXPECT_EQ(s->SclId_DB, s->Number);
    }
    for (const auto &r : o.WeighingReaders) {
        EXPECT_EQ(r->ReaderType, 1); // "BIBI-R32"
        // The kind is kept twice, in the reader and in its link. Both are checked because a load
        // that updated just one would leave the link working with another kind than the options
        // show.
        EXPECT_EQ(r->Link->ReaderKind, 1);
        EXPECT_EQ(r->BaudRate, -1);
    }
    for (const auto &v : o.Cameras) {
        EXPECT_FALSE(v->AnalogCam);
        EXPECT_EQ(v->JpegQuality, 100);
        EXPECT_EQ(v->ZoomLeft, -1);
    }
    EXPECT_EQ(o.DadeCard->ProgramCode, 0);
    EXPECT_EQ(o.MaxTransitCount, 0);
    EXPECT_EQ(o.OuterPrinters[0]->BautRateIndex, 13); // never loaded without the printer program
    EXPECT_EQ(o.CompStationName, GetComputerNameText());
    // The computer name is a fallback in memory and is not written back; the store keeps an empty
    // text. The default "x" tells the two cases apart: it would come back if the key were missing,
    // so an empty result shows that the key was added.
    EXPECT_EQ(f.Store.ReadString(QStringLiteral("Params"), QStringLiteral("CompStationName"), QStringLiteral("x")), QString());
}

// Active is the one key given, so everything else comes from defaults that are taken once a scale
// is switched on. Compare the empty store, where the scales stay inactive with protocol code 0.
TEST(WeightOptLoad, ActiveScaleWithoutKeysGetsTheLinkDefaults)
{
    OptionsFixture f;
    f.Store.WriteBool(QStringLiteral("Scale3"), QStringLiteral("Active"), true);
    f.Options->LoadOptions();
    // Sections count from 1 and the vector from 0, so Scale3 is element 2.
    const TScaleOptions &s = *f.Options->Scales[2];
    EXPECT_EQ(s.ProtocolCode, 2); // missing ScaleType reads as model 0
    EXPECT_EQ(s.IP, QStringLiteral("0.0.0.0"));
    EXPECT_FALSE(s.Ethernet);
    EXPECT_EQ(s.Com, QString());
    EXPECT_EQ(s.ZeroAutoMin, -20);
    EXPECT_EQ(s.ZeroAutoMax, 60);
    EXPECT_EQ(s.ZeroAutoTime, 5);
    EXPECT_EQ(s.Load, 50);
    EXPECT_EQ(s.MinWeight, 400);
    EXPECT_TRUE(s.IsWgtFirst && s.IsWgtSecond && s.IsWgtSingle);
    EXPECT_EQ(s.LowestMassSinceWeighing, 0); // the unload check is off
    // While the unload check is off, the key is not even read, and so it is not added to the store
    // either. ScaleType below is the counterpart: it was missing, was read and is now present.
    EXPECT_EQ(f.Store.Elements().Find(QStringLiteral("Scale3"), QStringLiteral("MinMassValue2Weighing")), nullptr);
    EXPECT_NE(f.Store.Elements().Find(QStringLiteral("Scale3"), QStringLiteral("ScaleType")), nullptr);
}

// A stored model number and the protocol code it must give. For the models in the table the code
// is the number plus 2, such as 37 to 39; numbers that name no model give 0.
struct ScaleTypeCase
{
    int ScaleType;
    int ProtocolCode;
};

// Empty on purpose: it just ties the parameter type to the tests below. Store and options are
// built anew in each test body.
class ScaleTypeLoad : public ::testing::TestWithParam<ScaleTypeCase>
{
};

// The table covers both edges: 88 is the last number with a code and 89 already gives 0. The
// largest int is there because adding 2 before a range check would overflow.
TEST_P(ScaleTypeLoad, ActiveScaleGetsItsProtocolCode)
{
    OptionsFixture f;
    f.Store.WriteBool(QStringLiteral("Scale2"), QStringLiteral("Active"), true);
    f.Store.WriteInteger(QStringLiteral("Scale2"), QStringLiteral("ScaleType"), GetParam().ScaleType);
    f.Options->LoadOptions();
    EXPECT_EQ(f.Options->Scales[1]->ProtocolCode, GetParam().ProtocolCode);
    // The same conversion without the load. If this passes and the check above fails, the fault
    // lies in how the load reads or applies the number, not in the table.
    EXPECT_EQ(ProtocolCodeFromScaleType(GetParam().ScaleType), GetParam().ProtocolCode);
}

// Values that name no model give no indicator at all rather than some other
// indicator's protocol.
INSTANTIATE_TEST_SUITE_P(Table, ScaleTypeLoad,
                         ::testing::Values(ScaleTypeCase{-1, 0}, ScaleTypeCase{0, 2}, ScaleTypeCase{1, 3},
                                           ScaleTypeCase{37, 39}, ScaleTypeCase{67, 69}, ScaleTypeCase{69, 71},
                                           ScaleTypeCase{73, 75}, ScaleTypeCase{88, 90}, ScaleTypeCase{89, 0},
                                           ScaleTypeCase{-2, 0}, ScaleTypeCase{1000, 0},
                                           ScaleTypeCase{std::numeric_limits<int>::max(), 0},
                                           ScaleTypeCase{std::numeric_limits<int>::min(), 0}),
                         [](const ::testing::TestParamInfo<ScaleTypeCase> &i) {
                             // Test names may hold just letters, digits and underscores, so a
                             // minus sign is spelled out: -1 gives "TypeMinus1_Code0". NumName
                             // takes a long long, which lets the smallest int be negated without
                             // overflow.
                             return "Type" + NumName(i.param.ScaleType) + "_Code" + NumName(i.param.ProtocolCode);
                         });

// Two loads on the same options object. The first, with the scale active, sets model 10, which is
// code 12, and the port. The second finds the scale switched off and must leave both alone, so
// that switching it on again does not start from empty settings.
TEST(WeightOptLoad, InactiveScaleKeepsItsProtocolAndLinkSettings)
{
    OptionsFixture f;
    const QString s3 = QStringLiteral("Scale3");
    f.Store.WriteBool(s3, QStringLiteral("Active"), true);
    f.Store.WriteInteger(s3, QStringLiteral("ScaleType"), 10);
    f.Store.WriteString(s3, QStringLiteral("Com"), QStringLiteral("/dev/ttyS3"));
    f.Options->LoadOptions();
    f.Store.WriteBool(s3, QStringLiteral("Active"), false);
    // The changed port is the probe: had the link settings been read for the inactive scale, ttyS9
    // would appear in memory instead of ttyS3.
    f.Store.WriteString(s3, QStringLiteral("Com"), QStringLiteral("/dev/ttyS9"));
    f.Options->LoadOptions();
    EXPECT_EQ(f.Options->Scales[2]->ProtocolCode, 12);
    EXPECT_EQ(f.Options->Scales[2]->Com, QStringLiteral("/dev/ttyS3"));
}

// No scale is switched on here. The first one still takes its overload flag and its small weighing
// flag from the store, while the same small weighing flag on the second is ignored.
TEST(WeightOptLoad, InactiveFirstScaleStillReadsOverloadAndSmallWeighing)
{
    OptionsFixture f;
    f.Store.WriteBool(QStringLiteral("Scale1"), QStringLiteral("MaxLoad"), true);
    f.Store.WriteBool(QStringLiteral("Scale1"), QStringLiteral("IsSmallWeighing"), true);
    f.Store.WriteBool(QStringLiteral("Scale2"), QStringLiteral("IsSmallWeighing"), true);
    f.Options->LoadOptions();
    EXPECT_TRUE(f.Options->Scales[0]->MaxLoad);
    EXPECT_TRUE(f.Options->Scales[0]->IsSmallWeighing);
    EXPECT_FALSE(f.Options->Scales[1]->IsSmallWeighing);
    // With the flag of the second scale ignored, this answer rests on the inactive first scale
    // alone, so the query must not filter on Active.
    EXPECT_TRUE(f.Options->HasSmallWeighingScale());
}

// The stored reading is present from the start; what changes between the loads is the switch in
// Params. With the switch off the value in memory is 0 although the store has 150.5, and with it
// on the stored value is taken over.
TEST(WeightOptLoad, LowestMassIsRestoredOnlyWithTheUnloadCheck)
{
    OptionsFixture f;
    f.Store.WriteBool(QStringLiteral("Scale1"), QStringLiteral("Active"), true);
    f.Store.WriteFloat(QStringLiteral("Scale1"), QStringLiteral("MinMassValue2Weighing"), 150.5);
    f.Options->LoadOptions();
    EXPECT_EQ(f.Options->Scales[0]->LowestMassSinceWeighing, 0);
    f.Store.WriteBool(QStringLiteral("Params"), QStringLiteral("IsMaxMass2Weighing"), true);
    f.Options->LoadOptions();
    EXPECT_DOUBLE_EQ(f.Options->Scales[0]->LowestMassSinceWeighing, 150.5);
}

// Logins are stored scrambled and unscrambled during the load, so the test has to write them
// through EncryptText. Four different places are covered: indicator, camera, e-mail and database.
// Each has its own read, and forgetting the conversion in one would not show in the others.
TEST(WeightOptLoad, ScrambledLoginsArePlainInMemory)
{
    OptionsFixture f;
    f.Store.WriteString(QStringLiteral("Scale1"), QStringLiteral("UserName"), TEncryptStr::EncryptText(QStringLiteral("oper")));
    f.Store.WriteString(QStringLiteral("Scale1"), QStringLiteral("Pass"), TEncryptStr::EncryptText(QStringLiteral("tajne")));
    f.Store.WriteString(QStringLiteral("Video4"), QStringLiteral("PassIP"), TEncryptStr::EncryptText(QStringLiteral("kamera")));
    f.Store.WriteString(QStringLiteral("Receipt"), QStringLiteral("ReceiptEmailPassword"),
                        TEncryptStr::EncryptText(QStringLiteral("hasło")));
    f.Store.WriteString(QStringLiteral("DataBase"), QStringLiteral("Pass"), TEncryptStr::EncryptText(QStringLiteral("fbpass")));
    f.Options->LoadOptions();
    // Scale1 is not switched on in this test, so its login is read regardless of the Active flag.
    // Indicator logins are held as bytes, unlike the others, which are QString.
    EXPECT_EQ(f.Options->Scales[0]->IndicatorUserName, QByteArray("oper"));
    EXPECT_EQ(f.Options->Scales[0]->IndicatorPassword, QByteArray("tajne"));
    EXPECT_EQ(f.Options->Cameras[3]->PassIP, QStringLiteral("kamera"));
    // This text holds a letter outside ASCII, so it also shows that scrambling and unscrambling
    // keep such characters.
    EXPECT_EQ(f.Options->ReceiptEmailPassword, QStringLiteral("hasło"));
    EXPECT_EQ(f.Options->Pass, QStringLiteral("fbpass"));
}

// ScaleIdx counts from 0, so 2 means Scale3, whose database id is 7. The other scales have their
// own numbers as ids, so 7 cannot come from a wrong one. The ids of the scales have to be loaded
// before the LAN client section for this to work.
TEST(WeightOptLoad, LanClientTakesTheDatabaseIdOfItsScale)
{
    OptionsFixture f;
    f.Store.WriteInteger(QStringLiteral("Scale3"), QStringLiteral("SclId_DB"), 7);
    f.Store.WriteInteger(QStringLiteral("WorkLANClient"), QStringLiteral("ScaleIdx"), 2);
    f.Options->LoadOptions();
    EXPECT_EQ(f.Options->LANClient()->ScaleDbId, 7);
    // Both values lie just outside the scale range 0 to 4. The id found by the earlier load then
    // stays, instead of being cleared or read from beyond the vector.
    for (int idx : {5, -1}) {
        f.Store.WriteInteger(QStringLiteral("WorkLANClient"), QStringLiteral("ScaleIdx"), idx);
        f.Options->LoadOptions();
        EXPECT_EQ(f.Options->LANClient()->ScaleDbId, 7);
    }
}

// The switch in memory is the stored switch combined with a folder being set. The store is not
// corrected, so once a folder is entered the export comes on by itself at the next load, without
// the switch being set again.
TEST(WeightOptLoad, ExportToFileNeedsAFolderButTheFileKeepsTheSwitch)
{
    OptionsFixture f;
    f.Store.WriteBool(QStringLiteral("Export"), QStringLiteral("ExportWgtToFile"), true);
    f.Options->LoadOptions();
    EXPECT_FALSE(f.Options->ExportWgtToFile);
    EXPECT_TRUE(f.Store.ReadBool(QStringLiteral("Export"), QStringLiteral("ExportWgtToFile"), false));
    f.Store.WriteString(QStringLiteral("Export"), QStringLiteral("PathToExportFolder"), QStringLiteral("/srv/eksport"));
    f.Options->LoadOptions();
    EXPECT_TRUE(f.Options->ExportWgtToFile);
}

// The number counts days, with the time of day as the fraction: 0.75 of 24 hours is 18:00. Just
// the time is compared, since the day part carries no meaning for a daily export.
TEST(WeightOptLoad, DailyExportTimeKeepsItsTimeOfDay)
{
    OptionsFixture f;
    f.Store.WriteFloat(QStringLiteral("Export"), QStringLiteral("ExportDailyTime"), 45000.75);
    f.Options->LoadOptions();
    EXPECT_EQ(DelphiToQDateTime(f.Options->ExportDailyTime).time(), QTime(18, 0));
}

// Covers how neighbouring tables depend on each other. Tab3 is a sub-table of Tab2 and Tab4 one of
// Tab3; each takes its parent's name from the table before it, so the tables must be resolved in
// ascending order.
TEST(WeightOptLoad, DictionaryTablesAndSubTables)
{
    OptionsFixture f;
    f.Store.WriteBool(QStringLiteral("Tab2"), QStringLiteral("Active"), true);
    f.Store.WriteBool(QStringLiteral("Tab3"), QStringLiteral("IsSubTab"), true);
    f.Store.WriteString(QStringLiteral("Tab3"), QStringLiteral("Name"), QStringLiteral("NACZEPA"));
    f.Store.WriteBool(QStringLiteral("Tab4"), QStringLiteral("IsSubTab"), true);
    // Tab5 asks to be a sub-table too but is loaded as an ordinary one. As a result Tab4 has no
    // sub-table either, while the flag in the store stays true, as the checks below show.
    f.Store.WriteBool(QStringLiteral("Tab5"), QStringLiteral("IsSubTab"), true);
    f.Store.WriteBool(QStringLiteral("Tab3"), QStringLiteral("SubTab3RFIDIsActive"), true);
    f.Store.WriteBool(QStringLiteral("Inf2"), QStringLiteral("NumbersOnly"), true);
    f.Options->LoadOptions();
    const auto &t = f.Options->DictionaryTables;
    EXPECT_EQ(t[1]->Name, QStringLiteral("KIEROWCA"));
    // The name KIEROWCA is supplied in memory for a table without one; the store gets an empty
    // text under the key.
    EXPECT_EQ(f.Store.ReadString(QStringLiteral("Tab2"), QStringLiteral("Name"), QStringLiteral("x")), QString());
    // No key sets this for Tab2 here; it follows from the next table being a sub-table.
    EXPECT_TRUE(t[1]->HasSubTab);
    EXPECT_TRUE(t[2]->IsSubTab);
    EXPECT_TRUE(t[2]->HasSubTab);
    // The parent's name as resolved in memory, including a supplied default. Taking the stored
    // text would give an empty name here.
    EXPECT_EQ(t[2]->ParentName, QStringLiteral("KIEROWCA"));
    EXPECT_EQ(t[3]->ParentName, QStringLiteral("NACZEPA"));
    EXPECT_FALSE(t[4]->IsSubTab);
    EXPECT_FALSE(t[3]->HasSubTab);
    EXPECT_EQ(f.Store.Elements().Find(QStringLiteral("Tab5"), QStringLiteral("IsSubTab"))->AsBoolean(), true);
    EXPECT_TRUE(f.Options->SubTab3RFIDIsActive);
    EXPECT_TRUE(f.Options->InfoFields[1]->NumbersOnly);
    // NumbersOnly was taken over although the field itself is not active, so its settings do not
    // depend on the Active flag.
    EXPECT_FALSE(f.Options->InfoFields[1]->Active);
}

// A stored "false" is overruled in memory, so a station file cannot switch the customer field off.
TEST(WeightOptLoad, CustomerFieldIsAlwaysInUse)
{
    OptionsFixture f;
    f.Store.WriteBool(QStringLiteral("TabKln"), QStringLiteral("Active"), false);
    f.Options->LoadOptions();
    EXPECT_TRUE(f.Options->CustomerTable->Active);
}

// Kind is the stored number, which counts from 0, and ReaderKind the kind set in the readers, one
// higher: 12 gives 13. The numbers 13 and -1 lie outside the list.
struct TransponderCase
{
    int Kind;
    int ReaderKind; // -1: keeps the kind it had
};

class TransponderLoad : public ::testing::TestWithParam<TransponderCase>
{
};

TEST_P(TransponderLoad, EveryWeighingReaderGetsTheKind)
{
    OptionsFixture f;
    // Puts the readers at kind 5 first. An empty store gives 1, so without this step a reset to
    // the default could not be told from a kind that was kept.
    f.Store.WriteInteger(QStringLiteral("Params"), QStringLiteral("TransponderKind"), 4);
    f.Options->LoadOptions(); // kind 5 from an earlier load
    f.Store.WriteInteger(QStringLiteral("Params"), QStringLiteral("TransponderKind"), GetParam().Kind);
    f.Options->LoadOptions();
    const int expected = GetParam().ReaderKind < 0 ? 5 : GetParam().ReaderKind;
    for (const auto &r : f.Options->WeighingReaders) {
        EXPECT_EQ(r->ReaderType, expected);
        EXPECT_EQ(r->Link->ReaderKind, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TransponderLoad,
                         ::testing::Values(TransponderCase{0, 1}, TransponderCase{1, 2}, TransponderCase{9, 10},
                                           TransponderCase{12, 13}, TransponderCase{13, -1},
                                           TransponderCase{-1, -1}),
                         [](const ::testing::TestParamInfo<TransponderCase> &i) {
                             return "Kind" + NumName(i.param.Kind) + "_Reader" + NumName(i.param.ReaderKind);
                         });

// The baud rate from Params reaches the first reader alone; the second keeps -1. Likewise the
// second reader does not go into PcscMode although IsMifareASC is set in its section.
TEST(WeightOptLoad, OnlyTheFirstReaderTakesTheOwnBaudRate)
{
    OptionsFixture f;
    f.Store.WriteBool(QStringLiteral("Params"), QStringLiteral("TransponderIsBaudRate"), true);
    f.Store.WriteInteger(QStringLiteral("Params"), QStringLiteral("TransponderBaudRate"), 13);
    f.Store.WriteBool(QStringLiteral("Card2"), QStringLiteral("IsMifareASC"), true);
    f.Options->LoadOptions();
    EXPECT_EQ(f.Options->WeighingReaders[0]->BaudRate, 13);
    EXPECT_EQ(f.Options->WeighingReaders[1]->BaudRate, -1);
    EXPECT_FALSE(f.Options->WeighingReaders[1]->PcscMode);
}

// A stored type and the program it starts. The numbers follow no fixed offset, for example 4 to 7,
// 8 to 8 and 11 to 9, so the pairs have to be listed one by one.
struct AutomatCase
{
    int Type;
    int ProgramCode; // -1: no program
};

class AutomatTypeLoad : public ::testing::TestWithParam<AutomatCase>
{
};

// A type without a program switches an earlier program off instead of leaving
// the module running it.
TEST_P(AutomatTypeLoad, TypeSelectsTheProgram)
{
    OptionsFixture f;
    f.Store.WriteInteger(QStringLiteral("AUTOMAT"), QStringLiteral("Type"), 4);
    f.Options->LoadOptions();
    // Confirms that a program is running before the type is changed. Without that, the 0 expected
    // for types without a program would prove nothing.
    ASSERT_EQ(f.Options->DadeCard->ProgramCode, 7);
    f.Store.WriteInteger(QStringLiteral("AUTOMAT"), QStringLiteral("Type"), GetParam().Type);
    f.Options->LoadOptions();
    EXPECT_EQ(f.Options->DadeCard->ProgramCode, GetParam().ProgramCode < 0 ? 0 : GetParam().ProgramCode);
    const auto code = ProgramCodeFromAutomatType(GetParam().Type);
    // Type 0 and a type without a program both end as program code 0 after a load. The conversion
    // itself keeps them apart: 0 gives a value that is 0, while type 2 gives no value at all.
    EXPECT_EQ(code.has_value(), GetParam().ProgramCode >= 0);
}

INSTANTIATE_TEST_SUITE_P(Table, AutomatTypeLoad,
                         ::testing::Values(AutomatCase{0, 0}, AutomatCase{1, 1}, AutomatCase{2, -1},
                                           AutomatCase{3, 6}, AutomatCase{4, 7}, AutomatCase{5, -1},
                                           AutomatCase{6, -1}, AutomatCase{7, -1}, AutomatCase{8, 8},
                                           AutomatCase{9, -1}, AutomatCase{10, -1}, AutomatCase{11, 9},
                                           AutomatCase{12, 10}, AutomatCase{13, 11}, AutomatCase{14, 12},
                                           AutomatCase{15, 13}, AutomatCase{16, 14}, AutomatCase{17, 15},
                                           AutomatCase{18, -1}, AutomatCase{-1, -1}),
                         [](const ::testing::TestParamInfo<AutomatCase> &i) {
                             return "Type" + NumName(i.param.Type) +
                                    (i.param.ProgramCode < 0 ? std::string("_NoProgram")
                                                             : "_Program" + NumName(i.param.ProgramCode));
                         });

// The stored limit of 5 counts with type 15, which is program 13. Changing to type 16 must bring
// it back to 0 in memory rather than leave 5 from the earlier load, even though the store still
// holds it.
TEST(WeightOptLoad, TransitLimitOnlyUnderTheGateProgram)
{
    OptionsFixture f;
    f.Store.WriteInteger(QStringLiteral("Params"), QStringLiteral("MaxTransitCount"), 5);
    f.Store.WriteInteger(QStringLiteral("AUTOMAT"), QStringLiteral("Type"), 15);
    f.Options->LoadOptions();
    EXPECT_EQ(f.Options->MaxTransitCount, 5);
    f.Store.WriteInteger(QStringLiteral("AUTOMAT"), QStringLiteral("Type"), 16);
    f.Options->LoadOptions();
    EXPECT_EQ(f.Options->MaxTransitCount, 0);

    // A fresh store without a type: keys that belong to a particular program are not read, so they
    // do not appear in the completed file either.
    OptionsFixture g;
    g.Options->LoadOptions();
    EXPECT_EQ(g.Store.Elements().Find(QStringLiteral("Params"), QStringLiteral("MaxTransitCount")), nullptr);
    EXPECT_EQ(g.Store.Elements().Find(QStringLiteral("OuterPrinter_1"), QStringLiteral("EthernetIP")), nullptr);
}

// Type 15 starts program 13, and that program reads its readers and output module from the AUTOMAT
// section. The reader type 2, the TCP flag and the SoftType 1 have no key in this test; they come
// with the program.
TEST(WeightOptLoad, GateProgramConfiguresItsReadersAndOutputModule)
{
    OptionsFixture f;
    const QString a = QStringLiteral("AUTOMAT");
    f.Store.WriteInteger(a, QStringLiteral("Type"), 15);
    f.Store.WriteString(a, QStringLiteral("Port_AT06_1"), QStringLiteral("4001"));
    f.Store.WriteInteger(a, QStringLiteral("AT06_OutputPort"), 502);
    f.Options->LoadOptions();
    const TCardRead &r1 = *f.Options->AccessReaders[0];
    // The reader is not switched on, yet its port and type are filled in, so these settings do not
    // wait for the Active flag.
    EXPECT_FALSE(r1.Active);
    EXPECT_EQ(r1.ReaderType, 2);
    EXPECT_TRUE(r1.IsTcp);
    // The reader's port is kept as text, while the port of the output module below is an integer.
    EXPECT_EQ(r1.Port, QStringLiteral("4001"));
    EXPECT_EQ(f.Options->TrafficLight0->EthernetPort, 502);
    EXPECT_EQ(f.Options->TrafficLight0->SoftType, 1);
    EXPECT_EQ(f.Options->DadeCard->ProgramCode, 13);
}

// Type 17 is the program with outer printers. The index 0 differs from the 13 that a printer holds
// when its section was never loaded, so this also proves that the sections were read. With nothing
// but defaults, no printer counts as configured.
TEST(WeightOptLoad, OuterPrintersUnderTheirProgram)
{
    OptionsFixture f;
    f.Store.WriteInteger(QStringLiteral("AUTOMAT"), QStringLiteral("Type"), 17);
    f.Options->LoadOptions();
    for (const auto &p : f.Options->OuterPrinters) {
        EXPECT_EQ(p->BautRateIndex, 0);
        EXPECT_EQ(p->PrintCopyNbr, 1);
        EXPECT_FALSE(p->IsConfigured());
    }
    EXPECT_NE(f.Store.Elements().Find(QStringLiteral("OuterPrinter_2"), QStringLiteral("PrintCopyNbr")), nullptr);
}

// The numbers serve twice: as the suffix of the ROGER_ sections to switch on and as the expected
// Index of the copies. They must be listed in ascending order, since the copies are compared by
// position.
struct RogerCase
{
    std::vector<int> ActiveSections;
};

class RogerRebuild : public ::testing::TestWithParam<RogerCase>
{
};

// With sections 1 and 3 active, the result is two copies: the first has Index 1 and holds the poll
// turn, the second has Index 3 and does not. The turn goes to the first active reader, not to
// reader 0.
TEST_P(RogerRebuild, ActiveReadersAreCopiedWithTheFirstHoldingThePollTurn)
{
    OptionsFixture f;
    f.Store.WriteInteger(QStringLiteral("AUTOMAT"), QStringLiteral("Type"), 16);
    for (int n : GetParam().ActiveSections)
        f.Store.WriteBool(QStringLiteral("ROGER_%1").arg(n), QStringLiteral("Active"), true);
    for (int pass = 0; pass < 2; ++pass) { // a second load replaces the copies
        f.Options->LoadOptions();
        const auto &copies = f.Options->DadeCard->ActiveRogerReaders;
        // Ends the test before a wrong size could make the loop read past the expected numbers. In
        // the second pass it also catches copies that were appended to the earlier ones instead of
        // replacing them.
        ASSERT_EQ(copies.size(), GetParam().ActiveSections.size());
        for (size_t i = 0; i < copies.size(); ++i) {
            EXPECT_EQ(copies[i]->Index, GetParam().ActiveSections[i]);
            EXPECT_EQ(copies[i]->PollTurn, i == 0);
            // Compares addresses: the active list must hold objects of its own, not the configured
            // readers themselves, so that a change of the poll turn does not reach the
            // configuration.
            EXPECT_NE(copies[i].get(), f.Options->DadeCard->RogerReaders[size_t(copies[i]->Index)].get());
        }
    }
    // Another program leaves the copies of the last such load.
    f.Store.WriteInteger(QStringLiteral("AUTOMAT"), QStringLiteral("Type"), 0);
    f.Options->LoadOptions();
    EXPECT_EQ(f.Options->DadeCard->ActiveRogerReaders.size(), GetParam().ActiveSections.size());
}

INSTANTIATE_TEST_SUITE_P(Table, RogerRebuild,
                         ::testing::Values(RogerCase{{}}, RogerCase{{1, 3}}, RogerCase{{0, 1, 2, 3}}, RogerCase{{2}}),
                         [](const ::testing::TestParamInfo<RogerCase> &i) {
                             // Builds for example "Active_1_3"; the empty list gets a name of its
                             // own.
                             std::string name = "Active";
                             for (int n : i.param.ActiveSections)
                                 name += "_" + NumName(n);
                             return i.param.ActiveSections.empty() ? std::string("NoneActive") : name;
                         });

// Shared by the two marker suites below, which treat the same marker differently: footer lines
// drop it, barcode descriptions turn it into a line break. Both texts are UTF-8 literals, hence
// the fromUtf8 at each use.
struct MarkerCase
{
    const char *Name;
    const char *Stored;
    const char *Loaded;
};

std::string MarkerName(const ::testing::TestParamInfo<MarkerCase> &i) { return i.param.Name; }

class HeaderMarker : public ::testing::TestWithParam<MarkerCase>
{
};

// Each marker is removed wherever it stands, but the spaces around it stay, because they indent
// the printed line. The match is case-sensitive, so the marker in capitals is kept as ordinary
// text.
TEST_P(HeaderMarker, FooterLinesLoseTheMarker)
{
    OptionsFixture f;
    f.Store.WriteString(QStringLiteral("Receipt"), QStringLiteral("HeaderText2"), QString::fromUtf8(GetParam().Stored));
    f.Options->LoadOptions();
    // The footer lines go to the company record and not to the options, so the load needs that
    // record to be present.
    EXPECT_EQ(f.Company.HeaderText2, QString::fromUtf8(GetParam().Loaded));
}

INSTANTIATE_TEST_SUITE_P(Table, HeaderMarker,
                         ::testing::Values(MarkerCase{"OnlyMarker", "@vyk@", ""},
                                           MarkerCase{"MarkerThenText", "@vyk@Waga nr 2", "Waga nr 2"},
                                           MarkerCase{"TwoMarkersKeepIndent", "@vyk@  wcięcie@vyk@", "  wcięcie"},
                                           MarkerCase{"NoMarker", "bez znacznika", "bez znacznika"},
                                           MarkerCase{"UpperCaseIsNoMarker", "@VYK@duże", "@VYK@duże"}),
                         MarkerName);

class BarcodeMarker : public ::testing::TestWithParam<MarkerCase>
{
};

// Type 14 is set because it selects program 12, under which the test expects these barcode
// settings to be loaded. Each marker becomes a carriage return and line feed, so two markers in a
// row give an empty line between them.
TEST_P(BarcodeMarker, DescriptionMarkersBecomeLineBreaks)
{
    OptionsFixture f;
    f.Store.WriteInteger(QStringLiteral("AUTOMAT"), QStringLiteral("Type"), 14);
    f.Store.WriteString(QStringLiteral("AUTOMAT"), QStringLiteral("CntrlModBarcodeDesc"), QString::fromUtf8(GetParam().Stored));
    f.Options->LoadOptions();
    EXPECT_EQ(f.Options->CntrlModBarcodeDesc, QString::fromUtf8(GetParam().Loaded));
    // No port is stored, so this is the default that comes with the program.
    EXPECT_EQ(f.Options->AtmBarcodePrnPort, 9100);
}

INSTANTIATE_TEST_SUITE_P(Table, BarcodeMarker,
                         ::testing::Values(MarkerCase{"MarkerBetweenLines", "linia 1@vyk@linia 2", "linia 1\r\nlinia 2"},
                                           MarkerCase{"TwoMarkers", "@vyk@@vyk@", "\r\n\r\n"},
                                           MarkerCase{"MixedCaseIsNoMarker", "a@Vyk@b", "a@Vyk@b"},
                                           MarkerCase{"Empty", "", ""}),
                         MarkerName);

// A stored mode text, with the printing it selects and the character set that must be in force
// afterwards.
struct PrintModeCase
{
    const char *Name;
    const char *Stored; // nullptr: missing
    bool Graphic;
    int CharSet;
};

class PrintModeLoad : public ::testing::TestWithParam<PrintModeCase>
{
};

// A character set of 2 is stored in each case. It is taken in text mode, while graphic mode leaves
// 0, so the expected number also shows which branch the load went through. Case and a trailing
// space do not matter in the mode text.
TEST_P(PrintModeLoad, ModeTextSelectsThePrinting)
{
    OptionsFixture f;
    f.Store.WriteInteger(QStringLiteral("Receipt"), QStringLiteral("PrintCharSet"), 2);
    // A missing key and an empty text are different cases: the first falls back to graphic
    // printing, the second counts as text mode.
    if (GetParam().Stored)
        f.Store.WriteString(QStringLiteral("Receipt"), QStringLiteral("PrintMode"), QString::fromUtf8(GetParam().Stored));
    f.Options->LoadOptions();
    EXPECT_EQ(TicketPrintSettings.IsGraphicMode, GetParam().Graphic);
    EXPECT_EQ(TicketPrintSettings.PrintCharSet, GetParam().CharSet);
}

// "Graphic" as hand-edited with a capital still means graphic printing.
INSTANTIATE_TEST_SUITE_P(Table, PrintModeLoad,
                         ::testing::Values(PrintModeCase{"Missing", nullptr, true, 0},
                                           PrintModeCase{"Graphic", "graphic", true, 0},
                                           PrintModeCase{"GraphicCapital", "Graphic", true, 0},
                                           PrintModeCase{"GraphicUpperWithSpace", "GRAPHIC ", true, 0},
                                           PrintModeCase{"Text", "txt", false, 2}, PrintModeCase{"Empty", "", false, 2}),
                         [](const ::testing::TestParamInfo<PrintModeCase> &i) { return std::string(i.param.Name); });

// The counterpart to the table above: text mode with no character set stored. The load reads the
// key in this mode, so it is added to the store and 0 is used.
TEST(WeightOptLoad, TextModeWithoutCharSetAddsTheKey)
{
    OptionsFixture f;
    f.Store.WriteString(QStringLiteral("Receipt"), QStringLiteral("PrintMode"), QStringLiteral("txt"));
    f.Options->LoadOptions();
    EXPECT_FALSE(TicketPrintSettings.IsGraphicMode);
    EXPECT_EQ(TicketPrintSettings.PrintCharSet, 0);
    EXPECT_NE(f.Store.Elements().Find(QStringLiteral("Receipt"), QStringLiteral("PrintCharSet")), nullptr);
}

// Begins with 1 so that a kept value can be told from a reset to 0. The unknown 5 leaves 1 in
// place, and the final 0 shows that 0 is a kind of its own and not treated as unknown.
TEST(WeightOptLoad, CameraSourceKindKeepsItsValueForUnknownNumbers)
{
    OptionsFixture f;
    f.Store.WriteInteger(QStringLiteral("Camera"), QStringLiteral("SourceType"), 1);
    f.Options->LoadOptions();
    EXPECT_EQ(f.Options->SourceType, 1);
    f.Store.WriteInteger(QStringLiteral("Camera"), QStringLiteral("SourceType"), 5);
    f.Options->LoadOptions();
    EXPECT_EQ(f.Options->SourceType, 1);
    f.Store.WriteInteger(QStringLiteral("Camera"), QStringLiteral("SourceType"), 0);
    f.Options->LoadOptions();
    EXPECT_EQ(f.Options->SourceType, 0);
}

// The numbers in the key names map differently. In InS3_7 the 3 is the scale, counted from 1 and
// so element 2, while the 7 indexes the input directly. LogicScl2 is element 1. The stored
// terminal type 4 is converted to kind 20.
TEST(WeightOptLoad, TerminalsAndScaleProtection)
{
    OptionsFixture f;
    f.Store.WriteInteger(QStringLiteral("LCD_2"), QStringLiteral("Scl_Nbr"), 4);
    f.Store.WriteInteger(QStringLiteral("LCD_3"), QStringLiteral("Type"), 4);
    f.Store.WriteBool(QStringLiteral("SclPrt"), QStringLiteral("InS3_7"), true);
    f.Store.WriteInteger(QStringLiteral("SclPrt"), QStringLiteral("LogicScl2"), 7);
    f.Options->LoadOptions();
    EXPECT_EQ(f.Options->Terminals[1]->Config->Scl_Nbr, 4);
    EXPECT_EQ(f.Options->Terminals[2]->Config->TerminalKind, 20);
    EXPECT_TRUE(f.Options->ScaleProtect->Scales[2].Inputs[7].InS);
    EXPECT_EQ(f.Options->ScaleProtect->Scales[1].LogicScl, 7);
}

// ---- a load that stops half-way ----

class FailingStep : public ::testing::TestWithParam<int>
{
};

// The hook runs before the reads of its step, so failing at step 4 already keeps the old value of
// step 4, and that value is new just when failAt is greater than 4. Moving a read to another step
// means changing its number here.
TEST_P(FailingStep, ValuesBeforeTheStepAreNewAndAfterItKeepTheirEarlierValues)
{
    const int failAt = GetParam();
    OptionsFixture f;
    f.Options->LoadOptions(); // every key present with its default
    // Change one value read by each of a few steps.
    f.Store.WriteInteger(QStringLiteral("Params"), QStringLiteral("MassUnitIdx"), 2);        // step 4
    f.Store.WriteBool(QStringLiteral("Scale1"), QStringLiteral("IsWgtFirst"), false);        // step 6
    f.Store.WriteInteger(QStringLiteral("Params"), QStringLiteral("MinTime2Weighing"), 60);  // step 11
    f.Store.WriteString(QStringLiteral("Params"), QStringLiteral("lang"), QStringLiteral("Polish")); // step 13
    f.Store.WriteInteger(QStringLiteral("Receipt"), QStringLiteral("PrintOutCopy"), 3);      // step 18
    f.Store.WriteInteger(QStringLiteral("Backup"), QStringLiteral("DelDays"), 9);            // step 22
    f.Store.WriteInteger(QStringLiteral("Report"), QStringLiteral("PrintMode"), 1);          // step 27
    // Throws from inside the load at the chosen step, standing in for a device loader that fails.
    // The load must catch this itself: nothing around the call below does, and an escaping
    // exception would fail the test.
    f.Options->LoadStepHook = [failAt](int step) {
        if (step == failAt)
            throw std::runtime_error("device loader failed");
    };
    f.Options->LoadOptions();
    const TWeightOpt &o = *f.Options;
    // Compares two truth values, so each line checks both directions: the new value must be there
    // if the step was passed and must not be there if it was not.
    EXPECT_EQ(o.MassUnitIdx == 2, failAt > 4);
    EXPECT_EQ(!o.Scales[0]->IsWgtFirst, failAt > 6);
    EXPECT_EQ(o.MinTime2Weighing == 60, failAt > 11);
    EXPECT_EQ(o.lang == QStringLiteral("Polish"), failAt > 13);
    EXPECT_EQ(o.PrintOutCopy == 3, failAt > 18);
    EXPECT_EQ(o.DelDays == 9, failAt > 22);
    EXPECT_EQ(o.PrintMode == 1, failAt > 27);
}

// Mostly pairs around the changed steps, such as 4 and 5 or 22 and 23: the first stops before the
// value is read and the second just after. At 1 all values stay old, at 28 all are new.
INSTANTIATE_TEST_SUITE_P(Steps, FailingStep, ::testing::Values(1, 4, 5, 6, 7, 11, 12, 13, 17, 18, 22, 23, 27, 28),
                         [](const ::testing::TestParamInfo<int> &i) { return "Step" + NumName(i.param); });

// The footer lines are written into OwnerCompany, so a null record ends the load there. CmpId is
// read earlier and is new. WarningDays comes later and shows 0, neither the stored 30 nor the
// default 1, and the call still returns normally.
TEST(WeightOptLoad, MissingCompanyRecordStopsTheLoadAtTheFooterLines)
{
    OptionsFixture f;
    OwnerCompany = nullptr;
    f.Store.WriteInteger(QStringLiteral("Company"), QStringLiteral("CmpId"), 4);
    f.Store.WriteInteger(QStringLiteral("Params"), QStringLiteral("WarningDays"), 30);
    f.Options->LoadOptions();
    EXPECT_EQ(f.Options->CmpId, 4);
    EXPECT_EQ(f.Options->WarningDays, 0); // never reached
}

// ---- the scale objects and the devices bound to them ----

TEST(WeightOptLoad, ScaleSettingsReachTheScaleObject)
{
    // Follows one scale from the store through the options into the TScale that does the work. The
    // values differ from the defaults, so a setting that is not passed on shows up.
    OptionsFixture f;
    const QString s = QStringLiteral("Scale2");
    f.Store.WriteBool(s, QStringLiteral("Active"), true);
    f.Store.WriteInteger(s, QStringLiteral("ScaleType"), 1);
    f.Store.WriteInteger(s, QStringLiteral("SclId_DB"), 12);
    f.Store.WriteString(s, QStringLiteral("Com"), QStringLiteral("/dev/ttyUSB0"));
    f.Store.WriteInteger(s, QStringLiteral("AddressRinstr"), 4);
    f.Store.WriteInteger(s, QStringLiteral("Load"), 60);
    f.Store.WriteBool(s, QStringLiteral("RemoteCilent"), true);
    f.Store.WriteString(s, QStringLiteral("RemoteServerName"), QStringLiteral("WAGA-2"));
    f.Store.WriteString(s, QStringLiteral("Pass"), TEncryptStr::EncryptText(QStringLiteral("1234")));
    f.Options->LoadOptions();
    const TScale &t = *f.Options->ScaleObjects[1];
    // Compares addresses: the options entry must refer to the very object in ScaleObjects, not to
    // a copy, or later changes would reach just one of them.
    EXPECT_EQ(f.Options->Scales[1]->Scale, &t);
    EXPECT_TRUE(t.Active);
    EXPECT_EQ(t.ProtocolCode, 3);
    EXPECT_EQ(t.DatabaseId, 12);
    EXPECT_EQ(t.PortName, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(t.IndicatorAddressSetting, 4);
    // This number comes from the key Load. The flag MaxLoad in the scale options is a separate
    // setting with its own key, despite the equal name.
    EXPECT_EQ(t.MaxLoad, 60);
    EXPECT_TRUE(t.RemoteConn->IsClient);
    EXPECT_EQ(t.RemoteConn->ServerName, QStringLiteral("WAGA-2"));
    EXPECT_EQ(t.GetIndicatorPassword(), QStringLiteral("1234"));
    // The lookup goes by database id 12, not by position, and finds the scale with number 2.
    EXPECT_EQ(f.Options->FindScaleByDbId(12)->Number, 2);
}

TEST(WeightOptLoad, TerminalsAndAccessReadersAreBoundToTheirScales)
{
    OptionsFixture f;
    TWeightOpt &o = *f.Options;
    // Checked before any load: terminals and readers already point to the first scale, so they
    // have a scale even if a load never gets that far.
    for (const auto &t : o.Terminals)
        EXPECT_EQ(t->Scale, o.ScaleObjects[0].get());
    EXPECT_EQ(o.AccessReaders[1]->Scale, o.ScaleObjects[0].get());
    f.Store.WriteInteger(QStringLiteral("LCD_1"), QStringLiteral("Scl_Nbr"), 4);
    f.Store.WriteInteger(QStringLiteral("LCD_2"), QStringLiteral("Scl_Nbr"), 2);
    f.Store.WriteInteger(QStringLiteral("AUTOMAT"), QStringLiteral("Type"), 15);
    f.Store.WriteInteger(QStringLiteral("AUTOMAT"), QStringLiteral("SCALE_AT06_2"), 5);
    o.LoadOptions();
    // The two settings count differently. Scl_Nbr starts at 0, so 4 is the fifth scale, while
    // SCALE_AT06_2 starts at 1, so 5 is that same scale. LCD_3 has no number stored and stays with
    // the first.
    EXPECT_EQ(o.Terminals[0]->Scale, o.ScaleObjects[4].get());
    EXPECT_EQ(o.Terminals[1]->Scale, o.ScaleObjects[2].get());
    EXPECT_EQ(o.Terminals[2]->Scale, o.ScaleObjects[0].get());
    EXPECT_EQ(o.AccessReaders[1]->Scale, o.ScaleObjects[4].get());
    // Out of range: the binding of the previous load stays.
    for (int bad : {5, 99, -1}) {
        f.Store.WriteInteger(QStringLiteral("LCD_1"), QStringLiteral("Scl_Nbr"), bad);
        // 5 is just out of range for the terminal but still valid for the reader, which counts
        // from 1. The reader therefore gets 6, its own first invalid number.
        f.Store.WriteInteger(QStringLiteral("AUTOMAT"), QStringLiteral("SCALE_AT06_2"), bad == 5 ? 6 : bad);
        o.LoadOptions();
        EXPECT_EQ(o.Terminals[0]->Scale, o.ScaleObjects[4].get()) << bad;
        EXPECT_EQ(o.AccessReaders[1]->Scale, o.ScaleObjects[4].get()) << bad;
        // The configuration keeps the number as stored even though the binding did not follow it,
        // so the two can disagree after a bad value.
        EXPECT_EQ(o.Terminals[0]->Config->Scl_Nbr, bad);
    }
}

TEST(WeightOptLoad, ServerClockOnlyForTheProtocolThatTakesIt)
{
    OptionsFixture f;
    // A fixed moment takes the place of the database clock, so the date check below does not
    // depend on when the test runs.
    f.Options->DatabaseServerTime = [] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4)); };
    f.Store.WriteBool(QStringLiteral("Scale1"), QStringLiteral("Active"), true);
    f.Store.WriteInteger(QStringLiteral("Scale1"), QStringLiteral("ScaleType"), 19); // "SCHENCK DDP 8785"
    f.Options->LoadOptions();
    // Has to stop the test if there is no source, because the next line calls it.
    ASSERT_TRUE(bool(f.Options->Scales[0]->ServerTimeSource));
    EXPECT_EQ(f.Options->Scales[0]->ServerTimeSource().date(), QDate(2026, 1, 2));
    EXPECT_FALSE(bool(f.Options->Scales[1]->ServerTimeSource));
    // Switched off, the scale keeps its protocol and so its clock source.
    f.Store.WriteBool(QStringLiteral("Scale1"), QStringLiteral("Active"), false);
    f.Options->LoadOptions();
    EXPECT_TRUE(bool(f.Options->Scales[0]->ServerTimeSource));
    // Taking the clock away must also clear the source handed to the scale earlier; otherwise the
    // scale would go on calling the old function after the next load.
    f.Options->DatabaseServerTime = nullptr;
    f.Options->LoadOptions();
    EXPECT_FALSE(bool(f.Options->Scales[0]->ServerTimeSource));
}

// The stored lowest reading is handed to the transmission object, which holds the current one, and
// the check compares that with the limit of 300. At 12000 the scale has not been emptied since the
// last weighing; at 250 it has.
TEST(WeightOptLoad, UnloadCheckReadsTheTransmissionsLowestReading)
{
    OptionsFixture f;
    f.Store.WriteBool(QStringLiteral("Params"), QStringLiteral("IsMaxMass2Weighing"), true);
    f.Store.WriteInteger(QStringLiteral("Params"), QStringLiteral("MaxMass2Weighing"), 300);
    f.Store.WriteBool(QStringLiteral("Scale1"), QStringLiteral("Active"), true);
    f.Store.WriteFloat(QStringLiteral("Scale1"), QStringLiteral("MinMassValue2Weighing"), 12000);
    f.Options->LoadOptions();
    EXPECT_EQ(f.Options->ScaleObjects[0]->Trans->MinMassSeen, 12000);
    // Scale numbers passed to these calls count from 1, so 1 is element 0 of ScaleObjects.
    EXPECT_FALSE(f.Options->WasScaleUnloaded(1));
    f.Options->ScaleObjects[0]->Trans->MinMassSeen = 250; // the link saw the empty scale
    EXPECT_TRUE(f.Options->WasScaleUnloaded(1));
    // Recording a weighing replaces the lowest reading seen so far, so the 250 from before must be
    // gone from the transmission object.
    f.Options->RecordScaleWeighing(1, 7, 1);
    EXPECT_EQ(f.Options->ScaleObjects[0]->Trans->MinMassSeen, -100000.0);
}
