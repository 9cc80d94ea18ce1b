#pragma once
// The mass update of a stored weighing from the weighing window: the window measures
// again and the stored rows get the new mass. The update itself belongs to the
// weighing list (its edits of stored weighings, with their rights, locks and change
// log), a library built after this one, so the window reaches it through this hook,
// which the weighing list fills when it starts. Unset, a mass update is refused and
// the stored weighing keeps its mass.
#include <QString>

#include <functional>

#include "core/decimal/Decimal.h"

class TWeighingItem;
class TWeightOpt;

namespace weighwin {

struct TMassUpdateRequest
{
    TWeightOpt *Options = nullptr;
    TWeighingItem *Record = nullptr; // the stored weighing as loaded, with its parts
    int RecordKind = 0;              // 1 first, 2 second, 3 single
    int AlibiNumber = 0;
    // First: the entry mass. Second: the entry mass (Mass1) and the exit mass (Mass2).
    // Single: the gross (Mass1) and the tare (Mass2). All in kg.
    TDecimal Mass1;
    TDecimal Mass2;
    int UserId = 0;
    int WeighingTypeId = 0;
};

// The id of the updated weighing (the first active part's), 0 when nothing was
// changed; Error then says why.
using TMassUpdater = std::function<int(const TMassUpdateRequest &Request, QString &Error)>;
TMassUpdater &WeighingMassUpdater();

} // namespace weighwin
