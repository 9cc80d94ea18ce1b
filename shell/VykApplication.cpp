/*
 * Wraps event delivery in a catch-all, because exceptions must not pass through Qt's event loop.
 * ReportException logs first, then shows the message.
 */
#include "shell/VykApplication.h"

#include "core/modLogs.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"

#include <exception>

TVykApplication::TVykApplication(int &Argc, char **Argv) : QApplication(Argc, Argv) {}

bool TVykApplication::notify(QObject *Receiver, QEvent *Event)
{
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception &e) {
        ReportException(QString::fromUtf8(e.what()));
    } catch (...) {
        ReportException(QStringLiteral("unknown error"));
    }
    // The event counts as not handled.
    return false;
}

void TVykApplication::ReportException(const QString &Message)
{
    // Without a log module the operator still sees the message.
    if (ModuleLogs)
        ModuleLogs->AddAppErrorLog(Message);
    if (OnError)
        OnError(Message);
    else
        ShowError(Message);
}
