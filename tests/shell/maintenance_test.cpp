// Maintenance and support actions of the main window: the daily export's file
// names and user filter, the restore after an import with its questions and its
// order, the remote-support programs (a real vendor process ended, a real
// package started) and the preview program's start.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/vykResources.h"
#include "shell/Maintenance.h"
#include "shell/PreviewLink.h"
#include "support/TestFolders.h"

namespace {

void WriteScript(const QString &path, const QByteArray &body)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The texts in Polish, the message boxes recorded.
class Maintenance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureModuleDispacher();
        formConst = std::make_unique<TFormConst>();
        formRes = std::make_unique<TFormRes>();
        m.OnInfo = [this](const QString &t) { log << QStringLiteral("info: ") + t; };
        m.OnWarning = [this](const QString &t) { log << QStringLiteral("warning: ") + t; };
        m.OnError = [this](const QString &t) { log << QStringLiteral("error: ") + t; };
        // The system's own programs: only those a test installs.
        m.FindInstalledProgram = [this](const QString &p) { return installed.value(p); };
        m.OnQuestion = [this](const QString &t) {
            log << QStringLiteral("question: ") + t;
            return answers.isEmpty() ? false : answers.takeFirst();
        };
    }
    void TearDown() override
    {
        formRes.reset();
        formConst.reset();
        delete ModuleDispacher;
    }
    std::unique_ptr<TFormConst> formConst;
    std::unique_ptr<TFormRes> formRes;
    QTemporaryDir program;
    TMaintenance m{program.path()};
    QStringList log;
    QMap<QString, QString> installed;
    QList<bool> answers;
};

const QDateTime kNow(QDate(2026, 3, 4), QTime(9, 7, 31));

} // namespace

TEST_F(Maintenance, DailyExportNamesAreDatedYearMonthDayAndNeverOverwrite)
{
    QTemporaryDir out;
    const QString first = TMaintenance::DailyExportFileName(out.path(), kNow);
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("2026-03-04 09_07.xlsx"));
    QStringList written;
    m.ExportReportToExcel = [&](const TDailyExportRequest &r) {
        QFile f(r.FileName);
        EXPECT_FALSE(f.exists()) << r.FileName.toStdString();
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        written << QFileInfo(r.FileName).fileName();
        return 1;
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m.actReportDailyExecute(out.path(), 1, 5, false, 1, kNow.addSecs(i * 5)), 1);
    EXPECT_EQ(written, QStringList({QStringLiteral("2026-03-04 09_07.xlsx"), QStringLiteral("2026-03-04 09_07 (2).xlsx"),
                                    QStringLiteral("2026-03-04 09_07 (3).xlsx")}));
    EXPECT_EQ(log.count(QStringLiteral("info: ") + strtxtReportExportedDaily), 3);
    EXPECT_EQ(strtxtReportExportedDaily, QStringLiteral("Raport został wyeksportowany."));
}

