/*
 * Turns the bytes of card readers into card-number texts and hands them to one installed
 * dispatcher. TCardRead holds the settings and passes them to its TCardReadTrans with Configure,
 * which must succeed before Open. Received collects bytes in RxBuffer: kinds 3 and 6 are polled,
 * with TimerB sending the next poll and TimerA waiting for the answer, while the other kinds speak
 * unasked and go through Decode. Smart-card mode bypasses the link and works in steps driven by
 * the manager's signals and TimerB. Each path ends in PassCardNumber, which also records the time
 * that the repeat guard compares against.
 */
#include "devices/vykCardRead.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include "core/vykPlatform.h"
#include "core/vykUtils.h"
#include "core/vykResources.h"
#include "devices/DeviceTexts.h"
#include "devices/vykPCSC.h"
#include "scale/ScaleHost.h"
#include "devices/vykDeviceLink.h"

namespace {

// Not owned, and null until one is installed, so it is tested before each use.
ICardReadDispatcher *g_dispatcher = nullptr;

constexpr qint64 kRepeatMs = 3000;

// Configure takes the default speed and the parity from here, and Open and RepeatRefused read the
// last two flags. A new kind also needs its branch in Received and Decode, which ignore codes they
// do not know.
const TCardReaderKindRow kKinds[] = {
    {1, "BIBI-R32", false, 9600, QSerialPort::NoParity, false, false},
    {2, "TRD-FLAT CLASSIC", true, 2400, QSerialPort::NoParity, false, false},
    {3, "Disomat POLL", false, 1200, QSerialPort::NoParity, true, false},
    {4, "MaxiProx 5375", false, 9600, QSerialPort::NoParity, false, false},
    {5, "LS7708", false, 9600, QSerialPort::NoParity, false, false},
    {6, "UHF", true, 57600, QSerialPort::NoParity, true, false},
    {7, "Honeywell QuantumT", false, 9600, QSerialPort::NoParity, false, true},
    {8, "Datalogic", true, 9600, QSerialPort::NoParity, false, true},
    {9, "Idesco Access 7A", true, 9600, QSerialPort::NoParity, false, true},
    {10, "Mifare FEIG", true, 38400, QSerialPort::EvenParity, false, true},
    {11, "Unicard PASR-900M", true, 9600, QSerialPort::NoParity, false, true},
    {12, "Unicard ASR-805M", true, 9600, QSerialPort::NoParity, false, true},
    {13, "ASEC", true, 9600, QSerialPort::NoParity, false, true},
};

// Gives -1 for a character that is not a hex digit, so that it can be told from a real 0.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// A pair that is not hex counts 0.
int HexPair(const QByteArray &b, qsizetype i)
{
    // Reads two bytes, so the caller must make sure that i + 1 is inside the array. "3F" gives 3 *
    // 16 + 15 = 63.
    const int h = HexValue(b[i]), l = HexValue(b[i + 1]);
    return h < 0 || l < 0 ? 0 : h * 16 + l;
}

QString Latin(const QByteArray &b) { return QString::fromLatin1(b); }

} // namespace

void SetCardReadDispatcher(ICardReadDispatcher *dispatcher) { g_dispatcher = dispatcher; }
ICardReadDispatcher *CardReadDispatcher() { return g_dispatcher; }

