// The roads beside weighing as a new user walks them, over the station scripts/run
// makes (its starter settings file written by the same script function, its database
// by the real VykSetup, the simulated indicator on a pseudo-terminal) and the station
// program's own assembly: the settings window switches invoices, cash slips, waste
// records and stock on; a waste delivery is weighed through the weighing window (type
// 0, "Przyjęcie"); the invoice is refused until the station has its own enterprise and
// then stored with it as the seller and "kg" in its unit column; a KP slip is stored
// and its print with no printer is told; the weighing's transfer card carries the
// catalogue's waste code, not the product's own code; the month's summary of delivered
// waste is written and read back; and the stock holds the delivered net.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/modUser.h"
#include "core/vykDb.h"
#include "core/vykResources.h"
#include "core/widgets/frameWeight.h"
#include "core/widgets/frmUser.h"
#include "dictionaries/frmCmbGrid.h"
#include "dictionaries/modCustomer.h"
#include "dictionaries/modTabOne.h"
#include "invoices/cash/frmKpDetail.h"
#include "invoices/cash/frmKpList.h"
#include "invoices/cash/modKp.h"
#include "invoices/invoice/InvoiceHooks.h"
#include "invoices/invoice/OwnSeller.h"
#include "invoices/invoice/frmInvoice.h"
#include "invoices/invoice/modInvoice.h"
#include "options/frmOptions.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/vykReportOutput.h"
#include "scale/frmFormStability.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "station/support/AssembledStation.h"
#include "support/TestFolders.h"
#include "support/WindowDriver.h"
#include "waste/frmKPO.h"
#include "waste/modWaste.h"
#include "waste/support/SummarySheet.h"
#include "waste/uWasteStatement.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/window/WeighingController.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;
using vyktest::AssembledStation;

namespace {

class NewStation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("tmp"))));
        QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
        // The station scripts/run makes: its starter settings, its database by the
        // set-up program, the simulated indicator; the program's own assembly; the
        // first start asks for the administrator's password. What the windows tell
        // goes to its messages.
        station = std::make_unique<AssembledStation>(AssembledStation::TStart{true, true, true});
        station->WriteConfig();
        ASSERT_TRUE(station->Ok()) << station->Messages.join(QLatin1Char('|')).toStdString();
        station->CollectMessages();
        station->CollectReportOutput();
        TCmbGridDriver::OnlyWhenActive = false;
        TWasteStatementManager::SaveFileChooser() = [this](QWidget *) { return dir.filePath(QStringLiteral("zestawienie.xlsx")); };
        TWasteStatementManager::FileOpener() = [](const QString &) {};
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
    }
    void TearDown() override
    {
        PrinterTemplateFolderOverride.clear();
        TWasteStatementManager::SaveFileChooser() = nullptr;
        TWasteStatementManager::FileOpener() = nullptr;
        TCmbGridDriver::OnlyWhenActive = true;
        station.reset();
        qunsetenv("TMPDIR");
    }
    QString told() const { return station->Messages.join(QLatin1Char('|')); }
    static QString scalar(const QString &Sql) { return AssembledStation::Scalar(Sql); }
    static void exec(const QString &Sql) { AssembledStation::Exec(Sql); }

    QTemporaryDir dir;
    std::unique_ptr<AssembledStation> station;
};

QCheckBox *box(TFormOptions *f, const char *name) { return f->findChild<QCheckBox *>(QString::fromLatin1(name)); }

} // namespace

