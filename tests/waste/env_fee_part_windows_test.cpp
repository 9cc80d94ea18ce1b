// The stored-waste and dust and gas part windows over their part objects: rows of the
// live lines numbered from 1, masses in Mg, empty cells for no hydration and no days,
// "- - -" for a substance without emission, the sums with two decimals, a deleted line
// left out and kept marked, and the place edits stored trimmed only on OK.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "support/WindowDriver.h"
#include "waste/frmBoilerSpr.h"
#include "waste/frmDustGasSpr.h"
#include "waste/frmStoredSpr.h"
#include "waste/frmTransportSpr.h"

using namespace DecimalLiterals;

namespace {

// Holds the decimal separator at a dot for the length of each test, because the expected cell
// texts such as "1.500" are compared as plain strings.
class EnvFeePartWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // FormatSettings() is shared by the whole process, so the old separator is kept here and
        // TearDown puts it back for the tests that follow.
        saved = FormatSettings().DecimalSeparator;
        FormatSettings().DecimalSeparator = QLatin1Char('.');
    }
    void TearDown() override { FormatSettings().DecimalSeparator = saved; }
    // Reads row r as the list of its cell texts, so that a whole line can be compared at once.
    // topLevelItem returns null for a missing row, so r must exist; asserting the row count first
    // stops the test before such a call.
    static QStringList Row(QTreeWidget *l, int r)
    {
        QStringList t;
        for (int c = 0; c < l->columnCount(); ++c)
            t << l->topLevelItem(r)->text(c);
        return t;
    }
    // Makes the row both current and selected, so the window finds its line whichever of the two
    // it asks for.
    static void Select(QTreeWidget *l, int r)
    {
        l->setCurrentItem(l->topLevelItem(r));
        l->topLevelItem(r)->setSelected(true);
    }
    QChar saved;
};

// Builds a waste line with its mass in kg and its fee per Mg: 1500 kg at 20 gives 1.5 × 20 =
// 30.00. A zero hydro or days value is the case that the list shows as an empty cell.
TWasteSprStoredProd Prod(const char *code, const TDecimal &kg, const TDecimal &fee, int hydro, int days)
{
    TWasteSprStoredProd p;
    p.ProductId = 1;
    p.WasteCode = QLatin1String(code);
    p.Mass = kg;
    p.UnitFee = fee;
    p.HydroState = hydro;
    p.DaysNbr = days;
    return p;
}

} // namespace

TEST_F(EnvFeePartWindows, StoredWasteLinesAreNumberedSummedAndDeletedByMark)
{
    TWasteSprStored part;
    // The live fees are 30.00, 20.00 and 0.50, which make the 50.50 expected below. The fourth
    // line is marked deleted before the window opens, so it must take neither a row nor a number.
    part.ProdList = {Prod("17 01 01", 1500_d, 20_d, 0, 0), Prod("17 01 02", 2000_d, 10_d, 3, 4),
                     Prod("17 01 03", 500_d, 1_d, 0, 0), Prod("gone", 1_d, 1_d, 0, 0)};
    part.ProdList[3].Deleted = true;
    part.PlaceName = QStringLiteral("Kwatera");
    TFormStoredSpr w(nullptr, part, nullptr);
    ASSERT_EQ(w.lvWasteLines->topLevelItemCount(), 3);
    EXPECT_EQ(Row(w.lvWasteLines, 0), (QStringList{QStringLiteral("1"), QStringLiteral("17 01 01"), QString(),
                                                   QStringLiteral("1.500"), QString(), QStringLiteral("0.00"), QString(),
                                                   QStringLiteral("20.00"), QStringLiteral("30.00")}));
    EXPECT_EQ(Row(w.lvWasteLines, 1)[4], QStringLiteral("3"));
    EXPECT_EQ(Row(w.lvWasteLines, 1)[6], QStringLiteral("4"));
    EXPECT_EQ(w.lblWastePaymentSum->text(), QStringLiteral("50.50"));

    // Must be in place before the click: a modal box raised by the delete would otherwise wait for
    // a user.
    vyktest::TBoxAnswer yes(QMessageBox::Yes);
    Select(w.lvWasteLines, 1);
    w.findChild<QPushButton *>(QStringLiteral("AkcWasteDel"))->click();
    ASSERT_EQ(w.lvWasteLines->topLevelItemCount(), 2);
    // The code 17 01 03 moves up from number 3 to 2, as numbers follow the rows shown and not the
    // positions in ProdList. The sum falls by the deleted 20.00.
    EXPECT_EQ(Row(w.lvWasteLines, 1)[0], QStringLiteral("2"));
    EXPECT_EQ(Row(w.lvWasteLines, 1)[1], QStringLiteral("17 01 03"));
    EXPECT_EQ(w.lblWastePaymentSum->text(), QStringLiteral("30.50"));
    // The window works on the caller's part itself. The deleted line stays at its index with only
    // its mark set, so the list still holds four items.
    EXPECT_TRUE(part.ProdList[1].Deleted);
    EXPECT_EQ(part.ProdList.size(), 4u);

    // Typing alone leaves the part untouched; the name arrives without its outer spaces once OK is
    // clicked.
    w.edtPlaceName->setText(QStringLiteral("  Kwatera B  "));
    EXPECT_EQ(part.PlaceName, QStringLiteral("Kwatera"));
    w.btnOk->click();
    EXPECT_EQ(part.PlaceName, QStringLiteral("Kwatera B"));

    TWasteSprStored empty;
    TFormStoredSpr fresh(nullptr, empty, nullptr);
    EXPECT_EQ(fresh.lvWasteLines->topLevelItemCount(), 0);
    EXPECT_EQ(fresh.lblWastePaymentSum->text(), QStringLiteral("0.00"));
}

