#pragma once
// The weighing list's data module: the one way stored weighings are read and changed
// outside the weighing window.
//
// Reading. Four lists, one per kind of scale (vehicles, pallets, belts, cranes), each
// a query over the register with its own transaction and grid model. A list is
// opened from a filter (TWeighListFilter) as a statement of fixed fragments with
// bound values (WeighListQuery.h) and read newest first a page at a time as the grid
// scrolls: opening never reads the whole register, so its first page costs the same
// over 10^6 weighings as over 10^4. The sum of the nets is a second statement over
// the same conditions. Positioning on a weighing after an edit walks at most
// LocateRowLimit rows; a weighing further down leaves the list on its first row
// rather than reading the register to its end.
//
// Changing. Every change of a stored weighing runs in one transaction with its
// event-log row and, for edits, one row per changed field with its old and new value
// (LOGS_ZMIANY under the log row): the change and its record stay or go together.
// Each operation first asks the rights table (WeighListRights.h) for the logged-in
// user; a refused operation writes nothing and says why in LastError.
//
// Operations never show messages: a failure rolls back and returns 0, false or an
// empty text, with the reason in LastError. Main thread only.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/ModuleCommonDBRoutines.h"
#include "core/vykDb.h"
#include "core/vykDbModel.h"
#include "core/vykPlatform.h"
#include "core/vykTypes.h"
#include "weighlist/WeighListQuery.h"
#include "weighlist/WeighListRights.h"

class TWeightOpt;
class TModuleLogs;
class TModuleDoubleWeight;
class TWeighingItem;
class QTreeWidget;
class TItemSelectedWeighing;
struct TItemWgtModified;

// A list's grid model: the query's fields and the list's display texts
// (DATA_WJAZD_STR, DATA_WYJAZD_STR, the operators' full names, the sent and store
// marks, the masses in the station's unit and mass format), row colours by kind and
// state.
class TWeighListModel : public TDbGridModel
{
    Q_OBJECT
public:
    using TDbGridModel::TDbGridModel;
    void SetListColumns(const QStringList &Fields, const QStringList &Captions);
    QStringList ListColumns() const { return m_listFields; }
    QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;
    // The display text of a named field (computed or not) of a row.
    QString FieldText(int Row, const QString &Field) const;
    int IdOfRow(int Row) const;
    // Whether a list field is a mass (kg as stored), shown in the station's format.
    static bool IsMassField(const QString &Field);

    // The station's mass unit and format for the mass columns; none: the kilograms as
    // stored without trailing zero decimals.
    const TWeightOpt *Options = nullptr;

    // Rows coloured by kind (manual green, registered without weighing grey, single
    // blue) and deleted rows red and struck out; false: only deleted rows marked.
    bool WeighKindOnList = true;
    // Booking in use: rows not booked are green.
    bool IsWeighClosing = false;

    // The colour rule, for one row's values; invalid when the row keeps the default.
    static QColor RowColour(bool WeighKindOnList, bool IsWeighClosing, const TDbValue &Kind, int Deleted,
                            int Booked, int Manual);

private:
    QStringList m_listFields;
};

// The price list of the price-exception window: the price per kg shown per station
// mass unit with the station's price decimals.
class TPriceExtListModel : public TDbGridModel
{
    Q_OBJECT
public:
    using TDbGridModel::TDbGridModel;
    QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;
    TWeightOpt *Options = nullptr;
    // A price per kg as the list shows it: empty for NULL, otherwise per kg of the
    // mass unit (1000 for Mg and t) with the unit's price decimals.
    static QString PriceText(const TDbValue &PricePerKg, const TWeightOpt *Options);
};

// One weighing offered for a collective invoice.
struct TItemWeighingInvoice
{
    int Id = 0;
    QString Number;
    TDateTime EntryDate = 0;
    TDateTime ExitDate = 0;
    QString WeighingType;
    TDecimal NetWithoutDirt; // kg, as stored
    TDecimal Pieces;
    QString InvoiceNumber;
    QString ProductCode;
    QString ProductName;
    QStringList TabValues; // dictionaries two to eleven
};

// A change as the event log records it: one field's old and new text.
struct TWeighingChange
{
    QString Field;
    QString OldValue;
    QString NewValue;
};

class TModuleWeighList : public QObject
{
    Q_OBJECT
public:
    TModuleWeighList(QObject *Owner, TWeightOpt *Options);
    ~TModuleWeighList() override;

    static constexpr int LocateRowLimit = 5000;
    // Rows a grid reads at a time.
    static constexpr int PageRows = 100;

