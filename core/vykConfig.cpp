#include "core/vykConfig.h"

#include "core/uEncryptStr.h"
#include "core/vykConfigBeside.h"
#include "core/vykFileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <cmath>
#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <future>
#include <limits>
#include <memory>

TConfig *AppConfig = nullptr;

const std::array<QChar, 18> PolishLetters = {
    QChar(0x0104), QChar(0x0106), QChar(0x0118), QChar(0x0141), QChar(0x0143), QChar(0x00D3),
    QChar(0x015A), QChar(0x0179), QChar(0x017B), QChar(0x0105), QChar(0x0107), QChar(0x0119),
    QChar(0x0142), QChar(0x0144), QChar(0x00F3), QChar(0x015B), QChar(0x017A), QChar(0x017C),
};

namespace {

// The connection editor and the station program fall back to the same plain
// credentials when the ini file has none: the server's administrator with no
// password. No password is built into the program; a server that needs one gets
// it through the connection editor.
struct DefaultCredentials
{
    QString User = QStringLiteral("SYSDBA");
    QString Pass;
};

DefaultCredentials &Credentials()
{
    static DefaultCredentials c;
    return c;
}

bool SameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Decimal integer with an optional sign that fits in 32 bits.
bool ParseIntText(const QString &text, int *out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    int i = 0;
    if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-'))
        i = 1;
    if (i >= t.size())
        return false;
    for (int j = i; j < t.size(); ++j)
        if (t[j] < QLatin1Char('0') || t[j] > QLatin1Char('9'))
            return false;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    *out = int(v);
    return true;
}

// A float written with the regional decimal separator only (no grouping, no
// other separator), optionally with an exponent.
bool ParseRegionalFloatStrict(const QString &text, const TFormatSettings &fs, double *out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    QString c;
    c.reserve(t.size());
    bool digit = false;
    for (QChar ch : t) {
        if (ch == fs.DecimalSeparator) {
            c += QLatin1Char('.');
        } else if (ch.isDigit() && ch.unicode() < 128) {
            digit = true;
            c += ch;
        } else if (ch == QLatin1Char('+') || ch == QLatin1Char('-') || ch == QLatin1Char('e')
                   || ch == QLatin1Char('E')) {
            c += ch;
        } else {
            return false;
        }
    }
    if (!digit)
        return false;
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

// Round half to even, the way the variant conversions round a float to an integer.
bool RoundToInt(double v, int *out)
{
    if (!std::isfinite(v))
        return false;
    const double r = std::nearbyint(v); // default rounding mode: to nearest, ties to even
    if (r < double(std::numeric_limits<int>::min()) || r > double(std::numeric_limits<int>::max()))
        return false;
    *out = int(r);
    return true;
}

// A time of day in the regional format; an hour of one digit ("9:30") counts too.
QTime ParseTimeLoose(const QString &text, const TFormatSettings &fs)
{
    QTime t = ParseTimeRegional(text, QTime(), fs);
    if (t.isValid())
        return t;
    TFormatSettings oneDigit = fs;
    oneDigit.LongTimeFormat.replace(QLatin1String("HH"), QLatin1String("H"));
    oneDigit.ShortTimeFormat.replace(QLatin1String("HH"), QLatin1String("H"));
    return ParseTimeRegional(text, QTime(), oneDigit);
}

bool IsFloatKind(quint8 t)
{
    return t == cvtFloat || t == cvtDateTime || t == cvtDate || t == cvtTime;
}

QString DateTimeText(TDateTime value)
{
    // A value whose date part is the epoch day shows only its time, a value at
    // midnight only its date.
    const QDateTime dt = DelphiToQDateTime(value);
    if (!dt.isValid())
        return FormatFloatRegional(value);
    const bool noDate = std::trunc(value) == 0.0;
    const bool noTime = dt.time() == QTime(0, 0);
    if (noDate && !noTime)
        return FormatTimeRegional(dt.time());
    return FormatDateTimeRegional(dt);
}

// Integers, dates and times in the regional format; any other kind as a float.
QString NumberText(quint8 valueType, const QVariant &value)
{
    switch (valueType) {
    case cvtInteger:
        return QString::number(value.toInt());
    case cvtDateTime:
        return DateTimeText(value.toDouble());
    case cvtDate:
        return FormatDateRegional(DelphiToQDateTime(value.toDouble()).date());
    case cvtTime:
        return FormatTimeRegional(DelphiToQDateTime(value.toDouble()).time());
    case cvtFloat:
    default:
        return FormatFloatRegional(value.toDouble());
    }
}

[[noreturn]] void ConvertFail(const TConfigElement &e, const char *to)
{
    throw EConfigConvertError(QStringLiteral("Cannot convert [%1] %2 to %3").arg(e.Section, e.Key, QLatin1String(to)));
}

// Names that would not come back from the file as the same setting.
bool UsableName(const QString &section, const QString &key)
{
    auto hasBreak = [](const QString &s) {
        return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
    };
    if (hasBreak(section) || hasBreak(key) || section.contains(QLatin1Char(']')))
        return false;
    const QString k = key.trimmed();
    if (k.isEmpty() || k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char(';')) || k.startsWith(QLatin1Char('[')))
        return false;
    return true;
}

// A value cannot span lines in the file; a line break stands there as "@vyk@",
// the form the station already uses for its one multi-line setting.
QString OneLine(QString text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    text.replace(QLatin1String("\r\n"), QLatin1String("@vyk@"));
    text.replace(QLatin1Char('\r'), QLatin1String("@vyk@"));
    text.replace(QLatin1Char('\n'), QLatin1String("@vyk@"));
    return text;
}

// The ini document as the file holds it: sections in file order, each with its
// setting lines in order. Comments, blank lines and lines before the first
// section are not kept; a section that appears twice is one section.
struct IniLine
{
    QString key;   // trimmed, before the first "="
    QString value; // trimmed, after it
    QString text;  // the line as written
};

struct IniSection
{
    QString name;
    std::vector<IniLine> lines;
};

// Case folding, ASCII (nearly every name) done here: its letters A-Z fold to a-z
// and nothing else changes, as toCaseFolded would do it.
void appendFolded(QString &out, const QString &name)
{
    for (const QChar c : name)
        if (c.unicode() >= 0x80) {
            out.append(name.toCaseFolded());
            return;
        }
    const qsizetype at = out.size();
    out.append(name);
    QChar *d = out.data() + at;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (d[i].unicode() >= 'A' && d[i].unicode() <= 'Z')
            d[i] = QChar(ushort(d[i].unicode() + ('a' - 'A')));
}


// Names as the hashes below compare them (SameName's rule).
QString FoldedName(const QString &name)
{
    QString folded;
    appendFolded(folded, name);
    return folded;
}

// Sections are found through a hash of their names, so loading and saving a file
// cost time in proportion to its size, not to its square.
struct IniDocument
{
    std::vector<IniSection> sections;
    QHash<QString, size_t> byName;

