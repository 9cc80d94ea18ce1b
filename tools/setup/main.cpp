// VykSetup: creates the station database when it does not exist yet, or brings an
// existing one up to the program's schema (the scripts it has not had, in order).
//
//   VykSetup --local
//       the local station database "Orvel/Vyk/Local_DB/Vyk.fdb" under the common
//       application data folder, through the embedded engine
//   VykSetup --database <path> [--server <host[/port]>] [--user <name>]
//       any database; on a server the password is taken from $VYK_DB_PASSWORD so that
//       it never stands on a command line
//   --check   tells whether the database is up to date: every step run and the
//             definitions of procedures, functions, views and triggers those of this
//             program (exit code 3 when not), that it
//             writes through (forced writes, switched on when off) and whether the
//             engine's validation finds it sound: a damaged index is named and built
//             again from its table; what cannot be mended so gives exit code 5
//   --wait <seconds>
//       how long a statement waits for another attachment's unfinished work (a
//       set-up cut off a moment ago that a server has not let go yet), default 60
//   --station-user <name>  (with --server)
//       the database user the station does its everyday work as: created with a
//       random strong password when it does not exist, granted the station role
//       VYK_STACJA, and its login stored in the station's settings ("DataBase" User,
//       Pass scrambled, Role; the server and path too; the owner's login name in
//       OwnerUser, and its password in OwnerPass only with --store-owner-password,
//       else the station asks for it when it needs the owner). An existing user
//       keeps its password unless --recreate-station-user gives it a new one.
//       --config <file> names the settings file (default the station's conf.ini).
//       A local database is opened through the embedded engine, which checks no
//       password: whoever may read the file owns it, so the station works there
//       as the owner and no station user is made.
//   --admin-password-file <file|->
//       sets the administrator's password (first line of the file, or of standard
//       input for "-") after the user window's rules, for scripted set-ups; a
//       password is never taken from the command line itself
//
// Exit codes: 0 done (or up to date), 1 failure, 2 wrong arguments, 3 (--check) an
// upgrade is due or there is no database, 4 the database was made by a newer program
// and is left unchanged, 5 damage that could not be mended (--check), a database
// file cut off below its pages (refused before anything is written to it), or pages
// of a vanished table in a finished database (see below), 6 (--local) the
// station program runs on this very database (it has the file open, or its data
// folder is this one): nothing is done. A station on another data folder is no hindrance.
//
// A run can be cut off anywhere and simply run again. A new database file is made
// under the name "<path>.creating", and an upgrade runs on a copy named
// "<path>.upgrading"; either gets the real name only when its schema is complete, so
// under the real name there is always the old or the finished database (left-over
// files of a cut-off run are made again). Such a file is built with forced writes
// off, flushed once and switched to forced writes before it is renamed. A database
// on a server is created and upgraded in place, as the program cannot copy or
// rename the server's files: each statement commits with the progress of its
// script, and a second run goes on after the last one that stayed. A server cut off
// inside the commit of a new table can leave pages of that table behind under an id
// the table list no longer has, and the same table then fails again: a run finds
// such pages first. A database whose making never finished holds no data yet and is
// made again; any other is left alone, and the operator is told to back it up and
// restore it (gfix -mend does not remove such pages), exit code 5.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ibase.h>
#include <iberror.h>

#include "core/ModuleDataBase.h"
#include "core/uEncryptStr.h"
#include "core/vykConfig.h"
#include "core/vykDb.h"
#include "core/vykDbCheck.h"
#include "core/vykDbSchema.h"
#include "core/vykFileWrite.h"
#include "core/vykPlatform.h"
#include "core/modUser.h"
#include "shell/FirstStart.h"
#include "shell/SingleInstance.h"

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

// The first line of the file or of standard input, without its line end.
bool readPasswordLine(const QString &source, QString &password)
{
    QFile f;
    const bool ok = source == QLatin1String("-") ? f.open(stdin, QIODevice::ReadOnly)
                                                  : (f.setFileName(source), f.open(QIODevice::ReadOnly));
    if (!ok)
        return false;
    password = QString::fromUtf8(f.readLine());
    while (password.endsWith(QLatin1Char('\n')) || password.endsWith(QLatin1Char('\r')))
        password.chop(1);
    return true;
}