TEST_F(NewStation, FromTheStarterStationThroughAWeighingToEveryDocumentAndTheStock)
{
    vyktest::TBoxAnswer boxes(QMessageBox::Yes);
    ASSERT_TRUE(station->Start()) << station->Messages.join(QLatin1Char('|')).toStdString();
    TFormMainVyk &main = station->Main();
    TWeightOpt &o = *main.GetStationOptions();
    ASSERT_TRUE(o.ScaleObjects[0] && o.ScaleObjects[0]->IsIndicatorConnected());
    // The corner block is the maker's service contact, said so.
    EXPECT_EQ(main.findChild<QLabel *>(QStringLiteral("LblServiceTitle"))->text(), QStringLiteral("Serwis producenta programu:"));
    EXPECT_FALSE(o.IsInvoiceEnabled || o.IsCashDocEnabled || o.KPO_En || o.Store);

    // ---- Narzędzia → Ustawienia: the four modules switched on, each on its page ----
    bool set = false;
    vyktest::OnNextModal<TFormOptions>([&](TFormOptions *f) {
        for (const char *n : {"chbInvoiceEnabled", "chbKpEnabled", "ChBoxWorkWithWaste", "ChBoxStore"}) {
            QCheckBox *b = box(f, n);
            if (!b || !b->isEnabled()) {
                ADD_FAILURE() << n;
                continue;
            }
            b->setChecked(true);
        }
        EXPECT_TRUE(f->TreePageIds().contains(opInvoices));
        EXPECT_TRUE(f->TreePageIds().contains(opKP));
        f->AkcOKExecute();
        set = true;
    });
    main.ExecuteAction(QStringLiteral("AkcOptions"));
    ASSERT_TRUE(set);
    EXPECT_TRUE(o.IsInvoiceEnabled);
    EXPECT_TRUE(o.IsCashDocEnabled);
    EXPECT_TRUE(o.KPO_En);
    EXPECT_TRUE(o.Store);
    // The settings open again after they were closed.
    bool again = false;
    vyktest::OnNextModal<TFormOptions>([&](TFormOptions *f) {
        again = true;
        f->reject();
    });
    main.ExecuteAction(QStringLiteral("AkcOptions"));
    EXPECT_TRUE(again);

    // ---- the customer, a waste product (own code GRUZ1, catalogue code 15 01 01), a store ----
    TCustomerSave c;
    c.Code = QStringLiteral("GM");
    c.Name = QStringLiteral("Gmina Lesko");
    const int customer = EnsureModuleCustomer(&o)->SaveCustomer(c);
    ASSERT_GT(customer, 0);
    exec(QStringLiteral("update KLIENCI set ADRES = 'Rynek 1', KOD_POCZTOWY = '38-600 Lesko', NIP_NR_DOWODU = "
                        "'688-000-11-22' where ID = %1")
             .arg(customer));
    TProductSave p;
    p.Code = QStringLiteral("GRUZ1");
    p.Name = QStringLiteral("Makulatura");
    int waste = 0;
    const int product = EnsureModuleTabOne(&o)->SaveProduct(p, nullptr, waste);
    ASSERT_GT(product, 0);
    exec(QStringLiteral("update TAB_1 set ID_ODPADU = 22, CZY_ODPAD = 1, CENA_JEDN = 0.05, STAWKA_VAT = 23 where ID = %1")
             .arg(product));
    exec(QStringLiteral("insert into MAGAZYNY (ID, NAZWA, POZYCJA) values (1, 'Plac', 1)"));
    exec(QStringLiteral("insert into MAGAZYN_PRODUKT (ID, ID_MAGAZYN, ID_PRODUKT) values (1, 1, %1)").arg(product));

    // ---- the delivery weighed in and out through the weighing window ----
    bool ran = false;
    bool storesShown = false;
    vyktest::OnNextModal<TFormDoubleWeight>([&](TFormDoubleWeight *w) {
        ran = true;
        const vyktest::CloseAtEnd closeAtEnd{w};
        ASSERT_TRUE(w->IsReady());
        storesShown = w->lblStores && !w->lblStores->isHidden();
        ASSERT_TRUE(station->SimulateReading("up 24000 0.5", 24000));
        w->EdtCarNbr->setFocus();
        QTest::keyClicks(w->EdtCarNbr, QStringLiteral("RLE 4321"));
        QTest::keyClick(w->EdtCarNbr, Qt::Key_Return);
        w->FrameCustomer->Edt->setFocus();
        w->FrameCustomer->Edt->setText(QStringLiteral("Gmina Lesko"));
        w->TabFrames[0]->Edt->setFocus();
        QTest::keyClicks(w->TabFrames[0]->Edt, QStringLiteral("Maku"));
        QTest::keyClick(w->TabFrames[0]->Edt, Qt::Key_Return);
        EXPECT_EQ(w->TabFrames[0]->SelectedId, product);
        w->BtnWeight->click();
        ASSERT_TRUE(AssembledStation::AcceptSettledWeight(w)) << told().toStdString();
        ASSERT_TRUE(station->SimulateReading("set 12000", 12000));
        w->EdtCarNbr->setFocus();
        QTest::keyClicks(w->EdtCarNbr, QStringLiteral("RLE 4321"));
        QTest::keyClick(w->EdtCarNbr, Qt::Key_Return);
        EXPECT_EQ(w->WeighingMode(), ModeSecond);
        w->BtnWeight->click();
        ASSERT_TRUE(AssembledStation::AcceptSettledWeight(w)) << told().toStdString();
    });
    {
        // The transfer card the stored waste weighing may offer is made below, from the card window.
        const TWasteCardAfterWeighing savedCard = WasteCardAfterWeighing();
        WasteCardAfterWeighing() = nullptr;
        main.ExecuteAction(QStringLiteral("AkcDoubleWeight"));
        WasteCardAfterWeighing() = savedCard;
    }
    ASSERT_TRUE(ran);
    EXPECT_TRUE(storesShown) << "stock on: the weighing window offers \"Magazyn\"";
    const int weighing = scalar(QStringLiteral("select max(ID) from WAZENIA")).toInt();
    ASSERT_GT(weighing, 0);
    EXPECT_EQ(scalar(QStringLiteral("select cast(NETTO as integer) || '|' || TYP_KWITU || '|' || T.NAZWA from WAZENIA W "
                                    "join TYPY_WAZEN T on T.ID = W.TYP_KWITU where W.ID = %1")
                         .arg(weighing)),
              QStringLiteral("12000|0|PRZYJĘCIE"));

    // ---- the stock level: the delivery received into the product's one store ----
    EXPECT_EQ(scalar(QStringLiteral("select cast(coalesce(sum(PRZ_WAZ + PRZ_RECZ + WYD_WAZ + WYD_RECZ), 0) as integer) "
                                    "from MAGAZYN_STANY where ID_MAGAZYN = 1 and ID_PRODUKT = %1")
                         .arg(product)),
              QStringLiteral("12000"));

    // ---- the invoice: refused without an own enterprise, then stored with it ----
    auto openInvoice = [&](TInvoice &inv) {
        inv.AddWeighingId(weighing);
        EXPECT_GE(EnsureModuleInvoice(&o)->FillFromWeighings(inv, true, 0, 0), 0);
        auto *form = new TFormInvoice(nullptr, false, true, &o, &inv);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        return form;
    };
    {
        TInvoice inv;
        std::unique_ptr<TFormInvoice> form(openInvoice(inv));
        boxes.Texts.clear();
        form->btnOk->click();
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_EQ(boxes.Texts[0], OwnSellerText(QStringLiteral("SellerNone")));
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from FAKTURY")), QStringLiteral("0"));
    }
    // The station's enterprise as the "Licencja" page's "Zmień" stores it on the first row.
    exec(QStringLiteral("update LICENCJA set NAZWA_FIRMY = 'Eko-Baza Sp. z o.o.', ADRES = 'ul. Składowa 3', "
                        "KOD_POCZTOWY = '38-600 Lesko', NIP = '689-123-45-67' where ID = 1"));
    int invoiceId = 0;
    {
        TInvoice inv;
        std::unique_ptr<TFormInvoice> form(openInvoice(inv));
        EXPECT_EQ(inv.Seller.Id, 1) << "the weighing names no enterprise: the default one";
        ASSERT_EQ(form->lvInvoiceLine->topLevelItemCount(), 1);
        EXPECT_EQ(form->lvInvoiceLine->topLevelItem(0)->text(4), QStringLiteral("kg"));
        form->chbPrintAfterSave->setChecked(false);
        form->btnOk->click();
        invoiceId = inv.Id;
    }
    ASSERT_GT(invoiceId, 0);
    EXPECT_EQ(scalar(QStringLiteral("select SPRZEDAWCA_NAZWA || '|' || SPRZEDAWCA_NIP from FAKTURY where ID = %1").arg(invoiceId)),
              QStringLiteral("Eko-Baza Sp. z o.o.|689-123-45-67"));

    // ---- a KP slip, printed after saving: with no printer the station says so ----
    const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty() && QPrinterInfo::defaultPrinterName().isEmpty();
    {
        TItemKpData slip;
        FillNewKp(slip, kpReceipt, &o);
        TItemKpLine line;
        line.Description = QStringLiteral("Opłata za przyjęcie");
        line.Net = TDecimal::FromString(QStringLiteral("100"));
        line.VatRate = 8;
        line.Gross = TDecimal::FromString(QStringLiteral("108"));
        slip.AddLine(line);
        QPointer<TFormKpDetail> w = new TFormKpDetail(nullptr, &o, &slip);
        w->MemoBuyer->setPlainText(QStringLiteral("Gmina Lesko"));
        w->chbPrintAfterSave->setChecked(true);
        if (w->edtKpNbr->text().trimmed().isEmpty()) // as "Utwórz KP" numbers it
            w->edtKpNbr->setText(EnsureModuleKp(&o)->GetNextKpNumber(kpReceipt));
        station->Messages.clear();
        boxes.Texts.clear();
        w->actOkExecute();
        ASSERT_GT(slip.Id, 0) << told().toStdString() << boxes.Texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(scalar(QStringLiteral("select FIRMA_LICENCJA_DANE from KP_DANE where ID = %1").arg(slip.Id))
                        .contains(QStringLiteral("Eko-Baza")));
        if (noPrinter) {
            ASSERT_FALSE(station->Messages.isEmpty());
            EXPECT_TRUE(station->Messages.last().startsWith(FormatText(strtxtPrintNoPrinter, {QStringLiteral("KP ")}).left(10)))
                << told().toStdString();
        }
        delete w.data();
    }

    // ---- the weighing's transfer card carries the catalogue's waste code ----
    // The receiving party as Edycja → Odpady → "Ustawienia..." sets it for every card.
    TCustomerSave r;
    r.Code = QStringLiteral("RX");
    r.Name = QStringLiteral("Recykling Sp. z o.o.");
    const int receiver = EnsureModuleCustomer(&o)->SaveCustomer(r);
    ASSERT_GT(receiver, 0);
    {
        TDefaultValues v;
        v.Receiver.Id = receiver;
        ASSERT_TRUE(EnsureModuleWaste(&o)->SaveDefaultValues(v));
    }
    ASSERT_TRUE(WasteCardAfterWeighing());
    QString shownCode;
    vyktest::OnNextModal<TFormKPO>([&](TFormKPO *f) {
        shownCode = f->edtWasteCode->text();
        f->chbPrint->setChecked(false);
        f->actOkExecute();
        if (f->isVisible())
            f->reject();
    });
    boxes.Texts.clear();
    WasteCardAfterWeighing()(nullptr, &o, weighing);
    EXPECT_EQ(shownCode, QStringLiteral("15 01 01"));
    EXPECT_EQ(scalar(QStringLiteral("select K.ODPAD_KOD from KPO K join KPO_WAZENIA L on L.ID_KPO = K.ID "
                                    "where L.ID_WAZENIA = %1")
                         .arg(weighing)),
              QStringLiteral("15 01 01"))
        << boxes.Texts.join(QLatin1Char('|')).toStdString() << told().toStdString();

    // ---- the summary of delivered waste of the month, written and read back ----
    const QDate today = QDate::currentDate();
    TWasteStatementManager m;
    m.Year = today.year();
    m.Kind = 4; // "5. ... dostarczone": sums per waste delivered
    m.Months = {today.month()};
    m.ValueType = 1;
    QString book;
    {
        vyktest::TBoxAnswer no(QMessageBox::No);
        book = m.Generate(nullptr, true, false, QString());
    }
    ASSERT_FALSE(book.isEmpty()) << m.LastError.toStdString();
    const QJsonObject sheet = ReadSheet(book);
    // One month chosen: the waste's row holds the month's 12 Mg and their sum.
    EXPECT_EQ(Cell(sheet, "C4"), QStringLiteral("12")) << Cell(sheet, "B3").toStdString() << "|" << Cell(sheet, "B4").toStdString();
    EXPECT_TRUE(Cell(sheet, "D4").endsWith(QStringLiteral("-> 12"))) << Cell(sheet, "D4").toStdString();
    EXPECT_FALSE(Cell(sheet, "B4").isEmpty());
    main.CloseProgram();
}
