// The manual weighing entry window over a station database: its checks as tables of
// cases, what a stored manual weighing holds, the further weighing of a multiple
// weighing, the tare from the register, and a refused store that keeps the window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>

#include "core/vykResources.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/sidewin/frmWeightListAdd.h"
#include "weighing/support/SideWindowsFixture.h"
#include "weighing/vehicles/modVehicle.h"

// ---- the plate by the scale's kind --------------------------------------------

struct TPlateCase
{
    const char *Name;
    // The scale's kind, which decides both the longest plate allowed and whether an empty one is
    // accepted.
    int Kind;
    int Length;
    // The warning expected, or null when the plate is accepted. Holding a pointer means the text
    // is read when the test runs, not when the table is built.
    const QString *Refusal;
};

class ManualPlateCheck : public WeighingTest, public ::testing::WithParamInterface<TPlateCase>
{
};

TEST_P(ManualPlateCheck, ByScaleKind)
{
    const TPlateCase &c = GetParam();
    const QString m = TFormWeightListAdd::CheckPlate(c.Kind, QString(c.Length, QLatin1Char('W')));
    if (c.Refusal) {
        // If the resource text were empty, a refusal could not be told from an accepted plate, as
        // acceptance is an empty message.
        ASSERT_FALSE(c.Refusal->isEmpty());
        EXPECT_EQ(m, *c.Refusal);
    }
    else
        EXPECT_TRUE(m.isEmpty()) << m.toStdString();
}

// The lengths sit on both sides of each limit: 25 passes and 26 fails for kind 0, 30 passes and 31
// fails for kind 1. Kind 2 refuses 26 with the same text as kind 0. An empty plate is refused for
// kinds 0 and 1, each with its own text, but accepted for kind 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManualPlateCheck,
    ::testing::Values(TPlateCase{"Truck25", 0, 25, nullptr}, TPlateCase{"Truck26", 0, 26, &strtxtCarNbrTooLong},
                      TPlateCase{"TruckEmpty", 0, 0, &strtxtNoCarNbr}, TPlateCase{"Axle26", 2, 26, &strtxtCarNbrTooLong},
                      TPlateCase{"Rail30", 1, 30, nullptr}, TPlateCase{"Rail31", 1, 31, &strtxtTrainNbrTooLong},
                      TPlateCase{"RailEmpty", 1, 0, &strtxtNoTrainNbr}, TPlateCase{"CraneEmpty", 5, 0, nullptr}),
    [](const auto &info) { return std::string(info.param.Name); });

// ---- the typed net against gross and tare ---------------------------------------

struct TNetCase
{
    const char *Name;
    double Gross, Tare, Net;
    // Whether CheckNet should let the typed net through.
    bool Accepted;
};

class ManualNetCheck : public WeighingTest, public ::testing::WithParamInterface<TNetCase>
{
};

TEST_P(ManualNetCheck, NetIsGrossLessTare)
{
    const TNetCase &c = GetParam();
    QString m;
    EXPECT_EQ(TFormWeightListAdd::CheckNet(&opt(), TDecimal::FromDouble(c.Gross), TDecimal::FromDouble(c.Tare),
                                           TDecimal::FromDouble(c.Net), &m), c.Accepted) << m.toStdString();
    if (!c.Accepted) { // the warning names the check made
        // The bar is looked for because the check is on the absolute difference, written as |gross
        // - tare| in the warning.
        EXPECT_TRUE(m.contains(QStringLiteral("|"))) << m.toStdString();
    }
}

// The order of the masses does not matter: 12000 less 32000 still matches a net of 20000. The
// hundredths case needs exact decimals, 1000.25 less 500.12 being 500.13. There is no tolerance,
// so a net one kilogram off is refused. With gross and tare both zero there is nothing to compare
// and the net stands alone, but a gross of 5000 without a tare demands a net of 5000.
INSTANTIATE_TEST_SUITE_P(Cases, ManualNetCheck,
                         ::testing::Values(TNetCase{"Matches", 32000, 12000, 20000, true},
                                           TNetCase{"ReversedMatches", 12000, 32000, 20000, true},
                                           TNetCase{"Hundredths", 1000.25, 500.12, 500.13, true},
                                           TNetCase{"TypedOther", 32000, 12000, 19500, false},
                                           TNetCase{"KiloOff", 32000, 12000, 20001, false},
                                           TNetCase{"NetAlone", 0, 0, 7300, true},
                                           TNetCase{"GrossOnly", 5000, 0, 4000, false}),
                         [](const auto &info) { return std::string(info.param.Name); });

