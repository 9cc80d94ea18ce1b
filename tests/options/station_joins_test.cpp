// The station as the program assembles it (AssembleStation, over the settings a
// fresh station starts with): the operator logs in to the main window over a
// station database, and the windows that
// reach across subsystems do what their buttons say: the transit window edits,
// prints and previews a stored weighing, the service weighing prints its receipt,
// the manual entry and the report wizard open the station's pickers, the quick
// reprint finds the booking, the custom tickets search the dictionaries, the data
// sets open the vehicle pickers and the weighing window takes the maximum load, the
// receipt preview, the small-weighing scale and the outer displays' plate. No slot
// is filled here: what the windows reach is what the registrations put there.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "core/ModuleDataBase.h"
#include "core/vykDb.h"
#include "core/vykResources.h"
#include "devices/frmBigImg.h"
#include "dictionaries/cards/frmCard.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/frmAdditionalTicket.h"
#include "printouts/frmQuickPrint.h"
#include "printouts/frmReport.h"
#include "printouts/vykReportOutput.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "station/support/AssembledStation.h"
#include "support/TestFolders.h"
#include "support/WindowDriver.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/sidewin/frmInwards.h"
#include "weighing/sidewin/frmTranzyt.h"
#include "weighing/sidewin/frmVehTara.h"
#include "weighing/sidewin/frmWeightListAdd.h"
#include "weighing/window/WeighingController.h"
#include "weighing/window/frmDoubleWeight.h"
#include "weighlist/frmWeighListEdit.h"

namespace {

// Scale 1's serial settings and limits, beside the starter settings' link.
const QByteArray kScaleOne = "BautRateIndex=7\r\nDataBitsIndex=3\r\nFlowControlIndex=2\r\nLoad=60\r\nMinWeight=400\r\n";

} // namespace

class StationJoins : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
    }
    void SetUp() override
    {
        // The station of every case: the program's own assembly of its subsystems.
        station = std::make_unique<vyktest::AssembledStation>();
        ASSERT_TRUE(station->Ok()) << station->Messages.join(QLatin1Char('|')).toStdString();
        station->CollectMessages();
        vykreport::TFormReportPreview::ShowHook = [this](vykreport::TFormReportPreview &) { ++previews; };
    }
    void TearDown() override
    {
        vykreport::TFormReportPreview::ShowHook = nullptr;
        FreeManagerReceipt();
        station.reset();
    }
    // The starter settings with scale 1's limits, then ScaleOne (more keys of scale 1
    // and whole sections) and Params (more keys of section Params).
    void writeConfig(const QByteArray &ScaleOne = {}, const QByteArray &Params = {}) const
    {
        station->WriteConfig(kScaleOne + ScaleOne, Params);
    }
    // Logs in as the administrator and waits for the work after the first show.
    bool start() { return station->Start(); }
    static void exec(const QString &sql) { vyktest::AssembledStation::Exec(sql); }
    static QString scalar(const QString &sql) { return vyktest::AssembledStation::Scalar(sql); }
    // An open first weighing of Plate, stored as the weighing window stores it.
    static int firstWeighing(TWeightOpt &o, const QString &Plate, double Mass)
    {
        TModuleDoubleWeight dw(nullptr, &o);
        TWeighingItem w(&o);
        w.Reset(true);
        w.Parts[0]->InitTitlesFromOptions(o);
        TWeighingRequest r;
        r.CompanyId = 1;
        r.ScaleNumber = 1;
        r.ScaleDbId = 1;
        r.ScaleKindLetter = QStringLiteral("S");
        r.StationName = QStringLiteral("ST-1");
        r.CarNumber = Plate;
        r.Mass = Mass;
        r.UserId = 1;
        r.WeighingTypeId = 1;
        const TWeighingStoreResult s = dw.DoFirstWeighing(w, r);
        EXPECT_TRUE(s.Stored) << s.Reason.toStdString();
        return s.Id;
    }
    // No text of the operator's says that something is not built or not there yet.
    void expectNoNotBuiltText() const
    {
        for (const QString &t : station->Messages) {
            EXPECT_FALSE(t.contains(QStringLiteral("not built"), Qt::CaseInsensitive)) << t.toStdString();
            EXPECT_FALSE(t.contains(QStringLiteral("jeszcze dostępn"), Qt::CaseInsensitive)) << t.toStdString();
        }
    }

    std::unique_ptr<vyktest::AssembledStation> station;
    int previews = 0;
};

