// The weighing window's axle, train and loading weighings: an axle indicator (code
// 75) on a serial line weighs the vehicle through the axle-by-axle window and the
// sum of its axles is stored (a cancel stores nothing); the train panel follows the
// scale, its dynamic mode runs the train window with the live reading; the axle page
// shows the record's axle type; the loading opens for the loaded first weighing only.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "devices/LoadWgt.h"
#include "devices/vykDadeCard.h"
#include "dictionaries/frameCmpList.h"
#include "scale/ScaleTrans.h"
#include "scale/SchenckHelper.h"
#include "scale/support/PrintoutFrames.h"
#include "scale/support/ScaleRigs.h"
#include "scale/support/ScaleTestSupport.h"
#include "shell/AxleDataRoute.h"
#include "shell/ReadingDistributor.h"
#include "station/StationAssembly.h"
#include "stock/wagonsets/modComposition.h"
#include "support/TestFolders.h"
#include "weighing/axles/WeighingWindowAxles.h"
#include "weighing/axles/frameAxleType.h"
#include "weighing/axles/frameTrainWeighing.h"
#include "weighing/axles/frmAxleDynamicWgt.h"
#include "weighing/axles/frmLoading.h"
#include "weighing/axles/frmTrainDynamicWgt.h"
#include "weighing/support/HeldTicketCounter.h"
#include "weighing/frames/frameExt.h"
#include "weighing/support/TrainRecords.h"
#include "weighing/support/WeighingWindowFixture.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;

namespace {

class WeighingWindowAxles : public WeighingWindowTest
{
protected:
    void SetUp() override
    {
        WeighingWindowTest::SetUp();
        FormatSettings() = TFormatSettings::Polish();
        DoubleWeightFrames() = TDoubleWeightFrames();
        AssembleStation();
        distributorOwn = std::make_unique<TReadingDistributor>(opt());
        d = distributorOwn.get();
    }
    void TearDown() override
    {
        delete window;
        for (auto &s : opt().ScaleObjects)
            if (s)
                s->Disconnect();
        TrainWeighingStore() = nullptr;
        distributorOwn.reset();
        SideFrameMakers() = TSideFrameMakers();
        AxleDataRoute() = TAxleDataRoute();
        WeighingWindowTest::TearDown();
    }
    TFormDoubleWeight *make()
    {
        window = TFormDoubleWeight::Create(nullptr, &opt());
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_TRUE(window->IsReady()) << window->ConstructionError().toStdString();
        window->Axles()->Distributor = [this] { return d; };
        window->show();
        return window;
    }
    void serial(int Kind, int Code)
    {
        TScale &s = *opt().ScaleObjects[0];
        s.Kind = Kind;
        vyktest::SetSerialLine(s, Code, pty.slavePath());
        s.Connect();
        ASSERT_TRUE(s.IsIndicatorConnected());
    }
    int weighings() { return scalarInt(QStringLiteral("select count(*) from WAZENIA")); }

    vyktest::TPtyPair pty;
    std::unique_ptr<TReadingDistributor> distributorOwn;
    TReadingDistributor *d = nullptr;
    TFormDoubleWeight *window = nullptr;
};

TEST_F(WeighingWindowAxles, AxleIndicatorWeighsTheVehicleAndItsSumIsStored)
{
    ASSERT_TRUE(pty.ok());
    serial(0, 75);
    make();
    ASSERT_NE(window->Axles()->AxleFrame, nullptr); // the axle page of the side panel
    EXPECT_EQ(window->Axles()->AxleFrame->AxleType(), &window->Controller().Record().AxleType);
    window->EdtCarNbr->setText(QStringLiteral("WX 7575A"));

    // The indicator's printout arrives while the axle window is open; OK takes it.
    bool sawWindow = false;
    OnNextModal<TFormAxleDynamicWgt>([&](TFormAxleDynamicWgt *w) {
        sawWindow = true;
        pty.write(vyktest::PrintoutYaohua({"6000", "8000", "8000"}, "22000", "6"));
        vyktest::waitUntil([&] { return w->BtnOk->isEnabled() && !w->IsRunning(); }, 5000);
        w->BtnOk->click();
    });
    window->DoMeasure(RequestScale);
    ASSERT_TRUE(sawWindow);
    ASSERT_EQ(weighings(), 1) << errors.join(QLatin1Char('|')).toStdString();
    const int id = scalarInt(QStringLiteral("select max(ID) from WAZENIA"));
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("CIEZAR_WJAZD")).toDouble(), 22000);
    EXPECT_EQ(col(id, QStringLiteral("RODZ_WAZENIA")).toInt(), 1);
    // The window is ready for the next vehicle: no axles, no total.
    EXPECT_TRUE(window->Controller().Record().AxleType.Axles.empty());
    EXPECT_DOUBLE_EQ(window->Axles()->AxleTotal(), 0);
    EXPECT_FALSE(window->Controller().Measuring());

    // A cancelled axle window stores nothing.
    window->EdtCarNbr->setText(QStringLiteral("WX 7576A"));
    OnNextModal<TFormAxleDynamicWgt>([&](TFormAxleDynamicWgt *w) {
        pty.write(vyktest::PrintoutYaohua({"5000", "7000"}, "12000", "6"));
        vyktest::waitUntil([&] { return !w->IsRunning() && w->LvAxles->topLevelItemCount() == 2; }, 5000);
        w->BtnCancel->click();
    });
    window->DoMeasure(RequestScale);
    EXPECT_EQ(weighings(), 1);
    EXPECT_FALSE(window->Controller().Measuring());
    EXPECT_TRUE(window->BtnWeight->isEnabled());
}

