// Cash slips, packaging and stock as the station the program assembles runs them: a KP
// slip printed from the slip list with "Obrót o 90°" lies on its side; the packaging
// window of a weighing reads each kind as it is stored now (a kind deleted meanwhile
// adds nothing and says so); the container of a first weighing is offered again at its
// second weighing; a completed weighing asks for the stock confirmation unless the
// station books without it ([Params] IsStoreNoConfirm); and the stock process document
// narrows its stores and processes by the contracts when the station says so
// ([Contract] NarrowProcesses), "Pokaż wszystkie" lifting it. The receipt list's
// "Wystaw fakturę" issues the invoice of a receipt's weighing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "core/vykResources.h"
#include "core/widgets/frameWeight.h"
#include "core/widgets/frmWgtType.h"
#include "dictionaries/frmCmbGrid.h"
#include "dictionaries/modCustomer.h"
#include "dictionaries/modTabOne.h"
#include "invoices/cash/cManagerKpReceipt.h"
#include "invoices/cash/frmKpList.h"
#include "invoices/cash/modKp.h"
#include "invoices/contracts/modContract.h"
#include "invoices/invoice/frmInvoice.h"
#include "invoices/invoice/modInvoice.h"
#include "invoices/prices/frmFiscalList.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReportPaint.h"
#include "printouts/vykReportOutput.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "station/support/AssembledStation.h"
#include "stock/packaging/modBox.h"
#include "stock/store/StockProcessHooks.h"
#include "stock/store/frmStockProcess.h"
#include "stock/store/frmStore.h"
#include "stock/store/modStore.h"
#include "support/TestFolders.h"
#include "support/WindowDriver.h"
#include "waste/modWaste.h"
#include "weighing/window/frmBoxList.h"
#include "weighing/window/frmContainer.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace vykreport;
using namespace weighwin;
using vyktest::AssembledStation;

namespace {

// Fixture whose station lives from Start to Stop, so a test can run several in turn with different
// settings. Windows are driven from the main window's actions: a handler is set with OnNextModal
// first, then the action opens the window and the handler works in it. Results are read from the
// windows, the message texts and the database, before Stop takes the station away.
class CashAndStockSettings : public ::testing::Test
{
protected:
    // The flag is static, so it holds for the whole process until TearDown sets it to true again.
    // No station is started here, because the settings differ by test and by round.
    void SetUp() override { TCmbGridDriver::OnlyWhenActive = false; }
    void TearDown() override
    {
        // Tests that loop have already called Stop at the end of a round, and a failed ASSERT
        // leaves a test with its station still up. Stop therefore has to work both with and
        // without a station, which relies on the module globals reading null once their object is
        // deleted.
        Stop();
        TCmbGridDriver::OnlyWhenActive = true;
    }
    // The station goes, and with it the data modules it made, which hold its options
    // and its database connection: the next station makes its own.
    void Stop()
    {
        // Resetting an empty pointer and deleting null do nothing, so modules that a test never
        // brought into being need no check here.
        station.reset();
        delete ModuleCustomer;
        delete ModuleTabOne;
        delete ModuleKp;
        delete ModuleWaste;
        delete ModuleStore;
        delete ModuleContract;
        delete ModuleBox;
        delete ModuleInvoice;
        // The slip manager is a singleton that keeps the last prepared report, so whatever a test
        // wants from that report must be read before Stop.
        TManagerKpReceipt::ReleaseInstance();
    }
    // The station scripts/run makes, with the simulated indicator and the settings
    // given (more sections; more keys of [Params]).
    bool Start(const QByteArray &Sections, const QByteArray &Params)
    {
        // make_unique builds the new station before the assignment destroys an old one, so two
        // would exist for a moment if Stop had not been called between rounds. The settings are
        // written and the message collection is switched on before the station starts, so that
        // told() can explain a start that fails.
        station = std::make_unique<AssembledStation>(AssembledStation::TStart{false, true, false});
        station->WriteConfig(Sections, Params);
        station->CollectMessages();
        return station->Ok() && station->Start();
    }
    QString told() const { return station->Messages.join(QLatin1Char('|')); }
    // The reference belongs to the running station and is invalid after Stop. The modules are
    // given its address, which is why they are deleted along with the station.
    TWeightOpt &options() { return *station->Main().GetStationOptions(); }

