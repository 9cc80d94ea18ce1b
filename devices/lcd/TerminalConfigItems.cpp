/*
 * Turns a table question's kind into the bits used in terminal frames and its title or value into
 * one review line; the three methods only read the object's fields.
 */
#include "devices/lcd/TerminalConfigItems.h"

#include "devices/lcd/LcdProtocol.h"

quint8 TTerminalConfigTable::GetBit() const
{
    if (Kind >= 1 && Kind <= 6)
        return quint8(1u << (Kind - 1));
    if (Kind == 7 || Kind == 101)
        return 64;
    if (Kind == 8 || Kind == 100)
        return 128;
    return 0;
}

quint32 TTerminalConfigTable::GetTableMask() const
{
    if (Kind >= 1 && Kind <= 6)
        return 1u << (Kind - 1);
    // Kind 3 gives 1 << 2 = 4; the weighing type (101) gets 0 here, while GetBit gives it 64.
    return Kind == 100 ? 128u : 0u;
}

QString TTerminalConfigTable::GetDisplayText(int programKind, const QString &choiceWord) const
{
    switch (programKind) {
    case lcd::Stx4000:
        // The brackets count towards the 20 characters, so a title over 16 loses closing ones.
        return (HasValue() ? ValueText : QStringLiteral("<<%1>>").arg(Title)).left(20);
    case lcd::Stx5000:
        return (HasValue() ? QStringLiteral("F%1: %2").arg(Number).arg(ValueText)
                           : QStringLiteral("F%1=%2 %3").arg(Number).arg(choiceWord, Title))
            .left(25);
    case lcd::Stx2000:
        return (HasValue() ? ValueText : choiceWord + QLatin1Char(' ') + Title).left(22);
    default:
        return {};
    }
}
