// The waste summaries per commune (by day and by month), of the environmental fee of
// process D5 and per treatment process, over a real station database with communes,
// districts, decisions, waste transfer cards, fee rates and stock processes: each sheet
// read back by openpyxl (values, formulas and their stored results, merges, money
// format) against a sheet worked by hand; the progress window while a summary loads;
// the summary archive window keeping its size and columns.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QComboBox>
#include <QSpinBox>

#include "core/widgets/FormStorage.h"
#include "core/widgets/frmProgress.h"
#include "support/WindowDriver.h"
#include "waste/frmWasteReport.h"
#include "waste/uWasteStatement.h"
#include "waste/support/SummarySheet.h"
#include "waste/support/WasteFixture.h"

namespace {

using TExpected = std::vector<std::pair<const char *, const char *>>;

// The database rows outlive a single test: products and customers are made once and their ids kept
// in static members. To keep sheets apart, the tests put their weighings in years of their own
// (2022, 2023, 2024, 2025 with 2026, 2027), and 2019 stays without any. A new test needs a free
// year too, or its masses will turn up in the totals of another.
class SummaryRegions : public WasteDbTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the inserts below need the open station database.
        WasteDbTest::SetUp();
        // Static, so the folder is created at the first set-up, shared by the later tests and
        // deleted at program exit.
        static QTemporaryDir ownTemp; // temporary workbooks of this program only
        qputenv("TMPDIR", QFile::encodeName(ownTemp.path()));
        // A generated workbook that would be opened for the user only has its path noted here. The
        // lambda holds this fixture, so TearDown must take it away again.
        TWasteStatementManager::FileOpener() = [this](const QString &f) { opened << f; };
        // A non-zero id means an earlier test of this run has already filled the catalogue.
        // Without this return the products, communes and customers would be inserted a second
        // time.
        if (paper != 0)
            return;
        // The three customers cover the cases of the area column: two with a commune and a
        // district, and Gamma with neither, which the sheets show as "Przedsiębiorstwo". Beta has
        // no postal part, so its address must come out as "ul. Leśna 2" without a trailing comma.
        paper = AddWasteProduct(QStringLiteral("15 01 01"), QStringLiteral("Opakowania z papieru"));
        glass = AddWasteProduct(QStringLiteral("15 01 07"), QStringLiteral("Opakowania ze szkła"));
        soil = AddWasteProduct(QStringLiteral("17 05 04"), QStringLiteral("Gleba i ziemia"));
        const int lesko = Commune("Lesko"), ustrzyki = Commune("Ustrzyki Dolne");
        alfa = Customer("A", "Alfa", "ul. Polna 1", "38-600 Lesko", lesko, "leski");
        beta = Customer("B", "Beta", "ul. Leśna 2", "", ustrzyki, "bieszczadzki");
        gamma = Customer("G", "Gamma", "ul. Fabryczna 3", "38-500 Sanok", 0, "");
    }
    void TearDown() override
    {
        // Cleared before the fixture is destroyed, since the stored lambda points into it.
        TWasteStatementManager::FileOpener() = nullptr;
        WasteDbTest::TearDown();
    }

    // Draws a fresh id from a Firebird generator. Each call uses up a value, so a caller that
    // needs the id again, for a child row or as its result, has to keep it.
    static int Next(const char *generator)
    {
        // The generator name is put into the text because SQL cannot bind an identifier as a
        // parameter.
        return scalar(QStringLiteral("select gen_id(%1, 1) from rdb$database").arg(QLatin1String(generator))).toInt();
    }
    static int Commune(const char *name)
    {
        const int id = Next("GEN_GMINY_ID");
        Exec(QStringLiteral("insert into GMINY (ID, ID_WOJEWODZTWO, NAZWA) values (:ID, 9, :N)"),
             {{QStringLiteral("ID"), id}, {QStringLiteral("N"), QString::fromUtf8(name)}});
        return id;
    }
    // Adds the customer through the base fixture, then sets the commune and district by an update.
    // A commune of 0 is written as NULL, which means no commune, and not as a key of 0.
    static int Customer(const char *code, const char *name, const char *address, const char *post, int commune,
                        const char *county)
    {
        const int id = AddFullCustomer(QString::fromLatin1(code), QString::fromUtf8(name), QString::fromUtf8(address),
                                       QString::fromUtf8(post));
        Exec(QStringLiteral("update KLIENCI set ID_GMINA = :G, HRABSTWO = :H where ID = :ID"),
             {{QStringLiteral("G"), commune > 0 ? QVariant(commune) : QVariant()},
              {QStringLiteral("H"), QString::fromUtf8(county)}, {QStringLiteral("ID"), id}});
        return id;
    }
    // A waste decision (contract kind 1) of a process with a line of the product.
    static void Decision(int product, int recovery, int disposal, const QDate &from, const QDate &to,
                         const char *lineLimitKg = "0", const char *limitKg = "0")
    {
        const int id = Next("GEN_UMOWY_ID");
        // Limits are given in kg, and type 2 is printed as a yearly one: 500000 comes out as "500
        // Mg na rok". An invalid end date is stored as NULL and leaves the decision open-ended; a
        // process id of 0 becomes NULL, so a decision names either a recovery or a disposal
        // process.
        Exec(QStringLiteral("insert into UMOWY (ID, NR_UMOWY, TYP_UMOWY, DATA_OD, DATA_DO, ID_OD, ID_UN, LIMIT, "
                            "LIMIT_TYP, USUNIETY) values (:ID, :NR, 1, :OD, :DO, :R, :D, :L, 2, 0)"),
             {{QStringLiteral("ID"), id}, {QStringLiteral("NR"), QStringLiteral("D/%1").arg(id)},
              {QStringLiteral("OD"), QDateTime(from, QTime(0, 0))},
              {QStringLiteral("DO"), to.isValid() ? QVariant(QDateTime(to, QTime(0, 0))) : QVariant()},
              {QStringLiteral("R"), recovery > 0 ? QVariant(recovery) : QVariant()},
              {QStringLiteral("D"), disposal > 0 ? QVariant(disposal) : QVariant()},
              {QStringLiteral("L"), QString::fromLatin1(limitKg)}});
        // The line has a limit separate from that of the decision above. The process sheet prints
        // the line's limit, while the decision's own is read from the loaded items.
        Exec(QStringLiteral("insert into UMOWY_POZYCJE (ID, ID_UMOWY, ID_PRODUKT, LIMIT, LIMIT_TYP, USUNIETY) "
                            "values (:ID, :U, :P, :L, 2, 0)"),
             {{QStringLiteral("ID"), Next("GEN_UMOWY_POZYCJE_ID")}, {QStringLiteral("U"), id},
              {QStringLiteral("P"), product}, {QStringLiteral("L"), QString::fromLatin1(lineLimitKg)}});
    }
    // A live waste transfer card of a process listing the weighing.
    static void Card(int weighing, int product, int recovery, int disposal)
    {
        // The next free id is worked out from the table itself; coalesce makes it 1 when there is
        // no card yet.
        const int id = scalar(QStringLiteral("select coalesce(max(ID), 0) + 1 from KPO")).toInt();
        // The card's own year, month and mass are deliberately unlike those of the weighing (2000,
        // 1 and 0). The expected sheets still show the weighing's month and mass, so a summary
        // that read them from the card would fail here.
        Exec(QStringLiteral("insert into KPO (ID, ROK, MIESIAC, ID_ODPADU, MASA, ID_PROCES_ODZYSKU, "
                            "ID_PROCESU_UNIESZKOD, USUNIETY) values (:ID, 2000, 1, :P, 0, :R, :D, 0)"),
             {{QStringLiteral("ID"), id}, {QStringLiteral("P"), product},
              {QStringLiteral("R"), recovery > 0 ? QVariant(recovery) : QVariant()},
              {QStringLiteral("D"), disposal > 0 ? QVariant(disposal) : QVariant()}});
        // This row ties the card to the weighing; the process of the card reaches the weighing
        // through it.
        Exec(QStringLiteral("insert into KPO_WAZENIA (ID, ID_KPO, ID_WAZENIA) values (:ID, :K, :W)"),
             {{QStringLiteral("ID"), Next("GEN_KPO_WAZENIA_ID")}, {QStringLiteral("K"), id},
              {QStringLiteral("W"), weighing}});
    }
    // The hour matters only where two weighings share a day, as at 10 and 14 on 3 May 2023.
    static QDateTime At(int y, int m, int d, int h = 10) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }

    // Sets up a summary for all customers; a test narrows it afterwards through CustomerId and
    // CustomerName. With this ValueType the masses entered in kg are expected in Mg, so 2750 reads
    // as 2.75.
    TWasteStatementManager Manager(int kind, int year, std::vector<int> months)
    {
        TWasteStatementManager m;
        m.Year = year;
        m.Kind = kind;
        m.Months = std::move(months);
        m.ValueType = 1;
        return m;
    }
    // Generates the summary into a temporary workbook and reads it back.
    QJsonObject Sheet(TWasteStatementManager &m)
    {
        // An empty name means that generating failed, with the reason in LastError. The check is
        // an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
        // value. The manager comes by reference, so a test can still look at its loaded items
        // afterwards.
        const QString file = m.Generate(nullptr, false, false, QString());
        EXPECT_FALSE(file.isEmpty()) << m.LastError.toStdString();
        const QJsonObject s = ReadSheet(file);
        QFile::remove(file);
        return s;
    }
    static void Expect(const QJsonObject &s, const TExpected &expected)
    {
        for (const auto &[at, value] : expected)
            EXPECT_EQ(Cell(s, at), QString::fromUtf8(value)) << at;
    }
    static QStringList Merged(const QJsonObject &s) { return s.value(QStringLiteral("_merged")).toVariant().toStringList(); }

    // gtest builds a new fixture for each test, so this list starts empty every time, unlike the
    // static ids below.
    QStringList opened;
    // Static because they must survive from one fixture object to the next; zero in paper means
    // that nothing has been inserted yet.
    static inline int paper = 0, glass = 0, soil = 0, alfa = 0, beta = 0, gamma = 0;
};

} // namespace

