/*
 * Adds a contract module to the invoice tests' database and builds the rows that contract tests
 * combine. A test usually takes a new product id, stores a decision with a line for it, then
 * stores weighings of it at chosen moments. The base set-up must run first, since the module is
 * built on its options.
 */
#include "invoices/support/ContractsFixture.h"

#include <QDate>

using namespace DecimalLiterals;

void ContractsDbTest::SetUp()
{
    InvoicesDbTest::SetUp();
    contracts = std::make_unique<TModuleContract>(nullptr, &opt());
    ModuleContract = contracts.get(); // the windows' module
    opt().ContractFilesFolder = dir.path() + QStringLiteral("/umowy");
}

void ContractsDbTest::TearDown()
{
    // Released before the base tears down, because the module holds a pointer to the options
    // destroyed there.
    contracts.reset();
    InvoicesDbTest::TearDown();
}

int ContractsDbTest::NewProduct()
{
    static int next = 5000;
    // The counter is static and runs on through all tests of the process: the first caller gets
    // 5001, with code P5001 and name "Produkt 5001", the same strings Line() builds.
    ++next;
    exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, CENA_JEDN, STAWKA_VAT) values (%1, 'P%1', "
                        "'Produkt %1', 0.05, 8)")
             .arg(next));
    return next;
}

TDateTime ContractsDbTest::Day(int y, int m, int d) { return QDateTimeToDelphi(QDateTime(QDate(y, m, d), QTime(0, 0))); }

QDateTime ContractsDbTest::At(int y, int m, int d, int h, int min, int s, int ms)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
}

int ContractsDbTest::Weigh(int product, const QDateTime &at, double net, int customer, int direction)
{
    Weighing w;
    w.Product = product;
    w.Customer = customer;
    // The net is made from a fixed tare: 1000 gives gross 11000 and tare 10000.
    w.Gross = 10000 + net;
    w.Tare = 10000;
    w.Direction = direction;
    const int id = StoreWeighing(w);
    exec(QStringLiteral("update WAZENIA set DATA_WJAZD = '%1', DATA_WYJAZD = '%1' where ID = %2")
             .arg(at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")))
             .arg(id));
    return id;
}

TContractLineItem ContractsDbTest::Line(int product, const TDecimal &limit, int limitType)
{
    TContractLineItem l;
    l.ProductId = product;
    l.ProductCode = QStringLiteral("P%1").arg(product);
    l.ProductName = QStringLiteral("Produkt %1").arg(product);
    l.LimitTo = limit;
    l.LimitType = limitType;
    // Differs from the product's own 0.05, so a result shows which price was used.
    l.UnitPrice = 0.085_d;
    l.Vat = 8;
    return l;
}

int ContractsDbTest::Decision(int product, const TDecimal &lineLimit, int lineType, const TDecimal &limit,
                              int limitType)
{
    TContractItem c;
    c.ContractType = ctDecision;
    c.Number = QStringLiteral("D/%1").arg(product);
    c.DateFrom = Day(2024, 1, 1);
    // The end of the day keeps weighings made during 31 December inside the validity.
    c.DateTo = ContractDayEnd(Day(2024, 12, 31));
    c.IsOd = true;
    c.Limit = limit;
    c.LimitType = limitType;
    c.GetOpenGroup()->AddLine(Line(product, lineLimit, lineType));
    return contracts->SaveContract(c);
}
