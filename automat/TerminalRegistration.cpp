// The registration of an unattended weighing: entry, exit, single weighing or
// taring, stored through the weighing register with the terminal's own user,
// then everything a finished weighing needs (tickets, photos, events, lights).
#include "automat/modTerminal.h"

#include <QLoggingCategory>

#include <cmath>

#include "core/ModuleCommonDB.h"
#include "core/vykConst.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "devices/cards/modCards.h"
#include "devices/vykCardRead.h"
#include "devices/vykDadeCard.h"
#include "devices/vykDadeLCD.h"
#include "devices/vykOuterPrinter.h"
#include "devices/vykRemoteCtrl.h"
#include "devices/vykTrafficLight.h"
#include "printouts/vykOuterPrinterLink.h"
#include "scale/ScaleTrans.h"
#include "shell/vykWeightClasses.h"
#include "weighing/record/WeighingDbParams.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/sidewin/TransitData.h"
#include "weighing/station/modTicket.h"
#include "weighlist/modWeighList.h"

// Turns a request from an LCD terminal, a card reader or the module's own transit record into a
// stored entry, exit, single weighing or tare. RegisterWeighing copies the transit record, decides
// what the open first weighing and the scale's settings allow, has the weighing stored and hands
// the id to finishRegistration, which sets the final result code and runs the follow-up actions.
// RegisterIndicatorWeighing stores a single weighing from two masses its caller supplies. Both
// lend the shared weighing module a CompleteInTransaction hook for one store, and it has to be
// empty again before another weighing uses that module.
Q_DECLARE_LOGGING_CATEGORY(lcTerminal)

using namespace wdb;

namespace {

TCardRec *deviceCard(const TTerminalDevice &d) { return d.Card(); }

// The part of a new weighing from the transit record.
void fillPart(TWeighingSingleItem &part, const TTranzytRec &t, const TWeightOpt &o, bool titles)
{
    // Titles come from the options only for a part that was just added. A part read back from the
    // database is filled with titles false: it keeps its own titles and takes the info ids from
    // the transit record instead.
    if (titles)
        part.InitTitlesFromOptions(o);
    part.CustomerId = t.CustomerId;
    part.CustomerName = t.CustomerName;
    part.WasteId = t.WasteId;
    // Tab and Info count from 1 while the transit arrays count from 0, so number 1 reads element 0
    // and number TabCount reads the last element.
    for (int n = 1; n <= TTranzytRec::TabCount; ++n) {
        part.Tab(n).TabId = t.TabId[size_t(n - 1)];
        part.Tab(n).TabValue = t.TabValue[size_t(n - 1)];
    }
    for (int n = 1; n <= TTranzytRec::InfoCount; ++n) {
        if (!titles)
            part.Info(n).InfoId = t.InfoId[size_t(n - 1)];
        part.Info(n).InfoValue = t.InfoValue[size_t(n - 1)];
    }
    part.PermitId = t.Permit;
}

} // namespace

// Returns the first weighing the vehicle still has open: the given id, or 0 when the card's time
// ran out and the weighing was closed here. RegisterWeighing takes 0 as a vehicle without an entry
// and stores a new one. A failed read, a missing entry date or a failed closing gives the id back,
// so in doubt the weighing stays open.
int TModuleTerminal::CloseStaleFirstWeighing(int firstWeighingId, int cardMinutes)
{
    bindTransaction(m_transGetTranzyt);
    TDateTime entry = 0;
    const bool read = RunDbOperation(m_transGetTranzyt, false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, m_transGetTranzyt, QStringLiteral("PR_SPRAWDZ_CZAS"));
        setInt(&p, "ID_WAZENIA", firstWeighingId);
        p.ExecProc();
        entry = outDate(&p, QStringLiteral("DATA_WJAZD"));
        return true;
    });
    if (!read || entry <= 0)
        return firstWeighingId;
    // A card of 30 minutes allows 1800 seconds: at 1800 the weighing is still open, at 1801 it is
    // stale. A card with 0 minutes sets no limit. The minutes are widened to 64 bits before the
    // multiplication, so a large value cannot overflow.
    const qint64 elapsed = DelphiToQDateTime(entry).secsTo(QDateTime::currentDateTime());
    // Whole seconds against the card's minutes: a first weighing one second past
    // its card's time is stale.
    if (elapsed > 60 && cardMinutes > 0 && qint64(cardMinutes) * 60 < elapsed) {
        TTransitData transit(nullptr, m_options, m_connection);
        // Only a successful closing may answer 0; otherwise a new entry would be stored beside the
        // one that is still open.
        if (transit.FinishWeighing(firstWeighingId))
            return 0;
    }
    return firstWeighingId;
}

