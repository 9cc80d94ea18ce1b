#pragma once
#include "core/vykStationSlot.h"
// The link of an outer ticket printer (serial line or TCP): before each copy the
// printer is asked for its full status (10 04 14) and the ticket goes only after a
// ready reply (10 0F s1..s4 decoding to 1 or 5); after the last copy the link stays
// open for an idle time and then closes. A job that cannot finish (an empty ticket,
// a printer that never reports ready) ends after a time limit with an error.

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <functional>

#include "devices/vykOuterPrinter.h"

class QSerialPort;
class QTcpSocket;

// The status code of a full status reply: 0 unless exactly 6 bytes starting 10 0F.
quint8 DecodeOuterPrinterStatus(const QByteArray &Reply);
bool IsOuterPrinterReady(quint8 Status);
// The serial speed of a BautRateIndex (custom, 110 ... 256000): "custom" (index 0) and
// an index outside the list give the port's custom speed, 9600.
int OuterPrinterBaudRate(int Index);

class TOuterPrinterLink : public QObject
{
    Q_OBJECT
public:
    explicit TOuterPrinterLink(TOuterPrinter &Settings, QObject *Parent = nullptr);
    ~TOuterPrinterLink() override;

    bool Connect();
    bool SendData(const QByteArray &Ticket);
    void Disconnect();
    // Builds the ticket of a weighing (the terminal module installs the builder).
    bool PrintTicket(int WeighingId);
    static TStationSlot<std::function<QByteArray(int WeighingId)>> TicketBuilder;

    bool IsLinkUp() const;
    quint8 Status() const { return m_status; }
    int CopiesSent() const { return m_copiesSent; }
    bool Busy() const { return m_sendTimer.isActive(); }

    // Time limit of one job (ms); the tests shorten it.
    int JobTimeLimitMs = 60000;
    int IdleMs = 4000;
    int CopyPauseMs = 4000;

Q_SIGNALS:
    void JobFailed(const QString &Reason);
    void JobDone();

private:
    void Tick();
    void Received(const QByteArray &Bytes);
    void Write(const QByteArray &Bytes);

    TOuterPrinter &m_settings;
    QTcpSocket *m_socket = nullptr;
    QSerialPort *m_serial = nullptr;
    QTimer m_sendTimer;
    QTimer m_idleTimer;
    QTimer m_jobTimer;
    QByteArray m_pending;
    QByteArray m_buffer;
    int m_attempt = 1;
    int m_copiesSent = 0;
    quint8 m_status = 0;
    bool m_statusNeeded = true;
};
