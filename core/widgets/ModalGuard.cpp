/*
 * Watches window state changes across the application and undoes the minimising of a window that
 * owns the active modal one. A single filter on the application object sees the events, and a zero
 * timer does the restoring once the current event is finished.
 */
#include "core/widgets/ModalGuard.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// True when Window is Modal's own window or one Modal belongs to (its owner chain).
bool owns(const QWidget *Window, const QWidget *Modal)
{
    // Starts at the modal's parent and jumps from window to window. For a dialog whose parent is a
    // button in A, itself a child of M, it checks A and then M.
    for (const QWidget *w = Modal ? Modal->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (w->window() == Window)
            return true;
        w = w->window();
    }
    return false;
}

class TModalGuard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::WindowStateChange && Watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(Watched);
            QWidget *modal = QApplication::activeModalWidget();
            if (w->isWindow() && (w->windowState() & Qt::WindowMinimized) && modal && modal != w && owns(w, modal)) {
                // Back at once, after the state change has been handled.
                QTimer::singleShot(0, w, [w, guarded = QPointer<QWidget>(modal)] {
                    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                    w->show();
                    if (guarded) {
                        guarded->raise();
                        guarded->activateWindow();
                    }
                });
            }
        }
        return QObject::eventFilter(Watched, Event);
    }
};

} // namespace

void InstallModalGuard()
{
    static QPointer<TModalGuard> guard;
    if (guard || !qApp)
        return;
    guard = new TModalGuard(qApp);
    qApp->installEventFilter(guard);
}
