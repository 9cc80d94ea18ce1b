// Entry of the station program.
//
// Order: the application object, then at once the single-instance guard (a
// second start hands its command line to the running copy and ends before any
// window exists), then Qt's font database and image plugins are made on a thread
// of their own (shell/StartWarmUp.h) and the station database starts attaching on
// another, beside all that follows up to the creation's database step, then the
// dispatcher and both text forms (every text exists
// before anything can show a message), then the windows of the later
// subsystems are registered with the shell, then the main window builds the
// station and the message loop runs.
#include "core/QtTranslations.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/siLang.h"
#include "core/vykStartTimes.h"
#include "shell/SingleInstance.h"
#include "shell/StartWarmUp.h"
#include "shell/StationEarlyAttach.h"
#include "shell/TerminationSignals.h"
#include "shell/VykApplication.h"
#include "shell/frmMainVyk.h"
#include "station/StationAssembly.h"

#include <QTimer>

#include <cstdlib>
#include <memory>

namespace {

// The texts live until the program ends, after the main window.
struct TTexts
{
    TTexts()
    {
        EnsureModuleDispacher();
        formConst = std::make_unique<TFormConst>();
        formRes = std::make_unique<TFormRes>();
    }
    ~TTexts()
    {
        formRes.reset();
        formConst.reset();
        delete ModuleDispacher;
    }
    std::unique_ptr<TFormConst> formConst;
    std::unique_ptr<TFormRes> formRes;
};

} // namespace

int main(int argc, char **argv)
{
    // Before any thread exists: a stop signal reaches only the watcher below.
    TTerminationSignals::BlockInProcess();
    StartTimeMark("main");
    if (StartTimesWanted())
        std::atexit([] { StartTimeMark("main returned, its objects gone"); });
    TVykApplication app(argc, argv);
    StartTimeMark("application made");
    QApplication::setApplicationName(QStringLiteral("Vyk"));
    FollowLanguageInQtTexts();
    // The database's schema version is compared with this one at start-up.
    QApplication::setApplicationVersion(QStringLiteral(VYK_VERSION));

    TSingleInstance guard(QString::fromLatin1(TInstanceIds::Vyk));
    try {
        if (!guard.Initialize(QApplication::arguments()))
            return 0; // the running copy comes to the front
    } catch (const std::exception &e) {
        qCritical("Vyk: %s", e.what());
        return 1;
    }

    // Both text forms' tables are read, the font database and the image plugins are
    // made, and the database attaches, while the texts and the windows are made.
    PrepareTextFolderBeside(QStringLiteral(":/texts/const"));
    PrepareTextFolderBeside(QStringLiteral(":/texts/res"));
    TStartWarmUp warmUp;
    BeginStationDatabaseAttach();
    StartTimeMark("attach begun");
    TTexts texts;
    StartTimeMark("texts made");
    // Each later subsystem registers its windows and joins (the shell links none of them).
    AssembleStation();
    StartTimeMark("station assembled");

    TFormMainVyk window;
    StartTimeMark("main window made");
    window.SetSingleInstance(&guard);
    // A stop signal closes the open dialogs and then the window, without the question.
    bool stopped = false;
    TTerminationSignals stops;
    QObject::connect(&stops, &TTerminationSignals::Received, &window, [&](int) {
        stopped = true;
        TTerminationSignals::CloseDialogsThen([&] {
            if (window.isVisible())
                window.CloseUnasked();
        });
    });
    if (!window.FormCreate())
        return 1;
    StartTimeMark("main window created");
    ReportUnfilledStationSlots();
    if (stopped && !window.Terminating()) {
        window.CloseUnasked(); // the stop came while the window was being made
        return 0;
    }
    if (!window.Terminating()) {
        window.show();
        StartTimeMark("main window shown");
        // Start-up measurements (bench/startup_bench.cpp) end the program once its
        // window is up.
        if (qEnvironmentVariableIsSet("VYK_QUIT_WHEN_SHOWN"))
            QTimer::singleShot(0, &window, [&window] { window.CloseUnasked(); });
    }
    const int code = app.exec();
    StartTimeMark("message loop ended");
    return code;
}
