// The stored versions of an edited weighing and its container lists, over the
// sample register: each history entry shows the weighing as it was before that
// change, and the weighing list shows the versions and the containers of the
// weighing under its cursor.
#include "weighlist/support/WeighListFixture.h"

#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

#include "core/vykDbUtils.h"
#include "weighlist/frmWeighList.h"

// Starts each test from a fresh register and adds a way to edit a row together with its change
// record. The row keeps just its latest values, so the older ones a version needs come from the
// records passed to edit().
class WeighListVersions : public WeighListDbTest
{
protected:
    void SetUp() override
    {
        WeighListDbTest::SetUp();
        insertSampleRegister();
        current.Level = 1;
    }
    // An edit as the list's update stores it: the row and its record together.
    void edit(int id, const QString &set, const QList<TWeighingChange> &changes)
    {
        TDbTransaction t;
        InitTransaction(&t);
        t.StartTransaction();
        TDbQuery q;
        // The set clause and the change list are given separately and nothing here compares them.
        // The caller must give the same new values in both, and as old values what the row held
        // until then.
        PrepareQuery(&q, &t, QStringLiteral("update WAZENIA set %1 where ID = %2").arg(set).arg(id));
        q.ExecSQL();
        list->LogWeighingChange(&t, id, QStringLiteral("Edycja ważenia"), changes);
        // The transaction is local to this function, so the edit must be committed here for the
        // later reads through the list module to find it.
        t.Commit();
    }
};

TEST_F(WeighListVersions, EachEntryShowsTheWeighingAsItWasBeforeIt)
{
    edit(7, QStringLiteral("REJESTRACJA_SAMOCHODU = 'WA1', CIEZAR_WYJAZD = 9000"),
         {{QStringLiteral("REJESTRACJA_SAMOCHODU"), QStringLiteral("WA12345"), QStringLiteral("WA1")},
          {QStringLiteral("CIEZAR_WYJAZD"), QStringLiteral("10000.00"), QStringLiteral("9000.00")}});
    // Booking adds a history entry of its own between the two edits, which makes three entries,
    // oldest first: first edit, booking, second edit.
    ASSERT_TRUE(list->SetBooked(false, {7}));
    // The old plate here is WA1, left by the first edit, not the register's WA12345. The records
    // chain this way, so a version can step back from one to the next.
    edit(7, QStringLiteral("REJESTRACJA_SAMOCHODU = 'WA2', DATA_WJAZD = '2026-01-21 07:00'"),
         {{QStringLiteral("REJESTRACJA_SAMOCHODU"), QStringLiteral("WA1"), QStringLiteral("WA2")},
          {QStringLiteral("DATA_WJAZD"), QStringLiteral("2026-01-20 08:00:00"), QStringLiteral("2026-01-21 07:00:00")}});
    const QList<TItemWgtModified> history = list->LoadModifications(7);
    ASSERT_EQ(history.size(), 3);

    TItemSelectedWeighing v(&opt());
    // The row now holds WA2, so this version has to go back over two plate changes: WA2 to WA1,
    // then WA1 to WA12345. The exit mass goes from 9000 back to 10000 by the first edit's record.
    ASSERT_TRUE(list->LoadModificationVersion(history[0].Id, true, v)) << list->LastError.toStdString();
    EXPECT_EQ(v.Id, 7);
    EXPECT_EQ(v.CarNumber, QStringLiteral("WA12345"));
    EXPECT_EQ(v.ExitMass, TDecimal(10000));
    EXPECT_EQ(DelphiToQDateTime(v.EntryDate), QDateTime(QDate(2026, 1, 20), QTime(8, 0)));
    // The state before the first edit does not count as modified, yet it carries the date of a
    // modification.
    EXPECT_FALSE(v.Modified);
    EXPECT_GT(v.ModificationDate, 0);
    // What nothing changed is as stored.
    EXPECT_EQ(v.CustomerName, QStringLiteral("Cegły"));
    EXPECT_EQ(v.EntryMass, TDecimal(10500));

    // Before the booking: the first edit is in, the second is not.
    ASSERT_TRUE(list->LoadModificationVersion(history[1].Id, false, v));
    EXPECT_EQ(v.CarNumber, QStringLiteral("WA1"));
    // The first edit set 9000 and nothing later touched the exit mass, so this is also the value
    // now in the row.
    EXPECT_EQ(v.ExitMass, TDecimal(9000));
    ASSERT_TRUE(list->LoadModificationVersion(history[2].Id, true, v));
    EXPECT_EQ(v.CarNumber, QStringLiteral("WA1"));
    // The second edit moved the entry to 21 January 07:00; its own entry still shows 20 January
    // 08:00.
    EXPECT_EQ(DelphiToQDateTime(v.EntryDate), QDateTime(QDate(2026, 1, 20), QTime(8, 0)));

    // No such entry: an empty record.
    EXPECT_FALSE(list->LoadModificationVersion(0, true, v));
    // The record still held the version loaded just before, so these checks show that a failed
    // load empties it instead of leaving old values behind.
    EXPECT_EQ(v.Id, 0);
    EXPECT_TRUE(v.CarNumber.isEmpty());
}

