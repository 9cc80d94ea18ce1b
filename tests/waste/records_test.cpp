// The waste cards' records without the database: the parties' address texts, the
// transfer card's print lines and the record card's distribution of entries into
// month lines, as tables of cases.
#include <gtest/gtest.h>

#include "core/vykPlatform.h"
#include "waste/uWasteKPO.h"

using namespace DecimalLiterals;

namespace {

// Checks the rules the waste records work out for themselves, by filling plain structures, calling
// the computing methods and comparing public fields with literal results. In the record card,
// entries travel from PendingItems through DistributeItems into Lines. The product list and the
// sums are built from those lines, so distribution has to come first. The small helpers fix the
// dates in 2024 and the user's name, which keeps the results independent of the clock and of who
// is logged in.
QDateTime At(int y, int m, int d, int h = 8, int mi = 0) { return QDateTime(QDate(y, m, d), QTime(h, mi)); }

} // namespace

// A street address takes its town from the text after the postal code, while a plain village
// address names the town itself: "Wola 15" gives Wola although the post is in Kraków. The house
// number runs from the first digit up to the slash and the flat follows the slash, so "ul. 3 Maja
// 7/2" gives "3 Maja 7" and "2". A phone text with a slash splits into phone and fax. A postal
// field of digits alone comes back whole as the town.
TEST(WasteParty, AddressPartsAsTheRecordCardPrintsThem)
{
    struct Case
    {
        const char *address, *postCode, *phone;
        bool street;
        const char *town, *house, *flat, *phoneOut, *fax;
    } cases[] = {
        {"ul. Długa 5/3", "00-001 Kraków", "111", true, "Kraków", "5", "3", "111", ""},
        {"ul. Długa 12", "00-001 Kraków", "111 / 222", true, "Kraków", "12", "", "111", "222"},
        {"ul. 3 Maja 7/2", "", "", true, "", "3 Maja 7", "2", "", ""},
        {"Wola 15", "00-001 Kraków", "", false, "Wola", "15", "", "", ""},
        {"ul. Polna 1", "00-001 Kraków", "", true, "Kraków", "1", "", "", ""},
        {"", "", "", false, "", "", "", "", ""},
        {"Osiedle Zielone 4", "12345", "", true, "12345", "4", "", "", ""},
    };
    for (const Case &c : cases) {
        TCompanyAddress a;
        a.Address = QString::fromUtf8(c.address);
        a.PostCode = QString::fromUtf8(c.postCode);
        a.Phone = QString::fromUtf8(c.phone);
        // Names the row in a failure message; the checks below are non-fatal, so one wrong part
        // does not hide the others of the same address.
        SCOPED_TRACE(c.address);
        EXPECT_EQ(a.IsStreetAddress(), c.street);
        EXPECT_EQ(a.GetTown(), QString::fromUtf8(c.town));
        EXPECT_EQ(a.GetHouseNumber(), QString::fromUtf8(c.house));
        EXPECT_EQ(a.GetFlatNumber(), QString::fromUtf8(c.flat));
        EXPECT_EQ(a.GetPhone(), QString::fromUtf8(c.phoneOut));
        EXPECT_EQ(a.GetFax(), QString::fromUtf8(c.fax));
    }
}

TEST(WasteParty, PlaceBlockCopiesAndTexts)
{
    TCompanyAddress a;
    a.Address = QStringLiteral("ul. Polna 1\nDom B");
    a.PostCode = QStringLiteral("00-001 Kraków");
    a.Province = QStringLiteral("małopolskie");
    // The copy flattens the address to one line by turning its line break into a comma and a
    // space. The text methods then append the postal code, and the province on a line of its own.
    a.FillCustomerFromOwn();
    EXPECT_EQ(a.CustomerAddress, QStringLiteral("ul. Polna 1, Dom B"));
    EXPECT_EQ(a.GetCustomerAddressText(), QStringLiteral("ul. Polna 1, Dom B, 00-001 Kraków"));
    EXPECT_EQ(a.GetCustomerAddressWithProvince(), QStringLiteral("ul. Polna 1, Dom B, 00-001 Kraków\nwoj. małopolskie"));

    TCompanyAddress b;
    // With a customer id set, the fill leaves the customer's block alone, so the own address "X 1"
    // must not turn up there.
    b.CustomerId = 7;
    b.Address = QStringLiteral("X 1");
    b.FillCustomerFromOwn();
    EXPECT_TRUE(b.CustomerAddress.isEmpty());
    // With the address and postal code empty, the province stands alone, without a leading comma
    // or line break.
    b.CustomerProvince = QStringLiteral("małopolskie");
    EXPECT_EQ(b.GetCustomerAddressWithProvince(), QStringLiteral("woj. małopolskie"));

    // Clear keeps the community and province; a copy has its own further communities.
    a.Community = QStringLiteral("Gmina");
    a.ExtraCommunities = {TItemIdAndName(7, QStringLiteral("A")), TItemIdAndName(9, QStringLiteral("B"))};
    TCompanyAddress copy;
    copy.Assign(a);
    a.Clear();
    EXPECT_EQ(a.Community, QStringLiteral("Gmina"));
    EXPECT_EQ(a.Province, QStringLiteral("małopolskie"));
    EXPECT_TRUE(a.ExtraCommunities.empty());
    ASSERT_EQ(copy.ExtraCommunities.size(), 2u);
    EXPECT_EQ(copy.ExtraCommunities[1].Id, 9);

    TCompanyAddress own;
    // The own address arrives with its line break, which shows that it comes from the stored
    // Address and not from the comma-joined CustomerAddress.
    own.AssignOwnFromCustomer(copy);
    EXPECT_EQ(own.Address, QStringLiteral("ul. Polna 1\nDom B"));
}

