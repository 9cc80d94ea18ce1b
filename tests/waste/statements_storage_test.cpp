// The periodic statements over a real station database: the quarterly and the
// electrical-equipment statement saved and loaded with deleted owners, lines and
// kinds; a save that fails midway commits nothing and gives back the ids it handed
// out; a delete only marks the statement; the equipment tree's merge rule; the fill
// from the weighings of a half-year replacing the stored kinds without doubling them;
// the list of statements; the prints read back from their PDF.
#include <gtest/gtest.h>

#include "printouts/cManagerReceipt.h"
#include "printouts/support/PdfReadBack.h"
#include "waste/modWaste.h"
#include "waste/support/WasteFixture.h"

namespace {

// Sends statements through the waste module and compares what comes back, both as reloaded
// structures and as raw column values. Helpers build lines and kinds with masses given as text,
// and database triggers reject a line with a marked code, so a save can be broken at a chosen
// point. Saving writes the new ids into the caller's structure, and many checks depend on which
// ids are set, kept or returned to 0. Equipment kinds have to pass through AddItem, which keeps
// the groups of the tree up to date, before they are saved. The tests share a database and stay
// apart by year, by statement id or by counting rows before and after.
TDecimal D(const char *t) { return TDecimal::FromString(QString::fromLatin1(t)); }

// Process 0 means that the line has no process. The process code is left empty on purpose, so that
// a code found after loading must have come from the database.
TWasteQuartetLine Line(int product, const QString &code, const char *mass, int process = 0)
{
    TWasteQuartetLine l;
    l.ProductId = product;
    l.Code = code;
    l.Name = QStringLiteral("Odpad ") + code;
    l.MassCollected = D(mass);
    l.ProcessId = process;
    return l;
}

// Builds a kind whose texts follow from its ids: catalogue 911 in group 901 becomes "K911",
// "Rodzaj 911" and group code "1" (901 - 900). The two order numbers decide its place in the tree,
// independently of the order of adding.
TWasteElectroItem Kind(int catalogueId, int groupId, int order, int groupOrder, const char *home,
                       const char *other = "0", const char *handed = "0")
{
    TWasteElectroItem k;
    k.CatalogueId = catalogueId;
    k.WasteId = catalogueId;
    k.GroupId = groupId;
    k.Code = QStringLiteral("K%1").arg(catalogueId);
    k.Name = QStringLiteral("Rodzaj %1").arg(catalogueId);
    k.GroupCode = QString::number(groupId - 900);
    k.GroupName = QStringLiteral("Grupa %1").arg(groupId);
    k.Order = order;
    k.GroupOrder = groupOrder;
    k.MassHouseholds = D(home);
    k.MassOther = D(other);
    k.MassTransferred = D(handed);
    return k;
}

// Adds two waste products and the failing triggers once, and points the printouts at the templates
// of the source tree for the length of each test.
class Statements : public WasteDbTest
{
protected:
    void SetUp() override
    {
        WasteDbTest::SetUp();
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        // A paper id of 0 means that no test has run yet. The triggers come first, ahead of the
        // products and of the module's work.
        if (paper == 0) {
            FailOnFailCodes();
            paper = AddWasteProduct(QStringLiteral("15 01 01"), QStringLiteral("Opakowania z papieru"));
            glass = AddWasteProduct(QStringLiteral("15 01 07"), QStringLiteral("Opakowania ze szkła"));
        }
    }
    void TearDown() override
    {
        // The override is global; the print test changes it to another folder, so it has to be
        // cleared for whatever runs next.
        PrinterTemplateFolderOverride.clear();
        WasteDbTest::TearDown();
    }

