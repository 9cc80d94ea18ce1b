// Unattended weighing's place in the station: the terminal module behind the
// device events of the yard (LCD terminals, the control module, the indicators
// that report whole weighings), the scales' request hooks, and the windows of
// the main menu.
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "automat/AutomatLightState.h"
#include "automat/AutomatRegistration.h"
#include "automat/StationLightWindows.h"
#include "automat/TerminalProducts.h"
#include "automat/frmAutomat.h"
#include "automat/frmSendProductToDade.h"
#include "automat/frmTerminalWindows.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "automat/modTerminal.h"
#include "weighing/sidewin/frmTranzyt.h"
#include "devices/vykDadeCard.h"
#include "devices/vykDadeLCD.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/vykOuterPrinterLink.h"
#include "scale/ScaleHost.h"
#include "shell/MainActions.h"
#include "shell/MainWindowJoins.h"
#include "shell/YardDevices.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"

void TModuleTerminal::BindTerminal(TDadeLCD &lcd)
{
    lcd.OnWriteLog = [this](int scaleIndex, const QString &line) { WriteLog(line, scaleIndex); };
}

void TModuleTerminal::AfterControlModuleWeighing(TDadeCard &Module, const TResultTerminalWgt &Result)
{
    // The lights show the way off the scale by the reader of the card.
    Module.LightState = 2;
    if (Module.ProgramCode != 11 || (Result.Code != 2 && Result.Code != 3))
        return;
    // The light sequence of scale 1 follows 2.5 s after an entry and 7 s after an
    // exit weighing; the module's outputs pulse, and after the exit its display
    // shows "OK" until the vehicle leaves.
    const bool entry = Result.Code == 2;
    if (SignalWeighingFinished)
        SignalWeighingFinished(0, Result.Value1, entry ? 3 : 7);
    Module.SetOutputs(true, 1, entry ? 0x05 : 0x02);
    if (!entry) {
        Module.OverrideText = QStringLiteral("OK");
        Module.ExitArmed = true;
    }
}

void TModuleTerminal::InstallScaleHooks()
{
    if (!m_options)
        return;
    for (auto &s : m_options->ScaleObjects) {
        if (!s)
            continue;
        s->OnIdentifyVehicle = [this](int mode, int scaleIndex, TResultTerminalWgt &result,
                                      const TTerminalRequester &who) {
            IdentifyVehicle(mode, scaleIndex, TTerminalDevice::Of(who), result);
        };
        s->OnTerminalEvent = [this](int icon, const QString &text, int scaleIndex, int terminal) {
            AddEvent(icon, text, QString(), text.isEmpty() ? QString() : NowText(), scaleIndex, terminal);
        };
        // An LCD terminal registers through its own dialogue: its request ends here
        // once the indicator confirmed the weight; the scale's timer registers the
        // readers', the remote control's and the control module's requests, each
        // while its device is still active. Of the control module only programs 7,
        // 11 and 12 weigh through the scale's timer; the others (program 14) register
        // through the module's own retry, and the request lapses here.
        s->OnRequesterReady = [](TScale *, const TTerminalRequester &who) {
            const TTerminalDevice device = TTerminalDevice::Of(who);
            switch (who.Kind) {
            case TTerminalDeviceKind::RemoteControl: return device.Remote && device.Remote->Active;
            case TTerminalDeviceKind::CardReader: return device.Reader && device.Reader->Active;
            case TTerminalDeviceKind::ControlModule:
                return device.Module && device.Module->Active &&
                       (device.Module->ProgramCode == 7 || device.Module->ProgramCode == 11 ||
                        device.Module->ProgramCode == 12);
            default: return true;
            }
        };
        s->OnRegisterWeighing = [this](TScale *scale, const TTerminalRequester &who) {
            if (who.Kind == TTerminalDeviceKind::LcdTerminal)
                return 0;
            const TTerminalDevice device = TTerminalDevice::Of(who);
            TResultTerminalWgt result;
            const TCardRec *card = device.Reader   ? device.Reader->Card.get()
                                   : device.Remote ? device.Remote->Card.get()
                                   : device.Module ? device.Module->Card.get()
                                                   : nullptr;
            const int kind = card && card->SingleMode ? 1 : 0;
            RegisterWeighing(kind, scale->Number - 1, device, result);
            if (device.Module && result.Code > 0)
                AfterControlModuleWeighing(*device.Module, result);
            return result.Code;
        };
    }
    for (auto &lcd : m_options->Terminals)
        if (lcd)
            BindTerminal(*lcd);
    TOuterPrinterLink::TicketBuilder = [this](int id) { return BuildPrinterTicket(id, true); };
}

