// What a new operator reaches from the station the program assembles: the report
// wizard (Ctrl+R) reports the weighings stored before the station had an enterprise,
// with their customers, for the station's enterprise before and after it is entered,
// and its workbook says where it went when no program opens it; from the weighing
// list (Ctrl+L) the collective invoice takes the chosen weighings' customer, a KP slip
// shows its issuer and tells a print that did not happen after it closed, every action
// of the two tool bar rows fits the screen, and a modal window of the list never stays
// hidden behind the minimised list; with the waste cards on, the list's "KPO" opens
// the current weighing's card and a card made from the card list takes a stored
// weighing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QDateEdit>
#include <QLayout>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "invoices/cash/frmKpDetail.h"
#include "invoices/invoice/frmInvoiceSummary.h"
#include "waste/frmKPO.h"
#include "waste/frmKPOSummary.h"
#include "weighlist/frmWeighList.h"
#include "weighlist/modWeighList.h"

#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReportPaint.h"
#include "printouts/frmReport.h"
#include "printouts/vykReportOutput.h"
#include "shell/frmMainVyk.h"
#include "station/support/AssembledStation.h"
#include "support/TestFolders.h"
#include "support/WindowDriver.h"

using vyktest::AssembledStation;

namespace {

// A weighing of today, for the customer Customer (0: a one-off customer whose name
// the weighing keeps) and the enterprise Enterprise (0: none yet).
void storeWeighing(int Id, int Customer, const QString &KeptName, int Enterprise, int DaysAgo = 0)
{
    AssembledStation::Exec(
        QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, DATA_WJAZD, "
                       "DATA_WYJAZD, CIEZAR_WJAZD, CIEZAR_WYJAZD, NETTO, ID_FIRMA_LICENCJA, ID_KLIENT, NAZWA_FIRMY, "
                       "TYP_KWITU, USUNIETY) values (%1, '%1/R', 2, 'WA%1', current_date - %5, current_timestamp - %5, "
                       "24000, 9000, 15000, %2, %3, %4, 0, 0)")
            .arg(Id)
            .arg(Enterprise)
            .arg(Customer > 0 ? QString::number(Customer) : QStringLiteral("NULL"))
            .arg(KeptName.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + KeptName + QLatin1Char('\''))
            .arg(DaysAgo));
}

void addCustomerAndEnterprise()
{
    AssembledStation::Exec(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY) values (901, 'K901', 'ODBIORCA SA')"));
    AssembledStation::Exec(QStringLiteral("update LICENCJA set NAZWA_FIRMY = 'WAGA SP. Z O.O.', ADRES = 'ul. Polna 1', "
                                          "KOD_POCZTOWY = '00-001 Warszawa', NIP = '5250001009' where ID = 1"));
}

// The invoices, the cash slips and the waste cards switched on.
const QByteArray kModules = "\r\n[Invoice]\r\nEnabled=1\r\n[Kp]\r\nEnabled=1\r\n";

// The weighing list goes before the station and its list module, whatever the test's end.
struct TListGone
{
    ~TListGone() { delete FormWeighList; }
};

struct TReportRun
{
    bool Opened = false;
    QString Company;
    QMap<QString, QString> Customers; // by weighing number
};

// Ctrl+R, then "Generuj raport" with the wizard's defaults.
TReportRun runReport(AssembledStation &Station)
{
    TReportRun run;
    vykreport::TFormReportPreview::ShowHook = [](vykreport::TFormReportPreview &) {};
    vyktest::OnNextModal<TFormReport>([&](TFormReport *w) {
        run.Opened = true;
        run.Company = w->CmbCompany->currentText();
        if (w->RunReport(false, false))
            for (int r = 0; r < w->Detail.RowCount(); ++r)
                run.Customers.insert(w->Detail.ValueAt(r, QStringLiteral("NR_WAZENIA")).toString(),
                                     w->Detail.ValueAt(r, QStringLiteral("NAZWA_KLIENTA")).toString().trimmed());
        w->close();
    });
    Station.Main().ExecuteAction(QStringLiteral("AkcReport"));
    vykreport::TFormReportPreview::ShowHook = nullptr;
    return run;
}

} // namespace

