#include "ServerStations.h"

#include <QCoreApplication>

namespace vyktest {

QStringList ServerStationParams(const QString &Server, const QString &Database, const QString &Password)
{
    return {QStringLiteral("Database=") + Database, QStringLiteral("Server=") + Server,
            QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Password=") + Password,
            QStringLiteral("Protocol=TCPIP")};
}

std::unique_ptr<QProcess> StartSecondRun(const char *Variable, const QString &Value, QProcessEnvironment Environment)
{
    auto p = std::make_unique<QProcess>();
    Environment.insert(QString::fromLatin1(Variable), Value);
    p->setProcessEnvironment(Environment);
    p->start(QCoreApplication::applicationFilePath(), {});
    return p;
}

QString WaitUntilHeld(QProcess &Run, QString *Error)
{
    if (!Run.waitForStarted(60000))
        return QString();
    while (!Run.canReadLine() && Run.state() == QProcess::Running)
        Run.waitForReadyRead(60000);
    const QByteArray line = Run.readLine().trimmed();
    if (!line.startsWith("held")) {
        if (Error)
            *Error = QString::fromLocal8Bit(Run.readAllStandardError());
        return QString();
    }
    return QString::fromLatin1(line.mid(5));
}

} // namespace vyktest
