// What the weighing window does with the devices around it after a stored
// weighing and over its life: which outer ticket printer prints, when the grain
// analysis is waited for, where both come in the steps after a weighing; the
// camera window opened a second after the first show and moved with the window;
// the window's position file restored at the next opening; the add-new command of
// the product field with the product's dirt going into the split frame.
#include <gtest/gtest.h>

#include <QAction>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/vykResources.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/frameWeight.h"
#include "devices/cGrainManager.h"
#include "devices/frmVideoGrab.h"
#include "devices/vykDadeCard.h"
#include "dictionaries/windows/DictWindowHooks.h"
#include "dictionaries/windows/TabOneWindows.h"
#include "dictionaries/windows/frmTabOneAddOrEdit.h"
#include "support/TestFolders.h"
#include "support/WindowDriver.h"
#include "weighing/frames/frameWeightAddings.h"
#include "weighing/frames/frameWeightDiv.h"
#include "weighing/support/WeighingWindowFixture.h"
#include "weighing/window/DoubleWeightDevices.h"
#include "weighing/window/WeighingDevices.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;

namespace {

// Address and port are the same for each printer, so cases differ only in the two flags. A row
// marked as not set up still has an address here; what it lacks is both flags.
void setPrinter(TOuterPrinter &p, bool First, bool Second)
{
    p.EthernetIP = QStringLiteral("127.0.0.1");
    p.EthernetPort = QStringLiteral("9100");
    p.IsWgtFirst = First;
    p.IsWgtSecond = Second;
}

struct TOuterCase
{
    const char *Name;
    bool Program;          // the control module runs the outer-printers program
    bool P1First, P1Second; // what printer 1 prints (both false: not set up)
    bool P2First, P2Second;
    // The operator's tick boxes, handed to ChooseOuterPrinter as they are. A printer needs its box
    // as well as its flag for the kind of weighing.
    bool Box1, Box2;
    int Kind;
    // Zero-based index into OuterPrinters, so 0 means printer 1 and 1 means printer 2; -1 means
    // that no printer is chosen.
    int Expected;
};

struct TGrainCase
{
    const char *Name;
    bool Active;
    int Analysers; // switched on at the station
    bool First, Second;
    int Kind;
    // Whether the weighing has to wait for the analysis, given the settings above.
    bool Due;
};

} // namespace

class OuterPrinterChoice : public WeighingWindowTest, public ::testing::WithParamInterface<TOuterCase>
{
};

TEST_P(OuterPrinterChoice, FirstPrinterElseSecond)
{
    const TOuterCase &c = GetParam();
    TWeightOpt &o = opt();
    // 15 is the code under which the cases expect a printer. 9 stands for a module without the
    // program: its row has all flags and boxes on and still expects -1.
    o.DadeCard->ProgramCode = c.Program ? 15 : 9;
    *o.OuterPrinters[0] = TOuterPrinter(1);
    *o.OuterPrinters[1] = TOuterPrinter(2);
    // Both printers were just replaced by fresh objects, so nothing the fixture or the station set
    // on them earlier can influence the choice.
    setPrinter(*o.OuterPrinters[0], c.P1First, c.P1Second);
    setPrinter(*o.OuterPrinters[1], c.P2First, c.P2Second);
    EXPECT_EQ(ChooseOuterPrinter(o, c.Kind, c.Box1, c.Box2), c.Expected);
}

// Short names that keep each table row on one line; the parameter structs hold them as plain int.
constexpr int K1 = TWeighingItem::KindFirst, K2 = TWeighingItem::KindSecond, K3 = TWeighingItem::KindSingle;
// The first printer wins when its box is ticked and its flag fits the kind; otherwise the second
// is tried the same way. In FirstPrintsOnlyFirstWeighings both boxes are ticked, but printer 1
// lacks the second flag, so K2 gives 1. A single weighing goes by the second flag, hence
// SinglePrintsAsSecond gives 0. The names become test names, so they must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, OuterPrinterChoice,
    ::testing::Values(TOuterCase{"FirstPrinterForAFirstWeighing", true, true, false, true, true, true, true, K1, 0},
                      TOuterCase{"NoProgramNoPrinter", false, true, true, true, true, true, true, K1, -1},
                      TOuterCase{"FirstBoxUntickedSecondPrints", true, true, true, true, true, false, true, K2, 1},
                      TOuterCase{"FirstPrintsOnlyFirstWeighings", true, true, false, false, true, true, true, K2, 1},
                      TOuterCase{"SinglePrintsAsSecond", true, false, true, false, false, true, true, K3, 0},
                      TOuterCase{"FirstNotSetUpSecondPrints", true, false, false, true, false, true, true, K1, 1},
                      TOuterCase{"NoBoxTicked", true, true, true, true, true, false, false, K1, -1},
                      TOuterCase{"NeitherPrintsThisKind", true, true, false, true, false, true, true, K3, -1}),
    [](const ::testing::TestParamInfo<TOuterCase> &i) { return std::string(i.param.Name); });

