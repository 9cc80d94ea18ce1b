// The service weighing and taring window: its refusals before a measurement, the
// taring stored as the vehicle's tare, the service weighing that stores nothing, and
// the measurement partners it puts in front of the others while it is open.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/vykConst.h"
#include "core/vykResources.h"
#include "scale/frmFormStability.h"
#include "shell/vykWeightClasses.h"
#include "weighing/sidewin/frmInwards.h"
#include "weighing/station/frmScaleProtect.h"
#include "weighing/support/SideWindowsFixture.h"

// Scale 1 starts out as a plain scale with position protection off, so a measurement is allowed by
// default and each test changes just the conditions it is about. Measurements and finish signals
// are caught by hooks and collected in the two lists at the end, which the tests compare with the
// expected modes.
class ServiceWindow : public SideWindowsTest
{
protected:
    void SetUp() override
    {
        SideWindowsTest::SetUp();
        exec(QStringLiteral("delete from SAMOCHODY"));
        exec(QStringLiteral("delete from KONTROLA_POLOZENIA"));
        opt().ScaleObjects[0]->Kind = 0;
        opt().ScaleObjects[0]->ProtocolCode = 0;
        opt().ScaleProtect->Active = false;
        opt().CmplWgt = false;
        opt().PrintOut = false;
        opt().KeepDevicesOpen = true; // nothing to close in a test
    }
    // The caller owns the window, so delete-on-close is switched off to prevent a second deletion.
    // The hooks are set before the window is shown and capture the fixture, so the window must not
    // outlive the test. Options that shape the window have to be set before this call.
    std::unique_ptr<TFormInwards> window(bool taring)
    {
        std::unique_ptr<TFormInwards> w(taring ? TFormInwards::CreateForTaring(nullptr, &opt())
                                               : TFormInwards::CreateForWeighing(nullptr, &opt()));
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->Hooks.StartMeasurement = [this](TWeightOpt *, int mode) { started << mode; };
        w->Hooks.SignalWeighingFinished = [this](int index, int kind) { signalled << kind; };
        w->show();
        return w;
    }
    void badPosition(bool deny)
    {
        TScaleProtect &p = *opt().ScaleProtect;
        p.Active = true;
        // With deny set, the operator's answer no longer matters; without it, a yes lets the
        // measurement start.
        p.DNAWgt = deny;
        p.Scales[0].Scl = true;
        p.Scales[0].Inputs[0].InS = true;
        p.Scales[0].Inputs[0].State = 1;
    }
    QList<int> started, signalled;
};

// Refusal points to the shared message text instead of copying it, so the text is read when the
// test runs. A null pointer marks a case that must start.
struct TStartCase
{
    const char *Name;
    bool Taring;
    int Kind;     // of scale 1
    int Protocol; // of scale 1
    QString Plate;
    const QString *Refusal; // none: the measurement starts
};

class ServiceStart : public ServiceWindow, public ::testing::WithParamInterface<TStartCase>
{
};

TEST_P(ServiceStart, RefusesOrStarts)
{
    const TStartCase &c = GetParam();
    opt().ScaleObjects[0]->Kind = quint8(c.Kind);
    opt().ScaleObjects[0]->ProtocolCode = quint8(c.Protocol);
    auto w = window(c.Taring);
    w->EdtCarNbr->setText(c.Plate);
    w->BtnWeight->click();
    if (c.Refusal) {
        // An empty expected text would make the comparison below meaningless, so it is ruled out
        // first.
        ASSERT_FALSE(c.Refusal->isEmpty());
        EXPECT_EQ(warnings, QStringList{*c.Refusal});
        EXPECT_TRUE(started.isEmpty());
    } else {
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('|').toStdString();
        // Service weighing and taring both start a measurement of mode 3, the mode that
        // SaveServiceReading later accepts.
        EXPECT_EQ(started, QList<int>{3});
    }
    // The button has to stay usable after a refusal, so that the operator can correct the plate
    // and try again.
    EXPECT_TRUE(w->BtnWeight->isEnabled());
}

// On a scale of kind 2 the service weighing is refused, while taring depends on the protocol: 30
// is refused and 60 is allowed. A plate of spaces counts as missing. The case names become test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceStart,
    ::testing::Values(TStartCase{"Service", false, 0, 0, QStringLiteral("WX 1"), nullptr},
                      TStartCase{"ServiceNoPlate", false, 0, 0, QStringLiteral("  "), &strtxtNoCarNbr},
                      TStartCase{"ServiceOnPads", false, 2, 60, QStringLiteral("WX 1"), &strtxtNoInwardsWdtForPodkl},
                      TStartCase{"TaringOnPads", true, 2, 30, QStringLiteral("WX 1"), &strtxtNoTaraWdtForPodkl},
                      TStartCase{"TaringOnAxlePads", true, 2, 60, QStringLiteral("WX 1"), nullptr},
                      TStartCase{"TaringNoPlate", true, 0, 0, QString(), &strtxtNoCarNbr},
                      TStartCase{"TaringRail", true, 1, 0, QStringLiteral("Wagon 31"), nullptr}),
    [](const auto &info) { return std::string(info.param.Name); });

