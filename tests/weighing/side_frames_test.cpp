// The two side frames of the weighing windows, offscreen over the station options:
// the switches column (which panels show for which settings, the frame's height,
// which boxes may be ticked, the one-off customer editor) and the side panel (its
// pages, one traffic frame per scale with lights or a barrier, the lamps reaching the
// frame of their scale, the work mode applied to the light modules while the panel
// exists and given back when it goes, and the frames later parts register).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "devices/vykTrafficLight.h"
#include "dictionaries/windows/frmCustomerAddOrEdit.h"
#include "weighing/frames/frameDirtList.h"
#include "weighing/frames/frameExt.h"
#include "weighing/frames/frameWeightAddings.h"
#include "weighing/support/SideWindowsFixture.h"

// ---- the switches column ------------------------------------------------------------

struct TAddingsCase
{
    // The suite uses this as the suffix of the test's name, so it must be unique among the cases
    // and hold only letters, digits or underscores.
    const char *Name;
    bool Multi, Complex, Incident, OuterProgram, PrintIn, PrintOut;
};

// Joins the station fixture with a case as the parameter, so each case gets freshly set-up options
// and a frame of its own.
class WeightAddingsPanels : public SideWindowsTest, public ::testing::WithParamInterface<TAddingsCase>
{
};

// Walks the panels from top to bottom and works out where each one should sit from the heights of
// the shown panels above it. A panel that is hidden but still takes up room, or shown but left out
// of the frame's height, fails here.
TEST_P(WeightAddingsPanels, ShownByTheSettingsAndStackedWithoutGaps)
{
    // The options are filled in before the frame is constructed, because the checks follow
    // straight after construction with no call to refresh it.
    const TAddingsCase &c = GetParam();
    opt().MultiWeight = c.Multi;
    opt().CmplWgt = c.Complex;
    opt().ElemCustIncident = c.Incident;
    // In these tests code 15 stands for a station that runs the outer printers and 9 for one that
    // does not.
    opt().DadeCard->ProgramCode = c.OuterProgram ? 15 : 9;
    opt().PrintIn = c.PrintIn;
    opt().PrintOut = c.PrintOut;
    // The owner must have its name before the frame is made: the frame's own name is expected to
    // begin with it.
    QWidget owner;
    owner.setObjectName(QStringLiteral("FormDoubleWeight"));
    TFrameWeightAddings f(&owner, &opt());
    EXPECT_EQ(f.objectName(), QStringLiteral("FormDoubleWeight_FrameWeightAddings"));
    // The order of this array is the expected stacking order, so a panel moved in the frame must
    // be moved here too. The ticket panel serves two settings and shows when either of them is on.
    const std::pair<QFrame *, bool> panels[] = {{f.pnlMultiWgt, c.Multi},
                                                {f.pnlComplexWgt, c.Complex},
                                                {f.pnlCustIncident, c.Incident},
                                                {f.pnlOuterPrinters, c.OuterProgram},
                                                {f.pnlTicket, c.PrintIn || c.PrintOut}};
    // Running totals over the shown panels. The first one starts at 2, and the frame is 4 higher
    // than its panels together. With two shown panels of 30 each, they sit at 2 and 32 and the
    // frame's height is 64.
    int top = 2;
    int height = 4;
    for (const auto &[p, shown] : panels) {
        // The frame is never shown in this test, so isVisible() would be false for each panel.
        // isHidden() tells whether the panel itself was hidden.
        EXPECT_EQ(!p->isHidden(), shown) << p->objectName().toStdString();
        if (!shown)
            continue;
        EXPECT_EQ(p->y(), top) << p->objectName().toStdString();
        top += p->height();
        height += p->height();
    }
    EXPECT_EQ(f.FrameHeight(), height);
    // The two ticket boxes share a panel but are enabled separately. In OnlyPrintAfterTheSecond
    // the panel shows with the first box disabled and the second enabled.
    EXPECT_EQ(f.chbTicketPrintIn->isEnabled(), c.PrintIn);
    EXPECT_EQ(f.chbTicketPrintOut->isEnabled(), c.PrintOut);
    for (QCheckBox *b : {f.chbMultiWgt, f.chbComplexWgt, f.chbPrinterOuter1, f.chbPrinterOuter2, f.chbTicketPrintIn,
                         f.chbTicketPrintOut})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
}

