// The device setting records and their own loaders over a real settings store,
// and the hourly device log in a temporary folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/vykConfig.h"
#include "core/vykPlatform.h"
#include "devices/cTerminalConfig.h"
#include "devices/vykCardRead.h"
#include "devices/vykDadeCard.h"
#include "devices/vykDisplayOuter.h"
#include "devices/vykOuterPrinter.h"
#include "devices/vykScaleProtect.h"
#include "devices/vykTrafficLight.h"
#include "devices/vykWorkLAN.h"
#include "support/DeviceRigs.h"
#include "support/TestFolders.h"

namespace {

struct Store : TConfig
{
    Store() { AutoCreate = true; }
};

TEST(TrafficLight, EmptySectionGivesDefaultsAndTheSuffixOneInputs)
{
    Store c;
    TTrafficLight l(2);
    l.LoadFromConfig(c);
    EXPECT_EQ(l.EthernetPort, 502);
    EXPECT_EQ(l.ModeDefIndex, 2);
    EXPECT_EQ(l.LightMode, 2);
    EXPECT_EQ(c.Elements().Count(), 96);
    EXPECT_NE(c.Elements().Find(QStringLiteral("TrafficLightMod_2"), QStringLiteral("Scl5Barrier")), nullptr);
    EXPECT_NE(c.Elements().Find(QStringLiteral("TrafficLightMod_2"), QStringLiteral("InductiveLoopOutState_1")), nullptr);
    EXPECT_EQ(c.Elements().Items(95)->Key, QStringLiteral("InductiveLoopOutState_1"));
}

TEST(TrafficLight, SoftTypeOutsideTheProgramsKeepsTheProgram)
{
    Store c;
    TTrafficLight l(1);
    l.SoftType = 4;
    const std::pair<int, int> rows[] = {{12, 4}, {-1, 4}, {9, 9}, {0, 0}};
    for (auto [stored, program] : rows) {
        c.WriteInteger(QStringLiteral("TrafficLightMod_1"), QStringLiteral("SoftType"), stored);
        l.LoadFromConfig(c);
        EXPECT_EQ(l.SoftType, program) << stored;
    }
    c.WriteBool(QStringLiteral("TrafficLightMod_1"), QStringLiteral("Scl3Barrier"), true);
    c.WriteBool(QStringLiteral("TrafficLightMod_1"), QStringLiteral("Scl1"), true);
    l.LoadFromConfig(c);
    EXPECT_TRUE(l.HasBarrierForScale(2));
    EXPECT_FALSE(l.HasBarrierForScale(0));
    EXPECT_TRUE(l.HasLightsForScale(0));
    EXPECT_FALSE(l.HasLightsForScale(7));
    EXPECT_FALSE(l.HasLightsForScale(-1));
}

TEST(DisplayOuter, Defaults)
{
    Store c;
    TDisplay_Outer d(3);
    d.LoadFromConfig(c);
    EXPECT_TRUE(d.IsOkAfterWgt);
    EXPECT_EQ(d.GraphicWidth, 160);
    EXPECT_EQ(d.GraphicHeight, 112);
    EXPECT_EQ(d.GraphicFilePath, QStringLiteral("C:\\LedDisplay\\LedDisplay.bmp"));
    EXPECT_EQ(c.Elements().Count(), 18);
    EXPECT_EQ(c.Elements().Items(0)->Section, QStringLiteral("Display_3"));
}

TEST(TerminalConfig, DefaultsAndKinds)
{
    Store c;
    TTerminalConfig t(2);
    t.Load(c);
    EXPECT_TRUE(t.LCD_NoAssemblyDouble);
    EXPECT_FALSE(t.LCD_NoAssemblySingle);
    EXPECT_TRUE(t.LCD_FotoKomDisabledWgt);
    EXPECT_EQ(t.LCD_PaperWidthInChar, 24);
    EXPECT_EQ(t.LCD_PrinterEmailInterwal, 1440);
    EXPECT_EQ(t.DeviceNbr_2, 2);
    EXPECT_EQ(DelphiToQDateTime(t.LCD_ActivityTimeStart).time(), QTime(0, 0));
    EXPECT_EQ(DelphiToQDateTime(t.LCD_ActivityTimeStop).date(), QDate::currentDate());
    const std::pair<int, int> kinds[] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 20}, {5, 5}, {6, 5}, {-1, 5}};
    for (auto [type, kind] : kinds) {
        c.WriteInteger(QStringLiteral("LCD_2"), QStringLiteral("Type"), type);
        t.Load(c);
        EXPECT_EQ(t.TerminalKind, kind) << type;
    }
    c.WriteString(QStringLiteral("LCD_2"), QStringLiteral("LCD_PrinterPaperEmail"), QStringLiteral("  biuro@example.pl "));
    t.Load(c);
    EXPECT_EQ(t.LCD_PrinterPaperEmail, QStringLiteral("biuro@example.pl"));
}

