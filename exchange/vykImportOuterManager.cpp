#include "exchange/vykImportOuterManager.h"

#include <QLoggingCategory>

#include "core/ModuleDataBase.h"
#include "core/vykDb.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"

Q_LOGGING_CATEGORY(lcBranchImport, "vyk.branchimport")

namespace {

// The weighing's columns copied as they stand (the procedure finds or makes the
// records they point at from the codes and names among them).
const char *const kWeighingFields[] = {
    "ID_OPERATOR", "ID_OPERATOR_WYJAZD", "ID_OPERATOR_DEL", "ID_KLIENT_WAZENIE", "ID_TAB_1_WAZENIE",
    "ID_TAB_2_WAZENIE", "ID_TAB_3_WAZENIE", "ID_TAB_4_WAZENIE", "ID_TAB_5_WAZENIE", "ID_TAB_6_WAZENIE",
    "ID_TAB_7_WAZENIE", "ID_TAB_8_WAZENIE", "ID_TAB_9_WAZENIE", "ID_TAB_10_WAZENIE", "ID_TAB_11_WAZENIE",
    "ID_INFO_1", "ID_INFO_2", "ID_INFO_3", "ID_INFO_4", "ID_INFO_5", "ID_INFO_6", "ID_INFO_7", "ID_INFO_8",
    "DATA_WJAZD", "DATA_WYJAZD", "RODZ_WAZENIA", "NR_WAGI", "NAZWA_WAGI", "TYP_WAGI", "NR_WAGI_WYJAZD",
    "NAZWA_WAGI_WYJAZD", "TYP_WAGI_WYJAZD", "NR_STANOWISKA_WAGOWEGO", "NR_STANOWISKA_WAGOWEGO_WYJAZD",
    "DSD_NBR_WJAZD", "DSD_NBR_WYJAZD", "REJESTRACJA_SAMOCHODU", "TARA_SAMOCHODU", "CIEZAR_WJAZD", "CIEZAR_WYJAZD",
    "NETTO", "USUNIETY", "DATA_USUNIECIA", "OPERATOR_IMIE", "OPERATOR_NAZWISKO", "OPERATOR_IMIE_WYJAZD",
    "OPERATOR_NAZWISKO_WYJAZD", "OPERATOR_IMIE_DEL", "OPERATOR_NAZWISKO_DEL", "TARA_Z_REKI", "PRZYJECIE_WYDANIE",
    "AUTOMAT", "ZANIECZYSZCZENIE", "ZANIECZYSZCZENIE_PROC_VALUE", "ZANIECZYSZCZENIE_KG_VALUE",
    "NETTO_BEZ_ZANIECZYSZCZEN", "RODZAJ_WAGI", "LICZBA_OSI", "DATA_TAROWANIA", "WAZENIE_RECZNE", "OBSL_OPAKOWAN",
    "MASA_OPAKOWAN", "NETTO_BEZ_OPAKOWAN", "ID_WAZENIA_NAD", "WAZENIE_GLOWNE", "OBSL_PROCENT", "CZY_WYSLANO",
    "MASA_DEKLAROWANA", "NR_WAZENIA", "TYP_KWITU", "ID_MYSQL", "NR_NACZEPY", "IDX_WAZENIA_CARD", "U1_IMIE",
    "U1_NAZWISKO", "U1_STATUS", "U1_USUNIETY", "U2_IMIE", "U2_NAZWISKO", "U2_STATUS", "U2_USUNIETY", "U_DEL_IMIE",
    "U_DEL_NAZWISKO", "U_DEL_STATUS", "U_DEL_USUNIETY", "KW_NAZWA_FIRMY", "KW_ADRES", "KW_KOD_POCZTOWY",
    "KW_NIP_NR_DOWODU", "KW_USUNIETY", "K_KOD", "K_NAZWA_FIRMY", "K_ADRES", "K_KOD_POCZTOWY", "K_NIP_NR_DOWODU",
    "K_REGON", "K_TEL", "K_EMAIL", "K_USUNIETY", "T1W_WARTOSC", "T1W_TYTUL", "T1W_KOD", "T1W_CENA", "T1W_VAT",
    "T1_KOD", "T1_WARTOSC", "T1_KOD_BCD", "T1_NAZWA_DLA_LCD", "T1_NUMER_PRODUKTU", "T1_STAWKA_VAT", "T1_CENA_JEDN",
    "T1_USUNIETY", "T2W_WARTOSC", "T2W_TYTUL", "T2_KOD", "T2_WARTOSC", "T2_USUNIETY", "T3W_WARTOSC", "T3W_TYTUL",
    "T3_KOD", "T3_WARTOSC", "T3_USUNIETY", "T4W_WARTOSC", "T4W_TYTUL", "T4_KOD", "T4_WARTOSC", "T4_USUNIETY",
    "T5W_WARTOSC", "T5W_TYTUL", "T5_KOD", "T5_WARTOSC", "T5_USUNIETY", "T6W_WARTOSC", "T6W_TYTUL", "T6_KOD",
    "T6_WARTOSC", "T6_USUNIETY", "T7W_WARTOSC", "T7W_TYTUL", "T7_KOD", "T7_WARTOSC", "T7_USUNIETY", "T8W_WARTOSC",
    "T8W_TYTUL", "T8_KOD", "T8_WARTOSC", "T8_USUNIETY", "T9W_WARTOSC", "T9W_TYTUL", "T9_KOD", "T9_WARTOSC",
    "T9_USUNIETY", "T10W_WARTOSC", "T10W_TYTUL", "T10_KOD", "T10_WARTOSC", "T10_USUNIETY", "T11W_WARTOSC",
    "T11W_TYTUL", "T11_KOD", "T11_WARTOSC", "T11_USUNIETY", "I1_WARTOSC", "I1_TYTUL", "I1_USUNIETY", "I2_WARTOSC",
    "I2_TYTUL", "I2_USUNIETY", "I3_WARTOSC", "I3_TYTUL", "I3_USUNIETY", "I4_WARTOSC", "I4_TYTUL", "I4_USUNIETY",
    "I5_WARTOSC", "I5_TYTUL", "I5_USUNIETY", "I6_WARTOSC", "I6_TYTUL", "I6_USUNIETY", "I7_WARTOSC", "I7_TYTUL",
    "I7_USUNIETY", "I8_WARTOSC", "I8_TYTUL", "I8_USUNIETY",
};

struct TTableFields
{
    const char *Key;
    const char *Procedure;
    std::initializer_list<const char *> Copied; // after ID_FROM_ERP, KOD, USUNIETY
};

const TTableFields kTables[] = {
    {"TG_KLIENT", "TG_KLIENT_INSERT_UPDATE",
     {"NAZWA_FIRMY", "PARENT", "TEL", "REGON", "KOD_POCZTOWY", "ADRES", "EMAIL"}},
    {"TABLICA_1", "TABLICA_1_INSERT_UPDATE", {"WARTOSC", "STAWKA_VAT", "CENA_JEDN"}},
    {"TABLICA_2", "TABLICA_2_INSERT_UPDATE", {"ADRES", "MIEJSCOWOSC", "NIP", "KOD_POCZTOWY", "WARTOSC"}},
    {"TABLICA_3", "TABLICA_3_INSERT_UPDATE", {"WARTOSC"}},
    {"TABLICA_4", "TABLICA_4_INSERT_UPDATE", {"WARTOSC"}},
    {"TABLICA_5", "TABLICA_5_INSERT_UPDATE", {"WARTOSC"}},
    {"TABLICA_6", "TABLICA_6_INSERT_UPDATE", {"WARTOSC"}},
    {"TABLICA_7", "TABLICA_7_INSERT_UPDATE", {"WARTOSC"}},
    {"WAZENIA", "WAZENIA_INSERT_UPDATE", {}},
};

const TTableFields *tableOf(const QString &key)
{
    for (const TTableFields &t : kTables)
        if (key == QLatin1String(t.Key))
            return &t;
    return nullptr;
}

// The parameter of the name, at the place remembered in at while it is still there,
// else found by its name (which raises for a name the procedure does not have) and its
// place remembered.
TDbParam &paramAt(TDbStoredProc &proc, int &at, QLatin1String name)
{
    if (at >= 0 && at < proc.ParamCount() && proc.Params(at).Name == name)
        return proc.Params(at);
    TDbParam &p = proc.ParamByName(name);
    at = int(&p - &proc.Params(0));
    return p;
}

// The same for a field of the query's current row.
const TDbValue &fieldAt(const TDbQuery &query, int &at, QLatin1String name)
{
    if (at >= 0 && at < query.FieldCount() && query.FieldName(at) == name)
        return query.Fields(at);
    at = query.FieldIndex(name);
    return at >= 0 ? query.Fields(at) : query.FieldByName(name);
}

} // namespace