TEST_F(Maintenance, DailyExportTakesTodayOfTheCompanyAndLimitsOperatorsWithTheRight)
{
    const struct {
        short Level;
        bool Right;
        int Expected;
    } cases[] = {{0, true, 0}, {1, true, 0}, {2, true, 42}, {3, true, 42}, {2, false, 0}, {3, false, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(TMaintenance::DailyExportUserFilter(c.Level, 42, c.Right), c.Expected) << c.Level << c.Right;

    QTemporaryDir out;
    TDailyExportRequest seen;
    m.ExportReportToExcel = [&](const TDailyExportRequest &r) { return seen = r, 0; };
    EXPECT_EQ(m.actReportDailyExecute(out.path(), 2, 42, true, 3, kNow), 0);
    EXPECT_EQ(seen.UserId, 42);
    EXPECT_EQ(seen.CompanyId, 3);
    EXPECT_EQ(seen.From, QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
    EXPECT_EQ(seen.To, QDateTime(QDate(2026, 3, 4), QTime(23, 59, 59, 999)));
    EXPECT_TRUE(log.isEmpty()); // a failed export shows nothing
}

TEST_F(Maintenance, WithoutAnExportFolderTheOperatorChoosesAndCancellingExportsNothing)
{
    int exports = 0;
    QString chosen;
    m.ExportReportToExcel = [&](const TDailyExportRequest &r) { return ++exports, chosen = r.FileName, 1; };
    m.AskDailyExportFileName = [] { return QString(); };
    EXPECT_EQ(m.actReportDailyExecute(QString(), 1, 1, false, 1, kNow), 0);
    EXPECT_EQ(exports, 0);
    m.AskDailyExportFileName = [] { return QStringLiteral("/tmp/chosen.xlsx"); };
    EXPECT_EQ(m.actReportDailyExecute(QStringLiteral("  "), 1, 1, false, 1, kNow), 1);
    EXPECT_EQ(chosen, QStringLiteral("/tmp/chosen.xlsx"));
}

class MaintenanceRestore : public Maintenance
{
protected:
    void SetUp() override
    {
        Maintenance::SetUp();
        m.UserLevel = 1; // an administrator
        m.CloseDatabaseConnection = [this] { log << QStringLiteral("close connection"); };
        m.CloseProgram = [this] { log << QStringLiteral("close program"); };
        m.RestoreDatabase = [this](const TRestoreDbSettings &s, const QString &archive, QString &error) {
            log << QStringLiteral("restore %1 %2").arg(s.Server, QFileInfo(archive).fileName());
            error = QStringLiteral("service error 335544344");
            return restoreOk;
        };
    }
    void PutArchive()
    {
        QDir().mkpath(QFileInfo(TMaintenance::RestoreArchivePath()).path());
        QFile f(TMaintenance::RestoreArchivePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("fbk");
    }
    vyktest::TempStation station;
    bool restoreOk = true;
    TRestoreDbSettings settings{false, QStringLiteral("srv"), QStringLiteral("/db/vyk.fdb"), QStringLiteral("SYSDBA"),
                                QStringLiteral("secret")};
};

// Without the restore service (the main window then offers no restore) nothing is asked,
// closed or told.
TEST_F(MaintenanceRestore, WithoutTheRestoreServiceNothingIsAskedOrClosed)
{
    PutArchive();
    m.RestoreDatabase = nullptr;
    answers = {true, true};
    EXPECT_EQ(m.actRestoreDbAfterImportExecute(settings), TMaintenance::RestoreFailed);
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFile::exists(TMaintenance::RestoreArchivePath()));
}

TEST_F(MaintenanceRestore, BothQuestionsMustBeAnsweredYes)
{
    PutArchive();
    answers = {false};
    EXPECT_EQ(m.actRestoreDbAfterImportExecute(settings), TMaintenance::RestoreCancelled);
    answers = {true, false};
    EXPECT_EQ(m.actRestoreDbAfterImportExecute(settings), TMaintenance::RestoreCancelled);
    EXPECT_EQ(log, QStringList({QStringLiteral("question: ") + strtxtRestoreDBQuestion,
                                QStringLiteral("question: ") + strtxtRestoreDBQuestion,
                                QStringLiteral("question: ") + strtxtRestoreDBQuestion2}));
    EXPECT_TRUE(QFile::exists(TMaintenance::RestoreArchivePath()));
}

TEST_F(MaintenanceRestore, OnlyTheServiceUserOrAnAdministratorMayRestore)
{
    PutArchive();
    for (short level : {2, 3, -1}) {
        log.clear();
        answers = {true, true};
        m.UserLevel = level;
        EXPECT_EQ(m.actRestoreDbAfterImportExecute(settings), TMaintenance::RestoreRefused) << level;
        EXPECT_EQ(log, QStringList{QStringLiteral("warning: ") + TMaintenance::RestoreAdminOnlyText()}) << level;
        EXPECT_TRUE(QFile::exists(TMaintenance::RestoreArchivePath()));
    }
    for (short level : {0, 1}) {
        log.clear();
        answers = {false};
        m.UserLevel = level;
        EXPECT_EQ(m.actRestoreDbAfterImportExecute(settings), TMaintenance::RestoreCancelled) << level;
    }
}

TEST_F(MaintenanceRestore, AMissingArchiveWarnsAndTheProgramGoesOn)
{
    answers = {true, true};
    EXPECT_EQ(m.actRestoreDbAfterImportExecute(settings), TMaintenance::RestoreNoArchive);
    EXPECT_EQ(log.last(), QStringLiteral("warning: ") + strtxtNoArchiveFile);
    EXPECT_FALSE(log.contains(QStringLiteral("close program")));
    EXPECT_FALSE(log.contains(QStringLiteral("close connection")));
}

TEST_F(MaintenanceRestore, ASuccessfulRestoreDeletesTheArchiveAndClosesTheProgram)
{
    PutArchive();
    answers = {true, true};
    EXPECT_TRUE(TMaintenance::RestoreArchivePath().endsWith(QStringLiteral("Orvel/Vyk/FBK/vyk_backup.fbk")));
    EXPECT_EQ(m.actRestoreDbAfterImportExecute(settings), TMaintenance::RestoreDone);
    EXPECT_EQ(log.mid(2), QStringList({QStringLiteral("close connection"), QStringLiteral("restore srv vyk_backup.fbk"),
                                       QStringLiteral("info: ") + strtxtDataWasRestored, QStringLiteral("close program")}));
    EXPECT_FALSE(QFile::exists(TMaintenance::RestoreArchivePath()));
}

TEST_F(MaintenanceRestore, AFailedRestoreKeepsTheArchiveAndStillEndsTheProgram)
{
    PutArchive();
    answers = {true, true};
    restoreOk = false;
    EXPECT_EQ(m.actRestoreDbAfterImportExecute(settings), TMaintenance::RestoreFailed);
    EXPECT_EQ(log.mid(2), QStringList({QStringLiteral("close connection"), QStringLiteral("restore srv vyk_backup.fbk"),
                                       QStringLiteral("error: service error 335544344"), QStringLiteral("close program")}));
    EXPECT_TRUE(QFile::exists(TMaintenance::RestoreArchivePath()));
}

TEST_F(Maintenance, SupportEndsTheVendorsProcessesFirstThenStartsThePackage)
{
    // A running "TeamViewer" of this user: a copy of sleep under that name.
    const QString vendor = QDir(program.path()).filePath(QStringLiteral("TeamViewer"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), vendor));
    QFile::setPermissions(vendor, QFile::ReadOwner | QFile::ExeOwner);
    QProcess running;
    running.start(vendor, {QStringLiteral("60")});
    ASSERT_TRUE(running.waitForStarted());

    const QString marker = QDir(program.path()).filePath(QStringLiteral("started.txt"));
    WriteScript(QDir(program.path()).filePath(QStringLiteral("tools/ORVEL - Support Online")),
                "printf '%s' \"$#\" > '" + marker.toUtf8() + ".tmp' && mv '" + marker.toUtf8() + ".tmp' '" +
                    marker.toUtf8() + "'\n");
    EXPECT_TRUE(m.AkcSupportExecute());
    EXPECT_TRUE(running.waitForFinished(10000));
    EXPECT_TRUE(vyktest::waitUntil([&] { return QFile::exists(marker); }, 10000));
    QFile f(marker);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("0")); // no parameters
}

TEST_F(Maintenance, AMissingSupportPackageStartsNothing)
{
    int starts = 0;
    m.OnStart = [&](const QString &, const QStringList &) { return ++starts, true; };
    EXPECT_FALSE(m.actSupportAnyDeskExecute());
    EXPECT_EQ(starts, 0);
    WriteScript(QDir(program.path()).filePath(QStringLiteral("tools/ORVEL - AnyDesk.exe")), "exit 0\n");
    EXPECT_TRUE(m.actSupportAnyDeskExecute());
    EXPECT_EQ(starts, 1);
}

// Without the station's package the vendor's own program installed on the system
// starts; with neither, and when the system does not start it, the operator is told.
TEST_F(Maintenance, ASupportProgramStartsWhenInstalledElseTheOperatorIsTold)
{
    QStringList started;
    bool starts = true;
    m.OnStart = [&](const QString &File, const QStringList &) { return started << File, starts; };
    const QString tools = QDir(program.path()).filePath(QStringLiteral("tools"));
    struct Case
    {
        bool (TMaintenance::*Action)();
        const char *Vendor, *Package, *Program;
    } cases[] = {{&TMaintenance::AkcSupportExecute, "TeamViewer", "ORVEL - Support Online", "teamviewer"},
                 {&TMaintenance::actSupportAnyDeskExecute, "AnyDesk", "ORVEL - AnyDesk", "anydesk"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Vendor);
        const QString vendor = QString::fromLatin1(c.Vendor), programName = QString::fromLatin1(c.Program);
        log.clear();
        started.clear();
        installed.clear();
        EXPECT_FALSE((m.*c.Action)());
        EXPECT_TRUE(started.isEmpty());
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(log[0], QStringLiteral("warning: Pomoc on-line nie została uruchomiona: program %1 nie jest "
                                         "zainstalowany na tym stanowisku (brak pakietu „%2” w folderze %3 i programu "
                                         "„%4” w systemie).")
                              .arg(vendor, QString::fromLatin1(c.Package), tools, programName));
        const QString system = QDir(program.path()).filePath(programName);
        WriteScript(system, "exit 0\n");
        installed[programName] = system;
        log.clear();
        EXPECT_TRUE((m.*c.Action)());
        EXPECT_EQ(started, QStringList{system});
        EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('|')).toStdString();
        starts = false;
        log.clear();
        EXPECT_FALSE((m.*c.Action)());
        EXPECT_EQ(log, QStringList{QStringLiteral("warning: Pomoc on-line nie została uruchomiona: system nie "
                                                  "uruchomił programu %1 („%2”).").arg(vendor, system)});
        starts = true;
    }
}

TEST_F(Maintenance, ThePreviewActionStartsTheProgramAndTheSendingTimer)
{
    QStringList started;
    m.OnStart = [&](const QString &f, const QStringList &a) { return started << QFileInfo(f).fileName() << a, true; };
    TPreviewLink link;
    EXPECT_FALSE(m.AkcGlimraExecute(link));
    EXPECT_TRUE(link.TimerGlimra()->isActive());
    link.StopTimer();
    WriteScript(QDir(program.path()).filePath(QStringLiteral("Glimra")), "exit 0\n");
    EXPECT_TRUE(m.AkcGlimraExecute(link));
    EXPECT_EQ(started, QStringList{QStringLiteral("Glimra")});
    EXPECT_TRUE(link.TimerGlimra()->isActive());
}
