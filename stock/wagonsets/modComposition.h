#pragma once
// Wagon sets ("składy"): a named, ordered list of railway wagons (data sets of the
// card register) that a rail scale weighs as one train. TModuleComposition holds
// every database operation of the sets, their wagons and the weighings of trains:
// the lists of the wagon-set window and of the weighing window's panel, the saves,
// and the stores of static and dynamic train weighings, which go through the
// weighing register's own procedures in the database.
//
// Every operation with a transaction of its own rolls it back on a database error
// and reports the failure only by its result (0, false, an empty list); no message
// is shown here. Main thread only. The program has one module, ModuleComposition,
// made at start-up by the stock subsystem's registration.
#include "core/vykTestSeam.h"
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "core/vykTypes.h"
#include "weighing/axles/TrainWeighing.h"

class QTimer;
class TDbDataSet;
class TDbQuery;
class TDbStoredProc;
class TDbTransaction;
class TReceiptCompositionItem;
class TWeightOpt;

// The customer of a set as the set list gives it.
struct TCompositionCustomer
{
    int Id = 0;
    QString Name;
    QString Address;
    QString PostCode; // post code and town
    QString Nip;
};

// One set header.
class TCompositionItem
{
public:
    enum TStatus { StatusFinished = 0, StatusOpen = 1, StatusCurrent = 2 };

    int Id = 0;
    QString Name;
    QDateTime CreatedAt;
    int Status = 0;
    TCompositionCustomer Customer;
    TSimpleItem Product; // dictionary 1: Id, Name, Code
    TSimpleItem Tab2;    // dictionary 2: Id, Name, Code
    QString Description;

    void Clear() { *this = TCompositionItem(); }
};

// One stored first weighing offered for assignment to a wagon.
struct TItemCompositionWeighing
{
    int Id = 0;
    QString WeighingNumber;
    TDecimal EntryMass; // kg
    QDateTime EntryDate;
    QString CompositionName;
    QString VehicleNumber;
};

// One wagon cut to the clipboard of the wagon-set window.
struct TItemCompCut
{
    int WagonEntryId = 0;
    int CompositionId = 0;
    int DataSetId = 0;
};

// An id a window returns to its opener.
struct TItemID
{
    int Id = 0;
};

// One column of a list as the grids show it.
struct TCompositionField
{
    QString Field;
    QString Caption;
    bool Visible = true;
};

class TModuleComposition : public QObject
{
    Q_OBJECT
public:
    TModuleComposition(QObject *Owner, TWeightOpt *Options);
    ~TModuleComposition() override;

    TWeightOpt *Options() const { return m_options; }

    // The sets of the wagon-set window, the wagons of the set under its cursor, and
    // the wagons of the set chosen in the weighing window's panel.
    TDbTransaction *TransCompList, *TransTrainList, *TransWeighTrains, *TransComposition;
    TDbQuery *QCompList, *QTrainList, *QWeighTrains;
    TDbStoredProc *ProcCompositionInsUpd, *ProcTrainInsUpd;
    // Reloads the wagons 200 ms after the set under the cursor changed.
    QTimer *TimerTrainList;
    // The wagon-set window's search text (empty when the window is not open).
    std::function<QString()> SearchText;

    // The columns of the three lists: captions from the station's tables, fields
    // of unused dictionaries and info fields hidden.
    QList<TCompositionField> CompListFields, TrainListFields, WeighTrainsFields;
    void ApplyFieldCaptions();

    void OpenCompositionList(int LocateId, const QString &Filter, const QDateTime &From, const QDateTime &To,
                             bool OnlyActive);
    void OpenWagonList(const QString &LocateNumber, int LocateId, int SetId);
    void OpenWeighWagonList(int LocateId, int SetId);
    void CloseCompositionList();
    void CloseWagonList();
    void CloseWeighWagonList();
    // The set under the cursor of QCompList (0 when there is none).
    int CurrentCompositionId() const;

    // NEW_ID of PR_SKLADY_INSERT_UPDATE: the set's id, -1 when another set has the
    // name, 0 after a failure.
    int SaveComposition(int Id, const QString &Name, const QString &Description, int CustomerId, int ProductId,
                        int Tab2Id, int Status, const QDateTime &Created, bool StatusOnly, bool Deleted);
    // Adds (order command 0), removes (0 with Deleted), moves up (1), down (2) or
    // reverses (3); the wagon concerned, 0 after a failure.
    int SaveWagon(int WagonEntryId, int SetId, int DataSetId, int OrderCommand, bool Deleted);
    // Moves cut wagons to the target set in one transaction (removed from their sets,
    // appended to the target in their order): all of them or none. The last new
    // wagon entry, 0 when nothing was moved; wagons already in the target stay.
    int MoveWagons(const std::vector<TItemCompCut> &Wagons, int TargetSetId);
    // The database's reason why the last of these three stored nothing; empty after a
    // success.
    QString LastError;
    bool RemoveCompositionCards(int SetId);

