/*
 * Supplies the program with free functions for hex and byte texts, checksums, bits, strings,
 * number and date texts, files, processes and system queries. They need no setup and no order of
 * calls; the static tables inside some of them hold lookup data filled once. Larger jobs rest on
 * small helpers: hex texts on SignificantHexPairs, day and time splitting on SplitDateTime,
 * process searches on OwnProcesses, copying on CopyTree and FreeNameFor. Trouble is mostly told by
 * a neutral result (empty text, 0 or false), so callers have to test what they get. Answers about
 * files and processes hold for the moment of the call.
 */
#include "core/vykUtils.h"

#include "core/ModuleDispacher.h"
#include "core/vykConfig.h"
#include "core/vykFileWrite.h"
#include "core/vykResources.h"
#include "core/vykStartProgram.h"


#include <QCoreApplication>
#include <QDebug>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QSysInfo>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// ===========================================================================
// Hex and byte texts

namespace {

// Takes in the space and the control characters below it, so NUL, tabs and line ends go too; a
// no-break space (160) stays.
bool IsTrimmed(ushort c) { return c <= 32; }

// The hex pairs of the trimmed text with the leading "00" pairs skipped; a last odd
// character is dropped.
QList<QByteArray> SignificantHexPairs(const AnsiString &hexText)
{
    const AnsiString t = TrimAnsi(hexText);
    QList<QByteArray> pairs;
    bool kept = false;
    // The bound asks for a whole pair: "00A1F" gives "00" and "A1", and the odd "F" is left out.
    for (qsizetype i = 0; i + 1 < t.size(); i += 2) {
        const QByteArray pair = t.mid(i, 2);
        // Zero pairs are dropped only until the first other pair: "00010002" gives "01", "00",
        // "02". A text of zeros alone gives an empty list.
        if (!kept && pair == "00")
            continue;
        kept = true;
        pairs.append(pair);
    }
    return pairs;
}

const char kHexDigits[] = "0123456789ABCDEF";

} // namespace

// Works on whole pairs, so a single leading zero inside a pair stays: "000A10" becomes "0A10".
// "0000" becomes an empty text, not "00".
AnsiString TrimHexLeadingZeros(const AnsiString &HexText)
{
    QByteArray out;
    for (const QByteArray &p : SignificantHexPairs(HexText))
        out += p;
    return out;
}

// The leading zero pairs are gone before the order is turned, so "00001234" becomes "3412" and not
// "34120000". Zero pairs further on are kept: "001200" becomes "0012". The result can therefore be
// shorter than the input.
AnsiString ReverseHexBytes(const AnsiString &HexText)
{
    const QList<QByteArray> pairs = SignificantHexPairs(HexText);
    QByteArray out;
    for (qsizetype i = pairs.size() - 1; i >= 0; --i)
        out += pairs[i];
    return out;
}

QString BytesToHexText(const TBytes &Bytes)
{
    QString out;
    // Two digits and a separator for each byte, which is one character more than the text needs.
    out.reserve(Bytes.size() * 3);
    for (qsizetype i = 0; i < Bytes.size(); ++i) {
        if (i)
            out += QLatin1Char(' ');
        out += ByteToHexShortStr(quint8(Bytes[i]));
    }
    return out;
}

