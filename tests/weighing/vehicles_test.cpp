// The vehicle register and its one tare history; tares stored after a weighing.
#include <gtest/gtest.h>

#include "core/DecimalDb.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/station/modTicket.h"
#include "weighing/support/WeighingFixture.h"
#include "weighing/vehicles/modVehicle.h"

// Drives the vehicle register and its tare history against the test database and checks the
// outcome by reading rows back, through SQL or the modules' own lists. The fixture starts with
// both tables empty and builds three modules: vehicles writes as the editor does, tickets stores a
// tare after a weighing, and dw reads tares back. Warnings are collected in a list, so a refused
// plate can be recognised by its text. The parameterised fixture further down reuses this set-up
// to follow decimal masses through the writers and out again.
class VehiclesTest : public WeighingDbTest
{
protected:
    // The base fixture must come first: the modules take its options through opt(), and the
    // deletes need its database. Starting from empty tables lets the tests expect exact row counts
    // and find their own first vehicle at record 1.
    void SetUp() override
    {
        WeighingDbTest::SetUp();
        vehicles = std::make_unique<TModuleVehicle>(nullptr);
        // The hook captures this fixture, so the module must not outlive it; TearDown releases it
        // while the warnings list still exists.
        vehicles->Warn = [this](const QString &t) { warnings << t; };
        tickets = std::make_unique<TModuleTicket>(nullptr, &opt());
        dw = std::make_unique<TModuleDoubleWeight>(nullptr, &opt());
        exec(QStringLiteral("delete from SAMOCHODY"));
        exec(QStringLiteral("delete from HISTORIA_TARY"));
    }
    // The modules go before the base fixture is torn down, because they were built on its options
    // and database.
    void TearDown() override
    {
        vehicles.reset();
        tickets.reset();
        dw.reset();
        WeighingDbTest::TearDown();
    }
    // Counts by plate text and not by vehicle ID, so after a plate change only the rows stored
    // under the new plate are counted.
    int history(const QString &plate)
    {
        return scalarInt(QStringLiteral("select count(*) from HISTORIA_TARY where NR_REJESTRACYJNY = '%1'").arg(plate));
    }
    // A mass column of the plate's vehicle, read exactly.
    static TDecimal column(const char *name, const QString &plate)
    {
        TDbTransaction t;
        InitTransaction(&t);
        TDbQuery q;
        q.SetTransaction(&t);
        // The column name is put into the SQL text because a bound parameter cannot stand for an
        // identifier; the plate is a value and is bound.
        q.SetSQL(QStringLiteral("select %1 from SAMOCHODY where NR_REJESTRACYJNY = :PLATE").arg(QLatin1String(name)));
        q.ParamByName(QStringLiteral("PLATE")).SetAsString(plate);
        q.Open();
        // A plate without a row gives a default TDecimal instead of an error, so callers first
        // make sure that the vehicle exists. The value is taken before the query closes.
        const TDecimal v = q.Eof() ? TDecimal() : DecimalFromDb(q.Fields(0));
        q.Close();
        t.Commit();
        return v;
    }
    std::unique_ptr<TModuleVehicle> vehicles;
    std::unique_ptr<TModuleTicket> tickets;
    std::unique_ptr<TModuleDoubleWeight> dw;
    QStringList warnings;
};