    // A customer and a product to weigh with, as their windows store them; the
    // product's id.
    int Dictionaries()
    {
        // Call it after Start, since the modules need the station's options. The names matter to
        // Weigh, which enters "Gmina Lesko" in full and finds the product by typing "Pias". A
        // failed save is reported by EXPECT, because ASSERT cannot be used in a function that
        // returns a value.
        TCustomerSave c;
        c.Code = QStringLiteral("GM");
        c.Name = QStringLiteral("Gmina Lesko");
        EXPECT_GT(EnsureModuleCustomer(&options())->SaveCustomer(c), 0);
        TProductSave p;
        p.Code = QStringLiteral("PIA");
        p.Name = QStringLiteral("Piasek");
        int waste = 0;
        const int id = EnsureModuleTabOne(&options())->SaveProduct(p, nullptr, waste);
        EXPECT_GT(id, 0);
        return id;
    }

    // One pass of a lorry through the weighing window already open: the plate, the
    // customer and the product typed, the reading settled at Kg and taken.
    bool Weigh(TFormDoubleWeight *w, const QString &Plate, const QByteArray &Reading, int Kg)
    {
        // The scale has to settle first; when it does not, nothing is typed and false goes back.
        // Otherwise the result is that of accepting the weight, so callers need to check it.
        if (!station->SimulateReading(Reading, Kg))
            return false;
        w->EdtCarNbr->setFocus();
        QTest::keyClicks(w->EdtCarNbr, Plate);
        QTest::keyClick(w->EdtCarNbr, Qt::Key_Return);
        // The mode is read only after the plate has been entered with Return. For RLE 2001 the
        // pass at 24000 fills in customer and product; on the pass at 9000 the window is in
        // ModeSecond, and both fields are left as they are.
        if (w->WeighingMode() != ModeSecond) {
            w->FrameCustomer->Edt->setFocus();
            w->FrameCustomer->Edt->setText(QStringLiteral("Gmina Lesko"));
            w->TabFrames[0]->Edt->setFocus();
            // Only the beginning of the name is typed and Return completes it to "Piasek", whereas
            // the customer's name above is set whole.
            QTest::keyClicks(w->TabFrames[0]->Edt, QStringLiteral("Pias"));
            QTest::keyClick(w->TabFrames[0]->Edt, Qt::Key_Return);
        }
        w->BtnWeight->click();
        return AssembledStation::AcceptSettledWeight(w);
    }

    // The weighing window opened from the main window, Body run in it.
    bool InWeighingWindow(const std::function<void(TFormDoubleWeight *)> &Body)
    {
        // Stays false when the window never opens, which would otherwise skip Body without a
        // failure. The handler is set before the action because the action returns only after the
        // modal window has closed. An ASSERT that fails inside Body leaves Body alone, not the
        // test, and closeAtEnd still closes the window.
        bool ran = false;
        vyktest::OnNextModal<TFormDoubleWeight>([&](TFormDoubleWeight *w) {
            ran = true;
            const vyktest::CloseAtEnd closeAtEnd{w};
            ASSERT_TRUE(w->IsReady());
            Body(w);
        });
        station->Main().ExecuteAction(QStringLiteral("AkcDoubleWeight"));
        return ran;
    }

    std::unique_ptr<AssembledStation> station;
};

} // namespace

