/*
 * Joins the station's yard hardware to the light control, the alarm sound and the targets other
 * libraries supply. The constructor lets the registered fillers set the targets, then installs
 * callbacks in the station options and connects the reading distributor; BindDeviceEvents attaches
 * the handlers that depend on each device's present kind and must run again when those kinds
 * change. From then on events run both ways: readings go out to lights, displays and the control
 * module, while cards, ticket numbers and terminal requests come in and end at a scale, the card
 * dispatch or a target. The callbacks hold plain references to the options and to this object, so
 * the options must outlive it and the destructor takes hooks back.
 */
#include "shell/YardDevices.h"

#include <QLoggingCategory>

#include <map>

#include "core/ModuleCommonDB.h"
#include "core/vykResources.h"
#include "core/vykTypes.h"
#include "devices/vykDadeCard.h"
#include "devices/vykDadeLCD.h"
#include "devices/vykDisplayOuter.h"
#include "devices/vykRemoteCtrl.h"
#include "devices/vykScaleProtect.h"
#include "devices/vykTrafficLight.h"
#include "scale/Scale.h"
#include "scale/RemoteConn.h"
#include "scale/ScaleTrans.h"
#include "shell/CardReadDispatch.h"
#include "shell/ReadingDistributor.h"
#include "shell/vykWeightClasses.h"

Q_LOGGING_CATEGORY(lcYard, "vyk.shell.yard")

namespace {

// Indicators that send whole weighing records themselves.
bool SendsWeighingRecords(int code)
{
    // BindDeviceEvents gives a scale a record handler just for these codes; a code added here also
    // needs an indicator driver that raises OnIndicatorWeighing.
    return code == 59 || code == 71 || code == 78 || code == 83;
}

// Module numbers start at 0 for the separate TrafficLight0, and the list follows from 1: module 2
// is TrafficLights[1]. A negative number or one past the list gives null, which the caller has to
// test.
TTrafficLight *LightModule(TWeightOpt &o, int module)
{
    if (module == 0)
        return o.TrafficLight0.get();
    if (module >= 1 && module <= int(o.TrafficLights.size()))
        return o.TrafficLights[size_t(module - 1)].get();
    return nullptr;
}

} // namespace

namespace {

// The map is built on the first call, so a registration made during another unit's static
// initialisation still finds it ready.
std::map<QString, TDeviceTargetsFiller> &targetFillers()
{
    static std::map<QString, TDeviceTargetsFiller> fillers;
    return fillers;
}

} // namespace

// A second registration under the same name replaces the first. Fillers run in the constructor
// alone, so one registered later does not reach a yard object that already exists.
void RegisterDeviceEventTargets(const QString &Name, TDeviceTargetsFiller Filler)
{
    targetFillers()[Name] = std::move(Filler);
}

// Lights is built from the options parameter and not from m_options, because m_options is declared
// after it and is not yet bound at that point.
TYardDevices::TYardDevices(TWeightOpt &options, TReadingDistributor *distributor, QObject *parent)
    : QObject(parent), Lights(options), m_options(options)
{
    // The map is walked in name order, so where two fillers set the same target, the one whose
    // name sorts later wins. An empty filler is passed over.
    for (const auto &[name, fill] : targetFillers())
        if (fill)
            fill(Targets, options, this);
    // The clock keeps the bare distributor pointer, so the distributor must live for as long as
    // Lights may ask for the time.
    if (distributor)
        Lights.Clock = [distributor] { return distributor->GetMsSinceStart(); };
    InstallDeviceHooks();
    ConnectDistributor(distributor);
    Lights.OnScaleProtectLink = [this](bool alive) {
        m_protectLink = alive;
        // MdConn has to be set before ScaleProtectStateChanged runs, since that method takes the
        // link state from it to choose the text and the input states.
        if (m_options.ScaleProtect)
            m_options.ScaleProtect->MdConn = alive;
        ScaleProtectStateChanged();
    };
}