TEST_F(VehiclesTest, AddEditDeleteWithDuplicatePlates)
{
    const int a = vehicles->AddTare(QStringLiteral("WI 100"), true, 13500, 40000);
    ASSERT_GT(a, 0);
    const int b = vehicles->AddTare(QStringLiteral("WI 200"), false, 12000, 0);
    ASSERT_GT(b, 0);
    const int again = vehicles->AddTare(QStringLiteral("WI 100"), false, 1, 1);
    // A duplicate plate returns the negated ID of the vehicle that already holds it: if the first
    // add gave 7, this one gives -7. The sign alone tells a refusal from a new vehicle.
    EXPECT_EQ(again, -a);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("WI 100")));
    // A change may not take another vehicle's plate either. It is refused with a second warning,
    // and the same vehicle can then still move to the free plate WI 201.
    EXPECT_FALSE(vehicles->EditTare(b, QStringLiteral("WI 100"), false, 12000, 0));
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings[1].contains(QStringLiteral("WI 100")));
    EXPECT_TRUE(vehicles->EditTare(b, QStringLiteral("WI 201"), true, 12100, 38000));
    EXPECT_EQ(scalar(QStringLiteral("select TARA from SAMOCHODY where ID = %1").arg(b)).toDouble(), 12100);
    EXPECT_EQ(scalar(QStringLiteral("select TARA_Z_REKI from SAMOCHODY where ID = %1").arg(b)), QStringLiteral("1"));
    // The add was recorded under WI 200, so only the edit's row counts here.
    EXPECT_EQ(history(QStringLiteral("WI 201")), 1);
    EXPECT_TRUE(vehicles->DeleteTare(a));
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from SAMOCHODY where ID = %1").arg(a)), 0);
}

TEST_F(VehiclesTest, ListsAndTheOneTareHistory)
{
    const int a = vehicles->AddTare(QStringLiteral("PO 1111"), false, 14000, 0);
    vehicles->AddTare(QStringLiteral("PO 2222"), false, 15000, 0);
    vehicles->OpenVehicleList(0, QStringLiteral("PO"));
    ASSERT_TRUE(vehicles->QVehicle->Active());
    EXPECT_EQ(vehicles->QVehicle->RecNo(), 1);
    // Passing a + 1 relies on the two adds above getting consecutive IDs; the list then opens
    // positioned on that vehicle.
    vehicles->OpenVehicleList(a + 1, QString()); // the second vehicle
    EXPECT_EQ(vehicles->QVehicle->FieldByName(QStringLiteral("NR_REJESTRACYJNY")).AsString(), QStringLiteral("PO 2222"));
    // An ID that is not in the list leaves it on the first record instead of failing.
    vehicles->OpenVehicleList(999999, QString());
    EXPECT_EQ(vehicles->QVehicle->RecNo(), 1);
    vehicles->EndVehicleList();

    // The tare after a weighing (PROC_DODAJ_TARE), the editor (PR_EDYTUJ_TARE) and the
    // maximum mass (PR_SET_MAX_LADOWNOSC) all write the same history.
    TVehicleTareRequest t;
    t.CarNumber = QStringLiteral("PO 1111");
    t.Tare = 14100;
    t.ScaleNumber = 2;
    // The plate is already registered, so the tare updates that vehicle and its existing ID comes
    // back.
    EXPECT_EQ(tickets->AddVehicleTare(t), a);
    // 400005 with one decimal is 40000.5. The list was closed above, so this call has to open it
    // again and place it on the changed vehicle, which the next check reads.
    vehicles->SetMaxLoadAndRefresh(QStringLiteral("PO 1111"), TDecimal::FromScaled(400005, 1));
    EXPECT_EQ(vehicles->QVehicle->FieldByName(QStringLiteral("ID")).AsInteger(), a);
    EXPECT_TRUE(vehicles->SetMaxLoad(QStringLiteral("PO 1111"), 41000));
    // Four writes for this plate make four rows: the add, the tare after a weighing, and the two
    // changes of the maximum mass.
    EXPECT_EQ(history(QStringLiteral("PO 1111")), 4);
    vehicles->OpenTareHistory(QStringLiteral("PO 1111"), false, 0, 0);
    ASSERT_TRUE(vehicles->QTaraHistory->Active());
    vehicles->QTaraHistory->FetchAll();
    EXPECT_EQ(vehicles->QTaraHistory->RecordCount(), 4);
    EXPECT_EQ(vehicles->QTaraHistory->FieldByName(QStringLiteral("MAX_LADOWNOSC")).AsFloat(), 41000); // newest first
    // With the flag set, the text matches as part of a plate: four rows of PO 1111 and one of PO
    // 2222 give 5.
    vehicles->OpenTareHistory(QStringLiteral("PO"), true, 0, 0);
    vehicles->QTaraHistory->FetchAll();
    EXPECT_EQ(vehicles->QTaraHistory->RecordCount(), 5);
    vehicles->EndTareHistory();

    // Every reader sees the same tare.
    TDecimal tare;
    TDateTime date = 0;
    dw->GetVehicleTare(QStringLiteral("PO 1111"), tare, date);
    // The two changes of the maximum mass came after the tare of 14100 and must have left it
    // alone.
    EXPECT_EQ(tare, 14100);
    EXPECT_GT(date, 0);
    bool exists = false;
    dw->GetTareDate(QStringLiteral("PO 1111"), exists, date);
    EXPECT_TRUE(exists);
    // The transaction is declared before the procedure that uses it, so it is also destroyed after
    // it.
    TDbTransaction ct;
    InitTransaction(&ct);
    TDbStoredProc card;
    PrepareStoredProc(&card, &ct, QStringLiteral("PR_POBIERZ_TARE_SAMOCHODU"));
    card.ParamByName(QStringLiteral("NR_REJESTRACYJNY")).SetAsString(QStringLiteral("PO 1111"));
    card.ExecProc();
    EXPECT_EQ(card.ParamByName(QStringLiteral("TARA")).AsFloat(), 14100);
    ct.Commit();
    // The picker finds a vehicle by a part of its plate: 2222 is enough for PO 2222.
    vehicles->OpenTarePicker(QStringLiteral("2222"));
    ASSERT_TRUE(vehicles->QTara->Active());
    EXPECT_EQ(vehicles->QTara->FieldByName(QStringLiteral("TARA")).AsFloat(), 15000);
    vehicles->EndTarePicker();
}