QString WordsToHexText(std::span<const quint16> Words)
{
    QString out;
    bool first = true;
    for (quint16 w : Words) {
        if (!first)
            out += QLatin1Char(' ');
        first = false;
        // The width of 2 is a minimum: 0x0041 gives "41" but 0x0104 gives "104". The groups differ
        // in length, so a reader has to split at the blanks and not by position.
        out += QStringLiteral("%1").arg(uint(w), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString WordsToHexText(const QString &Text)
{
    // The span points into Text's own buffer, which lives through the call. Size counts UTF-16
    // units, so a character outside the basic plane gives two groups.
    return WordsToHexText(std::span<const quint16>(reinterpret_cast<const quint16 *>(Text.utf16()), size_t(Text.size())));
}

QString ByteToHexShortStr(quint8 Value)
{
    // The high four bits come first: 0x3C gives "3" and "C".
    const QChar c[2] = {QLatin1Char(kHexDigits[Value >> 4]), QLatin1Char(kHexDigits[Value & 0x0F])};
    return QString(c, 2);
}

QString BytesToText(const TBytes &Bytes, bool Spaced)
{
    QString out;
    for (qsizetype i = 0; i < Bytes.size(); ++i) {
        if (Spaced && i)
            out += QLatin1Char(' ');
        // Each byte becomes the character with the same code, with no code page in between. The
        // cast to unsigned comes first, or a byte above 127 could be sign-extended to a code such
        // as 0xFFE1.
        out += QChar(ushort(quint8(Bytes[i])));
    }
    // Only the spaced form is trimmed, and that also removes blank or control bytes at the ends:
    // the bytes 41 00 give "A" when spaced, but two characters when not.
    return Spaced ? TrimText(out) : out;
}

// ===========================================================================
// Checksums

quint16 Crc16(std::span<const quint8> Bytes)
{
    // The Modbus form of CRC-16: start value 0xFFFF, lowest bit first, reflected polynomial
    // 0xA001, no final inversion. "123456789" gives 0x4B37, and empty input gives 0xFFFF. Both
    // sides of an exchange have to agree on every one of these settings.
    quint16 crc = 0xFFFF;
    for (quint8 b : Bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i) {
            // The lowest bit must be read before the shift throws it away, since it decides
            // whether the polynomial is applied.
            const bool out = crc & 1;
            crc >>= 1;
            if (out)
                crc ^= 0xA001;
        }
    }
    return crc;
}

quint16 Crc16(const TBytes &Bytes)
{
    return Crc16(std::span<const quint8>(reinterpret_cast<const quint8 *>(Bytes.constData()), size_t(Bytes.size())));
}

quint16 Crc16OfText(const AnsiString &Text) { return Crc16(Text); }

// ===========================================================================
// Byte arrays

TBytes ConcatBytes(const TBytes &First, const TBytes &Second) { return First + Second; }

TBytes AppendTextToBytes(const TBytes &Bytes, const AnsiString &Text) { return Bytes + Text; }

TBytes AppendBufferToBytes(const TBytes &Bytes, std::span<const quint8> Buffer)
{
    // The bytes are added to a copy, so the caller's array stays as it was.
    TBytes out = Bytes;
    out.append(reinterpret_cast<const char *>(Buffer.data()), qsizetype(Buffer.size()));
    return out;
}

int LastIndexOfByte(quint8 Value, const TBytes &Bytes)
{
    // The answer is a zero-based index with -1 for "not found", unlike LastPos, which counts from
    // 1 and answers 0.
    for (qsizetype i = Bytes.size() - 1; i >= 0; --i)
        if (quint8(Bytes[i]) == Value)
            return int(i);
    return -1;
}

void SplitBytesText(QChar Delimiter, const TBytes &Bytes, QStringList &List)
{
    // SplitDelimited stops at the first NUL character, so whatever follows one in the decoded text
    // gives no fields.
    SplitDelimited(Delimiter, FromAnsi(Bytes), List);
}

QString WideCharsToStr(std::span<const char16_t> Chars)
{
    QString out;
    out.reserve(qsizetype(Chars.size()));
    // NULs are left out wherever they stand and do not end the text: 'A', 0, 'B' gives "AB".
    for (char16_t c : Chars)
        if (c != 0)
            out += QChar(c);
    return out;
}

// Reads a block of NUL-ended strings closed by one more NUL. False means that List is null or the
// block is not closed properly; in the second case the list has already been emptied. A null or
// zero-length buffer counts as a valid empty list.
bool MultiStringToList(const char16_t *Buffer, int CharCount, QStringList *List)
{
    if (!List)
        return false;
    List->clear();
    if (!Buffer || CharCount <= 0)
        return true;
    if (CharCount == 1)
        return Buffer[0] == 0;
    // With two NULs at the end, the loop below is sure to meet a NUL after the last string, so no
    // text can be left over in current.
    if (Buffer[CharCount - 1] != 0 || Buffer[CharCount - 2] != 0)
        return false;
    QString current;
    for (int i = 0; i < CharCount; ++i) {
        if (Buffer[i] != 0) {
            current += QChar(Buffer[i]);
        } else {
            // The closing NUL ends an empty string, which must not become an entry: "AB", 0, "C",
            // 0, 0 (CharCount 6) gives "AB" and "C". Empty strings in the middle are left out in
            // the same way.
            if (!current.isEmpty())
                List->append(current);
            current.clear();
        }
    }
    return true;
}

// ===========================================================================
// Bits and flags

qint64 ClearBit(int Bit, qint64 Value)
{
    // Shifting a 64-bit value by a negative count or by 64 and more is undefined, so a bit outside
    // 0 to 63 leaves the value alone.
    if (Bit < 0 || Bit > 63)
        return Value;
    // The work is done unsigned so that bit 63, the sign bit, is treated like the others.
    // ClearBit(3, 15) gives 7.
    return qint64(quint64(Value) & ~(quint64(1) << Bit));
}

void ClearFlags8(TFlags8 &Flags) { Flags.fill(false); }

quint8 FlagsToByte(const TFlags8 &Flags)
{
    // Flag i becomes bit i, so flags 0 and 3 give 1 + 8 = 9. ByteToFlags uses the same numbering
    // and turns 9 back into those two flags; change both together.
    quint8 v = 0;
    for (int i = 0; i < 8; ++i)
        if (Flags[size_t(i)])
            v |= quint8(1u << i);
    return v;
}

TFlags8 ByteToFlags(quint8 Value)
{
    TFlags8 f{};
    for (int i = 0; i < 8; ++i)
        f[size_t(i)] = (Value >> i) & 1;
    return f;
}

bool IsIntInArray(std::span<const int> Values, int Key)
{
    for (int v : Values)
        if (v == Key)
            return true;
    return false;
}

bool IsIntInArray(std::initializer_list<int> Values, int Key)
{
    // The explicit span picks the other overload; without it this function would call itself. The
    // list's values live until the call ends.
    return IsIntInArray(std::span<const int>(Values.begin(), Values.size()), Key);
}

// ===========================================================================
// Texts

QString TrimText(const QString &Text)
{
    // b and e bound the kept part, with e just past it. For a text of blanks b runs up to e, the
    // second loop does nothing and the result is empty.
    qsizetype b = 0, e = Text.size();
    while (b < e && IsTrimmed(Text[b].unicode()))
        ++b;
    while (e > b && IsTrimmed(Text[e - 1].unicode()))
        --e;
    return Text.mid(b, e - b);
}

AnsiString TrimAnsi(const AnsiString &Text)
{
    qsizetype b = 0, e = Text.size();
    // The cast matters where char is signed: bytes above 127, such as accented letters in an ANSI
    // text, would otherwise compare as negative and be trimmed away.
    while (b < e && quint8(Text[b]) <= 32)
        ++b;
    while (e > b && quint8(Text[e - 1]) <= 32)
        --e;
    return Text.mid(b, e - b);
}

void SplitDelimited(QChar Delimiter, const QString &Text, QStringList &List)
{
    List.clear();
    QString t = Text;
    // A NUL ends the text as it would a C string, and the delimiters behind it are not looked at.
    const qsizetype nul = t.indexOf(QChar(0));
    if (nul >= 0)
        t.truncate(nul);
    // An empty text gives no fields at all rather than one empty field, so callers must check the
    // list before taking its first or last entry.
    if (t.isEmpty())
        return;
    QString field;
    for (QChar c : t) {
        if (c == Delimiter) {
            List.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field is added even when empty, so n delimiters give n + 1 fields: "a;;b;" gives
    // "a", "", "b" and "".
    List.append(field);
}

QStringList SplitDelimited(QChar Delimiter, const QString &Text)
{
    QStringList l;
    SplitDelimited(Delimiter, Text, l);
    return l;
}

int GetLastDelimitedInt(const QString &Text, QChar Delimiter)
{
    QStringList l;
    SplitDelimited(Delimiter, TrimText(Text), l);
    if (l.isEmpty())
        return 0;
    bool ok = false;
    // Zero stands both for a real 0 and for a last field that is no number: "12;7" gives 7, while
    // "12;" and "12;x" give 0.
    const int v = TrimText(l.last()).toInt(&ok);
    return ok ? v : 0;
}

QString SlashesToDashes(const QString &Text)
{
    QString t = Text;
    t.replace(QLatin1Char('/'), QLatin1Char('-'));
    return t;
}

int LastPos(const QString &SubText, const QString &Text)
{
    // An empty SubText has to be turned away here, because lastIndexOf would find it at the end of
    // the text.
    if (SubText.isEmpty() || SubText.size() > Text.size())
        return 0;
    // Positions count from 1 and 0 means "not found": "b" in "abcb" is at index 3, so the result
    // is 4.
    const qsizetype i = Text.lastIndexOf(SubText);
    return i < 0 ? 0 : int(i + 1);
}

QString RemoveTrailingChar(const QString &Text, QChar Ch)
{
    // Takes away one character at most, so "a//" keeps its first slash; TrimLeadingChar, in
    // contrast, removes the whole run.
    if (!Text.isEmpty() && Text.back() == Ch)
        return Text.left(Text.size() - 1);
    return Text;
}

AnsiString TrimLeadingChar(const AnsiString &Text, char Ch)
{
    qsizetype i = 0;
    while (i < Text.size() && Text[i] == Ch)
        ++i;
    return Text.mid(i);
}

QString CutToUtf8Length(const QString &Text, int MaxBytes, int Depth)
{
    // Depth lowers only the limit in characters; the byte limit below stays at MaxBytes. With
    // MaxBytes 5 and Depth 1, "żółw" passes the cut to 4 characters but takes 7 bytes, then loses
    // "w" (6 bytes) and "ł" (4 bytes), which leaves "żó".
    const int maxChars = MaxBytes - Depth;
    if (MaxBytes <= 0 || maxChars <= 0)
        return QString();
    QString t = Text.left(maxChars);
    // Never leave half of a surrogate pair at the end.
    auto dropHalfPair = [&t] {
        if (!t.isEmpty() && t.back().isHighSurrogate())
            t.chop(1);
    };
    dropHalfPair();
    // Characters take from one to four bytes in UTF-8, so the length is measured again after each
    // cut. Chopping one unit may split a surrogate pair, which is why the check follows every
    // time.
    while (!t.isEmpty() && t.toUtf8().size() > MaxBytes) {
        t.chop(1);
        dropHalfPair();
    }
    return t;
}

namespace {
// The plain letters, in parallel with the settings unit's table of Polish letters.
const char kPlainLetters[] = "ACELNOSZZacelnoszz";
// The -1 leaves out the closing NUL. Both versions of PolishToAscii use one index for both tables,
// so a letter added to one table alone must stop the build.
static_assert(sizeof(kPlainLetters) - 1 == std::tuple_size_v<decltype(PolishLetters)>);
} // namespace

QString PolishToAscii(const QString &Text)
{
    QString t = Text;
    for (size_t i = 0; i < PolishLetters.size(); ++i)
        t.replace(PolishLetters[i], QLatin1Char(kPlainLetters[i]));
    return t;
}

AnsiString PolishToAscii(const AnsiString &Text)
{
    // Built on the first call and kept. The position of a byte here is used directly as the
    // position in kPlainLetters, which rests on one byte for each letter.
    static const QByteArray ansiLetters = ToAnsi(QString(PolishLetters.data(), qsizetype(PolishLetters.size())));
    QByteArray t = Text;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const qsizetype k = ansiLetters.indexOf(t[i]);
        // 18 is the number of letters in kPlainLetters, so k stays within 0 to 17 and its closing
        // NUL is never written into the text.
        if (k >= 0 && k < 18)
            t[i] = kPlainLetters[k];
    }
    return t;
}

namespace {

// A complete decimal number with '.' as its separator: optional sign, digits with at
// most one point, an optional exponent. Blanks around it are allowed, as Windows'
// number parsing allows them.
bool ParsePlainNumber(const QString &text, double *value)
{
    const QString t = TrimText(text);
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    bool point = false;
    // isDigit also accepts the digits of other scripts, hence the limit to ASCII. A second point
    // ends the loop, and the length check further down then rejects a text such as "1.2.3".
    while (i < n && ((t[i].isDigit() && t[i].unicode() < 128) || (!point && t[i] == QLatin1Char('.')))) {
        if (t[i] == QLatin1Char('.'))
            point = true;
        else
            ++digits;
        ++i;
    }
    // Digits are needed, but on either side of the point: ".5" and "5." get past this check, while
    // "", "-" and "." do not.
    if (digits == 0)
        return false;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ++i;
        qsizetype expDigits = 0;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            ++i;
            ++expDigits;
        }
        // An exponent mark must be followed by digits, so "1e" and "1e+" are no numbers.
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    bool ok = false;
    const double v = t.toLatin1().toDouble(&ok);
    // The form can be right and the value still too large for a double, as in "1e999"; that is
    // refused too.
    if (!ok || !std::isfinite(v))
        return false;
    if (value)
        *value = v;
    return true;
}

} // namespace

bool IsNumberText(const QString &Text, const TFormatSettings &fs)
{
    // A leading zero marks a code rather than a number, so "007" is refused while "0", "0,5" and
    // "0.5" go on. Which of the last two is accepted is settled by the separator check below.
    if (Text.size() >= 2 && Text[0] == QLatin1Char('0') && Text[1] != QLatin1Char(',') && Text[1] != QLatin1Char('.'))
        return false;
    QString t = Text;
    // Only the regional separator is a decimal separator.
    if (fs.DecimalSeparator != QLatin1Char('.')) {
        // With a comma as the separator "1.5" is refused and "1,5" is parsed as "1.5". The point
        // must be checked before the replacement, or the two could no longer be told apart.
        if (t.contains(QLatin1Char('.')))
            return false;
        t.replace(fs.DecimalSeparator, QLatin1Char('.'));
    }
    return ParsePlainNumber(t, nullptr);
}

// Rounds the 15-digit decimal text of the value, not its binary form, so halves round the way they
// are read. 2.675 with two decimals becomes the digits 267500000000000, the fourth digit is 5, and
// the result is 2.68; the double itself lies slightly below 2.675 and would round to 2.67.
QString FloatToFixedText(double Value, int Decimals, const TFormatSettings &fs)
{
    if (std::isnan(Value))
        return QStringLiteral("NAN");
    if (std::isinf(Value))
        return Value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    Decimals = std::clamp(Decimals, 0, 18);
    const bool negative = Value < 0;
    // The value to 15 significant digits, as decimal digits and an exponent.
    const QByteArray e = QByteArray::number(std::fabs(Value), 'e', 14); // d.dddddddddddddde+XX
    const qsizetype ePos = e.indexOf('e');
    // Joins the digit before the point with the 14 behind it, which makes 15 digits without a
    // point.
    QByteArray digits = e.left(1) + e.mid(2, ePos - 2);
    // Tells where the point stands in the digits: 1234.5 has exponent 3 and so 4 digits before the
    // point; 0.05 has exponent -2 and gives -1, meaning one zero between the point and the first
    // digit.
    int pointPos = e.mid(ePos + 1).toInt() + 1; // digits before the decimal point
    if (Value == 0) {
        digits = "0";
        pointPos = 1;
    }
    // 999999999999999 has pointPos 15 and is still written in fixed form; 1e15 has 16 and takes
    // the exponent form, where Decimals plays no part.
    if (pointPos > 15) {
        // Too large for fixed notation with 15 digits: the exponent form.
        QString t = QString::number(Value, 'E', 14);
        t.replace(QLatin1Char('.'), fs.DecimalSeparator);
        return t;
    }
    // Round the digit string at the last kept decimal, halves away from zero.
    const qsizetype keep = pointPos + Decimals; // digits kept, counted from the first
    // A small value may keep no digit and still round up: 0.006 with two decimals has pointPos -2
    // and keep 0, its first digit is 6, so the carry puts a "1" in front and the result is 0.01.
    // With keep below 0, as for 0.0004, the value is under a tenth of the last place and becomes
    // zero.
    if (keep < digits.size()) {
        const bool roundUp = keep >= 0 && digits[keep] >= '5';
        if (keep < 0) {
            digits = "0";
            pointPos = 1;
        } else {
            digits.truncate(keep);
            if (roundUp) {
                // The carry runs left through the nines. 9.996 with two decimals keeps "999",
                // which turns into "000", gets a "1" in front and moves the point by one place,
                // giving 10.00.
                qsizetype i = digits.size() - 1;
                while (i >= 0 && digits[i] == '9') {
                    digits[i] = '0';
                    --i;
                }
                if (i >= 0) {
                    digits[i] = char(digits[i] + 1);
                } else {
                    digits.prepend('1');
                    ++pointPos;
                }
            }
            // Nothing is left when keep is 0 and the first digit does not round up, as for 0.004
            // with two decimals; the single zero then stands for the value.
            if (digits.isEmpty())
                digits = "0";
        }
    }
    // Lay the digits out around the decimal point.
    QByteArray intPart, fracPart;
    // Below 1 the digits start behind the point, and -pointPos zeros go in front of them: digits
    // "5" with pointPos -1 give "0" and "05".
    if (pointPos <= 0) {
        intPart = "0";
        fracPart = QByteArray(-pointPos, '0') + digits;
    } else {
        QByteArray d = digits;
        if (d.size() < pointPos)
            d += QByteArray(pointPos - d.size(), '0');
        intPart = d.left(pointPos);
        fracPart = d.mid(pointPos);
    }
    if (fracPart.size() < Decimals)
        fracPart += QByteArray(Decimals - fracPart.size(), '0');
    fracPart.truncate(Decimals);
    // Drop leading zeros of the whole part.
    qsizetype z = 0;
    while (z + 1 < intPart.size() && intPart[z] == '0')
        ++z;
    intPart = intPart.mid(z);
    const QByteArray all = intPart + fracPart;
    // Decided after rounding, so that -0.004 with two decimals is written as 0.00 with no minus
    // sign.
    const bool allZero = all.count('0') == all.size();
    QString out;
    if (negative && !allZero)
        out += QLatin1Char('-');
    out += QString::fromLatin1(intPart);
    if (Decimals > 0) {
        out += fs.DecimalSeparator;
        out += QString::fromLatin1(fracPart);
    }
    return out;
}

AnsiString IntToAnsiStrPad(quint32 Value, bool ZeroPad, int Width)
{
    QByteArray t = QByteArray::number(Value);
    if (t.size() < Width)
        t = QByteArray(Width - t.size(), ' ') + t;
    if (ZeroPad && Value < 10)
        t.prepend('0');
    return t;
}

AnsiString CenterAnsiText(const AnsiString &Text, int Width)
{
    const qsizetype room = Width - Text.size();
    if (room <= 0)
        return Text;
    // Half of the room, halves rounded to the even number.
    qsizetype left = room / 2;
    // Room 3 gives 2 blanks on the left and 1 on the right, room 5 gives 2 and 3. The right side
    // takes what is left over, so the width always comes out exact.
    if ((room % 2) && (left % 2))
        ++left;
    return QByteArray(left, ' ') + Text + QByteArray(room - left, ' ');
}

AnsiString PadRightAnsi(const AnsiString &Text, int Width)
{
    // A text that is already wide enough comes back whole; nothing is cut to fit the column.
    if (Text.size() >= Width)
        return Text;
    return Text + QByteArray(Width - Text.size(), ' ');
}

QString MonthToRoman(int Month)
{
    static const char *const roman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    if (Month < 1 || Month > 12)
        return QString();
    return QString::fromLatin1(roman[Month - 1]);
}

// ===========================================================================
// Dates

namespace {

constexpr qint64 kMsPerDay = 86400000;

// Splits a date-time into its day number and its time of day in milliseconds; the
// fraction of a negative value is still the time after midnight, as Delphi keeps it.
void SplitDateTime(TDateTime v, qint64 &days, qint64 &ms)
{
    // For negative values the fraction counts away from zero: -1.25 is day -1 at 06:00. -0.25
    // gives day 0 at 06:00, the same parts as 0.25, so the sign is lost here and JoinDateTime
    // needs it from the caller.
    const double whole = std::trunc(v);
    days = qint64(whole);
    ms = qint64(std::llround(std::fabs(v - whole) * double(kMsPerDay)));
    // Rounding to milliseconds can reach a full day when the time is a hair before midnight. The
    // time then goes back to 0 and the day moves one further from zero, which keeps ms below
    // kMsPerDay.
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        days += v < 0 ? -1 : 1;
    }
}

TDateTime JoinDateTime(qint64 days, qint64 ms, bool negative)
{
    // The fraction is put back in the direction of the sign, so day -1 at 06:00 becomes -1.25
    // again and not -0.75.
    const double frac = double(ms) / double(kMsPerDay);
    return negative ? double(days) - frac : double(days) + frac;
}

// Infinity, NaN and huge values must not reach the conversions to qint64, which are undefined
// outside the range of the type. Callers check this before SplitDateTime.
bool Usable(TDateTime v) { return std::isfinite(v) && std::fabs(v) < 3.0e6; }

} // namespace

TDateTime TruncateSeconds(TDateTime Value)
{
    if (!Usable(Value))
        return Value;
    qint64 days = 0, ms = 0;
    SplitDateTime(Value, days, ms);
    // Cutting whole milliseconds avoids the errors of floating-point fractions: 10:15:42.5 is
    // 36942500 ms, the remainder is 42500, and 36900000 ms is 10:15:00.
    ms -= ms % 60000;
    return JoinDateTime(days, ms, Value < 0);
}

QString DateTimeToShortText(TDateTime Value, const TFormatSettings &fs)
{
    // Written as a negation so that NaN fails it too. Zero, used as "no date", gives an empty
    // text.
    if (!(Value > 0) || !Usable(Value))
        return QString();
    qint64 days = 0, ms = 0;
    SplitDateTime(Value, days, ms);
    // Day 0 of this scale is 30 December 1899, so 2.5 is 1 January 1900 at 12:00.
    const QDate d = QDate(1899, 12, 30).addDays(days);
    // The seconds are cut off and not rounded, so 23:59:40 is shown as 23:59 and stays on its day.
    const int minutes = int(ms / 60000);
    return FormatDateRegional(d, fs) + QLatin1Char(' ')
           + QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

TDateTime RoundDateTimeToStep(TDateTime Value, TDateTime Step)
{
    if (!Usable(Value) || !Usable(Step))
        return Value;
    // Whole seconds, halves to even (the default rounding mode of nearbyint).
    const qint64 secs = qint64(std::nearbyint(Value * 86400.0));
    const qint64 stepSecs = qint64(std::nearbyint(Step * 86400.0));
    // A step that rounds to no seconds would divide by zero; the value is then only rounded to
    // whole seconds.
    if (stepSecs == 0)
        return double(secs) / 86400.0;
    // Counts steps from day 0 and takes halves to the even step. With a step of 300 s, 10:07:30 is
    // 121.5 steps into its day and goes to 122 (10:10), while 10:02:30 is 120.5 and goes to 120
    // (10:00). A step that does not divide a day evenly will not line up with midnight.
    const double q = std::nearbyint(double(secs) / double(stepSecs));
    return q * double(stepSecs) / 86400.0;
}

// ===========================================================================
// Record resets

void ClearMinTareRec(TMinTareRec &Rec) { Rec = TMinTareRec(); }

void ClearTranzytRec(TTranzytRec &Rec) { Rec = TTranzytRec(); }

void ClearResultRec(TResultRec &Rec) { Rec = TResultRec(); }

// ===========================================================================
// Folders and temporary files

QString GetSpecialFolder(int CSIDL)
{
    QString path;
    switch (CSIDL) {
    case CSIDL_COMMON_APPDATA: path = CommonAppDataFolder(); break;
    case CSIDL_APPDATA: path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); break;
    case CSIDL_PERSONAL: path = DocumentsFolder(); break;
    default: return QString();
    }
    path = QDir::cleanPath(path);
    // The size check keeps "/" itself. Other paths come back without a slash at the end, unlike
    // GetProgramTempFolder, whose result ends in one.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString GetTempFolder() { return SystemTempFolder(); }

// The user's number in the name keeps the folders of different users apart in a shared temporary
// folder. The name is added directly, so SystemTempFolder has to end in a slash.
QString GetProgramTempFolder() { return GetTempFolder() + QStringLiteral("VYK_TEMP-%1/").arg(::geteuid()); }

bool ForceFolder(const QString &Path)
{
    try {
        QString p = TrimText(Path);
        if (p.isEmpty())
            return false;
        p.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QFileInfo fi(p);
        if (fi.isDir())
            return true;
        if (fi.exists())
            return false; // a file of that name is in the way
        // A relative path would land wherever the program happens to run.
        if (QDir::isRelativePath(p))
            return false;
        // The answer comes from the disk and not from mkpath, so it holds for the state the caller
        // will meet, whoever made the folder.
        QDir().mkpath(p);
        return QFileInfo(p).isDir();
    } catch (...) {
        return false;
    }
}

namespace {

// A file-name part from a caller: separators would lead out of the folder.
QString SafeNamePart(const QString &part)
{
    QString t = part;
    t.replace(QLatin1Char('/'), QLatin1Char('_'));
    t.replace(QLatin1Char('\\'), QLatin1Char('_'));
    t.remove(QChar(0));
    // A file copied to a memory stick or a Windows share keeps its name: none of the
    // characters those file systems refuse ("nr: 1" becomes "nr 1").
    static const QRegularExpression refused(QStringLiteral("[:*?\"<>|\\x01-\\x1f]"));
    t.remove(refused);
    // Has to come before the check for dots: ".. " becomes ".." only once the blanks are gone.
    // Runs of blanks inside the name shrink to one.
    t = t.simplified();
    if (t == QLatin1String("..") || t == QLatin1String("."))
        t = QStringLiteral("_");
    return t;
}

} // namespace

// Gives a name of the form "temp 1.pdf" (Ext comes without its dot) and does not create the file.
// A file that already has that name and is not locked is removed and its name given out again, so
// a file has to be held locked or moved away to outlive later calls. An empty result means no
// folder or no free name.
QString GetUniqueTempFileName(const QString &Prefix, const QString &Ext)
{
    QString prefix = SafeNamePart(Prefix);
    if (prefix.isEmpty())
        prefix = QStringLiteral("temp");
    const QString ext = SafeNamePart(Ext);
    const QString folder = GetProgramTempFolder();
    QString why;
    if (!ForceProgramTempFolder(&why)) {
        qWarning().noquote() << "temporary file not made:" << why;
        return QString();
    }
    for (int n = 1; n <= 100; ++n) {
        const QString candidate = folder + QStringLiteral("%1 %2.%3").arg(prefix).arg(n).arg(ext);
        if (IsFileLocked(candidate))
            continue;
        const QFileInfo fi(candidate);
        // exists() follows links and says no for a link whose target is gone, so links are asked
        // about separately; otherwise the caller would write through one.
        if (fi.exists() || fi.isSymLink()) {
            // A folder of that name, or a file that cannot be removed, only costs this number; the
            // next one is tried.
            if (fi.isDir() || !QFile::remove(candidate))
                continue;
        }
        return candidate;
    }
    // Every name is in use: handing out a locked name would make the caller's
    // write fail or clobber a file another program holds.
    return QString();
}

// ===========================================================================
// Files

namespace {

// The extension of a file name as Windows names it: from the last dot on, empty
// without a dot.
QString FileExt(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

QString WithTrailingSlash(const QString &folder)
{
    QString f = folder;
    f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

} // namespace

void ListFilesInFolder(const QString &Folder, QStringList &List, const QString &Ext)
{
    List.clear();
    QString folder = TrimText(Folder);
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    QString ext = Ext;
    // The extension may be given as "txt" or ".txt"; the comparison needs the dot, since FileExt
    // returns it.
    if (!ext.isEmpty() && !ext.startsWith(QLatin1Char('.')))
        ext.prepend(QLatin1Char('.'));
    const QString base = WithTrailingSlash(folder);
    QDir dir(folder);
    // Without NoDotAndDotDot the list also holds "." and "..", and AllEntries brings in
    // subfolders. With an empty Ext all of these reach the caller, who has to sort out folders as
    // DeleteFilesInFolder does.
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : names) {
        if (!ext.isEmpty() && FileExt(name).compare(ext, Qt::CaseInsensitive) != 0)
            continue;
        List.append(base + name);
    }
}

void DeleteFilesInFolder(const QString &Folder, const QString &Ext)
{
    QStringList files;
    ListFilesInFolder(Folder, files, Ext);
    for (const QString &f : files) {
        const QFileInfo fi(f);
        // isDir follows links, so a link to a folder needs the second test. It goes on to remove,
        // which takes away the link and leaves the folder it points to.
        if (fi.isDir() && !fi.isSymLink())
            continue;
        QFile::remove(f);
    }
}

void DeleteOldFiles(const QString &Folder, const QString &Mask, int Days)
{
    QString folder = TrimText(Folder);
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    if (!dir.exists())
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const QFileInfoList entries = dir.entryInfoList(QStringList{Mask}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &fi : entries) {
        // Whole days since the last write; a file stamped in the future is kept.
        const qint64 secs = fi.lastModified().secsTo(now);
        if (secs < 0)
            continue;
        // The division drops the started day: with Days 7 a file of 7 days and 23 hours counts as
        // 7 and is kept, and it goes once 8 full days have passed.
        if (secs / 86400 > Days)
            QFile::remove(fi.absoluteFilePath());
    }
}

TDateTime GetFileDateTime(const QString &FileName)
{
    const QFileInfo fi(FileName);
    if (!fi.exists())
        return 0.0;
    QDateTime dt = fi.lastModified();
    // The stored stamps have two-second steps.
    QTime t = dt.time();
    // Drops the milliseconds and an odd second: 12:30:45.7 becomes 12:30:44. Without this a stamp
    // would not compare equal to a stored one.
    t = QTime(t.hour(), t.minute(), t.second() - t.second() % 2);
    dt.setTime(t);
    return QDateTimeToDelphi(dt);
}

// Tries the locks without waiting and keeps none of them. The answer can be out of date as soon as
// it is given, so the caller's own open or write may still fail. A missing file or a folder counts
// as not locked.
bool IsFileLocked(const QString &FileName)
{
    const QFileInfo fi(FileName);
    if (!fi.exists() || !fi.isFile())
        return false;
    const QByteArray path = QFile::encodeName(fi.absoluteFilePath());
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    // A file that cannot be opened for writing, for instance for lack of rights, is also reported
    // as locked: the caller could not replace its contents either way.
    if (fd < 0)
        return true;
    // Other programs of the station hold a file they write with an exclusive lock;
    // some take it with flock, others (office programs, database engines) with
    // record locks, so both kinds count.
    bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    // The trial lock is given back at once, so that other programs do not find the file held
    // during the next check.
    if (!locked)
        ::flock(fd, LOCK_UN);
#ifdef F_OFD_GETLK
    if (!locked) {
        // The query takes no lock; it changes l_type to F_UNLCK when nothing stands in the way.
        // Asking for a write lock makes read locks held by others count as well. The structure
        // starts zeroed because l_pid has to be 0 for this kind of query.
        struct flock probe = {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = 0;
        probe.l_len = 0; // the whole file
        if (::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
            locked = true;
    }
#endif
    ::close(fd);
    return locked;
}

namespace {

// The lines of a text file as a string list reads them: CR, LF and CR LF end a
// line, a last line end adds no empty line, a UTF-8 byte order mark is skipped.
bool ReadTextLines(const QString &fileName, QList<QByteArray> &lines)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray all = f.readAll();
    if (all.startsWith("\xEF\xBB\xBF"))
        all.remove(0, 3);
    lines.clear();
    QByteArray cur;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const char c = all[i];
        if (c == '\r' || c == '\n') {
            lines.append(cur);
            cur.clear();
            // CR LF is taken as one line end, or each Windows line would be followed by an empty
            // one. "a", CR LF, CR LF, "b" gives three lines, the middle one empty.
            if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n')
                ++i;
        } else {
            cur += c;
        }
    }
    if (!cur.isEmpty())
        lines.append(cur);
    return true;
}

} // namespace

// Compares lines and not bytes, so files that differ only in their line ends, a byte order mark or
// the last line end count as the same. False can also mean that a file is missing or unreadable.
bool SameTextFiles(const QString &FirstFile, const QString &SecondFile)
{
    if (!QFileInfo(FirstFile).isFile() || !QFileInfo(SecondFile).isFile())
        return false;
    QList<QByteArray> a, b;
    if (!ReadTextLines(FirstFile, a) || !ReadTextLines(SecondFile, b))
        return false;
    return a == b;
}

namespace {

// "name.ext" -> "name (2).ext", "name (3).ext" ... the first that is free.
QString FreeNameFor(const QString &target)
{
    if (!QFileInfo::exists(target) && !QFileInfo(target).isSymLink())
        return target;
    const QFileInfo fi(target);
    const QString dir = WithTrailingSlash(fi.path());
    const QString name = fi.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place does not start an extension: ".profile" becomes ".profile (2)", while
    // "data.fdb" becomes "data (2).fdb".
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    for (int n = 2; n < 10000; ++n) {
        const QString c = dir + QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(ext);
        if (!QFileInfo::exists(c) && !QFileInfo(c).isSymLink())
            return c;
    }
    return QString();
}

bool CopyTree(const QString &source, const QString &target)
{
    const QFileInfo si(source);
    if (si.isDir()) {
        // A folder that already exists is not merged into; the copy goes to a new one such as
        // "data (2)". Files get the same treatment below, so nothing at the target is overwritten.
        const QString dest = FreeNameFor(target);
        if (dest.isEmpty() || !QDir().mkpath(dest))
            return false;
        bool ok = true;
        const QFileInfoList entries =
            QDir(source).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // The copy stands before "&& ok" on purpose: after one failure the remaining entries are
        // still copied, and the result stays false.
        for (const QFileInfo &e : entries)
            ok = CopyTree(e.absoluteFilePath(), WithTrailingSlash(dest) + e.fileName()) && ok;
        return ok;
    }
    const QString dest = FreeNameFor(target);
    return !dest.isEmpty() && QFile::copy(source, dest);
}

} // namespace

bool CopyFilesWithShell(QWidget *OwnerWindow, const QString &Source, const QString &Destination)
{
    Q_UNUSED(OwnerWindow);
    QString src = Source, dst = Destination;
    src.replace(QLatin1Char('\\'), QLatin1Char('/'));
    dst.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (src.isEmpty() || dst.isEmpty())
        return false;
    const QFileInfo si(src);
    const QString pattern = si.fileName();
    if (pattern.contains(QLatin1Char('*')) || pattern.contains(QLatin1Char('?'))) {
        // "folder/*.fdb": every match goes into the destination folder.
        const QFileInfoList matches =
            QDir(si.path()).entryInfoList(QStringList{pattern}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // A pattern without matches is a failure, and it is noticed before the destination folder
        // is made.
        if (matches.isEmpty() || !ForceFolder(dst))
            return false;
        bool ok = true;
        for (const QFileInfo &m : matches)
            ok = CopyTree(m.absoluteFilePath(), WithTrailingSlash(dst) + m.fileName()) && ok;
        return ok;
    }
    if (!si.exists())
        return false;
    QString target = dst;
    // An existing folder, or a destination ending in a slash, receives the source under its own
    // name; anything else is taken as the new name. Copying "/a/x.fdb" to "/b" gives "/b/x.fdb"
    // when "/b" is a folder, and a file called "/b" when it does not exist.
    if (QFileInfo(dst).isDir() || dst.endsWith(QLatin1Char('/')))
        target = WithTrailingSlash(dst) + si.fileName();
    const QString parent = QFileInfo(target).path();
    if (!QFileInfo(parent).isDir() && !QDir().mkpath(parent))
        return false;
    return CopyTree(si.absoluteFilePath(), target);
}

void OpenFileWithShell(const QString &FileName, const QString &Parameters)
{
    QString file = FileName;
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The companion programs are installed without the ".exe" the settings name.
    if (!QFileInfo::exists(file) && file.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)
        && QFileInfo(file.left(file.size() - 4)).isFile())
        file.chop(4);
    const QFileInfo fi(file);
    if (file.isEmpty() || !fi.exists())
        return;
    // Folders usually carry the executable right as well, so isFile keeps them out of this branch;
    // they are opened by the desktop. Parameters are used only here.
    if (fi.isFile() && fi.isExecutable()) {
        // An argument vector, never a shell command line.
        StartDetachedProgram(fi.absoluteFilePath(), QProcess::splitCommand(Parameters));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absoluteFilePath()));
}

QString GetAxlePicturePath(int PictureSet, int Number)
{
    QString ext;
    if (PictureSet == 1)
        ext = QStringLiteral(".png");
    else if (PictureSet == 2)
        ext = QStringLiteral(".bmp");
    else
        return QString();
    // Set 1 and number 4 lead to "axl/01/4.png": the folder number has two digits, the file number
    // is not padded.
    const QString path = JoinPath(ProgramFolder(), QStringLiteral("axl/%1/%2%3")
                                                       .arg(PictureSet, 2, 10, QLatin1Char('0'))
                                                       .arg(Number)
                                                       .arg(ext));
    return QFileInfo(path).isFile() ? path : QString();
}

quint16 ReadWordBE(QIODevice &Stream, bool *ok)
{
    char b[2] = {0, 0};
    const qint64 n = Stream.read(b, 2);
    // A short read leaves the missing bytes at zero, so only ok tells it from real data. A caller
    // that passes no ok cannot see the difference.
    if (ok)
        *ok = n == 2;
    // The high byte comes first: 01 F4 is 256 + 244 = 500.
    return quint16((quint8(b[0]) << 8) | quint8(b[1]));
}

namespace {

bool ReadByte(QIODevice &s, quint8 &b)
{
    char c;
    if (s.read(&c, 1) != 1)
        return false;
    b = quint8(c);
    return true;
}

} // namespace

// False means only that the file could not be opened. For a file that is no JPEG, or that ends
// before its frame header, the result is true with both sizes 0, so callers have to check the
// sizes too.
bool GetJpegSize(const QString &FileName, int &Width, int &Height)
{
    Width = 0;
    Height = 0;
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    quint8 b0 = 0, b1 = 0;
    if (!ReadByte(f, b0) || !ReadByte(f, b1) || b0 != 0xFF || b1 != 0xD8)
        return true;
    quint8 b = 0;
    if (!ReadByte(f, b))
        return true;
    while (b == 0xFF) {
        quint8 code = 0;
        // A marker may be preceded by any number of 0xFF fill bytes; the first other byte is its
        // code.
        do {
            if (!ReadByte(f, code))
                return true;
        } while (code == 0xFF);
        // Start of frame: baseline, extended and progressive pictures.
        if (code == 0xC0 || code == 0xC1 || code == 0xC2) {
            bool ok1 = false, ok2 = false, ok3 = false;
            ReadWordBE(f, &ok1); // segment length
            quint8 precision = 0;
            if (!ok1 || !ReadByte(f, precision))
                return true;
            // The fields must be read in file order: length, precision, then height before width.
            // Both sizes are set together, or neither when the file breaks off.
            const quint16 h = ReadWordBE(f, &ok2);
            const quint16 w = ReadWordBE(f, &ok3);
            if (ok2 && ok3) {
                Height = h;
                Width = w;
            }
            return true;
        }
        // Code 0x01 and the restart markers D0 to D7 stand alone. The other markers reaching this
        // point are taken to have a length, and reading one after a lone marker would swallow the
        // next marker.
        if (code != 0x01 && !(code >= 0xD0 && code <= 0xD7)) {
            bool ok = false;
            const quint16 len = ReadWordBE(f, &ok);
            if (!ok || len < 2)
                return true;
            // The length counts its own two bytes, which have been read: for 16, another 14 are
            // skipped. Seeking past the end can succeed in a file, hence the extra check with
            // atEnd.
            if (!f.seek(f.pos() + (len - 2)) || f.atEnd())
                return true;
        }
        if (!ReadByte(f, b))
            return true;
    }
    return true;
}

void LoadAnsiListFromStream(QList<AnsiString> &List, QIODevice &Stream, int CodePage)
{
    QByteArray bytes = Stream.readAll();
    // Converted before the split, so the list holds ANSI texts whatever the source was. Code page
    // 0 means the bytes are taken as they come.
    if (CodePage != 0)
        bytes = ToAnsi(FromCodePage(bytes, CodePage));
    List.clear();
    QByteArray cur;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            List.append(cur);
            cur.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            cur += c;
        }
    }
    if (!cur.isEmpty())
        List.append(cur);
}

