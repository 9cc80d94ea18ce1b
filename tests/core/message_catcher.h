#pragma once
// Closes every message box as soon as it shows, keeping its texts and captions, so
// that a window's warnings can be checked without anyone at the keyboard.
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

class TMessageCatcher
{
public:
    TMessageCatcher()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    Texts << box->text();
                    Captions << box->windowTitle();
                    box->done(QMessageBox::Ok);
                }
        });
        m_timer.start();
    }
    QStringList Texts, Captions;

private:
    QTimer m_timer;
};
