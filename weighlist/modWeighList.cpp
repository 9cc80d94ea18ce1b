#include "weighlist/modWeighList.h"

#include <QColor>
#include <QFont>

#include "core/ModuleDataBase.h"
#include "core/vykConst.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/widgets/vykUtilsWidgets.h"

TModuleWeighList *ModuleWeighList = nullptr;

// ---- the grid model ---------------------------------------------------------

namespace {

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
    if (first.IsNull())
        return QString();
    return first.AsString() + QLatin1Char(' ') + last.AsString();
}

int intOf(const TDbValue &v)
{
    return v.IsNull() ? 0 : v.AsInteger();
}

} // namespace

void TWeighListModel::SetListColumns(const QStringList &Fields, const QStringList &Captions)
{
    m_listFields.clear();
    for (const QString &f : Fields)
        m_listFields << f.toUpper();
    SetColumns(m_listFields, Captions);
}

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
        return intOf(value("CZY_WYSLANO")) > 0 ? QStringLiteral("*") : QString();
    if (f == QLatin1String("MAGAZYN_STATUS"))
        return intOf(value("MAGAZYN_STATUS")) > 0 ? strYES_PARAM : QString();
    if (f == QLatin1String("USUNIETY"))
        return QString();
    const int index = ds->FieldIndex(f);
    return index < 0 ? QString() : DisplayText(index, ds->RowValue(Row, index));
}

int TWeighListModel::IdOfRow(int Row) const
{
    if (Row < 0 || Row >= rowCount())
        return 0;
    return intOf(Value(Row, QStringLiteral("ID")));
}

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
                                   intOf(Value(row, QStringLiteral("USUNIETY"))),
                                   intOf(Value(row, QStringLiteral("CZY_ZAKSIEGOWANO"))),
                                   intOf(Value(row, QStringLiteral("WAZENIE_RECZNE"))));
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::FontRole:
        if (intOf(Value(row, QStringLiteral("USUNIETY"))) > 0) {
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
    TransWeighList = trans();
    TransWeighListPalette = trans();
    TransWeighListBelt = trans();
    transWeighListCrane = trans();
    TransModyf = trans();
    TransFinishWgt = trans();
    TDbTransaction *transactions[4] = {TransWeighList, TransWeighListPalette, TransWeighListBelt, transWeighListCrane};
    TDbQuery **queries[4] = {&QWeighList, &QWeighListPalette, &QWeighListBelt, &qWeighListCrane};
    TWeighListModel **models[4] = {&DSWeighList, &DSWeighListPalette, &DSWeighListBelt, &dsWeighListCrane};
    for (int i = 0; i < 4; ++i) {
        auto *q = new TDbQuery(this);
        q->SetConnection(transactions[i]->Connection());
        q->SetTransaction(transactions[i]);
        *queries[i] = q;
        auto *m = new TWeighListModel(this);
        m->FetchRowsAtOnce = PageRows;
        m->SetDataSet(q);
        *models[i] = m;
    }
    TimerScroll = new QTimer(this);
    TimerScroll->setSingleShot(true);
    TimerScroll->setInterval(300);
    connect(TimerScroll, &QTimer::timeout, this, &TModuleWeighList::DetailsDue);
}

TModuleWeighList::~TModuleWeighList()
{
    if (ModuleWeighList == this)
        ModuleWeighList = nullptr;
}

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

bool TModuleWeighList::OpenList(int LicenceId, const TWeighListFilter &Filter)
{
    LastError.clear();
    TDbQuery *q = ListQuery(Filter.ScaleKind);
    TDbTransaction *t = ListTransaction(Filter.ScaleKind);
    if (!q || !t)
        return false;
    m_filters[Filter.ScaleKind - 1] = Filter;
    m_licences[Filter.ScaleKind - 1] = LicenceId;
    bool opened = false;
    try {
        if (q->Active())
            q->Close();
        // The kind's transaction stays active from one opening to the next (read
        // committed: every opening sees what other stations stored meanwhile).
        if (!t->Active())
            t->StartTransaction();
        const TWeighListStatement s = BuildWeighListSelect(LicenceId, Filter, m_orders[Filter.ScaleKind - 1]);
        q->SetSQL(s.Sql);
        s.Bind(q);
        q->DisableControls();
        q->Open();
        q->FetchMore(PageRows - 1);
        opened = true;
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
            if (!found)
                q->First();
        }
        q->EnableControls();
    } catch (const EDatabaseError &e) {
        LastError = e.Message;
        if (q->ControlsDisabled())
            q->EnableControls();
        if (t->Active())
            t->Rollback();
        opened = false;
    }
    Q_EMIT ListOpened(Filter.ScaleKind);
    return opened;
}

