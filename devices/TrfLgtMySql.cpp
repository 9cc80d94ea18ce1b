/*
 * Keeps a MySQL session and writes light and barrier words into a table row with a prepared
 * statement. Connect opens the session, UpdateLightState runs one transaction on it and Disconnect
 * closes it, each under the object's mutex; the methods ending in Locked expect their caller to
 * hold it already. An atomic flag mirrors the session's state for readers that don't take the
 * lock. The functions at the end manage the shared instance, whose destructor clears their
 * pointer.
 */
#include "devices/TrfLgtMySql.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include <mysql.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

Q_LOGGING_CATEGORY(lcTrfLgtDb, "vyk.devices.lightdb")

TConnectionTrLgtMySql::~TConnectionTrLgtMySql()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        DisconnectLocked();
    }
    // Request 1 doesn't create anything, so destroying some other object leaves the shared pointer
    // alone.
    if (AccessTrafficLightDbInstance(1) == this)
        AccessTrafficLightDbInstance(2);
}

bool TConnectionTrLgtMySql::IsPlainIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return re.match(name).hasMatch();
}

QString TConnectionTrLgtMySql::LightValueText(int light)
{
    switch (light) {
    case -1: return QStringLiteral("Rojo");
    case 1: return QStringLiteral("Verde");
    case 2: return QStringLiteral("Amarillo");
    case 3: return QStringLiteral("Apagado");
    default: return {};
    }
}

QString TConnectionTrLgtMySql::BarrierValueText(int barrier)
{
    switch (barrier) {
    case -1: return QStringLiteral("Cerrado");
    case 1: return QStringLiteral("Abierto");
    default: return {};
    }
}

bool TConnectionTrLgtMySql::Connect()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return ConnectLocked();
}

bool TConnectionTrLgtMySql::Connect(const QString &server, const QString &database, const QString &userName,
                                    const QString &password)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An open session wins: the new values are neither stored nor used until Disconnect has been
    // called.
    if (m_db)
        return true;
    Server = server;
    Database = database;
    UserName = userName;
    Password = password;
    return ConnectLocked();
}

bool TConnectionTrLgtMySql::ConnectLocked()
{
    if (m_db)
        return true;
    MYSQL *db = mysql_init(nullptr);
    if (!db) {
        m_lastError = QStringLiteral("out of memory");
        return false;
    }
    // Zero or a negative setting falls back to 10 seconds; the same limit serves connecting,
    // reading and writing.
    const unsigned timeout = unsigned(LoginTimeoutSeconds > 0 ? LoginTimeoutSeconds : 10);
    mysql_options(db, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(db, MYSQL_OPT_READ_TIMEOUT, &timeout);
    mysql_options(db, MYSQL_OPT_WRITE_TIMEOUT, &timeout);
    // For the host "localhost" the client library would otherwise choose the Unix socket and
    // ignore the port.
    const unsigned protocol = MYSQL_PROTOCOL_TCP;
    mysql_options(db, MYSQL_OPT_PROTOCOL, &protocol);
    const my_bool reconnect = 1;
    mysql_options(db, MYSQL_OPT_RECONNECT, &reconnect);
    mysql_options(db, MYSQL_SET_CHARSET_NAME, "utf8mb4");

    QString host = Server.trimmed();
    unsigned port = 3306;
    const int colon = host.lastIndexOf(QLatin1Char(':'));
    // Only a number from 1 to 65535 after the last colon counts as a port: "db1:3307" gives host
    // db1 and port 3307, while "db1:abc" stays whole as the host, with port 3306.
    if (colon > 0) {
        bool ok = false;
        const unsigned p = host.mid(colon + 1).toUInt(&ok);
        if (ok && p > 0 && p < 65536) {
            port = p;
            host = host.left(colon);
        }
    }
    const QByteArray h = host.toUtf8(), u = UserName.toUtf8(), pw = Password.toUtf8(), d = Database.toUtf8();
    if (!mysql_real_connect(db, h.constData(), u.constData(), pw.constData(), d.isEmpty() ? nullptr : d.constData(),
                            port, nullptr, 0)) {
        // The message belongs to the handle, so it must be copied before mysql_close frees it.
        m_lastError = QString::fromUtf8(mysql_error(db));
        qCInfo(lcTrfLgtDb, "light-state database %s:%u not reached: %s", h.constData(), port,
               m_lastError.toUtf8().constData());
        mysql_close(db);
        return false;
    }
    mysql_autocommit(db, 0);
    // Stored only after a successful login, so a non-null m_db tells the other methods that a
    // session was opened.
    m_db = db;
    m_connected = true;
    m_lastError.clear();
    return true;
}

void TConnectionTrLgtMySql::Disconnect()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    DisconnectLocked();
}

