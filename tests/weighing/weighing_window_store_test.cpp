// The weighing window's store and what follows it, over a station database: a truck
// weighed in and out with the steps after each weighing in their order, a second
// weighing whose store fails (nothing after it runs, the record can be stored again),
// a manual mass stored as manual with one receipt, the tare saved after a weighing by
// the option without re-dating a stored tare, and a zero asked far from 0.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QTest>

#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "devices/cards/modCards.h"
#include "scale/ScaleTrans.h"
#include "weighing/station/modTicket.h"
#include "weighing/support/HeldTicketCounter.h"
#include "weighing/support/WeighingWindowFixture.h"

using namespace weighwin;

class WeighingStore : public WeighingWindowTest
{
protected:
    static void SetUpTestSuite()
    {
        WeighingWindowTest::SetUpTestSuite();
        // A second weighing of a plate listed here cannot be stored: the update raises.
        exec(QStringLiteral("create table TEST_FAIL_PLATES (PLATE varchar(30))"));
        exec(QStringLiteral("create trigger TR_TEST_SECOND_FAILS for WAZENIA before update as begin "
                            "if (new.RODZ_WAZENIA = 2 and exists (select 1 from TEST_FAIL_PLATES f "
                            "where f.PLATE = new.REJESTRACJA_SAMOCHODU)) then new.NETTO = 1 / 0; end"));
    }
    void SetUp() override
    {
        WeighingWindowTest::SetUp();
        exec(QStringLiteral("delete from TEST_FAIL_PLATES"));
        exec(QStringLiteral("delete from SAMOCHODY"));
    }
    int weighIn(const QString &plate, double mass)
    {
        entry(plate);
        ctl->DoMeasure(RequestScale);
        EXPECT_EQ(started.size(), 1);
        started.clear();
        EXPECT_TRUE(confirm(mass)) << errors.join(QLatin1Char('|')).toStdString();
        return scalarInt(QStringLiteral("select max(ID) from WAZENIA where REJESTRACJA_SAMOCHODU = '%1'").arg(plate));
    }
    // The plate entry of the returning vehicle: its open first weighing is loaded.
    void comeBack(int firstId, const QString &plate)
    {
        ASSERT_TRUE(ctl->LoadFirstWeighing(firstId));
        entry(plate, ModeSecond);
    }
};

TEST_F(WeighingStore, TruckWeighedInAndOut)
{
    opt().PrintIn = true;
    opt().PrintOut = true;
    opt().PrintAuto = true;
    const int id = weighIn(QStringLiteral("WX 1234A"), 41230);
    ASSERT_GT(id, 0);
    EXPECT_EQ(col(id, QStringLiteral("RODZ_WAZENIA")).toInt(), 1);
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("CIEZAR_WJAZD")).toDouble(), 41230);
    EXPECT_EQ(ctl->Steps, QStringList({"store", "receipt", "lights", "reset", "transit"}));
    EXPECT_EQ(printed, QList<int>{id});
    EXPECT_TRUE(exported.isEmpty()); // a first weighing is never exported
    EXPECT_TRUE(ctl->Record().CarNumber.isEmpty()); // the window is clear for the next vehicle

    comeBack(id, QStringLiteral("WX 1234A"));
    ctl->DoMeasure(RequestScale);
    ASSERT_EQ(started, QList<int>{MeasureSecond});
    ASSERT_TRUE(confirm(14590, 321)) << errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(col(id, QStringLiteral("RODZ_WAZENIA")).toInt(), 2);
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("CIEZAR_WYJAZD")).toDouble(), 14590);
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("NETTO")).toDouble(), 26640);
    EXPECT_EQ(ctl->Steps, QStringList({"store", "receipt", "export", "lights", "reset", "transit"}));
    EXPECT_EQ(printed, QList<int>({id, id}));
    EXPECT_EQ(exported, QList<int>{id});
    EXPECT_EQ(signalled, QList<int>({id, id}));
    EXPECT_EQ(ctl->LoadedFirstId, 0);
}

