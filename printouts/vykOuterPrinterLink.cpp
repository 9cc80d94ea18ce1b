/*
 * Drives one ticket job at a time over a serial port or a TCP socket, without blocking the caller.
 * SendData stores the ticket and starts two timers: the send timer runs Tick, which either asks
 * for the status or writes a copy, and the job timer limits the whole job. Received collects the
 * replies and clears m_statusNeeded, which lets the next Tick write. After the last copy the link
 * stays open for the idle time, so a following job can reuse it.
 */
#include "printouts/vykOuterPrinterLink.h"

#include "core/vykStationSlot.h"

#include <QSerialPort>
#include <QTcpSocket>

TStationSlot<std::function<QByteArray(int WeighingId)>> TOuterPrinterLink::TicketBuilder{"TOuterPrinterLink.TicketBuilder"};

// The sum starts at 1, so 0 stays free for "no valid reply". With s1 = 04 and s2, s3 zero it gives
// 1 + 4 = 5, which counts as ready; s1 = 05 gives 6, which does not. The largest sum is 62, and
// the sixth byte is not read.
quint8 DecodeOuterPrinterStatus(const QByteArray &r)
{
    if (r.size() != 6 || quint8(r[0]) != 0x10 || quint8(r[1]) != 0x0F)
        return 0;
    const quint8 s1 = quint8(r[2]), s2 = quint8(r[3]), s3 = quint8(r[4]);
    int code = 1;
    if (s1 & 0x01)
        code += 1;
    if (s1 & 0x04)
        code += 4;
    if (s1 & 0x20)
        code += 8;
    if (s2 & 0x03)
        code += 16;
    if (s3 & 0xC0)
        code += 32;
    return quint8(code);
}

bool IsOuterPrinterReady(quint8 s) { return s == 1 || s == 5; }

int OuterPrinterBaudRate(int i)
{
    // Index 0 ("Custom", the default) is the port's own custom speed, which nothing sets
    // for these printers: 9600. An index outside the list (only by editing the file)
    // takes the same.
    static const int rates[] = {9600, 110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000};
    return i >= 0 && i < int(std::size(rates)) ? rates[i] : rates[0];
}

TOuterPrinterLink::TOuterPrinterLink(TOuterPrinter &s, QObject *parent) : QObject(parent), m_settings(s)
{
    m_socket = new QTcpSocket(this);
    m_serial = new QSerialPort(this);
    m_sendTimer.setSingleShot(true);
    m_idleTimer.setSingleShot(true);
    m_jobTimer.setSingleShot(true);
    connect(&m_sendTimer, &QTimer::timeout, this, &TOuterPrinterLink::Tick);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] { Disconnect(); });
    connect(&m_jobTimer, &QTimer::timeout, this, [this] {
        // Read before Disconnect, which clears m_pending; afterwards each timeout would look like
        // an empty ticket.
        const bool empty = m_pending.isEmpty();
        Disconnect();
        Q_EMIT JobFailed(empty ? QStringLiteral("empty ticket") : QStringLiteral("printer not ready"));
    });
    connect(m_socket, &QTcpSocket::readyRead, this, [this] { Received(m_socket->readAll()); });
    connect(m_serial, &QSerialPort::readyRead, this, [this] { Received(m_serial->readAll()); });
}

// The socket and the port are children of this object, deleted only later by QObject's destructor,
// so Disconnect can still use them.
TOuterPrinterLink::~TOuterPrinterLink() { Disconnect(); }

bool TOuterPrinterLink::IsLinkUp() const
{
    return m_settings.ComPortCom ? m_serial->isOpen() : m_socket->state() == QAbstractSocket::ConnectedState;
}

