#pragma once
// The export of the station's data for another branch: the whole station database
// backed up into a file named by the export time ("yyyy-mm-dd hh_nn_ss.bak") in a
// folder the operator picks. The other branch reads the file with its branch import.
// Refused for a local database file. A changed folder is remembered ([Export]
// ExportOuterFolder) when the window closes.
#include <QDialog>
#include <QDateTime>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TVykBackupRestore;
class TWeightOpt;

class TFormExportOuter : public QDialog
{
    Q_OBJECT
public:
    TFormExportOuter(QWidget *Owner, TWeightOpt *Options);
    ~TFormExportOuter() override;

    TWeightOpt *Options;
    std::unique_ptr<TVykBackupRestore> BackupRestore;

    QLabel *LblInfoForm = nullptr;
    QLineEdit *dirEdtExport = nullptr;
    QToolButton *btnDirExport = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancel = nullptr;
    QAction *actOk = nullptr, *actCancel = nullptr;

    void actOkExecute();
    void actCancelExecute() { close(); }
    // The folder picker of the edit's button (the system's folder dialog by default).
    std::function<QString(const QString &Start)> PickFolder;
    // The export time (now by default).
    std::function<QDateTime()> Now;
    // The file the last export wrote; empty when none.
    QString ExportedFile;

    // A folder that differs from the held one goes to the settings store as typed.
    void StoreFolder();
    void done(int Result) override;

protected:
    void closeEvent(QCloseEvent *Event) override;
};

// The one open export window, if any.
extern TFormExportOuter *FormExportOuter;
