// A contract's weighing type on a station database: a contract for one type counts and
// prices that type's weighings only, a contract for every type (stored as NULL) all of
// them, whichever the type's id (0 is the intake); the contract editor offers "every
// type" first and stores it as NULL, a decision has no type, the report names "every
// type" for such a contract.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QMap>
#include <QPointer>

#include "core/vykDbModel.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/widgets/frmWgtType.h"
#include "invoices/contracts/frmContract.h"
#include "invoices/support/ContractsFixture.h"
#include "support/WindowDriver.h"

using namespace DecimalLiterals;

namespace {

class ContractWeighingType : public ContractsDbTest
{
protected:
    // A contract of customer 101 for the product from 2024 on, of the weighing type.
    int Contract(int product, int type)
    {
        TContractItem c;
        c.Number = QStringLiteral("TW/%1").arg(product);
        c.DateFrom = Day(2024, 1, 1);
        c.CustomerId = 101;
        c.CustomerName = QStringLiteral("Budex S.A.");
        c.WeighingType = type;
        c.GetOpenGroup()->AddLine(Line(product, 50000_d, 0));
        return contracts->SaveContract(c);
    }
};

} // namespace

TEST_F(ContractWeighingType, AContractCountsAndPricesTheWeighingsOfItsTypeOnly)
{
    struct Case
    {
        const char *what;
        int type;
        const char *stored; // UMOWY.TYP_WAZENIA, "" for NULL
        int accepted;       // kg the limit check counts of 1000 kg in and 300 kg out
        const char *priced; // which of the two (intake, issue) the contract prices: U yes
    } cases[] = {
        {"every type", AnyWeighingType, "", 1300, "U U"},
        {"intakes (type 0)", 0, "0", 1000, "U -"},
        {"issues (type 1)", 1, "1", 300, "- U"},
    };
    opt().ContractLimitWarning = false;
    for (const Case &c : cases) {
        const int p = NewProduct();
        const int id = Contract(p, c.type);
        ASSERT_GT(id, 0) << c.what << contracts->LastError.toStdString();
        EXPECT_EQ(scalar(QStringLiteral("select TYP_WAZENIA from UMOWY where ID = %1").arg(id)),
                  QString::fromLatin1(c.stored))
            << c.what;
        TContractItem back;
        ASSERT_TRUE(contracts->LoadContract(id, back)) << c.what;
        EXPECT_EQ(back.WeighingType, c.type) << c.what;

        const int in = Weigh(p, At(2024, 2, 1), 1000, 101, 0);
        const int out = Weigh(p, At(2024, 2, 2), 300, 101, 1);
        std::vector<TContractInfoItem> rows;
        EXPECT_EQ(contracts->CheckContractLimits(0, ctCustomerContract, At(2024, 3, 1), p, 101, 0, -1, 0, 0, 1_d, rows),
                  ccWithinLimits)
            << c.what;
        ASSERT_EQ(rows.size(), 1u) << c.what;
        EXPECT_EQ(rows[0].Accepted, TDecimal(c.accepted)) << c.what;
        EXPECT_EQ(scalar(QStringLiteral("select list(IIF(ZRODLO = 4, 'U', '-'), ' ') from (select * from "
                                        "FV_CENY_WAZEN('%1,%2', 0, 0) order by LP)")
                             .arg(in)
                             .arg(out)),
                  QString::fromLatin1(c.priced))
            << c.what;
        // A single weighing's price follows the same rule.
        {
            TDbTransaction tr;
            InitTransaction(&tr);
            TDbStoredProc sp;
            PrepareStoredProc(&sp, &tr, QStringLiteral("FV_CENA_WAZENIA"));
            sp.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(out);
            sp.ParamByName(QStringLiteral("ID_KLIENT")).SetAsInteger(0);
            sp.ParamByName(QStringLiteral("ID_WALUTA")).SetAsInteger(0);
            sp.Execute();
            EXPECT_EQ(sp.ParamByName(QStringLiteral("ZRODLO")).AsInteger() == 4 ? QStringLiteral("U") : QStringLiteral("-"),
                      QString::fromLatin1(c.priced).right(1))
                << c.what;
            tr.Commit();
        }
        // The contract prices an invoice line of a weighing offers: the same rule.
        QString offered;
        for (const int weighing : {in, out}) {
            ASSERT_TRUE(contracts->OpenPriceList(101, p, 0, weighing, 0)) << c.what;
            TDbGridModel *m = contracts->DsContractPriceList;
            while (m->canFetchMore(QModelIndex()))
                m->fetchMore(QModelIndex());
            bool listed = false;
            for (int r = 0; r < m->rowCount(); ++r)
                listed = listed || m->data(m->index(r, 0)).toString() == QStringLiteral("TW/%1").arg(p);
            contracts->ClosePriceList();
            offered += offered.isEmpty() ? QString() : QStringLiteral(" ");
            offered += listed ? QStringLiteral("U") : QStringLiteral("-");
        }
        EXPECT_EQ(offered, QString::fromLatin1(c.priced)) << c.what;
    }
}

