// The station as the program assembles it, from the settings a fresh station
// starts with: every join one subsystem leaves for another is filled; an LCD
// terminal on a pseudo-terminal is connected at start, is asked before a
// weighing and offers the station's own tables, info fields, weighing types and
// mass unit; its light module follows the terminal's outputs; a light mode sent
// by another station reaches the open weighing window, whose lamps and barrier
// labels show the modules' states; the outer displays show the plate and mass
// of a stored weighing; program 12's loop asks scale 1 for a weighing; cards
// read at the readers reach the control module and the card editor.
#include <gtest/gtest.h>

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "core/ModuleDataBase.h"
#include "core/vykDb.h"
#include "core/vykStationSlot.h"
#include "devices/lcd/LcdProtocol.h"
#include "devices/lcd/LcdTerminal.h"
#include "devices/vykDadeCard.h"
#include "devices/vykDisplayOuter.h"
#include "devices/vykTrafficLight.h"
#include "automat/frmAutomat.h"
#include "dictionaries/cards/frmCard.h"
#include "shell/CardReadDispatch.h"
#include "shell/LightControl.h"
#include "shell/MainActions.h"
#include "shell/StationRuntime.h"
#include "shell/YardDevices.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "station/StationAssembly.h"
#include "station/support/AssembledStation.h"
#include "support/TestFolders.h"
#include "support/WindowDriver.h"
#include "weighing/frames/frameExt.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/window/frmDoubleWeight.h"

using vyktest::AssembledStation;
using vyktest::TPtyPair;
using vyktest::waitUntil;

namespace {

// Joins that another part of the program fills when both are merged into one
// station (none at the moment).
const QSet<QString> kFilledElsewhere = {};

QStringList unfilled()
{
    QStringList out;
    for (const QString &name : EmptyStationSlots())
        if (!kFilledElsewhere.contains(name))
            out << name;
    return out;
}

// An LCD terminal of the 4000 model on the far end of a pseudo-terminal: every
// frame the station sends gets a status answer.
class TTerminalPeer
{
public:
    explicit TTerminalPeer(TPtyPair &pty) : m_pty(pty) {}
    // Reads what the station sent; answers each complete frame. The count of frames seen.
    int Serve(bool answer)
    {
        m_buffer += m_pty.readAvailable();
        while (m_buffer.size() >= 3) {
            const int len = quint8(m_buffer[2]) + 4;
            if (m_buffer.size() < len)
                break;
            m_buffer.remove(0, len);
            ++Frames;
            if (answer) {
                QByteArray a;
                a.append(char(0x10));
                a.append(char(0));
                a.append(char(1));
                a.append(char(0));
                a.append(char(lcd::Checksum(lcd::Stx4000, a)));
                m_pty.write(a);
            }
        }
        return Frames;
    }
    int Frames = 0;

private:
    TPtyPair &m_pty;
    QByteArray m_buffer;
};

QStringList tableNames(const TDadeLCD &lcd)
{
    QStringList names;
    for (const auto &t : lcd.Tables)
        names << t->Title;
    return names;
}

quint16 freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// Terminal 1 on the pseudo-terminal, at scale 1, with the customer table, the
// first dictionary table and the first info field on its data screens.
QByteArray terminalSettings(const TPtyPair &pty, const QByteArray &more = {})
{
    return "[LCD_1]\r\nActive=1\r\nType=1\r\nScl_Nbr=0\r\nDeviceNbr_1=1\r\nCom=" + pty.slavePath().toUtf8() +
           "\r\nLCD_IsTab1Active=1\r\nLCD_IsTab2Active=1\r\nLCD_IsTab3Active=1\r\nLCD_IsInfo1Active=1\r\n"
           "LCD_IsInfo2Active=1\r\n" +
           more + "\r\n[Inf1]\r\nActive=1\r\nName=UWAGI\r\nNumbersOnly=1\r\n";
}

// Light module 1 driven through terminal 1 (program 7): scale 1's inner lights on
// outputs 1 and 2 (green when on), its left barrier's open input on 3.
const QByteArray kTerminalLights = "[TrafficLightMod_1]\r\nActive=1\r\nSoftType=7\r\nModeDefIndex=0\r\n"
                                   "Scl1=1\r\nRedLgtLeftS_1=1\r\nRedLgtRightS_1=2\r\nLogicGreenLgtLeftS_1=1\r\n"
                                   "LogicGreenLgtRightS_1=1\r\nScl1Barrier=1\r\nInBarrierLeftOpen_1=3\r\n"
                                   "InBarrierRightOpen_1=4\r\n";

} // namespace