// OneOffCustomerAndOuterPrinters hides the first two panels, so the third has to move up to 2;
// Nothing leaves a frame of height 4. The lambda takes the test's suffix from the case.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeightAddingsPanels,
    ::testing::Values(TAddingsCase{"Everything", true, true, true, true, true, true},
                      TAddingsCase{"NoReceiptPrinting", true, true, true, true, false, false},
                      TAddingsCase{"OnlyPrintAfterTheSecond", false, false, false, false, false, true},
                      TAddingsCase{"OneOffCustomerAndOuterPrinters", false, false, true, true, false, false},
                      TAddingsCase{"Nothing", false, false, false, false, false, false}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(SideWindowsTest, OuterPrinterBoxesOnlyForConfiguredPrinters)
{
    opt().DadeCard->ProgramCode = 15;
    // This printer has both a port and a kind of weighing to print after, which together make its
    // box available. The second one below has a complete network address but no kind of weighing,
    // so an address alone is not enough.
    TOuterPrinter &first = *opt().OuterPrinters[0];
    first.ComPortCom = true;
    first.Com = QStringLiteral("/dev/ttyS3");
    first.IsWgtSecond = true;
    TOuterPrinter &second = *opt().OuterPrinters[1];
    second.EthernetIP = QStringLiteral("10.0.0.7");
    second.EthernetPort = QStringLiteral("9100");
    // The second prints after no kind of weighing: not set up.
    TFrameWeightAddings f(nullptr, &opt());
    EXPECT_TRUE(f.chbPrinterOuter1->isEnabled());
    EXPECT_FALSE(f.chbPrinterOuter2->isEnabled());
    EXPECT_TRUE(TFrameWeightAddings::RunsOuterPrinterProgram(&opt()));
    // The check reads the program code at each call, so the answer changes although the frame
    // built earlier still exists.
    opt().DadeCard->ProgramCode = 9;
    EXPECT_FALSE(TFrameWeightAddings::RunsOuterPrinterProgram(&opt()));
}

TEST_F(SideWindowsTest, ClearMultiWeighingUnticksIt)
{
    opt().MultiWeight = true;
    TFrameWeightAddings f(nullptr, &opt());
    f.chbMultiWgt->setChecked(true);
    f.ClearMultiWeighing();
    EXPECT_FALSE(f.chbMultiWgt->isChecked());
}

TEST_F(SideWindowsTest, OneOffCustomerButtonOpensTheEditorInItsOneOffMode)
{
    opt().ElemCustIncident = true;
    TFrameWeightAddings f(nullptr, &opt());
    f.show();
    bool incidental = false;
    bool opened = false;
    // Registered before the click, because a modal editor keeps click() from returning until it is
    // closed. The handler notes the mode and then rejects the dialog, so no customer is entered.
    OnNextModal<TFormCustomerAddOrEdit>([&](TFormCustomerAddOrEdit *e) {
        opened = true;
        incidental = e->Incidental;
        e->reject();
    });
    f.btnCustIncident->click();
    // Two flags keep the failures apart: an editor that never opened, and one that opened in its
    // ordinary mode.
    EXPECT_TRUE(opened);
    EXPECT_TRUE(incidental);
}

// ---- the side panel ---------------------------------------------------------------

class SidePanel : public SideWindowsTest
{
protected:
    void SetUp() override
    {
        // The base goes first, since it prepares the options that the tests below wire up.
        SideWindowsTest::SetUp();
        // Replaces the maker of traffic contexts for the length of a test. It starts from the
        // station's own context and changes two things: a predictable scale name, such as WAGA 3
        // for index 2, and a light switch that only records its call.
        TrafficContextMaker() = [this](TWeightOpt *o, int scaleIndex) {
            TTrafficFrameContext c = StationTrafficContext(o, scaleIndex);
            c.ScaleName = QStringLiteral("WAGA %1").arg(scaleIndex + 1);
            c.SwitchLeftLights = [this](int s, int l) { calls << QStringLiteral("L%1/%2").arg(s).arg(l); };
            return c;
        };
    }
    void TearDown() override
    {
        // The maker holds a pointer to this fixture, and the side frame makers may hold references
        // to a test's local variables. Both outlive the test unless they are cleared here, and a
        // later panel would then call into destroyed objects.
        TrafficContextMaker() = nullptr;
        SideFrameMakers() = TSideFrameMakers();
        SideWindowsTest::TearDown();
    }
    // Module 1 drives lights of the given scales (indexes), module 2 a barrier of one.
    void wire(std::initializer_list<int> lights, int barrierScale = -1)
    {
        // The light module defaults to mode 0 and the barrier module to mode 1. Because the
        // defaults differ, a test can tell one mode applied to both modules from each module
        // keeping its own.
        TTrafficLight &m = *opt().TrafficLights[0];
        m.Active = true;
        m.ModeDefIndex = 0;
        m.LightMode = 0;
        for (int s : lights) {
            m.Lights[size_t(s)].Scl = true;
            m.Lights[size_t(s)].RedLgtLeftS = 1;
            m.Lights[size_t(s)].RedLgtRightS = 2;
        }
        // The default of -1 means no barrier, and the second module is then left untouched.
        if (barrierScale >= 0) {
            TTrafficLight &b = *opt().TrafficLights[1];
            b.Active = true;
            b.ModeDefIndex = 1;
            b.LightMode = 1;
            b.Barriers[size_t(barrierScale)].SclBarrier = true;
            b.Barriers[size_t(barrierScale)].OutBarrierLeftOpen = 5;
        }
    }
    static TSidePages pages(bool boxes, bool traffic, bool compositions, bool dirt, bool axle)
    {
        TSidePages p;
        p.Boxes = boxes;
        p.Traffic = traffic;
        p.Compositions = compositions;
        p.Dirt = dirt;
        p.AxleType = axle;
        return p;
    }
    // Light switches asked for by the frames, in order, written as L, the scale index, a slash and
    // the light argument.
    QStringList calls;
};

TEST_F(SidePanel, NoLightsNoBarriersGiveAnEmptyTrafficPage)
{
    QWidget panel;
    TFrameExt f(&panel, &opt(), pages(false, true, false, false, false));
    // Having nothing to control leaves the page without frames but does not remove the page, which
    // is still shown and selected.
    EXPECT_TRUE(f.TrafficFrames().empty());
    EXPECT_TRUE(f.IsPageShown(TFrameExt::PageTraficIndex));
    EXPECT_EQ(f.PageCtrl->currentIndex(), TFrameExt::PageTraficIndex);
    EXPECT_FALSE(f.isHidden());
    EXPECT_EQ(f.parentWidget(), &panel);
}

TEST_F(SidePanel, OneTrafficFramePerScaleWithLightsOrABarrier)
{
    // Lights on scales 0 and 2 and a barrier on scale 1 come from two modules, yet the frames must
    // come out in scale order: 0, 1, 2.
    wire({0, 2}, 1);
    QWidget panel;
    TFrameExt f(&panel, &opt(), pages(true, true, false, false, false));
    // An assertion that ends the test, because the loop below indexes the list up to 2.
    ASSERT_EQ(f.TrafficFrames().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.TrafficFrames()[size_t(i)]->objectName(), QStringLiteral("TabFrameTrafficLgt%1").arg(i));
        EXPECT_EQ(f.TrafficFrames()[size_t(i)]->ScaleIndex, i);
        EXPECT_EQ(f.TrafficFrames()[size_t(i)]->parentWidget(), f.PnlTrf);
    }
    EXPECT_EQ(f.TrafficFrame(2)->PnlHeader->text(), QStringLiteral("WAGA 3"));
    // Asking for a scale without a frame gives a null pointer, so callers have to check the
    // result.
    EXPECT_EQ(f.TrafficFrame(3), nullptr);
    // The containers page was asked for first.
    EXPECT_EQ(f.PageCtrl->currentIndex(), TFrameExt::PageBoxIndex);
    EXPECT_FALSE(f.IsPageShown(TFrameExt::PageDirtIndex));
}

