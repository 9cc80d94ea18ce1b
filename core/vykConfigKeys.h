#pragma once
// Every section and key of the station ini file that the station program reads
// or writes, with its type and default. The station loader, the options dialog
// and the device frames each read their keys with their own explicit defaults;
// this table is the one place that lists them all, for the tests and for tools
// that check or prepare an ini file.
//
// A "<n>" in a section name stands for the number of the device or table (from
// SectionFirst to SectionLast; both 0 for a fixed name, or for an open range as
// in "ROGER_<n>"). In key names "<n>" is a scale number (1 to 5), "<m>" a camera
// or input number, "<id>" an identifier from the database, as in "Scl<n>",
// "InS<n>_<m>", "SavePhoto<m>", "PathToLogoFile<n>" or "IsActiveID_<id>".

#include <QString>

#include <vector>

#include "core/vykConfig.h"

// Where the default of a key comes from.
enum TConfigDefaultKind : quint8 {
    cdkValue,          // Default holds the value in its stored form ("0", "1", "-1", "", "english")
    cdkScaleNumber,    // the number of the scale section
    cdkConstText,      // the constant text named by Default, in the active language
    cdkNow,            // the current date and time, as a date-time float
    cdkTodayStart,     // today at 00:00, as a date-time float
    cdkTodayEnd,       // today at 23:59:59.999, as a date-time float
    cdkPreviousMonth,  // the current month minus one
    cdkCurrentYear,    // the current year
    cdkDbUser,         // DefaultDataBaseUserScrambled()
    cdkDbPass,         // DefaultDataBasePassScrambled()
    cdkLoaderGives,    // the station loader gives it (the scale's indicator protocol code)
    cdkNone,           // written only: nothing reads it
};

enum TConfigKeyUse : quint8 {
    ckuReadWrite,    // read by the program, written by the options dialog or a device frame
    ckuWrittenOnly,  // written by the options dialog, read by nothing in the station program
    ckuNeverWritten, // read with its default; reaches the file only through AutoCreate
};

struct TConfigKeyInfo
{
    const char *Section;
    int SectionFirst;
    int SectionLast;
    const char *Key;
    quint8 ValueType; // cvtInteger, cvtBoolean, cvtString or cvtFloat
    TConfigDefaultKind DefaultKind;
    const char *Default;
    TConfigKeyUse Use;
};

const std::vector<TConfigKeyInfo> &StationConfigKeys();

// A section or key name with its placeholders filled in with decimal numbers.
QString ExpandConfigName(const char *pattern, int n, int m = 1, int id = 1);
