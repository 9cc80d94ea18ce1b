#pragma once
// FreeTDS's db-lib, loaded at the first SQL Server connection: only stations linked
// to an accounting system on SQL Server use it, and it brings in its TLS libraries.

#include <QString>

#include <sybfront.h>
#include <sybdb.h>

#include "core/vykLoadedLibrary.h"

// The db-lib functions the SQL Server connection calls (the login's DBSETL...
// macros stand for dbsetlname and dbsetlversion, dbopen for tdsdbopen).
#define VYK_SYBDB_FUNCTIONS(F)                                                                                         \
    F(dbinit) F(dberrhandle) F(dbmsghandle) F(dbsettime) F(dblogin) F(dbsetlname) F(dbsetlversion)                     \
    F(dbsetlogintime) F(tdsdbopen) F(dbloginfree) F(dbdata) F(dbdatlen) F(dbcoltype) F(dbanydatecrack)                  \
    F(dbconvert) F(dbnumcols) F(dbcolname) F(dbcancel) F(dbnextrow) F(dbdead) F(dbclose) F(dbcmd) F(dbsqlexec)         \
    F(dbresults)

struct TSybdbApi
{
    VYK_SYBDB_FUNCTIONS(VYK_LOADED_FUNCTION_MEMBER)
};

// The loaded functions, or nullptr when the library cannot be loaded (why says so).
// Loads once; safe from any thread.
const TSybdbApi *SybdbApi(QString *why = nullptr);
