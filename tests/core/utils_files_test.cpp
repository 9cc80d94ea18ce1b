// File, folder, process and system helpers in a private temporary folder.
#include "core/vykFileWrite.h"
#include "core/vykUtils.h"

#include "support/TestFolders.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Decodes the literal as UTF-8, so Polish letters and code page tests depend on this source being
// saved as UTF-8.
QString S(const char *s) { return QString::fromUtf8(s); }

// Returns void because gtest's ASSERT macros need that. A failed open leaves only this helper, so
// the calling test is marked failed but runs on. The file is closed on return, which puts the
// bytes on disk before the caller looks at the path.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// Points the system temporary folder into the test's own folder.
class TempFolderGuard
{
public:
    // TMPDIR belongs to the whole process, so the old value is kept here and put back by the
    // destructor. Declare the guard after the station: it is then destroyed first, while the
    // folder it points to is still there. The path is not checked, which lets a test pass a plain
    // file on purpose.
    explicit TempFolderGuard(const QString &dir)
    {
        // qgetenv gives an empty array both for an unset and for an empty variable. This flag
        // tells them apart, so an unset TMPDIR ends up unset again and not empty.
        m_had = qEnvironmentVariableIsSet("TMPDIR");
        m_old = qgetenv("TMPDIR");
        qputenv("TMPDIR", dir.toUtf8());
    }
    ~TempFolderGuard()
    {
        if (m_had)
            qputenv("TMPDIR", m_old);
        else
            qunsetenv("TMPDIR");
    }

private:
    bool m_had = false;
    QByteArray m_old;
};

// Another holder of a file: an open descriptor with an exclusive lock.
class FileLockHolder
{
public:
    // Creates the file when it is missing, and fails at once instead of waiting when somebody
    // holds the lock. A flock lock belongs to the open file description, so a second open
    // conflicts with it even within this same process. That is what lets one test play both sides.
    explicit FileLockHolder(const QString &path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT, 0644);
        if (m_fd >= 0)
            m_locked = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    // Closing the descriptor releases the lock. The file itself stays on disk, unlocked.
    ~FileLockHolder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Tests assert this first, since without the lock the checks that follow would prove nothing.
    bool locked() const { return m_locked; }

private:
    // Zero is a valid descriptor, so -1 marks a failed open.
    int m_fd = -1;
    bool m_locked = false;
};

} // namespace

TEST(Folders, SpecialAndTemporaryFolders)
{
    vyktest::TempStation station;
    EXPECT_EQ(GetSpecialFolder(CSIDL_COMMON_APPDATA), QDir::cleanPath(station.commonAppData()));
    EXPECT_FALSE(GetSpecialFolder(CSIDL_PERSONAL).isEmpty());
    EXPECT_FALSE(GetSpecialFolder(CSIDL_APPDATA).isEmpty());
    EXPECT_FALSE(GetSpecialFolder(CSIDL_APPDATA).endsWith(QLatin1Char('/')));
    // An unknown folder number gives an empty string, not some default folder.
    EXPECT_EQ(GetSpecialFolder(0x7777), QString());
    EXPECT_EQ(CSIDL_COMMON_APPDATA, 0x23);
    EXPECT_EQ(CSIDL_APPDATA, 0x1A);
    EXPECT_EQ(CSIDL_PERSONAL, 5);

    TempFolderGuard tmp(station.root());
    // Temporary folders end with a slash, unlike the special folders above, so callers append a
    // file name directly.
    EXPECT_EQ(GetTempFolder(), QDir::cleanPath(station.root()) + QLatin1Char('/'));
    // The effective user id is part of the name, so two users sharing one temporary folder get
    // different subfolders.
    EXPECT_EQ(GetProgramTempFolder(), GetTempFolder() + S("VYK_TEMP-%1/").arg(::geteuid()));
}

TEST(Folders, ForceFolder)
{
    vyktest::TempStation station;
    // Three missing levels at once, with a space and a non-ASCII letter in the middle one.
    const QString deep = station.path(S("a/b ł/c"));
    EXPECT_TRUE(ForceFolder(deep));
    EXPECT_TRUE(QFileInfo(deep).isDir());
    EXPECT_TRUE(ForceFolder(deep)); // exists already
    EXPECT_FALSE(ForceFolder(QString()));
    EXPECT_FALSE(ForceFolder(S("   ")));
    // A plain file blocks the path both as its last part and as a parent of it.
    WriteFile(station.path(S("plik")), "x");
    EXPECT_FALSE(ForceFolder(station.path(S("plik"))));
    EXPECT_FALSE(ForceFolder(station.path(S("plik/sub"))));
    EXPECT_FALSE(ForceFolder(S("relative-vyk-folder/sub"))); // never in whatever folder the program runs
    EXPECT_FALSE(QFileInfo::exists(S("relative-vyk-folder")));
    // Backslashes count as separators here. The next check uses forward slashes, so one folder
    // literally named with backslashes would fail it.
    EXPECT_TRUE(ForceFolder(station.path(S("win\\style\\path"))));
    EXPECT_TRUE(QFileInfo(station.path(S("win/style/path"))).isDir());
}

