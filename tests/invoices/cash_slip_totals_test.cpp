// The stored day totals of the cash slips: after every kind of change to a slip (stored,
// its sum, date, kind or customer edited, marked deleted and restored, its row removed,
// through the slip module too), after a fold and after a recount, the totals equal a
// plain sum of the slips worked out here, and the list's sum equals the plain sum of
// the slips it lists for every filter; two stations storing slips of one day at the
// same moment, folding and recounting meanwhile, neither wait for each other nor meet
// an update conflict, and the totals stay the plain sum; an older station's database
// with slips is upgraded to totals of what it holds.

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include "core/ModuleDataBase.h"
#include "core/support/TempDatabase.h"
#include "core/vykDbIsolation.h"
#include "core/vykDbSchema.h"
#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"
#include "invoices/cash/modKp.h"
#include "invoices/support/InvoicesFixture.h"
#include "support/SchemaMetadata.h"

using namespace DecimalLiterals;

namespace {

// The totals the slips make, worked out from the slips: every customer's (0) and each
// customer's, by day and kind.
const char *PlainTotals =
    "select DZIEN, TYP_KWITU, ID_KLIENT, SUMA, ILOSC from ("
    " select cast(K.DATA_WYSTAWIENIA as date) as DZIEN, K.TYP_KWITU, 0 as ID_KLIENT, "
    "  coalesce(sum(K.SUMA), 0) as SUMA, count(*) as ILOSC from KP_DANE K where K.USUNIETY = 0 group by 1, 2, 3"
    " union all"
    " select cast(K.DATA_WYSTAWIENIA as date), K.TYP_KWITU, K.ID_KLIENT, coalesce(sum(K.SUMA), 0), count(*) "
    "  from KP_DANE K where K.USUNIETY = 0 and K.ID_KLIENT > 0 group by 1, 2, 3) "
    "order by 1, 2, 3";

// The stored totals, each total's rows added up.
const char *StoredTotals = "select DZIEN, TYP_KWITU, ID_KLIENT, sum(SUMA), sum(ILOSC) from KP_DANE_SUMY "
                           "group by 1, 2, 3 having sum(SUMA) <> 0 or sum(ILOSC) <> 0 order by 1, 2, 3";

// Every row of a select, its columns joined by "|", in the transaction given or in one
// of its own on the connection.
QStringList Rows(TDbConnection &c, const QString &sql, TDbTransaction *in = nullptr)
{
    TDbTransaction own(&c);
    TDbTransaction *t = in ? in : &own;
    if (!t->Active())
        t->StartTransaction();
    TDbQuery q;
    q.SetConnection(&c);
    q.SetTransaction(t);
    q.SetSQL(sql);
    QStringList rows;
    for (q.Open(); !q.Eof(); q.Next()) {
        QStringList cols;
        for (int i = 0; i < q.FieldCount(); ++i)
            cols << (q.Fields(i).IsNull() ? QStringLiteral("-") : q.Fields(i).AsString());
        rows << cols.join(QLatin1Char('|'));
    }
    q.Close();
    if (!in)
        t->Commit();
    return rows;
}

void Exec(TDbConnection &c, TDbTransaction &t, const QString &sql)
{
    TDbQuery q;
    q.SetConnection(&c);
    q.SetTransaction(&t);
    q.SetSQL(sql);
    q.ExecSQL();
}

// A snapshot transaction that does not wait, as the slip module folds in.
struct Snapshot
{
    explicit Snapshot(TDbConnection &c) : t(&c)
    {
        SetSnapshotIsolation(t, true);
        t.LockTimeout = 0;
        t.StartTransaction();
    }
    TDbTransaction t;
};

// The totals a fold folded, in the transaction given.
int Fold(TDbConnection &c, TDbTransaction &t)
{
    TDbStoredProc p;
    p.SetConnection(&c);
    p.SetTransaction(&t);
    p.SetStoredProcName(QStringLiteral("KP_DANE_SUMY_ZWIN"));
    p.ExecProc();
    return p.ParamByName(QStringLiteral("ZWINIETE")).AsInteger();
}

QString Slip(int id, const char *at, int kind, const char *customer, const char *sum, int deleted = 0)
{
    return QStringLiteral("insert into KP_DANE (ID, TYP_KWITU, NR_KP, DATA_WYSTAWIENIA, ID_KLIENT, SUMA, USUNIETY) "
                          "values (%1, %2, '%1/T', %3, %4, %5, %6)")
        .arg(id)
        .arg(kind)
        .arg(at ? QStringLiteral("'%1'").arg(QLatin1String(at)) : QStringLiteral("null"))
        .arg(QLatin1String(customer), QLatin1String(sum))
        .arg(deleted);
}

} // namespace

