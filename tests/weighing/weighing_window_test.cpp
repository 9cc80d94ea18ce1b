// The weighing window's widgets over the controller: a window whose building failed
// is neither shown nor able to weigh, the keys leave the desktop's own keys alone,
// the live reading of its scale (and only of its scale) with the expected net, and
// the mode panels.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QLabel>
#include <QLineEdit>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <stdexcept>

#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/frameWeight.h"
#include "dictionaries/frameCmpList.h"
#include "shell/MainActions.h"
#include "station/StationAssembly.h"
#include "weighing/sidewin/frmCustomMass.h"
#include "weighing/support/WeighingWindowFixture.h"
#include "weighing/window/PlateDropDown.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;

class WeighingWindowForm : public WeighingWindowTest
{
protected:
    void SetUp() override
    {
        WeighingWindowTest::SetUp();
        DoubleWeightFrames() = TDoubleWeightFrames();
    }
    void TearDown() override
    {
        DoubleWeightFrames() = TDoubleWeightFrames();
        delete window;
        WeighingWindowTest::TearDown();
    }
    TFormDoubleWeight *make()
    {
        window = TFormDoubleWeight::Create(nullptr, &opt());
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        return window;
    }
    TFormDoubleWeight *window = nullptr;
};

TEST_F(WeighingWindowForm, FailedBuildingIsNeitherShownNorWeighs)
{
    DoubleWeightFrames().BuildSideFrames = [](TFormDoubleWeight *, QWidget *) {
        throw std::runtime_error("side frames");
    };
    TFormDoubleWeight *w = make();
    EXPECT_FALSE(w->IsReady());
    EXPECT_EQ(w->ConstructionError(), QStringLiteral("side frames"));
    int starts = 0;
    w->Controller().Hooks.StartMeasurement = [&](int, int) { return ++starts > 0; };
    w->DoMeasure(RequestScale);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA")), 0);
    delete window;
    window = nullptr;

    // The main menu's action reports the failure and shows nothing (here without a main
    // window there are no station options either).
    AssembleStation();
    ASSERT_TRUE(WindowRegistry().IsRegistered(QStringLiteral("AkcDoubleWeight")));
    WindowRegistry().Open(QStringLiteral("AkcDoubleWeight"), nullptr);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(FormatText(strtxtWeighingWindowNotReady, {QString()}))) << errors[0].toStdString();
    EXPECT_TRUE(FormDoubleWeight.isNull());
}

TEST_F(WeighingWindowForm, KeysLeaveTheDesktopsKeysAlone)
{
    make();
    ASSERT_TRUE(window->IsReady()) << window->ConstructionError().toStdString();
    QList<QKeySequence> desktop{QKeySequence(Qt::ALT | Qt::Key_Tab)};
    for (int i = 0; i < 12; ++i) {
        desktop << QKeySequence(Qt::ALT | Qt::Key(Qt::Key_F1 + i));
        desktop << QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_F1 + i));
        desktop << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key(Qt::Key_F1 + i));
    }
    QList<QKeySequence> taken;
    for (QAction *a : window->actions()) {
        if (a->shortcut().isEmpty())
            continue;
        EXPECT_FALSE(desktop.contains(a->shortcut())) << a->objectName().toStdString();
        EXPECT_FALSE(taken.contains(a->shortcut())) << a->objectName().toStdString(); // no key twice
        taken << a->shortcut();
    }
    struct TKey
    {
        QAction *Action;
        QKeySequence Key;
    } keys[] = {{window->AkcCard[0], QKeySequence(Qt::SHIFT | Qt::Key_F1)},
                {window->AkcCard[3], QKeySequence(Qt::SHIFT | Qt::Key_F4)},
                {window->AkcDelCard[0], QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1)},
                {window->AkcDelCard[3], QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F4)},
                {window->AkcTaraFromTbl, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F10)},
                {window->AkcCarNbrList, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F11)},
                {window->AkcAddNewCustomer, QKeySequence(Qt::Key_F1)},
                {window->AkcAddNewTab[10], QKeySequence(Qt::Key_F12)},
                {window->AkcSetWeighingSingle, QKeySequence(Qt::CTRL | Qt::Key_3)}};
    for (const TKey &k : keys)
        EXPECT_EQ(k.Action->shortcut(), k.Key) << k.Action->objectName().toStdString();
}