TEST_F(SummaryRegions, CommuneSheetsByDayAndByMonth)
{
    // Two weighings of one day must add up in one day cell: 1500 + 250 kg give 1.75 Mg in L4, the
    // column of day 3. With the 1000 kg of 20 May the May row comes to 2.75 Mg.
    AddWeighing(paper, alfa, QStringLiteral("1500"), At(2023, 5, 3));
    AddWeighing(paper, alfa, QStringLiteral("250"), At(2023, 5, 3, 14));
    AddWeighing(paper, alfa, QStringLiteral("1000"), At(2023, 5, 20));
    // A June row for the same customer and waste. Its day, the 8th, must not land in the May
    // column Q, so Q5 stays 0 although F5 shows 0.4.
    AddWeighing(paper, alfa, QStringLiteral("400"), At(2023, 6, 8));
    AddWeighing(glass, alfa, QStringLiteral("740"), At(2023, 5, 7));
    AddWeighing(paper, beta, QStringLiteral("3125"), At(2023, 5, 10));
    AddWeighing(paper, beta, QStringLiteral("500"), At(2023, 6, 2));
    AddWeighing(glass, beta, QStringLiteral("999"), At(2023, 5, 11), QStringLiteral("AB1"), 1); // removed
    AddWeighing(paper, gamma, QStringLiteral("2000"), At(2023, 5, 15));                         // no commune

    // By day: the day columns are those of the first chosen month; a row of another
    // month keeps its mass but no day of May. The group totals sum the mass column over
    // the rows of a customer and waste (area type too in "Łączna ilosć w Mg").
    TWasteStatementManager days = Manager(6, 2023, {5, 6});
    const QJsonObject s = Sheet(days);
    // Day 1 stands in column J, so day d is d - 1 columns further: day 20 falls in AC and day 31
    // in AN, the last one in May. F10 adds 2.75 + 0.4 + 0.74 + 3.125 + 0.5 + 2 = 9.515. The day
    // columns get no total, hence the empty J10.
    Expect(s, {
        {"A1", "Zestawienie dostarczonych odpadów za okres: maj 2023 r."},
        {"A3", "Lp."}, {"B3", "Nazwa dostawcy"}, {"C3", "Adres"}, {"D3", "Kod odpadu"}, {"E3", "Obszar zbiórki"},
        {"F3", "Ilość w Mg"}, {"G3", "Typ obszaru"}, {"H3", "Łączna ilosć w Mg"}, {"I3", "Łączna ilosć w Mg dla odpadu"},
        {"J3", "1"}, {"AN3", "31"}, {"AO3", "<none>"},
        {"A4", "1"}, {"B4", "Alfa"}, {"C4", "ul. Polna 1, 38-600 Lesko"}, {"D4", "15 01 01"}, {"E4", "Lesko"},
        {"F4", "2.75"}, {"G4", "Gmina"}, {"H4", "=SUM(F4:F5) -> 3.15"}, {"I4", "=SUM(F4:F5) -> 3.15"},
        {"J4", "0"}, {"L4", "1.75"}, {"AC4", "1"},
        {"E5", "Lesko"}, {"F5", "0.4"}, {"L5", "0"}, {"Q5", "0"},
        {"D6", "15 01 07"}, {"F6", "0.74"}, {"H6", "=SUM(F6:F6) -> 0.74"}, {"P6", "0.74"},
        {"A7", "2"}, {"B7", "Beta"}, {"C7", "ul. Leśna 2"}, {"E7", "Ustrzyki Dolne"}, {"F7", "3.125"},
        {"H7", "=SUM(F7:F8) -> 3.625"}, {"S7", "3.125"},
        {"A9", "3"}, {"B9", "Gamma"}, {"E9", "Przedsiębiorstwo"}, {"G9", "Przedsiębiorstwo"}, {"F9", "2"}, {"X9", "2"},
        {"E10", "Ogółem"}, {"F10", "=SUM(F4:F9) -> 9.515"}, {"J10", "<none>"}, {"A10", "<none>"}, {"A11", "<none>"},
    });
    // Number, name and address span all rows of a customer (4 to 6 for Alfa). The waste code, area
    // type and group totals span only the rows of one waste (4 to 5 for paper).
    const QStringList merged = Merged(s);
    for (const char *range : {"A4:A6", "B4:B6", "C4:C6", "D4:D5", "G4:G5", "H4:H5", "I4:I5", "A7:A8", "D7:D8", "I7:I8"})
        EXPECT_TRUE(merged.contains(QLatin1String(range))) << range << " " << merged.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(merged.contains(QStringLiteral("E4:E5"))); // the area is never merged

    // By month: one row per customer, waste, area and district.
    TWasteStatementManager monthsSheet = Manager(7, 2023, {5, 6});
    const QJsonObject t = Sheet(monthsSheet);
    // May and June now share a row, so Alfa's paper needs one row where the day sheet had two. The
    // grand total of 8.615 + 0.9 = 9.515 must agree with the day sheet, as both read the same
    // weighings.
    Expect(t, {
        {"A1", "Zestawienie dostarczonych odpadów w miesiącach V, VI 2023 r."},
        {"E3", "Obszar zbiórki"}, {"F3", "Powiat"}, {"G3", "maj"}, {"H3", "czerwiec"}, {"I3", "Ogółem"},
        {"A4", "1"}, {"B4", "Alfa"}, {"D4", "15 01 01"}, {"E4", "Lesko"}, {"F4", "leski"}, {"G4", "2.75"}, {"H4", "0.4"},
        {"I4", "=SUM(G4:H4) -> 3.15"},
        {"D5", "15 01 07"}, {"G5", "0.74"}, {"H5", "0"}, {"I5", "=SUM(G5:H5) -> 0.74"},
        {"A6", "2"}, {"B6", "Beta"}, {"E6", "Ustrzyki Dolne"}, {"F6", "bieszczadzki"}, {"G6", "3.125"}, {"H6", "0.5"},
        {"A7", "3"}, {"E7", "Przedsiębiorstwo"}, {"F7", "<none>"}, {"G7", "2"},
        {"E8", "Ogółem"}, {"G8", "=SUM(G4:G7) -> 8.615"}, {"H8", "=SUM(H4:H7) -> 0.9"}, {"I8", "=SUM(I4:I7) -> 9.515"},
    });
    EXPECT_TRUE(Merged(t).contains(QStringLiteral("B4:B5")));
    // Rows 4 and 5 are different wastes here, so only the customer's cells may be merged across
    // them.
    EXPECT_FALSE(Merged(t).contains(QStringLiteral("D4:D5")));

    // One customer: its rows only, named in the title.
    TWasteStatementManager one = Manager(7, 2023, {5});
    // The id selects the rows, while the name is set separately and serves the title; the expected
    // title has two spaces before "dla".
    one.CustomerId = beta;
    one.CustomerName = QStringLiteral("Beta");
    const QJsonObject u = Sheet(one);
    Expect(u, {{"A1", "Zestawienie dostarczonych odpadów w miesiącach V 2023 r.  dla Beta"},
               {"B4", "Beta"}, {"G4", "3.125"}, {"E5", "Ogółem"}, {"G5", "=SUM(G4:G4) -> 3.125"}});
}

