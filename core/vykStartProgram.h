#pragma once
// Starting another program from the station. The station blocks the signals it
// handles itself (hang-up, interrupt, terminate) in its threads, and a started child
// would otherwise inherit that mask and ignore "kill"; every program the station
// starts goes through here and begins with no signal blocked and every signal at its
// default action.

#include <QString>
#include <QStringList>

// Starts Program (a path, or a name looked up in PATH) with Arguments as its argument
// vector, never through a shell, and does not wait for it; its end is collected in the
// background. True when it started; Pid, when given, receives its process id.
bool StartDetachedProgram(const QString &Program, const QStringList &Arguments, qint64 *Pid = nullptr);
