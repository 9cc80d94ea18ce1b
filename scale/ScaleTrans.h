#pragma once
// The link between one scale and its weighing indicator: a serial port or a TCP
// socket, the poll and no-response timers, the receive buffers and the
// per-protocol state. Which handlers, timers and commands a protocol code uses
// is data (scale/ScaleProtocols.h); the parsers are methods of this class, one
// per indicator model, spread over scale/parsers_*.cpp by family.
//
// Everything runs on the main thread inside port, socket and timer events;
// nothing here blocks or opens a nested event loop.

#include <QByteArray>
#include <QList>
#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>

#include "core/vykPlatform.h"

enum class TTimeoutVariant : quint8;
class QSerialPort;
class QTcpSocket;
struct TProtocolDef;

// The alibi entry of a confirmed weighing.
struct TAlibiEntry
{
    double Mass = 0;
    int Number = 0;
    TDateTime StampTime = 0;
    bool operator==(const TAlibiEntry &o) const = default;
};

class TScaleTrans : public QObject
{
    Q_OBJECT
public:
    // Parser signatures: text protocols take the chunk as 8-bit text, byte
    // protocols the chunk with the index of its last byte.
    using TTextParser = bool (TScaleTrans::*)(const QByteArray &Text);
    using TBytesParser = bool (TScaleTrans::*)(const QByteArray &Bytes, int HighIndex);
    using TStep = void (TScaleTrans::*)();

    explicit TScaleTrans(int ScaleNo, QObject *parent = nullptr);
    ~TScaleTrans() override;

    // ---- settings and state (one scale) ---------------------------------------
    QTimer *ConnectTimer = nullptr; // 4000 ms, one shot: a TCP connection that never comes up
    QString Host;
    QString PortText;
    std::array<bool, 6> OutputStates{};
    std::array<bool, 6> RequestedOutputs{};
    std::array<bool, 4> InputStates{};
    bool OutputsPending = false;
    bool StableRequired = true;
    bool ZeroAutoEnabled = false;
    int ZeroAutoMin = -20;
    int ZeroAutoMax = 60;
    int ZeroAutoTime = 5;
    qint64 ZeroAutoSince = 0;
    int ScaleNo = 0;
    QSerialPort *ComPort = nullptr;
    QTcpSocket *Socket = nullptr;
    quint8 ProtocolCode = 0;
    quint8 ScaleKind = 0;
    QTimer *PollTimer = nullptr;
    QTimer *ResponseTimer = nullptr;
    QString WeightText = QStringLiteral("xxxxx");
    bool OutOfRange = false;
    bool DataReceived = true;
    bool FrameUnreadable = false;
    // The unit of the last refused reading (RefuseWeightUnit), so that a unit is
    // logged once while it lasts; cleared by a reading in a unit that is read.
    QByteArray RefusedUnit;
    int MinConfirmWeight = 0;
    bool ZeroRequest = false;
    bool StopStream = false;
    QByteArray ServerUser;
    QByteArray ServerPassword; // held in memory only; never logged
    bool IsTcp = false;
    bool WaitingForConfirmed = false;
    double MinMassSeen = -100000.0;
    std::function<int(int Kind, const QByteArray &Data)> OnRecordData;
    std::function<void(int ScaleNo, double Gross, double Tare, TDateTime StampTime)> OnIndicatorWeighing;
    std::function<int(const QByteArray &Data)> OnTrainRecord;
    // Code 35: the indicator's answer to the input query names the weighbridges
    // its outputs switched on (the input pattern as one character, "1".."7").
    std::function<void(const QString &Bridges)> OnBridges;
    QByteArray RxText;
    QByteArray RxBytes;
    int NoResponseCount = 0;
    double LastWeight = 0;
    qint64 LastWeightChange = 0;
    int DsdMode = 0;
    TAlibiEntry AlibiEntry;
    TAlibiEntry KeptAlibiEntry;
    double ConfirmedWeight = 0;
    bool LogTransmission = false;
    int IndicatorAddress = 0;

