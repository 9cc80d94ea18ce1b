/*
 * Fills the settings record from one configuration section, giving each missing key a default;
 * Value1 and Value2 are left as they are.
 */
#include "devices/TrfLgtDbSettings.h"

#include "core/uEncryptStr.h"
#include "core/vykConfig.h"

void TTrfLgtDbSettings::LoadFromConfig(TConfig &config)
{
    const QString s = QStringLiteral("TrafficLightDb");
    Active = config.ReadBool(s, QStringLiteral("Active"), false);
    Server = config.ReadString(s, QStringLiteral("Server"), QString());
    Database = config.ReadString(s, QStringLiteral("Database"), QString());
    // Only these two values are unscrambled here, so whatever writes the section must scramble
    // them to match.
    UserName = TEncryptStr::DecryptText(config.ReadString(s, QStringLiteral("User"), QString()));
    Password = TEncryptStr::DecryptText(config.ReadString(s, QStringLiteral("Password"), QString()));
    TableName = config.ReadString(s, QStringLiteral("Table"), QString());
    Mode = config.ReadInteger(s, QStringLiteral("Mode"), 0);
    StationColumn = config.ReadString(s, QStringLiteral("StationColumn"), QStringLiteral("Estacion"));
    StationKey = config.ReadString(s, QStringLiteral("Station"), QString());
}