TEST(WasteKpoRecord, NewCardDefaultsAndDays)
{
    TWasteKPO c;
    EXPECT_EQ(c.CardTypeId, 101);
    EXPECT_EQ(c.RecyclingRequest, 2);
    EXPECT_EQ(c.TransferKindId, -1);
    EXPECT_TRUE(c.Mass.IsZero());
    TWasteKpoDetail a, b;
    a.Date = At(2024, 3, 1, 8);
    b.Date = At(2024, 3, 1, 23, 59);
    // The assignment copies a and b, so the later changes have to go through c.Weighings to have
    // an effect.
    c.Weighings = {a, b};
    EXPECT_FALSE(c.HasSeveralDays());
    // Calendar days are compared, not elapsed time: 8:00 and 23:59 of one date are a single day,
    // while 23:59 and 0:01 lie two minutes apart and still make two.
    c.Weighings[0].Date = At(2024, 3, 1, 23, 59);
    c.Weighings[1].Date = At(2024, 3, 2, 0, 1);
    EXPECT_TRUE(c.HasSeveralDays());
    // A skipped weighing takes no part in the comparison, which leaves one day here.
    c.Weighings[1].Skipped = true;
    EXPECT_FALSE(c.HasSeveralDays());
    // The code is looked up by matching RecoveryProcessId against the listed processes. A listed
    // process that is not chosen gives an empty text, and so does the chosen id 6, which the list
    // lacks.
    c.RecoveryProcesses.push_back({});
    c.RecoveryProcesses[0].Id = 5;
    c.RecoveryProcesses[0].Code = QStringLiteral("R5");
    EXPECT_EQ(c.GetRecoveryCode(), QString());
    c.RecoveryProcessId = 5;
    EXPECT_EQ(c.GetRecoveryCode(), QStringLiteral("R5"));
    c.RecoveryProcessId = 6;
    EXPECT_EQ(c.GetRecoveryCode(), QString());
}

