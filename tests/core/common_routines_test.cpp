// The common database routines against a throwaway station database built from the
// station schema, weighing register included.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/ModuleCommonDB.h"
#include "core/vykTypes.h"
#include "users_fixture.h"

namespace {

// In-memory station behind the ICommonDBStation interface: a test fills Scales and the switches,
// runs a routine, then reads back what the routine wrote through the setters. The argument p is a
// position in Scales, not a database id, and nothing checks its range, so a caller has to stay
// below ScaleCount().
class FakeStation : public ICommonDBStation
{
public:
    // DbId and Protocol come first because the tests fill them by position: {10, 1} is database id
    // 10 with protocol 1, and the rest keeps its defaults. Kind starts at -1 and HasLegal at
    // false, so a test can tell a scale whose setter was not called from one that was given kind 0
    // or an empty legalization.
    struct Scale
    {
        int DbId = 0;
        int Protocol = 0;
        QString Name;
        int Kind = -1;
        bool Export = false;
        bool HasLegal = false;
        TScaleLegalization Legal;
    };
    QList<Scale> Scales;
    bool Export = false;
    int Format = 1;
    QString Folder = QStringLiteral("/tmp/export");
    int ScaleCount() const override { return int(Scales.size()); }
    int ScaleDatabaseId(int p) const override { return Scales[p].DbId; }
    int ScaleProtocolCode(int p) const override { return Scales[p].Protocol; }
    void SetScaleNameAndKind(int p, const QString &n, int k) override
    {
        Scales[p].Name = n;
        Scales[p].Kind = k;
    }
    void SetScaleLegalization(int p, const TScaleLegalization &d) override
    {
        Scales[p].Legal = d;
        Scales[p].HasLegal = true;
    }
    // Turns a database id into a position for the other methods. With scales 10 and 20, id 20
    // gives 1 and id 99 gives -1, which must not be used as an index. If an id occurs twice, the
    // first one wins.
    int FindScaleByDbId(int id) const override
    {
        for (int i = 0; i < Scales.size(); ++i)
            if (Scales[i].DbId == id)
                return i;
        return -1;
    }
    bool ExportWgtToFile() const override { return Export; }
    int ExportWgtToFileFormat() const override { return Format; }
    QString PathToExportFolder() const override { return Folder; }
    bool ScaleExportEnabled(int p) const override { return Scales[p].Export; }
    QString CustomerTableName() const override { return QStringLiteral("KLIENCI"); }
};

// Runs the routines under test against the base fixture's database and the fake station. The
// station member is declared before common, so it is destroyed after the module that points at it.
class CommonRoutines : public StationDbTest
{
protected:
    void SetUp() override
    {
        // The base comes first, so the module is built on the state it prepares. The module gets
        // only a pointer to the station member, which the fixture keeps owning.
        StationDbTest::SetUp();
        common = std::make_unique<TModuleCommonDB>(nullptr, nullptr);
        common->Station = &station;
    }
    void TearDown() override
    {
        // Reverse of SetUp: the module goes while the base's database state still exists.
        common.reset();
        StationDbTest::TearDown();
    }
    FakeStation station;
    std::unique_ptr<TModuleCommonDB> common;
};

} // namespace

TEST(CommonRecords, NotesJoinAndSplit)
{
    // The separator is the two characters backslash and n, not a line break, so several notes fit
    // in one line of text.
    EXPECT_EQ(TScaleLegalization::JoinNotes({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}),
              QStringLiteral("a\\nb\\nc"));
    EXPECT_EQ(TScaleLegalization::JoinNotes({}), QString());
    // An empty note between two separators is kept, but a separator at the very end adds none: the
    // text splits into a, an empty note and c. A null text gives an empty list, not a list with
    // one empty note.
    EXPECT_EQ(TScaleLegalization::SplitNotes(QStringLiteral("a\\n\\nc\\n")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("c")}));
    EXPECT_TRUE(TScaleLegalization::SplitNotes(QString()).isEmpty());
}

