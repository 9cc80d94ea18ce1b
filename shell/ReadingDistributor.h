#pragma once
// The one road every scale reading takes: TReadingDistributor::DistributeScaleReading
// is what the scale links publish to (through the station's scale host) and what
// the remote-scale link feeds its received readings into. It turns the weight text
// into a mass and hands the reading, always in the same order, to
//   the measurement window, the automatic light control, the barcode-output release,
//   the preview texts, the scale object, the control module, the LCD terminals,
//   the remote-scale link and the vehicle-position inputs, the outer displays,
//   the weighing windows, and last the status line of the open weighing window.
//
// Receivers that belong to later parts of the program (the light control, the yard
// modules, the weighing windows) hang on the signals below or register a live-mass
// window; the signals are emitted in the order above, synchronously, so a receiver
// connected with a direct connection sees the reading before the next step runs.
//
// Everything runs on the main thread inside a port or socket event: nothing here
// blocks or opens a box.

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <vector>

class TWeightOpt;

// One reading as the distributor has parsed it.
struct TScaleReading
{
    int ScaleNo = 0;          // 1..5
    QString WeightText;       // as the indicator's parser published it
    bool Valid = false;       // the indicator delivered a weight
    QString ExtraText;        // status text for the operator
    int State = 3;            // 3 plain weight, 0 error, 4 no weighing bridge, 5 information
    bool FromRemote = false;  // came in over the remote-scale link
    QString InputStatus;      // sixteen input-slot digits

    bool ReadingValid = false; // Valid and the weight text is a number
    double Mass = 0;           // kilograms; 0 when the reading is not valid

    int ScaleIndex() const { return ScaleNo - 1; }
    // The mass as the general float format prints it ("0" for an invalid reading).
    QString MassText() const;
};

// Why a live-mass window's display shows no mass of scale ScaleNo (1..5): the scale is
// switched off (and where it is switched on), else its indicator sends nothing.
QString NoReadingReason(const TWeightOpt &Options, int ScaleNo);

// A weighing window that shows the live mass of the station's current scale.
// The weighing subsystems register theirs; the distributor serves the train window
// first, then the first open window of the ordered list.
class TLiveMassWindow
{
public:
    virtual ~TLiveMassWindow() = default;
    virtual bool IsLiveMassWindowOpen() const = 0;
    // A valid reading: the measure label text is the mass in the station unit with
    // its unit name and a blank.
    virtual void ShowLiveMass(int ScaleNo, double Mass, const QString &MeasureLabel) = 0;
    // No valid reading: the window's no-reading colours, an empty label.
    virtual void ShowNoLiveMass(int ScaleNo) = 0;
    // The status line (kind 3 plain, 5 information, 0 and 4 warnings).
    virtual void ShowScaleStatus(int ScaleNo, const QString &Text, int Kind) { (void)ScaleNo; (void)Text; (void)Kind; }
    // True for a window that takes readings of any scale (the unattended weighing).
    virtual bool TakesEveryScale() const { return false; }
};

class TReadingDistributor : public QObject
{
    Q_OBJECT
public:
    explicit TReadingDistributor(TWeightOpt &Options, QObject *Parent = nullptr);
    ~TReadingDistributor() override;

    // The central distributor; ScaleNo outside 1..5 is ignored.
    void DistributeScaleReading(int ScaleNo, const QString &WeightText, bool Valid, const QString &ExtraText,
                                int State, bool FromRemote, const QString &InputStatus);
    // What the remote-scale links of the five scales call with a received reading:
    // valid with state 3, otherwise state 0 with the no-transmission text.
    void OnScaleReading(int ScaleNo, const QString &WeightText, bool Valid, const QString &InputStatus);
    // Points every scale's remote link at OnScaleReading (done once, at creation of
    // the main window).
    void BindRemoteLinks();

    // Shows a scale's status text in the open weighing window.
    void ShowScaleStatus(int ScaleNo, const QString &Text, int Kind);

    // Milliseconds since the distributor (the main window) was made.
    qint64 GetMsSinceStart() const { return m_start.elapsed(); }

    // Weighing windows, served in this order. The train window is served first on
    // its own; of the others only the first open one.
    void SetTrainWindow(TLiveMassWindow *Window) { m_trainWindow = Window; }
    void AddWeighingWindow(TLiveMassWindow *Window);
    void RemoveWeighingWindow(TLiveMassWindow *Window);

    // Readings distributed so far, and the status characters that were not digits.
    qint64 DistributedCount() const { return m_distributed; }
    qint64 RejectedStatusCount() const { return m_rejectedStatus; }

    // The control-module programs that take every scale's readings.
    static bool ControlModuleTakesReadings(int Program);
    // Programs of the control module whose barcode output a light reading releases.
    static bool ReleasesBarcodeOutput(int Program) { return Program == 12 || Program == 15; }
    static constexpr double BarcodeReleaseBelowKg = 300;
    static constexpr double DisplayResetBelowKg = 200;

Q_SIGNALS:
    // Step by step, in the order they run.
    void LightsByMass(int ScaleNo, bool ReadingValid, double Mass);
    // A valid reading below 300 kg while the control module runs program 12 or 15:
    // the first active Ethernet light module whose barcode output is on switches it off.
    void BarcodeOutputRelease(int ScaleNo, double Mass);
    // The control module (programs 7, 8, 9, 11, 12): the weight text is the mass,
    // or "xxxxx" for no valid reading.
    void ControlModuleReading(bool ReadingValid, const QString &WeightText, qint64 InvalidAtMs);
    // The remote-control receiver's weight (-10000 for none), with the control module.
    void RemoteControlWeight(double Weight);
    // An active LCD terminal (index 0..2) of this scale: mass text or "xxxxx".
    void TerminalReading(int TerminalIndex, bool ReadingValid, const QString &MassText, qint64 InvalidAtMs);
    // An active outer display (index 0..2) of this scale.
    void OuterDisplayReading(int DisplayIndex, const TScaleReading &Reading);
    // After every other step: the whole reading, for the status panels and anything
    // that only watches.
    void ReadingDistributed(const TScaleReading &Reading);

private:
    void ToMeasurementWindow(const TScaleReading &r);
    void ToPreviewScaleAndDevices(const TScaleReading &r);
    void ToRemoteLink(const TScaleReading &r);
    void ToWeighingWindows(const TScaleReading &r);

    TWeightOpt &m_options;
    QElapsedTimer m_start;
    TLiveMassWindow *m_trainWindow = nullptr;
    std::vector<TLiveMassWindow *> m_windows;
    qint64 m_distributed = 0;
    qint64 m_rejectedStatus = 0;
    qint64 m_lastStatusLog = -1000000;
};
