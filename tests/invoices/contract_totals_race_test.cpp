// Two stations on one private Firebird server storing weighings of one agreement at
// the same moment: the other station stores its weighings (one in a month that already
// has a total, one in a month that has none yet) and holds its transaction open; this
// station stores its own in the same two months, waits for the other, and both end
// stored (what the engine will not let it add to the other's rows goes into rows of
// its own). The running totals then equal the plain sum of the weighings; when the
// other station gives up instead, only this station's weighings are in them; a
// recount folds the rows of a total into one.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <cstdlib>

#include "core/support/FirebirdServer.h"
#include "core/vykDbSchema.h"
#include "core/vykDbUtils.h"
#include "invoices/support/ServerStations.h"

namespace {

const char *PeerVariable = "VYK_TOTALS_PEER"; // mode|server|database|password|first id

void exec(TDbConnection &c, TDbTransaction &t, const QString &sql)
{
    TDbQuery q;
    q.SetConnection(&c);
    q.SetTransaction(&t);
    q.SetSQL(sql);
    q.ExecSQL();
}

// Two weighings of product 7001 by customer 101: one on 5 March, one on Day of May.
void StoreTwo(TDbConnection &c, TDbTransaction &t, int firstId, int day, int net)
{
    for (const auto &[id, at] : {std::pair{firstId, QStringLiteral("2024-03-05 10:00")},
                                 std::pair{firstId + 1, QStringLiteral("2024-05-%1 10:00").arg(day, 2, 10, QLatin1Char('0'))}})
        exec(c, t,
             QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, DATA_WJAZD, DATA_WYJAZD, "
                            "ID_FIRMA_LICENCJA, ID_KLIENT, ID_TAB_1, NETTO, TYP_KWITU, USUNIETY) values (%1, '%1/R', 3, "
                            "'%2', '%2', 1, 101, 7001, %3, 0, 0)")
                 .arg(id)
                 .arg(at)
                 .arg(net));
}

// The other station: stores its two weighings, says "held", holds its transaction a
// moment, then commits ("commit") or rolls back.
int runPeer(const QString &call)
{
    const QStringList p = call.split(QLatin1Char('|'));
    try {
        TDbConnection c;
        c.Params = vyktest::ServerStationParams(p[1], p[2], p[3]);
        c.Open();
        TDbTransaction t(&c);
        t.StartTransaction();
        StoreTwo(c, t, p[4].toInt(), 20, 700);
        std::printf("held %s\n", qPrintable(p[4]));
        std::fflush(stdout);
        QThread::msleep(1500);
        if (p[0] == QLatin1String("commit"))
            t.Commit();
        else
            t.Rollback();
        return 0;
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        std::fflush(stderr);
        return 2;
    }
}

const bool g_child = []() {
    if (const char *call = std::getenv(PeerVariable)) {
        int argc = 0;
        QCoreApplication app(argc, nullptr);
        std::_Exit(runPeer(QString::fromLocal8Bit(call)));
    }
    return false;
}();

} // namespace

