// The LCD terminals of the assembled station. Beside the operator's weighing window:
// an STX 1000 card reader on a pseudo-terminal presents a card while the window is
// open; with "Przypisywanie karty na oknie ważenia" the number only goes into the
// window's card field; without it a known card marked for no terminal weighing goes
// into that field and is inserted (the window takes its data), and the terminal
// refuses it; an STX 4000 then tells the driver to wait for the operator. A terminal's
// ticket is as wide as its paper.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "devices/cards/modCards.h"
#include "devices/frameCardRead.h"
#include "devices/lcd/LcdProtocol.h"
#include "devices/lcd/LcdTerminal.h"
#include "weighing/record/WeighingItem.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "station/support/AssembledStation.h"
#include "support/TestFolders.h"
#include "support/WindowDriver.h"
#include "weighing/window/frmDoubleWeight.h"

using vyktest::AssembledStation;
using vyktest::TPtyPair;
using vyktest::waitUntil;

namespace {

// An STX 1000 card reader at address 1: every frame the station sends gets a status
// answer; a card laid on it goes with the next answer.
class TReaderPeer
{
public:
    explicit TReaderPeer(TPtyPair &pty) : m_pty(pty) {}
    void Serve()
    {
        m_buffer += m_pty.readAvailable();
        for (qsizetype end = m_buffer.indexOf("\r\n"); end >= 0; end = m_buffer.indexOf("\r\n")) {
            m_buffer.remove(0, end + 2);
            ++Frames;
            QByteArray a("\x01\x31\x00\x00", 4);
            if (!m_card.isEmpty()) {
                a += char(1);
                a += m_card;
            } else {
                a += char(0);
            }
            a += char(0); // the STX 1000 sends no checksum
            m_pty.write(a + "\r\n");
        }
    }
    // A card lies on the reader until it is taken away.
    void LayCard(const QByteArray &bytes) { m_card = bytes; }
    void TakeCard() { m_card.clear(); }
    int Frames = 0;

private:
    TPtyPair &m_pty;
    QByteArray m_buffer;
    QByteArray m_card;
};

// An STX 4000 on the far end of a pseudo-terminal: every frame gets a status answer,
// with the card's bytes while a card lies on its reader; it keeps what it was sent.
class TStx4000Peer
{
public:
    explicit TStx4000Peer(TPtyPair &pty) : m_pty(pty) {}
    void Serve()
    {
        m_buffer += m_pty.readAvailable();
        while (m_buffer.size() >= 3) {
            const int len = quint8(m_buffer[2]) + 4;
            if (m_buffer.size() < len)
                break;
            Sent += m_buffer.left(len);
            m_buffer.remove(0, len);
            QByteArray a;
            a.append(char(0x10));
            a.append(char(m_card.isEmpty() ? 0x00 : 0x20)); // status: a card present
            a.append(char(m_card.isEmpty() ? 1 : m_card.size()));
            a.append(m_card.isEmpty() ? QByteArray(1, '\0') : m_card);
            a.append(char(lcd::Checksum(lcd::Stx4000, a)));
            m_pty.write(a);
        }
    }
    void LayCard(const QByteArray &bytes) { m_card = bytes; }
    void TakeCard() { m_card.clear(); }
    QByteArray Sent;

private:
    TPtyPair &m_pty;
    QByteArray m_buffer;
    QByteArray m_card;
};

// The card register of the station that runs now (the one of an earlier station of
// this process held that station's connection).
TModuleCard &Cards()
{
    delete ModuleCard;
    return *EnsureModuleCard();
}

const QByteArray kCardBytes("\x0A\x1B\x2C\x3D\x4E", 5);
const QString kCardNumber = QStringLiteral("0A1B2C3D4E");

// The known card of WA 5151 (in and out) that may not be weighed at a terminal.
int addCardNotForTerminals()
{
    TCardRec c;
    c.CardNumber = kCardNumber;
    c.PlateNumber = QStringLiteral("WA 5151");
    c.CompanyId = 1;
    c.DoubleMode = true;
    c.NoTerminalWeighing = true;
    return Cards().AddCard(c, nullptr);
}

} // namespace

