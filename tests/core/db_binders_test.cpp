// The binders, the one transaction pattern, the settings table and the grid model,
// against a throwaway station database.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTableView>

#include "core/ModuleCommonDB.h"
#include "core/ModuleDataBase.h"
#include "core/vykDbModel.h"
#include "core/vykDbUtils.h"
#include "core/support/TempDatabase.h"

using vyktest::TempDatabase;

namespace {

// Station options as the settings-table routines see them: 11 tables and 8 info fields.
class FakeTables : public IStationTableSettings
{
public:
    // One name with its active flag, the pair that GetTableSetting and SetTableSetting pass across
    // the interface.
    struct Setting
    {
        QString Name;
        bool Active = false;
    };
    Setting Customer;
    // One slot more than the count, so that the table number is the index: tables 1 to 11 use
    // slots 1 to 11 and slot 0 stays empty. Infos does the same for 1 to 8.
    Setting Tables[12];
    Setting Infos[9];
    int DictionaryTableCount() const override { return 11; }
    int InfoFieldCount() const override { return 8; }
    // For a number outside the range it returns false and leaves name and active as the caller had
    // them.
    bool GetTableSetting(TTableSettingKind kind, int n, QString &name, bool &active) const override
    {
        const Setting *s = find(kind, n);
        if (!s)
            return false;
        name = s->Name;
        active = s->Active;
        return true;
    }
    void SetTableSetting(TTableSettingKind kind, int n, const QString &name, bool active) override
    {
        // find is shared with the const getter and so returns a const pointer. The cast takes that
        // const off again, in a method that is itself non-const. A number out of range is ignored
        // without a report.
        if (Setting *s = const_cast<Setting *>(find(kind, n))) {
            s->Name = name;
            s->Active = active;
        }
    }

private:
    // The one place that knows the valid numbers: 0 for the customer table, 1 to 11 for tables, 1
    // to 8 for info fields. Table 12 gives nullptr, although the enum value is right.
    const Setting *find(TTableSettingKind kind, int n) const
    {
        switch (kind) {
        case tskCustomerTable:
            return n == 0 ? &Customer : nullptr;
        case tskDictionaryTable:
            return n >= 1 && n <= 11 ? &Tables[n] : nullptr;
        case tskInfoField:
            return n >= 1 && n <= 8 ? &Infos[n] : nullptr;
        }
        // Reached only with a kind that is none of the three cases.
        return nullptr;
    }
};

// Gives each test a fresh database, an open station connection and a settings module working on
// the fake tables. The tests use db to prepare rows and to check what was stored, beside the
// module's own connection.
class Binders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        module = std::make_unique<TModuleDataBase>();
        module->ConnectionVykDB->Params = db.params();
        module->ConnectionVykDB->Open();
        // Gets the address of tables, so what a test puts into the fake later is what
        // SaveTableNames will see.
        common = std::make_unique<TModuleCommonDB>(nullptr, &tables);
    }
    void TearDown() override
    {
        // Released in the reverse of the order in SetUp, so common goes while the module and its
        // connection still exist.
        common.reset();
        module.reset();
    }
    // Declared first and so destroyed last, after the module that is connected to it.
    TempDatabase db;
    std::unique_ptr<TModuleDataBase> module;
    FakeTables tables;
    std::unique_ptr<TModuleCommonDB> common;
};

} // namespace

