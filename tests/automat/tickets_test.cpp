// The tickets of unattended weighing over a real station database: the
// serial/network weighing ticket, the barcode ticket with its check, the AT06 and
// barcode printers on a loopback socket, and an LCD terminal's print lines.
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "automat/support/AutomatFixture.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "devices/vykDadeLCD.h"
#include "printouts/cReceiptData.h"
#include "printouts/cServiceReceipt.h"
#include "printouts/vykOuterPrinterLink.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/record/modDoubleWeight.h"

namespace {

// Lets expected printer bytes be written as digits; a command such as 1b7b00 holds a zero byte, at
// which a plain C string would end.
QByteArray hex(const char *h) { return QByteArray::fromHex(h); }

class TicketsTest : public AutomatDbTest
{
protected:
    // Completes the weighing the way a returning vehicle does: the open record is loaded by its
    // id, the plate is taken from it, and the same item goes back to the store with the exit mass.
    // The expectations are not fatal, so after a failure the test goes on with whatever id came
    // back.
    int storeSecond(int firstId, double exitMass)
    {
        TWeighingItem w(&opt());
        EXPECT_EQ(terminal->Weighings().LoadWeighing(firstId, 1, w), 1);
        TWeighingRequest r;
        r.CompanyId = 1;
        r.ScaleNumber = 1;
        r.ScaleDbId = 1;
        r.StationName = QStringLiteral("STAN1");
        r.CarNumber = w.CarNumber;
        r.Mass = exitMass;
        r.UserId = 1;
        const TWeighingStoreResult s = terminal->Weighings().DoSecondWeighing(w, r);
        EXPECT_TRUE(s.Stored) << s.Reason.toStdString();
        return s.Id;
    }
    // Reads one field through the receipt loader, so that numbers, masses and dates in the
    // expected tickets are formatted by the options in force and not fixed in the test.
    QString receiptText(int id, const std::function<QString(const TReceiptData &)> &f)
    {
        TReceiptData r(&opt());
        r.WeighingId = id;
        TServiceReceipt::LoadReceipt(r);
        return f(r);
    }
    // A body line is indented by two spaces, so an empty text still gives two spaces and a line
    // feed.
    static QByteArray line(const QString &t) { return "  " + TModuleTerminal::PrinterText(t) + '\n'; }
};

// Compares the whole stream byte for byte, so an exit or net line slipping into an entry ticket
// fails here.
TEST_F(TicketsTest, FirstWeighingTicketEndsAfterTheEntryDate)
{
    opt().CustomerTable->Name = QStringLiteral("Klient");
    const int id = storeFirst(QStringLiteral("WX 1234A"), 15240);
    const QByteArray t = terminal->BuildPrinterTicket(id, true);
    // The company name stands here on one line of 41 characters, without wrapping or indent; the
    // barcode ticket wraps the same name.
    QByteArray expected = hex("1b7b000a1b6101") + "Skup Zboz i Nawozow Kowalski Spolka Jawna\n" + "ul. Polna 7\n" +
                          "00-950 Warszawa\n" + "22 111 22 33\n" + "- - - - - - - - -\n" + hex("1b6100");
    expected += line(strtxt_LCDDade_007 + receiptText(id, [](auto &r) { return r.WeighingNumber; }));
    expected += line(strtxt_LCDDade_008 + QStringLiteral("WX 1234A"));
    expected += line(QString());
    expected += line(QStringLiteral("Klient: ") + receiptText(id, [](auto &r) { return r.CustomerName; }));
    expected += line(QString());
    expected += line(strtxt_LCDDade_010 + receiptText(id, [](auto &r) { return r.GetEntryMassText(); }));
    expected += line(strtxt_LCDDade_011 + receiptText(id, [](auto &r) { return r.GetEntryDateText(); }));
    expected += line(QString()) + hex("1d650306");
    EXPECT_EQ(t, expected);
}

TEST_F(TicketsTest, SecondWeighingAddsExitMassDateAndNet)
{
    opt().CustomerTable->Name = QStringLiteral("Klient");
    const int first = storeFirst(QStringLiteral("WX 77"), 15240);
    // 15240 in and 41380 out give a net of 26140, whose text is read back through the receipt.
    const int id = storeSecond(first, 41380);
    const QByteArray oneLine = terminal->BuildPrinterTicket(id, true);
    const QByteArray twoLines = terminal->BuildPrinterTicket(id, false);
    const QString net = receiptText(id, [](auto &r) { return r.GetNetMassText(); });
    EXPECT_TRUE(oneLine.contains(line(strtxt_LCDDade_012 + receiptText(id, [](auto &r) { return r.GetExitMassText(); }))));
    EXPECT_TRUE(oneLine.contains(line(QString()) + line(strtxt_LCDDade_013 + net) + line(QString()) + line(QString()) +
                                 hex("1d650306")));
    // Without the one-line flag a title stands on its own line above its value.
    EXPECT_TRUE(twoLines.contains(line(QStringLiteral("Klient: ")) +
                                  line(receiptText(id, [](auto &r) { return r.CustomerName; }))));
    // Both tickets are of the same weighing, so the extra line feeds come from titles that moved
    // to lines of their own.
    EXPECT_GT(twoLines.count('\n'), oneLine.count('\n'));
}

TEST_F(TicketsTest, AWeighingThatCannotBeReadGivesNoTicket)
{
    EXPECT_TRUE(terminal->BuildPrinterTicket(987654, true).isEmpty());
    EXPECT_TRUE(terminal->BuildBarcodeTicket(987654).isEmpty());
    EXPECT_FALSE(terminal->PrintBarcodeTicket(987654));
    // A closed weighing is no entry ticket either.
    const int first = storeFirst(QStringLiteral("WX 78"), 15000);
    // The kind is changed directly in the table, which leaves the row in place: the ticket is
    // refused for the weighing's state, not for a missing record.
    exec(QStringLiteral("update WAZENIA set RODZ_WAZENIA = 2 where ID = %1").arg(first));
    EXPECT_TRUE(terminal->BuildBarcodeTicket(first).isEmpty());
}

// A ticket number is the weighing id, padded with zeros to at least four digits, followed by a
// three-digit check. Id 7 gives 0007 and the check, seven characters; id 12345 needs no padding
// and gives eight.
TEST_F(TicketsTest, BarcodeNumbersCarryTheirCheck)
{
    struct Case
    {
        int Id;
        const char *Prefix;
    };
    for (const Case &c : {Case{7, "0007"}, Case{42, "0042"}, Case{999, "0999"}, Case{12345, "12345"}}) {
        const QString number = terminal->BarcodeTicketNumber(c.Id);
        ASSERT_EQ(number.size(), int(strlen(c.Prefix)) + 3) << c.Id;
        EXPECT_TRUE(number.startsWith(QLatin1String(c.Prefix))) << number.toStdString();
        // As a number the leading zeros vanish, leaving id * 1000 + check; the last three digits
        // are still the check and the rest the id.
        const qint64 scanned = number.toLongLong();
        EXPECT_EQ(terminal->WeighingIdOfTicket(scanned), c.Id);
        // Any other check, or the id of another vehicle with this check, is refused.
        const qint64 check = scanned % 1000;
        // The modulo keeps the altered check within three digits: 999 becomes 000 and does not
        // carry into the id, so the number still names the same weighing.
        EXPECT_EQ(terminal->WeighingIdOfTicket(scanned - check + (check + 1) % 1000), 0);
        // (A three-digit check is the next vehicle's too once in a thousand: then that number is its own.)
        const qint64 nextsCheck = terminal->BarcodeTicketNumber(c.Id + 1).toLongLong() % 1000;
        EXPECT_EQ(terminal->WeighingIdOfTicket((c.Id + 1) * qint64(1000) + check), nextsCheck == check ? c.Id + 1 : 0);
    }
    // Below 1000 there is nothing but a check: the id part of 7 is 0.
    EXPECT_EQ(terminal->WeighingIdOfTicket(7), 0);
    // The secret was made on first use and kept; another station's secret gives other checks.
    const QString secret = opt().Config()->ReadString(QStringLiteral("AUTOMAT"), QStringLiteral("BarcodeTicketSecret"), {});
    EXPECT_GE(secret.size(), 32);
    EXPECT_EQ(terminal->WeighingIdOfTicket(terminal->BarcodeTicketNumber(5000).toLongLong()), 5000);
    EXPECT_EQ(opt().Config()->ReadString(QStringLiteral("AUTOMAT"), QStringLiteral("BarcodeTicketSecret"), {}), secret);
    // Two fixed secrets, so that the comparison does not hit the one random secret in a thousand with the same check.
    opt().Config()->WriteString(QStringLiteral("AUTOMAT"), QStringLiteral("BarcodeTicketSecret"), QStringLiteral("this station"));
    const qint64 here = terminal->BarcodeTicketNumber(5000).toLongLong();
    opt().Config()->WriteString(QStringLiteral("AUTOMAT"), QStringLiteral("BarcodeTicketSecret"), QStringLiteral("other"));
    // Holds only if the secret is read from the configuration at each call; one cached by the
    // terminal would still accept the number.
    EXPECT_EQ(terminal->WeighingIdOfTicket(here), 0);
}

TEST_F(TicketsTest, ScannedTicketCompletesOnlyItsOwnOpenWeighing)
{
    const int mine = storeFirst(QStringLiteral("WX 100"), 15000);
    const int other = storeFirst(QStringLiteral("WX 200"), 16000);
    const qint64 good = terminal->BarcodeTicketNumber(mine).toLongLong();
    // A guessed number: the other vehicle's id with some check digits.
    int accepted = 0;
    // Tries checks 000 to 049 on the other vehicle's id. One of them may happen to be right, hence
    // the limit of one and not zero.
    for (int check = 0; check < 50; ++check)
        if (terminal->AcceptScannedTicket(other * qint64(1000) + check))
            ++accepted;
    EXPECT_LE(accepted, 1); // at most the one right check among fifty
    EXPECT_TRUE(terminal->AcceptScannedTicket(good));
    // A correct guess above may have left the other vehicle's id here; accepting the good ticket
    // replaces it.
    EXPECT_EQ(terminal->ScannedTransitId(), mine);
    // The same ticket after the weighing was closed names no open first weighing.
    exec(QStringLiteral("update WAZENIA set RODZ_WAZENIA = 2 where ID = %1").arg(mine));
    EXPECT_FALSE(terminal->AcceptScannedTicket(good));
    // A refused scan also clears the id remembered from the earlier accepted one, so a stale
    // weighing cannot be completed.
    EXPECT_EQ(terminal->ScannedTransitId(), 0);
}

// Needs no database, as both functions are static. A line breaks at a space, which is dropped, or
// after a hyphen, which stays. The width counts characters, not UTF-8 bytes: "Skup Zbóż i Nawozów
// Kowalski" is exactly 28 characters but 31 bytes, and still fits.
TEST(TicketText, WordWrapAtTwentyEightColumns)
{
    struct Case
    {
        const char *In;
        const char *Out;
    };
    const Case cases[] = {
        {"Skup Zbóż i Nawozów Kowalski Spółka Jawna", "Skup Zbóż i Nawozów Kowalski\r\nSpółka Jawna"},
        {"Krótka nazwa", "Krótka nazwa"},
        {"Przedsiębiorstwo-Handlowo-Usługowe Nowak", "Przedsiębiorstwo-Handlowo-\r\nUsługowe Nowak"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"}, // one word of 30 stays whole
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TModuleTerminal::WrapText(QString::fromUtf8(c.In), 28), QString::fromUtf8(c.Out)) << c.In;
    EXPECT_EQ(TModuleTerminal::PrinterText(QStringLiteral("Żółć")), QByteArray("Zolc"));
}

// A network ticket printer on loopback: answers every status request "ready" and
// keeps what it was sent besides the requests.
class TPrinterPeer : public QObject
{
public:
    TPrinterPeer()
    {
        // No port is given, so the system picks a free one; the test reads it back with
        // serverPort().
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *s = server.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                QByteArray b = s->readAll();
                // Several status requests can arrive in one read, so they are taken off the front
                // one by one, each with its own reply. Request and reply are built with explicit
                // lengths because the reply contains zero bytes.
                while (b.startsWith(QByteArray("\x10\x04\x14", 3))) {
                    s->write(QByteArray("\x10\x0F\x00\x00\x00\x00", 6));
                    b.remove(0, 3);
                }
                received += b;
            });
        });
    }
    QTcpServer server;
    QByteArray received;
};

