/*
 * Runs the database side of the wagon sets: opens the browsing lists, saves and moves sets and
 * wagons, and ties weighings to wagons. The set, wagon and weighing lists stay open on a
 * transaction of their own, while one-off reads and writes use a short local transaction. A scroll
 * in the set list starts a timer, and its timeout reopens the wagon list for the row then current.
 * Saves of sets and wagons share TransComposition and leave the reason of a failure in LastError.
 * Storing a whole train is one transaction, with a check first for an earlier commit that got no
 * answer.
 */
#include "stock/wagonsets/modComposition.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "core/ModuleDataBase.h"
#include "core/modUser.h"
#include "core/vykDb.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "core/decimal/Decimal.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "stock/wagonsets/cManagerCompositionReceipt.h"
#include "weighing/sidewin/SideCommon.h"

// Set by EnsureModuleComposition and cleared by the destructor, so a non-null value points to a
// living module.
TModuleComposition *ModuleComposition = nullptr;

// Creates the module on the first call and returns the same one afterwards. Options count at
// creation; a later call with different options gets the existing module with its first ones. With
// no options and no main form the module works with null options, which is why its methods test
// m_options before use.
TModuleComposition *EnsureModuleComposition(TWeightOpt *Options)
{
    if (!ModuleComposition) {
        TWeightOpt *o = Options ? Options : (FormMainVyk ? FormMainVyk->GetStationOptions() : nullptr);
        ModuleComposition = new TModuleComposition(QCoreApplication::instance(), o);
    }
    return ModuleComposition;
}

namespace {

using vykdb::Int;
using vykdb::Mass;
using vykdb::Moment;
using vykdb::Text;

// Masses go as exact DECIMAL(18, 2): an indicator's reading (a double) to its grams'
// tens, a stored or typed mass exactly (rounded half away from zero to the column).
void setMass(TDbValue &p, double kg)
{
    // The value travels as a whole number of hundredths: 1234.56 becomes 123456 with exponent -2.
    // llround rounds to the nearest hundredth, so binary noise such as 1234.5599999 does not reach
    // the column. Speed and the rounding step pass through here too, hence also with two places.
    p.SetAsScaled(std::llround(kg * 100), -2);
}

// The overload for masses that are decimal already; it avoids the detour through a double, which
// could change the last digit.
void setMass(TDbValue &p, const TDecimal &kg)
{
    p.SetAsDecimal(kg, 2);
}

// A reading of the indicator as the exact decimal of its digits (0 for one not finite).
TDecimal readingOf(double kg)
{
    try {
        return TDecimal::FromDouble(kg);
    } catch (const EDecimalError &) {
        // A broken reading must not stop the check that compares masses, so it counts as zero
        // instead of throwing.
        return TDecimal();
    }
}

// The program uses 0 for "nothing chosen", while the database expects NULL for a missing
// reference. Zero and negative ids therefore go as NULL.
void setIdOrNull(TDbValue &p, int id)
{
    if (id > 0)
        p.SetAsInteger(id);
    else
        p.Clear();
}

// The procedures called here report their result in NEW_ID. What it means is up to the caller:
// most treat 0 or less as a failure, but AssignWeighingsToWagons tells 0 from a negative number.
int newId(const TDbDataSet &p)
{
    return Int(p, "NEW_ID");
}

// Dictionary and info names as the station configures them; none for a field not in use.
QString tabName(const TWeightOpt *o, int n)
{
    // Numbers start at 1 as in the column names, so table 1 sits at index 0. Out-of-range numbers,
    // null options and empty slots give an empty name. The Active flag is not looked at here;
    // callers that need it combine this with tabInUse.
    if (!o || n < 1 || n > TWeightOpt::DictionaryTableCount)
        return QString();
    const TCnfTable *t = o->DictionaryTables[size_t(n - 1)].get();
    return t ? t->Name : QString();
}

bool tabInUse(const TWeightOpt *o, int n)
{
    if (!o || n < 1 || n > TWeightOpt::DictionaryTableCount)
        return false;
    const TCnfTable *t = o->DictionaryTables[size_t(n - 1)].get();
    // Table 1 is in use as soon as it is configured, whatever its Active flag says; the others
    // need the flag.
    return t && (n == 1 || t->Active);
}

QString infoName(const TWeightOpt *o, int n)
{
    if (!o || n < 1 || n > TWeightOpt::InfoFieldCount)
        return QString();
    const TCnfTable *t = o->InfoFields[size_t(n - 1)].get();
    return t ? t->Name : QString();
}

// Unlike tabInUse there is no exception for field 1: an info field counts when it exists and is
// active.
bool infoInUse(const TWeightOpt *o, int n)
{
    if (!o || n < 1 || n > TWeightOpt::InfoFieldCount)
        return false;
    const TCnfTable *t = o->InfoFields[size_t(n - 1)].get();
    return t && t->Active;
}

// RunDbOperation's pattern on the module's own storing transaction, keeping the
// database's reason of a failure (its commit's too) in Error (empty after a success).
template <typename Result, typename Body>
Result toldOperation(TDbTransaction *Transaction, QString &Error, Result Failure, Body &&Run)
{
    // Cleared before the run, so an old message cannot be taken for the outcome of this operation.
    Error.clear();
    return RunDbOperation(Transaction, Failure, std::forward<Body>(Run)).Keep(Error);
}

// Runs one operation in a transaction that lives just for this call and returns Failure when it
// fails. The body gets the transaction as an argument and keeps its queries as locals, so they are
// gone before the transaction is destroyed.
template <typename Result, typename Body> Result ownTransaction(Result Failure, Body &&Run)
{
    TDbTransaction t;
    InitTransaction(&t);
    return RunDbOperation(&t, Failure, [&] { return Run(&t); });
}

} // namespace