TEST(TempFiles, UniqueNameSkipsLockedFiles)
{
    vyktest::TempStation station;
    TempFolderGuard tmp(station.root());
    const QString folder = GetProgramTempFolder();

    // An empty prefix becomes "temp" and numbering starts at 1. The call makes the folder but not
    // the file, so the name is not reserved until the caller creates something there.
    const QString first = GetUniqueTempFileName(QString(), S("pdf"));
    EXPECT_EQ(first, folder + S("temp 1.pdf"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(QFileInfo::exists(first));

    // A stale unlocked file of the first name is deleted and the name given out.
    WriteFile(first, "stale");
    EXPECT_FALSE(IsFileLocked(first));
    EXPECT_EQ(GetUniqueTempFileName(QString(), S("pdf")), first);
    EXPECT_FALSE(QFileInfo::exists(first));

    {
        // The name is free at this point, so the holder itself creates the file that it locks.
        FileLockHolder holder(first);
        ASSERT_TRUE(holder.locked());
        EXPECT_TRUE(IsFileLocked(first));
        EXPECT_EQ(GetUniqueTempFileName(QString(), S("pdf")), folder + S("temp 2.pdf"));
        EXPECT_TRUE(QFileInfo::exists(first)); // the held file is not touched
    }
    EXPECT_FALSE(IsFileLocked(first));
    EXPECT_EQ(GetUniqueTempFileName(S("raport"), S("xls")), folder + S("raport 1.xls"));
    // Separators in the prefix never lead out of the folder.
    const QString sneaky = GetUniqueTempFileName(S("../x"), S("pdf"));
    // This check alone is not enough, because folder + "../x 1.pdf" also starts with the folder.
    // The next one compares the parent: for that name it would be folder + "../", which differs.
    EXPECT_TRUE(sneaky.startsWith(folder));
    EXPECT_EQ(QFileInfo(sneaky).path() + QLatin1Char('/'), folder);
    // A report's name is a file name a Windows share or a memory stick takes as well.
    EXPECT_EQ(GetUniqueTempFileName(S("Karta przekazania odpadu nr: 1_2026"), S("pdf")),
              folder + S("Karta przekazania odpadu nr 1_2026 1.pdf"));
    // With the colons dropped nothing is left, so the name falls back to "temp". The file left
    // behind by the holder is unlocked by now, so number 1 is given out again.
    EXPECT_EQ(GetUniqueTempFileName(S("::"), S("pdf")), folder + S("temp 1.pdf"));
}

TEST(TempFiles, AllCandidatesLockedGivesEmpty)
{
    vyktest::TempStation station;
    TempFolderGuard tmp(station.root());
    // The holders create their files but no folders, so the folder has to exist before the loop.
    ASSERT_TRUE(ForceFolder(GetProgramTempFolder()));
    // Held by pointer because a copied holder would close the same descriptor twice, and so that
    // one lock can be dropped while the others stay.
    std::vector<std::unique_ptr<FileLockHolder>> holders;
    // Takes every number that the search tries. With all 100 locked it gives up with an empty name
    // instead of going on to 101.
    for (int n = 1; n <= 100; ++n) {
        holders.push_back(std::make_unique<FileLockHolder>(GetProgramTempFolder() + S("busy %1.xls").arg(n)));
        ASSERT_TRUE(holders.back()->locked());
    }
    EXPECT_EQ(GetUniqueTempFileName(S("busy"), S("xls")), QString());
    // Index 41 holds n = 42, so the only free name is "busy 42.xls".
    holders[41].reset();
    EXPECT_EQ(GetUniqueTempFileName(S("busy"), S("xls")), GetProgramTempFolder() + S("busy 42.xls"));
}

TEST(TempFiles, TempFolderThatCannotBeMade)
{
    vyktest::TempStation station;
    WriteFile(station.path(S("notadir")), "x");
    // TMPDIR names a plain file, so no folder can be made below it, not even by root, whom mere
    // permissions would not stop.
    TempFolderGuard tmp(station.path(S("notadir")));
    EXPECT_EQ(GetUniqueTempFileName(QString(), S("pdf")), QString());
}

TEST(Files, IsFileLocked)
{
    vyktest::TempStation station;
    const QString f = station.path(S("baza.fdb"));
    EXPECT_FALSE(IsFileLocked(f)); // missing
    WriteFile(f, "data");
    EXPECT_FALSE(IsFileLocked(f));
    {
        FileLockHolder holder(f);
        ASSERT_TRUE(holder.locked());
        EXPECT_TRUE(IsFileLocked(f));
    }
    EXPECT_FALSE(IsFileLocked(f));
    {
        // A record lock of another holder (office programs, database engines) counts too.
        const int fd = ::open(QFile::encodeName(f).constData(), O_RDWR);
        ASSERT_GE(fd, 0);
        // Zeroed start and length make the lock cover the whole file, and this kind of lock also
        // needs a zero process id.
        struct flock lk = {};
        lk.l_type = F_WRLCK;
        lk.l_whence = SEEK_SET;
        // An ordinary F_SETLK lock belongs to the process and would never conflict with a check
        // made from the same process. The open-file-description variant does conflict.
        ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lk), 0);
        EXPECT_TRUE(IsFileLocked(f));
        ::close(fd);
    }
    EXPECT_FALSE(IsFileLocked(f));
    EXPECT_FALSE(IsFileLocked(station.root())); // a folder is no locked file
    QFile::setPermissions(f, QFileDevice::ReadOwner);
    // Root may write in spite of the permission bits, so the expectation holds for ordinary users
    // only.
    if (::geteuid() != 0) {
        EXPECT_TRUE(IsFileLocked(f)); // cannot be opened for writing
    }
    QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(Files, ListAndDeleteByExtension)
{
    vyktest::TempStation station;
    const QString dir = station.path(S("zdjecia"));
    ASSERT_TRUE(ForceFolder(dir + S("/sub")));
    for (const char *n : {"a.jpg", "b.Jpg", "c.JPG", "d.jpeg", "e.png", "noext"})
        WriteFile(dir + QLatin1Char('/') + S(n), "x");
    // The leftover entry shows that the call replaces the list instead of adding to it.
    QStringList list{S("stale")};
    ListFilesInFolder(dir, list, S(".JPG"));
    // Sorted because the order of a folder listing is not part of what is tested.
    list.sort();
    EXPECT_EQ(list, (QStringList{dir + S("/a.jpg"), dir + S("/b.Jpg"), dir + S("/c.JPG")}));

    ListFilesInFolder(dir, list);
    EXPECT_TRUE(list.contains(dir + S("/sub")));
    EXPECT_TRUE(list.contains(dir + S("/.")));
    EXPECT_TRUE(list.contains(dir + S("/..")));
    // Six files, the subfolder, "." and ".." make 9. Without an extension the listing includes
    // folders, so callers must not take every entry for a file.
    EXPECT_EQ(list.size(), 9);

    ListFilesInFolder(station.path(S("missing")), list);
    EXPECT_TRUE(list.isEmpty());
    ListFilesInFolder(S("  "), list);
    EXPECT_TRUE(list.isEmpty());

    DeleteFilesInFolder(dir, S(".jpg"));
    ListFilesInFolder(dir, list);
    // The three jpg files are gone in any letter case, 9 - 3 = 6. "d.jpeg" stays because the
    // extension must match as a whole.
    EXPECT_EQ(list.size(), 6);
    DeleteFilesInFolder(dir);
    EXPECT_TRUE(QFileInfo(dir + S("/sub")).isDir()); // folders stay
    EXPECT_TRUE(QFileInfo(dir).isDir());
    EXPECT_FALSE(QFileInfo::exists(dir + S("/noext")));
    EXPECT_TRUE(QFileInfo(station.root()).isDir());
}

TEST(Files, DeleteOldFilesByWholeDays)
{
    vyktest::TempStation station;
    const QString dir = station.path(S("backup"));
    ASSERT_TRUE(ForceFolder(dir));
    const QDateTime now = QDateTime::currentDateTime();
    // The age is counted in whole days and must exceed the limit of 7. An age of 7 days 23 hours
    // counts as 7 and is kept; 8 days and a minute counts as 8 and is deleted. The future stamp
    // guards against comparing the size of the difference without its sign.
    struct Case { const char *name; qint64 ageSecs; bool kept; } cases[] = {
        {"young.fdb", 3600, true},
        {"seven23.fdb", 7 * 86400 + 23 * 3600, true},
        {"eight.fdb", 8 * 86400 + 60, false},
        {"old.FDB", 30 * 86400, false},       // masks ignore case, as on the stations' Windows
        {"future.fdb", -9 * 86400, true},     // a stamp in the future is kept
        {"old.txt", 30 * 86400, true},
    };
    for (const auto &c : cases) {
        const QString p = dir + QLatin1Char('/') + S(c.name);
        WriteFile(p, "x");
        QFile f(p);
        // The time can be set only through an open file, and ReadWrite does not truncate it. A
        // negative age moves the stamp forward.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(now.addSecs(-c.ageSecs), QFileDevice::FileModificationTime));
    }
    DeleteOldFiles(dir, S("*.fdb"), 7);
    for (const auto &c : cases)
        EXPECT_EQ(QFileInfo::exists(dir + QLatin1Char('/') + S(c.name)), c.kept) << c.name;
}

TEST(Files, FileDateTimeAndTextComparison)
{
    vyktest::TempStation station;
    const QString a = station.path(S("a.txt")), b = station.path(S("b.txt"));
    WriteFile(a, "Linia 1\r\nLinia 2\r\n");
    const QDateTime stamp(QDate(2026, 5, 6), QTime(7, 8, 9, 500));
    {
        QFile f(a);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    // File times come back in steps of two seconds, rounded down: 7:08:09.5 is read as 7:08:08.
    // Code comparing such a value with an exact time must allow for that.
    EXPECT_DOUBLE_EQ(GetFileDateTime(a), QDateTimeToDelphi(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 8))));
    // A missing file gives 0.0, not an error.
    EXPECT_EQ(GetFileDateTime(station.path(S("none"))), 0.0);

    // Files are compared line by line. A missing last line end makes no difference, but an
    // additional empty line does.
    struct Case { QByteArray second; bool same; } cases[] = {
        {"Linia 1\r\nLinia 2\r\n", true},
        {"Linia 1\nLinia 2", true},          // line ends differ only
        {"linia 1\r\nLinia 2\r\n", false},   // case matters
        {"Linia 1\r\n", false},
        {"Linia 1\r\nLinia 2\r\n\r\n", false},
    };
    for (const auto &c : cases) {
        WriteFile(b, c.second);
        EXPECT_EQ(SameTextFiles(a, b), c.same) << c.second.constData();
    }
    EXPECT_FALSE(SameTextFiles(a, station.path(S("none"))));
}