    TWeightOpt *Options() const { return m_options; }

    // The four lists (index ScaleKind - 1).
    TDbTransaction *TransWeighList;
    TDbTransaction *TransWeighListPalette;
    TDbTransaction *TransWeighListBelt;
    TDbTransaction *transWeighListCrane;
    TDbQuery *QWeighList;
    TDbQuery *QWeighListPalette;
    TDbQuery *QWeighListBelt;
    TDbQuery *qWeighListCrane;
    TWeighListModel *DSWeighList;
    TWeighListModel *DSWeighListPalette;
    TWeighListModel *DSWeighListBelt;
    TWeighListModel *dsWeighListCrane;
    // Edits, bookings, deletions; merges and closing of open first weighings.
    TDbTransaction *TransModyf;
    TDbTransaction *TransFinishWgt;
    // Restarted on every row change of a list; its timeout loads the row's details.
    QTimer *TimerScroll;

    TDbQuery *ListQuery(int ScaleKind) const;
    TWeighListModel *ListModel(int ScaleKind) const;
    TDbTransaction *ListTransaction(int ScaleKind) const;

    // (Re)opens the list of the filter's ScaleKind and stands on its LocateId; the sum
    // of the nets without dirt over the filtered rows, exactly (0 on failure or for a kind
    // outside 1..4).
    TDecimal OpenWeighList(int LicenceId, const TWeighListFilter &Filter);
    // The same in two steps, so a window can show the first page before the sum.
    bool OpenList(int LicenceId, const TWeighListFilter &Filter);
    TDecimal NetSum(int LicenceId, const TWeighListFilter &Filter);
    // The filter the list of a kind was last opened with.
    TWeighListFilter LastFilter(int ScaleKind) const;
    // Sorting chosen by the operator: refused (false, order unchanged) for a name that
    // is not one of the list's fields. An empty field goes back to newest first.
    bool SetListOrder(int ScaleKind, const QString &Field, bool Descending);
    TWeighListOrder ListOrder(int ScaleKind) const;
    void CloseLists();

    // ---- state changes ----------------------------------------------------------
    // Marks a weighing deleted (Delete) or brings it back. With the caller's
    // transaction everything is written in it and neither committed nor rolled back
    // here (the caller decides for all its rows); otherwise in a transaction of its
    // own. A booked weighing is neither deleted nor restored.
    bool SetWeighingDeleted(int WeighingId, bool Delete, TDbTransaction *Transaction);
    // Takes back an open first weighing that was stored as the start of a weighing
    // whose completion failed: marked deleted with its log row, whoever is logged in.
    bool WithdrawOpenWeighing(int WeighingId);
    // Books the weighings (or cancels their booking): all or none.
    bool SetBooked(bool Unbook, const QList<int> &Ids);
    // Closes an open first weighing without a second pass (its entry mass as the exit,
    // net 0), in TransFinishWgt; false when it was not open or on failure.
    bool FinishFirstWeighing(int WeighingId);
    // Joins two weighings into one two-pass weighing: two single weighings, or two
    // open first weighings of one vehicle. The first keeps its pass and gets the
    // second's pass as its exit, under Plate; the second is deleted; both get a row in
    // the event log. In the caller's transaction (left to the caller), otherwise in
    // TransFinishWgt. Refused for weighings that are deleted, booked, divided or of
    // different kinds. The merged weighing's id (ScaleNumber its scale), 0 when not merged.
    int MergeWeighings(TDbTransaction *Transaction, int FirstId, int SecondId, const QString &Plate,
                       int &ScaleNumber);
    // Pairs each listed weighing with WeighingId (OnlyOneJoin: the two name each
    // other, any earlier partner is let go; CopyData: the listed ones take its vehicle,
    // customer and dictionary values), or (Deleted) takes the listed weighings out of
    // their pairs. All or none; an empty list stores nothing and succeeds.
    bool SaveWeighingLinks(int WeighingId, const QList<int> &Ids, bool OnlyOneJoin, bool CopyData, bool Deleted);
    // Undoes the merge that made the weighing: it gets its own values back and the
    // weighing merged into it is no longer deleted. False (LastError) when the weighing
    // is no merge or cannot be taken apart (deleted or booked since).
    bool UnlinkWeighing(int WeighingId);
    // Whether the weighing is marked booked (false on failure).
    bool IsBooked(int WeighingId);
    // The booking id of a weighing, 0 when it is not booked (or on failure).
    int GetBookingId(int WeighingId);

