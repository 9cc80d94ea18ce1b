// Two stations sharing one scale through the station database and loopback UDP:
// the showing station registers, the serving station finds it, and a reading of
// the serving station's own indicator reaches the showing station's distributor
// as a remote reading. A third sender that knows the name and the port is not
// the server and is not heard.

#include <gtest/gtest.h>

#include <QUdpSocket>

#include "core/support/TempDatabase.h"
#include "core/vykConst.h"
#include "core/vykPlatform.h"
#include "scale/RemoteConn.h"
#include "scale/Scale.h"
#include "shell/ReadingDistributor.h"
#include "shell/RemoteScaleRegistration.h"
#include "shell/support/OptionsFixture.h"
#include "support/TestFolders.h"

using namespace vyktest;

namespace {

TEST(RemoteScaleStations, ServingStationsReadingReachesTheShowingStation)
{
    const TFormatSettings savedFormat = FormatSettings();
    FormatSettings() = TFormatSettings::English();
    const QString savedKg = strKG_CONST_SMALL;
    strKG_CONST_SMALL = QStringLiteral("kg");
    TempDatabase db;

    // The serving station's record for its scale 1, on a free loopback port.
    QUdpSocket probe;
    ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
    const int port = probe.localPort();
    probe.close();
    db.exec(QStringLiteral("execute procedure PROC_ADD_SERVER('WAGA1', 0, 'SERWER', %1)").arg(port));
    const int serverId = db.scalar(QStringLiteral("select ID from SERWER_WAGA where NAZWA = 'WAGA1'")).toInt();
    ASSERT_GT(serverId, 0);

    OptionsFixture serving;
    serving.Options->CompStationName = QStringLiteral("SERWER");
    TReadingDistributor servingReadings(*serving.Options);
    TRemoteScaleRegistration servingRegistration(*serving.Options, &db.connection());

    // The showing station: its scale 1 is the serving station's scale, as its
    // settings name it.
    OptionsFixture showing;
    showing.Options->CompStationName = QStringLiteral("KLIENT");
    TScaleOptions &settings = *showing.Options->Scales[0];
    settings.RemoteCilent = true;
    settings.RemoteServerName = QStringLiteral("WAGA1");
    settings.RemoteIdServerClient = serverId;
    settings.RemoteServerIP = QStringLiteral("127.0.0.1");
    settings.ApplyToScale();
    TReadingDistributor showingReadings(*showing.Options);
    showingReadings.BindRemoteLinks();
    std::vector<TScaleReading> received;
    QObject::connect(&showingReadings, &TReadingDistributor::ReadingDistributed,
                     [&](const TScaleReading &r) { received.push_back(r); });
    TRemoteScaleRegistration showingRegistration(*showing.Options, &db.connection());

    showingRegistration.RegisterRemoteScaleServers();
    TRemoteConn &client = *showing.Options->ScaleObject(0)->RemoteConn;
    EXPECT_EQ(client.ListenPort, port);
    showing.Options->OpenScales();
    ASSERT_TRUE(client.IsListening());
    EXPECT_EQ(client.BoundPort(), port);

    servingRegistration.RegisterRemoteScaleServers();
    TRemoteConn &server = *serving.Options->ScaleObject(0)->RemoteConn;
    ASSERT_TRUE(server.IsServer);
    ASSERT_EQ(server.Receivers.size(), 1u);
    EXPECT_EQ(server.Receivers[0].Host, QStringLiteral("127.0.0.1"));

    // A reading of the serving station's own indicator.
    servingReadings.DistributeScaleReading(1, QStringLiteral("1500"), true, QString(), 3, false,
                                           QStringLiteral("0000000000000000"));
    ASSERT_TRUE(waitUntil([&] { return !received.empty(); }, 5000));
    EXPECT_TRUE(received.back().FromRemote);
    EXPECT_TRUE(received.back().ReadingValid);
    EXPECT_EQ(received.back().Mass, 1500);
    EXPECT_EQ(showing.Options->PreviewTexts[0], QStringLiteral("1500 kg"));

    // Someone else on this machine with the right name and port is not heard.
    QUdpSocket intruder;
    ASSERT_TRUE(intruder.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    const size_t before = received.size();
    intruder.writeDatagram(QByteArray("<1><0000000000000000>99999[WAGA1]"), QHostAddress::LocalHost, quint16(port));
    ASSERT_TRUE(waitUntil([&] { return client.RefusedCount() > 0; }, 3000));
    EXPECT_EQ(received.size(), before);
    EXPECT_EQ(showing.Options->PreviewTexts[0], QStringLiteral("1500 kg"));

    showing.Options->CloseScales();
    EXPECT_FALSE(client.IsListening());
    strKG_CONST_SMALL = savedKg;
    FormatSettings() = savedFormat;
}

} // namespace
