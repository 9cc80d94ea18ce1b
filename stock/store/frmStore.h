#pragma once
// "Magazyn": the stock window. Two trees show the stores with their products and
// levels (by store, and by year and month); the operations of one product of a store
// are listed over a date range; and every stock task starts here: adding, renaming,
// ordering and deleting stores, their products, manual operations, editing a stock
// process, the recount, the two exports, the operation document and the stock report.
//
// Opened modally from the weighing window's "Magazyn" label; at most one exists
// (FormStore); frees itself when closed.
#include <QDateTime>
#include <QDialog>
#include <QPointer>

class QAction;
class QDateEdit;
class QLabel;
class QMenu;
class QTabWidget;
class QTimeEdit;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TFormStorage;
class TOperItem;
class TStoreItem;
class TWeightOpt;

class TFormStore : public QDialog
{
    Q_OBJECT
public:
    TFormStore(QWidget *Owner, TWeightOpt *Options);
    ~TFormStore() override;

    QToolBar *ToolBar;
    QLabel *lblRefreshDate, *PnlOperList;
    QTabWidget *pcStoreTree;
    QTreeWidget *TreeView, *vstTreeMonths, *TreeViewOper;
    QDateEdit *DT_From, *DT_To;
    QTimeEdit *DTH_From, *DTH_To;
    QMenu *PopMnStock;
    // With the cameras on: brings the camera window up a second after the window opens.
    QTimer *TimerCheckVideo;
    QAction *AkcClose, *AkcStock, *AkcStoreMoveUp, *AkcStoreMoveDown, *AkcStockManualOp, *AkcStockProcess,
        *AkcStockCounting, *AkcStoreReport, *AkcFind, *AkcStockOpExport, *AkcPrintOper, *AkcStockEditOper,
        *actProductWithoutSum, *AkcRefreshStocks, *AkcAddStock, *AkcEditStockName, *AkcAddProducts,
        *AkcDelStockOp, *AkcDelStock, *AkcStockExport;

    // The item of a tree node or operation row (none for a placeholder).
    static TStoreItem *ItemOf(QTreeWidgetItem *Node);
    static TOperItem *OperOf(QTreeWidgetItem *Node);
    // The focused node of the active tree.
    QTreeWidgetItem *FocusedNode() const;
    QTreeWidget *ActiveTree() const;
    int ListedStoreProductId() const { return m_listedStoreProduct; }

    void RefreshTrees(bool WithProgress, bool WithCountingDate);
    void ShowCountingDate();
    void FillMonthsTree();
    void LoadNodeChildren(QTreeWidgetItem *Node);
    void LoadOperations(int StoreProductId, const QDateTime &From, const QDateTime &To);
    void DeleteStore(TStoreItem *Item);
    // The month of a months-tree product node into the date filter.
    void SetMonthFilter(const TStoreItem *Item);
    // Enables the actions by the rights and the focused node.
    void UpdateActions();
    // What runs once the window is shown: the recount or its question. Skipped after
    // SkipAfterShow (a window filled by its caller).
    void WMAfterShow();
    void SkipAfterShow() { m_shown = true; }

    void AkcAddStockExecute();
    void AkcEditStockNameExecute();
    void AkcAddProductsExecute();
    void AkcDelStockExecute();
    void AkcStoreMoveExecute(int Shift);
    void AkcFindExecute();
    void AkcPrintOperExecute();
    void AkcStockOpExportExecute();
    void AkcStockExportExecute();
    void AkcDelStockOpExecute();
    void AkcStockEditOperExecute();
    void AkcStockManualOpExecute();
    void AkcStockCountingExecute();
    void AkcStoreReportExecute();

    bool CanAdd = false, CanEdit = false, CanDelete = false;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    QTreeWidgetItem *addNode(QTreeWidget *Tree, QTreeWidgetItem *Parent, std::unique_ptr<TStoreItem> Item,
                             bool Placeholder);
    void paintNode(QTreeWidget *Tree, QTreeWidgetItem *Node);
    void loadStoreRows(QTreeWidget *Tree, QTreeWidgetItem *Parent, int Year, int Month, bool AlwaysExpandable);
    void loadProducts(QTreeWidget *Tree, QTreeWidgetItem *StoreNode);
    QDateTime fromMoment() const;
    QDateTime toMoment() const;

    TWeightOpt *m_options;
    int m_listedStoreProduct = 0;
    bool m_shown = false;
    TFormStorage *m_storage = nullptr;
};

extern QPointer<TFormStore> FormStore;
