// The light and barrier state of the unattended variant in an outer MariaDB table:
// only the station's row changes, the names are checked, the statement runs off
// the main thread; the log file and the card acceptance rules.
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "automat/AutomatLightState.h"
#include "devices/TrfLgtDbSettings.h"
#include "devices/TrfLgtMySql.h"
#include "devices/vykCardRead.h"
#include "shell/support/OptionsFixture.h"
#include "support/MariaDbServer.h"
#include "support/TestFolders.h"

using vyktest::waitUntil;

namespace {

class LightStatePublication : public ::testing::Test
{
protected:
    static inline vyktest::TMariaDbServer *Server = nullptr;
    static void SetUpTestSuite()
    {
        Server = new vyktest::TMariaDbServer;
        if (!Server->start())
            return;
        Server->exec(QStringLiteral(
            "CREATE DATABASE yard; CREATE USER 'yard'@'127.0.0.1' IDENTIFIED BY 'pw';"
            "GRANT ALL ON yard.* TO 'yard'@'127.0.0.1';"
            "CREATE TABLE yard.semaforo (Estacion VARCHAR(20) PRIMARY KEY, Entrada VARCHAR(20), Barrera VARCHAR(20));"));
    }
    static void TearDownTestSuite()
    {
        delete Server;
        Server = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(Server->port() != 0) << Server->Log.toStdString();
        ASSERT_TRUE(Server->exec(QStringLiteral("DELETE FROM yard.semaforo; INSERT INTO yard.semaforo VALUES "
                                                "('WAGA1','Verde','Cerrado'),('WAGA2','Verde','Cerrado');")));
        TTrfLgtDbSettings &s = *f.Options->TrfLgtDbSettings;
        s.Active = true;
        s.Server = QStringLiteral("127.0.0.1:%1").arg(Server->port());
        s.Database = QStringLiteral("yard");
        s.UserName = QStringLiteral("yard");
        s.Password = QStringLiteral("pw");
        s.TableName = QStringLiteral("semaforo");
        s.StationColumn = QStringLiteral("Estacion");
        s.StationKey = QStringLiteral("WAGA1");
        d.Options = f.Options.get();
        d.Connection = &connection;
        d.LogRoot = logs.path();
        d.Timer = &timer;
    }
    QString Rows()
    {
        QString out;
        Server->exec(QStringLiteral("SELECT Estacion, Entrada, Barrera FROM yard.semaforo ORDER BY Estacion"), &out);
        return out.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char('|'));
    }
    // Publishes and waits for the worker's answer.
    bool publish(int light, int barrier)
    {
        int result = -1;
        if (!SetDbStatus(d, light, barrier, [&](bool ok) { result = ok ? 1 : 0; }))
            return false;
        EXPECT_TRUE(waitUntil([&] { return result >= 0; }, 15000));
        return result == 1;
    }
    vyktest::OptionsFixture f;
    TConnectionTrLgtMySql connection;
    QTemporaryDir logs;
    QTimer timer;
    TAutomatLightDevice d;
};

TEST_F(LightStatePublication, OnlyTheStationsRowChanges)
{
    ASSERT_TRUE(publish(-1, 1)) << connection.LastError().toStdString();
    EXPECT_EQ(Rows(), QStringLiteral("WAGA1 Rojo Abierto|WAGA2 Verde Cerrado"));
    ASSERT_TRUE(publish(2, 0));
    EXPECT_EQ(Rows(), QStringLiteral("WAGA1 Amarillo Abierto|WAGA2 Verde Cerrado"));
    EXPECT_EQ(d.LastLightState, 2);
    // Nothing to publish: true at once. A table name that is not a plain name: nothing runs.
    EXPECT_TRUE(SetDbStatus(d, 0, 0));
    f.Options->TrfLgtDbSettings->TableName = QStringLiteral("semaforo SET Entrada='x'; --");
    EXPECT_FALSE(publish(-1, 0));
    f.Options->TrfLgtDbSettings->TableName = QString();
    EXPECT_FALSE(SetDbStatus(d, -1, 0));
    EXPECT_EQ(Rows(), QStringLiteral("WAGA1 Amarillo Abierto|WAGA2 Verde Cerrado"));
    QFile log(AutomatLogPath(d, QDateTime::currentDateTime()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("SetDbStatus: Light: -1 (red), Barrier: 1"));
    EXPECT_TRUE(text.contains("SetDbStatus: Light: 2 (yellow), Barrier: 0"));
}

TEST_F(LightStatePublication, CardsAreTakenOnlyWhileArmedOnAnEmptyScale)
{
    TCardRec good;
    good.Id = 5;
    good.CardNumber = QStringLiteral("A1");
    TTranzytRec transit;
    d.CurrentMass = 250;
    d.Armed = true;
    AssignCard(d, good, transit);
    EXPECT_TRUE(d.Armed); // 200 kg or more: ignored
    d.CurrentMass = -10000;
    AssignCard(d, good, transit);
    EXPECT_TRUE(d.Armed); // no reading: ignored
    // Mode 2: a good card opens the barrier and starts a 4000 ms step.
    f.Options->TrfLgtDbSettings->Mode = 2;
    d.CurrentMass = 0;
    AssignCard(d, good, transit);
    EXPECT_FALSE(d.Armed);
    EXPECT_EQ(timer.interval(), 4000);
    EXPECT_EQ(d.TimerTag, 1000);
    ASSERT_TRUE(waitUntil([&] { return Rows().startsWith(QStringLiteral("WAGA1 Verde Abierto")); }, 15000)) << Rows().toStdString();
    // Mode 1: a bad card publishes red, a 5000 ms step with tag 0.
    f.Options->TrfLgtDbSettings->Mode = 1;
    d.Armed = true;
    TCardRec bad;
    AssignCard(d, bad, transit);
    EXPECT_EQ(timer.interval(), 5000);
    EXPECT_EQ(d.TimerTag, 0);
    ASSERT_TRUE(waitUntil([&] { return Rows().startsWith(QStringLiteral("WAGA1 Rojo")); }, 15000));
    EXPECT_EQ(Rows().section(QLatin1Char('|'), 1, 1), QStringLiteral("WAGA2 Verde Cerrado"));
}

// The first weighing reader is opened only when it is in use and not connected, and
// the log names its port.
TEST_F(LightStatePublication, TheCardReaderIsOpenedOnlyWhenInUseAndNamedInTheLog)
{
    ASSERT_TRUE(f.Options->WeighingReaders[0]);
    TCardRead &r = *f.Options->WeighingReaders[0];
    r.Active = false;
    OpenConnections(d, false, true);
    r.Active = true;
    r.IsTcp = false;
    r.ComPort = QStringLiteral("/dev/vyk-no-such-port");
    OpenConnections(d, false, true);
    QFile log(AutomatLogPath(d, QDateTime::currentDateTime()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_EQ(text.count("OpenConnections cardreader"), 1) << text.toStdString();
    EXPECT_TRUE(text.contains("OpenConnections cardreader: /dev/vyk-no-such-port"));
}

} // namespace
