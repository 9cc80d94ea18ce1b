// The dictionary and customer import: separated text files in their encodings,
// workbooks made here with libxlsxwriter (.xlsx) and python3-xlwt (.xls), the rows
// sent to the station database's import procedures (exact numbers whatever the
// separator, duplicates, a row that fails alone), and the calling order through the
// separator window and the preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <xlsxwriter.h>

#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/support/TempDatabase.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/vykSheetReader.h"
#include "dictionaries/windows/DictWindowHooks.h"
#include "exchange/DictionaryImport.h"
#include "exchange/cImportExport.h"
#include "exchange/frmImportExportData.h"
#include "exchange/frmSeparCvs.h"
#include "support/WindowDriver.h"

using vyktest::OnNextModal;
using vyktest::TBoxAnswer;

namespace {

// The bytes go to disk untouched, so each test decides the encoding and the line ends itself. The
// QFile closes when the function returns, before a caller can open the path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Gives a row's values in column order, without the field names they are mapped to.
QStringList values(const TImportExportItem &item)
{
    QStringList v;
    for (const TImportExportColumn &c : item.Columns)
        v << c.Value;
    return v;
}

// ---- splitting and reading -------------------------------------------------------

struct TSplitCase
{
    // Line is read as UTF-8, and Fields holds the expected parts with their quotes still on.
    const char *Line;
    char Separator;
    QStringList Fields;
};

class SplitQuoted : public ::testing::TestWithParam<TSplitCase>
{
};

TEST_P(SplitQuoted, KeepsQuotedSeparatorsAndQuotes)
{
    QStringList fields;
    // The splitter keeps the quote characters and merely ignores separators between them; LoadFile
    // takes the quotes off later, as the Nowak, Anna row below shows. The return value is the
    // number of fields.
    const int n = SplitQuotedLine(QString::fromUtf8(GetParam().Line), QLatin1Char(GetParam().Separator),
                                  QLatin1Char('"'), fields);
    EXPECT_EQ(fields, GetParam().Fields);
    EXPECT_EQ(n, fields.size());
}

// The name is taken by position, so the names must stay in the order of the cases below, and a new
// case needs a new name here or the index runs past the array.
std::string SplitCaseName(const ::testing::TestParamInfo<TSplitCase> &i)
{
    static const char *const names[] = {"Plain", "QuotedSeparator", "EmptyFields", "EmptyLine", "QuotesKept"};
    return names[i.index];
}

// "a;;b;" gives four fields, because the trailing separator opens one more empty field, and an
// empty line gives one empty field, not none. The apostrophes round q are ordinary characters
// here, since the quote passed in is the double one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitQuoted,
    ::testing::Values(TSplitCase{"a,b,c", ',', {"a", "b", "c"}},
                      TSplitCase{"\"Kowalski, Jan\",12", ',', {"\"Kowalski, Jan\"", "12"}},
                      TSplitCase{"a;;b;", ';', {"a", "", "b", ""}},
                      TSplitCase{"", ',', {""}},
                      TSplitCase{"x;\"y;z\";'q'", ';', {"x", "\"y;z\"", "'q'"}}),
    SplitCaseName);

