#pragma once
// The program the station starts with itself ([Params] RunAppWithStartingPath) runs
// only once an administrator has approved that very file: a settings file restored
// from a backup, or edited by someone else, cannot make the station start a program
// of its choice. The approvals (the path and a SHA-256 of the file's bytes) are kept
// in "Orvel/VykApproved/startup-programs" of the common data folder, outside the
// station's data folder that backups restore.
#include <QString>

// The file of the approvals.
QString StartupApprovalsFile();
// True when this path, with its present content, was approved.
bool IsStartupProgramApproved(const QString &Path);
// Records the approval of the path with its present content; false when it cannot be
// read or the record not written.
bool ApproveStartupProgram(const QString &Path);
