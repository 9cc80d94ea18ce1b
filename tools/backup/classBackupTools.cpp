#include "tools/backup/classBackupTools.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include "core/vykUtf8Locale.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "core/vykFileWrite.h"
#include "tools/backup/uResources.h"

namespace {

constexpr qint64 kBlock = 1 << 20;

QString WithSlash(const QString &Path)
{
    QString p = Path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QString SystemError(int Code)
{
    return QString::fromLocal8Bit(std::strerror(Code));
}

QString UpperExtension(const QString &Name)
{
    const qsizetype dot = Name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : Name.mid(dot).toUpper();
}

// Whether the mode takes an entry of that name (a folder or a file).
bool Takes(int Mode, const QString &Name, bool IsFolder)
{
    const QString ext = UpperExtension(Name);
    switch (Mode) {
    case cmNoDatabase:
        return ext != QLatin1String(".FDB");
    case cmDatabaseOnly:
        // Folders are entered to find the database files below them.
        return IsFolder ? ext.isEmpty() : ext == QLatin1String(".FDB");
    case cmNothing:
        return false;
    default:
        return true;
    }
}

struct TArchiveFree
{
    void operator()(archive *a) const
    {
        archive_write_free(a);
    }
};
struct TReadFree
{
    void operator()(archive *a) const
    {
        archive_read_free(a);
    }
};
struct TEntryFree
{
    void operator()(archive_entry *e) const
    {
        archive_entry_free(e);
    }
};

QString ArchiveError(archive *a)
{
    const char *e = archive_error_string(a);
    return e ? QString::fromLocal8Bit(e) : QStringLiteral("archive error %1").arg(archive_errno(a));
}

// The process's working folder for the span of an extraction: the disk writer
// refuses absolute paths, so entries go in relative to the target.
class TWorkingFolder
{
public:
    explicit TWorkingFolder(const QString &Folder)
    {
        m_saved = ::open(".", O_RDONLY | O_DIRECTORY);
        m_ok = m_saved >= 0 && ::chdir(QFile::encodeName(Folder).constData()) == 0;
        if (!m_ok)
            m_error = errno;
    }
    ~TWorkingFolder()
    {
        if (m_saved >= 0) {
            [[maybe_unused]] const int back = ::fchdir(m_saved);
            ::close(m_saved);
        }
    }
    bool Ok() const { return m_ok; }
    int Error() const { return m_error; }

private:
    int m_saved = -1;
    bool m_ok = false;
    int m_error = 0;
};

// An entry that could write outside the target or through a link.
bool UnsafePath(const QString &Path)
{
    if (Path.startsWith(QLatin1Char('/')))
        return true;
    for (const QString &part : Path.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return true;
    return false;
}

QByteArray ElfHeader(const QString &FileName)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.read(20);
}

} // namespace

bool TBackupTools::Alive()
{
    if (Cancelled)
        return false;
    if (KeepAlive && !KeepAlive()) {
        Cancelled = true;
        LastError = QStringLiteral("Cancelled");
        return false;
    }
    return true;
}

QString TBackupTools::FileNameOfPath(const QString &Path)
{
    const qsizetype i = std::max(Path.lastIndexOf(QLatin1Char('\\')), Path.lastIndexOf(QLatin1Char('/')));
    return i < 0 ? Path : Path.mid(i + 1);
}

bool TBackupTools::CopyFileReplacing(const QString &Source, const QString &Target)
{
    QFile in(Source);
    if (!in.open(QIODevice::ReadOnly)) {
        LastError = in.errorString();
        return false;
    }
    const QString part = Target + QStringLiteral(".pelorus-part");
    // The copy is made with the source's mode from its first byte: a private file
    // (an archive, the settings) is never readable by others on its way.
    QFile::remove(part);
    QFile out(part);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate, in.permissions())) {
        LastError = out.errorString();
        return false;
    }
    auto fail = [&](const QString &Reason) {
        LastError = Reason;
        out.close();
        out.remove();
        return false;
    };
    while (!in.atEnd()) {
        const QByteArray block = in.read(kBlock);
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            return fail(in.errorString());
        if (out.write(block) != block.size())
            return fail(out.errorString());
        if (!Alive())
            return fail(LastError);
    }
    if (!out.flush() || ::fsync(out.handle()) != 0)
        return fail(out.errorString());
    out.close();
    out.setPermissions(in.permissions());
    out.setFileTime(QFileInfo(Source).lastModified(), QFileDevice::FileModificationTime);
    if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(Target).constData()) != 0) {
        LastError = SystemError(errno);
        QFile::remove(part);
        return false;
    }
    return true;
}

