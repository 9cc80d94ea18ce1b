// The split-and-dirt row of a weighing part and the confirmation window before a
// measurement, offscreen over the station options (and the station database the
// weighing tests share): what they show for each station setting, the edit ranges
// and decimals as a table, the Enter order and focus colour, the values in kg in
// every mass unit, and the masses and nets the confirmation window shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/vykResources.h"
#include "shell/vykScaleOptions.h"
#include "weighing/frames/frameWeightDiv.h"
#include "weighing/frames/frmWndBeforeWgt.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/support/SideWindowsFixture.h"

// ---- the split-and-dirt row -------------------------------------------------------

class WeightDivFrame : public SideWindowsTest
{
protected:
    // Options a test depends on have to be set before this call, because Init reads them here. The
    // row has no parent and belongs to the returned pointer. A test that changes an option
    // afterwards calls Init again on the same row.
    std::unique_ptr<TFrmWeightDiv> frame()
    {
        auto f = std::make_unique<TFrmWeightDiv>();
        f->Init(&opt());
        return f;
    }
};

TEST_F(WeightDivFrame, SplitPanelOnlyWithSplitSupport)
{
    opt().DivPercent = false;
    auto f = frame();
    EXPECT_FALSE(f->IsSplitVisible());
    // The first edit follows the panels shown: with the split panel hidden the dirt mass edit
    // leads, with it shown the split value does. Code that moves focus into the row relies on
    // this.
    EXPECT_EQ(f->GetFirstEdit(), f->seDirtKg);
    EXPECT_EQ(f->lblDirtCaption->text(), QStringLiteral("ZANIECZYSZCZENIE"));
    EXPECT_EQ(f->lblUnit->text(), QStringLiteral("%"));
    EXPECT_EQ(f->lblUnit2->text(), opt().GetMassUnitName());

    // The second Init runs on a row already set up, so Init has to be repeatable and bring the
    // split panel back, not just hide it once.
    opt().DivPercent = true;
    f->Init(&opt());
    EXPECT_TRUE(f->IsSplitVisible());
    EXPECT_EQ(f->GetFirstEdit(), f->seMassValue);
    EXPECT_EQ(f->LblTitle->text(), QStringLiteral("WARTOŚĆ PODZIAŁU"));
}

TEST_F(WeightDivFrame, HumiditySwitchRenamesTheDirtPanel)
{
    opt().ImpurityAsHumidity = true;
    auto f = frame();
    // An empty resource text would equal an empty caption and let the comparison below pass
    // without showing anything, so the test stops here in that case.
    ASSERT_FALSE(strtxtHumidityLarge.isEmpty());
    EXPECT_EQ(f->lblDirtCaption->text(), strtxtHumidityLarge);
}

TEST_F(WeightDivFrame, InitAndClearZeroTheValues)
{
    opt().DivPercent = true;
    auto f = frame();
    // Each edit gets a value other than zero first, otherwise the zeros after Clear would prove
    // nothing.
    f->seMassValue->setValue(40);
    f->seDirtKg->setValue(120);
    f->seDirtPercent->setValue(2.5);
    f->Clear();
    EXPECT_EQ(f->seMassValue->value(), 0);
    EXPECT_EQ(f->seDirtKg->value(), 0);
    EXPECT_EQ(f->seDirtPercent->value(), 0);
}

struct TSplitEditCase
{
    // Becomes the suffix of the generated test name, so it has to be unique within the table and
    // made of letters, digits or underscores.
    const char *Name;
    // Index into the station's mass units: 0 is kg, 1 is Mg and 2 is t.
    int MassUnit;
    // True when the split is given as a mass, false when it is a percentage; this also decides
    // which unit text stands beside the edit.
    bool ByMass;
    bool Small;
    int Decimals;
    double Step;
    double Maximum;
};

class WeightDivSplitEdit : public WeightDivFrame, public ::testing::WithParamInterface<TSplitEditCase>
{
};

