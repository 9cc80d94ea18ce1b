#pragma once
// Translation tables and the language switch behind them.
//
// A table keeps, for each key, one text per interface language (fourteen,
// numbered from 1 = Polish). Tables are plain UTF-8 text files, one row per
// line: the key, then the fourteen texts, separated by tabs. Inside a text a
// line break is written \r and \n, a tab \t and a backslash \\. A first line
// starting with "key<TAB>" names the columns and is skipped, as are empty lines
// and lines starting with "#".
//
// A form's own captions can come from a table too: the key is the object name
// of the widget or action (the form's own name for its title), "<name>.Hint"
// gives its tool tip and "<name>.Items" the item texts of a combo box, one per
// line. TsiLang::SetTranslatedForm applies them now and after every switch.
//
// A component (TsiLang) holds the table of one form and is linked to the one
// dispatcher (TsiLangDispatcher); setting the dispatcher's language makes every
// linked component raise OnChangeLanguage, in the order they were linked, and
// then the dispatcher raises languageChanged for every window that follows it.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <QHash>

constexpr int LanguageCount = 14;
constexpr int LanguagePolish = 1;
constexpr int LanguageEnglish = 2;
constexpr int LanguageSlovak = 14;

// Character sets as the Windows font API numbers them; they only matter to
// code that hands texts to devices or printers that need one.
enum TFontCharSet : int {
    DEFAULT_CHARSET = 1,
    ANSI_CHARSET = 0,
    EASTEUROPE_CHARSET = 238,
    GB2312_CHARSET = 134,
};

struct TLanguageInfo
{
    int Number;             // 1 .. 14, the dispatcher's language number
    const char *ColumnName; // the column's name in every translation table
    const char *IniValue;   // Params lang value that selects it at start-up; "" for none
    bool ChosenAtStartup;   // reachable through Params lang
    bool OfferedInOptions;  // offered by the options dialog's language list
    const char *OptionsName; // the options dialog's name for it; "" when not offered
    const char *FontName;   // the font the forms use for it; "" for the form's own
    int CharSet;            // TFontCharSet
};

// The fourteen languages in number order. LanguageInfo(n) for n outside 1..14
// gives the English entry.
const std::array<TLanguageInfo, LanguageCount> &Languages();
const TLanguageInfo &LanguageInfo(int Number);
QString LanguageColumnName(int Number);
bool IsValidLanguage(int Number);

// ---------------------------------------------------------------------------

class TTextTable
{
public:
    using TRow = std::array<QString, LanguageCount>;

    // Merges the rows of one table text. A key already present keeps its texts
    // where the new row's cell is empty, and takes the new row's text where it
    // is not, so a later table file can fill or correct a few cells. Malformed
    // lines (no key, blanks around the key, more than fourteen texts) are skipped;
    // each is described in Errors. Returns the number of rows taken.
    int LoadTsv(const QString &Text, const QString &SourceName, QStringList *Errors = nullptr);
    // Reads one UTF-8 file; false when it cannot be read.
    bool LoadTsvFile(const QString &Path, QStringList *Errors = nullptr);
    // Every *.tsv file of a folder (a resource folder such as ":/texts/res"
    // works too), in file-name order. Returns the number of files read.
    int LoadFolder(const QString &Folder, QStringList *Errors = nullptr);

    bool HasKey(const QString &Key) const;
    // The cell itself: empty when the key has no row or no text there.
    QString Text(const QString &Key, int Language) const;
    // The text the program shows: the key's text in Language; when that is
    // empty, its Polish text; the empty text when the table has no row for it.
    QString GetTextOrDefault(const QString &Key, int Language) const;
    int Count() const { return int(m_rows.size()); }
    QStringList Keys() const; // sorted
    void Clear() { m_rows.clear(); }

    // Escaping of one cell, exposed for the tools that write tables.
    static QString EscapeCell(const QString &Text);
    static QString UnescapeCell(const QString &Cell);

private:
    QHash<QString, TRow> m_rows;
};

// A start reads the text forms' table folders on threads of their own while it does
// what comes before the forms. PrepareTextFolderBeside begins reading a folder
// (once per folder; later calls do nothing). TakePreparedTextFolder gives the table
// read from it and its errors, waiting for the reading when it comes first, and
// true; false when no reading of that folder was begun or it was taken already.
// A form takes it only into an empty table, so the rows are those LoadFolder would
// have read there.
void PrepareTextFolderBeside(const QString &Folder);
bool TakePreparedTextFolder(const QString &Folder, TTextTable &Table, QStringList *Errors);

class TsiLang;

class TsiLangDispatcher : public QObject
{
    Q_OBJECT
public:
    explicit TsiLangDispatcher(QObject *Parent = nullptr);

    int ActiveLanguage() const { return m_activeLanguage; }
    // Switches the program to Language (1 .. 14): every linked component first,
    // then languageChanged. Setting the language already active does nothing; a
    // number outside 1 .. 14 is refused with a logged warning.
    void SetActiveLanguage(int Language);
    int NumOfLanguages() const { return LanguageCount; }

    void Link(TsiLang *Component);
    void Unlink(TsiLang *Component);
    int LinkedCount() const;

Q_SIGNALS:
    void languageChanged(int Language);

private:
    int m_activeLanguage = LanguagePolish;
    QList<QPointer<TsiLang>> m_components;
};

// The translation component of one form: its table and its link.
class QWidget;

class TsiLang : public QObject
{
    Q_OBJECT
public:
    explicit TsiLang(QObject *Owner, TsiLangDispatcher *Dispatcher = nullptr);
    ~TsiLang() override;

    TTextTable Table;

    TsiLangDispatcher *LangDispatcher() const { return m_dispatcher; }
    void SetLangDispatcher(TsiLangDispatcher *Dispatcher);
    // The dispatcher's language, or Polish while not linked.
    int ActiveLanguage() const;
    QString GetTextOrDefault(const QString &Key) const;

    // The form whose captions this component translates (see the top of this
    // file); applied at once and before every OnChangeLanguage. These three are
    // defined with the core's windows (core/widgets/siLangForms.cpp).
    void SetTranslatedForm(QWidget *Form);
    QWidget *TranslatedForm() const;
    // Applies the table to Form's captions, tool tips and combo items in the
    // active language. Widgets without a row keep their texts.
    void TranslateForm(QWidget *Form) const;

Q_SIGNALS:
    // Raised by the dispatcher after a language switch, once the form's
    // captions are translated.
    void OnChangeLanguage(int Language);

private:
    friend class TsiLangDispatcher;
    void LanguageSwitched(int Language);
    QPointer<TsiLangDispatcher> m_dispatcher;
    QPointer<QObject> m_form;
    // Set by SetTranslatedForm: translates m_form after a switch.
    void (*m_translate)(const TsiLang &, QObject *) = nullptr;
};

// Registers the program's built-in text tables (the :/texts resources). Safe to
// call any number of times; the text forms call it before loading.
void InitTextResources();
