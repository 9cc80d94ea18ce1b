#pragma once
// Contactless card readers through PC/SC (pcsc-lite). The manager TPCSC lives on
// the main thread; every library call that can block (the status watch, the
// reader list, connecting to a card and exchanging commands with it) runs on the
// manager's own worker thread, which hands its results back as queued signals.
// The main thread keeps a mirror of the attached readers and their card states.
//
//   TPCSC m;                         // binds the library, makes the context
//   connect(&m, &TPCSC::ReaderStateChange, ...);
//   m.Start();                       // the watcher runs
//   m.RequestUid(name);              // later: UidRead(name, uid, ok)
//
// Card states of a reader: 0 unknown, 1 exclusive (card in exclusive use), 2
// shared (card in use), 3 available (card present, ATR read), 4 bad card (mute or
// no ATR), 5 no card. Result codes are the PC/SC ones (0 success).

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <deque>
#include <memory>
#include <vector>

class QThread;
class TPCSCWorker;

// What the manager knows of one attached reader (main thread only).
class TPCSCReader
{
public:
    QString Name;
    int CardState = 0;
    QByteArray Atr;
    bool AtrValid = false;
    bool Connected = false; // a read sequence holds the card
    // What the reader tells of itself (read once when it is found).
    QString VendorName;
    QString FriendlyName; // the reader name when the reader gives none
    QString SerialNumber;
    quint32 VendorVersion = 0;
    int VersionMajor = 0, VersionMinor = 0;
};

// The manager's queued events: every card and reader event is appended and the
// list is handed on to the owner's notifications at once, so it never grows.
struct TPCSCEvent
{
    enum Kind { CardInserted = 1, CardRemoved = 2, CardError = 3, ReaderFound = 4, ReaderRemoved = 5 };
    int EventKind = 0;
    QString Reader;
    QString Atr; // card inserted: upper-case hex pairs separated by single blanks
};

// Bytes as upper-case hex pairs separated by blanks; and back (only 0-9 and A-F
// count, an odd count gets a leading "0").
QString PcscBytesToHex(const QByteArray &bytes);
QByteArray PcscHexToBytes(const QString &text);

class TPCSC : public QObject
{
    Q_OBJECT
public:
    TPCSC();
    ~TPCSC() override;

    // The result of binding the library and making the context (0 success).
    long InitResult() const { return m_initResult; }
    void Start();
    bool IsRunning() const;
    // The reader with exactly that name, or none.
    TPCSCReader *FindReader(const QString &name);
    QStringList ReaderNames() const;
    // Connect to the card exclusively (T=0 or T=1), ask for its UID (FF CA 00
    // 00 00; through the escape control code on a raw connection), disconnect
    // unpowering the card; the answer comes as UidRead. Runs on the worker.
    void RequestUid(const QString &reader);
    // Events handed on so far and events still waiting (always 0 after a call returns).
    int HandedEvents() const { return m_handed; }
    int PendingEvents() const { return static_cast<int>(m_events.size()); }

Q_SIGNALS:
    void ReaderListChange();
    void ReaderStateChange(const QString &reader);
    void ReaderFound(const QString &reader);
    void ReaderRemoved(const QString &reader);
    void CardInserted(const QString &reader, const QByteArray &atr);
    void CardRemoved(const QString &reader);
    void CardError(const QString &reader);
    // ok false: the card could not be reached or refused the command.
    void UidRead(const QString &reader, const QByteArray &uid, bool ok);

private:
    void OnReaderList(const QStringList &names);
    void OnReaderStatus(const QString &name, int state, const QByteArray &atr);
    void OnUid(const QString &reader, const QByteArray &uid, bool ok);
    void OnReaderInfo(const QString &reader, const QString &vendor, const QString &friendly, quint32 version,
                      const QString &serial);
    void AddEvent(int kind, const QString &reader, const QByteArray &atr = {});
    void DrainEvents();

    long m_initResult = 0;
    QThread *m_thread = nullptr;
    TPCSCWorker *m_worker = nullptr;
    std::vector<std::unique_ptr<TPCSCReader>> m_readers; // in the library's order
    std::deque<TPCSCEvent> m_events;
    int m_handed = 0;
    bool m_started = false;
};