TModuleComposition::TModuleComposition(QObject *Owner, TWeightOpt *Options) : QObject(Owner), m_options(Options)
{
    // Separate transactions let one list be closed or reopened without ending the read of another,
    // and keep saves apart from the open lists.
    TransCompList = new TDbTransaction(this);
    TransTrainList = new TDbTransaction(this);
    TransWeighTrains = new TDbTransaction(this);
    TransComposition = new TDbTransaction(this);
    QCompList = new TDbQuery(this);
    QTrainList = new TDbQuery(this);
    QWeighTrains = new TDbQuery(this);
    ProcCompositionInsUpd = new TDbStoredProc(this);
    ProcTrainInsUpd = new TDbStoredProc(this);
    QCompList->setObjectName(QStringLiteral("QCompList"));
    QTrainList->setObjectName(QStringLiteral("QTrainList"));
    QWeighTrains->setObjectName(QStringLiteral("QWeighTrains"));
    QCompList->SetSQL(QStringLiteral(
        "select id, nazwa, data_utworzenia, status, liczba_wagonow, liczba_wazen, id_user_utworzyl, data_modyfikacji, "
        "id_user_zmodyfikowal, id_klient, id_tab_1, klient_nazwa, tab_1_nazwa, id_tab_2, tab_2_nazwa, opis_skladu "
        "from PR_SKLADY_SELECT(:nazwa_in, :data_od, :data_do, :id_sklad, :biezacy, :tylko_aktywne)"));
    // Builds the column lists from the same counts that ApplyFieldCaptions loops over, so query
    // and captions stay in step. Every piece ends with a comma and a space, as in "tab_1_wartosc,
    // tab_2_wartosc, ", which is why a fixed column, axapta_id, has to follow them in the
    // statement.
    QString tabs, infos;
    for (int n = 1; n <= TWeightOpt::DictionaryTableCount; ++n)
        tabs += QStringLiteral("tab_%1_wartosc, ").arg(n);
    for (int n = 1; n <= TWeightOpt::InfoFieldCount; ++n)
        infos += QStringLiteral("info_%1_wartosc, ").arg(n);
    QTrainList->SetSQL(QStringLiteral("select id, lp, id_sklad, id_zestaw, nr_rej, kontrahent, ") + tabs + infos +
                       QStringLiteral("axapta_id from PR_SKLAD_ZESTAW_SELECT(:id_sklad_in)"));
    QWeighTrains->SetSQL(QStringLiteral(
        "select id, lp, id_sklad, id_zestaw, nr_rej, liczba_wazen, data_ost_waz from PR_SKLAD_ZESTAW_SELECT(:id_sklad_in)"));
    TimerTrainList = new QTimer(this);
    TimerTrainList->setObjectName(QStringLiteral("TimerTrainList"));
    // Single shot: a timeout loads the wagons once and the timer then rests until the next scroll
    // starts it.
    TimerTrainList->setSingleShot(true);
    TimerTrainList->setInterval(200);
    connect(TimerTrainList, &QTimer::timeout, this, &TModuleComposition::TimerTrainListTimer);
    // Opening the list counts as a scroll as well, so the wagons of the first row are loaded
    // without the operator moving the cursor.
    connect(QCompList, &TDbDataSet::AfterScroll, this, &TModuleComposition::QCompListAfterScroll);
    connect(QCompList, &TDbDataSet::AfterOpen, this, &TModuleComposition::QCompListAfterScroll);
    ApplyFieldCaptions();
}

TModuleComposition::~TModuleComposition()
{
    // Checked so that destroying a module other than the registered one does not cut off the
    // registered one.
    if (ModuleComposition == this)
        ModuleComposition = nullptr;
}

// Fills the caption tables of the three lists from the station's settings. The names must match
// the columns selected in the constructor. The last value of an entry tells whether the field is
// in use: table 2 of the set list depends on its Active flag, while table 1 is on regardless. With
// null options the configurable captions are empty and the optional fields are off.
void TModuleComposition::ApplyFieldCaptions()
{
    const TWeightOpt *o = m_options;
    const QString customer = o && o->CustomerTable ? o->CustomerTable->Name : QString();
    CompListFields = {
        {QStringLiteral("NAZWA"), QStringLiteral("Nazwa składu"), true},
        {QStringLiteral("LICZBA_WAGONOW"), QStringLiteral("Lba wagonów"), true},
        {QStringLiteral("LICZBA_WAZEN"), QStringLiteral("Lba ważeń"), true},
        {QStringLiteral("STATUS"), QStringLiteral("Status"), true},
        {QStringLiteral("KLIENT_NAZWA"), customer, true},
        {QStringLiteral("TAB_1_NAZWA"), tabName(o, 1), true},
        {QStringLiteral("TAB_2_NAZWA"), tabName(o, 2), tabInUse(o, 2)},
        {QStringLiteral("OPIS_SKLADU"), QStringLiteral("OPIS"), true},
        {QStringLiteral("DATA_UTWORZENIA"), QStringLiteral("Data utworzenia"), true},
    };
    TrainListFields = {{QStringLiteral("LP"), QStringLiteral("Lp."), true},
                       {QStringLiteral("NR_REJ"), QStringLiteral("Nr wagonu"), true},
                       {QStringLiteral("KONTRAHENT"), customer, true}};
    for (int n = 1; n <= TWeightOpt::DictionaryTableCount; ++n)
        TrainListFields.append({QStringLiteral("TAB_%1_WARTOSC").arg(n), tabName(o, n), n == 1 || tabInUse(o, n)});
    for (int n = 1; n <= TWeightOpt::InfoFieldCount; ++n)
        TrainListFields.append({QStringLiteral("INFO_%1_WARTOSC").arg(n), infoName(o, n), infoInUse(o, n)});
    WeighTrainsFields = {{QStringLiteral("LP"), QStringLiteral("Lp."), true},
                         {QStringLiteral("NR_REJ"), QStringLiteral("Nr wagonu"), true},
                         {QStringLiteral("LICZBA_WAZEN"), QStringLiteral("L. waż."), true},
                         {QStringLiteral("DATA_OST_WAZ"), QStringLiteral("Data ost. ważenia"), true}};
}

// Makes a list query ready for reopening. It is closed before it gets its connection and
// transaction, so a result set still open from the previous run is not carried over to the new
// binding.
void TModuleComposition::bindList(TDbTransaction *Transaction, TDbQuery *Query)
{
    InitTransaction(Transaction);
    Query->Close();
    Query->SetConnection(Transaction->Connection());
    Query->SetTransaction(Transaction);
}

