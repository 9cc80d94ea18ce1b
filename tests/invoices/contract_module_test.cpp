// The contract data module on a station database: storing and loading agreements with
// their groups, joint limits, stores, dictionary-four entries and files; the saves'
// failure cases; the limit check over weighings stored by the weighing module in each
// limit period, across month and year ends and the last second of an agreement's end
// day; the reports' masses against the check's; the contract prices.

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"
#include "core/DecimalDb.h"
#include "invoices/contracts/modContract.h"
#include "invoices/support/ContractsFixture.h"

using namespace DecimalLiterals;

namespace {

// These tests write through the contracts object and then look twice: at the item they handed in
// or loaded back, and at the tables by plain SQL, so a value that is lost on one path shows on the
// other. The limit tests first save an agreement, then store weighings, then ask for a check at a
// chosen moment; the rows that come back carry the masses already stored, and the mass asked about
// stands apart in them. Options such as the files' folder, the mass unit and the warning threshold
// are read through opt() and steer later calls, so a test sets them before the call that depends
// on them.
class ContractModule : public ContractsDbTest
{
protected:
    // Product, moment, kind and customer choose the agreement here; store and both processes go in
    // as 0 and do not narrow the choice. The rows are replaced on each call, which lets a test
    // reuse one vector for several checks.
    int Check(int product, const QDateTime &at, const TDecimal &mass, std::vector<TContractInfoItem> &rows,
              int kind = ctDecision, int customer = 0)
    {
        return contracts->CheckContractLimits(0, kind, at, product, customer, 0, -1, 0, 0, mass, rows);
    }
    // A collecting decision from From to the end of To with Limit for its validity and
    // Limit2 a month.
    static void PeriodDecision(TContractItem &c, const QString &number, TDateTime From, TDateTime To,
                               const TDecimal &Limit, const TDecimal &Limit2)
    {
        c.ContractType = ctDecision;
        c.Number = number;
        c.DateFrom = From;
        // The end is moved from midnight to the end of that day. Left at midnight, a decision to
        // 31 December would miss the weighings of that whole day, which the period test stores at
        // 23:59:59.500.
        c.DateTo = ContractDayEnd(To);
        c.IsZb = true;
        c.Limit = Limit;
        c.LimitType = 0;
        c.Limit2 = Limit2;
        c.LimitType2 = 1;
    }
    // Each row as level:period:accepted.
    static std::vector<QString> RowTexts(const std::vector<TContractInfoItem> &rows)
    {
        // The level is 1 for a line, 2 for a joint group, 3 for the decision's first limit and 4
        // for its second. The period is 0 for the whole validity, 1 for a month and 2 for a year.
        // So "2:2:31100" is a joint group's yearly limit with 31100 accepted.
        std::vector<QString> a;
        for (const auto &r : rows)
            a.push_back(QStringLiteral("%1:%2:%3").arg(r.ResultType).arg(r.LimitType).arg(r.Accepted.Format(0)));
        return a;
    }
};

} // namespace

// ---- storing and loading ----------------------------------------------------------------