TEST_F(StationJoins, TheRegistrationsFillEverySlotOfTheseWindows)
{
    const std::pair<const char *, bool> joins[] = {
        {"transit: stored-weighing editor", bool(TransitHooks().EditWeighing)},
        {"transit: receipt", bool(TransitHooks().PrintReceipt)},
        {"transit: booking", bool(TransitHooks().GetBookingId)},
        {"service weighing: receipt", bool(InwardsTicketPrinter())},
        {"weighing window: receipt preview", bool(weighwin::WeighingReceiptPreviewer())},
        {"weighing window: receipt", bool(weighwin::WeighingReceiptPrinter())},
        {"quick reprint: booking", bool(TFormQuickPront::BookingLookup)},
        {"custom tickets: products", bool(TFormAdditionalTicket::SearchProducts)},
        {"custom tickets: customers", bool(TFormAdditionalTicket::SearchCustomers)},
        {"data set: tare list", bool(TFormCard::ChooseVehicleFromTares)},
        {"data set: vehicles of the weighings", bool(TFormCard::ChoosePlateFromTransit)},
        {"data set: vehicle editor", bool(TFormCard::EditVehicleTare)},
        {"tare windows: the weighing window's lists", bool(TFormTara::HideWeighingDropDowns)},
    };
    for (const auto &[name, filled] : joins)
        EXPECT_TRUE(filled) << name;
}

// Edit opens the stored-weighing editor; with closed weighings an unbooked weighing
// is not printed, a booked one is; the preview shows the shipped receipt.
TEST_F(StationJoins, TheTransitWindowEditsPrintsAndPreviewsItsWeighings)
{
    writeConfig({}, "IsWeighClosing=1\r\n");
    ASSERT_TRUE(start()) << station->Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station->Main();
    TWeightOpt &o = *main.GetStationOptions();
    const int id = firstWeighing(o, QStringLiteral("TR 101"), 21000);
    ASSERT_GT(id, 0);

    main.ExecuteAction(QStringLiteral("AkcTranzyt"));
    ASSERT_TRUE(FormTranzyt);
    QPointer<TFormTranzyt> w(FormTranzyt);
    w->EdtSearch->setText(QStringLiteral("TR 101"));
    w->AkcReloadExecute();
    ASSERT_EQ(w->List()->CurrentText(QStringLiteral("REJESTRACJA_SAMOCHODU")), QStringLiteral("TR 101"));
    for (QAction *a : {w->AkcEdit, w->AkcPrint, w->AkcPrintPreview})
        EXPECT_TRUE(a->isVisible() && a->isEnabled()) << a->objectName().toStdString();

    int edited = 0;
    vyktest::OnNextModal<TFormWeightListEdit>([&](TFormWeightListEdit *e) {
        edited = e->GetWeighingItem() ? e->GetWeighingItem()->GetFirstPartId() : -1;
        e->reject();
    });
    w->AkcEdit->trigger();
    EXPECT_EQ(edited, id);

    station->Messages.clear();
    w->AkcPrint->trigger();
    EXPECT_EQ(station->Messages, QStringList{strtxtWeighList_005}); // not booked
    w->AkcPrintPreview->trigger();
    EXPECT_EQ(previews, 1);
    ASSERT_TRUE(ManagerReceipt);
    EXPECT_EQ(ManagerReceipt->LastPreviewButtons, vykreport::TPreviewButtons::ZoomOnly);

    exec(QStringLiteral("insert into KSIEGOWANIA (ID, ID_WAZENIA, ID_USER) values (1, %1, 1)").arg(id));
    station->Messages.clear();
    w->AkcPrintPreview->trigger();
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(ManagerReceipt->LastPreviewButtons, vykreport::TPreviewButtons::Full);
    w->AkcPrint->trigger();
    // Booked now: printed, or where this machine has no printer, told so.
    EXPECT_TRUE(ManagerReceipt->LastCopies == 1 ||
                (station->Messages.size() == 1 && station->Messages.first().contains(QStringLiteral("nie został wydrukowany"))))
        << station->Messages.join(QLatin1Char('|')).toStdString();
    expectNoNotBuiltText();
    w->close();
    main.CloseProgram();
}

