// The pallet and belt weighing window over a station database: the checks before a
// save as a table, a new pallet weighing (a single weighing with tare 0), a new belt
// weighing (first and second weighing at once) on the list of its scale kind, an
// edit through the list's data module, and a failed save that is shown.
#include "weighlist/support/WeighListFixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QTimeEdit>

#include "core/vykResources.h"
#include "support/WindowDriver.h"
#include "weighlist/frmWeighingCustom.h"

// The tests drive the real window against the station database: a caller's item goes in, the
// editors are filled, and the outcome is read back from the item, the WAZENIA row and the
// collected message boxes. SetUp provides one pallet scale and one belt scale beside the sample
// rows. The item is shared by pointer, so it must outlive its window, and a saved id in it lets a
// second window edit the same row.
class WeighListPalletWindow : public WeighListDbTest
{
protected:
    void SetUp() override
    {
        WeighListDbTest::SetUp();
        insertSampleRegister();
        // Level 1 passes the rights checks without a HasRight function; the failed-save test
        // lowers the level later.
        current.Level = 1;
        // New weighings are numbered after the sample rows.
        exec(QStringLiteral("alter sequence GEN_WAZENIA_ID restart with 10000"));
        // TYP_WAGI here is one higher than in the stored weighing: scale type 3 gives 2 in
        // WAZENIA, and 4 gives 3. Without a matching clause the primary key decides, so an
        // existing row 30 is overwritten.
        exec(QStringLiteral("update or insert into WAGI (ID, NAZWA, AKTYWNA, TYP_WAGI) values (30, 'Paletowa', 1, 3)"));
        exec(QStringLiteral("update or insert into WAGI (ID, NAZWA, AKTYWNA, TYP_WAGI) values (40, 'Taśmowa', 1, 4)"));
    }
    std::unique_ptr<TFormWeighingCustom> open(TItemCustomWeighing &item)
    {
        auto w = std::make_unique<TFormWeighingCustom>(nullptr, &item, &opt(), list.get());
        // The unique_ptr owns the window. If closing deleted it too, it would be freed twice.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        return w;
    }
    QString column(int id, const QString &field)
    {
        // The field is pasted into the SQL text, so expressions such as coalesce or cast work as
        // well as column names.
        return scalar(QStringLiteral("select %1 from WAZENIA where ID = %2").arg(field).arg(id));
    }
    // Every message box the window shows is answered and kept.
    vyktest::TBoxAnswer boxes;
};

TEST_F(WeighListPalletWindow, ChecksBeforeASave)
{
    const QDateTime start(QDate(2026, 2, 1), QTime(8, 0));
    struct
    {
        const char *Name;
        int Kind;
        bool Scale;
        int Product;
        double Mass1, Mass2;
        // With -1 the end is 07:59:59, while the larger second mass of 600 keeps the mass check
        // out of that case.
        int EndSecs; // end moment after the start
        const QString *Expected; // null: accepted
    } cases[] = {
        {"belt, equal masses and moments", 2, true, 100, 500, 500, 0, nullptr},
        {"belt, smaller second mass", 2, true, 100, 500, 499, 60, &strtxtMassIncorrectForBelt},
        {"belt, end before start", 2, true, 100, 500, 600, -1, &strtxtDateTimeIncorrectForBelt},
        {"no product", 1, true, 0, 500, 0, 0, &strtxtChooseProduct},
        {"no mass", 1, true, 100, 0, 0, 0, &strtxtChooseMass},
        {"no scale", 1, false, 100, 500, 0, 0, &strtxtChooseScale},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // The deletion stays in force for the rest of the loop, so this case has to come last: a
        // later pallet case would find no scale.
        if (!c.Scale)
            exec(QStringLiteral("delete from WAGI where TYP_WAGI = 3"));
        TItemCustomWeighing item;
        item.Kind = c.Kind;
        item.ProductId = c.Product;
        auto w = open(item);
        w->seMass->setValue(c.Mass1);
        w->seMass2->setValue(c.Mass2);
        w->DT_From->setDate(start.date());
        w->DTH_From->setTime(start.time());
        const QDateTime end = start.addSecs(c.EndSecs);
        w->DT_From2->setDate(end.date());
        w->DTH_From2->setTime(end.time());
        EXPECT_EQ(w->Validate(nullptr), c.Expected ? *c.Expected : QString());
    }
}