TEST_F(WeighingWindowForm, LiveReadingOfItsScaleWithTheExpectedNet)
{
    make();
    ASSERT_TRUE(window->IsReady());
    window->show();
    window->EdtTara->setValue(12400);
    window->ShowLiveMass(1, 40000, QStringLiteral("40000 kg "));
    EXPECT_EQ(window->PnlNetto->text(), opt().FormatMass(-1, 27600));
    EXPECT_EQ(window->LblMeasure->palette().color(QPalette::Window), QColor(Qt::blue));
    window->ShowLiveMass(1, 10000, QStringLiteral("10000 kg "));
    EXPECT_EQ(window->PnlNetto->text(), opt().FormatMass(-1, 2400)); // without sign
    // Another scale's reading leaves the window as it is.
    window->ShowLiveMass(2, 5000, QStringLiteral("5000 kg "));
    EXPECT_EQ(window->LblMeasure->text(), QStringLiteral("10000 kg "));
    EXPECT_DOUBLE_EQ(opt().CurrentMass, 10000);
    // Valid, invalid, valid.
    window->ShowNoLiveMass(1);
    EXPECT_EQ(window->LblMeasure->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_TRUE(window->LblMeasure->text().isEmpty());
    EXPECT_DOUBLE_EQ(opt().CurrentMass, -10000);
    window->ShowLiveMass(1, 12000, QStringLiteral("12000 kg "));
    EXPECT_EQ(window->LblMeasure->palette().color(QPalette::Window), QColor(Qt::blue));
    EXPECT_EQ(window->LblMeasure->text(), QStringLiteral("12000 kg "));
}

TEST_F(WeighingWindowForm, ModePanelsFollowKeysAndTare)
{
    make();
    ASSERT_TRUE(window->IsReady());
    window->show();
    EXPECT_EQ(window->WeighingMode(), ModeNone);
    window->AkcSetWeighingFist->trigger(); // Ctrl+1
    EXPECT_EQ(window->WeighingMode(), ModeFirst);
    EXPECT_TRUE(window->pnlWeighingFirst->isChecked());
    window->AkcSetWeighingSingle->trigger(); // Ctrl+3
    EXPECT_EQ(window->WeighingMode(), ModeSingle);
    EXPECT_FALSE(window->pnlWeighingFirst->isChecked());
    // Without single weighings the single panel never takes the mode.
    opt().SingleWeight = false;
    window->SetWeighingMode(ModeSecond, false);
    window->SetWeighingMode(ModeSingle, false);
    EXPECT_EQ(window->WeighingMode(), ModeSecond);
    opt().SingleWeight = true;
    // A tare typed chooses the single weighing; the reset chooses none again.
    window->EdtTara->setValue(9000);
    EXPECT_EQ(window->WeighingMode(), ModeSingle);
    window->ClearData(true, true);
    EXPECT_EQ(window->WeighingMode(), ModeNone);
    EXPECT_DOUBLE_EQ(window->EdtTara->value(), 0);
}

TEST_F(WeighingWindowForm, ManualMassThroughTheManualValueWindow)
{
    opt().IsWeighingManual = true;
    make();
    ASSERT_TRUE(window->IsReady());
    window->show();
    window->EdtCarNbr->setText(QStringLiteral("PO 77"));
    window->EdtTara->setValue(8000);
    OnNextModal<TFormCustomMass>([](TFormCustomMass *f) {
        f->edtMass->setValue(21000);
        f->AkcOkExecute();
    });
    window->AkcWeighingManual->trigger();
    const int id = scalarInt(QStringLiteral("select max(ID) from WAZENIA"));
    ASSERT_GT(id, 0) << errors.join(QLatin1Char('|')).toStdString() << warnings.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(col(id, QStringLiteral("WAZENIE_RECZNE")).toInt(), 1);
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("CIEZAR_WJAZD")).toDouble(), 21000);
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("NETTO")).toDouble(), 13000);
    EXPECT_TRUE(window->EdtCarNbr->text().isEmpty()); // reset for the next vehicle
}

