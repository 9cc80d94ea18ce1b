#pragma once
// The station-to-station link: the client that asks another station for the state
// of one of its scales (section "WorkLANClient") and the server that answers other
// stations (section "WorkLANServer"). The station options own one of each; these
// objects hold the settings, the request to send, the owner's handlers and the logs.
// The sockets and timers behind Start and Stop are the data exchange's (a link
// installed when the station's yard is made); without one, Start only tells the
// owner and nothing listens or connects.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDateTime;
class TConfig;

// The request the client sends at its next tick.
enum class TLanRequestKind : quint8 {
    StatusPoll = 0,
    LightMode = 1,
    WeighingConfirmed = 2,
    PlateCleared = 3,
    AdviceConfirmed = 4,
    ExitConfirmed = 5,
};

// The running side of a server or client.
class IWorkLANLink
{
public:
    virtual ~IWorkLANLink() = default;
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    // Listening (server) or connected (client).
    virtual bool IsUp() const = 0;
};

// One line of a link's log: <folder>/<yyyy>/<yyyy-mm-dd>/<hh>.log, the time
// "yyyy-mm-dd hh:nn:ss.zzz", a blank and the text, CR LF, in the ANSI code page.
// Nothing without logging or a folder; a failure to write is silent.
void WriteWorkLANLog(bool Enabled, const QString &Folder, const QString &Text);
void WriteWorkLANLog(bool Enabled, const QString &Folder, const QString &Text, const QDateTime &Now);

class TWorkLANClient
{
public:
    ~TWorkLANClient();

    bool Active = false;
    QString EthernetIP;
    QString EthernetPort;
    bool IsLogEnabled = false;
    QString LogFolder;
    int ScaleIdx = 0;  // position 0..4 of the scale the client asks about
    int ScaleDbId = 0; // that scale's database id, set by the options load

    // What the next tick sends (the status poll unless an owner sets another).
    TLanRequestKind RequestKind = TLanRequestKind::StatusPoll;
    int AnprMode = 0;
    int WeighingNumber = 0;
    int AdviceNumber = 0;
    int RequestValue = 0;
    // Set: the request falls back to the status poll once an answer was handled.
    bool OneShot = false;

    // Above 0: the answer was handled (the next request goes out 500 ms later).
    std::function<int(const QString &Answer)> OnAnswer;
    std::function<void()> OnStateChange;
    std::unique_ptr<IWorkLANLink> Link;

    void LoadSettings(TConfig &config);
    // Writes the values that differ from the loaded ones; the loaded ones stay.
    void SaveChangedSettings(TConfig &config, bool NewActive, const QString &NewEthernetIP,
                             const QString &NewEthernetPort, bool NewIsLogEnabled, const QString &NewLogFolder,
                             int NewScaleIdx) const;
    // False when not in use, without an address or port, or already connecting.
    bool Start();
    void Stop();
    bool IsConnected() const { return Link && Link->IsUp(); }
    void WriteLog(const QString &Text) const { WriteWorkLANLog(IsLogEnabled, LogFolder, Text); }
    void StateChanged() const
    {
        if (OnStateChange)
            OnStateChange();
    }
};

class TWorkLANServer
{
public:
    // More connections than this are greeted with the refusal text and closed.
    static constexpr int ClientLimit = 999999;

    ~TWorkLANServer();

    bool Active = false;
    QString EthernetPort;
    bool IsLogEnabled = false;
    QString LogFolder;
    // The addresses whose requests are taken (blanks, commas or semicolons between
    // them); empty: every address.
    QStringList AllowedClients;
    // The address listened on; loopback by default (other machines only when the
    // owner names an address).
    QString ListenAddress = QStringLiteral("127.0.0.1");

    std::function<void()> OnStateChange;
    // Switches the yard's light control mode (0 automatic, 1 semi-automatic,
    // 2 manual) as a request asks; unset, the active light modules take it.
    std::function<void(int Mode)> OnSetTrafficLightMode;
    std::unique_ptr<IWorkLANLink> Link;

    void LoadSettings(TConfig &config);
    void SaveChangedSettings(TConfig &config, bool NewActive, const QString &NewEthernetPort, bool NewIsLogEnabled,
                             const QString &NewLogFolder) const;
    void Start();
    void Stop();
    bool IsListening() const { return Link && Link->IsUp(); }
    bool IsAllowedClient(const QString &Address) const;
    // The number of the next accepted connection, from 1.
    quint64 NextItemId() { return ++m_itemCounter; }
    void WriteLog(const QString &Text) const { WriteWorkLANLog(IsLogEnabled, LogFolder, Text); }
    void StateChanged() const
    {
        if (OnStateChange)
            OnStateChange();
    }

private:
    quint64 m_itemCounter = 0;
};
