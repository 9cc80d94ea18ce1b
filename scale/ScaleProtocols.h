#pragma once
// One row per indicator protocol code: what the link configuration, the receive
// and open handlers, the poll step and the no-response handling of a code do.
// The generic wiring in TScaleTrans reads these rows; only the parsers and the
// odd dialogue are code. Adding a protocol = a parser method + its row's parser.
//
// Letters of the reset columns (what the opened / connected event resets):
//   R NoResponseCount 0, W WeightText empty, S software-stability pair 0,
//   * stability pair restarted (-10000 at now), P confirmed weighing cancelled,
//   A both alibi entries emptied, U purge the port's buffers, O clear output states;
//   "=" in the connect column: as the serial opened event.
// Receive shapes: "Q" answer (parsed record -> PollTimer), "Q'" answer that keeps
//   NoResponseCount, "C" continuous (ResponseTimer always again), "Cz" continuous
//   that also starts PollTimer for a pending zero. Socket receive adds: "1"/"10"
//   checks the indicator's "Maximum connections exceeded (n)" refusal, "c" clears
//   RxText first, "s" stops PollTimer first.

#include <QtGlobal>

#include "scale/ScaleTrans.h"

enum class TTimeoutVariant : quint8 {
    None,       // no handler
    S,          // serial: reopen a closed port; two silent resends, then " x x x    "
    SPlusOpen,  // S, clearing the stability pair when the port is open
    SPlusFirst, // S, clearing the stability pair before the port check
    SClearTime, // S, clearing only the time of the last weight change
    L,          // serial as S; TCP reconnects a closed socket while counting
    LPlus,      // L, clearing the stability pair
    L3Plus,     // L+, a lost socket publishes the no-transmission reading at once
    LTcp,       // L without a serial branch (TCP-only codes)
    LTcpPlus,   // LTcp, clearing the stability pair
    WaitForPrint, // 59, 78: a link that is up shows "waiting for PRINT"
    AxleTotal,    // 60: a port that is open publishes the running axle total
    WaitForAxles, // 75: a link that is up shows "waiting for the axle weighing"
};

struct TProtocolDef
{
    quint8 Code;
    const char *Model;
    const char *Links;         // "S" serial, "T" TCP
    char Rx;                   // 't' text (RxText), 'b' bytes (RxBytes), 0 none
    const char *SerialRx;      // receive shape on the serial line
    const char *OpenResets;    // opened event
    const char *SocketRx;      // receive shape on the socket
    const char *ConnectResets; // connected event
    const char *SocketClosedKind; // "CD" close delayed when still connected, "V" nothing
    int PollMs;                // serial poll interval
    int ResponseMs;            // serial response interval
    TTimeoutVariant Timeout;
    const char *PollCmd;       // sent on every tick (nullptr: the indicator streams)
    const char *ZeroCmd;       // sent instead when a zero is pending (nullptr: none)
    const char *AddrDsd;       // "a" passes AddressRinstr, "d" passes Dsd
    TScaleTrans::TTextParser TextParser;
    TScaleTrans::TBytesParser BytesParser;
    TScaleTrans::TStep Step;      // own request step, replaces PollCmd/ZeroCmd
    TScaleTrans::TStep OpenHook;  // extra work of the opened/connected event
    TScaleTrans::TStep LostHook;  // run by a time-out from the third silent period on
    int GarbageLimit;          // the largest buffer the parser leaves behind
    int StabilityMs;           // software-stability time of the confirmed weighing
    TScaleTrans::TStep TimeoutHook = nullptr; // run first by every time-out (rows may leave it out)

    bool HasSerial() const;
    bool HasTcp() const;
    bool HasParser() const { return TextParser || BytesParser; }
};

// The row of a code, or none.
const TProtocolDef *FindProtocol(int Code);
// Every row, in code order.
const TProtocolDef *ProtocolTable(int *Count);
// True when a letter is in a reset or shape string.
bool HasLetter(const char *Letters, char C);
// The model name shown in the indicator list ("" when the code has none).
QString ProtocolModelName(int Code);
