#pragma once
// Automatic weighing: the two LED indicators that show the current mass, the card
// waiting for the unattended weighing timer, and the print and camera settings of
// the double plate-recognition program.

#include <QString>

#include <array>
#include <memory>

// One LED indicator display of automatic weighing.
class TIndicator
{
public:
    explicit TIndicator(int index) : Index(index) {}

    int Index = 0;
    double CurrentMass = 0;
    bool ShuttingDown = false;

    void Open() {}
    void Close() {}
    void BeginShutdown() { ShuttingDown = true; }
};

struct TDouble_ANPR_2Brr_2Prt
{
    bool PrintIn = false;
    int PrintInCopy = 0;
    bool PrintOut = false;
    int PrintOutCopy = 0;
    QString PrinterInName;
    QString PrinterOutName;
    int AtmCamIn = 0;
    int AtmCamOut = 0;
};

class TAutoWgt
{
public:
    TAutoWgt();

    int QueuedReaderIndex = 0;
    QString QueuedCardNumber;
    double CurrentMass = 0;
    bool Closing = false;
    std::array<std::unique_ptr<TIndicator>, 2> Indicators;
    TDouble_ANPR_2Brr_2Prt DoubleAnprSettings;

    void Open();
    void Close();
    void BeginShutdown(bool flag);
    void SetMass(double mass);
};
