// Server mode for real: a private Firebird server on a loopback port, a station
// database on it, a user of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include "core/ModuleDataBase.h"
#include "core/uEncryptStr.h"
#include "core/vykConfig.h"
#include "core/support/FirebirdServer.h"
#include "support/StationTemplate.h"
#include "support/TestFolders.h"

using vyktest::FirebirdServer;

namespace {

void answerNextBox(QMessageBox::StandardButton button)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, button]() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        box->button(button)->click();
        timer->stop();
        timer->deleteLater();
    });
    timer->start();
}

class ServerMode : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server = new FirebirdServer;
        if (!server->running())
            return;
        TDbConnection admin;
        admin.Params = {QStringLiteral("Database=") + server->databasePath(QStringLiteral("station.fdb")),
                        QStringLiteral("Server=") + server->server(), QStringLiteral("User_Name=SYSDBA"),
                        QStringLiteral("Password=") + server->adminPassword(), QStringLiteral("Protocol=TCPIP")};
        vyktest::OpenStationCopy(admin, server->databasePath(QStringLiteral("station.fdb")));
        admin.ExecuteDirect(QStringLiteral("create or alter user VYKOPER password 'oper-pw' using plugin Srp"));
        admin.ExecuteDirect(QStringLiteral("grant execute on procedure PR_CHECK_SERVER_NAME to user VYKOPER"));
        admin.Close();
    }
    static void TearDownTestSuite()
    {
        delete server; // stops it by its pid
        server = nullptr;
    }
    void SetUp() override
    {
        if (!server->installed())
            GTEST_SKIP() << server->error().toStdString();
        ASSERT_TRUE(server->running()) << server->error().toStdString();
        cfg.SetFileName(station.path(QStringLiteral("conf.ini")));
        AppConfig = &cfg;
        module = std::make_unique<TModuleDataBase>();
        module->Terminate = [this]() { ++terminated; };
    }
    void TearDown() override
    {
        module.reset();
        AppConfig = nullptr;
    }
    void settings(const QString &user, const QString &pass)
    {
        cfg.WriteBool(QStringLiteral("DataBase"), QStringLiteral("Local"), false);
        cfg.WriteString(QStringLiteral("DataBase"), QStringLiteral("ServerIP"), server->server());
        cfg.WriteString(QStringLiteral("DataBase"), QStringLiteral("PathToDBFile"),
                        server->databasePath(QStringLiteral("station.fdb")));
        cfg.WriteString(QStringLiteral("DataBase"), QStringLiteral("User"), TEncryptStr::EncryptText(user));
        cfg.WriteString(QStringLiteral("DataBase"), QStringLiteral("Pass"), TEncryptStr::EncryptText(pass));
    }
    static FirebirdServer *server;
    vyktest::TempStation station;
    TConfig cfg;
    std::unique_ptr<TModuleDataBase> module;
    int terminated = 0;
};
FirebirdServer *ServerMode::server = nullptr;

} // namespace

TEST_F(ServerMode, ConnectsWithTheUnscrambledUser)
{
    settings(QStringLiteral("VYKOPER"), QStringLiteral("oper-pw"));
    ASSERT_TRUE(module->Connect()) << module->LastError.toStdString();
    EXPECT_FALSE(module->Local);
    EXPECT_EQ(module->User, QStringLiteral("VYKOPER"));
    EXPECT_EQ(module->ServerIP, server->server());
    EXPECT_EQ(terminated, 0);
    EXPECT_LE(qAbs(module->GetServerTime().secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_FALSE(module->ServerNameExists(QStringLiteral("none")));
    EXPECT_FALSE(module->TransRemoteScale->Active());
}

TEST_F(ServerMode, WrongPasswordAsksAndEnds)
{
    settings(QStringLiteral("VYKOPER"), QStringLiteral("wrong-pw"));
    answerNextBox(QMessageBox::No);
    EXPECT_FALSE(module->Connect());
    EXPECT_EQ(terminated, 1);
    EXPECT_FALSE(module->ConnectionVykDB->Connected());
    EXPECT_FALSE(module->LastError.contains(QStringLiteral("wrong-pw")));
}

TEST_F(ServerMode, TestConnectionBothWays)
{
    const QString db = server->databasePath(QStringLiteral("station.fdb"));
    EXPECT_TRUE(module->TestConnection(server->server(), db, QStringLiteral("VYKOPER"), QStringLiteral("oper-pw")));
    EXPECT_FALSE(module->TestConnection(server->server(), db, QStringLiteral("VYKOPER"), QStringLiteral("nope")));
    EXPECT_FALSE(module->TestConnection(server->server(), db + QStringLiteral(".missing"), QStringLiteral("VYKOPER"),
                                        QStringLiteral("oper-pw")));
    EXPECT_FALSE(module->ConnectionVykDB->Connected());

    TDbConnection c;
    c.Params = {QStringLiteral("Database=inet://127.0.0.1:%1/%2").arg(server->port()).arg(db),
                QStringLiteral("User_Name=VYKOPER"), QStringLiteral("Password=oper-pw")};
    c.Open();
    EXPECT_TRUE(c.Connected());
    TDbConnection bad;
    bad.Params = {QStringLiteral("Database=") + db, QStringLiteral("Server=") + server->server(),
                  QStringLiteral("User_Name=VYKOPER"), QStringLiteral("Password=x")};
    try {
        bad.Open();
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.SqlState, QStringLiteral("28000"));
    }
}

TEST_F(ServerMode, ReconnectsAfterTheServerRestarts)
{
    settings(QStringLiteral("VYKOPER"), QStringLiteral("oper-pw"));
    ASSERT_TRUE(module->Connect());
    module->ConnectionVykDB->ReconnectIntervalMs = 300;
    server->stop();
    // A dead server: the operation fails with its failure value.
    EXPECT_FALSE(module->ServerNameExists(QStringLiteral("x")));
    ASSERT_TRUE(server->start()) << server->error().toStdString();
    // Right after a failed attempt the layer does not try again...
    TDbTransaction t(module->ConnectionVykDB);
    try {
        t.StartTransaction();
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.IsConnectionLost());
    }
    // ...but after the interval the next transaction attaches again by itself.
    QThread::msleep(350);
    t.StartTransaction();
    EXPECT_TRUE(t.Active());
    t.Commit();
    EXPECT_FALSE(module->ServerNameExists(QStringLiteral("x")));
    EXPECT_TRUE(module->ConnectionVykDB->Connected());
}
