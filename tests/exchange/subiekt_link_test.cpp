// The Subiekt link on a real station database: a weighing prepared for a document
// (the Subiekt ids of its customer, product and store), the document's calls in their
// order on a recording session, the weighing marked sent only for a document with a
// number; and the copies of Subiekt's customers, products and stores from a source of
// rows standing in for its SQL Server database: texts cut to their UTF-8 bytes,
// deleted flags, the stored point and a second run that takes only later changes, a
// failure that leaves nothing behind. And the weighing window's actions over them.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QRegularExpression>
#include <QTcpServer>

#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/support/TempDatabase.h"
#include "core/vykConfig.h"
#include "core/vykResources.h"
#include "exchange/vykConnectionMSSQL.h"
#include "exchange/vykSubiektActions.h"
#include "exchange/vykSubiektService.h"
#include "shell/AxaptaConfig.h"
#include "shell/vykWeightClasses.h"
#include "support/WindowDriver.h"

namespace {

// ---------------------------------------------------------------------------
// Subiekt's database as rows: each query answered from the rows given for its table.

using TRow = QVariantMap;

// A forward-only cursor over its own copy of the rows, standing in for a SQL Server result. It can
// raise a connection error at a chosen row, which lets a test break a copy halfway through.
class TFixtureRows : public TSqlServerRows
{
public:
    TFixtureRows(QVector<TRow> rows, int failAt) : m_rows(std::move(rows)), m_failAt(failAt) {}
    bool Next() override
    {
        // The cursor starts at -1, so the first call lands on row 0. The failure is checked before
        // the end of the rows: with failAt 1 the first call gives row 0 and the second throws. A
        // failAt of -1 never matches, because the index is at least 0 here.
        ++m_at;
        if (m_at == m_failAt)
            throw ESqlServerError(QStringLiteral("Połączenie zostało przerwane"));
        return m_at < m_rows.size();
    }
    QVariant Value(const QString &Column) const override
    {
        // Names are compared without case, so a query alias and a fixture key may differ in it. A
        // row must be current: call this only after Next has returned true.
        for (auto it = m_rows[m_at].constBegin(); it != m_rows[m_at].constEnd(); ++it)
            if (it.key().compare(Column, Qt::CaseInsensitive) == 0)
                return it.value();
        // A column missing from the fixture throws instead of reading as null, so a misspelt or
        // newly read column shows up as an error in the test.
        throw ESqlServerError(QStringLiteral("no column ") + Column);
    }

private:
    QVector<TRow> m_rows;
    int m_failAt;
    int m_at = -1;
};

// Plays the server for the service. A test fills the public fields before a run and reads back the
// queries and the count of disconnects afterwards. The rows are chosen by the table name found in
// the SQL text, and only the customers are filtered.
class TFixtureSource : public TSqlServerSource
{
public:
    bool Connected() const override { return m_connected; }
    bool Connect(QString *Error) override
    {
        m_connected = Reachable;
        // The reason is written only when the caller passed somewhere to put it.
        if (!Reachable && Error)
            *Error = QStringLiteral("refused");
        return m_connected;
    }
    void Disconnect() override
    {
        m_connected = false;
        // Counted on each call, so a test can check that a run closes the connection exactly once,
        // after success and after a failure alike.
        ++Disconnects;
    }
    std::unique_ptr<TSqlServerRows> Query(const QString &Sql) override
    {
        Queries << Sql;
        QVector<TRow> rows;
        // The order of these checks decides the answer: a query naming neither the customer view
        // nor the product table is answered with the stores.
        if (Sql.contains(QLatin1String("vwKlienci"))) {
            // The customer filter: changed later than the point, or in its moment with a
            // higher id.
            const auto m = QRegularExpression(QStringLiteral("kh_DataZmiany > '([^']+)'.*kh_Id > (\\d+)")).match(Sql);
            // The pattern fixes the form of the service's filter: the date quoted with
            // milliseconds, then the id. The dot does not match a line break, so both conditions
            // have to stand on one line of the SQL.
            EXPECT_TRUE(m.hasMatch()) << Sql.toStdString();
            const QDateTime point = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
            const int id = m.captured(2).toInt();
            for (const TRow &r : Customers) {
                const QDateTime d = r.value(QStringLiteral("DATA_MODYFIKACJI")).toDateTime();
                // Date first, then id within the same moment. With a point of 10:00 and id 12,
                // customer 13 at 10:00 passes, customer 9 at 10:00 does not, and customer 11 at
                // 11:00 passes although its id is lower. Rows keep the order of the test's list;
                // nothing is sorted here, so a test lists last the row whose date and id it
                // expects as the stored point.
                if (d > point || (d == point && r.value(QStringLiteral("ID")).toInt() > id))
                    rows << r;
            }
        } else if (Sql.contains(QLatin1String("tw__Towar"))) {
            rows = Products;
        } else {
            rows = Stores;
        }
        // The cursor gets a copy of the selected rows, so a test may change its lists between runs
        // without touching a result already handed out.
        return std::make_unique<TFixtureRows>(rows, FailAtRow);
    }

