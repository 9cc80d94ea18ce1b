// The road of a waste through the station, as an operator walks it over a real
// station database: a truck of waste weighed in and out by the weighing module, the
// transfer card that the stored weighing opens (saved with its PDF copy), then the
// record card from the menu's "Karta ewidencji odpadu...": the waste picked, "Generuj
// KEO" for the month finding the transfer card (not its covered weighing), the card
// saved, found again from "Lista kart ewidencji odpadów...", previewed and read back
// from its PDF, and written as a workbook.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include "core/vykDbModel.h"
#include "core/vykResources.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/support/PdfReadBack.h"
#include "printouts/vykReportOutput.h"
#include "shell/MainActions.h"
#include "shell/vykWeightClasses.h"
#include "station/StationAssembly.h"
#include "support/WindowDriver.h"
#include "waste/WastePickers.h"
#include "waste/WasteRegistration.h"
#include "waste/frmKEOList.h"
#include "waste/frmKPO.h"
#include "waste/modWaste.h"
#include "waste/support/WasteFixture.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/window/WeighingController.h"

namespace {

TWeighingRequest Request(double mass)
{
    TWeighingRequest r;
    r.CompanyId = 1;
    r.ScaleNumber = 1;
    r.ScaleDbId = 1;
    r.ScaleKindLetter = QStringLiteral("S");
    r.StationName = QStringLiteral("STACJA");
    r.CarNumber = QStringLiteral("WR 4455");
    r.Mass = mass;
    r.UserId = 1;
    r.Manual = true;
    r.WeighingTypeId = 1;
    return r;
}

class WasteRoad : public WasteDbTest
{
protected:
    void SetUp() override
    {
        WasteDbTest::SetUp();
        for (const char *t : {"KEO_PLIKI", "KEO_KPO", "KEO_ELEM", "KEO", "KPO_WAZENIA", "KPO"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        exec(QStringLiteral("delete from KPO_TYPY_KART"));
        exec(QStringLiteral("insert into KPO_TYPY_KART (ID, NAZWA, OPIS, AKTYWNE, USUNIETE) values (101, 'KPO', '', 1, 0)"));
        product = AddWasteProduct(QStringLiteral("17 04 05"), QStringLiteral("Żelazo i stal"));
        sender = AddFullCustomer(QStringLiteral("ZS"), QStringLiteral("Złomowiec"), QStringLiteral("ul. Hutnicza 8"),
                                 QStringLiteral("41-300 Dąbrowa Górnicza"));
        receiver = AddFullCustomer(QStringLiteral("HR"), QStringLiteral("Huta Stali"), QStringLiteral("ul. Piecowa 2"),
                                   QStringLiteral("40-002 Katowice"));
        TDefaultValues v;
        v.Receiver.Id = receiver;
        v.KeoParty.Id = receiver;
        ASSERT_TRUE(waste->SaveDefaultValues(v));
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        opt().KpoPdfFolder = pdfs.path();
        opt().KpoPdfExport = true;
        opt().KpoGraphicPrint = true;
        opt().KeoAutoNumber = false;
        savedPickers = WastePickers();
        WastePickers().Waste = [this](QWidget *, TWasteSimple &w, TWeightOpt *) {
            w.Id = product;
            w.Code = QStringLiteral("17 04 05");
            w.Name = QStringLiteral("Żelazo i stal");
            return true;
        };
        savedOpen = vykreport::ReportOpenFile;
        vykreport::ReportOpenFile = [this](const QString &f) {
            previewPdf = f;
            return true;
        };
        vykreport::TFormReportPreview::ShowHook = [](vykreport::TFormReportPreview &w) {
            if (w.HasExportButton())
                w.QuickExportButton()->click();
        };
        AssembleStation();
    }
    void TearDown() override
    {
        vykreport::TFormReportPreview::ShowHook = nullptr;
        vykreport::ReportOpenFile = savedOpen;
        WastePickers() = savedPickers;
        PrinterTemplateFolderOverride.clear();
        if (!previewPdf.isEmpty())
            QFile::remove(previewPdf);
        WasteDbTest::TearDown();
    }
    int product = 0, sender = 0, receiver = 0;
    QTemporaryDir pdfs, out;
    QString previewPdf;
    TWastePickers savedPickers;
    std::function<bool(const QString &)> savedOpen;
};

} // namespace

TEST_F(WasteRoad, AWeighedWasteGoesOnItsTransferCardAndItsRecordCard)
{
    // The truck in with 30 t, out with 12 t: 18 t of waste.
    TModuleDoubleWeight weighings(nullptr, &opt());
    int weighing = 0;
    {
        TWeighingItem in(&opt());
        in.Reset(true);
        in.Parts[0]->Tab(1).TabId = product;
        in.Parts[0]->CustomerId = sender;
        const TWeighingStoreResult first = weighings.DoFirstWeighing(in, Request(30000));
        ASSERT_TRUE(first.Stored) << first.Reason.toStdString();
        weighing = first.Id;
        TWeighingItem outWeighing(&opt());
        ASSERT_EQ(weighings.LoadWeighing(weighing, 1, outWeighing), 1);
        const TWeighingStoreResult second = weighings.DoSecondWeighing(outWeighing, Request(12000));
        ASSERT_TRUE(second.Stored) << second.Reason.toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("select cast(NETTO as integer) from WAZENIA where ID = %1").arg(weighing)),
              QStringLiteral("18000"));

