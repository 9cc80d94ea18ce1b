/*
 * Converts between the program's own values and their outside forms: regional number and date
 * texts, Delphi day numbers, folder paths and code-page bytes. The regional functions take a
 * format object, by default the shared one from FormatSettings. The date-time functions are built
 * from the separate date and time ones, and the code-page functions go through UTF-8 and
 * ConvertBytes. Parsers hand back the caller's default when a text does not fit.
 */
#include "core/vykPlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimeZone>

#include <cerrno>
#include <cmath>
#include <iconv.h>

TFormatSettings TFormatSettings::English()
{
    // Fields not set here, such as the time formats, keep their Polish defaults.
    TFormatSettings fs;
    fs.DecimalSeparator = QLatin1Char('.');
    fs.ThousandSeparator = QLatin1Char(',');
    fs.DateSeparator = QLatin1Char('/');
    fs.ShortDateFormat = QStringLiteral("dd/MM/yyyy");
    return fs;
}

TFormatSettings &FormatSettings()
{
    // Built on first use, so it is ready even for code that runs while other globals are still
    // being set up. The reference lets an assignment change the format for every later caller that
    // passes none.
    static TFormatSettings settings;
    return settings;
}

QString FormatFloatRegional(double value, const TFormatSettings &fs)
{
    if (std::isnan(value) || std::isinf(value))
        return QString::number(value);
    // 15 significant digits, shortest form, never an exponent for ordinary masses.
    QString text = QString::number(value, 'g', 15);
    // 'g' turns to an exponent below 1e-4, so 0.00001234 arrives here as "1.234e-05". It is
    // written again with 15 decimals, "0.000012340000000", and the zeros and then a bare point are
    // cut off, giving "0.00001234". Values outside the range keep the exponent with a capital E.
    if (text.contains(QLatin1Char('e'))) {
        const double mag = std::fabs(value);
        if (mag >= 1e-5 && mag < 1e15) {
            text = QString::number(value, 'f', 15);
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        } else {
            text.replace(QLatin1String("e+"), QLatin1String("E+")).replace(QLatin1String("e-"), QLatin1String("E-"));
        }
    }
    // Done last, because the trimming above looks for a point.
    text.replace(QLatin1Char('.'), fs.DecimalSeparator);
    return text;
}

double ParseFloatRegional(const QString &text, double def, const TFormatSettings &fs, bool *ok)
{
    QString t = text.trimmed();
    if (fs.DecimalSeparator != QLatin1Char('.'))
        t.replace(fs.DecimalSeparator, QLatin1Char('.'));
    bool good = false;
    // Empty text counts as a failure, not as zero: good stays false and the default is returned.
    double v = t.isEmpty() ? 0.0 : QLocale::c().toDouble(t, &good);
    if (ok)
        *ok = good;
    return good ? v : def;
}

QString FormatDateRegional(const QDate &d, const TFormatSettings &fs)
{
    return d.toString(fs.ShortDateFormat);
}

QString FormatTimeRegional(const QTime &t, const TFormatSettings &fs)
{
    return t.toString(fs.LongTimeFormat);
}

QString FormatDateTimeRegional(const QDateTime &dt, const TFormatSettings &fs)
{
    // Delphi leaves out a midnight time part, and so do we.
    if (dt.time() == QTime(0, 0))
        return FormatDateRegional(dt.date(), fs);
    return FormatDateRegional(dt.date(), fs) + QLatin1Char(' ') + FormatTimeRegional(dt.time(), fs);
}

namespace {

// Whether the text holds every separator of a date or time format. Qt matches a
// separator exactly, so a text without one cannot be read in that format, and the
// parser (which is slow to set up) is not asked. A format with quoted text is always
// left to the parser.
bool holdsSeparatorsOf(const QString &text, const QString &format)
{
    // Letters, digits and spaces of the format are passed over. For "yyyy-MM-dd" only "-" is
    // looked for, so "20240131" is turned away without calling the parser.
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            return true;
        if (!c.isLetterOrNumber() && !c.isSpace() && !text.contains(c))
            return false;
    }
    return true;
}

} // namespace

QDate ParseDateRegional(const QString &text, const QDate &def, const TFormatSettings &fs)
{
    const QString t = text.trimmed();
    if (!holdsSeparatorsOf(t, fs.ShortDateFormat))
        return def;
    const QDate d = QDate::fromString(t, fs.ShortDateFormat);
    return d.isValid() ? d : def;
}