// Another station holds the numbering past its time-out: the weighing is stored, the
// operator is told that it waits for its ticket number, and no receipt is printed
// without it; the next weighing numbers both in their order.
TEST_F(WeighingStore, AWeighingWaitingForItsNumberIsToldAndPrintsNoReceipt)
{
    opt().PrintIn = true;
    opt().PrintAuto = true;
    vyktest::THeldNumbering other(module->ConnectionVykDB->Params);
    const int id = weighIn(QStringLiteral("WX 7001"), 32000);
    other.Release();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(col(id, QStringLiteral("NR_WAZENIA")).isEmpty());
    EXPECT_TRUE(printed.isEmpty());
    ASSERT_EQ(warnings.size(), 1) << warnings.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(warnings[0].startsWith(strtxtWeighingNumberPending.left(20))) << warnings[0].toStdString();
    warnings.clear();

    const int next = weighIn(QStringLiteral("WX 7002"), 31000);
    ASSERT_GT(next, 0);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(printed, QList<int>{next});
    EXPECT_FALSE(col(id, QStringLiteral("NR_WAZENIA")).isEmpty());
    EXPECT_FALSE(col(next, QStringLiteral("NR_WAZENIA")).isEmpty());
}

// With the control module's program 7 its lights show every vehicle weighed in the
// window that it is weighed (all four on until it has left the scale); another program's
// lights are not the window's.
TEST_F(WeighingStore, TheControlModulesLightsShowTheWeighedVehicle)
{
    TDadeCard &module = *opt().DadeCard;
    module.Active = true;
    const struct
    {
        int Program;
        int Light;
    } cases[] = {{7, 3}, {11, 0}};
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Program);
        module.ProgramCode = c.Program;
        module.LightState = 0;
        ASSERT_GT(weighIn(QStringLiteral("LU %1").arg(++n), 38000), 0);
        EXPECT_EQ(module.LightState, c.Light);
        EXPECT_EQ(ctl->Steps.contains(QStringLiteral("module")), c.Program == 7);
    }
    module.Active = false;
    module.ProgramCode = 0;
}

// A wagon weighed on a scale that weighs for wagon sets is stored, but its receipt is
// the set's: the window prints none.
TEST_F(WeighingStore, AWagonOfASetIsStoredWithoutTheWindowsReceipt)
{
    opt().PrintIn = true;
    opt().PrintAuto = true;
    for (const bool composition : {false, true}) {
        SCOPED_TRACE(composition);
        ctl->Facts.CompositionScale = [composition] { return composition; };
        printed.clear();
        const int id = weighIn(composition ? QStringLiteral("WAGON 2") : QStringLiteral("WAGON 1"), 61000);
        ASSERT_GT(id, 0);
        if (composition)
            EXPECT_TRUE(printed.isEmpty());
        else
            EXPECT_EQ(printed, QList<int>{id});
    }
}

TEST_F(WeighingStore, FailedSecondStoreStopsEverythingAfterIt)
{
    opt().PrintOut = true;
    opt().PrintAuto = true;
    const int id = weighIn(QStringLiteral("KR 777"), 40000);
    printed.clear();
    exported.clear();
    signalled.clear();
    exec(QStringLiteral("insert into TEST_FAIL_PLATES values ('KR 777')"));

    comeBack(id, QStringLiteral("KR 777"));
    ctl->DoMeasure(RequestScale);
    ASSERT_EQ(started, QList<int>{MeasureSecond});
    EXPECT_FALSE(confirm(15000));
    // The operator sees why; no receipt, export, lights or reset follow.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(FormatText(strtxtWeighingNotStored, {QString()}))) << errors[0].toStdString();
    EXPECT_EQ(ctl->Steps, QStringList({"store", "transit"}));
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(exported.isEmpty());
    EXPECT_TRUE(signalled.isEmpty());
    EXPECT_EQ(ctl->StoredId(), 0);
    EXPECT_EQ(col(id, QStringLiteral("RODZ_WAZENIA")).toInt(), 1);
    // The record stays loaded and is stored at the next try.
    EXPECT_EQ(ctl->LoadedFirstId, id);
    EXPECT_FALSE(ctl->Record().IsStored);
    exec(QStringLiteral("delete from TEST_FAIL_PLATES"));
    started.clear();
    ctl->DoMeasure(RequestScale);
    ASSERT_EQ(started, QList<int>{MeasureSecond});
    EXPECT_TRUE(confirm(15000));
    EXPECT_EQ(col(id, QStringLiteral("RODZ_WAZENIA")).toInt(), 2);
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("NETTO")).toDouble(), 25000);
    EXPECT_EQ(printed, QList<int>{id});
}

