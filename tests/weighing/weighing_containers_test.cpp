// Container weighings from the weighing window: a weighing of the container weighing
// type asks the container's code and name first (the window's container editor; a
// missing field is refused with a message), the store records the container, and
// after a second or single weighing the operator says whether it was taken or
// returned, which is stored as the container's movement.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>

#include "core/vykResources.h"
#include "core/widgets/frmWgtType.h"
#include "weighing/sidewin/frmCustomMass.h"
#include "weighing/support/WeighingWindowFixture.h"
#include "weighing/window/frmContainer.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;

namespace {

// Checks container weighings from the question before the measurement to the movement row stored
// after it. Two tests drive the controller with stubbed hooks: the fixture's flags decide what the
// hooks answer, and its counters show how often they were asked. The third opens the real weighing
// window and works its dialogs instead. Results are read from the database, where a movement links
// a weighing to a container.
class ContainerWeighing : public WeighingWindowTest
{
protected:
    // The table is emptied and the options are set after the base fixture, which provides the
    // database, the options and the controller. Weighing type 1 is made the container type so that
    // the prepared entries count as container weighings.
    void SetUp() override
    {
        WeighingWindowTest::SetUp();
        exec(QStringLiteral("delete from WAZENIA_OPAKOWANIA"));
        opt().WorkWithCointainer = true;
        opt().DefCointainer = 1; // the entries' weighing type
        // The flag is read at the time of the call, so a test can switch it between weighings.
        // Returning false stands for a cancelled editor, even though code and name are filled in.
        ctl->Hooks.ContainerData = [this](int, QString &code, QString &name) {
            ++asked;
            code = QStringLiteral("KP-7");
            name = QStringLiteral("Kontener 7 m3");
            return entered;
        };
        ctl->Hooks.ContainerMovement = [this](const QString &, bool &t) {
            ++moves;
            t = taken;
            return true;
        };
    }
    // The frames are shared state outside the fixture, so they are reset to keep one test's window
    // from reaching the next.
    void TearDown() override
    {
        DoubleWeightFrames() = TDoubleWeightFrames();
        WeighingWindowTest::TearDown();
    }
    // Counts the weighing's movements of container KP-7 in one direction: 1 is taken, 0 is
    // returned. Asking for both directions also shows that no row went the wrong way.
    int movements(int id, int takenFlag)
    {
        return scalarInt(QStringLiteral("select count(*) from WAZENIA_OPAKOWANIA WO join OPAKOWANIA O on "
                                        "O.ID_OPAKOWANIA = WO.ID_OPAKOWANIA where WO.ID_WAZENIA = %1 and "
                                        "O.KOD = 'KP-7' and WO.PRZYJETO_ZWROCONO = %2")
                             .arg(id)
                             .arg(takenFlag));
    }
    bool entered = true, taken = true;
    int asked = 0, moves = 0;
};

TEST_F(ContainerWeighing, ASingleWeighingStoresTheContainerAndItsMovement)
{
    struct TCase
    {
        bool Taken;
        bool Yes; // the operator's answer to the container question
        // Expected row counts for the two directions. In the last case the operator answers no, so
        // both are 0 although the hook would have said taken.
        int Taken1, Returned0;
    } cases[] = {{true, true, 1, 0}, {false, true, 0, 1}, {true, false, 0, 0}};
    for (const TCase &c : cases) {
        taken = c.Taken;
        answer = c.Yes;
        questions.clear();
        entry(QStringLiteral("WX 1234A"), ModeSingle, 8000);
        ctl->DoMeasure(RequestScale);
        ASSERT_TRUE(confirm(20000)) << errors.join(QLatin1Char('|')).toStdString();
        const int id = scalarInt(QStringLiteral("select max(ID) from WAZENIA"));
        // The count stays 1 through all three rounds: a known code reuses its container instead of
        // adding another.
        EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from OPAKOWANIA where KOD = 'KP-7' and KONTENER = 1")), 1);
        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(questions[0], FormatText(strtxtCointainerSaved, {QStringLiteral("Kontener 7 m3"),
                                                                   QStringLiteral("WX 1234A")}));
        EXPECT_EQ(movements(id, 1), c.Taken1) << c.Taken << c.Yes;
        EXPECT_EQ(movements(id, 0), c.Returned0) << c.Taken << c.Yes;
    }
}

TEST_F(ContainerWeighing, AFirstWeighingRecordsNoMovementAndOtherTypesAskNothing)
{
    entry(QStringLiteral("WX 1234A"), ModeFirst);
    ctl->DoMeasure(RequestScale);
    ASSERT_TRUE(confirm(20000));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(moves, 0);
    EXPECT_TRUE(questions.isEmpty());
    // Another weighing type: no container at all.
    entry(QStringLiteral("WX 99"), ModeFirst);
    // Set after entry(), which prepares the container type. Type 0 differs from the configured 1,
    // so the count of questions must stay at 1.
    ctl->Entry.WeighingTypeId = 0;
    ctl->DoMeasure(RequestScale);
    ASSERT_TRUE(confirm(21000));
    EXPECT_EQ(asked, 1);
    // The editor cancelled: nothing is weighed.
    entered = false;
    // The earlier weighings in this test are cleared from the list, so an empty list proves that
    // the cancelled one started nothing.
    started.clear();
    entry(QStringLiteral("WX 98"), ModeFirst);
    ctl->DoMeasure(RequestScale);
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(ContainerWeighing, TheWindowsContainerEditorNeedsCodeAndName)
{
    opt().IsWeighingManual = true;
    auto *w = TFormDoubleWeight::Create(nullptr, &opt());
    // The window must survive being closed, because the test deletes it itself at the end.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(w->IsReady());
    w->show();
    opt().DefCointainer = w->WgtTypeFrame->GetSelectedId(); // the window's weighing type
    w->EdtCarNbr->setText(QStringLiteral("PO 5"));
    w->EdtTara->setValue(6000);
    answer = true;
    bool refused = false;
    // The three dialog handlers are set up before the action is triggered, since the dialogs run
    // while trigger() has not yet returned.
    OnNextModal<TFormCustomMass>([](TFormCustomMass *m) {
        m->edtMass->setValue(16000);
        m->AkcOkExecute();
    });
    OnNextModal<TFormBoxEdit>([&](TFormBoxEdit *f) {
        f->EdtName->setText(QStringLiteral("Kontener A"));
        f->AkcAddContainerExecute(); // no code: refused, the editor stays
        // Still visible after the first attempt means that the missing code kept the editor open;
        // only then is the code filled in and accepted.
        refused = f->isVisible();
        f->EdtCode->setText(QStringLiteral("KA"));
        f->AkcAddContainerExecute();
    });
    // After the store: taken.
    OnNextModal<TFormBoxTakenRemove>([](TFormBoxTakenRemove *t) {
        EXPECT_TRUE(t->rbRemove->isChecked()); // returned is the default
        t->rbTaken->setChecked(true);
        t->AkcOkExecute();
    });
    w->AkcWeighingManual->trigger();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(warnings.join(QLatin1Char('|')).contains(QStringLiteral("Kod"))) << warnings.join(QLatin1Char('|')).toStdString();
    const int id = scalarInt(QStringLiteral("select max(ID) from WAZENIA"));
    ASSERT_GT(id, 0) << errors.join(QLatin1Char('|')).toStdString();
    // The row must carry the code typed at the second attempt and the direction 1, which shows
    // that the operator's choice replaced the default of returned.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA_OPAKOWANIA WO join OPAKOWANIA O on "
                                       "O.ID_OPAKOWANIA = WO.ID_OPAKOWANIA where WO.ID_WAZENIA = %1 and O.KOD = 'KA' "
                                       "and WO.PRZYJETO_ZWROCONO = 1")
                            .arg(id)),
              1);
    delete w;
}

} // namespace
