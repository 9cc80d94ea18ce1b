#pragma once
#include <QString>
#include <QStringList>

// A digest of the schema's definition files built into the program (their names and
// bytes), worked out by the build: two programs with the same definitions give the
// same digest. The database's record of its definitions keeps the digest of those it
// was given, so the start can tell that nothing is due without reading them.
QString StationDefinitionsSourceDigest();

// The names of the schema scripts built into the program (relative to db/, as
// TDbScript names them), in the order of the build's list.
QStringList StationSchemaFileNames();