TEST_F(CashAndStockSettings, ATurnedCashSlipLiesOnItsSide)
{
    // A4 turned lies on its side; A5 turned goes to the printer as a sheet of its own
    // sides instead of a landscape A5 that the printer turns.
    struct
    {
        // Format goes to [Kp] and Turned to 90Degree of [Receipt]. Width and Height are those of
        // the prepared page, Sheet and Orientation those of the layout for the printer. With
        // format 2 the page is 210 by 148 either way, so only the last two tell the turned slip
        // from the other.
        int Format;
        bool Turned;
        double Width, Height;
        QPageSize::PageSizeId Sheet;
        QPageLayout::Orientation Orientation;
    } cases[] = {
        {0, false, 210, 297, QPageSize::A4, QPageLayout::Portrait},
        {0, true, 297, 210, QPageSize::Custom, QPageLayout::Portrait},
        {2, false, 210, 148, QPageSize::A5, QPageLayout::Landscape},
        {2, true, 210, 148, QPageSize::Custom, QPageLayout::Portrait},
    };
    PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("format %1, turned %2").arg(c.Format).arg(c.Turned).toStdString());
        const QByteArray sections = "\r\n[Kp]\r\nEnabled=1\r\nDefaultPrinter=1\r\nFormat=" +
                                    QByteArray::number(c.Format) + "\r\n[Receipt]\r\n90Degree=" +
                                    (c.Turned ? "1" : "0") + "\r\n";
        ASSERT_TRUE(Start(sections, {})) << told().toStdString();
        station->CollectReportOutput();
        TItemKpData slip;
        slip.Kind = kpReceipt;
        slip.Number = QStringLiteral("1/2031");
        slip.SellerId = 1;
        slip.SellerText = QStringLiteral("Żwirownia Sp. z o.o.");
        slip.CustomerText = QStringLiteral("Budex S.A.");
        TItemKpLine line;
        line.Description = QStringLiteral("Piasek");
        // The amounts agree with the rate below: 100 net and 23 percent make 123 gross.
        line.Net = TDecimal(100);
        line.Gross = TDecimal(123);
        line.VatRate = 23;
        slip.AddLine(line);
        const int id = EnsureModuleKp(&options())->SaveKp(slip);
        ASSERT_GT(id, 0) << EnsureModuleKp(&options())->LastError.toStdString();

        // "Lista kwitów KP/KW...", the slip found and printed.
        const QString file = dir.filePath(QStringLiteral("kp%1%2.pdf").arg(c.Format).arg(c.Turned));
        // The name carries the format and the turn, from kp00.pdf to kp21.pdf, so the size check
        // below cannot pass on a file left by an earlier round. The global is cleared right after
        // the list closes, so later printing does not go to this file.
        ReportPrintToFile = file;
        bool printed = false;
        vyktest::OnNextModal<TFormKpList>([&](TFormKpList *l) {
            l->actKpSearchExecute();
            // Records that the search made the saved slip the current one, not that printing
            // worked. That is checked afterwards by the size of the file and by the prepared
            // pages.
            printed = l->CurrentId() == id;
            l->actKpPrintExecute();
            l->reject();
        });
        station->Main().ExecuteAction(QStringLiteral("AkcKpList"));
        ReportPrintToFile.clear();
        ASSERT_TRUE(printed);
        EXPECT_TRUE(QFileInfo(file).size() > 0) << told().toStdString();
        // A reference into the slip manager's report, so the checks on it come before the Stop
        // that releases the manager.
        const TPreparedReport &p = TManagerKpReceipt::GetInstance()->Report().Prepared();
        ASSERT_FALSE(p.Pages.empty());
        EXPECT_EQ(p.Pages[0].Width, c.Width);
        EXPECT_EQ(p.Pages[0].Height, c.Height);
        // The page and the sheet are checked apart because they can differ. A4 turned is a page of
        // 297 by 210, yet its sheet is Portrait: the custom size already has those sides, and
        // Landscape would swap them again.
        const QPageLayout sheet = PreparedPageLayout(p.Pages[0]);
        EXPECT_EQ(sheet.pageSize().id(), c.Sheet);
        EXPECT_EQ(sheet.orientation(), c.Orientation);
        Stop();
    }
    PrinterTemplateFolderOverride.clear();
}