class ContractTotalsRace : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server = new vyktest::FirebirdServer;
        if (!server->running())
            return;
        TDbConnection admin;
        admin.Params = params();
        CreateStationDatabase(admin);
        TDbTransaction t(&admin);
        t.StartTransaction();
        exec(admin, t, QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC) values (7001, 'R', 'Gruz')"));
        exec(admin, t,
             QStringLiteral("insert into UMOWY (ID, NR_UMOWY, TYP_UMOWY, DATA_OD, DATA_DO, LIMIT, LIMIT_TYP, USUNIETY) "
                            "values (1, 'D/R', 1, '2024-01-01', '2024-12-31 23:59:59', 100000, 2, 0)"));
        exec(admin, t,
             QStringLiteral("insert into UMOWY_POZYCJE (ID, ID_UMOWY, ID_PRODUKT, LIMIT, LIMIT_TYP, USUNIETY) "
                            "values (1, 1, 7001, 5000, 1, 0)"));
        // A total of March exists before the race; May has none.
        StoreTwo(admin, t, 1, 1, 100);
        exec(admin, t, QStringLiteral("delete from WAZENIA where ID = 2"));
        t.Commit();
        admin.Close();
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    static QStringList params()
    {
        return vyktest::ServerStationParams(server->server(), server->databasePath(QStringLiteral("station.fdb")),
                                            server->adminPassword());
    }
    void SetUp() override
    {
        if (!server->installed())
            GTEST_SKIP() << server->error().toStdString();
        ASSERT_TRUE(server->running()) << server->error().toStdString();
        station.Params = params();
        station.Open();
    }
    void Peer(const QString &mode, int firstId)
    {
        peer = vyktest::StartSecondRun(
            PeerVariable, QStringList({mode, server->server(), server->databasePath(QStringLiteral("station.fdb")),
                                       server->adminPassword(), QString::number(firstId)})
                              .join(QLatin1Char('|')));
        QString error;
        EXPECT_FALSE(vyktest::WaitUntilHeld(*peer, &error).isEmpty()) << error.toStdString();
    }
    QString Scalar(const QString &sql)
    {
        TDbTransaction t(&station);
        TDbQuery q;
        q.SetTransaction(&t);
        q.SetSQL(sql);
        q.Open();
        const QString v = q.Eof() ? QString() : q.Fields(0).AsString();
        q.Close();
        t.Commit();
        return v;
    }
    // The month's total of the agreement and of its line, and the plain sum.
    void ExpectMonthIsPlainSum(const QString &month, const QString &want)
    {
        SCOPED_TRACE(month.toStdString());
        const QString plain =
            Scalar(QStringLiteral("select sum(NETTO) from WAZENIA where ID_TAB_1 = 7001 and USUNIETY = 0 and "
                                  "DATA_WYJAZD >= '%1' and DATA_WYJAZD < dateadd(1 month to date '%1')")
                       .arg(month));
        EXPECT_EQ(plain, want);
        for (int scope : {1, 3})
            EXPECT_EQ(Scalar(QStringLiteral("select sum(MASA) from UMOWY_SUMY where ID_UMOWY = 1 and ZAKRES = %1 and "
                                            "MIESIAC = '%2'")
                                 .arg(scope)
                                 .arg(month)),
                      plain);
    }

    static inline vyktest::FirebirdServer *server = nullptr;
    TDbConnection station;
    std::unique_ptr<QProcess> peer;
};

TEST_F(ContractTotalsRace, TwoStationsStoringAtOnceBothCount)
{
    Peer(QStringLiteral("commit"), 101);
    {
        TDbTransaction t(&station);
        t.StartTransaction();
        // Waits for the other station's rows of March and May, then adds to them.
        StoreTwo(station, t, 201, 25, 40);
        t.Commit();
    }
    ASSERT_TRUE(peer->waitForFinished(60000));
    EXPECT_EQ(peer->exitCode(), 0) << peer->readAllStandardError().toStdString();
    ExpectMonthIsPlainSum(QStringLiteral("2024-03-01"), QStringLiteral("840.00"));
    ExpectMonthIsPlainSum(QStringLiteral("2024-05-01"), QStringLiteral("740.00"));

    // The other station gives up: only this station's weighings count.
    Peer(QStringLiteral("rollback"), 301);
    {
        TDbTransaction t(&station);
        t.StartTransaction();
        StoreTwo(station, t, 401, 26, 5);
        t.Commit();
    }
    ASSERT_TRUE(peer->waitForFinished(60000));
    EXPECT_EQ(peer->exitCode(), 0) << peer->readAllStandardError().toStdString();
    ExpectMonthIsPlainSum(QStringLiteral("2024-03-01"), QStringLiteral("845.00"));
    ExpectMonthIsPlainSum(QStringLiteral("2024-05-01"), QStringLiteral("745.00"));

    // A recount folds the parts the race left into one row a total, with the same sums.
    {
        TDbTransaction t(&station);
        t.StartTransaction();
        exec(station, t, QStringLiteral("execute procedure PR_UMOWY_SUMY_PRZELICZ(1)"));
        t.Commit();
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from UMOWY_SUMY where CZESC <> 0")), QStringLiteral("0"));
    ExpectMonthIsPlainSum(QStringLiteral("2024-03-01"), QStringLiteral("845.00"));
    ExpectMonthIsPlainSum(QStringLiteral("2024-05-01"), QStringLiteral("745.00"));
}
