#pragma once
// One LCD card terminal (number 1..3): its link, its dialogue with the driver,
// its screens, its list and configuration uploads and its ticket printing.
//
// The exchange is master and slave: the station sends one frame (BuildNextFrame,
// the frame of the dialogue's current code), the terminal answers with one frame
// (ParseFrame moves the code on). The poll timer paces the next send after an
// answer; the send timer is the answer time-out. Exactly one of them runs while
// the link is polled. Holds of message screens and the dialogue's time limits are
// measured on the clock (ILcdClock), so a test drives a whole dialogue as a list
// of frames out and answers in, with the clock set by hand.
//
// How the terminal module uses it (every hook may stay unset; an unset event is
// skipped, an unset station hook has the default named):
//
//   TDadeLCD &lcd = *options.Terminals[0];
//   lcd.OnIdentify = [&](int readMode, int scaleIndex, TResultTerminalWgt &r, TDadeLCD &t) {
//       // fill t.Card and t.Transit; r.Code above 0 = known (STX 2000: -1 = refused)
//   };
//   lcd.OnRegister = [&](int weighingMode, int scaleIndex, TResultTerminalWgt &r, TDadeLCD &t) {
//       // store the weighing; r.Code = the result shown (2 entry, 3 exit, 4 single,
//       // 5 taring, below 1 the refusals of ResultScreen)
//   };
//   lcd.OnUpdateCardField = [&](TDadeLCD &t, int terminalNo, const QString &text, int tableType) {
//       // text empty: look up t.ItemCode in the table; return the item's id (above 0),
//       // -10 (accepted without change) or 0 / below (failed)
//   };
//   lcd.OnPrintout = [&](int scaleIndex, int terminalNo, int weighingId) {
//       // weighingId 0: the weighing just made, -10: a current-mass ticket.
//       // Fill t.PrintLines (AddPrintLine) for the print run that follows.
//   };
//   lcd.OnTransferStep / OnTransferDone   // the upload progress window
//   lcd.OnPaperOut = [&](int scaleIndex, int terminalNo, int count) {...}; // the e-mail
//   lcd.OnWriteLog = [&](int scaleIndex, const QString &line) {...};       // the terminal log
//   lcd.OnLoadUser = [&](TDadeLCD &t) {...};  // a card read: t.User is its operator
//
//   lcd.Connect(address1, address2, /*showErrors*/ true, /*force*/ false);
//   lcd.SetMass(text);                     // every reading of the terminal's scale
//   lcd.RequestCommand(71);                // print PrintLines; 25 lists; 99 configuration
//   lcd.RequestClose();                    // blank the terminal before the station closes
//
// Signals: AnsweringChanged(bool) when the terminal starts or stops answering;
// CodeChanged(int) after each answer that moved the dialogue.
//
// Everything runs on the main thread; nothing here blocks.

#include "core/vykTestSeam.h"
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/vykStationSlot.h"
#include "core/vykTypes.h"
#include "devices/cTerminalConfig.h"
#include "devices/lcd/LcdPorts.h"
#include "devices/lcd/LcdProtocol.h"
#include "devices/lcd/TerminalConfigItems.h"
#include "scale/Scale.h"

class TScale;

// A user that works for a terminal (its weighings are stored in its name).
class TUserTerminal
{
public:
    int Id = 0;
    QString Login;
    int Extra = 0;
};

