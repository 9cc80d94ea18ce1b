#include "core/vykDbSchema.h"

#include "core/vykDb.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

// Outside any namespace: the resource initialiser is a global function.
static void initSchemaResources()
{
    Q_INIT_RESOURCE(vykDbSchema);
}

int &SchemaBusyWaitSeconds()
{
    static int seconds = 60;
    return seconds;
}

namespace {

// An error of a statement that another attachment's unfinished work stands in the
// way of: the same object created by its uncommitted transaction (a duplicate in the
// engine's own tables), a locked row or object.
bool heldByAnotherAttachment(const EDatabaseError &e)
{
    // A key of the engine's own tables (an object of that name being created by the
    // other attachment), not a key of the station's data.
    if (e.Message.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY constraint"), Qt::CaseInsensitive) &&
        e.Message.contains(QLatin1String("on table \"RDB$"), Qt::CaseInsensitive))
        return true;
    static const char *const signs[] = {"duplicate value", "lock conflict", "deadlock", "lock time-out",
                                        "update conflicts with concurrent update", "is in use"};
    for (const char *sign : signs)
        if (e.Message.contains(QLatin1String(sign), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

QString StationProgramVersion()
{
#ifdef VYK_VERSION
    return QStringLiteral(VYK_VERSION);
#else
    return QStringLiteral("1.0.0.1");
#endif
}

QList<TDbScript> StationSchemaScripts()
{
    initSchemaResources();
    QList<TDbScript> scripts;
    QDirIterator it(QStringLiteral(":/db"), {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        TDbScript s;
        s.Name = path.mid(QStringLiteral(":/db/").size());
        s.Text = QString::fromUtf8(f.readAll());
        scripts.append(s);
    }
    std::sort(scripts.begin(), scripts.end(), [](const TDbScript &a, const TDbScript &b) {
        return SchemaScriptBefore(a.Name, b.Name);
    });
    return scripts;
}

bool SchemaScriptBefore(const QString &a, const QString &b)
{
    // The number in front of a file name orders the steps across folders, compared as a
    // number, so a step 1000 comes after 999 (as text it would sort before 200).
    auto number = [](const QString &fileName) {
        qsizetype digits = 0;
        while (digits < fileName.size() && fileName.at(digits).isDigit())
            ++digits;
        return fileName.left(digits).toLongLong();
    };
    const QString fa = QFileInfo(a).fileName();
    const QString fb = QFileInfo(b).fileName();
    const qlonglong na = number(fa);
    const qlonglong nb = number(fb);
    if (na != nb)
        return na < nb;
    if (fa != fb)
        return fa < fb;
    return a < b;
}

namespace {

const char *HistoryTable = "VYK_SCHEMA_HISTORY";

// Whether the database has a system-table row of that name (the name's column is
// RDB$<Kind>_NAME in RDB$<Kind>S: RELATION for tables, PROCEDURE for procedures).
bool metadataExists(TDbConnection &c, const char *Kind, const QString &name)
{
    TDbTransaction t(&c);
    t.ReadOnly = true;
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select count(*) as N from rdb$%1s where rdb$%1_name = :NAME").arg(QLatin1String(Kind)));
    q.ParamByName(QStringLiteral("NAME")).SetAsString(name);
    q.Open();
    const bool exists = q.FieldByName(QStringLiteral("N")).AsInteger() > 0;
    q.Close();
    t.Commit();
    return exists;
}

bool tableExists(TDbConnection &c, const QString &name) { return metadataExists(c, "relation", name); }
bool procedureExists(TDbConnection &c, const QString &name) { return metadataExists(c, "procedure", name); }

} // namespace

QStringList AppliedSchemaScripts(TDbConnection &connection)
{
    QStringList names;
    if (!tableExists(connection, QLatin1String(HistoryTable)))
        return names;
    TDbTransaction t(&connection);
    t.ReadOnly = true;
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select SCRIPT_NAME from VYK_SCHEMA_HISTORY order by SCRIPT_NAME"));
    q.Open();
    while (!q.Eof()) {
        names.append(q.FieldByName(QStringLiteral("SCRIPT_NAME")).AsString());
        q.Next();
    }
    q.Close();
    t.Commit();
    return names;
}

int CompareProgramVersions(const QString &a, const QString &b)
{
    auto parse = [](const QString &v, bool *ok) {
        QList<qint64> parts;
        *ok = !v.trimmed().isEmpty();
        for (const QString &p : v.trimmed().split(QLatin1Char('.'))) {
            bool n = false;
            const qint64 x = p.toLongLong(&n);
            if (!n || x < 0)
                *ok = false;
            parts.append(x);
        }
        return parts;
    };
    bool okA = false, okB = false;
    const QList<qint64> pa = parse(a, &okA);
    const QList<qint64> pb = parse(b, &okB);
    if (!okA || !okB)
        return int(okA) - int(okB);
    for (int i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        const qint64 x = pa.value(i), y = pb.value(i);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

namespace {

const char *ProgressTable = "VYK_SCHEMA_PROGRESS";

QString readDbVersion(TDbConnection &c)
{
    if (!tableExists(c, QStringLiteral("KONFIGURACJA")))
        return QString();
    TDbTransaction t(&c);
    t.ReadOnly = true;
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select WARTOSC from KONFIGURACJA where KLUCZ = 'db_ver'"));
    q.Open();
    const QString v = q.Eof() ? QString() : q.FieldByName(QStringLiteral("WARTOSC")).AsString().trimmed();
    q.Close();
    t.Commit();
    return v;
}

// Statements of each unfinished script that stayed (script name -> count).
QHash<QString, int> scriptProgress(TDbConnection &c)
{
    QHash<QString, int> done;
    if (!tableExists(c, QLatin1String(ProgressTable)))
        return done;
    TDbTransaction t(&c);
    t.ReadOnly = true;
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select SCRIPT_NAME, DONE from VYK_SCHEMA_PROGRESS"));
    q.Open();
    for (; !q.Eof(); q.Next())
        done.insert(q.FieldByName(QStringLiteral("SCRIPT_NAME")).AsString(),
                    q.FieldByName(QStringLiteral("DONE")).AsInteger());
    t.Commit();
    return done;
}

} // namespace

QString NewerSchemaProblem(TDbConnection &connection, const QList<TDbScript> &scripts)
{
    const QStringList applied = AppliedSchemaScripts(connection);
    QStringList known;
    for (const TDbScript &s : StationSchemaScripts())
        known.append(s.Name);
    for (const TDbScript &s : scripts)
        known.append(s.Name);
    QStringList unknown;
    for (const QString &name : applied)
        if (!known.contains(name))
            unknown.append(name);
    const QString dbVer = readDbVersion(connection);
    const QString program = StationProgramVersion();
    if (!dbVer.isEmpty() && CompareProgramVersions(dbVer, program) > 0)
        return QStringLiteral("The database is newer than this program (database version %1, program version %2); "
                              "it is left unchanged")
            .arg(dbVer, program);
    if (!unknown.isEmpty())
        return QStringLiteral("The database is newer than this program: it has schema scripts this program does "
                              "not know (%1); it is left unchanged")
            .arg(unknown.join(QStringLiteral(", ")));
    return QString();
}

void CheckStationSchema(TDbConnection &connection, const QList<TDbScript> &scripts)
{
    const QString problem = NewerSchemaProblem(connection, scripts);
    if (!problem.isEmpty())
        throw EDatabaseError(problem);
}

void CheckStationSchema(TDbConnection &connection)
{
    CheckStationSchema(connection, {});
}

QStringList UpgradeStationDatabase(TDbConnection &connection, const QList<TDbScript> &scripts)
{
    CheckStationSchema(connection, scripts);
    if (!tableExists(connection, QLatin1String(HistoryTable)))
        connection.ExecuteDirect(QStringLiteral("create table VYK_SCHEMA_HISTORY ("
                                                " SCRIPT_NAME varchar(255) not null primary key,"
                                                " APPLIED_AT timestamp default current_timestamp)"));
    if (!tableExists(connection, QLatin1String(ProgressTable)))
        connection.ExecuteDirect(QStringLiteral("create table VYK_SCHEMA_PROGRESS ("
                                                " SCRIPT_NAME varchar(255) not null primary key,"
                                                " DONE integer not null)"));
    const QStringList applied = AppliedSchemaScripts(connection);
    const QHash<QString, int> progress = scriptProgress(connection);
    QStringList run;
    for (const TDbScript &script : scripts) {
        if (applied.contains(script.Name))
            continue;
        const QStringList statements = SplitSqlScript(script.Text);
        // Each statement commits with the count of those done; the last one with the
        // history row instead. A cut-off run leaves either before or after a statement.
        TDbQuery mark;
        TDbQuery history;
        TDbQuery forget;
        mark.SetSQL(QStringLiteral("update or insert into VYK_SCHEMA_PROGRESS (SCRIPT_NAME, DONE) values (:NAME, :DONE) "
                                   "matching (SCRIPT_NAME)"));
        history.SetSQL(QStringLiteral("insert into VYK_SCHEMA_HISTORY (SCRIPT_NAME) values (:NAME)"));
        forget.SetSQL(QStringLiteral("delete from VYK_SCHEMA_PROGRESS where SCRIPT_NAME = :NAME"));
        const int from = qBound(0, progress.value(script.Name), int(statements.size()));
        QElapsedTimer waiting;
        for (int i = from; i <= statements.size(); ++i) {
            TDbTransaction t(&connection);
            for (TDbQuery *q : {&mark, &history, &forget})
                q->SetTransaction(&t);
            t.StartTransaction();
            try {
                if (i < statements.size())
                    connection.ExecuteDirect(statements[i], &t);
                if (i + 1 < statements.size()) {
                    mark.ParamByName(QStringLiteral("NAME")).SetAsString(script.Name);
                    mark.ParamByName(QStringLiteral("DONE")).SetAsInteger(i + 1);
                    mark.ExecSQL();
                } else {
                    history.ParamByName(QStringLiteral("NAME")).SetAsString(script.Name);
                    history.ExecSQL();
                    forget.ParamByName(QStringLiteral("NAME")).SetAsString(script.Name);
                    forget.ExecSQL();
                    i = statements.size(); // the history row went with the last statement
                }
                t.Commit();
            } catch (const EDatabaseError &e) {
                t.Rollback();
                if (i >= statements.size())
                    throw;
                if (heldByAnotherAttachment(e)) {
                    // Another attachment holds what the statement needs, typically the
                    // unfinished work of a set-up cut off a moment ago that the server
                    // has not let go yet: wait for it, for a while.
                    if (!waiting.isValid())
                        waiting.start();
                    if (waiting.elapsed() < qint64(SchemaBusyWaitSeconds()) * 1000) {
                        QThread::msleep(500);
                        --i;
                        continue;
                    }
                    throw EDatabaseError(
                        QStringLiteral("%1, statement %2: another attachment still holds what this statement changes "
                                       "(a set-up cut off a moment ago that the server has not let go yet, or a "
                                       "program using these objects). Waited %3 s; run the set-up again in a minute "
                                       "or two.\n%4")
                            .arg(script.Name)
                            .arg(i + 1)
                            .arg(SchemaBusyWaitSeconds())
                            .arg(e.Message),
                        e.SqlCode, e.SqlState, e.GdsCode);
                }
                throw EDatabaseError(QStringLiteral("%1, statement %2: %3").arg(script.Name).arg(i + 1).arg(e.Message),
                                     e.SqlCode, e.SqlState, e.GdsCode);
            }
            waiting.invalidate();
        }
        run.append(script.Name);
    }
    // The station role is given the objects of this upgrade too.
    if (!run.isEmpty() && procedureExists(connection, QStringLiteral("PR_VYK_ROLA_STACJI"))) {
        TDbTransaction t(&connection);
        TDbQuery q;
        q.SetTransaction(&t);
        q.SetSQL(QStringLiteral("execute procedure PR_VYK_ROLA_STACJI"));
        t.StartTransaction();
        q.ExecSQL();
        t.Commit();
    }
    if (tableExists(connection, QStringLiteral("KONFIGURACJA"))) {
        // Never lowers it: a newer database was refused above.
        const QString dbVer = readDbVersion(connection);
        if (dbVer.isEmpty() || CompareProgramVersions(dbVer, StationProgramVersion()) < 0) {
            TDbTransaction t(&connection);
            TDbQuery q;
            q.SetTransaction(&t);
            q.SetSQL(QStringLiteral("update or insert into KONFIGURACJA (KLUCZ, WARTOSC) values (:KLUCZ, :WARTOSC) "
                                    "matching (KLUCZ)"));
            q.ParamByName(QStringLiteral("KLUCZ")).SetAsString(QStringLiteral("db_ver"));
            q.ParamByName(QStringLiteral("WARTOSC")).SetAsString(StationProgramVersion());
            t.StartTransaction();
            q.ExecSQL();
            t.Commit();
        }
    }
    return run;
}

QStringList UpgradeStationDatabase(TDbConnection &connection)
{
    return UpgradeStationDatabase(connection, StationSchemaScripts());
}

void CreateStationDatabase(TDbConnection &connection)
{
    connection.CreateDatabase();
    UpgradeStationDatabase(connection);
}

namespace {

QStringList withForcedWrites(QStringList params, const QString &value)
{
    params.erase(std::remove_if(params.begin(), params.end(),
                                [](const QString &line) {
                                    return line.section(QLatin1Char('='), 0, 0).trimmed().compare(
                                               QLatin1String("ForcedWrites"), Qt::CaseInsensitive) == 0;
                                }),
                 params.end());
    params.append(QStringLiteral("ForcedWrites=") + value);
    return params;
}

} // namespace

QStringList BuildStationDatabaseFile(TDbConnection &connection, bool create)
{
    const QStringList params = connection.Params;
    struct Restore
    {
        TDbConnection &c;
        const QStringList &params;
        ~Restore() { c.Params = params; }
    } restore{connection, params};
    connection.Params = withForcedWrites(params, QStringLiteral("Off"));
    if (create)
        connection.CreateDatabase();
    else
        connection.Open();
    const QStringList run = UpgradeStationDatabase(connection);
    // The last detach writes every page out; attaching with forced writes on then
    // switches the file to synchronous writes.
    connection.Close();
    connection.Params = withForcedWrites(params, QStringLiteral("On"));
    connection.Open();
    connection.Close();
    return run;
}
