#pragma once
// An outer weight display beside the scale, section "Display_<n>" (n = 1..3).
//
// The display belongs to one scale and talks one of seven protocols over a
// serial port or TCP; the graphic kind writes a picture file that the
// display's own software shows instead. It cycles on its own 300 ms step: the
// live weight of its scale, a text, a scrolling text, the last weighing's
// result alternating with "OK" and the plate number, or a blank screen. The
// reading distributor writes each reading into it (SetReading); the main
// window, the weighing window and its control strip change what it shows
// through SetMode.

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <vector>

#include "devices/vykDeviceLink.h"

class TConfig;

class TDisplay_Outer : public QObject
{
    Q_OBJECT
public:
    // Protocols (DeviceType).
    enum : int { Ostra = 0, LedIT = 1, Adris = 2, GraphicLed = 3, Schenck = 4, RgbSerial = 5, Soehnle = 6 };
    // The serial speed of speed code 0.
    static constexpr int DefaultBaudRate = 9600;
    // Modes: 0 weight; 1 show the text now; 2 repeat the last text; 3 start
    // scrolling; 4 and 5 stop scrolling, then weight. For "LedIT" 1..4 are the
    // steps of its speed set-up.
    enum : int { ModeWeight = 0, ModeText = 1, ModeRepeat = 2, ModeScroll = 3, ModeStopScroll = 4, ModeStopScroll2 = 5 };

    explicit TDisplay_Outer(int index, QObject *parent = nullptr);
    ~TDisplay_Outer() override;

    int Index = 0;
    bool Active = false;
    QString Com;
    int ScaleIdx = 0;
    int BautRateIndex = 0;
    bool TrafficLightDB = false;
    bool ProtocolType = false;
    int DeviceType = 0;
    bool IsManualDisplayControl = false;
    bool IsOkAfterWgt = true;
    bool IsCarNrAfterWgt = false;
    bool IsAdvertActive = false;
    QString AdvertText;
    bool Ethernet = false;
    QString EthernetIP;
    QString EthernetPort;
    int GraphicWidth = 160;
    int GraphicHeight = 112;
    QString GraphicFilePath;
    // The plate and mass of the last weighing stored on this display's scale (not for
    // masses typed by hand); the display shows them after the weighing.
    QString LastCarNumber;
    double LastMass = 0;

    // ---- run-time state ----
    bool LinkFlag = false;   // may send
    bool BlankFlag = false;
    int Mode = ModeWeight;
    int NextMode = ModeWeight;
    QString Text;            // the text to show
    QString LastText;        // the last text sent
    bool ForceRefresh = false;
    bool WeightVisible = false;
    bool AutoText = false;   // the control strip's "AUTO"
    int AltStep = 0;         // 0 mass, 1 "OK", 2 plate
    // The reading of the display's scale, as the distributor gives it.
    bool ReadingValid = false;
    QString WeightText;
    double Mass = 0;
    bool LightFlag = false;
    bool StateFlag = true;
    // The last weighing, shown after it alternating with "OK" and the plate.
    double AfterWeighingMass = 0;
    QString AfterWeighingPlate;
    // The plate of the vehicle in the weighing window.
    QString PlateText;
    QByteArray RxBuffer;

    TDeviceLink Link;
    QTimer StepTimer;       // 300 ms
    QTimer ModeDelayTimer;  // the delay of SetMode
    QTimer AlternationTimer;

    void LoadFromConfig(TConfig &config);

    void Open(bool prepare = true);
    bool Connect(bool messages);
    void Close();
    bool IsConnected() const { return LinkFlag; }
    // Before the scales close: a display showing a text goes back to the
    // weight at once and blanks until it connects again.
    void Blank();
    void SetMode(int seconds, int mode, bool refresh, const QString &text);
    void SetWeightVisible(bool on);
    void SetAutoText(bool on);
    void SetReading(bool valid, const QString &weightText, double mass, bool state = true);
    // The options' test of a "LedIT" display on a port: runs its speed set-up.
    void TestOutput(const QString &portName, int baudIndex);
    // Draws the graphic display's picture and saves it; false when it could
    // not be saved (the previous picture stays).
    bool RenderGraphicFile(const std::vector<double> &axles, const QStringList &lines);
    QImage GraphicPicture(const std::vector<double> &axles, const QStringList &lines) const;

    // ---- frames (exposed for the tests) ----
    static QByteArray OstraFrame(const QString &text, bool valid);
    static QByteArray OstraBlank();
    static QByteArray LedItFrame(const QString &text, char light, char status, bool withLight, bool withStatus);
    static QByteArray LedItSpeedFrame(int baudIndex);
    static QByteArray AdrisText(const QByteArray &text, quint8 attribute);
    static QByteArray AdrisScrollStart(int lastTextLength);
    static QByteArray AdrisScrollStop();
    static QByteArray SchenckFrame(const QString &weightText, bool valid);
    static QByteArray RgbFrame(const QString &text);
    static QByteArray SoehnleFrame(const QString &text, bool valid);
    static QString RightAligned(const QString &text, int places, QChar longFill = QLatin1Char(' '));

    // The step the timer runs; public so that tests may drive it.
    void Step();
    void AlternationTick();

private:
    void ConfigureLink();
    void LinkOpened();
    void LinkClosed();
    bool SendStep();
    bool StepLedIt();
    bool StepAdris();
    QByteArray BlankFrame() const;
    QString WeightField(int places, const QString &invalid) const;
    void StartAlternation();
    bool Write(const QByteArray &bytes) { return Link.Write(bytes); }

    int m_nextInterval = 0; // a step interval asked for once (LedIT set-up)
    int m_setupBaudIndex = -1;
    QImage m_pendingPicture;
    int m_pictureTries = 0;
    QTimer m_pictureRetry;
};
