// The SQL Server connections of the accounting links over FreeTDS, without a SQL
// Server: the one instance of each connection, the test's parameters, a closed port
// refused at once, a peer that takes the connection and never answers given up after
// the login time-out, the Windows user's login not available, and the test on a worker
// while the caller's event loop runs; the query service over the main connection.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTcpServer>
#include <QTimer>

#include "exchange/vykAxaptaService.h"
#include "exchange/vykConnectionMSSQL.h"
#include "exchange/vykSubiektService.h"

namespace {

template <class T> void checkInstances()
{
    EXPECT_EQ(T::AccessInstance(0), nullptr);
    T *first = T::AccessInstance(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(T::Instance(), first);
    EXPECT_EQ(T::AccessInstance(0), first);
    // Forgotten, not freed: a new one comes next, the old one is still usable.
    EXPECT_EQ(T::AccessInstance(2), nullptr);
    EXPECT_EQ(T::AccessInstance(0), nullptr);
    T *second = T::Instance();
    EXPECT_NE(second, nullptr);
    delete first; // not the current one: the current one stays
    EXPECT_EQ(T::AccessInstance(0), second);
    delete second; // the current one: forgotten with it
    EXPECT_EQ(T::AccessInstance(0), nullptr);
    try {
        T::AccessInstance(3);
        ADD_FAILURE() << "request 3 accepted";
    } catch (const std::invalid_argument &e) {
        EXPECT_STREQ(e.what(), "Illegal request 3 in AccessInstance");
    }
}

TEST(SqlServerConnection, OneInstanceOfEachLinkObject)
{
    checkInstances<TConnectionMSSQL>();
    checkInstances<TConnectionMSSQLArch>();
    checkInstances<TConnectionSfera>();
}

TEST(SqlServerConnection, TheTestsParametersInTheirOrder)
{
    TSqlServerLogin l;
    l.Server = QStringLiteral("sql01\\SUBIEKT");
    l.Database = QStringLiteral("FIRMA");
    l.UserName = QStringLiteral("waga");
    l.Password = QStringLiteral("tajne");
    EXPECT_EQ(l.LoginTimeout, 10);
    EXPECT_EQ(l.Params(), (QStringList{"Database=FIRMA", "Language=POLISH", "Protocol=TCPIP", "Server=sql01\\SUBIEKT",
                                       "DriverID=MSSQL", "LoginTimeout=10", "OSAuthent=No", "User_Name=waga",
                                       "Password=*****"}));
    l.WindowsAuthentication = true;
    EXPECT_EQ(l.Params().mid(6), QStringList{"OSAuthent=Yes"});
}

// A port nobody listens on.
quint16 closedPort()
{
    QTcpServer s;
    EXPECT_TRUE(s.listen(QHostAddress::LocalHost));
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

TEST(SqlServerConnection, AClosedPortIsRefusedAtOnce)
{
    QElapsedTimer t;
    t.start();
    QString error;
    EXPECT_FALSE(TConnectionMSSQL::TestConnection(QStringLiteral("127.0.0.1:%1").arg(closedPort()), QStringLiteral("FIRMA"),
                                                  false, QStringLiteral("pw"), QStringLiteral("sa"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_LT(t.elapsed(), 5000);

    // The same through the connection object, which stays unconnected.
    TSqlServerConnection c;
    c.Login.Server = QStringLiteral("127.0.0.1,%1").arg(closedPort()); // the server's own notation
    c.Login.UserName = QStringLiteral("sa");
    EXPECT_FALSE(c.Connect(&error));
    EXPECT_FALSE(c.Connected());
    EXPECT_THROW(c.Query(QStringLiteral("select 1")), ESqlServerError);
    c.Disconnect();
}

// A server that answers the pre-login with "encryption not supported": the station,
// which requires encryption, does not send its password and says why.
TEST(SqlServerConnection, AServerWithoutEncryptionIsRefusedAndTheOperatorTold)
{
    QProcess peer;
    peer.setProcessChannelMode(QProcess::SeparateChannels);
    peer.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-u"), QStringLiteral("-c"),
                QStringLiteral("import socket, struct, sys\n"
                               "s = socket.socket(); s.bind(('127.0.0.1', 0)); s.listen(1)\n"
                               "print(s.getsockname()[1], flush=True)\n"
                               "c, _ = s.accept()\n"
                               "h = c.recv(8); n = struct.unpack('>H', h[2:4])[0]; body = c.recv(n - 8)\n"
                               "opts = bytes([0, 0, 11, 0, 6, 1, 0, 17, 0, 1, 255]) + bytes([16, 0, 0, 0, 0, 0]) + bytes([2])\n"
                               "c.sendall(bytes([4, 1]) + struct.pack('>H', 8 + len(opts)) + bytes([0, 0, 1, 0]) + opts)\n"
                               "rest = b''\n"
                               "c.settimeout(3)\n"
                               "try:\n"
                               "    while True:\n"
                               "        d = c.recv(4096)\n"
                               "        if not d: break\n"
                               "        rest += d\n"
                               "except Exception: pass\n"
                               "print('AFTER', len(rest), rest.hex(), flush=True)\n")});
    ASSERT_TRUE(peer.waitForReadyRead(10000));
    const int port = peer.readLine().trimmed().toInt();
    ASSERT_GT(port, 0);
    TSqlServerLogin l;
    l.Server = QStringLiteral("127.0.0.1:%1").arg(port);
    l.UserName = QStringLiteral("sa");
    l.Password = QStringLiteral("Secret-PW-1");
    l.LoginTimeout = 5;
    QString error;
    EXPECT_FALSE(TSqlServerConnection::TestConnection(l, &error));
    EXPECT_TRUE(error.endsWith(SqlServerEncryptionNote())) << error.toStdString();
    ASSERT_TRUE(peer.waitForFinished(15000));
    const QByteArray out = peer.readAllStandardOutput();
    // Nothing after the pre-login reached the peer in clear: no login packet with the user.
    EXPECT_TRUE(out.contains("AFTER")) << out.constData();
    EXPECT_FALSE(out.contains("73006100")) << out.constData(); // "sa" as a login packet spells it
}

TEST(SqlServerConnection, APeerThatNeverAnswersIsGivenUpAfterTheLoginTimeOut)
{
    // The kernel completes the connection; nobody ever reads or writes on it.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    silent.pauseAccepting();
    TSqlServerLogin l;
    l.Server = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());
    l.UserName = QStringLiteral("sa");
    l.Password = QStringLiteral("pw");
    l.LoginTimeout = 2;
    QElapsedTimer t;
    t.start();
    QString error;
    EXPECT_FALSE(TSqlServerConnection::TestConnection(l, &error));
    EXPECT_GE(t.elapsed(), 1500);
    EXPECT_LT(t.elapsed(), 15000);
    EXPECT_FALSE(error.isEmpty());

    // On a worker the caller's loop runs meanwhile.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(50);
    QEventLoop loop;
    bool done = false, connected = true;
    TSqlServerConnection::TestConnectionAsync(l, [&](bool ok, const QString &) {
        done = true;
        connected = ok;
        loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(done);
    EXPECT_FALSE(connected);
    EXPECT_GT(ticks, 10);
}

TEST(SqlServerConnection, TheWindowsUsersLoginIsNotAvailableHere)
{
    QString error;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(TConnectionMSSQLArch::TestConnection(QStringLiteral("127.0.0.1:%1").arg(closedPort()),
                                                      QStringLiteral("ARCH"), true, QString(), QString(), &error));
    EXPECT_EQ(error, strtxtMSSQLWindowsAuthNotAvailable);
    EXPECT_LT(t.elapsed(), 1000);
}

TEST(SqlServerConnection, TheQueryServiceOverTheMainConnection)
{
    TConnectionMSSQL *main = TConnectionMSSQL::Instance();
    main->Login.Server = QStringLiteral("127.0.0.1:%1").arg(closedPort());
    main->Login.UserName = QStringLiteral("sa");
    TAxaptaService service(nullptr);
    QString error;
    EXPECT_FALSE(service.Open(QStringLiteral("select 1 as X"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(service.Query, nullptr);
    service.CloseQuery();
    delete main;
}

TEST(SqlServerConnection, TheStationsOwnTimeLiteral)
{
    EXPECT_EQ(TSqlServerConnection::DateTimeLiteral(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59, 997))),
              QStringLiteral("'2024-03-05T23:59:59.997'"));
}

} // namespace
