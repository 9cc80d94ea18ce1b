// The single-instance guard between real processes: this test program starts
// copies of itself (the SingleInstanceChild case, which only runs when the
// environment names it) as the other starts of the guarded program.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <QWidget>

#include <csignal>
#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

#include "shell/SingleInstance.h"
#include "support/TestFolders.h"

namespace {

constexpr const char *kChildEnv = "VYK_SI_CHILD";
constexpr QChar kArgSep(0x1F);

// A private folder for the locks and a fresh identifier per test.
struct GuardPlace
{
    GuardPlace()
    {
        m_old = qgetenv("VYK_INSTANCE_DIR");
        qputenv("VYK_INSTANCE_DIR", dir.path().toUtf8());
    }
    ~GuardPlace() { qputenv("VYK_INSTANCE_DIR", m_old); }
    QTemporaryDir dir;
    QString id = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();

private:
    QByteArray m_old;
};

// A child start: mode "once" decides and ends; mode "stay" decides and, as the
// first copy, runs until it received `expect` hand-overs (or 15 s passed).
// It prints its role and every command line it received.
QProcess *StartChild(const GuardPlace &place, const QString &mode, const QStringList &args, int expect = 1)
{
    auto *p = new QProcess();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildEnv), mode);
    env.insert(QStringLiteral("VYK_SI_ID"), place.id);
    env.insert(QStringLiteral("VYK_SI_ARGS"), args.join(kArgSep));
    env.insert(QStringLiteral("VYK_SI_EXPECT"), QString::number(expect));
    env.insert(QStringLiteral("VYK_INSTANCE_DIR"), place.dir.path());
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--gtest_filter=SingleInstanceChild.Run")});
    return p;
}

// The child's role line (the test framework prints its own lines first).
QByteArray ReadRole(QProcess *p)
{
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        while (p->canReadLine()) {
            const QByteArray line = p->readLine().trimmed();
            if (line.startsWith("ROLE"))
                return line;
        }
        if (!p->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            break;
    }
    return QByteArray();
}

QString Finish(QProcess *p, int timeoutMs = 20000)
{
    p->waitForFinished(timeoutMs);
    const QString out = QString::fromUtf8(p->readAllStandardOutput());
    delete p;
    return out;
}

} // namespace

TEST(SingleInstanceChild, Run)
{
    const QString mode = qEnvironmentVariable(kChildEnv);
    if (mode.isEmpty())
        GTEST_SKIP() << "only as a child start";
    TSingleInstance guard(qEnvironmentVariable("VYK_SI_ID"));
    int received = 0;
    QObject::connect(&guard, &TSingleInstance::NewInstance, [&](const QStringList &a) {
        ++received;
        printf("GOT %s\n", qPrintable(a.join(QLatin1Char('|'))));
        fflush(stdout);
    });
    const QStringList args = qEnvironmentVariable("VYK_SI_ARGS").split(kArgSep);
    const bool first = guard.Initialize(args);
    printf("ROLE %s\n", first ? "first" : "second");
    fflush(stdout);
    if (first && mode == QLatin1String("stay")) {
        const int expect = qEnvironmentVariableIntValue("VYK_SI_EXPECT");
        vyktest::waitUntil([&] { return received >= expect; }, 15000);
    }
}

TEST(SingleInstanceBlock, HoldsEachArgumentWithCrLfAndItsZero)
{
    const QByteArray block = TSingleInstance::BuildCommandBlock(
        {QStringLiteral("/opt/vyk/Vyk"), QStringLiteral("-auto"), QStringLiteral("Łódź")});
    ASSERT_EQ(block.size(), TSingleInstance::CmdLineBlockSize);
    const QString text = TSingleInstance::ReadCommandBlock(block);
    EXPECT_EQ(text, QStringLiteral("/opt/vyk/Vyk\r\n-auto\r\nŁódź\r\n"));
    // UTF-16 little-endian, then zeros to the end.
    EXPECT_EQ(block.left(4), QByteArray("/\0o\0", 4));
    EXPECT_EQ(block.mid(2 * text.size()), QByteArray(TSingleInstance::CmdLineBlockSize - 2 * text.size(), '\0'));
    EXPECT_EQ(TSingleInstance::SplitCommandLine(text),
              QStringList({QStringLiteral("/opt/vyk/Vyk"), QStringLiteral("-auto"), QStringLiteral("Łódź")}));
}