TEST_F(ContractModule, ADecisionWithJointLimitsStoresAndLoadsWhole)
{
    const int p1 = NewProduct(), p2 = NewProduct(), p3 = NewProduct();
    exec(QStringLiteral("insert into MAGAZYNY (ID, NAZWA) values (901, 'Plac A')"));
    exec(QStringLiteral("insert into TAB_4 (ID, KOD, WARTOSC) values (401, 'O1', 'Obiekt 1')"));
    exec(QStringLiteral("insert into PROCESY_ODZYSKU (ID, KOD, OPIS) values (9001, 'R5', 'Recykling')"));
    // The file has to exist on disk, because the save copies it into the files' folder as well as
    // recording it.
    QFile src(dir.path() + QStringLiteral("/decyzja.pdf"));
    ASSERT_TRUE(src.open(QIODevice::WriteOnly));
    src.write("%PDF-1.4 decyzja");
    src.close();

    TContractItem c;
    c.ContractType = ctDecision;
    // The spaces around the number are there on purpose: the loaded item must give "DEC/7/2024"
    // without them.
    c.Number = QStringLiteral("  DEC/7/2024 ");
    c.DateFrom = Day(2024, 1, 1);
    c.DateTo = ContractDayEnd(Day(2024, 12, 31));
    c.Limit = 50000_d;
    c.LimitType = 2;
    c.Limit2 = 20000_d;
    c.LimitType2 = 1;
    c.RecoveryId = 9001;
    c.IsOd = true;
    c.CustomerId = 101; // a decision keeps no customer
    c.CustomerName = QStringLiteral("Budex");
    c.Description = QStringLiteral("Uwagi");
    c.GetOpenGroup()->AddLine(Line(p1, 1000_d, 2));
    TContractLineGroup *joint = c.AddGroup();
    joint->SetLimit(3000_d);
    joint->SetLimitType(1);
    // Lines of a joint group may have a zero limit of their own; the limit they share is on the
    // group. After loading, each line repeats it in GroupLimit, which is 3000 here.
    joint->AddLine(Line(p2, TDecimal(), 0));
    joint->AddLine(Line(p3, TDecimal(), 0));
    TItemSimpleStore s;
    s.StoreId = 901;
    c.Stores.push_back(s);
    TSimpleItem e;
    e.LinkId = 401;
    c.Tab4Items.push_back(e);
    // An id of 0 marks a file that has no row yet. The save fills it in on the same item, and the
    // copy's path is built from it.
    c.Files.emplace_back(0, src.fileName(), 0);

    const int id = contracts->SaveContract(c);
    ASSERT_GT(id, 0) << contracts->LastError.toStdString();
    EXPECT_EQ(c.Id, id);
    EXPECT_GT(c.Files[0].Id, 0);
    // An empty QString compares equal to a null one, so these two checks accept a column that is
    // null or holds an empty text.
    EXPECT_EQ(scalar(QStringLiteral("select ID_KLIENT from UMOWY where ID = %1").arg(id)), QString());
    EXPECT_EQ(scalar(QStringLiteral("select KLIENT_NAZWA from UMOWY where ID = %1").arg(id)), QString());
    // The path takes the agreement's id and the file's id, so it can be asked for only after the
    // save has given both.
    const QString copy = contracts->ContractFilePath(id, c.Files[0].Id, QStringLiteral("decyzja.pdf"));
    EXPECT_TRUE(QFile::exists(copy)) << copy.toStdString();

    TContractItem l;
    ASSERT_TRUE(contracts->LoadContract(id, l));
    EXPECT_EQ(l.Number, QStringLiteral("DEC/7/2024"));
    EXPECT_TRUE(l.IsDecision());
    EXPECT_EQ(l.CustomerId, 0);
    EXPECT_EQ(l.Limit, 50000_d);
    EXPECT_EQ(l.Limit2, 20000_d);
    EXPECT_EQ(l.LimitType, 2);
    EXPECT_EQ(l.LimitType2, 1); // the second limit keeps its period
    EXPECT_EQ(l.RecoveryId, 9001);
    EXPECT_TRUE(l.IsOd);
    EXPECT_FALSE(l.IsW);
    EXPECT_EQ(DelphiToQDateTime(l.DateTo).date(), QDate(2024, 12, 31));
    ASSERT_EQ(l.Groups.size(), 2u);
    ASSERT_EQ(l.Groups[0]->Lines.size(), 1u);
    EXPECT_EQ(l.Groups[0]->Lines[0]->ProductId, p1);
    EXPECT_EQ(l.Groups[0]->Lines[0]->UnitPrice, 0.085_d);
    EXPECT_EQ(l.Groups[0]->Lines[0]->LimitTo, 1000_d);
    ASSERT_EQ(l.Groups[1]->Lines.size(), 2u);
    EXPECT_EQ(l.Groups[1]->Limit, 3000_d);
    EXPECT_EQ(l.Groups[1]->LimitType, 1);
    EXPECT_EQ(l.Groups[1]->Lines[1]->GroupLimit, 3000_d);
    ASSERT_EQ(l.Stores.size(), 1u);
    EXPECT_EQ(l.Stores[0].Name, QStringLiteral("Plac A"));
    ASSERT_EQ(l.Tab4Items.size(), 1u);
    EXPECT_EQ(l.Tab4Items[0].LinkId, 401);
    EXPECT_EQ(l.Tab4Items[0].Name, QStringLiteral("Obiekt 1"));
    ASSERT_EQ(l.Files.size(), 1u);
    EXPECT_EQ(l.Files[0].FilePath, copy);
    EXPECT_EQ(l.Files[0].GetStatusText(), QString());

    // The list of decisions gives both periods, in the station's unit.
    opt().MassUnitIdx = 1;
    // The number is searched by a part of it and without regard to case: "dec/7" finds
    // "DEC/7/2024". The product p2 stands only in the joint group, so lines there must be searched
    // too.
    ASSERT_TRUE(contracts->SearchContracts(0, p2, QStringLiteral("dec/7"), ctDecision));
    ASSERT_EQ(contracts->DsContractWasteList->rowCount(), 1);
    // The stored limit stays 50000; only the list divides it, and 50000 / 1000 gives 50 in this
    // unit.
    EXPECT_EQ(contracts->DsContractWasteList->Value(0, QStringLiteral("LIMIT")).AsFloat(), 50);
    EXPECT_EQ(contracts->DsContractWasteList->data(contracts->DsContractWasteList->index(0, 6)).toString(),
              QStringLiteral("na miesiąc"));
    contracts->CloseContractLists();
    opt().MassUnitIdx = 0;

    // Deleting sends every stored group and line as deleted; the rest stays.
    l.SetDeleted(true);
    // The loaded item is saved, not the one first built, so the flags reach the rows by the ids
    // that were read back. The save returns the same id, since a deletion is an update of existing
    // rows.
    ASSERT_EQ(contracts->SaveContract(l), id);
    EXPECT_EQ(scalarInt(QStringLiteral("select USUNIETY from UMOWY where ID = %1").arg(id)), 1);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from UMOWY_POZYCJE where ID_UMOWY = %1 and USUNIETY = 0").arg(id)), 0);
    // Nothing is removed physically: the line from the open group and the two from the joint group
    // are still there, all three marked as deleted.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from UMOWY_POZYCJE where ID_UMOWY = %1").arg(id)), 3);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from UMOWY_POZYCJE_GRUPY where USUNIETY = 0 and ID in "
                                       "(select ID_UMOWY_POZYCJE_GRUPY from UMOWY_POZYCJE where ID_UMOWY = %1)")
                            .arg(id)),
              0);
    // The store and file rows keep their own flag at 0. What hides them is the deleted header,
    // which makes the load below return false.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from UMOWY_MAGAZYN where ID_UMOWY = %1 and USUNIETY = 0").arg(id)), 1);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from UMOWY_PLIKI where ID_UMOWY = %1 and USUNIETY = 0").arg(id)), 1);
    TContractItem gone;
    EXPECT_FALSE(contracts->LoadContract(id, gone));
}

