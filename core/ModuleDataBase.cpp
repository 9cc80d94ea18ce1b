/*
 * Opens and keeps the station's connection to its Firebird database and runs a few small queries
 * beside it. Connect reads the settings, attaches the local file or the server, checks the schema,
 * upgrades it when scripts are missing and sees to forced writes; a database error ends in
 * connectFailed, which may ask the operator and then ends the program. BeginConnect can start the
 * same attach earlier, and Connect takes it over if the parameters still match. Schema changes run
 * under the database owner's login when one other than the everyday user is configured. Server
 * time and the remote-scale list use transactions of their own, so their commits and rollbacks
 * stay apart from the default one.
 */
#include "core/ModuleDataBase.h"
#include "core/ModuleDataBaseBeside.h"

#include "core/ModuleDispacher.h"
#include "core/uEncryptStr.h"
#include "core/vykConfig.h"
#include "core/vykDbSchema.h"
#include "core/vykDbBeside.h"
#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"
#include "core/vykUtils.h"

#include "core/vykConst.h"
#include "core/vykResources.h"

#include <QCoreApplication>
#include <QFileInfo>

// Set by the first module constructed and reset by that module's destructor. UseOwnerLogin takes
// null as "no separate owner login".
TModuleDataBase *ModuleDataBase = nullptr;

namespace {

const QString SectionDataBase = QStringLiteral("DataBase");

QString connectErrorText()
{
    // The texts form fills the variable; before it exists the Polish text stands in.
    if (!strStrEventConnectToDBError.isEmpty())
        return strStrEventConnectToDBError;
    return QStringLiteral("Wystąpił błąd programu - brak łączności z bazą danych lub próba uruchomienia drugiej "
                          "instancji programu ! Czy chcesz sprawdzić parametry połączenia z serwerem bazy danych?");
}

// The ending is compared without regard to case, so "Editor.EXE" gives "Editor", while a name
// without it stays whole.
QString connectionEditorName()
{
    QString name = strDB_CONFIG_APP;
    if (name.isEmpty())
        name = QStringLiteral("Ketril");
    // Program files lose their Windows extension here.
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

// The scrambled default of the local administrator password ("plumtrees").
QString defaultLocalPassScrambled()
{
    return TEncryptStr::EncryptText(QStringLiteral("plumtrees"));
}

// The module's own texts: Polish for the Polish interface, English otherwise.
QString localText(const char *Polish, const char *English)
{
    // Language 1 is Polish. Before the dispatcher exists the text is Polish as well.
    const bool polish = !ModuleDispacher || ModuleDispacher->ActiveLanguage() == 1;
    return QString::fromUtf8(polish ? Polish : English);
}

} // namespace

// Only builds and wires the objects; no connection is opened until Connect, ConnectLocal or
// BeginConnect runs.
TModuleDataBase::TModuleDataBase(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("ModuleDataBase"));
    TimerTerminate = new QTimer(this);
    TimerTerminate->setInterval(500);
    connect(TimerTerminate, &QTimer::timeout, this, &TModuleDataBase::TimerTerminateTimer);

    ConnectionVykDB = new TDbConnection(this);
    ConnectionVykDB->ConnectionName = QStringLiteral("Vyk DB");
    ConnectionVykDB->LoginPrompt = false;
    ConnectionVykDB->AutoReconnect = true;
    transDefault = new TDbTransaction(ConnectionVykDB, this);
    ConnectionVykDB->SetDefaultTransaction(transDefault);

    // A transaction of its own, so GetServerTime can commit or roll back at any moment without
    // ending work in the default one.
    TransGetDBTime = new TDbTransaction(ConnectionVykDB, this);
    TransGetDBTime->ReadOnly = true;
    QGetDBTime = new TDbQuery(this);
    QGetDBTime->SetTransaction(TransGetDBTime);
    // RDB$DATABASE is Firebird's one-row system table, so the query gives the server's clock
    // exactly once.
    QGetDBTime->SetSQL(QStringList{QStringLiteral("select"), QStringLiteral("cast('NOW' as timestamp) as data_serwera"),
                                   QStringLiteral("from rdb$database")});

