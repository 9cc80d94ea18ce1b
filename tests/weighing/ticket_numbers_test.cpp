// Weighing-ticket numbers: each format of the shared numbering setting, from the
// counters of the enterprise, given at the first or at the completing weighing; a
// counter set anew is where numbering goes on; a store that fails gives its number
// back; numbers stored before stay; a weighing that names no enterprise counts under
// the first; an older database's counters go on after the numbers given under their
// key. Two stations on one private server storing at once never take one number twice
// and leave no gap.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "core/support/FirebirdServer.h"
#include "core/support/TempDatabase.h"
#include "core/vykDbSchema.h"
#include "core/vykDbUtils.h"
#include "invoices/support/ServerStations.h"
#include "support/SchemaMetadata.h"
// The two-station helpers of the invoice tests, built into this program too.
#include "../invoices/support/ServerStations.cpp"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/support/HeldTicketCounter.h"
#include "weighing/support/WeighingFixture.h"

namespace {

QString year() { return QString::number(QDate::currentDate().year()); }
QString month() { return QStringLiteral("%1").arg(QDate::currentDate().month(), 2, 10, QLatin1Char('0')); }
QString day() { return QStringLiteral("%1").arg(QDate::currentDate().day(), 2, 10, QLatin1Char('0')); }

// A weighing stored the way the station stores it, for the tests here.
std::unique_ptr<TWeighingItem> record(TWeightOpt &o, int customer)
{
    auto w = std::make_unique<TWeighingItem>(&o);
    w->Reset(true);
    w->Parts[0]->InitTitlesFromOptions(o);
    w->Parts[0]->CustomerId = customer;
    w->Parts[0]->CustomerCode = QStringLiteral("K%1").arg(customer);
    w->Parts[0]->CustomerName = QStringLiteral("Odbiorca %1").arg(customer);
    w->Parts[0]->Tab(1).TabId = 7;
    return w;
}

TWeighingRequest request(double mass, int type, double tare = 0)
{
    TWeighingRequest r;
    r.CompanyId = 1;
    r.ScaleNumber = 1;
    r.ScaleDbId = 1;
    r.ScaleKindLetter = QStringLiteral("S");
    r.StationName = QStringLiteral("STANOWISKO-1");
    r.CarNumber = QStringLiteral("WX 1234A");
    r.Mass = mass;
    r.Tare = TDecimal::FromDouble(tare);
    r.Net = TDecimal::FromDouble(mass - tare);
    r.UserId = 1;
    r.WeighingTypeId = type;
    return r;
}

} // namespace