TEST_F(CashAndStockSettings, APackagingKindIsReadAsItIsStoredNowWhenPiecesAreAdded)
{
    ASSERT_TRUE(Start({}, "Package=1\r\n")) << told().toStdString();
    AssembledStation::Exec(QStringLiteral("insert into OPAKOWANIA (ID_OPAKOWANIA, KOD, NAZWA, MASA, KONTENER) values "
                                          "(gen_id(GEN_OPAKOWANIA, 1), 'PAL', 'PALETA', 25, 0)"));
    AssembledStation::Exec(QStringLiteral("insert into OPAKOWANIA (ID_OPAKOWANIA, KOD, NAZWA, MASA, KONTENER) values "
                                          "(gen_id(GEN_OPAKOWANIA, 1), 'SKR', 'SKRZYNKA', 2, 0)"));
    // Declared outside the window's handler, because the texts it collects are compared after the
    // window has closed.
    vyktest::TBoxAnswer boxes;
    QString lines;
    const bool ran = InWeighingWindow([&](TFormDoubleWeight *w) {
        ASSERT_TRUE(w->HasPackagingPage());
        bool opened = false;
        vyktest::OnNextModal<TFormBoxList>([&](TFormBoxList *b) {
            opened = true;
            ASSERT_EQ(b->GridBoxes->rowCount(), 2);
            // Meanwhile another station deletes the crate and renames the pallet.
            AssembledStation::Exec(QStringLiteral("update OPAKOWANIA set USUNIETY = 1 where KOD = 'SKR'"));
            AssembledStation::Exec(QStringLiteral("update OPAKOWANIA set NAZWA = 'PALETA EUR' where KOD = 'PAL'"));
            // The grid was filled before the two updates, so it still has both rows. Adding from
            // the pallet's row gives one piece under the new name, PAL:PALETA EUR:1, and adding
            // from the crate's row gives no line but the one error message expected below.
            for (int r = 0; r < b->GridBoxes->rowCount(); ++r)
                b->AddKind(r);
            b->AkcOkExecute();
        });
        w->AkcOpak->trigger();
        EXPECT_TRUE(opened);
        // The record belongs to the open window, so its lines are turned into text here, inside
        // the handler.
        const TBoxOper &part = w->Controller().Record().GetActivePart(0)->Boxes;
        for (const TBoxItem &l : part.Lines)
            lines += QStringLiteral("%1:%2:%3 ").arg(l.Code, l.Name).arg(l.Taken);
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(lines.trimmed(), QStringLiteral("PAL:PALETA EUR:1"));
    EXPECT_EQ(boxes.Texts, QStringList{strtxtBoxGetError}) << told().toStdString();
}

TEST_F(CashAndStockSettings, TheSecondWeighingOffersTheContainerOfTheFirst)
{
    ASSERT_TRUE(Start({}, "Package=1\r\nWorkWithCointainer=1\r\n")) << told().toStdString();
    Dictionaries();
    QStringList offered;
    const bool ran = InWeighingWindow([&](TFormDoubleWeight *w) {
        // The entries' weighing type is the station's container weighing type.
        options().DefCointainer = w->WgtTypeFrame->GetSelectedId();
        // Only sets up the answer for the next container window; the weighing that follows brings
        // the window up. Code and Name are captured by value because the handler runs after this
        // lambda has returned. The fields are noted before being filled, so an empty offer is
        // recorded as "/".
        auto container = [&](const QString &Code, const QString &Name) {
            vyktest::OnNextModal<TFormBoxEdit>([&offered, Code, Name](TFormBoxEdit *f) {
                offered << f->EdtCode->text() + QLatin1Char('/') + f->EdtName->text();
                if (f->EdtCode->text().isEmpty()) {
                    f->EdtCode->setText(Code);
                    f->EdtName->setText(Name);
                }
                f->AkcAddContainerExecute();
            });
        };
        container(QStringLiteral("MSKU 100"), QStringLiteral("Kontener 20 stóp"));
        ASSERT_TRUE(Weigh(w, QStringLiteral("RLE 2001"), "up 24000 0.5", 24000)) << told().toStdString();
        // Empty values on purpose: if the first weighing's container were not offered, nothing
        // would fill the fields and the second entry in offered would be "/" again, failing the
        // comparison.
        container({}, {});
        // This handler waits together with the container one, each for its own type of window, and
        // both must be set before the weighing that opens them.
        vyktest::OnNextModal<TFormBoxTakenRemove>([](TFormBoxTakenRemove *t) { t->AkcOkExecute(); });
        ASSERT_TRUE(Weigh(w, QStringLiteral("RLE 2001"), "set 9000", 9000)) << told().toStdString();
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("/"), QStringLiteral("MSKU 100/Kontener 20 stóp")}));
    // Exactly one such row after both passes: offering the container again did not enter it a
    // second time with PRZYJETO_ZWROCONO 0.
    EXPECT_EQ(AssembledStation::Scalar(QStringLiteral("select count(*) from WAZENIA_OPAKOWANIA WO join OPAKOWANIA O "
                                                      "on O.ID_OPAKOWANIA = WO.ID_OPAKOWANIA where O.KOD = 'MSKU 100' "
                                                      "and WO.PRZYJETO_ZWROCONO = 0")),
              QStringLiteral("1"))
        << told().toStdString();
}

TEST_F(CashAndStockSettings, ACompletedWeighingAsksForTheStockConfirmationUnlessTheStationBooksWithoutIt)
{
    struct
    {
        const char *NoConfirm;
        QMessageBox::StandardButton Answer;
        bool Asked, StockWindow;
    } cases[] = {
        {"0", QMessageBox::Yes, true, false},
        {"0", QMessageBox::No, true, true},
        {"1", QMessageBox::Yes, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("IsStoreNoConfirm=%1, answer %2").arg(c.NoConfirm).arg(int(c.Answer)).toStdString());
        ASSERT_TRUE(Start({}, QByteArray("Store=1\r\nIsStoreNoConfirm=") + c.NoConfirm + "\r\n")) << told().toStdString();
        const int product = Dictionaries();
        AssembledStation::Exec(QStringLiteral("insert into MAGAZYNY (ID, NAZWA) values (gen_id(GEN_MAGAZYNY_ID, 1), 'Plac')"));
        // One row is inserted for each store found, so the store must be there first; with none,
        // the select would insert nothing and the product would have no store.
        AssembledStation::Exec(QStringLiteral("insert into MAGAZYN_PRODUKT (ID, ID_MAGAZYN, ID_PRODUKT) select "
                                              "gen_id(GEN_MAGAZYN_PRODUKT_ID, 1), M.ID, %1 from MAGAZYNY M")
                                   .arg(product));
        vyktest::TBoxAnswer boxes(c.Answer);
        bool stockWindow = false;
        const bool ran = InWeighingWindow([&](TFormDoubleWeight *w) {
            ASSERT_TRUE(Weigh(w, QStringLiteral("RLE 3001"), "up 24000 0.5", 24000)) << told().toStdString();
            // Set between the passes, since only the second completes the weighing. Where no stock
            // window is expected the handler simply does not run, and stockWindow stays false.
            vyktest::OnNextModal<TFormStore>([&](TFormStore *s) {
                stockWindow = true;
                s->reject();
            });
            ASSERT_TRUE(Weigh(w, QStringLiteral("RLE 3001"), "set 9000", 9000)) << told().toStdString();
        });
        EXPECT_TRUE(ran);
        QString asked;
        // Other messages may be in the list too, so the question is recognised by the fixed text
        // before the template's first placeholder. A template like "Book %1 in %2?" would be
        // matched by "Book ".
        for (const QString &t : boxes.Texts)
            if (t.startsWith(strtxtStockConfirm.section(QLatin1Char('%'), 0, 0)))
                asked = t;
        EXPECT_EQ(!asked.isEmpty(), c.Asked) << boxes.Texts.join(QLatin1Char('|')).toStdString();
        if (c.Asked)
            EXPECT_TRUE(asked.contains(QStringLiteral("Plac")) && asked.contains(QStringLiteral("Piasek"))) << asked.toStdString();
        EXPECT_EQ(stockWindow, c.StockWindow);
        // Confirmed or not, the weighing is booked: a correction is the stock window's.
        EXPECT_EQ(AssembledStation::Scalar(QStringLiteral("select count(*) from MAGAZYN_OPERACJE where USUNIETY = 0 and "
                                                          "ID_WAZENIA is not null")),
                  QStringLiteral("1"));
        Stop();
    }
}

TEST_F(CashAndStockSettings, TheContractsNarrowTheStockProcessWhenTheStationSaysSo)
{
    // Both rounds load the same rows and differ only in the setting, so the difference in the
    // lists comes from it. The fixed ids are inserted again in the second round, which relies on a
    // new station starting with a database that does not have them.
    for (const bool narrow : {false, true}) {
        SCOPED_TRACE(narrow ? "narrowed" : "not narrowed");
        ASSERT_TRUE(Start(narrow ? QByteArray("\r\n[Contract]\r\nNarrowProcesses=1\r\n") : QByteArray(), {}))
            << told().toStdString();
        TStockProcessCatalogues catalogues;
        ASSERT_TRUE(StockCataloguesLoader() && StockCataloguesLoader()(catalogues))
            << EnsureModuleWaste(&options())->LastError.toStdString();
        ASSERT_GE(catalogues.Recovery.size(), 2u);
        // The second recovery process is taken, not the first, so that narrowing shows. In the
        // full list row 1 would hold the first process; narrowed, it must hold this one.
        const int allowed = catalogues.Recovery[1].Id;
        for (const char *name : {"Plac", "Silos", "Hala"})
            AssembledStation::Exec(QStringLiteral("insert into MAGAZYNY (ID, NAZWA) values (gen_id(GEN_MAGAZYNY_ID, 1), "
                                                  "'%1')").arg(QLatin1String(name)));
        auto storeId = [](const char *name) {
            return AssembledStation::Scalar(QStringLiteral("select ID from MAGAZYNY where NAZWA = '%1'")
                                                .arg(QLatin1String(name)))
                .toInt();
        };
        AssembledStation::Exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC) values (901, 'GR', 'Gruz')"));
        AssembledStation::Exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC) values (902, 'KR', 'Kruszywo')"));
        // A live waste decision for the rubble, into the silo, by the second recovery process.
        AssembledStation::Exec(QStringLiteral("insert into UMOWY (ID, NR_UMOWY, TYP_UMOWY, DATA_OD, ID_OD, USUNIETY) "
                                              "values (1, 'D/1', 1, current_date - 1, %1, 0)")
                                   .arg(allowed));
        AssembledStation::Exec(QStringLiteral("insert into UMOWY_POZYCJE (ID, ID_UMOWY, ID_PRODUKT, USUNIETY) values "
                                              "(1, 1, 901, 0)"));
        AssembledStation::Exec(QStringLiteral("insert into UMOWY_POZYCJE (ID, ID_UMOWY, ID_PRODUKT, USUNIETY) values "
                                              "(2, 1, 902, 0)"));
        // Silos is the only store tied to the contract. Hala must therefore drop out when
        // narrowed, while Plac, equally untied, stays because the result already has it as its
        // store.
        AssembledStation::Exec(QStringLiteral("insert into UMOWY_MAGAZYN (ID, ID_UMOWY, ID_MAGAZYN, USUNIETY) values "
                                              "(1, 1, %1, 0)").arg(storeId("Silos")));
        EnsureModuleStore(&options());
        TStoreProcess source, result;
        result.StoreId = storeId("Plac");
        result.ProductId = 902;
        result.ProductName = QStringLiteral("Kruszywo");
        auto l = std::make_unique<TStoreProcessItem>();
        l->StoreId = storeId("Plac");
        l->ProductId = 901;
        l->Caption = QStringLiteral("Gruz");
        l->Mass = 1000;
        source.Lines.push_back(std::move(l));
        // The window gets plain pointers to source, result and the options, so it must be deleted
        // before they go, that is, before the end of the round and before Stop.
        auto *w = new TFormStockProcess(nullptr, &source, &result, &options());
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        // Keeps the first word of each entry, which for a process is its code, while one-word
        // store names come through unchanged.
        auto listed = [](QComboBox *b) {
            QStringList items;
            for (int i = 0; i < b->count(); ++i)
                items << b->itemText(i).section(QLatin1Char(' '), 0, 0);
            return items;
        };
        // Narrowed: the contract's store and the store chosen already; the contract's
        // process only.
        const QStringList stores = listed(w->cmbStoresDest);
        const int processes = w->cmbProcess->count();
        if (narrow) {
            EXPECT_EQ(stores, (QStringList{QStringLiteral("Plac"), QStringLiteral("Silos")}));
            // The list has one leading entry that is no process: 1 plus the contract's single
            // process is 2, and without narrowing it is 1 plus the whole of both catalogues.
            EXPECT_EQ(processes, 2);
            EXPECT_EQ(listed(w->cmbProcess).value(1), catalogues.Recovery[1].Code);
        } else {
            EXPECT_EQ(stores, (QStringList{QStringLiteral("Plac"), QStringLiteral("Silos"), QStringLiteral("Hala")}));
            EXPECT_EQ(processes, int(1 + catalogues.Recovery.size() + catalogues.Disposal.size()));
        }
        EXPECT_EQ(w->cmbStoresDest->currentText(), QStringLiteral("Plac"));
        // "Pokaż wszystkie" lifts it, the choice kept.
        w->actRefreshStores->trigger();
        // In the round without narrowing the lists are already full, so there the two actions must
        // leave the counts as they were.
        w->actRefreshProcess->trigger();
        EXPECT_EQ(w->cmbStoresDest->count(), 3);
        EXPECT_EQ(w->cmbProcess->count(), int(1 + catalogues.Recovery.size() + catalogues.Disposal.size()));
        EXPECT_EQ(w->cmbStoresDest->currentText(), QStringLiteral("Plac"));
        delete w;
        Stop();
    }
}

