#pragma once
// A summary workbook read back by openpyxl: every cell of its first sheet as
// "A1" -> [value or formula, stored result], the merged ranges under "_merged", the
// sheet's name under "_title" and the cells with a number format of their own under
// "_formats" ("D4" -> format).
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

inline QJsonObject ReadSheet(const QString &file)
{
    const QString script = QStringLiteral(
        "import json, sys, openpyxl\n"
        "f = openpyxl.load_workbook(sys.argv[1]).active\n"
        "v = openpyxl.load_workbook(sys.argv[1], data_only=True).active\n"
        "out = {'_title': f.title, '_merged': sorted(str(r) for r in f.merged_cells.ranges), '_formats': {}}\n"
        "for row in f.iter_rows():\n"
        "    for c in row:\n"
        "        if c.value is not None:\n"
        "            out[c.coordinate] = [c.value, v[c.coordinate].value]\n"
        "        if c.number_format != 'General':\n"
        "            out['_formats'][c.coordinate] = c.number_format\n"
        "print(json.dumps(out))\n");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, file});
    p.waitForFinished(60000);
    const QByteArray out = p.readAllStandardOutput();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(out).object();
}

// A cell as "value", or "formula -> stored result"; "<none>" for an empty cell.
inline QString Cell(const QJsonObject &s, const char *at)
{
    const QJsonValue v = s.value(QLatin1String(at));
    if (!v.isArray())
        return QStringLiteral("<none>");
    const QJsonValue x = v.toArray().at(0), cached = v.toArray().at(1);
    auto text = [](const QJsonValue &j) { return j.isDouble() ? QString::number(j.toDouble(), 'g', 12) : j.toString(); };
    return x.isString() && x.toString().startsWith(QLatin1Char('=')) ? text(x) + QStringLiteral(" -> ") + text(cached)
                                                                       : text(x);
}
