// Invoice printing through the shipped templates: invoices, corrections, RR and
// reverse-charge invoices and weighing lists printed to PDF and read back with
// Poppler, dot-matrix bytes against golden files, the page set-up, the preview's
// buttons, the VAT register, and a missing template told to the caller.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <cstdio>

#include "core/ModuleDispacher.h"
#include "core/siLang.h"
#include "invoices/invoice/cManagerInvoicePrint.h"
#include "invoices/invoice/cServiceInvoicePrint.h"
#include "invoices/invoice/modInvoice.h"
#include "invoices/prices/frmPriceEdit.h"
#include "invoices/support/InvoicesFixture.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReportPaint.h"
#include "printouts/support/PdfReadBack.h"
#include "printouts/vykReportOutput.h"
#include "weighlist/modWeighList.h"

using namespace DecimalLiterals;
using namespace vykreport;

namespace {

// Built from the source folder macro, so the golden files are found, and rewritten on request,
// whatever folder the test runs in.
const QString kGoldenDir = QStringLiteral(VYK_SOURCE_DIR "/tests/invoices/data/");

// Midnight of the day, so the value carries no time part.
TDateTime Day(int y, int m, int d) { return QDateTimeToDelphi(QDateTime(QDate(y, m, d), QTime(0, 0))); }

} // namespace

// StoredInvoice puts a document into the database, PrintToPdf prints it by its id into a file and
// reads the first page back, and RowOf picks one printed row out of it. The template folder, the
// output file and the preview hook are globals that redirect the printing code, so SetUp sets them
// for each test and TearDown takes them back before the next suite runs.
class InvoicePrint : public InvoicesDbTest
{
protected:
    // The base set-up has to come first: the options, the database and the temporary folder used
    // below are inherited from it.
    void SetUp() override
    {
        InvoicesDbTest::SetUp();
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        opt().InvoiceGraphicMode = true;
        opt().InvoiceDefaultPrinter = true;
        opt().InvoiceCopies = 1;
        opt().InvoiceFooter1 = QStringLiteral("Dziękujemy za zakupy");
        // The manager is a shared instance that is handed the address of this fixture's options,
        // so TearDown releases it before the base class is torn down.
        printer = TManagerInvoicePrint::GetInstance(&opt());
        // VYK_KEEP_PRINTOUTS keeps the files printed, to look at them.
        if (qEnvironmentVariableIsSet("VYK_KEEP_PRINTOUTS")) {
            // Without this the temporary folder would be removed together with the files somebody
            // wants to look at.
            dir.setAutoRemove(false);
            std::fprintf(stderr, "printouts in %s\n", qPrintable(dir.path()));
        }
        // Never a real printer.
        ReportPrintToFile = dir.filePath(QStringLiteral("printed.pdf"));
        // The hook stands in for an operator looking at the preview: it counts the windows and
        // notes which buttons they have. It captures this, so it must not outlive the fixture.
        TFormReportPreview::ShowHook = [this](TFormReportPreview &p) {
            ++previews;
            previewHasExport = p.HasExportButton();
            previewHasPrint = p.HasPrintButton();
        };
    }
    // Everything global is undone before the base class goes, the hook first because it points
    // into this object.
    void TearDown() override
    {
        TFormReportPreview::ShowHook = nullptr;
        ReportPrintToFile.clear();
        PrinterTemplateFolderOverride.clear();
        TManagerInvoicePrint::ReleaseInstance();
        InvoicesDbTest::TearDown();
    }

    // A stored invoice of two weighings of sand, cash, issued 2024-03-03.
    int StoredInvoice(int customer = 101, int docKind = dkVat, bool reverse = false, int payment = pkCash)
    {
        TInvoice inv;
        inv.DocKind = docKind;
        // Gross less tare: 40000 - 14000 = 26000 kg here and 35000 - 14000 = 21000 kg in the next
        // weighing, 47000 kg together. The amounts expected in the tests follow from that sum.
        inv.AddWeighingId(StoreWeighing({customer, 201, 40000, 14000}));
        // Only this weighing carries a document number; the weighing list test finds its row by
        // it.
        inv.AddWeighingId(StoreWeighing({customer, 201, 35000, 14000, 0, 0, 1, QStringLiteral("WZ 777")}));
        EXPECT_GT(invoices->FillFromWeighings(inv, true, 0, 0), 0);
        inv.IssueDate = Day(2024, 3, 3);
        inv.SaleDate = Day(2024, 3, 2);
        // Taken from a counter that runs on across tests, so no two stored invoices share a
        // number.
        inv.SeqNo = ++sequence;
        // Built once the dates and the sequence number are set, because the text shows both: 101
        // in 2024 gives 101/2024.
        inv.Number = inv.BuildNumberText(0);
        inv.ReverseCharge = reverse;
        inv.PaymentKind = payment;
        // Only a transfer gets a term and a part payment. A cash invoice is left without them, and
        // the print has to show it as paid in full on its issue date.
        if (payment == pkTransfer) {
            inv.PaymentDays = 14;
            inv.Paid = 500_d;
        }
        // The RR lines are put at 7 % whatever rate the filling from the weighings gave them.
        if (docKind == dkRR)
            for (auto &l : inv.Lines)
                l->VatRate = 7;
        // The id is returned even when saving failed; the expectation then reports the database's
        // own message.
        const int id = invoices->SaveInvoice(inv);
        EXPECT_GT(id, 0) << invoices->LastError.toStdString();
        return id;
    }

