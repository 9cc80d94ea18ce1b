// Ketril offscreen over a private station folder: what it shows of the station's
// settings file, what it saves (read back by the station's own loader), its
// defaults beside it, and the connection test against a private Firebird server
// (a good login, a wrong password, the server stopped), off the window's thread.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include "core/ModuleDataBase.h"
#include <QLabel>
#include <QMessageBox>
#include "core/support/FirebirdServer.h"
#include "core/uEncryptStr.h"
#include "core/vykConfig.h"
#include "core/vykDb.h"
#include "support/TestFolders.h"
#include "support/WindowDriver.h"
#include "tools/dbeditor/frmKetril.h"
#include "options/ServicePasswords.h"
#include "options/frmInputPass.h"

namespace {

struct KetrilStation
{
    explicit KetrilStation(const QByteArray &Settings)
    {
        file = StationConfigFile();
        QDir().mkpath(QFileInfo(file).absolutePath());
        Write(file, Settings);
    }
    static void Write(const QString &File, const QByteArray &Bytes)
    {
        QFile f(File);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Bytes);
    }
    QByteArray Read() const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    vyktest::TempStation station;
    QString file;
};

// The station's own start-up read of its connection settings.
struct StationLoader
{
    StationLoader()
    {
        EXPECT_EQ(OpenAppConfig(), TAppConfigOpen::Ok);
        module.ReadSettings();
    }
    ~StationLoader() { FreeAppConfig(); }
    TModuleDataBase module;
};

QString ShippedDefaults()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/Ketril.ini"));
}

} // namespace

TEST(Ketril, WithoutTheStationsSettingsFileItTellsAndEnds)
{
    vyktest::TempStation station;
    vyktest::TBoxAnswer boxes;
    TFormDB form;
    EXPECT_FALSE(form.FormCreate());
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].contains(QStringLiteral("Error Code: E 001")));
    EXPECT_FALSE(QFile::exists(StationConfigFile()));
}

TEST(Ketril, ASettingsFileWithoutConnectionShowsTheDefaults)
{
    KetrilStation s("[Params]\r\nlang=Polish\r\n");
    TFormDB form;
    form.DefaultsFile = ShippedDefaults();
    ASSERT_TRUE(QFile::exists(form.DefaultsFile));
    ASSERT_TRUE(form.FormCreate());
    EXPECT_TRUE(form.RBtnLocalDBServer->isChecked());
    EXPECT_EQ(form.EdtIPAddress->text(), QStringLiteral("0.0.0.0"));
    EXPECT_TRUE(form.EdtPathToDBFile->text().isEmpty());
    EXPECT_EQ(form.EdtUser->text(), QStringLiteral("SYSDBA"));
    EXPECT_TRUE(form.EdtPass->text().isEmpty());
    for (QWidget *w : {static_cast<QWidget *>(form.EdtPathToDBFile), static_cast<QWidget *>(form.EdtUser),
                       static_cast<QWidget *>(form.EdtPass), static_cast<QWidget *>(form.BtnTest)})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(form.EdtPass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form.EdtUser->maxLength(), 100);
    // Nothing is written by looking.
    EXPECT_EQ(s.Read(), QByteArray("[Params]\r\nlang=Polish\r\n"));
}

// The window and its messages speak the station's language, from the station's text
// table; the user name is shown as typed, only the password is masked.
TEST(Ketril, TheWindowSpeaksTheStationsLanguage)
{
    struct TCase
    {
        const char *Settings;
        const char *Title, *Local, *Path, *User, *Test, *Save, *Saved;
    };
    const TCase cases[] = {
        {"[Params]\r\nlang=Polish\r\n", "Parametry połączenia z serwerem bazy danych", " Lokalny serwer bazy danych",
         "Ścieżka do pliku bazy", "Użytkownik", "Test połączenia", "Zapisz parametry połączenia z serwerem bazy danych",
         "Parametry zostały zapisane"},
        {"[Params]\r\nlang=English\r\n", "Database server configuration", " Local database server",
         "Path to database file", "User", "Connection test", " Save configuration", "Settings saved"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Settings);
        KetrilStation s(c.Settings);
        TFormDB::FollowStationLanguage();
        TFormDB form;
        ASSERT_TRUE(form.FormCreate());
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.Title));
        EXPECT_EQ(form.RBtnLocalDBServer->text(), QString::fromUtf8(c.Local));
        EXPECT_EQ(form.LblPathToDBFile->text(), QString::fromUtf8(c.Path));
        EXPECT_EQ(form.LblUser->text(), QString::fromUtf8(c.User));
        EXPECT_EQ(form.BtnTest->text(), QString::fromUtf8(c.Test));
        EXPECT_EQ(form.BtnOk->text(), QString::fromUtf8(c.Save));
        EXPECT_EQ(form.EdtUser->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(form.EdtPass->echoMode(), QLineEdit::Password);
        EXPECT_EQ(form.EdtUser->maxLength(), 100);
        EXPECT_EQ(form.EdtPass->maxLength(), 100);
        vyktest::TBoxAnswer boxes(QMessageBox::Yes);
        form.BtnOk->click();
        ASSERT_EQ(boxes.Texts.size(), 2);
        EXPECT_EQ(boxes.Texts[1], QString::fromUtf8(c.Saved));
    }
    // The last case leaves the English texts to the other cases.
}

