// The station killed outright (SIGKILL) in the middle of storing weighings that book
// stock, again and again: every weighing is there with its operation, or neither is,
// and the kept levels still equal the operations.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <signal.h>

#include "stock/support/StockFixture.h"
#include "support/PrivateEngineLocks.h"

namespace {

// The child gets nothing from its parent but the path, so it builds its own connection to the same
// file from these.
QStringList ParamsOf(const QString &path)
{
    return {QStringLiteral("Database=") + path, QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Password=x"),
            QStringLiteral("Protocol=Local"), QStringLiteral("CharacterSet=UTF8")};
}

} // namespace

using StockKill = StockDbTest;

// The child: stores single weighings of the product one after another until killed.
TEST_F(StockKill, DISABLED_ChildStoresWeighings)
{
    // The child is a fresh start of this same program and shares no memory with the parent, so the
    // path and the product id come through the environment.
    const QString path = qEnvironmentVariable("VYK_STOCK_CHILD_DB");
    const int product = qEnvironmentVariableIntValue("VYK_STOCK_CHILD_PRODUCT");
    ASSERT_FALSE(path.isEmpty());
    TDbConnection c;
    c.Params = ParamsOf(path);
    c.Open();
    TModuleDoubleWeight dw(nullptr, &opt(), &c);
    // 400 is only an upper bound for a child that nobody kills: the parent waits for at most 12
    // stored weighings.
    for (int n = 0; n < 400; ++n) {
        TWeighingItem w(&opt());
        w.Reset(true);
        w.Parts[0]->Tab(1).TabId = product;
        TWeighingRequest r;
        r.CompanyId = 1;
        r.ScaleNumber = 1;
        r.ScaleDbId = 1;
        r.ScaleKindLetter = QStringLiteral("S");
        r.CarNumber = QStringLiteral("KR 7");
        r.Mass = 20000 + n;
        r.Tare = 8000;
        r.UserId = 1;
        r.Manual = true;
        r.WeighingTypeId = n % 3 == 0 ? 1 : 0; // every third an issue
        // The line is printed after the call has returned, and flushed at once: stdout is a pipe
        // here, and buffered lines would reach the parent late or be lost with the kill.
        printf("stored %d\n", int(dw.DoSingleWeighing(w, r).Stored));
        fflush(stdout);
    }
}

TEST_F(StockKill, KilledWhileStoringLeavesWeighingsAndOperationsTogether)
{
    const int store = AddStore(QStringLiteral("Plac"));
    const int product = AddProduct(QStringLiteral("PS"), QStringLiteral("Piasek"));
    Link(store, product);
    delete ModuleStore;
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator rnd(seed);
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    int killedRounds = 0;
    for (int round = 0; round < 10; ++round) {
        // The child works on the file alone.
        db->connection().Close();
        module->ConnectionVykDB->Close();
        // Declared before the child and so destroyed after it; the child runs with the environment
        // it gives.
        const vyktest::PrivateEngineLocks locks;
        QProcess child;
        QProcessEnvironment env = locks.environment();
        env.insert(QStringLiteral("VYK_STOCK_CHILD_DB"), db->path());
        env.insert(QStringLiteral("VYK_STOCK_CHILD_PRODUCT"), QString::number(product));
        child.setProcessEnvironment(env);
        // Starts this test binary again with just the child's test, which a normal run skips
        // because it is disabled.
        child.start(QStringLiteral("/proc/self/exe"),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=StockKill.DISABLED_ChildStoresWeighings")});
        ASSERT_TRUE(child.waitForStarted());
        // From 1 to 12 weighings, as bounded(12) gives 0 to 11.
        const int after = 1 + int(rnd.bounded(12));
        int seen = 0;
        while (seen < after && child.state() == QProcess::Running) {
            child.waitForReadyRead(50);
            seen += int(child.readAll().count("stored 1"));
        }
        // Up to 30 ms more, so that the kill falls at a random point of a later weighing and not
        // right after a printed line.
        QThread::usleep(rnd.bounded(30000));
        if (child.state() == QProcess::Running)
            ++killedRounds;
        ::kill(pid_t(child.processId()), SIGKILL);
        child.waitForFinished();

        db->connection().Open();
        module->ConnectionVykDB->Open();
        // The database is not emptied between rounds, so both counts grow, and a half-stored
        // weighing of an earlier round would still show.
        const int weighings = scalarInt(QStringLiteral("select count(*) from WAZENIA where RODZ_WAZENIA = 3"));
        const int booked = scalarInt(QStringLiteral("select count(*) from MAGAZYN_OPERACJE where USUNIETY = 0"));
        EXPECT_EQ(weighings, booked) << "round " << round;
        // Equal counts could hide one stray row on each side, so both directions are checked: here
        // an operation without its weighing.
        EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from MAGAZYN_OPERACJE O where not exists (select 1 from "
                                           "WAZENIA W where W.ID = O.ID_WAZENIA)")),
                  0);
        // And here a weighing without a live operation of the same net; an operation with another
        // net counts as missing.
        EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA W where W.RODZ_WAZENIA = 3 and not exists "
                                           "(select 1 from MAGAZYN_OPERACJE O where O.ID_WAZENIA = W.ID and "
                                           "O.USUNIETY = 0 and O.NETTO = W.NETTO_BEZ_ZANIECZYSZCZEN)")),
                  0);
        EXPECT_TRUE(LevelsMatchOperations()) << "round " << round;
    }
    // At least 6 of the 10 rounds must have met a running child, or the checks above would have
    // passed without a real interruption.
    EXPECT_GT(killedRounds, 5) << "the child was killed while it was storing";
    EXPECT_GT(scalarInt(QStringLiteral("select count(*) from WAZENIA")), 10);
}