    // Prints a stored invoice and returns its first page. Each call uses a new file name, so a
    // test that prints twice cannot read the earlier file by mistake. If nothing could be read it
    // returns an empty page, and the caller's checks fail on missing text instead of indexing an
    // empty list.
    vyktest::PdfPageText PrintToPdf(int id, bool duplicate = false)
    {
        const QString file = dir.filePath(QStringLiteral("inv%1.pdf").arg(++files));
        ReportPrintToFile = file;
        // A successful print returns the invoice's own id. The first two flags ask for the preview
        // and for its export button; both are off, so the job goes straight to the file.
        EXPECT_EQ(printer->PrintInvoiceById(id, 0, false, false, duplicate), id);
        const auto pages = vyktest::ReadPdf(file);
        EXPECT_FALSE(pages.empty()) << file.toStdString();
        return pages.empty() ? vyktest::PdfPageText() : pages[0];
    }
    // The words on the same printed row as the first word equal to text.
    static QString RowOf(const vyktest::PdfPageText &page, const QString &text)
    {
        // A text that is not on the page gives a null rectangle. No word is then collected and the
        // result is an empty string.
        const QRectF at = vyktest::FindWord(page, text);
        // Words belong to the row when their vertical centres lie less than 1.5 units apart, which
        // allows for small differences in height between words of one line.
        std::vector<const vyktest::PdfWord *> row;
        for (const auto &w : page.Words)
            if (!at.isNull() && std::abs(w.Box.center().y() - at.center().y()) < 1.5)
                row.push_back(&w);
        // The words may be stored in the PDF in another order than they are read, so they are put
        // in order by their left edge.
        std::sort(row.begin(), row.end(), [](auto *a, auto *b) { return a->Box.left() < b->Box.left(); });
        QStringList words;
        for (const auto *w : row)
            words << w->Text;
        return words.join(QLatin1Char(' '));
    }

    // Not owned here: it points at the shared instance, which is given up through ReleaseInstance.
    TManagerInvoicePrint *printer = nullptr;
    // GoogleTest makes a new fixture object for each test, so this count and the two flags below
    // start afresh every time.
    int previews = 0;
    bool previewHasExport = false;
    bool previewHasPrint = false;
    int files = 0;
    // Static, so it goes on from test to test. It is raised before use, which makes the first
    // stored invoice number 101; the first test expects exactly 101/2024 and so has to be the
    // first one to call StoredInvoice.
    static inline int sequence = 100;
};

