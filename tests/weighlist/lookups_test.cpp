// The list module's look-ups over the sample register, as tables of cases.
#include "weighlist/support/WeighListFixture.h"

// The register is put in before each test, not once for the suite, as the tests here add and
// change weighings.
class WeighListLookups : public WeighListDbTest
{
protected:
    void SetUp() override
    {
        WeighListDbTest::SetUp();
        insertSampleRegister();
        current.Level = 1;
    }
};

TEST_F(WeighListLookups, OpenFirstWeighingsLeaveOutDeletedAndFinishedOnes)
{
    EXPECT_EQ(list->CountOpenFirstWeighings(), 1); // weighing 4
    // Weighing 40 is deleted and must not count; 41 leaves the deleted mark unset and does, so the
    // count goes from 1 to 2.
    insertWeighing(40, QStringLiteral("NR_WAZENIA, RODZ_WAZENIA, USUNIETY"), QStringLiteral("'40/2026', 1, 1"));
    insertWeighing(41, QStringLiteral("NR_WAZENIA, RODZ_WAZENIA"), QStringLiteral("'41/2026', 1"));
    EXPECT_EQ(list->CountOpenFirstWeighings(), 2);
}

TEST_F(WeighListLookups, FindByNumber)
{
    // Rights is the operator whose weighings may be found, 0 for no limit: "1/2026" is found for
    // 11 but not for 12. A number without its year also matches, "12" giving weighing 7.
    struct
    {
        const char *Number;
        int Rights;
        int Id;
    } cases[] = {
        {"12/2026", 0, 7}, {"12", 0, 7},    {"3/2026", 0, 0}, // deleted
        {"99/2026", 0, 0}, {"", 0, 0},      {"1/2026", 11, 1}, {"1/2026", 12, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Number) + " " + std::to_string(c.Rights));
        EXPECT_EQ(list->FindWeighingByNumber(QString::fromUtf8(c.Number), c.Rights), c.Id);
    }
    // Finished weighings only: the open first weighing 4 is left out.
    EXPECT_EQ(list->FindWeighingByNumber(QStringLiteral("4/2026"), 0), 4);
    EXPECT_EQ(list->FindWeighingByNumber(QStringLiteral("4/2026"), 0, true), 0);
    EXPECT_EQ(list->FindWeighingByNumber(QStringLiteral("12/2026"), 0, true), 7);
    // A database that cannot be read: none by default, the caller's failure value when
    // it asks for one, with the reason.
    module->ConnectionVykDB->Close();
    const int plain = list->FindWeighingByNumber(QStringLiteral("12/2026"), 0);
    // Emptied so that the text checked below can only come from the second failing call.
    list->LastError.clear();
    const int failed = list->FindWeighingByNumber(QStringLiteral("12/2026"), 0, false, -1);
    // Opened again ahead of the checks, so whatever they find, the connection is not left closed.
    module->ConnectionVykDB->Open();
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(failed, -1);
    EXPECT_FALSE(list->LastError.isEmpty());
}

TEST_F(WeighListLookups, SentStateByMode)
{
    exec(QStringLiteral("update WAZENIA set CZY_WYSLANO = 1 where ID = 7"));
    exec(QStringLiteral("update WAZENIA set CZY_WYSLANO = NULL where ID = 8"));
    // Mode 0 asks whether the weighing was sent, mode 1 whether it is still unsent. The two are
    // not opposites: a NULL mark, as on 8, and an unknown id, 999, answer false to both.
    struct
    {
        int Id, Mode;
        bool Answer;
    } cases[] = {{1, 1, true}, {7, 1, false}, {8, 1, false}, {1, 0, false}, {7, 0, true},
                 {8, 0, false}, {999, 1, false}, {999, 0, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Id * 10 + c.Mode);
        EXPECT_EQ(list->IsSent(c.Id, c.Mode), c.Answer);
    }
}

TEST_F(WeighListLookups, LinkChecks)
{
    // Only 7 carries the link; 1 has none of its own but still counts as linked because 7 names
    // it.
    exec(QStringLiteral("update WAZENIA set LACZ_ID_WAZENIA = 1 where ID = 7"));
    // Each id in the list must meet the condition: {1, 8} fails as linked because 8 is free, and
    // {2, 7} fails as unlinked because 7 is taken. An empty list passes either way.
    struct
    {
        QList<int> Ids;
        bool MustBeLinked;
        bool Answer;
    } cases[] = {
        {{}, true, true},          {{}, false, true},      {{1, 7}, true, true}, // 1 is named by 7
        {{1, 8}, true, false},     {{8, 2}, false, true},  {{2, 7}, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.MustBeLinked);
        EXPECT_EQ(list->CheckWeighingsLinked(c.Ids, c.MustBeLinked), c.Answer);
    }
}
