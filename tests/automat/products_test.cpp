// The lists of elements for LCD terminals: numbers, duplicates, the "add new"
// lines, the frames of both list-taking kinds, and the upload list read from a
// real station database with its refusals.
#include "automat/TerminalProducts.h"
#include "automat/support/AutomatFixture.h"
#include "core/vykResources.h"
#include "devices/lcd/LcdProtocol.h"
#include "devices/vykDadeLCD.h"

namespace {

// Checks the way of a terminal list from numbered items to the frames a terminal takes. The
// TerminalProducts tests build the list in memory and need no database. The ProductsDbTest tests
// store rows through PR_DODAJ_DO_TERMINALA, or change them by plain SQL to get past its checks,
// and then let BuildTerminalList and SendTerminalLists read them back. Numbers are thus checked
// twice, when a row is added and again before an upload.
TTerminalProduct item(int type, const char *number, const char *name = "x")
{
    return {type, TTerminalProductList::NumberOf(QString::fromLatin1(number)), QString::fromLatin1(number),
            QString::fromUtf8(name)};
}

TEST(TerminalProducts, NumbersAreComparedAsNumbers)
{
    struct Case
    {
        std::vector<TTerminalProduct> Items;
        bool Duplicate;
    };
    // The table type and the numeric value together make the key, so 012 and 12 collide within
    // type 2 while 012 may stand in types 2 and 3 at once.
    const Case cases[] = {
        {{item(2, "012"), item(2, "12")}, true},  // one number written two ways
        {{item(2, "012"), item(2, "012")}, true},
        {{item(2, "012"), item(3, "012")}, false}, // another table
        {{item(100, "1"), item(101, "1")}, false}, // enterprise 1 and weighing type 0
        {{item(2, "7"), item(2, "8")}, false},
    };
    for (const Case &c : cases) {
        TTerminalProductList l;
        l.Items = c.Items;
        EXPECT_EQ(l.HasDuplicateNumbers(), c.Duplicate) << c.Items[0].NumberText.toStdString();
    }
    // Zero is a proper number, the one the "add new" lines carry, so text that is no number has to
    // give -1.
    EXPECT_EQ(TTerminalProductList::NumberOf(QStringLiteral("000")), 0);
    EXPECT_EQ(TTerminalProductList::NumberOf(QStringLiteral(" 0999 ")), 999);
    EXPECT_EQ(TTerminalProductList::NumberOf(QStringLiteral("1a")), -1);
}

TEST(TerminalProducts, NumbersBeyondNineHundredNinetyNineAreFound)
{
    TTerminalProductList l;
    l.Items = {item(100, "1500"), item(1, "999"), item(2, "1200", "Piasek"), item(2, "5")};
    ASSERT_TRUE(l.FirstNumberOutOfRange());
    // Type 100 is passed over and 999 is still in range, so the first hit is Piasek with 1200
    // although 1500 stands before it.
    EXPECT_EQ(l.FirstNumberOutOfRange()->Name, QStringLiteral("Piasek"));
    l.Items = {item(100, "1500"), item(1, "999")};
    EXPECT_FALSE(l.FirstNumberOutOfRange()); // enterprises carry their ids
}

TEST(TerminalProducts, AddNewLinesGoOnTopLastTypeFirst)
{
    TTerminalProductList l;
    l.Items = {item(100, "1"), item(1, "001"), item(1, "002"), item(2, "001"), item(101, "1")};
    l.AddNewItemLines();
    // Five items plus one new line each for types 1 and 2; types 100 and 101 get none.
    ASSERT_EQ(l.Items.size(), 7u);
    EXPECT_EQ(l.Items[0].TableType, 2);
    EXPECT_EQ(l.Items[1].TableType, 1);
    EXPECT_EQ(l.Items[0].NumberText, QStringLiteral("000"));
    EXPECT_EQ(l.Items[0].Number, 0);
}

TEST(TerminalProducts, Stx4000FramesCarryBcdNumbersAndPlainNames)
{
    TTerminalProductList l;
    l.Items = {item(2, "123", "Żwir płukany frakcja 2-8"), item(1, "0", "ABC"), item(7, "5"), item(100, "1"),
               item(3, "9")};
    const std::vector<QByteArray> f = TerminalListFrames(lcd::Stx4000, l);
    ASSERT_EQ(f.size(), 6u);
    EXPECT_EQ(f[0].size(), 38);
    // The fourth byte is the frame's index counted from 0: 00 here, 05 in the end frame after five
    // items.
    EXPECT_EQ(f[0].left(5), QByteArray::fromHex("1026220000"));
    // The name loses its Polish marks, goes to upper case and is cut to 14 characters; a shorter
    // one, as ABC below, is padded with blanks.
    EXPECT_EQ(f[0].mid(5, 14), QByteArray("ZWIR PLUKANY F"));
    EXPECT_EQ(quint8(f[0][19]), 0xFF);
    // The number is BCD with the low pair first, so 123 becomes 23 01. The table follows as a
    // single bit: type 2 gives 2, type 7 gives 64 and type 100 gives 128.
    EXPECT_EQ(f[0].mid(33, 3), QByteArray::fromHex("230102"));
    EXPECT_EQ(f[1].mid(5, 14), QByteArray("ABC           "));
    EXPECT_EQ(f[1].mid(33, 3), QByteArray::fromHex("000001"));
    EXPECT_EQ(quint8(f[2][35]), 64);
    EXPECT_EQ(quint8(f[3][35]), 128);
    EXPECT_EQ(f[5].left(5), QByteArray::fromHex("1026220500"));
    EXPECT_EQ(f[5].mid(5), QByteArray(33, char(0xFF)));
}

TEST(TerminalProducts, Stx5000FramesCarryTheNameInUtf8)
{
    TTerminalProductList l;
    l.Items = {item(2, "12", "Żwir")};
    const std::vector<QByteArray> f = TerminalListFrames(lcd::Stx5000, l);
    ASSERT_EQ(f.size(), 1u);
    const QByteArray name = QStringLiteral("Żwir").toUtf8();
    // The third byte counts the number and the type, four bytes each with the low byte first, plus
    // the name without its closing zero: Żwir takes 5 bytes in UTF-8, so 8 + 5 = 13.
    EXPECT_EQ(f[0], QByteArray::fromHex("0121") + char(8 + name.size()) + QByteArray::fromHex("0c00000002000000") +
                        name + '\0');
    EXPECT_TRUE(TerminalListFrames(lcd::Stx2000, l).empty());
}

class ProductsDbTest : public AutomatDbTest
{
protected:
    void SetUp() override
    {
        AutomatDbTest::SetUp();
        exec(QStringLiteral("delete from TERMINAL_LISTA"));
    }
    // Returns the procedure's INFO: 1 when the row was stored, otherwise the reason of the refusal
    // (2, 3 or 4), as the first test below shows.
    int add(int table, int entry, const QString &name, const QString &number, int check = 1)
    {
        return scalarInt(QStringLiteral("select INFO from PR_DODAJ_DO_TERMINALA(0, %1, '%2', '%3', 0, %4, %5)")
                             .arg(entry).arg(name, number).arg(table).arg(check));
    }
};

TEST_F(ProductsDbTest, StoredRowsAreCheckedBeforeUpload)
{
    EXPECT_EQ(add(2, 11, QStringLiteral("Piasek"), QStringLiteral("12")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select NR_PRODUKTU from TERMINAL_LISTA where ID_TAB1 = 11")), QStringLiteral("012"));
    EXPECT_EQ(add(2, 12, QStringLiteral("Żwir"), QStringLiteral("012")), 3); // the number is taken
    // Number 13 is free, so it is entry 11 itself that is refused.
    EXPECT_EQ(add(2, 11, QStringLiteral("Piasek"), QStringLiteral("13")), 2); // on the list already
    EXPECT_EQ(add(2, 13, QStringLiteral("Glina"), QStringLiteral("1200")), 4); // beyond 999
    EXPECT_EQ(add(1, 5, QStringLiteral("Kowalski"), QStringLiteral("1")), 1);

    TTerminalProductList l;
    QString message;
    const int n = BuildTerminalList(l, &message);
    ASSERT_GT(n, 2);
    EXPECT_FALSE(l.HasDuplicateNumbers());

    // Rows written past the procedure: "12" beside "012" is a duplicate; 1200 is refused by name.
    exec(QStringLiteral("insert into TERMINAL_LISTA (ID, ID_TABLICA, ID_TAB1, NAZWA_PRODUKTU, NR_PRODUKTU) "
                        "values (9001, 2, 14, 'Kreda', '12')"));
    EXPECT_EQ(BuildTerminalList(l, &message), -2);
    exec(QStringLiteral("update TERMINAL_LISTA set NR_PRODUKTU = '1200' where ID = 9001"));
    // With 1200 the row no longer collides with 012, so the range check is what refuses it.
    EXPECT_EQ(BuildTerminalList(l, &message), -3);
    EXPECT_TRUE(message.contains(QStringLiteral("1200"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Kreda")));
}

TEST_F(ProductsDbTest, UploadGoesOnlyToAnsweringTerminalsOfListKinds)
{
    add(2, 11, QStringLiteral("Piasek"), QStringLiteral("1"));
    TDadeLCD &t = *opt().Terminals[0];
    t.Config->Active = true;
    t.Config->TerminalKind = lcd::Stx4000;
    QString message;
    // The terminal is active and of a list-taking kind, but Answering is not set yet, and that
    // alone stops the upload.
    EXPECT_FALSE(SendTerminalLists(opt(), message));
    EXPECT_EQ(message, strtxtTerNoConnectWithLCD);
    EXPECT_TRUE(t.ListFrames.empty());
    // An answering terminal gets the frames and the list command.
    t.Answering = true;
    t.Config->LCD_IsAddNewItems = true;
    int steps = 0;
    ASSERT_TRUE(SendTerminalLists(opt(), message, [&](int n) { steps = n; })) << message.toStdString();
    EXPECT_EQ(int(t.ListFrames.size()), steps + 1); // items and the end frame
    EXPECT_EQ(t.RequestedCode, 25);
    // A number beyond 999 stops the upload before anything is sent.
    t.ListFrames.clear();
    // Any change from this value, such as to the list command's 25, would show that the refused
    // upload still reached the terminal.
    t.RequestedCode = 65;
    exec(QStringLiteral("update TERMINAL_LISTA set NR_PRODUKTU = '1001'"));
    EXPECT_FALSE(SendTerminalLists(opt(), message));
    EXPECT_TRUE(message.contains(QStringLiteral("1001")));
    EXPECT_TRUE(t.ListFrames.empty());
    EXPECT_EQ(t.RequestedCode, 65);
}

} // namespace
