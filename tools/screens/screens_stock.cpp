// The stock windows: the stock window with its trees filled, the store dialogs, the
// manual operation, the stock report's criteria and a stock process with its line.
#include "tools/screens/Screens.h"

#include <QDateEdit>
#include <QTreeWidget>

#include "core/vykDb.h"

#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "stock/store/frmAddOrEditStock.h"
#include "stock/store/frmStockChoose.h"
#include "stock/store/frmStockManualOp.h"
#include "stock/store/frmStockProcess.h"
#include "stock/store/frmStockProcessLine.h"
#include "stock/store/frmStore.h"
#include "stock/store/frmStoreProduct.h"
#include "stock/store/frmStoreReport.h"
#include "stock/store/modStore.h"
#include "stock/store/vykStore.h"

namespace {

TWeightOpt *options(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    TWeightOpt *o = m ? m->GetStationOptions() : nullptr;
    EnsureModuleStore(o);
    return o;
}

// Two stores of the sample station with a few products and operations, made once.
void sampleStores()
{
    TSimpleStoreList stores;
    ModuleStore->LoadStores(0, stores);
    if (!stores.empty())
        return;
    TDbConnection *c = ModuleStore->Connection();
    const char *products[] = {"Piasek płukany", "Żwir 2-8", "Kruszywo łamane"};
    int ids[3] = {};
    for (int i = 0; i < 3; ++i) {
        ids[i] = 9100 + i;
        c->ExecuteDirect(QStringLiteral("update or insert into TAB_1 (ID, KOD, WARTOSC) values (%1, 'K%2', '%3') "
                                        "matching (ID)")
                             .arg(ids[i])
                             .arg(i + 1)
                             .arg(QString::fromUtf8(products[i])));
    }
    int plac = 0, silos = 0, result = 0;
    ModuleStore->AddStore(QStringLiteral("Plac główny"), plac, result);
    ModuleStore->AddStore(QStringLiteral("Silos"), silos, result);
    for (int id : ids)
        ModuleStore->AddProductToStore(nullptr, plac, id);
    ModuleStore->AddProductToStore(nullptr, silos, ids[0]);
    const QDateTime now = QDateTime::currentDateTime();
    ModuleStore->AddStockOperation(plac, ids[0], 3, 0, 0, 0, 0, 125400, 0, 0, QStringLiteral("Dostawa"), now.addDays(-40));
    ModuleStore->AddStockOperation(plac, ids[0], 4, 0, 0, 0, 0, 38250, 0, 0, QString(), now.addDays(-3));
    ModuleStore->AddStockOperation(plac, ids[0], 2, silos, 0, 0, 0, 12000, 0, 0, QString(), now.addDays(-1));
    ModuleStore->AddStockOperation(plac, ids[1], 3, 0, 0, 0, 0, 56000, 0, 0, QString(), now.addDays(-10));
    ModuleStore->AddStockOperation(plac, ids[2], 4, 0, 0, 0, 0, 4100, 0, 0, QStringLiteral("Korekta"), now);
}

// A sample process the windows edit; never freed (the program ends with it).
TStoreProcess &sampleSource()
{
    static TStoreProcess *source = [] {
        auto *s = new TStoreProcess;
        s->RecoveryProcessId = 0;
        const char *names[] = {"ZŁ01 Złom stalowy", "KB02 Kable miedziane"};
        for (int i = 0; i < 2; ++i) {
            auto l = std::make_unique<TStoreProcessItem>();
            l->Caption = QString::fromUtf8(names[i]);
            l->ProductId = i + 1;
            l->StoreId = 1;
            l->Stock = 12500 - 4000 * i;
            l->Mass = 1000 + 500 * i;
            l->LossKg = 50 * i;
            l->LossPercent = TDecimal::FromString(QStringLiteral("2.5"));
            s->Lines.push_back(std::move(l));
        }
        return s;
    }();
    return *source;
}

TStoreProcess &sampleResult()
{
    static TStoreProcess *result = [] {
        auto *r = new TStoreProcess;
        r->ProductName = QStringLiteral("Granulat");
        r->ProductId = 3;
        r->Note = QStringLiteral("Przerób partii 12/2026");
        return r;
    }();
    return *result;
}

} // namespace

static const TScreenAdd add{
    {"FormStore",
     [](QWidget *main) {
         TWeightOpt *o = options(main);
         sampleStores();
         auto *w = new TFormStore(main, o);
         w->SkipAfterShow();
         w->RefreshTrees(false, true);
         if (QTreeWidgetItem *root = w->TreeView->topLevelItem(0))
             for (int i = 0; i < root->childCount(); ++i)
                 root->child(i)->setExpanded(true);
         // The first store's first product with its operations of the last months.
         if (QTreeWidgetItem *root = w->TreeView->topLevelItem(0); root && root->childCount() > 0 &&
                                                                     root->child(0)->childCount() > 0) {
             w->TreeView->setCurrentItem(root->child(0)->child(0));
             w->DT_From->setDate(QDate::currentDate().addMonths(-2));
             w->AkcFind->trigger();
         }
         return w;
     }},
    {"FormAddOrEditStock", [](QWidget *main) { return TFormAddOrEditStock::CreateAdd(main); }},
    {"FormStockChoose",
     [](QWidget *main) {
         options(main);
         sampleStores();
         static QList<TSimpleItem> chosen;
         return new TFormStockChoose(main, &chosen);
     }},
    {"FormStoreProduct",
     [](QWidget *main) {
         TWeightOpt *o = options(main);
         TSimpleStoreList stores;
         ModuleStore->LoadStores(0, stores);
         return new TFormStoreProduct(main, stores.empty() ? QStringLiteral("Plac") : stores[0]->Name,
                                      stores.empty() ? 0 : stores[0]->StoreId, o);
     }},
    {"FormStockManualOp",
     [](QWidget *main) {
         TWeightOpt *o = options(main);
         sampleStores();
         return new TFormStockManualOp(main, TDecimal(1250), QStringLiteral("Piasek"), 0, 3, 0, 0, 0, o);
     }},
    {"FormStoreReport", [](QWidget *main) {
         options(main);
         return new TFormStoreReport(main, false);
     }},
    {"FormStockProcess",
     [](QWidget *main) { return new TFormStockProcess(main, &sampleSource(), &sampleResult(), options(main)); }},
    {"FormStockProcessLine",
     [](QWidget *main) {
         return new TFormStockProcessLine(main, sampleSource().Lines.front().get(), options(main));
     }},
};