    // Sequence states of the protocols that talk in steps (powers of two).
    quint16 SeqState = 1;      // 3, 51, 53, 87
    quint16 PreciaState = 1;   // 2
    quint16 BinState = 1;      // 4, 88
    quint16 ScalexState = 1;   // 35
    quint16 RiceState = 1;     // 61
    quint16 DdpState = 1;      // 19
    quint16 SmartState = 1;    // 21, 74
    quint16 It3000State = 1;   // 22
    quint16 Micro94State = 1;  // 29
    quint16 DynState = 1;      // 42
    quint16 MettlerState = 2;  // 24
    quint16 PfisterState = 1;  // 37
    quint16 SchenckDynState = 1; // 40
    quint16 ScMinState = 1;    // 48
    quint16 RiceCmdState = 1;  // 62, 64
    int DdpRequestCount = 0;   // 19

    // Raw-log masking: a login sequence registers the secrets it sends; every
    // occurrence is replaced by "***" before a line reaches the raw log.
    QList<QByteArray> RawLogSecrets;

    // ---- clock and small routines -----------------------------------------
    // Milliseconds since construction, from a monotonic clock: a change of the
    // system time never moves stability, auto-zero or time-outs.
    qint64 ElapsedMs() const;
    static std::array<bool, 8> ByteToBits(quint8 Value);
    // Two check characters over all of Bytes: high nibble + 0x30 first, low nibble + 0x30 second.
    static QByteArray XorCheckChars(const QByteArray &Bytes);
    static TAlibiEntry EmptyAlibiRecord() { return TAlibiEntry(); }
    void KeepAlibiRecord() { KeptAlibiEntry = AlibiEntry; }
    void ClearInputStates() { InputStates.fill(false); }
    void ClearOutputStates() { OutputStates.fill(false); }
    void ClearRequestedOutputs() { RequestedOutputs.fill(false); }

    // ---- configuration and link -----------------------------------------------
    bool ConfigureSerial(int Kind, int Code, int FlowIdx, int StopIdx, int ParityIdx, int DataIdx, int BaudIdx,
                         int MinWeight, const QString &PortName);
    bool ConfigureSerialFlintec(int Kind, int Code, int FlowIdx, int StopIdx, int ParityIdx, int DataIdx,
                                int BaudIdx, int MinWeight, const QString &PortName);
    bool ConfigureSerialDisplay(int Kind, int Code, int FlowIdx, int StopIdx, int ParityIdx, int DataIdx,
                                int BaudIdx, int MinWeight, const QString &PortName);
    bool ConfigureTCP(int Kind, int Code, const QString &PortText, const QString &Host, int MinWeight);
    void Open();       // serial
    void OpenSocket(); // TCP, arms ConnectTimer
    void Close();
    bool IsLinkUp() const;
    const TProtocolDef *Protocol() const { return m_def; }

    // ---- reading road ------------------------------------------------------
    void PublishWeight(const QString &Text, bool Valid, const QString &ExtraText, int State);
    void RequestConfirmedWeight();
    void CancelConfirmedWeight();
    void CheckAutoZero(double Weight);
    void ShowStabilityInfo(const QString &Text, const QColor &FontColor, const QColor &PanelColor);
    void SetStopStream(bool Value);
    void SetIndicatorOutputs(const std::array<bool, 8> &Values, bool Absolute);
    void WriteRawLog(const QByteArray &Text);
    // The raw log's file for a moment (hourly files per scale).
    QString RawLogFileName(const QDateTime &When) const;

