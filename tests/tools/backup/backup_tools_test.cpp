// The backup tool's file work against real folders and 7-Zip's own program:
// what a backup holds, restores of archives made by 7-Zip, the restore modes,
// archives crafted to write outside their folder, the program file's check, and
// the copy, pack and delete routines' edge cases.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/PelorusStation.h"
#include "tools/backup/classBackupTools.h"
#include "tools/backup/uResources.h"

using vyktest::PelorusStation;

namespace {

const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 7, 30));

TBackupTools Tools()
{
    TBackupTools t;
    t.Now = [] { return kNow; };
    t.ConfirmProgramReplace = [](const QString &) { return true; }; // the administrator says yes
    return t;
}

// The installed program of the test station is /bin/true: a program of the same
// build, told apart by bytes added after its end.
QByteArray SameBuildProgram()
{
    QFile f(QStringLiteral("/bin/true"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() + QByteArray("\0restored copy", 15) : QByteArray();
}

// The working folder of a backup as the wizard fills it: the program file and a
// copy of the data folder.
void FillTemp(const PelorusStation &s, TBackupTools &t, int Mode)
{
    QDir().mkpath(s.tempFolder() + QStringLiteral("Vyk"));
    ASSERT_TRUE(QFile::copy(s.installedProgram(), s.tempFolder() + QStringLiteral("Vyk.exe")));
    ASSERT_TRUE(t.CopyFolder(s.dataFolder(), s.tempFolder() + QStringLiteral("Vyk"), Mode));
}

// A backup made from Files (relative to the data folder) and an optional program
// file, packed by 7-Zip's own program.
QString SevenZipBackup(const QString &Folder, const QMap<QString, QByteArray> &Files, const QByteArray &Exe)
{
    for (auto it = Files.cbegin(); it != Files.cend(); ++it)
        PelorusStation::Write(Folder + QStringLiteral("/Backup/Vyk/") + it.key(), it.value());
    if (!Exe.isEmpty()) {
        PelorusStation::Write(Folder + QStringLiteral("/Backup/Vyk.exe"), Exe);
    }
    const QString archive = Folder + QStringLiteral("/made-by-7z.bak");
    return vyktest::SevenZipAdd(archive, Folder) ? archive : QString();
}

std::string Text(const QStringList &List)
{
    return List.join(QLatin1Char('\n')).toStdString();
}

} // namespace

TEST(BackupTools, AManualBackupIsA7zFileWithTheBackupFolder)
{
    PelorusStation s;
    TBackupTools t = Tools();
    FillTemp(s, t, cmEverything);
    const QString dest = s.station.path(QStringLiteral("dest")); // no trailing "/"
    QDir().mkpath(dest);
    const TOperationResult r = t.BackupToFile(s.dataFolder(), s.tempFolder(), dest, QStringLiteral("Vyk"),
                                              QStringLiteral("\\Orvel\\TmpBackup\\"));
    ASSERT_TRUE(r.Ok) << r.Messages.join(QLatin1Char('\n')).toStdString();
    const QString bak = dest + QStringLiteral("/2024.03.05_Vyk_Backup.bak");
    ASSERT_TRUE(QFileInfo(bak).isFile());
    EXPECT_EQ(Text(vyktest::SevenZipPaths(bak)),
              Text(QStringList{"Backup", "Backup/Vyk", "Backup/Vyk.exe", "Backup/Vyk/DB", "Backup/Vyk/DB/VYK.FDB",
                           "Backup/Vyk/DB/notes.txt", "Backup/Vyk/FBK", "Backup/Vyk/FBK/vyk_backup.fdb",
                           "Backup/Vyk/Zażółć.txt", "Backup/Vyk/config", "Backup/Vyk/config/conf.ini",
                           "Backup/Vyk/printer", "Backup/Vyk/printer/ticket.tinf"}));
    EXPECT_FALSE(QFileInfo::exists(s.tempFolder()));

    // A second backup on the same day replaces the first.
    FillTemp(s, t, cmNoDatabase);
    ASSERT_TRUE(t.BackupToFile(s.dataFolder(), s.tempFolder(), dest + QLatin1Char('/'), QStringLiteral("Vyk"),
                               QStringLiteral("\\Orvel\\TmpBackup\\"))
                    .Ok);
    EXPECT_FALSE(vyktest::SevenZipPaths(bak).contains(QStringLiteral("Backup/Vyk/DB/VYK.FDB")));
    EXPECT_EQ(QDir(dest).entryList(QDir::Files), QStringList{QStringLiteral("2024.03.05_Vyk_Backup.bak")});
}

// A process without a UTF-8 locale (no LANG, as on a minimal system): the archive
// still holds every Polish name, and unpacking it gives the files their names back.
TEST(BackupTools, PolishNamesAreKeptWithoutAUtf8Locale)
{
    locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    ASSERT_TRUE(plain);
    const locale_t before = uselocale(plain);
    PelorusStation s;
    TBackupTools t = Tools();
    FillTemp(s, t, cmEverything);
    PelorusStation::Write(s.tempFolder() + QStringLiteral("Vyk/Łąka źródło/Gęś.ini"), "[x]\r\n");
    QString bak;
    const bool packed = t.PackFolder(s.tempFolder(), s.station.path(QStringLiteral("dest")), QStringLiteral("Vyk"), bak);
    const QString out = s.station.path(QStringLiteral("out"));
    const bool unpacked = packed && t.UnpackArchive(bak, out);
    uselocale(before);
    freelocale(plain);
    ASSERT_TRUE(packed) << t.LastError.toStdString();
    const QStringList paths = vyktest::SevenZipPaths(bak);
    EXPECT_TRUE(paths.contains(QStringLiteral("Backup/Vyk/Zażółć.txt"))) << Text(paths);
    EXPECT_TRUE(paths.contains(QStringLiteral("Backup/Vyk/Łąka źródło/Gęś.ini"))) << Text(paths);
    for (const QString &p : paths)
        EXPECT_TRUE(p == QLatin1String("Backup") || p.startsWith(QLatin1String("Backup/"))) << p.toStdString();
    ASSERT_TRUE(unpacked) << t.LastError.toStdString();
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("/Backup/Vyk/Zażółć.txt")).isFile());
    EXPECT_EQ(PelorusStation::Read(out + QStringLiteral("/Backup/Vyk/Łąka źródło/Gęś.ini")), QByteArray("[x]\r\n"));
}