// Reopens the set list with the given filter and puts the cursor on LocateId. A set that the
// filter leaves out is not found, and the cursor then goes to the first row.
void TModuleComposition::OpenCompositionList(int LocateId, const QString &Filter, const QDateTime &From,
                                             const QDateTime &To, bool OnlyActive)
{
    bindList(TransCompList, QCompList);
    const TDbOutcome<bool> opened = OpenDbOperation(TransCompList, false, false, [&] {
        QCompList->ParamByName(QStringLiteral("NAZWA_IN")).SetAsString(Filter);
        SetParamDateTime(QCompList->ParamByName(QStringLiteral("DATA_OD")), From);
        SetParamDateTime(QCompList->ParamByName(QStringLiteral("DATA_DO")), To);
        QCompList->ParamByName(QStringLiteral("ID_SKLAD")).SetAsInteger(0);
        QCompList->ParamByName(QStringLiteral("BIEZACY")).SetAsInteger(0);
        QCompList->ParamByName(QStringLiteral("TYLKO_AKTYWNE")).SetAsInteger(OnlyActive ? 1 : 0);
        QCompList->Open();
        // Right after Open the cursor stands at the start, so searching forward covers the whole
        // list. An id of 0 means there is nothing to look for.
        if (LocateId > 0) {
            TDbValue id;
            id.SetAsInteger(LocateId);
            if (!QCompList->LocateNext(QStringLiteral("ID"), id))
                QCompList->First();
        }
        return true;
    });
    // A failure after Open, for example while locating, could leave the query active; closing it
    // makes the list look empty to CurrentCompositionId and the timer.
    if (opened.Failed)
        QCompList->Close();
}

// Reopens the wagons of one set. LocateId takes precedence; LocateNumber is tried when no id is
// given, and with neither the cursor stays where Open left it.
void TModuleComposition::OpenWagonList(const QString &LocateNumber, int LocateId, int SetId)
{
    bindList(TransTrainList, QTrainList);
    const TDbOutcome<bool> opened = OpenDbOperation(TransTrainList, false, false, [&] {
        QTrainList->ParamByName(QStringLiteral("ID_SKLAD_IN")).SetAsInteger(SetId);
        QTrainList->Open();
        if (LocateId > 0) {
            TDbValue id;
            id.SetAsInteger(LocateId);
            if (!QTrainList->LocateNext(QStringLiteral("ID"), id))
                QTrainList->First();
        } else if (const QString number = LocateNumber.trimmed(); !number.isEmpty()) {
            // The whole list is fetched first because RecordCount bounds the loop and must cover
            // rows not read yet. Record numbers start at 1. The match is by prefix: "3380" stops
            // at wagon 338012345678 but not at 123380. On a match the early return leaves the
            // cursor on that row; otherwise it goes back to the first.
            QTrainList->FetchAll();
            for (int r = 1; r <= QTrainList->RecordCount(); ++r) {
                QTrainList->SetRecNo(r);
                if (Text(*QTrainList, "NR_REJ").startsWith(number, Qt::CaseInsensitive))
                    return true;
            }
            QTrainList->First();
        }
        return true;
    });
    if (opened.Failed)
        QTrainList->Close();
}

// Same steps as the wagon list, on a query and transaction of its own, so the weighing view and
// the set window do not move each other's cursor.
void TModuleComposition::OpenWeighWagonList(int LocateId, int SetId)
{
    bindList(TransWeighTrains, QWeighTrains);
    const TDbOutcome<bool> opened = OpenDbOperation(TransWeighTrains, false, false, [&] {
        QWeighTrains->ParamByName(QStringLiteral("ID_SKLAD_IN")).SetAsInteger(SetId);
        QWeighTrains->Open();
        if (LocateId > 0) {
            TDbValue id;
            id.SetAsInteger(LocateId);
            if (!QWeighTrains->LocateNext(QStringLiteral("ID"), id))
                QWeighTrains->First();
        }
        return true;
    });
    if (opened.Failed)
        QWeighTrains->Close();
}

void TModuleComposition::CloseCompositionList()
{
    // Stopped first, so a refresh still waiting from the last scroll does not fire after the lists
    // are closed.
    TimerTrainList->stop();
    EndDbRead(TransCompList, [&] { QCompList->Close(); });
    CloseWagonList();
}

void TModuleComposition::CloseWagonList()
{
    EndDbRead(TransTrainList, [&] { QTrainList->Close(); });
}

void TModuleComposition::CloseWeighWagonList()
{
    EndDbRead(TransWeighTrains, [&] { QWeighTrains->Close(); });
}

// Returns 0 for a closed list and for one with no current row. Callers pass this 0 on as "no set",
// so it must not be mistaken for a real id.
int TModuleComposition::CurrentCompositionId() const
{
    return QCompList->Active() && !QCompList->Eof() ? Int(*QCompList, "ID") : 0;
}

QString TModuleComposition::StatusText(int Status)
{
    if (Status == TCompositionItem::StatusFinished)
        return strtxtModuleComposition_01;
    if (Status == TCompositionItem::StatusCurrent)
        return strtxtModuleComposition_02;
    // A status other than finished and current has no label, so its cell stays blank.
    return QString();
}

QString TModuleComposition::QCompListSTATUSGetText() const
{
    if (!QCompList->Active() || QCompList->Eof())
        return QString();
    const TDbValue &v = QCompList->FieldByName(QStringLiteral("STATUS"));
    // A NULL status is tested separately, so that it is not converted to a number and shown as
    // some status.
    return v.IsNull() ? QString() : StatusText(v.AsInteger());
}

// Gathers quick scrolling into one query. With scrolls at 0, 50 and 150 ms the timer runs out at
// 200 ms and loads the row current at that moment, so the last row wins and the rows passed on the
// way cost no query.
void TModuleComposition::QCompListAfterScroll()
{
    // Enabling a running timer does not restart it: one wagon query per 200 ms.
    if (!TimerTrainList->isActive())
        TimerTrainList->start();
}

void TModuleComposition::TimerTrainListTimer()
{
    TimerTrainList->stop();
    // The set id is read at the timeout and not at the scroll, because the cursor may have moved
    // meanwhile. The search text is handed on as a wagon number, so that the cursor lands on the
    // wagon the operator looked for. SearchText may be unset.
    if (QCompList->Active())
        OpenWagonList(SearchText ? SearchText().trimmed() : QString(), 0, CurrentCompositionId());
    else
        CloseWagonList();
}

