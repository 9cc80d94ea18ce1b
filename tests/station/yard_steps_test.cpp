// Yard steps in the station as the program assembles it: the alarm sound a vehicle
// out of place starts and the weighing window's side panel stops, the barriers a
// light module drives only for the scales it is set to, and the outer display's
// default text once the scale is empty after a weighing; the data set of a weighed
// vehicle after its weighing.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "devices/ManagerPlayerSound.h"
#include "devices/cards/modCards.h"
#include "devices/vykDisplayOuter.h"
#include "devices/vykTrafficLight.h"
#include "shell/LightControl.h"
#include "shell/ReadingDistributor.h"
#include "shell/StationRuntime.h"
#include "shell/YardDevices.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "station/StationAssembly.h"
#include "station/support/AssembledStation.h"
#include "support/TestFolders.h"
#include "support/WindowDriver.h"
#include "weighing/support/OperatorWeighing.h"
#include "weighing/window/WeighingController.h"
#include "weighing/window/frmDoubleWeight.h"

using vyktest::AssembledStation;
using vyktest::TPtyPair;

namespace {

// Light module 1 on a network link that is never reached: it drives the left lights
// of scale 1, and its inputs feed the vehicle-position control.
QByteArray lightModule(const QByteArray &More = {})
{
    return "[TrafficLightMod_1]\r\nActive=1\r\nSoftType=1\r\nScl1=1\r\nRedLgtLeftS_1=1\r\n" + More;
}

} // namespace

// A vehicle out of place on scale 1 starts the alarm sound with the position warning;
// the weighing window's side panel shows the stop button while it plays, and the
// button stops it for good.
TEST(YardSteps, AVehicleOutOfPlaceSoundsTheAlarmUntilTheWeighingWindowStopsIt)
{
    AssembledStation station;
    station.WriteConfig(lightModule() + "[SclPrt]\r\nActive=1\r\nScl1=1\r\nLogicScl1=0\r\nInS1_0=1\r\n");
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    station.CollectMessages();
    TFormMainVyk &main = station.Main();
    TWeightOpt &o = *main.GetStationOptions();
    TYardDevices &yard = main.Runtime()->Yard();
    ASSERT_TRUE(o.TrafficLights[0]->OnProtectInputs);
    ASSERT_TRUE(yard.Lights.OnScaleProtectLink);
    EXPECT_FALSE(yard.Sound.Playing);

    // The module reports the sensor of scale 1 closed: the vehicle stands out of place.
    TOutputs8 inputs{};
    inputs[0] = true;
    o.TrafficLights[0]->OnProtectInputs(inputs);
    yard.Lights.OnScaleProtectLink(true); // the sensor's state is taken
    yard.Lights.OnScaleProtectLink(true); // and the next report warns
    EXPECT_TRUE(yard.ScaleProtectPanelVisible);
    EXPECT_TRUE(yard.Sound.Playing);
    EXPECT_TRUE(yard.Sound.Allowed);

    bool ran = false;
    bool shownWhilePlaying = false, shownAfterStop = true;
    vyktest::OnNextModal<TFormDoubleWeight>([&](TFormDoubleWeight *w) {
        ran = true;
        vyktest::CloseAtEnd close{w};
        auto *stop = w->findChild<QPushButton *>(QStringLiteral("btnStopPlaySound"));
        ASSERT_NE(stop, nullptr);
        shownWhilePlaying = stop->isVisibleTo(w);
        stop->click();
        shownAfterStop = stop->isVisibleTo(w);
    });
    main.Action(QStringLiteral("AkcDoubleWeight"))->trigger();
    ASSERT_TRUE(ran);
    EXPECT_TRUE(shownWhilePlaying);
    EXPECT_FALSE(shownAfterStop);
    EXPECT_FALSE(yard.Sound.Playing);
    EXPECT_FALSE(yard.Sound.RepeatTimer.isActive());
    // Stopped for good: the next warning stays silent.
    yard.Lights.OnScaleProtectLink(true);
    EXPECT_TRUE(yard.ScaleProtectPanelVisible);
    EXPECT_FALSE(yard.Sound.Playing);
}

