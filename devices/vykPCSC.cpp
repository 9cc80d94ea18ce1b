/*
 * Watches smart card readers through the PC/SC library and reports readers, cards and card numbers
 * as Qt signals. TPCSCWorker lives on its own thread, polls every 100 ms and passes on what
 * changed. Its signals are queued to TPCSC, which keeps the list of readers, turns changes into
 * events and hands these out in order. Requests go the other way: RequestUid posts ReadUid to the
 * worker, and the answer comes back as UidRead. Polling begins with Start, and the destructor ends
 * the thread.
 */
#include "devices/vykPCSC.h"

#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <cstring>
#include <map>

#include <PCSC/winscard.h>
#include <PCSC/reader.h>

#include "devices/PcscLibrary.h"

namespace {

constexpr int kTickMs = 100;
// Readers are listed again at least this often, for drivers that send no
// plug-and-play notification.
constexpr int kRelistTicks = 10;
// A reserved name, not a real reader: asking for its status tells whether readers were plugged in
// or removed.
const char kPnpReader[] = "\\\\?PnP?\\Notification";

// Errors after which ListReaders gets a new context and tries once more. Other errors just give it
// an empty list.
bool ContextLost(LONG r)
{
    return r == SCARD_E_INVALID_HANDLE || r == SCARD_E_NO_SERVICE || r == SCARD_E_SERVICE_STOPPED ||
           r == static_cast<LONG>(6) || r == static_cast<LONG>(109);
}

} // namespace

