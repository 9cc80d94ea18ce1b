// The concrete plant's records over a real station database: orders with their lines,
// pump jobs with their transfer mark, declarations of conformity issued from
// weighings (numbering, one number per declaration, all links or none), their
// printout read back from the PDF, and the price rows of the contract in force.
#include <QDateTime>
#include <QTemporaryDir>

#include "core/vykDbModel.h"
#include "core/vykPlatform.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/support/PdfReadBack.h"
#include "stock/concrete/modVelmok.h"
#include "stock/support/StockFixture.h"
#include "weighing/record/WeighingItem.h"

using namespace DecimalLiterals;

namespace {

// Holds the concrete module over a database with a fixed cast that the tests name by number:
// customer 7, site 11, pump 21 and enterprise 2. The module's own tables are emptied for each
// test, while these four rows are only written over. A test that changes the enterprise number or
// a global setting has to put it back itself.
class ConcretePlant : public StockDbTest
{
protected:
    void SetUp() override
    {
        StockDbTest::SetUp();
        // Dependent rows go first: links before declarations, order lines before orders, prices
        // before contracts.
        for (const char *t : {"VL_DEKLARACJA_WAZENIE", "VL_DEKLARACJA", "ZAMOWIENIA_TAB_1", "ZAMOWIENIA",
                              "VL_PRACA_POMPY", "VL_BETON_SKLAD", "VL_ATRYBUTY", "VL_BETON_PRODUKT", "VL_UMOWY_CENY",
                              "VL_UMOWY"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // Matching on the id lets the seeding run again whether or not the row is left from an
        // earlier test.
        exec(QStringLiteral("update or insert into KLIENCI (ID, KOD, NAZWA_FIRMY, ADRES, KOD_POCZTOWY, USUNIETY) "
                            "values (7, 'BUD', 'Budimex S.A.', 'ul. Prosta 1', '00-001 Warszawa', 0) matching (ID)"));
        exec(QStringLiteral("update or insert into TAB_2 (ID, KOD, WARTOSC) values (11, 'B1', 'Osiedle Zielone') "
                            "matching (ID)"));
        exec(QStringLiteral("update or insert into TAB_5 (ID, KOD, WARTOSC) values (21, 'P1', 'Pompa 36 m') "
                            "matching (ID)"));
        exec(QStringLiteral("update or insert into LICENCJA (ID, NAZWA_FIRMY, ADRES, KOD_POCZTOWY) "
                            "values (2, 'Betoniarnia Sp. z o.o.', 'ul. Cementowa 5', '30-100 Kraków') matching (ID)"));
        // The same enterprise is written into each delivery and searched for in each declaration;
        // its licence row supplies the producer's name.
        opt().CmpId = 2;
        m = std::make_unique<TModuleVelmok>(nullptr, &opt());
    }
    void TearDown() override
    {
        m.reset();
        StockDbTest::TearDown();
    }

    // A completed delivery of a product to the customer's site.
    int delivery(const QString &number, int product, const QDateTime &exit, const QString &volume, int type = 1)
    {
        // The id is drawn from the generator before the insert, so that it can be returned to the
        // caller.
        const int id = scalarInt(QStringLiteral("select gen_id(GEN_WAZENIA_ID, 1) from RDB$DATABASE"));
        // The entry is set one hour before the exit, so an exit at 10:00 has its entry at 09:00.
        // The three texts are filled in by one arg call, taking %2 to %4; product, type and volume
        // then take %5 to %7 in that order, so a new placeholder must keep this sequence.
        exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, DATA_WJAZD, DATA_WYJAZD, NETTO, "
                            "ID_KLIENT, ID_TAB_1, ID_TAB_2, TYP_KWITU, ID_FIRMA_LICENCJA, OBJETOSC, USUNIETY) "
                            "values (%1, '%2', 2, '%3', '%4', 24000, 7, %5, 11, %6, 2, %7, 0)")
                 .arg(id)
                 .arg(number, exit.addSecs(-3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                      exit.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                 .arg(product)
                 .arg(type)
                 .arg(volume));
        return id;
    }
    // A new declaration of the customer's site and product over a period.
    void search(TItemDeklZgodnosci &d, int product, const QDateTime &from, const QDateTime &to)
    {
        // Clearing first lets a test search twice with the same item without keeping anything from
        // the earlier search.
        d.Clear();
        d.DateFrom = from;
        d.DateTo = to;
        d.CustomerId = 7;
        d.ProductId = product;
        d.SiteId = 11;
        d.EnterpriseId = 2;
        // Fills in the weighings, their total quantity, the sequence number and the number;
        // nothing is stored until the declaration is saved.
        m->LoadNewDeclarationWeighings(d);
    }
    int count(const QString &sql) { return scalarInt(sql); }

    std::unique_ptr<TModuleVelmok> m;
};

TEST_F(ConcretePlant, OrdersAreSavedReloadedEditedAndDeleted)
{
    const int c25 = AddProduct(QStringLiteral("C25"), QStringLiteral("Beton C25/30"));
    const int c30 = AddProduct(QStringLiteral("C30"), QStringLiteral("Beton C30/37"));
    const int c35 = AddProduct(QStringLiteral("C35"), QStringLiteral("Beton C35/45"));
    TOrderItem o;
    o.CustomerId = 7;
    o.SiteId = 0; // no site: stored as none
    o.DateFrom = QDateTime(QDate(2026, 3, 7), QTime(0, 0));
    // The order lasts to the last millisecond of its day, so its period covers 7 March alone.
    o.DateTo = QDateTime(QDate(2026, 3, 7), QTime(23, 59, 59, 999));
    // The middle line is the one removed, so the check also shows that the lines after it are
    // still sent.
    for (auto [p, q, deleted] : {std::tuple{c25, "12.5", false}, {c30, "8", true}, {c35, "3.5", false}}) {
        auto l = std::make_unique<TOrderProductItem>();
        l->ProductId = p;
        l->Ordered = TDecimal::FromString(QString::fromLatin1(q));
        l->Deleted = deleted; // added and removed before the first save: never sent
        o.Lines.push_back(std::move(l));
    }
    const int id = m->SaveOrder(o);
    ASSERT_GT(id, 0);
    // Saving writes the new id back into the item, which turns the next save of it into a change.
    EXPECT_EQ(o.Id, id);
    EXPECT_EQ(o.Lines[1]->Id, 0);
    // Three lines went in and one was marked deleted, which leaves two rows.
    EXPECT_EQ(count(QStringLiteral("select count(*) from ZAMOWIENIA_TAB_1 where ID_ZAMOWIENIA = %1").arg(id)), 2);
    // The coalesce tells an empty column from a stored 0: -1 can only come from null.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(ID_TAB_2, -1) from ZAMOWIENIA where ID = %1").arg(id)),
              QStringLiteral("-1"));

    TOrderItem back;
    ASSERT_EQ(m->LoadOrder(id, back), id);
    EXPECT_EQ(back.CustomerName, QStringLiteral("Budimex S.A."));
    EXPECT_EQ(back.DateFrom, o.DateFrom);
    // The lines come back in the order they were added, C25 and then C35, with their codes and
    // names read from the product table.
    ASSERT_EQ(back.Lines.size(), 2u);
    EXPECT_EQ(back.Lines[0]->ProductCode, QStringLiteral("C25"));
    EXPECT_EQ(back.Lines[0]->Ordered, 12.5_d);
    EXPECT_EQ(back.Lines[1]->ProductName, QStringLiteral("Beton C35/45"));

    // A site, one more quantity, a stored line removed.
    back.SiteId = 11;
    back.Lines[0]->Ordered = 14_d;
    back.Lines[1]->Deleted = true;
    // The item carries its id, so this save changes the stored order, and both the quantity and
    // the removal go through in one call.
    ASSERT_EQ(m->SaveOrder(back), id);
    TOrderItem again;
    ASSERT_EQ(m->LoadOrder(id, again), id);
    // Only the site's id was set before saving; the name is looked up when the order is loaded.
    EXPECT_EQ(again.SiteName, QStringLiteral("Osiedle Zielone"));
    ASSERT_EQ(again.Lines.size(), 1u);
    EXPECT_EQ(again.Lines[0]->Ordered, 14_d);

    // The list of the day shows the order with its products as one text.
    m->SearchOrders(0, id, QDateTime(QDate(2026, 3, 6), QTime(0, 0)), QDateTime(QDate(2026, 3, 8), QTime(23, 59)));
    ASSERT_TRUE(m->QZamowienia->Active());
    ASSERT_FALSE(m->QZamowienia->Eof());
    EXPECT_EQ(m->QZamowienia->FieldByName(QStringLiteral("ID")).AsInteger(), id);
    EXPECT_TRUE(m->QZamowienia->FieldByName(QStringLiteral("PRODUKTY")).AsString().contains(QStringLiteral("C25")));
    // The grid shows the quantities with the station's decimal separator.
    {
        // The format settings are shared by the whole program, so they are kept and put back after
        // the grid has been read.
        const TFormatSettings saved = FormatSettings();
        FormatSettings().DecimalSeparator = QLatin1Char(',');
        // The model loads its rows on demand and may report none until it is asked to fetch.
        if (m->DsZamowienia->canFetchMore(QModelIndex()))
            m->DsZamowienia->fetchMore(QModelIndex());
        ASSERT_GT(m->DsZamowienia->rowCount(), 0);
        const QString shown = m->DsZamowienia->data(m->DsZamowienia->index(0, 3)).toString();
        // One line is left in the order, so the product text ends with its quantity: 14 is written
        // with one decimal and the comma set above.
        EXPECT_TRUE(shown.endsWith(QStringLiteral(" 14,0"))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("14.0"))) << shown.toStdString();
        FormatSettings() = saved;
    }
    // The order was found with 0 in the first place; 99 there matches nothing stored, so the list
    // is empty.
    m->SearchOrders(99, 0, QDateTime(QDate(2026, 3, 6), QTime(0, 0)), QDateTime(QDate(2026, 3, 8), QTime(23, 59)));
    EXPECT_TRUE(m->QZamowienia->Eof());
    m->CloseOrders();

