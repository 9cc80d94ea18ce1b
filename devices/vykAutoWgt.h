#pragma once
// Automatic weighing: the two LED indicators that show the current mass, the card
// waiting for the unattended weighing timer, and the print and camera settings of
// the double plate-recognition program.

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

#include <array>
#include <memory>

#include "devices/vykDeviceLink.h"

// One LED indicator display of automatic weighing: six characters of weight
// and a 28-column picture, fed every 500 ms over its serial line.
class TIndicator : public QObject
{
    Q_OBJECT
public:
    enum Mode : int {
        ModeWeight = 1,
        ModeCardError = 2,
        ModeDriveOn = 4,
        ModeDriveOff = 8,
        ModeWaitStable = 32,
        ModeNoZero = 64,
        ModeError = 128,
    };

    explicit TIndicator(int index);
    ~TIndicator() override;

    int Index = 0;
    bool Active = false;
    QString PortName;
    double CurrentMass = -10000; // -10000: no weight
    bool ShuttingDown = false;
    int ShutdownCount = 0;
    int CurrentMode = ModeWeight;
    double ReferenceWeight = 0; // base of the drive-on threshold
    double LastShownWeight = 0;
    int RepeatCount = 0;
    int MessageCount = 0;
    int SeqCardError = 0, SeqNoZero = 0, SeqDriveOn = 0, SeqDriveOff = 0, SeqError = 0;
    int DriveOnRounds = 0;
    QByteArray FrameBuffer; // the last frame built

    // The owner window's event list: a message and the picture index to show with it.
    std::function<void(const QString &text, int pictureIndex)> OnMessage;

    void Open();
    void Close();
    void BeginShutdown(bool flag = true);
    bool IsOpen() const { return Link.IsOpen(); }
    // Starts a picture sequence from its natural start (card error 16, drive on
    // 9, drive off 24, no zero 23, error 6 frames); ModeWeight and
    // ModeWaitStable need no counter.
    void SetMode(int mode);
    // Back to the weight with no picture sequence or repeat running.
    void Reset();

    // The frames; a weight with a fraction has none (empty).
    static QByteArray WeightFrame(double weight);
    static QByteArray BlankFrame();
    static QByteArray PictureFrame(int picture); // pictures 1..12

    TDeviceLink Link;
    QTimer Timer;

    // One 500 ms step (the timer's handler).
    void TimerTick();

private:
    void Step();
    void Send(const QByteArray &frame);
    void Message(const QString &text, int picture);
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
    // Automatic weighing switched on (the unattended window switches it on again
    // when it closes).
    bool Enabled = true;
    std::array<std::unique_ptr<TIndicator>, 2> Indicators;
    TDouble_ANPR_2Brr_2Prt DoubleAnprSettings;

    void Open();
    void Close();
    void BeginShutdown(bool flag);
    void SetMass(double mass);
    // Keeps the flag; switching on starts both indicators afresh on the weight.
    void SetEnabled(bool flag);
};