TEST_F(WeighingWindowForm, ARefusalShowsThePartAndTheFieldToCorrect)
{
    opt().DivPercent = true;
    opt().DictionaryTables[0]->Obligatory = true;
    make();
    ASSERT_TRUE(window->IsReady()) << window->ConstructionError().toStdString();
    window->show();
    ASSERT_TRUE(window->TabSetDivider->isVisibleTo(window));
    // The first part has its product, the second (added by its tab) has none.
    window->TabFrames[0]->SetValue(100, 0, QStringLiteral("Pszenica"), QStringLiteral("P1"), 0, 0);
    window->TabSetDivider->setCurrentIndex(1);
    window->TabFrames[0]->Clear();
    window->TabSetDivider->setCurrentIndex(0);
    window->EdtCarNbr->setText(QStringLiteral("PO 12"));
    int starts = 0;
    window->Controller().Hooks.StartMeasurement = [&](int, int) { return ++starts > 0; };
    window->DoMeasure(RequestScale);
    EXPECT_EQ(starts, 0);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("Produkt"))) << warnings[0].toStdString();
    // The second part is shown, its product field has the focus.
    EXPECT_EQ(window->TabSetDivider->currentIndex(), 1);
    QApplication::processEvents();
    EXPECT_EQ(window->focusWidget(), window->TabFrames[0]->Edt);

    // A plate refused focuses the plate.
    warnings.clear();
    window->TabSetDivider->setCurrentIndex(0);
    window->EdtCarNbr->clear();
    window->DoMeasure(RequestScale);
    ASSERT_EQ(warnings.size(), 1);
    QApplication::processEvents();
    EXPECT_EQ(window->focusWidget(), window->EdtCarNbr);
}

TEST_F(WeighingWindowForm, TheChosenOwnEnterpriseIsTheWeighings)
{
    exec(QStringLiteral("update or insert into LICENCJA (ID, NAZWA_FIRMY, ADRES, KOD_POCZTOWY) values "
                        "(2, 'Oddział Północ', 'ul. Portowa 1', '80-001 Gdańsk')"));
    opt().CmpId = 1;
    opt().ChooseCmp = true;
    make();
    ASSERT_TRUE(window->IsReady()) << window->ConstructionError().toStdString();
    window->show();
    ASSERT_TRUE(window->FrameCmpLst1);
    EXPECT_TRUE(window->FrameCmpLst1->CmbBoxCmp->isEnabled());
    EXPECT_EQ(window->FrameCmpLst1->GetSelectedCompanyId(), 1);
    window->FrameCmpLst1->SelectCompany(2);
    window->EdtCarNbr->setText(QStringLiteral("GD 2"));
    window->Controller().Hooks.StartMeasurement = [](int, int) { return true; };
    window->DoMeasure(RequestScale);
    opt().CurrentMass = 25000;
    ASSERT_TRUE(window->Controller().SaveMeasuredWeighing(window->Controller().MeasureKind(), 0, 0, false))
        << warnings.join(QLatin1Char('|')).toStdString() << errors.join(QLatin1Char('|')).toStdString();
    const int id = window->Controller().StoredId();
    EXPECT_EQ(col(id, QStringLiteral("ID_FIRMA_LICENCJA")).toInt(), 2);
    window->Controller().AfterWeighingSaved();
    window->Controller().FinishRequest();
    // The next vehicle starts at the station's own enterprise again.
    EXPECT_EQ(window->FrameCmpLst1->GetSelectedCompanyId(), 1);
    delete window;
    window = nullptr;

    // Without the choice the enterprise is shown but cannot be changed.
    opt().ChooseCmp = false;
    make();
    EXPECT_FALSE(window->FrameCmpLst1->CmbBoxCmp->isEnabled());
    exec(QStringLiteral("delete from LICENCJA where ID = 2"));
}

