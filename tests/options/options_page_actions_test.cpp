// The database server page's actions: the connection test on a real database
// (embedded engine) and against a server that never answers, the default
// credentials, the companion programs started as real processes, and reading
// another settings file.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include "core/ModuleDispacher.h"
#include "core/vykResources.h"
#include "core/support/TempDatabase.h"
#include "options/OptionsPageActions.h"
#include "options/support/OptionsFixture.h"
#include "shell/SqlConsoleLink.h"

namespace {

// Local=0 opens the page with RBtnDBServer checked, which the connection test asserts and the
// backup test uses as its remote case. The configuration test also compares the settings file with
// these exact bytes.
const QByteArray kStation = "[TabKln]\r\nName=KONTRAHENT\r\n[Tab1]\r\nName=TOWAR\r\n[DataBase]\r\nLocal=0\r\n";

// The page's messages, questions and request to close are caught in the fields below, so a test
// can give the user's answer beforehand and check afterwards what was said.
class PageActions : public OptionsWindow
{
protected:
    // Opens the window on the given settings and hooks the recorders to its PageActions. The hooks
    // read answerAsk when the question comes, so a test may change the answer after opening. The
    // recorded lists are not emptied here: a test that opens the window once per case has to clear
    // them itself.
    TOptionsPageActions *OpenActions(const QByteArray &contents = kStation)
    {
        Open(contents);
        TOptionsPageActions *a = form->PageActions;
        EXPECT_NE(a, nullptr);
        // The prefix keeps the warning flag in the same string as the text, so one startsWith
        // checks both.
        a->Tell = [this](bool warning, const QString &text) { told << QString(warning ? "W: " : "I: ") + text; };
        a->Ask = [this](const QString &text) {
            asked << text;
            return answerAsk;
        };
        a->CloseProgram = [this] { ++closed; };
        return a;
    }
    // Runs events until the test's result was shown or the wait is over.
    bool WaitForTest(TOptionsPageActions *a, int ms)
    {
        QElapsedTimer t;
        t.start();
        // Events are run rather than slept through: the tick timer of the silent server test can
        // fire only inside this loop. The 20 caps one round in milliseconds, so the elapsed time
        // is looked at often.
        while (a->TestRunning() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !a->TestRunning();
    }
    // Sleeps without running events, so the worker count has to fall without help from this
    // thread's event loop. After 30 seconds it gives up silently; a test that needs the count at
    // zero must check it afterwards.
    static void WaitForWorkers()
    {
        QElapsedTimer t;
        t.start();
        while (TOptionsPageActions::WorkersRunning() > 0 && t.elapsed() < 30000)
            QThread::msleep(20);
    }
    void TearDown() override
    {
        // Workers left behind by a time limit get their chance to end before the base class takes
        // the window's surroundings down.
        WaitForWorkers();
        OptionsWindow::TearDown();
    }
    // A companion program: a script that writes its arguments, one a line.
    QString Companion(const QString &relative)
    {
        const QString path = dir.filePath(QStringLiteral("prog/") + relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // "$0.args" is the script's own path with .args added, which is where ArgsOf looks:
        // prog/Pelorus/Pelorus writes prog/Pelorus/Pelorus.args.
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
        // Closed before anyone starts it: the text must be on disk, and Linux refuses to execute a
        // file that is still open for writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    // Waits up to 5 seconds for the argument file, since the program runs as a separate process.
    // Empty parts are skipped to drop the one after the last line break, so an empty argument
    // would not show up in the result either.
    static QStringList ArgsOf(const QString &program)
    {
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(program + QStringLiteral(".args")) && t.elapsed() < 5000)
            QThread::msleep(20);
        // The shell creates the file before its loop writes the first line, so a file that exists
        // may still be empty. The pause gives the loop time to finish.
        QThread::msleep(50);
        return QString::fromUtf8(vyktest::ReadFile(program + QStringLiteral(".args")))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Filled in the order of the calls. They start empty for a new test, because the framework
    // builds a new fixture object, but not for a new case inside a loop.
    QStringList told, asked;
    bool answerAsk = true;
    int closed = 0;
};

TEST_F(PageActions, TestConnectionReportsSuccessAndTheServersOwnError)
{
    vyktest::TempDatabase db(vyktest::TempDatabase::Empty);
    // The helper's own connection is closed first, leaving the file to the connection that the
    // page opens.
    db.connection().Close();
    TOptionsPageActions *a = OpenActions();
    ASSERT_TRUE(form->RBtnDBServer->isChecked());
    ASSERT_TRUE(a->BtnTestVyk->isEnabled());
    form->EdtIPAddress->clear(); // no server: the embedded engine opens the file
    form->EdtUser->setText(QStringLiteral("SYSDBA"));

    struct Case
    {
        const char *Name;
        QString Path;
        bool Connected;
        // Text the message must contain. An empty one also skips the length check, so for the
        // empty path only the general failure text is required.
        const char *ErrorPart;
    };
    // The good path has two spaces on both sides and must still connect, so blanks around a typed
    // path may not count.
    const std::vector<Case> cases{
        {"the database file", QStringLiteral("  ") + db.path() + QStringLiteral("  "), true, ""},
        {"a missing file", db.path() + QStringLiteral(".missing"), false, ".missing"},
        {"an empty path", QString(), false, ""},
    };
    for (const Case &c : cases) {
        told.clear();
        form->EdtPathToDBFile->setText(c.Path);
        // Created before the click, so that no early signal is missed, and anew for the case, so
        // that a count of 1 belongs to this click.
        QSignalSpy finished(a, &TOptionsPageActions::TestFinished);
        a->BtnTestVyk->click();
        EXPECT_FALSE(a->BtnTestVyk->isEnabled()) << c.Name; // until the answer is shown
        ASSERT_TRUE(WaitForTest(a, 20000)) << c.Name;
        ASSERT_EQ(finished.count(), 1) << c.Name;
        EXPECT_EQ(finished.at(0).at(0).toBool(), c.Connected) << c.Name;
        EXPECT_TRUE(a->BtnTestVyk->isEnabled()) << c.Name;
        ASSERT_EQ(told.size(), 1) << c.Name;
        if (c.Connected)
            EXPECT_EQ(told[0], QStringLiteral("I: ") + strtxtTestConnectToDBOk) << c.Name;
        else {
            EXPECT_TRUE(told[0].startsWith(QStringLiteral("W: ") + strtxtTestConnectToDBFalse)) << c.Name;
            if (*c.ErrorPart) {
                EXPECT_TRUE(told[0].contains(QString::fromLatin1(c.ErrorPart))) << told[0].toStdString();
                EXPECT_GT(told[0].size(), strtxtTestConnectToDBFalse.size() + 20) << "the server's own message is shown";
            }
        }
    }
}

TEST_F(PageActions, AServerThatNeverAnswersIsReportedAfterTheTimeLimitAndTheWindowKeepsWorking)
{
    // Takes the connection and says nothing.
    QTcpServer silent;
    // Port 0 lets the system pick a free port; serverPort() below tells which one it was.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket *> held;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] { held << silent.nextPendingConnection(); });

    TOptionsPageActions *a = OpenActions();
    // A short limit keeps the test quick. At 50 ms a tick, 700 ms leaves room for about 14 ticks,
    // so asking for 5 tolerates a slow machine.
    a->TestTimeLimitMs = 700;
    form->EdtIPAddress->setText(QStringLiteral("127.0.0.1/%1").arg(silent.serverPort()));
    form->EdtPathToDBFile->setText(QStringLiteral("/nowhere/station.fdb"));
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(50);
    QElapsedTimer t;
    t.start();
    a->BtnTestVyk->click();
    ASSERT_TRUE(WaitForTest(a, 10000));
    EXPECT_LT(t.elapsed(), 4000);
    EXPECT_GE(ticks, 5) << "the window's events ran during the wait";
    ASSERT_EQ(told.size(), 1);
    // The limit of 700 ms is told as 1, not as 0.
    EXPECT_TRUE(told[0].contains(FormatText(a->Text("TestConnectNoAnswer"), {1}))) << told[0].toStdString();
    EXPECT_TRUE(a->BtnTestVyk->isEnabled());
    // The server goes away; the worker that was left behind ends with it.
    QCoreApplication::processEvents();
    qDeleteAll(held);
    silent.close();
    WaitForWorkers();
    EXPECT_EQ(TOptionsPageActions::WorkersRunning(), 0);
}

TEST_F(PageActions, DefaultsAreTheAdministratorWithoutAPasswordAndFollowTheServerChoice)
{
    TOptionsPageActions *a = OpenActions();
    form->EdtIPAddress->setText(QStringLiteral("10.0.0.5"));
    form->EdtUser->setText(QStringLiteral("OPER"));
    form->EdtPass->setText(QStringLiteral("secret"));
    const QByteArray before = vyktest::ReadFile(file);
    // Only the user and the password are reset; the address already typed has to survive.
    a->BtnRefresh->click();
    EXPECT_EQ(form->EdtUser->text(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(form->EdtPass->text(), QString());
    EXPECT_EQ(form->EdtIPAddress->text(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(vyktest::ReadFile(file), before) << "nothing saved before OK";

    // Both buttons must follow the radio button within the setChecked call itself, as no events
    // are run before the checks.
    form->RBtnLocalDBServer->setChecked(true);
    EXPECT_FALSE(a->BtnTestVyk->isEnabled());
    EXPECT_FALSE(a->BtnRefresh->isEnabled());
    form->RBtnDBServer->setChecked(true);
    EXPECT_TRUE(a->BtnTestVyk->isEnabled());
    EXPECT_TRUE(a->BtnRefresh->isEnabled());
}

TEST_F(PageActions, TheSqlConsoleNeedsTheServicePasswordAndAMissingLibraryIsReported)
{
    TOptionsPageActions *a = OpenActions();
    // This counter hides the fixture's list of the same name: here it counts password prompts, not
    // questions.
    int asked = 0;
    bool answer = false;
    form->AskServicePassword = [&](int mode) {
        EXPECT_EQ(mode, 1);
        ++asked;
        return answer;
    };
    // The console link is shared by the whole process. Without this, an instance left from earlier
    // would make the HasInstance check after Cancel fail.
    TManagerDLL::FreeInstance();
    a->BtnSql->click();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(TManagerDLL::HasInstance()) << "Cancel opens no console";
    EXPECT_TRUE(told.isEmpty());
    answer = true;
    a->BtnSql->click();
    // The outcome depends on the machine: with the library present nothing more is checked,
    // without it exactly one warning is due.
    if (!TManagerDLL::Instance()->IsLoaded()) { // no console library beside the test program
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].startsWith(QStringLiteral("W: ")));
    }
    TManagerDLL::FreeInstance();
}

TEST(CompanionWords, LanguageWordsOfTheDesignerAndTheBackupTool)
{
    // The two programs know different languages: 6 is "ro" for the backup tool but falls back to
    // "-EN" for the designer, and 14 falls back to English in both.
    const std::vector<std::tuple<int, const char *, const char *>> cases{
        {1, "-PL", "pl"}, {2, "-EN", "en"}, {3, "-DE", "de"}, {4, "-EN", "en"},
        {5, "-EN", "en"}, {6, "-EN", "ro"}, {14, "-EN", "en"},
    };
    for (const auto &[language, designer, backup] : cases) {
        EXPECT_EQ(TOptionsPageActions::DesignerLanguageWord(language), QString::fromLatin1(designer)) << language;
        EXPECT_EQ(TOptionsPageActions::BackupLanguageWord(language), QString::fromLatin1(backup)) << language;
    }
}

TEST_F(PageActions, TheDesignerStartsWithItsArgumentsAndAMissingOneIsReported)
{
    TOptionsPageActions *a = OpenActions();
    a->CompanionFolder = dir.filePath(QStringLiteral("prog"));
    // The prog folder does not hold the designer yet, so this start has to fail. Companion() must
    // stay below this call.
    a->actReportDesignerExecute();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("W: "))) << "a missing designer is reported";
    EXPECT_TRUE(told[0].contains(QStringLiteral("Quillon")));

    told.clear();
    const QString designer = Companion(QStringLiteral("Quillon/Quillon"));
    // Language 6 has no designer word of its own, so "-EN" is expected below. The language is put
    // back right after the start, before the checks, because ModuleDispacher is shared with other
    // tests.
    ModuleDispacher->SetActiveLanguage(6);
    a->actReportDesignerExecute();
    ModuleDispacher->SetActiveLanguage(1);
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
    const QString folder = dir.filePath(QStringLiteral("prog"));
    EXPECT_EQ(ArgsOf(designer), QStringList({QStringLiteral("-EN"), folder + QStringLiteral("/fr_localization/"),
                                            folder + QStringLiteral("/printer/")}));
}

TEST_F(PageActions, TheBackupToolClosesTheProgramOnlyForALocalDatabase)
{
    struct Case
    {
        const char *Name;
        QByteArray Station;
        bool Answer;
        bool Asked, Started;
        int Closed;
    };
    // A remote database starts the tool without a question. A local one asks first: yes starts the
    // tool and closes the program once, no does neither.
    const std::vector<Case> cases{
        {"remote server", kStation, true, false, true, 0},
        {"local, yes", "[TabKln]\r\nName=KONTRAHENT\r\n[Tab1]\r\nName=TOWAR\r\n[DataBase]\r\nLocal=1\r\n", true, true, true, 1},
        {"local, no", "[TabKln]\r\nName=KONTRAHENT\r\n[Tab1]\r\nName=TOWAR\r\n[DataBase]\r\nLocal=1\r\n", false, true, false, 0},
    };
    for (const Case &c : cases) {
        const QString tool = Companion(QStringLiteral("Pelorus/Pelorus"));
        // The script's path is the same in all cases. An argument file left from the case before
        // would satisfy ArgsOf at once and break the check that nothing was started.
        QFile::remove(tool + QStringLiteral(".args"));
        TOptionsPageActions *a = OpenActions(c.Station);
        a->CompanionFolder = dir.filePath(QStringLiteral("prog"));
        asked.clear();
        closed = 0;
        answerAsk = c.Answer;
        a->actPelorusExecute();
        EXPECT_EQ(!asked.isEmpty(), c.Asked) << c.Name;
        EXPECT_EQ(closed, c.Closed) << c.Name;
        if (c.Started)
            EXPECT_EQ(ArgsOf(tool), QStringList({QStringLiteral("vyk"), QStringLiteral("pl")})) << c.Name;
        else {
            // That nothing starts can only be sampled: the pause gives a wrongly started script
            // time to write its file.
            QThread::msleep(200);
            EXPECT_FALSE(QFile::exists(tool + QStringLiteral(".args"))) << c.Name;
        }
    }
}

TEST(ConfigBackup, TheFirstIniGetsTheTimeStamp)
{
    // 31 January 2024, 15:45:00 becomes 20240131154500, put between the name and the extension.
    // CONF.INI shows that the extension is found in capitals too and is written back in small
    // letters, while the name keeps its case.
    const QDateTime at(QDate(2024, 1, 31), QTime(15, 45, 0));
    EXPECT_EQ(TOptionsPageActions::ConfigBackupName(QStringLiteral("/st/conf.ini"), at),
              QStringLiteral("/st/conf_20240131154500.ini"));
    EXPECT_EQ(TOptionsPageActions::ConfigBackupName(QStringLiteral("/st/CONF.INI"), at),
              QStringLiteral("/st/CONF_20240131154500.ini"));
}

TEST_F(PageActions, ReadingAnotherConfigurationKeepsABackupAndNeverLosesTheFileInUse)
{
    const QByteArray other = "[DataBase]\r\nLocal=1\r\n[Params]\r\nlang=English\r\n";
    const QString otherFile = dir.filePath(QStringLiteral("other.ini"));
    const QString notSettings = dir.filePath(QStringLiteral("notes.ini"));
    {
        // The inner block closes both files, so their contents are on disk before the page reads
        // them.
        QFile f(otherFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(other);
        QFile n(notSettings);
        ASSERT_TRUE(n.open(QIODevice::WriteOnly));
        n.write("[Shopping]\r\nMilk=2\r\n");
    }
    struct Case
    {
        const char *Name;
        QString Chosen;
        bool Replaced;
        // Split at the first space: "W ConfInUse" is a warning with the text of ConfInUse, "I"
        // alone stands for strtxtIfReadConf, and an empty string means that no message may appear.
        const char *Told; // the kind and the text key of the message
    };
    const std::vector<Case> cases{
        {"dialog cancelled", QString(), false, ""},
        {"a missing file", dir.filePath(QStringLiteral("none.ini")), false, ""},
        {"the file in use itself", file, false, "W ConfInUse"},
        {"not a settings file", notSettings, false, "W ConfInvalid"},
        {"another settings file", QStringLiteral(" ") + otherFile + QStringLiteral(" "), true, "I"},
    };
    for (const Case &c : cases) {
        TOptionsPageActions *a = OpenActions();
        told.clear();
        closed = 0;
        a->ChooseFile = [&](const QString &, const QString &folder, const QString &) {
            // Compared as QDir, so a different spelling of the same folder, such as a closing
            // slash, does not matter.
            EXPECT_EQ(QDir(folder), QDir(dir.path())) << c.Name;
            return c.Chosen;
        };
        // A fixed clock makes the backup's name known in advance.
        a->Now = [] { return QDateTime(QDate(2024, 1, 31), QTime(15, 45, 0)); };
        const QString backup = dir.filePath(QStringLiteral("conf_20240131154500.ini"));
        QFile::remove(backup);
        // Written anew after the window was opened, so the byte comparison below starts from
        // kStation whatever opening did to the file.
        QFile::remove(file);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kStation);
        f.close();

        a->actReadConfExecute();
        const QString kind = QString::fromLatin1(c.Told).section(QLatin1Char(' '), 0, 0);
        const QString key = QString::fromLatin1(c.Told).section(QLatin1Char(' '), 1);
        if (kind.isEmpty())
            EXPECT_TRUE(told.isEmpty()) << c.Name;
        else {
            ASSERT_EQ(told.size(), 1) << c.Name;
            const QString text = key.isEmpty() ? strtxtIfReadConf : a->Text(key.toLatin1().constData()).left(20);
            // An empty text would let the startsWith below pass for any message of the right kind.
            EXPECT_FALSE(text.isEmpty()) << c.Name;
            EXPECT_TRUE(told[0].startsWith(kind + QStringLiteral(": ") + text)) << c.Name << ": " << told[0].toStdString();
        }
        ASSERT_TRUE(QFile::exists(file)) << c.Name << ": the file in use is never gone";
        EXPECT_EQ(vyktest::ReadFile(file), c.Replaced ? other : kStation) << c.Name;
        // A refused or cancelled choice must not leave a backup behind either.
        EXPECT_EQ(QFile::exists(backup), c.Replaced) << c.Name;
        if (c.Replaced)
            EXPECT_EQ(vyktest::ReadFile(backup), kStation) << c.Name;
        EXPECT_EQ(closed, c.Replaced ? 1 : 0) << c.Name;
    }
}

} // namespace