// One procedure serves edits, status changes and deletion, told apart by Id, StatusOnly and
// Deleted. Returns the procedure's NEW_ID, or 0 after a failure, whose reason is then in
// LastError. Customer, product and second table ids of 0 are sent as NULL.
int TModuleComposition::SaveComposition(int Id, const QString &Name, const QString &Description, int CustomerId,
                                        int ProductId, int Tab2Id, int Status, const QDateTime &Created,
                                        bool StatusOnly, bool Deleted)
{
    InitTransaction(TransComposition);
    return toldOperation(TransComposition, LastError, 0, [&] {
        // Preparing happens inside the operation, so a failure here ends up in LastError just like
        // one of the execution.
        PrepareStoredProc(ProcCompositionInsUpd, TransComposition, QStringLiteral("PR_SKLADY_INSERT_UPDATE"));
        TDbStoredProc *p = ProcCompositionInsUpd;
        p->ParamByName(QStringLiteral("ID")).SetAsInteger(Id);
        p->ParamByName(QStringLiteral("NAZWA")).SetAsString(Name);
        SetParamDateTime(p->ParamByName(QStringLiteral("DATA_UTWORZENIA")), Created);
        p->ParamByName(QStringLiteral("STATUS")).SetAsInteger(Status);
        p->ParamByName(QStringLiteral("ID_USER")).SetAsInteger(CurrentUserOrDefault().Id);
        p->ParamByName(QStringLiteral("OPIS")).SetAsString(Description);
        setIdOrNull(p->ParamByName(QStringLiteral("ID_KLIENT")), CustomerId);
        setIdOrNull(p->ParamByName(QStringLiteral("ID_TAB_1")), ProductId);
        setIdOrNull(p->ParamByName(QStringLiteral("ID_TAB_2")), Tab2Id);
        p->ParamByName(QStringLiteral("STATUS_ONLY")).SetAsInteger(StatusOnly ? 1 : 0);
        p->ParamByName(QStringLiteral("USUNIETY")).SetAsInteger(Deleted ? 1 : 0);
        p->ExecProc();
        return newId(*p);
    });
}

// Sends one wagon row through a procedure that the caller has already prepared. It neither starts
// nor ends a transaction, and errors pass through to the caller; this is what lets MoveWagons do a
// removal and an append for many wagons as one unit.
int TModuleComposition::sendWagon(TDbStoredProc *p, int WagonEntryId, int SetId, int DataSetId, int OrderCommand,
                                  bool Deleted)
{
    p->ParamByName(QStringLiteral("ID")).SetAsInteger(WagonEntryId);
    p->ParamByName(QStringLiteral("ID_SKLAD")).SetAsInteger(SetId);
    p->ParamByName(QStringLiteral("ID_ZESTAW")).SetAsInteger(DataSetId);
    p->ParamByName(QStringLiteral("STATUS_KOLEJNOSC")).SetAsInteger(OrderCommand);
    p->ParamByName(QStringLiteral("ID_USER")).SetAsInteger(CurrentUserOrDefault().Id);
    p->ParamByName(QStringLiteral("USUNIETY")).SetAsInteger(Deleted ? 1 : 0);
    p->ExecProc();
    return newId(*p);
}

// Stores a single wagon change and commits it by itself. Changes that must succeed together do not
// belong here but in one operation, as in MoveWagons.
int TModuleComposition::SaveWagon(int WagonEntryId, int SetId, int DataSetId, int OrderCommand, bool Deleted)
{
    InitTransaction(TransComposition);
    return toldOperation(TransComposition, LastError, 0, [&] {
        PrepareStoredProc(ProcTrainInsUpd, TransComposition, QStringLiteral("PR_SKLAD_ZESTAW_INSERT_UPDATE"));
        return sendWagon(ProcTrainInsUpd, WagonEntryId, SetId, DataSetId, OrderCommand, Deleted);
    });
}

// Moves cut wagons to the target set, all or none. Returns the entry id of the last wagon
// appended, and 0 when the move failed or no wagon qualified. For target 8 and a cut of entry 10
// from set 5 and entry 11 from set 8, entry 10 is removed and its data set appended to 8, entry 11
// is skipped, and the new id made for the first wagon is returned.
int TModuleComposition::MoveWagons(const std::vector<TItemCompCut> &Wagons, int TargetSetId)
{
    if (TargetSetId <= 0)
        return 0;
    InitTransaction(TransComposition);
    const int last = toldOperation(TransComposition, LastError, 0, [&] {
        PrepareStoredProc(ProcTrainInsUpd, TransComposition, QStringLiteral("PR_SKLAD_ZESTAW_INSERT_UPDATE"));
        int made = 0;
        for (const TItemCompCut &w : Wagons) {
            // A wagon already in the target stays untouched, since removing and appending it would
            // change its entry and its place. Entries without valid ids cannot be moved. Skipped
            // wagons do not make the move fail.
            if (w.CompositionId == TargetSetId || w.WagonEntryId <= 0 || w.DataSetId <= 0)
                continue;
            // Out of its set and into the target, in one transaction: a failed append
            // leaves the wagon where it was.
            if (sendWagon(ProcTrainInsUpd, w.WagonEntryId, 0, 0, 0, true) <= 0)
                throw EDatabaseError(QStringLiteral("Wagon nie został usunięty ze składu"));
            // Entry id 0 asks for a new row, so a moved wagon gets a new entry id and the one held
            // in the cut list no longer applies; the data set id is what stays the same.
            made = sendWagon(ProcTrainInsUpd, 0, TargetSetId, w.DataSetId, 0, false);
            if (made <= 0)
                throw EDatabaseError(QStringLiteral("Wagon nie został dodany do składu"));
        }
        return made;
    });
    // A transaction still open after a move that stored nothing is ended here. The Active test
    // avoids a rollback of one that the operation has already closed.
    if (last <= 0 && TransComposition->Active())
        TransComposition->Rollback();
    return last;
}

// Returns true once the procedure has run and its transaction has ended without an error; it says
// nothing about how many cards were affected.
bool TModuleComposition::RemoveCompositionCards(int SetId)
{
    return ownTransaction(false, [&](TDbTransaction *t) {
        TDbStoredProc p;
        PrepareStoredProc(&p, t, QStringLiteral("PR_SKLAD_USUN_KARTY"));
        p.ParamByName(QStringLiteral("ID_SKLAD")).SetAsInteger(SetId);
        p.ExecProc();
        return true;
    });
}

