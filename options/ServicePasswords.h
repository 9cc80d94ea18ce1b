#pragma once
// The passwords that guard the service parts of the settings window: the
// language choice, the SQL console and a scale's legal-verification tab.
//
// - The two service passwords are [Params] ServicePassword and ServicePasswordSql
//   of the station's settings file: a salted slow hash (core/vykPasswordHash.h),
//   scrambled like the database credentials. A password older stations stored as
//   scrambled text still opens and is stored anew as a hash at its first use. No
//   password is built in: a station without one has none set, and the settings
//   window asks the administrator to choose it on first use.
// - The legal-verification password (LEGALIZACJE_HASLO) is kept by the station
//   database itself, as a salted digest ("sha256$<salt>$<digest>", hex) with a flag
//   whether it is in force, where no client reads it: the database compares the
//   typed text, and only a logged-in administrator sets it. No plain stored value is
//   ever accepted (the upgrade that moved it there kept a plain one as its digest).
// - Wrong answers are counted per password: after three in a row the prompt
//   refuses every answer for 30 seconds. The count and the end of the pause (wall
//   clock) of modes 0 and 1 are kept in [Params] ServicePasswordFailures<mode> and
//   ServicePasswordLockedUntil<mode>, so a restart keeps them.

#include <QString>

#include <functional>

class TConfig;
class TModuleCommonDB;

enum TServicePasswordMode : int {
    spmLanguage = 0,     // unlocks the language choice
    spmSqlConsole = 1,   // starts the SQL console
    spmLegalization = 2, // shows a scale's legal-verification tab
};

// "ServicePassword" or "ServicePasswordSql"; empty for the legalisation mode.
QString ServicePasswordKey(int Mode);

// True when the settings hold a non-empty password for mode 0 or 1.
bool IsServicePasswordSet(TConfig &Config, int Mode);
// Mode 0 or 1: the typed text without leading and trailing blanks matches the
// stored password, compared exactly. False when none is set. A password still
// stored as text is replaced by its hash when it matched.
bool CheckServicePassword(TConfig &Config, int Mode, const QString &Typed);
// Stores a new password for mode 0 or 1 (its salted hash, scrambled) and writes the
// settings file.
// False, with the reason in Error, when the text is empty or the file cannot be
// written (the old file then stays as it was).
bool SetServicePassword(TConfig &Config, int Mode, const QString &Plain, QString *Error = nullptr);

// Mode 2: the database could be asked, the password is in force and the typed text
// (not trimmed) matches it. Error, when given, gets the database's message when it
// could not be asked (empty for a plain mismatch).
bool CheckLegalizationPassword(TModuleCommonDB *Common, const QString &Typed, QString *Error = nullptr);
// Sets the legal-verification password (a null Plain keeps it and sets only the flag,
// an empty one removes it). False when the database refuses (not an administrator),
// with its message in Error when given.
bool SetLegalizationPassword(TModuleCommonDB *Common, const QString &Plain, bool InForce, QString *Error = nullptr);

// Wrong answers in a row of one password and the pause they lead to.
class TPasswordAttempts
{
public:
    static constexpr int MaxFailures = 3;
    static constexpr qint64 LockMs = 30000;

    // The clock in milliseconds (the wall clock, so that a kept pause means the
    // same after a restart); a test may put its own.
    std::function<qint64()> Clock;

    TPasswordAttempts();
    bool IsLocked() const;
    // Milliseconds until answers are taken again (0 when not locked).
    qint64 RemainingMs() const;
    void Failed();
    void Succeeded();
    int Failures() const { return m_failures; }
    // The clock time the pause ends at (0 none), and setting both from a kept state.
    qint64 LockedUntil() const { return m_lockedUntil; }
    void Restore(int Failures, qint64 LockedUntil);

private:
    int m_failures = 0;
    qint64 m_lockedUntil = 0;
};

// The program's counter of each mode (0..2), kept across prompts so that closing
// and reopening the prompt does not reset it.
TPasswordAttempts &ServicePasswordAttempts(int Mode);
// Modes 0 and 1: reads the kept count and pause into the program's counter (a
// later pause or a higher count wins), or writes them to the settings file.
void LoadServicePasswordAttempts(TConfig &Config, int Mode);
void SaveServicePasswordAttempts(TConfig &Config, int Mode);