// The new condition is put in brackets, so an "or" inside it cannot change the meaning of the
// rest. The first one brings the "where", later ones are joined with "and"; an upper-case WHERE
// counts too, as the third case shows.
TEST(AddSqlCondition, JoinsWithWhereOrAnd)
{
    struct Case
    {
        const char *sql, *cond, *expected;
    } cases[] = {
        {"select * from W", "A = :A", "select * from W where (A = :A)"},
        {"select * from W where (A = :A)", "B = :B", "select * from W where (A = :A) and (B = :B)"},
        {"select * from W WHERE x = 1", "B = :B", "select * from W WHERE x = 1 and (B = :B)"},
        {"select * from W where\nx = 1", "B = :B", "select * from W where\nx = 1 where (B = :B)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AddSqlCondition(QString::fromUtf8(c.sql), QString::fromUtf8(c.cond)), QString::fromUtf8(c.expected));
}

TEST_F(Binders, BindToTheStationConnection)
{
    TDbTransaction t;
    InitTransaction(&t);
    EXPECT_EQ(t.Connection(), module->ConnectionVykDB);
    // With both flags off, a transaction ends where the code commits or rolls back, which the
    // tests below depend on.
    EXPECT_FALSE(t.AutoCommit);
    EXPECT_FALSE(t.AutoStop);

    TDbStoredProc p;
    PrepareStoredProc(&p, &t, QStringLiteral("PR_KONFIG_SELECT"));
    EXPECT_TRUE(p.Prepared());
    // The parameters are known as soon as the procedure is prepared, so callers can fill them by
    // name without describing them first.
    EXPECT_NE(p.FindParam(QStringLiteral("KLUCZ")), nullptr);
    EXPECT_NE(p.FindParam(QStringLiteral("WARTOSC_BOOL")), nullptr);
    EXPECT_FALSE(t.Active()); // binders never start

    // An empty name only rebinds.
    TDbTransaction other;
    InitTransaction(&other);
    PrepareStoredProc(&p, &other, QString());
    EXPECT_EQ(p.Transaction(), &other);
    EXPECT_EQ(p.StoredProcName(), QStringLiteral("PR_KONFIG_SELECT"));
    // Changing the transaction keeps the statement prepared; it does not have to be given its name
    // again.
    EXPECT_TRUE(p.Prepared());

    TDbQuery q;
    PrepareQuery(&q, &t, QStringLiteral("select KLUCZ from KONFIGURACJA where KLUCZ = :K"));
    EXPECT_TRUE(q.Prepared());
    EXPECT_EQ(q.Transaction(), &t);
}

TEST_F(Binders, RefreshQueryCommitsReopensAndLocates)
{
    // arg replaces both places of %1, so i = 3 inserts the key 'K3' with the value 3.
    for (int i = 1; i <= 5; ++i)
        db.exec(QStringLiteral("insert into KONFIGURACJA (KLUCZ, WARTOSC_INT) values ('K%1', %1)").arg(i));
    TDbTransaction t;
    InitTransaction(&t);
    TDbQuery q;
    PrepareQuery(&q, &t, QStringLiteral("select ID, KLUCZ from KONFIGURACJA where KLUCZ starting with 'K' order by ID"));
    TDbGridModel model;
    // The model is attached while the query is still closed, so the rows counted below come from
    // its reaction to Open.
    model.SetDataSet(&q);
    q.Open();
    EXPECT_TRUE(t.Active());
    // A list opens on its rows: the model fetches its first batch itself, whatever a
    // view would ask for.
    EXPECT_EQ(model.rowCount(), 5);
    // Fetches whatever a first batch might have left. The count must stay 5, so no row is added
    // twice.
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    EXPECT_EQ(model.rowCount(), 5);
    // The database gives out the IDs, so the one of K3 is looked up and not assumed to be 3.
    const int thirdId = db.scalar(QStringLiteral("select ID from KONFIGURACJA where KLUCZ = 'K3'")).toInt();

    RefreshQuery(&q, thirdId);
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.FieldByName(QStringLiteral("KLUCZ")).AsString(), QStringLiteral("K3"));
    EXPECT_EQ(model.rowCount(), 5); // reloaded once, after the controls came back, on its rows

    // An ID of 0 means no row to look for: the query stays on its first record.
    RefreshQuery(&q, 0);
    EXPECT_EQ(q.RecNo(), 1);
    // An ID that is not in the result leaves the query at its end, which tells the caller that the
    // row was not found. The controls must be enabled again in this case too.
    RefreshQuery(&q, 999999);
    EXPECT_TRUE(q.Eof());
    EXPECT_FALSE(q.ControlsDisabled());

    // The model shows the station's regional format and the field names.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("KLUCZ"));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("K1"));
}

TEST_F(Binders, GridModelFormatsValues)
{
    TDbTransaction t;
    InitTransaction(&t);
    TDbQuery q;
    // rdb$database holds exactly one row, so this select gives one row of constants: a scaled
    // number, a floating one, a timestamp and a NULL.
    PrepareQuery(&q, &t,
                 QStringLiteral("select cast(12.5 as numeric(18,2)) as N, cast(0.25 as double precision) as D,"
                                " cast('2024-01-02 03:04:05' as timestamp) as TS, cast(null as integer) as E"
                                " from rdb$database"));
    TDbGridModel model;
    model.SetDataSet(&q);
    // The columns are shown in this order, not in that of the select: TS is column 0 and N is
    // column 1. One title is given for four columns, so the other three fall back to their field
    // names.
    model.SetColumns({QStringLiteral("TS"), QStringLiteral("N"), QStringLiteral("D"), QStringLiteral("E")},
                     {QStringLiteral("Czas")});
    q.Open();
    QTableView view;
    view.setModel(&model);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Czas"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("N"));
    // The scale of the field decides the decimals: numeric(18,2) shows 12.5 as 12,50, while the
    // double 0.25 shows as 0,25.
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("12,50"));
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("0,25"));
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), FormatDateTimeRegional(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))));
    // NULL is shown as an empty text, not as 0.
    EXPECT_EQ(model.data(model.index(0, 3)).toString(), QString());
    // The edit role returns the number itself; the decimal comma belongs to the display text
    // alone.
    EXPECT_DOUBLE_EQ(model.data(model.index(0, 1), Qt::EditRole).toDouble(), 12.5);
    t.Commit();
    q.Close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(Binders, FailedOperationLeavesNothingAndCallersTransactionIsTheirs)
{
    // A caller's transaction: the called step writes, the caller decides.
    auto step = [](TDbTransaction *callers, const QString &key) {
        // Each call prepares its own procedure on the caller's transaction, so two calls share
        // nothing but that transaction.
        TDbStoredProc p;
        PrepareStoredProc(&p, callers, QStringLiteral("PR_KONFIG_INSERT_UPDATE"));
        p.ParamByName(QStringLiteral("KLUCZ")).SetAsString(key);
        p.ExecProc(); // neither commits nor rolls back
    };
    TDbTransaction t;
    InitTransaction(&t);
    t.StartTransaction();
    step(&t, QStringLiteral("A1"));
    step(&t, QStringLiteral("A2"));
    EXPECT_TRUE(t.Active());
    // Takes back A1 and A2 together, since neither step committed. The same step followed by
    // Commit, further down, keeps its row.
    t.Rollback();
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from KONFIGURACJA where KLUCZ in ('A1', 'A2')")),
              QStringLiteral("0"));
    t.StartTransaction();
    step(&t, QStringLiteral("A1"));
    t.Commit();
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from KONFIGURACJA where KLUCZ = 'A1'")), QStringLiteral("1"));
}

