/*
 * Puts customers, waste products and weighings into the station database by SQL, and reads the
 * module's lists back as plain rows. The IDs that the product and customer helpers return are what
 * AddWeighing takes, so those rows come first. Every write that goes through Exec is committed
 * before the helper returns. SetUp builds the waste module on top of the dictionary fixture, and
 * TearDown takes the two down in the reverse order.
 */
#include "waste/support/WasteFixture.h"

#include "../../dictionaries/support/DictFixture.cpp"

#include "core/vykDbModel.h"
#include "waste/modWaste.h"

void WasteDbTest::Exec(const QString &sql, const QList<std::pair<QString, QVariant>> &params)
{
    // The transaction is a local of this call, so each statement stands alone: a later failure in
    // a test does not roll back rows added earlier.
    TDbTransaction t(&db->connection());
    TDbQuery q;
    q.SetConnection(&db->connection());
    q.SetTransaction(&t);
    q.SetSQL(sql);
    t.StartTransaction();
    for (const auto &[name, value] : params)
        q.ParamByName(name).SetValue(value);
    q.ExecSQL();
    t.Commit();
}

void WasteDbTest::SetUp()
{
    DictDbTest::SetUp();
    waste = new TModuleWaste(nullptr, &opt());
    ModuleWaste = waste;
}

void WasteDbTest::TearDown()
{
    delete waste;
    waste = nullptr;
    DictDbTest::TearDown();
}

int WasteDbTest::AddWasteProduct(const QString &code, const QString &name, bool hazardous, int catalogueId)
{
    int entry = catalogueId;
    // Zero makes a new catalogue row under parent 21. Any other value is taken as the ID of an
    // existing row, which is left as it is: code, name and the hazard flag then reach the product
    // only.
    if (entry == 0) {
        entry = scalar(QStringLiteral("select gen_id(GEN_ODPADY_ID, 1) from rdb$database")).toInt();
        Exec(QStringLiteral("insert into ODPADY (ID, ID_PARENT, KOD, NAZWA, NIEBEZPIECZNY) values (:ID, 21, :KOD, :N, :H)"),
             {{QStringLiteral("ID"), entry}, {QStringLiteral("KOD"), code}, {QStringLiteral("N"), name},
              {QStringLiteral("H"), hazardous ? 1 : 0}});
    }
    const int id = AddProduct(code, name);
    Exec(QStringLiteral("update TAB_1 set ID_ODPADU = :O, NIEBEZPIECZNY = :H, CZY_ODPAD = 1 where ID = :ID"),
         {{QStringLiteral("O"), entry}, {QStringLiteral("H"), hazardous ? 1 : 0}, {QStringLiteral("ID"), id}});
    return id;
}

int WasteDbTest::AddFullCustomer(const QString &code, const QString &name, const QString &address,
                                 const QString &postCode)
{
    const int id = AddCustomer(code, name);
    Exec(QStringLiteral("update KLIENCI set ADRES = :A, KOD_POCZTOWY = :P, REGON = '123', NIP_NR_DOWODU = '999' "
                        "where ID = :ID"),
         {{QStringLiteral("A"), address}, {QStringLiteral("P"), postCode}, {QStringLiteral("ID"), id}});
    return id;
}

int WasteDbTest::AddWeighing(int productId, int customerId, const QString &netKg, const QDateTime &exit,
                             const QString &plate, int receiptType)
{
    // Deleted weighings count towards the maximum too, so their IDs are not reused while the rows
    // exist. An empty table gives 0 + 1 = 1 and the number "W/1".
    const int id = scalar(QStringLiteral("select coalesce(max(ID), 0) + 1 from WAZENIA")).toInt();
    // The entry time is set 600 seconds before the exit, so an exit at 08:00 means an entry at
    // 07:50.
    Exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, DATA_WJAZD, "
                        "DATA_WYJAZD, NETTO, ID_TAB_1, ID_KLIENT, TYP_KWITU, USUNIETY) values (:ID, :NR, 2, :PL, :WJ, "
                        ":WY, :NETTO, :P, :K, :T, 0)"),
         {{QStringLiteral("ID"), id}, {QStringLiteral("NR"), QStringLiteral("W/%1").arg(id)},
          {QStringLiteral("PL"), plate}, {QStringLiteral("WJ"), exit.addSecs(-600)}, {QStringLiteral("WY"), exit},
          {QStringLiteral("NETTO"), netKg}, {QStringLiteral("P"), productId}, {QStringLiteral("K"), customerId},
          {QStringLiteral("T"), receiptType}});
    return id;
}

namespace {

// Every row of an open list through the grids' model.
template <typename Row, typename Read>
std::vector<Row> gridRows(TDbDataSet *dataSet, Read read)
{
    TDbGridModel model;
    model.SetDataSet(dataSet);
    // The model hands out rows in portions, so everything is fetched before rowCount() is used as
    // the loop's bound.
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    std::vector<Row> rows;
    for (int i = 0; i < model.rowCount(); ++i)
        rows.push_back(read(model, i));
    return rows;
}

} // namespace

std::vector<TWasteEnvPrice> WasteDbTest::ListedRates(int productId)
{
    waste->OpenEnvPriceList(productId);
    // A failed open is recorded with the module's error text, but does not end the test here. The
    // rows are copied out before the list is closed.
    EXPECT_TRUE(waste->QEnvPriceList->Active()) << waste->LastError.toStdString();
    auto rows = gridRows<TWasteEnvPrice>(waste->QEnvPriceList, EnvPriceOfRow);
    waste->CloseEnvPriceList();
    return rows;
}

std::vector<TWasteSprStoredDok> WasteDbTest::ListedDocs(const QString &text)
{
    waste->OpenSprDokList(text);
    EXPECT_TRUE(waste->QSprDokList->Active()) << waste->LastError.toStdString();
    auto rows = gridRows<TWasteSprStoredDok>(waste->QSprDokList, SprDokOfRow);
    waste->CloseSprDokList();
    return rows;
}
