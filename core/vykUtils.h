#pragma once
// The station's shared helper routines: the text, number, byte and date helpers
// that device frames, fixed-width displays and exports depend on, and the file,
// folder, process and system helpers. The operator message boxes, control groups
// and focus colouring are with the core's windows (core/widgets/vykUtilsWidgets.h).
//
// Two kinds of text occur. A QString is a Unicode text. An ANSI text (AnsiString)
// is a byte string in the station's Windows code page 1250: device frames are
// built and parsed as ANSI texts, and ToAnsi/FromAnsi (vykPlatform) convert. A
// byte array (TBytes) is a QByteArray of 8-bit values.
//
// "Trimming" everywhere here means removing leading and trailing characters with
// codes up to 32 (blanks and control characters), not Unicode white space.
//
// Everything runs on the main thread; the text, number and byte helpers keep no
// state and may run on any thread.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "core/vykPlatform.h"
#include "core/vykTypes.h"

class QAction;
class QComboBox;
class QIODevice;
class QLineEdit;
class QTableView;
class QWidget;

// A model may offer a column's field display label as horizontal header data under
// this role; SetGridTitlesFromFields (core/widgets/vykUtilsWidgets.h) makes it the
// column's title.
constexpr int FieldDisplayLabelRole = Qt::UserRole + 0x4C42;

using TBytes = QByteArray;
using AnsiString = QByteArray;
using TFlags8 = std::array<bool, 8>;

// ---------------------------------------------------------------------------
// Hex and byte texts.

// Trimmed text taken pair by pair: leading "00" pairs are skipped, every pair after
// the first other pair is kept, a last odd character is dropped. 0000A1B200 -> A1B200.
AnsiString TrimHexLeadingZeros(const AnsiString &HexText);
// The pairs TrimHexLeadingZeros keeps, in reverse order. 00A1B2C3 -> C3B2A1.
AnsiString ReverseHexBytes(const AnsiString &HexText);
// "0A FF 12": upper-case pairs, single blanks between; empty for no bytes.
QString BytesToHexText(const TBytes &Bytes);
// Every value as upper-case hex of at least two digits, single blanks between.
QString WordsToHexText(std::span<const quint16> Words);
// The UTF-16 codes of the characters of a text (the raw traffic log's hex form).
QString WordsToHexText(const QString &Text);
QString ByteToHexShortStr(quint8 Value);
// Every byte becomes the character of the same code (0 to 255); Spaced separates
// them by single blanks and trims the result.
QString BytesToText(const TBytes &Bytes, bool Spaced);

// ---------------------------------------------------------------------------
// Checksums.

// CRC-16/MODBUS: start 0xFFFF, reflected polynomial 0xA001, no final XOR.
quint16 Crc16(const TBytes &Bytes);
quint16 Crc16(std::span<const quint8> Bytes);
quint16 Crc16OfText(const AnsiString &Text);

// ---------------------------------------------------------------------------
// Byte arrays.

TBytes ConcatBytes(const TBytes &First, const TBytes &Second);
TBytes AppendTextToBytes(const TBytes &Bytes, const AnsiString &Text);
TBytes AppendBufferToBytes(const TBytes &Bytes, std::span<const quint8> Buffer);
// Zero-based index of the last byte equal to Value; -1 when none is.
int LastIndexOfByte(quint8 Value, const TBytes &Bytes);
// The bytes taken as an ANSI text and split by SplitDelimited.
void SplitBytesText(QChar Delimiter, const TBytes &Bytes, QStringList &List);
// The characters in order, NUL characters left out.
QString WideCharsToStr(std::span<const char16_t> Chars);
// Fills List from a multi-string (texts separated by NUL, ended by two NULs, as the
// smart-card reader list comes). False without a List or for a malformed buffer.
bool MultiStringToList(const char16_t *Buffer, int CharCount, QStringList *List);

// ---------------------------------------------------------------------------
// Bits and flags.

// Value with bit Bit (0 to 63) cleared; every other bit is kept. A bit number
// outside 0..63 returns Value unchanged.
qint64 ClearBit(int Bit, qint64 Value);
void ClearFlags8(TFlags8 &Flags);
// Bit i set when flag i is true (flag 0 is the lowest bit).
quint8 FlagsToByte(const TFlags8 &Flags);
TFlags8 ByteToFlags(quint8 Value);
inline int BoolToInt(bool Value) { return Value ? 1 : 0; }
// True for 1 or more; 0 and negative values are false.
inline bool IntToBool(int Value) { return Value >= 1; }
bool IsIntInArray(std::initializer_list<int> Values, int Key);
bool IsIntInArray(std::span<const int> Values, int Key);