TEST_F(Binders, SettingsReadAndWriteWithNullsAndDefaults)
{
    // Start values that differ from the defaults: they show that a missing key counts as a
    // successful read and that both out values are filled with "def" and 42.
    QString text = QStringLiteral("untouched");
    int i = -7;
    EXPECT_TRUE(common->ReadDatabaseSetting(QStringLiteral("NO_SUCH_KEY"), text, i, QStringLiteral("def"), 42));
    EXPECT_EQ(text, QStringLiteral("def"));
    EXPECT_EQ(i, 42);

    common->WriteDatabaseSetting(QStringLiteral("FORMAT_NUM"), QStringLiteral("x"), QStringLiteral("y"), 3, 0, true);
    // The second write to the same key replaces the whole row: the texts become empty, 3 becomes 5
    // and the flag is cleared.
    common->WriteDatabaseSetting(QStringLiteral("FORMAT_NUM"), QString(), QString(), 5, 0, false);
    EXPECT_TRUE(common->ReadDatabaseSetting(QStringLiteral("FORMAT_NUM"), text, i, QStringLiteral("def"), 0));
    // The stored empty text comes back, not "def": the default does not stand in for a value that
    // is present but empty.
    EXPECT_EQ(text, QString());
    EXPECT_EQ(i, 5);
    // coalesce would turn a NULL into the word 'null', so an empty answer shows that an empty text
    // is stored as such.
    EXPECT_EQ(db.scalar(QStringLiteral("select coalesce(WARTOSC_2, 'null') from KONFIGURACJA where KLUCZ = 'FORMAT_NUM'")),
              QString());
    EXPECT_EQ(db.scalar(QStringLiteral("select WARTOSC_BOOL from KONFIGURACJA where KLUCZ = 'FORMAT_NUM'")),
              QStringLiteral("0"));
    // A date-time of 0 is stored as NULL, not as the date 0.
    EXPECT_EQ(db.scalar(QStringLiteral("select coalesce(cast(WARTOSC_DATETIME as varchar(30)), 'null') from KONFIGURACJA"
                                       " where KLUCZ = 'FORMAT_NUM'")),
              QStringLiteral("null"));
    // Starts at 1.0 so that the 0.0 read back is known to come from the call: a NULL date gives
    // the default.
    TDateTime when = 1.0;
    EXPECT_TRUE(common->ReadDatabaseSettingDateTime(QStringLiteral("FORMAT_NUM"), when, 0.0));
    EXPECT_EQ(when, 0.0);

    const QDateTime stamp(QDate(2025, 5, 6), QTime(7, 8, 9));
    // One row holds a text, a flag and a date side by side; the typed readers below each take
    // their own part of it.
    common->WriteDatabaseSetting(QStringLiteral("KLUCZ_TEKST_FLAGA"), QStringLiteral("tajne"), QString(), 0,
                                 QDateTimeToDelphi(stamp), true);
    bool flag = false;
    EXPECT_TRUE(common->ReadDatabaseSettingTextBool(QStringLiteral("KLUCZ_TEKST_FLAGA"), text, flag, QString(), false));
    EXPECT_EQ(text, QStringLiteral("tajne"));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(common->ReadDatabaseSettingDateTime(QStringLiteral("KLUCZ_TEKST_FLAGA"), when, 0.0));
    EXPECT_EQ(DelphiToQDateTime(when), stamp);
    // Keys are exact: the lower-case twin is another key.
    EXPECT_TRUE(common->ReadDatabaseSettingBool(QStringLiteral("klucz_tekst_flaga"), flag, true));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(common->ReadDatabaseSettingBool(QStringLiteral("TICKET_NUM_ON_FIRST"), flag, true));
    EXPECT_TRUE(flag);

    // The schema version written by the set-up is readable as a setting.
    EXPECT_TRUE(common->ReadDatabaseSetting(QStringLiteral("db_ver"), text, i, QString(), 0));
    EXPECT_FALSE(text.isEmpty());

    // Without a connection the reads fail and leave the out values alone.
    module->ConnectionVykDB->Close();
    text = QStringLiteral("kept");
    // A closed connection gives false, unlike a missing key, which gives true and the default.
    // Callers can tell the two apart.
    EXPECT_FALSE(common->ReadDatabaseSetting(QStringLiteral("FORMAT_NUM"), text, i, QString(), 0));
    EXPECT_EQ(text, QStringLiteral("kept"));
    common->WriteDatabaseSetting(QStringLiteral("X"), QString(), QString(), 0, 0, false); // swallowed
    // The failed write must not leave the module's own transaction open.
    EXPECT_FALSE(common->TransConfig->Active());
}

