#pragma once
// The rules of the weighing window, without its widgets: the kind of weighing a
// request is, the chain of checks before a measurement, the completion of the
// weighing record from what the operator entered, the store of the measured weighing,
// what follows a stored weighing and the reset for the next vehicle.
//
// The window (TFormDoubleWeight) copies its fields into Entry, calls DoMeasure and
// shows what the controller tells it through Hooks; every message goes through the
// replaceable message boxes of the side windows (sidewin::Messages()).
//
// The road of a weighing from the scale:
//   DoMeasure(0): checks -> StartMeasurement(kind, update id): the measurement
//   window opens and the controller asks the scale for its confirmed weighing (the
//   window's stop withdraws the request, so a request is always cancellable);
//   the confirmed weight -> SaveMeasuredWeighing -> the window's OK ->
//   AfterWeighingSaved (tare, receipt); the measurement window closes ->
//   FinishRequest (export, lights, reset, transit count).
// A manual mass (modes 1 and 2) is stored at once as a manual weighing with the
// typed value, followed by the same steps; its receipt is printed once.
//
// A store that fails stops the request there: the error is shown, nothing after it
// runs (no receipt, export, lights or reset), and the record stays as it was so the
// operator can weigh again.
//
// Main thread only.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "core/vykPlatform.h"
#include "weighing/record/WeighingItem.h"

class QWidget;
class TModuleDoubleWeight;
struct TWeighingStoreResult;
struct TWeighingRequest;
class TModuleTicket;
class TWeightOpt;
class TScale;