namespace {

void fillTargets(TDeviceEventTargets &t, TWeightOpt &options, QObject *owner)
{
    auto *m = new TModuleTerminal(owner, &options);
    ModuleTerminal = m;
    m->InstallScaleHooks();
    m->OnEvent = [](const TTerminalEvent &e) {
        if (FormAutomat)
            FormAutomat->AddEvent(e);
    };
    m->PrintReceipt = [&options](int id, bool pdf) {
        if (TManagerReceipt *r = TManagerReceipt::GetInstance(&options))
            r->PrintReceipt(id, 0, true, true, false, pdf);
    };
    m->SaveScalePhotos = [](int scaleIndex, int id, bool tare, int sequence, bool secondPass) {
        if (FormMainVyk)
            FormMainVyk->SaveScalePhotos(scaleIndex, id, sequence, tare ? TPhotoKind::Taring : TPhotoKind::Weighing,
                                         secondPass && !tare);
    };
    // A terminal's weighing changes the count of vehicles in transit.
    m->RefreshTransitCount = [&options] {
        if (MainWindowJoins().CountOpenFirstWeighings && TransitHooks().TransitCountChanged)
            TransitHooks().TransitCountChanged(MainWindowJoins().CountOpenFirstWeighings(&options));
    };
    m->SignalWeighingFinished = [](int scaleIndex, int id, int delay) {
        if (TScaleHost *h = ScaleHost())
            h->SignalWeighingFinished(scaleIndex, id > 0 ? 1 : 0, delay, id);
    };
    // Closing the devices shows the terminals' closing window: it asks the terminals
    // and the control module to close and gives them time for their last frames.
    options.DeviceHooks.ShowClosingWindow = [&options] {
        if (FormCloseConnMod)
            return;
        QPointer<TFormCloseConnMod> w = new TFormCloseConnMod(nullptr, &options);
        w->setModal(true);
        w->exec();
        delete w.data();
    };

    // The LED displays' own messages (card error, no zero, waiting for stability)
    // go to the unattended window's event list with their picture.
    if (options.AutoWgt)
        for (auto &display : options.AutoWgt->Indicators)
            if (display)
                display->OnMessage = [m](const QString &text, int picture) {
                    m->AddEvent(picture, text, QString(), TModuleTerminal::NowText(), 0, 0);
                };
    t.StoreIndicatorWeighing = [m](int scaleNo, double gross, double tare, double stamp) {
        m->RegisterIndicatorWeighing(scaleNo, stamp, tare, gross);
    };
    t.HandleControlModuleCard = [m](int reader, const QString &card) {
        return double(m->CheckCardForModule(reader, card));
    };
    t.RegisterWeighing = [m, &options](int scaleIndex, TResultTerminalWgt &result) {
        TDadeCard *d = options.DadeCard.get();
        const int kind = d && d->Card && d->Card->SingleMode ? 1 : 0;
        m->RegisterWeighing(kind, scaleIndex, TTerminalDevice::Of(d), result);
    };
    t.ReportCardReadError = [m] { m->ReportCardReadError(); };
    t.LoadExitWeighing = [m](int scanned) { return m->AcceptScannedTicket(scanned); };
    t.AddTerminalEvent = [m](int kind, const QString &text) {
        m->AddEvent(kind, text, QString(), TModuleTerminal::NowText(), 0, 0);
    };
    t.IdentifyVehicle = [m, &options](int scaleIndex, const QString &) {
        TResultTerminalWgt result;
        m->IdentifyVehicle(0, scaleIndex, TTerminalDevice::Of(options.DadeCard.get()), result);
    };
    t.IdentifyAtTerminal = [m](int mode, int scaleIndex, TResultTerminalWgt &result, TDadeLCD &lcd) {
        m->IdentifyVehicle(mode, scaleIndex, TTerminalDevice::Of(&lcd), result);
    };
    t.RegisterTerminalWeighing = [m](int mode, int scaleIndex, TResultTerminalWgt &result, TDadeLCD &lcd) {
        m->RegisterWeighing(mode, scaleIndex, TTerminalDevice::Of(&lcd), result);
    };
    t.IdentifyTerminalOperator = [m](TDadeLCD &lcd) { m->LoadTerminalUser(lcd); };
    t.HandleTerminalQuery = [m](TDadeLCD &lcd, int terminal, const QString &text, int table) {
        return m->UpdateCardField(TTerminalDevice::Of(&lcd), terminal, text, table);
    };
    t.StepSendProgress = [m] { m->StepSendProgress(); };
    t.CloseSendWindow = [m] { m->CloseSendWindow(); };
    t.PrintTerminalTicket = [m](int scaleIndex, int terminal, int id) {
        m->BuildTerminalPrintout(scaleIndex, terminal, id);
    };
}

} // namespace

int TerminalListTableOf(const QWidget *grid)
{
    if (const auto *tab = qobject_cast<const TFormTabGrid *>(grid))
        return tab->Table ? tab->Table->Index + 2 : 0;
    return 1;
}

void RegisterAutomatWindows()
{
    // The main window's close takes the unattended window down first: the window
    // works with the main window's options and live side, which go after it.
    MainWindowJoins().CloseAutomatWindow = [] {
        if (!FormAutomat)
            return;
        // The main window is going: it is not shown again.
        FormAutomat->Hooks.ShowMainWindow = nullptr;
        FormAutomat->close(); // its place and size are kept as on any close
        delete FormAutomat;
    };
    RegisterDeviceEventTargets(QStringLiteral("terminal module"), fillTargets);
    // The lamps, barrier labels and light mode go to whichever window shows them.
    RegisterDeviceEventTargets(QStringLiteral("light windows"), [](TDeviceEventTargets &, TWeightOpt &, QObject *owner) {
        static TStationLightWindows windows;
        if (auto *yard = qobject_cast<TYardDevices *>(owner))
            yard->Lights.Windows = &windows;
    });
    WindowRegistry().Register(QStringLiteral("AkcAutomatWgt"), [](QWidget *owner) {
        TWeightOpt *options = FormMainVyk ? FormMainVyk->GetStationOptions() : nullptr;
        OpenAutomatWindow(owner, options);
    });
    // The dictionary and customer grids' "send to terminal": the terminal list editor
    // of the grid's table (customers 1, dictionary tables their index + 2).
    WindowRegistry().Register(QStringLiteral("SendListToTerminal"), [](QWidget *owner) {
        TWeightOpt *options = FormMainVyk ? FormMainVyk->GetStationOptions() : nullptr;
        TFormSendPrdToDade::ShowModalOnce(owner, options, TerminalListTableOf(owner));
    });
}
