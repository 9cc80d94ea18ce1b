#include "devices/vykTrafficLight.h"

#include "core/vykConfig.h"

void TTrafficLight::LoadFromConfig(TConfig &config)
{
    const QString s = QStringLiteral("TrafficLightMod_%1").arg(Number);
    auto key = [](const char *name, int k) { return QString::fromLatin1(name) + QString::number(k); };
    Active = config.ReadBool(s, QStringLiteral("Active"), false);
    Com = config.ReadString(s, QStringLiteral("Com"), QString());
    RedLgtAuto = config.ReadBool(s, QStringLiteral("RedLgtAuto"), false);
    GreenLgtAuto = config.ReadBool(s, QStringLiteral("GreenLgtAuto"), false);
    EthernetIP = config.ReadString(s, QStringLiteral("EthernetIP"), QString());
    EthernetPort = config.ReadInteger(s, QStringLiteral("EthernetPort"), 502);
    ModeDefIndex = config.ReadInteger(s, QStringLiteral("ModeDefIndex"), 2);
    LightMode = ModeDefIndex;
    BarrierPageSwitch = config.ReadBool(s, QStringLiteral("BarrierPageSwitch"), false);
    DeviceType = config.ReadInteger(s, QStringLiteral("DeviceType"), 0);
    const int softType = config.ReadInteger(s, QStringLiteral("SoftType"), 0);
    if (softType >= 0 && softType <= 9)
        SoftType = softType;
    for (int k = 1; k <= 5; ++k) {
        TTrafficLightScaleLights &l = Lights[size_t(k - 1)];
        l.Scl = config.ReadBool(s, key("Scl", k), false);
        l.RedLgtLeftS = config.ReadInteger(s, key("RedLgtLeftS_", k), 0);
        l.RedLgtRightS = config.ReadInteger(s, key("RedLgtRightS_", k), 0);
        l.RedLgtLeftOuterS = config.ReadInteger(s, key("RedLgtLeftOuterS_", k), 0);
        l.RedLgtRightOuterS = config.ReadInteger(s, key("RedLgtRightOuterS_", k), 0);
        l.LogicGreenLgtRightS = config.ReadInteger(s, key("LogicGreenLgtRightS_", k), 0);
        l.LogicGreenLgtLeftS = config.ReadInteger(s, key("LogicGreenLgtLeftS_", k), 0);
    }
    for (int k = 1; k <= 5; ++k) {
        TTrafficLightScaleBarriers &b = Barriers[size_t(k - 1)];
        b.SclBarrier = config.ReadBool(s, QStringLiteral("Scl%1Barrier").arg(k), false);
        b.OutBarrierLeftOpen = config.ReadInteger(s, key("OutBarrierLeftOpen_", k), 0);
        b.OutBarrierLeftClose = config.ReadInteger(s, key("OutBarrierLeftClose_", k), 0);
        b.OutBarrierRightOpen = config.ReadInteger(s, key("OutBarrierRightOpen_", k), 0);
        b.OutBarrierRightClose = config.ReadInteger(s, key("OutBarrierRightClose_", k), 0);
        b.InBarrierLeftOpen = config.ReadInteger(s, key("InBarrierLeftOpen_", k), 0);
        b.InBarrierRightOpen = config.ReadInteger(s, key("InBarrierRightOpen_", k), 0);
        b.InBarrierLeftCut = config.ReadInteger(s, key("InBarrierLeftCut_", k), 0);
        b.InBarrierRightCut = config.ReadInteger(s, key("InBarrierRightCut_", k), 0);
    }
    // These inputs exist once per module; the suffix 1 is part of the stored names.
    iniBarcodeInNbr = config.ReadInteger(s, QStringLiteral("iniBarcodeInNbr_1"), 0);
    iniBarcodeOutNbr = config.ReadInteger(s, QStringLiteral("iniBarcodeOutNbr_1"), 0);
    InductiveLoopInNbr = config.ReadInteger(s, QStringLiteral("InductiveLoopInNbr_1"), 0);
    InductiveLoopOutNbr = config.ReadInteger(s, QStringLiteral("InductiveLoopOutNbr_1"), 0);
    InductiveLoopInState = config.ReadBool(s, QStringLiteral("InductiveLoopInState_1"), false);
    InductiveLoopOutState = config.ReadBool(s, QStringLiteral("InductiveLoopOutState_1"), false);
}

bool TTrafficLight::HasBarrierForScale(int index) const
{
    return index >= 0 && index < int(Barriers.size()) && Barriers[size_t(index)].SclBarrier;
}

bool TTrafficLight::HasLightsForScale(int index) const
{
    return index >= 0 && index < int(Lights.size()) && Lights[size_t(index)].Scl;
}
