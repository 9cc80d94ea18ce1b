// Waste transfer cards through the data module over a real station database: a card
// made from a weighing, numbering by the three formats, saving with its weighings
// (their card id and number), the refusal of a duplicate, a save that fails part way,
// deleting, and the weighing list's delete of a weighing that keeps a card covering
// other live weighings.
#include <gtest/gtest.h>

#include "shell/vykWeightClasses.h"
#include "waste/modWaste.h"
#include "waste/support/WasteFixture.h"

using namespace DecimalLiterals;

namespace {

// Drives the data module from a stored weighing to a saved card and back, and checks the tables
// directly with scalar. AddWeighing stores a weighing, CardOf turns it into a card ready to save,
// and SaveKpo writes the card and marks its weighings with the card's id and number. SaveKpo
// returns the new id, -1 when the number is taken, or 0 when the save fails, with the reason in
// LastError. Each test starts with no cards or weighings and with a new product and customer.
class KpoStorage : public WasteDbTest
{
protected:
    void SetUp() override
    {
        WasteDbTest::SetUp();
        exec(QStringLiteral("delete from KPO_WAZENIA"));
        exec(QStringLiteral("delete from KPO"));
        exec(QStringLiteral("delete from WAZENIA"));
        product = AddWasteProduct(QStringLiteral("15 01 02"), QStringLiteral("Opakowania z tworzyw"), true);
        // The address has two lines on purpose: a loaded card shows them joined by commas, while
        // the card's row keeps the line breaks.
        customer = AddFullCustomer(QStringLiteral("S1"), QStringLiteral("Sender"), QStringLiteral("ul. Polna 1\nDom B"),
                                   QStringLiteral("00-001 Kraków"));
    }
    // Every card made here gets the number 1/2024, so two of them in one year collide unless the
    // test changes the number. The duplicate tests depend on that.
    TWasteKPO CardOf(int weighing)
    {
        TWasteKPO c;
        EXPECT_EQ(waste->LoadKpoFromWeighing(c, weighing, true), 1) << waste->LastError.toStdString();
        c.CardNumber = QStringLiteral("1/2024");
        c.IsZb = 1;
        c.Receiver.Id = customer;
        return c;
    }
    int product = 0, customer = 0;
};

} // namespace

TEST_F(KpoStorage, AWeighingBringsItsWasteSenderMassAndDate)
{
    const int w = AddWeighing(product, customer, QStringLiteral("1001.5"), QDateTime(QDate(2024, 5, 6), QTime(10, 0)),
                              QStringLiteral("KR 1"), 4);
    TWasteKPO c;
    ASSERT_EQ(waste->LoadKpoFromWeighing(c, w, true), 1);
    EXPECT_EQ(c.Waste.Id, product);
    EXPECT_TRUE(c.Waste.Hazardous);
    EXPECT_EQ(c.Sender.Id, customer);
    EXPECT_EQ(c.Sender.CustomerAddress, QStringLiteral("ul. Polna 1, Dom B")); // own block copied
    EXPECT_EQ(c.Mass, TDecimal::FromString(QStringLiteral("1001.5")));
    EXPECT_EQ(c.ReceiptType, 4);
    EXPECT_EQ(c.CardDate.date(), QDate(2024, 5, 6));
    ASSERT_EQ(c.Weighings.size(), 1u);
    EXPECT_EQ(c.Weighings[0].PlateNumber, QStringLiteral("KR 1"));
    // An unknown weighing gives 0 and a text in LastError.
    EXPECT_EQ(waste->LoadKpoFromWeighing(c, 999999, true), 0);
    EXPECT_FALSE(waste->LastError.isEmpty());
}

