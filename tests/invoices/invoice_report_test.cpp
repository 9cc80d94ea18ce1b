// The invoice report: the period rules of its window, the rows and sums of its three
// types over stored invoices (a correction counts with its differences), the titles,
// the PDF read back, and what the operator is told for no rows and a database error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "core/vykResources.h"
#include "invoices/invoice/frmInvoiceReport.h"
#include "invoices/invoice/uInvoiceReport.h"
#include "invoices/support/InvoicesFixture.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReportPaint.h"
#include "printouts/support/PdfReadBack.h"
#include "printouts/vykReportOutput.h"
#include "support/WindowDriver.h"

using namespace DecimalLiterals;
using vyktest::TBoxAnswer;

namespace {

// Turns an ISO text, with its time, into the date type the report's criteria use.
TDateTime at(const char *text) { return QDateTimeToDelphi(QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate)); }

// The words of the line the text stands on, left to right.
QString rowOf(const vyktest::PdfPageText &page, const QString &text)
{
    // When the text is not on the page the rectangle is null, no word is taken, and the comparison
    // fails on an empty string.
    const QRectF at = vyktest::FindWord(page, text);
    std::vector<const vyktest::PdfWord *> row;
    for (const auto &w : page.Words)
        if (!at.isNull() && std::abs(w.Box.center().y() - at.center().y()) < 1.5)
            row.push_back(&w);
    // Left edges decide the order, as the words may be stored in the PDF in another one.
    std::sort(row.begin(), row.end(), [](auto *a, auto *b) { return a->Box.left() < b->Box.left(); });
    QStringList words;
    for (const auto *w : row)
        words << w->Text;
    return words.join(QLatin1Char(' '));
}

// Asks the report for a value the way its template does. A name the report does not know fails the
// test at once instead of passing as an empty text.
QString value(TInvoiceReport &r, const char *name)
{
    QVariant v;
    EXPECT_TRUE(r.ReportGetValue(QString::fromLatin1(name), v)) << name;
    return v.toString();
}

} // namespace

