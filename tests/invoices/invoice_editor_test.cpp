// The invoice editor, its line editor and the seller and buyer pickers, driven
// offscreen over a real station database the way an operator uses them: lines added,
// edited and removed, parties chosen, weighings dragged in from the weighing list,
// the checks before a save, corrections, RR invoices, reverse charge kept, and what
// the operator is told when a save or a print goes wrong.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "invoices/invoice/InvoiceHooks.h"
#include "invoices/invoice/cManagerInvoicePrint.h"
#include "invoices/invoice/cServiceInvoicePrint.h"
#include "invoices/invoice/frmInvoice.h"
#include "invoices/invoice/frmInvoiceLine.h"
#include "invoices/invoice/frmLicenceGrid.h"
#include "invoices/support/InvoicesFixture.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/vykReportOutput.h"
#include "support/WindowDriver.h"
#include "weighlist/WeighingDrag.h"

using namespace DecimalLiterals;
using vyktest::OnNextModal;
using vyktest::TBoxAnswer;

// Opens the invoice window on a TInvoice that the test owns and lets the test press its buttons,
// type into its fields and drop weighings on it. The window works on that same object, so results
// can be read from the invoice, from the widgets or from the database. SetUp points several
// program-wide settings at this test's module, templates and print file, and TearDown takes them
// back. A test that needs a second window deletes the first one before calling Open again.
class InvoiceEditor : public InvoicesDbTest
{
protected:
    void SetUp() override
    {
        // The base comes first because invoices, dir and opt() used below belong to it.
        InvoicesDbTest::SetUp();
        ModuleInvoice = invoices.get();
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        // Prints end up in this file instead of on a printer, which lets a test check that
        // something was printed.
        vykreport::ReportPrintToFile = dir.filePath(QStringLiteral("printed.pdf"));
        opt().InvoiceGraphicMode = true;
    }
    void TearDown() override
    {
        // The window is deleted while ModuleInvoice still points to the module. A test may have
        // deleted it already; the QPointer is then null and this does nothing.
        delete form.data();
        // The pointer was borrowed from invoices, so it is cleared before the base fixture is torn
        // down.
        ModuleInvoice = nullptr;
        vykreport::ReportPrintToFile.clear();
        PrinterTemplateFolderOverride.clear();
        TManagerInvoicePrint::ReleaseInstance();
        InvoicesDbTest::TearDown();
    }

    // A new invoice of the weighings, opened modally the way the invoice list opens it
    // (shown, not run, so the test can work in it).
    TFormInvoice *Open(TInvoice &inv, bool correction = false)
    {
        form = new TFormInvoice(nullptr, correction, true, &opt(), &inv);
        // A successful save closes the window, yet the tests read result() and the widgets
        // afterwards, so closing must not delete it.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        return form;
    }
    std::unique_ptr<TInvoice> NewFrom(const QList<int> &weighings)
    {
        auto inv = std::make_unique<TInvoice>();
        for (int w : weighings)
            inv->AddWeighingId(w);
        // EXPECT and not ASSERT, because the fatal gtest macros work only in functions that return
        // void. Zero is a good result too: it is what an invoice without weighings gives.
        EXPECT_GE(invoices->FillFromWeighings(*inv, true, 0, 0), 0);
        return inv;
    }
    // Plays a mouse drop on the line list. The events go to the viewport, the widget that receives
    // drags in Qt's item views, and merely borrow the mime data, which the unique_ptr frees at the
    // end.
    void Drop(const TDraggedWeighing &w)
    {
        std::unique_ptr<QMimeData> data(WeighingDragData(w));
        QWidget *target = form->lvInvoiceLine->viewport();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        // Qt delivers a drop to the widget that accepted the drag enter before it, so the enter
        // event cannot be left out.
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }
    // topLevelItem gives null for a row that does not exist, so check the line count before
    // reading a cell.
    QString Cell(int row, int column) { return form->lvInvoiceLine->topLevelItem(row)->text(column); }
    // Makes the row both current and selected. The line actions go by the selection: after
    // clearSelection they report that no line is chosen.
    void SelectRow(int row)
    {
        form->lvInvoiceLine->setCurrentItem(form->lvInvoiceLine->topLevelItem(row));
        form->lvInvoiceLine->topLevelItem(row)->setSelected(true);
    }

    QPointer<TFormInvoice> form;
};