TEST_F(SummaryRegions, FeeSheetOfTheWasteStoredByD5)
{
    // Soil goes to D5 by the station's decision; a card of recovery R5 takes one soil
    // weighing out; a card of D5 brings one paper weighing in; removed soil owes nothing.
    Decision(soil, 0, 5, QDate(2024, 1, 1), QDate(2024, 12, 31));
    AddWeighing(soil, gamma, QStringLiteral("4000"), At(2024, 3, 10));
    AddWeighing(soil, beta, QStringLiteral("1500"), At(2024, 5, 5));
    AddWeighing(soil, beta, QStringLiteral("700"), At(2024, 5, 6), QStringLiteral("AB1"), 1);
    // The card wins over the decision: these 800 kg go to R5, so May shows 1.5 Mg of soil and not
    // 2.3.
    Card(AddWeighing(soil, alfa, QStringLiteral("800"), At(2024, 5, 20)), soil, 5, 0);
    // Paper has no decision, so only this card puts it on the fee sheet: 0.5 Mg in June, while the
    // 9000 kg weighed without a card the next day stay out.
    Card(AddWeighing(paper, beta, QStringLiteral("500"), At(2024, 6, 2)), paper, 0, 5);
    AddWeighing(paper, gamma, QStringLiteral("9000"), At(2024, 6, 3)); // no process
    // Adds the yearly rates of a product. The first amount is the rate "bez uwodnienia" and the
    // second the one "po uwodnieniu"; the latter is the one the fee formulas multiply by.
    auto rate = [](int product, int year, const char *without, const char *after) {
        Exec(QStringLiteral("insert into ODPADY_STAWKI (ID, ID_PRODUKT, ROK, TYP_STAWKI, STAWKA_BEZ_UW, STAWKA_PO_UW, "
                            "USUNIETY) values (:ID, :P, :R, 0, :B, :A, 0)"),
             {{QStringLiteral("ID"), Next("GEN_ODPADY_STAWKI_ID")}, {QStringLiteral("P"), product},
              {QStringLiteral("R"), year}, {QStringLiteral("B"), QString::fromLatin1(without)},
              {QStringLiteral("A"), QString::fromLatin1(after)}});
    };
    rate(soil, 2024, "10.50", "170.00");
    rate(soil, 2025, "99", "999"); // a later year's rate does not apply
    // No 2024 rate is entered for paper, so the sheet has to fall back to 2021 and show 5 and 20.
    rate(paper, 2021, "5", "20");  // the newest earlier year's does

    TWasteStatementManager m = Manager(8, 2024, {3, 5, 6});
    // Alfa's only soil went to recovery, so a sheet filtered by this customer would lose the 4 Mg
    // of Gamma and the 1.5 Mg of Beta expected below.
    m.CustomerId = alfa; // the fee reads every customer: no customer in the title
    m.CustomerName = QStringLiteral("Alfa");
    const QJsonObject s = Sheet(m);
    // Each waste takes two rows, the fee above and the mass below, with the fee a formula on the
    // mass: 4 Mg × 170 = 680 zł and 1.5 × 170 = 255 zł. Rows 8 and 9 total each month. Rows 10 and
    // 11 run on from month to month: 680, then 680 + 255 = 935, then 935 + 10 = 945 zł.
    Expect(s, {
        {"A1", "Zestawienie dostarczonych odpadów w miesiącach III, V, VI 2024 r."},
        {"B3", "Kod odpadu"}, {"C3", "Nazwa odpadu"}, {"D3", "marzec"}, {"E3", "maj"}, {"F3", "czerwiec"},
        {"G3", "Stawka bez uwodnienia zł/Mg"}, {"H3", "Stawka po uwodnieniu zł/Mg"},
        {"A4", "1"}, {"B4", "15 01 01"}, {"C4", "Opakowania z papieru"}, {"D4", "=D5*H4 -> 0"}, {"F4", "=F5*H4 -> 10"},
        {"G4", "5"}, {"H4", "20"},
        {"D5", "0"}, {"F5", "0.5"}, {"B5", "<none>"}, {"H5", "<none>"},
        {"A6", "2"}, {"B6", "17 05 04"}, {"D6", "=D7*H6 -> 680"}, {"E6", "=E7*H6 -> 255"}, {"F6", "=F7*H6 -> 0"},
        {"G6", "10.5"}, {"H6", "170"},
        {"D7", "4"}, {"E7", "1.5"}, {"F7", "0"},
        {"C8", "Razem zł"}, {"D8", "=D4+D6 -> 680"}, {"E8", "=E4+E6 -> 255"}, {"F8", "=F4+F6 -> 10"}, {"A8", "<none>"},
        {"C9", "Razem Mg"}, {"D9", "=D5+D7 -> 4"}, {"E9", "=E5+E7 -> 1.5"}, {"F9", "=F5+F7 -> 0.5"},
        {"C10", "Opłata ogółem zł"}, {"D10", "=D8 -> 680"}, {"E10", "=D10+E8 -> 935"}, {"F10", "=E10+F8 -> 945"},
        {"C11", "Ilość odpadów ogółem Mg"}, {"D11", "=D9 -> 4"}, {"E11", "=D11+E9 -> 5.5"}, {"F11", "=E11+F9 -> 6"},
        {"A12", "<none>"},
    });
    const QStringList merged = Merged(s);
    // The columns that describe a waste span its fee row and mass row; the month columns do not,
    // since those two rows hold different figures.
    for (const char *range : {"A4:A5", "B4:B5", "C4:C5", "G4:G5", "H4:H5", "A6:A7", "H6:H7"})
        EXPECT_TRUE(merged.contains(QLatin1String(range))) << range;
    const QJsonObject formats = s.value(QStringLiteral("_formats")).toObject();
    // Fees, rates and their totals carry the money format, including the running total. The mass
    // rows between them must not, or tonnes would read as zł.
    for (const char *at : {"D4", "F4", "H4", "D8", "F10"})
        EXPECT_EQ(formats.value(QLatin1String(at)).toString(), QStringLiteral("#,##0.00\" zł\"")) << at;
    for (const char *at : {"D5", "D9", "D11", "C4"})
        EXPECT_FALSE(formats.contains(QLatin1String(at))) << at;
}

