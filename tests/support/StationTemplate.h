#pragma once
// The station database of this build: made once by the set-up program (VykSetup)
// while the tests are built (target vyk_station_template, made again when the set-up
// or a schema script changes), with a key file beside it naming the scripts it was
// made from. A test that needs a fresh station copies it, which takes a fraction of
// running the scripts; $VYK_STATION_TEMPLATE names another template file.
//
// A copy is checked before use: its schema scripts must be exactly those built into
// the test program, so a template older (or newer) than the scripts fails the test
// (std::runtime_error) instead of testing a stale schema.
#include <QString>

class TDbConnection;

namespace vyktest {

QString StationTemplatePath();

// Copies the template's file to target (which must not exist). Raises
// std::runtime_error when there is no template, when it was made from other script
// texts than this program's, or when the copy fails.
void CopyStationTemplate(const QString &target);

// Raises std::runtime_error unless the attached database has had exactly the schema
// scripts built into this program.
void CheckStationSchemaIsCurrent(TDbConnection &connection);

// A fresh station database in file: copies the template there and attaches the
// connection (whose Params name that file, through the embedded engine or through a
// private server on this machine) to the copy, checked.
void OpenStationCopy(TDbConnection &connection, const QString &file);

} // namespace vyktest
