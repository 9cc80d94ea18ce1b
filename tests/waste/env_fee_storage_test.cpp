// Environmental-fee statements, their fee rates and cited documents over a real
// station database: a statement of every kind of part saved and loaded with deleted
// items (a new marked item is never sent, a stored one is marked and no longer read),
// a save failing midway (nothing committed, no id kept of a rolled-back row), the
// delete that only marks, and the rate and document procedures.
#include <gtest/gtest.h>

#include "waste/modWaste.h"
#include "waste/support/WasteFixture.h"

using namespace DecimalLiterals;

namespace {

// Runs against the database of WasteDbTest and adds a row counter and one sample statement, which
// the tests save, damage, delete or load again.
class EnvFeeStorage : public WasteDbTest
{
protected:
    // Counts marked rows too unless the condition leaves them out, which is how the tests tell a
    // marked row from a removed one. Both arguments go into the SQL as they are, so pass fixed
    // table names and conditions only; the default condition keeps the clause valid.
    static int Count(const char *table, const char *where = "1 = 1")
    {
        return scalar(QStringLiteral("select count(*) from %1 where %2").arg(QLatin1String(table), QLatin1String(where)))
            .toInt();
    }

    // Builds a new, unsaved statement with one part of each kind. Values are picked to show losses
    // on the way through the database: fractions, Polish letters, absent dates and a trailing line
    // break.
    static TWasteSprEnvPayment Sample()
    {
        TWasteSprEnvPayment s;
        TWasteSprStored st;
        st.PlaceName = QStringLiteral("Składowisko Północ");
        st.PlaceAddress = QStringLiteral("ul. Polna 1");
        st.PlaceCommunity = QStringLiteral("Gmina A");
        st.PlaceDistrict = QStringLiteral("Powiat B");
        // The same object is changed and pushed twice. The first copy has no end date and the
        // second has one, so exactly one row may have a null DATA_DO; DocId and the start date
        // carry over to both.
        TWasteSprStoredDok d;
        d.DocType = 1;
        d.DocId = 5;
        d.DocText = QStringLiteral("Decyzja 1/2020");
        d.DateFrom = QDate(2020, 1, 2);
        st.DocList.push_back(d);
        d.DocType = 2;
        d.DocText = QStringLiteral("Zezwolenie 7");
        d.DateTo = QDate(2029, 12, 31);
        st.DocList.push_back(d);
        TWasteSprStoredProd p;
        p.ProductId = 0;
        p.WasteCode = QStringLiteral("17 01 01");
        p.Name = QStringLiteral("Gruz");
        // 12345 kg is 12.345 Mg, and 12.345 × 20.55 = 253.68975, a fee with more than two decimals
        // that shows whether mass and rate come back exactly.
        p.Mass = 12345_d;
        p.FactorIk = 1.5_d;
        p.UnitFee = 20.55_d;
        p.DaysNbr = 3;
        p.HydroState = 2;
        st.ProdList.push_back(p);
        // This second product is marked deleted before it ever had an id, so saving must pass over
        // it and leave its Id at 0.
        p.Name = QStringLiteral("never stored");
        p.Deleted = true;
        st.ProdList.push_back(p);
        s.StoredList.push_back(st);

        TWasteSprDustGas g;
        g.Place1 = {QStringLiteral("Adres 1"), QStringLiteral("G1"), QStringLiteral("P1")};
        g.Place2 = {QStringLiteral("Adres 2"), QStringLiteral("G2"), QStringLiteral("P2")};
        g.EmissionInstallation = QStringLiteral("emisja");
        g.SourceOrigin = QStringLiteral("źródło");
        TWasteSprDustGasSource src;
        src.Address = QStringLiteral("Hala 3");
        src.PowerMW = 1.25_d;
        // The line break at the end must survive, since the loaded text is compared with it
        // included. DocDateFrom is left unset and has to be stored as null.
        src.DocText = QStringLiteral("Pozwolenie\n");
        src.DocDateTo = QDate(2030, 1, 1);
        src.MatUsed = 12.345_d;
        g.SourceList.push_back(src);
        g.DustList.push_back({});
        g.DustList[0].Material = QStringLiteral("pył PM10");
        g.DustList[0].EmissionAmount = 2.675_d;
        g.DustList[0].UnitRate = 1_d;
        g.DustList[0].Efficiency = 95_d;
        g.FuelList.push_back({});
        g.FuelList[0].FuelName = QStringLiteral("węgiel");
        g.FuelList[0].FuelUsed = 10.5_d;
        g.FuelList[0].SulfurContent = 0.8_d;
        s.DustGasList.push_back(g);

        TWasteSprBoiler b;
        b.Community = QStringLiteral("Gmina K");
        // Creates the 19 boiler lines, so it must run before any of them is reached by index; the
        // engine part below gets its 117 lines in the same way.
        b.FillDefaultLines();
        b.LineList[15].BoilerNbr = 2;
        // 2,000,000 × 1.5 = 3,000,000, while the test expects a boiler fee of 3, so the fee of
        // this line is the product divided by a million.
        b.LineList[15].FuelUsed = 2000000_d;
        b.LineList[15].UnitRate = 1.5_d;
        b.LineList[15].PaymentType = 1;
        s.BoilerList.push_back(b);

        TWasteSprTransport t;
        t.FillDefaultLines();
        t.LineList[0].FuelUsed = 1.005_d;
        t.LineList[0].UnitRate = 10_d;
        s.TransportList.push_back(t);
        // Set once the parts are in the statement; the test later reads 2024 from the loaded
        // stored-waste part as well as from the statement.
        s.SetYear(2024);
        s.SetCompanyId(1);
        return s;
    }
};

} // namespace

