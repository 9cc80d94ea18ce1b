#pragma once
// "Procesy magazynowe": the document of one stock process: source products taken out
// of their stores (the lines, each with its losses) become a result product received
// into a destination store, under a recovery (R) or disposal (D) process. The window
// shows the waste activities the process is (W, Od, Un) and, informing only, the
// contracts' mass limits for it. OK stores the process records, the result operation
// and one issue per line in one transaction: every line booked, or nothing at all
// (a refused line or a previous operation that cannot be removed rolls it all back and
// says why). "Usuń proces" marks both process records deleted.
//
// At most one exists (FormStockProcess); shown modally; frees itself when closed. The
// two sides belong to the caller.
#include <QDateTime>
#include <QDialog>
#include <QPointer>

#include "stock/store/StockProcessHooks.h"
#include "stock/store/modStore.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class QToolButton;
class QTreeWidget;
class TEnterChain;
class TStoreProcess;
class TWeightOpt;

class TFormStockProcess : public QDialog
{
    Q_OBJECT
public:
    TFormStockProcess(QWidget *Owner, TStoreProcess *Source, TStoreProcess *Result, TWeightOpt *Options);
    ~TFormStockProcess() override;

    QTabWidget *pcProcess;
    QWidget *tabData, *tabInfo;
    QDateEdit *dtpDateOper;
    QTimeEdit *dtpTimeOper;
    QComboBox *cmbStoresDest, *cmbProcess;
    QLabel *lblProduct, *lblMassSum;
    QLineEdit *edtProduct, *edtNote;
    QPushButton *BtnChange, *btnLineEdit, *BtnDelProcess, *BtnOk, *BtnCancel;
    QToolButton *BtnRefreshStores, *BtnRefreshProcess;
    QTreeWidget *lvInfos, *lvItems;
    QCheckBox *ChBoxW, *ChBoxZb, *ChBoxOd, *ChBoxUn, *ChBoxOk;
    QAction *AkcOk, *AkcCancel, *AkcProductChoose, *AkcItemEdit, *actDelProcessAll, *actRefreshStores,
        *actRefreshProcess;

    int DestStoreId() const;
    int DestProductId() const;
    // The chosen process: its recovery and disposal ids (0 for none).
    int RecoveryId() const;
    int DisposalId() const;
    // The larger result of the two limit checks (0 when none ran).
    int LimitState() const { return m_limitState; }
    bool CanDelete() const { return m_canDelete; }

    void FillStores(int StoreId);
    void FillProcesses(int RecoveryId, int DisposalId);
    void FillLines();
    void UpdateChecksAndLimits();
    bool ValidateInput();
    void AkcOkExecute();
    void AkcProductChooseExecute();
    void AkcItemEditExecute();
    void actDelProcessAllExecute();

protected:
    // Esc closes nothing here: the document is left with "Anuluj" only.
    void keyPressEvent(QKeyEvent *Event) override;

private:
    QDateTime processDate() const;
    TStoreProcess *m_source, *m_result;
    TWeightOpt *m_options;
    TSimpleStoreList m_stores;
    TStockProcessCatalogues m_catalogues;
    bool m_haveCatalogues = false;
    bool m_narrowStores = false;    // the contracts narrow the destination stores
    bool m_narrowProcesses = false; // and the processes, until "Pokaż wszystkie"
    bool m_canDelete = false;
    int m_limitState = 0;
    TEnterChain *m_enter;
};

extern QPointer<TFormStockProcess> FormStockProcess;
