#pragma once
// Runs the set-up program beside the test programs and keeps what it said.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace vyktest {

// The VykSetup program of this build.
QString SetupProgram();

struct SetupRun
{
    int code = -1; // -1: it did not end within its time, or crashed
    QString out;   // its standard output and error, merged
};

SetupRun RunSetup(const QStringList &Args,
                  const QProcessEnvironment &Environment = QProcessEnvironment::systemEnvironment());

} // namespace vyktest
