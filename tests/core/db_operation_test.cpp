// The one way a database operation runs (RunDbOperation, its caller's-transaction
// form and its other shapes: commit by the value, retry, rethrow, browse) and the row readers, against a throwaway database: a failure anywhere, in the
// body or in the commit, leaves none of the operation's rows, rolls the transaction
// back and keeps the database's own message.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/support/TempDatabase.h"

using vyktest::TempDatabase;

namespace {

// Fixture for the operation tests: each test gets a fresh throwaway database and one transaction,
// t, on its connection. Statements that belong to an operation go through t, while rows() and the
// schema go through db, so a test can compare what the operation did with what the database really
// kept.
class DbOperation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.exec(QStringLiteral("create table T_ROWS (ID integer not null primary key, NAME varchar(20) not null,"
                               " AMOUNT numeric(18,2), WHEN_AT timestamp)"));
        // Both exceptions have to exist before the triggers, whose bodies name them. The first
        // trigger fails a single statement, the second fails the commit itself, which gives the
        // tests the two places where an operation can break.
        db.exec(QStringLiteral("create exception E_REFUSED 'the row was refused'"));
        db.exec(QStringLiteral("create exception E_NO_COMMIT 'the commit was refused'"));
        db.exec(QStringLiteral("create trigger T_ROWS_REFUSE for T_ROWS before insert as begin"
                               " if (new.NAME = 'refused') then exception E_REFUSED; end"));
        // A transaction that asks for it cannot commit.
        db.exec(QStringLiteral("create trigger T_NO_COMMIT on transaction commit as begin"
                               " if (rdb$get_context('USER_TRANSACTION', 'NO_COMMIT') = '1') then"
                               " exception E_NO_COMMIT; end"));
        t.SetConnection(&db.connection());
    }

    // Inserts one row in t.
    void insert(int id, const QString &name)
    {
        // Has to run while t is active, normally inside an operation's body. The name 'refused'
        // sets off T_ROWS_REFUSE, and the error from ExecSQL is left to the operation under test.
        // WHEN_AT stays NULL.
        TDbQuery q;
        q.SetTransaction(&t);
        q.SetSQL(QStringLiteral("insert into T_ROWS (ID, NAME, AMOUNT) values (:ID, :NAME, 12.34)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("NAME")).SetAsString(name);
        q.ExecSQL();
    }
    // Makes the commit of the current transaction fail, with its statements all good. The mark
    // lives in Firebird's USER_TRANSACTION context, so it ends with that transaction and the next
    // one on t can commit.
    void refuseCommit()
    {
        TDbQuery q;
        q.SetTransaction(&t);
        q.SetSQL(QStringLiteral("select rdb$set_context('USER_TRANSACTION', 'NO_COMMIT', '1') from rdb$database"));
        q.Open();
        q.Close();
    }
    // The count is not run in t, so under Firebird's isolation it sees committed rows alone. That
    // is why it can be asked while t is still active.
    int rows() { return db.scalar(QStringLiteral("select count(*) from T_ROWS")).toInt(); }

    // Declared before t, so t is destroyed first, while the connection it points to still exists.
    TempDatabase db{TempDatabase::Empty};
    TDbTransaction t;
};

TEST_F(DbOperation, ASuccessCommitsAndGivesTheValue)
{
    // The second argument is the value given on failure. Here it must not show: the body's own 2
    // comes back.
    const TDbOutcome<int> r = RunDbOperation(&t, -1, [&] {
        insert(1, QStringLiteral("first"));
        insert(2, QStringLiteral("second"));
        return 2;
    });
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.Value, 2);
    EXPECT_TRUE(r.Message.isEmpty());
    EXPECT_FALSE(t.Active());
    EXPECT_EQ(rows(), 2);
    // It reads as its value, and keeping the message leaves an earlier one alone.
    QString error = QStringLiteral("earlier");
    const int value = RunDbOperation(&t, -1, [&] { return 7; });
    EXPECT_EQ(value, 7);
    // Keep gives the value and writes the message into its argument on failure only, so several
    // operations can share one error string and an earlier error survives a later success.
    EXPECT_EQ(RunDbOperation(&t, -1, [&] { return 8; }).Keep(error), 8);
    EXPECT_EQ(error, QStringLiteral("earlier"));
}

// Where the operation fails: a statement in the middle of its rows, or the commit after
// all of them.
struct TFailureCase
{
    const char *Name;
    // True puts the refused name in the second of three inserts; false lets all three through and
    // marks the transaction so that its commit fails.
    bool FailInTheMiddle;
    const char *Message;
};

