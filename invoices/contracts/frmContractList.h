#pragma once
// "Lista umów i decyzji": the register of contracts with customers and waste decisions.
// Searches them by product, customer and number, opens the editor to add, change or
// delete one (rights of category 18), and starts the data export, the contract report
// and the spreadsheet of contract lines. The grids stay empty until "Szukaj".
//
// At most one exists (FormContractList); shown modally; frees itself when closed.
#include <QDialog>
#include <QPointer>

#include <memory>

#include "core/vykTypes.h"

class QAction;
class QLineEdit;
class QTabWidget;
class QTableView;
class QToolBar;
class TFormStorage;
class TGridSaveColumnHelper;
class TWeightOpt;

class TFormContractList : public QDialog
{
    Q_OBJECT
public:
    TFormContractList(QWidget *Owner, TWeightOpt *Options);
    ~TFormContractList() override;

    QToolBar *ToolBar;
    QLineEdit *edtProduct, *edtCustomer, *edtNbr;
    QTabWidget *pcList;
    QWidget *tsContracts, *tsWaste;
    QTableView *gridContract, *GridWasteList;
    QAction *actClose, *actFirst, *actPrevious, *actNext, *actLast, *actAddContract, *actEditContract,
        *actDelContract, *actExport, *actReport, *actSummary, *actSearch, *actProductChoose, *actProductClear,
        *actCustomerChoose, *actCustomerClear;

    void actSearchExecute();
    void actAddContractExecute();
    void actEditContractExecute();
    void actDelContractExecute();
    void actExportExecute();
    void actReportExecute();
    void actSummaryExecute();
    void actProductChooseExecute();
    void actProductClearExecute();
    void actCustomerChooseExecute();
    void actCustomerClearExecute();
    bool DecisionsPage() const;
    // The ID_UMOWY of the active grid's current row, 0 without one.
    int CurrentId() const;

    TInvoiceAddress CustomerFilter;
    TSimpleItem ProductFilter;

private:
    QTableView *activeGrid() const;
    void moveTo(int Row);
    static void tellFailure(const QString &What, const QString &Reason);

    TWeightOpt *m_options;
    bool m_canAdd = true, m_canEdit = true, m_canDelete = true;
    TFormStorage *m_storage = nullptr;
    std::unique_ptr<TGridSaveColumnHelper> m_columns, m_wasteColumns;
};

extern QPointer<TFormContractList> FormContractList;
