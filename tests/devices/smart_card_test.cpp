// Contactless cards through PC/SC against a real daemon: a private pcscd (in
// its own mount namespace, so that its fixed socket path is private) with the
// virtual reader driver, and a scripted virtual card that connects to it.
// Insert, read the card's UID through the card-reader link, remove, and the
// reader going away with its daemon.

#include <gtest/gtest.h>

#include <QTest>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include <optional>

#include "devices/vykCardRead.h"
#include "devices/vykPCSC.h"
#include "support/TestFolders.h"

using vyktest::waitUntil;

namespace {

const char kUid[] = "04A1B2C3D4E5F6";

// Registers itself as the card-read dispatcher on construction and clears the registration on
// destruction, so only one may exist at a time. The tests declare it before the link, so it
// outlives the link that reports to it.
class TRecordingDispatcher : public ICardReadDispatcher
{
public:
    TRecordingDispatcher() { SetCardReadDispatcher(this); }
    ~TRecordingDispatcher() override { SetCardReadDispatcher(nullptr); }
    void DispatchCardRead(int readerIndex, const QString &cardNumber, quint8 readerGroup) override
    {
        Numbers << QStringLiteral("%1:%2:%3").arg(readerIndex).arg(cardNumber).arg(readerGroup);
    }
    QStringList Numbers;
};

// Two free loopback ports in a row: the virtual reader driver opens its port
// and the next one.
quint16 FreePortPair()
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Both sockets close on return, which frees the ports for the driver.
        QTcpServer a, b;
        if (!a.listen(QHostAddress::Any, 0))
            continue;
        const quint16 p = a.serverPort();
        // 65535 is ruled out because p + 1 would wrap to 0, which asks for any free port instead
        // of the next one.
        if (p < 65535 && b.listen(QHostAddress::Any, static_cast<quint16>(p + 1)))
            return p;
    }
    return 0;
}

// Runs pcscd in a mount namespace where a folder of the temporary directory is bound over /run.
// The daemon still uses its fixed socket path, but the socket appears under Dir, where the test
// process can reach it.
class TPrivatePcscd
{
public:
    // Empty when it started; else why not.
    QString start()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pcscd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                .isEmpty())
            return QStringLiteral("pcscd is not installed");
        if (!QFile::exists(QStringLiteral("/usr/lib/pcsc/drivers/serial/libifdvpcd.so")))
            return QStringLiteral("the virtual reader driver (vsmartcard-vpcd) is not installed");
        Port = FreePortPair();
        if (!Port)
            return QStringLiteral("no free port pair");
        QDir().mkpath(Dir.path() + QStringLiteral("/conf"));
        QDir().mkpath(Dir.path() + QStringLiteral("/run"));
        QFile conf(Dir.path() + QStringLiteral("/conf/vpcd"));
        if (!conf.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write the reader configuration");
        conf.write(QStringLiteral("FRIENDLYNAME \"Virtual PCD\"\nDEVICENAME /dev/null:%1\n"
                                  "LIBPATH /usr/lib/pcsc/drivers/serial/libifdvpcd.so\nCHANNELID %1\n")
                       .arg(Port)
                       .toLatin1());
        conf.close();
        QStringList ns{QStringLiteral("-m")};
        // Mounting needs root rights. Any other user gets them inside a new user namespace through
        // -r, which maps the user to root there.
        if (getuid() != 0)
            ns = {QStringLiteral("-rm")};
        Daemon.setProcessChannelMode(QProcess::MergedChannels);
        // The word sh after the script becomes $0 and the temporary directory $1. exec replaces
        // the shell with pcscd, so that terminate() in stop() reaches the daemon itself rather
        // than a shell around it.
        Daemon.start(QStringLiteral("unshare"),
                     ns + QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                                      QStringLiteral("mount --bind \"$1/run\" /run && exec pcscd -f -c \"$1/conf\""),
                                      QStringLiteral("sh"), Dir.path()});
        if (!Daemon.waitForStarted(5000))
            return QStringLiteral("unshare could not be started");
        Socket = Dir.path() + QStringLiteral("/run/pcscd/pcscd.comm");
        // The wait also ends when the process quits, for example where namespaces are forbidden,
        // so the full 10 seconds are not spent. The state is then checked again to tell that case
        // from a socket that appeared.
        if (!waitUntil([&] { return QFile::exists(Socket) || Daemon.state() == QProcess::NotRunning; }, 10000) ||
            Daemon.state() == QProcess::NotRunning)
            return QStringLiteral("pcscd did not start in a private namespace: ") +
                   QString::fromLocal8Bit(Daemon.readAll());
        return {};
    }
    void stop()
    {
        // May be called twice: the test stops the daemon itself and the destructor calls this
        // again. A process that has not ended 5 seconds after the request is killed.
        if (Daemon.state() != QProcess::NotRunning) {
            Daemon.terminate();
            if (!Daemon.waitForFinished(5000)) {
                Daemon.kill();
                Daemon.waitForFinished();
            }
        }
    }
    ~TPrivatePcscd() { stop(); }

    QTemporaryDir Dir;
    QProcess Daemon;
    QString Socket;
    quint16 Port = 0;
};

