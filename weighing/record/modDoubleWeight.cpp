#include "weighing/record/modDoubleWeight.h"

#include "core/vykStationSlot.h"

#include <QHash>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <memory>

#include "core/modUser.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "weighing/record/WeighingDbParams.h"
#include "shell/vykWeightClasses.h"

using namespace wdb;

namespace {

// A commit whose answer was lost with the connection: how often, and how far
// apart, the database is asked whether the weighing went through.
constexpr int kLostAnswerChecks = 4;
constexpr int kLostAnswerPauseMs = 750;

// How often a store runs when other stations keep taking the ticket counter first.
constexpr int TicketCounterAttempts = 8;

// How often, and how far apart, a stored weighing's numbering is tried when the
// numbering could not give its number (each try waits for a running one itself).
constexpr int kNumberingAttempts = 3;
constexpr int kNumberingPauseMs = 200;

// The store met another station's hold on a ticket counter: the row it counted up,
// or the new counter row it made, was committed while this store waited for it.
bool TicketCounterTakenMeanwhile(const EDatabaseError &e)
{
    // Still held after the whole lock wait: told, not waited for again.
    if (e.Message.contains(QLatin1String("lock time-out"), Qt::CaseInsensitive))
        return false;
    if (e.Message.contains(QLatin1String("update conflicts with concurrent update"), Qt::CaseInsensitive) ||
        e.Message.contains(QLatin1String("deadlock"), Qt::CaseInsensitive))
        return e.Message.contains(QLatin1String("NUMERACJA_KWITOW"), Qt::CaseInsensitive) ||
               e.Message.contains(QLatin1String("NUMER_KWITU"), Qt::CaseInsensitive);
    return e.Message.contains(QLatin1String("UX_NUMERACJA_KWITOW_KLUCZ"), Qt::CaseInsensitive);
}

// What a store writes into the record, kept so that a failed store can give the
// record back exactly as the caller handed it over.
struct TRecordSnapshot
{
    struct TPartState
    {
        int Id;
        QString Number;
        TDecimal ResultNet;
        TDateTime ResultDate;
        std::vector<int> DirtIds;
    };
    TDecimal EntryMass, ExitMass, VehicleTare;
    int SplitId = 0;
    std::vector<TPartState> Parts;
    std::vector<std::pair<int, bool>> Details;
    std::vector<int> AxleKinds;

    explicit TRecordSnapshot(const TWeighingItem &r)
        : EntryMass(r.EntryMass), ExitMass(r.ExitMass), VehicleTare(r.VehicleTare), SplitId(r.SplitId)
    {
        for (const auto &p : r.Parts) {
            TPartState s{p->Id, p->Number, p->ResultNet, p->ResultDate, {}};
            for (const auto &d : p->DirtItems)
                s.DirtIds.push_back(d->Id);
            Parts.push_back(s);
        }
        for (const auto &l : r.Details.Lines)
            Details.emplace_back(l->Id, l->Deleted);
        for (const auto &a : r.AxleType.Axles)
            AxleKinds.push_back(a->WeighingKind);
    }
    void Restore(TWeighingItem &r) const
    {
        r.EntryMass = EntryMass;
        r.ExitMass = ExitMass;
        r.VehicleTare = VehicleTare;
        r.SplitId = SplitId;
        for (size_t i = 0; i < r.Parts.size() && i < Parts.size(); ++i) {
            TWeighingSingleItem &p = *r.Parts[i];
            p.Id = Parts[i].Id;
            p.Number = Parts[i].Number;
            p.ResultNet = Parts[i].ResultNet;
            p.ResultDate = Parts[i].ResultDate;
            for (size_t k = 0; k < p.DirtItems.size() && k < Parts[i].DirtIds.size(); ++k)
                p.DirtItems[k]->Id = Parts[i].DirtIds[k];
        }
        for (size_t i = 0; i < r.Details.Lines.size() && i < Details.size(); ++i) {
            r.Details.Lines[i]->Id = Details[i].first;
            r.Details.Lines[i]->Deleted = Details[i].second;
        }
        for (size_t i = 0; i < r.AxleType.Axles.size() && i < AxleKinds.size(); ++i)
            r.AxleType.Axles[i]->WeighingKind = AxleKinds[i];
    }
};

// A failure the database reported as a result rather than an error.
EDatabaseError refusedBy(const QString &procedure, int status)
{
    return EDatabaseError(QStringLiteral("%1 reported status %2").arg(procedure).arg(status));
}

} // namespace

// One store from its first try to its result: what it keeps between its tries.
struct TModuleDoubleWeight::TStoreRun
{
    TStoreRun(TStoreKind kind, TWeighingItem &record, const TWeighingRequest &request, bool synchronous,
              TStoreDone done)
        : Kind(kind), Record(&record), Request(request), Before(record), Synchronous(synchronous),
          Done(std::move(done))
    {
    }
    TStoreKind Kind;
    TWeighingItem *Record;
    const TWeighingRequest Request;
    // The record as the caller handed it over, given back after every failed try.
    const TRecordSnapshot Before;
    // The caller waits for the result: the pauses sleep instead of returning to the
    // event loop.
    const bool Synchronous;
    TStoreDone Done;
    int Attempt = 0;
    int SplitId = 0;
    // The parts committed waiting for their ticket numbers, and the numbering's tries.
    std::vector<TWeighingSingleItem *> Waiting;
    int NumberingAttempt = 0;
    int ContainerId = 0; // the container recorded by the try that committed
    TDbOutcome<bool> Outcome{false, QString(), false};
    TWeighingStoreResult Result;
    // A failed second weighing: the database is asked whether this very request closed it.
    bool AnswerLost = false;
    int Check = 0;
};

