/*
 * Opens the weighing lists, changes stored weighings and loads the data of the detail panel. Four
 * scale kinds, numbered 1 to 4, each have a query, a transaction and a grid model of their own;
 * OpenList() fills one and NetSum() adds up in the same transaction. The changing methods call
 * stored procedures inside one database operation, many after a check of the user's right, and a
 * refusal thrown inside ends the operation and leaves its text in LastError. The detail loads use
 * short transactions of their own, and a current weighing and an earlier version of it are filled
 * in by the same function.
 */
#include "weighlist/modWeighList.h"

#include <cmath>
#include <optional>

#include <QColor>
#include <QFont>

#include "core/ModuleDataBase.h"
#include "core/vykConst.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include <QTreeWidget>
#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/vykWeightClasses.h"
#include "weighing/record/WeighingDbParams.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighlist/WeighingDetails.h"

// Null until someone sets it: the constructor does not register the module, but the destructor
// takes its own entry out.
TModuleWeighList *ModuleWeighList = nullptr;

// ---- the grid model ---------------------------------------------------------

namespace {

// Null or invalid dates give an empty text. A time of exactly midnight counts as no time, so
// 00:00:00 shows the date alone and 00:00:01 shows both.
QString dateTimeText(const TDbValue &v)
{
    if (v.IsNull())
        return QString();
    const QDateTime dt = v.AsDateTime();
    if (!dt.isValid())
        return QString();
    QString t = FormatDateRegional(dt.date());
    if (dt.time() != QTime(0, 0))
        t += QLatin1Char(' ') + FormatTimeRegional(dt.time());
    return t;
}

QString operatorText(const TDbValue &first, const TDbValue &last)
{
    // A null first name is taken as no operator at all, and the surname is not looked at.
    if (first.IsNull())
        return QString();
    return first.AsString() + QLatin1Char(' ') + last.AsString();
}

using vykdb::Int;

} // namespace

void TWeighListModel::SetListColumns(const QStringList &Fields, const QStringList &Captions)
{
    // Kept in upper case and in column order: data() finds a column's field by its index, and
    // FieldText() compares against upper-case names.
    m_listFields.clear();
    for (const QString &f : Fields)
        m_listFields << f.toUpper();
    SetColumns(m_listFields, Captions);
}

// Fields with a display of their own are handled first, and some are put together from others, as
// DATA_WJAZD_STR from DATA_WJAZD. Whatever is left is looked up in the data set; a name it does
// not hold gives an empty cell rather than an error.
QString TWeighListModel::FieldText(int Row, const QString &Field) const
{
    TDbDataSet *ds = DataSet();
    if (!ds || Row < 0 || Row >= rowCount())
        return QString();
    const QString f = Field.toUpper();
    auto value = [&](const char *name) { return Value(Row, QLatin1String(name)); };
    if (f == QLatin1String("DATA_WJAZD_STR"))
        return dateTimeText(value("DATA_WJAZD"));
    if (f == QLatin1String("DATA_WYJAZD_STR"))
        return dateTimeText(value("DATA_WYJAZD"));
    if (f == QLatin1String("OPERATOR_IMIE"))
        return operatorText(value("OPERATOR_IMIE"), value("OPERATOR_NAZWISKO"));
    if (f == QLatin1String("OPERATOR_IMIE_WYJAZD"))
        return operatorText(value("OPERATOR_IMIE_WYJAZD"), value("OPERATOR_NAZWISKO_WYJAZD"));
    if (f == QLatin1String("CZY_WYSLANO"))
        return Int(value("CZY_WYSLANO")) > 0 ? QStringLiteral("*") : QString();
    if (f == QLatin1String("MAGAZYN_STATUS"))
        return Int(value("MAGAZYN_STATUS")) > 0 ? strYES_PARAM : QString();
    if (f == QLatin1String("USUNIETY"))
        return QString();
    const int index = ds->FieldIndex(f);
    if (index < 0)
        return QString();
    const TDbValue v = ds->RowValue(Row, index);
    if (IsMassField(f) && !v.IsNull()) {
        // The column's stored decimals ("12000,00") are not the station's: whole
        // kilograms, decimals only for a fraction, tonnes with their decimals.
        try {
            // A value that cannot be read as a decimal throws here, is caught, and falls through
            // to the ordinary display text, so one such row does not stop the grid from drawing.
            const TDecimal kg = v.AsDecimal();
            return Options ? Options->FormatMass(-1, kg) : kg.Normalized().Format(kg.Normalized().Decimals());
        } catch (const EDatabaseError &) {
        }
    }
    return DisplayText(index, v);
}

// A mass column missing from this list is shown with its raw stored decimals. The test ignores
// case.
bool TWeighListModel::IsMassField(const QString &Field)
{
    static const QStringList masses = {QStringLiteral("CIEZAR_WJAZD"), QStringLiteral("CIEZAR_WYJAZD"),
                                       QStringLiteral("TARA_SAMOCHODU"), QStringLiteral("NETTO"),
                                       QStringLiteral("NETTO_BEZ_ZANIECZYSZCZEN"), QStringLiteral("MASA_DEKLAROWANA")};
    return masses.contains(Field.toUpper());
}

// Gives 0 for a row outside the list, so the caller can treat 0 as no weighing.
int TWeighListModel::IdOfRow(int Row) const
{
    if (Row < 0 || Row >= rowCount())
        return 0;
    return Int(Value(Row, QStringLiteral("ID")));
}

// The first matching test wins, and an invalid QColor means the grid's normal colour. With
// WeighKindOnList set, a row with Deleted 1 and Manual 1 is red, not green; with IsWeighClosing
// only Booked decides after that, so Manual and the kind's number no longer count. Without
// WeighKindOnList deletion is the only thing that colours a row.
QColor TWeighListModel::RowColour(bool WeighKindOnList, bool IsWeighClosing, const TDbValue &Kind, int Deleted,
                                  int Booked, int Manual)
{
    if (!WeighKindOnList)
        return Deleted > 0 ? QColor(Qt::red) : QColor();
    if (Kind.IsNull())
        return QColor();
    if (Deleted > 0)
        return QColor(Qt::red);
    if (IsWeighClosing)
        return Booked == 0 ? QColor(Qt::darkGreen) : QColor();
    if (Manual > 0)
        return QColor(Qt::darkGreen);
    if (Manual == -1)
        return QColor(Qt::gray);
    if (Kind.AsInteger() == 3)
        return QColor(Qt::blue);
    return QColor();
}

