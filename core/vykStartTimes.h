#pragma once
// Where a start spends its time, for whoever measures it: with the environment
// variable VYK_START_TIMES set, each mark writes a line to standard error with the
// milliseconds since the program's start, the thread and what was just done; the
// first line tells when the libraries were loaded and started, before main. The
// start is the exec as the system keeps it (to 10 ms), or the time the variable
// gives in nanoseconds since 1970 (VYK_START_TIMES=$(date +%s%N) program).
// Without the variable a mark costs one test of a flag.

bool StartTimesWanted();
// "start-times: 12.3 ms [main] window made"
void StartTimeMark(const char *What);
// The same with a name and a detail ("step ConnectDatabase").
void StartTimeMark(const char *What, const char *Detail);
