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

#include "core/vykTestSeam.h"
#include <QList>
#include <QWidget>

#include "dictionaries/dictData.h"

#include <functional>
#include <memory>

#include "weighlist/WeighListHooks.h"
#include "weighlist/WeighListQuery.h"
#include "weighlist/WeighingDetails.h"
#include "weighlist/WeighListRights.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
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
    // Two rows, so that every action fits a 1280 pixel screen: the list and its
    // records on ToolBar, the printouts, exports and documents on ToolBarDocuments.
    QToolBar *ToolBar;
    QToolBar *ToolBarDocuments;
    QAction *AkcFirst, *AkcPrior, *AkcNext, *AkcLast, *actSelectAll;
    QAction *AkcAdd, *AkcEdit, *AkcDel, *AkcDeleteCancel, *AkcWeighClose, *AkcWeighUnClose;
    QAction *AkcRefresh, *AkcRefreshDeleted, *AkcExport, *AkcMassUpdating, *AkcClose;
    QAction *actWindowHide; // "Ukryj": the window minimised
    // Receipts (through the receipts library's hook) and the label search.
    QAction *AkcPrint, *AkcPrintPreview, *AkcCreatePdf, *AkcSearchByBarcode;
    // Wagon-set receipts (through the stock library's hook), the export of the current
    // weighing to the station's export file, the report wizard, the waste registry.
    QAction *actReceiptComposition, *actReceiptCompositionNettoDecl, *AkcExportFile, *AkcReport, *actBDO;
    // Document actions of the optional modules: created hidden and disabled.
    QAction *AkcPrintEN, *AkcPrintPreviewEN, *actWZPreview, *actWzAdd, *AkcAddLabel, *AkcPrintLabel, *AkcPrevLabel;
    QAction *actKpAdd, *actKwAdd, *actKpList, *AkcFVAddSummary, *AkcFVInvoiceList, *AkcFiscalList, *AkcKPO_Report;
    QAction *AkcPriceExceptionAdd, *AkcPriceExceptionList, *AkcAxisWgt_1, *AkcAxisWgt_2;
    QList<QAction *> SwitchedOffActions() const;
    // The grid's merge menu: the transit connection, merging two weighings into one
    // and undoing it, pairing, booking, deleted weighings (PopMnMergePopup sets it up
    // each time it opens).
    QAction *AkcFirstWgt, *AkcSecondWgt, *AkcMerge1Wgt, *AkcMerge2Wgt, *AkcMergeCancel, *AkcJoin1Wgt, *AkcJoin2Wgt;
    QMenu *PopMnMerge;
    // A first weighing chosen for a merge or a pair, kept until its second step
    // succeeds or the window closes.
    struct TItemMergeWeighing
    {
        int FirstId = 0;
        QString FirstNumber;
        QString Note; // the first weighing's plate
        int SecondId = 0;
        QString SecondNumber;
        QString BaseCaption;
    };
    const TItemMergeWeighing &MergeState() const { return m_merge; }
    const TItemMergeWeighing &PairState() const { return m_pair; }
    // "Faktury" and "Paragon": the invoice and the fiscal receipt actions in their menus,
    // shown while the invoice module is switched on (invoices) and installed.
    QAction *AkcFVDropDown, *AkcFiscalMenu;
    QMenu *InvoiceMenu, *FiscalMenu;
    // The waste cards, with [Params] KPO_En: the button "KPO" drops down the card of
    // the current weighing ("Karta KPO") and "Raport po KPO".
    QAction *AkcKPODropDown = nullptr, *AkcKPOCard = nullptr;
    QMenu *KPOMenu = nullptr;
    // The weighing prices in the button "Ceny" (the row fits the screen so).
    QAction *AkcPriceDropDown = nullptr;
    QMenu *PriceMenu = nullptr;
    // "Kwit ważenia": the receipt actions in one menu (separator before the English ones).
    QAction *AkcReceiptMenu;
    QMenu *ReceiptMenu;
    // While a window opened from the list is open.
    bool Busy() const { return m_busy; }

    // Scale pages and their grids.
    QTabWidget *pcScales;
    QTableView *DBGrid, *gridPalette, *gridBelt, *gridCrane;
    QLabel *LblSumValue;
    // The containers of the weighing under the cursor (hidden for one without them).
    QTabWidget *PnlBox;
    QTreeWidget *lvBoxTaken, *lvBoxReturned;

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
    QPushButton *BtnEditByNumber = nullptr; // opens the weighing of the typed number
    // Ctrl+F1 .. Ctrl+F12 pick the customer and the dictionaries, with Shift they clear
    // them; F1 and F2 enlarge the pictures.
    QAction *AkcFindCustomer = nullptr, *AkcShowBigImg1 = nullptr, *AkcShowBigImg2 = nullptr;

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
    // "Zaznacz wszystko": every row of the active list selected.
    void actSelectAllExecute();
    void AkcRefreshExecute();
    void AkcRefreshDeletedExecute();
    void AkcDelExecute();
    void AkcDeleteCancelExecute();
    void AkcWeighCloseExecute();
    void AkcWeighUnCloseExecute();
    void AkcEditExecute();
    // "Dodaj": a vehicle weighing typed in by hand, or a pallet or belt weighing.
    void AkcAddExecute();
    // The weighing of the number typed in the weighing-number edit, opened for editing
    // (Enter in that edit, or its button).
    void actEditFromWgtExecute();
    // The current weighing handed to the open weighing window for a new mass.
    void AkcMassUpdatingExecute();
    // The filter's pickers: the customer, dictionary Index (0 the products) and the
    // vehicle; each filter edit keeps the chosen id.
    void AkcFindCustomerExecute();
    void AkcFindTabExecute(int Index);
    void AkcFindCarExecute();
    // The entry (1) or exit (2) picture of the current weighing enlarged.
    void AkcShowBigImgExecute(int Picture);
    // Receipts of the selection: printed (refused as a whole when booking is in use
    // and one of them is not booked), previewed (an unbooked weighing and those after
    // it without the print button), or saved as PDF files.
    void AkcPrintExecute();
    void AkcPrintPreviewExecute();
    void AkcCreatePdfExecute();
    // The export wizard over every row of the active list (the rows not read yet
    // are read first, so the file holds the whole filtered list).
    void AkcExportExecute();
    void AkcSearchByBarcodeExecute();
    // The receipt menu at the mouse position.
    void AkcReceiptMenuExecute();
    // Kind 23 (the declared-mass variant 100) for the current weighing.
    void actReceiptCompositionExecute();
    void actReceiptCompositionNettoDeclExecute();
    // The current weighing into the station's export file; success is told.
    void AkcExportFileExecute();
    // The report wizard, with the history-preview right.
    void AkcReportExecute();
    void actBDOExecute();
    // The receipt in English, and the WZ receipt, of the current weighing.
    void AkcPrintENExecute();
    void AkcPrintPreviewENExecute();
    void actWZPreviewExecute();
    // Numbers the WZ document of the current weighing (proposing the year's next
    // number for a new one) and stores it.
    void actWzAddExecute();
    void AkcAddLabelExecute();
    void AkcPrintLabelExecute();
    void AkcPrevLabelExecute();
    // A cash slip (KP received, KW paid) over the selection.
    void actKpAddExecute();
    void actKwAddExecute();
    void actKpListExecute();
    void AkcFVAddSummaryExecute();
    void AkcFVInvoiceListExecute();
    void AkcFiscalListExecute();
    void AkcKPO_ReportExecute();
    void AkcKPOCardExecute();
    // The price of the current weighing, edited and stored.
    void AkcPriceExceptionAddExecute();
    void AkcPriceExceptionListExecute();
    // The axle record of the entry (1) or exit (2) pass of the current weighing.
    void AkcAxisWgt_1Execute();
    void AkcAxisWgt_2Execute();
    // The merge menu (frmWeighListMerge.cpp).
    void PopMnMergePopup();
    void AkcTranzytExecute();
    void AkcFirstWgtExecute();
    void AkcSecondWgtExecute();
    void AkcMerge1WgtExecute();
    void AkcMerge2WgtExecute();
    void AkcMergeCancelExecute();
    void AkcJoin1WgtExecute();
    void AkcJoin2WgtExecute();

