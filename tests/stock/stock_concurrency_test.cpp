// Two stations on one Firebird server book the same store and product at the same
// moment: no weighing and no operation is refused, and the kept levels come out
// exact, as the operations sum them.
#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <barrier>
#include <thread>

#include "core/support/FirebirdServer.h"
#include "stock/support/StockFixture.h"
#include "support/StationTemplate.h"
#include "weighing/record/modDoubleWeight.h"

using namespace DecimalLiterals;

namespace {

class StockConcurrency : public StockDbTest
{
protected:
    void SetUp() override
    {
        StockDbTest::SetUp();
        if (!server.installed())
            GTEST_SKIP() << "no Firebird server binaries";
        ASSERT_TRUE(server.running()) << server.error().toStdString();
        path = server.databasePath(QStringLiteral("station.fdb"));
        admin = std::make_unique<TDbConnection>();
        admin->Params = params();
        vyktest::OpenStationCopy(*admin, path);
        store = Run<int>(*admin, [](TModuleStore &m) {
            int id = 0, result = 0;
            m.AddStore(QStringLiteral("Plac"), id, result);
            return id;
        });
        product = scalarOn(QStringLiteral("select gen_id(GEN_TAB_1_ID, 1) from rdb$database")).toInt();
        execOn(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC) values (%1, 'PS', 'Piasek')").arg(product));
        ASSERT_TRUE(Run<bool>(*admin, [&](TModuleStore &m) { return m.AddProductToStore(nullptr, store, product); }));
    }
    QStringList params() const
    {
        return {QStringLiteral("Database=") + path, QStringLiteral("Server=") + server.server(),
                QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Password=") + server.adminPassword(),
                QStringLiteral("Protocol=TCPIP"), QStringLiteral("CharacterSet=UTF8")};
    }
    template <typename R, typename F>
    R Run(TDbConnection &c, F &&f)
    {
        TModuleStore m(nullptr, &opt(), &c);
        return f(m);
    }
    QString scalarOn(const QString &sql)
    {
        TDbTransaction t(admin.get());
        TDbQuery q;
        q.SetConnection(admin.get());
        q.SetTransaction(&t);
        q.SetSQL(sql);
        t.StartTransaction();
        q.Open();
        const QString v = q.Eof() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString();
        q.Close();
        t.Commit();
        return v;
    }
    void execOn(const QString &sql) { admin->ExecuteDirect(sql); }
    TDecimal Level() const
    {
        return TDecimal::FromString(const_cast<StockConcurrency *>(this)->scalarOn(
            QStringLiteral("select coalesce(sum(PRZ_WAZ + PRZ_RECZ + WYD_WAZ + WYD_RECZ), 0) from MAGAZYN_STANY")));
    }
    TDecimal Summed()
    {
        return TDecimal::FromString(scalarOn(QStringLiteral(
            "select coalesce(sum(iif(ID_TYP_WAZENIA in (1, 3), NETTO, -NETTO)), 0) from MAGAZYN_OPERACJE where USUNIETY = 0")));
    }
    // A single weighing of the product on a station of its own.
    bool Weigh(TDbConnection &c, int type, double gross, double tare)
    {
        TModuleDoubleWeight dw(nullptr, &opt(), &c);
        TWeighingItem w(&opt());
        w.Reset(true);
        w.Parts[0]->Tab(1).TabId = product;
        TWeighingRequest r = Request(type, gross);
        r.Tare = TDecimal::FromDouble(tare);
        return dw.DoSingleWeighing(w, r).Stored;
    }

    vyktest::FirebirdServer server;
    QString path;
    std::unique_ptr<TDbConnection> admin;
    int store = 0, product = 0;
};

} // namespace

