#pragma once
// The measurement window: modal while a weighing waits for its confirmed
// stable weight. The reading distributor writes the live value into PnlValue and
// PnlUnit, the scale's parser writes its state texts into PnlInfo and hands the
// weight over through AcceptWeight. In complex weighing the window lists the
// accepted parts and offers the next part or the end of the weighing.
//
// The window never blocks: it is shown modal without a nested event loop, and
// the operator can always leave it with the stop action, which also withdraws
// the scale's confirmed-weighing request.

#include <QColor>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include "core/widgets/vykUtilsWidgets.h"

class QAction;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;
class QWidget;
class TScaleHost;
class TScaleTrans;

// What the window needs of the weighing window, the service weighing window and
// the card module. They live above the scale library, so they reach the window
// through this interface, installed once with SetStabilityPartners; while none is
// installed, neither window counts as open.
class TStabilityPartners
{
public:
    virtual ~TStabilityPartners() = default;

    // ---- weighing window ----
    virtual bool WeighingWindowOpen() { return false; }
    // Stores the measured weighing; CallerValue is the value the weighing window
    // opened the measurement with (the id of a weighing whose mass is updated, else 0).
    virtual bool SaveMeasuredWeighing(int /*WeighingKind*/, int /*AlibiNumber*/, int /*CallerValue*/) { return false; }
    // The same store, which may go on after the call returns (it waits between its
    // tries with the event loop free): Done hears once whether it was stored. By
    // default SaveMeasuredWeighing, at once.
    virtual void StartSaveMeasuredWeighing(int WeighingKind, int AlibiNumber, int CallerValue,
                                           std::function<void(bool Stored)> Done)
    {
        Done(SaveMeasuredWeighing(WeighingKind, AlibiNumber, CallerValue));
    }
    virtual void WeighingAfterWeighingSaved() {}
    // The weighing window's own "close the measurement without OK" flag.
    virtual bool WeighingNoOkAfterWgt() { return false; }
    virtual void ClearWeighingDetails() {}
    virtual void AddWeighingDetail(int /*Kind*/, int /*Order*/, double /*Mass*/) {}
    // Kind of the weighing being edited (3 = single weighing) and its vehicle
    // numbers (1 = first, 2 = second).
    virtual int WeighingKind() { return 0; }
    virtual QString WeighingVehicleNumber(int /*Which*/) { return QString(); }
    // The stored tare of a vehicle registration number, 0 when none.
    virtual double GetVehicleTare(const QString & /*VehicleNumber*/) { return 0; }

    // ---- service weighing window ----
    virtual bool ServiceWindowOpen() { return false; }
    virtual bool SaveServiceReading(int /*WeighingKind*/, int /*AlibiNumber*/) { return false; }
    virtual void ServiceAfterWeighingSaved() {}
    virtual void ServiceClearVehicleNumber() {}
};

TStabilityPartners *StabilityPartners();
void SetStabilityPartners(TStabilityPartners *Partners);

class TFormStability : public QDialog
{
    Q_OBJECT
public:
    // Detail kind of the tare line that a single weighing adds for a stored vehicle tare.
    static constexpr int TareDetailKind = 5;

    TFormStability(QWidget *Owner, int WeighingKind, int CallerValue);
    ~TFormStability() override;

    // Creates the window for a scale and shows it modal without blocking, unless
    // one is open already (then that one is returned). Trans is the scale's
    // transmission (may be none in tests; its own number then wins over ScaleNo).
    static TFormStability *OpenStabilityWindow(int WeighingKind, int CallerValue, TScaleTrans *Trans, int ScaleNo);

    // ---- controls (names as the window has always had them) ----
    QWidget *PnlMain = nullptr;
    QFrame *Bevel2 = nullptr;
    QTreeWidget *LVWgt = nullptr;
    QWidget *PnlBtnComplex = nullptr;
    QPushButton *BtnFinishComplexWgt = nullptr;
    QWidget *Panel4 = nullptr;
    QLabel *PnlValue = nullptr;
    QLabel *PnlUnit = nullptr;
    QLabel *PnlInfo = nullptr;
    QPushButton *BtnWgt = nullptr;
    QPushButton *BtnCancel = nullptr;

