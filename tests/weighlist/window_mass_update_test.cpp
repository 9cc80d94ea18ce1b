// A stored weighing opened in the weighing window for a mass update: the window's
// measurement goes to the weighing list's update of that weighing (first, second,
// single), the rows keep their ids and get the new mass and net with a change-log
// row; a refused update changes nothing and nothing after it runs; without the
// weighing list the update is refused as not built.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "core/vykResources.h"
#include "station/StationAssembly.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/support/WeighingWindowFixture.h"
#include "weighing/window/WeighingMassUpdate.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;

namespace {

// Drives the controller without a real measurement: the hook notes the kind and the id of each
// start, and the tests then supply the reading themselves. The store helpers create a weighing
// through the ordinary path, and updateMass measures it again.
class WindowMassUpdate : public WeighingWindowTest
{
protected:
    void SetUp() override
    {
        WeighingWindowTest::SetUp();
        exec(QStringLiteral("delete from LOGS_ZMIANY"));
        exec(QStringLiteral("delete from LOGS"));
        AssembleStation();
        // Set after the base SetUp. Returning true reports the measurement as started, so the
        // request goes on to the confirming step.
        ctl->Hooks.StartMeasurement = [this](int kind, int updateId) {
            started << kind;
            updateIds << updateId;
            return true;
        };
    }
    void TearDown() override
    {
        // The updater is reached through a shared reference that outlives the test, so it is
        // emptied here to keep later tests from inheriting it.
        WeighingMassUpdater() = TMassUpdater();
        WeighingWindowTest::TearDown();
    }
    // A weighing stored the ordinary way: first (and second) or single.
    int storeFirst(double entryMass)
    {
        entry(QStringLiteral("WX 1234A"), ModeFirst);
        ctl->DoMeasure(RequestScale);
        // EXPECT is used because GoogleTest's fatal ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(confirm(entryMass)) << errors.join(QLatin1Char('|')).toStdString();
        // The controller may no longer hold the id after the save. The highest id is then taken,
        // which relies on the new row having it.
        return ctl->StoredId() > 0 ? ctl->StoredId() : scalarInt(QStringLiteral("select max(ID) from WAZENIA"));
    }
    int storeSecond(double entryMass, double exitMass)
    {
        const int id = storeFirst(entryMass);
        // The second weighing completes the open first one, so the row and its id stay the same.
        EXPECT_TRUE(ctl->LoadFirstWeighing(id));
        entry(QStringLiteral("WX 1234A"), ModeSecond);
        ctl->DoMeasure(RequestScale);
        EXPECT_TRUE(confirm(exitMass)) << errors.join(QLatin1Char('|')).toStdString();
        return id;
    }
    int storeSingle(double gross, double tare)
    {
        // The tare is typed in with the entry and the gross is the mass measured, the reverse of a
        // plain first weighing, where nothing but the measured mass is given.
        entry(QStringLiteral("WX 1234A"), ModeSingle, tare);
        ctl->DoMeasure(RequestScale);
        EXPECT_TRUE(confirm(gross)) << errors.join(QLatin1Char('|')).toStdString();
        return scalarInt(QStringLiteral("select max(ID) from WAZENIA"));
    }
    // What the window's StartMassUpdate and a confirmed reading do with the controller.
    bool updateMass(int id, double mass)
    {
        // The ids are set before the measurement is requested, since the request must pass this id
        // on to the hook as the weighing to update.
        ctl->MassUpdateId = id;
        ctl->LoadedFirstId = id;
        EXPECT_EQ(ctl->Module()->LoadWeighing(id, 0, ctl->Record()), 1);
        // The store helpers have already started measurements; without clearing, the exact
        // comparisons of kinds and ids would see those too.
        started.clear();
        updateIds.clear();
        printed.clear();
        ctl->DoMeasure(RequestScale);
        EXPECT_EQ(updateIds, QList<int>({id})) << errors.join(QLatin1Char('|')).toStdString();
        opt().CurrentMass = mass;
        const bool ok = ctl->SaveMeasuredWeighing(ctl->MeasureKind(), 0, id, false);
        // The follow-up steps run after a successful save, while the request is finished in both
        // cases. A refused update therefore leaves the follow-up undone but no request pending.
        if (ok)
            ctl->AfterWeighingSaved();
        ctl->FinishRequest();
        return ok;
    }
    int changeLogRows(int id)
    {
        return scalarInt(QStringLiteral("select count(*) from LOGS_ZMIANY where ID_WAZENIA = %1").arg(id));
    }
    QList<int> updateIds;
};

TEST_F(WindowMassUpdate, TheStoredWeighingGetsTheNewMassInPlace)
{
    // The column names the mass that is replaced. A second weighing gets a new exit mass, so its
    // net is 30000 - 11000 = 19000; a single one gets a new gross against the stored tare, 28000 -
    // 8000 = 20000. A first weighing has no net yet, and -1 skips that check.
    struct TCase
    {
        const char *Name;
        int Kind;      // record kind
        double Mass1;  // first: entry; second: entry; single: gross
        double Mass2;  // second: exit; single: tare
        double Update; // the mass measured again
        const char *Column;
        double Net;    // after the update (-1: none)
    } cases[] = {
        {"first", TWeighingItem::KindFirst, 30000, 0, 31500, "CIEZAR_WJAZD", -1},
        {"second", TWeighingItem::KindSecond, 30000, 12000, 11000, "CIEZAR_WYJAZD", 19000},
        {"single", TWeighingItem::KindSingle, 30000, 8000, 28000, "CIEZAR_WJAZD", 20000},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts with an empty table, so the ids and the row count belong to that case
        // alone.
        exec(QStringLiteral("delete from WAZENIA"));
        const int id = c.Kind == TWeighingItem::KindFirst    ? storeFirst(c.Mass1)
                       : c.Kind == TWeighingItem::KindSecond ? storeSecond(c.Mass1, c.Mass2)
                                                             : storeSingle(c.Mass1, c.Mass2);
        ASSERT_GT(id, 0);
        // Counted after storing, so that an update which inserted a row instead of changing the
        // stored one would show.
        const int rows = scalarInt(QStringLiteral("select count(*) from WAZENIA"));
        ASSERT_TRUE(updateMass(id, c.Update)) << errors.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(started, QList<int>({MeasureKindOfRecordKind(c.Kind)}));
        EXPECT_DOUBLE_EQ(col(id, QString::fromLatin1(c.Column)).toDouble(), c.Update);
        if (c.Net >= 0) {
            EXPECT_DOUBLE_EQ(col(id, QStringLiteral("NETTO")).toDouble(), c.Net);
        }
        EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA")), rows); // no new row
        EXPECT_EQ(ctl->Steps.first(), QStringLiteral("store"));
        EXPECT_GT(changeLogRows(id), 0); // the list's change log has the old and new mass
        EXPECT_EQ(ctl->MassUpdateId, 0); // the window is reset after the update
    }
}

TEST_F(WindowMassUpdate, AFirstWeighingWithoutEntryDateGetsTheTimeOfTheUpdate)
{
    const int id = storeFirst(30000);
    // An old date in the table makes the result clear: if the update left the stored date alone,
    // the year would read 2020.
    exec(QStringLiteral("update WAZENIA set DATA_WJAZD = '2020-01-01 00:00' where ID = %1").arg(id));
    ctl->MassUpdateId = id;
    ctl->LoadedFirstId = id;
    ASSERT_EQ(ctl->Module()->LoadWeighing(id, 0, ctl->Record()), 1);
    // Clears the date in the loaded record, not in the table. The steps of updateMass are written
    // out in this test because that helper loads the record again and would bring the date back.
    ctl->Record().EntryDate = 0;
    ctl->DoMeasure(RequestScale);
    opt().CurrentMass = 30500;
    ASSERT_TRUE(ctl->SaveMeasuredWeighing(MeasureFirst, 0, id, false)) << errors.join(QLatin1Char('|')).toStdString();
    // The column argument is an SQL expression here. The check depends on the machine's clock
    // being set to 2026 or later.
    EXPECT_GE(col(id, QStringLiteral("extract(year from DATA_WJAZD)")).toInt(), 2026);
}

TEST_F(WindowMassUpdate, ARefusedUpdateChangesNothingAndStopsThere)
{
    const int id = storeSecond(30000, 12000);
    // Booked by a direct update, which leaves no change-log row, so the count of zero at the end
    // speaks for the refused update alone.
    exec(QStringLiteral("update WAZENIA set CZY_ZAKSIEGOWANO = 1 where ID = %1").arg(id)); // booked
    // Storing the weighing may have filled these lists, and the checks below are about the update;
    // printed is cleared inside updateMass.
    exported.clear();
    signalled.clear();
    errors.clear();
    EXPECT_FALSE(updateMass(id, 9000));
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("CIEZAR_WYJAZD")).toDouble(), 12000);
    // Still 30000 - 12000 = 18000; an accepted update to 9000 would have given 21000.
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("NETTO")).toDouble(), 18000);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(strtxtWeighList_004)) << errors[0].toStdString();
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(exported.isEmpty());
    EXPECT_FALSE(ctl->Steps.contains(QStringLiteral("reset")));
    EXPECT_EQ(ctl->MassUpdateId, id); // the weighing stays open for another try
    EXPECT_EQ(changeLogRows(id), 0);
}