// Every kind the list offers loads its sheet (none is refused as missing), also on a
// year without weighings.
TEST_F(SummaryRegions, EveryKindOfTheListLoads)
{
    // Running up to KindCount brings a newly added kind under this test without a change here. The
    // kind goes into the message because the loop does not stop at a failure.
    for (int kind = 0; kind < TWasteStatementManager::KindCount; ++kind) {
        TWasteStatementManager m = Manager(kind, 2019, {1});
        EXPECT_TRUE(m.LoadData(false)) << kind << ": " << m.LastError.toStdString();
        // Checked besides the result, so that a load which returns true but leaves an error
        // message is caught as well.
        EXPECT_TRUE(m.LastError.isEmpty()) << kind << ": " << m.LastError.toStdString();
    }
}

// The summary procedures take a weighing type: 3 is INNE like any other type, and
// "every type" is -1 (or NULL), which no type can be.
TEST_F(SummaryRegions, TypeThreeIsTheTypeInneAndEveryTypeIsMinusOne)
{
    // The four masses have no digit place in common, so a sum tells which types went into it: 1243
    // is all four, while 1240 would lack type 3 and 1003 would hold only the delivered one and
    // type 3.
    AddWeighing(soil, alfa, QStringLiteral("1000"), At(2022, 4, 1));
    AddWeighing(soil, alfa, QStringLiteral("200"), At(2022, 4, 2), QStringLiteral("AB1"), 1);
    AddWeighing(soil, alfa, QStringLiteral("40"), At(2022, 4, 3), QStringLiteral("AB1"), 2);
    AddWeighing(soil, alfa, QStringLiteral("3"), At(2022, 4, 4), QStringLiteral("AB1"), 3);
    const auto sum = [&](const char *procedure, const QString &type) {
        const QString call =
            QLatin1String(procedure) == QLatin1String("GLOWNE")
                ? QStringLiteral("PR_ODPAD_ZESTAWIENIE_GLOWNE(2022, '', %1, %2, %3, 0, 0, 0, 0, 0, 0, -1)")
            : QLatin1String(procedure) == QLatin1String("REGION")
                ? QStringLiteral("PR_ODPAD_ZESTAWIENIE_REGION(2022, '', %1, %2, 0, %3, 0, 0, -1)")
                : QStringLiteral("PR_ODPAD_ZESTAWIENIE_STAWKA_SRO(2022, '', %2, %3, 0, 0, 0)");
        // Without coalesce a selection with no rows would give NULL instead of a number to
        // compare.
        return scalar(QStringLiteral("select coalesce(sum(masa), 0) from ") + call.arg(alfa).arg(soil).arg(type));
    };
    for (const char *procedure : {"GLOWNE", "REGION", "STAWKA_SRO"}) {
        const QString delivered = sum(procedure, QStringLiteral("0"));
        // The delivered sum is the yardstick for the checks below. If it were 0, the unit would be
        // 0 too and the comparisons would prove nothing.
        EXPECT_NE(delivered, QStringLiteral("0")) << procedure;
        const QString other = sum(procedure, QStringLiteral("3"));
        const QString every = sum(procedure, QStringLiteral("-1"));
        // NULL and -1 must select the same rows, so their sums are compared directly as text.
        EXPECT_EQ(sum(procedure, QStringLiteral("null")), every) << procedure;
        // The masses in the procedure's unit, as one weighing of 1000 kg gives them.
        const double unit = delivered.toDouble() / 1000;
        // Scaling by the unit makes the check independent of kg or Mg: a procedure answering in Mg
        // gives 1 for the delivered 1000 kg, a unit of 0.001 and 0.003 for type 3.
        EXPECT_DOUBLE_EQ(other.toDouble(), 3 * unit) << procedure << ": type 3 is INNE alone";
        EXPECT_DOUBLE_EQ(sum(procedure, QStringLiteral("1")).toDouble(), 200 * unit) << procedure;
        EXPECT_DOUBLE_EQ(every.toDouble(), 1243 * unit) << procedure << ": every type";
    }
}

