/*
 * Runs one scale: it opens the indicator link, judges whether the weight is steady, and takes
 * weighing requests from unattended devices through to registration. Connect copies the settings
 * into Trans and starts the remote listener when the scale is a client. UpdateWeight turns each
 * weight into LastMass, SoftStable and the load flags. A device request passes the checks of
 * AcceptTerminalRequest, is stored in Requester and is then polled once a second by
 * RequestTimerTick, which reads SoftStable and the link's WaitingForConfirmed. Timer events and
 * weights share these fields without locking, so they belong on the object's own thread.
 */
#include "scale/Scale.h"

#include <QElapsedTimer>

#include "scale/RemoteConn.h"
#include "scale/ScaleProtocols.h"
#include "scale/ScaleTrans.h"
#include "scale/modLogger.h"
#include "core/vykResources.h"

namespace {
// Fallback clock while no main window is installed.
qint64 FallbackMs()
{
    // The initialiser runs once, on the first call, so this clock counts from that call and not
    // from program start.
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t.elapsed();
}

// A refusal in the interface language; the Polish text while the texts table
// has not been read (a link working before the texts form exists).
QString Refusal(const QString &Text, const char *Polish)
{
    return Text.isEmpty() ? QString::fromUtf8(Polish) : Text;
}

bool InList(int Code, std::initializer_list<int> Codes)
{
    for (int c : Codes)
        if (c == Code)
            return true;
    return false;
}
} // namespace

TScale::TScale(int Number, QObject *parent) : QObject(parent), Number(Number)
{
    Trans = new TScaleTrans(Number, this);
    RemoteConn = new TRemoteConn(Number, this);
    Logger = std::make_unique<TLogger>(Number);
    Overload = std::make_unique<TItemScaleOverload>(Number);
    TrafficPhaseTimer = new QTimer(this);
    TrafficPhaseTimer->setInterval(100);
    TrafficPhaseTimer->setSingleShot(true);
    // The timeout goes through SetTrafficPhase so that TrafficPhaseAt is stamped together with the
    // phase.
    connect(TrafficPhaseTimer, &QTimer::timeout, this, [this] { SetTrafficPhase(1); });
    RequestTimer = new QTimer(this);
    RequestTimer->setInterval(1000);
    // Single shot: RequestTimerTick has to start the timer again for each further second, so ticks
    // cannot pile up behind a slow callback.
    RequestTimer->setSingleShot(true);
    connect(RequestTimer, &QTimer::timeout, this, &TScale::RequestTimerTick);
}

// Trans and RemoteConn are children of this object. Deleting them here takes them off the child
// list, so the QObject destructor does not delete them again, and it fixes the order of teardown.
// Trans is cleared because the accessors test it for null.
TScale::~TScale()
{
    TrafficPhaseTimer->stop();
    RequestTimer->stop();
    delete Trans;
    Trans = nullptr;
    Logger.reset();
    Overload.reset();
    delete RemoteConn;
    RemoteConn = nullptr;
}

// Timestamps such as LastMassChange and BelowThresholdAt are meaningful only as differences
// between values of the same clock.
qint64 TScale::Now() const
{
    if (TScaleHost *h = ScaleHost())
        return h->GetMsSinceStart();
    return FallbackMs();
}

void TScale::Connect()
{
    if (Active) {
        TrafficPhase = 0;
        // Cleared first because only some protocol codes set them below; otherwise a reconnect
        // with another protocol would keep the values of the previous one.
        Trans->IndicatorAddress = 0;
        Trans->DsdMode = 0;
        if (ProtocolCode != 0 && ProtocolCode != 1 && Number >= 1 && Number <= 5) {
            if (Ethernet) {
                // The code lists depend on the link type: code 87 gets its address and DSD setting
                // over Ethernet only, while codes 4, 21 and 40 get the DSD setting over serial
                // only.
                if (InList(ProtocolCode, {3, 35, 76, 83, 87, 88}))
                    Trans->IndicatorAddress = IndicatorAddressSetting;
                if (InList(ProtocolCode, {3, 24, 35, 61, 87, 88}))
                    Trans->DsdMode = DsdSetting;
                if (Trans->ConfigureTCP(Kind, ProtocolCode, IPPort, IP, MinWeight))
                    Trans->OpenSocket();
            } else {
                bool ok = false;
                // Codes 13 and 34 have their own configuration calls and leave the address and DSD
                // mode at 0.
                if (ProtocolCode == 13) {
                    ok = Trans->ConfigureSerialFlintec(Kind, ProtocolCode, FlowIdx, StopBitsIdx, ParityIdx,
                                                       DataBitsIdx, BaudIdx, MinWeight, PortName);
                } else if (ProtocolCode == 34) {
                    ok = Trans->ConfigureSerialDisplay(Kind, ProtocolCode, FlowIdx, StopBitsIdx, ParityIdx,
                                                       DataBitsIdx, BaudIdx, MinWeight, PortName);
                } else {
                    if (InList(ProtocolCode, {3, 35, 76, 83, 88}))
                        Trans->IndicatorAddress = IndicatorAddressSetting;
                    if (InList(ProtocolCode, {3, 4, 21, 24, 35, 40, 61, 88}))
                        Trans->DsdMode = DsdSetting;
                    ok = Trans->ConfigureSerial(Kind, ProtocolCode, FlowIdx, StopBitsIdx, ParityIdx, DataBitsIdx,
                                                BaudIdx, MinWeight, PortName);
                }
                if (ok)
                    Trans->Open();
            }
            ConnectMass = -1.0;
            ConnectCount1 = 0;
            ConnectCount2 = 0;
        }
    }
    // Outside the Active test: a scale without an indicator of its own can still show a remote
    // one. StartClient closes an earlier listener first, so connecting again is fine.
    if (RemoteConn->IsClient)
        RemoteConn->StartClient();
}

