#pragma once
// Card readers of the station: the four weighing readers and the two access
// readers of the gate program. A reader keeps its settings here and hands them to
// its link (TCardReadTrans) when it is opened; the link does the talking.

#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <functional>

#include <memory>

#include "core/vykTypes.h"
#include "devices/vykDeviceLink.h"

class TScale;
class TPCSC;

// Where every reader hands the numbers it reads: the main window's
// DispatchCardRead, installed at start-up (the devices library sits below the
// shell). While none is installed, numbers are kept as the last number only.
class ICardReadDispatcher
{
public:
    virtual ~ICardReadDispatcher() = default;
    // Synchronous, main thread: runs inside the reader's port, socket or timer event.
    virtual void DispatchCardRead(int readerIndex, const QString &cardNumber, quint8 readerGroup) = 0;
};
void SetCardReadDispatcher(ICardReadDispatcher *dispatcher);
ICardReadDispatcher *CardReadDispatcher();

// Milliseconds since the program started (the main window's clock when it is
// installed, else a monotonic clock of the library).
qint64 DeviceMsSinceStart();

// One row per reader kind 1..13 (the kind setting + 1).
struct TCardReaderKindRow
{
    quint8 Code;
    const char *Name;      // the option list's text
    bool Tcp;              // the reader also comes with a network interface
    int BaudRate;          // serial default
    QSerialPort::Parity Parity;
    bool Polled;           // the station asks, the reader answers
    bool RepeatGuard;      // the same reader hands over at most once in 3000 ms
};
const TCardReaderKindRow *CardReaderKind(int code);

// The transport and frame decoder of one card reader. It owns its link (serial
// port or TCP socket), two timers and, in smart-card mode, the smart-card
// manager; every good frame becomes a card-number text handed to the dispatcher
// with the reader's index and group.
class TCardReadTrans : public QObject
{
    Q_OBJECT
public:
    TCardReadTrans(int index, int group);
    ~TCardReadTrans() override;

    int Index = 0;
    int Group = 0;          // 0 weighing reader, 1 access reader
    quint8 ReaderKind = 0;  // reader protocol 1..13, 0 none
    bool IsTcp = false;
    QString Host;
    QString Port;
    QString ComPort;
    int BaudRate = -1;      // baud-rate code; negative: the kind's own speed
    bool PcscMode = false;

    // Takes the reader's settings; refused (false) while the link is open. True
    // for kinds 1..13, and in smart-card mode whatever the kind.
    bool Configure(quint8 readerType, bool isTcp, const QString &host, const QString &port,
                   const QString &comPort, int baudRate, bool pcscMode);
    bool Open(bool showErrors);
    void Close();
    bool IsConnected() const;
    QString LastCardNumber() const { return m_lastCardNumber; }

    // The link's pieces, open to the tests and the benchmark.
    TDeviceLink Link;
    QTimer TimerA; // receive-clear, response or reconnect timer
    QTimer TimerB; // poll timer; smart-card step timer; keep-alive of kind 2 over TCP
    QByteArray RxBuffer;
    int MissCount = 0;
    bool Toggle = false;
    bool AnswerPending = false;
    int PcscStep = 0;
    std::function<qint64()> Clock = DeviceMsSinceStart;
    TPCSC *Pcsc() const { return m_pcsc.get(); }

    // Hands a frame's bytes to the kind's decoder as if they had been received.
    void Received(const QByteArray &chunk);
    void PassCardNumber(const QString &number);
    void ConnectSocket();

private:
    bool Decode();            // true when a frame was taken
    bool RepeatRefused();
    void SendPoll();
    void TimerATick();
    void TimerBTick();
    void LinkOpened();
    void LinkClosed();
    void ReceivedDisomat();
    void ReceivedUhf();
    void PcscReaderStateChanged(const QString &reader);
    void PcscUidRead(const QString &reader, const QByteArray &uid, bool ok);

    QString m_lastCardNumber;
    qint64 m_lastHandOver = 0;
    bool m_handedOver = false;
    std::unique_ptr<TPCSC> m_pcsc;
};

// One item of a card's list of data its holder picks at an unattended terminal
// (rows of PR_TERMINAL_KARTY_SELECT). FieldId: 0 the customer, 1..5 tabs one to
// five, 101..105 information fields one to five, 1001 the weighing type, 1002
// the declared mass.
class TItemCardTerminal
{
public:
    int Id = 0;          // ID
    int CardId = 0;      // ID_KARTY
    int FieldId = 0;     // ID_FIELD
    bool Active = false; // AKTYWNY above 0
    bool Deleted = false; // USUNIETY
};

// Where a device that logs its card assignments writes (the terminal log switch
// and folder of the station options).
struct TDeviceLogSettings
{
    bool LogOn = false;
    QString LogFolder;
};

class TCardRead
{
public:
    TCardRead(int index, int kind, TScale *scale);
    TCardRead(const TCardRead &) = delete;
    TCardRead &operator=(const TCardRead &) = delete;

    bool IsTcp = false;       // key Ethernet
    QString Host;             // key EthernetIP
    QString Port;             // key EthernetPort, kept as text
    bool PcscMode = false;    // key IsMifareASC (first weighing reader only)
    int Index = 0;
    bool Active = false;      // key Active
    QString ComPort;          // key Com
    std::unique_ptr<TCardReadTrans> Link;
    TScale *Scale = nullptr;  // not owned
    quint8 ReaderType = 0;    // reader protocol of the link
    int BaudRate = -1;        // -1: the protocol's default speed
    std::unique_ptr<TCardRec> Card;
    TTranzytRec Transit;
    const TDeviceLogSettings *LogSettings = nullptr; // not owned

    // Does nothing while the link is connected or the reader is not in use.
    void Open(bool showErrors);
    void Close();
    bool IsConnected() const;
    QString GetLastCardNumber() const;
    void SetScale(TScale *scale) { Scale = scale; }

    // Takes over the identified card and transit record and logs the assignment.
    void AssignCardAndLog(const TCardRec &card, const TTranzytRec &transit);
    // Appends one time-stamped line to the reader's hourly log; never raises.
    void WriteDeviceLogLine(const QString &text) const;
};

// The hourly device log: <folder>/<yyyy>/<yyyy-MM-dd>/<yyyy-MM-dd hh>.log, lines
// "yyyy-MM-dd hh:mm:ss.zzz text" in CP1250 ending CR LF. All names and the stamp
// come from the one clock reading given. Failures lose the line quietly.
void WriteDeviceLogLineAt(const TDeviceLogSettings &settings, const QDateTime &now, const QString &text);