TEST_F(EnvFeePartWindows, SubstancesWithoutEmissionShowDashesAndAddNothing)
{
    TWasteSprDustGas part;
    part.DustList.resize(2);
    part.DustList[0].Material = QStringLiteral("SO2");
    // 2.675 × 1 lies exactly between two grosze and must round up to 2.68. A binary double holds
    // 2.675 slightly too low and could give 2.67, hence the decimal type.
    part.DustList[0].EmissionAmount = 2.675_d;
    part.DustList[0].UnitRate = 1_d;
    part.DustList[1].Material = QStringLiteral("NOx");
    // A rate with no emission: the rate itself is still shown, as "0.5", while the amount and fee
    // cells show dashes and the sum stays at 2.68.
    part.DustList[1].UnitRate = 0.5_d;
    part.FuelList.resize(1);
    part.FuelList[0].FuelName = QStringLiteral("gaz");
    part.FuelList[0].FuelUsed = 12.5_d;
    TFormDustGasSpr w(nullptr, part, nullptr);
    ASSERT_EQ(w.lvDustLines->topLevelItemCount(), 2);
    EXPECT_EQ(Row(w.lvDustLines, 0)[6], QStringLiteral("2.68"));
    EXPECT_EQ(Row(w.lvDustLines, 1), (QStringList{QStringLiteral("2"), QStringLiteral("NOx"), QStringLiteral("- - -"),
                                                  QStringLiteral("- - -"), QStringLiteral("- - -"), QStringLiteral("0.5"),
                                                  QStringLiteral("- - -")}));
    EXPECT_EQ(w.lblWastePaymentSum->text(), QStringLiteral("2.68"));
    EXPECT_EQ(Row(w.lvFuelLines, 0), (QStringList{QStringLiteral("1"), QStringLiteral("gaz"), QStringLiteral("12.5"),
                                                  QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    // The same edits are made twice, first cancelled and then accepted in a second window over the
    // same part, so the values found at the end can only come from OK.
    w.edtPlaceCommunity2->setText(QStringLiteral(" Gmina II "));
    w.edtEmission->setText(QStringLiteral(" 12 kg "));
    w.btnCancel->click();
    EXPECT_TRUE(part.Place2.Community.isEmpty()); // cancelled: the part as it was
    TFormDustGasSpr again(nullptr, part, nullptr);
    again.edtPlaceCommunity2->setText(QStringLiteral(" Gmina II "));
    again.edtEmission->setText(QStringLiteral(" 12 kg "));
    again.btnOk->click();
    EXPECT_EQ(part.Place2.Community, QStringLiteral("Gmina II"));
    EXPECT_EQ(part.EmissionInstallation, QStringLiteral("12 kg"));
}

// Editing or deleting with no line chosen asks for one and changes nothing.
TEST_F(EnvFeePartWindows, EditAndDeleteWithoutAChosenLineAskForOne)
{
    // Clicks the named buttons in turn and returns the texts of the boxes raised. A button that is
    // not found fails the test but does not stop the other clicks. The answer is Yes throughout,
    // so a delete that wrongly went ahead would not be held back by its question.
    auto clickAll = [](QWidget &w, std::initializer_list<const char *> names) {
        vyktest::TBoxAnswer answers(QMessageBox::Yes);
        for (const char *n : names) {
            auto *b = w.findChild<QPushButton *>(QLatin1String(n));
            EXPECT_NE(b, nullptr) << n;
            if (b)
                b->click();
        }
        return answers.Texts;
    };
    TWasteSprStored stored;
    stored.ProdList = {Prod("17 01 01", 1500_d, 20_d, 0, 0)};
    {
        TFormStoredSpr w(nullptr, stored, nullptr);
        // Four clicks must give exactly four equal texts, one request per button; an additional
        // question or a silent button would change the list.
        EXPECT_EQ(clickAll(w, {"AkcWasteEdit", "AkcWasteDel", "AkcInfDel", "AkcInf2Del"}),
                  QStringList(4, strtxtKpDetail_03));
    }
    EXPECT_FALSE(stored.ProdList[0].Deleted);
    TWasteSprDustGas dust;
    // One item in each list gives the edit and delete buttons something they could wrongly change.
    dust.SourceList.resize(1);
    dust.DustList.resize(1);
    dust.FuelList.resize(1);
    {
        TFormDustGasSpr w(nullptr, dust, nullptr);
        EXPECT_EQ(clickAll(w, {"actSourceEdit", "actSourceDel", "actDustEdit", "actDustDel", "btnLineEdit",
                               "btnLineDel"}),
                  QStringList(6, strtxtKpDetail_03));
    }
    EXPECT_FALSE(dust.SourceList[0].Deleted || dust.DustList[0].Deleted || dust.FuelList[0].Deleted);
    TWasteSprBoiler boiler;
    TFormBoilerSpr b(nullptr, boiler, nullptr);
    EXPECT_EQ(clickAll(b, {"SpeedButton3"}), QStringList{strtxtKpDetail_03});
    TWasteSprTransport transport;
    TFormTransportSpr t(nullptr, transport, nullptr);
    EXPECT_EQ(clickAll(t, {"SpeedButton3"}), QStringList{strtxtKpDetail_03});
}

// The boiler and engine parts show every figure column, the fee last, inside the list
// at the window's size, however wide their titles make the figure columns.
TEST_F(EnvFeePartWindows, TheFeeColumnStandsInsideTheWindow)
{
    TWasteSprBoiler boiler;
    TWasteSprTransport transport;
    TFormBoilerSpr b(nullptr, boiler, nullptr);
    TFormTransportSpr t(nullptr, transport, nullptr);
    for (QTreeWidget *list : {b.lvBoilerLines, t.lvTransportLines}) {
        SCOPED_TRACE(list->objectName().toStdString());
        // Column positions are only settled once the window is shown and its pending layout events
        // have run, so both come before the measuring.
        list->window()->show();
        QApplication::processEvents();
        QHeaderView *h = list->header();
        const int fee = h->count() - 1;
        EXPECT_EQ(list->headerItem()->text(fee), QStringLiteral("Wysokość opłaty"));
        // The right edge of the last column must not pass the visible width, so the fee can be
        // read without scrolling sideways.
        EXPECT_LE(h->sectionViewportPosition(fee) + h->sectionSize(fee), list->viewport()->width());
        // Guards against the fee fitting only because other columns were squeezed: each must keep
        // at least the width its header asks for.
        for (int c = 0; c < h->count(); ++c)
            EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << c;
    }
}