// Six invoices are stored once for the whole suite and the tests only read them, so the expected
// sums hold in whatever order they run. Some tests use the report object directly, others drive
// its window. SetUp points the templates at the source folder and counts the previews.
class InvoiceReport : public InvoicesDbTest
{
protected:
    static void SetUpTestSuite()
    {
        InvoicesDbTest::SetUpTestSuite();
        // A parent of 0 is written as null, meaning an ordinary invoice; any other value makes the
        // row a correction of that invoice.
        const auto invoice = [](int id, const char *nr, const char *date, int kind, int days, int customer,
                                const char *name, const char *gross, int parent, int currency) {
            // Marker %7 stands in the text twice, so the customer's name also serves to make up
            // the address.
            exec(QStringLiteral("insert into FAKTURY (ID, TYP, NR_FAKTURY, DATA_FAKTURY, FORMA_ZAPLATY, PRZELEW_DNI, "
                                "ID_KLIENT, KLIENT_NAZWA, KLIENT_ADRES, SUMA_DO_ZAPLATY, ID_FAKTURY_NAD, ID_WALUTA) "
                                "values (%1, 0, '%2', '%3', %4, %5, %6, '%7', 'ul. %7', %8, %9, %10)")
                     .arg(id)
                     .arg(QString::fromUtf8(nr), QString::fromLatin1(date))
                     .arg(kind)
                     .arg(days)
                     .arg(customer)
                     .arg(QString::fromUtf8(name), QString::fromLatin1(gross),
                          parent ? QString::number(parent) : QStringLiteral("null"))
                     .arg(currency));
        };
        // Every invoice gets a single line, so its amounts are the invoice's amounts.
        const auto line = [](int id, int invoice, const char *net, const char *vat, const char *gross) {
            exec(QStringLiteral("insert into FAKTURY_POZYCJE (ID, ID_FAKTURA, LP, PRODUKT_NAZWA, CENA_NETTO, VAT_WARTOSC, "
                                "CENA_BRUTTO, VAT_PROCENT) values (%1, %2, 1, 'Piasek', %3, %4, %5, 23)")
                     .arg(id)
                     .arg(invoice)
                     .arg(QString::fromLatin1(net), QString::fromLatin1(vat), QString::fromLatin1(gross)));
        };
        invoice(8001, "R/1/2024", "2024-01-30 09:00", 1, 14, 101, "Budex S.A.", "123.00", 0, 0);
        line(8101, 8001, "100.00", "23.00", "123.00");
        invoice(8002, "R/2/2024", "2024-03-05 10:00", 0, 0, 101, "Budex S.A.", "61.50", 0, 0);
        line(8102, 8002, "50.00", "11.50", "61.50");
        invoice(8003, "R/3/2024", "2024-03-20 11:00", 0, 0, 102, "Jan Rolnik", "24.60", 0, 0);
        line(8103, 8003, "20.00", "4.60", "24.60");
        // A correction of the first invoice down to 80 net.
        invoice(8004, "RK/1/2024", "2024-03-25 12:00", 1, 14, 101, "Budex S.A.", "98.40", 8001, 0);
        // The row holds the full value after correction, 80.00; the report has to count only the
        // change from the parent's line, 80 - 100 = -20 net.
        line(8104, 8004, "80.00", "18.40", "98.40");
        // In euro, and one of 2023.
        invoice(8005, "R/4/2024", "2024-03-26 12:00", 1, 7, 101, "Budex S.A.", "12.30", 0, 1);
        line(8105, 8005, "10.00", "2.30", "12.30");
        // One hour before 2024 begins, so a lower limit that is off by a day would let it in.
        invoice(8006, "R/9/2023", "2023-12-31 23:00", 0, 0, 101, "Budex S.A.", "1.23", 0, 0);
        line(8106, 8006, "1.00", "0.23", "1.23");
    }
    void SetUp() override
    {
        InvoicesDbTest::SetUp();
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        // This global chooses between the graphic and the dot-matrix templates, so each test
        // starts from the graphic ones.
        TicketPrintSettings.IsGraphicMode = true;
        vykreport::TFormReportPreview::ShowHook = [this](vykreport::TFormReportPreview &) { ++previews; };
    }
    void TearDown() override
    {
        // The window goes before the options and the database it works with. In tests that opened
        // none, the pointer is null and nothing happens.
        delete form.data();
        vykreport::TFormReportPreview::ShowHook = nullptr;
        PrinterTemplateFolderOverride.clear();
        InvoicesDbTest::TearDown();
    }
    TFormInvoiceReport *Open()
    {
        form = new TFormInvoiceReport(nullptr, &opt());
        // A window that deleted itself on closing could not be looked at afterwards, so the
        // deletion is left to TearDown.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        return form;
    }
    // The widest criteria for the year: any customer (0), any payment kind (-1) and złoty
    // (currency 0). The end is the last second of December, so invoices issued during that day
    // count. The names of customer and payment kind are not reset.
    static void Year2024(TInvoiceReport &r, int type)
    {
        r.DateFrom = at("2024-01-01T00:00:00");
        r.DateTo = at("2024-12-31T23:59:59");
        r.ReportType = type;
        r.CurrencyIndex = 0;
        r.CustomerId = 0;
        r.PaymentKind = -1;
    }
    QPointer<TFormInvoiceReport> form;
    int previews = 0;
};

TEST_F(InvoiceReport, ThePeriodFollowsYearQuarterAndMonth)
{
    Open();
    EXPECT_EQ(form->windowTitle(), "Raport - faktury");
    EXPECT_EQ(form->lblCustomer->text(), "Kontrahent");
    EXPECT_TRUE(form->chbMonth->isChecked());
    EXPECT_EQ(form->cmbMonth->currentIndex(), QDate::currentDate().month() - 1);
    // Whole-number division puts three months into each quarter: May gives (5 - 1) / 3 + 1 = 2.
    EXPECT_EQ(form->seQuartet->value(), (QDate::currentDate().month() - 1) / 3 + 1);
    EXPECT_EQ(form->cmbPaymentType->count(), 3);
    // The first entry means no choice, so each kind stands one place after its code: Przelew is
    // entry 2 here and PaymentKind 1 in the report.
    EXPECT_EQ(form->cmbPaymentType->itemText(0), "- - -");
    EXPECT_EQ(form->cmbPaymentType->itemText(2), "Przelew");
    form->seYear->setValue(2023);
    // Month and quarter exclude each other: ticking one clears the other and disables its field.
    form->chbQuartet->click();
    EXPECT_FALSE(form->chbMonth->isChecked());
    EXPECT_FALSE(form->cmbMonth->isEnabled());
    form->seQuartet->setValue(4);
    EXPECT_EQ(form->DTFrom->date(), QDate(2023, 10, 1));
    EXPECT_EQ(form->DTTo->date(), QDate(2023, 12, 31));
    // The window shows only dates, so collecting the criteria has to extend the end to the last
    // millisecond of the day, or invoices issued later than midnight on 31 December would be left
    // out.
    form->CollectCriteria();
    EXPECT_EQ(DelphiToQDateTime(form->Report().DateTo), QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)));
    form->chbQuartet->click(); // neither: the whole year
    EXPECT_EQ(form->DTFrom->date(), QDate(2023, 1, 1));
    EXPECT_EQ(form->DTTo->date(), QDate(2023, 12, 31));
    form->chbMonth->click();
    // The list counts from zero, so 1 is February. The year changes after the month, and the end
    // of the period has to be worked out again for the leap year.
    form->cmbMonth->setCurrentIndex(1);
    form->seYear->setValue(2024);
    EXPECT_EQ(form->DTTo->date(), QDate(2024, 2, 29));
}