TEST_F(WeighingStore, ManualMassStoredAsManualWithOneReceipt)
{
    opt().IsWeighingManual = true;
    opt().PrintOut = true;
    opt().PrintAuto = true;
    opt().CurrentMass = 3000; // the scale shows something else
    int asked = 0;
    ctl->Hooks.ManualValue = [&](int kind, int mode, int, TManualValue &v) {
        ++asked;
        EXPECT_EQ(kind, MeasureSingle);
        EXPECT_EQ(mode, RequestManualMass);
        v.Mass = 23450;
        return true;
    };
    entry(QStringLiteral("PO 55"), ModeNone, 8450);
    ctl->DoMeasure(RequestManualMass);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(started.isEmpty()); // no measurement window for a typed mass
    const int id = scalarInt(QStringLiteral("select max(ID) from WAZENIA"));
    ASSERT_GT(id, 0) << errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(col(id, QStringLiteral("WAZENIE_RECZNE")).toInt(), 1);
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("CIEZAR_WJAZD")).toDouble(), 23450);
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("NETTO")).toDouble(), 15000);
    EXPECT_EQ(printed, QList<int>{id});
    // A cancelled manual-value window stores nothing.
    ctl->Hooks.ManualValue = [](int, int, int, TManualValue &) { return false; };
    entry(QStringLiteral("PO 56"), ModeNone, 8450);
    ctl->DoMeasure(RequestManualMass);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA")), 1);
}

// A typed mass whose store must try again (another station holds the ticket counter):
// the request goes on after the call, from the event loop, once the store has ended.
// Meanwhile the window is told to take its controls away, and no second request,
// store, reset or loaded first weighing gets through; then the weighing is stored
// once, with its steps, and the window gets its controls back.
TEST_F(WeighingStore, AManualMassWhoseStoreTriesAgainGoesOnWhenItHasEnded)
{
    opt().IsWeighingManual = true;
    opt().PrintOut = true;
    opt().PrintAuto = true;
    ctl->Hooks.ManualValue = [&](int, int, int, TManualValue &v) {
        v.Mass = 23450;
        return true;
    };
    QList<bool> told;
    ctl->Hooks.StoreRunning = [&](bool Running) { told << Running; };
    int tries = 0;
    vyktest::HoldTicketCounter(*ctl->Module(), tries, 4);
    entry(QStringLiteral("PO 77"), ModeNone, 8450);
    ctl->DoMeasure(RequestManualMass);
    ASSERT_TRUE(ctl->Storing()) << errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(told, QList<bool>{true});
    EXPECT_TRUE(ctl->Steps.isEmpty());
    // Everything else the window could ask for meanwhile.
    entry(QStringLiteral("PO 78"), ModeNone, 8450);
    ctl->DoMeasure(RequestManualMass);
    EXPECT_FALSE(ctl->SaveMeasuredWeighing(MeasureSingle, 0, 0, true));
    ctl->ClearData(true);
    EXPECT_EQ(ctl->Record().CarNumber, QStringLiteral("PO 77"));
    EXPECT_FALSE(ctl->LoadFirstWeighing(1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ctl->Storing(); }, 10000));
    ctl->Module()->CompleteInTransaction = nullptr;
    EXPECT_EQ(tries, 4);
    EXPECT_EQ(told, QList<bool>({true, false}));
    const int id = scalarInt(QStringLiteral("select max(ID) from WAZENIA"));
    ASSERT_GT(id, 0) << errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA")), 1);
    EXPECT_EQ(col(id, QStringLiteral("REJESTRACJA_SAMOCHODU")), QStringLiteral("PO 77"));
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("CIEZAR_WJAZD")).toDouble(), 23450);
    EXPECT_EQ(printed, QList<int>{id});
    EXPECT_EQ(ctl->Steps.first(), QStringLiteral("store"));
    EXPECT_EQ(ctl->Steps.last(), QStringLiteral("transit"));
    EXPECT_TRUE(ctl->Record().CarNumber.isEmpty()); // reset for the next vehicle
    // The next request runs again.
    entry(QStringLiteral("PO 79"), ModeNone, 8450);
    ctl->DoMeasure(RequestManualMass);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA")), 2);
}