TEST_F(InvoicePrint, InvoicePrintsItsPartiesLinesTotalsAndWords)
{
    const int id = StoredInvoice();
    const auto page = PrintToPdf(id);
    const QString all = page.All;
    EXPECT_TRUE(all.contains("FAKTURA VAT Nr 101/2024")) << all.toStdString();
    EXPECT_TRUE(all.contains("z dnia 2024-03-03"));
    EXPECT_TRUE(all.contains("Sprzedawca"));
    EXPECT_TRUE(all.contains("Żwirownia Sp. z o.o."));
    EXPECT_TRUE(all.contains("NIP: 534-000-11-22"));
    EXPECT_TRUE(all.contains("Budex S.A."));
    EXPECT_TRUE(all.contains("NIP: 525-111-22-33"));
    EXPECT_TRUE(all.contains("Data sprzedaży: 2024-03-02"));
    // 47 000 kg of sand at 0,05000 and 23 %.
    const QString row = RowOf(page, QStringLiteral("Piasek"));
    EXPECT_TRUE(row.contains("47000,00")) << row.toStdString();
    EXPECT_TRUE(row.contains("0,05000"));
    // 47000 × 0.05 = 2350.00 net, 23 % of that is 540.50, and together they make 2890.50 gross.
    EXPECT_TRUE(row.contains("2350,00"));
    EXPECT_TRUE(row.contains("23%"));
    EXPECT_TRUE(row.contains("540,50"));
    EXPECT_TRUE(row.contains("2890,50"));
    EXPECT_TRUE(row.contains("kg"));
    // The whole złoty are spelled out, while the grosze stay a fraction of a hundred.
    EXPECT_EQ(RowOf(page, "Słownie"), "Słownie dwa tysiące osiemset dziewięćdziesiąt 50/100 PLN");
    // Cash: paid in full at issue.
    EXPECT_TRUE(all.contains("Forma zapłaty: Gotówka"));
    EXPECT_EQ(RowOf(page, "Termin"), "Termin zapłaty: 2024-03-03");
    // Nothing was entered as paid on this invoice; the full gross amount shown comes from its
    // being a cash one.
    EXPECT_EQ(RowOf(page, "Zapłacono:"), "Zapłacono: 2890,50 PLN Pozostało do zapłaty: 0,00 PLN");
    EXPECT_TRUE(all.contains("Bank: Bank Spółdzielczy"));
    EXPECT_TRUE(all.contains("SK: SK-7"));
    EXPECT_TRUE(all.contains("Dziękujemy za zakupy"));
    // The reverse-charge note and the farmer's statement belong to the other kinds of document and
    // must stay off an ordinary invoice.
    EXPECT_FALSE(all.contains("odwrotne"));
    EXPECT_FALSE(all.contains("rolnikiem"));

    // A transfer with a term and a part paid.
    const auto transfer = PrintToPdf(StoredInvoice(101, dkVat, false, pkTransfer));
    // 3 March plus 14 days is 17 March, and 2890.50 less the 500 paid leaves 2390.50.
    EXPECT_EQ(RowOf(transfer, "Termin"), "Termin zapłaty: 2024-03-17");
    EXPECT_EQ(RowOf(transfer, "Zapłacono:"), "Zapłacono: 500,00 PLN Pozostało do zapłaty: 2390,50 PLN");
}

TEST_F(InvoicePrint, ABuyerWithoutNipAndAnEnglishInterface)
{
    // A customer of its own with an empty tax number, as the other tests' customers have one.
    exec(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY, NIP_NR_DOWODU) values (103, 'X', 'Bez Numeru', '')"));
    const int id = StoredInvoice(103);
    TInvoice inv;
    TServiceInvoicePrint::LoadInvoice(id, 0, inv, false);
    // Printing makes this the invoice the manager answers for: the InvoiceGetValue calls below
    // read their values from it.
    printer->PrintInvoice(inv, false, false, false);
    EXPECT_EQ(printer->InvoiceGetValue(QStringLiteral("F_024_VALUE")), QString());
    // Asked for in lower case on purpose: names are to be found whatever their case.
    EXPECT_EQ(printer->InvoiceGetValue(QStringLiteral("f_040_text")), "Słownie");
    // The amount in words exists only in Polish, so in another language its caption has to vanish
    // together with its value, or a caption would stand alone on the page.
    ModuleDispacher->SetActiveLanguage(2);
    EXPECT_EQ(printer->InvoiceGetValue(QStringLiteral("F_040_TEXT")), QString());
    EXPECT_EQ(printer->InvoiceGetValue(QStringLiteral("F_040_VALUE")), QString());
    // The language is kept in the global dispatcher, and the other tests expect Polish captions.
    ModuleDispacher->SetActiveLanguage(LanguagePolish);
    EXPECT_EQ(printer->InvoiceGetValue(QStringLiteral("empty")), QString());
    // A name the manager does not know gives an empty string too, so a template asking for it
    // prints a blank.
    EXPECT_EQ(printer->InvoiceGetValue(QStringLiteral("NO_SUCH_NAME")), QString());
}