TEST(AssembledStation, LeavesNoJoinEmpty)
{
    AssembledStation station;
    station.WriteConfig();
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    // The walk sees the joins of the yard, the terminals and the card reads.
    QStringList names;
    ForEachStationSlot([&](const char *name, bool) { names << QString::fromLatin1(name); });
    for (const char *known : {"TWeightOpt::DeviceHooks.ConnectTerminal", "TLcdStationHooks.TableCaption",
                              "TLightControl.Windows", "TLightControl.OnReadWeighing",
                              "TCardReadDispatch.OpenCardEditor", "CardReadHooks.OpenCardEditor",
                              "TLoggerHooks.CaptureFrame", "DictWindowHooks.CompositionWindowOpen"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(known))) << known;
    EXPECT_EQ(unfilled(), QStringList());
    EXPECT_EQ(ReportUnfilledStationSlots(), 0);
}

TEST(AssembledStation, ConnectsTheTerminalAndAsksItBeforeAWeighing)
{
    AssembledStation station;
    TPtyPair terminal;
    ASSERT_TRUE(terminal.ok());
    station.WriteConfig(terminalSettings(terminal), "MassUnitIdx=1\r\n");
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TWeightOpt &o = *station.Main().GetStationOptions();
    TDadeLCD &lcd = *o.Terminals[0];
    TTerminalPeer peer(terminal);

    // Connected at start: the station polls the terminal, which does not answer yet,
    // so no weighing may start on its scale.
    ASSERT_TRUE(waitUntil([&] { return peer.Serve(false) > 0; }, 8000));
    EXPECT_TRUE(lcd.IsConnected());
    EXPECT_FALSE(o.CheckVehiclePositionOnTerminals(0));
    EXPECT_TRUE(o.CheckVehiclePositionOnTerminals(1)); // no terminal at scale 2

    // It answers: the weighing may start.
    ASSERT_TRUE(waitUntil([&] {
        peer.Serve(true);
        return lcd.IsAnswering();
    }, 8000));
    EXPECT_TRUE(o.CheckVehiclePositionOnTerminals(0));

    // The data screens offer the station's own tables and info fields (the second
    // dictionary table is not in use at this station).
    lcd.BuildTableList(0);
    EXPECT_EQ(tableNames(lcd), QStringList({o.CustomerTable->Name, QStringLiteral("TOWAR")}));
    lcd.BuildInfoList();
    ASSERT_EQ(lcd.Infos.size(), 1u);
    EXPECT_EQ(lcd.Infos[0]->Title, QStringLiteral("UWAGI"));
    EXPECT_TRUE(lcd.Infos[0]->NumbersOnly);

    // The weighing-type menu holds the station's active types, as stored.
    const std::vector<TItemIdAndName> types = lcd.Station.LoadWeighingTypes();
    EXPECT_EQ(QString::number(types.size()),
              AssembledStation::Scalar(QStringLiteral("select count(*) from PR_TYPY_WAZEN_GET_ALL where aktywny = 1")));
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front().Name, AssembledStation::Scalar(QStringLiteral("select first 1 opis from PR_TYPY_WAZEN_GET_ALL "
                                                        "where aktywny = 1")));

    // Masses in the station's unit.
    EXPECT_NE(o.GetMassUnitName(), QStringLiteral("kg"));
    EXPECT_EQ(lcd.Station.FormatMassWithUnit(12340), o.FormatMassWithUnit(-1, 12340));
    EXPECT_TRUE(lcd.Station.FormatMassWithUnit(12340).endsWith(o.GetMassUnitName()));
}

