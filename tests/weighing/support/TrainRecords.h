#pragma once
// The train indicator's records as the train tests send them.
#include <QByteArray>

#include "scale/SchenckHelper.h"

// A wagon record of the train indicator (fields at their byte positions).
inline QByteArray WagonRecord(int Wagon, const char *Code, const char *Mass)
{
    QByteArray text(57, ' ');
    auto put = [&text](int byte, const QByteArray &field) { text.replace(byte - 1, field.size(), field); };
    put(1, "00#XW#");
    put(7, QByteArray::number(Wagon).rightJustified(2, '0'));
    put(10, QByteArray(Code).rightJustified(4, ' '));
    put(15, QByteArray(Mass).rightJustified(7, ' '));
    put(23, " 5.0");
    put(33, "17.12.26");
    put(42, "10:15");
    put(52, "04");
    return TSchenckHelper::BuildFrame(text);
}
