#pragma once
// How the station database keeps a user's password: not the text the program sends
// for it, but that text's SHA-256 (FN_VYK_HASLO_ZAPIS), so that a stored value sent
// back logs nobody in. "pbkdf2-sha256-db$<iterations>$<salt hex>$<SHA-256 of the
// derived text>", or "md5-sha256$<SHA-256 of the MD5 digest>" for an older station's.
#include <QCryptographicHash>
#include <QString>
#include <QStringList>

#include "core/vykPasswordHash.h"
#include "core/vykmd5.h"

namespace vyktest {

inline QString Sha256Hex(const QString &Text)
{
    return QString::fromLatin1(QCryptographicHash::hash(Text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The stored form of the text a client sends (a fixture writing the users' table
// itself needs it); empty for a text of neither form.
inline QString StoredFormOf(const QString &Sent)
{
    static const QString pbkdf2 = QStringLiteral("pbkdf2-sha256$");
    if (Sent.startsWith(pbkdf2)) {
        const QStringList parts = Sent.mid(pbkdf2.size()).split(QLatin1Char('$'));
        if (parts.size() != 3)
            return QString();
        return QStringLiteral("pbkdf2-sha256-db$") + parts[0] + QLatin1Char('$') + parts[1] + QLatin1Char('$') +
               Sha256Hex(Sent);
    }
    if (Sent.size() == 32 && !Sent.contains(QLatin1Char('$')))
        return QStringLiteral("md5-sha256$") + Sha256Hex(Sent.toLower());
    return QString();
}

// True when Stored is what the database keeps for the typed password Plain.
inline bool StoredPasswordIs(const QString &Plain, const QString &Stored)
{
    static const QString prefix = QStringLiteral("pbkdf2-sha256-db$");
    if (Stored.startsWith(prefix)) {
        const QStringList parts = Stored.mid(prefix.size()).split(QLatin1Char('$'));
        if (parts.size() != 3)
            return false;
        const QString sent = PasswordHashWithSalt(Plain, parts[1], parts[0].toInt());
        return !sent.isEmpty() && StoredFormOf(sent) == Stored;
    }
    if (Stored.startsWith(QStringLiteral("md5-sha256$")))
        return StoredFormOf(MD5Hex(Plain)) == Stored;
    return false;
}

} // namespace vyktest
