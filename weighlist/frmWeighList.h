#pragma once
// "Lista ważeń": the stored weighings of the station, narrowed by the filter panel,
// with the details, pictures and modification history of the weighing under the
// cursor, and the record actions (edit, delete, restore, book) on the selected rows.
// The lists live in the data module (TModuleWeighList): the window gathers the
// filter, opens the list of the active scale page and shows the first page at once;
// the grid reads further pages as the operator scrolls, and the net sum follows.
//
// At most one window exists (FormWeighList); it frees itself when closed. Every
// action asks the rights table first; the data module asks again before it writes.

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

#include "weighlist/WeighListQuery.h"
#include "weighlist/WeighListRights.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QTableView;
class QTimeEdit;
class QToolBar;
class QTreeWidget;
class TModuleWeighList;
class TWeightOpt;
class TUserAccessRight;
class TWeighListModel;

class TFormWeighList : public QWidget
{
    Q_OBJECT
public:
    // Module: the program's list module (ModuleWeighList) unless given.
    TFormWeighList(QWidget *Owner, bool MassUpdate, TWeightOpt *Options, TModuleWeighList *Module = nullptr);
    ~TFormWeighList() override;

    // Tool bar and record actions.
    QToolBar *ToolBar;
    QAction *AkcFirst, *AkcPrior, *AkcNext, *AkcLast, *actSelectAll;
    QAction *AkcAdd, *AkcEdit, *AkcDel, *AkcDeleteCancel, *AkcWeighClose, *AkcWeighUnClose;
    QAction *AkcRefresh, *AkcRefreshDeleted, *AkcExport, *AkcMassUpdating, *AkcClose;

    // Scale pages and their grids.
    QTabWidget *pcScales;
    QTableView *DBGrid, *gridPalette, *gridBelt, *gridCrane;
    QLabel *LblSumValue;

    // Side pages: 0 details, 1 filter, 2 pictures, 3 modifications.
    QTabBar *TabSet1;
    QStackedWidget *PgCtrlMain;
    QTreeWidget *vstDetails;
    QTreeWidget *lvWgtModifiedList;
    QTreeWidget *vstDetailsModified;
    QCheckBox *chkShowCam;
    QLabel *Img1, *Img2;

    // Filter page.
    QDateEdit *DT_From, *DT_To;
    QTimeEdit *DTH_From, *DTH_To;
    QLineEdit *EdtCustomer; // its id in the property "id"
    QList<QLineEdit *> EdtTab;  // dictionary tables in use, in order (ids in "id")
    QList<QLineEdit *> EdtInfo; // info fields in use, in order
    QComboBox *CmbWgtType;
    QLineEdit *EdtVehNbr, *EdtTicketNbr, *EdtKPO, *EdtFV, *edtTrailerNbr, *edtCardRFID;
    QCheckBox *chkNoKpo, *chkNoInvoice;
    QComboBox *CmbScale, *CmbBoxStoreList, *cmbLicence, *cmbWgtState;
    QPushButton *BtnFind;

    TModuleWeighList *Module() const { return m_module; }
    // 1 vehicles, 2 pallets, 3 belts, 4 cranes: the active page's list.
    int CurrentScaleKind() const;
    QTableView *CurrentGrid() const;

    // The filter a refresh sends for the active page.
    TWeighListFilter BuildFilter(int LocateId, bool DeletedOnly) const;
    int SelectedLicenceId() const;
    // Reopens the active page's list from the filter panel and stands on LocateId.
    void RefreshList(int LocateId, bool DeletedOnly);
    // The ids of the selected rows that are not deleted (the current row alone when
    // nothing is selected).
    void CollectSelectedIds(QList<int> &Ids) const;
    // The current row's id, 0 when none.
    int CurrentId() const;
    // The rights the window's actions follow (the data module asks the same).
    bool Allowed(TWeighListAction Action) const;
    // Enables the actions by the rights and the list's state.
    void AkcEditUpdate();

    void ClearDetails();
    void ShowWeighingDetails();
    void LoadPictures(int WeighingId);
    // The net sum shown under the list.
    QString SumText() const;

public Q_SLOTS:
    void AkcFindExecute();
    void AkcRefreshExecute();
    void AkcRefreshDeletedExecute();
    void AkcDelExecute();
    void AkcDeleteCancelExecute();
    void AkcWeighCloseExecute();
    void AkcWeighUnCloseExecute();
    void AkcEditExecute();

protected:
    void showEvent(QShowEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;

private:
    TWeightOpt *m_options;
    TModuleWeighList *m_module;
    std::unique_ptr<TModuleWeighList> m_ownModule;
    std::unique_ptr<TUserAccessRight> m_rights;
    QList<int> m_scaleIds;
    QList<int> m_licenceIds;
    QList<int> m_typeIds;
    bool m_shown = false;
    bool m_massUpdate = false;

    void buildUi();
    QWidget *buildFilterPage();
    void loadCombos();
    void configureGrid(QTableView *Grid, TWeighListModel *Model, const QStringList &Fields);
    void onCurrentRowChanged();
    void onTabChanged(int Tab);
    void warn(const QString &Text);
    bool ask(const QString &Text);
};

// Opens the edit window of a stored weighing over the list instead of this library's
// own (tests); true when it was saved.
extern std::function<bool(QWidget *Owner, int WeighingId)> WeighListEditHook;

// The one open weighing list, or null.
extern TFormWeighList *FormWeighList;

// What the menu command and the weighing window's label do: checks the list right,
// then creates the window once and shows it maximised.
void OpenWeighListWindow(QWidget *Owner, bool MassUpdate, TWeightOpt *Options);