// Runs the permit procedure in the caller's transaction, or in one of its own when none is given.
// The return value is 0 on every path and tells the caller nothing. A blank card number returns
// before the database is touched, which is how a vehicle without a card passes through.
int TModuleTerminal::UpdateCardPermission(const QString &cardNumber, int weighingId, int permit,
                                          TDbTransaction *transaction)
{
    if (cardNumber.trimmed().isEmpty())
        return 0;
    auto call = [&](TDbTransaction *t) {
        TDbStoredProc p;
        PrepareStoredProc(&p, t, QStringLiteral("PR_KARTY_UPDATE_POZWOLENIE"));
        setText(&p, "IDX_KARTY", cardNumber.trimmed().left(50));
        setInt(&p, "ID", weighingId);
        setInt(&p, "ZEZWOLENIE", permit);
        p.ExecProc();
        return true;
    };
    if (transaction) {
        call(transaction); // raises: the caller's store rolls back
        return 0;
    }
    TDbTransaction t;
    bindTransaction(&t);
    RunDbOperation(&t, false, [&] { return call(&t); });
    return 0;
}

// Ends a registration that the scale's settings forbid: code -10, a message with the scale's name
// and two events, the second without text. RegisterWeighing returns straight after it, so no new
// weighing is stored and finishRegistration does not run.
void TModuleTerminal::refuse(TScale &scale, int scaleIndex, int terminalNumber, TResultTerminalWgt &result)
{
    result.Code = -10;
    result.Message = FormatText(strtxtCannotWgtOnSelectedScale, {scale.Name});
    AddEvent(11, result.Message, QString(), QString(), scaleIndex, terminalNumber);
    AddEvent(-1, QString(), QString(), QString(), scaleIndex, terminalNumber);
}