TEST(OperatorOutputs, TheReportHoldsTheWeighingsOfTheStationsEnterpriseWithTheirCustomers)
{
    AssembledStation station;
    station.WriteConfig();
    station.CollectMessages();
    station.CollectReportOutput();
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    AssembledStation::Exec(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY) values (901, 'K901', 'ODBIORCA SA')"));
    // Stored before the station had an enterprise: none is named on them.
    storeWeighing(801, 901, QString(), 0);
    storeWeighing(802, 0, QStringLiteral("JAN KOWALSKI"), 0);

    // No enterprise yet: the report of the station's (blank) enterprise holds them.
    TReportRun before = runReport(station);
    ASSERT_TRUE(before.Opened);
    EXPECT_EQ(before.Customers, (QMap<QString, QString>{{QStringLiteral("801/R"), QStringLiteral("ODBIORCA SA")},
                                                         {QStringLiteral("802/R"), QStringLiteral("JAN KOWALSKI")}}))
        << station.Messages.join(QLatin1Char('|')).toStdString();

    // The enterprise entered as a new row ("Dodaj"), a weighing stored for it: its
    // report holds the earlier weighings too, and another enterprise's holds neither.
    AssembledStation::Exec(QStringLiteral("insert into LICENCJA (ID, NAZWA_FIRMY, ADRES, NIP) values "
                                          "(2, 'WAGA SP. Z O.O.', 'ul. Polna 1', '5250001009')"));
    AssembledStation::Exec(QStringLiteral("insert into LICENCJA (ID, NAZWA_FIRMY) values (3, 'INNA FIRMA')"));
    storeWeighing(803, 901, QString(), 2);
    storeWeighing(804, 901, QString(), 3);
    TReportRun after = runReport(station);
    EXPECT_EQ(after.Company, QStringLiteral("WAGA SP. Z O.O."));
    EXPECT_EQ(after.Customers.keys(), (QStringList{QStringLiteral("801/R"), QStringLiteral("802/R"), QStringLiteral("803/R")}));
    EXPECT_EQ(after.Customers.value(QStringLiteral("803/R")), QStringLiteral("ODBIORCA SA"));
}

TEST(OperatorOutputs, TheReportsWorkbookSaysWhereItWentWhenNoProgramOpensIt)
{
    AssembledStation station;
    station.WriteConfig();
    station.CollectMessages();
    station.CollectReportOutput();
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    storeWeighing(811, 0, QStringLiteral("JAN KOWALSKI"), 0);
    const QString file = station.Folder().dir.filePath(QStringLiteral("raport.xlsx"));
    const auto ask = TFormReport::AskSpreadsheetFile;
    TFormReport::AskSpreadsheetFile = [&](QWidget *) { return file; };
    vyktest::TBoxAnswer boxes(QMessageBox::Yes); // "open the saved file?" Yes
    bool exported = false;
    vyktest::OnNextModal<TFormReport>([&](TFormReport *w) {
        exported = w->RunReport(true, false);
        w->close();
    });
    station.Main().ExecuteAction(QStringLiteral("AkcReport"));
    TFormReport::AskSpreadsheetFile = ask;
    ASSERT_TRUE(exported) << boxes.Texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(station.OpenedFiles, QStringList{QFileInfo(file).absoluteFilePath()});
    EXPECT_TRUE(station.Messages.contains(SavedFileNotOpenedText(file))) << station.Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(SavedFileNotOpenedText(file).contains(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath())));
}