    // Shared by the server list and the four procedures below. ServerRows and runOn both start it
    // when idle and end it before they return, so nothing else may rely on it staying open between
    // calls.
    TransRemoteScale = new TDbTransaction(ConnectionVykDB, this);
    QListOfServers = new TDbQuery(this);
    QListOfServers->SetTransaction(TransRemoteScale);
    QListOfServers->SetSQL(QStringList{QStringLiteral("select id, nazwa, nr_wagi, nazwa_stanowiska, nr_portu"),
                                       QStringLiteral("from PR_SERWER_WAGA_SELECT")});
    // Each procedure object is a child of the module and bound to TransRemoteScale, which is the
    // transaction runOn has to be given with it.
    auto proc = [this](const char *name) {
        auto *p = new TDbStoredProc(this);
        p->SetTransaction(TransRemoteScale);
        p->SetStoredProcName(QString::fromLatin1(name));
        return p;
    };
    ProcCheckServer = proc("PR_CHECK_SERVER_NAME");
    ProcAddServer = proc("PROC_ADD_SERVER");
    ProcDeleteServer = proc("PR_DEL_SERVER");
    ProcCheckServerPort = proc("PR_CHECK_SERVER_PORT");

    // Replaceable default. The places that call it test it first, so an empty function means the
    // program is not ended from here.
    Terminate = []() { QCoreApplication::quit(); };
    // The first instance wins; a second one leaves the global pointer alone, and its destructor
    // does so too.
    if (!ModuleDataBase)
        ModuleDataBase = this;
    DataModuleCreate();
}

TModuleDataBase::~TModuleDataBase()
{
    // Has to run while ConnectionVykDB still exists: the QObject base deletes the children only
    // after this body.
    DataModuleDestroy();
    if (ModuleDataBase == this)
        ModuleDataBase = nullptr;
}

// Neutral values until ReadSettings fills them in.
void TModuleDataBase::DataModuleCreate()
{
    ServerIP.clear();
    PathToDBFile.clear();
    User.clear();
    Pass.clear();
    Local = true;
}

// m_ownerConnection is created without a parent, so it must be deleted here. ConnectionVykDB is a
// child and is only closed.
void TModuleDataBase::DataModuleDestroy()
{
    delete m_ownerConnection;
    m_ownerConnection = nullptr;
    ConnectionVykDB->Close(); // never raises
}

void TModuleDataBase::TimerTerminateTimer()
{
    // A QTimer repeats by default; stopping it first makes the end of the program a single shot.
    TimerTerminate->stop();
    if (Terminate)
        Terminate();
}