TEST_F(InvoiceEditor, ANewInvoiceFromAWeighingIsCheckedAndSaved)
{
    const int weighing = StoreWeighing();
    auto inv = NewFrom({weighing});
    Open(*inv);
    EXPECT_EQ(form->windowTitle(), "Faktura VAT");
    EXPECT_EQ(form->edtInvioceNbr->text(), inv->BuildNumberText(0));
    EXPECT_TRUE(form->MemoSeller->toPlainText().contains("Żwirownia Sp. z o.o."));
    EXPECT_TRUE(form->MemoBuyer->toPlainText().contains("NIP: 525-111-22-33"));
    EXPECT_TRUE(form->MemoBuyer->toPlainText().contains("SK: SK-7"));
    ASSERT_EQ(form->lvInvoiceLine->topLevelItemCount(), 1);
    EXPECT_EQ(Cell(0, 1), "Piasek");
    EXPECT_EQ(Cell(0, 4), "kg");
    // The default weighing has 26000 kg net at 0.05 per kilogram: 1300,00 net, 23% VAT of 299,00
    // and 1599,00 gross.
    EXPECT_EQ(Cell(0, 5), "26000,00");
    EXPECT_EQ(Cell(0, 6), "0,05000");
    EXPECT_EQ(Cell(0, 7), "1300,00");
    EXPECT_EQ(Cell(0, 8), "299,00 (23%)");
    EXPECT_EQ(Cell(0, 9), "1599,00");
    EXPECT_EQ(Cell(0, 10), "");
    EXPECT_EQ(form->lblPaymentSum->text(), "1599,00 PLN");
    // Cash: no term, nothing paid shown.
    EXPECT_FALSE(form->seDays->isVisible());
    EXPECT_FALSE(form->sePaid->isVisible());
    EXPECT_FALSE(form->chbReverseCharge->isVisible());
    EXPECT_FALSE(form->SpeedButton1->isVisible()); // no price list without the contracts

    // A transfer: paid may reach the gross plus 0.001, not 0.002.
    form->cmbPaymentType->setCurrentIndex(1);
    EXPECT_TRUE(form->seDays->isVisible());
    // With two decimals the box would round 1599.002 to 1599.00 and the check would have nothing
    // to refuse.
    form->sePaid->setDecimals(3);
    form->sePaid->setValue(1599.002);
    {
        TBoxAnswer boxes;
        form->btnOk->click();
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_EQ(boxes.Texts[0], strtxtFormInvoice_015);
    }
    // A refused save leaves the window open, so the same window is corrected and saved below.
    EXPECT_TRUE(form->isVisible());
    form->sePaid->setValue(1599.001);
    form->edtDescription->setText(QStringLiteral("  Dostawa na budowę  "));
    form->cmbCurrency->setCurrentIndex(1);
    // Changing the currency changes the label and converts no amount.
    EXPECT_EQ(form->lblPaymentSum->text(), "1599,00 EUR");
    form->cmbCurrency->setCurrentIndex(0);
    form->btnOk->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    ASSERT_GT(inv->Id, 0);
    // The accepted 1599.001 is stored as 1599.00 and the description loses its outer blanks. The
    // test never sets the term, so the 7 days are what the window offered.
    EXPECT_EQ(scalar(QStringLiteral("select FORMA_ZAPLATY || '|' || PRZELEW_DNI || '|' || ZAPLACONO || '|' || OPIS "
                                    "from FAKTURY where ID = %1")
                         .arg(inv->Id)),
              "1|7|1599.00|Dostawa na budowę");
    // Saving also writes the invoice's id to the weighing, which ties the two together.
    EXPECT_EQ(scalarInt(QStringLiteral("select FV_ID from WAZENIA where ID = %1").arg(weighing)), inv->Id);
    // The save came after the switch back from EUR, so index 0 is the currency remembered.
    EXPECT_EQ(opt().LastInvoiceCurrency, 0);
}