class TicketNumbers : public WeighingDbTest
{
protected:
    void SetUp() override
    {
        WeighingDbTest::SetUp();
        opt().RoundingIndex = 0;
        opt().DictionaryTables[0]->Active = true;
        dw = std::make_unique<TModuleDoubleWeight>(nullptr, &opt());
        exec(QStringLiteral("delete from NUMERACJA_KWITOW"));
        exec(QStringLiteral("delete from KONFIGURACJA where KLUCZ in ('FORMAT_NUM', 'TICKET_NUM_ON_FIRST')"));
    }
    void TearDown() override
    {
        dw.reset();
        WeighingDbTest::TearDown();
    }
    static void setFormat(int format)
    {
        // As the settings window writes it.
        exec(QStringLiteral("execute procedure PR_KONFIG_INSERT_UPDATE('FORMAT_NUM', '', '', %1, NULL, NULL, 0)")
                 .arg(format));
    }
    static void setOnFirst(bool on)
    {
        exec(QStringLiteral("execute procedure PR_KONFIG_INSERT_UPDATE('TICKET_NUM_ON_FIRST', '', '', 0, NULL, NULL, %1)")
                 .arg(on ? 1 : 0));
    }
    // The counter as the enterprises page reads it (customer, month, day: 0 for none).
    static int counter(int customer = 0, int month = 0, int day = 0)
    {
        TDbTransaction t(module->ConnectionVykDB);
        t.StartTransaction();
        TDbStoredProc p;
        p.SetConnection(module->ConnectionVykDB);
        p.SetTransaction(&t);
        p.SetStoredProcName(QStringLiteral("PR_POBIERZ_NUMER_KWITU"));
        p.ParamByName(QStringLiteral("ID_LIC")).SetAsInteger(1);
        const std::pair<const char *, int> key[] = {{"ID_KLIENT", customer}, {"MIESIAC", month}, {"DZIEN", day}};
        for (const auto &[name, value] : key)
            if (value > 0)
                p.ParamByName(QLatin1String(name)).SetAsInteger(value);
        p.ExecProc();
        const int n = p.ParamByName(QStringLiteral("MAX_NBR_KWITU")).AsInteger();
        t.Commit();
        return n;
    }
    static QString stored(int id)
    {
        return scalar(QStringLiteral("select NR_WAZENIA from WAZENIA where ID = %1").arg(id));
    }
    TWeighingStoreResult single(int customer, int type)
    {
        auto w = record(opt(), customer);
        return dw->DoSingleWeighing(*w, request(30000, type, 12000));
    }
    int first(int customer, int type, QString *number = nullptr)
    {
        auto w = record(opt(), customer);
        const TWeighingStoreResult r = dw->DoFirstWeighing(*w, request(14000, type));
        EXPECT_TRUE(r.Stored) << r.Reason.toStdString();
        if (number)
            *number = r.Number;
        return r.Id;
    }
    TWeighingStoreResult complete(int id)
    {
        TWeighingItem w(&opt());
        EXPECT_EQ(dw->LoadWeighing(id, 1, w), 1);
        return dw->DoSecondWeighing(w, request(35000, 1));
    }

    std::unique_ptr<TModuleDoubleWeight> dw;
};

