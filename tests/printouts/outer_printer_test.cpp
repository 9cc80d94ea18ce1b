// The outer ticket printer's link against a printer played by a loopback TCP
// server: status requests, ready codes, copies, and jobs that cannot finish; the
// speed a serial printer's port is opened at, read back from a pseudo-terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "printouts/vykOuterPrinterLink.h"

namespace {

// Reply is given with an explicit length in the table, because the replies hold zero bytes at
// which a plain C string would end.
struct StatusCase
{
    const char *Name;
    QByteArray Reply;
    int Code;
    bool Ready;
};

class OuterStatus : public ::testing::TestWithParam<StatusCase>
{
};

// A printer on loopback: answers every status request with the set reply and
// records the tickets it receives.
class FakePrinter : public QObject
{
public:
    FakePrinter()
    {
        // Port 0 lets the system choose a free port; the tests read it back with serverPort().
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            peer = server.nextPendingConnection();
            QObject::connect(peer, &QTcpSocket::readyRead, this, [this] {
                QByteArray in = peer->readAll();
                const QByteArray request("\x10\x04\x14", 3);
                // TCP is a stream, so one read may hold a status request and ticket bytes
                // together. Each request is cut out and answered, and only what remains is
                // recorded as ticket data.
                while (in.contains(request)) {
                    in.replace(in.indexOf(request), request.size(), QByteArray());
                    ++requests;
                    if (!reply.isEmpty())
                        peer->write(reply);
                }
                if (!in.isEmpty())
                    tickets << in;
            });
        });
    }
    QTcpServer server;
    QTcpSocket *peer = nullptr;
    QByteArray reply = QByteArray("\x10\x0f\x00\x00\x00\x00", 6);
    // Pieces as they arrived, not one entry per ticket, so the tests compare them joined.
    QList<QByteArray> tickets;
    int requests = 0;
};

} // namespace

TEST_P(OuterStatus, Decodes)
{
    EXPECT_EQ(DecodeOuterPrinterStatus(GetParam().Reply), GetParam().Code);
    EXPECT_EQ(IsOuterPrinterReady(quint8(GetParam().Code)), GetParam().Ready);
}

// The third byte 0x04 gives code 5 and is still ready, while 0x01 there gives 2 and is not. Code 0
// stands for a reply that is not recognised: seven bytes instead of six, or a wrong second byte.
INSTANTIATE_TEST_SUITE_P(
    Replies, OuterStatus,
    ::testing::Values(StatusCase{"Ready", QByteArray("\x10\x0f\x00\x00\x00\x00", 6), 1, true},
                      StatusCase{"ReadyBit2", QByteArray("\x10\x0f\x04\x00\x00\x00", 6), 5, true},
                      StatusCase{"Bit0", QByteArray("\x10\x0f\x01\x00\x00\x00", 6), 2, false},
                      StatusCase{"PaperOut", QByteArray("\x10\x0f\x00\x00\xc0\x00", 6), 33, false},
                      StatusCase{"Seven", QByteArray("\x10\x0f\x00\x00\x00\x00\x00", 7), 0, false},
                      StatusCase{"Header", QByteArray("\x10\x0e\x00\x00\x00\x00", 6), 0, false}),
    [](const ::testing::TestParamInfo<StatusCase> &i) { return std::string(i.param.Name); });

TEST(OuterPrinter, ConfigurationAndBaudRates)
{
    TOuterPrinter p(1);
    p.EthernetIP = QStringLiteral("127.0.0.1");
    p.EthernetPort = QStringLiteral("abc");
    p.IsWgtFirst = true;
    // The port must be a number above zero: "abc" and "0" are refused, "9100" is accepted. Once
    // IsWgtFirst is off again, a good address and port are not enough.
    EXPECT_FALSE(p.IsConfigured());
    p.EthernetPort = QStringLiteral("0");
    EXPECT_FALSE(p.IsConfigured());
    p.EthernetPort = QStringLiteral("9100");
    EXPECT_TRUE(p.IsConfigured());
    p.IsWgtFirst = false;
    EXPECT_FALSE(p.IsConfigured());
    EXPECT_EQ(OuterPrinterBaudRate(13), 115200);
    TOuterPrinterLink link(p);
    // The address is cleared after the link was made; SendData must still answer false at once
    // instead of starting a job.
    p.EthernetIP.clear();
    EXPECT_FALSE(link.SendData("x"));
}

