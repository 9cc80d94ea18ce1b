// Interface and constant texts: the tables built into the program, the text
// variables, the language switch and the language choice of the station.
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/siLang.h"
#include "core/vykConfig.h"
#include "core/vykConst.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"

#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

#include "texts_expected.inc"
#include "core/widgets/vykUtilsWidgets.h"

// Readable failure messages for texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
// PrintTo stands inside Qt's namespace because GoogleTest finds it by argument-dependent lookup on
// QString.
QT_END_NAMESPACE

namespace {

// One expected row, its texts in UTF-8. An empty English text is a statement too: the test of the
// English switch then expects the Polish one.
struct TExpected
{
    const char *Key;
    const char *Polish;
    const char *English;
};

// The two lists stay apart because their keys are looked up by different functions,
// ResourceTextVariable() and ConstTextVariable().
const TExpected kResExpected[] = {VYK_RES_EXPECTED};
const TExpected kConstExpected[] = {VYK_CONST_EXPECTED};
// Texts of the login window and the options dialog's language change.
const TExpected kShellExpected[] = {
    {"strtxtChangeLang_Qst", "Czy na pewno chcesz zmienić język interfejsu ?", "Do you really want to change language ?"},
    {"strtxtNoLogin", "Podaj login!", "Enter login!"},
    {"strtxtLogInfo_LoginFailed", "Błąd logowania", "Login error"},
    {"strtxtLogInfo_LoginOKAsUser", "Zalogowano jako użytkownik", "Login as user"},
    {"strtxtLogInfo_LoginOKAsAdmin", "Zalogowano jako administrator", "Login as administrator"},
    {"strtxtWaitForStability", "Oczekiwanie na stabilny pomiar", "Waiting for stable weight"},
};

// Reads a narrow literal as UTF-8, which the Polish letters in the expected texts need.
QString U(const char *s) { return QString::fromUtf8(s); }

// A fresh dispatcher and both text forms, as the main window creates them.
class TextsTest : public ::testing::Test
{
protected:
    // The dispatcher comes first because the text forms attach their components to it. The check
    // before it stops a case that would start with a dispatcher left by another one; it also
    // relies on the delete in TearDown leaving the global pointer null.
    void SetUp() override
    {
        ASSERT_EQ(ModuleDispacher, nullptr);
        EnsureModuleDispacher();
        formConst = std::make_unique<TFormConst>();
        formRes = std::make_unique<TFormRes>();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp, so the forms can still detach from a living
        // dispatcher.
        formRes.reset();
        formConst.reset();
        delete ModuleDispacher;
    }
    std::unique_ptr<TFormConst> formConst;
    std::unique_ptr<TFormRes> formRes;
};

TEST(TextKeys, EveryKeyHasItsVariable)
{
    const QStringList &res = ResourceTextKeys();
    // Subsystems add their own keys at the end of the shared list: at least the
    // first table's keys, each once.
    EXPECT_GE(res.size(), 1689);
    // A set drops repeated keys, so a key listed twice makes the two sizes differ.
    EXPECT_EQ(QSet<QString>(res.begin(), res.end()).size(), res.size());
    const QStringList &cons = ConstTextKeys();
    // An exact count, unlike the one above: a new constant text has to be entered here as well.
    EXPECT_EQ(cons.size(), 129);
    for (const QString &k : res)
        EXPECT_NE(ResourceTextVariable(k), nullptr) << k.toStdString();
    // Numbered families keep the width of their numbers and skip their gaps.
    const struct {
        const char *Key;
        // Says whether the lookup has to find a variable. Gaps are tried beside their neighbours:
        // 079 and 081 exist, 080 does not.
        bool Present;
    } cases[] = {
        {"strtxt_LCD_DISPLAY_001", true}, {"strtxt_LCD_DISPLAY_079", true}, {"strtxt_LCD_DISPLAY_080", false},
        {"strtxt_LCD_DISPLAY_081", true}, {"strtxt_LCD_DISPLAY_094", false}, {"strtxt_LCD_DISPLAY_124", true},
        {"strtxt_00003", true},           {"strtxt_00004", false},          {"strtxt_00015", true},
        {"strtxtVST_007", false},         {"strtxtVST_056", true},          {"strtxtCanalNumber4", true},
        {"strtxt1200", true},             {"strtxt19200", true},            {"strtxtSort5", true},
        {"strtxtSort3", false},           {"strtxtAxaptaService_09", true}, {"strtxtAxaptaService_9", false},
        {"strLP", true},                  {"strtxtZstOpak", true},          {"strtxtAbout", true},
    };
    // Comparing with nullptr first lets one line cover the found and the missing keys. The digits
    // must match exactly: strtxtAxaptaService_09 is found and strtxtAxaptaService_9 is not.
    for (const auto &c : cases)
        EXPECT_EQ(ResourceTextVariable(U(c.Key)) != nullptr, c.Present) << c.Key;
    // A constant's key is unknown to the resource lookup, and the constant lookup returns the
    // address of the global variable itself, not of a copy.
    EXPECT_EQ(ResourceTextVariable(QStringLiteral("strKG_CONST_SMALL")), nullptr);
    EXPECT_EQ(ConstTextVariable(QStringLiteral("strKG_CONST_SMALL")), &strKG_CONST_SMALL);
    EXPECT_NE(ConstTextVariable(QStringLiteral("strBLANK_BOX")), nullptr);
    EXPECT_EQ(ConstTextVariable(QStringLiteral("strCUSTOMER_TITLE")), nullptr);
}

// Uses no fixture, because the variables have to be seen with no form alive. It also fails when an
// earlier case leaves its texts behind.
TEST(TextKeys, EmptyBeforeTheFormsExist)
{
    EXPECT_TRUE(strtxtNoStable.isEmpty());
    EXPECT_TRUE(strKG_CONST_SMALL.isEmpty());
}

TEST_F(TextsTest, PolishWhenCreated)
{
    EXPECT_EQ(ModuleDispacher->ActiveLanguage(), 1);
    for (const TExpected &e : kResExpected)
        EXPECT_EQ(*ResourceTextVariable(U(e.Key)), U(e.Polish)) << e.Key;
    for (const TExpected &e : kShellExpected)
        EXPECT_EQ(*ResourceTextVariable(U(e.Key)), U(e.Polish)) << e.Key;
    for (const TExpected &e : kConstExpected)
        EXPECT_EQ(*ConstTextVariable(U(e.Key)), U(e.Polish)) << e.Key;
    // A table line rejected while the forms loaded shows up here with its message, even if none of
    // the expected texts depends on it.
    EXPECT_TRUE(formRes->LoadErrors.isEmpty()) << formRes->LoadErrors.join('\n').toStdString();
    EXPECT_TRUE(formConst->LoadErrors.isEmpty()) << formConst->LoadErrors.join('\n').toStdString();
}

TEST_F(TextsTest, EnglishAfterSwitchWithPolishWhereEnglishIsEmpty)
{
    ModuleDispacher->SetActiveLanguage(LanguageEnglish);
    // These texts must all have an English version, so they are compared without the fallback that
    // the two loops below allow.
    for (const TExpected &e : kShellExpected)
        EXPECT_EQ(*ResourceTextVariable(U(e.Key)), U(e.English)) << e.Key;
    for (const TExpected &e : kResExpected) {
        // The first character of an empty C string is zero, so this picks the Polish text just
        // when the English cell is empty.
        const QString want = *e.English ? U(e.English) : U(e.Polish);
        EXPECT_EQ(*ResourceTextVariable(U(e.Key)), want) << e.Key;
    }
    for (const TExpected &e : kConstExpected) {
        const QString want = *e.English ? U(e.English) : U(e.Polish);
        EXPECT_EQ(*ConstTextVariable(U(e.Key)), want) << e.Key;
    }
    EXPECT_EQ(strDB_CONFIG_APP, QStringLiteral("Ketril.exe"));
    EXPECT_EQ(strtxtCSV, QStringLiteral("csv"));
    // Switching back proves that the Polish texts are filled in again and no English one stays
    // behind.
    ModuleDispacher->SetActiveLanguage(LanguagePolish);
    EXPECT_EQ(strtxtNoStable, U("BRAK STABILNEGO POMIARU"));
}

TEST_F(TextsTest, SwitchRefillsBeforeOneSignal)
{
    QSignalSpy spy(ModuleDispacher, &TModuleDispacher::languageChanged);
    QString seen;
    // The slot copies one text of each form at the moment of the signal. Were the signal sent
    // before both forms had refilled their variables, seen would hold Polish.
    QObject::connect(ModuleDispacher, &TModuleDispacher::languageChanged, ModuleDispacher,
                     [&](int) { seen = strtxtNoStable + QLatin1Char('|') + strNO_TRANSMISSION_WITH_SCALE; });
    // Switched through the inner dispatcher, not through ModuleDispacher's own method, so the
    // signal has to come this way too.
    ModuleDispacher->siLangDispatcher->SetActiveLanguage(LanguageEnglish);
    ASSERT_EQ(spy.count(), 1);
    // The signal carries the number of the new language.
    EXPECT_EQ(spy.at(0).at(0).toInt(), 2);
    EXPECT_EQ(seen, QStringLiteral("LACK OF STABLE MEASUREMENT|LACK OF CONNECTION BETWEEN PC AND INDICATOR"));
    ModuleDispacher->SetActiveLanguage(LanguageEnglish); // already active
    EXPECT_EQ(spy.count(), 1);
    // 0 and 15 lie just outside the languages 1 to 14. They are ignored: no signal, and English
    // stays active.
    ModuleDispacher->SetActiveLanguage(0);
    ModuleDispacher->SetActiveLanguage(15);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(ModuleDispacher->ActiveLanguage(), 2);
}

TEST_F(TextsTest, LanguagesWithoutTheirOwnTextShowPolish)
{
    // Turkish has texts in only a few rows; nearly everything falls back.
    ModuleDispacher->SetActiveLanguage(5);
    EXPECT_EQ(strtxtNoStable, U("BRAK STABILNEGO POMIARU"));
    // The two leading blanks belong to the text and have to survive the fallback as well.
    EXPECT_EQ(strOPT_INVOICE, U("  Obsługa faktur"));
    ModuleDispacher->SetActiveLanguage(LanguageSlovak);
    EXPECT_EQ(strtxtWait, U("Czekaj ..."));
}

TEST_F(TextsTest, KeysWithoutRowStayEmptyInEveryLanguage)
{
    // The program has a variable for each of these keys but the table has no row. An empty
    // variable is therefore the right result, not a failed load.
    const char *noRow[] = {"strtxtAbout", "strtxtAboutOv", "strtxtAboutWaga", "strtxtFormInvoice_016",
                           "strtxtFormInvoice_017", "strtxtTaraEldat", "strtxtValueBruttoDoubleWeightRaw",
                           "strtxtValueInnerWeight", "strtxtValueNettoDoubleWeightRaw", "strtxtValueTaraDoubleWeightRaw",
                           "strtxtWgtValueForCanal", "strtxtZeroKg"};
    // Repeated after each switch, since a refill could put a fallback or a text of the former
    // language into such a variable.
    for (int lang : {1, 2, 3}) {
        ModuleDispacher->SetActiveLanguage(lang);
        for (const char *k : noRow) {
            EXPECT_FALSE(formRes->siLang_FormRes->Table.HasKey(U(k))) << k;
            EXPECT_TRUE(ResourceTextVariable(U(k))->isEmpty()) << k;
        }
        EXPECT_TRUE(strBLANK_BOX.isEmpty());
        EXPECT_FALSE(formConst->siLang_FormConst->Table.HasKey(QStringLiteral("strBLANK_BOX")));
    }
    // An unknown key gives an empty text, not the key itself, so it would not appear on a screen.
    EXPECT_EQ(formRes->siLang_FormRes->GetTextOrDefault(QStringLiteral("strNoSuchKey")), QString());
}

TEST_F(TextsTest, LineBreaksAndBlanksAreKept)
{
    // Line breaks are kept as each cell writes them: the Polish text has a bare LF and the English
    // one of the same key CR LF. Nothing may bring them to one form.
    EXPECT_EQ(strtxtHEADER_WGT_1, U("WAŻENIE 1\n(BRUTTO)"));
    EXPECT_EQ(strtxtHEADER_WGT_2, U("WAŻENIE 2\n(TARA)"));
    EXPECT_EQ(strOPT_COINTAINER, U(" Ważenie kontenerów"));
    // The run of blanks before the colon and the one after it are part of the text, so neither
    // trimming nor collapsing is allowed.
    EXPECT_EQ(strMASS_BOX_RAW_PRINT, U("MASA OPAKOWAŃ       : "));
    ModuleDispacher->SetActiveLanguage(LanguageEnglish);
    EXPECT_EQ(strtxtHEADER_WGT_1, U("WEIGHING 1\r\n(GROSS)"));
    EXPECT_EQ(strNO_TARA, U(" - - - - "));
}

TEST_F(TextsTest, ClosingTheFormsClearsTheVariables)
{
    // Asserted first, because the checks for empty variables below would prove nothing if the
    // texts had never been filled.
    ASSERT_FALSE(strtxtNoStable.isEmpty());
    formRes.reset();
    formConst.reset();
    EXPECT_TRUE(strtxtNoStable.isEmpty());
    EXPECT_TRUE(strKG_CONST_SMALL.isEmpty());
    // Destroying a form has to unlink its component. A link left here would make the switch below
    // reach a destroyed object.
    EXPECT_EQ(ModuleDispacher->siLangDispatcher->LinkedCount(), 0);
    ModuleDispacher->SetActiveLanguage(LanguageEnglish); // no component left to reach
    EXPECT_TRUE(strtxtNoStable.isEmpty());
}

TEST(TextTable, LookupRules)
{
    TTextTable t;
    QStringList errors;
    // The doubled backslashes give the table a backslash and a letter, which the loader has to
    // turn into a line break or tab. The plain \t and \n are real separators of cells and rows.
    const QString text = QStringLiteral(
        "key\tPolski\tEnglish\tGerman\n"
        "# a comment line\n"
        "\n"
        "strA\tpl A\ten A\r\n" // saved with Windows line ends
        "strB\tpl B\t\tde B\n"
        "strC\tline 1\\r\\nline 2\\tTab\\\\\tonly LF\\n\n"
        "strD\n"
        " bad key\tx\n"
        "\tno key\n"
        "strE\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\n");
    // Taken are strA to strD. The three errors are the key with a leading blank, the empty key and
    // strE with its 15 texts; the header, the comment and the blank line are neither counted nor
    // reported.
    EXPECT_EQ(t.LoadTsv(text, QStringLiteral("mem"), &errors), 4);
    EXPECT_EQ(errors.size(), 3) << errors.join('\n').toStdString();
    // The CR of the Windows line end must not stay on the last cell.
    EXPECT_EQ(t.GetTextOrDefault(QStringLiteral("strA"), 2), QStringLiteral("en A"));
    // strB has an empty English cell, a German text and no cell at all for language 14. An empty
    // and an absent cell both give the Polish text.
    EXPECT_EQ(t.GetTextOrDefault(QStringLiteral("strB"), 2), QStringLiteral("pl B"));
    EXPECT_EQ(t.GetTextOrDefault(QStringLiteral("strB"), 3), QStringLiteral("de B"));
    EXPECT_EQ(t.GetTextOrDefault(QStringLiteral("strB"), 14), QStringLiteral("pl B"));
    EXPECT_EQ(t.GetTextOrDefault(QStringLiteral("strC"), 1), QStringLiteral("line 1\r\nline 2\tTab\\"));
    EXPECT_EQ(t.GetTextOrDefault(QStringLiteral("strC"), 2), QStringLiteral("only LF\n"));
    // A key alone on its line is a valid row: it is known but has no text in any language.
    EXPECT_TRUE(t.HasKey(QStringLiteral("strD")));
    EXPECT_EQ(t.GetTextOrDefault(QStringLiteral("strD"), 2), QString());
    EXPECT_EQ(t.GetTextOrDefault(QStringLiteral("strMissing"), 1), QString());
    // A row with too many texts is dropped whole, not cut to its first 14.
    EXPECT_FALSE(t.HasKey(QStringLiteral("strE")));
    // Language 0 is below the first one and gives an empty text.
    EXPECT_EQ(t.Text(QStringLiteral("strA"), 0), QString());

    // A later table fills and corrects single cells and keeps the rest.
    EXPECT_EQ(t.LoadTsv(QStringLiteral("strB\t\ten B\nstrA\tnew pl A\n"), QStringLiteral("more")), 2);
    EXPECT_EQ(t.GetTextOrDefault(QStringLiteral("strB"), 2), QStringLiteral("en B"));
    EXPECT_EQ(t.GetTextOrDefault(QStringLiteral("strB"), 1), QStringLiteral("pl B"));
    EXPECT_EQ(t.GetTextOrDefault(QStringLiteral("strA"), 1), QStringLiteral("new pl A"));
    EXPECT_EQ(t.GetTextOrDefault(QStringLiteral("strA"), 2), QStringLiteral("en A"));
}

// Where lines and cells begin and end: a last line without its line end, a row of
// empty cells, fourteen texts (the most a row holds), a text after empty cells.
TEST(TextTable, LinesAndCellsAtTheirEdges)
{
    struct TCase
    {
        const char *text;
        // The number LoadTsv has to return: a row of nothing but empty cells still counts as 1, a
        // comment as 0.
        int taken;
        const char *key;
        int language;
        const char *expected;
    };
    // The second case ends in a CR with no LF after it, which must go as well. In the last one
    // nothing is taken, so the lookup meets an unknown key.
    const TCase cases[] = {
        {"strA\tpl A\ten A", 1, "strA", 2, "en A"},
        {"strA\tpl A\r", 1, "strA", 1, "pl A"},
        {"strA\t\t\t\n", 1, "strA", 2, ""},
        {"strA\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\n", 1, "strA", 14, "14"},
        {"strA\t\t\t\tcs A\n", 1, "strA", 4, "cs A"},
        {"key\tPolski\nstrA\tpl A", 1, "strA", 1, "pl A"},
        {"\n\n#\tx\n", 0, "strA", 1, ""},
    };
    for (const TCase &c : cases) {
        TTextTable t;
        QStringList errors;
        EXPECT_EQ(t.LoadTsv(QString::fromUtf8(c.text), QStringLiteral("mem"), &errors), c.taken) << c.text;
        EXPECT_TRUE(errors.isEmpty()) << c.text;
        // Text() reads the cell without the Polish fallback, so an empty cell or a shifted column
        // cannot hide behind a Polish text.
        EXPECT_EQ(t.Text(QString::fromLatin1(c.key), c.language), QString::fromUtf8(c.expected)) << c.text;
    }
    TTextTable t;
    QStringList errors;
    // The bad row is the last and has no line end. The row before it is still taken, hence 1, and
    // the message gives the source name, the line counted from 1 and the number of texts.
    EXPECT_EQ(t.LoadTsv(QStringLiteral("strA\tpl\nstrB\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15"),
                        QStringLiteral("mem"), &errors),
              1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0), QStringLiteral("mem:2: 15 texts for key strB, at most 14 expected"));
}

