/*
 * Keeps the service passwords in the configuration, has the database check and set a separate
 * legalization password, and counts failed attempts with a timed lock. A service password is
 * hashed and then encrypted on its way into the configuration; a check decrypts it and compares
 * either with the hash or with older plain text. The checks neither consult nor change the attempt
 * counters, so the caller has to ask IsLocked, report Failed or Succeeded and then save. Counters
 * live in one static array for the whole program, and the load and save functions carry them
 * between runs.
 */
#include "options/ServicePasswords.h"

#include <QDateTime>

#include <array>

#include "core/ModuleCommonDB.h"
#include "core/vykDbUtils.h"
#include "core/uEncryptStr.h"
#include "core/vykConfig.h"
#include "core/vykPasswordHash.h"

namespace {

const QString kParams = QStringLiteral("Params");
const QString kLegalizationKey = QStringLiteral("LEGALIZACJE_HASLO");

QString StoredServicePassword(TConfig &Config, int Mode)
{
    const QString key = ServicePasswordKey(Mode);
    if (key.isEmpty())
        return QString();
    // A read must not add the key: an absent password stays absent.
    const bool autoCreate = Config.AutoCreate;
    Config.AutoCreate = false;
    const QString scrambled = Config.ReadString(kParams, key, QString());
    Config.AutoCreate = autoCreate;
    if (scrambled.isEmpty())
        return QString();
    // The result may be a salted hash or plain text, so CheckServicePassword has to tell them
    // apart.
    return TEncryptStr::DecryptText(scrambled);
}

// Compares without stopping at the first difference.
bool SameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Differing bits pile up and are never cleared: 'a' against 'b' gives 0x61 ^ 0x62 = 0x03, and
    // diff stays nonzero whatever follows.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// Wall-clock time since the epoch, so a lock deadline saved in the configuration still makes sense
// after a restart.
qint64 ProgramClockMs() { return QDateTime::currentMSecsSinceEpoch(); }

} // namespace

// An empty key marks an unknown mode; the functions that read or write the configuration test for
// it before using the key.
QString ServicePasswordKey(int Mode)
{
    switch (Mode) {
    case spmLanguage:
        return QStringLiteral("ServicePassword");
    case spmSqlConsole:
        return QStringLiteral("ServicePasswordSql");
    default:
        return QString();
    }
}

bool IsServicePasswordSet(TConfig &Config, int Mode) { return !StoredServicePassword(Config, Mode).isEmpty(); }

bool CheckServicePassword(TConfig &Config, int Mode, const QString &Typed)
{
    const QString stored = StoredServicePassword(Config, Mode);
    // With nothing stored no text is accepted, not even an empty one.
    if (stored.isEmpty())
        return false;
    if (IsSaltedPasswordHash(stored))
        return VerifyPasswordHash(Typed.trimmed(), stored);
    if (!SameBytes(Typed.trimmed().toUtf8(), stored.toUtf8()))
        return false;
    // Stored as text by an older station: from now on only its hash is kept.
    SetServicePassword(Config, Mode, stored);
    // Reached even if the rewrite could not be saved: a matching password is still accepted.
    return true;
}

// Error may be null and is written only on failure, so an old message in it survives a success.
bool SetServicePassword(TConfig &Config, int Mode, const QString &Plain, QString *Error)
{
    const QString key = ServicePasswordKey(Mode);
    // Trimmed here and in CheckServicePassword alike; otherwise " abc " would be hashed with its
    // spaces and never match.
    const QString text = Plain.trimmed();
    if (key.isEmpty() || text.isEmpty()) {
        if (Error)
            *Error = QStringLiteral("empty password");
        return false;
    }
    if (!TEncryptStr::CanEncryptText(text)) {
        if (Error)
            *Error = QStringLiteral("the password holds characters that cannot be stored");
        return false;
    }
    Config.WriteString(kParams, key, TEncryptStr::EncryptText(MakePasswordHash(text)));
    if (!Config.Save()) {
        if (Error)
            *Error = Config.LastError();
        return false;
    }
    return true;
}

namespace {

// One call of a secret's procedure on a transaction of its own (bound to the
// settings' connection); false on a database error, with its message in Error.
template <typename Work>
bool RunSecretProc(TModuleCommonDB *Common, const QString &Name, QString *Error, Work work)
{
    if (Error)
        Error->clear();
    // A null Common gives false with an empty message, so go by the result and not by Error.
    if (!Common)
        return false;
    TDbTransaction t;
    if (Common->TransConfig && Common->TransConfig->Connection())
        t.SetConnection(Common->TransConfig->Connection());
    else
        InitTransaction(&t);
    TDbRunOptions o;
    o.AnyException = true;
    const TDbOutcome<bool> r = RunDbOperationWith(&t, false, o, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, &t, Name);
        work(p);
        return true;
    });
    if (Error)
        *Error = r.Message;
    return r.Value;
}

} // namespace

