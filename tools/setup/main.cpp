// VykSetup: creates the station database when it does not exist yet, or brings an
// existing one up to the program's schema (the scripts it has not had, in order).
//
//   VykSetup --local
//       the local station database "Orvel/Vyk/Local_DB/Vyk.fdb" under the common
//       application data folder, through the embedded engine
//   VykSetup --database <path> [--server <host[/port]>] [--user <name>]
//       any database; on a server the password is taken from $VYK_DB_PASSWORD so that
//       it never stands on a command line
//   --check   only tells whether the database is up to date (exit code 3 when not)
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "core/ModuleDataBase.h"
#include "core/vykDb.h"
#include "core/vykDbSchema.h"

namespace {

void say(const QString &text)
{
    std::fprintf(stdout, "%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

void fail(const QString &text)
{
    std::fprintf(stderr, "VykSetup: %s\n", text.toUtf8().constData());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("VykSetup"));
    QCoreApplication::setApplicationVersion(StationProgramVersion());
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates or upgrades a station database."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption local(QStringLiteral("local"), QStringLiteral("The local station database."));
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("Database path."),
                                      QStringLiteral("path"));
    const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("Database server (host or host/port)."),
                                    QStringLiteral("server"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Database user (default SYSDBA)."),
                                  QStringLiteral("name"), QStringLiteral("SYSDBA"));
    const QCommandLineOption check(QStringLiteral("check"), QStringLiteral("Only report whether an upgrade is due."));
    parser.addOptions({local, database, server, user, check});
    parser.process(app);

    QString path;
    const bool isLocal = parser.isSet(local);
    if (isLocal)
        path = TModuleDataBase::LocalDatabasePath();
    else if (parser.isSet(database))
        path = parser.value(database);
    if (path.isEmpty()) {
        fail(QStringLiteral("give --local or --database <path>"));
        return 2;
    }
    const bool onServer = !isLocal && parser.isSet(server);

    TDbConnection c;
    c.Params << QStringLiteral("Database=") + path << QStringLiteral("User_Name=") + parser.value(user)
             << QStringLiteral("CharacterSet=UTF8");
    if (onServer) {
        c.Params << QStringLiteral("Server=") + parser.value(server) << QStringLiteral("Protocol=TCPIP")
                 << QStringLiteral("Password=") + qEnvironmentVariable("VYK_DB_PASSWORD");
    } else {
        c.Params << QStringLiteral("Protocol=Local");
    }
    try {
        const bool exists = onServer || QFileInfo::exists(path);
        if (exists) {
            c.Open();
        } else {
            if (parser.isSet(check)) {
                say(QStringLiteral("%1: no database").arg(path));
                return 3;
            }
            if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
                fail(QStringLiteral("cannot create the folder of %1").arg(path));
                return 1;
            }
            c.CreateDatabase();
            say(QStringLiteral("Created %1").arg(path));
        }
        const QStringList applied = AppliedSchemaScripts(c);
        QList<TDbScript> due;
        for (const TDbScript &s : StationSchemaScripts())
            if (!applied.contains(s.Name))
                due.append(s);
        if (parser.isSet(check)) {
            for (const TDbScript &s : due)
                say(QStringLiteral("due: %1").arg(s.Name));
            return due.isEmpty() ? 0 : 3;
        }
        const QStringList run = UpgradeStationDatabase(c);
        for (const QString &name : run)
            say(QStringLiteral("Applied %1").arg(name));
        say(QStringLiteral("%1: schema up to date (%2)").arg(path, StationProgramVersion()));
        c.Close();
        return 0;
    } catch (const EDatabaseError &e) {
        fail(e.Message);
        return 1;
    }
}
