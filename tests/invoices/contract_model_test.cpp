// The contract model: payment forms of a fresh agreement, the group a new line joins,
// display numbering, the texts of lines and of limit-check rows, and the end of an
// agreement's last day.

#include <gtest/gtest.h>

#include <QDateTime>

#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "invoices/contracts/uContract.h"
#include "invoices/support/InvoicesFixture.h"

using namespace DecimalLiterals;

namespace {

class ContractModel : public InvoicesTest
{
};

// Returns the pointer the group hands back, not the local line, so a test can watch the stored
// line. Tests keep these pointers while adding more lines and groups, so they must stay valid as
// the agreement grows.
TContractLineItem *AddLine(TContractLineGroup &g, const char *code, bool deleted = false)
{
    TContractLineItem l;
    l.ProductCode = QString::fromLatin1(code);
    l.Deleted = deleted;
    return g.AddLine(l);
}

} // namespace

TEST_F(ContractModel, AFreshAgreementOffersTheTwoPaymentForms)
{
    TContractItem c;
    ASSERT_EQ(c.PaymentTypes.size(), 2);
    EXPECT_EQ(c.PaymentTypes[0].Id, 0);
    EXPECT_EQ(c.PaymentTypes[0].Name, QStringLiteral("Gotówka"));
    EXPECT_EQ(c.PaymentTypes[1].Id, 1);
    EXPECT_EQ(c.PaymentTypes[1].Name, QStringLiteral("Przelew"));
    EXPECT_TRUE(c.Groups.empty() && c.Files.empty() && c.Stores.empty() && c.Tab4Items.empty());
    // Clearing puts the two forms back rather than appending them: repeated calls must leave two,
    // neither none nor four.
    c.Clear();
    c.Clear();
    EXPECT_EQ(c.PaymentTypes.size(), 2);
}

TEST_F(ContractModel, NewLinesJoinTheLastLiveGroup)
{
    TContractItem c;
    // With no groups yet, the call creates one; the next call finds it live and returns the same
    // pointer.
    TContractLineGroup *first = c.GetOpenGroup();
    ASSERT_EQ(c.Groups.size(), 1u);
    EXPECT_EQ(c.GetOpenGroup(), first);
    // Once the only group is deleted, the next call has no live group to offer and must add a
    // second one.
    first->SetDeleted(true);
    TContractLineGroup *second = c.GetOpenGroup();
    EXPECT_NE(second, first);
    EXPECT_EQ(c.Groups.size(), 2u);
    EXPECT_EQ(second->Id, 0);
    EXPECT_EQ(second->Limit, TDecimal());

    // A group's id, limit and period reach its lines.
    TContractLineItem *l = AddLine(*second, "A");
    // The line joined before these setters run, so each setter has to push its value into lines
    // already in the group.
    second->SetId(7);
    second->SetLimit(5000_d);
    second->SetLimitType(2);
    EXPECT_EQ(l->GroupId, 7);
    EXPECT_EQ(l->GroupLimit, 5000_d);
    EXPECT_EQ(l->GroupLimitType, 2);
    EXPECT_EQ(c.FindGroup(7), second);
    EXPECT_EQ(c.FindGroup(8), nullptr);
}

TEST_F(ContractModel, NumberingSkipsDeletedLinesAndGroups)
{
    TContractItem c;
    TContractLineGroup *g1 = c.AddGroup();
    TContractLineItem *a = AddLine(*g1, "A");
    // This deleted line sits between two live ones, and its preset 9 shows whether numbering
    // touches it: the live neighbours must get 1 and 2 without a gap.
    TContractLineItem *b = AddLine(*g1, "B", true);
    b->No = 9;
    TContractLineItem *cc = AddLine(*g1, "C");
    TContractLineGroup *g2 = c.AddGroup();
    TContractLineItem *d = AddLine(*g2, "D");
    d->No = 8;
    // Deleting the group marks its line too, though that line was added live, so numbering passes
    // it over and it keeps 8.
    g2->SetDeleted(true);
    // Numbers run on across groups: this line, first in the third group, gets 3 and not 1.
    TContractLineItem *e = AddLine(*c.AddGroup(), "E");
    c.NumberLines();
    EXPECT_EQ(a->No, 1);
    EXPECT_EQ(cc->No, 2);
    EXPECT_EQ(e->No, 3);
    EXPECT_EQ(b->No, 9); // deleted lines keep theirs
    EXPECT_EQ(d->No, 8);
    EXPECT_TRUE(d->Deleted);

    c.Files.emplace_back(3, QStringLiteral("/x/a.pdf"), 0);
    c.SetDeleted(true);
    EXPECT_TRUE(c.Deleted);
    EXPECT_TRUE(a->Deleted && cc->Deleted && e->Deleted && g1->Deleted);
    EXPECT_EQ(c.Files[0].State, 0); // files are not marked
}