TEST_F(KpoStorage, NumbersFollowTheFormat)
{
    const int w = AddWeighing(product, customer, QStringLiteral("10"), QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
    TWasteKPO c = CardOf(w);
    c.CardTypeId = 101;
    c.Year = 2024;
    c.Month = 5;
    c.CardNumber = QStringLiteral("17/2024");
    ASSERT_GT(waste->SaveKpo(c), 0) << waste->LastError.toStdString();
    // With 17/2024 stored for May, format 0 goes on to 18. Format 1 counts by sender: 12345 has no
    // cards and starts at 1, while -1 stands for the fixture's customer, who gets 18. Format 2
    // counts by month, so June starts at 1 and May goes on to 18.
    struct Case
    {
        int format;
        int customer;
        int month;
        const char *number;
    } cases[] = {{0, 0, 5, "18/2024"}, {1, 12345, 5, "1/2024"}, {1, -1, 5, "18/2024"}, {2, 0, 6, "1/06/2024"},
                 {2, 0, 5, "18/05/2024"}};
    for (const Case &k : cases) {
        opt().KpoNumberFormat = k.format;
        QString n;
        waste->GetKpoNumberForNew(101, k.customer < 0 ? customer : k.customer, k.month, 2024, n);
        EXPECT_EQ(n, QString::fromLatin1(k.number)) << k.format;
    }
    // Other tests save cards without choosing a format, so it is set back to 0.
    opt().KpoNumberFormat = 0;
}

// The running number is the part before the first slash with blanks trimmed. If that part is empty
// or not a number the result is 0, so "ABC/5" gives 0 and not 5.
TEST_F(KpoStorage, RunningNumbers)
{
    struct Case
    {
        const char *number;
        int idx;
    } cases[] = {{"17/2024", 17}, {"ABC/5", 0}, {"25", 25}, {"", 0}, {" 3 /05/2024", 3}};
    for (const Case &c : cases)
        EXPECT_EQ(TModuleWaste::RunningNumberOf(QString::fromLatin1(c.number)), c.idx) << c.number;
}

TEST_F(KpoStorage, SaveMarksItsWeighingsAndLoadReadsItBack)
{
    const QDateTime t(QDate(2024, 5, 6), QTime(10, 0));
    const int w1 = AddWeighing(product, customer, QStringLiteral("1000"), t, QStringLiteral("AB1"));
    const int w2 = AddWeighing(product, customer, QStringLiteral("1.01"), t.addDays(1), QStringLiteral("CD2"));
    TWasteKPO c = CardOf(w1);
    TWasteKPO second;
    // The second weighing is loaded into a card of its own only to obtain its line, which is then
    // moved to the first card.
    ASSERT_EQ(waste->LoadKpoFromWeighing(second, w2, true), 1);
    c.Weighings.push_back(second.Weighings[0]);
    c.WeighingsMass = 1001.001_d;
    c.Mass = 1001.001_d;
    c.Year = 2024;
    c.Transporter.Id = 0; // NULL
    c.Transporter.Name = QStringLiteral("Own transport");
    // The id picks the process, and the list entry with the same id supplies the code R5 that the
    // card's row keeps.
    c.RecoveryProcessId = 5;
    c.RecoveryProcesses.push_back({});
    c.RecoveryProcesses[0].Id = 5;
    c.RecoveryProcesses[0].Code = QStringLiteral("R5");
    const int id = waste->SaveKpo(c);
    ASSERT_GT(id, 0) << waste->LastError.toStdString();
    EXPECT_EQ(c.Id, id);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from WAZENIA where KPO_ID = %1 and KPO_NR_KARTY = '1/2024'").arg(id)),
              QStringLiteral("2"));
    EXPECT_EQ(scalar(QStringLiteral("select ID_TRANSPORTUJACY from KPO where ID = %1").arg(id)), QString());
    // The running number of 1/2024, stored beside the full text.
    EXPECT_EQ(scalar(QStringLiteral("select NR_IDX from KPO where ID = %1").arg(id)), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("select KOD_PROCESU_ODZYSKU from KPO where ID = %1").arg(id)), QStringLiteral("R5"));
    EXPECT_EQ(scalar(QStringLiteral("select PRZEKAZUJACY_ADRES from KPO where ID = %1").arg(id)),
              QStringLiteral("ul. Polna 1\nDom B\n00-001 Kraków"));

    TWasteKPO back;
    back.Id = id;
    ASSERT_TRUE(waste->LoadKpo(back)) << waste->LastError.toStdString();
    // The mass comes back as it was set on the card, not as the sum of its lines, 1000 plus 1.01.
    EXPECT_EQ(back.Mass, 1001.001_d);
    ASSERT_EQ(back.Weighings.size(), 2u);
    EXPECT_EQ(back.Weighings[1].Mass, 1.01_d);
    EXPECT_EQ(back.Sender.CustomerAddress, QStringLiteral("ul. Polna 1, Dom B, 00-001 Kraków"));
    // Found by a weighing it covers, too.
    TWasteKPO byWeighing;
    // The card's own id is left at 0, so the weighing is the only key for the search. Loading then
    // fills in the id.
    byWeighing.Weighings.resize(1);
    byWeighing.Weighings[0].WeighingId = w2;
    ASSERT_TRUE(waste->LoadKpo(byWeighing));
    EXPECT_EQ(byWeighing.Id, id);
}

