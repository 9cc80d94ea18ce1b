#include "devices/vykDisplayOuter.h"

#include "core/vykConfig.h"

void TDisplay_Outer::LoadFromConfig(TConfig &config)
{
    const QString s = QStringLiteral("Display_%1").arg(Index);
    Active = config.ReadBool(s, QStringLiteral("Active"), false);
    Com = config.ReadString(s, QStringLiteral("Com"), QString());
    ScaleIdx = config.ReadInteger(s, QStringLiteral("ScaleIdx"), 0);
    BautRateIndex = config.ReadInteger(s, QStringLiteral("BautRateIndex"), 0);
    TrafficLightDB = config.ReadBool(s, QStringLiteral("TrafficLightDB"), false);
    ProtocolType = config.ReadBool(s, QStringLiteral("ProtocolType"), false);
    DeviceType = config.ReadInteger(s, QStringLiteral("DeviceType"), 0);
    IsManualDisplayControl = config.ReadBool(s, QStringLiteral("IsManualDisplayControl"), false);
    IsOkAfterWgt = config.ReadBool(s, QStringLiteral("IsOkAfterWgt"), true);
    IsCarNrAfterWgt = config.ReadBool(s, QStringLiteral("IsCarNrAfterWgt"), false);
    IsAdvertActive = config.ReadBool(s, QStringLiteral("IsAdvertActive"), false);
    AdvertText = config.ReadString(s, QStringLiteral("AdvertText"), QString());
    Ethernet = config.ReadBool(s, QStringLiteral("Ethernet"), false);
    EthernetIP = config.ReadString(s, QStringLiteral("EthernetIP"), QString());
    EthernetPort = config.ReadString(s, QStringLiteral("EthernetPort"), QString());
    GraphicWidth = config.ReadInteger(s, QStringLiteral("GraphicWidth"), 160);
    GraphicHeight = config.ReadInteger(s, QStringLiteral("GraphicHeight"), 112);
    // The stored default is the path that existing station files carry.
    GraphicFilePath = config.ReadString(s, QStringLiteral("GraphicFilePath"), QStringLiteral("C:\\LedDisplay\\LedDisplay.bmp"));
}
