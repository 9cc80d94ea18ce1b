// One main for every test program: a QApplication (offscreen in ctest) so that
// windows, timers, sockets and serial ports all have their event loop.
#include <QApplication>
#include <gtest/gtest.h>

// The sanitizers' defaults for every test program, whatever the environment says:
// leak detection stays off because the embedded Firebird engine's threads are still
// running at exit, where LeakSanitizer itself crashes; undefined behaviour stops
// the test with a stack trace.
extern "C" const char *__asan_default_options() { return "detect_leaks=0"; }
extern "C" const char *__ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
