#pragma once
// Many stations at one private Firebird server: each a process of its own (this
// program run again, told apart by a variable in its environment), attached over TCP
// as a station on a server attaches, storing a first and a second weighing of a lorry
// once a second through the station's own store (TModuleDoubleWeight). Each station
// writes the time of every store, every refusal and its count of whole cycles into a
// file of its own; the run gathers them. The benchmark runs a hundred stations, the
// test twenty. A program that includes this includes ServerStations.cpp too.
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "../../invoices/support/ServerStations.h"
#include "../../support/DbStatements.h"
#include "core/vykDb.h"
#include "weighing/record/modDoubleWeight.h"

namespace vyktest {

// The variable that makes a run of the program one of the stations:
// server|database|password|seconds|index|folder|user|role (the last two empty: the owner).
inline const char *StationLoadVariable = "VYK_STATION_LOAD";

// The station user of the load under the station role, as a station on a server logs in.
inline const char *LoadStationUser = "VYKSTACJA";
inline const char *LoadStationPassword = "stacja-pw";
inline const char *LoadStationRole = "VYK_STACJA";

// How the stations attach and what runs beside them.
struct TStationLoadMode
{
    enum TUsers { Owner, StationRole, Both }; // Both: every second station under the role
    TUsers Users = Owner;
    // A writer forcing its writes to disk in the database's folder through the whole run
    // (as another program on the same disk does).
    QString WriterFolder;
    // A probe timing one small forced write there every 50 ms through the run, which tells
    // the disk's own stalls apart from the stores' (empty: none).
    QString ProbeFolder;
    qint64 ServerPid = 0; // the server's process, whose CPU time is counted
    int WindowSeconds = 30;
    bool Role(int Index) const { return Users == StationRole || (Users == Both && Index % 2 == 1); }
};

// Makes the station user and gives it the station role (the owner's connection).
inline void CreateLoadStationUser(TDbConnection &Owner)
{
    Owner.ExecuteDirect(QStringLiteral("create or alter user %1 password '%2' using plugin Srp")
                            .arg(QLatin1String(LoadStationUser), QLatin1String(LoadStationPassword)));
    Owner.ExecuteDirect(QStringLiteral("grant %1 to user %2").arg(QLatin1String(LoadStationRole), QLatin1String(LoadStationUser)));
}

struct TStationLoadResult
{
    int Stations = 0;
    int Seconds = 0;
    int Cores = 0;
    double LoadBefore = 0; // the machine's load average over a minute, before and after
    double LoadAfter = 0;
    qint64 FirstStored = 0, FirstRefused = 0, SecondStored = 0, SecondRefused = 0;
    qint64 Unnumbered = 0; // stored, but told as still waiting for their ticket number
    qint64 Cycles = 0;       // a first and a second weighing both stored
    qint64 CyclesPlanned = 0; // one a second for each station
    std::vector<double> FirstMs, SecondMs;
    std::vector<double> FirstAt, SecondAt; // when each began, in seconds from the start
    int WindowSeconds = 30;
    double ServerCpuSeconds = 0; // the server's CPU time over the run (user and system)
    qint64 WriterWrites = 0;     // the background writer's forced writes, and their median
    double WriterMedianMs = 0;
    std::vector<double> DiskMs, DiskAt; // the probe's forced writes, and when each began
    QStringList Refusals; // the distinct reasons, a few of them
    QString Error;        // the run itself failed (a station did not start, did not end)

