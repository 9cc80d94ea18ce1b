/*
 * Starts the set-up program found relative to the running test's folder and returns its exit code
 * and output.
 */
#include "tools/setup/support/SetupRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace vyktest {

QString SetupProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/VykSetup"));
}

SetupRun RunSetup(const QStringList &Args, const QProcessEnvironment &Environment)
{
    QProcess p;
    p.setProcessEnvironment(Environment);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(SetupProgram(), Args);
    SetupRun r;
    // A timeout or a failed start returns code -1 with empty output.
    if (!p.waitForFinished(180000))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAll());
    return r;
}

} // namespace vyktest
