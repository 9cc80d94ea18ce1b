#pragma once
// What an LCD terminal talks through and what it tells the time by.
//
// ILcdTransport carries the frames: the real one (TLcdLinkTransport) is the
// device link over a serial port or a TCP socket; the tests put a script in its
// place, so a whole dialogue is a list of frames in and frames out.
// ILcdClock gives the dialogue's milliseconds (holds and time limits) and the
// time of day (light and activity windows); the tests set it by hand.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QTime>

#include <functional>
#include <memory>

#include "devices/vykDeviceLink.h"

class ILcdTransport
{
public:
    virtual ~ILcdTransport() = default;

    // Serial (port name, baud rate, two stop bits) or TCP (host, port text).
    virtual void ConfigureSerial(const QString &port, int baudRate, bool twoStopBits) = 0;
    virtual void ConfigureTcp(const QString &host, const QString &port) = 0;
    virtual bool IsTcp() const = 0;
    // Opens the port or starts the connect; problems reported when showErrors.
    // Returns false when a serial port could not be opened.
    virtual bool Open(bool showErrors) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual bool Write(const QByteArray &bytes) = 0;

    // Set by the terminal.
    std::function<void()> OnOpened;               // port opened, socket connected
    std::function<void()> OnClosed;               // port closed or lost, session ended
    std::function<void(const QByteArray &)> OnData;
};

class ILcdClock
{
public:
    virtual ~ILcdClock() = default;
    virtual qint64 ElapsedMs() const = 0; // since the terminal was created
    virtual QTime TimeOfDay() const = 0;
};

// The real clock: a monotonic timer started at creation and the wall clock.
class TLcdSteadyClock : public ILcdClock
{
public:
    TLcdSteadyClock() { m_timer.start(); }
    qint64 ElapsedMs() const override { return m_timer.elapsed(); }
    QTime TimeOfDay() const override { return QTime::currentTime(); }

private:
    QElapsedTimer m_timer;
};

// The device link as a terminal transport.
class TLcdLinkTransport : public ILcdTransport
{
public:
    TLcdLinkTransport();
    ~TLcdLinkTransport() override;
    void ConfigureSerial(const QString &port, int baudRate, bool twoStopBits) override;
    void ConfigureTcp(const QString &host, const QString &port) override;
    bool IsTcp() const override { return m_link.IsTcp(); }
    bool Open(bool showErrors) override;
    void Close() override { m_link.Close(); }
    bool IsOpen() const override { return m_link.IsOpen(); }
    bool Write(const QByteArray &bytes) override { return m_link.Write(bytes); }

    TDeviceLink &Link() { return m_link; }
    // Texts of the opening problems (port name and module number filled in by the caller).
    QString OpenProblemText;

private:
    TDeviceLink m_link;
};