// A hazardous card weighed on several days prints one line per day with that day's summed mass;
// the other cases print one line with the card's own date and mass. In the first row day 1
// collects 2000 + 1000 = 3000 with both plates, and day 2 has 3000 with one. A plate whose text
// already occurs in the collected plates is not added, so AB1 after AB12 leaves "AB12".
TEST(WasteKpoRecord, PrintLines)
{
    struct W
    {
        int day;
        const char *plate;
        const char *kg;
    };
    struct Case
    {
        const char *name;
        bool hazardous;
        std::vector<W> weighings;
        // The plate typed on the card itself; the row that is not hazardous prints it instead of
        // the plates of its weighings.
        const char *cardPlate;
        std::vector<std::tuple<int, const char *, const char *>> lines; // day, kg, plates
    } cases[] = {
        {"hazardous, several days", true, {{1, "AB1", "2000"}, {2, "AB1", "3000"}, {1, "CD2", "1000"}}, "",
         {{1, "3000", "AB1, CD2"}, {2, "3000", "AB1"}}},
        {"hazardous, one day", true, {{1, "AB1", "10"}, {1, "AB1", "20"}}, "", {{9, "500", "AB1"}}},
        {"not hazardous, several days", false, {{1, "AB1", "10"}, {2, "CD2", "20"}}, "XY", {{9, "500", "XY"}}},
        {"a plate inside another", true, {{1, "AB12", "10"}, {1, "AB1", "20"}}, "", {{9, "500", "AB12"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TWasteKPO k;
        k.Waste.Hazardous = c.hazardous;
        // Day 9 and mass 500 match no weighing in the table, so a printed line shows whether it
        // came from the card or from the weighings.
        k.CardDate = At(2024, 3, 9, 0);
        k.Mass = 500_d;
        k.PlateNumber = QString::fromLatin1(c.cardPlate);
        for (const W &w : c.weighings) {
            TWasteKpoDetail d;
            d.Date = At(2024, 3, w.day);
            d.PlateNumber = QString::fromLatin1(w.plate);
            d.Mass = TDecimal::FromString(QString::fromLatin1(w.kg));
            k.Weighings.push_back(d);
        }
        k.SetDetails2Display();
        // Fatal on purpose: the loop below indexes DisplayLines by the expected count.
        ASSERT_EQ(k.DisplayLines.size(), c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(k.DisplayLines[i].Date.date().day(), std::get<0>(c.lines[i]));
            EXPECT_EQ(k.DisplayLines[i].Mass, TDecimal::FromString(QString::fromLatin1(std::get<1>(c.lines[i]))));
            EXPECT_EQ(k.DisplayLines[i].PlateNumber, QString::fromLatin1(std::get<2>(c.lines[i])));
        }
    }
}

TEST(WasteKpoRecord, AssignCopiesLinesButNotCardTypes)
{
    TWasteKPO a, b;
    a.Weighings.resize(3);
    a.Weighings[2].WeighingId = 9;
    b.Weighings.resize(1);
    b.CardTypes.push_back({1, QStringLiteral("KPO"), 1});
    // The target's single weighing is replaced by the three of the source, but its own card types
    // stay, though the source has none.
    b.Assign(a);
    ASSERT_EQ(b.Weighings.size(), 3u);
    EXPECT_EQ(b.Weighings[2].WeighingId, 9);
    EXPECT_EQ(b.CardTypes.size(), 1u);
}

namespace {

// An entry that distribution accepts as it stands: selected and with one activity flag set. Tests
// clear IsZb to get an entry without an activity, or set other flags to change the activity.
TWasteKeoItem Entry(int month, const char *kg, int product = 10, int type = KeoWeighing)
{
    TWasteKeoItem i;
    i.Date = At(2024, month, 5);
    i.Mass = TDecimal::FromString(QString::fromLatin1(kg));
    i.ProductId = product;
    i.ProductCode = QStringLiteral("15 01 01");
    i.ElementType = type;
    i.Selected = true;
    i.IsZb = true;
    return i;
}

TWasteKEO NewCard()
{
    TWasteKEO c;
    // The name is supplied through a callback, and distribution stamps it on the lines it makes.
    c.CurrentUserName = [] { return QStringLiteral("Kowalski Jan"); };
    return c;
}

} // namespace

TEST(WasteKeoRecord, DistributionFillsEveryMonth)
{
    TWasteKEO c = NewCard();
    c.PendingItems = {Entry(1, "1000"), Entry(3, "250.5")};
    TWasteKeoItem idle = Entry(3, "7");
    idle.IsZb = false; // no activity: stays pending
    c.PendingItems.push_back(idle);
    // With -1 the pending entries are distributed; a line's index instead redistributes the
    // entries of that line.
    c.DistributeItems(-1);
    int live = 0;
    unsigned last = 0;
    for (const TWasteKeoLine &l : c.Lines) {
        ASSERT_FALSE(l.Deleted);
        EXPECT_GE(l.Month, last);
        last = l.Month;
        ++live;
    }
    EXPECT_EQ(live, 12);
    ASSERT_EQ(c.PendingItems.size(), 1u);
    // January has one product line and February an empty one, so March stands at position 2.
    EXPECT_EQ(c.Lines[2].Month, 3u);
    EXPECT_EQ(c.Lines[2].ProductId, 10);
    // Masses are kept in kilograms and shown in tonnes with three decimals: 250.5 kg is 0.2505 t,
    // rounded to 0,251.
    EXPECT_EQ(c.Lines[2].GetMassZbText(), QStringLiteral("0,251"));
    EXPECT_EQ(c.Lines[2].UserName, QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(c.Lines[3].ProductId, 0); // the empty line of April follows March's product line
}

TEST(WasteKeoRecord, LineTextsAndOneMassForRecoveryAndDisposal)
{
    TWasteKeoLine l;
    TWasteKeoItem a = Entry(1, "100");
    // An accepted weighing is represented by the letter "Z", written once per line, whereas card
    // numbers are repeated for each entry.
    a.AcceptanceId = 1;
    l.AddItem(a);
    l.AddItem(a); // "Z" once
    TWasteKeoItem k = Entry(1, "50", 10, KeoKpoCard);
    k.OperationNumber = QStringLiteral("7/2024");
    l.AddItem(k);
    l.AddItem(k); // a card's number twice
    EXPECT_EQ(l.KpoNumbersIn, QStringLiteral("Z, 7/2024, 7/2024"));
    TWasteKeoItem both = Entry(1, "10");
    both.IsZb = false;
    // One entry of 10 kg goes to recovery and disposal at once; its mass counts a single time in
    // the common sum while both process codes are listed.
    both.IsOd = true;
    both.IsUn = true;
    both.RecoveryProcess = QStringLiteral("R5");
    both.DisposalProcess = QStringLiteral("D10");
    both.ManagementId = 1;
    l.AddItem(both);
    EXPECT_EQ(l.MassOdUn, 10_d); // not 20
    EXPECT_EQ(l.GetProcessText(), QStringLiteral("R5, D10"));
    EXPECT_EQ(l.Management, QStringLiteral("Rec"));
    TWasteKeoItem out = Entry(1, "5", 10, KeoKpoCard);
    out.IsZb = false;
    out.TransferKindId = 1;
    out.OperationNumber = QStringLiteral("9/2024");
    l.AddItem(out);
    TWasteKeoItem abroad = out;
    // A transfer of this kind puts the name of the kind in place of the card number. Its mass
    // still counts: 5 + 5 = 10.
    abroad.TransferKindId = 2;
    abroad.TransferKind = QStringLiteral("Wywóz");
    l.AddItem(abroad);
    EXPECT_EQ(l.KpoNumbersOut, QStringLiteral("9/2024, Wywóz"));
    EXPECT_EQ(l.MassTransferred, 10_d);
    l.ProductCode = QStringLiteral("15 01 01 a");
    EXPECT_EQ(l.GetProductSuffix(QStringLiteral("15 01 01")), QStringLiteral(" (a)"));
    l.ProductCode = QStringLiteral("15 01 01");
    EXPECT_EQ(l.GetProductSuffix(QStringLiteral("15 01 01")), QString());
}

TEST(WasteKeoRecord, ProcessesSplitLinesAndRedistributionMarksTheOld)
{
    TWasteKEO c = NewCard();
    TWasteKeoItem r5 = Entry(2, "1"), r3 = Entry(2, "2"), none = Entry(2, "4");
    r5.RecoveryProcessId = 5;
    r3.RecoveryProcessId = 3;
    c.PendingItems = {r5, r3, none};
    // Different processes split a month's product into separate lines, and an entry without a
    // process joins the first: 1 + 4 = 5 for process 5, and 2 for process 3.
    c.DistributeItems(-1);
    std::vector<const TWasteKeoLine *> feb;
    for (const TWasteKeoLine &l : c.Lines)
        if (l.Month == 2 && l.ProductId == 10)
            feb.push_back(&l);
    ASSERT_EQ(feb.size(), 2u);
    EXPECT_EQ(feb[0]->MassZb, 5_d); // R5 and the entry without a process
    EXPECT_EQ(feb[1]->MassZb, 2_d);

    // Every entry of the first February line is removed: redistributing it marks it deleted.
    c.NumberLines();
    // Read before the redistribution, because feb holds pointers into c.Lines that adding lines
    // could invalidate. NumberLines has to run first, since Index serves here as the position in
    // Lines.
    const int index = int(feb[0]->Index);
    for (TWasteKeoItem &i : c.Lines[size_t(index)].Items)
        i.Deleted = true;
    c.Lines[size_t(index)].Id = 44; // as if stored
    c.DistributeItems(index);
    int deleted = 0;
    for (const TWasteKeoLine &l : c.Lines)
        deleted += l.Deleted ? 1 : 0;
    EXPECT_EQ(deleted, 1);

    // RemoveMonth: a new card drops its lines, a stored card marks them.
    TWasteKEO n = NewCard();
    n.PendingItems = {Entry(1, "1")};
    n.DistributeItems(-1);
    // Month 0 stands for the whole year: the twelve months made by the distribution all go.
    n.RemoveMonth(0);
    EXPECT_TRUE(n.Lines.empty());
    c.Id = 5;
    c.RemoveMonth(0);
    for (const TWasteKeoLine &l : c.Lines)
        EXPECT_TRUE(l.Deleted);
}

TEST(WasteKeoRecord, SumsPerProduct)
{
    TWasteKEO c = NewCard();
    EXPECT_EQ(c.GetSumZbText(), QString());
    TWasteKeoItem other = Entry(1, "500", 11);
    other.ProductCode = QStringLiteral("15 01 01 a");
    c.PendingItems = {Entry(1, "1000"), other};
    c.DistributeItems(-1);
    c.BuildProductList();
    ASSERT_EQ(c.Products.size(), 2u);
    // The total comes first, then the products in list order: 1000 + 500 kg gives 1,500, then
    // 1,000 and 0,500. A column without mass keeps the same three rows, all empty, so the columns
    // stay aligned.
    EXPECT_EQ(c.GetSumZbText(), QStringLiteral("1,500\n1,000\n0,500"));
    EXPECT_EQ(c.GetSumWText(), QStringLiteral("\n\n"));
}