TEST_P(WeightDivSplitEdit, RangeDecimalsAndUnit)
{
    const TSplitEditCase &c = GetParam();
    opt().DivPercent = true;
    // The unit goes into the options before the row is built, and the split mode is applied after
    // Init, the same order in which the expected range is worked out.
    opt().MassUnitIdx = c.MassUnit;
    auto f = frame();
    f->SetSplitMode(c.ByMass, c.Small);
    EXPECT_EQ(f->seMassValue->decimals(), c.Decimals);
    EXPECT_DOUBLE_EQ(f->seMassValue->singleStep(), c.Step);
    EXPECT_DOUBLE_EQ(f->seMassValue->maximum(), c.Maximum);
    EXPECT_EQ(f->lblUnit->text(), c.ByMass ? opt().GetMassUnitName() : QStringLiteral("%"));
    // Nothing above the maximum is taken.
    f->seMassValue->setValue(c.Maximum + 1);
    // The spin box clamps instead of refusing: 101 typed in the percent case becomes 100, and
    // 1000000 in a mass case becomes 999999.
    EXPECT_DOUBLE_EQ(f->seMassValue->value(), c.Maximum);
    EXPECT_EQ(f->IsSplitByMass(), c.ByMass);
}

// A percentage ignores the small-scale flag: whole numbers up to 100 both times. In kg the flag
// matters, turning whole numbers with a step of 10 into two decimals with a step of 1. In Mg both
// rows expect three decimals and a step of 0.01, so the flag changes nothing there.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeightDivSplitEdit,
    ::testing::Values(TSplitEditCase{"Percent", 0, false, false, 0, 1, 100},
                      TSplitEditCase{"PercentOnSmallScale", 0, false, true, 0, 1, 100},
                      TSplitEditCase{"MassKg", 0, true, false, 0, 10, 999999},
                      TSplitEditCase{"MassKgSmallScale", 0, true, true, 2, 1, 999999},
                      TSplitEditCase{"MassMg", 1, true, false, 3, 0.01, 999999},
                      TSplitEditCase{"MassMgSmallScale", 1, true, true, 3, 0.01, 999999},
                      TSplitEditCase{"MassTonnes", 2, true, false, 2, 1, 999999}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(WeightDivFrame, HidingTheDirtPanelZeroesItsValues)
{
    auto f = frame();
    f->SetDirtVisible(true, false);
    f->seDirtKg->setValue(250);
    f->seDirtPercent->setValue(3);
    // Hiding has to zero the edits as well, or the 250 kg typed before would still come out of
    // GetDirtKg although the operator no longer sees it.
    f->SetDirtVisible(false, false);
    EXPECT_FALSE(f->IsDirtVisible());
    EXPECT_EQ(f->seDirtKg->value(), 0);
    EXPECT_EQ(f->seDirtPercent->value(), 0);
    EXPECT_EQ(f->GetDirtKg(), 0);
    // Shown again on a small-weighing scale with the kg unit: two decimals.
    f->SetDirtVisible(true, true);
    EXPECT_EQ(f->seDirtKg->decimals(), 2);
    // The decimals are set again on each call, so going back from a small scale to an ordinary one
    // drops from two to none.
    f->SetDirtVisible(true, false);
    EXPECT_EQ(f->seDirtKg->decimals(), 0);
}

TEST_F(WeightDivFrame, ValuesTravelInKilogramsInEveryUnit)
{
    opt().DivPercent = true;
    opt().MassUnitIdx = 1; // Mg
    auto f = frame();
    f->SetSplitMode(true, false);
    f->SetDirtVisible(true, false);
    // ShowValues takes kilograms and converts for display: with Mg set, 12500 becomes 12.5 and 350
    // becomes 0.35. The getters multiply back, so callers never deal with the display unit.
    f->ShowValues(12500, 350, TDecimal::FromString(QStringLiteral("1.5")));
    EXPECT_DOUBLE_EQ(f->seMassValue->value(), 12.5);
    EXPECT_DOUBLE_EQ(f->seDirtKg->value(), 0.35);
    EXPECT_EQ(f->GetSplitValue(), 12500);
    EXPECT_EQ(f->GetDirtKg(), 350);
    // The percentage has no unit and passes through unconverted. It is compared as a decimal, not
    // as a double.
    EXPECT_EQ(f->GetDirtPercent(), TDecimal::FromDouble(1.5));
    // A percentage split is taken as it stands.
    f->SetSplitMode(false, false);
    // Mg is still the unit here, so a conversion applied by mistake would show up as 0.04 in the
    // edit or 40000 from the getter instead of 40.
    f->ShowValues(40, 0, 0);
    EXPECT_EQ(f->GetSplitValue(), 40);
}

TEST_F(WeightDivFrame, ZeroButtonClearsTheSplitValueOnly)
{
    opt().DivPercent = true;
    auto f = frame();
    f->SetDirtVisible(true, false);
    f->seMassValue->setValue(60);
    f->seDirtKg->setValue(20);
    f->btnZero->click();
    EXPECT_EQ(f->seMassValue->value(), 0);
    // The dirt edit holds a value of its own so that a button clearing the whole row would be
    // caught.
    EXPECT_EQ(f->seDirtKg->value(), 20);
}

TEST_F(WeightDivFrame, DirtSumsLockTheDirtEdits)
{
    opt().MassUnitIdx = 2; // t
    auto f = frame();
    f->SetDirtVisible(true, false);
    // The sums come in kilograms like the other values, so 1250 shows as 1.25 in tonnes. The last
    // argument says whether the dirt edits stay open to typing; false locks them, and the later
    // call with true has to unlock them again.
    f->ShowDirtSums(1250, 0, false);
    EXPECT_DOUBLE_EQ(f->seDirtKg->value(), 1.25);
    EXPECT_FALSE(f->AreDirtEditsEnabled());
    f->ShowDirtSums(0, 0, true);
    EXPECT_TRUE(f->AreDirtEditsEnabled());
}

TEST_F(WeightDivFrame, EnterWalksTheEditsToTheNextControlAndSwallowsEscape)
{
    opt().DivPercent = true;
    QWidget w;
    // The row is a child of the window here and is freed with it, so it is not held in a smart
    // pointer as in the other tests.
    auto *f = new TFrmWeightDiv(&w);
    f->Init(&opt());
    f->SetDirtVisible(true, false);
    auto *next = new QLineEdit(&w);
    next->move(0, 60);
    // The control that Enter goes to from the last visible edit. It lies outside the row, so the
    // row has to be told about it.
    f->NextControl = next;
    w.resize(700, 120);
    w.show();
    w.activateWindow();
    // Keyboard focus is only dependable in an active window; without this wait focusWidget could
    // still be null in the checks below.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    f->seMassValue->setFocus();
    QApplication::processEvents();
    // The row paints its window colour differently while one of its edits has the focus. Pending
    // events are run first so that the change has been made.
    EXPECT_EQ(f->palette().color(QPalette::Window), TFrmWeightDiv::FocusFrameColor());
    QTest::keyClick(f->seMassValue, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->seDirtKg);
    // Return on the main keyboard and Enter on the keypad are separate Qt keys, and both have to
    // move on.
    QTest::keyClick(f->seDirtKg, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), f->seDirtPercent);
    QTest::keyClick(f->seDirtPercent, Qt::Key_Escape);
    // Escape must leave the focus where it is, and the Return that follows shows that the edit
    // still reacts to keys.
    EXPECT_EQ(QApplication::focusWidget(), f->seDirtPercent);
    QTest::keyClick(f->seDirtPercent, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), next);
    // Once the focus has left the row the highlight has to go, or two places on the form would
    // seem active.
    EXPECT_NE(f->palette().color(QPalette::Window), TFrmWeightDiv::FocusFrameColor());

    // Without the dirt panel the split edit hands over to the next control at once.
    f->SetDirtVisible(false, false);
    f->seMassValue->setFocus();
    QTest::keyClick(f->seMassValue, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), next);
}