QString PcscBytesToHex(const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

// Characters that aren't hex digits are skipped, so the spaced form from PcscBytesToHex reads back
// unchanged. An odd count of digits gets a leading zero: "3B 8" becomes 03 B8.
QByteArray PcscHexToBytes(const QString &text)
{
    QByteArray hex;
    for (QChar c : text.toUpper())
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')))
            hex += c.toLatin1();
    if (hex.size() % 2)
        hex.prepend('0');
    return QByteArray::fromHex(hex);
}

// ---------------------------------------------------------------------------
// The worker: owns its own context and makes every library call.

class TPCSCWorker : public QObject
{
    Q_OBJECT
public:
    // Atomic because the destructor of TPCSC reads both from its own thread in order to cancel a
    // waiting call.
    std::atomic<SCARDCONTEXT> Context{0};
    std::atomic<bool> HasContext{false};

    void Begin()
    {
        Establish();
        // Created here and not in a constructor, because Begin runs on the worker thread and a
        // timer has to be started on the thread it belongs to.
        m_timer = new QTimer(this);
        m_timer->setInterval(kTickMs);
        connect(m_timer, &QTimer::timeout, this, &TPCSCWorker::Tick);
        m_timer->start();
        Tick();
    }

    void End()
    {
        if (m_timer)
            m_timer->stop();
        // HasContext is true only if the library was loaded, so PcscApi() needs no test of its own
        // here.
        if (HasContext) {
            PcscApi()->SCardReleaseContext(Context);
            HasContext = false;
        }
    }

    // Needs the card for itself: if another program holds it, the exclusive connection fails and
    // the answer is ok = false. Ticks run on the same thread, so polling waits until the read is
    // done.
    void ReadUid(const QString &reader)
    {
        QByteArray uid;
        bool ok = false;
        if (HasContext) {
            SCARDHANDLE card = 0;
            DWORD protocol = 0;
            const QByteArray name = reader.toUtf8();
            LONG r = PcscApi()->SCardConnect(Context, name.constData(), SCARD_SHARE_EXCLUSIVE,
                                             SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &card, &protocol);
            if (r == SCARD_S_SUCCESS) {
                static const BYTE getUid[] = {0xFF, 0xCA, 0x00, 0x00, 0x00};
                if (protocol == SCARD_PROTOCOL_T0 || protocol == SCARD_PROTOCOL_T1) {
                    std::vector<BYTE> answer(66000);
                    DWORD len = static_cast<DWORD>(answer.size());
                    const SCARD_IO_REQUEST *pci =
                        protocol == SCARD_PROTOCOL_T0 ? PcscApi()->g_rgSCardT0Pci : PcscApi()->g_rgSCardT1Pci;
                    r = PcscApi()->SCardTransmit(card, pci, getUid, sizeof getUid, nullptr, answer.data(), &len);
                    // The last two bytes of an answer are its status, not part of the number: 6
                    // bytes received give a uid of 4. The length test keeps len - 2 from wrapping
                    // below zero.
                    if (r == SCARD_S_SUCCESS && len >= 2) {
                        uid = QByteArray(reinterpret_cast<const char *>(answer.data()), static_cast<int>(len - 2));
                        ok = true;
                    }
                } else {
                    // A raw connection: the reader's escape command carries the APDU.
                    BYTE answer[264];
                    DWORD len = 0;
                    r = PcscApi()->SCardControl(card, SCARD_CTL_CODE(3500), getUid, sizeof getUid, answer, sizeof answer,
                                                &len);
                    if (r == SCARD_S_SUCCESS) {
                        uid = QByteArray(reinterpret_cast<const char *>(answer), static_cast<int>(len));
                        ok = true;
                    }
                }
                // Runs whether or not the read worked, as the exclusive hold would otherwise keep
                // other programs from the card.
                PcscApi()->SCardDisconnect(card, SCARD_UNPOWER_CARD);
            }
        }
        // Sent on failure too, because OnUid waits for it to clear the reader's Connected flag.
        Q_EMIT Uid(reader, uid, ok);
    }

    // Vendor, friendly name, version and serial number, through a direct
    // connection that leaves any card as it is.
    void ReadInfo(const QString &reader)
    {
        QString vendor, friendly, serial;
        quint32 version = 0;
        SCARDHANDLE h = 0;
        DWORD protocol = 0;
        const QByteArray name = reader.toUtf8();
        if (HasContext &&
            PcscApi()->SCardConnect(Context, name.constData(), SCARD_SHARE_DIRECT, 0, &h, &protocol) == SCARD_S_SUCCESS) {
            // An attribute the reader doesn't offer gives an empty text. Zero bytes are removed,
            // as the reported length may include the terminator.
            auto text = [&](DWORD attr) {
                BYTE buf[512];
                DWORD len = sizeof buf;
                if (PcscApi()->SCardGetAttrib(h, attr, buf, &len) != SCARD_S_SUCCESS || len == 0)
                    return QString();
                return QString::fromUtf8(reinterpret_cast<const char *>(buf), static_cast<int>(len)).remove(QChar(0)).trimmed();
            };
            vendor = text(SCARD_ATTR_VENDOR_NAME);
            friendly = text(SCARD_ATTR_DEVICE_FRIENDLY_NAME_A);
            serial = text(SCARD_ATTR_VENDOR_IFD_SERIAL_NO);
            BYTE v[4] = {};
            DWORD len = sizeof v;
            // The lowest byte comes first: 00 00 10 02 gives 0x02100000. OnReaderInfo reads the
            // major version from the top byte and the minor one from the next, here 2 and 10.
            if (PcscApi()->SCardGetAttrib(h, SCARD_ATTR_VENDOR_IFD_VERSION, v, &len) == SCARD_S_SUCCESS && len == 4)
                version = quint32(v[0]) | quint32(v[1]) << 8 | quint32(v[2]) << 16 | quint32(v[3]) << 24;
            PcscApi()->SCardDisconnect(h, SCARD_LEAVE_CARD);
        }
        Q_EMIT Info(reader, vendor, friendly.isEmpty() ? reader : friendly, version, serial);
    }

Q_SIGNALS:
    void Info(const QString &reader, const QString &vendor, const QString &friendly, quint32 version,
              const QString &serial);
    void ReaderList(const QStringList &names);
    void ReaderStatus(const QString &name, int state, const QByteArray &atr);
    void Uid(const QString &reader, const QByteArray &uid, bool ok);

private:
    // Tries the system scope first and then the user scope. On failure HasContext stays false, and
    // Tick tries again 100 ms later.
    void Establish()
    {
        SCARDCONTEXT c = 0;
        // Without the library there is no context: as without the daemon.
        if (!PcscApi()) {
            HasContext = false;
            Context = 0;
            return;
        }
        LONG r = PcscApi()->SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &c);
        if (r != SCARD_S_SUCCESS)
            r = PcscApi()->SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &c);
        HasContext = r == SCARD_S_SUCCESS;
        Context = HasContext ? c : 0;
    }

    // An error gives an empty list just as having no readers does, so Tick then reports the known
    // readers as gone. The retry flag limits the renewal of a lost context to one, which ends the
    // recursion.
    QStringList ListReaders(bool retry = true)
    {
        QStringList names;
        if (!HasContext) {
            Establish();
            if (!HasContext)
                return names;
        }
        DWORD size = 0;
        LONG r = PcscApi()->SCardListReaders(Context, nullptr, nullptr, &size);
        if (r == SCARD_E_NO_READERS_AVAILABLE)
            return names;
        if (r != SCARD_S_SUCCESS) {
            if (retry && ContextLost(r)) {
                PcscApi()->SCardReleaseContext(Context);
                HasContext = false;
                Establish();
                return ListReaders(false);
            }
            return names;
        }
        // The first call only asked for the size. Twice that leaves room for a reader that arrives
        // between the two calls.
        std::vector<char> buf(size * 2 + 2, '\0');
        DWORD len = static_cast<DWORD>(buf.size());
        r = PcscApi()->SCardListReaders(Context, nullptr, buf.data(), &len);
        if (r != SCARD_S_SUCCESS)
            return names;
        // The names follow one another, each ended by a zero byte, and an empty name ends the
        // list.
        for (const char *p = buf.data(); *p && p < buf.data() + buf.size(); p += std::strlen(p) + 1)
            names << QString::fromUtf8(p);
        return names;
    }

    // The timeout of 0 makes this a poll: with no change since m_pnpState the call returns an
    // error code and the result is false.
    bool PnpChanged()
    {
        SCARD_READERSTATE s{};
        s.szReader = kPnpReader;
        s.dwCurrentState = m_pnpState;
        const LONG r = PcscApi()->SCardGetStatusChange(Context, 0, &s, 1);
        if (r != SCARD_S_SUCCESS)
            return false;
        // The new state is what the next poll compares with. The changed flag only belongs to this
        // answer and is taken out.
        m_pnpState = s.dwEventState & ~SCARD_STATE_CHANGED;
        return true;
    }

    // Turns the library's flags into a card state: 1 held exclusively, 2 in use, 3 card ready, 4
    // error, 5 empty, 0 unknown. The order of the tests matters because flags come together:
    // present, in use and exclusive gives 1, not 2. An unavailable reader keeps its old state, so
    // a short drop-out isn't reported as a change.
    static int StateFrom(DWORD ev, DWORD atrLen, int old)
    {
        if (ev & SCARD_STATE_UNAVAILABLE)
            return old;
        if (!(ev & SCARD_STATE_PRESENT)) {
            if (ev & SCARD_STATE_EMPTY)
                return 5;
            return atrLen == 0 ? 4 : 0;
        }
        if (ev & SCARD_STATE_EXCLUSIVE)
            return 1;
        if (ev & SCARD_STATE_INUSE)
            return 2;
        if (ev & SCARD_STATE_MUTE)
            return 4;
        return 3;
    }

    void Tick()
    {
        if (!HasContext)
            Establish();
        if (!HasContext)
            return;
        bool relist = m_names.isEmpty() && m_first;
        m_first = false;
        // Asked on every tick, even if a new listing is already due, because the call also brings
        // m_pnpState up to date.
        if (PnpChanged())
            relist = true;
        if (++m_ticks >= kRelistTicks) {
            m_ticks = 0;
            relist = true;
        }
        if (relist) {
            const QStringList names = ListReaders();
            // The first listing is passed on even if it is empty, so TPCSC hears that there are no
            // readers.
            if (names != m_names || !m_listed) {
                m_listed = true;
                m_names = names;
                // Forget the states of readers that went away.
                for (auto it = m_states.begin(); it != m_states.end();)
                    it = names.contains(it->first) ? std::next(it) : m_states.erase(it);
                // Has to go out before Info and ReaderStatus: OnReaderList creates the entries
                // that the other two slots look up, and queued signals from one thread keep their
                // order.
                Q_EMIT ReaderList(names);
                for (const QString &n : names)
                    if (!m_informed.contains(n)) {
                        m_informed << n;
                        ReadInfo(n);
                    }
                // A reader that went away is forgotten here, so its details are read again when it
                // comes back.
                m_informed.removeIf([&](const QString &n) { return !names.contains(n); });
            }
        }
        for (const QString &name : std::as_const(m_names)) {
            // szReader only points at these bytes, so they must live until the call is over.
            const QByteArray n = name.toUtf8();
            SCARD_READERSTATE s{};
            s.szReader = n.constData();
            // Unaware makes the call return the present state at once; changes are found by
            // comparing with m_states.
            s.dwCurrentState = SCARD_STATE_UNAWARE;
            if (PcscApi()->SCardGetStatusChange(Context, 0, &s, 1) != SCARD_S_SUCCESS)
                continue;
            auto it = m_states.find(name);
            const int old = it == m_states.end() ? 0 : it->second;
            const int state = StateFrom(s.dwEventState, s.cbAtr, old);
            // A reader without an entry is reported whatever its state, so each new reader gets a
            // first status.
            if (it != m_states.end() && state == old)
                continue;
            m_states[name] = state;
            Q_EMIT ReaderStatus(name, state,
                                QByteArray(reinterpret_cast<const char *>(s.rgbAtr), static_cast<int>(s.cbAtr)));
        }
    }

    QTimer *m_timer = nullptr;
    QStringList m_names;
    QStringList m_informed;
    std::map<QString, int> m_states;
    DWORD m_pnpState = SCARD_STATE_UNAWARE;
    int m_ticks = 0;
    bool m_first = true;
    bool m_listed = false;
};

