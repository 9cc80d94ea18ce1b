// The station program itself, started as the operator starts it, over a
// private station folder: a second start (the set-up included, as scripts/run
// runs it) hands its command line to the running copy and ends without a window; the running copy starts no process
// of its own; once it is gone the next start is a first one again, and no start left the
// database engine's shared files behind.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>


#include "shell/SingleInstance.h"
#include "support/PrivateEngineLocks.h"

namespace {

// Pids of the processes whose parent is Pid.
QList<qint64> childrenOf(qint64 pid)
{
    QList<qint64> kids;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 p = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(p));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray s = stat.readAll();
        const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == pid)
            kids << p;
    }
    return kids;
}

bool waitFor(const std::function<bool()> &done, int ms = 90000)
{
    for (int waited = 0; waited < ms; waited += 50) {
        if (done())
            return true;
        QTest::qWait(50);
    }
    return done();
}

TEST(StationProgram, SecondStartHandsOverAndAStopSignalEndsTheFirstNormally)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Vyk");
    ASSERT_TRUE(QFileInfo::exists(program));
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("Orvel/Vyk/config/conf.ini"));
    QDir().mkpath(QFileInfo(config).absolutePath());
    {
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The administrator logs in automatically; the start's settings copy shows it is up.
        f.write("[Params]\r\nlang=Polish\r\nLoginAutUserID=2\r\nIsConfigBackup=1\r\n\r\n[DataBase]\r\nLocal=1\r\n");
    }
    // The engine's shared files of these processes go to a folder of their own.
    const vyktest::PrivateEngineLocks locks;
    QProcessEnvironment env = locks.environment();
    env.insert(QStringLiteral("VYK_COMMON_APPDATA"), dir.path());
    env.insert(QStringLiteral("VYK_INSTANCE_DIR"), dir.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    {
        // The station's database and administrator, as a scripted set-up makes them;
        // this process never opens the database itself.
        QProcess setup;
        setup.setProcessEnvironment(env);
        setup.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/VykSetup"),
                    {QStringLiteral("--local"), QStringLiteral("--admin-password-file"), QStringLiteral("-")});
        setup.write("admin-pw-1\n");
        setup.closeWriteChannel();
        ASSERT_TRUE(setup.waitForFinished(120000));
        ASSERT_EQ(setup.exitCode(), 0) << setup.readAll().toStdString();
    }

    QProcess first;
    first.setProcessEnvironment(env);
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted());
    const QString started = dir.filePath(QStringLiteral("Orvel/Vyk/config/conf_1_a.ini"));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(started) || first.state() == QProcess::NotRunning; }));
    ASSERT_EQ(first.state(), QProcess::Running);

    // scripts/run started again: the set-up sees the running station and leaves its
    // database alone (no engine lock error), then the second start hands over.
    {
        QProcess setup;
        setup.setProcessEnvironment(env);
        setup.setProcessChannelMode(QProcess::MergedChannels);
        setup.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/VykSetup"),
                    {QStringLiteral("--local")});
        ASSERT_TRUE(setup.waitForFinished(60000));
        const QString out = QString::fromUtf8(setup.readAll());
        EXPECT_EQ(setup.exitCode(), 6) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("Vyk is running"))) << out.toStdString();
        EXPECT_FALSE(out.contains(QStringLiteral("\"lock\" operation"))) << out.toStdString();
    }

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, {QStringLiteral("--from-second")});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // Logged in with the database open: no helper process of the station.
    EXPECT_TRUE(childrenOf(first.processId()).isEmpty());
    // A stop by signal ends it the normal way, without a question.
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(60000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);

    // Every process ended its engine: of the files the engines share, only the marker
    // of the folder's first use is left (no trace table or session file of each run).
    EXPECT_EQ(QDir(locks.folder()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString(), "fb_init");

    // The copy is gone: the next start is a first one again.
    TSingleInstance guard(QString::fromLatin1(TInstanceIds::Vyk));
    qputenv("VYK_INSTANCE_DIR", dir.filePath(QStringLiteral("run")).toUtf8());
    EXPECT_TRUE(guard.Initialize({program}));
    qunsetenv("VYK_INSTANCE_DIR");
}

} // namespace