// The window goes while its store waits between its tries (the program ends): the
// station's store module gives the store up, its next try never runs, nothing is
// written and the module takes the next store.
TEST_F(WeighingStore, AControllerGoneWhileItsStoreWaitsLeavesNothingBehind)
{
    TModuleDoubleWeight module(nullptr, &opt());
    struct TDropFirst
    {
        std::unique_ptr<TWeighingController> &Controller;
        ~TDropFirst() { Controller.reset(); } // before the module it uses
    } dropFirst{ctl};
    ctl = std::make_unique<TWeighingController>(&opt(), &module);
    ctl->Ready = true;
    opt().IsWeighingManual = true;
    ctl->Hooks.ManualValue = [](int, int, int, TManualValue &v) {
        v.Mass = 23450;
        return true;
    };
    bool told = false;
    ctl->Hooks.StoreRunning = [&told](bool Running) { told = Running; };
    int tries = 0;
    vyktest::HoldTicketCounter(module, tries, 0); // never free
    entry(QStringLiteral("PO 91"), ModeNone, 8450);
    ctl->DoMeasure(RequestManualMass);
    ASSERT_TRUE(ctl->Storing()) << errors.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(module.Storing());
    ASSERT_TRUE(told);
    const int triesBefore = tries;
    ctl.reset();
    EXPECT_FALSE(module.Storing());
    QTest::qWait(400); // longer than the pauses before the next tries
    EXPECT_EQ(tries, triesBefore);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA")), 0);

    // The module stores the next window's weighing.
    module.CompleteInTransaction = nullptr;
    ctl = std::make_unique<TWeighingController>(&opt(), &module);
    ctl->Ready = true;
    ctl->Hooks.ManualValue = [](int, int, int, TManualValue &v) {
        v.Mass = 23450;
        return true;
    };
    entry(QStringLiteral("PO 92"), ModeNone, 8450);
    ctl->DoMeasure(RequestManualMass);
    EXPECT_FALSE(ctl->Storing());
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA where REJESTRACJA_SAMOCHODU = 'PO 92'")), 1)
        << errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(WeighingStore, AManualMassIsNotTheScalesLastWeighing)
{
    // Five minutes between two weighings of a scale: a typed mass is no weighing of the
    // scale, so the next measured one is not held back by it.
    opt().IsWeighingManual = true;
    opt().IsMinTime2Weighing = true;
    opt().MinTime2Weighing = 300;
    ctl->Hooks.ManualValue = [&](int, int, int, TManualValue &v) {
        v.Mass = 23450;
        return true;
    };
    entry(QStringLiteral("PO 57"), ModeNone, 8450);
    ctl->DoMeasure(RequestManualMass);
    ASSERT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA where WAZENIE_RECZNE = 1")), 1)
        << errors.join(QLatin1Char('|')).toStdString();
    errors.clear();
    entry(QStringLiteral("PO 58"));
    ctl->DoMeasure(RequestScale);
    EXPECT_EQ(started, QList<int>{MeasureFirst}) << errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(confirm(30000));
    // A measured weighing is, and holds the next one back.
    started.clear();
    entry(QStringLiteral("PO 59"));
    ctl->DoMeasure(RequestScale);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(ctl->LastRefusal, strtxtTime2WeighingError);
}

TEST_F(WeighingStore, TheIndicatorsOwnTimeIsStoredWithEachPass)
{
    TScale &scale = *opt().ScaleObjects[0];
    ASSERT_TRUE(scale.Trans);
    const QDateTime entryStamp(QDate(2026, 2, 3), QTime(7, 45, 12));
    scale.Trans->AlibiEntry.StampTime = QDateTimeToDelphi(entryStamp);
    scale.Trans->ConfirmedWeight = 41230;
    const int id = weighIn(QStringLiteral("WX 88"), 41230);
    ASSERT_GT(id, 0);
    EXPECT_EQ(col(id, QStringLiteral("DATA_MIERNIK")).left(19), QStringLiteral("2026-02-03 07:45:12"));
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("CIEZAR_WJAZD_MIERNIK")).toDouble(), 41230);

    const QDateTime exitStamp(QDate(2026, 2, 3), QTime(8, 5, 1));
    scale.Trans->AlibiEntry.StampTime = QDateTimeToDelphi(exitStamp);
    scale.Trans->ConfirmedWeight = 14590;
    comeBack(id, QStringLiteral("WX 88"));
    ctl->DoMeasure(RequestScale);
    ASSERT_TRUE(confirm(14590));
    EXPECT_EQ(col(id, QStringLiteral("DATA_MIERNIK_WYJAZD")).left(19), QStringLiteral("2026-02-03 08:05:01"));
    // Without an indicator time nothing is stored for it.
    started.clear();
    scale.Trans->AlibiEntry.StampTime = 0;
    const int other = weighIn(QStringLiteral("WX 89"), 30000);
    EXPECT_TRUE(col(other, QStringLiteral("DATA_MIERNIK")).isEmpty());
}