// For TCP, true means only that connecting has begun or the link is already up; the first Tick
// finds out whether it succeeded.
bool TOuterPrinterLink::Connect()
{
    // Without this, an idle time left running by the previous job could close the link in the
    // middle of the new one.
    m_idleTimer.stop();
    if (m_settings.ComPortCom) {
        if (m_serial->isOpen())
            return true;
        if (m_settings.Com.trimmed().isEmpty())
            return false;
        m_serial->setPortName(m_settings.Com.trimmed());
        m_serial->setBaudRate(OuterPrinterBaudRate(m_settings.BautRateIndex));
        m_serial->setDataBits(QSerialPort::Data8);
        m_serial->setParity(QSerialPort::NoParity);
        m_serial->setStopBits(QSerialPort::OneStop);
        m_serial->setFlowControl(QSerialPort::NoFlowControl);
        return m_serial->open(QIODevice::ReadWrite);
    }
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        return true;
    const QString host = m_settings.EthernetIP.trimmed();
    bool ok = false;
    const int port = m_settings.EthernetPort.trimmed().toInt(&ok);
    if (host.isEmpty() || !ok || port <= 0 || port > 65535)
        return false;
    // Drops an attempt still in progress, since connectToHost needs an unconnected socket.
    m_socket->abort();
    m_socket->connectToHost(host, quint16(port));
    return true;
}

// False means no job was started and no signal will follow. A call during a running job replaces
// it, because the ticket, the counters and both timers start afresh.
bool TOuterPrinterLink::SendData(const QByteArray &ticket)
{
    if (!Connect())
        return false;
    m_statusNeeded = true;
    m_status = 0;
    m_pending = ticket;
    m_attempt = 1;
    m_copiesSent = 0;
    // The first Tick comes after a second, which is the time a new TCP connection has to come up
    // before the job fails with "link down".
    m_sendTimer.start(1000);
    m_jobTimer.start(JobTimeLimitMs);
    return true;
}

bool TOuterPrinterLink::PrintTicket(int WeighingId)
{
    const QByteArray ticket = TicketBuilder ? TicketBuilder(WeighingId) : QByteArray();
    return SendData(ticket);
}

void TOuterPrinterLink::Write(const QByteArray &b)
{
    if (m_settings.ComPortCom)
        m_serial->write(b);
    else
        m_socket->write(b);
}

// With PrintCopyNbr = 2 and a printer that is ready at once, the ticks go: ask, write (m_attempt
// 2), pause, ask, write (m_attempt 3), JobDone.
void TOuterPrinterLink::Tick()
{
    int next = 500;
    // Received matches a reply from the first byte of the buffer, so leftovers must go before the
    // next question.
    m_buffer.clear();
    if (IsLinkUp()) {
        // An empty ticket is never written: the ticks keep asking until the job timer ends the
        // job.
        if (m_statusNeeded || m_pending.isEmpty()) {
            Write(QByteArray("\x10\x04\x14", 3));
        } else {
            ++m_attempt;
            next = CopyPauseMs;
            m_statusNeeded = true;
            Write(m_pending);
            ++m_copiesSent;
        }
    } else {
        // Puts the counter past the limit, so the branch below ends the job at once.
        m_attempt = m_settings.PrintCopyNbr + 1;
    }
    if (m_settings.PrintCopyNbr < m_attempt) {
        const bool done = m_copiesSent >= m_settings.PrintCopyNbr && m_copiesSent > 0;
        m_pending.clear();
        m_jobTimer.stop();
        // The send timer is not restarted here, so the ticks stop and only the idle timer runs on.
        m_idleTimer.start(IdleMs);
        if (done)
            Q_EMIT JobDone();
        else
            Q_EMIT JobFailed(QStringLiteral("link down"));
    } else {
        m_sendTimer.start(next);
    }
}

void TOuterPrinterLink::Received(const QByteArray &bytes)
{
    m_buffer += bytes;
    // A reply may arrive in pieces, so nothing is decoded until six bytes are there. A reply that
    // is not ready leaves m_statusNeeded set, and Tick asks again after 500 ms.
    if (m_buffer.size() == 6 && quint8(m_buffer[0]) == 0x10 && quint8(m_buffer[1]) == 0x0F) {
        m_status = DecodeOuterPrinterStatus(m_buffer);
        if (IsOuterPrinterReady(m_status))
            m_statusNeeded = false;
    }
    if (m_buffer.size() > 20)
        m_buffer.clear();
}

void TOuterPrinterLink::Disconnect()
{
    m_pending.clear();
    m_status = 0;
    m_idleTimer.stop();
    m_sendTimer.stop();
    m_jobTimer.stop();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    if (m_serial->isOpen())
        m_serial->close();
}
