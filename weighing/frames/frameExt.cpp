/*
 * Builds the five tab pages, hosts frames in their panels and hides the tabs the window did not
 * ask for, all before the constructor returns. A work mode travels from the combo through
 * cmbTrafficModeChange() into the light modules held by the options and on to the traffic frames.
 * Lamp and barrier requests leave the traffic frames through the callbacks in their context and
 * reach the station's light control. The destructor still writes to the options, so they must
 * outlive the frame.
 */
#include "weighing/frames/frameExt.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "devices/vykTrafficLight.h"
#include "scale/Scale.h"
#include "shell/StationRuntime.h"
#include "shell/YardDevices.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "weighing/frames/frameDirtList.h"

namespace {

// Two widgets are nested: the returned one is the tab page, the one put into *panel is the
// container that receives the hosted frame. Both get a QVBoxLayout, and the constructor and
// buildTraffic() cast to that type, so another layout class here would break them.
QWidget *page(QTabWidget *tabs, const char *name, const QString &caption, QWidget **panel, const char *panelName)
{
    auto *p = new QWidget(tabs);
    p->setObjectName(QLatin1String(name));
    auto *l = new QVBoxLayout(p);
    l->setContentsMargins(2, 2, 2, 2);
    *panel = new QWidget(p);
    (*panel)->setObjectName(QLatin1String(panelName));
    auto *pl = new QVBoxLayout(*panel);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(2);
    l->addWidget(*panel, 1);
    tabs->addTab(p, caption);
    return p;
}

void setPointSize(QWidget *w, int size)
{
    QFont f = w->font();
    f.setPointSize(size);
    w->setFont(f);
}

// Looked up again on every request instead of being kept, so a context made before the runtime
// exists starts working once it does, and no pointer to the runtime's light control is held.
TLightControl *stationLights()
{
    if (!FormMainVyk || !FormMainVyk->Runtime())
        return nullptr;
    return &FormMainVyk->Runtime()->Yard().Lights;
}

TManagerPlayerSound *stationSound()
{
    if (!FormMainVyk || !FormMainVyk->Runtime())
        return nullptr;
    return &FormMainVyk->Runtime()->Yard().Sound;
}

} // namespace

// The static is created on first use, so a maker can be registered from any start-up code. Make is
// read only while a TFrameExt is being constructed: a maker set later does not fill a panel that
// already exists.
TSideFrameMakers &SideFrameMakers()
{
    static TSideFrameMakers makers;
    return makers;
}

TTrafficContextMaker &TrafficContextMaker()
{
    static TTrafficContextMaker maker;
    return maker;
}

// Without options the context comes back with no callbacks set. Otherwise it holds plain pointers
// to modules and scale that the options keep owning, so the context must not be used after them.
TTrafficFrameContext StationTrafficContext(TWeightOpt *Options, int ScaleIndex)
{
    TTrafficFrameContext c;
    if (!Options)
        return c;
    for (size_t i = 0; i < c.Modules.size(); ++i)
        c.Modules[i] = Options->TrafficLights[i].get();
    c.Scale = Options->ScaleObject(ScaleIndex);
    c.ScaleName = c.Scale ? c.Scale->Name : QString();
    // The main window's light control carries the requests out; without it (no
    // station running) the buttons ask nothing.
    c.SwitchLeftLights = [](int s, int l) {
        if (TLightControl *lc = stationLights())
            lc->SwitchLeftLights(s, l);
    };
    c.SwitchRightLights = [](int s, int l) {
        if (TLightControl *lc = stationLights())
            lc->SwitchRightLights(s, l);
    };
    c.OpenLeftBarrier = [](int s) {
        if (TLightControl *lc = stationLights())
            lc->OpenLeftBarrier(s);
    };
    c.CloseLeftBarrier = [](int s) {
        if (TLightControl *lc = stationLights())
            lc->CloseLeftBarrier(s);
    };
    c.OpenRightBarrier = [](int s) {
        if (TLightControl *lc = stationLights())
            lc->OpenRightBarrier(s);
    };
    c.CloseRightBarrier = [](int s) {
        if (TLightControl *lc = stationLights())
            lc->CloseRightBarrier(s);
    };
    // The side of the barrier last opened, kept by the scale.
    c.SetBarrierSide = [Options](int s, int side) {
        // The scale is resolved by the index passed in the call, not by the ScaleIndex the context
        // was made for; an index without a scale object is ignored.
        if (TScale *scale = Options->ScaleObject(s))
            scale->BarrierSide = side;
    };
    return c;
}

TFrameExt::TFrameExt(QWidget *Panel, TWeightOpt *Options, const TSidePages &Pages)
    : TFrameExt(Panel, Options, Pages, false)
{
}

