// The splash and about windows, offscreen, with a PNG of each for a look.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>

#include <thread>

#include "core/ModuleDispacher.h"
#include "shell/frmAbout.h"
#include "shell/frmSplash.h"
#include "support/TestFolders.h"

namespace {

// Checks the splash and the About dialog as live widgets by reading their public child widgets.
// The splash tests share state that belongs to the whole process, the FormStartInfo pointer and
// the promised picture, so each closes its splash and waits until it is deleted. The About tests
// work through the ModuleDispacher, which their fixture ensures before each test and deletes after
// it. Both groups save grabs through SaveScreen in a screens folder next to the test program's
// folder; the tests check that saving worked, not what the picture shows.
void SaveScreen(QWidget &w, const QString &name)
{
    const QString out = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../screens"));
    QDir().mkpath(out);
    EXPECT_TRUE(w.grab().save(QDir(out).filePath(name)));
}

} // namespace

TEST(Splash, ShowsItsGaugeAndFreesItselfOnClose)
{
    // A splash left open by an earlier test would be handed out again by ShowStartInfo, so the
    // test stops here if one exists.
    ASSERT_EQ(FormStartInfo, nullptr);
    TFormStartInfo *s = ShowStartInfo();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(ShowStartInfo(), s); // one splash
    EXPECT_TRUE(s->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(s->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(s->Image2->isVisible());
    EXPECT_FALSE(s->ProgressBar1->isTextVisible());
    EXPECT_EQ(s->ProgressBar1->maximum(), 100);
    SetStartInfoProgress(40);
    EXPECT_EQ(s->ProgressBar1->value(), 40);
    // QProgressBar ignores a value outside its range and would stay at 40, so reading 100 shows
    // that SetStartInfoProgress limits the value itself.
    SetStartInfoProgress(140);
    EXPECT_EQ(s->ProgressBar1->value(), 100);
    SaveScreen(*s, QStringLiteral("FormStartInfo.png"));

    // QPointer turns null when the window is destroyed. The wait covers a deletion that happens
    // only once events are handled.
    QPointer<TFormStartInfo> watch(s);
    CloseStartInfo();
    EXPECT_TRUE(vyktest::waitUntil([&] { return watch.isNull(); }));
    EXPECT_EQ(FormStartInfo, nullptr);
    SetStartInfoProgress(100); // after the close: no effect
    CloseStartInfo();
    EXPECT_EQ(FormStartInfo, nullptr);
}

// A start draws the picture on a thread of its own. A splash made before it is drawn
// shows at once, white where the picture goes and of the picture's size, and takes the
// picture once it is drawn; one made after takes it at once; the next splash draws its
// own again.
TEST(Splash, TakesThePictureDrawnOnAnotherThread)
{
    const QImage own = TFormStartInfo::SplashImage();
    QImage white(own.size(), own.format());
    white.fill(Qt::white);
    // QImage equality also compares the format, so the label's picture is converted to that of the
    // reference first.
    auto shows = [&](TFormStartInfo *s) { return s->Image1->pixmap().toImage().convertToFormat(own.format()); };
    auto close = [](TFormStartInfo *s) {
        QPointer<TFormStartInfo> watch(s);
        CloseStartInfo();
        EXPECT_TRUE(vyktest::waitUntil([&] { return watch.isNull(); }));
    };

    TFormStartInfo::PromiseSplashPictureBeside();
    TFormStartInfo *before = ShowStartInfo();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(shows(before), white);
    std::thread drawing([] { TFormStartInfo::DrawSplashPictureBeside(); });
    // The drawing is finished after the join, but the open window still has to take the picture on
    // its own thread, hence the wait below.
    drawing.join();
    EXPECT_TRUE(vyktest::waitUntil([&] { return shows(before) == own; }));
    EXPECT_EQ(before->size(), before->sizeHint());
    close(before);

    TFormStartInfo::PromiseSplashPictureBeside();
    std::thread first([] { TFormStartInfo::DrawSplashPictureBeside(); });
    // Here the drawing ends before the window exists, so the picture is expected at once, without
    // a wait.
    first.join();
    TFormStartInfo *after = ShowStartInfo();
    EXPECT_EQ(shows(after), own);
    close(after);

    TFormStartInfo *again = ShowStartInfo(); // no promise: drawn by the window itself
    EXPECT_EQ(shows(again), own);
    close(again);
}

class About : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureModuleDispacher();
        m_oldVersion = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3.4"));
    }
    void TearDown() override
    {
        QCoreApplication::setApplicationVersion(m_oldVersion);
        // Forms are local to the test bodies, so they are gone before the dispatcher they take
        // their texts from.
        delete ModuleDispacher;
    }
    QString m_oldVersion;
};

TEST_F(About, ShowsTheVersionOnItsFirstPageInTheActiveLanguage)
{
    ModuleDispacher->SetActiveLanguage(LanguagePolish);
    TFormAbout form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("O programie"));
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TabImg);
    EXPECT_EQ(form.PageControl1->tabText(0), QStringLiteral("O Programie"));
    EXPECT_EQ(form.PageControl1->tabText(1), QStringLiteral("Licencja"));
    EXPECT_EQ(form.LblVersion->text(), QStringLiteral("Wersja: 1.2.3.4"));
    EXPECT_FALSE(form.RichLicence->toPlainText().isEmpty());
    form.resize(form.sizeHint());
    SaveScreen(form, QStringLiteral("FormAbout.png"));

    // The form is already open here, so its texts must follow the language switch without the form
    // being made again.
    ModuleDispacher->SetActiveLanguage(LanguageEnglish);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(form.LblVersion->text(), QStringLiteral("Version: 1.2.3.4"));
    form.PageControl1->setCurrentWidget(form.TabLic);
    SaveScreen(form, QStringLiteral("FormAbout_Licence.png"));
}

TEST_F(About, OpensModallyAndIsFreedWhenClosed)
{
    // ShowAbout blocks until the dialog closes, so the closing is queued first and runs inside the
    // dialog's own event loop. Queued afterwards, it would never be reached.
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *a = qobject_cast<TFormAbout *>(w))
                a->reject();
    });
    EXPECT_EQ(TFormAbout::ShowAbout(nullptr), QDialog::Rejected);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TFormAbout *>(w), nullptr);
}
