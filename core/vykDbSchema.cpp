#include "core/vykDbSchema.h"
#include "core/vykDbSchemaSource.h"

#include "core/vykDb.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <functional>
#include <optional>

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

namespace {

bool isStepFileName(const QString &fileName)
{
    return !fileName.isEmpty() && fileName.at(0).isDigit();
}

} // namespace

bool TDbScript::IsDefinitions() const
{
    return !isStepFileName(QFileInfo(Name).fileName());
}

namespace {

QList<TDbScript> readStationSchemaScripts()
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

} // namespace

QList<TDbScript> StationSchemaScripts()
{
    // The program's own scripts never change while it runs: they are read once.
    static const QList<TDbScript> scripts = readStationSchemaScripts();
    return scripts;
}

QStringList StationSchemaScriptNames()
{
    // The build's list of the files it builds in: the start's checks need no script's
    // text, nor a walk through the resources.
    return StationSchemaFileNames();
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
    // The definition files come after every step.
    if (isStepFileName(fa) != isStepFileName(fb))
        return isStepFileName(fa);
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

// Which of the two tables the database has, in one read.
QSet<QString> existingTables(TDbConnection &c, const QString &a, const QString &b)
{
    TDbTransaction t(&c);
    t.ReadOnly = true;
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select rdb$relation_name from rdb$relations where rdb$relation_name in (:A, :B)"));
    q.ParamByName(QStringLiteral("A")).SetAsString(a);
    q.ParamByName(QStringLiteral("B")).SetAsString(b);
    q.Open();
    QSet<QString> found;
    for (; !q.Eof(); q.Next())
        found.insert(q.Fields(0).AsString().trimmed());
    q.Close();
    t.Commit();
    return found;
}

// The history's step names, of a database that has the table.
QStringList readAppliedScripts(TDbConnection &connection)
{
    QStringList names;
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

} // namespace

QStringList AppliedSchemaScripts(TDbConnection &connection)
{
    if (!tableExists(connection, QLatin1String(HistoryTable)))
        return QStringList();
    return readAppliedScripts(connection);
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

const char *SettingsTable = "KONFIGURACJA";

// The "db_ver" row of a database that has the settings table.
QString readDbVersionRow(TDbConnection &c)
{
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

QString readDbVersion(TDbConnection &c)
{
    return tableExists(c, QLatin1String(SettingsTable)) ? readDbVersionRow(c) : QString();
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

QString NewerSchemaProblem(TDbConnection &connection, const QList<TDbScript> &scripts, QStringList *Applied)
{
    const QSet<QString> tables =
        existingTables(connection, QLatin1String(HistoryTable), QLatin1String(SettingsTable));
    const QStringList applied =
        tables.contains(QLatin1String(HistoryTable)) ? readAppliedScripts(connection) : QStringList();
    if (Applied)
        *Applied = applied;
    QStringList known = StationSchemaScriptNames();
    for (const TDbScript &s : scripts)
        known.append(s.Name);
    QStringList unknown;
    for (const QString &name : applied)
        if (!known.contains(name))
            unknown.append(name);
    const QString dbVer =
        tables.contains(QLatin1String(SettingsTable)) ? readDbVersionRow(connection) : QString();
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

void CheckStationSchema(TDbConnection &connection, const QList<TDbScript> &scripts, QStringList *Applied)
{
    const QString problem = NewerSchemaProblem(connection, scripts, Applied);
    if (!problem.isEmpty())
        throw EDatabaseError(problem);
}

void CheckStationSchema(TDbConnection &connection)
{
    CheckStationSchema(connection, {}, nullptr);
}

namespace {

const char *DefinitionsTable = "VYK_SCHEMA_DEFINITIONS";

QString textHash(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QList<TDbScript> definitionScripts(const QList<TDbScript> &scripts)
{
    QList<TDbScript> out;
    for (const TDbScript &s : scripts)
        if (s.IsDefinitions())
            out.append(s);
    return out;
}

// The program's source digest when these definition files are the program's own (the
// same names and texts), else empty.
QString programSource(const QList<TDbScript> &definitionFiles)
{
    const QList<TDbScript> own = definitionScripts(StationSchemaScripts());
    if (own.size() != definitionFiles.size())
        return QString();
    QHash<QString, QString> texts;
    for (const TDbScript &s : own)
        texts.insert(s.Name, s.Text);
    for (const TDbScript &s : definitionFiles) {
        const auto it = texts.constFind(s.Name);
        if (it == texts.constEnd() || *it != s.Text)
            return QString();
    }
    return StationDefinitionsSourceDigest();
}

struct TDefinition
{
    QString Script;
    int Line = 0;
    QString Text;
    QString Kind; // PROCEDURE, FUNCTION, VIEW, TRIGGER
    QString Name;
    QSet<QString> Uses; // other defined objects its text names
};

// "CREATE OR ALTER <kind> <name>" at the start of a definition.
bool readDefinitionHead(const QString &text, QString &kind, QString &name)
{
    static const QRegularExpression head(
        QStringLiteral("^\\s*CREATE\\s+OR\\s+ALTER\\s+(PROCEDURE|FUNCTION|VIEW|TRIGGER)\\s+\"?([A-Za-z0-9_$]+)\"?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(text);
    if (!m.hasMatch())
        return false;
    kind = m.captured(1).toUpper();
    name = m.captured(2).toUpper();
    return true;
}

// The words of a statement outside its string literals, upper-cased.
QSet<QString> wordsOf(const QString &text)
{
    QSet<QString> words;
    QString word;
    QChar quote;
    for (const QChar c : text + QLatin1Char(' ')) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
            word += c.toUpper();
            continue;
        }
        if (!word.isEmpty())
            words.insert(word);
        word.clear();
        if (c == QLatin1Char('\''))
            quote = c;
    }
    return words;
}

// Where the body of a definition starts: its first "AS" outside brackets and
// literals (after the parameters, the table and kind of a trigger, a view's columns).
int bodyStart(const QString &t)
{
    int depth = 0;
    QChar quote;
    for (int i = 0; i + 1 < t.size(); ++i) {
        const QChar c = t.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && c.toUpper() == QLatin1Char('A') && t.at(i + 1).toUpper() == QLatin1Char('S') &&
                 i > 0 && (t.at(i - 1).isSpace() || t.at(i - 1) == QLatin1Char(')')) &&
                 (i + 2 >= t.size() || t.at(i + 2).isSpace()))
            return i;
    }
    return -1;
}

// A procedure's or function's head with an empty body: it can be called (its parameters
// are those of the definition) before its real body, which may name objects made later.
QString emptyBodyOf(const TDefinition &d)
{
    const int as = bodyStart(d.Text);
    if (as < 0)
        return QString();
    return d.Text.left(as) + (d.Kind == QLatin1String("FUNCTION") ? QStringLiteral("AS\nBEGIN\n    RETURN NULL;\nEND")
                                                                 : QStringLiteral("AS\nBEGIN\nEND"));
}

// A body as the engine keeps it, for comparing: blanks made single, without the "AS"
// a trigger's source starts with.
QString comparableBody(QString body)
{
    body = body.simplified();
    if (body.startsWith(QLatin1String("AS "), Qt::CaseInsensitive))
        body = body.mid(3);
    return body;
}

// The sources the database keeps of its procedures, functions, triggers and views.
QHash<QString, QString> storedSources(TDbConnection &c)
{
    QHash<QString, QString> sources;
    TDbTransaction t(&c);
    t.ReadOnly = true;
    TDbQuery q;
    q.SetTransaction(&t);
    for (const char *sql : {"select trim(RDB$PROCEDURE_NAME), RDB$PROCEDURE_SOURCE from RDB$PROCEDURES "
                            "where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
                            "select trim(RDB$FUNCTION_NAME), RDB$FUNCTION_SOURCE from RDB$FUNCTIONS "
                            "where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
                            "select trim(RDB$TRIGGER_NAME), RDB$TRIGGER_SOURCE from RDB$TRIGGERS "
                            "where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
                            "select trim(RDB$RELATION_NAME), RDB$VIEW_SOURCE from RDB$RELATIONS "
                            "where RDB$VIEW_BLR is not null and coalesce(RDB$SYSTEM_FLAG, 0) = 0"}) {
        q.SetSQL(QLatin1String(sql));
        q.Open();
        for (; !q.Eof(); q.Next())
            sources.insert(q.Fields(0).AsString().toUpper(), comparableBody(q.Fields(1).AsString()));
        q.Close();
    }
    t.Commit();
    return sources;
}

// The record of the definitions holds, beside a row per object, a row of this name
// (no object can be named so) with the digest of all the others, written in the same
// transaction.
const char *DigestRow = "*";
// And, when they are the program's own definitions, a row of this name with their
// source digest (StationDefinitionsSourceDigest) and the number of rows the record was
// written with, in the same transaction.
const char *SourceRow = "*source";

// The digest of definitions (name, text hash): SHA-256 of their "NAME=HASH" lines in
// the order of the names.
QString definitionsDigest(QList<QPair<QString, QString>> hashes)
{
    std::sort(hashes.begin(), hashes.end());
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const auto &[name, hash] : hashes)
        digest.addData((name + QLatin1Char('=') + hash + QLatin1Char('\n')).toUtf8());
    return QString::fromLatin1(digest.result().toHex());
}

// A row of the record as it stands: its hash and script columns, how many rows the
// record holds (the source row apart), whether it has the source row, and whether
// every row is of the transaction that wrote this one (a row changed or added later is
// of a later one). Nothing when the record cannot be read or has no such row.
struct TRecordRow
{
    QString Hash;
    QString Script;
    qint64 Rows = 0;
    bool HasSource = false;
    bool OneTransaction = false;
};

std::optional<TRecordRow> readRecordRow(TDbConnection &c, const char *name)
{
    TDbTransaction t(&c);
    t.ReadOnly = true;
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select d.TEXT_HASH, d.SCRIPT_NAME, d.rdb$record_version, a.N, a.S, a.LOW, a.HIGH "
                            "from VYK_SCHEMA_DEFINITIONS d cross join "
                            "(select count(*) as N, sum(iif(OBJECT_NAME = :SOURCE, 1, 0)) as S, "
                            "min(rdb$record_version) as LOW, max(rdb$record_version) as HIGH "
                            "from VYK_SCHEMA_DEFINITIONS) a "
                            "where d.OBJECT_NAME = :NAME"));
    q.ParamByName(QStringLiteral("SOURCE")).SetAsString(QLatin1String(SourceRow));
    q.ParamByName(QStringLiteral("NAME")).SetAsString(QLatin1String(name));
    try {
        q.Open();
    } catch (const EDatabaseError &) {
        // What the record cannot tell at once, the comparison by object finds (or fails
        // with the same error).
        t.Rollback();
        return std::nullopt;
    }
    std::optional<TRecordRow> row;
    if (!q.Eof()) {
        const qint64 sources = q.Fields(4).AsInt64();
        row = TRecordRow{q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(),
                         q.Fields(3).AsInt64() - sources, sources > 0,
                         q.Fields(5).AsInt64() == q.Fields(2).AsInt64() && q.Fields(6).AsInt64() == q.Fields(2).AsInt64()};
    }
    q.Close();
    t.Commit();
    return row;
}

// True when the record is the one written with this digest and untouched since: its
// digest row matches, it holds one row per definition besides, and every row is of
// the transaction that wrote the digest. Otherwise the record is compared object by
// object.
bool recordMatchesDigest(TDbConnection &c, const QString &digest, qsizetype count)
{
    const std::optional<TRecordRow> r = readRecordRow(c, DigestRow);
    return r && r->Hash == digest && r->Rows == count + 1 && r->OneTransaction;
}

// True when the record was written, in one transaction, for definitions of this source
// digest and is untouched since: its source row holds the digest and the number of
// rows the record was written with, and every row is of the transaction that wrote it.
bool recordMatchesSource(TDbConnection &c, const QString &source)
{
    const std::optional<TRecordRow> r = readRecordRow(c, SourceRow);
    return r && r->Hash == source && r->Script == QString::number(r->Rows + 1) && r->OneTransaction;
}

// The definition texts the database was last given (object -> SHA-256).
QHash<QString, QString> appliedDefinitions(TDbConnection &c)
{
    QHash<QString, QString> hashes;
    if (!tableExists(c, QLatin1String(DefinitionsTable)))
        return hashes;
    TDbTransaction t(&c);
    t.ReadOnly = true;
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select OBJECT_NAME, TEXT_HASH from VYK_SCHEMA_DEFINITIONS "
                            "where OBJECT_NAME not in (:DIGEST, :SOURCE)"));
    q.ParamByName(QStringLiteral("DIGEST")).SetAsString(QLatin1String(DigestRow));
    q.ParamByName(QStringLiteral("SOURCE")).SetAsString(QLatin1String(SourceRow));
    q.Open();
    for (; !q.Eof(); q.Next())
        hashes.insert(q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed());
    q.Close();
    t.Commit();
    return hashes;
}

// The definitions in the order they are applied, and those named before their turn.
void planDefinitions(const QList<TDbScript> &definitions, QList<TDefinition> &all, QList<int> &order,
                     QSet<QString> &early)
{
    QHash<QString, int> byName;
    for (const TDbScript &s : definitions)
        for (const TSqlScriptStatement &st : SplitSqlScriptStatements(s.Text)) {
            TDefinition d;
            d.Script = s.Name;
            d.Line = st.Line;
            d.Text = st.Text;
            if (!readDefinitionHead(st.Text, d.Kind, d.Name))
                throw EDatabaseError(QStringLiteral("%1, line %2: a definition file holds only CREATE OR ALTER "
                                                    "of procedures, functions, views and triggers")
                                         .arg(s.Name)
                                         .arg(st.Line));
            if (byName.contains(d.Name))
                throw EDatabaseError(QStringLiteral("%1, line %2: %3 is defined in %4 already")
                                         .arg(s.Name)
                                         .arg(st.Line)
                                         .arg(d.Name, all[byName.value(d.Name)].Script));
            byName.insert(d.Name, int(all.size()));
            all.append(d);
        }
    for (TDefinition &d : all) {
        for (const QString &w : wordsOf(d.Text))
            if (w != d.Name && byName.contains(w))
                d.Uses.insert(w);
    }
    // Views, procedures and functions after what they name (in file order otherwise);
    // the triggers last, as nothing names a trigger.
    QList<char> state(all.size(), 0); // 0 not yet, 1 being placed, 2 placed
    std::function<void(int)> place = [&](int i) {
        if (state[i] != 0)
            return;
        state[i] = 1;
        QList<int> uses;
        for (const QString &u : all[i].Uses)
            if (all[byName.value(u)].Kind != QLatin1String("TRIGGER"))
                uses.append(byName.value(u));
        std::sort(uses.begin(), uses.end());
        for (int u : uses)
            place(u);
        state[i] = 2;
        order.append(i);
    };
    for (int i = 0; i < all.size(); ++i)
        if (all[i].Kind != QLatin1String("TRIGGER"))
            place(i);
    for (int i = 0; i < all.size(); ++i)
        if (all[i].Kind == QLatin1String("TRIGGER"))
            order.append(i);
    // What is named before it is placed (a recursion) is made empty first when missing.
    QSet<QString> placed;
    for (int i : order) {
        for (const QString &u : all[i].Uses)
            if (!placed.contains(u))
                early.insert(u);
        placed.insert(all[i].Name);
    }
}

// The name and text hash of every definition of the scripts, in their order; false
// when a statement has no readable head.
bool definitionHashes(const QList<TDbScript> &definitions, QList<QPair<QString, QString>> &out)
{
    for (const TDbScript &s : definitions)
        for (const QString &st : SplitSqlScript(s.Text)) {
            QString kind, name;
            if (!readDefinitionHead(st, kind, name))
                return false;
            out.append({name, textHash(st)});
        }
    return true;
}

bool definitionsDue(TDbConnection &c, bool readable, const QList<QPair<QString, QString>> &hashes,
                    const QString &digest)
{
    if (readable && tableExists(c, QLatin1String(DefinitionsTable)) &&
        recordMatchesDigest(c, digest, hashes.size()))
        return false;
    const QHash<QString, QString> applied = appliedDefinitions(c);
    if (!readable)
        return true;
    for (const auto &[name, hash] : hashes)
        if (applied.value(name) != hash)
            return true;
    return hashes.size() != applied.size();
}

bool definitionsDue(TDbConnection &c, const QList<TDbScript> &definitions)
{
    QList<QPair<QString, QString>> hashes;
    const bool readable = definitionHashes(definitions, hashes);
    return definitionsDue(c, readable, hashes, definitionsDigest(hashes));
}

// The program's own definitions' names and hashes, worked out once.
struct TProgramDefinitions
{
    bool any = false;
    bool readable = true;
    QList<QPair<QString, QString>> hashes;
    QString digest;
};

const TProgramDefinitions &programDefinitions()
{
    static const TProgramDefinitions d = [] {
        TProgramDefinitions r;
        const QList<TDbScript> definitions = definitionScripts(StationSchemaScripts());
        r.any = !definitions.isEmpty();
        r.readable = definitionHashes(definitions, r.hashes);
        r.digest = definitionsDigest(r.hashes);
        return r;
    }();
    return d;
}

bool madeEmptyFirst(const TDefinition &d, const QSet<QString> &early)
{
    return early.contains(d.Name) && (d.Kind == QLatin1String("PROCEDURE") || d.Kind == QLatin1String("FUNCTION"));
}

// Applies the definitions that the database lacks, that differ from what it was last
// given or from what it keeps, or that a step run now named (touched), in their order.
// Source: their source digest when they are the program's own, else empty.
void applyDefinitions(TDbConnection &c, const QList<TDbScript> &definitions, const QSet<QString> &touched,
                      const QString &source)
{
    QList<TDefinition> all;
    QList<int> order;
    QSet<QString> early;
    planDefinitions(definitions, all, order, early);
    if (!tableExists(c, QLatin1String(DefinitionsTable)))
        c.ExecuteDirect(QStringLiteral("create table VYK_SCHEMA_DEFINITIONS ("
                                       " OBJECT_NAME varchar(63) not null primary key,"
                                       " SCRIPT_NAME varchar(255) not null,"
                                       " TEXT_HASH char(64) not null,"
                                       " APPLIED_AT timestamp default current_timestamp)"));
    const QHash<QString, QString> applied = appliedDefinitions(c);
    const QHash<QString, QString> stored = storedSources(c);
    QList<int> due;
    for (int i : order) {
        const TDefinition &d = all[i];
        const int as = bodyStart(d.Text);
        if (touched.contains(d.Name) || !stored.contains(d.Name) || applied.value(d.Name) != textHash(d.Text) ||
            as < 0 || stored.value(d.Name) != comparableBody(d.Text.mid(as)))
            due.append(i);
    }
    order = due;
    // The statements to run: the empty forms first, where missing.
    QStringList statements, where;
    for (int i : order) {
        const TDefinition &d = all[i];
        if (!madeEmptyFirst(d, early) || stored.contains(d.Name))
            continue;
        const QString empty = emptyBodyOf(d);
        if (!empty.isEmpty()) {
            statements.append(empty);
            where.append(QStringLiteral("%1, line %2 (%3, made empty first)").arg(d.Script).arg(d.Line).arg(d.Name));
        }
    }
    for (int i : order) {
        statements.append(all[i].Text);
        where.append(QStringLiteral("%1, line %2 (%3)").arg(all[i].Script).arg(all[i].Line).arg(all[i].Name));
    }
    // In transactions of a few statements each (one commit per statement would wait
    // for the disk hundreds of times, one for all would be a single long call), the
    // record of the texts forgotten first and written last: a run cut off or failing
    // half-way leaves the definitions due, and the next run gives what still differs.
    const int batch = 25;
    QElapsedTimer waiting;
    for (int from = -1; from <= statements.size();) {
        TDbTransaction t(&c);
        TDbQuery record;
        record.SetTransaction(&t);
        t.StartTransaction();
        int at = from;
        try {
            if (from < 0) {
                record.SetSQL(QStringLiteral("delete from VYK_SCHEMA_DEFINITIONS"));
                record.ExecSQL();
            } else if (from == statements.size()) {
                record.SetSQL(QStringLiteral("insert into VYK_SCHEMA_DEFINITIONS (OBJECT_NAME, SCRIPT_NAME, TEXT_HASH) "
                                             "values (:OBJECT, :NAME, :HASH)"));
                QList<QPair<QString, QString>> hashes;
                for (const TDefinition &d : all) {
                    hashes.append({d.Name, textHash(d.Text)});
                    record.ParamByName(QStringLiteral("OBJECT")).SetAsString(d.Name);
                    record.ParamByName(QStringLiteral("NAME")).SetAsString(d.Script);
                    record.ParamByName(QStringLiteral("HASH")).SetAsString(hashes.last().second);
                    record.ExecSQL();
                }
                record.ParamByName(QStringLiteral("OBJECT")).SetAsString(QLatin1String(DigestRow));
                record.ParamByName(QStringLiteral("NAME")).SetAsString(QLatin1String(DigestRow));
                record.ParamByName(QStringLiteral("HASH")).SetAsString(definitionsDigest(hashes));
                record.ExecSQL();
                if (!source.isEmpty()) {
                    // The rows: one per definition, the digest's and this one.
                    record.ParamByName(QStringLiteral("OBJECT")).SetAsString(QLatin1String(SourceRow));
                    record.ParamByName(QStringLiteral("NAME")).SetAsString(QString::number(all.size() + 2));
                    record.ParamByName(QStringLiteral("HASH")).SetAsString(source);
                    record.ExecSQL();
                }
            } else {
                for (; at < statements.size() && at < from + batch; ++at)
                    c.ExecuteDirect(statements[at], &t);
                at = from; // the commit: the batch as a whole
            }
            t.Commit();
            waiting.invalidate();
            from = from < 0 ? 0 : from == statements.size() ? from + 1 : int(qMin<qsizetype>(from + batch, statements.size()));
        } catch (const EDatabaseError &e) {
            t.Rollback();
            const QString place = at >= 0 && at < where.size() ? where[at] : QLatin1String(DefinitionsTable);
            if (heldByAnotherAttachment(e)) {
                if (!waiting.isValid())
                    waiting.start();
                if (waiting.elapsed() < qint64(SchemaBusyWaitSeconds()) * 1000) {
                    QThread::msleep(500);
                    continue;
                }
                throw EDatabaseError(QStringLiteral("%1: another attachment still holds what this statement changes "
                                                    "(a program using these objects, or a set-up cut off a moment "
                                                    "ago). Waited %2 s; run the set-up again in a minute or two.\n%3")
                                         .arg(place)
                                         .arg(SchemaBusyWaitSeconds())
                                         .arg(e.Message),
                                     e.SqlCode, e.SqlState, e.GdsCode);
            }
            throw EDatabaseError(QStringLiteral("%1: %2").arg(place, e.Message), e.SqlCode, e.SqlState, e.GdsCode);
        }
    }
}

} // namespace

