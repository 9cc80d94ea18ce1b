// The yard devices' shared link over real pseudo-terminals, a socat pair that is
// unplugged and plugged in again, and loopback TCP; and the dated device logs.

#include <gtest/gtest.h>

#include <QTest>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "core/vykPlatform.h"
#include "devices/vykDeviceLink.h"
#include "support/DeviceRigs.h"
#include "support/TestFolders.h"

using vyktest::waitUntil;

namespace {

TEST(DeviceLinkNames, BaudCodesAndPortNames)
{
    struct Case { int code; int rate; };
    // Codes -1, 0 and 16 expect 2400, the fallback given as second argument, so an unknown code in
    // the settings still yields a usable rate.
    const Case cases[] = {{-1, 2400}, {0, 2400}, {1, 110}, {5, 2400}, {7, 9600}, {10, 38400},
                          {12, 57600}, {13, 115200}, {15, 256000}, {16, 2400}};
    for (const Case &c : cases)
        EXPECT_EQ(BaudRateFromCode(c.code, 2400), c.rate) << c.code;
    EXPECT_TRUE(IsSerialPortName(QStringLiteral("COM3")));
    EXPECT_TRUE(IsSerialPortName(QStringLiteral("com12")));
    // The prefix needs a number behind it, and upper or lower case makes no difference.
    EXPECT_FALSE(IsSerialPortName(QStringLiteral("COM")));
    EXPECT_FALSE(IsSerialPortName(QStringLiteral("LPT1")));
    EXPECT_FALSE(IsSerialPortName(QString()));
    // Device paths count as serial ports too, including the long by-id names and the
    // pseudo-terminals that the tests below open.
    EXPECT_TRUE(IsSerialPortName(QStringLiteral("/dev/ttyUSB0")));
    EXPECT_TRUE(IsSerialPortName(QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R-if00-port0")));
    EXPECT_TRUE(IsSerialPortName(QStringLiteral("/dev/pts/7")));
}

TEST(DeviceLinkSerial, OpensReadsWritesAndCloses)
{
    vyktest::TDevicePty pty;
    ASSERT_TRUE(pty.ok());
    TDeviceLink link;
    link.SetSerial({pty.slavePath(), 38400, QSerialPort::Data8, QSerialPort::EvenParity});
    // The spies must exist before Open(), because Opened is emitted inside the call and is counted
    // right after it.
    QSignalSpy opened(&link, &TDeviceLink::Opened);
    QSignalSpy closed(&link, &TDeviceLink::Closed);
    QByteArray got;
    // Data may arrive in several pieces, so the handler appends and the test waits for the total
    // size.
    QObject::connect(&link, &TDeviceLink::DataReceived, [&](const QByteArray &c) { got += c; });
    EXPECT_FALSE(link.Write("x")); // nothing goes out before the open
    ASSERT_TRUE(link.Open(true));
    EXPECT_EQ(opened.count(), 1);
    EXPECT_TRUE(link.IsOpen());
    EXPECT_EQ(link.Port()->baudRate(), 38400);
    EXPECT_EQ(link.Port()->parity(), QSerialPort::EvenParity);
    // A second Open() reports success and leaves the running port alone, with no second Opened
    // signal.
    EXPECT_TRUE(link.Open(true)); // already open: nothing new
    EXPECT_EQ(opened.count(), 1);
    // The literal is split because a hex escape takes all hex digits that follow: "\x0212" would
    // be read as one escape.
    pty.write(QByteArray("\x02" "12\r\n", 5));
    ASSERT_TRUE(waitUntil([&] { return got.size() == 5; }));
    EXPECT_EQ(got, QByteArray("\x02" "12\r\n", 5));
    // The length is given because the last byte is zero and would otherwise be lost as the end of
    // the string.
    ASSERT_TRUE(link.Write(QByteArray("\x04\x31\x05\x00", 4)));
    EXPECT_EQ(pty.readAtLeast(4), QByteArray("\x04\x31\x05\x00", 4));
    link.Close();
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(closed.count(), 1);
}

TEST(DeviceLinkSerial, AMissingPortIsReportedOncePerOutage)
{
    vyktest::TProblemRecorder problems;
    vyktest::TempStation station;
    TDeviceLink link;
    // A path inside the fresh temporary folder, so no device can exist there.
    link.SetSerial({station.path(QStringLiteral("nothing-here")), 9600});
    link.OpenProblemText = QStringLiteral("port 1 cannot be opened");
    // The silent attempt does not use up the report: the next Open(true) still gives it.
    EXPECT_FALSE(link.Open(false)); // no message asked for
    EXPECT_TRUE(problems.Texts.isEmpty());
    EXPECT_FALSE(link.Open(true));
    EXPECT_FALSE(link.Open(true));
    EXPECT_FALSE(link.Open(true));
    // Three more failures, one text. They belong to the same outage.
    EXPECT_EQ(problems.Texts, QStringList{QStringLiteral("port 1 cannot be opened")});
}

TEST(DeviceLinkSerial, AnUnpluggedPortClosesAndComesBackByItself)
{
    vyktest::TProblemRecorder problems;
    vyktest::TempStation station;
    vyktest::TDeviceSocat socat(station.root());
    ASSERT_TRUE(socat.start());
    TDeviceLink link;
    // Short, so that the fixed waits below span several attempts.
    link.ReconnectMs = 100;
    link.OpenProblemText = QStringLiteral("lost");
    link.SetSerial({socat.stationPath(), 9600});
    QSignalSpy opened(&link, &TDeviceLink::Opened);
    QSignalSpy closed(&link, &TDeviceLink::Closed);
    ASSERT_TRUE(link.Open(true));
    socat.stop();
    // The link notices the loss by itself. The test does not call Close() at this point.
    ASSERT_TRUE(waitUntil([&] { return closed.count() == 1; }));
    EXPECT_FALSE(link.IsOpen());
    // The reopen attempts fail while the device is away: reported once.
    ASSERT_TRUE(waitUntil([&] { return !problems.Texts.isEmpty(); }));
    // About three reconnect periods pass here without a second text.
    QTest::qWait(350);
    EXPECT_EQ(problems.Texts.size(), 1);
    ASSERT_TRUE(socat.start());
    // The second Opened comes from the link's own retry, with no call to Open() in between.
    ASSERT_TRUE(waitUntil([&] { return opened.count() == 2; }));
    EXPECT_TRUE(link.IsOpen());
    // A new outage is a new report.
    socat.stop();
    // The successful reopening ended the first outage, so the next failure is reported again.
    ASSERT_TRUE(waitUntil([&] { return problems.Texts.size() == 2; }));
    link.Close();
    const int attempts = problems.Texts.size();
    // The device is back before the wait, so a retry left running after Close() would succeed and
    // show up as an open link.
    ASSERT_TRUE(socat.start());
    QTest::qWait(300);
    EXPECT_FALSE(link.IsOpen()); // closed on purpose: no retry brings it back
    EXPECT_EQ(problems.Texts.size(), attempts);
}

TEST(DeviceLinkTcp, ConnectsWithKeepAliveTimesAndExchangesBytes)
{
    vyktest::TLoopbackDevice dev;
    ASSERT_TRUE(dev.listen());
    TDeviceLink link;
    link.SetTcp(QStringLiteral("127.0.0.1"), dev.portText());
    QSignalSpy opened(&link, &TDeviceLink::Opened);
    QByteArray got;
    QObject::connect(&link, &TDeviceLink::DataReceived, [&](const QByteArray &c) { got += c; });
    ASSERT_TRUE(link.Open(true));
    // Open() returns true once the connect has started. The session itself is up when Opened
    // arrives and the other side has its client.
    ASSERT_TRUE(waitUntil([&] { return opened.count() == 1 && dev.client(); }));
    const int fd = static_cast<int>(link.Socket()->socketDescriptor());
    int on = 0, idle = 0, intvl = 0;
    // getsockopt() overwrites the length with the size it returned, so it is set again before the
    // next two calls.
    socklen_t len = sizeof(int);
    ASSERT_EQ(getsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, &len), 0);
    len = sizeof(int);
    ASSERT_EQ(getsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, &len), 0);
    len = sizeof(int);
    ASSERT_EQ(getsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &intvl, &len), 0);
    // Compared with zero because the system promises no particular value for an enabled option.
    EXPECT_NE(on, 0);
    // Both times are in seconds: the first probe goes out after 5 idle seconds, further ones 2
    // seconds apart.
    EXPECT_EQ(idle, 5);
    EXPECT_EQ(intvl, 2);
    dev.write("*0000FF80#ab\r\n");
    ASSERT_TRUE(waitUntil([&] { return got == "*0000FF80#ab\r\n"; }));
    // The second byte is zero, so without the length just one byte would be sent.
    ASSERT_TRUE(link.Write(QByteArray("\x04\x00\x01\xDB\x4B", 5)));
    ASSERT_TRUE(waitUntil([&] { return dev.Received.size() == 5; }));
    EXPECT_EQ(dev.Received, QByteArray("\x04\x00\x01\xDB\x4B", 5));
}