double TModuleWeighList::NetSum(int LicenceId, const TWeighListFilter &Filter)
{
    TDbTransaction *t = ListTransaction(Filter.ScaleKind);
    if (!t)
        return 0;
    TDbQuery sum;
    try {
        if (!t->Active())
            t->StartTransaction();
        const TWeighListStatement s = BuildWeighListSum(LicenceId, Filter);
        PrepareQuery(&sum, t, s.Sql);
        s.Bind(&sum);
        sum.Open();
        const double r = sum.Eof() ? 0.0 : sum.FieldByName(QStringLiteral("NETTO")).IsNull()
                                                ? 0.0
                                                : sum.FieldByName(QStringLiteral("NETTO")).AsFloat();
        sum.Close();
        return r;
    } catch (const EDatabaseError &e) {
        LastError = e.Message;
        return 0;
    }
}

double TModuleWeighList::OpenWeighList(int LicenceId, const TWeighListFilter &Filter)
{
    if (!OpenList(LicenceId, Filter))
        return 0;
    return NetSum(LicenceId, Filter);
}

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

namespace {

// The event texts of the changes this module writes (the event log keeps them as
// written, in the station's language at the time).
const char *const LogTextDelete = "Usunięcie ważenia";
const char *const LogTextRestore = "Anulowanie usunięcia ważenia";
const char *const LogTextBook = "Księgowanie ważenia";
const char *const LogTextUnbook = "Anulowanie księgowania ważenia";

// A refusal that ends an operation before anything is kept.
struct ERefused
{
    QString Reason;
};

} // namespace

bool TModuleWeighList::check(TWeighListAction Action)
{
    if (Allowed(Action))
        return true;
    LastError = strtxtAccessError01;
    return false;
}