    // A statement with a line in each list the tests look at, six lines in total, and two owners
    // of whom the second is already deleted. The tests rely on these counts and on the positions
    // in the lists.
    TWasteQuartet Quartet()
    {
        TWasteQuartet s;
        s.Year = 2026;
        s.Quarter = 3;
        s.CompanyId = 1;
        s.RegistryNumber = QStringLiteral("REJ/7");
        s.Addressee = QStringLiteral("Wójt Gminy\nPolna 1");
        s.StatementDate = QDateTime(QDate(2026, 10, 5), QTime(0, 0));
        s.OwnerCount = 12;
        s.AttachmentPageCount = 2;
        s.Address.City = QStringLiteral("Lesko");
        s.Person.Email = QStringLiteral("biuro@example.com");
        s.UrbanCollected = D("10.125");
        s.RuralLandfilled = D("2.5");
        s.BioReductionLevel = D("35");
        s.PaperRecyclingLevel = D("41.25");
        s.MainLines.push_back(Line(paper, QStringLiteral("15 01 01"), "1.234", 3));
        s.MainLines.push_back(Line(glass, QStringLiteral("15 01 07"), "0.5")); // no process
        s.BioStoredLines.push_back(Line(paper, QStringLiteral("20 02 01"), "3.000"));
        s.BioNotStoredLines.push_back(Line(paper, QStringLiteral("20 01 08"), "0.750", 3));
        // One line serves two lists: push_back copies it, so the recovery mass set afterwards
        // reaches the building line and not the paper line. A mix-up of the lists when loading
        // would show in that mass.
        TWasteQuartetLine rec = Line(glass, QStringLiteral("15 01 07"), "4");
        rec.MassRecycled = D("3.5");
        rec.MassReused = D("0.25");
        s.PaperRecLines.push_back(rec);
        rec.MassOtherRecovery = D("0.125");
        s.BuildingRecLines.push_back(rec);
        TWasteQuartetHouseHolder h;
        h.Name = QStringLiteral("Jan Kowalski");
        h.Address = QStringLiteral("ul. Długa 3\nLesko");
        s.HouseHolders.push_back(h);
        h.Name = QStringLiteral("Nigdy nie zapisany");
        // Set after the first owner was copied into the list, so just the second one is deleted.
        h.Deleted = true;
        s.HouseHolders.push_back(h);
        return s;
    }

    // Counts rows whether or not they are marked deleted, unless the condition says otherwise.
    static int Count(const QString &table, const QString &where = QStringLiteral("1 = 1"))
    {
        return scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where)).toInt();
    }

    // A line whose KOD is 'FAIL' fails to be stored (made before the module's first
    // statement, so that its connection knows the triggers).
    static void FailOnFailCodes()
    {
        exec(QStringLiteral("create exception EX_TEST_FAIL 'test failure'"));
        // Raising an exception inside the trigger makes the database refuse the row, which is how
        // a save fails partway with earlier rows already sent.
        for (const char *table : {"SPR_KWARTAL_ODPADY", "SPR_ELEKTRO_POZYCJA"})
            exec(QStringLiteral("create trigger TR_FAIL_%1 for %1 active before insert or update as begin "
                                "if (new.KOD = 'FAIL') then exception EX_TEST_FAIL; end")
                     .arg(QLatin1String(table)));
    }

    // Gathers the texts of all pages into one list; the callers join it with spaces so that a
    // phrase can be found across its pieces.
    QStringList PdfWords(const QString &file)
    {
        QStringList all;
        for (const vyktest::PdfPageText &p : vyktest::ReadPdf(file))
            all << p.All;
        return all;
    }

    // Ids of the two products, kept for the whole suite; paper also tells whether the one-time
    // setup has been done.
    static inline int paper = 0, glass = 0;
};

} // namespace