TEST(Files, CopyRenamesOnCollision)
{
    vyktest::TempStation station;
    const QString src = station.path(S("vyk.fdb"));
    WriteFile(src, "database");
    const QString dest = station.path(S("kopie"));
    ASSERT_TRUE(ForceFolder(dest));
    EXPECT_TRUE(CopyFilesWithShell(nullptr, src, dest));
    EXPECT_TRUE(QFileInfo::exists(dest + S("/vyk.fdb")));
    // The destination already has this name, so the copy gets " (2)" before its extension and the
    // first copy stays.
    EXPECT_TRUE(CopyFilesWithShell(nullptr, src, dest));
    EXPECT_TRUE(QFileInfo::exists(dest + S("/vyk (2).fdb")));
    // A destination that is not an existing folder is taken as the full name of the new file.
    EXPECT_TRUE(CopyFilesWithShell(nullptr, src, dest + S("/inna.fdb")));
    QFile copy(dest + S("/inna.fdb"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("database"));
    EXPECT_FALSE(CopyFilesWithShell(nullptr, station.path(S("brak.fdb")), dest));

    // A pattern copies every match into the destination folder.
    WriteFile(station.path(S("a.fdb")), "a");
    // The destination folder does not exist yet and is made by the call. Only "a.fdb" and
    // "vyk.fdb" lie directly in the station's folder; the copies made above are one level down.
    EXPECT_TRUE(CopyFilesWithShell(nullptr, station.path(S("*.fdb")), station.path(S("wzorzec"))));
    EXPECT_TRUE(QFileInfo::exists(station.path(S("wzorzec/a.fdb"))));
    EXPECT_TRUE(QFileInfo::exists(station.path(S("wzorzec/vyk.fdb"))));
    EXPECT_FALSE(CopyFilesWithShell(nullptr, station.path(S("*.none")), station.path(S("wzorzec"))));

    ASSERT_TRUE(ForceFolder(station.path(S("conf/sub"))));
    WriteFile(station.path(S("conf/sub/conf.ini")), "[Params]\r\n");
    // A folder is copied together with its own name and everything below it, so "conf" appears
    // inside the destination.
    EXPECT_TRUE(CopyFilesWithShell(nullptr, station.path(S("conf")), dest));
    EXPECT_TRUE(QFileInfo::exists(dest + S("/conf/sub/conf.ini")));
}

TEST(Files, OpenFileWithShellStartsProgramsByArgumentVector)
{
    vyktest::TempStation station;
    const QString script = station.path(S("companion"));
    const QString out = station.path(S("args.txt"));
    // Writes each argument in brackets on its own line, so the output shows where one argument
    // ends and the next begins.
    WriteFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$VYK_ARGS_OUT\"\n");
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The started program inherits the environment, which is how the script learns where to write
    // without an additional argument.
    qputenv("VYK_ARGS_OUT", out.toUtf8());
    // Shell syntax in the parameters stays plain text.
    OpenFileWithShell(script, S("-db \"C:\\Dane\\vyk 1.fdb\" $(touch pwned) ;ls"));
    // The shell creates the output file before it is filled, so existence alone is too early a
    // sign. Waiting for the last argument's line means that all of them are there.
    const auto finished = [&] {
        QFile f(out);
        return f.open(QIODevice::ReadOnly) && f.readAll().endsWith("[;ls]\n");
    };
    ASSERT_TRUE(vyktest::waitUntil(finished, 5000));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Double quotes group words and are removed, while backslashes stay. "$(touch pwned)" is
    // merely split at its space, which gives five arguments in all.
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              S("[-db]\n[C:\\Dane\\vyk 1.fdb]\n[$(touch]\n[pwned)]\n[;ls]\n"));
    EXPECT_FALSE(QFileInfo::exists(station.path(S("pwned"))));
    // The Windows name of a companion finds the program without ".exe".
    QFile::remove(out);
    // The earlier output is removed first, otherwise it could be mistaken for the result of this
    // run.
    OpenFileWithShell(script + S(".exe"), S("--second"));
    ASSERT_TRUE(vyktest::waitUntil([&] {
        QFile f(out);
        return f.open(QIODevice::ReadOnly) && f.readAll() == "[--second]\n";
    }, 5000));
    qunsetenv("VYK_ARGS_OUT");
    OpenFileWithShell(station.path(S("missing")), QString()); // nothing happens
}

