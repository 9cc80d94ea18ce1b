/*
 * Replaces whole files and keeps files and folders readable by their owner only. WriteWholeFile
 * fills a temporary file beside the target, gives it its owner and mode, flushes it and renames it
 * over the target, so that readers find either the old content or the new. RewriteInPlace is the
 * fallback, taken only when the options allow it. The private helpers narrow permissions before
 * anything is written, and failures come back as false, with a reason where the caller can take
 * one.
 */
#include "core/vykFileWrite.h"

#include "core/vykUtils.h"


#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemError(int Code)
{
    return QString::fromLocal8Bit(std::strerror(Code));
}

// Loops because write may take fewer bytes than asked: of 10 bytes with 6 taken, the next call
// starts at offset 6 with 4 left. On false, errno still holds the cause for the caller.
bool WriteAll(int Fd, const QByteArray &Bytes)
{
    qsizetype done = 0;
    while (done < Bytes.size()) {
        const ssize_t n = ::write(Fd, Bytes.constData() + done, size_t(Bytes.size() - done));
        if (n < 0) {
            // A signal came before anything was written; the same piece is tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

// Writes into the existing file, which therefore keeps its owner, group and mode. Without O_CREAT
// a missing file is an error, not a new file. The old content is gone once the open succeeds.
bool RewriteInPlace(const QByteArray &Path, const QByteArray &Bytes, QString &Reason)
{
    const int fd = ::open(Path.constData(), O_WRONLY | O_TRUNC);
    if (fd < 0) {
        Reason = SystemError(errno);
        return false;
    }
    if (!WriteAll(fd, Bytes) || ::fsync(fd) != 0) {
        Reason = SystemError(errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        Reason = SystemError(errno);
        return false;
    }
    return true;
}

} // namespace

bool WriteWholeFile(const QString &FileName, const QByteArray &Bytes, QString *Reason,
                    const TWholeFileOptions &Options)
{
    QString dummy;
    QString &reason = Reason ? *Reason : dummy;
    QString target = FileName;
    const QFileInfo info(FileName);
    // A link is followed to its file, since a rename onto the link would replace the link itself.
    // A link that leads nowhere is not resolved.
    if (info.isSymLink() && info.exists())
        target = info.canonicalFilePath();
    const QByteArray path = QFile::encodeName(target);
    struct stat old;
    const bool existed = ::stat(path.constData(), &old) == 0 && S_ISREG(old.st_mode);
    // The temporary file lies in the target's folder because rename does not work across file
    // systems. mkstemp fills in the X's and creates it with mode 0600, so others cannot read it
    // while it is written.
    QByteArray temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        reason = SystemError(errno);
        return false;
    }
    // Code is passed by value, so the caller's errno is saved before close and unlink can change
    // it. Used only while fd is still open.
    auto fail = [&](int Code) {
        ::close(fd);
        ::unlink(temp.constData());
        reason = SystemError(Code);
        return false;
    };
    bool owned = true;
    // A refused fchown does no harm when the old file already has this process's effective user
    // and group.
    if (existed && Options.KeepOwner)
        owned = ::fchown(fd, old.st_uid, old.st_gid) == 0 || (old.st_uid == ::geteuid() && old.st_gid == ::getegid());
    mode_t mode = 0;
    if (Options.Private) {
        mode = 0600;
    } else if (existed) {
        mode = old.st_mode & 07777;
    } else if (Options.NewFileMode >= 0) {
        mode = mode_t(Options.NewFileMode);
    } else {
        // The mask can be read only by setting it, so it is put back at once. With a mask of 022 a
        // new file gets 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // Set after fchown, which may clear the set-user-ID and set-group-ID bits.
    if (::fchmod(fd, mode) != 0)
        return fail(errno);
    if (!WriteAll(fd, Bytes))
        return fail(errno);
    // The bytes reach the disk before the rename, so that the name does not come to stand for
    // unwritten content after a crash.
    if (::fsync(fd) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        reason = SystemError(code);
        return false;
    }
    if (!owned) {
        // Renamed into place the file would change hands.
        ::unlink(temp.constData());
        if (Options.InPlaceWhenPinned)
            return RewriteInPlace(path, Bytes, reason);
        reason = SystemError(EPERM);
        return false;
    }
    if (::rename(temp.constData(), path.constData()) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        // EBUSY or EXDEV can mean that the target is itself a mount point: it can be written but
        // not replaced.
        if (Options.InPlaceWhenPinned && existed && (code == EBUSY || code == EXDEV))
            return RewriteInPlace(path, Bytes, reason);
        reason = SystemError(code);
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    // The new file is already in place here, so a folder that cannot be opened does not turn the
    // result into a failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

bool OpenPrivateFile(QFile &File, QIODevice::OpenMode Mode)
{
    // An old file keeps its mode when opened: it is narrowed first, so no byte is
    // ever readable by others.
    if (QFileInfo::exists(File.fileName()) && !File.setPermissions(kOwnerOnly))
        return false;
    // The permissions given here apply only to a file that this call creates.
    return File.open(Mode, kOwnerOnly);
}

bool MakeFilePrivate(const QString &FileName)
{
    // Another user's file (a database the engine's user keeps for a group, say) is not
    // this program's to narrow, even when it runs as root.
    const QByteArray path = QFile::encodeName(FileName);
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        return false;
    // True here means that nothing was to be done, not that the file is private.
    if (st.st_uid != ::geteuid())
        return true;
    // Only taken away from the group and the others: a file its owner made read-only
    // stays read-only (the owner's own bits are never added to).
    const mode_t narrowed = st.st_mode & 0700;
    // Mode 0640 becomes 0600 and 0440 becomes 0400; special bits are dropped as well.
    if ((st.st_mode & 07777) == narrowed)
        return true;
    return ::chmod(path.constData(), narrowed) == 0;
}

bool ForceProgramTempFolder(QString *Reason)
{
    QString folder = GetProgramTempFolder();
    folder.chop(1);
    return ForcePrivateFolder(folder, Reason);
}

bool ForcePrivateFolder(const QString &Folder, QString *Reason)
{
    const QString folder = QDir::cleanPath(Folder);
    auto refuse = [&](const QString &Why) {
        if (Reason)
            *Reason = Why;
        return false;
    };
    if (!ForceFolder(QFileInfo(folder).absolutePath()))
        return refuse(QStringLiteral("%1: the folder cannot be made").arg(QFileInfo(folder).absolutePath()));
    const QByteArray path = QFile::encodeName(folder);
    // Created with 0700 at once, so the folder is never open to others in between. One that
    // already exists goes on to the checks below.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return refuse(QStringLiteral("%1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
    // Checked on the folder opened, not on its name: what is narrowed is what was checked.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
    if (fd < 0)
        return refuse(QStringLiteral("%1: not a folder of this user's").arg(folder));
    struct stat st;
    const bool own = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
    // The mode is touched only when the folder is this user's, and only when it is not 0700
    // already.
    const bool narrowed = own && ((st.st_mode & 07777) == 0700 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    if (!own)
        return refuse(QStringLiteral("%1 belongs to another user: it is not used").arg(folder));
    if (!narrowed)
        return refuse(QStringLiteral("%1: cannot be made private").arg(folder));
    return true;
}