// Timers and queued slots still run inside this call, so code reached from them can meet a
// connection that is only half set up.
void TModuleDataBase::processPending()
{
    // Splash-window updates; operator input waits until the connection is decided.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString TModuleDataBase::SettingsSection() { return SectionDataBase; }

QString TModuleDataBase::LocalDatabasePath()
{
    return JoinPath(CommonAppDataFolder(), QStringLiteral("Orvel/Vyk/Local_DB/Vyk.fdb"));
}

QString TModuleDataBase::ConnectionEditorPath()
{
    return JoinPath(ProgramFolder(), connectionEditorName());
}

// Fills the fields DatabaseParams and HasOwnLogin work from, so it has to run before either.
// Connect calls it each time, which lets changed settings take effect at the next attempt.
void TModuleDataBase::ReadSettings()
{
    TConfig *cfg = AppConfig;
    // Without a configuration the station counts as local with default logins and no separate
    // owner. CallTimeoutSeconds keeps the value it had.
    if (!cfg) {
        Local = true;
        ServerIP = QStringLiteral("0.0.0.0");
        PathToDBFile.clear();
        User = TEncryptStr::DecryptText(DefaultDataBaseUserScrambled());
        Pass = TEncryptStr::DecryptText(DefaultDataBasePassScrambled());
        m_localPass = TEncryptStr::DecryptText(defaultLocalPassScrambled());
        Role.clear();
        OwnerUser.clear();
        OwnerPass.clear();
        return;
    }
    Local = cfg->ReadBool(SectionDataBase, QStringLiteral("Local"), true);
    ServerIP = cfg->ReadString(SectionDataBase, QStringLiteral("ServerIP"), QStringLiteral("0.0.0.0"));
    PathToDBFile = cfg->ReadString(SectionDataBase, QStringLiteral("PathToDBFile"), QString());
    // The defaults are passed in scrambled form because DecryptText is applied to whatever
    // ReadString returns, stored value or default.
    User = TEncryptStr::DecryptText(
        cfg->ReadString(SectionDataBase, QStringLiteral("User"), DefaultDataBaseUserScrambled()));
    Pass = TEncryptStr::DecryptText(
        cfg->ReadString(SectionDataBase, QStringLiteral("Pass"), DefaultDataBasePassScrambled()));
    m_localPass = TEncryptStr::DecryptText(
        cfg->ReadString(SectionDataBase, QStringLiteral("LocalPass"), defaultLocalPassScrambled()));
    // At least one second: a stored 0 or -5 becomes 1, a missing entry gives 10.
    CallTimeoutSeconds = qMax(1, cfg->ReadInteger(SectionDataBase, QStringLiteral("CallTimeout"), 10));
    Role = cfg->ReadString(SectionDataBase, QStringLiteral("Role"), QString()).trimmed();
    // The owner's name is trimmed, as HasOwnLogin compares it with the trimmed everyday user. The
    // password on the next line is not, since blanks may belong to it.
    OwnerUser = TEncryptStr::DecryptText(cfg->ReadString(SectionDataBase, QStringLiteral("OwnerUser"), QString())).trimmed();
    OwnerPass = TEncryptStr::DecryptText(cfg->ReadString(SectionDataBase, QStringLiteral("OwnerPass"), QString()));
}

// True only for a server database with an owner configured who differs from the everyday user.
// Case and outer blanks do not count: owner "sysdba" and user "SYSDBA " are the same login, so the
// result is false.
bool TModuleDataBase::HasOwnLogin() const
{
    // The embedded engine's file belongs to the station's system user: the station
    // works there as the owner.
    return !Local && !OwnerUser.isEmpty() && OwnerUser.compare(User.trimmed(), Qt::CaseInsensitive) != 0;
}

// For the local file both arguments are ignored: it opens as SYSDBA with the local password and
// without a call timeout. The station role is not added here but in everydayParams, so an owner
// login never carries it.
QStringList TModuleDataBase::DatabaseParams(const QString &UserName, const QString &Password) const
{
    if (Local)
        return {QStringLiteral("Database=%1").arg(LocalDatabasePath()), QStringLiteral("User_Name=SYSDBA"),
                QStringLiteral("Password=%1").arg(m_localPass), QStringLiteral("Protocol=Local"),
                QStringLiteral("DriverID=IB"), QStringLiteral("CharacterSet=UTF8")};
    return {QStringLiteral("Database=%1").arg(PathToDBFile),
            QStringLiteral("Server=%1").arg(ServerIP),
            QStringLiteral("User_Name=%1").arg(UserName),
            QStringLiteral("Password=%1").arg(Password),
            QStringLiteral("Protocol=TCPIP"),
            QStringLiteral("DriverID=IB"),
            QStringLiteral("CharacterSet=UTF8"),
            QStringLiteral("CallTimeout=%1").arg(CallTimeoutSeconds)};
}

// Gives the parameters under which schema work may attach, or false with the reason in Error. With
// a separate owner the login is proved by a trial attach before it is returned. A password typed
// in is not stored in OwnerPass, so the next call asks again.
bool TModuleDataBase::OwnerLogin(QStringList &Params, QString *Error)
{
    // Without a separate owner the everyday login is returned as it is, with no question and no
    // trial attach.
    if (!HasOwnLogin()) {
        Params = DatabaseParams(User, Pass);
        return true;
    }
    QString password = OwnerPass;
    if (password.isEmpty()) {
        const QString caption =
            localText("Hasło właściciela bazy danych (%1)", "Password of the database owner (%1)").arg(OwnerUser);
        // No handler, a cancelled question and an empty answer all count as "not given"; the order
        // matters, as an empty handler must not be called.
        if (!AskOwnerPassword || !AskOwnerPassword(caption, password) || password.isEmpty()) {
            if (Error)
                *Error = localText("Nie podano hasła właściciela bazy danych (%1): nic nie zostało zmienione.",
                                   "The password of the database owner (%1) was not given: nothing was changed.")
                             .arg(OwnerUser);
            return false;
        }
    }
    Params = DatabaseParams(OwnerUser, password);
    // A throwaway connection, so the trial touches neither the everyday nor the owner connection.
    TDbConnection probe;
    probe.Params = Params;
    probe.LoginPrompt = false;
    probe.AutoReconnect = false;
    try {
        probe.Open();
        probe.Close();
    } catch (const EDatabaseError &e) {
        // Emptied so that a caller cannot go on with a login that failed.
        Params.clear();
        // SQLSTATE 28000 means the login was refused and gets a text of the module's own. Other
        // errors, such as an unreachable server, keep the message they came with.
        const QString text =
            e.SqlState == QLatin1String("28000")
                ? localText("Serwer bazy danych odrzucił hasło właściciela bazy danych (%1). Nic nie zostało "
                            "zmienione.",
                            "The database server refused the password of the database owner (%1). Nothing was "
                            "changed.")
                      .arg(OwnerUser)
                : e.Message;
        if (Error)
            *Error = text;
        qWarning("%s", qPrintable(text));
        return false;
    }
    return true;
}

// Opens the owner's connection on first use and hands out the same one while it stays connected,
// so the password is not asked for again. The module keeps ownership; callers must not delete it.
// Null means failure, with the reason in Error.
TDbConnection *TModuleDataBase::OwnerConnection(QString *Error)
{
    if (m_ownerConnection && m_ownerConnection->Connected())
        return m_ownerConnection;
    QStringList params;
    if (!OwnerLogin(params, Error))
        return nullptr;
    // The object is made once and reopened later, so a pointer handed out earlier stays valid
    // until the module is destroyed.
    if (!m_ownerConnection) {
        m_ownerConnection = new TDbConnection;
        m_ownerConnection->ConnectionName = QStringLiteral("Vyk DB owner");
        m_ownerConnection->LoginPrompt = false;
        m_ownerConnection->AutoReconnect = true;
    }
    m_ownerConnection->Params = params;
    try {
        m_ownerConnection->Open();
    } catch (const EDatabaseError &e) {
        if (Error)
            *Error = e.Message;
        return nullptr;
    }
    return m_ownerConnection;
}

// Replaces the given login by the owner's. With no module or no separate owner it returns true and
// leaves both strings alone; on false they are unchanged too.
bool UseOwnerLogin(QString &UserName, QString &Password, QString *Error)
{
    if (!ModuleDataBase || !ModuleDataBase->HasOwnLogin())
        return true;
    QStringList params;
    if (!ModuleDataBase->OwnerLogin(params, Error))
        return false;
    // Never opened: it serves only to pick single values out of the "Name=Value" lines.
    TDbConnection c;
    c.Params = params;
    UserName = c.Param(QStringLiteral("User_Name"));
    Password = c.Param(QStringLiteral("Password"));
    return true;
}

// Returns false only when the owner's login could not be had. Database errors other than the
// refused reads below are thrown on to Connect or ConnectLocal, which turn them into a failed
// connection.
bool TModuleDataBase::UpgradeIfDue()
{
    // Only a station database that has had scripts and misses some: a foreign or
    // empty database is the set-up's to build.
    QStringList applied;
    // The list left by checkAttachedDatabase is good for one use: the exchange empties it, so a
    // later call reads the database again and not a list from before an upgrade.
    try {
        // The check of the attached database has just read them.
        applied = m_checkedApplied ? *std::exchange(m_checkedApplied, std::nullopt)
                                   : AppliedSchemaScripts(*ConnectionVykDB);
    } catch (const EDatabaseError &e) {
        // A login without read rights on the schema rows leaves it to the version check.
        if (e.SqlState == QLatin1String("28000"))
            return true;
        throw;
    }
    if (applied.isEmpty())
        return true;
    bool due = false;
    // One missing ordinary script is enough. With A and B applied and A, B and C expected, C makes
    // the upgrade due. A missing definitions script is passed over here, as SchemaDefinitionsDue
    // judges those.
    for (const QString &name : StationSchemaScriptNames())
        if (!TDbScript{name, QString()}.IsDefinitions() && !applied.contains(name)) {
            due = true;
            break;
        }
    // Definitions of procedures, views and triggers other than the program's: only
    // their record is read here, so a start with nothing due stays quick.
    if (!due) {
        try {
            due = SchemaDefinitionsDue(*ConnectionVykDB);
        } catch (const EDatabaseError &e) {
            if (e.SqlState == QLatin1String("28000"))
                return true;
            throw;
        }
    }
    if (!due)
        return true;
    // The everyday user is then also the one to change the schema, so its open connection does the
    // work.
    if (!HasOwnLogin()) {
        UpgradeStationDatabase(*ConnectionVykDB);
        return true;
    }
    QStringList params;
    QString why;
    // The everyday connection stays open on the unchanged schema; the reason goes to LastError and
    // to the handler, if there is one.
    if (!OwnerLogin(params, &why)) {
        LastError = why;
        if (TellOwnerLoginFailed)
            TellOwnerLoginFailed(why);
        return false;
    }
    {
        // Lives only for the upgrade and is closed before the everyday connection is reopened.
        TDbConnection owner;
        owner.Params = params;
        owner.LoginPrompt = false;
        owner.AutoReconnect = false;
        owner.Open();
        UpgradeStationDatabase(owner);
        owner.Close();
    }
    // The everyday attachment sees the new objects from a new attachment on.
    ConnectionVykDB->Close();
    ConnectionVykDB->Open();
    return true;
}

namespace {

// The everyday connection's parameters for the settings the module read last.
QStringList everydayParams(const TModuleDataBase &m)
{
    // The local database always opens as its owner, SYSDBA.
    QStringList params = m.DatabaseParams(m.User, m.Pass);
    // A station user of its own works in the station role.
    if (!m.Local && !m.Role.isEmpty())
        params << QStringLiteral("RoleName=%1").arg(m.Role);
    return params;
}

// Attaches the everyday connection with Params, taking the attach BeginConnect
// started when it has the same ones; one begun with other settings gives way.
void openEveryday(TDbConnection &c, const QStringList &Params)
{
    // Only a pending attach with the same parameters is kept, and Open then completes it. In the
    // other cases the connection is closed first, so one already open is attached afresh. The
    // lists are compared line by line in order, which works because both sides come from
    // everydayParams.
    if (!OpenPending(c) || c.Params != Params)
        c.Close();
    c.Params = Params;
    c.LoginPrompt = false;
    c.Open();
}

} // namespace

// Starts the everyday attach ahead of Connect, so the wait overlaps with other start-up work. It
// does nothing when the connection is open or already on its way. The settings are read here and
// again in Connect; if they changed in between, openEveryday drops this attach.
void BeginConnect(TModuleDataBase &Module, const QStringList &WarmUp)
{
    TDbConnection &c = *Module.ConnectionVykDB;
    if (c.Connected() || OpenPending(c))
        return;
    Module.ReadSettings();
    c.Params = everydayParams(Module);
    c.LoginPrompt = false;
    BeginOpen(c, WarmUp);
}

// The order of steps counts: the check must come before the upgrade, which uses the script list it
// read. ConnectLocal handles its own errors and returns only false, so its LastError is thrown
// again here to reach the same connectFailed as a server's error.
bool TModuleDataBase::Connect()
{
    try {
        processPending();
        ReadSettings();
        if (Local) {
            if (ConnectLocal())
                return true;
            // ConnectLocal reports its failure as a silent abort.
            throw EDatabaseError(LastError);
        }
        openEveryday(*ConnectionVykDB, everydayParams(*this));
        checkAttachedDatabase();
        UpgradeIfDue();
        checkForcedWrites();
        processPending();
        return ConnectionVykDB->Connected();
    } catch (const EDatabaseError &e) {
        connectFailed(e.Message);
        return false;
    }
}

// Does the steps of Connect for the local file, but a database error only fills LastError and
// returns false: no signal, no question, no end of the program.
bool TModuleDataBase::ConnectLocal()
{
    try {
        processPending();
        // The client library is the system's; its embedded engine opens a plain path
        // in-process, so nothing has to be chosen here.
        const bool local = std::exchange(Local, true);
        // Built while Local is forced to true, so the local file is opened even when the settings
        // name a server. The setting itself is put back on the next line.
        const QStringList params = everydayParams(*this);
        Local = local;
        openEveryday(*ConnectionVykDB, params);
        checkAttachedDatabase();
        UpgradeIfDue();
        checkForcedWrites();
        processPending();
        return ConnectionVykDB->Connected();
    } catch (const EDatabaseError &e) {
        LastError = e.Message;
        return false;
    }
}

// Leaves the applied script names in m_checkedApplied for UpgradeIfDue. When the rows may not be
// read it stays empty, and UpgradeIfDue tries the read itself.
void TModuleDataBase::checkAttachedDatabase()
{
    // Attaching reads only the file's header: a damaged file, or one made by a newer
    // program, shows itself when its schema rows are read.
    m_checkedApplied.reset();
    try {
        QStringList applied;
        CheckStationSchema(*ConnectionVykDB, {}, &applied);
        m_checkedApplied = applied;
    } catch (const EDatabaseError &e) {
        // A user without read rights on the schema rows has a readable database.
        if (e.SqlState == QLatin1String("28000"))
            return;
        // Closed before the error goes on, so a database that failed the check does not remain as
        // a connected one.
        ConnectionVykDB->Close();
        throw;
    }
}

// A failure here does not stop the start: it is logged and kept in ForcedWritesWarning, which is
// empty after a success.
void TModuleDataBase::checkForcedWrites()
{
    // Every write of the station waits for the disk: a killed program or a power cut
    // leaves no page half written.
    ForcedWritesWarning.clear();
    QString why;
    if (!ConnectionVykDB->EnsureForcedWrites(&why)) {
        ForcedWritesWarning = QStringLiteral("Forced writes of the station database are off and could not be "
                                             "switched on: %1").arg(why);
        qWarning("%s", qPrintable(ForcedWritesWarning));
    }
}

// LastError is set before the signal, so a receiver can already read it. Without a question
// handler the answer counts as no, and the program ends at once if Terminate is set.
void TModuleDataBase::connectFailed(const QString &message)
{
    // Firebird's texts name the database and the user, never the password.
    LastError = message;
    Q_EMIT ConnectionFailed(message);
    const bool check = AskConnectionQuestion ? AskConnectionQuestion(connectErrorText()) : false;
    if (check) {
        const QString editor = ConnectionEditorPath();
        if (QFileInfo::exists(editor))
            OpenFileWithShell(editor, QString());
        // The half second lets the editor start before the program ends. The timer runs even if no
        // editor was found.
        TimerTerminate->start();
    } else if (Terminate) {
        Terminate();
    }
}

// Tries the given values over TCP/IP on a connection of its own, so the everyday one and the
// stored settings are untouched. Error is written only on failure.
bool TModuleDataBase::TestConnection(const QString &Server, const QString &Database, const QString &UserName,
                                     const QString &Password, QString *Error)
{
    TDbConnection c;
    c.Params << QStringLiteral("Database=%1").arg(Database) << QStringLiteral("User_Name=%1").arg(UserName)
             << QStringLiteral("Password=%1").arg(Password) << QStringLiteral("CharacterSet=UTF8")
             << QStringLiteral("Protocol=TCPIP") << QStringLiteral("Server=%1").arg(Server)
             << QStringLiteral("DriverID=IB")
             << QStringLiteral("ConnectTimeout=5"); // the options dialog waits for it
    c.LoginPrompt = false;
    try {
        c.Open();
        const bool ok = c.Connected();
        c.Close();
        return ok;
    } catch (const EDatabaseError &e) {
        if (Error)
            *Error = e.Message;
        return false;
    }
}

// Gives a time in any case: the server's if it can be read, otherwise the station's own clock. The
// caller cannot tell which one it got.
QDateTime TModuleDataBase::GetServerTime()
{
    // Stays the result if the query returns no row.
    QDateTime result = QDateTime::currentDateTime();
    try {
        if (!TransGetDBTime->Active())
            TransGetDBTime->StartTransaction();
        QGetDBTime->Close();
        QGetDBTime->Open();
        if (!QGetDBTime->Eof())
            result = QGetDBTime->FieldByName(QStringLiteral("DATA_SERWERA")).AsDateTime();
        QGetDBTime->Close();
        TransGetDBTime->Commit();
    } catch (const EDatabaseError &) {
        TransGetDBTime->Rollback();
        // Read anew, because the value taken at the start is out of date if the failed query took
        // long to give up.
        return QDateTime::currentDateTime();
    }
    return result;
}

namespace {

// The pattern of the four remote-scale procedures: start when not active, set the
// inputs, execute, read, commit; on an error roll back and give the failure value.
template <typename Body, typename Result>
Result runOn(TDbTransaction *t, TDbStoredProc *p, Result failure, Body body)
{
    // The failure value also fixes the return type. Body must read the output parameters itself,
    // because its result is taken before the commit. Only database errors become the failure
    // value; other exceptions pass through with the transaction still open.
    try {
        if (!t->Active())
            t->StartTransaction();
        p->Prepare();
        const Result r = body(p);
        if (t->Active())
            t->Commit();
        return r;
    } catch (const EDatabaseError &) {
        if (t->Active())
            t->Rollback();
        return failure;
    }
}

} // namespace

// An id above 0 means the name is taken. False also stands for a database error, so it does not
// prove the name is free.
bool TModuleDataBase::ServerNameExists(const QString &Name)
{
    return runOn(TransRemoteScale, ProcCheckServer, false, [&](TDbStoredProc *p) {
        p->ParamByName(QStringLiteral("NAZWA_SERWERA")).SetAsString(Name);
        p->ExecProc();
        return p->ParamByName(QStringLiteral("ID")).AsInteger() > 0;
    });
}

// Works like ServerNameExists, with the same double meaning of false.
bool TModuleDataBase::IsServerPortUsed(int Port)
{
    return runOn(TransRemoteScale, ProcCheckServerPort, false, [&](TDbStoredProc *p) {
        p->ParamByName(QStringLiteral("PORT")).SetAsInteger(Port);
        p->ExecProc();
        return p->ParamByName(QStringLiteral("ID")).AsInteger() > 0;
    });
}

// Returns the id the procedure reports for the new server, or 0 when the call failed and was
// rolled back.
int TModuleDataBase::AddRemoteScaleServer(const QString &Name, int ScaleIndex, int Port, const QString &StationName)
{
    return runOn(TransRemoteScale, ProcAddServer, 0, [&](TDbStoredProc *p) {
        p->ParamByName(QStringLiteral("NAZWA")).SetAsString(Name);
        p->ParamByName(QStringLiteral("NR_WAGI")).SetAsInteger(ScaleIndex);
        p->ParamByName(QStringLiteral("NAZWA_STANOWISKA")).SetAsString(StationName);
        p->ParamByName(QStringLiteral("PORT")).SetAsInteger(Port);
        p->ExecProc();
        return p->ParamByName(QStringLiteral("ID")).AsInteger();
    });
}

// The true only gives runOn a value to return; the outcome is not passed on to the caller.
void TModuleDataBase::DeleteServer(int ServerId)
{
    runOn(TransRemoteScale, ProcDeleteServer, false, [&](TDbStoredProc *p) {
        p->ParamByName(QStringLiteral("ID_SERWER")).SetAsInteger(ServerId);
        p->ExecProc();
        return true;
    });
}

// An empty list can mean no servers or a failed read. If an error comes after two rows, those two
// are returned.
QList<TRemoteServerRow> TModuleDataBase::ServerRows()
{
    QList<TRemoteServerRow> rows;
    try {
        if (!TransRemoteScale->Active())
            TransRemoteScale->StartTransaction();
        // Closing first makes the query run again and also ends a result left open by an earlier
        // call that failed midway.
        QListOfServers->Close();
        QListOfServers->Open();
        while (!QListOfServers->Eof()) {
            TRemoteServerRow r;
            r.Id = QListOfServers->FieldByName(QStringLiteral("ID")).AsInteger();
            r.Name = QListOfServers->FieldByName(QStringLiteral("NAZWA")).AsString();
            r.StationName = QListOfServers->FieldByName(QStringLiteral("NAZWA_STANOWISKA")).AsString();
            r.ScaleIndex = QListOfServers->FieldByName(QStringLiteral("NR_WAGI")).AsInteger();
            r.Port = QListOfServers->FieldByName(QStringLiteral("NR_PORTU")).AsInteger();
            rows.append(r);
            QListOfServers->Next();
        }
        QListOfServers->Close();
        if (TransRemoteScale->Active())
            TransRemoteScale->Commit();
    } catch (const EDatabaseError &) {
        // What was read so far stays.
        if (TransRemoteScale->Active())
            TransRemoteScale->Rollback();
    }
    return rows;
}
