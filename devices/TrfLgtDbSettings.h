#pragma once
// Settings of the outer MySQL table into which the gate program publishes the
// state of its entry light and barrier for other systems to read.
// Section "TrafficLightDb"; the user name and password are stored scrambled.

#include <QString>

class TConfig;

class TTrfLgtDbSettings
{
public:
    TTrfLgtDbSettings() = default;

    bool Active = false;
    QString Server;     // host, or host:port
    QString Database;
    QString UserName;
    QString Password;   // kept in memory only; never logged
    QString TableName;
    int Mode = 0;
    // Two further values of the record; nothing in the station reads them.
    int Value1 = 0;
    int Value2 = 0;
    // The station's own row of the table: its key column and value. An update
    // never touches the rows of other stations.
    QString StationColumn = QStringLiteral("Estacion");
    QString StationKey;

    void LoadFromConfig(TConfig &config);
};