TEST_F(WeightDivFrame, AlignEditsPutsTheFirstEditAtTheGivenLeft)
{
    opt().DivPercent = true;
    auto f = frame();
    f->SetDirtVisible(true, false);
    f->resize(800, 30);
    f->AlignEdits(200);
    EXPECT_EQ(f->seMassValue->x(), 200);
    // Everything is laid out around the given left edge. The zero button ends 2 pixels before the
    // edit at 200, the unit label starts 2 pixels after it, and the percentage edit stands 10
    // pixels beyond the second unit label.
    EXPECT_EQ(f->btnZero->x() + f->btnZero->width() + 2, 200);
    EXPECT_EQ(f->lblUnit->x(), 200 + f->seMassValue->width() + 2);
    EXPECT_EQ(f->seDirtPercent->x(), f->lblUnit2->x() + f->lblUnit2->width() + 10);

    opt().DivPercent = false;
    f->Init(&opt());
    // Without the split panel the dirt edit is the first one, so it takes the given position
    // itself; 180 differs from the earlier 200 to show that the layout is worked out again.
    f->AlignEdits(180);
    EXPECT_EQ(f->seDirtKg->x(), 180);
    EXPECT_EQ(f->lblUnit2->x(), 180 + f->seDirtKg->width() + 2);

    f->SetLargeFonts();
    EXPECT_EQ(f->seDirtKg->font().pointSize(), 14);
    EXPECT_EQ(f->lblDirtCaption->font().pointSize(), 14);
}