TFrameExt *TFrameExt::CreateTrafficOnly(TWeightOpt *Options, QWidget *Panel)
{
    TSidePages pages;
    pages.Traffic = true;
    return new TFrameExt(Panel, Options, pages, true);
}

TFrameExt::TFrameExt(QWidget *Panel, TWeightOpt *Options, const TSidePages &Pages, bool TrafficOnly)
    : QFrame(Panel)
    , m_options(Options)
    , m_pages(Pages)
{
    setObjectName(QStringLiteral("FrameExt"));
    // Hidden while the pages are filled; TimerVisibleTimer() shows the frame again as its last
    // step, so half-built tabs are not seen.
    hide();
    if (Panel) {
        // A widget can carry only one layout, so one the panel already has is reused and the frame
        // is appended to it.
        QLayout *l = Panel->layout();
        if (!l) {
            l = new QVBoxLayout(Panel);
            l->setContentsMargins(0, 0, 0, 0);
        }
        l->addWidget(this);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageCtrl = new QTabWidget(this);
    PageCtrl->setObjectName(QStringLiteral("PageCtrl"));
    layout->addWidget(PageCtrl);
    // The station's alarm sound repeats until the operator stops it here; the button
    // shows while it plays, on whichever page is open.
    btnStopPlaySound = new QPushButton(QStringLiteral("WYŁĄCZ SYGNAŁ DŹWIĘKOWY"), this);
    btnStopPlaySound->setObjectName(QStringLiteral("btnStopPlaySound"));
    layout->addWidget(btnStopPlaySound);
    if (TManagerPlayerSound *sound = stationSound()) {
        // PlayingChanged reports only later changes, so a sound already playing when the window
        // opens has to be read here.
        btnStopPlaySound->setVisible(sound->Playing);
        connect(sound, &TManagerPlayerSound::PlayingChanged, btnStopPlaySound, &QWidget::setVisible);
    } else {
        btnStopPlaySound->hide();
    }
    connect(btnStopPlaySound, &QPushButton::clicked, this, [] {
        if (TManagerPlayerSound *sound = stationSound())
            sound->Stop();
    });
    // The order of these five calls gives the tab indexes and has to match PageBoxIndex to
    // PageAxleTypeIndex (0 to 4); TimerVisibleTimer() and IsPageShown() address the tabs by those
    // numbers.
    PageBox = page(PageCtrl, "PageBox", QStringLiteral("OPAKOWANIA"), &PnlBox, "PnlBox");
    PageTrafic = page(PageCtrl, "PageTrafic", QStringLiteral("SYGNALIZATORY"), &PnlTrf, "PnlTrf");
    pageComposition =
        page(PageCtrl, "pageComposition", QStringLiteral("SKŁADY WAGONÓW"), &pnlComposition, "pnlComposition");
    pageDirt = page(PageCtrl, "pageDirt", QStringLiteral("ZANIECZYSZCZENIA"), &pnlDirty, "pnlDirty");
    pageAxleType = page(PageCtrl, "pageAxleType", QStringLiteral("WAŻENIE OSI"), &pnlAxleType, "pnlAxleType");

    // The work-mode choice above the traffic frames.
    pnlTrafficTop = new QWidget(PageTrafic);
    pnlTrafficTop->setObjectName(QStringLiteral("pnlTrafficTop"));
    pnlTrafficTop->setFixedHeight(30);
    auto *top = new QHBoxLayout(pnlTrafficTop);
    top->setContentsMargins(4, 2, 4, 2);
    lblTrafficMode = new QLabel(QStringLiteral("Tryb"), pnlTrafficTop);
    lblTrafficMode->setObjectName(QStringLiteral("lblTrafficMode"));
    cmbTrafficMode = new QComboBox(pnlTrafficTop);
    cmbTrafficMode->setObjectName(QStringLiteral("cmbTrafficMode"));
    cmbTrafficMode->addItems({QStringLiteral("Automatyczny"), QStringLiteral("Półautomatyczny"), QStringLiteral("Ręczny")});
    top->addWidget(lblTrafficMode);
    top->addWidget(cmbTrafficMode, 1);
    // page() has already put PnlTrf into this layout, so the mode row needs position 0 to stand
    // above it.
    static_cast<QVBoxLayout *>(PageTrafic->layout())->insertWidget(0, pnlTrafficTop);

    // Made even when the boxes page was not asked for, so PackageFrame() can return a frame whose
    // tab is hidden. The frames further down are made only for a requested page.
    if (!TrafficOnly)
        m_package = makeHosted(SideFrameMakers().Package, PnlBox);
    // Also independent of the requested pages: the lamps and barriers of a scale can be painted
    // while the traffic tab is hidden.
    buildTraffic();
    if (!TrafficOnly) {
        if (Pages.Compositions)
            m_composition = makeHosted(SideFrameMakers().Composition, pnlComposition);
        if (Pages.Dirt) {
            m_dirt = new TFrameDirtList(pnlDirty, Options);
            pnlDirty->layout()->addWidget(m_dirt);
            m_dirt->SetupColumns();
        }
        if (Pages.AxleType)
            m_axleType = makeHosted(SideFrameMakers().AxleType, pnlAxleType);
    } else {
        m_pages = TSidePages{};
        m_pages.Traffic = true;
    }
    // The first page asked for is the active one.
    const bool asked[] = {m_pages.Boxes, m_pages.Traffic, m_pages.Compositions, m_pages.Dirt, m_pages.AxleType};
    // asked[] follows the tab order, so i is also the tab index. With Traffic and Dirt requested,
    // i = 1 matches first and the loop stops before reaching 3. With nothing requested the current
    // tab stays as it is.
    for (int i = 0; i < 5; ++i)
        if (asked[i]) {
            PageCtrl->setCurrentIndex(i);
            break;
        }
    // activated fires only for a choice made by the user, not for setCurrentIndex(). Code that
    // sets the combo must therefore call cmbTrafficModeChange() itself, as TimerVisibleTimer() and
    // SelectTrafficMode() do.
    connect(cmbTrafficMode, &QComboBox::activated, this, [this](int) { cmbTrafficModeChange(); });

    TimerVisible = new QTimer(this);
    TimerVisible->setObjectName(QStringLiteral("TimerVisible"));
    TimerVisible->setInterval(100);
    TimerVisible->setSingleShot(true);
    connect(TimerVisible, &QTimer::timeout, this, &TFrameExt::TimerVisibleTimer);
    // Called directly, so tabs, fonts and the starting work mode are settled when the constructor
    // returns.
    TimerVisibleTimer();
}

TFrameExt::~TFrameExt()
{
    // The mode chosen here lasts only while the frame exists.
    if (m_options)
        for (auto &m : m_options->TrafficLights)
            if (m)
                m->LightMode = m->ModeDefIndex;
    // Must happen in the destructor body: the hosted frame is a child widget and is deleted only
    // afterwards, by the base class, so Release still gets a living frame.
    if (m_composition && SideFrameMakers().Composition.Release)
        SideFrameMakers().Composition.Release(m_composition);
}

// Returns null when no maker is registered or the maker gives nothing; the page then keeps an
// empty panel. A widget built under another parent is moved to the panel, which from then on owns
// it.
QWidget *TFrameExt::makeHosted(const TSideFrameMaker &Maker, QWidget *Panel)
{
    if (!Maker.Make)
        return nullptr;
    QWidget *w = Maker.Make(Panel, m_options);
    if (w && w->parentWidget() != Panel)
        w->setParent(Panel);
    if (w)
        Panel->layout()->addWidget(w);
    return w;
}

// One frame for each scale that has lights or a barrier. Object names count the frames, not the
// scales: with devices on scales 0 and 2 the names end in 0 and 1. Look a frame up by its
// ScaleIndex, not by its position in m_traffic.
void TFrameExt::buildTraffic()
{
    if (!m_options)
        return;
    int n = 0;
    for (int i = 0; i < TWeightOpt::ScaleCount; ++i) {
        if (!m_options->HasTrafficLightsForScale(i) && !m_options->HasBarrierForScale(i))
            continue;
        const TTrafficFrameContext context =
            TrafficContextMaker() ? TrafficContextMaker()(m_options, i) : StationTrafficContext(m_options, i);
        auto *f = new TFrameTraffic(PnlTrf, context, i);
        f->setObjectName(QStringLiteral("TabFrameTrafficLgt%1").arg(n++));
        PnlTrf->layout()->addWidget(f);
        m_traffic.push_back(f);
    }
    // The stretch takes the spare height, which keeps the frames together at the top.
    static_cast<QVBoxLayout *>(PnlTrf->layout())->addStretch(1);
}

// Meant for a single run per frame: with big controls the mode row grows by 5 from its present
// height, 30 to 35, and a second run would add 5 more.
void TFrameExt::TimerVisibleTimer()
{
    TimerVisible->stop();
    const bool big = m_options && m_options->IsBigControls;
    if (big)
        setPointSize(PageCtrl, 12);
    PageCtrl->setTabVisible(PageBoxIndex, m_pages.Boxes);
    if (big && m_package && SideFrameMakers().Package.SetLargeFonts)
        SideFrameMakers().Package.SetLargeFonts(m_package);
    PageCtrl->setTabVisible(PageTraficIndex, m_pages.Traffic);
    if (big) {
        setPointSize(lblTrafficMode, 11);
        lblTrafficMode->setContentsMargins(0, 2, 0, 0);
        pnlTrafficTop->setFixedHeight(pnlTrafficTop->height() + 5);
        setPointSize(cmbTrafficMode, 11);
        for (TFrameTraffic *f : m_traffic)
            f->UseLargeFont();
    }
    if (m_pages.Traffic) {
        // Only module 0 decides the starting mode. A ModeDefIndex of 2 selects the third entry; a
        // missing module or a value outside 0..2 falls back to entry 0.
        const TTrafficLight *first = m_options ? m_options->TrafficLights[0].get() : nullptr;
        const int mode = first ? first->ModeDefIndex : 0;
        cmbTrafficMode->setCurrentIndex(mode >= 0 && mode <= 2 ? mode : 0);
        // Writes the starting mode to every active module, so opening a window with the traffic
        // page already changes LightMode; the destructor sets it back.
        cmbTrafficModeChange();
    }
    PageCtrl->setTabVisible(PageCompositionIndex, m_pages.Compositions);
    PageCtrl->setTabVisible(PageDirtIndex, m_pages.Dirt);
    PageCtrl->setTabVisible(PageAxleTypeIndex, m_pages.AxleType);
    if (big) {
        if (m_dirt)
            m_dirt->SetLargeFonts();
        if (m_axleType && SideFrameMakers().AxleType.SetLargeFonts)
            SideFrameMakers().AxleType.SetLargeFonts(m_axleType);
        if (m_composition && SideFrameMakers().Composition.SetLargeFonts)
            SideFrameMakers().Composition.SetLargeFonts(m_composition);
    }
    setVisible(true);
}

bool TFrameExt::IsPageShown(int Index) const { return PageCtrl->isTabVisible(Index); }

// An empty selection (-1) changes nothing. Inactive modules keep their mode.
void TFrameExt::cmbTrafficModeChange()
{
    const int mode = cmbTrafficMode->currentIndex();
    if (mode < 0 || mode > 2)
        return;
    if (m_options)
        for (auto &m : m_options->TrafficLights)
            if (m && m->Active)
                m->LightMode = mode;
    // A frame that exists only because its scale has a barrier is passed over, as it has no lights
    // to switch.
    for (TFrameTraffic *f : m_traffic)
        if (m_options && m_options->HasTrafficLightsForScale(f->ScaleIndex))
            f->ApplyWorkMode(mode);
}

// A refused mode leaves combo and modules untouched.
bool TFrameExt::SelectTrafficMode(int Mode)
{
    if (!m_pages.Traffic || Mode < 0 || Mode > 2)
        return false;
    cmbTrafficMode->setCurrentIndex(Mode);
    cmbTrafficModeChange();
    return true;
}

// Null for a scale without lights or barrier, since buildTraffic() made no frame for it. The
// setters below rely on this and silently ignore such an index.
TFrameTraffic *TFrameExt::TrafficFrame(int ScaleIndex) const
{
    for (TFrameTraffic *f : m_traffic)
        if (f->ScaleIndex == ScaleIndex)
            return f;
    return nullptr;
}

void TFrameExt::SetLeftGreen(int ScaleIndex)
{
    if (TFrameTraffic *f = TrafficFrame(ScaleIndex))
        f->ShowLeftGreen();
}

// The setters with a 2 in their name address the outer lamps of the side, those without it the
// inner call of the same colour.
void TFrameExt::SetLeft2Green(int ScaleIndex)
{
    if (TFrameTraffic *f = TrafficFrame(ScaleIndex))
        f->ShowOuterLeftGreen();
}

void TFrameExt::SetRightGreen(int ScaleIndex)
{
    if (TFrameTraffic *f = TrafficFrame(ScaleIndex))
        f->ShowRightGreen();
}

void TFrameExt::SetRight2Green(int ScaleIndex)
{
    if (TFrameTraffic *f = TrafficFrame(ScaleIndex))
        f->ShowOuterRightGreen();
}

void TFrameExt::SetLeftRed(int ScaleIndex)
{
    if (TFrameTraffic *f = TrafficFrame(ScaleIndex))
        f->ShowLeftRed();
}

void TFrameExt::SetLeft2Red(int ScaleIndex)
{
    if (TFrameTraffic *f = TrafficFrame(ScaleIndex))
        f->ShowOuterLeftRed();
}

void TFrameExt::SetRightRed(int ScaleIndex)
{
    if (TFrameTraffic *f = TrafficFrame(ScaleIndex))
        f->ShowRightRed();
}

void TFrameExt::SetRight2Red(int ScaleIndex)
{
    if (TFrameTraffic *f = TrafficFrame(ScaleIndex))
        f->ShowOuterRightRed();
}

// Side and State are handed on unchecked; only the scale index is resolved here.
void TFrameExt::ShowBarrierState(int ScaleIndex, int Side, int State)
{
    if (TFrameTraffic *f = TrafficFrame(ScaleIndex))
        f->ShowBarrierState(Side, State);
}
