// Deleting, restoring and booking stored weighings: each change with its event-log
// row and its old and new value in one transaction, refused changes that write
// nothing, and the rights of every action per user level as a table.
#include "weighlist/support/WeighListFixture.h"

#include "core/modLogs.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"

class WeighListStateChanges : public WeighListDbTest
{
protected:
    void SetUp() override
    {
        WeighListDbTest::SetUp();
        insertSampleRegister();
        current.Level = 1;
    }
    int deleted(int id) { return scalarInt(QStringLiteral("select coalesce(USUNIETY, 0) from WAZENIA where ID = %1").arg(id)); }
    int booked(int id) { return scalarInt(QStringLiteral("select coalesce(CZY_ZAKSIEGOWANO, 0) from WAZENIA where ID = %1").arg(id)); }
    int logRows() { return scalarInt(QStringLiteral("select count(*) from LOGS where TYP = 4")); }
};

TEST_F(WeighListStateChanges, DeleteAndRestoreWriteTheirLogRowsWithOldAndNewState)
{
    ASSERT_TRUE(list->SetWeighingDeleted(1, true, nullptr)) << list->LastError.toStdString();
    EXPECT_EQ(deleted(1), 1);
    EXPECT_EQ(scalar(QStringLiteral("select LOG_1 from LOGS where TYP = 4 and ID_WAZENIA = 1")),
              QStringLiteral("Usunięcie ważenia: 1/2026"));
    EXPECT_EQ(scalar(QStringLiteral("select POLE || ':' || STARA_WARTOSC || '>' || NOWA_WARTOSC from LOGS_ZMIANY"
                                    " where ID_WAZENIA = 1")),
              QStringLiteral("USUNIETY:0>1"));
    ASSERT_TRUE(list->SetWeighingDeleted(1, false, nullptr));
    EXPECT_EQ(deleted(1), 0);
    EXPECT_EQ(logRows(), 2);
    // The history lists both changes, oldest first.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from PR_MODYFIKACJE_WAZENIA_SELECT(1)")), 2);
}

TEST_F(WeighListStateChanges, UnknownOrBookedWeighingIsNotDeleted)
{
    EXPECT_FALSE(list->SetWeighingDeleted(999, true, nullptr));
    EXPECT_FALSE(list->LastError.isEmpty());
    EXPECT_FALSE(list->SetWeighingDeleted(2, true, nullptr)); // booked
    EXPECT_EQ(list->LastError, strtxtWeighList_004);
    EXPECT_EQ(deleted(2), 0);
    EXPECT_EQ(logRows(), 0);
}

TEST_F(WeighListStateChanges, InTheCallersTransactionTheCallerDecides)
{
    TDbTransaction t;
    InitTransaction(&t);
    t.StartTransaction();
    ASSERT_TRUE(list->SetWeighingDeleted(7, true, &t));
    EXPECT_TRUE(t.Active());
    t.Rollback();
    EXPECT_EQ(deleted(7), 0);
    EXPECT_EQ(logRows(), 0);
    // A failed marking leaves the caller's transaction running.
    t.StartTransaction();
    EXPECT_FALSE(list->SetWeighingDeleted(999, true, &t));
    EXPECT_TRUE(t.Active());
    t.Rollback();
}

TEST_F(WeighListStateChanges, BookingIsAllOrNone)
{
    ASSERT_TRUE(list->SetBooked(false, {1, 7})) << list->LastError.toStdString();
    EXPECT_EQ(booked(1), 1);
    EXPECT_EQ(booked(7), 1);
    EXPECT_GT(list->GetBookingId(1), 0);
    EXPECT_EQ(list->GetBookingId(8), 0);
    // Weighing 3 is deleted: the whole batch goes back.
    EXPECT_FALSE(list->SetBooked(false, {8, 3}));
    EXPECT_EQ(booked(8), 0);
    EXPECT_EQ(booked(3), 0);
    EXPECT_EQ(logRows(), 2);
    EXPECT_TRUE(list->SetBooked(false, {}));
    ASSERT_TRUE(list->SetBooked(true, {7}));
    EXPECT_EQ(booked(7), 0);
    EXPECT_EQ(list->GetBookingId(7), 0);
    EXPECT_EQ(scalar(QStringLiteral("select first 1 POLE || ':' || STARA_WARTOSC || '>' || NOWA_WARTOSC from LOGS_ZMIANY"
                                    " where ID_WAZENIA = 7 order by ID desc")),
              QStringLiteral("CZY_ZAKSIEGOWANO:1>0"));
}