TEST(TextTable, EscapingRoundTrips)
{
    // Holds a backslash, CR LF, a tab, a lone LF and a lone CR, and at the end a backslash
    // followed by the letter n. That last pair has to come back as two characters and not as a
    // line break.
    const QString s = QStringLiteral("a\\b\r\nc\td\n\re \\n");
    EXPECT_EQ(TTextTable::UnescapeCell(TTextTable::EscapeCell(s)), s);
    // A tab left in the cell would be read as the start of the next one.
    EXPECT_FALSE(TTextTable::EscapeCell(s).contains(QLatin1Char('\t')));
    // Unknown pairs such as \% and \q, and a backslash at the very end, stay as they are written.
    EXPECT_EQ(TTextTable::UnescapeCell(QStringLiteral("50\\% \\q end\\")), QStringLiteral("50\\% \\q end\\"));
}

TEST(TextTable, UnreadableFileIsReported)
{
    TTextTable t;
    QStringList errors;
    // A missing file is reported by the result and by one error. A missing folder gives 0, and its
    // error list may be left out.
    EXPECT_FALSE(t.LoadTsvFile(QStringLiteral("/nonexistent/x.tsv"), &errors));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(t.LoadFolder(QStringLiteral("/nonexistent")), 0);
}

// A folder read beside the start gives the table and the errors LoadFolder gives,
// once; a folder nobody began reading is not given.
TEST(TextTable, AFolderReadBesideIsTheFolderLoadedOnce)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString dir = folder.path();
    {
        // The block ends the life of both files, which flushes and closes them before the folder
        // is read.
        QFile a(dir + QStringLiteral("/a.tsv"));
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write("key\tpl\ten\nstrA\tpl A\ten A\n bad\tx\n");
        QFile b(dir + QStringLiteral("/b.tsv"));
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        // Changes only the English cell of strA: the row's Polish cell is empty, and "pl A" from
        // a.tsv has to stay.
        b.write("strA\t\tnew en A\nstrB\tpl B\n");
    }
    TTextTable loaded;
    QStringList loadErrors;
    ASSERT_EQ(loaded.LoadFolder(dir, &loadErrors), 2);

    TTextTable other;
    // Nothing has been prepared for this folder yet, so the call must refuse and not read the
    // folder itself. A null error list is accepted.
    EXPECT_FALSE(TakePreparedTextFolder(dir, other, nullptr));
    PrepareTextFolderBeside(dir);
    PrepareTextFolderBeside(dir); // a second call reads nothing more
    TTextTable prepared;
    // Starts with an entry of its own to show that the folder's errors are added after it and do
    // not replace the list.
    QStringList errors{QStringLiteral("before")};
    ASSERT_TRUE(TakePreparedTextFolder(dir, prepared, &errors));
    EXPECT_EQ(prepared.Keys(), loaded.Keys());
    // Compared cell by cell with Text(), since a fallback could cover a cell that only one of the
    // tables has.
    for (const QString &key : loaded.Keys())
        for (int language = 1; language <= LanguageCount; ++language)
            EXPECT_EQ(prepared.Text(key, language), loaded.Text(key, language)) << key.toStdString();
    EXPECT_EQ(errors, QStringList{QStringLiteral("before")} + loadErrors);
    // The text of b.tsv wins over that of a.tsv, so the files were read in this order.
    EXPECT_EQ(prepared.GetTextOrDefault(QStringLiteral("strA"), 2), QStringLiteral("new en A"));
    // The first take used the prepared table up.
    EXPECT_FALSE(TakePreparedTextFolder(dir, other, nullptr));
}

