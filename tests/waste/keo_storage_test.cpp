// Waste record cards through the data module over a real station database: the
// entries the database finds, saving lines, entries and files (a new item marked
// deleted is not sent, a stored one goes with USUNIETY 1), a save that fails part way
// (nothing stays, the card keeps the ids it had, its copies are removed), the files'
// own folder, loading, deleting and numbering.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>

#include "shell/vykWeightClasses.h"
#include "waste/modWaste.h"
#include "waste/support/WasteFixture.h"

using namespace DecimalLiterals;

namespace {

// Runs the data module against a station database whose card, weighing and store tables are
// emptied before each test. A test books weighings or stock operations first, then has a card
// generated from them, saves it, and checks the rows with plain SQL as well as through LoadKeo, so
// that an error shared by saving and loading would still show.
class KeoStorage : public WasteDbTest
{
protected:
    void SetUp() override
    {
        WasteDbTest::SetUp();
        // Rows that refer to others go first: files, entries and lines before their cards, and
        // weighings last, since entries and stock operations point at them.
        for (const char *t : {"KEO_PLIKI", "KEO_KPO", "KEO_ELEM", "KEO", "KPO_WAZENIA", "KPO", "MAGAZYN_OPERACJE",
                              "MAGAZYN_STANY", "MAGAZYN_PROCES", "MAGAZYN_PRODUKT", "MAGAZYNY", "WAZENIA"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        product = AddWasteProduct(QStringLiteral("15 01 03"), QStringLiteral("Opakowania z drewna"));
        customer = AddFullCustomer(QStringLiteral("H1"), QStringLiteral("Holder"), QStringLiteral("ul. Leśna 2"),
                                   QStringLiteral("11-111 Wieś"));
        // Copies of attached files go under a temporary folder, which is deleted together with the
        // fixture.
        opt().AttachedFilesFolder = files.path();
    }
    // Gives an unsaved card for the year, with the entries found in the database already on their
    // month lines. Whatever the card should contain must be booked before the call. CardNumber is
    // left empty, for the test or the automatic numbering to fill.
    TWasteKEO Generated(int year)
    {
        TWasteKEO c;
        c.Year = year;
        c.Waste.Id = product;
        c.Waste.Code = QStringLiteral("15 01 03");
        c.Holder.Id = customer;
        c.IsZb = true;
        // EXPECT and not ASSERT, because a fatal check cannot be used in a function that returns a
        // value. The range ends at the last millisecond of 31 December, so the whole last day
        // belongs to the year.
        EXPECT_TRUE(waste->SearchKeoItems(false, c, QDateTime(QDate(year, 1, 1), QTime(0, 0)),
                                          QDateTime(QDate(year, 12, 31), QTime(23, 59, 59, 999))))
            << waste->LastError.toStdString();
        // Moves the found entries from PendingItems to the lines of their months.
        c.DistributeItems(-1);
        return c;
    }
    int product = 0, customer = 0;
    QTemporaryDir files;

    // A stock operation booked straight into the register (store 1, the card's product).
    static int StockOperation(int productId, int type, const QString &kg, const QDateTime &when, int process = 0,
                              int child = 0, int weighing = 0, int deleted = 0)
    {
        // Its id is drawn as the station draws one, so it never takes an id a weighing's
        // own booking holds.
        const int id = scalar(QStringLiteral("select gen_id(GEN_MAGAZYN_OPERACJE_ID, 1) from RDB$DATABASE")).toInt();
        // The row names store 1 and store product 1, which the calling test inserts beforehand.
        // The mass is passed as text and goes into both NETTO and NETTO_KOREKTA. A process, child
        // or weighing of 0 is stored as NULL, so a call without them books an operation that is
        // tied to nothing.
        Exec(
            QStringLiteral("insert into MAGAZYN_OPERACJE (ID, ID_MAGAZYN, ID_PRODUKT, ID_MAGAZYN_PRODUKT, ID_TYP_WAZENIA, NETTO, "
                           "NETTO_KOREKTA, DATA_OPERACJI, ID_WAZENIA, ID_MAGAZYN_PROCES, ID_CHILD, NOTATKA, USUNIETY) values "
                           "(:ID, 1, :P, 1, :T, :KG, :KG, :D, :W, :PR, :C, 'note', :DEL)"),
            {{QStringLiteral("ID"), id}, {QStringLiteral("P"), productId}, {QStringLiteral("T"), type},
             {QStringLiteral("KG"), kg}, {QStringLiteral("D"), when},
             {QStringLiteral("W"), weighing > 0 ? QVariant(weighing) : QVariant()},
             {QStringLiteral("PR"), process > 0 ? QVariant(process) : QVariant()},
             {QStringLiteral("C"), child > 0 ? QVariant(child) : QVariant()}, {QStringLiteral("DEL"), deleted}});
        return id;
    }
};

} // namespace

TEST_F(KeoStorage, EntriesOfTheYearGoOnTheirMonthsAndSaveAndLoad)
{
    // Two weighings of March 2023 with opposite signs, and one of March 2022. Taken by size, the
    // first two make 1250 + 750 = 2000; adding them with their signs would give 500, and letting
    // in the other year 2005.
    AddWeighing(product, customer, QStringLiteral("1250"), QDateTime(QDate(2023, 3, 3), QTime(9, 0)));
    AddWeighing(product, customer, QStringLiteral("-750"), QDateTime(QDate(2023, 3, 20), QTime(9, 0)));
    AddWeighing(product, customer, QStringLiteral("5"), QDateTime(QDate(2022, 3, 20), QTime(9, 0)));
    TWasteKEO c = Generated(2023);
    EXPECT_TRUE(c.PendingItems.empty());
    const auto march = std::find_if(c.Lines.begin(), c.Lines.end(),
                                    [](const TWasteKeoLine &l) { return l.Month == 3 && l.ProductId > 0; });
    ASSERT_NE(march, c.Lines.end());
    EXPECT_EQ(march->MassZb, 2000_d); // a negative mass is held as its size
    c.CardNumber = QStringLiteral("1/2023");
    const int id = waste->SaveKeo(c);
    ASSERT_GT(id, 0) << waste->LastError.toStdString();
    // A line is stored for each month although only March has entries; the two weighings make the
    // two rows of KEO_KPO.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KEO_ELEM where ID_KEO = %1").arg(id)), QStringLiteral("12"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KEO_KPO")), QStringLiteral("2"));

    TWasteKEO back;
    ASSERT_TRUE(waste->LoadKeo(id, back)) << waste->LastError.toStdString();
    EXPECT_EQ(back.Lines.size(), 12u);
    EXPECT_EQ(back.Holder.Name, QStringLiteral("Holder"));
    // No PCB was set on the card, and it comes back with a percentage of -1, which cannot be
    // mistaken for a real 0 percent.
    EXPECT_FALSE(back.HasPcb);
    EXPECT_EQ(back.PcbPercent, -1);
    const auto m = std::find_if(back.Lines.begin(), back.Lines.end(), [](const TWasteKeoLine &l) { return l.Month == 3; });
    ASSERT_EQ(m->Items.size(), 2u);
    EXPECT_EQ(m->MassZb, 2000_d);
    // Placed entries are no longer additional ones.
    EXPECT_TRUE(waste->SearchKeoItems(true, back, QDateTime(QDate(2023, 1, 1), QTime(0, 0)),
                                      QDateTime(QDate(2023, 12, 31), QTime(23, 59))));
    EXPECT_TRUE(back.PendingItems.empty());
    // The card is found by product and year; a year without a card gives 0, not an error.
    EXPECT_EQ(waste->FindKeoId(product, 0, 2023), id);
    EXPECT_EQ(waste->FindKeoId(product, 0, 2024), 0);
    TWasteKEO none;
    // An unknown id makes LoadKeo return false and leaves the card with Id 0.
    EXPECT_FALSE(waste->LoadKeo(987654, none));
    EXPECT_EQ(none.Id, 0);
}

TEST_F(KeoStorage, StockOperationsAreEntriesByWhatTheirProcessDid)
{
    // The ids are fixed at 1 because StockOperation writes those numbers into its rows.
    Exec(QStringLiteral("insert into MAGAZYNY (ID, NAZWA) values (1, 'Plac')"));
    Exec(QStringLiteral("insert into MAGAZYN_PRODUKT (ID, ID_MAGAZYN, ID_PRODUKT) values (1, 1, :P)"),
         {{QStringLiteral("P"), product}});
    // Two processes that did different things: the first has 3 in ID_OD, the second only IS_W. An
    // operation takes its activity from the process it is tied to.
    Exec(QStringLiteral("insert into MAGAZYN_PROCES (ID, ID_OD, ID_UN, IS_W) values (1, 3, null, null)"));
    Exec(QStringLiteral("insert into MAGAZYN_PROCES (ID, ID_OD, ID_UN, IS_W) values (2, null, null, 1)"));
    const QDateTime may(QDate(2023, 5, 10), QTime(8, 0));
    // The result is booked before its source, because the source row needs the result's id for
    // ID_CHILD.
    const int result = StockOperation(product, 3, QStringLiteral("900"), may, 2);
    const int source = StockOperation(product, 4, QStringLiteral("1000"), may, 1, result);
    // Tied to no process, so nothing in the database says what was done with this mass.
    const int byHand = StockOperation(product, 3, QStringLiteral("40"), may);
    const int weighing = AddWeighing(product, customer, QStringLiteral("70"), may);
    StockOperation(product, 1, QStringLiteral("70"), may, 0, 0, weighing); // counted as the weighing
    StockOperation(product, 3, QStringLiteral("5"), may, 0, 0, 0, 1);      // deleted
    StockOperation(product, 3, QStringLiteral("6"), may.addYears(-1));     // another year

    TWasteKEO c;
    c.Year = 2023;
    c.Waste.Id = product;
    c.IsZb = true;
    ASSERT_TRUE(waste->SearchKeoItems(false, c, QDateTime(QDate(2023, 1, 1), QTime(0, 0)),
                                      QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999))))
        << waste->LastError.toStdString();
    // Keyed by the operation's id, so the checks do not depend on the order of the entries; the
    // weighing's own entry is filtered out by its type.
    std::map<int, TWasteKeoItem> stock;
    for (const TWasteKeoItem &i : c.PendingItems)
        if (i.ElementType == KeoStockOperation)
            stock[i.StockOperationId] = i;
    // Six operations were booked through StockOperation. The one belonging to a weighing, the
    // deleted one and the one of the year before drop out, which leaves three. This check comes
    // first because stock[...] below would create an empty entry for a missing id.
    ASSERT_EQ(stock.size(), 3u);
    const TWasteKeoItem &s = stock[source];
    EXPECT_TRUE(s.IsOd && !s.IsUn && !s.IsW && !s.IsZb);
    // ID_OD 3 of the process turns into the code R3; CatalogueAndDefaults checks that the ids of
    // the recovery processes follow their codes.
    EXPECT_EQ(s.RecoveryProcessId, 3);
    EXPECT_EQ(s.RecoveryProcess, QStringLiteral("R3"));
    EXPECT_EQ(s.Mass, 1000_d);
    EXPECT_TRUE(s.Selected);
    EXPECT_EQ(s.OperationNumber, QString::number(source));
    EXPECT_EQ(s.Description, QStringLiteral("note"));
    const TWasteKeoItem &r = stock[result];
    EXPECT_TRUE(r.IsW && !r.IsOd && !r.IsUn);
    EXPECT_EQ(r.RecoveryProcessId, 0);
    EXPECT_TRUE(r.Selected);
    const TWasteKeoItem &h = stock[byHand];
    EXPECT_FALSE(h.HasActivity());
    EXPECT_FALSE(h.Selected); // the operator says in the entry editor what it was
    EXPECT_EQ(h.OperationType, QStringLiteral("PRZYJĘCIE"));