TEST(ImportText, EncodingsSeparatorsAndSkippedLines)
{
    QTemporaryDir dir;
    struct TCase
    {
        const char *Name;
        QByteArray Bytes;
        char Separator;
        bool Skip;
        QList<QStringList> Rows;
    };
    // The first byte, AF, cannot begin a UTF-8 character, so the file is not valid UTF-8 and has
    // to be read as code page 1250. The hex escape ends before "w", which is no hex digit.
    const QByteArray cp1250Name("\xAF\xF3\xB3w sp. z o.o."); // "Żółw sp. z o.o." in code page 1250
    // The second case also has an empty line and one of blanks, and both are dropped. Its 'B'
    // loses the apostrophes, so LoadFile strips single quotes as well as double ones.
    const QList<TCase> cases = {
        {"utf8-bom", QByteArray("\xEF\xBB\xBF") + "K1,Żółć Ж\r\nK2,\"Nowak, Anna\"\r\n", ',', false,
         {{"K1", "Żółć Ж"}, {"K2", "Nowak, Anna"}}},
        // Without a mark: UTF-8 is recognised and keeps what code page 1250 cannot hold.
        {"utf8", "K1;Ж € ś\n\n   \nK2;'B'\n", ';', false, {{"K1", "Ж € ś"}, {"K2", "B"}}},
        {"cp1250", "KOD;NAZWA\r\nK7;" + cp1250Name + "\r\n", ';', true, {{"K7", "Żółw sp. z o.o."}}},
        // The first physical line goes even when it is empty.
        {"skip-empty-first", "\nK1,A\n", ',', true, {{"K1", "A"}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = writeFile(dir, QString::fromLatin1(c.Name) + QStringLiteral(".csv"), c.Bytes);
        // A new manager for each case, so no rows, settings or mapping carry over.
        TImportExportManager m;
        m.Settings.Separator = QLatin1Char(c.Separator);
        m.Settings.SkipFirstLine = c.Skip;
        m.AddTargetColumn(QStringLiteral("Kod"), QStringLiteral("KOD"));
        m.AddTargetColumn(QStringLiteral("Nazwa"), QStringLiteral("NAZWA_FIRMY"));
        QList<int> lines;
        // Progress comes once for each row that is kept, not for each physical line: the "utf8"
        // file has four lines but two rows, and two calls are expected.
        m.OnLoadProgress = [&](int l) { lines << l; };
        ASSERT_TRUE(m.LoadFile(file));
        ASSERT_EQ(m.Items.size(), c.Rows.size());
        for (int i = 0; i < c.Rows.size(); ++i)
            EXPECT_EQ(values(m.Items[i]), c.Rows[i]);
        // The second target's field name is on the second column of the loaded row: targets are
        // matched to file columns by position.
        EXPECT_EQ(m.Items.first().Columns[1].FieldName, QStringLiteral("NAZWA_FIRMY"));
        EXPECT_EQ(lines.size(), c.Rows.size());
    }
    // A missing file is answered with false and a row count of 0, without an exception.
    TImportExportManager m;
    EXPECT_FALSE(m.LoadFile(dir.filePath(QStringLiteral("missing.csv"))));
    EXPECT_EQ(m.GetRowCount(dir.filePath(QStringLiteral("missing.csv"))), 0);
}

TEST(ImportText, MappingMovesAndShorterRows)
{
    QTemporaryDir dir;
    // The second line has a single field, so the rows differ in length and the mapping has to cope
    // with a row shorter than the target list.
    const QString file = writeFile(dir, QStringLiteral("m.csv"), "a,b,c\nd\n");
    TImportExportManager m;
    m.Settings.Separator = QLatin1Char(',');
    m.AddTargetColumn(QStringLiteral("Kod"), QStringLiteral("KOD"));
    m.AddTargetColumn(QStringLiteral("Wartość"), QStringLiteral("WARTOSC"));
    ASSERT_TRUE(m.LoadFile(file));
    // The longest row decides the count: three columns, although there are two targets.
    EXPECT_EQ(m.GetMaxColumnCount(), 3);
    EXPECT_EQ(m.GetColumnCaption(2), QString()); // beyond the targets: no mapping
    // Targets 0 and 1 change places, and the rows already loaded follow: the short row "d" now has
    // its one value under WARTOSC.
    m.MoveColumnDown(0);
    EXPECT_EQ(m.GetColumnFieldName(0), QStringLiteral("WARTOSC"));
    EXPECT_EQ(m.GetColumnFieldName(1), QStringLiteral("KOD"));
    EXPECT_EQ(m.Items[1].Columns[0].FieldName, QStringLiteral("WARTOSC"));
    EXPECT_EQ(values(m.Items[0]), (QStringList{"a", "b", "c"})); // values stay
    m.MoveColumnUp(0); // the first up: nothing
    m.MoveColumnDown(2); // the last down: nothing
    EXPECT_EQ(m.GetColumnFieldName(0), QStringLiteral("WARTOSC"));
}

// ---- workbooks -------------------------------------------------------------------

QString makeXlsx(const QTemporaryDir &dir)
{
    // The workbook mixes the cell kinds an operator's file may hold: text, numbers, a date, a
    // boolean and a formula. A second sheet with its own text shows up in the results if the wrong
    // sheet is read.
    const QString path = dir.filePath(QStringLiteral("dict.xlsx"));
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Produkty");
    lxw_worksheet *other = workbook_add_worksheet(wb, "Inne");
    worksheet_write_string(other, 0, 0, "not this sheet", nullptr);
    worksheet_write_string(ws, 0, 0, "P1", nullptr);
    worksheet_write_string(ws, 0, 1, "Pszenica ozima Ж", nullptr);
    worksheet_write_number(ws, 0, 2, 12.5, nullptr);
    // Row 2 empty, row 3 has data only beyond the three target columns.
    worksheet_write_string(ws, 2, 3, "beyond", nullptr);
    // The blanks round P2 are there to be trimmed; the test expects "P2".
    worksheet_write_string(ws, 3, 0, "  P2  ", nullptr);
    worksheet_write_string(ws, 3, 1, "Żyto", nullptr);
    // As a double this sum is 0.30000000000000004. The test expects the text "0.3", so the reader
    // must not pass on all the stored digits.
    worksheet_write_number(ws, 3, 2, 0.1 + 0.2, nullptr);
    // A date in a workbook is a number, and the cell's format marks it as a date. Without this
    // format the reader would have a bare number where "2024-03-05" is expected.
    lxw_format *date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_datetime dt = {2024, 3, 5, 0, 0, 0};
    worksheet_write_datetime(ws, 4, 0, &dt, date);
    worksheet_write_boolean(ws, 4, 1, 1, nullptr);
    // The library does not calculate formulas, so the result 2 is stored next to the formula, and
    // the reader has to return that stored value.
    worksheet_write_formula_num(ws, 4, 2, "=1+1", nullptr, 2);
    // The file is written here, and the workbook with its sheets and formats is freed, so none of
    // these pointers may be used afterwards.
    workbook_close(wb);
    return path;
}

QString makeXls(const QTemporaryDir &dir, QString *error)
{
    const QString path = dir.filePath(QStringLiteral("dict.xls"));
    const QString script = QStringLiteral(
        "import sys, xlwt\n"
        "wb = xlwt.Workbook(encoding='utf-8')\n"
        "ws = wb.add_sheet('Arkusz1')\n"
        "ws.write(0, 0, 'P1'); ws.write(0, 1, u'Pszenica ozima \\u0416'); ws.write(0, 2, 12.5)\n"
        "ws.write(2, 3, 'beyond')\n"
        "ws.write(3, 0, '  P2  '); ws.write(3, 1, u'\\u017byto'); ws.write(3, 2, 7)\n"
        "wb.add_sheet('Inne').write(0, 0, 'not this sheet')\n"
        "wb.save(sys.argv[1])\n");
    QProcess p;
    // The path goes in as an argument and is read from sys.argv, so it needs no quoting inside the
    // script.
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    p.waitForFinished(30000);
    *error = QString::fromLocal8Bit(p.readAllStandardError());
    // An empty path tells the caller that the script failed, and error then holds what Python
    // printed.
    return p.exitCode() == 0 ? path : QString();
}

TEST(ImportSheet, XlsxFirstSheetRangeAndCellTexts)
{
    QTemporaryDir dir;
    const QString file = makeXlsx(dir);
    TImportExportManager m;
    // Source kind 1 reads workbooks; kind 0, used further below, reads text files.
    m.SetSourceKind(1);
    for (const char *f : {"KOD", "WARTOSC", "CENA_JEDN"})
        m.AddTargetColumn(QString::fromLatin1(f), QString::fromLatin1(f));
    // The first sheet has five rows, so for a workbook this figure is not a count of the rows that
    // will be loaded.
    EXPECT_EQ(m.GetRowCount(file), 1000);
    ASSERT_TRUE(m.LoadFile(file)) << m.LastLoadError.toStdString();
    // Five sheet rows give three items: the second is empty, and the third has data in the fourth
    // column alone, beyond the three targets.
    ASSERT_EQ(m.Items.size(), 3);
    EXPECT_EQ(values(m.Items[0]), (QStringList{"P1", "Pszenica ozima Ж", "12.5"}));
    EXPECT_EQ(values(m.Items[1]), (QStringList{"P2", "Żyto", "0.3"}));
    EXPECT_EQ(values(m.Items[2]), (QStringList{"2024-03-05", "TRUE", "2"}));

    // Data only beyond the target columns gives no rows.
    TImportExportManager narrow;
    narrow.SetSourceKind(1);
    narrow.AddTargetColumn(QStringLiteral("Kod"), QStringLiteral("KOD"));
    QVector<QStringList> rows;
    // One column and up to 65535 rows are asked for. The reader keeps the third row as one empty
    // cell, while the manager above left it out. value(2) on a list too short would give a row
    // without cells, so the comparison also proves that the row is there.
    ASSERT_TRUE(TSheetReader::ReadFirstSheet(file, {1, 65535}, rows));
    EXPECT_EQ(rows.value(2), QStringList{QString()});
}

TEST(ImportSheet, XlsThroughFreeXl)
{
    QTemporaryDir dir;
    QString error;
    const QString file = makeXls(dir, &error);
    ASSERT_FALSE(file.isEmpty()) << error.toStdString();
    TImportExportManager m;
    m.SetSourceKind(1);
    for (const char *f : {"KOD", "WARTOSC", "CENA_JEDN"})
        m.AddTargetColumn(QString::fromLatin1(f), QString::fromLatin1(f));
    ASSERT_TRUE(m.LoadFile(file)) << m.LastLoadError.toStdString();
    // The sheet's third row has data in the fourth column alone, so it is dropped here as it is
    // for .xlsx.
    ASSERT_EQ(m.Items.size(), 2);
    EXPECT_EQ(values(m.Items[0]), (QStringList{"P1", "Pszenica ozima Ж", "12.5"}));
    // The whole number comes out as "7", with no decimal part.
    EXPECT_EQ(values(m.Items[1]), (QStringList{"P2", "Żyto", "7"}));
}

TEST(ImportSheet, DamagedWorkbookFailsWithAReason)
{
    QTemporaryDir dir;
    // The first file starts like a zip archive but holds none; the second has nothing of a
    // workbook at all. Both must end in false with a reason, whatever stage the reading reaches.
    const QString zipLike = writeFile(dir, QStringLiteral("bad.xlsx"), "PK\x03\x04 not really a zip");
    const QString garbage = writeFile(dir, QStringLiteral("bad.xls"), "plain text, no workbook");
    for (const QString &f : {zipLike, garbage}) {
        TImportExportManager m;
        m.SetSourceKind(1);
        m.AddTargetColumn(QStringLiteral("Kod"), QStringLiteral("KOD"));
        EXPECT_FALSE(m.LoadFile(f));
        EXPECT_FALSE(m.LastLoadError.isEmpty());
    }
}

// A text file or a workbook part too big for any dictionary is refused before it is
// read whole, and the operator is told why.
TEST(ImportSheet, FilesTooBigAreRefusedWithAReason)
{
    QTemporaryDir dir;
    {
        const QString csv = dir.filePath(QStringLiteral("huge.csv"));
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first line is a good row, so nothing but the size can be the ground for refusal.
        f.write("K1;Nazwa\n");
        // One byte over the limit is the smallest size that must be refused.
        ASSERT_TRUE(f.resize(TImportExportManager::MaxTextFileBytes + 1)); // sparse: nothing is written
        f.close();
        TImportExportManager m;
        m.SetSourceKind(0);
        m.AddTargetColumn(QStringLiteral("Kod"), QStringLiteral("KOD"));
        EXPECT_FALSE(m.LoadFile(csv));
        // For a text file the reason gives the real size next to the limit, and the file's name.
        EXPECT_EQ(m.LastLoadError, ImportTooBigText(csv, TImportExportManager::MaxTextFileBytes + 1,
                                                    TImportExportManager::MaxTextFileBytes));
        EXPECT_TRUE(m.LastLoadError.contains(QStringLiteral("huge.csv"))) << m.LastLoadError.toStdString();
    }
    {
        // A workbook whose sheet unpacks to 100 MB of blanks (a few hundred kB packed).
        const QString xlsx = dir.filePath(QStringLiteral("bomb.xlsx"));
        // The script writes a block of 1,048,576 blanks a hundred times into one sheet part. Equal
        // bytes pack very well, so the file on disk is small and a check of the file size alone
        // would let it pass.
        QProcess py;
        py.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, zipfile\n"
                                 "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
                                 "z.writestr('xl/workbook.xml', '<workbook/>')\n"
                                 "with z.open('xl/worksheets/sheet1.xml', 'w', force_zip64=True) as f:\n"
                                 "    block = b' ' * (1 << 20)\n"
                                 "    for i in range(100): f.write(block)\n"
                                 "z.close()\n"),
                  xlsx});
        // The wait comes first, since the exit code means nothing until Python has ended.
        ASSERT_TRUE(py.waitForFinished(60000));
        ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().constData();
        TImportExportManager m;
        m.SetSourceKind(1);
        m.AddTargetColumn(QStringLiteral("Kod"), QStringLiteral("KOD"));
        EXPECT_FALSE(m.LoadFile(xlsx));
        // The limit here applies to a single unpacked part. The reason names that part and gets -1
        // in place of a size, unlike the text file above, whose size is known before reading.
        EXPECT_EQ(m.LastLoadError,
                  ImportTooBigText(xlsx, -1, TSheetReader::MaxPartBytes, QStringLiteral("xl/worksheets/sheet1.xml")));
    }
}

