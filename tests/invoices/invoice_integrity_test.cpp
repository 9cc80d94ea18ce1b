// Invoices all or nothing under real faults: a station killed outright (SIGKILL)
// at random moments while it stores invoices leaves every invoice with its lines and
// weighing links, or none of it; and on a private Firebird server two stations that
// invoice one weighing, or store one number, at the same moment: one succeeds.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "core/ModuleDataBase.h"
#include "core/support/FirebirdServer.h"
#include "core/support/TempDatabase.h"
#include "core/vykDbSchema.h"
#include "core/vykDbUtils.h"
#include "invoices/invoice/modInvoice.h"
#include "core/DecimalDb.h"
#include "invoices/support/ServerStations.h"
#include "support/PrivateEngineLocks.h"

using namespace DecimalLiterals;

namespace {

// Set in the environment of a second run of this same program, where it makes g_child below run
// the writer and exit instead of the tests.
const char *WriterVariable = "VYK_INVOICE_WRITER"; // database path
// The fields are read by position, so Peer and runPeer must agree on their order, and no field may
// itself contain '|'.
const char *PeerVariable = "VYK_INVOICE_PEER";     // mode|server|database|password|weighing|number

// Weighings, a customer and a product to invoice, written straight into the register.
void AddSamples(TDbConnection &c, int weighings)
{
    c.ExecuteDirect(QStringLiteral("update LICENCJA set NAZWA_FIRMY = 'Żwirownia' where ID = 1"));
    c.ExecuteDirect(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY) values (101, 'BUD', 'Budex')"));
    c.ExecuteDirect(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, CENA_JEDN, STAWKA_VAT) values "
                                   "(201, 'PS', 'Piasek', 0.05, 23)"));
    // One row per i from 1 to the given count: weighing 7 gets number '7/2030' and both net
    // weights 1007. All share customer 101 and product 201 inserted above, so those rows must come
    // first.
    c.ExecuteDirect(QStringLiteral(
        "execute block as declare i integer = 1; begin while (i <= %1) do begin "
        "insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, DATA_WJAZD, ID_FIRMA_LICENCJA, ID_KLIENT, ID_TAB_1, "
        "NETTO, NETTO_BEZ_ZANIECZYSZCZEN, TYP_KWITU, USUNIETY) values (:i, :i || '/2030', 3, "
        "timestamp '2030-01-01 08:00' + :i / 1440.0, 1, 101, 201, 1000 + :i, 1000 + :i, 2, 0); i = i + 1; end end")
                        .arg(weighings));
}

void OpenModule(TModuleDataBase &m, const QStringList &params)
{
    m.ConnectionVykDB->Params = params;
    m.ConnectionVykDB->Open();
}

