// Receipts over the weighing register: what a stored weighing carries (customer,
// product, tables, information fields, operators, price, dirt and packaging nets,
// pieces, tare details) reaches the receipt record and the printed receipt, and a
// custom template is chosen by the product, customer and weighing type it is
// assigned to.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "printouts/cManagerReceipt.h"
#include "printouts/cServiceReceipt.h"
#include "printouts/support/PdfReadBack.h"
#include "printouts/support/PrintoutsFixture.h"

namespace {

// Follows a fully filled weighing from its database row into the receipt record and on to the PDF
// text. StoreFullWeighing inserts a default row and then updates the register's columns, and the
// tests load it through TServiceReceipt or print it through TManagerReceipt. Template assignments
// and tare details live in tables of their own, which the tests fill before loading.
class RegisterReceipts : public PrintoutsDbTest
{
protected:
    void SetUp() override
    {
        PrintoutsDbTest::SetUp();
        UseReceiptPrinting();
    }
    void TearDown() override
    {
        // TearDown runs even when a test stops at an ASSERT, so the assignments cannot reach the
        // next test.
        exec(QStringLiteral("delete from KWITY"));
        PrintoutsDbTest::TearDown();
    }
    // A second weighing as the register stores it, texts included.
    void StoreFullWeighing(int id)
    {
        // The insert leaves the default masses in place: entry 15240, exit 41380, net 26140. The
        // values written below build on them, such as the net without dirt: 26140 - 260 = 25880.
        StoreWeighing({.Id = id});
        exec(QStringLiteral("update WAZENIA set ID_KLIENT = 7, NAZWA_FIRMY = 'Gospodarstwo Rolne Wiśniewski', "
                            "KOD_FIRMY = 'K007', KLIENT_ADRES = 'Łąkowa 3', KLIENT_KOD_POCZTOWY = '05-870 Błonie', "
                            "KLIENT_NIP_NR_DOWODU = '5260001122', KLIENT_REGON = '012345678', "
                            "ID_TAB_1 = 5, KOD1 = 'PSZ', WARTOSC1 = 'Pszenica konsumpcyjna', "
                            "ID_TAB_3 = 9, KOD3 = 'M1', TYTUL3 = 'MAGAZYN', WARTOSC3 = 'Silos 2', "
                            "ID_INFO2 = 1, TYTUL_INFO2 = 'UWAGI', WARTOSC_INFO2 = 'Wilgotne', "
                            "ID_OPERATOR = 2, ID_OPERATOR_WYJAZD = 1, CENA_JEDN = 812.5, VAT = 8, "
                            "NETTO_BEZ_ZANIECZYSZCZEN = 25880, ZANIECZYSZCZENIE_KG_VALUE = 260, "
                            "ILOSC_SZTUK = 12, MASA_1_SZTUKI = 2178.33, AUTOMAT = 1, TARA_Z_REKI = 1, "
                            "DATA_TAROWANIA = '2024-02-01 07:00:00' where ID = %1")
                 .arg(id));
    }
};

TEST_F(RegisterReceipts, TheRecordCarriesWhatTheWeighingStored)
{
    StoreFullWeighing(301);
    TReceiptData d(&opt());
    d.WeighingId = 301;
    TServiceReceipt::LoadReceipt(d);
    EXPECT_EQ(d.CustomerId, 7);
    EXPECT_EQ(d.CustomerName, QStringLiteral("Gospodarstwo Rolne Wiśniewski"));
    EXPECT_EQ(d.CustomerCode, QStringLiteral("K007"));
    EXPECT_EQ(d.CustomerAddress, QStringLiteral("Łąkowa 3"));
    EXPECT_EQ(d.CustomerPostCode, QStringLiteral("05-870 Błonie"));
    EXPECT_EQ(d.CustomerNip, QStringLiteral("5260001122"));
    EXPECT_EQ(d.CustomerRegon, QStringLiteral("012345678"));
    // The first table is the product, so its id, code and value go to the product fields and not
    // into Tables.
    EXPECT_EQ(d.ProductId, 5);
    EXPECT_EQ(d.ProductCode, QStringLiteral("PSZ"));
    EXPECT_EQ(d.ProductName, QStringLiteral("Pszenica konsumpcyjna"));
    ASSERT_EQ(d.Tables.size(), 10u);
    // Tables starts with the second table, which puts the third at index 1. The information fields
    // start with the first, so the second of them is also at index 1.
    EXPECT_EQ(d.Tables[1]->Id, 9) << "the third table";
    EXPECT_EQ(d.Tables[1]->Title, QStringLiteral("MAGAZYN"));
    EXPECT_EQ(d.Tables[1]->Value, QStringLiteral("Silos 2"));
    EXPECT_EQ(d.Tables[1]->Code, QStringLiteral("M1"));
    ASSERT_EQ(d.Infos.size(), 8u);
    EXPECT_EQ(d.Infos[1]->Title, QStringLiteral("UWAGI"));
    EXPECT_EQ(d.Infos[1]->Value, QStringLiteral("Wilgotne"));
    // The entry and exit operators have different ids, 2 and 1, so a swap of the two columns would
    // show here.
    EXPECT_EQ(d.EntryOperatorFirstName, QStringLiteral("ADMINISTRATOR"));
    EXPECT_EQ(d.ExitOperatorFirstName, QStringLiteral("SERWIS"));
    EXPECT_EQ(d.UnitPrice, TDecimal::FromString(QStringLiteral("812.5")));
    EXPECT_EQ(d.VatPercent, 8);
    EXPECT_EQ(d.NetWithoutDirt, TDecimal(25880));
    // The dirt net is stored but the packaging net is not, and the missing one is replaced by the
    // plain net instead of zero.
    EXPECT_EQ(d.NetWithoutBoxes, TDecimal(26140)) << "no packaging net stored: the plain net";
    EXPECT_EQ(d.DirtMass, TDecimal(260));
    EXPECT_EQ(d.DirtKind, 1);
    EXPECT_EQ(d.PieceCount, TDecimal(12));
    EXPECT_TRUE(d.IsAutomatic);
    EXPECT_TRUE(d.ManualTare);
}

TEST_F(RegisterReceipts, TheReceiptPrintsTheCustomerAndTheProduct)
{
    StoreFullWeighing(302);
    TManagerReceipt manager(&opt());
    QStringList files;
    ASSERT_TRUE(manager.PrintReceipt(302, 1, false, true, false, true, &files));
    ASSERT_EQ(files.size(), 1);
    const auto pages = vyktest::ReadPdf(files[0]);
    ASSERT_FALSE(pages.empty());
    const QString text = pages[0].All;
    // The whole name is looked for, Polish letters included, so the check also fails if a letter
    // is lost on the way to the page.
    EXPECT_TRUE(text.contains(QStringLiteral("Gospodarstwo Rolne Wiśniewski"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Pszenica konsumpcyjna"))) << text.toStdString();
}

TEST_F(RegisterReceipts, ACustomTemplateFollowsItsAssignment)
{
    StoreFullWeighing(303);
    // Each row holds the id, file, station, product, customer and description. A 0 for the product
    // or the customer means the row is not tied to one.
    const char *rows[] = {"1, 'station.fr3', 'STAN1', 0, 0, 'Stanowisko'", "2, 'product6.fr3', 'STAN1', 6, 0, 'Owies'",
                          "3, 'product5.fr3', 'STAN1', 5, 0, 'Pszenica'",
                          "4, 'product5cust7.fr3', 'STAN1', 5, 7, 'Pszenica K007'",
                          "5, 'other.fr3', 'STAN2', 5, 7, 'Inne stanowisko'"};
    for (const char *r : rows)
        exec(QStringLiteral("insert into KWITY (ID, NAZWA_KWITU, STANOWISKO_KOMP, ID_PRODUKTU, ID_KLIENT, OPIS_KWITU) "
                            "values (%1)")
                 .arg(QString::fromUtf8(r)));
    // The closest assignment wins. Product 5 with customer 7 matches row 4 on both, customer 8
    // falls back to row 3 for the product alone, and 9 with 9 fits no product row and gets the
    // station's own. Row 5 also names 5 and 7 but belongs to STAN2, so it is passed over.
    struct Case
    {
        int Product, Customer;
        const char *File;
    } cases[] = {{5, 7, "product5cust7.fr3"}, {5, 8, "product5.fr3"}, {6, 7, "product6.fr3"}, {9, 9, "station.fr3"}};
    for (const Case &c : cases) {
        // A new record for each case, so the file chosen in the round before cannot remain.
        TReceiptData d(&opt());
        d.WeighingId = 303;
        TServiceReceipt::LoadReceipt(d);
        // The product and customer are passed in and need not be the stored 5 and 7, so one
        // weighing serves all four cases.
        TServiceReceipt::LoadCustomTicket(QStringLiteral("STAN1"), c.Product, c.Customer, 0, 0, 0, d);
        EXPECT_EQ(d.CustomTicketFile, QString::fromLatin1(c.File)) << c.Product << "/" << c.Customer;
        EXPECT_EQ(d.ProductCode, QStringLiteral("PSZ")) << "the weighing's product code stays";
    }
}

} // namespace

namespace {

TEST_F(RegisterReceipts, TractorAndTrailerWeighedApartGiveTwoPrintedLines)
{
    // The trailer's plate is needed because it becomes the name of the second printed line.
    StoreWeighing({.Id = 304, .Trailer = QStringLiteral("WX 55T")});
    // After the row id and the weighing id come the weighing, first or second, then the vehicle, 1
    // for the tractor and 2 for the trailer, and the mass. The masses add up to the whole
    // weighing: 9000 + 6240 = 15240 and 22000 + 19380 = 41380.
    const char *lines[] = {"1, 304, 1, 1, 9000", "2, 304, 1, 2, 6240", "3, 304, 2, 1, 22000", "4, 304, 2, 2, 19380"};
    for (const char *l : lines)
        exec(QStringLiteral("insert into WAZENIA_SZCZEGOLY (ID, ID_WAZENIA, RODZ_WAZENIA, KOLEJNOSC, MASA) values (%1)")
                 .arg(QString::fromLatin1(l)));
    TReceiptData d(&opt());
    d.WeighingId = 304;
    TServiceReceipt::LoadReceipt(d);
    // The four rows are paired by vehicle, giving one line each for tractor and trailer.
    ASSERT_EQ(d.Details.PrintedLines.size(), 2u);
    EXPECT_EQ(d.Details.PrintedLines[0].Name, QStringLiteral("WX 1234A"));
    EXPECT_EQ(d.Details.PrintedLines[1].Name, QStringLiteral("WX 55T"));
    // The larger mass, from the second weighing, is the gross and the first is the tare. For the
    // trailer the net is 19380 - 6240 = 13140.
    EXPECT_EQ(d.Details.PrintedLines[0].Gross, TDecimal(22000));
    EXPECT_EQ(d.Details.PrintedLines[0].Tare, TDecimal(9000));
    EXPECT_EQ(d.Details.PrintedLines[1].Net, TDecimal(13140));
    // This fixture's TearDown clears the template assignments, not this table, so the test removes
    // its own rows.
    exec(QStringLiteral("delete from WAZENIA_SZCZEGOLY"));
}

} // namespace