TEST_F(InvoiceEditor, PartiesAndLinesAreEditedByHand)
{
    TInvoice inv;
    // No weighings were added, so there are no lines and the result is 0. The seller is then
    // cleared to make the first check fail.
    ASSERT_EQ(invoices->FillFromWeighings(inv, true, 0, 0), 0);
    inv.Seller.Clear();
    Open(inv);
    // The checks in their order.
    {
        TBoxAnswer boxes;
        form->btnOk->click();
        // The checks stop at the first problem: seller, then buyer, then missing lines. value(0)
        // gives an empty text if no box appeared, so the comparison fails without reading past the
        // list.
        ASSERT_EQ(boxes.Texts.value(0), strtxtFormInvoice_004);
    }
    // The seller from the list of the station's enterprises.
    OnNextModal<TFormLicenceGrid>([](TFormLicenceGrid *g) {
        ASSERT_GE(g->DsLicences->rowCount(), 1);
        EXPECT_TRUE(g->AkcFirst->isEnabled());
        g->AkcFirst->trigger();
        // Return on the grid picks the current row and closes the picker.
        QTest::keyClick(g->DBGrid, Qt::Key_Return);
    });
    // The click does not return while the picker runs modally. What is to happen inside has to be
    // registered beforehand and has to end with the picker closed.
    form->btnSellerChange->click();
    EXPECT_EQ(inv.Seller.Id, 1);
    EXPECT_TRUE(form->MemoSeller->toPlainText().contains("NIP: 534-000-11-22"));
    EXPECT_TRUE(form->MemoSeller->toPlainText().contains("Bank Spółdzielczy"));
    {
        TBoxAnswer boxes;
        form->btnOk->click();
        EXPECT_EQ(boxes.Texts.value(0), strtxtFormInvoice_005);
    }
    // The buyer from the customer list: the farmer, with his identity document.
    OnNextModal<TFormCustomerGrid>([](TFormCustomerGrid *g) {
        // The row is found by customer id, so the test does not depend on the order of the list.
        g->LocateId(102);
        g->BtnOk->click();
    });
    form->btnBuyerChange->click();
    EXPECT_EQ(inv.Buyer.Id, 102);
    EXPECT_EQ(inv.Buyer.IdDocSeries, "ABC");
    EXPECT_EQ(inv.Buyer.Account, "99 1111 2222");
    EXPECT_TRUE(form->MemoBuyer->toPlainText().contains("Jan Rolnik"));
    {
        TBoxAnswer boxes;
        form->btnOk->click();
        // Both parties are set by now, so the check that is left is the one for an invoice without
        // lines.
        EXPECT_EQ(boxes.Texts.value(0), strtxtFormInvoice_003);
    }
    // A line typed in: OK without a unit says so; the prices follow each other.
    OnNextModal<TFormInvoiceLine>([](TFormInvoiceLine *l) {
        QTest::keyClicks(l->edtProductName, QStringLiteral("Transport"));
        // Index -1 means no unit is chosen, which OK refuses while the editor stays open.
        l->cmbJm->setCurrentIndex(-1);
        {
            TBoxAnswer boxes;
            l->BtnOK->click();
            EXPECT_EQ(boxes.Texts.value(0), strtxtInvoiceLine_003);
        }
        EXPECT_TRUE(l->isVisible());
        // Looked up by its text, so the position of the unit in the list does not matter.
        l->cmbJm->setCurrentIndex(l->cmbJm->findText(QStringLiteral("usł.")));
        l->seAmount->setValue(2);
        l->seVat->setValue(23);
        l->sePrice->setValue(10);
        // Net 10 at 23% makes 12.3 gross. Typing 12.3 as gross leads back to 10 net, so the two
        // fields must not keep triggering each other into rounding drift.
        EXPECT_DOUBLE_EQ(l->sePriceGross->value(), 12.3);
        l->sePriceGross->setValue(12.3);
        EXPECT_DOUBLE_EQ(l->sePrice->value(), 10);
        l->seDiscount->setValue(10);
        l->BtnOK->click();
    });
    form->btnLineAdd->click();
    ASSERT_EQ(form->lvInvoiceLine->topLevelItemCount(), 1);
    EXPECT_EQ(Cell(0, 1), "Transport");
    // 10 less 10% is 9 a unit, and two units make 18,00 net. The list shows the price after the
    // discount.
    EXPECT_EQ(Cell(0, 6), "9,00000");
    EXPECT_EQ(Cell(0, 7), "18,00");
    EXPECT_EQ(Cell(0, 10), "1,80 (10%)");
    // Edited: "zw" locks the rate at 0.
    SelectRow(0);
    OnNextModal<TFormInvoiceLine>([](TFormInvoiceLine *l) {
        EXPECT_EQ(l->edtProductName->text(), "Transport");
        l->cmbVatType->setCurrentIndex(1);
        EXPECT_EQ(l->seVat->value(), 0);
        EXPECT_FALSE(l->seVat->isEnabled());
        // Going back to the first type unlocks the rate. The test then chooses "zw" again, and
        // that is the type the line is saved with.
        l->cmbVatType->setCurrentIndex(0);
        EXPECT_TRUE(l->seVat->isEnabled());
        l->cmbVatType->setCurrentIndex(1);
        l->BtnOK->click();
    });
    form->btnLineEdit->click();
    EXPECT_EQ(Cell(0, 8), "zw");
    // Without VAT the gross equals the net of 18,00.
    EXPECT_EQ(form->lblPaymentSum->text(), "18,00 PLN");
    // Without a chosen line the line actions say so.
    form->lvInvoiceLine->clearSelection();
    {
        TBoxAnswer boxes;
        form->btnLineEdit->click();
        form->btnLineDel->click();
        // The same text twice, once for the edit and once for the delete.
        EXPECT_EQ(boxes.Texts, QStringList({strtxtFormInvoice_001, strtxtFormInvoice_001}));
    }
    // The number typed decides the sequence number; saved.
    form->edtInvioceNbr->setText(QStringLiteral("15/P/2031"));
    form->btnOk->click();
    ASSERT_GT(inv.Id, 0);
    // From 15/P/2031 the leading 15 becomes SeqNo and the LP column, while the whole text is
    // stored as the invoice number.
    EXPECT_EQ(inv.SeqNo, 15);
    EXPECT_EQ(scalar(QStringLiteral("select LP || '|' || NR_FAKTURY from FAKTURY where ID = %1").arg(inv.Id)),
              "15|15/P/2031");
    // CENA_BRUTTO holds the gross of the whole line, 18.00 for two units at 9, and not the gross
    // of one unit.
    EXPECT_EQ(scalar(QStringLiteral("select VAT_TYP || '|' || VAT_PROCENT || '|' || CENA_BRUTTO from FAKTURY_POZYCJE "
                                    "where ID_FAKTURA = %1")
                         .arg(inv.Id)),
              "1|0|18.00");
}