    // The stored waste weighing opens its transfer card; the operator saves it.
    ASSERT_TRUE(weighwin::WasteCardAfterWeighing());
    QString cardNumber;
    vyktest::OnNextModal<TFormKPO>([&](TFormKPO *f) {
        cardNumber = f->edtNumber->text();
        f->chbPrint->setChecked(false);
        f->actOkExecute();
        if (f->isVisible())
            f->reject();
    });
    {
        vyktest::TBoxAnswer boxes;
        weighwin::WasteCardAfterWeighing()(nullptr, &opt(), weighing);
    }
    ASSERT_FALSE(cardNumber.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select KPO_NR_KARTY from WAZENIA where ID = %1").arg(weighing)), cardNumber);
    const QStringList kpoPdfs = QDir(pdfs.path()).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(kpoPdfs.size(), 1);

    // The record card of the month, from the menu.
    const QDate today = QDate::currentDate();
    bool saved = false;
    vyktest::OnNextModal<TFormKEOList>([&](TFormKEOList *w) {
        EXPECT_EQ(w->PageControl->currentWidget(), w->tsCard);
        EXPECT_TRUE(w->memoOwner->toPlainText().startsWith(QStringLiteral("Huta Stali"))); // the default holder
        w->findChild<QToolButton *>(QStringLiteral("BtnWastePick"))->click();
        EXPECT_EQ(w->edtWaste->text(), QStringLiteral("Żelazo i stal"));
        w->cmbMonth->setCurrentIndex(today.month());
        w->BtnGenerate->click();
        // The card is the entry; the weighing it covers is not counted again.
        const auto &lines = w->Card().Lines;
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&](const TWasteKeoLine &l) { return int(l.Month) == today.month() && l.ProductId > 0; });
        EXPECT_NE(line, lines.end());
        if (line != lines.end()) {
            EXPECT_EQ(line->Items.size(), 1u);
            EXPECT_EQ(line->Items[0].ElementType, int(KeoKpoCard));
            EXPECT_EQ(line->MassZb, TDecimal(18000));
            EXPECT_EQ(line->KpoNumbersIn, cardNumber);
        }
        EXPECT_EQ(w->lvKeoLines->currentItem() ? w->lvKeoLines->currentItem()->text(5) : QString(),
                  QStringLiteral("18,000"));
        w->edtCardNr->setText(QStringLiteral("1/%1").arg(today.year()));
        vyktest::TBoxAnswer boxes;
        w->BtnSave->click();
        saved = boxes.Texts.size() == 1 && boxes.Texts[0] == strtxtKPO_005;
        w->reject();
    });
    ASSERT_TRUE(WindowRegistry().Open(QStringLiteral("AkcKEO"), nullptr));
    ASSERT_TRUE(saved);
    EXPECT_EQ(FormKEOList, nullptr); // freed when closed

    // The list finds it, shows it and writes its workbook.
    const QString book = out.filePath(QStringLiteral("keo.xlsx"));
    const auto savedChoose = TFormKEOList::ChooseWorkbookFile;
    TFormKEOList::ChooseWorkbookFile = [&](QWidget *) { return book; };
    vyktest::OnNextModal<TFormKEOList>([&](TFormKEOList *w) {
        EXPECT_EQ(w->PageControl->currentWidget(), w->tsList);
        w->BtnSearch->click();
        EXPECT_EQ(w->Model->rowCount(), 1);
        w->actPreviewKEO->trigger();
        vyktest::TBoxAnswer no(QMessageBox::No);
        w->actKeoExcel->trigger();
        w->reject();
    });
    ASSERT_TRUE(WindowRegistry().Open(QStringLiteral("AkcKEOList"), nullptr));
    TFormKEOList::ChooseWorkbookFile = savedChoose;
    ASSERT_FALSE(previewPdf.isEmpty());
    const auto pages = vyktest::ReadPdf(previewPdf);
    ASSERT_EQ(pages.size(), 1u);
    for (const QString &word : {QStringLiteral("1/%1").arg(today.year()), QStringLiteral("Huta Stali"), cardNumber,
                                QStringLiteral("18,000"), WasteLongMonthName(today.month())})
        EXPECT_TRUE(pages[0].All.contains(word)) << word.toStdString() << " in " << pages[0].All.toStdString();
    EXPECT_TRUE(QFile::exists(book));
}