// What the dialogue asks of the station around it. The seams are empty at the
// station: the dialogue then reads the bound scale or the terminal configuration;
// the slots are the station's joins.
struct TLcdStationHooks
{
    // The scale's indicator link (default: the scale's transmission is up).
    TTestSeam<bool()> IndicatorAnswering;
    // The scale's minimum mass for a weighing (default: TScale::MinWeight).
    TTestSeam<int()> MinWeight;
    // The weighing request at the scale (default: TScale::AcceptTerminalRequest).
    TTestSeam<void(TResultTerminalWgt &result)> AcceptRequest;
    // The scale's traffic phase (default: TScale::TrafficPhase / SetTrafficPhase).
    TTestSeam<int()> TrafficPhase;
    TTestSeam<void(int phase)> SetTrafficPhase;
    // The vehicle-position protection (default: TTerminalConfig::IsVehicleOffPosition).
    TTestSeam<bool()> VehicleOffPosition;
    // The mass with its unit (default: "<mass> kg").
    TStationSlot<std::function<QString(double kg)>> FormatMassWithUnit{"TLcdStationHooks.FormatMassWithUnit"};
    // Caption of the customer table (0) or of dictionary table 1..5; empty when the
    // table is not in use (default: "Klient" for 0, nothing else in use).
    TStationSlot<std::function<QString(int table)>> TableCaption{"TLcdStationHooks.TableCaption"};
    // Info field 1..5: its name (empty: not in use) and whether it takes numbers only.
    TStationSlot<std::function<std::pair<QString, bool>(int info)>> InfoField{"TLcdStationHooks.InfoField"};
    // The active weighing types (STX 2000 menu).
    TStationSlot<std::function<std::vector<TItemIdAndName>()>> LoadWeighingTypes{"TLcdStationHooks.LoadWeighingTypes"};
    // The traffic-light module bound to the terminal (index terminal number - 1)
    // when it is active, of device type 7 and drives lights (barrier false) or a
    // barrier (barrier true) for the terminal's scale.
    TStationSlot<std::function<bool(bool barrier)>> TrafficModuleServes{"TLcdStationHooks.TrafficModuleServes"};
    // Its mode index is below 2 (split weighing's phase steps).
    TStationSlot<std::function<bool()>> TrafficModuleAutomatic{"TLcdStationHooks.TrafficModuleAutomatic"};
    // Hands the module the terminal's input (state 1) or output (state 2) flags,
    // or the pulse (4) / steady (3) request of SetOutputs; then its change event runs.
    TStationSlot<std::function<void(int state, const std::array<bool, 8> &flags)>> TrafficModuleState{"TLcdStationHooks.TrafficModuleState"};
    // Station settings (section Params).
    bool CarNbrNoSpaces = false;
    bool CmplWgt = false;
};

class TDadeLCD : public QObject
{
    Q_OBJECT
public:
    // transport and clock: nullptr makes the real ones (device link, steady clock).
    TDadeLCD(int terminalNumber, TScale *scale, std::unique_ptr<ILcdTransport> transport = nullptr,
             std::unique_ptr<ILcdClock> clock = nullptr, QObject *parent = nullptr);
    ~TDadeLCD() override;

    // ---- identity and configuration --------------------------------------------
    int TerminalNumber = 1;
    int Number = 1; // the same, for older callers
    std::unique_ptr<TTerminalConfig> Config;
    TScale *Scale = nullptr; // not owned
    int ScaleNumber = 0;     // 1-based
    TLcdStationHooks Station;
    TUserTerminal User;
    int Kind() const { return Config->TerminalKind; }

    // ---- events (unset ones are skipped) -------------------------------------
    std::function<void(int readMode, int scaleIndex, TResultTerminalWgt &result, TDadeLCD &lcd)> OnIdentify;
    std::function<void(int weighingMode, int scaleIndex, TResultTerminalWgt &result, TDadeLCD &lcd)> OnRegister;
    std::function<int(TDadeLCD &lcd, int terminalNumber, const QString &text, int tableType)> OnUpdateCardField;
    std::function<void()> OnTransferDone;
    std::function<void()> OnTransferStep;
    std::function<void(int scaleIndex, int terminalNumber, int weighingId)> OnPrintout;
    std::function<void(int scaleIndex, int terminalNumber, int count)> OnPaperOut;
    std::function<void(int scaleIndex, const QString &line)> OnWriteLog;
    // A card read at the terminal, before the vehicle is identified: the terminal's
    // user becomes the operator of that card (none for a driver's card).
    std::function<void(TDadeLCD &lcd)> OnLoadUser;

    // ---- link -----------------------------------------------------------------
    // Does nothing when the configuration is not active and force is off. Address 2
    // is 0 for one device.
    void Connect(int address1, int address2, bool showErrors, bool force = false);
    void Disconnect();
    void Close() { Disconnect(); }
    bool IsConnected() const;
    bool IsAnswering() const { return Answering; }
    void SetScale(TScale *scale);
    // How often a serial port that could not be reopened is tried again.
    int ReopenRetryMs = 5000;
    // An upload, a print run or the paper check that makes no progress for this
    // long is abandoned (logged; OnTransferDone closes the progress window).
    qint64 TransferTimeoutMs = 30000;
    static bool IsTransferCode(int code);