    // An event-log row of a stored weighing (TYP 4) with one LOGS_ZMIANY row per
    // changed field, in the transaction, written by hand: the station's own changes
    // are logged by the database, and only its owner may add a record so; raises
    // EDatabaseError when the row cannot be written.
    // Kind (the log's RODZAJ): 1 an edit of the data, 0 a change of the state.
    void LogWeighingChange(TDbTransaction *Transaction, int WeighingId, const QString &Text,
                           const QList<TWeighingChange> &Changes, int Kind = 1);

    // ---- edits of stored weighings ----------------------------------------------
    // Write an edited weighing back: every active part row (masses, dates, vehicle,
    // customer, dictionaries, info texts, prices, split and dirt), the split header,
    // the one-off customer, the detail lines and, per part, an event-log row with
    // one old/new pair per changed field, all in TransModyf: a failure anywhere
    // leaves the stored weighing as it was (and the record's parts keep their ids
    // and nets). Refused without the edit right, for a booked part, and for a
    // changed number, date or mass without that right. Dates: -1 the current time,
    // above 0 as given, otherwise the stored date stays. An alibi number below 1 is
    // stored as none. The id of the first active part, 0 on failure (LastError).
    int UpdateDoubleWeighing(TWeighingItem &Record, int AlibiNumber, const TDecimal &EntryMass,
                             const TDecimal &ExitMass, int UserId, int ReceiptType);
    int UpdateSingleWeighing(TWeighingItem &Record, int AlibiNumber, const TDecimal &Gross, const TDecimal &Tare,
                             int UserId, int ReceiptType);
    int UpdateFirstWeighing(TWeighingItem &Record, int AlibiNumber, const TDecimal &EntryMass, int UserId,
                            int ReceiptType);
    // Rows a caller adds to the edited weighing in the edit's own transaction,
    // after the detail lines and before the commit (transaction, first active
    // part's id); raising EDatabaseError rolls the whole edit back.
    std::function<void(TDbTransaction *, int)> CompleteInTransaction;
    // The fields an edit records with their old and new values.
    static const QStringList &EditedFields();
    // The weighing module the edits store split headers, one-off customers and
    // detail lines through: the program's one when set, otherwise one of this
    // module's own.
    TModuleDoubleWeight *WeighingModule();
    void SetWeighingModule(TModuleDoubleWeight *Module) { m_weighing = Module; }

    // ---- the detail panel ---------------------------------------------------------
    // Fills the record with the stored weighing (row, own enterprise, operators, type,
    // split, booking, last edit, pairing, detail and dirt lines); false (record empty)
    // when there is no such weighing or the database fails.
    bool LoadSelectedWeighing(int WeighingId, TItemSelectedWeighing &Target);
    // The weighing's modification history, oldest first.
    QList<TItemWgtModified> LoadModifications(int WeighingId);
    // A stored version of the weighing: as it was before the history entry VersionId
    // (that change and every later one undone; IsModification: an edit of its data
    // rather than of its state). False, with the record empty, when there is no such
    // entry or the database fails.
    bool LoadModificationVersion(int VersionId, bool IsModification, TItemSelectedWeighing &Target);
    // The containers taken and returned with the weighing into the two views (running
    // number, code, pieces, unit mass, mass, name), emptied first; the rows read.
    int LoadBoxLists(int WeighingId, QTreeWidget *Taken, QTreeWidget *Returned);
    // The fields one modification entry changed, with their old and new values.
    QList<TWeighingChange> LoadModificationChanges(int LogId);

    // ---- look-ups for other windows -----------------------------------------------
    // Open first weighings that are not deleted; 0 on failure.
    int CountOpenFirstWeighings();
    // The newest weighing with that number that is not deleted (of the operator
    // UserRightsId only, when above 0; finished weighings only when NoOpenFirst); 0
    // when none, OnFailure when the database failed (LastError says why).
    int FindWeighingByNumber(const QString &Number, int UserRightsId, bool NoOpenFirst = false, int OnFailure = 0);
    // Mode 1: known as not sent (the flag is 0); any other mode: sent (the flag is 1).
    // False on failure.
    bool IsSent(int WeighingId, int Mode);
    // MustBeLinked: true when every weighing is paired with another; otherwise true
    // when none is. An empty list passes; a failure keeps the answer reached so far.
    bool CheckWeighingsLinked(const QList<int> &Ids, bool MustBeLinked);
    // The scales of one kind (TYP_WAGI: 3 pallet, 4 belt) as the database lists them.
    QList<TScaleFromDB> LoadScalesByKind(int Kind);

