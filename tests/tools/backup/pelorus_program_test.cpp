// The Pelorus program itself: it ends without a window when started without a
// parameter, and a second start hands over to the running copy and ends.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include "shell/SingleInstance.h"
#include "support/PelorusStation.h"

namespace {

QString Program()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/Pelorus/Pelorus"));
}

QProcessEnvironment Environment(const vyktest::PelorusStation &s)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VYK_COMMON_APPDATA"), s.common());
    env.insert(QStringLiteral("VYK_INSTANCE_DIR"), s.instanceFolder());
    return env;
}

} // namespace

TEST(PelorusProgram, WithoutAParameterItEndsAtOnce)
{
    vyktest::PelorusStation s;
    QProcess p;
    p.setProcessEnvironment(Environment(s));
    p.start(Program(), {});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
}

TEST(PelorusProgram, ASecondStartEndsAndLeavesTheFirstRunning)
{
    vyktest::PelorusStation s;
    QProcess first;
    first.setProcessEnvironment(Environment(s));
    first.start(Program(), {QStringLiteral("vyk"), QStringLiteral("en")});
    ASSERT_TRUE(first.waitForStarted(30000));
    ASSERT_TRUE(vyktest::waitUntil([] { return TSingleInstance::IsHeld(QString::fromLatin1(TInstanceIds::Pelorus)); },
                                   30000));
    QProcess second;
    second.setProcessEnvironment(Environment(s));
    second.start(Program(), {QStringLiteral("vyk"), QStringLiteral("pl")});
    EXPECT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    if (!first.waitForFinished(5000)) {
        first.kill();
        first.waitForFinished(5000);
    }
}