TEST_F(TicketNumbers, EachFormatCountsUnderItsOwnKey)
{
    const QString y = year(), m = month(), d = day();
    // The same four weighings (customer, type) under each format.
    const std::pair<int, int> weighings[] = {{5, 1}, {5, 1}, {6, 2}, {5, 2}};
    const struct
    {
        int format;
        QStringList numbers;
    } cases[] = {
        {0, {"1/" + y, "2/" + y, "3/" + y, "4/" + y}},
        {1, {"1/" + y, "2/" + y, "1/" + y, "3/" + y}},
        {2, {"K5/1/1/1/" + y, "K5/1/2/2/" + y, "K6/2/1/3/" + y, "K5/2/3/4/" + y}},
        {3, {"1/" + y, "2/" + y, "1/" + y, "2/" + y}},
        {4, {"1/" + m + "/" + y, "2/" + m + "/" + y, "3/" + m + "/" + y, "4/" + m + "/" + y}},
        {5, {"1/1/" + m + "/" + y, "1/2/" + m + "/" + y, "2/1/" + m + "/" + y, "2/2/" + m + "/" + y}},
        {6,
         {"1/" + d + "/" + m + "/" + y + "/5", "2/" + d + "/" + m + "/" + y + "/5", "1/" + d + "/" + m + "/" + y + "/6",
          "3/" + d + "/" + m + "/" + y + "/5"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        exec(QStringLiteral("delete from NUMERACJA_KWITOW"));
        setFormat(c.format);
        for (int i = 0; i < 4; ++i) {
            const TWeighingStoreResult r = single(weighings[i].first, weighings[i].second);
            ASSERT_TRUE(r.Stored) << r.Reason.toStdString();
            EXPECT_EQ(r.Number, c.numbers[i]);
            EXPECT_EQ(stored(r.Id), c.numbers[i]);
        }
    }
}

TEST_F(TicketNumbers, ACounterSetAnewIsWhereNumberingGoesOn)
{
    const QString y = year();
    for (const int format : {0, 1, 4, 6}) {
        SCOPED_TRACE(format);
        exec(QStringLiteral("delete from NUMERACJA_KWITOW"));
        setFormat(format);
        // As the enterprises page writes it: the customer, month and day of the format.
        const QDate today = QDate::currentDate();
        const QString customer = (format == 1 || format == 6) ? QStringLiteral("5") : QStringLiteral("NULL");
        const QString mon = (format == 4 || format == 6) ? QString::number(today.month()) : QStringLiteral("NULL");
        const QString dd = format == 6 ? QString::number(today.day()) : QStringLiteral("NULL");
        exec(QStringLiteral("execute procedure PR_ZAPISZ_NEW_NBR_KWITU(1, 41, %1, %2, %3)").arg(customer, mon, dd));
        const int key[] = {customer == QLatin1String("NULL") ? 0 : customer.toInt(),
                           mon == QLatin1String("NULL") ? 0 : mon.toInt(), dd == QLatin1String("NULL") ? 0 : dd.toInt()};
        EXPECT_EQ(counter(key[0], key[1], key[2]), 41);
        const TWeighingStoreResult r = single(5, 1);
        ASSERT_TRUE(r.Stored) << r.Reason.toStdString();
        EXPECT_TRUE(r.Number.startsWith(QStringLiteral("42/"))) << r.Number.toStdString();
        // The page reads the counter the weighing took.
        EXPECT_EQ(counter(key[0], key[1], key[2]), 42);
    }
    // A counter kept per type does not disturb the page's counter of the enterprise.
    exec(QStringLiteral("delete from NUMERACJA_KWITOW"));
    setFormat(3);
    ASSERT_TRUE(single(5, 1).Stored);
    EXPECT_EQ(counter(), 0);
    setFormat(0);
    EXPECT_EQ(single(5, 1).Number, "1/" + y);
}

TEST_F(TicketNumbers, NumberedAtTheCompletingWeighingWhenSoSet)
{
    const QString y = year();
    setFormat(0);
    setOnFirst(false);
    QString n1, n2;
    const int a = first(5, 1, &n1);
    const int b = first(5, 1, &n2);
    EXPECT_TRUE(n1.isEmpty());
    EXPECT_TRUE(n2.isEmpty());
    EXPECT_TRUE(stored(a).isEmpty());
    // Numbered in the order they are completed.
    TWeighingStoreResult rb = complete(b);
    ASSERT_TRUE(rb.Stored) << rb.Reason.toStdString();
    EXPECT_EQ(rb.Number, "1/" + y);
    TWeighingStoreResult ra = complete(a);
    ASSERT_TRUE(ra.Stored) << ra.Reason.toStdString();
    EXPECT_EQ(ra.Number, "2/" + y);
    EXPECT_EQ(stored(a), "2/" + y);

    // Given at the first weighing (the default), the completing one keeps it.
    exec(QStringLiteral("delete from KONFIGURACJA where KLUCZ = 'TICKET_NUM_ON_FIRST'"));
    QString n3;
    const int c = first(5, 1, &n3);
    EXPECT_EQ(n3, "3/" + y);
    EXPECT_EQ(single(5, 1).Number, "4/" + y);
    TWeighingStoreResult rc = complete(c);
    ASSERT_TRUE(rc.Stored) << rc.Reason.toStdString();
    EXPECT_EQ(rc.Number, "3/" + y);
    EXPECT_EQ(counter(), 4);
}

TEST_F(TicketNumbers, NumbersStoredBeforeStay)
{
    setFormat(0);
    const int id = first(5, 1);
    exec(QStringLiteral("update WAZENIA set NR_WAZENIA = '77/2019' where ID = %1").arg(id));
    const TWeighingStoreResult r = complete(id);
    ASSERT_TRUE(r.Stored) << r.Reason.toStdString();
    EXPECT_EQ(r.Number, QStringLiteral("77/2019"));
    EXPECT_EQ(stored(id), QStringLiteral("77/2019"));
}

TEST_F(TicketNumbers, AFailedStoreGivesItsNumberBack)
{
    const QString y = year();
    setFormat(0);
    ASSERT_EQ(single(5, 1).Number, "1/" + y);
    dw->CompleteInTransaction = [](TDbTransaction *, int) { throw EDatabaseError(QStringLiteral("disk full")); };
    const int before = scalarInt(QStringLiteral("select count(*) from WAZENIA"));
    const TWeighingStoreResult failed = single(5, 1);
    EXPECT_FALSE(failed.Stored);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA")), before);
    dw->CompleteInTransaction = nullptr;
    EXPECT_EQ(single(5, 1).Number, "2/" + y);
}

// A store that ended between its commit and its numbering (the station lost or
// crashed) left its weighing waiting without a number: the next store's numbering
// numbers it first, in the order they were stored, and nothing is left waiting.
TEST_F(TicketNumbers, AWeighingLeftWaitingIsNumberedByTheNextStore)
{
    const QString y = year();
    setFormat(0);
    int waiting = 0;
    {
        TDbTransaction t(module->ConnectionVykDB);
        t.StartTransaction();
        TDbStoredProc s;
        s.SetConnection(module->ConnectionVykDB);
        s.SetTransaction(&t);
        s.SetStoredProcName(QStringLiteral("PR_WYKONAJ_POJEDYNCZE_WAZENIE"));
        const std::pair<const char *, int> values[] = {{"NR_WAGI", 1}, {"ID_FIRMA_LICENCJA", 1}, {"ID_KLIENT_WAZENIE", 5},
                                                       {"ID_TAB_1_WAZENIE", 1}, {"TYP_KWITU", 1}, {"CIEZAR_WJAZD", 30000},
                                                       {"TARA_SAMOCHODU", 10000}, {"NETTO", 20000}, {"ZAOKRAGLENIE", 0}};
        for (const auto &[name, value] : values)
            s.ParamByName(QLatin1String(name)).SetAsInteger(value);
        s.ExecProc();
        waiting = s.ParamByName(QStringLiteral("RESULT_ID")).AsInteger();
        TDbStoredProc n;
        n.SetConnection(module->ConnectionVykDB);
        n.SetTransaction(&t);
        n.SetStoredProcName(QStringLiteral("PR_KWIT_DO_NUMERACJI"));
        n.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(waiting);
        n.ParamByName(QStringLiteral("RODZAJ")).SetAsInteger(3);
        n.ParamByName(QStringLiteral("NOWY")).SetAsInteger(1);
        n.ExecProc();
        EXPECT_EQ(n.ParamByName(QStringLiteral("OCZEKUJE")).AsInteger(), 1);
        t.Commit();
    }
    EXPECT_TRUE(stored(waiting).isEmpty());
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from NUMERACJA_OCZEKUJACE")), 1);
    EXPECT_EQ(single(5, 1).Number, "2/" + y);
    EXPECT_EQ(stored(waiting), "1/" + y);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from NUMERACJA_OCZEKUJACE")), 0);
    EXPECT_EQ(counter(), 2);
}

// The numbering held by a stuck station past the lock time-out: the weighing is
// stored and told as waiting for its number, which the next numbering gives once the
// holder has ended.
TEST_F(TicketNumbers, ANumberingHeldPastItsTimeOutLeavesTheWeighingStoredAndToldWaiting)
{
    const QString y = year();
    setFormat(0);
    vyktest::THeldNumbering other(module->ConnectionVykDB->Params);
    const TWeighingStoreResult held = single(5, 1);
    EXPECT_TRUE(held.Stored) << held.Reason.toStdString();
    EXPECT_TRUE(held.NumberPending);
    EXPECT_TRUE(held.Number.isEmpty());
    EXPECT_TRUE(stored(held.Id).isEmpty());
    other.Release();
    EXPECT_EQ(single(5, 1).Number, "2/" + y);
    EXPECT_EQ(stored(held.Id), "1/" + y);
}

TEST_F(TicketNumbers, AWeighingWithoutEnterpriseCountsUnderTheDefaultOne)
{
    // A new station weighs before its enterprise is entered (no enterprise: 0), then
    // with the enterprise its settings made the default (the first).
    const QString y = year();
    for (const int format : {0, 4}) {
        SCOPED_TRACE(format);
        exec(QStringLiteral("delete from NUMERACJA_KWITOW"));
        setFormat(format);
        QStringList numbers;
        for (const int company : {0, 0, 1, 0, 1}) {
            auto w = record(opt(), 5);
            TWeighingRequest r = request(30000, 1, 12000);
            r.CompanyId = company;
            const TWeighingStoreResult s = dw->DoSingleWeighing(*w, r);
            ASSERT_TRUE(s.Stored) << s.Reason.toStdString();
            numbers << s.Number.section(QLatin1Char('/'), 0, 0);
        }
        EXPECT_EQ(numbers, QStringList({"1", "2", "3", "4", "5"}));
        // The enterprises page shows the first enterprise's counter going on.
        EXPECT_EQ(counter(0, format == 4 ? QDate::currentDate().month() : 0), 5);
        EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from NUMERACJA_KWITOW where ID_LICENCJA = 0")), 0);
    }
    // Another enterprise keeps its own counter.
    setFormat(0);
    auto w = record(opt(), 5);
    TWeighingRequest r = request(30000, 1, 12000);
    r.CompanyId = 2;
    EXPECT_EQ(dw->DoSingleWeighing(*w, r).Number, "1/" + y);
}

// An older database: counters kept for no enterprise, weighings numbered by their ids.
TEST(TicketNumberUpgrades, CountersGoOnAfterTheNumbersGivenUnderTheirKey)
{
    const int y = QDate::currentDate().year();
    vyktest::TempDatabase db(vyktest::TempDatabase::EmptyUnforced);
    UpgradeStationDatabase(db.connection(), vyktest::ReleasedSchemaScriptsBefore(1150));
    auto counter = [&](int enterprise, int year, int month, int count) {
        db.exec(QStringLiteral("insert into NUMERACJA_KWITOW (ID_LICENCJA, ROK, MIESIAC, MAX_NBR_KWITU) "
                               "values (%1, %2, %3, %4)")
                    .arg(enterprise)
                    .arg(year)
                    .arg(month > 0 ? QString::number(month) : QStringLiteral("NULL"))
                    .arg(count));
    };
    auto weighing = [&](int id, const QString &number, const QString &enterprise) {
        db.exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, DATA_WJAZD, TYP_KWITU, CIEZAR_WJAZD, "
                               "USUNIETY, WAZENIE_RECZNE, ID_OPERATOR, ID_FIRMA_LICENCJA) values (%1, '%2', 1, "
                               "current_timestamp, 0, 30000, 0, 1, 1, %3)")
                    .arg(id)
                    .arg(number, enterprise));
    };
    // A new station's first weighings under no enterprise, then two under the first
    // (numbered 1 and 2 again); a monthly counter of no enterprise only.
    counter(0, y, 0, 3);
    counter(1, y, 0, 2);
    counter(0, y, 3, 7);
    // Numbered by their ids before the counters: the first enterprise (or none) up to
    // 40 last year and 21 this year, the second up to 9; a counter's number is not one.
    weighing(40, QStringLiteral("40/%1").arg(y - 1), QStringLiteral("NULL"));
    weighing(20, QStringLiteral("20/%1").arg(y), QStringLiteral("1"));
    weighing(21, QStringLiteral("21/%1").arg(y), QStringLiteral("0"));
    weighing(9, QStringLiteral("9/%1").arg(y), QStringLiteral("2"));
    weighing(50, QStringLiteral("30/%1").arg(y), QStringLiteral("1"));
    weighing(51, QStringLiteral("K5/1/1/31/%1").arg(y), QStringLiteral("1"));
    UpgradeStationDatabase(db.connection(), StationSchemaScripts());
    EXPECT_EQ(db.scalar(QStringLiteral("select list(ID_LICENCJA || '/' || ROK || '/' || coalesce(MIESIAC, 0) || ':' || "
                                       "MAX_NBR_KWITU, ' ') from (select * from NUMERACJA_KWITOW order by ID_LICENCJA, "
                                       "ROK, coalesce(MIESIAC, 0))")),
              QStringLiteral("1/%1/0:40 1/%2/0:21 1/%2/3:7 2/%2/0:9").arg(y - 1).arg(y));
    // The next weighing of no enterprise and of the second go on after them.
    auto next = [&](int id, const QString &enterprise) {
        weighing(id, QStringLiteral("%1/%2").arg(id).arg(y), enterprise);
        db.exec(QStringLiteral("execute procedure PR_NADAJ_NUMER_KWITU(%1, 3, 1)").arg(id));
        return db.scalar(QStringLiteral("select NR_WAZENIA from WAZENIA where ID = %1").arg(id));
    };
    EXPECT_EQ(next(60, QStringLiteral("0")), QStringLiteral("22/%1").arg(y));
    EXPECT_EQ(next(61, QStringLiteral("2")), QStringLiteral("10/%1").arg(y));
}