    // ---- event handlers (public so tests and benchmarks can drive them) --------
    void PollTimerTick();
    void PollStep();
    void ResponseTimeout();
    void ConnectWatchdogTick();
    // The time-out of the indicators that send only on an event (codes 59, 60, 75, 78).
    void IndicatorEventTimeout(TTimeoutVariant Variant);
    void ReopenPort();
    void ReconnectSocket();
    void ConnectSocket();
    void PortOpened();
    void PortRxChar();
    // The serial device went away: the reading is cleared and the cause reported.
    void LinkLost(const QString &Why);
    void PortClosed();
    void SocketConnected();
    void SocketDataAvailable();
    void SocketClosed();
    // Hands received bytes to the protocol's parser exactly as a receive event
    // does, without the timers; returns the parser's result.
    bool FeedParser(const QByteArray &Chunk);
    // Whether the indicator streams its records unasked (its parser is then fed
    // byte by byte), rather than answering one request at a time.
    bool StreamsRecords() const;

    // ---- the common tail of a parsed weight -------------------------------------
    // A good reading: OutOfRange off, WeightText := Text, published as a weight.
    void PublishGood(const QString &Text);
    // Whether a text may be published as a valid weight.
    static constexpr int kMaxWeightDigits = 11;
    // No indicator shows more decimals than five (X.XXXXX).
    static constexpr int kMaxWeightDecimals = 5;
    static bool IsWeightText(const QString &Text);
    // The one form in which any code publishes a weight: blanks, control
    // characters and no-break spaces trimmed off, no plus sign, the station's
    // decimal separator, no separator at either end, at most
    // kMaxWeightDecimals decimals. Empty when the text is no weight.
    static QString CanonicalWeightText(const QString &Text);
    // A record whose weight runs past the indicator's weight field (a damaged
    // record lengthened by a run of digits, a line longer than the record) is no
    // reading: nothing is published and the rejection is logged.
    void RejectOverlongRecord(const QByteArray &Record);
    // Whether Text holds at most FieldDigits digits, the most the indicator's
    // weight field holds; otherwise the record is rejected as above.
    bool WeightFitsField(const QString &Text, int FieldDigits, const QByteArray &Record);
    // A reading in a unit the station does not convert to kilograms is no reading:
    // the dashes with strtxtWeightUnitRefused are published (no weighing completes on
    // them) and the refusal is logged once per unit.
    void RefuseWeightUnit(const QByteArray &Unit);
    // The dashes with the out-of-range text.
    void PublishOutOfRange();
    // The confirmed-weighing steps once a record's gross, stability and value are
    // known; runs CheckAutoZero when no confirmed weighing waits and AutoZero is set.
    struct TTailArgs
    {
        double Value = 0;
        bool IsGross = true;
        bool Stable = true;
        bool StampZeroAuto = false;
        bool AutoZero = false;
        int AlibiNumber = 0;
    };
    void ConfirmTail(const TTailArgs &Args);
    // Software stability: LastWeight follows the value.
    void TrackStability(double Value);
    bool SettledFor(qint64 Ms, bool Strict) const;
    // Texts: "." and "," become the station's decimal separator.
    static QString ReplaceSeparators(QString Text);
    static QString StripLeadingZeros(const QString &Text);
    // General float-to-text with the station's separator (shortest form).
    static QString FloatText(double Value);
    static bool ToNumber(const QString &Text, double &Value);

    // ---- parsers: status-byte records -------------------------------------
    bool ParseVishayVT200(const QByteArray &Text);
    bool ParseDiniArgeoPrint(const QByteArray &Text);
    bool ParseRinstrumAuto(const QByteArray &Bytes, int HighIndex);
    bool ParseRiceLake480Weightronix(const QByteArray &Text);
    bool ParseHbmWE2110(const QByteArray &Bytes, int HighIndex);
    bool ParseCasNT570A(const QByteArray &Bytes, int HighIndex);
    bool ParseBilanciaiCB(const QByteArray &Bytes, int HighIndex);
    bool ParsePfisterDWT410(const QByteArray &Bytes, int HighIndex);
    bool ParseOstraEpd1(const QByteArray &Bytes, int HighIndex);

