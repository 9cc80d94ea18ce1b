/*
 * Supports database tests of stock keeping: one temporary database and its modules serve a whole
 * suite, while options, user, store module and weighing module are set up for each test. Helpers
 * add products and stores, link them, and store weighings through the same module calls the
 * program uses. Stock can then be read two ways, from the kept monthly levels in MAGAZYN_STANY and
 * from the operations in MAGAZYN_OPERACJE, and LevelsMatchOperations checks that both agree. Rows
 * stay in the database between tests unless something removes them, as SetUp here does not empty
 * it.
 */
#include "stock/support/StockFixture.h"

#include "core/DecimalDb.h"
#include "weighing/record/modDoubleWeight.h"

#include <QMap>

// Gives Sums, a free function outside the fixture, a way to the suite's connection.
TDbConnection &StockDbTest_Connection() { return StockDbTest::Connection(); }

// Fills the fields shared by all weighings here. Only type and mass vary; Weigh adds a tare
// afterwards.
TWeighingRequest StockDbTest::Request(int type, double mass)
{
    TWeighingRequest r;
    r.CompanyId = 1;
    r.ScaleNumber = 1;
    r.ScaleDbId = 1;
    r.ScaleKindLetter = QStringLiteral("S");
    r.StationName = QStringLiteral("STACJA");
    r.CarNumber = QStringLiteral("KR 1234");
    r.Mass = mass;
    r.UserId = 1;
    r.Manual = true;
    r.WeighingTypeId = type;
    return r;
}

void StockDbTest::SetUpTestSuite()
{
    EnsureModuleDispacher();
    formConst = new TFormConst;
    formRes = new TFormRes;
    db = new vyktest::TempDatabase;
    module = new TModuleDataBase;
    // The connection needs the temporary database's parameters before it is opened, so db has to
    // exist by now.
    module->ConnectionVykDB->Params = db->params();
    module->ConnectionVykDB->Open();
    common = new TModuleCommonDB(nullptr, nullptr);
}

void StockDbTest::TearDownTestSuite()
{
    // Objects go in the reverse order of their creation, so the module holding the open connection
    // is gone before the temporary database is deleted.
    delete common;
    common = nullptr;
    delete module;
    module = nullptr;
    delete db;
    db = nullptr;
    delete formRes;
    formRes = nullptr;
    delete formConst;
    formConst = nullptr;
}

void StockDbTest::SetUp()
{
    options = std::make_unique<vyktest::OptionsFixture>();
    current.Clear();
    // Same id as the UserId that Request puts in each weighing.
    current.Id = 1;
    current.FirstName = QStringLiteral("Jan");
    current.LastName = QStringLiteral("Nowak");
    current.Level = 1;
    CurrentUser = &current;
    EnsureModuleStore(&opt());
    weighings = std::make_unique<TModuleDoubleWeight>(nullptr, &opt());
}

void StockDbTest::TearDown()
{
    // weighings and ModuleStore were both set up with the address of opt(), so the options are
    // released last.
    weighings.reset();
    delete ModuleStore;
    CurrentUser = nullptr;
    options.reset();
}

TDecimal StockDbTest::scalarDec(const QString &sql)
{
    const QString s = db->scalar(sql);
    // An empty result becomes a default TDecimal instead of being parsed.
    return s.isEmpty() ? TDecimal() : TDecimal::FromString(s);
}

int StockDbTest::AddProduct(const QString &code, const QString &name)
{
    // The id is drawn before the insert because the row needs it and the caller gets it back.
    const int id = scalarInt(QStringLiteral("select gen_id(GEN_TAB_1_ID, 1) from rdb$database"));
    TDbTransaction t(&db->connection());
    TDbQuery q;
    q.SetConnection(&db->connection());
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC) values (:ID, :KOD, :WARTOSC)"));
    t.StartTransaction();
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    q.ParamByName(QStringLiteral("KOD")).SetAsString(code);
    q.ParamByName(QStringLiteral("WARTOSC")).SetAsString(name);
    q.ExecSQL();
    t.Commit();
    return id;
}

