#pragma once
// The SQL Server connections of the accounting links, over FreeTDS (db-lib): the main
// connection (the ERP database and the Subiekt database) and the ERP archive
// connection, one instance each per process, and the connection test of the settings
// window.
//
// The links only read from SQL Server: a query gives its rows one after the other,
// each column by its name. Readers of rows take a TSqlServerSource, so a source of
// another kind can stand in for the server where there is none.
//
// A login as the Windows user (integrated authentication) is not available on this
// system: such a connection fails with that text. Connecting blocks for up to the
// login time-out; callers with a window keep it live by running the test on a worker
// thread (TestConnectionAsync).
//
// Every login requires an encrypted connection (TLS): a server that does not offer
// it refuses, and the failure text then ends with SqlServerEncryptionNote().
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

class TAxaptaKetril;

// The line a failed login's text ends with: the connection was asked to be encrypted.
QString SqlServerEncryptionNote();
struct tds_dblib_dbprocess;

// An error of a SQL Server connection or query: the server's or the library's text.
class ESqlServerError : public std::runtime_error
{
public:
    explicit ESqlServerError(const QString &Message) : std::runtime_error(Message.toStdString()), Message(Message) {}
    QString Message;
};

// The rows of one query's result, read once from the first to the last.
class TSqlServerRows
{
public:
    virtual ~TSqlServerRows() = default;
    // To the next row (the first on the first call); false after the last.
    virtual bool Next() = 0;
    // The current row's value of a column (any letter case); a null QVariant for NULL.
    // Raises ESqlServerError for a column the result does not have.
    virtual QVariant Value(const QString &Column) const = 0;
};

// Where the links read from: a SQL Server connection, or a stand-in of the same shape.
class TSqlServerSource
{
public:
    virtual ~TSqlServerSource() = default;
    virtual bool Connected() const = 0;
    // False with the reason in Error when the connection cannot be made.
    virtual bool Connect(QString *Error = nullptr) = 0;
    // Closes the connection when open; never raises.
    virtual void Disconnect() = 0;
    // Runs one statement and gives its first result. Raises ESqlServerError.
    virtual std::unique_ptr<TSqlServerRows> Query(const QString &Sql) = 0;
};

// How to reach one SQL Server database.
struct TSqlServerLogin
{
    QString Server; // host, host:port or host\instance
    QString Database;
    bool WindowsAuthentication = false;
    QString UserName;
    QString Password; // never logged
    int LoginTimeout = 10; // seconds

    static TSqlServerLogin From(const TAxaptaKetril &Settings);
    // The connection parameters in their order; the password shown as "*****".
    QStringList Params() const;
};

// One connection over FreeTDS. Main thread of its owner only.
class TSqlServerConnection : public TSqlServerSource
{
public:
    TSqlServerConnection();
    ~TSqlServerConnection() override;
    TSqlServerConnection(const TSqlServerConnection &) = delete;
    TSqlServerConnection &operator=(const TSqlServerConnection &) = delete;

    TSqlServerLogin Login;

    bool Connected() const override;
    bool Connect(QString *Error = nullptr) override;
    void Disconnect() override;
    std::unique_ptr<TSqlServerRows> Query(const QString &Sql) override;

    // A throw-away connection with these values: true when the login succeeds (the
    // connection is closed again). Any error gives false, its text in Error.
    static bool TestConnection(const TSqlServerLogin &Login, QString *Error = nullptr);
    // The same test on a worker thread; Done is called on the caller's thread (which
    // must run an event loop) with the result and the error text.
    static void TestConnectionAsync(const TSqlServerLogin &Login, std::function<void(bool, const QString &)> Done);
    // A SQL text literal of a time, to the millisecond, for a statement of our own.
    static QString DateTimeLiteral(const QDateTime &When);

private:
    tds_dblib_dbprocess *m_proc = nullptr;
};

// The main connection: the ERP database and the Subiekt database.
class TConnectionMSSQL : public TSqlServerConnection
{
public:
    ~TConnectionMSSQL() override;
    // 0 the current instance (possibly none), 1 the instance (made when there is none),
    // 2 forget it (without freeing it). Any other request raises std::invalid_argument
    // "Illegal request %d in AccessInstance".
    static TConnectionMSSQL *AccessInstance(int Request);
    static TConnectionMSSQL *Instance() { return AccessInstance(1); }
    // Server, database, Windows authentication, password, user name: the settings
    // window's test of the values typed.
    static bool TestConnection(const QString &Server, const QString &Database, bool WindowsAuthentication,
                               const QString &Password, const QString &UserName, QString *Error = nullptr);
};

// The ERP archive database's connection.
class TConnectionMSSQLArch : public TSqlServerConnection
{
public:
    ~TConnectionMSSQLArch() override;
    static TConnectionMSSQLArch *AccessInstance(int Request);
    static TConnectionMSSQLArch *Instance() { return AccessInstance(1); }
    static bool TestConnection(const QString &Server, const QString &Database, bool WindowsAuthentication,
                               const QString &Password, const QString &UserName, QString *Error = nullptr);
};

// The text of a Windows-user login attempt.
extern const QString strtxtMSSQLWindowsAuthNotAvailable;
