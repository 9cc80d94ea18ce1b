/*
 * Takes a request of the weighing window from the operator's entries to a stored and printed
 * weighing. DoMeasure decides between a first, second and single weighing, writes Entry into the
 * one shared record, runs the checks, and then stores a typed mass or starts a measurement through
 * Hooks. Each store ends in storeEnded or in a refusal; AfterWeighingSaved must run before
 * FinishRequest, because FinishRequest clears the record and the stored id. Facts answers
 * questions about the station, and Hooks reaches the window. While m_storing is set the record
 * belongs to the running store and must not be loaded or cleared.
 */
#include "weighing/window/WeighingController.h"

#include "core/vykStationSlot.h"
#include "weighing/window/WeighingMassUpdate.h"

#include <QDate>

#include <cmath>

#include "core/ModuleCommonDB.h"
#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/vykConst.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "devices/cards/modCards.h"
#include "devices/cTerminalConfig.h"
#include "devices/vykDadeLCD.h"
#include "scale/Scale.h"
#include "scale/ScaleTrans.h"
#include "shell/vykWeightClasses.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/sidewin/TransitData.h"
#include "weighing/sidewin/frmTranzyt.h"
#include "weighing/station/ScaleProtectCheck.h"
#include "weighing/station/modTicket.h"
#include "weighing/window/WeighingDevices.h"

