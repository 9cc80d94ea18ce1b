// Twenty stations on one private Firebird server, each a process of its own storing a
// first and a second weighing a second for half a minute through the station's store,
// every second one as the station user under the station role: no weighing is refused
// because another station took a ticket number at the same moment, and the numbers run
// from 1 without a gap or a repeat. (The benchmark runs a hundred stations and measures
// the stores' times.)
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>

#include <cstdlib>

#include "core/support/FirebirdServer.h"
#include "core/vykDbSchema.h"
#include "support/DbStatements.h"
#include "weighing/support/StationLoad.h"

#include "../invoices/support/ServerStations.cpp"

namespace {

vyktest::FirebirdServer *server = nullptr;

} // namespace

// One of the stations of the load below, when this program is run as one; else nothing.
TEST(TicketCounterLoad, OneStationOfTheLoad)
{
    const QByteArray call = qgetenv(vyktest::StationLoadVariable);
    if (call.isEmpty())
        GTEST_SKIP() << "a station of the load test, run by it";
    std::_Exit(vyktest::RunLoadStation(QString::fromLocal8Bit(call)));
}

TEST(TicketCounterLoad, TwentyStationsHalfAMinuteNoneRefusedNumbersWithoutGapOrRepeat)
{
    server = new vyktest::FirebirdServer;
    struct TStop
    {
        ~TStop()
        {
            delete server;
            server = nullptr;
        }
    } stop;
    if (!server->installed())
        GTEST_SKIP() << server->error().toStdString();
    ASSERT_TRUE(server->running()) << server->error().toStdString();
    const QString database = server->databasePath(QStringLiteral("station.fdb"));
    TDbConnection c;
    c.Params = vyktest::ServerStationParams(server->server(), database, server->adminPassword());
    c.CallTimeoutMs = 0;
    CreateStationDatabase(c);
    vyktest::CreateLoadStationUser(c);

    vyktest::TStationLoadMode mode;
    mode.Users = vyktest::TStationLoadMode::Both;
    const vyktest::TStationLoadResult r =
        vyktest::RunStationLoad(server->server(), database, server->adminPassword(), 20, 30,
                                QCoreApplication::applicationFilePath(),
                                {QStringLiteral("--gtest_filter=TicketCounterLoad.OneStationOfTheLoad")}, mode);
    std::printf("%s", qPrintable(r.Summary()));
    ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    EXPECT_EQ(r.FirstRefused, 0) << r.Refusals.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(r.SecondRefused, 0) << r.Refusals.join(QLatin1String(" | ")).toStdString();
    // A loaded machine may run late, but every station went round many times.
    EXPECT_GE(r.Cycles, r.CyclesPlanned / 3);

    // Every stored weighing (the stations' unmeasured first cycles too) has its own
    // number of this year, 1 to their count.
    if (!c.Connected())
        c.Open();
    const vyktest::TTicketNumbers t = vyktest::TicketNumberCheck(c);
    EXPECT_GE(t.Count, r.FirstStored);
    EXPECT_EQ(t.Distinct, t.Count);
    EXPECT_EQ(t.OtherYear, 0);
    EXPECT_EQ(QStringLiteral("%1-%2").arg(t.Lowest).arg(t.Highest), QStringLiteral("1-%1").arg(t.Count));
    EXPECT_EQ(t.Counter, t.Count);
    c.Close();
}