// Sets the administrator's password over the open database; 0 when stored.
int setAdministratorPassword(const QStringList &params, const QString &source)
{
    QString password;
    if (!readPasswordLine(source, password)) {
        fail(QStringLiteral("cannot read the password from %1").arg(source));
        return 1;
    }
    TModuleDataBase module;
    ModuleDataBase = &module;
    module.ConnectionVykDB->Params = params;
    int rc = 0;
    try {
        module.ConnectionVykDB->Open();
        TModuleUser users;
        QString failed;
        if (SetAdministratorPassword(users, password, password, &failed)) {
            say(QStringLiteral("Administrator password set"));
        } else {
            // The rules' texts come with the program's text tables; a console has none.
            fail(failed.isEmpty() ? QStringLiteral("the password must have 4 to 50 characters and be used by no "
                                                   "other user")
                                  : failed);
            rc = 1;
        }
        module.ConnectionVykDB->Close();
    } catch (const EDatabaseError &e) {
        fail(e.Message);
        rc = 1;
    }
    ModuleDataBase = nullptr;
    return rc;
}

// The embedded engine's answer for a file that another process holds open.
bool isFileInUse(const EDatabaseError &e)
{
    return e.Message.contains(QLatin1String("\"lock\" operation")) ||
           e.Message.contains(QLatin1String("already opened"));
}

// A server's answer for a database file that is not there.
bool isMissingDatabase(const EDatabaseError &e)
{
    return e.GdsCode == isc_io_error && e.Message.contains(QLatin1String("No such file or directory"));
}

