#pragma once
// Card readers of the station: the four weighing readers and the two access
// readers of the gate program. A reader keeps its settings here and hands them to
// its link (TCardReadTrans) when it is opened; the link does the talking.

#include <QString>

#include <memory>

#include "core/vykTypes.h"

class TScale;

// The reader link. It holds the configuration a reader hands it; the framing and
// receive handling of each reader protocol come with the link itself.
class TCardReadTrans
{
public:
    TCardReadTrans(int index, int kind) : Index(index), Kind(kind) {}

    int Index = 0;
    int Kind = 0;           // 0 weighing reader, 1 access reader
    quint8 ReaderKind = 0;  // reader protocol 1..13, 0 none
    bool IsTcp = false;
    QString Host;
    QString Port;
    QString ComPort;
    int BaudRate = -1;      // index into the serial rate list; -1 the protocol's own speed
    bool PcscMode = false;

    // Takes the reader's settings; refused (false) while the link is open.
    bool Configure(quint8 readerType, bool isTcp, const QString &host, const QString &port,
                   const QString &comPort, int baudRate, bool pcscMode);
    // No transport is wired into this link yet, so it never reports a connection
    // it does not have: Open fails and the link stays closed.
    bool Open(bool showErrors);
    void Close() { m_connected = false; }
    bool IsConnected() const { return m_connected; }
    QString LastCardNumber() const { return m_lastCardNumber; }

private:
    bool m_connected = false;
    QString m_lastCardNumber;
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