// Mended: the tare keeps the scale it was measured on.
TEST_F(VehiclesTest, TareStoredWithItsScaleAndNullsForMissingValues)
{
    // Only the plate, tare and scale are given. The fields left at their defaults must be stored
    // as null, which scalar() shows as empty text, and not as zero.
    TVehicleTareRequest t;
    t.CarNumber = QStringLiteral("GD 77");
    t.Tare = 9000;
    t.ScaleNumber = 3;
    const int id = tickets->AddVehicleTare(t);
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar(QStringLiteral("select NR_WAGI from SAMOCHODY where ID = %1").arg(id)), QStringLiteral("3"));
    EXPECT_TRUE(scalar(QStringLiteral("select DSD_NBR from SAMOCHODY where ID = %1").arg(id)).isEmpty());
    EXPECT_TRUE(scalar(QStringLiteral("select TARA_MIERNIK from SAMOCHODY where ID = %1").arg(id)).isEmpty());
    EXPECT_TRUE(scalar(QStringLiteral("select DATA_MIERNIK from SAMOCHODY where ID = %1").arg(id)).isEmpty());
    // The request carries no taring date, yet the stored vehicle must have one.
    EXPECT_FALSE(scalar(QStringLiteral("select DATA_TAROWANIA from SAMOCHODY where ID = %1").arg(id)).isEmpty());
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from HISTORIA_TARY where ID_SAMOCHODU = %1").arg(id)), 1);
    EXPECT_EQ(scalar(QStringLiteral("select NR_WAGI from HISTORIA_TARY where ID_SAMOCHODU = %1").arg(id)),
              QStringLiteral("3"));
}

// The register's masses are DECIMAL(18, 2): every value it holds comes back exactly,
// the largest too, which no double holds (its nearest double is 10^16).
struct TExactTareCase
{
    const char *Name;
    TDecimal Tare, MaxLoad;
};

// Runs the same steps for each pair of masses. Reading goes through DecimalFromDb, since a detour
// through double would lose the digits under test.
class VehicleExactMasses : public VehiclesTest, public ::testing::WithParamInterface<TExactTareCase>
{
protected:
    // TARA and MAX_LADOWNOSC of the plate, through the vehicle list.
    std::pair<TDecimal, TDecimal> listed(const QString &plate)
    {
        vehicles->OpenVehicleList(0, plate);
        EXPECT_TRUE(vehicles->QVehicle->Active());
        const TDbQuery *q = vehicles->QVehicle;
        // Both values are copied into the pair before the list is closed, as the fields belong to
        // the open query.
        std::pair<TDecimal, TDecimal> r{DecimalFromDb(q->FieldByName(QStringLiteral("TARA"))),
                                        DecimalFromDb(q->FieldByName(QStringLiteral("MAX_LADOWNOSC")))};
        vehicles->EndVehicleList();
        return r;
    }
};