QStringList SchemaDefinitionStatements(const QList<TDbScript> &scripts)
{
    QList<TDefinition> all;
    QList<int> order;
    QSet<QString> early;
    planDefinitions(definitionScripts(scripts), all, order, early);
    QStringList out;
    for (int i : order)
        if (madeEmptyFirst(all[i], early) && !emptyBodyOf(all[i]).isEmpty())
            out.append(emptyBodyOf(all[i]));
    for (int i : order)
        out.append(all[i].Text);
    return out;
}

bool SchemaDefinitionsDue(TDbConnection &connection, const QList<TDbScript> &scripts)
{
    const QList<TDbScript> definitions = definitionScripts(scripts);
    return !definitions.isEmpty() && definitionsDue(connection, definitions);
}

bool SchemaDefinitionsDue(TDbConnection &connection)
{
    // The record written for the program's own definitions: nothing to work out.
    if (SchemaDefinitionsRecordCurrent(connection))
        return false;
    const TProgramDefinitions &d = programDefinitions();
    return d.any && definitionsDue(connection, d.readable, d.hashes, d.digest);
}

bool SchemaDefinitionsRecordCurrent(TDbConnection &connection)
{
    return recordMatchesSource(connection, StationDefinitionsSourceDigest());
}

QStringList UpgradeStationDatabase(TDbConnection &connection, const QList<TDbScript> &scripts,
                                   TSchemaDefinitions definitions)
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
        if (script.IsDefinitions() || applied.contains(script.Name))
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
    const QList<TDbScript> definitionFiles = definitionScripts(scripts);
    bool defined = false;
    if (!definitionFiles.isEmpty() &&
        (definitions == TSchemaDefinitions::Always || !run.isEmpty() || definitionsDue(connection, definitionFiles))) {
        // What the steps run now defined (a body they needed) is given its definition again.
        QSet<QString> touched;
        for (const TDbScript &script : scripts)
            if (run.contains(script.Name))
                for (const QString &st : SplitSqlScript(script.Text)) {
                    static const QRegularExpression head(
                        QStringLiteral("^\\s*(CREATE\\s+OR\\s+ALTER|RECREATE|CREATE|ALTER)\\s+(PROCEDURE|FUNCTION|VIEW|"
                                       "TRIGGER)\\s+\"?([A-Za-z0-9_$]+)"),
                        QRegularExpression::CaseInsensitiveOption);
                    const QRegularExpressionMatch m = head.match(st);
                    if (m.hasMatch())
                        touched.insert(m.captured(3).toUpper());
                }
        applyDefinitions(connection, definitionFiles, touched, programSource(definitionFiles));
        defined = true;
    }
    // The station role is given the objects of this upgrade too.
    if ((!run.isEmpty() || defined) && procedureExists(connection, QStringLiteral("PR_VYK_ROLA_STACJI"))) {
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
            // The id as the table's trigger gives it, which steps run without the
            // definitions (an older database being made in a test) do not have.
            q.SetSQL(QStringLiteral("update or insert into KONFIGURACJA (ID, KLUCZ, WARTOSC) values ("
                                    "coalesce((select K.ID from KONFIGURACJA K where K.KLUCZ = 'db_ver'), "
                                    "next value for GEN_KONFIGURACJA_ID), :KLUCZ, :WARTOSC) matching (KLUCZ)"));
            q.ParamByName(QStringLiteral("KLUCZ")).SetAsString(QStringLiteral("db_ver"));
            q.ParamByName(QStringLiteral("WARTOSC")).SetAsString(StationProgramVersion());
            t.StartTransaction();
            q.ExecSQL();
            t.Commit();
        }
    }
    return run;
}

QStringList UpgradeStationDatabase(TDbConnection &connection, TSchemaDefinitions definitions)
{
    return UpgradeStationDatabase(connection, StationSchemaScripts(), definitions);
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

QStringList BuildStationDatabaseFile(TDbConnection &connection, bool create, TSchemaDefinitions definitions)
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
    const QStringList run = UpgradeStationDatabase(connection, definitions);
    // The last detach writes every page out; attaching with forced writes on then
    // switches the file to synchronous writes.
    connection.Close();
    connection.Params = withForcedWrites(params, QStringLiteral("On"));
    connection.Open();
    connection.Close();
    return run;
}