TYardDevices::~TYardDevices()
{
    // The options outlive this object: their hooks must not call into it.
    TWeightOpt::TDeviceHooks &h = m_options.DeviceHooks;
    h.LightModule = nullptr;
    h.SetLightsRed = nullptr;
    h.OuterDisplay = nullptr;
    h.BlankOuterDisplay = nullptr;
    h.StartControlModule = nullptr;
    h.ConnectTerminal = nullptr;
    h.TerminalCanStartWeighing = nullptr;
    // The terminal hooks are cleared one terminal at a time, as an entry of the list may be null.
    // The plain settings copied into Station refer to nothing here and can stay.
    for (auto &lcd : m_options.Terminals) {
        if (!lcd)
            continue;
        TLcdStationHooks &s = lcd->Station;
        s.FormatMassWithUnit = nullptr;
        s.TableCaption = nullptr;
        s.InfoField = nullptr;
        s.LoadWeighingTypes = nullptr;
        s.TrafficModuleServes = nullptr;
        s.TrafficModuleAutomatic = nullptr;
        s.TrafficModuleState = nullptr;
        lcd->OnIdentify = nullptr;
        lcd->OnRegister = nullptr;
        lcd->OnUpdateCardField = nullptr;
        lcd->OnLoadUser = nullptr;
        lcd->OnTransferStep = nullptr;
        lcd->OnTransferDone = nullptr;
        lcd->OnPrintout = nullptr;
        lcd->OnPaperOut = nullptr;
    }
    // The vehicle-position alarm may still be sounding, as ScaleProtectStateChanged starts it and
    // does not stop it when the position becomes right.
    Sound.Stop();
}

// These hooks depend on no device kind, so they are installed once. The lambdas look devices up by
// number at each call and check the range, which lets a request for a device the station lacks end
// quietly.
void TYardDevices::InstallDeviceHooks()
{
    TWeightOpt::TDeviceHooks &h = m_options.DeviceHooks;
    h.LightModule = [this](int module, bool open) {
        TTrafficLight *m = LightModule(m_options, module);
        if (!m)
            return;
        if (open) {
            // The closing mark is taken off before Open, so a module reopened during a close does
            // not start out still marked as closing.
            m->Closing = false;
            m->Open(true);
        } else {
            m->Close();
        }
    };
    h.SetLightsRed = [this](int scaleIndex) { return Lights.SetLightsRed(scaleIndex, LightsBoth, SidesBoth); };
    h.OuterDisplay = [this](int display, bool open) {
        if (display < 0 || display >= int(m_options.OuterDisplays.size()))
            return;
        // Only an opening request acts here; with open false the display is left as it is. The
        // control module's hook below works the same way.
        if (open)
            m_options.OuterDisplays[size_t(display)]->Open(true);
    };
    h.BlankOuterDisplay = [this](int display) {
        if (display < 0 || display >= int(m_options.OuterDisplays.size()))
            return false;
        // A connected display sends its blank frame on its next step.
        return m_options.OuterDisplays[size_t(display)]->LinkFlag;
    };
    // The inputs are only stored here. They take effect on the scales at the next
    // ScaleProtectStateChanged, and with several modules the latest report replaces the one
    // before.
    for (auto &m : m_options.TrafficLights)
        m->OnProtectInputs = [this](const TOutputs8 &inputs) { m_protectInputs = inputs; };
    h.StartControlModule = [this](bool open) {
        if (open)
            m_options.DadeCard->Start(true);
    };
    // The LCD terminals: connected with their device addresses, disconnected with none.
    h.ConnectTerminal = [this](int terminal, int first, int second) {
        if (terminal < 0 || terminal >= int(m_options.Terminals.size()) || !m_options.Terminals[size_t(terminal)])
            return;
        TDadeLCD &lcd = *m_options.Terminals[size_t(terminal)];
        // Both addresses must be 0 to disconnect: 0 and 0 disconnects, while 5 and 0 still
        // connects with the one address given.
        if (first == 0 && second == 0) {
            lcd.Disconnect();
            return;
        }
        // The handlers are bound before Connect so that events raised while connecting already
        // find them.
        BindTerminalEvents(lcd);
        lcd.Connect(first, second, true);
    };
    h.TerminalCanStartWeighing = [this](int terminal) {
        // A terminal that does not exist answers true, so its absence never holds up a weighing.
        if (terminal < 0 || terminal >= int(m_options.Terminals.size()) || !m_options.Terminals[size_t(terminal)])
            return true;
        return m_options.Terminals[size_t(terminal)]->CanStartWeighing();
    };
    // Light and barrier requests for the terminals' outputs.
    Lights.OnTerminalOutputs = [this](int terminal, const TOutputs8 &outputs, bool pulse) {
        if (terminal < 0 || terminal >= int(m_options.Terminals.size()) || !m_options.Terminals[size_t(terminal)])
            return;
        m_options.Terminals[size_t(terminal)]->SetOutputs(outputs, pulse);
    };
    // Program 12: a vehicle on the loop asks scale 1 for the exit weighing.
    Lights.OnLoopWeighingRequest = [this] {
        TDadeCard &d = *m_options.DadeCard;
        if (!d.Scale)
            return;
        // The card record is emptied before the request, so the exit weighing does not take over
        // data left by an earlier card.
        d.Card->Clear();
        TTerminalRequester who;
        who.Kind = TTerminalDeviceKind::ControlModule;
        who.Device = &d;
        d.Scale->HandleTerminalRequest(4, who);
    };
}