QVariant TWeighListModel::data(const QModelIndex &Index, int Role) const
{
    if (!Index.isValid() || Index.row() >= rowCount())
        return QVariant();
    const int row = Index.row();
    const QString field = m_listFields.value(Index.column());
    switch (Role) {
    case Qt::DisplayRole:
        return FieldText(row, field);
    case Qt::ForegroundRole: {
        const QColor c = RowColour(WeighKindOnList, IsWeighClosing, Value(row, QStringLiteral("RODZ_WAZENIA")),
                                   Int(Value(row, QStringLiteral("USUNIETY"))),
                                   Int(Value(row, QStringLiteral("CZY_ZAKSIEGOWANO"))),
                                   Int(Value(row, QStringLiteral("WAZENIE_RECZNE"))));
        // An empty variant makes the view use its palette; a variant holding an invalid colour
        // would still count as a colour.
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::FontRole:
        if (Int(Value(row, QStringLiteral("USUNIETY"))) > 0) {
            QFont f;
            f.setStrikeOut(true);
            return f;
        }
        return QVariant();
    default:
        return TDbGridModel::data(Index, Role);
    }
}

// ---- the module -------------------------------------------------------------

TModuleWeighList::TModuleWeighList(QObject *Owner, TWeightOpt *Options) : QObject(Owner), m_options(Options)
{
    auto trans = [this] {
        auto *t = new TDbTransaction(this);
        InitTransaction(t);
        return t;
    };
    // Each list has a transaction of its own, so reopening or committing one leaves the cursors of
    // the others open.
    TransWeighList = trans();
    TransWeighListPalette = trans();
    TransWeighListBelt = trans();
    transWeighListCrane = trans();
    TransModyf = trans();
    TransFinishWgt = trans();
    // The three arrays run in the order of the scale kinds, index 0 for kind 1 up to index 3 for
    // kind 4, and must match ListQuery(), ListModel() and ListTransaction(); otherwise a model
    // would show another kind's query.
    TDbTransaction *transactions[4] = {TransWeighList, TransWeighListPalette, TransWeighListBelt, transWeighListCrane};
    TDbQuery **queries[4] = {&QWeighList, &QWeighListPalette, &QWeighListBelt, &qWeighListCrane};
    TWeighListModel **models[4] = {&DSWeighList, &DSWeighListPalette, &DSWeighListBelt, &dsWeighListCrane};
    for (int i = 0; i < 4; ++i) {
        auto *q = new TDbQuery(this);
        q->SetConnection(transactions[i]->Connection());
        q->SetTransaction(transactions[i]);
        *queries[i] = q;
        auto *m = new TWeighListModel(this);
        m->Options = Options;
        m->FetchRowsAtOnce = PageRows;
        m->SetDataSet(q);
        *models[i] = m;
    }
    TransPriceExtList = trans();
    QPriceExtList = new TDbQuery(this);
    QPriceExtList->SetConnection(TransPriceExtList->Connection());
    QPriceExtList->SetTransaction(TransPriceExtList);
    DsPriceExtList = new TPriceExtListModel(this);
    DsPriceExtList->Options = Options;
    DsPriceExtList->SetDataSet(QPriceExtList);
    TimerScroll = new QTimer(this);
    // A single shot of 300 ms: starting the timer again while it runs begins the wait anew, so
    // several quick starts raise DetailsDue once, after the last of them.
    TimerScroll->setSingleShot(true);
    TimerScroll->setInterval(300);
    connect(TimerScroll, &QTimer::timeout, this, &TModuleWeighList::DetailsDue);
}

TModuleWeighList::~TModuleWeighList()
{
    if (ModuleWeighList == this)
        ModuleWeighList = nullptr;
}

// Null for a kind outside 1 to 4. OpenList() relies on that as its range check.
TDbQuery *TModuleWeighList::ListQuery(int ScaleKind) const
{
    switch (ScaleKind) {
    case 1: return QWeighList;
    case 2: return QWeighListPalette;
    case 3: return QWeighListBelt;
    case 4: return qWeighListCrane;
    default: return nullptr;
    }
}

TWeighListModel *TModuleWeighList::ListModel(int ScaleKind) const
{
    switch (ScaleKind) {
    case 1: return DSWeighList;
    case 2: return DSWeighListPalette;
    case 3: return DSWeighListBelt;
    case 4: return dsWeighListCrane;
    default: return nullptr;
    }
}

TDbTransaction *TModuleWeighList::ListTransaction(int ScaleKind) const
{
    switch (ScaleKind) {
    case 1: return TransWeighList;
    case 2: return TransWeighListPalette;
    case 3: return TransWeighListBelt;
    case 4: return transWeighListCrane;
    default: return nullptr;
    }
}

// Only remembers the order; it takes effect at the next OpenList(). An unknown field is refused
// and the earlier order kept, while an empty field is accepted and clears the field to sort by.
bool TModuleWeighList::SetListOrder(int ScaleKind, const QString &Field, bool Descending)
{
    if (ScaleKind < 1 || ScaleKind > 4)
        return false;
    if (!Field.isEmpty() && !IsWeighListField(Field))
        return false;
    m_orders[ScaleKind - 1] = TWeighListOrder{Field.toLower(), Descending};
    return true;
}

TWeighListOrder TModuleWeighList::ListOrder(int ScaleKind) const
{
    return ScaleKind >= 1 && ScaleKind <= 4 ? m_orders[ScaleKind - 1] : TWeighListOrder{};
}

TWeighListFilter TModuleWeighList::LastFilter(int ScaleKind) const
{
    return ScaleKind >= 1 && ScaleKind <= 4 ? m_filters[ScaleKind - 1] : TWeighListFilter{};
}

// Opens one kind's list, fetches its first page and, with LocateId set, moves to that weighing.
// Returns false for an unknown kind, without a signal or a text in LastError, and when the
// database step fails.
bool TModuleWeighList::OpenList(int LicenceId, const TWeighListFilter &Filter)
{
    LastError.clear();
    TDbQuery *q = ListQuery(Filter.ScaleKind);
    TDbTransaction *t = ListTransaction(Filter.ScaleKind);
    if (!q || !t)
        return false;
    // The null test above has already limited the kind to 1 to 4, so the index lies within 0 to 3.
    // Stored before the opening, so LastFilter() tells what was asked for even if it fails.
    m_filters[Filter.ScaleKind - 1] = Filter;
    m_licences[Filter.ScaleKind - 1] = LicenceId;
    // The kind's transaction stays active from one opening to the next (read
    // committed: every opening sees what other stations stored meanwhile).
    const TDbOutcome<bool> outcome = OpenDbOperation(t, false, false, [&] {
        if (q->Active())
            q->Close();
        const TWeighListStatement s = BuildWeighListSelect(LicenceId, Filter, m_orders[Filter.ScaleKind - 1]);
        q->SetSQL(s.Sql);
        s.Bind(q);
        // The grid is detached while the cursor walks; otherwise it would follow every Next() of
        // the search below.
        q->DisableControls();
        q->Open();
        // Open() already stands on the first row, so one less than a page is fetched here: with a
        // page of 100 rows, 99 more.
        q->FetchMore(PageRows - 1);
        if (Filter.LocateId > 0) {
            // Walk a bounded number of rows; the register is never read to its end
            // for one weighing further down.
            bool found = false;
            while (!q->Eof() && q->RecNo() <= LocateRowLimit) {
                const TDbValue &id = q->FieldByName(QStringLiteral("ID"));
                if (!id.IsNull() && id.AsInteger() == Filter.LocateId) {
                    found = true;
                    break;
                }
                q->Next();
            }
            // Not found within the limit: back to the top, so the list does not open in the middle
            // where the search stopped.
            if (!found)
                q->First();
        }
        q->EnableControls();
        return true;
    });
    if (outcome.Failed) {
        LastError = outcome.Message;
        // An error inside the step skips its EnableControls(); without this the grid would stay
        // frozen.
        if (q->ControlsDisabled())
            q->EnableControls();
    }
    // Sent after a failure as well, so listeners have to look at the list's state or LastError.
    Q_EMIT ListOpened(Filter.ScaleKind);
    return outcome.Value;
}

// Adds up the net over the filter by a separate statement, not over the rows fetched so far, so
// the sum does not depend on how far the list has been read. An unknown kind or no row gives 0.
TDecimal TModuleWeighList::NetSum(int LicenceId, const TWeighListFilter &Filter)
{
    TDbTransaction *t = ListTransaction(Filter.ScaleKind);
    if (!t)
        return 0;
    TDbQuery sum;
    // Read in the kind's open transaction, which stays as it is either way.
    return RunDbOperationInCallersTransaction(t, TDecimal(), [&] {
        const TWeighListStatement s = BuildWeighListSum(LicenceId, Filter);
        PrepareQuery(&sum, t, s.Sql);
        s.Bind(&sum);
        sum.Open();
        const TDecimal r = sum.Eof() ? TDecimal() : sum.FieldByName(QStringLiteral("NETTO")).AsDecimal();
        sum.Close();
        return r;
    }).Keep(LastError);
}

// A 0 can mean an empty list as well as a failed opening, in which case no sum is read.
TDecimal TModuleWeighList::OpenWeighList(int LicenceId, const TWeighListFilter &Filter)
{
    if (!OpenList(LicenceId, Filter))
        return 0;
    return NetSum(LicenceId, Filter);
}

// Each query is closed before its transaction is committed, since the open cursor lives in it.
// This also ends the transactions that OpenList() leaves active.
void TModuleWeighList::CloseLists()
{
    for (int kind = 1; kind <= 4; ++kind) {
        TDbQuery *q = ListQuery(kind);
        if (q->Active())
            q->Close();
        TDbTransaction *t = ListTransaction(kind);
        if (t->Active())
            t->Commit();
    }
}

bool TModuleWeighList::Allowed(TWeighListAction Action) const
{
    const TUser &u = CurrentUserOrDefault();
    return WeighListActionAllowed(Action, u.Level, HasRight);
}

// ---- state changes ----------------------------------------------------------

bool TModuleWeighList::check(TWeighListAction Action)
{
    if (Allowed(Action))
        return true;
    LastError = strtxtAccessError01;
    return false;
}

// Returns the asked columns as text. An empty result means the row does not exist, because an
// existing row gives an entry for every field, a null one as an empty text; the callers use this
// as their test for existence.
QHash<QString, QString> TModuleWeighList::storedValues(TDbTransaction *Transaction, int WeighingId,
                                                        const QStringList &Fields)
{
    QHash<QString, QString> r;
    // Field names come from this module's own lists, never from outside. Read, not
    // locked: the station's role writes no table (nor takes a row's lock); the
    // procedure that then changes the row holds it.
    TDbQuery q;
    PrepareQuery(&q, Transaction,
                 QStringLiteral("select %1 from WAZENIA W where W.ID = :ID").arg(Fields.join(QStringLiteral(", "))));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(WeighingId);
    q.Open();
    if (!q.Eof()) {
        for (const QString &f : Fields) {
            const TDbValue &v = q.FieldByName(f);
            r.insert(f, v.IsNull() ? QString() : v.AsString());
        }
    }
    q.Close();
    return r;
}

// The station's own changes are written to the event log by the database itself; this
// adds a record by hand (the database's owner alone may: an older history, a test).
void TModuleWeighList::LogWeighingChange(TDbTransaction *Transaction, int WeighingId, const QString &Text,
                                         const QList<TWeighingChange> &Changes, int Kind)
{
    TModuleLogs *logs = ModuleLogs;
    if (!logs) {
        // Without a program-wide log module one is made at the first need and kept as a child of
        // this module.
        if (!m_ownLogs)
            m_ownLogs = new TModuleLogs(this);
        logs = m_ownLogs;
    }
    // The changed fields hang on this id. Throwing when there is none makes the caller's database
    // step fail instead of leaving changes without a log row.
    const int logId = logs->AddLog(0, 4, quint8(Kind), Text, QString::number(WeighingId), false, Transaction);
    if (logId <= 0)
        throw EDatabaseError(logs->LastError.isEmpty() ? QStringLiteral("The event-log row was not written")
                                                       : logs->LastError);
    TDbStoredProc p;
    PrepareStoredProc(&p, Transaction, QStringLiteral("LOGS_ZMIANY_INSERT"));
    for (const TWeighingChange &c : Changes) {
        p.ParamByName(QStringLiteral("ID_LOG")).SetAsInteger(logId);
        p.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(WeighingId);
        p.ParamByName(QStringLiteral("POLE")).SetAsString(c.Field);
        // Both values are cut to 1000 characters; a longer text, say 1200, loses its last 200.
        p.ParamByName(QStringLiteral("STARA_WARTOSC")).SetAsString(c.OldValue.left(1000));
        p.ParamByName(QStringLiteral("NOWA_WARTOSC")).SetAsString(c.NewValue.left(1000));
        p.ExecProc();
    }
}

bool TModuleWeighList::SetWeighingDeleted(int WeighingId, bool Delete, TDbTransaction *Transaction)
{
    return setDeleted(WeighingId, Delete, Transaction, true);
}

// Leaves out the station's check of the delete right: the custom weighing dialog calls this to
// take back a belt start whose completion failed, and the operator need not be allowed to delete
// for that.
bool TModuleWeighList::WithdrawOpenWeighing(int WeighingId)
{
    return setDeleted(WeighingId, true, nullptr, false);
}

// Marks a weighing deleted or restores it, both by the same procedure with the flag USUN. Inside a
// caller's transaction a refusal still returns false, but the caller then has to roll back.
bool TModuleWeighList::setDeleted(int WeighingId, bool Delete, TDbTransaction *Transaction, bool CheckRights)
{
    LastError.clear();
    if (CheckRights && !check(Delete ? TWeighListAction::Delete : TWeighListAction::Restore))
        return false;
    TDbTransaction own;
    TDbTransaction *t = Transaction;
    if (!t) {
        InitTransaction(&own);
        t = &own;
    }
    // Its own transaction is committed or rolled back here; the caller's by the caller.
    TDbRunOptions ends;
    ends.Commit = ends.RollBack = t == &own;
    return RunDbOperationWith(t, false, ends, [&] {
        // Read before the procedure runs, to tell a missing weighing from a booked one, each with
        // its own message. A booked weighing can be neither deleted nor restored.
        const QHash<QString, QString> old = storedValues(t, WeighingId, {QStringLiteral("CZY_ZAKSIEGOWANO")});
        if (old.isEmpty())
            throw EDbRefusal{QStringLiteral("Ważenie nie istnieje.")};
        if (old.value(QStringLiteral("CZY_ZAKSIEGOWANO")).toInt() > 0)
            throw EDbRefusal{strtxtWeighList_004};
        // The database checks the right again and writes the event log.
        TDbStoredProc p;
        PrepareStoredProc(&p, t, QStringLiteral("PR_USUN_PIERWSZE_WAZENIE"));
        const TUser &user = CurrentUserOrDefault();
        p.ParamByName(QStringLiteral("ID")).SetAsInteger(WeighingId);
        p.ParamByName(QStringLiteral("ID_OPERATOR")).SetAsInteger(user.Id);
        p.ParamByName(QStringLiteral("OPERATOR_IMIE")).SetAsString(user.FirstName);
        p.ParamByName(QStringLiteral("OPERATOR_NAZWISKO")).SetAsString(user.LastName);
        p.ParamByName(QStringLiteral("USUN")).SetAsInteger(Delete ? 1 : 0);
        p.ExecProc();
        // The procedure reports through STATUS; null, 0 or a negative number is turned into a
        // refusal here.
        const TDbParam &status = p.ParamByName(QStringLiteral("STATUS"));
        if (status.IsNull() || status.AsInteger() <= 0)
            throw EDbRefusal{QStringLiteral("Ważenie nie istnieje.")};
        return true;
    }).Keep(LastError);
}

// All ids are booked or unbooked in one transaction. With ids 5, 6 and 7 and no weighing 6, the
// throw comes after 5 was handled and takes that one back too. An empty list succeeds without
// running the procedure.
bool TModuleWeighList::SetBooked(bool Unbook, const QList<int> &Ids)
{
    LastError.clear();
    if (!check(Unbook ? TWeighListAction::Unbook : TWeighListAction::Book))
        return false;
    return RunDbOperation(TransModyf, false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, TransModyf, QStringLiteral("KSIEGOWANIE_UPDATE"));
        const TUser &user = CurrentUserOrDefault();
        // The database writes each booking's event-log row.
        for (int id : Ids) {
            if (storedValues(TransModyf, id, {QStringLiteral("CZY_ZAKSIEGOWANO")}).isEmpty())
                throw EDbRefusal{QStringLiteral("Ważenie nie istnieje.")};
            p.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(id);
            p.ParamByName(QStringLiteral("USUNIETY")).SetAsInteger(Unbook ? 1 : 0);
            p.ParamByName(QStringLiteral("ID_USER")).SetAsInteger(user.Id);
            p.ExecProc();
        }
        return true;
    }).Keep(LastError);
}

