#pragma once
// The receiver of hand-held radio remote controls of the yard: a radio module
// on a serial port (a second receiver on a second port) or reached over TCP.
// It decodes the receiver's frames into remote identifiers, keys and entered
// codes, reports them to its owner as unattended-weighing requests, keeps the
// interaction state an outer display shows, and blanks that display after an
// idle time.
//
// Its settings are the station file's section [RemoteCtrl]; the station opens
// it with the other terminal-side devices and closes it with them.

#include "core/vykTestSeam.h"
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

#include "core/vykTypes.h"
#include "devices/vykDeviceLink.h"
#include "scale/Scale.h"

class TConfig;
class TScale;

class TRemoteCtrl : public QObject
{
    Q_OBJECT
public:
    // Interaction states.
    enum EntryState : int {
        EntryIdle = 0,
        EntryRefusal = 1,
        EntryAnswer = 2,
        EntryAwaitCode1 = 3,
        EntryCode1 = 4,
        EntryAwaitCode2 = 5,
        EntryCode2 = 6,
        EntryAsleep = 7,
    };

    TRemoteCtrl(int index, TScale *scale);
    ~TRemoteCtrl() override;

    int Index = 1;            // the receiver number; names the log folder
    TScale *Scale = nullptr;  // not owned; its number minus one goes to the owner
    bool Active = false;
    bool Enabled = false;     // the second switch every options load clears
    std::unique_ptr<TCardRec> Card;
    int Count1 = 0, Count2 = 0;
    QString CompareText1, CompareText2;
    bool LinkUp = false;
    int Status = 0;           // 1 alive, 2 button, 3 code 1, 4 code 2, 5 other request
    quint32 RemoteId = 0;
    QString TextId;
    int Program = 0;          // 16, 17, 18, 19 or another
    QString DisplayText;
    double Weight = 0;
    QByteArray EnteredCode;
    quint8 DisplayValue = 0;
    bool PendingRequest = false;
    bool RequestDone = false;
    int State = EntryIdle;
    int NextState = EntryIdle;
    int IdleSeconds = 0;
    qint64 LastActivity = 0;
    qint64 LastPress = 0;
    bool Logging = false;
    QString LogFolder;
    QByteArray RxBuffer;

    // Link settings: receiver 1 on the serial port Com or over TCP, receiver 2 on
    // the serial port Com2 when Com2Active; both serial links run 8N1 at the
    // baud-rate code BautRateIndex (negative or 0: 9600).
    QString Com;
    bool Com2Active = false;
    QString Com2;
    bool Ethernet = false;
    QString EthernetIP;
    QString EthernetPort;
    int BautRateIndex = -1;

    // Links: receiver 1 (serial or TCP) and receiver 2 (serial).
    TDeviceLink Link1;
    TDeviceLink Link2;
    std::array<QTimer, 4> AuxTimers;
    QTimer ResultTimer;
    // Milliseconds since the receiver was created; replaceable by tests.
    std::function<qint64()> Clock;

    // Owner notifications. OnRemoteEvent fills the result (code 101..104: the
    // answer to show; 0 or less: refused) and gets the scale index; the station
    // binds it to the terminal module's identification and the scale's request.
    std::function<void(TRemoteCtrl &, int scaleIndex, TResultTerminalWgt &result)> OnRemoteEvent;
    // The outer displays read the display value themselves, and nothing in the
    // station raises a pending request, so the station leaves these two empty.
    TTestSeam<void(TRemoteCtrl &)> OnWeightCleared;
    TTestSeam<void(TRemoteCtrl &)> OnDisplayChange;

    // Reads section [RemoteCtrl]: Active, Program (the receiver's frame program:
    // 16 text ids, 17 two-byte ids, 18 keypad remotes, 19 code entry, any other
    // the A5 frames), the links, ClearDisplayAfterTime (idle seconds), IsLog and
    // LogDir. A log folder left empty logs under the common application data.
    void LoadFromConfig(TConfig &config);
    // Opens the links of an active receiver that are not open yet: a port that
    // cannot be opened is reported (once, with showErrors); a network receiver
    // connects again by itself while it is meant to be open.
    void Open(bool showErrors);
    void Close();
    bool IsConnected() const { return LinkUp && (Link1.IsOpen() || Link2.IsOpen()); }
    void UpdateWeight(double weight);
    QString GetRemoteIdText() const;

    // What the links deliver: each chunk goes to the program's decoder; true
    // when a frame was taken.
    bool Received(const QByteArray &chunk);
    void SocketConnected();
    void SocketClosed();
    void ResultTimerTick();
    // The receive log file of a moment.
    QString LogFileFor(const QDateTime &now) const;

private:
    bool DecodeA5();
    bool DecodeBrackets();
    bool DecodeTwoBytes();
    bool DecodeKeypad();
    void PressProgram19(const QByteArray &frame);
    int FireRemoteEvent(int status);
    void Refuse(int next);
    void AnswerFrom(int result);
    void Display();
    void LogReceived();

    QElapsedTimer m_created;
};
