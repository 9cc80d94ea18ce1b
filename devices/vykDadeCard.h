#pragma once
// The input/output control module (MS8/MS16: eight inputs, eight outputs) with
// the program it runs and the four ROGER card readers it can poll.
//
// Besides switching its own outputs the module relays frames to devices on its
// field bus: two RFID reader channels and two LED displays. It is polled from
// its own step timer (one frame a step, then the wait for the answer on the
// response timer); the program chosen in the options decides what the frame
// is and what an answer does:
//   7      card reads relayed from the bus readers, outputs from the main window
//   8, 11  whole unattended passages with readers, displays, lights and barriers
//   9, 10  an output byte (10: the loading-to-target outputs)
//   12     ticket numbers from a barcode reader (a decimal number and CR LF)
//   14     up to four ROGER card readers on the module's serial line
//   others status polling only
// Everything runs on the main thread.

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "devices/vykDeviceLink.h"

class TCardRec;
class TConfig;
class TLoadWgt;
class TScale;
class TTrafficLight;
struct TResultTerminalWgt;

// Settings of one ROGER reader on the control module; section "ROGER_<Index>".
class TRogerParamItem
{
public:
    explicit TRogerParamItem(int index) : Index(index) {}

    int Index = 0;
    bool Active = false;
    int DeviceType = 1;  // the reader's address among the module's readers
    int Scl_Nbr = 1;     // scale number the reader belongs to
    int Type = 0;        // 0 entry barrier, 1 weighing and exit barrier
    bool PollTurn = false;

    void LoadFromConfig(TConfig &config);
    void Assign(const TRogerParamItem &source);
    // The first decimal digit of the bus address, as the reader expects it.
    char AddressDigit() const;
};

// One record of the module's field bus in an answer.
struct TDadeBusRecord
{
    int Id = 0;
    int Counter = 0;
    QByteArray Data;
};

class TDadeCard : public QObject
{
    Q_OBJECT
public:
    static constexpr int NoWeight = -10000;
    static constexpr int IgnoredCardId = -123; // a card record with this id ignores the read

    explicit TDadeCard(TScale *scale, QObject *parent = nullptr);
    ~TDadeCard() override;
    TDadeCard(const TDadeCard &) = delete;
    TDadeCard &operator=(const TDadeCard &) = delete;

    // ---- settings ----
    bool Active = false;
    QString Com;
    QString EthernetIP;
    int EthernetPort = 0;
    bool Ethernet = false;
    quint8 ProgramCode = 0; // 0 none, else 1 or 6..15
    int StepInterval = 1000; // pulse length and interval of the four step timers
    TScale *Scale = nullptr;
    std::vector<std::unique_ptr<TRogerParamItem>> RogerReaders;       // always four, indexes 0..3
    std::vector<std::unique_ptr<TRogerParamItem>> ActiveRogerReaders; // copies of the active ones
    // The loading records of scales 1..5; owned by the station options, never
    // freed here.
    std::array<TLoadWgt *, 5> LoadWgt{};
    // The light modules; the first active one of program 3 with lights for
    // scale 1 mirrors the module's outputs. Not owned.
    std::array<TTrafficLight *, 3> LightModules{};

    // ---- run-time state ----
    std::array<bool, 8> Inputs{};  // true: the input is active (its bit is 0)
    std::array<bool, 8> Outputs{};
    quint8 OutputByte = 0;
    QByteArray RxBuffer;
    bool LinkAlive = false;
    bool FrameValid = false;
    int NoResponseCount = 0;
    int FramesSent = 0;
    int FramesValid = 0;
    bool ProgramFrameDue = false;
    QByteArray PendingCommand;
    bool PlainPending = false;
    bool PulsePending = false;
    quint8 PulseMask = 0;
    int PulsePhase = 0;
    qint64 PulseStart = 0;
    bool SkipNextResponse = false;
    bool ResetFlag = false;
    QString WeightText;
    int WeightValue = NoWeight;
    qint64 WeightTakenMs = -1; // when WeightValue was last set (TLoadWgt::NowMs)
    quint8 State8 = 0, State11 = 0, State9 = 3;
    int LightState = 0; // programs 7 and 11, kept by the main window's timer
    qint64 StateTime = 0, StateTime2 = 0;
    std::array<QString, 8> CardSlots;
    std::array<int, 8> ReadCounters{};
    bool FirstRead = false;
    QString LastCardNumber;
    std::unique_ptr<TCardRec> Card;
    int LastCardReader = 2; // 2 or 3, written by the main window's card handler
    bool ReadingValid = false;
    bool ReadingNumeric = false;
    bool Busy = false;
    bool ExitArmed = false;
    QString OverrideText; // program 11: "", "OK" or "N:<mass>"
    QString LastSentText;
    int AttributeCounter = 51;
    qint64 LastNumberTime = -1;
    int PendingScaleIndex = 0;
    int RetryTicks = 0;
    std::array<bool, 4> StepFlags{};