// A process stands for the card: starting it inserts the card into the virtual reader, ending it
// takes the card out.
class TVirtualCard
{
public:
    bool start(quint16 port)
    {
        Proc.setProcessChannelMode(QProcess::MergedChannels);
        Proc.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(VYK_SOURCE_DIR "/tests/devices/data/vcard.py"), QStringLiteral("127.0.0.1"),
                    QString::number(port), QString::fromLatin1(kUid)});
        return Proc.waitForStarted(5000);
    }
    void stop()
    {
        if (Proc.state() != QProcess::NotRunning) {
            Proc.terminate();
            if (!Proc.waitForFinished(5000)) {
                Proc.kill();
                Proc.waitForFinished();
            }
        }
    }
    ~TVirtualCard() { stop(); }
    QProcess Proc;
};

TEST(SmartCardHex, BytesAndBack)
{
    EXPECT_EQ(PcscBytesToHex(QByteArray::fromHex("3b8f80")), QStringLiteral("3B 8F 80"));
    // Five digits are an odd number, so a zero is put in front: 3b8f8 becomes 03 B8 F8.
    EXPECT_EQ(PcscHexToBytes(QStringLiteral("3b 8f 8")), QByteArray::fromHex("03b8f8"));
    EXPECT_EQ(PcscHexToBytes(QStringLiteral("zz")), QByteArray());
}

TEST(SmartCard, WithoutADaemonThereAreNoReadersAndTheManagerStopsAtOnce)
{
    QTemporaryDir dir;
    // Points to a socket in a folder that does not exist. It has to be set before the first PC/SC
    // call, because the library reads it once per process.
    qputenv("PCSCLITE_CSOCK_NAME", (dir.path() + QStringLiteral("/none/pcscd.comm")).toLocal8Bit());
    TRecordingDispatcher dispatcher;
    TCardReadTrans link(0, 0);
    ASSERT_TRUE(link.Configure(0, false, {}, {}, {}, -1, true));
    ASSERT_TRUE(link.Open(true));
    EXPECT_TRUE(link.IsConnected()); // the watcher runs and keeps asking for the daemon
    // Leaves the watcher time for attempts, so the empty lists below are not just the state before
    // it ran.
    QTest::qWait(400);
    EXPECT_TRUE(link.Pcsc()->ReaderNames().isEmpty());
    EXPECT_TRUE(dispatcher.Numbers.isEmpty());
    QElapsedTimer t;
    t.start();
    link.Close();
    EXPECT_LT(t.elapsed(), 1500);
    EXPECT_FALSE(link.IsConnected());
}