TEST_F(EnvFeeStorage, AStatementOfEveryKindSavesAndLoadsWithoutItsDeletedItems)
{
    TWasteSprEnvPayment s = Sample();
    const int id = waste->SaveEnvPaymentSpr(s);
    ASSERT_GT(id, 0) << waste->LastError.toStdString();
    EXPECT_EQ(s.Id, id);
    // Saving writes the new ids back into the caller's object, down to the single lines, so a
    // later save can find the same rows.
    EXPECT_GT(s.StoredList[0].Id, 0);
    EXPECT_GT(s.StoredList[0].DocList[1].Id, 0);
    EXPECT_GT(s.StoredList[0].ProdList[0].Id, 0);
    EXPECT_EQ(s.StoredList[0].ProdList[1].Id, 0); // new and marked: never sent
    EXPECT_GT(s.TransportList[0].LineList[116].Id, 0);
    // Two products were in the part but only the live one was sent. These counts are absolute, so
    // they need a database that starts without such rows.
    EXPECT_EQ(Count("SPR_OPLATY_SKLAD_ODPADY"), 1);
    EXPECT_EQ(Count("SPR_OPLATY_KOTL_DETAL"), 19);
    EXPECT_EQ(Count("SPR_OPLATY_TRANS_DETAL"), 117);
    EXPECT_EQ(Count("SPR_OPLATY_SKLAD_DOK", "DATA_DO is null"), 1);
    EXPECT_EQ(Count("SPR_OPLATY_GAZY_ZR", "DOK_DATA_OD is null"), 1);

    TWasteSprEnvPayment back;
    ASSERT_TRUE(waste->LoadEnvPaymentSpr(id, back)) << waste->LastError.toStdString();
    EXPECT_EQ(back.Year, 2024);
    EXPECT_EQ(back.CompanyId, 1);
    ASSERT_EQ(back.StoredList.size(), 1u);
    const TWasteSprStored &st = back.StoredList[0];
    EXPECT_EQ(st.Year, 2024);
    EXPECT_EQ(st.PlaceDistrict, QStringLiteral("Powiat B"));
    ASSERT_EQ(st.DocList.size(), 2u);
    EXPECT_EQ(st.DocList[0].DocId, 5);
    EXPECT_FALSE(st.DocList[0].DateTo.isValid());
    EXPECT_EQ(st.DocList[1].DateTo, QDate(2029, 12, 31));
    ASSERT_EQ(st.ProdList.size(), 1u);
    EXPECT_EQ(st.ProdList[0].Mass, 12345_d);
    EXPECT_EQ(st.ProdList[0].UnitFee, 20.55_d);
    EXPECT_EQ(st.ProdList[0].FactorIk, 1.5_d);
    EXPECT_EQ(st.ProdList[0].DaysNbr, 3);
    EXPECT_EQ(st.ProdList[0].HydroState, 2);
    // Compares the fee worked out from loaded values with that of the original, so a rounding in
    // storage would show here.
    EXPECT_EQ(back.GetStoredFee(), s.GetStoredFee()); // 253.68975, exact both ways
    ASSERT_EQ(back.DustGasList.size(), 1u);
    const TWasteSprDustGas &g = back.DustGasList[0];
    EXPECT_EQ(g.Place2.District, QStringLiteral("P2"));
    EXPECT_EQ(g.SourceList[0].DocText, QStringLiteral("Pozwolenie\n"));
    EXPECT_EQ(g.SourceList[0].MatUsed, 12.345_d);
    EXPECT_FALSE(g.SourceList[0].DocDateFrom.isValid());
    // The line's fee is rounded to grosze, 2.675 to 2.68, although the stored amount keeps its
    // third decimal.
    EXPECT_EQ(g.DustList[0].GetFee(), 2.68_d);
    EXPECT_EQ(g.FuelList[0].SulfurContent, 0.8_d);
    ASSERT_EQ(back.BoilerList.size(), 1u);
    ASSERT_EQ(back.BoilerList[0].LineList.size(), 19u);
    // The group was not set in Sample; it comes from the default lines. Finding it at index 15
    // also shows that the lines load in the order they were saved.
    EXPECT_EQ(back.BoilerList[0].LineList[15].Group, 5);
    EXPECT_EQ(back.BoilerList[0].LineList[15].PaymentType, 1);
    EXPECT_EQ(back.BoilerList[0].LineList[15].BoilerNbr, 2);
    EXPECT_EQ(back.GetBoilerFee(), 3_d);
    ASSERT_EQ(back.TransportList[0].LineList.size(), 117u);
    EXPECT_EQ(back.TransportList[0].LineList[116].FuelKind, QStringLiteral("biodiesel"));
    EXPECT_EQ(back.GetEngineFee(), 10.05_d);
    EXPECT_EQ(back.GetTotalFee(), s.GetTotalFee());

    // Deleting a stored line and a part marks their rows; they are read no more.
    const int partId = back.DustGasList[0].Id;
    // Two depths of deletion in one save: a single document inside a live part, and a whole part
    // with its lines.
    back.StoredList[0].DocList[0].Deleted = true;
    back.DustGasList[0].SetDeleted(true);
    back.StoredList[0].PlaceName = QStringLiteral("Zmieniona");
    // The loaded statement carries its id, so saving must return that same id instead of adding a
    // second statement.
    ASSERT_EQ(waste->SaveEnvPaymentSpr(back), id) << waste->LastError.toStdString();
    // Equal counts mean that no statement head was marked: deleting a part must not reach its
    // parent.
    EXPECT_EQ(Count("SPR_OPLATY_SROD"), Count("SPR_OPLATY_SROD", "USUNIETY = 0"));
    EXPECT_EQ(Count("SPR_OPLATY_GAZY", "USUNIETY = 1"), 1);
    EXPECT_EQ(Count("SPR_OPLATY_GAZY_ZR", "USUNIETY = 1"), 1); // its lines went marked too
    EXPECT_EQ(Count("SPR_OPLATY_SKLAD_DOK", "USUNIETY = 1"), 1);
    TWasteSprEnvPayment again;
    ASSERT_TRUE(waste->LoadEnvPaymentSpr(id, again));
    EXPECT_EQ(again.StoredList[0].PlaceName, QStringLiteral("Zmieniona"));
    EXPECT_EQ(again.StoredList[0].DocList.size(), 1u);
    EXPECT_TRUE(again.DustGasList.empty());
    // The part has vanished from the loaded statement, yet its row is still in the table.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SPR_OPLATY_GAZY where ID = %1").arg(partId)),
              QStringLiteral("1"));
}

