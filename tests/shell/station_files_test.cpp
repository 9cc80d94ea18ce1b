// The station's own copies: the rotating copies of the settings file, the
// dated names of the database copies and the removal of old ones, which never
// touches a file this program did not make.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/StationFiles.h"

namespace {

// A file that cannot be opened reads as empty, so a missing copy differs from every state that has
// text.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT leaves only this helper, and the test that called it goes on. The data is
// flushed when f closes on return, so the next call finds it on disk.
void writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// The copy's number comes before the family, both between base name and extension: number 1 of
// family a is conf_1_a.ini.
TEST(ConfigBackups, NamesOfAFamily)
{
    EXPECT_EQ(ConfigBackupName(QStringLiteral("/s/config/conf.ini"), QStringLiteral("a"), 1),
              QStringLiteral("/s/config/conf_1_a.ini"));
    EXPECT_EQ(ConfigBackupName(QStringLiteral("/s/config/conf.ini"), QStringLiteral("b"), 3),
              QStringLiteral("/s/config/conf_3_b.ini"));
}

TEST(ConfigBackups, RotationKeepsThreeStates)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("conf.ini"));
    const auto copy = [&](int n) { return ConfigBackupName(file, QStringLiteral("a"), n); };
    RotateConfigBackups(file, QStringLiteral("a")); // no file: nothing
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    writeAll(file, "[Params]\r\nlang=Polish\r\n");
    // Three rotations over the same text must not push it into copies 2 and 3, where it would
    // drive out older states. The two files counted are conf.ini and copy 1.
    for (int i = 0; i < 3; ++i)
        RotateConfigBackups(file, QStringLiteral("a"));
    // Unchanged: only copy 1.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(readAll(copy(1)), readAll(file));

    const QByteArray states[] = {"v1\r\n", "v2\r\n", "v3\r\n", "v4\r\n"};
    // Copy 1 already holds the [Params] text, so this is what the first pass has to find moved to
    // copy 2.
    QByteArray previous = readAll(file);
    for (const QByteArray &s : states) {
        writeAll(file, s);
        RotateConfigBackups(file, QStringLiteral("a"));
        EXPECT_EQ(readAll(copy(1)), s);
        EXPECT_EQ(readAll(copy(2)), previous);
        previous = s;
    }
    // After v4 the copies hold v4, v3 and v2. The [Params] text and v1 have dropped off the end,
    // and no copy 4 was made for them.
    EXPECT_EQ(readAll(copy(3)), QByteArray("v2\r\n"));
    EXPECT_FALSE(QFileInfo::exists(ConfigBackupName(file, QStringLiteral("a"), 4)));
    // The other family is untouched.
    EXPECT_FALSE(QFileInfo::exists(ConfigBackupName(file, QStringLiteral("b"), 1)));
}

TEST(DatabaseBackups, NamesAreDatedYearDayMonthAndNeverOverwrite)
{
    QTemporaryDir dir;
    // 7 March tells day and month apart: the name must read 2024-07-03, with the day before the
    // month.
    const QDateTime when(QDate(2024, 3, 7), QTime(14, 5, 9));
    const QString first = BackupFileName(dir.path(), when);
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("2024-07-03 14_05_09 Backup.fdb"));
    // The file has to exist for the next call: with the same time, the taken name then gives way
    // to one with (2).
    writeAll(first, "x");
    const QString second = BackupFileName(dir.path(), when);
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("2024-07-03 14_05_09 (2) Backup.fdb"));

    const QString db = dir.filePath(QStringLiteral("Vyk.fdb"));
    writeAll(db, "database");
    // The test does not create the backup folder, so the copy succeeds only if the call makes it.
    const QString target = BackupLocalDatabaseFile(db, dir.filePath(QStringLiteral("backup")), when);
    ASSERT_FALSE(target.isEmpty());
    EXPECT_EQ(readAll(target), QByteArray("database"));
    EXPECT_TRUE(BackupLocalDatabaseFile(dir.filePath(QStringLiteral("none.fdb")), dir.path(), when).isEmpty());
}

TEST(DatabaseBackups, OldCopiesOfThisProgramOnly)
{
    // Age comes from the modification time set below, not from the date in the name: the
    // 2024-03-20 file counts as recent. The last three rows are old enough to go but do not fit
    // the name pattern, one of them only by its extra ending.
    const struct {
        const char *Name;
        int AgeDays;
        bool Deleted;
    } files[] = {
        {"2024-03-07 14_05_09 Backup.fdb", 10, true},
        {"2024-03-07 14_05_09 (2) Backup.fdb", 10, true},
        {"2024-03-20 08_00_00 Backup.fdb", 0, false}, // recent
        {"station.fdb", 10, false},                   // not ours
        {"2024-07-03 14_05_09 Backup.fdb.keep", 10, false},
        {"Backup.fdb", 10, false},
    };
    QTemporaryDir dir;
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto &f : files) {
        const QString path = dir.filePath(QString::fromLatin1(f.Name));
        writeAll(path, "x");
        // writeAll has closed its own handle by now, so no later write replaces the time set here.
        // Setting it needs an open file, and ReadWrite keeps the content.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(now.addDays(-f.AgeDays), QFileDevice::FileModificationTime));
    }
    // With a limit of 1 day, only the two matching files aged 10 days go.
    EXPECT_EQ(DeleteOldBackups(dir.path(), 1, now), 2);
    for (const auto &f : files)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QString::fromLatin1(f.Name))), !f.Deleted) << f.Name;
}

} // namespace
