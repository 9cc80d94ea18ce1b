// The wagon sets: the wagon-set window and its add/edit dialog, the weighings-to-wagons
// window and the weighing window's wagon-set page, over two sample sets of the station
// (one current with three wagons, one open).
#include "tools/screens/Screens.h"

#include <QDateTime>
#include <QVBoxLayout>

#include "core/vykDb.h"
#include "core/vykDbUtils.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "stock/wagonsets/frameComposition.h"
#include "stock/wagonsets/frmCompAddEdit.h"
#include "stock/wagonsets/frmCompWeighingList.h"
#include "stock/wagonsets/frmComposition.h"
#include "stock/wagonsets/modComposition.h"

namespace {

TWeightOpt *optionsOf(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    return m ? m->GetStationOptions() : nullptr;
}

// A data set of the card register for a wagon: its id.
int sampleCard(const QString &Number, const QString &Declared)
{
    TDbTransaction t;
    InitTransaction(&t);
    return RunDbOperation(&t, 0, [&] {
        TDbQuery q;
        PrepareQuery(&q, &t, QStringLiteral("select gen_id(GEN_KARTY_ID, 1) as ID from RDB$DATABASE"));
        q.Open();
        const int id = q.FieldByName(QStringLiteral("ID")).AsInteger();
        q.Close();
        PrepareQuery(&q, &t,
                     QStringLiteral("insert into KARTY (ID, NR_REJESTRACYJNY, INFO_2, USUNIETY) values (:ID, :NR, :DEKL, 0)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("NR")).SetAsString(Number);
        q.ParamByName(QStringLiteral("DEKL")).SetAsString(Declared);
        q.ExecSQL();
        return id;
    });
}

// The sample sets, made once per run: "Skład 12/2024" current with three wagons, and an
// open "Skład 13/2024".
TModuleComposition *sampleSets(QWidget *main)
{
    TModuleComposition *m = EnsureModuleComposition(optionsOf(main));
    static bool made = false;
    if (made)
        return m;
    made = true;
    const QDateTime now = QDateTime::currentDateTime();
    const int current = m->SaveComposition(0, QStringLiteral("Skład 12/2024"), QStringLiteral("Pszenica do portu"), 0, 0,
                                           0, TCompositionItem::StatusOpen, now, false, false);
    m->SaveComposition(0, QStringLiteral("Skład 13/2024"), QString(), 0, 0, 0, TCompositionItem::StatusOpen,
                       now.addSecs(-3600), false, false);
    if (current > 0) {
        m->SaveComposition(current, QString(), QString(), 0, 0, 0, TCompositionItem::StatusCurrent, now, true, false);
        const char *wagons[][2] = {{"31 51 5958 123-4", "58000"}, {"31 51 5958 124-2", "57500"},
                                   {"31 51 5958 125-9", "58200"}};
        for (const auto &w : wagons)
            m->SaveWagon(0, current, sampleCard(QString::fromUtf8(w[0]), QString::fromUtf8(w[1])), 0, false);
    }
    return m;
}

QWidget *compositionPanel(QWidget *main)
{
    TModuleComposition *m = sampleSets(main);
    auto *host = new QWidget(main, Qt::Window);
    auto *l = new QVBoxLayout(host);
    auto *f = new TFrameCompositionList(host, m->Options());
    f->SetControlsEnabled(true);
    f->LoadCompositions(0);
    l->addWidget(f);
    host->resize(320, 520);
    return host;
}

QWidget *weighingsToWagons(QWidget *main)
{
    TModuleComposition *m = sampleSets(main);
    // Never freed: the program ends with them.
    static auto *result = new TSimpleItem;
    static auto *ids = new QList<int>;
    static auto *wagons = new std::vector<std::unique_ptr<TItemTrainWeighing>>;
    return new TFormCompWeighingList(main, m->Options(), result, ids, wagons);
}

} // namespace

static const TScreenAdd add{
    {"FormComposition",
     [](QWidget *main) {
         TModuleComposition *m = sampleSets(main);
         static TItemID holder;
         auto *w = new TFormComposition(main, m->Options(), &holder);
         // Every set listed and the wagons of the first, as a moment after opening.
         m->QCompList->FetchAll();
         m->TimerTrainListTimer();
         return w;
     }},
    {"FormAddOrEditComp",
     [](QWidget *main) {
         TModuleComposition *m = sampleSets(main);
         static TCompositionItem item;
         return new TFormAddOrEditComp(main, m->Options(), &item);
     }},
    {"FormCompWeighingList", weighingsToWagons},
    {"FrameCompositionList", compositionPanel},
};
