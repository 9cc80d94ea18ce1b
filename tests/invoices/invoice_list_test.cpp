// The invoice window driven offscreen over a real station database the way a new
// operator uses it: the search of the list, new VAT and RR invoices, a correction, the
// refused edit and delete of a corrected invoice, previews and duplicates, the rights of
// an operator, and a collective invoice issued from the weighing list's action over
// weighings stored by the weighing module.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QTreeWidget>

#include "core/vykResources.h"
#include "core/widgets/frmAccessRights.h"
#include "invoices/invoice/InvoiceHooks.h"
#include "invoices/invoice/cManagerInvoicePrint.h"
#include "invoices/invoice/cServiceInvoicePrint.h"
#include "invoices/invoice/frmInvoice.h"
#include "invoices/invoice/frmInvoiceSummary.h"
#include "invoices/support/InvoicesFixture.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/vykReportOutput.h"
#include "shell/support/OptionsFixture.h"
#include "station/StationAssembly.h"
#include "support/WindowDriver.h"
#include "weighlist/WeighListHooks.h"
#include "weighlist/modWeighList.h"

using vyktest::OnNextModal;
using vyktest::TBoxAnswer;

// Shared fixture of the list tests and, through CollectiveInvoice, of the collective page. SetUp
// points several process-wide settings (module pointer, template folder, print file, preview hook)
// at this test, and TearDown has to put each back, or the next test would inherit them.
class InvoiceList : public InvoicesDbTest
{
protected:
    void SetUp() override
    {
        // The base goes first: the lines below already use the invoices module, the temporary
        // folder and the options, none of which this class sets up itself.
        InvoicesDbTest::SetUp();
        ModuleInvoice = invoices.get();
        current.Level = 1; // an administrator: every invoice action
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        // Prints land in this file instead of on a printer, so a test can tell that something was
        // printed by the file's size.
        vykreport::ReportPrintToFile = dir.filePath(QStringLiteral("printed.pdf"));
        opt().InvoiceGraphicMode = true;
        // Runs for a preview being shown and notes its title and whether it has a print button.
        // The bool is formatted as a number, so an entry ends in " 1" with the button and " 0"
        // without it. The lambda holds this, which is why TearDown has to clear the hook.
        vykreport::TFormReportPreview::ShowHook = [this](vykreport::TFormReportPreview &p) {
            previews << QStringLiteral("%1 %2").arg(p.windowTitle()).arg(p.HasPrintButton());
        };
    }
    void TearDown() override
    {
        // The window goes while the module and the options it was built on are still there. A test
        // that opened none, or deleted its own, leaves the QPointer null, and deleting null does
        // nothing.
        delete form.data();
        vykreport::TFormReportPreview::ShowHook = nullptr;
        ModuleInvoice = nullptr;
        vykreport::ReportPrintToFile.clear();
        PrinterTemplateFolderOverride.clear();
        TManagerInvoicePrint::ReleaseInstance();
        InvoicesDbTest::TearDown();
    }

    // A stored invoice of the weighings with the number given.
    int StoreInvoice(const QList<int> &weighings, const QString &number, int docKind = dkVat)
    {
        TInvoice inv;
        inv.DocKind = docKind;
        for (int w : weighings)
            inv.AddWeighingId(w);
        // The lines come from the weighings themselves. The number is set only afterwards, on the
        // filled invoice, just before it is saved.
        EXPECT_GT(invoices->FillFromWeighings(inv, true, 0, 0), 0);
        inv.Number = number;
        // For an RR invoice each line gets the rate 7 in place of the one taken over from the
        // weighing, before the save writes the lines.
        if (docKind == dkRR)
            for (auto &l : inv.Lines)
                l->VatRate = 7;
        // A failed save is reported with the module's LastError, but EXPECT lets the helper go on,
        // so the caller may still receive an id that is not positive.
        const int id = invoices->SaveInvoice(inv);
        EXPECT_GT(id, 0) << invoices->LastError.toStdString();
        return id;
    }
    // Shows the window without blocking, so the test can drive it line by line. Page 0 is the
    // invoice list and 2 the collective page. The member is overwritten on each call, so a test
    // that opens a second window deletes the first one beforehand.
    TFormInvoiceSummary *Open(int page = 0)
    {
        form = new TFormInvoiceSummary(nullptr, page, &opt());
        // Closing must not delete the window: TearDown or the test itself does that through the
        // QPointer.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        return form;
    }
    // Searches the list by the number text and stands on its first row.
    int Search(const QString &number, bool corrections = false)
    {
        // Yesterday is included so that an invoice stored just before midnight is still found when
        // the search runs just after it.
        form->dtpDateStart->setDate(QDate::currentDate().addDays(-1));
        form->dtpDateStop->setDate(QDate::currentDate());
        form->edtInvoiceNr->setText(number);
        form->chbDocWithCorrection->setChecked(corrections);
        // The click runs the search before it returns, so the row count read next is already that
        // of the new result. The buyer filter is not touched here and stays as the test left it.
        form->BtnFind->click();
        return form->gridInvoice->model()->rowCount();
    }
    QString Cell(int row, int column)
    {
        // The text as the grid displays it. An invalid index reads as an empty string, so the row
        // count is best asserted first; otherwise a missing row looks like a blank cell.
        return form->gridInvoice->model()->index(row, column).data().toString();
    }
    // Makes the row current, which is what CurrentInvoiceId and the row actions go by.
    void StandOn(int row) { form->gridInvoice->setCurrentIndex(form->gridInvoice->model()->index(row, 0)); }