TEST_F(InvoicePrint, CorrectionCaptionsHeadTheirOwnValues)
{
    const int id = StoredInvoice();
    TInvoice cor;
    TServiceInvoicePrint::LoadInvoice(id, 0, cor, false);
    // The loaded invoice is turned into a correction of itself. Its id has to be kept as the
    // parent before it is cleared, and the zero id makes SaveInvoice store a new document instead
    // of changing the first one.
    cor.ParentId = cor.Id;
    cor.Id = 0;
    // Likewise copied before the number is overwritten with the correction's own.
    cor.ParentNumber = cor.Number;
    cor.ParentDate = cor.IssueDate;
    cor.SeqNo = 1;
    cor.Number = QStringLiteral("K 1/2024");
    for (auto &l : cor.Lines) {
        // The values before correction are frozen while the line still holds them; once the
        // quantity below changes, the net, VAT and gross getters give the new amounts.
        l->OrigQuantity = l->GetQuantity();
        l->OrigUnitPrice = l->UnitPrice;
        l->OrigVatRate = l->VatRate;
        l->OrigNet = l->GetNet();
        l->OrigVat = l->GetVat();
        l->OrigGross = l->GetGross();
        l->OrigUnit = l->Unit;
        // The same order as for the invoice: the line's id becomes the link to the corrected line,
        // then is cleared so the line is stored as a new one.
        l->ParentLineId = l->Id;
        l->Id = 0;
    }
    // One quantity replaces the two taken from the weighings. 40000 × 0.05 = 2000.00 net, with
    // 460.00 VAT 2460.00 gross, which is 350.00, 80.50 and 430.50 less than before.
    cor.Lines[0]->Quantities = {40000_d};
    const int corId = invoices->SaveInvoice(cor);
    ASSERT_GT(corId, 0) << invoices->LastError.toStdString();
    const auto page = PrintToPdf(corId);
    EXPECT_TRUE(page.All.contains("KOREKTA Nr K 1/2024"));
    EXPECT_TRUE(page.All.contains("do dokumentu nr 101/2024") || page.All.contains("do dokumentu nr"));
    // The rows: before correction 47 000 kg, after it 40 000 kg, the change -7 000 kg.
    EXPECT_TRUE(RowOf(page, QStringLiteral("Przed")).contains("47000,00")) << RowOf(page, "Przed").toStdString();
    EXPECT_TRUE(RowOf(page, QStringLiteral("Przed")).contains("2890,50"));
    // The rows are told apart by case: "Po" and "Korekta" head the line's rows, while "po" and
    // "korekta" stand in the totals checked further down.
    const QString after = RowOf(page, QStringLiteral("Po"));
    EXPECT_TRUE(after.contains("40000,00")) << after.toStdString();
    EXPECT_TRUE(after.contains("2460,00"));
    EXPECT_TRUE(RowOf(page, QStringLiteral("Korekta")).contains("-7000,00"));
    EXPECT_TRUE(RowOf(page, QStringLiteral("Korekta")).contains("-430,50"));
    // Totals: before, after ("Razem po korekcie") and the change.
    EXPECT_EQ(RowOf(page, "przed"), "Razem przed korektą 2350,00 540,50 2890,50");
    EXPECT_EQ(RowOf(page, "po"), "Razem po korekcie 2000,00 460,00 2460,00");
    EXPECT_EQ(RowOf(page, "korekta"), "Razem korekta -350,00 -80,50 -430,50");
    // The change is negative, but as a sum to be returned it is printed without its sign, and the
    // words below spell the same positive amount.
    EXPECT_EQ(RowOf(page, "zwrotu:"), "Razem do zwrotu: 430,50 PLN");
    EXPECT_EQ(RowOf(page, "Słownie"), "Słownie czterysta trzydzieści 50/100 PLN");
}

TEST_F(InvoicePrint, RrAndReverseChargeInvoices)
{
    // On an RR invoice the parties change places: the firm is the buyer and the customer, here a
    // farmer, is the seller. His personal and identity document data therefore have to be printed.
    // The last argument asks for a duplicate, which the title has to say.
    const auto rr = PrintToPdf(StoredInvoice(102, dkRR), true);
    EXPECT_TRUE(rr.All.contains("FAKTURA RR (duplikat)")) << rr.All.toStdString();
    EXPECT_TRUE(rr.All.contains("Nabywca Żwirownia") || rr.All.contains("Nabywca"));
    EXPECT_TRUE(rr.All.contains("Jan Rolnik"));
    EXPECT_TRUE(rr.All.contains("PESEL/NIP: 80010112345"));
    EXPECT_TRUE(rr.All.contains("Dokument tożsamości"));
    EXPECT_TRUE(rr.All.contains("Dowód osobisty"));
    EXPECT_TRUE(rr.All.contains("Seria: ABC Nr: 123456"));
    EXPECT_TRUE(rr.All.contains("Wydany dnia: 2015-06-01"));
    EXPECT_TRUE(rr.All.contains("Przez: Wójt Gminy Nadarzyn"));
    EXPECT_TRUE(rr.All.contains("Bank: Bank Rolny"));
    EXPECT_TRUE(rr.All.contains("rolnikiem ryczałtowym"));
    // Both parties sign, so both captions have to be there.
    EXPECT_TRUE(rr.All.contains("Podpis nabywcy"));
    EXPECT_TRUE(rr.All.contains("Podpis sprzedawcy"));

    // Reverse charge: an ordinary title, the note, "-" for every VAT amount, the net as
    // gross and no VAT total.
    const auto rc = PrintToPdf(StoredInvoice(101, dkVat, true));
    EXPECT_TRUE(rc.All.contains("FAKTURA VAT Nr")) << rc.All.toStdString();
    EXPECT_TRUE(rc.All.contains("odwrotne obciążenie"));
    const QString row = RowOf(rc, QStringLiteral("Piasek"));
    EXPECT_TRUE(row.contains(" - ")) << row.toStdString();
    EXPECT_FALSE(row.contains("540,50"));
    // Counted twice because the net amount also stands in the gross column.
    EXPECT_EQ(row.count("2350,00"), 2);
    // Two amounts only: with no VAT total the row runs from net straight to gross.
    EXPECT_EQ(RowOf(rc, "Razem"), "Razem 2350,00 2350,00");
    // A round amount is written without the fraction of grosze.
    EXPECT_EQ(RowOf(rc, "Słownie"), "Słownie dwa tysiące trzysta pięćdziesiąt PLN");
}