TEST_F(ContractModule, AContractStoresItsCustomerAndAnOpenEnd)
{
    const int p = NewProduct();
    TContractItem c;
    c.Number = QStringLiteral("U/1");
    // DateTo is left unset. An open end is null in the table and 0 in the item, and both forms are
    // checked after the save.
    c.DateFrom = Day(2024, 3, 1);
    c.CustomerId = 101;
    c.CustomerCode = QStringLiteral("BUD");
    c.CustomerName = QStringLiteral("Budex S.A.");
    c.CustomerAddress = QStringLiteral("Polna 1");
    c.CustomerPostTown = QStringLiteral("00-001 Warszawa");
    c.PaymentForm = 1;
    c.PaymentDays = 14;
    c.WeighingType = 2;
    c.Limit = 500_d; // a contract keeps no decision data
    c.IsW = true;
    TContractLineItem line = Line(p, 2000_d, 1);
    line.ByMass = false;
    line.CurrencyId = 1;
    line.VatType = 2;
    c.GetOpenGroup()->AddLine(line);
    const int id = contracts->SaveContract(c);
    ASSERT_GT(id, 0) << contracts->LastError.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select DATA_DO from UMOWY where ID = %1").arg(id)), QString());
    EXPECT_EQ(scalar(QStringLiteral("select LIMIT from UMOWY where ID = %1").arg(id)), QString());
    EXPECT_EQ(scalar(QStringLiteral("select IS_W from UMOWY where ID = %1").arg(id)), QString());

    TContractItem l;
    ASSERT_TRUE(contracts->LoadContract(id, l));
    EXPECT_EQ(l.DateTo, 0);
    EXPECT_EQ(l.CustomerId, 101);
    EXPECT_EQ(l.CustomerPostTown, QStringLiteral("00-001 Warszawa"));
    EXPECT_EQ(l.PaymentForm, 1);
    EXPECT_EQ(l.PaymentDays, 14);
    EXPECT_EQ(l.WeighingType, 2);
    ASSERT_EQ(l.Groups.size(), 1u);
    const TContractLineItem &ll = *l.Groups[0]->Lines[0];
    EXPECT_FALSE(ll.ByMass);
    EXPECT_EQ(ll.CurrencyId, 1);
    EXPECT_EQ(ll.VatType, 2);
    EXPECT_EQ(ll.LimitType, 1);

    // The contracts' list: every contract with a customer, by customer.
    ASSERT_TRUE(contracts->SearchContracts(101, 0, QString(), ctCustomerContract));
    EXPECT_GE(contracts->DsContractList->rowCount(), 1);
    contracts->CloseContractLists();
    ASSERT_TRUE(contracts->SearchContracts(102, 0, QString(), ctCustomerContract));
    // Customer 102 may have contracts or none; the loop asks only that this one is not among them,
    // so an empty list passes as well.
    for (int r = 0; r < contracts->DsContractList->rowCount(); ++r)
        EXPECT_NE(contracts->DsContractList->Value(r, QStringLiteral("ID_UMOWY")).AsInteger(), id);
    contracts->CloseContractLists();
}

TEST_F(ContractModule, SaveCases)
{
    const int p = NewProduct();
    // A new contract whose only line was deleted sends the header alone.
    TContractItem c;
    c.Number = QStringLiteral("U/2");
    c.DateFrom = Day(2024, 1, 1);
    c.CustomerId = 101;
    // The flag is set on the line the group holds, through the pointer AddLine returns. A line
    // that was never stored and is already deleted has no row to mark, so the save must skip it,
    // and its group too, whose id stays 0.
    c.GetOpenGroup()->AddLine(Line(p, TDecimal(), 1))->Deleted = true;
    // The groups are counted over the whole table, because a group without lines could not be
    // found through the agreement.
    const int groupsBefore = scalarInt(QStringLiteral("select count(*) from UMOWY_POZYCJE_GRUPY"));
    const int id = contracts->SaveContract(c);
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from UMOWY_POZYCJE where ID_UMOWY = %1").arg(id)), 0);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from UMOWY_POZYCJE_GRUPY")), groupsBefore);
    EXPECT_EQ(c.Groups[0]->Id, 0);

    // A failure at the third line rolls back the header and the first two lines.
    TContractItem f;
    f.Number = QStringLiteral("U/3");
    f.DateFrom = Day(2024, 1, 1);
    f.CustomerId = 101;
    TContractLineGroup *g = f.GetOpenGroup();
    g->AddLine(Line(p, TDecimal(), 1));
    g->AddLine(Line(p, TDecimal(), 1));
    TContractLineItem bad = Line(p, TDecimal(), 1);
    // Firebird keeps NUMERIC(16,5) as a 64-bit integer scaled by 100000. This value would become
    // about 1.23e19, above the largest such integer of about 9.22e18, so the database itself
    // refuses the line after the header and two lines have gone in.
    bad.UnitPrice = TDecimal::FromString(QStringLiteral("123456789012345")); // beyond NUMERIC(16,5)
    g->AddLine(bad);
    const int agreements = scalarInt(QStringLiteral("select count(*) from UMOWY"));
    const int lines = scalarInt(QStringLiteral("select count(*) from UMOWY_POZYCJE"));
    EXPECT_EQ(contracts->SaveContract(f), -1);
    EXPECT_FALSE(contracts->LastError.isEmpty());
    // Ids handed out during the failed save must go back to 0 in the header, the group and the
    // lines. If they stayed, the next save would take the item for a stored one and try to update
    // rows that the rollback removed.
    EXPECT_EQ(f.Id, 0);
    EXPECT_EQ(g->Id, 0);
    EXPECT_EQ(g->Lines[0]->Id, 0);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from UMOWY")), agreements);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from UMOWY_POZYCJE")), lines);
    // Mended, the same item stores.
    g->Lines[2]->UnitPrice = 0.1_d;
    // The retry uses the very same item, so it also proves that the failed save left nothing
    // behind in it: all three lines are inserted, not only the mended one.
    EXPECT_GT(contracts->SaveContract(f), 0);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from UMOWY_POZYCJE where ID_UMOWY = %1").arg(f.Id)), 3);
}

