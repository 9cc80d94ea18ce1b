#pragma once
// The station's settings store: typed values addressed by (section, key), loaded
// once from the station ini file, read and changed in memory, written back only
// when a caller saves. Section and key names are compared without regard to case.
//
// The ini file is shared with the database connection editor, which uses this
// same store, so its format is fixed: UTF-8 with a byte order mark, CR LF line
// ends, "[Section]" headers, "Key=Value" lines, one blank line after each section.
//
// A value loaded from the file keeps the exact text it had there: it is written
// back byte-identical, and read back as that text, until a caller writes a new
// value. Type guessing on load would otherwise turn "1,50" into "1,5", "12:30"
// into "12:30:00" or a long number into a float's exponent form.

#include <QHash>
#include <QString>
#include <QVariant>

#include <array>
#include <memory>
#include <vector>

#include "core/vykPlatform.h"

// The storage kind. Only the ini kind is used by the programs; the registry kind
// has no registry to talk to on this platform and the XML kind does nothing.
enum TConfigType { ctIni = 0, ctReg = 1, ctXml = 2 };

// ValueType of an element (the numbers are those the store has always used).
enum TConfigValueType : quint8 {
    cvtInteger = 0,
    cvtBoolean = 1,
    cvtString = 2,
    cvtDateTime = 3,
    cvtDate = 4,
    cvtTime = 5,
    cvtFloat = 6,
};

// Raised by the As* conversions when a value cannot be converted; the store's own
// reads catch it and return the caller's default.
class EConfigConvertError : public std::exception
{
public:
    explicit EConfigConvertError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const char *what() const noexcept override { return m_utf8.constData(); }
    const QString &Message() const { return m_message; }

private:
    QString m_message;
    QByteArray m_utf8;
};

// One setting. Value holds an int (integer), bool (boolean), QString (text) or a
// double (float; and the date-time, date and time kinds as Delphi TDateTime days).
class TConfigElement
{
public:
    QString Section;
    QString Key;
    QVariant Value;
    quint8 ValueType = cvtString;
    // The value's text exactly as it stood in the file; valid while HasFileText,
    // which a loaded element has until a caller sets a new value.
    QString FileText;
    bool HasFileText = false;

    int AsInteger() const;
    bool AsBoolean() const;
    QString AsString() const;
    // Never fails: the value as text with its first "." and then its first ","
    // taken as the regional decimal separator; 0 when that is not a number.
    double AsFloat() const;
    TDateTime AsDateTime() const;
    TDateTime AsDate() const;
    TDateTime AsTime() const;

    // The text the ini file gets for this element (the file's own text while the
    // value is unchanged, else the value in the store's written form).
    QString IniText() const;
};

// The elements in insertion order; at most one per (section, key), compared
// without regard to case.
class TConfigElements
{
public:
    int Count() const { return int(m_items.size()); }
    TConfigElement *Items(int index) const { return m_items.at(size_t(index)).get(); }

    int IndexOf(const QString &section, const QString &key) const;
    TConfigElement *Find(const QString &section, const QString &key) const;
    // Updates the element of the pair (which takes the names in the form given
    // here) or appends a new one.
    TConfigElement *SetValue(const QString &section, const QString &key, quint8 valueType, const QVariant &value);
    // Adds a value read from a file, its type guessed from the text, keeping the
    // text itself for writing back.
    TConfigElement *AddParsed(const QString &section, const QString &key, const QString &text);
    // Frees every element, last first.
    void Clear();
    // Counts the changes of the set: a new element, one whose names or text for the
    // file changed, a clearing. A value set again as it was is none.
    quint64 Changes() const { return m_changes; }

private:
    static QString IndexKey(const QString &section, const QString &key);

    quint64 m_changes = 0;

    std::vector<std::unique_ptr<TConfigElement>> m_items;
    // Case-folded (section, key) -> position: the station reads a few hundred
    // keys at start-up and after each options change.
    QHash<QString, int> m_index;
};

// How a text from the file is typed (integer, text, time, date-time or float),
// in the regional format given. Exposed for the tests and the registry walk.
quint8 GuessConfigValueType(const QString &text, QVariant *value, const TFormatSettings &fs = FormatSettings());

class TConfig
{
public:
    TConfig();
    ~TConfig(); // frees the elements; does not save
    TConfig(const TConfig &) = delete;
    TConfig &operator=(const TConfig &) = delete;

    // Load and Save by ConfigType. They return false on failure (an unreadable
    // file; a file that cannot be written) and leave the reason in LastError().
    // A failed load leaves the store empty or partly filled; a failed save leaves
    // the file as it was.
    bool Load();
    bool Save();
    bool LoadFromIni();
    bool SaveToIni();
    bool LoadFromRegistry();
    bool SaveToRegistry();
    void SaveIfAutoSave();
    QString LastError() const { return m_lastError; }