// At the second weighing the data of the first weighing take changes only with
// ChangeParams, and then the trailer has the focus; without it the customer and
// dictionary fields and their add-new commands are locked and the big button has the
// focus. A new weighing always takes changes, also when the loaded one is let go.
TEST_F(WeighingWindowForm, TheFirstWeighingsDataChangeAtTheSecondOnlyWithChangeParams)
{
    for (const bool change : {true, false}) {
        SCOPED_TRACE(change ? "ChangeParams on" : "ChangeParams off");
        opt().ChangeParams = change;
        make();
        ASSERT_TRUE(window->IsReady()) << window->ConstructionError().toStdString();
        window->show();
        const QString plate = change ? QStringLiteral("KR 1515") : QStringLiteral("KR 1516");
        window->EdtCarNbr->setText(plate);
        window->SetWeighingMode(ModeFirst, false);
        window->Controller().Hooks.StartMeasurement = [](int, int) { return true; };
        window->DoMeasure(RequestScale);
        opt().CurrentMass = 32000;
        ASSERT_TRUE(window->Controller().SaveMeasuredWeighing(window->Controller().MeasureKind(), 0, 0, false))
            << warnings.join(QLatin1Char('|')).toStdString() << errors.join(QLatin1Char('|')).toStdString();
        window->Controller().AfterWeighingSaved();
        window->Controller().FinishRequest();
        window->BtnWeight->setEnabled(window->AkcDoMeasure->isEnabled()); // as the measurement window's end does
        TFrmWeight *product = window->TabFrames[0];
        ASSERT_TRUE(product);
        const auto fieldsEnabled = [&](bool Enabled) {
            EXPECT_EQ(window->FrameCustomer->isEnabled(), Enabled);
            EXPECT_EQ(product->isEnabled(), Enabled);
            EXPECT_EQ(window->AkcAddNewCustomer->isEnabled(), Enabled);
            EXPECT_EQ(window->AkcAddNewTab[0]->isEnabled(), Enabled);
        };
        fieldsEnabled(true); // the next vehicle's new weighing

        // The vehicle comes back for its second weighing.
        window->EdtCarNbr->setText(plate);
        window->AcceptVehicleNumber();
        ASSERT_GT(window->Controller().LoadedFirstId, 0);
        fieldsEnabled(change);
        QApplication::processEvents();
        EXPECT_EQ(window->focusWidget(), change ? static_cast<QWidget *>(window->EdtTrailer)
                                                : static_cast<QWidget *>(window->BtnWeight))
            << (window->focusWidget() ? window->focusWidget()->objectName().toStdString() : std::string("none"));

        // The plate emptied and Esc: the loaded weighing is let go, the fields take changes.
        window->EdtCarNbr->clear();
        QTest::keyClick(window->EdtCarNbr, Qt::Key_Escape);
        EXPECT_EQ(window->Controller().LoadedFirstId, 0);
        fieldsEnabled(true);
        delete window;
        window = nullptr;
    }
}

