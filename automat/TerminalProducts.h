#pragma once
// The lists an LCD terminal offers the driver (customers, dictionary entries, the
// station's enterprises, the weighing types), each entry under a short number the
// driver types: the items of an upload, their checks and the frames that carry
// them to the two terminal kinds that take lists (STX 4000 and STX 5000).
//
// Numbers are compared as numbers ("012" and "12" are one number) and must lie
// within 1..999 for the terminal lists (enterprises and weighing types carry
// their ids); an upload whose list breaks either rule is refused before anything
// is sent, with the message saying which number is at fault.

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class TDadeLCD;
class TWeightOpt;

struct TTerminalProduct
{
    int TableType = 0; // 1 customers, 2..12 dictionaries one to eleven, 100 enterprises, 101 weighing types
    int Number = 0;
    QString NumberText;
    QString Name;
};

class TTerminalProductList
{
public:
    std::vector<TTerminalProduct> Items;

    void Assign(const TTerminalProductList &other) { Items = other.Items; }
    // More than one item of the type carries this number (compared as a number).
    bool CountSameNumber(int tableType, const QString &numberText) const;
    bool HasDuplicateNumbers() const;
    // The first item of a terminal list (types 1..12) whose number is not one of
    // 1..999; null when there is none.
    const TTerminalProduct *FirstNumberOutOfRange() const;
    // "--Add new--" items at the top, one per list type present except 100 and 101.
    void AddNewItemLines();

    // The number of a number text: leading zeros dropped; -1 when it is not a number.
    static int NumberOf(const QString &numberText);
};

// The bit of a table in the list frames: 1, 2, 4 .. 32 for types 1..6, 64 for 7 and
// 101, 128 for 8 and 100, else 0.
quint8 TerminalTableBit(int tableType);
quint8 ByteToBcd(int value);

// The frames of a list for a terminal kind (2: items and an end frame of 38 bytes
// each; 3: one frame per item), checksums not yet written.
std::vector<QByteArray> TerminalListFrames(int kind, const TTerminalProductList &list);

// The full upload list read from the database: enterprises, weighing types, then
// the stored terminal rows. Result: the item count; -1 empty; -2 duplicate numbers;
// -3 a number out of range (message says which); 0 a database error.
int BuildTerminalList(TTerminalProductList &list, QString *message = nullptr);

// The upload to every active terminal: refused (false, the reason in message) when an
// active terminal does not answer or the list is refused; otherwise each active
// terminal of a list-taking kind gets its frames and is asked for command 25.
// onStart is called with the item count of the first terminal's copy.
bool SendTerminalLists(TWeightOpt &options, QString &message, const std::function<void(int steps)> &onStart = {});
// The frames of one terminal (kinds 2 and 3; others get none) and its request 25.
void BuildListFrames(TDadeLCD &lcd, const TTerminalProductList &list);