    // Typed reads: the value converted to the asked type, else Default; with
    // AutoCreate on, a missing key is added with Default. Reads never fail.
    int ReadInteger(const QString &section, const QString &key, int defaultValue);
    bool ReadBool(const QString &section, const QString &key, bool defaultValue);
    double ReadFloat(const QString &section, const QString &key, double defaultValue);
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue);
    // Dates and times are kept as floats (Delphi TDateTime days); these two only
    // convert on the way through ReadFloat / WriteFloat.
    QDateTime ReadDateTime(const QString &section, const QString &key, const QDateTime &defaultValue);
    void WriteDateTime(const QString &section, const QString &key, const QDateTime &value);

    // Writes: set the value with its type, then SaveIfAutoSave. Never fail to the
    // caller.
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);
    void WriteFloat(const QString &section, const QString &key, double value);
    void WriteString(const QString &section, const QString &key, const QString &value);

    // Splits a setting line at its first "=", both parts trimmed; a line without
    // "=" is all key with an empty value. False for an empty line.
    static bool SplitKeyValue(const QString &line, QString &key, QString &value);

    // Properties.
    QString Path;
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &value);
    TConfigType ConfigType() const { return m_configType; }
    void SetConfigType(TConfigType value);
    bool AutoSave() const { return m_autoSave; }
    void SetAutoSave(bool value);
    bool AutoCreate = true;
    // A load of this section alone, for a reader that needs no other (set before the
    // load); a store loaded so is never saved.
    QString LoadOnlySection;
    QString RegKey() const { return m_regKey; }
    void SetRegKey(const QString &value);
    // The registry root; kept only for the registry kind's interface.
    quintptr RegRootKey = 0x80000001u; // HKEY_CURRENT_USER

    TConfigElements &Elements() { return m_elements; }
    const TConfigElements &Elements() const { return m_elements; }

    // Which file a name stands for and when it last changed; not Valid when it is not there.
    struct TFileStamp
    {
        bool Valid = false;
        quint64 Device = 0, Inode = 0, Size = 0;
        qint64 Seconds = 0, Nanoseconds = 0;
        bool operator==(const TFileStamp &) const = default;
    };
    static TFileStamp stampOf(const QString &fileName);

private:
    // The file as this store last loaded or wrote it, when it was in the store's own
    // form (what a save would write again): a save with no change since, of the
    // same file, has nothing to write.
    // The file as it stands now is the one loaded or written, with the changes so far.
    void rememberFile(bool InOwnForm);
    bool m_fileInOwnForm = false;
    quint64 m_changesInFile = 0;
    TFileStamp m_fileStamp;

    TConfigElements m_elements;
    TConfigType m_configType = ctIni;
    bool m_autoSave = false;
    QString m_fileName;
    QString m_regKey;
    QString m_lastError;
};

// The program's one store over the station ini file; created by the main window
// at start-up and freed at exit.
extern TConfig *AppConfig;

// Start-up of the program's store: creates AppConfig (freeing an earlier one)
// over the station ini file with ConfigType ctIni, and when the file exists sets
// Path to it, AutoSave off, AutoCreate on and loads it, the only load of a run.
// On FileMissing and LoadFailed AppConfig stays created with its FileName, empty;
// the main window then tells the operator and ends the program. error gets the
// load's reason.
enum class TAppConfigOpen { Ok, FileMissing, LoadFailed };
// With OnlySection, the store holds that section alone (see TConfig::LoadOnlySection).
TAppConfigOpen OpenAppConfig(QString *error = nullptr, const QString &OnlySection = QString());
// Frees AppConfig at exit; it does not save.
void FreeAppConfig();

// The one multi-line setting (AUTOMAT CntrlModBarcodeDesc) stands in the file
// with "@vyk@" in place of each line break: the options dialog converts on
// writing, the station loader on reading.
QString ConfigMultiLineToIni(const QString &text);
QString ConfigMultiLineFromIni(const QString &text);

// The 18 Polish diacritic letters, upper case first: Ą Ć Ę Ł Ń Ó Ś Ź Ż ą ć ę ł ń ó ś ź ż.
// The letter-replacement helpers index their tables in parallel with it.
extern const std::array<QChar, 18> PolishLetters;

// The built-in defaults of DataBase User and Pass, in their scrambled stored form
// (the Firebird defaults unless the installation sets others with
// SetDefaultDataBaseCredentials; the connection editor uses the same).
QString DefaultDataBaseUserScrambled();
QString DefaultDataBasePassScrambled();
void SetDefaultDataBaseCredentials(const QString &plainUser, const QString &plainPass);
