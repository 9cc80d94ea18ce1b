// Trains weighed in the weighing window with the station's wagon sets, the train
// indicator's wagon records coming in over its serial line: a train of the current set
// starts its wagons' first weighings and completes them on the way back; a train of no
// set is given to a set's wagons through the weighings-to-wagons window.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/vykResources.h"
#include "scale/ScaleTrans.h"
#include "scale/support/ScaleRigs.h"
#include "scale/support/ScaleTestSupport.h"
#include "shell/ReadingDistributor.h"
#include "station/StationAssembly.h"
#include "stock/StockRegistration.h"
#include "stock/wagonsets/frameComposition.h"
#include "stock/wagonsets/frmCompWeighingList.h"
#include "stock/wagonsets/modComposition.h"
#include "weighing/axles/WeighingWindowAxles.h"
#include "weighing/axles/frameTrainWeighing.h"
#include "weighing/axles/frmTrainDynamicWgt.h"
#include "weighing/frames/CompositionPanel.h"
#include "weighing/frames/frameExt.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/sidewin/frmTranzyt.h"
#include "weighing/support/TrainRecords.h"
#include "weighing/support/WeighingWindowFixture.h"
#include "weighing/window/frmDoubleWeight.h"
#include "weighlist/WeighListHooks.h"

using namespace weighwin;

namespace {

// Fixture that joins a real weighing window, a station database and a scale whose serial line ends
// in a pseudo-terminal. Tests build sets through the module, drive a weighing and then read the
// result back from SKLAD_WAZENIA and WAZENIA with linked(), so they check stored rows rather than
// what the window shows. Questions asked by the module are kept apart from those the base fixture
// collects.
class WagonTrains : public WeighingWindowTest
{
protected:
    void SetUp() override
    {
        WeighingWindowTest::SetUp();
        FormatSettings() = TFormatSettings::Polish();
        DoubleWeightFrames() = TDoubleWeightFrames();
        opt().IsCompositionEnabled = true;
        opt().PrintIn = false;
        opt().PrintOut = false;
        // Links and set states left in the database would otherwise mix into linked() and into the
        // choice of the current set.
        exec(QStringLiteral("delete from SKLAD_WAZENIA"));
        exec(QStringLiteral("update SKLADY set STATUS = 0"));
        module = new TModuleComposition(nullptr, &opt());
        ModuleComposition = module;
        // The lambda captures the fixture and reads finishSet when the question comes, so a test
        // can change the answer between two trains.
        module->Ask = [this](const QString &q) {
            moduleQuestions << q;
            return finishSet;
        };
        AssembleStation();
        distributor = std::make_unique<TReadingDistributor>(opt());
        ASSERT_TRUE(pty.ok());
        TScale &s = *opt().ScaleObjects[0];
        s.Kind = 1;
        // The line settings must be in place before Connect, which opens the slave end of the
        // pseudo-terminal; the assertion below stops the test if that did not work.
        vyktest::SetSerialLine(s, 42, pty.slavePath());
        s.Connect();
        ASSERT_TRUE(s.IsIndicatorConnected());
    }
    void TearDown() override
    {
        // The window goes first: its Distributor callback reads this fixture's distributor, which
        // is released further down together with the module.
        delete window;
        for (auto &s : opt().ScaleObjects)
            if (s)
                s->Disconnect();
        // These hooks are process-wide, so they are cleared here; left set, they would carry over
        // into the next test.
        TrainWeighingStore() = nullptr;
        TrainCompositionHooks() = TTrainCompositionHooks();
        TModuleDoubleWeight::StationAddWagonWeighing() = nullptr;
        TransitHooks().AssignToWagonSet = nullptr;
        WeighListCompositionPrinter() = nullptr;
        SideFrameMakers() = TSideFrameMakers();
        distributor.reset();
        delete module;
        WeighingWindowTest::TearDown();
    }
    // Returns the id of the new set. A current set takes two saves: the first with id 0 creates
    // the row, the second addresses it by the returned id and marks it.
    int newSet(const QString &name, bool current)
    {
        const int id = module->SaveComposition(0, name, QString(), 0, 0, 0, 1, QDateTime::currentDateTime(), false,
                                               false);
        if (current)
            module->SaveComposition(id, QString(), QString(), 0, 0, 0, 2, QDateTime::currentDateTime(), true, false);
        return id;
    }
    // Registers a card with the given plate and puts it into the set. The result is the id of the
    // wagon's entry in the set, not of the card; linked() expects this entry id.
    int addWagon(int set, const QString &number)
    {
        const int card = scalarInt(QStringLiteral("select gen_id(GEN_KARTY_ID, 1) from RDB$DATABASE"));
        exec(QStringLiteral("insert into KARTY (ID, NR_REJESTRACYJNY, USUNIETY) values (%1, '%2', 0)").arg(card).arg(number));
        return module->SaveWagon(0, set, card, 0, false);
    }
    TFormDoubleWeight *make()
    {
        window = TFormDoubleWeight::Create(nullptr, &opt());
        // TearDown deletes the window itself, so closing it must not delete it as well.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_TRUE(window->IsReady()) << window->ConstructionError().toStdString();
        window->Axles()->Distributor = [this] { return distributor.get(); };
        window->show();
        return window;
    }
    // A train of two wagons weighed in motion and saved.
    void weighTrain(const char *first, const char *second)
    {
        TScaleTrans &trans = *opt().ScaleObjects[0]->Trans;
        // The handler is registered before DoMeasure because the train window is modal and opens
        // inside that call. A record numbered 1 or 2 is a wagon and returns 1; the record numbered
        // 0 ends the train and returns 0, after which the train can be saved.
        OnNextModal<TFormTrainDynamicWgt>([&trans, first, second](TFormTrainDynamicWgt *w) {
            EXPECT_EQ(trans.OnTrainRecord(WagonRecord(1, " 100", first)), 1);
            EXPECT_EQ(trans.OnTrainRecord(WagonRecord(2, " 100", second)), 1);
            EXPECT_EQ(trans.OnTrainRecord(WagonRecord(0, " 300", "")), 0);
            w->BtnSave->click();
        });
        window->DoMeasure(RequestScale);
    }
    // "kind|plate|first mass|net" of the weighings linked to a wagon, by id.
    QStringList linked(int entry)
    {
        QStringList out;
        // The ids come back as one comma-separated string, for example "7,9". An entry without
        // weighings gives an empty string, and skipping empty parts turns that into an empty list
        // instead of a lookup with no id.
        for (const QString &id : scalar(QStringLiteral("select list(ID_WAZENIE, ',') from (select ID_WAZENIE from "
                                                       "SKLAD_WAZENIA where ID_SKLAD_ZESTAW = %1 order by ID_WAZENIE)")
                                            .arg(entry))
                                     .split(QLatin1Char(','), Qt::SkipEmptyParts))
            out << scalar(QStringLiteral("select RODZ_WAZENIA || '|' || REJESTRACJA_SAMOCHODU || '|' || "
                                         "cast(CIEZAR_WJAZD as integer) || '|' || coalesce(cast(NETTO as integer), 0) "
                                         "from WAZENIA where ID = %1")
                              .arg(id));
        return out;
    }

