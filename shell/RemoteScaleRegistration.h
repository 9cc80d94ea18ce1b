#pragma once
// Sharing a scale's readings between stations meets in the station database. A
// station that shows a remote scale (client) records its address under the server
// record it listens to and learns its port; a station that owns the indicator
// (server) reads, per scale, the clients that refreshed within the last 20
// seconds and sends them its readings. Both run at first show, after the options
// dialog and every 10 seconds (TimerKeepConnectWithDB), so a client that stops
// refreshing drops out of its server's list within about 20 seconds.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class TDbConnection;
class TDbQuery;
class TDbStoredProc;
class TDbTransaction;
class TWeightOpt;

class TRemoteScaleRegistration : public QObject
{
    Q_OBJECT
public:
    static constexpr int TimerKeepConnectInterval = 10000;
    static constexpr int ClientFreshSeconds = 20;

    TRemoteScaleRegistration(TWeightOpt &Options, TDbConnection *Connection, QObject *Parent = nullptr);
    ~TRemoteScaleRegistration() override;

    // The station name the servers are recorded under: CompStationName, else the
    // computer's name.
    QString StationName() const;
    // The address a client scale records (its listen address when one is set,
    // else this computer's IPv4 address).
    QString ClientAddressOf(int ScaleIndex) const;

    // Records the client's address under the server record; the port to listen
    // on, 0 after any database error.
    int UpdateRemoteServerAddress(int ServerRecordId, const QString &Ip);
    // The whole refresh; never raises. Database errors leave the lists of the
    // scales not yet done as they were.
    void RegisterRemoteScaleServers();

    // Whether two database times are less than 20 whole seconds apart.
    static bool IsFreshClient(const QDateTime &Modified, const QDateTime &DatabaseNow);

    // TimerKeepConnectWithDB: 10000 ms from creation.
    QTimer *TimerKeepConnectWithDB() { return &m_timer; }
    void TimerKeepConnectWithDBTimer();
    // Set while the main window is being destroyed: the tick then does nothing.
    bool Destroying = false;
    // Keeps the database connection alive (TModuleDataBase::KeepConnectionAlive).
    std::function<void()> KeepConnectionAlive;

    TDbTransaction *TransRemoteSvr = nullptr;
    TDbTransaction *TransClientsRead = nullptr; // the clients' read alone
    TDbStoredProc *ProcUpdateIP = nullptr;
    TDbQuery *QRemoteSvr = nullptr;

private:
    TWeightOpt &m_options;
    QTimer m_timer;
};
