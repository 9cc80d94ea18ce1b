#pragma once
// Salted slow password hashes: "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>",
// PBKDF2 with HMAC-SHA256 over the password's UTF-8 bytes, a random 16-byte salt and a
// 32-byte key. The user table and the station's service passwords store this form;
// older stations stored a bare MD5 digest (vykmd5.h), which VerifyPasswordHash still
// accepts so that their passwords keep working until they are stored anew.
#include <QString>

// Iterations of a new hash.
constexpr int PasswordHashIterations = 100000;
// Characters a new password must have at least.
constexpr int MinPasswordLength = 8;

// A new hash of the password with a fresh random salt.
QString MakePasswordHash(const QString &Password);
// The hash of the password with the given salt (hex) and iteration count; empty
// when the salt is not hexadecimal or the count is not positive.
QString PasswordHashWithSalt(const QString &Password, const QString &SaltHex, int Iterations);
// True when Stored is this form (not a legacy digest).
bool IsSaltedPasswordHash(const QString &Stored);
// True when the password matches Stored: a salted hash, or a legacy MD5 digest of
// the password's code-page bytes. Empty Stored matches nothing. Compared in constant
// time.
bool VerifyPasswordHash(const QString &Password, const QString &Stored);
