// The waste summaries over a real station database: the kinds' names, titles, column
// letters and formulas; the workbooks of the month summaries read back by openpyxl
// (values, formulas and their stored results) against sheets worked by hand; the
// archive packing with libarchive, a record packed by 7-Zip's own program and an older
// unpacked one opening, an unreadable one telling why; the summaries window's checks.
#include <gtest/gtest.h>

#include <QLabel>

#include <QTemporaryDir>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QProcess>
#include <QTest>

#include "support/WindowDriver.h"
#include "waste/frmWasteReport.h"
#include "waste/modWaste.h"
#include "waste/uWasteStatement.h"
#include "waste/uZipHelper.h"
#include "waste/support/SummarySheet.h"
#include "waste/support/WasteFixture.h"

namespace {

class Summaries : public WasteDbTest
{
protected:
    void SetUp() override
    {
        WasteDbTest::SetUp();
        // Temporary workbooks take the first free "<kind> n.xlsx" of the temp folder: each
        // test program gets a temp folder of its own, so that programs run side by side
        // never read each other's workbook.
        static QTemporaryDir ownTemp;
        // Qt reads TMPDIR when it is asked for the temp path on Unix, so this has to come before a
        // workbook is generated. The static folder is made by the first SetUp and removed with its
        // contents when the program ends.
        qputenv("TMPDIR", QFile::encodeName(ownTemp.path()));
        // Both hooks are program-wide and capture this fixture object. The chooser answers with
        // whatever chosen holds at the time of the call, and the opener records the path instead
        // of starting a spreadsheet program.
        TWasteStatementManager::SaveFileChooser() = [this](QWidget *) { return chosen; };
        TWasteStatementManager::FileOpener() = [this](const QString &f) { opened << f; };
        // The ids outlive the test object, so the records are inserted once for the suite. Without
        // this check a second test would insert them again and the masses in the sheets would
        // double.
        if (paper == 0) {
            paper = AddWasteProduct(QStringLiteral("15 01 01"), QStringLiteral("Opakowania z papieru"));
            glass = AddWasteProduct(QStringLiteral("15 01 07"), QStringLiteral("Opakowania ze szkła"));
            alfa = AddFullCustomer(QStringLiteral("A"), QStringLiteral("Alfa"), QStringLiteral("ul. Polna 1"),
                                   QStringLiteral("00-001 Lesko"));
            // Beta has no postal part, so her address cell must read "ul. Leśna 2" with no
            // trailing comma, while Alfa's joins both parts as "ul. Polna 1, 00-001 Lesko".
            beta = AddFullCustomer(QStringLiteral("B"), QStringLiteral("Beta"), QStringLiteral("ul. Leśna 2"),
                                   QString());
            auto at = [](int m, int d) { return QDateTime(QDate(2020, m, d), QTime(10, 0)); };
            // Masses go in as kilograms and come out of the sheets as Mg: Alfa's 1500 and 250 in
            // January become 1.75.
            AddWeighing(paper, alfa, QStringLiteral("1500"), at(1, 5));
            AddWeighing(paper, alfa, QStringLiteral("250"), at(1, 20));
            AddWeighing(paper, alfa, QStringLiteral("1000"), at(2, 3));
            // A second waste for the same customer gives Alfa two rows, which the merged cells
            // need.
            AddWeighing(glass, alfa, QStringLiteral("740"), at(12, 1));
            AddWeighing(paper, beta, QStringLiteral("3125"), at(2, 10));
            AddWeighing(paper, beta, QStringLiteral("9999"), at(3, 10));                              // March: not chosen
            // The trailing 1 turns the weighing into a removal. It stays out of the delivered
            // sheets and is the one row of the removed sheet for 2020.
            AddWeighing(glass, beta, QStringLiteral("2000"), at(1, 7), QStringLiteral("AB1"), 1);       // removed
            AddWeighing(paper, beta, QStringLiteral("8888"), QDateTime(QDate(2021, 1, 5), QTime(9, 0))); // next year
        }
    }
    void TearDown() override
    {
        // The hooks hold a pointer to this object, which gtest destroys after the test, so they
        // are cleared while it still exists.
        TWasteStatementManager::SaveFileChooser() = nullptr;
        TWasteStatementManager::FileOpener() = nullptr;
        WasteDbTest::TearDown();
    }
    // Gives a manager for 2020. The kind counts from 0, while the number in its displayed name
    // counts from 1, so kind 2 is the third in the list. The manager is returned by value, and a
    // test changes Year or the customer on its own copy before generating.
    TWasteStatementManager Manager(int kind, std::vector<int> months)
    {
        TWasteStatementManager m;
        m.Year = 2020;
        m.Kind = kind;
        m.Months = std::move(months);
        m.ValueType = 1;
        return m;
    }
    // gtest makes a new fixture object for each test, so chosen and opened start empty every time,
    // unlike the static ids below.
    QString chosen;
    QStringList opened;
    // Zero means that the record has not been made yet. The ids are static so that they last from
    // one test to the next.
    static inline int paper = 0, glass = 0, alfa = 0, beta = 0;
};

} // namespace

TEST_F(Summaries, NamesTitlesLettersAndFormulas)
{
    // There are seventeen kinds, 0 to 16. The first index past them gives an empty name.
    EXPECT_EQ(TWasteStatementManager::KindName(0), QStringLiteral("1.  Odpady dostarczone (zestawienie księgowe)"));
    EXPECT_EQ(TWasteStatementManager::KindName(16), QStringLiteral("17.  PSZOK - odpady z podziałem na procesy"));
    EXPECT_EQ(TWasteStatementManager::KindName(17), QString());
    // Column indexes count from 0 and go on to two letters after Z: 47 is 26 + 21, hence AV, and
    // 77 is 2 * 26 + 25, hence BZ. That is the last one covered, so 78 and -1 give an empty text.
    const std::pair<int, const char *> letters[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {47, "AV"},
                                                     {48, "AW"}, {77, "BZ"}, {78, ""}, {-1, ""}};
    for (const auto &[i, l] : letters)
        EXPECT_EQ(TWasteStatementManager::ColumnLetter(i), QString::fromLatin1(l)) << i;
    EXPECT_EQ(TWasteStatementManager::JoinRowsFormula(QStringLiteral("D"), {QStringLiteral("4"), QStringLiteral("6"),
                                                                          QStringLiteral("8")}),
              QStringLiteral("=D4+D6+D8"));
    // Without a column letter the result is empty rather than a formula such as "=4".
    EXPECT_EQ(TWasteStatementManager::JoinRowsFormula(QString(), {QStringLiteral("4")}), QString());

    // The months are not adjacent, so the title has to list them one by one in Roman numerals.
    TWasteStatementManager m = Manager(2, {1, 2, 12});
    EXPECT_EQ(m.MonthsText(), QStringLiteral("1,2,12"));
    EXPECT_EQ(m.GetTitle(), QStringLiteral("Zestawienie dostarczonych odpadów w miesiącach I, II, XII 2020 r."));
    m.CustomerId = 7;
    m.CustomerName = QStringLiteral("Alfa");
    EXPECT_EQ(m.GetTitle(), QStringLiteral("Zestawienie dostarczonych odpadów w miesiącach I, II, XII 2020 r.  dla Alfa"));
    // CustomerName still holds Alfa here, so the title must drop the name on the strength of the
    // zero id alone.
    m.CustomerId = 0;
    // With all twelve months chosen the title names the year and leaves the month list out.
    m.Months = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(m.GetTitle(), QStringLiteral("Zestawienie dostarczonych odpadów w 2020 r."));
    m.Kind = 5;
    EXPECT_EQ(m.GetTitle(), QStringLiteral("Zestawienie wywiezionych odpadów w 2020 r."));
    // A kind outside the list falls back to 0 when read through GetKind.
    m.Kind = 40;
    EXPECT_EQ(m.GetKind(), 0);

    TWasteStatementItem feb;
    // The month and the year set how many details are made, one for each day.
    feb.InitDetails({}, 2, 2020);
    EXPECT_EQ(feb.Details.size(), 29u); // a leap year's February
}