TEST(CommonRecords, TolerancesAndAxleCodes)
{
    // The flag chooses between the two tolerances: true adds the third argument in kilograms,
    // false the fourth in percent. So 1000 with 100 kg is 1100 and the 5 is ignored, while 50 with
    // 5 percent adds 2.5 before rounding. A mass of zero stays zero even with a 100 kg tolerance.
    EXPECT_EQ(MassWithTolerance(0, true, 100, 0), 0);
    EXPECT_EQ(MassWithTolerance(1000, true, 100, 5), 1100);
    EXPECT_EQ(MassWithTolerance(50, false, 0, 5), 52);  // 2.5 to the even 2
    EXPECT_EQ(MassWithTolerance(70, false, 0, 5), 74);  // 3.5 to the even 4
    const struct
    {
        // The values are text so that they become decimals without passing through a
        // floating-point number. An exact half goes to the even neighbour on both sides of zero,
        // so 2.5 gives 2 and 3.5 gives 4. Anything off the half goes to the nearest whole, so 2.49
        // gives 2 and 2.51 gives 3.
        const char *value;
        qint64 whole;
    } halves[] = {{"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"-3.5", -4}, {"0.5", 0}, {"2.49", 2},
                  {"2.51", 3}, {"-2.51", -3}, {"1234567890123456.50", 1234567890123456}, {"7", 7}};
    for (const auto &h : halves)
        EXPECT_EQ(WholeHalfToEven(TDecimal::FromString(QString::fromLatin1(h.value))), TDecimal(h.whole))
            << h.value;
    TItemAxleType t;
    t.CountryId = 1;
    // The slash separates axle groups and each axle takes two letters. Group names count from 0,
    // so group 1 is RDRD and group 2 does not exist. Axle codes count from 1 across the groups:
    // axle 1 is RS, axles 2 and 3 are RD, and axle 4 lies past the end and has limit 0.
    t.Description = QStringLiteral("RS/RDRD");
    EXPECT_EQ(t.GetGroupName(1), QStringLiteral("RDRD"));
    EXPECT_TRUE(t.GetGroupName(2).isEmpty());
    EXPECT_EQ(GetAxleCodeLimit(t, 1).Value, 7000);
    EXPECT_EQ(GetAxleCodeLimit(t, 3).Code, QStringLiteral("RD"));
    EXPECT_EQ(GetAxleCodeLimit(t, 3).Value, 11000);
    EXPECT_EQ(GetAxleCodeLimit(t, 4).Value, 0);
    // The description stays the same and only the country changes, so the groups and codes are
    // read from the text for some countries only. For this one both come back empty.
    t.CountryId = 3;
    EXPECT_TRUE(t.GetGroupName(0).isEmpty());
    EXPECT_TRUE(GetAxleCodeLimit(t, 1).Code.isEmpty());
}

TEST_F(CommonRoutines, TableCodeIsTheNextNumberOrMinusOne)
{
    // Update or insert works whether or not the table already has a row for code 5, so the counter
    // is surely 41 before the calls.
    exec(QStringLiteral("update or insert into KODY_TABEL (ID_TABLE, LAST_ID) values (5, 41) matching (ID_TABLE)"));
    EXPECT_EQ(common->GenerateTableCode(3), 1); // no code given out yet
    EXPECT_EQ(common->GenerateTableCode(5), 42);
    EXPECT_EQ(common->GenerateTableCode(5), 42); // only read: the counter stays
    EXPECT_EQ(scalar(QStringLiteral("select LAST_ID from KODY_TABEL where ID_TABLE = 5")), QStringLiteral("41"));
    EXPECT_FALSE(common->TransTableCodes->Active());
    // A failing call (here: no database) gives -1 and leaves nothing open.
    module->ConnectionVykDB->Close();
    EXPECT_EQ(common->GenerateTableCode(5), -1);
    // The connection must be open again before the next call. That call reads 41 and gives 42 as
    // before, so the failed one left no trace in the module.
    module->ConnectionVykDB->Open();
    EXPECT_FALSE(common->TransTableCodes->Active());
    EXPECT_EQ(common->GenerateTableCode(5), 42);
}

TEST_F(CommonRoutines, ExportNeedsBothSwitches)
{
    int calls = 0;
    // The lambda holds calls by reference, so it must not stay installed once the test body ends.
    // The reset near the end takes it out and also serves as the last case: with both switches on
    // but no exporter, the export reports false.
    WeighingFileExporter = [&](int format, const QString &folder, const TAdditionalInfoRecWgt &rec,
                               const TAdditionalInfoCode &) {
        ++calls;
        EXPECT_EQ(format, 2);
        EXPECT_EQ(folder, QStringLiteral("/tmp/export"));
        EXPECT_EQ(rec.WeighingId, 0); // no weighing record here: nothing loaded
        return true;
    };
    // The export is asked for by database id, here 10 or 20, while the scale's own switch sits at
    // a position in this list.
    station.Scales = {{10, 1}, {20, 1}};
    station.Format = 2;
    station.Export = true;
    EXPECT_FALSE(common->ExportWeighing(10, 5)); // the scale's own switch is off
    EXPECT_EQ(calls, 0);
    station.Scales[0].Export = true;
    // Each refusal is tried alone: weighing id 0, a scale that is not in the list, then the
    // station switch off. The counter still being 0 shows that the exporter was not reached, not
    // merely that false came back.
    EXPECT_FALSE(common->ExportWeighing(10, 0));
    EXPECT_FALSE(common->ExportWeighing(99, 5)); // unknown scale
    station.Export = false;
    EXPECT_FALSE(common->ExportWeighing(10, 5));
    EXPECT_EQ(calls, 0);
    station.Export = true;
    EXPECT_TRUE(common->ExportWeighing(10, 5));
    EXPECT_EQ(calls, 1);
    WeighingFileExporter = nullptr;
    EXPECT_FALSE(common->ExportWeighing(10, 5));
}

TEST_F(CommonRoutines, AxleTypesSaveAndLoad)
{
    TItemAxleType t;
    t.CountryId = 1;
    t.AxleCount = 3;
    t.Name = QStringLiteral("Ciągnik 3-osiowy");
    t.Description = QStringLiteral("RS/RDRD");
    t.LimitKg = 26000;
    t.TolerancePercent = 5;
    // Two groups that differ in every checked value: axle 1 with 10000 kg, axles 2 and 3 with
    // 18000 kg. Both use the fixed 500 kg tolerance instead of a percentage. GroupName is left
    // unset on purpose of the later check that reads it back.
    for (int i = 0; i < 2; ++i) {
        auto g = std::make_unique<TItemAxleTypeDetail>();
        g->AxleList = i == 0 ? QStringLiteral("1") : QStringLiteral("2,3");
        g->PermittedMass = i == 0 ? 10000 : 18000;
        g->ToleranceInKg = true;
        g->ToleranceKg = 500;
        t.Groups.push_back(std::move(g));
    }
    auto skipped = std::make_unique<TItemAxleTypeDetail>();
    skipped->Deleted = true; // new and deleted: not stored
    t.Groups.push_back(std::move(skipped));
    const int id = common->SaveAxleType(t);
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from OSIE_NACISKI where ID_TYP_OSI = %1").arg(id)),
              QStringLiteral("2"));
    // The stored maximum already includes the tolerance: 26000 kg plus 5 percent, which is 1300,
    // makes 27300.
    EXPECT_EQ(scalar(QStringLiteral("select cast(LIMIT_KG_MAX as integer) from OSIE_TYPY where ID = %1").arg(id)),
              QStringLiteral("27300"));
    // The same holds for a group with a tolerance in kilograms: 18000 plus 500 is 18500. The first
    // group reaches only 10500, so max() picks the second.
    EXPECT_EQ(scalar(QStringLiteral("select cast(max(NACISK_MAX) as integer) from OSIE_NACISKI where ID_TYP_OSI = %1")
                         .arg(id)),
              QStringLiteral("18500"));

    TItemAxleType read;
    common->LoadAxleDataOwnTransaction(id, read, 0);
    EXPECT_EQ(read.Id, id);
    EXPECT_EQ(read.Name, t.Name);
    ASSERT_EQ(read.Groups.size(), 2u);
    // No group name was set before saving, so this one derives from the second part of the
    // description, RS/RDRD.
    EXPECT_EQ(read.Groups[1]->GroupName, QStringLiteral("RDRD"));
    EXPECT_EQ(read.Groups[1]->AxleList, QStringLiteral("2,3"));
    EXPECT_TRUE(read.Groups[1]->ToleranceInKg);
    // The limits come back as the exact numbers stored.
    EXPECT_EQ(read.LimitKg, 26000);
    EXPECT_EQ(read.TolerancePercent, 5);
    EXPECT_EQ(read.Groups[1]->PermittedMass, 18000);
    EXPECT_EQ(read.Groups[1]->ToleranceKg, 500);

    // A weighing without axle rows leaves the type unread.
    TItemAxleType none;
    // The type itself exists, but weighing 777 has no rows in WAZENIA_OSIE, so the record keeps
    // its defaults. A caller can tell by Id being 0.
    common->LoadAxleDataOwnTransaction(id, none, 777);
    EXPECT_EQ(none.Id, 0);
    EXPECT_TRUE(none.Groups.empty());
    // With axle rows: the measured axles get their permitted loads.
    exec(QStringLiteral("insert into WAZENIA_OSIE values (778, 1, 6500, 1)"));
    // Axle 2 was measured at 9000. The permitted loads checked below follow the axle codes in the
    // description, 7000 for RS and 11000 for RD, and not the 10000 and 18000 kg set on the groups.
    exec(QStringLiteral("insert into WAZENIA_OSIE values (778, 2, 9000, 1)"));
    TItemAxleType measured;
    common->LoadAxleDataOwnTransaction(id, measured, 778);
    EXPECT_EQ(measured.Id, id);
    ASSERT_EQ(measured.Axles.size(), 2u);
    EXPECT_EQ(measured.Axles[0]->PermittedLoad, 7000);
    EXPECT_EQ(measured.Axles[1]->PermittedLoad, 11000);

    // A deleted type stores only its own row.
    TItemAxleType del;
    // With the id set, the save changes the existing row and returns the same id. The row is not
    // removed but marked in USUNIETY, and the extra group is left out, so the two stored groups
    // remain.
    del.Id = id;
    del.Name = QStringLiteral("usunięty");
    del.Deleted = true;
    auto g = std::make_unique<TItemAxleTypeDetail>();
    g->PermittedMass = 1;
    del.Groups.push_back(std::move(g));
    EXPECT_EQ(common->SaveAxleType(del), id);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from OSIE_NACISKI where ID_TYP_OSI = %1").arg(id)),
              QStringLiteral("2"));
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from OSIE_TYPY where ID = %1").arg(id)), QStringLiteral("1"));
}

