// The exact decimal editor: a comma or a point typed gives the same exact value, the
// station's separator is shown, and the column's scale and range bound what is typed.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QtTest/QTest>

#include "core/vykPlatform.h"
#include "core/widgets/vykDecimalSpinBox.h"

namespace {

// Selecting the whole text first makes the keystrokes replace the old value, and interpretText
// takes over what was typed at once, without waiting for Enter or a loss of focus.
TDecimal typed(TDecimalSpinBox &box, const QString &text)
{
    box.selectAll();
    QTest::keyClicks(&box, text);
    box.interpretText();
    return box.DecimalValue();
}

} // namespace

TEST(DecimalSpinBox, ACommaOrAPointTypedIsTheSameExactValue)
{
    // The format settings are shared by the whole program, so each test sets them before it builds
    // a box and does not depend on the test run before it.
    FormatSettings() = TFormatSettings::Polish();
    struct TCase
    {
        int Precision, Scale;
        const char *Comma, *Point, *Exact, *Shown;
    };
    const TCase cases[] = {
        {18, 2, "123,45", "123.45", "123.45", "123,45"},
        {16, 5, "0,33333", "0.33333", "0.33333", "0,33333"},
        {18, 3, "2,675", "2.675", "2.675", "2,675"},
        {18, 2, "1,005", "1.005", "1.00", "1,00"}, // a third decimal is not taken
        {18, 0, "2500", "2500", "2500", "2500"},
    };
    for (const TCase &c : cases) {
        TDecimalSpinBox box;
        box.SetColumn(c.Precision, c.Scale);
        EXPECT_EQ(box.decimals(), c.Scale);
        const TDecimal a = typed(box, QString::fromLatin1(c.Comma));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.Shown)) << c.Comma;
        // The same box is typed into again, so this text also has to replace a value already shown
        // with a comma.
        const TDecimal b = typed(box, QString::fromLatin1(c.Point));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.Shown)) << c.Point;
        EXPECT_EQ(a, TDecimal::FromString(QString::fromLatin1(c.Exact))) << c.Comma;
        EXPECT_EQ(b, a) << c.Point;
    }
}

TEST(DecimalSpinBox, TheColumnBoundsTheRangeAndSign)
{
    FormatSettings() = TFormatSettings::Polish();
    TDecimalSpinBox box;
    box.SetColumn(5, 2);
    // Five digits with two after the separator leave three before it, hence 999.99.
    EXPECT_DOUBLE_EQ(box.maximum(), 999.99);
    EXPECT_DOUBLE_EQ(box.minimum(), 0);
    // Only the upper bound is checked afterwards; which of the four digits the box keeps is left
    // open.
    typed(box, QStringLiteral("1234"));
    EXPECT_LE(box.DecimalValue(), TDecimal::FromString(QStringLiteral("999.99")));
    // With the third argument true the minimum goes from 0 to -999.99.
    box.SetColumn(5, 2, true);
    EXPECT_DOUBLE_EQ(box.minimum(), -999.99);
    EXPECT_EQ(typed(box, QStringLiteral("-2.5")), TDecimal::FromString(QStringLiteral("-2.5")));
    EXPECT_EQ(box.text(), QStringLiteral("-2,50"));
    box.SetDecimalValue(TDecimal::FromString(QStringLiteral("12.3")));
    EXPECT_EQ(box.text(), QStringLiteral("12,30"));
    EXPECT_EQ(SpinDecimal(&box), TDecimal::FromString(QStringLiteral("12.30")));
}
