#include "exchange/vykConnectionMSSQL.h"

#include <QFile>

#include <QDir>

#include <QTemporaryFile>

#include <QCoreApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QMetaObject>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "exchange/SybdbLibrary.h"
#include "shell/AxaptaConfig.h"

Q_LOGGING_CATEGORY(lcMSSQL, "vyk.mssql")

const QString strtxtMSSQLWindowsAuthNotAvailable =
    QStringLiteral("Logowanie jako użytkownik systemu Windows nie jest dostępne w tym systemie.");

namespace {

// The library reports through two process-wide handlers; each thread collects the
// texts of its own calls.
thread_local QString t_errors;

int errorHandler(DBPROCESS *, int severity, int dberr, int, char *dberrstr, char *oserrstr)
{
    if (dberr == SYBESMSG) // the server's own message follows through the message handler
        return INT_CANCEL;
    QString text = QString::fromUtf8(dberrstr ? dberrstr : "");
    if (oserrstr && *oserrstr && qstrcmp(oserrstr, "Success") != 0)
        text += QStringLiteral(" (") + QString::fromUtf8(oserrstr) + QLatin1Char(')');
    if (!t_errors.isEmpty())
        t_errors += QLatin1Char('\n');
    t_errors += text;
    qCDebug(lcMSSQL) << "library error" << dberr << "severity" << severity << text;
    // A time-out ends the call that waits (login or query) rather than waiting again.
    return INT_CANCEL;
}

int messageHandler(DBPROCESS *, DBINT msgno, int, int severity, char *msgtext, char *, char *, int)
{
    // Severity 10 and below are information (database changed, language set ...).
    if (severity <= 10)
        return 0;
    if (!t_errors.isEmpty())
        t_errors += QLatin1Char('\n');
    t_errors += QString::fromUtf8(msgtext ? msgtext : "");
    qCDebug(lcMSSQL) << "server message" << msgno << "severity" << severity;
    return 0;
}

std::once_flag g_init;
// The library's functions, from the first connection on (any thread's).
std::atomic<const TSybdbApi *> g_sybdb{nullptr};
const TSybdbApi *lib() { return g_sybdb.load(std::memory_order_acquire); }
// The login time-out is one setting of the library: logins wait for their turn.
std::mutex g_loginLock;

// The password and the data travel encrypted: every login requires TLS (db-lib
// takes the encryption level only from its configuration file, so the station
// gives it one of its own unless the owner named one in FREETDSCONF); a server that
// does not offer encryption refuses the connection, and the failure says so.
void requireEncryption()
{
    if (qEnvironmentVariableIsSet("FREETDSCONF"))
        return;
    static QTemporaryFile conf(QDir::temp().filePath(QStringLiteral("vyk-freetds-XXXXXX.conf")));
    if (!conf.open())
        return;
    conf.write("[global]\n\tencryption = require\n");
    conf.flush();
    qputenv("FREETDSCONF", QFile::encodeName(conf.fileName()));
}

void initLibrary()
{
    std::call_once(g_init, [] {
        requireEncryption();
        QString why;
        const TSybdbApi *api = SybdbApi(&why);
        if (!api)
            throw ESqlServerError(QStringLiteral("Nie można wczytać biblioteki klienta SQL Server: ") + why);
        if (api->dbinit() == FAIL)
            throw ESqlServerError(QStringLiteral("Biblioteka klienta SQL Server nie uruchomiła się."));
        api->dberrhandle(errorHandler);
        api->dbmsghandle(messageHandler);
        // A statement whose answer does not come within a minute fails rather than
        // holding the station.
        api->dbsettime(60);
        g_sybdb.store(api, std::memory_order_release);
    });
}

QString takeErrors(const QString &fallback)
{
    QString e = t_errors;
    t_errors.clear();
    return e.isEmpty() ? fallback : e;
}

// "host,port" (the server's own notation) is "host:port" to the library.
QString libraryServerName(const QString &server)
{
    QString s = server.trimmed();
    const int comma = s.lastIndexOf(QLatin1Char(','));
    if (comma > 0)
        s = s.left(comma).trimmed() + QLatin1Char(':') + s.mid(comma + 1).trimmed();
    return s;
}

} // namespace

