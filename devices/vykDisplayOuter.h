#pragma once
// An outer weight display beside the scale, section "Display_<n>" (n = 1..3).

#include <QString>

class TConfig;

class TDisplay_Outer
{
public:
    explicit TDisplay_Outer(int index) : Index(index) {}

    int Index = 0;
    bool Active = false;
    QString Com;
    int ScaleIdx = 0;
    int BautRateIndex = 0;
    bool TrafficLightDB = false;
    bool ProtocolType = false;
    int DeviceType = 0;
    bool IsManualDisplayControl = false;
    bool IsOkAfterWgt = true;
    bool IsCarNrAfterWgt = false;
    bool IsAdvertActive = false;
    QString AdvertText;
    bool Ethernet = false;
    QString EthernetIP;
    QString EthernetPort;
    int GraphicWidth = 160;
    int GraphicHeight = 112;
    QString GraphicFilePath;
    // The plate and mass of the last weighing stored on this display's scale (not for
    // masses typed by hand); the display shows them after the weighing.
    QString LastCarNumber;
    double LastMass = 0;

    void LoadFromConfig(TConfig &config);

    bool IsConnected() const { return m_connected; }
    void Blank() {}
    void Close() { m_connected = false; }

private:
    bool m_connected = false;
};