TEST_F(WeighingStore, OneReceiptWhoeverAsks)
{
    opt().PrintIn = true;
    opt().PrintAuto = true;
    entry(QStringLiteral("GD 1"));
    ctl->DoMeasure(RequestScale);
    opt().CurrentMass = 20000;
    ASSERT_TRUE(ctl->SaveMeasuredWeighing(MeasureFirst, 0, 0, false));
    // A second confirmation of the same request stores nothing more.
    ASSERT_TRUE(ctl->SaveMeasuredWeighing(MeasureFirst, 0, 0, false));
    ctl->AfterWeighingSaved();
    ctl->AfterWeighingSaved();
    ctl->FinishRequest();
    EXPECT_EQ(printed.size(), 1);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA")), 1);
}

// Without a receipt printer nothing is printed; that is logged, not put to the operator.
TEST_F(WeighingStore, ReceiptWithoutAPrinterIsLoggedAndNotPrinted)
{
    weighwin::WeighingReceiptPrinter() = nullptr;
    TReceiptPrintRequest r;
    r.WeighingId = 5;
    EXPECT_FALSE(PrintWeighingReceipt(r));
    EXPECT_TRUE(warnings.isEmpty());
}

struct TTareCase
{
    const char *Name;
    bool Save, Auto, Answer;
    bool Stored;
    int Questions;
};

class TareAfterWeighing : public WeighingStore, public ::testing::WithParamInterface<TTareCase>
{
};

// The exit mass of a truck that came in loaded is its tare.
TEST_P(TareAfterWeighing, FollowsTheOptions)
{
    const TTareCase &c = GetParam();
    const int id = weighIn(QStringLiteral("LU 300"), 32000);
    opt().SaveTaraAfterWgt = c.Save;
    opt().AutoSaveTaraAfterWgt = c.Auto;
    answer = c.Answer;
    comeBack(id, QStringLiteral("LU 300"));
    ctl->DoMeasure(RequestScale);
    ASSERT_EQ(started, QList<int>{MeasureSecond});
    ASSERT_TRUE(confirm(12000));
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from SAMOCHODY where NR_REJESTRACYJNY = 'LU 300'")),
              c.Stored ? 1 : 0);
    EXPECT_EQ(questions.size(), c.Questions) << questions.join(QLatin1Char('|')).toStdString();
    if (c.Stored)
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select TARA from SAMOCHODY where NR_REJESTRACYJNY = 'LU 300'")).toDouble(),
                         12000);
}

INSTANTIATE_TEST_SUITE_P(Window, TareAfterWeighing,
                         ::testing::Values(TTareCase{"OptionOff", false, false, true, false, 0},
                                           TTareCase{"AskedYes", true, false, true, true, 1},
                                           TTareCase{"AskedNo", true, false, false, false, 1},
                                           TTareCase{"StoredWithoutAsking", true, true, true, true, 0}),
                         [](const ::testing::TestParamInfo<TTareCase> &i) { return std::string(i.param.Name); });

// After a second weighing the vehicle's data set: a new one is offered and stored as
// the operator answers (without the information texts when only the dictionaries are
// kept), an existing one of the weighing is brought up to date only with
// AssemblyIsAutoUpdate. A first weighing offers nothing.
struct TDataSetCase
{
    const char *Name;
    bool Assembly;
    bool AutoUpdate;
    bool OnlyDictionaries;
    bool Existing; // the weighing was made with a data set of the vehicle
    bool Answer;
    bool Asked;
    const char *Trailer; // the data set's trailer afterwards; empty: no data set
    const char *Info;    // its first information text
};

