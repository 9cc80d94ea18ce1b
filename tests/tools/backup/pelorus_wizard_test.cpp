// Pelorus' wizard offscreen over a private installation: the start from the
// command line, a manual backup and a restore page by page, the checks of each
// page, a running station guarding its database, the uninstall mode, and the
// failure page after a backup or copy that did not work.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <unistd.h>

#include "shell/SingleInstance.h"
#include "support/PelorusStation.h"
#include "support/WindowDriver.h"
#include "tools/backup/frmCloseInf.h"
#include "tools/backup/frmMainVykBackup.h"
#include "tools/backup/uResources.h"

using vyktest::PelorusStation;
using Form = TFormMainConfiSaver;

namespace {

std::string Text(const QStringList &List)
{
    return List.join(QStringLiteral(" | ")).toStdString();
}

// The wizard over the installation, started with Params; the finishing steps
// of the progress bar run without their pause.
struct Wizard
{
    explicit Wizard(const PelorusStation &s) { TManagerSettings::GetInstance().ToolFolder = s.toolFolder(); }
    ~Wizard() { TManagerSettings::GetInstance().ToolFolder.clear(); }
    bool Start(const QStringList &Params)
    {
        const bool ok = form.FormCreate(Params);
        form.TimerBackup->setInterval(1);
        return ok;
    }
    // Next, and the wait for the result page when an operation started.
    void Next()
    {
        form.actNextPage();
        if (form.CurrentPage() == Form::pgProgress)
            vyktest::waitUntil([this] { return form.CurrentPage() == Form::pgResult; }, 60000);
    }
    void Tick(QListWidget *List, int Item, bool On)
    {
        List->item(Item)->setCheckState(On ? Qt::Checked : Qt::Unchecked);
    }
    bool Succeeded() const
    {
        return form.Lab2TabSh3->text() == Res("Lab2TabSh3") && form.Lab1TabSh3->text() == Res("Lab1TabSh3");
    }
    bool Failed() const { return form.Lab1TabSh3->text() == Res("strtxt00047_") && form.Lab2TabSh3->text().isEmpty(); }
    Form form;
};

QString TodaysBackup(const QString &Folder)
{
    return Folder + QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral("_Vyk_Backup.bak");
}

// Every entry is in the archive (as 7-Zip lists it).
void ExpectHolds(const QString &Archive, const QStringList &Entries)
{
    const QStringList paths = vyktest::SevenZipPaths(Archive);
    for (const QString &e : Entries)
        EXPECT_TRUE(paths.contains(e)) << e.toStdString() << " not in " << Text(paths);
}

QStringList DatedBackups(const PelorusStation &s)
{
    return QDir(s.backupFolder()).entryList(QDir::Files);
}

} // namespace