QString StoredCarNumber(const QString &carNumber)
{
    const QString t = carNumber.trimmed();
    return t.isEmpty() ? NoValueText : t;
}

TModuleDoubleWeight::TModuleDoubleWeight(QObject *owner, TWeightOpt *options, TDbConnection *connection)
    : QObject(owner), m_options(options), m_connection(connection)
{
    TransDoMeasure = new TDbTransaction(this);
    m_numbering = new TDbTransaction(this);
    TransTranzyt = new TDbTransaction(this);
    QTranzytList = new TDbQuery(this);
}

TModuleDoubleWeight::~TModuleDoubleWeight()
{
    TransDoMeasure->Rollback();
    if (TransTranzyt->Active())
        TransTranzyt->Commit();
}

void TModuleDoubleWeight::bindTransaction(TDbTransaction *transaction)
{
    if (m_connection)
        transaction->SetConnection(m_connection);
    else if (!transaction->Connection())
        InitTransaction(transaction);
    transaction->AutoCommit = false;
    transaction->AutoStop = false;
}

double TModuleDoubleWeight::roundingParam() const
{
    return m_options ? m_options->GetRoundingParam() : 0;
}

// A stored procedure of this module, kept prepared between calls.
static TDbStoredProc *keptProc(QObject *owner, TDbTransaction *transaction, const QString &name)
{
    auto *procs = owner->findChild<TDbStoredProc *>(name, Qt::FindDirectChildrenOnly);
    if (!procs) {
        procs = new TDbStoredProc(owner);
        procs->setObjectName(name);
    }
    PrepareStoredProc(procs, transaction, name);
    clearInputs(procs);
    return procs;
}

// ---------------------------------------------------------------------------
// Supporting routines

int TModuleDoubleWeight::SaveSplit(TDbTransaction *transaction, int splitId, int weighingId, int weighingKind,
                                   int splitKind, const TDecimal &entryMass, const TDecimal &exitMass,
                                   const TDecimal &tare, TDateTime entryDate, TDateTime exitDate, bool update,
                                   bool deleted)
{
    TDbStoredProc *p = keptProc(this, transaction, QStringLiteral("PODZIAL_WAZENIA_INSERT_UPDATE"));
    setInt(p, "USUNIETY", deleted ? 1 : 0);
    setDate(p, "DATA_WJAZD", entryDate);
    setDate(p, "DATA_WYJAZD", exitDate);
    setInt(p, "RODZ_PODZIALU", splitKind);
    setInt(p, "RODZ_WAZENIA", weighingKind);
    if (weighingKind == 3) {
        setMass(p, "TARA", tare);
        setNull(p, "CIEZAR_WYJAZD");
    } else {
        setMass(p, "CIEZAR_WYJAZD", exitMass);
        setNull(p, "TARA");
    }
    setMass(p, "CIEZAR_WJAZD", entryMass);
    setInt(p, "ID", splitId);
    setInt(p, "ID_WAZENIA", weighingId);
    setInt(p, "AKTUALIZACJA", update ? 1 : 0);
    p->ExecProc();
    const int id = outInt(p, QStringLiteral("NEW_ID"));
    if (id <= 0)
        throw refusedBy(QStringLiteral("PODZIAL_WAZENIA_INSERT_UPDATE"), id);
    return id;
}

void TModuleDoubleWeight::SaveOneOffCustomer(int weighingId, const TWeighingSingleItem &part,
                                             TDbTransaction *transaction)
{
    if (weighingId <= 0 || part.GetCustomerId() != 1)
        return;
    const bool named = !part.CustomerName.isEmpty() && part.CustomerName != NoValueText;
    if (!named && part.CustomerAddress.isEmpty() && part.CustomerPostCode.isEmpty() && part.CustomerTaxId.isEmpty()
        && part.CustomerRegon.isEmpty())
        return;
    TDbStoredProc *p = keptProc(this, transaction, QStringLiteral("PR_KLIENT_WAZENIE_UPDATE"));
    setInt(p, "ID_WAZENIA", weighingId);
    setText(p, "KLIENT_NAZWA", part.CustomerName);
    setText(p, "KLIENT_ADRES", part.CustomerAddress);
    setText(p, "KLIENT_POCZTA", part.CustomerPostCode);
    setText(p, "KLIENT_NIP", part.CustomerTaxId);
    setText(p, "KLIENT_REGON", part.CustomerRegon);
    p->ExecProc();
    if (outInt(p, QStringLiteral("STATUS")) <= 0)
        throw refusedBy(QStringLiteral("PR_KLIENT_WAZENIE_UPDATE"), 0);
}

void TModuleDoubleWeight::SaveManualDates(int weighingId, TDbTransaction *transaction, TDateTime firstDate,
                                          TDateTime secondDate)
{
    // Neither date typed: the procedure would keep both, and the row is not written again.
    if (firstDate <= 0 && secondDate <= 0)
        return;
    TDbStoredProc *p = keptProc(this, transaction, QStringLiteral("PROC_WGT_HAND"));
    setInt(p, "ID", weighingId);
    setDate(p, "DATA_WAZENIA_1", firstDate);
    setDate(p, "DATA_WAZENIA_2", secondDate);
    p->ExecProc();
}

void TModuleDoubleWeight::ComputeSplitRemainder(int splitId, TDbTransaction *transaction)
{
    TDbStoredProc *p = keptProc(this, transaction, QStringLiteral("PR_PODZIAL_OBLICZ_RESZTE"));
    setInt(p, "ID_PODZIAL_WAZENIA", splitId);
    setMass(p, "ZAOKRAGLENIE", roundingParam());
    p->ExecProc();
}

