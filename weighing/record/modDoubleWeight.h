#pragma once
// The weighing data module: stores first, second and single weighings (each in one
// transaction: the split header, every part with its printed texts, one-off customer,
// hand-entered dates, composition link and dirt lines, the split remainder, the
// detail lines and the measured axles, then the commit), and answers the look-ups of
// the weighing windows: a stored weighing read back into a record, its detail lines,
// its kind, the vehicles in transit, tares and tare dates, and the small records that
// follow a weighing (multiple weighing, unattended flag, position-check override).
//
// A store never loses a weighing: when it fails, everything written in its
// transaction is rolled back, the record is given back as it was before the call
// (ready for a retry) and the result says why. Results belong to the call
// (TWeighingStoreResult), never to a "last result" kept by the module.
//
// One instance for the program (created by the main window with the station
// options); main thread only. A store may have to try again (a ticket counter
// another station holds, a commit whose answer was lost). Started with
// StartFirstWeighing (and its two siblings) it then returns to the caller's event
// loop between its tries, a timer starting the next one, and tells its result when
// it has ended; DoFirstWeighing and its siblings wait for the result, the pauses
// sleeping on the calling thread. No store ever runs an event loop of its own, so
// nothing of the program can run into the middle of one; another store asked for
// while one runs is refused (Storing). Every statement runs on the given
// connection, or on the program's connection (ModuleDataBase) when none is given.

#include "core/vykTestSeam.h"
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "core/vykDb.h"
#include "core/vykPlatform.h"
#include "core/vykTypes.h"
#include "weighing/record/WeighingItem.h"

class TWeightOpt;

// The values of one weighing request, the same for the three stores. The one order
// in which a request is described everywhere: how (Manual, Stable), where
// (CompanyId, ScaleNumber, ScaleDbId, ScaleKindLetter, StationName, AlibiNumber),
// which vehicle (CarNumber, TrailerNumber), the masses (Mass, Tare, Net, then the
// indicator's IndicatorMass, IndicatorDate and Speed, then PieceCount, PieceMass),
// who and what (UserId, WeighingTypeId, DeclaredMass).
struct TWeighingRequest
{
    bool Manual = false;
    bool Stable = true;
    int CompanyId = 0;
    int ScaleNumber = 0;     // 1..5 at the station
    int ScaleDbId = 0;       // the scale's database id
    QString ScaleKindLetter; // "S", "K", "P", "L", "B", "H"
    QString StationName;
    int AlibiNumber = -1;    // below 0: none
    QString CarNumber;
    QString TrailerNumber;
    // First weighing: the entry mass; second: the exit mass; single: the gross. The
    // scale's reading as the indicator gave it: the store makes it the record's exact
    // mass (its 15 digits) once; every other mass here is exact already.
    double Mass = 0;
    TDecimal Tare;            // single weighing
    TDecimal Net;             // single weighing with masses of 0 (a net typed by hand)
    double IndicatorMass = 0; // 0 or less: none
    TDateTime IndicatorDate = 0;
    double Speed = 0;
    TDecimal PieceCount;
    TDecimal PieceMass;
    int UserId = 0;
    int WeighingTypeId = 0;
    TDecimal DeclaredMass;
    // The container entered for the weighing (both empty: none), recorded with it in
    // the store's own transaction.
    QString ContainerCode;
    QString ContainerName;
};

// What one store did.
struct TWeighingStoreResult
{
    bool Stored = false;
    int Id = 0;           // the first active part's row
    QString Number;       // its weighing number
    TDecimal Net;         // its net as the database computed it (second and single)
    TDateTime Date = 0;   // the database's time of the pass
    // Refused before anything was written (a check of the request), as opposed to a
    // database failure.
    bool Refused = false;
    // The database did not answer the commit and could not be asked afterwards:
    // whether it was stored is not known yet (Reason says so; storing the same
    // request again stores it once).
    bool Unknown = false;
    // Why it was not stored, for the operator (empty when stored).
    QString Reason;
    // The database's own text of the failure, for the log.
    QString DatabaseError;
    // Stored, but its ticket number could not be given yet (the numbering was held
    // past its time-out): the next numbering gives it; DatabaseError says why.
    bool NumberPending = false;
    // The container recorded with the weighing (0: none); after a second or single
    // weighing its taking or return may follow once (AddContainerMovement).
    int ContainerId = 0;
};

