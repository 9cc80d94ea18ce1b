// The vehicle chooser over the plates of stored weighings, the manual-mass window,
// the data-set picker and the self-closing message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <QTreeWidget>

#include "core/vykResources.h"
#include "dictionaries/dictData.h"
#include "weighing/sidewin/frmChooseCar.h"
#include "weighing/sidewin/frmCustomMass.h"
#include "weighing/support/SideWindowsFixture.h"

// The plates are stored once for the whole suite, so its tests may read the weighings but must not
// change them.
class ChooseCar : public SideWindowsTest
{
protected:
    static void SetUpTestSuite()
    {
        SideWindowsTest::SetUpTestSuite();
        exec(QStringLiteral("delete from WAZENIA"));
        int id = 900000;
        // Odd IDs get a date in January and even ones in February. Counting from 900001, AB124 and
        // the second CD456 fall in February and the other three in January; the date filter test
        // depends on this.
        for (const char *p : {"AB123", "AB124", "CD456", "CD456", "EF789"}) {
            ++id;
            exec(QStringLiteral("insert into WAZENIA (ID, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, DATA_WJAZD) values "
                                "(%1, 3, '%2', '%3')")
                     .arg(id)
                     .arg(QLatin1String(p))
                     .arg(id % 2 ? QStringLiteral("2026-01-10 10:00") : QStringLiteral("2026-02-10 10:00")));
        }
        // Marked as deleted, this plate must not appear in any of the lists.
        exec(QStringLiteral("insert into WAZENIA (ID, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, USUNIETY) values "
                            "(900100, 3, 'GONE1', 1)"));
    }
    // Opens a chooser over the given edit and runs its first search at once. The window is owned
    // by the returned pointer, so deletion on close is switched off; otherwise it would be deleted
    // twice. The edit and the filter belong to the caller and must outlive the window.
    std::unique_ptr<TFormChooseCar> chooser(QLineEdit &target, bool multi, const TElemFilterItem *filter = nullptr)
    {
        auto w = std::make_unique<TFormChooseCar>(nullptr, &target, filter, multi);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        w->SearchBox()->Fire(); // what the timer does 300 ms after showing
        return w;
    }
    static QStringList numbers(TFormChooseCar &w)
    {
        QStringList l;
        // Rows may be fetched in portions, so all are read before they are counted.
        w.Query()->FetchAll();
        for (int r = 0; r < w.Query()->RecordCount(); ++r)
            l << w.List()->Value(r, QStringLiteral("NR_REJ")).AsString();
        return l;
    }
};