// One station holds the month's level row in an open transaction while the other
// stores a weighing of the same product: the weighing waits for it, then is stored
// beside it (commit) or over it (rollback).
TEST_F(StockConcurrency, AWeighingIsStoredWhileAnotherStationHoldsTheLevel)
{
    for (bool commitFirst : {true, false}) {
        TDbConnection a, b;
        a.Params = b.Params = params();
        a.Open();
        b.Open();
        TModuleStore ma(nullptr, &opt(), &a);
        // The month's level row is there, so the station below updates it.
        ASSERT_GT(ma.AddStockOperation(store, product, 3, 0, 0, 0, 0, 1, 0, 0, QString(), QDateTime::currentDateTime()), 0);
        const TDecimal before = Level();
        auto ta = ma.NewTransaction();
        ta->StartTransaction();
        ASSERT_GT(ma.AddStockOperation(store, product, 3, 0, 0, 0, 0, 100, 0, 0, QString(), QDateTime::currentDateTime(),
                                       ta.get()),
                  0);
        std::atomic<bool> stored{false};
        std::thread other([&] { stored = Weigh(b, 0, 3000, 1000); });
        QThread::msleep(400);
        EXPECT_FALSE(stored.load()) << "it waits for the other station's level row";
        if (commitFirst)
            ta->Commit();
        else
            ta->Rollback();
        other.join();
        EXPECT_TRUE(stored.load()) << (commitFirst ? "after a commit" : "after a rollback");
        EXPECT_EQ(Level(), before + 2000 + (commitFirst ? 100 : 0));
        EXPECT_EQ(Level(), Summed());
    }
}

TEST_F(StockConcurrency, TwoStationsBookingAtOnceAreNeverRefused)
{
    constexpr int rounds = 12;
    std::barrier start(2);
    std::atomic<int> refused{0}, stored{0};
    auto station = [&](int n) {
        TDbConnection c;
        c.Params = params();
        c.Open();
        TModuleStore m(nullptr, &opt(), &c);
        for (int r = 0; r < rounds; ++r) {
            start.arrive_and_wait();
            const bool w = Weigh(c, n == 0 ? 0 : 1, 10000 + 100 * r + n, 4000);
            const int op = m.AddStockOperation(store, product, n == 0 ? 4 : 3, 0, 0, 0, 0, 10 + r, 0, 0, QString(),
                                               QDateTime::currentDateTime());
            (w ? stored : refused) += 1;
            (op > 0 ? stored : refused) += 1;
        }
        c.Close();
    };
    std::thread a(station, 0), b(station, 1);
    a.join();
    b.join();
    EXPECT_EQ(refused.load(), 0);
    EXPECT_EQ(stored.load(), 4 * rounds);
    TDecimal expected;
    for (int r = 0; r < rounds; ++r)
        expected += (10000 + 100 * r - 4000) - (10000 + 100 * r + 1 - 4000) - (10 + r) + (10 + r);
    EXPECT_EQ(Level(), expected);
    EXPECT_EQ(Level(), Summed());
    EXPECT_EQ(scalarOn(QStringLiteral("select count(*) from MAGAZYN_OPERACJE where USUNIETY = 0")).toInt(), 4 * rounds);
    // Folded into one row per month again by a recount, with the same level.
    ASSERT_TRUE(Run<bool>(*admin, [](TModuleStore &m) { return m.RecalculateStock(0, 0, 0); }));
    EXPECT_EQ(Level(), expected);
}

