/*
 * Builds the database and the core modules once per suite, and the options and current user anew
 * for a test. The modules reach the database through their own connection, opened with the
 * parameters of the temporary database, while the insert helpers write through the connection of
 * the temporary database itself. Rows therefore outlast a test, and suites must clear what they
 * add. Teardown runs against the order of creation, so that nothing outlives what it points to.
 */
#include "dictionaries/support/DictFixture.h"

// The shared options helper of the shell tests.
#include "../../shell/support/OptionsFixture.cpp"

#include "dictionaries/cManagerDictionary.h"
#include "dictionaries/modCustomer.h"
#include "dictionaries/modTab.h"
#include "dictionaries/modTabOne.h"

// The temporary database must exist before its parameters are copied, and the parameters must be
// set before the connection opens.
void DictDbTest::SetUpTestSuite()
{
    EnsureModuleDispacher();
    formConst = new TFormConst;
    formRes = new TFormRes;
    db = new vyktest::TempDatabase;
    module = new TModuleDataBase;
    module->ConnectionVykDB->Params = db->params();
    module->ConnectionVykDB->Open();
    common = new TModuleCommonDB(nullptr, nullptr);
    logs = new TModuleLogs;
}

void DictDbTest::TearDownTestSuite()
{
    delete logs;
    logs = nullptr;
    delete common;
    common = nullptr;
    delete module;
    module = nullptr;
    delete db;
    db = nullptr;
    delete formRes;
    delete formConst;
    delete ModuleDispacher;
}

void DictDbTest::SetUp()
{
    qputenv("VYK_COMMON_APPDATA", dir.path().toUtf8());
    options = std::make_unique<vyktest::OptionsFixture>();
    current.Clear();
    current.Id = 1;
    // The global points into this fixture object, so TearDown has to reset it before the object
    // goes away.
    CurrentUser = &current;
}

void DictDbTest::TearDown()
{
    // The dictionary modules were handed the address of the options, so they are freed before
    // options.reset().
    FreeModuleTabs();
    delete ModuleTabOne;
    delete ModuleCustomer;
    FreeDictionaryManager();
    CurrentUser = nullptr;
    options.reset();
}

// Writes the row directly, without the save checks or edit log of the modules. The id is drawn
// from the generator first so that it can be returned, and the commit is needed before the
// modules' separate connection can see the row.
int DictDbTest::AddProduct(const QString &code, const QString &name, int type)
{
    const int id = scalar(QStringLiteral("select gen_id(GEN_TAB_1_ID, 1) from rdb$database")).toInt();
    TDbTransaction t(&db->connection());
    TDbQuery q;
    q.SetConnection(&db->connection());
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, TYP) values (:ID, :KOD, :WARTOSC, :TYP)"));
    t.StartTransaction();
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    q.ParamByName(QStringLiteral("KOD")).SetAsString(code);
    q.ParamByName(QStringLiteral("WARTOSC")).SetAsString(name);
    q.ParamByName(QStringLiteral("TYP")).SetAsInteger(type);
    q.ExecSQL();
    t.Commit();
    return id;
}

int DictDbTest::AddCustomer(const QString &code, const QString &name)
{
    const int id = scalar(QStringLiteral("select gen_id(GEN_KLIENCI_ID, 1) from rdb$database")).toInt();
    TDbTransaction t(&db->connection());
    TDbQuery q;
    q.SetConnection(&db->connection());
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY, ADRES, KOD_POCZTOWY) "
                            "values (:ID, :KOD, :NAZWA, '', '')"));
    t.StartTransaction();
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    q.ParamByName(QStringLiteral("KOD")).SetAsString(code);
    q.ParamByName(QStringLiteral("NAZWA")).SetAsString(name);
    q.ExecSQL();
    t.Commit();
    return id;
}

// Table and generator names cannot be bound as parameters, so the number is put into the text: tab
// 6 gives GEN_TAB_6_ID and TAB_6. Code and value are bound, so quotes in them need no escaping.
int DictDbTest::AddTabRecord(int tab, const QString &code, const QString &value)
{
    const int id = scalar(QStringLiteral("select gen_id(GEN_TAB_%1_ID, 1) from rdb$database").arg(tab)).toInt();
    TDbTransaction t(&db->connection());
    TDbQuery q;
    q.SetConnection(&db->connection());
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("insert into TAB_%1 (ID, KOD, WARTOSC) values (:ID, :KOD, :WARTOSC)").arg(tab));
    t.StartTransaction();
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    q.ParamByName(QStringLiteral("KOD")).SetAsString(code);
    q.ParamByName(QStringLiteral("WARTOSC")).SetAsString(value);
    q.ExecSQL();
    t.Commit();
    return id;
}

int DictDbTest::DictLogCount()
{
    // Counts rows from the whole suite, so compare it with a count taken earlier in the same test.
    return scalar(QStringLiteral("select count(*) from LOGS where TYP = 10")).toInt();
}

// A repeated call finds the column and skips the alter, which would fail on a duplicate. Pass the
// name in upper case, as the catalogue stores unquoted names that way and the comparison is case
// sensitive.
void DictDbTest::EnsureWeighingColumn(const QString &column)
{
    if (scalar(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'WAZENIA' "
                              "and trim(RDB$FIELD_NAME) = '%1'")
                   .arg(column))
            .toInt()
        == 0)
        exec(QStringLiteral("alter table WAZENIA add %1 integer").arg(column));
}
