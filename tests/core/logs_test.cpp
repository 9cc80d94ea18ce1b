// The event log: rows written in their own or the caller's transaction, the event
// list and its window, against a throwaway station database.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

#include "core/widgets/frmLogWgtList.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include <cmath>

#include "support/TestFolders.h"
#include "users_fixture.h"

namespace {

// The condition is pasted in as it stands, so the caller supplies the quotes around text values.
// The count is compared as text, as `scalar` results are throughout.
QString count(const QString &where)
{
    return QStringLiteral("select count(*) from LOGS where %1").arg(where);
}

} // namespace

using Logs = StationDbTest;

TEST(LogTypeText, FixedPolishWords)
{
    EXPECT_EQ(TModuleLogs::LogTypeText(1, 0), QStringLiteral("Informacja"));
    EXPECT_EQ(TModuleLogs::LogTypeText(1, 1), QStringLiteral("Potwierdzenie"));
    EXPECT_EQ(TModuleLogs::LogTypeText(1, 2), QStringLiteral("Ostrzeżenie"));
    EXPECT_EQ(TModuleLogs::LogTypeText(1, 3), QStringLiteral("Błąd"));
    // An unknown kind gives an empty text, and so does a first argument of 0 even with a kind that
    // has a word.
    EXPECT_TRUE(TModuleLogs::LogTypeText(1, 5).isEmpty());
    EXPECT_TRUE(TModuleLogs::LogTypeText(0, 1).isEmpty());
}

TEST_F(Logs, OwnTransactionCutsTextsAndCarriesTheCurrentUser)
{
    // Set before `AddLog`, which takes the user's id and name from here; first and last name are
    // joined with a space.
    current.Id = 42;
    current.FirstName = QStringLiteral("Jan");
    current.LastName = QStringLiteral("Kowalski");
    // Longer than the 220 characters that `LOG_1` keeps, so the row is written with the text cut
    // instead of being refused.
    const QString longText(300, QLatin1Char('a'));
    // No transaction is passed, so the row is already committed when the id comes back. The second
    // and third arguments land in `TYP` and `RODZAJ`.
    const int id = logs->AddLog(0, 2, 1, longText, QStringLiteral("szczegóły ąę"), false);
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar(QStringLiteral("select LOG_1 from LOGS where ID = %1").arg(id)), longText.left(220));
    EXPECT_EQ(scalar(QStringLiteral("select LOG_2 from LOGS where ID = %1").arg(id)), QStringLiteral("szczegóły ąę"));
    EXPECT_EQ(scalar(QStringLiteral("select ID_UZYTKOWNIK from LOGS where ID = %1").arg(id)), QStringLiteral("42"));
    EXPECT_EQ(scalar(QStringLiteral("select UZYTKOWNIK from LOGS where ID = %1").arg(id)),
              QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(scalar(QStringLiteral("select TYP || '/' || RODZAJ from LOGS where ID = %1").arg(id)),
              QStringLiteral("2/1"));
}

