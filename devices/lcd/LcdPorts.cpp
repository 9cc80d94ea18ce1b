/*
 * Adapts a device link to the terminal's transport interface: link signals are forwarded to
 * whichever callbacks are set when they arrive, and settings and problem texts are handed down to
 * the link.
 */
#include "devices/lcd/LcdPorts.h"

TLcdLinkTransport::TLcdLinkTransport()
{
    // The terminal retries from its own send timer; the link never retries by itself.
    m_link.ReconnectMs = 0;
    m_link.KeepAliveIdleMs = 5000;
    m_link.KeepAliveIntervalMs = 2000;
    QObject::connect(&m_link, &TDeviceLink::Opened, &m_link, [this] {
        if (OnOpened)
            OnOpened();
    });
    QObject::connect(&m_link, &TDeviceLink::Closed, &m_link, [this] {
        if (OnClosed)
            OnClosed();
    });
    QObject::connect(&m_link, &TDeviceLink::DataReceived, &m_link, [this](const QByteArray &chunk) {
        if (OnData)
            OnData(chunk);
    });
}

TLcdLinkTransport::~TLcdLinkTransport()
{
    // m_link is destroyed after this body, so a signal it raised while closing would find no
    // callback to run.
    OnOpened = nullptr;
    OnClosed = nullptr;
    OnData = nullptr;
}

void TLcdLinkTransport::ConfigureSerial(const QString &port, int baudRate, bool twoStopBits)
{
    TSerialSettings s;
    s.PortName = port;
    s.BaudRate = baudRate;
    s.StopBits = twoStopBits ? QSerialPort::TwoStop : QSerialPort::OneStop;
    m_link.SetSerial(s);
}

void TLcdLinkTransport::ConfigureTcp(const QString &host, const QString &port) { m_link.SetTcp(host, port); }

bool TLcdLinkTransport::Open(bool showErrors)
{
    // Both texts are set before opening, so a serial or a connect problem is reported with the
    // same wording.
    m_link.OpenProblemText = OpenProblemText;
    m_link.ConnectProblemText = OpenProblemText;
    m_link.ReportConnectFailures = showErrors;
    return m_link.Open(showErrors);
}
