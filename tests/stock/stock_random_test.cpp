// Seeded random runs over a real station database: weighings booked into their stores,
// their edits, deletions and restores, merges, manual operations, transfers, processes
// and deletions of operations, in random order. After every step the kept levels equal
// the operations' sums and the test's own account of each store and product; every few
// steps a recount leaves the kept levels as they were. The seed is printed; set
// VYK_STOCK_SEED to repeat a run.
#include <gtest/gtest.h>

#include <QMap>
#include <QPair>

#include <random>

#include "stock/support/StockFixture.h"

using namespace DecimalLiterals;

namespace {

class StockRandom : public StockDbTest
{
protected:
    void SetUp() override
    {
        StockDbTest::SetUp();
        for (const char *t : {"MAGAZYN_OPERACJE", "MAGAZYN_STANY", "MAGAZYN_PROCES", "MAGAZYN_PRODUKT", "MAGAZYNY"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    }
    // Every kept level of a store and product, as text (rebuilt or not).
    QString KeptTable()
    {
        return scalar(QStringLiteral(
            "select list(k, ' ') from (select ID_MAGAZYN || '/' || ID_PRODUKT || '/' || ROK || '/' || MIESIAC || '=' || "
            "sum(PRZ_WAZ) || ',' || sum(PRZ_RECZ) || ',' || sum(WYD_WAZ) || ',' || sum(WYD_RECZ) as k from MAGAZYN_STANY "
            "group by ID_MAGAZYN, ID_PRODUKT, ROK, MIESIAC having sum(abs(PRZ_WAZ) + abs(PRZ_RECZ) + abs(WYD_WAZ) + "
            "abs(WYD_RECZ)) <> 0 order by 1)"));
    }
};

struct TWeighing
{
    int Id = 0;
    int Store = 0;
    int Type = 0; // 0 receipt, 1 issue
    TDecimal Net;
    bool Deleted = false;
};

} // namespace

TEST_F(StockRandom, LevelsFollowEveryStepOfARandomDay)
{
    unsigned seed = std::random_device{}();
    if (const QByteArray fixed = qgetenv("VYK_STOCK_SEED"); !fixed.isEmpty())
        seed = fixed.toUInt();
    std::printf("stock random seed %u\n", seed);
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };

    const int a = AddStore(QStringLiteral("Plac A"));
    const int b = AddStore(QStringLiteral("Plac B"));
    const int p = AddProduct(QStringLiteral("P"), QStringLiteral("Piasek"));
    const int q = AddProduct(QStringLiteral("Q"), QStringLiteral("Żwir"));
    Link(a, p);
    Link(b, p);
    Link(a, q);
    const int stores[] = {a, b};
    QMap<QPair<int, int>, TDecimal> account;
    auto book = [&](int store, int product, const TDecimal &signedKg) { account[{store, product}] += signedKg; };
    std::vector<TWeighing> weighings;
    std::vector<std::pair<int, QPair<int, int>>> manual; // live manual operations, with store and product
    std::vector<std::pair<int, TDecimal>> manualKg;

