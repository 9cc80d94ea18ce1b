#include "weighing/axles/WeighingWindowAxles.h"

#include <QAction>
#include <QLayout>
#include <QPushButton>

#include "core/ModuleCommonDBRoutines.h"
#include "core/vykConfig.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/frmWgtType.h"
#include "dictionaries/frameCmpList.h"
#include "devices/LoadWgt.h"
#include "devices/vykDadeCard.h"
#include "scale/Scale.h"
#include "scale/ScaleHost.h"
#include "scale/ScaleTrans.h"
#include "shell/ReadingDistributor.h"
#include "shell/StationRuntime.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "weighing/axles/AxleWindows.h"
#include "weighing/axles/frameAxleType.h"
#include "weighing/axles/frameTrainWeighing.h"
#include "weighing/axles/frmLoading.h"
#include "weighing/axles/frmTrainDynamicWgt.h"
#include "weighing/frames/CompositionPanel.h"
#include "weighing/frames/frameExt.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;

namespace {

// The control-module program that drives the loading outputs.
constexpr quint8 LoadingProgram = 10;
// Indicator codes: the axle-by-axle indicator that weighs every vehicle, the other
// axle indicator, and those that hand axle samples over.
constexpr int AxleIndicatorCode = 75;
constexpr int AxlePrintoutCode = 60;
constexpr int AxleSampleCodes[] = {30, 52, 54};
constexpr int TrainCode = 42;
constexpr int BridgesCode = 35;

bool isTrainPanelCode(int Code)
{
    return Code == 21 || Code == BridgesCode || Code == TrainCode || Code == 48 || Code == 62;
}

TReadingDistributor *mainDistributor(QWidget *Window)
{
    for (QWidget *w = Window; w; w = w->parentWidget())
        if (auto *main = qobject_cast<TFormMainVyk *>(w))
            return main->Runtime() ? &main->Runtime()->Distributor() : nullptr;
    return nullptr;
}

} // namespace

bool TWeighingWindowAxles::StationWeighsAxles(const TWeightOpt &Options)
{
    for (size_t i = 0; i < Options.ScaleObjects.size(); ++i) {
        const TScale *s = Options.ScaleObjects[i].get();
        if (!s || !Options.Scales[i] || !Options.Scales[i]->IsActiveOrRemote())
            continue;
        if (s->Kind == 2 || s->ProtocolCode == AxleIndicatorCode || s->ProtocolCode == AxlePrintoutCode)
            return true;
        for (int c : AxleSampleCodes)
            if (s->ProtocolCode == c)
                return true;
    }
    return false;
}

TWeighingWindowAxles::TWeighingWindowAxles(TFormDoubleWeight *Window, QWidget *CentrePanel)
    : m_window(Window), m_options(Window->Options())
{
    TWeighingController &ctl = Window->Controller();

    // The train panel sits at the bottom of the centre, hidden until a scale shows it.
    TrainFrame = new TFrameTrainWeighing(CentrePanel, m_options);
    TrainFrame->setObjectName(QStringLiteral("FrameTrainWeighing01"));
    TrainFrame->hide();
    if (CentrePanel && CentrePanel->layout())
        CentrePanel->layout()->addWidget(TrainFrame);
    clearTrainCallbacks();

    // The loading of the loaded first weighing, for the control module's loading program.
    AkcLoading = new QAction(QStringLiteral("ZAŁADUNEK"), Window);
    AkcLoading->setObjectName(QStringLiteral("AkcLoading"));
    Window->addAction(AkcLoading);
    connect(AkcLoading, &QAction::triggered, this, [this] { OpenLoadingOfWeighing(); });
    const bool loading = m_options->DadeCard && m_options->DadeCard->Active &&
                         m_options->DadeCard->ProgramCode == LoadingProgram;
    AkcLoading->setVisible(loading);
    AkcLoading->setEnabled(loading);
    if (loading && CentrePanel && CentrePanel->layout()) {
        auto *b = new QPushButton(AkcLoading->text(), CentrePanel);
        b->setObjectName(QStringLiteral("BtnLoading"));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, AkcLoading, &QAction::trigger);
        CentrePanel->layout()->addWidget(b);
    }

    // The axle-type page of the side panel, on the record's axle type.
    if (Window->FrameExt)
        AxleFrame = qobject_cast<TFrameAxleType *>(Window->FrameExt->AxleTypeFrame());
    if (AxleFrame)
        AxleFrame->SetAxleType(&ctl.Record().AxleType);

    Distributor = [this] { return mainDistributor(m_window); };
    LoadingOutput = [this](int ScaleIndex) {
        if (!m_options->Config())
            return -1;
        return m_options->Config()->ReadInteger(QStringLiteral("Scale%1").arg(ScaleIndex + 1),
                                                QStringLiteral("LoadOutput"), -1);
    };

    // The sum of an axle weighing is the sum of the axles measured for this vehicle
    // in the axle windows; the stored axles of a loaded first weighing do not count.
    ctl.Facts.AxleDynamicTotal = [this] { return AxleTotal(); };
    auto stability = ctl.Hooks.StartMeasurement;
    ctl.Hooks.StartMeasurement = [this, stability](int MeasureKind, int UpdateId) {
        if (UpdateId <= 0 && measuresByAxles())
            return axleMeasurement(MeasureKind);
        return stability && stability(MeasureKind, UpdateId);
    };
    auto reset = ctl.Hooks.ResetWindow;
    ctl.Hooks.ResetWindow = [this, reset] {
        if (reset)
            reset();
        if (TScaleHost *h = ScaleHost())
            h->SetAxleRunningTotal(0);
        RecordChanged();
    };
}