TEST_F(SidePanel, LampsReachTheFrameOfTheirScaleOnly)
{
    wire({0, 2});
    QWidget panel;
    TFrameExt f(&panel, &opt(), pages(false, true, false, false, false));
    f.SetLeftGreen(2);
    // Green is lit on scale 2 while the same lamp on scale 0 stays white, its unlit colour. That
    // rules out a lamp being passed on to all the frames.
    EXPECT_EQ(TFrameTraffic::LampColour(f.TrafficFrame(2)->ShpGreenLeft), QColor(0, 255, 0));
    EXPECT_EQ(TFrameTraffic::LampColour(f.TrafficFrame(0)->ShpGreenLeft), QColor(Qt::white));
    f.SetRightRed(0);
    EXPECT_EQ(TFrameTraffic::LampColour(f.TrafficFrame(0)->ShpRedRight), QColor(255, 0, 0));
    // A scale without a frame: nothing happens.
    for (int s : {1, 4, -1, 7}) {
        f.SetLeftGreen(s);
        f.SetLeft2Red(s);
        f.SetRight2Green(s);
        f.ShowBarrierState(s, 0, 1);
    }
    // Scale 0 has a frame but only lights, so a barrier state sent to it has to be harmless as
    // well.
    f.ShowBarrierState(0, 0, 1);
}