// Puts a finished file (not attached by anyone) in the place of target, in one step,
// private, its pages on the disk before its name and the new name before the program
// ends.
bool replaceWith(const QString &finished, const QString &target)
{
    QFile f(finished);
    if (!MakeFilePrivate(finished) || !f.open(QIODevice::ReadWrite) || ::fsync(f.handle()) != 0)
        return false;
    f.close();
    if (std::rename(QFile::encodeName(finished).constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    const int folder = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool removeLeftOver(const QString &file)
{
    if (QFileInfo::exists(file) && !QFile::remove(file)) {
        fail(QStringLiteral("cannot remove the left-over %1").arg(file));
        return false;
    }
    return true;
}

// Forced writes and the engine's validation of the attached database: a damaged
// index is named and built again. 0 when the database is sound (afterwards), 5 when
// damage is left.
int checkHealth(TDbConnection &c)
{
    QString why;
    if (c.EnsureForcedWrites(&why))
        say(QStringLiteral("forced writes: on"));
    else
        say(QStringLiteral("forced writes: off (%1)").arg(why));
    TDbValidation report = ValidateDatabase(c);
    if (!report.Ran) {
        fail(QStringLiteral("the database could not be validated: %1").arg(report.Error));
        return 5;
    }
    for (const QString &table : report.DamagedTables)
        say(QStringLiteral("damaged table %1: only a backup and restore of the database can mend it").arg(table));
    if (report.Sound()) {
        say(QStringLiteral("validation: sound"));
        return 0;
    }
    for (const TDbIndexDamage &d : report.Damaged)
        say(QStringLiteral("damaged index %1 of table %2").arg(d.Index, d.Table));
    const bool mended = RebuildDamagedIndexes(c, report);
    for (const TDbIndexDamage &d : report.Damaged)
        say(d.Rebuilt ? QStringLiteral("rebuilt index %1").arg(d.Index)
                      : QStringLiteral("index %1 not rebuilt: %2").arg(d.Index, d.Why));
    say(mended ? QStringLiteral("validation: sound") : QStringLiteral("validation: damage left"));
    return mended ? 0 : 5;
}

// The common application data folder of another process of this user, from that
// process's environment. Empty when its environment cannot be read.
QString commonAppDataOf(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QHash<QByteArray, QString> env;
    for (const QByteArray &entry : f.readAll().split('\0')) {
        const qsizetype eq = entry.indexOf('=');
        if (eq > 0)
            env.insert(entry.left(eq), QString::fromLocal8Bit(entry.mid(eq + 1)));
    }
    return CommonAppDataFolderFrom([&env](const char *Name) { return env.value(Name); });
}

// A folder or file name in one spelling, through its links where it exists.
QString sameName(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

// True when the process has the file open.
bool hasOpen(qint64 pid, const QString &file)
{
    struct stat target {};
    if (::stat(QFile::encodeName(file).constData(), &target) != 0)
        return false;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        struct stat st {};
        if (::stat(QFile::encodeName(fds.filePath(fd)).constData(), &st) == 0 && st.st_dev == target.st_dev &&
            st.st_ino == target.st_ino)
            return true;
    }
    return false;
}

// True when the database's making finished once: the program's version stands in
// its settings table (written after the last script). One that never finished was
// never opened by a station and holds no data.
bool everFinished(TDbConnection &c)
{
    TDbTransaction t(&c);
    TDbQuery q;
    q.SetConnection(&c);
    q.SetTransaction(&t);
    t.StartTransaction();
    q.SetSQL(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'KONFIGURACJA'"));
    q.Open();
    bool finished = q.Fields(0).AsInteger() > 0;
    q.Close();
    if (finished) {
        q.SetSQL(QStringLiteral("select count(*) from KONFIGURACJA where KLUCZ = 'db_ver'"));
        q.Open();
        finished = q.Fields(0).AsInteger() > 0;
        q.Close();
    }
    t.Commit();
    return finished;
}

// True when a running station program uses the local database at path: it has the
// file open, or its own local database (from its common application data folder)
// is that file. A station on another data folder does not count. What cannot be
// told (a copy on another machine, a process whose folders cannot be read) counts
// as using it, so nothing is replaced under it.
bool stationUsesLocalDatabase(const QString &path)
{
    bool otherMachine = false;
    const qint64 pid = TSingleInstance::Holder(QString::fromLatin1(TInstanceIds::Vyk), &otherMachine);
    if (pid <= 0)
        return false;
    if (otherMachine)
        return true;
    if (hasOpen(pid, path))
        return true;
    const QString folder = commonAppDataOf(pid);
    if (folder.isEmpty())
        return true;
    const QString itsDatabase =
        QDir(folder).filePath(QDir(CommonAppDataFolder()).relativeFilePath(TModuleDataBase::LocalDatabasePath()));
    return sameName(QFileInfo(itsDatabase).absolutePath()) == sameName(QFileInfo(path).absolutePath());
}

// 24 characters of letters and digits from the system's random source (about 142 bits).
QString randomPassword()
{
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    const int size = int(sizeof(alphabet)) - 1;
    QString password;
    for (int i = 0; i < 24; ++i)
        password.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(size)]));
    return password;
}

struct TStationUserJob
{
    QString Name;        // upper case, checked
    bool Recreate = false;
    QString ConfigFile;
    QString Server;
    QString Database;
    QString OwnerUser;
    QString OwnerPass;   // stored only when StoreOwnerPass
    bool StoreOwnerPass = false;
};

int scalarInt(TDbConnection &c, const QString &sql, const QString &param)
{
    TDbTransaction t(&c);
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(sql);
    t.StartTransaction();
    q.ParamByName(QStringLiteral("N")).SetAsString(param);
    q.Open();
    const int v = q.Eof() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    t.Commit();
    return v;
}

// Writes the station's database login into its settings (mode 600, as the store
// writes the file); true when saved.
bool storeStationLogin(const TStationUserJob &job, const QString &password)
{
    QDir().mkpath(QFileInfo(job.ConfigFile).absolutePath());
    TConfig cfg;
    cfg.SetConfigType(ctIni);
    cfg.SetFileName(job.ConfigFile);
    cfg.Path = job.ConfigFile;
    cfg.SetAutoSave(false);
    if (QFileInfo::exists(job.ConfigFile) && !cfg.Load()) {
        fail(QStringLiteral("cannot read %1: %2").arg(job.ConfigFile, cfg.LastError()));
        return false;
    }
    const QString db = QStringLiteral("DataBase");
    cfg.WriteBool(db, QStringLiteral("Local"), false);
    cfg.WriteString(db, QStringLiteral("ServerIP"), job.Server);
    cfg.WriteString(db, QStringLiteral("PathToDBFile"), job.Database);
    cfg.WriteString(db, QStringLiteral("User"), TEncryptStr::EncryptText(job.Name));
    cfg.WriteString(db, QStringLiteral("Pass"), TEncryptStr::EncryptText(password));
    cfg.WriteString(db, QStringLiteral("Role"), QStringLiteral("VYK_STACJA"));
    cfg.WriteString(db, QStringLiteral("OwnerUser"), TEncryptStr::EncryptText(job.OwnerUser));
    cfg.WriteString(db, QStringLiteral("OwnerPass"),
                    job.StoreOwnerPass ? TEncryptStr::EncryptText(job.OwnerPass) : QString());
    if (!cfg.Save()) {
        fail(QStringLiteral("cannot write %1: %2").arg(job.ConfigFile, cfg.LastError()));
        return false;
    }
    return true;
}

// Creates (or gives a new password to) the station's database user, grants it the
// station role and stores its login; 0 when done.
int setUpStationUser(const QStringList &ownerParams, const TStationUserJob &job)
{
    try {
        TDbConnection c;
        c.AutoReconnect = false;
        c.Params = ownerParams;
        c.Open();
        const bool exists =
            scalarInt(c, QStringLiteral("select count(*) from SEC$USERS where SEC$USER_NAME = :N"), job.Name) > 0;
        QString password;
        if (exists && !job.Recreate) {
            say(QStringLiteral("station user %1 exists: kept with its password (--recreate-station-user gives it a "
                               "new one and stores it)")
                    .arg(job.Name));
        } else {
            password = randomPassword();
            // The name is checked (letters, digits, "_") and the password is made of
            // letters and digits: neither can leave its place in the statement.
            c.ExecuteDirect(QStringLiteral("%1 USER %2 PASSWORD '%3' USING PLUGIN Srp")
                                .arg(exists ? QStringLiteral("ALTER") : QStringLiteral("CREATE"), job.Name, password));
        }
        if (scalarInt(c,
                      QStringLiteral("select count(*) from RDB$USER_PRIVILEGES where RDB$USER = :N and "
                                     "RDB$RELATION_NAME = 'VYK_STACJA' and RDB$PRIVILEGE = 'M'"),
                      job.Name) == 0)
            c.ExecuteDirect(QStringLiteral("GRANT VYK_STACJA TO USER %1").arg(job.Name));
        c.ExecuteDirect(QStringLiteral("EXECUTE PROCEDURE PR_VYK_ROLA_STACJI"));
        c.Close();
        if (password.isEmpty())
            return 0;
        if (!storeStationLogin(job, password))
            return 1;
        say(QStringLiteral("station user %1 %2 with the role VYK_STACJA; its login is stored in %3")
                .arg(job.Name, exists ? QStringLiteral("given a new password") : QStringLiteral("created"),
                     job.ConfigFile));
        return 0;
    } catch (const EDatabaseError &e) {
        fail(QStringLiteral("the station user could not be set up: %1").arg(e.Message));
        return 1;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("VykSetup"));
    QCoreApplication::setApplicationVersion(StationProgramVersion());
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Creates or upgrades a station database.\n"
                       "Exit codes: 0 done, 1 failure, 2 wrong arguments, 3 (--check) an upgrade is due,\n"
                       "4 the database is newer than this program (left unchanged), 5 damage that could not\n"
                       "be mended (pages of a vanished table: back the database up and restore it), 6 (--local)\n"
                       "the station program runs and holds the\n"
                       "database open (nothing done).\n"
                       "A cut-off run can be run again. On a server a missing database is created there\n"
                       "(the password comes from $VYK_DB_PASSWORD)."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption local(QStringLiteral("local"), QStringLiteral("The local station database."));
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("Database path."),
                                      QStringLiteral("path"));
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("Database server (host or host/port); a missing database is "
                                                   "created on it."),
                                    QStringLiteral("server"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Database user (default SYSDBA)."),
                                  QStringLiteral("name"), QStringLiteral("SYSDBA"));
    const QCommandLineOption check(QStringLiteral("check"),
                                   QStringLiteral("Report whether an upgrade is due; check forced writes and validate "
                                                  "the database, building a damaged index again."));
    const QCommandLineOption wait(QStringLiteral("wait"),
                                  QStringLiteral("Seconds a statement waits for another attachment's unfinished work "
                                                 "(default 60)."),
                                  QStringLiteral("seconds"), QStringLiteral("60"));
    const QCommandLineOption adminPassword(QStringLiteral("admin-password-file"),
                                           QStringLiteral("Set the administrator's password from a file (- for "
                                                          "standard input)."),
                                           QStringLiteral("file"));
    const QCommandLineOption stationUser(QStringLiteral("station-user"),
                                         QStringLiteral("With --server: the database user the station works as "
                                                        "(created with a random password, granted VYK_STACJA, its "
                                                        "login stored in the station's settings)."),
                                         QStringLiteral("name"));
    const QCommandLineOption recreateStationUser(QStringLiteral("recreate-station-user"),
                                                 QStringLiteral("Give an existing station user a new password."));
    const QCommandLineOption configFile(QStringLiteral("config"),
                                        QStringLiteral("The station's settings file (default its conf.ini)."),
                                        QStringLiteral("file"));
    const QCommandLineOption storeOwnerPassword(QStringLiteral("store-owner-password"),
                                                QStringLiteral("Keep the owner's password in the settings too (else "
                                                               "the station asks for it when it needs the owner)."));
    parser.addOptions({local, database, server, user, check, adminPassword, wait, stationUser, recreateStationUser,
                       configFile, storeOwnerPassword});
    parser.process(app);
    bool waitOk = false;
    const int waitSeconds = parser.value(wait).toInt(&waitOk);
    if (!waitOk || waitSeconds < 0) {
        fail(QStringLiteral("--wait needs a number of seconds"));
        return 2;
    }
    SchemaBusyWaitSeconds() = waitSeconds;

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
    TStationUserJob stationJob;
    if (parser.isSet(stationUser)) {
        if (!onServer) {
            fail(QStringLiteral("--station-user needs --server: a local database is opened by the embedded engine, "
                                "which checks no password, and the station works there as the file's owner"));
            return 2;
        }
        stationJob.Name = parser.value(stationUser).trimmed().toUpper();
        static const QRegularExpression plainName(QStringLiteral("^[A-Z][A-Z0-9_]{0,30}$"));
        if (!plainName.match(stationJob.Name).hasMatch()) {
            fail(QStringLiteral("--station-user takes a name of letters, digits and \"_\" that starts with a letter "
                                "(at most 31)"));
            return 2;
        }
        if (stationJob.Name == QLatin1String("SYSDBA") ||
            stationJob.Name.compare(parser.value(user).trimmed(), Qt::CaseInsensitive) == 0) {
            fail(QStringLiteral("the station user must not be the database's owner"));
            return 2;
        }
        stationJob.Recreate = parser.isSet(recreateStationUser);
        stationJob.ConfigFile = parser.isSet(configFile) ? parser.value(configFile) : StationConfigFile();
        stationJob.Server = parser.value(server);
        stationJob.Database = path;
        stationJob.OwnerUser = parser.value(user).trimmed();
        stationJob.OwnerPass = qEnvironmentVariable("VYK_DB_PASSWORD");
        stationJob.StoreOwnerPass = parser.isSet(storeOwnerPassword);
    }
    if (isLocal && stationUsesLocalDatabase(path)) {
        fail(QStringLiteral("the station program Vyk is running on %1; close it and run again (nothing was set up)").arg(path));
        return 6;
    }

    TDbConnection c;
    c.AutoReconnect = false;
    auto setParams = [&](const QString &file) {
        c.Params = QStringList{QStringLiteral("Database=") + file, QStringLiteral("User_Name=") + parser.value(user),
                               QStringLiteral("CharacterSet=UTF8")};
        if (onServer)
            c.Params << QStringLiteral("Server=") + parser.value(server) << QStringLiteral("Protocol=TCPIP")
                     << QStringLiteral("Password=") + qEnvironmentVariable("VYK_DB_PASSWORD");
        else
            c.Params << QStringLiteral("Protocol=Local");
    };
    setParams(path);
    try {
        if (onServer) {
            try {
                c.Open();
            } catch (const EDatabaseError &e) {
                if (!isMissingDatabase(e))
                    throw;
                if (parser.isSet(check)) {
                    say(QStringLiteral("%1: no database").arg(path));
                    return 3;
                }
                c.CreateDatabase();
                say(QStringLiteral("Created %1 on %2").arg(path, parser.value(server)));
            }
        } else if (QFileInfo::exists(path)) {
            // The local database holds every record and the users' password hashes:
            // it is its owner's alone (the engine makes its files readable by its group).
            if (!parser.isSet(check) && !MakeFilePrivate(path))
                say(QStringLiteral("%1: could not be made readable by its owner alone").arg(path));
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
            // Made complete under a name of its own, then renamed: a cut-off run never
            // leaves a half-made file under the real name.
            const QString creating = path + QStringLiteral(".creating");
            if (!removeLeftOver(creating))
                return 1;
            setParams(creating);
            const QStringList run = BuildStationDatabaseFile(c, true);
            if (!replaceWith(creating, path)) {
                fail(QStringLiteral("cannot rename %1 to %2").arg(creating, path));
                return 1;
            }
            for (const QString &name : run)
                say(QStringLiteral("Applied %1").arg(name));
            say(QStringLiteral("Created %1").arg(path));
            say(QStringLiteral("%1: schema up to date (%2)").arg(path, StationProgramVersion()));
            setParams(path);
            if (parser.isSet(adminPassword))
                return setAdministratorPassword(c.Params, parser.value(adminPassword));
            return 0;
        }
        // Pages of a table that is gone (a server cut off while it committed one).
        if (const QList<int> orphans = OrphanedTablePages(c); !orphans.isEmpty()) {
            if (onServer && !parser.isSet(check) && !everFinished(c)) {
                say(QStringLiteral("%1 holds pages of a table that no longer exists, left by a cut-off set-up; its "
                                   "making never finished and it holds no data: made again")
                        .arg(path));
                c.DropDatabase();
                c.CreateDatabase();
                say(QStringLiteral("Created %1 on %2").arg(path, parser.value(server)));
                if (!OrphanedTablePages(c).isEmpty()) {
                    fail(OrphanedTablePagesAdvice(OrphanedTablePages(c)));
                    return 5;
                }
            } else {
                fail(OrphanedTablePagesAdvice(orphans));
                return 5;
            }
        }
        const QString newer = NewerSchemaProblem(c);
        if (!newer.isEmpty()) {
            fail(newer);
            return 4;
        }
        const QStringList applied = AppliedSchemaScripts(c);
        QList<TDbScript> due;
        for (const TDbScript &s : StationSchemaScripts())
            if (!s.IsDefinitions() && !applied.contains(s.Name))
                due.append(s);
        const bool definitionsDue = SchemaDefinitionsDue(c);
        if (parser.isSet(check)) {
            for (const TDbScript &s : due)
                say(QStringLiteral("due: %1").arg(s.Name));
            if (definitionsDue)
                say(QStringLiteral("due: the definitions of the procedures, functions, views and triggers"));
            const int health = checkHealth(c);
            if (health != 0)
                return health;
            return due.isEmpty() && !definitionsDue ? 0 : 3;
        }
        QString upgrading;
        if (!onServer && (!due.isEmpty() || definitionsDue)) {
            // The scripts run on a copy that replaces the file when complete.
            c.Close();
            upgrading = path + QStringLiteral(".upgrading");
            if (!removeLeftOver(upgrading))
                return 1;
            if (!QFile::copy(path, upgrading)) {
                fail(QStringLiteral("cannot copy %1 to %2").arg(path, upgrading));
                return 1;
            }
            setParams(upgrading);
        }
        // The definitions are applied on every run, so a procedure changed by hand is put right.
        const QStringList run = upgrading.isEmpty() ? UpgradeStationDatabase(c, TSchemaDefinitions::Always)
                                                    : BuildStationDatabaseFile(c, false, TSchemaDefinitions::Always);
        c.Close();
        if (!upgrading.isEmpty() && !replaceWith(upgrading, path)) {
            fail(QStringLiteral("cannot rename %1 to %2").arg(upgrading, path));
            return 1;
        }
        for (const QString &name : run)
            say(QStringLiteral("Applied %1").arg(name));
        say(QStringLiteral("%1: schema up to date (%2)").arg(path, StationProgramVersion()));
        setParams(path);
        if (!stationJob.Name.isEmpty()) {
            const int rc = setUpStationUser(c.Params, stationJob);
            if (rc != 0)
                return rc;
        }
        if (parser.isSet(adminPassword))
            return setAdministratorPassword(c.Params, parser.value(adminPassword));
        return 0;
    } catch (const EDatabaseError &e) {
        if (e.IsDamagedFile()) {
            fail(e.Message);
            return 5;
        }
        if (!onServer && isFileInUse(e))
            fail(QStringLiteral("%1 is open in another program of the station (Vyk, its tools or a test); close it "
                                "and run again. The engine said: %2")
                     .arg(path, e.Message));
        else
            fail(e.Message);
        return 1;
    }
}