    // ---- parsers: status characters, plain weights, fixed-length lines and
    // STX-ETX / byte-buffer records ----------------------------------------
    enum TCardinalStep : quint8 { csWeight = 1, csZero = 2 };
    quint8 CardinalStep = csWeight; // 64: which answer the last request expects
    bool ParseOstra83N(const QByteArray &Bytes, int HighIndex);
    bool ParseSchenckDDP8672(const QByteArray &Bytes, int HighIndex);
    bool ParsePfisterDWT410MD(const QByteArray &Bytes, int HighIndex);
    bool ParseAsm4504(const QByteArray &Text);
    bool ParseFlintecContinuous(const QByteArray &Text);
    bool ParseRiceLake480Cardinal(const QByteArray &Text);
    bool ParseSensocarSC01(const QByteArray &Bytes, int HighIndex);
    bool ParseBaykonContinuous1(const QByteArray &Bytes, int HighIndex);
    bool ParseBaykonContinuous2(const QByteArray &Bytes, int HighIndex);
    bool ParseSoehnleLarge(const QByteArray &Text);
    bool ParseDunarSE01(const QByteArray &Bytes, int HighIndex);
    bool ParsePreciaMasterD(const QByteArray &Bytes, int HighIndex);
    bool ParseRiceLake480Toledo(const QByteArray &Text);
    bool ParseStx13Continuous(const QByteArray &Text);
    bool ParseRinstrumPrint(const QByteArray &Text);
    bool ParseTruckmate(const QByteArray &Text);
    bool ParseWagetechnikUsbBox(const QByteArray &Text);
    bool ParseBilanciaiExtended(const QByteArray &Text);
    bool ParseSchenckModbusTcp(const QByteArray &Text);
    bool ParseSmart(const QByteArray &Text);
    bool ReadSmartLine(const QByteArray &Line);
    bool ParseSoehnle3010(const QByteArray &Text);
    bool ParseGse350(const QByteArray &Bytes, int HighIndex);
    bool ParseFairbanksContinuous(const QByteArray &Bytes, int HighIndex);
    bool ParseFawagZot3(const QByteArray &Bytes, int HighIndex);
    bool ParseTscaleContinuous(const QByteArray &Bytes, int HighIndex);
    bool ParseDiniArgeoDFWKR(const QByteArray &Bytes, int HighIndex);
    bool ParseMatrixII(const QByteArray &Bytes, int HighIndex);
    void StepCardinal();
    void OpenedCardinal();

    // ---- request steps with a state of their own ------------------------------
    void StepPfister();
    void OpenedPfister();