class DbOperationFailure : public DbOperation, public ::testing::WithParamInterface<TFailureCase>
{
};

// Both cases must end alike for the caller, with the fallback -1 and no rows; InCommit is what
// tells them apart. In the commit case the body has already returned 3, and that value must still
// give way to -1.
TEST_P(DbOperationFailure, LeavesNothingKeepsTheMessageAndRollsBack)
{
    const TFailureCase &c = GetParam();
    bool ranToTheEnd = false;
    const TDbOutcome<int> r = RunDbOperation(&t, -1, [&] {
        insert(1, QStringLiteral("first"));
        // A refusal here throws out of the body, so the third insert and the flag below are not
        // reached.
        insert(2, c.FailInTheMiddle ? QStringLiteral("refused") : QStringLiteral("second"));
        insert(3, QStringLiteral("third"));
        if (!c.FailInTheMiddle)
            refuseCommit();
        ranToTheEnd = true;
        return 3;
    });
    EXPECT_TRUE(r.Failed);
    EXPECT_EQ(r.Value, -1);
    EXPECT_TRUE(r.Message.contains(QLatin1String(c.Message))) << r.Message.toStdString();
    EXPECT_EQ(ranToTheEnd, !c.FailInTheMiddle);
    EXPECT_EQ(r.InCommit, !c.FailInTheMiddle);
    EXPECT_FALSE(r.ConnectionLost);
    EXPECT_FALSE(r.Refused);
    EXPECT_NE(r.SqlCode, 0) << "a user exception's SQLCODE";
    EXPECT_FALSE(t.Active());
    EXPECT_EQ(rows(), 0) << "nothing half-written";
    QString error;
    EXPECT_EQ(int(r), -1);
    EXPECT_EQ(r.Keep(error), -1);
    // The counterpart of the success case: on failure Keep does fill the string.
    EXPECT_EQ(error, r.Message);

    // The transaction serves the next operation.
    EXPECT_TRUE(RunDbOperation(&t, false, [&] {
                    // After the commit case this also shows that the NO_COMMIT mark went away with
                    // the rolled back transaction; otherwise this commit would be refused too.
                    insert(4, QStringLiteral("fourth"));
                    return true;
                }).Ok());
    EXPECT_EQ(rows(), 1);
}

INSTANTIATE_TEST_SUITE_P(Where, DbOperationFailure,
                         ::testing::Values(TFailureCase{"AStatementInTheMiddle", true, "the row was refused"},
                                           TFailureCase{"TheCommit", false, "the commit was refused"}),
                         [](const auto &info) { return std::string(info.param.Name); });

// The caller starts and ends the transaction, so a failed operation reports its error and fallback
// value but leaves t active, with the first step's row still pending in it.
TEST_F(DbOperation, InTheCallersTransactionTheCallerDecides)
{
    t.StartTransaction();
    EXPECT_EQ(RunDbOperationInCallersTransaction(&t, 0, [&] {
                  insert(1, QStringLiteral("first"));
                  return 1;
              }).Value,
              1);
    const TDbOutcome<int> r = RunDbOperationInCallersTransaction(&t, 0, [&] {
        insert(2, QStringLiteral("refused"));
        return 2;
    });
    EXPECT_TRUE(r.Failed);
    EXPECT_EQ(r.Value, 0);
    EXPECT_TRUE(r.Message.contains(QLatin1String("the row was refused"))) << r.Message.toStdString();
    EXPECT_TRUE(t.Active()) << "neither committed nor rolled back";
    t.Rollback();
    EXPECT_EQ(rows(), 0) << "the caller's rollback takes the first step's row too";
}

TEST_F(DbOperation, AStepInTheCallersTransactionStartsNothing)
{
    // The body runs on the transaction as it is: none is started for it.
    bool activeInTheBody = true;
    // The flag starts as true, so the check after the call also fails if the body was never run.
    EXPECT_TRUE(RunDbStepInCallersTransaction(&t, 0, [&] {
                    activeInTheBody = t.Active();
                    return 1;
                }).Ok());
    EXPECT_FALSE(activeInTheBody);
    EXPECT_FALSE(t.Active());
    // Nor for a step given no transaction at all, whose failure is given.
    const TDbOutcome<int> none = RunDbStepInCallersTransaction(
        static_cast<TDbTransaction *>(nullptr), 0, []() -> int { throw EDatabaseError(QStringLiteral("no transaction")); });
    EXPECT_TRUE(none.Failed);
    EXPECT_EQ(none.Message, QStringLiteral("no transaction"));
    t.StartTransaction();
    EXPECT_TRUE(RunDbStepInCallersTransaction(&t, 0, [&] {
                    insert(2, QStringLiteral("second"));
                    return 1;
                }).Ok());
    // Firebird undoes just the refused statement, so row 2 from the step before is still pending,
    // and the caller's commit below keeps it: one row.
    const TDbOutcome<int> r = RunDbStepInCallersTransaction(&t, 0, [&] {
        insert(3, QStringLiteral("refused"));
        return 1;
    });
    EXPECT_TRUE(r.Failed);
    EXPECT_TRUE(t.Active()) << "left to the caller";
    t.Commit();
    EXPECT_EQ(rows(), 1);
}