TEST_F(Summaries, SuppliersMonthSheetMatchesTheOneWorkedByHand)
{
    // The month columns follow the chosen months and not the calendar: E is January, F February
    // and G December, and the total comes right after them in H.
    TWasteStatementManager m = Manager(2, {1, 2, 12});
    // Set before Generate, because the chooser hook returns this path when the call with true asks
    // where to save.
    chosen = dir.filePath(QStringLiteral("dostawcy.xlsx"));
    // Has to exist before Generate shows its question about opening the saved file. The No is what
    // keeps opened empty at the end of the test.
    vyktest::TBoxAnswer no(QMessageBox::No);
    ASSERT_EQ(m.Generate(nullptr, true, false, QString()), chosen) << m.LastError.toStdString();
    // Besides the cells, the result has the document title under "_title" and the merged ranges
    // under "_merged".
    const QJsonObject s = ReadSheet(chosen);
    EXPECT_EQ(s.value(QStringLiteral("_title")).toString(), QStringLiteral("Vyk Excel"));
    // Alfa: paper 1.75 in January, 1 in February; glass 0.74 in December. Beta: paper
    // 3.125 in February (March not chosen, the removed glass not delivered).
    const std::vector<std::pair<const char *, const char *>> expected = {
        {"A1", "Zestawienie dostarczonych odpadów w miesiącach I, II, XII 2020 r."},
        {"A3", "Lp."}, {"B3", "Nazwa"}, {"C3", "Adres"}, {"D3", "Kod odpadu"},
        {"E3", "styczeń"}, {"F3", "luty"}, {"G3", "grudzień"}, {"H3", "Ogółem"},
        {"A4", "1"}, {"B4", "Alfa"}, {"C4", "ul. Polna 1, 00-001 Lesko"}, {"D4", "15 01 01"},
        {"E4", "1.75"}, {"F4", "1"}, {"G4", "0"}, {"H4", "=SUM(E4:G4) -> 2.75"},
        {"D5", "15 01 07"}, {"E5", "0"}, {"G5", "0.74"}, {"H5", "=SUM(E5:G5) -> 0.74"},
        {"A6", "2"}, {"B6", "Beta"}, {"C6", "ul. Leśna 2"}, {"D6", "15 01 01"}, {"F6", "3.125"},
        {"H6", "=SUM(E6:G6) -> 3.125"},
        {"D7", "Ogółem"}, {"E7", "=SUM(E4:E6) -> 1.75"}, {"F7", "=SUM(F4:F6) -> 4.125"},
        {"G7", "=SUM(G4:G6) -> 0.74"}, {"H7", "=SUM(H4:H6) -> 6.615"},
    };
    // The grand total in H7 comes out the same both ways: the rows give 2.75 + 0.74 + 3.125 and
    // the months give 1.75 + 4.125 + 0.74, each 6.615.
    for (const auto &[at, value] : expected)
        EXPECT_EQ(Cell(s, at), QString::fromUtf8(value)) << at;
    // The total row is the last one, so nothing may follow it.
    EXPECT_EQ(Cell(s, "A8"), QStringLiteral("<none>"));
    // Lp., name and address are merged over each customer's rows.
    const QStringList merged = s.value(QStringLiteral("_merged")).toVariant().toStringList();
    EXPECT_TRUE(merged.contains(QStringLiteral("A4:A5"))) << merged.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(merged.contains(QStringLiteral("B4:B5")));
    EXPECT_TRUE(merged.contains(QStringLiteral("C4:C5")));
    // Alfa's two rows have different waste codes, so column D must stay unmerged or the second
    // code would be lost.
    EXPECT_FALSE(merged.contains(QStringLiteral("D4:D5")));
    EXPECT_TRUE(opened.isEmpty()); // a chosen file opens only when the operator says so (a box says No here)
}