// Closes the indicator link; the remote listener and a running RequestTimer are left as they are.
void TScale::Disconnect()
{
    TrafficPhaseTimer->stop();
    Trans->Close();
}

void TScale::UpdateWeight(double Weight)
{
    const qint64 now = Now();
    // Must run before LastMass is overwritten, as it detects the crossing itself. 1200 followed by
    // 150 stamps the time; 150 followed by 100 does not, because the last mass was already below
    // 200.
    if (LastMass >= 200 && Weight > -200 && Weight < 200)
        BelowThresholdAt = now;
    if (MinWeight > 0 && Weight < MinWeight)
        Trans->CancelConfirmedWeight();
    // -10000 is kept out here, so it does not count as an emptied scale and the flags of the
    // current load survive it.
    if (Weight < 200 && Weight != -10000) {
        WeighedSinceLoad = false;
        WeighedReported = false;
        EventFlag = false;
    }
    // Stability needs an equal reading that arrives more than 3000 ms after the last change; time
    // passing without readings does not set it. With a change at 10000, the same weight at 13000
    // leaves the flag alone and at 13001 sets it. -10000 restarts the wait even when repeated.
    if (Weight == -10000 || Weight != LastMass) {
        SoftStable = false;
        LastMassChange = now;
    } else if (now - LastMassChange > 3000) {
        SoftStable = true;
    }
    LastMass = Weight;
}

// The checks run in order and the first that fails decides the code. Alarms also stop a device
// with SkipChecks, which bypasses only the transit, weight, time and unload checks. Code 1 means
// accepted, not yet weighed. A device of kind None gets code 0 with no message or event.
void TScale::AcceptTerminalRequest(bool StartTimer, TResultTerminalWgt &Result, const TTerminalRequester &Device)
{
    Result = TResultTerminalWgt();
    const QString text = Trans->WeightText;
    if (Device.Kind == TTerminalDeviceKind::None)
        return;
    const bool lcd = Device.Kind == TTerminalDeviceKind::LcdTerminal;
    const int terminalNo = lcd ? Device.TerminalNo : 0;
    const bool skip = lcd && Device.SkipChecks;
    const bool emptyRequired = lcd && Device.EmptyScaleRequired;
    TScaleHost *h = ScaleHost();
    // Each refusal leaves two trail entries, the message and then an empty one. The scale is
    // passed as a zero-based index.
    auto refuse = [&](int Code, const QString &Message) {
        Result.Code = Code;
        Result.Message = Message;
        if (OnTerminalEvent) {
            OnTerminalEvent(11, Message, Number - 1, terminalNo);
            OnTerminalEvent(-1, QString(), Number - 1, terminalNo);
        }
    };
    double weight = 0;
    if (!Trans->DataReceived || !TScaleTrans::ToNumber(text, weight))
        return refuse(-4, Refusal(strtxtIncorectMassToWeight, "Nieprawidłowa wartość masy lub brak połączenia z miernikiem"));
    if (h && h->IsRadioactivityAlarm(Number - 1))
        return refuse(0, Refusal(strtxtRadioActiveWarning, "Odmowa ważenia! Wykryto sygnał z bramy wjazdowej."));
    if (h && h->IsFireAlarm())
        return refuse(0, Refusal(strtxtFireWarning, "Odmowa ważenia! Wykryto sygnał pożarowy."));
    // A limit of 0 turns this check off, and it applies to scale 1 alone. With a limit of 10, the
    // tenth open first weighing already blocks the next.
    if (!skip && h && h->MaxTransitCount() > 0 && Number == 1 &&
        h->CountOpenFirstWeighings() >= h->MaxTransitCount())
        return refuse(0, Refusal(strtxtTooManyCarsInTransit,
                                  "Odmowa ważenia! Przekroczono maksymalną liczbę pojazdów na zakładzie."));
    // Zero is refused even when MinWeight is 0. With MinWeight 400, 380 is refused and 400 passes.
    if (!skip && !emptyRequired && (weight == 0 || weight < MinWeight))
        return refuse(-1, Refusal(strtxtNoMinMassToWeight, "Brak minimalnej masy do wykonania ważenia"));
    if (!skip && emptyRequired && weight > 400)
        return refuse(-8, Refusal(strtxtNoEmptyMassToWeight, "Brak odciążonej wagi do wykonania ważenia"));
    if (!skip && h && !h->IsMinTimeElapsed(DatabaseId))
        return refuse(-5, Refusal(strtxtTime2WeighingError, "Aby wykonać kolejne ważenie musi upłynąć zdefiniowany czas!"));
    if (!skip && h && !h->WasScaleUnloaded(DatabaseId))
        return refuse(-6, Refusal(strtxtMass2WeighingError,
                                   "Aby wykonać kolejne ważenie masa musi przekroczyć zdefiniowany próg!"));
    // Tested before Requester is written, so a second device cannot replace the one being served.
    // It gets -7 without a message or trail entry.
    if (IsWeighingRequestPending()) {
        Result.Code = -7;
        return;
    }
    Requester = Device;
    Result.Code = 1;
    Trans->RequestConfirmedWeight();
    if (StartTimer)
        RequestTimer->start();
}