// The writer: invoices three free weighings at a time, each reported after its commit.
int runWriter(const char *path)
{
    // The exit code tells the test how the writer ended: 0 no weighing left, 1 report not written,
    // 2 database exception, 4 filling failed, 5 saving failed.
    try {
        TModuleDataBase db;
        OpenModule(db, {QStringLiteral("Database=") + QString::fromLocal8Bit(path), QStringLiteral("User_Name=SYSDBA")});
        TModuleInvoice invoices(nullptr, nullptr);
        for (;;) {
            TDbTransaction t;
            InitTransaction(&t);
            TDbQuery q;
            // Null and 0 in FV_ID both count as free. A restarted writer therefore resumes by
            // itself: with 1, 2, 3 invoiced it takes 4, 5, 6, and if it is killed before that
            // commit the next writer takes 4, 5, 6 again.
            PrepareQuery(&q, &t,
                         QStringLiteral("select first 3 ID from WAZENIA where coalesce(FV_ID, 0) = 0 order by ID"));
            TInvoice inv;
            for (q.Open(); !q.Eof(); q.Next())
                inv.AddWeighingId(q.FieldByName(QStringLiteral("ID")).AsInteger());
            q.Close();
            // The reading transaction ends before the invoice is filled and saved, so it does not
            // stay open across the save.
            t.Commit();
            if (inv.WeighingIds.isEmpty())
                return 0;
            // The flag is drawn at random, so kills fall on invoices filled with either setting.
            if (invoices.FillFromWeighings(inv, QRandomGenerator::global()->bounded(2) == 0, 0, 0) <= 0) {
                std::fprintf(stderr, "fill: %s\n", qPrintable(invoices.LastError));
                return 4;
            }
            // Named after the first weighing, W/1 and then W/4, so numbers do not repeat between
            // stored invoices, and a save undone by a kill can use its number again.
            inv.Number = QStringLiteral("W/%1").arg(inv.WeighingIds.first());
            const int id = invoices.SaveInvoice(inv);
            if (id <= 0) {
                std::fprintf(stderr, "save %d: %s\n", id, qPrintable(invoices.LastError));
                return 5;
            }
            // Written straight to the descriptor, because a line still in a stdio buffer would be
            // lost with SIGKILL. It comes after the save, so a reported id must be found in the
            // database; a kill between the two leaves an invoice stored but unreported, which the
            // check accepts.
            const QByteArray line = QByteArray::number(id) + '\n';
            if (::write(1, line.constData(), size_t(line.size())) < 0)
                return 1;
        }
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}

// The other station on the server: writes an invoice (with one weighing, or only a
// number), holds its transaction open a moment, then commits ("commit") or rolls
// back.
int runPeer(const QString &spec)
{
    const QStringList p = spec.split(QLatin1Char('|'));
    try {
        TDbConnection c;
        c.Params = vyktest::ServerStationParams(p[1], p[2], p[3]);
        c.Open();
        // The invoice, its line and its link all run in this one transaction, so they stay
        // uncommitted together until the end of the hold.
        TDbTransaction t(&c);
        t.StartTransaction();
        TDbStoredProc f;
        f.SetConnection(&c);
        f.SetTransaction(&t);
        f.SetStoredProcName(QStringLiteral("FV_ZAPISZ_FAKTURE"));
        f.ParamByName(QStringLiteral("ID")).SetAsInteger(0);
        f.ParamByName(QStringLiteral("NR_FAKTURY")).SetAsString(p[5]);
        f.ParamByName(QStringLiteral("ID_SPRZEDAWCA")).SetAsInteger(1);
        f.ParamByName(QStringLiteral("ID_KLIENT")).SetAsInteger(101);
        f.ParamByName(QStringLiteral("DATA_FAKTURY")).SetAsDateTime(QDateTime::currentDateTime());
        f.ExecProc();
        const int invoice = f.ParamByName(QStringLiteral("NEW_ID")).AsInteger();
        // Weighing 0 leaves out the line and the link, so the invoice number is all the two
        // stations can collide on.
        if (p[4].toInt() > 0) {
            TDbStoredProc l;
            l.SetConnection(&c);
            l.SetTransaction(&t);
            l.SetStoredProcName(QStringLiteral("FV_ZAPISZ_POZYCJE_FAKTURY"));
            l.ParamByName(QStringLiteral("ID")).SetAsInteger(0);
            l.ParamByName(QStringLiteral("ID_FAKTURA")).SetAsInteger(invoice);
            l.ParamByName(QStringLiteral("PRODUKT_NAZWA")).SetAsString(QStringLiteral("Piasek"));
            l.ExecProc();
            TDbStoredProc w;
            w.SetConnection(&c);
            w.SetTransaction(&t);
            w.SetStoredProcName(QStringLiteral("FV_POZYCJE_WAZENIA_INSERT_UPD"));
            w.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(p[4].toInt());
            // The link needs the key the line procedure returned in NEW_ID, so the line must be
            // executed first.
            w.ParamByName(QStringLiteral("ID_POZYCJA_FV")).SetAsInteger(l.ParamByName(QStringLiteral("NEW_ID")).AsInteger());
            w.ExecProc();
        }
        // Printed once everything is written but not committed; the test waits for it before
        // starting its own save. The flush is needed because output to a pipe is buffered and
        // would otherwise arrive only after the hold.
        std::printf("held %d\n", invoice);
        std::fflush(stdout);
        // The time the test has to run its save into the uncommitted rows. If that save began
        // later, it would meet an already finished transaction and no longer test the collision.
        QThread::msleep(1500);
        // Any mode other than "commit" rolls back.
        if (p[0] == QLatin1String("commit"))
            t.Commit();
        else
            t.Rollback();
        std::printf("done\n");
        std::fflush(stdout);
        return 0;
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        std::fflush(stderr);
        return 2;
    }
}

// Initialised before main, so a child process does its work and leaves without reaching the tests.
// _Exit also skips static destructors and exit handlers. In an ordinary run neither variable is
// set and the value is false.
const bool g_child = []() {
    if (const char *path = std::getenv(WriterVariable))
        std::_Exit(runWriter(path));
    if (const char *spec = std::getenv(PeerVariable)) {
        // QCoreApplication keeps a reference to argc, so the variable has to live as long as the
        // application object.
        int argc = 0;
        QCoreApplication app(argc, nullptr);
        std::_Exit(runPeer(QString::fromLocal8Bit(spec)));
    }
    return false;
}();


// What a kill may never leave: an invoice without lines, a line without its invoice's
// weighings, a weighing whose invoice mark and links disagree.
void ExpectConsistent(TDbConnection &c, const QSet<int> &reported)
{
    TDbTransaction t(&c);
    TDbQuery q;
    q.SetTransaction(&t);
    // Runs a query whose first column of its only row is a count, and closes it so that the next
    // check can reuse q.
    auto count = [&](const QString &sql) {
        q.SetSQL(sql);
        q.Open();
        const int n = q.Fields(0).AsInteger();
        q.Close();
        return n;
    };
    EXPECT_EQ(count(QStringLiteral("select count(*) from FAKTURY F where not exists "
                                   "(select 1 from FAKTURY_POZYCJE P where P.ID_FAKTURA = F.ID)")),
              0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from FAKTURY_POZYCJE P where not exists "
                                   "(select 1 from FAKTURY_POZYCJE_WAZENIA L where L.ID_POZYCJA_FV = P.ID)")),
              0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from WAZENIA W where coalesce(W.FV_ID, 0) > 0 and not exists "
                                   "(select 1 from FAKTURY_POZYCJE_WAZENIA L join FAKTURY_POZYCJE P on P.ID = "
                                   "L.ID_POZYCJA_FV where L.ID_WAZENIA = W.ID and P.ID_FAKTURA = W.FV_ID)")),
              0);
    // The reverse of the check before: a link exists, but the weighing's mark names another
    // invoice or none. Without coalesce a null mark would compare as unknown and go uncounted;
    // with it, null against invoice 7 becomes 0 <> 7 and is caught.
    EXPECT_EQ(count(QStringLiteral("select count(*) from FAKTURY_POZYCJE_WAZENIA L join FAKTURY_POZYCJE P on P.ID = "
                                   "L.ID_POZYCJA_FV join WAZENIA W on W.ID = L.ID_WAZENIA where "
                                   "coalesce(W.FV_ID, 0) <> P.ID_FAKTURA")),
              0);
    // Every weighing on one invoice at most, with its number.
    EXPECT_EQ(count(QStringLiteral("select count(*) from (select L.ID_WAZENIA from FAKTURY_POZYCJE_WAZENIA L "
                                   "group by L.ID_WAZENIA having count(*) > 1)")),
              0);
    QSet<int> stored;
    q.SetSQL(QStringLiteral("select ID from FAKTURY"));
    for (q.Open(); !q.Eof(); q.Next())
        stored.insert(q.Fields(0).AsInteger());
    q.Close();
    t.Commit();
    // Checked in one direction only: stored invoices that were never reported are allowed, since
    // the kill may fall between commit and report.
    for (int id : reported)
        EXPECT_TRUE(stored.contains(id)) << "invoice " << id << " reported stored, lost";
}

} // namespace