TEST(Ketril, TheDefaultsAreASettingBesideTheEditor)
{
    KetrilStation s("[Params]\r\nlang=Polish\r\n");
    const QString defaults = s.station.path(QStringLiteral("Ketril.ini"));
    KetrilStation::Write(defaults, ("[Defaults]\r\nUser=" + TEncryptStr::EncryptText(QStringLiteral("WAGI")) +
                                    "\r\nPass=" + TEncryptStr::EncryptText(QStringLiteral("start-1")) + "\r\n")
                                       .toUtf8());
    TFormDB form;
    form.DefaultsFile = defaults;
    ASSERT_TRUE(form.FormCreate());
    EXPECT_EQ(form.EdtUser->text(), QStringLiteral("WAGI"));
    EXPECT_EQ(form.EdtPass->text(), QStringLiteral("start-1"));
    // Without the file the station's own defaults stand in.
    TFormDB bare;
    bare.DefaultsFile = s.station.path(QStringLiteral("none.ini"));
    ASSERT_TRUE(bare.FormCreate());
    EXPECT_EQ(bare.EdtUser->text(), QStringLiteral("SYSDBA"));
    EXPECT_TRUE(bare.EdtPass->text().isEmpty());
}

TEST(Ketril, SavedSettingsAreReadBackByTheStation)
{
    KetrilStation s("\xEF\xBB\xBF[Params]\r\nlang=Polish\r\n\r\n[DataBase]\r\nLocal=1\r\nBackupDays=7\r\n\r\n");
    {
        TFormDB form;
        ASSERT_TRUE(form.FormCreate());
        form.RBtnDBServer->setChecked(true);
        EXPECT_TRUE(form.EdtIPAddress->isVisible() || form.EdtIPAddress->isVisibleTo(&form));
        EXPECT_TRUE(form.EdtIPAddress->isEnabled());
        form.EdtIPAddress->setText(QStringLiteral("192.168.1.20/3051"));
        form.EdtPathToDBFile->setText(QStringLiteral("  /srv/vyk/VYK.FDB  "));
        form.EdtUser->setText(QStringLiteral("WAGOWY"));
        form.EdtPass->setText(QStringLiteral("Hasło-9"));
        vyktest::TBoxAnswer boxes(QMessageBox::Yes);
        form.BtnOk->click();
        ASSERT_EQ(boxes.Texts.size(), 2);
        EXPECT_EQ(boxes.Texts[1], QStringLiteral("Settings saved"));
    }
    const QByteArray saved = s.Read();
    EXPECT_FALSE(saved.contains("WAGOWY"));
    EXPECT_FALSE(saved.contains("Hasło-9"));
    EXPECT_TRUE(saved.contains("BackupDays=7"));
    EXPECT_TRUE(saved.contains("lang=Polish"));
    {
        StationLoader loader;
        EXPECT_FALSE(loader.module.Local);
        EXPECT_EQ(loader.module.ServerIP, QStringLiteral("192.168.1.20/3051"));
        EXPECT_EQ(loader.module.PathToDBFile, QStringLiteral("/srv/vyk/VYK.FDB"));
        EXPECT_EQ(loader.module.User, QStringLiteral("WAGOWY"));
        EXPECT_EQ(loader.module.Pass, QStringLiteral("Hasło-9"));
    }
    // Reopened, the editor shows what it saved; saved again with the local
    // option, the disabled fields are written as they stand.
    TFormDB again;
    ASSERT_TRUE(again.FormCreate());
    EXPECT_TRUE(again.RBtnDBServer->isChecked());
    EXPECT_EQ(again.EdtUser->text(), QStringLiteral("WAGOWY"));
    EXPECT_EQ(again.EdtPass->text(), QStringLiteral("Hasło-9"));
    again.RBtnLocalDBServer->setChecked(true);
    vyktest::TBoxAnswer boxes(QMessageBox::Yes);
    again.BtnOk->click();
    StationLoader loader;
    EXPECT_TRUE(loader.module.Local);
    EXPECT_EQ(loader.module.ServerIP, QStringLiteral("192.168.1.20/3051"));
    EXPECT_EQ(loader.module.PathToDBFile, QStringLiteral("/srv/vyk/VYK.FDB"));
}