// ---- the confirmation window before a measurement ----------------------------------

class WndBeforeWeighing : public SideWindowsTest
{
protected:
    void SetUp() override
    {
        SideWindowsTest::SetUp();
        record = std::make_unique<TWeighingItem>(&opt());
        record->CarNumber = QStringLiteral("WX 12345");
        record->WeighingTypeText = QStringLiteral("PRZYJĘCIE");
        record->ScaleName = QStringLiteral("WAGA SAMOCHODOWA");
    }
    // The window is made on the heap and frees itself when closed, so callers keep it in a
    // QPointer and must not delete it. Tests that check masses set CurrentMass before calling
    // this, since the first reading shown comes from the options.
    TFormWndBeforeWgt *open(bool modal = true)
    {
        auto *w = new TFormWndBeforeWgt(nullptr, modal, record.get(), &opt());
        w->show();
        return w;
    }
    // Owned by the fixture, and it has to stay usable after the window is gone.
    std::unique_ptr<TWeighingItem> record;
};

TEST_F(WndBeforeWeighing, SingleWeighingWithAStoredTare)
{
    record->WeighingKind = TWeighingItem::KindSingle;
    record->VehicleTare = 10000;
    record->TareDate = QDateTimeToDelphi(QDateTime(QDate(2026, 3, 14), QTime(8, 30)));
    opt().CurrentMass = 12345.678;
    QPointer<TFormWndBeforeWgt> w = open();
    EXPECT_EQ(w->lblWgtTypeValue->text(), QStringLiteral("PRZYJĘCIE"));
    EXPECT_EQ(w->lblCarNbr->text(), QStringLiteral("WX 12345"));
    EXPECT_EQ(w->lblScaleName->text(), QStringLiteral("WAGA SAMOCHODOWA"));
    EXPECT_EQ(w->lblWgt1Caption->text(), strtxtFormWndBeforeWgt04);
    EXPECT_EQ(w->lblWgt2Caption->text(), strtxtFormWndBeforeWgt05);
    EXPECT_EQ(w->lblNetCaption->text(), strtxtFormWndBeforeWgt03);
    EXPECT_EQ(strtxtFormWndBeforeWgt04, QStringLiteral("Brutto"));
    // The net is rounded to hundredths: 12345.678 less 10000 is 2345.678, shown as 2345.68. The
    // gross row is still formatted from the unrounded reading.
    EXPECT_DOUBLE_EQ(w->ShownNet(), 2345.68);
    EXPECT_EQ(w->lblNetValue->text(), opt().FormatMassWithUnit(-1, 2345.68));
    EXPECT_EQ(w->lblWgt1Value->text(), opt().FormatMassWithUnit(-1, 12345.678));
    EXPECT_EQ(w->lblWgt2Value->text(), opt().FormatMassWithUnit(-1, 10000));
    // The information row names the day of the stored tare, and it appears because TareDate is
    // set; the manual measurement test covers a tare without a date.
    EXPECT_TRUE(w->lblInfo1->text().contains(QDate(2026, 3, 14).toString(FormatSettings().ShortDateFormat)))
        << w->lblInfo1->text().toStdString();
    w->close();
}