TEST_F(Statements, QuartetIsSavedAndLoadedWithoutItsDeletedItems)
{
    TWasteQuartet s = Quartet();
    const int id = waste->SaveQuartet(s);
    ASSERT_GT(id, 0) << waste->LastError.toStdString();
    EXPECT_EQ(s.Id, id);
    // Ids are handed out during the save and written back into the caller's owners and lines,
    // which lets the next save update the same rows.
    EXPECT_GT(s.HouseHolders[0].Id, 0);
    EXPECT_EQ(s.HouseHolders[1].Id, 0); // added and deleted before any save: never sent
    EXPECT_EQ(Count(QStringLiteral("SPR_KWARTAL_WLASC"), QStringLiteral("ID_KWARTAL = %1").arg(id)), 1);
    // A line without a process is stored without one.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(ID_PROCES_OD, -1) from SPR_KWARTAL_ODPADY where ID = %1")
                         .arg(s.MainLines[1].Id)),
              QStringLiteral("-1"));

    TWasteQuartet r;
    ASSERT_TRUE(waste->LoadQuartet(id, r));
    EXPECT_EQ(r.Year, 2026);
    EXPECT_EQ(r.Quarter, 3);
    EXPECT_EQ(r.RegistryNumber, QStringLiteral("REJ/7"));
    EXPECT_EQ(r.Addressee, QStringLiteral("Wójt Gminy\nPolna 1"));
    EXPECT_EQ(r.StatementDate.date(), QDate(2026, 10, 5));
    EXPECT_EQ(r.OwnerCount, 12);
    EXPECT_EQ(r.AttachmentPageCount, 2);
    EXPECT_EQ(r.Address.City, QStringLiteral("Lesko"));
    EXPECT_EQ(r.Person.Email, QStringLiteral("biuro@example.com"));
    EXPECT_EQ(r.UrbanCollected, D("10.125")); // read from m203001_od, written to m200301_od
    EXPECT_EQ(r.RuralLandfilled, D("2.5"));
    EXPECT_EQ(r.BioReductionLevel, D("35"));
    EXPECT_EQ(r.PaperRecyclingLevel, D("41.25"));
    ASSERT_EQ(r.MainLines.size(), 2u);
    EXPECT_EQ(r.MainLines[0].ProcessId, 3);
    // The code was not set before saving, so it was looked up from process 3 while loading.
    EXPECT_EQ(r.MainLines[0].ProcessCode, QStringLiteral("R3"));
    EXPECT_EQ(r.MainLines[0].MassCollected, D("1.234"));
    EXPECT_EQ(r.MainLines[1].ProcessId, 0);
    ASSERT_EQ(r.BioStoredLines.size(), 1u);
    ASSERT_EQ(r.BioNotStoredLines.size(), 1u);
    // The total spans both biodegradable lists: 3.000 + 0.750 = 3.75.
    EXPECT_EQ(r.GetBioTotalMass(), D("3.75"));
    ASSERT_EQ(r.BuildingRecLines.size(), 1u);
    EXPECT_EQ(r.BuildingRecLines[0].MassOtherRecovery, D("0.125"));
    EXPECT_EQ(r.PaperRecLines[0].MassRecycled, D("3.5"));
    ASSERT_EQ(r.HouseHolders.size(), 1u);
    EXPECT_EQ(r.HouseHolders[0].Address, QStringLiteral("ul. Długa 3\nLesko"));

    // A stored line deleted and saved again keeps its id and row, marked deleted.
    const int lineId = r.MainLines[0].Id;
    // Unlike the owner that was deleted before any save, this line has a row, so the save has to
    // reach it and set its mark.
    r.MainLines[0].Deleted = true;
    ASSERT_EQ(waste->SaveQuartet(r), id);
    EXPECT_EQ(r.MainLines[0].Id, lineId);
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from SPR_KWARTAL_ODPADY where ID = %1").arg(lineId)),
              QStringLiteral("1"));
    TWasteQuartet again;
    ASSERT_TRUE(waste->LoadQuartet(id, again));
    EXPECT_EQ(again.MainLines.size(), 1u);

    // No stored statement under an id: a cleared statement and success.
    TWasteQuartet none;
    // A leftover year makes the clearing visible: a load that finds nothing must not leave the
    // caller's old values behind.
    none.Year = 1999;
    EXPECT_TRUE(waste->LoadQuartet(987654, none));
    EXPECT_EQ(none.Id, 0);
    EXPECT_EQ(none.Year, 0);
}