TWeighingWindowAxles::~TWeighingWindowAxles()
{
    clearTrainCallbacks();
    if (TScaleHost *h = ScaleHost())
        h->SetAxleRunningTotal(0);
}

void TWeighingWindowAxles::clearTrainCallbacks()
{
    if (TrainFrame)
        TrainFrame->BindScale(nullptr);
    for (auto &s : m_options->ScaleObjects)
        if (s && s->Trans) {
            s->Trans->OnRecordData = nullptr;
            s->Trans->OnTrainRecord = nullptr;
            s->Trans->OnBridges = nullptr;
            s->Trans->OnTrainFrameLog = nullptr;
        }
}

TScale *TWeighingWindowAxles::scale() const
{
    return m_scaleNo >= 1 && m_scaleNo <= int(m_options->ScaleObjects.size())
               ? m_options->ScaleObjects[size_t(m_scaleNo - 1)].get()
               : nullptr;
}

void TWeighingWindowAxles::ScaleChosen(int ScaleNo)
{
    m_scaleNo = ScaleNo;
    const TScale *s = scale();
    const int code = s ? s->ProtocolCode : 0;
    const bool train = s && s->Kind == 1 && isTrainPanelCode(code);
    TrainFrame->setVisible(train);
    // The bridge choice goes to the indicator only where the panel stands: on any
    // other scale the same commands would switch the indicator's outputs.
    TrainFrame->SetScale(train ? ScaleNo : 0);
    TrainFrame->BindScale(train && (code == TrainCode || code == BridgesCode) ? s->Trans : nullptr);
    if (AxleFrame) {
        AxleFrame->SetScaleNo(ScaleNo);
        AxleFrame->Refresh();
    }
}

void TWeighingWindowAxles::RecordChanged()
{
    if (AxleFrame && m_window) {
        AxleFrame->SetAxleType(&m_window->Controller().Record().AxleType);
        AxleFrame->Refresh();
    }
}

double TWeighingWindowAxles::AxleTotal() const
{
    if (!m_window)
        return 0;
    double sum = 0;
    for (const auto &a : m_window->Controller().Record().AxleType.Axles)
        if (a && a->WeighingKind == 0)
            sum += a->Mass;
    return sum;
}

bool TWeighingWindowAxles::TrainDynamic() const
{
    return TrainFrame && TrainFrame->isVisibleTo(m_window) && TrainFrame->IsDynamic();
}

bool TWeighingWindowAxles::measuresByAxles() const
{
    const TScale *s = scale();
    return TrainDynamic() || (s && s->ProtocolCode == AxleIndicatorCode);
}

bool TWeighingWindowAxles::axleMeasurement(int MeasureKind)
{
    TWeighingController &ctl = m_window->Controller();
    TScale *s = scale();
    if (!RunAxleDynamicWeighing(m_window, m_scaleNo, ctl.Record().AxleType, m_options))
        return false; // cancelled: nothing stored, the request ends
    const int alibi = s && s->Trans ? s->Trans->AlibiEntry.Number : 0;
    // A store that must try again goes on from the event loop; the request ends with it,
    // and the big button comes back then.
    QPointer<TFormDoubleWeight> window(m_window);
    ctl.StartSaveMeasuredWeighing(MeasureKind, alibi, 0, false, [window](bool Stored) {
        if (!window)
            return;
        TWeighingController &c = window->Controller();
        if (Stored)
            c.AfterWeighingSaved();
        c.FinishRequest();
        window->BtnWeight->setEnabled(window->AkcDoMeasure->isEnabled());
    });
    return true;
}