// A line in tonnes of two weighings: the product picker gets and gives prices per
// kilogram, a cancelled pick keeps the fields, Enter walks the fields, and the edited
// line keeps its weighings with the quantity as one part.
TEST_F(InvoiceEditor, TheLineEditorPicksProductsAndKeepsTheLinesWeighings)
{
    // Set before NewFrom, because the unit of a line is decided when the invoice is filled from
    // the weighings.
    opt().InvoiceMassInMg = true;
    auto inv = NewFrom({StoreWeighing(), StoreWeighing()});
    // Both weighings have the same customer and product, so they share one line.
    ASSERT_EQ(inv->Lines.size(), 1u);
    ASSERT_EQ(inv->Lines[0]->Unit, iuTonne);
    // A copy taken before the edit, to compare with the line afterwards.
    const QList<int> weighings = inv->Lines[0]->WeighingIds;
    ASSERT_EQ(weighings.size(), 2);
    Open(*inv);
    SelectRow(0);
    const auto picker = TFormInvoiceLine::ProductPicker();
    TSimpleItem handed;
    OnNextModal<TFormInvoiceLine>([&](TFormInvoiceLine *l) {
        EXPECT_EQ(l->cmbJm->currentText(), "t");
        EXPECT_EQ(l->seAmount->decimals(), 4);
        // Two weighings of 26000 kg make 52 t, and 0.05 per kilogram becomes 50 per tonne.
        EXPECT_DOUBLE_EQ(l->seAmount->value(), 52);
        EXPECT_DOUBLE_EQ(l->sePrice->value(), 50);
        // Enter moves on (Esc closes nothing); the field with the focus is yellow.
        QApplication::setActiveWindow(l);
        // Qt reports a focus widget just for the active window, so the focus checks have to wait
        // for activation.
        EXPECT_TRUE(QTest::qWaitForWindowActive(l));
        l->edtProductCode->setFocus();
        QTest::keyClick(l->edtProductCode, Qt::Key_Return);
        QTest::keyClick(l->edtProductName, Qt::Key_Escape);
        EXPECT_TRUE(l->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), l->edtProductName);
        EXPECT_EQ(l->edtProductName->palette().color(QPalette::Base), TFocusColorFilter::FocusColor());
        // The field that lost the focus must lose the colour as well.
        EXPECT_NE(l->edtProductCode->palette().color(QPalette::Base), TFocusColorFilter::FocusColor());
        // Cancelled: the picker saw the price per kilogram, nothing changes.
        TFormInvoiceLine::ProductPicker() = [&](QWidget *, TWeightOpt *, TSimpleItem &item) {
            handed = item;
            // False stands for a cancelled pick, after which the editor takes nothing from the
            // item.
            return false;
        };
        l->BitBtn1->click();
        EXPECT_EQ(handed.Id, 201);
        // The editor shows 50 per tonne, and the picker is handed 50 / 1000 = 0.05 per kilogram.
        EXPECT_EQ(handed.Price, TDecimal::FromString(QStringLiteral("0.05")));
        // LinkId carries the customer of the line, here 101.
        EXPECT_EQ(handed.LinkId, 101);
        EXPECT_EQ(handed.VatRate, 23);
        EXPECT_EQ(l->edtProductName->text(), "Piasek");
        EXPECT_DOUBLE_EQ(l->sePrice->value(), 50);
        // Another product chosen: its kilogram price shown per tonne, the gross follows.
        TFormInvoiceLine::ProductPicker() = [](QWidget *, TWeightOpt *, TSimpleItem &item) {
            item.Id = 202;
            item.Name = QStringLiteral("Żwir");
            item.InvoiceName = QStringLiteral("Żwir płukany 2-8");
            item.Code = QStringLiteral("ZW");
            item.Pkwiu.clear();
            item.Marking.clear();
            item.Price = TDecimal::FromString(QStringLiteral("0.08"));
            item.VatRate = 8;
            item.Discount = 0;
            return true;
        };
        l->BitBtn1->click();
        // The invoice name wins over the plain name "Żwir".
        EXPECT_EQ(l->edtProductName->text(), "Żwir płukany 2-8");
        EXPECT_EQ(l->edtProductCode->text(), "ZW");
        EXPECT_EQ(l->seVat->value(), 8);
        // 0.08 per kilogram is shown as 80 per tonne, and with 8% VAT the gross is 86.4.
        EXPECT_DOUBLE_EQ(l->sePrice->value(), 80);
        EXPECT_DOUBLE_EQ(l->sePriceGross->value(), 86.4);
        // No unit chosen: the picker is not offered.
        const int unit = l->cmbJm->currentIndex();
        l->cmbJm->setCurrentIndex(-1);
        // Emptied first, so that an Id still at 0 after the click proves the picker was not
        // called.
        handed = TSimpleItem();
        TFormInvoiceLine::ProductPicker() = [&](QWidget *, TWeightOpt *, TSimpleItem &item) {
            handed = item;
            return false;
        };
        l->BitBtn1->click();
        EXPECT_EQ(handed.Id, 0);
        // OK refuses a line without a unit, so the unit is put back before the editor is closed.
        l->cmbJm->setCurrentIndex(unit);
        l->seAmount->setValue(52.5);
        l->BtnOK->click();
    });
    form->btnLineEdit->click();
    TFormInvoiceLine::ProductPicker() = picker;
    const TInvoiceLine &line = *inv->Lines[0];
    EXPECT_EQ(line.ProductId, 202);
    // Changing product and quantity keeps both weighing ids, while the two quantities of 26 t are
    // replaced by a single 52.5.
    EXPECT_EQ(line.WeighingIds, weighings);
    ASSERT_EQ(line.Quantities.size(), 1);
    EXPECT_EQ(line.GetQuantity(), 52.5_d);
    EXPECT_EQ(line.UnitPrice, 80_d);
    EXPECT_EQ(Cell(0, 5), "52,5000");
    EXPECT_EQ(Cell(0, 6), "80,00");
    // 52.5 t at 80 make 4200,00 net. A tonne line shows four decimals in the quantity and two in
    // the price; the kilogram line of the first test shows two and five.
    EXPECT_EQ(Cell(0, 7), "4200,00");
    form->btnOk->click();
    ASSERT_GT(inv->Id, 0);
    // Both weighings must be tied to the saved invoice, although the line no longer has a quantity
    // for each.
    for (int w : weighings)
        EXPECT_EQ(scalarInt(QStringLiteral("select FV_ID from WAZENIA where ID = %1").arg(w)), inv->Id);
}

