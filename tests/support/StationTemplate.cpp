#include "support/StationTemplate.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

#include "core/vykDb.h"
#include "core/vykDbSchema.h"

namespace vyktest {

namespace {

std::runtime_error failure(const QString &text)
{
    return std::runtime_error(text.toStdString());
}

// The key lines of the scripts built into this program, as the build writes them
// for the scripts under db/ (tests/support/MakeStationTemplate.cmake).
QStringList programKey()
{
    QList<TDbScript> scripts = StationSchemaScripts();
    std::sort(scripts.begin(), scripts.end(), [](const TDbScript &a, const TDbScript &b) { return a.Name < b.Name; });
    QStringList lines;
    for (const TDbScript &s : scripts)
        lines.append(QString::fromLatin1(QCryptographicHash::hash(s.Text.toUtf8(), QCryptographicHash::Sha256).toHex()) +
                     QLatin1Char(' ') + s.Name);
    return lines;
}

// Checks the key beside the template once per process.
void checkKey(const QString &templatePath)
{
    static QString checked;
    if (checked == templatePath)
        return;
    QFile f(templatePath + QStringLiteral(".key"));
    if (!f.open(QIODevice::ReadOnly))
        throw failure(QStringLiteral("The station template %1 has no key file; build the target vyk_station_template")
                          .arg(templatePath));
    const QStringList made = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList own = programKey();
    if (made != own) {
        QStringList differing;
        for (const QString &line : own)
            if (!made.contains(line))
                differing.append(line.section(QLatin1Char(' '), 1));
        for (const QString &line : made)
            if (!own.contains(line) && !differing.contains(line.section(QLatin1Char(' '), 1)))
                differing.append(line.section(QLatin1Char(' '), 1));
        throw failure(QStringLiteral("The station template %1 was made from other schema scripts than this "
                                     "program's (%2); build the target vyk_station_template")
                          .arg(templatePath, differing.join(QStringLiteral(", "))));
    }
    checked = templatePath;
}

} // namespace

QString StationTemplatePath()
{
    const QString own = qEnvironmentVariable("VYK_STATION_TEMPLATE");
    if (!own.isEmpty())
        return own;
#ifdef VYK_STATION_TEMPLATE
    return QStringLiteral(VYK_STATION_TEMPLATE);
#else
    return QString();
#endif
}

void CopyStationTemplate(const QString &target)
{
    const QString from = StationTemplatePath();
    if (from.isEmpty() || !QFileInfo::exists(from))
        throw failure(QStringLiteral("No station template database at \"%1\"; build the target vyk_station_template")
                          .arg(from));
    // A template named by the environment may come without a key; then its copy's
    // schema alone is checked.
    if (qEnvironmentVariableIsEmpty("VYK_STATION_TEMPLATE") || QFileInfo::exists(from + QStringLiteral(".key")))
        checkKey(from);
    if (!QFile::copy(from, target))
        throw failure(QStringLiteral("Cannot copy the station template %1 to %2").arg(from, target));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

void CheckStationSchemaIsCurrent(TDbConnection &connection)
{
    QStringList own;
    for (const TDbScript &s : StationSchemaScripts())
        if (!s.IsDefinitions())
            own.append(s.Name);
    QStringList had = AppliedSchemaScripts(connection);
    own.sort();
    had.sort();
    if (had == own)
        return;
    QStringList missing, extra;
    for (const QString &name : own)
        if (!had.contains(name))
            missing.append(name);
    for (const QString &name : had)
        if (!own.contains(name))
            extra.append(name);
    QStringList why;
    if (!missing.isEmpty())
        why.append(QStringLiteral("older than the schema scripts (it lacks %1)").arg(missing.join(QStringLiteral(", "))));
    if (!extra.isEmpty())
        why.append(QStringLiteral("newer than the schema scripts (it has %1, which this program does not know)")
                       .arg(extra.join(QStringLiteral(", "))));
    throw failure(QStringLiteral("The station database copied from %1 is %2; build the target vyk_station_template")
                      .arg(StationTemplatePath(), why.join(QStringLiteral(" and "))));
}

void OpenStationCopy(TDbConnection &connection, const QString &file)
{
    CopyStationTemplate(file);
    connection.Open();
    CheckStationSchemaIsCurrent(connection);
}

} // namespace vyktest