// The axle weighing's store must try again (another station holds the ticket counter):
// it waits between its tries from the event loop with the window's controls away, and
// the request ends when the weighing is stored.
TEST_F(WeighingWindowAxles, AnAxleWeighingWhoseStoreTriesAgainGoesOnWhenItHasEnded)
{
    ASSERT_TRUE(pty.ok());
    serial(0, 75);
    make();
    TModuleDoubleWeight &dw = *window->Controller().Module();
    int tries = 0;
    vyktest::HoldTicketCounter(dw, tries, 4);
    window->EdtCarNbr->setText(QStringLiteral("WX 7577A"));
    OnNextModal<TFormAxleDynamicWgt>([&](TFormAxleDynamicWgt *w) {
        pty.write(vyktest::PrintoutYaohua({"6000", "8000", "8000"}, "22000", "6"));
        vyktest::waitUntil([&] { return w->BtnOk->isEnabled() && !w->IsRunning(); }, 5000);
        w->BtnOk->click();
    });
    window->DoMeasure(RequestScale);
    ASSERT_TRUE(window->Controller().Storing()) << errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(window->Controller().Measuring());
    EXPECT_FALSE(window->isEnabled());
    EXPECT_EQ(weighings(), 0);
    ASSERT_TRUE(vyktest::waitUntil([&] { return !window->Controller().Storing(); }, 10000));
    dw.CompleteInTransaction = nullptr;
    EXPECT_EQ(tries, 4);
    ASSERT_EQ(weighings(), 1) << errors.join(QLatin1Char('|')).toStdString();
    const int id = scalarInt(QStringLiteral("select max(ID) from WAZENIA"));
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("CIEZAR_WJAZD")).toDouble(), 22000);
    EXPECT_FALSE(window->Controller().Measuring());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->BtnWeight->isEnabled());
    EXPECT_TRUE(window->Controller().Record().AxleType.Axles.empty()); // ready for the next vehicle
}