// A station with big controls gets the window's large layout: the plate and trailer
// rows, the masses, the big button and the lookup fields in larger fonts; without it
// the window keeps its own sizes.
TEST_F(WeighingWindowForm, BigControlsEnlargeTheEntryRowsTheMassesAndTheButton)
{
    make();
    ASSERT_TRUE(window->IsReady()) << window->ConstructionError().toStdString();
    const int plate = window->EdtCarNbr->font().pointSize();
    const int button = window->BtnWeight->font().pointSize();
    const int field = window->FrameCustomer->Edt->font().pixelSize();
    delete window;
    window = nullptr;
    opt().IsBigControls = true;
    make();
    ASSERT_TRUE(window->IsReady()) << window->ConstructionError().toStdString();
    EXPECT_GE(window->EdtCarNbr->font().pointSize(), 14);
    EXPECT_GE(window->EdtTrailer->font().pointSize(), 14);
    EXPECT_GE(window->BtnWeight->font().pointSize(), 16);
    EXPECT_GE(window->PnlNetto->font().pointSize(), 12);
    EXPECT_EQ(window->FrameCustomer->Edt->font().pixelSize(), 14);
    EXPECT_GT(window->EdtCarNbr->font().pointSize(), plate);
    EXPECT_GT(window->BtnWeight->font().pointSize(), button);
    EXPECT_NE(window->FrameCustomer->Edt->font().pixelSize(), field);
    opt().IsBigControls = false;
}

// The code label stands beside the product only, and only with [Receipt] WithProductCode.
TEST_F(WeighingWindowForm, OnlyTheProductShowsItsCodeWhereTheStationAsks)
{
    opt().DictionaryTables[1]->Active = true;
    opt().DictionaryTables[1]->Name = QStringLiteral("Kierowca");
    for (const bool code : {false, true}) {
        opt().WithProductCode = code;
        make();
        ASSERT_TRUE(window->IsReady()) << window->ConstructionError().toStdString();
        window->show();
        ASSERT_TRUE(window->TabFrames[0] && window->TabFrames[1]);
        EXPECT_EQ(window->TabFrames[0]->lblCode->isVisible(), code) << code;
        EXPECT_FALSE(window->TabFrames[1]->lblCode->isVisible()) << code;
        delete window;
        window = nullptr;
    }
    opt().WithProductCode = false;
    opt().DictionaryTables[1]->Active = false;
}

// The enterprise row's tool bar: "Wyczyść dane" clears the window for the next vehicle,
// with "Zachowaj dane" ticked the entered data stay for it; "Minimalizuj" minimises.
TEST_F(WeighingWindowForm, TheEnterpriseRowClearsKeepsTheDataAndMinimises)
{
    make();
    ASSERT_TRUE(window->IsReady()) << window->ConstructionError().toStdString();
    window->show();
    ASSERT_TRUE(window->ToolBarCmp);
    EXPECT_EQ(window->ToolBarCmp->actions(),
              (QList<QAction *>{window->AkcClearData, window->AkcConstantData, window->AkcMinimize}));
    EXPECT_TRUE(window->ToolBarCmp->isVisibleTo(window));
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        window->EdtCarNbr->setText(QStringLiteral("KR 12"));
        window->FrameCustomer->SetValue(5, 0, QStringLiteral("ACME"), QStringLiteral("A1"), 0, 0);
        window->AkcConstantData->setChecked(keep);
        window->AkcClearData->trigger();
        EXPECT_TRUE(window->EdtCarNbr->text().isEmpty());
        EXPECT_EQ(window->FrameCustomer->Edt->text(), keep ? QStringLiteral("ACME") : QString());
    }
    window->AkcMinimize->trigger();
    EXPECT_TRUE(window->isMinimized());
}

TEST_F(WeighingWindowForm, DropDownsGoWhenTheProgramGoesToTheBackground)
{
    make();
    ASSERT_TRUE(window->IsReady());
    window->show();
    AssembleStation();
    window->ShowPlateDropDown();
    ASSERT_TRUE(window->PlateDropDown && window->PlateDropDown->isVisible());
    // The program is active: the list stays.
    WindowRegistry().RunIdleHandlers(true);
    EXPECT_TRUE(window->PlateDropDown->isVisible());
    WindowRegistry().RunIdleHandlers(false);
    EXPECT_FALSE(window->PlateDropDown->isVisible());
    // Without a weighing window the handler does nothing.
    delete window;
    window = nullptr;
    WindowRegistry().RunIdleHandlers(false);
}