TEST_F(TicketsTest, BarcodeTicketGoesToTheNetworkPrinter)
{
    TPrinterPeer peer;
    // The spaces around the address are deliberate: the printer must be reached all the same.
    opt().AtmBarcodePrnIP = QStringLiteral(" 127.0.0.1 ");
    opt().AtmBarcodePrnPort = peer.server.serverPort();
    opt().CntrlModBarcodeDesc = QStringLiteral("Zachowaj kwit do wyjazdu");
    const int id = storeFirst(QStringLiteral("WX 300"), 15500);
    const QByteArray ticket = terminal->BuildBarcodeTicket(id);
    ASSERT_FALSE(ticket.isEmpty());
    // Here the name is wrapped at 28 columns with CR LF. The number is sent as text and closed by
    // a zero byte, which has to be in the expected stream too.
    EXPECT_TRUE(ticket.startsWith(hex("1b6101") + "Skup Zboz i Nawozow Kowalski\r\nSpolka Jawna\n" + hex("1d6b04") +
                                  terminal->BarcodeTicketNumber(id).toLatin1() + '\0' + "\n\n"));
    EXPECT_TRUE(ticket.endsWith("Zachowaj kwit do wyjazdu\n\n" + hex("1d650306")));
    terminal->OwnPrinter().CopyPauseMs = 10;
    ASSERT_TRUE(terminal->PrintBarcodeTicket(id));
    // The spy is attached after the job was started, which works as long as the link reports
    // JobDone from the event loop and not from inside PrintBarcodeTicket.
    QSignalSpy done(&terminal->OwnPrinter(), &TOuterPrinterLink::JobDone);
    ASSERT_TRUE(done.wait(10000));
    // The end of the job on the sending side does not mean the peer has read everything from its
    // socket, so the test waits for the full length before comparing.
    QTest::qWaitFor([&] { return peer.received.size() >= ticket.size(); }, 5000);
    EXPECT_EQ(peer.received, ticket);
}

