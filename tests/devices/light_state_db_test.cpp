// The outer light-state database: the single connection, its settings, and the
// station's own row updated with bound values on a private MariaDB server.

#include <gtest/gtest.h>

#include <QTcpServer>

#include <stdexcept>

#include "core/uEncryptStr.h"
#include "core/vykConfig.h"
#include "devices/TrfLgtDbSettings.h"
#include "devices/TrfLgtMySql.h"
#include "support/MariaDbServer.h"

namespace {

TEST(LightStateDb, PlainIdentifiersOnly)
{
    const std::pair<const char *, bool> rows[] = {
        {"semaforo", true}, {"Semaforo_2", true}, {"_t", true}, {"2t", false}, {"", false},
        {"t; DROP TABLE x", false}, {"t`x", false}, {"db.t", false}, {"t x", false},
    };
    for (const auto &[name, ok] : rows)
        EXPECT_EQ(TConnectionTrLgtMySql::IsPlainIdentifier(QString::fromLatin1(name)), ok) << name;
    EXPECT_FALSE(TConnectionTrLgtMySql::IsPlainIdentifier(QString(65, QLatin1Char('a'))));
}

TEST(LightStateDb, StoredValueTexts)
{
    EXPECT_EQ(TConnectionTrLgtMySql::LightValueText(-1), QStringLiteral("Rojo"));
    EXPECT_EQ(TConnectionTrLgtMySql::LightValueText(1), QStringLiteral("Verde"));
    EXPECT_EQ(TConnectionTrLgtMySql::LightValueText(2), QStringLiteral("Amarillo"));
    EXPECT_EQ(TConnectionTrLgtMySql::LightValueText(3), QStringLiteral("Apagado"));
    EXPECT_EQ(TConnectionTrLgtMySql::LightValueText(0), QString());
    EXPECT_EQ(TConnectionTrLgtMySql::BarrierValueText(-1), QStringLiteral("Cerrado"));
    EXPECT_EQ(TConnectionTrLgtMySql::BarrierValueText(1), QStringLiteral("Abierto"));
    EXPECT_EQ(TConnectionTrLgtMySql::BarrierValueText(0), QString());
}

TEST(LightStateDb, SingleInstance)
{
    EXPECT_EQ(AccessTrafficLightDbInstance(1), nullptr);
    TConnectionTrLgtMySql *c = GetTrafficLightDbConnection();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(GetTrafficLightDbConnection(), c);
    EXPECT_EQ(AccessTrafficLightDbInstance(1), c);
    try {
        AccessTrafficLightDbInstance(7);
        FAIL() << "no exception";
    } catch (const std::logic_error &e) {
        EXPECT_STREQ(e.what(), "Illegal request 7 in AccessInstance");
    }
    FreeTrafficLightDbConnection();
    EXPECT_EQ(AccessTrafficLightDbInstance(1), nullptr);
}

TEST(LightStateDb, SettingsFromTheirSectionWithScrambledCredentials)
{
    TConfig c;
    c.AutoCreate = true;
    const QString s = QStringLiteral("TrafficLightDb");
    c.WriteBool(s, QStringLiteral("Active"), true);
    c.WriteString(s, QStringLiteral("Server"), QStringLiteral("10.1.1.1:3307"));
    c.WriteString(s, QStringLiteral("User"), TEncryptStr::EncryptText(QStringLiteral("gate")));
    c.WriteString(s, QStringLiteral("Password"), TEncryptStr::EncryptText(QStringLiteral("p;w=1'")));
    c.WriteString(s, QStringLiteral("Table"), QStringLiteral("semaforo"));
    c.WriteString(s, QStringLiteral("Station"), QStringLiteral("WAGA1"));
    TTrfLgtDbSettings t;
    t.LoadFromConfig(c);
    EXPECT_TRUE(t.Active);
    EXPECT_EQ(t.Server, QStringLiteral("10.1.1.1:3307"));
    EXPECT_EQ(t.UserName, QStringLiteral("gate"));
    EXPECT_EQ(t.Password, QStringLiteral("p;w=1'"));
    EXPECT_EQ(t.TableName, QStringLiteral("semaforo"));
    EXPECT_EQ(t.StationColumn, QStringLiteral("Estacion"));
    EXPECT_EQ(t.StationKey, QStringLiteral("WAGA1"));
}

TEST(LightStateDb, UnreachableServerLeavesTheConnectionClosed)
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    TConnectionTrLgtMySql c;
    c.Server = QStringLiteral("127.0.0.1:%1").arg(port);
    c.UserName = QStringLiteral("x");
    c.LoginTimeoutSeconds = 2;
    EXPECT_FALSE(c.Connect());
    EXPECT_FALSE(c.IsConnected());
    EXPECT_FALSE(c.LastError().isEmpty());
    const QString red = QStringLiteral("Rojo");
    EXPECT_FALSE(c.UpdateLightState(QStringLiteral("t"), QStringLiteral("Estacion"), QStringLiteral("A"), &red, nullptr));
}

struct LightStateServer : testing::Test
{
    static inline vyktest::TMariaDbServer *Server = nullptr;
    // A password with every character a joined connection string would choke on.
    static inline const QString Password = QStringLiteral("s;e=c'r\"e t");

