#pragma once
// What the scale frame of the settings window shows for each indicator kind:
// which extra selectors appear and on which hint row, whether and under which
// caption the indicator may be reached over TCP, and up to seven set-up hint
// rows (what the operator sets in the indicator's own menu).
//
// The rows stand in the order of the indicator list (IndicatorModelRows); the
// kind codes and model names come from that list and the scale link's protocol
// table, the default line settings from TScale::GetDefaultComProps. Nothing of
// those is repeated here.

#include <QString>

// A hint text: a fixed text, or "@key" for an interface text; keys joined
// with "+" are put one after the other ("@a+@b").
struct TScaleHintRow
{
    bool Listed() const { return Caption || Value; }
    const char *Caption; // nullptr: the caption label is hidden
    const char *Value;   // nullptr: the value label is hidden
};

enum class TScaleTcp : quint8 {
    Forbidden, // the tick is cleared and disabled, caption strtxtEthPort_No
    Allowed,   // the tick is enabled under the kind's caption
    Forced,    // ticked and disabled: the indicator is reached only over TCP
};

struct TScaleKindView
{
    int Kind;                 // the list's kind code (-1: no indicator)
    TScaleTcp Tcp;
    const char *TcpCaption;   // a hint text; nullptr with Forbidden
    int AddressRow;           // hint row (1..7) of the address list; 0 hidden
    int DsdRow;               // hint row of the alibi-memory list; 0 hidden
    bool ConfigButton;        // the indicator set-up viewer
    bool LoadsAddress;        // the stored address position is selected at load
    TScaleHintRow Rows[7];    // a row with neither caption nor value is hidden
};

// Every row, in list order.
const TScaleKindView *ScaleKindViews(int *Count);
// The row of a kind; the row of -1 for a kind without one.
const TScaleKindView &ScaleKindView(int Kind);
// A hint text in the active language.
QString ScaleHintText(const char *Text);
