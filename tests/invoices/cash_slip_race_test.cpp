// Two stations on one private Firebird server taking the same cash slip number at
// the same moment: the other station takes the next number and stores its slip
// without committing yet; this station is offered that same number (it cannot see
// the other's slip), and its save waits for the other's transaction and is told the
// number is taken. When the other station gives up instead, this one stores it. No
// number is ever held by two live slips of one kind.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <cstdlib>

#include "core/ModuleDataBase.h"
#include "core/support/FirebirdServer.h"
#include "core/vykDbSchema.h"
#include "core/vykDbUtils.h"
#include "invoices/cash/modKp.h"

namespace {

const char *PeerVariable = "VYK_KP_PEER"; // mode|server|database|password

QStringList serverParams(const QString &server, const QString &database, const QString &password)
{
    return {QStringLiteral("Database=") + database, QStringLiteral("Server=") + server,
            QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Password=") + password,
            QStringLiteral("Protocol=TCPIP")};
}

// The other station: takes the next KP number and stores a slip with it, says
// "held <number>", holds its transaction open a moment, then commits ("commit") or
// rolls back.
int runPeer(const QString &call)
{
    const QStringList p = call.split(QLatin1Char('|'));
    try {
        TDbConnection c;
        c.Params = serverParams(p[1], p[2], p[3]);
        c.Open();
        TDbTransaction t(&c);
        t.StartTransaction();
        TDbStoredProc n;
        n.SetConnection(&c);
        n.SetTransaction(&t);
        n.SetStoredProcName(QStringLiteral("KP_GENERUJ_NBR"));
        n.ParamByName(QStringLiteral("KP_FORMAT")).SetAsInteger(0);
        n.ParamByName(QStringLiteral("TYP_KWITU")).SetAsInteger(kpReceipt);
        n.ExecProc();
        const QString number = n.ParamByName(QStringLiteral("KP_NBR")).AsString();
        int lp = 0, year = 0;
        TItemKpData::SplitNumber(number, QDate::currentDate().year(), lp, year);
        TDbStoredProc s;
        s.SetConnection(&c);
        s.SetTransaction(&t);
        s.SetStoredProcName(QStringLiteral("KP_DANE_INSERT_UPDATE"));
        s.ParamByName(QStringLiteral("ID")).SetAsInteger(0);
        s.ParamByName(QStringLiteral("KP_NBR")).SetAsString(number);
        s.ParamByName(QStringLiteral("KP_LP")).SetAsInteger(lp);
        s.ParamByName(QStringLiteral("KP_ROK")).SetAsInteger(year);
        s.ParamByName(QStringLiteral("TYP_KWITU")).SetAsInteger(kpReceipt);
        s.ParamByName(QStringLiteral("USUNIETY")).SetAsInteger(0);
        s.ParamByName(QStringLiteral("KLIENT_DANE")).SetAsString(QStringLiteral("Peer"));
        s.ExecProc();
        if (s.ParamByName(QStringLiteral("NEW_ID")).AsInteger() <= 0)
            return 3;
        std::printf("held %s\n", qPrintable(number));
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

class CashSlipRace : public ::testing::Test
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
        admin.Close();
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    static QStringList params()
    {
        return serverParams(server->server(), server->databasePath(QStringLiteral("station.fdb")),
                            server->adminPassword());
    }
    void SetUp() override
    {
        if (!server->installed())
            GTEST_SKIP() << server->error().toStdString();
        ASSERT_TRUE(server->running()) << server->error().toStdString();
        module.ConnectionVykDB->Params = params();
        module.ConnectionVykDB->Open();
        kp = std::make_unique<TModuleKp>(nullptr, nullptr);
    }
    // The other station, holding its slip until it commits (or rolls back); the number
    // it holds.
    QString Peer(const QString &mode)
    {
        peer = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(PeerVariable),
                   QStringList({mode, server->server(), server->databasePath(QStringLiteral("station.fdb")),
                                server->adminPassword()})
                       .join(QLatin1Char('|')));
        peer->setProcessEnvironment(env);
        peer->start(QCoreApplication::applicationFilePath(), {});
        EXPECT_TRUE(peer->waitForStarted(60000));
        while (!peer->canReadLine() && peer->state() == QProcess::Running)
            peer->waitForReadyRead(60000);
        const QByteArray line = peer->readLine().trimmed();
        EXPECT_TRUE(line.startsWith("held ")) << peer->readAllStandardError().toStdString();
        return QString::fromLatin1(line.mid(5));
    }
    int Save(const QString &number)
    {
        slip = std::make_unique<TItemKpData>();
        slip->Number = number;
        slip->CustomerText = QStringLiteral("Here");
        TItemKpLine l;
        l.Description = QStringLiteral("Piasek");
        l.Net = l.Gross = TDecimal(10);
        slip->AddLine(l);
        return kp->SaveKp(*slip);
    }
    int LiveSlipsNumbered(const QString &number)
    {
        TDbTransaction t(module.ConnectionVykDB);
        TDbQuery q;
        q.SetTransaction(&t);
        q.SetSQL(QStringLiteral("select count(*) from KP_DANE where USUNIETY = 0 and TYP_KWITU = 0 and NR_KP = '%1'")
                     .arg(number));
        q.Open();
        const int n = q.Fields(0).AsInteger();
        t.Commit();
        return n;
    }

    static inline vyktest::FirebirdServer *server = nullptr;
    TModuleDataBase module;
    std::unique_ptr<TModuleKp> kp;
    std::unique_ptr<QProcess> peer;
    std::unique_ptr<TItemKpData> slip;
};

TEST_F(CashSlipRace, OneNumberTakenAtOnceByTwo)
{
    const QString held = Peer(QStringLiteral("commit"));
    ASSERT_FALSE(held.isEmpty());
    // The other's slip is not committed: this station is offered the same number.
    EXPECT_EQ(kp->GetNextKpNumber(kpReceipt), held);
    // Its save waits for the other station and is told the number is taken.
    EXPECT_EQ(Save(held), -1) << kp->LastError.toStdString();
    EXPECT_EQ(slip->Id, 0);
    ASSERT_TRUE(peer->waitForFinished(60000));
    EXPECT_EQ(peer->exitCode(), 0) << peer->readAllStandardError().toStdString();
    EXPECT_EQ(LiveSlipsNumbered(held), 1);
    // Now offered the next one, which it stores.
    const QString next = kp->GetNextKpNumber(kpReceipt);
    EXPECT_NE(next, held);
    EXPECT_GT(Save(next), 0) << kp->LastError.toStdString();
    EXPECT_EQ(LiveSlipsNumbered(next), 1);

    // When the other station gives up, this one stores the number it was offered.
    const QString dropped = Peer(QStringLiteral("rollback"));
    EXPECT_EQ(kp->GetNextKpNumber(kpReceipt), dropped);
    EXPECT_GT(Save(dropped), 0) << kp->LastError.toStdString();
    ASSERT_TRUE(peer->waitForFinished(60000));
    EXPECT_EQ(peer->exitCode(), 0);
    EXPECT_EQ(LiveSlipsNumbered(dropped), 1);
}
