// The grain analysis waiting window: the choice of analyser ("Wybór analizatora"
// with two analysers) and the wait for one ("Kolejka").
#include "tools/screens/Screens.h"

#include <QTreeWidget>

#include "devices/cGrainManager.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "stock/frmGrainWaiting.h"

namespace {

// Sample analysers that touch nothing of the station: data servers on a
// loopback port nobody listens on.
TGrainManager &sampleAnalysers(int ProcessType)
{
    // Never freed: the program ends with them.
    static TGrainManager *samples = new TGrainManager[2];
    TGrainManager &m = samples[ProcessType];
    if (m.Analysers.empty()) {
        const char *names[] = {"AGRO-SCAN hala 1", "FSA Data Server"};
        for (int i = 0; i < 2; ++i) {
            auto a = std::make_unique<TGrainOptItem>(i + 1);
            a->Id = i + 1;
            a->Name = QString::fromUtf8(names[i]);
            a->Kind = 1;
            a->FsaIp = QStringLiteral("127.0.0.1");
            a->FsaPort = QStringLiteral("9");
            a->IsActive = true;
            m.Analysers.push_back(std::move(a));
        }
        m.GrainIsActive = true;
        m.GrainProcessType = ProcessType;
    }
    return m;
}

QWidget *grainWaiting(QWidget *main, int ProcessType)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    TWeightOpt *o = m ? m->GetStationOptions() : nullptr;
    if (!o)
        return new TFormGrainWaiting(main, 1, nullptr);
    // The window keeps the manager it was made with; the station's own comes back.
    TGrainManager &samples = sampleAnalysers(ProcessType);
    std::unique_ptr<TGrainManager> own = std::move(o->GrainManager);
    o->GrainManager.reset(&samples);
    auto *w = new TFormGrainWaiting(main, 1, o);
    (void)o->GrainManager.release();
    o->GrainManager = std::move(own);
    if (ProcessType == 0 && w->lvListGrain->topLevelItemCount() > 0)
        w->lvListGrain->setCurrentItem(w->lvListGrain->topLevelItem(0));
    return w;
}

} // namespace

static const TScreenAdd add{
    {"FormGrainWaitingChoose", [](QWidget *main) { return grainWaiting(main, 0); }},
    {"FormGrainWaiting", [](QWidget *main) { return grainWaiting(main, 1); }},
};
