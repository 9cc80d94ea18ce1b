#include "tools/hostsinstaller/uHostsFiles.h"

#include "core/vykFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

QString SystemError(int Code)
{
    return QString::fromLocal8Bit(std::strerror(Code));
}

// A file read as lines without their ends, and the line end it uses.
struct TLineFile
{
    std::vector<QByteArray> Lines;
    QByteArray LineEnd = "\n";
};

bool ReadLines(const QString &FileName, TLineFile &File, QString *Error)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly)) {
        if (Error)
            *Error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (Error)
            *Error = f.errorString();
        return false;
    }
    if (bytes.contains("\r\n"))
        File.LineEnd = "\r\n";
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0)
            end = bytes.size();
        QByteArray line = bytes.mid(pos, end - pos);
        if (line.endsWith('\r'))
            line.chop(1);
        File.Lines.push_back(line);
        pos = end + 1;
    }
    return true;
}

QByteArray JoinLines(const TLineFile &File)
{
    QByteArray out;
    for (const QByteArray &l : File.Lines)
        out += l + File.LineEnd;
    return out;
}

void DropTrailingEmptyLines(TLineFile &File)
{
    while (!File.Lines.empty() && File.Lines.back().trimmed().isEmpty())
        File.Lines.pop_back();
}

// The fields of a line before its comment, with where each starts and ends.
struct TField
{
    QByteArray Text;
    qsizetype Begin;
    qsizetype End;
};

std::vector<TField> Fields(const QByteArray &Line)
{
    std::vector<TField> out;
    qsizetype end = Line.indexOf('#');
    if (end < 0)
        end = Line.size();
    qsizetype i = 0;
    while (i < end) {
        while (i < end && (Line[i] == ' ' || Line[i] == '\t'))
            ++i;
        const qsizetype b = i;
        while (i < end && Line[i] != ' ' && Line[i] != '\t')
            ++i;
        if (i > b)
            out.push_back({Line.mid(b, i - b), b, i});
    }
    return out;
}

bool SameText(const QByteArray &A, const QByteArray &B)
{
    return A.toLower() == B.toLower();
}

QByteArray Bytes(const QString &Text)
{
    return Text.toLocal8Bit();
}

// Reads the file, lets Change edit its lines and writes the result back.
bool EditFile(const QString &FileName, const std::function<void(TLineFile &)> &Change, QString *Error)
{
    TLineFile file;
    if (!ReadLines(FileName, file, Error))
        return false;
    Change(file);
    return ReplaceHostsFile(FileName, JoinLines(file), Error);
}

} // namespace

QString HostsFolder()
{
    const QString own = qEnvironmentVariable("VYK_HOSTS_FOLDER");
    return own.isEmpty() ? QStringLiteral("/etc") : QDir::cleanPath(own);
}

QString HostsFilePath()
{
    return QDir(HostsFolder()).filePath(QStringLiteral("hosts"));
}

QString ServicesFilePath()
{
    return QDir(HostsFolder()).filePath(QStringLiteral("services"));
}

QByteArray ServiceLine(const QString &Name, const QString &Port, const QString &Protocol, const QString &Aliases,
                       const QString &Comment)
{
    return Bytes(Name) + "\t\t" + Bytes(Port) + '/' + Bytes(Protocol) + '\t' + Bytes(Aliases) + "\t#" + Bytes(Comment);
}

QByteArray HostLine(const QString &IpAddress, const QString &Name, const QString &Comment)
{
    return Bytes(IpAddress) + '\t' + Bytes(Name) + "\t\t#" + Bytes(Comment);
}

