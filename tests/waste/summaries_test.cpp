// The waste summaries over a real station database: the kinds' names, titles, column
// letters and formulas; the workbooks of the month summaries read back by openpyxl
// (values, formulas and their stored results) against sheets worked by hand; the
// archive packing with libarchive, a record packed by 7-Zip's own program and an older
// unpacked one opening, an unreadable one telling why; the summaries window's checks.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <QComboBox>
#include <QDir>
#include <QFile>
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
        // Temporary workbooks take the first free "temp n.xlsx" of the temp folder: each
        // test program gets a temp folder of its own, so that programs run side by side
        // never read each other's workbook.
        static QTemporaryDir ownTemp;
        qputenv("TMPDIR", QFile::encodeName(ownTemp.path()));
        TWasteStatementManager::SaveFileChooser() = [this](QWidget *) { return chosen; };
        TWasteStatementManager::FileOpener() = [this](const QString &f) { opened << f; };
        if (paper == 0) {
            paper = AddWasteProduct(QStringLiteral("15 01 01"), QStringLiteral("Opakowania z papieru"));
            glass = AddWasteProduct(QStringLiteral("15 01 07"), QStringLiteral("Opakowania ze szkła"));
            alfa = AddFullCustomer(QStringLiteral("A"), QStringLiteral("Alfa"), QStringLiteral("ul. Polna 1"),
                                   QStringLiteral("00-001 Lesko"));
            beta = AddFullCustomer(QStringLiteral("B"), QStringLiteral("Beta"), QStringLiteral("ul. Leśna 2"),
                                   QString());
            auto at = [](int m, int d) { return QDateTime(QDate(2020, m, d), QTime(10, 0)); };
            AddWeighing(paper, alfa, QStringLiteral("1500"), at(1, 5));
            AddWeighing(paper, alfa, QStringLiteral("250"), at(1, 20));
            AddWeighing(paper, alfa, QStringLiteral("1000"), at(2, 3));
            AddWeighing(glass, alfa, QStringLiteral("740"), at(12, 1));
            AddWeighing(paper, beta, QStringLiteral("3125"), at(2, 10));
            AddWeighing(paper, beta, QStringLiteral("9999"), at(3, 10));                              // March: not chosen
            AddWeighing(glass, beta, QStringLiteral("2000"), at(1, 7), QStringLiteral("AB1"), 1);       // removed
            AddWeighing(paper, beta, QStringLiteral("8888"), QDateTime(QDate(2021, 1, 5), QTime(9, 0))); // next year
        }
    }
    void TearDown() override
    {
        TWasteStatementManager::SaveFileChooser() = nullptr;
        TWasteStatementManager::FileOpener() = nullptr;
        WasteDbTest::TearDown();
    }
    TWasteStatementManager Manager(int kind, std::vector<int> months)
    {
        TWasteStatementManager m;
        m.Year = 2020;
        m.Kind = kind;
        m.Months = std::move(months);
        m.ValueType = 1;
        return m;
    }
    QString chosen;
    QStringList opened;
    static inline int paper = 0, glass = 0, alfa = 0, beta = 0;
};

} // namespace

