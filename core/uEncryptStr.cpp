#include "core/uEncryptStr.h"

#include "core/vykPlatform.h"

#include <QStringList>
#include <QtGlobal>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 'A' && u <= 'Z')
        return u - 'A';
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 26;
    if (u >= '0' && u <= '9')
        return u - '0' + 52;
    if (u == '+')
        return 62;
    if (u == '/')
        return 63;
    return 0; // outside the alphabet: counts as 0, as stored values always have
}

TScrambleParams ParamsFromEnvironment()
{
    TScrambleParams p;
    const QString env = qEnvironmentVariable("VYK_SCRAMBLE_PARAMS").trimmed();
    if (env.isEmpty())
        return p;
    const QStringList parts = env.split(QLatin1Char(','));
    if (parts.size() != 3)
        return p;
    quint16 v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const uint n = parts[i].trimmed().toUInt(&ok);
        if (!ok || n > 0xFFFF)
            return p;
        v[i] = quint16(n);
    }
    p.Key = v[0];
    p.Multiplier = v[1];
    p.Addend = v[2];
    return p;
}

} // namespace

TScrambleParams &ScrambleParams()
{
    static TScrambleParams params = ParamsFromEnvironment();
    return params;
}

QString EncodeGroup(const QByteArray &group)
{
    const int n = int(qMin<qsizetype>(group.size(), 3));
    if (n == 0)
        return QString();
    quint32 v = 0;
    for (int i = 0; i < n; ++i)
        v |= quint32(quint8(group[i])) << (8 * i);
    QString out;
    const int digits = n + 1; // 1 byte -> 2, 2 -> 3, 3 -> 4
    for (int i = 0; i < digits; ++i) {
        out += QLatin1Char(kAlphabet[v & 0x3F]);
        v >>= 6;
    }
    return out;
}

QByteArray DecodeGroup(const QString &group)
{
    const int n = int(qMin<qsizetype>(group.size(), 4));
    if (n < 2)
        return QByteArray();
    quint32 v = 0;
    for (int i = 0; i < n; ++i)
        v |= quint32(DigitValue(group[i])) << (6 * i);
    QByteArray out;
    for (int i = 0; i < n - 1; ++i) { // 2 characters -> 1 byte, 3 -> 2, 4 -> 3
        out += char(v & 0xFF);
        v >>= 8;
    }
    return out;
}

QString EncodeText(const QByteArray &bytes)
{
    QString out;
    out.reserve((bytes.size() / 3 + 1) * 4);
    for (qsizetype i = 0; i < bytes.size(); i += 3)
        out += EncodeGroup(bytes.mid(i, 3));
    return out;
}

QByteArray DecodeText(const QString &text)
{
    QByteArray out;
    out.reserve((text.size() / 4 + 1) * 3);
    for (qsizetype i = 0; i < text.size(); i += 4)
        out += DecodeGroup(text.mid(i, 4));
    return out;
}

QByteArray XorEncrypt(const QByteArray &plain, quint16 key, quint16 multiplier, quint16 addend)
{
    QByteArray out(plain.size(), Qt::Uninitialized);
    quint16 k = key;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const quint8 c = quint8(quint8(plain[i]) ^ quint8(k >> 8));
        out[i] = char(c);
        k = quint16((quint32(k) + c) * multiplier + addend);
    }
    return out;
}

QByteArray XorDecrypt(const QByteArray &scrambled, quint16 key, quint16 multiplier, quint16 addend)
{
    QByteArray out(scrambled.size(), Qt::Uninitialized);
    quint16 k = key;
    for (qsizetype i = 0; i < scrambled.size(); ++i) {
        const quint8 c = quint8(scrambled[i]);
        out[i] = char(quint8(c ^ quint8(k >> 8)));
        k = quint16((quint32(k) + c) * multiplier + addend);
    }
    return out;
}

QString TEncryptStr::Encrypt(const QByteArray &plain, const TScrambleParams &params)
{
    return EncodeText(XorEncrypt(plain, params.Key, params.Multiplier, params.Addend));
}

QByteArray TEncryptStr::Decrypt(const QString &scrambled, const TScrambleParams &params)
{
    return XorDecrypt(DecodeText(scrambled), params.Key, params.Multiplier, params.Addend);
}

QString TEncryptStr::Encrypt(const QByteArray &plain, quint16 key)
{
    TScrambleParams p = ScrambleParams();
    p.Key = key;
    return Encrypt(plain, p);
}

QByteArray TEncryptStr::Decrypt(const QString &scrambled, quint16 key)
{
    TScrambleParams p = ScrambleParams();
    p.Key = key;
    return Decrypt(scrambled, p);
}

bool TEncryptStr::CanEncryptText(const QString &plain)
{
    bool ok = false;
    ConvertBytes(plain.toUtf8(), "UTF-8", CodePageName(1250).constData(), &ok);
    return ok || plain.isEmpty();
}

QString TEncryptStr::EncryptText(const QString &plain)
{
    if (!CanEncryptText(plain))
        qWarning("A credential holds characters outside code page 1250; they are stored as '?'");
    return Encrypt(ToAnsi(plain), ScrambleParams());
}

QString TEncryptStr::DecryptText(const QString &scrambled)
{
    return FromAnsi(Decrypt(scrambled, ScrambleParams()));
}