class DataSetAfterWeighing : public WeighingStore, public ::testing::WithParamInterface<TDataSetCase>
{
};

TEST_P(DataSetAfterWeighing, IsOfferedOrUpdated)
{
    const TDataSetCase &c = GetParam();
    opt().Assembly = c.Assembly;
    opt().AssemblyIsAutoUpdate = c.AutoUpdate;
    opt().AssemblyIsUpdOnlyDict = c.OnlyDictionaries;
    opt().InfoFields[0]->Active = true;
    const QString plate = QStringLiteral("GD 5151");
    exec(QStringLiteral("update KARTY set USUNIETY = 1 where NR_REJESTRACYJNY = '%1'").arg(plate));
    int cardId = 0;
    if (c.Existing) {
        TCardRec old;
        old.PlateNumber = plate;
        old.TrailerNumber = QStringLiteral("OLD 1");
        cardId = EnsureModuleCard()->AddCard(old, nullptr);
        ASSERT_GT(cardId, 0);
    }
    ctl->ClearData(true); // the parts take the fields in use
    const int id = weighIn(plate, 40000);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(questions.isEmpty()) << questions.join(QLatin1Char('|')).toStdString();
    answer = c.Answer;
    comeBack(id, plate);
    ctl->Entry.Trailer = QStringLiteral("NEW 2");
    ctl->Record().CardId = cardId;
    ctl->Record().GetFirstActivePart()->Info(1).InfoInUse = true;
    ctl->Record().GetFirstActivePart()->Info(1).InfoValue = QStringLiteral("brama 3");
    ctl->DoMeasure(RequestScale);
    ASSERT_TRUE(confirm(15000)) << errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(questions.contains(FormatText(strtxtQuestionAssemblyTruck, {plate})), c.Asked)
        << questions.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();
    const QString where = QStringLiteral("from KARTY where NR_REJESTRACYJNY = '%1' and USUNIETY = 0").arg(plate);
    EXPECT_EQ(scalar(QStringLiteral("select list(NR_NACZEPY) ") + where), QString::fromLatin1(c.Trailer));
    if (*c.Trailer)
        EXPECT_EQ(scalar(QStringLiteral("select list(coalesce(INFO_1, '')) ") + where), QString::fromLatin1(c.Info));
}

INSTANTIATE_TEST_SUITE_P(
    Window, DataSetAfterWeighing,
    ::testing::Values(TDataSetCase{"NoDataSets", false, false, false, false, true, false, "", ""},
                      TDataSetCase{"NewOneStored", true, false, false, false, true, true, "NEW 2", "brama 3"},
                      TDataSetCase{"NewOneDeclined", true, false, false, false, false, true, "", ""},
                      TDataSetCase{"NewOneWithoutTexts", true, false, true, false, true, true, "NEW 2", ""},
                      TDataSetCase{"ExistingUpdated", true, true, false, true, true, false, "NEW 2", "brama 3"},
                      TDataSetCase{"ExistingKept", true, false, false, true, true, false, "OLD 1", ""}),
    [](const ::testing::TestParamInfo<TDataSetCase> &i) { return std::string(i.param.Name); });