TEST_F(TicketsTest, LcdTicketInCopiesCutOnce)
{
    TDadeLCD &lcd = *opt().Terminals[0];
    lcd.Config->Active = true;
    lcd.Config->LCD_DoPrintAfter1 = true;
    lcd.Config->LCD_CopyNbr = 2;
    const int id = storeFirst(QStringLiteral("WX 400"), 15000);
    // The second argument is the terminal's number counted from 1, so 1 means Terminals[0].
    terminal->BuildTerminalPrintout(0, 1, id);
    const std::vector<QByteArray> &lines = lcd.PrintLines;
    // Fatal, because the checks below index from both ends of the list.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], hex("1d6505"));
    EXPECT_EQ(lines[1], hex("1b7b00"));
    EXPECT_EQ(lines[lines.size() - 2], hex("1b69"));
    EXPECT_EQ(lines.back(), hex("1d650308"));
    // Two copies share one cut, while the separator and the heading appear once per copy.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), hex("1b69")), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), QByteArray(" - - -\n")), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " " + TModuleTerminal::PrinterText(strtxt_LCDDade_006) + '\n'), 2);

    // A copy count of 0: the reset, cut and closing lines alone.
    lcd.Config->LCD_CopyNbr = 0;
    terminal->BuildTerminalPrintout(0, 1, id);
    EXPECT_EQ(lcd.PrintLines.size(), 4u);
    // An inactive terminal, or one that prints nothing after weighings: no lines.
    lcd.Config->LCD_CopyNbr = 1;
    lcd.Config->LCD_DoPrintAfter1 = false;
    terminal->BuildTerminalPrintout(0, 1, id);
    EXPECT_TRUE(lcd.PrintLines.empty());
    lcd.Config->LCD_DoPrintAfter1 = true;
    lcd.Config->Active = false;
    // An inactive terminal is left untouched: the old line survives, whereas the active one with
    // printing switched off had its lines emptied.
    lcd.PrintLines = {QByteArray("kept")};
    terminal->BuildTerminalPrintout(0, 1, id);
    EXPECT_EQ(lcd.PrintLines.size(), 1u);
    // Passes if the call simply returns.
    terminal->BuildTerminalPrintout(0, 4, id); // no such terminal
}