    // A QPointer turns null by itself when the window is deleted, so a delete inside a test and
    // the one in TearDown do not collide.
    QPointer<TFormInvoiceSummary> form;
    QStringList previews;
};

TEST_F(InvoiceList, TheListFindsTheInvoicesOfThePeriodByNumberAndBuyer)
{
    // The two invoices differ in buyer: the default weighing belongs to customer 101, the second
    // to 102. The buyer filter further down relies on this to tell them apart.
    const int a = StoreInvoice({StoreWeighing()}, QStringLiteral("LST/1/2026"));
    StoreInvoice({StoreWeighing({102, 202, 30000, 10000})}, QStringLiteral("LST/2/2026"));
    Open();
    EXPECT_EQ(form->windowTitle(), "Faktury");
    EXPECT_EQ(form->pcPages->currentWidget(), form->tsInvoiceList);
    QStringList titles;
    for (int c = 0; c < form->gridInvoice->model()->columnCount(); ++c)
        titles << form->gridInvoice->model()->headerData(c, Qt::Horizontal).toString();
    // The order matters to the other tests too, which address cells by column number: 0 is the
    // number, 3 the buyer, 6 the total and 8 the document type.
    EXPECT_EQ(titles, (QStringList{"Nr dokumentu", "Data dokumentu", "Data sprzedaży", "Nabywca", "Adres nabywcy",
                                   "Poczta", "Suma dokumentu", "Forma zapłaty", "Typ dokumentu"}));
    // Nothing is current before a search: the row actions do nothing.
    EXPECT_EQ(form->CurrentInvoiceId(), 0);
    // With no current invoice the action must return quietly, without opening a preview.
    form->actInvoicePreview->trigger();
    EXPECT_TRUE(previews.isEmpty());

    ASSERT_EQ(Search(QStringLiteral(" lst/ ")), 2);
    // The search trims the text but keeps its case. That " lst/ " still finds LST/1 and LST/2
    // shows that the match itself ignores case.
    EXPECT_EQ(form->SearchInvoice().Number, "lst/");
    EXPECT_EQ(Cell(0, 0), "LST/2/2026"); // newest first
    EXPECT_EQ(Cell(1, 0), "LST/1/2026");
    EXPECT_EQ(Cell(1, 3), "Budex S.A.");
    EXPECT_EQ(Cell(1, 5), "00-001 Warszawa");
    EXPECT_EQ(Cell(1, 6), "1599,00");
    EXPECT_EQ(Cell(1, 7), "Gotówka");
    // Blank for an ordinary invoice; for a correction this column holds the number of the invoice
    // it corrects.
    EXPECT_EQ(Cell(1, 8), "");
    EXPECT_EQ(form->CurrentInvoiceId() > 0, true);

    // The buyer filter.
    form->SearchInvoice().Buyer.Id = 101;
    // The filter is written straight into the search object, as if a buyer had been picked, and
    // ShowBuyerName only copies the name to the field. Search leaves it alone, so the next search
    // is narrowed to customer 101.
    form->SearchInvoice().Buyer.Name = QStringLiteral("Budex S.A.");
    form->ShowBuyerName();
    EXPECT_EQ(form->edtBuyer->text(), "Budex S.A.");
    ASSERT_EQ(Search(QStringLiteral("LST/")), 1);
    StandOn(0);
    EXPECT_EQ(form->CurrentInvoiceId(), a);
    // Cancelling must clear the filter as well as the visible name: the search after it finds both
    // invoices again.
    form->actCustomerCancel->trigger();
    EXPECT_EQ(form->edtBuyer->text(), "");
    EXPECT_EQ(Search(QStringLiteral("LST/")), 2);
    // The period: tomorrow's invoices only.
    form->dtpDateStart->setDate(QDate::currentDate().addDays(1));
    // The dates are set by hand and the search action triggered directly because the Search helper
    // would put its own dates back. The number filter is still "LST/" and the buyer filter is
    // gone, so an empty list is due to the period alone.
    form->dtpDateStop->setDate(QDate::currentDate().addDays(2));
    form->actInvoiceSearch->trigger();
    EXPECT_EQ(form->gridInvoice->model()->rowCount(), 0);
}