TEST_F(ContractModel, LineTexts)
{
    TContractLineItem l;
    EXPECT_EQ(l.GetLimitRangeText(opt()), QString());
    l.LimitTo = 5000_d;
    // The mass unit is read when the text is made, so the same bound of 5000 changes its look
    // between the two calls.
    opt().MassUnitIdx = 1;
    EXPECT_EQ(l.GetLimitRangeText(opt()), QStringLiteral("< 5,000"));
    opt().MassUnitIdx = 0;
    EXPECT_EQ(l.GetLimitRangeText(opt()), QStringLiteral("< 5000"));
    l.LimitFrom = 200_d;
    EXPECT_EQ(l.GetLimitRangeText(opt()), QStringLiteral("200 - 5000"));
    // A zero bound counts as no bound, which turns the range into "greater than".
    l.LimitTo = TDecimal();
    EXPECT_EQ(l.GetLimitRangeText(opt()), QStringLiteral("> 200"));

    l.Vat = 23;
    EXPECT_EQ(l.GetVatText(), QStringLiteral("23"));
    // The rate is still 23 here: a non-zero type takes precedence over it in the text.
    l.VatType = 1;
    EXPECT_EQ(l.GetVatText(), QStringLiteral("zw"));
    l.VatType = 2;
    EXPECT_EQ(l.GetVatText(), QStringLiteral("np"));
    EXPECT_TRUE(l.ByMass);
}

TEST_F(ContractModel, PeriodTexts)
{
    // Types outside 0 to 4, here 5 and -1, fall back to the text of type 0.
    const struct {
        int type;
        const char *text;
    } cases[] = {{0, "na umowę"}, {1, "na miesiąc"}, {2, "na rok"}, {3, "na rok/nieruchomość"},
                 {4, "na rok/mieszkańca"}, {5, "na umowę"}, {-1, "na umowę"}};
    for (const auto &c : cases)
        EXPECT_EQ(ContractLimitTypeText(c.type), QString::fromUtf8(c.text)) << c.type;
}

TEST_F(ContractModel, CheckRowStatesAndShares)
{
    // Accepted and current are added and held against the limit: 700 + 300 = 1000 just fits (state
    // 1), while 700 + 300.5 = 1000.5 exceeds it and gives 100.05 percent. A zero limit is exceeded
    // by any mass here, yet its share is 0, as there is nothing to divide by.
    const struct {
        const char *limit, *accepted, *current;
        int state;
        double percent;
    } cases[] = {
        {"1000", "700", "300", 1, 100},
        {"1000", "700", "300.5", -1, 100.05},
        {"1000", "700", "100", 1, 80},
        {"0", "0", "1", -1, 0},
    };
    for (const auto &c : cases) {
        TContractInfoItem r;
        r.Limit = TDecimal::FromString(QString::fromLatin1(c.limit));
        r.Accepted = TDecimal::FromString(QString::fromLatin1(c.accepted));
        r.Current = TDecimal::FromString(QString::fromLatin1(c.current));
        EXPECT_EQ(r.GetState(), c.state) << c.current;
        EXPECT_NEAR(r.GetUsedPercent(), c.percent, 1e-9) << c.current;
    }
    TContractInfoItem none;
    none.Current = 10_d;
    EXPECT_EQ(none.GetLimitText(opt()), QString());
}

TEST_F(ContractModel, CheckRowTexts)
{
    TContractInfoItem r;
    // What remains is 2000 - 500 - 300 = 1200, and the total is 500 + 300 = 800.
    r.Limit = 2000_d;
    r.Accepted = 500_d;
    r.Current = 300_d;
    r.PaidMass = 300_d;
    r.ResultType = 1;
    r.LimitType = 1;
    EXPECT_EQ(r.GetStatusText(opt()), QStringLiteral("Pozostało 1200 (pozycja), zapłacono za 300"));
    EXPECT_EQ(r.GetLimitText(opt()), QStringLiteral("2000 na miesiąc"));
    EXPECT_EQ(r.GetAcceptedText(opt()), QStringLiteral("500"));
    EXPECT_EQ(r.GetTotalText(opt()), QStringLiteral("800"));

    // Now 2000 - 500 - 1600 = -100, so the wording changes and the figure keeps its minus sign.
    // With no paid mass the closing part about payment is dropped.
    r.Current = 1600_d;
    r.PaidMass = TDecimal();
    r.ResultType = 3;
    EXPECT_EQ(r.GetStatusText(opt()), QStringLiteral("Przekroczono -100 (umowa)"));
    r.ContractType = ctDecision;
    r.ResultType = 4;
    EXPECT_EQ(r.GetStatusText(opt()), QStringLiteral("Przekroczono -100 (decyzja)"));
    // The agreement is still a decision, but this result type names the group regardless.
    r.ResultType = 2;
    EXPECT_EQ(r.GetStatusText(opt()), QStringLiteral("Przekroczono -100 (grupa)"));

    // Zero accepted and total masses give empty texts, whereas a zero current mass is written out
    // as "0".
    TContractInfoItem empty;
    EXPECT_EQ(empty.GetAcceptedText(opt()), QString());
    EXPECT_EQ(empty.GetTotalText(opt()), QString());
    EXPECT_EQ(empty.GetCurrentMassText(opt()), QStringLiteral("0"));
}

TEST_F(ContractModel, AnAgreementRunsToTheEndOfItsLastDay)
{
    // The day is given with a time of 10:15 to show that the time is replaced, not added to.
    const TDateTime day = QDateTimeToDelphi(QDateTime(QDate(2024, 3, 1), QTime(10, 15)));
    const QDateTime end = DelphiToQDateTime(ContractDayEnd(day));
    EXPECT_EQ(end.date(), QDate(2024, 3, 1));
    // Half a second before midnight still belongs to the day (the old 23:59:59.099 did not).
    EXPECT_GT(end, QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59, 500)));
}