bool TBackupTools::CopyFolder(const QString &Source, const QString &Target, int Mode)
{
    FailedCopies.clear();
    if (!QFileInfo(Source).isDir()) {
        LastError = QStringLiteral("%1 is not a folder").arg(Source);
        return false;
    }
    if (Mode == cmNothing)
        return true;
    return CopyEntries(WithSlash(Source), WithSlash(Target), Mode) && FailedCopies.isEmpty();
}

bool TBackupTools::CopyEntries(const QString &Source, const QString &Target, int Mode)
{
    const QFileInfoList entries =
        QDir(Source).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &e : entries) {
        if (!Alive())
            return false;
        const bool folder = e.isDir();
        if (folder && e.isSymLink())
            continue; // a link to a folder is not walked (it could lead round in a circle)
        if (!Takes(Mode, e.fileName(), folder))
            continue;
        const QString target = Target + e.fileName();
        if (folder) {
            if (!QFileInfo(target).isDir() && !QDir().mkdir(target)) {
                LastError = QStringLiteral("Cannot create the folder %1").arg(target);
                return false;
            }
            if (!CopyEntries(WithSlash(e.filePath()), WithSlash(target), Mode))
                return false;
            continue;
        }
        if (!e.isFile())
            continue; // a pipe, socket or device is no file to back up (a pipe would never end)
        if (!CopyFileReplacing(e.filePath(), target)) {
            if (Cancelled)
                return false;
            FailedCopies << QStringLiteral("%1: %2").arg(e.filePath(), LastError);
        }
    }
    return true;
}

