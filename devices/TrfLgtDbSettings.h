#pragma once
// Settings of the outer MySQL table into which the gate program publishes the
// state of its entry light and barrier for other systems to read.

#include <QString>

class TTrfLgtDbSettings
{
public:
    TTrfLgtDbSettings() = default;

    bool Active = false;
    QString Server;
    QString Database;
    QString UserName;
    QString Password; // kept in memory only; never logged
    QString TableName;
    int Mode = 0;
    // Two further values of the record; nothing in the station reads them.
    int Value1 = 0;
    int Value2 = 0;
};