    bool Reachable = true;
    // Zero-based row at which reading breaks off; -1 lets every row through.
    int FailAtRow = -1;
    int Disconnects = 0;
    QStringList Queries;
    QVector<TRow> Customers, Products, Stores;

private:
    bool m_connected = false;
};

// Builds one customer row under the column names the service reads. Query looks up ID and
// DATA_MODYFIKACJI with exact case, unlike TFixtureRows::Value, so those two keys must keep their
// spelling. REGON is null, which puts an empty column through each customer copy.
TRow customer(int id, const QString &code, const QString &name, const QDateTime &changed, int blocked = 0)
{
    return {{"ID", id},
            {"Kod", code},
            {"Nazwa1", name},
            {"Adres", QStringLiteral("ul. Długa 5")},
            {"Miasto", QStringLiteral("Łódź")},
            {"KodPocztowy", QStringLiteral("90-001")},
            {"NIP", QStringLiteral("725-000-00-00")},
            {"REGON", QVariant()},
            {"TEL", QStringLiteral("42 123 45 67")},
            {"EMAIL", QStringLiteral("biuro@example.pl")},
            {"TYP", 0},
            {"Usuniety", blocked},
            {"DATA_MODYFIKACJI", changed}};
}

// ---------------------------------------------------------------------------
// A Sfera session that writes down every call.

struct TCalls
{
    // One log shared by the application, its documents and their positions, so calls on different
    // objects appear in the order they really happened. Those objects keep only a reference to it,
    // and none of them may be called after the log is gone.
    QStringList List;
    // A variant, because a test gives either text such as "17" or the integer -1 for a document
    // that got no number.
    QVariant Number = QStringLiteral("17");
    QString FailAt; // the call that raises
    void add(const QString &c)
    {
        // The call is logged before it may fail, so the list also holds the call that raised.
        // FailAt is compared as a prefix: "IloscJm" would match whatever quantity follows it.
        List << c;
        if (!FailAt.isEmpty() && c.startsWith(FailAt))
            throw ESferaError(QStringLiteral("Błąd zapisu dokumentu"));
    }
};

class TRecordingPosition : public TSferaPosition
{
public:
    explicit TRecordingPosition(TCalls &c) : m_c(c) {}
    // The quantity is logged as decimal text, so a test sees the exact value handed over, without
    // rounding through a floating-point number.
    void SetIloscJm(const TDecimal &q) override { m_c.add(QStringLiteral("IloscJm=") + q.ToString()); }

private:
    TCalls &m_c;
};

class TRecordingDocument : public TSferaDocument
{
public:
    explicit TRecordingDocument(TCalls &c) : m_c(c) {}
    void SetOdbiorcaId(int id) override { m_c.add(QStringLiteral("OdbiorcaId=%1").arg(id)); }
    void SetDataMagazynowa(const QDate &d) override { m_c.add(QStringLiteral("DataMagazynowa=") + d.toString(Qt::ISODate)); }
    void SetDataOtrzymania(const QDate &d) override { m_c.add(QStringLiteral("DataOtrzymania=") + d.toString(Qt::ISODate)); }
    void SetDataWystawienia(const QDate &d) override
    {
        m_c.add(QStringLiteral("DataWystawienia=") + d.toString(Qt::ISODate));
    }
    std::unique_ptr<TSferaPosition> DodajPozycje(int id) override
    {
        m_c.add(QStringLiteral("Pozycje.Dodaj=%1").arg(id));
        // The position writes to the document's own log, which places its quantity between the
        // document's other calls.
        return std::make_unique<TRecordingPosition>(m_c);
    }
    void SetUwagi(const QString &t) override { m_c.add(QStringLiteral("Uwagi=") + t); }
    void Zapisz() override { m_c.add(QStringLiteral("Zapisz")); }
    void Drukuj(bool show) override { m_c.add(QStringLiteral("Drukuj=%1").arg(show ? "true" : "false")); }
    QVariant Numer() const override
    {
        // Reading the number is logged too, which lets a test prove it was not asked for after a
        // failed save. This const method can write because the member is a reference.
        m_c.add(QStringLiteral("Numer"));
        return m_c.Number;
    }

private:
    TCalls &m_c;
};

class TRecordingApplication : public TSferaApplication
{
public:
    explicit TRecordingApplication(TCalls &c) : m_c(c) {}
    void SetMagazynId(int id) override { m_c.add(QStringLiteral("MagazynId=%1").arg(id)); }
    std::unique_ptr<TSferaDocument> DodajWZ() override
    {
        m_c.add(QStringLiteral("DodajWZ"));
        return std::make_unique<TRecordingDocument>(m_c);
    }
    std::unique_ptr<TSferaDocument> DodajPZ() override
    {
        m_c.add(QStringLiteral("DodajPZ"));
        return std::make_unique<TRecordingDocument>(m_c);
    }

private:
    TCalls &m_c;
};

// ---------------------------------------------------------------------------

class SubiektLink : public ::testing::Test
{
protected:
    // Built once for the whole suite: the dispatcher and the shared constants and texts first,
    // then the temporary database, and last the data module, whose connection takes its parameters
    // from that database.
    static void SetUpTestSuite()
    {
        EnsureModuleDispacher();
        formConst = new TFormConst;
        formRes = new TFormRes;
        station = new vyktest::TempDatabase;
        module = new TModuleDataBase;
        module->ConnectionVykDB->Params = station->params();
        module->ConnectionVykDB->Open();
    }
    static void TearDownTestSuite()
    {
        // Torn down in the reverse order. The module goes before the database because it holds a
        // connection to it.
        delete module;
        delete station;
        delete formRes;
        delete formConst;
        delete ModuleDispacher;
    }
    void SetUp() override
    {
        // The module is shared by the tests, so a connection found closed is opened again here.
        if (!module->ConnectionVykDB->Connected())
            module->ConnectionVykDB->Open();
        // Weighings go first, since they hold the ids of the other records. Records with ID 1
        // stay, which is why later queries count only ID > 1. The stored customer point must go as
        // well: left in place, it would make the next test's first copy skip customers at or
        // before it.
        for (const char *sql : {"delete from WAZENIA", "delete from KLIENCI where ID > 1", "delete from TAB_1 where ID > 1",
                                "delete from TAB_2 where ID > 1",
                                "delete from KONFIGURACJA where KLUCZ = 'SUBIEKT_TG_KLIENT_POBIERZ'"})
            station->exec(QString::fromLatin1(sql));
        service.Source = &source;
        // Messages are collected rather than shown, so a test can check both their text and that
        // there were none.
        service.OnError = [this](const QString &t) { errors << t; };
        // A fixed clock for the service. The document dates are not taken from it: the test of the
        // calls expects the real current day.
        service.Now = [] { return QDateTime(QDate(2024, 3, 10), QTime(12, 0)); };
        // The session object is a singleton that outlives each test, so a recording application
        // left by an earlier one is dropped before the next begins.
        TConnectionSfera::Instance()->Disconnect();
    }
    void TearDown() override { TConnectionSfera::Instance()->Disconnect(); }
    static QString scalar(const QString &sql) { return station->scalar(sql); }
    // A weighing of customer 10, product 20 and store 30 with the given Subiekt ids.
    static void weighingWithLinks(const QString &customerErp, const QString &productErp, const QString &storeErp)
    {
        // The Subiekt ids are pasted in as SQL text, not as quoted values, so a caller can pass
        // "null" as well as a number.
        station->exec(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY, USUNIETY, ID_FROM_ERP) "
                                     "values (10, 'K10', 'Agro-Handel', 0, %1)")
                          .arg(customerErp));
        station->exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, USUNIETY, ID_FROM_ERP) "
                                     "values (20, 'P20', 'Pszenica', 0, %1)")
                          .arg(productErp));
        station->exec(QStringLiteral("insert into TAB_2 (ID, KOD, WARTOSC, USUNIETY, ID_FROM_ERP) "
                                     "values (30, 'M30', 'Magazyn główny', 0, %1)")
                          .arg(storeErp));
        // The masses agree with each other: 38460 in, 15000 out, 23460 net. The weighing starts as
        // a receipt (TYP_KWITU 0) that has not been sent, and the driver's name sits in WARTOSC3.
        station->exec(QStringLiteral(
            "insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, CIEZAR_WJAZD, CIEZAR_WYJAZD, "
            "NETTO, ID_KLIENT, ID_TAB_1, ID_TAB_2, ID_TAB_4, WARTOSC3, TYP_KWITU, USUNIETY, CZY_WYSLANO) values "
            "(5, '2024/03/117', 2, 'KR 4521A', 38460, 15000, 23460, 10, 20, 30, 0, 'Jan Kowalski', 0, 0, 0)"));
    }

    static inline TFormConst *formConst = nullptr;
    static inline TFormRes *formRes = nullptr;
    static inline vyktest::TempDatabase *station = nullptr;
    static inline TModuleDataBase *module = nullptr;
    // Declared before the service that points to it, so it is destroyed after it.
    TFixtureSource source;
    TSubiektService service;
    QStringList errors;
};

