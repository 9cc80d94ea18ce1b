// The fiscal receipt list over stored receipts of weighings: the search by period,
// number and customer (the customer of the receipt's weighing), the lines that follow
// the current receipt, and a deletion that only marks the receipt.

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "core/vykResources.h"
#include "core/vykDbModel.h"
#include "invoices/prices/frmFiscalList.h"
#include "invoices/support/InvoicesFixture.h"
#include "support/WindowDriver.h"

using vyktest::TBoxAnswer;

// Seeds three receipts on two weighings and drives the receipt window through its own widgets. The
// rows are inserted once and the static ids let later tests reuse them, so a test that changes
// shared rows affects those that run after it. Open has to come first in a test, because Search
// works on the window held in form.
class FiscalList : public InvoicesDbTest
{
protected:
    void SetUp() override
    {
        InvoicesDbTest::SetUp();
        // Zero means nothing is seeded yet. Later tests in the same process skip the block, so the
        // fixed ids 7001 to 7003 are inserted one time.
        if (weighingA == 0) {
            weighingA = StoreWeighing();
            weighingB = StoreWeighing({102, 202, 30000, 10000});
            const QString day = QDate(2025, 6, 10).toString(Qt::ISODate);
            receipt(7001, 501, "123.45", weighingA, day + " 08:00");
            receipt(7002, 502, "10.00", weighingB, day + " 23:59:59.5"); // the day's last second
            receipt(7003, 503, "5.00", weighingA, QDate(2025, 6, 11).toString(Qt::ISODate) + " 00:00");
            receiptLine(7101, 7001, 1, "Piasek", "0.05", "2000", "100.37", 23, "A");
            receiptLine(7102, 7001, 2, "Transport", "23.08", "1", "23.08", 23, "A");
            receiptLine(7103, 7002, 1, "Żwir", "0.10", "100", "10.00", 8, "B");
        }
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down. If no window was opened the
        // QPointer gives null, and deleting null does nothing.
        delete form.data();
        InvoicesDbTest::TearDown();
    }
    // The sum is pasted in unquoted as a number, so it needs a decimal point, while the time is
    // quoted text. USUNIETY starts at 0, the state in which the list shows a receipt.
    static void receipt(int id, int number, const char *sum, int weighing, const QString &at)
    {
        exec(QStringLiteral("insert into PARAGONY (ID, NR_PARAGONU, ID_USER, CENA_SUMA, USUNIETY, DATA, ID_WAZENIA) "
                            "values (%1, %2, 2, %3, 0, '%4', %5)")
                 .arg(id)
                 .arg(number)
                 .arg(QString::fromLatin1(sum), at)
                 .arg(weighing));
    }
    // Price, quantity and sum go in as bare numbers. The name is read as UTF-8 because of letters
    // such as the Ż in Żwir.
    static void receiptLine(int id, int receipt, int lp, const char *name, const char *price, const char *qty,
                            const char *sum, int vat, const char *ptu)
    {
        exec(QStringLiteral("insert into PARAGONY_POZYCJE (ID, ID_PARAGON, LP, NAZWA, CENA_JEDN, ILOSC, SUMA, VAT, PTU) "
                            "values (%1, %2, %3, '%4', %5, %6, %7, %8, '%9')")
                 .arg(id)
                 .arg(receipt)
                 .arg(lp)
                 .arg(QString::fromUtf8(name), QString::fromLatin1(price), QString::fromLatin1(qty),
                      QString::fromLatin1(sum))
                 .arg(vat)
                 .arg(QString::fromLatin1(ptu)));
    }
    TFormFiscalList *Open()
    {
        form = new TFormFiscalList(nullptr, &opt());
        // Closing must not free the window, since TearDown deletes it.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        return form;
    }
    // Fills in the filters, presses the find button and returns the number of rows found. An empty
    // number and customer 0 leave those filters off; the customer id travels in the edit's Tag
    // property, not in its text.
    int Search(const QDate &from, const QDate &to, const QString &number = QString(), int customer = 0)
    {
        form->dtpDateStart->setDate(from);
        form->dtpDateStop->setDate(to);
        form->edtNbr->setText(number);
        form->edtCustomer->setProperty("Tag", customer);
        form->BtnFind->click();
        return form->DsFiscalList->rowCount();
    }
    QString Cell(QTableView *grid, int row, int column) { return grid->model()->index(row, column).data().toString(); }

    static inline int weighingA = 0, weighingB = 0;
    QPointer<TFormFiscalList> form;
};