    // Deleting sends the order alone, marked.
    TOrderItem del;
    // Only the id and the mark are set: a deletion needs neither the customer nor the lines.
    del.Id = id;
    del.Deleted = true;
    EXPECT_EQ(m->SaveOrder(del), id);
    TOrderItem gone;
    EXPECT_EQ(m->LoadOrder(id, gone), 0);
    // The stored lines are marked together with their order, so none is left live although the
    // item sent had no lines.
    EXPECT_EQ(count(QStringLiteral("select count(*) from ZAMOWIENIA_TAB_1 where ID_ZAMOWIENIA = %1 and USUNIETY = 0")
                        .arg(id)),
              0);
}

TEST_F(ConcretePlant, PumpJobsKeepTheirTransferMark)
{
    TPompWorkItem j;
    j.PumpId = 21;
    j.CustomerId = 7;
    j.SiteId = 11;
    // The job runs past midnight, from 22:30 to 01:10, so both ends need their full date; a time
    // alone would put the departure before the arrival.
    j.ArrivalTime = QDateTime(QDate(2026, 3, 7), QTime(22, 30));
    j.DepartureTime = QDateTime(QDate(2026, 3, 8), QTime(1, 10));
    // A length of time, 40 minutes, kept as a clock time counted from midnight.
    j.ExtraStanding = QTime(0, 40);
    j.Quantity = 36.5_d;
    j.NetPrice = 1250.45_d;
    j.VatRate = 23;
    j.SteelPipeline = 12;
    j.RubberPipeline = 5;
    j.Relocations = 1;
    j.NoWashing = 2;
    const int id = m->SavePumpWork(j);
    ASSERT_GT(id, 0);
    // A job saved without a mark must stay null in the database. Storing 0 instead would already
    // mean it is marked for the transfer, as the second save below does.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(CZY_WYSLANO, -1) from VL_PRACA_POMPY where ID = %1").arg(id)),
              QStringLiteral("-1"));

