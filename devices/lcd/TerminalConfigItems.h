#pragma once
// The questions an LCD terminal puts to the driver of one vehicle: the tables
// (customer, the station's dictionary tabs, the own enterprise, the weighing
// type), the info fields with the declared mass, and the lines of the data
// review screen. The terminal builds them afresh for each vehicle.

#include <QByteArray>
#include <QString>

// A table question. Kinds: 1 the customer table, 2..6 dictionary tabs one to
// five, 100 the station's own enterprise (licence), 101 the weighing type.
class TTerminalConfigTable
{
public:
    TTerminalConfigTable(int kind, const QString &title, int valueId, const QString &valueText, int number,
                         bool required)
        : Kind(kind), Title(title), ValueId(valueId), ValueText(valueText), Number(number), Required(required) {}

    int Kind = 0;
    QString Title;
    int ValueId = 0;       // 0 none; 1 the empty record "- - -" (a real record for the enterprise)
    QString ValueText;
    QByteArray SelectFrame; // STX 4000: 10 26 04 00 0F FF <bit> <checksum>
    int NewValueId = 0;    // chosen or added at the terminal
    QString NewValueText;
    int Number = 0;        // position from 1; the F key on the STX 5000
    bool Required = false;

    // The table's bit in the terminal's frames: 1, 2, 4, 8, 16, 32 for kinds 1..6,
    // 64 for 7 and 101 (weighing type), 128 for 8 and 100 (enterprise), else 0.
    quint8 GetBit() const;
    // The bit in the 32-bit table code of list frames: kinds 1..6 and 100 only.
    quint32 GetTableMask() const;
    // The question's line on the review screen for a program kind: without a value
    // the title as a choice ("<<%s>>", "F<n>=<choice word> %s", "<choice word> %s"),
    // with a value its text ("F<n>: <text>" on the STX 5000); cut to 20, 25 or 22;
    // other kinds give an empty text. choiceWord is the interface's "wybierz:".
    QString GetDisplayText(int programKind, const QString &choiceWord) const;
    bool HasValue() const { return !(ValueId == 0 || (ValueId == 1 && Kind != 100)); }
};

// An info-field question: kinds 1..5 the info fields, -1 the declared mass.
class TTerminalConfigInfo
{
public:
    TTerminalConfigInfo(int kind, const QString &title, int valueId, const QString &valueText, bool numbersOnly,
                        bool required)
        : Kind(kind), Title(title), ValueId(valueId), ValueText(valueText), NumbersOnly(numbersOnly), Required(required) {}

    int Kind = 0;
    QString Title;
    int ValueId = 0;
    QString ValueText;
    bool NumbersOnly = false;
    bool Required = false;
};

// One line of the data review screen.
class TTerminalDisplayItem
{
public:
    TTerminalDisplayItem(int kind, const QString &text, int number = 0) : Kind(kind), Text(text), Number(number) {}

    int Kind = 0;   // the table kind of the line; 0 the vehicle line or a text line
    QString Text;
    int Number = 0; // the table's Number; 0 for other lines
};
