/*
 * Reads tab-separated text tables into rows of one text per language and passes a change of the
 * active language on to the components that show the texts. A folder is read file by file into one
 * table, either directly or on a second thread that PrepareTextFolderBeside starts and
 * TakePreparedTextFolder collects from. Language numbers start at 1 and serve as array indexes
 * after subtracting 1, so they are range-checked first. A TsiLang looks its texts up in its own
 * table with the language its dispatcher holds; the dispatcher keeps the list of linked components
 * and calls them when that language changes.
 */
#include "core/siLang.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <algorithm>
#include <future>
#include <map>
#include <mutex>

Q_LOGGING_CATEGORY(lcTexts, "vyk.texts")

namespace {
// Turkish is a column of every table but has texts in only a few rows, so
// neither the station ini file nor the options dialog can choose it.
const std::array<TLanguageInfo, LanguageCount> kLanguages = {{
    {1, "Polski", "polish", true, true, "Polish", "Tahoma", DEFAULT_CHARSET},
    {2, "English", "english", true, true, "English", "Tahoma", DEFAULT_CHARSET},
    {3, "German", "german", true, true, "German", "Tahoma", ANSI_CHARSET},
    {4, "Czech", "czech", true, true, "Czech", "Tahoma", EASTEUROPE_CHARSET},
    {5, "Turkish", "", false, false, "", "", DEFAULT_CHARSET},
    {6, "Romanian", "romanian", true, true, "Romanian", "Tahoma", DEFAULT_CHARSET},
    {7, "Spanish", "spanish", true, true, "Spanish", "Tahoma", ANSI_CHARSET},
    {8, "Chinese", "chinese", true, true, "Chinese", "Tahoma", GB2312_CHARSET},
    {9, "Lithuanian", "lithuanian", true, true, "Lithuanian", "", DEFAULT_CHARSET},
    {10, "Hungarian", "hungarian", true, true, "Hungarian", "Tahoma", EASTEUROPE_CHARSET},
    {11, "Finnish", "finnish", true, true, "Finnish", "", DEFAULT_CHARSET},
    {12, "Estonian", "estonian", true, true, "Estonian", "", DEFAULT_CHARSET},
    {13, "Latvian", "latvian", true, true, "Latvian", "", DEFAULT_CHARSET},
    {14, "Slovak", "slovak", true, false, "", "", DEFAULT_CHARSET},
}};

// Emptiness is tested first because front() and back() need at least one character. "Yes To All"
// passes, " Ok" does not.
bool IsValidKey(const QString &key)
{
    // Dialog caption rows are keyed by names such as "Yes To All"; only blanks
    // around a key are a sign of a damaged line.
    return !key.isEmpty() && !key.front().isSpace() && !key.back().isSpace();
}
} // namespace

// The entry of language n sits at index n - 1, and LanguageInfo relies on that order.
const std::array<TLanguageInfo, LanguageCount> &Languages() { return kLanguages; }

// Checks the range alone: 5 (Turkish) passes, although nobody can choose it.
bool IsValidLanguage(int Number) { return Number >= 1 && Number <= LanguageCount; }

const TLanguageInfo &LanguageInfo(int Number)
{
    // An unknown number gets the English entry, so the reference is valid for 0 or a negative
    // number too.
    return kLanguages[size_t(IsValidLanguage(Number) ? Number - 1 : LanguageEnglish - 1)];
}

QString LanguageColumnName(int Number) { return QString::fromLatin1(LanguageInfo(Number).ColumnName); }

// ---------------------------------------------------------------------------