TEST_F(SubiektLink, AWeighingIsPreparedWithItsSubiektIds)
{
    weighingWithLinks(QStringLiteral("501"), QStringLiteral("601"), QStringLiteral("701"));
    TItemWeighingSubiekt item;
    // Starts with old text to show that a successful preparation clears the message.
    QString error = QStringLiteral("old");
    ASSERT_TRUE(service.PrepareWeighing(5, item, error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(item.WeighingId, 5);
    EXPECT_EQ(item.CustomerId, 10);
    // The local customer id 10 and the Subiekt id 501 are kept apart; the document calls use the
    // second.
    EXPECT_EQ(item.SubiektCustomerId, 501);
    EXPECT_EQ(item.SubiektProductId, 601);
    EXPECT_EQ(item.SubiektStoreId, 701);
    EXPECT_EQ(item.Net, TDecimal(23460));
    EXPECT_EQ(item.EntryMass, TDecimal(38460));
    EXPECT_EQ(item.Plate, QStringLiteral("KR 4521A"));
    EXPECT_EQ(item.Driver, QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(item.WeighingNumber, QStringLiteral("2024/03/117"));
    EXPECT_EQ(item.ReceiptType, 0);
}

TEST_F(SubiektLink, ARecordNotTakenFromSubiektStopsTheDocument)
{
    struct TCase
    {
        const char *Customer, *Product, *Store;
        const QString &Message;
    };
    // A null id and a 0 both count as not linked. Each case has one bad id and two good ones, so
    // the message shows which record stopped the preparation.
    const TCase cases[] = {
        {"null", "601", "701", strtxtSubiektService_01},
        {"0", "601", "701", strtxtSubiektService_01},
        {"501", "null", "701", strtxtSubiektService_02},
        {"501", "601", "0", strtxtSubiektService_03},
    };
    for (const TCase &c : cases) {
        // Called by hand because the loop inserts the same ids (5, 10, 20, 30) in each round;
        // without clearing them the rows of the previous case would still be there.
        SetUp();
        weighingWithLinks(QLatin1String(c.Customer), QLatin1String(c.Product), QLatin1String(c.Store));
        TItemWeighingSubiekt item;
        QString error;
        EXPECT_FALSE(service.PrepareWeighing(5, item, error)) << c.Customer << c.Product << c.Store;
        EXPECT_EQ(error, c.Message);
    }
}

TEST_F(SubiektLink, WithoutASessionEveryDocumentEndsWithNoConnection)
{
    weighingWithLinks(QStringLiteral("501"), QStringLiteral("601"), QStringLiteral("701"));
    TItemWeighingSubiekt item;
    QString error;
    ASSERT_TRUE(service.PrepareWeighing(5, item, error));
    // No application is set and no session can be opened here, so both kinds of document must fail
    // with the same message, whatever their print mode.
    EXPECT_FALSE(TConnectionSfera::Instance()->Connect());
    EXPECT_FALSE(service.CreateReceiptDocument(item, error, 1));
    EXPECT_EQ(error, QStringLiteral("Brak połączenia z systemem SUBIEKT!"));
    EXPECT_FALSE(service.CreateIssueDocument(item, error, 0));
    EXPECT_EQ(error, strtxtSubiektEConnection);
    // A refused document must not mark the weighing, or it would count as sent without a document
    // in Subiekt.
    EXPECT_EQ(scalar(QStringLiteral("select CZY_WYSLANO from WAZENIA where ID = 5")), QStringLiteral("0"));
}

TEST_F(SubiektLink, TheDocumentsCallsInTheirOrderAndTheWeighingMarkedSent)
{
    weighingWithLinks(QStringLiteral("501"), QStringLiteral("601"), QStringLiteral("701"));
    TItemWeighingSubiekt item;
    QString error;
    ASSERT_TRUE(service.PrepareWeighing(5, item, error));
    TCalls calls;
    // The recorder is put straight into the connection, so the service finds a session without
    // calling Connect.
    TConnectionSfera::Instance()->Application = std::make_unique<TRecordingApplication>(calls);
    ASSERT_TRUE(service.CreateReceiptDocument(item, error, 1)) << error.toStdString();
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // The store is chosen before the document is added, and the number is read only after saving
    // and printing. The net mass of 23460 goes out divided by 1000, as 23.46. Print mode 1 gives
    // Drukuj=true.
    EXPECT_EQ(calls.List,
              (QStringList{"MagazynId=701", "DodajPZ", "OdbiorcaId=501", "DataMagazynowa=" + today,
                           "DataOtrzymania=" + today, "DataWystawienia=" + today, "Pozycje.Dodaj=601", "IloscJm=23.46",
                           "Uwagi=Nr rejestracyjny: KR 4521A\r\nKierowca: Jan Kowalski\r\nKwit wagowy nr: 2024/03/117",
                           "Zapisz", "Drukuj=true", "Numer"}));
    EXPECT_EQ(scalar(QStringLiteral("select CZY_WYSLANO from WAZENIA where ID = 5")), QStringLiteral("1"));

    // The issue document, printed without Subiekt's window; mode 0 prints nothing.
    for (int mode : {2, 0, 7}) {
        // The log only grows, so it is emptied for each mode. Otherwise entry 1 would still be the
        // receipt's DodajPZ, and its Drukuj=true would be found again.
        calls.List.clear();
        EXPECT_TRUE(service.CreateIssueDocument(item, error, mode));
        EXPECT_EQ(calls.List[1], QStringLiteral("DodajWZ"));
        // Only mode 2 prints with false. Mode 7, an unknown value, behaves like 0: the document is
        // made and nothing is printed.
        EXPECT_EQ(calls.List.contains(QStringLiteral("Drukuj=false")), mode == 2) << mode;
        EXPECT_FALSE(calls.List.contains(QStringLiteral("Drukuj=true"))) << mode;
    }
}

TEST_F(SubiektLink, ADocumentWithoutANumberOrAFailedCallLeavesTheWeighingUnmarked)
{
    weighingWithLinks(QStringLiteral("501"), QStringLiteral("601"), QStringLiteral("701"));
    TItemWeighingSubiekt item;
    QString error;
    ASSERT_TRUE(service.PrepareWeighing(5, item, error));
    TCalls calls;
    TConnectionSfera::Instance()->Application = std::make_unique<TRecordingApplication>(calls);
    // A number of -1 means the document got none. The result is false, but the message stays empty
    // because no call raised an error.
    calls.Number = -1;
    EXPECT_FALSE(service.CreateReceiptDocument(item, error, 0));
    EXPECT_TRUE(error.isEmpty());
    calls.List.clear();
    calls.Number = QStringLiteral("17");
    // Now the save itself raises. The text of the exception becomes the message, and the number is
    // not asked for.
    calls.FailAt = QStringLiteral("Zapisz");
    EXPECT_FALSE(service.CreateReceiptDocument(item, error, 0));
    EXPECT_EQ(error, QStringLiteral("Błąd zapisu dokumentu"));
    EXPECT_FALSE(calls.List.contains(QStringLiteral("Numer")));
    // Checked after both failures, so it covers the missing number as well as the failed save.
    EXPECT_EQ(scalar(QStringLiteral("select CZY_WYSLANO from WAZENIA where ID = 5")), QStringLiteral("0"));
    // Id 0 belongs to no stored weighing and is refused; the next call shows that marking works
    // for a real one.
    EXPECT_FALSE(service.MarkWeighingSent(0));
    EXPECT_TRUE(service.MarkWeighingSent(5));
    EXPECT_EQ(scalar(QStringLiteral("select CZY_WYSLANO from WAZENIA where ID = 5")), QStringLiteral("1"));
}

TEST_F(SubiektLink, CustomersAreCopiedCutToTheirBytesAndOnlyLaterChangesOnTheNextRun)
{
    const QDateTime ten(QDate(2024, 3, 1), QTime(10, 0));
    // 260 two-byte letters: 520 bytes, cut to 255 bytes, that is 127 whole letters.
    const QString longName = QString(260, QChar(0x0142));
    source.Customers = {customer(11, QStringLiteral("  K11 "), longName, ten),
                        customer(12, QStringLiteral("K12"), QStringLiteral("Zablokowany sp. z o.o."), ten, 1)};
    source.Customers[0][QStringLiteral("TEL")] = QStringLiteral("+48 42 123 45 67 wewn. 1234567"); // 31 bytes
    ASSERT_TRUE(service.SyncCustomersAndStores(TSubiektService::SyncCustomers));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();
    // With no stored point, the first run starts from a fixed early date, so it takes all the
    // customers given here.
    EXPECT_TRUE(source.Queries[0].contains(QLatin1String("'2010-01-01T00:00:00.000'"))) << source.Queries[0].toStdString();
    EXPECT_EQ(source.Disconnects, 1);
    // The code arrives with spaces around it and is stored trimmed.
    EXPECT_EQ(scalar(QStringLiteral("select KOD from KLIENCI where ID_FROM_ERP = 11")), QStringLiteral("K11"));
    // The cut falls on a letter boundary: 255 bytes hold 127 letters of two bytes and half of
    // another, and that half is dropped.
    EXPECT_EQ(scalar(QStringLiteral("select NAZWA_FIRMY from KLIENCI where ID_FROM_ERP = 11")), QString(127, QChar(0x0142)));
    // The text before the extension takes 23 bytes, so a column of 25 keeps two of its digits.
    EXPECT_EQ(scalar(QStringLiteral("select TEL from KLIENCI where ID_FROM_ERP = 11")),
              QStringLiteral("+48 42 123 45 67 wewn. 12"));
    // Postal code and town arrive as two columns and are stored joined by a space in one.
    EXPECT_EQ(scalar(QStringLiteral("select ADRES || '|' || KOD_POCZTOWY from KLIENCI where ID_FROM_ERP = 11")),
              QStringLiteral("ul. Długa 5|90-001 Łódź"));
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from KLIENCI where ID_FROM_ERP = 11")), QStringLiteral("0"));
    // A blocked customer is still copied, with its deleted flag set, instead of being left out.
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from KLIENCI where ID_FROM_ERP = 12")), QStringLiteral("1"));
    // The point holds the id and the change date of the last customer taken, here 12 at 10:00.
    EXPECT_EQ(scalar(QStringLiteral("select WARTOSC_INT || ' ' || WARTOSC_DATETIME from KONFIGURACJA "
                                    "where KLUCZ = 'SUBIEKT_TG_KLIENT_POBIERZ'")),
              QStringLiteral("12 2024-03-01 10:00:00.0000"));

    // Later: one more in the same moment with a higher id (taken), one with a lower id
    // (already past), customer 11 renamed an hour on (changed, not added twice).
    source.Customers << customer(13, QStringLiteral("K13"), QStringLiteral("Trzeci"), ten)
                     << customer(9, QStringLiteral("K9"), QStringLiteral("Dawny"), ten)
                     << customer(11, QStringLiteral("K11"), QStringLiteral("Agro nowa nazwa"), ten.addSecs(3600));
    // Drops the older row of customer 11, so the list holds that id once, with its later change.
    source.Customers.removeFirst();
    ASSERT_TRUE(service.SyncCustomersAndStores(TSubiektService::SyncCustomers));
    EXPECT_TRUE(source.Queries[1].contains(QLatin1String("'2024-03-01T10:00:00.000'")));
    EXPECT_TRUE(source.Queries[1].contains(QLatin1String("kh_Id > 12")));
    // Customer 9 is absent: it shares the moment of the point but has a lower id. Customer 11
    // appears once, so its row was updated and not inserted again.
    EXPECT_EQ(scalar(QStringLiteral("select list(ID_FROM_ERP) from (select ID_FROM_ERP from KLIENCI where ID > 1 "
                                    "order by ID_FROM_ERP)")),
              QStringLiteral("11,12,13"));
    EXPECT_EQ(scalar(QStringLiteral("select NAZWA_FIRMY from KLIENCI where ID_FROM_ERP = 11")),
              QStringLiteral("Agro nowa nazwa"));
    // The id in the point may go down, here from 12 to 11, because the date leads. Keeping the
    // highest id beside the newest date would skip customers with lower ids changed at 11:00.
    EXPECT_EQ(scalar(QStringLiteral("select WARTOSC_INT || ' ' || WARTOSC_DATETIME from KONFIGURACJA "
                                    "where KLUCZ = 'SUBIEKT_TG_KLIENT_POBIERZ'")),
              QStringLiteral("11 2024-03-01 11:00:00.0000"));
}

TEST_F(SubiektLink, ProductsAndStoresWithTheirDeletedFlags)
{
    // For products the flag is taken as it comes: 1 means deleted.
    source.Products = {{{"ID", 5}, {"Kod", "P5"}, {"Nazwa", "Pszenica ozima"}, {"Usuniety", 0}},
                       {{"ID", 6}, {"Kod", "P6"}, {"Nazwa", "Żyto"}, {"Usuniety", 1}}};
    // A store's status 1 is one in use.
    source.Stores = {{{"ID", 1}, {"Kod", "MAG"}, {"Nazwa", "Magazyn główny"}, {"Usuniety", 1}},
                     {{"ID", 2}, {"Kod", "MAG2"}, {"Nazwa", "Zamknięty"}, {"Usuniety", 0}},
                     {{"ID", 3}, {"Kod", "MAG3"}, {"Nazwa", "Bez statusu"}, {"Usuniety", QVariant()}}};
    ASSERT_TRUE(service.SyncCustomersAndStores(TSubiektService::SyncProducts));
    ASSERT_TRUE(service.SyncCustomersAndStores(TSubiektService::SyncStores));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select list(ID_FROM_ERP || ':' || KOD || ':' || USUNIETY, ' ') from "
                                    "(select * from TAB_1 where ID > 1 order by ID_FROM_ERP)")),
              QStringLiteral("5:P5:0 6:P6:1"));
    EXPECT_EQ(scalar(QStringLiteral("select WARTOSC from TAB_1 where ID_FROM_ERP = 6")), QStringLiteral("Żyto"));
    // For stores the flag is turned round: 1 becomes 0 and 0 becomes 1. A store without a status
    // counts as in use, so null also becomes 0.
    EXPECT_EQ(scalar(QStringLiteral("select list(ID_FROM_ERP || ':' || USUNIETY, ' ') from "
                                    "(select * from TAB_2 where ID > 1 order by ID_FROM_ERP)")),
              QStringLiteral("1:0 2:1 3:0"));
    // Run again: changed in place, not added twice.
    ASSERT_TRUE(service.SyncCustomersAndStores(TSubiektService::SyncStores));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TAB_2 where ID > 1")), QStringLiteral("3"));
    // Neither stores a customer point.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KONFIGURACJA where KLUCZ = 'SUBIEKT_TG_KLIENT_POBIERZ'")),
              QStringLiteral("0"));
}