class TModuleDoubleWeight : public QObject
{
    Q_OBJECT
public:
    TModuleDoubleWeight(QObject *owner, TWeightOpt *options, TDbConnection *connection = nullptr);
    ~TModuleDoubleWeight() override;

    TWeightOpt *Options() const { return m_options; }

    // The transaction every store runs in (also the position-check override's).
    TDbTransaction *TransDoMeasure;
    // The read transaction of the transit list while it is shown.
    TDbTransaction *TransTranzyt;
    TDbQuery *QTranzytList;

    // ---- storing (one transaction each) ----
    TWeighingStoreResult DoFirstWeighing(TWeighingItem &record, const TWeighingRequest &request);
    // The record holds the stored first weighing (its parts carry the open rows' ids).
    TWeighingStoreResult DoSecondWeighing(TWeighingItem &record, const TWeighingRequest &request);
    TWeighingStoreResult DoSingleWeighing(TWeighingItem &record, const TWeighingRequest &request);
    // The same stores for a window: Done gets the result once, before the call returns
    // when no second try was needed, else from the event loop once the store has ended
    // (the record must live until then; it is the caller's to keep unchanged).
    using TStoreDone = std::function<void(const TWeighingStoreResult &)>;
    void StartFirstWeighing(TWeighingItem &record, const TWeighingRequest &request, TStoreDone done);
    void StartSecondWeighing(TWeighingItem &record, const TWeighingRequest &request, TStoreDone done);
    void StartSingleWeighing(TWeighingItem &record, const TWeighingRequest &request, TStoreDone done);
    // Any of the three by its kind: synchronous as DoFirstWeighing and its siblings,
    // else as StartFirstWeighing and its siblings.
    enum TStoreKind { skFirst = 1, skSecond = 2, skSingle = 3 };
    void StoreWeighing(TStoreKind kind, TWeighingItem &record, const TWeighingRequest &request, bool synchronous,
                       TStoreDone done);
    // A store runs (also while it waits between its tries).
    bool Storing() const { return m_run != nullptr; }
    // The store of record that waits between its tries is given up unheard: its caller
    // goes (the program ends). What it had committed stays; nothing more is written.
    void ForgetStore(const TWeighingItem &record);

    // Supporting routines in the caller's transaction (they raise EDatabaseError).
    int SaveSplit(TDbTransaction *transaction, int splitId, int weighingId, int weighingKind, int splitKind,
                  const TDecimal &entryMass, const TDecimal &exitMass, const TDecimal &tare, TDateTime entryDate,
                  TDateTime exitDate, bool update, bool deleted);
    void SaveOneOffCustomer(int weighingId, const TWeighingSingleItem &part, TDbTransaction *transaction);
    void SaveManualDates(int weighingId, TDbTransaction *transaction, TDateTime firstDate, TDateTime secondDate);
    void ComputeSplitRemainder(int splitId, TDbTransaction *transaction);
    bool SaveWeighingDetails(int weighingId, int defaultKind, TDbTransaction *transaction, TItemWgtDetails &details);
    void SaveDirtLines(int weighingId, TWeighingSingleItem &part, TDbTransaction *transaction);
    // Writes the part's packaging lines anew (taken and returned pieces; container
    // movements are left alone), in the caller's transaction.
    void SaveBoxLines(int weighingId, const TWeighingSingleItem &part, TDbTransaction *transaction);
    // The packaging kinds (containers excluded) the operator may choose, in their own transaction.
    std::vector<TBoxItem> LoadPackagingKinds();
    void SaveAxleMasses(int weighingId, int weighingKind, TItemAxleType &axles, TDbTransaction *transaction);

    // The composition link of a stored part (transaction, wagon entry id, weighing
    // id); raising rolls the store back. Empty: the station's link that the stock
    // subsystem installs (StationAddWagonWeighing).
    TTestSeam<void(TDbTransaction *, int, int)> AddWagonWeighing;
    // The link every module uses while its own AddWagonWeighing is unset (the stock
    // subsystem sets it at start-up).
    static std::function<void(TDbTransaction *, int, int)> &StationAddWagonWeighing();
    // Rows a caller adds to the weighing in the store's own transaction, after the
    // parts and before the commit (transaction, first active part's id); raising
    // EDatabaseError rolls the whole store back.
    std::function<void(TDbTransaction *, int)> CompleteInTransaction;

