// The main window's yard work on the station as the program assembles it: the
// control module of program 7, reached over TCP, gets the outputs of its light
// sequence from the main window's 300 ms timer and the lamp panel shows the inputs
// it reports; closing the terminal side asks the module to close; an outer
// display that shows the result of a weighing goes back to its standing view (the
// weight, or its advert text) once the scale is nearly empty.
#include <gtest/gtest.h>

#include <QFrame>
#include <QPalette>
#include <QTcpServer>
#include <QTcpSocket>

#include "devices/vykDadeCard.h"
#include "devices/vykDisplayOuter.h"
#include "shell/LightControl.h"
#include "shell/ReadingDistributor.h"
#include "shell/StationRuntime.h"
#include "shell/StatusPanels.h"
#include "shell/YardDevices.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "station/StationAssembly.h"
#include "station/support/AssembledStation.h"
#include "support/TestFolders.h"

using vyktest::AssembledStation;
using vyktest::TPtyPair;
using vyktest::waitUntil;

namespace {

// The control module on the far end of a TCP link: every frame the station sends is
// kept and answered with the module's status (its inputs and outputs).
class TModulePeer : public QObject
{
public:
    TModulePeer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            m_socket = m_server.nextPendingConnection();
            connect(m_socket, &QTcpSocket::readyRead, this, [this] { serve(); });
        });
    }
    quint16 Port() const { return m_server.serverPort(); }
    // Input bits as the module sends them: a 0 bit is an active input.
    quint8 InputBits = 0xFF;
    QList<QByteArray> Frames;

private:
    void serve()
    {
        m_buffer += m_socket->readAll();
        while (m_buffer.size() >= 3) {
            const int len = quint8(m_buffer[2]) + 4;
            if (m_buffer.size() < len)
                break;
            const QByteArray frame = m_buffer.left(len);
            m_buffer.remove(0, len);
            Frames << frame;
            if (frame.size() >= 7 && quint8(frame[4]) == 0x08 && quint8(frame[5]) == 0x02)
                m_outputs = quint8(frame[6]);
            QByteArray a("\x34\x10\x06\xFF\x00", 5);
            a.append(char(InputBits));
            a.append(char(0));
            a.append(char(m_outputs));
            a.append(char(0));
            quint8 sum = 0;
            for (char c : a)
                sum = quint8(sum + quint8(c));
            a.append(char(sum));
            m_socket->write(a);
        }
    }
    QTcpServer m_server;
    QTcpSocket *m_socket = nullptr;
    QByteArray m_buffer;
    quint8 m_outputs = 0;
};

} // namespace

