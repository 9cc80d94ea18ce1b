#include "core/vykDb.h"
#include "core/vykDbBeside.h"
#include "core/vykDbIsolation.h"
#include "core/vykDbReadBatch.h"
#include "core/vykDbForward.h"
#include "core/vykDbNative.h"
#include "core/vykStartTimes.h"

#include <firebird/Interface.h>
#include <ibase.h>
#include <iberror.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMultiHash>
#include <QRegularExpression>
#include <QtMath>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <future>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>

using namespace Firebird;

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: the Firebird client and its embedded engine keep process-wide
// allocations (authentication numbers, character set converters, engine caches) until
// the process ends; they are theirs, not leaks of this program, and would otherwise
// fail every program that touches a database.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfbclient.so\nleak:libEngine12.so\nleak:libtommath.so\nleak:libicuuc.so\nleak:libicui18n.so\n";
}
#endif

namespace {

IMaster *master()
{
    static IMaster *m = fb_get_master_interface();
    return m;
}

IUtil *util()
{
    static IUtil *u = master()->getUtilInterface();
    return u;
}

// The UTF8 character set id of Firebird and the OCTETS one (binary texts).
constexpr unsigned CsOctets = 1;
constexpr unsigned CsUtf8 = 4;

// A status wrapper that releases its status at the end of the scope.
class Status
{
public:
    Status() : m_status(master()->getStatus()), m_wrapper(m_status) {}
    ~Status() { m_status->dispose(); }
    CheckStatusWrapper *operator&() { return &m_wrapper; }
    bool failed() const { return (m_wrapper.getState() & IStatus::STATE_ERRORS) != 0; }
    void clear() { m_wrapper.clearException(); }
    // Raises EDatabaseError when the last call failed.
    void check()
    {
        if (failed())
            raise();
    }
    [[noreturn]] void raise()
    {
        const ISC_STATUS *errors = m_wrapper.getErrors();
        char text[2048];
        text[0] = 0;
        util()->formatStatus(text, sizeof text, &m_wrapper);
        char state[6] = {0};
        fb_sqlstate(state, errors);
        const int code = static_cast<int>(isc_sqlcode(errors));
        const intptr_t gds = (errors[0] == isc_arg_gds) ? errors[1] : 0;
        clear();
        throw EDatabaseError(QString::fromUtf8(text).trimmed(), code, QString::fromLatin1(state), gds);
    }

private:
    IStatus *m_status;
    CheckStatusWrapper m_wrapper;
};

// At exit the embedded engine's threads are stopped and its files closed in order,
// rather than being cut off while the process ends (and sanitizer builds check for
// leaks while those threads still run otherwise). Its shared files in the lock folder
// (the trace sessions' table and file) are removed only then: a process that ends
// without it leaves them behind, one more set for every run.
std::once_flag g_engineEnded;

void shutdownEngine()
{
    std::call_once(g_engineEnded, [] {
        IProvider *dispatcher = master()->getDispatcher();
        Status st;
        dispatcher->shutdown(&st, 5000, fb_shutrsn_app_stopped);
        dispatcher->release();
    });
}

// The attachments of this process not detached yet, and whether the detach beside
// that leaves none ends the engine as well (the program's last close).
std::atomic<int> g_liveAttachments{0};
std::atomic<bool> g_endEngineWithLastDetach{false};

void noteAttached(IAttachment *att)
{
    if (att)
        ++g_liveAttachments;
}

void noteDetached() { --g_liveAttachments; }

void ensureShutdownAtExit()
{
    static const bool registered = (std::atexit(shutdownEngine), true);
    (void)registered;
}

EDatabaseError layerError(const QString &text)
{
    return EDatabaseError(text, 0, QString(), 0);
}

bool isPlainIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    return re.match(name).hasMatch();
}

// Frees a statement, result set, transaction or attachment handle: the orderly call
// first and, when that fails (the connection is gone), just the local handle.
template <typename T, typename F>
void closeHandle(T *&handle, F orderly)
{
    if (!handle)
        return;
    Status st;
    orderly(handle, &st);
    if (st.failed())
        handle->release();
    handle = nullptr;
}

// Detaches an attachment (or lets its handle go when the connection is gone).
void detachAttachment(IAttachment *&att)
{
    if (!att)
        return;
    closeHandle(att, [](IAttachment *a, CheckStatusWrapper *s) { a->detach(s); });
    noteDetached();
}

// Exact numerics never wrap: a value that does not fit 64 bits is an error of the value,
// raised as Firebird raises its own numeric overflow.
[[noreturn]] void raiseNumericOverflow()
{
    throw EDatabaseError(QStringLiteral("Numeric value out of range"), -303, QStringLiteral("22003"), 0);
}

qint64 checkedMul(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        raiseNumericOverflow();
    return r;
}

qint64 pow10i(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r = checkedMul(r, 10);
    return r;
}

// Text of a scaled integer: 1234 with scale -2 is "12.34".
QString scaledToText(qint64 v, int scale)
{
    if (scale >= 0)
        return QString::number(checkedMul(v, pow10i(scale)));
    const bool neg = v < 0;
    const quint64 a = neg ? quint64(0) - quint64(v) : quint64(v);
    QString digits = QString::number(a);
    const int s = -scale;
    if (digits.size() <= s)
        digits = QString(s - digits.size() + 1, QLatin1Char('0')) + digits;
    digits.insert(digits.size() - s, QLatin1Char('.'));
    return neg ? QLatin1Char('-') + digits : digits;
}

qint64 roundToScaled(double v, int scale)
{
    const double f = v * std::pow(10.0, -scale);
    if (!std::isfinite(f) || std::fabs(f) > 9.2e18)
        throw layerError(QStringLiteral("Numeric value %1 is out of range").arg(v));
    return qint64(std::llround(f));
}

qint64 rescale(qint64 v, int from, int to)
{
    if (from == to)
        return v;
    if (from > to)
        return checkedMul(v, pow10i(from - to));
    if (to - from > 18)
        return 0;
    // Fewer decimals: round half away from zero, as Firebird does.
    const qint64 div = pow10i(to - from);
    const qint64 q = v / div;
    const qint64 r = v % div;
    if (2 * (r < 0 ? -r : r) >= div)
        return v < 0 ? q - 1 : q + 1;
    return q;
}

ISC_DATE encodeDate(const QDate &d)
{
    return util()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
}

ISC_TIME encodeTime(const QTime &t)
{
    return util()->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()),
                              unsigned(t.msec()) * 10);
}

QDate decodeDate(ISC_DATE v)
{
    unsigned y = 0, m = 0, d = 0;
    util()->decodeDate(v, &y, &m, &d);
    return QDate(int(y), int(m), int(d));
}

QTime decodeTime(ISC_TIME v)
{
    unsigned h = 0, m = 0, s = 0, f = 0;
    util()->decodeTime(v, &h, &m, &s, &f);
    return QTime(int(h), int(m), int(s), int(f / 10));
}

// Watches the calls of one connection from a thread of its own. The main thread
// marks the start of a call (arm) and its end (disarm), each a single atomic store;
// the watchdog looks a few times per wait. A call running past the timeout gets a
// cancel request, which a live server honours at once; past the grace time too (a
// stopped server process never reads the request) the attachment's socket is shut
// down, and the blocked call returns with a network error.
class CallWatchdog
{
public:
    enum TFired { NotFired = 0, Cancelled = 1, Aborted = 2 };

    ~CallWatchdog()
    {
        {
            std::lock_guard<std::mutex> l(m_mutex);
            m_stop = true;
        }
        m_cv.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    // The attachment to watch (nullptr: none) and the limits for its calls.
    void setAttachment(IAttachment *att, int timeoutMs, int graceMs)
    {
        std::lock_guard<std::mutex> l(m_mutex);
        m_att = att;
        m_timeoutMs = timeoutMs;
        m_graceMs = qMax(graceMs, 0);
        if (att && timeoutMs > 0 && !m_thread.joinable())
            m_thread = std::thread([this]() { loop(); });
        m_cv.notify_all();
    }

    void arm()
    {
        m_fired.store(NotFired);
        m_since.store(nowMs());
    }
    // A long chain of calls (a fetch of many rows) restarts the wait for each call.
    void touch()
    {
        if (m_fired.load() == NotFired && m_since.load() != 0)
            m_since.store(nowMs());
    }
    int disarm()
    {
        m_since.store(0);
        return m_fired.exchange(NotFired);
    }
    int fired() const { return m_fired.load(); }
    int timeoutMs() const { return m_timeoutMs; }
    int graceMs() const { return m_graceMs; }

private:
    static qint64 nowMs()
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + 1;
    }