TEST_F(InvoiceList, NewVatAndRrInvoicesAreMadeInTheEditor)
{
    const int weighing = StoreWeighing();
    Open();
    // Leaves "NEW/" as the list's filter. When the list is searched again after the save, the new
    // invoice is then the only row it can show.
    Search(QStringLiteral("NEW/"));
    // VAT: an empty invoice of the station's enterprise; the operator adds the buyer and a
    // weighing and saves; the list is searched again.
    OnNextModal<TFormInvoice>([weighing](TFormInvoice *f) {
        EXPECT_EQ(f->windowTitle(), "Faktura VAT");
        EXPECT_TRUE(f->MemoSeller->toPlainText().contains("Żwirownia Sp. z o.o."));
        EXPECT_EQ(f->lvInvoiceLine->topLevelItemCount(), 0);
        // The buyer is put on the invoice object directly, without the customer picker; ShowBuyer
        // then brings the editor's display in line with it.
        f->Invoice()->Buyer.Id = 101;
        f->Invoice()->Buyer.Name = QStringLiteral("Budex S.A.");
        f->ShowBuyer();
        f->AddWeighing(weighing, false);
        f->edtInvioceNbr->setText(QStringLiteral("NEW/1/2026"));
        f->btnOk->click();
    });
    {
        TBoxAnswer boxes;
        // The trigger returns only after the modal editor has closed, so the handler that fills it
        // in has to be registered beforehand. The box recorder must exist by then too, to catch a
        // complaint raised by the save.
        form->actInvoiceAdd->trigger();
        EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(QLatin1Char('|')).toStdString();
    }
    ASSERT_EQ(form->gridInvoice->model()->rowCount(), 1);
    EXPECT_EQ(Cell(0, 0), "NEW/1/2026");
    // TYP tells the kinds apart in the database: 0 for the VAT invoice here, 1 for RR in the query
    // at the end of this test.
    EXPECT_EQ(scalarInt(QStringLiteral("select TYP from FAKTURY where NR_FAKTURY = 'NEW/1/2026'")), 0);

    // RR: the editor opens for a farmer's invoice; cancelled, nothing is stored.
    OnNextModal<TFormInvoice>([](TFormInvoice *f) {
        EXPECT_EQ(f->windowTitle(), "Faktura RR");
        f->btnCancel->click();
    });
    form->actInvoiceAddRR->trigger();
    // The global editor pointer has to be null again once the editor is closed; other tests read
    // it to tell that no editor was opened.
    EXPECT_FALSE(FormInvoice);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from FAKTURY where TYP = 1 and NR_FAKTURY like 'NEW/%'")), 0);
}