TEST_F(SidePanel, TheFramesButtonsAskTheStation)
{
    wire({0});
    QWidget panel;
    TFrameExt f(&panel, &opt(), pages(false, true, false, false, false));
    // Mode 2 is the manual one, in which the operator changes the lights. The action should then
    // reach the recording switch exactly once, for scale 0.
    f.SelectTrafficMode(2);
    f.TrafficFrame(0)->actTrfLChange->trigger();
    EXPECT_EQ(calls, QStringList{QStringLiteral("L0/0")});
}

TEST_F(SidePanel, WorkModeHoldsWhileThePanelExistsAndTheDefaultsComeBack)
{
    wire({0}, 1);
    TTrafficLight &third = *opt().TrafficLights[2]; // not active: never switched
    third.ModeDefIndex = 2;
    third.LightMode = 2;
    {
        // The inner block sets the panel's lifetime, so that the modes can be checked after it is
        // gone. The frame is declared after its parent and so is destroyed first; in the other
        // order the parent would try to delete an object on the stack.
        QWidget panel;
        TFrameExt f(&panel, &opt(), pages(false, true, false, false, false));
        // The first module's default mode is taken and applied.
        EXPECT_EQ(f.cmbTrafficMode->currentIndex(), 0);
        // The barrier module's own default is 1, but the panel applies the first module's mode to
        // each active module.
        EXPECT_EQ(opt().TrafficLights[1]->LightMode, 0);
        EXPECT_TRUE(f.TrafficFrame(0)->BtnOk->isHidden());

        f.cmbTrafficMode->setCurrentIndex(2); // manual
        // The test calls the handler itself, so the check does not depend on a combo box signal
        // for an index set from code.
        f.cmbTrafficModeChange();
        EXPECT_EQ(opt().TrafficLights[0]->LightMode, 2);
        EXPECT_EQ(opt().TrafficLights[1]->LightMode, 2);
        EXPECT_FALSE(f.TrafficFrame(0)->btnL->isHidden());

        EXPECT_TRUE(f.SelectTrafficMode(1));
        EXPECT_EQ(opt().TrafficLights[0]->LightMode, 1);
        EXPECT_FALSE(f.TrafficFrame(0)->BtnOk->isHidden());
        // Mode 3 is refused with false; the modes accepted here go up to 2.
        EXPECT_FALSE(f.SelectTrafficMode(3));
        EXPECT_EQ(third.LightMode, 2);
    }
    // The last mode chosen was 1, so the return to 0 shows that the panel gave the first module
    // its default back when it was destroyed.
    EXPECT_EQ(opt().TrafficLights[0]->LightMode, 0);
    EXPECT_EQ(opt().TrafficLights[1]->LightMode, 1);
    EXPECT_EQ(third.LightMode, 2);
}