TEST(Ketril, NoSavesNothingAndAFailedSaveKeepsTheWindow)
{
    KetrilStation s("[DataBase]\r\nLocal=1\r\n");
    TFormDB form;
    ASSERT_TRUE(form.FormCreate());
    form.show();
    form.EdtUser->setText(QStringLiteral("OTHER"));
    {
        vyktest::TBoxAnswer no(QMessageBox::No);
        form.BtnOk->click();
        EXPECT_EQ(no.Texts, QStringList{QStringLiteral("Do you really want to save changes in configuration settings ?")});
    }
    EXPECT_EQ(s.Read(), QByteArray("[DataBase]\r\nLocal=1\r\n"));
    // A folder that takes no new file: the save fails, the window stays open.
    form.Config->SetFileName(s.station.path(QStringLiteral("no/such/folder/conf.ini")));
    {
        vyktest::TBoxAnswer yes(QMessageBox::Yes);
        form.BtnOk->click();
        ASSERT_EQ(yes.Texts.size(), 2);
        EXPECT_TRUE(yes.Texts[1].startsWith(QStringLiteral("An error occurred during a write settings")));
        EXPECT_TRUE(form.isVisible());
    }
    // A credential the station's code page cannot hold is refused, not stored as "?".
    form.Config->SetFileName(s.file);
    form.EdtPass->setText(QStringLiteral("пароль"));
    vyktest::TBoxAnswer again(QMessageBox::Yes);
    form.BtnOk->click();
    ASSERT_EQ(again.Texts.size(), 2);
    EXPECT_EQ(again.Texts[1], QStringLiteral("The user name or password holds a character that cannot be stored."));
    EXPECT_EQ(s.Read(), QByteArray("[DataBase]\r\nLocal=1\r\n"));
}

TEST(Ketril, TheConnectionTestAgainstAPrivateServer)
{
    vyktest::FirebirdServer server;
    if (!server.installed())
        GTEST_SKIP() << server.error().toStdString();
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    const QString db = server.databasePath(QStringLiteral("ketril.fdb"));
    {
        TDbConnection admin;
        admin.Params = {QStringLiteral("Database=") + db, QStringLiteral("Server=") + server.server(),
                        QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Password=") + server.adminPassword(),
                        QStringLiteral("Protocol=TCPIP")};
        admin.CreateDatabase();
        admin.Close();
    }
    KetrilStation s("[DataBase]\r\nLocal=0\r\n");
    TFormDB form;
    ASSERT_TRUE(form.FormCreate());
    ASSERT_TRUE(form.RBtnDBServer->isChecked());
    form.EdtIPAddress->setText(server.server());
    form.EdtPathToDBFile->setText(QStringLiteral(" ") + db);
    form.EdtUser->setText(QStringLiteral("SYSDBA"));
    QSignalSpy ended(&form, &TFormDB::TestEnded);
    auto test = [&](const QString &Password) {
        form.EdtPass->setText(Password);
        vyktest::TBoxAnswer boxes;
        QElapsedTimer t;
        t.start();
        ended.clear();
        form.BtnTestClick();
        EXPECT_TRUE(form.TestRunning());
        EXPECT_FALSE(form.BtnTest->isEnabled());
        EXPECT_TRUE(vyktest::waitUntil([&] { return ended.count() == 1 && !boxes.Texts.isEmpty(); }, 30000));
        EXPECT_LT(t.elapsed(), form.TestTimeLimit + 2000);
        EXPECT_FALSE(form.TestRunning());
        EXPECT_TRUE(form.BtnTest->isEnabled());
        return boxes.Texts.value(0);
    };
    EXPECT_EQ(test(server.adminPassword()), QStringLiteral("Connecting to the database with success"));
    ASSERT_EQ(ended.count(), 1);
    EXPECT_TRUE(ended[0][0].toBool());
    const QString wrong = test(QStringLiteral("not-the-password"));
    EXPECT_NE(wrong, QStringLiteral("Connecting to the database with success"));
    EXPECT_FALSE(wrong.isEmpty());
    EXPECT_FALSE(ended[0][0].toBool());
    server.stop();
    form.TestTimeLimit = 8000;
    const QString stopped = test(server.adminPassword());
    EXPECT_NE(stopped, QStringLiteral("Connecting to the database with success"));
    EXPECT_FALSE(ended[0][0].toBool());
    // Nothing of the tests was saved.
    EXPECT_EQ(s.Read(), QByteArray("[DataBase]\r\nLocal=0\r\n"));
}

