/*
 * Fetches the last result from networked grain analysers and keeps their list, settings and log.
 * In TGrainOptItem a timer and the socket take turns: a tick sends the greeting, an
 * acknowledgement moves m_step to 1, the next tick sends the request, and the JSON reply goes to
 * OnResult before a last tick closes the connection. TGrainManager builds the items from rows
 * supplied by a reader function, stores them through a matching one and receives their log lines.
 * Everything is driven by the Qt event loop, so callbacks and waits can re-enter an item.
 */
#include "devices/cGrainManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QTimer>

#if defined(Q_OS_UNIX)
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

#include "core/vykConfig.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"

namespace {
const QString kSection = QStringLiteral("Analizatory");
// Pause before each step; the timer is single-shot and is started again only by a new connection
// or a handled reply.
constexpr int kStepMs = 300;
constexpr qsizetype kMaxPending = 1 << 20;

// The text from its first brace on, when it is one whole JSON object (a final
// line feed cut and the rest trimmed); empty otherwise.
QString JsonPart(const QString &reply)
{
    const qsizetype brace = reply.indexOf(QLatin1Char('{'));
    if (brace < 0)
        return QString();
    QString text = reply.mid(brace);
    if (!(text.endsWith(QLatin1Char('}')) || text.endsWith(QLatin1Char('\n'))))
        return QString();
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.trimmed();
}
} // namespace

TGrainOptItem::TGrainOptItem(int index)
    : Index(index), m_socket(std::make_unique<QTcpSocket>()), m_stepTimer(std::make_unique<QTimer>())
{
    m_stepTimer->setSingleShot(true);
    m_stepTimer->setInterval(kStepMs);
    // The timer and the socket each serve as context object for their own handlers, so the
    // captured pointer isn't used once they are destroyed with the item.
    QObject::connect(m_stepTimer.get(), &QTimer::timeout, m_stepTimer.get(), [this] { stepTick(); });
    QObject::connect(m_socket.get(), &QTcpSocket::connected, m_socket.get(), [this] {
        m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
#if defined(Q_OS_UNIX) && defined(TCP_KEEPIDLE)
        const qintptr fd = m_socket->socketDescriptor();
        if (fd >= 0) {
            // In seconds: probing starts after 5 idle ones and repeats every 2 while unanswered.
            // KeepAliveOption alone would leave the system's default timing in force.
            int idle = 5, intvl = 2;
            ::setsockopt(static_cast<int>(fd), IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
            ::setsockopt(static_cast<int>(fd), IPPROTO_TCP, TCP_KEEPINTVL, &intvl, sizeof intvl);
        }
#endif
        m_stepTimer->start();
    });
    QObject::connect(m_socket.get(), &QTcpSocket::readyRead, m_socket.get(), [this] { dataReady(); });
    QObject::connect(m_socket.get(), &QTcpSocket::errorOccurred, m_socket.get(),
                     [this](QAbstractSocket::SocketError) {
                         log(QStringLiteral("SocketError: ") + m_socket->errorString());
                     });
}

TGrainOptItem::~TGrainOptItem()
{
    // Cleared first, so nothing set off by stopping the timer or aborting the socket can reach the
    // owner any more.
    OnResult = nullptr;
    OnResultDone = nullptr;
    OnLog = nullptr;
    m_stepTimer->stop();
    m_socket->abort();
}

void TGrainOptItem::log(const QString &text)
{
    if (OnLog)
        OnLog(QString::number(Id) + QStringLiteral(": ") + text);
}

bool TGrainOptItem::IsClosed() const
{
    return m_socket->state() == QAbstractSocket::UnconnectedState;
}

bool TGrainOptItem::Connect()
{
    if (!IsClosed() || FsaIp.trimmed().isEmpty() || FsaPort.trimmed().isEmpty())
        return false;
    bool ok = false;
    const uint port = FsaPort.trimmed().toUInt(&ok);
    if (!ok || port == 0 || port > 65535) {
        log(QStringLiteral("OpenConnection: invalid port \"%1\"").arg(FsaPort));
        return false;
    }
    // Each accepted attempt gets a new number, by which work left over from an earlier connection
    // sees that it is outdated.
    ++m_generation;
    m_step = 0;
    m_pending.clear();
    m_socket->connectToHost(FsaIp.trimmed(), quint16(port));
    log(QStringLiteral("OpenConnection"));
    // True means only that the attempt has begun; a later failure arrives through errorOccurred
    // and is just logged.
    return true;
}

void TGrainOptItem::Disconnect(bool delayed)
{
    m_step = 0;
    m_stepTimer->stop();
    if (IsClosed())
        return;
    log(QStringLiteral("CloseConnection"));
    if (delayed) {
        // The queued abort lets the running handler return first. If the socket closes by itself
        // and Connect starts anew before the call runs, the numbers differ and the new connection
        // survives.
        const quint64 generation = m_generation;
        QMetaObject::invokeMethod(
            m_socket.get(),
            [this, generation] {
                if (generation == m_generation)
                    m_socket->abort();
            },
            Qt::QueuedConnection);
        return;
    }
    m_socket->abort();
    WaitMs(100);
}

// Events are processed while waiting, so timers, sockets and callbacks may change this object
// before the call returns.
void TGrainOptItem::WaitMs(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, std::max<qint64>(1, ms - t.elapsed()));
}