TEST_F(SummaryRegions, ProcessSheetsWithLimitsAndStockProcesses)
{
    // Glass: R5 by a decision with a line limit of 500 Mg a year and its own 1000 Mg a
    // year; one delivery on a card of D8; removed glass; stock from the year before,
    // put through R5 (to September, from October) and D8, which gave paper as waste.
    Decision(glass, 5, 0, QDate(2025, 1, 1), QDate(), "500000", "1000000");
    AddWeighing(glass, alfa, QStringLiteral("3000"), At(2025, 2, 10));
    // The card's D8 replaces the decision's R5 for this delivery, so glass gets two process rows:
    // 1 Mg under D8 and 3 Mg under R5, with 4 Mg received in all.
    Card(AddWeighing(glass, alfa, QStringLiteral("1000"), At(2025, 11, 5)), glass, 0, 8);
    AddWeighing(glass, beta, QStringLiteral("1200"), At(2025, 12, 1), QStringLiteral("AB1"), 1);
    const int store = Next("GEN_MAGAZYNY_ID");
    Exec(QStringLiteral("insert into MAGAZYNY (ID, NAZWA) values (:ID, 'Plac')"), {{QStringLiteral("ID"), store}});
    // Both products are attached to the store before any stock operation is entered for them.
    for (int product : {glass, paper})
        Exec(QStringLiteral("insert into MAGAZYN_PRODUKT (ID, ID_MAGAZYN, ID_PRODUKT) values (:ID, :M, :P)"),
             {{QStringLiteral("ID"), Next("GEN_MAGAZYN_PRODUKT_ID")}, {QStringLiteral("M"), store},
              {QStringLiteral("P"), product}});
    // Creates a stock process and returns its id, which the operations then refer to. The last
    // argument marks a process that generates waste, as D8 does here.
    auto process = [&](int recovery, int disposal, int generated) {
        const int id = Next("GEN_MAGAZYN_PROCES_ID");
        Exec(QStringLiteral("insert into MAGAZYN_PROCES (ID, ID_OD, ID_UN, IS_W) values (:ID, :R, :D, :W)"),
             {{QStringLiteral("ID"), id}, {QStringLiteral("R"), recovery > 0 ? QVariant(recovery) : QVariant()},
              {QStringLiteral("D"), disposal > 0 ? QVariant(disposal) : QVariant()}, {QStringLiteral("W"), generated}});
        return id;
    };
    // Books a stock movement through the database procedure. Code 3 puts mass into the store and
    // code 4 takes it out; a process id of 0 is passed as NULL, for a movement outside any
    // process.
    auto operation = [&](int product, int code, const char *kg, const QDateTime &at, int processId) {
        Exec(QStringLiteral("execute procedure PR_MAGAZYN_OPERACJE_INSERT(:M, 0, :P, :T, :KG, '', 1, 0, NULL, :PR, :AT, 0, 0)"),
             {{QStringLiteral("M"), store}, {QStringLiteral("P"), product}, {QStringLiteral("T"), code},
              {QStringLiteral("KG"), QString::fromLatin1(kg)},
              {QStringLiteral("PR"), processId > 0 ? QVariant(processId) : QVariant()}, {QStringLiteral("AT"), at}});
    };
    // The only movement before 2025, so it alone makes the opening stock of 2.5 Mg in G5.
    operation(glass, 3, "2500", At(2024, 6, 1), 0);
    operation(glass, 3, "1000", At(2025, 1, 5), 0);
    // Both processes must exist before the operations that carry their ids.
    const int r5 = process(5, 0, 0), d8 = process(0, 8, 1);
    // The two R5 movements lie on either side of 1 October and so fall into separate columns: 2 Mg
    // in "R5 (kw.3)" and 0.6 Mg in "R5 (kw.4)".
    operation(glass, 4, "2000", At(2025, 8, 15), r5);
    operation(glass, 4, "600", At(2025, 10, 20), r5);
    operation(glass, 4, "300", At(2025, 3, 3), d8);
    // Mass going in under D8 counts as waste generated by it: 0.1 Mg in Q4, and also in the
    // closing stock of paper.
    operation(paper, 3, "100", At(2025, 3, 3), d8);

    // Only January is chosen, yet deliveries of February and November are expected: this kind
    // covers the whole year.
    TWasteStatementManager m = Manager(11, 2025, {1});
    const QJsonObject s = Sheet(m);
    // The closing stock of glass is 2.5 + 1 - 2 - 0.6 - 0.3 = 0.6 Mg (S5), and with 0.1 Mg of
    // paper the total is 0.7. Received mass, stock and removed mass belong to the waste as a whole
    // and stand on its first row; the process, its mass and its limit have a row each.
    Expect(s, {
        {"A1", "Zestawienie odpadów z podziałem na procesy w 2025 r."},
        {"B3", "Kod odpadu"}, {"C3", "Proces wg. decyzji"}, {"D3", "Ogółem"}, {"E3", "Limit"}, {"F3", "Ogółem przyjęte"},
        {"G3", "Magazyn 2024"}, {"H3", "R5 (kw.3)"}, {"I3", "R5 (kw.4)"}, {"M3", "D8"}, {"N3", "R12 (S)"},
        {"Q3", "Wytworz. z D8"}, {"S3", "Magazyn 2025"}, {"T3", "Wywiezione"}, {"U3", "<none>"},
        // Paper came out of D8 as generated waste.
        {"A4", "1"}, {"B4", "15 01 01"}, {"C4", "D8"}, {"D4", "0"}, {"E4", "<none>"}, {"F4", "0"}, {"Q4", "0.1"},
        {"S4", "0.1"},
        // Glass: D8 by its card, R5 by the decision with its limit.
        {"A5", "2"}, {"B5", "15 01 07"}, {"C5", "D8"}, {"D5", "1"}, {"E5", "<none>"}, {"F5", "4"}, {"G5", "2.5"},
        {"H5", "0"}, {"M5", "0.3"}, {"S5", "0.6"}, {"T5", "1.2"},
        {"C6", "R5"}, {"D6", "3"}, {"E6", "500 Mg na rok"}, {"F6", "<none>"}, {"H6", "2"}, {"I6", "0.6"}, {"M6", "0"},
        {"B7", "Ogółem"}, {"D7", "=SUM(D4:D6) -> 4"}, {"F7", "=SUM(F4:F6) -> 4"}, {"G7", "=SUM(G4:G6) -> 2.5"},
        {"H7", "=SUM(H4:H6) -> 2"}, {"I7", "=SUM(I4:I6) -> 0.6"}, {"M7", "=SUM(M4:M6) -> 0.3"},
        {"Q7", "=SUM(Q4:Q6) -> 0.1"}, {"S7", "=SUM(S4:S6) -> 0.7"}, {"T7", "=SUM(T4:T6) -> 1.2"}, {"E7", "<none>"},
    });
    const QStringList merged = Merged(s);
    for (const char *range : {"A5:A6", "B5:B6", "F5:F6", "G5:G6", "S5:S6", "T5:T6"})
        EXPECT_TRUE(merged.contains(QLatin1String(range))) << range;
    EXPECT_FALSE(merged.contains(QStringLiteral("C5:C6")));
    // Stops the test if there are too few items, before the third one is read by index. That item
    // is the R5 row of glass, and its field holds the decision's own 1000000 kg rather than the
    // line limit shown in E6.
    ASSERT_EQ(m.Items.size(), 4u);
    EXPECT_EQ(m.Items[2].ProcessLimitP, QStringLiteral("1000 Mg na rok"));

    // The collection point by process reads the whole year of residents' deliveries.
    const int resident = AddCustomer(QStringLiteral("K1"), QStringLiteral("Kowalski Jan"));
    AddWeighing(paper, resident, QStringLiteral("200"), At(2026, 4, 4));
    AddWeighing(glass, resident, QStringLiteral("50"), At(2026, 9, 5));
    AddWeighing(glass, alfa, QStringLiteral("999"), At(2026, 4, 6)); // a firm
    // April is chosen, but the glass of September must be there as well. Paper has no decision, so
    // its process cell stays empty.
    TWasteStatementManager pszok = Manager(16, 2026, {4});
    const QJsonObject p = Sheet(pszok);
    Expect(p, {
        {"A1", "PSZOK - odpady przyjęte w 2026 r."},
        {"B3", "Kod odpadu"}, {"C3", "Nazwa odpadu"}, {"D3", "Ilość w Mg"}, {"E3", "Proces zagospodarowania"},
        {"A4", "1"}, {"B4", "15 01 01"}, {"D4", "0.2"}, {"E4", "<none>"},
        {"A5", "2"}, {"B5", "15 01 07"}, {"D5", "0.05"}, {"E5", "R5"},
        {"C6", "Ogółem"}, {"D6", "=SUM(D4:D5) -> 0.25"},
    });
}