TEST_F(CashAndStockSettings, AReceiptsWeighingIsInvoicedFromTheReceiptList)
{
    ASSERT_TRUE(Start("\r\n[Invoice]\r\nEnabled=1\r\n", {})) << told().toStdString();
    AssembledStation::Exec(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY) values (901, 'K901', 'ODBIORCA SA')"));
    AssembledStation::Exec(QStringLiteral("update LICENCJA set NAZWA_FIRMY = 'WAGA SP. Z O.O.', ADRES = 'ul. Polna 1', "
                                          "KOD_POCZTOWY = '00-001 Warszawa', NIP = '5250001009' "
                                          "where ID = 1"));
    // The figures fit together: 24000 less 9000 is 15000, at 0.05 that is 750, and with 23 percent
    // VAT 922.50, the sum of the receipt below.
    AssembledStation::Exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, CENA_JEDN, STAWKA_VAT) values "
                                          "(905, 'PIA', 'Piasek', 0.05, 23)"));
    AssembledStation::Exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, "
                                          "DATA_WJAZD, DATA_WYJAZD, CIEZAR_WJAZD, CIEZAR_WYJAZD, NETTO, "
                                          "NETTO_BEZ_ZANIECZYSZCZEN, ID_FIRMA_LICENCJA, ID_KLIENT, ID_TAB_1, "
                                          "WARTOSC1, TYP_KWITU, USUNIETY) values (841, '841/R', 2, 'WA841', "
                                          "current_timestamp, current_timestamp, 24000, 9000, 15000, 15000, 1, 901, "
                                          "905, 'Piasek', 1, 0)"));
    // A receipt of that weighing, and one of no weighing.
    AssembledStation::Exec(QStringLiteral("insert into PARAGONY (ID, NR_PARAGONU, CENA_SUMA, USUNIETY, DATA, ID_WAZENIA) "
                                          "values (1, 11, 922.50, 0, current_timestamp, 841)"));
    // Dated an hour earlier, so it comes second in the list, and ID_WAZENIA is left out, so it
    // stays null.
    AssembledStation::Exec(QStringLiteral("insert into PARAGONY (ID, NR_PARAGONU, CENA_SUMA, USUNIETY, DATA) values "
                                          "(2, 12, 10, 0, dateadd(-1 hour to current_timestamp))"));
    vyktest::TBoxAnswer boxes(QMessageBox::Yes);
    // The two flags expected to be false start as true, so a handler that stops early or never
    // runs fails the test instead of passing it.
    bool opened = false, withoutWeighing = true, afterwards = true;
    QString buyer, invoiceNumber;
    int lines = 0;
    vyktest::OnNextModal<TFormFiscalList>([&](TFormFiscalList *l) {
        const vyktest::CloseAtEnd closeAtEnd{l};
        l->actFiscalSearchExecute();
        ASSERT_EQ(l->CurrentWeighingId(), 841); // the newest receipt first
        EXPECT_TRUE(l->actFVAdd->isEnabled());
        vyktest::OnNextModal<TFormInvoice>([&](TFormInvoice *f) {
            opened = true;
            buyer = f->MemoBuyer->toPlainText();
            lines = f->lvInvoiceLine->topLevelItemCount();
            f->chbPrintAfterSave->setChecked(false);
            f->actOkExecute();
            // If the invoice was not saved the window is still open; closing it here ends its
            // modal loop, so the test fails on its checks and does not hang.
            if (f->isVisible())
                f->reject();
        });
        l->actFVAdd->trigger();
        // The list is searched again: the receipt's weighing shows its invoice.
        ASSERT_EQ(l->CurrentWeighingId(), 841);
        invoiceNumber = l->DsFiscalList->Value(l->gridFiscalList->currentIndex().row(), QStringLiteral("NR_FAKTURY"))
                            .AsString();
        // Read while the invoiced receipt is still the current row, because the action's state
        // follows the selection and the next line moves to the other receipt.
        afterwards = l->actFVAdd->isEnabled();
        l->gridFiscalList->setCurrentIndex(l->DsFiscalList->index(1, 0));
        withoutWeighing = l->actFVAdd->isEnabled();
    });
    station->Main().ExecuteAction(QStringLiteral("AkcFiscalList"));
    EXPECT_TRUE(opened) << boxes.Texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(buyer.startsWith(QStringLiteral("ODBIORCA SA"))) << buyer.toStdString();
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(invoiceNumber.trimmed().isEmpty()) << boxes.Texts.join(QLatin1Char('|')).toStdString();
    // Shows that the invoice line is tied to this weighing in the database, and only once.
    EXPECT_EQ(AssembledStation::Scalar(QStringLiteral("select count(*) from FAKTURY_POZYCJE_WAZENIA where ID_WAZENIA = 841")),
              QStringLiteral("1"));
    EXPECT_FALSE(afterwards) << "an invoiced weighing has no second invoice";
    EXPECT_FALSE(withoutWeighing) << "a receipt of no weighing has no invoice to issue";
}
