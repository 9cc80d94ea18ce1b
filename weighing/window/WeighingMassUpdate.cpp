#include "weighing/window/WeighingMassUpdate.h"

namespace weighwin {

TMassUpdater &WeighingMassUpdater()
{
    static TMassUpdater updater;
    return updater;
}

} // namespace weighwin