bool IsDiskSpaceBelow(qint64 Amount, const QString &UnitText)
{
    qint64 unit = 0;
    if (UnitText == QLatin1String("MB"))
        unit = 1048576;
    else if (UnitText == QLatin1String("GB"))
        unit = 1073741824;
    else
        return false;
    // Measures the volume of the current folder, so the answer depends on where the program runs.
    const QStorageInfo info(QDir::currentPath());
    if (!info.isValid())
        return false;
    const qint64 free = info.bytesAvailable();
    if (free < 0)
        return false;
    // Whole units are compared: 1.9 GB free counts as 1, which is below 2 but not below 1. An
    // unknown unit or a failed query gives false, the same as enough space.
    return free / unit < Amount;
}

// ===========================================================================
// Processes

namespace {

// Executable names compare trimmed, in lower case and without ".exe", so that the
// Windows names the settings keep ("Glimra.exe") find the programs here.
QString NormalizedExeName(const QString &name)
{
    // Lower case comes first so that ".EXE" is cut off as well.
    QString n = TrimText(name).toLower();
    if (n.endsWith(QLatin1String(".exe")))
        n.chop(4);
    return n;
}

// Some of the names may be empty, but not all three: OwnProcesses leaves out a process without
// any.
struct OwnProcess
{
    pid_t pid;
    QString exeName;
    QString argv0Name; // the name the process was started by
    QString commName;  // the kernel's short name (a script's own name), at most 15 characters
};

// Whether a process goes by the wanted (normalized) name.
bool ProcessHasName(const OwnProcess &p, const QString &wanted)
{
    if (NormalizedExeName(p.exeName) == wanted || NormalizedExeName(p.argv0Name) == wanted)
        return true;
    // At full length the short name may be only the beginning of the real one: "verylongprogram"
    // (15 characters) matches the wanted "verylongprogramname". A shorter one was not cut and has
    // to match completely.
    const QString comm = TrimText(p.commName).toLower();
    if (comm.isEmpty())
        return false;
    // The kernel cuts the short name to 15 characters.
    return comm.size() >= 15 ? wanted.startsWith(comm) || NormalizedExeName(comm) == wanted
                             : NormalizedExeName(comm) == wanted;
}

QList<OwnProcess> OwnProcesses()
{
    QList<OwnProcess> list;
    const uid_t me = ::getuid();
    const QDir proc(QStringLiteral("/proc"));
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &e : entries) {
        bool isPid = false;
        // Besides the process folders, /proc holds entries such as "sys"; only names that are
        // numbers are processes.
        const int pid = e.toInt(&isPid);
        if (!isPid || pid <= 0)
            continue;
        const QByteArray dir = "/proc/" + e.toLatin1();
        struct stat st;
        // A process can end between the listing and this call; stat then fails and it is passed
        // over.
        if (::stat(dir.constData(), &st) != 0 || st.st_uid != me)
            continue;
        // The executable's file name; the short command name when the link cannot
        // be read (a process that has just ended, or a kernel thread).
        QString name = QFileInfo(QFile::symLinkTarget(QString::fromLatin1(dir + "/exe"))).fileName();
        // Linux adds this mark to the link when the program file was replaced or removed while
        // running, as after an update. Without the cut of its 10 characters the process would no
        // longer match its name.
        if (name.endsWith(QLatin1String(" (deleted)")))
            name.chop(10);
        QString commName;
        QFile comm(QString::fromLatin1(dir + "/comm"));
        if (comm.open(QIODevice::ReadOnly))
            commName = QString::fromUtf8(comm.readAll()).trimmed();
        QString argv0;
        QFile cmdline(QString::fromLatin1(dir + "/cmdline"));
        if (cmdline.open(QIODevice::ReadOnly)) {
            // The arguments are separated by NUL bytes and the first is the name used at the
            // start; 4096 bytes limit the read when the list is long.
            const QByteArray first = cmdline.read(4096).split('\0').value(0);
            argv0 = QFileInfo(QString::fromLocal8Bit(first)).fileName();
        }
        if (!name.isEmpty() || !argv0.isEmpty() || !commName.isEmpty())
            list.append({pid_t(pid), name, argv0, commName});
    }
    return list;
}

} // namespace