TEST_P(VehicleExactMasses, StoredAndReadBackExactly)
{
    const TExactTareCase &c = GetParam();
    // Guards the test data: a mass that survives the trip through double would pass even if some
    // step used one. 9007199254740993.01, for example, becomes 9007199254740994.
    EXPECT_NE(TDecimal::FromDouble(c.Tare.ToDouble()), c.Tare) << "a value a double holds proves nothing";
    const QString plate = QStringLiteral("EX 1");
    // The editor's add and change.
    const int id = vehicles->AddTare(plate, true, c.Tare, c.MaxLoad);
    ASSERT_GT(id, 0);
    EXPECT_EQ(listed(plate), std::make_pair(c.Tare, c.MaxLoad));
    // The two masses are swapped, so the check fails if the edit stores nothing or mixes up the
    // columns.
    EXPECT_TRUE(vehicles->EditTare(id, plate, true, c.MaxLoad, c.Tare));
    EXPECT_EQ(listed(plate), std::make_pair(c.MaxLoad, c.Tare));
    // The maximum mass alone.
    vehicles->SetMaxLoadAndRefresh(plate, c.MaxLoad);
    EXPECT_EQ(DecimalFromDb(vehicles->QVehicle->FieldByName(QStringLiteral("MAX_LADOWNOSC"))), c.MaxLoad);
    vehicles->EndVehicleList();
    // A tare stored after a weighing, with the indicator's.
    TVehicleTareRequest t;
    t.CarNumber = plate;
    t.Tare = c.Tare;
    t.IndicatorTare = c.MaxLoad;
    t.ScaleNumber = 1;
    EXPECT_EQ(tickets->AddVehicleTare(t), id);
    EXPECT_EQ(column("TARA", plate), c.Tare);
    EXPECT_EQ(column("TARA_MIERNIK", plate), c.MaxLoad);
    vehicles->OpenTarePicker(plate);
    EXPECT_EQ(DecimalFromDb(vehicles->QTara->FieldByName(QStringLiteral("TARA"))), c.Tare);
    vehicles->EndTarePicker();
    // The history keeps each change as stored.
    vehicles->OpenTareHistory(plate, false, 0, 0);
    EXPECT_EQ(DecimalFromDb(vehicles->QTaraHistory->FieldByName(QStringLiteral("TARA"))), c.Tare); // newest first
    EXPECT_EQ(DecimalFromDb(vehicles->QTaraHistory->FieldByName(QStringLiteral("MAX_LADOWNOSC"))), c.MaxLoad);
    vehicles->EndTareHistory();
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, VehicleExactMasses,
    ::testing::Values(TExactTareCase{"Largest", TDecimal::FromString(QStringLiteral("9999999999999999.99")),
                                     TDecimal::FromString(QStringLiteral("9999999999999999.98"))},
                      TExactTareCase{"BeyondTheDoublesIntegers",
                                     TDecimal::FromString(QStringLiteral("9007199254740993.01")),
                                     TDecimal::FromString(QStringLiteral("1234567890123456.78"))}),
    [](const auto &info) { return std::string(info.param.Name); });

// More decimals than the register keeps: rounded half away from zero, as stored.
TEST_F(VehiclesTest, MassesRoundedToTheRegistersDecimals)
{
    // Both masses have a third decimal: 12000.125 is a tie and goes up to 12000.13, while
    // 40000.004 drops to 40000.00.
    const int id = vehicles->AddTare(QStringLiteral("RD 1"), false, TDecimal::FromString(QStringLiteral("12000.125")),
                                     TDecimal::FromString(QStringLiteral("40000.004")));
    ASSERT_GT(id, 0);
    const QString plate = QStringLiteral("RD 1");
    EXPECT_EQ(column("TARA", plate), TDecimal::FromScaled(1200013, 2));
    EXPECT_EQ(column("MAX_LADOWNOSC", plate), 40000);
    // The other writer of the maximum mass must round the same way: 40000.005 is a tie and becomes
    // 40000.01, or 4000001 with two decimals.
    vehicles->SetMaxLoadAndRefresh(plate, TDecimal::FromString(QStringLiteral("40000.005")));
    vehicles->EndVehicleList();
    EXPECT_EQ(column("MAX_LADOWNOSC", plate), TDecimal::FromScaled(4000001, 2));
}

