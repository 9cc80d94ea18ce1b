/*
 * Runs the main window's maintenance actions: the daily export, the restore after an import, the
 * remote-support start and the preview start. Each action checks its preconditions first, then
 * works through function members, which the constructor fills for message boxes, dialogs and
 * program starts. The export, restore and closing functions stay empty until the owner sets them,
 * and an action tests them before use. The restore is the one action with a point of no return:
 * once the database connection is closed, it ends by asking the program to close.
 */
#include "shell/Maintenance.h"

#include "core/vykStationSlot.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "core/ModuleDispacher.h"
#include "core/siLang.h"
#include "core/vykStartProgram.h"
#include "core/widgets/frmProgress.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/PreviewLink.h"

namespace {

// What the remote-support actions tell, in the interface language.
QString SupportText(const char *Key)
{
    // The table is parsed once, on the first call, while the language is asked for on each call,
    // so a language switched later is still followed.
    static const TTextTable table = [] {
        TTextTable t;
        t.LoadTsv(QString::fromUtf8(
                      "SupportMissing\tPomoc on-line nie została uruchomiona: program %s nie jest zainstalowany na tym "
                      "stanowisku (brak pakietu „%s” w folderze %s i programu „%s” w systemie).\tOn-line support was "
                      "not started: %s is not installed on this station (no package \"%s\" in the folder %s and no "
                      "program \"%s\" on the system).\n"
                      "SupportNotStarted\tPomoc on-line nie została uruchomiona: system nie uruchomił programu %s "
                      "(„%s”).\tOn-line support was not started: the system did not start %s (\"%s\").\n"),
                  QStringLiteral("Maintenance"));
        return t;
    }();
    return table.GetTextOrDefault(QString::fromLatin1(Key), ActiveLanguage());
}

} // namespace

TMaintenance::TMaintenance(const QString &ProgramFolder) : m_programFolder(ProgramFolder)
{
    OnInfo = [](const QString &Text) { ShowInfo(Text, QApplication::applicationName()); };
    OnWarning = [](const QString &Text) { ShowWarning(Text, QApplication::applicationName()); };
    OnError = [](const QString &Text) { ShowError(Text, true); };
    OnQuestion = [](const QString &Text) { return AskYesNo(Text); };
    OnStart = [](const QString &File, const QStringList &Args) { return StartDetachedProgram(File, Args); };
    FindInstalledProgram = [](const QString &Program) { return QStandardPaths::findExecutable(Program); };
    AskDailyExportFileName = [] {
        QFileDialog dialog(QApplication::activeWindow(), DailyExportDialogTitle(), QString(), DailyExportFilter());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The suffix is given without its dot: ".xlsx" becomes "xlsx".
        dialog.setDefaultSuffix(DailyExportExtension().mid(1));
        // The dialog asks before it overwrites a file.
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                       : QString();
    };
}

std::function<int(const TDailyExportRequest &)> &DailyWorkbookExporter()
{
    // Built on the first call, so code that fills it during static initialisation finds it ready.
    static std::function<int(const TDailyExportRequest &)> exporter;
    return exporter;
}

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<std::function<bool(const TRestoreDbSettings &, const QString &, QString &)>> s_DatabaseRestorer{"DatabaseRestorer"};

std::function<bool(const TRestoreDbSettings &, const QString &, QString &)> &DatabaseRestorer()
{
    return s_DatabaseRestorer;
}

QString TMaintenance::ProgramFolderPath() const { return m_programFolder.isEmpty() ? ProgramFolder() : m_programFolder; }

QString TMaintenance::DailyExportFileName(const QString &Folder, const QDateTime &Now)
{
    // Hour and minute are joined by an underscore because Windows allows no colon in a file name;
    // 09:05 gives "09_05".
    QString stem = Now.toString(QStringLiteral("yyyy-MM-dd HH_mm"));
    stem.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QDir dir(Folder);
    QString name = dir.filePath(stem + DailyExportExtension());
    // Counts up from 2 until a name is free: with the plain name and "(2)" taken, the result ends
    // in "(3)". The name is only checked here, not reserved.
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = dir.filePath(QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(DailyExportExtension()));
    return name;
}

int TMaintenance::DailyExportUserFilter(short Level, int UserId, bool HasOwnWeighingsRight)
{
    // An operator of level 2 with id 17 and the right gets 17; a level 1 user holding the same
    // right still gets 0, which the export reads as all users.
    return (Level == 2 || Level == 3) && HasOwnWeighingsRight ? UserId : 0;
}

int TMaintenance::actReportDailyExecute(const QString &ExportFolder, short UserLevel, int UserId,
                                        bool HasOwnWeighingsRight, int CompanyId, const QDateTime &Now)
{
    // A folder made of blanks counts as none and leads to the save dialog.
    QString file;
    if (!ExportFolder.trimmed().isEmpty())
        file = DailyExportFileName(ExportFolder, Now);
    else if (AskDailyExportFileName)
        file = AskDailyExportFileName();
    if (file.isEmpty() || !ExportReportToExcel)
        return 0;
    TDailyExportRequest r;
    r.FileName = file;
    // Both ends come from the same Now, so a dialog left open past midnight still exports the day
    // on which the action began.
    r.From = QDateTime(Now.date(), QTime(0, 0));
    r.To = QDateTime(Now.date(), QTime(23, 59, 59, 999));
    r.UserId = DailyExportUserFilter(UserLevel, UserId, HasOwnWeighingsRight);
    r.CompanyId = CompanyId;
    const int result = ExportReportToExcel(r);
    // A result of 0 or below goes back to the caller without a message.
    if (result > 0 && OnInfo)
        OnInfo(strtxtReportExportedDaily);
    return result;
}