    void loop()
    {
        std::unique_lock<std::mutex> l(m_mutex);
        qint64 firedAt = 0;
        while (!m_stop) {
            const int poll = m_timeoutMs > 0 ? qBound(5, m_timeoutMs / 10, 100) : 100;
            m_cv.wait_for(l, std::chrono::milliseconds(poll));
            if (m_stop)
                break;
            const qint64 since = m_since.load();
            if (!since || !m_att || m_timeoutMs <= 0)
                continue;
            const qint64 now = nowMs();
            const int fired = m_fired.load();
            Status st;
            // The mark goes first: the blocked call may return the moment the request
            // reaches it, and its caller must see why it ended.
            if (fired == NotFired && now - since >= m_timeoutMs) {
                firedAt = now;
                m_fired.store(Cancelled);
                m_att->cancelOperation(&st, fb_cancel_raise);
            } else if (fired == Cancelled && now - firedAt >= m_graceMs) {
                m_fired.store(Aborted);
                m_att->cancelOperation(&st, fb_cancel_abort);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::thread m_thread;
    bool m_stop = false;
    IAttachment *m_att = nullptr;
    int m_timeoutMs = 0;
    int m_graceMs = 0;
    std::atomic<qint64> m_since{0};
    std::atomic<int> m_fired{NotFired};
};

EDatabaseError connectionLostError(const QString &text)
{
    return EDatabaseError(text, -902, QStringLiteral("08006"), isc_network_error);
}

} // namespace

// ---------------------------------------------------------------------------------------
// EDatabaseError

EDatabaseError::EDatabaseError(const QString &message, int sqlCode, const QString &sqlState, intptr_t gdsCode)
    : std::runtime_error(message.toStdString()), Message(message), SqlCode(sqlCode), SqlState(sqlState),
      GdsCode(gdsCode)
{
}

bool EDatabaseError::IsConnectionLost() const
{
    switch (GdsCode) {
    case isc_network_error:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_lost_db_connection:
    case isc_conn_lost:
    case isc_att_shutdown:
    case isc_shutdown:
        return true;
    default:
        return SqlState == QLatin1String("08006") || SqlState == QLatin1String("08003");
    }
}

// ---------------------------------------------------------------------------------------
// TDbValue

int TDbValue::AsInteger() const
{
    const qint64 v = AsInt64();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw layerError(QStringLiteral("Value %1 does not fit an integer").arg(v));
    return int(v);
}

qint64 TDbValue::AsInt64() const
{
    switch (m_kind) {
    case TDbValueKind::Null:
        return 0;
    case TDbValueKind::Integer:
        return rescale(m_int, m_scale, 0);
    case TDbValueKind::Float:
        return roundToScaled(m_float, 0);
    case TDbValueKind::Boolean:
        return m_bool ? 1 : 0;
    case TDbValueKind::Text: {
        bool ok = false;
        const QString t = m_text.trimmed();
        qint64 v = t.toLongLong(&ok);
        if (!ok) {
            const double d = t.toDouble(&ok);
            if (ok)
                v = roundToScaled(d, 0);
        }
        if (!ok)
            throw layerError(QStringLiteral("'%1' is not a valid integer").arg(m_text));
        return v;
    }
    default:
        throw layerError(QStringLiteral("The value cannot be read as an integer"));
    }
}

double TDbValue::AsFloat() const
{
    switch (m_kind) {
    case TDbValueKind::Null:
        return 0.0;
    case TDbValueKind::Integer:
        return m_scale == 0 ? double(m_int) : double(m_int) * std::pow(10.0, m_scale);
    case TDbValueKind::Float:
        return m_float;
    case TDbValueKind::Boolean:
        return m_bool ? 1.0 : 0.0;
    case TDbValueKind::Text: {
        bool ok = false;
        const double v = m_text.trimmed().toDouble(&ok);
        if (!ok)
            throw layerError(QStringLiteral("'%1' is not a valid number").arg(m_text));
        return v;
    }
    default:
        throw layerError(QStringLiteral("The value cannot be read as a number"));
    }
}

bool TDbValue::AsBoolean() const
{
    switch (m_kind) {
    case TDbValueKind::Null:
        return false;
    case TDbValueKind::Boolean:
        return m_bool;
    case TDbValueKind::Integer:
        return m_int != 0;
    case TDbValueKind::Float:
        return m_float != 0.0;
    case TDbValueKind::Text: {
        const QString t = m_text.trimmed().toUpper();
        return t == QLatin1String("1") || t == QLatin1String("T") || t == QLatin1String("TRUE") ||
               t == QLatin1String("Y");
    }
    default:
        throw layerError(QStringLiteral("The value cannot be read as a flag"));
    }
}

QString TDbValue::AsString() const
{
    switch (m_kind) {
    case TDbValueKind::Null:
        return QString();
    case TDbValueKind::Integer:
        return scaledToText(m_int, m_scale);
    case TDbValueKind::Float:
        return QString::number(m_float, 'g', 15);
    case TDbValueKind::Text:
        return m_text;
    case TDbValueKind::Bytes:
        return QString::fromUtf8(m_bytes);
    case TDbValueKind::Date:
        return m_date.toString(QStringLiteral("yyyy-MM-dd"));
    case TDbValueKind::Time:
        return m_time.toString(QStringLiteral("HH:mm:ss"));
    case TDbValueKind::DateTime:
        return m_dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case TDbValueKind::Boolean:
        return m_bool ? QStringLiteral("True") : QStringLiteral("False");
    }
    return QString();
}

QByteArray TDbValue::AsBytes() const
{
    if (m_kind == TDbValueKind::Bytes)
        return m_bytes;
    if (m_kind == TDbValueKind::Null)
        return QByteArray();
    return AsString().toUtf8();
}

QDate TDbValue::AsDate() const
{
    switch (m_kind) {
    case TDbValueKind::Null:
        return QDate();
    case TDbValueKind::Date:
        return m_date;
    case TDbValueKind::DateTime:
        return m_dateTime.date();
    case TDbValueKind::Text: {
        const QDate d = QDate::fromString(m_text.trimmed().left(10), Qt::ISODate);
        if (!d.isValid())
            throw layerError(QStringLiteral("'%1' is not a valid date").arg(m_text));
        return d;
    }
    default:
        throw layerError(QStringLiteral("The value cannot be read as a date"));
    }
}

QTime TDbValue::AsTime() const
{
    switch (m_kind) {
    case TDbValueKind::Null:
        return QTime();
    case TDbValueKind::Time:
        return m_time;
    case TDbValueKind::DateTime:
        return m_dateTime.time();
    case TDbValueKind::Text: {
        const QTime t = QTime::fromString(m_text.trimmed(), Qt::ISODateWithMs);
        if (!t.isValid())
            throw layerError(QStringLiteral("'%1' is not a valid time").arg(m_text));
        return t;
    }
    default:
        throw layerError(QStringLiteral("The value cannot be read as a time"));
    }
}

QDateTime TDbValue::AsDateTime() const
{
    switch (m_kind) {
    case TDbValueKind::Null:
        return QDateTime();
    case TDbValueKind::DateTime:
        return m_dateTime;
    case TDbValueKind::Date:
        return QDateTime(m_date, QTime(0, 0));
    case TDbValueKind::Time:
        return QDateTime(QDate(1899, 12, 30), m_time);
    case TDbValueKind::Text: {
        QString t = m_text.trimmed();
        t.replace(QLatin1Char(' '), QLatin1Char('T'));
        QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
        if (!dt.isValid())
            throw layerError(QStringLiteral("'%1' is not a valid date and time").arg(m_text));
        return dt;
    }
    default:
        throw layerError(QStringLiteral("The value cannot be read as a date and time"));
    }
}

qint64 TDbValue::AsScaled(int scale) const
{
    switch (m_kind) {
    case TDbValueKind::Null:
        return 0;
    case TDbValueKind::Integer:
        return rescale(m_int, m_scale, scale);
    case TDbValueKind::Boolean:
        return rescale(m_bool ? 1 : 0, 0, scale);
    case TDbValueKind::Text: {
        // Exact: digits after the point are not passed through a double.
        const QString t = m_text.trimmed();
        static const QRegularExpression re(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
        const auto m = re.match(t);
        if (m.hasMatch() && !(m.captured(2).isEmpty() && m.captured(3).isEmpty())) {
            const QString frac = m.captured(3);
            bool ok = true;
            const qint64 whole = m.captured(2).isEmpty() ? 0 : m.captured(2).toLongLong(&ok);
            const qint64 f = frac.isEmpty() ? 0 : frac.left(18).toLongLong();
            if (ok) {
                const int fs = -int(qMin<qsizetype>(frac.size(), 18));
                qint64 v = 0;
                if (__builtin_add_overflow(rescale(whole, 0, fs), f, &v))
                    raiseNumericOverflow();
                if (m.captured(1) == QLatin1String("-"))
                    v = -v;
                return rescale(v, fs, scale);
            }
        }
        return roundToScaled(AsFloat(), scale);
    }
    default:
        return roundToScaled(AsFloat(), scale);
    }
}

QVariant TDbValue::AsVariant() const
{
    switch (m_kind) {
    case TDbValueKind::Null:
        return QVariant();
    case TDbValueKind::Integer:
        if (m_scale == 0)
            return QVariant::fromValue<qlonglong>(m_int);
        RegisterDecimalConversions();
        return QVariant::fromValue(TDecimal::FromScaled(m_int, -m_scale));
    case TDbValueKind::Float:
        return m_float;
    case TDbValueKind::Text:
        return m_text;
    case TDbValueKind::Bytes:
        return m_bytes;
    case TDbValueKind::Date:
        return m_date;
    case TDbValueKind::Time:
        return m_time;
    case TDbValueKind::DateTime:
        return m_dateTime;
    case TDbValueKind::Boolean:
        return m_bool;
    }
    return QVariant();
}

template <typename T>
void TDbValue::hold(TDbValueKind kind, T TDbValue::*field, const T &v)
{
    Clear();
    m_kind = kind;
    this->*field = v;
}

void TDbValue::SetAsInteger(qint64 v)
{
    hold(TDbValueKind::Integer, &TDbValue::m_int, v);
}

void TDbValue::SetAsScaled(qint64 scaled, int scale)
{
    hold(TDbValueKind::Integer, &TDbValue::m_int, scaled);
    m_scale = qMin(scale, 0);
    if (scale > 0)
        m_int = checkedMul(scaled, pow10i(scale));
}

void TDbValue::SetAsFloat(double v)
{
    hold(TDbValueKind::Float, &TDbValue::m_float, v);
}

void TDbValue::SetAsBoolean(bool v)
{
    hold(TDbValueKind::Boolean, &TDbValue::m_bool, v);
}

void TDbValue::SetAsString(const QString &v)
{
    hold(TDbValueKind::Text, &TDbValue::m_text, v);
}

void TDbValue::SetAsBytes(const QByteArray &v)
{
    hold(TDbValueKind::Bytes, &TDbValue::m_bytes, v);
}

// Dates and times: an invalid one is NULL.
void TDbValue::SetAsDate(const QDate &v)
{
    if (v.isValid())
        hold(TDbValueKind::Date, &TDbValue::m_date, v);
    else
        Clear();
}

void TDbValue::SetAsTime(const QTime &v)
{
    if (v.isValid())
        hold(TDbValueKind::Time, &TDbValue::m_time, v);
    else
        Clear();
}

void TDbValue::SetAsDateTime(const QDateTime &v)
{
    if (v.isValid())
        hold(TDbValueKind::DateTime, &TDbValue::m_dateTime, v);
    else
        Clear();
}

void TDbValue::SetValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) {
        Clear();
        return;
    }
    if (v.metaType() == QMetaType::fromType<TDecimal>()) {
        SetAsDecimal(v.value<TDecimal>());
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        SetAsBoolean(v.toBool());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        SetAsInteger(v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        SetAsFloat(v.toDouble());
        break;
    case QMetaType::QDate:
        SetAsDate(v.toDate());
        break;
    case QMetaType::QTime:
        SetAsTime(v.toTime());
        break;
    case QMetaType::QDateTime:
        SetAsDateTime(v.toDateTime());
        break;
    case QMetaType::QByteArray:
        SetAsBytes(v.toByteArray());
        break;
    default:
        SetAsString(v.toString());
        break;
    }
}

bool TDbValue::operator==(const TDbValue &o) const
{
    if (IsNull() || o.IsNull())
        return IsNull() && o.IsNull();
    if (m_kind == TDbValueKind::Integer && o.m_kind == TDbValueKind::Integer) {
        const int s = qMin(m_scale, o.m_scale);
        return rescale(m_int, m_scale, s) == rescale(o.m_int, o.m_scale, s);
    }
    const bool numA = m_kind == TDbValueKind::Integer || m_kind == TDbValueKind::Float;
    const bool numB = o.m_kind == TDbValueKind::Integer || o.m_kind == TDbValueKind::Float;
    if (numA && numB)
        return AsFloat() == o.AsFloat();
    try {
        if (numA || numB)
            return AsFloat() == o.AsFloat();
        if (m_kind == TDbValueKind::DateTime || o.m_kind == TDbValueKind::DateTime)
            return AsDateTime() == o.AsDateTime();
        if (m_kind == TDbValueKind::Date || o.m_kind == TDbValueKind::Date)
            return AsDate() == o.AsDate();
        if (m_kind == TDbValueKind::Time || o.m_kind == TDbValueKind::Time)
            return AsTime() == o.AsTime();
    } catch (const EDatabaseError &) {
        return false;
    }
    if (m_kind == TDbValueKind::Bytes || o.m_kind == TDbValueKind::Bytes)
        return AsBytes() == o.AsBytes();
    return AsString() == o.AsString();
}

// ---------------------------------------------------------------------------------------
// TDbConnection

namespace {
// A prepared stored-procedure statement no dataset holds at the moment (defined with
// the datasets below).
struct IdleStatement;
} // namespace

// One attempt to attach again, run by a thread of its own so that a server that
// does not answer never holds the main thread: the thread attaches with the
// connection's parameter block and hands the attachment (or the error) over. A
// connection that closes before the attempt ends abandons it, and the thread then
// detaches what it got itself.
struct AttachAttempt
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool abandoned = false;
    // The connection's thread waits for the attachment, or gave it up: a warm-up
    // still running stops after its statement.
    std::atomic<bool> wanted{false};
    // The executable procedures the warm-up names (upper-cased), and their input
    // parameters as read on the thread: the connection learns them at the handover.
    QStringList procedures;
    QHash<QString, QStringList> procedureInputs;
    IAttachment *att = nullptr;
    QString error;
    int sqlCode = 0;
    QString sqlState;
    intptr_t gdsCode = 0;
};

namespace {
// "EXECUTE PROCEDURE NAME(?, ...)" with a mark for each of its inputs.
QString executeProcedureText(const QString &upper, qsizetype inputs);
} // namespace

// One attach on the attempt's thread: the attachment, or null with the engine's
// message and codes.
struct AttachResult
{
    IAttachment *att = nullptr;
    QString error;
    int sqlCode = 0;
    QString sqlState;
    intptr_t gdsCode = 0;

    void StoreIn(AttachAttempt &a) const
    {
        a.att = att;
        a.error = error;
        a.sqlCode = sqlCode;
        a.sqlState = sqlState;
        a.gdsCode = gdsCode;
    }
};

struct TDbConnection::Impl
{
    IProvider *provider = nullptr;
    IAttachment *att = nullptr;
    // The attempt to attach again now running or ended and not yet taken over.
    std::shared_ptr<AttachAttempt> attempt;
    // The first attach BeginOpen started and FinishOpen takes, and the Params it used.
    std::shared_ptr<AttachAttempt> opening;
    QStringList openingParams;
    // The wait before the next attempt after a failed one: ReconnectIntervalMs while
    // the server cannot be reached at all; doubled with each further attempt the
    // server itself refused.
    int backoffMs = 0;
    // The database answered at the last attempt.
    bool reachable = true;
    // Why the last attempt failed.
    EDatabaseError attemptError = EDatabaseError(QString());
    QList<TDbTransaction *> transactions;
    QList<TDbDataSet *> datasets;
    // The attachment was lost and attaching again failed: the next transaction tries again.
    bool lost = false;
    // When attaching again was last tried: an unreachable server costs the connect
    // timeout, so the window does not pay it on every operation.
    QElapsedTimer lastAttempt;
    CallWatchdog watch;
    // Depth of the layer's own calls now running; the outermost one watches them.
    int depth = 0;
    // Per stored procedure, for the life of the attachment: its statement text with
    // its input parameter names in declared order (by the name as the caller wrote
    // it) and its prepared statements that no dataset holds now (by SQL text).
    // Dropped when the attachment closes, is lost or replaced, and whenever this
    // connection runs DDL.
    struct ProcStatement
    {
        QString sql;
        QStringList inputs;
    };
    QHash<QString, ProcStatement> procStatements;
    // Procedures the attach's warm-up named but did not get to (upper-cased): the first
    // of them called reads the inputs of them all at once.
    QStringList warmUpProcedures;
    QMultiHash<QString, IdleStatement *> idleStatements;
    void dropStatementCache();
    // The read batches (BeginReadBatch): how many are open, the transaction their
    // read-only transactions share and how many of those run on it now.
    int readBatches = 0;
    ITransaction *sharedRead = nullptr;
    int sharedReaders = 0;
};

namespace {

// The shared transaction of the read batches: a reader has ended; ends it when it was
// the last one and no batch is open.
void releaseSharedRead(TDbConnection::Impl &d);
void endSharedRead(TDbConnection::Impl &d, bool Commit);

} // namespace

// One call of the layer into the client library, watched by the connection's watchdog:
// the outermost of nested calls arms it. run() also turns the errors of a lost
// attachment into the drop of the whole attachment (see the header).
class TDbCall
{
public:
    explicit TDbCall(TDbConnection *c) : m_c(c && c->d->depth == 0 ? c : nullptr), m_d(c ? c->d.get() : nullptr)
    {
        if (m_d)
            ++m_d->depth;
        if (m_c)
            m_d->watch.arm();
    }
    ~TDbCall()
    {
        if (m_d)
            --m_d->depth;
        if (m_c)
            m_d->watch.disarm();
    }
    TDbCall(const TDbCall &) = delete;
    TDbCall &operator=(const TDbCall &) = delete;

    // A dataset's forward-only mode (vykDbForward.h).
    static bool &forwardOnly(const TDbDataSet &ds);

    static void touch(TDbConnection *c)
    {
        if (c)
            c->d->watch.touch();
    }