    // Only selected entries are placed. The source goes to MassOdUn and the result to MassW; the
    // 40 kilograms booked by hand are in neither and stay pending.
    c.DistributeItems(-1);
    const auto line = std::find_if(c.Lines.begin(), c.Lines.end(),
                                   [](const TWasteKeoLine &l) { return l.Month == 5 && l.ProductId > 0; });
    ASSERT_NE(line, c.Lines.end());
    EXPECT_EQ(line->MassOdUn, 1000_d);
    EXPECT_EQ(line->MassW, 900_d);
    EXPECT_EQ(line->RecoveryProcess, QStringLiteral("R3"));
    c.CardNumber = QStringLiteral("7/2023");
    const int id = waste->SaveKeo(c);
    ASSERT_GT(id, 0) << waste->LastError.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KEO_KPO where ID_MAGAZYN_OPERACJE is not null")),
              QStringLiteral("2"));

    // Stored, the entries come back with their operation's number, date and mass; only
    // the operation entered by hand is still additional.
    TWasteKEO back;
    ASSERT_TRUE(waste->LoadKeo(id, back));
    // Counted, because the checks inside the loops would pass unseen if the loaded card had no
    // stock entries at all.
    int found = 0;
    for (const TWasteKeoLine &l : back.Lines)
        for (const TWasteKeoItem &i : l.Items)
            if (i.ElementType == KeoStockOperation) {
                ++found;
                EXPECT_EQ(i.OperationNumber, QString::number(i.StockOperationId));
                EXPECT_EQ(i.Date, may);
                EXPECT_EQ(i.Mass, i.StockOperationId == source ? 1000_d : 900_d);
            }
    EXPECT_EQ(found, 2);
    // With true, the search offers just what is not yet on a card: the source and the result are
    // stored now, so the operation booked by hand is the one left.
    ASSERT_TRUE(waste->SearchKeoItems(true, back, QDateTime(QDate(2023, 1, 1), QTime(0, 0)),
                                      QDateTime(QDate(2023, 12, 31), QTime(23, 59))));
    int left = 0;
    for (const TWasteKeoItem &i : back.PendingItems)
        if (i.ElementType == KeoStockOperation) {
            ++left;
            EXPECT_EQ(i.StockOperationId, byHand);
        }
    EXPECT_EQ(left, 1);

    // A community card gets no stock operation: an operation has no community.
    TWasteKEO community = c;
    community.Place.CommunityId = 5;
    ASSERT_TRUE(waste->SearchKeoItems(false, community, QDateTime(QDate(2023, 1, 1), QTime(0, 0)),
                                      QDateTime(QDate(2023, 12, 31), QTime(23, 59))));
    // Entries of other kinds may still be listed, so the check looks at stock operations alone.
    EXPECT_TRUE(std::none_of(community.PendingItems.begin(), community.PendingItems.end(),
                             [](const TWasteKeoItem &i) { return i.ElementType == KeoStockOperation; }));
}

