// The detail panel of the weighing list: the rows a selected weighing gives, in
// order, for the cases that shape them, and the selected weighing read back from a
// stored row with its booking, last edit and history.
#include "weighlist/support/WeighListFixture.h"

#include <QDateTime>

#include "core/vykConst.h"
#include "core/vykResources.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/station/modTicket.h"
#include "weighlist/WeighingDetails.h"

namespace {

// Keeps the order of the rows, so an index found in this list is also an index into rows.
QStringList captions(const TVSTDetailRows &rows)
{
    QStringList r;
    for (const auto &row : rows)
        r << row->Caption;
    return r;
}

// The value of the n-th row with the caption (0 the first), "<none>" when missing.
QString valueOf(const TVSTDetailRows &rows, const QString &caption, int n = 0)
{
    // The counter goes down only on a caption match, because && skips n-- otherwise. With n = 1
    // the first match compares 1 with 0 and lowers n, and the second match is returned.
    for (const auto &row : rows)
        if (row->Caption == caption && n-- == 0)
            return row->GetValueText();
    return QStringLiteral("<none>");
}

// A weighing of the station's first scale (of the kind given by its letter) by its
// first user, of weighing type 1.
TWeighingRequest StationRequest(const QString &ScaleKind, const QString &Plate)
{
    // Mass, speed, tare and alibi number are left for the caller, who sets them before each pass.
    TWeighingRequest r;
    r.CompanyId = 1;
    r.ScaleNumber = 1;
    r.ScaleDbId = 1;
    r.ScaleKindLetter = ScaleKind;
    r.StationName = QStringLiteral("STANOWISKO-1");
    r.CarNumber = Plate;
    r.UserId = 1;
    r.WeighingTypeId = 1;
    return r;
}

} // namespace

// These tests fill the selected weighing in memory and check the rows built from it, so a failure
// here points at the row building and not at the loading.
class WeighListDetailRows : public WeighingTest
{
protected:
    void SetUp() override
    {
        WeighingTest::SetUp();
        // Unit 0 is kilograms, which the expected texts with "kg" rely on.
        opt().MassUnitIdx = 0;
    }
    // The masses agree with each other (15000 - 5000 = 10000), but the net is assigned and not
    // computed here. A test that changes EntryMass alone still has a net of 10000.
    TItemSelectedWeighing weighing(int kind)
    {
        TItemSelectedWeighing w(&opt());
        w.Id = 5;
        w.Number = QStringLiteral("5/2026");
        w.WeighingKind = kind;
        w.CarNumber = QStringLiteral("WA1");
        w.EntryMass = 15000;
        w.ExitMass = 5000;
        w.VehicleTare = 5000;
        w.Net = 10000;
        w.CustomerCode = QStringLiteral("AGRO");
        w.CustomerName = QStringLiteral("Agro");
        w.CustomerAddress = QStringLiteral("Polna 1");
        w.CustomerPostCode = QStringLiteral("00-001");
        w.EntryDate = QDateTimeToDelphi(QDateTime(QDate(2026, 1, 10), QTime(8, 0)));
        return w;
    }
    // containerType is compared with the weighing's type: the container test passes 7 for both and
    // gets a suffix on the net. The other tests leave it at -1.
    TVSTDetailRows build(const TItemSelectedWeighing &w, bool details = true, int containerType = -1)
    {
        TVSTDetailRows rows;
        TManagerVSTDetail::BuildWeighingDetails(&w, rows, details, QStringLiteral("kg"), containerType);
        return rows;
    }
    // Expected masses go through the same option formatter as the panel, so they follow the
    // current unit and separator instead of fixing a text.
    QString mass(double kg) { return opt().FormatMassWithUnit(-1, kg); }
};

TEST_F(WeighListDetailRows, NoWeighingNoRows)
{
    TVSTDetailRows rows;
    // A leftover row is put in first to show that a null weighing empties the list and does not
    // merely add nothing.
    rows.push_back(std::make_unique<TItemWeightVSTDetail>(QStringLiteral("x"), 1));
    TManagerVSTDetail::BuildWeighingDetails(nullptr, rows, true, QString(), -1);
    EXPECT_TRUE(rows.empty());
}