    // ---- command-and-answer, check-character and 920i protocols with alibi --------
    // Step values of ScalexState (35), PreciaState (2), BinState (4, 88) and RiceState (61).
    enum TScalexStep : quint16 { sxWeight = 1, sxAlibi = 2, sxClock = 4, sxOutput = 8, sxInput = 16 };
    enum TPreciaStep : quint16 { psEcho = 1, psWeight = 2, psStableCmd = 4, psStableWeight = 8 };
    enum TLD5218Step : quint16 { ldWeight = 1, ldAlibi = 2 };
    enum TAnalogicStep : quint16 {
        anWeight = 1, anSave1 = 2, anSave2 = 4, anCancel1 = 8, anCancel2 = 16,
        anZero1 = 32, anZero2 = 64, anOutRead = 128, anOutWrite = 256
    };
    enum TRiceLakeStep : quint16 { rlWeight = 1, rlAlibi = 2, rlZero = 4, rlOutStat = 8, rlOutCmd = 16 };
    // One platform of an axle-pad indicator (13 with ScaleKind 2).
    struct TPlatformState
    {
        int State = 5; // 0 stable, 1 unstable, 2 out of range, 5 no such platform
        double Value = 0;
        QString Text;
    };
    std::array<TPlatformState, 4> Platforms{};
    int OstraDisplayA = 0;
    int OstraDisplayB = 0;
    bool ParseHbmWE2108(const QByteArray &Text);
    bool ParseScalexCC(const QByteArray &Text);
    bool ParsePreciaI200(const QByteArray &Text);
    bool ParseFlintecFT11(const QByteArray &Text);
    bool ParseSchenckF(const QByteArray &Text);
    bool ParseLD5218(const QByteArray &Bytes, int HighIndex);
    bool ParseAnalogicAN3060(const QByteArray &Text);
    bool ParseOstraDisplay(const QByteArray &Text);
    bool ReadOstraDisplayRecord();
    bool ParseRiceLake920iContinuous(const QByteArray &Text);
    void StepScalex();
    void StepPrecia();
    void StepFlintecFT11();
    void StepLD5218();
    void StepAnalogic();
    void StepRiceLake();
    void OpenedScalex();
    void OpenedPrecia();
    void OpenedLD5218();
    void OpenedAnalogic();
    void OpenedRiceLake();
    // Modbus CRC-16 (start 0xFFFF, reflected polynomial 0xA001).
    static quint16 Crc16Modbus(const QByteArray &Bytes);
    // Command protocols whose confirmed weighing fetches the indicator's alibi number.
    enum TMettlerStep : quint16 { mtWeight = 2, mtZero = 4, mtAlibi = 8, mtClock = 256 }; // MettlerState (24)
    enum TFlintecFastStep : quint16 { ffWeight = 1, ffAlibi = 8, ffZero = 16 };          // SeqState (87)
    bool ParseMettlerToledoAuto(const QByteArray &Text);
    bool ReadMettlerAnswer(const QByteArray &Text);
    bool ParseFlintecFast(const QByteArray &Text);
    void StepMettler();
    void StepFlintecFast();
    void OpenedMettler();
    void OpenedFlintecFast();
    // Polled request-and-answer protocols.
    enum TSchenckStep : quint16 { ssWeight = 1, ssZero = 2 }; // DdpState (19)
    bool TwoFrameToggle = false; // 5: the status answer is expected
    int LoneAckCount = 0;        // 19: answers that were one ACK only, in a row
    bool ModbusZeroSent = false; // 86: the answer to the zero coil write is expected
    bool ParseOstra82basic(const QByteArray &Text);
    bool ParseOstraEpd2(const QByteArray &Text);
    bool ParseRiceLake480Command(const QByteArray &Text);
    bool ParseSchenckDDP8785(const QByteArray &Text);
    bool ParsePreciaModbus(const QByteArray &Text);
    void StepOstra82basic();
    void StepRiceLake480Command();
    void StepSchenckDDP8785();
    void StepPreciaModbus();
    void OpenedRiceLake480Command();
    void OpenedSchenckDDP8785();
    // Rinstrum R320 (SeqState): weight, confirmed weight, mode key, alibi record,
    // zero and the six clock registers.
    enum TR320Step : quint16 {
        rsWeight = 1, rsConfirm = 2, rsModeKey = 4, rsAlibi = 8, rsZero = 16,
        rsYear = 32, rsMonth = 64, rsDay = 128, rsHour = 256, rsMinute = 512, rsSecond = 1024
    };
    bool ParseRinstrumR320(const QByteArray &Text);
    void StepRinstrumR320();
    // SC-min/SC-1/SC-4 (ScMinState).
    enum TScMinStep : quint16 { smRead = 1, smZeroSent = 2, smSelect4 = 4, smSelect8 = 8, smOutputsRead = 16, smOutputsSent = 32 };
    bool ParseScMin(const QByteArray &Text);
    void StepScMin();
    void OpenedScMin();
    // SMART Auto (SmartState): TG weight, AZ zero, DR alibi number, EK outputs,
    // TK input and output states, WT, EU clock, OD/KA records, WN platform choice.
    enum TSmartStep : quint16 {
        saWeight = 1, saZero = 2, saAlibi = 4, saOutputs = 8, saStates = 16, saWt = 32, saClock = 64,
        saRecord = 128, saRecordAck = 256, saPlatform = 512
    };
    bool ParseSmartAuto(const QByteArray &Bytes, int HighIndex);
    void StepSmartAuto();
    void OpenedSmartAuto();

