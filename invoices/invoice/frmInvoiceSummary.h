#pragma once
// "Faktury": the invoice window. Its page "Lista faktur" lists the stored invoices of a
// period and starts every invoice operation (a new VAT or RR invoice, a correction,
// editing, deleting, the export of the list, previews and prints of an invoice, its
// duplicate and its weighings, the invoice report, the VAT register and the invoice tax
// file). Its page "Faktura zbiorcza" lists a customer's weighings of a period, lets the
// operator tick them and issues one invoice for them through the invoice editor.
//
// At most one exists (FormInvoiceSummary), shown modally; it frees itself when closed.

#include <QDialog>
#include <QList>
#include <QPointer>

#include <memory>

#include "core/vykTypes.h"
#include "weighlist/modWeighList.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimeEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TFormStorage;
class TGridSaveColumnHelper;
class TInvoice;
class TWeightOpt;

class TFormInvoiceSummary : public QDialog
{
    Q_OBJECT
public:
    // Page 2 shows "Faktura zbiorcza", any other value "Lista faktur".
    TFormInvoiceSummary(QWidget *Owner, int Page, TWeightOpt *Options);
    ~TFormInvoiceSummary() override;

    // The one window: opened modally when none is open (raised otherwise). The
    // collective invoice starts from the weighings WeighingIds (TakeWeighings).
    static void ShowModal(QWidget *Owner, int Page, TWeightOpt *Options, const QList<int> &WeighingIds = {});
    // The collective invoice of the chosen weighings: their customer (the first one's
    // that has a customer), a period from the first day of the earliest of them, the
    // search run, and only the chosen ones that are not invoiced ticked. False when
    // none of them has a customer.
    bool TakeWeighings(const QList<int> &WeighingIds);

    QTabWidget *pcPages;
    QWidget *tsInvoiceList, *tsCollective;
    // List page.
    QToolBar *tbInvoice;
    QGroupBox *grpCriteria;
    QDateEdit *dtpDateStart, *dtpDateStop;
    QLineEdit *edtInvoiceNr, *edtBuyer;
    QCheckBox *chbDocWithCorrection;
    QPushButton *BtnFind;
    QTableView *gridInvoice;
    QMenu *pmPreview, *pmPrint;
    // Collective page.
    QDateEdit *DT_From, *DT_To;
    QTimeEdit *DTH_From, *DTH_To;
    QLineEdit *EdtCustomer, *edtProduct;
    QPushButton *btnSearch, *btnFVCreate, *btnRRCreate, *Button3;
    QTreeWidget *lvWeighings;
    QCheckBox *chbAllItems;
    QComboBox *cmbGrouping;

    QAction *actClose, *actFirst, *actPrevious, *actNext, *actLast, *actInvoiceAdd, *actInvoiceAddRR,
        *actInvoiceCorAdd, *actInvoiceEdit, *actInvoiceDel, *actInvoiceExport, *actPreview, *actPrint,
        *AkcInvoiceReport, *actEwidencjaVAT, *actCreateJPK, *actInvoiceSearch, *actCustomerSearch,
        *actCustomerCancel, *actInvoicePreview, *actPreviewDuplicate, *actInvoiceWgtPreview, *actInvoicePrint,
        *actPrintDuplicate, *actInvoiceWgtPrint, *actCustomerChoose, *actCustomerClear, *actProductChoose,
        *actProductClear, *actWeightSearch, *actFVCreate, *actRRCreate;

    // The search invoice: the list filter's buyer and the last number searched.
    TInvoice &SearchInvoice() { return *m_search; }
    const QList<TSimpleItem> &ChosenProducts() const { return m_products; }
    const QList<TItemWeighingInvoice> &FoundWeighings() const { return m_found; }
    int SortColumn() const { return m_sortColumn; }
    bool SortDescending() const { return m_sortDescending; }
    // The weighing a row of lvWeighings stands for.
    const TItemWeighingInvoice *WeighingOfRow(const QTreeWidgetItem *Item) const;

    // Document kind 0 VAT, 1 RR.
    void IssueCollectiveInvoice(int DocKind);
    void ShowBuyerName();
    // The grouping handed to the data module for a position of cmbGrouping: 0 none,
    // else the position of the chosen dictionary among all of them (1 for table 2).
    int GroupingOfIndex(int Index) const;

    void actInvoiceSearchExecute();
    void actCustomerSearchExecute();
    void actCustomerCancelExecute();
    void actInvoiceAddExecute();
    void actInvoiceAddRRExecute();
    void actInvoiceCorAddExecute();
    void actInvoiceEditExecute();
    void actInvoiceDelExecute();
    void actInvoiceExportExecute();
    void actInvoicePreviewExecute();
    void actPreviewDuplicateExecute();
    void actInvoicePrintExecute();
    void actPrintDuplicateExecute();
    void actInvoiceWgtPreviewExecute();
    void actInvoiceWgtPrintExecute();
    void AkcInvoiceReportExecute();
    void actEwidencjaVATExecute();
    void actCreateJPKExecute();
    void actCustomerChooseExecute();
    void actCustomerClearExecute();
    void actProductChooseExecute();
    void actProductClearExecute();
    void actWeightSearchExecute();
    void lvWeighingsColumnClick(int Column);
    void lvWeighingsItemChecked(QTreeWidgetItem *Item);
    void chbAllItemsClick();

    // The current row's invoice id (0 when the list is closed or has no current row).
    int CurrentInvoiceId() const;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void buildListPage();
    void buildCollectivePage();
    void applyRights();
    QList<int> usedTables() const;
    TDateTime periodStart() const;
    TDateTime periodEnd() const;
    void clearWeighings();
    void moveRow(int Delta);
    void newInvoice(int DocKind);
    bool editInvoice(TInvoice &Invoice, bool Correction);
    void printInvoice(bool Preview, bool Duplicate);
    void printWeighings(bool Preview);
    void tellPrintResult(int Result);
    QVariant currentValue(const char *Field) const;

    TWeightOpt *m_options;
    std::unique_ptr<TInvoice> m_search;
    QList<TSimpleItem> m_products;
    QList<TItemWeighingInvoice> m_found;
    int m_sortColumn = -1;
    bool m_sortDescending = false;
    bool m_shown = false;
    bool m_filling = false;
    TFormStorage *m_storage = nullptr;
    std::unique_ptr<TGridSaveColumnHelper> m_columns;
};

extern QPointer<TFormInvoiceSummary> FormInvoiceSummary;
