#pragma once
// "Umowa / decyzja": edits one agreement in place - a contract with a customer
// (customer, payment, weighing type, dictionary entries, priced lines) or a waste
// decision (two limits with their periods, activity, recovery and disposal process,
// lines without prices, joint limits over several lines) - with its attached files, and
// stores it through the contract data module. Nothing reaches the database before
// "Zapisz"; removals only mark items deleted.
//
// At most one exists (FormContract); shown modally; frees itself when closed. Modal
// result OK after a successful store.
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

#include "invoices/contracts/ContractHooks.h"
#include "core/widgets/vykDecimalSpinBox.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TContractItem;
class TContractLineGroup;
class TContractLineItem;
class TFrmWgtType;
class TWeightOpt;

class TFormContract : public QDialog
{
    Q_OBJECT
public:
    TFormContract(QWidget *Owner, TWeightOpt *Options, TContractItem *Contract);
    ~TFormContract() override;

    QLineEdit *edtNbr;
    QDateEdit *dtpDateStart, *dtpDateStop;
    QCheckBox *chbNoEndDates;
    QPlainTextEdit *memoDescription;
    QTabWidget *pcMain;
    QWidget *tsBasic, *tsFiles, *tsStores, *tsOther;
    QStackedWidget *pcSub;
    QWidget *tsCustomer, *tsDecision;
    // the contract's page
    QPlainTextEdit *MemoCustomer;
    QLabel *lblCustomer, *lblTab3, *lblDays, *lblTab4;
    QComboBox *cmbPaymentType;
    QSpinBox *seDays;
    QWidget *pnlWgtType;
    TFrmWgtType *FrmWgtType = nullptr;
    QLineEdit *edtTab3Value, *edtTab4;
    // the decision's page
    TDecimalSpinBox *seLimit, *seLimit2;
    QLabel *lblLimitUnit, *lblLimitUnit2;
    QComboBox *cmbLimitType, *cmbLimitType2, *cmbOd, *cmbUn;
    QCheckBox *chbW, *chbZb, *chbOd, *chbUn, *chbOk;
    // lines and files
    QTreeWidget *lvContractLine, *lvFiles;
    QPushButton *btnOk, *btnCancel, *btnCustomerChange;
    QAction *actOk, *actCancel, *actLineAdd, *actLineEdit, *actLineDel, *actGroupAdd, *actFileAdd, *actFileOpen,
        *actFileDel, *actCustomerChange, *actCustomerClear, *actTab3Change, *actTab3Clear, *actTab4Select,
        *actTab4Clear;

    void RefreshLines(int SelectProductId);
    void RefreshFiles();
    void actOkExecute();
    void actLineAddExecute();
    void actLineEditExecute();
    void actLineDelExecute();
    void actGroupAddExecute();
    void actFileAddExecute();
    void actFileOpenExecute();
    void actFileDelExecute();
    void actCustomerChangeExecute();
    void actCustomerClearExecute();
    void actTab3ChangeExecute();
    void actTab3ClearExecute();
    void actTab4SelectExecute();
    void actTab4ClearExecute();
    bool CheckContractFolder() const;
    bool CanEdit() const { return m_canEdit; }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void buildLayout();
    void loadValues();
    void applyRights();
    void showCustomer();
    void addLineRow(TContractLineItem *Line);
    void addGroupRow(TContractLineGroup *Group);
    void activityClicked(QCheckBox *Box);
    void processChosen(bool Recovery);
    // The selected row's line, or its group for a joint-limit row.
    TContractLineItem *selectedLine() const;
    TContractLineGroup *selectedGroupRow() const;

    TContractItem *m_contract;
    TWeightOpt *m_options;
    TContractProcessCatalogues m_catalogues;
    // The fields Enter walks, in order, ending at "Zapisz".
    QList<QWidget *> m_enterChain;
    bool m_priceColumns = true;
    bool m_canEdit = true;
    bool m_busy = false;
};

extern QPointer<TFormContract> FormContract;
// Chooses the file "Dodaj plik" attaches (a file dialog; tests put their own).
std::function<QString(QWidget *)> &ContractFileChooser();