QStringList ListOwnProcessNames()
{
    QStringList names;
    try {
        // Takes the first name that is known, in this order. A program running several times
        // appears several times.
        for (const OwnProcess &p : OwnProcesses())
            names.append(!p.exeName.isEmpty() ? p.exeName : !p.argv0Name.isEmpty() ? p.argv0Name : p.commName);
    } catch (...) {
    }
    return names;
}

// Sees only processes of the current user, so a program started by another user counts as not
// running. So does an empty name or a failed search.
bool IsProcessRunning(const QString &ExeName)
{
    const QString wanted = NormalizedExeName(ExeName);
    if (wanted.isEmpty())
        return false;
    try {
        for (const OwnProcess &p : OwnProcesses())
            if (ProcessHasName(p, wanted))
                return true;
    } catch (...) {
    }
    return false;
}

void KillProcessByName(const QString &ExeName)
{
    SetPrivilege(QStringLiteral("SeDebugPrivilege"), true);
    const QString wanted = NormalizedExeName(ExeName);
    if (wanted.isEmpty())
        return;
    try {
        const pid_t self = ::getpid();
        // The program's own process is left out, so it can end other instances of itself. SIGTERM
        // is a request and nothing waits for it: the processes may still be running when this
        // returns.
        for (const OwnProcess &p : OwnProcesses())
            if (p.pid != self && ProcessHasName(p, wanted))
                ::kill(p.pid, SIGTERM);
    } catch (...) {
    }
}