// ---------------------------------------------------------------------------

TPCSC::TPCSC()
{
    // Neither object gets a parent: one that has a parent can't be moved to another thread. The
    // destructor frees both.
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("pcsc-readers"));
    m_worker = new TPCSCWorker;
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::started, m_worker, &TPCSCWorker::Begin);
    // Runs on the worker thread as its last act: the context dies where it was made.
    connect(m_thread, &QThread::finished, m_worker, &TPCSCWorker::End, Qt::DirectConnection);
    connect(m_worker, &TPCSCWorker::ReaderList, this, &TPCSC::OnReaderList, Qt::QueuedConnection);
    connect(m_worker, &TPCSCWorker::ReaderStatus, this, &TPCSC::OnReaderStatus, Qt::QueuedConnection);
    connect(m_worker, &TPCSCWorker::Uid, this, &TPCSC::OnUid, Qt::QueuedConnection);
    connect(m_worker, &TPCSCWorker::Info, this, &TPCSC::OnReaderInfo, Qt::QueuedConnection);
}

// Blocks for up to 1000 ms while the worker finishes. If Start was never called there is no thread
// to end, and both objects are simply deleted.
TPCSC::~TPCSC()
{
    if (m_started) {
        // Wake a call that waits in the daemon, then let the worker release its context.
        if (m_worker->HasContext)
            PcscApi()->SCardCancel(m_worker->Context);
        m_thread->quit();
        if (!m_thread->wait(1000)) {
            // Not waited for further: the thread and its worker free themselves when it ends.
            QObject::disconnect(m_worker, nullptr, this, nullptr);
            connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
            connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
            return;
        }
    }
    // Reached only when the thread has ended or never ran, so nothing uses the worker any more.
    delete m_worker;
    delete m_thread;
}

