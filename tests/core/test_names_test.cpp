// Every parameterised suite of the project's tests names its cases with a name
// generator, so test lists and failures say which case ran ("Code41Tcp"), not
// "/3" or the parameter's bytes.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QStringList>

namespace {

// The arguments at the top level of the call whose "(" is at open; -1 when the call
// does not close. String and character literals and comments are skipped.
int TopLevelArguments(const QString &text, qsizetype open)
{
    // The bracket at open raises depth to 1, so a comma counts only directly inside the call. In
    // (A, f(1, 2)) the second comma is met at depth 2 and the result is 2.
    int depth = 0;
    int commas = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A backslash skips the character after it, so an escaped quote does not end the
            // literal.
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == QLatin1Char('\\'))
                    ++i;
        } else if (c == QLatin1Char('/') && i + 1 < text.size() && text[i + 1] == QLatin1Char('/')) {
            while (i < text.size() && text[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < text.size() && text[i + 1] == QLatin1Char('*')) {
            i = text.indexOf(QLatin1String("*/"), i + 2);
            if (i < 0)
                return -1;
            ++i;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
            // The three kinds of bracket share one depth. Angle brackets are not counted, so a
            // comma in a top-level template list separates arguments.
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
            if (--depth == 0)
                return commas + 1;
        } else if (c == QLatin1Char(',') && depth == 1) {
            ++commas;
        }
    }
    return -1;
}

} // namespace

TEST(TestSuites, ParsesTheArgumentsOfACall)
{
    EXPECT_EQ(TopLevelArguments(QStringLiteral("(A, B, ::testing::Values(1, 2))"), 0), 3);
    // The commas in the string, the character literal, the braces and the lambda do not count,
    // which leaves three.
    EXPECT_EQ(TopLevelArguments(QStringLiteral("(A, B, V{\"x,y\", ','}, [](auto &i) { return f(i, 1); })"), 0), 4);
    EXPECT_EQ(TopLevelArguments(QStringLiteral("(A, /* , */ B // ,\n, C, D)"), 0), 4);
    EXPECT_EQ(TopLevelArguments(QStringLiteral("(A, B"), 0), -1);
}

TEST(TestSuites, EveryParameterisedSuiteNamesItsCases)
{
    const QString root = QStringLiteral(VYK_SOURCE_DIR "/tests");
    const QString macro = QStringLiteral("INSTANTIATE_TEST_SUITE_P");
    int suites = 0;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // This source holds the macro's name as a string, which the plain text search would take
        // for a suite.
        if (path.endsWith(QLatin1String("/test_names_test.cpp")))
            continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (qsizetype at = text.indexOf(macro); at >= 0; at = text.indexOf(macro, at + macro.size())) {
            const qsizetype open = text.indexOf(QLatin1Char('('), at);
            ASSERT_GE(open, 0);
            ++suites;
            // Lines count from 1, so the line breaks before the match are one too few.
            const int line = int(text.left(at).count(QLatin1Char('\n'))) + 1;
            // Expected, not asserted, so one run lists every suite without a generator.
            EXPECT_EQ(TopLevelArguments(text, open), 4)
                << path.mid(root.size() + 1).toStdString() << ":" << line
                << ": give the suite a name generator (its fourth argument)";
        }
    }
    // A wrong root or a failed search would find nothing and pass; this bound stops that.
    EXPECT_GT(suites, 40);
}
