/*
 * Formats one wagon's values for display and keeps the wagons of a train in the order of their
 * indicator numbers. TakeWagon is the way in for a record: it finds the wagon or inserts a new
 * one, and the counting methods then judge the list by status and exclusion. The store and the
 * wagon-set hooks are single shared objects returned by reference, so what one caller installs the
 * others see.
 */
#include "weighing/axles/TrainWeighing.h"

#include "core/vykStationSlot.h"

#include <algorithm>

#include "core/vykUtils.h"
#include "shell/vykWeightClasses.h"

QString TItemTrainWeighing::GetAxleCountText() const { return AxleCount > 0 ? QString::number(AxleCount) : QString(); }

QString TItemTrainWeighing::GetDateText() const
{
    return WeighingTime.isValid() ? WeighingTime.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

QString TItemTrainWeighing::GetMassText(const TWeightOpt *Options) const
{
    if (Mass <= 0)
        return QString();
    return Options ? Options->FormatMass(-1, Mass) : FloatToFixedText(Mass, 0);
}

QString TItemTrainWeighing::GetSpeedText() const { return Speed > 0 ? FloatToFixedText(Speed, 2) : QString(); }

QString TItemTrainWeighing::GetStatusText() const
{
    // Other codes are shown as the bare sum: 5 means that mass (1) and date or time (4) were
    // unreadable.
    switch (Status) {
    case 0: return QStringLiteral("OK");
    case -2: return QStringLiteral("NOK");
    case -1: return QString();
    default: return QString::number(Status);
    }
}

TItemTrainWeighing *TItemLocomotiveWeighing::FindByRecordNo(int RecordNo) const
{
    for (const auto &w : Wagons)
        if (w->RecordNo == RecordNo)
            return w.get();
    return nullptr;
}

TItemTrainWeighing *TItemLocomotiveWeighing::TakeWagon(int RecordNo, int *Index)
{
    TItemTrainWeighing *w = FindByRecordNo(RecordNo);
    if (!w) {
        // In train order: before the first wagon with a higher number.
        auto at = std::find_if(Wagons.begin(), Wagons.end(),
                               [RecordNo](const auto &x) { return x->RecordNo > RecordNo; });
        auto made = std::make_unique<TItemTrainWeighing>();
        made->RecordNo = RecordNo;
        // The pointer is taken before the move and stays valid, as the vector owns wagons through
        // unique_ptr and later inserts shift only the owners.
        w = made.get();
        Wagons.insert(at, std::move(made));
    }
    // The row is looked up after the insert: 3 added to 1, 2, 5 gets row 2, and wagon 5 moves to
    // row 3.
    if (Index)
        *Index = IndexOf(w);
    return w;
}

int TItemLocomotiveWeighing::IndexOf(const TItemTrainWeighing *Wagon) const
{
    for (size_t i = 0; i < Wagons.size(); ++i)
        if (Wagons[i].get() == Wagon)
            return int(i);
    return -1;
}

int TItemLocomotiveWeighing::GoodCount() const
{
    return int(std::count_if(Wagons.begin(), Wagons.end(), [](const auto &w) { return w->IsGood(); }));
}

bool TItemLocomotiveWeighing::HasFaultyIncluded() const
{
    // A wagon not weighed yet (-1) counts as faulty too, unless it is excluded.
    return std::any_of(Wagons.begin(), Wagons.end(), [](const auto &w) { return !w->Excluded && w->Status != 0; });
}

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<TTrainWeighingStore> s_TrainWeighingStore{"TrainWeighingStore"};

TTrainWeighingStore &TrainWeighingStore()
{
    return s_TrainWeighingStore;
}

TTrainCompositionHooks &TrainCompositionHooks()
{
    static TTrainCompositionHooks hooks;
    return hooks;
}