// "Lista cen" is there only when the contracts' price picker is; it prices the chosen
// line per kilogram (per tonne on a tonne line) in the invoice's currency.
TEST_F(InvoiceEditor, ThePriceListPricesTheChosenLine)
{
    opt().InvoiceMassInMg = true;
    auto inv = NewFrom({StoreWeighing()});
    Open(*inv);
    EXPECT_FALSE(form->SpeedButton1->isVisible());
    EXPECT_FALSE(form->actLinePriceList->isVisible());
    // Open overwrites the pointer, so the first window has to be deleted here. The new one is
    // opened with the price picker in place.
    delete form.data();

    int currency = -1;
    int customer = 0;
    // Stands in for the contracts' picker: it notes what it was given and answers with a price per
    // kilogram, even though the line is in tonnes.
    InvoicePricePicker() = [&](QWidget *, TWeightOpt *, TInvoiceLine &line, int cur) {
        currency = cur;
        customer = line.CustomerId;
        line.UnitPrice = 0.06_d;
        line.VatRate = 8;
        line.DiscountPct = 5;
        return true;
    };
    Open(*inv);
    EXPECT_TRUE(form->SpeedButton1->isVisible());
    form->cmbCurrency->setCurrentIndex(curEUR);
    {
        TBoxAnswer boxes;
        form->SpeedButton1->click();
        // No line is chosen yet, so the button reports that instead of asking for a price.
        EXPECT_EQ(boxes.Texts, QStringList({strtxtFormInvoice_001}));
    }
    SelectRow(0);
    form->SpeedButton1->click();
    // The function refers to local variables of this test, and while it is set the price list
    // button would show in other tests too.
    InvoicePricePicker() = nullptr;
    EXPECT_EQ(currency, curEUR);
    EXPECT_EQ(customer, 101);
    const TInvoiceLine &line = *inv->Lines[0];
    // 0.06 per kilogram is stored as 60 per tonne. The 5% discount makes 57,00 in the list, and 26
    // t at that price give 1482,00.
    EXPECT_EQ(line.UnitPrice, 60_d);
    EXPECT_EQ(line.VatRate, 8);
    EXPECT_EQ(line.DiscountPct, 5);
    EXPECT_EQ(Cell(0, 6), "57,00");
    EXPECT_EQ(Cell(0, 7), "1482,00");
}