TEST_F(Statements, AFailedSaveCommitsNothingAndGivesBackTheIdsItHandedOut)
{
    const int before = Count(QStringLiteral("SPR_KWARTAL"));
    TWasteQuartet s = Quartet();
    // Failing on the last line means that the header, the owner and the other lines have already
    // received ids, so the test sees whether they are all taken back.
    s.BuildingRecLines[0].Code = QStringLiteral("FAIL"); // the last line sent
    EXPECT_EQ(waste->SaveQuartet(s), 0);
    EXPECT_FALSE(waste->LastError.isEmpty());
    EXPECT_EQ(Count(QStringLiteral("SPR_KWARTAL")), before);
    // Nothing of the failed save stays in the statement: a retry inserts it afresh.
    EXPECT_EQ(s.Id, 0);
    EXPECT_EQ(s.HouseHolders[0].Id, 0);
    EXPECT_EQ(s.MainLines[0].Id, 0);
    s.BuildingRecLines[0].Code = QStringLiteral("17 01 01");
    const int id = waste->SaveQuartet(s);
    ASSERT_GT(id, 0) << waste->LastError.toStdString();
    EXPECT_EQ(Count(QStringLiteral("SPR_KWARTAL")), before + 1);
    EXPECT_EQ(Count(QStringLiteral("SPR_KWARTAL_ODPADY"), QStringLiteral("ID_KWARTAL = %1").arg(id)), 6);

    // The same for a stored statement with a new line: the stored ids stay, the new one
    // goes back to 0.
    TWasteQuartet r;
    ASSERT_TRUE(waste->LoadQuartet(id, r));
    const int firstLine = r.MainLines[0].Id;
    r.MainLines.push_back(Line(paper, QStringLiteral("20 01 01"), "1"));
    r.PaperRecLines.push_back(Line(paper, QStringLiteral("FAIL"), "1"));
    EXPECT_EQ(waste->SaveQuartet(r), 0);
    EXPECT_EQ(r.Id, id);
    EXPECT_EQ(r.MainLines[0].Id, firstLine);
    EXPECT_EQ(r.MainLines[2].Id, 0);
    EXPECT_EQ(Count(QStringLiteral("SPR_KWARTAL_ODPADY"), QStringLiteral("ID_KWARTAL = %1").arg(id)), 6);
}