TEST(InvoiceKills, EveryInvoiceIsStoredWholeOrNotAtAll)
{
    vyktest::TempDatabase db;
    AddSamples(db.connection(), 3000);
    const QString path = db.path();
    // The sample connection is closed before the first writer opens the same database.
    db.connection().Close();
    // Kept over all rounds, so each check also proves that later kills did not lose invoices from
    // earlier rounds.
    QSet<int> reported;
    for (int round = 0; round < 25; ++round) {
        const vyktest::PrivateEngineLocks locks;
        std::unique_ptr<QProcess> writer = vyktest::StartSecondRun(WriterVariable, path, locks.environment());
        ASSERT_TRUE(writer->waitForStarted(60000));
        // A writer that ends with 0 found no weighing left to invoice: the last round.
        bool allInvoiced = false;
        // Rounds 0, 4, 8 and so on do not wait for a first report, so their kill can fall during
        // start-up or the first save. The others wait for one full line, which also guarantees
        // progress.
        if (round % 4 != 0)
            while (!writer->canReadLine() && !allInvoiced)
                if (!writer->waitForReadyRead(120000)) {
                    // The wait also fails when the writer has ended, and that is accepted only for
                    // a normal exit with 0; a timeout, a crash or another code fails the test.
                    allInvoiced = writer->state() == QProcess::NotRunning &&
                                  writer->exitStatus() == QProcess::NormalExit && writer->exitCode() == 0;
                    ASSERT_TRUE(allInvoiced) << "nothing stored (the writer ended with " << writer->exitCode()
                                             << "): " << writer->readAllStandardError().toStdString();
                }
        const int at = QRandomGenerator::global()->bounded(1, 250);
        // The wait doubles as the random delay of 1 to 249 ms. Only a writer still running after
        // it is killed, and SIGKILL gives it no chance to roll back or clean up.
        if (!writer->waitForFinished(at)) {
            ::kill(pid_t(writer->processId()), SIGKILL);
            ASSERT_TRUE(writer->waitForFinished(120000));
        }
        // The output ends in a newline, so "7\n10\n" splits into 7, 10 and an empty piece, which
        // is skipped.
        for (const QByteArray &l : writer->readAllStandardOutput().split('\n'))
            if (!l.isEmpty())
                reported.insert(l.toInt());
        const QString err = QString::fromLocal8Bit(writer->readAllStandardError());
        // "save " begins the message the writer prints when SaveInvoice fails, so this catches a
        // save refused because of what an earlier kill left behind.
        EXPECT_FALSE(err.contains(QLatin1String("save "))) << err.toStdString();
        TDbConnection c;
        c.Params = {QStringLiteral("Database=") + path, QStringLiteral("User_Name=SYSDBA")};
        c.Open();
        ExpectConsistent(c, reported);
        c.Close();
        if (HasFailure() || allInvoiced)
            break;
    }
    // Enough stored between the kills for the checks to mean something.
    EXPECT_GT(reported.size(), 10);
}

