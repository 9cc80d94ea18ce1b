// Entry of the station program.
//
// Order: the station database starts attaching on a thread of its own, beside all
// that follows up to the creation's database step, and the font configuration and
// the text tables are read on threads of their own; then the application object,
// then at once the single-instance guard (a second start lets that attach go, hands
// its command line to the running copy and ends before any window exists), then
// Qt's font database, the splash picture and the image plugins are made on a thread
// of their own (shell/StartWarmUp.h), then the dispatcher and both text forms (every
// text exists before anything can show a message), then the windows of the later
// subsystems are registered with the shell, then the main window builds the station
// and the message loop runs.
#include "core/QtTranslations.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/siLang.h"
#include "core/vykConfigBeside.h"
#include "core/vykDbBeside.h"
#include "core/vykStartTimes.h"
#include "shell/SingleInstance.h"
#include "shell/StartWarmUp.h"
#include "shell/StationEarlyAttach.h"
#include "shell/TerminationSignals.h"
#include "shell/VykApplication.h"
#include "shell/entry/IcuLibrarySearch.h"
#include "shell/frmMainVyk.h"
#include "station/StationAssembly.h"

#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// The dispatcher and both text forms. They stay until the process ends: nothing uses
// them after the station has gone, and the process ends without freeing them (see
// main).
void makeTexts()
{
    EnsureModuleDispacher();
    new TFormConst;
    new TFormRes;
}

// The station from the first thread to the last object: its exit code.
int runStation(int argc, char **argv)
{
    // The station database starts attaching before all else: it is the longest part
    // of the start, and the settings file it needs is read without the application.
    BeginStationDatabaseAttach();
    StartTimeMark("attach begun");
    // The whole settings file is read beside as well, for the main window's first step.
    BeginAppConfigLoadBeside();
    // The ICU names the loader could find, which the engine's first ICU search needs.
    BeginIcuLibraryNamesBeside();
    // The system's font configuration and both text forms' tables are read beside as
    // well: neither needs the application object (the tables are compiled into the
    // program).
    TStartWarmUp::BeginFontConfigBeside();
    PrepareTextFolderBeside(QStringLiteral(":/texts/const"));
    PrepareTextFolderBeside(QStringLiteral(":/texts/res"));
    TVykApplication app(argc, argv);
    StartTimeMark("application made");
    QApplication::setApplicationName(QStringLiteral("Vyk"));
    FollowLanguageInQtTexts();
    // The database's schema version is compared with this one at start-up.
    QApplication::setApplicationVersion(QStringLiteral(VYK_VERSION));

    TSingleInstance guard(QString::fromLatin1(TInstanceIds::Vyk));
    try {
        if (!guard.Initialize(QApplication::arguments())) {
            AbandonStationDatabaseAttach();
            return 0; // the running copy comes to the front
        }
    } catch (const std::exception &e) {
        AbandonStationDatabaseAttach();
        qCritical("Vyk: %s", e.what());
        return 1;
    }

    // The font database and the image plugins are made, and the database attaches,
    // while the texts and the windows are made.
    TStartWarmUp warmUp;
    makeTexts();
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

} // namespace

int main(int argc, char **argv)
{
    // Before any thread exists: a stop signal reaches only the watcher below.
    TTerminationSignals::BlockInProcess();
    StartTimeMark("main");
    // The main window's close detaches beside its teardown, and the engine ends there
    // too when that was the last attachment.
    EndEngineWithLastDetachBeside();
    const int code = runStation(argc, argv);
    // Every object of the station is gone now: its settings written, its devices and
    // files closed, its connections closed. Once the main connection's last detach
    // and the engine's end have run the process ends without what the libraries would
    // still do at exit (Qt and the texts freeing their memory), none of which outlives
    // the process. The engine's end is not among those: it removes the files it
    // shares with other processes.
    StartTimeMark("station torn down");
    JoinDetachesBeside();
    EndDatabaseEngine();
    StartTimeMark("station gone");
    std::fflush(nullptr);
    std::_Exit(code);
}