TEST_F(Binders, TableNamesRoundTripAllOrNothing)
{
    tables.Customer = {QStringLiteral("Kontrahenci"), true};
    // Odd tables are active and even ones are not, and of the info fields only number 8 is, so a
    // mixed-up flag or number shows after loading.
    for (int i = 1; i <= 11; ++i)
        tables.Tables[i] = {QStringLiteral("Tabela %1").arg(i), i % 2 == 1};
    for (int j = 1; j <= 8; ++j)
        tables.Infos[j] = {QStringLiteral("Info %1").arg(j), j == 8};
    common->SaveTableNames();
    // 1 customer table + 11 tables + 8 info fields = 20 rows.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from KONFIGURACJA where KLUCZ starting with 'TAB_CONFIG_'")),
              QStringLiteral("20"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from KONFIGURACJA where KLUCZ starting with 'TAB_CONFIG_'"
                                       " and WARTOSC_DATETIME is not null and WARTOSC_BOOL is null")),
              QStringLiteral("20"));

    // Rows the station does not have, or whose key differs in letter case, are ignored.
    db.exec(QStringLiteral("insert into KONFIGURACJA (KLUCZ, WARTOSC, WARTOSC_INT) values ('TAB_CONFIG_T_12', 'X', 1)"));
    db.exec(QStringLiteral("insert into KONFIGURACJA (KLUCZ, WARTOSC, WARTOSC_INT) values ('tab_config_t_1', 'Y', 1)"));
    // Changes name and flag behind the module's back. The active flag is kept in WARTOSC_INT, so
    // the 0 here must load as inactive, although table 1 was saved as active.
    db.exec(QStringLiteral("update KONFIGURACJA set WARTOSC = 'Produkty', WARTOSC_INT = 0 where KLUCZ = 'TAB_CONFIG_T_1'"));
    // A second, separate set of tables: what it holds after loading can only come from the
    // database, and the name "from ini" must give way to the stored one.
    FakeTables loaded;
    loaded.Tables[1] = {QStringLiteral("from ini"), true};
    TModuleCommonDB other(nullptr, &loaded);
    other.LoadTableNames();
    EXPECT_EQ(loaded.Customer.Name, QStringLiteral("Kontrahenci"));
    EXPECT_TRUE(loaded.Customer.Active);
    EXPECT_EQ(loaded.Tables[1].Name, QStringLiteral("Produkty"));
    EXPECT_FALSE(loaded.Tables[1].Active);
    EXPECT_EQ(loaded.Tables[11].Name, QStringLiteral("Tabela 11"));
    EXPECT_TRUE(loaded.Infos[8].Active);
    EXPECT_FALSE(loaded.Infos[7].Active);

    // A failure at the fifth row stores none of them.
    db.exec(QStringLiteral("delete from KONFIGURACJA where KLUCZ starting with 'TAB_CONFIG_'"));
    // (on the module's own attachment, whose metadata cache then knows the trigger)
    module->ConnectionVykDB->ExecuteDirect(QStringLiteral("create exception E_TEST 'fifth row'"));
    // The customer table and T_1 to T_3 make four rows, so the exception strikes at the fifth,
    // when four inserts are already waiting in the transaction.
    module->ConnectionVykDB->ExecuteDirect(QStringLiteral("create trigger T_FAIL for KONFIGURACJA before insert as begin"
                           " if (new.KLUCZ = 'TAB_CONFIG_T_4') then exception E_TEST; end"));
    // The error does not reach the caller. The count of 0 shows that the four earlier rows were
    // rolled back with the failed one.
    common->SaveTableNames();
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from KONFIGURACJA where KLUCZ starting with 'TAB_CONFIG_'")),
              QStringLiteral("0"));

    // Without a connection nothing changes.
    module->ConnectionVykDB->Close();
    FakeTables untouched;
    untouched.Customer = {QStringLiteral("ini"), false};
    TModuleCommonDB third(nullptr, &untouched);
    third.LoadTableNames();
    EXPECT_EQ(untouched.Customer.Name, QStringLiteral("ini"));
}