TEST_F(Summaries, RemovedSumsSheetPerWaste)
{
    // Twelve months take the columns D to O, which puts the total in P. The removed glass of
    // January, 2000 kg, is the one removal of the year and lands in D4 as 2.
    TWasteStatementManager m = Manager(5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // With false as the second argument no file name is asked for. The workbook goes to the temp
    // folder and its path is returned.
    const QString file = m.Generate(nullptr, false, false, QString());
    ASSERT_FALSE(file.isEmpty()) << m.LastError.toStdString();
    EXPECT_TRUE(file.endsWith(QStringLiteral(".xlsx")));
    // Named by its kind, so that the operator tells the workbooks in the folder apart.
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("Odpady wywiezione (sumy) 1.xlsx"));
    // The opener hook must have run exactly once, with the returned path.
    EXPECT_EQ(opened, QStringList{file}); // a temporary workbook opens at once
    const QJsonObject s = ReadSheet(file);
    EXPECT_EQ(Cell(s, "A1"), QStringLiteral("Zestawienie wywiezionych odpadów w 2020 r."));
    EXPECT_EQ(Cell(s, "B3"), QStringLiteral("Kod odpadu"));
    EXPECT_EQ(Cell(s, "C3"), QStringLiteral("Nazwa odpadu"));
    EXPECT_EQ(Cell(s, "B4"), QStringLiteral("15 01 07"));
    EXPECT_EQ(Cell(s, "D4"), QStringLiteral("2"));
    EXPECT_EQ(Cell(s, "P4"), QStringLiteral("=SUM(D4:O4) -> 2"));
    EXPECT_EQ(Cell(s, "B5"), QStringLiteral("Ogółem"));
    // With a single waste the sum covers one row, so the range starts and ends at P4.
    EXPECT_EQ(Cell(s, "P5"), QStringLiteral("=SUM(P4:P4) -> 2"));
    // Frees the number 1 in the temp folder, so that the name expected above also holds when the
    // test is repeated in the same run.
    QFile::remove(file);

    // Nothing removed in December: no workbook.
    TWasteStatementManager none = Manager(5, {12});
    // The first workbook is still recorded here. Without clearing, the check below could not tell
    // whether the second call opened something.
    opened.clear();
    EXPECT_TRUE(none.Generate(nullptr, false, false, QString()).isEmpty());
    // Having no data is not an error: the path is empty and LastError stays empty too.
    EXPECT_TRUE(none.LastError.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(Summaries, ArchivedSummariesAreAlwaysPackedAndOpenAgain)
{
    const QString book = dir.filePath(QStringLiteral("raport.xlsx"));
    // The two steps are called directly, to have the workbook at a known path. WriteWorkbook takes
    // just the path and writes what LoadData has left in the manager, so the order matters.
    TWasteStatementManager m = Manager(4, {1, 2});
    ASSERT_TRUE(m.LoadData(false));
    ASSERT_TRUE(m.WriteWorkbook(book));
    QFile f(book);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Kept to compare with the reopened file byte for byte.
    const QByteArray bytes = f.readAll();
    f.close();
    // An id of 0 makes a new record. The same method with an existing id changes that record, or
    // deletes it when the third argument is true, as the steps further down do.
    ASSERT_TRUE(m.SaveToArchive(0, book, false, QStringLiteral("Styczeń i luty"))) << m.LastError.toStdString();
    // The packed file stays beside the workbook, where the 7z call below finds it.
    EXPECT_TRUE(QFile::exists(book + QStringLiteral(".7z")));
    // SaveToArchive returns success and not the id, so the new record is found as the one with the
    // highest id.
    const int id = scalar(QStringLiteral("select max(ID) from ZESTAWIENIA")).toInt();
    // In order: the packed flag, the kind, the year and the months as MonthsText writes them.
    EXPECT_EQ(scalar(QStringLiteral("select SPAKOWANY || '/' || TYP || '/' || ROK || '/' || MIESIAC from ZESTAWIENIA where ID = %1").arg(id)),
              QStringLiteral("1/4/2020/1,2"));
    // 7-Zip's own program reads the archive.
    QProcess z;
    // The command t checks the archive's contents without extracting them, and exit code 0 means
    // that no errors were found.
    z.start(QStringLiteral("7z"), {QStringLiteral("t"), book + QStringLiteral(".7z")});
    // This is also false when the program could not be started, so a machine without 7z fails
    // here.
    ASSERT_TRUE(z.waitForFinished(60000));
    EXPECT_EQ(z.exitCode(), 0) << z.readAllStandardOutput().toStdString();

    // The record is unpacked into a file whose path is returned. The caller removes that file.
    const QString back = m.OpenArchived(id);
    ASSERT_FALSE(back.isEmpty()) << m.LastError.toStdString();
    EXPECT_TRUE(back.endsWith(QStringLiteral(".xlsx")));
    QFile b(back);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), bytes);
    b.close();
    QFile::remove(back);

    // A new description keeps the file; a delete hides the record from the list.
    ASSERT_TRUE(m.SaveToArchive(id, QString(), false, QStringLiteral("Nowy opis")));
    EXPECT_FALSE(m.OpenArchived(id).isEmpty());
    // The 4 is the kind archived above. The records that the next test stores are of kind 2, so
    // the first row here is the one made in this test.
    waste->OpenWasteStatementList(0, 4);
    ASSERT_FALSE(waste->QWasteStatementList->Eof());
    EXPECT_EQ(waste->QWasteStatementList->FieldByName(QStringLiteral("OPIS")).AsString(), QStringLiteral("Nowy opis"));
    waste->CloseWasteStatementList();
    // The list was closed before this and is opened again after it, so that the query runs anew
    // and sees the delete.
    ASSERT_TRUE(m.SaveToArchive(id, QString(), true, QString()));
    waste->OpenWasteStatementList(0, 4);
    EXPECT_TRUE(waste->QWasteStatementList->Eof());
    waste->CloseWasteStatementList();
    // A deleted record cannot be opened by its id either.
    EXPECT_TRUE(m.OpenArchived(id).isEmpty());

    // A missing file is refused with its reason.
    EXPECT_FALSE(m.SaveToArchive(0, dir.filePath(QStringLiteral("nie ma.xlsx")), false, QString()));
    EXPECT_TRUE(m.LastError.contains(QStringLiteral("nie ma.xlsx")));
}

TEST_F(Summaries, RecordsPackedBy7ZipAndOlderUnpackedOnesOpen)
{
    // Inserts a record directly, past SaveToArchive, to stand for one stored by another program.
    // The id comes from the table's generator, read through the one-row table rdb$database, and is
    // returned for OpenArchived.
    auto store = [&](const QByteArray &plik, int packed) {
        const int id = scalar(QStringLiteral("select gen_id(GEN_ZESTAWIENIA_ID, 1) from rdb$database")).toInt();
        Exec(QStringLiteral("insert into ZESTAWIENIA (ID, TYP, ROK, MIESIAC, OPIS, PLIK, SPAKOWANY) "
                            "values (:ID, 2, 2019, '1', 'stare', :PLIK, :S)"),
             {{QStringLiteral("ID"), id}, {QStringLiteral("PLIK"), plik}, {QStringLiteral("S"), packed}});
        return id;
    };
    // An older workbook (.xls, an OLE2 compound file), packed by 7-Zip's program.
    QByteArray xls("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    xls += QByteArray(600, 'x');
    const QString old = dir.filePath(QStringLiteral("stary.xls"));
    {
        // The inner block closes the file at its end, which writes the buffered bytes to disk
        // before 7z reads them.
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xls);
    }
    QProcess z;
    // The command a makes the archive from the given file, and -mx3 sets the compression level.
    z.start(QStringLiteral("7z"), {QStringLiteral("a"), QStringLiteral("-mx3"), old + QStringLiteral(".7z"), old});
    ASSERT_TRUE(z.waitForFinished(60000));
    ASSERT_EQ(z.exitCode(), 0);
    QFile packed(old + QStringLiteral(".7z"));
    ASSERT_TRUE(packed.open(QIODevice::ReadOnly));
    // Neither kind, year nor months are set: the id alone leads OpenArchived to the record.
    TWasteStatementManager m;
    const QString fromPacked = m.OpenArchived(store(packed.readAll(), 1));
    ASSERT_FALSE(fromPacked.isEmpty()) << m.LastError.toStdString();
    EXPECT_TRUE(fromPacked.endsWith(QStringLiteral(".xls")));
    QFile a(fromPacked);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    // What 7-Zip packed must come back unchanged, all 608 bytes.
    EXPECT_EQ(a.readAll(), xls);
    QFile::remove(fromPacked);

    // Stored unpacked by an older station.
    const QString plain = m.OpenArchived(store(xls, 0));
    ASSERT_FALSE(plain.isEmpty());
    // The inserted record has no file name, so the .xls ending has to be worked out from the
    // content.
    EXPECT_TRUE(plain.endsWith(QStringLiteral(".xls")));
    QFile::remove(plain);

    // A packed record that is no archive tells why it does not open.
    EXPECT_TRUE(m.OpenArchived(store(QByteArray("zepsuty"), 1)).isEmpty());
    EXPECT_TRUE(m.LastError.startsWith(QStringLiteral("Nie można rozpakować zestawienia"))) << m.LastError.toStdString();
}