TEST_F(WeighingWindowAxles, TrainPanelFollowsTheScaleAndItsDynamicModeWeighsTheTrain)
{
    ASSERT_TRUE(pty.ok());
    serial(1, 42);
    QList<int> storedWagons;
    TrainWeighingStore() = [&](TItemLocomotiveWeighing &t, const TTrainStoreRequest &) {
        for (auto &w : t.Wagons)
            if (w->IsGood())
                storedWagons << w->RecordNo;
        return true;
    };
    make();
    TFrameTrainWeighing *panel = window->Axles()->TrainFrame;
    ASSERT_TRUE(panel->isVisibleTo(window)); // a railway scale with the train indicator
    TScaleTrans &trans = *opt().ScaleObjects[0]->Trans;
    EXPECT_TRUE(trans.OnRecordData && trans.OnTrainRecord && trans.OnBridges);
    EXPECT_FALSE(window->Axles()->TrainDynamic());
    panel->RbDynamic->click();
    ASSERT_TRUE(window->Axles()->TrainDynamic());

    QString liveLabel;
    OnNextModal<TFormTrainDynamicWgt>([&](TFormTrainDynamicWgt *w) {
        // The distributor serves the open train window first.
        d->DistributeScaleReading(1, QStringLiteral("84120"), true, QString(), 3, false,
                                  QStringLiteral("0000000000000000"));
        liveLabel = w->LblReading->text();
        // The records come in over the connection's callbacks bound to the panel.
        EXPECT_EQ(trans.OnTrainRecord(WagonRecord(1, " 100", " 61.000")), 1);
        EXPECT_EQ(trans.OnTrainRecord(WagonRecord(2, " 100", " 62.000")), 1);
        EXPECT_EQ(trans.OnTrainRecord(WagonRecord(0, " 300", "")), 0);
        w->BtnSave->click();
    });
    window->DoMeasure(RequestScale);
    EXPECT_TRUE(liveLabel.contains(QStringLiteral("84"))) << liveLabel.toStdString();
    EXPECT_EQ(storedWagons, (QList<int>{1, 2}));
    EXPECT_EQ(window->LblInfo->text(), strtxtDataSavedOK);
    EXPECT_EQ(weighings(), 0); // the train store keeps the wagons, the window stores no weighing
    // Closed, the train window is no longer served.
    d->DistributeScaleReading(1, QStringLiteral("1000"), true, QString(), 3, false,
                              QStringLiteral("0000000000000000"));

    // A truck scale has no train panel and its connection no train callbacks.
    opt().ScaleObjects[0]->Kind = 0;
    window->ChooseScale(1);
    EXPECT_FALSE(panel->isVisibleTo(window));
    EXPECT_FALSE(window->Axles()->TrainDynamic());
    delete window;
    window = nullptr;
    EXPECT_FALSE(trans.OnRecordData || trans.OnTrainRecord || trans.OnBridges);
}

// With the own enterprise chosen in the weighing window, the train's wagons are stored
// through the station's train store under that enterprise, not the station's own.
TEST_F(WeighingWindowAxles, ATrainIsStoredUnderTheEnterpriseChosenInTheWindow)
{
    ASSERT_TRUE(pty.ok());
    exec(QStringLiteral("update or insert into LICENCJA (ID, NAZWA_FIRMY, ADRES, KOD_POCZTOWY) values "
                        "(2, 'Oddział Kolej', 'ul. Torowa 2', '80-002 Gdańsk')"));
    opt().CmpId = 1;
    opt().ChooseCmp = true;
    opt().PrintIn = opt().PrintOut = false;
    serial(1, 42);
    ASSERT_TRUE(TrainWeighingStore()); // the station's own train store
    auto module = std::make_unique<TModuleComposition>(nullptr, &opt());
    ModuleComposition = module.get();
    make();
    ASSERT_TRUE(window->FrameCmpLst1);
    window->FrameCmpLst1->SelectCompany(2);
    window->Axles()->TrainFrame->RbDynamic->click();
    TScaleTrans &trans = *opt().ScaleObjects[0]->Trans;
    answer = false; // the wagons are not given to a wagon set afterwards
    OnNextModal<TFormTrainDynamicWgt>([&](TFormTrainDynamicWgt *w) {
        EXPECT_EQ(trans.OnTrainRecord(WagonRecord(1, " 100", " 61.000")), 1);
        EXPECT_EQ(trans.OnTrainRecord(WagonRecord(2, " 100", " 62.000")), 1);
        EXPECT_EQ(trans.OnTrainRecord(WagonRecord(0, " 300", "")), 0);
        w->BtnSave->click();
    });
    window->DoMeasure(RequestScale);
    ModuleComposition = nullptr;
    EXPECT_EQ(weighings(), 2) << errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select list(distinct ID_FIRMA_LICENCJA) from WAZENIA")), QStringLiteral("2"));
    exec(QStringLiteral("delete from LICENCJA where ID = 2"));
}

struct TLoadingCase
{
    const char *Name;
    bool FirstLoaded;
    double Tare;
    int Output;
    const char *Refusal; // empty: the loading opens
};

class WeighingWindowLoading : public WeighingWindowAxles, public ::testing::WithParamInterface<TLoadingCase>
{
};