TEST(BackupTools, ABackupMadeBy7ZipRestoresTheDataFolderAndTheProgram)
{
    PelorusStation s;
    const QMap<QString, QByteArray> files{{QStringLiteral("config/conf.ini"), "[DataBase]\r\nLocal=0\r\n"},
                                          {QStringLiteral("DB/VYK.FDB"), QByteArray(5000, 'N')},
                                          {QStringLiteral("new/only.txt"), "new file"}};
    const QByteArray echo = SameBuildProgram();
    const QString bak = SevenZipBackup(s.station.path(QStringLiteral("seven")), files, echo);
    ASSERT_FALSE(bak.isEmpty());
    ASSERT_EQ(::chmod(QFile::encodeName(s.installedProgram()).constData(), 0750), 0);
    TBackupTools t = Tools();
    const TOperationResult r = t.RestoreFromFile(bak, s.tempFolder(), s.installedProgram(), QStringLiteral("Vyk"),
                                                 QString(), s.dataFolder(), cmEverything, true);
    ASSERT_TRUE(r.Ok) << r.Messages.join(QLatin1Char('\n')).toStdString();
    QMap<QString, QByteArray> expected = PelorusStation::OriginalData(1, QStringLiteral("Polish"));
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        expected.insert(it.key(), it.value());
    EXPECT_EQ(PelorusStation::Tree(s.dataFolder()), expected);
    EXPECT_EQ(PelorusStation::Read(s.installedProgram()), echo);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(s.installedProgram()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0750u);
    EXPECT_FALSE(QFileInfo::exists(s.tempFolder()));
}