// The serial printer's port opens at the speed of its index; "Custom" (index 0, the
// default of a printer's section) is the port's custom speed, 9600, and so is an index
// outside the list.
TEST(OuterPrinter, TheSerialPortOpensAtTheSpeedOfItsIndex)
{
    // Baud is the number the index translates to, Speed the termios constant that the opened
    // terminal must report.
    const struct {
        int Index;
        int Baud;
        speed_t Speed;
    } cases[] = {{0, 9600, B9600}, {1, 110, B110}, {7, 9600, B9600}, {10, 38400, B38400},
                 {13, 115200, B115200}, {16, 9600, B9600}, {-1, 9600, B9600}};
    for (const auto &c : cases) {
        EXPECT_EQ(OuterPrinterBaudRate(c.Index), c.Baud) << c.Index;
        // The slave side can be opened only after grantpt and unlockpt have succeeded. O_NOCTTY
        // keeps the terminal from becoming the test's controlling terminal.
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        const QString slave = QString::fromLocal8Bit(ptsname(master));
        // The terminal starts at another speed than any case expects.
        const int s = ::open(ptsname(master), O_RDWR | O_NOCTTY);
        ASSERT_GE(s, 0);
        termios t{};
        ASSERT_EQ(tcgetattr(s, &t), 0);
        cfsetispeed(&t, B1200);
        cfsetospeed(&t, B1200);
        ASSERT_EQ(tcsetattr(s, TCSANOW, &t), 0);
        {
            // The block ends the link's life before the test closes its own two descriptors.
            TOuterPrinter p(1);
            p.ComPortCom = true;
            p.Com = slave;
            p.BautRateIndex = c.Index;
            TOuterPrinterLink link(p);
            ASSERT_TRUE(link.Connect()) << c.Index;
            // Line settings belong to the terminal, not to a descriptor, so s shows the speed the
            // link set through its own opening. It is read while the link still exists.
            ASSERT_EQ(tcgetattr(s, &t), 0);
            EXPECT_EQ(cfgetospeed(&t), c.Speed) << c.Index;
            EXPECT_EQ(cfgetispeed(&t), c.Speed) << c.Index;
        }
        ::close(s);
        ::close(master);
    }
}

TEST(OuterPrinter, OneCopyAfterAReadyReplyThenTheLinkCloses)
{
    FakePrinter printer;
    TOuterPrinter p(1);
    p.EthernetIP = QStringLiteral("127.0.0.1");
    p.EthernetPort = QString::number(printer.server.serverPort());
    p.PrintCopyNbr = 2;
    TOuterPrinterLink link(p);
    // The pause between copies is twice the idle limit, 600 ms against 300, so the second copy
    // must arrive even though the link has nothing to send for longer than IdleMs.
    link.CopyPauseMs = 600;
    link.IdleMs = 300;
    // The spy is attached before the job starts, so that even a quick end is caught.
    QSignalSpy done(&link, &TOuterPrinterLink::JobDone);
    ASSERT_TRUE(link.SendData("TICKET"));
    ASSERT_TRUE(done.wait(10000));
    // JobDone tells of the link's side only; the last bytes may still be on their way to the fake
    // printer. The loop runs the event loop for up to 100 times 50 ms.
    for (int i = 0; i < 100 && printer.tickets.join() != QByteArray("TICKETTICKET"); ++i)
        QTest::qWait(50);
    EXPECT_EQ(printer.tickets.join(), QByteArray("TICKETTICKET"));
    EXPECT_GE(printer.requests, 2); // a status request before each copy
    // The link closes some time after the job is done, so this is polled as well.
    for (int i = 0; i < 100 && link.IsLinkUp(); ++i)
        QTest::qWait(50);
    EXPECT_FALSE(link.IsLinkUp());
}

TEST(OuterPrinter, ANeverReadyPrinterAndAnEmptyTicketEndWithAnError)
{
    FakePrinter printer;
    printer.reply = QByteArray("\x10\x0f\x00\x00\xc0\x00", 6); // paper out
    TOuterPrinter p(1);
    p.EthernetIP = QStringLiteral("127.0.0.1");
    p.EthernetPort = QString::number(printer.server.serverPort());
    TOuterPrinterLink link(p);
    // The job gives up after 2.5 s, well inside the 10 s the test waits for the signal.
    link.JobTimeLimitMs = 2500;
    QSignalSpy failed(&link, &TOuterPrinterLink::JobFailed);
    ASSERT_TRUE(link.SendData("TICKET"));
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_TRUE(printer.tickets.isEmpty());
    EXPECT_EQ(failed.first().first().toString(), QStringLiteral("printer not ready"));
    // The printer is ready again, so the second failure can only come from the empty ticket.
    printer.reply = QByteArray("\x10\x0f\x00\x00\x00\x00", 6);
    // Without this, first() below would still return the message of the earlier failure.
    failed.clear();
    // An empty ticket is accepted here and fails later through JobFailed, unlike a printer that is
    // not configured, where SendData itself returns false.
    ASSERT_TRUE(link.SendData(QByteArray()));
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_EQ(failed.first().first().toString(), QStringLiteral("empty ticket"));
    EXPECT_TRUE(printer.tickets.isEmpty());
}
