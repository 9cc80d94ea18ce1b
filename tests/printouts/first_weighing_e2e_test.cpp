// The road of the README's "First weighing", as a new user walks it: the station is
// the one scripts/run makes (its starter settings file written by the same script
// function, its database by the real VykSetup), the indicator is the real
// scripts/indicator-sim on a pseudo-terminal, and the station program's own main
// window is driven: the first start's password (Enter presses OK), the scale opened
// at start, a truck weighed in with a customer typed by name and a product picked
// from its drop-down, weighed out with the right net shown and stored, its receipt
// saved as a PDF from the preview, and printing with no printer told, naming it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/modUser.h"
#include "core/vykDb.h"
#include "core/vykResources.h"
#include "core/widgets/frameWeight.h"
#include "core/widgets/frmUser.h"
#include "core/ModuleDataBase.h"
#include "dictionaries/frmCmbGrid.h"
#include "dictionaries/modCustomer.h"
#include "dictionaries/modTabOne.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/vykReportOutput.h"
#include "scale/frmFormStability.h"
#include "shell/FirstStart.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "station/support/AssembledStation.h"
#include "support/PdfReadBack.h"
#include "support/TestFolders.h"
#include "support/WindowDriver.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;
using vyktest::AssembledStation;

namespace {

class FirstWeighing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The station scripts/run makes: the starter settings file written by the
        // same script function, the database by the set-up program, the simulated
        // indicator on its pseudo-terminal at its default code 6; the program's own
        // assembly of its subsystems. What the windows tell goes to its messages.
        station = std::make_unique<AssembledStation>(AssembledStation::TStart{true, true, true});
        station->WriteConfig();
        ASSERT_TRUE(station->Ok()) << station->Messages.join(QLatin1Char('|')).toStdString();
        station->CollectMessages();
        station->CollectReportOutput();
        TCmbGridDriver::OnlyWhenActive = false;
    }
    void TearDown() override
    {
        TCmbGridDriver::OnlyWhenActive = true;
        station.reset();
    }
    QString told() const { return station->Messages.join(QLatin1Char('|')); }

    std::unique_ptr<AssembledStation> station;
};

} // namespace