TEST(AssembledYard, TheControlModuleGetsItsLightSequenceAndTheLampsShowItsInputs)
{
    TModulePeer module;
    ASSERT_NE(module.Port(), 0);
    module.InputBits = 0xFE; // input 1 active
    AssembledStation station;
    // Program 7 ("4 RFID + 2 Traffic Lights") on the module at the peer.
    station.WriteConfig("[InOut]\r\nActive=1\r\nEthernet=1\r\nEthernetIP=127.0.0.1\r\nEthernetPort=" +
                            QByteArray::number(module.Port()) + "\r\n[AUTOMAT]\r\nType=4\r\n");
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TWeightOpt &o = *station.Main().GetStationOptions();
    TDadeCard &d = *o.DadeCard;
    ASSERT_EQ(d.ProgramCode, 7);
    // No vehicle on the scale (no reading yet): light state 0 switches outputs 1 and 2
    // on; the module gets the output command with its checksum.
    const QByteArray command = TDadeCard::OutputCommandFrame(0x03);
    EXPECT_TRUE(waitUntil([&] { return module.Frames.contains(command); }, 10000))
        << module.Frames.size() << " frames, none of them the output command";
    EXPECT_EQ(d.LightState, 0);

    // The lamp panel (Ctrl+Alt+S) shows input 1 green and outputs 1 and 2 red.
    TScaleStatusPanel &panel = *station.Main().Runtime()->Panel();
    station.Main().ExecuteAction(QStringLiteral("AkcDadeService"));
    ASSERT_TRUE(panel.LampPanel->isVisible());
    EXPECT_TRUE(waitUntil([&] {
        return panel.ShpIn[0]->palette().color(QPalette::Window) == QColor(Qt::green) &&
               panel.ShpOut[0]->palette().color(QPalette::Window) == QColor(Qt::red) &&
               panel.ShpOut[1]->palette().color(QPalette::Window) == QColor(Qt::red);
    }, 10000));
    EXPECT_EQ(panel.ShpIn[1]->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(panel.ShpOut[2]->palette().color(QPalette::Window), QColor(Qt::white));

    // A known card at reader 3 (state 1): the four low outputs go off.
    d.LightState = 1;
    d.WeightValue = 5000;
    EXPECT_TRUE(waitUntil([&] { return module.Frames.contains(TDadeCard::OutputCommandFrame(0x00)); }, 10000));
    EXPECT_EQ(d.LightState, 1);
    station.Main().CloseProgram();
}

// Closing the terminal side (before the settings window, at shut-down) shows the
// terminals' closing window, which asks the control module to close: its reset flag
// is up when the module's link goes.
TEST(AssembledYard, ClosingTheTerminalsAsksTheControlModuleToClose)
{
    TModulePeer module;
    ASSERT_NE(module.Port(), 0);
    AssembledStation station;
    // Program 11 ("2 RFID + 1 LED DSPL + Traffic Lights") on the module at the peer.
    station.WriteConfig("[InOut]\r\nActive=1\r\nEthernet=1\r\nEthernetIP=127.0.0.1\r\nEthernetPort=" +
                            QByteArray::number(module.Port()) + "\r\n[AUTOMAT]\r\nType=13\r\n");
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TWeightOpt &o = *station.Main().GetStationOptions();
    TDadeCard &d = *o.DadeCard;
    ASSERT_EQ(d.ProgramCode, 11);
    ASSERT_TRUE(waitUntil([&] { return !module.Frames.isEmpty(); }, 10000));
    EXPECT_FALSE(d.ResetFlag);
    o.CloseTerminals();
    EXPECT_TRUE(d.ResetFlag);
    EXPECT_FALSE(d.IsOpen());
    station.Main().CloseProgram();
}

TEST(AssembledYard, AnOuterDisplayGoesBackToItsStandingViewWhenTheScaleEmpties)
{
    struct TCase
    {
        const char *Settings;
        QByteArray Shown; // what the display shows once the scale is nearly empty
    } cases[] = {
        {"", QByteArray("   150")},
        {"IsAdvertActive=1\r\nAdvertText=ZAPRASZAMY\r\n", QByteArray("ZAPRASZAMY")},
    };
    for (const TCase &c : cases) {
        AssembledStation station;
        TPtyPair display;
        ASSERT_TRUE(display.ok());
        // An "ADRIS" display of scale 1 that shows "OK" and the mass after a weighing.
        station.WriteConfig("[Display_1]\r\nActive=1\r\nScaleIdx=0\r\nDeviceType=2\r\nCom=" +
                            display.slavePath().toUtf8() + "\r\n" + c.Settings);
        ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
        TFormMainVyk &main = station.Main();
        TWeightOpt &o = *main.GetStationOptions();
        TDisplay_Outer &d = *o.OuterDisplays[0];
        TReadingDistributor &distributor = main.Runtime()->Distributor();
        const QString status(16, QLatin1Char('0'));
        // The displays are opened with the scale side, as a weighing window opens it.
        o.OpenScales();
        distributor.DistributeScaleReading(1, QStringLiteral("15000"), true, QString(), 3, false, status);
        d.AfterWeighingMass = 15000;
        main.Runtime()->Yard().Lights.SignalWeighingFinished(0, 1, 0, 0);
        ASSERT_TRUE(d.WeightVisible);
        EXPECT_TRUE(waitUntil([&] { return display.readAvailable().contains("  OK"); }, 10000)) << c.Settings;
        // The vehicle has left.
        distributor.DistributeScaleReading(1, QStringLiteral("150"), true, QString(), 3, false, status);
        EXPECT_FALSE(d.WeightVisible);
        QByteArray seen;
        EXPECT_TRUE(waitUntil([&] {
            seen += display.readAvailable();
            return seen.contains(c.Shown);
        }, 10000)) << c.Settings << " shown: " << seen.toHex(' ').toStdString();
        main.CloseProgram();
    }
}
