#pragma once
// One station database per waste test program (the dictionary tests' fixture: the
// database, common routines, event log and texts modules, station options over an
// in-memory store), with the waste data module made afresh for every test and helpers
// that put customers, waste products and weighings into the database directly.
#include "dictionaries/support/DictFixture.h"

#include <QDateTime>

#include <vector>

#include "waste/uWasteSprEnvPayment.h"

class TModuleWaste;

class WasteDbTest : public DictDbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A product of table 1 that carries a waste code (a new catalogue entry below
    // 15 01 unless Parent names another); Hazardous sets both flags.
    static int AddWasteProduct(const QString &code, const QString &name, bool hazardous = false, int catalogueId = 0);
    // A customer with an address, post code, REGON and NIP.
    static int AddFullCustomer(const QString &code, const QString &name, const QString &address,
                               const QString &postCode);
    // A finished weighing of a product and customer: net mass in kg, exit time.
    static int AddWeighing(int productId, int customerId, const QString &netKg, const QDateTime &exit,
                           const QString &plate = QStringLiteral("AB123"), int receiptType = 0);

    // One statement with bound values, committed.
    static void Exec(const QString &sql, const QList<std::pair<QString, QVariant>> &params = {});

    // The rows the fee-rate list and the document register show, read as their windows
    // read them (every product's rates for 0, every live document for an empty text).
    std::vector<TWasteEnvPrice> ListedRates(int productId);
    std::vector<TWasteSprStoredDok> ListedDocs(const QString &text);

    TModuleWaste *waste = nullptr;
};