    TPompWorkItem back;
    ASSERT_EQ(m->LoadPumpWork(id, back), id);
    // The mark has three states: absent, 0 and a written value. An optional keeps absent apart
    // from 0.
    EXPECT_FALSE(back.SentFlag.has_value());
    EXPECT_EQ(back.PumpName, QStringLiteral("Pompa 36 m"));
    EXPECT_EQ(back.SiteName, QStringLiteral("Osiedle Zielone"));
    EXPECT_EQ(back.ArrivalTime, j.ArrivalTime);
    EXPECT_EQ(back.DepartureTime, j.DepartureTime);
    EXPECT_EQ(back.ExtraStanding, QTime(0, 40));
    EXPECT_EQ(back.Quantity, 36.5_d);
    EXPECT_EQ(back.NetPrice, 1250.45_d);
    EXPECT_EQ(back.VatRate, 23);
    // Checks four fields at once: 12 + 5 + 1 + 2 = 20.
    EXPECT_EQ(back.SteelPipeline + back.RubberPipeline + back.Relocations + back.NoWashing, 20);

    // Marked for the accounting system; a value written by the transfer is read as it is.
    back.SentFlag = 0;
    ASSERT_EQ(m->SavePumpWork(back), id);
    TPompWorkItem marked;
    m->LoadPumpWork(id, marked);
    ASSERT_TRUE(marked.SentFlag.has_value());
    EXPECT_EQ(*marked.SentFlag, 0);
    // Written past the module, as the transfer would do it, to show that the list reads the stored
    // value.
    exec(QStringLiteral("update VL_PRACA_POMPY set CZY_WYSLANO = 1 where ID = %1").arg(id));
    // The period covers 7 March only. The job is listed by its arrival at 22:30, although it ends
    // on the 8th.
    m->SearchPumpWork(11, 21, QDateTime(QDate(2026, 3, 7), QTime(0, 0)), QDateTime(QDate(2026, 3, 7), QTime(23, 59)),
                      0);
    ASSERT_FALSE(m->QPracaPompy->Eof());
    EXPECT_EQ(TModuleVelmok::SentFlagText(m->QPracaPompy->FieldByName(QStringLiteral("CZY_WYSLANO"))),
              QStringLiteral("*"));
    // The grid's first column must give the same text as the helper, and not the raw number.
    EXPECT_EQ(m->DsPracaPompy->data(m->DsPracaPompy->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("*"));
    m->ClosePumpWork();
    // A mark of 0 and no mark look the same in the list, both empty; only a job already sent gets
    // the star.
    TDbValue zero, null;
    zero.SetAsInteger(0);
    EXPECT_EQ(TModuleVelmok::SentFlagText(zero), QString());
    EXPECT_EQ(TModuleVelmok::SentFlagText(null), QString());

    // The job is loaded in full before it is marked deleted, unlike the order above, which is
    // deleted with its id alone.
    TPompWorkItem del;
    m->LoadPumpWork(id, del);
    del.Deleted = true;
    EXPECT_EQ(m->SavePumpWork(del), id);
    TPompWorkItem gone;
    EXPECT_EQ(m->LoadPumpWork(id, gone), 0);
}

TEST_F(ConcretePlant, DeclarationsAreIssuedFromDeliveriesReloadedAndDeleted)
{
    // The product is reached in two ways: the composition rows refer to its code, the attributes
    // and the chloride class to its id. Both have to agree for the declaration to be complete.
    const int product = AddProduct(QStringLiteral("BC25W8"), QStringLiteral("Beton C25/30 W8"));
    exec(QStringLiteral("insert into VL_BETON_PRODUKT (ID_TAB_1, KLASA_CL, INFO) values (%1, 'Cl 0,20', '')")
             .arg(product));
    // Numbers the composition rows 1 to 6 in the order of the list.
    int lp = 0;
    for (auto [id, kind, name] : {std::tuple{501, 2, "XC2"}, {131, 7, "kruszywo 16"}, {129, 7, "kruszywo 2"},
                                  {502, 3, "S3"}, {503, 9, "W8"}, {504, 99, "cement"}})
        exec(QStringLiteral("insert into VL_BETON_SKLAD (ID, KOD_TAB_1, ID_SKLADNIKA, TYP_SKLADNIKA, NAZWA_SKLADNIKA, "
                            "LP) values (gen_id(GEN_VL_BETON_SKLAD_ID, 1), 'BC25W8', %1, %2, '%3', %4)")
                 .arg(id)
                 .arg(kind)
                 .arg(QString::fromUtf8(name))
                 .arg(++lp));
    exec(QStringLiteral("insert into VL_ATRYBUTY (ID, ID_TAB_1, ID_FROM_ERP, NAZWA, TYTUL, LP) values "
                        "(gen_id(GEN_VL_ATRYBUTY_ID, 1), %1, 40, 'PN-EN 206+A2:2021', 'Beton - Wymagania', 1)")
             .arg(product));
    // The enterprise's last declaration has sequence number 14.
    exec(QStringLiteral("insert into VL_DEKLARACJA (ID, NR_LP, NR_DEKLARACJI, ID_FIRMA_LICENCJA, USUNIETY, USUNIETY_ID) "
                        "values (gen_id(GEN_VL_DEKLARACJA_ID, 1), 14, '14/01/03/26/S', 2, 0, 0)"));

    const QDate day(2026, 3, 5);
    // Only the first two deliveries fit the search. The third left on 8 March, outside the period,
    // and the fourth has receipt type 2 where the others have 1.
    const int w1 = delivery(QStringLiteral("WZ/1/26"), product, QDateTime(day, QTime(8, 0)), QStringLiteral("8.5"));
    const int w2 = delivery(QStringLiteral("WZ/2/26"), product, QDateTime(day, QTime(10, 0)), QStringLiteral("7"));
    delivery(QStringLiteral("WZ/3/26"), product, QDateTime(day.addDays(3), QTime(9, 0)), QStringLiteral("9"));
    delivery(QStringLiteral("WZ/4/26"), product, QDateTime(day, QTime(11, 0)), QStringLiteral("4"), 2);

    TItemDeklZgodnosci d;
    search(d, product, QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59)));
    ASSERT_EQ(d.Weighings.size(), 2u);
    EXPECT_EQ(d.Weighings[0]->WeighingId, w1);
    EXPECT_EQ(d.Weighings[1]->WeighingId, w2);
    EXPECT_EQ(d.Weighings[0]->RefDocNo, QStringLiteral("PN-EN 206+A2:2021"));
    // 8.5 + 7 = 15.5, the volumes of the two deliveries found.
    EXPECT_EQ(d.Quantity, 15.5_d);
    const QDate today = QDate::currentDate();
    // One more than the 14 stored above for the same enterprise.
    EXPECT_EQ(d.SeqNo, 15);
    // The date in the number is the day of issue, today, and not the day of the deliveries.
    EXPECT_EQ(d.Number, QStringLiteral("15/") + today.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral("/S"));
    // The plant letter depends on the current enterprise: 2 gives the S that ends the number, 5
    // has none. The setting goes back to 2 before anything is saved.
    opt().CmpId = 5;
    EXPECT_EQ(m->GetPlantLetter(), QString());
    opt().CmpId = 2;

    d.WithDocNumbers = true;
    // This text is saved but does not come back: loading fills the field from the product's
    // attributes, which the check further down shows.
    d.RefDocuments = QStringLiteral("stored only");
    const int id = m->SaveDeclaration(d);
    ASSERT_GT(id, 0);
    // Each weighing in the item receives the id of its link row, the last one included.
    EXPECT_GT(d.Weighings[1]->LinkId, 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from VL_DEKLARACJA_WAZENIE where ID_VL_DEKLARACJA = %1").arg(id)),
              2);
    // Those deliveries are covered now: a new search does not offer them again.
    TItemDeklZgodnosci next;
    search(next, product, QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59)));
    EXPECT_TRUE(next.Weighings.empty());
    // With nothing to declare no number is proposed.
    EXPECT_TRUE(next.Number.isEmpty());

    TItemDeklZgodnosci back;
    m->LoadDeclaration(id, back);
    ASSERT_EQ(back.Id, id);
    EXPECT_EQ(back.Number, d.Number);
    EXPECT_EQ(back.SeqNo, 15);
    EXPECT_EQ(back.ProducerName, QStringLiteral("Betoniarnia Sp. z o.o."));
    EXPECT_EQ(back.CustomerAddress, QStringLiteral("ul. Prosta 1"));
    EXPECT_EQ(back.SiteName, QStringLiteral("Osiedle Zielone"));
    EXPECT_EQ(back.Quantity, 15.5_d);
    EXPECT_TRUE(back.WithDocNumbers);
    EXPECT_TRUE(back.IssueDate.isValid());
    EXPECT_EQ(back.GetWeighingNumbers(), QStringLiteral("WZ/1/26, WZ/2/26"));
    EXPECT_EQ(back.ChlorideClass, QStringLiteral("Cl 0,20"));
    // The product's attributes are the printed reference documents; watertightness is
    // among the other properties too.
    EXPECT_EQ(back.RefDocuments, QStringLiteral("PN-EN 206+A2:2021"));
    EXPECT_EQ(back.RefDocumentTitles, QStringLiteral("Beton - Wymagania"));
    EXPECT_EQ(back.OtherInfo, QStringLiteral("W8"));
    // Six rows were stored and seven come back, because the watertightness W8 is listed a second
    // time among the other properties.
    EXPECT_EQ(back.Composition.size(), 7u);
    // Two aggregates are stored, yet the joined text gives a single size.
    EXPECT_EQ(TModuleVelmok::JoinComposition(7, back.Composition), QStringLiteral("2 mm"));
    EXPECT_EQ(TModuleVelmok::JoinComposition(2, back.Composition), QStringLiteral("XC2"));

    // The weighings are held by pointer, so a copy must make its own. Changing the number in one
    // item shows whether the two still share them.
    TItemDeklZgodnosci copy;
    copy.Assign(back);
    back.Weighings[0]->WeighingNo = QStringLiteral("changed");
    EXPECT_EQ(copy.GetWeighingNumbers(), QStringLiteral("WZ/1/26, WZ/2/26"));

    // The list finds it by a piece of its number.
    m->SearchDeclarations(QStringLiteral("/S"), 7, QDateTime::currentDateTime().addDays(-1),
                          QDateTime::currentDateTime().addDays(1), product, 0, id);
    // The search text is only the ending "/S", so a piece anywhere in the number is enough to find
    // the declaration.
    ASSERT_FALSE(m->QDeklZgodnosci->Eof());
    EXPECT_EQ(m->QDeklZgodnosci->FieldByName(QStringLiteral("ID")).AsInteger(), id);
    m->CloseDeclarations();

    // A deletion carries the id alone; the number and the deliveries are free again.
    TItemDeklZgodnosci del;
    del.Id = id;
    del.Deleted = true;
    EXPECT_EQ(m->SaveDeclaration(del), id);
    TItemDeklZgodnosci gone;
    m->LoadDeclaration(id, gone);
    // A deleted declaration loads as an empty item: the id stays 0 and no composition is read.
    EXPECT_EQ(gone.Id, 0);
    EXPECT_TRUE(gone.Composition.empty());
    // Both deliveries are offered again, so deleting a declaration also releases its weighings.
    search(next, product, QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59)));
    EXPECT_EQ(next.Weighings.size(), 2u);
}