TEST_F(Summaries, NamesTitlesLettersAndFormulas)
{
    EXPECT_EQ(TWasteStatementManager::KindName(0), QStringLiteral("1.  Odpady dostarczone (zestawienie księgowe)"));
    EXPECT_EQ(TWasteStatementManager::KindName(16), QStringLiteral("17.  PSZOK - odpady z podziałem na procesy"));
    EXPECT_EQ(TWasteStatementManager::KindName(17), QString());
    const std::pair<int, const char *> letters[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {47, "AV"},
                                                     {48, "AW"}, {77, "BZ"}, {78, ""}, {-1, ""}};
    for (const auto &[i, l] : letters)
        EXPECT_EQ(TWasteStatementManager::ColumnLetter(i), QString::fromLatin1(l)) << i;
    EXPECT_EQ(TWasteStatementManager::JoinRowsFormula(QStringLiteral("D"), {QStringLiteral("4"), QStringLiteral("6"),
                                                                          QStringLiteral("8")}),
              QStringLiteral("=D4+D6+D8"));
    EXPECT_EQ(TWasteStatementManager::JoinRowsFormula(QString(), {QStringLiteral("4")}), QString());

    TWasteStatementManager m = Manager(2, {1, 2, 12});
    EXPECT_EQ(m.MonthsText(), QStringLiteral("1,2,12"));
    EXPECT_EQ(m.GetTitle(), QStringLiteral("Zestawienie dostarczonych odpadów w miesiącach I, II, XII 2020 r."));
    m.CustomerId = 7;
    m.CustomerName = QStringLiteral("Alfa");
    EXPECT_EQ(m.GetTitle(), QStringLiteral("Zestawienie dostarczonych odpadów w miesiącach I, II, XII 2020 r.  dla Alfa"));
    m.CustomerId = 0;
    m.Months = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(m.GetTitle(), QStringLiteral("Zestawienie dostarczonych odpadów w 2020 r."));
    m.Kind = 5;
    EXPECT_EQ(m.GetTitle(), QStringLiteral("Zestawienie wywiezionych odpadów w 2020 r."));
    m.Kind = 40;
    EXPECT_EQ(m.GetKind(), 0);

    TWasteStatementItem feb;
    feb.InitDetails({}, 2, 2020);
    EXPECT_EQ(feb.Details.size(), 29u); // a leap year's February
}

TEST_F(Summaries, SuppliersMonthSheetMatchesTheOneWorkedByHand)
{
    TWasteStatementManager m = Manager(2, {1, 2, 12});
    chosen = dir.filePath(QStringLiteral("dostawcy.xlsx"));
    vyktest::TBoxAnswer no(QMessageBox::No);
    ASSERT_EQ(m.Generate(nullptr, true, false, QString()), chosen) << m.LastError.toStdString();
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
    for (const auto &[at, value] : expected)
        EXPECT_EQ(Cell(s, at), QString::fromUtf8(value)) << at;
    EXPECT_EQ(Cell(s, "A8"), QStringLiteral("<none>"));
    // Lp., name and address are merged over each customer's rows.
    const QStringList merged = s.value(QStringLiteral("_merged")).toVariant().toStringList();
    EXPECT_TRUE(merged.contains(QStringLiteral("A4:A5"))) << merged.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(merged.contains(QStringLiteral("B4:B5")));
    EXPECT_TRUE(merged.contains(QStringLiteral("C4:C5")));
    EXPECT_FALSE(merged.contains(QStringLiteral("D4:D5")));
    EXPECT_TRUE(opened.isEmpty()); // a chosen file opens only when the operator says so (a box says No here)
}