TEST_F(VehiclesTest, TareDateTexts)
{
    // A time of exactly midnight counts as no time, so only the date is shown; an invalid date
    // gives empty text.
    EXPECT_EQ(TModuleVehicle::TareDateText(QDateTime(QDate(2026, 5, 4), QTime(0, 0))), QStringLiteral("2026-05-04"));
    EXPECT_EQ(TModuleVehicle::TareDateText(QDateTime(QDate(2026, 5, 4), QTime(7, 8, 9))),
              QStringLiteral("2026-05-04 07:08:09"));
    EXPECT_TRUE(TModuleVehicle::TareDateText(QDateTime()).isEmpty());
}

TEST_F(VehiclesTest, TicketAssignments)
{
    opt().CompStationName = QStringLiteral("WAGA-1");
    // Product and client 0 and weighing type -1 mean "not set" and are stored as null. Weighing
    // type 0 is a real type, so the second ticket must keep it as 0.
    EXPECT_TRUE(tickets->AddTicket(0, 0, QStringLiteral("kwit.vrt"), QStringLiteral("Kwit zbożowy"), false, -1));
    EXPECT_TRUE(tickets->AddTicket(5, 6, QStringLiteral("inny.vrt"), QStringLiteral("Inny"), true, 0));
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from KWITY where NAZWA_KWITU = 'kwit.vrt' and ID_PRODUKTU is "
                                       "null and ID_KLIENT is null and ID_TYP_WAZENIA is null")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select ID_TYP_WAZENIA from KWITY where NAZWA_KWITU = 'inny.vrt'")),
              QStringLiteral("0"));
    tickets->OpenTicketList();
    ASSERT_TRUE(tickets->QTicketProductList->Active());
    tickets->QTicketProductList->FetchAll();
    EXPECT_EQ(tickets->QTicketProductList->RecordCount(), 2);
    // Whichever ticket the list stands on is deleted; the list is then opened again, because the
    // count must come from a new read.
    const int id = tickets->QTicketProductList->FieldByName(QStringLiteral("ID")).AsInteger();
    tickets->DeleteTicket(id);
    tickets->OpenTicketList();
    tickets->QTicketProductList->FetchAll();
    EXPECT_EQ(tickets->QTicketProductList->RecordCount(), 1);
    tickets->CloseTicketList();
}

TEST_F(VehiclesTest, PolishLettersForDevices)
{
    // One byte per letter, with the length given explicitly. The expected results below have the
    // same length as their input, as letters are replaced one for one.
    const QByteArray cp1250("Za\xBF\xF3\xB3\xE6", 6); // Zażółć
    EXPECT_EQ(TModuleTicket::ConvertPolishChars(cp1250, 3), QByteArray("Zazolc"));
    EXPECT_EQ(TModuleTicket::ConvertPolishChars(cp1250, 7), cp1250);
    // These four letters keep their bytes under code 1, so the next check uses two letters whose
    // bytes do change.
    EXPECT_EQ(TModuleTicket::ConvertPolishChars(cp1250, 1), QByteArray("Za\xBF\xF3\xB3\xE6", 6));
    EXPECT_EQ(TModuleTicket::ConvertPolishChars(QByteArray("\xA5\x8C", 2), 1), QByteArray("\xA1\xA6", 2));
    EXPECT_EQ(TModuleTicket::ConvertPolishChars(QByteArray("\xA5\xB9", 2), 2), QByteArray("\xA4\xA5", 2));
    EXPECT_EQ(TModuleTicket::ConvertPolishChars(QByteArray("\xA5\xB9", 2), 0), QByteArray("\x8F\x86", 2));
    const QByteArray other("\xE4\xFC\xE9x", 4); // ä ü é stay
    EXPECT_EQ(TModuleTicket::ConvertPolishChars(other, 3), other);
}
