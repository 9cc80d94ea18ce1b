#pragma once
// A stop by signal (SIGTERM from the session or a service manager, SIGINT from a
// terminal, SIGHUP) ends the station program the normal way: the signals are
// blocked in every thread from the first line of main (so no library's own
// handler runs inside the database engine) and read here from a signal file
// descriptor on the main thread, which then closes the open dialogs and the
// main window without asking.
#include <QObject>

#include <functional>

class QSocketNotifier;

class TTerminationSignals : public QObject
{
    Q_OBJECT
public:
    // Blocks the signals for this thread and every thread started after it.
    // Call before anything starts a thread.
    static void BlockInProcess();

    explicit TTerminationSignals(QObject *Parent = nullptr);
    ~TTerminationSignals() override;

    bool Active() const { return m_fd >= 0; }

    // Closes the modal dialogs (rejecting them), then calls Close on the next
    // pass of the event loop, once their own loops have ended.
    static void CloseDialogsThen(const std::function<void()> &Close);

Q_SIGNALS:
    void Received(int Signal);

private:
    void readSignal();
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};