class GrainDue : public WeighingWindowTest, public ::testing::WithParamInterface<TGrainCase>
{
};

TEST_P(GrainDue, ByKindAndSettings)
{
    const TGrainCase &c = GetParam();
    TGrainManager &g = *opt().GrainManager;
    g.Analysers.clear();
    // Two analysers exist in each case and only the first c.Analysers of them are on. With 0 the
    // list is still not empty, so the case checks the IsActive switches and not merely the length
    // of the list.
    for (int i = 0; i < 2; ++i) {
        g.Analysers.push_back(std::make_unique<TGrainOptItem>(i + 1));
        g.Analysers.back()->IsActive = i < c.Analysers;
    }
    g.GrainIsActive = c.Active;
    g.GrainIsFirst = c.First;
    g.GrainIsSecond = c.Second;
    EXPECT_EQ(GrainAnalysisDue(opt(), c.Kind), c.Due);
}

// The import must be on and at least one analyser active before the kind matters. Then first and
// second weighings each follow their own switch, while a single weighing ignores both:
// SingleAlways has both off and is still due.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrainDue,
    ::testing::Values(TGrainCase{"SingleAlways", true, 1, false, false, K3, true},
                      TGrainCase{"FirstOnlyWithItsSwitch", true, 1, false, true, K1, false},
                      TGrainCase{"FirstWithItsSwitch", true, 2, true, false, K1, true},
                      TGrainCase{"SecondWithItsSwitch", true, 1, false, true, K2, true},
                      TGrainCase{"SecondWithoutItsSwitch", true, 1, true, false, K2, false},
                      TGrainCase{"NoAnalyserSwitchedOn", true, 0, true, true, K3, false},
                      TGrainCase{"ImportOff", false, 2, true, true, K3, false}),
    [](const ::testing::TestParamInfo<TGrainCase> &i) { return std::string(i.param.Name); });

// The steps after a weighing with the grain analysis and an outer printer.
class WeighingDevicesSteps : public WeighingWindowTest
{
protected:
    // The fixture's own SetUp runs first because opt() and ctl are used right after it.
    void SetUp() override
    {
        WeighingWindowTest::SetUp();
        // Both calls give access to slots that outlive this test. The old values are kept because
        // the replacements below capture this and must not stay behind once the fixture is gone.
        savedOuter = OuterTicketPrinter();
        savedGrain = GrainWaitingWindow();
        TWeightOpt &o = opt();
        o.PrintIn = o.PrintOut = o.PrintAuto = true;
        o.DadeCard->ProgramCode = 15;
        *o.OuterPrinters[0] = TOuterPrinter(1);
        setPrinter(*o.OuterPrinters[0], true, true);
        TGrainManager &g = *o.GrainManager;
        g.Analysers.push_back(std::make_unique<TGrainOptItem>(1));
        g.Analysers.back()->IsActive = true;
        g.GrainIsActive = true;
        // Off for first and on for second weighings, so one truck weighed in and out shows both a
        // skipped and a performed analysis.
        g.GrainIsFirst = false;
        g.GrainIsSecond = true;
        // Stands in for the printer: notes "index:id" and reports success, so a test can check
        // both which printer was picked and for which weighing.
        OuterTicketPrinter() = [this](TWeightOpt *, int index, int id) {
            outer << QStringLiteral("%1:%2").arg(index).arg(id);
            return true;
        };
        // The count is 1 when the row already exists and 0 when it does not, so the list receives
        // the id itself or 0. For id 7 a stored weighing gives 1 * 7 = 7, a missing one 0 * 7 = 0.
        GrainWaitingWindow() = [this](QWidget *, int id, TWeightOpt *) {
            // The weighing is stored before the analysers are waited for.
            grain << scalarInt(QStringLiteral("select count(*) from WAZENIA where ID = %1").arg(id)) * id;
        };
        // box1 is read at each call, so a test can untick the printer between two weighings. The
        // second box stays off, which leaves index 0 as the only possible printer.
        ctl->Hooks.OuterPrinterBoxes = [this](bool &a, bool &b) {
            a = box1;
            b = false;
            return true;
        };
    }
    // The slots are put back before the base class takes its own parts down.
    void TearDown() override
    {
        OuterTicketPrinter() = savedOuter;
        GrainWaitingWindow() = savedGrain;
        WeighingWindowTest::TearDown();
    }
    TOuterTicketPrinter savedOuter;
    TGrainWaitingWindow savedGrain;
    QStringList outer;
    QList<int> grain;
    bool box1 = true;
};