TEST_F(ContractModule, AFileThatCannotBeCopiedFailsTheSaveAndLeavesNothing)
{
    const int p = NewProduct();
    QFile a(dir.path() + QStringLiteral("/a.pdf"));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("a");
    a.close();
    // A file stands where the files' folder must go.
    const QString blocker = dir.path() + QStringLiteral("/zajete");
    // An empty plain file takes the very path that is then set as the files' folder. No folder can
    // be made there, so the copy fails whatever rights the test runs with.
    QFile b(blocker);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.close();
    opt().ContractFilesFolder = blocker;

    TContractItem c;
    c.Number = QStringLiteral("U/4");
    c.DateFrom = Day(2024, 1, 1);
    c.CustomerId = 101;
    c.GetOpenGroup()->AddLine(Line(p, TDecimal(), 1));
    c.Files.emplace_back(0, a.fileName(), 0);
    const int agreements = scalarInt(QStringLiteral("select count(*) from UMOWY"));
    const int files = scalarInt(QStringLiteral("select count(*) from UMOWY_PLIKI"));
    EXPECT_EQ(contracts->SaveContract(c), -1);
    // The error names the file, so that the user can tell which of several attachments stopped the
    // save.
    EXPECT_TRUE(contracts->LastError.contains(QStringLiteral("a.pdf"))) << contracts->LastError.toStdString();
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from UMOWY")), agreements);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from UMOWY_PLIKI")), files);
    EXPECT_EQ(c.Files[0].Id, 0);

    // The second file's copy fails: the first one's copy goes with the rolled-back save.
    opt().ContractFilesFolder = dir.path() + QStringLiteral("/pliki");
    // This path was never created. The entry comes second so that a.pdf has already been copied
    // when the failure happens; a rollback of the database alone would leave that copy on disk.
    c.Files.emplace_back(0, dir.path() + QStringLiteral("/brak.pdf"), 0);
    EXPECT_EQ(contracts->SaveContract(c), -1);
    EXPECT_TRUE(contracts->LastError.contains(QStringLiteral("brak.pdf")));
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from UMOWY_PLIKI")), files);
    // QDir::isEmpty counts subfolders as entries, so even an empty folder left behind for this
    // agreement would fail the test. A files' folder that was never made, or was removed again, is
    // accepted.
    EXPECT_TRUE(QDir(opt().ContractFilesFolder).isEmpty() || !QDir(opt().ContractFilesFolder).exists());

    // Without the missing file the save stores and copies.
    c.Files.pop_back();
    // This is the third save of one item after two failures. It works only if both of them put the
    // ids back to 0, as the earlier check on the file's id asks.
    const int id = contracts->SaveContract(c);
    ASSERT_GT(id, 0) << contracts->LastError.toStdString();
    EXPECT_TRUE(QFile::exists(contracts->ContractFilePath(id, c.Files[0].Id, QStringLiteral("a.pdf"))));
}

// ---- the limit check ----------------------------------------------------------------------

TEST_F(ContractModule, CheckResultsAndTheWarningThreshold)
{
    const int p = NewProduct();
    std::vector<TContractInfoItem> rows;
    EXPECT_EQ(Check(p, At(2024, 6, 10), 100_d, rows), ccNoContract);
    EXPECT_TRUE(rows.empty());

    ASSERT_GT(Decision(p, 1000_d, 2), 0);
    Weigh(p, At(2024, 3, 1), 700);
    opt().ContractLimitWarning = false;
    EXPECT_EQ(Check(p, At(2024, 6, 10), 100_d, rows), ccWithinLimits);
    // Only the line has a limit, so there is one row. A decision without limits of its own adds
    // none.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Accepted, 700_d);
    EXPECT_EQ(rows[0].Current, 100_d);
    EXPECT_EQ(rows[0].Limit, 1000_d);
    EXPECT_EQ(rows[0].ResultType, 1);
    EXPECT_EQ(rows[0].LimitType, 2);
    EXPECT_EQ(rows[0].ContractType, ctDecision);
    EXPECT_EQ(rows[0].ProductId, p);

    opt().ContractLimitWarning = true;
    // The threshold is a percentage of the limit, and reaching it is enough. With 700 stored and a
    // limit of 1000, asking for 100 gives 800, exactly 80 percent, and warns; 99 gives 799 and
    // does not. 300 fills the limit to 1000 and still only warns, while 301 makes 1001 and exceeds
    // it.
    opt().ContractLimitWarningThreshold = 80;
    EXPECT_EQ(Check(p, At(2024, 6, 10), 100_d, rows), ccWarning);
    EXPECT_EQ(Check(p, At(2024, 6, 10), 99_d, rows), ccWithinLimits);
    EXPECT_EQ(Check(p, At(2024, 6, 10), 300_d, rows), ccWarning); // the whole limit, not more
    EXPECT_EQ(Check(p, At(2024, 6, 10), 301_d, rows), ccExceeded);
    // Outside the decision's validity nothing applies.
    EXPECT_EQ(Check(p, At(2025, 1, 1, 0, 0, 0), 100_d, rows), ccNoContract);
    // Another kind, another product: nothing.
    EXPECT_EQ(Check(p, At(2024, 6, 10), 100_d, rows, ctCustomerContract), ccNoContract);
    EXPECT_EQ(Check(NewProduct(), At(2024, 6, 10), 100_d, rows), ccNoContract);
}