TEST_F(Logs, CallersTransactionDecidesWhetherTheRowStays)
{
    const QString marker = QStringLiteral("caller-%1");
    for (bool commit : {false, true}) {
        TDbTransaction t;
        InitTransaction(&t);
        t.StartTransaction();
        // The flag turns the marker into "caller-0" or "caller-1", so the two rounds can be told
        // apart in the table.
        const int id = logs->AddLog(0, 4, 1, marker.arg(commit), QStringLiteral("17"), false, &t);
        ASSERT_GT(id, 0);
        EXPECT_TRUE(t.Active()); // neither committed nor rolled back by the log
        if (commit)
            t.Commit();
        else
            t.Rollback();
        // Counted after the caller has ended the transaction: the rolled-back row must be gone
        // although `AddLog` had returned a valid id for it.
        EXPECT_EQ(scalar(count(QStringLiteral("LOG_1 = '%1'").arg(marker.arg(commit)))),
                  commit ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // A weighing edit keeps the weighing's id.
    EXPECT_EQ(scalar(QStringLiteral("select ID_WAZENIA from LOGS where LOG_1 = '%1'").arg(marker.arg(true))),
              QStringLiteral("17"));
}

TEST_F(Logs, AFailingRowInTheCallersTransactionLeavesItsOtherWrites)
{
    // Through the module's own attachment, so its statements see the trigger at once.
    TDbConnection *c = module->ConnectionVykDB;
    // The exception has to exist before the trigger that names it, and the two are dropped in the
    // reverse order at the end.
    c->ExecuteDirect(QStringLiteral("create exception E_TEST_LOG 'refused'"));
    c->ExecuteDirect(QStringLiteral("create trigger T_TEST_LOG for LOGS before insert as begin "
                        "if (new.LOG_1 = 'refuse me') then exception E_TEST_LOG; end"));
    TDbTransaction t;
    InitTransaction(&t);
    t.StartTransaction();
    ASSERT_GT(logs->AddLog(0, 10, 1, QStringLiteral("kept row"), QString(), false, &t), 0);
    // A refused row is reported by the result 0 only. The caller's transaction stays active, and
    // its commit still keeps the row written just before.
    EXPECT_EQ(logs->AddLog(0, 10, 1, QStringLiteral("refuse me"), QString(), false, &t), 0);
    EXPECT_TRUE(t.Active());
    t.Commit();
    EXPECT_EQ(scalar(count(QStringLiteral("LOG_1 = 'kept row'"))), QStringLiteral("1"));
    // Own transaction: the failure is silent and leaves nothing.
    EXPECT_EQ(logs->AddLog(0, 10, 1, QStringLiteral("refuse me"), QString(), false), 0);
    EXPECT_EQ(scalar(count(QStringLiteral("LOG_1 = 'refuse me'"))), QStringLiteral("0"));
    c->ExecuteDirect(QStringLiteral("drop trigger T_TEST_LOG"));
    c->ExecuteDirect(QStringLiteral("drop exception E_TEST_LOG"));
}

TEST_F(Logs, LoginRowsCarryTheLoginNameOnly)
{
    exec(QStringLiteral("delete from LOGS"));
    struct Case
    {
        bool ok;
        int level;
        const char *typRodzaj;
        // Points to the program's own text, so the row is compared with what that string holds
        // when the check runs.
        const QString *text;
    } cases[] = {
        {false, 3, "1/2", &strtxtLogInfo_LoginFailed},
        {true, 2, "1/1", &strtxtLogInfo_LoginOKAsUser},
        {true, 1, "3/1", &strtxtLogInfo_LoginOKAsAdmin},
        {true, 0, "3/1", &strtxtLogInfo_LoginOKAsAdmin},
    };
    for (const Case &c : cases) {
        // Levels 0 and 1 both count as administrator and give 3/1, level 2 gives 1/1 and a failed
        // login 1/2. The name goes to `LOG_2`, while `LOG_1` holds the fixed text.
        const int id = logs->AddLoginLog(c.ok, c.level, QStringLiteral("jkowalski"));
        ASSERT_GT(id, 0);
        EXPECT_EQ(scalar(QStringLiteral("select TYP || '/' || RODZAJ from LOGS where ID = %1").arg(id)),
                  QString::fromLatin1(c.typRodzaj));
        EXPECT_EQ(scalar(QStringLiteral("select LOG_1 from LOGS where ID = %1").arg(id)), *c.text);
        EXPECT_EQ(scalar(QStringLiteral("select LOG_2 from LOGS where ID = %1").arg(id)), QStringLiteral("jkowalski"));
    }
    EXPECT_EQ(strtxtLogInfo_LoginFailed, QStringLiteral("Błąd logowania"));
    const int err = logs->AddAppErrorLog(QStringLiteral("Access violation"));
    EXPECT_EQ(scalar(QStringLiteral("select TYP || '/' || RODZAJ || ' ' || LOG_2 from LOGS where ID = %1").arg(err)),
              QStringLiteral("7/3 Access violation"));
}

TEST_F(Logs, NothingIsWrittenWithoutAConnection)
{
    module->ConnectionVykDB->Close();
    // With the connection closed, `AddLog` gives 0 and does not throw.
    EXPECT_EQ(logs->AddLog(0, 1, 2, QStringLiteral("offline"), QString(), false), 0);
    // Opened again before counting, to show that the row was not kept back and written later.
    module->ConnectionVykDB->Open();
    EXPECT_EQ(scalar(count(QStringLiteral("LOG_1 = 'offline'"))), QStringLiteral("0"));
}

TEST_F(Logs, ListFiltersByKindTextAndDates)
{
    // The cases count rows exactly, so the table has to start empty.
    exec(QStringLiteral("delete from LOGS"));
    ASSERT_GT(logs->AddLog(0, 1, 2, QStringLiteral("Błąd logowania"), QStringLiteral("intruz"), false), 0);
    ASSERT_GT(logs->AddLog(0, 7, 3, QStringLiteral("Błąd aplikacji"), QStringLiteral("Access violation"), false), 0);
    ASSERT_GT(logs->AddLog(0, 3, 1, QStringLiteral("Zalogowano jako administrator"), QStringLiteral("admin"), false),
              0);
    // Inserted directly because `AddLog` has no argument for the date. This is the one row outside
    // today, which the date cases need.
    exec(QStringLiteral("insert into LOGS (ID, DATA, TYP, RODZAJ, LOG_1) values "
                        "(gen_id(GEN_LOGS_ID, 1), timestamp '2020-01-01 10:00:00', 2, 1, 'stary wpis')"));
    struct Case
    {
        const char *text;
        // -1 means every kind. The table has no row of `RODZAJ` 0, yet filter 0 finds two: the
        // administrator login and the old entry, both of `RODZAJ` 1. So filter 0 takes in kind 1
        // as well.
        int typ;
        // 0 leaves that end of the range open. The texts beside them are upper case while the rows
        // are not: "INTRUZ" is found in `LOG_2`, and "BŁĄD" in two `LOG_1` texts, so case is
        // ignored for Polish letters too.
        double from, to;
        int rows;
    } cases[] = {
        {"", -1, 0, 0, 4},
        {"", 2, 0, 0, 1},
        {"", 3, 0, 0, 1},
        {"", 0, 0, 0, 2},
        {"INTRUZ", -1, 0, 0, 1},
        {"BŁĄD", -1, 0, 0, 2},
        {"", -1, QDateTimeToDelphi(QDateTime(QDate(2019, 12, 31), QTime(0, 0))),
         QDateTimeToDelphi(QDateTime(QDate(2020, 1, 2), QTime(0, 0))), 1},
        {"", -1, NowDelphi() - 1, 0, 3},
    };
    for (const Case &c : cases) {
        // The upper date bound comes before the lower one, the reverse of the order in `Case`.
        // Both are doubles, so the compiler would not notice a swap. The list is not closed
        // between rounds, so opening it again while open has to work.
        logs->OpenLogList(QString::fromUtf8(c.text), c.typ, c.to, c.from);
        ASSERT_TRUE(logs->qLogWgtList->Active()) << c.text << c.typ;
        EXPECT_TRUE(logs->transLogWgtList->Active());
        // Fetches the remaining rows first, so that `RecordCount` covers the whole result.
        logs->qLogWgtList->FetchAll();
        EXPECT_EQ(logs->qLogWgtList->RecordCount(), c.rows) << c.text << " " << c.typ;
    }
    logs->OpenLogList(QStringLiteral("INTRUZ"), -1, 0, 0);
    TLogListModel *model = logs->dsLogWgtList;
    ASSERT_EQ(model->rowCount(), 1);
    // Column 1 shows the kind as a word, here `RODZAJ` 2, and column 2 the text of `LOG_1`.
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), QStringLiteral("Ostrzeżenie"));
    EXPECT_EQ(model->data(model->index(0, 2)).toString(), QStringLiteral("Błąd logowania"));
    logs->CloseLogList();
    // Closing the list also ends its transaction, so a closed list does not hold one open.
    EXPECT_FALSE(logs->transLogWgtList->Active());
}

