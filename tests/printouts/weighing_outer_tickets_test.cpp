// The weighing window's outer tickets through the outer printer links: a ticket
// reaches a printer played by a loopback TCP server after its ready status, a
// printer that is not set up gets nothing, and a printer nobody answers for tells
// the operator that the ticket was not printed.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "printouts/support/PrintoutsFixture.h"
#include "station/StationAssembly.h"
#include "support/TestFolders.h"
#include "printouts/vykOuterPrinterLink.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/window/WeighingDevices.h"

namespace {

// A ready printer on loopback that keeps what it is sent besides its status requests.
class ReadyPrinter : public QObject
{
public:
    ReadyPrinter()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *peer = server.nextPendingConnection();
            QObject::connect(peer, &QTcpSocket::readyRead, this, [this, peer] {
                QByteArray in = peer->readAll();
                const QByteArray request("\x10\x04\x14", 3);
                while (in.contains(request)) {
                    in.remove(in.indexOf(request), request.size());
                    ++requests;
                    peer->write(QByteArray("\x10\x0f\x00\x00\x00\x00", 6));
                }
                received += in;
            });
        });
    }
    QTcpServer server;
    QByteArray received;
    int requests = 0;
};

} // namespace

class WeighingOuterTickets : public PrintoutsDbTest
{
protected:
    void SetUp() override
    {
        PrintoutsDbTest::SetUp();
        savedPrinter = weighwin::OuterTicketPrinter();
        savedBuilder = TOuterPrinterLink::TicketBuilder;
        savedMessages = sidewin::Messages();
        sidewin::Messages().Warn = [this](const QString &t) { warnings << t; };
        TOuterPrinterLink::TicketBuilder = [](int id) { return QByteArray("TICKET ") + QByteArray::number(id) + "\n"; };
        AssembleStation();
    }
    void TearDown() override
    {
        weighwin::OuterTicketPrinter() = savedPrinter;
        TOuterPrinterLink::TicketBuilder = savedBuilder;
        sidewin::Messages() = savedMessages;
        PrintoutsDbTest::TearDown();
    }
    TOuterPrinter &printer(int Index, quint16 Port)
    {
        TOuterPrinter &p = *opt().OuterPrinters[size_t(Index)];
        p = TOuterPrinter(Index + 1);
        p.EthernetIP = QStringLiteral("127.0.0.1");
        p.EthernetPort = QString::number(Port);
        p.IsWgtFirst = p.IsWgtSecond = true;
        p.PrintCopyNbr = 1;
        return p;
    }
    weighwin::TOuterTicketPrinter savedPrinter;
    std::function<QByteArray(int)> savedBuilder;
    sidewin::TSideMessages savedMessages;
    QStringList warnings;
};

TEST_F(WeighingOuterTickets, TheTicketReachesTheSecondPrinter)
{
    ReadyPrinter second;
    printer(1, second.server.serverPort());
    ASSERT_TRUE(weighwin::PrintOuterTicket(&opt(), 1, 4711));
    // The settings may change while the job runs: it printed with its own copy.
    opt().OuterPrinters[1]->EthernetPort = QStringLiteral("1");
    EXPECT_TRUE(vyktest::waitUntil([&] { return second.received.contains("TICKET 4711"); }, 8000))
        << second.requests << " status requests " << warnings.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(WeighingOuterTickets, APrinterNotSetUpGetsNothing)
{
    ReadyPrinter first;
    printer(0, first.server.serverPort()).IsWgtFirst = false;
    opt().OuterPrinters[0]->IsWgtSecond = false; // prints after no weighing
    EXPECT_FALSE(weighwin::PrintOuterTicket(&opt(), 0, 12));
    EXPECT_FALSE(weighwin::PrintOuterTicket(&opt(), 0, 0));
    QTest::qWait(200);
    EXPECT_TRUE(first.received.isEmpty());
}

TEST_F(WeighingOuterTickets, APrinterThatNeverAnswersIsReported)
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 port = closed.serverPort();
    closed.close(); // nobody listens there any more
    printer(0, port);
    ASSERT_TRUE(weighwin::PrintOuterTicket(&opt(), 0, 33));
    EXPECT_TRUE(vyktest::waitUntil([&] { return !warnings.isEmpty(); }, 8000));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("33")));
}