// Reads the sets with the active-only switch on and no date limits. The items carry just id, name,
// creation time and status; LoadComposition is the one that also reads customer, product and
// description.
void TModuleComposition::LoadActiveCompositions(std::vector<std::unique_ptr<TCompositionItem>> &List)
{
    List.clear();
    ownTransaction(0, [&](TDbTransaction *t) {
        TDbQuery q;
        PrepareQuery(&q, t, QStringLiteral("select * from PR_SKLADY_SELECT(:nazwa_in, null, null, 0, 0, 1)"));
        q.ParamByName(QStringLiteral("NAZWA_IN")).SetAsString(QString());
        for (q.Open(); !q.Eof(); q.Next()) {
            auto item = std::make_unique<TCompositionItem>();
            item->Id = Int(q, "ID");
            item->Name = Text(q, "NAZWA");
            item->CreatedAt = Moment(q, "DATA_UTWORZENIA");
            item->Status = Int(q, "STATUS");
            List.push_back(std::move(item));
        }
        return 1;
    });
}

// Reads one set, by id or, with Current, through the procedure's current-set switch. Item is
// cleared at the start, so a set that is not found and a failed read both leave it empty, and the
// caller recognises this by its Id.
void TModuleComposition::LoadComposition(int SetId, bool Current, TCompositionItem &Item)
{
    Item.Clear();
    // The row is read into a local copy and handed over after the transaction has succeeded, so
    // Item does not end up half filled when a field or the commit fails.
    TCompositionItem read;
    const bool ok = ownTransaction(false, [&](TDbTransaction *t) {
        TDbQuery q;
        PrepareQuery(&q, t,
                     QStringLiteral("select * from PR_SKLADY_SELECT('', null, null, :ID_SKLAD, :BIEZACY, 0)"));
        q.ParamByName(QStringLiteral("ID_SKLAD")).SetAsInteger(SetId);
        q.ParamByName(QStringLiteral("BIEZACY")).SetAsInteger(Current ? 1 : 0);
        q.Open();
        if (q.Eof())
            return false;
        read.Id = Int(q, "ID");
        read.Name = Text(q, "NAZWA");
        read.CreatedAt = Moment(q, "DATA_UTWORZENIA");
        read.Status = Int(q, "STATUS");
        read.Customer.Id = Int(q, "ID_KLIENT");
        read.Customer.Name = Text(q, "KLIENT_NAZWA");
        read.Customer.Address = Text(q, "KLIENT_ADRES");
        read.Customer.PostCode = Text(q, "KLIENT_KOD_POCZTOWY");
        read.Customer.Nip = Text(q, "KLIENT_NIP");
        read.Product.Id = Int(q, "ID_TAB_1");
        read.Product.Name = Text(q, "TAB_1_NAZWA");
        read.Product.Code = Text(q, "TAB_1_KOD");
        read.Tab2.Id = Int(q, "ID_TAB_2");
        read.Tab2.Name = Text(q, "TAB_2_NAZWA");
        read.Tab2.Code = Text(q, "TAB_2_KOD");
        read.Description = Text(q, "OPIS_SKLADU");
        return true;
    });
    if (ok)
        Item = read;
}

// Loads the wagons of a set for weighing. Whether a first weighing exists decides where the
// declared mass comes from, and later also whether a weighing is merged or newly assigned.
void TModuleComposition::LoadSetWagons(int SetId, std::vector<std::unique_ptr<TItemTrainWeighing>> &List)
{
    List.clear();
    ownTransaction(0, [&](TDbTransaction *t) {
        TDbQuery q;
        PrepareQuery(&q, t,
                     QStringLiteral("select id, id_sklad, id_zestaw, nr_rej, ciezar_wjazd, id_first_wazenie, "
                                    "MASA_DEKLAROWANA, info_2_wartosc, axapta_id from PR_SKLAD_ZESTAW_SELECT(:id_sklad_in)"));
        q.ParamByName(QStringLiteral("ID_SKLAD_IN")).SetAsInteger(SetId);
        for (q.Open(); !q.Eof(); q.Next()) {
            auto w = std::make_unique<TItemTrainWeighing>();
            w->Id = Int(q, "ID");
            w->WagonNumber = Text(q, "NR_REJ");
            w->FirstWeighingId = Int(q, "ID_FIRST_WAZENIE");
            if (w->FirstWeighingId < 1) {
                // Info field 2 holds the declared mass of a wagon not weighed yet.
                const std::optional<TDecimal> declared = TDecimal::Parse(Text(q, "INFO_2_WARTOSC").trimmed());
                // The field is free text, so it may hold no number at all. "25000" gives 25000,
                // while an empty or unreadable text gives zero. EntryMass keeps its initial value
                // here, because no weighing exists to take it from.
                w->DeclaredMass = declared ? *declared : TDecimal();
            } else {
                w->DeclaredMass = Mass(q, "MASA_DEKLAROWANA");
                w->EntryMass = Mass(q, "CIEZAR_WJAZD");
            }
            w->AxaptaId = Int(q, "AXAPTA_ID");
            List.push_back(std::move(w));
        }
        return 1;
    });
}

// Loads the weighings with the given ids that are of kind 1; others are left out silently. The
// statement has no ORDER BY and an id given twice yields one row, so neither the order nor the
// count of List has to match Ids.
void TModuleComposition::LoadWeighingsByIds(const QList<int> &Ids,
                                            std::vector<std::unique_ptr<TItemCompositionWeighing>> &List)
{
    List.clear();
    QStringList ids;
    for (int id : Ids)
        ids << QString::number(id); // integers of the program, never operator text
    // An empty list would produce "ID in ()", which is not valid SQL.
    if (ids.isEmpty())
        return;
    ownTransaction(0, [&](TDbTransaction *t) {
        TDbQuery q;
        PrepareQuery(&q, t,
                     QStringLiteral("select id, nr_wazenia, ciezar_wjazd, data_wjazd, nazwa_skladu_1, NR_REJ from "
                                    "PR_WAZENIA_SELECT where (RODZ_WAZENIA = :RODZ_WAZENIA) ") +
                         QStringLiteral(" and (ID in (%1))").arg(ids.join(QStringLiteral(", "))));
        q.ParamByName(QStringLiteral("RODZ_WAZENIA")).SetAsInteger(1);
        for (q.Open(); !q.Eof(); q.Next()) {
            auto w = std::make_unique<TItemCompositionWeighing>();
            w->Id = Int(q, "ID");
            w->WeighingNumber = Text(q, "NR_WAZENIA");
            w->EntryMass = Mass(q, "CIEZAR_WJAZD");
            w->EntryDate = Moment(q, "DATA_WJAZD");
            w->CompositionName = Text(q, "NAZWA_SKLADU_1");
            w->VehicleNumber = Text(q, "NR_REJ");
            List.push_back(std::move(w));
        }
        return 1;
    });
}