// Newest first, rows of the same moment by falling ID, both ends of the date range
// included (the list walks its index from the upper bound down to the lower one).
TEST_F(Logs, ListIsNewestFirstWithItsDateBoundsIncluded)
{
    exec(QStringLiteral("delete from LOGS"));
    // The rows are mixed on purpose: neither insertion order nor ID order alone gives the expected
    // list. IDs 13, 12 and 10 share one second, which tests the order within a moment.
    const char *rows[][2] = {{"11", "2021-03-04 12:00:00"}, {"12", "2021-03-04 12:00:01"},
                             {"13", "2021-03-04 12:00:01"}, {"10", "2021-03-04 12:00:01"},
                             {"14", "2021-03-04 12:00:02"}, {"9", "2021-03-04 11:59:59"}};
    for (const auto &r : rows)
        exec(QStringLiteral("insert into LOGS (ID, DATA, TYP, RODZAJ, LOG_1) values (%1, timestamp '%2', 2, 1, 'w')")
                 .arg(QLatin1String(r[0]), QLatin1String(r[1])));
    // Takes the bounds as from, to and swaps them for `OpenLogList`. Column 0 is the ID, so the
    // result is the list's order as one string.
    auto ids = [&](double from, double to) {
        logs->OpenLogList(QString(), -1, to, from);
        logs->qLogWgtList->FetchAll();
        QStringList out;
        for (int i = 0; i < logs->qLogWgtList->RecordCount(); ++i)
            out.append(logs->qLogWgtList->RowValue(i, 0).AsString());
        logs->CloseLogList();
        return out.join(QLatin1Char(' '));
    };
    const auto at = [](int second) {
        return QDateTimeToDelphi(QDateTime(QDate(2021, 3, 4), QTime(12, 0, second)));
    };
    EXPECT_EQ(ids(0, 0), QStringLiteral("14 13 12 10 11 9"));
    // Both bounds are the same second. If either were excluded, the list would be empty instead of
    // holding three rows.
    EXPECT_EQ(ids(at(1), at(1)), QStringLiteral("13 12 10"));
    EXPECT_EQ(ids(at(0), at(1)), QStringLiteral("13 12 10 11"));
    EXPECT_EQ(ids(at(1), 0), QStringLiteral("14 13 12 10"));
    EXPECT_EQ(ids(0, at(0)), QStringLiteral("11 9"));
    // Starts after the newest row, 12:00:02; no rows join to an empty string.
    EXPECT_EQ(ids(at(3), 0), QString());
}