TEST_F(WeighListDetailRows, EntryExitWeighingWithBothSpeedsHasASpeedAfterEachMass)
{
    TItemSelectedWeighing w = weighing(2);
    // The two speeds are 4.5 and 6. The first is checked by value and must come out with two
    // decimals, as 4.50.
    w.Speed1 = TDecimal::FromString(QStringLiteral("4.5"));
    w.Speed2 = 6;
    const TVSTDetailRows rows = build(w);
    const QStringList c = captions(rows);
    const int entry = c.indexOf(strtxtVST_008), exit = c.indexOf(strtxtVST_009);
    ASSERT_GE(entry, 0);
    // value() gives an empty string past the end of the list, so a missing last row fails the
    // comparison and does not stop the run.
    EXPECT_EQ(c.value(entry + 1), strtxtVST_042);
    EXPECT_EQ(c.value(exit + 1), strtxtVST_042);
    EXPECT_EQ(valueOf(rows, strtxtVST_042, 0), QStringLiteral("4.50 km/h").replace('.', FormatSettings().DecimalSeparator));
    EXPECT_EQ(valueOf(rows, strtxtVST_011), mass(10000));
    EXPECT_TRUE(rows[size_t(c.indexOf(strtxtVST_011))]->BoldValue);
    // The two captions are counted together: two rows are expected between them, however they are
    // shared out.
    EXPECT_EQ(c.count(strtxtVST_013) + c.count(strtxtVST_014), 2);
    EXPECT_EQ(c.indexOf(strtxtVST_012), -1);
    // The weighing number and the plate are bold, the kind is the entry/exit text.
    EXPECT_TRUE(rows[1]->BoldValue);
    EXPECT_EQ(valueOf(rows, strtxtVST_003), strWGT_DOUBLE_TXT);
}

// Kind 3 is the single weighing. The tare date row appears when a date is set, and the indicator
// rows when the second alibi number is not 0; the cases set one of them at a time to keep the two
// conditions apart.
TEST_F(WeighListDetailRows, SingleWeighingTareDateAndAlibiRows)
{
    struct
    {
        TDateTime TareDate;
        int Alibi2;
        bool TareDateRow;
        QString AlibiCaption; // empty: no indicator rows
    } cases[] = {
        {0, 0, false, QString()},
        {QDateTimeToDelphi(QDateTime(QDate(2025, 5, 1), QTime(7, 0))), 0, true, QString()},
        {0, 17, false, strtxtVST_050},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Alibi2);
        TItemSelectedWeighing w = weighing(3);
        w.TareDate = c.TareDate;
        w.AlibiNumber2 = c.Alibi2;
        const QStringList cap = captions(build(w));
        EXPECT_EQ(cap.contains(strtxtVST_044), c.TareDateRow);
        EXPECT_FALSE(cap.contains(strtxtVST_005));
        EXPECT_TRUE(cap.contains(strtxtVST_010));
        EXPECT_EQ(cap.contains(strtxtVST_045), !c.AlibiCaption.isEmpty());
        if (!c.AlibiCaption.isEmpty()) {
            EXPECT_TRUE(cap.contains(c.AlibiCaption));
            EXPECT_FALSE(cap.contains(strtxtVST_049));
        }
    }
}

// Split kind 0 shows the value as a percent and kind 1 as a mass. A deleted split disappears from
// a live weighing, and the net goes back to its plain caption, but on a deleted weighing the split
// is still shown.
TEST_F(WeighListDetailRows, SplitValueAsPercentOrMass)
{
    struct
    {
        int SplitKind;
        bool SplitDeleted;
        bool WeighingDeleted;
        QString Value;     // "<none>": no split rows
        QString NetCaption;
    } cases[] = {
        {0, false, false, QStringLiteral("30 %"), strtxtVST_030},
        {1, false, false, QString(), strtxtVST_030}, // a mass: checked below
        {1, true, false, QStringLiteral("<none>"), strtxtVST_011},
        {1, true, true, QString(), strtxtVST_030},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.SplitKind * 10 + c.SplitDeleted);
        TItemSelectedWeighing w = weighing(2);
        w.SplitId = 4;
        w.SplitValue = 30;
        w.SplitKind = c.SplitKind;
        w.SplitDeleted = c.SplitDeleted;
        w.Deleted = c.WeighingDeleted;
        const TVSTDetailRows rows = build(w);
        // An empty expected value stands for the mass of 30, which cannot be written in the table
        // as a fixed text because it depends on the format options.
        EXPECT_EQ(valueOf(rows, strtxtVST_029), c.Value.isEmpty() ? mass(30) : c.Value);
        // The net stays 10000 in every case; the split changes its caption and not its amount.
        EXPECT_EQ(valueOf(rows, c.NetCaption), mass(10000));
    }
}

