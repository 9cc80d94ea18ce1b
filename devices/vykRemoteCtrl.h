#pragma once
// The receiver of hand-held radio remote controls of the yard: a radio module
// on a serial port (a second receiver on a second port) or reached over TCP.
// It decodes the receiver's frames into remote identifiers, keys and entered
// codes, reports them to its owner as unattended-weighing requests, keeps the
// interaction state an outer display shows, and blanks that display after an
// idle time.
//
// The station never switches the receiver on: no setting is read for it and
// nothing calls Open. The decoders and the code-entry state machine are here,
// whole and tested, for the day a receiver is configured.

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

    // Links: receiver 1 (serial or TCP) and receiver 2 (serial).
    TDeviceLink Link1;
    TDeviceLink Link2;
    std::array<QTimer, 4> AuxTimers;
    QTimer ResultTimer;
    // Milliseconds since the receiver was created; replaceable by tests.
    std::function<qint64()> Clock;

    // Owner notifications. OnRemoteEvent fills the result (code 101..104: the
    // answer to show; 0 or less: refused) and gets the scale index. The station
    // never opens the receiver (its settings leave it off), so nothing binds them
    // there; the receiver's tests do.
    TTestSeam<void(TRemoteCtrl &, int scaleIndex, TResultTerminalWgt &result)> OnRemoteEvent;
    TTestSeam<void(TRemoteCtrl &)> OnWeightCleared;
    TTestSeam<void(TRemoteCtrl &)> OnDisplayChange;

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
