#pragma once
// The printable scrambled form in which credentials stand in the station ini file
// (and the legalisation reminder's e-mail password in the database). It only
// keeps them from being read at a glance; it is not encryption.
//
// Plain text is a byte string in the station's ANSI code page (CP1250): callers
// convert with ToAnsi/FromAnsi, or use the *Text helpers below. The scrambled
// text uses the 64 Base64 characters, without "=" padding, but its groups are
// packed least significant digit first, so it is not Base64-compatible.
//
// Key, multiplier and addend belong to the installation: every program that
// reads or writes these values (the station program and the database connection
// editor) must use the same three numbers, or values already stored cannot be
// read back.

#include <QByteArray>
#include <QString>

struct TScrambleParams
{
    quint16 Key = 27183;
    quint16 Multiplier = 52845;
    quint16 Addend = 22719;
};

// The installation's values: the defaults above, unless $VYK_SCRAMBLE_PARAMS
// holds "key,multiplier,addend" (decimal) when first asked, or a program sets them.
TScrambleParams &ScrambleParams();

class TEncryptStr
{
public:
    // XorEncrypt, then EncodeText. The multiplier and addend come from ScrambleParams().
    static QString Encrypt(const QByteArray &plain, quint16 key);
    // DecodeText, then XorDecrypt.
    static QByteArray Decrypt(const QString &scrambled, quint16 key);

    static QString Encrypt(const QByteArray &plain, const TScrambleParams &params);
    static QByteArray Decrypt(const QString &scrambled, const TScrambleParams &params);

    // Program text in and out through the ANSI code page, with the installation's
    // key: what the options dialog, the station loader and the connection use.
    static QString EncryptText(const QString &plain);
    static QString DecryptText(const QString &scrambled);
    // False when the text holds a character the ANSI code page has not: it would
    // be stored as "?" (the options dialog refuses such a credential).
    static bool CanEncryptText(const QString &plain);
};

// One group of 1..3 bytes to 2..4 characters, least significant 6 bits first.
QString EncodeGroup(const QByteArray &group);
// One group of 1..4 characters to 0..3 bytes; characters outside the alphabet count 0.
QByteArray DecodeGroup(const QString &group);
QString EncodeText(const QByteArray &bytes);
QByteArray DecodeText(const QString &text);
// The running-key step; both directions advance the key with the scrambled byte.
QByteArray XorEncrypt(const QByteArray &plain, quint16 key, quint16 multiplier, quint16 addend);
QByteArray XorDecrypt(const QByteArray &scrambled, quint16 key, quint16 multiplier, quint16 addend);
