// The weighing window's mass update of a stored weighing goes through the weighing
// list's edits of stored weighings (rights, row locks, change log, one transaction).
#include <memory>

#include "shell/frmMainVyk.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/window/WeighingMassUpdate.h"
#include "weighlist/modWeighList.h"

void RegisterWeighingMassUpdates()
{
    weighwin::WeighingMassUpdater() = [](const weighwin::TMassUpdateRequest &r, QString &Error) {
        Error.clear();
        if (!r.Record)
            return 0;
        TWeightOpt *options = r.Options ? r.Options : FormMainVyk ? FormMainVyk->GetStationOptions() : nullptr;
        // The program's module when there is one (it keeps the list's weighing module),
        // otherwise one for this update.
        std::unique_ptr<TModuleWeighList> own;
        TModuleWeighList *m = WeighListModuleOrOwn(own, options);
        int id = 0;
        switch (r.RecordKind) {
        case TWeighingItem::KindFirst:
            id = m->UpdateFirstWeighing(*r.Record, r.AlibiNumber, r.Mass1, r.UserId, r.WeighingTypeId);
            break;
        case TWeighingItem::KindSecond:
            id = m->UpdateDoubleWeighing(*r.Record, r.AlibiNumber, r.Mass1, r.Mass2, r.UserId, r.WeighingTypeId);
            break;
        case TWeighingItem::KindSingle:
            id = m->UpdateSingleWeighing(*r.Record, r.AlibiNumber, r.Mass1, r.Mass2, r.UserId, r.WeighingTypeId);
            break;
        default:
            return 0;
        }
        if (id <= 0)
            Error = m->LastError;
        return id;
    };
}