TEST_F(CommonRoutines, ScalesListAndLegalizations)
{
    exec(QStringLiteral("insert into WAGI (ID, NAZWA, AKTYWNA, TYP_WAGI) values (1, 'Waga 1', 1, 0)"));
    exec(QStringLiteral("insert into WAGI (ID, NAZWA, AKTYWNA, TYP_WAGI) values (2, 'Waga osiowa', 1, 0)"));
    exec(QStringLiteral("insert into WAGI (ID, NAZWA, AKTYWNA, TYP_WAGI) values (3, 'Waga 3', 0, 3)"));
    // The ids match the rows inserted above. Scale 2 is stored with kind 0 like scale 1, so only
    // its protocol, 60, can make it kind 2.
    station.Scales = {{1, 5}, {2, 60}, {3, 5}};
    QList<TScaleFromDB> list;
    common->LoadScalesList(&list, &station);
    ASSERT_EQ(list.size(), 2); // kind 3 is not listed
    EXPECT_EQ(station.Scales[0].Name, QStringLiteral("Waga 1"));
    EXPECT_EQ(station.Scales[0].Kind, 0);
    EXPECT_EQ(station.Scales[1].Kind, 2); // protocol 60: an axle scale
    // Still the starting value: a scale left out of the list does not get its name and kind set
    // either.
    EXPECT_EQ(station.Scales[2].Kind, -1);
    common->LoadScalesList(nullptr, nullptr); // a temporary list
    QList<TScaleFromDB> kind3;
    // Asking for a kind directly also returns scales that are not active, so a caller has to look
    // at Active itself.
    common->LoadScalesByKind(3, kind3);
    ASSERT_EQ(kind3.size(), 1);
    EXPECT_FALSE(kind3[0].Active);

    TScaleLegalization d;
    d.Description[0] = QStringLiteral("Legalizacja");
    d.LegalizationDate = QDateTime(QDate(2024, 5, 1), QTime(0, 0));
    d.LegalNotes = {QStringLiteral("pierwsza"), QStringLiteral("druga"), QStringLiteral("trzecia")};
    d.ReminderMailPort = 587;
    ASSERT_TRUE(common->AddScaleLegalization(1, d));
    EXPECT_EQ(scalar(QStringLiteral("select MEMO from WAGI_LEGALIZACJE where ID_WAGI = 1")),
              QStringLiteral("pierwsza\\ndruga\\ntrzecia"));
    TScaleLegalization empty;
    ASSERT_TRUE(common->AddScaleLegalization(2, empty));
    // The coalesce is needed because a null and an empty text could look alike once read into a
    // QString. Without notes an empty text is stored, not NULL.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(MEMO, '<null>') from WAGI_LEGALIZACJE where ID_WAGI = 2")),
              QString());

    // The record saved above has no expiry date, so loading fills in the current time. The bound
    // is set one second early to allow for lost fractions of a second.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    common->LoadScaleLegalizations();
    ASSERT_TRUE(station.Scales[0].HasLegal);
    EXPECT_EQ(station.Scales[0].Legal.LegalNotes, d.LegalNotes);
    EXPECT_EQ(station.Scales[0].Legal.LegalizationDate, d.LegalizationDate);
    EXPECT_GE(station.Scales[0].Legal.ExpiryDate, before); // NULL expiry: now
    EXPECT_EQ(station.Scales[0].Legal.ReminderMailPort, 587);
    EXPECT_FALSE(station.Scales[2].HasLegal); // no row: unchanged
}