TEST(BackupTools, TheRestoreModeDecidesWhichFilesOfTheDataFolderAreReplaced)
{
    struct TMode
    {
        const char *Name;
        int Mode;
        bool Settings; // config/conf.ini, DB/notes.txt replaced
        bool Database; // DB/VYK.FDB, FBK/vyk_backup.fdb replaced
    } const modes[] = {
        {"SettingsAndDatabase", cmEverything, true, true},
        {"SettingsAlone", cmNoDatabase, true, false},
        {"DatabaseAlone", cmDatabaseOnly, false, true},
        {"Neither", cmNothing, false, false},
    };
    for (const TMode &m : modes) {
        SCOPED_TRACE(m.Name);
        PelorusStation s;
        const QMap<QString, QByteArray> files{{QStringLiteral("config/conf.ini"), "new settings"},
                                              {QStringLiteral("DB/notes.txt"), "new notes"},
                                              {QStringLiteral("DB/VYK.FDB"), "new database"},
                                              {QStringLiteral("FBK/vyk_backup.fdb"), "new safety copy"}};
        const QByteArray echo = SameBuildProgram();
        const QString bak = SevenZipBackup(s.station.path(QStringLiteral("seven")), files, echo);
        ASSERT_FALSE(bak.isEmpty());
        TBackupTools t = Tools();
        const bool withExe = m.Mode == cmNothing;
        const TOperationResult r = t.RestoreFromFile(bak, s.tempFolder(), s.installedProgram(), QStringLiteral("Vyk"),
                                                     QString(), s.dataFolder(), m.Mode, withExe);
        ASSERT_TRUE(r.Ok) << r.Messages.join(QLatin1Char('\n')).toStdString();
        QMap<QString, QByteArray> expected = PelorusStation::OriginalData(1, QStringLiteral("Polish"));
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            const bool database = it.key().endsWith(QLatin1String(".fdb"), Qt::CaseInsensitive);
            if (database ? m.Database : m.Settings)
                expected.insert(it.key(), it.value());
        }
        EXPECT_EQ(PelorusStation::Tree(s.dataFolder()), expected);
        EXPECT_EQ(PelorusStation::Read(s.installedProgram()) == echo, withExe);
    }
}

TEST(BackupTools, ArchivesCraftedToWriteOutsideTheirFolderRestoreNothing)
{
    struct TCrafted
    {
        const char *Name;
        std::vector<vyktest::TCraftedEntry> Entries;
        QStringList Outside; // files that must not appear (relative to the common folder)
    };
    using E = vyktest::TCraftedEntry;
    const std::vector<TCrafted> cases = {
        {"DotDot", {{"Backup/Vyk/config/conf.ini", E::File, "evil"}, {"Backup/../../escape.txt", E::File, "x"}},
         {"escape.txt"}},
        {"BackslashDotDot", {{"Backup/Vyk/config/conf.ini", E::File, "evil"}, {"Backup\\..\\..\\escape.txt", E::File, "x"}},
         {"escape.txt"}},
        {"AbsolutePath", {{"Backup/Vyk/config/conf.ini", E::File, "evil"}, {"@ABS@/absolute.txt", E::File, "x"}},
         {"absolute.txt"}},
        {"SymLinkThenThrough",
         {{"Backup/Vyk/config/conf.ini", E::File, "evil"}, {"Backup/Vyk/out", E::SymLink, "@COMMON@"},
          {"Backup/Vyk/out/through.txt", E::File, "x"}},
         {"through.txt"}},
    };
    for (const TCrafted &c : cases) {
        SCOPED_TRACE(c.Name);
        PelorusStation s;
        PelorusStation::Write(s.common() + QStringLiteral("/victim"), "victim");
        std::vector<E> entries = c.Entries;
        for (E &e : entries) {
            e.Path.replace("@ABS@", QFile::encodeName(s.common()));
            e.Content.replace("@COMMON@", QFile::encodeName(s.common()));
        }
        const QString bak = s.station.path(QStringLiteral("crafted.bak"));
        ASSERT_TRUE(vyktest::CraftArchive(bak, entries));
        TBackupTools t = Tools();
        const TOperationResult r = t.RestoreFromFile(bak, s.tempFolder(), s.installedProgram(), QStringLiteral("Vyk"),
                                                     QString(), s.dataFolder(), cmEverything, false);
        EXPECT_FALSE(r.Ok);
        ASSERT_FALSE(r.Messages.isEmpty());
        EXPECT_TRUE(r.Messages[0].startsWith(Res("strtxtUnsafeEntries"))) << r.Messages[0].toStdString();
        for (const QString &f : c.Outside)
            EXPECT_FALSE(QFileInfo::exists(s.common() + QLatin1Char('/') + f)) << f.toStdString();
        EXPECT_EQ(PelorusStation::Read(s.common() + QStringLiteral("/victim")), QByteArray("victim"));
        EXPECT_EQ(PelorusStation::Tree(s.dataFolder()), PelorusStation::OriginalData(1, QStringLiteral("Polish")));
        EXPECT_FALSE(QFileInfo::exists(s.tempFolder()));
    }
}