TEST(SmartCard, InsertReadRemoveAndReaderGone)
{
    // Declared first and so destroyed last: when the test leaves early, the card and the link are
    // gone before the daemon.
    TPrivatePcscd daemon;
    const QString why = daemon.start();
    // A machine without pcscd, the driver or the right to make namespaces skips the test instead
    // of failing it.
    if (!why.isEmpty())
        GTEST_SKIP() << "no private PC/SC daemon: " << why.toStdString();
    // The client library finds the daemon through this variable (read once per process).
    qputenv("PCSCLITE_CSOCK_NAME", daemon.Socket.toLocal8Bit());

    TRecordingDispatcher dispatcher;
    TCardReadTrans link(0, 0);
    ASSERT_TRUE(link.Configure(0, false, {}, {}, {}, -1, true));
    ASSERT_TRUE(link.Open(false));
    ASSERT_TRUE(link.Pcsc());
    TPCSC *m = link.Pcsc();
    QStringList log;
    QObject::connect(m, &TPCSC::ReaderFound, [&](const QString &r) { log << QStringLiteral("found ") + r; });
    QObject::connect(m, &TPCSC::ReaderRemoved, [&](const QString &r) { log << QStringLiteral("removed ") + r; });
    QObject::connect(m, &TPCSC::CardInserted, [&](const QString &r, const QByteArray &atr) {
        log << QStringLiteral("inserted %1 %2").arg(r, PcscBytesToHex(atr));
    });
    QObject::connect(m, &TPCSC::CardRemoved, [&](const QString &r) { log << QStringLiteral("card removed ") + r; });
    ASSERT_TRUE(waitUntil([&] { return link.IsConnected() && !m->ReaderNames().isEmpty(); }, 10000));
    const QString reader = m->ReaderNames().first();
    // Only the start is compared, because the reader name goes on after the configured one, as in
    // "Virtual PCD 00 00".
    EXPECT_TRUE(reader.startsWith(QStringLiteral("Virtual PCD")));
    EXPECT_TRUE(log.contains(QStringLiteral("found ") + reader));
    ASSERT_TRUE(waitUntil([&] { return m->FindReader(reader)->CardState == 5; }, 5000));
    // The reader's own description, read once when it was found.
    ASSERT_TRUE(waitUntil([&] { return !m->FindReader(reader)->FriendlyName.isEmpty(); }, 5000));

    // The card comes: its UID is handed over once while it stays.
    TVirtualCard card;
    ASSERT_TRUE(card.start(daemon.Port));
    ASSERT_TRUE(waitUntil([&] { return !dispatcher.Numbers.isEmpty(); }, 10000)) << log.join('\n').toStdString();
    EXPECT_EQ(dispatcher.Numbers.first(), QStringLiteral("0:%1:0").arg(QLatin1String(kUid)));
    EXPECT_EQ(link.LastCardNumber(), QLatin1String(kUid));
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QString &l) { return l.startsWith("inserted Virtual PCD 00 00 3B"); }))
        << log.join('\n').toStdString();
    // The card stays in for another 600 ms, in which a second report of the same number would show
    // up.
    QTest::qWait(600);
    EXPECT_EQ(dispatcher.Numbers.size(), 1);

    // The card goes.
    card.stop();
    // The state must return to 5, the value it had before the card was started. The null check
    // comes first because the reader is looked up anew on every pass.
    ASSERT_TRUE(waitUntil([&] { return m->FindReader(reader) && m->FindReader(reader)->CardState == 5; }, 10000));
    EXPECT_TRUE(log.contains(QStringLiteral("card removed ") + reader));
    // Every event was handed on: the list does not keep them.
    EXPECT_EQ(m->PendingEvents(), 0);
    EXPECT_GE(m->HandedEvents(), 3);

    // The reader goes with its daemon.
    daemon.stop();
    ASSERT_TRUE(waitUntil([&] { return m->ReaderNames().isEmpty(); }, 10000));
    EXPECT_TRUE(log.contains(QStringLiteral("removed ") + reader));
    link.Close();
    EXPECT_FALSE(link.IsConnected());
    // Pcsc() gives null after Close, so m is not used past that call.
    EXPECT_FALSE(link.Pcsc());
}

} // namespace