TEST_F(ContractModule, ARowOverItsLimitMakesTheResultExceededInAnyOrder)
{
    const int p = NewProduct();
    // The line (first row) is kept, the decision's own limit (third) is exceeded, and
    // the other way round.
    ASSERT_GT(Decision(p, 5000_d, 2, 1500_d, 2), 0);
    // With 600 asked on top of this, each check weighs 1600 against 1500 and 5000. One row is over
    // and the other well within, and the second half of the test swaps them, so a result taken
    // from just the first or just the last row would be wrong in one half.
    Weigh(p, At(2024, 4, 1), 1000);
    std::vector<TContractInfoItem> rows;
    opt().ContractLimitWarning = false;
    EXPECT_EQ(Check(p, At(2024, 5, 1), 600_d, rows), ccExceeded);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].GetState(), 1);
    EXPECT_EQ(rows[1].GetState(), -1);
    EXPECT_EQ(rows[1].ResultType, 3);

    const int q = NewProduct();
    ASSERT_GT(Decision(q, 1500_d, 2, 5000_d, 2), 0);
    Weigh(q, At(2024, 4, 1), 1000);
    EXPECT_EQ(Check(q, At(2024, 5, 1), 600_d, rows), ccExceeded);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].GetState(), -1);
    EXPECT_EQ(rows[1].GetState(), 1);
}

TEST_F(ContractModule, EachPeriodCountsItsOwnWeighings)
{
    const int p = NewProduct();
    // Line limits per month (1), per year (2) and for the whole decision (0); a joint
    // group per year.
    TContractItem c;
    PeriodDecision(c, QStringLiteral("OKRESY"), Day(2023, 6, 1), Day(2024, 12, 31), 100000_d, 90000_d);
    TContractLineGroup *g = c.GetOpenGroup();
    // The same product stands on three lines with different periods. Each line gives a row of its
    // own, in the order of the lines, followed by the group's row and the decision's two.
    g->AddLine(Line(p, 10000_d, 1));
    g->AddLine(Line(p, 20000_d, 2));
    g->AddLine(Line(p, 30000_d, 0));
    TContractLineGroup *joint = c.AddGroup();
    joint->SetLimit(40000_d);
    joint->SetLimitType(2);
    joint->AddLine(Line(p, TDecimal(), 0));
    ASSERT_GT(contracts->SaveContract(c), 0);

    // Nearly every mass is a different power of ten, so the digits of a sum tell which weighings
    // are in it. 31110 is 10 + 100 + 1000 + 10000 + 20000: everything from June 2023 to the end of
    // 2024, without the 1 before it and the 40000 after it.
    Weigh(p, At(2023, 5, 31, 23, 59, 59, 500), 1);       // before the decision
    Weigh(p, At(2023, 12, 31, 23, 59, 59, 500), 10);     // last second of 2023
    Weigh(p, At(2024, 1, 1, 0, 0, 0), 100);              // first second of 2024
    Weigh(p, At(2024, 1, 31, 23, 59, 59, 500), 1000);    // last second of January
    Weigh(p, At(2024, 2, 1, 0, 0, 0), 10000);            // February
    Weigh(p, At(2024, 12, 31, 23, 59, 59, 500), 20000);  // the decision's last second
    Weigh(p, At(2025, 1, 1, 0, 0, 0), 40000);            // after it
    const int gone = Weigh(p, At(2024, 1, 15), 80000);   // deleted
    exec(QStringLiteral("update WAZENIA set USUNIETY = 1 where ID = %1").arg(gone));
    // An open first weighing does not count.
    Weigh(p, At(2024, 1, 20), 200000, 102);
    // The highest id is that of the weighing stored just above, so this has to run before another
    // one is added.
    exec(QStringLiteral("update WAZENIA set RODZ_WAZENIA = 1 where ID = (select max(ID) from WAZENIA)"));

    std::vector<TContractInfoItem> rows;
    // The mass asked about is 0, so the rows show stored weighings alone. The period is the whole
    // calendar month or year around the moment, not the part up to it: asked on 10 January, the
    // year already holds December's 20000.
    auto accepted = [&](const QDateTime &at) {
        EXPECT_NE(Check(p, at, 0_d, rows), ccDatabaseError);
        return RowTexts(rows);
    };
    // January 2024: month 1100, year 31100, whole decision 31110, the group's year 31100.
    EXPECT_EQ(accepted(At(2024, 1, 10)),
              (std::vector<QString>{"1:1:1100", "1:2:31100", "1:0:31110", "2:2:31100", "3:0:31110", "4:1:1100"}));
    // February: month 10000.
    EXPECT_EQ(accepted(At(2024, 2, 29, 23, 59, 59, 500))[0], QStringLiteral("1:1:10000"));
    // December 2023: month 10, year 10 (from June), decision 31110.
    EXPECT_EQ(accepted(At(2023, 12, 31, 23, 59, 59, 500)),
              (std::vector<QString>{"1:1:10", "1:2:10", "1:0:31110", "2:2:10", "3:0:31110", "4:1:10"}));
    // The end day's last half second is inside: December 2024's month holds 20000.
    EXPECT_EQ(accepted(At(2024, 12, 31, 23, 59, 59, 500))[0], QStringLiteral("1:1:20000"));

    // The reports give the same masses for the same periods.
    const int id = c.Id;
    // Year and month both 0 mean the whole validity, and a month of 0 alone means the whole year.
    // The agreement's id goes in as quoted text.
    auto report = [&](int year, int month) {
        return scalar(QStringLiteral("select PRZYJECIE from PR_UMOWY_LIMITY(1, %1, %2, 0, '%3')").arg(year).arg(month).arg(id));
    };
    EXPECT_EQ(report(0, 0).toDouble(), 31110);
    EXPECT_EQ(report(2024, 0).toDouble(), 31100);
    EXPECT_EQ(report(2024, 1).toDouble(), 1100);
    EXPECT_EQ(scalar(QStringLiteral("select first 1 PRZYJECIE from PR_UMOWY_POZYCJE_RAPORT(%1, 1, 80, 0, 0, 2024, 1)")
                         .arg(id))
                  .toDouble(),
              1100);
    // The first row is the line with the limit of 10000. For the year it gives 10000 - 31100 =
    // -21100, which this call returns divided by 1000, as -21.100.
    EXPECT_EQ(scalar(QStringLiteral("select first 1 ROZNICA from PR_UMOWY_POZYCJE_RAPORT(%1, 1, 80, 0, 1, 2024, 0)")
                         .arg(id)),
              QStringLiteral("-21.100"));
}