TEST_F(Summaries, RemovedSumsSheetPerWaste)
{
    TWasteStatementManager m = Manager(5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const QString file = m.Generate(nullptr, false, false, QString());
    ASSERT_FALSE(file.isEmpty()) << m.LastError.toStdString();
    EXPECT_TRUE(file.endsWith(QStringLiteral(".xlsx")));
    EXPECT_EQ(opened, QStringList{file}); // a temporary workbook opens at once
    const QJsonObject s = ReadSheet(file);
    EXPECT_EQ(Cell(s, "A1"), QStringLiteral("Zestawienie wywiezionych odpadów w 2020 r."));
    EXPECT_EQ(Cell(s, "B3"), QStringLiteral("Kod odpadu"));
    EXPECT_EQ(Cell(s, "C3"), QStringLiteral("Nazwa odpadu"));
    EXPECT_EQ(Cell(s, "B4"), QStringLiteral("15 01 07"));
    EXPECT_EQ(Cell(s, "D4"), QStringLiteral("2"));
    EXPECT_EQ(Cell(s, "P4"), QStringLiteral("=SUM(D4:O4) -> 2"));
    EXPECT_EQ(Cell(s, "B5"), QStringLiteral("Ogółem"));
    EXPECT_EQ(Cell(s, "P5"), QStringLiteral("=SUM(P4:P4) -> 2"));
    QFile::remove(file);

    // Nothing removed in December: no workbook.
    TWasteStatementManager none = Manager(5, {12});
    opened.clear();
    EXPECT_TRUE(none.Generate(nullptr, false, false, QString()).isEmpty());
    EXPECT_TRUE(none.LastError.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(Summaries, ArchivedSummariesAreAlwaysPackedAndOpenAgain)
{
    const QString book = dir.filePath(QStringLiteral("raport.xlsx"));
    TWasteStatementManager m = Manager(4, {1, 2});
    ASSERT_TRUE(m.LoadData(false));
    ASSERT_TRUE(m.WriteWorkbook(book));
    QFile f(book);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    ASSERT_TRUE(m.SaveToArchive(0, book, false, QStringLiteral("Styczeń i luty"))) << m.LastError.toStdString();
    EXPECT_TRUE(QFile::exists(book + QStringLiteral(".7z")));
    const int id = scalar(QStringLiteral("select max(ID) from ZESTAWIENIA")).toInt();
    EXPECT_EQ(scalar(QStringLiteral("select SPAKOWANY || '/' || TYP || '/' || ROK || '/' || MIESIAC from ZESTAWIENIA where ID = %1").arg(id)),
              QStringLiteral("1/4/2020/1,2"));
    // 7-Zip's own program reads the archive.
    QProcess z;
    z.start(QStringLiteral("7z"), {QStringLiteral("t"), book + QStringLiteral(".7z")});
    ASSERT_TRUE(z.waitForFinished(60000));
    EXPECT_EQ(z.exitCode(), 0) << z.readAllStandardOutput().toStdString();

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
    waste->OpenWasteStatementList(0, 4);
    ASSERT_FALSE(waste->QWasteStatementList->Eof());
    EXPECT_EQ(waste->QWasteStatementList->FieldByName(QStringLiteral("OPIS")).AsString(), QStringLiteral("Nowy opis"));
    waste->CloseWasteStatementList();
    ASSERT_TRUE(m.SaveToArchive(id, QString(), true, QString()));
    waste->OpenWasteStatementList(0, 4);
    EXPECT_TRUE(waste->QWasteStatementList->Eof());
    waste->CloseWasteStatementList();
    EXPECT_TRUE(m.OpenArchived(id).isEmpty());

    // A missing file is refused with its reason.
    EXPECT_FALSE(m.SaveToArchive(0, dir.filePath(QStringLiteral("nie ma.xlsx")), false, QString()));
    EXPECT_TRUE(m.LastError.contains(QStringLiteral("nie ma.xlsx")));
}

TEST_F(Summaries, RecordsPackedBy7ZipAndOlderUnpackedOnesOpen)
{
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
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xls);
    }
    QProcess z;
    z.start(QStringLiteral("7z"), {QStringLiteral("a"), QStringLiteral("-mx3"), old + QStringLiteral(".7z"), old});
    ASSERT_TRUE(z.waitForFinished(60000));
    ASSERT_EQ(z.exitCode(), 0);
    QFile packed(old + QStringLiteral(".7z"));
    ASSERT_TRUE(packed.open(QIODevice::ReadOnly));
    TWasteStatementManager m;
    const QString fromPacked = m.OpenArchived(store(packed.readAll(), 1));
    ASSERT_FALSE(fromPacked.isEmpty()) << m.LastError.toStdString();
    EXPECT_TRUE(fromPacked.endsWith(QStringLiteral(".xls")));
    QFile a(fromPacked);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), xls);
    QFile::remove(fromPacked);

    // Stored unpacked by an older station.
    const QString plain = m.OpenArchived(store(xls, 0));
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_TRUE(plain.endsWith(QStringLiteral(".xls")));
    QFile::remove(plain);

    // A packed record that is no archive tells why it does not open.
    EXPECT_TRUE(m.OpenArchived(store(QByteArray("zepsuty"), 1)).isEmpty());
    EXPECT_TRUE(m.LastError.startsWith(QStringLiteral("Nie można rozpakować zestawienia"))) << m.LastError.toStdString();
}