    vyktest::TPtyPair pty;
    std::unique_ptr<TReadingDistributor> distributor;
    TModuleComposition *module = nullptr;
    TFormDoubleWeight *window = nullptr;
    QStringList moduleQuestions;
    // The answer the module gets to its question; false keeps the set open.
    bool finishSet = false;
};

// The same two wagons pass twice. The first pass must open one weighing for each entry, the second
// must complete those rows and add none, which is why linked() is compared with a one-element list
// both times.
TEST_F(WagonTrains, ATrainOfTheCurrentSetStartsThenCompletesItsWagonsWeighings)
{
    const int set = newSet(QStringLiteral("Pociąg 1"), true);
    const int a = addWagon(set, QStringLiteral("TA-1")), b = addWagon(set, QStringLiteral("TA-2"));
    make();
    ICompositionPanel *panel = window->CompositionPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetSelectedCompositionId(), set);
    window->Axles()->TrainFrame->RbDynamic->click();
    ASSERT_TRUE(window->Axles()->TrainDynamic());

    // Wagons are matched to the set by position: the first record goes to TA-1, the second to
    // TA-2. The indicator's " 61.000" is stored as 61000.
    weighTrain(" 61.000", " 62.000");
    EXPECT_EQ(linked(a), QStringList{"1|TA-1|61000|0"});
    EXPECT_EQ(linked(b), QStringList{"1|TA-2|62000|0"});
    // Asked whether the set is finished: not yet.
    EXPECT_EQ(moduleQuestions, QStringList{strtxtFormTrainDynamicWgt_12});
    // A train of the current set is linked without the operator being asked anything by the
    // window.
    EXPECT_TRUE(questions.isEmpty()) << questions.join(QLatin1Char('|')).toStdString();