QString TGrainOptItem::ReplyText(const QByteArray &bytes)
{
    // A single invalid sequence makes the whole block be read as ANSI, not just the bad bytes.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? FromAnsi(bytes) : text;
}

void TGrainOptItem::stepTick()
{
    m_stepTimer->stop();
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (m_step == 0) {
        const QByteArray hello("0e105eff07");
        log(QStringLiteral("Send: ") + QString::fromLatin1(hello));
        m_socket->write(hello);
    } else if (m_step == 1) {
        const QByteArray request("{\"fsa_get_data\":\"last\"}");
        // The request is preceded by its length as four bytes, highest first: 23 characters give
        // 00 00 00 17 in hex, a frame of 27 bytes.
        QByteArray frame(4, '\0');
        frame[0] = char((request.size() >> 24) & 0xFF);
        frame[1] = char((request.size() >> 16) & 0xFF);
        frame[2] = char((request.size() >> 8) & 0xFF);
        frame[3] = char(request.size() & 0xFF);
        frame += request;
        log(QStringLiteral("Send: ") + QString::fromLatin1(frame));
        m_socket->write(frame);
    } else {
        // Reached with m_step at -1, after a result has been handled.
        Disconnect(true);
    }
}

void TGrainOptItem::dataReady()
{
    const QByteArray bytes = m_socket->readAll();
    log(QStringLiteral("Received: ") + ReplyText(bytes));
    // A reply may come in more than one piece: what was not handled yet waits
    // for the rest.
    m_pending += bytes;
    // Beyond 1048576 bytes the older data is dropped and only the newest piece is kept, which
    // bounds the memory used by a peer that never completes a reply.
    if (m_pending.size() > kMaxPending)
        m_pending = bytes;
    const quint64 generation = m_generation;
    const QByteArray reply = m_pending;
    if (!handleReply(ReplyText(reply)))
        return;
    // OnResult may reconnect or let events run. The buffer is cleared only if it still belongs to
    // this connection and holds exactly what was handled, so bytes that arrived meanwhile aren't
    // lost.
    if (generation == m_generation && m_pending == reply)
        m_pending.clear();
    if (generation == m_generation && m_socket->state() == QAbstractSocket::ConnectedState)
        m_stepTimer->start();
}

bool TGrainOptItem::handleReply(const QString &reply)
{
    // After the request a whole JSON object is the result even when it holds
    // the letters of the acknowledgement (a calibration named "Stack").
    const QString json = JsonPart(reply);
    const bool isResult = !json.isEmpty() && json.startsWith(QLatin1Char('{')) && reply.size() > 20;
    // In step 1 a result is recognised before the acknowledgement is looked for; in other steps
    // "ack" is tested first, even inside JSON.
    if (!(m_step == 1 && isResult)) {
        if (reply.contains(QStringLiteral("ack"))) {
            m_step = 1;
            return true;
        }
        if (reply.size() <= 20 || !isResult)
            return false;
    }
    // Step and buffer are set before the callbacks run, because a callback that connects again
    // resets both for the new connection, and that must not be overwritten afterwards.
    m_step = -1;
    m_pending.clear();
    // OnResultDone follows only when OnResult is set and answers with more than zero.
    if (OnResult && OnResult(json) > 0 && OnResultDone)
        OnResultDone(this);
    return true;
}

QString TGrainOptItem::GetDisplayName() const
{
    if (!Name.trimmed().isEmpty())
        return Name.left(50);
    if (!strtxtGrainDevice_002.isEmpty())
        return FormatText(strtxtGrainDevice_002, {Index});
    return QStringLiteral("Analizator %1").arg(Index);
}

QString TGrainManager::ActiveKey(int id)
{
    return QStringLiteral("IsActiveID_%1").arg(id);
}

void TGrainManager::LoadConfig(TConfig &c)
{
    GrainIsActive = c.ReadBool(kSection, QStringLiteral("GrainIsActive"), false);
    GrainIsFirst = c.ReadBool(kSection, QStringLiteral("GrainIsFirst"), true);
    GrainIsSecond = c.ReadBool(kSection, QStringLiteral("GrainIsSecond"), true);
    GrainProcessType = c.ReadInteger(kSection, QStringLiteral("GrainProcessType"), 0);
    LogFolder = c.ReadString(kSection, QStringLiteral("LogFolder"), QString());
    IsLogEnabled = c.ReadBool(kSection, QStringLiteral("IsLogEnabled"), false);
    // The log settings are read before this call because a failed read is logged. The activity
    // flags come after it because their keys carry the loaded Id, as in IsActiveID_7.
    LoadAnalysers(0, Analysers);
    for (auto &a : Analysers)
        a->IsActive = c.ReadBool(kSection, ActiveKey(a->Id), false);
}