TEST(SingleInstanceBlock, LongCommandLineKeepsItsFirst2047CharactersAndTheZero)
{
    const QString longArg(3000, QLatin1Char('x'));
    const QByteArray block = TSingleInstance::BuildCommandBlock({QStringLiteral("/p"), longArg});
    ASSERT_EQ(block.size(), 4096);
    const QString text = TSingleInstance::ReadCommandBlock(block);
    ASSERT_EQ(text.size(), 2047);
    EXPECT_EQ(text.left(4), QStringLiteral("/p\r\n"));
    EXPECT_EQ(block.right(2), QByteArray(2, '\0'));
    EXPECT_NE(block.at(4092), '\0'); // the last character's low byte
}

TEST(SingleInstance, SecondStartHandsItsArgumentsToTheFirstAndEnds)
{
    GuardPlace place;
    TSingleInstance guard(place.id);
    QWidget window;
    window.showMinimized();
    guard.SetMainWindow(&window);
    ASSERT_TRUE(guard.Initialize({QStringLiteral("/opt/vyk/Vyk")}));
    EXPECT_TRUE(guard.IsFirstInstance());
    EXPECT_EQ(guard.Errors(), TSingleInstance::NoInstanceError);
    QSignalSpy spy(&guard, &TSingleInstance::NewInstance);

    QProcess *child = StartChild(place, QStringLiteral("once"),
                                 {QStringLiteral("/opt/vyk/Vyk"), QStringLiteral("-x"), QStringLiteral("a b")});
    ASSERT_TRUE(vyktest::waitUntil([&] { return spy.count() == 1; }, 15000));
    const QString out = Finish(child);
    EXPECT_TRUE(out.contains(QStringLiteral("ROLE second"))) << out.toStdString();
    EXPECT_EQ(guard.LastCommandLine(), QStringLiteral("/opt/vyk/Vyk\r\n-x\r\na b\r\n"));
    EXPECT_EQ(spy.at(0).at(0).toStringList(),
              QStringList({QStringLiteral("/opt/vyk/Vyk"), QStringLiteral("-x"), QStringLiteral("a b")}));
    // Brought to the front: minimised and restored.
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
}

TEST(SingleInstance, AStartWhileAnotherCopyRunsIsTheSecond)
{
    GuardPlace place;
    QProcess *first = StartChild(place, QStringLiteral("stay"), {QStringLiteral("/first")});
    ASSERT_EQ(ReadRole(first), QByteArray("ROLE first"));

    TSingleInstance guard(place.id);
    EXPECT_FALSE(guard.Initialize({QStringLiteral("/second"), QStringLiteral("--opt")}));
    EXPECT_FALSE(guard.IsFirstInstance());
    const QString out = Finish(first);
    EXPECT_TRUE(out.contains(QStringLiteral("GOT /second|--opt"))) << out.toStdString();
}

TEST(SingleInstance, ACopyThatDiedLeavesNoGuardBehind)
{
    GuardPlace place;
    QProcess *first = StartChild(place, QStringLiteral("stay"), {QStringLiteral("/first")});
    ASSERT_EQ(ReadRole(first), QByteArray("ROLE first"));
    ::kill(pid_t(first->processId()), SIGKILL);
    first->waitForFinished(10000);
    delete first;

    TSingleInstance guard(place.id);
    EXPECT_TRUE(guard.Initialize({QStringLiteral("/again")}));
    EXPECT_EQ(guard.Errors(), TSingleInstance::NoInstanceError);
}