// No right is checked here. A STATUS below 1 is reported as a first weighing that is already
// closed. Without options the rounding goes as 0.
bool TModuleWeighList::FinishFirstWeighing(int WeighingId)
{
    LastError.clear();
    return RunDbOperation(TransFinishWgt, false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, TransFinishWgt, QStringLiteral("PR_ZAKONCZ_WAZENIE"));
        p.ParamByName(QStringLiteral("ID")).SetAsInteger(WeighingId);
        wdb::setMass(&p, "ZAOKRAGLENIE", m_options ? m_options->GetRoundingParam() : 0);
        p.ExecProc();
        if (wdb::outInt(&p, QStringLiteral("STATUS")) <= 0)
            throw EDbRefusal{strtxtWgtFirstAlreadyClosed};
        return true;
    }).Keep(LastError);
}

// Returns the id of the merged weighing or 0; ScaleNumber is set only on success and is 0
// otherwise. In a caller's transaction a failure is not rolled back here, so the caller has to do
// it after a 0.
int TModuleWeighList::MergeWeighings(TDbTransaction *Transaction, int FirstId, int SecondId, const QString &Plate,
                                     int &ScaleNumber)
{
    LastError.clear();
    ScaleNumber = 0;
    if (!check(TWeighListAction::Merge))
        return 0;
    TDbTransaction *t = Transaction ? Transaction : TransFinishWgt;
    // Earlier work of the module's own transaction is not merged into this one; the
    // caller's transaction is the caller's to end.
    TDbRunOptions ends;
    ends.CommitEarlierWork = ends.Commit = ends.RollBack = !Transaction;
    return RunDbOperationWith(t, 0, ends, [&] {
        const QStringList fields{QStringLiteral("NR_WAZENIA")};
        const QHash<QString, QString> first = storedValues(t, FirstId, fields);
        const QHash<QString, QString> second = storedValues(t, SecondId, fields);
        const TUser &user = CurrentUserOrDefault();
        TDbStoredProc p;
        PrepareStoredProc(&p, t, QStringLiteral("PR_POLACZ_WAZENIA"));
        p.ParamByName(QStringLiteral("ID_1")).SetAsInteger(FirstId);
        p.ParamByName(QStringLiteral("ID_2")).SetAsInteger(SecondId);
        p.ParamByName(QStringLiteral("NR_REJ")).SetAsString(Plate.left(50));
        p.ParamByName(QStringLiteral("id_operator")).SetAsInteger(user.Id);
        p.ParamByName(QStringLiteral("operator_imie")).SetAsString(user.FirstName);
        p.ParamByName(QStringLiteral("operator_nazwisko")).SetAsString(user.LastName);
        wdb::setMass(&p, "zaokraglenie", m_options ? m_options->GetRoundingParam() : 0);
        p.ExecProc();
        const int merged = wdb::outInt(&p, QStringLiteral("NEW_ID"));
        // Tested after the call: the throw ends the step as failed, so a merge with a missing
        // partner does not count even if an id came back.
        if (merged <= 0 || first.isEmpty() || second.isEmpty())
            throw EDbRefusal{strtxtWgtCannotMerge};
        // The merge of both is written to the event log by the database.
        ScaleNumber = wdb::outInt(&p, QStringLiteral("NR_WAGI"));
        return merged;
    }).Keep(LastError);
}