// ---- into the station database ---------------------------------------------------

class ImportDb : public ::testing::Test
{
protected:
    // One temporary database and one module serve all the tests of the fixture, with the module's
    // connection opened on that database. The import procedures are called there.
    static void SetUpTestSuite()
    {
        EnsureModuleDispacher();
        formConst = new TFormConst;
        formRes = new TFormRes;
        db = new vyktest::TempDatabase;
        module = new TModuleDataBase;
        module->ConnectionVykDB->Params = db->params();
        module->ConnectionVykDB->Open();
    }
    static void TearDownTestSuite()
    {
        // The module goes first, because its connection is to the database deleted after it.
        delete module;
        delete db;
        delete formRes;
        delete formConst;
        delete ModuleDispacher;
    }
    void SetUp() override
    {
        // The rows with ID 1 stay, so the tests count with "ID > 1" or compare with a count taken
        // beforehand.
        db->exec(QStringLiteral("delete from TAB_1 where ID > 1"));
        db->exec(QStringLiteral("delete from TAB_3 where ID > 1"));
        db->exec(QStringLiteral("delete from KLIENCI where ID > 1"));
    }
    static QString scalar(const QString &sql) { return db->scalar(sql); }

    static inline TFormConst *formConst = nullptr;
    static inline TFormRes *formRes = nullptr;
    static vyktest::TempDatabase *db;
    static TModuleDataBase *module;
    QTemporaryDir dir;
};
// The two static pointers above are inline, but db and module are not and need their definitions
// outside the class.
vyktest::TempDatabase *ImportDb::db = nullptr;
TModuleDataBase *ImportDb::module = nullptr;

