#include "weighing/station/ScaleProtectCheck.h"

#include "core/vykResources.h"

QString GetInputStateText(const TScaleForProtect &scale)
{
    QString text;
    for (const TProtectInput &in : scale.Inputs)
        text += QString::number(in.State);
    return text + QStringLiteral("00000000");
}

void RefreshScaleProtectSlots(TScaleProtect &protect, bool moduleConnected, const std::array<bool, 8> &inputs,
                              const std::function<bool(int)> &isRemoteClient)
{
    for (TScaleForProtect &s : protect.Scales) {
        if (!s.Scl || (isRemoteClient && isRemoteClient(s.Position)))
            continue;
        for (size_t j = 0; j < s.Inputs.size(); ++j) {
            if (!moduleConnected)
                s.Inputs[j].State = 1;
            else if (s.LogicScl == 0)
                s.Inputs[j].State = inputs[j] ? 0 : 1;
            else if (s.LogicScl == 1)
                s.Inputs[j].State = inputs[j] ? 1 : 0;
        }
    }
}

TPositionCheck CheckVehiclePosition(const TScaleProtect &protect, int scaleIndex, bool terminalsOk)
{
    TPositionCheck c;
    if (!protect.Active)
        return c;
    c.Ok = scaleIndex >= 0 && protect.IsVehiclePositionOk(unsigned(scaleIndex)) && terminalsOk;
    c.CanOverride = !protect.DNAWgt;
    return c;
}

QString ScaleProtectPanelText(const TScaleProtect &protect, bool moduleConnected)
{
    if (!protect.Active)
        return QString();
    if (protect.MdConn)
        return moduleConnected ? QString() : strtxtNoConnectWithScaleProtect;
    if (!moduleConnected)
        return strtxtNoConnectWithScaleProtect;
    return protect.IsVehiclePositionOk(0) ? QString() : strtxtIncorrectVehiclePosition;
}