// Every table file in the source tree is built in, and every built-in table
// reads without a rejected line.
TEST(TextTable, EveryTableFileIsBuiltIn)
{
    const QString root = QStringLiteral(VYK_SOURCE_DIR "/core");
    QFile qrc(root + QStringLiteral("/vykTexts.qrc"));
    ASSERT_TRUE(qrc.open(QIODevice::ReadOnly));
    const QString listing = QString::fromUtf8(qrc.readAll());
    QDirIterator it(root + QStringLiteral("/texts"), {QStringLiteral("*.tsv")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString rel = QDir(root).relativeFilePath(it.next());
        // The path has to fill a whole element of the listing, from > to <, so a longer path that
        // merely contains it does not count.
        EXPECT_TRUE(listing.contains(QStringLiteral(">") + rel + QStringLiteral("<"))) << rel.toStdString();
        ++files;
    }
    // Without a lower bound the loop would pass on a wrong or empty folder.
    EXPECT_GE(files, 3);
    InitTextResources();
    // The :/ paths are Qt resources, so this part reads the tables the program carries and not
    // those of the source tree.
    for (const char *folder : {":/texts/res", ":/texts/const", ":/texts/dialogs"}) {
        TTextTable t;
        QStringList errors;
        EXPECT_GE(t.LoadFolder(U(folder), &errors), 1) << folder;
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        // Polish is what the other languages fall back to. A key with English alone would show an
        // empty text in each language that has no text of its own.
        for (const QString &k : t.Keys())
            EXPECT_FALSE(t.Text(k, 1).isEmpty() && !t.Text(k, 2).isEmpty()) << "English without Polish: "
                                                                              << k.toStdString();
    }
}

// Every row of the text tables has its key, and the Polish column holds Polish:
// an English word there (the operator would read it in a Polish window), or a
// Polish text the same as its English one, fails, apart from the few words both
// languages write alike.
TEST(TextTable, EveryRowHasItsKeyAndThePolishColumnIsPolish)
{
    // Common English words that are no Polish words. Indicator display codes
    // ("SEnd1", "SERIAL\\SEND") are written in capitals and not taken for English.
    static const QSet<QString> kEnglish = {
        QStringLiteral("the"),       QStringLiteral("and"),      QStringLiteral("of"),       QStringLiteral("for"),
        QStringLiteral("with"),      QStringLiteral("from"),     QStringLiteral("is"),       QStringLiteral("are"),
        QStringLiteral("was"),       QStringLiteral("were"),     QStringLiteral("not"),      QStringLiteral("could"),
        QStringLiteral("cannot"),    QStringLiteral("can"),      QStringLiteral("be"),       QStringLiteral("been"),
        QStringLiteral("have"),      QStringLiteral("this"),     QStringLiteral("that"),     QStringLiteral("which"),
        QStringLiteral("your"),      QStringLiteral("you"),      QStringLiteral("send"),     QStringLiteral("serial"),
        QStringLiteral("interface"), QStringLiteral("character"), QStringLiteral("custom"),  QStringLiteral("request"),
        QStringLiteral("source"),    QStringLiteral("output"),   QStringLiteral("input"),    QStringLiteral("type"),
        QStringLiteral("connect"),   QStringLiteral("end"),      QStringLiteral("none"),     QStringLiteral("normal"),
        QStringLiteral("condensed"), QStringLiteral("wide"),     QStringLiteral("error"),    QStringLiteral("backup"),
        QStringLiteral("file"),      QStringLiteral("export"),   QStringLiteral("save"),     QStringLiteral("cancel"),
        QStringLiteral("yes"),       QStringLiteral("open"),     QStringLiteral("close"),    QStringLiteral("weighing"),
        QStringLiteral("weight"),    QStringLiteral("vehicle"),  QStringLiteral("invoice"),
        QStringLiteral("printer"),   QStringLiteral("print"),    QStringLiteral("failed"),   QStringLiteral("success"),
        QStringLiteral("database"),  QStringLiteral("server"),   QStringLiteral("user"),     QStringLiteral("password"),
        QStringLiteral("settings"),  QStringLiteral("name"),     QStringLiteral("number"),   QStringLiteral("value"),
        QStringLiteral("default"),   QStringLiteral("select"),   QStringLiteral("enter"),    QStringLiteral("check"),
        QStringLiteral("please"),    QStringLiteral("wait"),     QStringLiteral("ready"),    QStringLiteral("unit"),
        QStringLiteral("video"),
    };
    // What Polish writes as English does: names of roles and units, words taken over.
    static const QSet<QString> kSameInBoth = {
        QStringLiteral("Administrator"), QStringLiteral("Operator"), QStringLiteral("Automat"),
        QStringLiteral("Bank: "),        QStringLiteral("Login"),    QStringLiteral("Netto"),
    };
    // A word as written: lower case or capitalised ("Send", "send"), not a code ("SEND").
    const auto asWritten = [](const QString &w) {
        // "send" and "Send" pass, "SEND" and "SEnd" do not. The first character exists because the
        // pattern below matches at least one letter.
        return w == w.toLower() || (w.at(0).isUpper() && w.mid(1) == w.mid(1).toLower());
    };
    // Matches letters of any alphabet. With a to z alone a Polish word would break at its accented
    // letters, and a fragment could pass for an English word.
    const QRegularExpression word(QStringLiteral("[\\p{L}]+"), QRegularExpression::UseUnicodePropertiesOption);
    // Begins with a letter and has no blanks; the dot admits keys such as BtnOk.Hint.
    const QRegularExpression key(QStringLiteral("^[A-Za-z][A-Za-z0-9_.]*$"));
    QDirIterator it(QStringLiteral(VYK_SOURCE_DIR "/core/texts"), {QStringLiteral("*.tsv")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int rows = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString name = QFileInfo(path).fileName();
        // The dialog captions are keyed by the dialog's own (English) text.
        const bool textKeys = name == QLatin1String("dialogs.tsv");
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QString line = lines[i];
            // Only empty lines and the header are passed over. Unlike LoadTsv, this loop does not
            // skip a line that begins with #; in the tables with plain keys it fails the key
            // pattern.
            if (line.isEmpty() || line.startsWith(QLatin1String("key\t")))
                continue;
            ++rows;
            const QStringList cells = line.split(QLatin1Char('\t'));
            const std::string where = (name + QLatin1Char(':') + QString::number(i + 1)).toStdString();
            // A row needs a second cell here, though LoadTsv also takes a key alone. For
            // dialogs.tsv any text that is not blank will do as a key.
            const bool keyed = cells.size() >= 2 && (textKeys ? !cells[0].trimmed().isEmpty() : key.match(cells[0]).hasMatch());
            EXPECT_TRUE(keyed) << where << ": a row without a key: " << line.left(80).toStdString();
            // Without a key there may be no second cell to read. The dialog captions are checked
            // for their keys only.
            if (!keyed || textKeys)
                continue;
            // Unescaped first, because the letter of an escape would otherwise join the next word:
            // \nSend would be read as "nSend" and the English word missed.
            const QString polish = TTextTable::UnescapeCell(cells[1]);
            // A row may end after the Polish cell; its English text then counts as empty.
            const QString english = cells.size() > 2 ? TTextTable::UnescapeCell(cells[2]) : QString();
            for (auto m = word.globalMatch(polish); m.hasNext();) {
                const QString w = m.next().captured();
                // The list is in lower case, so the word is lowered for the lookup, but only after
                // its original form has shown that it is no display code.
                EXPECT_FALSE(asWritten(w) && kEnglish.contains(w.toLower()))
                    << where << " " << cells[0].toStdString() << ": English \"" << w.toStdString()
                    << "\" in the Polish text \"" << polish.toStdString() << '"';
            }
            // Equal texts matter only when they contain three lower-case letters in a row, so "OK"
            // or a code in capitals may be the same in both columns. The exceptions are compared
            // as whole texts, "Bank: " with its final blank included.
            EXPECT_FALSE(!polish.isEmpty() && polish == english && polish.contains(QRegularExpression(QStringLiteral("[a-z]{3}"))) &&
                         !kSameInBoth.contains(polish))
                << where << " " << cells[0].toStdString() << ": the Polish text is the English one: \""
                << polish.toStdString() << '"';
        }
    }
    // Shows that the tables were really read; with no files every check above would be skipped.
    EXPECT_GT(rows, 1000);
}

// A form's own captions follow the dispatcher through its component.
TEST(FormTranslation, CaptionsHintsItemsAndTabs)
{
    // A dispatcher of its own keeps this case apart from the global one, so the text forms are not
    // needed.
    TsiLangDispatcher dispatcher;
    QWidget form;
    // Object names are the keys: a row with the form's name sets the window title, one with a
    // control's name its caption.
    form.setObjectName(QStringLiteral("FormSample"));
    auto *label = new QLabel(QStringLiteral("design"), &form);
    label->setObjectName(QStringLiteral("LblMass"));
    auto *button = new QPushButton(&form);
    button->setObjectName(QStringLiteral("BtnOk"));
    auto *combo = new QComboBox(&form);
    combo->setObjectName(QStringLiteral("CmbKind"));
    // Three entries against two in the table, to see what becomes of the one without a
    // translation.
    combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    auto *tabs = new QTabWidget(&form);
    auto *page = new QWidget();
    // A tab is found by the name of its page, not by that of the tab widget.
    page->setObjectName(QStringLiteral("TabScale"));
    tabs->addTab(page, QStringLiteral("design tab"));
    auto *untouched = new QLabel(QStringLiteral("keep"), &form);
    untouched->setObjectName(QStringLiteral("LblOther"));

    // Declared after the form and the dispatcher it is given, so it is destroyed before both.
    TsiLang lang(&form, &dispatcher);
    // The suffix .Hint addresses the tooltip and .Items the list entries, one for each line of the
    // cell. The Polish entries are parted by CR LF and the English ones by LF, and both have to
    // split cleanly.
    lang.Table.LoadTsv(QStringLiteral("FormSample\tOkno\tWindow\n"
                                      "LblMass\tMasa\tMass\n"
                                      "BtnOk\t&OK\t\n"
                                      "BtnOk.Hint\tZatwierdź\tConfirm\n"
                                      "CmbKind.Items\tJeden\\r\\nDwa\tOne\\nTwo\n"
                                      "TabScale\tWaga\tScale\n"),
                       QStringLiteral("mem"));
    int raised = 0;
    QString titleWhenRaised;
    QObject::connect(&lang, &TsiLang::OnChangeLanguage, &form, [&](int) {
        ++raised;
        // Noted inside the slot to prove that the captions are already changed when the signal is
        // raised.
        titleWhenRaised = form.windowTitle();
    });
    // Fills in the captions of the active language at once. It is not a change of language, so
    // raised stays 0.
    lang.SetTranslatedForm(&form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Okno"));
    EXPECT_EQ(label->text(), QStringLiteral("Masa"));
    EXPECT_EQ(button->text(), QStringLiteral("&OK"));
    EXPECT_EQ(button->toolTip(), U("Zatwierdź"));
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Jeden"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Dwa"));
    // The table has no third line, so the entry keeps its design text.
    EXPECT_EQ(combo->itemText(2), QStringLiteral("c"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Waga"));
    EXPECT_EQ(untouched->text(), QStringLiteral("keep"));
    EXPECT_EQ(raised, 0);

    dispatcher.SetActiveLanguage(LanguageEnglish);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(titleWhenRaised, QStringLiteral("Window"));
    EXPECT_EQ(label->text(), QStringLiteral("Mass"));
    EXPECT_EQ(button->text(), QStringLiteral("&OK")); // no English text: Polish
    EXPECT_EQ(button->toolTip(), QStringLiteral("Confirm"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Two"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Scale"));
}

TEST(LanguageChoice, FromTheStationIniFile)
{
    // Case does not matter but blanks do: " polish" is not recognised. An empty value gives Polish
    // and an unknown one English, and "turkish" gives 2 although the tables have a column for
    // language 5.
    const struct {
        const char *Value;
        int Language;
    } cases[] = {
        {"", 1},          {"polish", 1},     {"POLISH", 1},     {"english", 2},   {"ENGLISH", 2},
        {"English", 2},   {"german", 3},     {"Czech", 4},      {"turkish", 2},   {"romanian", 6},
        {"spanish", 7},   {"chinese", 8},    {"lithuanian", 9}, {"Hungarian", 10}, {"finnish", 11},
        {"estonian", 12}, {"latvian", 13},   {"slovak", 14},    {"Slovak", 14},   {"Polski", 2},
        {"klingon", 2},   {" polish", 2},    {"5", 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LanguageFromIniValue(U(c.Value)), c.Language) << '"' << c.Value << '"';
}

TEST(LanguageChoice, FromTheOptionsDialog)
{
    // Turkish and Slovak are not offered, so here "Slovak" gives English, while the ini file
    // accepts it as 14. An empty name gives English too, unlike an empty ini value.
    const QStringList names = OptionsLanguageNames();
    EXPECT_EQ(names, QStringList({"Polish", "English", "German", "Czech", "Romanian", "Spanish", "Chinese",
                                  "Lithuanian", "Hungarian", "Finnish", "Estonian", "Latvian"}));
    const struct {
        const char *Name;
        int Language;
    } cases[] = {
        {"Polish", 1},  {"polish", 1},    {"English", 2}, {"german", 3},   {"CZECH", 4},     {"Romanian", 6},
        {"Spanish", 7}, {"Chinese", 8},   {"Lithuanian", 9}, {"Hungarian", 10}, {"Finnish", 11}, {"Estonian", 12},
        {"Latvian", 13}, {"Slovak", 2},   {"Turkish", 2}, {"", 2},         {"Polski", 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LanguageFromOptionsName(U(c.Name)), c.Language) << '"' << c.Name << '"';
    // For each language offered, its name and its number have to lead back to each other.
    for (int n = 1; n <= LanguageCount; ++n) {
        if (LanguageInfo(n).OfferedInOptions) {
            EXPECT_EQ(LanguageFromOptionsName(OptionsLanguageName(n)), n);
        }
    }
    // A language that is not offered shows as English, in line with what its name is read as.
    EXPECT_EQ(OptionsLanguageName(14), QStringLiteral("English"));
}

TEST(LanguageChoice, LanguageTableData)
{
    EXPECT_EQ(LanguageColumnName(1), QStringLiteral("Polski"));
    EXPECT_EQ(LanguageColumnName(5), QStringLiteral("Turkish"));
    EXPECT_EQ(LanguageColumnName(14), QStringLiteral("Slovak"));
    // A number outside the table gives the English column.
    EXPECT_EQ(LanguageColumnName(99), QStringLiteral("English"));
    EXPECT_STREQ(LanguageInfo(8).FontName, "Tahoma");
    EXPECT_EQ(LanguageInfo(8).CharSet, GB2312_CHARSET);
    EXPECT_EQ(LanguageInfo(4).CharSet, EASTEUROPE_CHARSET);
    EXPECT_EQ(LanguageInfo(3).CharSet, ANSI_CHARSET);
    // An empty font name is a valid entry; only some languages name a font.
    EXPECT_STREQ(LanguageInfo(9).FontName, "");
}

TEST_F(TextsTest, StartupLanguage)
{
    QSignalSpy spy(ModuleDispacher, &TModuleDispacher::languageChanged);
    // Returns false for a named language, known or not, and true for the empty value, which
    // selects Polish.
    EXPECT_FALSE(ApplyStartupLanguage(QStringLiteral("SLOVAK")));
    EXPECT_EQ(ModuleDispacher->ActiveLanguage(), 14);
    // The switch to Slovak passes through English, so it raises the signal twice.
    EXPECT_EQ(spy.count(), 2); // through English first
    EXPECT_TRUE(ApplyStartupLanguage(QString()));
    EXPECT_EQ(ModuleDispacher->ActiveLanguage(), 1);
    EXPECT_EQ(strtxtNoStable, U("BRAK STABILNEGO POMIARU"));
    EXPECT_FALSE(ApplyStartupLanguage(QStringLiteral("whatever")));
    // An unknown value ends at the English of the first step.
    EXPECT_EQ(ModuleDispacher->ActiveLanguage(), 2);
    EXPECT_EQ(strtxtNoConfigFile, U("The program does not find the configuration file. Error Code: E 001"));
}

TEST_F(TextsTest, LanguageChoiceWritesTheCustomerColumnCaptions)
{
    vyktest::TempStation station;
    TConfig config;
    // The file need not exist: the settings are written into the object and read back from it.
    config.SetFileName(station.path(QStringLiteral("lang.ini")));
    WriteLanguageSettings(&config, QStringLiteral("Polish"), QStringLiteral("KONTRAHENCI"));
    EXPECT_EQ(config.ReadString(QStringLiteral("Params"), QStringLiteral("lang"), QString()), QStringLiteral("Polish"));
    // The table's name is the argument as passed, while the FieldN captions are texts the function
    // finds itself.
    EXPECT_EQ(config.ReadString(QStringLiteral("TabKln"), QStringLiteral("Name"), QString()), QStringLiteral("KONTRAHENCI"));
    EXPECT_EQ(config.ReadString(QStringLiteral("TabKln"), QStringLiteral("Field1"), QString()), QStringLiteral("NAZWA"));
    EXPECT_EQ(config.ReadString(QStringLiteral("TabKln"), QStringLiteral("Field3"), QString()), U("KOD POCZT. MIEJSCOWOŚĆ"));
    // Switched before the second write, which then has to replace the Polish captions under the
    // same keys.
    ModuleDispacher->SetActiveLanguage(LanguageFromOptionsName(QStringLiteral("english")));
    WriteLanguageSettings(&config, QStringLiteral("English"), QStringLiteral("CUSTOMERS"));
    EXPECT_EQ(config.ReadString(QStringLiteral("Params"), QStringLiteral("lang"), QString()), QStringLiteral("English"));
    EXPECT_EQ(config.ReadString(QStringLiteral("TabKln"), QStringLiteral("Field2"), QString()), QStringLiteral("ADDRESS"));
    EXPECT_EQ(config.ReadString(QStringLiteral("TabKln"), QStringLiteral("Field4"), QString()), QStringLiteral("VAT ID / CARD ID"));
    EXPECT_FALSE(QFileInfo::exists(config.FileName())); // written only by an explicit save
    // Carries no expectation: the call only has to return when there is no configuration.
    WriteLanguageSettings(nullptr, QStringLiteral("Polish"), QString());
}

TEST(DialogCaptions, ByButtonAndLanguage)
{
    // A button without any caption, such as Save, gives an empty text, while one without a caption
    // in the asked language gives the Polish one.
    const struct {
        QMessageBox::StandardButton Button;
        int Language;
        const char *Caption;
    } cases[] = {
        {QMessageBox::Yes, 1, "Tak"},       {QMessageBox::Yes, 2, "&Yes"},
        {QMessageBox::No, 1, "Nie"},        {QMessageBox::No, 2, "&No"},
        {QMessageBox::Cancel, 1, "Anuluj"}, {QMessageBox::Cancel, 2, "Cancel"},
        {QMessageBox::Abort, 1, "Przerwij"}, {QMessageBox::Retry, 1, "Powtórz"},
        {QMessageBox::Ignore, 2, "&Ignore"}, {QMessageBox::YesToAll, 2, "Yes to &All"},
        {QMessageBox::NoToAll, 1, "Nie dla wszystkich"}, {QMessageBox::NoToAll, 2, "N&o to All"},
        {QMessageBox::Ok, 2, "OK"},         {QMessageBox::Help, 1, "Pomoc"},
        {QMessageBox::Cancel, 3, "Anuluj"}, // no German caption: Polish
        {QMessageBox::Save, 1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DialogButtonCaption(c.Button, c.Language), U(c.Caption)) << c.Caption;
    // Dialog captions are looked up by their English text, and an unknown text comes back
    // unchanged, unlike a button without a caption.
    EXPECT_EQ(DialogCaption(QStringLiteral("Warning"), 1), U("Ostrzeżenie"));
    EXPECT_EQ(DialogCaption(QStringLiteral("Confirm"), 1), U("Potwierdź"));
    EXPECT_EQ(DialogCaption(QStringLiteral("Information"), 2), U("Information"));
    EXPECT_EQ(DialogCaption(QStringLiteral("Nonsense"), 1), U("Nonsense"));
}

TEST_F(TextsTest, DialogCaptionsFollowTheDispatcher)
{
    // Without a language argument the active one is used, so the same call gives another text
    // after the switch.
    EXPECT_EQ(DialogButtonCaption(QMessageBox::Yes), U("Tak"));
    ModuleDispacher->SetActiveLanguage(LanguageEnglish);
    EXPECT_EQ(DialogButtonCaption(QMessageBox::Yes), U("&Yes"));
    EXPECT_EQ(DialogCaption(QStringLiteral("Error")), U("Error"));
}

TEST(FormatText, Placeholders)
{
    // The settings are global and decide the decimal and group separators, so they are set before
    // the first format and put back to Polish at the end.
    FormatSettings() = TFormatSettings::Polish();
    const struct {
        // In "%1:s %0:s %s" the indexes count from 0, and a placeholder without one goes on after
        // the last used: arguments 1, 0 and 1 again give "b a b".
        const char *Format;
        // May be shorter than the format needs or of the wrong type. The placeholder then stays in
        // the text as written and nothing is thrown.
        QVariantList Args;
        // A width pads on the left and with a minus on the right; a precision fills integers with
        // zeros, so 5 with %.3d is "005". Groups of digits are parted by a no-break space, which
        // an ordinary blank would not equal.
        const char *Result;
    } cases[] = {
        {"WAGA NR:  %d", {3}, "WAGA NR:  3"},
        {"WAGA NR:  %d + %d + %d", {1, 2, 3}, "WAGA NR:  1 + 2 + 3"},
        {"Opis błędu: \"%s\"", {QStringLiteral("x")}, "Opis błędu: \"x\""},
        {"port: %s wagi nr %d.", {QStringLiteral("/dev/ttyS0"), 2}, "port: /dev/ttyS0 wagi nr 2."},
        {"%s", {42}, "42"},
        {"100%%", {}, "100%"},
        {"[%5d][%-4s][%.3d]", {7, QStringLiteral("ab"), 5}, "[    7][ab  ][005]"},
        {"%.2f kg", {12.5}, "12,50 kg"},
        {"%f", {1}, "1,00"},
        {"%.0n", {1234567.0}, "1\u00a0234\u00a0567"},
        {"%x %.4X", {255, 10}, "FF 000A"},
        {"%1:s %0:s %s", {QStringLiteral("a"), QStringLiteral("b")}, "b a b"},
        {"missing %d and %s", {5}, "missing 5 and %s"},
        {"wrong %d", {QStringLiteral("text")}, "wrong %d"},
        {"%q stays", {1}, "%q stays"},
        {"trailing %", {}, "trailing %"},
        {"NO MINIMUM WEIGHT %d", {-20}, "NO MINIMUM WEIGHT -20"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatText(U(c.Format), c.Args), U(c.Result)) << c.Format;
    // The same kind of format now has to give a point, which shows that the settings are read at
    // each call.
    FormatSettings() = TFormatSettings::English();
    EXPECT_EQ(FormatText(QStringLiteral("%.1f"), {2.5}), QStringLiteral("2.5"));
    FormatSettings() = TFormatSettings::Polish();
}

} // namespace
