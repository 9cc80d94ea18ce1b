/*
 * Holds the single joins object all callers share, built on first use.
 */
#include "shell/MainWindowJoins.h"

TMainWindowJoins &MainWindowJoins()
{
    static TMainWindowJoins joins;
    return joins;
}
