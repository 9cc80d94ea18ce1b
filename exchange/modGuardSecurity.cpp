/*
 * Reads the gate register for a period and a firm, either into plain rows for a list or into a
 * dataset and heading variables for a printed report. Both ways go through run, which prepares the
 * one statement, binds its three parameters and turns each record into a TRegistryEntryRow;
 * ListEntries and FillPrint differ in the query object they pass and in what becomes of the rows.
 * Field names tie the parts together: the statement, FieldNames, the lookups in run and the value
 * order in FillPrint must change in step.
 */
#include "exchange/modGuardSecurity.h"

#include <QLoggingCategory>

#include "core/vykDb.h"
#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"
#include "core/vykUtils.h"
#include "printouts/engine/vykReport.h"

Q_LOGGING_CATEGORY(lcGate, "vyk.exchange.gate")

TModuleGuardSecurity *ModuleGuardSecurity = nullptr;

TModuleGuardSecurity::TModuleGuardSecurity(QObject *Owner) : QObject(Owner)
{
    setObjectName(QStringLiteral("ModuleGuardSecurity"));
    transRegistryEntryList = new TDbTransaction;
    transRegistryEntryPrint = new TDbTransaction;
    qRegistryEntryList = new TDbQuery;
    qRegistryEntryPrint = new TDbQuery;
    // The first instance becomes the global one; one made while it exists leaves the pointer
    // alone, and the destructor clears it only for its holder.
    if (!ModuleGuardSecurity)
        ModuleGuardSecurity = this;
}

TModuleGuardSecurity::~TModuleGuardSecurity()
{
    // The queries go before the transactions, so neither outlives the transaction that run
    // prepared it with.
    for (TDbQuery *q : {qRegistryEntryList, qRegistryEntryPrint})
        delete q;
    for (TDbTransaction *t : {transRegistryEntryList, transRegistryEntryPrint}) {
        if (t->Active())
            t->Rollback();
        delete t;
    }
    if (ModuleGuardSecurity == this)
        ModuleGuardSecurity = nullptr;
}

QString TModuleGuardSecurity::RegistryEntrySql()
{
    return QStringLiteral("select\n"
                          "id, data_wejscia, data_wyjscia, imie_nazwisko, nazwa_firmy,\n"
                          "nr_rej, cel, do_kogo\n"
                          "from\n"
                          "KS_POJAZDY_SELECT(0, :DATA_OD, :DATA_DO, :NAZWA_FIRMY_IN)");
}

// The first eight values of a FillPrint row follow this order; moving a name here alone would put
// values under the wrong column.
const QStringList &TModuleGuardSecurity::FieldNames()
{
    static const QStringList names = {QStringLiteral("ID"),          QStringLiteral("DATA_WEJSCIA"),
                                      QStringLiteral("DATA_WYJSCIA"), QStringLiteral("IMIE_NAZWISKO"),
                                      QStringLiteral("NAZWA_FIRMY"), QStringLiteral("NR_REJ"),
                                      QStringLiteral("CEL"),         QStringLiteral("DO_KOGO")};
    return names;
}

// The lookup ignores case: "cel" and "CEL" both give "Cel wizyty". An unknown name gives an empty
// string.
QString TModuleGuardSecurity::FieldLabel(const QString &Field)
{
    static const QHash<QString, QString> labels = {
        {QStringLiteral("DATA_WEJSCIA"), QStringLiteral("Data wjazdu")},
        {QStringLiteral("DATA_WYJSCIA"), QStringLiteral("Data wyjazdu")},
        {QStringLiteral("IMIE_NAZWISKO"), QStringLiteral("Imię i nazwisko")},
        {QStringLiteral("NAZWA_FIRMY"), QStringLiteral("Nazwa firmy")},
        {QStringLiteral("NR_REJ"), QStringLiteral("Nr rejestracyjny")},
        {QStringLiteral("CEL"), QStringLiteral("Cel wizyty")},
        {QStringLiteral("DO_KOGO"), QStringLiteral("Do kogo")}};
    return labels.value(Field.toUpper()); // ID has none: it is not shown
}

