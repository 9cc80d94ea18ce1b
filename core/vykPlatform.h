#pragma once
// What the station takes from the operating system: its folders, the regional
// number and date format, the Windows code pages that stored files and devices
// still speak, and the Delphi date-time numbers that the database and the ini
// file keep. Nothing here reads the machine's locale: the regional format is
// the station's own object, Polish by default, and tests set it as they need.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

// The regional format in force for the program: decimal separator, short date and
// time formats (Qt format strings).
struct TFormatSettings
{
    QChar DecimalSeparator = QLatin1Char(',');
    QChar ThousandSeparator = QChar(0x00A0);
    QChar DateSeparator = QLatin1Char('-');
    QChar TimeSeparator = QLatin1Char(':');
    QString ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    QString LongTimeFormat = QStringLiteral("HH:mm:ss");
    QString ShortTimeFormat = QStringLiteral("HH:mm");

    static TFormatSettings Polish() { return TFormatSettings(); }
    static TFormatSettings English();
};

// The program-wide format. Tests may assign to it; nothing else changes it behind
// the caller's back (exports that need a point pass their own copy).
TFormatSettings &FormatSettings();

// Float text in the given format: no grouping, up to 15 significant digits.
QString FormatFloatRegional(double value, const TFormatSettings &fs = FormatSettings());
// Parses a float written with the format's decimal separator (a point is accepted
// too); ok is false for anything that is not a complete number.
double ParseFloatRegional(const QString &text, double def, const TFormatSettings &fs = FormatSettings(),
                     bool *ok = nullptr);

QString FormatDateTimeRegional(const QDateTime &dt, const TFormatSettings &fs = FormatSettings());
QString FormatDateRegional(const QDate &d, const TFormatSettings &fs = FormatSettings());
QString FormatTimeRegional(const QTime &t, const TFormatSettings &fs = FormatSettings());
// Parse texts written by the functions above; an invalid result when they do not fit.
QDateTime ParseDateTimeRegional(const QString &text, const QDateTime &def,
                           const TFormatSettings &fs = FormatSettings());
QDate ParseDateRegional(const QString &text, const QDate &def, const TFormatSettings &fs = FormatSettings());
QTime ParseTimeRegional(const QString &text, const QTime &def, const TFormatSettings &fs = FormatSettings());

// Delphi's TDateTime: days since 1899-12-30 00:00, the time of day as the fraction.
// For negative values the whole part counts days backwards and the fraction is
// still the time of day after midnight, as Delphi keeps it.
using TDateTime = double;
constexpr TDateTime DelphiEpochOffsetUnixDays = 25569.0; // 1970-01-01 as a TDateTime
TDateTime QDateTimeToDelphi(const QDateTime &dt);
QDateTime DelphiToQDateTime(TDateTime value);
TDateTime NowDelphi();

// Folders. The common application data folder is $VYK_COMMON_APPDATA, else
// $XDG_DATA_HOME, else ~/.local/share; the station's files live under
// "Orvel/Vyk" in it.
QString CommonAppDataFolder();
// The same folder after the variables Variable gives (another process's environment).
QString CommonAppDataFolderFrom(const std::function<QString(const char *Name)> &Variable);
QString DocumentsFolder();
// The system temporary folder, with a trailing separator.
QString SystemTempFolder();
// The folder of the running program file.
QString ProgramFolder();
// Joins folder and relative name; the relative name may use either slash.
QString JoinPath(const QString &folder, const QString &relative);
// The station ini file: "Orvel/Vyk/config/conf.ini" under the common data folder.
QString StationConfigFile();

// Windows code pages through iconv. "ANSI" is the station's code page, 1250.
QByteArray ConvertBytes(const QByteArray &bytes, const char *fromCharset, const char *toCharset,
                        bool *ok = nullptr);
QByteArray ToAnsi(const QString &text);
QString FromAnsi(const QByteArray &bytes);
QByteArray ToCodePage(const QString &text, int codePage);
QString FromCodePage(const QByteArray &bytes, int codePage);
// The iconv name of a Windows code page number (1250 -> "CP1250", 852 -> "CP852",
// 65001 -> "UTF-8"); empty for one iconv does not know.
QByteArray CodePageName(int codePage);