TEST_F(ConcretePlant, ADeclarationNumberIsIssuedOnce)
{
    const int product = AddProduct(QStringLiteral("BC30"), QStringLiteral("Beton C30/37"));
    const QDate day(2026, 4, 1);
    delivery(QStringLiteral("WZ/10/26"), product, QDateTime(day, QTime(9, 0)), QStringLiteral("6"));
    TItemDeklZgodnosci first;
    search(first, product, QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59)));
    // A second station searched at the same moment and got the same number.
    TItemDeklZgodnosci second;
    // The copy carries the same proposed number without asking the database, as two stations would
    // after searching together.
    second.Assign(first);
    ASSERT_GT(m->SaveDeclaration(first), 0);
    // Without weighings the second save cannot fail over a delivery already covered, so the
    // refusal comes from the number alone.
    second.Weighings.clear();
    // -1 tells the caller that the number is taken, apart from the 0 that a failed save returns;
    // the item keeps id 0 and can be given another number.
    EXPECT_EQ(m->SaveDeclaration(second), -1);
    EXPECT_EQ(second.Id, 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from VL_DEKLARACJA where NR_DEKLARACJI = '%1'").arg(first.Number)),
              1);
    // The database itself keeps the number unique among live declarations.
    EXPECT_ANY_THROW(exec(QStringLiteral("insert into VL_DEKLARACJA (ID, NR_DEKLARACJI, USUNIETY, USUNIETY_ID) "
                                         "values (gen_id(GEN_VL_DEKLARACJA_ID, 1), '%1', 0, 0)")
                              .arg(first.Number)));
}