    // ---- operations -------------------------------------------------------------
    // Output request (8 bits; pulse or steady).
    void SetOutputs(const std::array<bool, 8> &bits, bool pulse);
    // A reading of the terminal's scale ("xxxxx" or no number: none). Set
    // ReadingValid first.
    void SetMass(const QString &massText);
    bool ReadingValid = false;
    bool IsPaperLow() const;
    bool HasPaper() const;
    // True when the terminal is not active, false when it does not answer, else
    // unless the vehicle is badly placed.
    bool CanStartWeighing() const;
    void ClearPrintLines() { PrintLines.clear(); }
    void AddPrintLine(const QByteArray &line) { PrintLines.push_back(line); }
    // A code to run at the next send cycle (71 print, 25 lists, 99 configuration);
    // a message being held is dropped.
    void RequestCommand(int code);
    // Shows the closing screen at once (code 132).
    void RequestClose();

    // ---- the send cycle and the answer (driven by the timers; public for tests) --
    // Sends the frame of the current code; false when the link is down.
    bool BuildNextFrame();
    // The bytes received; true when a complete answer was handled.
    bool ParseFrame(const QByteArray &bytes);
    // The frame the current code would send (no side effects on the link).
    QByteArray LastFrame() const { return TxBuffer; }
    void HoldTimerTick();
    qint64 ElapsedMs() const { return m_clock->ElapsedMs(); }
    ILcdTransport &Transport() { return *m_transport; }

    // ---- dialogue state (read by the terminal module and the tests) ------------
    int CurrentCode = 0;
    int RequestedCode = 65; // 65: none
    int SecondDeviceCode = 0;
    int ReturnCode = 0;
    bool HoldExpired = false;
    quint8 DialogueAddress = 0;
    qint64 StateTime = 0;
    QString Identifier;
    TCardRec Card;
    TTranzytRec Transit;
    TItemAxleType AxleType;
    int WeighingMode = -1; // 0 in/out, 1 single, 2 tare
    bool PositionConfirmed = false;
    // The card asks for its plate to be typed as well (set by the terminal module
    // in OnIdentify; cleared with the dialogue).
    bool CardConfirmed = false;
    bool PlateRequired = false;
    bool LinkState = false;
    int ResultCode = 0;
    TResultTerminalWgt LastResult;
    int PaperCounter = 0;
    QString ItemCode;
    int CardMarker1 = -1, CardMarker2 = -1, EntryMarker = -1, KeyMarker = -1;
    std::vector<std::unique_ptr<TTerminalConfigTable>> Tables;
    std::vector<std::unique_ptr<TTerminalConfigInfo>> Infos;
    std::vector<std::unique_ptr<TTerminalDisplayItem>> DisplayItems;
    std::vector<TItemIdAndName> WeighingTypes;
    TTerminalConfigTable *CurrentTable = nullptr;
    TTerminalConfigInfo *CurrentInfo = nullptr;
    bool SplitActive = false;
    int SplitPart = 0;
    TResultTerminalWgt FirstPart;
    double FirstPartMass = 0;
    // Index of the weighing-type flag among a customised card's terminal fields.
    static constexpr size_t kWeighingTypeField = 11;

    // Transfers: prepared by the list window, the options dialog and the ticket.
    std::vector<QByteArray> ListFrames;
    int ListIndex = 0;
    std::vector<QByteArray> UploadFrames;
    int UploadIndex = 0;
    std::vector<QByteArray> PrintLines;
    int PrintIndex = 0;

    // ---- link state ---------------------------------------------------------------
    QByteArray TxBuffer;
    int MissedAnswers = 0;
    bool Answering = false;
    bool FirstConnect = true;
    bool LastFrameValid = false;
    quint8 Address1 = 0, Address2 = 0, CurrentAddress = 0;
    bool TwoDevices = false;
    bool OutputsReadPending = false, OutputsReadSent = false;
    bool OutputsWritePending = false, OutputsWriteSent = false;
    bool PulsePending = false, PulseSent = false;
    std::array<bool, 8> OutputsToWrite{}, PulseOutputs{};
    qint64 PulseTime = 0;
    bool StatusAfterOutput = false;
    bool OutputAnswerPending = false;
    quint8 Inputs1 = 0, Outputs1 = 0, Inputs2 = 0, Outputs2 = 0;
    quint8 PrinterStatus = 0;
    bool ResetSeen = false, EntryData = false, CardPresent = false;
    QString MassText = QStringLiteral("xxxxx");
    double Mass = -10000;
    bool WaitEmptyScale = false;
    qint64 EmptySince = 0;
    QTimer *PollTimer = nullptr;
    QTimer *SendTimer = nullptr;