    // The section of that name, added at the end when there is none.
    IniSection &section(const QString &name)
    {
        const QString folded = FoldedName(name);
        const auto it = byName.constFind(folded);
        if (it != byName.constEnd())
            return sections[it.value()];
        byName.insert(folded, sections.size());
        sections.push_back(IniSection{name, {}});
        return sections.back();
    }
};

// A setting line as the store writes it.
IniLine SettingLine(const QString &key, const QString &value)
{
    return IniLine{key, value, key + QLatin1Char('=') + value};
}

QString DecodeIniBytes(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
        return QString::fromUtf8(bytes);
    }
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = dec.decode(bytes);
    if (!dec.hasError())
        return text;
    // Not UTF-8: an old file written in the station's ANSI code page.
    return FromAnsi(bytes);
}

// With OnlySection (folded), the lines of other sections are passed over unread.
IniDocument ParseIni(const QString &text, const QString &OnlySection = QString())
{
    IniDocument doc;
    IniSection *current = nullptr;
    bool skipping = false;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos <= n) {
        qsizetype end = pos;
        while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        const qsizetype from = pos;
        const qsizetype length = end - pos;
        if (end < n && text[end] == QLatin1Char('\r') && end + 1 < n && text[end + 1] == QLatin1Char('\n'))
            ++end;
        pos = end + 1;
        if (skipping) {
            // Only a section's head can end the skip.
            qsizetype first = from;
            while (first < from + length && text[first].isSpace())
                ++first;
            if (first == from + length || text[first] != QLatin1Char('['))
                continue;
        }
        const QString line = text.mid(from, length).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            skipping = !OnlySection.isEmpty() && FoldedName(name) != OnlySection;
            current = skipping ? nullptr : &doc.section(name);
            continue;
        }
        if (!current)
            continue;
        IniLine l;
        TConfig::SplitKeyValue(line, l.key, l.value);
        l.text = line;
        current->lines.push_back(std::move(l));
    }
    return doc;
}

