#include "core/vykSqlScript.h"

namespace {

// Up to Count words of a statement, upper-cased, whether more follow and where the
// last of them ends.
QStringList leadingWords(QStringView text, int count, bool *more, qsizetype *end)
{
    QStringList words;
    const qsizetype n = text.size();
    qsizetype i = 0;
    *more = false;
    *end = 0;
    while (i < n) {
        while (i < n && text.at(i).isSpace())
            ++i;
        if (i == n)
            break;
        if (words.size() == count) {
            *more = true;
            break;
        }
        qsizetype j = i;
        while (j < n && !text.at(j).isSpace())
            ++j;
        words.append(text.mid(i, j - i).toString().toUpper());
        i = j;
        *end = j;
    }
    return words;
}

} // namespace

QList<TSqlScriptStatement> SplitSqlScriptStatements(const QString &text)
{
    QList<TSqlScriptStatement> statements;
    QString term = QStringLiteral(";");
    QString current;
    int line = 1;      // line of the character at i
    int startLine = 0; // line of the statement's first non-blank character
    const qsizetype n = text.size();
    const QStringView all(text);
    qsizetype i = 0;
    auto flush = [&]() {
        const QString st = current.trimmed();
        const int at = startLine;
        current.clear();
        startLine = 0;
        if (st.isEmpty())
            return;
        // "SET TERM x" and "COMMIT [WORK]" in any case and spacing: only the first words
        // are looked at, not the whole (often long) statement.
        bool more = false;
        qsizetype wordsEnd = 0;
        const QStringList words = leadingWords(st, 2, &more, &wordsEnd);
        if (words.size() == 2 && words[0] == QLatin1String("SET") && words[1] == QLatin1String("TERM") && more) {
            term = st.mid(wordsEnd).trimmed();
            return;
        }
        if (!more && !words.isEmpty() && words[0] == QLatin1String("COMMIT") &&
            (words.size() == 1 || words[1] == QLatin1String("WORK")))
            return;
        statements.append({st, at});
    };
    // Text of the script taken into the statement, a run at a time; lines are counted
    // as it passes.
    auto take = [&](qsizetype from, qsizetype length) {
        const QStringView run = all.mid(from, length);
        if (!startLine) {
            for (qsizetype k = 0; k < run.size(); ++k)
                if (!run.at(k).isSpace()) {
                    startLine = line + int(run.first(k).count(QLatin1Char('\n')));
                    break;
                }
        }
        current.append(run);
        line += int(run.count(QLatin1Char('\n')));
    };
    auto skip = [&](qsizetype from, qsizetype length) { line += int(all.mid(from, length).count(QLatin1Char('\n'))); };
    // A character that may begin a literal, a comment or the terminator.
    auto special = [&](QChar c) {
        return c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('-') || c == QLatin1Char('/') ||
               (!term.isEmpty() && c == term.at(0));
    };
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = text.indexOf(c, i + 1);
            if (j < 0)
                j = n;
            // A doubled quote is just two literals in a row here: same text either way.
            const qsizetype length = qMin(j, n - 1) - i + 1;
            take(i, length);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && text.at(i + 1) == QLatin1Char('-')) {
            qsizetype j = text.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('*')) {
            const qsizetype j = text.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype end = j < 0 ? n : j + 2;
            skip(i, end - i);
            i = end;
            current += QLatin1Char(' ');
        } else if (!term.isEmpty() && all.mid(i, term.size()) == term) {
            flush();
            i += term.size();
        } else {
            // This character and the plain ones after it.
            qsizetype j = i + 1;
            while (j < n && !special(text.at(j)))
                ++j;
            take(i, j - i);
            i = j;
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