// Passing this object as the connection context makes Qt drop the connections when it is
// destroyed, so they need no clearing in the destructor. Without a distributor nothing is
// connected.
void TYardDevices::ConnectDistributor(TReadingDistributor *distributor)
{
    if (!distributor)
        return;
    connect(distributor, &TReadingDistributor::LightsByMass, this,
            [this](int scaleNo, bool valid, double mass) { Lights.ControlLightsByMass(scaleNo, valid, mass); });
    connect(distributor, &TReadingDistributor::ControlModuleReading, this,
            [this](bool valid, const QString &text, qint64) {
                TDadeCard &d = *m_options.DadeCard;
                d.SetWeight(text);
                d.ReadingValid = valid;
                // Validity and form are kept apart: "12340" with valid false still counts as
                // numeric, and only the text of five x letters does not.
                d.ReadingNumeric = text != QLatin1String("xxxxx");
            });
    connect(distributor, &TReadingDistributor::OuterDisplayReading, this, &TYardDevices::DisplayReading);
    connect(distributor, &TReadingDistributor::BarcodeOutputRelease, this, &TYardDevices::ReleaseBarcodeOutput);
}

void TYardDevices::DisplayReading(int display, const TScaleReading &r)
{
    if (display < 0 || display >= int(m_options.OuterDisplays.size()))
        return;
    TDisplay_Outer &d = *m_options.OuterDisplays[size_t(display)];
    // The remote-control receiver, while in use, tells the display's state character.
    const TRemoteCtrl &remote = *m_options.RemoteCtrl;
    const bool state = remote.Active && remote.LinkUp ? remote.DisplayValue != 0 : true;
    // An invalid reading shows the indicator's own text in place of a formatted mass, while the
    // mass is passed on in both cases.
    d.SetReading(r.ReadingValid, r.ReadingValid ? r.MassText() : r.WeightText, r.Mass, state);
    // The after-weighing texts end when the scale is nearly empty: the display goes
    // back to its standing view, the station's advert where it has one, else the weight.
    if (r.ReadingValid && r.Mass < TReadingDistributor::DisplayResetBelowKg && d.WeightVisible) {
        // WeightVisible is part of the condition above, so lowering it makes the switch back
        // happen once and not with every further reading of the empty scale.
        d.SetWeightVisible(false);
        if (d.IsAdvertActive)
            d.SetMode(0, TDisplay_Outer::ModeText, true, d.AdvertText);
        else
            d.SetMode(0, TDisplay_Outer::ModeStopScroll, true, QString());
    }
}