QString ReadError(const QString &fileName, const QIODevice &f)
{
    return QStringLiteral("Cannot read the settings file %1: %2").arg(fileName, f.errorString());
}

QByteArray SerializeIni(const IniDocument &doc)
{
    QString out;
    for (const auto &s : doc.sections) {
        out += QLatin1Char('[') + s.name + QLatin1String("]\r\n");
        for (const auto &l : s.lines)
            out += l.text + QLatin1String("\r\n");
        out += QLatin1String("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

} // namespace

// ---------------------------------------------------------------------------
// TConfigElement

int TConfigElement::AsInteger() const
{
    int r = 0;
    switch (ValueType) {
    case cvtInteger:
        return Value.toInt();
    case cvtBoolean:
        return Value.toBool() ? 1 : 0;
    case cvtString: {
        const QString t = Value.toString();
        if (ParseIntText(t, &r))
            return r;
        double d = 0;
        if (ParseRegionalFloatStrict(t, FormatSettings(), &d) && RoundToInt(d, &r))
            return r;
        break;
    }
    default:
        if (IsFloatKind(ValueType) && RoundToInt(Value.toDouble(), &r))
            return r;
        break;
    }
    ConvertFail(*this, "integer");
}

bool TConfigElement::AsBoolean() const
{
    switch (ValueType) {
    case cvtInteger:
        return Value.toInt() != 0;
    case cvtBoolean:
        return Value.toBool();
    case cvtString: {
        const QString t = Value.toString().trimmed();
        if (SameName(t, QStringLiteral("true")))
            return true;
        if (SameName(t, QStringLiteral("false")))
            return false;
        int i = 0;
        if (ParseIntText(t, &i))
            return i != 0;
        double d = 0;
        if (ParseRegionalFloatStrict(t, FormatSettings(), &d))
            return d != 0.0;
        break;
    }
    default:
        if (IsFloatKind(ValueType))
            return Value.toDouble() != 0.0;
        break;
    }
    ConvertFail(*this, "boolean");
}

QString TConfigElement::AsString() const
{
    if (HasFileText)
        return FileText;
    switch (ValueType) {
    case cvtBoolean:
        return Value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case cvtString:
        return Value.toString();
    case cvtInteger:
    case cvtDateTime:
    case cvtDate:
    case cvtTime:
    case cvtFloat:
        return NumberText(ValueType, Value);
    default:
        break;
    }
    ConvertFail(*this, "text");
}

double TConfigElement::AsFloat() const
{
    QString t;
    try {
        t = AsString();
    } catch (const EConfigConvertError &) {
        return 0.0;
    }
    const QString ds(FormatSettings().DecimalSeparator);
    qsizetype i = t.indexOf(QLatin1Char('.'));
    if (i >= 0)
        t.replace(i, 1, ds);
    i = t.indexOf(QLatin1Char(','));
    if (i >= 0)
        t.replace(i, 1, ds);
    double d = 0;
    return ParseRegionalFloatStrict(t, FormatSettings(), &d) ? d : 0.0;
}

TDateTime TConfigElement::AsDateTime() const
{
    switch (ValueType) {
    case cvtInteger:
        return double(Value.toInt());
    case cvtString: {
        const QString t = Value.toString();
        const QDateTime dt = ParseDateTimeRegional(t, QDateTime());
        if (dt.isValid())
            return QDateTimeToDelphi(dt);
        const QTime tm = ParseTimeLoose(t, FormatSettings());
        if (tm.isValid())
            return tm.msecsSinceStartOfDay() / 86400000.0;
        double d = 0;
        if (ParseRegionalFloatStrict(t, FormatSettings(), &d))
            return d;
        break;
    }
    default:
        if (IsFloatKind(ValueType))
            return Value.toDouble();
        break;
    }
    ConvertFail(*this, "date-time");
}

TDateTime TConfigElement::AsDate() const
{
    return std::trunc(AsDateTime());
}

TDateTime TConfigElement::AsTime() const
{
    const double v = AsDateTime();
    return std::fabs(v - std::trunc(v));
}

QString TConfigElement::IniText() const
{
    if (HasFileText)
        return FileText;
    switch (ValueType) {
    case cvtBoolean:
        return Value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case cvtString:
        return OneLine(Value.toString());
    default:
        return NumberText(ValueType, Value);
    }
}

// ---------------------------------------------------------------------------
// TConfigElements

QString TConfigElements::IndexKey(const QString &section, const QString &key)
{
    QString k;
    k.reserve(section.size() + 1 + key.size());
    appendFolded(k, section);
    k.append(QChar(0));
    appendFolded(k, key);
    return k;
}

int TConfigElements::IndexOf(const QString &section, const QString &key) const
{
    const auto it = m_index.constFind(IndexKey(section, key));
    if (it == m_index.constEnd())
        return -1;
    const auto &e = *m_items[size_t(it.value())];
    return SameName(e.Section, section) && SameName(e.Key, key) ? it.value() : -1;
}

TConfigElement *TConfigElements::Find(const QString &section, const QString &key) const
{
    const int i = IndexOf(section, key);
    return i < 0 ? nullptr : m_items[size_t(i)].get();
}

TConfigElement *TConfigElements::SetValue(const QString &section, const QString &key, quint8 valueType,
                                          const QVariant &value)
{
    // The folded key is made once for the look-up and, for a new element, the index.
    const QString indexKey = IndexKey(section, key);
    TConfigElement *e = nullptr;
    const auto it = m_index.constFind(indexKey);
    if (it != m_index.constEnd()) {
        TConfigElement &found = *m_items[size_t(it.value())];
        if (SameName(found.Section, section) && SameName(found.Key, key))
            e = &found;
    }
    if (!e) {
        m_index.insert(indexKey, int(m_items.size()));
        m_items.push_back(std::make_unique<TConfigElement>());
        e = m_items.back().get();
        ++m_changes;
    } else {
        TConfigElement after;
        after.Value = value;
        after.ValueType = valueType;
        if (e->Section != section || e->Key != key || e->IniText() != after.IniText())
            ++m_changes;
    }
    e->Section = section;
    e->Key = key;
    e->Value = value;
    e->ValueType = valueType;
    e->FileText.clear();
    e->HasFileText = false;
    return e;
}

TConfigElement *TConfigElements::AddParsed(const QString &section, const QString &key, const QString &text)
{
    QVariant v;
    const quint8 t = GuessConfigValueType(text, &v);
    TConfigElement *e = SetValue(section, key, t, v);
    e->FileText = text;
    e->HasFileText = true;
    return e;
}

void TConfigElements::Clear()
{
    ++m_changes;
    m_index.clear();
    while (!m_items.empty())
        m_items.pop_back();
}

quint8 GuessConfigValueType(const QString &text, QVariant *value, const TFormatSettings &fs)
{
    QVariant dummy;
    QVariant &v = value ? *value : dummy;
    if (text == QLatin1String("0") || text == QLatin1String("1")) {
        v = QVariant(text == QLatin1String("1") ? 1 : 0);
        return cvtInteger;
    }
    // Leading zeros mean a code ("0012", a phone number), not a number.
    if (text.size() >= 2 && text[0] == QLatin1Char('0') && text[1] != QLatin1Char(',')
        && text[1] != QLatin1Char('.')) {
        v = QVariant(text);
        return cvtString;
    }
    int i = 0;
    if (ParseIntText(text, &i)) {
        v = QVariant(i);
        return cvtInteger;
    }
    if (!text.trimmed().isEmpty()) {
        const QTime tm = ParseTimeLoose(text, fs);
        if (tm.isValid()) {
            v = QVariant(tm.msecsSinceStartOfDay() / 86400000.0);
            return cvtTime;
        }
        const QDateTime dt = ParseDateTimeRegional(text, QDateTime(), fs);
        if (dt.isValid()) {
            v = QVariant(QDateTimeToDelphi(dt));
            return cvtDateTime;
        }
        double d = 0;
        if (ParseRegionalFloatStrict(text, fs, &d)) {
            v = QVariant(d);
            return cvtFloat;
        }
    }
    v = QVariant(text);
    return cvtString;
}

// ---------------------------------------------------------------------------
// TConfig

TConfig::TConfig() = default;

TConfig::~TConfig()
{
    m_elements.Clear();
}

bool TConfig::Load()
{
    switch (m_configType) {
    case ctIni:
        return LoadFromIni();
    case ctReg:
        return LoadFromRegistry();
    case ctXml:
    default:
        return true;
    }
}

bool TConfig::Save()
{
    switch (m_configType) {
    case ctIni:
        return SaveToIni();
    case ctReg:
        return SaveToRegistry();
    case ctXml:
    default:
        return true;
    }
}

void TConfig::SaveIfAutoSave()
{
    if (m_autoSave)
        Save();
}

bool TConfig::LoadFromIni()
{
    m_elements.Clear();
    m_lastError.clear();
    if (m_fileName.isEmpty()) {
        m_lastError = QStringLiteral("No settings file name given");
        return false;
    }
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        m_lastError = ReadError(m_fileName, f);
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        m_lastError = ReadError(m_fileName, f);
        return false;
    }
    const QString only = FoldedName(LoadOnlySection);
    const IniDocument doc = ParseIni(DecodeIniBytes(bytes), only);
    bool repeats = false;
    for (const auto &s : doc.sections) {
        if (!only.isEmpty() && FoldedName(s.name) != only)
            continue;
        for (const auto &l : s.lines)
            if (!l.text.isEmpty()) {
                const int before = m_elements.Count();
                m_elements.AddParsed(s.name, l.key, l.value);
                repeats = repeats || m_elements.Count() == before;
            }
    }
    // A file the store wrote itself (no repeated keys, nothing a save would tidy).
    rememberFile(only.isEmpty() && !repeats && SerializeIni(doc) == bytes);
    return true;
}

void TConfig::rememberFile(bool InOwnForm)
{
    m_fileInOwnForm = InOwnForm;
    m_changesInFile = m_elements.Changes();
    m_fileStamp = stampOf(m_fileName);
}

TConfig::TFileStamp TConfig::stampOf(const QString &fileName)
{
    TFileStamp s;
    struct stat st {};
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return s;
    s.Valid = true;
    s.Device = quint64(st.st_dev);
    s.Inode = quint64(st.st_ino);
    s.Size = quint64(st.st_size);
    s.Seconds = qint64(st.st_mtim.tv_sec);
    s.Nanoseconds = qint64(st.st_mtim.tv_nsec);
    return s;
}

namespace {

// A regular file of this process's user with the mode a private write gives (0600).
bool isOwnPrivateFile(const QString &fileName)
{
    struct stat st {};
    return ::stat(QFile::encodeName(fileName).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0600;
}

} // namespace

bool TConfig::SaveToIni()
{
    m_lastError.clear();
    if (m_fileName.isEmpty()) {
        m_lastError = QStringLiteral("No settings file name given");
        return false;
    }
    if (!LoadOnlySection.isEmpty()) {
        m_lastError = QStringLiteral("The settings were read in part (section %1) and are not written").arg(LoadOnlySection);
        return false;
    }
    // Nothing changed since the file was loaded or written in the store's own form, and
    // no one has written it since: the merge below would give its very bytes.
    if (m_fileInOwnForm && m_elements.Changes() == m_changesInFile && m_fileStamp.Valid &&
        stampOf(m_fileName) == m_fileStamp && isOwnPrivateFile(m_fileName))
        return true;
    // Settings that another program put into the file since our load stay there.
    IniDocument doc;
    QByteArray onDisk;
    const bool existed = QFileInfo::exists(m_fileName);
    if (existed) {
        QFile f(m_fileName);
        if (!f.open(QIODevice::ReadOnly)) {
            m_lastError = ReadError(m_fileName, f);
            return false;
        }
        onDisk = f.readAll();
        doc = ParseIni(DecodeIniBytes(onDisk));
    }
    // Per section: the first line of each key, and the keys the store has written
    // (their repeats further down would win on the next load over the value just
    // written, so they go).
    struct SectionKeys
    {
        QHash<QString, size_t> first;
        QHash<QString, bool> written;
    };
    std::vector<SectionKeys> keys;
    std::vector<bool> indexed;
    for (int i = 0; i < m_elements.Count(); ++i) {
        const TConfigElement &e = *m_elements.Items(i);
        IniSection &s = doc.section(e.Section);
        const size_t si = size_t(&s - doc.sections.data());
        if (si >= indexed.size())
            indexed.resize(doc.sections.size(), false);
        if (si >= keys.size())
            keys.resize(doc.sections.size());
        SectionKeys &k = keys[si];
        if (!indexed[si]) {
            indexed[si] = true;
            for (size_t l = s.lines.size(); l-- > 0;)
                k.first.insert(FoldedName(s.lines[l].key), l); // the first line of a key wins
        }
        const QString folded = FoldedName(e.Key);
        const QString value = OneLine(e.IniText());
        const auto it = k.first.constFind(folded);
        if (it == k.first.constEnd()) {
            k.first.insert(folded, s.lines.size());
            s.lines.push_back(SettingLine(e.Key, value));
            continue;
        }
        IniLine &line = s.lines[it.value()];
        // An unchanged line keeps its bytes; a changed one takes the store's names.
        if (line.key != e.Key || line.value != value)
            line = SettingLine(e.Key, value);
        k.written.insert(folded, true);
    }
    for (size_t si = 0; si < keys.size() && si < doc.sections.size(); ++si) {
        const SectionKeys &k = keys[si];
        if (k.written.isEmpty())
            continue;
        std::vector<IniLine> &lines = doc.sections[si].lines;
        std::vector<IniLine> kept;
        kept.reserve(lines.size());
        for (size_t l = 0; l < lines.size(); ++l) {
            const QString folded = FoldedName(lines[l].key);
            if (k.written.contains(folded) && k.first.value(folded) != l)
                continue;
            kept.push_back(std::move(lines[l]));
        }
        lines = std::move(kept);
    }
    QString reason;
    const QByteArray bytes = SerializeIni(doc);
    // A file that holds these very bytes already, our own and for us alone, is
    // what the write would leave: it is not written again (nor waited for on disk).
    if (existed && bytes == onDisk && isOwnPrivateFile(m_fileName)) {
        rememberFile(true);
        return true;
    }
    // The station's settings hold the database, mail, accounting and service
    // passwords: no one but the station's own account may read them.
    TWholeFileOptions options;
    options.Private = true;
    if (!WriteWholeFile(m_fileName, bytes, &reason, options)) {
        m_lastError = QStringLiteral("Cannot write the settings file %1: %2").arg(m_fileName, reason);
        return false;
    }
    rememberFile(true);
    return true;
}

bool TConfig::LoadFromRegistry()
{
    // There is no registry here: the walk finds nothing and ends silently.
    m_elements.Clear();
    m_lastError = QStringLiteral("No registry on this platform");
    return false;
}

bool TConfig::SaveToRegistry()
{
    m_lastError = QStringLiteral("No registry on this platform");
    return false;
}

namespace {

// A read gives the stored value converted, else the default; a missing key is added
// with the default when the store creates what it is asked for.
template <typename T, typename As, typename Write>
T ReadSetting(TConfig &config, const QString &section, const QString &key, const T &defaultValue, As as,
              Write write)
{
    T result = defaultValue;
    try {
        if (const TConfigElement *e = config.Elements().Find(section, key))
            result = std::invoke(as, *e);
        else if (config.AutoCreate)
            std::invoke(write, config, section, key, defaultValue);
    } catch (...) {
        result = defaultValue;
    }
    return result;
}

} // namespace

int TConfig::ReadInteger(const QString &section, const QString &key, int defaultValue)
{
    return ReadSetting(*this, section, key, defaultValue, &TConfigElement::AsInteger, &TConfig::WriteInteger);
}

bool TConfig::ReadBool(const QString &section, const QString &key, bool defaultValue)
{
    return ReadSetting(*this, section, key, defaultValue, &TConfigElement::AsBoolean, &TConfig::WriteBool);
}

double TConfig::ReadFloat(const QString &section, const QString &key, double defaultValue)
{
    return ReadSetting(*this, section, key, defaultValue, &TConfigElement::AsFloat, &TConfig::WriteFloat);
}

QString TConfig::ReadString(const QString &section, const QString &key, const QString &defaultValue)
{
    return ReadSetting(*this, section, key, defaultValue, &TConfigElement::AsString, &TConfig::WriteString);
}

QDateTime TConfig::ReadDateTime(const QString &section, const QString &key, const QDateTime &defaultValue)
{
    const QDateTime dt = DelphiToQDateTime(ReadFloat(section, key, QDateTimeToDelphi(defaultValue)));
    return dt.isValid() ? dt : defaultValue;
}

void TConfig::WriteDateTime(const QString &section, const QString &key, const QDateTime &value)
{
    WriteFloat(section, key, QDateTimeToDelphi(value));
}

namespace {

// A write sets the value with its type, unless the names would not come back from the
// file as the same setting.
void WriteSetting(TConfig &config, const QString &section, const QString &key, quint8 valueType,
                  const QVariant &value)
{
    if (!UsableName(section, key))
        return;
    config.Elements().SetValue(section, key, valueType, value);
    config.SaveIfAutoSave();
}

} // namespace

void TConfig::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteSetting(*this, section, key, cvtInteger, QVariant(value));
}

void TConfig::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteSetting(*this, section, key, cvtBoolean, QVariant(value));
}