    // ---- parsers: CR LF lines, start/end character records, records collected
    // up to LF and status-byte records (A/B, Cardinal, Precia Molen) ----------
    bool ParseRadwagPue(const QByteArray &Text);
    bool ParseSartoriusMaxxis5(const QByteArray &Text);
    bool ParseLaumasContT(const QByteArray &Text);
    bool ParseCardinalRequest(const QByteArray &Text);
    bool ParseStx13CrLf(const QByteArray &Text);
    bool ParseCasDbIIPlus(const QByteArray &Text);
    bool ParseMettlerSpider(const QByteArray &Text);
    bool ParseOhausContinuous(const QByteArray &Text);
    bool ParseOhausOnRequest(const QByteArray &Text);
    bool ParseFbCardinalDemand(const QByteArray &Text);
    bool ParseOstraPrint(const QByteArray &Text);
    bool ParseMatrixIIAuto(const QByteArray &Text);
    bool ParseMicro94B(const QByteArray &Text);
    bool ParseIT3000(const QByteArray &Text);
    bool ParseIT3000SysTecAuto(const QByteArray &Text);
    bool ParseMettlerInd310(const QByteArray &Text);
    bool ParseSchenckDlz(const QByteArray &Text);
    bool ParseS19Continuous(const QByteArray &Bytes, int HighIndex);
    bool ParseDiniArgeo3590(const QByteArray &Bytes, int HighIndex);
    bool ParseSchenckDta(const QByteArray &Bytes, int HighIndex);
    bool ParseFbCardinalContinuous(const QByteArray &Text);
    bool ParsePreciaMolenAuto(const QByteArray &Text);
    bool HandleStxLfRecord(bool Decimal, bool AutoZero, bool KeepOnNet);
    // The 17-byte STX record with status bytes A and B (also inside the scale
    // server's packets).
    struct TStatusABRecord
    {
        bool Decimals = false; // status A places a decimal point in the weight
        bool Net = false;
        bool Negative = false;
        bool OutOfRange = false;
        bool Motion = false;
        QString Weight; // the six weight characters, trimmed, with the point status A places
    };
    static TStatusABRecord DecodeStatusAB(const QByteArray &Record);
    static QByteArray OstraPrintCommand(int Address, char Command);
    void StepSartoriusMaxxis5();
    void TimeoutSartoriusMaxxis5();
    void TimeoutPrecia();     // 2: a time-out ends a waiting confirmed weighing
    void TimeoutMettlerSda(); // 83: 2500 ms from the first time-out on
    void StepOhausContinuous();
    void StepFbCardinalDemand();
    void StepOstraPrint();
    void StepMicro94B();
    void StepIT3000();

