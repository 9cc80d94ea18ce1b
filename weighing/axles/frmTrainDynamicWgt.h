#pragma once
// One dynamic train weighing ("WAŻENIE DYNAMICZNE"): starts and stops the train
// indicator's run, lists the wagons as their records arrive, lets the operator
// exclude wagons and stores the good ones through the installed train store.
//
// The indicator's status answers and wagon records come in through the train frame
// (TFrameTrainWeighing), which forwards them to the open window. While the
// indicator runs, the window cannot be closed; when the indicator stops answering
// in the middle of a train the run is given up (the wagons received so far stay
// and may be stored), so a lost link never locks the operator in.
//
// At most one window is open (Instance()); main thread only.
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

#include "shell/ReadingDistributor.h"
#include "weighing/axles/TrainWeighing.h"

class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class TScaleTrans;
class TWeightOpt;

// What the weighing window lends the train window.
struct TTrainWindowContext
{
    // The weighing window is open (storing needs it).
    std::function<bool()> WeighingWindowOpen;
    // The enterprise chosen in the weighing window's list, or none (-1).
    std::function<int()> ChosenCompanyId;
    // The weighing type chosen in the weighing window.
    std::function<int()> WeighingTypeId;
};

class TFormTrainDynamicWgt : public QDialog, public TLiveMassWindow
{
    Q_OBJECT
public:
    TFormTrainDynamicWgt(QWidget *Owner, TItemLocomotiveWeighing *Train, TWeightOpt *Options, int ScaleNo,
                         TTrainWindowContext Context = {});
    ~TFormTrainDynamicWgt() override;

    static TFormTrainDynamicWgt *Instance();

    void SetIdle();
    void SetRunning();
    bool IsRunning() const { return m_running; }
    void ShowValidReadingColors();
    void ShowNoReadingColors();
    // A status answer of the indicator (type as the link reports it).
    void ShowDriverStatus(int Type, const QByteArray &Frame);
    // 1 a wagon taken, 0 the end of the weighing, -1 nothing taken.
    int HandleWagonRecord(const QByteArray &Frame);
    void RefreshWagonList(int Index);
    // "Usuń ważenie" (true) and "Anuluj usunięcie" (false) on the selected rows.
    void ExcludeSelected(bool Excluded);

    void AkcStartExecute();
    void AkcStopExecute();
    void AkcClearErrorsExecute();
    void AkcSaveExecute();
    void AkcCancelExecute();

    // No answer from the indicator for this long while running: the run is given up.
    int LinkLostMs = 10000;

    // TLiveMassWindow
    bool IsLiveMassWindowOpen() const override { return isVisible(); }
    void ShowLiveMass(int ScaleNo, double Mass, const QString &MeasureLabel) override;
    void ShowNoLiveMass(int ScaleNo) override;

    QLabel *LblReading;
    QLabel *LblPosition;
    QLabel *LblAxles;
    QLabel *LblBridges;
    QTreeWidget *LvWagons;
    QLabel *PnlInfo;
    QLabel *LblEnd;
    QPushButton *BtnStart;
    QPushButton *BtnStop;
    QPushButton *BtnClearErrors;
    QPushButton *BtnSave;
    QPushButton *BtnCancel;
    QMenu *PopupWagons;

protected:
    void closeEvent(QCloseEvent *Event) override;
    void reject() override;

private:
    TScaleTrans *trans() const;
    void heard();
    void watchLink();

    TItemLocomotiveWeighing *m_train;
    TWeightOpt *m_options;
    int m_scaleNo;
    TTrainWindowContext m_context;
    bool m_running = false;
    QElapsedTimer m_lastHeard;
    QTimer m_linkWatch;
};
