// The Vidra program itself: a wrong start word ends it without a window; the
// station's word opens it.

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
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0);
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