TEST_F(InvoicePrint, WeighingListOfAnInvoice)
{
    const int id = StoredInvoice();
    const QString file = dir.filePath(QStringLiteral("wgt.pdf"));
    ReportPrintToFile = file;
    // The result is the number of weighings listed, not the invoice's id as when an invoice is
    // printed.
    EXPECT_EQ(printer->PrintWeighingList(id, 0, false, false), 2);
    const auto pages = vyktest::ReadPdf(file);
    ASSERT_FALSE(pages.empty());
    const QString all = pages[0].All;
    EXPECT_TRUE(all.contains("Zestawienie ważeń dla faktury nr 101/2024") ||
                all.contains("Zestawienie ważeń dla faktury nr")) << all.toStdString();
    EXPECT_TRUE(all.contains("Kontrahent: Budex S.A."));
    EXPECT_TRUE(all.contains("WZ 777"));
    // The net masses of the two weighings, 26000 and 21000 kg, which add up to the 47000 kg of the
    // sum.
    EXPECT_TRUE(all.contains("26000"));
    EXPECT_TRUE(all.contains("21000"));
    EXPECT_TRUE(all.contains("Suma kg: 47000"));
    // A single weighing prints its tare and no second date.
    EXPECT_TRUE(RowOf(pages[0], QStringLiteral("WZ")).contains("14000"));
    // An invoice without weighings has no list.
    TInvoice manual;
    manual.Seller.Id = 1;
    manual.Buyer.Id = 101;
    manual.Number = QStringLiteral("R/1");
    TInvoiceLine l;
    l.Name = QStringLiteral("Usługa");
    l.Quantities << 1_d;
    l.UnitPrice = 10_d;
    manual.AddLine(l);
    const int manualId = invoices->SaveInvoice(manual);
    ASSERT_GT(manualId, 0);
    // A negative result tells "no weighings" apart from a count, and from the invoice that does
    // not exist in the next check.
    EXPECT_EQ(printer->PrintWeighingList(manualId, 0, false, false), -3);
    EXPECT_EQ(printer->PrintInvoiceById(999999, 0, false, false, false), iprNotFound);
}

// Weighings of halves and a price of thirds: 1000.50 + 2000.50 kg of sand at
// 0.03333 zł is 100.02 net (3001 × 0.03333 = 100.02333), 23 % VAT 23.00 (23.0046) and
// 123.02 gross; the weighing list prints each net and their exact sum.
TEST_F(InvoicePrint, HalvesAndThirdsAreExactFromTheWeighingsToThePage)
{
    TInvoice inv;
    // 15000.5 - 14000 leaves 1000.50 kg and the next weighing 2000.50 kg, so both masses carry a
    // half that whole-number arithmetic would lose.
    inv.AddWeighingId(StoreWeighing({101, 201, 15000.5, 14000}));
    inv.AddWeighingId(StoreWeighing({101, 201, 16000.5, 14000}));
    ASSERT_GT(invoices->FillFromWeighings(inv, true, 0, 0), 0);
    // Both weighings are of the same product and have to end up in one line; only then does the
    // price set next apply to all 3001 kg.
    ASSERT_EQ(inv.Lines.size(), 1u);
    // Read from decimal text, so the price is exactly 0.03333 and not the nearest binary fraction.
    inv.Lines[0]->UnitPrice = TDecimal::FromString(QStringLiteral("0.03333"));
    inv.IssueDate = Day(2024, 3, 3);
    inv.SaleDate = Day(2024, 3, 2);
    inv.SeqNo = ++sequence;
    inv.Number = inv.BuildNumberText(0);
    const int id = invoices->SaveInvoice(inv);
    ASSERT_GT(id, 0) << invoices->LastError.toStdString();
    const auto page = PrintToPdf(id);
    const QString row = RowOf(page, QStringLiteral("Piasek"));
    for (const char *t : {"3001,00", "0,03333", "100,02", "23,00", "123,02"})
        EXPECT_TRUE(row.contains(QString::fromLatin1(t))) << t << " in " << row.toStdString();
    // The grosze are not padded: two of them read 2/100, not 02/100.
    EXPECT_EQ(RowOf(page, "Słownie"), "Słownie sto dwadzieścia trzy 2/100 PLN");
    const QString file = dir.filePath(QStringLiteral("halves.pdf"));
    ReportPrintToFile = file;
    EXPECT_EQ(printer->PrintWeighingList(id, 0, false, false), 2);
    const auto pages = vyktest::ReadPdf(file);
    ASSERT_FALSE(pages.empty());
    const QString all = pages[0].All;
    EXPECT_TRUE(all.contains("1000,50")) << all.toStdString();
    EXPECT_TRUE(all.contains("2000,50")) << all.toStdString();
    EXPECT_TRUE(all.contains("Suma kg: 3001")) << all.toStdString();
}

