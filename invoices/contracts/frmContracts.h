#pragma once
// "Lista umów": picks one contract with a customer or one decision (by the item's
// decision mode, Flag) for the contract report. The item carries the preselected
// agreement's id and number; on OK it holds the chosen ID_UMOWY and NR_UMOWY.
//
// At most one exists (FormContracts); shown modally; frees itself when closed.
#include <QDialog>
#include <QPointer>

class QAction;
class QTabWidget;
class QTableView;
class TFormStorage;
class TGridSaveColumnHelper;
class TSimpleItem;
class TWeightOpt;

class TFormContracts : public QDialog
{
    Q_OBJECT
public:
    TFormContracts(QWidget *Owner, TSimpleItem *Item, TWeightOpt *Options);
    ~TFormContracts() override;

    QTabWidget *pcList;
    QTableView *gridContracts, *gridWaste;
    QAction *actOk, *actCancel, *actClose, *actFirst, *actPrevious, *actNext, *actLast, *actExport;

    void actOkExecute();

private:
    QTableView *activeGrid() const;
    void moveTo(int Row);

    TSimpleItem *m_item;
    TWeightOpt *m_options;
    TFormStorage *m_storage = nullptr;
};

extern QPointer<TFormContracts> FormContracts;
