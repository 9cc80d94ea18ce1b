// The Quillon program itself: started without parameters it says how it is started
// (on the standard error and in a message box) instead of ending without a word.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

TEST(QuillonProgram, WithoutParametersItSaysHowItIsStarted)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setReadChannel(QProcess::StandardError); // its word goes to standard error
    p.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/Quillon/Quillon")), {});
    ASSERT_TRUE(p.waitForStarted(30000));
    QByteArray said;
    p.setReadChannel(QProcess::StandardError); // the message is written to stderr
    for (int i = 0; i < 300 && !(said.contains("Quillon: ") && said.mid(said.indexOf("Quillon: ")).contains('\n')) && p.state() == QProcess::Running; ++i)
        if (p.waitForReadyRead(100))
            said += p.readAllStandardError();
    said += p.readAllStandardError();
    const QString text = QString::fromUtf8(said);
    EXPECT_TRUE(text.contains(QStringLiteral("Quillon: "))) << said.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Narzędzia → Ustawienia"))) << said.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<-pl|-en|-de>"))) << said.toStdString();
    EXPECT_EQ(p.state(), QProcess::Running) << "the message box waits for the operator";
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}
