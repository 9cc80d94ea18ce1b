/*
 * Prepares the weighing tests at two levels. The texts, and for database tests the database and
 * its module, are made once per suite, while the options and the logged-in operator are made anew
 * for each test. The database suite builds on the plain one and takes its own parts down first.
 */
#include "weighing/support/WeighingFixture.h"

#include "../../shell/support/OptionsFixture.cpp"
#include "dictionaries/modTabOne.h"

void WeighingTest::SetUpTestSuite()
{
    EnsureModuleDispacher();
    if (!formConst)
        formConst = new TFormConst;
    if (!formRes)
        formRes = new TFormRes;
}

void WeighingTest::TearDownTestSuite()
{
    delete formRes;
    // Null again, so that the next suite in the program passes the check in SetUpTestSuite and
    // makes its own.
    formRes = nullptr;
    delete formConst;
    formConst = nullptr;
}

void WeighingTest::SetUp()
{
    options = std::make_unique<vyktest::OptionsFixture>();
    current.Clear();
    current.Id = 1;
    current.FirstName = QStringLiteral("Jan");
    current.LastName = QStringLiteral("Nowak");
    CurrentUser = &current;
}

void WeighingTest::TearDown()
{
    // The program's product module (made by the first window that lists products)
    // holds this test's options: it goes with them.
    delete ModuleTabOne;
    // The pointer leads into this fixture, which ends with the test.
    CurrentUser = nullptr;
    options.reset();
}

void WeighingDbTest::SetUpTestSuite()
{
    WeighingTest::SetUpTestSuite();
    db = new vyktest::TempDatabase;
    module = new TModuleDataBase;
    module->ConnectionVykDB->Params = db->params();
    module->ConnectionVykDB->Open();
}

void WeighingDbTest::TearDownTestSuite()
{
    // The module goes first, as its connection is open on the database deleted next.
    delete module;
    module = nullptr;
    delete db;
    db = nullptr;
    WeighingTest::TearDownTestSuite();
}
