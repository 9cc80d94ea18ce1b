/*
 * Writes event rows through a stored procedure and serves the stored events to a grid. The two
 * sides keep separate transactions: AddLog ends transAddLog after each row, or works inside the
 * caller's transaction, while the list keeps transLogWgtList running from OpenLogList to
 * CloseLogList so that the grid can go on fetching. An error in the database work is caught here:
 * AddLog answers 0, and the list's transaction is rolled back.
 */
#include "core/modLogs.h"

#include "core/ModuleDataBase.h"
#include "core/modUser.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcEventLog, "vyk.eventlog")

TModuleLogs *ModuleLogs = nullptr;

void TLogListModel::SetLogColumns(const QStringList &Fields, const QStringList &Captions)
{
    // A copy of the names is kept because data() has to recognise the TYP_STR column by its index.
    m_logFields = Fields;
    SetColumns(Fields, Captions);
}

QVariant TLogListModel::data(const QModelIndex &Index, int Role) const
{
    // TYP_STR is no field of the query, so its cells are answered here and do not reach the base
    // model.
    if (Index.isValid() && Index.column() < m_logFields.size()
        && m_logFields[Index.column()].compare(QLatin1String("TYP_STR"), Qt::CaseInsensitive) == 0) {
        // For this column the other roles, a missing data set and a row beyond rowCount() give an
        // empty QVariant.
        if (Role != Qt::DisplayRole || !DataSet() || Index.row() >= rowCount())
            return QVariant();
        const TDbValue id = Value(Index.row(), QStringLiteral("ID"));
        const TDbValue typ = Value(Index.row(), QStringLiteral("TYP"));
        // A NULL ID is passed as 0 and a NULL TYP as -1, and both come back as an empty text; ID
        // 17 with TYP 2 shows "Ostrzeżenie".
        return TModuleLogs::LogTypeText(id.IsNull() ? 0 : id.AsInteger(), typ.IsNull() ? -1 : typ.AsInteger());
    }
    return TDbGridModel::data(Index, Role);
}

TModuleLogs::TModuleLogs(QObject *Owner) : QObject(Owner)
{
    setObjectName(QStringLiteral("ModuleLogs"));
    transLogWgtList = new TDbTransaction(this);
    InitTransaction(transLogWgtList);
    qLogWgtList = new TDbQuery(this);
    qLogWgtList->SetTransaction(transLogWgtList);
    qLogWgtList->SetSQL(QStringList{QStringLiteral("select"),
                                    QStringLiteral("id, data, typ, info, szczegoly, id_uzytkownik,"),
                                    QStringLiteral("komputer, id_wazenia, id_wagi, nazwa_wagi"),
                                    QStringLiteral("from LOGS_WAZENIA_SELECT(:DATA_OD, :DATA_DO, :TEKST, :TYP_IN)")});
    // Kept apart from the list's transaction, so that committing an event does not end the one the
    // grid is still reading from.
    transAddLog = new TDbTransaction(this);
    InitTransaction(transAddLog);
    procAddLog = new TDbStoredProc(this);
    procAddLog->SetTransaction(transAddLog);
    procAddLog->SetStoredProcName(QStringLiteral("LOGS_INSERT"));
    dsLogWgtList = new TLogListModel(this);
    dsLogWgtList->SetDataSet(qLogWgtList);
    // The window shows some 30 events: opening reads a page ahead of them, and the grid
    // reads on as it scrolls, so a table of millions opens as fast as a small one.
    dsLogWgtList->FetchRowsAtOnce = 100;
    dsLogWgtList->SetLogColumns(
        {QStringLiteral("DATA"), QStringLiteral("TYP_STR"), QStringLiteral("INFO"), QStringLiteral("SZCZEGOLY"),
         QStringLiteral("NAZWA_WAGI")},
        {QStringLiteral("Data"), QStringLiteral("Typ"), QStringLiteral("Informacja"), QStringLiteral("Szczegóły"),
         QStringLiteral("Nazwa wagi")});
    if (!ModuleLogs)
        ModuleLogs = this;
}

TModuleLogs::~TModuleLogs()
{
    // The query and its transaction are child objects and still exist here; QObject deletes them
    // after this body.
    CloseLogList();
    if (ModuleLogs == this)
        ModuleLogs = nullptr;
}

QString TModuleLogs::LogTypeText(int Id, int Typ)
{
    if (Id == 0)
        return QString();
    switch (Typ) {
    case 0:
        return QStringLiteral("Informacja");
    case 1:
        return QStringLiteral("Potwierdzenie");
    case 2:
        return QStringLiteral("Ostrzeżenie");
    case 3:
        return QStringLiteral("Błąd");
    default:
        return QString();
    }
}

