// The station options read the invoice page's keys of the settings file into the
// fields the invoices use; a file without them gets none added and keeps the page's
// defaults (graphic printing, one copy).

#include <gtest/gtest.h>

#include "shell/support/OptionsFixture.h"

// The options are loaded twice into one object: first from a store without invoice keys, which
// pins the defaults, then with the page's keys written. Enabled, printing mode, copies and
// numbering all change between the two loads, so a key that is not read, or lands in another
// field, fails one of the second group of checks.
TEST(InvoiceOptions, TheInvoicePageKeysAreLoaded)
{
    vyktest::OptionsFixture f;
    f.Options->LoadOptions();
    // A reference, not a copy, so the same name shows the fields after the second load too.
    const TWeightOpt &o = *f.Options;
    EXPECT_FALSE(o.IsInvoiceEnabled);
    EXPECT_TRUE(o.InvoiceGraphicMode);
    EXPECT_EQ(o.InvoiceCopies, 1);
    EXPECT_EQ(o.InvoiceNumbering, 0);
    // Loading must only read. If LoadOptions wrote its defaults back, a line of the Invoice
    // section would turn up in the store here.
    for (const QString &line : f.StoreLines())
        EXPECT_FALSE(line.startsWith(QStringLiteral("Invoice|"))) << line.toStdString();

    const QString s = QStringLiteral("Invoice");
    TConfig &c = f.Store;
    c.WriteBool(s, QStringLiteral("Enabled"), true);
    c.WriteBool(s, QStringLiteral("ValuesInMg"), true);
    c.WriteBool(s, QStringLiteral("ProductWithCode"), true);
    c.WriteBool(s, QStringLiteral("CustomerWithCode"), true);
    c.WriteBool(s, QStringLiteral("WithAuthor"), true);
    c.WriteInteger(s, QStringLiteral("Numbering"), 2);
    c.WriteBool(s, QStringLiteral("DefaultPrinter"), true);
    c.WriteString(s, QStringLiteral("PrinterName"), QStringLiteral("Biuro"));
    c.WriteInteger(s, QStringLiteral("Copies"), 3);
    c.WriteInteger(s, QStringLiteral("Format"), 1);
    c.WriteBool(s, QStringLiteral("Rotate90"), true);
    // This key has the opposite sense to its field: PrintText true has to give InvoiceGraphicMode
    // false.
    c.WriteBool(s, QStringLiteral("PrintText"), true);
    c.WriteInteger(s, QStringLiteral("MatrixESC"), 3);
    c.WriteBool(s, QStringLiteral("MatrixOEM"), true);
    c.WriteBool(s, QStringLiteral("MatrixGraphic"), true);
    c.WriteBool(s, QStringLiteral("MatrixEOP"), true);
    c.WriteString(s, QStringLiteral("InvoiceTemplatePath"), QStringLiteral("/szablony/fv.vrt"));
    c.WriteString(s, QStringLiteral("CorrectionTemplatePath"), QStringLiteral("/szablony/kor.vrt"));
    c.WriteString(s, QStringLiteral("Footer1"), QStringLiteral("Dziękujemy"));
    c.WriteString(s, QStringLiteral("Footer2"), QStringLiteral("Zapraszamy"));
    // Neither this field nor the next has a key written above, so a load that reset fields without
    // a key would lose both values.
    f.Options->LastInvoiceCurrency = 2;
    f.Options->InvoicePrintAfterSave = true;
    f.Options->LoadOptions();
    EXPECT_TRUE(o.IsInvoiceEnabled);
    EXPECT_TRUE(o.InvoiceMassInMg);
    EXPECT_TRUE(o.InvoiceProductWithCode);
    EXPECT_TRUE(o.InvoiceCustomerWithCode);
    EXPECT_TRUE(o.InvoiceShowIssuer);
    EXPECT_EQ(o.InvoiceNumbering, 2);
    EXPECT_TRUE(o.InvoiceDefaultPrinter);
    EXPECT_EQ(o.InvoicePrinterName, "Biuro");
    EXPECT_EQ(o.InvoiceCopies, 3);
    EXPECT_EQ(o.InvoicePaperFormat, 1);
    EXPECT_TRUE(o.InvoiceRotateA4);
    EXPECT_FALSE(o.InvoiceGraphicMode); // printed as text
    EXPECT_EQ(o.InvoiceMatrixEsc, 3);
    EXPECT_TRUE(o.InvoiceMatrixOem);
    EXPECT_TRUE(o.InvoiceMatrixGraphic);
    EXPECT_TRUE(o.InvoiceMatrixPageBreak);
    EXPECT_EQ(o.InvoiceCustomTemplate, "/szablony/fv.vrt");
    EXPECT_EQ(o.InvoiceCustomCorTemplate, "/szablony/kor.vrt");
    EXPECT_EQ(o.InvoiceFooter1, "Dziękujemy");
    EXPECT_EQ(o.InvoiceFooter2, "Zapraszamy");
    // Run-time choices survive a load.
    EXPECT_EQ(o.LastInvoiceCurrency, 2);
    EXPECT_TRUE(o.InvoicePrintAfterSave);
}

// The cash slips' date shows with its time unless the KP page turned that off.
TEST(InvoiceOptions, CashSlipsShowTheDateWithItsTimeByDefault)
{
    vyktest::OptionsFixture f;
    // The default is checked before any load as well as after one without the key, so it comes
    // from the object itself and an absent key leaves it alone. Only a stored false turns the time
    // off.
    EXPECT_TRUE(f.Options->KpDateWithTime);
    f.Options->LoadOptions();
    EXPECT_TRUE(f.Options->KpDateWithTime);
    f.Store.WriteBool(QStringLiteral("Kp"), QStringLiteral("DateWithHour"), false);
    f.Options->LoadOptions();
    EXPECT_FALSE(f.Options->KpDateWithTime);
}