TEST(RogerReaders, LoadAndCopies)
{
    Store c;
    TDadeCard m(nullptr);
    ASSERT_EQ(m.RogerReaders.size(), 4u);
    c.WriteBool(QStringLiteral("ROGER_2"), QStringLiteral("Active"), true);
    c.WriteInteger(QStringLiteral("ROGER_2"), QStringLiteral("DeviceType"), 7);
    for (auto &r : m.RogerReaders)
        r->LoadFromConfig(c);
    EXPECT_EQ(m.RogerReaders[0]->Scl_Nbr, 1);
    EXPECT_EQ(m.RogerReaders[2]->DeviceType, 7);
    m.RebuildActiveRogerReaders();
    ASSERT_EQ(m.ActiveRogerReaders.size(), 1u);
    EXPECT_EQ(m.ActiveRogerReaders[0]->DeviceType, 7);
    EXPECT_TRUE(m.ActiveRogerReaders[0]->PollTurn);
    m.RogerReaders[2]->DeviceType = 9; // the copies are independent
    EXPECT_EQ(m.ActiveRogerReaders[0]->DeviceType, 7);
}

TEST(ScaleProtect, VehiclePosition)
{
    TScaleProtect p;
    EXPECT_TRUE(p.IsVehiclePositionOk(7)); // protection off
    p.Active = true;
    EXPECT_FALSE(p.IsVehiclePositionOk(5));
    EXPECT_TRUE(p.IsVehiclePositionOk(1)); // scale not protected
    p.Scales[1].Scl = true;
    p.Scales[1].Inputs[3].State = 1; // unused input
    EXPECT_TRUE(p.IsVehiclePositionOk(1));
    p.Scales[1].Inputs[3].InS = true;
    EXPECT_FALSE(p.IsVehiclePositionOk(1));
}

TEST(OuterPrinter, CountsAsSetUp)
{
    struct Row
    {
        bool Serial;
        const char *Com;
        const char *Ip;
        const char *Port;
        bool First;
        bool Second;
        bool SetUp;
    };
    const Row rows[] = {
        {true, "/dev/ttyS1", "", "", true, false, true}, {true, "  ", "", "", true, true, false},
        {false, "", "10.0.0.5", "9100", false, true, true}, {false, "", "10.0.0.5", "0", true, true, false},
        {false, "", "10.0.0.5", "abc", true, true, false}, {false, "", " ", "9100", true, true, false},
        {false, "", "10.0.0.5", "9100", false, false, false},
    };
    for (const Row &r : rows) {
        TOuterPrinter p(1);
        p.ComPortCom = r.Serial;
        p.Com = QString::fromLatin1(r.Com);
        p.EthernetIP = QString::fromLatin1(r.Ip);
        p.EthernetPort = QString::fromLatin1(r.Port);
        p.IsWgtFirst = r.First;
        p.IsWgtSecond = r.Second;
        EXPECT_EQ(p.IsConfigured(), r.SetUp) << r.Com << r.Ip << r.Port;
    }
}

