/*
 * Opens one temporary database for a whole test suite and puts the shared modules on it; every
 * test then gets fresh options, a user and a terminal module over that same database. Rows outlive
 * the test that wrote them, so SetUp flags earlier weighings as deleted. The helpers write through
 * the terminal's weighing store and the card module, or straight into a scale's reading, and need
 * SetUp to have run.
 */
#include "automat/support/AutomatFixture.h"

#include "../../shell/support/OptionsFixture.cpp"
// The yard device peers (pseudo-terminals, socat pairs) of the device tests.
#include "../../devices/support/DeviceRigs.cpp"

#include "devices/cards/modCards.h"
#include "scale/Scale.h"
#include "scale/ScaleTrans.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/record/modDoubleWeight.h"

void AutomatDbTest::SetUpTestSuite()
{
    EnsureModuleDispacher();
    formConst = new TFormConst;
    formRes = new TFormRes;
    db = new vyktest::TempDatabase;
    module = new TModuleDataBase;
    module->ConnectionVykDB->Params = db->params();
    module->ConnectionVykDB->Open();
    common = new TModuleCommonDB(nullptr, nullptr);
    ModuleCommonDB = common;
    // The name has 41 characters and Polish letters, so the tickets show both wrapping at 28
    // columns and the change to plain letters.
    db->exec(QStringLiteral("update LICENCJA set NAZWA_FIRMY = 'Skup Zbóż i Nawozów Kowalski Spółka Jawna', "
                            "ADRES = 'ul. Polna 7', KOD_POCZTOWY = '00-950 Warszawa', TEL = '22 111 22 33', "
                            "NIP = '5250000000' where ID = 1"));
}

void AutomatDbTest::TearDownTestSuite()
{
    // Teardown starts with the card module, which addCard brings up on demand, while the database
    // is still open; for a suite without cards this deletes null.
    delete ModuleCard;
    ModuleCard = nullptr;
    ModuleCommonDB = nullptr;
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

void AutomatDbTest::SetUp()
{
    qputenv("VYK_COMMON_APPDATA", dir.path().toUtf8());
    options = std::make_unique<vyktest::OptionsFixture>();
    current.Clear();
    current.Id = 1;
    current.FirstName = QStringLiteral("Jan");
    current.LastName = QStringLiteral("Nowak");
    CurrentUser = &current;
    opt().CompStationName = QStringLiteral("STAN1");
    opt().CmpId = 1;
    terminal = std::make_unique<TModuleTerminal>(nullptr, &opt());
    terminal->OnEvent = [this](const TTerminalEvent &e) { events.push_back(e); };
    exec(QStringLiteral("update WAZENIA set USUNIETY = 1"));
}

void AutomatDbTest::TearDown()
{
    // The terminal was given a pointer to the options, so it has to go before them.
    terminal.reset();
    CurrentUser = nullptr;
    options.reset();
}

// A refused store fails the test but does not stop it: the id is returned regardless.
int AutomatDbTest::storeFirst(const QString &plate, double mass, int cardId)
{
    TWeighingItem w(&opt());
    w.AddPart();
    w.Parts.back()->InitTitlesFromOptions(opt());
    w.WeighingKind = TWeighingItem::KindFirst;
    w.CardId = cardId;
    TWeighingRequest r;
    r.CompanyId = 1;
    r.ScaleNumber = 1;
    r.ScaleDbId = 1;
    r.ScaleKindLetter = QStringLiteral("S");
    r.StationName = QStringLiteral("STAN1");
    r.CarNumber = plate;
    r.Mass = mass;
    r.UserId = 1;
    const TWeighingStoreResult s = terminal->Weighings().DoFirstWeighing(w, r);
    EXPECT_TRUE(s.Stored) << s.Reason.toStdString() << s.DatabaseError.toStdString();
    return s.Id;
}

int AutomatDbTest::addCard(const QString &number, const QString &plate, bool single, bool twoPass)
{
    TCardRec c;
    c.CardNumber = number;
    c.PlateNumber = plate;
    c.SingleMode = single;
    c.DoubleMode = twoPass;
    c.CompanyId = 1;
    const int id = EnsureModuleCard()->AddCard(c, nullptr);
    EXPECT_GT(id, 0);
    return id;
}

// The index counts from 0. A missing scale ends this helper, not the calling test.
void AutomatDbTest::setScaleMass(int scaleIndex, double mass)
{
    TScale *s = opt().ScaleObject(scaleIndex);
    ASSERT_TRUE(s && s->Trans);
    s->Trans->WeightText = QString::number(mass, 'f', 0);
    s->Trans->LastWeight = mass;
    s->Trans->DataReceived = true;
}