// A badly placed vehicle is weighed only when the operator answers the question so.
TEST_F(ServiceWindow, BadPositionRefusesUnlessOverridden)
{
    badPosition(false);
    auto w = window(true);
    w->EdtCarNbr->setText(QStringLiteral("PO 1"));
    bool questioned = false;
    OnNextModal<TFormScaleProtect>([&](TFormScaleProtect *q) {
        questioned = true;
        EXPECT_TRUE(q->BtnYes->isVisible());
        q->BtnNo->click();
    });
    // The first click goes through the real question window and gets a No, which stops the
    // measurement without a warning.
    w->BtnWeight->click();
    EXPECT_TRUE(questioned);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('|').toStdString();
    EXPECT_TRUE(started.isEmpty());
    bool asked = false;
    // From here the hook answers in place of the question window. It is told that an override is
    // possible because the position was set up without the deny flag.
    w->Hooks.AskPositionOverride = [&](QWidget *, bool canOverride) {
        asked = true;
        EXPECT_TRUE(canOverride);
        return true;
    };
    w->BtnWeight->click();
    EXPECT_TRUE(asked);
    // The window remembers the override, because the entry for it is written later, when the
    // reading is saved.
    EXPECT_TRUE(w->PositionOverridden);
    EXPECT_EQ(started, QList<int>{3});

    // Taring with the position overridden: the tare, and one override entry of kind 4.
    opt().SetCurrentMass(14320);
    // The second argument ends up in the vehicle's DSD_NBR, and the current mass of 14320 becomes
    // its tare.
    ASSERT_TRUE(w->SaveServiceReading(3, 55)) << errors.join('|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select TARA from SAMOCHODY where NR_REJESTRACYJNY = 'PO 1'")).toDouble(), 14320);
    EXPECT_EQ(scalarInt(QStringLiteral("select DSD_NBR from SAMOCHODY where NR_REJESTRACYJNY = 'PO 1'")), 55);
    // Taring creates no weighing, so the entry has no weighing id; coalesce accepts both null and
    // 0 for that.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from KONTROLA_POLOZENIA where TYP_WAZENIA = 4 and "
                                       "coalesce(ID_WAZENIA, 0) = 0 and NR_POJAZDU = 'PO 1'")),
              1);
}

TEST_F(ServiceWindow, DeniedOverrideAlwaysRefuses)
{
    badPosition(true);
    auto w = window(false);
    // The hook would agree to the override, so a measurement starting here would mean that the
    // deny option had been overruled by the answer.
    w->Hooks.AskPositionOverride = [](QWidget *, bool canOverride) { return true; };
    w->EdtCarNbr->setText(QStringLiteral("PO 2"));
    w->BtnWeight->click();
    EXPECT_TRUE(started.isEmpty());
}

// A service weighing prints its receipt and stores nothing.
TEST_F(ServiceWindow, ServiceWeighingStoresNothing)
{
    opt().PrintOut = true;
    opt().CmpId = 3;
    auto w = window(false);
    w->EdtCarNbr->setText(QStringLiteral("GD 5"));
    QString printedPlate;
    TDecimal printedMass;
    int printedCompany = 0;
    w->Hooks.PrintInwardsTicket = [&](const QString &plate, int alibi, const TDecimal &mass, int company) {
        printedPlate = plate;
        printedMass = mass;
        printedCompany = company;
        return true;
    };
    // The weighing table may already hold rows, so the count is compared with the one taken here
    // and not with 0.
    const int weighings = scalarInt(QStringLiteral("select count(*) from WAZENIA"));
    opt().SetCurrentMass(-10000);
    EXPECT_FALSE(w->SaveServiceReading(3, 0)); // no valid reading
    opt().SetCurrentMass(23450);
    // The mass is valid by now, so this refusal is due to the mode alone.
    EXPECT_FALSE(w->SaveServiceReading(1, 0)); // only the service measurement counts
    ASSERT_TRUE(w->SaveServiceReading(3, 7));
    // Saving and the follow-up are separate calls, so the ticket and the finish signal are checked
    // after both have run.
    w->AfterWeighingSaved();
    EXPECT_EQ(printedPlate, QStringLiteral("GD 5"));
    EXPECT_EQ(printedMass, 23450);
    EXPECT_EQ(printedCompany, 3);
    EXPECT_EQ(signalled, QList<int>{3});
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA")), weighings);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from SAMOCHODY")), 0);
}