TEST_F(CommonRoutines, PrintedFlagAndTicketLookup)
{
    // The flag is stored as NULL, which has to count as not printed, just as an unknown weighing
    // does at the end.
    exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, CZY_WYDRUKOWANO) values (50, 'K/50', null)"));
    EXPECT_EQ(common->GetWeighingIdByNumber(QStringLiteral("K/50")), 50);
    EXPECT_EQ(common->GetWeighingIdByNumber(QStringLiteral("K/51")), 0);
    EXPECT_FALSE(common->IsWeighingPrinted(50));
    EXPECT_TRUE(common->MarkWeighingPrinted(50));
    EXPECT_TRUE(common->IsWeighingPrinted(50));
    EXPECT_TRUE(common->MarkWeighingPrinted(50)); // already marked: unchanged, true
    EXPECT_EQ(scalar(QStringLiteral("select CZY_WYDRUKOWANO from WAZENIA where ID = 50")), QStringLiteral("1"));
    EXPECT_FALSE(common->MarkWeighingPrinted(0));
    EXPECT_FALSE(common->IsWeighingPrinted(12345));
}

TEST_F(CommonRoutines, WeighingTypesAndCompanies)
{
    common->SetDefaultWeighingType(2);
    EXPECT_EQ(scalar(QStringLiteral("select ID from TYPY_WAZEN where DOMYSLNY = 1")), QStringLiteral("2"));
    // An inactive type is left out of the list, which leaves three. The row is switched on again
    // afterwards.
    exec(QStringLiteral("update TYPY_WAZEN set AKTYWNY = 0 where ID = 3"));
    QList<TItemIdAndName> types;
    ASSERT_TRUE(common->LoadWeighingTypes(types));
    ASSERT_EQ(types.size(), 3);
    EXPECT_EQ(types[1].Id, 1);
    EXPECT_EQ(types[1].Name, QStringLiteral("Wydanie"));       // OPIS
    EXPECT_EQ(types[1].Description, QStringLiteral("WYDANIE")); // NAZWA
    exec(QStringLiteral("update TYPY_WAZEN set AKTYWNY = 1 where ID = 3"));

    TLicenceItem item;
    ASSERT_TRUE(common->LoadCompany(1, item));
    EXPECT_EQ(item.Id, 1);
    EXPECT_GE(item.CompanyCount, 1);
    QList<TLicenceItem> all;
    ASSERT_TRUE(common->LoadCompanies(all));
    ASSERT_FALSE(all.isEmpty());
    // Only the single load above fills in the company count; in the list the first entry keeps 0.
    EXPECT_EQ(all[0].CompanyCount, 0);
}

