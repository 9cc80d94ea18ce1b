#pragma once
// One configured scale of the station (1..5): its settings, its indicator link,
// its remote-scale link and logger, the software stability of the distributed
// weight, the validation of weighing requests from unattended devices and the
// traffic-phase timer of the light automation.

#include "scale/AxleDataCounter.h"
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

#include "scale/ScaleHost.h"

class TScaleTrans;
class TRemoteConn;
class TLogger;
struct TItemScaleOverload;

// The result of an unattended weighing request.
struct TResultTerminalWgt
{
    int Code = 0;
    int Value1 = 0;
    int Value2 = 0;
    int Value3 = 0;
    double Mass1 = 0;
    double Mass2 = 0;
    QString Message;
};

// Default serial settings of a protocol code, as indexes.
struct TComPortConnectionProps
{
    int BaudIdx = 0;
    int FlowIdx = 0;
    int DataBitsIdx = 0;
    int ParityIdx = 0;
    int StopBitsIdx = 0;
};

// The unattended device asking for a weighing, as the scale sees it.
struct TTerminalRequester
{
    TTerminalDeviceKind Kind = TTerminalDeviceKind::None;
    void *Device = nullptr;     // the device object itself (identity only)
    int TerminalNo = 0;         // LCD terminals
    bool SkipChecks = false;    // an LCD terminal in its special mode with counter 1
    bool EmptyScaleRequired = false;
};

class TScale : public QObject
{
    Q_OBJECT
public:
    explicit TScale(int Number, QObject *parent = nullptr);
    ~TScale() override;

    // Settings (section Scale<n>).
    int Number = 0;
    int DatabaseId = 0;
    bool Active = false;
    quint8 ProtocolCode = 0;
    int IndicatorAddressSetting = 0;
    QString PortName;
    int DsdSetting = 0;
    int MaxLoad = 50;
    int Division = 20;
    int MinWeight = 400;
    bool Ethernet = false;
    QString IP = QStringLiteral("0.0.0.0");
    QString IPPort;
    quint8 Kind = 0;
    QString Name;
    bool IsSmallWeighing = false;
    int BaudIdx = 0, DataBitsIdx = 0, ParityIdx = 0, StopBitsIdx = 0, FlowIdx = 0;
    bool IsWgtFirst = true, IsWgtSecond = true, IsWgtSingle = true;
    std::array<bool, 12> SavePhoto{};
    // Legal-verification data, kept for the database routines.
    QString LegalDescription1, LegalDescription2, LegalDescription3, LegalDescription4, LegalDescription5,
        LegalDescription6, LegalDescription7;
    QDateTime LegalizationDate, ExpiryDate;
    int ReminderDays = 0;
    QStringList LegalNotes;
    QString ReminderMailHost;
    int ReminderMailPort = 0;
    QString ReminderMailSender, ReminderMailPassword, ReminderMailRecipient;

    // Run-time state.
    TScaleTrans *Trans = nullptr;
    TRemoteConn *RemoteConn = nullptr;
    std::unique_ptr<TLogger> Logger;
    std::unique_ptr<TItemScaleOverload> Overload;
    // Axle masses counted from the weight curve of a vehicle driving on.
    std::unique_ptr<TAxleDataCounter> AxleCounter = std::make_unique<TAxleDataCounter>();
    double LastMass = 0;
    qint64 LastMassChange = 0;
    bool SoftStable = false;
    qint64 BelowThresholdAt = 0;
    quint8 TrafficPhase = 0;
    qint64 TrafficPhaseAt = 0;
    int PassCounter1 = 0, PassCounter2 = 0;
    // An event the station-to-station server reports once to the asking station (it
    // clears the flag with the report); cleared when the scale empties.
    bool EventFlag = false;
    // The barrier side last opened by hand for this scale (1 left, 2 right; 0 none yet).
    int BarrierSide = 0;
    bool WeighedSinceLoad = false;
    bool WeighedReported = false;
    TTerminalRequester Requester;
    QTimer *TrafficPhaseTimer = nullptr;
    QTimer *RequestTimer = nullptr;
    int RequestTimerTag = 0;
    double ConnectMass = -1.0; // reset at every connect for readers outside the link
    int ConnectCount1 = 0, ConnectCount2 = 0;

    // Registers the weighing of the served request (terminal module); returns its
    // result code. Not set: the request ends unregistered after the minute.
    std::function<int(TScale *Scale, const TTerminalRequester &Requester)> OnRegisterWeighing;
    // Whether the requester may register now (active, not waiting); default: the
    // transmission no longer waits for the confirmed weight and, for the remote
    // control, the reading is steady.
    std::function<bool(TScale *Scale, const TTerminalRequester &Requester)> OnRequesterReady;
    // The terminal module's identification of the vehicle for a device request
    // (ReadMode as the device gives it); fills the result, code above 0 = known.
    std::function<void(int ReadMode, int ScaleIndex, TResultTerminalWgt &Result, const TTerminalRequester &Device)>
        OnIdentifyVehicle;
    // An entry of the terminal module's event trail (the refusal of a device's
    // request, Icon -1 with no text for the empty entry after it).
    std::function<void(int Icon, const QString &Text, int ScaleIndex, int TerminalNo)> OnTerminalEvent;

    void Connect();
    void Disconnect();
    void UpdateWeight(double Weight);
    void AcceptTerminalRequest(bool StartTimer, TResultTerminalWgt &Result, const TTerminalRequester &Device);
    // A device asks for a weighing: when none is being served, the terminal module
    // identifies the vehicle and, when it knows it, the request is accepted.
    void HandleTerminalRequest(int ReadMode, const TTerminalRequester &Device);
    bool IsWeighingRequestPending() const;
    void RequestZero();
    static bool CanZeroIndicator(int Code);
    bool CanZeroIndicator() const { return CanZeroIndicator(ProtocolCode); }
    QString GetKindLetter() const;
    bool IsTruckScale() const { return Kind == 0; }
    bool IsActiveOrRemote() const;
    bool IsIndicatorConnected() const;
    static void GetDefaultComProps(int Code, TComPortConnectionProps &Props);

    bool GetLogTransmission() const;
    void SetLogTransmission(bool Value);
    QString GetIndicatorUserName() const;
    void SetIndicatorUserName(const QString &Value);
    QString GetIndicatorPassword() const;
    void SetIndicatorPassword(const QString &Value);
    bool GetZeroAutoEnabled() const;
    void SetZeroAutoEnabled(bool Value);
    int GetZeroAutoMin() const;
    void SetZeroAutoMin(int Value);
    int GetZeroAutoMax() const;
    void SetZeroAutoMax(int Value);
    int GetZeroAutoTime() const;
    void SetZeroAutoTime(int Value);
    void SetDatabaseId(int Value);
    void SetMaxLoad(int Value);
    void SetPassCounters(int Value, bool Both);
    void SetTrafficPhase(int Phase);
    void StartTrafficPhaseTimer(int Seconds);
    void CancelTrafficPhaseTimer();

    void RequestTimerTick();

private:
    qint64 Now() const;
};
