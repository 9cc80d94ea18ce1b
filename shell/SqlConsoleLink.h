#pragma once
// The SQL console is a shared library shipped beside the station program
// ("libTolva.so" in the program folder). It is loaded only when the operator
// opens the console, at most once per run, and unloaded when the program ends.
// Its three C entry points are bound by name:
//   void InitializeTolva(void)                 once, right after loading
//   void ShowTolva(intptr_t ConnectionHandle,  each time the console opens;
//                  intptr_t DatabaseHandle,    the database handle is always 0
//                  int32_t Language)           1 Polish, 2 English, 3 German ...
//   void UnInitializeTolva(void)               once, before unloading
// The handles are pointer-sized: a client handle of a 64-bit program does not
// fit the 32 bits the older library took.
// A missing entry point skips that call. A missing library is "not installed":
// nothing opens, StatusText() says so, and the next request tries again.

#include <QLibrary>
#include <QString>

#include <cstdint>
#include <memory>

class TManagerDLL
{
public:
    using TInitializeTolva = void (*)();
    using TShowTolva = void (*)(intptr_t ConnectionHandle, intptr_t DatabaseHandle, int32_t Language);
    using TUnInitializeTolva = void (*)();

    enum TConsoleStatus { ConsoleNotLoaded, ConsoleLoaded, ConsoleNotInstalled, ConsoleNotLoadable };

    // The one loader, created on first use; FreeInstance (the main window's
    // destroy handler) uninitialises and unloads the library.
    static TManagerDLL *Instance();
    static void FreeInstance();
    static bool HasInstance();

    TManagerDLL() = default;
    ~TManagerDLL();
    TManagerDLL(const TManagerDLL &) = delete;
    TManagerDLL &operator=(const TManagerDLL &) = delete;

    // The library's file: "libTolva.so" in the program folder.
    static QString DefaultLibraryPath();
    // Whether the console library is there to be loaded (a file at the path).
    static bool IsInstalled(const QString &LibraryPath = QString());

    // Loads the library once (an empty path means DefaultLibraryPath) and calls
    // InitializeTolva. True when the library is loaded afterwards.
    bool LoadConsole(const QString &LibraryPath = QString());
    // Opens a console window on the connection; false (and nothing called) while
    // the library is not loaded. A library without ShowTolva shows nothing.
    bool ShowConsole(intptr_t ConnectionHandle, int Language);
    // UnInitializeTolva when it exists, then unloads. Nothing while not loaded.
    void UnloadConsole();

    bool IsLoaded() const { return m_library != nullptr; }
    TConsoleStatus Status() const { return m_status; }
    // "not installed", "cannot be loaded: ..." or empty.
    QString StatusText() const { return m_statusText; }
    QString LibraryFileName() const { return m_fileName; }

private:
    std::unique_ptr<QLibrary> m_library;
    TConsoleStatus m_status = ConsoleNotLoaded;
    QString m_statusText;
    QString m_fileName;
};