namespace weighwin {

// A mass in kg as the weighing window shows it (the zeroing refusal, its log line):
// in the station's unit with its decimals, "1,250" for 1250 kg in Mg or t.
QString ShownMass(const TWeightOpt *o, double kg);

// Weighing kinds as the record keeps them and as the measurement window counts them.
constexpr int MeasureFirst = 0;
constexpr int MeasureSecond = 1;
constexpr int MeasureSingle = 2;
int MeasureKindOfRecordKind(int RecordKind);
int RecordKindOfMeasureKind(int MeasureKind);

// The window's mode panels.
constexpr int ModeNone = 0;
constexpr int ModeFirst = 1;
constexpr int ModeSecond = 2;
constexpr int ModeSingle = 3;

// Request modes of DoMeasure.
constexpr int RequestScale = 0;
constexpr int RequestManualMass = 1;
constexpr int RequestManualPieces = 2;
constexpr int RequestPreview = 3;

// The mode the window chooses by itself: single on a small-weighing scale or with a
// tare entered, second with a loaded first weighing, else none (Flag) or first.
int ChooseWeighingMode(bool Flag, bool SmallScale, bool TareVisible, const TDecimal &TareKg, bool FirstLoaded);

// Which weighing a request is.
struct TKindInput
{
    int SelectedMode = ModeNone;
    int RequestMode = RequestScale;
    bool FirstLoaded = false;
    bool SmallScale = false;
    TDecimal TareKg;
    bool SingleOnly = false; // the station weighs only singly
};
struct TKindDecision
{
    bool New = true;
    bool Single = false;
    bool First() const { return New && !Single; }
    bool Second() const { return !New; }
    int RecordKind() const
    {
        return !New ? TWeighingItem::KindSecond : Single ? TWeighingItem::KindSingle : TWeighingItem::KindFirst;
    }
};
TKindDecision DecideWeighingKind(const TKindInput &In);

// The plate check of the scale kind (0 and 2 plates up to 25 characters, 1 wagon
// numbers up to 30, other kinds none); empty when accepted.
QString CheckVehicleNumber(int ScaleKind, const QString &TrimmedNumber);

// Zero from the window: only within the semi-automatic zero-setting range, 2 % of
// the scale's maximum load (MaxLoadTonnes).
bool IsNearZero(double MassKg, int MaxLoadTonnes);

// What the window's fields hold when the operator asks for a weighing.
struct TWeighingEntry
{
    QString Plate;
    QString Trailer;
    TDecimal TareKg;
    bool TareEditVisible = false;
    bool TareEditEnabled = false;
    // The tare came from the vehicle's stored tares (the plate's or the tare table's),
    // with the stored tare's date when known.
    bool TareFromTable = false;
    TDateTime TareDate = 0;
    TDecimal DeclaredKg;
    int WeighingTypeId = 0;
    QString WeighingTypeText;
    int CompanyId = 0;
    int SplitKind = 0;
    int SelectedMode = ModeNone;
};

// A value typed in the manual-value window.
struct TManualValue
{
    TDecimal Mass;
    TDecimal PresetMass;
    TDecimal PieceCount;
    TDecimal PieceMass;
    TDateTime Date = 0;
};

// One receipt print after a weighing.
struct TReceiptPrintRequest
{
    TWeightOpt *Options = nullptr;
    int WeighingId = 0;
    int Copies = 1;
    bool Print = true;
    bool SavePdf = false;
    // Shown in the preview window instead of printed at once.
    bool Preview = false;
};
// The receipt printing of the printouts, installed by them when the station starts.
using TReceiptPrinter = std::function<bool(const TReceiptPrintRequest &Request)>;
TReceiptPrinter &WeighingReceiptPrinter();
// The one road of every receipt printed after a weighing. False when nothing was
// printed (without a receipt printer at the station that is logged).
bool PrintWeighingReceipt(const TReceiptPrintRequest &Request);
// The receipt of the record as the window holds it, shown in the preview window
// before anything is weighed or stored (the printouts install it); false when it
// could not be shown.
using TReceiptPreviewer = std::function<bool(TWeightOpt *Options, const TWeighingItem &Record)>;
TReceiptPreviewer &WeighingReceiptPreviewer();

// The facts the checks read; each has the station's own default (set in the
// constructor) and tests or later subsystems may replace it.
struct TWeighingFacts
{
    std::function<bool(int ScaleIndex)> RadioactivityAlarm; // no station wires these gates:
    std::function<bool()> FireAlarm;                        // both answer false
    std::function<int()> CountOpenFirstWeighings;
    std::function<bool(int ScaleDbId)> MinTimeElapsed;
    std::function<bool(int ScaleDbId)> ScaleUnloaded;
    std::function<TDecimal(int CardId)> CardMinimumMass;
    std::function<bool(const std::vector<int> &Ids)> CustomersNotBlocked;
    std::function<bool(const std::vector<int> &Ids)> CustomersHaveStatement;
    std::function<TDecimal(const QString &Plate)> VehicleMaxLoad;
    std::function<bool(const QString &Plate, TDateTime &TareDate)> StoredTareDate;
    // The position check: Ok, and whether the operator may override it.
    std::function<bool(int ScaleIndex, bool &CanOverride)> VehiclePositionOk;
    // The sum of an axle or dynamic weighing (axle-pad scales); 0 none.
    std::function<double()> AxleDynamicTotal;
    // The booking of a stored weighing (0: not booked).
    std::function<int(int WeighingId)> BookingId;
    // The selected scale weighs wagons for their sets (the set prints their receipts).
    std::function<bool()> CompositionScale;
};

// What the window and the later parts of the program do for the controller.
struct TWeighingHooks
{
    // Opens the measurement for the kind (0 first, 1 second, 2 single) and asks for
    // the confirmed weighing; false when it could not start. When the measurement
    // ends (stored or cancelled) the opener calls FinishRequest.
    std::function<bool(int MeasureKind, int UpdateId)> StartMeasurement;
    // The manual-value window; false: cancelled.
    std::function<bool(int MeasureKind, int RequestMode, int TabOneId, TManualValue &Value)> ManualValue;
    // The badly placed vehicle's question; true weighs anyway.
    std::function<bool(bool CanOverride)> PositionOverride;
    // The window before a weighing; true: OK.
    std::function<bool(TWeighingItem &Record)> WindowBeforeWeighing;
    // The container editor with the container's code and name; true: OK.
    std::function<bool(int WeighingId, QString &Code, QString &Name)> ContainerData;
    // After a container was recorded: taken by the customer (Taken) or returned; false: cancelled.
    std::function<bool(const QString &Name, bool &Taken)> ContainerMovement;
    // The maximum-load editor for a plate; true when a maximum was stored.
    std::function<bool(const QString &Plate)> EditMaxLoad;
    // The big message window.
    std::function<void(const QString &Text)> BigMessage;
    // The receipt preview before weighing (mode 3).
    std::function<void(TWeighingItem &Record)> PreviewReceipt;
    // The scale's photos of a stored weighing (code 1 first, 2 second or single).
    std::function<void(int ScaleIndex, int WeighingId, int Code)> SavePhotos;
    // The end of a weighing for the lights and displays of the scale.
    std::function<void(int ScaleIndex, int MeasureKind, int WeighingId)> SignalWeighingFinished;
    // The export file of a stored weighing.
    std::function<void(int ScaleDbId, int WeighingId)> ExportWeighing;
    // The main window's count of vehicles in transit.
    std::function<void(int Count)> TransitCountChanged;
    // The window shows the masses after a store (entry, exit, net in kg; -1 leaves a panel).
    std::function<void(const TDecimal &Entry, const TDecimal &Exit, const TDecimal &Net, int RecordKind)> ShowMasses;
    // The window clears its fields for the next vehicle.
    std::function<void()> ResetWindow;
    // The side frame's receipt box for a first (First) or a later weighing: true when
    // the window has the box (Print is then its state); false: the station options decide.
    std::function<bool(bool First, bool &Print)> PrintBox;
    // The side frame's complex-weighing box is ticked.
    std::function<bool()> ComplexBox;
    // The side frame's outer-printer boxes: true when the window has the side frame.
    std::function<bool(bool &Printer1, bool &Printer2)> OuterPrinterBoxes;
    // The side frame's multiple-weighing box is ticked (unset: no side frame, not ticked).
    std::function<bool()> MultiWeighingBox;
    // A message for the window's information line.
    std::function<void(const QString &Text)> ShowInfo;
    // A store goes on beside the window, waiting between its tries (true), or has
    // ended (false): meanwhile the window takes away every control that could start
    // or change a weighing.
    std::function<void(bool Running)> StoreRunning;
    // After a stored second or single weighing, with the waste cards switched on and
    // the station showing the card after a weighing: the waste transfer card of the
    // weighing (the waste cards decide whether its product is a waste). By default the
    // window of WasteCardAfterWeighing().
    std::function<void(int WeighingId)> OpenWasteCard;
    // After a refusal: the split tab of the part (PartIndex; -1 leaves the tab) is
    // selected and the field refused gets the focus (the record's field codes of
    // TWeighingValidation, or one of the Focus* codes below).
    std::function<void(int PartIndex, int FieldCode)> FocusField;
};

// The waste transfer card window for a stored weighing, installed by the waste cards;
// unset: nothing is shown.
using TWasteCardAfterWeighing = std::function<void(QWidget *Owner, TWeightOpt *Options, int WeighingId)>;
TWasteCardAfterWeighing &WasteCardAfterWeighing();

// Fields a refusal focuses besides the record's own.
constexpr int FocusWeighingType = -10;
constexpr int FocusPlate = -11;
constexpr int FocusTare = -12;

class TWeighingController
{
public:
    TWeighingController(TWeightOpt *Options, TModuleDoubleWeight *WeighingModule = nullptr,
                        TModuleTicket *TicketModule = nullptr);
    ~TWeighingController();
    TWeighingController(const TWeighingController &) = delete;
    TWeighingController &operator=(const TWeighingController &) = delete;

