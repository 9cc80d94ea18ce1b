#include "core/vykSqlScript.h"

QList<TSqlScriptStatement> SplitSqlScriptStatements(const QString &text)
{
    QList<TSqlScriptStatement> statements;
    QString term = QStringLiteral(";");
    QString current;
    int line = 1;      // line of the character at i
    int startLine = 0; // line of the statement's first non-blank character
    const int n = text.size();
    int i = 0;
    auto flush = [&]() {
        const QString st = current.trimmed();
        const int at = startLine;
        current.clear();
        startLine = 0;
        if (st.isEmpty())
            return;
        const QString upper = st.toUpper().simplified();
        if (upper.startsWith(QLatin1String("SET TERM "))) {
            term = st.mid(8).trimmed();
            return;
        }
        if (upper == QLatin1String("COMMIT") || upper == QLatin1String("COMMIT WORK"))
            return;
        statements.append({st, at});
    };
    // Text of the script taken into the statement; lines are counted as it passes.
    auto take = [&](int from, int length) {
        for (int k = from; k < from + length; ++k) {
            const QChar c = text.at(k);
            if (!startLine && !c.isSpace())
                startLine = line;
            current += c;
            if (c == QLatin1Char('\n'))
                ++line;
        }
    };
    auto skip = [&](int from, int length) { line += int(QStringView(text).mid(from, length).count(QLatin1Char('\n'))); };
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n && text.at(j) != c)
                ++j;
            // A doubled quote is just two literals in a row here: same text either way.
            const int length = qMin(j, n - 1) - i + 1;
            take(i, length);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && text.at(i + 1) == QLatin1Char('-')) {
            int j = text.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('*')) {
            const int j = text.indexOf(QLatin1String("*/"), i + 2);
            const int end = j < 0 ? n : j + 2;
            skip(i, end - i);
            i = end;
            current += QLatin1Char(' ');
        } else if (QStringView(text).mid(i, term.size()) == term) {
            flush();
            i += term.size();
        } else {
            take(i, 1);
            ++i;
        }
    }
    flush();
    return statements;
}

QStringList SplitSqlScript(const QString &text)
{
    QStringList out;
    for (const TSqlScriptStatement &s : SplitSqlScriptStatements(text))
        out.append(s.Text);
    return out;
}
