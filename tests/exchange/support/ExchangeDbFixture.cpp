/*
 * Builds one database per test suite, shared through static pointers: text objects first, then the
 * temporary database, then the module opened with its parameters; teardown deletes in reverse, so
 * the module goes before its database.
 */
#include "exchange/support/ExchangeDbFixture.h"

#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"

void ExchangeDbTest::SetUpTestSuite()
{
    EnsureModuleDispacher();
    formConst = new TFormConst;
    formRes = new TFormRes;
    db = new vyktest::TempDatabase;
    module = new TModuleDataBase;
    module->ConnectionVykDB->Params = db->params();
    module->ConnectionVykDB->Open();
}

void ExchangeDbTest::TearDownTestSuite()
{
    delete module;
    module = nullptr;
    delete db;
    db = nullptr;
    delete formRes;
    formRes = nullptr;
    delete formConst;
    formConst = nullptr;
    delete ModuleDispacher;
}
