// The running totals of what each agreement accepted: after every kind of change to a
// weighing (stored, edited, moved to another product, date or customer, deleted,
// restored, merged, invoiced, put on a KP slip and the slip deleted) and to an
// agreement (validity, lines, groups), the totals equal a plain sum of the weighings
// worked out here, a recount leaves them as they are, and the limit check gives what
// the plain per-product sum gives, whatever weighing type the agreement asks for.

#include <gtest/gtest.h>

#include <QStringList>

#include "core/DecimalDb.h"
#include "core/vykDbUtils.h"
#include "invoices/contracts/modContract.h"
#include "invoices/support/ContractsFixture.h"

using namespace DecimalLiterals;

namespace {

// The plain sum of the weighings each agreement accepts, by scope, month and type,
// worked out from the weighings without the totals.
const char *PlainTotals =
    "select A.ID_UMOWY, A.ZAKRES, A.ID_ZAKRESU, "
    "  dateadd(1 - extract(day from cast(W.DATA_WYJAZD as date)) day to cast(W.DATA_WYJAZD as date)), "
    "  coalesce(W.TYP_KWITU, -1), sum(coalesce(W.NETTO_BEZ_ZANIECZYSZCZEN, W.NETTO, 0)), "
    "  sum(iif(coalesce(W.FV_ID, 0) > 0 or exists (select 1 from KP_POZYCJE K join KP_DANE D on D.ID = K.ID_KP "
    "      where K.ID_WAZENIA = W.ID and K.USUNIETY = 0 and D.USUNIETY = 0), "
    "      coalesce(W.NETTO_BEZ_ZANIECZYSZCZEN, W.NETTO, 0), 0)) "
    "from (select distinct P.ID_UMOWY, 1 as ZAKRES, P.ID_PRODUKT as ID_ZAKRESU, P.ID_PRODUKT from UMOWY_POZYCJE P "
    "       where P.USUNIETY = 0 and P.ID_PRODUKT > 0 "
    "      union select distinct P.ID_UMOWY, 2, G.ID, P.ID_PRODUKT from UMOWY_POZYCJE P "
    "       join UMOWY_POZYCJE_GRUPY G on G.ID = P.ID_UMOWY_POZYCJE_GRUPY "
    "       where P.USUNIETY = 0 and P.ID_PRODUKT > 0 and G.USUNIETY = 0 "
    "      union select distinct P.ID_UMOWY, 3, 0, P.ID_PRODUKT from UMOWY_POZYCJE P "
    "       where P.USUNIETY = 0 and P.ID_PRODUKT > 0) A "
    "join UMOWY U on U.ID = A.ID_UMOWY and U.USUNIETY = 0 "
    "join WAZENIA W on W.ID_TAB_1 = A.ID_PRODUKT and W.RODZ_WAZENIA in (2, 3) and coalesce(W.USUNIETY, 0) = 0 "
    "  and (U.DATA_OD is null or cast(W.DATA_WYJAZD as date) >= cast(U.DATA_OD as date)) "
    "  and (U.DATA_DO is null or cast(W.DATA_WYJAZD as date) <= cast(U.DATA_DO as date)) "
    "  and (U.TYP_UMOWY <> 0 or (coalesce(U.ID_KLIENT, 0) > 0 and W.ID_KLIENT = U.ID_KLIENT) "
    "       or (coalesce(U.ID_KLIENT, 0) = 0 and (coalesce(U.ID_TAB_2, 0) = 0 or W.ID_TAB_2 = U.ID_TAB_2))) "
    "group by 1, 2, 3, 4, 5 "
    "having sum(coalesce(W.NETTO_BEZ_ZANIECZYSZCZEN, W.NETTO, 0)) <> 0 order by 1, 2, 3, 4, 5";

// The stored totals, each key's parts added up.
const char *StoredTotals = "select ID_UMOWY, ZAKRES, ID_ZAKRESU, MIESIAC, TYP_KWITU, sum(MASA), sum(MASA_ZAPLACONO) "
                           "from UMOWY_SUMY group by 1, 2, 3, 4, 5 having sum(MASA) <> 0 or sum(MASA_ZAPLACONO) <> 0 "
                           "order by 1, 2, 3, 4, 5";

} // namespace