TEST_F(ContractModule, AJointGroupAndTheDecisionCountTheirOtherProducts)
{
    // a and b share a yearly joint limit, c is a line of its own; the decision's limits
    // (its validity, and a month) count all three.
    const int a = NewProduct(), b = NewProduct(), c = NewProduct();
    TContractItem d;
    PeriodDecision(d, QStringLiteral("GRUPA"), Day(2024, 1, 1), Day(2024, 12, 31), 100000_d, 50000_d);
    d.GetOpenGroup()->AddLine(Line(c, 9000_d, 1));
    TContractLineGroup *joint = d.AddGroup();
    joint->SetLimit(40000_d);
    joint->SetLimitType(2);
    // This line has a monthly limit of its own inside the joint group, so a check of a gives a row
    // for the line and another for the group. The next line has no limit and would count only in
    // the group.
    joint->AddLine(Line(a, 5000_d, 1));
    joint->AddLine(Line(b, TDecimal(), 0));
    ASSERT_GT(contracts->SaveContract(d), 0);
    Weigh(a, At(2024, 3, 5), 100);
    Weigh(a, At(2024, 4, 5), 200);
    Weigh(b, At(2024, 3, 6), 1000);
    Weigh(b, At(2024, 5, 6), 2000);
    Weigh(c, At(2024, 3, 7), 10000);

    std::vector<TContractInfoItem> rows;
    // The group's year is a's 100 + 200 and b's 1000 + 2000, so 3300. The decision adds c's 10000
    // for 13300, and its March is 100 + 1000 + 10000 = 11100. There is no row for c's own line, as
    // c is not the product asked about.
    ASSERT_NE(Check(a, At(2024, 3, 20), 0_d, rows), ccDatabaseError);
    // a's March line 100; the group's year a + b 3300; the decision 13300 and March 11100.
    EXPECT_EQ(RowTexts(rows), (std::vector<QString>{"1:1:100", "2:2:3300", "3:0:13300", "4:1:11100"}));
    // The same as the shared routine gives for each.
    auto masa = [&](int scope, int id, const QDate &from, const QDate &to) {
        TDbTransaction t;
        InitTransaction(&t);
        TDbStoredProc sp;
        PrepareStoredProc(&sp, &t, QStringLiteral("PR_UMOWY_MASA"));
        sp.ParamByName(QStringLiteral("ID_UMOWY")).SetAsInteger(d.Id);
        // The scope numbers match the levels of the check's rows: 2 is a joint group, named by its
        // id, and 3 is the whole agreement, for which the id is 0.
        sp.ParamByName(QStringLiteral("ZAKRES")).SetAsInteger(scope);
        sp.ParamByName(QStringLiteral("ID_ZAKRESU")).SetAsInteger(id);
        sp.ParamByName(QStringLiteral("OKNO_OD")).SetAsDateTime(QDateTime(from, QTime(0, 0)));
        // The window's end is given as the first midnight after the period, such as 1 April for
        // March, so no last second has to be spelled out.
        sp.ParamByName(QStringLiteral("OKNO_DO")).SetAsDateTime(QDateTime(to, QTime(0, 0)));
        sp.Execute();
        const double m = sp.ParamByName(QStringLiteral("PRZYJETO")).AsFloat();
        t.Commit();
        return m;
    };
    // The group's id exists only since the save above filled it in.
    EXPECT_EQ(masa(2, joint->Id, QDate(2024, 1, 1), QDate(2025, 1, 1)), 3300);
    EXPECT_EQ(masa(3, 0, QDate(2024, 3, 1), QDate(2024, 4, 1)), 11100);
}