// With no enterprise of the station the seller picker offers nothing to move through
// or export, and OK leaves the seller as it was.
TEST_F(InvoiceEditor, TheSellerPickerWithoutEnterprises)
{
    // The test empties the table, so the row is first kept as one text joined with '|'. The fields
    // themselves must not contain that character, or the split below would shift them.
    const QString keep = scalar(QStringLiteral(
        "select NAZWA_FIRMY || '|' || ADRES || '|' || KOD_POCZTOWY || '|' || NIP || '|' || BANK || '|' || KONTO "
        "from LICENCJA where ID = 1"));
    // Stops before the delete if there is nothing to restore the row from.
    ASSERT_FALSE(keep.isEmpty());
    exec(QStringLiteral("delete from LICENCJA"));
    TInvoiceAddress seller;
    seller.Id = 7;
    seller.Name = QStringLiteral("Poprzedni");
    {
        TFormLicenceGrid g(nullptr, &seller);
        // The picker lives on the stack here, so deleting itself on close would free memory it
        // does not own.
        g.setAttribute(Qt::WA_DeleteOnClose, false);
        g.show();
        EXPECT_EQ(g.DsLicences->rowCount(), 0);
        for (QAction *a : {g.AkcFirst, g.AkcPrevious, g.AkcNext, g.AkcLast, g.AkcExport})
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        // Reloading stays possible, because it needs no row.
        EXPECT_TRUE(g.AkcReload->isEnabled());
        g.BtnOk->click();
        // Without a row to pick, OK does not even close the window.
        EXPECT_TRUE(g.isVisible());
    }
    EXPECT_EQ(seller.Id, 7);
    EXPECT_EQ(seller.Name, "Poprzedni");
    const QStringList f = keep.split(QLatin1Char('|'));
    // Other tests look for the enterprise under ID 1, so it goes back with that id. The six values
    // are filled in by one arg call, so a percent sign inside one of them is not taken for a
    // placeholder.
    db->exec(QStringLiteral("insert into LICENCJA (ID, NAZWA_FIRMY, ADRES, KOD_POCZTOWY, NIP, BANK, KONTO) "
                            "values (1, '%1', '%2', '%3', '%4', '%5', '%6')")
                 .arg(f[0], f[1], f[2], f[3], f[4], f[5]));
}

TEST_F(InvoiceEditor, WeighingsDraggedFromTheWeighingList)
{
    const int first = StoreWeighing();
    // Customer 101, the same as for the first weighing, but product 202, so the drop adds a line
    // of its own.
    const int second = StoreWeighing({101, 202, 30000, 10000});
    const int other = StoreWeighing({102, 201, 30000, 10000});
    const int invoiced = StoreWeighing();
    auto stored = NewFrom({invoiced});
    stored->Number = QStringLiteral("DRAG/1");
    // Saving this invoice is what makes its weighing count as already invoiced.
    ASSERT_GT(invoices->SaveInvoice(*stored), 0);

    auto inv = NewFrom({first});
    Open(*inv);
    // The drag carries the weighing's id, whether it is deleted, and the name of the grid it came
    // from.
    Drop({second, false, QStringLiteral("DBGrid")});
    ASSERT_EQ(form->lvInvoiceLine->topLevelItemCount(), 2);
    EXPECT_EQ(Cell(1, 1), "Żwir płukany 2-8");
    EXPECT_EQ(Cell(1, 0), "2");
    // 1599,00 for the first line plus 20000 kg at 0.08 with 8% VAT, which is 1728,00.
    EXPECT_EQ(form->lblPaymentSum->text(), "3327,00 PLN");
    {
        TBoxAnswer boxes;
        Drop({second, false, QStringLiteral("DBGrid")});    // on a line already
        Drop({invoiced, false, QStringLiteral("DBGrid")});  // on another invoice
        Drop({first + 1000, true, QStringLiteral("DBGrid")}); // deleted: nothing
        Drop({other, false, QStringLiteral("gridPalette")}); // not the weighing list's grid
        // Four drops give two messages: the deleted weighing and the drag from another grid are
        // ignored without a word.
        EXPECT_EQ(boxes.Texts, QStringList({strtxtFVWeighList_005, strtxtFVWeighList_001}));
    }
    EXPECT_EQ(form->lvInvoiceLine->topLevelItemCount(), 2);
    // Another customer's weighing is asked about; No keeps it out.
    {
        TBoxAnswer no(QMessageBox::No);
        Drop({other, false, QStringLiteral("DBGrid")});
        EXPECT_EQ(no.Texts, QStringList({strtxtFVWeighList_007}));
    }
    EXPECT_EQ(form->lvInvoiceLine->topLevelItemCount(), 2);
    {
        TBoxAnswer yes(QMessageBox::Yes);
        Drop({other, false, QStringLiteral("DBGrid")});
    }
    EXPECT_EQ(form->lvInvoiceLine->topLevelItemCount(), 3);
    // The weighing of customer 102 adds its line, but the buyer remains 101.
    EXPECT_EQ(inv->Buyer.Id, 101); // the parties stay

    // The weighing list's own grid offers its rows as such drags.
    QTableView grid;
    // The name matters: it becomes the SourceName of the drag, and the invoice ignores a drag from
    // gridPalette.
    grid.setObjectName(QStringLiteral("DBGrid"));
    TDbGridModel model;
    TDbTransaction t;
    InitTransaction(&t);
    TDbQuery q;
    // USUNIETY is selected next to the ID although the grid shows just the ID column, so the row's
    // deleted state is part of the data behind the grid.
    PrepareQuery(&q, &t, QStringLiteral("select ID, USUNIETY from WAZENIA where ID = %1").arg(first));
    q.Open();
    model.SetDataSet(&q);
    model.SetColumns({QStringLiteral("ID")});
    model.Reload();
    grid.setModel(&model);
    const auto dragged = WeighingOfRow(&grid, 0);
    // Asserted first, because reading an empty optional is undefined.
    ASSERT_TRUE(dragged.has_value());
    EXPECT_EQ(dragged->Id, first);
    EXPECT_FALSE(dragged->Deleted);
    EXPECT_EQ(dragged->SourceName, "DBGrid");
    std::unique_ptr<QMimeData> data(WeighingDragData(*dragged));
    // Encoding and decoding again must give the same id.
    EXPECT_EQ(DecodeWeighingDrag(data.get())->Id, first);
    // The query is closed before the transaction it reads in is committed.
    q.Close();
    t.Commit();
}