void TScale::HandleTerminalRequest(int ReadMode, const TTerminalRequester &Device)
{
    // Runs inside a device's receive event: no pending-message processing here,
    // the request simply waits for the next events like every other.
    if (IsWeighingRequestPending() || !OnIdentifyVehicle)
        return;
    TResultTerminalWgt identified;
    OnIdentifyVehicle(ReadMode, Number - 1, identified, Device);
    // The result of the acceptance is dropped here; a refusal is reported through OnTerminalEvent.
    if (identified.Code > 0) {
        TResultTerminalWgt result;
        AcceptTerminalRequest(true, result, Device);
    }
}

// Three signs are needed: the timer is active between ticks, the tag is above 0 while a tick runs
// with the timer stopped, and WaitingForConfirmed covers a request accepted without the timer.
bool TScale::IsWeighingRequestPending() const
{
    return RequestTimer->isActive() || RequestTimerTag > 0 || Trans->WaitingForConfirmed;
}

void TScale::RequestTimerTick()
{
    RequestTimer->stop();
    ++RequestTimerTag;
    // Ticks 1 to 60 may register; tick 61 drops the request, about a minute after acceptance.
    if (RequestTimerTag <= 60 && Requester.Kind != TTerminalDeviceKind::None) {
        bool ready = !Trans->WaitingForConfirmed;
        // A remote control also needs a steady weight and a second tick, so it registers after two
        // seconds at the earliest.
        if (Requester.Kind == TTerminalDeviceKind::RemoteControl)
            ready = ready && RequestTimerTag > 1 && SoftStable;
        if (OnRequesterReady)
            ready = ready && OnRequesterReady(this, Requester);
        if (ready) {
            if (OnRegisterWeighing)
                OnRegisterWeighing(this, Requester);
            // Reset only after the callback, so the request still counts as pending while the
            // weighing is registered and a new one is turned away.
            RequestTimerTag = 0;
            Requester = TTerminalRequester();
            return;
        }
        RequestTimer->start();
        return;
    }
    RequestTimerTag = 0;
    Requester = TTerminalRequester();
}

void TScale::RequestZero() { Trans->ZeroRequest = true; }

bool TScale::CanZeroIndicator(int Code)
{
    return InList(Code, {3, 4, 7, 10, 17, 19, 21, 22, 24, 26, 29, 35, 36, 37, 40, 42,
                         48, 49, 51, 53, 56, 61, 62, 64, 70, 72, 76, 83, 85, 86, 87, 88});
}

QString TScale::GetKindLetter() const
{
    static const char *letters[] = {"S", "K", "P", "L", "B", "H"};
    // The bound matches the six letters; a larger Kind gives an empty string instead of reading
    // past the array.
    return Kind <= 5 ? QString::fromLatin1(letters[Kind]) : QString();
}

bool TScale::IsActiveOrRemote() const { return Active || RemoteConn->IsClient; }

bool TScale::IsIndicatorConnected() const { return Trans && Trans->IsLinkUp(); }