TEST_F(Summaries, TheWindowChecksMonths)
{
    // The customer filter is labelled as the station names its customer dictionary.
    const QString customers = opt().CustomerTable->Name;
    opt().CustomerTable->Name = QStringLiteral("Dostawca");
    // The constructor reads the dictionary name, so the changed name must be in place before this
    // line. The label keeps it after the option is restored.
    TFormWasteReport w(nullptr, &opt());
    opt().CustomerTable->Name = customers;
    EXPECT_EQ(w.lblCustomer->text(), QStringLiteral("Dostawca"));
    // Collects the texts of the boxes shown from here on. It must exist before the first report is
    // asked for.
    vyktest::TBoxAnswer answers;
    w.cmbReportType->setCurrentIndex(2);
    // No month is checked yet, which gives the first of the three messages.
    w.AkcGenerateReportExecute();
    // The list counts from 0, so items 4 and 5 are May and June.
    w.lvMonths->item(4)->setCheckState(Qt::Checked);
    w.lvMonths->item(5)->setCheckState(Qt::Checked);
    // This kind takes one month or the whole year. With two months checked the report is refused
    // with the second message.
    w.cmbReportType->setCurrentIndex(15);
    w.AkcGenerateReportExecute();
    w.cmbReportType->setCurrentIndex(0); // one month only
    // Changing to a kind for one month keeps the first checked month and unchecks the rest.
    EXPECT_EQ(w.lvMonths->item(4)->checkState(), Qt::Checked);
    EXPECT_EQ(w.lvMonths->item(5)->checkState(), Qt::Unchecked);
    // With just May checked the month checks pass, and the third message comes from the search for
    // data.
    w.AkcGenerateReportExecute();
    w.cmbReportType->setCurrentIndex(14); // every month, none can be unchecked
    // The window must check January again at once, because this kind covers the whole year.
    w.lvMonths->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(w.lvMonths->item(0)->checkState(), Qt::Checked);
    // Lets the event loop run for a moment, so that anything still queued is handled before the
    // texts are compared.
    QTest::qWait(50);
    // The comparison covers order and count, so changing the kind or unchecking a month must not
    // have shown a box of its own.
    EXPECT_EQ(answers.Texts,
              (QStringList{QStringLiteral("Zaznacz miesiąc!"), QStringLiteral("Zaznacz jeden miesiąc lub cały rok!"),
                           QStringLiteral("Brak danych dla zestawienia!")}));
}