QString TTextTable::EscapeCell(const QString &Text)
{
    // Tabs and line ends separate cells and rows in LoadTsv, so none may stay in a cell. The
    // backslash is doubled as well, or a text holding a real backslash followed by n would come
    // back as a line break.
    QString out;
    out.reserve(Text.size());
    for (QChar c : Text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

QString TTextTable::UnescapeCell(const QString &Cell)
{
    if (!Cell.contains(QLatin1Char('\\')))
        return Cell;
    QString out;
    out.reserve(Cell.size());
    for (qsizetype i = 0; i < Cell.size(); ++i) {
        const QChar c = Cell.at(i);
        // A backslash that ends the cell has no partner and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == Cell.size()) {
            out += c;
            continue;
        }
        // Moving past the second character keeps it from starting an escape of its own: backslash,
        // backslash, n gives a backslash and an n, not a line break.
        const QChar n = Cell.at(++i);
        switch (n.unicode()) {
        case 'r': out += QLatin1Char('\r'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default: // not an escape of ours: keep both characters as written
            out += c;
            out += n;
        }
    }
    return out;
}

// Adds to the rows already loaded and returns the number of lines taken, not of keys: a key that
// appears twice counts twice. A refused line is logged, added to Errors when given, and does not
// stop the reading.
int TTextTable::LoadTsv(const QString &Text, const QString &SourceName, QStringList *Errors)
{
    auto fail = [&](int lineNo, const QString &why) {
        const QString msg = QStringLiteral("%1:%2: %3").arg(SourceName).arg(lineNo).arg(why);
        qCWarning(lcTexts).noquote() << "text table line skipped:" << msg;
        if (Errors)
            Errors->append(msg);
    };
    // Lines and cells are looked at in place: most cells of a row are empty, and only
    // a key and the texts it has become strings of their own.
    const QStringView text(Text);
    m_rows.reserve(m_rows.size() + text.count(QLatin1Char('\n')) + 1);
    int taken = 0;
    qsizetype pos = 0;
    // The last line needs no line end: end becomes the text's size, and pos then passes it and
    // ends the loop. Skipped lines count in i too, so i + 1 is the line number in messages.
    for (int i = 0; pos <= text.size(); ++i) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), pos);
        if (end < 0)
            end = text.size();
        QStringView line = text.mid(pos, end - pos);
        pos = end + 1;
        if (line.endsWith(QLatin1Char('\r'))) // a table saved with Windows line ends
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Just the first line can be the header; further down, "key" is an ordinary key.
        if (i == 0 && line.startsWith(QLatin1String("key\t")))
            continue;
        const qsizetype keyEnd = line.indexOf(QLatin1Char('\t'));
        const QString key = (keyEnd < 0 ? line : line.left(keyEnd)).toString();
        if (!IsValidKey(key)) {
            fail(i + 1, QStringLiteral("no valid key"));
            continue;
        }
        // Each tab opens one text, so this limit keeps the index c below inside the row. A line
        // with a key and no tab is taken and leaves a new key with empty texts.
        const qsizetype texts = line.count(QLatin1Char('\t'));
        if (texts > LanguageCount) {
            fail(i + 1, QStringLiteral("%1 texts for key %2, at most %3 expected").arg(texts).arg(key).arg(LanguageCount));
            continue;
        }
        TRow &row = m_rows[key];
        qsizetype cell = keyEnd;
        // cell is the position of the tab before the current text. In "ok", tab, "Tak", tab, tab,
        // "Ja" the tabs are at 2, 6 and 7: c = 0 takes "Tak", c = 1 is empty, c = 2 takes "Ja",
        // and the missing next tab (-1) ends the loop.
        for (int c = 0; cell >= 0; ++c) {
            qsizetype next = line.indexOf(QLatin1Char('\t'), cell + 1);
            const QStringView value = line.mid(cell + 1, (next < 0 ? line.size() : next) - cell - 1);
            // An empty cell leaves the text of an earlier line or file in place, so a later table
            // can replace a text but not blank it.
            if (!value.isEmpty())
                row[size_t(c)] = UnescapeCell(value.toString());
            cell = next;
        }
        ++taken;
    }
    return taken;
}

// True means the file could be read, even if some of its lines were refused; those show in Errors.
bool TTextTable::LoadTsvFile(const QString &Path, QStringList *Errors)
{
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly)) {
        const QString msg = QStringLiteral("%1: cannot be read: %2").arg(Path, f.errorString());
        qCWarning(lcTexts).noquote() << msg;
        if (Errors)
            Errors->append(msg);
        return false;
    }
    LoadTsv(QString::fromUtf8(f.readAll()), Path, Errors);
    return true;
}

int TTextTable::LoadFolder(const QString &Folder, QStringList *Errors)
{
    QDir dir(Folder);
    // Sorting by name fixes which file wins: where two give a text for the same key and language,
    // the later name replaces the earlier. A missing folder yields no names, hence 0 and no error
    // entry.
    const QStringList names = dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    int read = 0;
    for (const QString &name : names) {
        if (LoadTsvFile(dir.filePath(name), Errors))
            ++read;
    }
    return read;
}

namespace {

struct TPreparedFolder
{
    TTextTable Table;
    QStringList Errors;
};

// Guards the map, not the reading itself, which fills a table of its own.
std::mutex g_preparedMutex;
// An entry stays after its result is taken, with an invalid future, so the same folder text is not
// read a second time this way.
std::map<QString, std::future<TPreparedFolder>> g_prepared;

} // namespace

void PrepareTextFolderBeside(const QString &Folder)
{
    std::lock_guard<std::mutex> lock(g_preparedMutex);
    if (g_prepared.count(Folder))
        return;
    // The async policy starts the reading now on another thread; the default one could put it off
    // until get(). Folder is captured by copy because the caller's string may be gone by then.
    g_prepared.emplace(Folder, std::async(std::launch::async, [Folder] {
                           TPreparedFolder prepared;
                           prepared.Table.LoadFolder(Folder, &prepared.Errors);
                           return prepared;
                       }));
}

