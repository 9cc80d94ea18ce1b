// The outer ticket printer's link against a printer played by a loopback TCP
// server: status requests, ready codes, copies, and jobs that cannot finish.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "printouts/vykOuterPrinterLink.h"

namespace {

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
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            peer = server.nextPendingConnection();
            QObject::connect(peer, &QTcpSocket::readyRead, this, [this] {
                QByteArray in = peer->readAll();
                const QByteArray request("\x10\x04\x14", 3);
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
    QList<QByteArray> tickets;
    int requests = 0;
};

} // namespace

TEST_P(OuterStatus, Decodes)
{
    EXPECT_EQ(DecodeOuterPrinterStatus(GetParam().Reply), GetParam().Code);
    EXPECT_EQ(IsOuterPrinterReady(quint8(GetParam().Code)), GetParam().Ready);
}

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
    EXPECT_FALSE(p.IsConfigured());
    p.EthernetPort = QStringLiteral("0");
    EXPECT_FALSE(p.IsConfigured());
    p.EthernetPort = QStringLiteral("9100");
    EXPECT_TRUE(p.IsConfigured());
    p.IsWgtFirst = false;
    EXPECT_FALSE(p.IsConfigured());
    EXPECT_EQ(OuterPrinterBaudRate(13), 115200);
    EXPECT_EQ(OuterPrinterBaudRate(0), 0);
    TOuterPrinterLink link(p);
    p.EthernetIP.clear();
    EXPECT_FALSE(link.SendData("x"));
}

TEST(OuterPrinter, OneCopyAfterAReadyReplyThenTheLinkCloses)
{
    FakePrinter printer;
    TOuterPrinter p(1);
    p.EthernetIP = QStringLiteral("127.0.0.1");
    p.EthernetPort = QString::number(printer.server.serverPort());
    p.PrintCopyNbr = 2;
    TOuterPrinterLink link(p);
    link.CopyPauseMs = 600;
    link.IdleMs = 300;
    QSignalSpy done(&link, &TOuterPrinterLink::JobDone);
    ASSERT_TRUE(link.SendData("TICKET"));
    ASSERT_TRUE(done.wait(10000));
    for (int i = 0; i < 100 && printer.tickets.join() != QByteArray("TICKETTICKET"); ++i)
        QTest::qWait(50);
    EXPECT_EQ(printer.tickets.join(), QByteArray("TICKETTICKET"));
    EXPECT_GE(printer.requests, 2); // a status request before each copy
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
    link.JobTimeLimitMs = 2500;
    QSignalSpy failed(&link, &TOuterPrinterLink::JobFailed);
    ASSERT_TRUE(link.SendData("TICKET"));
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_TRUE(printer.tickets.isEmpty());
    EXPECT_EQ(failed.first().first().toString(), QStringLiteral("printer not ready"));
    printer.reply = QByteArray("\x10\x0f\x00\x00\x00\x00", 6);
    failed.clear();
    ASSERT_TRUE(link.SendData(QByteArray()));
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_EQ(failed.first().first().toString(), QStringLiteral("empty ticket"));
    EXPECT_TRUE(printer.tickets.isEmpty());
}