TEST(PelorusWizard, TheCommandLineChoosesEditionAndLanguage)
{
    struct
    {
        const char *Name;
        QStringList Params;
        const char *Lang; // [Params] Lang of the station's file
        QByteArray RuvoLanguage; // GENERAL/LANGUAGE of the XML edition's file, when written
        int Edition;
        int Language;
        const char *Welcome;
    } const cases[] = {
        {"UpperCaseWords", {"VYK", "PL"}, "English", "", 0, PelorusLanguage::Polish, "Witamy w programie Pelorus"},
        {"UnknownEdition", {"Frobnitz", "en"}, "Polish", "", 0, PelorusLanguage::English, "Welcome to Pelorus"},
        {"UnknownLanguage", {"vyk", "xx"}, "Polish", "", 0, PelorusLanguage::English, "Welcome to Pelorus"},
        {"NoLanguage", {"vyk"}, "Polish", "", 0, PelorusLanguage::English, "Welcome to Pelorus"},
        {"StationsLanguage", {"vyk", "-"}, "Polish", "", 0, PelorusLanguage::Polish, "Witamy w programie Pelorus"},
        {"GermanStation", {"vyk", "-"}, "German", "", 0, PelorusLanguage::German, "Willkommen im Pelorus- Programm"},
        {"OlderGermanName", {"vyk", "-"}, "Deutsch", "", 0, PelorusLanguage::German, "Willkommen im Pelorus- Programm"},
        {"RomanianWord", {"vyk", "RO"}, "Polish", "", 0, PelorusLanguage::Romanian, "Bine ați venit în Pelorus"},
        {"XmlNumberSeven", {"ruvo", "-"}, "Polish", "7", 2, PelorusLanguage::English, "Welcome to Pelorus"},
        {"XmlNumberThree", {"ruvo", "-"}, "Polish", "3", 2, PelorusLanguage::German, "Willkommen im Pelorus- Programm"},
        {"XmlWithoutFile", {"kobr", "-"}, "Polish", "", 3, PelorusLanguage::English, "Welcome to Pelorus"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        PelorusStation s(1, QString::fromLatin1(c.Lang));
        if (!c.RuvoLanguage.isEmpty())
            PelorusStation::Write(s.common() + QStringLiteral("/Orvel/Ruvo/settings.vyk"),
                                  "<CONFIGURATION><GENERAL><LANGUAGE>" + c.RuvoLanguage + "</LANGUAGE></GENERAL></CONFIGURATION>");
        Wizard w(s);
        ASSERT_TRUE(w.Start(c.Params));
        EXPECT_EQ(TManagerSettings::GetInstance().Edition, c.Edition);
        EXPECT_EQ(TFormResources::Language(), c.Language);
        EXPECT_EQ(w.form.Lab1TabSh0->text(), QString::fromUtf8(c.Welcome));
        EXPECT_EQ(w.form.CurrentPage(), Form::pgWelcome);
        EXPECT_TRUE(w.form.windowTitle().startsWith(QStringLiteral("Pelorus ")));
        EXPECT_FALSE(w.form.btnBack->isVisibleTo(&w.form));
        EXPECT_FALSE(w.form.btnFinish->isVisibleTo(&w.form));
    }
    TFormResources::SetLanguage(PelorusLanguage::English);
}

TEST(PelorusWizard, WithoutParametersOrConfigurationTheProgramEnds)
{
    PelorusStation s;
    {
        Wizard w(s);
        EXPECT_FALSE(w.Start({}));
    }
    QFile::remove(s.dataFolder() + QStringLiteral("config/conf.ini"));
    vyktest::TBoxAnswer boxes;
    Wizard w(s);
    EXPECT_FALSE(w.Start({QStringLiteral("vyk"), QStringLiteral("en")}));
    EXPECT_EQ(boxes.Texts, QStringList{Res("strtxt00010_")});
}

TEST(PelorusWizard, AManualBackupOfALocalStationHoldsEverything)
{
    PelorusStation s(1);
    Wizard w(s);
    ASSERT_TRUE(w.Start({QStringLiteral("vyk"), QStringLiteral("en")}));
    EXPECT_TRUE(w.form.chbListBackup->item(1)->flags() & Qt::ItemIsEnabled);
    w.Next();
    ASSERT_EQ(w.form.CurrentPage(), Form::pgBackup);
    EXPECT_TRUE(w.form.btnBack->isVisibleTo(&w.form));
    w.Tick(w.form.chbListBackup, 2, true);
    const QString dest = s.station.path(QStringLiteral("new/dest/folder")); // made by the check
    w.form.edtDestBackPath->setText(dest);
    vyktest::TBoxAnswer boxes;
    w.Next();
    ASSERT_EQ(w.form.CurrentPage(), Form::pgResult);
    EXPECT_TRUE(boxes.Texts.isEmpty()) << Text(boxes.Texts);
    EXPECT_TRUE(w.Succeeded());
    EXPECT_TRUE(w.form.btnFinish->isVisibleTo(&w.form));
    EXPECT_FALSE(w.form.btnCancel->isVisibleTo(&w.form));
    EXPECT_EQ(w.form.ProgressBar->value(), 100);
    ExpectHolds(TodaysBackup(dest + QLatin1Char('/')),
                {"Backup/Vyk.exe", "Backup/Vyk/DB/VYK.FDB", "Backup/Vyk/config/conf.ini"});
    EXPECT_FALSE(QFileInfo::exists(s.tempFolder()));
}

TEST(PelorusWizard, ARemoteDatabaseStationBacksUpNoDatabaseFiles)
{
    PelorusStation s(0);
    Wizard w(s);
    ASSERT_TRUE(w.Start({QStringLiteral("vyk"), QStringLiteral("en")}));
    EXPECT_FALSE(w.form.chbListBackup->item(1)->flags() & Qt::ItemIsEnabled);
    EXPECT_FALSE(w.form.chbListRestore->item(1)->flags() & Qt::ItemIsEnabled);
    w.Next();
    w.Tick(w.form.chbListBackup, 1, true); // the disabled item does not decide the content
    w.form.edtDestBackPath->setText(s.station.path(QStringLiteral("dest/")));
    w.Next();
    ASSERT_TRUE(w.Succeeded());
    const QStringList paths = vyktest::SevenZipPaths(TodaysBackup(s.station.path(QStringLiteral("dest/"))));
    EXPECT_TRUE(paths.contains(QStringLiteral("Backup/Vyk/config/conf.ini"))) << Text(paths);
    for (const QString &p : paths)
        EXPECT_FALSE(p.endsWith(QLatin1String(".fdb"), Qt::CaseInsensitive)) << p.toStdString();
    EXPECT_FALSE(paths.contains(QStringLiteral("Backup/Vyk.exe")));
}

TEST(PelorusWizard, TheBackupPageChecksItsChoices)
{
    PelorusStation s;
    Wizard w(s);
    ASSERT_TRUE(w.Start({QStringLiteral("vyk"), QStringLiteral("en")}));
    w.Next();
    const QString aFile = s.station.path(QStringLiteral("a-file"));
    PelorusStation::Write(aFile, "x");
    struct
    {
        bool Settings;
        QString Dest;
        QString Message;
    } const cases[] = {
        {false, QStringLiteral("/tmp"), Res("strtxt00049_")},
        {true, QString(), Res("strtxt0006_")},
        {true, aFile + QStringLiteral("/sub"), Res("strtxt0001_")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Message.toStdString());
        w.Tick(w.form.chbListBackup, 0, c.Settings);
        w.form.edtDestBackPath->setText(c.Dest);
        vyktest::TBoxAnswer boxes;
        w.Next();
        EXPECT_EQ(w.form.CurrentPage(), Form::pgBackup);
        EXPECT_EQ(boxes.Texts, QStringList{c.Message});
    }
}

TEST(PelorusWizard, AReadOnlyDestinationEndsOnTheFailurePage)
{
    PelorusStation s;
    // Root writes into any folder whatever its mode; /proc takes no new file from anyone.
    QString dest = QStringLiteral("/proc/");
    if (::geteuid() != 0) {
        dest = s.station.path(QStringLiteral("readonly/"));
        QDir().mkpath(dest);
        QFile::setPermissions(dest, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    Wizard w(s);
    ASSERT_TRUE(w.Start({QStringLiteral("vyk"), QStringLiteral("en")}));
    w.Next();
    w.form.edtDestBackPath->setText(dest);
    vyktest::TBoxAnswer boxes;
    w.Next();
    ASSERT_EQ(w.form.CurrentPage(), Form::pgResult);
    EXPECT_TRUE(w.Failed());
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].startsWith(Res("strtxt00012_"))) << boxes.Texts[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(s.tempFolder()));
}

TEST(PelorusWizard, AFileThatCannotBeCopiedEndsOnTheFailurePageWithoutABackup)
{
    PelorusStation s;
    // A folder stands where the copy of the settings file should go.
    PelorusStation::Write(s.tempFolder() + QStringLiteral("Vyk/config/conf.ini/blocker"), "x");
    Wizard w(s);
    ASSERT_TRUE(w.Start({QStringLiteral("vyk"), QStringLiteral("en")}));
    w.Next();
    const QString dest = s.station.path(QStringLiteral("dest/"));
    w.form.edtDestBackPath->setText(dest);
    vyktest::TBoxAnswer boxes;
    w.Next();
    ASSERT_EQ(w.form.CurrentPage(), Form::pgResult);
    EXPECT_TRUE(w.Failed());
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].startsWith(Res("strtxtCopyFailed"))) << boxes.Texts[0].toStdString();
    EXPECT_TRUE(QDir(dest).entryList(QDir::Files).isEmpty());
}

