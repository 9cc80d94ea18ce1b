#pragma once
// Two stations on one private Firebird server: the test program is one, a second run
// of it (told apart by a variable in its environment) the other, which says "held"
// once it holds its transaction open.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace vyktest {

// The connection parameters of a station on the server ("127.0.0.1/<port>").
QStringList ServerStationParams(const QString &Server, const QString &Database, const QString &Password);
// This test program started again with Variable=Value in its environment.
std::unique_ptr<QProcess> StartSecondRun(const char *Variable, const QString &Value,
                                         QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment());
// Waits for the second run's first line; what follows "held " on it, or an empty text
// (its standard error in Error) when it ended without saying it holds.
QString WaitUntilHeld(QProcess &Run, QString *Error = nullptr);

} // namespace vyktest