class CashSlipTotals : public InvoicesDbTest
{
protected:
    TDbConnection &c() { return db->connection(); }

    // The stored totals equal the plain sum, also after a fold and after a recount
    // (both rolled back, so that the next change meets rows added and not folded);
    // the list's sum equals the plain sum of what it lists.
    void ExpectTotalsArePlainSums(const QString &step)
    {
        SCOPED_TRACE(step.toStdString());
        const QStringList plain = Rows(c(), QString::fromLatin1(PlainTotals));
        EXPECT_EQ(Rows(c(), QString::fromLatin1(StoredTotals)), plain);
        {
            Snapshot s(c());
            EXPECT_GE(Fold(c(), s.t), 0);
            EXPECT_EQ(Rows(c(), QString::fromLatin1(StoredTotals), &s.t), plain);
            EXPECT_EQ(Rows(c(), QStringLiteral("select count(*) from KP_DANE_SUMY where ZMIANA = 1"), &s.t),
                      QStringList{QStringLiteral("0")});
            s.t.Rollback();
        }
        {
            Snapshot s(c());
            Exec(c(), s.t, QStringLiteral("execute procedure KP_DANE_SUMY_PRZELICZ"));
            EXPECT_EQ(Rows(c(), QString::fromLatin1(StoredTotals), &s.t), plain);
            // One row a total, folded.
            EXPECT_EQ(Rows(c(), QStringLiteral("select count(*) from (select 1 as X from KP_DANE_SUMY group by DZIEN, "
                                               "TYP_KWITU, ID_KLIENT having count(*) > 1 or min(ZMIANA) <> 0)"),
                           &s.t),
                      QStringList{QStringLiteral("0")});
            s.t.Rollback();
        }
        ExpectListSumsArePlainSums();
    }

    // KP_DANE_SUMA for each filter against the plain sum of the rows the list shows.
    void ExpectListSumsArePlainSums()
    {
        struct Filter
        {
            const char *from, *to; // null: no bound
            int customer, kind;
            const char *number;
        } filters[] = {
            {nullptr, nullptr, 0, -1, ""},
            {nullptr, nullptr, 101, -1, ""},
            {nullptr, nullptr, 0, 1, ""},
            {"2031-04-01 00:00", "2031-04-01 23:59:59", 0, -1, ""},
            {"2031-04-01 15:30", "2031-04-02 08:00", 0, -1, ""}, // whole days, as the list reads them
            {"2031-04-02 00:00", nullptr, 101, 0, ""},
            {nullptr, "2031-04-01 12:00", 0, -1, ""},
            {"2031-01-01 00:00", "2031-12-31 23:59:59", 102, 1, ""},
            {nullptr, nullptr, 0, -1, "/t"},
            {"2031-04-01 00:00", "2031-04-02 00:00", 101, -1, "950"},
        };
        for (const Filter &f : filters) {
            const QString from = f.from ? QStringLiteral("'%1'").arg(QLatin1String(f.from)) : QStringLiteral("null");
            const QString to = f.to ? QStringLiteral("'%1'").arg(QLatin1String(f.to)) : QStringLiteral("null");
            const QString got =
                Rows(c(), QStringLiteral("select SUMA, ILOSC from KP_DANE_SUMA(%1, %2, %3, '%4', %5)")
                              .arg(from, to)
                              .arg(f.customer)
                              .arg(QLatin1String(f.number))
                              .arg(f.kind))
                    .value(0);
            const QString want =
                Rows(c(), QStringLiteral("select cast(coalesce(sum(SUMA), 0) as decimal(18, 2)), count(*) from "
                                         "KP_DANE_SELECT(0, %1, %2, %3, '%4', %5)")
                              .arg(from, to)
                              .arg(f.customer)
                              .arg(QLatin1String(f.number))
                              .arg(f.kind))
                    .value(0);
            EXPECT_EQ(got, want) << from.toStdString() << " " << to.toStdString() << " " << f.customer << " "
                                 << f.kind << " '" << f.number << "'";
        }
    }
};