TEST_F(ConcretePlant, AFailedThirdLinkLeavesNoDeclaration)
{
    const int product = AddProduct(QStringLiteral("BC16"), QStringLiteral("Beton C16/20"));
    const QDate day(2026, 4, 2);
    // Three deliveries leaving at 9:00, 10:00 and 11:00, numbered WZ/21/26 to WZ/23/26.
    for (int n = 1; n <= 3; ++n)
        delivery(QStringLiteral("WZ/2%1/26").arg(n), product, QDateTime(day, QTime(8 + n, 0)), QStringLiteral("5"));
    TItemDeklZgodnosci d;
    search(d, product, QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59)));
    ASSERT_EQ(d.Weighings.size(), 3u);
    // Both tables are counted before the save, so that the comparison afterwards shows any row
    // left behind.
    const int declarations = count(QStringLiteral("select count(*) from VL_DEKLARACJA"));
    const int links = count(QStringLiteral("select count(*) from VL_DEKLARACJA_WAZENIE"));
    // No weighing has this id. The failure comes at the last link, when the declaration and two
    // links have already been written and must be undone.
    d.Weighings[2]->WeighingId = 999999; // gone meanwhile
    EXPECT_EQ(m->SaveDeclaration(d), 0);
    // The item in memory is undone as well. If it kept an id, the next save would take it for a
    // stored declaration, and a link id left in a weighing would point to no row.
    EXPECT_EQ(d.Id, 0);
    EXPECT_EQ(d.Weighings[0]->LinkId, 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from VL_DEKLARACJA")), declarations);
    EXPECT_EQ(count(QStringLiteral("select count(*) from VL_DEKLARACJA_WAZENIE")), links);
}