// Links a weighing to a wagon entry within the caller's transaction; it does not commit, so the
// link stands or falls with the assignment it belongs to.
int TModuleComposition::AddWagonWeighing(TDbTransaction *Transaction, int WagonEntryId, int WeighingId)
{
    TDbStoredProc p;
    PrepareStoredProc(&p, Transaction, QStringLiteral("PR_SKLAD_WAZENIE_INSERT"));
    p.ParamByName(QStringLiteral("ID_SKLAD_ZESTAW")).SetAsInteger(WagonEntryId);
    p.ParamByName(QStringLiteral("ID_WAZENIE")).SetAsInteger(WeighingId);
    p.ExecProc();
    return newId(p);
}

// Assigns a weighing to a wagon that has no first weighing yet, in the caller's transaction. The
// captions of the fields go along as text. Table 1 sends its caption even when inactive; other
// tables and info fields not in use send NULL.
int TModuleComposition::AssignWeighingToWagon(TDbTransaction *Transaction, int WagonEntryId, int WeighingId,
                                              const TDecimal &DeclaredMass)
{
    TDbStoredProc p;
    PrepareStoredProc(&p, Transaction, QStringLiteral("PR_WAZENIE_PRZYPISZ_SKLAD"));
    p.ParamByName(QStringLiteral("ID_SKLAD_ZESTAW")).SetAsInteger(WagonEntryId);
    p.ParamByName(QStringLiteral("ID_WAZENIE")).SetAsInteger(WeighingId);
    setMass(p.ParamByName(QStringLiteral("MASA_DEKLAROWANA")), DeclaredMass);
    for (int n = 1; n <= TWeightOpt::DictionaryTableCount; ++n) {
        TDbValue &title = p.ParamByName(QStringLiteral("TYTUL_TAB_%1").arg(n));
        if (n == 1 || tabInUse(m_options, n))
            title.SetAsString(tabName(m_options, n));
        else
            title.Clear();
    }
    for (int n = 1; n <= TWeightOpt::InfoFieldCount; ++n) {
        TDbValue &title = p.ParamByName(QStringLiteral("TYTUL_INFO_%1").arg(n));
        if (infoInUse(m_options, n))
            title.SetAsString(infoName(m_options, n));
        else
            title.Clear();
    }
    p.ExecProc();
    return newId(p);
}

// Joins a wagon's first weighing with a second one in the caller's transaction. The order of the
// ids matters: FirstId is the weighing already on the wagon. The current user is sent as operator,
// and without options the rounding step is 0.
int TModuleComposition::MergeWeighings(TDbTransaction *Transaction, int FirstId, int SecondId, const QString &Plate)
{
    const TUser &u = CurrentUserOrDefault();
    TDbStoredProc p;
    PrepareStoredProc(&p, Transaction, QStringLiteral("PR_POLACZ_WAZENIA"));
    p.ParamByName(QStringLiteral("ID_1")).SetAsInteger(FirstId);
    p.ParamByName(QStringLiteral("ID_2")).SetAsInteger(SecondId);
    p.ParamByName(QStringLiteral("NR_REJ")).SetAsString(Plate);
    p.ParamByName(QStringLiteral("ID_OPERATOR")).SetAsInteger(u.Id);
    p.ParamByName(QStringLiteral("OPERATOR_IMIE")).SetAsString(u.FirstName);
    p.ParamByName(QStringLiteral("OPERATOR_NAZWISKO")).SetAsString(u.LastName);
    setMass(p.ParamByName(QStringLiteral("ZAOKRAGLENIE")), m_options ? m_options->GetRoundingParam() : 0);
    p.ExecProc();
    return newId(p);
}

// Pairs weighings and wagons by position: the first weighing goes to the first wagon, and so on,
// so the caller must have both lists in the same order before the call.
bool TModuleComposition::AssignWeighingsToWagons(const std::vector<std::unique_ptr<TItemCompositionWeighing>> &Weighings,
                                                 std::vector<std::unique_ptr<TItemTrainWeighing>> &Wagons)
{
    TDbTransaction t;
    InitTransaction(&t);
    // A wagon that cannot take its weighing rolls the whole assignment back.
    return RunDbOperationCommitIf(&t, false, [](bool assigned) { return assigned; }, [&] {
        for (size_t n = 0; n < Weighings.size(); ++n) {
            const TItemCompositionWeighing &w = *Weighings[n];
            // Pairs without a usable id on either side are passed over and do not fail the rest.
            // With three weighings and two wagons the third weighing is left unassigned and the
            // result can still be true.
            if (w.Id <= 0 || n >= Wagons.size() || Wagons[n]->Id <= 0)
                continue;
            TItemTrainWeighing &wagon = *Wagons[n];
            const int result = wagon.FirstWeighingId > 0
                                   ? MergeWeighings(&t, wagon.FirstWeighingId, w.Id, wagon.WagonNumber)
                                   : AssignWeighingToWagon(&t, wagon.Id, w.Id, wagon.DeclaredMass);
            // Zero means that the procedure did not take the weighing: returning false undoes the
            // pairs done before. A negative result is milder: the wagon just gets no link and the
            // loop goes on. A positive one is the weighing id to link.
            if (result == 0)
                return false;
            if (result < 0)
                continue;
            if (AddWagonWeighing(&t, wagon.Id, result) == 0)
                return false;
        }
        return true;
    });
}