TEST_F(ContractModule, AContractCountsItsCustomerAndTypeAndWhatWasPaid)
{
    const int p = NewProduct();
    TContractItem c;
    c.Number = QStringLiteral("U/KL");
    c.DateFrom = Day(2024, 1, 1);
    c.CustomerId = 101;
    c.WeighingType = 1; // issues (type 1, "Wydanie")
    c.GetOpenGroup()->AddLine(Line(p, 5000_d, 0));
    ASSERT_GT(contracts->SaveContract(c), 0);
    const int paid = Weigh(p, At(2024, 2, 1), 1000, 101, 1);
    Weigh(p, At(2024, 2, 2), 300, 101, 1);
    Weigh(p, At(2024, 2, 3), 5000, 102, 1); // another customer
    Weigh(p, At(2024, 2, 4), 7000, 101, 0); // an intake
    // A weighing that carries an invoice counts as paid. It stays in the accepted mass too: 1000 +
    // 300 gives 1300 accepted, of which 1000 is paid.
    exec(QStringLiteral("update WAZENIA set FV_ID = 1 where ID = %1").arg(paid));

    std::vector<TContractInfoItem> rows;
    opt().ContractLimitWarning = false;
    EXPECT_EQ(Check(p, At(2024, 3, 1), 100_d, rows, ctCustomerContract, 101), ccWithinLimits);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Accepted, 1300_d);
    EXPECT_EQ(rows[0].PaidMass, 1000_d);
    EXPECT_EQ(rows[0].CustomerId, 101);
    // Customer 102 has a weighing of this product but no contract. The customer selects the
    // contract first, so the answer is that there is none, not an empty total.
    EXPECT_EQ(Check(p, At(2024, 3, 1), 100_d, rows, ctCustomerContract, 102), ccNoContract);
}

TEST_F(ContractModule, ADatabaseFailureIsAResultOfItsOwn)
{
    const int p = NewProduct();
    ASSERT_GT(Decision(p, 1000_d, 2), 0);
    std::vector<TContractInfoItem> rows;
    // This first check must succeed: it leaves the prepared statement behind that the closed
    // connection then makes useless.
    ASSERT_EQ(Check(p, At(2024, 6, 1), 10_d, rows), ccWithinLimits);
    module->ConnectionVykDB->Close();
    EXPECT_EQ(Check(p, At(2024, 6, 1), 10_d, rows), ccDatabaseError);
    // The row from the successful check must not survive the failure, or a caller could take old
    // masses for current ones.
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(contracts->LastError.isEmpty());
    module->ConnectionVykDB->Open();
    // The check's kept statement is prepared again on the new attachment.
    EXPECT_EQ(Check(p, At(2024, 6, 1), 10_d, rows), ccWithinLimits) << contracts->LastError.toStdString();
    EXPECT_EQ(rows.size(), 1u);
}

TEST_F(ContractModule, ProcessesAndStoresOfTheDecisions)
{
    const int p = NewProduct();
    exec(QStringLiteral("insert into MAGAZYNY (ID, NAZWA) values (902, 'Plac B')"));
    exec(QStringLiteral("insert into PROCESY_ODZYSKU (ID, KOD, OPIS) values (9002, 'R3', 'Odzysk')"));
    exec(QStringLiteral("insert into PROCESY_UNIESZKODLIWIANIA (ID, KOD, OPIS) values (9003, 'D10', 'Spalanie')"));
    TContractItem c;
    c.ContractType = ctDecision;
    c.Number = QStringLiteral("PROC");
    // The date follows the clock because the calls that load processes and stores take no date. A
    // start yesterday and an open end keep the decision valid whenever the test runs.
    c.DateFrom = QDateTimeToDelphi(QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)));
    c.RecoveryId = 9002;
    c.DisposalId = 9003;
    c.IsOd = true;
    c.GetOpenGroup()->AddLine(Line(p, 100_d, 2));
    TItemSimpleStore s;
    s.StoreId = 902;
    c.Stores.push_back(s);
    ASSERT_GT(contracts->SaveContract(c), 0);

    TProcessContractItem pr;
    contracts->LoadProductProcesses(p, pr);
    EXPECT_EQ(pr.RecoveryIds, QList<int>{9002});
    EXPECT_EQ(pr.DisposalIds, QList<int>{9003});
    // The same item is passed again, still holding 9002. Product 0 has to clear it, not just add
    // nothing.
    contracts->LoadProductProcesses(0, pr);
    EXPECT_TRUE(pr.RecoveryIds.isEmpty());

    QList<int> stores;
    // A 0 in the list of products is passed over and does not spoil the result for the others; a
    // list of nothing but 0 empties the stores.
    contracts->LoadContractStores({p, 0}, stores);
    EXPECT_EQ(stores, QList<int>{902});
    contracts->LoadContractStores({0}, stores);
    EXPECT_TRUE(stores.isEmpty());

    // The check narrows by process and store.
    std::vector<TContractInfoItem> rows;
    const QDateTime now = QDateTime::currentDateTime();
    // Here the store and one process are given, and a 0 leaves the other process out of the
    // choice. All that are given have to match: process 9999 with the right store finds nothing,
    // and neither does process 9002 with store 903.
    EXPECT_EQ(contracts->CheckContractLimits(0, 1, now, p, 0, 902, -1, 9002, 0, 1_d, rows), ccWithinLimits);
    EXPECT_EQ(contracts->CheckContractLimits(0, 1, now, p, 0, 902, -1, 0, 9003, 1_d, rows), ccWithinLimits);
    EXPECT_EQ(contracts->CheckContractLimits(0, 1, now, p, 0, 902, -1, 9999, 0, 1_d, rows), ccNoContract);
    EXPECT_EQ(contracts->CheckContractLimits(0, 1, now, p, 0, 903, -1, 9002, 0, 1_d, rows), ccNoContract);
}