// The places of the parameters and fields FillImportParams asks for, in the order it
// asks for them: every row of a table asks for the same names in the same order, so
// the first row finds them by name and the others by place. A place that no longer
// holds its name is found by name again.
struct TVykImportOuterManager::TFillPlan
{
    const TDbStoredProc *Proc = nullptr;
    const TDbQuery *Query = nullptr;
    QString Table;
    std::vector<int> ParamAt, FieldAt;
    size_t NextParam = 0, NextField = 0;
    // The outputs ImportTable reads after each call.
    int StatusAt = -1, NewIdAt = -1, NameAt = -1, SourceIdAt = -1;

    TDbParam &Param(TDbStoredProc &proc, const char *name)
    {
        if (NextParam == ParamAt.size())
            ParamAt.push_back(-1);
        return paramAt(proc, ParamAt[NextParam++], QLatin1String(name));
    }
    const TDbValue &Field(const TDbQuery &query, const char *name)
    {
        if (NextField == FieldAt.size())
            FieldAt.push_back(-1);
        return fieldAt(query, FieldAt[NextField++], QLatin1String(name));
    }
    void Copy(TDbStoredProc &proc, const TDbQuery &query, const char *name)
    {
        Param(proc, name) = Field(query, name);
    }
};

TVykImportOuterManager::TVykImportOuterManager() : Connection(std::make_unique<TDbConnection>())
{
    Connection->AutoReconnect = true;
}