    static double Percentile(std::vector<double> v, double P)
    {
        if (v.empty())
            return 0;
        std::sort(v.begin(), v.end());
        const size_t rank = size_t(std::ceil(P / 100.0 * double(v.size())));
        return v[std::min(v.size() - 1, rank > 0 ? rank - 1 : 0)];
    }
    static double Max(const std::vector<double> &v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
    qint64 Refused() const { return FirstRefused + SecondRefused; }
    // Refused, or stored without the number the receipt needs.
    qint64 NotDone() const { return Refused() + Unnumbered; }
    // The stores that began in each window of WindowSeconds: their times.
    static std::vector<std::vector<double>> Windows(const std::vector<double> &Ms, const std::vector<double> &At,
                                                    int Width, int Seconds)
    {
        std::vector<std::vector<double>> w(size_t(std::max(1, (Seconds + Width - 1) / Width)));
        for (size_t i = 0; i < Ms.size() && i < At.size(); ++i)
            w[std::min(w.size() - 1, size_t(std::max(0.0, At[i]) / Width))].push_back(Ms[i]);
        return w;
    }
    // The highest p99 of any window (but those in Skip).
    static double WorstWindowP99(const std::vector<double> &Ms, const std::vector<double> &At, int Width, int Seconds,
                                 const std::vector<bool> &Skip = {})
    {
        double worst = 0;
        const auto windows = Windows(Ms, At, Width, Seconds);
        for (size_t i = 0; i < windows.size(); ++i)
            if (i >= Skip.size() || !Skip[i])
                worst = std::max(worst, Percentile(windows[i], 99));
        return worst;
    }
    // The windows in which the disk itself held one small forced write longer than
    // StallMs (the probe's): whatever was stored then waited for the disk.
    std::vector<bool> DiskStalls(double StallMs) const
    {
        std::vector<bool> stalled;
        for (const auto &w : Windows(DiskMs, DiskAt, WindowSeconds, Seconds))
            stalled.push_back(Max(w) > StallMs);
        return stalled;
    }
    // The server's CPU milliseconds per stored weighing (first and second each count).
    double ServerCpuMsPerWeighing() const
    {
        const qint64 n = FirstStored + SecondStored;
        return n > 0 ? ServerCpuSeconds * 1000.0 / double(n) : 0;
    }
    // Three lines for a person: the stores' times and refusals, the cycles.
    QString Summary() const
    {
        auto line = [](const char *what, qint64 stored, qint64 refused, const std::vector<double> &ms) {
            return QStringLiteral("  %1 weighings: %2 stored, %3 refused; p50 %4 ms, p99 %5 ms, max %6 ms\n")
                .arg(QLatin1String(what))
                .arg(stored)
                .arg(refused)
                .arg(Percentile(ms, 50), 0, 'f', 1)
                .arg(Percentile(ms, 99), 0, 'f', 1)
                .arg(Max(ms), 0, 'f', 1);
        };
        QString s = QStringLiteral("  %1 stations for %2 s; load %3 before, %4 after (%5 cores)\n")
                        .arg(Stations)
                        .arg(Seconds)
                        .arg(LoadBefore, 0, 'f', 1)
                        .arg(LoadAfter, 0, 'f', 1)
                        .arg(Cores);
        s += line("first", FirstStored, FirstRefused, FirstMs);
        s += line("second", SecondStored, SecondRefused, SecondMs);
        s += QStringLiteral("  cycles: %1 of %2\n").arg(Cycles).arg(CyclesPlanned);
        if (Unnumbered > 0)
            s += QStringLiteral("  stored but told as waiting for their ticket number: %1\n").arg(Unnumbered);
        const auto first = Windows(FirstMs, FirstAt, WindowSeconds, Seconds);
        const auto second = Windows(SecondMs, SecondAt, WindowSeconds, Seconds);
        const auto disk = Windows(DiskMs, DiskAt, WindowSeconds, Seconds);
        for (size_t i = 0; i < first.size(); ++i) {
            s += QStringLiteral("  %1-%2 s: first %3, p99 %4 ms, max %5 ms; second %6, p99 %7 ms")
                     .arg(int(i) * WindowSeconds, 4)
                     .arg(std::min(Seconds, int(i + 1) * WindowSeconds), 4)
                     .arg(first[i].size(), 5)
                     .arg(Percentile(first[i], 99), 7, 'f', 1)
                     .arg(Max(first[i]), 7, 'f', 1)
                     .arg(i < second.size() ? second[i].size() : 0, 5)
                     .arg(i < second.size() ? Percentile(second[i], 99) : 0, 6, 'f', 1);
            if (i < disk.size() && !disk[i].empty())
                s += QStringLiteral("; disk: longest forced write %1 ms").arg(Max(disk[i]), 6, 'f', 1);
            s += QLatin1Char('\n');
        }
        if (ServerCpuSeconds > 0)
            s += QStringLiteral("  server CPU: %1 s, %2 ms a stored weighing\n")
                     .arg(ServerCpuSeconds, 0, 'f', 1)
                     .arg(ServerCpuMsPerWeighing(), 0, 'f', 2);
        if (WriterWrites > 0)
            s += QStringLiteral("  background writer: %1 forced writes of 64 KiB, median %2 ms\n")
                     .arg(WriterWrites)
                     .arg(WriterMedianMs, 0, 'f', 2);
        for (const QString &r : Refusals)
            s += QStringLiteral("  refused: %1\n").arg(r);
        if (!Error.isEmpty())
            s += QStringLiteral("  error: %1\n").arg(Error);
        return s;
    }
};

inline double MachineLoad()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 0).toDouble();
}