TEST_F(InvoiceReport, RowsAndSumsOfTheThreeTypes)
{
    TInvoiceReport r(&opt());
    Year2024(r, 0);
    // Of the six invoices, the one in euro is dropped by the currency and the one of 2023 by the
    // period.
    ASSERT_EQ(r.LoadData(), 4);
    EXPECT_EQ(r.Items[0].Number, "R/1/2024");
    EXPECT_EQ(r.Items[0].GetDateText(), "2024-01-30");
    EXPECT_EQ(r.Items[0].GetPaymentDateText(), "2024-02-13"); // transfer: 14 days
    EXPECT_EQ(r.Items[1].GetPaymentDateText(), "2024-03-05"); // cash: its own date
    EXPECT_EQ(r.Items[3].Number, "RK/1/2024");
    EXPECT_EQ(r.Items[3].GetNetText(), "-20,00"); // the correction's difference
    EXPECT_EQ(r.Items[3].GetGrossText(), "-24,60");
    // 100 + 50 + 20 - 20 = 150 net. The VAT is 23 + 11.50 + 4.60 - 4.60 = 34.50, which makes
    // 184.50 gross.
    EXPECT_EQ(r.GetSumNetText(), "150,00");
    EXPECT_EQ(r.GetSumVatText(), "34,50");
    EXPECT_EQ(r.GetSumGrossText(), "184,50");
    EXPECT_EQ(value(r, "H_YEAR_MONTH"), "");
    // A start at midnight is printed as a bare date, while the end shows its time.
    EXPECT_EQ(value(r, "F_REP_TITLE"), "Faktury - raport szczegółowy za okres od 2024-01-01 do 2024-12-31 23:59:59 PLN");

    r.PaymentKind = 1;
    r.PaymentKindName = QStringLiteral("Przelew");
    // The two transfers in złoty fall out here, which leaves only the euro invoice.
    r.CurrencyIndex = 1;
    ASSERT_EQ(r.LoadData(), 1);
    EXPECT_EQ(r.Items[0].Number, "R/4/2024");
    EXPECT_TRUE(value(r, "F_REP_TITLE").endsWith("  (Przelew) EUR"));

    Year2024(r, 1);
    r.CustomerId = 101;
    r.CustomerName = QStringLiteral("Budex S.A.");
    ASSERT_EQ(r.LoadData(), 1);
    EXPECT_EQ(r.Items[0].CustomerName, "Budex S.A.");
    // One row for the customer's whole year: 100 + 50 - 20 = 130. It covers several invoices, so
    // it has no number.
    EXPECT_EQ(r.Items[0].GetNetText(), "130,00");
    EXPECT_EQ(r.Items[0].Number, "");
    EXPECT_EQ(value(r, "F_REP_SUBTITLE"), "dla Budex S.A.");
    EXPECT_TRUE(value(r, "F_REP_TITLE").startsWith("Faktury - raport sumaryczny za okres od"));

    Year2024(r, 2);
    // Type 2 splits each customer by month. The correction counts in March, when it was issued,
    // and not in its parent's January: 50 - 20 = 30.
    ASSERT_EQ(r.LoadData(), 3);
    QStringList rows;
    for (const TInvoiceReportItem &i : r.Items)
        rows << i.CustomerName + QLatin1Char(' ') + i.GetYearMonthText() + QLatin1Char(' ') + i.GetNetText();
    EXPECT_EQ(rows, (QStringList{"Budex S.A. 2024-01 100,00", "Budex S.A. 2024-03 30,00", "Jan Rolnik 2024-03 20,00"}));
    EXPECT_EQ(value(r, "H_YEAR_MONTH"), "Miesiąc");
    // The customer's name is still set from the type before; with the customer id at 0 the
    // subtitle has to stay empty all the same.
    EXPECT_EQ(value(r, "F_REP_SUBTITLE"), "");
}