// A vehicle and its trailer weighed out one after the other in one complex weighing
// store a tare each, from their detail lines, after one question naming both.
TEST_F(WeighingStore, AComplexWeighingOfAVehicleAndItsTrailerStoresATareForEach)
{
    opt().SaveTaraAfterWgt = true;
    opt().AutoSaveTaraAfterWgt = false;
    opt().CmplWgt = true;
    answer = true;
    const int id = weighIn(QStringLiteral("GD 100"), 45000);
    ASSERT_GT(id, 0);
    comeBack(id, QStringLiteral("GD 100"));
    ctl->Entry.Trailer = QStringLiteral("GD 200");
    ctl->DoMeasure(RequestScale);
    ASSERT_EQ(started, QList<int>{MeasureSecond});
    // The measurement window's complex weighing: the vehicle, then its trailer.
    opt().StartComplexWeighing(true);
    ctl->Record().Details.AddDetail(2, 1, 9000, 0);
    ctl->Record().Details.AddDetail(2, 2, 6000, 0);
    opt().ComplexWeighingTotal = 15000;
    questions.clear();
    ASSERT_TRUE(confirm(15000)) << errors.join(QLatin1Char('|')).toStdString();
    opt().StartComplexWeighing(false);
    opt().CmplWgt = false;
    ASSERT_EQ(questions.size(), 1) << questions.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(questions[0].contains(QStringLiteral("GD 100/GD 200"))) << questions[0].toStdString();
    auto tareOf = [](const char *Plate) {
        return scalar(QStringLiteral("select TARA from SAMOCHODY where NR_REJESTRACYJNY = '%1'")
                          .arg(QLatin1String(Plate)))
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(tareOf("GD 100"), 9000);
    EXPECT_DOUBLE_EQ(tareOf("GD 200"), 6000);
}

TEST_F(WeighingStore, StoredTareUsedIsNeverReDated)
{
    TVehicleTareRequest old;
    old.CarNumber = QStringLiteral("LU 301");
    old.Tare = 12000;
    old.TareDate = QDateTimeToDelphi(QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    old.ScaleNumber = 1;
    ASSERT_GT(ctl->Tickets()->AddVehicleTare(old), 0);
    const QString dated = scalar(QStringLiteral("select DATA_TAROWANIA from SAMOCHODY where NR_REJESTRACYJNY = 'LU 301'"));
    opt().SaveTaraAfterWgt = true;
    opt().AutoSaveTaraAfterWgt = true;
    entry(QStringLiteral("LU 301"), ModeNone, 12000);
    ctl->Entry.TareFromTable = true;
    ctl->DoMeasure(RequestScale);
    ASSERT_EQ(started, QList<int>{MeasureSingle});
    ASSERT_TRUE(confirm(32000));
    EXPECT_EQ(ctl->Steps.count(QStringLiteral("tare")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select DATA_TAROWANIA from SAMOCHODY where NR_REJESTRACYJNY = 'LU 301'")), dated);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from SAMOCHODY")), 1);
}

TEST_F(WeighingStore, NoTareStoredWithoutSingleWeighings)
{
    opt().SaveTaraAfterWgt = true;
    opt().AutoSaveTaraAfterWgt = true;
    const int id = weighIn(QStringLiteral("WA 9"), 40000);
    opt().SingleWeight = false;
    comeBack(id, QStringLiteral("WA 9"));
    ctl->DoMeasure(RequestScale);
    ASSERT_TRUE(confirm(15000));
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from SAMOCHODY")), 0);
}

TEST_F(WeighingStore, ZeroFarFromZeroIsRefused)
{
    opt().CurrentMass = 14000;
    EXPECT_FALSE(ctl->RequestZero()); // no indicator link either: nothing is sent
}

// A zero asked with 1250 kg on a linked indicator is refused with the mass in the
// station's unit, converted once: "1250" in kg, "1,250" in Mg, "1,25" in t.
TEST_F(WeighingStore, ZeroRefusalShowsTheMassInTheStationsUnit)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const QString slave = QString::fromLocal8Bit(ptsname(master));
    TScale &s = *opt().ScaleObjects[0];
    TScaleTrans trans(1);
    ASSERT_TRUE(trans.ConfigureSerial(0, 37, 0, 0, 0, 3, 6, 400, slave));
    trans.Open();
    ASSERT_TRUE(trans.IsLinkUp());
    TScaleTrans *const savedTrans = s.Trans;
    const quint8 savedCode = s.ProtocolCode;
    s.ProtocolCode = 37;
    s.Trans = &trans;
    struct TCase
    {
        int Unit;
        const char *Shown;
    };
    for (const TCase c : {TCase{0, "1250"}, TCase{1, "1,250"}, TCase{2, "1,25"}}) {
        opt().MassUnitIdx = c.Unit;
        opt().CurrentMass = 1250;
        warnings.clear();
        EXPECT_FALSE(ctl->RequestZero()) << c.Unit;
        EXPECT_EQ(ctl->LastRefusal, FormatText(strtxtWeighingZeroRefused, {QString::fromLatin1(c.Shown)})) << c.Unit;
        EXPECT_EQ(warnings, QStringList{ctl->LastRefusal}) << c.Unit;
        EXPECT_EQ(ShownMass(&opt(), 1250), QString::fromLatin1(c.Shown)) << c.Unit;
    }
    opt().MassUnitIdx = 0;
    s.Trans = savedTrans;
    s.ProtocolCode = savedCode;
    ::close(master);
}
