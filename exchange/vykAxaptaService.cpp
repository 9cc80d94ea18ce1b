/*
 * Runs one SQL statement at a time over the shared SQL Server connection and owns its rows until
 * the next Open, CloseQuery or destruction.
 */
#include "exchange/vykAxaptaService.h"

#include "exchange/vykConnectionMSSQL.h"
#include "shell/AxaptaConfig.h"
#include "shell/vykWeightClasses.h"

TAxaptaService::TAxaptaService(TWeightOpt *Options) : Options(Options) {}

TAxaptaService::~TAxaptaService() { CloseQuery(); }

bool TAxaptaService::Open(const QString &Sql, QString *Error)
{
    // The old rows go first, so a failed connect leaves Query null, not stale.
    CloseQuery();
    TConnectionMSSQL *c = TConnectionMSSQL::Instance();
    if (!c->Connected()) {
        if (Options && Options->AxaptaConfig && Options->AxaptaConfig->Main)
            c->Login = TSqlServerLogin::From(*Options->AxaptaConfig->Main);
        if (!c->Connect(Error))
            return false;
    }
    Query = c->Query(Sql);
    return true;
}

void TAxaptaService::CloseQuery() { Query.reset(); }
