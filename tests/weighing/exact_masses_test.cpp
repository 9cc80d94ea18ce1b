// Masses and prices of a weighing travel exactly: what a weighing stores is read back
// into the record as it is stored, reaches the receipt record unchanged (from the
// record as from the stored row), and an edit writes it back to the columns as the
// record holds it: a price of 0.12345, a density of 1.005 and a gross of
// 123456789012.35 kg stay those, never a double's neighbour.
#include <gtest/gtest.h>

#include "core/DecimalDb.h"
#include "core/vykDbUtils.h"
#include "printouts/cReceiptData.h"
#include "printouts/cServiceReceipt.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/support/WeighingFixture.h"
#include "weighlist/modWeighList.h"

namespace {

// Builds the value from text, so no expected number in these tests starts out as a double.
TDecimal dec(const char *text) { return TDecimal::FromString(QString::fromLatin1(text)); }

// The values one part of the weighing carries, as typed or computed.
struct TPartValues
{
    // The tests fill this struct by position, so the order of the fields matters: one inserted in
    // the middle would shift the values after it without a compile error if the types fit. A new
    // field also needs its line in fill, expectPart and expectColumns.
    TDecimal UnitPrice, Price1, Price2, T3UnitPrice, T3Price1, T3Price2, Volume, Density, SplitValue, DirtMass,
        DirtPercent;
};

// Holds the two modules a weighing passes through: dw stores and loads it, list edits it once it
// is closed. Every check compares decimals for equality, without a tolerance.
class ExactMasses : public WeighingDbTest
{
protected:
    void SetUp() override
    {
        WeighingDbTest::SetUp();
        // With this setting the tests expect hundredths of a kilogram to survive the store.
        opt().RoundingIndex = 0;
        opt().DictionaryTables[0]->Active = true;
        opt().DictionaryTables[0]->Name = QStringLiteral("Produkt");
        dw = std::make_unique<TModuleDoubleWeight>(nullptr, &opt());
        list = std::make_unique<TModuleWeighList>(nullptr, &opt());
        // Grants every right, so an edit cannot be turned down for lack of one.
        list->HasRight = [](int, int) { return true; };
    }
    void TearDown() override
    {
        // The modules go before the base takes down what they work on.
        list.reset();
        dw.reset();
        WeighingDbTest::TearDown();
    }

    // Sets just the values that belong to a part. Gross, tare and net do not go this way: they
    // come in with the request or as arguments of the edit.
    static void fill(TWeighingSingleItem &p, const TPartValues &v)
    {
        p.UnitPrice = v.UnitPrice;
        p.Price1 = v.Price1;
        p.Price2 = v.Price2;
        p.T3UnitPrice = v.T3UnitPrice;
        p.T3Price1 = v.T3Price1;
        p.T3Price2 = v.T3Price2;
        p.Volume = v.Volume;
        p.Density = v.Density;
        p.SplitValue = v.SplitValue;
        p.DirtMass = v.DirtMass;
        p.DirtPercent = v.DirtPercent;
    }
    // EXPECT, not ASSERT, so one run reports every value that differs.
    static void expectPart(const TWeighingSingleItem &p, const TPartValues &v)
    {
        EXPECT_EQ(p.UnitPrice, v.UnitPrice);
        EXPECT_EQ(p.Price1, v.Price1);
        EXPECT_EQ(p.Price2, v.Price2);
        EXPECT_EQ(p.T3UnitPrice, v.T3UnitPrice);
        EXPECT_EQ(p.T3Price1, v.T3Price1);
        EXPECT_EQ(p.T3Price2, v.T3Price2);
        EXPECT_EQ(p.Volume, v.Volume);
        EXPECT_EQ(p.Density, v.Density);
        EXPECT_EQ(p.SplitValue, v.SplitValue);
        EXPECT_EQ(p.DirtMass, v.DirtMass);
        EXPECT_EQ(p.DirtPercent, v.DirtPercent);
    }

