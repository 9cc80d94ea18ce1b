#include "core/vykmd5.h"

#include <cstring>

#include "core/vykPlatform.h"

namespace {

inline std::uint32_t rotl(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }
inline std::uint32_t F(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & y) | (~x & z); }
inline std::uint32_t G(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & z) | (y & ~z); }
inline std::uint32_t H(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }
inline std::uint32_t I(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return y ^ (x | ~z); }

void encode(std::uint8_t *out, const std::uint32_t *in, std::size_t words)
{
    for (std::size_t i = 0; i < words; ++i) {
        out[i * 4] = std::uint8_t(in[i]);
        out[i * 4 + 1] = std::uint8_t(in[i] >> 8);
        out[i * 4 + 2] = std::uint8_t(in[i] >> 16);
        out[i * 4 + 3] = std::uint8_t(in[i] >> 24);
    }
}

void decode(std::uint32_t *out, const std::uint8_t *in, std::size_t words)
{
    for (std::size_t i = 0; i < words; ++i)
        out[i] = std::uint32_t(in[i * 4]) | (std::uint32_t(in[i * 4 + 1]) << 8) | (std::uint32_t(in[i * 4 + 2]) << 16)
                 | (std::uint32_t(in[i * 4 + 3]) << 24);
}

constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

constexpr std::uint32_t kT[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

} // namespace

void TovMD5::Init()
{
    m_count[0] = m_count[1] = 0;
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    std::memset(m_buffer, 0, sizeof m_buffer);
}

void TovMD5::Update(const void *Data, std::size_t Count)
{
    const auto *input = static_cast<const std::uint8_t *>(Data);
    std::size_t index = (m_count[0] >> 3) & 0x3F;
    const std::uint64_t bits = std::uint64_t(Count) << 3;
    const std::uint32_t low = std::uint32_t(bits);
    if ((m_count[0] += low) < low)
        ++m_count[1];
    m_count[1] += std::uint32_t(bits >> 32);

    const std::size_t partLen = 64 - index;
    std::size_t i = 0;
    if (Count >= partLen) {
        std::memcpy(&m_buffer[index], input, partLen);
        Transform(m_buffer);
        for (i = partLen; i + 63 < Count; i += 64)
            Transform(&input[i]);
        index = 0;
    }
    if (Count > i)
        std::memcpy(&m_buffer[index], &input[i], Count - i);
}

void TovMD5::Final()
{
    std::uint8_t bits[8];
    encode(bits, m_count, 2);
    const std::size_t index = (m_count[0] >> 3) & 0x3F;
    const std::size_t padLen = index < 56 ? 56 - index : 120 - index;
    std::uint8_t padding[64] = {0x80};
    Update(padding, padLen);
    Update(bits, 8);
    encode(m_digest.data(), m_state, 4);
    // Nothing of the hashed text stays behind in the object.
    std::memset(m_state, 0, sizeof m_state);
    std::memset(m_count, 0, sizeof m_count);
    std::memset(m_buffer, 0, sizeof m_buffer);
}

void TovMD5::Transform(const std::uint8_t *Block)
{
    std::uint32_t x[16];
    decode(x, Block, 16);
    std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        switch (i / 16) {
        case 0:
            f = F(b, c, d);
            g = i;
            break;
        case 1:
            f = G(b, c, d);
            g = (5 * i + 1) % 16;
            break;
        case 2:
            f = H(b, c, d);
            g = (3 * i + 5) % 16;
            break;
        default:
            f = I(b, c, d);
            g = (7 * i) % 16;
            break;
        }
        const std::uint32_t tmp = d;
        d = c;
        c = b;
        b = b + rotl(a + f + kT[i] + x[g], kShift[i]);
        a = tmp;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
    std::memset(x, 0, sizeof x);
}

QChar HexDigit(int Value)
{
    Value &= 0x0F;
    return QChar(Value < 10 ? '0' + Value : 'A' + Value - 10);
}

QByteArray ByteToHex2(std::uint8_t Value)
{
    QByteArray r(2, '0');
    r[0] = char(HexDigit(Value >> 4).unicode());
    r[1] = char(HexDigit(Value & 0x0F).unicode());
    return r;
}

QString DigestToHex(const std::array<std::uint8_t, 16> &Digest)
{
    QByteArray text;
    text.reserve(32);
    for (std::uint8_t b : Digest)
        text += ByteToHex2(b);
    return QString::fromLatin1(text).toLower();
}

QString MD5Hex(const QByteArray &AnsiText)
{
    TovMD5 md5;
    md5.Update(AnsiText);
    md5.Final();
    return DigestToHex(md5.GetDigest());
}

QString MD5Hex(const QString &Text) { return MD5Hex(ToAnsi(Text)); }