int StockDbTest::AddStore(const QString &name)
{
    // result starts at -1 so that a call which leaves it untouched fails the check for 0. EXPECT
    // does not stop the test, so after a failure the caller still receives id, possibly 0.
    int id = 0, result = -1;
    EXPECT_TRUE(ModuleStore->AddStore(name, id, result)) << ModuleStore->LastError.toStdString();
    EXPECT_EQ(result, 0) << name.toStdString();
    return id;
}

void StockDbTest::Link(int store, int product)
{
    EXPECT_TRUE(ModuleStore->AddProductToStore(nullptr, store, product));
}

int StockDbTest::LinkId(int store, int product)
{
    return scalarInt(QStringLiteral("select ID from MAGAZYN_PRODUKT where ID_MAGAZYN = %1 and ID_PRODUKT = %2")
                         .arg(store)
                         .arg(product));
}

int StockDbTest::Weigh(int product, int type, double gross, double tare)
{
    TWeighingItem w(&opt());
    w.Reset(true);
    w.Parts[0]->Tab(1).TabId = product;
    TWeighingRequest r = Request(type, gross);
    r.Tare = TDecimal::FromDouble(tare);
    const TWeighingStoreResult s = weighings->DoSingleWeighing(w, r);
    EXPECT_TRUE(s.Stored) << s.Reason.toStdString();
    return s.Id;
}

// Stores only the entry mass, with no tare; the returned id is what WeighSecond takes to complete
// the weighing.
int StockDbTest::WeighFirst(int product, int type, double entry)
{
    TWeighingItem w(&opt());
    w.Reset(true);
    w.Parts[0]->Tab(1).TabId = product;
    const TWeighingStoreResult s = weighings->DoFirstWeighing(w, Request(type, entry));
    EXPECT_TRUE(s.Stored) << s.Reason.toStdString();
    return s.Id;
}

bool StockDbTest::WeighSecond(int id, double exit)
{
    TWeighingItem w(&opt());
    if (weighings->LoadWeighing(id, 1, w) != 1)
        return false;
    // The type is read back from the stored row, so the second weighing uses the same one as the
    // first and callers need not repeat it.
    const int type = scalarInt(QStringLiteral("select TYP_KWITU from WAZENIA where ID = %1").arg(id));
    return weighings->DoSecondWeighing(w, Request(type, exit)).Stored;
}

TDecimal StockDbTest::KeptLevel(int store, int product)
{
    // Issue columns hold negative amounts, so adding all four gives the balance: 1000 received and
    // -300 issued make 700. Correction columns are left out, all months are summed, and no rows
    // give 0.
    return scalarDec(QStringLiteral("select coalesce(sum(PRZ_WAZ + PRZ_RECZ + WYD_WAZ + WYD_RECZ), 0) from MAGAZYN_STANY "
                                    "where ID_MAGAZYN = %1 and ID_PRODUKT = %2")
                         .arg(store)
                         .arg(product));
}

TDecimal StockDbTest::SummedLevel(int store, int product)
{
    // Types 1 and 3 add NETTO and any other type subtracts it, so 1000 received and 300 issued
    // make 700. Deleted operations and NETTO_KOREKTA are not counted, which keeps the figure
    // comparable with KeptLevel.
    return scalarDec(QStringLiteral("select coalesce(sum(iif(ID_TYP_WAZENIA in (1, 3), NETTO, -NETTO)), 0) from "
                                    "MAGAZYN_OPERACJE where USUNIETY = 0 and ID_MAGAZYN = %1 and ID_PRODUKT = %2")
                         .arg(store)
                         .arg(product));
}

