// A whole unattended weighing with real parts: an STX 4000 terminal simulated on
// a socat pseudo-terminal, the yard's device wiring with the terminal module
// behind it, the station database, a network ticket printer on loopback and an
// Ethernet I/O module (Modbus TCP peer) that opens the exit barrier. The driver
// presents a card, the entry is weighed and its barcode ticket printed, the
// driver comes back with the card, the exit is weighed, the barrier opens and the
// weighing is closed; and the same with the terminal's link lost at a step.
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "automat/AutomatRegistration.h"
#include "automat/support/AutomatFixture.h"
#include "devices/lcd/LcdProtocol.h"
#include "devices/vykDadeCard.h"
#include "devices/vykDadeLCD.h"
#include "devices/vykTrafficLight.h"
#include "devices/support/DeviceRigs.h"
#include "scale/Scale.h"
#include "scale/ScaleTrans.h"
#include "shell/YardDevices.h"
#include "station/StationAssembly.h"
#include "support/ModbusPeer.h"
#include "support/TestFolders.h"

using vyktest::waitUntil;

namespace {

// An LCD terminal (STX 4000 or STX 2000) on the device end of the pair: every
// frame gets one answer, which the test's script chooses from the terminal's
// dialogue code; an STX 2000 answers from the address it was asked at.
class TTerminalSim : public QObject
{
public:
    TTerminalSim(const QString &path, std::function<QByteArray(int code)> script, int kind = lcd::Stx4000)
        : m_script(std::move(script)), m_kind(kind)
    {
        m_port.setPortName(path);
        m_port.setBaudRate(lcd::SerialBaudRate(kind));
        connect(&m_port, &QSerialPort::readyRead, this, [this] { onRead(); });
    }
    bool Open() { return m_port.open(QIODevice::ReadWrite); }
    static QByteArray Answer(quint8 status, const QByteArray &data = QByteArray(1, '\0'), int kind = lcd::Stx4000)
    {
        QByteArray a;
        a.append(char(kind == lcd::Stx4000 ? 0x10 : 0x01));
        a.append(char(status));
        a.append(char(quint8(data.size())));
        a.append(data);
        a.append(char(lcd::Checksum(kind, a)));
        return a;
    }
    int Frames = 0;
    std::function<int()> Code;

private:
    void onRead()
    {
        m_buffer += m_port.readAll();
        while (m_buffer.size() >= 3) {
            int len = lcd::At(m_buffer, 2) + 4;
            // The STX 2000's text frames carry a 16-bit length.
            const bool text2000 =
                m_kind == lcd::Stx2000 && (lcd::At(m_buffer, 1) == 0x73 || lcd::At(m_buffer, 1) == 0x75);
            if (text2000 && m_buffer.size() >= 4)
                len = (lcd::At(m_buffer, 2) | (lcd::At(m_buffer, 3) << 8)) + 5;
            if (m_buffer.size() < len || (text2000 && m_buffer.size() < 4))
                return;
            const char address = m_buffer[0];
            m_buffer.remove(0, len);
            ++Frames;
            QByteArray a = m_script(Code ? Code() : 0);
            if (m_kind == lcd::Stx2000) {
                a[0] = address;
                a[int(a.size()) - 1] = char(lcd::Checksum(m_kind, a.left(a.size() - 1)));
            }
            m_port.write(a);
        }
    }
    std::function<QByteArray(int)> m_script;
    int m_kind;
    QSerialPort m_port;
    QByteArray m_buffer;
};

class TPrinterPeer : public QObject
{
public:
    TPrinterPeer()
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *s = server.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                QByteArray b = s->readAll();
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

class UnattendedTest : public AutomatDbTest
{
protected:
    void SetUp() override
    {
        AutomatDbTest::SetUp();
        exec(QStringLiteral("delete from KARTY"));
        ASSERT_TRUE(socat.start());
        ASSERT_TRUE(modbus.start());
        TScale &s = *opt().ScaleObject(0);
        s.DatabaseId = 1;
        s.Active = true;
        setScaleMass(0, 0);
        // The control module's network barcode program, and the exit barrier on
        // output 3 of an Ethernet I/O module.
        opt().DadeCard->Active = true;
        opt().DadeCard->ProgramCode = 12;
        opt().AtmBarcodePrnIP = QStringLiteral("127.0.0.1");
        opt().AtmBarcodePrnPort = printer.server.serverPort();
        TTrafficLight &m = *opt().TrafficLights[0];
        m.Active = true;
        m.SoftType = 1;
        m.EthernetIP = QStringLiteral("127.0.0.1");
        m.EthernetPort = modbus.port();
        m.iniBarcodeOutNbr = 3;
        m.Open(true);
        ASSERT_TRUE(waitUntil([&] { return m.LinkAlive; }));

        TDadeLCD &t = lcd();
        t.Config->TerminalKind = kind;
        t.Config->Active = true;
        t.Config->LCD_IsRfidEnabled = true;
        t.Config->LCD_DoPrintAfter1 = true;
        t.Config->LCD_InterwalInfo = 1;
        t.Config->Com = socat.stationPath();
        t.Config->LCD_FotoKomDisabledWgt = false;
        t.SetScale(&s);
        t.ScaleNumber = 1;
        t.Station.IndicatorAnswering = [] { return true; };
        t.ReopenRetryMs = 150;

        configure();
        // The station's wiring: the yard's device events reach the terminal module.
        AssembleStation();
        yard = std::make_unique<TYardDevices>(opt(), nullptr);
        ASSERT_TRUE(ModuleTerminal);
        ModuleTerminal->PrintReceipt = nullptr; // no receipt printer here
        ModuleTerminal->OnEvent = [this](const TTerminalEvent &e) { events.push_back(e); };
        yard->BindDeviceEvents();
        startTerminal();
        t.Connect(1, 0, false);
        ASSERT_TRUE(waitUntil([&] { return t.IsAnswering() && t.CurrentCode == 103; }, 8000))
            << "code " << t.CurrentCode;
    }
    void TearDown() override
    {
        lcd().Disconnect();
        sim.reset();
        yard.reset();
        opt().TrafficLights[0]->Close();
        AutomatDbTest::TearDown();
    }
    TDadeLCD &lcd() { return *opt().Terminals[0]; }
    // The station's settings of a derived scenario, before the wiring.
    virtual void configure() {}
    void startTerminal()
    {
        if (kind == lcd::Stx2000) {
            sim = std::make_unique<TTerminalSim>(socat.devicePath(), [this](int code) { return answer2000(code); },
                                                 lcd::Stx2000);
            sim->Code = [this] { return lcd().CurrentCode; };
            ASSERT_TRUE(sim->Open());
            return;
        }
        sim = std::make_unique<TTerminalSim>(socat.devicePath(), [this](int code) {
            // The indicator confirms the stable weight of a request at once.
            if (code == 38)
                opt().ScaleObject(0)->Trans->WaitingForConfirmed = false;
            if (code == 103 && cardShown)
                return TTerminalSim::Answer(0x20);
            if (code == 6) {
                cardShown = false;
                return TTerminalSim::Answer(0x20, QByteArray::fromHex("0102ABCDEF"));
            }
            if (code == 19)
                return TTerminalSim::Answer(0, QByteArray(1, char(6))); // OK
            return TTerminalSim::Answer(0);
        });
        sim->Code = [this] { return lcd().CurrentCode; };
        ASSERT_TRUE(sim->Open());
    }
    // The vehicle drives on with the mass, presents the card; the registration's result.
    int weighVehicle(double mass)
    {
        setScaleMass(0, mass);
        lcd().ReadingValid = true;
        lcd().SetMass(QString::number(mass, 'f', 0));
        cardShown = true;
        if (!waitUntil([&] { return lcd().CurrentCode == 104; }, 20000))
            return -1000;
        waitUntil([&] { return lcd().CurrentCode != 104; }, 8000);
        return lcd().LastResult.Code;
    }
    void driveOff()
    {
        setScaleMass(0, 0);
        lcd().SetMass(QStringLiteral("0"));
        waitUntil([&] { return lcd().CurrentCode == 103 && !lcd().WaitEmptyScale; }, 8000);
    }
    int open(const QString &plate)
    {
        return scalarInt(QStringLiteral("select count(*) from WAZENIA where RODZ_WAZENIA = 1 and USUNIETY = 0 "
                                        "and REJESTRACJA_SAMOCHODU = '%1'").arg(plate));
    }