TEST_F(Statements, ADeleteOnlyMarksTheStatementAndTheListLeavesItOut)
{
    TWasteQuartet q = Quartet();
    // A year of its own keeps the statements of the other tests out of the lists compared below.
    q.Year = 2031;
    const int qid = waste->SaveQuartet(q);
    ASSERT_GT(qid, 0);
    TWasteElectro e;
    e.Year = 2031;
    e.HalfYear = 2;
    e.CompanyId = 1;
    e.AddItem(Kind(911, 901, 1, 101, "10.5"));
    ASSERT_TRUE(waste->SaveElectro(e)) << waste->LastError.toStdString();

    // Opens the list for 2031 and one kind, with 0 for all kinds, and returns pairs of kind and
    // period. The list is closed again so that the next call reads the current rows.
    auto listed = [&](int kind) {
        waste->OpenWasteSprList(2031, kind);
        QList<std::pair<int, int>> rows;
        for (TDbQuery *l = waste->QWasteSprList; !l->Eof(); l->Next())
            rows << std::pair{l->FieldByName(QStringLiteral("TYP")).AsInteger(),
                              l->FieldByName(QStringLiteral("POLROCZE")).AsInteger()};
        waste->CloseWasteSprList();
        return rows;
    };
    // An environmental-fee statement is listed beside them, without a half-year.
    Exec(QStringLiteral("insert into SPR_OPLATY_SROD (ID, ROK, ID_FIRMA_LICENCJA, USUNIETY) values (9001, 2031, 1, 0)"));
    // The period column holds the half-year 2 for equipment, nothing (read as 0) for the fee, and
    // the quarter 3 for the quarterly statement.
    EXPECT_EQ(listed(0), (QList<std::pair<int, int>>{{1, 2}, {2, 0}, {3, 3}}));
    EXPECT_EQ(listed(2), (QList<std::pair<int, int>>{{2, 0}}));
    // Marking the fee statement deleted by hand removes it from the list, after which the other
    // two kinds are filtered one at a time.
    Exec(QStringLiteral("update SPR_OPLATY_SROD set USUNIETY = 1 where ID = 9001"));
    EXPECT_EQ(listed(3), (QList<std::pair<int, int>>{{3, 3}}));
    EXPECT_EQ(listed(1), (QList<std::pair<int, int>>{{1, 2}}));

    ASSERT_TRUE(waste->DeleteQuartet(qid));
    ASSERT_TRUE(waste->DeleteElectro(e.Id));
    EXPECT_TRUE(listed(0).isEmpty());
    // What the statements held stays stored.
    EXPECT_EQ(scalar(QStringLiteral("select ROK || '/' || KWARTAL || '/' || ID_FIRMA_LICENCJA || '/' || NR_REJ || '/' || "
                                    "USUNIETY from SPR_KWARTAL where ID = %1")
                         .arg(qid)),
              QStringLiteral("2031/3/1/REJ/7/1"));
    EXPECT_EQ(scalar(QStringLiteral("select ROK || '/' || POLROCZE || '/' || USUNIETY from SPR_ELEKTRO where ID = %1")
                         .arg(e.Id)),
              QStringLiteral("2031/2/1"));
    TWasteQuartet gone;
    // The two loads differ for a statement that is not there: the quarterly one reports success
    // with a cleared statement, the equipment one reports failure.
    EXPECT_TRUE(waste->LoadQuartet(qid, gone));
    EXPECT_EQ(gone.Id, 0);
    TWasteElectro goneE;
    EXPECT_FALSE(waste->LoadElectro(e.Id, goneE));
}

TEST_F(Statements, TheEquipmentTreeMergesKindsAndKeepsTheirOrder)
{
    TWasteElectro s;
    // Added out of order on purpose: groups are sorted by their group order (101 before 104) and
    // kinds by their own order within a group.
    s.AddItem(Kind(941, 904, 1, 104, "5"));
    s.AddItem(Kind(912, 901, 2, 101, "1"));
    s.AddItem(Kind(911, 901, 1, 101, "2"));
    s.AddItem(Kind(911, 901, 1, 101, "3", "1.5", "0.5")); // the same kind: masses added
    ASSERT_EQ(s.Groups.size(), 2u);
    EXPECT_EQ(s.Groups[0].Id, 901);
    ASSERT_EQ(s.Groups[0].Items.size(), 2u);
    EXPECT_EQ(s.Groups[0].Items[0].CatalogueId, 911);
    // The second 911 did not add a kind; its masses were added to the first, 2 + 3 = 5. With the 1
    // of kind 912 the group shows "6,0", to one decimal.
    EXPECT_EQ(s.Groups[0].Items[0].MassHouseholds, D("5"));
    EXPECT_EQ(s.Groups[0].GetMassHouseholdsText(), QStringLiteral("6,0"));
    EXPECT_EQ(s.Groups[0].GetMassOtherText(), QStringLiteral("1,5"));
    EXPECT_EQ(s.Groups[0].GetItemsText(), QStringLiteral("(K911)  Rodzaj 911\n(K912)  Rodzaj 912"));
    EXPECT_EQ(s.Groups[0].GetDisplayText(), QStringLiteral("(1)  Grupa 901"));

    // The last kind of a group deleted: the group is deleted; a kind of that group
    // added later makes a new group beside it.
    TWasteElectroItem &only = s.Groups[1].Items[0];
    only.Deleted = true;
    // Handing a deleted kind back to AddItem does not add it again; it lets the group notice that
    // nothing in it is alive and mark itself deleted. Setting the flag alone would leave the group
    // as it was.
    s.AddItem(only);
    EXPECT_TRUE(s.Groups[1].Deleted);
    EXPECT_EQ(s.LiveGroupCount(), 1);
    // The deleted group 904 is not revived, so the tree now holds two groups with that id, one of
    // them alive. Code that looks up a group by id has to consider the mark.
    s.AddItem(Kind(942, 904, 2, 104, "7"));
    ASSERT_EQ(s.Groups.size(), 3u);
    EXPECT_EQ(s.Groups[2].Id, 904);
    EXPECT_FALSE(s.Groups[2].Deleted);

    // Without a code there are no brackets, and the name is trimmed.
    TWasteElectroGroupItem noCode;
    noCode.Name = QStringLiteral("  Bez kodu ");
    EXPECT_EQ(noCode.GetDisplayText(), QStringLiteral("Bez kodu"));
}

