#pragma once
// The one connection to the outer MySQL/MariaDB database in which some sites
// publish the state of their entry light and barrier for other systems.
//
// The connection parameters go to the client library one by one (never joined
// into a connection string), the login waits at most LoginTimeoutSeconds, and
// every statement binds its values; the table and key column names are taken
// only when they are plain identifiers. Calls block for as long as the server
// takes to answer (at most the time-outs), so the writer runs them off the
// main thread; the object serialises its own calls.

#include <QString>

#include <atomic>
#include <mutex>

struct st_mysql;

class TConnectionTrLgtMySql
{
public:
    TConnectionTrLgtMySql() = default;
    ~TConnectionTrLgtMySql();
    TConnectionTrLgtMySql(const TConnectionTrLgtMySql &) = delete;
    TConnectionTrLgtMySql &operator=(const TConnectionTrLgtMySql &) = delete;

    QString Server;   // host, or host:port
    QString Database;
    QString UserName;
    QString Password; // kept in memory only; never logged
    int LoginTimeoutSeconds = 10;

    // True when connected afterwards; a failure is kept in LastError and
    // otherwise swallowed.
    bool Connect();
    // The same with the connection values taken in under the object's own lock,
    // so a worker may connect while the main thread asks whether it is connected.
    bool Connect(const QString &server, const QString &database, const QString &userName, const QString &password);
    void Disconnect();
    // Never waits for a connect or a statement running on a worker.
    bool IsConnected() const { return m_connected; }
    QString LastError() const { return m_lastError; }

    // Publishes the light and barrier state in the station's own row:
    //   UPDATE `table` SET Entrada = ?, Barrera = ? WHERE `keyColumn` = ?
    // (each SET part only when its value is given), in a transaction of its
    // own. False without a statement when not connected, when a name is not a
    // plain identifier or the station key is empty; false after a rollback
    // when the statement fails.
    bool UpdateLightState(const QString &table, const QString &keyColumn, const QString &stationKey,
                          const QString *light, const QString *barrier);

    // Letters, digits and "_", not starting with a digit, at most 64 characters.
    static bool IsPlainIdentifier(const QString &name);
    // The stored values of a light (-1 red, 1 green, 2 yellow, 3 off) and a
    // barrier (-1 closed, 1 open); empty for a value that is not published.
    static QString LightValueText(int light);
    static QString BarrierValueText(int barrier);

private:
    bool ConnectLocked();
    void DisconnectLocked();

    st_mysql *m_db = nullptr;
    std::atomic<bool> m_connected{false};
    QString m_lastError;
    std::mutex m_mutex;
};

// The single instance: GetTrafficLightDbConnection creates it on first use.
// AccessTrafficLightDbInstance answers 0 (get or create), 1 (the current one,
// without creating) and 2 (forget it, without freeing); any other request
// throws std::logic_error "Illegal request %d in AccessInstance".
TConnectionTrLgtMySql *AccessTrafficLightDbInstance(int request);
TConnectionTrLgtMySql *GetTrafficLightDbConnection();
// Frees the single instance (program end, tests).
void FreeTrafficLightDbConnection();