TEST(OperatorOutputs, TheCollectiveInvoiceOfTheListTakesTheChosenWeighingsCustomer)
{
    AssembledStation station;
    station.WriteConfig(kModules);
    station.CollectMessages();
    station.CollectReportOutput();
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    addCustomerAndEnterprise();
    storeWeighing(821, 901, QString(), 0, 5); // before the invoice window's own period
    storeWeighing(822, 901, QString(), 0, 0);
    TListGone listGone;
    TFormWeighList *list = station.OpenWeighList(7);
    ASSERT_TRUE(list);
    ASSERT_TRUE(AssembledStation::StandOnWeighing(*list, 821));
    ASSERT_TRUE(list->AkcFVAddSummary->isVisible());
    int customer = 0;
    QString name;
    QStringList ticked, unticked;
    vyktest::OnNextModal<TFormInvoiceSummary>([&](TFormInvoiceSummary *w) {
        customer = w->EdtCustomer->property("Tag").toInt();
        name = w->EdtCustomer->text();
        for (int i = 0; i < w->lvWeighings->topLevelItemCount(); ++i) {
            QTreeWidgetItem *row = w->lvWeighings->topLevelItem(i);
            (row->checkState(0) == Qt::Checked ? ticked : unticked) << row->text(0);
        }
        w->close();
    });
    list->AkcFVAddSummary->trigger();
    EXPECT_EQ(customer, 901);
    EXPECT_EQ(name, QStringLiteral("ODBIORCA SA"));
    EXPECT_EQ(ticked, QStringList{QStringLiteral("821/R")});
    EXPECT_EQ(unticked, QStringList{QStringLiteral("822/R")});
    list->close();
}

TEST(OperatorOutputs, AKpSlipShowsItsIssuerAndTellsAPrintThatDidNotHappen)
{
    AssembledStation station;
    station.WriteConfig(kModules);
    station.CollectMessages();
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    addCustomerAndEnterprise();
    storeWeighing(831, 901, QString(), 0);
    PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
    struct TTemplatesBack
    {
        ~TTemplatesBack() { PrinterTemplateFolderOverride.clear(); }
    } templatesBack;
    TListGone listGone;
    TFormWeighList *list = station.OpenWeighList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(AssembledStation::StandOnWeighing(*list, 831));
    ASSERT_TRUE(list->actKpAdd->isVisible());
    const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty() && QPrinterInfo::defaultPrinterName().isEmpty();
    QString issuer;
    bool printAfterSave = false;
    vyktest::TBoxAnswer boxes(QMessageBox::Yes);
    vyktest::OnNextModal<TFormKpDetail>([&](TFormKpDetail *w) {
        issuer = w->MemoSeller->toPlainText();
        printAfterSave = w->chbPrintAfterSave->isChecked();
        w->chbPrintAfterSave->setChecked(true);
        if (w->MemoBuyer->toPlainText().trimmed().isEmpty())
            w->MemoBuyer->setPlainText(QStringLiteral("ODBIORCA SA"));
        w->actOkExecute();
        if (w->isVisible())
            w->reject();
    });
    list->actKpAdd->trigger();
    EXPECT_TRUE(issuer.startsWith(QStringLiteral("WAGA SP. Z O.O."))) << issuer.toStdString();
    EXPECT_TRUE(issuer.contains(QStringLiteral("5250001009"))) << issuer.toStdString();
    EXPECT_TRUE(printAfterSave);
    EXPECT_EQ(AssembledStation::Scalar(QStringLiteral("select count(*) from KP_DANE")), QStringLiteral("1"))
        << boxes.Texts.join(QLatin1Char('|')).toStdString();
    if (noPrinter) {
        // The notice outlives the slip window, which closed after its save.
        const QString told = FormatText(strtxtPrintNoPrinter, {QStringLiteral("@")}).section(QLatin1Char('@'), 0, 0);
        ASSERT_TRUE(vyktest::waitUntil([&] {
            for (const QString &t : boxes.Texts)
                if (t.startsWith(told))
                    return true;
            return false;
        }, 3000)) << boxes.Texts.join(QLatin1Char('|')).toStdString();
    }
    list->close();
}