TVykImportOuterManager::~TVykImportOuterManager() { Disconnect(); }

bool TVykImportOuterManager::Connect()
{
    LastError.clear();
    if (Connection->Connected())
        Connection->Close();
    QStringList p;
    if (IsLocal)
        p << QStringLiteral("Protocol=Local");
    else
        p << QStringLiteral("Protocol=TCPIP") << QStringLiteral("Server=%1").arg(Server);
    p << QStringLiteral("Database=%1").arg(Database) << QStringLiteral("User_Name=%1").arg(UserName)
      << QStringLiteral("Password=%1").arg(Password) << QStringLiteral("DriverID=IB")
      << QStringLiteral("CharacterSet=UTF8");
    Connection->Params = p;
    Connection->LoginPrompt = false;
    try {
        Connection->Open();
    } catch (const EDatabaseError &e) {
        LastError = e.Message;
        return false;
    }
    return Connection->Connected();
}

void TVykImportOuterManager::Disconnect()
{
    if (Connection && Connection->Connected())
        Connection->Close();
}

QString TVykImportOuterManager::PositionKey(const QString &TableName) const
{
    return QStringLiteral("IMPORT_%1_%2").arg(TableName).arg(SourceFirmId);
}

QString TVykImportOuterManager::TargetProcedure(const QString &TableName)
{
    const TTableFields *t = tableOf(TableName);
    return t ? QLatin1String(t->Procedure) : QString();
}

void TVykImportOuterManager::report(int Kind, const QString &Id, const QString &Text)
{
    if (OnProgress)
        OnProgress(Kind, Id, Text);
}