    TWeightOpt *Options() const { return m_options; }
    TModuleDoubleWeight *Module();
    TModuleTicket *Tickets();
    TWeighingItem &Record() { return *m_record; }

    TWeighingEntry Entry;
    TWeighingFacts Facts;
    TWeighingHooks Hooks;

    // Set once the window is completely built; a window that is not ready never weighs.
    bool Ready = false;
    // The stored first weighing a second weighing completes (0 none), and the stored
    // weighing opened for a mass update (0 none).
    int LoadedFirstId = 0;
    int MassUpdateId = 0;

    // The scale the window weighs on (1..5; 0 none) and its objects.
    int ScaleNumber() const;
    TScale *Scale() const;
    int ScaleKind() const;
    bool SmallScale() const;

    // Loads an open first weighing for its second weighing; false when none was read.
    bool LoadFirstWeighing(int WeighingId);
    void ForgetFirstWeighing();

    // One weighing request of the window (request modes 0..3).
    void DoMeasure(int RequestMode);
    // True while a request waits for its measurement.
    bool Measuring() const { return m_measuring; }
    // What the measurement window hands over with the confirmed weight: stores the
    // weighing; false when nothing was stored (the error has been shown). The store's
    // pauses between its tries sleep.
    bool SaveMeasuredWeighing(int MeasureKind, int AlibiNumber, int UpdateId, bool Manual);
    // The same for the window: Done hears whether it was stored, before the call
    // returns when the store needed no second try, else from the event loop once the
    // store has ended (Hooks.StoreRunning tells the window meanwhile). While a store
    // runs, no other request or store of the window starts (Storing).
    void StartSaveMeasuredWeighing(int MeasureKind, int AlibiNumber, int UpdateId, bool Manual,
                                   std::function<void(bool Stored)> Done);
    // A store of this window runs (also while it waits between its tries).
    bool Storing() const { return m_storing; }
    // What the measurement window's OK runs after a stored weighing: tare, receipt.
    void AfterWeighingSaved();
    // The closing steps of a request, whatever its outcome.
    void FinishRequest();
    // The reset for the next vehicle.
    void ClearData(bool ClearAxleMeasurements);

