#pragma once
// The station program's application object. An exception that escapes an
// event handler is written to the event log ("Application error" with its
// message) and shown to the operator; the program goes on.
#include <QApplication>

#include <functional>

class TVykApplication : public QApplication
{
public:
    TVykApplication(int &Argc, char **Argv);
    bool notify(QObject *Receiver, QEvent *Event) override;

    // The message box of a caught exception (replaceable by tests).
    std::function<void(const QString &)> OnError;
    // Logs and shows one caught exception's message.
    void ReportException(const QString &Message);
};