TEST_F(InvoiceEditor, ACorrectionOfAStoredInvoice)
{
    auto original = NewFrom({StoreWeighing()});
    original->Number = QStringLiteral("COR/1");
    ASSERT_GT(invoices->SaveInvoice(*original), 0);
    TInvoice inv;
    // The correction starts from the stored invoice, loaded into an object of its own, so the
    // original object stays out of it.
    TServiceInvoicePrint::LoadInvoice(original->Id, 0, inv, false);
    // Asked before the window opens, as saving the correction uses the number up.
    const int expectedSeq = invoices->GetNextInvoiceNumber(0, dkVat, true);
    Open(inv, true);
    EXPECT_EQ(form->windowTitle(), "Korekta faktury VAT");
    EXPECT_EQ(form->lblInvoiceNbrCaption->text(), "Korekta nr");
    EXPECT_EQ(form->btnOk->text(), "Zapisz korektę");
    EXPECT_TRUE(form->lblInvoiceParentNbr->isVisible());
    EXPECT_TRUE(form->lblInvoiceParentNbr->text().startsWith("dla dok. nr COR/1 z dnia"));
    EXPECT_FALSE(form->cmbCurrency->isVisible());
    // A line can be changed but not removed from a correction.
    EXPECT_FALSE(form->actLineDel->isEnabled());
    EXPECT_EQ(inv.SeqNo, expectedSeq);
    // Opening as a correction turns the loaded invoice into a new document that points to the
    // original through ParentId.
    EXPECT_EQ(inv.ParentId, original->Id);
    // The number starts with at least two digits, so 3 would appear as "03/".
    EXPECT_TRUE(form->edtInvioceNbr->text().startsWith(QString::number(expectedSeq).rightJustified(2, '0') + "/"));
    ASSERT_EQ(inv.Lines.size(), 1u);
    // The line remembers its former net value for the difference, and its own id is reset to 0 so
    // that it no longer stands for the stored line.
    EXPECT_EQ(inv.Lines[0]->OrigNet, 1300.00_d);
    EXPECT_EQ(inv.Lines[0]->Id, 0);
    SelectRow(0);
    OnNextModal<TFormInvoiceLine>([](TFormInvoiceLine *l) {
        l->seAmount->setValue(20000);
        l->BtnOK->click();
    });
    form->btnLineEdit->click();
    form->btnOk->click();
    ASSERT_GT(inv.Id, 0);
    TInvoice back;
    TServiceInvoicePrint::LoadInvoice(inv.Id, 0, back, false);
    EXPECT_EQ(back.ParentId, original->Id);
    // 20000 kg at 0.05 are 1000 net and 1230 gross, and 1230 less the original 1599 gives -369.
    EXPECT_EQ(back.GetGrossDiff().ToString(), "-369.00");
}