TEST_F(WeighListPalletWindow, NewPalletWeighingIsASingleWeighingOnThePalletList)
{
    TItemCustomWeighing item;
    item.Kind = 1;
    item.ProductId = 100;
    item.ProductName = QStringLiteral("Pszenica");
    auto w = open(item);
    // Belt scale 40 is stored as well, so a count of 1 shows that the list is filtered by kind.
    EXPECT_EQ(w->cmbScales->count(), 1);
    w->seMass->setValue(750);
    w->DT_From->setDate(QDate(2026, 2, 3));
    w->DTH_From->setTime(QTime(10, 30));
    ASSERT_TRUE(w->AkcOkExecute()) << boxes.Texts.join(' ').toStdString();
    // The save writes the new id into the caller's item.
    const int id = item.WeighingId;
    ASSERT_GT(id, 0);
    EXPECT_EQ(column(id, QStringLiteral("RODZ_WAZENIA")).toInt(), 3);
    EXPECT_EQ(column(id, QStringLiteral("TYP_WAGI")).toInt(), 2);
    EXPECT_EQ(column(id, QStringLiteral("NR_WAGI")).toInt(), 30);
    EXPECT_EQ(column(id, QStringLiteral("NETTO")).toDouble(), 750);
    EXPECT_EQ(column(id, QStringLiteral("coalesce(TARA_SAMOCHODU, 0)")).toDouble(), 0);
    EXPECT_EQ(column(id, QStringLiteral("REJESTRACJA_SAMOCHODU")), QStringLiteral("- - -"));
    EXPECT_EQ(column(id, QStringLiteral("WARTOSC1")), QStringLiteral("Pszenica"));
    // Only the start is compared because the cast text goes on with seconds and fractions.
    EXPECT_TRUE(column(id, QStringLiteral("cast(DATA_WJAZD as varchar(24))")).startsWith(QStringLiteral("2026-02-03 10:30")));
    EXPECT_EQ(item.Mass2, 0);
}

TEST_F(WeighListPalletWindow, NewBeltWeighingIsCompletedAtOnceAndEditedThroughTheList)
{
    TItemCustomWeighing item;
    item.Kind = 2;
    item.ProductId = 100;
    item.ProductName = QStringLiteral("Pszenica");
    {
        auto w = open(item);
        w->seMass->setValue(100);
        w->seMass2->setValue(1300);
        ASSERT_TRUE(w->AkcOkExecute()) << boxes.Texts.join(' ').toStdString();
    }
    const int id = item.WeighingId;
    EXPECT_EQ(column(id, QStringLiteral("RODZ_WAZENIA")).toInt(), 2);
    EXPECT_EQ(column(id, QStringLiteral("TYP_WAGI")).toInt(), 3);
    // A belt's net is the second mass less the first: 1300 - 100 = 1200.
    EXPECT_EQ(column(id, QStringLiteral("NETTO")).toDouble(), 1200);
    EXPECT_EQ(list->CountOpenFirstWeighings(), 1); // only the sample's vehicle
    // The edit shows what is stored and writes the new masses back.
    TItemCustomWeighing edit;
    // Kind and id are enough; the window loads the stored masses and scale itself.
    edit.Kind = 2;
    edit.WeighingId = id;
    auto w = open(edit);
    EXPECT_DOUBLE_EQ(w->seMass2->value(), 1300);
    EXPECT_EQ(w->cmbScales->currentData().toInt(), 40);
    w->seMass2->setValue(1500);
    ASSERT_TRUE(w->AkcOkExecute()) << boxes.Texts.join(' ').toStdString();
    EXPECT_EQ(column(id, QStringLiteral("NETTO")).toDouble(), 1400);
    EXPECT_EQ(column(id, QStringLiteral("NR_WAZENIA")), edit.WeighingNumber);
    // The count of 1 belongs to the edit; the new weighing adds no row of this type.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from LOGS where TYP = 4 and ID_WAZENIA = %1").arg(id)), 1);
}

TEST_F(WeighListPalletWindow, AFailedSaveIsShownAndTheWindowStaysOpen)
{
    // An operator without the edit right: the data module refuses the edit.
    TItemCustomWeighing item;
    item.Kind = 1;
    item.ProductId = 100;
    {
        auto w = open(item);
        w->seMass->setValue(80);
        ASSERT_TRUE(w->AkcOkExecute());
    }
    // The rights are withdrawn only after the first save, so the refusal can come from the edit
    // alone.
    current.Level = 2;
    list->HasRight = rights({});
    TItemCustomWeighing edit;
    edit.Kind = 1;
    edit.WeighingId = item.WeighingId;
    auto w = open(edit);
    w->seMass->setValue(90);
    boxes.Texts.clear();
    EXPECT_FALSE(w->AkcOkExecute());
    // This has to stop the test on failure, as the next line reads the first text.
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].contains(strtxtAccessError01));
    EXPECT_EQ(column(item.WeighingId, QStringLiteral("CIEZAR_WJAZD")).toDouble(), 80);
}
