#include "PelorusStation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <archive.h>
#include <archive_entry.h>

namespace vyktest {

PelorusStation::PelorusStation(int Local, const QString &Lang)
{
    m_hadInstances = qEnvironmentVariableIsSet("VYK_INSTANCE_DIR");
    m_oldInstances = qgetenv("VYK_INSTANCE_DIR");
    qputenv("VYK_INSTANCE_DIR", m_instances.path().toUtf8());
    const QMap<QString, QByteArray> data = OriginalData(Local, Lang);
    for (auto it = data.cbegin(); it != data.cend(); ++it)
        Write(dataFolder() + it.key(), it.value());
    QDir().mkpath(toolFolder());
    // The installed program: a real program of this platform.
    QFile::copy(QStringLiteral("/bin/true"), installedProgram());
}

PelorusStation::~PelorusStation()
{
    if (m_hadInstances)
        qputenv("VYK_INSTANCE_DIR", m_oldInstances);
    else
        qunsetenv("VYK_INSTANCE_DIR");
}

QString PelorusStation::dataFolder() const
{
    return common() + QStringLiteral("/Orvel/Vyk/");
}

QString PelorusStation::backupFolder() const
{
    return common() + QStringLiteral("/Orvel/Vyk_Backup/");
}

QString PelorusStation::tempFolder() const
{
    return common() + QStringLiteral("/Orvel/TmpBackup/");
}

QString PelorusStation::toolFolder() const
{
    return programs.path() + QStringLiteral("/Pelorus");
}

QString PelorusStation::installedProgram() const
{
    return programs.path() + QStringLiteral("/Vyk");
}

QMap<QString, QByteArray> PelorusStation::OriginalData(int Local, const QString &Lang)
{
    return {
        {QStringLiteral("config/conf.ini"),
         QByteArray("\xEF\xBB\xBF")
             + QStringLiteral("[DataBase]\r\nLocal=%1\r\n\r\n[Params]\r\nLang=%2\r\n\r\n").arg(Local).arg(Lang).toUtf8()},
        {QStringLiteral("DB/VYK.FDB"), QByteArray(4096, 'D')},
        {QStringLiteral("DB/notes.txt"), "database notes"},
        {QStringLiteral("FBK/vyk_backup.fdb"), "safety copy"},
        {QStringLiteral("printer/ticket.tinf"), "ticket template"},
        {QStringLiteral("Zażółć.txt"), "Polish name"},
    };
}

QMap<QString, QByteArray> PelorusStation::Tree(const QString &Folder)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(Folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        tree.insert(QDir(Folder).relativeFilePath(it.filePath()), Read(it.filePath()));
    }
    return tree;
}

void PelorusStation::Write(const QString &File, const QByteArray &Bytes)
{
    QDir().mkpath(QFileInfo(File).absolutePath());
    QFile f(File);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(Bytes);
}

QByteArray PelorusStation::Read(const QString &File)
{
    QFile f(File);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList SevenZipPaths(const QString &Archive)
{
    QProcess p;
    p.start(QStringLiteral("7z"), {QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-t7z"), Archive});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QStringList paths;
    bool inEntries = false;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (l.startsWith(QLatin1String("----------")))
            inEntries = true;
        else if (inEntries && l.startsWith(QLatin1String("Path = ")))
            paths << l.mid(7);
    }
    paths.sort();
    return paths;
}

bool SevenZipAdd(const QString &Archive, const QString &Folder)
{
    QProcess p;
    p.setWorkingDirectory(Folder);
    p.start(QStringLiteral("7z"), {QStringLiteral("a"), QStringLiteral("-t7z"), Archive, QStringLiteral("Backup")});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool CraftArchive(const QString &Archive, const std::vector<TCraftedEntry> &Entries)
{
    archive *a = archive_write_new();
    bool ok = archive_write_set_format_7zip(a) == ARCHIVE_OK
              && archive_write_open_filename(a, QFile::encodeName(Archive).constData()) == ARCHIVE_OK;
    for (const TCraftedEntry &c : Entries) {
        if (!ok)
            break;
        archive_entry *e = archive_entry_new();
        archive_entry_set_pathname(e, c.Path.constData());
        switch (c.Kind) {
        case TCraftedEntry::File:
            archive_entry_set_filetype(e, AE_IFREG);
            archive_entry_set_perm(e, 0644);
            archive_entry_set_size(e, c.Content.size());
            break;
        case TCraftedEntry::Folder:
            archive_entry_set_filetype(e, AE_IFDIR);
            archive_entry_set_perm(e, 0755);
            break;
        case TCraftedEntry::SymLink:
            archive_entry_set_filetype(e, AE_IFLNK);
            archive_entry_set_perm(e, 0777);
            archive_entry_set_symlink(e, c.Content.constData());
            break;
        case TCraftedEntry::HardLink:
            archive_entry_set_filetype(e, AE_IFREG);
            archive_entry_set_perm(e, 0644);
            archive_entry_set_hardlink(e, c.Content.constData());
            break;
        }
        ok = archive_write_header(a, e) == ARCHIVE_OK;
        if (ok && c.Kind == TCraftedEntry::File && !c.Content.isEmpty())
            ok = archive_write_data(a, c.Content.constData(), size_t(c.Content.size())) == c.Content.size();
        archive_entry_free(e);
    }
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

} // namespace vyktest