TEST_F(Binders, RunDbOperationFollowsThePattern)
{
    TDbTransaction t;
    InitTransaction(&t);
    TDbStoredProc p;
    PrepareStoredProc(&p, &t, QStringLiteral("PR_KONFIG_INSERT_UPDATE"));
    // Runs inside whatever transaction is active and returns the ID the procedure reports. It does
    // not start or end anything itself; that is left to the Run functions.
    auto write = [&](const QString &key) {
        p.ParamByName(QStringLiteral("KLUCZ")).SetAsString(key);
        p.ExecProc();
        return p.ParamByName(QStringLiteral("NEW_ID")).AsInteger();
    };
    // The transaction is idle here: RunDbOperation starts it, commits after the operation and
    // passes on its result. The second argument is what it returns on failure.
    const int id = RunDbOperation(&t, 0, [&] { return write(QStringLiteral("R1")); });
    EXPECT_GT(id, 0);
    EXPECT_FALSE(t.Active());
    // A failing operation leaves nothing of its writes.
    const int failed = RunDbOperation(&t, -1, [&] {
        // R2 is written successfully first, so there is something to undo when the second call
        // fails on the empty key. The caller then gets -1, not the 1 of the last line.
        write(QStringLiteral("R2"));
        p.ParamByName(QStringLiteral("KLUCZ")).Clear(); // NOT NULL column
        p.ExecProc();
        return 1;
    });
    EXPECT_EQ(failed, -1);
    EXPECT_FALSE(t.Active());
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from KONFIGURACJA where KLUCZ = 'R2'")), QStringLiteral("0"));
    // In the caller's transaction: the caller's rollback takes the called step's row too.
    t.StartTransaction();
    // This variant expects a transaction that is already running and leaves it running, whether
    // the operation succeeds or fails.
    EXPECT_GT(RunDbOperationInCallersTransaction(&t, 0, [&] { return write(QStringLiteral("R3")); }), 0);
    EXPECT_TRUE(t.Active());
    // The exception is caught and turned into the failure value 0 in place of 5. R3 is still
    // pending at this point, and it is up to the caller to commit or roll back.
    EXPECT_EQ(RunDbOperationInCallersTransaction(&t, 0, [&] {
                  p.ParamByName(QStringLiteral("KLUCZ")).Clear();
                  p.ExecProc();
                  return 5;
              }),
              0);
    EXPECT_TRUE(t.Active()); // left to the caller
    t.Rollback();
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from KONFIGURACJA where KLUCZ = 'R3'")), QStringLiteral("0"));
}