    void LoadActiveCompositions(std::vector<std::unique_ptr<TCompositionItem>> &List);
    // Current: the station's current set (SetId 0). The item's Id is 0 when none.
    void LoadComposition(int SetId, bool Current, TCompositionItem &Item);
    // The wagons of a set in train order, ready for a train weighing.
    void LoadSetWagons(int SetId, std::vector<std::unique_ptr<TItemTrainWeighing>> &List);
    // Open first weighings by id, in the order the database gives them.
    void LoadWeighingsByIds(const QList<int> &Ids, std::vector<std::unique_ptr<TItemCompositionWeighing>> &List);

    // In the caller's transaction; database errors reach the caller.
    int AddWagonWeighing(TDbTransaction *Transaction, int WagonEntryId, int WeighingId);
    int AssignWeighingToWagon(TDbTransaction *Transaction, int WagonEntryId, int WeighingId,
                              const TDecimal &DeclaredMass);
    // Two open first weighings as one completed weighing (the weighing register's
    // merge), in the caller's transaction: the staying id, 0 when they were not merged.
    int MergeWeighings(TDbTransaction *Transaction, int FirstId, int SecondId, const QString &Plate);

    // Weighing n with wagon n, in one transaction: a wagon with a first weighing has
    // it merged with the new one, a wagon without gets the new one as its first
    // weighing; every result is linked to its wagon. All pairs or none.
    bool AssignWeighingsToWagons(const std::vector<std::unique_ptr<TItemCompositionWeighing>> &Weighings,
                                 std::vector<std::unique_ptr<TItemTrainWeighing>> &Wagons);
    // The good wagons (not excluded, status 0) of a train weighed in motion, in one
    // transaction; each takes its stored weighing's id. All or none. After a store
    // whose commit went unanswered the train is looked up first, and found stored it
    // is not stored again. A failure puts
    // its reason for the operator into Failure when given: that the database cannot
    // be reached, that a wagon's first weighing was completed elsewhere, else nothing.
    bool SaveDynamicTrainWeighing(TItemLocomotiveWeighing &Train, int CompanyId, int ScaleId, int UserId,
                                  int WeighingTypeId, const QString &ComputerName, const QString &ScaleKindLetter,
                                  QString *Failure = nullptr);
    // After a train weighing: prints the train's ticket as the station's settings say
    // and offers to finish the set.
    void FinishTrainWeighing(int SetId, int WeighingCount, const std::vector<std::unique_ptr<TItemTrainWeighing>> &Wagons);
    // The ticket's rows (PR_SKLAD_WAZENIA_RAPORT); the number of rows, 0 on a failure.
    int LoadReportData(int Kind, int SetId, int WeighingId, TReceiptCompositionItem &Ticket);

    // The status text of a set: "Zakończony" (0), "Bieżący" (2), else empty.
    static QString StatusText(int Status);
    // The text of QCompList's STATUS in its current row.
    QString QCompListSTATUSGetText() const;
    void QCompListAfterScroll();
    void TimerTrainListTimer();

    // Questions of FinishTrainWeighing (Yes/No; the message box by default).
    std::function<bool(const QString &)> Ask;
    // Called by SaveDynamicTrainWeighing after each wagon's weighing went to the
    // database and before the train is committed, with the number of wagons sent so
    // far (the tests take the database away there). Unset: nothing is called.
    TTestSeam<void(int Sent)> WagonSent;

private:
    // After a store whose commit went unanswered: 1 when the train's wagons are stored
    // (each takes its weighing's id), 0 when they are not (or there was no such store),
    // -1 when the database could not tell (Failure says why).
    int findUnansweredTrain(TItemLocomotiveWeighing &Train, const QString &ComputerName, QString *Failure);
    void bindList(TDbTransaction *Transaction, TDbQuery *Query);
    int sendWagon(TDbStoredProc *Proc, int WagonEntryId, int SetId, int DataSetId, int OrderCommand, bool Deleted);
    TWeightOpt *m_options;
};

extern TModuleComposition *ModuleComposition;
// ModuleComposition, made with the options (or the main window's) when there is none.
TModuleComposition *EnsureModuleComposition(TWeightOpt *Options = nullptr);