QString SqlServerEncryptionNote()
{
    return QStringLiteral("The station asks the SQL Server for an encrypted connection: a server that does not "
                          "offer encryption (or whose certificate the client cannot use) refuses the login.");
}

namespace {

DBPROCESS *openProcess(const TSqlServerLogin &l, QString *error)
{
    auto fail = [&](const QString &text) -> DBPROCESS * {
        if (error)
            *error = text;
        return nullptr;
    };
    if (l.WindowsAuthentication)
        return fail(strtxtMSSQLWindowsAuthNotAvailable);
    if (l.Server.trimmed().isEmpty())
        return fail(QStringLiteral("Nie podano serwera SQL Server."));
    try {
        initLibrary();
    } catch (const ESqlServerError &e) {
        return fail(e.Message);
    }
    LOGINREC *login = lib()->dblogin();
    if (!login)
        return fail(QStringLiteral("Nie udało się przygotować logowania do SQL Server."));
    const QByteArray user = l.UserName.toUtf8(), password = l.Password.toUtf8(), database = l.Database.toUtf8(),
                     server = libraryServerName(l.Server).toUtf8();
    lib()->dbsetlname(login, user.constData(), DBSETUSER);
    lib()->dbsetlname(login, password.constData(), DBSETPWD);
    lib()->dbsetlname(login, "Vyk", DBSETAPP);
    lib()->dbsetlname(login, "UTF-8", DBSETCHARSET);
    lib()->dbsetlname(login, "polski", DBSETNATLANG);
    // A fixed protocol version (SQL Server 2008 and later): the library's version
    // detection retries the login without the time-out and would wait forever on a
    // peer that takes the connection and never answers.
    lib()->dbsetlversion(login, DBVERSION_73);
    if (!database.isEmpty())
        lib()->dbsetlname(login, database.constData(), DBSETDBNAME);
    DBPROCESS *proc = nullptr;
    t_errors.clear();
    {
        std::lock_guard<std::mutex> g(g_loginLock);
        lib()->dbsetlogintime(l.LoginTimeout > 0 ? l.LoginTimeout : 10);
        proc = lib()->tdsdbopen(login, server.constData(), 0);
    }
    lib()->dbloginfree(login);
    if (!proc)
        return fail(takeErrors(QStringLiteral("Brak połączenia z bazą danych!")) + QLatin1Char('\n') +
                    SqlServerEncryptionNote());
    t_errors.clear();
    return proc;
}

QVariant columnValue(DBPROCESS *proc, int column)
{
    BYTE *data = lib()->dbdata(proc, column);
    const DBINT length = lib()->dbdatlen(proc, column);
    if (!data && length == 0)
        return QVariant();
    const int type = lib()->dbcoltype(proc, column);
    switch (type) {
    case SYBCHAR:
    case SYBVARCHAR:
    case SYBTEXT:
    case SYBNTEXT:
    case SYBNVARCHAR:
        return QString::fromUtf8(reinterpret_cast<const char *>(data), length);
    case SYBINT1:
        return int(*reinterpret_cast<const DBTINYINT *>(data));
    case SYBINT2:
        return int(*reinterpret_cast<const DBSMALLINT *>(data));
    case SYBINT4:
        return int(*reinterpret_cast<const DBINT *>(data));
    case SYBINT8:
        return qlonglong(*reinterpret_cast<const DBBIGINT *>(data));
    case SYBBIT:
    case SYBBITN:
        return int(*reinterpret_cast<const DBBIT *>(data) != 0);
    case SYBDATETIME:
    case SYBDATETIME4:
    case SYBDATETIMN:
    case SYBMSDATE:
    case SYBMSDATETIME2:
    case SYBMSDATETIMEOFFSET: {
        DBDATEREC2 d{};
        if (lib()->dbanydatecrack(proc, &d, type, data) == FAIL)
            return QVariant();
        return QDateTime(QDate(d.dateyear, d.datemonth + 1, d.datedmonth),
                         QTime(d.datehour, d.dateminute, d.datesecond, d.datensecond / 1000000));
    }
    case SYBBINARY:
    case SYBVARBINARY:
    case SYBIMAGE:
        return QByteArray(reinterpret_cast<const char *>(data), length);
    default: {
        // Numbers with a scale and money: as the library writes them, exact.
        char text[128];
        const DBINT n =
            lib()->dbconvert(proc, type, data, length, SYBCHAR, reinterpret_cast<BYTE *>(text), sizeof text - 1);
        if (n < 0)
            return QVariant();
        return QString::fromLatin1(text, n).trimmed();
    }
    }
}

class TDbLibRows : public TSqlServerRows
{
public:
    explicit TDbLibRows(DBPROCESS *proc) : m_proc(proc)
    {
        const int n = lib()->dbnumcols(proc);
        for (int c = 1; c <= n; ++c)
            m_columns.insert(QString::fromUtf8(lib()->dbcolname(proc, c)).toUpper(), c);
    }
    ~TDbLibRows() override
    {
        if (!m_done)
            lib()->dbcancel(m_proc);
    }
    bool Next() override
    {
        if (m_done)
            return false;
        t_errors.clear();
        const STATUS s = lib()->dbnextrow(m_proc);
        if (s == REG_ROW) {
            m_row.clear();
            for (int c = 1; c <= m_columns.size(); ++c)
                m_row << columnValue(m_proc, c);
            return true;
        }
        m_done = true;
        if (s == FAIL)
            throw ESqlServerError(takeErrors(QStringLiteral("Nie udało się odczytać wiersza z SQL Server.")));
        // Further results of the statement are not read.
        lib()->dbcancel(m_proc);
        return false;
    }
    QVariant Value(const QString &Column) const override
    {
        const auto it = m_columns.constFind(Column.toUpper());
        if (it == m_columns.constEnd())
            throw ESqlServerError(QStringLiteral("Wynik nie ma kolumny %1.").arg(Column));
        return it.value() - 1 < m_row.size() ? m_row[it.value() - 1] : QVariant();
    }

private:
    DBPROCESS *m_proc;
    QHash<QString, int> m_columns;
    QVariantList m_row;
    bool m_done = false;
};

} // namespace