// Stores the weighings of a whole train in one transaction, so that either all good wagons are
// stored or none. On success the wagons get their WeighingId. On failure the result is false and
// Failure holds a message for the known causes or is empty for others.
bool TModuleComposition::SaveDynamicTrainWeighing(TItemLocomotiveWeighing &Train, int CompanyId, int ScaleId,
                                                  int UserId, int WeighingTypeId, const QString &ComputerName,
                                                  const QString &ScaleKindLetter, QString *Failure)
{
    // The last store's commit went unanswered: the train may be stored already, and
    // storing it again would weigh its wagons twice.
    switch (findUnansweredTrain(Train, ComputerName, Failure)) {
    // The earlier commit did go through, and the wagons have received their ids in the check, so
    // there is nothing left to store.
    case 1: return true;
    // The check itself failed, so it is unknown whether the train is stored. Storing now could
    // double it; the wagons keep their unanswered ids and the next call checks again.
    case -1: return false;
    default: break;
    }
    TDbTransaction t;
    InitTransaction(&t);
    std::vector<std::pair<TItemTrainWeighing *, int>> stored;
    const TDbOutcome<bool> outcome = RunDbOperation(&t, false, [&] {
        TDbStoredProc p;
        // Prepared once, run once per wagon.
        PrepareStoredProc(&p, &t, QStringLiteral("PR_SKLAD_WYKONAJ_WAZENIE"));
        for (auto &w : Train.Wagons) {
            // Wagons that do not pass IsGood are not sent, so the number stored can be smaller
            // than the number in the train.
            if (!w->IsGood())
                continue;
            p.ParamByName(QStringLiteral("NAZWA_KOMPUTERA")).SetAsString(ComputerName);
            p.ParamByName(QStringLiteral("ID_TYP_WAZENIA")).SetAsInteger(WeighingTypeId);
            p.ParamByName(QStringLiteral("ID_USER")).SetAsInteger(UserId);
            p.ParamByName(QStringLiteral("ID_WAGI")).SetAsInteger(ScaleId);
            p.ParamByName(QStringLiteral("ID_FIRMA_LICENCJA")).SetAsInteger(CompanyId);
            // Negative ids are sent as 0, the same as no weighing or no wagon entry: -1 and 0 both
            // become 0.
            p.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(std::max(0, w->FirstWeighingId));
            p.ParamByName(QStringLiteral("ID_SKLAD_ZESTAW")).SetAsInteger(std::max(0, w->Id));
            const QString number = w->WagonNumber.trimmed();
            p.ParamByName(QStringLiteral("NR_WAGONU")).SetAsString(number.isEmpty() ? QStringLiteral("- - -") : number);
            p.ParamByName(QStringLiteral("LICZBA_OSI")).SetAsInteger(w->AxleCount);
            SetParamDateTime(p.ParamByName(QStringLiteral("DATA_WAZENIA")), w->WeighingTime);
            setMass(p.ParamByName(QStringLiteral("MASA")), w->Mass);
            setMass(p.ParamByName(QStringLiteral("PREDKOSC")), w->Speed);
            setMass(p.ParamByName(QStringLiteral("MASA_DEKLAROWANA")), w->DeclaredMass);
            for (int n = 1; n <= TWeightOpt::DictionaryTableCount; ++n)
                p.ParamByName(QStringLiteral("TAB_%1_TYTUL").arg(n))
                    .SetAsString(tabInUse(m_options, n) ? tabName(m_options, n) : QString());
            p.ParamByName(QStringLiteral("RODZAJ_WAGI")).SetAsString(ScaleKindLetter.left(1));
            p.ParamByName(QStringLiteral("PRZYJECIE_WYDANIE")).SetAsString(QStringLiteral("P"));
            setMass(p.ParamByName(QStringLiteral("ZAOKRAGLENIE")), m_options ? m_options->GetRoundingParam() : 0);
            p.ParamByName(QStringLiteral("STAT_DYN")).SetAsInteger(1);
            p.ParamByName(QStringLiteral("LOKOM_POZ")).SetAsInteger(Train.LocomotivePosition);
            p.ExecProc();
            const int id = newId(p);
            // Throwing here abandons the whole train, including wagons already sent in this loop.
            if (id <= 0)
                throw EDatabaseError(QStringLiteral("Ważenie wagonu nie zostało zapisane"));
            // The ids are kept aside until the commit is known. The raw pointers stay valid
            // because Train.Wagons owns the wagons and is not changed here.
            stored.emplace_back(w.get(), id);
            // Progress for the caller, counted in wagons sent: 1, 2, 3. It runs inside the open
            // transaction, so it must be quick and must not treat the wagon as stored yet.
            if (WagonSent)
                WagonSent(int(stored.size()));
        }
        return true;
    });
    if (outcome.Failed) {
        // Lost in the commit: the server may have stored the train; the next store looks.
        if (outcome.InCommit && outcome.ConnectionLost)
            for (auto &[wagon, id] : stored)
                wagon->UnansweredWeighingId = id;
        if (Failure) {
            if (outcome.ConnectionLost)
                *Failure = strtxtDatabaseUnreachable;
            else if (outcome.Message.contains(QLatin1String("EX_WAZENIE_ZAMKNIETE")))
                *Failure = strtxtWgtFirstAlreadyClosed;
            else
                Failure->clear();
        }
        return false;
    }
    // The ids only once the whole train is stored: a failed store leaves none.
    for (auto &[wagon, id] : stored)
        wagon->WeighingId = id;
    return true;
}