class ContractTotals : public ContractsDbTest
{
protected:
    // Every row of a select, its columns joined by "|", in a transaction of its own.
    static QStringList Rows(const QString &sql, TDbTransaction *in = nullptr)
    {
        TDbTransaction own(&db->connection());
        TDbTransaction *t = in ? in : &own;
        if (!t->Active())
            t->StartTransaction();
        TDbQuery q;
        q.SetTransaction(t);
        q.SetSQL(sql);
        QStringList rows;
        for (q.Open(); !q.Eof(); q.Next()) {
            QStringList cols;
            for (int i = 0; i < q.FieldCount(); ++i)
                cols << q.Fields(i).AsString();
            rows << cols.join(QLatin1Char('|'));
        }
        q.Close();
        if (!in)
            t->Commit();
        return rows;
    }
    // The totals equal the plain sum, and a recount (rolled back) leaves them as they are.
    void ExpectTotalsArePlainSums(const char *step)
    {
        SCOPED_TRACE(step);
        const QStringList stored = Rows(QString::fromLatin1(StoredTotals));
        EXPECT_EQ(stored, Rows(QString::fromLatin1(PlainTotals)));
        TDbTransaction t(&db->connection());
        t.StartTransaction();
        TDbQuery q;
        q.SetTransaction(&t);
        q.SetSQL(QStringLiteral("execute procedure PR_UMOWY_SUMY_PRZELICZ(0)"));
        q.ExecSQL();
        EXPECT_EQ(Rows(QString::fromLatin1(StoredTotals), &t), stored);
        t.Rollback();
        ExpectCheckIsPlainSum(step);
    }
    // Each row of the limit check against the plain per-product sum of the same windows.
    void ExpectCheckIsPlainSum(const char *step)
    {
        SCOPED_TRACE(step);
        // The plain sum of a row: the products it sums (the asked one, those of its
        // joint groups with a limit, the agreement's), each summed over the weighings.
        exec(QStringLiteral(
            "create or alter procedure TEST_PLAIN_SUM (U integer, LEVEL integer, PRODUCT integer, PERIOD integer, "
            "DZIEN timestamp) returns (M numeric(18, 2), Z numeric(18, 2)) as "
            "declare od timestamp; declare do_ timestamp; declare p integer; "
            "declare a numeric(18, 2); declare b numeric(18, 2); declare n numeric(18, 2); "
            "begin M = 0; Z = 0; "
            "execute procedure PR_UMOWY_OKNO(:U, :PERIOD, :DZIEN, 0, 0) returning_values :od, :do_; "
            "for select distinct P.ID_PRODUKT from UMOWY_POZYCJE P where P.ID_UMOWY = :U and P.USUNIETY = 0 "
            "and P.ID_PRODUKT > 0 and (:LEVEL >= 3 or (:LEVEL = 1 and P.ID_PRODUKT = :PRODUCT) or (:LEVEL = 2 and "
            "P.ID_UMOWY_POZYCJE_GRUPY in (select G.ID from UMOWY_POZYCJE Q join UMOWY_POZYCJE_GRUPY G on "
            "G.ID = Q.ID_UMOWY_POZYCJE_GRUPY where Q.ID_UMOWY = :U and Q.USUNIETY = 0 and Q.ID_PRODUKT = :PRODUCT "
            "and G.USUNIETY = 0 and G.LIMIT > 0))) into :p do begin "
            "execute procedure PR_UMOWY_MASA_PRODUKT(:U, :p, :od, :do_, null, null, null, null, 0) "
            "returning_values :a, :b, :n, :n, :n, :n; M = M + a; Z = Z + b; end "
            "suspend; end"));
        for (const auto &[product, kind, customer] : checks) {
            for (const QDateTime &at : dates) {
                const QStringList got = Rows(
                    QStringLiteral("select ID_UMOWY, TYP_WYNIK, LIMIT_TYP, PRZYJETO, MASA_ZAPLACONO from "
                                   "PR_UMOWY_POBIERZ_LIMITY(0, %1, %2, %3, '%4', 0, -1, 0, 0, 0)")
                        .arg(kind)
                        .arg(product)
                        .arg(customer)
                        .arg(at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
                QStringList want;
                for (const QString &row : got) {
                    const QStringList c = row.split(QLatin1Char('|'));
                    const int agreement = c[0].toInt(), level = c[1].toInt(), period = c[2].toInt();
                    const QStringList sum =
                        Rows(QStringLiteral("select M, Z from TEST_PLAIN_SUM(%1, %2, %3, %4, '%5')")
                                 .arg(agreement)
                                 .arg(level)
                                 .arg(product)
                                 .arg(period == 1 ? 1 : (period >= 2 && period <= 4) ? 2 : 0)
                                 .arg(at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
                    want << QStringLiteral("%1|%2|%3|%4").arg(c[0], c[1], c[2], sum.value(0));
                }
                EXPECT_EQ(got, want) << at.toString(Qt::ISODate).toStdString() << " product " << product;
            }
        }
    }
    int Line(TContractItem &c, TContractLineGroup *g, int product, const TDecimal &limit, int type)
    {
        g->AddLine(ContractsDbTest::Line(product, limit, type));
        return product;
    }

    struct Asked
    {
        int product, kind, customer;
    };
    std::vector<Asked> checks;
    std::vector<QDateTime> dates;
};

TEST_F(ContractTotals, EqualPlainSumsAfterEveryKindOfChange)
{
    const int p1 = NewProduct(), p2 = NewProduct(), p3 = NewProduct();
    // A contract of customer 101 for any weighing type, mid-month to mid-month: two
    // products under a yearly joint limit, a monthly line limit, a limit of its own.
    TContractItem c;
    c.ContractType = ctCustomerContract;
    c.Number = QStringLiteral("U/1");
    c.CustomerId = 101;
    c.DateFrom = Day(2024, 1, 10);
    c.DateTo = ContractDayEnd(Day(2024, 11, 20));
    c.Limit = 900000_d;
    c.LimitType = 0;
    TContractLineGroup *g = c.AddGroup();
    g->SetLimit(500000_d);
    g->SetLimitType(2);
    g->AddLine(ContractsDbTest::Line(p1, 40000_d, 1));
    g->AddLine(ContractsDbTest::Line(p2, 80000_d, 2));
    ASSERT_GT(contracts->SaveContract(c), 0) << contracts->LastError.toStdString();
    // A decision for one weighing type only, and one for any type over two products.
    TContractItem d;
    d.ContractType = ctDecision;
    d.Number = QStringLiteral("D/1");
    d.DateFrom = Day(2024, 1, 1);
    d.DateTo = ContractDayEnd(Day(2024, 12, 31));
    d.IsZb = true;
    d.Limit = 70000_d;
    d.LimitType = 2;
    d.Limit2 = 9000_d;
    d.LimitType2 = 1;
    d.WeighingType = 2;
    d.GetOpenGroup()->AddLine(ContractsDbTest::Line(p1, 20000_d, 1));
    ASSERT_GT(contracts->SaveContract(d), 0) << contracts->LastError.toStdString();
    const int e = Decision(p3, 30000_d, 0, 100000_d, 1);
    ASSERT_GT(e, 0) << contracts->LastError.toStdString();
    exec(QStringLiteral("insert into UMOWY_POZYCJE (ID, ID_UMOWY, ID_PRODUKT, LIMIT, LIMIT_TYP, USUNIETY) "
                        "values (gen_id(GEN_UMOWY_POZYCJE_ID, 1), %1, %2, 5000, 1, 0)")
             .arg(e)
             .arg(p1));
    checks = {{p1, ctCustomerContract, 101}, {p2, ctCustomerContract, 0}, {p1, ctDecision, 0}, {p3, ctDecision, 0}};
    dates = {At(2024, 1, 15), At(2024, 3, 5), At(2024, 11, 20, 23, 0)};
    ExpectTotalsArePlainSums("agreements stored");

    // Stored: inside and outside the validity, at its edges, other customers and types.
    std::vector<int> w;
    for (const auto &[product, at, net, customer] :
         std::vector<std::tuple<int, QDateTime, double, int>>{{p1, At(2024, 1, 9, 23, 59, 59), 100, 101},
                                                              {p1, At(2024, 1, 10, 0, 0), 200, 101},
                                                              {p1, At(2024, 1, 31, 23, 59, 59), 300, 101},
                                                              {p1, At(2024, 3, 5), 400, 102},
                                                              {p2, At(2024, 3, 6), 500, 101},
                                                              {p2, At(2024, 11, 20, 23, 59, 59), 600, 101},
                                                              {p2, At(2024, 11, 21), 700, 101},
                                                              {p3, At(2024, 3, 7), 800, 102},
                                                              {p1, At(2023, 12, 31, 23, 0), 900, 101}})
        w.push_back(Weigh(product, at, net, customer));
    exec(QStringLiteral("update WAZENIA set TYP_KWITU = 2 where ID in (%1, %2)").arg(w[2]).arg(w[3]));
    ExpectTotalsArePlainSums("weighings stored");

    // Edited: the mass, the dirt, the product, the date, the customer, the type.
    exec(QStringLiteral("update WAZENIA set NETTO = NETTO + 50 where ID = %1").arg(w[1]));
    exec(QStringLiteral("update WAZENIA set NETTO_BEZ_ZANIECZYSZCZEN = 150 where ID = %1").arg(w[2]));
    exec(QStringLiteral("update WAZENIA set ID_TAB_1 = %1 where ID = %2").arg(p2).arg(w[3]));
    exec(QStringLiteral("update WAZENIA set DATA_WYJAZD = '2024-02-01 00:00' where ID = %1").arg(w[4]));
    exec(QStringLiteral("update WAZENIA set ID_KLIENT = 102 where ID = %1").arg(w[5]));
    exec(QStringLiteral("update WAZENIA set TYP_KWITU = 2 where ID = %1").arg(w[7]));
    ExpectTotalsArePlainSums("weighings edited");

    // Deleted, restored, and two merged into one (the part marked deleted, the whole
    // carrying both masses).
    exec(QStringLiteral("update WAZENIA set USUNIETY = 1 where ID = %1").arg(w[1]));
    ExpectTotalsArePlainSums("weighing deleted");
    exec(QStringLiteral("update WAZENIA set USUNIETY = 0 where ID = %1").arg(w[1]));
    ExpectTotalsArePlainSums("weighing restored");
    exec(QStringLiteral("update WAZENIA set USUNIETY = 1 where ID = %1").arg(w[2]));
    exec(QStringLiteral("update WAZENIA set NETTO = NETTO + 150, NETTO_BEZ_ZANIECZYSZCZEN = NULL where ID = %1")
             .arg(w[1]));
    ExpectTotalsArePlainSums("weighings merged");
    exec(QStringLiteral("update WAZENIA set RODZ_WAZENIA = 1 where ID = %1").arg(w[5]));
    ExpectTotalsArePlainSums("weighing back to its first part");
    exec(QStringLiteral("delete from WAZENIA where ID = %1").arg(w[8]));
    ExpectTotalsArePlainSums("weighing removed");

    // Paid: on an invoice, on a KP slip, the slip deleted and restored, the line moved.
    exec(QStringLiteral("update WAZENIA set FV_ID = 77 where ID = %1").arg(w[1]));
    ExpectTotalsArePlainSums("weighing invoiced");
    exec(QStringLiteral("insert into KP_DANE (ID, NR_KP, TYP_KWITU, USUNIETY) values (9101, '1/KP', 0, 0)"));
    exec(QStringLiteral("insert into KP_POZYCJE (ID, ID_KP, ID_WAZENIA, USUNIETY) values (9201, 9101, %1, 0)")
             .arg(w[4]));
    exec(QStringLiteral("insert into KP_POZYCJE (ID, ID_KP, ID_WAZENIA, USUNIETY) values (9202, 9101, %1, 0)")
             .arg(w[1]));
    ExpectTotalsArePlainSums("weighings on a slip");
    exec(QStringLiteral("update KP_DANE set USUNIETY = 1 where ID = 9101"));
    ExpectTotalsArePlainSums("slip deleted");
    exec(QStringLiteral("update KP_DANE set USUNIETY = 0 where ID = 9101"));
    exec(QStringLiteral("update KP_POZYCJE set ID_WAZENIA = %1 where ID = 9201").arg(w[7]));
    ExpectTotalsArePlainSums("slip restored, its line moved");
    exec(QStringLiteral("update KP_POZYCJE set USUNIETY = 1 where ID = 9201"));
    exec(QStringLiteral("delete from KP_POZYCJE where ID = 9202"));
    ExpectTotalsArePlainSums("slip lines taken away");

    // The agreements change: validity, a line of another product, the group dissolved.
    exec(QStringLiteral("update UMOWY set DATA_OD = '2023-12-01' where ID = %1").arg(c.Id));
    ExpectTotalsArePlainSums("validity widened");
    c.DateTo = ContractDayEnd(Day(2024, 6, 30));
    c.GetOpenGroup()->AddLine(ContractsDbTest::Line(p3, 10000_d, 0));
    ASSERT_GT(contracts->SaveContract(c), 0) << contracts->LastError.toStdString();
    checks.push_back({p3, ctCustomerContract, 101});
    ExpectTotalsArePlainSums("contract saved again with another line");
    exec(QStringLiteral("update UMOWY_POZYCJE_GRUPY set USUNIETY = 1 where ID in (select ID_UMOWY_POZYCJE_GRUPY "
                        "from UMOWY_POZYCJE where ID_UMOWY = %1)")
             .arg(c.Id));
    exec(QStringLiteral("update UMOWY_POZYCJE set USUNIETY = 1 where ID_UMOWY = %1 and ID_PRODUKT = %2")
             .arg(e)
             .arg(p1));
    ExpectTotalsArePlainSums("group dissolved, line deleted");
    exec(QStringLiteral("update UMOWY set USUNIETY = 1 where ID = %1").arg(d.Id));
    ExpectTotalsArePlainSums("decision deleted");
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from UMOWY_SUMY where ID_UMOWY = %1").arg(d.Id)), 0);
}

// The agreement's weighing type picks which weighings count: the check of a contract
// for one type sees only those, one for every type (NULL) sees all.
TEST_F(ContractTotals, TheCheckCountsOnlyTheAgreementsWeighingType)
{
    const int p = NewProduct();
    TContractItem c;
    c.ContractType = ctCustomerContract;
    c.Number = QStringLiteral("U/T");
    c.CustomerId = 101;
    c.DateFrom = Day(2024, 1, 1);
    c.DateTo = ContractDayEnd(Day(2024, 12, 31));
    c.WeighingType = 3;
    c.GetOpenGroup()->AddLine(ContractsDbTest::Line(p, 20000_d, 1));
    ASSERT_GT(contracts->SaveContract(c), 0) << contracts->LastError.toStdString();
    const int a = Weigh(p, At(2024, 5, 1), 1000);
    Weigh(p, At(2024, 5, 2), 2000);
    exec(QStringLiteral("update WAZENIA set TYP_KWITU = 3 where ID = %1").arg(a));
    exec(QStringLiteral("update WAZENIA set TYP_KWITU = 1 where ID <> %1 and ID_TAB_1 = %2").arg(a).arg(p));
    std::vector<TContractInfoItem> rows;
    contracts->CheckContractLimits(0, ctCustomerContract, At(2024, 5, 20), p, 101, 0, -1, 0, 0, 0_d, rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Accepted, 1000_d);
    exec(QStringLiteral("update UMOWY set TYP_WAZENIA = NULL where ID = %1").arg(c.Id));
    contracts->CheckContractLimits(0, ctCustomerContract, At(2024, 5, 20), p, 101, 0, -1, 0, 0, 0_d, rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Accepted, 3000_d);
}
