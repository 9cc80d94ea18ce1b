#pragma once
// The import of another branch's data from the backup file that branch exported. The
// operator picks the source branch, the period and the record groups; the window makes
// a safety copy of the station database (which "Przywróć dane po imporcie" brings
// back), restores the chosen file into a temporary database on the server, and lets
// the import worker copy the changed records of each chosen group into the station
// database, listing every outcome, newest first. Refused for a local database file.
//
// The temporary database lives beside the station database on the server (a folder
// the server can write), named by the time of the import, and is dropped by the server
// at the end of every run.
#include "core/vykTestSeam.h"
#include <QDateTime>
#include <QDialog>
#include <QVector>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TVykBackupRestore;
class TVykImportOuterManager;
class TWeightOpt;

class TFormImportOuter : public QDialog
{
    Q_OBJECT
public:
    TFormImportOuter(QWidget *Owner, TWeightOpt *Options);
    ~TFormImportOuter() override;

    // The record groups in the order they are imported, and their table keys.
    static QStringList GroupKeys();
    // The period of "Z zakresu dat": from the start day's beginning to the end of the stop
    // day (the worker reads changes strictly before To, so the stop day's last moment is in).
    static void DatePeriod(const QDate &Start, const QDate &Stop, QDateTime &From, QDateTime &To);
    // "Orvel/Vyk/FBK/vyk_backup.fbk" in the common application data folder.
    static QString SafetyCopyPath();
    // The temporary database for a run at Now: beside the station database on the server.
    QString TemporaryDatabasePath(const QDateTime &Now) const;

    TWeightOpt *Options;
    std::unique_ptr<TVykBackupRestore> BackupRestore;
    std::unique_ptr<TVykImportOuterManager> ImportManager;
    QVector<int> FirmIds;

    QLabel *LblInfoForm = nullptr;
    QComboBox *cmbLicenceSource = nullptr;
    QCheckBox *chbTab1 = nullptr, *chbTab2 = nullptr, *chbTab3 = nullptr, *chbTab4 = nullptr, *chbTab5 = nullptr,
              *chbTab6 = nullptr, *chbTab7 = nullptr, *chbTab8 = nullptr, *chbWeighing = nullptr;
    QRadioButton *rbFromLastImport = nullptr;
    QRadioButton *rbFromDates = nullptr;
    QDateEdit *dtpDateStart = nullptr;
    QDateEdit *dtpDateStop = nullptr;
    QPushButton *btnImport = nullptr;
    QPushButton *BtnCancel = nullptr;
    QTreeWidget *lvResult = nullptr;
    QAction *actImport = nullptr, *actCancel = nullptr, *actClose = nullptr;

    void actImportExecute();
    void actCancelExecute();
    void actCloseExecute() { close(); }
    void rbFromLastImportClick();
    // A line at the top of the list: picture by Kind, Id, Text; then the window's
    // messages are processed (the worker reports through it).
    void AddResult(int Kind, const QString &Id, const QString &Text);
    bool Running() const { return m_running; }

    // The branch's file (the file dialog by default); empty when cancelled.
    std::function<QString()> ChooseFile;
    // Told after each line is added (the window's own use of its list stays the same).
    TTestSeam<void(int Kind, const QString &Text)> OnResultAdded;

private:
    QCheckBox *group(int Index) const;
    void dropTemporaryDatabase(const QString &Path);
    bool m_running = false;
};

// The one open import window, if any.
extern TFormImportOuter *FormImportOuter;