void TConfig::WriteFloat(const QString &section, const QString &key, double value)
{
    // A NaN or infinity would not read back as a number.
    if (!std::isfinite(value))
        return;
    WriteSetting(*this, section, key, cvtFloat, QVariant(value));
}

void TConfig::WriteString(const QString &section, const QString &key, const QString &value)
{
    WriteSetting(*this, section, key, cvtString, QVariant(value));
}

bool TConfig::SplitKeyValue(const QString &line, QString &key, QString &value)
{
    if (line.isEmpty()) {
        key.clear();
        value.clear();
        return false;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) {
        key = line.trimmed();
        value.clear();
    } else {
        key = line.left(eq).trimmed();
        value = line.mid(eq + 1).trimmed();
    }
    return true;
}

void TConfig::SetFileName(const QString &value)
{
    m_fileName = value;
    SaveIfAutoSave();
}

void TConfig::SetConfigType(TConfigType value)
{
    m_configType = value;
    SaveIfAutoSave();
}

void TConfig::SetAutoSave(bool value)
{
    m_autoSave = value;
    if (value)
        Save();
}

void TConfig::SetRegKey(const QString &value)
{
    m_regKey = value;
    SaveIfAutoSave();
}

// ---------------------------------------------------------------------------

QString DefaultDataBaseUserScrambled()
{
    return TEncryptStr::EncryptText(Credentials().User);
}