TEST_F(SidePanel, DirtPageHostsTheDirtListWithItsColumns)
{
    QWidget panel;
    TFrameExt f(&panel, &opt(), pages(false, false, false, true, false));
    // Ends the test if there is no list, since the lines below dereference it.
    ASSERT_NE(f.DirtList(), nullptr);
    EXPECT_EQ(f.DirtList()->parentWidget(), f.pnlDirty);
    EXPECT_TRUE(f.DirtList()->lvDirt->isColumnHidden(2));
    EXPECT_EQ(f.PageCtrl->currentIndex(), TFrameExt::PageDirtIndex);
    for (int i : {TFrameExt::PageBoxIndex, TFrameExt::PageTraficIndex, TFrameExt::PageCompositionIndex,
                  TFrameExt::PageAxleTypeIndex})
        EXPECT_FALSE(f.IsPageShown(i)) << i;
    EXPECT_FALSE(f.SelectTrafficMode(0)); // no traffic page
}

TEST_F(SidePanel, RegisteredFramesFillTheirPagesWithLargeFontsAndAreReleased)
{
    QStringList events;
    // Builds a maker that logs its calls. The log is captured by reference and must outlive the
    // panels; the name is copied as a pointer, which is fine for string literals.
    auto maker = [&events](const char *name) {
        TSideFrameMaker m;
        m.Make = [&events, name](QWidget *p, TWeightOpt *) {
            events << QStringLiteral("make %1").arg(QLatin1String(name));
            auto *w = new QLabel(QLatin1String(name), p);
            return static_cast<QWidget *>(w);
        };
        m.SetLargeFonts = [&events, name](QWidget *) { events << QStringLiteral("large %1").arg(QLatin1String(name)); };
        m.Release = [&events, name](QWidget *) { events << QStringLiteral("release %1").arg(QLatin1String(name)); };
        return m;
    };
    SideFrameMakers().Package = maker("boxes");
    SideFrameMakers().Composition = maker("sets");
    SideFrameMakers().AxleType = maker("axles");
    // Set before the panel is built, as the large fonts are expected right after construction.
    opt().IsBigControls = true;
    {
        QWidget panel;
        TFrameExt f(&panel, &opt(), pages(true, false, true, true, true));
        ASSERT_NE(f.PackageFrame(), nullptr);
        EXPECT_EQ(f.PackageFrame()->parentWidget(), f.PnlBox);
        EXPECT_EQ(f.CompositionFrame()->parentWidget(), f.pnlComposition);
        EXPECT_EQ(f.AxleTypeFrame()->parentWidget(), f.pnlAxleType);
        EXPECT_EQ(f.PageCtrl->font().pointSize(), 12);
        EXPECT_EQ(f.DirtList()->lvDirt->font().pointSize(), 11);
        EXPECT_TRUE(events.contains(QStringLiteral("large boxes")));
        EXPECT_TRUE(events.contains(QStringLiteral("large axles")));
    }
    // All three makers offer a Release, but only the composition frame's is called when the panel
    // goes. The exact list also fails if it is called twice.
    EXPECT_EQ(events.filter(QStringLiteral("release")), QStringList{QStringLiteral("release sets")});
    // The traffic-only panel builds none of them.
    events.clear();
    QWidget panel;
    TFrameExt *t = TFrameExt::CreateTrafficOnly(&opt(), &panel);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(t->PackageFrame(), nullptr);
    EXPECT_EQ(t->DirtList(), nullptr);
    EXPECT_TRUE(t->IsPageShown(TFrameExt::PageTraficIndex));
    for (int i : {TFrameExt::PageBoxIndex, TFrameExt::PageCompositionIndex, TFrameExt::PageDirtIndex,
                  TFrameExt::PageAxleTypeIndex})
        EXPECT_FALSE(t->IsPageShown(i)) << i;
}