namespace {
// Stands in for the desktop's document opener.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    // The handler is called by its name through Qt's meta-object, so this must stay a slot named
    // "open". As the class lives in a .cpp file, its moc output is included further down.
    void open(const QUrl &url) { urls.append(url); }
};
} // namespace

TEST(Files, OpenFileWithShellOpensDocumentsInTheirProgram)
{
    vyktest::TempStation station;
    const QString pdf = station.path(S("paragon 1.pdf"));
    WriteFile(pdf, "%PDF-1.4");
    UrlCatcher catcher;
    // The handler applies to the whole process. It is taken off before the assertions, because a
    // failing ASSERT would leave the test with a handler pointing at a local object.
    QDesktopServices::setUrlHandler(S("file"), &catcher, "open");
    OpenFileWithShell(pdf, QString());
    OpenFileWithShell(station.path(S("brak.pdf")), QString());
    QDesktopServices::unsetUrlHandler(S("file"));
    // Exactly one URL: the missing document is never passed to the opener.
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(pdf));
}

TEST(Files, AxlePicturePath)
{
    // Pictures are looked up beside the executable, not in the station's folder, so this test has
    // to clean up after itself. The first number is padded to two digits, so (1, 4) leads to
    // "01/4.png".
    const QString dir = QCoreApplication::applicationDirPath() + S("/axl/01");
    ASSERT_TRUE(ForceFolder(dir));
    WriteFile(dir + S("/4.png"), "png");
    EXPECT_EQ(GetAxlePicturePath(1, 4), QDir::cleanPath(dir + S("/4.png")));
    EXPECT_EQ(GetAxlePicturePath(1, 5), QString());
    EXPECT_EQ(GetAxlePicturePath(2, 4), QString());
    EXPECT_EQ(GetAxlePicturePath(3, 4), QString());
    QFile::remove(dir + S("/4.png"));
    // rmpath removes only empty folders, so other pictures under "axl" would survive.
    QDir(QCoreApplication::applicationDirPath()).rmpath(S("axl/01"));
}