TEST(BackupTools, OnlyAProgramOfThisPlatformReplacesTheInstalledOne)
{
    QByteArray foreignElf = PelorusStation::Read(QStringLiteral("/bin/echo"));
    foreignElf[18] = char(0x28); // an ARM machine
    foreignElf[19] = 0;
    struct TExe
    {
        const char *Name;
        QByteArray Bytes;
    } const exes[] = {
        {"WindowsProgram", QByteArray("MZ\x90\x00\x03\x00\x00\x00", 8) + QByteArray(200, '\0')},
        {"ProgramOfAnotherMachine", foreignElf},
        {"Text", "#!/bin/sh\necho hello\n"},
    };
    for (const TExe &e : exes) {
        SCOPED_TRACE(e.Name);
        PelorusStation s;
        const QString bak = SevenZipBackup(s.station.path(QStringLiteral("seven")),
                                           {{QStringLiteral("config/conf.ini"), "restored"}}, e.Bytes);
        ASSERT_FALSE(bak.isEmpty());
        const QByteArray installed = PelorusStation::Read(s.installedProgram());
        TBackupTools t = Tools();
        const TOperationResult r = t.RestoreFromFile(bak, s.tempFolder(), s.installedProgram(), QStringLiteral("Vyk"),
                                                     QString(), s.dataFolder(), cmEverything, true);
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Messages, QStringList{Res("strtxtExeNotThisPlatform")});
        EXPECT_EQ(PelorusStation::Read(s.installedProgram()), installed);
        EXPECT_EQ(PelorusStation::Read(s.dataFolder() + QStringLiteral("config/conf.ini")), QByteArray("restored"));
        EXPECT_EQ(QDir(s.programs.path()).entryList(QDir::Files), QStringList{QStringLiteral("Vyk")});
    }
    EXPECT_TRUE(TBackupTools::IsProgramOfThisPlatform(QStringLiteral("/bin/echo")));
}

// A crafted backup's program never replaces the installed one: another build
// (even a sound program of this computer) is refused, and so is a same-build
// program whose replacement the administrator did not confirm.
TEST(BackupTools, OnlyAConfirmedProgramOfTheSameBuildReplacesTheInstalledOne)
{
    EXPECT_EQ(TBackupTools::ProgramBuildIdentity(QStringLiteral("/bin/true")).size(), 40);
    EXPECT_NE(TBackupTools::ProgramBuildIdentity(QStringLiteral("/bin/true")),
              TBackupTools::ProgramBuildIdentity(QStringLiteral("/bin/echo")));
    struct
    {
        const char *Name;
        QByteArray Program;
        bool Confirm;
        QString Message;
    } const cases[] = {
        {"AnotherBuild", PelorusStation::Read(QStringLiteral("/bin/echo")), true, Res("strtxtExeOtherBuild")},
        {"NotConfirmed", SameBuildProgram(), false, Res("strtxtExeNotConfirmed")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        PelorusStation s;
        const QString bak = SevenZipBackup(s.station.path(QStringLiteral("seven")),
                                           {{QStringLiteral("config/conf.ini"), "restored"}}, c.Program);
        ASSERT_FALSE(bak.isEmpty());
        const QByteArray installed = PelorusStation::Read(s.installedProgram());
        TBackupTools t = Tools();
        QStringList asked;
        t.ConfirmProgramReplace = [&](const QString &q) {
            asked << q;
            return c.Confirm;
        };
        const TOperationResult r = t.RestoreFromFile(bak, s.tempFolder(), s.installedProgram(), QStringLiteral("Vyk"),
                                                     QString(), s.dataFolder(), cmEverything, true);
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Messages, QStringList{c.Message});
        EXPECT_EQ(PelorusStation::Read(s.installedProgram()), installed);
        EXPECT_EQ(asked.size(), c.Confirm ? 0 : 1);
    }
}