QString TMaintenance::RestoreAdminOnlyText()
{
    return ActiveLanguage() == 1 ? QString::fromUtf8("Przywrócić dane może tylko administrator.")
                                 : QStringLiteral("Only an administrator may restore the data.");
}

QString TMaintenance::RestoreArchivePath()
{
    return JoinPath(CommonAppDataFolder(), QStringLiteral("Orvel/Vyk/FBK/vyk_backup.fbk"));
}

// Every early return comes before the connection is closed, so the program can go on after it.
// RestoreFailed therefore has two meanings: without a restore service nothing was touched, while
// at the end of the method the program is closing.
TMaintenance::TRestoreResult TMaintenance::actRestoreDbAfterImportExecute(const TRestoreDbSettings &Settings)
{
    // The main window offers the action only with the restore service; without it there is
    // nothing to do, and nothing is asked or closed.
    if (!RestoreDatabase)
        return RestoreFailed;
    // UserLevel starts at 3, so the restore is refused until the main window has set the real
    // level.
    if (UserLevel != 0 && UserLevel != 1) {
        qWarning("Restore after import refused to a user of level %d", int(UserLevel));
        if (OnWarning)
            OnWarning(RestoreAdminOnlyText());
        return RestoreRefused;
    }
    // The second question is asked only after a Yes to the first; a missing OnQuestion counts as
    // No.
    if (!OnQuestion || !OnQuestion(strtxtRestoreDBQuestion) || !OnQuestion(strtxtRestoreDBQuestion2))
        return RestoreCancelled;
    const QString archive = RestoreArchivePath();
    if (!QFileInfo(archive).isFile()) {
        if (OnWarning)
            OnWarning(strtxtNoArchiveFile);
        return RestoreNoArchive;
    }
    if (CloseDatabaseConnection)
        CloseDatabaseConnection();
    // Lets pending work finish after the disconnect, while clicks and keys are held back so that
    // they can't start another action before the restore.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // From here on the program ends, whatever the restore does.
    TRestoreResult result = RestoreFailed;
    QString error;
    // A standard exception is caught here so that the closing step below is still reached.
    try {
        OpenProgressWindow(nullptr, strtxtRestoreInProgress);
        const bool ok = RestoreDatabase(Settings, archive, error);
        CloseProgressWindow();
        if (ok) {
            // The archive goes only after a successful restore; a failed one keeps it for another
            // attempt.
            QFile::remove(archive);
            result = RestoreDone;
            if (OnInfo)
                OnInfo(strtxtDataWasRestored);
        } else {
            if (OnError)
                OnError(error);
        }
    } catch (const std::exception &e) {
        // The throw skipped the close that follows the restore call, so the progress window is
        // closed here, before the error box appears.
        CloseProgressWindow();
        qWarning("Restore after import stopped: %s", e.what());
        if (OnError)
            OnError(QString::fromLocal8Bit(e.what()));
    }
    // Reached after success and failure alike, since the connection closed above is not opened
    // again here.
    if (CloseProgram)
        CloseProgram();
    return result;
}

QString TMaintenance::InstalledProgramFile(const QString &Folder, const QString &Name)
{
    const QString file = JoinPath(Folder, Name);
    if (QFileInfo(file).isFile())
        return file;
    // The exact name has priority; only then are the last four characters cut, so "name.exe" is
    // also found as "name".
    if (Name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        const QString bare = file.left(file.size() - 4);
        if (QFileInfo(bare).isFile())
            return bare;
    }
    return QString();
}

bool TMaintenance::RunSupportProgram(const QString &VendorProcess, const QString &Package, const QString &Vendor,
                                     const QString &Program)
{
    // Only the current user's own processes are ended.
    KillProcessByName(VendorProcess);
    const QString tools = JoinPath(ProgramFolderPath(), QStringLiteral("tools"));
    // The station's own package wins; the search path is asked only when "tools" holds none.
    QString file = InstalledProgramFile(tools, Package);
    if (file.isEmpty() && FindInstalledProgram)
        file = FindInstalledProgram(Program);
    if (file.isEmpty()) {
        if (OnWarning)
            OnWarning(FormatText(SupportText("SupportMissing"),
                                 {Vendor, QFileInfo(Package).completeBaseName(), tools, Program}));
        return false;
    }
    // An absolute path keeps the start independent of the current working directory.
    const QString started = QFileInfo(file).absoluteFilePath();
    if (OnStart && OnStart(started, {}))
        return true;
    if (OnWarning)
        OnWarning(FormatText(SupportText("SupportNotStarted"), {Vendor, started}));
    return false;
}

bool TMaintenance::AkcGlimraExecute(TPreviewLink &Link, QString *Reason)
{
    const QString file = InstalledProgramFile(ProgramFolderPath(), PreviewProgram());
    bool started = false;
    if (!file.isEmpty() && OnStart)
        started = OnStart(QFileInfo(file).absoluteFilePath(), {});
    // An empty file means the program was not found; otherwise it was found but did not start.
    // Reason stays untouched on success.
    if (!started && Reason)
        *Reason = file.isEmpty() ? FormatText(strtxtPreviewProgramMissing,
                                              {QFileInfo(PreviewProgram()).completeBaseName(), ProgramFolderPath()})
                                 : FormatText(strtxtPreviewProgramNotStarted, {QFileInfo(file).absoluteFilePath()});
    // The timer starts even when the program did not: a tick without a preview window sends
    // nothing, and a window opened later is picked up by the next tick.
    Link.StartTimer();
    return started;
}