// With closed weighings the quick reprint asks the weighing list for the booking.
TEST_F(StationJoins, TheQuickReprintFindsTheBookingOfAWeighing)
{
    writeConfig({}, "IsWeighClosing=1\r\n");
    ASSERT_TRUE(start()) << station->Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station->Main();
    TWeightOpt &o = *main.GetStationOptions();
    const int open = firstWeighing(o, QStringLiteral("QP 1"), 15000);
    const int booked = firstWeighing(o, QStringLiteral("QP 2"), 16000);
    exec(QStringLiteral("insert into KSIEGOWANIA (ID, ID_WAZENIA, ID_USER) values (2, %1, 1)").arg(booked));
    ASSERT_TRUE(TFormQuickPront::BookingLookup);
    EXPECT_EQ(TFormQuickPront::BookingLookup(open), 0);
    EXPECT_EQ(TFormQuickPront::BookingLookup(booked), 2);
    main.CloseProgram();
}

// The service weighing's receipt goes to the receipt manager with the service template.
TEST_F(StationJoins, TheServiceWeighingPrintsItsReceipt)
{
    writeConfig();
    ASSERT_TRUE(start()) << station->Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station->Main();
    QPointer<TFormInwards> w = TFormInwards::CreateForWeighing(&main, main.GetStationOptions());
    ASSERT_TRUE(w->Hooks.PrintInwardsTicket);
    const bool printed = w->Hooks.PrintInwardsTicket(QStringLiteral("SV 1"), 12, 23450, 1);
    ASSERT_TRUE(ManagerReceipt);
    EXPECT_TRUE(ManagerReceipt->LastTemplate.contains(QStringLiteral("inwards_")))
        << ManagerReceipt->LastTemplate.toStdString();
    EXPECT_EQ(ManagerReceipt->ReceiptData.Plate, QStringLiteral("SV 1"));
    EXPECT_EQ(ManagerReceipt->ReceiptData.EntryMass, TDecimal(23450));
    Q_UNUSED(printed) // no printer on a test machine: false, which the window tells the operator
    delete w.data();
    main.CloseProgram();
}

// F1 and F2..F12 of the manual entry open the station's customer and dictionary lists.
TEST_F(StationJoins, TheManualEntryOpensTheCustomerAndDictionaryLists)
{
    writeConfig();
    ASSERT_TRUE(start()) << station->Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station->Main();
    TWeightOpt &o = *main.GetStationOptions();
    o.DictionaryTables[1]->Active = true;
    for (int id : {951, 952})
        exec(QStringLiteral("update or insert into KLIENCI (ID, KOD, NAZWA_FIRMY) values (%1, 'K%1', 'FIRMA %1') "
                            "matching (ID)").arg(id));
    auto w = std::make_unique<TFormWeightListAdd>(&main, false, 0, -1, 0, &o);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    w->CustomerId = 952; // the customer the entry shows: the list opens on it
    bool customers = false, tabTwo = false;
    int openedOn = 0;
    vyktest::OnNextModal<TFormCustomerGrid>([&](TFormCustomerGrid *g) {
        customers = true;
        openedOn = g->CurrentId();
        g->reject();
    });
    w->AkcCustomerExecute();
    EXPECT_TRUE(customers);
    EXPECT_EQ(openedOn, 952);
    exec(QStringLiteral("delete from KLIENCI where ID in (951, 952)"));
    vyktest::OnNextModal<TFormTabGrid>([&](TFormTabGrid *g) {
        tabTwo = g->GetTabIndex() == 1;
        g->reject();
    });
    w->AkcTabExecute(2);
    EXPECT_TRUE(tabTwo);
    expectNoNotBuiltText();
    w.reset();
    main.CloseProgram();
}

