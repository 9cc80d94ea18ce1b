#pragma once
// The installer's command line: switches "-name" or "/name", valued ones as
// "-name=value". The parsed list keeps one entry per switch in the order given,
// the name alone for a flag and "name=value" for a valued switch, both in lower
// case.

#include <QString>
#include <QStringList>

#include <vector>

struct TSwitchDef
{
    const char *Name; // ends in "=" for a switch that takes a value
    bool TakesValue() const;
    // The name without its "=".
    QString BareName() const;
};

// The installer's twelve switches.
const std::vector<TSwitchDef> &SarnetSwitches();

// Parses Arguments (the program's own name not included) into List, stopping at
// the first error; returns the error message, empty when every switch was read.
QString ParseSwitches(const std::vector<TSwitchDef> &Switches, const QStringList &Arguments, QStringList &List);
// The index of the entry, ignoring letter case: a name ending in "=" is compared
// with the entries' names, any other with whole entries; -1 when there is none.
int FindSwitch(const QStringList &List, const QString &Name);
// The text after the first "=" of the entry found for Name (ending in "="); empty
// when there is none.
QString GetSwitchValue(const QStringList &List, const QString &Name);