// Kind 2 is a taring and 1 a single weighing; any other value lets the state decide, an entry when
// no first weighing is open and an exit when one is. The result is reset first, so an early return
// leaves it blank or with a code set on the way: -4 for no usable mass, -3 for an open first
// weighing that blocks a single one, -10 for a refusal, 0 when the open weighing cannot be loaded.
void TModuleTerminal::RegisterWeighing(int kind, int scaleIndex, const TTerminalDevice &device,
                                       TResultTerminalWgt &result)
{
    result = TResultTerminalWgt();
    if (!device.IsValid() || scaleIndex < 0 || scaleIndex >= 5 || !m_options)
        return;
    TScale *scale = m_options->ScaleObject(scaleIndex);
    TCardRec *card = deviceCard(device);
    if (!scale || !card)
        return;
    if (!scale->Trans) {
        // No indicator link: no mass to weigh with.
        result.Code = -4;
        return;
    }
    // On a scale without a DSD setting the alibi entry is not read and the number stays -1.
    TAlibiEntry alibi;
    alibi.Number = -1;
    if (scale->DsdSetting > 0)
        alibi = scale->Trans->AlibiEntry;

    // This is a copy: changes made to it below, such as the -1 for tables without a choice, do not
    // reach the device's own record, which finishRegistration reads again.
    TTranzytRec transit = device.Lcd ? device.Lcd->Transit
                          : device.Reader ? device.Reader->Transit
                                          : m_moduleTransit;
    const int terminalNumber = device.TerminalNumber();
    const bool positionConfirmed = device.Lcd && device.Lcd->PositionConfirmed;
    // A long vehicle weighed in two passes at an LCD terminal: the first pass is
    // stored as usual, the second one completes the weighing stored for the first
    // (its masses added up) instead of storing another.
    const TWeighingPass pass = !device.Lcd || !device.Lcd->SplitActive ? TWeighingPass::Whole
                               : device.Lcd->SplitPart == 0          ? TWeighingPass::First
                                                                     : TWeighingPass::Second;
    // Read only on the second pass: Value1 is the id of the weighing to complete and Mass1 the
    // mass of the first pass.
    const TResultTerminalWgt firstPass = pass == TWeighingPass::Second ? device.Lcd->FirstPart : TResultTerminalWgt();
    // The indicator's text is only checked for being a number; the mass itself comes from
    // LastWeight. A text that is no number ends the registration with -4 before anything is
    // stored.
    double value = 0;
    if (!TScaleTrans::ToNumber(scale->Trans->WeightText, value)) {
        result.Code = -4;
        return;
    }
    const double passMass = scale->Trans->LastWeight;
    double mass = passMass;
    // Entry, exit and single weighing count both passes as one mass: 12000 on the first and 9000
    // on the second register 21000. A taring keeps the mass of the pass alone, because vehicle and
    // trailer are tared separately.
    if (pass != TWeighingPass::Whole) {
        // One pass is not the vehicle's weighing: no alibi record for it.
        alibi = TAlibiEntry();
        if (kind != 2)
            mass += firstPass.Mass1;
    }
    // NaN and infinity are stopped before the conversion to a decimal, so neither can reach the
    // record or the request.
    if (!std::isfinite(mass)) {
        result.Code = -4;
        return;
    }
    // The reading (with the first pass's) as the record's exact mass.
    const TDecimal exactMass = TDecimal::FromDouble(mass);
    // The transit record's company wins; 0 means it names none, and the station's own is used.
    const int companyId = transit.EnterpriseId != 0 ? transit.EnterpriseId : m_options->CmpId;
    // An active dictionary table without a choice goes on as -1 instead of 0. The loop starts at
    // 2, so table 1 keeps its 0.
    for (int n = 2; n <= TTranzytRec::TabCount; ++n)
        if (tabActiveFor(n) && transit.TabId[size_t(n - 1)] == 0)
            transit.TabId[size_t(n - 1)] = -1;
    const QString plate = transit.Plate.trimmed();

    // Plate, trailer, company, type and declared mass are written both into this request and into
    // the record below, so a change to one of these fields has to be made in both places.
    TWeighingRequest r;
    r.Manual = false;
    r.Stable = true;
    r.CompanyId = companyId;
    r.ScaleNumber = scale->Number;
    r.ScaleDbId = scale->DatabaseId;
    r.ScaleKindLetter = QStringLiteral("S");
    r.StationName = m_options->CompStationName;
    r.AlibiNumber = alibi.Number;
    r.CarNumber = plate;
    r.TrailerNumber = transit.Trailer.trimmed();
    r.Mass = mass;
    r.IndicatorMass = alibi.Mass;
    r.IndicatorDate = alibi.StampTime;
    r.UserId = TerminalUserId(device);
    r.WeighingTypeId = transit.WeighingTypeId;
    r.DeclaredMass = transit.DeclaredMass;

    TWeighingItem record(m_options);
    record.CardId = card->Id;
    record.CompanyId = companyId;
    record.CarNumber = plate;
    record.TrailerNumber = r.TrailerNumber;
    record.DeclaredMass = transit.DeclaredMass;
    record.WeighingTypeId = transit.WeighingTypeId;

    // An id left at 0 makes finishRegistration report code 0. A kind left at 0 marks a taring,
    // which keeps the id and the masses out of the result.
    int weighingId = 0;
    int weighingKind = 0;
    TDateTime date = 0;
    // The unattended flag and the card's permit go with the weighing, in its own
    // transaction: the store's for a new weighing, the edit's for the second pass
    // that completes one (not for a taring, which stores no weighing).
    const QString cardNumber = card->Id > 0 ? card->CardNumber : QString();
    const int permit = transit.Permit;
    // The card number and permit are captured by value, while the transaction and the id come from
    // the module that calls the hook. The number is empty for a card record without an id;
    // UpdateCardPermission then does nothing and only the unattended flag is set.
    const auto complete = [this, cardNumber, permit](TDbTransaction *t, int id) {
        TDbStoredProc p;
        PrepareStoredProc(&p, t, QStringLiteral("PR_AUTO_SET_FLAGA"));
        setInt(&p, "ID", id);
        p.ExecProc();
        UpdateCardPermission(cardNumber, id, permit, t);
    };
    // Both modules get the hook, because the second pass is stored through the weigh list and the
    // other weighings through the weighing module.
    m_weighings->CompleteInTransaction = complete;
    EnsureWeighList()->CompleteInTransaction = complete;
    // The destructor empties both hooks on every way out, refusals and exceptions included. A hook
    // left behind would write this card's permit to the next weighing stored through the same
    // modules.
    struct TClearHook
    {
        TModuleDoubleWeight &w;
        TModuleWeighList &l;
        ~TClearHook()
        {
            w.CompleteInTransaction = nullptr;
            l.CompleteInTransaction = nullptr;
        }
    } clearHook{*m_weighings, *EnsureWeighList()};

    // The second pass: the weighing stored for the first pass, read back so that its
    // number and dates stay, with the two passes as its detail lines.
    auto loadFirstPass = [&](int detailKind) {
        // The id is tested before the load, so a first pass that stored nothing costs no query. On
        // false the caller leaves the weighing id at 0 and the registration ends with code 0.
        if (firstPass.Value1 < 1 || m_weighings->LoadWeighing(firstPass.Value1, 0, record) != 1 ||
            !record.GetFirstActivePart())
            return false;
        // The data of the second pass replace what the first pass stored; fields not assigned here
        // stay as loaded.
        record.CardId = card->Id;
        record.CompanyId = companyId;
        record.CarNumber = plate;
        record.TrailerNumber = r.TrailerNumber;
        record.DeclaredMass = transit.DeclaredMass;
        record.WeighingTypeId = transit.WeighingTypeId;
        record.ScaleDbId = scale->DatabaseId;
        fillPart(*record.GetFirstActivePart(), transit, *m_options, false);
        // The old detail lines are removed first, so the list starts again with one line for each
        // pass. Their masses add up to the exact mass the callers store, for example 12000 and
        // 9000 for 21000.
        record.Details.Clear();
        record.Details.AddDetail(detailKind, 1, TDecimal::FromDouble(firstPass.Mass1), firstPass.Mass2);
        record.Details.AddDetail(detailKind, 2, TDecimal::FromDouble(passMass), 0);
        return true;
    };
    // Passes the id through. The update calls return only an id, so the current time is taken as
    // the date of the weighing. After a failed update the date stays 0, the reason is logged, and
    // the id below 1 becomes code 0 in finishRegistration.
    auto updated = [&](int id, const char *what) {
        if (id < 1)
            qCWarning(lcTerminal) << what << "second pass not stored:" << EnsureWeighList()->LastError;
        else
            date = QDateTimeToDelphi(QDateTime::currentDateTime());
        return id;
    };

    if (kind == 2) {
        TModuleTicket tickets(nullptr, m_options, m_connection);
        TVehicleTareRequest tare;
        // The trailer of a two-pass vehicle is tared on the second pass.
        tare.CarNumber = pass == TWeighingPass::Second && !r.TrailerNumber.isEmpty() ? r.TrailerNumber : plate;
        tare.Tare = exactMass;
        tare.AlibiNumber = alibi.Number;
        tare.ScaleNumber = 0;
        // The indicator's own reading, with its digits; none when it gave no number.
        if (std::isfinite(alibi.Mass) && alibi.Mass > 0)
            tare.IndicatorTare = TDecimal::FromDouble(alibi.Mass);
        tare.IndicatorDate = alibi.StampTime;
        // The value returned for a taring is tested like an id but names no weighing, which is why
        // the override log gets 0 and the kind stays 0. Without a number to tare nothing is called
        // and the result is code 0.
        weighingId = tare.CarNumber.isEmpty() ? 0 : tickets.AddVehicleTare(tare);
        if (weighingId >= 1 && positionConfirmed)
            logPositionOverride(0, 4, plate, mass, terminalNumber, scaleIndex);
        weighingKind = 0;
    } else if (kind == 1) {
        if (!scale->IsWgtSingle)
            return refuse(*scale, scaleIndex, terminalNumber, result);
        // A vehicle with an entry has to finish it with an exit; a single weighing stored now
        // would leave that entry open behind it.
        if (transit.FirstWeighingId >= 1) {
            result.Code = -3;
            return;
        }
        TDecimal tare = EnsureModuleCard()->GetVehicleTare(plate);
        if (pass == TWeighingPass::Second) {
            // Detail kind 3 marks the passes of a single weighing, as 1 does for an entry and 2
            // for an exit. Kind 5 holds the tares.
            if (loadFirstPass(3)) {
                // The tares of the vehicle and of its trailer, each a detail line.
                record.Details.AddDetail(5, 1, tare, 0);
                if (!r.TrailerNumber.isEmpty()) {
                    // The trailer's tare is added to the vehicle's: 7000 and 5000 make 12000, so a
                    // mass of 21000 leaves a net of 9000.
                    const TDecimal trailerTare = EnsureModuleCard()->GetVehicleTare(r.TrailerNumber);
                    record.Details.AddDetail(5, 2, trailerTare, 0);
                    tare += trailerTare;
                }
                record.WeighingKind = TWeighingItem::KindSingle;
                record.EntryDate = -1;
                record.EntryMass = exactMass;
                record.VehicleTare = tare;
                // The net has no sign: a mass of 11500 against a tare of 12000 gives 500, not
                // -500. A single weighing in one pass is calculated in the same way below.
                record.GetFirstActivePart()->Net = (exactMass - tare).Abs();
                weighingId = updated(EnsureWeighList()->UpdateSingleWeighing(record, 0, exactMass, tare, r.UserId,
                                                                             transit.WeighingTypeId),
                                     "single");
            }
        } else {
            // The new record has no part yet, so one has to be added before fillPart can write to
            // the last one in the list.
            record.AddPart();
            fillPart(*record.Parts.back(), transit, *m_options, true);
            record.WeighingKind = TWeighingItem::KindSingle;
            record.EntryMass = exactMass;
            record.VehicleTare = tare;
            r.Tare = tare;
            r.Net = (exactMass - tare).Abs();
            const TWeighingStoreResult s = m_weighings->DoSingleWeighing(record, r);
            // Stored decides, not Id: a result that was not stored counts as id 0, whatever its Id
            // holds.
            weighingId = s.Stored ? s.Id : 0;
            date = s.Date;
            if (!s.Stored)
                qCWarning(lcTerminal) << "single weighing not stored:" << s.Reason << s.DatabaseError;
        }
        // Logged after the store because the entry carries the weighing's id; a weighing that
        // failed leaves no override behind.
        if (weighingId > 0 && positionConfirmed)
            logPositionOverride(weighingId, 3, plate, mass, terminalNumber, scaleIndex);
        weighingKind = 3;
    } else {
        int open = transit.FirstWeighingId;
        // The second pass has to take the same branch as the first. If the card's time were
        // checked again between the passes, the open weighing could turn into 0, and a vehicle
        // that began an exit would go on as an entry.
        if (open > 0 && pass != TWeighingPass::Second)
            open = CloseStaleFirstWeighing(open, card->Minutes);
        if (open > 0 && !scale->IsWgtSecond && scale->IsWgtFirst) {
            // The scale only takes first weighings. A vehicle with an open first
            // weighing is not given a second one: it is refused, so that no two
            // open first weighings of one vehicle exist.
            return refuse(*scale, scaleIndex, terminalNumber, result);
        }
        // The id is 0 either because the vehicle has no open entry or because
        // CloseStaleFirstWeighing has just closed an expired one; both lead to a new entry.
        if (open <= 0) {
            if (!scale->IsWgtFirst)
                return refuse(*scale, scaleIndex, terminalNumber, result);
            if (pass == TWeighingPass::Second) {
                if (loadFirstPass(1)) {
                    record.WeighingKind = TWeighingItem::KindFirst;
                    record.EntryDate = -1;
                    record.EntryMass = exactMass;
                    weighingId = updated(
                        EnsureWeighList()->UpdateFirstWeighing(record, 0, exactMass, r.UserId, transit.WeighingTypeId),
                        "entry");
                }
            } else {
                record.AddPart();
                fillPart(*record.Parts.back(), transit, *m_options, true);
                record.WeighingKind = TWeighingItem::KindFirst;
                const TWeighingStoreResult s = m_weighings->DoFirstWeighing(record, r);
                weighingId = s.Stored ? s.Id : 0;
                date = s.Date;
                if (!s.Stored)
                    qCWarning(lcTerminal) << "entry weighing not stored:" << s.Reason << s.DatabaseError;
            }
            if (weighingId > 0 && positionConfirmed)
                logPositionOverride(weighingId, 1, plate, mass, terminalNumber, scaleIndex);
            weighingKind = 1;
        } else {
            // Reached only when the scale takes neither first nor second weighings: a scale that
            // takes first ones alone has already refused the vehicle above.
            if (!scale->IsWgtSecond)
                return refuse(*scale, scaleIndex, terminalNumber, result);
            // With automatic types the direction of the change decides: an entry of 8000 and an
            // exit of 20000 give type 1, the reverse gives 0, and equal masses give 1. It replaces
            // the type chosen in the transit record.
            if (m_options->AutoWgtTp)
                r.WeighingTypeId = transit.EntryMass <= exactMass ? 1 : 0;
            if (pass == TWeighingPass::Second) {
                if (loadFirstPass(2)) {
                    // The entry mass of the transit record is used when it is positive, otherwise
                    // the one loaded with the weighing.
                    const TDecimal entryMass = transit.EntryMass > 0 ? transit.EntryMass : record.EntryMass;
                    record.WeighingKind = TWeighingItem::KindSecond;
                    record.ExitDate = -1;
                    record.EntryMass = entryMass;
                    record.ExitMass = exactMass;
                    weighingId = updated(EnsureWeighList()->UpdateDoubleWeighing(record, 0, entryMass, exactMass,
                                                                                 r.UserId, r.WeighingTypeId),
                                         "exit");
                }
            } else {
                // The open weighing is loaded so that the exit completes it. If it cannot be read,
                // nothing is stored and finishRegistration is skipped, so no events or tickets
                // follow.
                if (m_weighings->LoadWeighing(open, 1, record) != 1) {
                    result.Code = 0;
                    return;
                }
                record.CardId = card->Id;
                if (TWeighingSingleItem *p = record.GetFirstActivePart())
                    fillPart(*p, transit, *m_options, false);
                // The numbers come from the loaded entry, so the exit is requested under the
                // plates the vehicle entered with, even if the transit record has others.
                r.CarNumber = record.CarNumber;
                r.TrailerNumber = record.TrailerNumber;
                const TWeighingStoreResult s = m_weighings->DoSecondWeighing(record, r);
                weighingId = s.Stored ? s.Id : 0;
                date = s.Date;
                if (!s.Stored)
                    qCWarning(lcTerminal) << "exit weighing not stored:" << s.Reason << s.DatabaseError;
            }
            if (weighingId > 0 && positionConfirmed)
                logPositionOverride(weighingId, 2, QString(), mass, terminalNumber, scaleIndex);
            weighingKind = 2;
        }
    }
    // Filled after a failed store too, with Value1 below 1. Despite its name, Mass2 carries the
    // date of the weighing.
    if (weighingKind != 0) {
        result.Value1 = weighingId;
        result.Value2 = weighingKind;
        result.Mass1 = mass;
        result.Mass2 = date;
    }
    finishRegistration(kind, weighingKind, weighingId, device, scaleIndex, *scale, mass, pass, result);
}

