#pragma once
// The yard devices' run time on the station side: the light and barrier
// control, the alarm sound and the device event wiring. One object lives as
// long as the main window; it hooks itself into the station options' device
// sequences (opening and closing light modules, displays and the control
// module, red lights at shut-down) and into the reading distributor (lights by
// mass, the control module's weight, the displays' readings, the barcode
// output release), and binds the device objects' events.
//
// The terminal module of unattended weighing and the e-mail module live in
// later libraries: what the events reach there goes through TDeviceEventTargets,
// set by those libraries; unset targets drop the event.

#include <QObject>
#include <QString>

#include <array>
#include <functional>

#include "devices/ManagerPlayerSound.h"
#include "shell/LightControl.h"

class TCardReadDispatch;
class TDadeLCD;
class TReadingDistributor;
class TWeightOpt;
struct TResultTerminalWgt;
struct TScaleReading;

struct TDeviceEventTargets
{
    // Weighing records the indicators of codes 59, 71, 78 and 83 send themselves.
    std::function<void(int scaleNo, double gross, double tare, double stamp)> StoreIndicatorWeighing;
    // The control module's card to check and assign (program 11): a mass or -1.
    std::function<double(int reader, const QString &card)> HandleControlModuleCard;
    std::function<void(int scaleIndex, TResultTerminalWgt &result)> RegisterWeighing;
    std::function<void()> ReportCardReadError;
    // Program 12: loads the stored weighing of a ticket number; false when it
    // has no active part (no entry weighing under that number).
    std::function<bool(int weighingId)> LoadExitWeighing;
    // A terminal event (kind, text) for the event trail.
    std::function<void(int kind, const QString &text)> AddTerminalEvent;
    // Program 14: identifies the vehicle of a card read at a reader of a scale
    // and fills the control module's card record.
    std::function<void(int scaleIndex, const QString &card)> IdentifyVehicle;

    // The three LCD terminals. A vehicle or operator card to identify (the read
    // mode says which) and a weighing request, both answered in the result.
    std::function<void(int readMode, int scaleIndex, TResultTerminalWgt &result, TDadeLCD &lcd)> IdentifyAtTerminal;
    std::function<void(int weighingMode, int scaleIndex, TResultTerminalWgt &result, TDadeLCD &lcd)>
        RegisterTerminalWeighing;
    // A card read at the terminal: the operator whose card it is works the terminal.
    std::function<void(TDadeLCD &lcd)> IdentifyTerminalOperator;
    // A numbered request typed at the terminal (a card field to fill): its answer code.
    std::function<int(TDadeLCD &lcd, int terminalNumber, const QString &text, int tableType)> HandleTerminalQuery;
    // The list upload's progress window: one item sent, the upload finished.
    std::function<void()> StepSendProgress;
    std::function<void()> CloseSendWindow;
    std::function<void(int scaleIndex, int terminalNumber, int weighingId)> PrintTerminalTicket;
    // The terminal's printer is out of paper (the e-mail queue's notice).
    std::function<void(int scaleIndex, int terminalNumber, int count)> QueuePaperOutMail;
};

// Libraries above the shell fill the targets (and make the services behind
// them, owned by the yard object) when the station's yard is made; the program
// entry registers each library's filler through its registration function.
using TDeviceTargetsFiller = std::function<void(TDeviceEventTargets &Targets, TWeightOpt &Options, QObject *Owner)>;
void RegisterDeviceEventTargets(const QString &Name, TDeviceTargetsFiller Filler);

class TYardDevices : public QObject
{
    Q_OBJECT
public:
    TYardDevices(TWeightOpt &options, TReadingDistributor *distributor, QObject *parent = nullptr);
    ~TYardDevices() override;

    TLightControl Lights;
    TManagerPlayerSound Sound;
    TDeviceEventTargets Targets;
    TCardReadDispatch *Dispatch = nullptr; // the card-read dispatch, not owned

    // The vehicle-position panel: its text and whether it shows.
    QString ScaleProtectText;
    bool ScaleProtectPanelVisible = false;
    std::function<void(const QString &text, bool visible)> OnScaleProtectPanel;

    // Binds the device objects' events by their present kinds; run at the
    // first show and after every options dialog.
    void BindDeviceEvents();
    // The events of one LCD terminal to the targets (part of BindDeviceEvents).
    void BindTerminalEvents(TDadeLCD &lcd);
    void HandleControlModuleCards(int origin);
    void HandleControlModuleWeighingId(int id);
    void ScaleProtectStateChanged();
    // An indicator's six outputs shown as the output states of a light module
    // (index 0..2 of modules 1..3); its further states are cleared.
    void ApplyIndicatorOutputs(int module, const std::array<bool, 6> &states);

private:
    void InstallDeviceHooks();
    void ConnectDistributor(TReadingDistributor *distributor);
    void DisplayReading(int display, const TScaleReading &reading);
    void ReleaseBarcodeOutput(int scaleNo, double mass);

    TWeightOpt &m_options;
    bool m_protectLink = false;
    TOutputs8 m_protectInputs{};
};