// Each station weighs a lorry in and the other weighs it out, both at the same moments:
// every weighing is booked once, in the row its first weighing wrote, and the level
// comes out exact.
TEST_F(StockConcurrency, LorriesWeighedInOnOneStationAndOutOnTheOther)
{
    constexpr int rounds = 8;
    std::barrier step(2);
    int in[2][rounds] = {};
    std::atomic<int> refused{0};
    auto station = [&](int n) {
        TDbConnection c;
        c.Params = params();
        c.Open();
        TModuleDoubleWeight dw(nullptr, &opt(), &c);
        for (int r = 0; r < rounds; ++r) {
            TWeighingItem w(&opt());
            w.Reset(true);
            w.Parts[0]->Tab(1).TabId = product;
            step.arrive_and_wait();
            const TWeighingStoreResult s = dw.DoFirstWeighing(w, Request(n, 20000 + 100 * r + 50 * n));
            in[n][r] = s.Stored ? s.Id : 0;
            step.arrive_and_wait();
            TWeighingItem out(&opt());
            if (in[1 - n][r] == 0 || dw.LoadWeighing(in[1 - n][r], 1, out) != 1
                || !dw.DoSecondWeighing(out, Request(1 - n, 5000 + r)).Stored)
                ++refused;
        }
        c.Close();
    };
    std::thread a(station, 0), b(station, 1);
    a.join();
    b.join();
    EXPECT_EQ(refused.load(), 0);
    // Station 0 weighs in receipts, station 1 issues 50 kg heavier each.
    EXPECT_EQ(Level(), TDecimal(-50 * rounds));
    EXPECT_EQ(Level(), Summed());
    EXPECT_EQ(scalarOn(QStringLiteral("select count(*) from MAGAZYN_OPERACJE O join WAZENIA W on W.ID = O.ID_WAZENIA "
                                      "where O.USUNIETY = 0 and O.ID = W.ID_MAGAZYN_OPERACJE_REZ - 1"))
                  .toInt(),
              2 * rounds);
    EXPECT_EQ(scalarOn(QStringLiteral("select count(*) from MAGAZYN_OPERACJE where USUNIETY = 0")).toInt(), 2 * rounds);
}

// A recount runs again and again while another station books: each booking is the
// first of its month (a new level row), made while the recount deletes and sums.
// Every booking counts once, whether a recount saw it or not.
TEST_F(StockConcurrency, ARecountWhileBookingsRunCountsEachBookingOnce)
{
    // Enough operations for the recount to take a while.
    ASSERT_GT(Run<int>(*admin, [&](TModuleStore &m) {
                  return m.AddStockOperation(store, product, 3, 0, 0, 0, 0, 5, 0, 0, QString(),
                                             QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
              }),
              0);
    execOn(QStringLiteral("execute block as declare i integer = 0; declare mp integer; begin "
                          "select first 1 ID_MAGAZYN_PRODUKT from MAGAZYN_OPERACJE into :mp; "
                          "while (i < 40000) do begin "
                          "insert into MAGAZYN_OPERACJE (ID_MAGAZYN, ID_PRODUKT, ID_MAGAZYN_PRODUKT, ID_TYP_WAZENIA, "
                          "NETTO, DATA_OPERACJI) values (%1, %2, :mp, 3, 1, dateadd(mod(:i, 48) month to "
                          "timestamp '2020-01-01 08:00')); i = i + 1; end end")
               .arg(store)
               .arg(product));
    ASSERT_TRUE(Run<bool>(*admin, [](TModuleStore &m) { return m.RecalculateStock(0, 0, 0); }));
    ASSERT_EQ(Level(), Summed());

    constexpr int bookings = 120;
    std::atomic<bool> booking{true};
    std::atomic<int> refused{0}, recounts{0}, failedRecounts{0};
    std::thread recounter([&] {
        TDbConnection c;
        c.Params = params();
        c.Open();
        TModuleStore m(nullptr, &opt(), &c);
        while (booking.load()) {
            (m.RecalculateStock(0, 0, 0) ? recounts : failedRecounts) += 1;
        }
        c.Close();
    });
    {
        TDbConnection c;
        c.Params = params();
        c.Open();
        TModuleStore m(nullptr, &opt(), &c);
        for (int i = 0; i < bookings; ++i) {
            // A month no operation has had yet: the booking makes its level row.
            const QDateTime when(QDate(1990, 1, 1).addMonths(i), QTime(9, 0));
            if (m.AddStockOperation(store, product, 3, 0, 0, 0, 0, 7, 0, 0, QString(), when) <= 0)
                ++refused;
            QThread::msleep(3);
        }
        c.Close();
    }
    booking = false;
    recounter.join();
    EXPECT_EQ(refused.load(), 0);
    EXPECT_GT(recounts.load(), 0);
    EXPECT_EQ(failedRecounts.load(), 0);
    EXPECT_EQ(Summed(), TDecimal(5 + 40000 + 7 * bookings));
    EXPECT_EQ(Level(), Summed());
    ASSERT_TRUE(Run<bool>(*admin, [](TModuleStore &m) { return m.RecalculateStock(0, 0, 0); }));
    EXPECT_EQ(Level(), Summed());
}
