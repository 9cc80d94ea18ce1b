// The branch import worker between two real station databases: another branch's
// copy (the source) and the station's own (the target, the main connection).
// Customers, dictionary rows and weighings are added, linked and changed, never
// duplicated; a second run reads only later changes; rows without a code are told;
// weighings carry the source branch; cancelling stops within a table; a position
// that cannot be read is reported.
#include <gtest/gtest.h>

#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/support/TempDatabase.h"
#include "core/vykResources.h"
#include "exchange/vykImportOuterManager.h"

namespace {

struct TReport
{
    int Kind;
    QString Id;
    QString Text;
};

class BranchImport : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        EnsureModuleDispacher();
        formConst = new TFormConst;
        formRes = new TFormRes;
        source = new vyktest::TempDatabase;
        target = new vyktest::TempDatabase;
        module = new TModuleDataBase;
        module->ConnectionVykDB->Params = target->params();
        module->ConnectionVykDB->Open();
    }
    static void TearDownTestSuite()
    {
        delete module;
        delete target;
        delete source;
        delete formRes;
        delete formConst;
        delete ModuleDispacher;
    }
    void SetUp() override
    {
        if (!module->ConnectionVykDB->Connected())
            module->ConnectionVykDB->Open();
        for (vyktest::TempDatabase *db : {source, target}) {
            db->exec(QStringLiteral("delete from WAZENIA"));
            db->exec(QStringLiteral("delete from KLIENCI where ID > 1"));
            db->exec(QStringLiteral("delete from TAB_1 where ID > 1"));
            db->exec(QStringLiteral("delete from TAB_3 where ID > 1"));
        }
        target->exec(QStringLiteral("delete from IMPORT_POWIAZANIA"));
        target->exec(QStringLiteral("delete from KONFIGURACJA where KLUCZ starting with 'IMPORT_'"));
        worker.IsLocal = true;
        worker.Database = source->path();
        worker.UserName = QStringLiteral("SYSDBA");
        worker.SourceFirmId = 3;
        worker.Now = [] { return QDateTime(QDate(2024, 3, 10), QTime(12, 0)); };
        worker.OnProgress = [this](int k, const QString &id, const QString &t) { reports.push_back({k, id, t}); };
        ASSERT_TRUE(worker.Connect()) << worker.LastError.toStdString();
    }
    static void customer(int id, const QString &code, const QString &name, const QString &changed)
    {
        source->exec(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY, ADRES, KOD_POCZTOWY, NIP_NR_DOWODU, "
                                    "USUNIETY, DATA_MODYFIKACJI) values (%1, %2, '%3', 'Polna 1', '00-001 Wieś', "
                                    "'123', 0, '%4')")
                         .arg(id)
                         .arg(code.isNull() ? QStringLiteral("null") : QStringLiteral("'%1'").arg(code), name, changed));
    }
    static void weighing(int id, int customerId, int productId, const QString &changed)
    {
        source->exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, "
                                    "DATA_WJAZD, CIEZAR_WJAZD, CIEZAR_WYJAZD, NETTO, ID_FIRMA_LICENCJA, ID_KLIENT, "
                                    "ID_KLIENT_WAZENIE, NAZWA_FIRMY, ID_TAB_1, ID_TAB_1_WAZENIE, WARTOSC1, KOD1, "
                                    "USUNIETY, DATA_MODYFIKACJI) values (%1, 'W/%1', 3, 'WE %1', '2024-03-05 08:00', "
                                    "30000, 10000, 20000, 1, %2, %2, 'Kwit', %3, %3, 'Pszenica', 'P1', 0, '%4')")
                         .arg(id)
                         .arg(customerId)
                         .arg(productId)
                         .arg(changed));
    }
    static QString tscalar(const QString &sql) { return target->scalar(sql); }
    QList<int> kinds() const
    {
        QList<int> k;
        for (const TReport &r : reports)
            k << r.Kind;
        return k;
    }

    static inline TFormConst *formConst = nullptr;
    static inline TFormRes *formRes = nullptr;
    static inline vyktest::TempDatabase *source = nullptr;
    static inline vyktest::TempDatabase *target = nullptr;
    static inline TModuleDataBase *module = nullptr;
    TVykImportOuterManager worker;
    std::vector<TReport> reports;
};

