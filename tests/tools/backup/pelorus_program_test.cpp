// The Pelorus program itself: started without a parameter it says how it is started
// (on the standard error and in a message box) instead of ending without a word, and a
// second start hands over to the running copy and ends.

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

TEST(PelorusProgram, WithoutAParameterItSaysHowItIsStarted)
{
    vyktest::PelorusStation s;
    QProcess p;
    p.setProcessEnvironment(Environment(s));
    p.start(Program(), {});
    ASSERT_TRUE(p.waitForStarted(30000));
    QByteArray said;
    p.setReadChannel(QProcess::StandardError); // the message is written to stderr
    for (int i = 0; i < 300 && !(said.contains("Pelorus: ") && said.mid(said.indexOf("Pelorus: ")).contains('\n')) && p.state() == QProcess::Running; ++i)
        if (p.waitForReadyRead(100))
            said += p.readAllStandardError();
    said += p.readAllStandardError();
    const QString text = QString::fromUtf8(said);
    EXPECT_TRUE(text.contains(QStringLiteral("Pelorus: "))) << said.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Pelorus vyk <pl|en|de|ro>"))) << said.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Narzędzia → Ustawienia"))) << said.toStdString();
    // The message box waits for the operator.
    EXPECT_EQ(p.state(), QProcess::Running);
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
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