qint64 DeviceMsSinceStart()
{
    if (TScaleHost *h = ScaleHost())
        return h->GetMsSinceStart();
    // Starts at the first call that finds no host, so only the difference between two readings has
    // a meaning, not the value itself.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

// The row lives in a static table, so the pointer stays valid. An unknown code, such as 0 for no
// reader, gives null.
const TCardReaderKindRow *CardReaderKind(int code)
{
    for (const TCardReaderKindRow &r : kKinds)
        if (r.Code == code)
            return &r;
    return nullptr;
}

// ---------------------------------------------------------------------------

TCardReadTrans::TCardReadTrans(int index, int group) : Index(index), Group(group)
{
    // Both timers fire once per start, so a handler that wants to go on has to start its timer
    // again.
    TimerA.setSingleShot(true);
    TimerB.setSingleShot(true);
    TimerA.setInterval(1500);
    TimerB.setInterval(300);
    connect(&TimerA, &QTimer::timeout, this, &TCardReadTrans::TimerATick);
    connect(&TimerB, &QTimer::timeout, this, &TCardReadTrans::TimerBTick);
    connect(&Link, &TDeviceLink::DataReceived, this, &TCardReadTrans::Received);
    connect(&Link, &TDeviceLink::Opened, this, &TCardReadTrans::LinkOpened);
    connect(&Link, &TDeviceLink::Closed, this, &TCardReadTrans::LinkClosed);
}

TCardReadTrans::~TCardReadTrans()
{
    TimerA.stop();
    TimerB.stop();
    Close();
}

bool TCardReadTrans::Configure(quint8 readerType, bool isTcp, const QString &host, const QString &port,
                               const QString &comPort, int baudRate, bool pcscMode)
{
    // Settings are not changed under a live link or one still being connected; the caller has to
    // close it first.
    if (IsConnected() || Link.IsConnecting())
        return false;
    ReaderKind = readerType;
    IsTcp = isTcp;
    Host = host;
    Port = port;
    ComPort = comPort;
    BaudRate = baudRate;
    PcscMode = pcscMode;
    const TCardReaderKindRow *row = CardReaderKind(readerType);
    // This interval counts wherever TimerA is started without a number. Starting it with a number
    // replaces the interval for later starts too.
    TimerA.setInterval(isTcp && readerType >= 8 && readerType <= 10 ? 3000 : 1500);
    TimerB.setInterval(pcscMode ? 50 : 300);
    // In smart-card mode the kind may have no row; the serial line is then left unset, and Open
    // does not use it.
    if (row) {
        TSerialSettings serial;
        serial.PortName = comPort;
        serial.BaudRate = BaudRateFromCode(baudRate, row->BaudRate);
        serial.Parity = row->Parity;
        Link.SetSerial(serial);
    }
    if (isTcp)
        Link.SetTcp(host, port);
    EnsureDeviceTexts();
    Link.OpenProblemText = FormatText(strtxtComOpenProblemCardRead, {comPort, Index + 1});
    // A lost adapter or reader server comes back by itself; the polled kinds and
    // the kinds with a silence timer also retry from their own timers.
    Link.ReconnectMs = 3000;
    return pcscMode || row != nullptr;
}

bool TCardReadTrans::Open(bool showErrors)
{
    if (PcscMode) {
        m_pcsc.reset();
        PcscStep = 0;
        m_pcsc = std::make_unique<TPCSC>();
        // Connected before Start, so that no signal of the new manager is missed.
        connect(m_pcsc.get(), &TPCSC::ReaderStateChange, this, &TCardReadTrans::PcscReaderStateChanged);
        connect(m_pcsc.get(), &TPCSC::UidRead, this, &TCardReadTrans::PcscUidRead);
        if (!m_pcsc->IsRunning())
            m_pcsc->Start();
        return true;
    }
    if (!CardReaderKind(ReaderKind))
        return false;
    // Returns true without waiting for the connection, and even when host or port is empty. TimerA
    // then checks the socket and tries again.
    if (IsTcp) {
        ConnectSocket();
        TimerA.start();
        return true;
    }
    const bool ok = Link.Open(showErrors);
    // The polled kinds retry a port that would not open from their response timer.
    if (!ok && CardReaderKind(ReaderKind)->Polled)
        TimerA.start(1500);
    return ok;
}

void TCardReadTrans::Close()
{
    // The timers stop first, because their ticks would open the link again or send another poll.
    TimerA.stop();
    TimerB.stop();
    PcscStep = 0;
    m_pcsc.reset();
    Link.Close();
}

bool TCardReadTrans::IsConnected() const
{
    // Tells that the manager is running, not that a reader or a card is present.
    if (PcscMode)
        return m_pcsc && m_pcsc->IsRunning();
    return Link.IsOpen();
}

void TCardReadTrans::ConnectSocket()
{
    if (IsTcp && !Host.isEmpty() && !Port.isEmpty())
        Link.Connect();
}

void TCardReadTrans::LinkOpened()
{
    // A half frame from before the break must not be joined to the first bytes of the new
    // connection. For the polled kinds the first poll follows after 300 ms.
    m_lastCardNumber.clear();
    RxBuffer.clear();
    if (ReaderKind == 3 || ReaderKind == 6) {
        MissCount = 0;
        TimerA.stop();
        TimerB.start(300);
    } else if (ReaderKind == 2 && IsTcp) {
        TimerB.start(5000);
    }
}

void TCardReadTrans::LinkClosed()
{
    // A lost serial line of a non-polled kind waits for the link's own reopen.
}

void TCardReadTrans::PassCardNumber(const QString &number)
{
    // Number and time are stored before the dispatcher is called, because it runs synchronously
    // and may look at this reader. They are kept even when none is installed.
    m_lastCardNumber = number;
    m_lastHandOver = Clock();
    m_handedOver = true;
    if (g_dispatcher)
        g_dispatcher->DispatchCardRead(Index, number, static_cast<quint8>(Group));
}

bool TCardReadTrans::RepeatRefused()
{
    const TCardReaderKindRow *row = CardReaderKind(ReaderKind);
    // Compares times only, so a different card is refused as well. After a hand-over at 10000, a
    // frame at 13000 is dropped and one at 13001 passes. A refusal does not move the time, so a
    // card held in the field is read again after the guard. m_handedOver keeps the initial 0 from
    // counting as a recent reading.
    return row && row->RepeatGuard && m_handedOver && Clock() - m_lastHandOver <= kRepeatMs;
}

void TCardReadTrans::Received(const QByteArray &chunk)
{
    if (PcscMode)
        return;
    switch (ReaderKind) {
    case 3:
        TimerA.stop();
        RxBuffer += chunk;
        ReceivedDisomat();
        return;
    case 6:
        TimerA.stop();
        RxBuffer += chunk;
        ReceivedUhf();
        return;
    case 1:
        RxBuffer += chunk;
        // TimerA is not restarted while it runs, so the buffer is cleared 1500 ms after the timer
        // started, not after the last byte. Decode may have emptied the buffer although it
        // returned false; then there is nothing to clear.
        if (!Decode() && !RxBuffer.isEmpty() && !TimerA.isActive())
            TimerA.start();
        return;
    case 2:
        RxBuffer += chunk;
        if (!Decode())
            TimerA.start(1500);
        return;
    case 4:
        RxBuffer += chunk;
        // No timer is started for this kind; Decode itself limits the buffer to 40 bytes.
        Decode();
        return;
    case 5:
        RxBuffer += chunk;
        Decode();
        TimerA.start(1500);
        return;
    default:
        if (ReaderKind < 7 || ReaderKind > 13)
            return;
        TimerA.stop();
        RxBuffer += chunk;
        if (!Decode())
            TimerA.start();
        return;
    }
}

bool TCardReadTrans::Decode()
{
    QByteArray &b = RxBuffer;
    const qsizetype n = b.size();
    // Ends a complete frame. An empty number stands for a frame that failed its check: the bytes
    // are dropped and nothing is handed over. The buffer is cleared before the hand-over, so the
    // dispatcher never finds the old frame in it.
    auto take = [&](const QString &number) {
        b.clear();
        if (number.isEmpty())
            return false;
        // A repeat of this reader within the guard time is dropped with its frame,
        // so that a held card never glues frames into one false number.
        if (RepeatRefused())
            return false;
        PassCardNumber(number);
        return true;
    };
    switch (ReaderKind) {
    case 1:
        if (n != 12)
            return false;
        return take(b.mid(10, 2) == "\r\n" ? Latin(b.left(10)) : QString());
    case 2: {
        // Five raw bytes, or six when the last one is a carriage return or the XOR of the first
        // five. 01 02 03 04 05 has the XOR 01 and gives "0102030405".
        bool complete = n == 5;
        if (n == 6) {
            quint8 x = 0;
            for (int i = 0; i < 5; ++i)
                x ^= quint8(b[i]);
            complete = quint8(b[5]) == 0x0D || quint8(b[5]) == x;
        }
        if (!complete)
            return false;
        return take(Latin(b.left(5).toHex().toUpper()));
    }
    case 4: {
        // Takes the 16 bytes that end with the last CR LF, so noise or older frames before them
        // are ignored. Characters 2 to 11 are the number, and 12 and 13 the sum of its five hex
        // pairs modulo 256: "0102030405" sums to 15 and needs "0F", in upper case.
        const qsizetype end = b.lastIndexOf("\r\n");
        if (end >= 14) {
            const QByteArray f = b.mid(end + 2 - 16, 16);
            int sum = 0;
            for (int i = 2; i < 12; i += 2)
                sum += HexPair(f, i);
            const QByteArray check = QByteArray::number(sum % 256, 16).toUpper().rightJustified(2, '0');
            return take(f.mid(12, 2) == check ? Latin(f.mid(2, 10)) : QString());
        }
        if (n > 40)
            b.clear();
        return false;
    }
    case 5: {
        if (n != 12)
            return false;
        int d[12];
        for (int i = 0; i < 12; ++i)
            d[i] = b[i] >= '0' && b[i] <= '9' ? b[i] - '0' : 0;
        const int odd = d[0] + d[2] + d[4] + d[6] + d[8] + d[10];
        const int even = d[1] + d[3] + d[5] + d[7] + d[9];
        // The positions with even index weigh three times. For "000000012348" the sums are 6 and
        // 4, 3 * 6 + 4 = 22, and the check digit is 10 - 2 = 8; the number is the four digits
        // before it, "1234". The outer modulo turns 10 into 0.
        const int check = (10 - (3 * odd + even) % 10) % 10;
        return take(d[11] == check && b[11] >= '0' && b[11] <= '9' ? Latin(b.mid(7, 4)) : QString());
    }
    case 7: {
        // One extra byte after the CR LF is cut off, so that the frame still ends as the next test
        // expects.
        if (n >= 3 && b.mid(n - 3, 2) == "\r\n")
            b.chop(1);
        if (!b.endsWith("\r\n"))
            return false;
        bool ok = false;
        // Going through a number removes leading zeros: "000123" becomes "123". Zero, a negative
        // value, an overflow or other characters drop the frame.
        const qlonglong v = b.left(b.size() - 2).toLongLong(&ok);
        if (!ok || v <= 0) {
            b.clear();
            return false;
        }
        return take(QString::number(v));
    }
    case 8:
        if (n >= 3 && b.endsWith('\r'))
            return take(Latin(b.left(n - 1)));
        return false;
    case 9:
        // Cuts the leading 0x02, the three closing bytes and the two characters before those; a
        // frame of 16 bytes leaves 10 characters.
        if (n > 6 && b[0] == 0x02 && b.endsWith("\r\n\x03"))
            return take(Latin(b.mid(1, n - 1 - 3 - 2)));
        return false;
    case 10:
        if (n == 18 && b.endsWith("\r\n"))
            return take(Latin(ReverseHexBytes(b.left(16))));
        return false;
    case 11:
        if (n > 8 && b.endsWith("\r\n")) {
            QByteArray t = b.left(n - 2);
            qsizetype z = 0;
            // Leading zeros are removed, so "0001234" gives "1234". A frame of zeros only leaves
            // an empty text, which take drops.
            while (z < t.size() && t[z] == '0')
                ++z;
            return take(Latin(t.mid(z)));
        }
        return false;
    case 12:
        if (n > 8 && b[0] == '*' && b.endsWith("\r\n")) {
            const qsizetype hash = b.indexOf('#');
            const QByteArray hex = hash > 0 ? b.mid(1, hash - 1) : QByteArray();
            bool ok = false;
            const qulonglong v = hex.toULongLong(&ok, 16);
            // The number is the 16 bits above the lowest seven. "*91A00#" is 0x91A00, shifted
            // right by 7 it is 0x1234, and "4660" is handed over. A missing "#", bad hex or a
            // result of 0 drops the frame.
            const qulonglong number = ok ? (v >> 7) & 0xFFFF : 0;
            return take(number ? QString::number(number) : QString());
        }
        return false;
    case 13:
        if (n == 18 && b.endsWith("\r\n"))
            return take(Latin(b.mid(6, 10)));
        return false;
    default:
        return false;
    }
}

void TCardReadTrans::SendPoll()
{
    // Leftovers of an earlier answer would spoil the length tests that recognise the next one.
    RxBuffer.clear();
    if (ReaderKind == 3) {
        // A card telegram is acknowledged with 0x06 in place of the next poll; the poll after that
        // uses the character chosen by Toggle.
        if (AnswerPending) {
            AnswerPending = false;
            Link.Write(QByteArray(1, '\x06'));
        } else {
            Link.Write(QByteArray("\x04", 1) + (Toggle ? '3' : '1') + QByteArray("\x05\x00", 2));
        }
    } else {
        Link.Write(QByteArray("\x04\x00\x01\xDB\x4B", 5));
    }
    TimerA.start(1500);
}

void TCardReadTrans::ReceivedDisomat()
{
    QByteArray &b = RxBuffer;
    bool answered = false;
    if (b.size() == 1 && b[0] == 0x10) {
        // No card in the field.
        AnswerPending = false;
        b.clear();
        Toggle = !Toggle;
        answered = true;
    } else if (b.size() == 20) {
        // Characters 9 to 16 hold the number. A blank one is not handed over but still counts as
        // an answer. The number goes straight to PassCardNumber, without the repeat guard, so a
        // card that stays in the field can be reported again and again.
        const QString number = Latin(b.mid(9, 8)).trimmed();
        b.clear();
        AnswerPending = true;
        Toggle = !Toggle;
        if (!number.isEmpty())
            PassCardNumber(number);
        answered = true;
    }
    if (answered) {
        MissCount = 0;
        TimerB.start(300);
        return;
    }
    // Not a whole answer yet: TimerA gives the rest 1500 ms and then polls anew. The limit keeps
    // noise from filling the buffer.
    if (b.size() > 80)
        b.clear();
    TimerA.start(1500);
}

void TCardReadTrans::ReceivedUhf()
{
    QByteArray &b = RxBuffer;
    const qsizetype n = b.size();
    auto byteAt = [&](qsizetype i) { return quint8(b[i]); };
    bool answered = false;
    if ((n == 6 || (n == 7 && byteAt(6) == 0x20)) && byteAt(0) == 0x05) {
        b.clear(); // no tag in the field
        answered = true;
    } else if (n >= 10 && (n == byteAt(0) + 1 || (n == byteAt(0) && byteAt(n - 1) == 0x20))) {
        // Each tag is a length byte followed by that many bytes: a 4 at position 5 makes bytes 6
        // to 9 the tag and position 10 the next length. A length reaching past the end is cut at
        // n, and pos grows even for length 0, so the loop ends. Several tags go out as one text
        // joined by commas.
        QStringList tags;
        qsizetype pos = 5; // the first tag's length byte (byte 6)
        while (pos < n) {
            const int len = byteAt(pos);
            const qsizetype from = pos + 1;
            const qsizetype to = std::min<qsizetype>(from + len, n);
            if (from >= n)
                break;
            tags << Latin(b.mid(from, to - from).toHex().toUpper());
            pos = from + len;
        }
        b.clear();
        const QString text = tags.join(QLatin1Char(','));
        if (!text.isEmpty())
            PassCardNumber(text);
        answered = true;
    }
    if (answered) {
        MissCount = 0;
        TimerB.start(300);
        return;
    }
    if (n > 250)
        b.clear();
    TimerA.start(1500);
}

void TCardReadTrans::TimerATick()
{
    switch (ReaderKind) {
    case 3:
    case 6:
        if (IsTcp && !Link.IsOpen()) {
            ConnectSocket();
            TimerA.start(1500);
            return;
        }
        if (!IsTcp && !Link.IsOpen()) {
            Link.Open(true);
            // When the port did open, nothing is started here, since LinkOpened starts the
            // polling.
            if (!Link.IsOpen())
                TimerA.start(1500);
            return;
        }
        if (MissCount > 1)
            RxBuffer.clear();
        else
            ++MissCount;
        SendPoll();
        return;
    case 1:
    case 2:
    case 4:
    case 5:
        // No whole frame came in time, so the partial one is dropped. Over TCP the timer keeps
        // running to watch the connection; on a serial line the next bytes start it again.
        RxBuffer.clear();
        if (IsTcp && !Link.IsOpen())
            ConnectSocket();
        if (IsTcp)
            TimerA.start();
        return;
    default:
        RxBuffer.clear();
        if (IsTcp && !Link.IsOpen())
            ConnectSocket();
        // Here the timer runs on for serial lines too. Received stops it on new bytes and restarts
        // it after an incomplete frame, so a frame in progress gets the full interval.
        if (IsTcp || ReaderKind >= 7)
            TimerA.start();
        return;
    }
}

void TCardReadTrans::TimerBTick()
{
    // Tested first, because in smart-card mode ReaderKind may hold any value, also one of the
    // polled kinds.
    if (PcscMode) {
        TimerB.stop();
        if (PcscStep == 1 && m_pcsc) {
            const QStringList readers = m_pcsc->ReaderNames();
            if (readers.isEmpty()) {
                PcscStep = 0;
                return;
            }
            PcscStep = 2;
            // The first reader in the list is asked, whichever one reported the card. Step 2 then
            // lasts until PcscUidRead answers.
            m_pcsc->RequestUid(readers.first());
        }
        return;
    }
    if (ReaderKind == 3 || ReaderKind == 6) {
        // On a closed link the timer is not started again; LinkOpened resumes the polling.
        if (Link.IsOpen())
            SendPoll();
        return;
    }
    if (ReaderKind == 2 && IsTcp) {
        // Keep-alive of a network reader that never speaks unasked.
        if (Link.IsOpen())
            Link.Write(QByteArray(" "));
        else
            ConnectSocket();
        TimerB.start(5000);
    }
}

void TCardReadTrans::PcscReaderStateChanged(const QString &reader)
{
    const TPCSCReader *r = m_pcsc ? m_pcsc->FindReader(reader) : nullptr;
    if (!r)
        return;
    // PcscStep runs from 0 (idle) through 1 (card seen, waiting 50 ms) to 2 (UID requested).
    // Starting only from 0 keeps it to one request at a time.
    if (r->CardState >= 1 && r->CardState <= 3 && !r->Connected && PcscStep == 0 && !TimerB.isActive()) {
        PcscStep = 1;
        TimerB.start(50);
    }
}

void TCardReadTrans::PcscUidRead(const QString &reader, const QByteArray &uid, bool ok)
{
    if (PcscStep != 2)
        return;
    // Back to idle before any of the returns below; otherwise a failed or repeated read would
    // block all later cards.
    PcscStep = 0;
    if (!ok || uid.isEmpty())
        return;
    const qint64 now = Clock();
    // The guard is applied here directly, because in smart-card mode the reader kind may have no
    // row to ask for it.
    if (m_handedOver && now - m_lastHandOver <= kRepeatMs)
        return;
    PassCardNumber(Latin(uid.toHex().toUpper()));
}

TCardRead::TCardRead(int index, int kind, TScale *scale)
    : Index(index), Link(std::make_unique<TCardReadTrans>(index, kind)), Scale(scale),
      Card(std::make_unique<TCardRec>())
{
}

void TCardRead::Open(bool showErrors)
{
    if (Link->IsConnected() || !Active)
        return;
    // Also refused while a connection is still being made, which the test above does not cover.
    // The stored settings are handed over anew at each opening, so changes to them take effect
    // then.
    if (!Link->Configure(ReaderType, IsTcp, Host, Port, ComPort, BaudRate, PcscMode))
        return;
    Link->Open(showErrors);
}

void TCardRead::Close()
{
    Link->Close();
}

bool TCardRead::IsConnected() const
{
    return Link->IsConnected();
}

QString TCardRead::GetLastCardNumber() const
{
    return Link->LastCardNumber();
}

void TCardRead::AssignCardAndLog(const TCardRec &card, const TTranzytRec &transit)
{
    // A master card's mode flags belong to the master, not to the vehicle read here.
    Card->Assign(card, !card.IsMaster);
    Transit = transit;
    // Logged after the assignment, because the plate number is read from the card just taken over.
    WriteDeviceLogLine(QStringLiteral("AssignCard: %1").arg(Card->PlateNumber));
}

void TCardRead::WriteDeviceLogLine(const QString &text) const
{
    if (LogSettings)
        WriteDeviceLogLineAt(*LogSettings, QDateTime::currentDateTime(), text);
}

void WriteDeviceLogLineAt(const TDeviceLogSettings &settings, const QDateTime &now, const QString &text)
{
    // A new log object for each line: nothing is kept between calls, and changed settings apply
    // from the next line.
    TDeviceLog log;
    log.LogOn = settings.LogOn;
    log.Folder = settings.LogFolder;
    log.Layout = TDeviceLogLayout::Hourly;
    log.WriteAt(now, text);
}