// Writes one link per id, each with WeighingId on the first side: 10 with ids 11 and 12 gives the
// pairs 10-11 and 10-12. All go in one transaction, so an error at the second takes the first
// back. Deleted sends USUNIETY as 1 to the same procedure.
bool TModuleWeighList::SaveWeighingLinks(int WeighingId, const QList<int> &Ids, bool OnlyOneJoin, bool CopyData,
                                         bool Deleted)
{
    LastError.clear();
    if (!check(TWeighListAction::Merge))
        return false;
    TDbTransaction t;
    InitTransaction(&t);
    return RunDbOperation(&t, false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, &t, QStringLiteral("WAZENIA_LACZENIE_INSERT_UPDATE"));
        for (int id : Ids) {
            p.ParamByName(QStringLiteral("ID_WAZENIA_1")).SetAsInteger(WeighingId);
            p.ParamByName(QStringLiteral("ID_WAZENIA_2")).SetAsInteger(id);
            p.ParamByName(QStringLiteral("ONLY_ONE_JOIN")).SetAsInteger(OnlyOneJoin ? 1 : 0);
            p.ParamByName(QStringLiteral("COPY_DATA")).SetAsInteger(CopyData ? 1 : 0);
            p.ParamByName(QStringLiteral("ID_USER")).SetAsInteger(CurrentUserOrDefault().Id);
            p.ParamByName(QStringLiteral("USUNIETY")).SetAsInteger(Deleted ? 1 : 0);
            p.ExecProc();
        }
        return true;
    }).Keep(LastError);
}

// A STATUS below 1 becomes a refusal saying that there is no merge to undo.
bool TModuleWeighList::UnlinkWeighing(int WeighingId)
{
    LastError.clear();
    if (!check(TWeighListAction::Merge))
        return false;
    TDbTransaction t;
    InitTransaction(&t);
    return RunDbOperation(&t, false, [&] {
        // Undone, it is written to the event log by the database.
        TDbStoredProc p;
        PrepareStoredProc(&p, &t, QStringLiteral("PR_ROZLACZ_WAZENIA"));
        p.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(WeighingId);
        p.ParamByName(QStringLiteral("RODZ_WAZENIA")).SetAsInteger(3);
        p.ExecProc();
        if (wdb::outInt(&p, QStringLiteral("STATUS")) <= 0)
            throw EDbRefusal{strtxtWgtNoMergeToUndo};
        return true;
    }).Keep(LastError);
}