// The camera pictures of a weighing print through the station's template, one row of
// its picture band each; without the template nothing is shown and the operator is told.
TEST_F(StationJoins, TheWeighingPicturesPrintThroughTheirTemplate)
{
    writeConfig();
    ASSERT_TRUE(start()) << station->Messages.join(QLatin1Char('|')).toStdString();
    QTemporaryDir dir;
    QImage small(120, 90, QImage::Format_RGB32);
    small.fill(Qt::red);
    QImage big(1600, 1200, QImage::Format_RGB32);
    big.fill(Qt::blue);
    const QString a = dir.filePath(QStringLiteral("1.jpg")), b = dir.filePath(QStringLiteral("11.jpg"));
    ASSERT_TRUE(small.save(a) && big.save(b));
    TManagerPicturePrint *print = GetPicturePrintManager();
    ASSERT_TRUE(print->PrintThroughTemplate);
    EXPECT_TRUE(print->Print({a, b, dir.filePath(QStringLiteral("111.jpg"))}));
    EXPECT_EQ(previews, 1);

    QTemporaryDir empty;
    PrinterTemplateFolderOverride = empty.path();
    QStringList told;
    const auto notice = vykreport::ReportOutputNotice;
    vykreport::ReportOutputNotice = [&](const QString &t) { told << t; };
    EXPECT_FALSE(print->Print({a}));
    vykreport::ReportOutputNotice = notice;
    PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(told.join(QLatin1Char('|')).contains(QStringLiteral("receipt_pictures"))) << told.join(QLatin1Char('|')).toStdString();
    station->Main().CloseProgram();
}

// The report wizard's customer button and the tables' "Zmień" open the station's lists.
TEST_F(StationJoins, TheReportWizardOpensTheCustomerAndDictionaryLists)
{
    writeConfig();
    ASSERT_TRUE(start()) << station->Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station->Main();
    TWeightOpt &o = *main.GetStationOptions();
    auto w = std::make_unique<TFormReport>(&main, &o);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    w->RBtnCustomer->click();
    auto *pick = w->findChild<QPushButton *>(QStringLiteral("BtnChooseCustomer"));
    ASSERT_TRUE(pick);
    bool customers = false;
    vyktest::OnNextModal<TFormCustomerGrid>([&](TFormCustomerGrid *g) {
        customers = true;
        g->reject();
    });
    pick->click();
    EXPECT_TRUE(customers);
    expectNoNotBuiltText();
    w.reset();
    main.CloseProgram();
}

// The custom ticket window finds the station's products and customers.
TEST_F(StationJoins, TheCustomTicketSearchesFindTheStationsRecords)
{
    writeConfig();
    ASSERT_TRUE(start()) << station->Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station->Main();
    exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC) values (9001, 'PSZ9', 'Pszenica ozima 9')"));
    QStandardItemModel products, customers;
    TFormAdditionalTicket::SearchProducts(QStringLiteral("Pszenica ozima"), products);
    ASSERT_EQ(products.columnCount(), 3);
    ASSERT_EQ(products.rowCount(), 1);
    EXPECT_EQ(products.item(0, 0)->text(), QStringLiteral("9001"));
    EXPECT_EQ(products.item(0, 2)->text(), QStringLiteral("Pszenica ozima 9"));
    TFormAdditionalTicket::SearchCustomers(QString(), customers);
    EXPECT_EQ(customers.columnCount(), 4);
    main.CloseProgram();
}

// The data-set window's vehicle buttons open the tare list and the vehicle editor.
TEST_F(StationJoins, TheDataSetWindowOpensTheVehiclePickers)
{
    writeConfig();
    ASSERT_TRUE(start()) << station->Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station->Main();
    QPointer<TFormCard> card = TFormCard::CreateNew(&main, false, 0, nullptr, main.GetStationOptions());
    card->show();
    EXPECT_TRUE(card->BtnCarFromTares->isEnabled());
    EXPECT_TRUE(card->BtnCarFromTransit->isEnabled());
    bool tares = false;
    vyktest::OnNextModal<TFormVehTara>([&](TFormVehTara *t) {
        tares = t->IsPicker();
        t->reject();
    });
    card->BtnCarFromTares->click();
    EXPECT_TRUE(tares);
    delete card.data();
    main.CloseProgram();
}