TEST(BackupTools, ABrokenOrEmptyBackupFileLeavesTheInstallationAlone)
{
    PelorusStation s;
    const QString junk = s.station.path(QStringLiteral("junk.bak"));
    PelorusStation::Write(junk, "this is no archive");
    const QString onlyOther = SevenZipBackup(s.station.path(QStringLiteral("other")), {}, QByteArray());
    PelorusStation::Write(s.station.path(QStringLiteral("other/Backup/Other/x.txt")), "x");
    ASSERT_TRUE(vyktest::SevenZipAdd(s.station.path(QStringLiteral("other/none.bak")), s.station.path(QStringLiteral("other"))));
    struct
    {
        QString File;
        bool WithExe;
        QStringList Messages;
    } const cases[] = {
        {junk, false, {}},
        {s.station.path(QStringLiteral("other/none.bak")), false, {}},
        {s.station.path(QStringLiteral("other/none.bak")), true, {Res("strtxtNoExeInBackup")}},
        {s.station.path(QStringLiteral("missing.bak")), false, {Res("strtxt00013_")}},
    };
    const QByteArray installed = PelorusStation::Read(s.installedProgram());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        TBackupTools t = Tools();
        const TOperationResult r = t.RestoreFromFile(c.File, s.tempFolder(), s.installedProgram(), QStringLiteral("Vyk"),
                                                     QString(), s.dataFolder(), cmEverything, c.WithExe);
        EXPECT_FALSE(r.Ok);
        if (c.File == junk)
            EXPECT_EQ(r.Messages.size(), 1); // the archive library's own text
        else
            EXPECT_EQ(r.Messages, c.Messages);
        EXPECT_EQ(PelorusStation::Tree(s.dataFolder()), PelorusStation::OriginalData(1, QStringLiteral("Polish")));
        EXPECT_EQ(PelorusStation::Read(s.installedProgram()), installed);
        EXPECT_FALSE(QFileInfo::exists(s.tempFolder()));
    }
}

TEST(BackupTools, AutomaticBackupsOfOneMinuteNeverReplaceEachOther)
{
    PelorusStation s;
    TBackupTools t = Tools();
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        PelorusStation::Write(s.dataFolder() + QStringLiteral("round.txt"), QByteArray::number(i));
        FillTemp(s, t, cmEverything);
        ASSERT_TRUE(t.BackupToArchiveFolder(s.tempFolder(), s.backupFolder(), QStringLiteral("Vyk")).Ok);
        t.DeleteFolder(s.tempFolder(), QString());
    }
    EXPECT_EQ(QDir(s.backupFolder()).entryList(QDir::Files, QDir::Name),
              (QStringList{"2024.03.05_14.07.bak", "Vyk_2_Backup.7z", "Vyk_Backup.7z"}));
    for (const QString &f : QDir(s.backupFolder()).entryList(QDir::Files))
        EXPECT_TRUE(vyktest::SevenZipPaths(s.backupFolder() + f).contains(QStringLiteral("Backup/Vyk/round.txt")));
}