    // Runs body; an error of a lost or cut-off attachment drops the attachment first.
    template <typename F>
    static void run(TDbConnection *c, F &&body)
    {
        if (!c || c->d->depth > 0) {
            body();
            return;
        }
        int fired = CallWatchdog::NotFired;
        try {
            TDbCall call(c);
            try {
                body();
            } catch (...) {
                fired = c->d->watch.disarm();
                throw;
            }
        } catch (const EDatabaseError &e) {
            failed(c, e, fired);
        }
    }

private:
    [[noreturn]] static void failed(TDbConnection *c, const EDatabaseError &e, int fired)
    {
        TDbConnection::Impl *d = c->d.get();
        const double secs = d->watch.timeoutMs() / 1000.0;
        if (fired == CallWatchdog::Aborted) {
            c->dropLost();
            d->lastAttempt.start(); // a hung server: the next attempt waits for the back-off
            throw connectionLostError(
                QStringLiteral("The database server did not answer within %1 s; the connection was dropped.\n%2")
                    .arg(secs + d->watch.graceMs() / 1000.0)
                    .arg(e.Message));
        }
        if (e.IsConnectionLost()) {
            c->dropLost();
            throw e;
        }
        if (fired == CallWatchdog::Cancelled)
            throw EDatabaseError(
                QStringLiteral("The database did not answer within %1 s; the operation was cancelled.\n%2")
                    .arg(secs)
                    .arg(e.Message),
                e.SqlCode, e.SqlState, e.GdsCode);
        throw e;
    }