// Works once per object; later calls do nothing. Requests posted earlier wait in the worker's
// queue until the thread runs.
void TPCSC::Start()
{
    if (m_started)
        return;
    m_started = true;
    m_thread->start();
}

bool TPCSC::IsRunning() const { return m_started && m_thread->isRunning(); }

// The pointer stays good while readers are added, as each entry is allocated on its own, but not
// after OnReaderList removes that reader. An unknown name gives nullptr.
TPCSCReader *TPCSC::FindReader(const QString &name)
{
    for (auto &r : m_readers)
        if (r->Name == name)
            return r.get();
    return nullptr;
}

QStringList TPCSC::ReaderNames() const
{
    QStringList out;
    for (const auto &r : m_readers)
        out << r->Name;
    return out;
}

// Returns at once. Connected stays true until OnUid receives the answer. A name that isn't in the
// list is still passed on, and its answer arrives through UidRead as well.
void TPCSC::RequestUid(const QString &reader)
{
    if (TPCSCReader *r = FindReader(reader))
        r->Connected = true;
    QMetaObject::invokeMethod(m_worker, [w = m_worker, reader] { w->ReadUid(reader); }, Qt::QueuedConnection);
}

void TPCSC::OnReaderList(const QStringList &names)
{
    Q_EMIT ReaderListChange();
    // Runs backwards, so erasing an entry doesn't shift the ones still to be checked.
    for (qsizetype i = static_cast<qsizetype>(m_readers.size()) - 1; i >= 0; --i) {
        if (!names.contains(m_readers[i]->Name)) {
            const QString name = m_readers[i]->Name;
            m_readers.erase(m_readers.begin() + i);
            AddEvent(TPCSCEvent::ReaderRemoved, name);
        }
    }
    for (const QString &n : names) {
        if (FindReader(n))
            continue;
        auto r = std::make_unique<TPCSCReader>();
        r->Name = n;
        m_readers.push_back(std::move(r));
        AddEvent(TPCSCEvent::ReaderFound, n);
    }
    // Only now are the events handed out, so a slot for one reader already finds the whole list up
    // to date.
    DrainEvents();
}