// Codes below 0, 47 and everything from 89 up leave Props untouched, so the caller's values stand.
// Code 4 finds its row and gets baud index 5, flow 2, data 3, parity 0 and stop 0; a code without
// a row, such as 3, gets the common set at the end.
void TScale::GetDefaultComProps(int Code, TComPortConnectionProps &Props)
{
    struct TRow
    {
        std::initializer_list<int> Codes;
        int Baud, Flow, Data, Parity, Stop;
    };
    static const TRow rows[] = {
        {{0}, 6, 1, 3, 2, 0},
        {{2}, 7, 2, 2, 2, 0},
        {{4}, 5, 2, 3, 0, 0},
        {{7, 37, 38, 39}, 7, 2, 3, 2, 0},
        {{10, 13, 68}, 5, 2, 2, 2, 0},
        {{14}, 7, 2, 2, 2, 2},
        {{16}, 7, 1, 3, 0, 0},
        {{20, 21, 27, 28}, 9, 2, 3, 0, 0},
        {{32, 58}, 6, 2, 3, 0, 0},
        {{35}, 6, 2, 2, 2, 2},
        {{36, 40}, 4, 2, 3, 0, 0},
        {{60, 61}, 7, 2, 3, 0, 2},
        {{67}, 7, 2, 2, 1, 0},
        {{75}, 4, 2, 3, 2, 0},
    };
    if (Code == 47 || Code == 89 || Code == 90 || Code > 90 || Code < 0)
        return;
    for (const TRow &r : rows) {
        if (InList(Code, r.Codes)) {
            // Positional: the order baud, flow, data, parity, stop must match the members of
            // TComPortConnectionProps.
            Props = {r.Baud, r.Flow, r.Data, r.Parity, r.Stop};
            return;
        }
    }
    Props = {7, 2, 3, 0, 0};
}

bool TScale::GetLogTransmission() const { return Trans ? Trans->LogTransmission : false; }
void TScale::SetLogTransmission(bool Value) { if (Trans) Trans->LogTransmission = Value; }
QString TScale::GetIndicatorUserName() const { return Trans ? FromAnsi(Trans->ServerUser) : QString(); }
void TScale::SetIndicatorUserName(const QString &Value) { if (Trans) Trans->ServerUser = ToAnsi(Value); }
QString TScale::GetIndicatorPassword() const { return Trans ? FromAnsi(Trans->ServerPassword) : QString(); }
void TScale::SetIndicatorPassword(const QString &Value)
{
    if (!Trans)
        return;
    // The password must never reach the raw traffic log.
    Trans->RawLogSecrets.removeAll(Trans->ServerPassword);
    // The old password is removed from the list by value, so that has to happen before this
    // overwrites it.
    Trans->ServerPassword = ToAnsi(Value);
    if (!Trans->ServerPassword.isEmpty())
        Trans->RawLogSecrets.append(Trans->ServerPassword);
}
bool TScale::GetZeroAutoEnabled() const { return Trans ? Trans->ZeroAutoEnabled : false; }
void TScale::SetZeroAutoEnabled(bool Value) { if (Trans) Trans->ZeroAutoEnabled = Value; }
int TScale::GetZeroAutoMin() const { return Trans ? Trans->ZeroAutoMin : 0; }
void TScale::SetZeroAutoMin(int Value) { if (Trans) Trans->ZeroAutoMin = Value; }
int TScale::GetZeroAutoMax() const { return Trans ? Trans->ZeroAutoMax : 0; }
void TScale::SetZeroAutoMax(int Value) { if (Trans) Trans->ZeroAutoMax = Value; }
int TScale::GetZeroAutoTime() const { return Trans ? Trans->ZeroAutoTime : 0; }
void TScale::SetZeroAutoTime(int Value) { if (Trans) Trans->ZeroAutoTime = Value; }

// Logger and Overload keep their own copies of the id; writing DatabaseId directly would leave
// them with the old one.
void TScale::SetDatabaseId(int Value)
{
    DatabaseId = Value;
    if (Logger)
        Logger->ScaleDbId = Value;
    if (Overload)
        Overload->ScaleDbId = Value;
}

void TScale::SetMaxLoad(int Value)
{
    MaxLoad = Value;
    if (Overload)
        Overload->MaxLoad = Value;
}

void TScale::SetPassCounters(int Value, bool Both)
{
    PassCounter1 = Value;
    if (Both)
        PassCounter2 = Value;
}

void TScale::SetTrafficPhase(int Phase)
{
    TrafficPhase = static_cast<quint8>(Phase);
    TrafficPhaseAt = Now();
}

void TScale::StartTrafficPhaseTimer(int Seconds)
{
    // A running timer keeps its first deadline; repeated calls neither extend nor shorten it.
    if (TrafficPhaseTimer->isActive())
        return;
    TrafficPhaseTimer->setInterval(Seconds <= 0 ? 100 : Seconds * 1000);
    TrafficPhaseTimer->start();
}

void TScale::CancelTrafficPhaseTimer()
{
    TrafficPhaseTimer->stop();
    // Phase 1 is the one the timer sets, so only that is taken back; another phase stays, and
    // TrafficPhaseAt is not stamped.
    if (TrafficPhase == 1)
        TrafficPhase = 0;
}