TEST_F(WndBeforeWeighing, SecondWeighingFollowsTheReading)
{
    record->WeighingKind = TWeighingItem::KindSecond;
    record->EntryMass = 32000;
    opt().MassUnitIdx = 1; // Mg
    opt().CurrentMass = 31000;
    QPointer<TFormWndBeforeWgt> w = open();
    EXPECT_EQ(w->lblWgt1Caption->text(), strtxtFormWndBeforeWgt01);
    EXPECT_EQ(w->lblWgt1Value->text(), opt().FormatMassWithUnit(-1, 32000));
    EXPECT_EQ(w->lblWgt2Value->text(), opt().FormatMassWithUnit(-1, 31000));
    // ShownNet stays in kilograms although the station shows Mg: 32000 less 31000 gives 1000, not
    // 1.
    EXPECT_DOUBLE_EQ(w->ShownNet(), 1000);
    w->ShowMass(12000.125);
    // A new reading recalculates the net: 32000 less 12000.125 is 19999.875, which rounds up to
    // 19999.88.
    EXPECT_DOUBLE_EQ(w->ShownNet(), 19999.88);
    EXPECT_EQ(w->lblNetValue->text(), opt().FormatMassWithUnit(-1, 19999.88));
    EXPECT_TRUE(w->lblInfo1->text().isEmpty());
    for (QLabel *l : {w->lblWgt2Caption, w->lblWgt2Value, w->lblNetCaption, w->lblNetValue})
        EXPECT_TRUE(l->isVisible()) << l->objectName().toStdString();
    w->close();
}

TEST_F(WndBeforeWeighing, FirstWeighingShowsTheMassWithoutANet)
{
    record->WeighingKind = TWeighingItem::KindFirst;
    opt().CurrentMass = 15000;
    QPointer<TFormWndBeforeWgt> w = open();
    EXPECT_EQ(w->lblWgt1Value->text(), opt().FormatMassWithUnit(-1, 15000));
    EXPECT_TRUE(w->lblWgt2Value->text().isEmpty());
    EXPECT_TRUE(w->lblNetValue->text().isEmpty());
    // A net of -1 stands for no net at all, which keeps it apart from a true net of zero.
    EXPECT_EQ(w->ShownNet(), -1);
    // Only the mass being weighed: no empty second-weighing and net rows.
    EXPECT_TRUE(w->lblWgt1Caption->isVisible());
    EXPECT_TRUE(w->lblWgt1Value->isVisible());
    for (QLabel *l : {w->lblWgt2Caption, w->lblWgt2Value, w->lblNetCaption, w->lblNetValue})
        EXPECT_FALSE(l->isVisible()) << l->objectName().toStdString();
    w->close();
}

TEST_F(WndBeforeWeighing, ManualMeasurementShowsTheTypedMass)
{
    record->WeighingKind = TWeighingItem::KindSingle;
    record->VehicleTare = 8000;
    record->MeasureMode = 1;
    record->PresetMass = 20000;
    // The live reading is set far from the typed mass so that a mix-up shows. With MeasureMode 1
    // the window has to use PresetMass, giving 20000 less 8000, or 12000.
    opt().CurrentMass = 5;
    QPointer<TFormWndBeforeWgt> w = open();
    EXPECT_EQ(w->lblWgt1Value->text(), opt().FormatMassWithUnit(-1, 20000));
    EXPECT_DOUBLE_EQ(w->ShownNet(), 12000);
    EXPECT_TRUE(w->lblInfo1->text().isEmpty()); // a tare without a date is not "from the database"
    w->close();
}

