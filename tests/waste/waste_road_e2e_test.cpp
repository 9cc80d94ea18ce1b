// The road of a waste through the station as the program assembles it (the starter
// settings with waste records on, the operator logged in to the main window): a
// truck of waste weighed in and out by the weighing module, the transfer card that
// the stored weighing opens (saved with its PDF copy), then the record card from the
// menu's "Karta ewidencji odpadu...": the waste picked, "Generuj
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

#include "core/ModuleDataBase.h"
#include "core/vykDb.h"
#include "core/vykDbModel.h"
#include "core/vykResources.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/support/PdfReadBack.h"
#include "printouts/vykReportOutput.h"
#include "shell/MainActions.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "station/support/AssembledStation.h"
#include "support/WindowDriver.h"
#include "waste/WastePickers.h"
#include "waste/WasteRegistration.h"
#include "waste/frmElectroSpr.h"
#include "waste/frmKEOList.h"
#include "waste/frmKPO.h"
#include "waste/frmWasteList.h"
#include "waste/frmWasteSprList.h"
#include "waste/modWaste.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/window/WeighingController.h"

using vyktest::AssembledStation;

namespace {

// Both passes of a truck over the scale are built here and differ in mass alone: same car, scale,
// operator and weighing type. The mass is the reading of that pass, so a pair such as 30000 and
// 12000 gives the net, which the caller never states.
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

// One statement with bound values, committed.
void exec(const QString &sql, const QList<std::pair<QString, QVariant>> &params)
{
    // The statement gets a transaction of its own, committed before returning, so the rows are
    // there for the station's other transactions to read. Parameter names are given without the
    // colon they carry in the SQL.
    TDbTransaction t(ModuleDataBase->ConnectionVykDB);
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(sql);
    for (const auto &[name, value] : params)
        q.ParamByName(name).SetValue(value);
    q.ExecSQL();
    t.Commit();
}

// Takes the next value of a Firebird generator, so each call uses one up and the caller must keep
// the result. The generator's name is put into the text because an identifier cannot be a bound
// parameter.
int nextId(const char *Generator)
{
    return AssembledStation::Scalar(QStringLiteral("select gen_id(%1, 1) from rdb$database").arg(QLatin1String(Generator)))
        .toInt();
}

// Starts an assembled station for each test and seeds it with one waste product, a sender and a
// receiver. The pickers and report hooks it replaces are shared by the whole process, so whatever
// SetUp changes there TearDown has to put back.
class WasteRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        station = std::make_unique<AssembledStation>();
        ASSERT_TRUE(station->Ok()) << station->Messages.join(QLatin1Char('|')).toStdString();
        // The setting is written before Start so that the station comes up with waste records on;
        // the check of KPO_En below proves it was read.
        station->WriteConfig({}, "KPO_En=1\r\n");
        ASSERT_TRUE(station->Start()) << station->Messages.join(QLatin1Char('|')).toStdString();
        o = station->Main().GetStationOptions();
        ASSERT_TRUE(o->KPO_En);
        // Cards left by an earlier test would break the counts below, where one generated entry
        // and one row in the list are expected. The cards' own tables are emptied after the tables
        // named after them.
        for (const char *t : {"KEO_PLIKI", "KEO_KPO", "KEO_ELEM", "KEO", "KPO_WAZENIA", "KPO"})
            AssembledStation::Exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // Leaves a single active card type, so the transfer card has just this one to take.
        AssembledStation::Exec(QStringLiteral("delete from KPO_TYPY_KART"));
        AssembledStation::Exec(
            QStringLiteral("insert into KPO_TYPY_KART (ID, NAZWA, OPIS, AKTYWNE, USUNIETE) values (101, 'KPO', '', 1, 0)"));
        // Iron and steel, a waste of the catalogue; the sender and the receiver with
        // their addresses.
        const int entry = nextId("GEN_ODPADY_ID");
        exec(QStringLiteral("insert into ODPADY (ID, ID_PARENT, KOD, NAZWA, NIEBEZPIECZNY) values (:ID, 21, :KOD, :N, 0)"),
             {{QStringLiteral("ID"), entry}, {QStringLiteral("KOD"), QStringLiteral("17 04 05")},
              {QStringLiteral("N"), QStringLiteral("Żelazo i stal")}});
        // The product is tied to the catalogue entry by ID_ODPADU and flagged as waste by
        // CZY_ODPAD, so the entry has to be inserted first.
        product = nextId("GEN_TAB_1_ID");
        exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, TYP, ID_ODPADU, NIEBEZPIECZNY, CZY_ODPAD) "
                            "values (:ID, :KOD, :N, 0, :O, 0, 1)"),
             {{QStringLiteral("ID"), product}, {QStringLiteral("KOD"), QStringLiteral("17 04 05")},
              {QStringLiteral("N"), QStringLiteral("Żelazo i stal")}, {QStringLiteral("O"), entry}});
        sender = customer(QStringLiteral("ZS"), QStringLiteral("Złomowiec"), QStringLiteral("ul. Hutnicza 8"),
                          QStringLiteral("41-300 Dąbrowa Górnicza"));
        receiver = customer(QStringLiteral("HR"), QStringLiteral("Huta Stali"), QStringLiteral("ul. Piecowa 2"),
                            QStringLiteral("40-002 Katowice"));
        // The receiver is stored as the default holder too, which is why the record card later
        // opens with "Huta Stali" already filled in.
        TDefaultValues v;
        v.Receiver.Id = receiver;
        v.KeoParty.Id = receiver;
        ASSERT_TRUE(EnsureModuleWaste(o)->SaveDefaultValues(v));
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        // Transfer card PDFs go to this test's own temporary folder, so the number of files found
        // there is the number of cards exported.
        o->KpoPdfFolder = pdfs.path();
        o->KpoPdfExport = true;
        o->KpoGraphicPrint = true;
        // With automatic numbering off, the test types the record card's number itself and can
        // look for that same text in the PDF.
        o->KeoAutoNumber = false;
        // Kept before the replacement below. The new picker holds a pointer to this fixture and
        // must not outlive it.
        savedPickers = WastePickers();
        WastePickers().Waste = [this](QWidget *, TWasteSimple &w, TWeightOpt *) {
            w.Id = product;
            w.Code = QStringLiteral("17 04 05");
            w.Name = QStringLiteral("Żelazo i stal");
            return true;
        };
        savedOpen = vykreport::ReportOpenFile;
        // Notes the path of the exported report instead of opening a viewer, and answers true as
        // if the file had been opened.
        vykreport::ReportOpenFile = [this](const QString &f) {
            previewPdf = f;
            return true;
        };
        // A preview that offers the quick export has it clicked as it is shown. The export ends in
        // ReportOpenFile, which is how previewPdf gets its path.
        vykreport::TFormReportPreview::ShowHook = [](vykreport::TFormReportPreview &w) {
            if (w.HasExportButton())
                w.QuickExportButton()->click();
        };
    }
    // The hooks that point into this fixture are taken down first and the station goes last. The
    // exported preview lies outside the temporary folders, so it is removed by name, and only when
    // a preview was made.
    void TearDown() override
    {
        vykreport::TFormReportPreview::ShowHook = nullptr;
        vykreport::ReportOpenFile = savedOpen;
        WastePickers() = savedPickers;
        PrinterTemplateFolderOverride.clear();
        if (!previewPdf.isEmpty())
            QFile::remove(previewPdf);
        station.reset();
    }
    // A customer with an address, post code, REGON and NIP.
    static int customer(const QString &Code, const QString &Name, const QString &Address, const QString &PostCode)
    {
        const int id = nextId("GEN_KLIENCI_ID");
        exec(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY, ADRES, KOD_POCZTOWY, REGON, NIP_NR_DOWODU) "
                            "values (:ID, :KOD, :N, :A, :P, '123', '999')"),
             {{QStringLiteral("ID"), id}, {QStringLiteral("KOD"), Code}, {QStringLiteral("N"), Name},
              {QStringLiteral("A"), Address}, {QStringLiteral("P"), PostCode}});
        return id;
    }
    static QString scalar(const QString &Sql) { return AssembledStation::Scalar(Sql); }
    TWeightOpt &opt() { return *o; }

    std::unique_ptr<AssembledStation> station;
    // Borrowed from the station's main window: not to be deleted here, and not to be used once the
    // station is reset.
    TWeightOpt *o = nullptr;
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
        // Reset comes before the product and the sender are set, so it cannot wipe them.
        in.Reset(true);
        in.Parts[0]->Tab(1).TabId = product;
        in.Parts[0]->CustomerId = sender;
        const TWeighingStoreResult first = weighings.DoFirstWeighing(in, Request(30000));
        ASSERT_TRUE(first.Stored) << first.Reason.toStdString();
        weighing = first.Id;
        TWeighingItem outWeighing(&opt());
        // The second weighing starts from what was stored, read into a fresh item by its number,
        // and not from the item still in memory. This way the test also covers the reading back.
        ASSERT_EQ(weighings.LoadWeighing(weighing, 1, outWeighing), 1);
        const TWeighingStoreResult second = weighings.DoSecondWeighing(outWeighing, Request(12000));
        ASSERT_TRUE(second.Stored) << second.Reason.toStdString();
    }
    // 30000 in less 12000 out is 18000. The cast drops the decimals so that the text can be
    // compared as it stands.
    EXPECT_EQ(scalar(QStringLiteral("select cast(NETTO as integer) from WAZENIA where ID = %1").arg(weighing)),
              QStringLiteral("18000"));

    // The stored waste weighing opens its transfer card; the operator saves it.
    ASSERT_TRUE(weighwin::WasteCardAfterWeighing());
    QString cardNumber;
    // The handler is set before the card is opened, because the opening call does not return until
    // the modal window closes. A card still visible after OK was not accepted; rejecting it keeps
    // the test from hanging.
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
    // Runs inside the window opened by ExecuteAction further down. What it learns is carried out
    // through the captured variables and asserted after the window has closed.
    vyktest::OnNextModal<TFormKEOList>([&](TFormKEOList *w) {
        EXPECT_EQ(w->PageControl->currentWidget(), w->tsCard);
        EXPECT_TRUE(w->memoOwner->toPlainText().startsWith(QStringLiteral("Huta Stali"))); // the default holder
        w->findChild<QToolButton *>(QStringLiteral("BtnWastePick"))->click();
        EXPECT_EQ(w->edtWaste->text(), QStringLiteral("Żelazo i stal"));
        // The index is the month's number, so March is 3 and index 0 is not January.
        w->cmbMonth->setCurrentIndex(today.month());
        w->BtnGenerate->click();
        // The card is the entry; the weighing it covers is not counted again.
        const auto &lines = w->Card().Lines;
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&](const TWasteKeoLine &l) { return int(l.Month) == today.month() && l.ProductId > 0; });
        EXPECT_NE(line, lines.end());
        // EXPECT_NE does not stop the handler, so the line is looked into only when one was found.
        if (line != lines.end()) {
            // One item of 18000 is the proof: had the covered weighing been counted beside its
            // card, there would be two items and a mass of 36000.
            EXPECT_EQ(line->Items.size(), 1u);
            EXPECT_EQ(line->Items[0].ElementType, int(KeoKpoCard));
            EXPECT_EQ(line->MassZb, TDecimal(18000));
            EXPECT_EQ(line->KpoNumbersIn, cardNumber);
        }
        // The card holds kilograms and the list shows tonnes to three places, so 18000 appears as
        // "18,000".
        EXPECT_EQ(w->lvKeoLines->currentItem() ? w->lvKeoLines->currentItem()->text(5) : QString(),
                  QStringLiteral("18,000"));
        w->edtCardNr->setText(QStringLiteral("1/%1").arg(today.year()));
        vyktest::TBoxAnswer boxes;
        w->BtnSave->click();
        // True only for exactly one message with the expected text. A refusal, or a second
        // message, leaves it false and the test stops after the window closes.
        saved = boxes.Texts.size() == 1 && boxes.Texts[0] == strtxtKPO_005;
        w->reject();
    });
    station->Main().ExecuteAction(QStringLiteral("AkcKEO"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(FormKEOList, nullptr); // freed when closed

    // The list finds it, shows it and writes its workbook.
    const QString book = out.filePath(QStringLiteral("keo.xlsx"));
    const auto savedChoose = TFormKEOList::ChooseWorkbookFile;
    // Stands in for the file dialog, which would otherwise wait for an operator. The member is
    // static and the lambda refers to a local, so the old one is put back as soon as the action
    // returns.
    TFormKEOList::ChooseWorkbookFile = [&](QWidget *) { return book; };
    vyktest::OnNextModal<TFormKEOList>([&](TFormKEOList *w) {
        EXPECT_EQ(w->PageControl->currentWidget(), w->tsList);
        w->BtnSearch->click();
        EXPECT_EQ(w->Model->rowCount(), 1);
        // Triggering the preview sets off the chain prepared in SetUp: the show hook exports, and
        // the opener records previewPdf.
        w->actPreviewKEO->trigger();
        vyktest::TBoxAnswer no(QMessageBox::No);
        w->actKeoExcel->trigger();
        w->reject();
    });
    station->Main().ExecuteAction(QStringLiteral("AkcKEOList"));
    TFormKEOList::ChooseWorkbookFile = savedChoose;
    ASSERT_FALSE(previewPdf.isEmpty());
    const auto pages = vyktest::ReadPdf(previewPdf);
    ASSERT_EQ(pages.size(), 1u);
    for (const QString &word : {QStringLiteral("1/%1").arg(today.year()), QStringLiteral("Huta Stali"), cardNumber,
                                QStringLiteral("18,000"), WasteLongMonthName(today.month())})
        EXPECT_TRUE(pages[0].All.contains(word)) << word.toStdString() << " in " << pages[0].All.toStdString();
    EXPECT_TRUE(QFile::exists(book));
}

// A kind of used electrical equipment taken from the waste classification ("Lista
// odpadów...") into the products and weighed is what "Pobierz dane" of the half-year's
// electrical-equipment statement ("Sprawozdania...") finds.
TEST_F(WasteRoad, AUsedEquipmentKindMovedIntoTheProductsAndWeighedIsFoundByTheElectricalEquipmentStatement)
{
    const QString kindOfFridges =
        QStringLiteral("(select O.ID from ODPADY O where O.KOD = '1.1' and O.ZUZYTY_SPRZET = 1 and O.USUNIETY = 0)");
    // Products already made from this kind are marked deleted, so the one found later can only
    // come from the move made in this test.
    AssembledStation::Exec(QStringLiteral("update TAB_1 set USUNIETY = 1 where ID_ODPADU = %1").arg(kindOfFridges));
    QStringList products;
    vyktest::OnNextModal<TFormWasteList>([&](TFormWasteList *w) {
        // "Odśwież" reads the classification afresh.
        w->AkcReload->trigger();
        const auto kind = w->GridList->findItems(QStringLiteral("1.1"), Qt::MatchExactly, 0);
        // With no such kind listed nothing is clicked, and the failure shows in the assertion
        // after the window closes, which prints the products that were found.
        if (!kind.isEmpty()) {
            kind.first()->setSelected(true);
            w->findChild<QPushButton *>(QStringLiteral("BtnAkcMove"))->click();
        }
        for (int i = 0; i < w->TreeProduct->topLevelItemCount(); ++i)
            products << w->TreeProduct->topLevelItem(i)->text(0);
        w->AkcClose->trigger();
    });
    station->Main().ExecuteAction(QStringLiteral("AkcWasteCodes"));
    ASSERT_TRUE(products.contains(QStringLiteral("1.1"))) << products.join(QLatin1Char('|')).toStdString();
    const int fridges =
        scalar(QStringLiteral("select first 1 ID from TAB_1 where USUNIETY = 0 and ID_ODPADU = %1").arg(kindOfFridges))
            .toInt();
    ASSERT_GT(fridges, 0);

    // A truck of fridges weighed 2 t and 1.65 t on the station's usual receipt.
    TModuleDoubleWeight weighings(nullptr, &opt());
    {
        TWeighingItem in(&opt());
        in.Reset(true);
        in.Parts[0]->Tab(1).TabId = fridges;
        in.Parts[0]->CustomerId = sender;
        const TWeighingStoreResult first = weighings.DoFirstWeighing(in, Request(2000));
        ASSERT_TRUE(first.Stored) << first.Reason.toStdString();
        TWeighingItem outWeighing(&opt());
        ASSERT_EQ(weighings.LoadWeighing(first.Id, 1, outWeighing), 1);
        const TWeighingStoreResult second = weighings.DoSecondWeighing(outWeighing, Request(1650));
        ASSERT_TRUE(second.Stored) << second.Reason.toStdString();
    }

    // A new electrical-equipment statement of this half-year fetches it.
    const QDate today = QDate::currentDate();
    std::vector<QStringList> rows;
    vyktest::OnNextModal<TFormWasteSprList>([&](TFormWasteSprList *list) {
        // The statement window opens from within the list window, so its handler is set here,
        // before the action that opens it. The inner window is closed first; then the trigger
        // returns and the list is rejected.
        vyktest::OnNextModal<TFormElectroSpr>([&](TFormElectroSpr *w) {
            w->seYear->setValue(today.year());
            // January to June give 1, July to December give 2, matching the date the weighings
            // were just stored under.
            w->seSemiYear->setValue(today.month() < 7 ? 1 : 2);
            w->findChild<QPushButton *>(QStringLiteral("BtnRefreshData"))->click();
            for (int i = 0; i < w->lvElectroLine->topLevelItemCount(); ++i) {
                const QTreeWidgetItem *r = w->lvElectroLine->topLevelItem(i);
                // The first column is trimmed before comparing; the other three are taken exactly
                // as shown.
                rows.push_back({r->text(0).trimmed(), r->text(1), r->text(2), r->text(3)});
            }
            w->reject();
        });
        list->actSprAddElectr->trigger();
        list->reject();
    });
    station->Main().ExecuteAction(QStringLiteral("AkcWasteSpraw"));
    // 2000 less 1650 leaves 350, which stands on the group's row, while the row of the kind itself
    // has empty cells. The comparison is exact, so an extra row or another order fails too.
    const std::vector<QStringList> expected{
        {QStringLiteral("(1)  Sprzęt działający w cyklu temperaturowym"), QStringLiteral("0,0"), QStringLiteral("0,0"),
         QStringLiteral("350,0")},
        {QStringLiteral("(1.1)  Chłodziarki i zamrażarki"), QString(), QString(), QString()}};
    EXPECT_EQ(rows, expected);
}