TEST_F(InvoiceList, ACorrectedInvoiceIsNeitherEditedNorDeleted)
{
    const int original = StoreInvoice({StoreWeighing()}, QStringLiteral("KOR/1/2026"));
    Open();
    ASSERT_EQ(Search(QStringLiteral("KOR/1/")), 1);
    // The correction: one line changed in the editor.
    OnNextModal<TFormInvoice>([](TFormInvoice *f) {
        EXPECT_EQ(f->windowTitle(), "Korekta faktury VAT");
        // Replaces the whole list of the line's quantities with a single one of 20000, which gives
        // the correction a difference to record.
        f->Invoice()->Lines[0]->Quantities = {TDecimal(20000)};
        f->edtInvioceNbr->setText(QStringLiteral("KOR/K1/2026"));
        f->RefreshLines();
        f->btnOk->click();
    });
    form->actInvoiceCorAdd->trigger();
    TInvoice stored;
    // Read back from the database rather than from the window: saving the correction must also
    // mark the original with the correction's number, and the refusals below depend on that mark.
    TServiceInvoicePrint::LoadInvoice(original, 0, stored, false);
    ASSERT_TRUE(stored.HasCorrection());
    EXPECT_EQ(stored.CorrectionNumber, "KOR/K1/2026");

    // The list with corrections: the correction names the invoice it corrects.
    ASSERT_EQ(Search(QStringLiteral("KOR/"), true), 2);
    // The order of two invoices made on the same day is not assumed. With exactly two rows, 1 -
    // corRow is then the row of the original.
    const int corRow = Cell(0, 0) == "KOR/K1/2026" ? 0 : 1;
    EXPECT_EQ(Cell(corRow, 0), "KOR/K1/2026");
    EXPECT_EQ(Cell(corRow, 8), "KOR/1/2026");
    StandOn(1 - corRow);
    ASSERT_EQ(form->CurrentInvoiceId(), original);
    {
        // Yes is the answer to every box, so what stops the actions below is the correction and
        // not a declined question.
        TBoxAnswer boxes(QMessageBox::Yes);
        form->actInvoiceEdit->trigger();
        form->actInvoiceCorAdd->trigger();
        form->actInvoiceDel->trigger();
        // Four texts from three actions: editing and correcting again are each refused at once,
        // naming the correction, while deleting first asks (007) and is refused (008) after the
        // Yes.
        EXPECT_EQ(boxes.Texts, (QStringList{FormatText(strtxtFormInvoiceSummary_009, {"KOR/K1/2026"}),
                                            FormatText(strtxtFormInvoice_011, {"KOR/K1/2026"}),
                                            strtxtFormInvoiceSummary_007, strtxtFormInvoiceSummary_008}));
    }
    EXPECT_EQ(form->gridInvoice->model()->rowCount(), 2);
    // The flag is read from the database as well, since an unchanged row count alone could come
    // from a list that was not read again.
    EXPECT_EQ(scalarInt(QStringLiteral("select USUNIETY from FAKTURY where ID = %1").arg(original)), 0);

    // The correction itself can go; No keeps it.
    StandOn(corRow);
    {
        TBoxAnswer boxes(QMessageBox::No);
        form->actInvoiceDel->trigger();
    }
    EXPECT_EQ(form->gridInvoice->model()->rowCount(), 2);
    {
        TBoxAnswer boxes(QMessageBox::Yes);
        form->actInvoiceDel->trigger();
        // Only the question this time and no refusal, because the correction has none of its own.
        // One row, the original, is left.
        EXPECT_EQ(boxes.Texts, QStringList{strtxtFormInvoiceSummary_007});
    }
    EXPECT_EQ(form->gridInvoice->model()->rowCount(), 1);
}

TEST_F(InvoiceList, AnRrInvoiceGetsNoCorrection)
{
    StoreInvoice({StoreWeighing({102, 201, 30000, 10000})}, QStringLiteral("RRL/1/2026"), dkRR);
    Open();
    ASSERT_EQ(Search(QStringLiteral("RRL/")), 1);
    TBoxAnswer boxes;
    // On an RR invoice the action does nothing at all: no editor opens and no message is shown.
    form->actInvoiceCorAdd->trigger();
    EXPECT_FALSE(FormInvoice);
    EXPECT_TRUE(boxes.Texts.isEmpty());
}

TEST_F(InvoiceList, PreviewsPrintsAndDuplicates)
{
    // Two weighings on one invoice, so the search finds a single row while the weighing printouts
    // have more than one weighing to cover.
    const int id = StoreInvoice({StoreWeighing(), StoreWeighing()}, QStringLiteral("PRV/1/2026"));
    Open();
    ASSERT_EQ(Search(QStringLiteral("PRV/")), 1);
    EXPECT_EQ(form->pmPreview->actions(),
              (QList<QAction *>{form->actInvoicePreview, form->actPreviewDuplicate, form->actInvoiceWgtPreview}));
    EXPECT_EQ(form->pmPrint->actions(),
              (QList<QAction *>{form->actInvoicePrint, form->actPrintDuplicate, form->actInvoiceWgtPrint}));
    form->actInvoicePreview->trigger();
    // The manager is a single shared instance that keeps the last invoice it printed, so the
    // Duplicate mark must be checked after each action, before the next one replaces it.
    EXPECT_FALSE(TManagerInvoicePrint::GetInstance(&opt())->PrintedInvoice().Duplicate);
    form->actPreviewDuplicate->trigger();
    EXPECT_TRUE(TManagerInvoicePrint::GetInstance(&opt())->PrintedInvoice().Duplicate);
    form->actInvoiceWgtPreview->trigger();
    // A double click previews the invoice.
    emit form->gridInvoice->doubleClicked(form->gridInvoice->model()->index(0, 0));
    // Four so far: the plain preview, the duplicate, the weighings and the double click.
    ASSERT_EQ(previews.size(), 4);
    for (const QString &p : previews)
        EXPECT_TRUE(p.endsWith(" 1")) << p.toStdString(); // the full button set prints
    EXPECT_EQ(TManagerInvoicePrint::GetInstance(&opt())->PrintedInvoice().Id, id);
    // The VAT register of the list's period.
    form->actEwidencjaVAT->trigger();
    EXPECT_EQ(previews.size(), 5);

    // The old file is removed before each print, so that one left by an earlier print cannot
    // satisfy the check. A missing file has size 0 and fails it.
    QFile::remove(vykreport::ReportPrintToFile);
    form->actPrintDuplicate->trigger();
    EXPECT_TRUE(QFileInfo(vykreport::ReportPrintToFile).size() > 0);
    EXPECT_TRUE(TManagerInvoicePrint::GetInstance(&opt())->PrintedInvoice().Duplicate);
    QFile::remove(vykreport::ReportPrintToFile);
    form->actInvoiceWgtPrint->trigger();
    EXPECT_TRUE(QFileInfo(vykreport::ReportPrintToFile).size() > 0);

    // A missing template is told, not swallowed.
    PrinterTemplateFolderOverride = dir.filePath(QStringLiteral("none"));
    // The template folder now points at a name in the temporary folder where no templates were
    // put, so printing has to end in a message. Its count is asserted before the first text is
    // read.
    TBoxAnswer boxes;
    form->actInvoicePrint->trigger();
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].startsWith("Brak szablonu wydruku")) << boxes.Texts[0].toStdString();
}