TEST_F(InvoiceReport, TheReportReadsBackFromItsPdf)
{
    for (int type : {0, 1, 2}) {
        TInvoiceReport r(&opt());
        Year2024(r, type);
        // Prepare reads the rows itself, so no LoadData is needed before it.
        ASSERT_EQ(r.Prepare(), irShown) << type;
        const QString pdf = dir.filePath(QStringLiteral("report%1.pdf").arg(type));
        ASSERT_TRUE(vykreport::ExportPdf(r.Report.Prepared(), pdf));
        const auto pages = vyktest::ReadPdf(pdf);
        ASSERT_FALSE(pages.empty());
        const QString all = pages[0].All;
        EXPECT_TRUE(all.contains(type == 0 ? "raport szczegółowy" : "raport sumaryczny")) << all.toStdString();
        EXPECT_TRUE(all.contains("Nabywca/Dostawca")) << all.toStdString();
        // The three types group the same four invoices differently, so their totals have to agree.
        EXPECT_EQ(rowOf(pages[0], QStringLiteral("150,00")), "Suma netto 150,00") << all.toStdString();
        EXPECT_EQ(rowOf(pages[0], QStringLiteral("184,50")), "Suma brutto 184,50") << all.toStdString();
        if (type == 0) {
            EXPECT_EQ(rowOf(pages[0], QStringLiteral("R/1/2024")),
                      "1 Budex S.A. R/1/2024 2024-01-30 2024-02-13 100,00 23,00 123,00");
            EXPECT_TRUE(all.contains("RK/1/2024")) << all.toStdString();
        } else if (type == 2) {
            EXPECT_TRUE(all.contains("Miesiąc")) << all.toStdString();
            EXPECT_TRUE(all.contains("2024-03")) << all.toStdString();
        }
    }
    // Text mode: the dot-matrix twins.
    TicketPrintSettings.IsGraphicMode = false;
    TInvoiceReport r(&opt());
    Year2024(r, 1);
    EXPECT_EQ(r.Prepare(), irShown);
    EXPECT_TRUE(r.TemplatePath().endsWith("fv_report_sum_mtrx.vrt"));
    // The setting is global, so it is put back for whatever runs next.
    TicketPrintSettings.IsGraphicMode = true;
}

TEST_F(InvoiceReport, NoRowsAndDatabaseErrorsAreTold)
{
    Open();
    form->seYear->setValue(2031);
    {
        // Collects the texts of the message boxes shown. Each block has its own, so it sees only
        // the messages of its own step.
        TBoxAnswer boxes;
        form->AkcGenerateReport->trigger();
        EXPECT_EQ(boxes.Texts, QStringList{strtxtNoInvoiceRepData});
    }
    form->seYear->setValue(2024);
    // The window opens with the month ticked, so this click clears it and the period becomes all
    // of 2024.
    form->chbMonth->click(); // the whole year
    form->AkcGenerateReport->trigger();
    // Still one: the attempt without rows opened no preview.
    EXPECT_EQ(previews, 1);
    // A missing template: no data to show.
    PrinterTemplateFolderOverride = dir.filePath(QStringLiteral("none"));
    {
        TBoxAnswer boxes;
        form->AkcGenerateReport->trigger();
        EXPECT_EQ(boxes.Texts, QStringList{strtxtNoInvoiceRepData});
    }
    // A database error says so.
    module->ConnectionVykDB->Close();
    {
        TBoxAnswer boxes;
        form->AkcGenerateReport->trigger();
        ASSERT_EQ(boxes.Texts.size(), 1);
        // Only the beginning is compared, as the rest of the message may vary with the error.
        EXPECT_TRUE(boxes.Texts[0].startsWith("Nie udało się odczytać faktur")) << boxes.Texts[0].toStdString();
    }
    // Opened again so that the tear-down and later tests find a working connection.
    module->ConnectionVykDB->Open();
}