TEST(PelorusWizard, ARunningStationKeepsItsDatabaseOutOfBothLists)
{
    PelorusStation s(1);
    Wizard w(s);
    ASSERT_TRUE(w.Start({QStringLiteral("vyk"), QStringLiteral("en")}));
    {
        vyktest::TBoxAnswer boxes;
        w.Tick(w.form.chbListBackup, 1, true);
        EXPECT_EQ(w.form.chbListBackup->item(1)->checkState(), Qt::Checked);
        EXPECT_TRUE(boxes.Texts.isEmpty());
        w.Tick(w.form.chbListBackup, 1, false);
    }
    TSingleInstance station(QString::fromLatin1(TInstanceIds::Vyk));
    ASSERT_TRUE(station.Initialize({QStringLiteral("Vyk")}));
    ASSERT_TRUE(TSingleInstance::IsHeld(QString::fromLatin1(TInstanceIds::Vyk)));
    vyktest::TBoxAnswer boxes;
    w.Tick(w.form.chbListBackup, 1, true);
    EXPECT_EQ(w.form.chbListBackup->item(1)->checkState(), Qt::Unchecked);
    w.Tick(w.form.chbListRestore, 1, true);
    EXPECT_EQ(w.form.chbListRestore->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(boxes.Texts, (QStringList{Res("strtxt00050_"), Res("strtxt00051_")}));
}

TEST(PelorusWizard, ARestoreOfTheProgramAloneLeavesTheDataFolderAlone)
{
    PelorusStation s(1);
    const QString made = s.station.path(QStringLiteral("made"));
    PelorusStation::Write(made + QStringLiteral("/Backup/Vyk/config/conf.ini"), "[DataBase]\r\nLocal=0\r\n");
    PelorusStation::Write(made + QStringLiteral("/Backup/Vyk/DB/VYK.FDB"), "old database");
    // The installed program is /bin/true; the backup holds the same build, told
    // apart by bytes added after its end.
    const QByteArray echo = PelorusStation::Read(QStringLiteral("/bin/true")) + QByteArray("\0restored copy", 15);
    PelorusStation::Write(made + QStringLiteral("/Backup/Vyk.exe"), echo);
    const QString bak = made + QStringLiteral("/old.bak");
    ASSERT_TRUE(vyktest::SevenZipAdd(bak, made));
    Wizard w(s);
    ASSERT_TRUE(w.Start({QStringLiteral("vyk"), QStringLiteral("en")}));
    w.form.RadBtnRestore->setChecked(true);
    w.Next();
    ASSERT_EQ(w.form.CurrentPage(), Form::pgRestore);
    w.Tick(w.form.chbListRestore, 0, false);
    w.Tick(w.form.chbListRestore, 2, true);
    EXPECT_EQ(w.form.RestoreMode(), cmNothing);
    w.form.edtRestoreDir->setText(bak);
    vyktest::TBoxAnswer boxes(QMessageBox::Yes);
    w.Next();
    ASSERT_EQ(w.form.CurrentPage(), Form::pgResult);
    EXPECT_EQ(boxes.Texts, (QStringList{Res("strtxt00038_"), Res("strtxtExeReplaceQuestion")}));
    EXPECT_TRUE(w.Succeeded());
    EXPECT_EQ(PelorusStation::Tree(s.dataFolder()), PelorusStation::OriginalData(1, QStringLiteral("Polish")));
    EXPECT_EQ(PelorusStation::Read(s.installedProgram()), echo);
    // The state before the restore went into an automatic backup first.
    const QStringList safety = DatedBackups(s);
    ASSERT_EQ(safety.size(), 1);
    EXPECT_TRUE(vyktest::SevenZipPaths(s.backupFolder() + safety[0]).contains(QStringLiteral("Backup/Vyk/DB/VYK.FDB")));
}

TEST(PelorusWizard, ARestoreOfTheSettingsReplacesAllButTheDatabase)
{
    PelorusStation s(1);
    const QString made = s.station.path(QStringLiteral("made"));
    PelorusStation::Write(made + QStringLiteral("/Backup/Vyk/config/conf.ini"), "restored settings");
    PelorusStation::Write(made + QStringLiteral("/Backup/Vyk/DB/VYK.FDB"), "old database");
    const QString bak = made + QStringLiteral("/old.bak");
    ASSERT_TRUE(vyktest::SevenZipAdd(bak, made));
    Wizard w(s);
    ASSERT_TRUE(w.Start({QStringLiteral("vyk"), QStringLiteral("en")}));
    w.form.RadBtnRestore->setChecked(true);
    w.Next();
    w.form.edtRestoreDir->setText(bak);
    vyktest::TBoxAnswer boxes(QMessageBox::Yes);
    w.Next();
    ASSERT_TRUE(w.Succeeded());
    EXPECT_EQ(PelorusStation::Read(s.dataFolder() + QStringLiteral("config/conf.ini")), QByteArray("restored settings"));
    EXPECT_EQ(PelorusStation::Read(s.dataFolder() + QStringLiteral("DB/VYK.FDB")), QByteArray(4096, 'D'));
}

TEST(PelorusWizard, TheRestorePageChecksItsChoices)
{
    PelorusStation s;
    const QString upper = s.station.path(QStringLiteral("UPPER.BAK"));
    const QString good = s.station.path(QStringLiteral("good.bak"));
    PelorusStation::Write(upper, "x");
    PelorusStation::Write(good, "x");
    Wizard w(s);
    ASSERT_TRUE(w.Start({QStringLiteral("vyk"), QStringLiteral("en")}));
    w.form.RadBtnRestore->setChecked(true);
    w.Next();
    struct
    {
        bool Settings;
        QString File;
        QStringList Messages;
    } const cases[] = {
        {false, good, {Res("strtxt00049_")}},
        {true, QString(), {Res("strtxt00041_")}},
        {true, upper, {Res("strtxt00042_")}},
        {true, s.station.path(QStringLiteral("missing.bak")), {Res("strtxt00042_")}},
        {true, good, {Res("strtxt00038_")}}, // answered No: the page stays
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(Text(c.Messages));
        w.Tick(w.form.chbListRestore, 0, c.Settings);
        w.form.edtRestoreDir->setText(c.File);
        vyktest::TBoxAnswer boxes(QMessageBox::No);
        w.Next();
        EXPECT_EQ(w.form.CurrentPage(), Form::pgRestore);
        EXPECT_EQ(boxes.Texts, c.Messages);
    }
    EXPECT_TRUE(Form::IsBakFile(QStringLiteral("/a.b/2024.03.05_Vyk_Backup.bak")));
    EXPECT_FALSE(Form::IsBakFile(QStringLiteral("backup.BAK")));
    EXPECT_FALSE(Form::IsBakFile(QStringLiteral("backup")));
    EXPECT_FALSE(Form::IsBakFile(QStringLiteral("backup.7z")));
}

TEST(PelorusWizard, AProgramNotFoundIsAskedForOnTheProgramPage)
{
    PelorusStation s;
    ASSERT_TRUE(QFile::remove(s.installedProgram()));
    const QString lower = s.station.path(QStringLiteral("elsewhere/vyk"));
    const QString right = s.station.path(QStringLiteral("elsewhere/Vyk"));
    PelorusStation::Write(lower, "x");
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/true"), right));
    Wizard w(s);
    ASSERT_TRUE(w.Start({QStringLiteral("vyk"), QStringLiteral("en")}));
    w.Next();
    w.Tick(w.form.chbListBackup, 2, true);
    const QString dest = s.station.path(QStringLiteral("dest/"));
    w.form.edtDestBackPath->setText(dest);
    w.Next();
    ASSERT_EQ(w.form.CurrentPage(), Form::pgExeBackup);
    // The program file is named as this system names it: without ".exe".
    EXPECT_EQ(w.form.LblHeaderSh5->text(), QStringLiteral("Vyk: the program file was not found in its default folder."));
    struct
    {
        QString File;
        QString Message;
    } const cases[] = {
        {QString(), Res("strtxt00025_")},
        {lower, Res("strtxt00042_")},
        {s.station.path(QStringLiteral("elsewhere/none/Vyk")), Res("strtxt00046_")},
    };
    for (const auto &c : cases) {
        w.form.edtExePathBack->setText(c.File);
        vyktest::TBoxAnswer boxes;
        w.Next();
        EXPECT_EQ(w.form.CurrentPage(), Form::pgExeBackup);
        EXPECT_EQ(boxes.Texts, QStringList{c.Message});
    }
    w.form.actPreviousPage();
    EXPECT_EQ(w.form.CurrentPage(), Form::pgBackup);
    w.Next();
    w.form.edtExePathBack->setText(right);
    w.Next();
    ASSERT_TRUE(w.Succeeded());
    EXPECT_TRUE(vyktest::SevenZipPaths(TodaysBackup(dest)).contains(QStringLiteral("Backup/Vyk.exe")));
}

TEST(PelorusWizard, UninstallWithoutTheWizardMakesTheLastBackupOfEverything)
{
    PelorusStation s(0); // a remote database: the last backup takes the database files all the same
    Wizard w(s);
    vyktest::TBoxAnswer boxes(QMessageBox::No);
    EXPECT_FALSE(w.Start({QStringLiteral("vyk"), QStringLiteral("en"), QStringLiteral("UNINST")}));
    EXPECT_EQ(boxes.Texts, QStringList{Res("strtxt00016_")});
    const QStringList backups = DatedBackups(s);
    ASSERT_EQ(backups.size(), 1);
    EXPECT_TRUE(backups[0].endsWith(QLatin1String(".bak")));
    ExpectHolds(s.backupFolder() + backups[0], {"Backup/Vyk/DB/VYK.FDB", "Backup/Vyk.exe"});
    EXPECT_FALSE(QFileInfo::exists(s.tempFolder()));
}

TEST(PelorusWizard, CancelInUninstallModeAsksAndMakesTheLastBackup)
{
    PelorusStation s(1);
    Wizard w(s);
    {
        vyktest::TBoxAnswer yes(QMessageBox::Yes);
        ASSERT_TRUE(w.Start({QStringLiteral("vyk"), QStringLiteral("en"), QStringLiteral("uninst")}));
    }
    w.form.show();
    EXPECT_EQ(w.form.CurrentPage(), Form::pgBackup);
    EXPECT_FALSE(w.form.btnBack->isVisible());
    {
        vyktest::TBoxAnswer no(QMessageBox::No); // "Do you really want to exit?" No: the wizard stays
        w.form.actClose();
        EXPECT_TRUE(w.form.isVisible());
        EXPECT_EQ(no.Texts, QStringList{Res("strtxt0003_")});
        EXPECT_TRUE(DatedBackups(s).isEmpty());
    }
    vyktest::TBoxAnswer yes(QMessageBox::Yes);
    w.form.actClose();
    EXPECT_FALSE(w.form.isVisible());
    EXPECT_EQ(yes.Texts, QStringList{Res("strtxt0003_")});
    ASSERT_EQ(DatedBackups(s).size(), 1);
}

TEST(PelorusWizard, OutsideUninstallModeCancelClosesWithoutABackup)
{
    PelorusStation s;
    Wizard w(s);
    ASSERT_TRUE(w.Start({QStringLiteral("vyk"), QStringLiteral("de")}));
    w.form.show();
    w.Next();
    vyktest::TBoxAnswer boxes;
    w.form.actClose();
    EXPECT_FALSE(w.form.isVisible());
    EXPECT_TRUE(boxes.Texts.isEmpty());
    EXPECT_TRUE(DatedBackups(s).isEmpty());
    TFormResources::SetLanguage(PelorusLanguage::English);
}

// On both program pages the file typed must be the program itself: a folder or a
// file that cannot be run under the program's name is refused with a message that
// says so, the page stays and the typed path stays in its edit.
TEST(PelorusWizard, TheProgramPagesRefuseAFolderOrAFileThatCannotRun)
{
    PelorusStation s;
    ASSERT_TRUE(QFile::remove(s.installedProgram()));
    const QString folder = s.station.path(QStringLiteral("folder/Vyk"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString plain = s.station.path(QStringLiteral("plain/Vyk"));
    PelorusStation::Write(plain, "not a program");
    ASSERT_TRUE(QFile::setPermissions(plain, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QString good = s.station.path(QStringLiteral("good/Vyk"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(good).path()));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/true"), good));
    const QString bak = s.station.path(QStringLiteral("good.bak"));
    PelorusStation::Write(bak, "x");
    struct
    {
        QString File;
        QString Message;
    } const cases[] = {
        {folder, Res("strtxtExeNotAFile").arg(folder)},
        {plain, Res("strtxtExeNotExecutable").arg(plain)},
    };
    for (bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "restore" : "backup");
        Wizard w(s);
        ASSERT_TRUE(w.Start({QStringLiteral("vyk"), QStringLiteral("en")}));
        QLineEdit *edit = restore ? w.form.edtExePathRest : w.form.edtExePathBack;
        const int page = restore ? Form::pgExeRestore : Form::pgExeBackup;
        if (restore) {
            w.form.RadBtnRestore->setChecked(true);
            w.Next();
            w.Tick(w.form.chbListRestore, 2, true);
            w.form.edtRestoreDir->setText(bak);
            vyktest::TBoxAnswer yes(QMessageBox::Yes);
            w.Next();
        } else {
            w.Next();
            w.Tick(w.form.chbListBackup, 2, true);
            w.form.edtDestBackPath->setText(s.station.path(QStringLiteral("dest/")));
            w.Next();
        }
        ASSERT_EQ(w.form.CurrentPage(), page);
        for (const auto &c : cases) {
            edit->setText(c.File);
            vyktest::TBoxAnswer boxes(QMessageBox::No);
            w.Next();
            EXPECT_EQ(w.form.CurrentPage(), page);
            EXPECT_EQ(boxes.Texts, QStringList{c.Message});
            EXPECT_EQ(edit->text(), c.File);
        }
        // The program itself passes the check (a restore then asks before it runs).
        edit->setText(good);
        vyktest::TBoxAnswer boxes(QMessageBox::No);
        w.Next();
        if (restore) {
            EXPECT_EQ(boxes.Texts, QStringList{Res("strtxt00038_")});
            EXPECT_EQ(w.form.CurrentPage(), page);
        } else {
            EXPECT_TRUE(w.Succeeded());
        }
    }
}

// The closing window of an uninstall speaks the language the wizard was started in.
TEST(PelorusWizard, TheClosingWindowSpeaksTheWizardsLanguage)
{
    struct TCase
    {
        int Language;
        const char *Caption, *Closing, *Removing;
    };
    const TCase cases[] = {
        {PelorusLanguage::Polish, "Odinstalowanie ", "Trwa zamykanie aplikacji... Proszę czekać", "Trwa usuwanie..."},
        {PelorusLanguage::English, "Uninstall ", "Application is closing... Please wait", "Removing in progress..."},
        {PelorusLanguage::German, "Deinstallation ", "Die Anwendung wird geschlossen... Bitte warten",
         "Entfernen läuft..."},
    };
    const int saved = TFormResources::Language();
    for (const TCase &c : cases) {
        TFormResources::SetLanguage(c.Language);
        TFormCloseInfo info(nullptr, [] { return true; });
        info.TimerDelay.stop();
        EXPECT_EQ(info.windowTitle(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(info.LblClosing->text(), QString::fromUtf8(c.Closing));
        EXPECT_EQ(info.LblRemoving->text(), QString::fromUtf8(c.Removing));
    }
    TFormResources::SetLanguage(saved);
}
