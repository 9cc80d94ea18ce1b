// The label look-up by barcode: which weighing a code names, the record shown for a
// scanned label, codes that clear the memo or leave it, the one-second wait after
// the last keystroke, and a reader's line end that does not close the window.
#include "weighlist/support/WeighListFixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/vykResources.h"
#include "weighlist/frmSearchByBarcode.h"

// The number is read from the six digits after the first two: 01 000042 00001 gives 42, and so
// does 99 000042 77777, so neither the prefix nor the last five digits decide it. Twelve or
// fourteen characters, a letter among the six digits, and an empty code all give 0.
TEST(WeighListBarcode, WeighingIdOfACode)
{
    struct
    {
        const char *Code;
        int Id;
    } cases[] = {
        {"0100004200001", 42}, {"9900004277777", 42}, {"0112345600001", 123456}, {"0100000000001", 0},
        {"010000420000", 0},   {"01000042000011", 0}, {"01ABC04200001", 0},      {"", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Code);
        EXPECT_EQ(TFormSearchByBarcode::WeighingIdOfCode(QLatin1String(c.Code)), c.Id);
    }
}

class WeighListBarcodeWindow : public WeighListDbTest
{
protected:
    void SetUp() override
    {
        WeighListDbTest::SetUp();
        insertSampleRegister();
        // The table is emptied first, so label 3 of weighing 7 is the one label in it. The case of
        // a weighing without a label depends on that.
        exec(QStringLiteral("delete from BANDEROLE"));
        exec(QStringLiteral("insert into BANDEROLE (ID, ID_WAZENIA, NR_LOKALIZACJI, NAZWA_LOKALIZACJI, ROK, USER_ID,"
                            " DATA_UTWORZENIA, NR_PROBY) values (3, 7, 1, 'Magazyn A', 2026, 11, '2026-01-20 09:15', 'P-1')"));
        form = std::make_unique<TFormSearchByBarcode>(nullptr);
        // The unique_ptr owns the window. If closing also deleted it, the pointer would free it a
        // second time.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
    }
    // Clicks the button instead of waiting for the timer, so the memo can be checked as soon as
    // this returns.
    void scan(const QString &code)
    {
        form->EdtCode->setText(code);
        form->Button1->click();
    }
    std::unique_ptr<TFormSearchByBarcode> form;
};

// 0100000700003 reads as 01, weighing 000007 and 00003, which fits the label inserted by SetUp.
TEST_F(WeighListBarcodeWindow, AScannedLabelShowsItsRecordAndIsSelectedForTheNextScan)
{
    scan(QStringLiteral("0100000700003"));
    const QStringList lines = form->Memo1->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("Nr kodu      : 0100000700003"));
    EXPECT_EQ(lines[1], QStringLiteral("Lokalizacja  : Magazyn A"));
    EXPECT_EQ(lines[2], QStringLiteral("Nr ważenia   : 12/2026"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Data ważenia : ")));
    EXPECT_EQ(lines[4], QStringLiteral("Operator     : Nowak Jan"));
    EXPECT_EQ(lines[6], QStringLiteral("Data rejestracji "));
    EXPECT_TRUE(form->EdtCode->hasSelectedText());
}

// A code of the wrong length empties the memo, whereas a well-formed code with weighing number 0
// leaves the earlier record standing.
TEST_F(WeighListBarcodeWindow, CodesThatClearOrKeepTheMemo)
{
    struct
    {
        const char *Code;
        const char *MemoStartsWith; // null: the memo is empty
        bool Kept;                  // the memo keeps the previous record
    } cases[] = {
        {"010000070000", nullptr, false},
        {"01000007000033", nullptr, false},
        {"0100000000001", "Nr kodu      : 0100000700003", true},
        {"0100000100001", "Nr kodu      : 0100000100001", false}, // weighing 1 has no label
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Code);
        // Fills the memo before each case, so an empty or kept memo is the work of the second
        // scan.
        scan(QStringLiteral("0100000700003"));
        scan(QLatin1String(c.Code));
        const QString memo = form->Memo1->toPlainText();
        if (!c.MemoStartsWith)
            EXPECT_TRUE(memo.isEmpty());
        else
            EXPECT_TRUE(memo.startsWith(QLatin1String(c.MemoStartsWith))) << memo.toStdString();
        if (c.Kept)
            EXPECT_TRUE(memo.contains(QStringLiteral("Magazyn A")));
    }
    // These two checks look at the state left by the last case, the weighing without a label, so
    // that case has to stay last in the table.
    EXPECT_TRUE(form->Memo1->toPlainText().contains(strtxtBarcodeNoLabel));
    EXPECT_FALSE(form->EdtCode->hasSelectedText());
}

TEST_F(WeighListBarcodeWindow, SearchesASecondAfterTheLastKeystrokeAndEnterDoesNotClose)
{
    // Twelve digits are one short of a full code, yet the timer is already running.
    QTest::keyClicks(form->EdtCode, QStringLiteral("010000070000"));
    EXPECT_TRUE(form->TimerSearch->isActive());
    QTest::keyClick(form->EdtCode, Qt::Key_3);
    EXPECT_TRUE(form->Memo1->toPlainText().isEmpty()); // nothing searched before the wait
    QTest::keyClick(form->EdtCode, Qt::Key_Return);
    EXPECT_TRUE(form->isVisible());
    // Polls while events are processed, which lets the timer fire. Three seconds leave room beyond
    // the one-second wait.
    QTRY_VERIFY_WITH_TIMEOUT(form->Memo1->toPlainText().contains(QStringLiteral("Magazyn A")), 3000);
    EXPECT_EQ(form->EdtCode->text(), QStringLiteral("0100000700003"));
}
