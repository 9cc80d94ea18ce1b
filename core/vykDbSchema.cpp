#include "core/vykDbSchema.h"

#include "core/vykDb.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

// Outside any namespace: the resource initialiser is a global function.
static void initSchemaResources()
{
    Q_INIT_RESOURCE(vykDbSchema);
}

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
        const QString fa = QFileInfo(a.Name).fileName();
        const QString fb = QFileInfo(b.Name).fileName();
        if (fa != fb)
            return fa < fb;
        return a.Name < b.Name;
    });
    return scripts;
}

QStringList SplitSqlScript(const QString &text)
{
    QStringList statements;
    QString term = QStringLiteral(";");
    QString current;
    const int n = text.size();
    int i = 0;
    auto flush = [&]() {
        const QString st = current.trimmed();
        current.clear();
        if (st.isEmpty())
            return;
        const QString upper = st.toUpper().simplified();
        if (upper.startsWith(QLatin1String("SET TERM "))) {
            term = st.mid(8).trimmed();
            return;
        }
        if (upper == QLatin1String("COMMIT") || upper == QLatin1String("COMMIT WORK"))
            return;
        statements.append(st);
    };
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n && text.at(j) != c)
                ++j;
            // A doubled quote is just two literals in a row here: same text either way.
            current += text.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && text.at(i + 1) == QLatin1Char('-')) {
            int j = text.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('*')) {
            const int j = text.indexOf(QLatin1String("*/"), i + 2);
            i = j < 0 ? n : j + 2;
            current += QLatin1Char(' ');
        } else if (text.mid(i, term.size()) == term) {
            flush();
            i += term.size();
        } else {
            current += c;
            ++i;
        }
    }
    flush();
    return statements;
}

namespace {

const char *HistoryTable = "VYK_SCHEMA_HISTORY";

bool tableExists(TDbConnection &c, const QString &name)
{
    TDbTransaction t(&c);
    t.ReadOnly = true;
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select count(*) as N from rdb$relations where rdb$relation_name = :NAME"));
    q.ParamByName(QStringLiteral("NAME")).SetAsString(name);
    q.Open();
    const bool exists = q.FieldByName(QStringLiteral("N")).AsInteger() > 0;
    q.Close();
    t.Commit();
    return exists;
}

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

QStringList UpgradeStationDatabase(TDbConnection &connection, const QList<TDbScript> &scripts)
{
    if (!tableExists(connection, QLatin1String(HistoryTable)))
        connection.ExecuteDirect(QStringLiteral("create table VYK_SCHEMA_HISTORY ("
                                                " SCRIPT_NAME varchar(255) not null primary key,"
                                                " APPLIED_AT timestamp default current_timestamp)"));
    const QStringList applied = AppliedSchemaScripts(connection);
    QStringList run;
    for (const TDbScript &script : scripts) {
        if (applied.contains(script.Name))
            continue;
        const QStringList statements = SplitSqlScript(script.Text);
        for (int i = 0; i < statements.size(); ++i) {
            try {
                connection.ExecuteDirect(statements[i]);
            } catch (const EDatabaseError &e) {
                throw EDatabaseError(QStringLiteral("%1, statement %2: %3").arg(script.Name).arg(i + 1).arg(e.Message),
                                     e.SqlCode, e.SqlState, e.GdsCode);
            }
        }
        TDbTransaction t(&connection);
        TDbQuery q;
        q.SetTransaction(&t);
        q.SetSQL(QStringLiteral("insert into VYK_SCHEMA_HISTORY (SCRIPT_NAME) values (:NAME)"));
        q.ParamByName(QStringLiteral("NAME")).SetAsString(script.Name);
        t.StartTransaction();
        q.ExecSQL();
        t.Commit();
        run.append(script.Name);
    }
    if (tableExists(connection, QStringLiteral("KONFIGURACJA"))) {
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
