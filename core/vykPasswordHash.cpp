/*
 * Makes and checks password hashes stored as text of four parts joined by "$". Making and checking
 * both go through PasswordHashWithSalt, so a check derives the key again from the stored salt and
 * count and compares the whole texts.
 */
#include "core/vykPasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include "core/vykmd5.h"

namespace {
const QLatin1String kPrefix("pbkdf2-sha256");

bool sameText(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Differences are gathered over the full length, so the time taken does not tell where the
    // first one lies.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
} // namespace

QString PasswordHashWithSalt(const QString &Password, const QString &SaltHex, int Iterations)
{
    const QByteArray salt = QByteArray::fromHex(SaltHex.toLatin1());
    // fromHex skips characters that are not hexadecimal, so the salt is encoded back and compared:
    // "0g1f" would not come back the same and is refused.
    if (Iterations <= 0 || salt.isEmpty() || salt.toHex() != SaltHex.toLower().toLatin1())
        return QString();
    const QByteArray key =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, Password.toUtf8(), salt, Iterations, 32);
    if (key.isEmpty())
        return QString();
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kPrefix)
        .arg(Iterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(key.toHex()));
}

QString MakePasswordHash(const QString &Password)
{
    // The 16 bytes are filled as four 32-bit numbers.
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    return PasswordHashWithSalt(Password, QString::fromLatin1(salt.toHex()), PasswordHashIterations);
}

bool IsSaltedPasswordHash(const QString &Stored) { return Stored.startsWith(kPrefix + QLatin1Char('$')); }

bool VerifyPasswordHash(const QString &Password, const QString &Stored)
{
    const QString stored = Stored.trimmed();
    if (stored.isEmpty())
        return false;
    if (!IsSaltedPasswordHash(stored))
        return sameText(MD5Hex(Password).toLatin1(), stored.toLower().toLatin1());
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // The upper bound keeps a damaged count from tying up the caller in the derivation.
    if (!ok || iterations <= 0 || iterations > 10000000)
        return false;
    return sameText(PasswordHashWithSalt(Password, parts[2], iterations).toLatin1(), stored.toLatin1());
}