TEST_F(TicketsTest, LcdTicketLooksUpTheLastWeighingOfThePlate)
{
    TDadeLCD &lcd = *opt().Terminals[1];
    lcd.Config->Active = true;
    lcd.Config->LCD_DoPrintAfter2 = true;
    lcd.Config->LCD_IsPrintValuesOnRight = true;
    const int first = storeFirst(QStringLiteral("WX 500"), 15000);
    storeSecond(first, 35000);
    // With a weighing id of 0 the plate on the terminal decides, and the spaces around it must not
    // spoil the match.
    lcd.Transit.Plate = QStringLiteral(" WX 500 ");
    terminal->BuildTerminalPrintout(0, 2, 0);
    QByteArray all;
    for (const QByteArray &l : lcd.PrintLines)
        all += l;
    // The exit mass and net titles belong to a completed weighing, so finding them shows that the
    // lookup reached the record after its second pass.
    EXPECT_TRUE(all.contains(" " + TModuleTerminal::PrinterText(strtxt_LCDDade_012)));
    EXPECT_TRUE(all.contains(" " + TModuleTerminal::PrinterText(strtxt_LCDDade_013)));
    lcd.Transit.Plate = QStringLiteral("UNKNOWN 1");
    terminal->BuildTerminalPrintout(0, 2, 0);
    // The lines of the previous ticket must go as well, or an unknown plate would print another
    // vehicle's weighing.
    EXPECT_TRUE(lcd.PrintLines.empty());
}

TEST_F(TicketsTest, CurrentMassTicket)
{
    TDadeLCD &lcd = *opt().Terminals[2];
    lcd.Config->Active = true;
    lcd.Config->LCD_DoPrintCurrentMass = true;
    lcd.Mass = 12340;
    // No weighing is stored in this test: with -10 in place of an id the ticket takes its mass
    // from the terminal itself.
    terminal->BuildTerminalPrintout(0, 3, -10);
    QByteArray all;
    for (const QByteArray &l : lcd.PrintLines)
        all += l;
    // The lines are joined first, so the test fixes the order of the bytes but not how they are
    // split into entries.
    EXPECT_TRUE(all.startsWith(hex("1d65051b7b001b6101") + " - - - - - - - - -\n"));
    // The expected mass goes through the station's own formatter, so a change of unit or format
    // does not break the test.
    EXPECT_TRUE(all.contains(" " + TModuleTerminal::PrinterText(strtxtModTerminalPrintMass + QLatin1Char(' ') +
                                                                 opt().FormatMassWithUnit(-1, 12340)) + '\n'));
    EXPECT_TRUE(all.endsWith(hex("1b6101") + " - - -\n" + hex("1b6100") + hex("1b69") + hex("1d650308")));
}

} // namespace