TEST(AssembledStation, TerminalDrivesItsLightModuleAndTheLampsShowIt)
{
    AssembledStation station;
    TPtyPair terminal;
    ASSERT_TRUE(terminal.ok());
    const quint16 lanPort = freePort();
    station.WriteConfig(terminalSettings(terminal, "LCD_TrafficEnabled=1\r\nLCD_BarrierEnabled=1\r\n") +
                        kTerminalLights + "[WorkLANServer]\r\nActive=1\r\nListenAddress=127.0.0.1\r\nEthernetPort=" +
                        QByteArray::number(lanPort) + "\r\n");
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station.Main();
    TWeightOpt &o = *main.GetStationOptions();
    TDadeLCD &lcd = *o.Terminals[0];
    TTrafficLight &module = *o.TrafficLights[0];
    TTerminalPeer peer(terminal);
    ASSERT_TRUE(waitUntil([&] {
        peer.Serve(true);
        return lcd.IsAnswering();
    }, 8000));

    // The terminal's module serves the terminal's scale, in automatic mode, and
    // takes the outputs the terminal reported after its link came up.
    EXPECT_TRUE(waitUntil([&] {
        peer.Serve(true);
        return module.ProtocolState == TTrafficLight::StateOutputsRead;
    }, 8000));
    ASSERT_TRUE(lcd.Station.TrafficModuleServes(false));
    ASSERT_TRUE(lcd.Station.TrafficModuleServes(true));
    EXPECT_TRUE(lcd.Station.TrafficModuleAutomatic());

    bool ran = false;
    vyktest::OnNextModal<TFormDoubleWeight>([&](TFormDoubleWeight *w) {
        ran = true;
        const vyktest::CloseAtEnd closeAtEnd{w};
        ASSERT_TRUE(w->FrameExt);
        ASSERT_TRUE(w->FrameExt->Pages().Traffic);
        TFrameTraffic *frame = w->FrameExt->TrafficFrame(0);
        ASSERT_TRUE(frame);

        // The terminal reports its outputs: output 1 on (left green), 2 off (right red).
        std::array<bool, 8> outputs{};
        outputs[0] = true;
        lcd.Station.TrafficModuleState(TTrafficLight::StateOutputsRead, outputs);
        EXPECT_EQ(module.Outputs, outputs);
        EXPECT_EQ(TFrameTraffic::LampColour(frame->ShpGreenLeft), QColor(0, 255, 0));
        EXPECT_EQ(TFrameTraffic::LampColour(frame->ShpRedRight), QColor(255, 0, 0));

        // Its inputs: the left barrier is open.
        std::array<bool, 8> inputs{};
        inputs[2] = true;
        lcd.Station.TrafficModuleState(TTrafficLight::StateInputsRead, inputs);
        EXPECT_TRUE(frame->lblSzlabanStatusL->isVisibleTo(frame));
        EXPECT_EQ(frame->lblSzlabanStatusL->text(), QStringLiteral("SZLABAN OTWARTY"));
        EXPECT_EQ(frame->lblSzlabanStatusR->text(), QStringLiteral("SZLABAN ZAMKNIĘTY"));

        // The right lights turned green go out as the terminal's output request.
        lcd.Station.TrafficModuleState(TTrafficLight::StateOutputsRead, outputs);
        const int before = peer.Frames;
        EXPECT_TRUE(main.Runtime()->Yard().Lights.SetLightsGreen(0, LightsInner, SidesRight));
        EXPECT_TRUE(lcd.OutputsWritePending || lcd.OutputsWriteSent);
        EXPECT_TRUE(waitUntil([&] { return peer.Serve(true) > before; }, 5000));

        // Another station asks for semi-automatic mode: the window's mode list takes it
        // and hands it to the module.
        QTcpSocket peerStation;
        peerStation.connectToHost(QHostAddress::LocalHost, lanPort);
        ASSERT_TRUE(peerStation.waitForConnected(5000));
        peerStation.write("WL|ANPR_M|1");
        peerStation.flush();
        EXPECT_TRUE(waitUntil([&] { return w->FrameExt->cmbTrafficMode->currentIndex() == 1; }, 5000));
        EXPECT_EQ(module.LightMode, 1);
    });
    main.Action(QStringLiteral("AkcDoubleWeight"))->trigger();
    EXPECT_TRUE(ran);
}

TEST(AssembledStation, OuterDisplayShowsThePlateAndMassOfTheStoredWeighing)
{
    AssembledStation station;
    TPtyPair display;
    ASSERT_TRUE(display.ok());
    station.WriteConfig("[Display_1]\r\nActive=1\r\nScaleIdx=0\r\nCom=" + display.slavePath().toUtf8() +
                        "\r\n[WorkLANServer]\r\nActive=1\r\nListenAddress=127.0.0.1\r\nEthernetPort=" +
                        QByteArray::number(freePort()) + "\r\n");
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TWeightOpt &o = *station.Main().GetStationOptions();
    TLightControl &lights = station.Main().Runtime()->Yard().Lights;

    TModuleDoubleWeight dw(nullptr, &o);
    TWeighingItem w(&o);
    w.Reset(true);
    TWeighingRequest r;
    r.CompanyId = 1;
    r.ScaleNumber = 1;
    r.ScaleDbId = o.Scales[0]->SclId_DB;
    r.ScaleKindLetter = QStringLiteral("S");
    r.StationName = QStringLiteral("STACJA");
    r.CarNumber = QStringLiteral("KR 9000");
    r.Mass = 15000;
    r.UserId = 1;
    r.Manual = true;
    const TWeighingStoreResult stored = dw.DoFirstWeighing(w, r);
    ASSERT_TRUE(stored.Stored);

    TDisplay_Outer &d = *o.OuterDisplays[0];
    lights.SignalWeighingFinished(0, 1, 0, stored.Id);
    EXPECT_EQ(d.AfterWeighingPlate, QStringLiteral("KR 9000"));
    EXPECT_EQ(d.AfterWeighingMass, 15000);
    EXPECT_TRUE(d.WeightVisible);

    // A weighing that cannot be read changes neither text.
    lights.SignalWeighingFinished(0, 1, 0, stored.Id + 1000);
    EXPECT_EQ(d.AfterWeighingPlate, QStringLiteral("KR 9000"));
}

