#pragma once
// Driving modal windows in offscreen tests: answering message boxes as they come up
// and running a body on the next modal dialog of a type.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace vyktest {

// Answers every message box with the button of the wanted role (else its default),
// keeping the texts in order.
class TBoxAnswer
{
public:
    explicit TBoxAnswer(QMessageBox::StandardButton answer = QMessageBox::Ok) : m_answer(answer)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible() && !m_seen.contains(box)) {
                    m_seen << box;
                    Texts << box->text();
                    QAbstractButton *b = box->button(m_answer);
                    if (b)
                        b->click();
                    else
                        box->done(QMessageBox::Ok);
                }
        });
        m_timer.start();
    }
    void SetAnswer(QMessageBox::StandardButton a) { m_answer = a; }
    QStringList Texts;

private:
    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
    QList<QPointer<QMessageBox>> m_seen;
};

// Closes a window when the scope that drives it ends, however the scope ends (a
// failed assertion returns early).
struct CloseAtEnd
{
    QWidget *W;
    ~CloseAtEnd() { W->close(); }
};

// Runs Body once on the next modal dialog of the type (not a message box).
template <typename Dialog>
void OnNextModal(std::function<void(Dialog *)> body)
{
    auto *t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, body] {
        if (auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget()); d && d->isVisible()) {
            t->stop();
            t->deleteLater();
            body(d);
        }
    });
    t->start();
}

} // namespace vyktest