bool ReplaceHostsFile(const QString &FileName, const QByteArray &Bytes, QString *Error)
{
    QString dummy;
    QString &error = Error ? *Error : dummy;
    const QFileInfo info(FileName);
    const QByteArray path = QFile::encodeName(info.exists() ? info.canonicalFilePath() : FileName);
    struct stat old;
    if (::stat(path.constData(), &old) != 0) {
        error = SystemError(errno);
        return false;
    }
    if (!S_ISREG(old.st_mode)) {
        error = QStringLiteral("%1 is not a regular file").arg(FileName);
        return false;
    }
    // A file nobody may write stays read only, also for the administrator.
    if ((old.st_mode & 0222) == 0 || ::access(path.constData(), W_OK) != 0) {
        error = SystemError(EACCES);
        return false;
    }
    TWholeFileOptions options;
    options.KeepOwner = true;
    options.InPlaceWhenPinned = true;
    return WriteWholeFile(FileName, Bytes, &error, options);
}

bool AddService(const QString &Name, const QString &Port, const QString &Protocol, const QString &Aliases,
                const QString &Comment, QString *Error)
{
    const QByteArray name = Bytes(Name);
    const QByteArray protocol = Bytes(Protocol);
    return EditFile(
        ServicesFilePath(),
        [&](TLineFile &file) {
            bool present = false;
            for (const QByteArray &line : file.Lines) {
                const std::vector<TField> f = Fields(line);
                if (f.size() < 2 || !SameText(f[0].Text, name))
                    continue;
                const qsizetype slash = f[1].Text.indexOf('/');
                if (slash >= 0 && SameText(f[1].Text.mid(slash + 1), protocol)) {
                    present = true;
                    break;
                }
            }
            DropTrailingEmptyLines(file);
            if (!present)
                file.Lines.push_back(ServiceLine(Name, Port, Protocol, Aliases, Comment));
        },
        Error);
}

bool RemoveService(const QString &Name, QString *Error)
{
    const QByteArray name = Bytes(Name);
    return EditFile(
        ServicesFilePath(),
        [&](TLineFile &file) {
            std::vector<QByteArray> kept;
            for (QByteArray &line : file.Lines) {
                const std::vector<TField> f = Fields(line);
                if (!f.empty() && SameText(f[0].Text, name))
                    continue;
                kept.push_back(std::move(line));
            }
            file.Lines = std::move(kept);
        },
        Error);
}

bool AddHost(const QString &IpAddress, const QString &Name, const QString &Comment, QString *Error)
{
    const QByteArray ip = Bytes(IpAddress);
    const QByteArray name = Bytes(Name);
    return EditFile(
        HostsFilePath(),
        [&](TLineFile &file) {
            bool present = false;
            for (const QByteArray &line : file.Lines) {
                const std::vector<TField> f = Fields(line);
                if (f.size() < 2 || !SameText(f[0].Text, ip))
                    continue;
                for (size_t i = 1; i < f.size() && !present; ++i)
                    present = SameText(f[i].Text, name);
                if (present)
                    break;
            }
            DropTrailingEmptyLines(file);
            if (!present)
                file.Lines.push_back(HostLine(IpAddress, Name, Comment));
        },
        Error);
}

bool RemoveHost(const QString &Name, QString *Error)
{
    const QByteArray name = Bytes(Name);
    return EditFile(
        HostsFilePath(),
        [&](TLineFile &file) {
            std::vector<QByteArray> kept;
            for (QByteArray &line : file.Lines) {
                const std::vector<TField> f = Fields(line);
                std::vector<size_t> hits;
                for (size_t i = 1; i < f.size(); ++i)
                    if (SameText(f[i].Text, name))
                        hits.push_back(i);
                if (hits.empty()) {
                    kept.push_back(std::move(line));
                    continue;
                }
                if (hits.size() == f.size() - 1)
                    continue; // no other name is left on the line
                // The other names stay: only the name and the blanks before it go.
                for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
                    const TField &field = f[*it];
                    const qsizetype from = f[*it - 1].End;
                    line.remove(from, field.End - from);
                }
                kept.push_back(std::move(line));
            }
            file.Lines = std::move(kept);
        },
        Error);
}
