/*
 * Ties an approval to a file's path and content by turning both into one text line. Approving
 * stores that line and checking rebuilds it and looks for an exact match, so a changed byte or a
 * moved file ends the approval.
 */
#include "shell/StartupProgram.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/vykFileWrite.h"
#include "core/vykPlatform.h"
#include "core/vykUtils.h"

namespace {

// "<sha256 hex>\t<absolute path>", or empty when the file cannot be read.
QByteArray approvalLine(const QString &Path)
{
    const QString absolute = QFileInfo(Path).absoluteFilePath();
    QFile f(absolute);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return QByteArray();
    return hash.result().toHex() + '\t' + absolute.toUtf8();
}

QList<QByteArray> approvals()
{
    QFile f(StartupApprovalsFile());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = f.readAll().split('\n');
    for (QByteArray &l : lines)
        l = l.trimmed();
    return lines;
}

} // namespace

QString StartupApprovalsFile()
{
    return JoinPath(CommonAppDataFolder(), QStringLiteral("Orvel/VykApproved/startup-programs"));
}

bool IsStartupProgramApproved(const QString &Path)
{
    const QByteArray line = approvalLine(Path);
    // The empty test matters: the file ends with a newline, so splitting "a\n" yields "a" and an
    // empty entry, which an unreadable program's empty line would match.
    return !line.isEmpty() && approvals().contains(line);
}

bool ApproveStartupProgram(const QString &Path)
{
    const QByteArray line = approvalLine(Path);
    if (line.isEmpty())
        return false;
    QList<QByteArray> lines = approvals();
    if (lines.contains(line))
        return true;
    // Keeps the tab in front of the path, so approving /x/app replaces the older hash of /x/app
    // but leaves an entry for /opt/x/app alone.
    const QByteArray path = line.mid(line.indexOf('\t'));
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&](const QByteArray &l) { return l.isEmpty() || l.endsWith(path); }),
                lines.end());
    lines << line;
    QDir().mkpath(QFileInfo(StartupApprovalsFile()).absolutePath());
    TWholeFileOptions options;
    options.Private = true;
    return WriteWholeFile(StartupApprovalsFile(), lines.join('\n') + '\n', nullptr, options);
}