// Two stations on one private server.
namespace {

const char *PeerVariable = "VYK_TICKET_PEER"; // mode|server|database|password

// The other station: stores a single weighing with its number, says "held <number>",
// holds its transaction a moment, then commits ("commit") or rolls back.
int runPeer(const QString &call)
{
    const QStringList p = call.split(QLatin1Char('|'));
    try {
        TDbConnection c;
        c.Params = vyktest::ServerStationParams(p[1], p[2], p[3]);
        c.Open();
        TDbTransaction t(&c);
        t.StartTransaction();
        TDbStoredProc s;
        s.SetConnection(&c);
        s.SetTransaction(&t);
        s.SetStoredProcName(QStringLiteral("PR_WYKONAJ_POJEDYNCZE_WAZENIE"));
        s.ParamByName(QStringLiteral("NR_WAGI")).SetAsInteger(1);
        s.ParamByName(QStringLiteral("ID_FIRMA_LICENCJA")).SetAsInteger(1);
        s.ParamByName(QStringLiteral("ID_KLIENT_WAZENIE")).SetAsInteger(5);
        s.ParamByName(QStringLiteral("ID_TAB_1_WAZENIE")).SetAsInteger(1);
        s.ParamByName(QStringLiteral("TYP_KWITU")).SetAsInteger(1);
        s.ParamByName(QStringLiteral("CIEZAR_WJAZD")).SetAsInteger(30000);
        s.ParamByName(QStringLiteral("TARA_SAMOCHODU")).SetAsInteger(10000);
        s.ParamByName(QStringLiteral("NETTO")).SetAsInteger(20000);
        s.ParamByName(QStringLiteral("ZAOKRAGLENIE")).SetAsInteger(0);
        s.ExecProc();
        const int id = s.ParamByName(QStringLiteral("RESULT_ID")).AsInteger();
        TDbStoredProc n;
        n.SetConnection(&c);
        n.SetTransaction(&t);
        n.SetStoredProcName(QStringLiteral("PR_NADAJ_NUMER_KWITU"));
        n.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(id);
        n.ParamByName(QStringLiteral("RODZAJ")).SetAsInteger(3);
        n.ParamByName(QStringLiteral("NOWY")).SetAsInteger(1);
        n.ExecProc();
        std::printf("held %s\n", qPrintable(n.ParamByName(QStringLiteral("NR_WAZENIA")).AsString()));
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

class TicketNumbersTwoStations : public WeighingTest
{
protected:
    static void SetUpTestSuite()
    {
        WeighingTest::SetUpTestSuite();
        server = new vyktest::FirebirdServer;
        if (!server->running())
            return;
        TDbConnection admin;
        admin.Params = params();
        CreateStationDatabase(admin);
        admin.Close();
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
        WeighingTest::TearDownTestSuite();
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
        WeighingTest::SetUp();
        opt().RoundingIndex = 0;
        module = std::make_unique<TModuleDataBase>();
        module->ConnectionVykDB->Params = params();
        module->ConnectionVykDB->Open();
        dw = std::make_unique<TModuleDoubleWeight>(nullptr, &opt());
    }
    void TearDown() override
    {
        dw.reset();
        module.reset();
        WeighingTest::TearDown();
    }
    QString Peer(const QString &mode)
    {
        peer = vyktest::StartSecondRun(
            PeerVariable, QStringList({mode, server->server(), server->databasePath(QStringLiteral("station.fdb")),
                                       server->adminPassword()})
                              .join(QLatin1Char('|')));
        QString error;
        const QString held = vyktest::WaitUntilHeld(*peer, &error);
        EXPECT_FALSE(held.isEmpty()) << error.toStdString();
        return held;
    }
    QStringList Numbers()
    {
        TDbTransaction t(module->ConnectionVykDB);
        TDbQuery q;
        q.SetTransaction(&t);
        q.SetSQL(QStringLiteral("select NR_WAZENIA from WAZENIA order by ID"));
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next())
            out << q.Fields(0).AsString();
        t.Commit();
        return out;
    }
    TWeighingStoreResult Store()
    {
        auto w = record(opt(), 5);
        return dw->DoSingleWeighing(*w, request(30000, 1, 12000));
    }

    // The other station's program has ended (waited for, or seen meanwhile).
    bool peerEnded()
    {
        if (peer->state() == QProcess::NotRunning)
            return peer->exitStatus() == QProcess::NormalExit;
        return peer->waitForFinished(60000);
    }

    static inline vyktest::FirebirdServer *server = nullptr;
    std::unique_ptr<TModuleDataBase> module;
    std::unique_ptr<TModuleDoubleWeight> dw;
    std::unique_ptr<QProcess> peer;
};

TEST_F(TicketNumbersTwoStations, NeitherTwiceNorAGap)
{
    const QString y = year();
    // The counter row is new (made by the other station) and then existing: this
    // station's store waits for the other's and takes the number after it.
    for (const QString &expectHeld : {"1/" + y, "3/" + y}) {
        const QString held = Peer(QStringLiteral("commit"));
        EXPECT_EQ(held, expectHeld);
        const TWeighingStoreResult r = Store();
        ASSERT_TRUE(r.Stored) << r.Reason.toStdString();
        EXPECT_EQ(r.Number, QStringLiteral("%1/%2").arg(held.section(QLatin1Char('/'), 0, 0).toInt() + 1).arg(y));
        // The other station's end may have been seen already.
        ASSERT_TRUE(peerEnded());
        EXPECT_EQ(peer->exitCode(), 0) << peer->readAllStandardError().toStdString();
    }
    // The other station gives up: this one takes the number it held.
    const QString dropped = Peer(QStringLiteral("rollback"));
    EXPECT_EQ(dropped, "5/" + y);
    const TWeighingStoreResult r = Store();
    ASSERT_TRUE(r.Stored) << r.Reason.toStdString();
    EXPECT_EQ(r.Number, dropped);
    ASSERT_TRUE(peerEnded());
    EXPECT_EQ(peer->exitCode(), 0);

    const QStringList numbers = Numbers();
    EXPECT_EQ(numbers, QStringList({"1/" + y, "2/" + y, "3/" + y, "4/" + y, "5/" + y}));
}
