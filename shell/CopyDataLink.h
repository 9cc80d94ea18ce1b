#pragma once
// Short records handed from one station program to another's window, in the
// shape the programs have always exchanged: a data kind, a byte count and the
// bytes. A window that takes such records listens on a local socket named by its
// window class and caption (in the instance folder of the single-instance guard);
// on the socket each record is its kind and its byte count, each four bytes
// little-endian, followed by that many bytes. Nothing is answered.

#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

struct TCopyDataRecord
{
    quint32 Kind = 0;  // the data kind the receiver tells records apart by
    QByteArray Data;   // byte count = Data.size()
};

// Largest record a receiver takes; a longer one closes its connection.
constexpr qint64 CopyDataMaxBytes = 64 * 1024;

// The socket of the window with that class and caption.
QString CopyDataServerPath(const QString &WindowClass, const QString &Caption);
// The id the station's programs agree on for a message registered under Name
// (the range the desktop gives registered messages, 0xC000..0xFFFF).
quint32 RegisteredMessageId(const QString &Name);

// The record as it travels on the socket.
QByteArray EncodeCopyData(const TCopyDataRecord &Record);
// Takes every whole record off the front of Buffer. False when the buffer holds a
// record larger than CopyDataMaxBytes (the sender is not one of ours).
bool DecodeCopyData(QByteArray &Buffer, QList<TCopyDataRecord> &Records);

// UTF-16 (little-endian) text with its terminating zero, and back up to the
// first zero character; a last odd byte is ignored.
QByteArray Utf16WithZero(const QString &Text);
QString Utf16UpToZero(const QByteArray &Data);

// Whether the window is there: its socket takes a connection at once.
bool CopyDataWindowExists(const QString &WindowClass, const QString &Caption);
// Sends one record to the window and returns when the bytes are handed over;
// false when the window is not there. Waits at most TimeoutMs.
bool SendCopyData(const QString &WindowClass, const QString &Caption, const TCopyDataRecord &Record,
                  int TimeoutMs = 500);

// The receiving end of a window: listens under its class and caption and raises
// CopyDataReceived for each record, on the main thread.
class TCopyDataReceiver : public QObject
{
    Q_OBJECT
public:
    TCopyDataReceiver(const QString &WindowClass, const QString &Caption, QObject *Parent = nullptr);
    ~TCopyDataReceiver() override;

    // Starts listening; a socket left behind by a window that died is taken over,
    // so only a program that holds its single-instance guard should call it.
    bool Listen();
    bool IsListening() const;
    QString ServerPath() const { return m_path; }

Q_SIGNALS:
    void CopyDataReceived(quint32 Kind, const QByteArray &Data);

private:
    void Accept();
    void Read(QLocalSocket *Socket);

    QString m_path;
    QLocalServer *m_server = nullptr;
};