// A single number in the edit becomes the search text, and OK replaces it with the plate of the
// current row.
TEST_F(ChooseCar, OneNumberStartsTheSearch)
{
    QLineEdit target(QStringLiteral("AB12"));
    auto w = chooser(target, false);
    EXPECT_EQ(w->EdtSearch->text(), QStringLiteral("AB12"));
    EXPECT_EQ(numbers(*w), QStringList({QStringLiteral("AB123"), QStringLiteral("AB124")}));
    EXPECT_TRUE(w->LastStart.IsNull());
    EXPECT_TRUE(w->LastStop.IsNull());
    // Goes to the second of the two rows found, AB124.
    w->List()->Move(2);
    w->AkcOkExecute();
    EXPECT_EQ(target.text(), QStringLiteral("AB124"));
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

// CD456 has two weighings and is listed once; GONE1 is left out.
TEST_F(ChooseCar, EveryPlateOnceWithoutDeletedOnes)
{
    QLineEdit target;
    auto w = chooser(target, false);
    EXPECT_EQ(numbers(*w), QStringList({QStringLiteral("AB123"), QStringLiteral("AB124"), QStringLiteral("CD456"),
                                        QStringLiteral("EF789")}));
}

// The edit is split at the semicolons and its empty and blank parts are dropped, leaving two
// numbers.
TEST_F(ChooseCar, MultiSelectKeepsTheNumbersOfTheEdit)
{
    QLineEdit target(QStringLiteral("AB123;;CD456; "));
    auto w = chooser(target, true);
    EXPECT_TRUE(w->EdtSearch->text().isEmpty());
    EXPECT_EQ(w->Selection, QStringList({QStringLiteral("AB123"), QStringLiteral("CD456")}));
    // With no row selected, OK writes back just the numbers taken from the edit.
    w->Grid->clearSelection();
    w->AkcOkExecute();
    EXPECT_EQ(target.text(), QStringLiteral("AB123;CD456"));
}

TEST_F(ChooseCar, MultiSelectAddsTheSelectedRows)
{
    QLineEdit target(QStringLiteral("AB123"));
    auto w = chooser(target, true);
    EXPECT_EQ(w->Selection, QStringList{QStringLiteral("AB123")});
    // An empty search brings back all four plates, so the row numbers used below are valid.
    w->EdtSearch->setText(QString());
    w->SearchBox()->Fire();
    w->Grid->clearSelection();
    // Model rows count from 0, so 3 is EF789 and 2 is CD456. Select without Clear adds to the
    // selection. The lower row is selected first, yet the plates are written in list order after
    // the number already held.
    w->Grid->selectionModel()->select(w->List()->Model()->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w->Grid->selectionModel()->select(w->List()->Model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w->AkcOkExecute();
    EXPECT_EQ(target.text(), QStringLiteral("AB123;CD456;EF789"));
}

// Two numbers make no search text, so the whole list is shown and OK writes its current row, the
// first; CD456 is lost from the edit.
TEST_F(ChooseCar, SingleModeWithSeveralNumbersWritesOne)
{
    QLineEdit target(QStringLiteral("AB123;CD456"));
    auto w = chooser(target, false);
    EXPECT_TRUE(w->EdtSearch->text().isEmpty());
    w->AkcOkExecute();
    EXPECT_EQ(target.text(), QStringLiteral("AB123"));
}

// The same dates are ignored while the filter is inactive and bound the list once it is active.
TEST_F(ChooseCar, ActiveFilterBoundsTheDates)
{
    TElemFilterItem filter;
    filter.DateFrom = QDateTimeToDelphi(QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    filter.DateTo = QDateTimeToDelphi(QDateTime(QDate(2026, 2, 28), QTime(23, 59)));
    filter.IsActive = false;
    QLineEdit target;
    {
        auto w = chooser(target, false, &filter);
        EXPECT_TRUE(w->LastStart.IsNull());
        EXPECT_EQ(numbers(*w).size(), 4);
    }
    filter.IsActive = true;
    // A new window is opened with the changed filter. CD456 stays through its February weighing,
    // while AB123 and EF789 were weighed in January alone.
    auto w = chooser(target, false, &filter);
    EXPECT_FALSE(w->LastStart.IsNull());
    EXPECT_EQ(numbers(*w), QStringList({QStringLiteral("AB124"), QStringLiteral("CD456")}));
}

// With no row to take, OK neither closes the window nor touches the edit.
TEST_F(ChooseCar, OkOnAnEmptyListDoesNothing)
{
    QLineEdit target(QStringLiteral("ZZZ"));
    auto w = chooser(target, false);
    w->AkcOkExecute();
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_EQ(target.text(), QStringLiteral("ZZZ"));
}

// ---- the manual-mass window --------------------------------------------------------

class CustomMass : public WeighingTest
{
protected:
    void SetUp() override
    {
        WeighingTest::SetUp();
        // Copied before the handler is replaced, because the handlers are shared and the new one
        // points to this fixture.
        saved = sidewin::Messages();
        sidewin::Messages().Warn = [this](const QString &t) { warnings << t; };
    }
    void TearDown() override
    {
        sidewin::Messages() = saved;
        WeighingTest::TearDown();
    }
    QStringList warnings;
    sidewin::TSideMessages saved;
};

TEST_F(CustomMass, TonnesRoundedToTheDivision)
{
    opt().MassUnitIdx = 2;       // t
    opt().ScaleDivisionIdx = 5;  // 20 kg
    TItemValueDbl v;
    v.Mode = 1;
    TFormCustomMass w(nullptr, &opt(), &v);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    EXPECT_EQ(w.edtMass->decimals(), 2);
    EXPECT_EQ(w.LblUnit->text(), opt().GetMassUnitName());
    w.edtMass->setDecimals(3); // so the operator's 1.234 reaches the check
    w.edtMass->setValue(1.234);
    w.AkcOkExecute();
    EXPECT_EQ(warnings, QStringList{strtxtValCorrectionMass});
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(w.edtMass->value(), 1.24);
    w.AkcOkExecute();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The result is in kilograms although the window works in tonnes.
    EXPECT_EQ(v.Mass, 1240);
    EXPECT_EQ(v.Pieces, 0);
}

// In mode 2 the number typed is a count of pieces: 12 pieces of 2.5 kg give a mass of 30, and the
// count and the piece mass are handed back with it.
TEST_F(CustomMass, PiecesOfAProduct)
{
    TItemValueDbl v;
    v.Mode = 2;
    v.ProductId = 7;
    TFormCustomMass w(nullptr, &opt(), &v, 0, TDecimal::FromString(QStringLiteral("2.5")));
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    EXPECT_EQ(w.edtMass->decimals(), 0);
    EXPECT_FALSE(w.LblUnit->isVisible());
    // Either decimal separator is accepted, so the test doesn't depend on the regional settings.
    EXPECT_TRUE(w.lblItemOneMass->text().contains(QStringLiteral("2.500")) ||
                w.lblItemOneMass->text().contains(QStringLiteral("2,500")));
    w.edtMass->setValue(12);
    w.AkcOkExecute();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(v.Mass, 30);
    EXPECT_EQ(v.Pieces, 12);
    EXPECT_EQ(v.UnitMass, TDecimal::FromString(QStringLiteral("2.5")));
}

// Two inputs give no mass: 5 pieces with a piece mass of 0, and a mass left at 0. In both cases OK
// leaves the window unaccepted and gives no warning.
TEST_F(CustomMass, NothingWithoutAValueOrAPieceMass)
{
    TItemValueDbl v;
    v.Mode = 2;
    TFormCustomMass w(nullptr, &opt(), &v, 0, 0);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    w.edtMass->setValue(5);
    w.AkcOkExecute();
    EXPECT_NE(w.result(), QDialog::Accepted);
    TItemValueDbl m;
    m.Mode = 1;
    TFormCustomMass z(nullptr, &opt(), &m);
    z.setAttribute(Qt::WA_DeleteOnClose, false);
    z.show();
    z.AkcOkExecute(); // 0
    EXPECT_NE(z.result(), QDialog::Accepted);
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(CustomMass, TimeStartsAtTheNearestMinute)
{
    TItemValueDbl v;
    v.Mode = 1;
    v.DateTime = QDateTimeToDelphi(QDateTime(QDate(2026, 5, 6), QTime(10, 15, 40)));
    TFormCustomMass w(nullptr, &opt(), &v);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    // 10:15:40 is nearer to 10:16 than to 10:15, and the edit shows whole minutes.
    EXPECT_EQ(w.dtpTime->time(), QTime(10, 16));
    w.dtpDate->setDate(QDate(2026, 5, 7));
    w.dtpTime->setTime(QTime(8, 30));
    w.edtMass->setValue(1000);
    w.AkcOkExecute();
    // OK writes the date and time from the two edits back into the value, replacing the time it
    // came with.
    EXPECT_EQ(DelphiToQDateTime(v.DateTime), QDateTime(QDate(2026, 5, 7), QTime(8, 30)));
}

TEST_F(CustomMass, DataSetPickerNeedsASelectedRow)
{
    std::vector<TCardRec> records(2);
    records[0].CardNumber = QStringLiteral("K-1");
    records[0].DataSetId = QStringLiteral("Z1");
    records[0].CustomerName = QStringLiteral("Rolnik");
    records[0].TabCode[0] = QStringLiteral("P1");
    records[0].TabValue[0] = QStringLiteral("Pszenica");
    records[1].CardNumber = QStringLiteral("K-2");
    // Starts with a number that is no valid row, so the test can see that OK clears the list even
    // when nothing is selected.
    QList<int> result{99};
    TFormCmbAssembly w(nullptr, 10, 20, records, &result, &opt());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    EXPECT_EQ(w.lvAssembly->topLevelItemCount(), 2);
    // The code and value of the record's first table entry are joined with a blank in this column.
    EXPECT_EQ(w.lvAssembly->topLevelItem(0)->text(3), QStringLiteral("P1 Pszenica"));
    w.lvAssembly->clearSelection();
    w.AkcOkExecute();
    EXPECT_TRUE(result.isEmpty());
    EXPECT_TRUE(w.isVisible());
    w.lvAssembly->topLevelItem(1)->setSelected(true);
    w.AkcOkExecute();
    // The result holds the position of the record, counted from 0, so the second row gives 1.
    EXPECT_EQ(result, QList<int>{1});
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(CustomMass, BigMessageClosesItself)
{
    TFormBigInfoBarier w(nullptr, 4000, strtxtDifferentTypeOfScale);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(w.Timer->interval(), 4000);
    w.show();
    EXPECT_TRUE(w.Timer->isActive());
    EXPECT_EQ(w.LblInfo->text(), strtxtDifferentTypeOfScale);
    // An interval of 0 lets the timer fire as soon as events are processed, without the
    // four-second wait.
    w.Timer->setInterval(0);
    w.Timer->start();
    // The loop is bounded, so a window that fails to close ends in a failed check and not in an
    // endless test.
    for (int i = 0; i < 20 && w.isVisible(); ++i)
        QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
}