TEST(OperatorOutputs, EveryActionOfTheListsToolBarsFitsTheScreen)
{
    AssembledStation station;
    station.WriteConfig(kModules, "KPO_En=1\r\nIsCompositionEnabled=1\r\n");
    station.CollectMessages();
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TListGone listGone;
    TFormWeighList *list = station.OpenWeighList();
    ASSERT_TRUE(list);
    // Each row, every action of it at its full size, within a window as wide as the
    // station's 1280 pixel screen (the tests' own screen is narrower: the rows' full
    // widths are what an operator's screen shows).
    const int room = 1280 - list->layout()->contentsMargins().left() - list->layout()->contentsMargins().right();
    int shown = 0;
    for (QToolBar *bar : {list->ToolBar, list->ToolBarDocuments}) {
        SCOPED_TRACE(bar->objectName().toStdString());
        EXPECT_LE(bar->sizeHint().width(), room);
        for (QAction *a : bar->actions())
            if (a->isVisible() && !a->isSeparator())
                ++shown;
    }
    // The window laid out at the station's size puts no action behind the overflow button.
    list->setMinimumWidth(1280);
    list->resize(1280, 800);
    for (QToolBar *bar : {list->ToolBar, list->ToolBarDocuments}) {
        bar->resize(room, bar->sizeHint().height());
        bar->layout()->activate();
        auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        EXPECT_FALSE(more && !more->isHidden()) << bar->objectName().toStdString();
    }
    // The document buttons of the switched-on modules are among them.
    for (QAction *a : {list->AkcFVDropDown, list->actKpAdd, list->actKpList, list->AkcKPODropDown, list->AkcReceiptMenu})
        EXPECT_TRUE(a->isVisible() && (list->ToolBar->actions().contains(a) || list->ToolBarDocuments->actions().contains(a)))
            << a->text().toStdString();
    EXPECT_GT(shown, 20);
    list->close();
}

// With [Merge] MergeIsFirstWgt the list's merge menu offers the transit connection,
// usable on the vehicles page only: on the pallet page it is shown but off.
TEST(OperatorOutputs, TheTransitConnectionIsUsableOnTheVehiclesPageOnly)
{
    AssembledStation station;
    station.WriteConfig("\r\n[Merge]\r\nMergeIsFirstWgt=1\r\n", "ScaleAddPalette=1\r\n");
    station.CollectMessages();
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TListGone listGone;
    TFormWeighList *list = station.OpenWeighList();
    ASSERT_TRUE(list);
    for (int page : {0, 1, 0}) {
        SCOPED_TRACE(page);
        list->pcScales->setCurrentIndex(page);
        for (QAction *a : {list->AkcFirstWgt, list->AkcSecondWgt}) {
            EXPECT_TRUE(a->isVisible()) << a->text().toStdString();
            EXPECT_EQ(a->isEnabled(), page == 0) << a->text().toStdString();
        }
    }
    list->close();
}

TEST(OperatorOutputs, AModalWindowOfTheListNeverStaysHiddenBehindTheMinimisedList)
{
    AssembledStation station;
    station.WriteConfig(kModules);
    station.CollectMessages();
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TListGone listGone;
    TFormWeighList *list = station.OpenWeighList();
    ASSERT_TRUE(list);
    list->show();
    bool minimisedAfter = true, modalShown = false;
    QString hint;
    int rows = -1;
    vyktest::OnNextModal<TFormInvoiceSummary>([&](TFormInvoiceSummary *w) {
        // "Lista faktur" lists nothing before its search, and says so.
        hint = w->gridInvoice->property("EmptyListHint").toString();
        rows = w->gridInvoice->model() ? w->gridInvoice->model()->rowCount() : 0;
        list->showMinimized();
        QTest::qWait(50);
        minimisedAfter = list->isMinimized();
        modalShown = w->isVisible();
        w->close();
    });
    list->AkcFVInvoiceList->trigger();
    EXPECT_FALSE(minimisedAfter);
    EXPECT_TRUE(modalShown);
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(hint.contains(QStringLiteral("„Szukaj dokumentów”"))) << hint.toStdString();
    // Without a modal window the list minimises as asked (once the closed window's
    // activation of its owner has passed).
    EXPECT_TRUE(vyktest::waitUntil([&] {
        list->showMinimized();
        QTest::qWait(20);
        return list->isMinimized();
    }, 3000));
    list->close();
}

