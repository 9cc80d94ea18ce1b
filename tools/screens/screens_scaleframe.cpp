// The scale frame of the settings window, connected, showing the set-up hints
// of an R420 (address, alibi memory, set-up viewer) and of an HBM WE2110 (seven
// rows), and its zeroing and legal verification tabs.
#include <QCheckBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "options/frames/FrameScaleCnf.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "tools/screens/Screens.h"

namespace {

QWidget *ScaleFrame(QWidget *main, int kind, int tab)
{
    TWeightOpt *options = static_cast<TFormMainVyk *>(main)->GetStationOptions();
    auto *host = new QWidget(main, Qt::Window);
    host->setObjectName(QStringLiteral("FrameScaleCnfHost"));
    auto *frame = new TFrameScaleCnf(host);
    (new QVBoxLayout(host))->addWidget(frame);
    frame->FillIndicatorList(options);
    frame->SelectIndicatorKind(kind + 2);
    frame->ChBoxActiveScale->setChecked(true);
    frame->CmbBoxScaleKindChange();
    frame->AskLegalizationPassword = [] { return true; };
    frame->pcScale->setCurrentIndex(tab);
    host->resize(640, 720);
    return host;
}

const TScreenAdd add{
    {"FrameScaleCnf", [](QWidget *main) { return ScaleFrame(main, 1, 0); }},
    {"FrameScaleCnf_WE2110", [](QWidget *main) { return ScaleFrame(main, 6, 0); }},
    {"FrameScaleCnf_Zero", [](QWidget *main) { return ScaleFrame(main, 1, 1); }},
    {"FrameScaleCnf_Legal", [](QWidget *main) { return ScaleFrame(main, 1, 3); }},
};

} // namespace
