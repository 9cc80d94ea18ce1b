// Light modules whose lamps scale 1's indicator switches through its own outputs
// (programs 2, 4, 5, 8 and 9), in the station as the program assembles it: as
// soon as the indicator's link opens the station asks it for its output states
// (or, for a module that follows what the station sets, switches them all off),
// and what the indicator reports becomes the module's state, the one the light
// control and the traffic frame read.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <optional>

#include "devices/vykTrafficLight.h"
#include "scale/Scale.h"
#include "scale/ScaleTrans.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "station/StationAssembly.h"
#include "station/support/AssembledStation.h"
#include "support/TestFolders.h"

using vyktest::AssembledStation;
using vyktest::waitUntil;

namespace {

QByteArray WithCrc(const QByteArray &Frame)
{
    const quint16 crc = TScaleTrans::Crc16Modbus(Frame);
    return Frame + char(crc & 0xFF) + char(crc >> 8);
}

QByteArray SmartFrame(const QByteArray &Body)
{
    QByteArray f = "\x02" + Body + "\x03";
    quint8 x = 0;
    for (int i = 1; i < f.size(); ++i)
        x ^= quint8(f.at(i));
    return f + char(x);
}

using TOutputs = std::array<bool, 8>;

struct TIndicatorLightsCase
{
    const char *Name;
    int ScaleType;   // the indicator model of scale 1 (protocol code - 2)
    int Program;     // the light module's program
    QByteArray Read; // the station's request for the output states (empty: none)
    // The indicator's answer to a request it knows; nothing for any other.
    std::function<std::optional<QByteArray>(const QByteArray &Request)> Answer;
    TOutputs Outputs; // the module's output states afterwards
    bool InputsToo;   // the same states as the module's input states
};

// Program 5 keeps no read-back: the station sets the outputs and takes what it set.
std::optional<QByteArray> RiceLakeOutputs(const QByteArray &Request)
{
    if (Request == "OUTSTAT\r\n")
        return QByteArray("101000 0 0 0 0 0 0\r\n");
    if (Request.startsWith("OUTP") && Request.endsWith("\r\n"))
        return QByteArray("OK\r\n");
    return std::nullopt;
}

const TIndicatorLightsCase kCases[] = {
    {"RiceLake920iOutstat", 59, 4, "OUTSTAT\r\n", RiceLakeOutputs, {true, false, true}, false},
    {"RiceLake920iSetByTheStation", 59, 5, "OUTP00000\r\n", RiceLakeOutputs, {}, false},
    {"AnalogicModbusRtu", 86, 8, WithCrc(QByteArray("\x01\x03\x00\x03\x00\x02", 6)),
     [](const QByteArray &Request) -> std::optional<QByteArray> {
         if (Request == WithCrc(QByteArray("\x01\x03\x00\x03\x00\x02", 6)))
             return WithCrc(QByteArray("\x01\x03\x04\x00\x00\x00\x05", 7));
         if (Request.size() == 13 && Request.startsWith("\x01\x10") && WithCrc(Request.left(11)) == Request)
             return WithCrc(QByteArray("\x01\x10\x00\x03\x00\x02", 6));
         return std::nullopt;
     },
     {true, false, true}, false},
    {"BilanciaiScMin", 46, 9, "LO\r",
     [](const QByteArray &Request) -> std::optional<QByteArray> {
         if (Request == "LO\r")
             return QByteArray("13 \r\n");
         if (Request.endsWith("WO\r"))
             return QByteArray("OK\r\n");
         return std::nullopt;
     },
     {true, false, true, true}, false},
    {"SmartAutoDisomat", 19, 2, SmartFrame("01#TK#"),
     [](const QByteArray &Request) -> std::optional<QByteArray> {
         if (Request == SmartFrame("01#TK#"))
             return SmartFrame("01#TK#0#0#0#0#1#0#0#1#0#0#" + QByteArray(30, '0') + "#");
         return std::nullopt;
     },
     {true, false, false, true}, true},
};

class IndicatorLights : public ::testing::TestWithParam<TIndicatorLightsCase>
{
};

} // namespace

TEST_P(IndicatorLights, TheIndicatorsOutputsBecomeTheModulesState)
{
    const TIndicatorLightsCase &c = GetParam();
    AssembledStation station;
    const QByteArray scale = "ScaleType=" + QByteArray::number(c.ScaleType) + "\r\nBautRateIndex=7\r\n";
    const QByteArray module = "\r\n[TrafficLightMod_1]\r\nActive=1\r\nSoftType=" + QByteArray::number(c.Program) +
                              "\r\nModeDefIndex=2\r\nScl1=1\r\nRedLgtLeftS_1=1\r\nRedLgtRightS_1=3\r\n";
    station.WriteConfig(scale + module);
    station.CollectMessages();
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TWeightOpt &o = *station.Main().GetStationOptions();
    TTrafficLight &m = *o.TrafficLights[0];
    ASSERT_TRUE(m.Active);
    ASSERT_EQ(m.SoftType, c.Program);
    QSignalSpy changed(&m, &TTrafficLight::Changed);

    // The indicator answers the requests it knows and leaves the weight polls
    // unanswered.
    const auto whole = [](const QByteArray &r) {
        if (r.endsWith('\r') || r.endsWith('\n'))
            return true;
        if (r.size() >= 8 && WithCrc(r.left(r.size() - 2)) == r)
            return true;
        return r.size() >= 2 && r.at(r.size() - 2) == '\x03';
    };
    QByteArray pending;
    QList<QByteArray> answered;
    const bool served = waitUntil(
        [&] {
            pending += station.Indicator().readAvailable();
            if (const std::optional<QByteArray> answer = c.Answer(pending)) {
                answered << pending;
                station.Indicator().write(*answer);
                pending.clear();
            } else if (whole(pending) || pending.size() > 40) {
                pending.clear();
            }
            return answered.contains(c.Read) && changed.count() > 0;
        },
        15000);
    QStringList seen;
    for (const QByteArray &r : answered)
        seen << QString::fromLatin1(r.toHex(' '));
    ASSERT_TRUE(served) << seen.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(m.Outputs, c.Outputs);
    EXPECT_EQ(m.Inputs, c.InputsToo ? c.Outputs : TOutputs{});
}

INSTANTIATE_TEST_SUITE_P(Programs, IndicatorLights, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TIndicatorLightsCase> &i) { return i.param.Name; });