TEST_F(KpoStorage, DuplicateNumberIsRefusedAndACoveredWeighingFailsTheWholeSave)
{
    const QDateTime t(QDate(2024, 5, 6), QTime(10, 0));
    const int w1 = AddWeighing(product, customer, QStringLiteral("10"), t);
    const int w2 = AddWeighing(product, customer, QStringLiteral("20"), t);
    TWasteKPO a = CardOf(w1);
    a.Year = 2024;
    ASSERT_GT(waste->SaveKpo(a), 0);
    TWasteKPO b = CardOf(w2);
    b.Year = 2024;
    EXPECT_EQ(waste->SaveKpo(b), -1); // the same number
    // A refused card keeps the id 0, so it can be saved as new once it has another number.
    EXPECT_EQ(b.Id, 0);
    // The third line is already on card a: nothing of the save stays.
    b.CardNumber = QStringLiteral("2/2024");
    b.Weighings.push_back(a.Weighings[0]);
    // Counted before the failing save, so that an unchanged count afterwards shows the card's row
    // was taken back.
    const QString cards = scalar(QStringLiteral("select count(*) from KPO"));
    EXPECT_EQ(waste->SaveKpo(b), 0);
    EXPECT_EQ(b.Id, 0);
    EXPECT_FALSE(waste->LastError.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KPO")), cards);
    // The card's own free weighing must not stay marked either, or it could not be put on another
    // card.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(KPO_ID, 0) from WAZENIA where ID = %1").arg(w2)), QStringLiteral("0"));
}

// Format 1 numbers every sender's cards from 1: the second sender's first card takes
// the number the first sender's has; the same sender's second card with it does not.
// Formats 0 and 2 keep one number per card type and year.
TEST_F(KpoStorage, ANumberIsTakenAsTheChosenFormatCountsIt)
{
    const QDateTime t(QDate(2024, 5, 6), QTime(10, 0));
    const int other = AddFullCustomer(QStringLiteral("S2"), QStringLiteral("Second"), QStringLiteral("ul. Leśna 2"),
                                      QStringLiteral("00-002 Kraków"));
    struct Case
    {
        int format;
        bool otherSenderTakes;
    } cases[] = {{1, true}, {0, false}, {2, false}};
    for (const Case &k : cases) {
        // Each format starts without cards. Otherwise 1/2024 from the previous pass would make the
        // first save fail.
        exec(QStringLiteral("delete from KPO_WAZENIA"));
        exec(QStringLiteral("update WAZENIA set KPO_ID = null, KPO_NR_KARTY = null"));
        exec(QStringLiteral("delete from KPO"));
        opt().KpoNumberFormat = k.format;
        // Each card gets a new weighing, so a refusal can only come from the number and not from a
        // weighing that is already covered.
        TWasteKPO a = CardOf(AddWeighing(product, customer, QStringLiteral("10"), t));
        a.Year = 2024;
        ASSERT_GT(waste->SaveKpo(a), 0) << k.format << " " << waste->LastError.toStdString();
        TWasteKPO b = CardOf(AddWeighing(product, other, QStringLiteral("20"), t));
        b.Year = 2024;
        // If both cards had the same sender, the check for format 1 below would prove nothing.
        ASSERT_EQ(b.Sender.Id, other);
        const int saved = waste->SaveKpo(b);
        if (k.otherSenderTakes)
            EXPECT_GT(saved, 0) << k.format;
        else
            EXPECT_EQ(saved, -1) << k.format;
        // The same sender's second card with the number is refused in every format.
        TWasteKPO c = CardOf(AddWeighing(product, customer, QStringLiteral("30"), t));
        c.Year = 2024;
        EXPECT_EQ(waste->SaveKpo(c), -1) << k.format;
        EXPECT_EQ(c.Id, 0) << k.format;
    }
    opt().KpoNumberFormat = 0;
}

// The text is built from the card and the format alone, so no database fixture is needed. The
// number is shown trimmed, and only format 1 names the sender, because only there does the sender
// decide whether a number is taken.
TEST(KpoRefusal, TheTextSaysWhatIsTaken)
{
    TWasteKPO c;
    c.CardNumber = QStringLiteral(" 1/2024 ");
    c.Year = 2024;
    c.Sender.Name = QStringLiteral("Sender");
    EXPECT_EQ(TModuleWaste::NumberTakenText(c, 0),
              QStringLiteral("Numer karty „1/2024” jest już zajęty: ma go inna karta tego typu z roku 2024."));
    EXPECT_EQ(TModuleWaste::NumberTakenText(c, 1),
              QStringLiteral("Numer karty „1/2024” jest już zajęty: ma go inna karta tego typu z roku 2024 tego samego "
                             "przekazującego odpad (Sender)."));
}

TEST_F(KpoStorage, DeletingAWeighingKeepsACardOfOtherLiveWeighings)
{
    const QDateTime t(QDate(2024, 5, 6), QTime(10, 0));
    const int w1 = AddWeighing(product, customer, QStringLiteral("10"), t);
    const int w2 = AddWeighing(product, customer, QStringLiteral("20"), t);
    TWasteKPO c = CardOf(w1);
    TWasteKPO other;
    waste->LoadKpoFromWeighing(other, w2, true);
    c.Weighings.push_back(other.Weighings[0]);
    c.WeighingsMass = 30_d;
    c.Year = 2024;
    const int id = waste->SaveKpo(c);
    ASSERT_GT(id, 0);
    // The weighing is marked as deleted first, because the card's fate depends on which of its
    // weighings are still live.
    exec(QStringLiteral("update WAZENIA set USUNIETY = 1 where ID = %1").arg(w1));
    // 2 means the card was kept for its other weighing, 1 that the card was deleted too.
    EXPECT_EQ(waste->DeleteKpoOfWeighing(w1), 2);
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from KPO where ID = %1").arg(id)), QStringLiteral("0"));
    // The mass of the weighings drops from 30 to the 20 of the one still live.
    EXPECT_EQ(scalar(QStringLiteral("select MASA_WAZEN from KPO where ID = %1").arg(id)), QStringLiteral("20.000"));
    exec(QStringLiteral("update WAZENIA set USUNIETY = 1 where ID = %1").arg(w2));
    EXPECT_EQ(waste->DeleteKpoOfWeighing(w2), 1);
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from KPO where ID = %1").arg(id)), QStringLiteral("1"));
    // Deleting the card also releases its weighing.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(KPO_ID, 0) from WAZENIA where ID = %1").arg(w2)), QStringLiteral("0"));
    EXPECT_EQ(waste->DeleteKpo(id), 0); // already deleted
}