// Percents and the number of pieces are written in the list's number format, as the
// masses beside them are: with a decimal comma, "12,5 %" beside "5000,50 kg".
TEST_F(WeighListDetailRows, PercentsAndPiecesTakeTheListsNumberFormat)
{
    // FormatSettings() hands out shared settings, so the previous ones are kept and put back at
    // the end. The checks in between are EXPECT and not ASSERT, because an ASSERT would leave the
    // test before the restore.
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = TFormatSettings::Polish();
    const struct
    {
        // Unlike masses, which are padded to two decimals, these values keep the digits they have
        // and lose trailing zeros: 33.333 stays 33,333 and 7.50 becomes 7,5.
        const char *Value;
        const char *Shown;
    } cases[] = {{"12.5", "12,5"}, {"3", "3"}, {"33.333", "33,333"}, {"7.50", "7,5"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Value);
        TItemSelectedWeighing w = weighing(2);
        w.EntryMass = TDecimal::FromString(QStringLiteral("5000.5"));
        w.SplitId = 4;
        w.SplitKind = 0;
        w.SplitValue = TDecimal::FromString(QString::fromLatin1(c.Value));
        w.HasDirt = true;
        w.DirtPercent = TDecimal::FromString(QString::fromLatin1(c.Value));
        w.PieceCount = TDecimal::FromString(QString::fromLatin1(c.Value));
        const TVSTDetailRows rows = build(w);
        const QString shown = QString::fromLatin1(c.Shown);
        EXPECT_EQ(valueOf(rows, strtxtVST_008), QStringLiteral("5000,50 kg"));
        EXPECT_EQ(valueOf(rows, strtxtVST_029), shown + QStringLiteral(" %"));
        EXPECT_EQ(valueOf(rows, strtxtVST_018), shown + QStringLiteral(" %"));
        EXPECT_EQ(valueOf(rows, strtxtVST_034), shown);
    }
    FormatSettings() = saved;
}

TEST_F(WeighListDetailRows, CustomerRowWithAndWithoutDetails)
{
    // Stops the test here if there is no customer table, since the next line dereferences it.
    ASSERT_TRUE(opt().CustomerTable);
    // The caption of the customer row is the name of this table, so the test sets a known one and
    // looks the row up by it.
    opt().CustomerTable->Name = QStringLiteral("Kontrahent");
    const QString table = opt().CustomerTable->Name;
    // Without details the row holds the code alone. With them it joins name, address and post code
    // by "\n\r", and the tax id adds its own separator, so an empty one leaves no blank line at
    // the end.
    struct
    {
        bool Details;
        QString TaxId;
        QString Expected;
    } cases[] = {
        {false, QString(), QStringLiteral("AGRO")},
        {true, QString(), QStringLiteral("Agro\n\rPolna 1\n\r00-001")},
        {true, QStringLiteral("123"), QStringLiteral("Agro\n\rPolna 1\n\r00-001\n\r123")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Expected.toStdString());
        TItemSelectedWeighing w = weighing(2);
        w.CustomerTaxId = c.TaxId;
        const TVSTDetailRows rows = build(w, c.Details);
        EXPECT_EQ(valueOf(rows, table), c.Expected);
    }
}

TEST_F(WeighListDetailRows, ExtraValuesOfDictionaryFiveAndTheContainerNet)
{
    // The SubTab6 options govern the further values of dictionary five, whose own entry is Tabs[4]
    // because the array counts from 0.
    opt().SubTab6FieldsIsActive = true;
    opt().SubTab6Field1Name = QStringLiteral("Pole A");
    opt().SubTab6Field2Name = QStringLiteral("Pole B");
    TItemSelectedWeighing w = weighing(2);
    w.Tabs[4] = {9, QStringLiteral("Tab 5"), QStringLiteral("V5")};
    w.Tab5Value2 = QStringLiteral("a");
    w.Tab5Value3 = QStringLiteral("b");
    w.WeighingTypeId = 7;
    const TVSTDetailRows rows = build(w, true, 7);
    const QStringList c = captions(rows);
    // The first further value must come directly below the row of its dictionary, not just
    // somewhere in the panel.
    EXPECT_EQ(c.indexOf(QStringLiteral("Pole A")), c.indexOf(QStringLiteral("Tab 5")) + 1);
    EXPECT_EQ(valueOf(rows, QStringLiteral("Pole B")), QStringLiteral("b"));
    EXPECT_EQ(valueOf(rows, strtxtVST_011), mass(10000) + strtxtVST_020);
}

