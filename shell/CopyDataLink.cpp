/*
 * Carries short records between programs over a local socket whose path both ends derive from the
 * same window class and caption. A sender connects, writes one encoded record and disconnects. The
 * receiver must call Listen first; it then keeps the unfinished bytes of each connection on the
 * socket object, decodes whole records as bytes arrive and emits a signal for each.
 */
#include "shell/CopyDataLink.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

#include "shell/SingleInstance.h"

// ASCII letters, digits, '-' and '.' stay and anything else becomes '_', so class "Main" with
// caption "Gate 1" gives "Main-Gate_1.sock".
QString CopyDataServerPath(const QString &WindowClass, const QString &Caption)
{
    QString name = WindowClass + QLatin1Char('-') + Caption;
    for (QChar &c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('.'))
            c = QLatin1Char('_');
    return QDir(TSingleInstance::InstanceFolder()).filePath(name + QStringLiteral(".sock"));
}

quint32 RegisteredMessageId(const QString &Name)
{
    // FNV-1a of the name folded into the registered range: every program that
    // registers the same name gets the same id.
    quint32 h = 2166136261u;
    for (const QChar c : Name) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    // Keeps the low 14 bits and sets the top two of 16: a hash ending in 0x9DC5 gives 0xDDC5.
    return 0xC000u | (h & 0x3FFFu);
}

QByteArray EncodeCopyData(const TCopyDataRecord &Record)
{
    // Kind 1 with three data bytes travels as 01 00 00 00 03 00 00 00 and the three bytes, 11 in
    // all.
    QByteArray out(8, '\0');
    qToLittleEndian<quint32>(Record.Kind, out.data());
    qToLittleEndian<quint32>(quint32(Record.Data.size()), out.data() + 4);
    out += Record.Data;
    return out;
}

bool DecodeCopyData(QByteArray &Buffer, QList<TCopyDataRecord> &Records)
{
    while (Buffer.size() >= 8) {
        const quint32 kind = qFromLittleEndian<quint32>(Buffer.constData());
        const quint32 count = qFromLittleEndian<quint32>(Buffer.constData() + 4);
        // Checked before the body has arrived, so an oversized record is refused on its header
        // alone. Records decoded before it stay in Records.
        if (count > CopyDataMaxBytes)
            return false;
        // An incomplete record stays in Buffer until more bytes are appended.
        if (Buffer.size() < 8 + qsizetype(count))
            break;
        Records.append({kind, Buffer.mid(8, count)});
        Buffer.remove(0, 8 + count);
    }
    return true;
}

QByteArray Utf16WithZero(const QString &Text)
{
    QByteArray out;
    out.reserve(2 * Text.size() + 2);
    for (const QChar c : Text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    out.append(2, '\0');
    return out;
}

QString Utf16UpToZero(const QByteArray &Data)
{
    QString text;
    for (qsizetype i = 0; i + 1 < Data.size(); i += 2) {
        // The quint8 casts stop a byte above 0x7F from being sign-extended into the high half.
        const char16_t c = char16_t(quint8(Data[i]) | (quint8(Data[i + 1]) << 8));
        if (c == 0)
            break;
        text.append(QChar(c));
    }
    return text;
}

bool CopyDataWindowExists(const QString &WindowClass, const QString &Caption)
{
    QLocalSocket socket;
    socket.connectToServer(CopyDataServerPath(WindowClass, Caption));
    const bool there = socket.waitForConnected(250);
    socket.abort();
    return there;
}

bool SendCopyData(const QString &WindowClass, const QString &Caption, const TCopyDataRecord &Record, int TimeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(CopyDataServerPath(WindowClass, Caption));
    if (!socket.waitForConnected(TimeoutMs))
        return false;
    socket.write(EncodeCopyData(Record));
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(TimeoutMs))
            break;
    const bool sent = socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return sent;
}

TCopyDataReceiver::TCopyDataReceiver(const QString &WindowClass, const QString &Caption, QObject *Parent)
    : QObject(Parent), m_path(CopyDataServerPath(WindowClass, Caption))
{
}

TCopyDataReceiver::~TCopyDataReceiver()
{
    // An object that is not listening must leave the path alone, as another program's socket may
    // be there.
    if (m_server && m_server->isListening()) {
        m_server->close();
        QLocalServer::removeServer(m_path);
    }
}

bool TCopyDataReceiver::Listen()
{
    if (IsListening())
        return true;
    QDir().mkpath(QFileInfo(m_path).path());
    delete m_server;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A leftover socket file would make listen fail, so it goes first.
    QLocalServer::removeServer(m_path);
    if (!m_server->listen(m_path)) {
        qWarning("Cannot listen on %s: %s", qPrintable(m_path), qPrintable(m_server->errorString()));
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &TCopyDataReceiver::Accept);
    return true;
}

bool TCopyDataReceiver::IsListening() const { return m_server && m_server->isListening(); }

void TCopyDataReceiver::Accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        // Bytes may have arrived before readyRead was connected, and no signal would announce them
        // again.
        Read(socket);
    }
}

void TCopyDataReceiver::Read(QLocalSocket *Socket)
{
    QByteArray buffer = Socket->property("vykBuffer").toByteArray() + Socket->readAll();
    QList<TCopyDataRecord> records;
    const bool ok = DecodeCopyData(buffer, records);
    // Stored before the signals go out, so a handler that runs an event loop and re-enters Read
    // finds the right remainder.
    Socket->setProperty("vykBuffer", buffer);
    for (const TCopyDataRecord &r : records)
        Q_EMIT CopyDataReceived(r.Kind, r.Data);
    if (!ok) {
        qWarning("Record above %lld bytes on %s: connection closed", qlonglong(CopyDataMaxBytes), qPrintable(m_path));
        Socket->abort();
    }
}
