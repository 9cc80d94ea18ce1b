/*
 * Turns the stop signals into a Qt signal on the event loop. stopSignals supplies one set for both
 * the blocking and the descriptor, because a signal left unblocked would take its normal action
 * instead of waiting to be read. The notifier wakes readSignal, which emits Received with the
 * signal's number.
 */
#include "shell/TerminationSignals.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <functional>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

sigset_t stopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

} // namespace

void TTerminationSignals::BlockInProcess()
{
    const sigset_t set = stopSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TTerminationSignals::TTerminationSignals(QObject *Parent)
    : QObject(Parent)
{
    const sigset_t set = stopSignals();
    m_fd = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_fd < 0) {
        qWarning("Vyk: stop signals cannot be watched; a stop by signal ends the program at once");
        return;
    }
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TTerminationSignals::readSignal);
}

TTerminationSignals::~TTerminationSignals()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void TTerminationSignals::readSignal()
{
    signalfd_siginfo info;
    // The descriptor does not block, so the loop empties it and ends when the read finds nothing
    // more.
    while (::read(m_fd, &info, sizeof info) == ssize_t(sizeof info))
        Q_EMIT Received(int(info.ssi_signo));
}

void TTerminationSignals::CloseDialogsThen(const std::function<void()> &Close)
{
    // A dialog that refuses to close is left; the main window's close ends the
    // program after it.
    for (int i = 0; i < 20; ++i) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        // A widget that is still modal is hidden, so the next pass can reach the one beneath it.
        // The pass limit keeps a stubborn dialog from holding up the stop.
        if (QApplication::activeModalWidget() == modal)
            modal->hide();
    }
    QTimer::singleShot(0, qApp, Close);
}