protected:
    void showEvent(QShowEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    // A click on a picture enlarges it.
    bool eventFilter(QObject *Watched, QEvent *Event) override;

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
    bool m_busy = false;
    QStringList m_pdfFiles;

    void buildUi();
    QWidget *buildFilterPage();
    void loadCombos();
    void configureGrid(QTableView *Grid, TWeighListModel *Model, const QStringList &Fields);
    void onCurrentRowChanged();
    void onTabChanged(int Tab);
    // The selection, or empty (with the warning shown) when booking is in use and one
    // of the selected weighings is not booked.
    QList<int> printableSelection();
    // The pallet (1) or belt (2) weighing window, new (0) or over a stored weighing.
    void openCustomWeighing(int Kind, int WeighingId);
    void fillDetailTree(QTreeWidget *Tree, const TVSTDetailRows &Rows);
    void showModifications(int WeighingId);
    void showModification(int LogId, bool IsModification);
    void warn(const QString &Text);
    bool ask(const QString &Text);
    void buildDocumentActions(const std::function<QAction *(const char *, const char *)> &Make);
    // The current row's field text, empty without a row.
    QString currentText(const QString &Field) const;
    TDbValue currentValue(const QString &Field) const;
    void printCurrent(bool Direct, bool WzFlag, bool EnFlag);
    // False, with the access message, when the user may not run the action.
    bool allowedOrWarn(TWeighListAction Action);
    void addCashSlip(int Kind);
    // A document window of a later subsystem, opened with the busy flag set; false when
    // it is not there or was cancelled.
    bool openDocument(const QString &Window, TWeighListDocumentCall &Call);
    void printLabel(bool Print);
    void showAxleRecord(int Pass);
    void buildMergeMenu();
    // The current row of the main list as a merge step takes it: false (with the
    // refusal shown, or silently for another kind) when it cannot be taken.
    bool takeMergeRow(const QList<int> &Kinds, int &Id, QString &Number, QString &Plate);
    bool booked(int WeighingId);
    // The stored-weighing editor over the list; true when it saved.
    bool editStored(int Id);
    // The checks before a stored weighing is changed, in the list's order: deleted
    // (Deleted above 0), booked, part of another weighing (Over, the row's
    // ID_WAZENIA_NAD, 1 or more), sent (for every user, or for level 2 only), and with
    // Printed its printed receipt under [Receipt] BlockWgtEditAfterPrint. The first that
    // fails is told and the answer is false. A Deleted or Over below 0 is not checked.
    struct TChangeChecks
    {
        bool DeletedBlankCaption = false; // the deleted refusal under a blank caption
        bool SentForEveryone = true;
        bool Printed = false;
        // The checks of a change of the stored masses or of a merge undone.
        static TChangeChecks StoredChange()
        {
            TChangeChecks c;
            c.DeletedBlankCaption = true;
            return c;
        }
    };
    bool mayChange(int Id, int Deleted, int Over, const TChangeChecks &Checks);
    // The same for the current row of the current grid.
    bool mayChangeCurrent(int Id, const TChangeChecks &Checks);
    // The row handed to the transit window as the first or second weighing of its merge.
    void toTransitMerge(bool First);
    // The detail rows of a weighing into one of the window's trees.
    void showDetailRows(QTreeWidget *Tree, TItemSelectedWeighing &Weighing);
    // The filter's period as the pickers are given it.
    TElemFilterItem pickerFilter() const;
    // A filter edit takes a chosen element (id in its "id" property).
    static void takeChoice(QLineEdit *Edit, int Id, const QString &Name);
    void buildFilterKeys();
    QString m_pictureFolder; // the current weighing's picture folder, empty when none is shown
    TItemMergeWeighing m_merge, m_pair;
};

// The axle record file of a weighing's pass: "<common data>/Orvel/Vyk/LogAxle/<yyyy>/
// <yyyy-mm-dd>/<id>_<n>.log"; pass 1 is file 1, or file 3 when there is no file 1;
// pass 2 is file 2. Empty when the file is not there.
QString WeighListAxleRecordFile(int WeighingId, const QDateTime &PassDate, int Pass, const QString &Root = QString());

// What the operator is told when the export of a weighing to the export folder wrote
// no file, in the station's language.
QString WeighingExportFailedText(const QString &TicketNumber, const QString &Folder);

// Opens the edit window of a stored weighing over the list instead of this library's
// own (tests); true when it was saved.
extern TTestSeam<bool(QWidget *Owner, int WeighingId)> WeighListEditHook;

// The one open weighing list, or null.
extern TFormWeighList *FormWeighList;

// What the menu command and the weighing window's label do: checks the list right,
// then creates the window once and shows it maximised.
void OpenWeighListWindow(QWidget *Owner, bool MassUpdate, TWeightOpt *Options);