TEST_F(BranchImport, CustomersDictionariesAndWeighingsAddedThenChangedNeverDuplicated)
{
    customer(10, QStringLiteral("A1"), QStringLiteral("Alfa"), QStringLiteral("2024-03-01 10:00:00.100"));
    customer(11, QString(), QStringLiteral("Bez kodu"), QStringLiteral("2024-03-01 10:00:01"));
    customer(12, QStringLiteral("  "), QStringLiteral("Spacje"), QStringLiteral("2024-03-01 10:00:02"));
    source->exec(QStringLiteral("update KLIENCI set DATA_MODYFIKACJI = '2024-03-01 09:00' where ID = 1"));
    source->exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, CENA_JEDN, STAWKA_VAT, USUNIETY, DATA_MODYFIKACJI) "
                                "values (20, 'P1', 'Pszenica', 812.5, 8, 0, '2024-03-01 11:00')"));
    source->exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, USUNIETY, DATA_MODYFIKACJI) "
                                "values (21, null, 'Bez kodu', 0, '2024-03-01 11:00')"));
    // The station already has this product under the same code: it is matched, not added.
    target->exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, USUNIETY) values (50, 'P1', 'Pszenica stara', 0)"));
    weighing(100, 10, 20, QStringLiteral("2024-03-05 09:00"));
    weighing(101, 1, 20, QStringLiteral("2024-03-05 09:30"));

    EXPECT_TRUE(worker.ImportTable(QStringLiteral("TG_KLIENT")));
    EXPECT_TRUE(worker.ImportTable(QStringLiteral("TABLICA_1")));
    EXPECT_TRUE(worker.ImportTable(QStringLiteral("WAZENIA")));
    ASSERT_EQ(reports.size(), 7u);
    EXPECT_EQ(kinds(), (QList<int>{4, 5, 5, 8, 5, 4, 4}));
    EXPECT_EQ(reports[0].Text, QStringLiteral("Dodano: Alfa"));
    EXPECT_EQ(reports[1].Id, QStringLiteral("11"));
    EXPECT_EQ(reports[1].Text, QStringLiteral("Brak kodu"));
    EXPECT_EQ(reports[2].Id, QStringLiteral("12"));
    EXPECT_EQ(reports[3].Id, QStringLiteral("50"));
    EXPECT_EQ(reports[3].Text, QStringLiteral("Zmieniono: Pszenica"));
    EXPECT_EQ(reports[4].Id, QStringLiteral("21"));

    const QString alfa = tscalar(QStringLiteral("select ID from KLIENCI where KOD = 'A1'"));
    EXPECT_EQ(tscalar(QStringLiteral("select count(*) from KLIENCI where ID > 1")), QStringLiteral("1"));
    EXPECT_EQ(tscalar(QStringLiteral("select NIP_NR_DOWODU || '|' || ADRES from KLIENCI where KOD = 'A1'")),
              QStringLiteral("123|Polna 1"));
    EXPECT_EQ(tscalar(QStringLiteral("select CENA_JEDN from TAB_1 where ID = 50")), QStringLiteral("812.50000"));
    // The weighings belong to the source branch and point at the station's own records.
    EXPECT_EQ(tscalar(QStringLiteral("select list(distinct ID_FIRMA_LICENCJA) from WAZENIA")), QStringLiteral("3"));
    EXPECT_EQ(tscalar(QStringLiteral("select ID_KLIENT from WAZENIA where NR_WAZENIA = 'W/100'")), alfa);
    EXPECT_EQ(tscalar(QStringLiteral("select ID_KLIENT from WAZENIA where NR_WAZENIA = 'W/101'")), QStringLiteral("1"));
    EXPECT_EQ(tscalar(QStringLiteral("select list(distinct ID_TAB_1) from WAZENIA")), QStringLiteral("50"));
    EXPECT_EQ(tscalar(QStringLiteral("select NETTO from WAZENIA where NR_WAZENIA = 'W/100'")), QStringLiteral("20000.00"));
    // How far each table has come: the last row a procedure took.
    EXPECT_EQ(tscalar(QStringLiteral("select WARTOSC_INT from KONFIGURACJA where KLUCZ = 'IMPORT_TG_KLIENT_3'")),
              QStringLiteral("10"));
    EXPECT_EQ(tscalar(QStringLiteral("select WARTOSC_INT from KONFIGURACJA where KLUCZ = 'IMPORT_WAZENIA_3'")),
              QStringLiteral("101"));

    // Nothing changed: a second run brings nothing new (the rows without a code are told
    // again until they get one).
    reports.clear();
    EXPECT_TRUE(worker.ImportTable(QStringLiteral("TG_KLIENT")));
    EXPECT_TRUE(worker.ImportTable(QStringLiteral("WAZENIA")));
    EXPECT_EQ(kinds(), (QList<int>{5, 5}));

    // Later changes only: in the same second as the position a row with a higher id is
    // read, one with a lower id is not; a changed weighing changes the station's copy.
    reports.clear();
    customer(13, QStringLiteral("C3"), QStringLiteral("Same second"), QStringLiteral("2024-03-01 10:00:00.900"));
    customer(9, QStringLiteral("L9"), QStringLiteral("Lower id"), QStringLiteral("2024-03-01 10:00:00.950"));
    source->exec(QStringLiteral("update WAZENIA set NETTO = 19990, USUNIETY = 1, DATA_MODYFIKACJI = '2024-03-06 10:00' "
                                "where ID = 100"));
    EXPECT_TRUE(worker.ImportTable(QStringLiteral("TG_KLIENT")));
    EXPECT_TRUE(worker.ImportTable(QStringLiteral("WAZENIA")));
    EXPECT_EQ(kinds(), (QList<int>{4, 5, 5, 8}));
    EXPECT_EQ(reports[0].Text, QStringLiteral("Dodano: Same second"));
    EXPECT_EQ(tscalar(QStringLiteral("select count(*) from KLIENCI where KOD = 'L9'")), QStringLiteral("0"));
    EXPECT_EQ(tscalar(QStringLiteral("select count(*) from WAZENIA")), QStringLiteral("2"));
    EXPECT_EQ(tscalar(QStringLiteral("select NETTO || '|' || USUNIETY from WAZENIA where NR_WAZENIA = 'W/100'")),
              QStringLiteral("19990.00|1"));

    // A period given by dates reads that period whatever the position says.
    reports.clear();
    EXPECT_TRUE(worker.ImportTable(QStringLiteral("TG_KLIENT"), QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                                   QDateTime(QDate(2024, 3, 2), QTime(0, 0))));
    EXPECT_EQ(kinds(), (QList<int>{8, 8, 4, 5, 5}));
    EXPECT_EQ(tscalar(QStringLiteral("select count(*) from KLIENCI where ID > 1")), QStringLiteral("3"));
}