TEST_F(CommonRoutines, TarePhotosAreCopiedInsideThePhotoFolder)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("tary"));
    QDir(dir.path()).mkpath(QStringLiteral("900"));
    QFile f(dir.filePath(QStringLiteral("tary/a.jpg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("jpg");
    f.close();
    // The weighing's vehicle and the photos of its stored tare.
    exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, REJESTRACJA_SAMOCHODU) values (900, 'K/900', 'WE 900')"));
    exec(QStringLiteral("insert into SAMOCHODY (ID, NR_REJESTRACYJNY) values (90, 'WE 900')"));
    // Photos are found by way of the plate: weighing 900 names WE 900, that vehicle has id 90, and
    // these rows belong to 90. The paths are relative to the photo folder and use backslashes,
    // which have to be understood on other platforms too. The copy lands in the folder named after
    // the weighing.
    exec(QStringLiteral("insert into TARA_ZDJECIA values (9001, 90, 1, 'tary\\a.jpg')"));
    exec(QStringLiteral("insert into TARA_ZDJECIA values (9002, 90, 2, 'tary\\missing.jpg')"));
    // This path leads out of the photo folder. From a temporary folder such as /tmp/x, two steps
    // up reach the root, where a Unix system has such a file, so a copy would appear in 900 if the
    // path were followed.
    exec(QStringLiteral("insert into TARA_ZDJECIA values (9003, 90, 3, '..\\..\\etc\\passwd')"));
    common->CopyTarePhotos(900, dir.path());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("900/a.jpg"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("900/missing.jpg"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("900/passwd"))));
}