// A missing weighing and a failed read both come back as false, like an unbooked one, and
// LastError is not touched.
bool TModuleWeighList::IsBooked(int WeighingId)
{
    TDbTransaction t;
    InitTransaction(&t);
    return RunDbOperation(&t, false, [&] {
        TDbQuery q;
        PrepareQuery(&q, &t, QStringLiteral("select coalesce(CZY_ZAKSIEGOWANO, 0) as B from WAZENIA where ID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(WeighingId);
        q.Open();
        const bool r = !q.Eof() && wdb::outInt(&q, QStringLiteral("B")) > 0;
        q.Close();
        return r;
    });
}

// 0 stands for no booking and also for a failed read.
int TModuleWeighList::GetBookingId(int WeighingId)
{
    TDbTransaction t;
    InitTransaction(&t);
    return RunDbOperation(&t, 0, [&] {
        TDbQuery q;
        PrepareQuery(&q, &t, QStringLiteral("select ID_KSIEGOWANIA from KSIEGOWANIE_SELECT(:ID_WAZENIA)"));
        q.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(WeighingId);
        q.Open();
        const int r = q.Eof() ? 0 : q.FieldByName(QStringLiteral("ID_KSIEGOWANIA")).AsInteger();
        q.Close();
        return r;
    });
}

// ---- edits of stored weighings ------------------------------------------------

namespace {

using namespace wdb;

// A record date as the update procedures take it: -1 the current time (flag 1),
// above 0 the date itself, otherwise none (the stored date stays).
void setUpdateDate(TDbStoredProc *p, const char *flagName, const char *dateName, TDateTime date)
{
    // The value -1 is a marker, not a date. The flag is written in both branches, and a date of 0
    // or another negative value goes as null.
    if (date == -1) {
        setInt(p, flagName, 1);
        SetParamDelphiDateTime(p->ParamByName(QLatin1String(dateName)), QDateTimeToDelphi(QDateTime::currentDateTime()));
    } else {
        setInt(p, flagName, 0);
        if (date > 0)
            setDate(p, dateName, date);
        else
            setNull(p, dateName);
    }
}

void setTextOrNull(TDbStoredProc *p, const QString &name, const QString &v, int limit)
{
    // An empty text is passed as null and not as an empty string; a longer one is cut to the
    // limit.
    if (v.isEmpty())
        p->ParamByName(name).Clear();
    else
        p->ParamByName(name).SetAsString(v.left(limit));
}

// A field whose change needs a right of its own.
struct TEditRight
{
    const char *Field;
    TWeighListAction Action;
};

} // namespace

// The columns updateWeighing() reads before and after an edit. A field guarded by a right must be
// listed here: if it were missing, both readings would lack it, the two empty texts would be equal
// and the right would not be asked for. The names go into a select, so each has to be a column of
// WAZENIA. Built once, at the first call.
const QStringList &TModuleWeighList::EditedFields()
{
    static const QStringList fields = [] {
        QStringList f = {QStringLiteral("NR_WAZENIA"), QStringLiteral("REJESTRACJA_SAMOCHODU"),
                         QStringLiteral("NR_NACZEPY"), QStringLiteral("DATA_WJAZD"), QStringLiteral("DATA_WYJAZD"),
                         QStringLiteral("CIEZAR_WJAZD"), QStringLiteral("CIEZAR_WYJAZD"),
                         QStringLiteral("TARA_SAMOCHODU"), QStringLiteral("NETTO"),
                         QStringLiteral("NETTO_BEZ_ZANIECZYSZCZEN"), QStringLiteral("MASA_DEKLAROWANA"),
                         QStringLiteral("NR_WAGI"), QStringLiteral("DSD_NBR_WJAZD"), QStringLiteral("DSD_NBR_WYJAZD"),
                         QStringLiteral("ID_FIRMA_LICENCJA"), QStringLiteral("TYP_KWITU"), QStringLiteral("ID_KLIENT"),
                         QStringLiteral("KOD_FIRMY"), QStringLiteral("NAZWA_FIRMY")};
        for (int n = 1; n <= 11; ++n)
            f << QStringLiteral("ID_TAB_%1").arg(n) << QStringLiteral("WARTOSC%1").arg(n);
        for (int n = 1; n <= 8; ++n)
            f << QStringLiteral("WARTOSC_INFO%1").arg(n);
        f << QStringLiteral("CENA_JEDN") << QStringLiteral("CENA_1") << QStringLiteral("CENA_2") << QStringLiteral("VAT")
          << QStringLiteral("CENA_T3_JEDN") << QStringLiteral("CENA_T3_1") << QStringLiteral("CENA_T3_2")
          << QStringLiteral("VAT_T3") << QStringLiteral("OBJETOSC") << QStringLiteral("GESTOSC")
          << QStringLiteral("ID_PODZIAL_WAZENIA") << QStringLiteral("WARTOSC_PODZIALU")
          << QStringLiteral("ZANIECZYSZCZENIE_KG_VALUE") << QStringLiteral("ZANIECZYSZCZENIE_PROC_VALUE")
          << QStringLiteral("ZAMOWIONO") << QStringLiteral("WYSLANO") << QStringLiteral("ZEZWOLENIE");
        return f;
    }();
    return fields;
}

// Made at the first need and owned by this module, so the lists alone do not create it.
TModuleDoubleWeight *TModuleWeighList::WeighingModule()
{
    if (!m_weighing)
        m_weighing = new TModuleDoubleWeight(this, m_options);
    return m_weighing;
}

int TModuleWeighList::UpdateDoubleWeighing(TWeighingItem &Record, int AlibiNumber, const TDecimal &EntryMass,
                                           const TDecimal &ExitMass, int UserId, int ReceiptType)
{
    return updateWeighing(TWeighingItem::KindSecond, Record, AlibiNumber, EntryMass, ExitMass, UserId, ReceiptType);
}

// The second mass is the tare here, where UpdateDoubleWeighing() passes the exit mass.
int TModuleWeighList::UpdateSingleWeighing(TWeighingItem &Record, int AlibiNumber, const TDecimal &Gross,
                                           const TDecimal &Tare, int UserId, int ReceiptType)
{
    return updateWeighing(TWeighingItem::KindSingle, Record, AlibiNumber, Gross, Tare, UserId, ReceiptType);
}

// There is no second mass yet; the 0 only fills the place and is not sent for this kind.
int TModuleWeighList::UpdateFirstWeighing(TWeighingItem &Record, int AlibiNumber, const TDecimal &EntryMass,
                                          int UserId, int ReceiptType)
{
    return updateWeighing(TWeighingItem::KindFirst, Record, AlibiNumber, EntryMass, 0, UserId, ReceiptType);
}

// Writes an edited weighing with all its parts in one transaction: the split header, the parts
// taken out, then for each remaining part the shared and the kind's own procedure, and at the end
// the split remainder and the details. Returns the id of the first active part, or 0 when refused
// or failed; after a failed transaction the record gets back its ids and nets.
int TModuleWeighList::updateWeighing(int Kind, TWeighingItem &Record, int AlibiNumber, const TDecimal &Mass1,
                                     const TDecimal &Mass2, int UserId, int ReceiptType)
{
    LastError.clear();
    if (!check(TWeighListAction::Edit))
        return 0;
    if (Record.GetActivePartCount() == 0) {
        LastError = strtxtWgtNoActivePart;
        return 0;
    }
    // What the record holds before the call, given back when the edit goes back.
    struct TPartBefore
    {
        int Id;
        TDecimal ResultNet;
    };
    // Kept by position, for the procedures may give a part a new id and the loop writes the nets
    // into the record.
    std::vector<TPartBefore> before;
    for (const auto &p : Record.Parts)
        before.push_back({p->Id, p->ResultNet});
    const int splitBefore = Record.SplitId;

    // Who may change what beyond the edit right itself. A single weighing's tare is
    // open to every editor unless the station blocks it.
    const bool tareNeedsMassRight = Kind != TWeighingItem::KindSingle || (m_options && m_options->TaraBlock);
    std::vector<TEditRight> guarded = {{"NR_WAZENIA", TWeighListAction::EditNumber},
                                       {"DATA_WJAZD", TWeighListAction::EditDate},
                                       {"DATA_WYJAZD", TWeighListAction::EditDate},
                                       {"CIEZAR_WJAZD", TWeighListAction::EditMass}};
    if (tareNeedsMassRight) {
        guarded.push_back({"CIEZAR_WYJAZD", TWeighListAction::EditMass});
        guarded.push_back({"TARA_SAMOCHODU", TWeighListAction::EditMass});
    }

    TModuleDoubleWeight *dw = WeighingModule();
    const double rounding = m_options ? m_options->GetRoundingParam() : 0;
    const TDbOutcome<int> outcome = RunDbOperation(TransModyf, 0, [&] {

        // The split header: kept while the weighing is divided, marked deleted when
        // one part is left.
        int splitId = 0;
        // splitId stays 0 for an undivided weighing, and that 0 is then written to every part.
        if (Record.IsDivided()) {
            const bool single = Record.GetActivePartCount() == 1;
            TDecimal tare, exit, entry = Mass1;
            if (Kind == TWeighingItem::KindSecond)
                exit = Mass2;
            else if (Kind == TWeighingItem::KindSingle)
                tare = Mass2;
            else
                tare = exit = -1;
            // The marker -1 is resolved to the present moment here; the update procedures below
            // get it through a flag of their own instead.
            const auto dateOf = [](TDateTime d) {
                return d == -1 ? QDateTimeToDelphi(QDateTime::currentDateTime()) : d;
            };
            splitId = dw->SaveSplit(TransModyf, Record.SplitId, Record.GetFirstPartId(), Kind, Record.SplitKind, entry,
                                    exit, tare, dateOf(Record.EntryDate), dateOf(Record.ExitDate), true, single);
            Record.SplitId = splitId;
        }

        // Parts taken out of the weighing.
        for (const auto &p : Record.Parts) {
            // A part without an id was never stored and needs no deletion. The call joins this
            // transaction and brings its own tests: the delete right and the weighing not being
            // booked. Its text is thrown on, which stops the whole edit.
            if (p->Id > 0 && p->Deleted) {
                if (!SetWeighingDeleted(p->Id, true, TransModyf))
                    throw EDbRefusal{LastError};
            }
        }

        // Prepared once and run for each part, which is why the inputs are cleared at the start of
        // every round: an input not set for this part must not keep the last part's value.
        TDbStoredProc common;
        PrepareStoredProc(&common, TransModyf, QStringLiteral("PR_UPDATE_WAZENIE_WSPOLNE"));
        TDbStoredProc own;
        PrepareStoredProc(&own, TransModyf,
                          Kind == TWeighingItem::KindSecond   ? QStringLiteral("PR_UPDATE_PODWOJNE_WAZENIE")
                          : Kind == TWeighingItem::KindSingle ? QStringLiteral("PR_UPDATE_POJEDYNCZE_WAZENIE")
                                                              : QStringLiteral("PR_UPDATE_PIERWSZE_WAZENIE"));
        const QStringList &fields = EditedFields();
        // The booking flag is needed only in the reading before the edit; it is no edited field
        // and stays out of the comparison afterwards.
        QStringList lockFields = fields;
        lockFields << QStringLiteral("CZY_ZAKSIEGOWANO");
        for (const auto &part : Record.Parts) {
            if (part->Deleted)
                continue;
            TWeighingSingleItem &p = *part;
            // Read inside the transaction, right before the change. A part that is missing or
            // booked stops the edit for all parts, including those already written in earlier
            // rounds.
            const QHash<QString, QString> old = storedValues(TransModyf, p.Id, lockFields);
            if (old.isEmpty())
                throw EDbRefusal{QStringLiteral("Ważenie nie istnieje.")};
            if (old.value(QStringLiteral("CZY_ZAKSIEGOWANO")).toInt() > 0)
                throw EDbRefusal{strtxtWeighList_004};

            clearInputs(&common);
            setInt(&common, "ID", p.Id);
            setText(&common, "NR_WAZENIA_NEW", p.Number.trimmed().left(25));
            setInt(&common, "ID_FIRMA_LICENCJA_NEW", Record.CompanyId);
            setText(&common, "NR_REJESTRACYJNY_NEW", Record.CarNumber.left(50));
            setText(&common, "NR_NACZEPY_NEW", Record.TrailerNumber.left(50));
            setInt(&common, "ID_CUSTOMER_NEW", p.GetCustomerId());
            setInt(&common, "ID_TAB1_NEW", p.GetTabOneId());
            // Starts at 2 because entry 1 went in just above by GetTabOneId(); the others are set
            // only for an id from 1.
            for (int n = 2; n <= TWeighingSingleItem::TabCount; ++n) {
                const int id = p.GetTabId(n);
                setIntIf(&common, qPrintable(nameN("ID_TAB%1_NEW", n)), id >= 1, id);
            }
            setText(&common, "PRZYJECIE_WYDANIE", QStringLiteral("P"));
            setInt(&common, "TYP_KWITU_NEW", static_cast<qint16>(ReceiptType));
            setMass(&common, "MASA_DEKLAROWANA_NEW", Record.DeclaredMass);
            // Info 1 may hold 500 characters, the others 255, and an empty one goes as null.
            for (int n = 1; n <= TWeighingSingleItem::InfoCount; ++n)
                setTextOrNull(&common, nameN("INFO%1_NEW", n), p.Info(n).InfoValue, n == 1 ? 500 : 255);
            setPrice(&common, "CENA_JEDN", p.UnitPrice);
            setPrice(&common, "CENA_1", p.Price1);
            setPrice(&common, "CENA_2", p.Price2);
            setInt(&common, "VAT", p.Vat);
            setPrice(&common, "CENA_T3_JEDN", p.T3UnitPrice);
            setPrice(&common, "CENA_T3_1", p.T3Price1);
            setPrice(&common, "CENA_T3_2", p.T3Price2);
            setInt(&common, "VAT_T3", p.T3Vat);
            setPrice(&common, "OBJETOSC", p.Volume);
            setPrice(&common, "GESTOSC", p.Density);
            setInt(&common, "ID_PODZIAL_WAZENIA", splitId);
            setMass(&common, "WARTOSC_PODZIALU", p.SplitValue);
            setMass(&common, "ZANIECZYSZCZENIE_KG", p.DirtMass);
            setMass(&common, "ZANIECZYSZCZENIE_PROC", p.DirtPercent);
            setInt(&common, "USER_ID", UserId);
            setText(&common, "KOD_FIRMY", p.CustomerCode.left(50));
            setText(&common, "NAZWA_FIRMY", p.CustomerName.left(255));
            setInt(&common, "ID_TAB_1_ODPAD", p.WasteId);
            for (int n = 1; n <= TWeighingSingleItem::TabCount; ++n) {
                setText(&common, qPrintable(nameN("KOD%1", n)), p.Tab(n).TabCode.left(50));
                setText(&common, qPrintable(nameN("WARTOSC%1", n)), p.Tab(n).TabValue.left(255));
            }
            common.ExecProc();

            clearInputs(&own);
            setInt(&own, "ID", p.Id);
            // An alibi number below 1 is not passed on; edits from the custom weighing dialog come
            // with 0.
            setIntIf(&own, "DSD_NEW", AlibiNumber >= 1, AlibiNumber);
            if (Kind == TWeighingItem::KindSecond) {
                setMass(&own, "ZAOKRAGLENIE", rounding);
                setMass(&own, "CIEZAR_WJAZD_NEW", Mass1);
                setMass(&own, "CIEZAR_WYJAZD_NEW", Mass2);
                setUpdateDate(&own, "DATA_NOW_1", "DATA_NEW_1", Record.EntryDate);
                setUpdateDate(&own, "DATA_NOW_2", "DATA_NEW_2", Record.ExitDate);
                setInt(&own, "NR_WAGI_NEW", Record.ScaleDbId);
                setMass(&own, "ZAMOWIONO", p.OrderedMass);
                setMass(&own, "WYSLANO", p.SentMass);
            } else if (Kind == TWeighingItem::KindSingle) {
                setMass(&own, "ZAOKRAGLENIE", rounding);
                setMass(&own, "BRUTTO_NEW", Mass1);
                setMass(&own, "TARA_SAMOCHODU_NEW", Mass2);
                setMass(&own, "NETTO_INPUT", p.Net);
                setUpdateDate(&own, "DATA_NOW", "DATA_NEW", Record.EntryDate);
                setInt(&own, "NR_WAGI_NEW", Record.ScaleDbId);
            } else {
                // A first weighing has no exit side: only the entry mass, its date and a permit id
                // from 1 are sent, without rounding or scale.
                setMass(&own, "CIEZAR_WJAZD_NEW", Mass1);
                setUpdateDate(&own, "DATA_NOW", "DATA_WJAZD", Record.EntryDate);
                setIntIf(&own, "ZEZWOLENIE", p.PermitId >= 1, p.PermitId);
            }
            own.ExecProc();
            // The procedure answers with the id to go on with; the steps below use it, and the
            // earlier id comes back from the copy if the edit fails.
            p.Id = outInt(&own, QStringLiteral("ID_WAZENIA"));
            if (Kind != TWeighingItem::KindFirst)
                p.ResultNet = outDecimal(&own, QStringLiteral("RESULT_NETTO"));
            dw->SaveOneOffCustomer(p.Id, p, TransModyf);

            // What the station's settings keep from an editor beyond the rights; the
            // database checks the rights again and writes the edit's event-log row.
            const QHash<QString, QString> now = storedValues(TransModyf, p.Id, fields);
            // Compares the stored texts before and after, not what was typed in. A number changed
            // from 15 to 16 without the EditNumber right refuses the edit and undoes all parts,
            // while the same number sent again passes.
            for (const TEditRight &g : guarded) {
                const QString f = QLatin1String(g.Field);
                if (old.value(f) != now.value(f) && !Allowed(g.Action))
                    throw EDbRefusal{strtxtAccessError01};
            }
        }

        // Comes after the loop, so that all parts are already written. Skipped for a first
        // weighing and for an undivided one.
        if (Kind != TWeighingItem::KindFirst && splitId > 0)
            dw->ComputeSplitRemainder(splitId, TransModyf);
        dw->SaveWeighingDetails(Record.GetFirstActivePartId(), Kind, TransModyf, Record.Details);
        // The hook runs last but before the commit, so a database error in it takes back the edit
        // as well.
        if (CompleteInTransaction)
            CompleteInTransaction(TransModyf, Record.GetFirstActivePartId());
        return Record.GetFirstActivePartId();
    });
    if (outcome.Ok())
        return outcome.Value;
    LastError = outcome.Message;
    // The database went back: so does the record.
    for (size_t i = 0; i < Record.Parts.size() && i < before.size(); ++i) {
        Record.Parts[i]->Id = before[i].Id;
        Record.Parts[i]->ResultNet = before[i].ResultNet;
    }
    Record.SplitId = splitBefore;
    return 0;
}

// ---- the detail panel -------------------------------------------------------------

namespace {

// The statement of the detail panel: the stored weighing with its enterprise, type,
// operators, split header, paired weighing, booking and last edit.
const char *const SelectedWeighingSql =
    "select W.*, F.NAZWA_FIRMY as FIRMA_NAZWA, T.NAZWA as TYP_KWITU_TXT,"
    " U1.IMIE as OPERATOR_IMIE, U1.NAZWISKO as OPERATOR_NAZWISKO,"
    " U2.IMIE as OPERATOR_IMIE_WYJAZD, U2.NAZWISKO as OPERATOR_NAZWISKO_WYJAZD,"
    " P.CIEZAR_WJAZD as PODZIAL_CIEZAR_WJAZD, P.CIEZAR_WYJAZD as PODZIAL_CIEZAR_WYJAZD, P.TARA as PODZIAL_TARA,"
    " P.RODZ_PODZIALU as PODZIAL_RODZAJ, P.RODZ_WAZENIA as PODZIAL_RODZ_WAZENIA, P.USUNIETY as PODZIAL_USUNIETY,"
    " L.NR_WAZENIA as WAZ_LACZ_NR_WAZENIA, L.NETTO_BEZ_ZANIECZYSZCZEN as WAZ_LACZ_NETTO_BZ,"
    " (select first 1 K.ID from KSIEGOWANIA K where K.ID_WAZENIA = W.ID and K.USUNIETY = 0 order by K.ID desc)"
    "   as ID_KSIEGOWANIA,"
    " (select first 1 K.DATA from KSIEGOWANIA K where K.ID_WAZENIA = W.ID and K.USUNIETY = 0 order by K.ID desc)"
    "   as DATA_KSIEGOWANIA,"
    " (select max(G.DATA) from LOGS G where G.ID_WAZENIA = W.ID and G.TYP = 4 and G.RODZAJ = 1)"
    "   as DATA_MODYFIKACJI,"
    " T2.ADRES as T2_ADRES, T2.KOD_POCZTOWY as T2_KOD_POCZTOWY, T2.MIEJSCOWOSC as T2_MIEJSCOWOSC,"
    " T2.NIP as T2_NIP, T3.WARTOSC_2 as WARTOSC3_2, T3.WARTOSC_3 as WARTOSC3_3, T3.WARTOSC_4 as WARTOSC3_4,"
    " T4.WARTOSC_2 as WARTOSC4_2, T4.WARTOSC_3 as WARTOSC4_3, T5.WARTOSC_2 as WARTOSC5_2,"
    " T5.WARTOSC_3 as WARTOSC5_3"
    " from WAZENIA W"
    " left join LICENCJA F on F.ID = W.ID_FIRMA_LICENCJA"
    " left join TYPY_WAZEN T on T.ID = W.TYP_KWITU"
    " left join V_UZYTKOWNICY U1 on U1.ID = W.ID_OPERATOR"
    " left join V_UZYTKOWNICY U2 on U2.ID = W.ID_OPERATOR_WYJAZD"
    " left join PODZIAL_WAZENIA P on P.ID = W.ID_PODZIAL_WAZENIA"
    " left join WAZENIA L on L.ID = W.LACZ_ID_WAZENIA"
    " left join TAB_2 T2 on T2.ID = W.ID_TAB_2"
    " left join TAB_3 T3 on T3.ID = W.ID_TAB_3"
    " left join TAB_4 T4 on T4.ID = W.ID_TAB_4"
    " left join TAB_5 T5 on T5.ID = W.ID_TAB_5"
    " where W.ID = :ID";

// The detail panel's record from the values of the statement's row by column name.
void fillSelectedWeighing(TItemSelectedWeighing &Target, const std::function<TDbValue(const char *)> &Value)
{
    // The four readers turn a null value into 0, an empty text or no date. A column the row does
    // not have arrives as null too, so a misspelt name shows as an empty field and not as an
    // error.
    auto i = [&](const char *n) {
        const TDbValue v = Value(n);
        return v.IsNull() ? 0 : v.AsInteger();
    };
    // Masses, percents, prices and speeds: the stored NUMERIC exactly. A version's old
    // value comes as the text the change record kept ("12345.50"); one that is not a
    // plain number (the text of a double from an older record, "1e+05") is read through
    // its 15 digits, and a text that is no number at all counts as nothing.
    auto m = [&](const char *n) -> TDecimal {
        const TDbValue v = Value(n);
        if (v.IsNull())
            return TDecimal();
        if (v.Kind() != TDbValueKind::Text)
            return v.AsDecimal();
        const QString text = v.AsString().trimmed();
        // English separators, because the kept text has a decimal point whatever the station's
        // settings are. "12345.50" is read exactly here; "1e+05" fails and goes on to the double
        // below, giving 100000.
        if (const std::optional<TDecimal> exact = TDecimal::Parse(text, TFormatSettings::English()))
            return *exact;
        bool ok = false;
        const double read = text.toDouble(&ok);
        // Infinite values, NaN and sizes from 1e18 up are kept out of the decimal and count as 0:
        // 2e18 gives 0.
        return ok && std::isfinite(read) && std::abs(read) < 1e18 ? TDecimal::FromDouble(read) : TDecimal();
    };
    auto s = [&](const char *n) {
        const TDbValue v = Value(n);
        return v.IsNull() ? QString() : v.AsString();
    };
    auto d = [&](const char *n) {
        const TDbValue v = Value(n);
        return v.IsNull() ? TDateTime(0) : QDateTimeToDelphi(v.AsDateTime());
    };
    TItemSelectedWeighing &w = Target;
    w.Id = i("ID");
    w.ManualMarker = i("WAZENIE_RECZNE");
    // ManualMarker has to be read first. Only a value above 0 adds the hand mark to the number; 0
    // and -1 leave it bare.
    w.Number = s("NR_WAZENIA") + (w.ManualMarker > 0 ? strWGT_HAND : QString());
    w.CompanyName = s("FIRMA_NAZWA");
    w.EntryDate = d("DATA_WJAZD");
    w.ExitDate = d("DATA_WYJAZD");
    w.AxlePadScale = s("RODZAJ_WAGI").trimmed() == QLatin1String("P");
    w.WeighingKind = i("RODZ_WAZENIA");
    w.WeighingTypeId = i("TYP_KWITU");
    w.WeighingTypeName = s("TYP_KWITU_TXT");
    w.CarNumber = s("REJESTRACJA_SAMOCHODU");
    w.TrailerNumber = s("NR_NACZEPY");
    w.CustomerCode = s("KOD_FIRMY");
    w.CustomerName = s("NAZWA_FIRMY");
    w.CustomerAddress = s("KLIENT_ADRES");
    w.CustomerPostCode = s("KLIENT_KOD_POCZTOWY");
    w.CustomerTaxId = s("KLIENT_NIP_NR_DOWODU");
    for (int n = 1; n <= 11; ++n) {
        // The columns count from 1, the array from 0: n = 3 reads ID_TAB_3, TYTUL3 and WARTOSC3
        // into Tabs[2].
        TSelectedTab &tab = w.Tabs[size_t(n - 1)];
        tab.Id = i(qPrintable(QStringLiteral("ID_TAB_%1").arg(n)));
        tab.Title = s(qPrintable(QStringLiteral("TYTUL%1").arg(n)));
        tab.Value = s(qPrintable(QStringLiteral("WARTOSC%1").arg(n)));
    }
    for (int n = 1; n <= 8; ++n) {
        TSelectedInfo &info = w.Infos[size_t(n - 1)];
        info.Id = i(qPrintable(QStringLiteral("ID_INFO%1").arg(n)));
        info.Title = s(qPrintable(QStringLiteral("TYTUL_INFO%1").arg(n)));
        info.Text = s(qPrintable(QStringLiteral("WARTOSC_INFO%1").arg(n)));
    }
    // The address of the dictionary-two record and the further values of the records of
    // dictionaries three to five, as the dictionaries hold them now.
    w.Tab2Address = s("T2_ADRES");
    w.Tab2PostCode = s("T2_KOD_POCZTOWY");
    w.Tab2Town = s("T2_MIEJSCOWOSC");
    w.Tab2TaxId = s("T2_NIP");
    w.Tab3Value2 = s("WARTOSC3_2");
    w.Tab3Value3 = s("WARTOSC3_3");
    w.Tab3Value4 = s("WARTOSC3_4");
    w.Tab4Value2 = s("WARTOSC4_2");
    w.Tab4Value3 = s("WARTOSC4_3");
    w.Tab5Value2 = s("WARTOSC5_2");
    w.Tab5Value3 = s("WARTOSC5_3");
    w.EntryMass = m("CIEZAR_WJAZD");
    w.ExitMass = m("CIEZAR_WYJAZD");
    w.VehicleTare = m("TARA_SAMOCHODU");
    w.Net = m("NETTO");
    w.DeclaredMass = m("MASA_DEKLAROWANA");
    w.DirtMass = m("ZANIECZYSZCZENIE_KG_VALUE");
    w.DirtPercent = m("ZANIECZYSZCZENIE_PROC_VALUE");
    w.HasDirt = w.DirtMass > 0 || w.DirtPercent > 0;
    w.NetWithoutDirt = m("NETTO_BEZ_ZANIECZYSZCZEN");
    w.HasPackaging = i("OBSL_OPAKOWAN") > 0;
    w.PackagingMass = m("MASA_OPAKOWAN");
    w.NetWithoutPackaging = m("NETTO_BEZ_OPAKOWAN");
    w.UnitPrice = m("CENA_JEDN");
    w.Vat = i("VAT");
    w.EntryOperatorFirst = s("OPERATOR_IMIE");
    w.EntryOperatorLast = s("OPERATOR_NAZWISKO");
    w.ExitOperatorFirst = s("OPERATOR_IMIE_WYJAZD");
    w.ExitOperatorLast = s("OPERATOR_NAZWISKO_WYJAZD");
    w.Automat = i("AUTOMAT") > 0;
    w.Modified = i("MODYFIKACJE") > 0;
    w.ModificationDate = d("DATA_MODYFIKACJI");
    w.SplitId = i("ID_PODZIAL_WAZENIA");
    w.SplitEntryMass = m("PODZIAL_CIEZAR_WJAZD");
    w.SplitExitMass = m("PODZIAL_CIEZAR_WYJAZD");
    w.SplitTare = m("PODZIAL_TARA");
    w.SplitValue = m("WARTOSC_PODZIALU");
    w.SplitKind = i("PODZIAL_RODZAJ");
    w.SplitWeighingKind = i("PODZIAL_RODZ_WAZENIA");
    w.SplitDeleted = i("PODZIAL_USUNIETY") > 0;
    w.Deleted = i("USUNIETY") > 0;
    w.PieceMass = m("MASA_1_SZTUKI");
    w.PieceCount = m("ILOSC_SZTUK");
    // Taken from the newest booking with USUNIETY 0 that the statement finds, not from the flag
    // CZY_ZAKSIEGOWANO that the edits test.
    w.Booked = i("ID_KSIEGOWANIA") > 0;
    w.BookingDate = d("DATA_KSIEGOWANIA");
    w.PairedId = i("LACZ_ID_WAZENIA");
    w.PairedNumber = s("WAZ_LACZ_NR_WAZENIA");
    w.PairedNet = m("WAZ_LACZ_NETTO_BZ");
    // Own net less the partner's, both without dirt: 12000 against 11950 gives 50, the other way
    // round -50. Without a partner it stays 0, not the whole net.
    w.PairedNetDifference = w.PairedId > 0 ? w.NetWithoutDirt - w.PairedNet : TDecimal();
    w.ReceiptNumber = i("NR_PARAGONU");
    w.Speed1 = m("PREDKOSC");
    w.TareDate = d("DATA_TAROWANIA");
    w.IndicatorDate1 = d("DATA_MIERNIK");
    w.IndicatorDate2 = d("DATA_MIERNIK_WYJAZD");
    w.IndicatorMass1 = m("CIEZAR_WJAZD_MIERNIK");
    w.IndicatorMass2 = m("CIEZAR_WYJAZD_MIERNIK");
    w.AlibiNumber1 = i("DSD_NBR_WJAZD");
    w.AlibiNumber2 = i("DSD_NBR_WYJAZD");
    w.MultiWeighingEntry = i("ID_WAZENIA_WIELOKR_LISTA");
}

} // namespace

bool TModuleWeighList::LoadSelectedWeighing(int WeighingId, TItemSelectedWeighing &Target)
{
    // Emptied before anything can fail, so after false the caller does not see the previous
    // weighing.
    Target.Clear();
    LastError.clear();
    if (WeighingId <= 0)
        return false;
    TDbTransaction t;
    InitTransaction(&t);
    const bool found = RunDbOperation(&t, false, [&] {
        TDbQuery q;
        PrepareQuery(&q, &t, QString::fromUtf8(SelectedWeighingSql));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(WeighingId);
        q.Open();
        if (q.Eof())
            return false;
        fillSelectedWeighing(Target, [&q](const char *n) {
            const TDbValue *v = q.FindField(QLatin1String(n));
            return v ? *v : TDbValue();
        });
        q.Close();
        return true;
    });
    if (!found)
        return false;
    // The detail lines printed with the plates, and the part's dirt lines as the
    // weighing module reads them.
    WeighingModule()->LoadWeighingDetails(WeighingId, Target.Details);
    // Needs the details just loaded and the plates filled in above.
    Target.Details.BuildPrintedLines(Target.CarNumber, Target.TrailerNumber);
    TWeighingItem record(m_options);
    // The dirt lines are an extra: if LoadWeighing() does not return 1, or no part has this id,
    // they stay empty and the load still returns true. They may be moved out since the record is
    // local.
    if (WeighingModule()->LoadWeighing(WeighingId, 0, record) == 1)
        for (auto &p : record.Parts)
            if (p->Id == WeighingId)
                Target.DirtLines = std::move(p->DirtItems);
    return true;
}

// The rows keep the procedure's order. An empty list means no changes or a failed read.
QList<TItemWgtModified> TModuleWeighList::LoadModifications(int WeighingId)
{
    TDbTransaction t;
    InitTransaction(&t);
    return RunDbOperation(&t, QList<TItemWgtModified>(), [&] {
        QList<TItemWgtModified> r;
        TDbQuery q;
        PrepareQuery(&q, &t, QStringLiteral("select * from PR_MODYFIKACJE_WAZENIA_SELECT(:ID_WAZENIA)"));
        q.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(WeighingId);
        for (q.Open(); !q.Eof(); q.Next())
            r << TItemWgtModified{wdb::outInt(&q, QStringLiteral("ID")), wdb::outDate(&q, QStringLiteral("DATA_MODYFIKACJI")),
                                  wdb::outText(&q, QStringLiteral("KTO_ZMIENIAL")),
                                  wdb::outInt(&q, QStringLiteral("CZY_MODYFIKACJA"))};
        q.Close();
        return r;
    });
}

// Rebuilds an earlier state: the current row is read, and each field the procedure names is
// replaced by the value it had before. Fields it does not name show what is stored now.
bool TModuleWeighList::LoadModificationVersion(int VersionId, bool IsModification, TItemSelectedWeighing &Target)
{
    Target.Clear();
    LastError.clear();
    TDbTransaction t;
    InitTransaction(&t);
    const bool loaded = RunDbOperation(&t, false, [&] {
        // The values the fields had before the change: the last row of a field wins.
        int weighingId = 0;
        TDateTime changed = 0;
        QHash<QString, QString> before;
        TDbQuery v;
        PrepareQuery(&v, &t, QStringLiteral("select * from PR_POBIERZ_MODYFIKACJE_BY_ID(:ID, :FLAG)"));
        v.ParamByName(QStringLiteral("ID")).SetAsInteger(VersionId);
        v.ParamByName(QStringLiteral("FLAG")).SetAsInteger(IsModification ? 1 : 0);
        for (v.Open(); !v.Eof(); v.Next()) {
            // The weighing's id and the change date are taken from the first row; without any row
            // the id stays 0 and the load returns false.
            if (weighingId == 0) {
                weighingId = wdb::outInt(&v, QStringLiteral("ID_WAZENIA"));
                changed = wdb::outDate(&v, QStringLiteral("DATA_MODYFIKACJI"));
            }
            const QString field = wdb::outText(&v, QStringLiteral("POLE")).toUpper();
            if (!field.isEmpty())
                before.insert(field, wdb::outText(&v, QStringLiteral("WARTOSC")));
        }
        v.Close();
        if (weighingId <= 0)
            return false;
        TDbQuery q;
        PrepareQuery(&q, &t, QString::fromUtf8(SelectedWeighingSql));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(weighingId);
        q.Open();
        if (q.Eof())
            return false;
        // Names that follow a changed id are read for the id the version had.
        const auto nameOf = [&](const char *Sql, const QString &Id) {
            TDbQuery n;
            PrepareQuery(&n, &t, QString::fromLatin1(Sql));
            n.ParamByName(QStringLiteral("ID")).SetAsInteger(Id.toInt());
            n.Open();
            const QString name = n.Eof() ? QString() : wdb::outText(&n, QStringLiteral("N"));
            n.Close();
            return name;
        };
        // The row's joined name belongs to the present id. If the type was 3 and is now 5, the
        // panel would otherwise show 3 with the name of 5. The key is the column alias of the
        // statement, so the overlay below finds it.
        if (before.contains(QStringLiteral("TYP_KWITU")))
            before.insert(QStringLiteral("TYP_KWITU_TXT"), nameOf("select NAZWA as N from TYPY_WAZEN where ID = :ID",
                                                                 before.value(QStringLiteral("TYP_KWITU"))));
        if (before.contains(QStringLiteral("ID_FIRMA_LICENCJA")))
            before.insert(QStringLiteral("FIRMA_NAZWA"),
                          nameOf("select NAZWA_FIRMY as N from LICENCJA where ID = :ID",
                                 before.value(QStringLiteral("ID_FIRMA_LICENCJA"))));
        fillSelectedWeighing(Target, [&](const char *n) {
            const QString field = QString::fromLatin1(n).toUpper();
            // Changed fields win over the row. An empty old text becomes a null value, so a
            // number, date or text comes out as 0 or empty instead of being parsed.
            if (auto it = before.constFind(field); it != before.constEnd()) {
                TDbValue old;
                if (!it->isEmpty())
                    old.SetAsString(*it);
                return old;
            }
            const TDbValue *f = q.FindField(QLatin1String(n));
            return f ? *f : TDbValue();
        });
        q.Close();
        // The flags of the row describe the weighing as it is now; a version carries the date of
        // its own change.
        Target.Modified = false;
        Target.ModificationDate = changed;
        return true;
    });
    // The target may be partly filled when the step fails late.
    if (!loaded)
        Target.Clear();
    return loaded;
}

// Either view may be null; its rows are then skipped and not counted. Both are emptied first, so a
// failed read leaves no lines of another weighing. Returns the number of lines put in, which after
// an error is the number reached before it.
int TModuleWeighList::LoadBoxLists(int WeighingId, QTreeWidget *Taken, QTreeWidget *Returned)
{
    for (QTreeWidget *v : {Taken, Returned})
        if (v)
            v->clear();
    TDbTransaction t;
    InitTransaction(&t);
    int rows = 0;
    RunDbOperation(&t, false, [&] {
        TDbQuery q;
        PrepareQuery(&q, &t, QStringLiteral("select * from PR_OPAK_GET_LIST_BY_WGT_ID(:ID_WAZENIA_GET)"));
        q.ParamByName(QStringLiteral("ID_WAZENIA_GET")).SetAsInteger(WeighingId);
        for (q.Open(); !q.Eof(); q.Next()) {
            QTreeWidget *view = wdb::outInt(&q, QStringLiteral("PRZYJETO_ZWROCONO")) > 0 ? Taken : Returned;
            if (!view)
                continue;
            const int pieces = wdb::outInt(&q, QStringLiteral("LICZBA_SZTUK"));
            // The unit mass as stored and the pieces' mass exactly, in their shortest form.
            const TDecimal unit = wdb::outDecimal(&q, QStringLiteral("MASA_JEDNOSTKOWA")).Normalized();
            // Decimal arithmetic, so no binary rounding shows: 0.350 times 12 gives 4.2, with the
            // unit shown as 0.35.
            const TDecimal total = (unit * pieces).Normalized();
            // The view owns the new item, which adds itself at the end. The line number is worked
            // out before that, so the first line is count 0 plus 1.
            new QTreeWidgetItem(view, {QString::number(view->topLevelItemCount() + 1),
                                       wdb::outText(&q, QStringLiteral("KOD_OPAKOWANIA")), QString::number(pieces),
                                       unit.ToString(), total.ToString(),
                                       wdb::outText(&q, QStringLiteral("NAZWA_OPAKOWANIA"))});
            ++rows;
        }
        q.Close();
        return true;
    });
    return rows;
}

// The old and new values belonging to one log row, in the order of their ids. An empty list can
// also mean a failed read.
QList<TWeighingChange> TModuleWeighList::LoadModificationChanges(int LogId)
{
    TDbTransaction t;
    InitTransaction(&t);
    return RunDbOperation(&t, QList<TWeighingChange>(), [&] {
        QList<TWeighingChange> r;
        TDbQuery q;
        PrepareQuery(&q, &t, QStringLiteral("select POLE, STARA_WARTOSC, NOWA_WARTOSC from LOGS_ZMIANY"
                                            " where ID_LOG = :ID_LOG order by ID"));
        q.ParamByName(QStringLiteral("ID_LOG")).SetAsInteger(LogId);
        for (q.Open(); !q.Eof(); q.Next())
            r << TWeighingChange{wdb::outText(&q, QStringLiteral("POLE")), wdb::outText(&q, QStringLiteral("STARA_WARTOSC")),
                                 wdb::outText(&q, QStringLiteral("NOWA_WARTOSC"))};
        q.Close();
        return r;
    });
}