QString DefaultDataBasePassScrambled()
{
    return TEncryptStr::EncryptText(Credentials().Pass);
}

void SetDefaultDataBaseCredentials(const QString &plainUser, const QString &plainPass)
{
    Credentials().User = plainUser;
    Credentials().Pass = plainPass;
}

namespace {

TAppConfigOpen openStationConfig(TConfig &config, const QString &file, QString *error, const QString &OnlySection)
{
    config.LoadOnlySection = OnlySection;
    config.SetFileName(file);
    config.SetConfigType(ctIni);
    if (!QFileInfo(file).isFile()) {
        if (error)
            *error = QStringLiteral("The settings file %1 does not exist").arg(file);
        return TAppConfigOpen::FileMissing;
    }
    config.Path = file;
    config.SetAutoSave(false);
    config.AutoCreate = true;
    if (!config.Load()) {
        if (error)
            *error = config.LastError();
        return TAppConfigOpen::LoadFailed;
    }
    if (error)
        error->clear();
    return TAppConfigOpen::Ok;
}

// The whole station file loaded on a thread of its own, with the file as it stood
// throughout that load.
struct TConfigLoadedBeside
{
    std::unique_ptr<TConfig> Config;
    QString File;
    TConfig::TFileStamp Stamp;
};

std::future<TConfigLoadedBeside> &configLoadBeside()
{
    static std::future<TConfigLoadedBeside> load;
    return load;
}

// The store loaded beside, when the file is still the one it read; else none (and the
// caller loads the file as it is now).
std::unique_ptr<TConfig> takeConfigLoadedBeside(const QString &file)
{
    if (!configLoadBeside().valid())
        return nullptr;
    TConfigLoadedBeside loaded = configLoadBeside().get();
    if (!loaded.Config || loaded.File != file || TConfig::stampOf(file) != loaded.Stamp)
        return nullptr;
    return std::move(loaded.Config);
}

} // namespace