TEST_F(DbOperation, ARefusalOfTheBodyRollsBackWithItsReason)
{
    // The return type is spelled out because the body ends in a throw; without it the lambda would
    // return void and not fit the fallback of -1. The insert comes first so that there is a row
    // for the rollback to take.
    const TDbOutcome<int> r = RunDbOperation(&t, -1, [&]() -> int {
        insert(1, QStringLiteral("first"));
        throw EDbRefusal{QStringLiteral("Ważenie nie istnieje.")};
    });
    EXPECT_TRUE(r.Failed);
    EXPECT_TRUE(r.Refused);
    EXPECT_EQ(r.Value, -1);
    EXPECT_EQ(r.Message, QStringLiteral("Ważenie nie istnieje."));
    EXPECT_FALSE(t.Active());
    EXPECT_EQ(rows(), 0);
}

// Any other exception passes through, unless the operation takes every one.
TEST_F(DbOperation, AnyExceptionIsTakenOnlyWhenAskedFor)
{
    // Used by both runs below with the same ID 1, so a row left by the first run would make the
    // second fail on the primary key and not with the message expected.
    auto body = [&]() -> int {
        insert(1, QStringLiteral("first"));
        throw std::out_of_range("value out of range");
    };
    EXPECT_THROW(RunDbOperation(&t, -1, body), std::out_of_range);
    // The exception went past RunDbOperation, so the test itself makes sure t is ended before the
    // next operation.
    t.Rollback();
    TDbRunOptions any;
    any.AnyException = true;
    const TDbOutcome<int> r = RunDbOperationWith(&t, -1, any, body);
    EXPECT_TRUE(r.Failed);
    EXPECT_EQ(r.Value, -1);
    EXPECT_EQ(r.Message, QStringLiteral("value out of range"));
    EXPECT_FALSE(t.Active());
    EXPECT_EQ(rows(), 0);
    // A database error keeps its own message.
    const TDbOutcome<int> db = RunDbOperationWith(&t, -1, any, [&] {
        insert(2, QStringLiteral("refused"));
        return 2;
    });
    // Here db is the outcome, hiding the fixture's database of that name.
    EXPECT_TRUE(db.Message.contains(QLatin1String("the row was refused"))) << db.Message.toStdString();
}

// The body's value decides: a status saying nothing was done rolls its rows back.
TEST_F(DbOperation, CommitIfKeepsTheRowsOnlyForAGoodValue)
{
    // The order matters for the count: status 0 rolls row 10 back and leaves 0 rows, then status 1
    // commits row 11 and leaves 1. The other way round, the row kept first would still be there
    // for status 0.
    for (const int status : {0, 1}) {
        const TDbOutcome<int> r = RunDbOperationCommitIf(&t, -1, [](int s) { return s > 0; }, [&] {
            insert(10 + status, QStringLiteral("row"));
            return status;
        });
        EXPECT_TRUE(r.Ok());
        EXPECT_EQ(r.Value, status) << "the value is given either way";
        EXPECT_FALSE(t.Active());
        EXPECT_EQ(rows(), status);
    }
}

// Runs again while the test passes, rolled back between the tries, at most Tries times.
struct TRetryCase
{
    const char *Name;
    int FailingTries; // the first this many tries are refused
    // Counts every run, the first included: 3 means one run and at most two repeats.
    int Tries;
    bool Ok;
    int Runs;
};

class DbOperationRetry : public DbOperation, public ::testing::WithParamInterface<TRetryCase>
{
};

