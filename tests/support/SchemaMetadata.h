#pragma once
// The station schema as a text, for comparing two databases: every table, view and
// column with its type, every index, key and check, generator (with its value),
// exception, role, procedure and function (source and parameters), trigger (source,
// table, kind, position), view source, dependency and grant, read from the engine's
// RDB$ tables, and the rows of every table (times shown as "<time>", since two
// databases are made at different moments). Names the engine gives (RDB$123 domains
// of columns and parameters) are replaced by what they stand for; the set-up's own
// tables (VYK_SCHEMA_...) are left out.
//
// The steps as databases made before the definition files ran them are kept beside
// (tests/support/released_db/, same names as under db/): a database made from them is
// an older station's, to be upgraded.
#include <QList>
#include <QString>

#include "core/vykDbSchema.h"

class TDbConnection;

namespace vyktest {

QString SchemaMetadata(TDbConnection &connection);

// The released steps, in running order.
QList<TDbScript> ReleasedSchemaScripts();

// The released steps whose number is below Number.
QList<TDbScript> ReleasedSchemaScriptsBefore(int Number);

} // namespace vyktest