TEST(OperatorOutputs, TheListsKpoOpensTheWeighingsCardAndANewCardTakesAStoredWeighing)
{
    AssembledStation station;
    station.WriteConfig({}, "KPO_En=1\r\n");
    station.CollectMessages();
    station.CollectReportOutput();
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    addCustomerAndEnterprise();
    // Iron and steel, a waste of the catalogue, and a product without a waste code.
    AssembledStation::Exec(QStringLiteral("insert into ODPADY (ID, ID_PARENT, KOD, NAZWA, NIEBEZPIECZNY) values "
                                          "(9001, 21, '17 04 05', 'Żelazo i stal', 0)"));
    AssembledStation::Exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, TYP, ID_ODPADU, NIEBEZPIECZNY, CZY_ODPAD) "
                                          "values (9002, '17 04 05', 'Żelazo i stal', 0, 9001, 0, 1)"));
    AssembledStation::Exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, TYP) values (9003, 'P1', 'Piasek', 0)"));
    storeWeighing(841, 901, QString(), 0);
    storeWeighing(842, 901, QString(), 0);
    AssembledStation::Exec(QStringLiteral("update WAZENIA set ID_TAB_1 = 9002, ID_TAB_1_WAZENIE = 9002 where ID = 841"));
    AssembledStation::Exec(QStringLiteral("update WAZENIA set ID_TAB_1 = 9003, ID_TAB_1_WAZENIE = 9003 where ID = 842"));

    TListGone listGone;
    TFormWeighList *list = station.OpenWeighList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->AkcKPODropDown->isVisible());
    EXPECT_TRUE(list->ToolBarDocuments->actions().contains(list->AkcKPODropDown));
    EXPECT_EQ(list->KPOMenu->actions(), (QList<QAction *>{list->AkcKPOCard, list->AkcKPO_Report}));
    EXPECT_TRUE(list->AkcKPOCard->isVisible() && list->AkcKPO_Report->isVisible());
    // The waste weighing's card: a new one of it.
    ASSERT_TRUE(AssembledStation::StandOnWeighing(*list, 841));
    int lines = -1;
    QString code;
    vyktest::OnNextModal<TFormKPO>([&](TFormKPO *f) {
        lines = f->lvWeighings->topLevelItemCount();
        code = f->edtWasteCode->text();
        f->reject();
    });
    list->AkcKPOCard->trigger();
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(code, QStringLiteral("17 04 05"));
    // Sand is no waste: said so, no card.
    ASSERT_TRUE(AssembledStation::StandOnWeighing(*list, 842));
    {
        vyktest::TBoxAnswer boxes;
        list->AkcKPOCard->trigger();
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_TRUE(boxes.Texts[0].contains(QStringLiteral("nie dotyczy odpadu"))) << boxes.Texts[0].toStdString();
    }
    EXPECT_FALSE(FormKPO);
    list->close();

    // Edycja → Odpady → "Karty przekazania odpadów...", "Dodaj": the new card takes the
    // stored waste weighing by its number.
    bool listed = false;
    int taken = -1, refused = -1;
    QString takenCode, sender;
    QStringList told;
    vyktest::OnNextModal<TFormKPOSummary>([&](TFormKPOSummary *s) {
        listed = true;
        vyktest::OnNextModal<TFormKPO>([&](TFormKPO *f) {
            EXPECT_EQ(f->lvWeighings->topLevelItemCount(), 0);
            f->pcMain->setCurrentIndex(1); // "Lista szczegółów"
            EXPECT_TRUE(f->BtnAddWeighing && f->BtnAddWeighing->isVisibleTo(f));
            {
                vyktest::TBoxAnswer boxes;
                refused = f->TakeWeighing(QStringLiteral("842/R")) ? 1 : 0;
                told = boxes.Texts;
            }
            const auto ask = TFormKPO::AskWeighingNumber;
            TFormKPO::AskWeighingNumber = [](QWidget *) { return QStringLiteral("841/R"); };
            f->BtnAddWeighing->click();
            TFormKPO::AskWeighingNumber = ask;
            taken = f->lvWeighings->topLevelItemCount();
            takenCode = f->edtWasteCode->text();
            sender = f->memoSource_->toPlainText();
            f->reject();
        });
        s->actKpoAdd->trigger();
        s->close();
    });
    station.Main().ExecuteAction(QStringLiteral("AkcWasteTransferCards"));
    EXPECT_TRUE(listed);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(takenCode, QStringLiteral("17 04 05"));
    EXPECT_TRUE(sender.contains(QStringLiteral("ODBIORCA SA"))) << sender.toStdString();
}