// The limit lies between 40 and 41 characters. Either line-break character alone makes a short
// text multi-line, while an empty variant and a number count as single-line.
TEST_F(WeighListDetailRows, MultiLineValues)
{
    struct
    {
        QVariant Value;
        bool MultiLine;
    } cases[] = {
        {QString(40, QLatin1Char('x')), false}, {QString(41, QLatin1Char('x')), true},
        {QStringLiteral("a\nb"), true},         {QStringLiteral("a\rb"), true},
        {QVariant(), false},                    {12345, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Value.toString().toStdString());
        EXPECT_EQ(TItemWeightVSTDetail(QStringLiteral("c"), c.Value).IsMultiLine(), c.MultiLine);
    }
}

// Markers 1 to 3 each have a text for an entry/exit weighing. Marker 0 gives an empty text, and so
// does marker 1 on a single weighing.
TEST_F(WeighListDetailRows, ManualMarkerTexts)
{
    struct
    {
        int Kind, Marker;
        QString Text;
    } cases[] = {{2, 1, strtxtVST_031}, {2, 2, strtxtVST_032}, {2, 3, strtxtVST_033}, {3, 1, QString()},
                 {2, 0, QString()}};
    for (const auto &c : cases) {
        TItemSelectedWeighing w = weighing(c.Kind);
        w.ManualMarker = c.Marker;
        EXPECT_EQ(w.GetManualWeighingText(), c.Text);
    }
}

// Here the weighing is stored in the database and read back through the list, so the tests cover
// loading as well as the rows. They work mostly on weighing 7 of the sample register.
class WeighListSelectedWeighing : public WeighListDbTest
{
protected:
    void SetUp() override
    {
        WeighListDbTest::SetUp();
        insertSampleRegister();
        current.Level = 1;
    }
};

TEST_F(WeighListSelectedWeighing, ReadBackWithItsBookingEditAndHistory)
{
    // Called with false, this still leaves weighing 7 booked, as the checks below expect, so the
    // first argument is not the new booked state.
    ASSERT_TRUE(list->SetBooked(false, {7}));
    // Written straight into the table and not through the list, so these changes add no history
    // entry. The one entry found below is the booking.
    exec(QStringLiteral("update WAZENIA set MODYFIKACJE = 1, WAZENIE_RECZNE = 2, PREDKOSC = 3.5 where ID = 7"));
    TItemSelectedWeighing w(&opt());
    ASSERT_TRUE(list->LoadSelectedWeighing(7, w)) << list->LastError.toStdString();
    EXPECT_EQ(w.Number, QStringLiteral("12/2026") + strWGT_HAND);
    EXPECT_EQ(w.WeighingKind, 2);
    EXPECT_EQ(w.CarNumber, QStringLiteral("WA12345"));
    EXPECT_EQ(w.EntryOperatorFirst, QStringLiteral("Jan"));
    EXPECT_EQ(w.Net, TDecimal(500));
    EXPECT_TRUE(w.Booked);
    EXPECT_GT(w.BookingDate, 0);
    EXPECT_EQ(w.Speed1, TDecimal::FromString(QStringLiteral("3.5")));
    EXPECT_EQ(w.GetManualWeighingText(), strtxtVST_032);
    // A booking is a change of the state: the history lists it, not as an edit.
    const QList<TItemWgtModified> history = list->LoadModifications(7);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].Kind, 0);
    const QList<TWeighingChange> changes = list->LoadModificationChanges(history[0].Id);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].Field, QStringLiteral("CZY_ZAKSIEGOWANO"));
    // The same object still holds weighing 7, so an Id of 0 shows that a failed load clears the
    // earlier weighing.
    EXPECT_FALSE(list->LoadSelectedWeighing(999, w));
    EXPECT_EQ(w.Id, 0);
}