TEST_F(WeighingDevicesSteps, GrainBeforeTheReceiptOuterTicketBeforeTheExport)
{
    // DoMeasure only opens the request; the weighing is stored when confirm delivers the mass. The
    // id can therefore be read only after confirm.
    ctl->DoMeasure(RequestScale);
    ASSERT_TRUE(confirm(41000));
    const int id = scalarInt(QStringLiteral("select max(ID) from WAZENIA"));
    // A first weighing: no analysis (GrainIsFirst off), the outer ticket.
    EXPECT_EQ(ctl->Steps, QStringList({"store", "receipt", "outer", "lights", "reset", "transit"}));
    EXPECT_EQ(outer, QStringList{QStringLiteral("0:%1").arg(id)});
    EXPECT_TRUE(grain.isEmpty());

    // Loading the stored row makes the next measurement the second one for the same id, so no new
    // row is expected and the grain list must hold this id.
    ASSERT_TRUE(ctl->LoadFirstWeighing(id));
    entry(QStringLiteral("WX 1234A"), ModeSecond);
    box1 = false; // the operator unticks the printer: no outer ticket
    ctl->DoMeasure(RequestScale);
    ASSERT_TRUE(confirm(15000)) << errors.join(QLatin1Char('|')).toStdString();
    // The list starts again at "store", so Steps covers the latest weighing only. The outer and
    // grain lists, in contrast, keep growing through the whole test.
    EXPECT_EQ(ctl->Steps, QStringList({"store", "grain", "receipt", "export", "lights", "reset", "transit"}));
    EXPECT_EQ(grain, QList<int>{id});
    // Still the single entry from the first weighing.
    EXPECT_EQ(outer.size(), 1);
}

TEST_F(WeighingDevicesSteps, ManualMassPrintsNoOuterTicket)
{
    // Answers the question for a typed mass at once with 20000 and accepts it. The printer and its
    // box stay as in the test above, where a scale weighing did print.
    ctl->Hooks.ManualValue = [](int, int, int, TManualValue &v) {
        v.Mass = 20000;
        return true;
    };
    ctl->DoMeasure(RequestManualMass);
    // Without a stored row the missing "outer" step would prove nothing.
    ASSERT_GT(scalarInt(QStringLiteral("select count(*) from WAZENIA")), 0);
    EXPECT_FALSE(ctl->Steps.contains(QStringLiteral("outer")));
    EXPECT_TRUE(outer.isEmpty());
}

TEST_F(WeighingDevicesSteps, WithoutTheirSidesTheOperatorIsToldAndTheWeighingGoesOn)
{
    OuterTicketPrinter() = nullptr;
    GrainWaitingWindow() = nullptr;
    // A single weighing makes the analysis due whatever the first and second switches say, and the
    // printer's second flag makes the outer ticket due too, so both empty slots are reached.
    entry(QStringLiteral("WX 1234A"), ModeSingle, 12000);
    ctl->DoMeasure(RequestScale);
    ASSERT_TRUE(confirm(40000));
    EXPECT_TRUE(warnings.contains(strtxtGrainStoredWithoutAnalysis));
    EXPECT_TRUE(warnings.contains(strtxtOuterTicketNotPrinted));
    EXPECT_EQ(printed.size(), 1);
    // "grain" and "outer" are listed although nothing ran behind them: a step name says that the
    // stage was reached, not that it succeeded.
    EXPECT_EQ(ctl->Steps,
              QStringList({"store", "grain", "receipt", "outer", "export", "lights", "reset", "transit"}));
}