TEST_P(WeighingWindowLoading, OpensOnlyForTheLoadedFirstWeighing)
{
    const TLoadingCase &c = GetParam();
    opt().DadeCard->Active = true;
    opt().DadeCard->ProgramCode = 10;
    make();
    ASSERT_TRUE(window->Axles()->AkcLoading->isVisible());
    int firstId = 0;
    if (c.FirstLoaded) {
        window->Controller().Hooks.StartMeasurement = [](int, int) { return true; };
        window->EdtCarNbr->setText(QStringLiteral("WX 1010L"));
        window->SetWeighingMode(ModeFirst, false);
        window->DoMeasure(RequestScale);
        ASSERT_TRUE(window->Controller().SaveMeasuredWeighing(MeasureFirst, 0, 0, false));
        window->Controller().FinishRequest();
        firstId = scalarInt(QStringLiteral("select max(ID) from WAZENIA"));
        ASSERT_TRUE(window->Controller().LoadFirstWeighing(firstId));
    }
    window->EdtTara->setEnabled(true);
    window->EdtTara->setValue(c.Tare);
    window->Axles()->LoadingOutput = [&](int) { return c.Output; };
    TLoadWgt &load = *opt().LoadWgts[0];
    bool opened = false;
    const bool opens = QString::fromLatin1(c.Refusal).isEmpty();
    if (opens)
        OnNextModal<TFormLoading>([&](TFormLoading *f) {
            opened = true;
            EXPECT_TRUE(load.Active);
            EXPECT_EQ(load.WeighingId, firstId);
            EXPECT_EQ(int(load.OutputNumber), c.Output);
            // The scale's readings reach the loading record.
            d->DistributeScaleReading(1, QStringLiteral("12500"), true, QString(), 3, false,
                                      QStringLiteral("0000000000000000"));
            EXPECT_EQ(load.CurrentMass, 12500);
            answer = true; // leave the loading screen
            f->AkcCancelExecute();
        });
    warnings.clear();
    window->Axles()->AkcLoading->trigger();
    if (opens) {
        EXPECT_TRUE(opened);
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('|')).toStdString();
    } else {
        EXPECT_FALSE(opened);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_EQ(warnings[0], c.Refusal == std::string("output") ? FormatText(strtxtLoadingNoOutput, {1})
                               : c.Refusal == std::string("single") ? strtxtZaladunekSingleWgt
                                                                    : strtxtLoadingNeedsFirstWeighing);
    }
    EXPECT_FALSE(load.Active);
    EXPECT_FALSE(load.Running);
}

const TLoadingCase kLoadingCases[] = {
    {"LoadedFirstWeighing", true, 0, 3, ""},
    {"NoFirstWeighing", false, 0, 3, "first"},
    {"SingleWeighingWithTare", true, 8000, 3, "single"},
    {"NoOutputForTheScale", true, 0, -1, "output"},
};
INSTANTIATE_TEST_SUITE_P(Table, WeighingWindowLoading, ::testing::ValuesIn(kLoadingCases),
                         [](const ::testing::TestParamInfo<TLoadingCase> &i) { return std::string(i.param.Name); });

// The train panel's bridge choice is the indicator's output command: it goes to a
// railway scale's bridge indicator only, never to a truck scale with the same indicator.
TEST_F(WeighingWindowAxles, BridgeChoiceGoesOnlyToARailwayScale)
{
    struct TCase
    {
        int Kind;
        bool Sent;
    } cases[] = {{0, false}, {1, true}};
    for (const TCase &c : cases) {
        TScale &s = *opt().ScaleObjects[0];
        s.Kind = c.Kind;
        s.ProtocolCode = 35;
        s.Trans->ProtocolCode = 35;
        s.Trans->BridgeSelectionPending = false;
        make();
        EXPECT_EQ(s.Trans->BridgeSelectionPending, c.Sent) << c.Kind;
        EXPECT_EQ(window->Axles()->TrainFrame->isVisibleTo(window), c.Sent) << c.Kind;
        EXPECT_EQ(bool(s.Trans->OnBridges), c.Sent) << c.Kind;
        delete window;
        window = nullptr;
    }
}

TEST_F(WeighingWindowAxles, NoAxleScaleNoAxlePageAndNoLoadingAction)
{
    make();
    EXPECT_EQ(window->Axles()->AxleFrame, nullptr);
    EXPECT_FALSE(window->Axles()->AkcLoading->isVisible());
    EXPECT_FALSE(window->Axles()->TrainFrame->isVisibleTo(window));
    EXPECT_FALSE(window->Axles()->OpenLoadingOfWeighing());
}

} // namespace
