// The weighing window's split parts: the tabs (one per part and the add tab), the add
// tab turning into a copy of the last part, the part limit, deleting a part, the split
// kind and unit, and a split weighing stored and loaded again through the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include "core/vykResources.h"
#include "core/widgets/frameWeight.h"
#include "support/WindowDriver.h"
#include "weighing/frames/frameWeightDiv.h"
#include "weighing/sidewin/frmCustomMass.h"
#include "weighing/support/WeighingWindowFixture.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;

namespace {

class WeighingParts : public WeighingWindowTest
{
protected:
    void SetUp() override
    {
        WeighingWindowTest::SetUp();
        DoubleWeightFrames() = TDoubleWeightFrames();
        opt().DivPercent = true;
        opt().DivPercentDefIdx = 0;
    }
    void TearDown() override
    {
        delete window;
        WeighingWindowTest::TearDown();
    }
    TFormDoubleWeight *make()
    {
        window = TFormDoubleWeight::Create(nullptr, &opt());
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_TRUE(window->IsReady()) << window->ConstructionError().toStdString();
        window->show();
        return window;
    }
    QStringList tabs() const
    {
        QStringList t;
        for (int i = 0; i < window->TabSetDivider->count(); ++i)
            t << window->TabSetDivider->tabText(i);
        return t;
    }
    static QString part(int n) { return FormatText(strtxtWeighingDivCaption, {n}); }
    TWeighingItem &record() { return window->Controller().Record(); }
    TFormDoubleWeight *window = nullptr;
};

TEST_F(WeighingParts, OnePartHasItsTabAndTheAddTabAndNoMenu)
{
    make();
    EXPECT_TRUE(window->TabSetDivider->isVisible());
    EXPECT_TRUE(window->pnlDivider->isVisible());
    EXPECT_EQ(tabs(), QStringList({part(1), strtxtWeighingDivAdd}));
    EXPECT_FALSE(window->DividerMenuOffered(0)); // only two tabs
    EXPECT_EQ(window->cmbDivider->itemText(0), QStringLiteral("%"));
    EXPECT_EQ(window->cmbDivider->itemText(1), opt().GetMassUnitName());
}

TEST_F(WeighingParts, TheAddTabBecomesACopyOfTheLastPartWithoutSplitAndDirt)
{
    make();
    window->FrameCustomer->Edt->setText(QStringLiteral("ACME"));
    window->FrmWeightDiv1->seMassValue->setValue(60);
    window->TabSetDivider->setCurrentIndex(1); // the add tab
    ASSERT_EQ(record().GetActivePartCount(), 2);
    EXPECT_EQ(tabs(), QStringList({part(1), part(2), strtxtWeighingDivAdd}));
    EXPECT_EQ(record().GetActivePart(0)->SplitValue, 60); // the part left got the fields
    EXPECT_EQ(record().GetActivePart(0)->CustomerName, QStringLiteral("ACME"));
    EXPECT_EQ(record().GetActivePart(1)->CustomerName, QStringLiteral("ACME"));
    EXPECT_EQ(record().GetActivePart(1)->SplitValue, 0);
    // The fields show the new part; the menu is offered over the chosen tab only.
    EXPECT_EQ(window->FrameCustomer->Edt->text(), QStringLiteral("ACME"));
    EXPECT_DOUBLE_EQ(window->FrmWeightDiv1->seMassValue->value(), 0);
    EXPECT_EQ(window->GetActivePartIndex(), 1);
    EXPECT_TRUE(window->DividerMenuOffered(1));
    EXPECT_FALSE(window->DividerMenuOffered(0));
    // Back to the first part: its values come back.
    window->FrameCustomer->Edt->setText(QStringLiteral("BETA"));
    window->TabSetDivider->setCurrentIndex(0);
    EXPECT_EQ(record().GetActivePart(1)->CustomerName, QStringLiteral("BETA"));
    EXPECT_EQ(window->FrameCustomer->Edt->text(), QStringLiteral("ACME"));
    EXPECT_DOUBLE_EQ(window->FrmWeightDiv1->seMassValue->value(), 60);
    EXPECT_EQ(record().GetActivePartCount(), 2);
}

TEST_F(WeighingParts, TheTenthPartLeavesNoAddTab)
{
    make();
    for (int n = 1; n < 9; ++n)
        window->TabSetDivider->setCurrentIndex(window->TabSetDivider->count() - 1);
    ASSERT_EQ(record().GetActivePartCount(), 9);
    EXPECT_EQ(window->TabSetDivider->count(), 10);
    window->TabSetDivider->setCurrentIndex(9);
    EXPECT_EQ(record().GetActivePartCount(), 10);
    EXPECT_EQ(window->TabSetDivider->count(), 10);
    EXPECT_EQ(window->TabSetDivider->tabText(9), part(10));
    // With the limit reached the last tab is a part: choosing it adds nothing.
    window->TabSetDivider->setCurrentIndex(0);
    window->TabSetDivider->setCurrentIndex(9);
    EXPECT_EQ(record().GetActivePartCount(), 10);
    EXPECT_EQ(window->TabSetDivider->count(), 10);
}

TEST_F(WeighingParts, DeletingPartsKeepsOrMovesTheChosenTab)
{
    make();
    const QStringList names{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            window->TabSetDivider->setCurrentIndex(i);
        window->FrameCustomer->Edt->setText(names[i]);
    }
    window->TabSetDivider->setCurrentIndex(0); // stores C into the third part
    ASSERT_EQ(record().GetActivePartCount(), 3);
    // The last of three: the new last part is chosen and shown.
    window->TabSetDivider->setCurrentIndex(2);
    window->AkcDivideDelete->trigger();
    EXPECT_EQ(tabs(), QStringList({part(1), part(2), strtxtWeighingDivAdd}));
    EXPECT_EQ(window->TabSetDivider->currentIndex(), 1);
    EXPECT_EQ(window->FrameCustomer->Edt->text(), QStringLiteral("B"));
    // The first of two: the tab keeps its place and now shows the next part.
    window->TabSetDivider->setCurrentIndex(0);
    window->AkcDivideDelete->trigger();
    EXPECT_EQ(tabs(), QStringList({part(1), strtxtWeighingDivAdd}));
    EXPECT_EQ(window->FrameCustomer->Edt->text(), QStringLiteral("B"));
    // The last part is never deleted.
    window->AkcDivideDelete->trigger();
    EXPECT_EQ(record().GetActivePartCount(), 1);
}

TEST_F(WeighingParts, AStoredPartMarkedDeletedHasNoTab)
{
    make();
    record().AddPart();
    record().AddPart();
    for (int i = 0; i < 3; ++i)
        record().Parts[size_t(i)]->Id = 100 + i;
    ASSERT_TRUE(record().DeletePart(1));
    window->RebuildDividerTabs(0);
    EXPECT_EQ(tabs(), QStringList({part(1), part(2), strtxtWeighingDivAdd}));
    EXPECT_TRUE(record().Parts[1]->Deleted);
    EXPECT_EQ(record().GetActivePart(1)->Id, 102); // tab 2 stands for the third part
}

TEST_F(WeighingParts, SplitValuesAreStoredInKgOrPercent)
{
    struct TCase
    {
        int Unit;      // 0 kg, 1 Mg, 2 t
        int Kind;      // 0 percent, 1 mass
        double Typed;
        double Stored; // kg or percent
    } cases[] = {{2, 1, 2.5, 2500}, {0, 1, 750, 750}, {1, 1, 1.25, 1250}, {2, 0, 40, 40}, {0, 0, 100, 100}};
    for (const TCase &c : cases) {
        opt().MassUnitIdx = c.Unit;
        make();
        window->cmbDivider->setCurrentIndex(c.Kind);
        EXPECT_EQ(window->FrmWeightDiv1->IsSplitByMass(), c.Kind == 1);
        window->FrmWeightDiv1->seMassValue->setValue(c.Typed);
        ASSERT_TRUE(window->StoreFieldsToPart(0));
        EXPECT_EQ(record().GetActivePart(0)->SplitValue, TDecimal::FromDouble(c.Stored)) << c.Unit << ' ' << c.Kind;
        EXPECT_FALSE(window->StoreFieldsToPart(1)); // no such part
        delete window;
        window = nullptr;
    }
}

TEST_F(WeighingParts, WithoutTheSplitFrameAPartGetsNoSplitAndNoDirt)
{
    opt().DivPercent = false;
    opt().ElemDirtActive = false;
    make();
    EXPECT_FALSE(window->TabSetDivider->isVisible());
    EXPECT_FALSE(window->pnlDivider->isVisible());
    EXPECT_EQ(window->GetActivePartIndex(), 0);
    record().GetActivePart(0)->SplitValue = 55;
    record().GetActivePart(0)->DirtMass = 12;
    ASSERT_TRUE(window->StoreFieldsToPart(0));
    EXPECT_EQ(record().GetActivePart(0)->SplitValue, 0);
    EXPECT_EQ(record().GetActivePart(0)->DirtMass, 0);
    EXPECT_EQ(record().GetActivePart(0)->DirtPercent, 0);
}

TEST_F(WeighingParts, ASplitFirstWeighingIsStoredAndComesBackWithItsTabs)
{
    opt().IsWeighingManual = true;
    make();
    window->EdtCarNbr->setText(QStringLiteral("PZ 4040"));
    window->SetWeighingMode(ModeFirst, false);
    window->FrmWeightDiv1->seMassValue->setValue(60);
    window->TabSetDivider->setCurrentIndex(1);
    window->FrmWeightDiv1->seMassValue->setValue(40);
    vyktest::OnNextModal<TFormCustomMass>([](TFormCustomMass *f) {
        f->edtMass->setValue(30000);
        f->AkcOkExecute();
    });
    window->AkcWeighingManual->trigger(); // the fields of the chosen tab go into its part
    ASSERT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA where REJESTRACJA_SAMOCHODU = 'PZ 4040'")), 2)
        << errors.join(QLatin1Char('|')).toStdString() << warnings.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select list(cast(WARTOSC_PODZIALU as integer), ',') from (select "
                                    "WARTOSC_PODZIALU from WAZENIA where REJESTRACJA_SAMOCHODU = 'PZ 4040' order by ID)")),
              QStringLiteral("60,40"));
    // Cleared for the next vehicle: one part again.
    EXPECT_EQ(tabs(), QStringList({part(1), strtxtWeighingDivAdd}));
    EXPECT_EQ(window->Controller().Record().GetActivePartCount(), 1);

    // The vehicle comes back: its two parts come back as two tabs.
    window->EdtCarNbr->setText(QStringLiteral("PZ 4040"));
    window->AcceptVehicleNumber();
    ASSERT_GT(window->Controller().LoadedFirstId, 0);
    EXPECT_EQ(tabs(), QStringList({part(1), part(2), strtxtWeighingDivAdd}));
    EXPECT_DOUBLE_EQ(window->FrmWeightDiv1->seMassValue->value(), 60);
    window->TabSetDivider->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(window->FrmWeightDiv1->seMassValue->value(), 40);
}

} // namespace