// Created on first use and then shared, so the hook set in RegisterWeighing and the update that
// needs it meet on the same object.
TModuleWeighList *TModuleTerminal::EnsureWeighList()
{
    if (!m_weighList) {
        m_weighList = std::make_unique<TModuleWeighList>(nullptr, m_options);
        // The second pass of a long vehicle completes the station's own unattended
        // weighing; it is no operator's edit, so no desk user's rights apply.
        m_weighList->HasRight = [](int, int) { return true; };
    }
    return m_weighList.get();
}

// Takes a table number from 1 and answers false outside the range of the options, so callers can
// loop up to the transit record's TabCount without comparing the two counts.
bool TModuleTerminal::tabActiveFor(int n) const
{
    return m_options && n >= 1 && n <= TWeightOpt::DictionaryTableCount &&
           m_options->DictionaryTables[size_t(n - 1)] && m_options->DictionaryTables[size_t(n - 1)]->Active;
}

// Leaves two traces of a position the driver confirmed: one in the scale protection log and one
// among the terminal's events. The kind is 1 for an entry, 2 for an exit, 3 for a single weighing
// and 4 for a taring. An empty resource text is replaced by a fixed one.
void TModuleTerminal::logPositionOverride(int weighingId, int kind, const QString &plate, double mass,
                                          int terminalNumber, int scaleIndex)
{
    m_weighings->LogScaleProtectOverride(weighingId, kind, plate, mass);
    AddEvent(11, strtxtLcdPositionOverridden.isEmpty() ? QStringLiteral("Vehicle position override")
                                                       : strtxtLcdPositionOverridden,
             plate, NowText(), scaleIndex, terminalNumber);
}