TEST_F(InvoiceList, AnOperatorMayNotAddEditOrDeleteInvoices)
{
    // An operator nobody granted the invoices' rights to.
    current.Level = 2;
    // The level is lowered before the window is built, and a new window is opened after it is
    // raised again: each check is made on a window created under the level it tests.
    Open(2);
    EXPECT_EQ(form->pcPages->currentWidget(), form->tsCollective);
    for (QAction *a : {form->actInvoiceAdd, form->actInvoiceCorAdd, form->actFVCreate, form->actInvoiceEdit,
                       form->actInvoiceDel})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    // The RR twins need the same right.
    EXPECT_FALSE(form->actInvoiceAddRR->isEnabled());
    EXPECT_FALSE(form->actRRCreate->isEnabled());
    // The button has to follow its action; an enabled button beside a disabled action would
    // mislead the operator.
    EXPECT_FALSE(form->btnRRCreate->isEnabled());
    EXPECT_TRUE(form->actInvoiceSearch->isEnabled());
    form->actInvoiceAddRR->trigger();
    EXPECT_FALSE(FormInvoice);
    // Open overwrites the pointer, so the first window is deleted here or it would be left behind.
    delete form.data();
    current.Level = 1;
    Open();
    for (QAction *a : {form->actInvoiceAdd, form->actInvoiceAddRR, form->actInvoiceCorAdd, form->actFVCreate,
                       form->actRRCreate, form->actInvoiceEdit, form->actInvoiceDel})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

TEST_F(InvoiceList, AnOperatorGrantedTheInvoicesRightsAddsAndDeletes)
{
    current.Level = 2;
    current.Id = 6201;
    // Invoices must be switched on before the grant, since the category can be granted only where
    // the station keeps them.
    opt().IsInvoiceEnabled = true;
    // Returns the caption of the category it granted in, or nothing if the category was not found.
    // Comparing the caption makes sure that 21 is still the invoices' category, so a renumbering
    // shows up here and not as a puzzling failure below.
    const std::optional<QString> caption = vyktest::GrantStationRights(opt(), current.Id, 21, {1, 3});
    ASSERT_TRUE(caption);
    EXPECT_EQ(*caption, strtxtInvoiceAR);
    Open();
    for (QAction *a : {form->actInvoiceAdd, form->actInvoiceAddRR, form->actInvoiceCorAdd, form->actFVCreate,
                       form->actRRCreate, form->actInvoiceDel})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    // Rights 1 and 3 open adding, correcting, issuing and deleting, but not editing, which is
    // granted separately.
    EXPECT_FALSE(form->actInvoiceEdit->isEnabled());
    delete form.data();
    // Where the station keeps no invoices the category is not there to grant.
    opt().IsInvoiceEnabled = false;
    // The operator's grant has not been taken away; the switched-off option alone must be enough
    // to disable adding.
    Open();
    EXPECT_FALSE(form->actInvoiceAdd->isEnabled());
}

// ---- the collective page --------------------------------------------------------

class CollectiveInvoice : public InvoiceList
{
protected:
    // Stands in for the customer picker. The window takes the customer's id from the "Tag"
    // property, so setting the name alone would choose nobody.
    void Choose(int customer, const QString &name)
    {
        form->EdtCustomer->setText(name);
        form->EdtCustomer->setProperty("Tag", customer);
    }
    // Gives null for a position past the end, so the number of rows is checked before a row is
    // used.
    QTreeWidgetItem *Row(int i) { return form->lvWeighings->topLevelItem(i); }
    // The texts of one column from top to bottom in the order shown, which lets a sort be checked
    // with one comparison.
    QStringList Column(int c)
    {
        QStringList texts;
        for (int i = 0; i < form->lvWeighings->topLevelItemCount(); ++i)
            texts << Row(i)->text(c);
        return texts;
    }
};

TEST_F(CollectiveInvoice, TheSearchIsCheckedAndRowsAreTickedAndSorted)
{
    // Set before the window is opened, so that the fourth dictionary is there when the grouping
    // list and the headers are filled.
    opt().DictionaryTables[4]->Active = true;
    opt().DictionaryTables[4]->Name = QStringLiteral("Kierowca");
    Open(2);
    // The grouping list: the dictionaries in use, each standing for its own table.
    ASSERT_EQ(form->cmbGrouping->count(), 3);
    EXPECT_EQ(form->cmbGrouping->itemText(0), "bez grupowania");
    EXPECT_EQ(form->cmbGrouping->itemText(1), "Budowa");
    EXPECT_EQ(form->cmbGrouping->itemText(2), "Kierowca");
    // The position in the list is not the table's number. Unused dictionaries are skipped, so
    // index 2 stands for table 4, and index 0 for no grouping.
    EXPECT_EQ(form->GroupingOfIndex(0), 0);
    EXPECT_EQ(form->GroupingOfIndex(1), 2);
    EXPECT_EQ(form->GroupingOfIndex(2), 4);
    EXPECT_EQ(form->lvWeighings->headerItem()->text(9), "Budowa");
    EXPECT_EQ(form->lvWeighings->headerItem()->text(10), "Kierowca");
    EXPECT_EQ(form->edtProduct->text(), "Wszystkie");

    {
        TBoxAnswer boxes;
        // Two refusals in turn. With the end equal to the start the period is refused (005); with
        // the end moved to the last second of today the search gets past that and stops at 006, as
        // no customer has been chosen yet. That end time stays set for the searches below.
        form->DT_To->setDate(form->DT_From->date());
        form->DTH_To->setTime(form->DTH_From->time());
        form->btnSearch->click();
        form->DT_To->setDate(QDate::currentDate());
        form->DTH_To->setTime(QTime(23, 59, 59));
        form->btnSearch->click();
        EXPECT_EQ(boxes.Texts, (QStringList{strtxtFormInvoiceSummary_005, strtxtFormInvoiceSummary_006}));
    }
    // A customer of its own for this test's weighings.
    exec(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY) values (150, 'SRT', 'Sortex')"));
    const int heavy = StoreWeighing({150, 201, 15200, 14000});  // 1200 kg
    const int light = StoreWeighing({150, 202, 14900, 14000});  // 900 kg
    // A weighing without net mass (the weighing window refuses to store one; an edit can).
    exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, DATA_WJAZD, ID_FIRMA_LICENCJA, ID_KLIENT, "
                        "ID_TAB_1, NETTO, NETTO_BEZ_ZANIECZYSZCZEN, TYP_KWITU, USUNIETY) values (900150, '900150', 3, "
                        "current_timestamp, 1, 150, 201, 0, 0, 2, 0)"));
    // Inserted by hand with a fixed id, since StoreWeighing would go through the check that
    // refuses a zero net.
    const int empty = 900150;
    Choose(150, QStringLiteral("Sortex"));
    form->btnSearch->click();
    ASSERT_EQ(form->lvWeighings->topLevelItemCount(), 3);
    EXPECT_EQ(form->WeighingOfRow(Row(0))->Id, heavy);
    EXPECT_EQ(Row(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(Row(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(Row(2)->checkState(0), Qt::Unchecked); // no net mass: not ticked, may be ticked
    EXPECT_EQ(form->WeighingOfRow(Row(2))->Id, empty);
    Row(2)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(Row(2)->checkState(0), Qt::Checked);
    // The net masses in the order loaded, 15200 - 14000 = 1200 and 14900 - 14000 = 900, which is
    // also the order in which the weighings were entered.
    EXPECT_EQ(Column(5), (QStringList{"1200", "900", "0"}));

    // Masses sort by their value, a second click turns the order.
    form->lvWeighingsColumnClick(5);
    // Sorted as text, "1200" would come before "900"; ascending by value gives 0, 900, 1200.
    EXPECT_EQ(Column(5), (QStringList{"0", "900", "1200"}));
    EXPECT_FALSE(form->SortDescending());
    form->lvWeighingsColumnClick(5);
    EXPECT_EQ(Column(5), (QStringList{"1200", "900", "0"}));
    EXPECT_TRUE(form->SortDescending());
    // Dates sort by their value.
    form->lvWeighingsColumnClick(2);
    EXPECT_EQ(form->WeighingOfRow(Row(0))->Id, heavy);
    EXPECT_EQ(form->WeighingOfRow(Row(2))->Id, empty);
    // A different column starts ascending again, even though the previous one was left descending.
    EXPECT_FALSE(form->SortDescending());
    // Weighing numbers sort as numbers too.
    form->lvWeighingsColumnClick(0);
    // The expected order is built from the texts themselves, so the test does not depend on which
    // numbers the station handed out.
    QStringList numbers = Column(0);
    QStringList sorted = numbers;
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(numbers, sorted);

    form->chbAllItems->click();
    EXPECT_TRUE(form->chbAllItems->isChecked());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Row(i)->checkState(0), Qt::Checked);
    form->chbAllItems->click();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Row(i)->checkState(0), Qt::Unchecked);
    {
        TBoxAnswer boxes;
        // With every row unticked there is nothing to invoice, so only a message appears and no
        // editor.
        form->btnFVCreate->click();
        EXPECT_EQ(boxes.Texts, QStringList{strtxtFormInvoiceSummary_001});
    }
    // A weighing on an invoice already is drawn in italics and cannot be ticked.
    exec(QStringLiteral("update WAZENIA set FV_NUMER = 'X/1' where ID = %1").arg(light));
    form->btnSearch->click();
    // The number is taken off again at once. The rows already loaded keep what the search read,
    // and the checks below work on those.
    exec(QStringLiteral("update WAZENIA set FV_NUMER = null where ID = %1").arg(light));
    // A new search drops the sorting, so the rows are back in the order loaded and the light
    // weighing is in row 1.
    EXPECT_EQ(form->SortColumn(), -1);
    ASSERT_EQ(form->lvWeighings->topLevelItemCount(), 3);
    QTreeWidgetItem *invoiced = Row(1);
    EXPECT_EQ(invoiced->text(1), "X/1");
    EXPECT_TRUE(invoiced->font(0).italic());
    EXPECT_EQ(invoiced->checkState(0), Qt::Unchecked);
    // The item accepts the tick at first and the window has to take it back; the box for all items
    // must pass over this row in the same way.
    invoiced->setCheckState(0, Qt::Checked);
    EXPECT_EQ(invoiced->checkState(0), Qt::Unchecked);
    form->chbAllItems->click();
    EXPECT_EQ(Row(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(invoiced->checkState(0), Qt::Unchecked);
}

// The weighings chosen on the list: their customer, the already invoiced one left
// unticked; none with a customer, or a database that cannot be read, is told.
TEST_F(CollectiveInvoice, TheChosenWeighingsGiveTheCustomerOrAreTold)
{
    exec(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY) values (170, 'WBR', 'Wybrex')"));
    const int fresh = StoreWeighing({170, 201, 15200, 14000});
    const int invoiced = StoreWeighing({170, 202, 14900, 14000});
    exec(QStringLiteral("update WAZENIA set FV_NUMER = 'X/2' where ID = %1").arg(invoiced));
    exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, DATA_WJAZD, ID_FIRMA_LICENCJA, "
                        "NETTO, NETTO_BEZ_ZANIECZYSZCZEN, TYP_KWITU, USUNIETY) values (900170, '900170', 3, "
                        "current_timestamp, 1, 500, 500, 2, 0)"));
    // Stored without any customer, which a collective invoice cannot do without.
    const int nobody = 900170;
    Open(2);
    {
        TBoxAnswer boxes;
        EXPECT_FALSE(form->TakeWeighings({nobody}));
        EXPECT_EQ(boxes.Texts, QStringList{strtxtInvoiceWeighingsNoCustomer});
        EXPECT_EQ(form->EdtCustomer->property("Tag").toInt(), 0);
    }
    {
        TBoxAnswer boxes;
        // The weighing without a customer comes first in the list, so the customer has to be taken
        // from a later one. It then appears in neither group of rows below: only the weighings of
        // customer 170 are loaded.
        ASSERT_TRUE(form->TakeWeighings({nobody, fresh, invoiced}));
        EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(form->EdtCustomer->property("Tag").toInt(), 170);
        EXPECT_EQ(form->EdtCustomer->text(), QStringLiteral("Wybrex"));
        QStringList ticked, unticked;
        for (int i = 0; i < form->lvWeighings->topLevelItemCount(); ++i)
            (Row(i)->checkState(0) == Qt::Checked ? ticked : unticked)
                << QString::number(form->WeighingOfRow(Row(i))->Id);
        EXPECT_EQ(ticked, QStringList{QString::number(fresh)});
        EXPECT_EQ(unticked, QStringList{QString::number(invoiced)});
    }
    {
        // A closed connection makes the read fail. It is opened again before the first ASSERT,
        // because a failing ASSERT leaves the test at once and the clean-up would meet a closed
        // database.
        module->ConnectionVykDB->Close();
        TBoxAnswer boxes;
        EXPECT_FALSE(form->TakeWeighings({fresh}));
        module->ConnectionVykDB->Open();
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_TRUE(boxes.Texts[0].startsWith(FormatText(strtxtInvoiceWeighingsReadError, {QString()})))
            << boxes.Texts[0].toStdString();
        // The text formatted with an empty detail serves as the expected beginning; anything
        // longer means that the database's own message was added to it.
        EXPECT_GT(boxes.Texts[0].size(), FormatText(strtxtInvoiceWeighingsReadError, {QString()}).size())
            << "with the database's message";
    }
}

TEST_F(CollectiveInvoice, IssuedFromTheWeighingListAndStored)
{
    AssembleStation();
    exec(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY) values (160, 'ZBR', 'Zbiorex')"));
    Weighing w{160, 201, 40000, 14000};
    // The weighings share customer, product and masses and differ only in Tab3: 301 for a and b,
    // 302 for c. Grouping by it is therefore the one thing that can split them into two lines.
    w.Tab3 = 301;
    const int a = StoreWeighing(w);
    const int b = StoreWeighing(w);
    w.Tab3 = 302;
    const int c = StoreWeighing(w);
    // Asserted because a missing entry would give an empty function, and calling that below would
    // throw instead of failing with a clear message.
    ASSERT_TRUE(WeighListDocumentWindows().value(QStringLiteral("FormInvoiceSummary")));

    QStringList infos;
    OnNextModal<TFormInvoiceSummary>([&](TFormInvoiceSummary *s) {
        EXPECT_EQ(s->pcPages->currentWidget(), s->tsCollective);
        s->EdtCustomer->setText(QStringLiteral("Zbiorex"));
        s->EdtCustomer->setProperty("Tag", 160);
        s->DTH_To->setTime(QTime(23, 59, 59));
        s->btnSearch->click();
        EXPECT_EQ(s->lvWeighings->topLevelItemCount(), 3);
        s->cmbGrouping->setCurrentIndex(1); // "Budowa"
        OnNextModal<TFormInvoice>([](TFormInvoice *f) {
            // Grouped by the building site: two lines, the first of two weighings.
            EXPECT_EQ(f->lvInvoiceLine->topLevelItemCount(), 2);
            // This editor opens inside the outer handler, so its own handler is registered there,
            // right before the click that opens it.
            f->edtInvioceNbr->setText(QStringLiteral("ZB/1/2026"));
            f->btnOk->click();
        });
        TBoxAnswer boxes;
        s->btnFVCreate->click();
        // Copied out because the recorder ends with this handler, while the texts are compared
        // after the window has closed.
        infos = boxes.Texts;
        EXPECT_EQ(s->lvWeighings->topLevelItemCount(), 0);
        // Ends the modal window; without it the call that opened it would not return.
        s->close();
    });
    TWeighListDocumentCall call;
    call.Kind = 2;
    // Opens the window the way the weighing list does. It blocks until the handler closes it, so
    // the handler may use the test's local variables by reference.
    EXPECT_TRUE(WeighListDocumentWindows().value(QStringLiteral("FormInvoiceSummary"))(nullptr, &opt(), call));
    EXPECT_EQ(infos, QStringList{strtxtFormInvoiceSummary_002});
    EXPECT_FALSE(FormInvoiceSummary);
    for (int id : {a, b, c})
        EXPECT_EQ(scalar(QStringLiteral("select FV_NUMER from WAZENIA where ID = %1").arg(id)), "ZB/1/2026");
    // Invoiced weighings are offered no more.
    TModuleWeighList list(nullptr, &opt());
    QList<TItemWeighingInvoice> found;
    // The times count in days, so the range reaches one day either side of now. It covers all
    // three weighings, and an empty result can only mean that they are left out as invoiced.
    list.LoadWeighingsForInvoice(160, {}, NowDelphi() - 1, NowDelphi() + 1, found);
    EXPECT_TRUE(found.isEmpty());
}
