// The database module on the local embedded database: connection from the station
// settings, the failure question, the server clock and the remote-scale servers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <functional>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "core/ModuleDataBase.h"
#include "core/ModuleDataBaseBeside.h"
#include "core/vykDbBeside.h"
#include "core/uEncryptStr.h"
#include "core/vykConfig.h"
#include "core/vykResources.h"
#include "support/StationTemplate.h"
#include "support/TestFolders.h"
#include "core/widgets/vykUtilsWidgets.h"

namespace {

// Answers the next modal message box with the given button, and remembers its text.
void answerNextBox(QMessageBox::StandardButton button, QString *seenText)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, button, seenText]() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (seenText)
            *seenText = box->text();
        if (QAbstractButton *b = box->button(button))
            b->click();
        timer->stop();
        timer->deleteLater();
    });
    timer->start();
}

class ModuleDataBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cfg.SetFileName(station.path(QStringLiteral("conf.ini")));
        cfg.AutoCreate = true;
        AppConfig = &cfg;
        module = std::make_unique<TModuleDataBase>();
        module->Terminate = [this]() { ++terminated; };
        // The station's window asks with its own box; here the standard one.
        module->AskConnectionQuestion = [](const QString &text) { return AskYesNoError(text); };
    }
    void TearDown() override
    {
        module.reset();
        AppConfig = nullptr;
    }
    void createLocalDatabase()
    {
        QDir().mkpath(QFileInfo(TModuleDataBase::LocalDatabasePath()).path());
        TDbConnection c;
        c.Params = {QStringLiteral("Database=") + TModuleDataBase::LocalDatabasePath(),
                    QStringLiteral("User_Name=SYSDBA")};
        vyktest::OpenStationCopy(c, TModuleDataBase::LocalDatabasePath());
    }
    vyktest::TempStation station;
    TConfig cfg;
    std::unique_ptr<TModuleDataBase> module;
    int terminated = 0;
};

} // namespace

