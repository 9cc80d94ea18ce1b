#pragma once
// The station database's schema: plain SQL files under db/ (built into the program
// as resources). The numbered steps (tables, indexes, generators, data changes) run
// in the order of their numbers, each once. A fresh database gets them all; an older
// one gets those it has not had yet, so an upgrade is just a new file with a higher
// number. Which steps a database has had is kept in its table VYK_SCHEMA_HISTORY.
//
// The definition files (db/<folder>/procedures.sql, views.sql, triggers.sql: a file
// name without a number) hold the one current definition of every procedure,
// function, view and trigger, each written CREATE OR ALTER. They are looked at after
// the steps, whenever a step ran or their texts differ from those the database was
// last given (the SHA-256 of each object's text is kept in VYK_SCHEMA_DEFINITIONS),
// and always by the set-up; what is given then is every object the database lacks,
// whose text changed, whose kept source differs (changed by hand) or that a step run
// now defined on its own, in an order that
// satisfies their references: views, procedures and functions after what they name
// (a procedure or function named before it is made, as in a recursion between two,
// is made first as an empty one with its parameters when the database lacks it),
// then the triggers. A step whose data change needs a procedure or trigger keeps
// the body it needs inside the step; the definition file's form replaces it after.
//
// Script format, as isql reads it: statements end with ";" or with the terminator
// set by "SET TERM x ;" (procedures and triggers); "--" and "/* */" comments;
// a "COMMIT;" line is accepted and ignored (every statement is committed on its own,
// so that later statements can use the tables that earlier ones created).
//
// An upgrade can be cut off anywhere (a killed set-up, a lost server) and run again:
// each statement commits together with the number of statements of its script done
// so far (table VYK_SCHEMA_PROGRESS), and the last one with the script's history row,
// so a second run goes on after the last statement that stayed. A database made
// by a newer program (a higher "db_ver", or scripts this program does not have) is
// refused, never changed.

#include <QString>
#include <QStringList>
#include <QList>

#include "core/vykSqlScript.h"

class TDbConnection;

struct TDbScript
{
    QString Name; // relative to db/, e.g. "core/010_tables.sql"
    QString Text;
    // A definition file (a name without a number), not a step.
    bool IsDefinitions() const;
};

// The program file's version, four dot-separated numbers; the database keeps the
// version it was last brought up to in KONFIGURACJA, key "db_ver", and the main
// window refuses a database with another one.
QString StationProgramVersion();

// Every schema script built into the program, in running order (see SchemaScriptBefore):
// the steps, then the definition files.
QList<TDbScript> StationSchemaScripts();
// Their names alone, in no set order.
QStringList StationSchemaScriptNames();

// The order of two schema files (paths under db/): by the number their file name starts with,
// then by file name, then by folder; a file without a number (a definition file) after
// every step.
bool SchemaScriptBefore(const QString &a, const QString &b);

// Names of the steps the attached database has had (empty for a fresh one).
QStringList AppliedSchemaScripts(TDbConnection &connection);

// True when the definition files among scripts differ from those the attached
// database was last given (or it was never given any).
bool SchemaDefinitionsDue(TDbConnection &connection, const QList<TDbScript> &scripts);
bool SchemaDefinitionsDue(TDbConnection &connection);
// True when the database's record of its definitions was written for the program's
// own definitions (the same source digest) and is untouched since: then nothing is due,
// which SchemaDefinitionsDue(connection) answers without reading the definitions.
bool SchemaDefinitionsRecordCurrent(TDbConnection &connection);

// The statements that give a database without any of them the definitions among
// scripts, in the order the upgrade applies them (each without its terminator).
QStringList SchemaDefinitionStatements(const QList<TDbScript> &scripts);

// Compares two program versions of dot-separated numbers (missing numbers are 0):
// negative, 0 or positive. A text that is not such a version counts as the lowest.
int CompareProgramVersions(const QString &a, const QString &b);

// Reads the attached database's schema state: the scripts it has had and its
// "db_ver". Raises EDatabaseError with the engine's message when they cannot be
// read (a damaged file), and when the database is newer than this program (see the
// class comment). A database without the tables passes.
// Applied, when given, receives the names of the steps it has had (as
// AppliedSchemaScripts gives them).
void CheckStationSchema(TDbConnection &connection, const QList<TDbScript> &scripts, QStringList *Applied = nullptr);
void CheckStationSchema(TDbConnection &connection);
// The same reading; why the database is newer than this program, or empty when it
// is not.
QString NewerSchemaProblem(TDbConnection &connection, const QList<TDbScript> &scripts = {},
                           QStringList *Applied = nullptr);

// When the definition files are applied: when a step ran or they changed, or always
// (the set-up: a hand-changed procedure is put right).
enum class TSchemaDefinitions { WhenDue, Always };

// Runs the steps the attached database has not had, in order, then the definition
// files among scripts (see the class comment; with none among them, none), and
// writes "db_ver". Returns the names of the steps run. Raises EDatabaseError (with the
// script name and statement number in front of Firebird's text) on the first
// failing statement; the statements before it stay applied and a later run goes on
// from there. Refuses a newer database first (CheckStationSchema).
// A statement that another attachment's unfinished work stands in the way of (the
// same object created by its uncommitted transaction, a locked row or object) is
// tried again for SchemaBusyWaitSeconds() (60 unless set), then the upgrade fails
// saying so.
QStringList UpgradeStationDatabase(TDbConnection &connection, const QList<TDbScript> &scripts,
                                   TSchemaDefinitions definitions = TSchemaDefinitions::WhenDue);
QStringList UpgradeStationDatabase(TDbConnection &connection,
                                   TSchemaDefinitions definitions = TSchemaDefinitions::WhenDue);
int &SchemaBusyWaitSeconds();

// Creates the database file named by the connection's Params and brings it up to
// the program's schema, in place (forced writes on, each statement committed with
// its progress, so a cut-off run is resumed), and leaves it attached.
void CreateStationDatabase(TDbConnection &connection);

// Brings a local database file that nothing else uses and that gets its real name
// only when complete (a new file, create = true, or the copy of an older one) up to
// the program's schema, with forced writes off while the scripts run: a cut-off
// build is thrown away, never used, so it needs no synchronous page writes. Then
// the engine writes its pages out and the file is switched to forced writes, as
// every database in use runs. The connection's Params name the file; it is left
// closed, for the caller to flush and rename it. Returns the names of the scripts
// run.
QStringList BuildStationDatabaseFile(TDbConnection &connection, bool create,
                                     TSchemaDefinitions definitions = TSchemaDefinitions::WhenDue);