bool TBackupTools::PackFolder(const QString &Source, const QString &TargetFolder, const QString &Prefix,
                              QString &ArchiveFile)
{
    const QString target = WithSlash(TargetFolder);
    if (!QFileInfo(target).isDir() && !QDir().mkpath(target)) {
        LastError = QStringLiteral("Cannot create the folder %1").arg(target);
        return false;
    }
    ArchiveFile = target + Prefix + QStringLiteral("_Backup.7z");
    const QString part = ArchiveFile + QStringLiteral(".part");
    const QString source = WithSlash(Source);
    const QString archiveAbs = QFileInfo(ArchiveFile).absoluteFilePath();
    const QString partAbs = QFileInfo(part).absoluteFilePath();

    // Everything to pack is listed first: the archive being written may lie in
    // the very folder that is packed.
    struct TItem
    {
        QString Path;
        QString Name; // below "Backup/"
        bool Folder;
    };
    std::vector<TItem> items;
    QDirIterator it(source, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        if (fi.isSymLink())
            continue;
        const QString abs = fi.absoluteFilePath();
        if (abs == archiveAbs || abs == partAbs)
            continue;
        if (!fi.isDir() && !fi.isFile())
            continue;
        items.push_back({abs, QDir(source).relativeFilePath(abs), fi.isDir()});
    }
    std::sort(items.begin(), items.end(), [](const TItem &a, const TItem &b) { return a.Name < b.Name; });

    // Polish names are kept whatever the process's locale (declared before the
    // archive, so it outlives it).
    const TUtf8ThreadLocale utf8Names;
    std::unique_ptr<archive, TArchiveFree> a(archive_write_new());
    auto fail = [&](const QString &Reason) {
        LastError = Reason;
        a.reset();
        QFile::remove(part);
        return false;
    };
    if (archive_write_set_format_7zip(a.get()) != ARCHIVE_OK
        || archive_write_set_format_option(a.get(), "7zip", "compression-level", "3") != ARCHIVE_OK)
        return fail(ArchiveError(a.get()));
    // The archive holds the database and the settings with their secrets: it is made
    // for its owner alone before the library writes into it (the library keeps the
    // mode of a file that is there).
    {
        QFile::remove(part);
        QFile made(part);
        if (!OpenPrivateFile(made))
            return fail(QStringLiteral("Cannot write %1: %2").arg(part, made.errorString()));
    }
    if (archive_write_open_filename(a.get(), QFile::encodeName(part).constData()) != ARCHIVE_OK)
        return fail(ArchiveError(a.get()));
    auto addEntry = [&](const QString &Name, bool Folder, const QFileInfo &Info) {
        std::unique_ptr<archive_entry, TEntryFree> e(archive_entry_new());
        const QString path = Name.isEmpty() ? QStringLiteral("Backup") : QStringLiteral("Backup/") + Name;
        archive_entry_set_pathname_utf8(e.get(), path.toUtf8().constData());
        archive_entry_set_filetype(e.get(), Folder ? AE_IFDIR : AE_IFREG);
        // Each entry keeps its file's mode: a private file stays private when restored.
        struct stat st;
        const bool known = ::stat(QFile::encodeName(Info.absoluteFilePath()).constData(), &st) == 0;
        archive_entry_set_perm(e.get(), known ? (st.st_mode & 0777) : (Folder ? 0700 : 0600));
        if (!Folder)
            archive_entry_set_size(e.get(), Info.size());
        if (Info.exists())
            archive_entry_set_mtime(e.get(), Info.lastModified().toSecsSinceEpoch(), 0);
        return archive_write_header(a.get(), e.get()) == ARCHIVE_OK;
    };
    if (!addEntry(QString(), true, QFileInfo(source)))
        return fail(ArchiveError(a.get()));
    for (const TItem &item : items) {
        if (!Alive())
            return fail(LastError);
        const QFileInfo info(item.Path);
        if (!addEntry(item.Name, item.Folder, info))
            return fail(ArchiveError(a.get()));
        if (item.Folder)
            continue;
        QFile in(item.Path);
        if (!in.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("%1: %2").arg(item.Path, in.errorString()));
        qint64 left = info.size();
        while (left > 0) {
            const QByteArray block = in.read(std::min(left, kBlock));
            if (block.isEmpty())
                return fail(QStringLiteral("%1: %2").arg(item.Path, in.errorString()));
            if (archive_write_data(a.get(), block.constData(), size_t(block.size())) < 0)
                return fail(ArchiveError(a.get()));
            left -= block.size();
            if (!Alive())
                return fail(LastError);
        }
    }
    if (archive_write_close(a.get()) != ARCHIVE_OK)
        return fail(ArchiveError(a.get()));
    a.reset();
    QFile::remove(ArchiveFile);
    if (!QFile::rename(part, ArchiveFile)) {
        LastError = QStringLiteral("Cannot write %1").arg(ArchiveFile);
        QFile::remove(part);
        return false;
    }
    if (!MakeFilePrivate(ArchiveFile)) {
        LastError = QStringLiteral("Cannot make %1 private").arg(ArchiveFile);
        return false;
    }
    return true;
}