TEST_F(WeighListVersions, TheListShowsTheVersionAndTheContainersOfItsRow)
{
    exec(QStringLiteral("update or insert into OPAKOWANIA (ID_OPAKOWANIA, KOD, NAZWA, MASA, KONTENER) values "
                        "(501, 'EUR', 'Paleta EUR', 25, 0)"));
    // PRZYJETO_ZWROCONO decides the side: this row with 1 is expected in the taken list with 4
    // pieces, the next one with 0 in the returned list with 2.
    exec(QStringLiteral("insert into WAZENIA_OPAKOWANIA (ID, ID_WAZENIA, ID_OPAKOWANIA, MASA_JEDNOSTKOWA, "
                        "LICZBA_SZTUK, PRZYJETO_ZWROCONO) values (9001, 7, 501, 25, 4, 1)"));
    exec(QStringLiteral("insert into WAZENIA_OPAKOWANIA (ID, ID_WAZENIA, ID_OPAKOWANIA, MASA_JEDNOSTKOWA, "
                        "LICZBA_SZTUK, PRZYJETO_ZWROCONO) values (9002, 7, 501, 25, 2, 0)"));
    // Written straight to the row without a change record, so the history checked below still has
    // one entry.
    exec(QStringLiteral("update WAZENIA set OBSL_OPAKOWAN = 1 where ID = 7"));
    edit(7, QStringLiteral("REJESTRACJA_SAMOCHODU = 'WA7'"),
         {{QStringLiteral("REJESTRACJA_SAMOCHODU"), QStringLiteral("WA12345"), QStringLiteral("WA7")}});

    TFormWeighList form(nullptr, false, &opt(), list.get());
    // The form lives on the stack, so Qt must not delete it when it closes.
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.show();
    form.RefreshList(7, false);
    ASSERT_EQ(form.CurrentId(), 7);
    form.ShowWeighingDetails();
    // A widget counts as visible only when its parents are shown too, which is why the form was
    // shown first.
    EXPECT_TRUE(form.PnlBox->isVisible());
    ASSERT_EQ(form.lvBoxTaken->topLevelItemCount(), 1);
    ASSERT_EQ(form.lvBoxReturned->topLevelItemCount(), 1);
    const QTreeWidgetItem *taken = form.lvBoxTaken->topLevelItem(0);
    EXPECT_EQ(taken->text(0), QStringLiteral("1"));
    EXPECT_EQ(taken->text(1), QStringLiteral("EUR"));
    EXPECT_EQ(taken->text(2), QStringLiteral("4"));
    // The total mass of the line: 4 pieces of 25 each make 100.
    EXPECT_EQ(taken->text(4), QStringLiteral("100"));
    EXPECT_EQ(taken->text(5), QStringLiteral("Paleta EUR"));
    EXPECT_EQ(form.lvBoxReturned->topLevelItem(0)->text(2), QStringLiteral("2"));

    // The modifications page: the entry shows the plate it replaced.
    form.TabSet1->setCurrentIndex(3);
    form.ShowWeighingDetails();
    ASSERT_EQ(form.lvWgtModifiedList->topLevelItemCount(), 1);
    form.lvWgtModifiedList->setCurrentItem(form.lvWgtModifiedList->topLevelItem(0));
    QStringList shown;
    // Collects the value column of all top-level rows, so the checks do not depend on where the
    // plate stands.
    for (int i = 0; i < form.vstDetailsModified->topLevelItemCount(); ++i)
        shown << form.vstDetailsModified->topLevelItem(i)->text(1);
    EXPECT_TRUE(shown.contains(QStringLiteral("WA12345"))) << shown.join(QLatin1Char('|')).toStdString();
    // WA7 is what the row holds now. The list comparison is for whole texts, so WA12345 cannot
    // match it by accident.
    EXPECT_FALSE(shown.contains(QStringLiteral("WA7")));
    form.lvWgtModifiedList->setCurrentItem(nullptr);
    // With no entry selected the details are emptied, so no old version stays on show.
    EXPECT_EQ(form.vstDetailsModified->topLevelItemCount(), 0);

    // A weighing without containers: no panel.
    form.RefreshList(1, false);
    // The panel was filled for row 7, so this also checks that moving to another weighing clears
    // the earlier containers.
    form.ShowWeighingDetails();
    EXPECT_FALSE(form.PnlBox->isVisible());
    EXPECT_EQ(form.lvBoxTaken->topLevelItemCount(), 0);
}
