#pragma once
// The data module that owns the station's one database connection, ConnectionVykDB,
// through which every query, procedure and transaction of the program runs. Connect
// reads section "DataBase" of the station settings and attaches either the local
// database file through the embedded engine (no server) or a database on a Firebird
// server over TCP/IP. When that fails the operator is asked whether to check the
// connection settings: Yes starts the connection editor, and the program ends either
// way. The module also reads the server's clock, tests connection values for the
// options dialog and keeps the table of remote-scale servers.
//
// One instance, ModuleDataBase, created by the main window before the other data
// modules; main thread only.

#include <optional>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "core/vykDb.h"

class QComboBox;

// One registered remote-scale server.
struct TRemoteServerRow
{
    int Id = 0;
    QString Name;
    QString StationName;
    int ScaleIndex = 0; // 0-based
    int Port = 0;
};

class QTreeWidget;

class TModuleDataBase : public QObject
{
    Q_OBJECT
public:
    explicit TModuleDataBase(QObject *owner = nullptr);
    ~TModuleDataBase() override;

    // Components.
    QTimer *TimerTerminate;
    TDbConnection *ConnectionVykDB;
    TDbTransaction *transDefault;
    TDbTransaction *TransGetDBTime;
    TDbQuery *QGetDBTime;
    TDbTransaction *TransRemoteScale;
    TDbQuery *QListOfServers;
    TDbStoredProc *ProcCheckServer;
    TDbStoredProc *ProcAddServer;
    TDbStoredProc *ProcDeleteServer;
    TDbStoredProc *ProcCheckServerPort;

    // The settings Connect used (plain user and password; never logged or shown).
    QString ServerIP;
    QString PathToDBFile;
    QString User;
    QString Pass;
    bool Local = true;
    // The SQL role of that everyday login ("DataBase" "Role"; the set-up writes
    // "VYK_STACJA" with a station user of its own, empty otherwise).
    QString Role;
    // The database owner's login, kept apart from the everyday one ("DataBase"
    // "OwnerUser" and "OwnerPass", both scrambled): what changes the schema or
    // replaces the database needs it (the upgrade at start, backups and restores,
    // the SQL console). No OwnerUser: the everyday login is the owner's. An empty
    // OwnerPass is asked for when needed (AskOwnerPassword), never stored by it.
    QString OwnerUser;
    QString OwnerPass;
    // The longest wait in seconds for one call of a database server ("DataBase"
    // "CallTimeout", default 10): past it the call ends with a connection-lost error
    // (see TDbConnection::CallTimeoutMs).
    int CallTimeoutSeconds = 10;

    // True when ConnectionVykDB is connected afterwards: attached, and its schema rows
    // read (a damaged database, or one made by a newer program, fails here with the
    // engine's or the version check's message). On failure it runs the question box
    // (see the class comment) and returns false.
    bool Connect();
    bool ConnectLocal();
    // Opens and closes a connection of its own (the program's stays as it is); false
    // with the server's own message in Error when that fails. Any thread may call it.
    static bool TestConnection(const QString &Server, const QString &Database, const QString &UserName,
                               const QString &Password, QString *Error = nullptr);
    // The server's current time; the local time when that fails.
    QDateTime GetServerTime();

    bool ServerNameExists(const QString &Name);
    bool IsServerPortUsed(int Port);
    // The new server's id; -1 when the scale at that station already has a server; 0 after a
    // database error.
    int AddRemoteScaleServer(const QString &Name, int ScaleIndex, int Port, const QString &StationName);
    void DeleteServer(int ServerId);
    // The registered servers in the database's order; what was read before a database
    // error.
    QList<TRemoteServerRow> ServerRows();
    // Fills the list view (columns: name, station, scale number, port; the server's id in
    // the item's Qt::UserRole data of column 0) and the five combo boxes with the registered
    // servers, and reselects in each combo box its wanted text (empty: its current text);
    // a combo box left without a selection gets its first item. Defined with the core's
    // windows (core/widgets/ModuleDataBaseLists.cpp).
    void FillServerList(QTreeWidget *ListView, const QList<QComboBox *> &Combos, const QStringList &Wanted);
    // The id a FillServerList item carries.
    static int ServerIdOfItem(const class QTreeWidgetItem *item);