    // A stored column exactly as the database holds it.
    static TDecimal column(int id, const char *name)
    {
        // Each call reads in a transaction of its own, so it sees what the module has written to
        // the database, not what a record in memory holds.
        TDbTransaction t;
        InitTransaction(&t);
        return RunDbOperation(&t, TDecimal(), [&] {
            TDbQuery q;
            // The column name is put into the statement's text because a parameter can stand for a
            // value but not for a name. The callers pass literals from this file.
            PrepareQuery(&q, &t, QStringLiteral("select %1 from WAZENIA where ID = :ID").arg(QLatin1String(name)));
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            q.Open();
            // Taken out as a decimal before the query is closed.
            const TDecimal v = DecimalFromDb(q.FieldByName(QLatin1String(name)));
            q.Close();
            return v;
        });
    }
    // Ties each field to its column without the loading code in between. Two fields swapped in
    // both storing and loading would pass expectPart but fail here, provided their values differ.
    static void expectColumns(int id, const TPartValues &v)
    {
        EXPECT_EQ(column(id, "CENA_JEDN"), v.UnitPrice);
        EXPECT_EQ(column(id, "CENA_1"), v.Price1);
        EXPECT_EQ(column(id, "CENA_2"), v.Price2);
        EXPECT_EQ(column(id, "CENA_T3_JEDN"), v.T3UnitPrice);
        EXPECT_EQ(column(id, "CENA_T3_1"), v.T3Price1);
        EXPECT_EQ(column(id, "CENA_T3_2"), v.T3Price2);
        EXPECT_EQ(column(id, "OBJETOSC"), v.Volume);
        EXPECT_EQ(column(id, "GESTOSC"), v.Density);
        EXPECT_EQ(column(id, "WARTOSC_PODZIALU"), v.SplitValue);
        EXPECT_EQ(column(id, "ZANIECZYSZCZENIE_KG_VALUE"), v.DirtMass);
        EXPECT_EQ(column(id, "ZANIECZYSZCZENIE_PROC_VALUE"), v.DirtPercent);
    }

    TWeighingRequest request(const TDecimal &gross) const
    {
        TWeighingRequest r;
        r.CompanyId = 1;
        r.ScaleNumber = 1;
        r.ScaleDbId = 1;
        r.ScaleKindLetter = QStringLiteral("S");
        r.StationName = QStringLiteral("STANOWISKO-1");
        r.CarNumber = QStringLiteral("WX 1005");
        // A double keeps 15 significant decimal digits. The largest gross used here,
        // 123456789012.35, has 14, so the exact decimal can still be recovered from it and the
        // tests demand that it is.
        r.Mass = gross.ToDouble(); // as the scale gives it
        r.UserId = 1;
        r.WeighingTypeId = 1;
        return r;
    }
    // Loads a closed weighing into a new record. ASSERT cannot be used in a function that returns
    // a value, so a failed load is reported and the record is returned all the same.
    std::unique_ptr<TWeighingItem> load(int id)
    {
        auto r = std::make_unique<TWeighingItem>(&opt());
        EXPECT_EQ(dw->LoadWeighing(id, 0, *r), 1) << "weighing " << id;
        return r;
    }