// ---- the window over the database -----------------------------------------------

class ManualEntryWindow : public SideWindowsTest
{
protected:
    void SetUp() override
    {
        SideWindowsTest::SetUp();
        // Both tables are emptied so that a count of zero later means the window stored nothing,
        // and no tare from elsewhere can be found.
        exec(QStringLiteral("delete from WAZENIA"));
        exec(QStringLiteral("delete from SAMOCHODY"));
        opt().CustomerTable->Active = true;
        // The customer field is shown but not required, which lets the tests store a weighing
        // without choosing a customer.
        opt().CustomerTable->Obligatory = false;
        opt().CustomerTable->Name = QStringLiteral("Kontrahent");
        for (auto &t : opt().DictionaryTables)
            t->Active = false;
        for (auto &i : opt().InfoFields)
            i->Active = false;
        opt().MassUnitIdx = 0;
        opt().ScaleDivisionIdx = 0;
        opt().CmpId = 1;
        opt().CompStationName = QStringLiteral("ST-1");
        dw = std::make_unique<TModuleDoubleWeight>(nullptr, &opt());
        // The hooks are shared by the whole program, so they are reset before one is set here and
        // again in TearDown. The lambda holds this fixture and must not outlive it.
        ManualEntryHooks() = TManualEntryHooks();
        ManualEntryHooks().ExportWeighing = [this](int, int id) { exported << id; };
    }
    void TearDown() override
    {
        ManualEntryHooks() = TManualEntryHooks();
        // The weighing module was built over the fixture's options, so it is released before the
        // base class takes its own things down.
        dw.reset();
        SideWindowsTest::TearDown();
    }
    // The base is the ID of the weighing that this one continues, or 0 for a weighing of its own.
    // Deletion on close is turned off because the unique_ptr owns the window; otherwise it would
    // be freed twice, and StoredId could not be read after a successful OK.
    std::unique_ptr<TFormWeightListAdd> window(int base = 0)
    {
        auto w = std::make_unique<TFormWeightListAdd>(nullptr, false, 0, -1, base, &opt(), dw.get());
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        return w;
    }
    // Fills gross and tare through the spin boxes, which makes the window work out the net. A test
    // that wants another net has to set it after this call.
    static void type(TFormWeightListAdd &w, const QString &plate, double gross, double tare)
    {
        w.EdtCarNbr->setText(plate);
        w.SeGross->setValue(gross);
        w.SeTare->setValue(tare);
    }
    int count() { return scalarInt(QStringLiteral("select count(*) from WAZENIA")); }
    // The column name is put straight into the SQL text, so it has to be a literal from the test.
    // The value comes back as text, and masses are turned into numbers before comparing so that
    // their formatting does not matter.
    QString col(int id, const char *c)
    {
        return scalar(QStringLiteral("select %1 from WAZENIA where ID = %2").arg(QLatin1String(c)).arg(id));
    }
    std::unique_ptr<TModuleDoubleWeight> dw;
    // IDs handed to the export hook, in the order of the calls.
    QList<int> exported;
};