bool CheckLegalizationPassword(TModuleCommonDB *Common, const QString &Typed, QString *Error)
{
    // The database compares: no client reads the stored digest.
    bool match = false;
    const bool ok = RunSecretProc(Common, QStringLiteral("PR_VYK_SEKRET_SPRAWDZ"), Error, [&](TDbStoredProc &p) {
        p.ParamByName(QStringLiteral("KLUCZ")).SetAsString(kLegalizationKey);
        // Passed on exactly as typed, without the trimming that service passwords get.
        p.ParamByName(QStringLiteral("WARTOSC")).SetAsString(Typed);
        p.ExecProc();
        const TDbValue &z = p.ParamByName(QStringLiteral("ZGODNE"));
        match = !z.IsNull() && z.AsInteger() == 1;
    });
    // match is set while the operation is still running, so it counts only if the whole call
    // succeeded.
    return ok && match;
}

bool SetLegalizationPassword(TModuleCommonDB *Common, const QString &Plain, bool InForce, QString *Error)
{
    return RunSecretProc(Common, QStringLiteral("PR_VYK_SEKRET_USTAW"), Error, [&](TDbStoredProc &p) {
        p.ParamByName(QStringLiteral("KLUCZ")).SetAsString(kLegalizationKey);
        // A null string is sent as SQL NULL, while an empty but non-null one is sent as text;
        // callers must keep the two apart.
        if (Plain.isNull())
            p.ParamByName(QStringLiteral("WARTOSC")).Clear();
        else
            p.ParamByName(QStringLiteral("WARTOSC")).SetAsString(Plain);
        p.ParamByName(QStringLiteral("WLACZONY")).SetAsInteger(InForce ? 1 : 0);
        p.ExecProc();
    });
}

TPasswordAttempts::TPasswordAttempts() : Clock(ProgramClockMs) {}

bool TPasswordAttempts::IsLocked() const { return RemainingMs() > 0; }

qint64 TPasswordAttempts::RemainingMs() const
{
    // Zero means that no lock was set.
    if (m_lockedUntil == 0)
        return 0;
    const qint64 left = m_lockedUntil - Clock();
    // With a deadline of 10000, a clock at 7000 leaves 3000 and one at 12000 leaves 0. An expired
    // deadline stays in the field until Failed, Succeeded or Restore replaces it.
    return left > 0 ? left : 0;
}

void TPasswordAttempts::Failed()
{
    // Failures during a lock are not counted and do not extend it.
    if (IsLocked())
        return;
    if (m_lockedUntil != 0) {
        // The pause is over: a new round of three begins.
        m_lockedUntil = 0;
        m_failures = 0;
    }
    if (++m_failures >= MaxFailures)
        m_lockedUntil = Clock() + LockMs;
}

void TPasswordAttempts::Succeeded()
{
    m_failures = 0;
    m_lockedUntil = 0;
}

void TPasswordAttempts::Restore(int Failures, qint64 LockedUntil)
{
    m_failures = qMax(0, Failures);
    m_lockedUntil = qMax<qint64>(0, LockedUntil);
}

void LoadServicePasswordAttempts(TConfig &Config, int Mode)
{
    const QString key = ServicePasswordKey(Mode);
    if (key.isEmpty())
        return;
    const bool autoCreate = Config.AutoCreate;
    Config.AutoCreate = false;
    const int failures = Config.ReadInteger(kParams, QStringLiteral("ServicePasswordFailures%1").arg(Mode), 0);
    // Kept as text because a millisecond deadline needs 64 bits; a missing or unreadable value
    // becomes 0.
    const qint64 until =
        Config.ReadString(kParams, QStringLiteral("ServicePasswordLockedUntil%1").arg(Mode), QString()).toLongLong();
    Config.AutoCreate = autoCreate;
    TPasswordAttempts &a = ServicePasswordAttempts(Mode);
    // Merging never lowers what memory holds. With 1 failure and no lock in memory, a saved 3 with
    // deadline 5000 is taken over, while a saved 0 changes nothing. After Succeeded, save before
    // loading again, or the old saved count comes back.
    if (until > a.LockedUntil() || (a.LockedUntil() == 0 && failures > a.Failures()))
        a.Restore(qMax(failures, a.Failures()), qMax(until, a.LockedUntil()));
}

void SaveServicePasswordAttempts(TConfig &Config, int Mode)
{
    if (ServicePasswordKey(Mode).isEmpty())
        return;
    const TPasswordAttempts &a = ServicePasswordAttempts(Mode);
    Config.WriteInteger(kParams, QStringLiteral("ServicePasswordFailures%1").arg(Mode), a.Failures());
    Config.WriteString(kParams, QStringLiteral("ServicePasswordLockedUntil%1").arg(Mode), QString::number(a.LockedUntil()));
    Config.Save();
}

TPasswordAttempts &ServicePasswordAttempts(int Mode)
{
    // Created on the first call and shared by all callers; a mode outside 0 to 2 gets the counter
    // of mode 0.
    static std::array<TPasswordAttempts, 3> attempts;
    return attempts[static_cast<size_t>(Mode >= 0 && Mode < 3 ? Mode : 0)];
}