void TVykImportOuterManager::ReadLastImportPosition(const QString &Key, TResultDateAndId &Position)
{
    Position = TResultDateAndId();
    m_positionError.clear();
    if (!ModuleDataBase || !ModuleDataBase->ConnectionVykDB || !ModuleDataBase->ConnectionVykDB->Connected()) {
        m_positionError = QStringLiteral("Not connected");
        return;
    }
    TDbTransaction trans;
    TDbStoredProc proc;
    InitTransaction(&trans);
    const TDbOutcome<bool> read = RunDbOperation(&trans, false, [&] {
        PrepareStoredProc(&proc, &trans, QStringLiteral("PR_KONFIG_SELECT"));
        proc.ParamByName(QStringLiteral("KLUCZ")).SetAsString(Key);
        proc.ExecProc();
        const TDbValue &date = proc.ParamByName(QStringLiteral("WARTOSC_DATETIME"));
        const TDbValue &id = proc.ParamByName(QStringLiteral("WARTOSC_INT"));
        const TDbValue &text = proc.ParamByName(QStringLiteral("WARTOSC"));
        Position.DateValue = vykdb::Moment(date);
        Position.IntValue = vykdb::Int(id);
        Position.TextValue = vykdb::Text(text);
        return true;
    });
    Position.Ok = read.Value;
    m_positionError = read.Message;
}

bool TVykImportOuterManager::FillImportParams(TDbStoredProc &Proc, const TDbQuery &Query, int FirmId,
                                              const QString &TableName)
{
    // The plan of the import in progress, when these are its procedure and query; a
    // plan of this call only otherwise.
    TFillPlan own;
    TFillPlan &plan = m_plan && m_plan->Proc == &Proc && m_plan->Query == &Query && m_plan->Table == TableName
                          ? *m_plan
                          : own;
    plan.NextParam = plan.NextField = 0;

    plan.Param(Proc, "ID").SetAsInteger(plan.Field(Query, "ID").AsInteger());
    const TDbValue &changed = plan.Field(Query, "DATA_MODYFIKACJI");
    TDbParam &changedParam = plan.Param(Proc, "DATA_MODYFIKACJI");
    if (changed.IsNull())
        changedParam.Clear();
    else
        changedParam.SetAsDateTime(changed.AsDateTime());
    plan.Param(Proc, "TABLE_NAME").SetAsString(PositionKey(TableName));
    if (TableName == QLatin1String("WAZENIA")) {
        // The weighing belongs to the branch it came from, whatever the row says.
        plan.Param(Proc, "ID_FIRMA_LICENCJA").SetAsInteger(FirmId);
        for (const char *f : kWeighingFields)
            plan.Copy(Proc, Query, f);
        return true;
    }
    const TTableFields *t = tableOf(TableName);
    if (!t)
        return false;
    plan.Param(Proc, "UNIQ").SetAsInteger(2); // matched by code
    plan.Copy(Proc, Query, "ID_FROM_ERP");
    plan.Copy(Proc, Query, "KOD");
    plan.Copy(Proc, Query, "USUNIETY");
    const TDbValue &code = plan.Field(Query, "KOD");
    if (code.IsNull() || code.AsString().trimmed().isEmpty())
        return false;
    for (const char *f : t->Copied)
        plan.Copy(Proc, Query, f);
    if (TableName == QLatin1String("TG_KLIENT")) {
        plan.Param(Proc, "NIP") = plan.Field(Query, "NIP_NR_DOWODU");
        plan.Param(Proc, "ID_SAP_PARENT").Clear();
    }
    return true;
}