bool TModuleDoubleWeight::SaveWeighingDetails(int weighingId, int defaultKind, TDbTransaction *transaction,
                                              TItemWgtDetails &details)
{
    if (details.Lines.size() <= 1)
        return true;
    if (!transaction->Active())
        transaction->StartTransaction();
    for (auto &l : details.Lines) {
        if (l->Id == 0 && l->Deleted)
            continue; // cancelled before it was ever stored
        TDbStoredProc *p = keptProc(this, transaction, QStringLiteral("PR_WAZENIA_SZCZEGOLY_INSERT"));
        setInt(p, "ID", l->Id);
        setInt(p, "ID_WAZENIA", weighingId);
        setInt(p, "RODZ_WAZENIA", l->Kind > 0 ? l->Kind : defaultKind);
        setInt(p, "KOLEJNOSC", l->Order);
        setMass(p, "MASA", l->Mass);
        setDate(p, "DATA_WAZENIA", l->WeighDate);
        setInt(p, "USUNIETY", l->Deleted ? 1 : 0);
        p->ExecProc();
        l->Id = outInt(p, QStringLiteral("NEW_ID"));
        l->WeighingId = weighingId;
    }
    return true;
}

void TModuleDoubleWeight::SaveDirtLines(int weighingId, TWeighingSingleItem &part, TDbTransaction *transaction)
{
    for (auto &d : part.DirtItems) {
        if (d->Id == 0 && d->Deleted)
            continue;
        TDbStoredProc *p = keptProc(this, transaction, QStringLiteral("PR_WAZENIA_ZANIECZ_ZAPISZ"));
        setInt(p, "ID", d->Id);
        setInt(p, "ID_WAZENIA", weighingId);
        setIntIf(p, "ID_PRODUKT", d->ProductId > 0, d->ProductId);
        setText(p, "KOD", d->Code);
        setText(p, "NAZWA", d->ProductName);
        setMass(p, "MASA", d->Mass);
        setMass(p, "PROCENT", d->Percent);
        setInt(p, "WYBOR", d->ChoiceValue);
        setMass(p, "ILOSC", d->Quantity);
        setPrice(p, "CENA_JEDN", d->UnitPrice);
        setInt(p, "VAT", d->VatPercent);
        setInt(p, "JEDNOSTKA", d->MassUnitIdx);
        setInt(p, "USUNIETY", d->Deleted ? 1 : 0);
        p->ExecProc();
        d->Id = outInt(p, QStringLiteral("NEW_ID"));
    }
}

void TModuleDoubleWeight::SaveAxleMasses(int weighingId, int weighingKind, TItemAxleType &axles,
                                         TDbTransaction *transaction)
{
    // Axles measured in the axle windows are not assigned to a pass yet: they belong to
    // the pass being stored.
    bool any = false;
    for (const auto &a : axles.Axles)
        any = any || a->WeighingKind == 0 || a->WeighingKind == weighingKind;
    if (!any || weighingId <= 0)
        return;
    TDbStoredProc *del = keptProc(this, transaction, QStringLiteral("PR_WAZENIA_OSIE_USUN"));
    setInt(del, "ID_WAZENIA", weighingId);
    setInt(del, "TYP_WAZENIA", weighingKind);
    del->ExecProc();
    for (auto &a : axles.Axles) {
        if (a->WeighingKind != 0 && a->WeighingKind != weighingKind)
            continue;
        TDbStoredProc *p = keptProc(this, transaction, QStringLiteral("PR_WAZENIA_OSIE_INSERT"));
        setInt(p, "ID_WAZENIA", weighingId);
        setInt(p, "NUMER_OSI", a->AxleNumber);
        setMass(p, "WARTOSC_MASY", a->Mass);
        setInt(p, "TYP_WAZENIA", weighingKind);
        p->ExecProc();
        a->WeighingKind = weighingKind;
    }
}

// ---------------------------------------------------------------------------
// The three stores

TWeighingStoreResult TModuleDoubleWeight::DoFirstWeighing(TWeighingItem &record, const TWeighingRequest &request)
{
    return storeNow(skFirst, record, request);
}

TWeighingStoreResult TModuleDoubleWeight::DoSecondWeighing(TWeighingItem &record, const TWeighingRequest &request)
{
    return storeNow(skSecond, record, request);
}

TWeighingStoreResult TModuleDoubleWeight::DoSingleWeighing(TWeighingItem &record, const TWeighingRequest &request)
{
    return storeNow(skSingle, record, request);
}

void TModuleDoubleWeight::StartFirstWeighing(TWeighingItem &record, const TWeighingRequest &request, TStoreDone done)
{
    StoreWeighing(skFirst, record, request, false, std::move(done));
}

void TModuleDoubleWeight::StartSecondWeighing(TWeighingItem &record, const TWeighingRequest &request, TStoreDone done)
{
    StoreWeighing(skSecond, record, request, false, std::move(done));
}

void TModuleDoubleWeight::StartSingleWeighing(TWeighingItem &record, const TWeighingRequest &request, TStoreDone done)
{
    StoreWeighing(skSingle, record, request, false, std::move(done));
}

