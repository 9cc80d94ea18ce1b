/*
 * Checks the scrambling of stored text in both directions, with fixed vectors, random bytes and
 * keys, and text that was never scrambled. Plain text becomes CP1250 bytes, Encrypt mixes them
 * with a running key and writes them as letters, digits, plus and slash, and Decrypt goes the same
 * way back. The fixed vectors pin the stored form itself, since a round trip alone would still
 * pass if both directions changed together.
 */
#include "core/uEncryptStr.h"
#include "core/vykPlatform.h"

#include <gtest/gtest.h>

#include <random>

namespace {

const TScrambleParams kDefault; // the installation defaults

struct Vector
{
    const char *plainUtf8;
    const char *scrambled;
};

// Worked out by hand from the running-key and group rules with the default
// key 27183, multiplier 52845 and addend 22719 (plain text in CP1250).
const Vector kVectors[] = {
    {"", ""},
    {"A", "rA"},
    {"AB", "r8E"},
    {"ABC", "r8UC"},
    {"ABCD", "r8UCWA"},
    {"SYSDBA", "54QA4Wtj"},
    {"masterkey", "HQW8yTNCwKBY"},
    {"0012", "aNMHzD"},
    {"Zażółć gęślą jaźń", "wQ3m+1NhOqATB150dondryN"},
};

} // namespace

TEST(EncryptStr, KnownVectorsBothWays)
{
    for (const auto &v : kVectors) {
        const QString plain = QString::fromUtf8(v.plainUtf8);
        const QByteArray ansi = ToAnsi(plain);
        EXPECT_EQ(TEncryptStr::Encrypt(ansi, kDefault), QString::fromLatin1(v.scrambled)) << v.plainUtf8;
        EXPECT_EQ(TEncryptStr::Decrypt(QString::fromLatin1(v.scrambled), kDefault), ansi) << v.plainUtf8;
        // The overload that takes only a key has to fill in the default multiplier and addend, or
        // values written through one overload could not be read through the other.
        EXPECT_EQ(TEncryptStr::Encrypt(ansi, kDefault.Key), QString::fromLatin1(v.scrambled));
        EXPECT_EQ(FromAnsi(TEncryptStr::Decrypt(QString::fromLatin1(v.scrambled), kDefault.Key)), plain);
    }
}

TEST(EncryptStr, TextHelpersGoThroughTheAnsiCodePage)
{
    const QString plain = QStringLiteral("Zażółć gęślą jaźń");
    const QString s = TEncryptStr::EncryptText(plain);
    // The 17 characters become 17 bytes: five groups of three give 20 characters and the two bytes
    // left over give 3, so 23 in all.
    EXPECT_EQ(s, QStringLiteral("wQ3m+1NhOqATB150dondryN"));
    EXPECT_EQ(TEncryptStr::DecryptText(s), plain);
    // One byte per Polish letter, as the stored values have always had.
    EXPECT_EQ(s.size(), 4 * (17 / 3) + 3);
}

TEST(EncryptStr, TextOutsideTheCodePageIsDetected)
{
    EXPECT_TRUE(TEncryptStr::CanEncryptText(QString()));
    EXPECT_TRUE(TEncryptStr::CanEncryptText(QStringLiteral("hasło Żółć")));
    EXPECT_FALSE(TEncryptStr::CanEncryptText(QStringLiteral("密码")));
    EXPECT_FALSE(TEncryptStr::CanEncryptText(QStringLiteral("Привет")));
}

TEST(EncryptStr, GroupCodingIsLeastSignificantFirst)
{
    // With a zero key and zero constants the running key stays 0, so only the
    // group coding shows: 0x434241 -> digits 1, 9, 52, 16.
    const TScrambleParams zero{0, 0, 0};
    EXPECT_EQ(TEncryptStr::Encrypt(QByteArrayLiteral("ABC"), zero), QStringLiteral("BJ0Q"));
    // The length is passed because the first byte is zero and would end a C string. The last byte,
    // 0xff, stands alone in its group and gives the digits 63 and 3, written as /D.
    EXPECT_EQ(EncodeText(QByteArray("\x00\x01\x02\xff", 4)), QStringLiteral("AEgA/D"));
    EXPECT_EQ(DecodeText(QStringLiteral("AEgA/D")), QByteArray("\x00\x01\x02\xff", 4));
    EXPECT_EQ(TEncryptStr::Encrypt(QByteArrayLiteral("SYSDBA"), TScrambleParams{1, 2, 3}),
              QStringLiteral("TlVUAtUV"));
}

TEST(EncryptStr, LengthsFollowTheGroups)
{
    // One byte left over takes two characters and two take three, so 5 bytes give 4 + 3 = 7. The
    // key must not change the length.
    struct Case { int plain; int chars; } cases[] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 6}, {5, 7}, {6, 8}, {300, 400}};
    for (const auto &c : cases) {
        const QByteArray plain(c.plain, 'x');
        for (quint16 key : {quint16(0), quint16(1), quint16(0x8000), quint16(65535)})
            EXPECT_EQ(TEncryptStr::Encrypt(plain, key).size(), c.chars) << c.plain << " key " << key;
    }
}

TEST(EncryptStr, RoundTripAnyBytesAnyKey)
{
    // The fixed seed makes a failing case come back on the next run.
    std::mt19937 rng(12345);
    for (int n = 0; n < 200; ++n) {
        QByteArray plain(int(rng() % 40), Qt::Uninitialized);
        for (auto &ch : plain)
            ch = char(rng() & 0xFF);
        const TScrambleParams p{quint16(rng()), quint16(rng()), quint16(rng())};
        const QString s = TEncryptStr::Encrypt(plain, p);
        // No padding is written; the text length alone tells how many bytes the last group holds.
        EXPECT_FALSE(s.contains(QLatin1Char('=')));
        for (QChar c : s)
            EXPECT_TRUE(c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('/'));
        EXPECT_EQ(TEncryptStr::Decrypt(s, p), plain);
    }
}

TEST(EncryptStr, ForeignTextDecodesWithoutError)
{
    // A fifth character alone is ignored; characters outside the alphabet count 0.
    EXPECT_EQ(DecodeText(QStringLiteral("r8UCW")).size(), 3);
    EXPECT_EQ(DecodeText(QStringLiteral("r8UCW")), DecodeText(QStringLiteral("r8UC")));
    EXPECT_EQ(DecodeText(QStringLiteral("A=")), DecodeText(QStringLiteral("AA")));
    EXPECT_EQ(DecodeText(QStringLiteral("Ab!@")), DecodeText(QStringLiteral("AbAA")));
    EXPECT_EQ(TEncryptStr::Decrypt(QString(), kDefault), QByteArray());
    // One character carries six bits, too few for a byte, so nothing comes out.
    EXPECT_EQ(TEncryptStr::Decrypt(QStringLiteral("x"), kDefault), QByteArray());
    // Four characters still make a full group, hence three bytes, even when none is in the
    // alphabet.
    EXPECT_EQ(TEncryptStr::Decrypt(QStringLiteral("ąęł€"), kDefault).size(), 3);
}

TEST(EncryptStr, ADifferentKeyDoesNotReadTheValue)
{
    const QByteArray plain("masterkey");
    const QString s = TEncryptStr::Encrypt(plain, quint16(100));
    // A wrong key shows only as different bytes, even when it is off by one.
    EXPECT_NE(TEncryptStr::Decrypt(s, quint16(101)), plain);
    EXPECT_EQ(TEncryptStr::Decrypt(s, quint16(100)), plain);
}