// "Scl1Barrier" of a light module decides whether its barrier outputs serve scale 1:
// the barrier buttons' open request pulses the module's output only when it is set.
class BarrierSetting : public testing::TestWithParam<bool>
{
};

TEST_P(BarrierSetting, ALightModuleOpensTheBarriersOfTheScalesItIsSetTo)
{
    const bool barrier = GetParam();
    AssembledStation station;
    station.WriteConfig(lightModule("Scl1Barrier=" + QByteArray(barrier ? "1" : "0") +
                                    "\r\nOutBarrierLeftOpen_1=3\r\nOutBarrierLeftClose_1=4\r\n"));
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    station.CollectMessages();
    TWeightOpt &o = *station.Main().GetStationOptions();
    TTrafficLight &module = *o.TrafficLights[0];
    EXPECT_EQ(o.HasBarrierForScale(0), barrier);
    module.PulseRequests = {};
    station.Main().Runtime()->Yard().Lights.OpenLeftBarrier(0);
    EXPECT_EQ(module.PulseRequests[2], barrier);
}

INSTANTIATE_TEST_SUITE_P(YardSteps, BarrierSetting, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &i) { return i.param ? "Set" : "NotSet"; });

// Once the scale is nearly empty after a weighing, the display leaves the weighing's
// texts for its default text ("Tekst domyślny") when it has one, else for the weight.
class DisplayDefaultText : public testing::TestWithParam<bool>
{
};

TEST_P(DisplayDefaultText, TheOuterDisplayShowsItsDefaultTextOnceTheScaleIsEmpty)
{
    const bool advert = GetParam();
    AssembledStation station;
    TPtyPair display;
    ASSERT_TRUE(display.ok());
    station.WriteConfig("[Display_1]\r\nActive=1\r\nDeviceType=2\r\nScaleIdx=0\r\nCom=" + display.slavePath().toUtf8() +
                        "\r\nIsAdvertActive=" + QByteArray(advert ? "1" : "0") + "\r\nAdvertText=WITAMY\r\n");
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    station.CollectMessages();
    TWeightOpt &o = *station.Main().GetStationOptions();
    TDisplay_Outer &d = *o.OuterDisplays[0];
    TReadingDistributor &readings = station.Main().Runtime()->Distributor();

    d.SetWeightVisible(true); // as after a stored weighing
    readings.DistributeScaleReading(1, QStringLiteral("12000"), true, QString(), 3, false, QString());
    EXPECT_TRUE(d.WeightVisible);
    readings.DistributeScaleReading(1, QStringLiteral("150"), true, QString(), 3, false, QString());
    EXPECT_FALSE(d.WeightVisible);
    EXPECT_EQ(d.Mode, advert ? 1 : 4);
    EXPECT_EQ(d.Text, advert ? QStringLiteral("WITAMY") : QString());
    EXPECT_TRUE(d.ForceRefresh);
}

INSTANTIATE_TEST_SUITE_P(YardSteps, DisplayDefaultText, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &i) { return i.param ? "WithText" : "WithoutText"; });

