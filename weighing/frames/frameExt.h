#pragma once
// The side panel of the weighing windows: a page control with containers
// ("OPAKOWANIA"), traffic lights and barriers ("SYGNALIZATORY"), wagon sets
// ("SKŁADY WAGONÓW"), dirt lines ("ZANIECZYSZCZENIA") and the axle weighing
// ("WAŻENIE OSI"). The window asks for the pages it needs. The frame owns no data:
// it hosts the frames of those pages and the traffic work-mode choice.
//
// Public interface, for the weighing, manual entry, stored-weighing editor and
// service windows:
//   TFrameExt(panel, options, pages)     - fills the panel; pages says which tabs show
//   TFrameExt::CreateTrafficOnly(options, panel) - the traffic page alone (service window)
//   cmbTrafficModeChange()               - the chosen work mode to every active light
//                                          module and to the traffic frames (call once
//                                          after creating the frame)
//   SelectTrafficMode(mode)              - a mode from the station network: the combo
//                                          takes it and applies it; false without the page
//   SetLeftGreen / SetLeft2Green / SetRightGreen / SetRight2Green / SetLeftRed /
//   SetLeft2Red / SetRightRed / SetRight2Red (scaleIndex)
//                                        - paint the lamps of that scale's traffic frame
//   ShowBarrierState(scaleIndex, side, state) - a barrier label of that scale's frame
//   TrafficFrame(scaleIndex), TrafficFrames()
//   DirtList()                           - the dirt lines frame (with the dirt page)
//   PackageFrame(), CompositionFrame(), AxleTypeFrame()
//                                        - the hosted frames of later parts of the
//                                          program, none until they register a maker
//                                          in SideFrameMakers()
//   btnStopPlaySound                     - stops the station's alarm sound (shown while
//                                          it plays)
// Destroying the frame returns every light module to its configured default mode.
#include <QFrame>

#include <functional>
#include <vector>

#include "devices/frameTraffic.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class TFrameDirtList;
class TWeightOpt;

// Which pages a window asks for.
struct TSidePages
{
    bool Boxes = false;
    bool Traffic = false;
    bool Compositions = false;
    bool Dirt = false;
    bool AxleType = false;
};

// A page frame that a later part of the program builds (containers, wagon sets,
// the axle type). Make creates it inside the page's panel; the other calls may
// stay unset.
struct TSideFrameMaker
{
    std::function<QWidget *(QWidget *Panel, TWeightOpt *Options)> Make;
    std::function<void(QWidget *Frame)> SetLargeFonts;
    // Called before the side panel goes (a wagon-set list closes its data).
    std::function<void(QWidget *Frame)> Release;
};
struct TSideFrameMakers
{
    TSideFrameMaker Package;
    TSideFrameMaker Composition;
    TSideFrameMaker AxleType;
};
TSideFrameMakers &SideFrameMakers();

// The station side of one scale's traffic frame: its modules, scale, name and the
// main window's light and barrier operations. Replaceable (tests, other hosts).
using TTrafficContextMaker = std::function<TTrafficFrameContext(TWeightOpt *Options, int ScaleIndex)>;
TTrafficContextMaker &TrafficContextMaker();
TTrafficFrameContext StationTrafficContext(TWeightOpt *Options, int ScaleIndex);

class TFrameExt : public QFrame
{
    Q_OBJECT
public:
    static constexpr int PageBoxIndex = 0, PageTraficIndex = 1, PageCompositionIndex = 2, PageDirtIndex = 3,
                         PageAxleTypeIndex = 4;

    TFrameExt(QWidget *Panel, TWeightOpt *Options, const TSidePages &Pages);
    static TFrameExt *CreateTrafficOnly(TWeightOpt *Options, QWidget *Panel);
    ~TFrameExt() override;

    void cmbTrafficModeChange();
    bool SelectTrafficMode(int Mode);

    void SetLeftGreen(int ScaleIndex);
    void SetLeft2Green(int ScaleIndex);
    void SetRightGreen(int ScaleIndex);
    void SetRight2Green(int ScaleIndex);
    void SetLeftRed(int ScaleIndex);
    void SetLeft2Red(int ScaleIndex);
    void SetRightRed(int ScaleIndex);
    void SetRight2Red(int ScaleIndex);
    void ShowBarrierState(int ScaleIndex, int Side, int State);

    TFrameTraffic *TrafficFrame(int ScaleIndex) const;
    const std::vector<TFrameTraffic *> &TrafficFrames() const { return m_traffic; }
    TFrameDirtList *DirtList() const { return m_dirt; }
    QWidget *PackageFrame() const { return m_package; }
    QWidget *CompositionFrame() const { return m_composition; }
    QWidget *AxleTypeFrame() const { return m_axleType; }
    const TSidePages &Pages() const { return m_pages; }
    // Whether the tab of a page (PageBoxIndex ...) is shown.
    bool IsPageShown(int Index) const;

    QTabWidget *PageCtrl;
    QWidget *PageBox, *PageTrafic, *pageComposition, *pageDirt, *pageAxleType;
    QWidget *PnlBox, *PnlTrf, *pnlComposition, *pnlDirty, *pnlAxleType;
    QWidget *pnlTrafficTop;
    QLabel *lblTrafficMode;
    QComboBox *cmbTrafficMode;
    // Stops the station's alarm sound; shown while it plays.
    QPushButton *btnStopPlaySound;
    QTimer *TimerVisible;

private:
    TFrameExt(QWidget *Panel, TWeightOpt *Options, const TSidePages &Pages, bool TrafficOnly);
    void TimerVisibleTimer();
    void buildTraffic();
    QWidget *makeHosted(const TSideFrameMaker &Maker, QWidget *Panel);

    TWeightOpt *m_options;
    TSidePages m_pages;
    std::vector<TFrameTraffic *> m_traffic;
    TFrameDirtList *m_dirt = nullptr;
    QWidget *m_package = nullptr;
    QWidget *m_composition = nullptr;
    QWidget *m_axleType = nullptr;
};