TEST_F(Summaries, TheWindowChecksMonthsAndRefusesKindsNotBuilt)
{
    TFormWasteReport w(nullptr, &opt());
    vyktest::TBoxAnswer answers;
    w.cmbReportType->setCurrentIndex(2);
    w.AkcGenerateReportExecute();
    w.lvMonths->item(4)->setCheckState(Qt::Checked);
    w.lvMonths->item(5)->setCheckState(Qt::Checked);
    w.cmbReportType->setCurrentIndex(15);
    w.AkcGenerateReportExecute();
    w.cmbReportType->setCurrentIndex(0); // one month only
    EXPECT_EQ(w.lvMonths->item(4)->checkState(), Qt::Checked);
    EXPECT_EQ(w.lvMonths->item(5)->checkState(), Qt::Unchecked);
    w.AkcGenerateReportExecute();
    w.cmbReportType->setCurrentIndex(14); // every month, none can be unchecked
    w.lvMonths->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(w.lvMonths->item(0)->checkState(), Qt::Checked);
    QTest::qWait(50);
    EXPECT_EQ(answers.Texts,
              (QStringList{QStringLiteral("Zaznacz miesiąc!"), QStringLiteral("Zaznacz jeden miesiąc lub cały rok!"),
                           QStringLiteral("Zestawienie „1.  Odpady dostarczone (zestawienie księgowe)” nie jest jeszcze dostępne.")}));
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
    auto at = [](int m, int d) { return QDateTime(QDate(2022, m, d), QTime(9, 0)); };
    AddWeighing(glass, kowalski, QStringLiteral("120"), at(4, 2));
    AddWeighing(glass, kowalski, QStringLiteral("80"), at(4, 9));
    AddWeighing(paper, nowak, QStringLiteral("45.5"), at(4, 3));
    AddWeighing(paper, zych, QStringLiteral("300"), at(4, 30));
    AddWeighing(paper, alfa, QStringLiteral("5000"), at(4, 4)); // a firm

    TWasteStatementManager byAddress = Manager(12, {4});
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
    for (const auto &[cell, value] : expected)
        EXPECT_EQ(Cell(s, cell), QString::fromUtf8(value)) << cell;
    const QStringList merged = s.value(QStringLiteral("_merged")).toVariant().toStringList();
    EXPECT_TRUE(merged.contains(QStringLiteral("A5:A6"))) << merged.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(merged.contains(QStringLiteral("B5:B6")));
    QFile::remove(a);

    TWasteStatementManager byName = Manager(13, {4});
    byName.Year = 2022;
    const QString n = byName.Generate(nullptr, false, false, QString());
    ASSERT_FALSE(n.isEmpty()) << byName.LastError.toStdString();
    const QJsonObject t = ReadSheet(n);
    EXPECT_EQ(Cell(t, "B4"), QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(Cell(t, "F3"), QStringLiteral("Data przyjęcia"));
    EXPECT_EQ(Cell(t, "F4"), QStringLiteral("2022-04-02, 2022-04-09"));
    EXPECT_EQ(Cell(t, "G4"), QStringLiteral("0.2"));
    EXPECT_EQ(Cell(t, "B6"), QStringLiteral("Zych Ewa"));
    EXPECT_EQ(Cell(t, "A6"), QStringLiteral("3"));
    EXPECT_EQ(Cell(t, "G7"), QStringLiteral("=SUM(G4:G6) -> 0.5455"));
    QFile::remove(n);

    // Generated waste: the transfer cards with the generation activity, by card date.
    auto card = [&](int product, const char *kg, int month, int w) {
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
    EXPECT_EQ(Cell(u, "D5"), QStringLiteral("0.7"));
    EXPECT_EQ(Cell(u, "B6"), QStringLiteral("Ogółem"));
    EXPECT_EQ(Cell(u, "E6"), QStringLiteral("=SUM(E4:E5) -> 2.2"));
    QFile::remove(g);
}