TEST_F(Statements, ElectroIsSavedWithItsDeletedKindsAndAFailureGivesBackItsIds)
{
    TWasteElectro s;
    s.Year = 2027;
    s.HalfYear = 1;
    s.CompanyId = 1;
    s.RegistryNumber = QStringLiteral("E-1");
    s.Address.City = QStringLiteral("Sanok");
    s.AddItem(Kind(911, 901, 1, 101, "12.3", "1", "4.5"));
    s.AddItem(Kind(921, 902, 1, 102, "2"));
    TWasteElectroItem gone = Kind(931, 903, 1, 103, "1");
    s.AddItem(gone);
    // This kind has no row yet, so the save skips it and its id stays 0. The count below does not
    // filter on the mark, so 2 proves that it was not stored even as deleted.
    s.Groups[2].Items[0].Deleted = true; // added and deleted before any save
    s.AddItem(s.Groups[2].Items[0]);
    ASSERT_TRUE(waste->SaveElectro(s)) << waste->LastError.toStdString();
    EXPECT_EQ(s.Groups[2].Items[0].Id, 0);
    EXPECT_EQ(Count(QStringLiteral("SPR_ELEKTRO_POZYCJA"), QStringLiteral("ID_SPR_ELEKTRO = %1").arg(s.Id)), 2);

    TWasteElectro r;
    ASSERT_TRUE(waste->LoadElectro(s.Id, r));
    EXPECT_EQ(r.RegistryNumber, QStringLiteral("E-1"));
    EXPECT_EQ(r.Address.City, QStringLiteral("Sanok"));
    ASSERT_EQ(r.Groups.size(), 2u);
    EXPECT_EQ(r.Groups[0].Items[0].MassHouseholds, D("12.3"));
    EXPECT_EQ(r.Groups[0].Items[0].MassTransferred, D("4.5"));
    // The group's order is restored with the kinds, so the tree sorts the same way after loading.
    EXPECT_EQ(r.Groups[0].Order, 101);

    // The stored kind of the second group deleted: its group goes, its row is marked.
    const int kindId = r.Groups[1].Items[0].Id;
    r.Groups[1].Items[0].Deleted = true;
    // Needed after setting the mark, so that the group is marked as well. The group stays in the
    // tree, and the save still reaches the kind's row to mark it.
    r.AddItem(r.Groups[1].Items[0]);
    ASSERT_TRUE(waste->SaveElectro(r));
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from SPR_ELEKTRO_POZYCJA where ID = %1").arg(kindId)),
              QStringLiteral("1"));
    TWasteElectro again;
    ASSERT_TRUE(waste->LoadElectro(s.Id, again));
    EXPECT_EQ(again.Groups.size(), 1u);

    // A new statement failing on its second kind: nothing stored, no id kept.
    const int before = Count(QStringLiteral("SPR_ELEKTRO"));
    TWasteElectro f;
    // This kind is stored first and gets an id before the second one fails, so the checks below
    // show that the id is taken back along with the statement's.
    f.AddItem(Kind(911, 901, 1, 101, "1"));
    TWasteElectroItem bad = Kind(912, 901, 2, 101, "1");
    bad.Code = QStringLiteral("FAIL");
    f.AddItem(bad);
    EXPECT_FALSE(waste->SaveElectro(f));
    EXPECT_EQ(f.Id, 0);
    EXPECT_EQ(f.Groups[0].Items[0].Id, 0);
    EXPECT_EQ(Count(QStringLiteral("SPR_ELEKTRO")), before);
}