TEST(SingleInstance, IsHeldWhileACopyRunsAndNotAfterItDied)
{
    GuardPlace place;
    EXPECT_FALSE(TSingleInstance::IsHeld(place.id));
    QProcess *first = StartChild(place, QStringLiteral("stay"), {QStringLiteral("/first")});
    ASSERT_EQ(ReadRole(first), QByteArray("ROLE first"));
    EXPECT_TRUE(TSingleInstance::IsHeld(place.id));
    ::kill(pid_t(first->processId()), SIGKILL);
    first->waitForFinished(10000);
    delete first;
    // The dead copy's lock file is still there; asking neither counts it nor clears it.
    EXPECT_FALSE(TSingleInstance::IsHeld(place.id));
    TSingleInstance guard(place.id);
    EXPECT_TRUE(guard.Initialize({QStringLiteral("/again")}));
}

TEST(SingleInstance, OfStartsAtTheSameMomentExactlyOneIsTheFirst)
{
    GuardPlace place;
    constexpr int kStarts = 4;
    std::vector<QProcess *> starts;
    for (int i = 0; i < kStarts; ++i)
        starts.push_back(StartChild(place, QStringLiteral("stay"), {QStringLiteral("/start%1").arg(i)}, kStarts - 1));
    int firsts = 0, seconds = 0, got = 0;
    for (QProcess *p : starts) {
        const QString out = Finish(p);
        firsts += out.count(QStringLiteral("ROLE first"));
        seconds += out.count(QStringLiteral("ROLE second"));
        got += out.count(QStringLiteral("GOT /start"));
    }
    EXPECT_EQ(firsts, 1);
    EXPECT_EQ(seconds, kStarts - 1);
    EXPECT_EQ(got, kStarts - 1);
}

TEST(SingleInstance, DestroyingTheFirstCopyFreesTheGuard)
{
    GuardPlace place;
    {
        TSingleInstance guard(place.id);
        ASSERT_TRUE(guard.Initialize({QStringLiteral("/a")}));
        TSingleInstance other(place.id + QStringLiteral("-other"));
        EXPECT_TRUE(other.Initialize({QStringLiteral("/b")})); // identifiers guard apart
    }
    TSingleInstance again(place.id);
    EXPECT_TRUE(again.Initialize({QStringLiteral("/c")}));
}

// The guard's lock and socket are in a folder of this user's alone: with no run-time
// folder of its own (another account made the shared temporary folder's run-time name
// first, so Qt gives none), the user's cache folder holds them, 700; a guard folder
// another user owns is refused, and the program does not start.
TEST(SingleInstance, TheGuardsFolderIsThisUsersAlone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    QTemporaryDir dir;
    // The shared temporary folder's run-time name of this user, made by another account.
    const QString taken =
        dir.filePath(QStringLiteral("runtime-") + QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name));
    ASSERT_TRUE(QDir().mkpath(taken));
    ASSERT_EQ(::chown(QFile::encodeName(taken).constData(), 65534, 65534), 0);
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray oldTemp = qgetenv("TMPDIR");
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    const QByteArray oldPlace = qgetenv("VYK_INSTANCE_DIR");
    qunsetenv("VYK_INSTANCE_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", dir.path().toUtf8());
    qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toUtf8());
    const QString id = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    EXPECT_EQ(TSingleInstance::InstanceFolder(), dir.filePath(QStringLiteral("cache/Vyk/run")));
    {
        TSingleInstance guard(id);
        EXPECT_TRUE(guard.Initialize({QStringLiteral("/a")}));
        EXPECT_EQ(QFileInfo(guard.LockFilePath()).absolutePath(), dir.filePath(QStringLiteral("cache/Vyk/run")));
        EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("cache/Vyk/run"))).permissions() &
                      (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                       QFile::ExeOther),
                  QFile::Permissions());
    }
    // A guard folder another user made is refused.
    qputenv("VYK_INSTANCE_DIR", taken.toUtf8());
    TSingleInstance refused(id);
    EXPECT_THROW(refused.Initialize({QStringLiteral("/b")}), std::runtime_error);
    const auto restore = [](const char *name, const QByteArray &v) {
        if (v.isNull())
            qunsetenv(name);
        else
            qputenv(name, v);
    };
    restore("VYK_INSTANCE_DIR", oldPlace);
    restore("XDG_RUNTIME_DIR", oldRuntime);
    restore("TMPDIR", oldTemp);
    restore("XDG_CACHE_HOME", oldCache);
}
