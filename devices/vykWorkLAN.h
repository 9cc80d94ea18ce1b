#pragma once
// Settings of the station-to-station link: the client that asks another
// station (section "WorkLANClient") and the server that answers (section
// "WorkLANServer").

#include <QString>

class TConfig;

class TWorkLANClient
{
public:
    bool Active = false;
    QString EthernetIP;
    QString EthernetPort;
    bool IsLogEnabled = false;
    QString LogFolder;
    int ScaleIdx = 0;  // position 0..4 of the scale the client serves
    int ScaleDbId = 0; // that scale's database id, set by the options load

    void LoadSettings(TConfig &config);
    void Stop() {}
};

class TWorkLANServer
{
public:
    bool Active = false;
    QString EthernetPort;
    bool IsLogEnabled = false;
    QString LogFolder;

    void LoadSettings(TConfig &config);
    void Stop() {}
};