void TModuleDoubleWeight::SaveBoxLines(int weighingId, const TWeighingSingleItem &part,
                                       TDbTransaction *transaction)
{
    TDbStoredProc *drop = keptProc(this, transaction, QStringLiteral("PR_OPAK_WAZ_USUN_LINIE"));
    setInt(drop, "ID_WAZENIA", weighingId);
    drop->ExecProc();
    for (const TBoxItem &b : part.Boxes.Lines) {
        if (b.Deleted)
            continue;
        for (const auto &[count, taken] : {std::pair{b.Taken, 1}, std::pair{b.Returned, 0}}) {
            if (count <= 0)
                continue;
            TDbStoredProc *p = keptProc(this, transaction, QStringLiteral("PR_OPAK_WAZ_ZAPISZ"));
            setInt(p, "ID_WAZENIA", weighingId);
            setInt(p, "ID_OPAKOWANIA", b.BoxId);
            setInt(p, "LICZBA_SZTUK", count);
            setInt(p, "PRZYJETO_ZWROCONO", taken);
            p->ExecProc();
        }
    }
}

TWeighingStoreResult TModuleDoubleWeight::checkRequest(TStoreKind kind, const TWeighingItem &record,
                                                       const TWeighingRequest &r) const
{
    TWeighingStoreResult result;
    if (record.GetActivePartCount() == 0) {
        result.Refused = true;
        result.Reason = strtxtWgtNoActivePart;
        return result;
    }
    // The net of a single weighing is gross less tare: never a mass turned round. (A
    // reading that is not a number fails in the store itself, as any value the
    // database cannot take.)
    if (kind == skSingle && std::isfinite(r.Mass)) {
        const TDecimal gross = TDecimal::FromDouble(r.Mass);
        if (!(gross.IsZero() && r.Tare.IsZero()) && !(gross > r.Tare)) {
            result.Refused = true;
            auto text = [this](const TDecimal &m) {
                return m_options ? m_options->FormatMassWithUnit(-1, m) : m.Format(0);
            };
            result.Reason = FormatText(strtxtWgtSingleGrossNotAboveTare, {text(gross), text(r.Tare)});
            return result;
        }
    }
    // One store at a time: the store transaction belongs to the store that runs (also
    // while it waits between its tries), and another asked for meanwhile (a timer, a
    // device, another window) is refused, never run into the middle of the first.
    if (m_run) {
        result.Refused = true;
        result.Reason = strtxtWgtStoreBusy;
    }
    return result;
}

TWeighingStoreResult TModuleDoubleWeight::storeNow(TStoreKind kind, TWeighingItem &record, const TWeighingRequest &r)
{
    TWeighingStoreResult result;
    StoreWeighing(kind, record, r, true, [&result](const TWeighingStoreResult &done) { result = done; });
    return result;
}

void TModuleDoubleWeight::StoreWeighing(TStoreKind kind, TWeighingItem &record, const TWeighingRequest &r,
                                        bool synchronous, TStoreDone done)
{
    const TWeighingStoreResult refused = checkRequest(kind, record, r);
    if (refused.Refused) {
        if (done)
            done(refused);
        return;
    }
    m_run = std::make_unique<TStoreRun>(kind, record, r, synchronous, std::move(done));
    const TStoreRun *run = m_run.get();
    bindTransaction(TransDoMeasure);
    try {
        tryStore();
    } catch (...) {
        // What is not a database error goes on to the caller, as from any call.
        if (m_run.get() == run) {
            m_run->Before.Restore(*m_run->Record);
            m_run.reset();
        }
        throw;
    }
}

void TModuleDoubleWeight::later(int ms, void (TModuleDoubleWeight::*step)())
{
    if (m_run->Synchronous) {
        QThread::msleep(static_cast<unsigned long>(ms));
        (this->*step)();
        return;
    }
    // The window's event loop goes on meanwhile, from its own level: nothing of the
    // store is on the stack while it waits.
    TStoreRun *run = m_run.get();
    QTimer::singleShot(ms, this, [this, run, step] {
        if (m_run.get() != run)
            return;
        try {
            (this->*step)();
        } catch (const std::exception &e) {
            if (m_run.get() == run) {
                run->Before.Restore(*run->Record);
                TWeighingStoreResult failed;
                failed.DatabaseError = QString::fromUtf8(e.what());
                failed.Reason = FormatText(strtxtWgtStoreFailed, {failed.DatabaseError});
                finish(failed);
            }
        }
    });
}

void TModuleDoubleWeight::ForgetStore(const TWeighingItem &record)
{
    if (m_run && m_run->Record == &record)
        m_run.reset();
}

void TModuleDoubleWeight::finish(const TWeighingStoreResult &result)
{
    // The store has ended before its caller hears of it: the caller may store again.
    const std::unique_ptr<TStoreRun> run = std::move(m_run);
    if (run->Done)
        run->Done(result);
}