TEST_F(SubiektLink, AFailedCopyLeavesNothingAndAnUnreachableDatabaseCopiesNothing)
{
    const QDateTime ten(QDate(2024, 3, 1), QTime(10, 0));
    source.Customers = {customer(11, QStringLiteral("K11"), QStringLiteral("Pierwszy"), ten),
                        customer(12, QStringLiteral("K12"), QStringLiteral("Drugi"), ten)};
    // The first customer is read normally and the failure comes on the second, so there is already
    // work to undo when the error arrives.
    source.FailAtRow = 1;
    EXPECT_FALSE(service.SyncCustomersAndStores(TSubiektService::SyncCustomers));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Połączenie zostało przerwane")});
    // Neither the first customer nor a point may remain. A point kept without its customers would
    // make the next run pass over them.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KLIENCI where ID > 1")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KONFIGURACJA where KLUCZ = 'SUBIEKT_TG_KLIENT_POBIERZ'")),
              QStringLiteral("0"));
    // The connection is closed on the failure path too.
    EXPECT_EQ(source.Disconnects, 1);

    errors.clear();
    source.FailAtRow = -1;
    source.Reachable = false;
    // Emptied so that the check below speaks only of the second attempt.
    source.Queries.clear();
    EXPECT_FALSE(service.SyncCustomersAndStores(TSubiektService::SyncCustomers));
    EXPECT_TRUE(source.Queries.isEmpty());
    // An unreachable database gives false without a message through OnError; the window's action
    // has to tell the user itself, as the last test shows.
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(SubiektLink, TheWeighingWindowsActionsAskAndTellTheOutcome)
{
    weighingWithLinks(QStringLiteral("501"), QStringLiteral("601"), QStringLiteral("701"));
    TLicenceItem company;
    // A global pointer to a local object, so it is set back to null before the test ends.
    OwnerCompany = &company;
    TConfig store;
    TWeightOpt options(&store);
    {
        vyktest::TBoxAnswer yes(QMessageBox::Yes);
        SubiektDocumentForWeighing(&options, 5);
        // The question comes first, and the missing session is reported only after the user has
        // agreed. Each block makes its own answer object, so its texts start empty.
        EXPECT_EQ(yes.Texts, (QStringList{strtxtSubiektPZ, QStringLiteral("Brak połączenia z systemem SUBIEKT!")}));
    }
    TCalls calls;
    TConnectionSfera::Instance()->Application = std::make_unique<TRecordingApplication>(calls);
    {
        vyktest::TBoxAnswer no(QMessageBox::No);
        SubiektDocumentForWeighing(&options, 5);
        EXPECT_EQ(no.Texts, QStringList{strtxtSubiektPZ});
        // Answering no ends the action before the first call to Subiekt.
        EXPECT_TRUE(calls.List.isEmpty());
    }
    {
        vyktest::TBoxAnswer yes(QMessageBox::Yes);
        SubiektDocumentForWeighing(&options, 5);
        EXPECT_EQ(yes.Texts, (QStringList{strtxtSubiektPZ, strtxtSubiektDokDone}));
        EXPECT_FALSE(calls.List.contains(QStringLiteral("Drukuj=true"))); // print mode 0
    }
    // An issue weighing asks for the issue document; no weighing stored yet: told.
    station->exec(QStringLiteral("update WAZENIA set TYP_KWITU = 1 where ID = 5"));
    {
        vyktest::TBoxAnswer yes(QMessageBox::Yes);
        SubiektDocumentForWeighing(&options, 5);
        SubiektDocumentForWeighing(&options, 0);
        // Two actions give three texts: a question and an outcome for weighing 5, and a single
        // message for id 0, where nothing is asked.
        ASSERT_EQ(yes.Texts.size(), 3);
        EXPECT_EQ(yes.Texts[0], strtxtSubiektWZ);
        // The log still holds the receipt's calls, but DodajWZ can only come from this block.
        EXPECT_TRUE(calls.List.contains(QStringLiteral("DodajWZ")));
    }

    // The copy with the ERP database out of reach: asked, then told it failed.
    QTcpServer probe;
    // Listening for a moment gets a port that is free on this machine. Once the probe is closed, a
    // connection there is refused at once instead of waiting for a timeout. The port has to be
    // read before closing, since a closed server reports 0.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    options.AxaptaConfig->Main->Server = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    {
        vyktest::TBoxAnswer yes(QMessageBox::Yes);
        EXPECT_FALSE(SubiektSynchronise(nullptr, &options, TSubiektService::SyncCustomers));
        EXPECT_EQ(yes.Texts, (QStringList{strtxtSubiektSynchroQuestion, strtxtSubiektSynchroError}));
    }
    // The failed attempt must not leave the shared connection open.
    EXPECT_FALSE(TConnectionMSSQL::Instance()->Connected());
    OwnerCompany = nullptr;
}

} // namespace