// The weighings' own prices typed per tonne in the price editor, one with a comma and
// one with a point: 33,33 zł/t is 0.03333 zł/kg exactly, so 1000.50 + 2000.50 kg print
// as 100.02 net, 23.00 VAT and 123.02 gross, as from a price stored directly.
TEST_F(InvoicePrint, WeighingPricesTypedPerTonneAreExactOnThePage)
{
    // The editor now takes prices per tonne, while the stored unit price stays per kilogram: 33.33
    // / 1000 = 0.03333. The masses of the weighings are still given in kilograms.
    opt().MassUnitIdx = 2; // tonnes
    TModuleWeighList weighList(nullptr, &opt());
    exec(QStringLiteral("update WAZENIA_CENY set USUNIETY = 1")); // other tests' prices
    TInvoice inv;
    // One weighing for each way of typing the decimal separator; both have to give the same price.
    for (auto [gross, typed] : {std::pair{15000.5, "33,33"}, std::pair{16000.5, "33.33"}}) {
        const int weighing = StoreWeighing({101, 201, gross, 14000});
        TItemPrice price;
        price.VatRate = 23;
        QPointer<TFormPriceEdit> w = new TFormPriceEdit(nullptr, &opt(), &price, QString());
        // With everything selected, the keys typed next replace the initial value instead of being
        // added to it.
        w->sePriceNet->selectAll();
        // Typed key by key, so the text goes through the field's own handling of comma and point,
        // which setting a value directly would pass by.
        QTest::keyClicks(w->sePriceNet, QString::fromLatin1(typed));
        // The field may not have turned the typed text into its value yet; this forces it before
        // the OK action reads the price.
        w->sePriceNet->interpretText();
        w->AkcOkExecute();
        // If the window has already deleted itself on closing, the guarded pointer is null and the
        // delete does nothing.
        delete w;
        EXPECT_EQ(price.UnitPrice, TDecimal::FromString(QStringLiteral("0.03333"))) << typed;
        // The price is stored with the weighing, so the filling below has to take it from there.
        ASSERT_GT(weighList.SaveWeighingPrice(weighing, price, false), 0) << weighList.LastError.toStdString();
        inv.AddWeighingId(weighing);
    }
    ASSERT_GT(invoices->FillFromWeighings(inv, true, 0, 0), 0);
    ASSERT_EQ(inv.Lines.size(), 1u);
    // The exact sum is 100.02333; the line rounds it to the grosz once, not for each weighing.
    EXPECT_EQ(inv.Lines[0]->GetNet(), TDecimal::FromString(QStringLiteral("100.02")));
    inv.IssueDate = Day(2024, 3, 3);
    inv.SaleDate = Day(2024, 3, 2);
    inv.SeqNo = ++sequence;
    inv.Number = inv.BuildNumberText(0);
    const int id = invoices->SaveInvoice(inv);
    ASSERT_GT(id, 0) << invoices->LastError.toStdString();
    const auto page = PrintToPdf(id);
    const QString row = RowOf(page, QStringLiteral("Piasek"));
    for (const char *t : {"100,02", "23,00", "123,02"})
        EXPECT_TRUE(row.contains(QString::fromLatin1(t))) << t << " in " << row.toStdString();
    EXPECT_EQ(RowOf(page, "Słownie"), "Słownie sto dwadzieścia trzy 2/100 PLN");
    // Marks this test's prices as deleted too, so that later tests do not pick them up.
    exec(QStringLiteral("update WAZENIA_CENY set USUNIETY = 1"));
}