bool TModuleGuardSecurity::run(TDbQuery *Query, const QDateTime &From, const QDateTime &To, const QString &Firm,
                               QList<TRegistryEntryRow> &Rows, QString *Error)
{
    Rows.clear();
    TDbTransaction *t = transRegistryEntryList; // the print reads in the list's transaction too
    InitTransaction(t);
    const auto outcome = RunDbOperation(t, false, [&] {
        PrepareQuery(Query, t, RegistryEntrySql());
        Query->ParamByName(QStringLiteral("DATA_OD")).SetAsDateTime(From);
        Query->ParamByName(QStringLiteral("DATA_DO")).SetAsDateTime(To);
        // Trimmed before the cut, so blanks around the name use up none of the length, and a name
        // of blanks alone counts as empty, which selects all firms.
        Query->ParamByName(QStringLiteral("NAZWA_FIRMY_IN")).SetAsString(CutToUtf8Length(Firm.trimmed(), 1020));
        for (Query->Open(); !Query->Eof(); Query->Next()) {
            TRegistryEntryRow r;
            r.Id = Query->FieldByName(QStringLiteral("ID")).AsInteger();
            const TDbValue &entry = Query->FieldByName(QStringLiteral("DATA_WEJSCIA"));
            const TDbValue &exit = Query->FieldByName(QStringLiteral("DATA_WYJSCIA"));
            // A null date becomes an invalid QDateTime, which FillPrint later prints as blank.
            r.Entry = entry.IsNull() ? QDateTime() : entry.AsDateTime();
            r.Exit = exit.IsNull() ? QDateTime() : exit.AsDateTime();
            r.Name = Query->FieldByName(QStringLiteral("IMIE_NAZWISKO")).AsString();
            r.Firm = Query->FieldByName(QStringLiteral("NAZWA_FIRMY")).AsString();
            r.Plate = Query->FieldByName(QStringLiteral("NR_REJ")).AsString();
            r.Purpose = Query->FieldByName(QStringLiteral("CEL")).AsString();
            r.ForWhom = Query->FieldByName(QStringLiteral("DO_KOGO")).AsString();
            Rows.append(r);
        }
        Query->Close();
        return true;
    });
    if (outcome.Failed) {
        qCWarning(lcGate) << "gate entry register not read:" << outcome.Message;
        // The read may fail after some records were appended; they are dropped so that the caller
        // never takes part of a period for the whole.
        Rows.clear();
        if (Error)
            *Error = outcome.Message;
    }
    return outcome.Value;
}

bool TModuleGuardSecurity::ListEntries(const QDateTime &From, const QDateTime &To, const QString &Firm,
                                       QList<TRegistryEntryRow> &Rows, QString *Error)
{
    return run(qRegistryEntryList, From, To, Firm, Rows, Error);
}

bool TModuleGuardSecurity::FillPrint(const QDateTime &From, const QDateTime &To, const QString &Firm,
                                     vykreport::TTableDataset &Rows, vykreport::TReport &Report, QString *Error)
{
    QList<TRegistryEntryRow> rows;
    if (!run(qRegistryEntryPrint, From, To, Firm, rows, Error))
        return false;
    // A copy, because the two print-only columns must not get into the static list that FieldNames
    // returns by reference.
    QStringList fields = FieldNames();
    fields << QStringLiteral("DATA") << QStringLiteral("GODZINY");
    // Reached only after a successful read, so a failed one leaves the dataset and the heading as
    // they were.
    Rows.Clear();
    Rows.SetFields(fields);
    // An entry at 08:05 with no exit yet gives "08:05 / ", since an invalid time formats to an
    // empty string.
    const QString time = QStringLiteral("HH:mm");
    for (const TRegistryEntryRow &r : rows)
        Rows.AddRow({r.Id, r.Entry, r.Exit, r.Name, r.Firm, r.Plate, r.Purpose, r.ForWhom,
                     r.Entry.isValid() ? FormatDateRegional(r.Entry.date()) : QString(),
                     r.Entry.time().toString(time) + QStringLiteral(" / ") + r.Exit.time().toString(time)});
    // The heading shows dates only, though the query used the times of day in From and To as well.
    Report.SetVariable(QStringLiteral("data_od"), FormatDateRegional(From.date()));
    Report.SetVariable(QStringLiteral("data_do"), FormatDateRegional(To.date()));
    Report.SetVariable(QStringLiteral("nazwa_firmy"), Firm.trimmed());
    return true;
}