// The window itself.
class WeighingWindowDevices : public WeighingWindowTest
{
protected:
    // The window goes before its owner, because a Qt parent deletes its children and the window
    // would then be deleted twice. Tests that delete the window themselves set the pointer to
    // null, which makes the delete here harmless.
    void TearDown() override
    {
        delete window;
        delete owner;
        WeighingWindowTest::TearDown();
    }
    TFormDoubleWeight *make(QWidget *Owner = nullptr)
    {
        window = TFormDoubleWeight::Create(Owner, &opt());
        // Otherwise close() would also delete the window, and the explicit delete that follows in
        // a test or in TearDown would hit a dead object.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        return window;
    }
    // As a member it is destroyed only after TearDown, so it is still there while the window is
    // being deleted.
    vyktest::TempStation folders;
    QWidget *owner = nullptr;
    TFormDoubleWeight *window = nullptr;
};

TEST_F(WeighingWindowDevices, PositionAndSizesComeBackAtTheNextOpening)
{
    make();
    window->show();
    window->move(120, 80);
    window->resize(1100, 600);
    // Lets the pending move and resize events arrive before the window closes.
    QTest::qWait(20);
    window->close();
    delete window;
    window = nullptr;
    const QString file = TFormStorage::PositionFolder() + QStringLiteral("/stdwgt.ini");
    ASSERT_TRUE(QFile::exists(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("[FormStdWeighing]"));
    EXPECT_TRUE(text.contains("FormWidth="));
    EXPECT_TRUE(text.contains("PnlCarNbrWidth="));
    // The side panel is hidden here: its width keeps what the file held (nothing new).
    EXPECT_TRUE(text.contains(("PnlExtWidth=" + TFormStorage::EncodeStoredText(QStringLiteral("0"),
                                                                               QStringLiteral("PnlExtWidth")))
                                  .toLatin1()));

    make();
    window->show();
    QTest::qWait(20);
    EXPECT_EQ(window->width(), 1100);
    EXPECT_EQ(window->height(), 600);
}

TEST_F(WeighingWindowDevices, CameraWindowComesUpASecondAfterTheFirstShowAndMovesAlong)
{
    TWeightOpt &o = opt();
    o.CameraActive = true;
    o.CamAmount = 1;
    o.SourceType = 1;
    o.CameraWndWithWgtWnd = true;
    owner = new QWidget;
    TCameraStation st;
    st.MsSinceStart = [] { return qint64(0); };
    auto *camera = new TFormVideoGrab(owner, st, false);
    // Makes the camera a top-level window despite its parent. As a plain child it could not become
    // visible, since the owner is never shown, and its position would be relative to the owner.
    camera->setWindowFlag(Qt::Window);
    make(owner);
    window->show();
    EXPECT_FALSE(camera->isVisible());
    // The limit of 3000 ms leaves room for a slow machine; the check just before shows that the
    // camera does not open together with the window.
    EXPECT_TRUE(vyktest::waitUntil([&] { return camera->isVisible(); }, 3000));
    EXPECT_TRUE(camera->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(camera->isEnabled());

    // Taken only once the camera is up, so the comparison covers the shift alone and not where the
    // camera was first placed.
    const QPoint before = camera->pos();
    window->move(window->pos() + QPoint(40, 25));
    QTest::qWait(20);
    EXPECT_EQ(camera->pos(), before + QPoint(40, 25));
}

TEST_F(WeighingWindowDevices, OtherCameraSourceOpensNoCameraWindow)
{
    TWeightOpt &o = opt();
    o.CameraActive = true;
    o.CamAmount = 1;
    o.SourceType = 0;
    owner = new QWidget;
    TCameraStation st;
    st.MsSinceStart = [] { return qint64(0); };
    auto *camera = new TFormVideoGrab(owner, st, false);
    camera->setWindowFlag(Qt::Window);
    make(owner);
    window->show();
    // Longer than the one-second delay, so a camera window that was going to open would be open by
    // now.
    QTest::qWait(1300);
    EXPECT_FALSE(window->Devices->TimerCheckVideo->isActive());
    EXPECT_FALSE(camera->isVisible());
}

TEST_F(WeighingWindowDevices, NewProductFromTheWindowGoesIntoItsFieldWithItsDirt)
{
    TWeightOpt &o = opt();
    o.ElemDirtActive = true;
    o.ElemDirtValueActive = true;
    make();
    window->show();
    ASSERT_TRUE(window->TabFrames[0]);
    ASSERT_TRUE(window->AkcAddNewTab[0]->isEnabled());
    // Shown is tested before it is called because calling an empty std::function throws.
    ASSERT_TRUE(WeighingDirtTarget().Shown && WeighingDirtTarget().Shown());
    DictWindowHooks().WeighingWindowOpen = [] { return true; };
    vyktest::TBoxAnswer boxes(QMessageBox::Yes);
    // Must be registered before the command is triggered: trigger() returns only after the modal
    // window has closed, so nothing after it could fill in the fields.
    vyktest::OnNextModal<TFormTabOneAddOrEdit>([](TFormTabOneAddOrEdit *e) {
        e->EdtCode->setText(QStringLiteral("PSZ"));
        e->Edt1->setText(QStringLiteral("Pszenica"));
        e->seDirtKg->setValue(300);
        e->seDirtPercent->setValue(1.5);
        e->BtnOK->click();
    });
    window->AkcAddNewTab[0]->trigger();
    // The hook is global and would otherwise answer for later tests too.
    DictWindowHooks().WeighingWindowOpen = nullptr;
    const int id = scalarInt(QStringLiteral("select ID from TAB_1 where KOD = 'PSZ'"));
    ASSERT_GT(id, 1);
    EXPECT_EQ(window->TabFrames[0]->SelectedId, id);
    EXPECT_EQ(window->TabFrames[0]->Edt->text(), QStringLiteral("Pszenica"));
    // Exactly one question was asked, and the Yes to it is what lets the dirt values reach the
    // split frame below.
    EXPECT_EQ(boxes.Texts, QStringList{strtxtProdWithDirtQuestion});
    EXPECT_EQ(window->FrmWeightDiv1->GetDirtKg(), 300);
    EXPECT_EQ(window->FrmWeightDiv1->GetDirtPercent(), TDecimal::FromDouble(1.5));
    // The record's part takes them with the next store.
    window->StoreFields();
    EXPECT_EQ(window->Controller().Record().GetFirstActivePart()->GetTabOneId(), id);
    EXPECT_EQ(window->Controller().Record().GetFirstActivePart()->DirtMass, 300);
}

TEST_F(WeighingWindowDevices, AddNewNeedsTheOperatorsAddRight)
{
    // An administrator (level 1) may add everywhere.
    make();
    EXPECT_TRUE(window->AkcAddNewCustomer->isEnabled());
    EXPECT_TRUE(window->AkcAddNewTab[0]->isEnabled());
    delete window;
    window = nullptr;
    // An operator without stored rights may add nothing; the commands stay off.
    current.Level = 2;
    // The operator is switched while no window exists, so the next one is built under the new
    // rights from the start.
    current.Id = 999;
    make();
    EXPECT_FALSE(window->Devices->MayAdd(-1));
    EXPECT_FALSE(window->Devices->MayAdd(0));
    EXPECT_FALSE(window->AkcAddNewCustomer->isEnabled());
    EXPECT_FALSE(window->AkcAddNewTab[0]->isEnabled());
    current.Level = 1;
}

TEST_F(WeighingWindowDevices, ClosedWindowLeavesNoDirtTarget)
{
    make();
    EXPECT_TRUE(bool(WeighingDirtTarget().Take));
    // The target's functions are set as long as the window lives. They must be emptied with it, or
    // a product saved later would call into a deleted window.
    delete window;
    window = nullptr;
    EXPECT_FALSE(bool(WeighingDirtTarget().Take));
    EXPECT_FALSE(bool(WeighingDirtTarget().Shown));
}
