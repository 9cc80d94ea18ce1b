#include "exchange/vykBackupRestore.h"

#include "core/vykFileWrite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <firebird/Interface.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>

using namespace Firebird;

namespace {

IMaster *master()
{
    static IMaster *m = fb_get_master_interface();
    return m;
}

class TServiceError : public std::runtime_error
{
public:
    explicit TServiceError(const QString &text) : std::runtime_error(text.toStdString()), Text(text) {}
    QString Text;
};

// A status that turns a failed call into TServiceError with the server's text.
class TStatus
{
public:
    TStatus() : m_status(master()->getStatus()), m_wrapper(m_status) {}
    ~TStatus() { m_status->dispose(); }
    CheckStatusWrapper *operator&() { return &m_wrapper; }
    bool failed() const { return (m_wrapper.getState() & IStatus::STATE_ERRORS) != 0; }
    void check()
    {
        if (!(m_wrapper.getState() & IStatus::STATE_ERRORS))
            return;
        char text[2048];
        text[0] = 0;
        master()->getUtilInterface()->formatStatus(text, sizeof text, &m_wrapper);
        m_wrapper.clearException();
        throw TServiceError(QString::fromUtf8(text).trimmed());
    }

private:
    IStatus *m_status;
    CheckStatusWrapper m_wrapper;
};

// An SPB built item by item (never a parameter text).
class TSpb
{
public:
    explicit TSpb(unsigned kind)
    {
        TStatus st;
        m_builder = master()->getUtilInterface()->getXpbBuilder(&st, kind, nullptr, 0);
        st.check();
    }
    ~TSpb() { m_builder->dispose(); }
    void tag(unsigned char t) { call([&](CheckStatusWrapper *s) { m_builder->insertTag(s, t); }); }
    void text(unsigned char t, const QString &v)
    {
        const QByteArray bytes = v.toUtf8();
        call([&](CheckStatusWrapper *s) { m_builder->insertString(s, t, bytes.constData()); });
    }
    void number(unsigned char t, int v) { call([&](CheckStatusWrapper *s) { m_builder->insertInt(s, t, v); }); }
    unsigned length()
    {
        TStatus st;
        const unsigned n = m_builder->getBufferLength(&st);
        st.check();
        return n;
    }
    const unsigned char *buffer()
    {
        TStatus st;
        const unsigned char *b = m_builder->getBuffer(&st);
        st.check();
        return b;
    }

private:
    template <typename F>
    void call(F f)
    {
        TStatus st;
        f(&st);
        st.check();
    }
    IXpbBuilder *m_builder = nullptr;
};

// A length or count of a service answer: little-endian and unsigned (a chunk may be
// longer than 32767 bytes).
int readInt(const unsigned char *p, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return int(v);
}

// The two-byte length of a text or data item of the service's answer at p, which is
// then at the item's bytes; an answer that ends before them is an error.
int itemLength(const unsigned char *&p, const unsigned char *end, const char *service)
{
    const QString cut = qstrcmp(service, "restore") == 0
                            ? QStringLiteral("Odpowiedź usługi odtwarzania bazy jest niepełna.")
                            : QStringLiteral("Odpowiedź usługi kopii zapasowej jest niepełna.");
    if (end - p < 2)
        throw TServiceError(cut);
    const int length = readInt(p, 2);
    p += 2;
    if (length > end - p)
        throw TServiceError(cut);
    return length;
}

// One backup or restore, run on the worker thread.
class TServiceJob
{
public:
    QString Service, User, Password, Database, File;
    bool Restore = false;
    bool Replace = false;
    // The engine runs in this process (the local engine): it writes the backup file
    // itself instead of handing it over through the service's output.
    bool EngineWritesFile = false;
    int PageSize = 16384;
    std::atomic<qint64> Bytes{0};
    QString Error;
    bool Ok = false;