    QAction *AkcCancel = nullptr;
    QAction *AkcOk = nullptr;
    QAction *AkcOkPodkl = nullptr;
    QAction *AkcPodklFinal = nullptr;
    QAction *AkcFinishComplexWgt = nullptr;
    QAction *AkcAddToComplexWgt = nullptr;
    QAction *AkcCancelComplex = nullptr;

    QTimer *TimerHidePnlTxt = nullptr;        // 3000 ms
    QTimer *TimerWgtOk = nullptr;             // 1500 ms
    QTimer *tmrSpltTrafficLgtCancel = nullptr; // 9000 ms

    // ---- state ----
    int WeighingKind = 0; // 0 first, 1 second, 2 single, 3 service weighing
    int CallerValue = 0;  // handed back to the weighing window unchanged
    TScaleTrans *Trans = nullptr;
    TScaleHost *Options = nullptr; // the station options (the installed host when made)
    int ScaleNo = 1; // the scale of Trans, 1..5
    bool WeightConfirmed = false;
    bool ClosedOk = false;
    bool CanCloseNow = false;
    double LastPartMass = 0;
    bool ComplexActive = false; // complex weighing was active when the window was made

    // The transmission's confirmed-weighing request and its withdrawal; the
    // opener binds them to Trans (tests bind their own).
    std::function<void()> OnRequestConfirmedWeighing;
    std::function<void()> OnCancelConfirmedWeighing;

    // The scale being measured: its number, and its confirmed-weighing request
    // and withdrawal behind the two callbacks above.
    void SetTrans(TScaleTrans *Value);

    // Called by the parsers with the transmission's confirmed weight set. True when
    // the weighing window stored it at once; a store that goes on confirms the weight
    // itself when it has ended (false here meanwhile).
    bool AcceptWeight(int AlibiNumber);
    // The weighing window has stored the confirmed weight: the information line says
    // so (tare or measurement OK) and the weight counts as confirmed.
    void WeightStored();
    void SetWeightConfirmed(bool Value);
    // While the window is visible: background, font colour and text of a panel.
    void ShowInfo(const QString &Text, QLabel *Panel, const QColor &FontColor, const QColor &PanelColor);
    // The live value as the distributor writes it (blue on button face), only
    // while the window is visible and not yet confirmed.
    void ShowLiveValue(const QString &UnitName, const QString &ValueText);
    // The same from a reading: the station's unit and formatted mass, "- - -"
    // for a reading without a valid weight.
    void ShowLiveReading(bool Valid, double Mass);

    // Sets the captions in a language (1 Polish, otherwise English). The window
    // follows the program's language switch by itself.
    void ApplyLanguage(int Language);

    // Delphi's standard colours the panels use.
    static QColor clNavy() { return QColor(0x00, 0x00, 0x80); }
    static QColor clYellow() { return QColor(0xFF, 0xFF, 0x00); }
    static QColor clBlue() { return QColor(0x00, 0x00, 0xFF); }
    static QColor clLime() { return QColor(0x00, 0xFF, 0x00); }
    static QColor clRed() { return QColor(0xFF, 0x00, 0x00); }

Q_SIGNALS:
    // The operator stopped the measurement; the window closes without a weight.
    void WeighingCancelled();
    void AfterShow();

public Q_SLOTS:
    void reject() override; // Esc: only when the window may close
    void done(int r) override;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void BindButton(QPushButton *Button, QAction *Action);
    void UpdateBoundButtons();
    void DoOk();
    void DoOkPodkl();
    void DoPodklFinal();
    void DoCancel();
    void DoCancelComplex();
    void DoAddToComplexWgt();
    void DoFinishComplexWgt();
    void OnTimerHidePnlTxt();
    void OnTrafficLightCancel();
    void FinishClosed(bool Ok);
    void SetPanelColors(QLabel *Panel, const QColor &FontColor, const QColor &PanelColor);
    // Hands the weight to the weighing window's store; Then hears the result when the
    // store went on after the call. True when it was stored at once.
    bool storeWeight(int AlibiNumber, std::function<void(bool Stored)> Then);
    void setStoring(bool On);

    QPushButton *m_boundButtons[3] = {};
    bool m_storing = false;
    THeldActions m_heldActions;
    QAction *m_boundActions[3] = {};
    bool m_closing = false;
    int m_language = 1;
    QString m_waitText;
};

// The open measurement window, none when there is none.
extern QPointer<TFormStability> FormStability;