// The stored masses and percents come to the panel exactly: a fraction of a kilogram,
// 17 digits no double holds, and the same in Mg and t (the unit converts the decimal).
TEST_F(WeighListSelectedWeighing, StoredMassesReachThePanelExactly)
{
    // The entry mass has 17 significant digits, so a passage through double anywhere on the way
    // would show up in the exact comparison below.
    exec(QStringLiteral("update WAZENIA set CIEZAR_WJAZD = 123456789012345.67, CIEZAR_WYJAZD = 12345.5, "
                        "ZANIECZYSZCZENIE_PROC_VALUE = 12.35 where ID = 7"));
    TItemSelectedWeighing w(&opt());
    ASSERT_TRUE(list->LoadSelectedWeighing(7, w)) << list->LastError.toStdString();
    EXPECT_EQ(w.EntryMass, TDecimal::FromString(QStringLiteral("123456789012345.67")));
    EXPECT_EQ(w.ExitMass, TDecimal::FromString(QStringLiteral("12345.5")));
    const QChar sep = FormatSettings().DecimalSeparator;
    // The expected texts are written with a point and take the current separator here, so the test
    // does not depend on the locale.
    auto text = [sep](const char *t) { return QString::fromLatin1(t).replace(QLatin1Char('.'), sep); };
    // Unit 0 shows kilograms with two decimals; units 1 and 2 divide by 1000 and round to three
    // and two. 12345.5 kg is 12.3455, shown as 12.346 and 12.35.
    const struct
    {
        int Unit;
        const char *Entry, *Exit;
    } cases[] = {{0, "123456789012345.67", "12345.50"},
                 {1, "123456789012.346", "12.346"},
                 {2, "123456789012.35", "12.35"}};
    for (const auto &c : cases) {
        // The weighing is loaded once and the unit changes between builds, so the conversion
        // belongs to the building of the rows and the loaded masses stay in kilograms.
        opt().MassUnitIdx = c.Unit;
        TVSTDetailRows rows;
        TManagerVSTDetail::BuildWeighingDetails(&w, rows, true, QString(), -1);
        const QString unit = QLatin1Char(' ') + opt().GetMassUnitName();
        EXPECT_EQ(valueOf(rows, strtxtVST_008), text(c.Entry) + unit) << c.Unit;
        EXPECT_EQ(valueOf(rows, strtxtVST_009), text(c.Exit) + unit) << c.Unit;
        // A percent is not a mass, so it must read the same in all three units.
        EXPECT_EQ(valueOf(rows, strtxtVST_018), text("12.35") + QStringLiteral(" %")) << c.Unit;
    }
    opt().MassUnitIdx = 0;
}