bool TakePreparedTextFolder(const QString &Folder, TTextTable &Table, QStringList *Errors)
{
    std::future<TPreparedFolder> reading;
    {
        std::lock_guard<std::mutex> lock(g_preparedMutex);
        const auto it = g_prepared.find(Folder);
        // False for a folder that was not prepared or was already taken; Table and Errors are then
        // untouched.
        if (it == g_prepared.end() || !it->second.valid())
            return false;
        // Moving the future out under the lock gives the result to one caller only. The wait in
        // get() comes after the lock is released, so other folders can be prepared or taken
        // meanwhile.
        reading = std::move(it->second);
    }
    TPreparedFolder prepared = reading.get();
    // Replaces the whole table, unlike LoadFolder, which adds to it.
    Table = std::move(prepared.Table);
    if (Errors)
        Errors->append(prepared.Errors);
    return true;
}

bool TTextTable::HasKey(const QString &Key) const { return m_rows.contains(Key); }

// No fallback here: an unknown key, a bad language number and a missing translation all give an
// empty string.
QString TTextTable::Text(const QString &Key, int Language) const
{
    if (!IsValidLanguage(Language))
        return QString();
    auto it = m_rows.constFind(Key);
    return it == m_rows.cend() ? QString() : it->at(size_t(Language - 1));
}

QString TTextTable::GetTextOrDefault(const QString &Key, int Language) const
{
    auto it = m_rows.constFind(Key);
    if (it == m_rows.cend())
        return QString();
    if (IsValidLanguage(Language) && !it->at(size_t(Language - 1)).isEmpty())
        return it->at(size_t(Language - 1));
    // Index 0 is Polish, used when the language has no text for the key or its number is out of
    // range. The result can still be empty if Polish has none.
    return it->at(0);
}

QStringList TTextTable::Keys() const
{
    QStringList keys = m_rows.keys();
    keys.sort();
    return keys;
}

// ---------------------------------------------------------------------------

TsiLangDispatcher::TsiLangDispatcher(QObject *Parent)
    : QObject(Parent)
{
}

void TsiLangDispatcher::SetActiveLanguage(int Language)
{
    if (!IsValidLanguage(Language)) {
        qCWarning(lcTexts) << "language number refused:" << Language;
        return;
    }
    if (Language == m_activeLanguage)
        return;
    // Set before the components are called, since they ask the dispatcher for the active language
    // when they look up texts.
    m_activeLanguage = Language;
    // The text forms refill their variables before any window redraws with them.
    const auto components = m_components; // a handler may link or unlink
    for (const QPointer<TsiLang> &c : components) {
        // A component destroyed by an earlier handler in this loop has a null pointer in the copy.
        if (c)
            c->LanguageSwitched(Language);
    }
    Q_EMIT languageChanged(Language);
}

void TsiLangDispatcher::Link(TsiLang *Component)
{
    // A second link is ignored, so a component is called once per change.
    if (!Component || m_components.contains(Component))
        return;
    m_components.append(Component);
}

void TsiLangDispatcher::Unlink(TsiLang *Component)
{
    // Works from the TsiLang destructor too: QPointers are cleared later, in QObject's destructor,
    // so the entry still matches.
    m_components.removeAll(Component);
    m_components.removeAll(nullptr);
}

int TsiLangDispatcher::LinkedCount() const
{
    return int(std::count_if(m_components.begin(), m_components.end(), [](const auto &p) { return !p.isNull(); }));
}

// ---------------------------------------------------------------------------

TsiLang::TsiLang(QObject *Owner, TsiLangDispatcher *Dispatcher)
    : QObject(Owner)
{
    SetLangDispatcher(Dispatcher);
}

TsiLang::~TsiLang()
{
    if (m_dispatcher)
        m_dispatcher->Unlink(this);
}

void TsiLang::SetLangDispatcher(TsiLangDispatcher *Dispatcher)
{
    if (m_dispatcher == Dispatcher)
        return;
    // The old link is removed before the pointer is overwritten, or the old dispatcher would go on
    // calling this component. Linking does not refill texts; that happens at the next language
    // change.
    if (m_dispatcher)
        m_dispatcher->Unlink(this);
    m_dispatcher = Dispatcher;
    if (m_dispatcher)
        m_dispatcher->Link(this);
}

// Without a dispatcher the language is Polish, not the English that LanguageInfo falls back to.
int TsiLang::ActiveLanguage() const { return m_dispatcher ? m_dispatcher->ActiveLanguage() : LanguagePolish; }

QString TsiLang::GetTextOrDefault(const QString &Key) const { return Table.GetTextOrDefault(Key, ActiveLanguage()); }

void TsiLang::LanguageSwitched(int Language)
{
    // The form's variables are refilled before the signal, so its handlers find the new texts.
    if (m_form && m_translate)
        m_translate(*this, m_form);
    Q_EMIT OnChangeLanguage(Language);
}

// Outside any namespace, as the resource initialiser requires.
void InitTextResources()
{
    // The static's initialiser runs once, even with several threads; later calls do nothing.
    static const bool done = [] {
        Q_INIT_RESOURCE(vykTexts);
        return true;
    }();
    (void)done;
}
