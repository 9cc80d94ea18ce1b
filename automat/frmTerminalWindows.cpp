/*
 * Shows the progress of a transfer to an LCD terminal, and the wait while terminal connections
 * close, in small frameless windows that stay on top. Constructors store the window in a global
 * pointer and destructors clear it, so the pointer tells whether a window exists.
 * ShowSendDataWindow also registers the step and close functions with the terminal module, which
 * can then drive the progress without knowing the window. Events are pumped by hand after changes,
 * so other handlers can run inside these calls.
 */
#include "automat/frmTerminalWindows.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "automat/modTerminal.h"
#include "devices/vykDadeCard.h"
#include "devices/vykDadeLCD.h"
#include "shell/vykWeightClasses.h"

TFormSendDataToLCD *FormSendDataToLCD = nullptr;
TFormCloseConnMod *FormCloseConnMod = nullptr;

namespace {

void smallWindow(QDialog *w, QLabel *label)
{
    // close() also leads to deletion, and the destructor then resets the global pointer. Code must
    // not keep its own pointer past the closing.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    w->setStyleSheet(QStringLiteral("background: white;"));
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
}

} // namespace

TFormSendDataToLCD::TFormSendDataToLCD(QWidget *owner, int steps) : QDialog(owner)
{
    FormSendDataToLCD = this;
    auto *v = new QVBoxLayout(this);
    Label = new QLabel(QStringLiteral("TRWA PRZESYŁANIE DANYCH DO TERMINALA ..."), this);
    Progress = new QProgressBar(this);
    // A negative count becomes 0, and Qt draws a range of 0 to 0 as a busy indicator instead of a
    // percentage.
    Progress->setRange(0, std::max(0, steps));
    Progress->setValue(0);
    v->addWidget(Label);
    v->addWidget(Progress);
    smallWindow(this, Label);
    resize(420, 90);
}

TFormSendDataToLCD::~TFormSendDataToLCD()
{
    if (FormSendDataToLCD == this)
        FormSendDataToLCD = nullptr;
}

void TFormSendDataToLCD::Step() { Progress->setValue(std::min(Progress->maximum(), Progress->value() + 1)); }

TFormSendDataToLCD *ShowSendDataWindow(QWidget *owner, int steps)
{
    if (!FormSendDataToLCD) {
        auto *w = new TFormSendDataToLCD(owner, steps);
        SetTerminalProgressHooks(StepSendDataWindow, CloseSendDataWindow);
        (void)w;
    }
    FormSendDataToLCD->show();
    QApplication::processEvents();
    return FormSendDataToLCD;
}

void StepSendDataWindow()
{
    if (!FormSendDataToLCD)
        return;
    FormSendDataToLCD->Step();
    QApplication::processEvents();
}

void CloseSendDataWindow()
{
    if (!FormSendDataToLCD)
        return;
    FormSendDataToLCD->close();
    QApplication::processEvents();
}

// ---------------------------------------------------------------------------

TFormCloseConnMod::TFormCloseConnMod(QWidget *owner, TWeightOpt *options) : QDialog(owner), m_options(options)
{
    FormCloseConnMod = this;
    auto *v = new QVBoxLayout(this);
    Label = new QLabel(QStringLiteral("ZAMYKANIE POŁĄCZENIA Z TERMINALAMI"), this);
    v->addWidget(Label);
    smallWindow(this, Label);
    resize(420, 70);
    TimerClose.setSingleShot(true);
    TimerClose.setInterval(1500);
    connect(&TimerClose, &QTimer::timeout, this, [this] {
        TimerClose.stop();
        QApplication::processEvents();
        close();
    });
}

TFormCloseConnMod::~TFormCloseConnMod()
{
    // Tested first so that destroying one window cannot wipe the pointer to another.
    if (FormCloseConnMod == this)
        FormCloseConnMod = nullptr;
}

void TFormCloseConnMod::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The work starts once the window is on screen.
    QMetaObject::invokeMethod(this, &TFormCloseConnMod::CloseModules, Qt::QueuedConnection);
}

void TFormCloseConnMod::CloseModules()
{
    if (m_options) {
        // These are only requests: nothing here waits for a link to finish, and the timer ends the
        // window after its fixed interval.
        for (auto &t : m_options->Terminals)
            if (t && t->Config->Active && t->IsConnected())
                t->RequestClose();
        if (m_options->DadeCard && m_options->DadeCard->Active)
            m_options->DadeCard->ResetFlag = true;
    }
    QApplication::processEvents();
    TimerClose.start();
}