// Rows written to the station's link table since the database was opened, by kind.
QString linkWrites()
{
    return QStringLiteral("select coalesce(sum(r.MON$RECORD_INSERTS), 0) || '/' || coalesce(sum(r.MON$RECORD_UPDATES), 0) "
                          "from MON$TABLE_STATS t join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$RECORD_STAT_ID "
                          "where t.MON$STAT_GROUP = 0 and t.MON$TABLE_NAME = 'IMPORT_POWIAZANIA'");
}

TEST_F(BranchImport, LinksThatStandAreNotWrittenAgain)
{
    customer(10, QStringLiteral("A1"), QStringLiteral("Alfa"), QStringLiteral("2024-03-01 10:00"));
    source->exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, USUNIETY, DATA_MODYFIKACJI) "
                                "values (20, 'P1', 'Pszenica', 0, '2024-03-01 11:00')"));
    EXPECT_TRUE(worker.ImportTable(QStringLiteral("TG_KLIENT")));
    for (int i = 0; i < 3; ++i)
        weighing(100 + i, 10, 20, QStringLiteral("2024-03-05 09:0%1").arg(i));
    const QStringList before = tscalar(linkWrites()).split(QLatin1Char('/'));
    EXPECT_TRUE(worker.ImportTable(QStringLiteral("WAZENIA")));
    EXPECT_EQ(kinds(), (QList<int>{4, 4, 4, 4}));
    // Three weighings and the product the first of them met are linked; the customer's
    // link and the product's, once made, are read and left as they stand.
    const QStringList after = tscalar(linkWrites()).split(QLatin1Char('/'));
    EXPECT_EQ(after[0].toInt() - before[0].toInt(), 4);
    EXPECT_EQ(after[1].toInt() - before[1].toInt(), 0);
    EXPECT_EQ(tscalar(QStringLiteral("select count(distinct ID_KLIENT) || '/' || count(distinct ID_TAB_1) from WAZENIA")),
              QStringLiteral("1/1"));

    // Brought again, a weighing changes its copy and keeps its link.
    reports.clear();
    source->exec(QStringLiteral("update WAZENIA set NETTO = 19000, DATA_MODYFIKACJI = '2024-03-06 10:00' where ID = 101"));
    EXPECT_TRUE(worker.ImportTable(QStringLiteral("WAZENIA")));
    EXPECT_EQ(kinds(), (QList<int>{8}));
    const QStringList again = tscalar(linkWrites()).split(QLatin1Char('/'));
    EXPECT_EQ(again, after);
    EXPECT_EQ(tscalar(QStringLiteral("select count(*) from WAZENIA")), QStringLiteral("3"));
}