TEST_F(SummaryRegions, ProgressWindowWhileLoadingAndArchiveWindowKeepsItsSize)
{
    // Day 2 of the month falls in column K of the day sheet, where 120 kg read as 0.12.
    AddWeighing(glass, alfa, QStringLiteral("120"), At(2027, 3, 2));
    // The progress window shows while the summary loads and is gone afterwards.
    struct TWatch : QObject
    {
        QStringList Texts;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            // The text is taken at the moment of showing, because the progress window no longer
            // exists when the test gets to compare it.
            if (e->type() == QEvent::Show)
                if (auto *p = qobject_cast<TFormProgress *>(o))
                    Texts << p->LblInfoForm->text();
            // Returning false lets each event go on to its receiver; the filter only watches.
            return false;
        }
    } watch;
    // Installed on the application, it sees the events of all objects in this thread, including a
    // window created deep inside the report code.
    qApp->installEventFilter(&watch);
    TFormWasteReport w(nullptr, &opt());
    w.seYear->setValue(2027);
    w.cmbReportType->setCurrentIndex(6);
    // The list counts from 0, so item 2 is March. All twelve are set explicitly, whatever the
    // window ticked on opening.
    for (int i = 0; i < 12; ++i)
        w.lvMonths->item(i)->setCheckState(i == 2 ? Qt::Checked : Qt::Unchecked);
    // Has to exist before the report runs, so that a message box raised on the way is recorded;
    // none is expected.
    vyktest::TBoxAnswer answers;
    w.AkcGenerateReportExecute();
    // Taken off at once, so that windows shown later in the test are not noted.
    qApp->removeEventFilter(&watch);
    EXPECT_TRUE(answers.Texts.isEmpty()) << answers.Texts.join(QLatin1Char('|')).toStdString();
    // An ASSERT, since the following lines read the first element of the list.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(Cell(ReadSheet(opened.front()), "K4"), QStringLiteral("0.12"));
    QFile::remove(opened.front());
    // Compares the whole list, so a progress window shown twice would fail as well as one never
    // shown.
    EXPECT_EQ(watch.Texts, QStringList{QStringLiteral("Proszę czekać. Trwa pobieranie danych. . .")});
    // Gives the event loop a moment to finish deferred work before the global pointer is checked.
    QTest::qWait(20);
    EXPECT_EQ(FormProgress, nullptr);
    TWasteStatementManager quiet = Manager(7, 2027, {3});
    ASSERT_TRUE(quiet.LoadData(false));
    EXPECT_EQ(FormProgress, nullptr);

    // The archive window keeps its size and the grid's column widths in its own file.
    const QString ini = TFormStorage::PositionFolder() + QStringLiteral("/statement_waste_list.ini");
    // Starts without a saved layout, so the file found later can only come from the window closed
    // below.
    QFile::remove(ini);
    {
        // The inner block closes and destroys the first window before its file is read and a
        // second one is opened.
        TFormWasteStatementList list(nullptr, &opt());
        list.show();
        // The size is changed only once the window is really on screen, so that showing it cannot
        // override the new size.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        list.resize(950, 480);
        list.gridList->setColumnWidth(3, 345);
        list.close();
    }
    ASSERT_TRUE(QFile::exists(ini));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("[FormWasteStatementList]"));
    // A fresh window has only the file to learn the layout from, so matching 950 × 480 and a width
    // of 345 proves both the saving and the restoring.
    TFormWasteStatementList again(nullptr, &opt());
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.size(), QSize(950, 480));
    EXPECT_EQ(again.gridList->columnWidth(3), 345);
    again.close();
}