    for (int step = 0; step < 60; ++step) {
        const int kind = pick(8);
        QString what;
        if (kind == 0 && pick(3) == 0) {
            // Two first weighings of P joined into one, an issue, then named on a store.
            TWeighing w;
            w.Type = 1;
            w.Store = stores[pick(2)];
            const int entry = 5000 + pick(10000), exit = entry + 1000 + pick(20000);
            w.Id = WeighFirst(p, 1, entry);
            const int other = WeighFirst(p, 1, exit);
            exec(QStringLiteral("execute procedure PR_POLACZ_WAZENIA(%1, %2, 'KR 1', 1, 'Jan', 'Nowak', 0)")
                     .arg(w.Id)
                     .arg(other));
            exec(QStringLiteral("update WAZENIA set ID_MAGAZYN1 = %1 where ID = %2").arg(w.Store).arg(w.Id));
            w.Net = TDecimal(exit - entry);
            book(w.Store, p, -w.Net);
            weighings.push_back(w);
            what = QStringLiteral("merge %1 %2").arg(w.Id).arg(other);
        } else if (kind <= 1) {
            // A weighing of P named on one store (P is in both), receipt or issue.
            TWeighing w;
            w.Type = pick(2);
            w.Store = stores[pick(2)];
            const int gross = 10000 + pick(30000), tare = pick(9000);
            w.Id = Weigh(p, w.Type, gross, tare);
            ASSERT_GT(w.Id, 0);
            exec(QStringLiteral("update WAZENIA set ID_MAGAZYN1 = %1 where ID = %2").arg(w.Store).arg(w.Id));
            w.Net = TDecimal(gross - tare);
            book(w.Store, p, w.Type == 0 ? w.Net : -w.Net);
            weighings.push_back(w);
            what = QStringLiteral("weighing %1").arg(w.Id);
        } else if (kind == 2 && !weighings.empty()) {
            // An edit: the type turns, or the weighing moves to the other store.
            TWeighing &w = weighings[size_t(pick(int(weighings.size())))];
            if (w.Deleted)
                continue;
            book(w.Store, p, w.Type == 0 ? -w.Net : w.Net);
            if (pick(2)) {
                w.Type = 1 - w.Type;
                exec(QStringLiteral("update WAZENIA set TYP_KWITU = %1 where ID = %2").arg(w.Type).arg(w.Id));
            } else {
                w.Store = w.Store == a ? b : a;
                exec(QStringLiteral("update WAZENIA set ID_MAGAZYN1 = %1 where ID = %2").arg(w.Store).arg(w.Id));
            }
            book(w.Store, p, w.Type == 0 ? w.Net : -w.Net);
            what = QStringLiteral("edit %1").arg(w.Id);
        } else if (kind == 3 && !weighings.empty()) {
            // Deleted, or restored.
            TWeighing &w = weighings[size_t(pick(int(weighings.size())))];
            w.Deleted = !w.Deleted;
            exec(QStringLiteral("execute procedure PR_USUN_PIERWSZE_WAZENIE(%1, 1, 'Jan', 'Nowak', %2)")
                     .arg(w.Id)
                     .arg(w.Deleted ? 1 : 0));
            const TDecimal kg = w.Type == 0 ? w.Net : -w.Net;
            book(w.Store, p, w.Deleted ? -kg : kg);
            what = QStringLiteral("%1 %2").arg(w.Deleted ? QStringLiteral("delete") : QStringLiteral("restore")).arg(w.Id);
        } else if (kind == 4) {
            // A manual receipt or issue; Q is only in store A.
            const int store = stores[pick(2)];
            const int product = pick(2) ? p : q;
            const int type = 3 + pick(2);
            const TDecimal kg = TDecimal(1 + pick(5000));
            const int id = ModuleStore->AddStockOperation(store, product, type, 0, 0, 0, 0, kg, 0, 0, QString(),
                                                          QDateTime::currentDateTime().addDays(-pick(40)));
            if (store == b && product == q) {
                EXPECT_EQ(id, -1);
            } else {
                ASSERT_GT(id, 0);
                book(store, product, type == 3 ? kg : -kg);
                manual.push_back({id, {store, product}});
                manualKg.push_back({id, type == 3 ? kg : -kg});
            }
            what = QStringLiteral("manual %1").arg(id);
        } else if (kind == 5) {
            // A transfer of P between the stores.
            const int from = stores[pick(2)], to = from == a ? b : a;
            const TDecimal kg = TDecimal(1 + pick(3000));
            const int id = ModuleStore->AddStockOperation(from, p, 2, to, 0, 0, 0, kg, 0, 0, QString(),
                                                          QDateTime::currentDateTime());
            ASSERT_GT(id, 0);
            book(from, p, -kg);
            book(to, p, kg);
            what = QStringLiteral("transfer %1").arg(id);
        } else if (kind == 6) {
            // A process: P from A (one or two lines) into Q of A, with losses.
            auto t = ModuleStore->NewTransaction();
            t->StartTransaction();
            const int source = ModuleStore->SaveProcess(0, 11, 0, false, false, t.get());
            const int result = ModuleStore->SaveProcess(0, 0, 0, true, false, t.get());
            ASSERT_GT(source, 0);
            ASSERT_GT(result, 0);
            TStoreProcess lines;
            for (int i = 0, n = 1 + pick(2); i < n; ++i) {
                auto l = std::make_unique<TStoreProcessItem>();
                l->Mass = TDecimal(100 + pick(2000));
                l->LossKg = TDecimal(pick(150));
                l->LossPercent = TDecimal::FromScaled(pick(100), 1);
                lines.Lines.push_back(std::move(l));
            }
            const int resultOper = ModuleStore->AddStockOperation(a, q, 3, 0, 0, result, 0, lines.GetNetTotal(), 0, 0,
                                                                  QString(), QDateTime::currentDateTime(), t.get());
            ASSERT_GT(resultOper, 0);
            for (const auto &l : lines.Lines)
                ASSERT_GT(ModuleStore->AddStockOperation(a, p, 4, 0, 0, source, resultOper, l->Mass, l->LossKg,
                                                         l->LossPercent, QString(), QDateTime::currentDateTime(),
                                                         t.get()),
                          0);
            t->Commit();
            book(a, q, lines.GetNetTotal());
            book(a, p, -lines.GetMassTotal());
            what = QStringLiteral("process %1").arg(result);
        } else if (kind == 7 && !manual.empty()) {
            // An operator deletes a manual operation.
            const size_t i = size_t(pick(int(manual.size())));
            ASSERT_TRUE(ModuleStore->DeleteOperation(manual[i].first));
            book(manual[i].second.first, manual[i].second.second, -manualKg[i].second);
            what = QStringLiteral("delete operation %1").arg(manual[i].first);
            manual.erase(manual.begin() + long(i));
            manualKg.erase(manualKg.begin() + long(i));
        } else {
            continue;
        }
        SCOPED_TRACE(what.toStdString());
        ASSERT_TRUE(LevelsMatchOperations()) << "step " << step << " seed " << seed;
        for (auto it = account.begin(); it != account.end(); ++it)
            ASSERT_EQ(KeptLevel(it.key().first, it.key().second), it.value())
                << "store " << it.key().first << " product " << it.key().second << " step " << step << " seed " << seed;
        if (step % 10 == 9) {
            const QString before = KeptTable();
            ASSERT_TRUE(ModuleStore->RecalculateStock(0, 0, 0));
            ASSERT_EQ(KeptTable(), before) << "a rebuild gives the kept levels, step " << step << " seed " << seed;
        }
    }
}
