#pragma once
// Settings of the link to the Subiekt accounting system; created empty.

#include <QString>

class TSubiektConfig
{
public:
    TSubiektConfig() = default;

    bool Active = false; // nothing in the station reads the switch or the texts
    QString Text1;
    QString Text2;
    // 1 prints each Subiekt document through its print method with true,
    // 2 with false; any other value does not print.
    int PrintMode = 0;
};
