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
    // The last connection error (for the start-up log; no password in it).
    QString LastError;
    // Why the database runs without forced writes (empty when they are on).
    QString ForcedWritesWarning;

Q_SIGNALS:
    void ConnectionFailed(const QString &message);

private:
    void checkForcedWrites();
    QString m_localPass;
    void DataModuleCreate();
    void DataModuleDestroy();
    void TimerTerminateTimer();
    void connectFailed(const QString &message);
    void checkAttachedDatabase();
    void processPending();
};

extern TModuleDataBase *ModuleDataBase;
