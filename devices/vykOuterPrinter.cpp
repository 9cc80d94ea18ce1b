/*
 * Checks a printer's settings for completeness, judging only those of the connection that
 * ComPortCom selects.
 */
#include "devices/vykOuterPrinter.h"

bool TOuterPrinter::IsConfigured() const
{
    if (!IsWgtFirst && !IsWgtSecond)
        return false;
    if (ComPortCom)
        return !Com.trimmed().isEmpty();
    bool ok = false;
    const int port = EthernetPort.trimmed().toInt(&ok);
    return !EthernetIP.trimmed().isEmpty() && ok && port > 0;
}
