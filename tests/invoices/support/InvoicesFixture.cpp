/*
 * Sets up the station that invoice tests run on, in two layers: options, user and Polish number
 * formats without a database, and over them a temporary database with its modules. The text
 * objects, the connection and the dictionary rows live for a whole suite, while options and
 * modules are made anew for each test. A row changed by one test therefore stays changed for the
 * next in that suite unless the test puts it back. The static set-ups hide one another, so the
 * derived one calls the base explicitly.
 */
#include "invoices/support/InvoicesFixture.h"

#include "../../shell/support/OptionsFixture.cpp"

#include "core/ModuleDispacher.h"
#include "core/vykResources.h"
#include "dictionaries/cManagerDictionary.h"
#include "invoices/invoice/modInvoice.h"
#include "weighing/record/modDoubleWeight.h"

void InvoicesTest::SetUpTestSuite()
{
    EnsureModuleDispacher();
    // Created only when absent; the suite's tear-down sets the pointers back to null, so the next
    // suite makes new ones.
    if (!formConst)
        formConst = new TFormConst;
    if (!formRes)
        formRes = new TFormRes;
}

void InvoicesTest::TearDownTestSuite()
{
    delete formRes;
    formRes = nullptr;
    delete formConst;
    formConst = nullptr;
}

void InvoicesTest::SetUp()
{
    // The format settings are global, so the old ones are kept here and put back in TearDown.
    savedFormat = FormatSettings();
    FormatSettings() = TFormatSettings::Polish();
    options = std::make_unique<vyktest::OptionsFixture>();
    options->Company.Id = 1;
    options->Company.CompanyName = QStringLiteral("Żwirownia Sp. z o.o.");
    options->Company.Street = QStringLiteral("Leśna");
    options->Company.HouseNumber = QStringLiteral("5");
    options->Company.PostCode = QStringLiteral("05-800");
    options->Company.City = QStringLiteral("Pruszków");
    options->Company.Nip = QStringLiteral("534-000-11-22");
    options->Company.Bank = QStringLiteral("Bank Spółdzielczy");
    options->Company.Account = QStringLiteral("12 3456 0000 0000 1111 2222 3333");
    current.Clear();
    // The same id that StoreWeighing() passes as the user of a weighing.
    current.Id = 2;
    current.FirstName = QStringLiteral("Anna");
    current.LastName = QStringLiteral("Kowalska");
    // Points at a member of the fixture, so TearDown must clear it before the fixture goes.
    CurrentUser = &current;
    opt().CustomerTable->Name = QStringLiteral("Kontrahent");
    // The array counts from 0 and the tables from 1: index 0 names the products of TAB_1, index 2
    // the sites of TAB_3, which StoreWeighing() fills through Tab(1) and Tab(3).
    opt().DictionaryTables[0]->Active = true;
    opt().DictionaryTables[0]->Name = QStringLiteral("Produkt");
    opt().DictionaryTables[2]->Active = true;
    opt().DictionaryTables[2]->Name = QStringLiteral("Budowa");
}

void InvoicesTest::TearDown()
{
    CurrentUser = nullptr;
    options.reset();
    FormatSettings() = savedFormat;
}