    // The zero of the window's scale; false (and nothing sent) unless the scale is
    // active, its link up and its reading near 0. Every zero sent is logged.
    bool RequestZero();

    // This request's stored weighing (0 none).
    int StoredId() const { return m_storedId; }
    // The measure kind of the request in progress.
    int MeasureKind() const { return m_measureKind; }
    // The steps after a weighing in the order they ran: "store", "photos", "grain",
    // "tare", "receipt", "outer", "export", "lights", "reset", "transit".
    QStringList Steps;
    // The reason of the last refusal or failed store (empty: none).
    QString LastRefusal;

private:
    bool stepA(int RequestMode);
    bool completeRecord(int RequestMode, const TKindDecision &Kind);
    bool checksOfScaleMode(const TKindDecision &Kind);
    bool validateInput(const TKindDecision &Kind);
    bool checksForEveryMode(int RequestMode, const TKindDecision &Kind);
    bool checksOfKind(int RequestMode, const TKindDecision &Kind);
    bool checkVehicleMaxLoad(int Depth);
    bool askContainerData(int WeighingId);
    void indicatorValues(TWeighingRequest &Request) const;
    bool updateStoredMass(int MeasureKind, int AlibiNumber, const TDecimal &Mass, const TDecimal &Tare,
                          TWeighingStoreResult &Result);
    void saveMeasured(int MeasureKind, int AlibiNumber, int UpdateId, bool Manual, bool Beside,
                      std::function<void(bool Stored)> Done);
    // What follows the store's result: the refusal, or the record's stored state and
    // the steps of a stored weighing. True when stored.
    bool storeEnded(int MeasureKind, bool Manual, const TDecimal &Mass, const TDecimal &Tare, double Reading,
                    const TWeighingStoreResult &Result);
    // The vehicle's tare after a weighing; with TwoTares a complex weighing of a vehicle
    // and its trailer stores a tare for each of them.
    void tareStep(int WeighingId, bool TwoTares);
    // The vehicle's data set after a second or single weighing: an existing one is
    // updated with AssemblyIsAutoUpdate, a new one is offered.
    void saveDataSetAfterWeighing();
    void printReceipt(int WeighingId, int RecordKind);
    bool refuse(const QString &Text, int Box);
    // A refusal that points at the field to correct.
    bool refuseAt(const QString &Text, int PartIndex, int FieldCode);
    void step(const char *Name) { Steps << QString::fromLatin1(Name); }

    TWeightOpt *m_options;
    TModuleDoubleWeight *m_module;
    TModuleTicket *m_tickets;
    std::unique_ptr<TModuleDoubleWeight> m_ownModule;
    std::unique_ptr<TModuleTicket> m_ownTickets;
    std::unique_ptr<TWeighingItem> m_record;
    bool m_measuring = false;
    bool m_running = false;
    bool m_storing = false;
    bool m_storeToldRunning = false;
    bool m_positionOverridden = false;
    bool m_containerEntered = false;
    bool m_tareFromTable = false;
    bool m_complexStored = false; // the stored weighing was a complex weighing
    QString m_containerCode, m_containerName;
    int m_requestMode = RequestScale;
    int m_measureKind = MeasureFirst;
    int m_storedId = 0;
    int m_storedContainerId = 0; // the container the store recorded with it
    // The last store's weighing waits for its ticket number: no receipt prints without it.
    bool m_numberPending = false;
    bool m_afterDone = false;
};

} // namespace weighwin