TEST_F(ImportDb, ProductsWithExactNumbersDuplicatesAndARowThatFailsAlone)
{
    // Both decimal separators; an empty price and VAT; a bad number; a fourth field
    // mapped to a field the procedure does not take, present in one row only.
    const QString file = writeFile(dir, QStringLiteral("p.csv"),
                                   "P1;Pszenica;12,5;23\n"
                                   "P2;Żyto;7.125;\n"
                                   "P3;Owies;;\n"
                                   "P4;Jęczmień;abc;8\n"
                                   "P5;Rzepak;1;5;extra\n"
                                   "P6;Pszenica;3;8\n"
                                   "P7;Unchecked;1;1\n");
    TImportExportManager m;
    // The target kind is one more than the dictionary table's number: 2 is table 1, and 4, used
    // below, is table 3. Kind 1 is the customers.
    m.TargetKind = 2; // dictionary table 1
    m.Settings.Separator = QLatin1Char(';');
    // The fifth target names a field the procedure lacks. Only P5 has a fifth value, so the other
    // rows must not fail because of the mapping.
    for (const char *f : {"KOD", "WARTOSC", "CENA_JEDN", "STAWKA_VAT", "NIE_MA_TAKIEGO"})
        m.AddTargetColumn(QString::fromLatin1(f), QString::fromLatin1(f));
    ASSERT_TRUE(m.LoadFile(file));
    // Index 6 is P7, the last line of the file.
    m.Items[6].Checked = false;
    QList<int> progress;
    m.OnImportProgress = [&](int n) { progress << n; };
    // Mode 1 looks for duplicates by name. The call returns true although two rows fail, so the
    // result of each row has to be read from its Status.
    ASSERT_TRUE(m.ImportRows(1));
    QList<int> statuses;
    for (const TImportExportItem &i : m.Items)
        statuses << i.Status;
    // P1 to P3 go in (1). P4 fails on the price "abc" and P5 on the unknown field (5). P6 repeats
    // the name Pszenica under another code (2), and the unchecked P7 keeps -1.
    EXPECT_EQ(statuses, (QList<int>{1, 1, 1, 5, 5, 2, -1}));
    EXPECT_TRUE(m.Items[3].ErrorText.contains(QStringLiteral("abc")));
    EXPECT_TRUE(m.Items[4].ErrorText.contains(QStringLiteral("NIE_MA_TAKIEGO")));
    // Progress counts every row, also those that failed, were duplicates or were unchecked, so it
    // reaches the number of items.
    EXPECT_EQ(progress, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    // "12,5" with a comma and "7.125" with a point both end as exact decimals with the column's
    // five places.
    EXPECT_EQ(scalar(QStringLiteral("select CENA_JEDN from TAB_1 where KOD = 'P1'")), QStringLiteral("12.50000"));
    EXPECT_EQ(scalar(QStringLiteral("select STAWKA_VAT from TAB_1 where KOD = 'P1'")), QStringLiteral("23"));
    EXPECT_EQ(scalar(QStringLiteral("select CENA_JEDN from TAB_1 where KOD = 'P2'")), QStringLiteral("7.12500"));
    // The coalesce makes a NULL visible: -1 means the empty VAT field was stored as no value, not
    // as 0.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(STAWKA_VAT, -1) from TAB_1 where KOD = 'P3'")), QStringLiteral("-1"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TAB_1 where ID > 1")), QStringLiteral("3"));

    // Again without the duplicate check: every checked row that can go in goes in.
    m.Items[6].Checked = true;
    ASSERT_TRUE(m.ImportRows(0));
    EXPECT_EQ(m.Items[0].Status, 1);
    EXPECT_EQ(m.Items[5].Status, 1);
    // One Pszenica is left from the first run, and this run adds P1 and P6 again, which makes
    // three.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TAB_1 where WARTOSC = 'Pszenica'")), QStringLiteral("3"));
    // By name and code: P1 is there under that code, so it is a duplicate.
    ASSERT_TRUE(m.ImportRows(2));
    EXPECT_EQ(m.Items[0].Status, 2);
}

TEST_F(ImportDb, CustomersDatesAndUnknownKinds)
{
    const QString file = writeFile(dir, QStringLiteral("c.csv"),
                                   "K1,\"Kowalski, Jan\",Polna,3,00-001,Warszawa\n"
                                   "K2,,Leśna,1,,\n");
    TImportExportManager m;
    // K1 has a comma inside its quoted name and must still give six fields; K2 has no name and is
    // told apart from a failed row by a status of its own.
    m.TargetKind = 1;
    m.Settings.Separator = QLatin1Char(',');
    for (const char *f : {"KOD", "NAZWA_FIRMY", "ULICA", "NR_DOMU", "KOD_POCZT", "MIASTO"})
        m.AddTargetColumn(QString::fromLatin1(f), QString::fromLatin1(f));
    ASSERT_TRUE(m.LoadFile(file));
    ASSERT_TRUE(m.ImportRows(1));
    EXPECT_EQ(m.Items[0].Status, TImportExportManager::StatusAdded);
    EXPECT_EQ(m.Items[1].Status, TImportExportManager::StatusNoName);
    // Street and house number are joined into ADRES, and the postal code and town into
    // KOD_POCZTOWY, so six file fields fill four columns. The bar in the query shows where one
    // column ends.
    EXPECT_EQ(scalar(QStringLiteral("select ADRES || '|' || KOD_POCZTOWY from KLIENCI where KOD = 'K1'")),
              QStringLiteral("Polna 3|00-001 Warszawa"));
    EXPECT_EQ(scalar(QStringLiteral("select NAZWA_FIRMY from KLIENCI where KOD = 'K1'")), QStringLiteral("Kowalski, Jan"));

    TImportExportManager t3;
    t3.TargetKind = 4; // dictionary table 3
    t3.Settings.Separator = QLatin1Char(';');
    for (const char *f : {"KOD", "WARTOSC", "WARTOSC_DATETIME", "WARTOSC_FLOAT"})
        t3.AddTargetColumn(QString::fromLatin1(f), QString::fromLatin1(f));
    // D1 has a date in day.month.year order with a time, and a number with a decimal comma. D2 has
    // the word "jutro" where a date belongs and must fail without harming D1.
    const QString f3 = writeFile(dir, QStringLiteral("t3.csv"), "D1;Kierowca;05.03.2024 14:07;1,5\nD2;Zły;jutro;\n");
    ASSERT_TRUE(t3.LoadFile(f3));
    ASSERT_TRUE(t3.ImportRows(0));
    EXPECT_EQ(t3.Items[0].Status, 1);
    EXPECT_EQ(t3.Items[1].Status, 5);
    // The hour 14 proves that the time was kept and not the date alone, and 1.50 shows "1,5" read
    // as one and a half.
    EXPECT_EQ(scalar(QStringLiteral("select extract(hour from WARTOSC_DATETIME) || ':' || WARTOSC_FLOAT from TAB_3 "
                                    "where KOD = 'D1'")),
              QStringLiteral("14:1.50"));

    TImportExportManager none;
    // No target belongs to kind 13, so ImportRows itself answers false. That differs from rows
    // that fail one by one, where it still returns true.
    none.TargetKind = 13;
    EXPECT_FALSE(none.ImportRows(0));
}

TEST_F(ImportDb, FromTheGridThroughSeparatorAndPreview)
{
    const QString file = writeFile(dir, QStringLiteral("g.txt"), "P1;Kukurydza\nP2;Proso\n");
    // The file dialog is replaced, so Run goes from the chosen path straight to the separator
    // window.
    TDictionaryImport import;
    import.ChooseFile = [&](QWidget *) { return file; };
    TDictImportRequest r;
    r.TargetKind = 2;
    r.TableName = QStringLiteral("PRODUKTY");
    r.Columns = {{QStringLiteral("Kod"), QStringLiteral("KOD")}, {QStringLiteral("Wartość"), QStringLiteral("WARTOSC")}};
    QString header;
    // Run does not return while a window is open, so what each window should do is set up
    // beforehand. The separator window comes first, and its second choice is taken for a file
    // parted by semicolons.
    OnNextModal<TFormSeparCvs>([](TFormSeparCvs *w) {
        w->RBtnSepar2->setChecked(true);
        w->BtnOk->click();
    });
    // The lambda works by reference on header, which outlives it because Run returns before the
    // test ends. It checks the preview while it is open, as its widgets may not be read later.
    OnNextModal<TFormImportExportData>([&](TFormImportExportData *w) {
        header = w->LblInfoForm->text();
        EXPECT_EQ(w->Model->columnCount(), 2);
        EXPECT_EQ(w->lvColumnList->count(), 2);
        // Leave the second row out of the import.
        w->Model->setData(w->Model->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
        // OK imports but leaves the preview open, so the row marks can be read afterwards: an icon
        // on the imported row and none on the one left out. Cancel then closes the window.
        w->btnOk->click();
        EXPECT_FALSE(w->Model->data(w->Model->index(0, 0), Qt::DecorationRole).isNull());
        EXPECT_TRUE(w->Model->data(w->Model->index(1, 0), Qt::DecorationRole).isNull());
        w->btnCancel->click();
    });
    // True although the window was closed with Cancel, because rows had been imported by then.
    EXPECT_TRUE(import.Run(nullptr, r));
    EXPECT_EQ(header, QStringLiteral("Podgląd danych dla: PRODUKTY"));
    EXPECT_EQ(scalar(QStringLiteral("select list(KOD) from TAB_1 where ID > 1")), QStringLiteral("P1"));

    // A file without rows: the operator is told there is nothing to import.
    const QString empty = writeFile(dir, QStringLiteral("e.csv"), "\n  \n");
    import.ChooseFile = [&](QWidget *) { return empty; };
    TBoxAnswer boxes;
    // The separator window still opens for a file of blank lines, since the lack of rows shows
    // only after loading. No preview handler is set, as none should open.
    OnNextModal<TFormSeparCvs>([](TFormSeparCvs *w) { w->BtnOk->click(); });
    EXPECT_FALSE(import.Run(nullptr, r));
    EXPECT_EQ(boxes.Texts, QStringList{strtxtImportNoData});
    // Another extension ends without a word.
    const QString other = writeFile(dir, QStringLiteral("x.dbf"), "x");
    import.ChooseFile = [&](QWidget *) { return other; };
    EXPECT_FALSE(import.Run(nullptr, r));
    // The count is still the one from the empty file, so the .dbf raised no box. No separator
    // handler was set for it either.
    EXPECT_EQ(boxes.Texts.size(), 1);
}

// Files over the import's limits, chosen in a dictionary grid: the operator is told
// which file and which limit, no preview opens and the table is as it was.
TEST_F(ImportDb, FilesOverTheLimitsAreToldAndNothingIsImported)
{
    // Two files over two different limits: an unpacked sheet part in an .xlsx and the whole file
    // of an .xls.
    const QString bomb = dir.filePath(QStringLiteral("bomba.xlsx"));
    {
        // A sheet of 100 MB of blanks, a few hundred kB packed.
        QProcess py;
        py.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, zipfile\n"
                                 "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
                                 "z.writestr('xl/workbook.xml', '<workbook/>')\n"
                                 "with z.open('xl/worksheets/sheet1.xml', 'w', force_zip64=True) as f:\n"
                                 "    block = b' ' * (1 << 20)\n"
                                 "    for i in range(100): f.write(block)\n"
                                 "z.close()\n"),
                  bomb});
        ASSERT_TRUE(py.waitForFinished(60000));
        ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().constData();
    }
    const QString xls = dir.filePath(QStringLiteral("wielki.xls"));
    {
        QFile f(xls);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The opening bytes are written before the file is stretched, so they stay at its start
        // and the rest reads as zeros.
        f.write("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
        ASSERT_TRUE(f.resize(TSheetReader::MaxXlsFileBytes + 1)); // sparse
    }
    // Taken before any import, because the table is not empty: SetUp leaves the row with ID 1.
    const QString before = scalar(QStringLiteral("select count(*) from TAB_1"));
    TDictImportRequest r;
    r.TargetKind = 2;
    r.TableName = QStringLiteral("PRODUKTY");
    r.Columns = {{QStringLiteral("Kod"), QStringLiteral("KOD")}, {QStringLiteral("Wartość"), QStringLiteral("WARTOSC")}};
    // The expected reasons are made by the same function the import uses, so the test checks the
    // file, size, limit and part passed to it. The wording is checked separately below.
    const struct
    {
        QString File, Reason;
    } cases[] = {
        {bomb, ImportTooBigText(bomb, -1, TSheetReader::MaxPartBytes, QStringLiteral("xl/worksheets/sheet1.xml"))},
        {xls, ImportTooBigText(xls, TSheetReader::MaxXlsFileBytes + 1, TSheetReader::MaxXlsFileBytes)},
    };
    for (const auto &c : cases) {
        TDictionaryImport import;
        import.ChooseFile = [&](QWidget *) { return c.File; };
        bool previewed = false;
        QTimer watch; // a preview that opens anyway is closed and told
        watch.setInterval(5);
        // The timer fires inside the event loop of a modal window. Without it a preview that
        // should not open would hold Run, and the test would hang instead of failing.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto *w = qobject_cast<TFormImportExportData *>(QApplication::activeModalWidget())) {
                previewed = true;
                w->reject();
            }
        });
        watch.start();
        // Made anew for each file, so exactly one box is expected each time.
        vyktest::TBoxAnswer boxes;
        EXPECT_FALSE(import.Run(nullptr, r));
        ASSERT_EQ(boxes.Texts.size(), 1) << c.File.toStdString();
        // The operator sees the general "no data" text and the reason on the next line, in one box
        // and not in two.
        EXPECT_EQ(boxes.Texts[0], strtxtImportNoData + QStringLiteral("\n") + c.Reason);
        EXPECT_TRUE(c.Reason.contains(QFileInfo(c.File).fileName()));
        EXPECT_TRUE(c.Reason.contains(QString::fromUtf8("Nic nie zaimportowano"))) << c.Reason.toStdString();
        EXPECT_FALSE(previewed);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from TAB_1")), before);
    }
}