TEST_F(BranchImport, CancelEndsTheTableAfterTheCurrentRow)
{
    for (int i = 0; i < 5; ++i)
        customer(30 + i, QStringLiteral("K%1").arg(i), QStringLiteral("Klient %1").arg(i),
                 QStringLiteral("2024-03-01 10:00:0%1").arg(i));
    worker.OnProgress = [this](int k, const QString &id, const QString &t) {
        reports.push_back({k, id, t});
        worker.Cancelled = true; // the operator presses cancel while the first row is told
    };
    EXPECT_FALSE(worker.ImportTable(QStringLiteral("TG_KLIENT")));
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(tscalar(QStringLiteral("select count(*) from KLIENCI where ID > 1")), QStringLiteral("1"));
    // Later tables of the run return at once and tell nothing.
    EXPECT_FALSE(worker.ImportTable(QStringLiteral("TABLICA_1")));
    EXPECT_EQ(reports.size(), 1u);
    // The next run goes on from the row that was done.
    worker.Cancelled = false;
    worker.OnProgress = [this](int k, const QString &id, const QString &t) { reports.push_back({k, id, t}); };
    EXPECT_TRUE(worker.ImportTable(QStringLiteral("TG_KLIENT")));
    EXPECT_EQ(reports.size(), 5u);
    EXPECT_EQ(tscalar(QStringLiteral("select count(*) from KLIENCI where ID > 1")), QStringLiteral("5"));
}

TEST_F(BranchImport, RefusalsAndAPositionThatCannotBeRead)
{
    customer(40, QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("2024-03-01 10:00"));
    EXPECT_FALSE(worker.ImportTable(QStringLiteral("TABLICA_8"))); // not a table the worker knows
    worker.SourceFirmId = 0;
    EXPECT_FALSE(worker.ImportTable(QStringLiteral("TG_KLIENT")));
    EXPECT_TRUE(reports.empty());
    worker.SourceFirmId = 3;
    EXPECT_EQ(worker.PositionKey(QStringLiteral("TABLICA_1")), QStringLiteral("IMPORT_TABLICA_1_3"));

    // Without the station's main connection the stored position cannot be read: the
    // table is not imported, and the operator is told so.
    module->ConnectionVykDB->Close();
    EXPECT_FALSE(worker.ImportTable(QStringLiteral("TG_KLIENT")));
    module->ConnectionVykDB->Open();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Kind, 6);
    EXPECT_EQ(reports[0].Id, QStringLiteral("TG_KLIENT"));
    EXPECT_FALSE(reports[0].Text.isEmpty());

    // The worker's own connection refused.
    TVykImportOuterManager other;
    other.IsLocal = true;
    other.Database = source->folder() + QStringLiteral("/missing.fdb");
    other.UserName = QStringLiteral("SYSDBA");
    EXPECT_FALSE(other.Connect());
    EXPECT_FALSE(other.LastError.isEmpty());
    EXPECT_FALSE(other.ImportTable(QStringLiteral("TG_KLIENT")));
}

} // namespace