namespace {

// key -> the six sums, as text, of the rows of a query (key first, then six columns).
QMap<QString, QString> Sums(const QString &sql)
{
    QMap<QString, QString> out;
    TDbTransaction t(&StockDbTest_Connection());
    TDbQuery q;
    q.SetConnection(&StockDbTest_Connection());
    q.SetTransaction(&t);
    q.SetSQL(sql);
    t.StartTransaction();
    for (q.Open(); !q.Eof(); q.Next()) {
        QStringList v;
        bool any = false;
        for (int i = 1; i <= 6; ++i) {
            const TDecimal d = DecimalFromDb(q.Fields(i));
            any = any || !d.IsZero();
            // The sums are later compared as text, hence the normalizing before conversion.
            v << d.Normalized().ToString();
        }
        // A row whose six sums are all zero is dropped, so a kept level that has returned to zero
        // equals having no operations for that month. Without this the maps would differ by their
        // keys.
        if (any)
            out.insert(q.Fields(0).AsString(), v.join(QLatin1Char(',')));
    }
    q.Close();
    t.Commit();
    return out;
}

} // namespace

::testing::AssertionResult StockDbTest::LevelsMatchOperations()
{
    // Keys read store/product/year/month, such as 1/2/2024/3. Both queries must list the six sums
    // in the same order, since they are compared by position: receipts with and without a
    // weighing, issues with and without one, then receipt and issue corrections.
    const auto kept = Sums(QStringLiteral(
        "select ID_MAGAZYN || '/' || ID_PRODUKT || '/' || ROK || '/' || MIESIAC, sum(PRZ_WAZ), sum(PRZ_RECZ), "
        "sum(WYD_WAZ), sum(WYD_RECZ), sum(PRZ_KOR), sum(WYD_KOR) from MAGAZYN_STANY "
        "group by ID_MAGAZYN, ID_PRODUKT, ROK, MIESIAC"));
    const auto ops = Sums(QStringLiteral(
        "select ID_MAGAZYN || '/' || ID_PRODUKT || '/' || extract(year from DATA_OPERACJI) || '/' || "
        "extract(month from DATA_OPERACJI), "
        "sum(iif(ID_TYP_WAZENIA in (1, 3) and ID_WAZENIA is not null, NETTO, 0)), "
        "sum(iif(ID_TYP_WAZENIA in (1, 3) and ID_WAZENIA is null, NETTO, 0)), "
        "sum(iif(ID_TYP_WAZENIA in (2, 4) and ID_WAZENIA is not null, -NETTO, 0)), "
        "sum(iif(ID_TYP_WAZENIA in (2, 4) and ID_WAZENIA is null, -NETTO, 0)), "
        "sum(iif(ID_TYP_WAZENIA in (1, 3), NETTO_KOREKTA, 0)), sum(iif(ID_TYP_WAZENIA in (2, 4), -NETTO_KOREKTA, 0)) "
        "from MAGAZYN_OPERACJE where USUNIETY = 0 group by ID_MAGAZYN, ID_PRODUKT, extract(year from DATA_OPERACJI), "
        "extract(month from DATA_OPERACJI)"));
    // The month each operation is filed under for the period lists follows its date.
    const int misfiled = scalarInt(QStringLiteral(
        "select count(*) from MAGAZYN_OPERACJE where OKRES is distinct from "
        "extract(year from DATA_OPERACJI) * 100 + extract(month from DATA_OPERACJI)"));
    if (misfiled != 0)
        return ::testing::AssertionFailure() << misfiled << " operations filed under another month than their date's";
    if (kept == ops)
        return ::testing::AssertionSuccess();
    // QMap iterates in key order, so the two printed lists can be read side by side.
    auto text = [](const QMap<QString, QString> &m) {
        QStringList l;
        for (auto it = m.begin(); it != m.end(); ++it)
            l << it.key() + QLatin1Char('=') + it.value();
        return l.join(QStringLiteral("; ")).toStdString();
    };
    return ::testing::AssertionFailure() << "kept levels " << text(kept) << "\n  operations " << text(ops);
}
