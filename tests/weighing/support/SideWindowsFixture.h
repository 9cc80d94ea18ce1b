#pragma once
// Shared set-up of the vehicle, transit and entry window tests: the messages of the
// windows are caught (and questions answered) instead of shown, and a modal dialog
// opened by an action can be driven from a timer while its exec() runs.
#include <QApplication>
#include <QTimer>

#include <functional>

#include "weighing/sidewin/SideCommon.h"
#include "weighing/support/WeighingFixture.h"

class SideWindowsTest : public WeighingDbTest
{
protected:
    void SetUp() override
    {
        WeighingDbTest::SetUp();
        current.Level = 1;
        saved = sidewin::Messages();
        sidewin::Messages().Warn = [this](const QString &t) { warnings << t; };
        sidewin::Messages().Error = [this](const QString &t) { errors << t; };
        sidewin::Messages().Ask = [this](const QString &t) {
            questions << t;
            return answer;
        };
    }
    void TearDown() override
    {
        sidewin::Messages() = saved;
        WeighingDbTest::TearDown();
    }
    // Runs Body on the next modal dialog of the type once it is shown.
    template <typename Dialog>
    static void OnNextModal(std::function<void(Dialog *)> body)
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

    QStringList warnings, errors, questions;
    bool answer = true;
    sidewin::TSideMessages saved;
};
