#pragma once
// Shared by the parsers of the indicators that answer commands and keep an
// alibi memory: the confirmed-weighing tail that may first have to fetch the
// alibi number, and their frame and raw-log helpers.
// Internal to scale/.

#include <QString>

#include "scale/ScaleTrans.h"

namespace seqtools {

// Runs the confirmed-weighing tail of a reading. When every check passes but
// the weighing still lacks its alibi number (NeedAlibi), the weight is kept as
// ConfirmedWeight, the weighing goes on waiting and true is returned: the
// caller moves its step to the alibi request. Otherwise the ordinary tail runs
// (hand-over with Args.AlibiNumber) and false is returned.
bool TailNeedsAlibi(TScaleTrans &t, const TScaleTrans::TTailArgs &Args, bool NeedAlibi);

// The Modbus RTU frame: Address, Pdu, CRC-16 low byte first.
QByteArray ModbusRtuFrame(quint8 Address, const QByteArray &Pdu);

// Bytes as text for the raw log: each byte as a character, blanks between.
QByteArray SpacedChars(const QByteArray &Bytes);

} // namespace seqtools