TEST_F(ConcretePlant, TheDeclarationPrintsItsProductDeliveriesAndPlace)
{
    // Points the printout at the templates in the source tree. The override is global and holds
    // until it is cleared at the end of the test.
    PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
    // The place of issue and the parent body are read from the station's settings, not from the
    // declaration, so they must be set before printing.
    opt().Config()->WriteString(QStringLiteral("Beton"), QStringLiteral("MiejsceWystawienia"), QStringLiteral("Kraków"));
    opt().Config()->WriteString(QStringLiteral("Beton"), QStringLiteral("OrganNadrzedny1"),
                                QStringLiteral("Grupa Betonowa S.A."));
    const int product = AddProduct(QStringLiteral("XC30"), QStringLiteral("Beton C30/37 XC4"));
    // The name holds no size, yet the printout shows 31,5 mm: the size follows from the
    // component's id, 132.
    exec(QStringLiteral("insert into VL_BETON_SKLAD (ID, KOD_TAB_1, ID_SKLADNIKA, TYP_SKLADNIKA, NAZWA_SKLADNIKA) "
                        "values (gen_id(GEN_VL_BETON_SKLAD_ID, 1), 'XC30', 132, 7, 'kruszywo')"));
    const QDate day(2026, 4, 3);
    delivery(QStringLiteral("WZ/31/26"), product, QDateTime(day, QTime(9, 0)), QStringLiteral("7.5"));
    delivery(QStringLiteral("WZ/32/26"), product, QDateTime(day, QTime(10, 0)), QStringLiteral("6"));
    TItemDeklZgodnosci d;
    search(d, product, QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59)));
    d.WithDocNumbers = true;
    const int id = m->SaveDeclaration(d);
    ASSERT_GT(id, 0);
    // The printout is made from the reloaded item, so its names, addresses and composition are
    // those the database returns.
    TItemDeklZgodnosci back;
    m->LoadDeclaration(id, back);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("deklaracja.pdf"));
    ASSERT_TRUE(m->PrintDeclaration(back, false, 1, pdf));
    const auto pages = vyktest::ReadPdf(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const QString all = pages[0].All;
    // The texts must match the printed ones letter for letter. The quantity is 7.5 + 6 = 13.5,
    // printed with a comma.
    for (const QString &expected :
         {QStringLiteral("Deklaracja zgodności nr: ") + d.Number, QStringLiteral("Betoniarnia Sp. z o.o."),
          QStringLiteral("Grupa Betonowa S.A."), QStringLiteral("kod receptury: C30"),
          QStringLiteral("kryszywa: 31,5 mm"), QStringLiteral("WZ/31/26, WZ/32/26"), QStringLiteral("ilość: 13,5 m3"),
          QStringLiteral(", Kraków"), QStringLiteral("Osiedle Zielone"), QStringLiteral("Strona 1 z 1")})
        EXPECT_TRUE(all.contains(expected)) << expected.toStdString() << "\n" << all.toStdString();

    // Without the weighing numbers the issue document reads "-".
    back.WithDocNumbers = false;
    // The flag is read when printing, so changing it in the item is enough and no save is needed.
    // The same PDF is written over.
    ASSERT_TRUE(m->PrintDeclaration(back, false, 1, pdf));
    EXPECT_TRUE(vyktest::ReadPdf(pdf)[0].All.contains(QStringLiteral("dowód wydania: -")));
    // No template, no printout.
    PrinterTemplateFolderOverride = dir.path();
    // The temporary folder holds the finished PDF but no template, so printing reports failure,
    // and no file may appear under the new name.
    EXPECT_FALSE(m->PrintDeclaration(back, false, 1, dir.filePath(QStringLiteral("none.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("none.pdf"))));
    // Cleared so that later tests in the same process do not look for templates in a folder that
    // is gone.
    PrinterTemplateFolderOverride.clear();
}

TEST_F(ConcretePlant, ThePriceComesFromTheContractInForce)
{
    // The general offer has no customer and starts on 1 January; customer 7 has a contract of his
    // own from 1 February. Both have begun by the weighing's date, 7 March, so the test shows that
    // the customer's own contract comes first.
    exec(QStringLiteral("insert into VL_UMOWY (ID, NR_UMOWY, OPIS_UMOWY, ID_KLIENT, DATA_OD, FORMA_PLATNOSCI, "
                        "PLATNOSC_DNI) values (1, 'OF/1/2026', 'Oferta ogólna', null, '2026-01-01', 0, 0)"));
    exec(QStringLiteral("insert into VL_UMOWY (ID, NR_UMOWY, OPIS_UMOWY, ID_KLIENT, DATA_OD, FORMA_PLATNOSCI, "
                        "PLATNOSC_DNI) values (2, 'UM/7/2026', 'Umowa Budimex', 7, '2026-02-01', 1, 14)"));
    // One price row with two parts: 150 for the journey and a lump sum of 900 covering a quantity
    // of 20.
    exec(QStringLiteral("insert into VL_UMOWY_CENY (ID, ID_UMOWY, LP, TYP_CENY, NAZWA, ID_TAB_5, VAT_PROCENT, "
                        "CENA_DOJAZD, RYCZALT_CENA, RYCZALT_ILOSC) values (1, 2, 1, 100, 'Pompa', 21, 8, 150, 900, 20)"));
    // This row is for pump 99 and must not enter the price of pump 21.
    exec(QStringLiteral("insert into VL_UMOWY_CENY (ID, ID_UMOWY, LP, TYP_CENY, NAZWA, ID_TAB_5, CENA_JEDN) "
                        "values (2, 2, 2, 100, 'Inna pompa', 99, 40)"));
    TWeighingItem w(&opt());
    // A new weighing has no part, and customer, site, pump and volume all belong to the part.
    ASSERT_TRUE(w.AddPart());
    w.CompanyId = 2;
    w.WeighingTypeId = 1;
    w.EntryDate = QDateTimeToDelphi(QDateTime(QDate(2026, 3, 7), QTime(8, 0)));
    w.ExitDate = QDateTimeToDelphi(QDateTime(QDate(2026, 3, 7), QTime(10, 0)));
    // A reference into the weighing, so the change of customer further down reaches the next
    // calculation without being set again.
    TWeighingSingleItem &part = *w.GetFirstActivePart();
    part.CustomerId = 7;
    part.Tab(2).TabId = 11;
    part.Tab(5).TabId = 21;
    part.Volume = 12;
    TVlPriceDetails details;
    TSimpleItem contract;
    EXPECT_EQ(m->CalculatePrice(w, 21, details, contract), 1);
    EXPECT_EQ(contract.Name, QStringLiteral("UM/7/2026"));
    // The contract's item carries the payment form in RefId, here 1, and the days to pay in
    // LinkId, here 14.
    EXPECT_EQ(contract.RefId, 1);
    EXPECT_EQ(contract.LinkId, 14);
    // The single matching row becomes two details, journey and lump sum, both named after it.
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[0]->Name, QStringLiteral("Pompa - dojazd"));
    EXPECT_EQ(details[1]->Name, QStringLiteral("Pompa - ryczałt"));
    EXPECT_EQ(details[1]->VatRate, 8);
    TVlPriceSumItem sum;
    sum.Summarize(contract.RefId, details);
    // 150 + 900 = 1050. The volume of 12 stays within the 20 the lump sum covers, so nothing is
    // added for quantity.
    EXPECT_EQ(sum.SurchargeSum, 1050_d);
    EXPECT_EQ(sum.VatRate, 8);
    EXPECT_EQ(sum.PaymentForm, 1);

    // Another customer gets the general offer, which has no items for the pump.
    part.CustomerId = 8;
    // The details still hold two rows from the first call; a calculation that finds nothing must
    // empty them, or the old price would remain.
    EXPECT_EQ(m->CalculatePrice(w, 21, details, contract), 0);
    EXPECT_TRUE(details.empty());
    // A record without a part gives nothing.
    TWeighingItem none(&opt());
    EXPECT_EQ(m->CalculatePrice(none, 21, details, contract), 0);
}

} // namespace

// The quantities the database writes after each product take the station's separator;
// the points inside product names stay.
TEST(OrderedProducts, EachLinesQuantityTakesTheStationsSeparator)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings().DecimalSeparator = QLatin1Char(',');
    // Only a number that closes a product's entry, before the comma or at the end of the text, is
    // a quantity. In "0.5-2 mm 3.0" the 3.0 changes and the 0.5 in the name does not. The second
    // case shows that the comma between products is kept beside the new decimal commas, and an
    // empty text stays empty.
    const struct
    {
        const char *Stored, *Shown;
    } cases[] = {
        {"BC25W8 Beton C25/30 W8 24.0", "BC25W8 Beton C25/30 W8 24,0"},
        {"BC25W8 Beton C25/30 W8 24.0, BC30 Beton C30/37 12.5", "BC25W8 Beton C25/30 W8 24,0, BC30 Beton C30/37 12,5"},
        {"K1 Kruszywo 0.5-2 mm 3.0", "K1 Kruszywo 0.5-2 mm 3,0"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TModuleVelmok::OrderedProductsText(QString::fromUtf8(c.Stored)), QString::fromUtf8(c.Shown));
    // With a point as separator the stored text is already right and must come back unchanged.
    FormatSettings().DecimalSeparator = QLatin1Char('.');
    EXPECT_EQ(TModuleVelmok::OrderedProductsText(QStringLiteral("C25 Beton 24.0")), QStringLiteral("C25 Beton 24.0"));
    // Other tests in the same process read these shared settings, so the saved ones are put back.
    FormatSettings() = saved;
}