TEST_F(EnvFeeStorage, ASaveFailingMidwayCommitsNothingAndKeepsNoIdOfIt)
{
    // Taken before the failing save, so that the checks measure change and do not depend on empty
    // tables.
    const int heads = Count("SPR_OPLATY_SROD"), parts = Count("SPR_OPLATY_SKLAD"), boilers = Count("SPR_OPLATY_KOTL_DETAL");
    TWasteSprEnvPayment s = Sample();
    // Beyond the column's precision: the database refuses the boiler line, after the
    // head, the stored-waste and the dust and gas parts went in.
    s.BoilerList[0].LineList[10].FuelUsed = TDecimal::FromString(QStringLiteral("100000000000000"));
    EXPECT_EQ(waste->SaveEnvPaymentSpr(s), 0);
    EXPECT_FALSE(waste->LastError.isEmpty());
    EXPECT_EQ(Count("SPR_OPLATY_SROD"), heads);
    EXPECT_EQ(Count("SPR_OPLATY_SKLAD"), parts);
    EXPECT_EQ(Count("SPR_OPLATY_KOTL_DETAL"), boilers);
    // Ids handed out before the refusal must go back to 0. One left behind would name a row that
    // the rollback removed, and the next save could take the item for a stored one.
    EXPECT_EQ(s.Id, 0);
    EXPECT_EQ(s.StoredList[0].Id, 0);
    EXPECT_EQ(s.StoredList[0].ProdList[0].Id, 0);
    EXPECT_EQ(s.DustGasList[0].DustList[0].Id, 0);
    EXPECT_EQ(s.BoilerList[0].LineList[0].Id, 0);

    // Mended and saved again, it is stored once, whole.
    s.BoilerList[0].LineList[10].FuelUsed = 5_d;
    // Saves the same object again after the failure, which only works if the ids were cleared at
    // all levels. One head, one stored-waste part and 19 boiler lines are added.
    const int id = waste->SaveEnvPaymentSpr(s);
    ASSERT_GT(id, 0) << waste->LastError.toStdString();
    EXPECT_EQ(Count("SPR_OPLATY_SROD"), heads + 1);
    EXPECT_EQ(Count("SPR_OPLATY_SKLAD"), parts + 1);
    EXPECT_EQ(Count("SPR_OPLATY_KOTL_DETAL"), boilers + 19);
    TWasteSprEnvPayment back;
    ASSERT_TRUE(waste->LoadEnvPaymentSpr(id, back));
    EXPECT_EQ(back.BoilerList[0].LineList[10].FuelUsed, 5_d);
}

