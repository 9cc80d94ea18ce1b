#pragma once
// A dynamic train weighing: the locomotive data and the wagons as the train
// indicator reports them, and the store the weighing hands the good wagons to.
//
// A wagon is kept by the number the indicator gives it (its place in the train),
// never by its row in the list: records for wagons 1, 2, 5 and then 3 make four
// wagons, and a wagon reported again replaces its own row.
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "core/decimal/Decimal.h"

class QWidget;
class TWeightOpt;

class TItemTrainWeighing
{
public:
    // From the chosen wagon set (none for a train weighed without one).
    int Id = 0; // the set's wagon entry
    QString WagonNumber;
    int FirstWeighingId = 0;
    TDecimal DeclaredMass; // kg, as stored
    TDecimal EntryMass;    // kg, the first weighing's
    int AxaptaId = 0; // the wagon's document in the ERP link
    // From the indicator.
    int RecordNo = 0; // the indicator's wagon number, 1 = first wagon after the locomotive
    int AxleCount = 0;
    QDateTime WeighingTime;
    double Mass = 0;  // kg
    double Speed = 0; // km/h
    // -1 not weighed yet, 0 correct, -2 speed out of range, else the sum of
    // 1 mass, 2 speed, 4 date or time, 8 axle count, 16 record code unreadable.
    int Status = -1;
    bool Excluded = false;
    int WeighingId = 0; // the stored weighing
    // Sent by a store whose commit went unanswered (the connection was lost in it):
    // stored or not is unknown until the next store looks it up.
    int UnansweredWeighingId = 0;

    bool IsGood() const { return !Excluded && Status == 0; }
    QString GetAxleCountText() const;
    QString GetDateText() const;
    QString GetMassText(const TWeightOpt *Options) const;
    QString GetSpeedText() const;
    QString GetStatusText() const;
};

class TItemLocomotiveWeighing
{
public:
    int LocomotiveAxleCount = 6; // 1..99
    int LocomotivePosition = 0;  // 0 front, 1 back
    bool Bridge1 = false;
    bool Bridge2 = false;
    int CompositionId = 0; // the chosen wagon set, 0 none
    std::vector<std::unique_ptr<TItemTrainWeighing>> Wagons;

    // The wagon with the indicator's number, or none.
    TItemTrainWeighing *FindByRecordNo(int RecordNo) const;
    // The wagon with that number; a new one, placed by its number among the others,
    // when the train has none yet. Index gets its row.
    TItemTrainWeighing *TakeWagon(int RecordNo, int *Index = nullptr);
    int IndexOf(const TItemTrainWeighing *Wagon) const;
    int GoodCount() const;
    bool HasFaultyIncluded() const;
};

// What a store of a train weighing is given besides the train, and what a failed
// store tells back.
struct TTrainStoreRequest
{
    int CompanyId = 0;
    QString ScaleKindLetter;
    QString StationName;
    int WeighingTypeId = 0;
    int UserId = 0;
    int ScaleDbId = 0;
    // Set by a store that failed: why, for the operator (empty when it cannot say).
    QString Failure;
};
// Stores the good wagons (not excluded, status 0) in one transaction and gives each
// its weighing id; false when nothing was stored. The wagon-set subsystem installs
// it; without one a train weighing cannot be stored.
using TTrainWeighingStore = std::function<bool(TItemLocomotiveWeighing &Train, TTrainStoreRequest &Request)>;
TTrainWeighingStore &TrainWeighingStore();

// What a train weighing asks of the wagon sets, set by the stock subsystem. Unset:
// a train is weighed without sets.
struct TTrainCompositionHooks
{
    // The chosen set's wagons, in train order, into the train.
    std::function<void(int SetId, TItemLocomotiveWeighing &Train)> LoadSetWagons;
    // The weighings of a train weighed without a set, given to a set's wagons (the
    // operator pairs them): true after OK, with the set, the weighings left and the
    // set's wagons as paired.
    std::function<bool(QWidget *Owner, TWeightOpt *Options, QList<int> &WeighingIds, int &SetId,
                       std::vector<std::unique_ptr<TItemTrainWeighing>> &Wagons)>
        AssignToSet;
    // After a train weighing: its ticket and the offer to finish the set.
    std::function<void(int SetId, int WeighingCount, const std::vector<std::unique_ptr<TItemTrainWeighing>> &Wagons)>
        FinishTrainWeighing;
};
TTrainCompositionHooks &TrainCompositionHooks();