TEST_F(InvoicePrint, DotMatrixBytesMatchTheGoldenFiles)
{
    // Switches to the text output, whose bytes can be compared exactly.
    opt().InvoiceGraphicMode = false;
    opt().InvoiceMatrixEsc = 1; // Epson
    opt().InvoiceMatrixOem = true;
    // Asks for the page to be ejected, which is why the output has to end with a form feed.
    opt().InvoiceMatrixPageBreak = true;
    opt().InvoicePaperFormat = 2;
    // Filled in by hand with a fixed id, number and dates: a number from the running counter would
    // change the bytes from run to run.
    TInvoice inv;
    inv.Id = 1;
    inv.Number = QStringLiteral("07/2024");
    inv.IssueDate = Day(2024, 3, 3);
    inv.SaleDate = Day(2024, 3, 2);
    inv.Seller.Name = QStringLiteral("Żwirownia Sp. z o.o.");
    inv.Seller.Street = QStringLiteral("Leśna 5");
    inv.Seller.PostTown = QStringLiteral("05-800 Pruszków");
    inv.Seller.Nip = QStringLiteral("534-000-11-22");
    inv.Buyer.Name = QStringLiteral("Budex S.A.");
    inv.Buyer.Nip = QStringLiteral("525-111-22-33");
    inv.Receiver = inv.Buyer;
    TInvoiceLine l;
    l.SeqNo = 1;
    l.Name = QStringLiteral("Piasek płukany");
    l.Quantities << 26000_d;
    l.UnitPrice = 0.05_d;
    l.VatRate = 23;
    inv.AddLine(l);
    l.SeqNo = 2;
    l.Name = QStringLiteral("Transport");
    // Assigned, not appended: the line object is used again and the first line's 26000 must not
    // stay in its list. The VAT rate of 23 % does carry over.
    l.Quantities = {1_d};
    l.Unit = 5;
    l.UnitPrice = 150_d;
    inv.AddLine(l);
    const QString file = dir.filePath(QStringLiteral("matrix.bin"));
    ReportPrintToFile = file;
    // The result is the id given to the invoice above, although it was never stored.
    ASSERT_EQ(printer->PrintInvoice(inv, false, false, false), 1);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    const QString golden = kGoldenDir + QStringLiteral("invoice_matrix_epson.bin");
    // Setting this variable rewrites the golden file before the comparison, so such a run compares
    // the output with itself. Use it only after a deliberate change of the layout, and look at the
    // new bytes.
    if (qEnvironmentVariableIsSet("VYK_WRITE_GOLDEN")) {
        QDir().mkpath(kGoldenDir);
        QFile g(golden);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(bytes);
    }
    QFile g(golden);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly)) << golden.toStdString();
    EXPECT_EQ(bytes, g.readAll());
    EXPECT_TRUE(bytes.startsWith("\x1b@")); // Epson reset first
    EXPECT_TRUE(bytes.endsWith('\f'));
    // The Polish letters in code page 852 ("Ż" is 0xBD there).
    EXPECT_TRUE(bytes.contains("\xbdwirownia"));
}

TEST_F(InvoicePrint, PageSetUpFollowsTheSettings)
{
    const int id = StoredInvoice();
    // Every case prints over the same file; only the prepared pages are looked at, not the PDF.
    ReportPrintToFile = dir.filePath(QStringLiteral("pages.pdf"));
    struct
    {
        // Each case holds the three settings and the page size in millimetres they have to give.
        // Rotating format 0 swaps its sides to 297 × 210, while the 90-degree switch leaves format
        // 1 at 210 × 148.
        int format;
        bool rotate, degree90;
        double width, height;
    } cases[] = {
        {0, false, false, 210, 297}, {0, true, false, 297, 210}, {1, false, false, 210, 148},
        {1, false, true, 210, 148},  {2, false, false, 210, 297},
    };
    for (const auto &c : cases) {
        opt().InvoicePaperFormat = c.format;
        opt().InvoiceRotateA4 = c.rotate;
        opt().Degree90 = c.degree90;
        ASSERT_EQ(printer->PrintInvoiceById(id, 0, false, false, false), id);
        // The manager keeps the report of its last print, so the page can be measured without
        // reading the PDF.
        const TPreparedReport &p = printer->InvoiceReport().Prepared();
        ASSERT_FALSE(p.Pages.empty());
        EXPECT_EQ(p.Pages[0].Width, c.width) << c.format;
        EXPECT_EQ(p.Pages[0].Height, c.height) << c.format;
        // Format 2 expects 9. Of the others, a rotated or 90-degree page expects 256, a plain
        // format 1 expects 11 and a plain format 0 expects 9.
        EXPECT_EQ(p.Pages[0].PaperSize, c.format == 2 ? 9 : (c.rotate || c.degree90 ? 256 : (c.format ? 11 : 9)));
    }
}