// The server and its database are shared by the whole suite, while the module and invoice objects
// are new for each test. Data stored by one test stays for the next, so each uses its own
// weighings (1 and 2, then 3) and its own numbers.
class ServerStations : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server = new vyktest::FirebirdServer;
        // No failure is raised here; SetUp decides for each test whether to skip or fail.
        if (!server->running())
            return;
        TDbConnection admin;
        admin.Params = params();
        CreateStationDatabase(admin);
        AddSamples(admin, 20);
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
        // A machine without the server skips the tests, but a server that is installed and does
        // not run is a failure.
        if (!server->installed())
            GTEST_SKIP() << server->error().toStdString();
        ASSERT_TRUE(server->running()) << server->error().toStdString();
        OpenModule(module, params());
        invoices = std::make_unique<TModuleInvoice>(nullptr, nullptr);
    }
    // The other station, holding its invoice until it commits (or rolls back).
    std::unique_ptr<QProcess> Peer(const QString &mode, int weighing, const QString &number)
    {
        std::unique_ptr<QProcess> p = vyktest::StartSecondRun(
            PeerVariable, QStringList({mode, server->server(), server->databasePath(QStringLiteral("station.fdb")),
                                       server->adminPassword(), QString::number(weighing), number})
                              .join(QLatin1Char('|')));
        QString error;
        // Returns only once the peer holds its rows. EXPECT is used because ASSERT cannot stand in
        // a function that returns a value.
        EXPECT_FALSE(vyktest::WaitUntilHeld(*p, &error).isEmpty()) << error.toStdString();
        return p;
    }
    // The reference is valid until the next call, which replaces inv. Tests go on using inv after
    // a refused save.
    TInvoice &Invoice(int weighing, const QString &number)
    {
        inv = std::make_unique<TInvoice>();
        inv->AddWeighingId(weighing);
        EXPECT_GT(invoices->FillFromWeighings(*inv, true, 0, 0), 0) << invoices->LastError.toStdString();
        inv->Number = number;
        return *inv;
    }
    int LinksOf(int weighing)
    {
        TDbTransaction t(module.ConnectionVykDB);
        TDbQuery q;
        q.SetTransaction(&t);
        q.SetSQL(QStringLiteral("select count(*) from FAKTURY_POZYCJE_WAZENIA where ID_WAZENIA = %1").arg(weighing));
        q.Open();
        const int n = q.Fields(0).AsInteger();
        t.Commit();
        return n;
    }

    static inline vyktest::FirebirdServer *server = nullptr;
    // Members are destroyed in reverse order, so the invoice objects go before the module and its
    // connection.
    TModuleDataBase module;
    std::unique_ptr<TModuleInvoice> invoices;
    std::unique_ptr<TInvoice> inv;
};