TEST_F(ContractWeighingType, TheEditorOffersEveryTypeFirstAndADecisionHasNone)
{
    current.Level = 1;
    // A new contract takes every type unless a type is chosen.
    TContractItem k;
    k.CustomerId = 101;
    k.CustomerName = QStringLiteral("Budex S.A.");
    QPointer<TFormContract> w = new TFormContract(nullptr, &opt(), &k);
    ASSERT_TRUE(w->FrmWgtType);
    EXPECT_EQ(w->FrmWgtType->CmbWgtTypes->currentText(), strtxtAllWgtForReport);
    EXPECT_EQ(w->FrmWgtType->CmbWgtTypes->count(), 3); // every type, Przyjęcie, Wydanie
    w->actOkExecute();
    ASSERT_GT(k.Id, 0);
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(TYP_WAZENIA, -1) from UMOWY where ID = %1").arg(k.Id)),
              QStringLiteral("-1"));
    delete w;

    TContractItem again;
    ASSERT_TRUE(contracts->LoadContract(k.Id, again));
    w = new TFormContract(nullptr, &opt(), &again);
    EXPECT_EQ(w->FrmWgtType->GetSelectedId(), -1);
    w->FrmWgtType->SelectById(0);
    EXPECT_EQ(w->FrmWgtType->CmbWgtTypes->currentText(), QStringLiteral("Przyjęcie"));
    w->actOkExecute();
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(TYP_WAZENIA, -1) from UMOWY where ID = %1").arg(k.Id)),
              QStringLiteral("0"));
    delete w;
    TContractItem intake;
    ASSERT_TRUE(contracts->LoadContract(k.Id, intake));
    EXPECT_EQ(intake.WeighingType, 0);
    w = new TFormContract(nullptr, &opt(), &intake);
    EXPECT_EQ(w->FrmWgtType->GetSelectedId(), 0);
    delete w;

    // A decision stores no type, whatever the item held.
    const int p = NewProduct();
    TContractItem d;
    d.ContractType = ctDecision;
    d.Number = QStringLiteral("DEC/T");
    d.DateFrom = Day(2024, 1, 1);
    d.IsZb = true;
    d.WeighingType = 2;
    d.GetOpenGroup()->AddLine(Line(p, 5000_d, 0));
    const int dec = contracts->SaveContract(d);
    ASSERT_GT(dec, 0) << contracts->LastError.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(TYP_WAZENIA, -1) from UMOWY where ID = %1").arg(dec)),
              QStringLiteral("-1"));
}

TEST_F(ContractWeighingType, TheReportNamesEveryTypeOrTheType)
{
    const int any = NewProduct();
    const int in = NewProduct();
    ASSERT_GT(Contract(any, AnyWeighingType), 0);
    ASSERT_GT(Contract(in, 0), 0);
    std::vector<TRepContractDetailItem> lines;
    ASSERT_TRUE(contracts->LoadContractDetails(lines));
    QMap<QString, QString> names;
    for (const TRepContractDetailItem &l : lines)
        names.insert(l.ContractNumber, l.WeighingTypeName);
    EXPECT_EQ(names.value(QStringLiteral("TW/%1").arg(any)), strtxtAllWgtForReport);
    EXPECT_EQ(names.value(QStringLiteral("TW/%1").arg(in)), QStringLiteral("Przyjęcie"));
}
