#pragma once
// The health of a station database beside its schema: the engine's own validation
// of its tables and indexes (pages that do not belong where they stand, keys out of
// order), and the rebuilding of a damaged index. A row is never in an index page
// only, so an index is rebuilt from the table's rows without loss; a damaged table
// page or the index of a key constraint cannot be mended this way (a backup and a
// restore of the database can).
#include <QList>
#include <QString>
#include <QStringList>

class TDbConnection;

struct TDbIndexDamage
{
    QString Table;
    QString Index;
    QStringList Errors;   // the validation's lines about it
    bool Rebuilt = false; // built again (and found sound afterwards)
    QString Why;          // why it was not rebuilt
};

struct TDbValidation
{
    // The validation ran to its end (its output is in Lines).
    bool Ran = false;
    QString Error; // why it could not run
    QStringList Lines;
    QList<TDbIndexDamage> Damaged;
    // Errors of tables themselves (their data pages), by table.
    QStringList DamagedTables;
    bool Sound() const { return Ran && Damaged.isEmpty() && DamagedTables.isEmpty(); }
};

// The engine's validation of the database the connection's parameters name
// (Database, Server, User_Name, Password), run through the engine's service
// manager while the database stays in use. The connection need not be attached.
TDbValidation ValidateDatabase(const TDbConnection &Connection);

// The validation's report, as the service gives it (tests read it too).
TDbValidation ReadValidationReport(const QStringList &Lines);

// Builds each damaged index of the report again (deactivated and activated, each
// step committed) over the attached connection, unless it is the index of a key
// constraint; then validates again and keeps what is still damaged. True when
// nothing damaged is left.
bool RebuildDamagedIndexes(TDbConnection &Connection, TDbValidation &Report);

// Pages of tables that are gone: the page list (RDB$PAGES) holds pages of a table
// id that the table list (RDB$RELATIONS) no longer has. A server cut off inside the
// commit of a new table can leave them behind; making that table again then fails
// ("cannot create index PK_..."), and neither the engine's validation nor
// gfix -mend mends it (a backup and a restore do). The ids, in order; none for a
// sound database. Raises EDatabaseError when the lists cannot be read.
QList<int> OrphanedTablePages(TDbConnection &Connection);
// The query behind it, over a page list and a table list of the system's shape
// (each with a column RDB$RELATION_ID); tests run it over tables of their own.
QString OrphanedTablePagesSql(const QString &PageList = QStringLiteral("RDB$PAGES"),
                              const QString &TableList = QStringLiteral("RDB$RELATIONS"));
// What the operator is told about such a database, and told to do.
QString OrphanedTablePagesAdvice(const QList<int> &TableIds);