TEST(WorkLAN, SettingsSections)
{
    Store c;
    TWorkLANClient client;
    TWorkLANServer server;
    client.LoadSettings(c);
    server.LoadSettings(c);
    EXPECT_EQ(c.Elements().Count(), 12);
    EXPECT_EQ(client.ScaleDbId, 0);
}

TEST(CardRead, OpenNeedsAnActiveReaderAndTheLinkTakesTheSettings)
{
    TCardRead r(0, 0, nullptr);
    r.ReaderType = 6;
    r.IsTcp = true;
    r.Host = QStringLiteral("127.0.0.1");
    r.Port = QString::number(vyktest::UnusedLoopbackPort());
    r.Open(false);
    EXPECT_EQ(r.Link->ReaderKind, 0); // inactive: left untouched
    r.Active = true;
    r.Open(false);
    EXPECT_EQ(r.Link->ReaderKind, 6);
    EXPECT_EQ(r.Link->Host, QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(r.IsConnected()); // nobody listens: never reported as open
}

TEST(DeviceLog, HourlyFilesInDayFolders)
{
    vyktest::TempStation station;
    TDeviceLogSettings s;
    s.LogFolder = station.path(QStringLiteral("logs/"));
    const QDateTime t(QDate(2026, 3, 9), QTime(23, 59, 59, 999));
    WriteDeviceLogLineAt(s, t, QStringLiteral("nic"));
    EXPECT_FALSE(QFileInfo::exists(s.LogFolder)); // logging off: not even the folder
    s.LogOn = true;
    WriteDeviceLogLineAt(s, t, QStringLiteral("AssignCard: WA 1234"));
    s.LogFolder = station.path(QStringLiteral("logs")); // without the trailing delimiter: same file
    WriteDeviceLogLineAt(s, t, QStringLiteral("żółw"));
    QFile f(station.path(QStringLiteral("logs/2026/2026-03-09/2026-03-09 23.log")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    EXPECT_EQ(all, QByteArray("2026-03-09 23:59:59.999 AssignCard: WA 1234\r\n") +
                       QByteArray("2026-03-09 23:59:59.999 ") + ToAnsi(QStringLiteral("żółw")) + QByteArray("\r\n"));
}

TEST(DeviceLog, AssignCardLogsThePlate)
{
    vyktest::TempStation station;
    TDeviceLogSettings s;
    s.LogOn = true;
    s.LogFolder = station.path(QStringLiteral("t"));
    TCardRead r(1, 0, nullptr);
    r.LogSettings = &s;
    TCardRec card;
    card.PlateNumber = QStringLiteral("KR 5F00");
    card.IsMaster = true;
    card.SingleMode = true;
    TTranzytRec transit;
    transit.ScaleNumber = 2;
    r.AssignCardAndLog(card, transit);
    EXPECT_EQ(r.Card->PlateNumber, QStringLiteral("KR 5F00"));
    EXPECT_FALSE(r.Card->SingleMode); // a master card's modes are not copied
    EXPECT_EQ(r.Transit.ScaleNumber, 2);
    const QDateTime now = QDateTime::currentDateTime();
    const QString dir = s.LogFolder + QStringLiteral("/") + now.toString(QStringLiteral("yyyy"));
    EXPECT_TRUE(QDir(dir).exists());
}

TEST(DeviceLog, UnwritableFolderLosesTheLineQuietly)
{
    TDeviceLogSettings s;
    s.LogOn = true;
    s.LogFolder = QStringLiteral("/proc/vyk-no-such/logs");
    WriteDeviceLogLineAt(s, QDateTime::currentDateTime(), QStringLiteral("x"));
    SUCCEED();
}

} // namespace

namespace {

TEST(ItemCardTerminal, StartsEmpty)
{
    TItemCardTerminal i;
    EXPECT_EQ(i.Id, 0);
    EXPECT_EQ(i.CardId, 0);
    EXPECT_EQ(i.FieldId, 0);
    EXPECT_FALSE(i.Active);
    EXPECT_FALSE(i.Deleted);
}

} // namespace