bool TBackupTools::UnpackArchive(const QString &ArchiveFile, const QString &TargetFolder)
{
    UnsafeEntries.clear();
    const TUtf8ThreadLocale utf8Names;
    std::unique_ptr<archive, TReadFree> r(archive_read_new());
    archive_read_support_format_7zip(r.get());
    if (archive_read_open_filename(r.get(), QFile::encodeName(ArchiveFile).constData(), 64 * 1024) != ARCHIVE_OK) {
        LastError = ArchiveError(r.get());
        return false;
    }
    if (!QDir().mkpath(TargetFolder)) {
        LastError = QStringLiteral("Cannot create the folder %1").arg(TargetFolder);
        return false;
    }
    std::unique_ptr<archive, TArchiveFree> w(archive_write_disk_new());
    archive_write_disk_set_options(w.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT
                                                | ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS
                                                | ARCHIVE_EXTRACT_SECURE_SYMLINKS);
    const TWorkingFolder here(TargetFolder);
    if (!here.Ok()) {
        LastError = SystemError(here.Error());
        return false;
    }
    archive_entry *entry = nullptr;
    for (;;) {
        const int rc = archive_read_next_header(r.get(), &entry);
        if (rc == ARCHIVE_EOF)
            break;
        if (rc != ARCHIVE_OK && rc != ARCHIVE_WARN) {
            LastError = ArchiveError(r.get());
            return false;
        }
        const char *utf8 = archive_entry_pathname_utf8(entry);
        QString path = utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(archive_entry_pathname(entry));
        // Archives written on Windows may separate their folders with "\".
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const mode_t type = archive_entry_filetype(entry);
        const bool link = archive_entry_hardlink(entry) != nullptr || archive_entry_symlink(entry) != nullptr;
        if (UnsafePath(path) || link || (type != AE_IFREG && type != AE_IFDIR)) {
            UnsafeEntries << path;
            archive_read_data_skip(r.get());
            continue;
        }
        if (!Alive())
            return false;
        archive_entry_copy_pathname(entry, path.toUtf8().constData());
        // The packed mode, the owner always able to use the entry; the station's
        // private files for their owner alone.
        const mode_t packed = archive_entry_perm(entry) & 0777;
        if (type == AE_IFDIR)
            archive_entry_set_perm(entry, packed | 0700);
        else
            archive_entry_set_perm(entry, IsPrivateFileName(path) ? 0600 : (packed | 0600));
        if (archive_write_header(w.get(), entry) != ARCHIVE_OK) {
            LastError = ArchiveError(w.get());
            return false;
        }
        if (type == AE_IFREG) {
            const void *block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            for (;;) {
                const int d = archive_read_data_block(r.get(), &block, &size, &offset);
                if (d == ARCHIVE_EOF)
                    break;
                if (d != ARCHIVE_OK) {
                    LastError = ArchiveError(r.get());
                    return false;
                }
                if (archive_write_data_block(w.get(), block, size, offset) != ARCHIVE_OK) {
                    LastError = ArchiveError(w.get());
                    return false;
                }
                if (!Alive())
                    return false;
            }
        }
        if (archive_write_finish_entry(w.get()) != ARCHIVE_OK) {
            LastError = ArchiveError(w.get());
            return false;
        }
    }
    if (archive_write_close(w.get()) != ARCHIVE_OK) {
        LastError = ArchiveError(w.get());
        return false;
    }
    if (!UnsafeEntries.isEmpty()) {
        LastError = QStringLiteral("Refused entries: %1").arg(UnsafeEntries.join(QStringLiteral(", ")));
        return false;
    }
    return true;
}

bool TBackupTools::IsPrivateFileName(const QString &Name)
{
    static const QStringList kinds{QStringLiteral("ini"), QStringLiteral("fdb"), QStringLiteral("fbk"),
                                   QStringLiteral("gbk"), QStringLiteral("7z"),  QStringLiteral("bak")};
    return kinds.contains(QFileInfo(Name).suffix().toLower());
}

void TBackupTools::DeleteFolder(const QString &Base, const QString &Relative)
{
    QString rel = Relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    const QString folder = WithSlash(Base) + rel;
    if (!QFileInfo(folder).isDir() || QFileInfo(folder).isSymLink())
        return;
    // Folders without write permission would keep their entries.
    QDirIterator it(folder, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QFile(folder).setPermissions(QFile(folder).permissions() | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                 | QFileDevice::ReadOwner);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().isSymLink())
            continue;
        QFile d(it.filePath());
        d.setPermissions(d.permissions() | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    }
    QDir(folder).removeRecursively();
}

