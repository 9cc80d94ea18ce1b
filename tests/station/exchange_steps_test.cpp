// The station's links to its surroundings as the program assembles them: the
// station-to-station server answers every light-mode request of another station,
// also one that names no mode, and the light modules take only a real mode.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "devices/vykTrafficLight.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "station/StationAssembly.h"
#include "station/support/AssembledStation.h"
#include "support/TestFolders.h"

using vyktest::AssembledStation;
using vyktest::waitUntil;

namespace {

quint16 freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// Sends one request and gives what came back within the wait.
QByteArray exchange(QTcpSocket &s, const QByteArray &request)
{
    s.write(request);
    s.flush();
    QByteArray answer;
    waitUntil([&] {
        s.waitForReadyRead(50);
        answer += s.readAll();
        return answer.endsWith('|');
    }, 5000);
    return answer;
}

} // namespace

TEST(ExchangeSteps, ALightModeRequestIsAnsweredAlsoWhenItNamesNoMode)
{
    AssembledStation station;
    const quint16 lanPort = freePort();
    station.WriteConfig(QByteArray("[TrafficLightMod_1]\r\nActive=1\r\nModeDefIndex=0\r\nScl1=1\r\n"
                                   "[WorkLANServer]\r\nActive=1\r\nListenAddress=127.0.0.1\r\nEthernetPort=") +
                        QByteArray::number(lanPort) + "\r\n");
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TTrafficLight &module = *station.Main().GetStationOptions()->TrafficLights[0];
    ASSERT_EQ(module.LightMode, 0);

    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, lanPort);
    ASSERT_TRUE(peer.waitForConnected(5000));
    // Not one of the three modes: answered in the mode that holds, which stays.
    for (const char *request : {"WL|ANPR_M|x", "WL|ANPR_M|7", "WL|ANPR_M|-1", "WL|ANPR_M|"}) {
        EXPECT_EQ(exchange(peer, request), QByteArray("WL|ANPR_M|0||0|0|0|")) << request;
        EXPECT_EQ(module.LightMode, 0) << request;
        EXPECT_EQ(module.ModeDefIndex, 0) << request;
    }
    // A mode is taken and answered in.
    EXPECT_EQ(exchange(peer, "WL|ANPR_M|1"), QByteArray("WL|ANPR_M|1||0|0|0|"));
    EXPECT_EQ(module.LightMode, 1);
}