// Mended: a tare the database did not take is reported, not passed off as saved.
TEST_F(ServiceWindow, FailedTareStoreIsReported)
{
    auto w = window(true);
    // The length limit and the validator are lifted so that the overlong plate gets past the field
    // and the failure comes from the database.
    w->EdtCarNbr->setMaxLength(1000);
    w->EdtCarNbr->setValidator(nullptr);
    w->EdtCarNbr->setText(QString(260, QLatin1Char('X'))); // longer than the register takes
    opt().SetCurrentMass(9000);
    EXPECT_FALSE(w->SaveServiceReading(3, 0));
    ASSERT_EQ(errors.size(), 1);
    // LastTareId stays at 0, so nothing can take the failed taring for a stored one.
    EXPECT_EQ(w->LastTareId, 0);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from SAMOCHODY")), 0);
}

TEST_F(ServiceWindow, PlateByTheKindOfScaleOne)
{
    opt().ScaleObjects[0]->Kind = 1;
    {
        auto w = window(false);
        EXPECT_EQ(w->LblVehicleNbr->text(), strTXT_TRAIN_NUMBER);
        // Typing is used because QLineEdit does not run its validator on setText. For kind 1 the
        // plate stops at 30 characters and keeps its lower case.
        QTest::keyClicks(w->EdtCarNbr, QString(35, QLatin1Char('w')));
        EXPECT_EQ(w->EdtCarNbr->text(), QString(30, QLatin1Char('w')));
    }
    opt().ScaleObjects[0]->Kind = 0;
    opt().CarNbrNoSpaces = true;
    auto w = window(false);
    EXPECT_EQ(w->LblVehicleNbr->text(), strTXT_CAR_NUMBER);
    QTest::keyClicks(w->EdtCarNbr, QStringLiteral("ab 12 cd 3456789012345678901234")); // typed key by key
    // Spaces are dropped and do not use up the limit: the input has 28 characters without them,
    // and the first 25 remain, in capitals.
    EXPECT_EQ(w->EdtCarNbr->text(), QStringLiteral("AB12CD3456789012345678901"));
    opt().CarNbrNoSpaces = false;
}

// An empty display says why: scale 1 switched off (and where it is switched on), or no
// transmission from its indicator; a reading takes the reason away.
TEST_F(ServiceWindow, AnEmptyDisplaySaysWhy)
{
    const bool active = opt().Scales[0]->Active;
    for (bool taring : {false, true}) {
        SCOPED_TRACE(taring ? "taring" : "service weighing");
        opt().Scales[0]->Active = false;
        {
            // The inner scope closes this window before the scale is switched on, since the second
            // half needs a window opened with the scale active.
            auto w = window(taring);
            EXPECT_TRUE(w->LblInfo->text().startsWith(QStringLiteral("Waga nr 1 nie jest włączona")))
                << w->LblInfo->text().toStdString();
            EXPECT_TRUE(w->LblInfo->text().contains(QStringLiteral("„Miernik wagowy”")));
        }
        opt().Scales[0]->Active = true;
        auto w = window(taring);
        EXPECT_EQ(w->LblInfo->text(), strtxtWeighingNoTransmission);
        w->ShowLiveMass(1, 12000, QStringLiteral("12000 kg "));
        // An empty status clears the label here because a live mass has just arrived.
        w->ShowScaleStatus(1, QString(), 3);
        EXPECT_TRUE(w->LblInfo->text().isEmpty());
        w->ShowScaleStatus(1, QStringLiteral("Waga niestabilna"), 4);
        EXPECT_EQ(w->LblInfo->text(), QStringLiteral("Waga niestabilna"));
        w->ShowNoLiveMass(1);
        // The same empty status now brings the reason back, since the live mass is gone. The label
        // therefore depends on whether there is a reading and not just on the status text.
        w->ShowScaleStatus(1, QString(), 3);
        EXPECT_EQ(w->LblInfo->text(), strtxtWeighingNoTransmission);
        EXPECT_TRUE(w->LblMeasure->text().isEmpty());
    }
    // The switch belongs to the shared options, so the value saved at the start is put back.
    opt().Scales[0]->Active = active;
}

TEST_F(ServiceWindow, MeasurementPartnersWhileOpen)
{
    // The partners are reached through one shared pointer, which the window replaces while it
    // exists. The earlier value is kept to check that closing restores it.
    TStabilityPartners *before = StabilityPartners();
    {
        auto w = window(false);
        ASSERT_NE(StabilityPartners(), before);
        EXPECT_TRUE(StabilityPartners()->ServiceWindowOpen());
        EXPECT_FALSE(StabilityPartners()->WeighingWindowOpen());
        w->EdtCarNbr->setText(QStringLiteral("KR 9"));
        opt().SetCurrentMass(5000);
        // The reading is saved through the partners and not through the window itself, which shows
        // that such calls reach the window that is open.
        EXPECT_TRUE(StabilityPartners()->SaveServiceReading(3, 0));
        StabilityPartners()->ServiceClearVehicleNumber();
        EXPECT_TRUE(w->EdtCarNbr->text().isEmpty());
    }
    // Once the window is gone, the pointer must lead back to the earlier partners, or later calls
    // would reach a destroyed window.
    EXPECT_EQ(StabilityPartners(), before);
}