    void KeepConnectionAlive() {}

    // The local database file: "Orvel/Vyk/Local_DB/Vyk.fdb" under the common application
    // data folder.
    static QString LocalDatabasePath();
    // The settings file's section ReadSettings reads (all it reads).
    static QString SettingsSection();
    // The connection editor in the program's folder.
    static QString ConnectionEditorPath();
    // Settings of section "DataBase" as Connect reads them (keys are added with their
    // defaults when missing).
    void ReadSettings();
    // The administrator password of the local connection (the embedded engine does not
    // check it; kept scrambled in "DataBase" "LocalPass", default "plumtrees").
    QString LocalAdminPassword() const { return m_localPass; }

    // What "tell the application to terminate" does; tests replace it.
    std::function<void()> Terminate;
    // The question box of the failure path, installed by the window that connects (the main
    // window asks with its own box; tests answer themselves). Without one the answer is No.
    std::function<bool(const QString &)> AskConnectionQuestion;
    // Asks for the database owner's password (the caption names the owner's login);
    // false when the operator cancels. The main window installs its prompt; without
    // one an owner password that is not stored cannot be had.
    std::function<bool(const QString &caption, QString &password)> AskOwnerPassword;
    // Tells the operator why the upgrade at start could not have the owner's login
    // (a wrong or no password); the main window installs its message box.
    std::function<void(const QString &text)> TellOwnerLoginFailed;

    // True when the everyday connection is not the database owner's (a station user).
    bool HasOwnLogin() const;
    // The owner's login for this database (the server's; on the local engine SYSDBA),
    // its password from the settings or asked for, and tried by attaching: false
    // with the reason in Error when the operator cancels, when no password can be had,
    // or when the server refuses it (a wrong password is said so; logged too).
    // Params holds the connection parameters of the owner on success.
    bool OwnerLogin(QStringList &Params, QString *Error = nullptr);
    // Connection parameters of the database with the given login (no role); the local
    // database is always opened as its owner, SYSDBA.
    QStringList DatabaseParams(const QString &UserName, const QString &Password) const;
    // A connection of the owner's to the station database, opened on first use
    // (OwnerLogin) and kept until the module ends: the SQL console works on it.
    // Null with the reason in Error when the login fails.
    TDbConnection *OwnerConnection(QString *Error = nullptr);
    // Brings an older station database up to the program's schema at start, over the
    // owner's login (the everyday connection when it is the owner's, else a
    // connection of the owner's own that ends afterwards; the everyday connection is
    // attached again to see the new objects). True when nothing was due or the upgrade
    // ran; false, with nothing changed, when the owner's login failed or was
    // cancelled (the start then goes on to the version check, which ends it), or
    // when a script failed (LastError says which).
    bool UpgradeIfDue();

    // The last connection error (for the start-up log; no password in it).
    QString LastError;
    // Why the database runs without forced writes (empty when they are on).
    QString ForcedWritesWarning;

Q_SIGNALS:
    void ConnectionFailed(const QString &message);

private:
    void checkForcedWrites();
    TDbConnection *m_ownerConnection = nullptr;
    QString m_localPass;
    void DataModuleCreate();
    void DataModuleDestroy();
    void TimerTerminateTimer();
    void connectFailed(const QString &message);
    void checkAttachedDatabase();
    // The steps the database has had, as the check of the attached database read them,
    // for the upgrade that follows it.
    std::optional<QStringList> m_checkedApplied;
    void processPending();
};

extern TModuleDataBase *ModuleDataBase;

// For the parts that need the database owner (backups, restores): leaves UserName
// and Password as they are and answers true when the station works as the owner
// (or there is no module); with a station user of its own puts the owner's login
// there (asked for when not stored, see TModuleDataBase::OwnerLogin), or answers
// false with the reason in Error, the values left alone.
bool UseOwnerLogin(QString &UserName, QString &Password, QString *Error = nullptr);