TEST_F(KeoStorage, DeletedItemsAreSentOnlyWhenStored)
{
    AddWeighing(product, customer, QStringLiteral("100"), QDateTime(QDate(2023, 4, 3), QTime(9, 0)));
    TWasteKEO c = Generated(2023);
    // A new line marked deleted, with a new file marked deleted on another line.
    TWasteKeoLine extra;
    // Id stays 0, so this line has never been stored. The flag is set directly, as the line has no
    // entries that would need marking with it.
    extra.Month = 5;
    extra.Deleted = true;
    c.Lines.push_back(extra);
    // Id 0, a path and the deleted flag 1. The path leads nowhere, so an attempt to copy the file
    // would make the save fail.
    c.Lines[0].Files.emplace_back(0, QStringLiteral("/nowhere/x.pdf"), 1);
    ASSERT_GT(waste->SaveKeo(c), 0) << waste->LastError.toStdString();
    // The twelve generated lines and not the thirteenth.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KEO_ELEM")), QStringLiteral("12"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KEO_PLIKI")), QStringLiteral("0"));
    // A stored line marked deleted goes with USUNIETY 1, its entries too.
    auto april = std::find_if(c.Lines.begin(), c.Lines.end(), [](const TWasteKeoLine &l) { return l.Month == 4 && l.ProductId > 0; });
    // April holds the weighing, so this line has an entry to mark along with it. The first save
    // wrote the new ids into the card, so the second one updates the same rows and april->Id can
    // be used to look one up.
    april->SetDeleted(true);
    ASSERT_GT(waste->SaveKeo(c), 0);
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from KEO_ELEM where ID = %1").arg(april->Id)), QStringLiteral("1"));
    // The smallest value is 1 only if no entry was left unmarked.
    EXPECT_EQ(scalar(QStringLiteral("select min(USUNIETY) from KEO_KPO")), QStringLiteral("1"));
}