// A process's CPU time so far (user and system), in seconds.
inline double ProcessCpuSeconds(qint64 Pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(Pid));
    if (Pid <= 0 || !f.open(QIODevice::ReadOnly))
        return 0;
    const QString stat = QString::fromLatin1(f.readAll());
    // The fields after the command's name in brackets: utime and stime are the 14th and 15th.
    const QStringList fields = stat.mid(stat.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
    if (fields.size() < 13)
        return 0;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// Forced writes of Block bytes round Slots places of a file in Folder, a pause of
// PauseMs after each, until told to stop; each timed, with when it began (seconds from
// StartMs, those before it not kept). Without a pause, 64 KiB round 32 MiB: the other
// program on the database's disk; an 8 KiB page every 50 ms: a probe of how long the
// disk alone makes a commit wait.
class TForcedWrites
{
public:
    TForcedWrites(const QString &Folder, const char *Name, int Block, int Slots, int PauseMs, qint64 StartMs = 0)
        : m_block(Block), m_slots(Slots), m_pause(PauseMs), m_start(StartMs)
    {
        if (Folder.isEmpty())
            return;
        m_path = QFile::encodeName(Folder + QLatin1Char('/') + QLatin1String(Name));
        m_thread = std::thread([this] { run(); });
    }
    ~TForcedWrites() { Stop(); }
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (!m_path.isEmpty())
            ::unlink(m_path.constData());
    }
    qint64 Writes() const { return qint64(Ms.size()); }
    double MedianMs() const
    {
        std::vector<double> v = Ms;
        if (v.empty())
            return 0;
        std::nth_element(v.begin(), v.begin() + ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    }
    std::vector<double> Ms, At;

private:
    void run()
    {
        const int fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_DSYNC, 0600);
        if (fd < 0)
            return;
        std::vector<char> block(size_t(m_block), 'w');
        for (qint64 i = 0; !m_stop; ++i) {
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            QElapsedTimer t;
            t.start();
            if (::pwrite(fd, block.data(), block.size(), off_t(i % m_slots) * off_t(block.size())) != ssize_t(block.size()))
                break;
            if (now >= m_start) {
                Ms.push_back(double(t.nsecsElapsed()) / 1e6);
                At.push_back(double(now - m_start) / 1000.0);
            }
            if (m_pause > 0)
                QThread::msleep(static_cast<unsigned long>(m_pause));
        }
        ::close(fd);
    }
    QByteArray m_path;
    int m_block, m_slots, m_pause;
    qint64 m_start;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The ticket numbers the stations gave their weighings, and the year's counter.
struct TTicketNumbers
{
    qint64 Count = 0;     // weighings stored
    qint64 Distinct = 0;  // distinct numbers among them
    qint64 OtherYear = 0; // numbers not of this year
    qint64 Lowest = 0, Highest = 0;
    qint64 Counter = 0; // the year's counter of the station's numbers
    // Every weighing its own number of this year, 1 to their count: how far from that.
    qint64 Wrong() const
    {
        return (Count - Distinct) + OtherYear + std::abs(Highest - Count) + (Count > 0 && Lowest != 1 ? 1 : 0);
    }
};

inline TTicketNumbers TicketNumberCheck(TDbConnection &c)
{
    const QString y = QString::number(QDate::currentDate().year());
    const QString number = QStringLiteral("cast(substring(NR_WAZENIA from 1 for position('/' in NR_WAZENIA) - 1) as integer)");
    TTicketNumbers t;
    t.Count = DbValue(c, QStringLiteral("select count(*) from WAZENIA")).toLongLong();
    t.Distinct = DbValue(c, QStringLiteral("select count(distinct NR_WAZENIA) from WAZENIA")).toLongLong();
    t.OtherYear = DbValue(c, QStringLiteral("select count(*) from WAZENIA where NR_WAZENIA not like '%/%1'").arg(y)).toLongLong();
    t.Lowest = DbValue(c, QStringLiteral("select min(%1) from WAZENIA").arg(number)).toLongLong();
    t.Highest = DbValue(c, QStringLiteral("select max(%1) from WAZENIA").arg(number)).toLongLong();
    t.Counter = DbValue(c, QStringLiteral("select MAX_NBR_KWITU from NUMERACJA_KWITOW where ID_LICENCJA = 1 and ROK = %1 "
                                          "and ID_KLIENT is null and MIESIAC is null and DZIEN is null and TYP_KWITU is null")
                               .arg(y))
                    .toLongLong();
    return t;
}

// One station: attaches, stores one cycle unmeasured (its statements prepared), says
// it is ready, waits for the common start and then, from its own moment in each
// second, stores a lorry's first weighing and, read back as the window reads it when
// the plate is typed again, its second one. Lines of its file: "F <ms>", "S <ms>",
// "RF <reason>", "RS <reason>", and at the end "C <cycles>".
inline int RunLoadStation(const QString &Call)
{
    const QStringList p = Call.split(QLatin1Char('|'));
    if (p.size() < 8)
        return 3;
    const int seconds = p[3].toInt();
    const int index = p[4].toInt();
    const QDir folder(p[5]);
    std::ofstream out(folder.filePath(QStringLiteral("station-%1.txt").arg(index)).toStdString());
    try {
        TDbConnection c;
        c.Params = ServerStationParams(p[0], p[1], p[2]);
        if (!p[6].isEmpty()) {
            c.Params.replaceInStrings(QStringLiteral("User_Name=SYSDBA"), QStringLiteral("User_Name=") + p[6]);
            c.Params << QStringLiteral("RoleName=") + p[7];
        }
        c.Open();
        TModuleDoubleWeight dw(nullptr, nullptr, &c);
        auto request = [&](double mass, int lorry) {
            TWeighingRequest r;
            r.CompanyId = 1;
            r.ScaleNumber = 1;
            r.ScaleDbId = 1;
            r.ScaleKindLetter = QStringLiteral("S");
            r.StationName = QStringLiteral("STANOWISKO-%1").arg(index);
            r.CarNumber = QStringLiteral("ST%1 %2").arg(index).arg(lorry);
            r.Mass = mass;
            r.UserId = 1;
            r.Stable = true;
            return r;
        };
        qint64 cycles = 0;
        qint64 start = 0;
        auto since = [&start] { return double(QDateTime::currentMSecsSinceEpoch() - start) / 1000.0; };
        auto cycle = [&](int lorry, bool counted) {
            TWeighingItem w(nullptr);
            w.Reset(true);
            w.Parts[0]->CustomerInUse = true;
            w.Parts[0]->CustomerId = 2;
            QElapsedTimer t;
            const double firstAt = since();
            t.start();
            const TWeighingStoreResult first = dw.DoFirstWeighing(w, request(15000, lorry));
            const double firstMs = double(t.nsecsElapsed()) / 1e6;
            if (!first.Stored) {
                if (counted)
                    out << "RF " << (first.Reason.isEmpty() ? first.DatabaseError : first.Reason).simplified().toStdString()
                        << "\n" << std::flush;
                return;
            }
            if (counted) {
                out << "F " << firstMs << " " << firstAt << "\n";
                if (first.NumberPending)
                    out << "N " << first.DatabaseError.simplified().toStdString() << "\n";
            }
            TWeighingItem back(nullptr);
            dw.LoadWeighing(first.Id, 1, back);
            const double secondAt = since();
            t.restart();
            const TWeighingStoreResult second = dw.DoSecondWeighing(back, request(41000, lorry));
            const double secondMs = double(t.nsecsElapsed()) / 1e6;
            if (!counted)
                return;
            if (!second.Stored) {
                out << "RS " << (second.Reason.isEmpty() ? second.DatabaseError : second.Reason).simplified().toStdString()
                    << "\n" << std::flush;
                return;
            }
            out << "S " << secondMs << " " << secondAt << "\n";
            if (second.NumberPending)
                out << "N " << second.DatabaseError.simplified().toStdString() << "\n";
            out << std::flush;
            ++cycles;
        };
        cycle(0, false);
        QFile(folder.filePath(QStringLiteral("ready-%1").arg(index))).open(QIODevice::WriteOnly);
        // The common start, written by the run once every station is ready.
        QElapsedTimer waiting;
        waiting.start();
        while (start == 0 && waiting.elapsed() < 600000) {
            QFile go(folder.filePath(QStringLiteral("go")));
            if (go.open(QIODevice::ReadOnly))
                start = go.readAll().trimmed().toLongLong();
            if (start == 0)
                QThread::msleep(20);
        }
        if (start == 0)
            return 4;
        std::mt19937 random(unsigned(index) * 7919u + 17u);
        const qint64 phase = std::uniform_int_distribution<int>(0, 999)(random);
        for (int k = 0; k < seconds; ++k) {
            const qint64 due = start + phase + qint64(k) * 1000;
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            if (due > now)
                QThread::msleep(static_cast<unsigned long>(due - now));
            cycle(k + 1, true);
        }
        out << "C " << cycles << "\n" << std::flush;
        c.Close();
        return 0;
    } catch (const std::exception &e) {
        out << "E " << QString::fromLocal8Bit(e.what()).simplified().toStdString() << "\n" << std::flush;
        return 2;
    }
}

// Runs Stations stations of Program (with Arguments, and the variable above) against
// the database on the server for Seconds seconds each.
inline TStationLoadResult RunStationLoad(const QString &Server, const QString &Database, const QString &Password,
                                         int Stations, int Seconds, const QString &Program,
                                         const QStringList &Arguments = {}, const TStationLoadMode &Mode = {})
{
    TStationLoadResult result;
    result.WindowSeconds = Mode.WindowSeconds;
    result.Stations = Stations;
    result.Seconds = Seconds;
    result.Cores = int(sysconf(_SC_NPROCESSORS_ONLN));
    result.CyclesPlanned = qint64(Stations) * Seconds;
    QTemporaryDir folder;
    if (!folder.isValid()) {
        result.Error = QStringLiteral("no folder for the stations' files");
        return result;
    }
    std::vector<std::unique_ptr<QProcess>> stations;
    auto stopAll = [&] {
        for (auto &s : stations)
            if (s->state() != QProcess::NotRunning) {
                s->kill();
                s->waitForFinished(10000);
            }
    };
    for (int i = 0; i < Stations; ++i) {
        auto s = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(StationLoadVariable),
                   QStringList({Server, Database, Mode.Role(i) ? QLatin1String(LoadStationPassword) : Password,
                                QString::number(Seconds), QString::number(i), folder.path(),
                                Mode.Role(i) ? QLatin1String(LoadStationUser) : QString(),
                                Mode.Role(i) ? QLatin1String(LoadStationRole) : QString()})
                       .join(QLatin1Char('|')));
        s->setProcessEnvironment(env);
        s->setStandardOutputFile(folder.filePath(QStringLiteral("out-%1.txt").arg(i)));
        s->setStandardErrorFile(folder.filePath(QStringLiteral("err-%1.txt").arg(i)));
        s->start(Program, Arguments);
        stations.push_back(std::move(s));
    }
    auto ended = [&](int i, QString *why) {
        if (stations[size_t(i)]->state() != QProcess::NotRunning)
            return false;
        QFile err(folder.filePath(QStringLiteral("err-%1.txt").arg(i)));
        err.open(QIODevice::ReadOnly);
        QFile mine(folder.filePath(QStringLiteral("station-%1.txt").arg(i)));
        mine.open(QIODevice::ReadOnly);
        *why = QStringLiteral("station %1 ended (exit %2): %3 %4")
                   .arg(i)
                   .arg(stations[size_t(i)]->exitCode())
                   .arg(QString::fromLocal8Bit(mine.readAll()).right(300), QString::fromLocal8Bit(err.readAll()).right(300));
        return true;
    };
    // Every station attached and ready (each started program takes a moment).
    QElapsedTimer t;
    t.start();
    for (int ready = 0; ready < Stations;) {
        ready = 0;
        for (int i = 0; i < Stations; ++i) {
            if (QFile::exists(folder.filePath(QStringLiteral("ready-%1").arg(i)))) {
                ++ready;
                continue;
            }
            QString why;
            if (ended(i, &why)) {
                result.Error = why;
                stopAll();
                return result;
            }
        }
        if (ready < Stations) {
            if (t.elapsed() > 60000 + 2000 * qint64(Stations)) {
                result.Error = QStringLiteral("only %1 of %2 stations were ready").arg(ready).arg(Stations);
                stopAll();
                return result;
            }
            QThread::msleep(50);
        }
    }
    result.LoadBefore = MachineLoad();
    TForcedWrites writer(Mode.WriterFolder, "background-writer", 64 * 1024, 512, 0);
    const double cpuBefore = ProcessCpuSeconds(Mode.ServerPid);
    const qint64 goAt = QDateTime::currentMSecsSinceEpoch() + 500;
    TForcedWrites probe(Mode.ProbeFolder, "disk-probe", 8192, 64, 50, goAt);
    {
        QFile go(folder.filePath(QStringLiteral("go.part")));
        go.open(QIODevice::WriteOnly);
        go.write(QByteArray::number(goAt));
        go.close();
        go.rename(folder.filePath(QStringLiteral("go")));
    }
    for (int i = 0; i < Stations; ++i) {
        const int left = std::max(10000, int(Seconds * 3000 + 60000 - t.elapsed()));
        if (!stations[size_t(i)]->waitForFinished(left) && result.Error.isEmpty())
            result.Error = QStringLiteral("station %1 did not end").arg(i);
    }
    result.LoadAfter = MachineLoad();
    if (Mode.ServerPid > 0)
        result.ServerCpuSeconds = ProcessCpuSeconds(Mode.ServerPid) - cpuBefore;
    writer.Stop();
    probe.Stop();
    for (size_t i = 0; i < probe.Ms.size() && i < probe.At.size(); ++i)
        if (probe.At[i] < Seconds) {
            result.DiskMs.push_back(probe.Ms[i]);
            result.DiskAt.push_back(probe.At[i]);
        }
    result.WriterWrites = writer.Writes();
    result.WriterMedianMs = writer.MedianMs();
    stopAll();
    QSet<QString> reasons;
    for (int i = 0; i < Stations; ++i) {
        QFile f(folder.filePath(QStringLiteral("station-%1.txt").arg(i)));
        if (!f.open(QIODevice::ReadOnly)) {
            if (result.Error.isEmpty())
                result.Error = QStringLiteral("station %1 wrote nothing").arg(i);
            continue;
        }
        bool done = false;
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QString l = in.readLine();
            const QString kind = l.section(QLatin1Char(' '), 0, 0), rest = l.section(QLatin1Char(' '), 1);
            if (kind == QLatin1String("F")) {
                ++result.FirstStored;
                result.FirstMs.push_back(rest.section(QLatin1Char(' '), 0, 0).toDouble());
                result.FirstAt.push_back(rest.section(QLatin1Char(' '), 1, 1).toDouble());
            } else if (kind == QLatin1String("S")) {
                ++result.SecondStored;
                result.SecondMs.push_back(rest.section(QLatin1Char(' '), 0, 0).toDouble());
                result.SecondAt.push_back(rest.section(QLatin1Char(' '), 1, 1).toDouble());
            } else if (kind == QLatin1String("RF") || kind == QLatin1String("RS")) {
                ++(kind == QLatin1String("RF") ? result.FirstRefused : result.SecondRefused);
                if (reasons.size() < 5)
                    reasons.insert(rest.left(300));
            } else if (kind == QLatin1String("N")) {
                ++result.Unnumbered;
                if (reasons.size() < 5)
                    reasons.insert(QStringLiteral("no ticket number yet: ") + rest.left(280));
            } else if (kind == QLatin1String("C")) {
                result.Cycles += rest.toLongLong();
                done = true;
            } else if (kind == QLatin1String("E") && result.Error.isEmpty()) {
                result.Error = QStringLiteral("station %1: %2").arg(i).arg(rest);
            }
        }
        if (!done && result.Error.isEmpty()) {
            QString why;
            result.Error = ended(i, &why) ? why : QStringLiteral("station %1 did not finish").arg(i);
        }
    }
    result.Refusals = QStringList(reasons.begin(), reasons.end());
    return result;
}

} // namespace vyktest
