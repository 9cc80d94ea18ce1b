// A truck weighed in and out from the logged-in main window of the station as the
// program assembles it: the starter settings put scale 1 on a pseudo-terminal where
// a simulated indicator sends its readings, the operator logs in, opens the weighing window from the
// main window's weighing action and weighs the truck twice; the record is closed in
// the station database with the right net and the steps after each weighing ran in
// their order. Then the indicator is unplugged while the next truck waits for its
// weight: the window says so and nothing is stored.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QTest>

#include <memory>

#include "scale/support/ScaleTestSupport.h"
#include "support/TestFolders.h"
#include "core/ModuleDataBase.h"
#include "core/modUser.h"
#include "core/vykDb.h"
#include "shell/FirstStart.h"
#include "scale/ScaleTrans.h"
#include "scale/frmFormStability.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "station/support/AssembledStation.h"
#include "support/WindowDriver.h"
#include "weighing/frames/frameWeightAddings.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/support/OperatorWeighing.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;
using vyktest::AssembledStation;

namespace {

// Scale 1's serial settings and limits beside the starter settings' link; no single
// weighings; receipts printed for every weighing.
const QByteArray kScaleOne = "BautRateIndex=7\r\nDataBitsIndex=3\r\nFlowControlIndex=2\r\nLoad=60\r\nMinWeight=400\r\n"
                             "[Receipt]\r\nPrintIn=1\r\nPrintOut=1\r\nPrintAuto=1\r\n";

} // namespace

class WeighingFromTheMainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The station as the program assembles it, over the starter settings; what
        // its windows tell goes to its messages.
        station = std::make_unique<AssembledStation>();
        ASSERT_TRUE(station->Ok()) << station->Messages.join(QLatin1Char('|')).toStdString();
        station->WriteConfig(kScaleOne, "SingleWeight=0\r\n");
        station->CollectMessages();
        // The receipts the station prints are counted here, after the assembly put
        // the printout's own printer in.
        savedPrinter = WeighingReceiptPrinter();
        WeighingReceiptPrinter() = [this](const TReceiptPrintRequest &r) {
            printed << r.WeighingId;
            return true;
        };
    }
    void TearDown() override
    {
        WeighingReceiptPrinter() = savedPrinter;
        station.reset();
    }
    // Logs in as the administrator and waits for the work after the first show.
    bool start()
    {
        const bool ok = station->Start();
        station->Main().OnEndProgram = [this](int code) { endCodes << code; };
        return ok;
    }
    std::string told() const { return station->Messages.join(QLatin1Char('|')).toStdString(); }
    static QString col(int id, const char *column)
    {
        return AssembledStation::Scalar(
            QStringLiteral("select %1 from WAZENIA where ID = %2").arg(QLatin1String(column)).arg(id));
    }
    bool showsReading(TWeightOpt &o, int Kg) { return vyktest::ShowsReading(station->Indicator(), o, Kg); }
    static bool requestWeighing(TFormDoubleWeight *w, const QString &Plate) { return vyktest::RequestWeighing(w, Plate); }
    bool settleAndAccept(TFormDoubleWeight *w, int Kg) { return vyktest::SettleAndAccept(station->Indicator(), w, Kg); }

    std::unique_ptr<AssembledStation> station;
    TReceiptPrinter savedPrinter;
    QList<int> printed, endCodes;
};