QTime ParseTimeRegional(const QString &text, const QTime &def, const TFormatSettings &fs)
{
    const QString t = text.trimmed();
    QTime r;
    if (holdsSeparatorsOf(t, fs.LongTimeFormat))
        r = QTime::fromString(t, fs.LongTimeFormat);
    // "14:05" has the colons of both formats but fails "HH:mm:ss", and is then read as "HH:mm".
    if (!r.isValid() && holdsSeparatorsOf(t, fs.ShortTimeFormat))
        r = QTime::fromString(t, fs.ShortTimeFormat);
    return r.isValid() ? r : def;
}

// The text is split at its first space, so a date format that itself contains a space cannot be
// read here. A date alone means midnight, matching what FormatDateTimeRegional writes. A time that
// cannot be read makes the whole text fail rather than fall back to midnight.
QDateTime ParseDateTimeRegional(const QString &text, const QDateTime &def, const TFormatSettings &fs)
{
    const QString t = text.trimmed();
    const int space = t.indexOf(QLatin1Char(' '));
    const QDate d = ParseDateRegional(space < 0 ? t : t.left(space), QDate(), fs);
    if (!d.isValid())
        return def;
    if (space < 0)
        return QDateTime(d, QTime(0, 0));
    const QTime tm = ParseTimeRegional(t.mid(space + 1), QTime(), fs);
    return tm.isValid() ? QDateTime(d, tm) : def;
}

namespace {
const QDate kDelphiEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
} // namespace

// Noon on 1900-01-01 is 2 days after the epoch and gives 2.5; 06:00 on 1899-12-29 is day -1 and
// gives -1.25. An invalid date-time gives 0.0, the same number as the epoch itself.
TDateTime QDateTimeToDelphi(const QDateTime &dt)
{
    if (!dt.isValid())
        return 0.0;
    const qint64 days = kDelphiEpoch.daysTo(dt.date());
    const double frac = dt.time().msecsSinceStartOfDay() / kMsPerDay;
    // Before the epoch Delphi counts the days backwards but keeps the time positive.
    return days >= 0 ? double(days) + frac : double(days) - frac;
}