TEST_F(EnvFeeStorage, DeleteOnlyMarksAndAMissingStatementLoadsEmpty)
{
    TWasteSprEnvPayment s = Sample();
    const int id = waste->SaveEnvPaymentSpr(s);
    ASSERT_GT(id, 0) << waste->LastError.toStdString();
    ASSERT_TRUE(waste->DeleteEnvPaymentSpr(id)) << waste->LastError.toStdString();
    // Joins the mark, year and company into one text, showing that the delete set the mark and
    // left the other two alone. A null in any of them would make the joined text null and fail the
    // comparison.
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY || ':' || ROK || ':' || ID_FIRMA_LICENCJA from SPR_OPLATY_SROD "
                                    "where ID = %1")
                         .arg(id)),
              QStringLiteral("1:2024:1"));
    TWasteSprEnvPayment back;
    // A leftover id in the target, so the check below proves that loading clears the object even
    // when there is nothing to read.
    back.Id = 99;
    EXPECT_TRUE(waste->LoadEnvPaymentSpr(id, back));
    EXPECT_EQ(back.Id, 0);
    EXPECT_TRUE(back.StoredList.empty());
    // An unknown id is no error for loading: the result is true with Id 0, so callers must look at
    // Id. Deleting an unknown id does return false.
    EXPECT_TRUE(waste->LoadEnvPaymentSpr(987654, back));
    EXPECT_EQ(back.Id, 0);
    EXPECT_FALSE(waste->DeleteEnvPaymentSpr(987654));

    const int heads = Count("SPR_OPLATY_SROD");
    TWasteSprEnvPayment gone = Sample();
    // Marked before it was ever stored, so there is nothing to write; the save returns 0 and adds
    // no row.
    gone.Deleted = true;
    EXPECT_EQ(waste->SaveEnvPaymentSpr(gone), 0);
    EXPECT_EQ(Count("SPR_OPLATY_SROD"), heads);
}

