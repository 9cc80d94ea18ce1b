#pragma once
// Pelorus' wizard: leads the operator through a backup or a restore of the
// installed program of the chosen edition, checks each page, runs the operation
// with a progress bar and ends on a result page. In uninstall mode it starts on
// the backup page and, when it closes, the closing window makes a last
// automatic backup.
//
// Pages: 0 welcome (the choice of operation), 1 backup (what and where), 2
// progress, 3 result, 4 restore (what and from which file), 5 and 6 the
// executable when it is not where the edition installs it (backup, restore).

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

#include "tools/backup/cManagerSettings.h"
#include "tools/backup/classBackupTools.h"
#include "tools/backup/uItemDB.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimer;

class TFormMainConfiSaver : public QDialog
{
    Q_OBJECT
public:
    enum TPage : int {
        pgWelcome = 0,
        pgBackup = 1,
        pgProgress = 2,
        pgResult = 3,
        pgRestore = 4,
        pgExeBackup = 5,
        pgExeRestore = 6,
    };

    explicit TFormMainConfiSaver(QWidget *Parent = nullptr);
    ~TFormMainConfiSaver() override;

    // The start: edition, configuration, language and mode from the command
    // line (without the program's own name). False when the program ends without
    // showing the wizard (no parameter, the ini edition's configuration missing,
    // or an uninstall whose last backup the closing window made).
    bool FormCreate(const QStringList &Params);

    // Whether the installed program runs (its main window exists): for the
    // station's editions, whether the station holds its instance lock.
    std::function<bool()> InstalledProgramRuns;

    // Page handlers.
    void actNextPage();
    void actPreviousPage();
    void actClose();
    void actFinish();
    void actBackupDirectoryFolder();
    void actRestorePathFile();
    void actPathToExeFile();
    void actPathToExeFileRest();
    void chbListBackupMouseUp();
    void chbListRestoreMouseUp();
    void siLangDispatcherLanguageChanged();
    void TimerBackupTimer();

    // Checks.
    void GoToOperationPage();
    void CheckBackupPage();
    void CheckBackupExePage();
    void CheckRestorePage();
    void CheckRestoreExePage();
    QString FindProgramExe();
    static bool IsBakFile(const QString &Path);
    void FillFileLists();

    // The operations.
    void BackupFiles(const QString &ExePath);
    void RestoreFiles(const QString &ExePath, bool WithExe);
    bool BackupBeforeUninstall();

    int CurrentPage() const;
    void ShowPage(int Page);
    bool Succeeded() const { return m_succeeded; }
    bool Running() const { return m_running; }

    // Restore mode from the restore list's ticks: Settings and Local database 0,
    // Settings alone 1, Local database alone 2, neither 3 (the data folder is
    // left alone).
    int RestoreMode() const;

    // Controls.
    QStackedWidget *PageControl = nullptr;
    QLabel *Lab1TabSh0 = nullptr;
    QLabel *LblWelcome1 = nullptr;
    QLabel *LblWelcome2 = nullptr;
    QLabel *Lab4TabSh0 = nullptr;
    QRadioButton *RadBtnBackup = nullptr;
    QRadioButton *RadBtnRestore = nullptr;
    QLabel *Lab2TabSh1 = nullptr;
    QListWidget *chbListBackup = nullptr;
    QLabel *Lab1TabSh1 = nullptr;
    QLineEdit *edtDestBackPath = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QLabel *LblWait = nullptr;
    QLabel *Lab1TabSh3 = nullptr;
    QLabel *Lab2TabSh3 = nullptr;
    QLabel *Lab0TabSh4 = nullptr;
    QListWidget *chbListRestore = nullptr;
    QLabel *Lab1TabSh4 = nullptr;
    QLineEdit *edtRestoreDir = nullptr;
    QLabel *LblHeaderSh5 = nullptr;
    QLabel *Lab3TabSh5 = nullptr;
    QLabel *LblPathSh5 = nullptr;
    QLineEdit *edtExePathBack = nullptr;
    QLabel *LblHeaderSh6 = nullptr;
    QLabel *Lab3TabSh6 = nullptr;
    QLabel *LblPathSh6 = nullptr;
    QLineEdit *edtExePathRest = nullptr;
    QPushButton *btnBack = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnFinish = nullptr;
    QTimer *TimerBackup = nullptr;

    std::unique_ptr<TBackupTools> Tools;
    TManagerSettings &Settings;
    TInstalledConfig Config;
    bool UninstallMode = false;
    bool ExePageShown = false;
    int CopyMode = cmNoDatabase;
    int TimerSteps = 0;
    std::vector<std::unique_ptr<TItemDBBase>> Items;

protected:
    void closeEvent(QCloseEvent *Event) override;

private:
    QWidget *BuildPage(int Page);
    void ApplyTexts();
    void StartOperation(const QString &WaitText);
    void ProgressStep();
    void EndOperation(const TOperationResult &Result);
    void ShowMessages(const QStringList &Messages);
    bool Ticked(const QListWidget *List, int Item) const;
    bool AnyTicked(const QListWidget *List) const;
    void GuardDatabaseItem(QListWidget *List, const char *TextKey);
    bool CheckExePage(QLineEdit *Edit, bool ForRestore);
    bool CopyProgramToTemp(const QString &ExePath, TOperationResult &Result);
    // The data folder's copy in the working folder, by the window's copy mode.
    bool CopyDataToTemp(TOperationResult &Result);
    void RemoveTemp();
    QString ExeFilter() const;
    bool RunClosingWindow();

    bool m_running = false;
    bool m_closeAsked = false;
    bool m_succeeded = true;
    bool m_closing = false;
};