TEST(DeviceLinkTcp, APeerThatDropsTheSessionIsReconnected)
{
    vyktest::TLoopbackDevice dev;
    ASSERT_TRUE(dev.listen());
    TDeviceLink link;
    link.ReconnectMs = 100;
    link.SetTcp(QStringLiteral("127.0.0.1"), dev.portText());
    QSignalSpy opened(&link, &TDeviceLink::Opened);
    QSignalSpy closed(&link, &TDeviceLink::Closed);
    link.Open(true);
    ASSERT_TRUE(waitUntil([&] { return opened.count() == 1; }));
    dev.dropClient();
    ASSERT_TRUE(waitUntil([&] { return closed.count() == 1; }));
    // Both ends are asked: the link has opened twice and the device has accepted two connections.
    ASSERT_TRUE(waitUntil([&] { return opened.count() == 2 && dev.Connections == 2; }));
    link.Close();
    EXPECT_FALSE(link.IsOpen());
}

TEST(DeviceLinkTcp, RefusedConnectsAreSilentUnlessAskedAndBadEndpointsReportOnce)
{
    vyktest::TProblemRecorder problems;
    TDeviceLink link;
    link.ReconnectMs = 50;
    link.ConnectProblemText = QStringLiteral("no connection with device 2");
    // A port nobody listens on, so the connect is refused at once and does not have to time out.
    link.SetTcp(QStringLiteral("127.0.0.1"), QString::number(vyktest::UnusedLoopbackPort()));
    link.Open(true);
    // Time for several attempts at 50 ms, none of which may report.
    QTest::qWait(300);
    EXPECT_TRUE(problems.Texts.isEmpty()); // refusals are swallowed by default
    link.Close();
    link.ReportConnectFailures = true;
    link.Open(true);
    ASSERT_TRUE(waitUntil([&] { return !problems.Texts.isEmpty(); }));
    QTest::qWait(300);
    // The retries go on during the wait, yet the outage keeps its single text.
    EXPECT_EQ(problems.Texts.size(), 1);
    link.Close();

    problems.Texts.clear();
    TDeviceLink bad;
    bad.ConnectProblemText = QStringLiteral("bad endpoint");
    // Besides the missing port these are one that is no number, zero, and one above 65535. Each
    // makes Open() fail before any connect.
    for (const QString &port : {QStringLiteral(""), QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("70000")}) {
        // Closing between the attempts does not start a new outage, or the count below would be 4.
        bad.Close();
        bad.SetTcp(QStringLiteral("127.0.0.1"), port);
        EXPECT_FALSE(bad.Open(true)) << port.toStdString();
    }
    EXPECT_EQ(problems.Texts.size(), 1); // one outage, one report
}