TEST_F(EnvFeeStorage, RatesAreFoundByProductOrCodeAndDocumentsByText)
{
    const int rubble = AddWasteProduct(QStringLiteral("17 01 01"), QStringLiteral("Gruz betonowy"));
    TWasteEnvPrice r;
    r.ProductId = rubble;
    r.Year = 2024;
    r.RateWithoutHydration = 99999999_d;
    r.RateAfterHydration = 12.5_d;
    const int first = waste->SaveEnvPrice(r, false);
    ASSERT_GT(first, 0) << waste->LastError.toStdString();
    // The same product and year by its code only, as a workbook row brings it: updated.
    TWasteEnvPrice imported;
    // Carries no ProductId, and its code has spaces around it that must be ignored in the match.
    // Getting the first id back shows that the existing rate was updated and not doubled.
    imported.ProductCode = QStringLiteral(" 17 01 01 ");
    imported.Year = 2024;
    imported.RateWithoutHydration = imported.RateAfterHydration = 14.25_d;
    EXPECT_EQ(waste->SaveEnvPrice(imported, true), first);
    TWasteEnvPrice unknown = imported;
    unknown.ProductCode = QStringLiteral("99 99 99");
    // A code that matches no product gives 0 and stores nothing, which the list of two rates below
    // confirms.
    EXPECT_EQ(waste->SaveEnvPrice(unknown, true), 0);
    TWasteEnvPrice nextYear = imported;
    // Same product but another year, so this must become a row of its own.
    nextYear.Year = 2025;
    const int second = waste->SaveEnvPrice(nextYear, true);
    EXPECT_GT(second, first);

    // With 0 as the product the list is not narrowed, and the later year comes first: 2025, then
    // 2024.
    std::vector<TWasteEnvPrice> rates = ListedRates(0);
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_EQ(rates[0].Year, 2025);
    EXPECT_EQ(rates[1].ProductId, rubble);
    EXPECT_EQ(rates[1].ProductCode, QStringLiteral("17 01 01"));
    EXPECT_EQ(rates[1].ProductName, QStringLiteral("Gruz betonowy"));
    // The 12.5 of the first save has been replaced by the imported 14.25.
    EXPECT_EQ(rates[1].RateAfterHydration, 14.25_d);
    TWasteEnvPrice del;
    // The id and the mark are enough for a delete; product, year and rates are left unset.
    del.Id = second;
    del.Deleted = true;
    EXPECT_EQ(waste->SaveEnvPrice(del, false), second);
    rates = ListedRates(rubble);
    EXPECT_EQ(rates.size(), 1u);

    TWasteSprStoredDok d;
    d.DocText = QStringLiteral("Decyzja marszałka nr 12");
    d.DateFrom = QDate(2021, 5, 6);
    // Saving fills in d.DocId, which makes the next save of the same object an edit and not a new
    // document.
    ASSERT_GT(waste->SaveSprDok(d), 0) << waste->LastError.toStdString();
    const int docId = d.DocId;
    d.DocText = QStringLiteral("Decyzja marszałka nr 12a");
    EXPECT_EQ(waste->SaveSprDok(d), docId); // an edit keeps its id
    TWasteSprStoredDok other;
    other.DocText = QStringLiteral("Zezwolenie");
    other.DateFrom = QDate(2021, 1, 1);
    other.DateTo = QDate(2031, 1, 1);
    ASSERT_GT(waste->SaveSprDok(other), 0);
    // The search trims the text, ignores case even for the Polish Ł, and matches inside the
    // document text, so it finds the edited decision and not the permit.
    std::vector<TWasteSprStoredDok> docs = ListedDocs(QStringLiteral("  MARSZAŁKA "));
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].DocText, QStringLiteral("Decyzja marszałka nr 12a"));
    EXPECT_FALSE(docs[0].DateTo.isValid());
    // No search text lists them all. Two documents and not three confirm that the edit added no
    // row.
    docs = ListedDocs(QString());
    EXPECT_EQ(docs.size(), 2u);
}
