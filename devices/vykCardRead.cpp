#include "devices/vykCardRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/vykPlatform.h"
#include "core/vykUtils.h"

bool TCardReadTrans::Configure(quint8 readerType, bool isTcp, const QString &host, const QString &port,
                               const QString &comPort, int baudRate, bool pcscMode)
{
    if (m_connected)
        return false;
    ReaderKind = readerType;
    IsTcp = isTcp;
    Host = host;
    Port = port;
    ComPort = comPort;
    BaudRate = baudRate;
    PcscMode = pcscMode;
    return true;
}

bool TCardReadTrans::Open(bool showErrors)
{
    m_connected = false;
    return false;
}

TCardRead::TCardRead(int index, int kind, TScale *scale)
    : Index(index), Link(std::make_unique<TCardReadTrans>(index, kind)), Scale(scale),
      Card(std::make_unique<TCardRec>())
{
}

void TCardRead::Open(bool showErrors)
{
    if (Link->IsConnected() || !Active)
        return;
    if (!Link->Configure(ReaderType, IsTcp, Host, Port, ComPort, BaudRate, PcscMode))
        return;
    Link->Open(showErrors);
}

void TCardRead::Close()
{
    Link->Close();
}

bool TCardRead::IsConnected() const
{
    return Link->IsConnected();
}

QString TCardRead::GetLastCardNumber() const
{
    return Link->LastCardNumber();
}

void TCardRead::AssignCardAndLog(const TCardRec &card, const TTranzytRec &transit)
{
    // A master card's mode flags belong to the master, not to the vehicle read here.
    Card->Assign(card, !card.IsMaster);
    Transit = transit;
    WriteDeviceLogLine(QStringLiteral("AssignCard: %1").arg(Card->PlateNumber));
}

void TCardRead::WriteDeviceLogLine(const QString &text) const
{
    if (LogSettings)
        WriteDeviceLogLineAt(*LogSettings, QDateTime::currentDateTime(), text);
}

void WriteDeviceLogLineAt(const TDeviceLogSettings &settings, const QDateTime &now, const QString &text)
{
    try {
        if (!settings.LogOn)
            return;
        if (settings.LogFolder.trimmed().isEmpty() || !ForceFolder(settings.LogFolder))
            return;
        const QString base = QDir::cleanPath(settings.LogFolder);
        const QString yearFolder = base + QLatin1Char('/') + now.toString(QStringLiteral("yyyy"));
        if (!QFileInfo::exists(yearFolder))
            ForceFolder(yearFolder);
        // Dashes whatever the regional date separator: other tools find the logs by these names.
        const QString dayFolder = yearFolder + QLatin1Char('/') + SlashesToDashes(now.toString(QStringLiteral("yyyy-MM-dd")));
        if (!QFileInfo::exists(dayFolder))
            ForceFolder(dayFolder);
        if (!QFileInfo(dayFolder).isDir())
            return;
        const QString fileName =
            dayFolder + QLatin1Char('/') + SlashesToDashes(now.toString(QStringLiteral("yyyy-MM-dd HH"))) + QStringLiteral(".log");
        QFile file(fileName);
        if (!file.open(QIODevice::Append))
            return;
        QByteArray line = ToAnsi(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QLatin1Char(' ') + text);
        line.append("\r\n");
        file.write(line);
        file.flush();
        file.close();
    } catch (...) {
        // A log line is never worth a failure of the device.
    }
}
