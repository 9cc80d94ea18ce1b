#pragma once
// The one list window of the dictionaries and the customers. A toolbar (Close; First,
// Previous, Next, Last, Refresh; Add, Edit, Delete; Search, Export, Import, Send to
// terminal), the search panel whose box searches 300 ms after the last change, the
// read-only grid sorted by a title click, the panel of records marked so far
// (multi-select) and OK / Cancel (every mode but browse).
//
// What a list is (its data source, search, rights category, editors, delete, what OK
// hands back in each mode, its position file) comes from the member class; this one
// keeps the modes, rights, action states, navigation, sorting, marking and export the
// same for all of them.

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>

#include <memory>

#include "core/vykDb.h"
#include "core/vykTypes.h"
#include "dictionaries/windows/DictWindowHooks.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTableView;
class QTimer;
class QToolBar;
class TDictDataSource;
class TFormStorage;
class TGridSaveColumnHelper;
class TWeightOpt;

enum class TDictGridMode
{
    Browse,      // the dictionary itself: no OK
    Choose,      // OK copies the record into the caller's object
    EditBox,     // OK writes the value into the caller's edit (id in its "Tag")
    MultiSelect, // OK fills the caller's list
    Card,        // OK writes the record as lines of the caller's memo
    Weighing,    // OK hands the record to the open weighing entry windows
};

class TFormDictGrid : public QDialog
{
    Q_OBJECT
public:
    ~TFormDictGrid() override;

    TDictGridMode Mode = TDictGridMode::Browse;
    TDictRights Rights;
    QString SearchText;

    QToolBar *ToolBar = nullptr;
    QAction *AkcExit = nullptr, *AkcFirst = nullptr, *AkcPrevious = nullptr, *AkcNext = nullptr, *AkcLast = nullptr,
            *AkcReload = nullptr, *AkcAdd = nullptr, *AkcEdit = nullptr, *AkcDel = nullptr, *AkcFind = nullptr,
            *AkcExport = nullptr, *AkcImport = nullptr, *AkcSend = nullptr, *actSelect = nullptr,
            *actClearSelected = nullptr, *actClearSelectedAll = nullptr;
    QWidget *PnlSearch = nullptr;
    QLineEdit *EdtSearch = nullptr;
    QTableView *DBGrid = nullptr;
    QWidget *pnlSelected = nullptr;
    QListWidget *lvSelected = nullptr;
    QWidget *PnlBottom = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancel = nullptr;
    QTimer *TimerSearch = nullptr;
    QMenu *pmGrid = nullptr;

    // The records marked so far (multi-select).
    QList<TSimpleItem> Selection;

    TDictDataSource *Source() const { return m_source; }
    TDbQuery *Query() const;
    // The current row (0-based), -1 on an empty or closed list.
    int CurrentRow() const;
    int CurrentId() const;
    // A field of the current row; NULL when there is no row or no such field.
    TDbValue RowValue(const QString &Field, int Row = -2) const;
    QString RowText(const QString &Field, int Row = -2) const;
    int RowInt(const QString &Field, int Row = -2) const;
    // The rows marked in the grid, in marking order.
    QList<int> MarkedRows() const;

    // The actions' handlers.
    void AkcReloadExecute();
    void AkcFindExecute();
    void AkcAddExecute();
    void AkcEditExecute();
    void AkcDelExecute();
    void AkcExportExecute();
    void AkcImportExecute();
    void AkcSendExecute();
    // Shows the actions that open a later subsystem's window only when it is there.
    void showJoinedActions();
    void AkcOkExecute();
    void actSelectExecute();
    void UpdateActions();
    // Sorting by a field (as a title click does).
    void SortByField(const QString &Field);
    // Marking (multi-select).
    void AddSelectedItem(const TSimpleItem &Item);
    void ShowSelectedItems();
    void RemoveSelectedItem(int Id);
    // Moves to the row whose ID is Id.
    void LocateId(int Id);
    // Moves: 0 first, -1 previous, 1 next, 2 last.
    void Move(int How);

protected:
    TFormDictGrid(QWidget *Owner, TWeightOpt *Options, TDictDataSource *Source, int RightsCategory,
                  const QString &StoragePath, const QString &PositionFile);
    // Shows OK / Cancel and sets the mode (the constructors of the members).
    void SetMode(TDictGridMode Mode);

    // What a member adds.
    virtual void Search(const QString &OrderBy, int GoToId) = 0;
    // The caption name of the list.
    virtual QString ListName() const = 0;
    // The table an import fills: 1 the customers, 2 + index the dictionary tables.
    virtual int ImportTargetKind() const = 0;
    virtual void AddRecord() = 0;
    virtual void EditRecord(int Id) = 0;
    // Asks and deletes; true when the list is to be refreshed.
    virtual bool DeleteRecord(int Id) = 0;
    // OK of the window's mode on the current row (the id is above 0); true closes
    // with OK.
    virtual bool AcceptRow(int Row) = 0;
    // The item of a row as marking and the multi-select OK make it.
    virtual TSimpleItem ItemOfRow(int Row) const = 0;
    // The warning shown when OK finds no record.
    virtual QString NothingChosenText() const = 0;
    // Refresh: the member decides what happens to the caller's filter.
    virtual void BeforeRefresh() {}
    // The states of the member's own actions, with the common ones.
    virtual void UpdateMemberActions(bool /*Empty*/) {}
    virtual void CloseList() {}
    // The id the first search is positioned on.
    int m_startId = 0;
    // The terminal list kind and the registry name of the import for this list.
    QString m_sendCaption;

    void showEvent(QShowEvent *e) override;
    void done(int r) override;
    bool eventFilter(QObject *o, QEvent *e) override;

    TWeightOpt *m_options;

private:
    TDictDataSource *m_source;
    int m_category;
    TFormStorage *m_storage = nullptr;
    std::unique_ptr<TGridSaveColumnHelper> m_columns;
    QHash<QString, int> m_sortTags;
    bool m_syncing = false;
    bool m_shown = false;
    void syncGrid();
};