void BeginAppConfigLoadBeside()
{
    if (configLoadBeside().valid())
        return;
    configLoadBeside() = std::async(std::launch::async, [file = StationConfigFile()] {
        TConfigLoadedBeside loaded;
        loaded.File = file;
        const TConfig::TFileStamp before = TConfig::stampOf(file);
        auto config = std::make_unique<TConfig>();
        // Whatever went wrong, or changed meanwhile, is left to the load on the main
        // thread, which tells the operator.
        if (before.Valid && openStationConfig(*config, file, nullptr, QString()) == TAppConfigOpen::Ok &&
            TConfig::stampOf(file) == before) {
            loaded.Config = std::move(config);
            loaded.Stamp = before;
        }
        return loaded;
    });
}

TAppConfigOpen OpenAppConfig(QString *error, const QString &OnlySection)
{
    delete AppConfig;
    AppConfig = nullptr;
    const QString file = StationConfigFile();
    if (OnlySection.isEmpty()) {
        if (std::unique_ptr<TConfig> loaded = takeConfigLoadedBeside(file)) {
            AppConfig = loaded.release();
            if (error)
                error->clear();
            return TAppConfigOpen::Ok;
        }
    }
    AppConfig = new TConfig();
    return openStationConfig(*AppConfig, file, error, OnlySection);
}

void FreeAppConfig()
{
    delete AppConfig;
    AppConfig = nullptr;
}

QString ConfigMultiLineToIni(const QString &text)
{
    return OneLine(text);
}

QString ConfigMultiLineFromIni(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("@vyk@"), QLatin1String("\r\n"));
    return t;
}