TEST_F(Binders, AGridWithItsIdColumnHiddenOpensOnItsRows)
{
    // The number is padded to two digits, L01 to L30, so that ordering by the text key is also the
    // numeric order.
    for (int i = 1; i <= 30; ++i)
        db.exec(QStringLiteral("insert into KONFIGURACJA (KLUCZ, WARTOSC_INT) values ('L%1', %1)").arg(i, 2, 10, QLatin1Char('0')));
    TDbTransaction t;
    InitTransaction(&t);
    TDbQuery q;
    PrepareQuery(&q, &t, QStringLiteral("select ID, KLUCZ from KONFIGURACJA where KLUCZ starting with 'L' order by KLUCZ"));
    TDbGridModel model;
    // Smaller than the 30 rows, so one batch cannot load everything and the batches can be
    // counted.
    model.FetchRowsAtOnce = 20;
    model.SetDataSet(&q);
    QTableView view;
    view.setModel(&model);
    view.setColumnHidden(0, true); // as every dictionary grid hides its ID
    view.resize(400, 300);
    view.show();
    q.Open();
    // Lets the shown view do its layout and ask for rows, as it would in a running program, before
    // the rows are counted.
    QCoreApplication::processEvents();
    // The first row plus a batch of 20 makes 21.
    EXPECT_EQ(model.rowCount(), 21) << "the first row and a batch, not the first row alone";
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("L02"));
    // Further rows still come in batches.
    model.fetchMore(QModelIndex());
    // Only 9 of the 30 rows were left, so the second batch is a short one, and after it there is
    // nothing more to fetch.
    EXPECT_EQ(model.rowCount(), 30);
    EXPECT_FALSE(model.canFetchMore(QModelIndex()));
    q.Close();
    t.Commit();
}
