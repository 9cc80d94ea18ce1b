#pragma once
// The one way a waste data module operation runs (modWaste.h): the transaction
// started when inactive, committed at the end, rolled back on any error, whose reason
// goes to LastError; the failure value is returned then. For the module's own files.
#include "core/decimal/Decimal.h"
#include "core/vykDbUtils.h"
#include "waste/modWaste.h"

template <typename Result, typename Body>
Result TModuleWaste::run(TDbTransaction *Transaction, Result Failure, Body &&Run)
{
    LastError.clear();
    // A value out of range (EDecimalError) or a file that could not be copied fails it too.
    TDbRunOptions any;
    any.AnyException = true;
    return RunDbOperationWith(Transaction, Failure, any, std::forward<Body>(Run)).Keep(LastError);
}