void TYardDevices::ReleaseBarcodeOutput(int /*scaleNo*/, double /*mass*/)
{
    // The first Ethernet module with a live exchange whose barcode output is on.
    for (auto &m : m_options.TrafficLights) {
        if (!m->Active || m->SoftType != 1 || m->ProtocolState != TTrafficLight::StateOutputsRead ||
            Lights.IsClosing(*m))
            continue;
        // The setting counts outputs from 1 and the array from 0: 3 tests and marks index 2, while
        // 0 or 9 passes the module over.
        const int out = m->iniBarcodeOutNbr;
        if (out < 1 || out > 8 || !m->Outputs[size_t(out - 1)])
            continue;
        TOutputs8 mask{};
        mask[size_t(out - 1)] = true;
        m->QueueOutputs(mask, false);
        // Leaving after the first match means that one call queues outputs on one module at most.
        return;
    }
}

// It can be run repeatedly, because each assignment replaces the handler before it. Handlers test
// their target when the event comes, so a target set after binding is still reached.
void TYardDevices::BindDeviceEvents()
{
    for (auto &s : m_options.ScaleObjects) {
        if (!s->Trans)
            continue;
        // The other branch matters on a repeated run: a scale switched from code 59 to an ordinary
        // indicator loses its handler and no longer stores records on its own.
        if (s->Active && SendsWeighingRecords(s->ProtocolCode))
            s->Trans->OnIndicatorWeighing = [this](int scaleNo, double gross, double tare, TDateTime stamp) {
                if (Targets.StoreIndicatorWeighing)
                    Targets.StoreIndicatorWeighing(scaleNo, gross, tare, double(stamp));
            };
        else
            s->Trans->OnIndicatorWeighing = nullptr;
    }
    TDadeCard &d = *m_options.DadeCard;
    const int kind = d.ProgramCode;
    if (kind == 7 || kind == 8 || kind == 11) {
        d.OnModuleCardRead = [this](int origin) { HandleControlModuleCards(origin); };
        d.OnModuleInputs = [this](int scaleIndex, int left, int right) { Lights.ShowBarrierStates(scaleIndex, left, right); };
        d.OnModuleCardCheck = [this](int reader, const QString &card) {
            // Without a target the answer is -1, the same value the target uses for a card that
            // gives no mass.
            return Targets.HandleControlModuleCard ? Targets.HandleControlModuleCard(reader, card) : -1.0;
        };
        d.OnModuleWeighingRequest = [this](int scaleIndex, TResultTerminalWgt &result) {
            if (Targets.RegisterWeighing)
                Targets.RegisterWeighing(scaleIndex, result);
        };
        d.OnModuleReadError = [this] {
            if (Targets.ReportCardReadError)
                Targets.ReportCardReadError();
        };
    }
    if (kind == 12)
        d.OnModuleNumber = [this](int id) { HandleControlModuleWeighingId(id); };
    if (kind == 14) {
        // The ROGER readers: the terminal module identifies the vehicle, scale 1
        // takes the weighing request, the entry barrier opens by the light control.
        d.OnIdentifyVehicle = [this](int scaleIndex, const QString &card) {
            if (Targets.IdentifyVehicle)
                Targets.IdentifyVehicle(scaleIndex, card);
        };
        d.IsWeighingRequestPending = [this](int) {
            const TDadeCard &m = *m_options.DadeCard;
            return m.Scale && m.Scale->IsWeighingRequestPending();
        };
        // The request is sent first and the pending state read afterwards, so the result tells
        // whether the scale took the request up. Without a scale it is false.
        d.OnCheckWeighingRequest = [this](int) {
            TDadeCard &m = *m_options.DadeCard;
            if (!m.Scale)
                return false;
            TTerminalRequester who;
            who.Kind = TTerminalDeviceKind::ControlModule;
            who.Device = &m;
            m.Scale->HandleTerminalRequest(4, who);
            return m.Scale->IsWeighingRequestPending();
        };
        d.OnOpenLeftBarrier = [this](int scaleIndex) { Lights.OpenLeftBarrier(scaleIndex); };
        d.IsConfirmPending = [this](int scaleIndex) {
            const TScale *s = m_options.ScaleObject(scaleIndex);
            return s && s->Trans && s->Trans->WaitingForConfirmed;
        };
        d.OnRegisterWeighing = [this](int scaleIndex) {
            // The result exists only because the target needs one to fill; this event has no way
            // to hand it back to the module.
            TResultTerminalWgt result;
            if (Targets.RegisterWeighing)
                Targets.RegisterWeighing(scaleIndex, result);
        };
    }
    for (auto &lcd : m_options.Terminals)
        if (lcd)
            BindTerminalEvents(*lcd);
    Lights.BindLightModules();
}

