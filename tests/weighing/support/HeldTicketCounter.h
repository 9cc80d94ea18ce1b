#pragma once
// Another station holds the ticket counter: a store's tries fail on the counter's
// unique key, as they do at a station, until the one numbered FreeAt (0: never).
// Tries counts them. The module's seam stays set until the test clears it.
#include <QString>

#include "core/vykDb.h"
#include "weighing/record/modDoubleWeight.h"

namespace vyktest {

inline void HoldTicketCounter(TModuleDoubleWeight &Module, int &Tries, int FreeAt)
{
    Module.CompleteInTransaction = [&Tries, FreeAt](TDbTransaction *, int) {
        if (++Tries < FreeAt || FreeAt == 0)
            throw EDatabaseError(QStringLiteral("attempt to store duplicate value (visible to active transactions) in "
                                                "unique index \"UX_NUMERACJA_KWITOW_KLUCZ\""));
    };
}

} // namespace vyktest