    std::unique_ptr<TModuleDoubleWeight> dw;
    std::unique_ptr<TModuleWeighList> list;
};

// Follows one weighing through all its stations: store, columns, record, receipt by both ways,
// edit, columns again and a second load. The same typed values are compared at each stage, so the
// first failing check shows where a digit was lost.
TEST_F(ExactMasses, ASingleWeighingGoesToTheReceiptAndBackExactly)
{
    const TDecimal gross = dec("123456789012.35"), tare = dec("1.01"), declared = dec("1.05");
    // The values are chosen to show a detour through double. 1.005 and 2.675 have no exact binary
    // form, and near 99999999999.99999 neighbouring doubles lie about 0.000015 apart, wider than
    // the last digit.
    const TPartValues typed{dec("0.12345"),           dec("1.005"),   dec("99999999999.99999"), dec("2.675"),
                            dec("12345678901.23456"), dec("0.00001"), dec("1.005"),             dec("2.675"),
                            dec("0.35"),              dec("0.01"),    dec("12.34")};
    TWeighingItem w(&opt());
    w.Reset(true);
    w.Parts[0]->InitTitlesFromOptions(opt());
    w.Parts[0]->Tab(1).TabId = 1;
    fill(*w.Parts[0], typed);
    TWeighingRequest r = request(gross);
    r.Tare = tare;
    // 123456789012.35 - 1.01 = 123456789011.34. The checks below spell out the result, so the
    // subtraction is not compared with itself.
    r.Net = gross - tare;
    r.DeclaredMass = declared;
    r.PieceCount = 12;
    r.PieceMass = dec("1.01");
    const TWeighingStoreResult s = dw->DoSingleWeighing(w, r);
    ASSERT_TRUE(s.Stored) << s.Reason.toStdString() << s.DatabaseError.toStdString();
    EXPECT_EQ(s.Net, dec("123456789011.34"));
    EXPECT_EQ(column(s.Id, "CIEZAR_WJAZD"), gross);
    EXPECT_EQ(column(s.Id, "TARA_SAMOCHODU"), tare);
    EXPECT_EQ(column(s.Id, "NETTO"), dec("123456789011.34"));
    EXPECT_EQ(column(s.Id, "MASA_DEKLAROWANA"), declared);
    expectColumns(s.Id, typed);

    // Read into the record as stored.
    auto stored = load(s.Id);
    EXPECT_EQ(stored->EntryMass, gross);
    EXPECT_EQ(stored->VehicleTare, tare);
    EXPECT_EQ(stored->NetMass, dec("123456789011.34"));
    EXPECT_EQ(stored->GetNetMass(), dec("123456789011.34"));
    EXPECT_EQ(stored->DeclaredMass, declared);
    const TWeighingSingleItem &p = *stored->Parts[0];
    EXPECT_EQ(p.Net, dec("123456789011.34"));
    // Compared with the column and not with a number: what is checked is the way from the row to
    // the record, not how the dirt is deducted.
    EXPECT_EQ(p.NetWithoutDirt, column(s.Id, "NETTO_BEZ_ZANIECZYSZCZEN"));
    expectPart(p, typed);

    // The receipt record of the record and of the stored row.
    TReceiptData fromRecord(&opt());
    TServiceReceipt::LoadFromRecord(fromRecord, *stored);
    TReceiptData fromRow(&opt());
    // This receipt starts from the id alone, so whatever it shows was read from the database. The
    // other one is filled from the record already loaded.
    fromRow.WeighingId = s.Id;
    TServiceReceipt::LoadReceipt(fromRow);
    ASSERT_EQ(fromRow.WeighingId, s.Id);
    // Both receipts must pass the same checks; the trace tells which of them failed.
    for (const TReceiptData *d : {&fromRecord, &fromRow}) {
        SCOPED_TRACE(d == &fromRow ? "stored row" : "record");
        EXPECT_EQ(d->EntryMass, gross);
        EXPECT_EQ(d->VehicleTare, tare);
        EXPECT_EQ(d->NetMass, dec("123456789011.34"));
        EXPECT_EQ(d->DeclaredMass, declared);
        EXPECT_EQ(d->UnitPrice, dec("0.12345"));
        EXPECT_EQ(d->Volume, dec("1.005"));
        EXPECT_EQ(d->DirtMass, dec("0.01"));
        EXPECT_EQ(d->DirtPercent, dec("12.34"));
        EXPECT_EQ(d->NetWithoutDirt, p.NetWithoutDirt);
    }
    EXPECT_EQ(fromRow.PieceCount, 12);
    EXPECT_EQ(fromRow.PieceMass, dec("1.01"));
    EXPECT_EQ(fromRecord.GetNetMassValueText(), fromRow.GetNetMassValueText());

    // Edited and stored back: the columns hold what the record holds, the largest
    // declared mass the column takes included.
    const TPartValues edited{dec("0.54321"),          dec("99999999999.99999"), dec("1.005"), dec("0.00001"),
                             dec("12345678901.23456"), dec("2.675"),             dec("1.005"), dec("1.005"),
                             dec("0.01"),              dec("1.01"),              dec("99.99")};
    fill(*stored->Parts[0], edited);
    // Has 18 significant digits, more than a double can hold: it would become 10000000000000000.
    stored->DeclaredMass = dec("9999999999999999.99");
    const TDecimal newGross = dec("123456789012.36"), newTare = dec("1.05");
    // The new gross and tare go in as arguments while the remaining values come from the record.
    // Getting s.Id back shows that the same weighing was updated. The net is worked out anew:
    // 123456789012.36 - 1.05 = 123456789011.31.
    ASSERT_EQ(list->UpdateSingleWeighing(*stored, 0, newGross, newTare, 1, 1), s.Id) << list->LastError.toStdString();
    EXPECT_EQ(stored->Parts[0]->ResultNet, dec("123456789011.31"));
    EXPECT_EQ(column(s.Id, "CIEZAR_WJAZD"), newGross);
    EXPECT_EQ(column(s.Id, "TARA_SAMOCHODU"), newTare);
    EXPECT_EQ(column(s.Id, "NETTO"), dec("123456789011.31"));
    EXPECT_EQ(column(s.Id, "MASA_DEKLAROWANA"), dec("9999999999999999.99"));
    expectColumns(s.Id, edited);
    // A new record, so nothing can be left over from the one just edited.
    auto again = load(s.Id);
    EXPECT_EQ(again->EntryMass, newGross);
    EXPECT_EQ(again->VehicleTare, newTare);
    EXPECT_EQ(again->DeclaredMass, dec("9999999999999999.99"));
    expectPart(*again->Parts[0], edited);
}

// Here the net comes from two separate weighings, and the ordered and sent masses are added
// afterwards by an edit.
TEST_F(ExactMasses, AnEntryAndExitWeighingKeepsItsMassesAndOrderedAndSentMasses)
{
    struct TCase
    {
        const char *Entry, *Exit, *Net, *Ordered, *Sent;
    };
    // The net is the difference whichever weighing is heavier: 2.68 - 1.01 = 1.67 for a vehicle
    // leaving loaded, 123456789012.35 - 1.05 = 123456789011.30 for one arriving loaded. In the
    // last case 25000.20 - 25000.10 must give exactly 0.10, which a subtraction of doubles does
    // not.
    const TCase cases[] = {
        {"1.01", "2.68", "1.67", "0.01", "1.05"},
        {"123456789012.35", "1.05", "123456789011.30", "99999999999.99", "123456789012.35"},
        {"25000.10", "25000.20", "0.10", "0", "0.30"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Entry);
        TWeighingItem w(&opt());
        w.Reset(true);
        w.Parts[0]->InitTitlesFromOptions(opt());
        w.Parts[0]->Tab(1).TabId = 1;
        const TWeighingStoreResult first = dw->DoFirstWeighing(w, request(dec(c.Entry)));
        ASSERT_TRUE(first.Stored) << first.Reason.toStdString();
        auto open = std::make_unique<TWeighingItem>(&opt());
        // The entry is read back before the exit is weighed, so the second weighing works from the
        // stored mass and not from the one still in w.
        ASSERT_EQ(dw->LoadWeighing(first.Id, 1, *open), 1);
        EXPECT_EQ(open->EntryMass, dec(c.Entry));
        const TWeighingStoreResult second = dw->DoSecondWeighing(*open, request(dec(c.Exit)));
        ASSERT_TRUE(second.Stored) << second.Reason.toStdString() << second.DatabaseError.toStdString();
        EXPECT_EQ(second.Net, dec(c.Net));
        auto closed = load(second.Id);
        EXPECT_EQ(closed->EntryMass, dec(c.Entry));
        EXPECT_EQ(closed->ExitMass, dec(c.Exit));
        EXPECT_EQ(closed->GetNetMass(), dec(c.Net));
        TReceiptData d(&opt());
        TServiceReceipt::LoadFromRecord(d, *closed);
        EXPECT_EQ(d.EntryMass, dec(c.Entry));
        EXPECT_EQ(d.ExitMass, dec(c.Exit));
        EXPECT_EQ(d.NetMass, dec(c.Net));

        // The requests carry neither of these masses, so they reach the database through the edit
        // below.
        closed->Parts[0]->OrderedMass = dec(c.Ordered);
        closed->Parts[0]->SentMass = dec(c.Sent);
        // Entry and exit are handed back just as they were loaded. Any digit lost on reading would
        // be written to the columns here and show in the checks that follow.
        ASSERT_EQ(list->UpdateDoubleWeighing(*closed, 0, closed->EntryMass, closed->ExitMass, 1, 1), second.Id)
            << list->LastError.toStdString();
        EXPECT_EQ(column(second.Id, "CIEZAR_WJAZD"), dec(c.Entry));
        EXPECT_EQ(column(second.Id, "CIEZAR_WYJAZD"), dec(c.Exit));
        EXPECT_EQ(column(second.Id, "NETTO"), dec(c.Net));
        EXPECT_EQ(column(second.Id, "ZAMOWIONO"), dec(c.Ordered));
        EXPECT_EQ(column(second.Id, "WYSLANO"), dec(c.Sent));
        auto back = load(second.Id);
        EXPECT_EQ(back->Parts[0]->OrderedMass, dec(c.Ordered));
        EXPECT_EQ(back->Parts[0]->SentMass, dec(c.Sent));
        // The edit changed only the ordered and sent masses, so the net has to be the one from the
        // second weighing.
        EXPECT_EQ(back->GetNetMass(), dec(c.Net));
    }
}

} // namespace