    TDeviceLink Link;
    QTimer StepTimer;
    QTimer ResponseTimer;
    QTimer ExitTimer;   // 3000 ms, program 11
    QTimer RetryTimer;  // 1000 ms, program 14
    std::array<QTimer, 4> StepTimers; // program 1

    // Milliseconds since the module was created; replaceable by tests.
    std::function<qint64()> Clock;

    // ---- events (each may be unset) ----
    std::function<void(int kind)> OnModuleCardRead; // 0 new card, 1 "OK" confirmed at input 1
    std::function<void(int scaleIndex, int input1, int input2)> OnModuleInputs;
    std::function<double(int reader, const QString &card)> OnModuleCardCheck; // a mass or -1
    std::function<void(int scaleIndex, TResultTerminalWgt &result)> OnModuleWeighingRequest;
    std::function<void()> OnModuleReadError;
    std::function<void(int number)> OnModuleNumber;
    // Program 14: the terminal module identifies the vehicle of a card read at a
    // reader of a scale (fills Card); the scale checks a weighing request (true:
    // accepted); a barrier opens; the weighing is registered; the scale's
    // transmission still waits for its confirmed weighing.
    std::function<void(int scaleIndex, const QString &card)> OnIdentifyVehicle;
    std::function<bool(int scaleIndex)> OnCheckWeighingRequest;
    std::function<bool(int scaleIndex)> IsWeighingRequestPending;
    std::function<void(int scaleIndex)> OnOpenLeftBarrier;
    std::function<void(int scaleIndex)> OnRegisterWeighing;
    std::function<bool(int scaleIndex)> IsConfirmPending;

    // Replaces the copies by fresh copies of the active configured readers, the
    // first of them holding the poll turn.
    void RebuildActiveRogerReaders();

    void Start(bool showErrors);
    void Close();
    bool Connect(bool showErrors);
    bool IsOpen() const { return Link.IsOpen(); }
    bool IsConnected() const { return Link.IsOpen(); }
    // pulse: the outputs go back after the pulse; mode -1 and 0 invert the
    // outputs of the mask, 1 switches them on.
    void SetOutputs(bool pulse, int mode, quint8 mask);
    void SetWeight(const QString &text);
    // Program 1: raises step flag 1..4 for one step interval.
    void StartStep(int step);

    // ---- frames (exposed for the tests) ----
    static QByteArray ModuleFrame(const QByteArray &payload);
    static QByteArray StatusPollFrame() { return ModuleFrame({}); }
    static QByteArray OutputCommandFrame(quint8 outputs);
    static QByteArray ReaderQuery(int channel);
    static QByteArray ReaderCommand(int channel, quint8 p);
    static QByteArray DisplayText(int channel, const QByteArray &text, quint8 attribute, quint8 command = 0x10);
    static QByteArray DisplayBlank(int channel);
    static QByteArray NumberBlock(const QString &weightText, quint8 attribute);
    static QByteArray DisplayNumber(int channel, const QString &weightText, quint8 attribute);
    static QByteArray RogerPoll(char address);
    static QByteArray RogerRelease(char address);
    static quint8 RogerCheck(const QByteArray &bytes);
    // A module answer is whole when its length byte says so.
    static bool IsWholeFrame(const QByteArray &frame);
    static bool ChecksumMatches(const QByteArray &frame);
    static std::vector<TDadeBusRecord> BusRecords(const QByteArray &frame);
    static int WeightValueOf(const QString &text);

    // The steps the timers run; public so that tests may drive them.
    void StepTick();
    void SendNextFrame();
    void ResponseTimeout();
    bool ParseResponse();
    // The frame a due step of the program sends (empty: the status poll).
    QByteArray ProgramFrame();

private:
    qint64 Now() const { return Clock(); }
    void LinkOpened();
    void LinkClosed();
    void Received(const QByteArray &chunk);
    QByteArray Frame8();
    QByteArray Frame11();
    QByteArray Frame9or10();
    QByteArray FrameRoger();
    bool SendPendingCommand(QByteArray &frame);
    void ParseModuleAnswer(const QByteArray &frame);
    bool ParseNumber();
    bool ParseRoger();
    bool ProcessCards(const std::vector<TDadeBusRecord> &records, const std::function<bool(int id)> &take);
    void PulseStep();
    void MirrorLightModule();
    void Respond8(const std::vector<TDadeBusRecord> &records);
    void Respond11(const std::vector<TDadeBusRecord> &records);
    void Go8(int state, bool stamp = true);
    quint8 NumberAttribute();
    quint8 OkAttribute();
    quint8 ErrorAttribute();
    QByteArray DoubleNumberFrame();
    QByteArray DoubleTextFrame(const QByteArray &text, quint8 attribute);
    QByteArray ReaderAndNumber(int readerChannel, quint8 p);
    QByteArray SingleText(int channel, const QString &text, quint8 attribute);
    void ExitTimerTick();
    void RetryTick();
    bool Input(int number) const { return Inputs[size_t(number - 1)]; }

    QElapsedTimer m_created;
};