TEST_F(ImportDb, UnselectedColumnIsPaintedAndLeftOut)
{
    const QString file = writeFile(dir, QStringLiteral("u.csv"), "P9,Gryka,5\n");
    TImportExportManager m;
    m.TargetKind = 2;
    m.Settings.Separator = QLatin1Char(',');
    for (const char *f : {"KOD", "WARTOSC", "CENA_JEDN"})
        m.AddTargetColumn(QString::fromLatin1(f), QString::fromLatin1(f));
    ASSERT_TRUE(m.LoadFile(file));
    // The window works on the manager through a plain pointer. m is declared first and so is
    // destroyed last.
    TFormImportExportData w(nullptr, &m);
    // Unchecking the third entry reaches two places: the preview paints that column red, and the
    // manager's column loses its Selected flag, which the import obeys.
    w.lvColumnList->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(w.Model->data(w.Model->index(0, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(m.Items[0].Columns[2].Selected);
    w.rbCheckNo->setChecked(true);
    // The "no check" button stands for mode 0, the same value the other tests pass to ImportRows.
    EXPECT_EQ(w.DuplicateMode(), 0);
    w.actImportExecute();
    EXPECT_EQ(m.Items[0].Status, 1);
    // The file has 5 in this column. As the column is left out, the stored price is 0.00000, not
    // the file's value and not NULL.
    EXPECT_EQ(scalar(QStringLiteral("select CENA_JEDN from TAB_1 where KOD = 'P9'")), QStringLiteral("0.00000"));
    w.lvColumnList->item(2)->setCheckState(Qt::Checked);
    // No colour at all means the default one is used again, so the red follows the check mark both
    // ways.
    EXPECT_TRUE(w.Model->data(w.Model->index(0, 2), Qt::ForegroundRole).isNull());
    // The mapping moves with the list's buttons; the values stay.
    w.lvColumnList->setCurrentRow(1);
    // WARTOSC moves from the second place to the first, in the manager and in the list alike. The
    // current row follows it to 0, so a second press would act on the same entry.
    w.actMoveUpExecute();
    EXPECT_EQ(m.GetColumnFieldName(0), QStringLiteral("WARTOSC"));
    EXPECT_EQ(w.lvColumnList->currentRow(), 0);
    EXPECT_EQ(w.lvColumnList->item(0)->text(), QStringLiteral("WARTOSC"));
}

} // namespace