TEST(Files, JpegSize)
{
    vyktest::TempStation station;
    const QString jpg = station.path(S("foto.jpg"));
    QImage img(123, 45, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    ASSERT_TRUE(img.save(jpg, "JPEG"));
    // Neither -1 is a possible result, so a call that leaves them untouched is noticed.
    int w = -1, h = -1;
    EXPECT_TRUE(GetJpegSize(jpg, w, h));
    EXPECT_EQ(w, 123);
    EXPECT_EQ(h, 45);

    // Files that open but hold no usable size give true with 0 x 0; false is for a file that
    // cannot be read. Callers must check the size as well as the result. Lengths are spelled out
    // because some of the data contains zero bytes. In "badlen" the segment length is 1, less than
    // the two bytes of the length field itself.
    struct Case { const char *name; QByteArray bytes; } bad[] = {
        {"png.jpg", QByteArray("\x89PNG\r\n\x1a\n", 8)},
        {"empty.jpg", QByteArray()},
        {"cut.jpg", QByteArray("\xff\xd8\xff\xe0\x00\x10JF", 8)},
        {"nosof.jpg", QByteArray("\xff\xd8\xff\xd9", 4)},
        {"badlen.jpg", QByteArray("\xff\xd8\xff\xe0\x00\x01", 6)},
    };
    for (const auto &c : bad) {
        WriteFile(station.path(S(c.name)), c.bytes);
        w = h = -1;
        EXPECT_TRUE(GetJpegSize(station.path(S(c.name)), w, h)) << c.name;
        EXPECT_EQ(w, 0) << c.name;
        EXPECT_EQ(h, 0) << c.name;
    }
    // A start-of-frame segment right after the restart markers and fill bytes.
    QByteArray manual("\xff\xd8\xff\xff\xd0\xff\xc1\x00\x11\x08\x01\x02\x03\x04", 14);
    // After the start marker come a fill byte and restart marker D0, which has no length field. A
    // reader that expected one would take the following bytes for a length and miss frame marker
    // C1.
    WriteFile(station.path(S("manual.jpg")), manual);
    EXPECT_TRUE(GetJpegSize(station.path(S("manual.jpg")), w, h));
    // The frame stores height before width, each with the high byte first: 01 02 is 258 and 03 04
    // is 772.
    EXPECT_EQ(h, 0x0102);
    EXPECT_EQ(w, 0x0304);
    EXPECT_FALSE(GetJpegSize(station.path(S("missing.jpg")), w, h));
    // The width was 772 from the call before, so zero shows that a failing call resets it too.
    EXPECT_EQ(w, 0);
}

TEST(Streams, ReadWordAndAnsiLines)
{
    // Three bytes hold one whole word, 0x12 * 256 + 0x34, and half of another. The second read
    // must report failure through the flag, as its return value cannot tell.
    QByteArray data("\x12\x34\x56", 3);
    QBuffer buf(&data);
    ASSERT_TRUE(buf.open(QIODevice::ReadOnly));
    bool ok = false;
    EXPECT_EQ(ReadWordBE(buf, &ok), 0x1234);
    EXPECT_TRUE(ok);
    ReadWordBE(buf, &ok);
    EXPECT_FALSE(ok);

    QByteArray text = QByteArray("skip") + ToCodePage(S("Łódź\r\nżółw\nend"), 852);
    QBuffer tb(&text);
    ASSERT_TRUE(tb.open(QIODevice::ReadOnly));
    // Loading starts at the stream's current position, so "skip" must not turn up in the first
    // line.
    tb.seek(4);
    QList<AnsiString> lines{AnsiString("old")};
    LoadAnsiListFromStream(lines, tb, 852);
    // Lines are converted from code page 852 to the program's ANSI form. Both kinds of line end
    // are accepted, and so is a last line without one.
    EXPECT_EQ(lines, (QList<AnsiString>{ToAnsi(S("Łódź")), ToAnsi(S("żółw")), AnsiString("end")}));
    QByteArray raw("a\r\nb\r\n");
    QBuffer rb(&raw);
    ASSERT_TRUE(rb.open(QIODevice::ReadOnly));
    LoadAnsiListFromStream(lines, rb);
    // The final line end closes "b" and adds no empty third line.
    EXPECT_EQ(lines, (QList<AnsiString>{AnsiString("a"), AnsiString("b")}));
}

TEST(System, DiskSpaceUnits)
{
    // Only the exact spellings "MB" and "GB" are tested as units. Another unit, or one in lower
    // case, gives false, which reads the same as having enough space.
    EXPECT_FALSE(IsDiskSpaceBelow(1000000, S("KB")));
    EXPECT_FALSE(IsDiskSpaceBelow(1000000, S("mb")));
    EXPECT_FALSE(IsDiskSpaceBelow(0, S("MB")));
    // Turning this limit into bytes would overflow 64 bits. The answer must still be true, not
    // whatever a wrapped product happens to give.
    EXPECT_TRUE(IsDiskSpaceBelow(std::numeric_limits<qint64>::max(), S("MB")));
    EXPECT_TRUE(IsDiskSpaceBelow(std::numeric_limits<qint64>::max(), S("GB")));
}

TEST(Processes, FindsOwnExecutableAndEndsCompanions)
{
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(ListOwnProcessNames().contains(self));
    EXPECT_TRUE(IsProcessRunning(self));
    // Surrounding blanks, letter case and a Windows ".exe" ending are all ignored when names are
    // compared.
    EXPECT_TRUE(IsProcessRunning(S("  ") + self.toUpper() + S(".exe ")));
    EXPECT_FALSE(IsProcessRunning(S("no-such-program-vyk.exe")));
    EXPECT_FALSE(IsProcessRunning(QString()));
    EXPECT_TRUE(SetPrivilege(S("SeDebugPrivilege"), true));

    // A companion of a unique name, started by argument vector, is found and ended.
    QTemporaryDir dir;
    // The process id makes the name unique, so ending processes by name cannot hit an unrelated
    // one. With an id of four or more digits it also exceeds the 15 characters that Linux keeps as
    // a process's short name.
    const QString companion = dir.path() + S("/VykCompanion") + QString::number(QCoreApplication::applicationPid());
    ASSERT_TRUE(QFile::copy(S("/bin/sleep"), companion));
    QProcess p;
    // The 30 seconds also limit how long the companion can outlive a failed test.
    p.start(companion, {S("30")});
    ASSERT_TRUE(p.waitForStarted(5000));
    const QString name = QFileInfo(companion).fileName() + S(".exe");
    ASSERT_TRUE(vyktest::waitUntil([&] { return IsProcessRunning(name); }, 3000));
    KillProcessByName(name);
    // This wait also collects the ended child. Until then it remains in the process table, so the
    // check that it is gone has to come afterwards.
    EXPECT_TRUE(p.waitForFinished(5000));
    EXPECT_FALSE(IsProcessRunning(name));

    // A script companion goes by its own file name, not its interpreter's.
    const QString script = dir.path() + S("/vykScript%1.sh").arg(QCoreApplication::applicationPid() % 1000);
    WriteFile(script, "#!/bin/sh\nwhile :; do sleep 1; done\n"); // leaves no long child behind
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess ps;
    ps.start(script, {});
    ASSERT_TRUE(ps.waitForStarted(5000));
    const QString scriptName = QFileInfo(script).fileName();
    ASSERT_TRUE(vyktest::waitUntil([&] { return IsProcessRunning(scriptName); }, 3000));
    KillProcessByName(scriptName);
    EXPECT_TRUE(ps.waitForFinished(5000));
}

TEST(System, QueriesAndVersions)
{
    EXPECT_FALSE(GetComputerNameText().isEmpty());
    const QString ip = GetLocalIP();
    EXPECT_FALSE(ip.isEmpty());
    EXPECT_EQ(GetWindowsVersionCode(), 0);
    // The code depends on all four values: 4.10 on platform 1 gives 2, but 3 when the text is "
    // A". A combination that is not known, such as 5.2 or 10.0 on platform 2, gives 0.
    struct Case { int platform, major, minor; const char *csd; int code; } cases[] = {
        {1, 4, 0, "", 1}, {1, 4, 10, "", 2}, {1, 4, 10, " A", 3}, {1, 4, 90, "", 5},
        {2, 4, 0, "", 4}, {2, 3, 51, "", 4}, {2, 5, 0, "", 6}, {2, 5, 1, "", 7},
        {2, 5, 2, "", 0}, {2, 6, 1, "", 8}, {2, 10, 0, "", 0}, {0, 6, 1, "", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WindowsVersionCode(c.platform, c.major, c.minor, S(c.csd)), c.code) << c.major << "." << c.minor;
    // The version belongs to the whole application object, so it is put back for the tests that
    // follow.
    const QString saved = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(S("1.0.0.1"));
    EXPECT_EQ(GetAppVersionText(), S("1.0.0.1"));
    QCoreApplication::setApplicationVersion(S("2.5"));
    // A short version is filled up with zeros to four parts, while an empty one stays empty.
    EXPECT_EQ(GetAppVersionText(), S("2.5.0.0"));
    QCoreApplication::setApplicationVersion(QString());
    EXPECT_EQ(GetAppVersionText(), QString());
    QCoreApplication::setApplicationVersion(saved);
}

#include "utils_files_test.moc"

namespace {

// Runs a command as another local user (nobody), as root may; false when this test
// cannot (not root, no setpriv).
bool asOtherUser(const QStringList &Command)
{
    // False also means that the command itself failed. Callers therefore try "true" first; only
    // after that succeeds does a later false say something about access.
    if (::geteuid() != 0)
        return false;
    QProcess p;
    // Clearing the groups matters, since root's additional groups could otherwise still give the
    // command access.
    p.start(S("setpriv"), QStringList{S("--reuid=nobody"), S("--regid=nogroup"), S("--clear-groups")} + Command);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

// Exports, reports and statements go to a folder of this user's alone; one that
// another user made first, or a link planted in its place, is never used.
TEST(TempFiles, TheFolderIsThisUsersAlone)
{
    vyktest::TempStation station;
    TempFolderGuard tmp(station.root());
    const QString folder = GetProgramTempFolder();
    ASSERT_TRUE(folder.startsWith(GetTempFolder()));
    const QString file = GetUniqueTempFileName(S("raport"), S("pdf"));
    EXPECT_EQ(file, folder + S("raport 1.pdf"));
    // Qt reports owner, current user, group and others as separate hex digits. The mask leaves out
    // the current user's digit, which depends on who runs the test.
    const auto ownerGroupOther = [](const QString &Path) { return int(QFileInfo(Path).permissions()) & 0x7077; };
    EXPECT_EQ(ownerGroupOther(folder), 0x7000); // rwx------
    // A folder of this user's made wider before is narrowed.
    QFile::setPermissions(folder, QFileInfo(folder).permissions() | QFileDevice::ReadOther | QFileDevice::ExeOther);
    EXPECT_TRUE(ForceProgramTempFolder());
    EXPECT_FALSE(QFileInfo(folder).permissions() & QFileDevice::ReadOther);
    // Another user cannot read what is written there.
    WriteFile(file, "raport");
    if (asOtherUser({S("true")})) {
        // The station's folder is opened to everyone, so that a refused read can only come from
        // the program folder's own permissions.
        QFile::setPermissions(station.root(), QFileDevice::Permissions(0x7777));
        EXPECT_FALSE(asOtherUser({S("cat"), file}));
    }

    // A link in the folder's place is refused.
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(station.path(S("elsewhere"))));
    // The folder's name ends with a slash, which a link's name cannot, so the last character is
    // cut off.
    ASSERT_TRUE(QFile::link(station.path(S("elsewhere")), QString(folder).chopped(1)));
    QString why;
    EXPECT_FALSE(ForceProgramTempFolder(&why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(GetUniqueTempFileName(S("raport"), S("pdf")), QString());
    // Removes the link and not the folder it points to, which frees the name for the next part.
    QFile::remove(QString(folder).chopped(1));

    // A folder that another user made first is refused, and nothing is written into it.
    if (!asOtherUser({S("true")}))
        GTEST_SKIP() << "another local user is needed (root and setpriv)";
    QFile::setPermissions(station.root(), QFileDevice::Permissions(0x7777));
    // mkdir's -m sets the mode regardless of the umask, so the folder is open to all. Root could
    // write there anyway, so the refusal has to come from checking the owner.
    ASSERT_TRUE(asOtherUser({S("mkdir"), S("-m"), S("777"), QString(folder).chopped(1)}));
    EXPECT_FALSE(ForceProgramTempFolder(&why));
    EXPECT_TRUE(why.contains(S("another user"))) << why.toStdString();
    EXPECT_EQ(GetUniqueTempFileName(S("raport"), S("pdf")), QString());
    EXPECT_TRUE(QDir(folder).isEmpty());
    // The folder is still writable for others, so it was not narrowed or taken over before being
    // refused.
    EXPECT_EQ(QFileInfo(folder).permissions() & QFileDevice::WriteOther, QFileDevice::WriteOther);
}

// A file that something else wrote is made this user's alone; another user's file
// is left as it is, even by root.
TEST(Files, MakeFilePrivateNarrowsOnlyThisUsersFiles)
{
    vyktest::TempStation station;
    const QString mine = station.path(S("mine.fdb"));
    WriteFile(mine, "data");
    // Starts readable for group and others, so the narrowing to 0x6000 below is a real change.
    ASSERT_TRUE(QFile::setPermissions(mine, QFileDevice::Permissions(0x6644)));
    EXPECT_TRUE(MakeFilePrivate(mine));
    EXPECT_EQ(int(QFileInfo(mine).permissions()) & 0x7077, 0x6000); // rw-------
    EXPECT_FALSE(MakeFilePrivate(station.path(S("none.fdb"))));

    if (!asOtherUser({S("true")}))
        GTEST_SKIP() << "another local user is needed (root and setpriv)";
    QFile::setPermissions(station.root(), QFileDevice::Permissions(0x7777));
    const QString theirs = station.path(S("theirs.fdb"));
    // The path is passed as $0, so the shell never parses it as code. With umask 0 the file is
    // created readable and writable for everyone.
    ASSERT_TRUE(asOtherUser({S("sh"), S("-c"), S("umask 0; echo data > \"$0\""), theirs}));
    // True is returned even though nothing is changed, so true does not tell a caller that the
    // file is private now. Only the missing file above gives false.
    EXPECT_TRUE(MakeFilePrivate(theirs));
    EXPECT_EQ(int(QFileInfo(theirs).permissions()) & 0x0066, 0x0066); // still rw for group and others
}