TEST_F(WeighListStateChanges, ALogRowThatCannotBeWrittenTakesTheChangeBack)
{
    // The log's table refuses every row: the deletion must not stay without it. (The
    // DDL runs on the module's own connection, which then prepares its statements anew.)
    TDbConnection *c = module->ConnectionVykDB;
    c->ExecuteDirect(QStringLiteral("create exception EX_TEST_NO_LOG 'no log'"));
    c->ExecuteDirect(QStringLiteral("create trigger T_TEST_NO_LOG for LOGS before insert as begin exception EX_TEST_NO_LOG; end"));
    const bool stored = list->SetWeighingDeleted(1, true, nullptr);
    c->ExecuteDirect(QStringLiteral("drop trigger T_TEST_NO_LOG"));
    c->ExecuteDirect(QStringLiteral("drop exception EX_TEST_NO_LOG"));
    EXPECT_FALSE(stored);
    EXPECT_EQ(deleted(1), 0);
}

// Every action for every level, with and without its right.
TEST_F(WeighListStateChanges, RightsPerActionAsData)
{
    using A = TWeighListAction;
    struct
    {
        A Action;
        int Level;
        std::function<bool(int, int)> Rights;
        bool Allowed;
    } cases[] = {
        {A::View, 2, rights({{14, 7}}), true},       {A::View, 2, rights({}), false},
        {A::Edit, 0, nullptr, true},                 {A::Edit, 1, nullptr, true},
        {A::Edit, 2, rights({{14, 2}}), true},       {A::Edit, 2, rights({{14, 3}}), false},
        {A::Edit, 3, nullptr, false},                {A::Delete, 2, rights({{14, 3}}), true},
        {A::Delete, 2, rights({{14, 2}}), false},    {A::Restore, 1, nullptr, true},
        {A::Restore, 2, rights({{14, 2}, {14, 3}}), false},
        {A::Book, 2, rights({}), true},              {A::Unbook, 1, nullptr, true},
        {A::Unbook, 0, nullptr, false},              {A::Unbook, 2, rights({{14, 2}}), false},
        {A::EditDate, 2, rights({{14, 6}}), true},   {A::EditDate, 2, rights({{14, 2}}), false},
        {A::EditMass, 2, rights({{14, 11}}), true},  {A::EditNumber, 2, rights({{14, 12}}), true},
        {A::History, 2, rights({{14, 10}}), true},   {A::Add, 2, rights({{14, 1}}), true},
        {A::CashSlipAdd, 1, nullptr, true},          {A::CashSlipAdd, 2, rights({{20, 1}}), true},
        {A::CashSlipAdd, 2, rights({{20, 7}}), false}, {A::CashSlipList, 2, rights({{20, 7}}), true},
        {A::InvoiceAdd, 2, rights({{21, 1}}), true}, {A::InvoiceAdd, 2, rights({{21, 7}}), false},
        {A::InvoiceList, 0, nullptr, true},          {A::InvoiceList, 2, rights({{21, 7}}), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(WeighListRight(c.Action).Name) + " level " + std::to_string(c.Level));
        EXPECT_EQ(WeighListActionAllowed(c.Action, c.Level, c.Rights), c.Allowed);
    }
}

// The data layer asks the rights itself: a refused action writes nothing.
TEST_F(WeighListStateChanges, RefusedInTheDataLayerWhateverTheWindowShows)
{
    current.Level = 2;
    list->HasRight = rights({{14, 2}});
    EXPECT_FALSE(list->SetWeighingDeleted(1, true, nullptr));
    EXPECT_EQ(list->LastError, strtxtAccessError01);
    EXPECT_FALSE(list->SetWeighingDeleted(3, false, nullptr)); // restoring: administrators only
    EXPECT_FALSE(list->SetBooked(true, {2}));                  // unbooking: administrators only
    EXPECT_EQ(deleted(1), 0);
    EXPECT_EQ(deleted(3), 1);
    EXPECT_EQ(booked(2), 1);
    EXPECT_EQ(logRows(), 0);
    list->HasRight = rights({{14, 3}});
    EXPECT_TRUE(list->SetWeighingDeleted(1, true, nullptr));
    // No rights object at all: an operator may do nothing that needs a right.
    list->HasRight = nullptr;
    EXPECT_FALSE(list->SetWeighingDeleted(7, true, nullptr));
}
