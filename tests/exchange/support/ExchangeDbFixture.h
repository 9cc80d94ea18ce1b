#pragma once
// The data exchange's tests over a station database: the texts (Polish) and one
// temporary station database per test program with the database module over it.
#include <gtest/gtest.h>

#include "core/ModuleDataBase.h"
#include "core/support/TempDatabase.h"

class TFormConst;
class TFormRes;

class ExchangeDbTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static inline vyktest::TempDatabase *db = nullptr;
    static inline TModuleDataBase *module = nullptr;
    static inline TFormConst *formConst = nullptr;
    static inline TFormRes *formRes = nullptr;
};