TEST_F(FirstWeighing, TruckInAndOutFromTheStarterStationThenItsReceipt)
{
    vyktest::TBoxAnswer boxes; // "Hasło zostało zmienione" and the like
    // The first start asks for the administrator's password; Enter in the
    // repetition is OK.
    ASSERT_TRUE(station->Start()) << station->Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station->Main();
    ASSERT_EQ(CurrentUser->Id, AdministratorUserId);
    TWeightOpt &o = *main.GetStationOptions();
    // Ready to weigh: the button, and scale 1 opened at start on the simulator.
    EXPECT_EQ(main.BigButtonActions(), QStringList{QStringLiteral("AkcDoubleWeight")});
    ASSERT_TRUE(main.Action(QStringLiteral("AkcDoubleWeight"))->isEnabled());
    ASSERT_TRUE(o.ScaleObjects[0] && o.ScaleObjects[0]->IsIndicatorConnected());
    ASSERT_TRUE(vyktest::waitUntil([&] { return o.CurrentMass == 0; }, 15000));
    EXPECT_EQ(o.DictionaryTables[0]->LookupCaption(), QStringLiteral("TOWAR"));

    // The operator added the customer and the product in their dictionaries.
    TCustomerSave c;
    c.Code = QStringLiteral("ACM");
    c.Name = QStringLiteral("ACME");
    const int customer = EnsureModuleCustomer(&o)->SaveCustomer(c);
    ASSERT_GT(customer, 0);
    TProductSave p;
    p.Code = QStringLiteral("PS");
    p.Name = QStringLiteral("PIASEK");
    int waste = 0;
    const int product = EnsureModuleTabOne(&o)->SaveProduct(p, nullptr, waste);
    ASSERT_GT(product, 0);

    bool ran = false;
    QString in, out, net;
    vyktest::OnNextModal<TFormDoubleWeight>([&](TFormDoubleWeight *w) {
        ran = true;
        const vyktest::CloseAtEnd closeAtEnd{w};
        ASSERT_TRUE(w->IsReady());
        ASSERT_TRUE(w->TabFrames[0]);
        EXPECT_EQ(w->TabFrames[0]->Lbl->text(), QStringLiteral("TOWAR"));

        // ---- in: loaded ----
        ASSERT_TRUE(station->SimulateReading("up 24000 0.5", 24000));
        w->EdtCarNbr->setFocus();
        QTest::keyClicks(w->EdtCarNbr, QStringLiteral("WA12345"));
        QTest::keyClick(w->EdtCarNbr, Qt::Key_Return);
        w->FrameCustomer->Edt->setFocus();
        w->FrameCustomer->Edt->setText(QStringLiteral("acme")); // typed, not picked
        w->TabFrames[0]->Edt->setFocus();
        QTest::keyClicks(w->TabFrames[0]->Edt, QStringLiteral("PIA"));
        QTest::keyClick(w->TabFrames[0]->Edt, Qt::Key_Return); // the drop-down's row
        EXPECT_EQ(w->TabFrames[0]->SelectedId, product);
        w->BtnWeight->click();
        ASSERT_TRUE(AssembledStation::AcceptSettledWeight(w)) << told().toStdString();
        EXPECT_TRUE(w->FrameCustomer->Edt->text().isEmpty());

        // ---- out: empty ----
        ASSERT_TRUE(station->SimulateReading("set 9000", 9000));
        w->EdtCarNbr->setFocus();
        QTest::keyClicks(w->EdtCarNbr, QStringLiteral("WA12345"));
        QTest::keyClick(w->EdtCarNbr, Qt::Key_Return);
        EXPECT_EQ(w->WeighingMode(), ModeSecond);
        EXPECT_EQ(w->FrameCustomer->Edt->text(), QStringLiteral("ACME"));
        EXPECT_EQ(w->TabFrames[0]->Edt->text(), QStringLiteral("PIASEK"));
        w->BtnWeight->click();
        ASSERT_TRUE(AssembledStation::AcceptSettledWeight(w)) << told().toStdString();
        QTest::qWait(300); // a few more readings of the empty truck
        in = w->PnlWeightIn->text();
        out = w->PnlWeightOut->text();
        net = w->PnlNetto->text();
    });
    main.ExecuteAction(QStringLiteral("AkcDoubleWeight"));
    ASSERT_TRUE(ran);
    EXPECT_EQ(in, o.FormatMass(-1, 24000));
    EXPECT_EQ(out, o.FormatMass(-1, 9000));
    EXPECT_EQ(net, o.FormatMass(-1, 15000));

    const int id = AssembledStation::Scalar(QStringLiteral("select max(ID) from WAZENIA")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(AssembledStation::Scalar(QStringLiteral("select count(*) from WAZENIA")).toInt(), 1);
    EXPECT_DOUBLE_EQ(AssembledStation::Scalar(QStringLiteral("select NETTO from WAZENIA where ID = %1").arg(id)).toDouble(), 15000);
    EXPECT_EQ(AssembledStation::Scalar(QStringLiteral("select ID_KLIENT_WAZENIE from WAZENIA where ID = %1").arg(id)).toInt(), customer);
    EXPECT_EQ(AssembledStation::Scalar(QStringLiteral("select ID_TAB_1_WAZENIE from WAZENIA where ID = %1").arg(id)).toInt(), product);

    // ---- the receipt: previewed, saved as a PDF, printed with no printer ----
    PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
    bool previewed = false;
    // A machine with a printer would print a page: there only the PDF is tried.
    const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
    const auto savedHook = vykreport::TFormReportPreview::ShowHook;
    vykreport::TFormReportPreview::ShowHook = [&](vykreport::TFormReportPreview &v) {
        previewed = true;
        station->Messages.clear();
        v.QuickExportButton()->click(); // no viewer: the station says where the file went
        if (noPrinter)
            v.PrintButton()->click(); // no printer: the station says so
    };
    TManagerReceipt::GetInstance(&o)->PrintReceipt(id, 1, false, true, true, false);
    vykreport::TFormReportPreview::ShowHook = savedHook;
    PrinterTemplateFolderOverride.clear();
    ASSERT_TRUE(previewed);
    ASSERT_EQ(station->Messages.size(), noPrinter ? 2 : 1) << told().toStdString();
    const QString pdfText = station->Messages[0];
    const qsizetype from = pdfText.indexOf(QStringLiteral("„")) + 1;
    const QString pdf = pdfText.mid(from, pdfText.indexOf(QStringLiteral("”"), from) - from);
    ASSERT_TRUE(QFileInfo::exists(pdf)) << pdfText.toStdString();
    const auto pages = vyktest::ReadPdf(pdf);
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(pages[0].All.contains(QStringLiteral("WA12345"))) << pages[0].All.toStdString();
    EXPECT_TRUE(pages[0].All.contains(QStringLiteral("ACME"))) << pages[0].All.toStdString();
    QFile::remove(pdf);
    // The print that could not happen was told, saying there is no printer.
    if (noPrinter)
        EXPECT_EQ(station->Messages[1], FormatText(strtxtPrintNoPrinter, {TManagerReceipt::GetInstance(&o)->Report.Name}));
    main.CloseProgram();
}