TEST_F(WindowMassUpdate, WithoutTheWeighingListTheMassIsNotUpdated)
{
    const int id = storeFirst(30000);
    // Removes the updater after the station was assembled, leaving an empty one as in a station
    // without the weighing list.
    WeighingMassUpdater() = TMassUpdater();
    EXPECT_FALSE(updateMass(id, 31000));
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("CIEZAR_WJAZD")).toDouble(), 30000);
    // The message may arrive as a warning or as an error; either is accepted.
    EXPECT_TRUE(warnings.contains(strtxtWeighingMassNotUpdated) || errors.contains(strtxtWeighingMassNotUpdated));
}

TEST_F(WindowMassUpdate, TheWindowLocksItsDataPanelsDuringAnUpdate)
{
    const int id = storeFirst(30000);
    TFormDoubleWeight *w = TFormDoubleWeight::Create(nullptr, &opt());
    // The test deletes the window itself at the end, so closing it must not delete it as well.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(w->IsReady());
    w->show();
    w->StartMassUpdate(id);
    EXPECT_EQ(w->Controller().MassUpdateId, id);
    // The plate comes from the stored weighing, which shows that the window loaded the row and did
    // not just note its id.
    EXPECT_EQ(w->EdtCarNbr->text(), QStringLiteral("WX 1234A"));
    EXPECT_FALSE(w->PnlCarNbr->isEnabled());
    EXPECT_FALSE(w->ScrollBoxFields->isEnabled());
    // An id of 0 ends the update, and the panels locked for it can be used again.
    w->StartMassUpdate(0);
    EXPECT_TRUE(w->PnlCarNbr->isEnabled());
    EXPECT_TRUE(w->ScrollBoxFields->isEnabled());
    delete w;
}

} // namespace
