// The band engine's numbers: every display format prints by the station's rule
// (halves away from zero, as FloatToFixedText and TDecimal), whatever printf would
// do with a tie, and sums of exact values stay exact on the printed page.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/decimal/Decimal.h"
#include "core/vykUtils.h"
#include "printouts/engine/vykReport.h"
#include "printouts/engine/vykReportPaint.h"
#include "printouts/support/PdfReadBack.h"
#include "printouts/vykReportOutput.h"

using namespace vykreport;

namespace {

struct TFormatCase
{
    const char *Format;
    int Decimals; // of the number part
    int Width;    // the number part right-aligned in it
    const char *Before, *After;
};

const TFormatCase FormatCases[] = {
    {"%2.0f", 0, 2, "", ""},     {"%2.2f", 2, 2, "", ""},       {"%2.3f", 3, 2, "", ""},
    {"%.1f", 1, 0, "", ""},      {"%f", 6, 0, "", ""},          {"%d", 0, 0, "", ""},
    {"%8.2f kg", 2, 8, "", " kg"}, {"= %.2lf zł", 2, 0, "= ", " zł"}, {"%10.2f%%", 2, 10, "", "%"},
};

const char *const Values[] = {"2.5", "0.5", "2.675", "1.005", "-2.5", "12345.675"};

QString padded(const QString &digits, int width)
{
    return digits.size() >= width ? digits : QString(width - digits.size(), QLatin1Char(' ')) + digits;
}

} // namespace

// Each value as an exact decimal, as a double and through the database layer's type,
// in each format: the text FloatToFixedText and TDecimal::Format give.
TEST(ReportNumbers, EveryFormatRoundsHalvesAwayFromZero)
{
    for (const TFormatCase &f : FormatCases)
        for (const char *text : Values) {
            const TDecimal exact = TDecimal::FromString(QString::fromLatin1(text));
            const QString digits = exact.Format(f.Decimals);
            EXPECT_EQ(digits, FloatToFixedText(exact.ToDouble(), f.Decimals)) << f.Format << " " << text;
            const QString expected =
                QString::fromUtf8(f.Before) + padded(digits, f.Width) + QString::fromUtf8(f.After);
            const QString format = QString::fromUtf8(f.Format);
            EXPECT_EQ(ValueToText(QVariant::fromValue(exact), format), expected) << f.Format << " " << text;
            EXPECT_EQ(ValueToText(QVariant(exact.ToDouble()), format), expected) << f.Format << " " << text;
        }
    // The ties themselves, spelt out.
    EXPECT_EQ(ValueToText(2.5, QStringLiteral("%2.0f")), QStringLiteral(" 3"));
    EXPECT_EQ(ValueToText(0.5, QStringLiteral("%2.0f")), QStringLiteral(" 1"));
    EXPECT_EQ(ValueToText(-2.5, QStringLiteral("%2.0f")), QStringLiteral("-3"));
    EXPECT_EQ(ValueToText(2.675, QStringLiteral("%2.2f")), QStringLiteral("2,68"));
    EXPECT_EQ(ValueToText(1.005, QStringLiteral("%2.2f")), QStringLiteral("1,01"));
    EXPECT_EQ(ValueToText(12345.675, QStringLiteral("%2.2f")), QStringLiteral("12345,68"));
    EXPECT_EQ(ValueToText(12345.675, QStringLiteral("%2.0f")), QStringLiteral("12346"));
}

TEST(ReportNumbers, FlagsWholeNumbersAndTextsWithoutANumber)
{
    EXPECT_EQ(ValueToText(2.5, QStringLiteral("%05.1f")), QStringLiteral("002,5"));
    EXPECT_EQ(ValueToText(-2.5, QStringLiteral("%06.1f")), QStringLiteral("-002,5"));
    EXPECT_EQ(ValueToText(2.5, QStringLiteral("%-6.1f|")), QStringLiteral("2,5   |"));
    EXPECT_EQ(ValueToText(2.5, QStringLiteral("%+.1f")), QStringLiteral("+2,5"));
    EXPECT_EQ(ValueToText(-0.004, QStringLiteral("%.2f")), QStringLiteral("0,00")); // never "-0,00"
    EXPECT_EQ(ValueToText(qlonglong(1250), QStringLiteral("%2.3f")), QStringLiteral("1250,000"));
    EXPECT_EQ(ValueToText(7, QStringLiteral("%d szt.")), QStringLiteral("7 szt."));
    // No number format: the value's own decimals with the station's separator.
    EXPECT_EQ(ValueToText(QVariant::fromValue(TDecimal::FromScaled(1250, 2))), QStringLiteral("12,5"));
    EXPECT_EQ(ValueToText(0.1 + 0.2), QStringLiteral("0,3"));
    EXPECT_EQ(ValueToText(qlonglong(6000)), QStringLiteral("6000"));
    EXPECT_EQ(ValueToText(2.5, QStringLiteral("%s")), QStringLiteral("2,5"));
    EXPECT_EQ(ValueToText(QStringLiteral("abc"), QStringLiteral("%2.0f")), QStringLiteral("abc"));
    EXPECT_EQ(ValueToText(QVariant()), QString());
}

// A printed sum of thirds and halves: each row rounded to grosze is summed exactly, so
// 3 × 0.33 + 2 × 0.50 prints 1,99, and a format rounds the exact sum half away from zero.
TEST(ReportNumbers, SumsOfExactValuesPrintExactly)
{
    TTableDataset rows;
    rows.SetFields({QStringLiteral("NAME"), QStringLiteral("AMOUNT")});
    const TDecimal third = RoundMoney(TDecimal(1).Divide(3, 4));
    for (int i = 0; i < 3; ++i)
        rows.AddRow({QStringLiteral("Third%1").arg(i), QVariant::fromValue(third)});
    for (int i = 0; i < 2; ++i)
        rows.AddRow({QStringLiteral("Half%1").arg(i), QVariant::fromValue(TDecimal::FromString(QStringLiteral("0.50")))});
    rows.AddRow({QStringLiteral("Tie"), 0.005}); // a double tie at the third decimal
    TReport r;
    r.BindDataset(QStringLiteral("rows"), &rows);
    ASSERT_TRUE(r.LoadFromJson(R"({"pages": [{"name": "P", "bands": [
        {"name": "D", "kind": "masterData", "dataset": "rows", "height": 7, "items": [
            {"type": "text", "x": 0, "y": 0, "w": 60, "h": 6, "text": "[rows.NAME]"},
            {"type": "text", "x": 100, "y": 0, "w": 40, "h": 6, "text": "[rows.AMOUNT]", "format": "%2.2f", "align": "right"}]},
        {"name": "S", "kind": "summary", "height": 8, "items": [
            {"type": "text", "x": 0, "y": 0, "w": 90, "h": 6, "text": "TOTAL [SUM(rows.AMOUNT)]"},
            {"type": "text", "x": 100, "y": 0, "w": 40, "h": 6, "text": "[SUM(rows.AMOUNT)]", "format": "%2.2f", "align": "right"}]}
    ]}]})"))
        << r.LastError().toStdString();
    ASSERT_TRUE(r.PrepareReport());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sums.pdf"));
    ASSERT_TRUE(ExportPdf(r.Prepared(), pdf));
    const auto pages = vyktest::ReadPdf(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const QString all = pages[0].All;
    EXPECT_TRUE(all.contains(QStringLiteral("Third0 0,33"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Tie 0,01"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("TOTAL 1,995 2,00"))) << all.toStdString();
}