void TPCSC::OnReaderStatus(const QString &name, int state, const QByteArray &atr)
{
    TPCSCReader *r = FindReader(name);
    // A status for a reader that has left the list is dropped, and so is one that changes nothing.
    if (!r || r->CardState == state)
        return;
    r->CardState = state;
    // A card in use (by this station or another program) changes nothing more.
    if (state == 1 || state == 2)
        return;
    // Only state 3 has a usable ATR; the one of an earlier card must not remain.
    r->Atr.clear();
    r->AtrValid = false;
    if (state == 3) {
        r->Atr = atr;
        r->AtrValid = true;
    }
    Q_EMIT ReaderStateChange(name);
    if (state == 3)
        AddEvent(TPCSCEvent::CardInserted, name, atr);
    else if (state == 5)
        AddEvent(TPCSCEvent::CardRemoved, name);
    else if (state == 4)
        AddEvent(TPCSCEvent::CardError, name);
    DrainEvents();
}

void TPCSC::OnUid(const QString &reader, const QByteArray &uid, bool ok)
{
    if (TPCSCReader *r = FindReader(reader))
        r->Connected = false;
    // Emitted even if the reader has gone in the meantime, so whoever asked still gets an answer.
    Q_EMIT UidRead(reader, uid, ok);
}

namespace {
// Each half of the byte is one decimal digit: 0x25 gives 25, not 37.
int FromBcd(quint8 b) { return (b >> 4) * 10 + (b & 0x0F); }
} // namespace

void TPCSC::OnReaderInfo(const QString &reader, const QString &vendor, const QString &friendly, quint32 version,
                         const QString &serial)
{
    TPCSCReader *r = FindReader(reader);
    if (!r)
        return;
    r->VendorName = vendor;
    r->FriendlyName = friendly;
    r->SerialNumber = serial;
    r->VendorVersion = version;
    r->VersionMajor = FromBcd(quint8(version >> 24));
    r->VersionMinor = FromBcd(quint8(version >> 16));
}

// Only queues the event; the caller has to run DrainEvents afterwards. The ATR is kept as hex
// text, which DrainEvents turns back into bytes.
void TPCSC::AddEvent(int kind, const QString &reader, const QByteArray &atr)
{
    TPCSCEvent e;
    e.EventKind = kind;
    e.Reader = reader;
    if (kind == TPCSCEvent::CardInserted)
        e.Atr = PcscBytesToHex(atr);
    m_events.push_back(std::move(e));
}

void TPCSC::DrainEvents()
{
    while (!m_events.empty()) {
        // The event leaves the queue before its signal goes out. A slot that leads back into
        // DrainEvents therefore carries on with the next event and doesn't repeat this one.
        const TPCSCEvent e = std::move(m_events.front());
        m_events.pop_front();
        ++m_handed;
        switch (e.EventKind) {
        case TPCSCEvent::CardInserted: Q_EMIT CardInserted(e.Reader, PcscHexToBytes(e.Atr)); break;
        case TPCSCEvent::CardRemoved: Q_EMIT CardRemoved(e.Reader); break;
        case TPCSCEvent::CardError: Q_EMIT CardError(e.Reader); break;
        case TPCSCEvent::ReaderFound: Q_EMIT ReaderFound(e.Reader); break;
        case TPCSCEvent::ReaderRemoved: Q_EMIT ReaderRemoved(e.Reader); break;
        default: break;
        }
    }
}

#include "vykPCSC.moc"