TEST_F(Statements, AFillFromTheWeighingsReplacesTheStoredKindsWithoutDoublingThem)
{
    // The last argument ties the product to an entry of the equipment catalogue; that is how its
    // weighings find their kind.
    const int fridge = AddWasteProduct(QStringLiteral("1.1"), QStringLiteral("Lodówki"), false, 911);
    const int tv = AddWasteProduct(QStringLiteral("2.1"), QStringLiteral("Telewizory"), false, 921);
    const int firm = AddFullCustomer(QStringLiteral("F"), QStringLiteral("Firma"), QStringLiteral("ul. A 1"),
                                     QStringLiteral("00-001 W"));
    const int person = AddCustomer(QStringLiteral("P"), QStringLiteral("Osoba"));
    const QDateTime march(QDate(2028, 3, 10), QTime(10, 0));
    // The person's 120.5 goes to households and the firm's 80 to other sources. The weighing with
    // 1 as its last argument counts as transferred, whoever the customer is, so its 150 stays out
    // of both.
    AddWeighing(fridge, person, QStringLiteral("120.5"), march, QStringLiteral("A1"), 0);
    AddWeighing(fridge, firm, QStringLiteral("80"), march, QStringLiteral("A2"), 0);
    // Thirty days on is 9 April, still in the first half-year.
    AddWeighing(fridge, firm, QStringLiteral("150"), march.addDays(30), QStringLiteral("A3"), 1);
    AddWeighing(tv, person, QStringLiteral("33.3"), march, QStringLiteral("A4"), 0);
    // One second past midnight on 1 July. If the period reached into that day, the 1000 would be
    // added to the 33.3 expected for the screens.
    AddWeighing(tv, person, QStringLiteral("1000"), QDateTime(QDate(2028, 7, 1), QTime(0, 0, 1))); // second half

    TWasteElectro s;
    s.Year = 2028;
    s.HalfYear = 1;
    // Two typed kinds are stored first: 911 also occurs in the weighings, 941 does not. Neither
    // may survive the fill.
    s.AddItem(Kind(911, 901, 1, 101, "1"));
    s.AddItem(Kind(941, 904, 1, 104, "2"));
    ASSERT_TRUE(waste->SaveElectro(s));
    ASSERT_TRUE(waste->LoadElectroFromWeighings(2028, 1, s)) << waste->LastError.toStdString();
    ASSERT_EQ(s.Groups.size(), 2u);
    // The filled kind is a new one even though 911 was stored before: it does not take over the id
    // or the typed mass of 1.
    EXPECT_EQ(s.Groups[0].Items[0].Id, 0);
    EXPECT_EQ(s.Groups[0].Items[0].CatalogueId, 911);
    EXPECT_EQ(s.Groups[0].Items[0].MassHouseholds, D("120.5"));
    EXPECT_EQ(s.Groups[0].Items[0].MassOther, D("80"));
    EXPECT_EQ(s.Groups[0].Items[0].MassTransferred, D("150"));
    EXPECT_EQ(s.Groups[1].Items[0].MassHouseholds, D("33.3"));
    // This save has two jobs: it inserts the filled kinds and marks the stored ones deleted.
    // Without the second, the reload would merge the typed 1 into 120.5 and bring group 904 back.
    ASSERT_TRUE(waste->SaveElectro(s));
    TWasteElectro r;
    ASSERT_TRUE(waste->LoadElectro(s.Id, r));
    ASSERT_EQ(r.Groups.size(), 2u); // the fridges and the screens, not the typed kinds beside them
    EXPECT_EQ(r.Groups[0].Items.size(), 1u);
    EXPECT_EQ(r.Groups[0].Items[0].MassHouseholds, D("120.5"));
    EXPECT_EQ(r.Groups[1].Id, 902);
    EXPECT_EQ(Count(QStringLiteral("SPR_ELEKTRO_POZYCJA"), QStringLiteral("ID_SPR_ELEKTRO = %1 and USUNIETY = 0").arg(s.Id)),
              2);

    // The catalogue offers the kinds of the e-waste act with their groups.
    std::vector<TUsedEquipmentEntry> catalogue;
    waste->LoadUsedEquipmentCatalogue(catalogue);
    ASSERT_EQ(catalogue.size(), 18u);
    EXPECT_EQ(catalogue[0].Id, 911);
    EXPECT_EQ(catalogue[0].GroupCode, QStringLiteral("1"));
    EXPECT_EQ(catalogue[0].GroupName, QStringLiteral("Sprzęt działający w cyklu temperaturowym"));
}