// "Assign the maximum weight now?" opens the maximum-load prompt, whose value the check
// reads again; the plate typed goes to the outer display of the scale; the preview
// before weighing shows the receipt and stores nothing.
TEST_F(StationJoins, TheWeighingWindowTakesTheMaximumLoadThePreviewAndTheDisplaysPlate)
{
    vyktest::TPtyPair display;
    ASSERT_TRUE(display.ok());
    writeConfig("MaxLoad=1\r\n[Receipt]\r\nIsWeightCustomPreview=1\r\n[Display_1]\r\nActive=1\r\nScaleIdx=0\r\nCom=" +
                display.slavePath().toUtf8() + "\r\n");
    ASSERT_TRUE(start()) << station->Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station->Main();
    TWeightOpt &o = *main.GetStationOptions();
    bool ran = false, maxLoadStored = false, preview = false;
    QString displayPlate;
    int previewsSeen = 0;
    vyktest::OnNextModal<TFormDoubleWeight>([&](TFormDoubleWeight *w) {
        ran = true;
        const vyktest::CloseAtEnd closeAtEnd{w};
        ASSERT_TRUE(w->IsReady());
        ASSERT_TRUE(w->Controller().Hooks.EditMaxLoad);
        vyktest::OnNextModal<TFormEditCarMaxLoad>([](TFormEditCarMaxLoad *f) {
            f->SeMaxLoad->setValue(42000);
            f->AkcOkExecute();
        });
        maxLoadStored = w->Controller().Hooks.EditMaxLoad(QStringLiteral("ML 77"));

        w->EdtCarNbr->setFocus();
        w->EdtCarNbr->setText(QStringLiteral("ML 77"));
        QTest::keyClick(w->EdtCarNbr, Qt::Key_Return);
        displayPlate = o.OuterDisplays[0]->PlateText;

        preview = w->AkcCustomPreview->isVisible() && w->AkcCustomPreview->isEnabled();
        const int before = scalar(QStringLiteral("select count(*) from WAZENIA")).toInt();
        w->AkcCustomPreview->trigger();
        previewsSeen = previews;
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from WAZENIA")).toInt(), before);
    });
    main.ExecuteAction(QStringLiteral("AkcDoubleWeight"));
    ASSERT_TRUE(ran);
    EXPECT_TRUE(maxLoadStored);
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("select MAX_LADOWNOSC from SAMOCHODY where NR_REJESTRACYJNY = 'ML 77'")).toDouble(), 42000);
    EXPECT_EQ(displayPlate, QStringLiteral("ML 77"));
    EXPECT_TRUE(preview);
    EXPECT_EQ(previewsSeen, 1) << station->Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(o.OuterDisplays[0]->PlateText.isEmpty()); // the closed window took its plate back
    expectNoNotBuiltText();
    main.CloseProgram();
}

// A scale for small weighings weighs no vehicle: "- - -" and the vehicle fields off.
TEST_F(StationJoins, TheWeighingWindowOnASmallWeighingScaleTakesNoPlate)
{
    writeConfig("IsSmallWeighing=1\r\n");
    ASSERT_TRUE(start()) << station->Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station->Main();
    bool ran = false;
    QString plate;
    bool plateOn = true, trailerOn = true;
    vyktest::OnNextModal<TFormDoubleWeight>([&](TFormDoubleWeight *w) {
        ran = true;
        plate = w->EdtCarNbr->text();
        plateOn = w->EdtCarNbr->isEnabled();
        trailerOn = w->EdtTrailer->isEnabled();
        w->close();
    });
    main.ExecuteAction(QStringLiteral("AkcDoubleWeight"));
    ASSERT_TRUE(ran);
    EXPECT_EQ(plate, NoValueText);
    EXPECT_FALSE(plateOn);
    EXPECT_FALSE(trailerOn);
    main.CloseProgram();
}

// The help entries without a function are not offered; a preview program that does
// not start says why.
TEST_F(StationJoins, TheMainWindowOffersNoDeadHelpAndSaysWhyThePreviewDidNotStart)
{
    writeConfig();
    ASSERT_TRUE(start()) << station->Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station->Main();
    for (const char *n : {"actHelp", "actHomePage"})
        EXPECT_FALSE(main.Action(QString::fromLatin1(n))->isVisible()) << n;
    station->Messages.clear();
    main.ExecuteAction(QStringLiteral("AkcGlimra"));
    ASSERT_EQ(station->Messages.size(), 1);
    EXPECT_TRUE(station->Messages.first().contains(QStringLiteral("Glimra"))) << station->Messages.first().toStdString();
    expectNoNotBuiltText();
    main.CloseProgram();
}