// The panel shows the address of the weighing's dictionary-two record and the further
// values of its dictionary-three to -five records where the station shows them.
TEST_F(WeighListSelectedWeighing, DictionaryAddressAndFurtherValuesReachThePanel)
{
    // An insert matched on the ID overwrites a record left with that number, so the statement
    // works whether or not the row exists.
    exec(QStringLiteral("update or insert into TAB_2 (ID, KOD, WARTOSC, ADRES, KOD_POCZTOWY, MIEJSCOWOSC, NIP) values "
                        "(9102, 'K2', 'Kowalski', 'Leśna 4', '30-001', 'Kraków', '6762000000') matching (ID)"));
    // WARTOSC_3 is left empty on purpose, between two filled values, to show that its row is left
    // out without shifting the next value to the wrong caption.
    exec(QStringLiteral("update or insert into TAB_3 (ID, KOD, WARTOSC, WARTOSC_2, WARTOSC_3, WARTOSC_4) values "
                        "(9103, 'K3', 'Budowa', 'Etap II', '', 'Hala B') matching (ID)"));
    exec(QStringLiteral("update or insert into TAB_5 (ID, KOD, WARTOSC, WARTOSC_2, WARTOSC_3) values "
                        "(9105, 'K5', 'Silos', 'Komora 1', 'Zawór 7') matching (ID)"));
    // The captions come from the TYTUL columns of the weighing: the dictionary-two row is looked
    // up below as "Kierowca", which is set nowhere else.
    exec(QStringLiteral("update WAZENIA set ID_TAB_2 = 9102, WARTOSC2 = 'Kowalski', TYTUL2 = 'Kierowca', ID_TAB_3 = 9103, "
                        "WARTOSC3 = 'Budowa', TYTUL3 = 'Budowa', ID_TAB_5 = 9105, WARTOSC5 = 'Silos', TYTUL5 = 'Silos' "
                        "where ID = 7"));
    TWeightOpt &o = opt();
    // The option numbers run one ahead of the tables: SubTab3 goes with TAB_2, SubTab4 with TAB_3
    // and SubTab6 with TAB_5.
    o.SubTab3AddressIsActive = true;
    o.SubTab4FieldsIsActive = true;
    o.SubTab4Field1Name = QStringLiteral("Etap");
    o.SubTab4Field2Name = QStringLiteral("Odcinek");
    o.SubTab4Field3Name = QStringLiteral("Obiekt");
    o.SubTab6FieldsIsActive = true;
    o.SubTab6Field1Name = QStringLiteral("Komora");
    o.SubTab6Field2Name = QStringLiteral("Zawór");
    TItemSelectedWeighing w(&opt());
    ASSERT_TRUE(list->LoadSelectedWeighing(7, w)) << list->LastError.toStdString();
    TVSTDetailRows rows;
    TManagerVSTDetail::BuildWeighingDetails(&w, rows, true, QString(), -1);
    // Address, town and post code share one line, parted by two spaces, and the tax id follows on
    // its own. The customer row puts address and post code on separate lines.
    EXPECT_EQ(valueOf(rows, QStringLiteral("Kierowca")),
              QStringLiteral("Kowalski\n\rLeśna 4  Kraków  30-001\n\r6762000000"));
    EXPECT_EQ(valueOf(rows, QStringLiteral("Etap")), QStringLiteral("Etap II"));
    EXPECT_EQ(valueOf(rows, QStringLiteral("Odcinek")), QStringLiteral("<none>")); // an empty value has no row
    EXPECT_EQ(valueOf(rows, QStringLiteral("Obiekt")), QStringLiteral("Hala B"));
    EXPECT_EQ(valueOf(rows, QStringLiteral("Komora")), QStringLiteral("Komora 1"));
    EXPECT_EQ(valueOf(rows, QStringLiteral("Zawór")), QStringLiteral("Zawór 7"));
    o.SubTab3AddressIsActive = o.SubTab4FieldsIsActive = o.SubTab6FieldsIsActive = false;
}

// Each pass keeps its own speed: the exit pass's speed once took the place of the entry
// pass's, so the panel's two speed rows showed one speed, or none.
TEST_F(WeighListSelectedWeighing, BothPassesKeepTheirSpeed)
{
    exec(QStringLiteral("alter sequence GEN_WAZENIA_ID restart with 5000")); // past the sample rows
    TModuleDoubleWeight dw(nullptr, &opt());
    TWeighingRequest r = StationRequest(QStringLiteral("K"), QStringLiteral("WAGON 31"));
    const struct
    {
        double Entry, Exit;
        QString Shown1, Shown2;
    } cases[] = {
        {5.5, 7.25, QStringLiteral("5,50 km/h"), QStringLiteral("7,25 km/h")},
        {6, 0, QStringLiteral("6,00 km/h"), QStringLiteral("<none>")},
    };
    const QChar sep = FormatSettings().DecimalSeparator;
    for (const auto &c : cases) {
        TWeighingItem first(&opt());
        first.Reset(true);
        // One request serves both passes, so mass and speed are set anew before each. A speed not
        // overwritten would carry the entry value into the exit pass.
        r.Mass = 60000;
        r.Speed = c.Entry;
        const TWeighingStoreResult in = dw.DoFirstWeighing(first, r);
        ASSERT_TRUE(in.Stored) << in.Reason.toStdString();
        TWeighingItem second(&opt());
        // The second pass starts from a fresh item read from the database, so the entry speed has
        // to survive storage and not just memory.
        ASSERT_EQ(dw.LoadWeighing(in.Id, 1, second), 1);
        r.Mass = 20000;
        r.Speed = c.Exit;
        const TWeighingStoreResult out = dw.DoSecondWeighing(second, r);
        ASSERT_TRUE(out.Stored) << out.Reason.toStdString();
        TItemSelectedWeighing w(&opt());
        ASSERT_TRUE(list->LoadSelectedWeighing(out.Id, w)) << list->LastError.toStdString();
        TVSTDetailRows rows;
        TManagerVSTDetail::BuildWeighingDetails(&w, rows, true, QString(), -1);
        const QStringList c1 = captions(rows);
        // The speed must stand right below the entry mass. With one speed row, that position is
        // what ties it to the entry pass.
        EXPECT_EQ(c1.indexOf(strtxtVST_042), c1.indexOf(strtxtVST_008) + 1);
        EXPECT_EQ(valueOf(rows, strtxtVST_042, 0), QString(c.Shown1).replace(QLatin1Char(','), sep));
        EXPECT_EQ(valueOf(rows, strtxtVST_042, 1), QString(c.Shown2).replace(QLatin1Char(','), sep));
    }
}