// Called from BindDeviceEvents and also just before a terminal connects. CmplWgt and
// CarNbrNoSpaces are copied by value, so a change in the options reaches the terminal only when
// this runs again; the hooks that read m_options see changes at once.
void TYardDevices::BindTerminalEvents(TDadeLCD &lcd)
{
    // The station settings the dialogue reads: the two-pass weighing of a long
    // vehicle is offered only where the station allows it.
    lcd.Station.CmplWgt = m_options.CmplWgt;
    lcd.Station.CarNbrNoSpaces = m_options.CarNbrNoSpaces;
    TLcdStationHooks &s = lcd.Station;
    s.FormatMassWithUnit = [this](double kg) { return m_options.FormatMassWithUnit(-1, kg); };
    // The customer table (0) and the station's dictionary tables 1..5, by the names
    // the station gives them; a table not in use has none.
    s.TableCaption = [this](int table) {
        // The customer table always gets a caption, with "Klient" standing in when there is no
        // table or its name is blank. Dictionary table 3 is DictionaryTables[2], and 0 is never
        // used as an index there.
        if (table == 0) {
            const QString name = m_options.CustomerTable ? m_options.CustomerTable->Name.trimmed() : QString();
            return name.isEmpty() ? QStringLiteral("Klient") : name;
        }
        if (table < 1 || table > 5 || table > int(m_options.DictionaryTables.size()))
            return QString();
        const TCnfTable &t = *m_options.DictionaryTables[size_t(table - 1)];
        return t.Active ? t.Name.trimmed() : QString();
    };
    s.InfoField = [this](int info) -> std::pair<QString, bool> {
        if (info < 1 || info > int(m_options.InfoFields.size()))
            return {};
        const TCnfTable &f = *m_options.InfoFields[size_t(info - 1)];
        if (!f.Active)
            return {};
        return {f.Name.trimmed(), f.NumbersOnly};
    };
    // The list is read from the database at each call. A failed read gives an empty list and a
    // warning in the log, so the caller must cope with having no types.
    s.LoadWeighingTypes = [] {
        std::vector<TItemIdAndName> types;
        QList<TItemIdAndName> read;
        if (ModuleCommonDB && ModuleCommonDB->LoadWeighingTypes(read))
            types.assign(read.begin(), read.end());
        else
            qCWarning(lcYard) << "the weighing types for the terminal menu could not be read";
        return types;
    };
    // The light module of the same number as the terminal, run by the terminal
    // (program 7), for the terminal's scale.
    const int terminal = lcd.TerminalNumber;
    // The terminal's number is fixed at binding, but the module is looked up at each call, so one
    // switched off or given another program stops being used without a new binding. Terminal 2
    // gets TrafficLights[1].
    auto module = [this, terminal]() -> TTrafficLight * {
        if (terminal < 1 || terminal > int(m_options.TrafficLights.size()))
            return nullptr;
        TTrafficLight *m = m_options.TrafficLights[size_t(terminal - 1)].get();
        return m && m->Active && m->SoftType == 7 ? m : nullptr;
    };
    // A plain pointer is enough, as the hooks that capture it are stored in this same terminal.
    TDadeLCD *t = &lcd;
    s.TrafficModuleServes = [module, t](bool barrier) {
        const TTrafficLight *m = module();
        if (!m)
            return false;
        const int scale = t->Config->Scl_Nbr;
        return barrier ? m->HasBarrierForScale(scale) : m->HasLightsForScale(scale);
    };
    s.TrafficModuleAutomatic = [module] {
        // Mode indexes 0 and 1 count as automatic; a terminal without a usable module answers
        // false.
        const TTrafficLight *m = module();
        return m && m->ModeDefIndex < 2;
    };
    s.TrafficModuleState = [module](int state, const std::array<bool, 8> &flags) {
        TTrafficLight *m = module();
        if (!m)
            return;
        // Flags are kept only for the two read states; any other state changes ProtocolState
        // alone. Changed comes last, so its listeners see flags and state that belong together.
        if (state == TTrafficLight::StateInputsRead)
            m->Inputs = flags;
        else if (state == TTrafficLight::StateOutputsRead)
            m->Outputs = flags;
        m->ProtocolState = state;
        Q_EMIT m->Changed();
    };
    // With no target the result stays as the terminal passed it in, so the terminal's own starting
    // values are then the answer.
    lcd.OnIdentify = [this](int readMode, int scaleIndex, TResultTerminalWgt &result, TDadeLCD &t) {
        if (Targets.IdentifyAtTerminal)
            Targets.IdentifyAtTerminal(readMode, scaleIndex, result, t);
    };
    lcd.OnRegister = [this](int weighingMode, int scaleIndex, TResultTerminalWgt &result, TDadeLCD &t) {
        if (Targets.RegisterTerminalWeighing)
            Targets.RegisterTerminalWeighing(weighingMode, scaleIndex, result, t);
    };
    lcd.OnLoadUser = [this](TDadeLCD &t) {
        if (Targets.IdentifyTerminalOperator)
            Targets.IdentifyTerminalOperator(t);
    };
    lcd.OnUpdateCardField = [this](TDadeLCD &t, int terminalNumber, const QString &text, int tableType) {
        return Targets.HandleTerminalQuery ? Targets.HandleTerminalQuery(t, terminalNumber, text, tableType) : 0;
    };
    lcd.OnTransferStep = [this] {
        if (Targets.StepSendProgress)
            Targets.StepSendProgress();
    };
    lcd.OnTransferDone = [this] {
        if (Targets.CloseSendWindow)
            Targets.CloseSendWindow();
    };
    lcd.OnPrintout = [this](int scaleIndex, int terminalNumber, int weighingId) {
        if (Targets.PrintTerminalTicket)
            Targets.PrintTerminalTicket(scaleIndex, terminalNumber, weighingId);
    };
    lcd.OnPaperOut = [this](int scaleIndex, int terminalNumber, int count) {
        // Without a mail target the notice goes to the log, where the scale is counted from 1:
        // index 0 is reported as scale 1.
        if (Targets.QueuePaperOutMail)
            Targets.QueuePaperOutMail(scaleIndex, terminalNumber, count);
        else
            qCWarning(lcYard) << "terminal" << terminalNumber << "of scale" << scaleIndex + 1 << "is out of paper";
    };
}

