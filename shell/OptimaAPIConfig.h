#pragma once
// Settings of the Optima interface link ([OptimaAPI], loaded with the station options).

#include <QString>

class TOptimaAPIConfig
{
public:
    TOptimaAPIConfig() = default;

    bool Active = false; // Enabled
    QString Text1;       // Company
    QString Text2;       // Folder
    QString Text3;       // Account
};