// A manual weighing is stored as manual, with the masses typed and the date chosen.
TEST_F(ManualEntryWindow, StoredAsManualWithTheTypedValues)
{
    auto w = window();
    // Typed in lower case on purpose: the stored plate is expected in capitals.
    type(*w, QStringLiteral("wz 100"), 32000, 12000);
    EXPECT_EQ(w->SeNet->value(), 20000); // gross and tare give the net
    w->SeDeclared->setValue(19800);
    w->DtDate->setDate(QDate(2026, 3, 4));
    w->DtTime->setTime(QTime(7, 8, 9));
    ASSERT_TRUE(w->AkcOkExecute()) << warnings.join('|').toStdString() << errors.join('|').toStdString();
    EXPECT_EQ(questions, QStringList{strtxtAddWgtByHand});
    const int id = w->StoredId;
    ASSERT_GT(id, 0);
    EXPECT_EQ(col(id, "WAZENIE_RECZNE"), QStringLiteral("1"));
    EXPECT_EQ(col(id, "RODZ_WAZENIA"), QStringLiteral("3"));
    EXPECT_EQ(col(id, "REJESTRACJA_SAMOCHODU"), QStringLiteral("WZ 100"));
    EXPECT_EQ(col(id, "CIEZAR_WJAZD").toDouble(), 32000);
    EXPECT_EQ(col(id, "TARA_SAMOCHODU").toDouble(), 12000);
    EXPECT_EQ(col(id, "NETTO").toDouble(), 20000);
    EXPECT_EQ(col(id, "MASA_DEKLAROWANA").toDouble(), 19800);
    // Just the beginning is compared, so anything the database writes after the seconds is
    // ignored.
    EXPECT_TRUE(col(id, "DATA_WJAZD").startsWith(QStringLiteral("2026-03-04 07:08:09"))) << col(id, "DATA_WJAZD").toStdString();
    // The export has to be called exactly once, with the ID of the new row.
    EXPECT_EQ(exported, QList<int>{id});
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

// Mended: a net typed against gross and tare is refused with the check named.
TEST_F(ManualEntryWindow, TypedNetThatDisagreesIsRefused)
{
    auto w = window();
    type(*w, QStringLiteral("WZ 101"), 32000, 12000);
    // Set last, because entering gross or tare would fill in 20000 again.
    w->SeNet->setValue(19500);
    EXPECT_FALSE(w->AkcOkExecute());
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("|"))) << warnings[0].toStdString();
    // The net is checked before the operator is asked to confirm, so no question may have
    // appeared.
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->SeNet->value(), 19500); // the typed values stay
}

TEST_F(ManualEntryWindow, NetAloneIsStoredAsTyped)
{
    auto w = window();
    w->EdtCarNbr->setText(QStringLiteral("WZ 102"));
    // Gross and tare stay at zero, which is the case where CheckNet accepts the net as typed.
    w->SeNet->setValue(7300);
    ASSERT_TRUE(w->AkcOkExecute()) << warnings.join('|').toStdString() << errors.join('|').toStdString();
    EXPECT_EQ(col(w->StoredId, "NETTO").toDouble(), 7300);
    EXPECT_EQ(col(w->StoredId, "WAZENIE_RECZNE"), QStringLiteral("1"));
}

TEST_F(ManualEntryWindow, ZeroNetNamesTheMinimum)
{
    auto w = window();
    type(*w, QStringLiteral("WZ 103"), 12000, 12000);
    EXPECT_FALSE(w->AkcOkExecute());
    ASSERT_EQ(warnings.size(), 1);
    // Equal masses give a net of 0, which agrees with gross less tare, so the refusal has to come
    // from the minimum, and the warning must state it.
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("400")));
    EXPECT_EQ(count(), 0);
}

TEST_F(ManualEntryWindow, TonnesAreStoredAsKilograms)
{
    opt().MassUnitIdx = 2; // t
    auto w = window();
    type(*w, QStringLiteral("WZ 104"), 12.34, 2.34);
    // The masses are converted on storing: 12.34 t becomes 12340 kg, and the net of 10 t becomes
    // 10000 kg.
    ASSERT_TRUE(w->AkcOkExecute()) << warnings.join('|').toStdString() << errors.join('|').toStdString();
    EXPECT_EQ(col(w->StoredId, "CIEZAR_WJAZD").toDouble(), 12340);
    EXPECT_EQ(col(w->StoredId, "NETTO").toDouble(), 10000);
}

TEST_F(ManualEntryWindow, GrossRoundedToTheDivisionOnce)
{
    opt().ScaleDivisionIdx = 5; // 20 kg
    auto w = window();
    type(*w, QStringLiteral("WZ 105"), 32005, 12000);
    // With a division of 20, 32005 is no multiple and is corrected to 32000. The first OK stops
    // there so that the operator sees the changed value; the second finds nothing to correct and
    // stores it.
    EXPECT_FALSE(w->AkcOkExecute());
    EXPECT_EQ(warnings, QStringList{strtxtValCorrectionGross});
    EXPECT_EQ(w->SeGross->value(), 32000);
    EXPECT_TRUE(w->AkcOkExecute()) << warnings.join('|').toStdString();
}

// Mended: a store the core refuses is reported and the window keeps what was typed.
TEST_F(ManualEntryWindow, RefusedStoreKeepsTheWindowOpen)
{
    auto w = window();
    type(*w, QStringLiteral("WZ 106"), 5000, 12000); // the net is |gross - tare|, gross is not above the tare
    EXPECT_FALSE(w->AkcOkExecute());
    // The net of 7000 passes the window's own check, so the refusal comes from the store and is
    // reported as an error, not a warning.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_TRUE(exported.isEmpty());
}