// Origin 1 turns the read into request 0 to the module's scale. Any other origin sends every
// filled card slot to the dispatch, with the slot's index as the reader number.
void TYardDevices::HandleControlModuleCards(int origin)
{
    TDadeCard &d = *m_options.DadeCard;
    if (origin == 1) {
        if (d.Scale) {
            TTerminalRequester who;
            who.Kind = TTerminalDeviceKind::ControlModule;
            who.Device = &d;
            d.Scale->HandleTerminalRequest(0, who);
        }
        return;
    }
    for (int i = 0; i < int(d.CardSlots.size()); ++i) {
        const QString number = d.CardSlots[size_t(i)];
        if (number.isEmpty())
            continue;
        // The reader is noted before the dispatch, so code reached from there can tell where the
        // card came from. With several filled slots the last one remains noted.
        d.LastCardReader = i;
        if (Dispatch)
            Dispatch->DispatchCardRead(i, number, 0);
    }
}

void TYardDevices::HandleControlModuleWeighingId(int id)
{
    TDadeCard &d = *m_options.DadeCard;
    // A number is taken only from an open module of program 12 whose scale has no request waiting,
    // so a repeated number cannot start a second request over the first. Ticket numbers start at
    // 1.
    if (!d.IsOpen() || d.ProgramCode != 12 || !d.Scale || d.Scale->IsWeighingRequestPending() || id <= 0)
        return;
    // A missing target counts as a ticket without an entry weighing: the terminal event is
    // reported and no request reaches the scale.
    if (!Targets.LoadExitWeighing || !Targets.LoadExitWeighing(id)) {
        if (Targets.AddTerminalEvent)
            Targets.AddTerminalEvent(11, QStringLiteral("Brak ważenia wjazdowego"));
        return;
    }
    d.Card->Clear();
    TTerminalRequester who;
    who.Kind = TTerminalDeviceKind::ControlModule;
    who.Device = &d;
    d.Scale->HandleTerminalRequest(4, who);
}

