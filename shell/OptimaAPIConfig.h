#pragma once
// Settings of the link to the Optima program's interface; created empty.

#include <QString>

class TOptimaAPIConfig
{
public:
    TOptimaAPIConfig() = default;

    bool Active = false; // nothing in the station reads the switch or the texts
    QString Text1;
    QString Text2;
    QString Text3;
};
