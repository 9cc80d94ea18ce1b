// A truck weighed in and out from the logged-in main window: the station's own
// settings file puts scale 1 on a pseudo-terminal where a simulated indicator
// sends its readings, the operator logs in, opens the weighing window from the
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
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/modUser.h"
#include "core/vykDb.h"
#include "core/vykDbSchema.h"
#include "scale/ScaleTrans.h"
#include "scale/frmFormStability.h"
#include "shell/FirstStart.h"
#include "shell/frmMainVyk.h"
#include "shell/frmPass.h"
#include "shell/vykWeightClasses.h"
#include "support/StationFolder.h"
#include "support/WindowDriver.h"
#include "weighing/frames/frameWeightAddings.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/support/OperatorWeighing.h"
#include "weighing/window/frmDoubleWeight.h"

void RegisterWeighingWindow();

using namespace weighwin;
using vyktest::TPtyPair;

namespace {

constexpr char kPassword[] = "e2e-admin-7";

// A station folder: its settings file and its local database with the administrator's password.
class Station : public vyktest::StationFolder
{
public:
    Station()
    {
        TModuleDataBase module;
        ModuleDataBase = &module;
        module.ConnectionVykDB->Params = databaseParams();
        module.ConnectionVykDB->Open();
        {
            TModuleUser users;
            module.ConnectionVykDB->ExecuteDirect(QStringLiteral("UPDATE UZYTKOWNICY SET HASLO = NULL"));
            users.ChangePassword(AdministratorUserId, QString::fromLatin1(kPassword));
        }
        module.ConnectionVykDB->Close();
        ModuleDataBase = nullptr;
    }
    // Scale 1 on the indicator's port, receipts printed for every weighing.
    void writeConfig(const QString &Port) const
    {
        StationFolder::writeConfig("SingleWeight=0\r\n"
                                   "[Receipt]\r\nPrintIn=1\r\nPrintOut=1\r\nPrintAuto=1\r\n"
                                   "[Scale1]\r\nActive=1\r\nScaleType=4\r\nCom=" +
                                   Port.toUtf8() +
                                   "\r\nBautRateIndex=7\r\nDataBitsIndex=3\r\nFlowControlIndex=2\r\nLoad=60\r\n"
                                   "MinWeight=400");
    }
};

} // namespace

class WeighingFromTheMainWindow : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        EnsureModuleDispacher();
        formConst = new TFormConst;
        formRes = new TFormRes;
        station = new Station;
    }
    static void TearDownTestSuite()
    {
        delete station;
        delete formRes;
        delete formConst;
        delete ModuleDispacher;
    }
    void SetUp() override
    {
        pty = std::make_unique<TPtyPair>();
        ASSERT_TRUE(pty->ok());
        station->writeConfig(pty->slavePath());
        QApplication::setApplicationVersion(QStringLiteral(VYK_VERSION));
        savedMessages = sidewin::Messages();
        sidewin::Messages().Warn = [this](const QString &t) { messages << t; };
        sidewin::Messages().Error = [this](const QString &t) { messages << t; };
        sidewin::Messages().Ask = [this](const QString &t) {
            messages << t;
            return true;
        };
        savedPrinter = WeighingReceiptPrinter();
        WeighingReceiptPrinter() = [this](const TReceiptPrintRequest &r) {
            printed << r.WeighingId;
            return true;
        };
        RegisterWeighingWindow();
    }
    void TearDown() override
    {
        WeighingReceiptPrinter() = savedPrinter;
        sidewin::Messages() = savedMessages;
        pty.reset();
    }
    // Logs in as the administrator and waits for the work after the first show.
    bool start(TFormMainVyk &w)
    {
        w.OnNotice = [this](const QString &t) { messages << t; };
        w.OnQuestion = [](const QString &) { return true; };
        w.OnEndProgram = [this](int code) { endCodes << code; };
        vyktest::OnNextModal<TFormPass>([](TFormPass *p) {
            p->EdtPass->setText(QString::fromLatin1(kPassword));
            p->BtnOkClick();
        });
        if (!w.FormCreate())
            return false;
        QSignalSpy done(&w, &TFormMainVyk::AfterShowDone);
        w.show();
        return done.wait(60000) && done.first().first().toBool();
    }
    static QString scalar(const QString &sql)
    {
        TDbTransaction t(ModuleDataBase->ConnectionVykDB);
        TDbQuery q;
        q.SetTransaction(&t);
        q.SetSQL(sql);
        q.Open();
        const QString v = q.Eof() ? QString() : q.Fields(0).AsString();
        q.Close();
        t.Commit();
        return v;
    }
    static QString col(int id, const char *column)
    {
        return scalar(QStringLiteral("select %1 from WAZENIA where ID = %2").arg(QLatin1String(column)).arg(id));
    }
    bool showsReading(TWeightOpt &o, int Kg) { return vyktest::ShowsReading(*pty, o, Kg); }
    static bool requestWeighing(TFormDoubleWeight *w, const QString &Plate) { return vyktest::RequestWeighing(w, Plate); }
    bool settleAndAccept(TFormDoubleWeight *w, int Kg) { return vyktest::SettleAndAccept(*pty, w, Kg); }

    static inline TFormConst *formConst = nullptr;
    static inline TFormRes *formRes = nullptr;
    static inline Station *station = nullptr;
    std::unique_ptr<TPtyPair> pty;
    sidewin::TSideMessages savedMessages;
    TReceiptPrinter savedPrinter;
    QStringList messages;
    QList<int> printed, endCodes;
};

TEST_F(WeighingFromTheMainWindow, TruckInAndOutThenIndicatorUnplugged)
{
    TFormMainVyk main;
    ASSERT_TRUE(start(main)) << messages.join(QLatin1Char('|')).toStdString();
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
        struct TClose
        {
            TFormDoubleWeight *W;
            ~TClose() { W->close(); }
        } closeAtEnd{w};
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
        ASSERT_TRUE(settleAndAccept(w, 41230)) << messages.join(QLatin1Char('|')).toStdString();
        id = scalar(QStringLiteral("select max(ID) from WAZENIA")).toInt();
        firstSteps = w->Controller().Steps;
        EXPECT_TRUE(w->EdtCarNbr->text().isEmpty());

        // ---- second weighing: back empty ----
        ASSERT_TRUE(showsReading(o, 14590));
        ASSERT_TRUE(requestWeighing(w, QStringLiteral("WGM 4411")));
        EXPECT_EQ(w->WeighingMode(), ModeSecond);
        ASSERT_TRUE(settleAndAccept(w, 14590)) << messages.join(QLatin1Char('|')).toStdString();
        secondSteps = w->Controller().Steps;

        // ---- the indicator is unplugged while the next truck waits ----
        ASSERT_TRUE(showsReading(o, 38000));
        ASSERT_TRUE(requestWeighing(w, QStringLiteral("PZ 100")));
        QPointer<TFormStability> f(FormStability);
        pty.reset();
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
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from WAZENIA")).toInt(), 1);
    main.CloseProgram();
}
