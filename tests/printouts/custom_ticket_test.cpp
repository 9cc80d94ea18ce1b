// Custom ticket templates: the folder listing with descriptions, and the window's
// choices stored as one assignment.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "core/vykPlatform.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/frmAdditionalTicket.h"
#include "printouts/support/PrintoutsFixture.h"

namespace {

// The assertion is fatal only to this helper: a file that can't be opened marks the test as
// failed, yet SetUp carries on. The QFile closes when f goes out of scope, so the text is on disk
// before a listing reads it.
void Write(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Replaces the window's static hooks, so whatever the window would store lands in stored and its
// product list needs no query.
class CustomTickets : public PrintoutsDbTest
{
protected:
    void SetUp() override
    {
        PrintoutsDbTest::SetUp();
        folder = CustomTemplateFolder();
        QDir().mkpath(folder);
        Write(folder + QStringLiteral("/a_plain.vrt"), "{}");
        Write(folder + QStringLiteral("/b_described.vrt"), "{}");
        // Description files are in the station's ANSI code page.
        Write(folder + QStringLiteral("/b_described.tinf"), ToAnsi(QStringLiteral("Kwit zbożowy")) + "\nsecond line\n");
        Write(folder + QStringLiteral("/c_empty.vrt"), "{}");
        Write(folder + QStringLiteral("/c_empty.tinf"), "");
        // Left out of the listing together with the folder dir.vrt below: five names match .vrt in
        // some way, but only a_plain, b_described and c_empty are templates by the exact rule.
        Write(folder + QStringLiteral("/D_CAPS.VRT"), "{}");
        QDir().mkpath(folder + QStringLiteral("/dir.vrt"));
        options->Options->CompStationName = QStringLiteral("STAN1");
        // Returning true tells the window the assignment was stored; each call adds one entry, so
        // the size of stored counts successful presses of OK.
        TFormAdditionalTicket::AddTicket = [this](const TCustomTicketAssignment &a) {
            stored.push_back(a);
            return true;
        };
        // Ignores the search text and always gives one row, the id in the first column and the
        // name in the second. The model takes ownership of the items.
        TFormAdditionalTicket::SearchProducts = [](const QString &, QStandardItemModel &rows) {
            rows.appendRow({new QStandardItem(QStringLiteral("5")), new QStandardItem(QStringLiteral("Pszenica"))});
        };
        TFormAdditionalTicket::SearchCustomers = nullptr;
    }
    QString folder;
    std::vector<TCustomTicketAssignment> stored;
};

} // namespace

TEST_F(CustomTickets, TheListingKeepsExactExtensionsAndReadsFirstLines)
{
    const auto list = ListCustomTicketTemplates(folder);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Description, QStringLiteral("a_plain.vrt"));
    // Only the first line counts, decoded from the ANSI code page; "second line" must not show up.
    // A missing or an empty .tinf falls back to the file name.
    EXPECT_EQ(list[1].Description, QStringLiteral("Kwit zbożowy"));
    EXPECT_EQ(list[2].Description, QStringLiteral("c_empty.vrt"));
    EXPECT_TRUE(ListCustomTicketTemplates(folder + QStringLiteral("/none")).empty());
}

TEST_F(CustomTickets, AllProductsAllCustomersAndTheMirroredMultiFlag)
{
    TFormAdditionalTicket w(nullptr, options->Options.get());
    EXPECT_TRUE(w.chbAddToAll_Prod->isChecked());
    EXPECT_FALSE(w.DBGridProd->isEnabled());
    // Set on the customer side only; the product side has to follow, and the one stored flag is
    // true.
    w.chbMultiTicket_Cust->setChecked(true);
    EXPECT_TRUE(w.chbMultiTicket_Prod->isChecked());
    // The second template in listing order, b_described.vrt, as the stored file name below
    // confirms.
    w.CmbBoxTemplate->setCurrentIndex(1);
    w.AkcOkExecute();
    ASSERT_EQ(stored.size(), 1u);
    // With both "all" choices left on, 0 stands for every product and every customer, while a
    // weighing type nobody chose is stored as -1.
    EXPECT_EQ(stored[0].ProductId, 0);
    EXPECT_EQ(stored[0].CustomerId, 0);
    EXPECT_EQ(stored[0].WeighingTypeId, -1);
    EXPECT_TRUE(stored[0].MultiWeighing);
    EXPECT_EQ(stored[0].FileName, QStringLiteral("b_described.vrt"));
    EXPECT_EQ(stored[0].Description, QStringLiteral("Kwit zbożowy"));
    EXPECT_EQ(stored[0].Station, QStringLiteral("STAN1"));
}

TEST_F(CustomTickets, ASearchChoosesAProductAndAnEmptyCustomerListStoresNothing)
{
    TFormAdditionalTicket w(nullptr, options->Options.get());
    w.EdtSearch->setText(QStringLiteral("psz"));
    EXPECT_FALSE(w.chbAddToAll_Prod->isChecked());
    EXPECT_TRUE(w.DBGridProd->isEnabled());
    // Called directly, so the row is in the list before OK is pressed. No row is picked by hand:
    // product 5 comes from the search result alone.
    w.RunSearch();
    w.AkcOkExecute();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].ProductId, 5);
    w.pcMain->setCurrentIndex(1);
    w.chbAddToAll_Cust->setChecked(false);
    // "All customers" is off and no customer is listed, so there is nothing to assign and the
    // count stays at the 1 from the product page.
    w.AkcOkExecute();
    EXPECT_EQ(stored.size(), 1u);
}

// The window is worked from the keyboard: Down from the search into the list, Enter
// on to the template, Enter again to OK.
TEST_F(CustomTickets, TheKeyboardLeadsFromTheSearchToOk)
{
    TFormAdditionalTicket w(nullptr, options->Options.get());
    w.show();
    // Focus and key events are only meaningful once the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.EdtSearch->setFocus();
    w.EdtSearch->setText(QStringLiteral("psz"));
    w.RunSearch();
    ASSERT_TRUE(w.DBGridProd->isEnabled());
    QTest::keyClick(w.EdtSearch, Qt::Key_Down);
    EXPECT_TRUE(w.DBGridProd->hasFocus());
    EXPECT_EQ(w.DBGridProd->currentIndex().row(), 0);
    QTest::keyClick(w.DBGridProd, Qt::Key_Return);
    EXPECT_TRUE(w.CmbBoxTemplate->hasFocus());
    QTest::keyClick(w.CmbBoxTemplate, Qt::Key_Return);
    EXPECT_TRUE(w.BtnOk->hasFocus());
}