TEST_F(ServerStations, OneWeighingInvoicedAtOnceByTwo)
{
    auto peer = Peer(QStringLiteral("commit"), 1, QStringLiteral("PEER/1"));
    // This station's save waits for the other's transaction, then is refused.
    const int r = invoices->SaveInvoice(Invoice(1, QStringLiteral("HERE/1")));
    EXPECT_LT(r, 0) << invoices->LastError.toStdString();
    // A refused save leaves the Id at 0, so the same object can be saved again as a new invoice.
    EXPECT_EQ(inv->Id, 0);
    ASSERT_TRUE(peer->waitForFinished(60000));
    EXPECT_EQ(peer->exitCode(), 0) << peer->readAllStandardError().toStdString();
    // The single link is the peer's; the refused save added none.
    EXPECT_EQ(LinksOf(1), 1);
    // Tried again, it is told the weighing has its invoice.
    EXPECT_EQ(invoices->SaveInvoice(*inv), isrWeighingInvoiced);

    // When the other station gives up, this one stores it.
    auto quitter = Peer(QStringLiteral("rollback"), 2, QStringLiteral("PEER/2"));
    EXPECT_GT(invoices->SaveInvoice(Invoice(2, QStringLiteral("HERE/2"))), 0) << invoices->LastError.toStdString();
    ASSERT_TRUE(quitter->waitForFinished(60000));
    EXPECT_EQ(LinksOf(2), 1);
}

TEST_F(ServerStations, OneNumberStoredAtOnceByTwo)
{
    // With weighing 0 the peer stores only the number, so weighing 3 stays free and the refusal
    // can come only from SAME/1.
    auto peer = Peer(QStringLiteral("commit"), 0, QStringLiteral("SAME/1"));
    EXPECT_EQ(invoices->SaveInvoice(Invoice(3, QStringLiteral("SAME/1"))), isrNumberExists)
        << invoices->LastError.toStdString();
    ASSERT_TRUE(peer->waitForFinished(60000));
    EXPECT_EQ(peer->exitCode(), 0) << peer->readAllStandardError().toStdString();
    EXPECT_EQ(inv->Id, 0);
    EXPECT_EQ(LinksOf(3), 0);
    // Only the number changes: the refused save must leave both the object and weighing 3 usable
    // for another attempt.
    inv->Number = QStringLiteral("SAME/2");
    EXPECT_GT(invoices->SaveInvoice(*inv), 0);
}