TEST_F(Statements, ThePrintsLeaveOutDeletedItemsAndAMissingTemplateIsTold)
{
    TWasteQuartet s = Quartet();
    // A word that occurs nowhere else in the statement, so finding it in the PDF would mean that
    // the deleted line was printed.
    s.MainLines[1].Code = QStringLiteral("SKRESLONY");
    s.MainLines[1].Deleted = true;
    const QString pdf = dir.filePath(QStringLiteral("q.pdf"));
    ASSERT_TRUE(waste->PrintQuartet(s, false, false, pdf)) << waste->LastError.toStdString();
    const QString text = PdfWords(pdf).join(QLatin1Char(' '));
    EXPECT_TRUE(text.contains(QStringLiteral("3 kwartał 2026 roku"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1,234")));
    EXPECT_TRUE(text.contains(QStringLiteral("Kowalski")));
    EXPECT_TRUE(text.contains(QStringLiteral("35 %")));
    EXPECT_TRUE(text.contains(QStringLiteral("3,750"))); // both biodegradable lists
    EXPECT_FALSE(text.contains(QStringLiteral("SKRESLONY")));
    // Leaving out the deleted items must not touch the structure passed in, or printing from an
    // open window would lose lines that still have to be saved as deleted.
    EXPECT_FALSE(s.MainLines[1].Code.isEmpty()); // the caller's statement keeps its line

    TWasteElectro e;
    e.Year = 2027;
    e.HalfYear = 2;
    e.AddItem(Kind(911, 901, 1, 101, "12.3"));
    e.AddItem(Kind(921, 902, 1, 102, "4"));
    e.Groups[1].Items[0].Deleted = true;
    // Passing the deleted kind through AddItem marks its group too, and with that the group's
    // heading is absent from the print.
    e.AddItem(e.Groups[1].Items[0]);
    const QString epdf = dir.filePath(QStringLiteral("e.pdf"));
    ASSERT_TRUE(waste->PrintElectro(e, false, false, epdf)) << waste->LastError.toStdString();
    const QString etext = PdfWords(epdf).join(QLatin1Char(' '));
    EXPECT_TRUE(etext.contains(QStringLiteral("półrocze 2027 roku"))) << etext.toStdString();
    EXPECT_TRUE(etext.contains(QStringLiteral("12,3")));
    EXPECT_FALSE(etext.contains(QStringLiteral("Grupa 902")));

    // The test's own folder holds no templates, so the print has to fail and name the missing one
    // in LastError. TearDown resets the override.
    PrinterTemplateFolderOverride = dir.path();
    EXPECT_FALSE(waste->PrintQuartet(s, false, false, pdf));
    EXPECT_TRUE(waste->LastError.contains(QStringLiteral("spr_quartet"))) << waste->LastError.toStdString();
}