    void Run()
    {
        IProvider *provider = master()->getDispatcher();
        IService *service = nullptr;
        try {
            TSpb attach(IXpbBuilder::SPB_ATTACH);
            if (!User.isEmpty())
                attach.text(isc_spb_user_name, User);
            if (!Password.isEmpty())
                attach.text(isc_spb_password, Password);
            TStatus st;
            const QByteArray name = Service.toUtf8();
            service = provider->attachServiceManager(&st, name.constData(), attach.length(), attach.buffer());
            st.check();
            if (Restore)
                restore(service);
            else if (EngineWritesFile)
                backupByEngine(service);
            else
                backup(service);
            Ok = true;
        } catch (const TServiceError &e) {
            Error = e.Text;
        }
        if (service) {
            TStatus st;
            service->detach(&st);
            if (st.failed())
                service->release();
        }
        provider->release();
    }

private:
    void backup(IService *service)
    {
        // A backup holds every stored secret and document: it is its owner's alone.
        QFile out(File);
        if (!OpenPrivateFile(out))
            throw TServiceError(QStringLiteral("Nie można zapisać pliku kopii zapasowej %1: %2").arg(File, out.errorString()));
        TSpb start(IXpbBuilder::SPB_START);
        start.tag(isc_action_svc_backup);
        start.text(isc_spb_dbname, Database);
        // "stdout": the service hands the backup to this client instead of a file of its own.
        start.text(isc_spb_bkp_file, QStringLiteral("stdout"));
        {
            TStatus st;
            service->start(&st, start.length(), start.buffer());
            st.check();
        }
        const unsigned char receive[] = {isc_info_svc_to_eof};
        // The wire protocol counts a buffer's length in 16 bits: a bigger buffer would be
        // cut to its length modulo 65536.
        constexpr unsigned kBufferBytes = 65000;
        std::unique_ptr<unsigned char[]> buffer(new unsigned char[kBufferBytes]);
        bool more = true;
        while (more) {
            TStatus st;
            service->query(&st, 0, nullptr, sizeof receive, receive, kBufferBytes, buffer.get());
            st.check();
            const unsigned char *p = buffer.get();
            const unsigned char *const end = p + kBufferBytes;
            more = false;
            bool gotData = false;
            while (p < end && *p != isc_info_end) {
                const unsigned char item = *p++;
                if (item == isc_info_svc_to_eof) {
                    const int length = itemLength(p, end, "backup");
                    if (length > 0) {
                        if (out.write(reinterpret_cast<const char *>(p), length) != length)
                            throw TServiceError(
                                QStringLiteral("Nie można zapisać pliku kopii zapasowej %1: %2").arg(File, out.errorString()));
                        Bytes += length;
                        gotData = true;
                    }
                    p += length;
                } else if (item == isc_info_truncated || item == isc_info_data_not_ready ||
                           item == isc_info_svc_timeout) {
                    more = true;
                    if (item == isc_info_truncated)
                        break;
                } else {
                    throw TServiceError(QStringLiteral("Usługa kopii zapasowej odpowiedziała nieznanym elementem %1.").arg(item));
                }
            }
            if (gotData)
                more = true;
        }
        if (!out.flush())
            throw TServiceError(QStringLiteral("Nie można zapisać pliku kopii zapasowej %1: %2").arg(File, out.errorString()));
        out.close();
    }

    // The local engine is this program: the backup file is written by the service
    // directly (the hand-over through the service's output passes small blocks
    // between two threads and takes several times as long). The service's end,
    // or its error, is waited for a second at a time, the file's size told as progress.
    void backupByEngine(IService *service)
    {
        {
            QFile out(File);
            if (!OpenPrivateFile(out))
                throw TServiceError(
                    QStringLiteral("Nie można zapisać pliku kopii zapasowej %1: %2").arg(File, out.errorString()));
        }
        TSpb start(IXpbBuilder::SPB_START);
        start.tag(isc_action_svc_backup);
        start.text(isc_spb_dbname, Database);
        start.text(isc_spb_bkp_file, File);
        {
            TStatus st;
            service->start(&st, start.length(), start.buffer());
            st.check();
        }
        const unsigned char send[] = {isc_info_svc_timeout, 4, 0, 0, 0, 1, 0, 0, 0};
        const unsigned char receive[] = {isc_info_svc_line};
        unsigned char buffer[1024];
        for (;;) {
            TStatus st;
            service->query(&st, sizeof send, send, sizeof receive, receive, sizeof buffer, buffer);
            st.check();
            Bytes = QFileInfo(File).size();
            const unsigned char *p = buffer;
            const unsigned char *const end = p + sizeof buffer;
            bool more = false;
            while (p < end && *p != isc_info_end) {
                const unsigned char item = *p++;
                if (item == isc_info_svc_line) {
                    const int length = itemLength(p, end, "backup");
                    p += length;
                    more = more || length > 0;
                } else if (item == isc_info_truncated || item == isc_info_data_not_ready ||
                           item == isc_info_svc_timeout) {
                    more = true;
                    if (item == isc_info_truncated)
                        break;
                } else {
                    throw TServiceError(QStringLiteral("Usługa kopii zapasowej odpowiedziała nieznanym elementem %1.").arg(item));
                }
            }
            if (!more)
                break;
        }
        // Should the engine have made the file anew, it is narrowed again.
        if (!MakeFilePrivate(File))
            throw TServiceError(QStringLiteral("Nie można zapisać pliku kopii zapasowej %1").arg(File));
        Bytes = QFileInfo(File).size();
    }