// ---------------------------------------------------------------------------
// Texts.

// Removes leading and trailing characters with codes up to 32.
QString TrimText(const QString &Text);
AnsiString TrimAnsi(const AnsiString &Text);
// List is cleared and filled with the fields between delimiters: the delimiter
// alone splits (no quoting, blanks are ordinary), a NUL ends the text, two
// delimiters give an empty field, a trailing delimiter a last empty field, an empty
// text no fields.
void SplitDelimited(QChar Delimiter, const QString &Text, QStringList &List);
QStringList SplitDelimited(QChar Delimiter, const QString &Text);
// The last field of the trimmed text, trimmed, as an integer; 0 when there is none
// or it is not an integer.
int GetLastDelimitedInt(const QString &Text, QChar Delimiter);
QString SlashesToDashes(const QString &Text);
// One-based position of the last occurrence; 0 when none or SubText is empty.
int LastPos(const QString &SubText, const QString &Text);
QString RemoveTrailingChar(const QString &Text, QChar Ch);
AnsiString TrimLeadingChar(const AnsiString &Text, char Ch);
// The longest beginning of Text, of at most MaxBytes - Depth characters, whose UTF-8
// form takes at most MaxBytes bytes (for UTF-8 database columns). A surrogate pair
// is never cut in half.
QString CutToUtf8Length(const QString &Text, int MaxBytes, int Depth = 0);
// The 18 Polish letters replaced by their plain Latin letters (devices without
// Polish letters). The ANSI form works on code page 1250 bytes.
AnsiString PolishToAscii(const AnsiString &Text);
QString PolishToAscii(const QString &Text);
// False for a text of two or more characters starting with "0" not followed by ","
// or "."; otherwise true when the text is a number in the regional format.
bool IsNumberText(const QString &Text, const TFormatSettings &fs = FormatSettings());
// Fixed notation with exactly Decimals digits after the regional separator, no
// thousands separator, 15 significant digits; halves of the last digit round away
// from zero (2.675 with 2 decimals gives 2,68).
QString FloatToFixedText(double Value, int Decimals, const TFormatSettings &fs = FormatSettings());
// Decimal digits right-aligned in Width characters (a longer number is not cut);
// with ZeroPad a value below 10 gets a "0" in front.
AnsiString IntToAnsiStrPad(quint32 Value, bool ZeroPad, int Width);
// Blanks on both sides up to exactly Width; the left part gets half of the room
// rounded to even. Texts of Width or more come back unchanged.
AnsiString CenterAnsiText(const AnsiString &Text, int Width);
AnsiString PadRightAnsi(const AnsiString &Text, int Width);
// "I" .. "XII" for 1 to 12; empty otherwise.
QString MonthToRoman(int Month);

// ---------------------------------------------------------------------------
// Dates (Delphi date-times: days from 1899-12-30, the time as the fraction).

TDateTime TruncateSeconds(TDateTime Value);
// Regional short date, one blank, "hh:nn"; empty for 0 and negative values.
QString DateTimeToShortText(TDateTime Value, const TFormatSettings &fs = FormatSettings());
// Value rounded, in whole seconds, to the nearest multiple of Step (halves to even).
TDateTime RoundDateTimeToStep(TDateTime Value, TDateTime Step);

// ---------------------------------------------------------------------------
// Record resets.

void ClearMinTareRec(TMinTareRec &Rec);
void ClearTranzytRec(TTranzytRec &Rec);
void ClearResultRec(TResultRec &Rec);

// ---------------------------------------------------------------------------
// Folders and temporary files.

// The shell folder numbers the program asks for.
constexpr int CSIDL_PERSONAL = 0x0005;       // My Documents
constexpr int CSIDL_APPDATA = 0x001A;        // the user's application data
constexpr int CSIDL_COMMON_APPDATA = 0x0023; // application data of all users