// In ThirdTryGood tries 1 and 2 are refused and the test is asked after each; try 3 commits rows 3
// and 103. In AllTriesRefused the third failure is given back without asking, since no try is
// left: 3 runs, min(5, 2) = 2 questions.
TEST_P(DbOperationRetry, RunsAgainOnTheGivenErrorsOnly)
{
    const TRetryCase &c = GetParam();
    int runs = 0;
    QList<int> asked;
    const TDbOutcome<bool> r = RetryDbOperation(
        &t, false, c.Tries,
        [&](const EDatabaseError &e, int attempt) {
            asked << attempt;
            EXPECT_FALSE(t.Active()) << "rolled back before the next try";
            return e.Message.contains(QLatin1String("the row was refused"));
        },
        [&] {
            ++runs;
            // The IDs change with each run, so a row left over from a failed try would show up as
            // a wrong count and not as a key error.
            insert(runs, QStringLiteral("row"));
            insert(100 + runs, runs <= c.FailingTries ? QStringLiteral("refused") : QStringLiteral("row"));
            return true;
        });
    EXPECT_EQ(r.Ok(), c.Ok);
    EXPECT_EQ(runs, c.Runs);
    EXPECT_EQ(asked.size(), std::min(c.FailingTries, c.Tries - 1)) << "each failed try but the last is asked";
    EXPECT_EQ(rows(), c.Ok ? 2 : 0) << "only the good try's rows";
    if (!c.Ok) {
        EXPECT_TRUE(r.Message.contains(QLatin1String("the row was refused"))) << r.Message.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Tries, DbOperationRetry,
                         ::testing::Values(TRetryCase{"FirstTryGood", 0, 3, true, 1},
                                           TRetryCase{"ThirdTryGood", 2, 3, true, 3},
                                           TRetryCase{"AllTriesRefused", 5, 3, false, 3}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(DbOperation, AnErrorThatIsNotToBeRetriedEndsAtOnce)
{
    int runs = 0;
    // Five tries are allowed, but the refusal's text holds no "deadlock", so the test says no
    // after the first run and the other four are not used.
    const TDbOutcome<bool> r = RetryDbOperation(
        &t, false, 5, [](const EDatabaseError &e, int) { return e.Message.contains(QLatin1String("deadlock")); },
        [&] {
            ++runs;
            insert(1, QStringLiteral("refused"));
            return true;
        });
    EXPECT_TRUE(r.Failed);
    EXPECT_EQ(runs, 1);
}

TEST_F(DbOperation, OrThrowRollsBackAndLetsTheErrorGoOn)
{
    // This form takes no fallback value: a failure leaves as the exception, so the body's result
    // is given as it is.
    EXPECT_EQ(RunDbOperationOrThrow(&t, [&] {
                  insert(1, QStringLiteral("first"));
                  return 5;
              }),
              5);
    EXPECT_EQ(rows(), 1);
    try {
        // The body may also return nothing. Row 2 is good by itself but goes with the rollback,
        // leaving row 1 from the operation before.
        RunDbOperationOrThrow(&t, [&] {
            insert(2, QStringLiteral("second"));
            insert(3, QStringLiteral("refused"));
        });
        ADD_FAILURE() << "the error went on";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message.contains(QLatin1String("the row was refused"))) << e.Message.toStdString();
    }
    EXPECT_FALSE(t.Active());
    EXPECT_EQ(rows(), 1);
}

TEST_F(DbOperation, OpenKeepsTheTransactionForBrowsingAndEndsTheEarlierRead)
{
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select ID from T_ROWS order by ID"));
    // Earlier work of the transaction, still open.
    t.StartTransaction();
    insert(1, QStringLiteral("first"));
    // The third argument, true, commits what t was doing before the body runs. Row 1 is therefore
    // stored even though t is active again for the cursor.
    EXPECT_TRUE(OpenDbOperation(&t, false, true, [&] {
                    q.Open();
                    return true;
                }).Ok());
    EXPECT_TRUE(t.Active()) << "left open for the rows";
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    EXPECT_EQ(rows(), 1) << "the earlier work was committed first";

    // Without ending the earlier read the same transaction goes on.
    q.Close();
    insert(2, QStringLiteral("second"));
    // With false the body joins the active transaction, so its failure also takes row 2, inserted
    // before the call. Row 1 was committed earlier and stays.
    const TDbOutcome<bool> r = OpenDbOperation(&t, false, false, [&] {
        insert(3, QStringLiteral("refused"));
        q.Open();
        return true;
    });
    EXPECT_TRUE(r.Failed);
    EXPECT_TRUE(r.Message.contains(QLatin1String("the row was refused")));
    EXPECT_FALSE(t.Active()) << "a failure rolls back";
    EXPECT_EQ(rows(), 1) << "with the uncommitted row of before";

    // The end of a read closes its datasets and commits; it starts nothing.
    ASSERT_TRUE(OpenDbOperation(&t, false, true, [&] {
                    // Written in the transaction that is kept open, so row 4 is not stored until
                    // EndDbRead commits it; rows 1 and 4 then make the 2 counted below.
                    insert(4, QStringLiteral("fourth"));
                    q.Open();
                    return true;
                }).Ok());
    EXPECT_TRUE(EndDbRead(&t, [&] { q.Close(); }).Ok());
    EXPECT_FALSE(t.Active());
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(rows(), 2);
    bool ran = false;
    // With no transaction active the closing step must still run, so that datasets are closed in
    // either case.
    EXPECT_TRUE(EndDbRead(&t, [&] { ran = true; }).Ok());
    EXPECT_TRUE(ran);
    EXPECT_FALSE(t.Active()) << "nothing started";
    ASSERT_TRUE(OpenDbOperation(&t, false, false, [&] {
                    insert(5, QStringLiteral("fifth"));
                    // Opening succeeds because it does not commit. The refusal comes up later, in
                    // EndDbRead, which reports it as a commit failure and rolls row 5 back.
                    refuseCommit();
                    return true;
                }).Ok());
    const TDbOutcome<bool> end = EndDbRead(&t, [] {});
    EXPECT_TRUE(end.Failed);
    EXPECT_TRUE(end.InCommit);
    EXPECT_TRUE(end.Message.contains(QLatin1String("the commit was refused")));
    EXPECT_FALSE(t.Active());
    EXPECT_EQ(rows(), 2);
}

TEST_F(DbOperation, TheReadersReadNullAsEmptyAndExactNumbersExactly)
{
    db.exec(QStringLiteral("insert into T_ROWS (ID, NAME, AMOUNT, WHEN_AT) values (1, ' one ', 0.10,"
                           " '2026-03-04 05:06:07')"));
    // AMOUNT and WHEN_AT are left NULL, for the second half of the test.
    db.exec(QStringLiteral("insert into T_ROWS (ID, NAME) values (2, 'two')"));
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select ID, NAME, AMOUNT, WHEN_AT, cast(null as varchar(5)) as NOTHING from T_ROWS order by ID"));
    q.Open();
    using namespace vykdb;
    EXPECT_EQ(Int(q, "ID"), 1);
    EXPECT_EQ(Text(q, "NAME"), QStringLiteral(" one "));
    EXPECT_EQ(Trimmed(q, "NAME"), QStringLiteral("one"));
    EXPECT_EQ(Dec(q, "AMOUNT"), TDecimal::FromString(QStringLiteral("0.1")));
    EXPECT_EQ(Dec(q, "AMOUNT").Decimals(), 2) << "the column's scale";
    EXPECT_EQ(Mass(q.FieldByName(QStringLiteral("AMOUNT"))), TDecimal::FromString(QStringLiteral("0.10")));
    EXPECT_EQ(Moment(q, "WHEN_AT"), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    EXPECT_EQ(Day(q, "WHEN_AT"), QDate(2026, 3, 4));
    EXPECT_GT(Date(q, "WHEN_AT"), 0.0);
    EXPECT_TRUE(Flag(q, "ID"));
    EXPECT_TRUE(Text(q, "NOTHING").isNull());
    // A field the row does not have reads as NULL by name; FieldByName raises for it.
    EXPECT_EQ(Int(q, "MISSING"), 0);
    // Here the field lookup itself raises, before the reader is called.
    EXPECT_THROW(Int(q.FieldByName(QStringLiteral("MISSING"))), EDatabaseError);
    q.Next();
    EXPECT_EQ(Int(q, QStringLiteral("ID")), 2);
    // From here on the row's NULLs are read: numbers give zero, dates come back invalid, a flag is
    // false. IsNull is what tells a NULL amount from a stored zero.
    EXPECT_EQ(Dec(q, "AMOUNT"), TDecimal());
    EXPECT_EQ(Real(q, "AMOUNT"), 0.0);
    EXPECT_FALSE(Moment(q, "WHEN_AT").isValid());
    EXPECT_FALSE(Day(q, "WHEN_AT").isValid());
    EXPECT_EQ(Date(q, "WHEN_AT"), 0.0);
    EXPECT_FALSE(Flag(q, "AMOUNT"));
    EXPECT_TRUE(IsNull(q, "AMOUNT"));
    q.Close();
    t.Commit();
}

} // namespace