    // ---- dynamic and train weighing, link-layer protocols, weighings printed at the
    // indicator and axle printouts (codes 40, 42, 44, 49, 59, 60, 71, 74, 75, 78, 83, 85) ----
    // DynState (42): the answer awaited.
    enum TDynState : quint16 {
        dsStatus = 1, dsZero = 2, dsStart = 4, dsClock = 8, dsStop = 16, dsRecords = 32,
        dsClearErrors = 64, dsBridges = 128
    };
    // TrainStep (42): what follows the next weight answer.
    enum TTrainStep : quint8 { tsNone = 0, tsClock = 1, tsRecords = 2 };
    // SchenckDynState (40).
    enum TSchenckDynStep : quint16 { sdWeight = 1, sdMemoryCmd = 2, sdMemoryPrint = 4, sdClosing = 8 };
    // SmartState as used by code 74: the next block the poll step sends.
    enum TGiropesStep : quint16 { gsIdle = 1, gsRequest = 2, gsAnnounce = 512 };
    // SmaState (49): the answer awaited.
    enum TSmaStep : quint8 { smWeight = 1, smStatus = 2, smZero2 = 4, smZero1 = 8 };
    quint8 TrainStep = tsNone;
    int DynRecordIndex = 1;    // 42: the record the next "XW" asks for
    int DynRetry = 0;          // 42: cleared with every command
    bool Bridge1Selected = false, Bridge2Selected = false, Bridge3Selected = false, Bridge4Selected = false;
    bool BridgeSelectionPending = false;
    bool DynStartPending = false, DynStopPending = false, DynClearErrorsPending = false;
    std::array<quint8, 2> DynStartArgs{1, 0};
    // 42: each command frame is handed here before it is written (the train frame's log).
    std::function<void(const QByteArray &Frame)> OnTrainFrameLog;
    quint8 SmaState = smWeight;
    float SmaWeight = 0;
    bool ServerSendUser = false, ServerSendPassword = false, ServerStartOutput = false, ServerQuit = false;
    bool TicketSeen = false;   // 71: a ticket was taken, no good weight line since
    bool ParseDiniArgeoContinuous(const QByteArray &Bytes, int HighIndex);
    bool ParseSchenckDynamic(const QByteArray &Bytes, int HighIndex);
    bool ParseGiropesGI400(const QByteArray &Text);
    bool ParseSmaDemand(const QByteArray &Bytes, int HighIndex);
    bool ParseScaleServer(const QByteArray &Text);
    bool ParseLaumasContTd(const QByteArray &Text);
    bool ParseDiniArgeoRequest(const QByteArray &Text);
    bool ParseMettlerSda(const QByteArray &Text);
    bool ParseCardinalContinuous(const QByteArray &Text);
    bool ParseMettlerIND425(const QByteArray &Text);
    bool ParseRiceLake920iCommand(const QByteArray &Text);
    bool ParseYaohuaXK3190(const QByteArray &Text);
    bool TakeYaohuaPrintout();
    void StepDiniArgeoContinuous();
    void StepSchenckDynamic();
    void StepGiropes();
    void StepSma();
    void StepScaleServer();
    void StepLaumasTd();
    void StepMettlerSda();
    void StepKeepText();
    void OpenedSchenckDynamic();
    void OpenedGiropes();
    void OpenedSma();
    void OpenedMettlerIND425();
    void OpenedScaleServer();
    // The Modbus TCP request of code 49: transaction 0, protocol 0, length 6, unit 1.
    static QByteArray SmaRequest(quint8 Function, quint16 Address, quint16 Value);
    // The bridge selection text of code 42 ("00#XB#0#" + two-digit mask + "#").
    QByteArray BridgeSelectionText() const;

    // Sends on the socket in TCP mode, else on the port; false when the link is down.
    bool SendBytes(const QByteArray &Data);

private:
    void ApplyResets(const char *Letters);
    void SetPortSettings(int FlowIdx, int StopIdx, int ParityIdx, int DataIdx, int BaudIdx, const QString &PortName);
    // The set-up of a code that has a serial routine of its own (13 and 34).
    bool ConfigureSerialOwnCode(int OwnCode, int ResponseMs, int Kind, int Code, int FlowIdx, int StopIdx,
                                int ParityIdx, int DataIdx, int BaudIdx, int MinWeight, const QString &PortName);
    void StartReadCycle(const QByteArray &Chunk, bool FromSocket);
    void ReportProblem(const QString &Text, bool Once);
    void OnPortError(int Error);
    bool OpenPortNow();

    const TProtocolDef *m_def = nullptr;
    QElapsedTimer m_clock;
    bool m_reconnecting = false;
    bool m_problemReported = false; // a lost link is reported once until it is back
    bool m_closing = false;
    int m_connectingTicks = 0;
    int m_readings = 0; // readings published so far (the no-response watch counts them)
};