// The folder for the number, without a trailing separator; empty for an unknown one.
QString GetSpecialFolder(int CSIDL);
// The system temporary folder, with its trailing separator.
QString GetTempFolder();
// The program's temporary folder, this user's own (ForceProgramTempFolder): "VYK_TEMP-
// <user id>" under the temporary folder, with a trailing separator.
QString GetProgramTempFolder();
// Creates the folder and every missing parent; true when it exists afterwards.
bool ForceFolder(const QString &Path);
// A free file name "<Prefix> <n>.<Ext>" (n from 1 to 100, Prefix "temp" when empty)
// in the program's temporary folder. A stale unlocked file of that name is deleted
// first, so the name does not exist. Empty when the folder cannot be made, is not
// this user's own (core/vykFileWrite.h), or every candidate is in use.
QString GetUniqueTempFileName(const QString &Prefix, const QString &Ext);

// ---------------------------------------------------------------------------
// Files.

// Every entry of the folder ("." and ".." and sub-folders included) as the folder
// path with a trailing separator and the entry name; with Ext (".jpg"), only names
// whose extension equals it case-insensitively.
void ListFilesInFolder(const QString &Folder, QStringList &List, const QString &Ext = QString());
// Deletes the files ListFilesInFolder lists; failures are ignored, folders stay.
void DeleteFilesInFolder(const QString &Folder, const QString &Ext = QString());
// Deletes the files matching Mask ("*.fdb") that were last written more than Days
// whole days ago.
void DeleteOldFiles(const QString &Folder, const QString &Mask, int Days);
// Last-write date and time in local time, to two seconds as the stored stamps
// have it; 0 for a file that cannot be read.
TDateTime GetFileDateTime(const QString &FileName);
// True when the file exists and is held by another open handle with an exclusive
// lock (or cannot be opened for reading and writing); false for a missing file.
bool IsFileLocked(const QString &FileName);
// Both files exist and have the same lines (case-sensitive).
bool SameTextFiles(const QString &FirstFile, const QString &SecondFile);
// Copies a file (or a folder with its contents) to Destination (a folder or a file
// name); a copy onto an existing name gets a new name "name (2).ext". True on success.
bool CopyFilesWithShell(QWidget *OwnerWindow, const QString &Source, const QString &Destination);
// Opens an existing file: an executable is started with Parameters split into
// arguments (double quotes group, no shell); a document opens in its program.
// Nothing happens for a missing file.
void OpenFileWithShell(const QString &FileName, const QString &Parameters);
// "<program folder>/axl/<set, two digits>/<Number>.png" (set 1) or ".bmp" (set 2)
// when that file exists; empty otherwise.
QString GetAxlePicturePath(int PictureSet, int Number);
// The pixel size of a JPEG file (0 and 0 when none is found). False when the file
// cannot be opened.
bool GetJpegSize(const QString &FileName, int &Width, int &Height);
// The next two bytes, the first the high one; ok false at the end of the stream.
quint16 ReadWordBE(QIODevice &Stream, bool *ok = nullptr);
// The rest of the stream as lines of ANSI texts; with a code page (not 0) the bytes
// are first converted from it into the ANSI code page.
void LoadAnsiListFromStream(QList<AnsiString> &List, QIODevice &Stream, int CodePage = 0);
// Free space of the current folder's drive below Amount megabytes ("MB") or
// gigabytes ("GB"); false for any other unit and when the query fails.
bool IsDiskSpaceBelow(qint64 Amount, const QString &UnitText);

// ---------------------------------------------------------------------------
// Processes. Only the current user's own processes are seen; names are compared
// trimmed, case-insensitively and without a ".exe" ending.

bool IsProcessRunning(const QString &ExeName);
// Asks every own process of that name (never this one) to end.
void KillProcessByName(const QString &ExeName);
// Privileges are a Windows notion; returns true.
bool SetPrivilege(const QString &PrivilegeName, bool Enable);
// The executable names of the current user's processes (for diagnostics and tests).
QStringList ListOwnProcessNames();

// ---------------------------------------------------------------------------
// System queries.

QString GetComputerNameText();
// The first IPv4 address of the machine (not the loopback one when another exists);
// "No. IP Address" when it has none.
QString GetLocalIP();
// The Windows version code of the given version numbers (platform 1 = 9x line,
// 2 = NT line); GetWindowsVersionCode() gives 0 here, no Windows line applies.
int WindowsVersionCode(int PlatformId, int Major, int Minor, const QString &ServiceText);
int GetWindowsVersionCode();
// The program's version as four numbers joined by dots; empty when it has none.
QString GetAppVersionText();