TEST_F(InvoiceEditor, ReverseChargeIsKeptAndRrRatesAreChecked)
{
    auto stored = NewFrom({StoreWeighing()});
    stored->Number = QStringLiteral("RC/1");
    stored->ReverseCharge = true;
    ASSERT_GT(invoices->SaveInvoice(*stored), 0);
    TInvoice inv;
    TServiceInvoicePrint::LoadInvoice(stored->Id, 0, inv, false);
    ASSERT_TRUE(inv.ReverseCharge);
    Open(inv);
    // The box is hidden even though the loaded invoice has the flag, so the operator gets no
    // chance to clear it here.
    EXPECT_FALSE(form->chbReverseCharge->isVisible());
    // Under reverse charge the rate is shown without an amount, and the gross equals the net.
    EXPECT_EQ(Cell(0, 8), "23%");
    EXPECT_EQ(Cell(0, 9), "1300,00");
    form->btnOk->click();
    // Saving without a change must keep the flag, with the amount due at the net value and no VAT
    // on the line.
    EXPECT_EQ(scalar(QStringLiteral("select F.ODWR_OBCIAZ || '|' || F.SUMA_DO_ZAPLATY || '|' || P.VAT_WARTOSC from FAKTURY F "
                                    "join FAKTURY_POZYCJE P on P.ID_FAKTURA = F.ID where F.ID = %1")
                         .arg(stored->Id)),
              "1|1300.00|0.00");

    // RR: every line at the RR rate; the receiver is not stored.
    delete form.data();
    auto rr = NewFrom({StoreWeighing({102, 201, 30000, 10000})});
    // The kind is set after the invoice was filled, so the line still has its 23% rate, which the
    // check below refuses.
    rr->DocKind = dkRR;
    rr->Number = QStringLiteral("RR/1");
    Open(*rr);
    EXPECT_EQ(form->windowTitle(), "Faktura RR");
    // The buyer of the goods issues an RR invoice, so the field that holds the seller elsewhere is
    // captioned as the buyer, and the other as the supplier.
    EXPECT_EQ(form->LblSeler->text(), "Nabywca");
    EXPECT_EQ(form->lblBuyer->text(), "Dostawca");
    EXPECT_FALSE(form->pnlReceiver->isVisible());
    EXPECT_TRUE(form->MemoBuyer->toPlainText().contains("PESEL/NIP: 80010112345"));
    {
        TBoxAnswer boxes;
        form->btnOk->click();
        EXPECT_EQ(boxes.Texts.value(0), "Pozycja faktury ma błędną stawkę VAT. Wymagana stawka: 7");
    }
    EXPECT_EQ(rr->Id, 0);
    // Changed directly in the invoice and not through the line editor; the save checks the invoice
    // object, so the same window now accepts it.
    rr->Lines[0]->VatRate = 7;
    form->btnOk->click();
    ASSERT_GT(rr->Id, 0);
    // In SQL one null makes a whole joined text null, hence the coalesce. "0||1" reads as no
    // receiver id, no receiver name and type 1.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(ID_ODBIORCA, 0) || '|' || coalesce(ODBIORCA_NAZWA, '') || '|' || TYP "
                                    "from FAKTURY where ID = %1")
                         .arg(rr->Id)),
              "0||1");
}

TEST_F(InvoiceEditor, RefusedSavesAndFailedPrintsAreTold)
{
    auto a = NewFrom({StoreWeighing()});
    a->Number = QStringLiteral("DUP/1");
    // This stored invoice occupies the number DUP/1.
    ASSERT_GT(invoices->SaveInvoice(*a), 0);
    auto b = NewFrom({StoreWeighing()});
    Open(*b);
    form->edtInvioceNbr->setText(QStringLiteral("DUP/1"));
    {
        TBoxAnswer boxes;
        form->btnOk->click();
        EXPECT_EQ(boxes.Texts, QStringList({strtxtInvoiceFVExists}));
    }
    EXPECT_TRUE(form->isVisible());
    // The refused save must leave no id behind, or the next attempt would look like a change to a
    // stored invoice.
    EXPECT_EQ(b->Id, 0);
    // Stored, but the template is gone: the operator hears of it, the invoice stays.
    form->edtInvioceNbr->setText(QStringLiteral("DUP/2"));
    form->chbPrintAfterSave->setChecked(true);
    // A folder that does not exist makes the print fail after the save has succeeded.
    PrinterTemplateFolderOverride = dir.filePath(QStringLiteral("none"));
    {
        TBoxAnswer boxes;
        form->btnOk->click();
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_TRUE(boxes.Texts[0].startsWith("Faktura została zapisana, ale nie została wydrukowana"));
    }
    EXPECT_GT(b->Id, 0);
    // A failed print does not undo the save: the window closes as accepted, and the single message
    // tells of the print.
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The choice to print is remembered in the options, which is why the next window opens with
    // the box ticked.
    EXPECT_TRUE(opt().InvoicePrintAfterSave);

    // Printed after saving with its weighing list.
    delete form.data();
    // The real templates have to be back before the next invoice can be printed.
    PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
    auto c = NewFrom({StoreWeighing()});
    c->Number = QStringLiteral("DUP/3");
    Open(*c);
    EXPECT_TRUE(form->chbPrintAfterSave->isChecked());
    form->chbPrintDetailAfterSave->setChecked(true);
    form->btnOk->click();
    EXPECT_GT(c->Id, 0);
    // The print went to the file named in SetUp, so its existence shows that printing got as far
    // as output.
    EXPECT_TRUE(QFileInfo::exists(vykreport::ReportPrintToFile));
}