TEST(DeviceLinkLog, ReceivedChunksGoToTheDailyLog)
{
    vyktest::TempStation station;
    vyktest::TDevicePty pty;
    TDeviceLog log;
    log.LogOn = true;
    log.Folder = station.path(QStringLiteral("rc/1"));
    TDeviceLink link;
    // The log belongs to the test and is declared before the link, so it outlives the link that
    // points to it.
    link.ReceiveLog = &log;
    link.SetSerial({pty.slavePath(), 9600});
    int chunks = 0;
    QObject::connect(&link, &TDeviceLink::DataReceived, [&](const QByteArray &) { ++chunks; });
    ASSERT_TRUE(link.Open());
    pty.write(QByteArray("\xA5\x04\x1B\r", 4));
    ASSERT_TRUE(waitUntil([&] { return chunks > 0; }));
    QFile f(log.FileFor(QDateTime::currentDateTime()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    const QByteArray all = f.readAll();
    // The line starts with the time of writing, which is not known in advance, so its end is
    // compared. The raw bytes come first, then the same bytes in hex.
    EXPECT_TRUE(all.endsWith(QByteArray(" RECEIVED: \xA5\x04\x1B\r HEX: [A5 04 1B 0D]\r\n")));
}

TEST(DeviceLinkLog, DailyAndHourlyLayouts)
{
    vyktest::TempStation station;
    // The last millisecond of a year, so a rounded or shifted time would land in another folder.
    const QDateTime t(QDate(2026, 12, 31), QTime(23, 59, 59, 999));
    TDeviceLog daily;
    daily.Folder = station.path(QStringLiteral("logs/1/"));
    daily.WriteAt(t, QStringLiteral("off"));
    EXPECT_FALSE(QFileInfo::exists(daily.Folder)); // logging off: not even the folder
    daily.LogOn = true;
    // Outside ASCII on purpose: the file must hold the text as converted by ToAnsi().
    daily.WriteAt(t, QStringLiteral("zażółć"));
    daily.Folder = station.path(QStringLiteral("logs/1")); // without the separator: same file
    // The second argument puts blanks between the characters: "AB" is logged as "A B".
    daily.WriteBytesAt(t, ReceivedLogText(QByteArray("AB", 2), true));
    EXPECT_EQ(daily.FileFor(t), station.path(QStringLiteral("logs/1/2026/2026-12/2026-12-31.log")));
    QFile f(daily.FileFor(t));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Both entries are in one file, so the folder with and without the separator led to the same
    // path and the second write appended.
    EXPECT_EQ(f.readAll(), QByteArray("2026-12-31 23:59:59.999 ") + ToAnsi(QStringLiteral("zażółć")) +
                               "\r\n2026-12-31 23:59:59.999 RECEIVED: A B HEX: [41 42]\r\n");
    TDeviceLog hourly;
    hourly.LogOn = true;
    hourly.Layout = TDeviceLogLayout::Hourly;
    hourly.Folder = station.path(QStringLiteral("h"));
    // The hourly layout has a folder per day in place of the month, and the hour 23 ends the file
    // name.
    EXPECT_EQ(hourly.FileFor(t), station.path(QStringLiteral("h/2026/2026-12-31/2026-12-31 23.log")));
    TDeviceLog nowhere;
    nowhere.LogOn = true;
    nowhere.Folder = QStringLiteral("/proc/vyk-no-such/logs");
    // No folder can be created under /proc. The call has to return without a crash, and there is
    // nothing else to check.
    nowhere.WriteAt(t, QStringLiteral("lost quietly"));
}

} // namespace