TEST_F(KeoStorage, FilesAreCopiedToTheirOwnFolderAndAFailureLeavesNothing)
{
    AddWeighing(product, customer, QStringLiteral("100"), QDateTime(QDate(2023, 4, 3), QTime(9, 0)));
    QTemporaryDir source;
    const QString scan = source.filePath(QStringLiteral("scan.pdf"));
    {
        QFile f(scan);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 scan");
    }
    // A contract file of the same ids in the shared folder stays as it is.
    QDir(files.path()).mkpath(QStringLiteral("1/1"));
    {
        // Same file name, and a folder made of a card id and a file id that a first save could
        // receive; without a folder of their own, the card's files could overwrite it.
        QFile f(files.filePath(QStringLiteral("1/1/scan.pdf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("contract");
    }
    TWasteKEO c = Generated(2023);
    // Until the save, a new file has Id 0 and the path of its original; the last 0 means not
    // deleted.
    c.Lines[0].Files.emplace_back(0, scan, 0);
    const int id = waste->SaveKeo(c);
    ASSERT_GT(id, 0) << waste->LastError.toStdString();
    // SaveKeo puts the id it drew into the caller's card; together with the card's id it leads to
    // the copy.
    const int fileId = c.Lines[0].Files[0].Id;
    ASSERT_GT(fileId, 0);
    EXPECT_TRUE(QFile::exists(waste->KeoFilePath(id, fileId, QStringLiteral("scan.pdf"))));
    EXPECT_TRUE(waste->KeoFilePath(id, fileId, QStringLiteral("scan.pdf")).contains(QStringLiteral("/KEO/")));
    {
        QFile f(files.filePath(QStringLiteral("1/1/scan.pdf")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("contract"));
    }

    // A second file is copied, then a missing third fails the save: the first copy of
    // this save is removed, no row stays, the ids are those from before.
    TWasteKEO d = Generated(2024);
    // The order matters: the good file sits on the first line and the missing one on the second,
    // so there is already a copy to take back when the save fails.
    d.Lines[0].Files.emplace_back(0, scan, 0);
    d.Lines[1].Files.emplace_back(0, source.filePath(QStringLiteral("missing.pdf")), 0);
    // The first card's rows are in these tables already, so the counts from before the failing
    // save are compared, not fixed numbers.
    const QString rows = scalar(QStringLiteral("select count(*) from KEO_PLIKI"));
    const QString lines = scalar(QStringLiteral("select count(*) from KEO_ELEM"));
    EXPECT_EQ(waste->SaveKeo(d), -1);
    EXPECT_FALSE(waste->LastError.isEmpty());
    // The ids must be 0 again; if they kept the numbers drawn in the failed save, the next attempt
    // would take the card for a stored one and look for rows that do not exist.
    EXPECT_EQ(d.Id, 0);
    EXPECT_EQ(d.Lines[0].Id, 0);
    EXPECT_EQ(d.Lines[0].Files[0].Id, 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KEO_PLIKI")), rows);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KEO_ELEM")), lines);
    QStringList left;
    // Each card has a folder named by its id directly under KEO. Finding the first card's alone
    // shows that the failed save also removed the folder it had made, not just the copy in it.
    for (const QString &e : QDir(files.filePath(QStringLiteral("KEO"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        left << e;
    EXPECT_EQ(left, QStringList{QString::number(id)});
}

TEST_F(KeoStorage, DeleteAndNumbering)
{
    AddWeighing(product, customer, QStringLiteral("100"), QDateTime(QDate(2023, 4, 3), QTime(9, 0)));
    // The cards have no number of their own, so the save numbers them within their year: 1/2023,
    // then 2/2023.
    opt().KeoAutoNumber = true;
    TWasteKEO a = Generated(2023);
    TWasteKEO b = Generated(2023);
    const int ida = waste->SaveKeo(a);
    const int idb = waste->SaveKeo(b);
    ASSERT_GT(idb, ida);
    EXPECT_EQ(scalar(QStringLiteral("select NR_KARTY from KEO where ID = %1").arg(idb)), QStringLiteral("2/2023"));
    EXPECT_TRUE(waste->DeleteKeo(ida, 2023));
    // Deleting the first card closes the gap, so 2/2023 becomes 1/2023. Anything that remembers a
    // card by its number has to reckon with this change; the id stays the same.
    EXPECT_EQ(scalar(QStringLiteral("select NR_KARTY from KEO where ID = %1").arg(idb)), QStringLiteral("1/2023"));
    // Deleting marks the rows and keeps them; a smallest value of 1 means that no line of the card
    // was missed.
    EXPECT_EQ(scalar(QStringLiteral("select min(USUNIETY) from KEO_ELEM where ID_KEO = %1").arg(ida)), QStringLiteral("1"));
    opt().KeoAutoNumber = false;
}

TEST_F(KeoStorage, CatalogueAndDefaults)
{
    TDefaultValues v;
    waste->LoadProcessCatalogues(v);
    // Sizes are asserted, not expected, since the checks below index into the lists.
    ASSERT_EQ(v.RecoveryProcesses.size(), 13u);
    ASSERT_EQ(v.DisposalProcesses.size(), 15u);
    for (size_t n = 0; n < 13; ++n) {
        // An id equals the number in its code, R1 having 1 and R13 having 13. The stock operation
        // test relies on this when it expects R3 for process id 3.
        EXPECT_EQ(v.RecoveryProcesses[n].Id, int(n + 1));
        EXPECT_EQ(v.RecoveryProcesses[n].Code, QStringLiteral("R%1").arg(n + 1));
    }
    EXPECT_EQ(v.DisposalProcesses[4].Code, QStringLiteral("D5"));
    EXPECT_EQ(v.DisposalProcesses[4].Id, 5);
    ASSERT_FALSE(v.TransferKinds.empty());
    EXPECT_EQ(v.TransferKinds[0].Id, 1);
    // The catalogue's groups 01..20 and the structure of its codes (beside them the
    // groups and kinds of used equipment).
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ODPADY where ID_PARENT = 0 and ZUZYTY_SPRZET = 0")),
              QStringLiteral("20"));
    // This query and the next count the codes that break the pattern, so 0 is the good answer.
    // Below a group a code has five characters, as in "15 01".
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ODPADY O join ODPADY P on P.ID = O.ID_PARENT "
                                    "where P.ID_PARENT = 0 and P.ZUZYTY_SPRZET = 0 and char_length(O.KOD) <> 5")),
              QStringLiteral("0"));
    // Under a five-character code come eight-character ones that begin with it, such as "15 01 03"
    // under "15 01".
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ODPADY O join ODPADY P on P.ID = O.ID_PARENT "
                                    "where char_length(P.KOD) = 5 and (char_length(O.KOD) <> 8 or O.KOD not starting with P.KOD)")),
              QStringLiteral("0"));

    // Only the receiver's id is set. The name and address expected after loading can therefore
    // come from nowhere but the customer's own record.
    v.Receiver.Id = customer;
    v.RecoveryProcessId = 3;
    v.TransferKindId = 1;
    ASSERT_TRUE(waste->SaveDefaultValues(v));
    // A fresh object, so what it holds afterwards was read from the database; the destination was
    // never chosen and comes back with Id 0.
    TDefaultValues back;
    waste->LoadDefaultValues(back);
    EXPECT_EQ(back.Receiver.Id, customer);
    EXPECT_EQ(back.Receiver.Name, QStringLiteral("Holder"));
    EXPECT_EQ(back.Receiver.CustomerAddress, QStringLiteral("ul. Leśna 2"));
    EXPECT_EQ(back.RecoveryProcessId, 3);
    EXPECT_EQ(back.Destination.Id, 0);
    // Saving with the receiver cleared leaves the setting's row in place with 0 in it, and does
    // not remove it.
    v.Receiver.Clear();
    ASSERT_TRUE(waste->SaveDefaultValues(v));
    EXPECT_EQ(scalar(QStringLiteral("select WARTOSC_INT from KONFIGURACJA where KLUCZ = 'def_waste_dest'")),
              QStringLiteral("0"));
}