TEST_F(WeighingFromTheMainWindow, TruckInAndOutThenIndicatorUnplugged)
{
    ASSERT_TRUE(start()) << told();
    TFormMainVyk &main = station->Main();
    ASSERT_EQ(CurrentUser->Id, AdministratorUserId);
    TWeightOpt &o = *main.GetStationOptions();
    ASSERT_TRUE(main.Action(QStringLiteral("AkcDoubleWeight"))->isEnabled());

    // The operator's work, while the weighing window is open over the main window.
    bool ran = false;
    int id = 0;
    QStringList firstSteps, secondSteps;
    bool unpluggedShown = false, storedNothing = false, distributed = false;
    vyktest::OnNextModal<TFormDoubleWeight>([&](TFormDoubleWeight *w) {
        ran = true;
        const vyktest::CloseAtEnd closeAtEnd{w};
        ASSERT_TRUE(w->IsReady());
        ASSERT_EQ(FormDoubleWeight.data(), w);
        ASSERT_TRUE(o.ScaleObjects[0]->IsIndicatorConnected());
        // The switches column's receipt boxes decide the printing after each weighing.
        ASSERT_TRUE(w->FrameWeightAddings);
        w->FrameWeightAddings->chbTicketPrintIn->setChecked(true);
        w->FrameWeightAddings->chbTicketPrintOut->setChecked(true);

        // ---- first weighing: the truck drives on loaded ----
        ASSERT_TRUE(showsReading(o, 41230));
        distributed = w->LblMeasure->text().contains(QStringLiteral("41"));
        ASSERT_TRUE(requestWeighing(w, QStringLiteral("WGM 4411")));
        EXPECT_TRUE(o.ScaleObjects[0]->Trans->WaitingForConfirmed);
        ASSERT_TRUE(settleAndAccept(w, 41230)) << told();
        id = AssembledStation::Scalar(QStringLiteral("select max(ID) from WAZENIA")).toInt();
        firstSteps = w->Controller().Steps;
        EXPECT_TRUE(w->EdtCarNbr->text().isEmpty());

        // ---- second weighing: back empty ----
        ASSERT_TRUE(showsReading(o, 14590));
        ASSERT_TRUE(requestWeighing(w, QStringLiteral("WGM 4411")));
        EXPECT_EQ(w->WeighingMode(), ModeSecond);
        ASSERT_TRUE(settleAndAccept(w, 14590)) << told();
        secondSteps = w->Controller().Steps;

        // ---- the indicator is unplugged while the next truck waits ----
        ASSERT_TRUE(showsReading(o, 38000));
        ASSERT_TRUE(requestWeighing(w, QStringLiteral("PZ 100")));
        QPointer<TFormStability> f(FormStability);
        station->UnplugIndicator();
        EXPECT_TRUE(vyktest::waitUntil([&] { return o.CurrentMass == -10000; }, 8000));
        unpluggedShown = !w->LblInfo->text().isEmpty() &&
                         w->LblInfo->palette().color(QPalette::Window) == QColor(Qt::red) &&
                         w->LblMeasure->text().isEmpty() && f && f->isVisible();
        f->AkcCancel->trigger();
        EXPECT_TRUE(vyktest::waitUntil([&] { return !f || !f->isVisible(); }));
        storedNothing = !w->Controller().Measuring() && w->Controller().StoredId() == 0 &&
                        w->EdtCarNbr->text() == QStringLiteral("PZ 100");
    });
    main.ExecuteAction(QStringLiteral("AkcDoubleWeight"));
    ASSERT_TRUE(ran);
    EXPECT_TRUE(FormDoubleWeight.isNull()); // closed and freed
    EXPECT_TRUE(distributed);

    ASSERT_GT(id, 0);
    EXPECT_EQ(firstSteps, QStringList({"store", "photos", "receipt", "lights", "reset", "transit"}));
    EXPECT_EQ(secondSteps, QStringList({"store", "photos", "receipt", "export", "lights", "reset", "transit"}));
    EXPECT_EQ(col(id, "REJESTRACJA_SAMOCHODU"), QStringLiteral("WGM 4411"));
    EXPECT_EQ(col(id, "RODZ_WAZENIA").toInt(), 2); // closed by its second weighing
    EXPECT_DOUBLE_EQ(col(id, "CIEZAR_WJAZD").toDouble(), 41230);
    EXPECT_DOUBLE_EQ(col(id, "CIEZAR_WYJAZD").toDouble(), 14590);
    EXPECT_DOUBLE_EQ(col(id, "NETTO").toDouble(), 26640);
    EXPECT_EQ(printed, QList<int>({id, id}));

    EXPECT_TRUE(unpluggedShown);
    EXPECT_TRUE(storedNothing);
    EXPECT_EQ(AssembledStation::Scalar(QStringLiteral("select count(*) from WAZENIA")).toInt(), 1);
    main.CloseProgram();
}