void TModuleDoubleWeight::tryStore()
{
    TStoreRun &run = *m_run;
    TWeighingItem &record = *run.Record;
    const TWeighingRequest &r = run.Request;
    const TStoreKind kind = run.Kind;
    ++run.Attempt;
    run.Outcome = RunDbOperation(TransDoMeasure, false, [&] {
        run.SplitId = 0;
        int &splitId = run.SplitId;
        // The scale's reading becomes the record's exact mass here, once.
        const TDecimal mass = decimalOf(r.Mass);

        if (kind == skFirst) {
            record.EntryMass = mass;
        } else if (kind == skSecond) {
            record.ExitMass = mass;
        } else {
            record.EntryMass = mass;
            record.VehicleTare = r.Tare;
            record.Details.DropTareDetailsUnlessMatching(r.Tare);
        }

        if (record.IsDivided()) {
            const int firstId = record.GetFirstPartId();
            if (kind == skFirst)
                splitId = SaveSplit(TransDoMeasure, 0, firstId, 1, record.SplitKind, mass, 0, 0, 0, 0, false, false);
            else if (kind == skSecond)
                splitId = SaveSplit(TransDoMeasure, record.SplitId, firstId, 2, record.SplitKind, record.EntryMass,
                                    mass, 0, record.EntryDate, 0, false, record.GetActivePartCount() == 1);
            else
                splitId =
                    SaveSplit(TransDoMeasure, 0, firstId, 3, record.SplitKind, mass, 0, r.Tare, 0, 0, false, false);
        }

        if (kind == skSecond) {
            for (const auto &p : record.Parts) {
                if (!p->Deleted || p->Id <= 0)
                    continue;
                TDbStoredProc *del = keptProc(this, TransDoMeasure, QStringLiteral("PR_USUN_PIERWSZE_WAZENIE"));
                const TUser &user = CurrentUserOrDefault();
                setInt(del, "ID", p->Id);
                setInt(del, "ID_OPERATOR", user.Id);
                setText(del, "OPERATOR_IMIE", user.FirstName);
                setText(del, "OPERATOR_NAZWISKO", user.LastName);
                setInt(del, "USUN", 1);
                del->ExecProc();
                const int status = outInt(del, QStringLiteral("STATUS"));
                if (status <= 0)
                    throw refusedBy(QStringLiteral("PR_USUN_PIERWSZE_WAZENIE"), status);
            }
        }

        // The parts to number at the end: a row this store makes (every first and
        // single weighing, a new part of a divided one) carries only the provisional
        // number of its insert.
        std::vector<std::pair<TWeighingSingleItem *, bool>> toNumber;
        for (auto &p : record.Parts)
            if (!p->Deleted) {
                const bool fresh = kind != skSecond || p->Id <= 0;
                storePart(kind, record, *p, r, splitId);
                toNumber.emplace_back(p.get(), fresh);
            }

        if (kind != skFirst && splitId > 0)
            ComputeSplitRemainder(splitId, TransDoMeasure);

        const int firstId = record.GetFirstActivePartId();
        SaveWeighingDetails(firstId, kind, TransDoMeasure, record.Details);
        SaveAxleMasses(firstId, kind, record.AxleType, TransDoMeasure);
        // The container entered for the weighing belongs to its store: written under the
        // store's own right, it commits or rolls back with it.
        run.ContainerId = 0;
        if (!r.ContainerCode.trimmed().isEmpty() && !r.ContainerName.trimmed().isEmpty()) {
            TDbStoredProc *box = keptProc(this, TransDoMeasure, QStringLiteral("PR_OPAK_DODAJ_KONTENER"));
            setInt(box, "ID_WAZENIA", firstId);
            setText(box, "KOD", r.ContainerCode);
            setText(box, "NAZWA", r.ContainerName);
            box->ExecProc();
            run.ContainerId = outInt(box, QStringLiteral("ID_OPAK"));
        }
        // The remainder part's net is the database's: read every part's net back.
        if (kind != skFirst && splitId > 0) {
            TDbQuery q;
            PrepareQuery(&q, TransDoMeasure, QStringLiteral("select NETTO from WAZENIA where ID = :ID"));
            for (auto &p : record.Parts) {
                if (p->Deleted)
                    continue;
                q.Close();
                q.ParamByName(QStringLiteral("ID")).SetAsInteger(p->Id);
                q.Open();
                p->ResultNet = outDecimal(&q, QStringLiteral("NETTO"));
            }
            q.Close();
        }

        // The ticket numbers by the shared format, from the enterprise's counters: as the
        // store's last step (only a join the station set for the weighing's own flags
        // follows) each weighing to number is marked as waiting for its number, which the
        // numbering gives right after the commit (numberWaiting), so the store holds no
        // counter and a rollback takes no number. A completed first weighing that carries
        // its number already (as the completing procedure read it back) keeps it: the
        // numbering would leave it as it is, so it is not asked.
        run.Waiting.clear();
        for (const auto &[part, fresh] : toNumber) {
            if (!fresh && !part->Number.trimmed().isEmpty())
                continue;
            TDbStoredProc *number = keptProc(this, TransDoMeasure, QStringLiteral("PR_KWIT_DO_NUMERACJI"));
            setInt(number, "ID_WAZENIA", part->Id);
            setInt(number, "RODZAJ", int(kind));
            setInt(number, "NOWY", fresh ? 1 : 0);
            number->ExecProc();
            part->Number = outText(number, QStringLiteral("NR_WAZENIA"));
            if (outInt(number, QStringLiteral("OCZEKUJE")) != 0)
                run.Waiting.push_back(part);
        }

        if (CompleteInTransaction)
            CompleteInTransaction(TransDoMeasure, firstId);
        return true;
    });
    if (!run.Outcome.Failed) {
        numberWaiting();
        return;
    }
    run.Before.Restore(record);
    // Another station took the ticket counter meanwhile (its store held the row until it
    // ended): the store runs again after a short pause, from the record as it was, and
    // takes the number after it.
    if (!run.Outcome.Refused && !run.Outcome.InCommit && run.Attempt < TicketCounterAttempts &&
        TicketCounterTakenMeanwhile(EDatabaseError(run.Outcome.Message))) {
        later(20 * run.Attempt, &TModuleDoubleWeight::tryStore);
        return;
    }
    run.Result = TWeighingStoreResult();
    run.Result.DatabaseError = run.Outcome.Message;
    run.Result.Reason =
        FormatText(strtxtWgtStoreFailed, {run.Outcome.Message.section(QLatin1Char('\n'), 0, 0)});
    if (kind != skSecond) {
        finish(run.Result);
        return;
    }
    // The same exit stored already by this very request, whose answer was lost (the
    // commit reached the database, the connection did not survive it): the weighing
    // is stored, not closed elsewhere. When the commit's answer was lost, the database
    // is asked a few times (it attaches again meanwhile) before the store is said to
    // have failed; when it cannot be asked, the result is not known yet, and the
    // operator is told so.
    run.AnswerLost = run.Outcome.InCommit && run.Outcome.ConnectionLost;
    run.Check = 0;
    checkLostAnswer();
}