    // ---- builders (public for the tests) ------------------------------------------
    void SelectCode(int code);
    void NextCode(int code);
    void BuildTableList(int typeToSelect);
    void BuildInfoList();
    bool BuildDisplayItems(int tableType);
    TTerminalConfigTable *NextTable(const TTerminalConfigTable *table) const;
    TTerminalConfigTable *FindTable(int type) const;
    // The output frame of a request (steady or pulse) for the current device.
    QByteArray BuildOutputsFrame(const std::array<bool, 8> &bits, int pulseLength);
    // Output 0 = all four, 1..4 one output; throws std::invalid_argument for others.
    QByteArray PrepareCmdForOutput(int output, bool on, quint8 value = 0);
    void ApplyIoState(int inputs, int outputs, bool device2);
    void ResetOnLinkUp();

Q_SIGNALS:
    void AnsweringChanged(bool answering);
    void CodeChanged(int code);

private:
    // link
    void ConfigurePort();
    void OpenLink(bool showErrors);
    void PollTimerTick();
    void SendTimerTick();
    void OnLinkClosed();
    void WriteLog(const QString &line);
    void SetPollStep(int step);
    void WatchTransfer();
    // dialogue
    QByteArray FrameForCode();
    QByteArray StatusFrame(bool keypad = false);
    QByteArray IdleFrameFor103();
    QByteArray IdleScreen();
    QByteArray ResultScreen();
    QByteArray PositionScreen();
    QByteArray TextScreen(const QStringList &lines, quint8 font5000, quint8 font2000, bool center4000 = false);
    QByteArray FieldMessage(bool forInfo);
    void StartHold(int seconds, int returnCode);
    void HandleAnswer(const QByteArray &a);
    bool Prelude(const QByteArray &a);
    void HandleCode(const QByteArray &a);
    void HandleDataScreen2000(const QByteArray &a);
    void HandleTransferAnswer(const QByteArray &a);
    void HandleReaderCode(const QByteArray &a);
    void Go(int code);
    int Identify(int readMode);
    int UpdateField(const QString &text, int tableType);
    void Decide();
    void ChooseMode();
    void RequestAtScale();
    void WaitAndRegister();
    void StoreInfo(const QString &text);
    void NextInfo();
    void ConfirmPosition();
    void TakeTableValue(TTerminalConfigTable &table) const;
    void ResetDialogue();
    int TrafficPhaseNow() const;
    void SetTrafficPhaseNow(int phase);
    bool PassedMs(qint64 ms) const { return ElapsedMs() - StateTime > ms; }
    bool ActivityWindowNow() const;
    bool LightWindowNow() const;
    bool IndicatorUp() const;
    int MinWeight() const;
    bool PositionBad() const;
    QString FormatMass(double kg) const;
    QString Text4000Typed(const QByteArray &a) const;
    QString Text5000Typed(const QByteArray &a) const;
    int Key4000(const QByteArray &a) const { return lcd::At(a, 3); }
    quint8 CurrentOutputs() const { return CurrentAddress == Address2 && TwoDevices ? Outputs2 : Outputs1; }
    bool IsDevice2() const { return TwoDevices && CurrentAddress == Address2; }
    int ScaleIndex() const { return ScaleNumber - 1; }

    std::unique_ptr<ILcdTransport> m_transport;
    std::unique_ptr<ILcdClock> m_clock;
    lcd::TFrameAssembler m_assembler;
    bool m_holdArmed = false;
    qint64 m_holdDeadline = 0;
    bool m_inactive = false;      // the last idle frame found the terminal outside its activity window
    bool m_idleOutputFrame = false; // the last 103 frame switched the light output
    bool m_showErrors = false;
    bool m_inTransfer = false;
    std::array<int, 5> m_transferMark{};
    qint64 m_transferSince = 0;
};