TEST_F(ManualEntryWindow, NoOnTheQuestionStoresNothing)
{
    // The fixture answers the confirmation question with this value, so OK is declined although
    // the entries are valid.
    answer = false;
    auto w = window();
    type(*w, QStringLiteral("WZ 107"), 32000, 12000);
    EXPECT_FALSE(w->AkcOkExecute());
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ManualEntryWindow, TareOfVehicleAndTrailerFromTheRegister)
{
    opt().CmplWgt = true;
    TModuleVehicle vehicles(nullptr);
    vehicles.AddTare(QStringLiteral("CT 1"), false, 7000, 0);
    vehicles.AddTare(QStringLiteral("CT 1N"), false, 6000, 0);
    auto w = window();
    // Without a plate there is no vehicle's tare to fetch: said, the tare kept.
    w->SeTare->setValue(500);
    w->AkcTareExecute();
    EXPECT_EQ(warnings, QStringList{strtxtNoCarNbr});
    EXPECT_EQ(w->SeTare->value(), 500);
    warnings.clear();
    w->EdtCarNbr->setText(QStringLiteral("CT 1"));
    w->EdtTrailer->setText(QStringLiteral("CT 1N"));
    w->AkcTareExecute();
    // With CmplWgt on, the trailer's tare is added to the vehicle's: 7000 and 6000 give 13000.
    EXPECT_EQ(w->SeTare->value(), 13000);
    opt().MassUnitIdx = 2;
    w->AkcTareExecute();
    // The unit is read when the action runs, not when the window opens, so the same 13000 kg now
    // comes out as 13 t.
    EXPECT_DOUBLE_EQ(w->SeTare->value(), 13);
    opt().CmplWgt = false;
    opt().MassUnitIdx = 0;
    w->AkcTareExecute();
    // With CmplWgt off the trailer is left out even though its plate is still entered.
    EXPECT_EQ(w->SeTare->value(), 7000);
}

// A further weighing of a multiple weighing takes the base's vehicle, customer, type
// and date, locks them, and is linked to the base once stored.
TEST_F(ManualEntryWindow, FurtherWeighingOfAMultipleWeighing)
{
    TWeighingItem base(&opt());
    base.Reset(true);
    base.Parts[0]->InitTitlesFromOptions(opt());
    base.Parts[0]->CustomerId = 1;
    base.Parts[0]->CustomerCode = QStringLiteral("K1");
    base.Parts[0]->CustomerName = QStringLiteral("Rolnik");
    TWeighingRequest r;
    r.CompanyId = 1;
    r.ScaleNumber = 1;
    r.ScaleDbId = 1;
    r.ScaleKindLetter = QStringLiteral("S");
    r.CarNumber = QStringLiteral("BA 1");
    r.Mass = 30000;
    r.Tare = 10000;
    r.UserId = 1;
    r.WeighingTypeId = 1;
    // The base has to be stored first, since the window looks it up by its ID.
    const TWeighingStoreResult s = dw->DoSingleWeighing(base, r);
    ASSERT_TRUE(s.Stored) << s.Reason.toStdString();
    const QDateTime entry = DelphiToQDateTime(s.Date);
    auto w = window(s.Id);
    EXPECT_EQ(w->EdtCarNbr->text(), QStringLiteral("BA 1"));
    EXPECT_FALSE(w->EdtCarNbr->isEnabled());
    // Gross is locked here, so the operator enters the net directly, as the test does below.
    EXPECT_FALSE(w->SeGross->isEnabled());
    EXPECT_FALSE(w->CmbScale->isEnabled());
    EXPECT_TRUE(w->MemoCustomer->toPlainText().startsWith(QStringLiteral("K1\nRolnik")));
    // The extra second keeps the further weighing after its base in time.
    EXPECT_EQ(w->DtTime->time(), entry.addSecs(1).time()); // a single weighing: its entry plus one second
    w->SeNet->setValue(4000);
    w->SeDeclared->setValue(4100);
    ASSERT_TRUE(w->AkcOkExecute()) << warnings.join('|').toStdString() << errors.join('|').toStdString();
    EXPECT_EQ(col(w->StoredId, "REJESTRACJA_SAMOCHODU"), QStringLiteral("BA 1"));
    // The new row keeps its own net of 4000; the base's 20000 is not carried over with the vehicle
    // and customer.
    EXPECT_EQ(col(w->StoredId, "NETTO").toDouble(), 4000);
}
