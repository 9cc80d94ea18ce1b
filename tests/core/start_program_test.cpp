// Programs the station starts begin with no signal blocked and every signal at its
// default, whatever the station's own threads block or ignore: a started program that
// inherited the station's blocked hang-up, interrupt and terminate would ignore "kill".
// The children here are real programs; each reports its own status lines.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <pthread.h>
#include <sys/wait.h>

#include "core/vykStartProgram.h"
#include "support/TestFolders.h"

namespace {

// The child's "Sig..." line of /proc/self/status, written by the child itself.
QString childStatusLine(const QString &File, const char *Key)
{
    QFile f(File);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(Key))
            return QString::fromLatin1(line.mid(qsizetype(qstrlen(Key)))).trimmed();
    return QString();
}

// Blocks hang-up, interrupt and terminate in this thread and ignores them, as the
// station does; undone at the end.
struct TStationSignals
{
    sigset_t old;
    struct sigaction oldHup {};
    TStationSignals()
    {
        sigset_t s;
        sigemptyset(&s);
        sigaddset(&s, SIGHUP);
        sigaddset(&s, SIGINT);
        sigaddset(&s, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &s, &old);
        struct sigaction ign {};
        ign.sa_handler = SIG_IGN;
        sigaction(SIGHUP, &ign, &oldHup);
    }
    ~TStationSignals()
    {
        sigaction(SIGHUP, &oldHup, nullptr);
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
    }
};

} // namespace

TEST(StartProgram, TheChildStartsWithNoSignalBlockedOrIgnored)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("status"));
    TStationSignals station;
    qint64 pid = 0;
    // The started process becomes cat, which copies its own status: the mask and the
    // dispositions it was started with (exec keeps both).
    ASSERT_TRUE(StartDetachedProgram(QStringLiteral("sh"),
                                     {QStringLiteral("-c"), QStringLiteral("exec cat /proc/self/status > \"$0\""), out},
                                     &pid));
    EXPECT_GT(pid, 0);
    ASSERT_TRUE(vyktest::waitUntil([&] { return !childStatusLine(out, "SigCgt:").isEmpty(); }, 10000));
    EXPECT_EQ(childStatusLine(out, "SigBlk:"), QStringLiteral("0000000000000000"));
    // Hang-up, interrupt and terminate, ignored here, are at their defaults there (the
    // shell itself may ignore job-control signals of its own).
    bool ok = false;
    const qulonglong ignored = childStatusLine(out, "SigIgn:").toULongLong(&ok, 16);
    ASSERT_TRUE(ok);
    for (int sig : {SIGHUP, SIGINT, SIGTERM})
        EXPECT_EQ(ignored & (1ULL << (sig - 1)), 0ULL) << sig;
}

TEST(StartProgram, AStartedChildEndsOnTerminateAndLeavesNoZombie)
{
    TStationSignals station;
    qint64 pid = 0;
    ASSERT_TRUE(StartDetachedProgram(QStringLiteral("sleep"), {QStringLiteral("60")}, &pid));
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid_t(pid), SIGTERM), 0);
    // Ended and collected: the pid no longer names a process.
    EXPECT_TRUE(vyktest::waitUntil([&] { return ::kill(pid_t(pid), 0) != 0; }, 10000));
}

TEST(StartProgram, AMissingProgramIsRefused)
{
    const struct
    {
        const char *Program;
    } cases[] = {{""}, {"/nonexistent/vyk-no-such-program"}, {"vyk-no-such-program-in-path"}};
    for (const auto &c : cases) {
        qint64 pid = -1;
        EXPECT_FALSE(StartDetachedProgram(QString::fromLatin1(c.Program), {}, &pid)) << c.Program;
        EXPECT_EQ(pid, -1) << c.Program;
    }
}