// ---------------------------------------------------------------------------

TSqlServerLogin TSqlServerLogin::From(const TAxaptaKetril &Settings)
{
    TSqlServerLogin l;
    l.Server = Settings.Server.trimmed();
    l.Database = Settings.Database.trimmed();
    l.WindowsAuthentication = Settings.WindowsAuthentication;
    l.UserName = Settings.UserName.trimmed();
    l.Password = Settings.Password.trimmed();
    return l;
}

QStringList TSqlServerLogin::Params() const
{
    QStringList p{QStringLiteral("Database=%1").arg(Database), QStringLiteral("Language=POLISH"),
                  QStringLiteral("Protocol=TCPIP"), QStringLiteral("Server=%1").arg(Server),
                  QStringLiteral("DriverID=MSSQL"), QStringLiteral("LoginTimeout=%1").arg(LoginTimeout)};
    if (WindowsAuthentication) {
        p << QStringLiteral("OSAuthent=Yes");
    } else {
        p << QStringLiteral("OSAuthent=No") << QStringLiteral("User_Name=%1").arg(UserName)
          << QStringLiteral("Password=*****");
    }
    return p;
}

TSqlServerConnection::TSqlServerConnection() = default;

TSqlServerConnection::~TSqlServerConnection() { Disconnect(); }

bool TSqlServerConnection::Connected() const { return m_proc && !lib()->dbdead(m_proc); }

bool TSqlServerConnection::Connect(QString *Error)
{
    if (Connected())
        return true;
    Disconnect();
    m_proc = openProcess(Login, Error);
    return m_proc != nullptr;
}

void TSqlServerConnection::Disconnect()
{
    if (m_proc) {
        lib()->dbclose(m_proc);
        m_proc = nullptr;
    }
}