    void restore(IService *service)
    {
        QFile in(File);
        if (!in.open(QIODevice::ReadOnly))
            throw TServiceError(QStringLiteral("Nie można odczytać pliku kopii zapasowej %1: %2").arg(File, in.errorString()));
        TSpb start(IXpbBuilder::SPB_START);
        start.tag(isc_action_svc_restore);
        // "stdin": the service asks this client for the backup as it reads it.
        start.text(isc_spb_bkp_file, QStringLiteral("stdin"));
        start.text(isc_spb_dbname, Database);
        start.number(isc_spb_res_page_size, PageSize);
        start.number(isc_spb_options, Replace ? isc_spb_res_replace : isc_spb_res_create);
        {
            TStatus st;
            service->start(&st, start.length(), start.buffer());
            st.check();
        }
        const unsigned char receive[] = {isc_info_svc_running, isc_info_svc_line, isc_info_svc_stdin};
        constexpr int kChunk = 32000;
        QByteArray send;
        std::unique_ptr<unsigned char[]> buffer(new unsigned char[8192]);
        QByteArray chunk;
        int wanted = 0;
        for (;;) {
            send.clear();
            send.append(char(isc_info_svc_timeout)).append(char(4)).append(char(0));
            send.append(char(1)).append(char(0)).append(char(0)).append(char(0));
            if (wanted > 0) {
                chunk = in.read(std::min(wanted, kChunk));
                send.append(char(isc_info_svc_line));
                send.append(char(chunk.size() & 0xff)).append(char((chunk.size() >> 8) & 0xff));
                send.append(chunk);
                Bytes += chunk.size();
            }
            TStatus st;
            service->query(&st, unsigned(send.size()), reinterpret_cast<const unsigned char *>(send.constData()),
                           sizeof receive, receive, 8192, buffer.get());
            st.check();
            const unsigned char *p = buffer.get();
            const unsigned char *const end = p + 8192;
            bool line = false, running = false;
            wanted = 0;
            while (p < end && *p != isc_info_end) {
                const unsigned char item = *p++;
                const int width = item == isc_info_svc_line ? 2 : 4;
                if ((item == isc_info_svc_line || item == isc_info_svc_stdin || item == isc_info_svc_running) &&
                    end - p < width)
                    throw TServiceError(QStringLiteral("Odpowiedź usługi odtwarzania bazy jest niepełna."));
                if (item == isc_info_svc_line) {
                    const int length = readInt(p, 2);
                    if (length > end - p - 2)
                        throw TServiceError(QStringLiteral("Odpowiedź usługi odtwarzania bazy jest niepełna."));
                    p += 2 + length;
                    line = line || length > 0;
                } else if (item == isc_info_svc_stdin) {
                    wanted = readInt(p, 4);
                    p += 4;
                } else if (item == isc_info_svc_running) {
                    running = readInt(p, 4) != 0;
                    p += 4;
                } else if (item == isc_info_truncated || item == isc_info_data_not_ready ||
                           item == isc_info_svc_timeout) {
                    line = true; // more to come
                    if (item == isc_info_truncated)
                        break;
                } else {
                    throw TServiceError(QStringLiteral("Usługa odtwarzania bazy odpowiedziała nieznanym elementem %1.").arg(item));
                }
            }
            // The service has ended, asks for nothing more and has nothing more to say.
            if (!running && wanted == 0 && !line)
                break;
        }
    }
};

} // namespace

QString TVykBackupRestore::ServiceName() const
{
    if (IsLocal || ServerName.trimmed().isEmpty())
        return QStringLiteral("service_mgr");
    return ServerName.trimmed() + QStringLiteral(":service_mgr");
}

