#pragma once
// The settings of one scale as the station options load them from its section
// "Scale<n>" (and its export flag of section "Export"), together with the
// run-time record of its weighings that the interval and unload checks use.
// The scale link takes its connection settings from here when it is opened.

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>

#include "core/vykPlatform.h"

class TScale;

class TScaleOptions
{
public:
    explicit TScaleOptions(int number) : Number(number), SclId_DB(number) {}

    int Number = 1;          // 1..5
    TScale *Scale = nullptr; // the scale link object, once the scale side supplies it

    // ---- remote-scale link ----
    bool RemoteCilent = false;
    QString RemoteServerName;
    int RemoteIdServerClient = 0;
    // A client scale takes readings only from this address (RemoteServerIP) and
    // listens on RemoteListenIP (empty: loopback for a server on loopback, else
    // every address). Read only for client scales.
    QString RemoteServerIP;
    QString RemoteListenIP;

    // ---- every scale ----
    bool Active = false;
    int SclId_DB = 1;
    int Load = 50;           // maximum load (key Load)
    int DivScl = 0;
    int MinWeight = 400;
    bool ZeroAutoEnabled = false;
    int ZeroAutoMin = 0;
    int ZeroAutoMax = 0;
    int ZeroAutoTime = 0;
    bool IsWgtFirst = true;
    bool IsWgtSecond = true;
    bool IsWgtSingle = true;
    QByteArray IndicatorUserName; // plain, in the station code page
    QByteArray IndicatorPassword;
    bool IsLogTrans = false;
    std::array<bool, 12> SavePhoto{};
    bool ExportWgt = false;

    // ---- an indicator on this computer (kept while the scale is inactive) ----
    quint8 ProtocolCode = 0; // 0 none, 2..90 a protocol
    int BautRateIndex = 0;
    int DataBitsIndex = 0;
    int ParityIndex = 0;
    int StopBitsIndex = 0;
    int FlowControlIndex = 0;
    QString Com;
    int AddressRinstr = 0;
    int Dsd = 0;
    bool Ethernet = false;
    QString IP = QStringLiteral("0.0.0.0");
    QString IP_Port;
    bool MaxLoad = false;    // vehicle overload control
    bool IsSmallWeighing = false;

    // ---- held for the transmission ----
    // Lowest reading since the last recorded weighing as loaded; -100000 none
    // since. The running value lives in the scale's transmission once the scale
    // object is attached (LowestReading / SetLowestReading).
    double LowestMassSinceWeighing = -100000.0;
    // The clock of the indicators that take the database's time (protocol 21).
    std::function<QDateTime()> ServerTimeSource;

    // ---- run-time ----
    bool Selected = false;
    double LastMass = 0;
    bool LastReadingValid = false;
    TDateTime LastWeighingTime = 0;
    int LastWeighingId = 0;
    int LastWeighingKind = 0; // 1 first, 2 second, 3 single
    bool WeighingDone = false;
    double LoggerMass = 0;
    TDateTime LoggerTime = 0;

    bool IsActiveOrRemote() const { return Active || RemoteCilent; }
    double LowestReading() const;
    void SetLowestReading(double mass);
    // A parsed reading: readings above -1000 kg lower the lowest reading.
    void NoteReading(double mass);
    // Hands the loaded settings to the attached scale object and its links.
    void ApplyToScale() const;
};