std::unique_ptr<TSqlServerRows> TSqlServerConnection::Query(const QString &Sql)
{
    if (!m_proc)
        throw ESqlServerError(QStringLiteral("Brak połączenia z bazą danych!"));
    // A dead connection is made again once (the link may have dropped it).
    if (lib()->dbdead(m_proc)) {
        Disconnect();
        QString error;
        if (!Connect(&error))
            throw ESqlServerError(error);
    }
    t_errors.clear();
    lib()->dbcancel(m_proc);
    const QByteArray sql = Sql.toUtf8();
    if (lib()->dbcmd(m_proc, sql.constData()) == FAIL || lib()->dbsqlexec(m_proc) == FAIL)
        throw ESqlServerError(takeErrors(QStringLiteral("Polecenie SQL Server nie powiodło się.")));
    RETCODE r;
    while ((r = lib()->dbresults(m_proc)) == SUCCEED) {
        if (lib()->dbnumcols(m_proc) > 0)
            return std::make_unique<TDbLibRows>(m_proc);
    }
    if (r == FAIL)
        throw ESqlServerError(takeErrors(QStringLiteral("Polecenie SQL Server nie powiodło się.")));
    throw ESqlServerError(QStringLiteral("Polecenie SQL Server nie zwróciło wierszy."));
}

bool TSqlServerConnection::TestConnection(const TSqlServerLogin &Login, QString *Error)
{
    DBPROCESS *proc = openProcess(Login, Error);
    if (!proc) {
        qCInfo(lcMSSQL) << "connection test failed:" << Login.Params().join(QLatin1Char(';'));
        return false;
    }
    lib()->dbclose(proc);
    return true;
}

void TSqlServerConnection::TestConnectionAsync(const TSqlServerLogin &Login,
                                               std::function<void(bool, const QString &)> Done)
{
    // The result goes to the caller's thread through a queued call on its context.
    auto *context = new QObject;
    std::thread([Login, Done = std::move(Done), context] {
        QString error;
        const bool ok = TestConnection(Login, &error);
        QMetaObject::invokeMethod(
            context,
            [Done, ok, error, context] {
                Done(ok, error);
                delete context;
            },
            Qt::QueuedConnection);
    }).detach();
}

QString TSqlServerConnection::DateTimeLiteral(const QDateTime &When)
{
    // ISO 8601 with a T reads the same whatever the session's language and date order.
    return QLatin1Char('\'') + When.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('\'');
}

// ---------------------------------------------------------------------------

namespace {

template <class T> T *accessInstance(T *&current, int request)
{
    switch (request) {
    case 0:
        return current;
    case 1:
        if (!current)
            current = new T;
        return current;
    case 2:
        current = nullptr;
        return nullptr;
    default:
        throw std::invalid_argument(QStringLiteral("Illegal request %1 in AccessInstance").arg(request).toStdString());
    }
}

TConnectionMSSQL *g_main = nullptr;
TConnectionMSSQLArch *g_archive = nullptr;

bool testWith(const QString &server, const QString &database, bool windows, const QString &password,
              const QString &user, QString *error)
{
    TSqlServerLogin l;
    l.Server = server;
    l.Database = database;
    l.WindowsAuthentication = windows;
    if (!windows) {
        l.UserName = user;
        l.Password = password;
    }
    return TSqlServerConnection::TestConnection(l, error);
}

} // namespace

TConnectionMSSQL::~TConnectionMSSQL()
{
    if (g_main == this)
        AccessInstance(2);
}

TConnectionMSSQL *TConnectionMSSQL::AccessInstance(int Request) { return accessInstance(g_main, Request); }

bool TConnectionMSSQL::TestConnection(const QString &Server, const QString &Database, bool WindowsAuthentication,
                                      const QString &Password, const QString &UserName, QString *Error)
{
    return testWith(Server, Database, WindowsAuthentication, Password, UserName, Error);
}

TConnectionMSSQLArch::~TConnectionMSSQLArch()
{
    if (g_archive == this)
        AccessInstance(2);
}

TConnectionMSSQLArch *TConnectionMSSQLArch::AccessInstance(int Request) { return accessInstance(g_archive, Request); }

bool TConnectionMSSQLArch::TestConnection(const QString &Server, const QString &Database, bool WindowsAuthentication,
                                          const QString &Password, const QString &UserName, QString *Error)
{
    return testWith(Server, Database, WindowsAuthentication, Password, UserName, Error);
}