TOperationResult TBackupTools::BackupToFile(const QString &DataAbs, const QString &TempAbs,
                                            const QString &Destination, const QString &Name,
                                            const QString &TempFolder)
{
    Q_UNUSED(DataAbs);
    Q_UNUSED(TempFolder);
    TOperationResult result;
    const QString date = Now().toString(QStringLiteral("yyyy.MM.dd"));
    const QString finalName = date + QLatin1Char('_') + Name + QStringLiteral("_Backup.bak");
    QString archiveFile;
    const QString temp = WithSlash(TempAbs);
    if (!PackFolder(temp, temp, date + QLatin1Char('_') + Name, archiveFile)) {
        result.Fail(Cancelled ? QString() : Res("strtxt0002_") + QStringLiteral("\n\n") + LastError);
    } else if (!QFile::rename(archiveFile, temp + finalName)) {
        result.Fail(Res("strtxt0002_"));
    } else if (!CopyFileReplacing(temp + finalName, WithSlash(Destination) + finalName)) {
        result.Fail(Cancelled ? QString() : Res("strtxt00012_") + QStringLiteral("\n\n") + LastError);
    }
    if (QFileInfo(temp).isDir())
        DeleteFolder(temp, QString());
    return result;
}

TOperationResult TBackupTools::BackupToArchiveFolder(const QString &TempAbs, const QString &BackupAbs,
                                                     const QString &Name)
{
    TOperationResult result;
    const QString backup = WithSlash(BackupAbs);
    // A working name already taken (an earlier backup of the same minute) is
    // never packed over.
    QString prefix = Name;
    for (int n = 2; QFileInfo::exists(backup + prefix + QStringLiteral("_Backup.7z")); ++n)
        prefix = Name + QLatin1Char('_') + QString::number(n);
    QString archiveFile;
    if (!PackFolder(TempAbs, backup, prefix, archiveFile)) {
        result.Fail(Cancelled ? QString() : Res("strtxt0002_") + QStringLiteral("\n\n") + LastError);
        return result;
    }
    const QString dated = backup + Now().toString(QStringLiteral("yyyy.MM.dd_HH.mm")) + QStringLiteral(".bak");
    if (!QFileInfo::exists(dated))
        QFile::rename(archiveFile, dated);
    return result;
}