namespace {

// Runs the job on a worker thread; the calling thread processes its messages until the
// job is done, and hands the byte count to the caller's progress now and then.
bool runJob(TServiceJob &job, const std::function<void(qint64)> &progress, QString &error)
{
    QEventLoop loop;
    QThread *worker = QThread::create([&job] { job.Run(); });
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer *tick = nullptr;
    if (progress) {
        tick = new QTimer(&loop);
        tick->setInterval(200);
        QObject::connect(tick, &QTimer::timeout, &loop, [&] { progress(job.Bytes.load()); });
        tick->start();
    }
    worker->start();
    if (!worker->isFinished())
        loop.exec(QEventLoop::AllEvents);
    worker->wait();
    delete worker;
    if (progress)
        progress(job.Bytes.load());
    error = job.Ok ? QString() : job.Error;
    return job.Ok;
}

} // namespace

bool TVykBackupRestore::Backup(const QString &FileName)
{
    LastError.clear();
    TServiceJob job;
    job.Service = ServiceName();
    job.User = UserName.trimmed();
    job.Password = Password.trimmed();
    job.Database = DatabaseName;
    job.File = QFileInfo(FileName).absoluteFilePath();
    job.EngineWritesFile = ServiceName() == QLatin1String("service_mgr");
    const bool ok = runJob(job, OnProgress, LastError);
    if (!ok)
        QFile::remove(job.File); // a half-written backup is no backup
    return ok;
}

QString TVykBackupRestore::TemporaryName() const
{
    // Beside the target on the server, in the server's own path form.
    const QString name = DatabaseName.trimmed();
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > slash + 1)
        return name.left(dot) + QStringLiteral(".restoring") + name.mid(dot);
    return name + QStringLiteral(".restoring");
}

namespace {

// Drops a database the restore made and no longer needs; a failure leaves it (the
// next replacing restore overwrites it).
void dropDatabase(const QString &Attach, const QString &User, const QString &Password)
{
    IProvider *provider = master()->getDispatcher();
    try {
        TSpb dpb(IXpbBuilder::DPB);
        if (!User.isEmpty())
            dpb.text(isc_dpb_user_name, User);
        if (!Password.isEmpty())
            dpb.text(isc_dpb_password, Password);
        TStatus st;
        const QByteArray name = Attach.toUtf8();
        IAttachment *att = provider->attachDatabase(&st, name.constData(), dpb.length(), dpb.buffer());
        st.check();
        TStatus drop;
        att->dropDatabase(&drop);
        if (drop.failed()) {
            TStatus st2;
            att->detach(&st2);
            if (st2.failed())
                att->release();
        }
    } catch (const TServiceError &) {
    }
    provider->release();
}

} // namespace

bool TVykBackupRestore::Restore(const QString &FileName, bool Replace)
{
    LastError.clear();
    TServiceJob job;
    job.Service = ServiceName();
    job.User = UserName.trimmed();
    job.Password = Password.trimmed();
    job.Database = DatabaseName;
    job.File = FileName;
    job.Restore = true;
    job.Replace = false;
    job.PageSize = RestorePageSize;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const bool local = ServiceName() == QLatin1String("service_mgr");
    // The local engine makes the restored file readable by its group (0660): a
    // station's database is its owner's alone, as the set-up makes it. (A server's
    // files are the server's own.)
    auto privateWhenLocal = [&] {
        if (local && !MakeFilePrivate(DatabaseName)) {
            LastError = QStringLiteral("Nie można ograniczyć dostępu do bazy danych %1").arg(DatabaseName);
            return false;
        }
        return true;
    };
    if (!Replace)
        return runJob(job, OnProgress, LastError) && privateWhenLocal();

    // A replacing restore: the whole backup into a new database beside the target
    // first (replacing one a crashed restore may have left there).
    const QString temporary = TemporaryName();
    const QString attachTemporary = local ? temporary : ServerName.trimmed() + QLatin1Char(':') + temporary;
    job.Database = temporary;
    job.Replace = true;
    if (!runJob(job, OnProgress, LastError)) {
        dropDatabase(attachTemporary, job.User, job.Password);
        return false;
    }
    // The backup is whole: it is restored over the target by the server itself,
    // which refuses while others still work in that database, and the copy beside
    // it is dropped. (The server's files are its own: the station never moves them.)
    TServiceJob over;
    over.Service = job.Service;
    over.User = job.User;
    over.Password = job.Password;
    over.Database = DatabaseName;
    over.File = FileName;
    over.Restore = true;
    over.Replace = true;
    over.PageSize = RestorePageSize;
    if (runJob(over, OnProgress, LastError)) {
        dropDatabase(attachTemporary, job.User, job.Password);
        return privateWhenLocal();
    }
    // The target was not replaced whole: the whole copy beside it is kept and named.
    LastError += QStringLiteral("\nThe restored copy is kept in %1.").arg(temporary);
    return false;
}