    TDbConnection *m_c;
    TDbConnection::Impl *m_d;
};

TDbConnection::TDbConnection(QObject *parent) : QObject(parent), d(std::make_unique<Impl>())
{
    ensureShutdownAtExit();
    d->provider = master()->getDispatcher();
}

TDbConnection::~TDbConnection()
{
    Close();
    if (d->provider)
        d->provider->release();
}

QString TDbConnection::Param(const QString &name) const
{
    for (const QString &line : Params) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

QString TDbConnection::ConnectionString() const
{
    const QString db = Param(QStringLiteral("Database"));
    const QString server = Param(QStringLiteral("Server")).trimmed();
    const bool local = Param(QStringLiteral("Protocol")).compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0;
    if (local || server.isEmpty() || db.startsWith(QLatin1String("inet://"), Qt::CaseInsensitive))
        return db;
    return server + QLatin1Char(':') + db;
}

namespace {

IXpbBuilder *buildDpb(const TDbConnection &c, bool create)
{
    Status st;
    IXpbBuilder *dpb = util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    st.check();
    const QByteArray user = c.Param(QStringLiteral("User_Name")).toUtf8();
    const QByteArray pass = c.Param(QStringLiteral("Password")).toUtf8();
    if (!user.isEmpty())
        dpb->insertString(&st, isc_dpb_user_name, user.constData());
    if (!pass.isEmpty())
        dpb->insertString(&st, isc_dpb_password, pass.constData());
    // RoleName=<role>: the SQL role the attachment works in (a station's own database
    // user works in the station role).
    const QByteArray role = c.Param(QStringLiteral("RoleName")).trimmed().toUtf8();
    if (!role.isEmpty())
        dpb->insertString(&st, isc_dpb_sql_role_name, role.constData());
    // The layer speaks UTF-8 only; other CharacterSet values are not honoured.
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    bool ok = false;
    int timeout = c.Param(QStringLiteral("ConnectTimeout")).toInt(&ok);
    if (!ok || timeout <= 0)
        timeout = 10;
    dpb->insertInt(&st, isc_dpb_connect_timeout, timeout);
    // A local database is opened by the embedded engine alone: the network client,
    // which the engine's provider list names first, would only find that the path
    // names no server, after readying its own login.
    // Its old record versions are removed by the attachment that meets them, not by the
    // engine's background collector. That collector marks each page it has cleaned on
    // the table's pointer page, and the next change of a row on the page takes the mark
    // away again: one more synchronous page write in nearly every commit that changes a
    // row changed before (a weighing's second weighing, a stock level).
    if (c.Param(QStringLiteral("Protocol")).compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0 &&
        !c.ConnectionString().contains(QLatin1Char(':')))
        dpb->insertString(&st, isc_dpb_config, "Providers=Engine12\nGCPolicy=cooperative");
    // Forced writes switched on or off for the database by this attachment; a new
    // database writes through unless asked otherwise.
    const QString forced = c.Param(QStringLiteral("ForcedWrites")).trimmed();
    if (forced.compare(QLatin1String("On"), Qt::CaseInsensitive) == 0 || forced == QLatin1String("1"))
        dpb->insertInt(&st, isc_dpb_force_write, 1);
    else if (forced.compare(QLatin1String("Off"), Qt::CaseInsensitive) == 0 || forced == QLatin1String("0"))
        dpb->insertInt(&st, isc_dpb_force_write, 0);
    else if (create)
        dpb->insertInt(&st, isc_dpb_force_write, 1);
    if (create) {
        dpb->insertInt(&st, isc_dpb_page_size, 8192);
        dpb->insertString(&st, isc_dpb_set_db_charset, "UTF8");
        dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
    }
    if (st.failed()) {
        dpb->dispose();
        st.raise();
    }
    return dpb;
}

// The file a database connection names when this machine opens it itself: the
// embedded engine's path, or the path a server on this machine opens. Empty for a
// server elsewhere (or a connection text of another form).
QString fileOnThisMachine(const QByteArray &target)
{
    const QString t = QString::fromUtf8(target);
    if (t.startsWith(QLatin1Char('/')))
        return t;
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    if (colon <= 0 || t.contains(QLatin1String("://")))
        return QString();
    const QString host = t.left(colon).section(QLatin1Char('/'), 0, 0).trimmed().toLower();
    if (host == QLatin1String("localhost") || host.startsWith(QLatin1String("127.")))
        return t.mid(colon + 1);
    return QString();
}

quint32 readLe(const QByteArray &page, int at, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= quint32(quint8(page[at + i])) << (8 * i);
    return v;
}

} // namespace

void RefuseCutOffDatabaseFile(const QString &Path)
{
    // The engine attaches a database read-write: it writes the header page (the
    // attachment's number) before it reads the pages it needs, and a file cut off
    // below them (a full disk, a copy that broke off) is refused only after that
    // write. So the file is measured first against its own page inventory: the
    // header page (type 1) gives the page size, each inventory page (type 2, the
    // first at page 1, the next at the last page of the range before) marks a page
    // in use by a cleared bit. A file that is not a database of this engine's
    // format, or is spread over several files, is left to the engine.
    QFile f(Path);
    if (Path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return;
    const qint64 size = f.size();
    const QByteArray header = f.read(1024);
    if (header.size() < 132 || quint8(header[0]) != 1)
        return;
    const int pageSize = int(readLe(header, 16, 2));
    const int ods = int(readLe(header, 18, 2)) & 0x7fff;
    if (ods != 12 || pageSize < 1024 || pageSize > 32768 || (pageSize & (pageSize - 1)) != 0)
        return;
    // The header's entries (kind, length, data) up to its end mark: kind 2 names a
    // further file of the database.
    const int end = qMin(int(readLe(header, 66, 2)), int(header.size()));
    for (int at = 132; at + 1 < end && quint8(header[at]) != 0; at += 2 + quint8(header[at + 1]))
        if (quint8(header[at]) == 2)
            return;
    const qint64 pages = size / pageSize;
    const qint64 perInventory = qint64(pageSize - 28) * 8;
    auto cutOff = [&](qint64 needed) {
        // A file another attachment writes meanwhile may have grown since it was measured.
        if (QFileInfo(Path).size() / pageSize >= needed)
            return;
        throw EDatabaseError(QStringLiteral("The database file %1 is damaged: it is cut off (%2 bytes; its pages "
                                            "need at least %3). Nothing was written to it; put a backup in its "
                                            "place.")
                                 .arg(Path)
                                 .arg(size)
                                 .arg(needed * pageSize),
                             -902, QStringLiteral("XX001"), isc_db_corrupt);
    };
    for (qint64 range = 0;; ++range) {
        const qint64 inventory = range == 0 ? 1 : range * perInventory - 1;
        if (inventory >= pages) {
            cutOff(inventory + 1);
            return;
        }
        if (!f.seek(inventory * pageSize))
            return;
        const QByteArray page = f.read(pageSize);
        if (page.size() != pageSize || quint8(page[0]) != 2)
            return;
        qint64 highest = -1;
        for (int byte = pageSize - 1; byte >= 28 && highest < 0; --byte) {
            const quint8 bits = quint8(page[byte]);
            if (bits == 0xff)
                continue;
            for (int bit = 7; bit >= 0; --bit)
                if (!(bits & (1u << bit))) {
                    highest = qint64(byte - 28) * 8 + bit;
                    break;
                }
        }
        if (highest >= 0 && range * perInventory + highest >= pages) {
            cutOff(range * perInventory + highest + 1);
            return;
        }
        // The next inventory page is the last page of this range, in use when it exists.
        if (highest < perInventory - 1)
            return;
    }
}

namespace {

// Attaches to the database the connection's parameters name, or creates it there.
IAttachment *attachTo(const TDbConnection &c, IProvider *provider, bool create)
{
    const QByteArray target = c.ConnectionString().toUtf8();
    if (target.isEmpty())
        throw layerError(QStringLiteral("No database given"));
    if (!create)
        RefuseCutOffDatabaseFile(fileOnThisMachine(target));
    IXpbBuilder *dpb = buildDpb(c, create);
    Status st;
    Status st2;
    const unsigned length = dpb->getBufferLength(&st2);
    const unsigned char *buffer = dpb->getBuffer(&st2);
    IAttachment *att = create ? provider->createDatabase(&st, target.constData(), length, buffer)
                              : provider->attachDatabase(&st, target.constData(), length, buffer);
    dpb->dispose();
    st.check();
    noteAttached(att);
    return att;
}

// The parameter block of an attachment as bytes, for a thread that attaches later.
QByteArray dpbBytes(const TDbConnection &c)
{
    IXpbBuilder *dpb = buildDpb(c, false);
    Status st;
    const QByteArray bytes(reinterpret_cast<const char *>(dpb->getBuffer(&st)), int(dpb->getBufferLength(&st)));
    dpb->dispose();
    return bytes;
}

} // namespace

namespace {

// The attach BeginOpen started: given up (Close, other Params), and what it got
// detached.
void abandonOpening(TDbConnection::Impl &d);

int callTimeoutOf(const TDbConnection &c)
{
    bool ok = false;
    const double secs = c.Param(QStringLiteral("CallTimeout")).toDouble(&ok);
    return ok && secs >= 0 ? int(secs * 1000) : c.CallTimeoutMs;
}

} // namespace

void TDbConnection::Open()
{
    if (Connected())
        return;
    // A database closed beside is let go before this process attaches again (a test
    // that drops the database after a window's close, a new file in its place).
    JoinDetachesBeside();
    if (d->opening) {
        if (d->openingParams == Params) {
            FinishOpen(*this);
            return;
        }
        abandonOpening(*d);
    }
    abandonAttempt();
    d->att = attachTo(*this, d->provider, false);
    d->lost = false;
    d->backoffMs = 0;
    d->watch.setAttachment(d->att, callTimeoutOf(*this), CancelGraceMs);
    setReachable(true);
    Q_EMIT AfterConnect();
}

AttachResult attachOnThisThread(IProvider *provider, const QByteArray &target, const QByteArray &dpb)
{
    AttachResult r;
    try {
        RefuseCutOffDatabaseFile(fileOnThisMachine(target));
        Status st;
        IAttachment *att = provider->attachDatabase(&st, target.constData(), unsigned(dpb.size()),
                                                    reinterpret_cast<const unsigned char *>(dpb.constData()));
        st.check();
        r.att = att;
    } catch (const EDatabaseError &e) {
        r.error = e.Message;
        r.sqlCode = e.SqlCode;
        r.sqlState = e.SqlState;
        r.gdsCode = e.GdsCode;
    }
    noteAttached(r.att);
    return r;
}

namespace {

// The parameter block of a transaction of the layer (see TDbTransaction::start).
QByteArray transactionParameters(bool readOnly, int lockTimeout, bool snapshot);

// The procedure a statement calls ("execute procedure NAME...", in any case and with
// any white space between the words), upper-cased; empty for any other statement.
// Read by hand rather than by a pattern: the station's start asks before it attaches.
QString calledProcedure(const QByteArray &sql)
{
    const char *p = sql.constData();
    const char *end = p + sql.size();
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    const auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto word = [&](const char *w) {
        for (; *w; ++w, ++p)
            if (p == end || (*p | 0x20) != *w)
                return false;
        return true;
    };
    const auto spaces = [&] {
        const char *from = p;
        while (p != end && space(*p))
            ++p;
        return p != from;
    };
    spaces();
    if (!word("execute") || !spaces() || !word("procedure") || !spaces() || p == end || !alpha(*p))
        return QString();
    const char *name = p;
    while (p != end && (alpha(*p) || (*p >= '0' && *p <= '9') || *p == '_' || *p == '$'))
        ++p;
    return QString::fromLatin1(name, int(p - name)).toUpper();
}

// The input parameters (in declared order) of these executable procedures, in one
// read on the warm-up's thread: what TDbStoredProc would read for each apart.
QHash<QString, QStringList> readProcedureInputsOnThread(IAttachment *att, ITransaction *tra,
                                                        const QStringList &procedures);

// Prepares the statements on the new attachment and frees them again, so that the
// engine has read what they name (tables, procedures) before the connection's
// thread asks for it; until the attempt is wanted (or given up). Failures are of no
// account: the statement's own prepare later tells them.
void warmUp(IAttachment *att, const QList<QByteArray> &statements, AttachAttempt &attempt)
{
    if (statements.isEmpty())
        return;
    Status st;
    QByteArray readOnly;
    try {
        readOnly = transactionParameters(true, 0, false);
    } catch (const EDatabaseError &) {
        return;
    }
    ITransaction *tra = att->startTransaction(&st, unsigned(readOnly.size()),
                                              reinterpret_cast<const unsigned char *>(readOnly.constData()));
    if (st.failed())
        return;
    const QStringList &procedures = attempt.procedures;
    bool inputsRead = false;
    for (const QByteArray &sql : statements) {
        if (attempt.wanted.load())
            break;
        // The inputs of all the procedures called, once the first call comes.
        if (!inputsRead && !calledProcedure(sql).isEmpty()) {
            inputsRead = true;
            attempt.procedureInputs = readProcedureInputsOnThread(att, tra, procedures);
            if (attempt.wanted.load())
                break;
        }
        st.clear();
        IStatement *stmt = att->prepare(&st, tra, 0, sql.constData(), 3, 0);
        if (!st.failed() && stmt) {
            stmt->free(&st);
            if (st.failed())
                stmt->release();
        }
    }
    st.clear();
    tra->rollback(&st);
    if (st.failed())
        tra->release();
}

} // namespace

void BeginOpen(TDbConnection &c)
{
    BeginOpen(c, QStringList());
}

void BeginOpen(TDbConnection &c, const QStringList &WarmUp)
{
    TDbConnection::Impl *d = c.impl();
    // A connection in use, or one attaching again after a loss, goes its own way.
    if (c.Connected() || d->opening || d->attempt)
        return;
    auto attempt = std::make_shared<AttachAttempt>();
    d->opening = attempt;
    d->openingParams = c.Params;
    QByteArray target;
    QByteArray dpb;
    try {
        target = c.ConnectionString().toUtf8();
        if (target.isEmpty())
            throw layerError(QStringLiteral("No database given"));
        dpb = dpbBytes(c);
    } catch (const EDatabaseError &e) {
        // Told by FinishOpen, as Open tells it.
        attempt->error = e.Message;
        attempt->sqlCode = e.SqlCode;
        attempt->sqlState = e.SqlState;
        attempt->gdsCode = e.GdsCode;
        attempt->done = true;
        return;
    }
    IProvider *provider = d->provider;
    provider->addRef();
    QList<QByteArray> statements;
    for (const QString &sql : WarmUp)
        statements.append(sql.toUtf8());
    for (const QByteArray &sql : std::as_const(statements))
        if (const QString name = calledProcedure(sql); !name.isEmpty() && !attempt->procedures.contains(name))
            attempt->procedures.append(name);
    // The thread only attaches (and warms the attachment up); the attachment is handed
    // over under the attempt's lock and used by this connection's thread alone from
    // then on, so no two calls on it ever run at once.
    std::thread([attempt, target, dpb, provider, statements]() {
        StartTimeMark("attach begins");
        const AttachResult r = attachOnThisThread(provider, target, dpb);
        StartTimeMark("attach ends");
        if (r.att) {
            warmUp(r.att, statements, *attempt);
            StartTimeMark("attachment warmed up");
        }
        IAttachment *att = r.att;
        {
            std::lock_guard<std::mutex> l(attempt->mutex);
            if (attempt->abandoned) {
                if (att)
                    detachAttachment(att);
            } else {
                r.StoreIn(*attempt);
            }
            attempt->done = true;
        }
        attempt->ended.notify_all();
        provider->release();
    }).detach();
}

bool OpenPending(const TDbConnection &c) { return c.impl()->opening != nullptr; }

void FinishOpen(TDbConnection &c)
{
    TDbConnection::Impl *d = c.impl();
    std::shared_ptr<AttachAttempt> attempt = std::move(d->opening);
    d->openingParams.clear();
    if (!attempt) {
        c.Open();
        return;
    }
    IAttachment *att = nullptr;
    EDatabaseError error{QString()};
    {
        attempt->wanted.store(true);
        std::unique_lock<std::mutex> l(attempt->mutex);
        StartTimeMark("attach taken: waiting");
        attempt->ended.wait(l, [&] { return attempt->done; });
        StartTimeMark("attach taken: waited");
        att = std::exchange(attempt->att, nullptr);
        if (!att)
            error = EDatabaseError(attempt->error, attempt->sqlCode, attempt->sqlState, attempt->gdsCode);
    }
    if (!att)
        throw error;
    if (c.Connected()) {
        detachAttachment(att);
        return;
    }
    d->att = att;
    // What the warm-up learnt of procedures, as TDbStoredProc would learn it; those it
    // did not get to are learnt together at the first call of one of them.
    for (auto it = attempt->procedureInputs.constBegin(); it != attempt->procedureInputs.constEnd(); ++it)
        if (!d->procStatements.contains(it.key()))
            d->procStatements.insert(it.key(), {executeProcedureText(it.key(), it.value().size()), it.value()});
    if (attempt->procedureInputs.isEmpty())
        for (const QString &name : std::as_const(attempt->procedures))
            if (!d->procStatements.contains(name))
                d->warmUpProcedures.append(name);
    d->lost = false;
    d->backoffMs = 0;
    d->watch.setAttachment(d->att, callTimeoutOf(c), c.CancelGraceMs);
    if (!d->reachable) {
        d->reachable = true;
        Q_EMIT c.ReachabilityChanged(true);
    }
    Q_EMIT c.AfterConnect();
}

namespace {

// Gives an attach on its thread up: its thread detaches what it gets from now on,
// and what it got already is detached here.
void abandon(std::shared_ptr<AttachAttempt> attempt)
{
    if (!attempt)
        return;
    IAttachment *att = nullptr;
    attempt->wanted.store(true); // a warm-up ends after its statement
    {
        std::lock_guard<std::mutex> l(attempt->mutex);
        attempt->abandoned = true;
        att = std::exchange(attempt->att, nullptr);
    }
    if (att)
        detachAttachment(att);
}

void abandonOpening(TDbConnection::Impl &d)
{
    d.openingParams.clear();
    abandon(std::move(d.opening));
}

} // namespace

void TDbConnection::CreateDatabase()
{
    if (Connected())
        Close();
    JoinDetachesBeside();
    d->att = attachTo(*this, d->provider, true);
    d->lost = false;
    d->watch.setAttachment(d->att, callTimeoutOf(*this), CancelGraceMs);
    Q_EMIT AfterConnect();
}

bool TDbConnection::ReconnectPending() const
{
    return !d->att && d->lost && AutoReconnect;
}

bool TDbConnection::Reachable() const { return d->reachable; }

int TDbConnection::ForcedWrites()
{
    if (!d->att)
        return -1;
    const unsigned char items[] = {isc_info_forced_writes, isc_info_end};
    unsigned char buffer[32] = {};
    Status st;
    {
        TDbCall call(this);
        d->att->getInfo(&st, sizeof items, items, sizeof buffer, buffer);
    }
    if (st.failed() || buffer[0] != isc_info_forced_writes)
        return -1;
    const int length = buffer[1] | (buffer[2] << 8);
    int value = 0;
    for (int i = 0; i < length && i < 4; ++i)
        value |= int(buffer[3 + i]) << (8 * i);
    return value != 0 ? 1 : 0;
}

bool TDbConnection::EnsureForcedWrites(QString *Why)
{
    const int now = ForcedWrites();
    if (now != 0)
        return now == 1;
    // An attachment with the flag switches it on for the database (its owner or the
    // administrator may).
    try {
        TDbConnection writer;
        writer.Params = Params;
        writer.Params << QStringLiteral("ForcedWrites=On");
        writer.AutoReconnect = false;
        writer.Open();
        writer.Close();
    } catch (const EDatabaseError &e) {
        if (Why)
            *Why = e.Message;
        return false;
    }
    if (ForcedWrites() == 1)
        return true;
    if (Why)
        *Why = QStringLiteral("The database still writes without waiting for the disk.");
    return false;
}

void TDbConnection::setReachable(bool on)
{
    if (d->reachable == on)
        return;
    d->reachable = on;
    Q_EMIT ReachabilityChanged(on);
}

void TDbConnection::startAttempt()
{
    auto attempt = std::make_shared<AttachAttempt>();
    d->attempt = attempt;
    const QByteArray target = ConnectionString().toUtf8();
    const QByteArray dpb = dpbBytes(*this);
    IProvider *provider = d->provider;
    provider->addRef();
    TDbConnection *connection = this;
    std::thread([attempt, target, dpb, provider, connection]() {
        const AttachResult r = attachOnThisThread(provider, target, dpb);
        IAttachment *att = r.att;
        {
            std::lock_guard<std::mutex> l(attempt->mutex);
            if (attempt->abandoned) {
                // Nobody takes it any more.
                if (att)
                    detachAttachment(att);
            } else {
                r.StoreIn(*attempt);
                // The connection takes the result as soon as its thread is free, also
                // when no operation asks for it. It is alive here: closing it abandons
                // the attempt under this lock first, and a posted call of a connection
                // destroyed meanwhile is dropped with it.
                QPointer<TDbConnection> self(connection);
                QMetaObject::invokeMethod(connection, [self]() {
                    if (self)
                        self->takeAttempt();
                }, Qt::QueuedConnection);
            }
            attempt->done = true;
        }
        attempt->ended.notify_all();
        provider->release();
    }).detach();
}

namespace {

// An attach that never reached a server that could answer it: refused or timed out
// connects, a network down, a connection cut before the server's answer.
bool serverUnreachable(intptr_t gdsCode, const QString &sqlState)
{
    switch (gdsCode) {
    case isc_network_error:
    case isc_net_connect_err:
    case isc_net_connect_listen_err:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_lost_db_connection:
    case isc_conn_lost:
        return true;
    default:
        return sqlState == QLatin1String("08006");
    }
}

} // namespace

bool TDbConnection::takeAttempt()
{
    std::shared_ptr<AttachAttempt> attempt = d->attempt;
    if (!attempt)
        return false;
    std::unique_lock<std::mutex> l(attempt->mutex);
    if (!attempt->done)
        return false;
    d->attempt.reset();
    d->lastAttempt.start();
    if (!attempt->att) {
        // A server that could not be reached (its port closed, its process stopped, the
        // network down) costs the next attempt nothing but a connect, one at a time: it
        // is tried again after the short interval, so a server that is back is found
        // at once. A server that answered and refused (a login, a database shut down)
        // is asked again later each time, up to the longest wait.
        if (serverUnreachable(attempt->gdsCode, attempt->sqlState))
            d->backoffMs = ReconnectIntervalMs;
        else
            d->backoffMs = d->backoffMs <= 0 ? ReconnectIntervalMs
                                             : qMin(d->backoffMs * 2, qMax(ReconnectMaxIntervalMs, ReconnectIntervalMs));
        d->attemptError = EDatabaseError(
            QStringLiteral("Connection to the database lost; attaching again failed.\n") + attempt->error, -902,
            QStringLiteral("08006"), attempt->gdsCode);
        l.unlock();
        setReachable(false);
        return true;
    }
    IAttachment *att = std::exchange(attempt->att, nullptr);
    l.unlock();
    if (Connected()) {
        // Attached meanwhile by other means: the spare attachment goes.
        detachAttachment(att);
        return true;
    }
    d->att = att;
    d->lost = false;
    d->backoffMs = 0;
    d->watch.setAttachment(d->att, callTimeoutOf(*this), CancelGraceMs);
    setReachable(true);
    Q_EMIT AfterConnect();
    return true;
}

void TDbConnection::abandonAttempt()
{
    abandon(std::move(d->attempt));
}

void TDbConnection::ensureAttached()
{
    if (Connected())
        return;
    if (!d->lost || !AutoReconnect)
        throw layerError(QStringLiteral("Not connected to the database"));
    // An attempt that ended meanwhile: its attachment, or its error and the wait.
    takeAttempt();
    if (Connected())
        return;
    if (d->attempt) {
        // Still trying beside: this operation does not wait for it.
        setReachable(false);
        throw connectionLostError(QStringLiteral("The database cannot be reached; still trying to attach again"));
    }
    const int wait = d->backoffMs > 0 ? d->backoffMs : ReconnectIntervalMs;
    if (d->lastAttempt.isValid() && d->lastAttempt.elapsed() < wait)
        throw connectionLostError(QStringLiteral("The database cannot be reached; attaching again later"));
    startAttempt();
    // A server that is back answers at once; one that hangs is not waited for long:
    // the attempt goes on beside, and this operation fails now.
    {
        std::shared_ptr<AttachAttempt> attempt = d->attempt;
        std::unique_lock<std::mutex> l(attempt->mutex);
        attempt->ended.wait_for(l, std::chrono::milliseconds(qMax(ReattachWaitMs, 0)), [&] { return attempt->done; });
    }
    if (takeAttempt() && !Connected())
        throw d->attemptError;
    if (Connected())
        return;
    setReachable(false);
    throw connectionLostError(QStringLiteral("The database cannot be reached; still trying to attach again"));
}

void TDbConnection::DropDatabase()
{
    if (!Connected())
        throw layerError(QStringLiteral("Not connected"));
    for (TDbDataSet *ds : d->datasets)
        ds->releaseStatement();
    d->dropStatementCache();
    for (TDbTransaction *t : d->transactions)
        t->detach();
    endSharedRead(*d, false);
    Status st;
    {
        TDbCall call(this);
        d->att->dropDatabase(&st);
    }
    if (st.failed()) {
        st.raise();
    }
    d->att = nullptr;
    noteDetached(); // the dropped database took its attachment with it
    d->watch.setAttachment(nullptr, 0, 0);
    Q_EMIT AfterDisconnect();
}

void TDbConnection::Close()
{
    closeConnection(nullptr);
}

void TDbConnection::closeConnection(void **Handed)
{
    d->lost = false;
    abandonAttempt();
    abandonOpening(*d);
    if (!d->att)
        return;
    {
        TDbCall call(this); // a server that hangs cannot hold the close up for long
        for (TDbDataSet *ds : d->datasets)
            ds->releaseStatement();
        d->dropStatementCache();
        for (TDbTransaction *t : d->transactions)
            t->detach();
        endSharedRead(*d, false);
        if (Handed)
            *Handed = std::exchange(d->att, nullptr);
        else
            detachAttachment(d->att);
    }
    d->watch.setAttachment(nullptr, 0, 0);
    Q_EMIT AfterDisconnect();
}

namespace {

// The detaches CloseBeside left running: each thread says when it is done.
struct TDetachBeside
{
    std::thread thread;
    std::future<void> done;
};

void joinDetaches(std::vector<TDetachBeside> &pending, int timeoutMs)
{
    for (TDetachBeside &p : pending) {
        // A server that stopped answering does not keep the program from ending.
        if (p.done.wait_for(std::chrono::milliseconds(timeoutMs)) == std::future_status::ready)
            p.thread.join();
        else
            p.thread.detach();
    }
    pending.clear();
}

struct TDetachesBeside
{
    std::mutex mutex;
    std::vector<TDetachBeside> pending;
};

TDetachesBeside &detachesBeside()
{
    // Never destroyed: the exit handler that joins them may run after the static
    // objects are gone.
    static TDetachesBeside *d = new TDetachesBeside;
    return *d;
}

} // namespace

void CloseBeside(TDbConnection &Connection)
{
    void *handed = nullptr;
    Connection.closeConnection(&handed);
    IAttachment *att = static_cast<IAttachment *>(handed);
    if (!att)
        return;
    // The program's end waits for them: an exit handler made after the engine's own
    // (ensureShutdownAtExit, at the first attach) runs before it.
    static const bool joinedAtExit = (std::atexit([] { JoinDetachesBeside(); }), true);
    (void)joinedAtExit;
    std::promise<void> done;
    std::future<void> ended = done.get_future();
    TDetachesBeside &d = detachesBeside();
    std::lock_guard<std::mutex> l(d.mutex);
    d.pending.push_back({std::thread([att, done = std::move(done)]() mutable {
                             detachAttachment(att);
                             StartTimeMark("detach beside ended");
                             // The program's last close: the engine ends beside the
                             // teardown as well once no attachment is left.
                             if (g_endEngineWithLastDetach.load() && g_liveAttachments.load() == 0) {
                                 shutdownEngine();
                                 StartTimeMark("engine ended");
                             }
                             done.set_value();
                         }),
                         std::move(ended)});
}

void EndEngineWithLastDetachBeside() { g_endEngineWithLastDetach = true; }

void EndDatabaseEngine() { shutdownEngine(); }

void JoinDetachesBeside(int TimeoutMs)
{
    std::vector<TDetachBeside> pending;
    {
        TDetachesBeside &d = detachesBeside();
        std::lock_guard<std::mutex> l(d.mutex);
        pending.swap(d.pending);
    }
    joinDetaches(pending, TimeoutMs);
}

bool TDbConnection::Connected() const
{
    return d->att != nullptr;
}

// ---------------------------------------------------------------------------------------
// TDbTransaction

struct TDbTransaction::Impl
{
    ITransaction *tra = nullptr;
    QList<TDbDataSet *> cursors;
    // The attachment was lost while this transaction ran: its work is gone, and its
    // owner learns it on the next Commit or statement.
    bool lostWork = false;
    bool ranDdl = false; // its commit makes the connection learn procedures again
    // It runs on its connection's shared transaction of a read batch.
    bool sharedRead = false;
    // It sees the data committed when it started, and nothing committed later.
    bool snapshot = false;
};

TDbTransaction::TDbTransaction(QObject *parent) : QObject(parent), d(std::make_unique<Impl>()) {}

void SetSnapshotIsolation(TDbTransaction &Transaction, bool Snapshot) { Transaction.impl()->snapshot = Snapshot; }

bool IsUpdateConflict(const EDatabaseError &Error)
{
    for (intptr_t code : {intptr_t(isc_update_conflict), intptr_t(isc_lock_conflict), intptr_t(isc_deadlock),
                          intptr_t(isc_lock_timeout)})
        if (Error.GdsCode == code)
            return true;
    return Error.Message.contains(QLatin1String("update conflicts with concurrent update"));
}

TDbTransaction::TDbTransaction(TDbConnection *connection, QObject *parent) : TDbTransaction(parent)
{
    SetConnection(connection);
}

TDbTransaction::~TDbTransaction()
{
    Rollback();
    const auto cursors = d->cursors;
    for (TDbDataSet *ds : cursors)
        ds->closeCursor();
    if (m_connection)
        m_connection->d->transactions.removeAll(this);
}

void TDbTransaction::SetConnection(TDbConnection *c)
{
    if (c == m_connection)
        return;
    Rollback();
    if (m_connection)
        m_connection->d->transactions.removeAll(this);
    m_connection = c;
    if (c)
        c->d->transactions.append(this);
}

bool TDbTransaction::Active() const
{
    return d->tra != nullptr || d->lostWork;
}

namespace {

// The parameter block of the layer's transactions, built once for each kind.
QByteArray transactionParameters(bool readOnly, int lockTimeout, bool snapshot)
{
    // The attach's warm-up starts its transaction on a thread of its own.
    static std::mutex mutex;
    std::lock_guard<std::mutex> l(mutex);
    static QHash<QPair<int, int>, QByteArray> built;
    const auto key = qMakePair((readOnly ? 1 : 0) | (snapshot ? 2 : 0), lockTimeout);
    if (auto it = built.constFind(key); it != built.constEnd())
        return it.value();
    Status st;
    IXpbBuilder *tpb = util()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
    st.check();
    tpb->insertTag(&st, readOnly ? isc_tpb_read : isc_tpb_write);
    if (snapshot) {
        tpb->insertTag(&st, isc_tpb_concurrency);
    } else {
        tpb->insertTag(&st, isc_tpb_read_committed);
        tpb->insertTag(&st, isc_tpb_rec_version);
    }
    if (lockTimeout > 0) {
        tpb->insertTag(&st, isc_tpb_wait);
        tpb->insertInt(&st, isc_tpb_lock_timeout, lockTimeout);
    } else {
        tpb->insertTag(&st, isc_tpb_nowait);
    }
    const QByteArray buffer(reinterpret_cast<const char *>(tpb->getBuffer(&st)), int(tpb->getBufferLength(&st)));
    tpb->dispose();
    st.check();
    built.insert(key, buffer);
    return buffer;
}

} // namespace

void TDbTransaction::StartTransaction()
{
    if (Active())
        throw layerError(QStringLiteral("The transaction is already active"));
    if (!m_connection)
        throw layerError(QStringLiteral("Not connected to the database"));
    TDbCall::run(m_connection, [this]() { start(); });
}

void TDbTransaction::start()
{
    TDbConnection *c = m_connection;
    c->ensureAttached();
    const QByteArray buffer = transactionParameters(ReadOnly, LockTimeout, d->snapshot);
    auto begin = [&]() {
        const bool shared = ReadOnly && !d->snapshot && c->d->readBatches > 0;
        if (shared && c->d->sharedRead) {
            d->tra = c->d->sharedRead;
        } else {
            Status st2;
            ITransaction *tra = c->d->att->startTransaction(
                &st2, unsigned(buffer.size()), reinterpret_cast<const unsigned char *>(buffer.constData()));
            st2.check();
            d->tra = tra;
            if (shared)
                c->d->sharedRead = tra;
        }
        if (shared) {
            d->sharedRead = true;
            ++c->d->sharedReaders;
        }
    };
    try {
        begin();
    } catch (const EDatabaseError &e) {
        // The attachment is gone (server restarted, network down): drop it with the
        // transactions on it and attach again at once, unless the server hangs (the
        // watchdog cut the call off) or reconnecting is off.
        if (!e.IsConnectionLost() || !c->AutoReconnect || c->d->watch.fired() != CallWatchdog::NotFired)
            throw;
        c->dropLost();
        c->d->lastAttempt.invalidate();
        c->ensureAttached();
        begin();
    }
}

void TDbTransaction::endCursors()
{
    const auto cursors = d->cursors;
    for (TDbDataSet *ds : cursors) {
        if (TDbCall::forwardOnly(*ds)) {
            // Its rows are not kept: the rest is not worth reading.
            ds->closeCursor();
            continue;
        }
        try {
            ds->FetchAll();
        } catch (const EDatabaseError &) {
            ds->closeCursor();
        }
    }
    d->cursors.clear();
}

void TDbTransaction::Commit()
{
    if (!Active())
        return;
    if (d->lostWork) {
        d->lostWork = false;
        throw connectionLostError(
            QStringLiteral("The connection to the database was lost; the transaction's work was not saved"));
    }
    TDbCall::run(m_connection, [this]() {
        endCursors();
        if (d->sharedRead) {
            // The batch's transaction goes on for the other readers.
            d->tra = nullptr;
            d->sharedRead = false;
            releaseSharedRead(*m_connection->impl());
            return;
        }
        Status st;
        d->tra->commit(&st);
        st.check(); // on failure the transaction stays active for the caller's rollback
        d->tra = nullptr;
    });
    if (std::exchange(d->ranDdl, false) && m_connection)
        m_connection->d->dropStatementCache();
}

void TDbTransaction::Rollback()
{
    d->lostWork = false;
    d->ranDdl = false;
    if (!d->tra)
        return;
    TDbCall call(m_connection);
    endCursors();
    if (d->sharedRead) {
        d->tra = nullptr;
        d->sharedRead = false;
        if (m_connection)
            releaseSharedRead(*m_connection->impl());
        return;
    }
    closeHandle(d->tra, [](ITransaction *t, CheckStatusWrapper *s) { t->rollback(s); });
}

void TDbTransaction::detach()
{
    const auto cursors = d->cursors;
    for (TDbDataSet *ds : cursors)
        ds->closeCursor();
    d->cursors.clear();
    if (d->sharedRead) {
        // The connection ends the shared transaction itself.
        d->tra = nullptr;
        d->sharedRead = false;
        return;
    }
    closeHandle(d->tra, [](ITransaction *t, CheckStatusWrapper *s) { t->rollback(s); });
}

void BeginReadBatch(TDbConnection *Connection) { ++Connection->impl()->readBatches; }

void EndReadBatch(TDbConnection *Connection)
{
    TDbConnection::Impl &d = *Connection->impl();
    if (d.readBatches > 0 && --d.readBatches == 0 && d.sharedReaders == 0)
        endSharedRead(d, true);
}

namespace {

void releaseSharedRead(TDbConnection::Impl &d)
{
    if (d.sharedReaders > 0 && --d.sharedReaders == 0 && d.readBatches == 0)
        endSharedRead(d, true);
}

void endSharedRead(TDbConnection::Impl &d, bool Commit)
{
    d.sharedReaders = 0;
    if (!d.sharedRead)
        return;
    if (Commit) {
        // A read-only transaction has nothing to keep: a failed commit only frees it.
        Status st;
        d.sharedRead->commit(&st);
        if (!st.failed()) {
            d.sharedRead = nullptr;
            return;
        }
    }
    closeHandle(d.sharedRead, [](ITransaction *t, CheckStatusWrapper *s) { t->rollback(s); });
}

} // namespace

TDbReadBatch::TDbReadBatch(TDbConnection *Connection) : m_connection(Connection)
{
    if (m_connection)
        BeginReadBatch(m_connection);
}

TDbReadBatch::~TDbReadBatch()
{
    if (m_connection)
        EndReadBatch(m_connection);
}

void TDbConnection::ExecuteDirect(const QString &sql)
{
    if (!Connected() && !ReconnectPending())
        throw layerError(QStringLiteral("Not connected"));
    // Scripts change procedures: statements and parameter lists are learnt again.
    d->dropStatementCache();
    TDbTransaction t(this);
    TDbCall::run(this, [&]() {
        t.StartTransaction();
        try {
            ExecuteDirect(sql, &t);
        } catch (const EDatabaseError &) {
            t.Rollback();
            throw;
        }
        t.Commit();
    });
}

void TDbConnection::ExecuteDirect(const QString &sql, TDbTransaction *transaction)
{
    if (!transaction || transaction->Connection() != this || !transaction->d->tra)
        throw layerError(QStringLiteral("The statement needs an active transaction of its connection"));
    TDbCall::run(this, [&]() {
        const QByteArray text = sql.toUtf8();
        Status st;
        d->dropStatementCache();
        d->att->execute(&st, transaction->d->tra, 0, text.constData(), 3, nullptr, nullptr, nullptr, nullptr);
        st.check();
        transaction->d->ranDdl = true;
    });
}

// ---------------------------------------------------------------------------------------
// TDbDataSet

namespace {

struct Column
{
    unsigned type = 0;
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

QVector<Column> describe(IMessageMetadata *meta)
{
    QVector<Column> cols;
    if (!meta)
        return cols;
    Status st;
    const unsigned n = meta->getCount(&st);
    st.check();
    for (unsigned i = 0; i < n; ++i) {
        Column c;
        c.type = meta->getType(&st, i) & ~1u;
        c.subType = meta->getSubType(&st, i);
        c.length = meta->getLength(&st, i);
        c.scale = meta->getScale(&st, i);
        c.charSet = meta->getCharSet(&st, i);
        c.offset = meta->getOffset(&st, i);
        c.nullOffset = meta->getNullOffset(&st, i);
        st.check();
        cols.append(c);
    }
    return cols;
}

} // namespace

namespace {

const TDbParam *findIn(const QList<TDbParam> &params, const QString &name)
{
    for (const TDbParam &p : params)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// One input parameter per distinct name (names compare without case), each with the
// value it had in old.
QList<TDbParam> inputParams(const QStringList &names, const QList<TDbParam> &old)
{
    QList<TDbParam> params;
    for (const QString &n : names) {
        if (findIn(params, n))
            continue;
        TDbParam p;
        if (const TDbParam *was = findIn(old, n))
            p = *was;
        p.Name = n;
        p.Direction = TDbParam::ptInput;
        params.append(p);
    }
    return params;
}

} // namespace

struct TDbDataSet::Impl
{
    IStatement *stmt = nullptr;
    IAttachment *att = nullptr; // the attachment the statement was prepared on
    IResultSet *rs = nullptr;
    TDbTransaction *cursorTra = nullptr;
    IMessageMetadata *outMeta = nullptr;
    IMessageMetadata *inMetaServer = nullptr;
    IMessageMetadata *inMeta = nullptr; // the server's, with types set to what is bound
    QByteArray inSignature;
    QVector<Column> inServer;
    QVector<Column> in;
    QVector<Column> out;
    std::vector<unsigned char> inBuf;
    std::vector<unsigned char> outBuf;
    QStringList inputNames;
    QString sql; // the text it was prepared from
    unsigned stmtType = 0;
    bool hasCursor = false;
    // The open cursor was cut off with its attachment: the next fetch says so.
    bool cursorLost = false;
    // A stored procedure's statement goes back to its connection when released, unless
    // running it failed.
    bool keepable = false;
    // Forward only: a row read replaces the current one (vykDbForward.h).
    bool forwardOnly = false;
    QPointer<TDbConnection> registeredWith;

    void releaseMeta()
    {
        if (outMeta)
            outMeta->release();
        if (inMeta)
            inMeta->release();
        if (inMetaServer)
            inMetaServer->release();
        outMeta = inMeta = inMetaServer = nullptr;
        inSignature.clear();
    }
};

namespace {

struct IdleStatement
{
    IStatement *stmt = nullptr;
    IMessageMetadata *outMeta = nullptr;
    IMessageMetadata *inMetaServer = nullptr;
    IMessageMetadata *inMeta = nullptr;
    QByteArray inSignature;
    QVector<Column> inServer;
    QVector<Column> in;
    QVector<Column> out;
    std::vector<unsigned char> inBuf;
    std::vector<unsigned char> outBuf;
    QStringList outNames;
    unsigned stmtType = 0;
    bool hasCursor = false;

    void free()
    {
        for (IMessageMetadata *m : {outMeta, inMeta, inMetaServer})
            if (m)
                m->release();
        outMeta = inMeta = inMetaServer = nullptr;
        if (stmt)
            closeHandle(stmt, [](IStatement *s, CheckStatusWrapper *st) { s->free(st); });
    }
};

} // namespace

void TDbConnection::Impl::dropStatementCache()
{
    for (IdleStatement *s : std::as_const(idleStatements)) {
        s->free();
        delete s;
    }
    idleStatements.clear();
    procStatements.clear();
    warmUpProcedures.clear();
}

TDbDataSet::TDbDataSet(QObject *parent) : QObject(parent), d(std::make_unique<Impl>()) {}

TDbDataSet::~TDbDataSet()
{
    closeCursor();
    releaseStatement();
    if (d->registeredWith)
        d->registeredWith->d->datasets.removeAll(this);
    if (m_connection && m_connection != d->registeredWith)
        m_connection->d->datasets.removeAll(this);
}

void TDbDataSet::SetConnection(TDbConnection *c)
{
    if (c == m_connection)
        return;
    Close();
    releaseStatement();
    if (m_connection)
        m_connection->d->datasets.removeAll(this);
    m_connection = c;
    if (c && !c->d->datasets.contains(this))
        c->d->datasets.append(this);
}

void TDbDataSet::SetTransaction(TDbTransaction *t)
{
    if (t == m_transaction)
        return;
    Close();
    m_transaction = t;
    if (t && t->Connection() && !m_connection)
        SetConnection(t->Connection());
}

TDbConnection *TDbDataSet::effectiveConnection()
{
    if (m_connection)
        return m_connection;
    if (m_transaction)
        return m_transaction->Connection();
    return nullptr;
}

TDbTransaction *TDbDataSet::effectiveTransaction()
{
    if (m_transaction)
        return m_transaction;
    TDbConnection *c = effectiveConnection();
    return c ? c->DefaultTransaction() : nullptr;
}

TDbParam *TDbDataSet::FindParam(const QString &name)
{
    return const_cast<TDbParam *>(findIn(m_params, name));
}

TDbParam &TDbDataSet::ParamByName(const QString &name)
{
    if (TDbParam *p = FindParam(name))
        return *p;
    if (preparesForParams() && !Prepared()) {
        TDbConnection *c = effectiveConnection();
        if (c && c->Connected()) {
            Prepare();
            if (TDbParam *p = FindParam(name))
                return *p;
        } else {
            // Declared before the procedure is known; checked when it is prepared.
            TDbParam p;
            p.Name = name;
            m_params.append(p);
            return m_params.last();
        }
    }
    throw layerError(QStringLiteral("Parameter '%1' not found").arg(name));
}

bool TDbDataSet::Prepared() const
{
    return d->stmt != nullptr;
}

void TDbDataSet::invalidate()
{
    Close();
    releaseStatement();
    m_params.clear();
}

void TDbDataSet::releaseStatement()
{
    TDbCall call(d->registeredWith ? d->registeredWith.data() : effectiveConnection());
    closeCursor();
    TDbConnection *c = d->registeredWith;
    if (d->stmt && d->keepable && c && c->d->att && c->d->att == d->att) {
        // Kept for the next dataset that calls the same procedure on this attachment.
        auto *idle = new IdleStatement;
        std::swap(idle->stmt, d->stmt);
        std::swap(idle->outMeta, d->outMeta);
        std::swap(idle->inMetaServer, d->inMetaServer);
        std::swap(idle->inMeta, d->inMeta);
        idle->inSignature = std::exchange(d->inSignature, QByteArray());
        idle->inServer = std::exchange(d->inServer, {});
        idle->in = std::exchange(d->in, {});
        idle->out = std::exchange(d->out, {});
        idle->inBuf = std::exchange(d->inBuf, {});
        idle->outBuf = std::exchange(d->outBuf, {});
        idle->outNames = m_fieldNames;
        idle->stmtType = d->stmtType;
        idle->hasCursor = d->hasCursor;
        c->d->idleStatements.insert(d->sql, idle);
    }
    d->keepable = false;
    d->releaseMeta();
    if (d->stmt)
        closeHandle(d->stmt, [](IStatement *s, CheckStatusWrapper *st) { s->free(st); });
    d->att = nullptr;
    d->in.clear();
    d->inServer.clear();
    d->out.clear();
}

void TDbDataSet::Unprepare()
{
    Close();
    releaseStatement();
}

void TDbDataSet::Prepare()
{
    if (Prepared())
        return;
    TDbConnection *c = effectiveConnection();
    if (!c)
        throw layerError(QStringLiteral("Not connected to the database"));
    TDbCall::run(c, [&]() { prepareOn(c); });
}

void TDbDataSet::prepareOn(TDbConnection *c)
{
    c->ensureAttached();
    if (d->registeredWith != c) {
        if (d->registeredWith)
            d->registeredWith->d->datasets.removeAll(this);
        if (!c->d->datasets.contains(this))
            c->d->datasets.append(this);
        d->registeredWith = c;
    }
    QString sql;
    QStringList names;
    buildStatement(sql, names);
    d->sql = sql;
    if (preparesForParams()) {
        // A procedure called before on this attachment: its statement as it was left.
        auto found = c->d->idleStatements.find(sql);
        if (found != c->d->idleStatements.end()) {
            std::unique_ptr<IdleStatement> idle(found.value());
            c->d->idleStatements.erase(found);
            d->stmt = std::exchange(idle->stmt, nullptr);
            d->outMeta = std::exchange(idle->outMeta, nullptr);
            d->inMetaServer = std::exchange(idle->inMetaServer, nullptr);
            d->inMeta = std::exchange(idle->inMeta, nullptr);
            d->inSignature = idle->inSignature;
            d->inServer = idle->inServer;
            d->in = idle->in;
            d->out = idle->out;
            d->inBuf = std::move(idle->inBuf);
            d->outBuf = std::move(idle->outBuf);
            d->stmtType = idle->stmtType;
            d->hasCursor = idle->hasCursor;
            d->att = c->d->att;
            d->inputNames = names;
            d->keepable = true;
            m_fieldNames = idle->outNames;
            m_params = inputParams(names, m_params);
            afterPrepare(m_fieldNames);
            return;
        }
    }
    // Preparing needs a transaction; a short read-only one of our own when the dataset's
    // own is not running.
    TDbTransaction *t = effectiveTransaction();
    TDbTransaction temp(c);
    temp.ReadOnly = true;
    ITransaction *tra = nullptr;
    if (t && t->d->tra && t->Connection() == c) {
        tra = t->d->tra;
    } else {
        temp.StartTransaction();
        tra = temp.d->tra;
    }
    const QByteArray text = sql.toUtf8();
    Status st;
    IStatement *stmt = c->d->att->prepare(&st, tra, 0, text.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    st.check();
    d->stmt = stmt;
    d->att = c->d->att;
    d->stmtType = stmt->getType(&st);
    d->inMetaServer = stmt->getInputMetadata(&st);
    d->outMeta = stmt->getOutputMetadata(&st);
    if (st.failed()) {
        releaseStatement();
        st.raise();
    }
    d->inServer = describe(d->inMetaServer);
    d->out = describe(d->outMeta);
    d->outBuf.assign(d->outMeta ? d->outMeta->getMessageLength(&st) : 0, 0);
    d->inputNames = names;
    d->hasCursor = (d->stmtType == isc_info_sql_stmt_select || d->stmtType == isc_info_sql_stmt_select_for_upd) &&
                   !d->out.isEmpty();
    QStringList outNames;
    for (int i = 0; i < d->out.size(); ++i) {
        const char *alias = d->outMeta->getAlias(&st, unsigned(i));
        outNames.append(QString::fromUtf8(alias ? alias : ""));
    }
    m_fieldNames = outNames;
    // Parameters: one per distinct name, keeping values set before preparing.
    m_params = inputParams(names, m_params);
    afterPrepare(outNames);
    d->keepable = preparesForParams();
    if (temp.Active())
        temp.Commit();
}

namespace {

// Fills the input message from the parameter values; the metadata types follow the
// values so that Firebird converts them to the columns' types with its own rules and
// errors.
// Message buffers hold each value unaligned in its native layout.
template <typename T>
T readRaw(const unsigned char *at)
{
    T x;
    std::memcpy(&x, at, sizeof x);
    return x;
}

template <typename T>
void writeRaw(unsigned char *at, const T &x)
{
    std::memcpy(at, &x, sizeof x);
}

void setNull(std::vector<unsigned char> &buf, const Column &c, bool null)
{
    writeRaw<short>(buf.data() + c.nullOffset, null ? -1 : 0);
}

// The longest text a VARCHAR in a message can carry (its length has 16 bits, and
// Firebird's own limit is below that).
constexpr qsizetype MaxBoundTextBytes = 32765;

// A text is bound whole or not at all: one longer than its parameter can hold is
// refused here, before its length could be cut to the 16 bits of the message.
void checkTextFits(const QString &name, const QByteArray &bytes, const Column &server)
{
    qsizetype limit = MaxBoundTextBytes;
    if ((server.type == SQL_VARYING || server.type == SQL_TEXT) && server.length > 0)
        limit = qMin<qsizetype>(limit, server.length);
    if (bytes.size() > limit)
        throw EDatabaseError(QStringLiteral("The text for parameter '%1' is too long: %2 bytes, the parameter holds "
                                            "at most %3")
                                 .arg(name)
                                 .arg(bytes.size())
                                 .arg(limit),
                             -802, QStringLiteral("22001"), 0);
}

} // namespace

namespace {

QVector<TDbValue> decodeRow(const QVector<Column> &cols, const unsigned char *buf, IAttachment *att,
                            ITransaction *tra)
{
    QVector<TDbValue> row(cols.size());
    for (int i = 0; i < cols.size(); ++i) {
        const Column &c = cols[i];
        if (readRaw<short>(buf + c.nullOffset))
            continue;
        const unsigned char *at = buf + c.offset;
        TDbValue &v = row[i];
        switch (c.type) {
        case SQL_SHORT:
            v.SetAsScaled(readRaw<short>(at), c.scale);
            break;
        case SQL_LONG:
            v.SetAsScaled(readRaw<ISC_LONG>(at), c.scale);
            break;
        case SQL_INT64:
            v.SetAsScaled(readRaw<ISC_INT64>(at), c.scale);
            break;
        case SQL_FLOAT:
            v.SetAsFloat(readRaw<float>(at));
            break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            v.SetAsFloat(readRaw<double>(at));
            break;
        case SQL_TEXT: {
            QByteArray bytes(reinterpret_cast<const char *>(at), int(c.length));
            if (c.charSet == CsOctets) {
                v.SetAsBytes(bytes);
            } else {
                // CHAR columns come padded with blanks; callers compare the text they
                // stored, so the padding goes.
                QString s = QString::fromUtf8(bytes);
                int end = s.size();
                while (end > 0 && s.at(end - 1) == QLatin1Char(' '))
                    --end;
                s.truncate(end);
                v.SetAsString(s);
            }
            break;
        }
        case SQL_VARYING: {
            const auto len = readRaw<unsigned short>(at);
            QByteArray bytes(reinterpret_cast<const char *>(at + sizeof len), int(len));
            if (c.charSet == CsOctets)
                v.SetAsBytes(bytes);
            else
                v.SetAsString(QString::fromUtf8(bytes));
            break;
        }
        case SQL_TIMESTAMP: {
            const auto x = readRaw<ISC_TIMESTAMP>(at);
            v.SetAsDateTime(QDateTime(decodeDate(x.timestamp_date), decodeTime(x.timestamp_time)));
            break;
        }
        case SQL_TYPE_DATE:
            v.SetAsDate(decodeDate(readRaw<ISC_DATE>(at)));
            break;
        case SQL_TYPE_TIME:
            v.SetAsTime(decodeTime(readRaw<ISC_TIME>(at)));
            break;
        case SQL_BOOLEAN:
            v.SetAsBoolean(readRaw<FB_BOOLEAN>(at) != FB_FALSE);
            break;
        case SQL_BLOB: {
            auto id = readRaw<ISC_QUAD>(at);
            Status st;
            IBlob *blob = att->openBlob(&st, tra, &id, 0, nullptr);
            st.check();
            QByteArray bytes;
            char seg[32768];
            for (;;) {
                unsigned got = 0;
                const int r = blob->getSegment(&st, sizeof seg, seg, &got);
                if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT) {
                    bytes.append(seg, int(got));
                    continue;
                }
                break;
            }
            if (st.failed()) {
                blob->release();
                st.raise();
            }
            blob->close(&st);
            if (st.failed())
                blob->release();
            if (c.subType == 1)
                v.SetAsString(QString::fromUtf8(bytes));
            else
                v.SetAsBytes(bytes);
            break;
        }
        case SQL_NULL:
            break;
        default:
            throw layerError(QStringLiteral("Unsupported field type %1").arg(c.type));
        }
    }
    return row;
}

} // namespace

void TDbDataSet::runStatement(bool wantCursor)
{
    TDbConnection *c = effectiveConnection();
    if (!c || (!c->Connected() && !c->ReconnectPending()))
        throw layerError(QStringLiteral("Not connected to the database"));
    TDbTransaction *t = effectiveTransaction();
    if (!t)
        throw layerError(QStringLiteral("No transaction for the statement"));
    if (t->Connection() != c)
        throw layerError(QStringLiteral("The transaction belongs to another connection"));
    if (t->d->lostWork)
        throw connectionLostError(QStringLiteral("The connection to the database was lost; the transaction's work "
                                                 "was not saved"));
    TDbCall::run(c, [&]() { runOn(c, t, wantCursor); });
}

void TDbDataSet::runOn(TDbConnection *c, TDbTransaction *t, bool wantCursor)
{
    if (!t->Active())
        t->StartTransaction();
    if (Prepared() && d->att != c->d->att)
        releaseStatement(); // prepared on an attachment that was replaced
    Prepare();
    ITransaction *tra = t->d->tra;
    Status st;

    // Input message: the types of the values that are bound.
    const int nIn = d->inServer.size();
    QVector<const TDbValue *> values(nIn, nullptr);
    // The kinds (and text lengths) bound: the input metadata is built again only when
    // it changes.
    QByteArray sig;
    sig.reserve(nIn * 8);
    QVector<QByteArray> texts(nIn);
    for (int i = 0; i < nIn; ++i) {
        const QString name = d->inputNames.value(i);
        // The inputs are kept in the order of their first use, one per name: the i-th
        // is most often the one, and the list is searched only when it is not.
        const TDbParam *p = nullptr;
        if (i < m_params.size() && m_params[i].Direction == TDbParam::ptInput &&
            m_params[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            p = &m_params[i];
        else
            p = FindParam(name);
        if (!p)
            throw layerError(QStringLiteral("Parameter '%1' not found").arg(name));
        values[i] = p;
        const Column &sc = d->inServer[i];
        const bool serverBlob = sc.type == SQL_BLOB;
        switch (p->Kind()) {
        case TDbValueKind::Null:
            sig += "n;";
            break;
        case TDbValueKind::Text:
        case TDbValueKind::Bytes:
            texts[i] = p->AsBytes();
            if (!serverBlob)
                checkTextFits(name, texts[i], sc);
            if (serverBlob)
                sig += "b;";
            else
                sig.append(p->Kind() == TDbValueKind::Bytes ? "to" : "tu")
                    .append(QByteArray::number(qMax<qsizetype>(texts[i].size(), 1)))
                    .append(';');
            break;
        case TDbValueKind::Boolean:
            sig += sc.type == SQL_BOOLEAN ? "B;" : "i0;";
            break;
        case TDbValueKind::Integer:
            if (sc.type == SQL_BOOLEAN)
                sig += "B;";
            else if (serverBlob)
                sig += "b;";
            else
                sig.append('i').append(QByteArray::number(p->Scale())).append(';');
            if (serverBlob)
                texts[i] = p->AsBytes();
            break;
        case TDbValueKind::Float:
            sig += serverBlob ? "b;" : "f;";
            if (serverBlob)
                texts[i] = p->AsBytes();
            break;
        case TDbValueKind::Date:
            sig += "d;";
            break;
        case TDbValueKind::Time:
            sig += "h;";
            break;
        case TDbValueKind::DateTime:
            sig += "s;";
            break;
        }
    }
    if (nIn > 0 && (sig != d->inSignature || !d->inMeta)) {
        IMetadataBuilder *b = d->inMetaServer->getBuilder(&st);
        st.check();
        for (int i = 0; i < nIn; ++i) {
            const TDbValue *v = values[i];
            const Column &sc = d->inServer[i];
            const unsigned ui = unsigned(i);
            auto setType = [&](unsigned type, unsigned length) {
                b->setType(&st, ui, type + 1); // + 1: the column may be NULL
                b->setLength(&st, ui, length);
            };
            if (v->Kind() != TDbValueKind::Null) {
                b->setSubType(&st, ui, 0);
                b->setScale(&st, ui, 0);
            }
            if (sc.type == SQL_BLOB) {
                b->setSubType(&st, ui, sc.subType);
                setType(SQL_BLOB, sizeof(ISC_QUAD));
                continue;
            }
            switch (v->Kind()) {
            case TDbValueKind::Null:
                if (sc.type == SQL_NULL) {
                    setType(SQL_VARYING, 1);
                    b->setCharSet(&st, ui, CsUtf8);
                } else {
                    b->setType(&st, ui, sc.type + 1);
                }
                break;
            case TDbValueKind::Text:
            case TDbValueKind::Bytes:
                setType(SQL_VARYING, unsigned(qMax<qsizetype>(texts[i].size(), 1)));
                b->setCharSet(&st, ui, v->Kind() == TDbValueKind::Bytes ? CsOctets : CsUtf8);
                break;
            case TDbValueKind::Boolean:
            case TDbValueKind::Integer:
                if (sc.type == SQL_BOOLEAN) {
                    setType(SQL_BOOLEAN, sizeof(FB_BOOLEAN));
                } else {
                    // A flag bound to a number column is 0 or 1.
                    setType(SQL_INT64, sizeof(ISC_INT64));
                    b->setScale(&st, ui, v->Kind() == TDbValueKind::Integer ? v->Scale() : 0);
                }
                break;
            case TDbValueKind::Float:
                setType(SQL_DOUBLE, sizeof(double));
                break;
            case TDbValueKind::Date:
                setType(SQL_TYPE_DATE, sizeof(ISC_DATE));
                break;
            case TDbValueKind::Time:
                setType(SQL_TYPE_TIME, sizeof(ISC_TIME));
                break;
            case TDbValueKind::DateTime:
                setType(SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP));
                break;
            }
        }
        IMessageMetadata *m = b->getMetadata(&st);
        b->release();
        st.check();
        if (d->inMeta)
            d->inMeta->release();
        d->inMeta = m;
        d->in = describe(m);
        d->inBuf.assign(m->getMessageLength(&st), 0);
        st.check();
        d->inSignature = sig;
    }
    for (int i = 0; i < nIn; ++i) {
        const TDbValue *v = values[i];
        const Column &col = d->in[i];
        unsigned char *at = d->inBuf.data() + col.offset;
        if (v->IsNull()) {
            setNull(d->inBuf, col, true);
            continue;
        }
        setNull(d->inBuf, col, false);
        switch (col.type) {
        case SQL_BLOB: {
            ISC_QUAD id;
            IBlob *blob = c->d->att->createBlob(&st, tra, &id, 0, nullptr);
            st.check();
            const QByteArray &bytes = texts[i].isNull() ? v->AsBytes() : texts[i];
            qsizetype pos = 0;
            while (pos < bytes.size()) {
                const unsigned n = unsigned(qMin<qsizetype>(bytes.size() - pos, 32768));
                blob->putSegment(&st, n, bytes.constData() + pos);
                if (st.failed())
                    break;
                pos += n;
            }
            if (st.failed()) {
                blob->release();
                st.raise();
            }
            blob->close(&st);
            if (st.failed()) {
                blob->release();
                st.raise();
            }
            writeRaw(at, id);
            break;
        }
        case SQL_VARYING: {
            const QByteArray &bytes = texts[i];
            const auto len = static_cast<unsigned short>(bytes.size());
            writeRaw(at, len);
            std::memcpy(at + sizeof len, bytes.constData(), size_t(bytes.size()));
            break;
        }
        case SQL_BOOLEAN:
            writeRaw<FB_BOOLEAN>(at, v->AsBoolean() ? FB_TRUE : FB_FALSE);
            break;
        case SQL_INT64:
            writeRaw<qint64>(at, v->Kind() == TDbValueKind::Boolean ? (v->AsBoolean() ? 1 : 0) : v->AsScaled(col.scale));
            break;
        case SQL_DOUBLE:
            writeRaw<double>(at, v->AsFloat());
            break;
        case SQL_TYPE_DATE:
            writeRaw<ISC_DATE>(at, encodeDate(v->AsDate()));
            break;
        case SQL_TYPE_TIME:
            writeRaw<ISC_TIME>(at, encodeTime(v->AsTime()));
            break;
        case SQL_TIMESTAMP: {
            const QDateTime dt = v->AsDateTime();
            ISC_TIMESTAMP x;
            x.timestamp_date = encodeDate(dt.date());
            x.timestamp_time = encodeTime(dt.time());
            writeRaw(at, x);
            break;
        }
        default:
            throw layerError(QStringLiteral("Unsupported parameter type %1").arg(col.type));
        }
    }

    closeCursor();
    m_rows.clear();
    m_recNo = 0;
    m_eof = true;
    m_rowsAffected = 0;
    IMessageMetadata *inMeta = nIn > 0 ? d->inMeta : nullptr;
    const void *inBuf = nIn > 0 ? d->inBuf.data() : nullptr;
    // The cursor is the transaction's to finish when it commits or rolls back.
    auto openCursor = [&]() {
        IResultSet *rs = d->stmt->openCursor(&st, tra, inMeta, const_cast<void *>(inBuf), d->outMeta, 0);
        st.check();
        d->rs = rs;
        d->cursorTra = t;
        t->d->cursors.append(this);
    };
    if (d->hasCursor && wantCursor) {
        openCursor();
        m_active = true;
        fetchOne();
        m_eof = m_rows.isEmpty();
    } else {
        IMessageMetadata *outMeta = d->out.isEmpty() ? nullptr : d->outMeta;
        void *outBuf = d->out.isEmpty() ? nullptr : d->outBuf.data();
        if (d->hasCursor) {
            // A select run without wanting rows: read the first one for the outputs.
            openCursor();
            fetchOne();
            closeCursor();
        } else {
            d->stmt->execute(&st, tra, inMeta, const_cast<void *>(inBuf), outMeta, outBuf);
            st.check();
            if (d->stmtType == isc_info_sql_stmt_ddl) {
                c->d->dropStatementCache();
                t->d->ranDdl = true;
            }
            if (outMeta) // the single row of outputs (execute procedure, returning)
                m_rows.append(decodeRow(d->out, d->outBuf.data(), d->att, tra));
        }
        const ISC_UINT64 n = d->stmt->getAffectedRecords(&st);
        m_rowsAffected = st.failed() ? 0 : int(n);
        st.clear();
    }
}


bool TDbDataSet::fetchOne()
{
    if (d->cursorLost) {
        d->cursorLost = false;
        throw connectionLostError(
            QStringLiteral("The connection to the database was lost; the rest of the rows cannot be read"));
    }
    if (!d->rs)
        return false;
    TDbConnection *c = d->cursorTra ? d->cursorTra->Connection() : nullptr;
    TDbCall::touch(c);
    Status st;
    const int r = d->rs->fetchNext(&st, d->outBuf.data());
    if (st.failed()) {
        closeCursor();
        st.raise();
    }
    if (r != IStatus::RESULT_OK) {
        closeCursor();
        return false;
    }
    if (d->forwardOnly && !m_rows.isEmpty()) {
        m_rows.resize(1);
        m_rows[0] = decodeRow(d->out, d->outBuf.data(), d->att, d->cursorTra->d->tra);
        return true;
    }
    m_rows.append(decodeRow(d->out, d->outBuf.data(), d->att, d->cursorTra->d->tra));
    return true;
}

void TDbDataSet::closeCursor()
{
    TDbCall call(d->cursorTra ? d->cursorTra->Connection() : nullptr);
    if (d->cursorTra) {
        d->cursorTra->d->cursors.removeAll(this);
        d->cursorTra = nullptr;
    }
    if (d->rs)
        closeHandle(d->rs, [](IResultSet *r, CheckStatusWrapper *s) { r->close(s); });
}

void TDbDataSet::Open()
{
    Close();
    try {
        runStatement(true);
    } catch (...) {
        d->keepable = false; // prepared again next time
        throw;
    }
    m_active = true;
    m_recNo = 0;
    m_eof = m_rows.isEmpty();
    if (!ControlsDisabled())
        Q_EMIT AfterOpen();
}

void TDbDataSet::Execute()
{
    Close();
    try {
        runStatement(false);
    } catch (...) {
        d->keepable = false; // prepared again next time
        throw;
    }
    m_recNo = 0;
    m_eof = m_rows.isEmpty();
    if (!m_rows.isEmpty()) {
        const QVector<TDbValue> &row = m_rows.first();
        for (int i = 0; i < m_fieldNames.size() && i < row.size(); ++i)
            for (TDbParam &p : m_params)
                if (p.Direction == TDbParam::ptOutput && p.Name.compare(m_fieldNames[i], Qt::CaseInsensitive) == 0)
                    static_cast<TDbValue &>(p) = row[i];
    } else {
        for (TDbParam &p : m_params)
            if (p.Direction == TDbParam::ptOutput)
                p.Clear();
    }
}

void TDbDataSet::Close()
{
    const bool was = m_active;
    d->cursorLost = false;
    closeCursor();
    m_active = false;
    m_rows.clear();
    m_recNo = 0;
    m_eof = true;
    if (was && !ControlsDisabled())
        Q_EMIT AfterClose();
}

bool TDbDataSet::Eof() const
{
    return m_eof;
}

bool TDbDataSet::IsEmpty() const
{
    return m_rows.isEmpty();
}

bool TDbDataSet::CanFetchMore() const
{
    return d->rs != nullptr || d->cursorLost;
}

int TDbDataSet::FetchMore(int count)
{
    int n = 0;
    const int first = m_rows.size();
    TDbCall::run(d->cursorTra ? d->cursorTra->Connection() : nullptr, [&]() {
        while ((count < 0 || n < count) && fetchOne())
            ++n;
    });
    if (n > 0 && !ControlsDisabled() && !d->forwardOnly)
        Q_EMIT RowsFetched(first, first + n - 1);
    return n;
}

void TDbDataSet::Next()
{
    if (m_eof)
        return;
    bool fetched = false;
    if (d->forwardOnly) {
        TDbCall::run(d->cursorTra ? d->cursorTra->Connection() : nullptr, [&]() { fetched = fetchOne(); });
        m_recNo = 0;
        if (!fetched)
            m_eof = true;
        if (!ControlsDisabled())
            Q_EMIT AfterScroll();
        return;
    }
    if (m_recNo + 1 >= m_rows.size())
        TDbCall::run(d->cursorTra ? d->cursorTra->Connection() : nullptr, [&]() { fetched = fetchOne(); });
    if (m_recNo + 1 < m_rows.size() && !fetched) {
        ++m_recNo;
    } else if (fetched) {
        ++m_recNo;
        if (!ControlsDisabled())
            Q_EMIT RowsFetched(m_recNo, m_recNo);
    } else {
        m_eof = true;
    }
    if (!ControlsDisabled())
        Q_EMIT AfterScroll();
}

void TDbDataSet::First()
{
    if (!m_active || d->forwardOnly)
        return;
    m_recNo = 0;
    m_eof = m_rows.isEmpty();
    if (!ControlsDisabled())
        Q_EMIT AfterScroll();
}

void TDbDataSet::SetRecNo(int recNo)
{
    if (!m_active || d->forwardOnly)
        return;
    const int want = recNo - 1;
    if (want >= m_rows.size())
        FetchMore(want - m_rows.size() + 1);
    if (want >= 0 && want < m_rows.size()) {
        m_recNo = want;
        m_eof = false;
    } else {
        m_recNo = m_rows.size();
        m_eof = true;
    }
    if (!ControlsDisabled())
        Q_EMIT AfterScroll();
}

bool TDbDataSet::LocateNext(const QString &fieldName, const TDbValue &value)
{
    const int f = FieldIndex(fieldName);
    if (f < 0)
        throw layerError(QStringLiteral("Field '%1' not found").arg(fieldName));
    while (!Eof()) {
        if (Fields(f) == value)
            return true;
        Next();
    }
    return false;
}

int TDbDataSet::FieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fieldNames.size(); ++i)
        if (m_fieldNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

namespace {
const TDbValue &nullValue()
{
    static const TDbValue v;
    return v;
}
} // namespace

const TDbValue *TDbDataSet::FindField(const QString &name) const
{
    const int i = FieldIndex(name);
    return i < 0 ? nullptr : &Fields(i);
}

const TDbValue &TDbDataSet::FieldByName(const QString &name) const
{
    const int i = FieldIndex(name);
    if (i < 0)
        throw layerError(QStringLiteral("Field '%1' not found").arg(name));
    return Fields(i);
}

const TDbValue &TDbDataSet::Fields(int i) const
{
    if (m_eof || m_recNo >= m_rows.size())
        return nullValue();
    return RowValue(m_recNo, i);
}

const TDbValue &TDbDataSet::RowValue(int row, int field) const
{
    if (row < 0 || row >= m_rows.size())
        return nullValue();
    const QVector<TDbValue> &r = m_rows[row];
    if (field < 0 || field >= r.size())
        return nullValue();
    return r[field];
}

int TDbDataSet::FieldSqlType(int i) const
{
    return i >= 0 && i < d->out.size() ? int(d->out[i].type) : 0;
}

int TDbDataSet::FieldScale(int i) const
{
    return i >= 0 && i < d->out.size() ? d->out[i].scale : 0;
}

void TDbDataSet::EnableControls()
{
    if (m_disabled > 0 && --m_disabled == 0)
        Q_EMIT ControlsEnabled();
}

// The attachment is gone: its statements, cursors and transactions go with it.
void TDbConnection::dropLost()
{
    d->lost = true;
    if (!d->att)
        return;
    setReachable(false);
    {
        TDbCall call(this);
        for (TDbDataSet *ds : d->datasets) {
            if (ds->d->rs)
                ds->d->cursorLost = true;
            ds->releaseStatement();
        }
        d->dropStatementCache();
        for (TDbTransaction *t : d->transactions) {
            for (TDbDataSet *ds : t->d->cursors)
                ds->d->cursorLost = true;
            if (t->d->tra)
                t->d->lostWork = true;
            t->detach();
        }
        endSharedRead(*d, false);
        detachAttachment(d->att);
    }
    d->watch.setAttachment(nullptr, 0, 0);
    Q_EMIT AfterDisconnect();
}

// ---------------------------------------------------------------------------------------
// TDbQuery

TDbQuery::TDbQuery(QObject *parent) : TDbDataSet(parent) {}

void TDbQuery::SetSQL(const QString &sql)
{
    if (sql == m_sql)
        return;
    // Values of parameters that the new text keeps are kept.
    const QList<TDbParam> old = m_params;
    invalidate();
    m_sql = sql;
    QStringList names;
    ParseParams(sql, &names);
    m_params = inputParams(names, old);
}

QString TDbQuery::ParseParams(const QString &sql, QStringList *names)
{
    QString out;
    out.reserve(sql.size());
    const int n = sql.size();
    auto identStart = [](QChar c) { return c.isLetter() || c == QLatin1Char('_'); };
    auto identPart = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Literal or quoted identifier; a doubled quote stays inside.
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            out += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && sql.at(i + 1) == QLatin1Char(':')) {
            out += QLatin1String("::");
            i += 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && identStart(sql.at(i + 1))) {
            int j = i + 1;
            while (j < n && identPart(sql.at(j)))
                ++j;
            if (names)
                names->append(sql.mid(i + 1, j - i - 1));
            out += QLatin1Char('?');
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

void TDbQuery::buildStatement(QString &sql, QStringList &inputNames)
{
    if (m_sql.trimmed().isEmpty())
        throw layerError(QStringLiteral("The query has no SQL text"));
    inputNames.clear();
    sql = ParseParams(m_sql, &inputNames);
}

// ---------------------------------------------------------------------------------------
// TDbStoredProc

TDbStoredProc::TDbStoredProc(QObject *parent) : TDbDataSet(parent) {}

void TDbStoredProc::SetStoredProcName(const QString &name)
{
    if (name.compare(m_name, Qt::CaseInsensitive) == 0 && name == m_name)
        return;
    invalidate();
    m_name = name;
}

namespace {

// The input parameters of the procedures named (outside any package), in declared
// order: the procedure's name, the parameter's, from the system tables. Each name
// stands beside the package's empty name: the system index on the parameters starts
// with the package's name, and only the two together are a short look into it. A name
// alone, or a list of names beside one "no package", reads every parameter of the
// database.
QString procedureInputsSelect(const QStringList &nameTests)
{
    QStringList each;
    for (const QString &test : nameTests)
        each.append(QStringLiteral("(p.rdb$package_name is null and p.rdb$procedure_name %1)").arg(test));
    return QStringLiteral("select trim(p.rdb$procedure_name) as proc, trim(p.rdb$parameter_name) as pname "
                          "from rdb$procedure_parameters p where p.rdb$parameter_type = 0 and (%1) "
                          "order by p.rdb$procedure_name, p.rdb$parameter_number")
        .arg(each.join(QStringLiteral(" or ")));
}

// The input parameters of each of the procedures (plain identifiers, upper-cased), in
// one read; a procedure without inputs (or none of the name) has an empty list.
QHash<QString, QStringList> readProceduresInputs(TDbConnection *c, const QStringList &uppers)
{
    QHash<QString, QStringList> inputs;
    QStringList tests;
    for (const QString &name : uppers) {
        inputs.insert(name, QStringList());
        tests.append(QStringLiteral("= '%1'").arg(name));
    }
    TDbQuery q;
    q.SetConnection(c);
    TDbTransaction t(c);
    t.ReadOnly = true;
    q.SetTransaction(&t);
    q.SetSQL(procedureInputsSelect(tests));
    q.Open();
    for (; !q.Eof(); q.Next())
        inputs[q.FieldByName(QStringLiteral("PROC")).AsString()].append(q.FieldByName(QStringLiteral("PNAME")).AsString());
    q.Close();
    t.Commit();
    return inputs;
}

QHash<QString, QStringList> readProcedureInputsOnThread(IAttachment *att, ITransaction *tra,
                                                        const QStringList &procedures)
{
    QHash<QString, QStringList> inputs;
    if (procedures.isEmpty())
        return inputs;
    // Each name is a plain identifier (calledProcedure): safe in the text.
    QStringList tests;
    for (const QString &name : procedures)
        tests.append(QStringLiteral("= '%1'").arg(name));
    const QByteArray sql = procedureInputsSelect(tests).toUtf8();
    Status st;
    IStatement *stmt = att->prepare(&st, tra, 0, sql.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    if (st.failed() || !stmt)
        return inputs;
    IMessageMetadata *meta = nullptr;
    IResultSet *rs = nullptr;
    try {
        meta = stmt->getOutputMetadata(&st);
        st.check();
        const QVector<Column> cols = describe(meta);
        std::vector<unsigned char> row(meta->getMessageLength(&st));
        rs = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
        st.check();
        while (rs->fetchNext(&st, row.data()) == IStatus::RESULT_OK) {
            const QVector<TDbValue> values = decodeRow(cols, row.data(), att, tra);
            inputs[values[0].AsString()].append(values[1].AsString());
        }
        st.check();
    } catch (const EDatabaseError &) {
        inputs.clear(); // each procedure's inputs are read apart, as ever
    }
    st.clear();
    if (rs) {
        rs->close(&st);
        if (st.failed())
            rs->release();
        st.clear();
    }
    if (meta)
        meta->release();
    stmt->free(&st);
    if (st.failed())
        stmt->release();
    return inputs;
}

} // namespace

namespace {

QString executeProcedureText(const QString &upper, qsizetype inputs)
{
    QStringList marks;
    for (qsizetype i = 0; i < inputs; ++i)
        marks.append(QStringLiteral("?"));
    QString sql = QStringLiteral("EXECUTE PROCEDURE ") + upper;
    if (inputs > 0)
        sql += QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    return sql;
}

} // namespace

void TDbStoredProc::buildStatement(QString &sql, QStringList &inputNames)
{
    // Learnt once per attachment.
    TDbConnection *c = effectiveConnection();
    auto &known = c->impl()->procStatements;
    if (auto it = known.constFind(m_name); it != known.constEnd()) {
        sql = it->sql;
        inputNames = it->inputs;
        return;
    }
    const QString name = m_name.trimmed();
    if (!isPlainIdentifier(name))
        throw layerError(QStringLiteral("Invalid stored procedure name '%1'").arg(m_name));
    const QString upper = name.toUpper();
    if (!known.contains(upper)) {
        // Read with those the warm-up named but did not get to, when it is one of them.
        // Each name is a plain identifier (checked above, or the warm-up's
        // calledProcedure): safe in the text.
        QStringList &pending = c->impl()->warmUpProcedures;
        const QStringList names = pending.contains(upper) ? std::exchange(pending, QStringList()) : QStringList{upper};
        const QHash<QString, QStringList> all = readProceduresInputs(c, names);
        for (auto it = all.constBegin(); it != all.constEnd(); ++it)
            if (!known.contains(it.key()))
                known.insert(it.key(), {executeProcedureText(it.key(), it.value().size()), it.value()});
    }
    // Learnt under the name as the database keeps it, for this spelling too.
    const auto learnt = known.value(upper);
    sql = learnt.sql;
    inputNames = learnt.inputs;
    known.insert(m_name, learnt);
}

void TDbStoredProc::afterPrepare(const QStringList &outputNames)
{
    // Declared names the procedure does not have are a mistake of the caller.
    for (const TDbParam &p : m_params)
        if (p.Name.isEmpty())
            throw layerError(QStringLiteral("A parameter without a name"));
    for (const QString &n : outputNames) {
        TDbParam p;
        p.Name = n;
        p.Direction = TDbParam::ptOutput;
        m_params.append(p);
    }
}

QString SqlQuoted(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

std::intptr_t NativeConnectionHandle(const TDbConnection &Connection)
{
    IAttachment *att = Connection.impl() ? Connection.impl()->att : nullptr;
    if (!att)
        return 0;
    ISC_STATUS_ARRAY status = {};
    isc_db_handle handle = 0;
    if (fb_get_database_handle(status, &handle, att) != 0)
        return 0;
    return std::intptr_t(handle);
}

bool &TDbCall::forwardOnly(const TDbDataSet &ds) { return ds.d->forwardOnly; }

void SetForwardOnly(TDbDataSet &DataSet, bool On) { TDbCall::forwardOnly(DataSet) = On; }

bool IsForwardOnly(const TDbDataSet &DataSet) { return TDbCall::forwardOnly(DataSet); }