void TModuleDoubleWeight::numberWaiting()
{
    TStoreRun &run = *m_run;
    ++run.NumberingAttempt;
    // A short transaction of its own: the numbering run numbers every weighing waiting
    // then (other stations' too) and commits once; a run of another station that held
    // the numberer meanwhile may have numbered these already, then they are only read.
    bindTransaction(m_numbering);
    const TDbOutcome<bool> numbered = RunDbOperation(m_numbering, false, [&] {
        bool all = true;
        for (TWeighingSingleItem *part : run.Waiting) {
            TDbStoredProc *number = keptProc(this, m_numbering, QStringLiteral("PR_NUMERUJ_OCZEKUJACE"));
            setInt(number, "ID_WAZENIA", part->Id);
            number->ExecProc();
            part->Number = outText(number, QStringLiteral("NR_WAZENIA"));
            all = all && outInt(number, QStringLiteral("OCZEKUJE")) == 0;
        }
        return all;
    });
    if ((numbered.Failed || !numbered.Value) && run.NumberingAttempt < kNumberingAttempts) {
        later(kNumberingPauseMs * run.NumberingAttempt, &TModuleDoubleWeight::numberWaiting);
        return;
    }
    TWeighingStoreResult result = storedResult(*run.Record, run.Request, run.Kind, run.SplitId);
    result.ContainerId = run.ContainerId;
    if (numbered.Failed || !numbered.Value) {
        // Stored, but not numbered yet: the next numbering (of any station) numbers it;
        // the operator is told, and the weighing is shown without a number.
        result.DatabaseError = numbered.Failed ? numbered.Message : strtxtWeighingNumberingBusy;
        result.NumberPending = true;
    }
    finish(result);
}

void TModuleDoubleWeight::checkLostAnswer()
{
    TStoreRun &run = *m_run;
    TWeighingItem &record = *run.Record;
    bool reached = false;
    if (closedByThisRequest(record, run.Request, &reached)) {
        // Its numbering may not have run: asked for the parts without a number (one not
        // waiting for its number is only read back).
        run.SplitId = record.SplitId;
        run.Waiting.clear();
        for (auto &p : record.Parts)
            if (!p->Deleted && p->Number.trimmed().isEmpty())
                run.Waiting.push_back(p.get());
        numberWaiting();
        return;
    }
    if (!reached && run.AnswerLost) {
        if (++run.Check < kLostAnswerChecks) {
            later(kLostAnswerPauseMs, &TModuleDoubleWeight::checkLostAnswer);
            return;
        }
        run.Result.Unknown = true;
        run.Result.Reason = strtxtWgtStoreUnknown;
        finish(run.Result);
        return;
    }
    // Completed (or deleted) meanwhile, e.g. by another station: say so.
    for (const auto &p : record.Parts) {
        if (p->Deleted || p->Id <= 0)
            continue;
        const int stored = GetWeighingKind(p->Id);
        if (stored != 0 && stored != 1) {
            run.Result.Refused = true;
            run.Result.Reason = strtxtWgtFirstAlreadyClosed;
            break;
        }
    }
    if (run.Outcome.Message.contains(QLatin1String("EX_WAZENIE_ZAMKNIETE"))) {
        run.Result.Refused = true;
        run.Result.Reason = strtxtWgtFirstAlreadyClosed;
    }
    finish(run.Result);
}

TWeighingStoreResult TModuleDoubleWeight::storedResult(TWeighingItem &record, const TWeighingRequest &r, int kind,
                                                       int splitId)
{
    TWeighingStoreResult result;
    record.SplitId = splitId;
    const TWeighingSingleItem *first = record.GetFirstActivePart();
    result.Stored = true;
    result.Id = first->Id;
    result.Number = first->Number;
    result.Net = first->ResultNet;
    result.Date = first->ResultDate;

    if (!r.Manual && m_options) {
        m_options->RecordScaleWeighing(r.ScaleDbId, result.Id, kind);
        for (auto &d : m_options->OuterDisplays) {
            if (d && d->Active && d->ScaleIdx + 1 == r.ScaleNumber) {
                d->LastCarNumber = r.CarNumber.trimmed();
                d->LastMass = r.Mass;
            }
        }
    }
    return result;
}