TEST(Terminals, ACardAtTheTerminalGoesToTheOpenWeighingWindow)
{
    AssembledStation station;
    TPtyPair reader;
    ASSERT_TRUE(reader.ok());
    station.WriteConfig("[LCD_1]\r\nActive=1\r\nType=5\r\nScl_Nbr=0\r\nDeviceNbr_1=1\r\nLCD_IsRfidEnabled=1\r\n"
                        "LCD_GetCardOnWgtWindow=1\r\nCom=" +
                            reader.slavePath().toUtf8() + "\r\n",
                        "Assembly=1\r\n");
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    station.CollectMessages();
    TFormMainVyk &main = station.Main();
    TWeightOpt &o = *main.GetStationOptions();
    TDadeLCD &lcd = *o.Terminals[0];
    ASSERT_EQ(lcd.Kind(), 5);
    TReaderPeer peer(reader);
    ASSERT_TRUE(waitUntil([&] {
        peer.Serve();
        return lcd.IsAnswering();
    }, 8000));

    const int card = addCardNotForTerminals();
    ASSERT_GT(card, 0);

    bool ran = false;
    vyktest::OnNextModal<TFormDoubleWeight>([&](TFormDoubleWeight *w) {
        ran = true;
        const vyktest::CloseAtEnd closeAtEnd{w};
        TFrameCardRead *slot = w->CardSlots[0];
        ASSERT_TRUE(slot);
        const auto present = [&] {
            lcd.Identifier.clear();
            peer.LayCard(kCardBytes);
            const bool read = waitUntil([&] {
                peer.Serve();
                return lcd.Identifier == kCardNumber;
            }, 8000);
            peer.TakeCard();
            EXPECT_TRUE(read) << "terminal at code " << int(lcd.CurrentCode);
            return read;
        };

        // The terminal reads for the window: the number is typed into its card field,
        // not looked up, and the terminal identifies nothing.
        ASSERT_TRUE(present());
        EXPECT_EQ(slot->EdtCardNbr->text(), kCardNumber);
        EXPECT_EQ(slot->CardId, 0);
        EXPECT_EQ(lcd.Card.Id, 0);

        // Without the setting, the card not weighed at terminals comes to the window
        // with its data, and the terminal refuses it.
        slot->EdtCardNbr->clear();
        lcd.Config->LCD_GetCardOnWgtWindow = false;
        ASSERT_TRUE(present());
        EXPECT_EQ(slot->EdtCardNbr->text(), kCardNumber);
        EXPECT_EQ(slot->CardId, card);
        EXPECT_EQ(lcd.Card.Id, -2);
        EXPECT_EQ(w->EdtCarNbr->text(), QStringLiteral("WA 5151"));
    });
    main.ExecuteAction(QStringLiteral("AkcDoubleWeight"));
    EXPECT_TRUE(ran) << station.Messages.join(QLatin1Char('|')).toStdString();
}

TEST(Terminals, TheTicketIsAsWideAsTheTerminalsPaper)
{
    AssembledStation station;
    TPtyPair terminal;
    ASSERT_TRUE(terminal.ok());
    station.WriteConfig("[LCD_1]\r\nActive=1\r\nType=1\r\nScl_Nbr=0\r\nDeviceNbr_1=1\r\nLCD_DoPrintAfter2=1\r\n"
                        "LCD_PaperWidthInChar=20\r\nCom=" +
                        terminal.slavePath().toUtf8() + "\r\n");
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TWeightOpt &o = *station.Main().GetStationOptions();
    TDadeLCD &lcd = *o.Terminals[0];
    AssembledStation::Exec(QStringLiteral("update LICENCJA set NAZWA_FIRMY = 'Przedsiębiorstwo Handlowo-Usługowe "
                                          "Zbyszko' where ID = 1"));
    TWeighingItem w(&o);
    w.Reset(true);
    const int stored = station.StoreWeighing(w, QStringLiteral("WA 2020"), 24000, TDecimal(9000));
    ASSERT_GT(stored, 0) << station.Messages.join(QLatin1Char('|')).toStdString();

    ASSERT_TRUE(lcd.OnPrintout);
    lcd.OnPrintout(0, 1, stored);
    QByteArray text;
    for (const QByteArray &l : lcd.PrintLines)
        if (l.startsWith(' ')) {
            EXPECT_LE(l.size(), 21) << l.toStdString(); // the blank, 19 characters, LF
            text += l;
        }
    EXPECT_TRUE(text.contains(" Przedsiebiorstwo\n Handlowo-Uslugowe\n Zbyszko\n")) << text.toStdString();
}

TEST(Terminals, ACardNotWeighedAtTerminalsSendsTheDriverToTheOperator)
{
    AssembledStation station;
    TPtyPair terminal;
    ASSERT_TRUE(terminal.ok());
    station.WriteConfig("[LCD_1]\r\nActive=1\r\nType=1\r\nScl_Nbr=0\r\nDeviceNbr_1=1\r\nLCD_IsRfidEnabled=1\r\nCom=" +
                        terminal.slavePath().toUtf8() + "\r\n");
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TDadeLCD &lcd = *station.Main().GetStationOptions()->Terminals[0];
    ASSERT_GT(addCardNotForTerminals(), 0);

    TStx4000Peer peer(terminal);
    ASSERT_TRUE(waitUntil([&] {
        peer.Serve();
        return lcd.IsAnswering() && lcd.CurrentCode == 103;
    }, 8000));
    peer.LayCard(kCardBytes);
    ASSERT_TRUE(waitUntil([&] {
        peer.Serve();
        return lcd.Identifier == kCardNumber;
    }, 8000));
    peer.TakeCard();
    peer.Sent.clear();
    // Its screen: "Proszę czekać na wykonanie ważenia przez operatora", not "no data".
    EXPECT_TRUE(waitUntil([&] {
        peer.Serve();
        return peer.Sent.contains("PRZEZ OPERATORA");
    }, 8000)) << peer.Sent.toHex().toStdString();
    EXPECT_EQ(lcd.Card.Id, -2);
    EXPECT_FALSE(peer.Sent.contains("PRZYPISANA"));
}