TEST(Ketril, ATestThatOutlivesItsTimeLimitEndsTheWaitWithoutAnswer)
{
    vyktest::FirebirdServer server;
    if (!server.installed())
        GTEST_SKIP() << server.error().toStdString();
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    KetrilStation s("[DataBase]\r\nLocal=0\r\n");
    TFormDB form;
    ASSERT_TRUE(form.FormCreate());
    form.EdtIPAddress->setText(server.server());
    form.EdtPathToDBFile->setText(server.databasePath(QStringLiteral("none.fdb")));
    form.TestTimeLimit = 300;
    server.pause(); // the server takes the connection and never answers
    QSignalSpy ended(&form, &TFormDB::TestEnded);
    vyktest::TBoxAnswer boxes;
    QElapsedTimer t;
    t.start();
    form.BtnTestClick();
    EXPECT_TRUE(vyktest::waitUntil([&] { return ended.count() == 1 && !boxes.Texts.isEmpty(); }, 10000));
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(boxes.Texts, QStringList{QStringLiteral("No connection to the database")});
    EXPECT_TRUE(form.BtnTest->isEnabled());
    server.resume();
}

TEST(Ketril, TheShippedDefaultsAreTheServersAdministratorWithoutPassword)
{
    TConfig defaults;
    defaults.SetFileName(ShippedDefaults());
    ASSERT_TRUE(defaults.Load());
    EXPECT_EQ(TEncryptStr::DecryptText(defaults.ReadString(QStringLiteral("Defaults"), QStringLiteral("User"), QString())),
              QStringLiteral("SYSDBA"));
    EXPECT_EQ(defaults.ReadString(QStringLiteral("Defaults"), QStringLiteral("Pass"), QStringLiteral("x")), QString());
}

// The editor asks for the station's service password before it shows anything:
// a station without one is told how to set it, a wrong answer or Cancel ends the
// editor, the right answer lets it go on.
TEST(Ketril, TheServicePasswordComesFirst)
{
    KetrilStation s("[Params]\r\nlang=Polish\r\n");
    {
        vyktest::TBoxAnswer boxes;
        EXPECT_FALSE(TFormDB::AskServicePassword());
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_TRUE(boxes.Texts[0].contains(QStringLiteral("no service password")));
        // It names the place where it is set (the station's settings, the button there).
        EXPECT_TRUE(boxes.Texts[0].contains(QStringLiteral("\"Opcje 1\", button \"Ustaw hasło serwisowe...\"")))
            << boxes.Texts[0].toStdString();
    }
    {
        TConfig config;
        config.SetFileName(s.file);
        ASSERT_TRUE(config.Load());
        ASSERT_TRUE(SetServicePassword(config, spmLanguage, QStringLiteral("service-pw-1")));
    }
    ServicePasswordAttempts(spmLanguage) = TPasswordAttempts();
    vyktest::OnNextModal<TFormInputPass>([](TFormInputPass *p) {
        p->EdtPass->setText(QStringLiteral("wrong-one"));
        p->AkcOkExecute();
        p->AkcCancelExecute();
    });
    EXPECT_FALSE(TFormDB::AskServicePassword());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed prompt goes
    vyktest::OnNextModal<TFormInputPass>([](TFormInputPass *p) {
        p->EdtPass->setText(QStringLiteral("service-pw-1"));
        p->AkcOkExecute();
    });
    EXPECT_TRUE(TFormDB::AskServicePassword());
    ServicePasswordAttempts(spmLanguage) = TPasswordAttempts();
}