    // An STX 2000 answer: the card counter (byte 3) moves when the card is shown,
    // the card's number in bytes 4..8, the OK key (byte 10) pressed on the
    // two-pass question and on the data screen.
    QByteArray answer2000(int code)
    {
        if (codes.empty() || codes.back() != code)
            codes.push_back(code);
        TScale &s = *opt().ScaleObject(0);
        if ((code == 38 || code == 39) && s.Trans->WaitingForConfirmed) {
            skipChecks.push_back(s.Requester.SkipChecks);
            s.Trans->WaitingForConfirmed = false; // the indicator confirms at once
        }
        // The card moves the counter once the terminal knows its resting value.
        if (code == 103 && cardShown && lcd().CardMarker1 >= 0) {
            cardShown = false;
            ++cardCounter;
        }
        QByteArray d(19, '\0');
        d[0] = char(cardCounter);
        d.replace(1, 5, QByteArray::fromHex("0102ABCDEF"));
        if (code == 136 || code == 19)
            d[7] = char(0x04);
        return TTerminalSim::Answer(0, d, lcd::Stx2000);
    }

    int kind = lcd::Stx4000;
    int cardCounter = 0;
    std::vector<int> codes; // the dialogue's codes as the terminal saw them
    std::string trail() const
    {
        std::string t;
        for (int c : codes)
            t += std::to_string(c) + " ";
        return t;
    }
    std::vector<bool> skipChecks; // per request the scale accepted
    QTemporaryDir sockets;
    vyktest::TDeviceSocat socat{sockets.path()};
    vyktest::TModbusPeer modbus;
    TPrinterPeer printer;
    std::unique_ptr<TTerminalSim> sim;
    std::unique_ptr<TYardDevices> yard;
    bool cardShown = false;
};

TEST_F(UnattendedTest, CardEntryTicketExitBarrierClosed)
{
    const int card = addCard(QStringLiteral("0102ABCDEF"), QStringLiteral("WX 9001"));
    ASSERT_EQ(weighVehicle(15240), 2);
    const int id = scalarInt(QStringLiteral("select max(ID) from WAZENIA where ID_KARTY_ZBL = %1").arg(card));
    EXPECT_EQ(open(QStringLiteral("WX 9001")), 1);
    EXPECT_EQ(scalarInt(QStringLiteral("select AUTOMAT from WAZENIA where ID = %1").arg(id)), 1);
    // The ticket stream: the barcode ticket with its checked number on the network printer.
    const QByteArray number = ModuleTerminal->BarcodeTicketNumber(id).toLatin1();
    ASSERT_TRUE(waitUntil([&] { return printer.received.contains(number); }, 10000));
    EXPECT_TRUE(printer.received.contains(QByteArray::fromHex("1d6b04") + number + '\0'));
    // The terminal's own print lines of the entry ticket.
    EXPECT_FALSE(lcd().PrintLines.empty());
    EXPECT_FALSE(modbus.reg(32) & 0x04); // the barrier stays closed after the entry
    driveOff();

    // Back with the card: the exit is weighed, the barrier opens, the weighing is closed.
    ASSERT_EQ(weighVehicle(41380), 3);
    EXPECT_EQ(scalarInt(QStringLiteral("select RODZ_WAZENIA from WAZENIA where ID = %1").arg(id)), 2);
    EXPECT_EQ(scalar(QStringLiteral("select NETTO from WAZENIA where ID = %1").arg(id)).toDouble(), 26140);
    EXPECT_EQ(open(QStringLiteral("WX 9001")), 0);
    ASSERT_TRUE(waitUntil([&] { return (modbus.reg(32) & 0x04) != 0; }, 8000));
}

TEST_F(UnattendedTest, LinkLostAtEachStepStoresNothingHalfDone)
{
    addCard(QStringLiteral("0102ABCDEF"), QStringLiteral("WX 9002"));
    // Codes at which the link goes: the card read, the data screen, the wait for the mass.
    for (int lostAt : {6, 15, 38}) {
        SCOPED_TRACE(lostAt);
        setScaleMass(0, 15240);
        lcd().ReadingValid = true;
        lcd().SetMass(QStringLiteral("15240"));
        cardShown = true;
        ASSERT_TRUE(waitUntil([&] { return lcd().CurrentCode == lostAt; }, 15000)) << lcd().CurrentCode;
        sim.reset();
        socat.stop();
        ASSERT_TRUE(waitUntil([&] { return !lcd().IsAnswering(); }, 8000));
        QTest::qWait(300);
        EXPECT_EQ(open(QStringLiteral("WX 9002")), 0);
        ASSERT_TRUE(socat.start());
        cardShown = false;
        startTerminal();
        ASSERT_TRUE(waitUntil([&] { return lcd().IsAnswering() && lcd().CurrentCode == 103; }, 10000))
            << lcd().CurrentCode;
        // Never two open first weighings of the vehicle, whatever step was cut.
        EXPECT_LE(open(QStringLiteral("WX 9002")), 1);
        // A request cut while the scale waited for its confirmed weight ends when the
        // indicator confirms it.
        opt().ScaleObject(0)->Trans->WaitingForConfirmed = false;
        ASSERT_TRUE(waitUntil([&] { return !opt().ScaleObject(0)->IsWeighingRequestPending(); }, 8000));
        driveOff();
    }
    // After the link is back the vehicle is weighed normally.
    EXPECT_EQ(weighVehicle(15240), 2);
    EXPECT_EQ(open(QStringLiteral("WX 9002")), 1);
}

// A long vehicle at an STX 2000: the station offers the two-pass weighing for a
// card with a plate and a trailer, the driver accepts it, the first pass is weighed,
// the vehicle moves on and the second pass completes the same weighing.
class TwoPassStx2000Test : public UnattendedTest
{
protected:
    TwoPassStx2000Test() { kind = lcd::Stx2000; }
    void configure() override
    {
        opt().CmplWgt = true; // the station's two-pass weighing
        opt().DadeCard->Active = false;
        lcd().Config->LCD_DoPrintAfter1 = false;
    }
};

TEST_F(TwoPassStx2000Test, TwoPassesOverTheTerminalMakeOneWeighing)
{
    const int card = addCard(QStringLiteral("0102ABCDEF"), QStringLiteral("WX 2000"));
    exec(QStringLiteral("update KARTY set NR_NACZEPY = 'WX 2001' where ID = %1").arg(card));
    // The setting reached the terminal through the station's wiring.
    EXPECT_TRUE(lcd().Station.CmplWgt);

    setScaleMass(0, 9000);
    lcd().ReadingValid = true;
    lcd().SetMass(QStringLiteral("9000"));
    cardShown = true;
    // The question is asked and answered: two-pass mode.
    ASSERT_TRUE(waitUntil([&] { return lcd().SplitActive; }, 20000))
        << trail() << " m " << lcd().CardMarker1 << " c " << cardCounter << " v " << lcd().LastFrameValid << " f "
        << sim->Frames;
    // The first pass is stored; the terminal waits for the vehicle to move on.
    ASSERT_TRUE(waitUntil([&] { return lcd().SplitPart == 1 && lcd().CurrentCode == 138; }, 20000))
        << trail();
    const int id = lcd().FirstPart.Value1;
    ASSERT_GT(id, 0);
    EXPECT_EQ(lcd().FirstPart.Code, 2);
    EXPECT_EQ(scalar(QStringLiteral("select CIEZAR_WJAZD from WAZENIA where ID = %1").arg(id)).toDouble(), 9000);

    // The rear of the vehicle on the scale: the second pass.
    setScaleMass(0, 7000);
    lcd().SetMass(QStringLiteral("7000"));
    ASSERT_TRUE(waitUntil([&] { return lcd().SplitPart == 2; }, 20000)) << trail();
    EXPECT_EQ(lcd().LastResult.Code, 2);
    EXPECT_EQ(lcd().LastResult.Value1, id);
    EXPECT_EQ(open(QStringLiteral("WX 2000")), 1);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA where REJESTRACJA_SAMOCHODU = 'WX 2000'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select CIEZAR_WJAZD from WAZENIA where ID = %1").arg(id)).toDouble(), 16000);
    EXPECT_EQ(scalarInt(QStringLiteral("select AUTOMAT from WAZENIA where ID = %1").arg(id)), 1);
    EXPECT_EQ(scalar(QStringLiteral("select list(cast(MASA as integer), '+') from (select MASA from "
                                    "WAZENIA_SZCZEGOLY where ID_WAZENIA = %1 and USUNIETY = 0 order by KOLEJNOSC)")
                         .arg(id)),
              QStringLiteral("9000+7000"));
    // The second request is the vehicle still on the scale: the scale's checks are skipped.
    EXPECT_EQ(skipChecks, (std::vector<bool>{false, true}));
    // The dialogue ends and the terminal is back at rest.
    ASSERT_TRUE(waitUntil([&] { return lcd().CurrentCode == 103 && !lcd().SplitActive; }, 20000))
        << lcd().CurrentCode;
}

} // namespace