    // ---- documents and prices (modWeighListDocuments.cpp) ---------------------------
    // "<lp>/<year>/WZ" with the next running number of the year; empty on failure.
    QString GetNextWzNumber(int Year);
    // Stores the WZ document of a weighing (WzId 0 or less: a new one); the number is
    // split at its first "/" into the running number and the four characters of the
    // year after it. The document id, 0 on failure (LastError: a number in use, a
    // booked weighing, no right).
    int SaveWzDocument(int WzId, int WeighingId, const QString &Number, bool Deleted);
    // The running number and year a WZ number text is stored with (0 for a part that
    // is not a number; both 0 without "/").
    static void SplitWzNumber(const QString &Number, int &RunningNumber, int &Year);
    // The price exception of a weighing (unit price per kg, VAT rate, product name
    // and code; NULL as 0 and empty); false on failure.
    bool LoadWeighingPrice(int WeighingId, TItemPrice &Price);
    // Stores (or withdraws) the price of a weighing; its id, 0 on failure.
    int SaveWeighingPrice(int WeighingId, const TItemPrice &Price, bool Deleted);
    // The price-exception window's list: open while the window shows it.
    TDbTransaction *TransPriceExtList;
    TDbQuery *QPriceExtList;
    TPriceExtListModel *DsPriceExtList;
    void OpenPriceList(int CustomerId, int ProductId, TDateTime DateFrom, TDateTime DateTo);
    void ClosePriceList();
    // The weighings a customer's collective invoice is offered in the period, of the
    // chosen products only when any is chosen. Result is emptied first; on failure
    // it keeps the rows read so far (false).
    bool LoadWeighingsForInvoice(int CustomerId, const QList<TSimpleItem> &Chosen, TDateTime DateFrom,
                                 TDateTime DateTo, QList<TItemWeighingInvoice> &Result);
    // The daily workbook: sheet "Ważenia produktów" with the product weighings and
    // sheet "Ważenia odpadów" with the waste weighings of the period (deleted
    // weighings left out). 1 on success, -1 when the file cannot be replaced or
    // written or the database fails (no file is left behind then).
    int ExportReportToExcel(int LicenceId, int UserRightsId, TDateTime DateFrom, TDateTime DateTo,
                            const QString &FileName);

    // ---- rights -----------------------------------------------------------------
    // The rights of the logged-in user for levels 2 and 3 (category, right type);
    // unset refuses every right-bound action to them.
    std::function<bool(int Category, int RightType)> HasRight;
    // Whether the logged-in user (CurrentUser) may do the action.
    bool Allowed(TWeighListAction Action) const;

    // Why the last operation failed or was refused (empty after a success).
    QString LastError;

Q_SIGNALS:
    // A list was opened again: the window empties its detail tree.
    void ListOpened(int ScaleKind);
    // The detail timer ran out for the row under the cursor.
    void DetailsDue();

private:
    TWeightOpt *m_options;
    TModuleLogs *m_ownLogs = nullptr;
    TModuleDoubleWeight *m_weighing = nullptr;
    int updateWeighing(int Kind, TWeighingItem &Record, int AlibiNumber, const TDecimal &Mass1,
                       const TDecimal &Mass2, int UserId, int ReceiptType);
    // Refuses (LastError, false) when the user may not do the action.
    bool check(TWeighListAction Action);
    bool setDeleted(int WeighingId, bool Delete, TDbTransaction *Transaction, bool CheckRights);
    // The stored values of the fields of a weighing as the transaction reads them; empty
    // when there is no such weighing.
    QHash<QString, QString> storedValues(TDbTransaction *Transaction, int WeighingId, const QStringList &Fields);
    std::array<TWeighListFilter, 4> m_filters{};
    std::array<TWeighListOrder, 4> m_orders{};
    std::array<int, 4> m_licences{};
};

// The module of the program, created by the main window (or the first opening of
// the list); null before.
extern TModuleWeighList *ModuleWeighList;

// The program's list module when there is one, otherwise one made into Own for the
// caller's use.
TModuleWeighList *WeighListModuleOrOwn(std::unique_ptr<TModuleWeighList> &Own, TWeightOpt *Options);

// What the main window's daily export and its export timer run: today's workbook of
// the request's company and user through the program's list module (one of its own
// before the list exists). 1 on success, -1 on failure.
struct TDailyExportRequest;
int ExportDailyWorkbook(const TDailyExportRequest &Request);
