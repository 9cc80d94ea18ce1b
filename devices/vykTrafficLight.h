#pragma once
// A traffic-light and barrier module (lights, barriers, induction loops and
// barcode inputs on its outputs and inputs), section "TrafficLightMod_<n>".

#include <QString>

#include <array>

class TConfig;

struct TTrafficLightScaleLights
{
    bool Scl = false;
    int RedLgtLeftS = 0;
    int RedLgtRightS = 0;
    int RedLgtLeftOuterS = 0;
    int RedLgtRightOuterS = 0;
    int LogicGreenLgtRightS = 0;
    int LogicGreenLgtLeftS = 0;
};

struct TTrafficLightScaleBarriers
{
    bool SclBarrier = false;
    int OutBarrierLeftOpen = 0;
    int OutBarrierLeftClose = 0;
    int OutBarrierRightOpen = 0;
    int OutBarrierRightClose = 0;
    int InBarrierLeftOpen = 0;
    int InBarrierRightOpen = 0;
    int InBarrierLeftCut = 0;
    int InBarrierRightCut = 0;
};

class TTrafficLight
{
public:
    explicit TTrafficLight(int number) : Number(number) {}

    int Number = 0; // names the section; 0 is the module of the gate program
    bool Active = false;
    QString Com;
    bool RedLgtAuto = false;
    bool GreenLgtAuto = false;
    QString EthernetIP;
    int EthernetPort = 502;
    int ModeDefIndex = 2;
    int LightMode = 2;       // current light mode, starts at ModeDefIndex
    bool BarrierPageSwitch = false;
    int DeviceType = 0;
    int SoftType = 0;        // the module's program; 1 the Ethernet I/O module
    std::array<TTrafficLightScaleLights, 5> Lights{};
    std::array<TTrafficLightScaleBarriers, 5> Barriers{};
    int iniBarcodeInNbr = 0;
    int iniBarcodeOutNbr = 0;
    int InductiveLoopInNbr = 0;
    int InductiveLoopOutNbr = 0;
    bool InductiveLoopInState = false;
    bool InductiveLoopOutState = false;

    void LoadFromConfig(TConfig &config);
    // Scale position 0..4.
    bool HasBarrierForScale(int index) const;
    bool HasLightsForScale(int index) const;

    bool IsConnected() const { return m_connected; }
    void Close() { m_connected = false; }

private:
    bool m_connected = false;
};