QHash<QString, QString> TModuleWeighList::lockedValues(TDbTransaction *Transaction, int WeighingId,
                                                        const QStringList &Fields)
{
    QHash<QString, QString> r;
    // Field names come from this module's own lists, never from outside.
    TDbQuery q;
    PrepareQuery(&q, Transaction,
                 QStringLiteral("select %1 from WAZENIA W where W.ID = :ID with lock").arg(Fields.join(QStringLiteral(", "))));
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

void TModuleWeighList::LogWeighingChange(TDbTransaction *Transaction, int WeighingId, const QString &Text,
                                         const QList<TWeighingChange> &Changes)
{
    TModuleLogs *logs = ModuleLogs;
    if (!logs) {
        if (!m_ownLogs)
            m_ownLogs = new TModuleLogs(this);
        logs = m_ownLogs;
    }
    const int logId = logs->AddLog(0, 4, 1, Text, QString::number(WeighingId), false, Transaction);
    if (logId <= 0)
        throw EDatabaseError(logs->LastError.isEmpty() ? QStringLiteral("The event-log row was not written")
                                                       : logs->LastError);
    TDbStoredProc p;
    PrepareStoredProc(&p, Transaction, QStringLiteral("LOGS_ZMIANY_INSERT"));
    for (const TWeighingChange &c : Changes) {
        p.ParamByName(QStringLiteral("ID_LOG")).SetAsInteger(logId);
        p.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(WeighingId);
        p.ParamByName(QStringLiteral("POLE")).SetAsString(c.Field);
        p.ParamByName(QStringLiteral("STARA_WARTOSC")).SetAsString(c.OldValue.left(1000));
        p.ParamByName(QStringLiteral("NOWA_WARTOSC")).SetAsString(c.NewValue.left(1000));
        p.ExecProc();
    }
}

bool TModuleWeighList::SetWeighingDeleted(int WeighingId, bool Delete, TDbTransaction *Transaction)
{
    LastError.clear();
    if (!check(Delete ? TWeighListAction::Delete : TWeighListAction::Restore))
        return false;
    TDbTransaction own;
    TDbTransaction *t = Transaction;
    if (!t) {
        InitTransaction(&own);
        t = &own;
    }
    try {
        if (!t->Active())
            t->StartTransaction();
        const QStringList fields = {QStringLiteral("NR_WAZENIA"), QStringLiteral("USUNIETY"),
                                    QStringLiteral("CZY_ZAKSIEGOWANO")};
        const QHash<QString, QString> old = lockedValues(t, WeighingId, fields);
        if (old.isEmpty())
            throw ERefused{QStringLiteral("Ważenie nie istnieje.")};
        if (old.value(QStringLiteral("CZY_ZAKSIEGOWANO")).toInt() > 0)
            throw ERefused{strtxtWeighList_004};
        const QString oldState = old.value(QStringLiteral("USUNIETY")).isEmpty() ? QStringLiteral("0")
                                                                                  : old.value(QStringLiteral("USUNIETY"));
        TDbStoredProc p;
        PrepareStoredProc(&p, t, QStringLiteral("PR_USUN_PIERWSZE_WAZENIE"));
        const TUser &user = CurrentUserOrDefault();
        p.ParamByName(QStringLiteral("ID")).SetAsInteger(WeighingId);
        p.ParamByName(QStringLiteral("ID_OPERATOR")).SetAsInteger(user.Id);
        p.ParamByName(QStringLiteral("OPERATOR_IMIE")).SetAsString(user.FirstName);
        p.ParamByName(QStringLiteral("OPERATOR_NAZWISKO")).SetAsString(user.LastName);
        p.ParamByName(QStringLiteral("USUN")).SetAsInteger(Delete ? 1 : 0);
        p.ExecProc();
        const TDbParam &status = p.ParamByName(QStringLiteral("STATUS"));
        if (status.IsNull() || status.AsInteger() <= 0)
            throw ERefused{QStringLiteral("Ważenie nie istnieje.")};
        const QString number = old.value(QStringLiteral("NR_WAZENIA"));
        LogWeighingChange(t, WeighingId,
                          QString::fromUtf8(Delete ? LogTextDelete : LogTextRestore) + QStringLiteral(": ") + number,
                          {TWeighingChange{QStringLiteral("USUNIETY"), oldState,
                                           Delete ? QStringLiteral("1") : QStringLiteral("0")}});
        if (t == &own)
            own.Commit();
        return true;
    } catch (const ERefused &r) {
        LastError = r.Reason;
    } catch (const EDatabaseError &e) {
        LastError = e.Message;
    }
    if (t == &own && own.Active())
        own.Rollback();
    return false;
}

bool TModuleWeighList::SetBooked(bool Unbook, const QList<int> &Ids)
{
    LastError.clear();
    if (!check(Unbook ? TWeighListAction::Unbook : TWeighListAction::Book))
        return false;
    try {
        if (!TransModyf->Active())
            TransModyf->StartTransaction();
        TDbStoredProc p;
        PrepareStoredProc(&p, TransModyf, QStringLiteral("KSIEGOWANIE_UPDATE"));
        const TUser &user = CurrentUserOrDefault();
        for (int id : Ids) {
            const QHash<QString, QString> old =
                lockedValues(TransModyf, id, {QStringLiteral("NR_WAZENIA"), QStringLiteral("CZY_ZAKSIEGOWANO")});
            if (old.isEmpty())
                throw ERefused{QStringLiteral("Ważenie nie istnieje.")};
            const QString was = old.value(QStringLiteral("CZY_ZAKSIEGOWANO")).isEmpty()
                                    ? QStringLiteral("0")
                                    : old.value(QStringLiteral("CZY_ZAKSIEGOWANO"));
            p.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(id);
            p.ParamByName(QStringLiteral("USUNIETY")).SetAsInteger(Unbook ? 1 : 0);
            p.ParamByName(QStringLiteral("ID_USER")).SetAsInteger(user.Id);
            p.ExecProc();
            const QString now = Unbook ? QStringLiteral("0") : QStringLiteral("1");
            if (was != now)
                LogWeighingChange(TransModyf, id,
                                  QString::fromUtf8(Unbook ? LogTextUnbook : LogTextBook) + QStringLiteral(": ") +
                                      old.value(QStringLiteral("NR_WAZENIA")),
                                  {TWeighingChange{QStringLiteral("CZY_ZAKSIEGOWANO"), was, now}});
        }
        TransModyf->Commit();
        return true;
    } catch (const ERefused &r) {
        LastError = r.Reason;
    } catch (const EDatabaseError &e) {
        LastError = e.Message;
    }
    if (TransModyf->Active())
        TransModyf->Rollback();
    return false;
}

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
