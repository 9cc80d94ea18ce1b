// The Vidra program itself: without the station's start word it says how it is
// started (on the standard error and in a message box); the station's word opens it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include "core/vykCompanions.h"

namespace {

QString Program()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/Vidra/Vidra"));
}

} // namespace

TEST(VidraProgram, OnlyTheStationsStartWordOpensTheViewer)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const QStringList &args : {QStringList{}, QStringList{QStringLiteral("vidra"), QStringLiteral("en")}}) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(Program(), args);
        ASSERT_TRUE(p.waitForStarted(30000));
        QByteArray said;
        p.setReadChannel(QProcess::StandardError); // the message is written to stderr
        for (int i = 0; i < 300 && !(said.contains("Vidra: ") && said.mid(said.indexOf("Vidra: ")).contains('\n')) && p.state() == QProcess::Running; ++i)
            if (p.waitForReadyRead(100))
                said += p.readAllStandardError();
        said += p.readAllStandardError();
        EXPECT_TRUE(said.contains("Vidra: ")) << said.toStdString();
        EXPECT_TRUE(said.contains("Vidra camlist <pl|en|de>")) << said.toStdString();
        EXPECT_EQ(p.state(), QProcess::Running) << "the message box waits for the operator";
        p.terminate();
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(5000);
        }
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(Program(), {QString::fromLatin1(kCameraListStartToken), QStringLiteral("pl")});
    ASSERT_TRUE(p.waitForStarted(30000));
    EXPECT_FALSE(p.waitForFinished(1500));
    EXPECT_EQ(p.state(), QProcess::Running);
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}