// Sets the code the terminal gets: 2 for an entry, 3 for an exit, 4 for a single weighing, 5 for a
// taring. An id below 1 gives 0 and returns before any photo, event or ticket.
void TModuleTerminal::finishRegistration(int kind, int weighingKind, int weighingId, const TTerminalDevice &device,
                                         int scaleIndex, TScale &scale, double mass, TWeighingPass pass,
                                         TResultTerminalWgt &result)
{
    const int terminalNumber = device.TerminalNumber();
    TCardRec *card = deviceCard(device);
    if (weighingId < 1) {
        result.Code = 0;
        return;
    }
    const QString time = NowText();
    const QString plate = device.Lcd ? device.Lcd->Transit.Plate.trimmed()
                          : device.Reader ? device.Reader->Transit.Plate.trimmed()
                                          : m_moduleTransit.Plate.trimmed();
    // The fourth argument is 1 for an entry or a taring and 2 for an exit or a single weighing.
    // The last one is true only for the second pass of a weighing, not of a taring.
    if (SaveScalePhotos)
        SaveScalePhotos(scaleIndex, weighingId, kind == 2, weighingKind == 1 || kind == 2 ? 1 : 2,
                        pass == TWeighingPass::Second && kind != 2);

    // A vehicle weighed at an LCD terminal without a card can get one from the data entered there.
    // It takes an exit or a single weighing and a plate that no card has yet. The second pass is
    // left out, because the first has already been through here.
    if (device.Lcd && pass != TWeighingPass::Second && !device.Lcd->Config->LCD_NoValuesNoAssembly &&
        device.Lcd->Config->LCD_DoUpdateCard &&
        card && card->Id < 1 && (weighingKind == 2 || weighingKind == 3) &&
        EnsureModuleCard()->FindCardByPlate(plate) == 0) {
        const TTranzytRec &t = device.Lcd->Transit;
        const TTerminalConfig &cfg = *device.Lcd->Config;
        TCardRec n;
        n.PlateNumber = plate;
        n.TrailerNumber = t.Trailer.trimmed();
        n.CompanyId = t.EnterpriseId;
        n.ReceiptIssue = t.WeighingTypeId;
        // Where nothing was chosen the card gets id 1, for the customer as for each active table;
        // an inactive table gets 0.
        n.CustomerId = t.CustomerId > 0 ? t.CustomerId : 1;
        for (int i = 0; i < TTranzytRec::TabCount; ++i)
            n.TabId[size_t(i)] = t.TabId[size_t(i)] > 0 ? t.TabId[size_t(i)] : (tabActiveFor(i + 1) ? 1 : 0);
        if (!m_options->AssemblyIsUpdOnlyDict)
            for (int i = 0; i < TTranzytRec::InfoCount; ++i)
                n.Info[size_t(i)] = t.InfoValue[size_t(i)];
        n.SingleMode = cfg.LCD_NoAssemblySingle;
        n.DoubleMode = cfg.LCD_NoAssemblyDouble;
        n.TareMode = cfg.LCD_NoAssemblyTare;
        n.DeclaredNet = t.DeclaredMass;
        EnsureModuleCard()->AddCard(n, nullptr);
    }

    QString doneText;
    int doneIcon = 4;
    if (kind == 2) {
        result.Code = 5;
        doneText = strtxtWgt_Taring_Done;
    } else if (weighingKind == 3) {
        // Single weighings and exits are exported, an entry is not, because its exit mass is still
        // to come.
        if (ModuleCommonDB)
            ModuleCommonDB->ExportWeighing(scale.DatabaseId, weighingId);
        result.Code = 4;
        doneText = strtxtWgt_Single_Done;
    } else if (weighingKind == 1) {
        result.Code = 2;
        doneText = strtxtWgt_1_Done;
    } else {
        if (ModuleCommonDB)
            ModuleCommonDB->ExportWeighing(scale.DatabaseId, weighingId);
        result.Code = 3;
        doneText = strtxtWgt_2_Done;
        doneIcon = 5;
    }
    AddEvent(13, plate, QString(), time, scaleIndex, terminalNumber);
    AddEvent(doneIcon, doneText, QString(), time, scaleIndex, terminalNumber);
    // Fifteen significant digits keep a large mass readable: with the default six, 1234567 would
    // appear as 1.23457e+06.
    AddEvent(-1, strTERMINAL_MASA + QStringLiteral(": ") + QString::number(mass, 'g', 15), QString(), QString(),
             scaleIndex, terminalNumber);
    AddEvent(-1, QString(50, QLatin1Char('-')), QString(), QString(), scaleIndex, terminalNumber);

    // For a taring only the signal and the refresh at the end remain: there is no weighing to
    // print, and a single-use card stays in place.
    if (kind != 2) {
        // A single-use card survives the entry, since the vehicle still needs it for the exit.
        if (card && card->Id > 0 && card->SingleUse && weighingKind != 1)
            EnsureModuleCard()->DeleteCard(card->Id, true);
        TDadeCard *module = m_options->DadeCard.get();
        if (module && module->Active) {
            // The module's programs go on once the weighing is registered (the ROGER
            // program releases the reader of the scale).
            module->Busy = true;
            // Program 12 prints a barcode ticket after an entry and switches an output after an
            // exit or a single weighing.
            if (module->ProgramCode == 12) {
                if (weighingKind == 1) {
                    if (!PrintBarcodeTicket(weighingId))
                        AddEvent(11, QStringLiteral("Błąd podczas drukowania kwitu!"), QString(), time, 0, 0);
                } else {
                    // Takes the first light module able to switch its output and stops there, so
                    // at most one is switched. Output numbers run from 1 to 8 while the arrays
                    // start at 0, so output 3 is element 2. A module whose output is already on is
                    // passed over.
                    for (size_t i = 0; i < m_options->TrafficLights.size(); ++i) {
                        const auto &m = m_options->TrafficLights[i];
                        // A module the station is closing takes no more outputs.
                        const bool closing = m && (m->Closing || (i < m_options->LightModuleClosing.size() &&
                                                                  m_options->LightModuleClosing[i]));
                        if (!m || !m->Active || m->SoftType != 1 || closing)
                            continue;
                        const int out = m->iniBarcodeOutNbr;
                        if (out < 1 || out > 8 || m->Outputs[size_t(out - 1)])
                            continue;
                        TOutputs8 mask{};
                        mask[size_t(out - 1)] = true;
                        m->QueueOutputs(mask, false);
                        break;
                    }
                }
            }
        }
        // The first pass of a two-pass vehicle is no finished weighing: no tickets yet.
        if (PrintReceipt && pass != TWeighingPass::First)
            PrintReceipt(weighingId, weighingKind == 1 ? m_options->PdfAutoGen1 : m_options->PdfAutoGen2);
        if (pass != TWeighingPass::First)
            BuildTerminalPrintout(scaleIndex, terminalNumber, weighingId);
        if (module && module->Active && module->ProgramCode == 15 && pass != TWeighingPass::First) {
            // Terminal 2 uses the second outer printer; any other number falls back to the first.
            const size_t which = terminalNumber == 2 ? 1 : 0;
            TOuterPrinter *p = m_options->OuterPrinters[which].get();
            if (p && p->IsConfigured() &&
                ((weighingKind == 1 && p->IsWgtFirst) || (weighingKind != 1 && p->IsWgtSecond))) {
                // The link is created with the first ticket and kept for each printer, so later
                // tickets reuse it.
                if (!m_outerLinks[which])
                    m_outerLinks[which] = std::make_unique<TOuterPrinterLink>(*p);
                m_outerLinks[which]->SendData(BuildPrinterTicket(weighingId, true));
            }
        }
        if (module && module->Active && module->ProgramCode == 13 && weighingKind == 2 &&
            !m_options->AT06_PrintIP.trimmed().isEmpty())
            PrintAt06Ticket(weighingId);
        // Has to follow BuildTerminalPrintout, which clears and fills the print lines tested here;
        // asked earlier, the terminal would be judged by the lines of the previous ticket.
        if (device.Remote && m_options->Terminals[0] && m_options->Terminals[0]->Config->Active &&
            m_options->Terminals[0]->Answering && !m_options->Terminals[0]->PrintLines.empty())
            m_options->Terminals[0]->RequestCommand(71);
    }
    if (SignalWeighingFinished)
        SignalWeighingFinished(scaleIndex, kind == 2 ? 0 : weighingId, 4);
    if (RefreshTransitCount)
        RefreshTransitCount();
}

