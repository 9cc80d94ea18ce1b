/*
 * Packs one file into a 7z archive beside it and unpacks the first regular file of such an
 * archive, through a libarchive that is loaded at run time. Both methods get the function table
 * first and give up with a message if it is absent, then stream the data in blocks. They return
 * the path of the new file, or an empty string with the reason in Error. Failures go through Fail,
 * and the handles are freed by their smart pointers on every way out.
 */
#include "waste/uZipHelper.h"

#include <QFile>
#include <QFileInfo>

#include "core/ArchiveLibrary.h"
#include "core/vykUtf8Locale.h"

#include <memory>

namespace {

// Frees through the loaded table, as do the two deleters below. Reading and writing handles have
// separate types because each needs its own free function.
struct TWriteFree
{
    void operator()(archive *a) const { ArchiveApi()->archive_write_free(a); }
};
struct TReadFree
{
    void operator()(archive *a) const { ArchiveApi()->archive_read_free(a); }
};
struct TEntryFree
{
    void operator()(archive_entry *e) const { ArchiveApi()->archive_entry_free(e); }
};

// The deleters and Reason run only once the library is loaded.
QString Reason(archive *a)
{
    // The text belongs to the handle, so it is copied into a QString while the handle still lives.
    const TArchiveApi *api = ArchiveApi();
    const char *e = api->archive_error_string(a);
    return e ? QString::fromLocal8Bit(e) : QStringLiteral("błąd archiwum %1").arg(api->archive_errno(a));
}

QString LibraryMissing(const QString &Why)
{
    return QStringLiteral("Nie można wczytać biblioteki archiwów: %1").arg(Why);
}

// Stores the reason if the caller wants it, removes the half-written Target and returns the empty
// string that means failure. Callers pass an empty Target when they have no output of their own to
// delete.
QString Fail(QString *Error, const QString &Why, const QString &Target)
{
    if (Error)
        *Error = Why;
    if (!Target.isEmpty())
        QFile::remove(Target);
    return QString();
}

} // namespace

QString TZipHelper::Pack(const QString &FileName, QString *Error)
{
    // Opened before anything else, so an unreadable source leaves an earlier archive untouched.
    QFile in(FileName);
    if (!in.open(QIODevice::ReadOnly))
        return Fail(Error, QStringLiteral("Nie można odczytać pliku %1").arg(FileName), QString());
    QString why;
    const TArchiveApi *api = ArchiveApi(&why);
    if (!api)
        return Fail(Error, LibraryMissing(why), QString());
    const QString target = FileName + QStringLiteral(".7z");
    QFile::remove(target);
    const TUtf8ThreadLocale utf8Names; // the file's Polish name whatever the locale
    // Declared after utf8Names and therefore destroyed before it.
    std::unique_ptr<archive, TWriteFree> a(api->archive_write_new());
    // The order is fixed: the format has to be set before its option, and both before the file is
    // opened. The chain stops at the first failure, so Reason reports that one.
    if (api->archive_write_set_format_7zip(a.get()) != ARCHIVE_OK
        || api->archive_write_set_format_option(a.get(), "7zip", "compression-level", "3") != ARCHIVE_OK
        || api->archive_write_open_filename(a.get(), QFile::encodeName(target).constData()) != ARCHIVE_OK)
        return Fail(Error, Reason(a.get()), target);
    std::unique_ptr<archive_entry, TEntryFree> e(api->archive_entry_new());
    const QFileInfo info(FileName);
    // Stores the bare file name without its folder.
    api->archive_entry_set_pathname_utf8(e.get(), info.fileName().toUtf8().constData());
    api->archive_entry_set_filetype(e.get(), AE_IFREG);
    api->archive_entry_set_perm(e.get(), 0644);
    api->archive_entry_set_size(e.get(), info.size());
    api->archive_entry_set_mtime(e.get(), info.lastModified().toSecsSinceEpoch(), 0);
    if (api->archive_write_header(a.get(), e.get()) != ARCHIVE_OK)
        return Fail(Error, Reason(a.get()), target);
    while (!in.atEnd()) {
        const QByteArray block = in.read(256 * 1024);
        // An empty block alone is no error, so the state of the file decides.
        if (block.isEmpty() && in.error() != QFile::NoError)
            return Fail(Error, in.errorString(), target);
        if (api->archive_write_data(a.get(), block.constData(), size_t(block.size())) < 0)
            return Fail(Error, Reason(a.get()), target);
    }
    // The 7z writer completes the archive on closing. Done explicitly, because a failure inside
    // the deleter would go unnoticed.
    if (api->archive_write_close(a.get()) != ARCHIVE_OK)
        return Fail(Error, Reason(a.get()), target);
    return QFileInfo::exists(target) ? target : Fail(Error, QStringLiteral("Nie utworzono pliku %1").arg(target), QString());
}

// Writes to the archive's name with .7unzip added, replacing a file already there; further entries
// of the archive are ignored.
QString TZipHelper::Unpack(const QString &FileName, QString *Error)
{
    QString why;
    const TArchiveApi *api = ArchiveApi(&why);
    if (!api)
        return Fail(Error, LibraryMissing(why), QString());
    const QString target = FileName + QStringLiteral(".7unzip");
    QFile::remove(target);
    const TUtf8ThreadLocale utf8Names;
    std::unique_ptr<archive, TReadFree> r(api->archive_read_new());
    api->archive_read_support_format_7zip(r.get());
    if (api->archive_read_open_filename(r.get(), QFile::encodeName(FileName).constData(), 64 * 1024) != ARCHIVE_OK)
        return Fail(Error, Reason(r.get()), QString());
    archive_entry *entry = nullptr;
    for (;;) {
        const int rc = api->archive_read_next_header(r.get(), &entry);
        if (rc == ARCHIVE_EOF)
            return Fail(Error, QStringLiteral("Archiwum nie zawiera pliku"), QString());
        // A warning still delivers a usable entry, so it does not stop the unpacking.
        if (rc != ARCHIVE_OK && rc != ARCHIVE_WARN)
            return Fail(Error, Reason(r.get()), QString());
        if (api->archive_entry_filetype(entry) == AE_IFREG)
            break;
        // Folders and other special entries are passed over until a regular file comes.
        api->archive_read_data_skip(r.get());
    }
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return Fail(Error, QStringLiteral("Nie można zapisać pliku %1").arg(target), QString());
    char block[64 * 1024];
    for (;;) {
        // Zero marks the end of the entry, a negative number an error.
        const la_ssize_t n = api->archive_read_data(r.get(), block, sizeof block);
        if (n == 0)
            break;
        if (n < 0) {
            // Closed before Fail removes it, since some systems refuse to delete an open file.
            out.close();
            return Fail(Error, Reason(r.get()), target);
        }
        if (out.write(block, n) != n) {
            out.close();
            return Fail(Error, out.errorString(), target);
        }
    }
    out.close();
    return target;
}
