#pragma once
// "PROSZĘ CZEKAĆ . . .": after a stored weighing, waits for the sample analysis
// of the load from the station's grain analysers and stores each result as
// parameters of that weighing (WAZENIA_PARAMETRY). A result-file analyser is
// looked at every 5 s for a new .csv file in its folder (the files already there
// are moved into its subfolder "archiwum" at the start; the folder is read on
// a worker, so a dead share never holds the window); a data server is asked
// again every 5 s over its TCP link. With "Wybór analizatora" and two or more
// active analysers the operator picks one first; with "Kolejka" the analysers
// are waited for one after another. There is no time-out.
#include <QDialog>
#include <QList>
#include <QSet>

#include "core/vykTypes.h"

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeWidget;
class TGrainManager;
class TGrainOptItem;
class TWeightOpt;

class TFormGrainWaiting : public QDialog
{
    Q_OBJECT
public:
    TFormGrainWaiting(QWidget *Owner, int WeighingId, TWeightOpt *Options);
    ~TFormGrainWaiting() override;

    // The open window, or none.
    static TFormGrainWaiting *Instance();

    void FillChooseList();
    void actOkExecute();
    void actCancelExecute();
    bool StartAnalyser();
    void FinishProcess(TGrainOptItem *Analyser);
    // The data server's reply: the id of the stored measurement, or 0.
    int SaveJsonResult(const QString &Text);

    // The parameters of a result file's text (empty when it gives none).
    static QList<TItemWgtParam> ParseResultFile(const QString &Text);
    // The first file of the folder whose extension is ".csv" in any case, in
    // name order; empty when there is none or the folder is missing.
    // Files whose "path|size|time" key is in Skip are passed over.
    static QString FindResultFile(const QString &Folder, const QSet<QString> &Skip = {});
    static QString FileKey(const QString &Path);
    // Moves the ".csv" files (any case) of a result folder into its subfolder
    // OldResultsFolder, so that only files written after the start count and none
    // is lost; a name taken there gets " (n)". The number of files moved.
    static int MoveOldResultFiles(const QString &Folder);
    static inline const QString OldResultsFolder = QStringLiteral("archiwum");

    TGrainOptItem *CurrentAnalyser() const { return m_current; }
    int WeighingId() const { return m_weighingId; }
    // The worker is deleting old result files or reading the folder.
    bool IsReadingFolder() const { return m_folderBusy; }

    QTabWidget *pgcMain;
    QWidget *tabChoose, *tabList;
    QTreeWidget *lvListGrain;
    QLabel *lblGrainName;
    QPushButton *btnOk, *btnCancel;
    QAction *actOk, *actCancel;
    QTimer *tmrWaiting;
    // The interval after the first tick.
    int WaitingIntervalMs = 5000;

public Q_SLOTS:
    void done(int Result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    struct TFolderRead;
    void tmrWaitingTimer();
    void folderRead(const TFolderRead &Read);
    void moveToNext();
    void log(const QString &Text);
    void releaseAnalysers();
    bool runFolderJob(bool DeleteOld);

    int m_weighingId;
    TGrainManager *m_grain;
    TGrainOptItem *m_current = nullptr;
    bool m_closing = false;
    bool m_folderBusy = false;
    // Result files that gave nothing, with their size and time: skipped until
    // they change, so that a bad file does not hide the next one.
    QSet<QString> m_rejected;
};
