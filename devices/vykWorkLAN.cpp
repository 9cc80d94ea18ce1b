#include "devices/vykWorkLAN.h"

#include "core/vykConfig.h"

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

void TWorkLANServer::LoadSettings(TConfig &config)
{
    const QString s = QStringLiteral("WorkLANServer");
    Active = config.ReadBool(s, QStringLiteral("Active"), false);
    EthernetPort = config.ReadString(s, QStringLiteral("EthernetPort"), QString());
    IsLogEnabled = config.ReadBool(s, QStringLiteral("IsLogEnabled"), false);
    LogFolder = config.ReadString(s, QStringLiteral("LogFolder"), QString());
}