int TModuleLogs::AddLog(int IdLog, quint8 Typ, quint8 Rodzaj, const QString &Log1, const QString &Log2,
                        bool UpdateDate, TDbTransaction *Transaction)
{
    // The caller's transaction decides the connection; without one it is the main connection, and
    // with neither there is nowhere to write.
    TDbConnection *connection = Transaction ? Transaction->Connection()
                                            : (ModuleDataBase ? ModuleDataBase->ConnectionVykDB : nullptr);
    // A lost connection attaches again on the row's transaction (after its back-off).
    if (!connection || !(connection->Connected() || connection->ReconnectPending()))
        return 0;
    // Without the caller's transaction the row has one of its own, which is not running
    // now (every row commits or rolls it back).
    TDbTransaction *own = nullptr;
    TDbTransaction *trans = Transaction;
    if (!trans) {
        own = transAddLog;
        // The main connection may have been created or replaced since the constructor ran, so the
        // binding is checked for every row.
        if (own->Connection() != connection)
            own->SetConnection(connection);
        trans = own;
    }
    TDbStoredProc &proc = *procAddLog;
    int newId = 0;
    try {
        // The one procedure object serves all callers and may last have run in another
        // transaction, so it is prepared for this one each time.
        PrepareStoredProc(&proc, trans, QStringLiteral("LOGS_INSERT"));
        // A caller's transaction that is not running yet is started here, but ending it stays with
        // the caller.
        if (!trans->Active())
            trans->StartTransaction();
        const TUser &user = CurrentUserOrDefault();
        proc.ParamByName(QStringLiteral("ID_LOG")).SetAsInteger(IdLog);
        proc.ParamByName(QStringLiteral("UPDATE_DATE")).SetAsInteger(UpdateDate ? 1 : 0);
        proc.ParamByName(QStringLiteral("TYP")).SetAsInteger(Typ);
        proc.ParamByName(QStringLiteral("RODZAJ")).SetAsInteger(Rodzaj);
        proc.ParamByName(QStringLiteral("LOG_1")).SetAsString(Log1.left(MaxLogTextLength));
        proc.ParamByName(QStringLiteral("LOG_2")).SetAsString(Log2.left(MaxLogTextLength));
        proc.ParamByName(QStringLiteral("ID_UZYTKOWNIK")).SetAsInteger(user.Id);
        proc.ParamByName(QStringLiteral("UZYTKOWNIK")).SetAsString(user.GetFullName());
        proc.ParamByName(QStringLiteral("KOMPUTER")).SetAsString(GetComputerNameText());
        proc.ExecProc();
        const TDbParam &out = proc.ParamByName(QStringLiteral("NEW_ID"));
        // A NULL NEW_ID is answered as 0, which callers read as "not written".
        newId = out.IsNull() ? 0 : out.AsInteger();
        if (own)
            own->Commit();
    } catch (const std::exception &e) {
        // The caller's own save goes on; the reason is logged once per outage.
        if (own)
            own->Rollback();
        const QString reason = e.what();
        // Three failures in a row and then a success leave one warning and one "written again"
        // line. The early return for a missing connection does not touch this flag.
        if (!m_failing) {
            m_failing = true;
            LastError = reason;
            qCWarning(lcEventLog).noquote() << "event not written:" << reason;
        }
        return 0;
    }
    if (m_failing) {
        m_failing = false;
        qCInfo(lcEventLog) << "events are written again";
    }
    return newId;
}

int TModuleLogs::AddLoginLog(bool Success, int Level, const QString &LoginName)
{
    // Failure is tested first, so Level plays no part in it. For a success, levels above 1 (2 and
    // also 3) are recorded as an operator, 1 and 0 as an administrator.
    if (!Success)
        return AddLog(0, 1, 2, strtxtLogInfo_LoginFailed, LoginName, false);
    if (Level > 1)
        return AddLog(0, 1, 1, strtxtLogInfo_LoginOKAsUser, LoginName, false);
    return AddLog(0, 3, 1, strtxtLogInfo_LoginOKAsAdmin, LoginName, false);
}

int TModuleLogs::AddAppErrorLog(const QString &Message)
{
    return AddLog(0, 7, 3, strtxtLogInfo_AppError, Message, false);
}

void TModuleLogs::OpenLogList(const QString &Text, int Typ, TDateTime DateTo, TDateTime DateFrom)
{
    try {
        // The old list's cursor closes first: a commit would read all of its remaining
        // rows, and the cost of a new list would grow with the table.
        qLogWgtList->Close();
        if (transLogWgtList->Active()) {
            try {
                transLogWgtList->Commit();
            } catch (const EDatabaseError &e) {
                // The list's transaction died with its connection: nothing of it to
                // keep, the list opens on a new one.
                if (!e.IsConnectionLost())
                    throw;
                transLogWgtList->Rollback();
            }
        }
        // Checked after the old transaction has ended, so the connection does not change under a
        // running one.
        if (ModuleDataBase && transLogWgtList->Connection() != ModuleDataBase->ConnectionVykDB)
            InitTransaction(transLogWgtList);
        transLogWgtList->StartTransaction();
        PrepareQuery(qLogWgtList, transLogWgtList, QString());
        SetParamDelphiDateTime(qLogWgtList->ParamByName(QStringLiteral("DATA_OD")), DateFrom);
        SetParamDelphiDateTime(qLogWgtList->ParamByName(QStringLiteral("DATA_DO")), DateTo);
        // The search text has a limit of its own, not MaxLogTextLength.
        qLogWgtList->ParamByName(QStringLiteral("TEKST")).SetAsString(Text.left(1020));
        qLogWgtList->ParamByName(QStringLiteral("TYP_IN")).SetAsInteger(Typ);
        // The transaction stays open after this, because further rows are read through it;
        // CloseLogList or the next OpenLogList ends it.
        qLogWgtList->Open();
    } catch (const std::exception &) {
        transLogWgtList->Rollback();
    }
}

void TModuleLogs::CloseLogList()
{
    try {
        // Closed before the commit for the same reason as in OpenLogList: the commit would
        // otherwise read the remaining rows.
        qLogWgtList->Close();
        if (transLogWgtList->Active())
            transLogWgtList->Commit();
    } catch (const std::exception &) {
        transLogWgtList->Rollback();
    }
}
