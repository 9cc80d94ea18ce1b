#pragma once
// Test helpers of the scale link: a host that records what the link hands up,
// a pseudo-terminal pair standing for an indicator's serial line, a socat pair
// that can be unplugged and plugged in again, and a loopback indicator server.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QPointer>

#include <vector>

#include "scale/ScaleHost.h"

namespace vyktest {

struct TReading
{
    int ScaleNo = 0;
    QString WeightText;
    bool Valid = false;
    QString ExtraText;
    int State = 0;
    bool FromRemote = false;
    QString InputStatus;
};

// Records every reading and link problem; installs itself as the host while alive.
class TRecordingHost : public TScaleHost
{
public:
    TRecordingHost();
    ~TRecordingHost() override;
    void DistributeScaleReading(int ScaleNo, const QString &WeightText, bool Valid, const QString &ExtraText,
                                int State, bool FromRemote, const QString &InputStatus) override;
    qint64 GetMsSinceStart() override;
    void ReportLinkProblem(int ScaleNo, const QString &Text) override;
    bool TaringInProgress() override { return Taring; }

    std::vector<TReading> Readings;
    QStringList Problems;
    bool Taring = false;

    void clear()
    {
        Readings.clear();
        Problems.clear();
    }
    int validCount() const;
    int countText(const QString &Text) const;
    const TReading *last() const { return Readings.empty() ? nullptr : &Readings.back(); }
};

// A pseudo-terminal pair: the test writes to the master as the indicator; the
// station opens slavePath() with QSerialPort.
class TPtyPair
{
public:
    TPtyPair();
    ~TPtyPair();
    bool ok() const { return m_master >= 0; }
    QString slavePath() const { return m_slave; }
    void write(const QByteArray &Data);
    // Everything the station sent so far (non-blocking read).
    QByteArray readAvailable();

private:
    int m_master = -1;
    QString m_slave;
};

// A socat pair with fixed link names that can be killed and restarted.
class TSocatPair
{
public:
    explicit TSocatPair(const QString &Folder);
    ~TSocatPair();
    bool start();
    void stop();
    QString indicatorPath() const { return m_dir + QStringLiteral("/indicator"); }
    QString stationPath() const { return m_dir + QStringLiteral("/station"); }

private:
    QString m_dir;
    QProcess m_proc;
};

// A loopback TCP indicator: accepts one station connection at a time.
class TLoopbackIndicator
{
public:
    TLoopbackIndicator();
    bool listen(quint16 Port = 0);
    quint16 port() const { return m_port; }
    // The current connection, or none.
    QTcpSocket *client();
    bool hasClient() { return client() != nullptr; }
    void write(const QByteArray &Data);
    void dropClient();
    void close();
    QByteArray Received;
    int Connections = 0;

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    quint16 m_port = 0;
};

} // namespace vyktest