// Finds out whether a store with an unanswered commit reached the database. Returns 1 when the
// train is there, 0 when there is nothing to check or it is not there, and -1 when the database
// could not be asked. A mass may differ by one rounding step: with a step of 20, a reading of
// 24987 matches a stored 24980, as the difference is 7.
int TModuleComposition::findUnansweredTrain(TItemLocomotiveWeighing &Train, const QString &ComputerName,
                                            QString *Failure)
{
    std::vector<TItemTrainWeighing *> sent;
    for (auto &w : Train.Wagons)
        if (w->UnansweredWeighingId > 0)
            sent.push_back(w.get());
    if (sent.empty())
        return 0;
    // Masses are stored rounded to the station's step.
    const TDecimal step = std::max(TDecimal::FromDouble(m_options ? m_options->GetRoundingParam() : 0.0),
                                   TDecimal::FromScaled(1, 2));
    const int found = ownTransaction(-1, [&](TDbTransaction *t) {
        TDbQuery q;
        PrepareQuery(&q, t,
                     QStringLiteral("select RODZ_WAZENIA, coalesce(USUNIETY, 0) as USUNIETY, CIEZAR_WYJAZD, "
                                    "NR_STANOWISKA_WAGOWEGO from WAZENIA where ID = :ID"));
        int n = 0;
        for (TItemTrainWeighing *w : sent) {
            // The query is reused for the next wagon, so it is closed before its parameter
            // changes.
            q.Close();
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(w->UnansweredWeighingId);
            q.Open();
            // A new weighing's id is never given twice: its row is that store's. A
            // completed first weighing is that store's when completed here with its mass.
            bool ours = !q.Eof() && Int(q, "USUNIETY") == 0;
            if (ours && w->FirstWeighingId > 0)
                ours = Int(q, "RODZ_WAZENIA") == 2 &&
                       Text(q, "NR_STANOWISKA_WAGOWEGO").trimmed() == ComputerName.trimmed() &&
                       (Mass(q, "CIEZAR_WYJAZD") - readingOf(w->Mass)).Abs() <= step;
            n += ours ? 1 : 0;
        }
        q.Close();
        return n;
    });
    // The unanswered ids are left in place on this path, so that the question is asked again at
    // the next store.
    if (found < 0) {
        const TDbConnection *c = ModuleDataBase ? ModuleDataBase->ConnectionVykDB : nullptr;
        if (Failure)
            *Failure = c && !c->Reachable() ? strtxtDatabaseUnreachable : QString();
        return -1;
    }
    // The train went in one transaction, so it counts as stored when all its rows are recognised.
    // With three wagons sent and two recognised the answer is 0.
    const bool stored = size_t(found) == sent.size();
    for (TItemTrainWeighing *w : sent) {
        if (stored)
            w->WeighingId = w->UnansweredWeighingId;
        // Reset in both cases, since the question is now answered; a leftover id would make the
        // next store check again.
        w->UnansweredWeighingId = 0;
    }
    return stored ? 1 : 0;
}

// Reads the rows of a set report and returns their number. Rows are gathered outside Ticket and
// moved in after the read has succeeded, so with no rows or after a failure Ticket stays cleared
// and the result is 0.
int TModuleComposition::LoadReportData(int Kind, int SetId, int WeighingId, TReceiptCompositionItem &Ticket)
{
    Ticket.Clear();
    std::vector<std::unique_ptr<TReceiptCompTrainItem>> rows;
    const int n = ownTransaction(0, [&](TDbTransaction *t) {
        TDbQuery q;
        PrepareQuery(&q, t,
                     QStringLiteral("select * from PR_SKLAD_WAZENIA_RAPORT(:ID_SKLAD_IN, :ID_WAZENIA_IN, :TYPE_IN)"));
        q.ParamByName(QStringLiteral("ID_SKLAD_IN")).SetAsInteger(SetId);
        q.ParamByName(QStringLiteral("ID_WAZENIA_IN")).SetAsInteger(WeighingId);
        q.ParamByName(QStringLiteral("TYPE_IN")).SetAsInteger(Kind);
        for (q.Open(); !q.Eof(); q.Next())
            rows.push_back(std::make_unique<TReceiptCompTrainItem>(TReceiptCompTrainItem::FromRow(q)));
        return int(rows.size());
    });
    if (n <= 0)
        return 0;
    Ticket.Rows = std::move(rows);
    return n;
}

// Ends a train weighing: prints a receipt if the settings or the operator want it, then offers to
// finish the set. It needs the ids that SaveDynamicTrainWeighing puts into the wagons, so it comes
// after a successful store.
void TModuleComposition::FinishTrainWeighing(int SetId, int WeighingCount,
                                             const std::vector<std::unique_ptr<TItemTrainWeighing>> &Wagons)
{
    if (WeighingCount < 1 || Wagons.empty())
        return;
    int reference = 0;
    bool firstPass = false;
    const size_t look = std::min(Wagons.size(), size_t(WeighingCount));
    // Looks for the first wagon with an id to print by, among the first WeighingCount wagons. With
    // FirstWeighingId 0 and WeighingId 812 the reference is 812 and this is a first pass; with
    // FirstWeighingId 640 it is 640 and a second pass. The search stops there, so later wagons do
    // not affect firstPass.
    for (size_t i = 0; i < look && reference <= 0; ++i) {
        const TItemTrainWeighing &w = *Wagons[i];
        if (w.FirstWeighingId <= 0)
            firstPass = true;
        const int offer = w.FirstWeighingId > 0 ? w.FirstWeighingId : w.WeighingId;
        if (offer > 0)
            reference = offer;
    }
    // Without a stored weighing there is nothing to print or finish, so the question about the set
    // is skipped as well.
    if (reference <= 0)
        return;
    // A handler set in Ask replaces the standard question, which lets the questions below be
    // answered without a message box.
    auto ask = [this](const QString &q) { return Ask ? Ask(q) : AskYesNo(q); };
    const bool relevant = m_options && (firstPass ? m_options->PrintIn : m_options->PrintOut);
    bool print = false;
    // Automatic printing follows the setting for this pass without asking. Otherwise the operator
    // is asked, but just when printing is enabled for the pass. Without options relevant is false,
    // so nothing is printed or asked.
    if (m_options && m_options->PrintAuto)
        print = relevant;
    else
        print = relevant && ask(strtxtCanI_Print);
    // Lets waiting events, such as the repaint after the question closes, be handled before
    // printing keeps the thread busy.
    QCoreApplication::processEvents();
    if (print) {
        TManagerCompositionReceipt *r = TManagerCompositionReceipt::GetInstance();
        // A failed print is reported and does not stop the method: the set can still be finished
        // afterwards.
        if (!r->Print(firstPass ? 1 : 23, 0, reference, 0, true, true, false))
            sidewin::Warn(r->FailureText());
    }
    if (SetId > 0 && ask(strtxtFormTrainDynamicWgt_12)) {
        QCoreApplication::processEvents();
        // A status-only save, so name, description and ids are passed blank. The cards are removed
        // after the status has been saved; if that save fails, the set keeps its cards.
        if (SaveComposition(SetId, QString(), QString(), 0, 0, 0, TCompositionItem::StatusFinished,
                            QDateTime::currentDateTime(), true, false) > 0)
            RemoveCompositionCards(SetId);
    }
}
