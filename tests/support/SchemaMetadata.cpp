/*
 * Writes a Firebird database out as one text, so that two databases can be compared as strings.
 * SchemaMetadata() queries the system tables one kind of object at a time, then the generator
 * values and the rows of the ordinary tables, and sorts the lines within each section so that the
 * engine's row order does not matter. What may differ between equal databases, such as engine-made
 * domain names and times in table rows, is left out or masked. The other two functions load the
 * released SQL scripts from the source tree in the order in which they are to be run.
 */
#include "support/SchemaMetadata.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include "core/vykDb.h"

namespace vyktest {

namespace {

// Every row of a select, its columns joined by " | ", in the order given.
QStringList rows(TDbConnection &c, const QString &sql, bool timesHidden = false)
{
    QStringList out;
    // Each call reads in a transaction of its own, so a dump is a series of reads and not one
    // snapshot. The database should not change while it is being taken.
    TDbTransaction t(&c);
    t.ReadOnly = true;
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(sql);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        QStringList cols;
        for (int i = 0; i < q.FieldCount(); ++i) {
            const TDbValue &v = q.Fields(i);
            // A null is written out so that it differs from an empty text, and this test comes
            // first, so a null time is still "<null>". Bytes become hex, and other values lose the
            // blanks that pad CHAR columns. A null, the text "ab " and the bytes 01 ff give
            // "<null> | ab | 01ff".
            if (v.IsNull())
                cols.append(QStringLiteral("<null>"));
            else if (timesHidden && (v.Kind() == TDbValueKind::DateTime || v.Kind() == TDbValueKind::Date || v.Kind() == TDbValueKind::Time))
                cols.append(QStringLiteral("<time>"));
            else if (v.Kind() == TDbValueKind::Bytes)
                cols.append(QString::fromLatin1(v.AsBytes().toHex()));
            else
                cols.append(v.AsString().trimmed());
        }
        out.append(cols.join(QStringLiteral(" | ")));
    }
    q.Close();
    t.Commit();
    return out;
}

// What a field source stands for: a domain of its own by name, an engine-made one by
// its type.
QString fieldType(const QString &prefix)
{
    // A column declared directly as varchar gets a domain named like RDB$12, whose number depends
    // on what was created before it. Its name is therefore left empty and the text starts ":37,",
    // while a named domain starts with its name. In SQL, joining a null to a text gives null, so
    // each part that may be null goes through coalesce; otherwise one missing scale would blank
    // the whole description.
    return QStringLiteral("iif(%1.RDB$FIELD_NAME starting with 'RDB$', '', trim(%1.RDB$FIELD_NAME)) || ':' || "
                          "%1.RDB$FIELD_TYPE || ',' || coalesce(%1.RDB$FIELD_SUB_TYPE, '') || ',' || "
                          "coalesce(%1.RDB$FIELD_LENGTH, '') || ',' || coalesce(%1.RDB$FIELD_SCALE, '') || ',' || "
                          "coalesce(%1.RDB$FIELD_PRECISION, '') || ',' || coalesce(%1.RDB$CHARACTER_LENGTH, '') || ',' || "
                          "coalesce(%1.RDB$CHARACTER_SET_ID, '') || ',' || coalesce(%1.RDB$COLLATION_ID, '') || ',' || "
                          "coalesce(%1.RDB$NULL_FLAG, '') || ',' || coalesce(%1.RDB$SEGMENT_LENGTH, '')")
        .arg(prefix);
}

// A pattern whose %1 is replaced by the column that holds the table name. It is applied to
// relations, columns, indexes, constraints, dependencies, grants and table rows, but not to
// triggers, generators or routines.
const char *OwnTables = "not (%1 starting with 'VYK_SCHEMA_')";

} // namespace