TEST_F(Logs, WindowReloadsWithItsFilters)
{
    vyktest::TempStation station; // the window's position file goes to a temp folder
    exec(QStringLiteral("delete from LOGS"));
    ASSERT_GT(logs->AddLog(0, 1, 2, QStringLiteral("Błąd logowania"), QStringLiteral("ktos"), false), 0);
    ASSERT_GT(logs->AddLog(0, 2, 1, QStringLiteral("Zapis konfiguracji"), QString(), false), 0);

    // The window deletes itself after closing, and a `QPointer` turns null when that happens,
    // which the last checks rely on.
    QPointer<TFormLogWgtList> form = new TFormLogWgtList(nullptr);
    EXPECT_EQ(FormLogWgtList, form.data());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lista zdarzeń"));
    EXPECT_EQ(form->cmbLogType->currentIndex(), 0);
    EXPECT_EQ(form->TimeFrom->time(), QTime(0, 0, 0));
    EXPECT_EQ(form->DateTo->date(), QDate::currentDate());
    TFormLogWgtList::TFilter f = form->CurrentFilter();
    EXPECT_EQ(f.Typ, -1);
    // The whole part of the day number is midnight, so the list starts with today. The tolerance
    // of 1e-6 day is just under a tenth of a second.
    EXPECT_NEAR(f.DateFrom, std::floor(NowDelphi()), 1e-6);

    form->show();
    EXPECT_TRUE(form->PnlSearch->isVisible()); // the search panel opens at the first show
    EXPECT_TRUE(form->AkcFind->isChecked());
    // Showing the window has loaded the list, with no reload triggered by the test.
    EXPECT_EQ(form->GridLogs->model()->rowCount(), 2);

    // The index is one above the filter value: 0 stands for -1, all kinds, and 4 for kind 3.
    // Neither row has that kind, so the reload gives none.
    form->cmbLogType->setCurrentIndex(4); // "Błąd"
    EXPECT_EQ(form->CurrentFilter().Typ, 3);
    form->AkcReload->trigger();
    EXPECT_EQ(form->GridLogs->model()->rowCount(), 0);

    form->cmbLogType->setCurrentIndex(0);
    form->EdtSearch->setText(QStringLiteral("ktos"));
    // `setText` does not emit `textEdited`, so the signal is raised by hand to act as typing; the
    // window answers it by turning the text to upper case.
    form->EdtSearch->textEdited(QStringLiteral("ktos"));
    EXPECT_EQ(form->EdtSearch->text(), QStringLiteral("KTOS"));
    // The list reloads some time after the edit, so the result is awaited rather than read at
    // once.
    ASSERT_TRUE(vyktest::waitUntil([&] { return form->GridLogs->model()->rowCount() == 1; }, 3000));
    EXPECT_EQ(form->GridLogs->model()->index(0, 1).data().toString(), QStringLiteral("Ostrzeżenie"));

    // Down and Up in the search edit move through the list.
    form->EdtSearch->setText(QString());
    // Here `setText` alone brings both rows back, without `textEdited`. Two rows are needed for
    // the moves below.
    ASSERT_TRUE(vyktest::waitUntil([&] { return form->GridLogs->model()->rowCount() == 2; }, 3000));
    form->AkcFirst->trigger();
    EXPECT_EQ(form->GridLogs->currentIndex().row(), 0);
    // Sent to the search edit, not to the grid: the edit passes the arrows on, so the user can
    // keep typing while moving through the rows.
    QTest::keyClick(form->EdtSearch, Qt::Key_Down);
    EXPECT_EQ(form->GridLogs->currentIndex().row(), 1);
    QTest::keyClick(form->EdtSearch, Qt::Key_Up);
    EXPECT_EQ(form->GridLogs->currentIndex().row(), 0);
    form->AkcLast->trigger();
    EXPECT_EQ(form->GridLogs->currentIndex().row(), 1);

    // No start date: the range is open at that end.
    form->DateFrom->setDate(form->DateFrom->minimumDate());
    // The smallest date the field allows stands for no date and becomes 0, the value `OpenLogList`
    // takes as an open end.
    EXPECT_EQ(form->CurrentFilter().DateFrom, 0.0);

    form->AkcFind->trigger(); // closes the panel and empties the search
    EXPECT_FALSE(form->PnlSearch->isVisible());
    EXPECT_TRUE(form->EdtSearch->text().isEmpty());

    form->close();
    // The list's transaction ends with the close itself, before the window is deleted.
    EXPECT_FALSE(logs->transLogWgtList->Active());
    // The deletion comes later, from the event loop, which the wait keeps running. The global
    // pointer has to be null afterwards, so nothing reaches the deleted window through it.
    ASSERT_TRUE(vyktest::waitUntil([&] { return form.isNull(); }, 3000));
    EXPECT_EQ(FormLogWgtList, nullptr);
}
