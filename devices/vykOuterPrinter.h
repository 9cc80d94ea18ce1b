#pragma once
// An outer ticket printer beside the scale, on a serial port or over TCP
// (sections "OuterPrinter_1" and "OuterPrinter_2").

#include <QString>

class TOuterPrinter
{
public:
    explicit TOuterPrinter(int number) : Number(number) {}

    int Number = 1;
    QString EthernetIP;
    QString EthernetPort;
    bool ComPortCom = false;
    QString Com;
    int BautRateIndex = 13; // 115200 baud until a load sets it
    int PrintCopyNbr = 1;
    bool IsWgtFirst = false;
    bool IsWgtSecond = false;

    // Set up when it has a port name (serial) or an address and a port number
    // above 0 (TCP), and prints after at least one kind of weighing.
    bool IsConfigured() const;

    bool IsConnected() const { return m_connected; }
    void Disconnect() { m_connected = false; }

private:
    bool m_connected = false;
};
