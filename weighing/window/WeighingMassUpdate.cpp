#include "weighing/window/WeighingMassUpdate.h"

#include "core/vykStationSlot.h"

namespace weighwin {

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<TMassUpdater> s_WeighingMassUpdater{"WeighingMassUpdater"};

TMassUpdater &WeighingMassUpdater()
{
    return s_WeighingMassUpdater;
}

} // namespace weighwin