// A single weighing against the vehicle's stored tare shows the indicator's record of
// that tare; against another tare it shows none.
TEST_F(WeighListSelectedWeighing, ASingleWeighingShowsTheIndicatorRecordOfItsTare)
{
    exec(QStringLiteral("alter sequence GEN_WAZENIA_ID restart with 6000")); // past the sample rows
    // Removes an earlier vehicle with this plate, so the tare added below is the one the weighings
    // are compared with.
    exec(QStringLiteral("delete from SAMOCHODY where NR_REJESTRACYJNY = 'KR 5050'"));
    TModuleTicket tickets(nullptr, &opt());
    TVehicleTareRequest t;
    t.CarNumber = QStringLiteral("KR 5050");
    t.Tare = 11980;
    t.IndicatorTare = 11980;
    // The tare's alibi number, 4411, differs from the weighing's own 4500, so a mix-up of the two
    // rows would fail the checks.
    t.AlibiNumber = 4411;
    t.IndicatorDate = QDateTimeToDelphi(QDateTime(QDate(2026, 3, 2), QTime(9, 15)));
    t.ScaleNumber = 1;
    ASSERT_GT(tickets.AddVehicleTare(t), 0);
    TModuleDoubleWeight dw(nullptr, &opt());
    TWeighingRequest r = StationRequest(QStringLiteral("S"), t.CarNumber);
    r.AlibiNumber = 4500;
    r.Mass = 40000;
    // Vehicle, mass and alibi number are the same in both rounds. The tare alone changes, so it
    // alone decides whether the indicator's record is shown.
    for (const bool storedTare : {true, false}) {
        SCOPED_TRACE(storedTare);
        // 11980 equals the tare stored for the vehicle, and 12500 does not.
        r.Tare = storedTare ? t.Tare : TDecimal(12500);
        TWeighingItem single(&opt());
        single.Reset(true);
        const TWeighingStoreResult s = dw.DoSingleWeighing(single, r);
        ASSERT_TRUE(s.Stored) << s.Reason.toStdString();
        TItemSelectedWeighing w(&opt());
        ASSERT_TRUE(list->LoadSelectedWeighing(s.Id, w)) << list->LastError.toStdString();
        TVSTDetailRows rows;
        TManagerVSTDetail::BuildWeighingDetails(&w, rows, true, QString(), -1);
        // The weighing's own alibi number is shown whichever tare was used.
        EXPECT_EQ(valueOf(rows, strtxtVST_046), QStringLiteral("4500"));
        if (storedTare) {
            EXPECT_EQ(valueOf(rows, strtxtVST_050), QStringLiteral("4411"));
            EXPECT_EQ(w.IndicatorTareDate, t.IndicatorDate);
            // "Data tarowania" twice: the vehicle's tare date, then the indicator's.
            EXPECT_NE(valueOf(rows, strtxtVST_052, 1), QStringLiteral("<none>"));
            EXPECT_EQ(valueOf(rows, strtxtVST_054), opt().FormatMassWithUnit(-1, TDecimal(11980)));
        } else {
            EXPECT_EQ(valueOf(rows, strtxtVST_050), QStringLiteral("<none>"));
            // Looks for a second row with this caption, not the first, because the vehicle's own
            // tare date may still be shown under it.
            EXPECT_EQ(valueOf(rows, strtxtVST_052, 1), QStringLiteral("<none>"));
            EXPECT_EQ(valueOf(rows, strtxtVST_054), QStringLiteral("<none>"));
        }
    }
}