void TConnectionTrLgtMySql::DisconnectLocked()
{
    if (m_db)
        mysql_close(m_db);
    m_db = nullptr;
    m_connected = false;
}

bool TConnectionTrLgtMySql::UpdateLightState(const QString &table, const QString &keyColumn,
                                             const QString &stationKey, const QString *light,
                                             const QString *barrier)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_db)
        return false;
    // Names can't be bound as parameters and are pasted into the statement, so this check has to
    // come before the SQL is built.
    if (!IsPlainIdentifier(table) || !IsPlainIdentifier(keyColumn)) {
        qCWarning(lcTrfLgtDb, "light-state table or key column name refused: not a plain identifier");
        return false;
    }
    if (stationKey.trimmed().isEmpty() || (!light && !barrier))
        return false;
    // Values must be pushed in the order of the question marks: light, barrier, key. With only a
    // barrier given, the statement has SET Barrera = ? and two values are bound.
    QStringList sets;
    std::vector<QByteArray> values;
    if (light) {
        sets << QStringLiteral("Entrada = ?");
        values.push_back(light->toUtf8());
    }
    if (barrier) {
        sets << QStringLiteral("Barrera = ?");
        values.push_back(barrier->toUtf8());
    }
    values.push_back(stationKey.trimmed().toUtf8());
    const QByteArray sql =
        QStringLiteral("UPDATE `%1` SET %2 WHERE `%3` = ?").arg(table, sets.join(QStringLiteral(", ")), keyColumn).toUtf8();

    MYSQL_STMT *st = mysql_stmt_init(m_db);
    if (!st)
        return false;
    bool ok = mysql_stmt_prepare(st, sql.constData(), sql.size()) == 0;
    // The binds point into values and lengths, so neither vector may be resized between here and
    // the execution.
    std::vector<MYSQL_BIND> binds(values.size());
    std::vector<unsigned long> lengths(values.size());
    if (ok) {
        for (size_t i = 0; i < values.size(); ++i) {
            std::memset(&binds[i], 0, sizeof(MYSQL_BIND));
            lengths[i] = static_cast<unsigned long>(values[i].size());
            binds[i].buffer_type = MYSQL_TYPE_STRING;
            binds[i].buffer = values[i].data();
            binds[i].buffer_length = lengths[i];
            binds[i].length = &lengths[i];
        }
        ok = mysql_stmt_bind_param(st, binds.data()) == 0 && mysql_stmt_execute(st) == 0;
    }
    // A statement's error must be read before mysql_stmt_close; a failed commit reports through
    // the connection instead.
    if (!ok)
        m_lastError = QString::fromUtf8(mysql_stmt_error(st));
    mysql_stmt_close(st);
    // An update that matches no row also commits, so true doesn't prove that the station's row
    // exists.
    if (ok && mysql_commit(m_db) == 0)
        return true;
    if (ok)
        m_lastError = QString::fromUtf8(mysql_error(m_db));
    mysql_rollback(m_db);
    qCWarning(lcTrfLgtDb, "light-state update failed: %s", m_lastError.toUtf8().constData());
    return false;
}

namespace {
TConnectionTrLgtMySql *g_instance = nullptr;
}

TConnectionTrLgtMySql *AccessTrafficLightDbInstance(int request)
{
    switch (request) {
    case 0:
        if (!g_instance)
            g_instance = new TConnectionTrLgtMySql;
        return g_instance;
    case 1:
        return g_instance;
    case 2:
        g_instance = nullptr;
        return nullptr;
    default:
        throw std::logic_error(QStringLiteral("Illegal request %1 in AccessInstance").arg(request).toStdString());
    }
}

TConnectionTrLgtMySql *GetTrafficLightDbConnection()
{
    return AccessTrafficLightDbInstance(0);
}

void FreeTrafficLightDbConnection()
{
    // Without an instance request 1 gives null, and deleting null does nothing.
    delete AccessTrafficLightDbInstance(1); // the destructor forgets it
}