TEST_F(InvoicePrint, PreviewButtonsAndMissingTemplates)
{
    const int id = StoredInvoice();
    EXPECT_EQ(printer->PrintInvoiceById(id, 0, true, false, false), id);
    // One preview for one call; the export button has to appear only when the fourth argument asks
    // for it.
    EXPECT_EQ(previews, 1);
    EXPECT_FALSE(previewHasExport);
    EXPECT_EQ(printer->PrintInvoiceById(id, 0, true, true, false), id);
    EXPECT_TRUE(previewHasExport);
    EXPECT_TRUE(previewHasPrint);

    // A custom template that is gone falls back to the shipped one; with no template
    // at all the caller hears of it and nothing prints.
    opt().InvoiceCustomTemplate = dir.filePath(QStringLiteral("gone.fr3"));
    // Getting the id back shows that the shipped template was used in place of the file that does
    // not exist.
    EXPECT_EQ(printer->PrintInvoiceById(id, 0, false, false, false), id);
    PrinterTemplateFolderOverride = dir.filePath(QStringLiteral("none"));
    EXPECT_EQ(printer->PrintInvoiceById(id, 0, false, false, false), iprNoTemplate);
    // The path that was tried stays readable after the failure, so the caller can name the
    // template.
    EXPECT_TRUE(printer->LastTemplate.endsWith(QStringLiteral("invoice_graphic.vrt")));
    // The weighing list and the VAT register load templates of their own, so each has to report
    // the missing one itself.
    EXPECT_EQ(printer->PrintWeighingList(id, 0, false, false), iprNoTemplate);
    EXPECT_EQ(invoices->PrintVatRegister(Day(2024, 1, 1), Day(2024, 12, 31)), vrNoTemplate);
    // A printer that does not take the job is told too.
    PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
    // The templates have to be back before this, or the print would stop at the missing template
    // again. The folder in this path does not exist, so the file cannot be written and the job
    // itself fails.
    ReportPrintToFile = dir.filePath(QStringLiteral("no/such/folder/x.pdf"));
    EXPECT_EQ(printer->PrintInvoiceById(id, 0, false, false, false), iprFailed);
}

TEST_F(InvoicePrint, VatRegisterFillsTheExemptColumn)
{
    TInvoice inv;
    inv.Seller.Id = 1;
    inv.Buyer.Id = 101;
    inv.Buyer.Name = QStringLiteral("Budex S.A.");
    inv.Number = QStringLiteral("EW/1");
    // No other invoice in these tests is dated 2032, so the register of that February should hold
    // just this one.
    inv.IssueDate = Day(2032, 2, 2);
    inv.SaleDate = inv.IssueDate;
    TInvoiceLine taxed;
    taxed.Name = QStringLiteral("Piasek");
    taxed.Quantities << 100_d;
    taxed.UnitPrice = 2_d;
    taxed.VatRate = 23;
    inv.AddLine(taxed);
    TInvoiceLine exempt;
    exempt.Name = QStringLiteral("Szkolenie");
    exempt.Quantities << 1_d;
    exempt.UnitPrice = 77_d;
    // Exempt is a kind of its own, not a rate of zero, and its 77.00 must not be added to a taxed
    // column.
    exempt.VatKind = vkExempt;
    inv.AddLine(exempt);
    ASSERT_GT(invoices->SaveInvoice(inv), 0);
    TReport report;
    // Prepares the pages without opening a preview, which lets the test export them to a PDF
    // itself.
    ASSERT_EQ(invoices->PrepareVatRegister(Day(2032, 2, 1), Day(2032, 2, 28), report), vrShown);
    const QString pdf = dir.filePath(QStringLiteral("register.pdf"));
    ASSERT_TRUE(ExportPdf(report.Prepared(), pdf));
    const auto pages = vyktest::ReadPdf(pdf);
    ASSERT_FALSE(pages.empty());
    const QString all = pages[0].All;
    EXPECT_TRUE(all.contains("Ewidencja sprzedaży VAT dla obrotów krajowych")) << all.toStdString();
    EXPECT_TRUE(all.contains("2032-02-01  -  2032-02-28") || all.contains("2032-02-01 - 2032-02-28"));
    const QString row = RowOf(pages[0], QStringLiteral("EW/1"));
    // Brutto 323,00; 23 %: 200,00 and 46,00; exempt 77,00 in its own column.
    EXPECT_TRUE(row.contains("323,00 200,00 46,00")) << row.toStdString();
    // The text of a row does not say which column an amount stands in, so the amount's horizontal
    // centre is compared with that of the column's heading.
    const QRectF exemptHead = vyktest::FindWord(pages[0], QStringLiteral("zwolniona"));
    const QRectF exemptValue = vyktest::FindWord(pages[0], QStringLiteral("77,00"));
    ASSERT_FALSE(exemptValue.isNull());
    EXPECT_LT(std::abs(exemptHead.center().x() - exemptValue.center().x()), 12.0);
    EXPECT_TRUE(all.contains("Razem"));
    // Shown in the preview.
    EXPECT_EQ(invoices->PrintVatRegister(Day(2032, 2, 1), Day(2032, 2, 28)), vrShown);
    // Exactly one preview: printing the register opened it, and preparing the register before did
    // not.
    EXPECT_EQ(previews, 1);
}