namespace weighwin {

namespace {

// Stands for "the scale gives no mass" and is compared by exact equality in stepA, IsNearZero and
// saveMeasured. Code that marks a missing reading must use exactly this value; -9999 would be
// taken as a mass and stored.
constexpr double NoReading = -10000;
// FinishRequest signals the finished weighing only while the scale still shows more than this, so
// 150 kg left on the scale sends no signal.
constexpr double VehicleLeftBelowKg = 200;
// The event-log category of a zero sent from the weighing window.
constexpr quint8 LogTypeScaleZero = 12;

// A reading of the scale as the record's exact mass (nothing for one that is no number).
TDecimal readingOf(double kg) { return std::isfinite(kg) ? TDecimal::FromDouble(kg) : TDecimal(); }

// The net of two masses as the database computes it: the difference to the cent.
TDecimal netOf(const TDecimal &a, const TDecimal &b) { return (a - b).Abs().Round(2); }

} // namespace

QString ShownMass(const TWeightOpt *o, double kg)
{
    return o ? o->FormatMass(-1, kg) : QString::number(kg);
}

// Any record kind other than second and single counts as a first weighing. For the three known
// kinds this is the exact inverse of RecordKindOfMeasureKind, so a change to one mapping needs the
// same change in the other.
int MeasureKindOfRecordKind(int RecordKind)
{
    return RecordKind == TWeighingItem::KindSecond ? MeasureSecond
           : RecordKind == TWeighingItem::KindSingle ? MeasureSingle
                                                      : MeasureFirst;
}

int RecordKindOfMeasureKind(int MeasureKind)
{
    return MeasureKind == MeasureSecond ? TWeighingItem::KindSecond
           : MeasureKind == MeasureSingle ? TWeighingItem::KindSingle
                                          : TWeighingItem::KindFirst;
}

// The order of the tests is the rule: a small scale or a visible tare wins over a loaded first
// weighing. With a visible tare of 12000 and a first weighing loaded the result is ModeSingle, not
// ModeSecond. A tare that is not visible is ignored here. Flag matters only when nothing else has
// decided.
int ChooseWeighingMode(bool Flag, bool SmallScale, bool TareVisible, const TDecimal &TareKg, bool FirstLoaded)
{
    if (SmallScale || (TareVisible && TareKg > 0))
        return ModeSingle;
    if (FirstLoaded)
        return ModeSecond;
    return Flag ? ModeNone : ModeFirst;
}

// A chosen first or single mode makes a new weighing even when a first one is loaded. In the other
// modes a second weighing needs a loaded first one, no small scale, no piece request and a station
// that does not weigh singly only. Example: ModeNone, nothing loaded and a tare of 9000 give New
// and Single, while ModeSecond with a loaded first weighing gives neither, which is a second
// weighing.
TKindDecision DecideWeighingKind(const TKindInput &In)
{
    TKindDecision d;
    const bool pieces = In.RequestMode == RequestManualPieces;
    if (In.SelectedMode == ModeFirst || In.SelectedMode == ModeSingle) {
        d.New = true;
        // The tare is left out on purpose of this test: in ModeFirst a tare of 9000 still gives a
        // first weighing, and completeRecord then sets the record's tare to 0.
        d.Single = In.SmallScale || In.SelectedMode == ModeSingle || pieces;
    } else {
        d.New = In.SmallScale || !In.FirstLoaded || pieces || In.SingleOnly;
        d.Single = d.New && (In.SmallScale || In.TareKg > 0 || pieces || In.SingleOnly);
    }
    return d;
}

// Returns an empty string for an accepted number, otherwise the text to show. Kinds 0 and 2 take 1
// to 25 characters, kind 1 takes 1 to 30, and other kinds are not checked. The caller must trim
// first, since a number of blanks alone would pass as not empty.
QString CheckVehicleNumber(int ScaleKind, const QString &TrimmedNumber)
{
    if (ScaleKind == 0 || ScaleKind == 2) {
        if (TrimmedNumber.isEmpty())
            return strtxtNoCarNbr;
        if (TrimmedNumber.size() > 25)
            return strtxtCarNbrTooLong;
    } else if (ScaleKind == 1) {
        if (TrimmedNumber.isEmpty())
            return strtxtNoTrainNbr;
        if (TrimmedNumber.size() > 30)
            return strtxtTrainNbrTooLong;
    }
    return QString();
}

// The band is two percent of the maximum load on both sides of zero: for 60 tonnes 0.02 * 60 *
// 1000 = 1200 kg, so -1200 passes and 1201 does not. A maximum load of 0 gives no band and the
// answer is false.
bool IsNearZero(double MassKg, int MaxLoadTonnes)
{
    // The missing reading must be sorted out before the band is tested: from 500 tonnes on the
    // band reaches 10000 kg and -10000 would count as near zero.
    if (MassKg == NoReading)
        return false;
    const double band = 0.02 * MaxLoadTonnes * 1000.0;
    return band > 0 && std::abs(MassKg) <= band;
}

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<TReceiptPrinter> s_WeighingReceiptPrinter{"WeighingReceiptPrinter"};

TReceiptPrinter &WeighingReceiptPrinter()
{
    return s_WeighingReceiptPrinter;
}

// Returns false without printing for id 0 and for an empty slot, and otherwise what the station's
// printer returns. The slot is read at the time of the call, so it may be filled after the window
// was built.
bool PrintWeighingReceipt(const TReceiptPrintRequest &Request)
{
    if (Request.WeighingId == 0)
        return false;
    if (!WeighingReceiptPrinter()) {
        qWarning("Weighing %d: no receipt printer at this station, the receipt was not printed", Request.WeighingId);
        return false;
    }
    return WeighingReceiptPrinter()(Request);
}

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<TReceiptPreviewer> s_WeighingReceiptPreviewer{"WeighingReceiptPreviewer"};

TReceiptPreviewer &WeighingReceiptPreviewer()
{
    return s_WeighingReceiptPreviewer;
}

// ---- the controller ---------------------------------------------------------

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<TWasteCardAfterWeighing> s_WasteCardAfterWeighing{"WasteCardAfterWeighing"};

TWasteCardAfterWeighing &WasteCardAfterWeighing()
{
    return s_WasteCardAfterWeighing;
}

// Both modules may be null; Module() and Tickets() then create their own on first use. The record
// exists from here on until the controller ends. The functions set below are defaults that can be
// replaced. Hooks that get no default stay empty, which is why the code tests them before calling.
TWeighingController::TWeighingController(TWeightOpt *Options, TModuleDoubleWeight *WeighingModule,
                                         TModuleTicket *TicketModule)
    : m_options(Options), m_module(WeighingModule), m_tickets(TicketModule), m_record(std::make_unique<TWeighingItem>(Options))
{
    m_record->Reset(true);
    if (m_options && m_record->GetFirstActivePart())
        m_record->GetFirstActivePart()->InitTitlesFromOptions(*m_options);

    Hooks.OpenWasteCard = [this](int WeighingId) {
        if (WasteCardAfterWeighing())
            WasteCardAfterWeighing()(nullptr, m_options, WeighingId);
    };
    // The gates' radioactivity and fire inputs are wired at no station: no alarm.
    Facts.RadioactivityAlarm = [](int) { return false; };
    Facts.FireAlarm = [] { return false; };
    Facts.CountOpenFirstWeighings = [this] {
        TTransitData data(nullptr, m_options);
        return data.CountOpenFirstWeighings();
    };
    // The two facts about the scale's last weighing mean "may weigh" when true, and without
    // options nothing holds the weighing back.
    Facts.MinTimeElapsed = [this](int dbId) { return !m_options || m_options->IsMinTimeElapsed(dbId); };
    Facts.ScaleUnloaded = [this](int dbId) { return !m_options || m_options->WasScaleUnloaded(dbId); };
    Facts.CardMinimumMass = [](int cardId) {
        TCardRec card;
        TModuleCard *cards = EnsureModuleCard();
        return cards && cards->LoadCardById(cardId, card) ? card.MinMass : TDecimal();
    };
    Facts.CustomersNotBlocked = [this](const std::vector<int> &ids) { return Module()->CheckCustomersNotBlocked(ids); };
    Facts.CustomersHaveStatement = [this](const std::vector<int> &ids) {
        return Module()->CheckCustomersHaveStatement(ids);
    };
    Facts.VehicleMaxLoad = [](const QString &plate) { return ModuleCommonDB ? ModuleCommonDB->GetMaxLoad(plate) : TDecimal(); };
    Facts.StoredTareDate = [this](const QString &plate, TDateTime &date) {
        bool exists = false;
        Module()->GetTareDate(plate, exists, date);
        return exists;
    };
    // canOverride is set before the early return so that the caller gets a defined value on every
    // path. A station without active position protection counts as a correct position.
    Facts.VehiclePositionOk = [this](int scaleIndex, bool &canOverride) {
        canOverride = true;
        if (!m_options || !m_options->ScaleProtect || !m_options->ScaleProtect->Active)
            return true;
        const TPositionCheck c = CheckVehiclePosition(*m_options->ScaleProtect, scaleIndex,
                                                      m_options->CheckVehiclePositionOnTerminals(scaleIndex));
        canOverride = c.CanOverride;
        return c.Ok;
    };
    // With this default a scale of kind 2 does not get past stepA in a scale request, because a
    // total of 0 is refused there. The owner has to supply the real total before such a scale can
    // weigh.
    Facts.AxleDynamicTotal = [] { return 0.0; };
    Facts.CompositionScale = [] { return false; };
    Facts.BookingId = [](int id) { return TransitHooks().GetBookingId ? TransitHooks().GetBookingId(id) : 0; };
    Hooks.ExportWeighing = [](int scaleDbId, int id) {
        if (ModuleCommonDB)
            ModuleCommonDB->ExportWeighing(scaleDbId, id);
    };
}

// The callback that saveMeasured gives to the store captures this controller, so a running store
// has to be told before the members go. When no store runs there is nothing to forget, and no
// module is created just for that.
TWeighingController::~TWeighingController()
{
    // A store still waiting between its tries (the program ends) no longer reaches
    // this controller or its record.
    if (m_storing && m_module)
        m_module->ForgetStore(*m_record);
}

// Does not return null: a module given to the constructor is used but not owned, otherwise one is
// created once and kept in m_ownModule. Use this instead of m_module, which may still be null.
TModuleDoubleWeight *TWeighingController::Module()
{
    if (!m_module) {
        m_ownModule = std::make_unique<TModuleDoubleWeight>(nullptr, m_options);
        m_module = m_ownModule.get();
    }
    return m_module;
}

TModuleTicket *TWeighingController::Tickets()
{
    if (!m_tickets) {
        m_ownTickets = std::make_unique<TModuleTicket>(nullptr, m_options);
        m_tickets = m_ownTickets.get();
    }
    return m_tickets;
}

// Gives the number of the first selected scale, or 0 when there is none. Numbers start at 1, and
// the callers subtract 1 for an index, so scale 2 is Scales[1]; the 0 must be ruled out before
// that.
int TWeighingController::ScaleNumber() const
{
    if (!m_options)
        return 0;
    for (const auto &s : m_options->Scales)
        if (s && s->Selected)
            return s->Number;
    return 0;
}

// Null when no scale is selected, when its number is outside 1 to ScaleCount, or when no scale
// object is held there. Callers outside a running request have to test for it; inside one stepA
// has already done so.
TScale *TWeighingController::Scale() const
{
    const int n = ScaleNumber();
    return n >= 1 && n <= TWeightOpt::ScaleCount ? m_options->ScaleObjects[size_t(n - 1)].get() : nullptr;
}

// Without a scale the result is 0, the same as for a scale of kind 0, so a plate is then checked
// by the 25-character rule.
int TWeighingController::ScaleKind() const
{
    const TScale *s = Scale();
    return s ? s->Kind : 0;
}

bool TWeighingController::SmallScale() const
{
    const int n = ScaleNumber();
    return n >= 1 && m_options->Scales[size_t(n - 1)]->IsSmallWeighing;
}

// LoadedFirstId is what later turns a request into a second weighing. It is cleared before
// reading, so every failure after that leaves no first weighing loaded. A negative result means a
// read error and is shown, 1 means loaded, and any other result returns false without a message.
bool TWeighingController::LoadFirstWeighing(int WeighingId)
{
    // The record belongs to the store that runs until it has ended.
    if (m_storing)
        return false;
    LoadedFirstId = 0;
    if (WeighingId <= 0)
        return false;
    const int read = Module()->LoadWeighing(WeighingId, 1, *m_record);
    if (read < 0) {
        // The operator learns that the weighing could not be read, not that there is none.
        refuse(Module()->LastReadError, 0);
        return false;
    }
    if (read != 1)
        return false;
    LoadedFirstId = WeighingId;
    return true;
}

// Only the id is dropped; the loaded fields stay in the record. The next new weighing overwrites
// or clears what it needs in completeRecord, including the part ids that would otherwise still
// point to the old rows.
void TWeighingController::ForgetFirstWeighing()
{
    LoadedFirstId = 0;
}

// Returns false in every case so that a check can refuse and leave in one statement. Box 0 shows a
// warning and any other value an error. LastRefusal is set first and so already holds the text
// while the message is shown.
bool TWeighingController::refuse(const QString &Text, int Box)
{
    LastRefusal = Text;
    if (Box == 0)
        sidewin::Warn(Text);
    else
        sidewin::Error(Text);
    return false;
}

// Rules out requests that cannot start at all. It shows no message, and DoMeasure leaves after it
// without FinishRequest, so the state of the request before is untouched.
bool TWeighingController::stepA(int RequestMode)
{
    const TScale *s = Scale();
    if (!m_options || !s)
        return false;
    // saveMeasured takes the mass of a protocol 75 scale from the axle total and not from
    // CurrentMass, so the reading is set to 0 here and does not count as missing below.
    if (s->ProtocolCode == 75)
        m_options->SetCurrentMass(0);
    if (RequestMode == RequestScale) {
        if (s->Kind == 2 ? Facts.AxleDynamicTotal() <= 0 : m_options->CurrentMass == NoReading)
            return false;
    }
    // A piece request makes a new single weighing, so it can neither complete a loaded first
    // weighing nor serve a divided one.
    if (RequestMode == RequestManualPieces && (m_record->IsDivided() || LoadedFirstId > 0))
        return false;
    return true;
}

// Writes the decision and the entries into the record. It runs before the checks because they read
// the record: its card, its tare, its parts. It returns false only when the typed value is missing
// or cancelled, and by then the fields above that point have already been changed.
bool TWeighingController::completeRecord(int RequestMode, const TKindDecision &Kind)
{
    TWeighingItem &r = *m_record;
    const TScale *s = Scale();
    const TDecimal tare = RequestMode == RequestManualPieces ? TDecimal() : Entry.TareKg;
    if (Kind.New) {
        r.ClearPartIds();
        r.SplitId = 0;
        if (Kind.Single) {
            r.VehicleTare = tare;
            // The date is kept only for a tare that came from the stored tares; a typed one gets
            // 0. m_tareFromTable remembers the same fact for tareStep, which must not store such a
            // tare a second time.
            r.TareDate = tare > 0 && Entry.TareFromTable ? Entry.TareDate : 0;
            m_tareFromTable = tare > 0 && Entry.TareFromTable;
            r.WeighingKind = TWeighingItem::KindSingle;
        } else {
            r.VehicleTare = 0;
            r.WeighingKind = TWeighingItem::KindFirst;
            m_tareFromTable = false;
        }
        // Has to come before the typed value is read below, since a manual new weighing puts its
        // own date here and would lose it.
        r.EntryDate = 0;
    } else {
        // A second weighing has its net from its two masses, so a tare left from an earlier entry
        // must not stay in the record.
        r.VehicleTare = 0;
        r.WeighingKind = TWeighingItem::KindSecond;
        m_tareFromTable = false;
    }
    r.IsManual = false;
    if (RequestMode == RequestManualMass || RequestMode == RequestManualPieces) {
        TManualValue v;
        const TWeighingSingleItem *first = r.GetFirstActivePart();
        const int tabOne = first ? first->GetTabOneId() : 0;
        if (!Hooks.ManualValue || !Hooks.ManualValue(MeasureKindOfRecordKind(r.WeighingKind), RequestMode, tabOne, v))
            return false;
        if (Kind.New) {
            r.EntryMass = v.Mass;
            r.EntryDate = v.Date;
        } else {
            r.ExitMass = v.Mass;
            r.ExitDate = v.Date;
        }
        // saveMeasured stores PresetMass for a manual weighing, so it must be filled in either
        // case. A typed mass of 12000 without a preset mass gives 12000.
        r.PresetMass = v.PresetMass > 0 ? v.PresetMass : v.Mass;
        r.PieceCount = v.PieceCount;
        r.PieceMass = v.PieceMass;
        r.IsManual = true;
    } else if (Kind.New) {
        r.EntryMass = readingOf(m_options->CurrentMass);
    } else {
        r.ExitMass = readingOf(m_options->CurrentMass);
    }
    // Only a new weighing takes the letter of the scale in use. A second weighing keeps the letter
    // loaded with its first one, because checksOfKind compares it with the present scale; setting
    // it here for both would make that check pass every time.
    if (Kind.New) {
        r.ExitMass = 0;
        r.ScaleKind = s ? s->GetKindLetter() : QStringLiteral("S");
        r.AxleCount = 0;
        r.IsMultiWeighing = false;
    }
    r.CarNumber = Entry.Plate.trimmed();
    r.TrailerNumber = Entry.Trailer.trimmed();
    r.CompanyId = m_options->ChooseCmp && Entry.CompanyId > 0 ? Entry.CompanyId : m_options->CmpId;
    r.WeighingTypeId = Entry.WeighingTypeId;
    r.WeighingTypeText = Entry.WeighingTypeText;
    r.MeasureMode = RequestMode;
    r.DeclaredMass = RequestMode == RequestManualPieces ? TDecimal() : Entry.DeclaredKg;
    r.SplitKind = Entry.SplitKind;
    r.ScaleDbId = s ? s->DatabaseId : 0;
    r.StationName = m_options->CompStationName;
    r.ScaleName = s ? s->Name : QString();
    return true;
}

// Runs only for a mass read from the scale, after stepA has found a scale and completeRecord has
// filled the record. The first failing check shows its message and ends the request, so the alarms
// come before the limits.
bool TWeighingController::checksOfScaleMode(const TKindDecision &Kind)
{
    const TScale *s = Scale();
    const int index = ScaleNumber() - 1;
    if (Facts.RadioactivityAlarm(index))
        return refuse(strtxtRadioActiveWarning, 1);
    if (Facts.FireAlarm())
        return refuse(strtxtFireWarning, 1);
    // Only a vehicle that comes onto the site is counted against the limit: a
    // second weighing lets one leave and is never held back by it.
    if (Kind.First() && m_options->MaxTransitCount > 0 &&
        Facts.CountOpenFirstWeighings() >= m_options->MaxTransitCount)
        return refuse(strtxtTooManyCarsInTransit, 1);
    if (!Facts.MinTimeElapsed(s->DatabaseId))
        return refuse(strtxtTime2WeighingError, 1);
    if (!Facts.ScaleUnloaded(s->DatabaseId))
        return refuse(strtxtMass2WeighingError, 1);
    // The limit applies only to a weighing made with a data set. With a minimum of 5000 a reading
    // of 4980 is refused and one of 5000 passes.
    if (m_record->CardId > 0) {
        const TDecimal min = Facts.CardMinimumMass(m_record->CardId);
        if (min > 0 && readingOf(m_options->CurrentMass) < min)
            return refuse(strtxtMassBelowMinMass, 1);
    }
    return true;
}

// Checks the typed fields in a fixed order and moves the focus to the first one that fails. The
// type -2 means that none was chosen yet; ClearData sets it when the station demands a choice.
bool TWeighingController::validateInput(const TKindDecision &Kind)
{
    if (m_options->WgtControl && Entry.WeighingTypeId == -2)
        return refuseAt(strtxtChooseWgtType, -1, FocusWeighingType);
    const QString plate = CheckVehicleNumber(ScaleKind(), Entry.Plate.trimmed());
    if (!plate.isEmpty())
        return refuseAt(plate, -1, FocusPlate);
    if (Kind.Single && Entry.TareEditEnabled && m_options->ScaleDivisionIdx > 0) {
        // The scale's division step (whole kilograms): the rounding of the station's options.
        const TDecimal rounded = TDecimal::FromDouble(m_options->RoundToScaleDivision(0, Entry.TareKg.ToDouble()));
        // A tare off the division step is corrected and the request still refused, so the operator
        // sees the new value before it is used. The entry has to change as well as the record,
        // because the next request copies the tare from Entry again and would otherwise be refused
        // for the same reason.
        if (rounded != Entry.TareKg) {
            Entry.TareKg = rounded;
            m_record->VehicleTare = rounded;
            return refuseAt(strtxtValCorrectionTara, -1, FocusTare);
        }
    }
    const TWeighingValidation v = m_record->Validate(false);
    if (!v.IsValid())
        return refuseAt(v.Message, v.PartIndex, v.FieldCode);
    return true;
}

// The message comes first and the focus after it. A part index of -1 stands for a field of the
// window itself and not of one of the record's parts.
bool TWeighingController::refuseAt(const QString &Text, int PartIndex, int FieldCode)
{
    refuse(Text, 0);
    if (Hooks.FocusField)
        Hooks.FocusField(PartIndex, FieldCode);
    return false;
}

// These checks also run for typed masses and for a new mass of a stored weighing. A blocked
// customer stops the weighing; a missing statement only asks, and the operator may go on.
bool TWeighingController::checksForEveryMode(int RequestMode, const TKindDecision &Kind)
{
    std::vector<int> ids;
    for (int i = 0; i < m_record->GetActivePartCount(); ++i) {
        const int id = m_record->GetActivePart(i)->CustomerId;
        // Customer 1 stands for no particular customer, as saveDataSetAfterWeighing also uses it,
        // so it is neither tested for a block nor for a statement.
        if (id > 1)
            ids.push_back(id);
    }
    if (!ids.empty() && !Facts.CustomersNotBlocked(ids))
        return refuse(strtxtErrorCustomerBlocked, 0);
    if (!ids.empty() && m_options->ReceiptStatementInfo && !Facts.CustomersHaveStatement(ids) &&
        !sidewin::Ask(strtxtStatementWarningWgt)) {
        LastRefusal = strtxtStatementWarningWgt;
        return false;
    }
    if (RequestMode == RequestScale) {
        bool canOverride = true;
        if (!Facts.VehiclePositionOk(ScaleNumber() - 1, canOverride)) {
            // The hook is asked even when no override is allowed, and it is told so; its yes then
            // still does not let the weighing through. Without a hook the refusal is shown here
            // instead. An accepted override is remembered, and storeEnded logs it once the
            // weighing has an id.
            const bool go = Hooks.PositionOverride && Hooks.PositionOverride(canOverride);
            if (!go || !canOverride) {
                if (!Hooks.PositionOverride)
                    return refuse(strtxtIncorrectVehiclePosition, 0);
                LastRefusal = strtxtIncorrectVehiclePosition;
                return false;
            }
            m_positionOverridden = true;
        }
        const TScaleOptions &so = *m_options->Scales[size_t(ScaleNumber() - 1)];
        if ((Kind.First() && !so.IsWgtFirst) || (Kind.Second() && !so.IsWgtSecond) ||
            (Kind.New && Kind.Single && !so.IsWgtSingle))
            return refuse(FormatText(strtxtCannotWgtOnSelectedScale, {Scale()->Name}), 0);
    }
    if (m_options->AdditionalWndBeforeWgt && Hooks.WindowBeforeWeighing && !Hooks.WindowBeforeWeighing(*m_record)) {
        LastRefusal = QStringLiteral("before-weighing window");
        return false;
    }
    return true;
}

// Compares the reading with the vehicle's maximum load: with 40000 a reading of 40000 passes and
// 40020 asks whether to go on. Without a known limit it asks whether to set one; no lets the
// weighing go on without it, yes opens the editor and checks again. Depth allows three edits, at
// 0, 1 and 2, so an editor that stores no limit cannot repeat this without end.
bool TWeighingController::checkVehicleMaxLoad(int Depth)
{
    const int n = ScaleNumber();
    const TScaleOptions &so = *m_options->Scales[size_t(n - 1)];
    const int kind = ScaleKind();
    if (so.IsSmallWeighing || (kind != 0 && kind != 2) || !so.MaxLoad)
        return true;
    const QString plate = Entry.Plate.trimmed();
    const TDecimal max = Facts.VehicleMaxLoad(plate);
    if (max.Sign() > 0) {
        // The reading as the scale gives it (no reading compares as none above it).
        if (!std::isfinite(m_options->CurrentMass) || max >= TDecimal::FromDouble(m_options->CurrentMass))
            return true;
        if (sidewin::Ask(FormatText(strtxtMaxLoad, {plate, qint64(max.Round(0).WholePart())})))
            return true;
        LastRefusal = strtxtMaxLoad;
        return false;
    }
    if (!sidewin::Ask(FormatText(strtxtSetMaxLoad, {plate})))
        return true;
    if (Depth < 3 && Hooks.EditMaxLoad && Hooks.EditMaxLoad(plate))
        return checkVehicleMaxLoad(Depth + 1);
    LastRefusal = strtxtSetMaxLoad;
    return false;
}

// True means the weighing may go on, also when it is no container weighing. m_containerEntered is
// set only after the window was confirmed, and both the store and FinishRequest rely on it to know
// that code and name are meant for this weighing.
bool TWeighingController::askContainerData(int WeighingId)
{
    if (!m_options->WorkWithCointainer || m_record->WeighingTypeId != m_options->DefCointainer)
        return true;
    m_containerCode.clear();
    m_containerName.clear();
    if (!Hooks.ContainerData || !Hooks.ContainerData(WeighingId, m_containerCode, m_containerName))
        return false;
    m_containerEntered = true;
    return true;
}

// The last checks before storing or measuring, split by kind. They can open several questions and
// windows, so they come after everything that can refuse without asking about the load or the
// container.
bool TWeighingController::checksOfKind(int RequestMode, const TKindDecision &Kind)
{
    const bool scale = RequestMode == RequestScale;
    auto applyComplex = [this] {
        // Switched off first so that the state of an earlier request does not carry over. It goes
        // on again only for an undivided record with the option set and the box ticked.
        m_options->StartComplexWeighing(false);
        if (!m_record->IsDivided() && m_options->CmplWgt && Hooks.ComplexBox && Hooks.ComplexBox())
            m_options->StartComplexWeighing(true);
    };
    if (Kind.New && Kind.Single) {
        m_options->StartComplexWeighing(false);
        const TScaleOptions &so = *m_options->Scales[size_t(ScaleNumber() - 1)];
        // For a single weighing the tare is held against the scale's minimum: with a minimum of
        // 400 a tare of 380 is refused and 400 passes.
        if (scale && so.MinWeight > m_record->VehicleTare)
            return refuseAt(FormatText(strtxtMinWeight, {so.MinWeight}), -1, FocusTare);
        if (scale && !checkVehicleMaxLoad(0))
            return false;
        if (scale)
            applyComplex();
        if (scale && m_options->WarningSngl) {
            TDateTime date = 0;
            if (Facts.StoredTareDate(m_record->CarNumber, date) && date > 0) {
                const qint64 days = DelphiToQDateTime(date).date().daysTo(QDate::currentDate());
                // The warning starts on the limit day itself: with 30 days a tare stored 30 days
                // ago asks and one of 29 days does not. The age is that of the vehicle's stored
                // tare, found by its number, even when another tare was typed.
                if (days >= m_options->WarningDays &&
                    !sidewin::Ask(FormatText(strtxtDateOfTareIsOld,
                                             {ScaleKind() == 1 ? strtxtTrainWarning : strtxtVehicleWarning,
                                              m_record->CarNumber, m_options->WarningDays,
                                              m_options->WarningDays == 1 ? strtxtOneDay : strtxtDays}))) {
                    LastRefusal = strtxtDateOfTareIsOld;
                    return false;
                }
            }
        }
        return RequestMode == RequestManualPieces || askContainerData(0);
    }
    if (Kind.First()) {
        if (scale) {
            if (!checkVehicleMaxLoad(0))
                return false;
            applyComplex();
        }
        if (!m_options->DoubleWeight)
            return refuse(strtxtNoDoubleMeasure, 0);
        return askContainerData(0);
    }
    // second weighing
    const TScale *s = Scale();
    // Both weighings must come from the same kind of scale. A truck scale accepts first weighings
    // with either of the two truck letters; otherwise the letters must be equal.
    const bool sameKind = (s->IsTruckScale() && m_record->IsScaleKindSOrO()) || s->GetKindLetter() == m_record->ScaleKind;
    if (!sameKind) {
        LastRefusal = strtxtDifferentTypeOfScale;
        if (Hooks.BigMessage)
            Hooks.BigMessage(strtxtDifferentTypeOfScale);
        else
            sidewin::Warn(strtxtDifferentTypeOfScale);
        return false;
    }
    if (scale) {
        if (!checkVehicleMaxLoad(0))
            return false;
        applyComplex();
    }
    return askContainerData(LoadedFirstId);
}

// Entry point of a request. A scale request usually returns while the measurement still runs; the
// window then calls the save, AfterWeighingSaved and FinishRequest in that order. m_measuring
// keeps other requests out until FinishRequest.
void TWeighingController::DoMeasure(int RequestMode)
{
    // A window that was not built completely, or a request still running, never weighs.
    if (!Ready || m_running || m_measuring || m_storing || !m_options)
        return;
    m_running = true;
    // Clears m_running on every way out of the function. The typed-mass path takes the flag away
    // from it, because its store may end after the return and the callback then clears m_running
    // itself.
    struct TDone
    {
        bool *Flag;
        ~TDone()
        {
            if (Flag)
                *Flag = false;
        }
    } done{&m_running};
    LastRefusal.clear();
    Steps.clear();
    if (!stepA(RequestMode))
        return;
    // Everything belonging to one request is reset before the checks. An id left from the last
    // weighing would make saveMeasured report success without storing anything.
    m_storedId = 0;
    m_storedContainerId = 0;
    m_afterDone = false;
    m_containerEntered = false;
    m_containerCode.clear();
    m_containerName.clear();
    m_positionOverridden = false;
    m_requestMode = RequestMode;

    TKindInput in;
    in.SelectedMode = Entry.SelectedMode;
    in.RequestMode = RequestMode;
    in.FirstLoaded = LoadedFirstId > 0;
    in.SmallScale = SmallScale();
    in.TareKg = Entry.TareKg;
    in.SingleOnly = m_options->SingleWeight && !m_options->DoubleWeight;
    TKindDecision kind = DecideWeighingKind(in);
    // For a new mass of a stored weighing the kind comes from the record and not from the window's
    // entries. The record is also not filled again, so the scale and input checks below are passed
    // over.
    if (MassUpdateId > 0) {
        kind.New = m_record->WeighingKind != TWeighingItem::KindSecond;
        kind.Single = m_record->WeighingKind == TWeighingItem::KindSingle;
    }

    bool go = true;
    if (MassUpdateId <= 0) {
        if (kind.New && !kind.Single && LoadedFirstId > 0)
            LoadedFirstId = 0; // a first weighing completes nothing
        go = completeRecord(RequestMode, kind);
        if (go && RequestMode == RequestScale)
            go = checksOfScaleMode(kind);
        // Must come before validateInput, which refuses an empty number. On a small scale there
        // need be no vehicle, and the placeholder lets such a weighing through.
        if (go && SmallScale() && Entry.Plate.trimmed().isEmpty())
            Entry.Plate = NoValueText;
        if (go)
            go = validateInput(kind);
        // A preview ends here with the record filled and checked but before the customer, load and
        // container questions. Nothing is stored, and FinishRequest is not needed.
        if (go && RequestMode == RequestPreview) {
            if (Hooks.PreviewReceipt)
                Hooks.PreviewReceipt(*m_record);
            return;
        }
    }
    go = go && checksForEveryMode(RequestMode, kind) && checksOfKind(RequestMode, kind);
    m_measureKind = MeasureKindOfRecordKind(kind.RecordKind());
    // FinishRequest also runs after a refusal. With no stored id it only ends the measuring state
    // and reports the transit count, so the operator's entries stay.
    if (!go) {
        FinishRequest();
        return;
    }
    if (RequestMode == RequestManualMass || RequestMode == RequestManualPieces) {
        // A typed mass goes straight to the store as a manual weighing; the request
        // runs until the store has ended, which may be after this call.
        done.Flag = nullptr;
        StartSaveMeasuredWeighing(m_measureKind, -1, MassUpdateId, true, [this](bool Stored) {
            if (Stored)
                AfterWeighingSaved();
            FinishRequest();
            m_running = false;
        });
        return;
    }
    // Set before the hook is called, so that a measurement which already ends inside the call
    // finds the request marked as running. If the measurement does not start, the flag is taken
    // back and the request ends.
    m_measuring = true;
    if (!Hooks.StartMeasurement || !Hooks.StartMeasurement(m_measureKind, MassUpdateId)) {
        m_measuring = false;
        FinishRequest();
    }
}

bool TWeighingController::SaveMeasuredWeighing(int MeasureKind, int AlibiNumber, int UpdateId, bool Manual)
{
    bool stored = false;
    // The callback writes to a local variable by reference. That holds only because a store not
    // run beside the window has ended when the call returns; with the beside flag set the variable
    // could be gone.
    saveMeasured(MeasureKind, AlibiNumber, UpdateId, Manual, false, [&stored](bool Stored) { stored = Stored; });
    return stored;
}

void TWeighingController::StartSaveMeasuredWeighing(int MeasureKind, int AlibiNumber, int UpdateId, bool Manual,
                                                    std::function<void(bool Stored)> Done)
{
    saveMeasured(MeasureKind, AlibiNumber, UpdateId, Manual, true, std::move(Done));
}

// Builds the request from the record and the chosen mass and passes it to the store, or to the
// updater when UpdateId is given. Done hears false for a refusal and otherwise the outcome, which
// may come after this function has returned when Beside is set.
void TWeighingController::saveMeasured(int MeasureKind, int AlibiNumber, int UpdateId, bool Manual, bool Beside,
                                       std::function<void(bool Stored)> Done)
{
    auto tell = [&Done](bool Stored) {
        if (Done)
            Done(Stored);
    };
    if (!m_options || MeasureKind < MeasureFirst || MeasureKind > MeasureSingle || m_storing) {
        tell(false);
        return;
    }
    // The id is set by storeEnded and cleared by the next request, so a repeated confirmation of
    // the same weighing is answered with success.
    if (m_storedId > 0) {
        tell(true); // one store per request: a second confirmation stores nothing more
        return;
    }
    TWeighingItem &r = *m_record;
    const TScale *s = Scale();
    const bool complex = m_options->CmplWgt && m_options->ComplexWeighingActive;
    m_complexStored = complex;
    TWeighingRequest q;
    q.Manual = Manual;
    q.Stable = true;
    q.CompanyId = r.CompanyId;
    q.ScaleNumber = ScaleNumber();
    q.ScaleDbId = s ? s->DatabaseId : r.ScaleDbId;
    q.ScaleKindLetter = r.ScaleKind;
    q.StationName = m_options->CompStationName;
    q.AlibiNumber = AlibiNumber;
    q.CarNumber = r.CarNumber;
    q.TrailerNumber = r.TrailerNumber;
    double m = 0;
    // The source of the mass is chosen in this order: the typed mass, the axle total, the sum of a
    // complex weighing, the plain reading. The indicator's own mass and time are added only for
    // the axle total and the plain reading.
    if (Manual) {
        m = r.PresetMass.ToDouble();
        q.PieceCount = r.PieceCount;
        q.PieceMass = r.PieceMass;
    } else if (s && (s->Kind == 2 || s->ProtocolCode == 75)) {
        m = Facts.AxleDynamicTotal();
        indicatorValues(q);
    } else if (complex) {
        m = m_options->ComplexWeighingTotal;
    } else {
        m = m_options->CurrentMass;
        indicatorValues(q);
    }
    if (m == NoReading) {
        refuse(strtxtWeighingNoValidMass, 1);
        tell(false);
        return;
    }
    q.Mass = m;
    // The mass of the record: a typed one as typed, a reading with its digits.
    const TDecimal mass = Manual ? r.PresetMass : readingOf(m);
    const TDecimal tare = r.MeasureMode == RequestManualPieces ? TDecimal() : r.VehicleTare;
    q.Tare = tare;
    q.DeclaredMass = r.DeclaredMass;
    q.WeighingTypeId = r.WeighingTypeId;
    q.UserId = CurrentUser ? CurrentUser->Id : 0;
    if (m_containerEntered && m_options->WorkWithCointainer) {
        q.ContainerCode = m_containerCode;
        q.ContainerName = m_containerName;
    }
    if (UpdateId > 0) {
        // The stored rows get the new mass through the weighing list's edits.
        TWeighingStoreResult res;
        if (!updateStoredMass(MeasureKind, AlibiNumber, mass, tare, res)) {
            tell(false);
            return;
        }
        tell(storeEnded(MeasureKind, Manual, mass, tare, m, res));
        return;
    }
    if (MeasureKind == MeasureSingle)
        q.Net = netOf(tare, mass);
    // Beside the window a store that must try again goes on from the event loop: the
    // window hears that it runs, and the request goes on when it has ended. Otherwise
    // it has ended when the call returns.
    m_storing = true;
    // The values are captured by copy because the callback may run after this function has
    // returned. m_storing has to be cleared before the rest: Done can lead to FinishRequest and
    // ClearData, and ClearData does nothing while a store runs.
    auto ended = [this, MeasureKind, Manual, mass, tare, m, Done](const TWeighingStoreResult &res) {
        m_storing = false;
        if (std::exchange(m_storeToldRunning, false) && Hooks.StoreRunning)
            Hooks.StoreRunning(false);
        const bool stored = storeEnded(MeasureKind, Manual, mass, tare, m, res);
        if (Done)
            Done(stored);
    };
    const auto kind = MeasureKind == MeasureSingle  ? TModuleDoubleWeight::skSingle
                      : MeasureKind == MeasureFirst ? TModuleDoubleWeight::skFirst
                                                    : TModuleDoubleWeight::skSecond;
    Module()->StoreWeighing(kind, r, q, !Beside, ended);
    // If the store ended inside the call, the callback has already cleared m_storing and the
    // window hears nothing. Only a store still running is announced, and m_storeToldRunning makes
    // sure that the matching end is reported once.
    if (m_storing) {
        m_storeToldRunning = true;
        if (Hooks.StoreRunning)
            Hooks.StoreRunning(true);
    }
}

// Shared end of a new store and of a mass update. On success it carries the id, masses and net
// into the record and shows them. The net given by the store is used when positive, otherwise it
// is computed: an entry of 30500 and an exit of 12000 give 18500.
bool TWeighingController::storeEnded(int MeasureKind, bool Manual, const TDecimal &mass, const TDecimal &tare,
                                     double m, const TWeighingStoreResult &res)
{
    TWeighingItem &r = *m_record;
    const TScale *s = Scale();
    step("store");
    if (!res.Stored) {
        // Nothing is stored: the operator learns why, the record is as before and
        // nothing that follows a weighing runs.
        m_storedId = 0;
        m_storedContainerId = 0;
        // A store whose answer was lost is not called failed: it is not known yet.
        refuse(res.Unknown ? res.Reason : FormatText(strtxtWeighingNotStored, {res.Reason}), 1);
        return false;
    }
    m_storedId = res.Id;
    m_storedContainerId = res.ContainerId;
    r.IsStored = true;
    m_options->SetCurrentWeighingId(res.Id);
    // Stored, but the numbering did not get through in time: the next numbering of any
    // station numbers it; until then no receipt is printed without its number.
    m_numberPending = res.NumberPending;
    if (m_numberPending)
        sidewin::Warn(FormatText(strtxtWeighingNumberPending, {res.DatabaseError}));
    if (MeasureKind == MeasureSingle) {
        r.EntryMass = mass;
        r.NetMass = res.Net > 0 ? res.Net : netOf(tare, mass);
        if (Hooks.ShowMasses)
            Hooks.ShowMasses(mass, tare, r.NetMass, TWeighingItem::KindSingle);
    } else if (MeasureKind == MeasureFirst) {
        r.EntryMass = mass;
        if (Hooks.ShowMasses)
            Hooks.ShowMasses(mass, -1, -1, TWeighingItem::KindFirst);
    } else {
        r.ExitMass = mass;
        r.NetMass = res.Net > 0 ? res.Net : netOf(r.EntryMass, mass);
        if (Hooks.ShowMasses)
            Hooks.ShowMasses(r.EntryMass, mass, r.NetMass, TWeighingItem::KindSecond);
    }
    if (m_positionOverridden)
        Module()->LogScaleProtectOverride(res.Id, r.WeighingKind,
                                          MeasureKind == MeasureSecond ? QString() : r.CarNumber, m);
    if (!Manual && Hooks.SavePhotos) {
        step("photos");
        Hooks.SavePhotos(ScaleNumber() - 1, res.Id, MeasureKind == MeasureFirst ? 1 : 2);
    }
    // A typed mass is no weighing of the scale: its minimum time and unloading
    // still count from the scale's last measured weighing.
    if (!Manual && s && s->Trans)
        m_options->RecordScaleWeighing(s->DatabaseId, res.Id, r.WeighingKind);
    return true;
}

// Adds only values above 0, so a request keeps its defaults when the indicator has confirmed no
// mass or gave no time.
void TWeighingController::indicatorValues(TWeighingRequest &Request) const
{
    const TScale *s = Scale();
    if (!s || !s->Trans)
        return;
    // The indicator's own mass and time of the confirmed weighing.
    if (s->Trans->ConfirmedWeight > 0)
        Request.IndicatorMass = s->Trans->ConfirmedWeight;
    if (s->Trans->AlibiEntry.StampTime > 0)
        Request.IndicatorDate = s->Trans->AlibiEntry.StampTime;
}

// Gives the stored weighing a new mass. For a first weighing only the first mass is sent, for a
// second one the kept entry mass and the new exit mass, for a single one the new mass and the
// tare. Result is filled only on success; a failure is reported here, because saveMeasured then
// does not call storeEnded.
bool TWeighingController::updateStoredMass(int MeasureKind, int AlibiNumber, const TDecimal &Mass,
                                           const TDecimal &Tare, TWeighingStoreResult &Result)
{
    TWeighingItem &r = *m_record;
    const TMassUpdater &updater = WeighingMassUpdater();
    if (!updater) {
        refuse(strtxtWeighingMassNotUpdated, 0);
        return false;
    }
    TMassUpdateRequest u;
    u.Options = m_options;
    u.Record = &r;
    u.RecordKind = RecordKindOfMeasureKind(MeasureKind);
    u.AlibiNumber = AlibiNumber;
    u.UserId = CurrentUser ? CurrentUser->Id : 0;
    u.WeighingTypeId = r.WeighingTypeId;
    if (MeasureKind == MeasureFirst) {
        if (r.EntryDate == 0)
            r.EntryDate = NowDelphi();
        u.Mass1 = Mass;
    } else if (MeasureKind == MeasureSecond) {
        u.Mass1 = r.EntryMass;
        u.Mass2 = Mass;
    } else {
        u.Mass1 = Mass;
        u.Mass2 = Tare;
    }
    QString error;
    const int id = updater(u, error);
    if (id <= 0) {
        step("store");
        // Nothing changed: the stored weighing is as it was and the operator learns why.
        m_storedId = 0;
        m_storedContainerId = 0;
        refuse(FormatText(strtxtWeighingNotStored, {error}), 1);
        return false;
    }
    Result.Stored = true;
    Result.Id = id;
    Result.Net = MeasureKind == MeasureSecond ? netOf(r.EntryMass, Mass)
                 : MeasureKind == MeasureSingle ? netOf(Tare, Mass)
                                                : TDecimal();
    return true;
}

// Offers the tare of the finished weighing for the vehicle's stored tares. It leaves without a
// question when the options do not ask for it or no positive tare was found.
void TWeighingController::tareStep(int WeighingId, bool TwoTares)
{
    if (!m_options->SingleWeight || !m_options->SaveTaraAfterWgt)
        return;
    TMinTareRec t;
    Module()->GetTareValues(WeighingId, 0, t);
    const TDecimal tare = t.MinTare;
    if (tare <= 0)
        return;
    // A tare taken from the vehicle's stored tares was not measured now: storing it
    // again would give the old tare a new date.
    if (m_record->WeighingKind == TWeighingItem::KindSingle && m_tareFromTable)
        return;
    const QString plate = m_record->CarNumber.trimmed();
    const QString trailer = m_record->TrailerNumber.trimmed();
    // A vehicle and its trailer weighed one after the other in one complex weighing: the
    // two detail lines are their two tares.
    const auto &lines = m_record->Details.Lines;
    // Two tares need a trailer number and exactly two stored detail lines of a complex weighing.
    // If one of these is missing, the whole tare is stored for the vehicle alone.
    const bool two = TwoTares && m_complexStored && !trailer.isEmpty() && lines.size() == 2 && lines[0]->Id > 0 &&
                     lines[1]->Id > 0;
    if (!m_options->AutoSaveTaraAfterWgt &&
        !sidewin::Ask(FormatText(ScaleKind() == 1 ? strtxtSaveNewTaraTrain : strtxtSaveNewTara,
                                 {qint64(tare.Round(0).WholePart()), two ? plate + QLatin1Char('/') + trailer : plate})))
        return;
    step("tare");
    // A line without a positive tare is passed over. A failed store is reported but does not stop
    // the second vehicle, and the weighing itself stays stored.
    auto store = [this](const QString &Vehicle, const TMinTareRec &Values) {
        if (Values.MinTare <= 0)
            return;
        TVehicleTareRequest req;
        req.CarNumber = Vehicle;
        req.AlibiNumber = Values.DsdNumber;
        req.Tare = Values.MinTare;
        req.IndicatorTare = Values.MeterTare > 0 ? Values.MeterTare : TDecimal();
        req.TareDate = Values.TareDate;
        req.IndicatorDate = Values.MeterDate > 0 ? Values.MeterDate : 0;
        req.ScaleNumber = m_record->ScaleDbId;
        if (Tickets()->AddVehicleTare(req) <= 0)
            sidewin::Error(FormatText(strtxtTareNotStored, {Vehicle}));
    };
    if (!two) {
        store(plate, t);
        return;
    }
    // The order of the lines decides who gets which tare: the first line belongs to the vehicle
    // and the second to the trailer.
    for (size_t i = 0; i < 2; ++i) {
        TMinTareRec line;
        Module()->GetTareValues(WeighingId, lines[i]->Id, line);
        store(i == 0 ? plate : trailer, line);
    }
}

// Updates the data set used for the weighing, or offers a new one when the number is not known
// yet. If the number has a data set but the weighing was made without one, card.Id stays unset and
// nothing is changed.
void TWeighingController::saveDataSetAfterWeighing()
{
    const TWeighingSingleItem *part = m_record->GetFirstActivePart();
    if (SmallScale() || !m_options->Assembly || !part)
        return;
    TModuleCard *cards = EnsureModuleCard();
    if (!cards)
        return;
    const QString plate = m_record->CarNumber.trimmed();
    if (plate.isEmpty() || plate == NoValueText)
        return; // nothing to know the vehicle by
    TCardRec card;
    const bool existing = cards->FindCardByPlate(plate) > 0;
    // Loaded before the fields below are written over it, so values that a weighing does not carry
    // are kept when the data set is stored again.
    if (existing && m_record->CardId > 0)
        cards->LoadCardById(m_record->CardId, card);
    card.PlateNumber = plate;
    card.TrailerNumber = m_record->TrailerNumber.trimmed();
    card.CompanyId = m_record->CompanyId;
    card.ReceiptIssue = m_record->WeighingTypeId;
    card.AxleTypeId = m_record->AxleType.Id;
    card.CustomerId = part->CustomerId > 0 ? part->CustomerId : 1;
    card.DeclaredNet = m_record->DeclaredMass;
    // The part counts its tabs from 1 and the data set from 0. Tabs not in use are left out, so
    // the loaded data set keeps its value for them.
    for (int i = 0; i < TWeighingSingleItem::TabCount; ++i)
        if (const TWeighingTab &t = part->Tab(i + 1); t.TabInUse)
            card.TabId[size_t(i)] = t.TabId;
    for (int i = 0; i < TWeighingSingleItem::InfoCount; ++i)
        if (const TWeighingInfo &info = part->Info(i + 1); info.InfoInUse)
            card.Info[size_t(i)] = m_options->AssemblyIsUpdOnlyDict ? QString() : info.InfoValue;
    if (existing) {
        // Only the data set the weighing was made with is brought up to date.
        if (m_options->AssemblyIsAutoUpdate && card.Id > 0) {
            step("dataset");
            if (cards->AddCard(card, nullptr) <= 0)
                sidewin::Error(FormatText(strtxtDataSetNotStored, {plate}));
        }
        return;
    }
    const int kind = ScaleKind();
    if (!sidewin::Ask(FormatText(kind == 0 || kind == 2 ? strtxtQuestionAssemblyTruck : strtxtQuestionAssemblyTrain,
                                 {plate})))
        return;
    // A new data set weighs at the terminals as the first terminal assigns new vehicles.
    if (const TDadeLCD *lcd = m_options->Terminals[0].get(); lcd && lcd->Config) {
        card.SingleMode = lcd->Config->LCD_NoAssemblySingle;
        card.DoubleMode = lcd->Config->LCD_NoAssemblyDouble;
        card.TareMode = lcd->Config->LCD_NoAssemblyTare;
    }
    step("dataset");
    if (cards->AddCard(card, nullptr) <= 0)
        sidewin::Error(FormatText(strtxtDataSetNotStored, {plate}));
}

// A positive id prints that one weighing, 0 prints nothing, and a negative id prints one receipt
// for each active part with a stored id. Nothing is printed while the number of the weighing is
// pending. Refusing the paper print does not stop the PDF.
void TWeighingController::printReceipt(int WeighingId, int RecordKind)
{
    if (WeighingId == 0 || (Facts.CompositionScale && Facts.CompositionScale()) || m_numberPending)
        return;
    const bool first = RecordKind == TWeighingItem::KindFirst;
    TReceiptPrintRequest req;
    req.Options = m_options;
    req.SavePdf = first ? m_options->PdfAutoGen1 : m_options->PdfAutoGen2;
    req.Copies = std::max(1, first ? m_options->PrintInCopy : m_options->PrintOutCopy);
    bool boxed = false;
    // When the window's print box gives an answer it replaces the option, and the operator is not
    // asked a second time.
    if (Hooks.PrintBox && Hooks.PrintBox(first, req.Print)) {
        boxed = true;
    } else {
        req.Print = first ? m_options->PrintIn : m_options->PrintOut;
    }
    if (req.Print && !boxed && !m_options->PrintAuto && !sidewin::Ask(strtxtCanI_Print))
        req.Print = false;
    if (!req.Print && !req.SavePdf)
        return;
    auto printOne = [&](int id) {
        if (m_options->IsWeighClosing && (!Facts.BookingId || Facts.BookingId(id) <= 0))
            return;
        req.WeighingId = id;
        step("receipt");
        PrintWeighingReceipt(req);
    };
    if (WeighingId > 0) {
        printOne(WeighingId);
        return;
    }
    for (int i = 0; i < m_record->GetActivePartCount(); ++i)
        if (const int id = m_record->GetActivePart(i)->Id; id > 0)
            printOne(id);
}

// Runs the steps that follow a successful store and needs the record as the store left it.
// m_afterDone is set before the first step, so another call during a question does nothing.
void TWeighingController::AfterWeighingSaved()
{
    const int id = m_storedId;
    if (id <= 0 || m_afterDone)
        return;
    m_afterDone = true; // one receipt per weighing, whoever calls
    const int kind = m_record->WeighingKind;
    if (GrainAnalysisDue(*m_options, kind)) {
        step("grain");
        WaitForGrainAnalysis(nullptr, id, m_options);
    }
    if (SmallScale() || !m_options->MultiWeight) {
        if (kind == TWeighingItem::KindSecond || kind == TWeighingItem::KindSingle) {
            tareStep(id, true);
            saveDataSetAfterWeighing();
        }
        printReceipt(-1, kind);
        return;
    }
    // At a station with multiple weighings a first weighing ends here, without tare, data set or
    // receipt.
    if (kind == TWeighingItem::KindFirst)
        return;
    TMultiWeightCheck info;
    if (ModuleCommonDB)
        ModuleCommonDB->GetMultiWeighingInfo(id, info);
    // A weighing of a multiple weighing asks whether it was the vehicle's last; any other
    // starts one when the side frame's box is ticked.
    bool goOn = false;
    // The question is whether this was the last weighing, so a yes ends the multiple weighing and
    // a no goes on with it.
    if (info.IsMultiWeighing)
        goOn = !sidewin::Ask(FormatText(ScaleKind() == 1 ? strtxtIfMultiWeghtTrain : strtxtIfMultiWeghtCar,
                                        {m_record->CarNumber}));
    else
        goOn = Hooks.MultiWeighingBox && Hooks.MultiWeighingBox();
    if (goOn) {
        // The weighing becomes (or stays) part of a multiple weighing. What comes back is
        // the multiple weighing's entry, not a weighing: the receipt and the program's
        // last weighing stay this weighing's.
        step("multi");
        if (Module()->AddToMultiWeighing(id) > 0)
            printReceipt(-1, kind);
        return;
    }
    // The vehicle's last weighing of the multiple weighing is recorded for its data set.
    if (TModuleCard *cards = EnsureModuleCard())
        cards->SaveCardProduct(0, 0, 0, 1, 0, id);
    tareStep(id, false);
    saveDataSetAfterWeighing();
    // After the last weighing of a multiple one the receipt is printed for its first weighing's
    // id, and not at all if this is the main weighing. A weighing outside a multiple one prints
    // its own parts.
    if (!info.IsMultiWeighing)
        printReceipt(-1, kind);
    else if (!info.IsMainWeighing && info.FirstWeighingId > 0)
        printReceipt(info.FirstWeighingId, kind);
}

// Ends every request that got past the first tests, stored or refused. The id is copied first, and
// the steps that read the record stand before the reset, because ClearData empties both.
void TWeighingController::FinishRequest()
{
    m_measuring = false;
    const int id = m_storedId;
    if (id > 0) {
        bool box1 = false, box2 = false;
        if (m_requestMode == RequestScale && Hooks.OuterPrinterBoxes && Hooks.OuterPrinterBoxes(box1, box2)) {
            const int printer = ChooseOuterPrinter(*m_options, m_record->WeighingKind, box1, box2);
            if (printer >= 0) {
                step("outer");
                PrintOuterTicket(m_options, printer, id);
            }
        }
        if (m_measureKind == MeasureSecond || m_measureKind == MeasureSingle) {
            step("export");
            if (Hooks.ExportWeighing)
                Hooks.ExportWeighing(m_record->ScaleDbId, id);
            if (m_options->KPO_En && m_options->WasteShowAfterWeighing && Hooks.OpenWasteCard) {
                step("waste");
                Hooks.OpenWasteCard(id);
            }
            if (StockConfirmationDue(*m_options) && StockConfirmation()) {
                step("stock");
                StockConfirmation()(nullptr, id, m_options);
            }
        }
        if (m_containerEntered && m_options->WorkWithCointainer) {
            // The container of the weighing (stored with it), and after a second or
            // single weighing whether it was taken or returned.
            step("container");
            // The store may have created the container already; it is added here only if it gave
            // no id. The conditions below run in order and stop at the first no, so the warning
            // appears only when the operator confirmed the movement and storing it failed.
            const int box = m_storedContainerId > 0 ? m_storedContainerId
                                                    : Module()->AddContainerBox(id, m_containerCode, m_containerName);
            bool taken = false;
            if (box > 0 && (m_measureKind == MeasureSecond || m_measureKind == MeasureSingle) &&
                sidewin::Ask(FormatText(strtxtCointainerSaved, {m_containerName, m_record->CarNumber})) &&
                Hooks.ContainerMovement && Hooks.ContainerMovement(m_containerName, taken) &&
                Module()->AddContainerMovement(id, box, taken ? 1 : 0) <= 0)
                sidewin::Warn(QStringLiteral("Pobranie/zwrot kontenera nie zostało zapisane."));
        }
        // The control module's lights show the vehicle that it is weighed until it has
        // left the scale.
        if (TDadeCard *module = m_options->DadeCard.get(); module && module->Active && module->ProgramCode == 7) {
            step("module");
            module->LightState = 3;
        }
        if ((m_requestMode == RequestScale || m_requestMode == RequestManualMass) &&
            m_options->CurrentMass > VehicleLeftBelowKg) {
            step("lights");
            if (Hooks.SignalWeighingFinished)
                Hooks.SignalWeighingFinished(ScaleNumber() - 1, m_measureKind, id);
        }
        if (m_requestMode != RequestPreview) {
            step("reset");
            ClearData(true);
        }
    }
    step("transit");
    if (Hooks.TransitCountChanged)
        Hooks.TransitCountChanged(Facts.CountOpenFirstWeighings());
}

// Brings the record, the ids and the entries back to the start, so a loaded first weighing or a
// pending mass update is forgotten too. The window is told last, when it can already read the new
// default weighing type.
void TWeighingController::ClearData(bool ClearAxleMeasurements)
{
    if (m_storing)
        return; // the record belongs to the store that runs
    m_record->Reset(ClearAxleMeasurements);
    if (m_options && m_record->GetFirstActivePart())
        m_record->GetFirstActivePart()->InitTitlesFromOptions(*m_options);
    LoadedFirstId = 0;
    MassUpdateId = 0;
    m_storedId = 0;
    m_storedContainerId = 0;
    m_afterDone = false;
    Entry = TWeighingEntry();
    if (m_options) {
        m_options->StartComplexWeighing(false);
        Entry.WeighingTypeId = m_options->WgtControl ? -2 : m_options->InOutDef;
    }
    if (Hooks.ResetWindow)
        Hooks.ResetWindow();
}

// Returns false without a message when the scale is missing, inactive, not connected or cannot be
// zeroed; only a mass outside the zero band is explained to the operator. True means that the zero
// was requested, not that the indicator has carried it out.
bool TWeighingController::RequestZero()
{
    TScale *s = Scale();
    const int n = ScaleNumber();
    if (!s || !s->Active || !s->IsIndicatorConnected() || !s->CanZeroIndicator())
        return false;
    const double mass = m_options->CurrentMass;
    if (!IsNearZero(mass, m_options->Scales[size_t(n - 1)]->Load)) {
        refuse(FormatText(strtxtWeighingZeroRefused, {ShownMass(m_options, mass)}), 0);
        return false;
    }
    s->RequestZero();
    if (ModuleLogs)
        ModuleLogs->AddLog(0, LogTypeScaleZero, 1, FormatText(strtxtWeighingZeroLog, {n}), ShownMass(m_options, mass),
                           false);
    return true;
}

} // namespace weighwin