bool TModuleDoubleWeight::closedByThisRequest(TWeighingItem &record, const TWeighingRequest &r, bool *Reached)
{
    if (Reached)
        *Reached = false;
    struct TClosed
    {
        QString Number;
        TDecimal Net;
        TDateTime Date = 0;
    };
    std::vector<std::pair<TWeighingSingleItem *, TClosed>> parts;
    TDbTransaction t;
    bindTransaction(&t);
    const bool ours = RunDbOperation(&t, false, [&] {
        TDbQuery q;
        PrepareQuery(&q, &t, QStringLiteral("select RODZ_WAZENIA, coalesce(USUNIETY, 0) as USUNIETY, CIEZAR_WYJAZD, "
                                            "NR_STANOWISKA_WAGOWEGO, ID_OPERATOR_WYJAZD, NR_WAGI_WYJAZD, NETTO, "
                                            "NR_WAZENIA, DATA_WYJAZD from WAZENIA where ID = :ID"));
        for (auto &p : record.Parts) {
            if (p->Deleted)
                continue;
            if (p->Id <= 0) {
                if (Reached)
                    *Reached = true; // a part never stored: not this request's
                return false;
            }
            q.Close();
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(p->Id);
            q.Open();
            if (Reached)
                *Reached = true; // the database answered
            // Closed with this request's exit: its mass (as stored, to the cent), at
            // this station, by this user, on this scale.
            if (q.Eof() || outInt(&q, QStringLiteral("RODZ_WAZENIA")) != 2 || outInt(&q, QStringLiteral("USUNIETY")) != 0 ||
                outDecimal(&q, QStringLiteral("CIEZAR_WYJAZD")) != decimalOf(r.Mass).Round(2) ||
                outText(&q, QStringLiteral("NR_STANOWISKA_WAGOWEGO")).trimmed() != r.StationName.trimmed() ||
                outInt(&q, QStringLiteral("ID_OPERATOR_WYJAZD")) != r.UserId ||
                outInt(&q, QStringLiteral("NR_WAGI_WYJAZD")) != r.ScaleDbId)
                return false;
            parts.emplace_back(p.get(), TClosed{outText(&q, QStringLiteral("NR_WAZENIA")),
                                               outDecimal(&q, QStringLiteral("NETTO")),
                                               outDate(&q, QStringLiteral("DATA_WYJAZD"))});
        }
        q.Close();
        return !parts.empty();
    });
    if (!ours)
        return false;
    record.ExitMass = decimalOf(r.Mass);
    for (auto &[part, closed] : parts) {
        part->Number = closed.Number;
        part->ResultNet = closed.Net;
        part->ResultDate = closed.Date;
    }
    return true;
}

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<std::function<void(TDbTransaction *, int, int)>> s_StationAddWagonWeighing{"TModuleDoubleWeight.StationAddWagonWeighing"};

std::function<void(TDbTransaction *, int, int)> &TModuleDoubleWeight::StationAddWagonWeighing()
{
    return s_StationAddWagonWeighing;
}