TEST(AssembledStation, LoopInputAsksScaleOneToIdentifyForTheControlModule)
{
    AssembledStation station;
    station.WriteConfig();
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TWeightOpt &o = *station.Main().GetStationOptions();
    TLightControl &lights = station.Main().Runtime()->Yard().Lights;
    // The gate program 12 with its loop on input 1 of light module 1 (program 1),
    // as the module's last exchange reported it.
    TDadeCard &d = *o.DadeCard;
    d.Active = true;
    d.ProgramCode = 12;
    ASSERT_TRUE(d.Scale);
    TTrafficLight &m = *o.TrafficLights[0];
    m.Active = true;
    m.SoftType = 1;
    m.iniBarcodeInNbr = 1;
    m.ProtocolState = TTrafficLight::StateInputsRead;
    m.Inputs[0] = true;
    // The terminal module's identification is watched on its way.
    ASSERT_TRUE(d.Scale->OnIdentifyVehicle);
    const auto identify = d.Scale->OnIdentifyVehicle;
    std::vector<int> modes;
    std::vector<TTerminalDeviceKind> devices;
    d.Scale->OnIdentifyVehicle = [&](int mode, int scaleIndex, TResultTerminalWgt &result,
                                     const TTerminalRequester &who) {
        modes.push_back(mode);
        devices.push_back(who.Kind);
        identify(mode, scaleIndex, result, who);
    };
    d.Card->Id = 77; // a card of the previous passage
    lights.ProcessLightModuleInputs();
    EXPECT_EQ(modes, std::vector<int>{4});
    EXPECT_EQ(devices, std::vector<TTerminalDeviceKind>{TTerminalDeviceKind::ControlModule});
    EXPECT_EQ(d.Card->Id, 0);
    // Within 3 s the loop asks nothing more.
    lights.ProcessLightModuleInputs();
    EXPECT_EQ(modes.size(), 1u);
    d.Scale->OnIdentifyVehicle = identify;
    d.Active = false;
    m.Active = false;
}

TEST(AssembledStation, CardReadsReachTheControlModuleAndTheCardEditor)
{
    AssembledStation station;
    station.WriteConfig();
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station.Main();
    TWeightOpt &o = *main.GetStationOptions();
    TCardReadDispatch &dispatch = *main.CardDispatch();
    TYardDevices &yard = main.Runtime()->Yard();
    o.AutoWeight = true;

    // The control module identifies (program 7): a card at reader 3 asks the terminal
    // module for the module's scale; a card it knows switches the module's lights on.
    TDadeCard &d = *o.DadeCard;
    d.Active = true;
    d.ProgramCode = 7;
    ASSERT_TRUE(yard.Targets.IdentifyVehicle);
    const auto identify = yard.Targets.IdentifyVehicle;
    std::vector<int> scales;
    yard.Targets.IdentifyVehicle = [&](int scaleIndex, const QString &card) {
        scales.push_back(scaleIndex);
        identify(scaleIndex, card);
        d.Card->Id = 12; // as for a card of the register
    };
    d.LastCardReader = 3;
    d.LightState = 0;
    dispatch.DispatchCardRead(2, QStringLiteral("0099"), 0);
    EXPECT_EQ(scales, std::vector<int>{0});
    EXPECT_EQ(d.LastCardReader, 2);
    EXPECT_EQ(d.LightState, 1);
    yard.Targets.IdentifyVehicle = identify;
    d.Active = false;

    // With the unattended window open, a card at reader 1 opens the card editor for it.
    o.WeighingReaders[0]->Active = true;
    OpenAutomatWindow(&main, &o);
    ASSERT_TRUE(waitUntil([] { return FormAutomat != nullptr; }, 5000));
    QString shown;
    bool opened = false;
    vyktest::OnNextModal<TFormCard>([&](TFormCard *w) {
        opened = true;
        shown = w->EdtCardNbr->text();
        w->reject();
    });
    dispatch.DispatchCardRead(0, QStringLiteral("4242"), 0);
    EXPECT_TRUE(waitUntil([&] { return opened; }, 5000));
    EXPECT_EQ(shown, QStringLiteral("4242"));
    o.WeighingReaders[0]->Active = false;
    // The window closes and frees itself while the main window still stands.
    if (FormAutomat)
        FormAutomat->close();
    EXPECT_TRUE(waitUntil([] { return FormAutomat == nullptr; }, 5000));
}
