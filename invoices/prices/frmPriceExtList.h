#pragma once
// "Lista cen dla ważeń": the weighings given a price of their own, by product,
// customer and date range (the last six days when the window opens); edits and
// deletes such prices (a failed save or delete is said) and exports the list.
//
// At most one exists (FormPriceExtList); shown modally; frees itself when closed.

#include <QDialog>
#include <QPointer>

#include <memory>

class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QToolBar;
class TFormStorage;
class TGridSaveColumnHelper;
class TModuleWeighList;
class TWeightOpt;

class TFormPriceExtList : public QDialog
{
    Q_OBJECT
public:
    TFormPriceExtList(QWidget *Owner, TWeightOpt *Options, TModuleWeighList *Module);
    ~TFormPriceExtList() override;

    QLabel *lblProduct, *lblBuyer;
    QLineEdit *edtProduct, *edtBuyer;
    QDateEdit *DT_From, *DT_To;
    QTableView *gridPriceExt;
    QToolBar *ToolBar;
    QAction *actClose, *actFirst, *actPrevious, *actNext, *actLast, *actEditPrice, *actDelPrice, *actExport,
        *actSearch, *actProductForm, *actProcuctCancel, *actCustomerForm, *actCustomerCancel;

    void actSearchExecute();
    void actEditPriceExecute();
    void actDelPriceExecute();
    void actExportExecute();
    void actProductFormExecute();
    void actCustomerFormExecute();

private:
    int currentWeighing() const;
    void moveTo(int Row);

    TWeightOpt *m_options;
    TModuleWeighList *m_module;
    TFormStorage *m_storage = nullptr;
    std::unique_ptr<TGridSaveColumnHelper> m_columns;
};

extern QPointer<TFormPriceExtList> FormPriceExtList;