TEST_F(FiscalList, TheSearchCoversWholeDaysNumbersAndCustomers)
{
    Open();
    EXPECT_EQ(form->windowTitle(), "Lista paragonów");
    EXPECT_FALSE(form->actFVAdd->isEnabled());
    // One day: from its midnight up to the next one, its last second included.
    ASSERT_EQ(Search(QDate(2025, 6, 10), QDate(2025, 6, 10)), 2);
    // 502 is stamped 23:59:59.5 and 501 08:00 on the same day, so 502 takes row 0.
    EXPECT_EQ(Cell(form->gridFiscalList, 0, 0), "502"); // newest first
    EXPECT_EQ(Cell(form->gridFiscalList, 1, 0), "501");
    EXPECT_EQ(Cell(form->gridFiscalList, 1, 3), "Budex S.A.");
    EXPECT_EQ(Cell(form->gridFiscalList, 1, 5), "00-001 Warszawa");
    // Receipt 503, stamped 00:00 on 11 June, was outside the one-day search and comes in once the
    // end date moves to the 11th.
    EXPECT_EQ(Search(QDate(2025, 6, 10), QDate(2025, 6, 11)), 3);
    EXPECT_EQ(Search(QDate(2025, 6, 10), QDate(2025, 6, 11), QStringLiteral("503")), 1);
    // Customer 102 belongs to weighingB, which carries receipt 502 alone.
    EXPECT_EQ(Search(QDate(2025, 6, 10), QDate(2025, 6, 11), QString(), 102), 1);
    EXPECT_EQ(Cell(form->gridFiscalList, 0, 3), "Jan Rolnik");
    EXPECT_EQ(Search(QDate(2025, 6, 12), QDate(2025, 6, 12)), 0);
    // The invoice of a receipt's weighing.
    exec(QStringLiteral("update WAZENIA set FV_NUMER = 'FV/77/2025' where ID = %1").arg(weighingB));
    // Searched again so that the grid reads the changed weighing; row 0 is 502, the receipt of
    // weighingB.
    ASSERT_EQ(Search(QDate(2025, 6, 10), QDate(2025, 6, 10)), 2);
    EXPECT_EQ(Cell(form->gridFiscalList, 0, 6), "FV/77/2025");
    // The weighing is shared with the other tests, so the invoice number is taken off again.
    exec(QStringLiteral("update WAZENIA set FV_NUMER = null where ID = %1").arg(weighingB));
}

TEST_F(FiscalList, TheLinesFollowTheReceipt)
{
    Open();
    ASSERT_EQ(Search(QDate(2025, 6, 10), QDate(2025, 6, 10)), 2);
    // After a search the first row is current without any click: 502, with its single line.
    ASSERT_EQ(form->DsFiscalDetal->rowCount(), 1);
    EXPECT_EQ(Cell(form->gridFiscalDetal, 0, 0), "Żwir");
    form->actNext->trigger();
    EXPECT_EQ(Cell(form->gridFiscalList, form->gridFiscalList->currentIndex().row(), 0), "501");
    ASSERT_EQ(form->DsFiscalDetal->rowCount(), 2);
    EXPECT_EQ(Cell(form->gridFiscalDetal, 0, 0), "Piasek");
    EXPECT_EQ(Cell(form->gridFiscalDetal, 1, 0), "Transport");
    // Trimmed so that blanks stored around the letter do not matter.
    EXPECT_EQ(Cell(form->gridFiscalDetal, 1, 5).trimmed(), "A");
    form->actFirst->trigger();
    // Back from two lines to one: the lines of 501 are replaced, not added to.
    EXPECT_EQ(form->DsFiscalDetal->rowCount(), 1);
}

TEST_F(FiscalList, ADeletionOnlyMarksTheReceipt)
{
    Open();
    {
        TBoxAnswer boxes(QMessageBox::Yes);
        form->actDel->trigger(); // nothing searched: nothing to delete
        // Yes was ready as the answer, but with no current receipt the question is not even asked.
        EXPECT_TRUE(boxes.Texts.isEmpty());
    }
    ASSERT_EQ(Search(QDate(2025, 6, 11), QDate(2025, 6, 11)), 1);
    {
        TBoxAnswer boxes(QMessageBox::No);
        form->actDel->trigger();
        EXPECT_EQ(boxes.Texts, QStringList{strtxtDelConfirmQuestion});
    }
    // Answering No keeps the receipt in the list.
    EXPECT_EQ(form->DsFiscalList->rowCount(), 1);
    {
        TBoxAnswer boxes(QMessageBox::Yes);
        form->actDel->trigger();
    }
    EXPECT_EQ(form->DsFiscalList->rowCount(), 0);
    // The row is still in the table with its number and the flag at 1. It stays marked, so a test
    // that counts 503 has to run before this one.
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY || '|' || NR_PARAGONU from PARAGONY where ID = 7003")), "1|503");
}