// One store for the whole program, made on first use; its functions serve managers that have none
// of their own.
TGrainAnalyserStore &GrainAnalyserStore()
{
    static TGrainAnalyserStore store;
    return store;
}

void TGrainManager::LoadAnalysers(int id, std::vector<std::unique_ptr<TGrainOptItem>> &list)
{
    // Destroys the old items even when no reader is set, so pointers that GetNextActive gave out
    // from this list end here.
    list.clear();
    const auto read = ReadAnalysers ? ReadAnalysers : GrainAnalyserStore().Read;
    if (!read)
        return;
    std::vector<TGrainAnalyserRow> rows;
    try {
        read(id, rows);
    } catch (const std::exception &e) {
        // The rows read before the failure stay in the list.
        WriteLog(QStringLiteral("LoadAnalysers: ") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        WriteLog(QStringLiteral("LoadAnalysers: error"));
    }
    for (const TGrainAnalyserRow &r : rows) {
        auto item = std::make_unique<TGrainOptItem>(int(list.size()) + 1);
        item->Id = r.Id;
        item->Name = r.Name;
        item->Kind = r.Kind;
        item->Folder = r.Folder;
        item->FsaIp = r.FsaIp;
        item->FsaPort = r.FsaPort;
        // The callback holds the manager's address, so an item must not log after its manager has
        // gone.
        item->OnLog = [this](const QString &t) { return WriteLog(t); };
        list.push_back(std::move(item));
    }
}

int TGrainManager::SaveAnalysers(std::vector<std::unique_ptr<TGrainOptItem>> &list)
{
    const auto store = StoreAnalysers ? StoreAnalysers : GrainAnalyserStore().Store;
    if (!store)
        return 0;
    std::vector<TGrainOptItem *> items;
    // An item added and deleted between two saves has no stored row, so the store isn't told of
    // it.
    for (auto &a : list)
        if (!(a->Id == 0 && a->Deleted))
            items.push_back(a.get());
    std::vector<int> newIds;
    bool ok = false;
    try {
        ok = store(items, newIds);
    } catch (const std::exception &e) {
        WriteLog(QStringLiteral("SaveAnalysers: ") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        WriteLog(QStringLiteral("SaveAnalysers: error"));
    }
    // A rolled-back save must not leave ids of rows that were never stored.
    if (!ok || newIds.size() != items.size())
        return 0;
    // The new ids run parallel to items, not to list, where skipped entries would shift the
    // positions.
    for (size_t i = 0; i < items.size(); ++i)
        items[i]->Id = newIds[i];
    // Counts the whole list, skipped and deleted items included; 0 also stands for a missing store
    // or a failed save.
    return int(list.size());
}

void TGrainManager::SaveConfig(TConfig &c)
{
    // Must come first: saving gives new analysers the ids from which the keys are built. Those
    // still at 0 are passed over.
    SaveAnalysers(Analysers);
    for (auto &a : Analysers)
        if (a->Id != 0)
            c.WriteBool(kSection, ActiveKey(a->Id), a->IsActive);
}

int TGrainManager::CountActive() const
{
    int n = 0;
    for (const auto &a : Analysers)
        if (a->IsActive)
            ++n;
    return n;
}

TGrainOptItem *TGrainManager::GetNextActive(int id) const
{
    // Id 0 starts at the front. With ids 4, 7 and 9, of which 7 is inactive, 0 gives 4, 4 gives 9,
    // and 9 or an unknown id gives null.
    bool passed = id == 0;
    for (const auto &a : Analysers) {
        if (passed && a->IsActive)
            return a.get();
        if (a->Id == id)
            passed = true;
    }
    return nullptr;
}

QString TGrainManager::LogFile(const QDate &day) const
{
    const QString month = JoinPath(JoinPath(LogFolder, day.toString(QStringLiteral("yyyy"))),
                                   day.toString(QStringLiteral("yyyy-MM")));
    return JoinPath(month, day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log"));
}

// Failures and exceptions are swallowed and each path returns 0, so the result doesn't tell
// whether a line was written.
int TGrainManager::WriteLog(const QString &text)
{
    if (!IsLogEnabled)
        return 0;
    try {
        const QDateTime now = QDateTime::currentDateTime();
        const QString path = LogFile(now.date());
        if (LogFolder.isEmpty() || !ForceFolder(QFileInfo(path).path()))
            return 0;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return 0;
        QByteArray lines = ToAnsi(now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) + QLatin1Char(' ') + text);
        lines += "\r\n";
        lines += ToAnsi(QStringLiteral("HEX: ") + WordsToHexText(text));
        lines += "\r\n";
        f.write(lines);
        f.flush();
    } catch (...) {
    }
    return 0;
}
