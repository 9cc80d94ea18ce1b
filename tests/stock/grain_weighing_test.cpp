// A weighing stored in the weighing window waits for its grain analysis: the
// station's analysis window asks the loopback data server, whose first (empty)
// answer marks where the load's measurements begin, and the load's measurement is
// stored as the weighing's parameters.
#include <gtest/gtest.h>

#include <QTest>

#include "core/ModuleCommonDB.h"
#include "devices/cGrainManager.h"
#include "station/StationAssembly.h"
#include "stock/StockRegistration.h"
#include "stock/frmGrainWaiting.h"
#include "support/GrainDataServer.h"
#include "support/WindowDriver.h"
#include "weighing/support/WeighingWindowFixture.h"
#include "weighing/window/WeighingDevices.h"

using namespace weighwin;

namespace {

// Builds the server's answer with one measurement; Measurement(17) gives the id "17". The number
// replaces %1 alone: the unit's "%" stays as it is because no digit follows it.
QByteArray Measurement(int id)
{
    return QStringLiteral(R"({"status":"ok","measurements":[{"id":"%1","calibration":"Pszenica",)"
                          R"("moisture":"14.2","moisture_unit":"%"}]})")
        .arg(id)
        .toUtf8();
}

class GrainWeighing : public WeighingWindowTest
{
protected:
    // Makes the common module only when none exists yet; otherwise common stays null, which is how
    // TearDownTestSuite knows that the module is not its own to remove.
    static void SetUpTestSuite()
    {
        WeighingWindowTest::SetUpTestSuite();
        if (!ModuleCommonDB) {
            common = new TModuleCommonDB(nullptr, nullptr);
            ModuleCommonDB = common;
        }
    }
    static void TearDownTestSuite()
    {
        // The global is cleared before the delete, so it is not left pointing at a freed module.
        // With a module made elsewhere common is null and the delete does nothing.
        if (ModuleCommonDB == common)
            ModuleCommonDB = nullptr;
        delete common;
        common = nullptr;
        WeighingWindowTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        WeighingWindowTest::SetUp();
        saved = GrainWaitingWindow();
        AssembleStation();
        TGrainManager &g = *opt().GrainManager;
        g.GrainIsActive = true;
        g.GrainIsFirst = true;
        g.GrainIsSecond = true;
        auto a = std::make_unique<TGrainOptItem>(1);
        a->Id = 3;
        a->Name = QStringLiteral("Analizator 3");
        a->Kind = 1;
        a->IsActive = true;
        a->FsaIp = QStringLiteral("127.0.0.1");
        a->FsaPort = server.PortText();
        a->LastMeasurementId = 5; // an earlier load's; the window starts afresh
        // Taken before the move below empties a. The list then owns the item, and the pointer
        // stays good while the item is in it.
        analyser = a.get();
        g.Analysers.push_back(std::move(a));
    }
    void TearDown() override
    {
        GrainWaitingWindow() = saved;
        WeighingWindowTest::TearDown();
    }
    QString params(int id)
    {
        // Joins the weighing's parameters that are not marked deleted as name=value pairs in ID
        // order, such as "ID=17; Kalibracja=Pszenica", taking for each the first filled column of
        // text, float and integer.
        return scalar(QStringLiteral("select list(NAZWA || '=' || coalesce(WARTOSC_TEXT, WARTOSC_FLOAT, WARTOSC_INT), "
                                     "'; ') from (select * from WAZENIA_PARAMETRY where ID_WAZENIA = %1 and "
                                     "coalesce(USUNIETY, 0) = 0 order by ID)")
                          .arg(id));
    }

    static inline TModuleCommonDB *common = nullptr;
    TGrainWaitingWindow saved;
    vyktest::GrainDataServer server;
    TGrainOptItem *analyser = nullptr;
};

TEST_F(GrainWeighing, AWeighingStoredInTheWindowTakesItsLoadsMeasurement)
{
    // The server has held no measurement before this load: its first answer is empty.
    server.Result = R"({"status":"ok","measurements":[]})";
    bool waited = false, marked = false;
    // -1 stands for a window still open, as a closed one reports 0 (Rejected) or 1 (Accepted).
    int closed = -1;
    OnNextModal<TFormGrainWaiting>([&](TFormGrainWaiting *w) {
        waited = true;
        w->WaitingIntervalMs = 1500;
        QObject::connect(w, &QDialog::finished, [&](int r) { closed = r; });
        // The weighing is stored before its analysis is waited for.
        EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA")), 1);
        // The fixture's 5 has to become 0 before the measurement is served: put up earlier, 17
        // could be in the first answer and that answer would not be empty.
        marked = QTest::qWaitFor([&] { return analyser->LastMeasurementId == 0; }, 10000);
        server.Result = Measurement(17);
        // After 10 seconds without a close the window is rejected, so the modal call returns and
        // the check of closed fails instead of the test hanging.
        if (!QTest::qWaitFor([&] { return closed != -1; }, 10000))
            w->done(QDialog::Rejected);
    });
    entry(QStringLiteral("WZ 1717"), ModeSingle, 12000);
    ctl->DoMeasure(RequestScale);
    ASSERT_TRUE(confirm(40000)) << errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(waited);
    EXPECT_TRUE(marked) << "connections " << server.Connections << ": " << server.Received.join(QLatin1Char('|')).toStdString() << " "
                        << analyser->LastMeasurementId;
    EXPECT_EQ(closed, int(QDialog::Accepted));
    // The handler found a single weighing in the table, so the highest ID is the one just stored.
    const int id = scalarInt(QStringLiteral("select max(ID) from WAZENIA"));
    EXPECT_TRUE(ctl->Steps.contains(QStringLiteral("grain"))) << ctl->Steps.join(QLatin1Char(' ')).toStdString();
    const QString stored = params(id);
    EXPECT_TRUE(stored.contains(QStringLiteral("ID=17"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("Kalibracja=Pszenica"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("Wilgotno"))) << stored.toStdString();
}

} // namespace
