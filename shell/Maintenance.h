#pragma once
// Main-window actions that do their work in the main window itself: the daily
// spreadsheet export of today's weighings, the restore of the database to its
// state before the last branch import, the two remote-support programs and the
// start of the scale preview program.
//
// The pieces that belong to later subsystems (the weighing list's spreadsheet
// export, the database backup-and-restore service) are handed in as functions;
// so are the message boxes and the save dialog, which tests replace.

#include <QDateTime>
#include <QString>

#include <functional>

class TPreviewLink;

// What the daily export asks of the weighing list's export.
struct TDailyExportRequest
{
    QString FileName;
    QDateTime From;  // start of today
    QDateTime To;    // end of today
    int UserId = 0;  // 0: every user's weighings
    int CompanyId = 0;
};

// The weighing list's daily workbook, filled by that library when it is linked in
// (empty: the station has no weighing list and the daily export stays off).
std::function<int(const TDailyExportRequest &)> &DailyWorkbookExporter();

// The database settings the restore service is given (user and password
// descrambled; in memory only).
struct TRestoreDbSettings
{
    bool Local = false;
    QString Server;
    QString DatabasePath;
    QString User;
    QString Password;
};

// The database backup-and-restore service, filled by the data exchange when it is
// linked in: restores the archive over the database; false with the service's text.
std::function<bool(const TRestoreDbSettings &, const QString &Archive, QString &Error)> &DatabaseRestorer();

class TMaintenance
{
public:
    // The export's file type: the station's spreadsheet writer makes today's format.
    static QString DailyExportExtension() { return QStringLiteral(".xlsx"); }
    static QString DailyExportFilter() { return QStringLiteral("Excel (*.xlsx)"); }
    static QString DailyExportDialogTitle() { return QStringLiteral("Export to Excel..."); }

    static QString TeamViewerProcess() { return QStringLiteral("TeamViewer.exe"); }
    static QString TeamViewerPackage() { return QStringLiteral("ORVEL - Support Online.exe"); }
    static QString AnyDeskProcess() { return QStringLiteral("AnyDesk.exe"); }
    static QString AnyDeskPackage() { return QStringLiteral("ORVEL - AnyDesk.exe"); }
    static QString PreviewProgram() { return QStringLiteral("Glimra.exe"); }

    // ProgramFolder: where "tools/" and the preview program are; empty means the
    // program's own folder.
    explicit TMaintenance(const QString &ProgramFolder = QString());

    QString ProgramFolderPath() const;

    // ---- Daily export ("Raport dzienny")

    // "<folder>/yyyy-mm-dd hh_nn.xlsx" for Now; when a file of that name exists
    // (a second export in the same minute) "... (2).xlsx", "... (3).xlsx" and so on,
    // so no export overwrites another.
    static QString DailyExportFileName(const QString &Folder, const QDateTime &Now);
    // The user whose weighings an export takes: an operator (level 2 or 3) holding
    // the own-weighings-only right gets his own id, everyone else 0 (all users).
    static int DailyExportUserFilter(short Level, int UserId, bool HasOwnWeighingsRight);
    // The right that limits the daily export to the user's own weighings.
    static constexpr int OwnWeighingsRightCategory = 14;
    static constexpr int OwnWeighingsRightType = 8;

    // Builds the file name (from ExportFolder, else from the save dialog; no name:
    // nothing happens), exports today's weighings of the company and tells the
    // operator when the export reported success (a result above 0). The result.
    int actReportDailyExecute(const QString &ExportFolder, short UserLevel, int UserId, bool HasOwnWeighingsRight,
                              int CompanyId, const QDateTime &Now = QDateTime::currentDateTime());
    std::function<int(const TDailyExportRequest &)> ExportReportToExcel;
    std::function<QString()> AskDailyExportFileName; // the save dialog; empty when cancelled

    // ---- Restore before the last import ("Przywróć dane po imporcie")

    enum TRestoreResult {
        RestoreRefused,       // not the service user or an administrator: told, nothing changed
        RestoreCancelled,     // a question answered No: nothing changed
        RestoreNoArchive,     // warned; the program goes on
        RestoreDone,          // restored, archive deleted; the program closes
        RestoreFailed,        // error shown, archive kept; the program closes all the same
    };
    // "Orvel/Vyk/FBK/vyk_backup.fbk" in the common application data folder.
    static QString RestoreArchivePath();
    // Only the service user (level 0) and an administrator (level 1) may restore;
    // anyone else is told so before any question.
    TRestoreResult actRestoreDbAfterImportExecute(const TRestoreDbSettings &Settings);
    short UserLevel = 3; // the logged-in user's level, set by the main window
    static QString RestoreAdminOnlyText();
    std::function<void()> CloseDatabaseConnection;
    // The backup-and-restore service: restores the archive into the database; false
    // with the service's error text on failure.
    std::function<bool(const TRestoreDbSettings &, const QString &Archive, QString &Error)> RestoreDatabase;
    std::function<void()> CloseProgram; // the quiet close

    // ---- Remote support

    // Ends every own process of the vendor's program, then starts the station's
    // support package from "tools/" (an argument vector, no parameters) when it is
    // installed, else the vendor's own program installed on the system (Program, looked
    // up on the search path). True when one was started; otherwise the operator is told
    // that the support program is not installed, or that the system did not start it.
    bool RunSupportProgram(const QString &VendorProcess, const QString &Package, const QString &Vendor,
                           const QString &Program);
    bool AkcSupportExecute()
    {
        return RunSupportProgram(TeamViewerProcess(), TeamViewerPackage(), QStringLiteral("TeamViewer"),
                                 TeamViewerProgram());
    }
    bool actSupportAnyDeskExecute()
    {
        return RunSupportProgram(AnyDeskProcess(), AnyDeskPackage(), QStringLiteral("AnyDesk"), AnyDeskProgram());
    }
    // The vendors' programs as their Linux packages install them.
    static QString TeamViewerProgram() { return QStringLiteral("teamviewer"); }
    static QString AnyDeskProgram() { return QStringLiteral("anydesk"); }
    // The file of an installed program of that name on the search path; empty when
    // there is none (replaceable).
    std::function<QString(const QString &Program)> FindInstalledProgram;
    // The installed file of a program named as the settings name it (".exe" dropped
    // when only the file without it exists); empty when neither exists.
    static QString InstalledProgramFile(const QString &Folder, const QString &Name);

    // ---- Scale preview

    // Starts the preview program from the program folder (without parameters) and
    // the link's sending timer. True when the program was found and started; otherwise
    // Reason (when given) says why it did not start.
    bool AkcGlimraExecute(TPreviewLink &Link, QString *Reason = nullptr);

    // ---- Message boxes (replaceable; the shared boxes by default)
    std::function<void(const QString &Text)> OnInfo;     // captioned with the application title
    std::function<void(const QString &Text)> OnWarning;
    std::function<void(const QString &Text)> OnError;    // system-modal
    std::function<bool(const QString &Text)> OnQuestion; // Yes / No
    // Starts a program detached from an argument vector; true when it started.
    std::function<bool(const QString &File, const QStringList &Args)> OnStart;

private:
    QString m_programFolder;
};