TEST_F(WndBeforeWeighing, NoValidReadingShowsNoMassAndNoNet)
{
    record->WeighingKind = TWeighingItem::KindSecond;
    record->EntryMass = 30000;
    opt().CurrentMass = TFormWndBeforeWgt::NoReadingMass;
    QPointer<TFormWndBeforeWgt> w = open();
    // No mass to confirm, and the row says why rather than standing empty.
    EXPECT_EQ(w->lblWgt2Value->text(), QStringLiteral("brak odczytu wagi"));
    EXPECT_EQ(w->lblWgt1Value->text(), opt().FormatMassWithUnit(-1, 30000));
    EXPECT_TRUE(w->lblNetValue->text().isEmpty());
    EXPECT_EQ(w->ShownNet(), -1);
    w->ShowMass(18000);
    // The window recovers when a reading arrives: 30000 less 18000 is 12000.
    EXPECT_DOUBLE_EQ(w->ShownNet(), 12000);
    // The reading goes away again: the net that no longer holds is cleared.
    w->ShowMass(TFormWndBeforeWgt::NoReadingMass);
    EXPECT_TRUE(w->lblNetValue->text().isEmpty());
    EXPECT_EQ(w->ShownNet(), -1);
    w->close();
}

TEST_F(WndBeforeWeighing, OkConfirmsAndAnyOtherEndRefuses)
{
    record->WeighingKind = TWeighingItem::KindFirst;
    // One way of ending the dialog and the result exec has to return for it.
    struct TEnd
    {
        const char *Name;
        std::function<void(TFormWndBeforeWgt *)> Do;
        int Result;
    };
    const TEnd ends[] = {
        {"Ok", [](TFormWndBeforeWgt *w) { w->BtnOk->click(); }, QDialog::Accepted},
        {"Cancel", [](TFormWndBeforeWgt *w) { w->BtnCancel->click(); }, QDialog::Rejected},
        {"Escape", [](TFormWndBeforeWgt *w) { QTest::keyClick(w, Qt::Key_Escape); }, QDialog::Rejected},
    };
    for (const TEnd &e : ends) {
        QPointer<TFormWndBeforeWgt> w = new TFormWndBeforeWgt(nullptr, true, record.get(), &opt());
        // The global pointer follows the window that is open and goes null again when that window
        // is freed.
        EXPECT_EQ(FormWndBeforeWgt.data(), w.data());
        // The action has to be registered before exec, because exec blocks until the dialog ends.
        OnNextModal<TFormWndBeforeWgt>([&e](TFormWndBeforeWgt *d) { e.Do(d); });
        EXPECT_EQ(w->exec(), e.Result) << e.Name;
        // The window frees itself when it closes; the caller's record stays.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull()) << e.Name;
        EXPECT_TRUE(FormWndBeforeWgt.isNull()) << e.Name;
        EXPECT_EQ(record->CarNumber, QStringLiteral("WX 12345"));
    }
}

TEST_F(WndBeforeWeighing, WithoutTheModalFlagOkJustClosesAndTheCallerKeepsItsRecord)
{
    record->WeighingKind = TWeighingItem::KindFirst;
    QPointer<TFormWndBeforeWgt> w = open(false);
    EXPECT_FALSE(w->IsModalFlag());
    w->BtnOk->click();
    // Deletion on close is deferred and would otherwise wait for the event loop, so it is
    // delivered by hand before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    // The window worked on its own copy: the caller's record outlives it unchanged.
    EXPECT_EQ(record->CarNumber, QStringLiteral("WX 12345"));
}
