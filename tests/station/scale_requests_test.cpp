// A weighing that a yard device asks scale 1 for in the assembled station: the
// scale takes the request, waits for the indicator's confirmed weight and, while
// the device is still active and weighs through the scale, has the weighing
// registered; the control module's program 11 then shows the way off the scale
// (its light state), pulses its outputs and, after the exit weighing, shows "OK".
// A device that is switched off, or a module program that registers through its
// own retry, gets nothing registered by the scale. A refused request is written
// to the terminal module's event trail.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <iterator>

#include "automat/modTerminal.h"
#include "devices/cards/modCards.h"
#include "devices/vykCardRead.h"
#include "devices/vykDadeCard.h"
#include "scale/Scale.h"
#include "scale/ScaleTrans.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "station/StationAssembly.h"
#include "station/support/AssembledStation.h"
#include "support/TestFolders.h"

using vyktest::AssembledStation;

namespace {

int weighings()
{
    return AssembledStation::Scalar(QStringLiteral("select count(*) from WAZENIA where USUNIETY = 0")).toInt();
}

int addCard(const QString &Number, const QString &Plate)
{
    TCardRec c;
    c.CardNumber = Number;
    c.PlateNumber = Plate;
    c.DoubleMode = true;
    c.CompanyId = 1;
    const int id = EnsureModuleCard()->AddCard(c, nullptr);
    EXPECT_GT(id, 0);
    return id;
}

// The station weighing on the simulated indicator, its request timer quick.
struct TRequestStation
{
    AssembledStation Station{AssembledStation::TStart{false, true, false}};
    TWeightOpt *Options = nullptr;
    TScale *Scale = nullptr;

    bool Start()
    {
        Station.WriteConfig();
        Station.CollectMessages();
        if (!Station.Start())
            return false;
        Options = Station.Main().GetStationOptions();
        Scale = Options->ScaleObject(0);
        if (!Scale)
            return false;
        // A minute of waiting in ticks of 20 ms.
        Scale->RequestTimer->setInterval(20);
        return Station.SimulateReading("up 24000 0.5", 24000);
    }
    // The request of the device, served to its end (registered or lapsed).
    bool Serve(const TTerminalRequester &Who)
    {
        Scale->HandleTerminalRequest(0, Who);
        if (!Scale->IsWeighingRequestPending())
            return false;
        return vyktest::waitUntil([&] { return !Scale->IsWeighingRequestPending(); }, 20000);
    }
};

TTerminalRequester moduleRequest(TDadeCard &Module)
{
    TTerminalRequester who;
    who.Kind = TTerminalDeviceKind::ControlModule;
    who.Device = &Module;
    return who;
}

} // namespace

TEST(ScaleRequests, ControlModuleProgram11ShowsTheWayOffAndOkAfterTheExit)
{
    TRequestStation s;
    ASSERT_TRUE(s.Start()) << s.Station.Messages.join(QLatin1Char('|')).toStdString();
    addCard(QStringLiteral("C-11"), QStringLiteral("WX 11"));
    TDadeCard &m = *s.Options->DadeCard;
    m.Active = true;
    m.ProgramCode = 11;
    m.LastCardNumber = QStringLiteral("C-11");

    ASSERT_TRUE(s.Serve(moduleRequest(m)));
    EXPECT_EQ(weighings(), 1) << s.Station.Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m.LightState, 2);
    EXPECT_TRUE(m.PulsePending);
    EXPECT_EQ(m.PulseMask, 0x05);
    EXPECT_TRUE(m.OverrideText.isEmpty());
    EXPECT_FALSE(m.ExitArmed);

    // The exit weighing of the same vehicle, once the pulse went out.
    m.PulsePending = false;
    m.PulsePhase = 0;
    m.LightState = 0;
    ASSERT_TRUE(s.Station.SimulateReading("set 9000", 9000));
    ASSERT_TRUE(s.Serve(moduleRequest(m)));
    EXPECT_EQ(AssembledStation::Scalar(QStringLiteral("select count(*) from WAZENIA where RODZ_WAZENIA = 2")),
              QStringLiteral("1"));
    EXPECT_EQ(m.LightState, 2);
    EXPECT_EQ(m.PulseMask, 0x02);
    EXPECT_EQ(m.OverrideText, QStringLiteral("OK"));
    EXPECT_TRUE(m.ExitArmed);
}