    // ---- reading ----
    // 1 when a row was read, 0 when there is no such weighing; kind 1 reads only an
    // open first weighing, 0 any state. -1 when the database failed (the record is
    // empty; LastReadError says why, the database unreachable when it did not answer).
    int LoadWeighing(int weighingId, int kind, TWeighingItem &record);
    QString LastReadError;
    void LoadWeighingDetails(int weighingId, TItemWgtDetails &details, TDbTransaction *transaction = nullptr);
    int GetWeighingKind(int weighingId);
    void OpenTransitList(const QString &searchText, bool sets);
    void GetVehicleTare(const QString &carNumber, TDecimal &tare, TDateTime &tareDate);
    void GetTareDate(const QString &carNumber, bool &exists, TDateTime &tareDate);
    void GetTareValues(int weighingId, int detailId, TMinTareRec &result);

    // True when no listed customer is blocked / every listed customer has a statement on
    // file; true at once for an empty list, false when the database cannot tell.
    bool CheckCustomersNotBlocked(const std::vector<int> &customerIds);
    bool CheckCustomersHaveStatement(const std::vector<int> &customerIds);
    // The ids as the customer procedure takes them: decimal, joined by ",".
    static QString CustomerIdsText(const std::vector<int> &customerIds);

    // ---- side records after a weighing ----
    int AddToMultiWeighing(int weighingId);
    bool UpdateMultiWeighing(int weighingId, int multiWeighingId, const TDecimal &net);
    bool SetAutomatFlag(int weighingId);
    // The container of a weighing by code and name (found or created): its id, 0 on error.
    int AddContainerBox(int weighingId, const QString &code, const QString &name);
    // One container taken (takenOrReturned > 0) or returned with a weighing: the row's id, 0 on error.
    int AddContainerMovement(int weighingId, int containerId, int takenOrReturned);
    void LogScaleProtectOverride(int weighingId, int weighingKind, const QString &carNumber, double grossMass);

private:
    struct TStoreRun;
    // The refusals before anything is written (Refused set), else an empty result.
    TWeighingStoreResult checkRequest(TStoreKind kind, const TWeighingItem &record,
                                      const TWeighingRequest &request) const;
    TWeighingStoreResult storeNow(TStoreKind kind, TWeighingItem &record, const TWeighingRequest &request);
    // The steps of the store that runs: a try, the questions after a lost answer, a
    // pause before the next step, the end.
    void tryStore();
    void checkLostAnswer();
    // After the commit: the ticket numbers of the parts waiting for them.
    void numberWaiting();
    void later(int ms, void (TModuleDoubleWeight::*step)());
    void finish(const TWeighingStoreResult &result);
    void storePart(TStoreKind kind, TWeighingItem &record, TWeighingSingleItem &part, const TWeighingRequest &r,
                   int splitId);
    // The successful end of a store (also of a retried one found stored already).
    TWeighingStoreResult storedResult(TWeighingItem &record, const TWeighingRequest &r, int kind, int splitId);
    // Every active part of the record is closed with the request's exit (its mass, at
    // this station, by this user, on this scale): a store that went through although
    // its answer was lost. Fills the parts' numbers, nets and dates then.
    // True when the parts are closed with this request's exit; Reached (when given)
    // tells whether the database answered the question at all.
    bool closedByThisRequest(TWeighingItem &record, const TWeighingRequest &r, bool *Reached = nullptr);
    void bindTransaction(TDbTransaction *transaction);
    bool noCustomerRow(const std::vector<int> &customerIds, const QString &condition);
    double roundingParam() const;

    TWeightOpt *m_options = nullptr;
    TDbConnection *m_connection = nullptr;
    std::unique_ptr<TStoreRun> m_run; // the store that runs
    TDbTransaction *m_numbering = nullptr; // the ticket numbering after a store's commit
};

// "- - -" for an empty plate, otherwise the plate trimmed.
QString StoredCarNumber(const QString &carNumber);