TEST_F(CommonRoutines, WeighingParamsAndPhotoPaths)
{
    QList<TItemWgtParam> params(3);
    // Each setter also decides the kind of the parameter, and with it the one value column that is
    // filled. The count query further down checks this for the integer: 7 in WARTOSC_INT and NULL
    // in the other two.
    params[0].Name = QStringLiteral("tekst");
    params[0].SetTextValue(QStringLiteral("abc"));
    params[1].Name = QStringLiteral("liczba");
    params[1].SetIntValue(7);
    params[2].Name = QStringLiteral("masa");
    params[2].SetFloatValue(TDecimal::FromString(QStringLiteral("12.5")));
    ASSERT_EQ(common->SaveWeighingParams(300, params), 3);
    QList<TItemWgtParam> read;
    common->LoadWeighingParams(300, read);
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read[0].TextValue, QStringLiteral("abc"));
    EXPECT_EQ(read[1].Kind, TItemWgtParam::KindInt);
    EXPECT_EQ(read[1].IntValue, 7);
    EXPECT_EQ(read[2].Kind, TItemWgtParam::KindFloat);
    EXPECT_EQ(read[2].FloatValue, TDecimal::FromString(QStringLiteral("12.5")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from WAZENIA_PARAMETRY where ID_WAZENIA = 300 and "
                                    "WARTOSC_TEXT is null and WARTOSC_FLOAT is null and WARTOSC_INT = 7")),
              QStringLiteral("1"));
    // Deleted and a name too long for the column: nothing of the save stays.
    read[0].Deleted = true;
    read[1].Name = QString(300, QLatin1Char('n'));
    // The deletion comes before the failing name in the list, yet all three parameters are found
    // afterwards. The whole list is therefore saved or dropped as one, and 0 reports the failure.
    EXPECT_EQ(common->SaveWeighingParams(300, read), 0);
    QList<TItemWgtParam> again;
    common->LoadWeighingParams(300, again);
    EXPECT_EQ(again.size(), 3);

    // The last argument chooses the table: false files the path under a weighing in
    // WAZENIA_ZDJECIA, true under a tare in TARA_ZDJECIA, where the first argument is the tare's
    // id.
    common->SavePhotoPath(300, 2, 1, QStringLiteral("2026\\12\\300_2_1.jpg"), false);
    common->SavePhotoPath(40, 1, 3, QStringLiteral("tary\\40_3.jpg"), true);
    EXPECT_EQ(scalar(QStringLiteral("select NR_WAZENIA || '/' || NR_KAMERY from WAZENIA_ZDJECIA where ID_WAZENIA = 300")),
              QStringLiteral("2/1"));
    EXPECT_EQ(scalar(QStringLiteral("select SCIEZKA from TARA_ZDJECIA where ID_TAROWANIA = 40")),
              QStringLiteral("tary\\40_3.jpg"));
    common->DeleteTarePhotoPaths(40);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TARA_ZDJECIA where ID_TAROWANIA = 40")), QStringLiteral("0"));
    EXPECT_FALSE(common->TransPhotoPath->Active());
}

