#pragma once
// Loading a vehicle on a scale up to a target mass: the control module's loading
// output stays on while the loading runs and goes off when the gross reaches the
// stop mass (the reading at OK plus the mass to load, less the loading system's
// inertia). The window runs one loading over the scale's loading record; the
// record's output rule (TLoadWgt::OutputStep) switches the output off by itself
// when the readings stop or the module's link is lost, and the window shows it.
//
// Readings of the record's scale come in through TakeReading (the opener feeds it
// with every reading the station distributes). OpenLoading sets a record up and
// refuses what cannot be loaded safely: a scale that is already loading, no valid
// reading to start from.
#include <QDialog>
#include <QTimer>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TLoadWgt;
class TWeightOpt;

class TFormLoading : public QDialog
{
    Q_OBJECT
public:
    TFormLoading(QWidget *Owner, TWeightOpt *Options, TLoadWgt *Load);
    ~TFormLoading() override;

    // A reading of the station's scale ScaleNo (1..5); others are not this loading's.
    void TakeReading(int ScaleNo, bool Valid, double Mass);

    void AkcOk_1Execute();
    void AkcBack_1Execute();
    void AkcStartExecute();
    void AkcStopExecute();
    void AkcSaveLoadExecute();
    void AkcCancelExecute();
    bool StoreLoading();
    void TimerSaveMassTimer();

    // The receipt of the weighing after an ended loading (weighing id, PDF, print).
    std::function<void(int WeighingId, bool Pdf, bool Print)> PrintReceipt;

    TLoadWgt *Load() const { return m_load; }
    bool MayClose() const { return m_mayClose; }

    QStackedWidget *Pages;
    QWidget *TabMassToLoad;
    QWidget *TabParams;
    QLineEdit *EdtMassToLoad;
    QLineEdit *EdtInertia;
    QPushButton *BtnOk_1;
    QLabel *LblMassToLoadValue;
    QLabel *LblBruttoToStopValue;
    QWidget *PnlBigValues;
    QLabel *LblMassAtMomentValue;
    QLabel *LblMassToLoadBigValue;
    QLabel *PnlInfo;
    QPushButton *BtnStartStop;
    QPushButton *BtnCancel_2;
    QPushButton *BtnBack_1;
    QPushButton *BtnSaveLoading;
    QTimer TimerEnabled;
    QTimer TimerStart;
    QTimer TimerSaveMass;

protected:
    void closeEvent(QCloseEvent *Event) override;
    void reject() override;

private:
    void setStartStop(bool Start);

    TWeightOpt *m_options;
    TLoadWgt *m_load;
    bool m_mayClose = false;
    bool m_firstStart = true;
    int m_ticks = 0;
};

// Sets the loading record of the scale (index 0..4) up for the weighing and opens
// the window over it, modal. Refused with a warning: another loading on the scale,
// no valid reading of the scale (CurrentMass of the record, fed before). The record
// is left inactive and its output off when the window closes.
bool OpenLoading(QWidget *Owner, TWeightOpt *Options, int ScaleIndex, int WeighingId, quint8 OutputNumber,
                 const std::function<void(TFormLoading *)> &Prepare = {});