    static void SetUpTestSuite()
    {
        Server = new vyktest::TMariaDbServer;
        if (!Server->start())
            return;
        Server->exec(QStringLiteral(
            "CREATE DATABASE gate; CREATE USER 'gate'@'127.0.0.1' IDENTIFIED BY 's;e=c\\'r\"e t';"
            "GRANT ALL ON gate.* TO 'gate'@'127.0.0.1';"
            "CREATE TABLE gate.semaforo (Estacion VARCHAR(20) PRIMARY KEY, Entrada VARCHAR(20), Barrera VARCHAR(20));"
            "CREATE TABLE gate.victim (id INT);"));
    }
    static void TearDownTestSuite()
    {
        delete Server;
        Server = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(Server->port() != 0 && Server->exec(QStringLiteral("SELECT 1"))) << Server->Log.toStdString();
        ASSERT_TRUE(Server->exec(QStringLiteral(
            "DELETE FROM gate.semaforo; INSERT INTO gate.semaforo VALUES ('WAGA1','Verde','Cerrado'),"
            "('WAGA2','Verde','Cerrado');")));
        c.Server = QStringLiteral("127.0.0.1:%1").arg(Server->port());
        c.Database = QStringLiteral("gate");
        c.UserName = QStringLiteral("gate");
        c.Password = Password;
    }
    QString Rows()
    {
        QString out;
        Server->exec(QStringLiteral("SELECT Estacion, Entrada, Barrera FROM gate.semaforo ORDER BY Estacion"), &out);
        return out.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char('|'));
    }
    TConnectionTrLgtMySql c;
};

TEST_F(LightStateServer, UpdatesOnlyTheStationsOwnRow)
{
    ASSERT_TRUE(c.Connect()) << c.LastError().toStdString();
    EXPECT_TRUE(c.Connect()); // already connected
    const QString red = TConnectionTrLgtMySql::LightValueText(-1);
    const QString open = TConnectionTrLgtMySql::BarrierValueText(1);
    ASSERT_TRUE(c.UpdateLightState(QStringLiteral("semaforo"), QStringLiteral("Estacion"), QStringLiteral("WAGA1"), &red,
                                   &open))
        << c.LastError().toStdString();
    EXPECT_EQ(Rows(), QStringLiteral("WAGA1 Rojo Abierto|WAGA2 Verde Cerrado"));
    // A light alone sets only the light column.
    const QString yellow = TConnectionTrLgtMySql::LightValueText(2);
    ASSERT_TRUE(c.UpdateLightState(QStringLiteral("semaforo"), QStringLiteral("Estacion"), QStringLiteral("WAGA2"),
                                   &yellow, nullptr));
    EXPECT_EQ(Rows(), QStringLiteral("WAGA1 Rojo Abierto|WAGA2 Amarillo Cerrado"));
}

TEST_F(LightStateServer, RefusesNamesThatAreNotPlainAndAnEmptyStation)
{
    ASSERT_TRUE(c.Connect()) << c.LastError().toStdString();
    const QString red = TConnectionTrLgtMySql::LightValueText(-1);
    EXPECT_FALSE(c.UpdateLightState(QStringLiteral("semaforo SET Entrada='x'; DROP TABLE victim; --"),
                                    QStringLiteral("Estacion"), QStringLiteral("WAGA1"), &red, nullptr));
    EXPECT_FALSE(c.UpdateLightState(QStringLiteral("semaforo"), QStringLiteral("Estacion`=`Estacion"),
                                    QStringLiteral("WAGA1"), &red, nullptr));
    EXPECT_FALSE(c.UpdateLightState(QStringLiteral("semaforo"), QStringLiteral("Estacion"), QStringLiteral("  "), &red,
                                    nullptr));
    // A station key is a value, never SQL.
    EXPECT_TRUE(c.UpdateLightState(QStringLiteral("semaforo"), QStringLiteral("Estacion"),
                                   QStringLiteral("x' OR '1'='1"), &red, nullptr));
    EXPECT_EQ(Rows(), QStringLiteral("WAGA1 Verde Cerrado|WAGA2 Verde Cerrado"));
    QString tables;
    Server->exec(QStringLiteral("SHOW TABLES FROM gate"), &tables);
    EXPECT_TRUE(tables.contains(QStringLiteral("victim")));
    // A statement the server rejects is rolled back and reported.
    EXPECT_FALSE(c.UpdateLightState(QStringLiteral("no_such_table"), QStringLiteral("Estacion"),
                                    QStringLiteral("WAGA1"), &red, nullptr));
    EXPECT_FALSE(c.LastError().isEmpty());
}

TEST_F(LightStateServer, WrongPasswordIsNotAConnection)
{
    c.Password = QStringLiteral("wrong");
    EXPECT_FALSE(c.Connect());
    EXPECT_FALSE(c.IsConnected());
    EXPECT_TRUE(c.LastError().contains(QStringLiteral("Access denied")));
    c.Password = Password;
    EXPECT_TRUE(c.Connect()) << c.LastError().toStdString();
    c.Disconnect();
    EXPECT_FALSE(c.IsConnected());
}

} // namespace