// Stores a single weighing without card or plate: the first mass becomes the tare, the second the
// mass of the weighing, and "- - -" stands for the vehicle. The scale number counts from 1, the
// index used for events and photos from 0. Before storing, the minimum time and the unloading of
// the scale are checked; a failed check adds an event and returns false.
bool TModuleTerminal::RegisterIndicatorWeighing(int scaleNumber, TDateTime date, double firstMass, double secondMass)
{
    const int scaleIndex = scaleNumber - 1;
    TScale *scale = m_options ? m_options->ScaleObject(scaleIndex) : nullptr;
    if (!scale)
        return false;
    if (!m_options->IsMinTimeElapsed(scale->DatabaseId)) {
        AddEvent(11, strtxtTime2WeighingError, QString(), QString(), scaleIndex, 1);
        AddEvent(-1, QString(), QString(), QString(), scaleIndex, 1);
        return false;
    }
    if (!m_options->WasScaleUnloaded(scale->DatabaseId)) {
        AddEvent(11, strtxtMass2WeighingError, QString(), QString(), scaleIndex, 1);
        AddEvent(-1, QString(), QString(), QString(), scaleIndex, 1);
        return false;
    }
    try {
        TWeighingItem record(m_options);
        record.AddPart();
        record.Parts.back()->InitTitlesFromOptions(*m_options);
        record.WeighingKind = TWeighingItem::KindSingle;
        TWeighingRequest r;
        r.Manual = false;
        r.Stable = true;
        r.CompanyId = m_options->CmpId;
        r.ScaleNumber = scale->Number;
        r.ScaleDbId = scale->DatabaseId;
        r.ScaleKindLetter = scale->GetKindLetter();
        r.StationName = m_options->CompStationName;
        r.CarNumber = QStringLiteral("- - -");
        r.Mass = secondMass;
        // A first mass of 7200 and a second of 19700 give a net of 12500; the order does not
        // matter to the net, because the sign is dropped.
        r.Tare = decimalOf(firstMass);
        r.Net = (decimalOf(secondMass) - r.Tare).Abs();
        r.UserId = TerminalUserId({});
        r.WeighingTypeId = m_options->InOutDef;
        // Without an indicator link the alibi fields keep their defaults. The weighing is stored
        // all the same, because its masses arrived as arguments, whereas RegisterWeighing needs
        // the link to get a mass.
        if (scale->Trans) {
            r.AlibiNumber = scale->Trans->AlibiEntry.Number;
            r.IndicatorMass = scale->Trans->AlibiEntry.Mass;
            r.IndicatorDate = scale->Trans->AlibiEntry.StampTime;
        }
        // The indicator's own date and the unattended flag are written with the
        // weighing, in its transaction: all of it is stored, or none.
        m_weighings->CompleteInTransaction = [this, date](TDbTransaction *t, int id) {
            m_weighings->SaveManualDates(id, t, date, 0);
            TDbStoredProc p;
            PrepareStoredProc(&p, t, QStringLiteral("PR_AUTO_SET_FLAGA"));
            setInt(&p, "ID", id);
            p.ExecProc();
        };
        const TWeighingStoreResult s = m_weighings->DoSingleWeighing(record, r);
        m_weighings->CompleteInTransaction = nullptr;
        if (!s.Stored) {
            // The reason given by the store comes first; the database's text is used only when
            // there is none.
            const QString reason = s.Reason.isEmpty() ? s.DatabaseError : s.Reason;
            qCWarning(lcTerminal) << "indicator weighing of scale" << scaleNumber << "not stored:" << reason;
            AddEvent(11, reason, QString(), NowText(), scaleIndex, 1);
            return false;
        }
        const QString time = NowText();
        // Photos and receipt follow the single weighing of finishRegistration: argument 2 for the
        // photos and PdfAutoGen2 for the receipt.
        if (SaveScalePhotos)
            SaveScalePhotos(scaleIndex, s.Id, false, 2, false);
        AddEvent(13, QStringLiteral("- - -"), QString(), time, scaleIndex, 1);
        AddEvent(4, strtxtWgt_Single_Done, QString(), time, scaleIndex, 1);
        AddEvent(-1, strTERMINAL_MASA + QStringLiteral(": ") + QString::number(secondMass, 'g', 15), QString(),
                 QString(), scaleIndex, 1);
        AddEvent(-1, QString(50, QLatin1Char('-')), QString(), QString(), scaleIndex, 1);
        if (PrintReceipt)
            PrintReceipt(s.Id, m_options->PdfAutoGen2);
        return true;
    } catch (const EDatabaseError &e) {
        // An exception skips the reset that follows the store, so both handlers empty the hook
        // themselves. Otherwise the next weighing stored through this module would be given this
        // one's date.
        m_weighings->CompleteInTransaction = nullptr;
        qCWarning(lcTerminal) << "indicator weighing of scale" << scaleNumber << "failed:" << e.Message;
        AddEvent(11, e.Message, QString(), NowText(), scaleIndex, 1);
        return false;
    } catch (const std::exception &e) {
        m_weighings->CompleteInTransaction = nullptr;
        qCWarning(lcTerminal) << "indicator weighing of scale" << scaleNumber << "failed:" << e.what();
        AddEvent(11, QString::fromUtf8(e.what()), QString(), NowText(), scaleIndex, 1);
        return false;
    }
}