// Archives hold the database and the settings with their passwords: a manual backup,
// its copy at the destination and the automatic ones are their owner's alone, even
// where the process would make every file readable by all (umask 022) and where an
// older, readable archive of the same name is replaced.
TEST(BackupTools, BackupArchivesAreTheirOwnersAlone)
{
    const mode_t oldMask = ::umask(022);
    const auto mode = [](const QString &File) {
        struct stat st {};
        return ::stat(QFile::encodeName(File).constData(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0777u;
    };
    PelorusStation s;
    TBackupTools t = Tools();
    const QString dest = s.station.path(QStringLiteral("dest"));
    QDir().mkpath(dest);
    const QString bak = dest + QStringLiteral("/2024.03.05_Vyk_Backup.bak");
    PelorusStation::Write(bak, "an older backup");
    ASSERT_EQ(mode(bak), 0644u);
    FillTemp(s, t, cmEverything);
    ASSERT_TRUE(t.BackupToFile(s.dataFolder(), s.tempFolder(), dest, QStringLiteral("Vyk"),
                               QStringLiteral("\\Orvel\\TmpBackup\\"))
                    .Ok);
    EXPECT_EQ(mode(bak), 0600u);
    EXPECT_TRUE(vyktest::SevenZipPaths(bak).contains(QStringLiteral("Backup/Vyk/config/conf.ini")));
    for (int i = 0; i < 2; ++i) {
        FillTemp(s, t, cmEverything);
        ASSERT_TRUE(t.BackupToArchiveFolder(s.tempFolder(), s.backupFolder(), QStringLiteral("Vyk")).Ok);
        t.DeleteFolder(s.tempFolder(), QString());
    }
    const QStringList automatic = QDir(s.backupFolder()).entryList(QDir::Files);
    EXPECT_EQ(automatic.size(), 2);
    for (const QString &f : automatic)
        EXPECT_EQ(mode(s.backupFolder() + f), 0600u) << f.toStdString();
    ::umask(oldMask);
}

// A restore gives each file back the mode it had: the settings and the database stay
// their owner's alone (and so do they from an archive of an older version, which
// packed every file readable by all), another file keeps its own mode. Another local
// user reads none of the private ones.
TEST(BackupTools, ARestoreKeepsEachFilesModeAndThePrivateFilesPrivate)
{
    const mode_t oldMask = ::umask(022);
    const auto mode = [](const QString &File) {
        struct stat st {};
        return ::stat(QFile::encodeName(File).constData(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0777u;
    };
    const auto setMode = [](const QString &File, mode_t Mode) {
        ASSERT_EQ(::chmod(QFile::encodeName(File).constData(), Mode), 0) << File.toStdString();
    };
    // Whether the user nobody can read the file (only where this test may be another
    // user: as root, with setpriv); -1 when it cannot tell.
    const auto othersRead = [](const QString &File) {
        if (::geteuid() != 0)
            return -1;
        QProcess p;
        p.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                            QStringLiteral("--clear-groups"), QStringLiteral("cat"), File});
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
            return -1;
        return p.exitCode() == 0 ? 1 : 0;
    };
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "an archive packed readable by all" : "a backup of this station");
        PelorusStation s;
        TBackupTools t = Tools();
        const QString data = s.dataFolder();
        QString bak;
        if (older) {
            bak = SevenZipBackup(s.station.path(QStringLiteral("seven")),
                                 {{QStringLiteral("config/conf.ini"), "[DataBase]\r\nPass=x\r\n"},
                                  {QStringLiteral("DB/VYK.FDB"), QByteArray(4096, 'N')},
                                  {QStringLiteral("DB/notes.txt"), "notes"}},
                                 QByteArray());
            ASSERT_FALSE(bak.isEmpty());
        } else {
            setMode(data + QStringLiteral("config/conf.ini"), 0600);
            setMode(data + QStringLiteral("DB/VYK.FDB"), 0600);
            setMode(data + QStringLiteral("DB/notes.txt"), 0640);
            FillTemp(s, t, cmEverything);
            const QString dest = s.station.path(QStringLiteral("dest"));
            QDir().mkpath(dest);
            ASSERT_TRUE(t.BackupToFile(data, s.tempFolder(), dest, QStringLiteral("Vyk"),
                                       QStringLiteral("\\Orvel\\TmpBackup\\"))
                            .Ok);
            bak = dest + QStringLiteral("/2024.03.05_Vyk_Backup.bak");
            // What is restored over: files readable by all.
            for (const char *f : {"config/conf.ini", "DB/VYK.FDB", "DB/notes.txt"})
                setMode(data + QString::fromLatin1(f), 0644);
        }
        const TOperationResult r = t.RestoreFromFile(bak, s.tempFolder(), s.installedProgram(), QStringLiteral("Vyk"),
                                                     QString(), data, cmEverything, false);
        ASSERT_TRUE(r.Ok) << r.Messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(mode(data + QStringLiteral("config/conf.ini")), 0600u);
        EXPECT_EQ(mode(data + QStringLiteral("DB/VYK.FDB")), 0600u);
        EXPECT_EQ(mode(data + QStringLiteral("DB/notes.txt")), older ? 0644u : 0640u);
        // The folders on the way are open to others, so only the files' modes decide.
        for (QString f = data; f.startsWith(s.station.root()) && f.size() > 1; f = QFileInfo(f).absolutePath())
            ::chmod(QFile::encodeName(f).constData(), 0755);
        ::chmod(QFile::encodeName(data + QStringLiteral("config")).constData(), 0755);
        ::chmod(QFile::encodeName(data + QStringLiteral("DB")).constData(), 0755);
        const int settings = othersRead(data + QStringLiteral("config/conf.ini"));
        if (settings >= 0) {
            EXPECT_EQ(settings, 0);
            EXPECT_EQ(othersRead(data + QStringLiteral("DB/VYK.FDB")), 0);
            EXPECT_EQ(othersRead(data + QStringLiteral("DB/notes.txt")), older ? 1 : 0);
        }
    }
    ::umask(oldMask);
}