    // Back empty: the open first weighings are completed; now the set is finished.
    finishSet = true;
    // Net is the first mass less the second: 61000 - 21000 = 40000 and 62000 - 22500 = 39500. The
    // first mass stays in the row while its kind goes from 1 to 2.
    weighTrain(" 21.000", " 22.500");
    EXPECT_EQ(linked(a), QStringList{"2|TA-1|61000|40000"});
    EXPECT_EQ(linked(b), QStringList{"2|TA-2|62000|39500"});
    EXPECT_EQ(scalarInt(QStringLiteral("select STATUS from SKLADY where ID = %1").arg(set)), 0);
    // Its wagons' data sets are gone from the card register.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from KARTY K join SKLAD_ZESTAW Z on Z.ID_ZESTAW = K.ID "
                                       "where Z.ID_SKLAD = %1 and K.USUNIETY = 0")
                            .arg(set)),
              0);
}

// Covers the path where the link is made after saving, by the operator's choice in the list
// window.
TEST_F(WagonTrains, ATrainOfNoSetIsGivenToASetsWagonsAfterwards)
{
    // No current set with wagons: the panel's set has none, the train belongs to no set.
    const int set = newSet(QStringLiteral("Pociąg 2"), false);
    const int a = addWagon(set, QStringLiteral("TB-1")), b = addWagon(set, QStringLiteral("TB-2"));
    newSet(QStringLiteral("Pusty"), true);
    make();
    window->Axles()->TrainFrame->RbDynamic->click();
    // Stays false if the list window never opens or the set's name is not in its box, so the check
    // after the train catches both.
    bool paired = false;
    // Registered before the train is weighed, since this window opens while weighTrain is still
    // running.
    OnNextModal<TFormCompWeighingList>([&](TFormCompWeighingList *w) {
        // The current (empty) set comes first; the operator picks the train's set.
        for (int i = 0; i < w->CmbBoxComp->count(); ++i)
            if (w->CmbBoxComp->itemText(i) == QStringLiteral("Pociąg 2"))
                w->CmbBoxComp->setCurrentIndex(i);
        paired = w->GetSelectedCompositionId() == set;
        w->AkcOkExecute();
    });
    // Agrees to the question whether to assign the train, which is asked during weighTrain.
    answer = true;
    weighTrain(" 55.000", " 56.000");
    EXPECT_TRUE(paired);
    EXPECT_TRUE(questions.contains(strtxtFormTrainDynamicWgt_11)) << questions.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linked(a), QStringList{"1|TB-1|55000|0"});
    EXPECT_EQ(linked(b), QStringList{"1|TB-2|56000|0"});
}

TEST_F(WagonTrains, AWagonPutIntoAStaticWeighingIsLinkedToItsWeighing)
{
    const int set = newSet(QStringLiteral("Pociąg 3"), true);
    const int a = addWagon(set, QStringLiteral("TS-1"));
    addWagon(set, QStringLiteral("TS-2"));
    make();
    auto *panel = dynamic_cast<TFrameCompositionList *>(window->CompositionPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(window->Axles()->TrainDynamic());
    EXPECT_TRUE(panel->actInsertValues->isVisible());
    ASSERT_TRUE(panel->ControlsEnabled());
    // The insert action takes the grid's current row, so the row is checked first; otherwise a
    // wrong plate below would be hard to explain.
    ASSERT_EQ(panel->Grid->CurrentInt(QStringLiteral("ID")), a);
    panel->actInsertValues->trigger();
    EXPECT_EQ(window->EdtCarNbr->text(), QStringLiteral("TS-1"));
    // The replaced hook reports the measurement as started, and the test then saves and finishes
    // the request itself, in that order.
    window->Controller().Hooks.StartMeasurement = [](int, int) { return true; };
    window->SetWeighingMode(ModeFirst, false);
    window->DoMeasure(RequestScale);
    ASSERT_TRUE(window->Controller().SaveMeasuredWeighing(MeasureFirst, 0, 0, false));
    window->Controller().FinishRequest();
    // The plate put in from the set is enough to link the saved weighing to that wagon's entry.
    EXPECT_EQ(linked(a), QStringList{"1|TS-1|30000|0"});
    // A dynamic train hides "Wstaw wagon".
    window->Axles()->TrainFrame->RbDynamic->click();
    EXPECT_FALSE(panel->actInsertValues->isVisible());
}

} // namespace
