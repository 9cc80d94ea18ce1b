#pragma once
// "Lista kwitów KP/KW": stored KP and KW slips by date range, number, counterparty and
// kind, with the total of the listed slips (summed by the database); adds, edits and
// deletes slips (by the user's rights of category 20), previews, prints and exports
// them. Nothing is listed until the first search; the list's transaction stays open
// while the window shows.
//
// At most one exists (FormKpList); shown modally; frees itself when closed.

#include <QDialog>
#include <QPointer>

#include <memory>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QToolBar;
class TFormStorage;
class TGridSaveColumnHelper;
class TWeightOpt;

class TFormKpList : public QDialog
{
    Q_OBJECT
public:
    TFormKpList(QWidget *Owner, TWeightOpt *Options);
    ~TFormKpList() override;

    QDateEdit *dtpDateStart, *dtpDateStop;
    QLineEdit *edtNbr, *edtCustomer;
    QComboBox *cmbKpType;
    QTableView *gridKp;
    QLabel *lblSumValue;
    QToolBar *ToolBar;
    QAction *actClose, *actFirst, *actPrevious, *actNext, *actLast, *actKpAdd, *actKwAdd, *actEdit, *actKpDel,
        *actKpExport, *actKpPreview, *actKpPrint, *actKpSearch, *actCustomerSearch, *actCustomerCancel;

    void actKpSearchExecute();
    void actKpAddExecute() { addSlip(0); }
    void actKwAddExecute() { addSlip(1); }
    void actEditExecute();
    void actKpDelExecute();
    void actKpPreviewExecute() { printSlip(false); }
    void actKpPrintExecute() { printSlip(true); }
    void actKpExportExecute();
    void actCustomerSearchExecute();
    void actCustomerCancelExecute();
    // The ID of the grid's current row, 0 without one.
    int CurrentId() const;

private:
    void addSlip(int Kind);
    void printSlip(bool Print);
    // True for a slip id above 0; otherwise the operator is asked to choose one.
    bool slipChosen(int Id) const;
    void moveTo(int Row);

    TWeightOpt *m_options;
    int m_selectId = 0;
    TFormStorage *m_storage = nullptr;
    std::unique_ptr<TGridSaveColumnHelper> m_columns;
};

extern QPointer<TFormKpList> FormKpList;

// The new slip of the list's "Dodaj KP"/"Dodaj KW": the station's enterprise as the
// issuer, the kind, the station's current currency.
void FillNewKp(class TItemKpData &Kp, int Kind, TWeightOpt *Options);