TEST(BackupTools, CopyModesChooseByTheExtension)
{
    const QStringList files{"a.fdb", "b.FDB", "c.txt", "noext", "sub/d.fdb", "sub/e.ini", "sub.fdb/f.txt", "x.y/g.fdb"};
    struct
    {
        int Mode;
        QStringList Copied;
    } const modes[] = {
        {cmEverything, files},
        {cmNoDatabase, {"c.txt", "noext", "sub/e.ini"}},
        {cmDatabaseOnly, {"a.fdb", "b.FDB", "sub/d.fdb"}},
        {cmNothing, {}},
    };
    for (const auto &m : modes) {
        SCOPED_TRACE(m.Mode);
        QTemporaryDir dir;
        for (const QString &f : files)
            PelorusStation::Write(dir.filePath(QStringLiteral("src/") + f), f.toUtf8());
        QDir().mkpath(dir.filePath(QStringLiteral("dst")));
        TBackupTools t;
        ASSERT_TRUE(t.CopyFolder(dir.filePath(QStringLiteral("src")), dir.filePath(QStringLiteral("dst")), m.Mode));
        QStringList copied = PelorusStation::Tree(dir.filePath(QStringLiteral("dst"))).keys();
        QStringList expected = m.Copied;
        copied.sort();
        expected.sort();
        EXPECT_EQ(Text(copied), Text(expected));
    }
    TBackupTools t;
    EXPECT_FALSE(t.CopyFolder(QStringLiteral("/no/such/folder"), QDir::tempPath(), cmEverything));
}

TEST(BackupTools, AFileThatCannotBeCopiedFailsTheCopyButNotTheOtherFiles)
{
    QTemporaryDir dir;
    PelorusStation::Write(dir.filePath(QStringLiteral("src/a.txt")), "a");
    PelorusStation::Write(dir.filePath(QStringLiteral("src/b.txt")), "b");
    // A folder of that name stands where b.txt should go.
    PelorusStation::Write(dir.filePath(QStringLiteral("dst/b.txt/inside")), "blocker");
    // A pipe is no file to copy: it is passed over, not waited on.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("src/pipe"))).constData(), 0600), 0);
    TBackupTools t;
    EXPECT_FALSE(t.CopyFolder(dir.filePath(QStringLiteral("src")), dir.filePath(QStringLiteral("dst")), cmEverything));
    ASSERT_EQ(t.FailedCopies.size(), 1);
    EXPECT_TRUE(t.FailedCopies[0].contains(QStringLiteral("b.txt")));
    EXPECT_EQ(PelorusStation::Read(dir.filePath(QStringLiteral("dst/a.txt"))), QByteArray("a"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("dst/pipe"))));
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("dst"))).entryList({QStringLiteral("*.pelorus-part")}).isEmpty());
}

TEST(BackupTools, DeleteFolderRemovesReadOnlyEntriesToo)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("base"));
    PelorusStation::Write(base + QStringLiteral("/Orvel/TmpBackup/ro/file.txt"), "x");
    PelorusStation::Write(base + QStringLiteral("/Orvel/TmpBackup/.hidden"), "x");
    QFile::setPermissions(base + QStringLiteral("/Orvel/TmpBackup/ro/file.txt"), QFileDevice::ReadOwner);
    QFile::setPermissions(base + QStringLiteral("/Orvel/TmpBackup/ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    TBackupTools t;
    t.DeleteFolder(base, QStringLiteral("\\Orvel\\TmpBackup\\"));
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/Orvel/TmpBackup")));
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/Orvel")).isDir());
    EXPECT_EQ(TBackupTools::FileNameOfPath(QStringLiteral("C:\\Program Files\\Vyk.exe")), QStringLiteral("Vyk.exe"));
    EXPECT_EQ(TBackupTools::FileNameOfPath(QStringLiteral("/opt/vyk/Vyk")), QStringLiteral("Vyk"));
    EXPECT_EQ(TBackupTools::FileNameOfPath(QStringLiteral("Vyk")), QStringLiteral("Vyk"));
}