void TModuleDoubleWeight::storePart(TStoreKind kind, TWeighingItem &record, TWeighingSingleItem &part,
                                    const TWeighingRequest &r, int splitId)
{
    static const QString names[] = {QString(), QStringLiteral("PR_WYKONAJ_PIERWSZE_WAZENIE"),
                                    QStringLiteral("PR_WYKONAJ_DRUGIE_WAZENIE"),
                                    QStringLiteral("PR_WYKONAJ_POJEDYNCZE_WAZENIE")};
    TDbStoredProc *p = keptProc(this, TransDoMeasure, names[kind]);
    const QString car = StoredCarNumber(r.CarNumber);
    const int customer = part.GetCustomerId() >= 1 ? part.GetCustomerId() : 1;

    setMass(p, "ZAOKRAGLENIE", roundingParam());
    setText(p, "NR_STANOWISKA_WAGOWEGO", r.StationName);
    setInt(p, "USER_ID", r.UserId);
    setText(p, "REJESTRACJA_SAMOCHODU", car);
    setText(p, "NR_NACZEPY", r.TrailerNumber.trimmed());
    setInt(p, "ID_FIRMA_LICENCJA", r.CompanyId);
    setText(p, "PRZYJECIE_WYDANIE", QStringLiteral("P"));
    setInt(p, "TYP_KWITU", qint16(r.WeighingTypeId));
    setMass(p, "MASA_DEKLAROWANA", r.DeclaredMass);
    setPrice(p, "CENA_JEDN", part.UnitPrice);
    setPrice(p, "CENA_1", part.Price1);
    setPrice(p, "CENA_2", part.Price2);
    setInt(p, "VAT", part.Vat);
    setPrice(p, "CENA_T3_JEDN", part.T3UnitPrice);
    setPrice(p, "CENA_T3_1", part.T3Price1);
    setPrice(p, "CENA_T3_2", part.T3Price2);
    setInt(p, "VAT_T3", part.T3Vat);
    setPrice(p, "OBJETOSC", part.Volume);
    setPrice(p, "GESTOSC", part.Density);
    setInt(p, "ID_PODZIAL_WAZENIA", splitId);
    setMass(p, "WARTOSC_PODZIALU", part.SplitValue);
    setMass(p, "ZANIECZYSZCZENIE_KG", part.DirtMass);
    setMass(p, "ZANIECZYSZCZENIE_PROC", part.DirtPercent);
    setInt(p, "WAZENIE_RECZNE", r.Manual ? 1 : 0);
    setMass(p, "ILOSC_SZTUK", kind == skSingle ? r.PieceCount : 0);
    setMass(p, "MASA_1_SZTUKI", kind == skSingle ? r.PieceMass : 0);
    setInt(p, "NIESTABILNOSC", r.Stable ? 0 : 1);
    setIntIf(p, "ID_OSIE_TYPY", record.AxleType.Id >= 1, record.AxleType.Id);
    setMassIf(p, "PREDKOSC", r.Speed);
    setDate(p, "DATA_MIERNIK", r.IndicatorDate);

    if (kind == skSecond) {
        setInt(p, "ID_KONTRAHENT", customer);
        setInt(p, "ID_PIERWSZEGO_WAZENIA", part.Id);
        setMass(p, "CIEZAR_WYJAZD", r.Mass);
        setIntIf(p, "DSD_NBR_WYJAZD", r.AlibiNumber >= 0, r.AlibiNumber);
        setInt(p, "NR_WAGI_WYJAZD", r.ScaleDbId);
        setMassIf(p, "CIEZAR_WYJAZD_MIERNIK", r.IndicatorMass);
        for (int n = 1; n <= TWeighingSingleItem::TabCount; ++n) {
            const int id = part.GetTabId(n);
            const QByteArray name = nameN("ID_TAB%1_WAZENIE_WIELOKROTNE", n).toLatin1();
            setIntIf(p, name.constData(), id != 0, id > 0 ? id : 1);
        }
        for (int n = 1; n <= TWeighingSingleItem::InfoCount; ++n) {
            const TWeighingInfo &info = part.Info(n);
            const QByteArray id = nameN("ID_INFO%1", n).toLatin1();
            const QByteArray value = nameN("INFO%1_WARTOSC", n).toLatin1();
            if (info.InfoId > 0 || info.InfoInUse) {
                setIntIf(p, id.constData(), info.InfoId > 0, info.InfoId);
                if (info.InfoId <= 0)
                    setInt(p, id.constData(), n); // in use without a stored record: its slot
                setText(p, value.constData(), info.InfoValue);
            }
        }
    } else {
        setInt(p, "NR_WAGI", r.ScaleDbId);
        setIntIf(p, "DSD_NBR", r.AlibiNumber >= 0, r.AlibiNumber);
        setMass(p, "CIEZAR_WJAZD", r.Mass);
        setMassIf(p, "CIEZAR_WJAZD_MIERNIK", r.IndicatorMass);
        setText(p, "RODZAJ_WAGI", r.ScaleKindLetter.left(1));
        setIntIf(p, "ID_KARTY_ZBL", record.CardId >= 1, record.CardId);
        setInt(p, "ID_KLIENT_WAZENIE", customer);
        for (int n = 1; n <= TWeighingSingleItem::TabCount; ++n) {
            const int id = part.GetTabId(n);
            const QByteArray idName = nameN("ID_TAB_%1_WAZENIE", n).toLatin1();
            const QByteArray title = nameN("TYTUL_TAB%1", n).toLatin1();
            if (n == 1) {
                setInt(p, idName.constData(), id >= 1 ? id : 1);
                setText(p, title.constData(), part.Tab(n).TabTitle);
            } else if (id != 0) {
                setInt(p, idName.constData(), id > 0 ? id : 1);
                setText(p, title.constData(), part.Tab(n).TabTitle);
            } else {
                setNull(p, idName.constData());
                setText(p, title.constData(), QString());
            }
        }
        for (int n = 1; n <= TWeighingSingleItem::InfoCount; ++n) {
            const TWeighingInfo &info = part.Info(n);
            const QByteArray value = nameN("INFO%1", n).toLatin1();
            const QByteArray title = nameN("INFO%1_TYTUL", n).toLatin1();
            if (info.InfoInUse) {
                setText(p, value.constData(), info.InfoValue);
                setText(p, title.constData(), info.InfoTitle);
            }
        }
        if (kind == skSingle) {
            setMass(p, "TARA_SAMOCHODU", r.Tare);
            setMass(p, "NETTO", r.Net);
        }
    }

    // The texts the receipt prints, as the station showed them.
    setText(p, "KOD_FIRMY", part.CustomerCode);
    setText(p, "NAZWA_FIRMY", part.CustomerName);
    setInt(p, "ID_TAB_1_ODPAD", part.WasteId);
    for (int n = 1; n <= TWeighingSingleItem::TabCount; ++n) {
        const QByteArray code = nameN("KOD%1", n).toLatin1();
        const QByteArray value = nameN("WARTOSC%1", n).toLatin1();
        if (part.GetTabId(n) != 0) {
            setText(p, code.constData(), part.Tab(n).TabCode);
            setText(p, value.constData(), part.Tab(n).TabValue);
        }
    }

    p->ExecProc();
    const int status = outInt(p, QStringLiteral("STATUS"));
    if (status <= 0)
        throw refusedBy(names[kind], status);
    if (kind == skFirst) {
        part.Id = outInt(p, QStringLiteral("RESULT_ID"));
        part.Number = outText(p, QStringLiteral("NR_WAZENIA"));
        part.ResultDate = outDate(p, QStringLiteral("RESULT_DATA"));
    } else if (kind == skSecond) {
        part.ResultNet = outDecimal(p, QStringLiteral("RESULT_NETTO"));
        part.Id = outInt(p, QStringLiteral("ID_WAZENIA"));
        part.Number = outText(p, QStringLiteral("NR_WAZENIA"));
        part.ResultDate = outDate(p, QStringLiteral("RESULT_DATA"));
    } else {
        part.Id = outInt(p, QStringLiteral("RESULT_ID"));
        part.ResultNet = outDecimal(p, QStringLiteral("RESULT_NETTO"));
        part.Number = outText(p, QStringLiteral("NR_WAZENIA"));
        part.ResultDate = outDate(p, QStringLiteral("RESULT_DATA"));
    }
    if (part.Id <= 0)
        throw refusedBy(names[kind], part.Id);

    SaveOneOffCustomer(part.Id, part, TransDoMeasure);

    if (r.Manual && part.Id > 0) {
        if (kind == skFirst)
            SaveManualDates(part.Id, TransDoMeasure, record.EntryDate, 0);
        else if (kind == skSecond)
            SaveManualDates(part.Id, TransDoMeasure, 0, record.ExitDate);
        else if (record.EntryDate > 0)
            SaveManualDates(part.Id, TransDoMeasure, record.EntryDate, 0);
    }

    const auto &link = AddWagonWeighing ? AddWagonWeighing : StationAddWagonWeighing();
    if (m_options && m_options->IsCompositionEnabled && part.WagonEntryId > 0 && part.Id > 0 && link)
        link(TransDoMeasure, part.WagonEntryId, part.Id);

    SaveDirtLines(part.Id, part, TransDoMeasure);
    SaveBoxLines(part.Id, part, TransDoMeasure);
}