namespace {

struct TServedCase
{
    const char *Name;
    // Prepares the device: the request it makes.
    std::function<TTerminalRequester(TWeightOpt &)> Device;
    bool ByIdentification;     // the device's card is identified first (else it was already)
    bool SwitchedOffMeanwhile; // the device goes off while the scale waits for the weight
    int Registered;            // weighings stored by the end of the request
};

// A weighing reader that has identified the vehicle of its card.
TTerminalRequester readerRequest(TWeightOpt &o)
{
    TCardRead *r = o.WeighingReaders[1].get();
    r->SetScale(o.ScaleObject(0));
    r->Active = true;
    r->Card->Id = addCard(QStringLiteral("C-12"), QStringLiteral("WX 12"));
    r->Card->PlateNumber = QStringLiteral("WX 12");
    r->Card->DoubleMode = true;
    r->Transit.Plate = QStringLiteral("WX 12");
    TTerminalRequester who;
    who.Kind = TTerminalDeviceKind::CardReader;
    who.Device = r;
    return who;
}

const TServedCase kServed[] = {
    {"CardReader", readerRequest, false, false, 1},
    {"CardReaderSwitchedOff", readerRequest, false, true, 0},
    // Program 14 registers through the module's own retry, never a second time here.
    {"ControlModuleProgram14",
     [](TWeightOpt &o) {
         TDadeCard &m = *o.DadeCard;
         m.Active = true;
         m.ProgramCode = 14;
         addCard(QStringLiteral("C-14"), QStringLiteral("WX 14"));
         m.LastCardNumber = QStringLiteral("C-14");
         return moduleRequest(m);
     },
     true, false, 0},
};

class ScaleRequestServed : public ::testing::TestWithParam<int>
{
};

} // namespace

TEST_P(ScaleRequestServed, RegistersOnlyForAnActiveDeviceThatWeighsThroughTheScale)
{
    const TServedCase &c = kServed[GetParam()];
    TRequestStation s;
    ASSERT_TRUE(s.Start()) << s.Station.Messages.join(QLatin1Char('|')).toStdString();
    const TTerminalRequester who = c.Device(*s.Options);
    if (c.ByIdentification) {
        s.Scale->HandleTerminalRequest(0, who);
        ASSERT_TRUE(s.Scale->IsWeighingRequestPending());
    } else {
        TResultTerminalWgt accepted;
        s.Scale->AcceptTerminalRequest(true, accepted, who);
        ASSERT_EQ(accepted.Code, 1) << accepted.Message.toStdString();
    }
    if (c.SwitchedOffMeanwhile)
        static_cast<TCardRead *>(who.Device)->Active = false;
    ASSERT_TRUE(vyktest::waitUntil([&] { return !s.Scale->IsWeighingRequestPending(); }, 20000));
    EXPECT_EQ(weighings(), c.Registered) << s.Station.Messages.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Devices, ScaleRequestServed, ::testing::Range(0, int(std::size(kServed))),
                         [](const auto &i) { return std::string(kServed[i.param].Name); });
// A request the scale refuses is written to the terminal module's event trail
// with the refusal's text, the scale and the terminal, and an empty entry after it.
TEST(ScaleRequests, ARefusalGoesToTheTerminalEvents)
{
    TRequestStation s;
    ASSERT_TRUE(s.Start()) << s.Station.Messages.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(ModuleTerminal);
    std::vector<TTerminalEvent> events;
    const auto saved = ModuleTerminal->OnEvent;
    ModuleTerminal->OnEvent = [&](const TTerminalEvent &e) { events.push_back(e); };
    s.Scale->MinWeight = 30000; // more than the 24000 kg on the scale
    TResultTerminalWgt refused;
    s.Scale->AcceptTerminalRequest(true, refused, moduleRequest(*s.Options->DadeCard));
    ModuleTerminal->OnEvent = saved;
    EXPECT_EQ(refused.Code, -1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Icon, 11);
    EXPECT_EQ(events[0].Caption, refused.Message);
    EXPECT_FALSE(refused.Message.isEmpty());
    EXPECT_EQ(events[0].ScaleIndex, 0);
    EXPECT_EQ(events[0].TerminalNumber, 0);
    EXPECT_EQ(events[1].Icon, -1);
    EXPECT_TRUE(events[1].Caption.isEmpty() && events[1].Text.isEmpty());
}
