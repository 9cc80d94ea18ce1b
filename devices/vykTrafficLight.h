#pragma once
// A traffic-light and barrier module (lights, barriers, induction loops and
// barcode inputs on its outputs and inputs), section "TrafficLightMod_<n>".
//
// The module keeps a copy of its eight inputs and eight outputs and tells its
// owner after every exchange (Changed); it never decides which lamp to light.
// The light control queues output requests (QueueOutputs) and the module sends
// them on its next poll step. Three programs talk to a device of their own:
//   0 "Standard 2R 2G"  an ASCII digital I/O module on a serial line,
//   1 "Ethernet Module" an Ethernet I/O module speaking Modbus TCP,
//   6 "KMTronic USB"    a USB relay board, written only.
// The other programs only hold the settings; the light control switches their
// outputs through the control module, the scale indicator or the LCD terminals.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>

#include "devices/vykDeviceLink.h"

class TConfig;

struct TTrafficLightScaleLights
{
    bool Scl = false;
    int RedLgtLeftS = 0;
    int RedLgtRightS = 0;
    int RedLgtLeftOuterS = 0;
    int RedLgtRightOuterS = 0;
    int LogicGreenLgtRightS = 0;
    int LogicGreenLgtLeftS = 0;
};

// Barrier states as the light control last showed them.
enum : quint8 { BarrierClosed = 0, BarrierOpen = 1, BarrierNotConfigured = 255 };

struct TTrafficLightScaleBarriers
{
    bool SclBarrier = false;
    int OutBarrierLeftOpen = 0;
    int OutBarrierLeftClose = 0;
    int OutBarrierRightOpen = 0;
    int OutBarrierRightClose = 0;
    int InBarrierLeftOpen = 0;
    int InBarrierRightOpen = 0;
    int InBarrierLeftCut = 0;
    int InBarrierRightCut = 0;
    quint8 LastLeftState = BarrierNotConfigured;
    quint8 LastRightState = BarrierNotConfigured;
};

using TOutputs8 = std::array<bool, 8>;

class TTrafficLight : public QObject
{
    Q_OBJECT
public:
    // Protocol states of the poll cycle.
    enum : int { StateStart = 0, StateInputsRead = 1, StateOutputsRead = 2, StateWritePending = 3, StatePulsePending = 4 };

    explicit TTrafficLight(int number, QObject *parent = nullptr);
    ~TTrafficLight() override;

    int Number = 0; // names the section; 0 is the module of the gate program
    bool Active = false;
    QString Com;
    bool RedLgtAuto = false;
    bool GreenLgtAuto = false;
    QString EthernetIP;
    int EthernetPort = 502;
    int ModeDefIndex = 2;
    int LightMode = 2;       // work mode: 0 automatic, 1 semi-automatic, 2 manual; starts at ModeDefIndex
    // A value that names one of the three work modes.
    static bool IsLightMode(int Mode) { return Mode >= 0 && Mode <= 2; }
    bool BarrierPageSwitch = false;
    int DeviceType = 0;      // program 1: 0 E1212 (8 inputs), 1 E1214 (6 inputs)
    int SoftType = 0;        // the module's program 0..9
    std::array<TTrafficLightScaleLights, 5> Lights{};
    std::array<TTrafficLightScaleBarriers, 5> Barriers{};
    int iniBarcodeInNbr = 0;
    int iniBarcodeOutNbr = 0;
    int InductiveLoopInNbr = 0;
    int InductiveLoopOutNbr = 0;
    bool InductiveLoopInState = false;
    bool InductiveLoopOutState = false;

    // ---- run-time state ----
    TOutputs8 Inputs{};
    TOutputs8 Outputs{};
    TOutputs8 ToggleRequests{};
    TOutputs8 PulseRequests{};
    int ProtocolState = StateStart;
    bool LinkAlive = false;
    int MissedResponses = 1;
    // Set while the scales are being closed; the light control leaves the module alone.
    bool Closing = false;
    QByteArray RxBuffer;

    TDeviceLink Link;
    QTimer PollTimer;     // 400 ms, one request per tick
    QTimer ResponseTimer; // 1600 ms, no answer / reconnect

    // The inputs read from an Ethernet module also go to the vehicle-position
    // protection; set by its owner.
    std::function<void(const TOutputs8 &inputs)> OnProtectInputs;

    void LoadFromConfig(TConfig &config);
    // Scale position 0..4.
    bool HasBarrierForScale(int index) const;
    bool HasLightsForScale(int index) const;

    // Opens the module's own link (programs 0, 1 and 6) when it is active and
    // closed; a port that cannot be opened is reported when showMessage is set.
    // Afterwards the response timer keeps retrying silently.
    void Open(bool showMessage = true);
    void Close();
    bool IsConnected() const { return LinkAlive; }
    // ORs the requested outputs into the pulse or toggle requests.
    void QueueOutputs(const TOutputs8 &outputs, bool pulse);

    // ---- frames (exposed for the tests) ----
    static QByteArray AsciiReadFrame();
    static QByteArray AsciiWriteFrame(quint8 outputs);
    static QByteArray ModbusReadOutputsFrame();
    static QByteArray ModbusReadInputsFrame(int deviceType);
    static QByteArray ModbusWriteOutputsFrame(quint8 outputs);
    static QByteArray ModbusPulseFrame(int output); // output index 0..7
    static QByteArray RelayFrame(int relay, bool on); // relay 1..8
    static quint8 ToByte(const TOutputs8 &bits);
    static TOutputs8 FromByte(quint8 byte);

    // The steps the timers run; public so that tests may drive them.
    void PollStep();
    void ResponseTimeout();

Q_SIGNALS:
    // After every exchange, a missed answer and every reconnect attempt.
    void Changed();

private:
    void ConfigureLink();
    bool ConnectLink(bool showMessage);
    bool HasOwnLink() const { return SoftType == 0 || SoftType == 1 || SoftType == 6; }
    void LinkOpened();
    void LinkClosed();
    void Received(const QByteArray &chunk);
    void Accept();
    bool StepAscii();
    bool StepModbus();
    bool StepRelay();
    void ParseAscii();
    void ParseModbus(const QByteArray &reply);
};