void TWeighingWindowAxles::DoTrainMeasure()
{
    if (!m_window || !TrainDynamic())
        return;
    TItemLocomotiveWeighing train;
    // The chosen set's wagons stand in train order before the panel numbers them.
    TTrainCompositionHooks &sets = TrainCompositionHooks();
    ICompositionPanel *panel = m_window->CompositionPanel();
    const int setId = panel ? panel->GetSelectedCompositionId() : 0;
    if (setId > 0 && sets.LoadSetWagons)
        sets.LoadSetWagons(setId, train);
    const bool withSet = setId > 0 && !train.Wagons.empty();
    train.CompositionId = withSet ? setId : 0;
    BuildTrainWeighing(*TrainFrame, train);
    QPointer<TFormDoubleWeight> window(m_window);
    TTrainWindowContext context;
    context.WeighingWindowOpen = [window] { return !window.isNull(); };
    // The wagons are stored under the own enterprise chosen in the weighing window.
    context.ChosenCompanyId = [window] {
        return window && window->FrameCmpLst1 ? window->FrameCmpLst1->GetSelectedCompanyId() : -1;
    };
    context.WeighingTypeId = [window] { return window ? window->WgtTypeFrame->GetSelectedId() : 0; };
    if (TFormTrainDynamicWgt *open = TFormTrainDynamicWgt::Instance()) {
        open->raise();
        return;
    }
    auto *w = new TFormTrainDynamicWgt(m_window, &train, m_options, m_scaleNo, context);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // The distributor shows the live reading in the train window while it is open.
    TReadingDistributor *d = Distributor ? Distributor() : nullptr;
    if (d)
        d->SetTrainWindow(w);
    const bool ok = w->exec() == QDialog::Accepted;
    if (d)
        d->SetTrainWindow(nullptr);
    delete w;
    if (!ok || !window)
        return;
    // The good wagons are stored: the operator learns it on the information line.
    window->ShowScaleStatus(m_scaleNo, strtxtDataSavedOK, 5);
    QList<int> ids;
    for (const auto &w : train.Wagons)
        if (w->WeighingId > 0)
            ids << w->WeighingId;
    if (withSet) {
        if (sets.FinishTrainWeighing)
            sets.FinishTrainWeighing(setId, int(ids.size()), train.Wagons);
    } else if (!ids.isEmpty() && sets.AssignToSet && sidewin::Ask(strtxtFormTrainDynamicWgt_11)) {
        // A train of no set: its weighings may be given to a set's wagons.
        int chosen = 0;
        std::vector<std::unique_ptr<TItemTrainWeighing>> wagons;
        if (sets.AssignToSet(window, m_options, ids, chosen, wagons) && sets.FinishTrainWeighing)
            sets.FinishTrainWeighing(chosen, int(ids.size()), wagons);
    }
    if (window)
        if (ICompositionPanel *p = window->CompositionPanel())
            p->LoadCompositions(0);
}

bool TWeighingWindowAxles::OpenLoadingOfWeighing()
{
    if (!m_window || !AkcLoading->isEnabled())
        return false;
    m_window->StoreFields();
    TWeighingController &ctl = m_window->Controller();
    const int index = m_scaleNo - 1;
    if (index < 0)
        return false;
    // A vehicle with a stored tare is weighed once: there is nothing to load onto.
    if (m_window->WeighingMode() == ModeSingle || ctl.Entry.TareKg > 0) {
        sidewin::Warn(strtxtZaladunekSingleWgt);
        return false;
    }
    if (ctl.LoadedFirstId <= 0) {
        sidewin::Warn(strtxtLoadingNeedsFirstWeighing);
        return false;
    }
    const int output = LoadingOutput ? LoadingOutput(index) : -1;
    if (output < 0 || output > 7) {
        sidewin::Warn(FormatText(strtxtLoadingNoOutput, {m_scaleNo}));
        return false;
    }
    TReadingDistributor *d = Distributor ? Distributor() : nullptr;
    return OpenLoading(m_window, m_options, index, ctl.LoadedFirstId, quint8(output), [this, d](TFormLoading *f) {
        // Every reading of the scale goes to the loading; the receipt after it
        // goes the one road of the weighing receipts.
        if (d)
            connect(d, &TReadingDistributor::ReadingDistributed, f,
                    [f](const TScaleReading &r) { f->TakeReading(r.ScaleNo, r.ReadingValid, r.Mass); });
        f->PrintReceipt = [this](int id, bool pdf, bool print) {
            TReceiptPrintRequest req;
            req.Options = m_options;
            req.WeighingId = id;
            req.Print = print;
            req.SavePdf = pdf;
            if (print || pdf)
                PrintWeighingReceipt(req);
        };
    });
}
