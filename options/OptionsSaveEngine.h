#pragma once
// What the settings window writes, as data. Each row ties one control of the
// window (by object name) to one key of the settings store, with the value's
// type, the rule that decides whether it is written and the value the station
// options hold for it (the "held value"). One table drives both directions:
// the window shows the held values when it opens, and on OK the save writes
// what differs from them (or, for the keys marked Always, every time).
//
// The save never rewrites a key with the value it already has in the store: the
// file then keeps the exact text it was loaded with, so saving an unchanged
// window leaves the settings file byte for byte as it was.

#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <vector>

class TConfig;

enum class TOptionType {
    Bool,      // check box or radio button: the ticked state
    Index,     // combo box: the 0-based item index (-1 when nothing is chosen)
    ComboText, // combo box: its text as shown
    Integer,   // spin box
    String,    // line edit: its text
    Memo,      // text edit: trimmed, every line break stored as "@vyk@"
    Scrambled, // line edit holding a user name or password: compared plain, stored scrambled
    Float,     // a computed value (a time of day as a date-time float)
};

enum class TOptionRule {
    Changed,        // written when it differs from the held value
    ChangedTrimmed, // the trimmed text is compared and written
    ChangedRaw,     // the text as typed is compared, the trimmed text written
    Always,         // written on every save
    AlwaysTrimmed,  // written on every save, trimmed
    FillOnly,       // shown when the window opens, never written by the table
};

struct TOptionRow
{
    QString Control;
    QString Section;
    QString Key;
    TOptionType Type = TOptionType::Bool;
    TOptionRule Rule = TOptionRule::Changed;
    // The station options' value for the key when the window opened.
    std::function<QVariant()> Held;
    // For a key that no control shows: the value to write (Control is then empty);
    // an invalid value writes nothing.
    std::function<QVariant()> Value;
    // When set and false at the save, the row is not written (the key keeps what
    // the store holds).
    std::function<bool()> When;
};

using TOptionTable = std::vector<TOptionRow>;

// The control a row names: an object name under Root, or a path of object names
// ("Host/Name": Name under Host) for the controls of a frame placed on a host.
QWidget *FindOptionControl(QWidget *Root, const QString &Name);

// The control's current value in the row's type (bool, int or QString).
QVariant OptionControlValue(const QWidget *Control, TOptionType Type);
// Shows a value in the control.
void SetOptionControlValue(QWidget *Control, TOptionType Type, const QVariant &Value);

// Fills every control of the table that exists under Root with its held value.
void FillOptionControls(QWidget *Root, const TOptionTable &Table);

// Writes the rows whose control exists under Root; returns the keys written
// ("Section/Key"), in order. Rows whose control is missing are skipped. Progress,
// when given, hears of each row before it is looked at (rows done, rows in all).
QStringList SaveOptionControls(QWidget *Root, const TOptionTable &Table, TConfig &Config,
                               const std::function<void(size_t Done, size_t Total)> &Progress = {});

// Writes one value of the given type unless the store already holds exactly it.
// True when the store changed.
bool WriteOptionValue(TConfig &Config, const QString &Section, const QString &Key, TOptionType Type,
                      const QVariant &Value);
