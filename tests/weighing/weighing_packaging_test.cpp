// Packaging with a weighing in the weighing window: Ctrl+O opens the packaging window
// for the part of the chosen tab, a double click adds a piece taken, the side panel's
// containers page lists the part's lines, the store writes them with the weighing in
// its transaction, and they come back when the vehicle returns for its second weighing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

#include "core/vykResources.h"
#include "support/WindowDriver.h"
#include "weighing/frames/frameExt.h"
#include "weighing/sidewin/frmCustomMass.h"
#include "weighing/support/WeighingWindowFixture.h"
#include "weighing/window/frmBoxList.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;

namespace {

class WeighingPackaging : public WeighingWindowTest
{
protected:
    void SetUp() override
    {
        WeighingWindowTest::SetUp();
        DoubleWeightFrames() = TDoubleWeightFrames();
        SideFrameMakers() = TSideFrameMakers();
        RegisterPackageFrame();
        exec(QStringLiteral("delete from WAZENIA_OPAKOWANIA"));
        exec(QStringLiteral("delete from OPAKOWANIA"));
        exec(QStringLiteral("insert into OPAKOWANIA (ID_OPAKOWANIA, KOD, NAZWA, MASA, KONTENER) values "
                            "(1, 'EUR', 'Paleta EUR', 25, 0)"));
        exec(QStringLiteral("insert into OPAKOWANIA (ID_OPAKOWANIA, KOD, NAZWA, MASA, KONTENER) values "
                            "(2, 'SKR', 'Skrzynka', 2.5, 0)"));
        exec(QStringLiteral("insert into OPAKOWANIA (ID_OPAKOWANIA, KOD, NAZWA, MASA, KONTENER) values "
                            "(3, 'KP-1', 'Kontener', 0, 1)"));
        opt().Package = true;
        opt().IsWeighingManual = true;
    }
    void TearDown() override
    {
        delete window;
        SideFrameMakers() = TSideFrameMakers();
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
    TFramePackage *page() const { return qobject_cast<TFramePackage *>(window->FrameExt->PackageFrame()); }
    // Ctrl+O with the body run in the packaging window.
    void packaging(std::function<void(TFormBoxList *)> body)
    {
        bool opened = false;
        vyktest::OnNextModal<TFormBoxList>([&](TFormBoxList *f) {
            opened = true;
            body(f);
        });
        window->AkcOpak->trigger();
        EXPECT_TRUE(opened);
    }
    void manual(double mass)
    {
        vyktest::OnNextModal<TFormCustomMass>([mass](TFormCustomMass *f) {
            f->edtMass->setValue(mass);
            f->AkcOkExecute();
        });
        window->AkcWeighingManual->trigger();
    }
    QString lines(int id)
    {
        return scalar(QStringLiteral("select list(O.KOD || ':' || WO.LICZBA_SZTUK || ':' || WO.PRZYJETO_ZWROCONO, ',') "
                                     "from (select * from WAZENIA_OPAKOWANIA where ID_WAZENIA = %1 order by ID) WO "
                                     "join OPAKOWANIA O on O.ID_OPAKOWANIA = WO.ID_OPAKOWANIA")
                          .arg(id));
    }
    TFormDoubleWeight *window = nullptr;
};

TEST_F(WeighingPackaging, TheWindowListsKindsAndAddsPiecesTaken)
{
    make();
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(window->AkcOpak->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    packaging([](TFormBoxList *f) {
        ASSERT_EQ(f->GridBoxes->rowCount(), 2); // the container is no packaging kind
        EXPECT_EQ(f->GridBoxes->item(0, 0)->text(), QStringLiteral("EUR"));
        emit f->GridBoxes->cellDoubleClicked(0, 0);
        emit f->GridBoxes->cellDoubleClicked(0, 1);
        emit f->GridBoxes->cellDoubleClicked(1, 0);
        ASSERT_EQ(f->GridLines->rowCount(), 2);
        qobject_cast<QSpinBox *>(f->GridLines->cellWidget(1, 3))->setValue(4); // 4 crates returned
        f->AkcOkExecute();
    });
    const TBoxOper &b = window->Controller().Record().GetActivePart(0)->Boxes;
    ASSERT_EQ(b.Lines.size(), 2u);
    EXPECT_EQ(b.Lines[0].Taken, 2);
    EXPECT_EQ(b.Lines[1].Taken, 1);
    EXPECT_EQ(b.Lines[1].Returned, 4);
    // The side page lists them with the mass totals: 2 x 25 + 2.5 taken, 4 x 2.5 returned.
    EXPECT_EQ(page()->GridLines->rowCount(), 2);
    EXPECT_EQ(page()->LblTakenMass->text(),
              FormatText(strtxtWpackTakenMass, {opt().FormatMassWithUnit(-1, 52.5)}));
    EXPECT_EQ(page()->LblReturnedMass->text(),
              FormatText(strtxtWpackReturnedMass, {opt().FormatMassWithUnit(-1, 10)}));

    // Cancel changes nothing; a line emptied and OK drops it.
    packaging([](TFormBoxList *f) {
        f->DeleteSelectedLine();
        emit f->GridBoxes->cellDoubleClicked(1, 0);
        f->reject();
    });
    EXPECT_EQ(window->Controller().Record().GetActivePart(0)->Boxes.Lines.size(), 2u);
    packaging([](TFormBoxList *f) {
        qobject_cast<QSpinBox *>(f->GridLines->cellWidget(0, 2))->setValue(0);
        f->AkcOkExecute();
    });
    ASSERT_EQ(window->Controller().Record().GetActivePart(0)->Boxes.Lines.size(), 1u);
    EXPECT_EQ(page()->GridLines->rowCount(), 1);
}

TEST_F(WeighingPackaging, LinesAreStoredWithTheWeighingAndComeBackForTheSecond)
{
    make();
    window->EdtCarNbr->setText(QStringLiteral("PO 7007"));
    window->SetWeighingMode(ModeFirst, false);
    packaging([](TFormBoxList *f) {
        emit f->GridBoxes->cellDoubleClicked(0, 0);
        emit f->GridBoxes->cellDoubleClicked(0, 0);
        emit f->GridBoxes->cellDoubleClicked(0, 0);
        f->AkcOkExecute();
    });
    manual(32000);
    const int id = scalarInt(QStringLiteral("select max(ID) from WAZENIA where REJESTRACJA_SAMOCHODU = 'PO 7007'"));
    ASSERT_GT(id, 0) << errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines(id), QStringLiteral("EUR:3:1"));
    EXPECT_EQ(col(id, QStringLiteral("OBSL_OPAKOWAN")), QStringLiteral("1"));
    // Reset for the next vehicle: no lines shown.
    EXPECT_EQ(page()->GridLines->rowCount(), 0);
    EXPECT_TRUE(window->Controller().Record().GetActivePart(0)->Boxes.Lines.empty());

    // The vehicle returns: its lines come back; 2 pallets returned and crates taken.
    window->EdtCarNbr->setText(QStringLiteral("PO 7007"));
    window->AcceptVehicleNumber();
    ASSERT_EQ(window->Controller().LoadedFirstId, id);
    EXPECT_EQ(page()->GridLines->rowCount(), 1);
    packaging([](TFormBoxList *f) {
        ASSERT_EQ(f->GridLines->rowCount(), 1);
        EXPECT_EQ(qobject_cast<QSpinBox *>(f->GridLines->cellWidget(0, 2))->value(), 3);
        qobject_cast<QSpinBox *>(f->GridLines->cellWidget(0, 3))->setValue(2);
        emit f->GridBoxes->cellDoubleClicked(1, 0);
        f->AkcOkExecute();
    });
    // A container movement of the weighing stays as it is.
    window->Controller().Module()->AddContainerMovement(id, 3, 1);
    manual(12000);
    EXPECT_EQ(scalarInt(QStringLiteral("select RODZ_WAZENIA from WAZENIA where ID = %1").arg(id)), 2)
        << errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines(id), QStringLiteral("KP-1:1:1,EUR:3:1,EUR:2:0,SKR:1:1"));
}

TEST_F(WeighingPackaging, AFailedStoreLeavesNoLinesAndAnUnknownKindFailsTheStore)
{
    make();
    window->EdtCarNbr->setText(QStringLiteral("PO 8008"));
    window->SetWeighingMode(ModeFirst, false);
    packaging([](TFormBoxList *f) {
        emit f->GridBoxes->cellDoubleClicked(0, 0);
        f->AkcOkExecute();
    });
    // The kind is gone before the store: the whole weighing is refused, nothing half-stored.
    TBoxItem ghost = window->Controller().Record().GetActivePart(0)->Boxes.Lines[0];
    ghost.BoxId = 4711;
    window->Controller().Record().GetActivePart(0)->Boxes.Lines.push_back(ghost);
    manual(30000);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA where REJESTRACJA_SAMOCHODU = 'PO 8008'")), 0);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA_OPAKOWANIA")), 0);
    EXPECT_FALSE(errors.isEmpty());
}

TEST_F(WeighingPackaging, WithoutThePackageSettingCtrlOOpensNothing)
{
    opt().Package = false;
    make();
    window->AkcOpak->trigger(); // returns at once: no window opened
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(window->HasPackagingPage());
    // Nor is Ctrl+O offered where it has nothing to fill.
    EXPECT_FALSE(window->AkcOpak->isEnabled());
}

} // namespace
