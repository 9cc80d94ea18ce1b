#include "support/TestFolders.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <functional>

namespace vyktest {

TempStation::TempStation()
{
    m_hadAppData = qEnvironmentVariableIsSet("VYK_COMMON_APPDATA");
    m_oldAppData = qgetenv("VYK_COMMON_APPDATA");
    QDir().mkpath(commonAppData());
    qputenv("VYK_COMMON_APPDATA", commonAppData().toUtf8());
}

TempStation::~TempStation()
{
    if (m_hadAppData)
        qputenv("VYK_COMMON_APPDATA", m_oldAppData);
    else
        qunsetenv("VYK_COMMON_APPDATA");
}

QString TempStation::commonAppData() const { return m_dir.path() + QStringLiteral("/appdata"); }

QString TempStation::path(const QString &relative) const { return m_dir.path() + '/' + relative; }

bool waitUntilImpl(const std::function<bool()> &pred, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!pred()) {
        if (deadline.hasExpired())
            return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

} // namespace vyktest