TEST_F(CommonRoutines, UnknownWeighingsAndVehiclesGiveTheFailureValues)
{
    TMultiWeightCheck m;
    // The fields are filled beforehand so that the checks prove a reset. A record reused by a
    // caller must not keep the answer of an earlier weighing. The Loaded flag below is preset for
    // the same reason.
    m.IsMultiWeighing = true;
    m.MainWeighingId = 9;
    common->GetMultiWeighingInfo(5, m);
    EXPECT_FALSE(m.IsMultiWeighing);
    EXPECT_EQ(m.MainWeighingId, 0);
    TAdditionalInfoRecWgt rec;
    rec.Loaded = true;
    common->GetWeighingForExport(5, rec);
    EXPECT_FALSE(rec.Loaded); // not stored: nothing to export
    EXPECT_EQ(common->GetMaxLoad(QStringLiteral("WE 12345")), TDecimal());
    // The failure paths have to end their transactions as well.
    for (TDbTransaction *t : {common->TransMultiWgt, common->TransGetWgtById_Export, common->TransGetMaxWgt})
        EXPECT_FALSE(t->Active());
}

TEST_F(CommonRoutines, MultiWeighingPartsNameTheirMainWeighing)
{
    // Three cases: 600 is a main weighing, 601 a part that points to 600, and 602 neither. The
    // part's main ticket number K/600 has to be read from the other row. The first weighings 590
    // and 591 have no rows, as only their ids are handed on.
    exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, WAZENIE_WIELOKROTNE, GLOWNE_WAZENIE, "
                        "ID_PIERWSZEGO_WAZENIA) values (600, 'K/600', 1, 1, 590)"));
    exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, WAZENIE_WIELOKROTNE, GLOWNE_WAZENIE, "
                        "ID_GLOWNEGO_WAZENIA, ID_PIERWSZEGO_WAZENIA) values (601, 'K/601', 1, 0, 600, 591)"));
    exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA) values (602, 'K/602')"));
    // This variable keeps the last multiple weighing asked for beyond a single call, so it is
    // cleared first. It goes to 601, then to 600, and the plain weighing 602 leaves it there.
    LastMultiWeighingId = 0;
    TMultiWeightCheck part;
    common->GetMultiWeighingInfo(601, part);
    EXPECT_TRUE(part.IsMultiWeighing);
    EXPECT_FALSE(part.IsMainWeighing);
    EXPECT_TRUE(part.IsPartWeighing);
    EXPECT_EQ(part.MainWeighingId, 600);
    EXPECT_EQ(part.FirstWeighingId, 591);
    EXPECT_EQ(part.MainTicketNumber, QStringLiteral("K/600"));
    EXPECT_EQ(LastMultiWeighingId, 601);
    TMultiWeightCheck main;
    common->GetMultiWeighingInfo(600, main);
    EXPECT_TRUE(main.IsMainWeighing);
    EXPECT_FALSE(main.IsPartWeighing);
    EXPECT_EQ(main.FirstWeighingId, 590);
    TMultiWeightCheck single;
    common->GetMultiWeighingInfo(602, single);
    EXPECT_FALSE(single.IsMultiWeighing);
    EXPECT_EQ(LastMultiWeighingId, 600);
    EXPECT_FALSE(common->TransMultiWgt->Active());
}