QDateTime DelphiToQDateTime(TDateTime value)
{
    // The limit is about 8,200 years either side of the epoch; it also keeps the conversion to
    // whole days within range.
    if (std::isnan(value) || std::isinf(value) || std::fabs(value) > 3.0e6)
        return QDateTime();
    const double whole = std::trunc(value);
    // The sign belongs to the day count alone: -1.25 splits into day -1 and 0.25, which is 06:00
    // on 1899-12-29.
    double frac = std::fabs(value - whole);
    // Most times have no exact binary fraction, so the milliseconds are rounded; cutting them off
    // could lose one on the way back.
    qint64 ms = qint64(std::llround(frac * kMsPerDay));
    qint64 days = qint64(whole);
    if (ms >= qint64(kMsPerDay)) { // rounding carried into the next day
        ms -= qint64(kMsPerDay);
        days += value >= 0 ? 1 : -1;
    }
    return QDateTime(kDelphiEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

TDateTime NowDelphi() { return QDateTimeToDelphi(QDateTime::currentDateTime()); }

// A variable that is set but empty counts as missing, so the search goes on to the next one.
QString CommonAppDataFolderFrom(const std::function<QString(const char *Name)> &Variable)
{
    QString dir = Variable("VYK_COMMON_APPDATA");
    if (dir.isEmpty())
        dir = Variable("XDG_DATA_HOME");
    if (dir.isEmpty()) {
        const QString home = Variable("HOME");
        dir = (home.isEmpty() ? QDir::homePath() : home) + QStringLiteral("/.local/share");
    }
    return QDir::cleanPath(dir);
}

QString CommonAppDataFolder()
{
    return CommonAppDataFolderFrom([](const char *Name) { return qEnvironmentVariable(Name); });
}

QString DocumentsFolder()
{
    const QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return d.isEmpty() ? QDir::homePath() : QDir::cleanPath(d);
}

QString SystemTempFolder()
{
    QString t = QDir::tempPath();
    if (!t.endsWith(QLatin1Char('/')))
        t += QLatin1Char('/');
    return t;
}

QString ProgramFolder()
{
    // applicationDirPath needs an application object; before one exists the current folder stands
    // in.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString JoinPath(const QString &folder, const QString &relative)
{
    QString rel = relative;
    // Only the relative part has its backslashes turned: "/srv" and "config\a.ini" give
    // "/srv/config/a.ini".
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.isEmpty())
        return QDir::cleanPath(rel);
    return QDir::cleanPath(folder + QLatin1Char('/') + rel);
}

QString StationConfigFile()
{
    return JoinPath(CommonAppDataFolder(), QStringLiteral("Orvel/Vyk/config/conf.ini"));
}

// Converts the bytes through iconv and puts "?" for each character that cannot be converted. ok is
// true only when nothing was replaced; an unknown charset gives an empty result and false.
QByteArray ConvertBytes(const QByteArray &bytes, const char *fromCharset, const char *toCharset, bool *ok)
{
    if (ok)
        *ok = false;
    iconv_t cd = iconv_open(toCharset, fromCharset);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QByteArray();
    QByteArray out;
    // A generous first guess; the loop doubles the buffer if it still runs out.
    out.resize(bytes.size() * 4 + 16);
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *dst = out.data();
    size_t outLeft = size_t(out.size());
    bool good = true;
    while (inLeft > 0) {
        const size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
        if (r != size_t(-1))
            continue;
        // The output is full. Resizing may move the buffer, so dst is set again from the count of
        // bytes already written; iconv then carries on from where in stands.
        if (errno == E2BIG) {
            const qsizetype used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            outLeft = size_t(out.size() - used);
            continue;
        }
        // A character the target cannot hold (or a broken input byte): write "?"
        // and go on, as Windows' conversion does.
        good = false;
        if (outLeft == 0) {
            const qsizetype used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            outLeft = size_t(out.size() - used);
        }
        *dst++ = '?';
        --outLeft;
        // Skip one whole input character (UTF-8 lead byte plus its continuation).
        const unsigned char c = static_cast<unsigned char>(*in);
        // Skipping the whole character gives one "?" for it: the euro sign, E2 82 AC in UTF-8, has
        // a lead byte of at least E0, so three bytes are passed. The cut to inLeft keeps a
        // character broken off at the end from running past the input.
        size_t skip = 1;
        if (qstrnicmp(fromCharset, "UTF-8", 5) == 0) {
            if (c >= 0xF0) skip = 4;
            else if (c >= 0xE0) skip = 3;
            else if (c >= 0xC0) skip = 2;
            if (skip > inLeft) skip = inLeft;
        }
        in += skip;
        inLeft -= skip;
    }
    iconv_close(cd);
    // Drops the unused tail of the buffer.
    out.resize(dst - out.data());
    if (ok)
        *ok = good;
    return out;
}

QByteArray CodePageName(int codePage)
{
    switch (codePage) {
    case 65001: return QByteArrayLiteral("UTF-8");
    case 20127: return QByteArrayLiteral("ASCII");
    case 28591: return QByteArrayLiteral("ISO-8859-1");
    case 28592: return QByteArrayLiteral("ISO-8859-2");
    default: break;
    }
    if ((codePage >= 1250 && codePage <= 1258) || codePage == 437 || codePage == 850 || codePage == 852
        || codePage == 866 || codePage == 936)
        return "CP" + QByteArray::number(codePage);
    return QByteArray();
}

QByteArray ToCodePage(const QString &text, int codePage)
{
    const QByteArray name = CodePageName(codePage);
    // A code page without a name here is treated as Latin-1, so the call still gives a text.
    if (name.isEmpty())
        return text.toLatin1();
    return ConvertBytes(text.toUtf8(), "UTF-8", name.constData());
}

QString FromCodePage(const QByteArray &bytes, int codePage)
{
    const QByteArray name = CodePageName(codePage);
    if (name.isEmpty())
        return QString::fromLatin1(bytes);
    return QString::fromUtf8(ConvertBytes(bytes, name.constData(), "UTF-8"));
}

QByteArray ToAnsi(const QString &text) { return ToCodePage(text, 1250); }

QString FromAnsi(const QByteArray &bytes) { return FromCodePage(bytes, 1250); }
