/*
 * Holds the settings, start and stop calls and hourly logs for both ends of a station-to-station
 * link. The client's Start, the log calls and the comparisons in SaveChangedSettings all work on
 * the members that LoadSettings fills. Connections are left to the installed Link, which both
 * classes start and stop and which their destructors stop once more. The server also decides by
 * address which peers are accepted.
 */
#include "devices/vykWorkLAN.h"

#include "core/vykConfig.h"
#include "core/vykPlatform.h"
#include "core/vykUtils.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>

void WriteWorkLANLog(bool Enabled, const QString &Folder, const QString &Text)
{
    // Tested here as well, so that a switched-off log does not even read the clock.
    if (Enabled)
        WriteWorkLANLog(Enabled, Folder, Text, QDateTime::currentDateTime());
}

void WriteWorkLANLog(bool Enabled, const QString &Folder, const QString &Text, const QDateTime &Now)
{
    // A folder of blanks counts as none, which keeps the log from landing in the working
    // directory.
    QString base = Folder.trimmed();
    if (!Enabled || base.isEmpty())
        return;
    try {
        base.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Path and entry use the same Now, so a line stamped 14:59 is in 14.log even if the hour
        // turns while it is written.
        const QString dir = QDir(base).filePath(Now.toString(QStringLiteral("yyyy")) + QLatin1Char('/') +
                                                Now.toString(QStringLiteral("yyyy-MM-dd")));
        if (!QFileInfo(dir).isDir() && !ForceFolder(dir))
            return;
        // Append creates the file when needed and keeps its earlier lines. It is opened for each
        // entry and closed when f goes out of scope.
        QFile f(QDir(dir).filePath(Now.toString(QStringLiteral("HH")) + QStringLiteral(".log")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        // The file is not in text mode, so CR LF is written as it stands on every platform.
        f.write(ToAnsi(Now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QLatin1Char(' ') + Text) + "\r\n");
    } catch (...) {
        // The log never disturbs the link.
    }
}

namespace {

// Writes a value only when it differs from the loaded one.
template <typename T, typename Write>
void writeChanged(const T &loaded, const T &value, Write write)
{
    if (value != loaded)
        write(value);
}

} // namespace

// ---------------------------------------------------------------------------

TWorkLANClient::~TWorkLANClient()
{
    // The owner's handlers may be gone already: the last stop tells nobody.
    OnStateChange = nullptr;
    // Link is a member and still exists in the destructor body; it is stopped here, before any
    // member is destroyed.
    if (Link)
        Link->Stop();
}

void TWorkLANClient::LoadSettings(TConfig &config)
{
    const QString s = QStringLiteral("WorkLANClient");
    Active = config.ReadBool(s, QStringLiteral("Active"), false);
    EthernetIP = config.ReadString(s, QStringLiteral("EthernetIP"), QString());
    EthernetPort = config.ReadString(s, QStringLiteral("EthernetPort"), QString());
    IsLogEnabled = config.ReadBool(s, QStringLiteral("IsLogEnabled"), false);
    LogFolder = config.ReadString(s, QStringLiteral("LogFolder"), QString());
    ScaleIdx = config.ReadInteger(s, QStringLiteral("ScaleIdx"), 0);
}

// Compares with the members, not with the stored file, and leaves them unchanged; saved values
// reach this object with the next LoadSettings.
void TWorkLANClient::SaveChangedSettings(TConfig &config, bool NewActive, const QString &NewEthernetIP,
                                         const QString &NewEthernetPort, bool NewIsLogEnabled,
                                         const QString &NewLogFolder, int NewScaleIdx) const
{
    const QString s = QStringLiteral("WorkLANClient");
    writeChanged(Active, NewActive, [&](bool v) { config.WriteBool(s, QStringLiteral("Active"), v); });
    writeChanged(EthernetIP, NewEthernetIP, [&](const QString &v) { config.WriteString(s, QStringLiteral("EthernetIP"), v); });
    writeChanged(EthernetPort, NewEthernetPort,
                 [&](const QString &v) { config.WriteString(s, QStringLiteral("EthernetPort"), v); });
    writeChanged(IsLogEnabled, NewIsLogEnabled, [&](bool v) { config.WriteBool(s, QStringLiteral("IsLogEnabled"), v); });
    writeChanged(LogFolder, NewLogFolder, [&](const QString &v) { config.WriteString(s, QStringLiteral("LogFolder"), v); });
    writeChanged(ScaleIdx, NewScaleIdx, [&](int v) { config.WriteInteger(s, QStringLiteral("ScaleIdx"), v); });
}

bool TWorkLANClient::Start()
{
    // A refused start returns false without calling StateChanged, whereas the server gives notice
    // when it has no link.
    if (!Active || EthernetIP.isEmpty() || EthernetPort.isEmpty() || !Link)
        return false;
    return Link->Start();
}

void TWorkLANClient::Stop()
{
    if (Link)
        Link->Stop();
}

// ---------------------------------------------------------------------------

TWorkLANServer::~TWorkLANServer()
{
    // The owner's handlers may be gone already: the last stop tells nobody.
    OnStateChange = nullptr;
    // As in the client, the handler is cleared before the stop, so a link that reports its end
    // reaches nobody.
    if (Link)
        Link->Stop();
}

void TWorkLANServer::LoadSettings(TConfig &config)
{
    const QString s = QStringLiteral("WorkLANServer");
    Active = config.ReadBool(s, QStringLiteral("Active"), false);
    EthernetPort = config.ReadString(s, QStringLiteral("EthernetPort"), QString());
    IsLogEnabled = config.ReadBool(s, QStringLiteral("IsLogEnabled"), false);
    LogFolder = config.ReadString(s, QStringLiteral("LogFolder"), QString());
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    // Empty parts are skipped, so a blank setting gives an empty list, which IsAllowedClient takes
    // as no restriction. Stray separators at the ends add no entries.
    AllowedClients =
        config.ReadString(s, QStringLiteral("AllowedClients"), QString()).split(separators, Qt::SkipEmptyParts);
    // Loopback unless the owner names the address to listen on: the link has no
    // password, so other machines reach it only when that is chosen.
    ListenAddress = config.ReadString(s, QStringLiteral("ListenAddress"), QStringLiteral("127.0.0.1")).trimmed();
}

// AllowedClients and ListenAddress are not among the values saved here; this class only reads
// them.
void TWorkLANServer::SaveChangedSettings(TConfig &config, bool NewActive, const QString &NewEthernetPort,
                                         bool NewIsLogEnabled, const QString &NewLogFolder) const
{
    const QString s = QStringLiteral("WorkLANServer");
    writeChanged(Active, NewActive, [&](bool v) { config.WriteBool(s, QStringLiteral("Active"), v); });
    writeChanged(EthernetPort, NewEthernetPort,
                 [&](const QString &v) { config.WriteString(s, QStringLiteral("EthernetPort"), v); });
    writeChanged(IsLogEnabled, NewIsLogEnabled, [&](bool v) { config.WriteBool(s, QStringLiteral("IsLogEnabled"), v); });
    writeChanged(LogFolder, NewLogFolder, [&](const QString &v) { config.WriteString(s, QStringLiteral("LogFolder"), v); });
}

// Does not look at Active or the port as the client's Start does, and drops the link's result;
// IsListening tells whether it is up.
void TWorkLANServer::Start()
{
    // The link tells the owner itself; without one there is only the notice.
    if (Link)
        Link->Start();
    else
        StateChanged();
}

void TWorkLANServer::Stop()
{
    if (Link)
        Link->Stop();
    else
        StateChanged();
}

// True for every peer when the list is empty, otherwise only for a listed one.
bool TWorkLANServer::IsAllowedClient(const QString &Address) const
{
    if (AllowedClients.isEmpty())
        return true;
    QHostAddress peer(Address);
    // An IPv4 peer on a dual-stack socket comes as ::ffff:a.b.c.d.
    bool mapped = false;
    // Brings a mapped peer to plain IPv4, so that it equals an IPv4 entry in the list. A peer
    // without an IPv4 form leaves mapped false and is compared as it came.
    const quint32 v4 = peer.toIPv4Address(&mapped);
    if (mapped)
        peer = QHostAddress(v4);
    // Entries are compared as parsed addresses, not as text, so a short and a long spelling of one
    // IPv6 address match.
    for (const QString &a : AllowedClients)
        if (QHostAddress(a) == peer)
            return true;
    return false;
}