TEST_F(ModuleDataBaseTest, LocalIsTheDefaultAndAddsItsKeys)
{
    createLocalDatabase();
    EXPECT_TRUE(TModuleDataBase::LocalDatabasePath().startsWith(station.commonAppData()));
    EXPECT_TRUE(TModuleDataBase::LocalDatabasePath().endsWith(QStringLiteral("Orvel/Vyk/Local_DB/Vyk.fdb")));
    ASSERT_TRUE(module->Connect()) << module->LastError.toStdString();
    EXPECT_TRUE(module->ConnectionVykDB->Connected());
    EXPECT_TRUE(module->Local);
    EXPECT_EQ(terminated, 0);
    TConfigElement *local = cfg.Elements().Find(QStringLiteral("DataBase"), QStringLiteral("Local"));
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(local->AsBoolean());
    EXPECT_NE(cfg.Elements().Find(QStringLiteral("DataBase"), QStringLiteral("ServerIP")), nullptr);
    // The plain server user defaults to SYSDBA; the stored default is scrambled.
    EXPECT_EQ(module->User, QStringLiteral("SYSDBA"));
    EXPECT_NE(cfg.ReadString(QStringLiteral("DataBase"), QStringLiteral("User"), QString()), QStringLiteral("SYSDBA"));
    EXPECT_EQ(module->LocalAdminPassword(), QStringLiteral("plumtrees"));
    EXPECT_NE(cfg.ReadString(QStringLiteral("DataBase"), QStringLiteral("LocalPass"), QString()),
              QStringLiteral("plumtrees"));

    const QDateTime server = module->GetServerTime();
    EXPECT_LE(qAbs(server.secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(ModuleDataBaseTest, NoDatabaseAnsweredNoEndsAtOnce)
{
    QString text;
    answerNextBox(QMessageBox::No, &text);
    EXPECT_FALSE(module->Connect());
    EXPECT_EQ(terminated, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("bazą danych")) || text.contains(QStringLiteral("database")))
        << text.toStdString();
    EXPECT_FALSE(module->TimerTerminate->isActive());
    EXPECT_FALSE(module->LastError.isEmpty());
}

TEST_F(ModuleDataBaseTest, DamagedAndNewerDatabasesAreFailedConnects)
{
    struct Case
    {
        const char *what;
        std::function<void(const QString &path)> damage;
        const char *expected; // in the failure's message
    } cases[] = {
        {"half of the file",
         [](const QString &path) {
             QFile f(path);
             ASSERT_TRUE(f.resize(f.size() / 2));
         },
         "is damaged"},
        {"a higher db_ver",
         [](const QString &path) {
             TDbConnection c;
             c.Params = {QStringLiteral("Database=") + path, QStringLiteral("User_Name=SYSDBA")};
             c.Open();
             c.ExecuteDirect(QStringLiteral("update KONFIGURACJA set WARTOSC = '99.1.0.0' where KLUCZ = 'db_ver'"));
         },
         "99.1.0.0"},
        {"a script this program does not know",
         [](const QString &path) {
             TDbConnection c;
             c.Params = {QStringLiteral("Database=") + path, QStringLiteral("User_Name=SYSDBA")};
             c.Open();
             c.ExecuteDirect(
                 QStringLiteral("insert into VYK_SCHEMA_HISTORY (SCRIPT_NAME) values ('core/399_future.sql')"));
         },
         "core/399_future.sql"},
    };
    for (const Case &c : cases) {
        QFile::remove(TModuleDataBase::LocalDatabasePath());
        createLocalDatabase();
        c.damage(TModuleDataBase::LocalDatabasePath());
        terminated = 0;
        answerNextBox(QMessageBox::No, nullptr);
        EXPECT_FALSE(module->Connect()) << c.what;
        EXPECT_FALSE(module->ConnectionVykDB->Connected()) << c.what;
        EXPECT_EQ(terminated, 1) << c.what;
        EXPECT_TRUE(module->LastError.contains(QString::fromLatin1(c.expected))) << c.what << ": "
                                                                                 << module->LastError.toStdString();
    }
}

TEST_F(ModuleDataBaseTest, TheQuestionIsTheTranslatedText)
{
    const QString saved = strStrEventConnectToDBError;
    strStrEventConnectToDBError = QStringLiteral("Error - lack of connection with database");
    QString text;
    answerNextBox(QMessageBox::No, &text);
    EXPECT_FALSE(module->Connect());
    strStrEventConnectToDBError = saved;
    EXPECT_EQ(text, QStringLiteral("Error - lack of connection with database"));
}

TEST_F(ModuleDataBaseTest, NoDatabaseAnsweredYesEndsHalfASecondLater)
{
    // The connection editor is not in the test program's folder: nothing is started.
    answerNextBox(QMessageBox::Yes, nullptr);
    EXPECT_FALSE(module->Connect());
    EXPECT_EQ(terminated, 0);
    EXPECT_TRUE(module->TimerTerminate->isActive());
    EXPECT_TRUE(vyktest::waitUntil([this]() { return terminated == 1; }, 3000));
    EXPECT_FALSE(module->TimerTerminate->isActive());
}

TEST_F(ModuleDataBaseTest, ServerClockFallsBackToLocalTimeWithoutConnection)
{
    const QDateTime t = module->GetServerTime();
    EXPECT_LE(qAbs(t.secsTo(QDateTime::currentDateTime())), 2);
    EXPECT_FALSE(module->TransGetDBTime->Active());
    EXPECT_EQ(module->AddRemoteScaleServer(QStringLiteral("S"), 0, 5000, QStringLiteral("ST")), 0);
    EXPECT_FALSE(module->ServerNameExists(QStringLiteral("S")));
}

TEST_F(ModuleDataBaseTest, RemoteScaleServers)
{
    createLocalDatabase();
    ASSERT_TRUE(module->Connect());
    QTreeWidget list;
    list.setColumnCount(4);
    QList<QComboBox *> combos;
    std::vector<std::unique_ptr<QComboBox>> owned;
    for (int i = 0; i < 5; ++i) {
        owned.push_back(std::make_unique<QComboBox>());
        combos.append(owned.back().get());
    }
    module->FillServerList(&list, combos, QStringList(5, QString()));
    EXPECT_EQ(list.topLevelItemCount(), 0);
    for (QComboBox *cb : combos) {
        EXPECT_EQ(cb->count(), 0);
        EXPECT_EQ(cb->currentIndex(), -1);
    }

    const int a = module->AddRemoteScaleServer(QStringLiteral("Alfa"), 0, 5001, QStringLiteral("Stacja 1"));
    const int b = module->AddRemoteScaleServer(QStringLiteral("Beta"), 1, 5002, QStringLiteral("Stacja 1"));
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    EXPECT_EQ(module->AddRemoteScaleServer(QStringLiteral("Gamma"), 0, 5003, QStringLiteral("Stacja 1")), -1);
    EXPECT_TRUE(module->ServerNameExists(QStringLiteral("Alfa")));
    EXPECT_FALSE(module->ServerNameExists(QStringLiteral("alfa")));
    EXPECT_TRUE(module->IsServerPortUsed(5002));
    EXPECT_FALSE(module->IsServerPortUsed(5003));

    combos[2]->addItem(QStringLiteral("Beta"));
    combos[2]->setCurrentIndex(0);
    module->FillServerList(&list, combos,
                           {QString(), QStringLiteral("Alfa"), QString(), QStringLiteral("nobody"), QString()});
    ASSERT_EQ(list.topLevelItemCount(), 2);
    QTreeWidgetItem *first = list.topLevelItem(0);
    EXPECT_EQ(first->text(0), QStringLiteral("Alfa"));
    EXPECT_EQ(first->text(1), QStringLiteral("Stacja 1"));
    EXPECT_EQ(first->text(2), QStringLiteral("1"));
    EXPECT_EQ(first->text(3), QStringLiteral("5001"));
    EXPECT_EQ(TModuleDataBase::ServerIdOfItem(first), a);
    EXPECT_EQ(combos[1]->currentText(), QStringLiteral("Alfa"));
    EXPECT_EQ(combos[2]->currentText(), QStringLiteral("Beta")); // its own current text was wanted
    EXPECT_EQ(combos[3]->currentText(), QStringLiteral("Alfa")); // no match: the first
    EXPECT_EQ(combos[0]->count(), 2);

    module->DeleteServer(a);
    EXPECT_FALSE(module->ServerNameExists(QStringLiteral("Alfa")));
    EXPECT_FALSE(module->TransRemoteScale->Active());
}

// The attach begun before the windows: nothing uses the connection until Connect
// takes it, and then it is the everyday connection.
TEST_F(ModuleDataBaseTest, TheBegunAttachIsTakenByConnect)
{
    createLocalDatabase();
    BeginConnect(*module);
    EXPECT_TRUE(OpenPending(*module->ConnectionVykDB));
    EXPECT_FALSE(module->ConnectionVykDB->Connected());
    // An operation meanwhile fails as on a connection that is not open.
    EXPECT_EQ(module->AddRemoteScaleServer(QStringLiteral("S"), 0, 5000, QStringLiteral("ST")), 0);
    // Beginning again begins nothing more.
    BeginConnect(*module);
    ASSERT_TRUE(module->Connect()) << module->LastError.toStdString();
    EXPECT_FALSE(OpenPending(*module->ConnectionVykDB));
    EXPECT_TRUE(module->ConnectionVykDB->Connected());
    EXPECT_EQ(terminated, 0);
    EXPECT_GT(module->AddRemoteScaleServer(QStringLiteral("S"), 0, 5000, QStringLiteral("ST")), 0);
    EXPECT_TRUE(module->ServerNameExists(QStringLiteral("S")));
}

// A failed attach is reported by Connect with the same message, question and end
// whether it was begun beforehand or made by Connect itself.
TEST_F(ModuleDataBaseTest, ABegunAttachFailsAsConnectFails)
{
    struct Case
    {
        const char *what;
        std::function<void()> make;
    } cases[] = {
        {"no database file", [] { QFile::remove(TModuleDataBase::LocalDatabasePath()); }},
        {"half of the file",
         [this] {
             QFile::remove(TModuleDataBase::LocalDatabasePath());
             createLocalDatabase();
             QFile f(TModuleDataBase::LocalDatabasePath());
             ASSERT_TRUE(f.resize(f.size() / 2));
         }},
    };
    for (const Case &c : cases) {
        QString seen[2], errors[2];
        int ends[2] = {0, 0};
        for (int begun = 0; begun < 2; ++begun) {
            c.make();
            module = std::make_unique<TModuleDataBase>();
            terminated = 0;
            module->Terminate = [this]() { ++terminated; };
            module->AskConnectionQuestion = [&seen, begun](const QString &text) {
                seen[begun] = text;
                return false;
            };
            if (begun)
                BeginConnect(*module);
            EXPECT_FALSE(module->Connect()) << c.what;
            EXPECT_FALSE(module->ConnectionVykDB->Connected()) << c.what;
            EXPECT_FALSE(OpenPending(*module->ConnectionVykDB)) << c.what;
            errors[begun] = module->LastError;
            ends[begun] = terminated;
        }
        EXPECT_FALSE(errors[0].isEmpty()) << c.what;
        EXPECT_EQ(errors[1], errors[0]) << c.what;
        EXPECT_EQ(seen[1], seen[0]) << c.what;
        EXPECT_EQ(ends[0], 1) << c.what;
        EXPECT_EQ(ends[1], 1) << c.what;
    }
}

// Settings changed between the beginning and Connect: the begun attach gives way to
// one with the settings Connect reads.
TEST_F(ModuleDataBaseTest, ChangedSettingsAttachAnew)
{
    createLocalDatabase();
    cfg.WriteBool(QStringLiteral("DataBase"), QStringLiteral("Local"), false);
    cfg.WriteString(QStringLiteral("DataBase"), QStringLiteral("ServerIP"), QStringLiteral("127.0.0.1/1"));
    cfg.WriteString(QStringLiteral("DataBase"), QStringLiteral("PathToDBFile"), QStringLiteral("/nowhere/x.fdb"));
    BeginConnect(*module);
    EXPECT_TRUE(OpenPending(*module->ConnectionVykDB));
    cfg.WriteBool(QStringLiteral("DataBase"), QStringLiteral("Local"), true);
    ASSERT_TRUE(module->Connect()) << module->LastError.toStdString();
    EXPECT_TRUE(module->Local);
    EXPECT_TRUE(module->ConnectionVykDB->Connected());
    EXPECT_EQ(module->ConnectionVykDB->Param(QStringLiteral("Database")), TModuleDataBase::LocalDatabasePath());
}

// A module that ends while its attach runs: the attach is given up and what it got
// detached; the database can be attached again at once.
TEST_F(ModuleDataBaseTest, EndingWhileAttachingGivesTheAttachUp)
{
    createLocalDatabase();
    for (int i = 0; i < 5; ++i) {
        module = std::make_unique<TModuleDataBase>();
        BeginConnect(*module);
        if (i % 2)
            module->ConnectionVykDB->Close();
        module.reset();
    }
    module = std::make_unique<TModuleDataBase>();
    ASSERT_TRUE(module->Connect()) << module->LastError.toStdString();
}
