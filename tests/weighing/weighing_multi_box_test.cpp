// The multiple-weighing box of the weighing window's switches column: ticked, a
// completed weighing starts a multiple weighing (its own receipt, once; no tare);
// not ticked, the ordinary steps; a weighing that already belongs to one asks
// whether it is the vehicle's last instead of reading the box.
#include <gtest/gtest.h>

#include <QCheckBox>

#include <functional>

#include "core/ModuleCommonDB.h"
#include "weighing/frames/frameWeightAddings.h"
#include "weighing/support/WeighingWindowFixture.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;

namespace {

class MultiWeighingBox : public WeighingWindowTest
{
protected:
    void SetUp() override
    {
        WeighingWindowTest::SetUp();
        opt().MultiWeight = true;
        opt().PrintOut = true; // a receipt after a second weighing, without asking
        opt().PrintAuto = true;
        common = std::make_unique<TModuleCommonDB>(nullptr, nullptr);
        savedCommon = ModuleCommonDB;
        ModuleCommonDB = common.get();
        ctl->Hooks.MultiWeighingBox = [this] { return ticked; };
    }
    void TearDown() override
    {
        ModuleCommonDB = savedCommon;
        common.reset();
        DoubleWeightFrames() = TDoubleWeightFrames();
        WeighingWindowTest::TearDown();
    }
    // First weighing 30000 kg, second 12000 kg; the stored id.
    int weighInAndOut(const std::function<void(int)> &between = {})
    {
        entry(QStringLiteral("WX 1234A"), ModeFirst);
        ctl->DoMeasure(RequestScale);
        EXPECT_TRUE(confirm(30000));
        const int id = scalarInt(QStringLiteral("select max(ID) from WAZENIA"));
        if (between)
            between(id);
        EXPECT_TRUE(ctl->LoadFirstWeighing(id));
        entry(QStringLiteral("WX 1234A"), ModeSecond);
        printed.clear();
        ctl->DoMeasure(RequestScale);
        EXPECT_TRUE(confirm(12000)) << errors.join(QLatin1Char('|')).toStdString();
        return id;
    }
    bool ticked = false;
    std::unique_ptr<TModuleCommonDB> common;
    TModuleCommonDB *savedCommon = nullptr;
};

TEST_F(MultiWeighingBox, TickedTheWeighingStartsAMultipleWeighing)
{
    ticked = true;
    const int id = weighInAndOut();
    EXPECT_EQ(col(id, QStringLiteral("WAZENIE_WIELOKROTNE")).toInt(), 1);
    EXPECT_EQ(col(id, QStringLiteral("GLOWNE_WAZENIE")).toInt(), 1);
    EXPECT_GT(col(id, QStringLiteral("ID_WAZENIA_WIELOKR_LISTA")).toInt(), 0);
    EXPECT_TRUE(ctl->Steps.contains(QStringLiteral("multi")));
    EXPECT_FALSE(ctl->Steps.contains(QStringLiteral("tare")));
    // Its own receipt, once: the multiple weighing's entry is not a weighing.
    EXPECT_EQ(printed, QList<int>({id}));
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(MultiWeighingBox, NotTickedTheOrdinaryStepsRun)
{
    const int id = weighInAndOut();
    EXPECT_NE(col(id, QStringLiteral("coalesce(WAZENIE_WIELOKROTNE, 0)")).toInt(), 1);
    EXPECT_FALSE(ctl->Steps.contains(QStringLiteral("multi")));
    EXPECT_EQ(printed, QList<int>({id}));
}

TEST_F(MultiWeighingBox, AWeighingOfAMultipleWeighingAsksInsteadOfReadingTheBox)
{
    struct TCase
    {
        bool Last;    // the operator's answer: the vehicle's last weighing
        bool GoesOn;
    } cases[] = {{true, false}, {false, true}};
    for (const TCase &c : cases) {
        ticked = !c.Last; // the box is never read here
        answer = c.Last;
        questions.clear();
        const int id = weighInAndOut([this](int first) {
            exec(QStringLiteral("update WAZENIA set WAZENIE_WIELOKROTNE = 1, GLOWNE_WAZENIE = 0 where ID = %1").arg(first));
        });
        ASSERT_EQ(questions.size(), 1) << c.Last;
        EXPECT_TRUE(questions[0].contains(QStringLiteral("WX 1234A")));
        EXPECT_EQ(ctl->Steps.contains(QStringLiteral("multi")), c.GoesOn) << c.Last;
        EXPECT_EQ(col(id, QStringLiteral("WAZENIE_WIELOKROTNE")).toInt(), 1);
    }
}

TEST_F(MultiWeighingBox, TheWindowsBoxDecidesAndTheResetUnticksIt)
{
    auto *w = TFormDoubleWeight::Create(nullptr, &opt());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(w->IsReady());
    w->show();
    ASSERT_NE(w->FrameWeightAddings, nullptr);
    ASSERT_TRUE(w->Controller().Hooks.MultiWeighingBox);
    EXPECT_FALSE(w->Controller().Hooks.MultiWeighingBox());
    w->FrameWeightAddings->chbMultiWgt->setChecked(true);
    EXPECT_TRUE(w->Controller().Hooks.MultiWeighingBox());
    w->ClearData(true, true);
    EXPECT_FALSE(w->Controller().Hooks.MultiWeighingBox());
    delete w;
}

} // namespace
