#pragma once
// The library's own bookkeeping behind its three entry points: the console
// windows it made (it owns them, whoever closes them) and the call time limit it
// takes from the station's settings.

#include <QList>
#include <QPointer>
#include <QWidget>

#include <cstdint>

class TFormMainTolva;

class TTolvaLibrary
{
public:
    static void Initialize();
    // Opens a new console window; nothing without a running widget application.
    static TFormMainTolva *Show(std::intptr_t CliHandle, std::intptr_t DbHandle, int Language);
    // Frees every window still there, the last made first, at once (never later:
    // the library is unloaded right after).
    static void UnInitialize();
    // The windows still open.
    static QList<TFormMainTolva *> Windows();
    // [DataBase] CallTimeout of the station's settings file in milliseconds
    // (seconds in the file, at least 1, default 10).
    static int StationCallTimeoutMs();
};