TEST_F(Summaries, CollectionPointAndGeneratedWasteSheets)
{
    // Residents (no tax number) deliver to the collection point; a firm's delivery is
    // not the collection point's.
    auto resident = [&](const char *code, const char *name, const char *address) {
        const int id = AddCustomer(QString::fromLatin1(code), QString::fromUtf8(name));
        Exec(QStringLiteral("update KLIENCI set ADRES = :A, KOD_POCZTOWY = '', NIP_NR_DOWODU = NULL where ID = :ID"),
             {{QStringLiteral("A"), QString::fromUtf8(address)}, {QStringLiteral("ID"), id}});
        return id;
    };
    const int kowalski = resident("K1", "Kowalski Jan", "ul. Wiejska 2");
    const int nowak = resident("N1", "Nowak Anna", "ul. Wiejska 2");
    const int zych = resident("Z1", "Zych Ewa", "ul. Akacjowa 5");
    // The year 2022 keeps these weighings out of the 2020 sheets, since the tests of the suite
    // share one database.
    auto at = [](int m, int d) { return QDateTime(QDate(2022, m, d), QTime(9, 0)); };
    // Two deliveries of the same waste by one person are summed into one row: 120 + 80 kg gives
    // 0.2.
    AddWeighing(glass, kowalski, QStringLiteral("120"), at(4, 2));
    AddWeighing(glass, kowalski, QStringLiteral("80"), at(4, 9));
    AddWeighing(paper, nowak, QStringLiteral("45.5"), at(4, 3));
    AddWeighing(paper, zych, QStringLiteral("300"), at(4, 30));
    AddWeighing(paper, alfa, QStringLiteral("5000"), at(4, 4)); // a firm

    TWasteStatementManager byAddress = Manager(12, {4});
    // Manager() sets 2020, so the year must be changed before Generate.
    byAddress.Year = 2022;
    const QString a = byAddress.Generate(nullptr, false, false, QString());
    ASSERT_FALSE(a.isEmpty()) << byAddress.LastError.toStdString();
    const QJsonObject s = ReadSheet(a);
    const std::vector<std::pair<const char *, const char *>> expected = {
        {"A1", "PSZOK - odpady przyjęte w miesiącach IV 2022 r."},
        {"B3", "Adres"}, {"C3", "Nazwisko i imię"}, {"F3", "Ilość w Mg"},
        {"A4", "1"}, {"B4", "ul. Akacjowa 5"}, {"C4", "Zych Ewa"}, {"D4", "15 01 01"}, {"F4", "0.3"},
        {"A5", "2"}, {"B5", "ul. Wiejska 2"}, {"C5", "Nowak Anna"}, {"D5", "15 01 01"}, {"F5", "0.0455"},
        {"C6", "Kowalski Jan"}, {"D6", "15 01 07"}, {"F6", "0.2"},
        {"E7", "Ogółem"}, {"F7", "=SUM(F4:F6) -> 0.5455"},
    };
    // Rows are ordered by address first. At ul. Wiejska 2 Nowak's 15 01 01 stands above Kowalski's
    // 15 01 07, although his name sorts first. The total is 0.3 + 0.0455 + 0.2 = 0.5455.
    for (const auto &[cell, value] : expected)
        EXPECT_EQ(Cell(s, cell), QString::fromUtf8(value)) << cell;
    const QStringList merged = s.value(QStringLiteral("_merged")).toVariant().toStringList();
    // The two people at one address share its number and its address cell, while each keeps a row
    // for their own name.
    EXPECT_TRUE(merged.contains(QStringLiteral("A5:A6"))) << merged.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(merged.contains(QStringLiteral("B5:B6")));
    QFile::remove(a);

    // The same deliveries ordered by name. This sheet has a column for the delivery dates in F,
    // which moves the mass to G.
    TWasteStatementManager byName = Manager(13, {4});
    byName.Year = 2022;
    const QString n = byName.Generate(nullptr, false, false, QString());
    ASSERT_FALSE(n.isEmpty()) << byName.LastError.toStdString();
    const QJsonObject t = ReadSheet(n);
    EXPECT_EQ(Cell(t, "B4"), QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(Cell(t, "F3"), QStringLiteral("Data przyjęcia"));
    // Kowalski's two deliveries share a row, so both dates are listed in it.
    EXPECT_EQ(Cell(t, "F4"), QStringLiteral("2022-04-02, 2022-04-09"));
    EXPECT_EQ(Cell(t, "G4"), QStringLiteral("0.2"));
    EXPECT_EQ(Cell(t, "B6"), QStringLiteral("Zych Ewa"));
    // Each of the three people has one row here, so Zych, last by name, has number 3.
    EXPECT_EQ(Cell(t, "A6"), QStringLiteral("3"));
    EXPECT_EQ(Cell(t, "G7"), QStringLiteral("=SUM(G4:G6) -> 0.5455"));
    QFile::remove(n);

    // Generated waste: the transfer cards with the generation activity, by card date.
    auto card = [&](int product, const char *kg, int month, int w) {
        // The id is the highest one in the table plus one, and coalesce makes the first id 1 when
        // the table is empty.
        const int id = scalar(QStringLiteral("select coalesce(max(ID), 0) + 1 from KPO")).toInt();
        Exec(QStringLiteral("insert into KPO (ID, ROK, MIESIAC, DATA_MIESIAC, ID_ODPADU, MASA, W, USUNIETY) "
                            "values (:ID, 2022, :M, :D, :P, :KG, :W, 0)"),
             {{QStringLiteral("ID"), id}, {QStringLiteral("M"), month},
              {QStringLiteral("D"), QDateTime(QDate(2022, month, 15), QTime(8, 0))}, {QStringLiteral("P"), product},
              {QStringLiteral("KG"), QString::fromLatin1(kg)}, {QStringLiteral("W"), w}});
    };
    card(paper, "1250", 5, 1);
    card(paper, "250", 6, 1);
    card(glass, "700", 6, 1);
    card(glass, "999", 6, 0); // not generated here
    // Two months take the columns C and D, so the row total is in E. Paper gives 1.25 + 0.25 =
    // 1.5.
    TWasteStatementManager generated = Manager(10, {5, 6});
    generated.Year = 2022;
    const QString g = generated.Generate(nullptr, false, false, QString());
    ASSERT_FALSE(g.isEmpty()) << generated.LastError.toStdString();
    const QJsonObject u = ReadSheet(g);
    EXPECT_EQ(Cell(u, "A1"), QStringLiteral("Zestawienie wytworzonych odpadów w miesiącach V, VI 2022 r."));
    EXPECT_EQ(Cell(u, "B4"), QStringLiteral("15 01 01"));
    EXPECT_EQ(Cell(u, "C4"), QStringLiteral("1.25"));
    EXPECT_EQ(Cell(u, "D4"), QStringLiteral("0.25"));
    EXPECT_EQ(Cell(u, "E4"), QStringLiteral("=SUM(C4:D4) -> 1.5"));
    // Just the 700 kg card counts. Had the 999 kg one been taken as well, this cell would show
    // 1.699.
    EXPECT_EQ(Cell(u, "D5"), QStringLiteral("0.7"));
    EXPECT_EQ(Cell(u, "B6"), QStringLiteral("Ogółem"));
    // The 1.5 of paper and the 0.7 of glass.
    EXPECT_EQ(Cell(u, "E6"), QStringLiteral("=SUM(E4:E5) -> 2.2"));
    QFile::remove(g);
}

namespace {

// The contracts, prices, invoices, receipts and cash slips of 2023 that the accounting,
// asbestos, limit and payment summaries read.
class ContractSummaries : public Summaries
{
protected:
    // A database of this suite's own: the month summaries' records are made again in it.
    static void SetUpTestSuite()
    {
        Summaries::SetUpTestSuite();
        // These ids belong to the base class and may still hold values from the other suite's
        // database. Zero makes the base SetUp insert its records into this one.
        paper = glass = alfa = beta = 0;
        asbestos = aaron = 0;
    }
    void SetUp() override
    {
        // Comes first because the contracts and weighings below use paper, glass, alfa and beta,
        // which it creates.
        Summaries::SetUp();
        // A nonzero asbestos id shows that this suite's records exist already. The base SetUp has
        // still run, so the hooks are set for each test.
        if (asbestos != 0)
            return;
        asbestos = AddWasteProduct(QStringLiteral("17 06 05*"), QStringLiteral("Materiały zawierające azbest"), true);
        const int otherAsbestos = AddWasteProduct(QStringLiteral("17 06 01*"), QStringLiteral("Izolacje z azbestem"), true);
        // Prices are stored per kilogram and the sheets show them per Mg: 0.3 becomes 300. This is
        // the product's own price, used where no contract or invoice gives another.
        auto price = [&](int product, const char *perKg, int vat) {
            Exec(QStringLiteral("update TAB_1 set CENA_JEDN = :C, STAWKA_VAT = :V where ID = :ID"),
                 {{QStringLiteral("C"), QString::fromLatin1(perKg)}, {QStringLiteral("V"), vat}, {QStringLiteral("ID"), product}});
        };
        price(paper, "0.3", 23);
        price(glass, "0.05", 23);
        price(asbestos, "0.5", 8);
        price(otherAsbestos, "0.9", 8);
        // A customer made last whose name sorts first.
        aaron = AddFullCustomer(QStringLiteral("AA"), QStringLiteral("Aaron"), QStringLiteral("ul. Dębowa 3"), QString());
        auto resident = [&](const char *code, const char *name, const char *address) {
            const int id = AddCustomer(QString::fromLatin1(code), QString::fromUtf8(name));
            Exec(QStringLiteral("update KLIENCI set ADRES = :A, KOD_POCZTOWY = '', NIP_NR_DOWODU = NULL where ID = :ID"),
                 {{QStringLiteral("A"), QString::fromUtf8(address)}, {QStringLiteral("ID"), id}});
            return id;
        };
        const int kowalski = resident("K23", "Kowalski Jan", "ul. Wiejska 2");
        const int nowak = resident("N23", "Nowak Anna", "ul. Wiejska 2");
        const int zych = resident("Z23", "Zych Ewa", "ul. Akacjowa 5");

        // The database is new, so ids can be counted from 1. Each contract line attaches to the
        // contract made last, so contractLine must be called right after its agreement.
        int contract = 0, line = 0;
        // An invalid end date is stored as NULL and shows as "nieokreślony". Form 1 with 14 days
        // shows as "14 dni", and form 0 as "Gotówka".
        auto agreement = [&](int customer, const char *number, const QDate &to, int form, int days, const char *remarks) {
            Exec(QStringLiteral("insert into UMOWY (ID, NR_UMOWY, TYP_UMOWY, DATA_OD, DATA_DO, ID_KLIENT, FORMA_PLATNOSCI, "
                                "PLATNOSC_DNI, OPIS, TYP_WAZENIA, USUNIETY) values (:ID, :NR, 0, '2023-01-01', :DO, :K, :F, "
                                ":D, :O, NULL, 0)"),
                 {{QStringLiteral("ID"), ++contract}, {QStringLiteral("NR"), QString::fromLatin1(number)},
                  {QStringLiteral("DO"), to.isValid() ? QVariant(QDateTime(to, QTime(0, 0))) : QVariant()},
                  {QStringLiteral("K"), customer}, {QStringLiteral("F"), form}, {QStringLiteral("D"), days},
                  {QStringLiteral("O"), QString::fromUtf8(remarks)}});
        };
        // Limits are in kilograms too. From 1000 to 5000 with type 1 reads "od 1 do 5 na miesiąc",
        // while a lower bound of 0 is left out, so that 0 to 100000 with type 2 reads "do 100 na
        // rok".
        auto contractLine = [&](int product, const char *perKg, int vat, const char *from, const char *limit, int type) {
            Exec(QStringLiteral("insert into UMOWY_POZYCJE (ID, ID_UMOWY, ID_PRODUKT, CENA_JEDN, VAT, LIMIT_OD, LIMIT, LIMIT_TYP, "
                                "USUNIETY) values (:ID, :U, :P, :C, :V, :LO, :L, :T, 0)"),
                 {{QStringLiteral("ID"), ++line}, {QStringLiteral("U"), contract}, {QStringLiteral("P"), product},
                  {QStringLiteral("C"), QString::fromLatin1(perKg)}, {QStringLiteral("V"), vat},
                  {QStringLiteral("LO"), QString::fromLatin1(from)}, {QStringLiteral("L"), QString::fromLatin1(limit)},
                  {QStringLiteral("T"), type}});
        };
        agreement(alfa, "U/1/2023", QDate(2023, 12, 31), 1, 14, "Umowa roczna");
        // Price and VAT both differ from the product's 0.3 and 23, so the sheet shows which source
        // was used: 250 and 8 come from here.
        contractLine(paper, "0.25", 8, "0", "100000", 2);
        agreement(aaron, "U/2/2023", QDate(), 0, 0, "Odbiór szkła");
        contractLine(glass, "0.1", 23, "1000", "5000", 1);
        agreement(kowalski, "P/1/2023", QDate(), 0, 0, "");
        // The limit of 150 kg is below the 200 kg he delivers in April, which puts him 0.05 Mg
        // over it.
        contractLine(glass, "0.4", 8, "0", "150", 3);
        agreement(zych, "P/2/2023", QDate(), 0, 0, "");
        contractLine(paper, "0.2", 8, "0", "1000", 3);

        auto at = [](int m, int d) { return QDateTime(QDate(2023, m, d), QTime(10, 0)); };
        // March: Alfa's paper under its contract (one weighing on a transfer invoice, one on
        // a cash invoice at the invoice's price), Aaron's glass, Beta's paper without a
        // contract at the product's price, Beta's glass removed.
        AddWeighing(paper, alfa, QStringLiteral("1500"), at(3, 2));
        // Shares 15 March with the next weighing, so that one day cell has to add them up: 2.5 + 1
        // = 3.5.
        AddWeighing(paper, alfa, QStringLiteral("2500"), at(3, 15));
        const int transfer = AddWeighing(paper, alfa, QStringLiteral("1000"), at(3, 15));
        const int cash = AddWeighing(paper, alfa, QStringLiteral("700"), at(3, 20));
        AddWeighing(glass, aaron, QStringLiteral("2000"), at(3, 10));
        AddWeighing(paper, beta, QStringLiteral("3000"), at(3, 5));
        AddWeighing(glass, beta, QStringLiteral("4000"), at(3, 7), QStringLiteral("AB1"), 1);
        AddWeighing(paper, alfa, QStringLiteral("9000"), at(4, 2)); // April: not chosen
        int invoiceLine = 0;
        // Makes a one-line invoice for Alfa's paper and ties it to a weighing from both sides: a
        // row in FAKTURY_POZYCJE_WAZENIA points from the invoice line to the weighing, and FV_ID
        // in WAZENIA points back to the invoice. Form 1 is a transfer and 0 is cash.
        auto invoice = [&](int id, int weighing, int form, const char *perKg) {
            Exec(QStringLiteral("insert into FAKTURY (ID, TYP, NR_FAKTURY, DATA_FAKTURY, FORMA_ZAPLATY, ID_KLIENT, USUNIETY) "
                                "values (:ID, 0, :NR, '2023-03-31', :F, :K, 0)"),
                 {{QStringLiteral("ID"), id}, {QStringLiteral("NR"), QStringLiteral("FV %1").arg(id)},
                  {QStringLiteral("F"), form}, {QStringLiteral("K"), alfa}});
            // The line number goes up here, and the next insert uses the new value to refer to
            // this line.
            Exec(QStringLiteral("insert into FAKTURY_POZYCJE (ID, ID_FAKTURA, ID_PRODUKT, PRODUKT_ILOSC, PRODUKT_CENA_JEDN, "
                                "VAT_PROCENT, JM, USUNIETY) values (:ID, :F, :P, 1, :C, 8, 0, 0)"),
                 {{QStringLiteral("ID"), ++invoiceLine}, {QStringLiteral("F"), id}, {QStringLiteral("P"), paper},
                  {QStringLiteral("C"), QString::fromLatin1(perKg)}});
            // The parameter :L fills two columns, so the line is also entered as its own
            // ID_POZYCJA_GLOWNA.
            Exec(QStringLiteral("insert into FAKTURY_POZYCJE_WAZENIA (ID, ID_POZYCJA_FV, ID_WAZENIA, ID_POZYCJA_GLOWNA) "
                                "values (:ID, :L, :W, :L)"),
                 {{QStringLiteral("ID"), invoiceLine}, {QStringLiteral("L"), invoiceLine}, {QStringLiteral("W"), weighing}});
            Exec(QStringLiteral("update WAZENIA set FV_ID = :F where ID = :W"),
                 {{QStringLiteral("F"), id}, {QStringLiteral("W"), weighing}});
        };
        // The price equals the contract's, so this weighing stays in one row with those not
        // invoiced. The cash invoice below has 0.2 and gets a row of its own at 200.
        invoice(9001, transfer, 1, "0.25");
        invoice(9002, cash, 0, "0.2");

        // Asbestos delivered by Beta in January and February; another asbestos waste too.
        AddWeighing(asbestos, beta, QStringLiteral("1200"), at(1, 12));
        AddWeighing(asbestos, beta, QStringLiteral("800"), at(2, 8));
        // If this code were counted too, the asbestos sheet would show 2.6 instead of 2.
        AddWeighing(otherAsbestos, beta, QStringLiteral("600"), at(2, 9));

        // The collection point in April: Kowalski's glass over his limit, one weighing paid
        // by a fiscal receipt; Nowak's paper without a contract, and her removed compost
        // paid on a cash slip; Zych's paper within her limit, its receipt cancelled.
        AddWeighing(glass, kowalski, QStringLiteral("120"), at(4, 2));
        const int receipt = AddWeighing(glass, kowalski, QStringLiteral("80"), at(4, 9));
        AddWeighing(paper, nowak, QStringLiteral("45.5"), at(4, 3));
        const int slip = AddWeighing(paper, nowak, QStringLiteral("100"), at(4, 4), QStringLiteral("AB1"), 1);
        const int cancelled = AddWeighing(paper, zych, QStringLiteral("300"), at(4, 30));
        // The amount matches the weighing: 80 kg at 0.4 is 32, and 8% VAT brings it to 34.56.
        Exec(QStringLiteral("insert into PARAGONY (ID, NR_PARAGONU, CENA_SUMA, USUNIETY, DATA, ID_WAZENIA) values "
                            "(1, 1, 34.56, 0, '2023-04-09', :W)"),
             {{QStringLiteral("W"), receipt}});
        // USUNIETY is 1 here, so the receipt must not count as payment and Zych's 300 kg stay free
        // of charge.
        Exec(QStringLiteral("insert into PARAGONY (ID, NR_PARAGONU, CENA_SUMA, USUNIETY, DATA, ID_WAZENIA) values "
                            "(2, 2, 64.8, 1, '2023-04-30', :W)"),
             {{QStringLiteral("W"), cancelled}});
        Exec(QStringLiteral("insert into KP_DANE (ID, TYP_KWITU, NR_KP, ID_KLIENT, USUNIETY) values (1, 0, '1/2023', :K, 0)"),
             {{QStringLiteral("K"), nowak}});
        // The slip reaches the weighing through this line, so its header has to exist under the
        // same ID_KP.
        Exec(QStringLiteral("insert into KP_POZYCJE (ID, ID_KP, LP, ID_WAZENIA, USUNIETY) values (1, 1, 1, :W, 0)"),
             {{QStringLiteral("W"), slip}});
    }
    // Goes through Manager() for the common settings and then moves the year to the one that this
    // suite's contracts belong to.
    TWasteStatementManager Manager2023(int kind, std::vector<int> months)
    {
        TWasteStatementManager m = Manager(kind, std::move(months));
        m.Year = 2023;
        return m;
    }
    static QStringList Merged(const QJsonObject &s) { return s.value(QStringLiteral("_merged")).toVariant().toStringList(); }
    // Failures here do not stop the loop, so one run reports each cell that differs, labelled with
    // its address. Comparing as std::string lets gtest print the Polish texts readably.
    void Expect(const QJsonObject &s, const std::vector<std::pair<const char *, const char *>> &cells)
    {
        for (const auto &[at, value] : cells)
            EXPECT_EQ(Cell(s, at).toStdString(), std::string(value)) << at;
    }
    // Static for the same reason as the ids of the base class. A nonzero asbestos also marks the
    // records as made.
    static inline int asbestos = 0, aaron = 0;
};

const std::vector<int> kWholeYear = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

} // namespace

TEST_F(ContractSummaries, DeliveredAccountingSheetByCustomerContractAndDay)
{
    // This kind covers one month and gives each day a column. Alfa's contract row is 1.5 + 3.5 = 5
    // Mg at 250, so 1250 net, 100 VAT and 1350 gross.
    TWasteStatementManager m = Manager2023(0, {3});
    const QString file = m.Generate(nullptr, false, false, QString());
    ASSERT_FALSE(file.isEmpty()) << m.LastError.toStdString();
    const QJsonObject s = ReadSheet(file);
    // Sorted by customer name (Aaron, made last, first), contract and waste; Alfa's cash
    // invoice after her contract's weighings, at the invoice's price, with its own day.
    // Day d of March is column 17 + d: 2 S, 5 V, 10 AA, 15 AF, 20 AK, 31 AV.
    Expect(s, {
        {"A1", "Zestawienie dostarczonych odpadów za okres: marzec 2023 r."},
        {"B3", "Nazwa kontrahenta"}, {"E3", "Nr umowy"}, {"H3", "Ilość w Mg"}, {"I3", "Cena zł/Mg"},
        {"N3", "Termin płatności"}, {"O3", "Limity Mg"}, {"P3", "Czas trwania umowy"}, {"Q3", "Uwagi"},
        {"R3", "1"}, {"AV3", "31"}, {"AW3", "<none>"},
        {"A4", "1"}, {"B4", "Aaron"}, {"C4", "999"}, {"D4", "ul. Dębowa 3"}, {"E4", "U/2/2023"}, {"F4", "123"},
        {"G4", "15 01 07"}, {"H4", "2"}, {"I4", "100"}, {"J4", "=ROUND(H4*I4,2) -> 200"}, {"K4", "23"},
        {"L4", "=ROUND(K4*0.01*J4,2) -> 46"}, {"M4", "=J4+L4 -> 246"}, {"N4", "Gotówka"},
        {"O4", "od 1 do 5 na miesiąc"}, {"P4", "nieokreślony"}, {"Q4", "Odbiór szkła"}, {"AA4", "2"}, {"R4", "<none>"},
        {"A5", "2"}, {"B5", "Alfa"}, {"D5", "ul. Polna 1, 00-001 Lesko"}, {"E5", "U/1/2023"}, {"G5", "15 01 01"},
        {"H5", "5"}, {"I5", "250"}, {"J5", "=ROUND(H5*I5,2) -> 1250"}, {"K5", "8"}, {"L5", "=ROUND(K5*0.01*J5,2) -> 100"},
        {"M5", "=J5+L5 -> 1350"}, {"N5", "14 dni"}, {"O5", "do 100 na rok"}, {"P5", "2023-01-01 - 2023-12-31"},
        {"Q5", "Umowa roczna"}, {"S5", "1.5"}, {"AF5", "3.5"}, {"AK5", "<none>"},
        {"G6", "15 01 01"}, {"H6", "0.7"}, {"I6", "200"}, {"J6", "=ROUND(H6*I6,2) -> 140"}, {"K6", "8"},
        {"L6", "=ROUND(K6*0.01*J6,2) -> 11.2"}, {"M6", "=J6+L6 -> 151.2"}, {"O6", "do 100 na rok"},
        {"AK6", "0.7"}, {"S6", "<none>"}, {"AF6", "<none>"},
        {"A7", "3"}, {"B7", "Beta"}, {"E7", "<none>"}, {"G7", "15 01 01"}, {"H7", "3"}, {"I7", "300"},
        {"J7", "=ROUND(H7*I7,2) -> 900"}, {"K7", "23"}, {"L7", "=ROUND(K7*0.01*J7,2) -> 207"}, {"M7", "=J7+L7 -> 1107"},
        {"N7", "<none>"}, {"O7", "<none>"}, {"P7", "<none>"}, {"V7", "3"},
        {"A8", "<none>"}, {"B8", "<none>"},
    });
    // Rows 5 and 6 are both Alfa's under one contract and differ in price, so the cells on the
    // customer and the contract are merged.
    const QStringList merged = Merged(s);
    for (const char *range : {"A5:A6", "B5:B6", "C5:C6", "D5:D6", "E5:E6", "F5:F6", "N5:N6", "P5:P6", "Q5:Q6"})
        EXPECT_TRUE(merged.contains(QLatin1String(range))) << range << " " << merged.join(QLatin1Char(' ')).toStdString();
    // Waste and limit are written in each row, even though both rows hold the same text.
    EXPECT_FALSE(merged.contains(QStringLiteral("G5:G6")));
    EXPECT_FALSE(merged.contains(QStringLiteral("O5:O6")));
    QFile::remove(file);
}

TEST_F(ContractSummaries, RemovedAccountingSheetTakesTheWasteName)
{
    // The waste name takes column H, so what follows stands one column further right than in the
    // delivered sheet. Beta has no contract, so the product's price applies: 0.05 per kg is 50 per
    // Mg, and 4 Mg make 200.
    TWasteStatementManager m = Manager2023(1, {3});
    const QString file = m.Generate(nullptr, false, false, QString());
    ASSERT_FALSE(file.isEmpty()) << m.LastError.toStdString();
    const QJsonObject s = ReadSheet(file);
    // Day d is column 18 + d: 7 is Y, 31 AW.
    Expect(s, {
        {"A1", "Zestawienie wywiezionych odpadów za okres: marzec 2023 r."},
        {"H3", "Nazwa odpadu"}, {"I3", "Ilość w Mg"}, {"AW3", "31"}, {"AX3", "<none>"},
        {"A4", "1"}, {"B4", "Beta"}, {"G4", "15 01 07"}, {"H4", "Opakowania ze szkła"}, {"I4", "4"}, {"J4", "50"},
        {"K4", "=ROUND(I4*J4,2) -> 200"}, {"L4", "23"}, {"M4", "=ROUND(L4*0.01*K4,2) -> 46"}, {"N4", "=K4+M4 -> 246"},
        {"Y4", "4"}, {"X4", "<none>"}, {"A5", "<none>"},
    });
    QFile::remove(file);
}

TEST_F(ContractSummaries, AsbestosSheetTakesOnlyItsCode)
{
    // Two month columns follow the price columns, and D sums them: 1.2 + 0.8 = 2 Mg. At 500 that
    // is 1000 net, and with 8% VAT 1080 gross.
    TWasteStatementManager m = Manager2023(9, {1, 2});
    const QString file = m.Generate(nullptr, false, false, QString());
    ASSERT_FALSE(file.isEmpty()) << m.LastError.toStdString();
    const QJsonObject s = ReadSheet(file);
    // The total row sums mass and amounts but leaves out the unit price, the VAT rate and the
    // months, hence the empty J5.
    Expect(s, {
        {"A1", "Zestawienie dostarczonych odpadów (azbest) w miesiącach I, II 2023 r."},
        {"B3", "Nazwa dostawcy"}, {"C3", "Adres"}, {"D3", "Ilość razem Mg"}, {"E3", "Cena zł/Mg"}, {"F3", "Cena netto"},
        {"G3", "VAT %"}, {"H3", "VAT zł"}, {"I3", "Cena brutto"}, {"J3", "styczeń"}, {"K3", "luty"},
        {"A4", "1"}, {"B4", "Beta"}, {"C4", "ul. Leśna 2"}, {"D4", "=SUM(J4:K4) -> 2"}, {"E4", "500"},
        {"F4", "=ROUND(D4*E4,2) -> 1000"}, {"G4", "8"}, {"H4", "=ROUND(G4*0.01*F4,2) -> 80"}, {"I4", "=F4+H4 -> 1080"},
        {"J4", "1.2"}, {"K4", "0.8"},
        {"C5", "Ogółem"}, {"D5", "=SUM(D4:D4) -> 2"}, {"F5", "=SUM(F4:F4) -> 1000"}, {"H5", "=SUM(H4:H4) -> 80"},
        {"I5", "=SUM(I4:I4) -> 1080"}, {"J5", "<none>"}, {"A6", "<none>"},
    });
    QFile::remove(file);
}

TEST_F(ContractSummaries, CollectionPointByLimitNeverShowsANegativeExcess)
{
    // Used mass is the smaller of delivered and limit, and the excess is what remains above it.
    // Kowalski's 0.2 against 0.15 gives 0.15 used and 0.05 over. Nowak has no contract: her limit
    // shows as 0 and both cells stay empty.
    TWasteStatementManager m = Manager2023(14, kWholeYear);
    const QString file = m.Generate(nullptr, false, false, QString());
    ASSERT_FALSE(file.isEmpty()) << m.LastError.toStdString();
    const QJsonObject s = ReadSheet(file);
    // Zych is 0.7 Mg within her limit: nothing over it (the difference alone gave -0.7).
    Expect(s, {
        {"A1", "PSZOK - odpady przyjęte w 2023 r."},
        {"B3", "Adres"}, {"C3", "Nazwisko i imię"}, {"F3", "Ilość w Mg"}, {"G3", "Limity Mg"}, {"H3", "Wykorzystany Mg"},
        {"I3", "Ponad limit Mg"},
        {"A4", "1"}, {"B4", "ul. Akacjowa 5"}, {"C4", "Zych Ewa"}, {"D4", "15 01 01"}, {"F4", "0.3"}, {"G4", "1"},
        {"H4", "=MIN(F4,G4) -> 0.3"}, {"I4", "=MAX(F4-G4,0) -> 0"},
        {"A5", "2"}, {"B5", "ul. Wiejska 2"}, {"C5", "Nowak Anna"}, {"F5", "0.0455"}, {"G5", "0"}, {"H5", "<none>"},
        {"I5", "<none>"},
        {"C6", "Kowalski Jan"}, {"D6", "15 01 07"}, {"F6", "0.2"}, {"G6", "0.15"}, {"H6", "=MIN(F6,G6) -> 0.15"},
        {"I6", "=MAX(F6-G6,0) -> 0.05"},
        {"E7", "Ogółem"}, {"F7", "=SUM(F4:F6) -> 0.5455"}, {"A8", "<none>"},
    });
    const QStringList merged = Merged(s);
    EXPECT_TRUE(merged.contains(QStringLiteral("A5:A6"))) << merged.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(merged.contains(QStringLiteral("B5:B6")));
    // Nowak and Kowalski share the address but are different people, so the names stay apart.
    EXPECT_FALSE(merged.contains(QStringLiteral("C5:C6")));
    QFile::remove(file);
}

TEST_F(ContractSummaries, CollectionPointByPaymentSplitsFreeAndPaidMassInMg)
{
    // A person's mass is split into a free row at price 0 and a paid row at the full price. Nowak
    // pays the product's 300 per Mg for want of a contract, and Kowalski his contract's 400. The
    // net total is 13.65 + 32 = 45.65.
    TWasteStatementManager m = Manager2023(15, kWholeYear);
    const QString file = m.Generate(nullptr, false, false, QString());
    ASSERT_FALSE(file.isEmpty()) << m.LastError.toStdString();
    const QJsonObject s = ReadSheet(file);
    // Zych's receipt was cancelled: all free. Nowak paid 145.5 kg (her removed compost
    // too) for 45.5 kg delivered: nothing free, 0.0455 Mg paid. Kowalski paid 80 kg of
    // 200: 0.12 Mg free, 0.08 Mg paid (the difference of Mg and kg gave 79.8 and 80).
    Expect(s, {
        {"A1", "PSZOK - odpady przyjęte w 2023 r."},
        {"B3", "Nazwisko i imię"}, {"C3", "Adres"}, {"G3", "Limity Mg"}, {"H3", "Cena zł/Mg"}, {"M3", "Płatność"},
        {"A4", "1"}, {"B4", "Zych Ewa"}, {"C4", "ul. Akacjowa 5"}, {"F4", "0.3"}, {"G4", "1"}, {"H4", "0"},
        {"I4", "=ROUND(F4*H4,2) -> 0"}, {"J4", "0"}, {"K4", "=ROUND(I4*0.01*J4,2) -> 0"}, {"L4", "=I4+K4 -> 0"},
        {"M4", "bezpłatnie"},
        {"A5", "2"}, {"B5", "Nowak Anna"}, {"C5", "ul. Wiejska 2"}, {"F5", "0"}, {"H5", "0"}, {"M5", "bezpłatnie"},
        {"A6", "3"}, {"B6", "Nowak Anna"}, {"F6", "0.0455"}, {"H6", "300"}, {"I6", "=ROUND(F6*H6,2) -> 13.65"},
        {"J6", "23"}, {"K6", "=ROUND(I6*0.01*J6,2) -> 3.14"}, {"L6", "=I6+K6 -> 16.79"}, {"M6", "gotówka"},
        {"A7", "4"}, {"B7", "Kowalski Jan"}, {"E7", "Opakowania ze szkła"}, {"F7", "0.12"}, {"H7", "0"},
        {"M7", "bezpłatnie"},
        {"A8", "5"}, {"B8", "Kowalski Jan"}, {"F8", "0.08"}, {"H8", "400"}, {"I8", "=ROUND(F8*H8,2) -> 32"},
        {"J8", "8"}, {"K8", "=ROUND(I8*0.01*J8,2) -> 2.56"}, {"L8", "=I8+K8 -> 34.56"}, {"M8", "gotówka"},
        {"E9", "Ogółem"}, {"F9", "=SUM(F4:F8) -> 0.5455"}, {"I9", "=SUM(I4:I8) -> 45.65"}, {"K9", "=SUM(K4:K8) -> 5.7"},
        {"L9", "=SUM(L4:L8) -> 51.35"}, {"A10", "<none>"},
    });
    const QStringList merged = Merged(s);
    // The address cell spans the free and paid rows of both people at ul. Wiejska 2, while each
    // row keeps its own number in column A.
    EXPECT_TRUE(merged.contains(QStringLiteral("C5:C8"))) << merged.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(merged.contains(QStringLiteral("G5:G8")));
    EXPECT_FALSE(merged.contains(QStringLiteral("A5:A8")));
    QFile::remove(file);

    // April alone: the same split, paid counted in April only.
    TWasteStatementManager april = Manager2023(15, {4});
    // Loading without writing a workbook is enough here, since the rows can be read from Items.
    ASSERT_TRUE(april.LoadData(false)) << april.LastError.toStdString();
    // The sheet's five data rows come first and one more item follows them. Index 4 is therefore
    // Kowalski's paid row, the 80 kg on his receipt.
    ASSERT_EQ(april.Items.size(), 6u);
    EXPECT_EQ(april.Items[4].Mass.Normalized().ToString(), QStringLiteral("0.08"));
    // February: nobody delivered to the collection point.
    TWasteStatementManager february = Manager2023(15, {2});
    // Finding no deliveries still counts as a successful load and leaves Items empty. Beta's
    // asbestos of that month is a firm's delivery and must not appear.
    ASSERT_TRUE(february.LoadData(false));
    EXPECT_TRUE(february.Items.empty());
}