bool TVykImportOuterManager::ImportTable(const QString &TableName, const QDateTime &DateFrom, const QDateTime &DateTo)
{
    if (Cancelled || !Connection->Connected() || SourceFirmId <= 0)
        return false;
    const QString procedure = TargetProcedure(TableName);
    if (procedure.isEmpty())
        return false;

    TDbTransaction read(Connection.get());
    TDbQuery query;
    query.SetConnection(Connection.get());
    query.SetTransaction(&read);
    TDbTransaction write;
    TDbStoredProc proc;
    TFillPlan plan;
    TFillPlan *const outerPlan = m_plan;
    auto cleanUp = [&] {
        // The read's end is committed when it can be, else left as it is; the write's is
        // committed or rolled back.
        TDbRunOptions endRead;
        endRead.Start = false;
        endRead.RollBack = false;
        RunDbOperationWith(&read, false, endRead, [] { return true; });
        EndDbRead(&write, [] {});
        query.Close();
        m_plan = outerPlan;
    };
    // The set-up of the read: a failure is reported and ends the import of the table.
    const TDbOutcome<bool> started = RunDbStepInCallersTransaction(&read, false, [&] {
        InitTransaction(&write);
        PrepareStoredProc(&proc, &write, procedure);

        QDateTime from = DateFrom, to = DateTo;
        int startId = 0;
        if (!DateFrom.isValid() && !DateTo.isValid()) {
            TResultDateAndId position;
            ReadLastImportPosition(PositionKey(TableName), position);
            if (!position.Ok) {
                // Told, not skipped silently: the operator must know this table was left out.
                report(KindError, TableName, FormatText(strtxtImportPositionErr, {TableName, m_positionError}));
                cleanUp();
                return false;
            }
            // A table never imported from this branch starts at the beginning.
            from = position.DateValue.isValid() ? position.DateValue : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
            to = (Now ? Now() : QDateTime::currentDateTime()).addDays(10);
            startId = position.IntValue;
        }
        if (Cancelled) {
            cleanUp();
            return false;
        }
        if (TableName == QLatin1String("WAZENIA"))
            query.SetSQL(QStringLiteral("SELECT * FROM PR_WAZENIA_DO_EXPORTU(:DATA_IN_1, :DATA_IN_2, :ID_IN)"));
        else
            // The table key comes from the fixed list above, never from input.
            query.SetSQL(QStringLiteral("SELECT * FROM %1 WHERE ((DATEDIFF(SECOND, :DATA_IN_1, DATA_MODYFIKACJI) > 0) "
                                        "OR (DATEDIFF(SECOND, :DATA_IN_1, DATA_MODYFIKACJI) = 0 AND ID > :ID_IN)) "
                                        "AND (DATA_MODYFIKACJI < :DATA_IN_2) AND (ID > 1) "
                                        "ORDER BY DATA_MODYFIKACJI ASC, ID ASC")
                             .arg(TableName));
        query.ParamByName(QStringLiteral("DATA_IN_1")).SetAsDateTime(from);
        query.ParamByName(QStringLiteral("DATA_IN_2")).SetAsDateTime(to);
        query.ParamByName(QStringLiteral("ID_IN")).SetAsInteger(startId);
        query.Open();
        plan.Proc = &proc;
        plan.Query = &query;
        plan.Table = TableName;
        m_plan = &plan;
        return true;
    });
    if (started.Failed) {
        report(KindError, TableName, started.Message);
        cleanUp();
        return false;
    }
    if (!started.Value)
        return false;

    for (; !query.Eof(); query.Next()) {
        if (Cancelled) {
            cleanUp();
            return false;
        }
        const QString sourceId = fieldAt(query, plan.SourceIdAt, QLatin1String("ID")).AsString();
        // Each row in a transaction of its own, started only for a row that is stored.
        TDbRunOptions eachRow;
        eachRow.CommitEarlierWork = true;
        eachRow.Start = false;
        const TDbOutcome<bool> stored = RunDbOperationWith(&write, false, eachRow, [&] {
            if (!FillImportParams(proc, query, SourceFirmId, TableName)) {
                report(KindWarning, sourceId, QStringLiteral("Brak kodu"));
            } else {
                if (!write.Active())
                    write.StartTransaction();
                proc.ExecProc();
                const TDbValue &status = paramAt(proc, plan.StatusAt, QLatin1String("STATUS"));
                const QString newId = paramAt(proc, plan.NewIdAt, QLatin1String("NEW_ID")).AsString();
                const QString name = paramAt(proc, plan.NameAt, QLatin1String("NAZWA")).AsString();
                switch (status.IsNull() ? 0 : status.AsInteger()) {
                case 1:
                    report(KindAdded, newId, QStringLiteral("Dodano: ") + name);
                    break;
                case 2:
                    report(KindChanged, newId, QStringLiteral("Zmieniono: ") + name);
                    break;
                default:
                    report(KindWarning, newId, QStringLiteral("Nieznany status"));
                    break;
                }
            }
            return true;
        });
        if (stored.Failed)
            report(KindError, sourceId, stored.Message);
    }
    cleanUp();
    return true;
}