TEST_F(CommonRoutines, WeighingRecordAndCodesForTheExport)
{
    exec(QStringLiteral("update LICENCJA set NAZWA_FIRMY = 'Firma 1', NIP = '123' where ID = 1"));
    // Entry and exit differ in scale, time and mass, so mixed-up columns would show. The half
    // kilograms check that fractions survive: 30000.5 less 12000 is 18000.5.
    exec(QStringLiteral(
        "insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, NR_NACZEPY, DATA_WJAZD, "
        "DATA_WYJAZD, NR_WAGI, NR_WAGI_WYJAZD, TYP_KWITU, CIEZAR_WJAZD, CIEZAR_WYJAZD, NETTO, TARA_SAMOCHODU) "
        "values (700, 'K/700', 2, 'WE 700', 'WX 1', '2026-03-01 08:00:00', '2026-03-01 09:30:00', 1, 2, 1, "
        "30000.5, 12000, 18000.5, 12000)"));
    TAdditionalInfoRecWgt rec;
    common->GetWeighingForExport(700, rec);
    ASSERT_TRUE(rec.Loaded);
    EXPECT_EQ(rec.WeighingId, 700);
    EXPECT_EQ(rec.TicketNumber, QStringLiteral("K/700"));
    EXPECT_EQ(rec.WeighingKind, 2);
    EXPECT_EQ(rec.VehicleNumber, QStringLiteral("WE 700"));
    EXPECT_EQ(rec.TrailerNumber, QStringLiteral("WX 1"));
    EXPECT_EQ(rec.EntryDate, QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    EXPECT_EQ(rec.ExitDate, QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
    EXPECT_EQ(rec.ExitScale, 2);
    EXPECT_EQ(rec.EntryMass, TDecimal::FromString(QStringLiteral("30000.5")));
    EXPECT_EQ(rec.NetMass, TDecimal::FromString(QStringLiteral("18000.5")));
    EXPECT_EQ(rec.VehicleTare, TDecimal(12000));
    // Not a column of the weighing: the name comes from the station object.
    EXPECT_EQ(rec.CustomerTableName, QStringLiteral("KLIENCI"));
    EXPECT_TRUE(rec.CustomerName.isEmpty()); // kept elsewhere: empty, not a failure

    TAdditionalInfoCode codes;
    codes.CustomerCode = QStringLiteral("stale");
    common->GetWeighingCodes(700, codes);
    EXPECT_TRUE(codes.CustomerCode.isEmpty());
    EXPECT_EQ(codes.CompanyName, QStringLiteral("Firma 1")); // no enterprise named: the first
    EXPECT_EQ(codes.CompanyNip, QStringLiteral("123"));
    // A weighing id of 0 leaves the record alone, while a real id clears old codes first, as the
    // stale customer code above shows.
    TAdditionalInfoCode untouched;
    untouched.CustomerCode = QStringLiteral("kept");
    common->GetWeighingCodes(0, untouched);
    EXPECT_EQ(untouched.CustomerCode, QStringLiteral("kept"));
    EXPECT_FALSE(common->TransGetWgtById_Export->Active());
}

TEST_F(CommonRoutines, MaxLoadOfAVehicle)
{
    exec(QStringLiteral("insert into SAMOCHODY (ID, NR_REJESTRACYJNY, MAX_LADOWNOSC) values (80, 'WE 800', 40000.5)"));
    exec(QStringLiteral("insert into SAMOCHODY (ID, NR_REJESTRACYJNY) values (81, 'WE 801')"));
    EXPECT_EQ(common->GetMaxLoad(QStringLiteral("WE 800")), TDecimal::FromString(QStringLiteral("40000.5")));
    // A vehicle without a stored maximum gives zero, the same as an unknown plate, so zero means
    // no known limit and not a limit of nothing.
    EXPECT_EQ(common->GetMaxLoad(QStringLiteral("WE 801")), TDecimal()); // none stored
    EXPECT_FALSE(common->TransGetMaxWgt->Active());
}

TEST_F(CommonRoutines, RenamingTheStationMovesItsTicketTemplates)
{
    exec(QStringLiteral("insert into KWITY (ID, NAZWA_KWITU, STANOWISKO_KOMP) values (1, 'Kwit A', 'WAGA-1')"));
    exec(QStringLiteral("insert into KWITY (ID, NAZWA_KWITU, STANOWISKO_KOMP) values (2, 'Kwit B', 'WAGA-2')"));
    // The old name comes first, then the new one. Only templates filed under exactly the old name
    // move, so the one of WAGA-2 stays where it is.
    common->RenameComputerInTickets(QStringLiteral("WAGA-1"), QStringLiteral("Waga wjazdowa"));
    EXPECT_EQ(scalar(QStringLiteral("select STANOWISKO_KOMP from KWITY where ID = 1")), QStringLiteral("Waga wjazdowa"));
    EXPECT_EQ(scalar(QStringLiteral("select STANOWISKO_KOMP from KWITY where ID = 2")), QStringLiteral("WAGA-2"));
    EXPECT_FALSE(common->TransChangeCompName->Active());
}