TEST_F(CashSlipTotals, EqualPlainSumsAfterEveryKindOfChange)
{
    ExpectTotalsArePlainSums(QStringLiteral("before any slip"));
    const char *changes[] = {
        // Stored: of a customer, of another customer and kind, without a date or
        // customer, and one already deleted.
        "insert into KP_DANE (ID, TYP_KWITU, NR_KP, DATA_WYSTAWIENIA, ID_KLIENT, SUMA, USUNIETY) values "
        "(9501, 0, '9501/T', '2031-04-01 10:00', 101, 100.10, 0)",
        "insert into KP_DANE (ID, TYP_KWITU, NR_KP, DATA_WYSTAWIENIA, ID_KLIENT, SUMA, USUNIETY) values "
        "(9502, 1, '9502/T', '2031-04-01 23:59:59', 102, 20.05, 0)",
        "insert into KP_DANE (ID, TYP_KWITU, NR_KP, DATA_WYSTAWIENIA, ID_KLIENT, SUMA, USUNIETY) values "
        "(9503, 0, '9503/T', null, null, 5.00, 0)",
        "insert into KP_DANE (ID, TYP_KWITU, NR_KP, DATA_WYSTAWIENIA, ID_KLIENT, SUMA, USUNIETY) values "
        "(9504, 0, '9504/T', '2031-04-01 08:00', 101, 7.00, 1)",
        "insert into KP_DANE (ID, TYP_KWITU, NR_KP, DATA_WYSTAWIENIA, ID_KLIENT, SUMA, USUNIETY) values "
        "(9505, 1, '9505/T', '2031-04-02 00:00', 101, -3.30, 0)",
        // Edited: the sum, the date (another day, then the same day's hour), the kind,
        // the customer (another, none, back), a sum of none, a column no total reads.
        "update KP_DANE set SUMA = 110.10 where ID = 9501",
        "update KP_DANE set DATA_WYSTAWIENIA = '2031-04-02 09:00' where ID = 9501",
        "update KP_DANE set DATA_WYSTAWIENIA = '2031-04-02 17:45' where ID = 9501",
        "update KP_DANE set DATA_WYSTAWIENIA = null where ID = 9502",
        "update KP_DANE set DATA_WYSTAWIENIA = '2031-04-01 12:00' where ID = 9502",
        "update KP_DANE set TYP_KWITU = 0 where ID = 9502",
        "update KP_DANE set ID_KLIENT = 101 where ID = 9502",
        "update KP_DANE set ID_KLIENT = null where ID = 9502",
        "update KP_DANE set ID_KLIENT = 102 where ID = 9503",
        "update KP_DANE set SUMA = null where ID = 9505",
        "update KP_DANE set SUMA = 4.40, TYP_KWITU = 0, ID_KLIENT = 102, DATA_WYSTAWIENIA = '2031-04-01 01:00' "
        "where ID = 9505",
        "update KP_DANE set KLIENT_DANE = 'Budex' where ID = 9501",
        // Deleted and restored, a deleted one edited and restored, rows removed.
        "update KP_DANE set USUNIETY = 1 where ID = 9501",
        "update KP_DANE set USUNIETY = 0 where ID = 9501",
        "update KP_DANE set SUMA = 70.00, DATA_WYSTAWIENIA = '2031-04-03 10:00' where ID = 9504",
        "update KP_DANE set USUNIETY = 0 where ID = 9504",
        "delete from KP_DANE where ID = 9503",
        "update KP_DANE set USUNIETY = 1 where ID = 9502",
        "delete from KP_DANE where ID = 9502",
        "update KP_DANE set USUNIETY = 0, SUMA = 1.00 where ID = 9504 and USUNIETY = 0",
    };
    for (const char *change : changes) {
        exec(QString::fromUtf8(change));
        ExpectTotalsArePlainSums(QString::fromUtf8(change));
    }

    // Through the slip module: stored, edited, deleted.
    TModuleKp kp(nullptr, &opt());
    TItemKpData slip;
    slip.Kind = kpPayment;
    slip.Number = QStringLiteral("77/2031");
    slip.CustomerId = 101;
    TItemKpLine line;
    line.Net = line.Gross = 12.34_d;
    slip.AddLine(line);
    const int id = kp.SaveKp(slip);
    ASSERT_GT(id, 0) << kp.LastError.toStdString();
    ExpectTotalsArePlainSums(QStringLiteral("stored by the module"));
    TItemKpData edited;
    ASSERT_TRUE(kp.LoadKp(id, edited));
    edited.Lines[0]->Gross = 43.21_d;
    edited.CustomerId = 102;
    ASSERT_EQ(kp.SaveKp(edited), id) << kp.LastError.toStdString();
    ExpectTotalsArePlainSums(QStringLiteral("edited by the module"));
    const TDateTime today = QDateTimeToDelphi(QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(kp.OpenKpList(0, QString(), today, today, 102, kpPayment).value_or(-1_d), 43.21_d);
    kp.CloseKpList();
    ASSERT_TRUE(kp.DeleteKp(id)) << kp.LastError.toStdString();
    ExpectTotalsArePlainSums(QStringLiteral("deleted by the module"));
    EXPECT_EQ(kp.OpenKpList(0, QString(), today, today, 102, kpPayment).value_or(-1_d), 0_d);
    kp.CloseKpList();

    // Opening the list folds what the writes added.
    EXPECT_EQ(Rows(c(), QStringLiteral("select count(*) from KP_DANE_SUMY where ZMIANA = 1")),
              QStringList{QStringLiteral("0")});
    ExpectTotalsArePlainSums(QStringLiteral("after the list"));
}

TEST_F(CashSlipTotals, RecountOnlyInASnapshotAndFoldNothingReadCommitted)
{
    exec(Slip(9601, "2031-06-01 10:00", 0, "101", "15.00"));
    TDbTransaction t(&c());
    t.StartTransaction();
    EXPECT_EQ(Fold(c(), t), 0);
    EXPECT_THROW(Exec(c(), t, QStringLiteral("execute procedure KP_DANE_SUMY_PRZELICZ")), EDatabaseError);
    t.Rollback();
    ExpectTotalsArePlainSums(QStringLiteral("refused"));
}

// Two stations (two connections, each its own transactions) at the same moment. The
// transactions wait at most a second for a locked row, and each station's statement
// runs while the other's transaction is open: a wait would fail the statement.
TEST_F(CashSlipTotals, TwoStationsAtOnceNeitherWaitsAndTheTotalsStayPlainSums)
{
    TDbConnection other;
    other.Params = db->params();
    other.Open();
    TDbConnection &here = c();
    auto writer = [](TDbConnection &on) {
        auto t = std::make_unique<TDbTransaction>(&on);
        t->LockTimeout = 1;
        t->StartTransaction();
        return t;
    };
    // Both store slips of one day, kind and customer, interleaved, then one edits and
    // deletes one of its own while the other's are still open.
    {
        auto a = writer(here);
        auto b = writer(other);
        for (int i = 0; i < 10; ++i) {
            ASSERT_NO_THROW(Exec(here, *a, Slip(9701 + i, "2031-07-01 10:00", 0, "101", "10.01")));
            ASSERT_NO_THROW(Exec(other, *b, Slip(9801 + i, "2031-07-01 11:00", 0, "101", "20.02")));
        }
        ASSERT_NO_THROW(Exec(here, *a, QStringLiteral("update KP_DANE set SUMA = 11.11 where ID = 9701")));
        ASSERT_NO_THROW(Exec(other, *b, QStringLiteral("update KP_DANE set USUNIETY = 1 where ID = 9801")));
        // A fold by each station meanwhile takes only what is committed, and waits for no one.
        {
            Snapshot f(here);
            EXPECT_GE(Fold(here, f.t), 0);
            f.t.Commit();
        }
        ASSERT_NO_THROW(b->Commit());
        {
            Snapshot f(other);
            EXPECT_GE(Fold(other, f.t), 1);
            f.t.Commit();
        }
        ASSERT_NO_THROW(a->Commit());
    }
    ExpectTotalsArePlainSums(QStringLiteral("stored at once"));

    // Two folds at once: the second leaves the totals the first holds and raises nothing.
    {
        auto a = writer(here);
        auto b = writer(other);
        Exec(here, *a, Slip(9721, "2031-07-01 12:00", 0, "101", "1.00"));
        Exec(other, *b, Slip(9821, "2031-07-02 12:00", 1, "102", "2.00"));
        a->Commit();
        b->Commit();
        Snapshot first(here);
        Snapshot second(other);
        EXPECT_GT(Fold(here, first.t), 0);
        int folded = -1;
        ASSERT_NO_THROW(folded = Fold(other, second.t));
        EXPECT_EQ(folded, 0);
        second.t.Commit();
        first.t.Commit();
    }
    ExpectTotalsArePlainSums(QStringLiteral("folded at once"));

    // A recount while the other station stores a slip: the slip's rows stay beside the
    // recounted totals.
    {
        auto b = writer(other);
        Exec(other, *b, Slip(9822, "2031-07-01 13:00", 0, "101", "3.00"));
        TDbTransaction r(&here);
        SetSnapshotIsolation(r, true);
        r.LockTimeout = 1;
        r.StartTransaction();
        ASSERT_NO_THROW(Exec(here, r, QStringLiteral("execute procedure KP_DANE_SUMY_PRZELICZ")));
        r.Commit();
        b->Commit();
    }
    ExpectTotalsArePlainSums(QStringLiteral("recounted at once"));

    // The slip module of each station stores a slip and lists while the other's write is open.
    {
        TModuleKp kp(nullptr, &opt());
        auto b = writer(other);
        Exec(other, *b, Slip(9823, "2031-07-01 14:00", 0, "101", "4.00"));
        TItemKpData slip;
        slip.Number = QStringLiteral("9724/T");
        slip.CustomerId = 101;
        TItemKpLine line;
        line.Net = line.Gross = 5_d;
        slip.AddLine(line);
        EXPECT_GT(kp.SaveKp(slip), 0) << kp.LastError.toStdString();
        EXPECT_TRUE(kp.OpenKpList(0, QString(), 0, 0, 101, -1).has_value()) << kp.LastError.toStdString();
        kp.CloseKpList();
        b->Commit();
    }
    ExpectTotalsArePlainSums(QStringLiteral("the module beside another station"));
}

// An older station's database with slips: the upgrade's step counts them into the
// totals, and the totals then follow every write.
TEST(CashSlipTotalsUpgrade, AnUpgradedDatabaseHoldsTheTotalsOfItsSlips)
{
    vyktest::TempDatabase db(vyktest::TempDatabase::EmptyUnforced);
    UpgradeStationDatabase(db.connection(), vyktest::ReleasedSchemaScriptsBefore(1131));
    ASSERT_TRUE(db.scalar(QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'KP_DANE_SUMY'"))
                    .isEmpty());
    const QString slips[] = {
        Slip(1, "2029-12-31 23:59", 0, "101", "10.10"), Slip(2, "2030-01-01 00:00", 0, "101", "20.20"),
        Slip(3, "2030-01-01 13:00", 1, "102", "30.30"), Slip(4, nullptr, 0, "null", "40.40"),
        Slip(5, "2030-01-01 14:00", 0, "101", "50.50", 1), Slip(6, "2030-01-02 08:00", 1, "null", "null"),
    };
    for (const QString &s : slips)
        db.exec(s);
    UpgradeStationDatabase(db.connection());
    const QStringList plain = Rows(db.connection(), QString::fromLatin1(PlainTotals));
    EXPECT_EQ(plain.size(), 8);
    EXPECT_EQ(Rows(db.connection(), QString::fromLatin1(StoredTotals)), plain);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from KP_DANE_SUMY where ZMIANA <> 0")), QStringLiteral("0"));
    EXPECT_EQ(db.scalar(QStringLiteral("select SUMA || '/' || ILOSC from KP_DANE_SUMA("
                                       "'2030-01-01 12:00', '2030-01-01 12:00', 0, '', -1)")),
              QStringLiteral("50.50/2"));
    db.exec(QStringLiteral("update KP_DANE set USUNIETY = 0 where ID = 5"));
    db.exec(QStringLiteral("update KP_DANE set SUMA = 1 where ID = 1"));
    EXPECT_EQ(Rows(db.connection(), QString::fromLatin1(StoredTotals)),
              Rows(db.connection(), QString::fromLatin1(PlainTotals)));
}