// Works out the panel and the input states afresh from the link flag and the stored inputs. If
// position control is absent or inactive it returns early, leaving the panel and its callback
// untouched.
void TYardDevices::ScaleProtectStateChanged()
{
    TScaleProtect *p = m_options.ScaleProtect.get();
    if (!p || !p->Active)
        return;
    const bool connected = p->MdConn;
    if (connected && !p->IsVehiclePositionOk(0)) {
        ScaleProtectText = strtxtIncorrectVehiclePosition.isEmpty() ? QStringLiteral("Incorrect vehicle position")
                                                                     : strtxtIncorrectVehiclePosition;
        ScaleProtectPanelVisible = true;
        // A vehicle out of place sounds the alarm until the operator stops it.
        Sound.Start();
    } else if (connected) {
        // Only the visibility changes here; the last text stays in ScaleProtectText, so it must be
        // read together with the flag.
        ScaleProtectPanelVisible = false;
    } else {
        ScaleProtectText = strtxtNoConnectWithScaleProtect.isEmpty()
                               ? QStringLiteral("LACK OF CONNECTION WITH POSITIONING CONTROL")
                               : strtxtNoConnectWithScaleProtect;
        ScaleProtectPanelVisible = true;
    }
    // Without the position device's link no position input may block a weighing.
    for (int i = 0; i < int(p->Scales.size()); ++i) {
        TScaleForProtect &s = p->Scales[size_t(i)];
        const TScale *scale = m_options.ScaleObject(i);
        // A scale reached as a client of another station is skipped, so its input states are not
        // overwritten from this station's contacts.
        const bool remote = scale && scale->RemoteConn && scale->RemoteConn->IsClient;
        if (!s.Scl || remote)
            continue;
        for (size_t j = 0; j < s.Inputs.size(); ++j) {
            TProtectInput &in = s.Inputs[j];
            if (!connected) {
                in.State = 0;
                continue;
            }
            if (!in.InS)
                continue;
            // Contacts of mode 0 free the position when open, of mode 1 when closed.
            const bool on = m_protectInputs[j];
            // With LogicScl 0 an open contact (on false) gives free true and State 0; with
            // LogicScl 1 the same open contact gives State 1, which marks the position as blocked.
            const bool free = s.LogicScl == 0 ? !on : on;
            in.State = free ? 0 : 1;
        }
    }
    if (OnScaleProtectPanel)
        OnScaleProtectPanel(ScaleProtectText, ScaleProtectPanelVisible);
}

// The index counts from 0 within TrafficLights, unlike the numbers LightModule takes, so
// TrafficLight0 cannot be reached from here.
void TYardDevices::ApplyIndicatorOutputs(int module, const std::array<bool, 6> &states)
{
    if (module < 0 || module >= int(m_options.TrafficLights.size()))
        return;
    TTrafficLight &m = *m_options.TrafficLights[size_t(module)];
    // All outputs are cleared first because the indicator supplies six states for eight outputs;
    // the last two would otherwise keep old values.
    m.Outputs = {};
    for (size_t i = 0; i < states.size(); ++i)
        m.Outputs[i] = states[i];
    Q_EMIT m.Changed();
}
