// The report wizard (each of its three steps) and the advanced report (each of
// its three tabs), over the sample station's options.
#include "tools/screens/Screens.h"

#include <QStackedWidget>
#include <QTabWidget>

#include "printouts/frmReport.h"
#include "printouts/frmReportAdv.h"
#include "shell/frmMainVyk.h"

namespace {

TWeightOpt *options(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    return m ? m->GetStationOptions() : nullptr;
}

TMake wizardStep(int Step)
{
    return [Step](QWidget *main) -> QWidget * {
        auto *w = new TFormReport(main, options(main));
        if (w->Pages)
            w->Pages->setCurrentIndex(Step);
        return w;
    };
}

TMake advancedTab(int Tab)
{
    return [Tab](QWidget *main) -> QWidget * {
        auto *w = new TFormReportAdv(main, options(main));
        if (auto *tabs = w->findChild<QTabWidget *>())
            tabs->setCurrentIndex(Tab);
        return w;
    };
}

} // namespace

static const TScreenAdd add{
    {"FormReport", wizardStep(0)},
    {"FormReport_Step2", wizardStep(1)},
    {"FormReport_Step3", wizardStep(2)},
    {"FormReportAdv", advancedTab(0)},
    {"FormReportAdv_Step2", advancedTab(1)},
    {"FormReportAdv_Step3", advancedTab(2)},
};