// Changes nothing and reports success, so callers go on; signals to processes of the same user
// need no such privilege.
bool SetPrivilege(const QString &PrivilegeName, bool Enable)
{
    Q_UNUSED(PrivilegeName);
    Q_UNUSED(Enable);
    return true;
}

// ===========================================================================
// System queries

QString GetComputerNameText() { return QSysInfo::machineHostName(); }

QString GetLocalIP()
{
    QString loopback;
    const QList<QHostAddress> all = QNetworkInterface::allAddresses();
    for (const QHostAddress &a : all) {
        if (a.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        // A loopback address is only remembered, since another interface may still follow; it is
        // returned when nothing better turns up.
        if (a.isLoopback()) {
            if (loopback.isEmpty())
                loopback = a.toString();
            continue;
        }
        return a.toString();
    }
    // Without any IPv4 address the result is a message and not an address, so it should not be
    // parsed unchecked.
    return loopback.isEmpty() ? QStringLiteral("No. IP Address") : loopback;
}

// The codes do not follow the version numbers: 5 belongs to the 9x line, 4 and 6 to the NT line,
// so they should be compared for equality and not by size. Unlisted versions, such as 5.2 or 10.0,
// give 0.
int WindowsVersionCode(int PlatformId, int Major, int Minor, const QString &ServiceText)
{
    if (PlatformId == 1) { // the 9x line
        if (Major == 4 && Minor == 0)
            return 1;
        // The letter is looked for in second place because the service text starts with a blank: "
        // A " gives 3, other texts give 2.
        if (Major == 4 && Minor == 10)
            return ServiceText.size() >= 2 && ServiceText[1] == QLatin1Char('A') ? 3 : 2;
        if (Major == 4 && Minor == 90)
            return 5;
        return 0;
    }
    if (PlatformId == 2) { // the NT line
        if (Major <= 4)
            return 4;
        if (Major == 5 && Minor == 0)
            return 6;
        if (Major == 5 && Minor == 1)
            return 7;
        if (Major == 6)
            return 8;
        return 0;
    }
    return 0;
}

// 0 is the code WindowsVersionCode gives for a system it does not know.
int GetWindowsVersionCode() { return 0; }

QString GetAppVersionText()
{
    const QString v = TrimText(QCoreApplication::applicationVersion());
    if (v.isEmpty())
        return QString();
    QStringList parts = v.split(QLatin1Char('.'));
    for (const QString &p : parts) {
        bool ok = false;
        p.toUInt(&ok);
        // One part that is not a number spoils the whole text: "1.2-beta" gives an empty result.
        if (!ok)
            return QString();
    }
    while (parts.size() < 4)
        parts.append(QStringLiteral("0"));
    return parts.mid(0, 4).join(QLatin1Char('.'));
}
