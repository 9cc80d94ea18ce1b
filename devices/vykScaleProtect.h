#pragma once
// Vehicle-position protection: position sensors on the inputs of an I/O module
// tell whether a vehicle stands correctly on a scale (section "SclPrt").

#include <QString>

#include <array>

struct TProtectInput
{
    bool InS = false; // this input is one of the scale's sensors
    int State = 0;    // above 0: the sensor reports the vehicle out of place
};

struct TScaleForProtect
{
    int Position = 0;
    int LogicScl = 0; // 0 normally closed contacts, 1 normally open
    bool Scl = false;
    std::array<TProtectInput, 8> Inputs{};
};

class TScaleProtect
{
public:
    TScaleProtect();

    bool Active = false;
    QString Com;
    bool DNAWgt = false;
    bool MdConn = false;
    std::array<TScaleForProtect, 5> Scales{};

    bool IsVehiclePositionOk(unsigned position) const;
    void Close() {}
};