TOperationResult TBackupTools::RestoreFromFile(const QString &BakFile, const QString &TempAbs,
                                               const QString &ExePath, const QString &Name,
                                               const QString &TempFolder, const QString &DataAbs, int Mode,
                                               bool WithExe)
{
    Q_UNUSED(TempFolder);
    TOperationResult result;
    const QString temp = WithSlash(TempAbs);
    auto finish = [&]() {
        if (QFileInfo(temp).isDir())
            DeleteFolder(temp, QString());
        return result;
    };
    QDir().mkpath(temp);
    const QString bak = temp + Name + QStringLiteral("_Backup.bak");
    const QString seven = temp + Name + QStringLiteral("_Backup.7z");
    if (!CopyFileReplacing(BakFile, bak)) {
        result.Fail(Res("strtxt00013_"));
        return finish();
    }
    QFile::remove(seven);
    if (!QFile::rename(bak, seven)) {
        result.Fail(Res("strtxt00013_"));
        return finish();
    }
    if (!UnpackArchive(seven, temp)) {
        if (!UnsafeEntries.isEmpty())
            result.Fail(Res("strtxtUnsafeEntries") + QStringLiteral("\n\n") + UnsafeEntries.join(QLatin1Char('\n')));
        else if (!Cancelled)
            result.Fail(LastError);
        else
            result.Fail(QString());
        return finish();
    }
    const QString archived = temp + QStringLiteral("Backup/") + Name;
    const QString archivedExe = archived + QStringLiteral(".exe");
    if (WithExe && !QFileInfo(archivedExe).isFile()) {
        result.Fail(Res("strtxtNoExeInBackup"));
        return finish();
    }
    if (!QFileInfo(archived).isDir() && Mode != cmNothing) {
        result.Fail(QString());
        return finish();
    }
    if (Mode != cmNothing && !CopyFolder(archived, DataAbs, Mode)) {
        if (!FailedCopies.isEmpty())
            result.Fail(Res("strtxtCopyFailed") + QLatin1Char('\n') + FailedCopies.join(QLatin1Char('\n')));
        else
            result.Fail(Cancelled ? QString() : LastError);
        return finish();
    }
    if (WithExe) {
        QString error;
        const QString identity = ProgramBuildIdentity(archivedExe);
        if (!IsProgramOfThisPlatform(archivedExe))
            result.Fail(Res("strtxtExeNotThisPlatform"));
        else if (identity.isEmpty() || identity != ProgramBuildIdentity(ExePath))
            result.Fail(Res("strtxtExeOtherBuild"));
        else if (!ConfirmProgramReplace || !ConfirmProgramReplace(Res("strtxtExeReplaceQuestion")))
            result.Fail(Res("strtxtExeNotConfirmed"));
        else if (!ReplaceProgramFile(archivedExe, ExePath, &error))
            result.Fail(Res("strtxtCopyFailed") + QLatin1Char('\n') + ExePath + QStringLiteral(": ") + error);
    }
    return finish();
}

bool TBackupTools::IsProgramOfThisPlatform(const QString &FileName)
{
    const QByteArray own = ElfHeader(QStringLiteral("/proc/self/exe"));
    const QByteArray other = ElfHeader(FileName);
    if (own.size() < 20 || other.size() < 20 || !own.startsWith("\x7f" "ELF") || !other.startsWith("\x7f" "ELF"))
        return false;
    // Class (32/64 bit), byte order and machine must be ours; the type an
    // executable or a position-independent one.
    const quint8 type = quint8(other[16]);
    return other[4] == own[4] && other[5] == own[5] && other.mid(18, 2) == own.mid(18, 2) && other[17] == 0
           && (type == 2 || type == 3);
}

QString TBackupTools::ProgramBuildIdentity(const QString &FileName)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // The note: name size 4, description size, type 3 (NT_GNU_BUILD_ID), "GNU\0",
    // then the description; the notes lie near the start of the file.
    const QByteArray head = f.read(64 * 1024);
    if (!head.startsWith("\x7f" "ELF") || head.size() < 64)
        return QString();
    const bool little = head[5] == 1;
    const auto word = [&](qsizetype at) -> quint32 {
        const auto b = [&](int i) { return quint32(quint8(head[at + i])); };
        return little ? b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24 : b(3) | b(2) << 8 | b(1) << 16 | b(0) << 24;
    };
    for (qsizetype at = head.indexOf(QByteArray("GNU\0", 4)); at >= 12; at = head.indexOf(QByteArray("GNU\0", 4), at + 1)) {
        const quint32 nameSize = word(at - 12), descSize = word(at - 8), type = word(at - 4);
        if (nameSize == 4 && type == 3 && descSize >= 8 && descSize <= 64 && at + 4 + qsizetype(descSize) <= head.size())
            return QString::fromLatin1(head.mid(at + 4, descSize).toHex());
    }
    return QString();
}

bool TBackupTools::ReplaceProgramFile(const QString &Source, const QString &Target, QString *Error)
{
    QFile in(Source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (Error)
            *Error = in.errorString();
        return false;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        if (Error)
            *Error = in.errorString();
        return false;
    }
    TWholeFileOptions options;
    options.NewFileMode = 0755;
    return WriteWholeFile(Target, bytes, Error, options);
}
