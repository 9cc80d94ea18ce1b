#pragma once
// The MD5 message digest of RFC 1321 and the one form in which a password leaves the
// program: MD5Hex, the 32 lower-case hexadecimal digits of the digest of the
// password's code-page-1250 bytes. The user table of every station database holds
// digests made exactly this way, so the byte conversion and the lower case are part of
// the stored format.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <array>
#include <cstdint>

class TovMD5
{
public:
    TovMD5() { Init(); }

    void Init();
    void Update(const void *Data, std::size_t Count);
    void Update(const QByteArray &Data) { Update(Data.constData(), std::size_t(Data.size())); }
    // Completes the digest and wipes the state: one object gives one digest (Init
    // starts over).
    void Final();
    const std::array<std::uint8_t, 16> &GetDigest() const { return m_digest; }

private:
    void Transform(const std::uint8_t *Block);
    std::uint32_t m_state[4] = {};
    std::uint32_t m_count[2] = {}; // bits hashed so far, low word first
    std::uint8_t m_buffer[64] = {};
    std::array<std::uint8_t, 16> m_digest = {};
};

// "0".."9" for 0..9, "A".."F" for 10..15.
QChar HexDigit(int Value);
// Two upper-case hexadecimal digits, high nibble first.
QByteArray ByteToHex2(std::uint8_t Value);
// The 16 bytes in order as 32 lower-case hexadecimal digits.
QString DigestToHex(const std::array<std::uint8_t, 16> &Digest);
// Digest of the bytes as they are.
QString MD5Hex(const QByteArray &AnsiText);
// Digest of a typed password: converted to code page 1250 first (characters the code
// page lacks become its default character); not trimmed.
QString MD5Hex(const QString &Text);