QString SchemaMetadata(TDbConnection &c)
{
    QStringList out;
    // Adds a title line and then the sorted rows. A title appears even when its select finds
    // nothing, so an empty section is still visible in the text.
    auto section = [&](const QString &title, const QString &sql, bool timesHidden = false) {
        out.append(QStringLiteral("== ") + title);
        QStringList r = rows(c, sql, timesHidden);
        // Sorting is by text, so position 10 comes before position 2; it only has to be the same
        // each time. It happens before the lines are joined, so a source text of several lines
        // stays together as one entry.
        r.sort();
        out.append(r);
    };
    const QString own = QString::fromLatin1(OwnTables);
    section(QStringLiteral("relations"),
            QStringLiteral("select trim(R.RDB$RELATION_NAME), coalesce(R.RDB$RELATION_TYPE, ''), "
                           "coalesce(R.RDB$VIEW_SOURCE, '') from RDB$RELATIONS R "
                           "where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 and %1")
                .arg(own.arg(QStringLiteral("R.RDB$RELATION_NAME"))));
    // Nullability, default and collation may be set on the column itself or on its domain, so both
    // sides are listed. The two-argument arg() fills %1 and %2 in one pass, so neither inserted
    // text is searched for further markers.
    section(QStringLiteral("columns"),
            QStringLiteral("select trim(RF.RDB$RELATION_NAME), RF.RDB$FIELD_POSITION, trim(RF.RDB$FIELD_NAME), %1, "
                           "coalesce(RF.RDB$NULL_FLAG, ''), coalesce(RF.RDB$DEFAULT_SOURCE, ''), "
                           "coalesce(RF.RDB$COLLATION_ID, ''), coalesce(F.RDB$COMPUTED_SOURCE, ''), "
                           "coalesce(F.RDB$DEFAULT_SOURCE, ''), coalesce(F.RDB$VALIDATION_SOURCE, '') "
                           "from RDB$RELATION_FIELDS RF join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                           "join RDB$RELATIONS R on R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                           "where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 and %2")
                .arg(fieldType(QStringLiteral("F")), own.arg(QStringLiteral("R.RDB$RELATION_NAME"))));
    // Only domains with a name of their own are listed; the engine-made ones already show up as
    // types in the columns section.
    section(QStringLiteral("domains"),
            QStringLiteral("select %1, coalesce(F.RDB$DEFAULT_SOURCE, ''), coalesce(F.RDB$VALIDATION_SOURCE, '') "
                           "from RDB$FIELDS F where coalesce(F.RDB$SYSTEM_FLAG, 0) = 0 "
                           "and not F.RDB$FIELD_NAME starting with 'RDB$'")
                .arg(fieldType(QStringLiteral("F"))));
    // The inner select orders the segments by position before list() joins them, so an index on
    // (A, B) reads "A,B" and differs from one on (B, A). An expression index has no segments and
    // shows its source instead.
    section(QStringLiteral("indexes"),
            QStringLiteral("select trim(I.RDB$INDEX_NAME), trim(I.RDB$RELATION_NAME), coalesce(I.RDB$UNIQUE_FLAG, 0), "
                           "coalesce(I.RDB$INDEX_TYPE, 0), coalesce(I.RDB$INDEX_INACTIVE, 0), "
                           "coalesce(trim(I.RDB$FOREIGN_KEY), ''), coalesce(I.RDB$EXPRESSION_SOURCE, ''), "
                           "coalesce((select list(trim(S.RDB$FIELD_NAME), ',') from (select S.RDB$FIELD_NAME from "
                           "RDB$INDEX_SEGMENTS S where S.RDB$INDEX_NAME = I.RDB$INDEX_NAME order by "
                           "S.RDB$FIELD_POSITION) S), '') from RDB$INDICES I "
                           "where coalesce(I.RDB$SYSTEM_FLAG, 0) = 0 and %1")
                .arg(own.arg(QStringLiteral("I.RDB$RELATION_NAME"))));
    // The left join keeps constraints other than foreign keys, with empty text for the referenced
    // key and the rules. For NOT NULL, Firebird stores the column name in RDB$TRIGGER_NAME, so
    // those entries are kept out of the trigger list.
    section(QStringLiteral("constraints"),
            QStringLiteral("select trim(C.RDB$CONSTRAINT_NAME), trim(C.RDB$CONSTRAINT_TYPE), trim(C.RDB$RELATION_NAME), "
                           "coalesce(trim(C.RDB$INDEX_NAME), ''), coalesce(trim(RC.RDB$CONST_NAME_UQ), ''), "
                           "coalesce(trim(RC.RDB$UPDATE_RULE), ''), coalesce(trim(RC.RDB$DELETE_RULE), ''), "
                           "coalesce((select list(trim(CC.RDB$TRIGGER_NAME), ',') from RDB$CHECK_CONSTRAINTS CC where "
                           "CC.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME and C.RDB$CONSTRAINT_TYPE <> 'NOT NULL'), '') "
                           "from RDB$RELATION_CONSTRAINTS C left join RDB$REF_CONSTRAINTS RC "
                           "on RC.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME where %1")
                .arg(own.arg(QStringLiteral("C.RDB$RELATION_NAME"))));
    section(QStringLiteral("generators"),
            QStringLiteral("select trim(G.RDB$GENERATOR_NAME), coalesce(G.RDB$INITIAL_VALUE, ''), "
                           "coalesce(G.RDB$GENERATOR_INCREMENT, '') from RDB$GENERATORS G "
                           "where coalesce(G.RDB$SYSTEM_FLAG, 0) = 0"));
    {
        // Their values: what the steps' seeds and numbering set.
        out.append(QStringLiteral("== generator values"));
        // A step of 0 makes gen_id() return the current value without advancing it, so taking the
        // dump changes nothing. The quotes keep the name exactly as stored. A generator standing
        // at 41 gives a line ending in " = 41".
        QStringList values;
        for (const QString &g : rows(c, QStringLiteral("select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS "
                                                        "where coalesce(RDB$SYSTEM_FLAG, 0) = 0")))
            values.append(g + QStringLiteral(" = ") +
                          rows(c, QStringLiteral("select gen_id(\"%1\", 0) from RDB$DATABASE").arg(g)).value(0));
        values.sort();
        out.append(values);
    }
    section(QStringLiteral("exceptions"),
            QStringLiteral("select trim(RDB$EXCEPTION_NAME), coalesce(RDB$MESSAGE, '') from RDB$EXCEPTIONS "
                           "where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    // The owner is part of the line, as user and grantor are under grants, so databases created by
    // different users differ here.
    section(QStringLiteral("roles"),
            QStringLiteral("select trim(RDB$ROLE_NAME), trim(RDB$OWNER_NAME) from RDB$ROLES "
                           "where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    // RDB$VALID_BLR tells whether the compiled form still holds after later changes to what the
    // procedure uses, so two databases with the same source can still differ in this column.
    section(QStringLiteral("procedures"),
            QStringLiteral("select trim(P.RDB$PROCEDURE_NAME), coalesce(P.RDB$PROCEDURE_TYPE, ''), "
                           "coalesce(P.RDB$PROCEDURE_INPUTS, 0), coalesce(P.RDB$PROCEDURE_OUTPUTS, 0), "
                           "coalesce(P.RDB$VALID_BLR, ''), coalesce(P.RDB$PRIVATE_FLAG, ''), "
                           "P.RDB$PROCEDURE_SOURCE from RDB$PROCEDURES P "
                           "where coalesce(P.RDB$SYSTEM_FLAG, 0) = 0"));
    // Inputs and outputs are numbered separately, each from 0, so the type is needed beside the
    // number to tell the first input from the first output.
    section(QStringLiteral("procedure parameters"),
            QStringLiteral("select trim(PP.RDB$PROCEDURE_NAME), PP.RDB$PARAMETER_TYPE, PP.RDB$PARAMETER_NUMBER, "
                           "trim(PP.RDB$PARAMETER_NAME), %1, coalesce(PP.RDB$NULL_FLAG, ''), "
                           "coalesce(PP.RDB$DEFAULT_SOURCE, ''), coalesce(PP.RDB$PARAMETER_MECHANISM, ''), "
                           "coalesce(trim(PP.RDB$RELATION_NAME), ''), coalesce(trim(PP.RDB$FIELD_NAME), ''), "
                           "coalesce(PP.RDB$COLLATION_ID, '') from RDB$PROCEDURE_PARAMETERS PP "
                           "join RDB$FIELDS F on F.RDB$FIELD_NAME = PP.RDB$FIELD_SOURCE "
                           "where coalesce(PP.RDB$SYSTEM_FLAG, 0) = 0")
                .arg(fieldType(QStringLiteral("F"))));
    section(QStringLiteral("functions"),
            QStringLiteral("select trim(FN.RDB$FUNCTION_NAME), coalesce(FN.RDB$RETURN_ARGUMENT, ''), "
                           "coalesce(FN.RDB$DETERMINISTIC_FLAG, ''), coalesce(FN.RDB$VALID_BLR, ''), "
                           "coalesce(trim(FN.RDB$ENGINE_NAME), ''), coalesce(FN.RDB$FUNCTION_SOURCE, '') "
                           "from RDB$FUNCTIONS FN where coalesce(FN.RDB$SYSTEM_FLAG, 0) = 0"));
    // A function's return value is a row here too, at the position given by RDB$RETURN_ARGUMENT,
    // and it has no name, which is why the name goes through coalesce.
    section(QStringLiteral("function arguments"),
            QStringLiteral("select trim(A.RDB$FUNCTION_NAME), A.RDB$ARGUMENT_POSITION, "
                           "coalesce(trim(A.RDB$ARGUMENT_NAME), ''), %1, coalesce(A.RDB$NULL_FLAG, ''), "
                           "coalesce(A.RDB$DEFAULT_SOURCE, ''), coalesce(A.RDB$ARGUMENT_MECHANISM, '') "
                           "from RDB$FUNCTION_ARGUMENTS A join RDB$FIELDS F on F.RDB$FIELD_NAME = A.RDB$FIELD_SOURCE "
                           "where coalesce(A.RDB$SYSTEM_FLAG, 0) = 0")
                .arg(fieldType(QStringLiteral("F"))));
    // Triggers on database events belong to no table and show an empty relation name. Type and
    // sequence are included because they decide when a trigger fires and in what order.
    section(QStringLiteral("triggers"),
            QStringLiteral("select trim(T.RDB$TRIGGER_NAME), coalesce(trim(T.RDB$RELATION_NAME), ''), T.RDB$TRIGGER_TYPE, "
                           "T.RDB$TRIGGER_SEQUENCE, coalesce(T.RDB$TRIGGER_INACTIVE, 0), coalesce(T.RDB$VALID_BLR, ''), "
                           "coalesce(T.RDB$TRIGGER_SOURCE, '') from RDB$TRIGGERS T "
                           "where coalesce(T.RDB$SYSTEM_FLAG, 0) = 0"));
    // Dependents with RDB$ names are skipped, as engine-made names need not match between
    // databases. distinct folds repeated entries into one line.
    section(QStringLiteral("dependencies"),
            QStringLiteral("select distinct trim(D.RDB$DEPENDENT_NAME), D.RDB$DEPENDENT_TYPE, trim(D.RDB$DEPENDED_ON_NAME), "
                           "D.RDB$DEPENDED_ON_TYPE, coalesce(trim(D.RDB$FIELD_NAME), '') from RDB$DEPENDENCIES D "
                           "where not D.RDB$DEPENDENT_NAME starting with 'RDB$' and %1")
                .arg(own.arg(QStringLiteral("D.RDB$DEPENDED_ON_NAME"))));
    // Rights on the engine's own RDB$, MON$ and SEC$ tables are left out, so only those on the
    // database's own objects are compared.
    section(QStringLiteral("grants"),
            QStringLiteral("select trim(U.RDB$USER), trim(U.RDB$GRANTOR), trim(U.RDB$PRIVILEGE), "
                           "coalesce(U.RDB$GRANT_OPTION, 0), trim(U.RDB$RELATION_NAME), coalesce(trim(U.RDB$FIELD_NAME), ''), "
                           "U.RDB$USER_TYPE, U.RDB$OBJECT_TYPE from RDB$USER_PRIVILEGES U "
                           "where not U.RDB$RELATION_NAME starting with 'RDB$' and not U.RDB$RELATION_NAME starting with "
                           "'MON$' and not U.RDB$RELATION_NAME starting with 'SEC$' and %1")
                .arg(own.arg(QStringLiteral("U.RDB$RELATION_NAME"))));
    // The rows of every table.
    for (const QString &table : rows(c, QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where "
                                                        "coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null "
                                                        "and coalesce(RDB$RELATION_TYPE, 0) = 0 and %1")
                                             .arg(own.arg(QStringLiteral("RDB$RELATION_NAME"))))) {
        // Rows are compared whatever order they were inserted in, while duplicates remain as
        // separate lines. Times are masked, because rows written at different moments would
        // otherwise never match. The list above takes only persistent tables: views have a view
        // BLR, and external or temporary tables have a relation type other than 0.
        section(QStringLiteral("rows of ") + table, QStringLiteral("select * from \"%1\"").arg(table), true);
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Names are kept relative to the root, including any subfolder. A file that cannot be opened is
// left out, and a missing folder gives an empty list.
QList<TDbScript> ReleasedSchemaScripts()
{
    const QString root = QStringLiteral(VYK_SOURCE_DIR "/tests/support/released_db");
    QList<TDbScript> scripts;
    QDirIterator it(root, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        scripts.append({QDir(root).relativeFilePath(path), QString::fromUtf8(f.readAll())});
    }
    // QDirIterator promises no order, so the scripts are put in order by the same
    // SchemaScriptBefore() that the core code declares.
    std::sort(scripts.begin(), scripts.end(),
              [](const TDbScript &a, const TDbScript &b) { return SchemaScriptBefore(a.Name, b.Name); });
    return scripts;
}

// Keeps the scripts whose file name starts with a number below the given one, in the order they
// were loaded. The limit itself is excluded: with 42, a file "0041_a.sql" is kept and "0042_b.sql"
// is not.
QList<TDbScript> ReleasedSchemaScriptsBefore(int Number)
{
    QList<TDbScript> out;
    for (const TDbScript &s : ReleasedSchemaScripts()) {
        // The subfolder is cut off first, so digits in a folder name do not count.
        const QString f = QFileInfo(s.Name).fileName();
        qsizetype digits = 0;
        while (digits < f.size() && f.at(digits).isDigit())
            ++digits;
        // A name without leading digits converts to 0 and is therefore kept for any Number above
        // 0.
        if (f.left(digits).toInt() < Number)
            out.append(s);
    }
    return out;
}

} // namespace vyktest