namespace {

// Scale 1 as the weighing tests set it up, no single weighings, data sets on.
QByteArray dataSetStation(bool AutoUpdate)
{
    return "SingleWeight=0\r\nAssembly=1\r\nAssemblyIsAutoUpdate=" + QByteArray(AutoUpdate ? "1" : "0") + "\r\n";
}
const QByteArray kScaleOne = "BautRateIndex=7\r\nDataBitsIndex=3\r\nFlowControlIndex=2\r\nLoad=60\r\nMinWeight=400\r\n";

QString cardColumn(const QString &Plate, const char *Column)
{
    return AssembledStation::Scalar(QStringLiteral("select %1 from KARTY where NR_REJESTRACYJNY = '%2' and USUNIETY = 0")
                                        .arg(QLatin1String(Column), Plate));
}

// Weighs the vehicle in and out in the window; the trailer typed before the entry.
void weighInAndOut(AssembledStation &Station, TFormDoubleWeight *W, const QString &Plate, const QString &Trailer,
                   bool ExpectDataSet)
{
    TWeightOpt &o = *Station.Main().GetStationOptions();
    ASSERT_TRUE(vyktest::ShowsReading(Station.Indicator(), o, 30200));
    W->EdtCarNbr->setFocus();
    W->EdtCarNbr->setText(Plate);
    QTest::keyClick(W->EdtCarNbr, Qt::Key_Return);
    if (ExpectDataSet) { // the data set of the plate is offered and taken
        ASSERT_TRUE(vyktest::waitUntil([&] { return W->Controller().Record().CardId > 0; }));
    }
    W->EdtTrailer->setText(Trailer);
    W->BtnWeight->click();
    ASSERT_FALSE(FormStability.isNull());
    ASSERT_TRUE(vyktest::SettleAndAccept(Station.Indicator(), W, 30200));
    ASSERT_TRUE(vyktest::ShowsReading(Station.Indicator(), o, 12100));
    ASSERT_TRUE(vyktest::RequestWeighing(W, Plate));
    ASSERT_TRUE(vyktest::SettleAndAccept(Station.Indicator(), W, 12100));
}

} // namespace

// After a vehicle's last weighing its data set takes the weighing's data when the
// station updates data sets after weighings; a vehicle without one is offered a new
// one.
struct TDataSetCase
{
    const char *Name;
    bool AutoUpdate;
    bool HasDataSet;
    const char *TrailerAfter; // the data set's trailer afterwards
};

class DataSetAfterWeighing : public testing::TestWithParam<TDataSetCase>
{
};

TEST_P(DataSetAfterWeighing, TheDataSetOfAWeighedVehicle)
{
    const TDataSetCase &c = GetParam();
    AssembledStation station;
    station.WriteConfig(kScaleOne, dataSetStation(c.AutoUpdate));
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    station.CollectMessages();
    const weighwin::TReceiptPrinter savedPrinter = weighwin::WeighingReceiptPrinter();
    weighwin::WeighingReceiptPrinter() = [](const weighwin::TReceiptPrintRequest &) { return true; };
    const QString plate = QStringLiteral("DS 100");
    if (c.HasDataSet) {
        TCardRec set;
        set.PlateNumber = plate;
        set.TrailerNumber = QStringLiteral("OLD 1");
        ASSERT_GT(EnsureModuleCard()->AddCard(set, nullptr), 0);
    }
    bool ran = false;
    vyktest::OnNextModal<TFormDoubleWeight>([&](TFormDoubleWeight *w) {
        ran = true;
        const vyktest::CloseAtEnd close{w};
        weighInAndOut(station, w, plate, QStringLiteral("NEW 1"), c.HasDataSet);
    });
    station.Main().ExecuteAction(QStringLiteral("AkcDoubleWeight"));
    weighwin::WeighingReceiptPrinter() = savedPrinter;
    ASSERT_TRUE(ran);
    EXPECT_EQ(cardColumn(plate, "count(*)"), QStringLiteral("1"));
    EXPECT_EQ(cardColumn(plate, "NR_NACZEPY"), QLatin1String(c.TrailerAfter));
    EXPECT_EQ(station.Messages.contains(FormatText(strtxtQuestionAssemblyTruck, {plate})), !c.HasDataSet)
        << station.Messages.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(YardSteps, DataSetAfterWeighing,
                         testing::Values(TDataSetCase{"UpdatedAfterWeighing", true, true, "NEW 1"},
                                         TDataSetCase{"KeptWithoutTheUpdate", false, true, "OLD 1"},
                                         TDataSetCase{"NewOneOffered", false, false, "NEW 1"}),
                         [](const testing::TestParamInfo<TDataSetCase> &i) { return std::string(i.param.Name); });
