// The settings action of the station as the program assembles it: while the
// devices go offline and the settings window is made, the operator sees the wait
// window ("PLEASE WAIT . . ."); it is gone when the settings window shows, and
// after the settings close the station runs on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>

#include "core/vykResources.h"
#include "core/widgets/frmProgress.h"
#include "options/frmOptions.h"
#include "shell/frmMainVyk.h"
#include "station/support/AssembledStation.h"
#include "support/WindowDriver.h"

using vyktest::AssembledStation;

namespace {

// Counts the wait windows shown, with their text.
class TWaitWatch : public QObject
{
public:
    bool eventFilter(QObject *Object, QEvent *Event) override
    {
        if (Event->type() == QEvent::Show)
            if (auto *p = qobject_cast<TFormProgress *>(Object))
                Texts << (p->LblInfoForm ? p->LblInfoForm->text() : QString());
        return false;
    }
    QStringList Texts;
};

} // namespace

TEST(AssembledSettings, TheWaitWindowShowsUntilTheSettingsWindowOpens)
{
    AssembledStation station;
    station.WriteConfig();
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TWaitWatch watch;
    qApp->installEventFilter(&watch);
    bool shown = false;
    bool waitGone = false;
    vyktest::OnNextModal<TFormOptions>([&](TFormOptions *w) {
        shown = true;
        waitGone = FormProgress == nullptr;
        w->reject();
    });
    station.Main().ExecuteAction(QStringLiteral("AkcOptions"));
    qApp->removeEventFilter(&watch);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(waitGone);
    EXPECT_EQ(watch.Texts, QStringList{strtxtPleaseWaitMain});
    EXPECT_EQ(FormProgress, nullptr);
}