// ---- prices -------------------------------------------------------------------------------

TEST_F(ContractModule, AValidContractPricesTheWeighingBeforeThePriceList)
{
    const int p = NewProduct();
    // The price is for weighing type 1 and currency 0, the same type as the weighing below and the
    // same currency the price is asked in.
    exec(QStringLiteral("insert into TAB_1_CENA (ID, ID_TAB_1, CENA_JEDN, STAWKA_VAT, ID_TYP_WAZENIA, ID_WALUTA) "
                        "values (%1, %1, 0.07, 23, 1, 0)")
             .arg(p));
    const int w = Weigh(p, QDateTime::currentDateTime().addSecs(-60), 1000, 101, 1);
    // The answer is packed as price/VAT/discount/source, so one comparison covers all four.
    // Inside, p is the stored procedure and hides the product p of the test.
    auto price = [&](int customer) {
        TDbTransaction t;
        InitTransaction(&t);
        TDbStoredProc p;
        PrepareStoredProc(&p, &t, QStringLiteral("FV_CENA_WAZENIA"));
        p.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(w);
        p.ParamByName(QStringLiteral("ID_KLIENT")).SetAsInteger(customer);
        p.ParamByName(QStringLiteral("ID_WALUTA")).SetAsInteger(0);
        p.ExecProc();
        const QString r = QStringLiteral("%1/%2/%3/%4")
                              .arg(DecimalFromDb(p.ParamByName(QStringLiteral("CENA_JEDN"))).Format(5))
                              .arg(p.ParamByName(QStringLiteral("STAWKA_VAT")).AsInteger())
                              .arg(p.ParamByName(QStringLiteral("RABAT")).AsInteger())
                              .arg(p.ParamByName(QStringLiteral("ZRODLO")).AsInteger());
        t.Commit();
        return r;
    };
    // Source 2 is the general price list, and source 4 below is a contract. The price is formatted
    // with a decimal comma.
    EXPECT_EQ(price(0), QStringLiteral("0,07000/23/0/2"));

    TContractItem c;
    c.Number = QStringLiteral("CENY/1");
    c.DateFrom = QDateTimeToDelphi(QDateTime(QDate::currentDate().addDays(-10), QTime(0, 0)));
    c.DateTo = ContractDayEnd(QDateTimeToDelphi(QDateTime(QDate::currentDate(), QTime(0, 0))));
    c.CustomerId = 101;
    c.PaymentForm = 1;
    c.PaymentDays = 21;
    TContractLineItem l = Line(p, TDecimal(), 0);
    l.UnitPrice = 0.09_d;
    l.Discount = 5;
    c.GetOpenGroup()->AddLine(l);
    ASSERT_GT(contracts->SaveContract(c), 0);
    // Customer 0 means the weighing's own customer, 101. The discount of 5 comes back beside the
    // price and is not taken off it: the price stays 0.09, not 0.0855.
    EXPECT_EQ(price(0), QStringLiteral("0,09000/8/5/4"));
    EXPECT_EQ(price(102), QStringLiteral("0,07000/23/0/2")); // not that customer's contract

    // The price list of the invoice line: the contract's price, then the general one.
    ASSERT_TRUE(contracts->OpenPriceList(101, p, 0, w, 0));
    TDbGridModel *m = contracts->DsContractPriceList;
    // A Qt model that fetches in portions reports only the rows loaded so far, so everything is
    // fetched before the rows are counted.
    while (m->canFetchMore(QModelIndex()))
        m->fetchMore(QModelIndex());
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), QStringLiteral("CENY/1"));
    EXPECT_EQ(DecimalFromDb(m->Value(0, QStringLiteral("CENA_JEDN"))), 0.09_d);
    // The payment form 1 and the 21 days set on the contract appear here as text, so the person
    // choosing a price also sees its terms.
    EXPECT_EQ(m->data(m->index(0, 6)).toString(), QStringLiteral("Przelew"));
    EXPECT_EQ(m->data(m->index(0, 7)).toString(), QStringLiteral("21"));
    EXPECT_EQ(m->data(m->index(1, 0)).toString(), QStringLiteral("Cennik ogólny"));
    EXPECT_EQ(DecimalFromDb(m->Value(1, QStringLiteral("CENA_JEDN"))), 0.07_d);
    contracts->ClosePriceList();
    // The last argument is the currency. The contract's line and the general price are both in
    // currency 0, so neither may show up for currency 1.
    ASSERT_TRUE(contracts->OpenPriceList(101, p, 0, w, 1)); // in EUR: no price at all
    EXPECT_EQ(contracts->DsContractPriceList->rowCount(), 0);
    contracts->ClosePriceList();
}