void InvoicesDbTest::SetUpTestSuite()
{
    InvoicesTest::SetUpTestSuite();
    db = new vyktest::TempDatabase;
    module = new TModuleDataBase;
    module->ConnectionVykDB->Params = db->params();
    module->ConnectionVykDB->Open();
    // Enterprise 1 already exists in a new database, so it is updated; its data match the company
    // in the options.
    db->exec(QStringLiteral(
        "update LICENCJA set NAZWA_FIRMY = 'Żwirownia Sp. z o.o.', ADRES = 'Leśna 5', "
        "KOD_POCZTOWY = '05-800 Pruszków', NIP = '534-000-11-22', BANK = 'Bank Spółdzielczy', "
        "KONTO = '12 3456 0000 0000 1111 2222 3333' where ID = 1"));
    db->exec(QStringLiteral(
        "insert into KLIENCI (ID, KOD, NAZWA_FIRMY, ADRES, KOD_POCZTOWY, NIP_NR_DOWODU, SK) values "
        "(101, 'BUD', 'Budex S.A.', 'Polna 1', '00-001 Warszawa', '525-111-22-33', 'SK-7')"));
    // Unlike customer 101, this one is a person with an identity document and a bank account, for
    // tests that need those fields.
    db->exec(QStringLiteral(
        "insert into KLIENCI (ID, KOD, NAZWA_FIRMY, ADRES, KOD_POCZTOWY, NIP_NR_DOWODU, TYP_DOKUMENTU_ID, "
        "SERIA_DOKUMENTU, NUMER_DOKUMENTU, WYDAWCA_DOKUMENTU, DATA_DOKUMENTU, NAZWA_BANKU, NUMER_KONTA) values "
        "(102, 'ROL', 'Jan Rolnik', 'Wiejska 3', '05-830 Nadarzyn', '80010112345', 0, 'ABC', '123456', "
        "'Wójt Gminy Nadarzyn', '2015-06-01', 'Bank Rolny', '99 1111 2222')"));
    db->exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, CENA_JEDN, STAWKA_VAT, PKWIU, OPIS_DLA_FV, "
                            "OZNACZENIE) values (201, 'PS', 'Piasek', 0.05, 23, '08.12.11', 'Kruszywo budowlane', "
                            "'P-1')"));
    // Has a separate name for invoices, which tells it from the plain product name.
    db->exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, WARTOSC_DLA_FV, CENA_JEDN, STAWKA_VAT) values "
                            "(202, 'ZW', 'Żwir', 'Żwir płukany 2-8', 0.08, 8)"));
    // A product counted in pieces of 25, the same piece mass that StoreWeighing() sends.
    db->exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, CENA_JEDN, STAWKA_VAT, MASA_1_SZTUKI) values "
                            "(203, 'KB', 'Kostka brukowa', 4.5, 23, 25)"));
    db->exec(QStringLiteral("insert into TAB_3 (ID, KOD, WARTOSC) values (301, 'B1', 'Osiedle Zielone')"));
    db->exec(QStringLiteral("insert into TAB_3 (ID, KOD, WARTOSC) values (302, 'B2', 'Hala Nowa')"));
}

void InvoicesDbTest::TearDownTestSuite()
{
    // The module goes first, as its connection is open on the temporary database.
    delete module;
    module = nullptr;
    delete db;
    db = nullptr;
    InvoicesTest::TearDownTestSuite();
}

void InvoicesDbTest::SetUp()
{
    InvoicesTest::SetUp();
    weighing = std::make_unique<TModuleDoubleWeight>(nullptr, &opt());
    invoices = std::make_unique<TModuleInvoice>(nullptr, &opt());
    // The dictionary is a singleton that outlives the test's options, so each set-up gives it the
    // new ones before loading.
    TManagerDictionary::GetInstance()->Options = &opt();
    TManagerDictionary::GetInstance()->LoadItems();
}

void InvoicesDbTest::TearDown()
{
    // Both modules hold the options' address, so they go before the base destroys the options.
    invoices.reset();
    weighing.reset();
    InvoicesTest::TearDown();
}

int InvoicesDbTest::StoreWeighing(const Weighing &w)
{
    TWeighingItem record(&opt());
    record.Reset(true);
    TWeighingSingleItem &part = *record.Parts[0];
    part.InitTitlesFromOptions(opt());
    part.CustomerId = w.Customer;
    part.Tab(1).TabId = w.Product;
    // Zero leaves the site out. The text is chosen here, not read from TAB_3, so only 301 and 302
    // get a name matching their row.
    if (w.Tab3 > 0) {
        part.Tab(3).TabId = w.Tab3;
        part.Tab(3).TabValue = w.Tab3 == 301 ? QStringLiteral("Osiedle Zielone") : QStringLiteral("Hala Nowa");
    }
    TWeighingRequest r;
    r.CompanyId = 1;
    r.ScaleNumber = 1;
    r.ScaleDbId = 1;
    r.ScaleKindLetter = QStringLiteral("S");
    r.StationName = QStringLiteral("STAN1");
    r.CarNumber = w.Plate;
    r.Mass = w.Gross;
    r.Tare = TDecimal::FromDouble(w.Tare);
    r.PieceCount = TDecimal::FromDouble(w.Pieces);
    // The piece mass is sent only with a piece count: 40 pieces go with 25, none with 0.
    r.PieceMass = w.Pieces > 0 ? 25 : 0;
    r.UserId = 2;
    r.WeighingTypeId = w.Direction == 1 ? 1 : 0;
    const TWeighingStoreResult res = weighing->DoSingleWeighing(record, r);
    // EXPECT, since a fatal assertion cannot be used in a function that returns a value; after a
    // failure the caller still receives the id from the result.
    EXPECT_TRUE(res.Stored) << res.Reason.toStdString() << " " << res.DatabaseError.toStdString();
    return res.Id;
}
