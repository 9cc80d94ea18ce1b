#include "shell/SingleInstance.h"

#include "core/vykFileWrite.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace {

// The running copy answers one byte once it holds the whole block, so a later
// start ends only after its command line arrived.
constexpr char kAck = '\x06';

} // namespace

TSingleInstance::TSingleInstance(const QString &Identifier, QObject *Parent)
    : QObject(Parent), m_identifier(Identifier)
{
}

TSingleInstance::~TSingleInstance()
{
    if (m_server) {
        m_server->close();
        QLocalServer::removeServer(ServerPath());
    }
    if (m_lock)
        m_lock->unlock();
}

QString TSingleInstance::InstanceFolder()
{
    const QString own = qEnvironmentVariable("VYK_INSTANCE_DIR");
    if (!own.isEmpty())
        return QDir::cleanPath(own);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Another account can make the shared temporary folder's run-time name first (Qt
    // then gives none): the user's own cache folder is used instead.
    if (folder.isEmpty())
        folder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                     .filePath(QStringLiteral("Vyk/run"));
    return QDir::cleanPath(folder);
}

qint64 TSingleInstance::Holder(const QString &Identifier, bool *OtherMachine)
{
    if (OtherMachine)
        *OtherMachine = false;
    const QString path = QDir(InstanceFolder()).filePath(Identifier + QStringLiteral(".lock"));
    if (!QFileInfo::exists(path))
        return 0;
    QLockFile lock(path);
    qint64 pid = 0;
    QString host;
    QString app;
    if (!lock.getLockInfo(&pid, &host, &app) || pid <= 0)
        return 0;
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
        if (OtherMachine)
            *OtherMachine = true; // another machine's copy on a shared folder: taken as running
        return pid;
    }
    // The lock of a copy that died stays behind until the next start clears it.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM ? pid : 0;
}

bool TSingleInstance::IsHeld(const QString &Identifier) { return Holder(Identifier) > 0; }

QString TSingleInstance::LockFilePath() const
{
    return QDir(InstanceFolder()).filePath(m_identifier + QStringLiteral(".lock"));
}

QString TSingleInstance::ServerPath() const
{
    return QDir(InstanceFolder()).filePath(m_identifier + QStringLiteral(".sock"));
}

QByteArray TSingleInstance::BuildCommandBlock(const QStringList &Arguments)
{
    QString text;
    for (const QString &a : Arguments)
        text += a + QStringLiteral("\r\n");
    if (text.size() > CmdLineMaxChars)
        text.truncate(CmdLineMaxChars);
    QByteArray block(CmdLineBlockSize, '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        block[2 * i] = char(c & 0xFF);
        block[2 * i + 1] = char(c >> 8);
    }
    return block;
}

QString TSingleInstance::ReadCommandBlock(const QByteArray &Block)
{
    QString text;
    for (qsizetype i = 0; i + 1 < Block.size(); i += 2) {
        const char16_t c = char16_t(quint8(Block[i]) | (quint8(Block[i + 1]) << 8));
        if (c == 0)
            break;
        text.append(QChar(c));
    }
    return text;
}

QStringList TSingleInstance::SplitCommandLine(const QString &Text)
{
    QStringList args = Text.split(QStringLiteral("\r\n"));
    // The last argument's CR LF leaves one empty piece; a cut text leaves a part.
    if (!args.isEmpty() && args.last().isEmpty())
        args.removeLast();
    return args;
}

bool TSingleInstance::Initialize(const QStringList &Arguments)
{
    if (m_decided)
        return m_first;
    const QString folder = InstanceFolder();
    QString why;
    if (!ForcePrivateFolder(folder, &why))
        throw std::runtime_error(("The instance folder cannot be used: " + why).toStdString());

    m_lock = std::make_unique<QLockFile>(LockFilePath());
    // A copy may run for months: only a lock whose process is gone is stale.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        switch (m_lock->error()) {
        case QLockFile::LockFailedError:
            m_decided = true;
            m_first = false;
            m_lock.reset();
            HandOver(Arguments);
            return false;
        case QLockFile::PermissionError:
            throw std::runtime_error(("Cannot write the instance lock in " + folder).toStdString());
        default:
            // Runs unguarded rather than not at all.
            m_errors |= ErrLockFailed;
            m_lock.reset();
            break;
        }
    }
    m_decided = true;
    m_first = true;

    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock is ours, so a socket file left here belongs to a copy that died.
    QLocalServer::removeServer(ServerPath());
    if (!m_server->listen(ServerPath())) {
        qWarning("Single-instance guard: cannot listen on %s: %s", qPrintable(ServerPath()),
                 qPrintable(m_server->errorString()));
        m_errors |= ErrListenFailed;
        delete m_server;
        m_server = nullptr;
        return true;
    }
    connect(m_server, &QLocalServer::newConnection, this, &TSingleInstance::AcceptConnection);
    return true;
}

void TSingleInstance::SetMainWindow(QWidget *Window) { m_mainWindow = Window; }

void TSingleInstance::AcceptConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadBlock(socket); });
        ReadBlock(socket);
    }
}

void TSingleInstance::ReadBlock(QLocalSocket *Socket)
{
    if (Socket->property("vykDone").toBool()) {
        Socket->readAll();
        return;
    }
    if (Socket->bytesAvailable() < CmdLineBlockSize)
        return;
    const QByteArray block = Socket->read(CmdLineBlockSize);
    Socket->setProperty("vykDone", true);
    Socket->write(&kAck, 1);
    Socket->flush();
    m_lastCommandLine = ReadCommandBlock(block);
    BringToFront();
    Q_EMIT NewInstance(SplitCommandLine(m_lastCommandLine));
}

void TSingleInstance::BringToFront()
{
    QList<QWidget *> windows;
    if (m_mainWindow)
        windows.append(m_mainWindow.data());
    else if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() || w->isMinimized())
                windows.append(w);
    for (QWidget *w : windows) {
        // Minimised and restored, which brings it in front of the other programs.
        w->showMinimized();
        w->showNormal();
        w->raise();
        w->activateWindow();
    }
}

bool TSingleInstance::HandOver(const QStringList &Arguments)
{
    const QByteArray block = BuildCommandBlock(Arguments);
    // The running copy may have taken the lock a moment ago and not listen yet.
    QDeadlineTimer deadline(HandOverTimeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(ServerPath());
        if (socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime())))) {
            socket.write(block);
            while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime()))))
                ;
            const bool acked = socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())))
                               && socket.read(1) == QByteArray(1, kAck);
            socket.disconnectFromServer();
            return acked;
        }
        QThread::msleep(50);
    }
    qWarning("Single-instance guard: the running copy of %s does not answer", qPrintable(m_identifier));
    return false;
}
