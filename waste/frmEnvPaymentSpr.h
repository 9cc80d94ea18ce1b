#pragma once
// The environmental-fee statement window: the year and enterprise of one statement,
// the list of its live parts, adding, editing, marking and previewing parts, the
// preview of the whole statement and its save. The statement belongs to the caller
// and is changed in place; nothing reaches the database before "Zapisz sprawozdanie".
#include <QPointer>

#include "waste/EnvSprWidgets.h"
#include "waste/uWasteSprEnvPayment.h"

class QMenu;
class TFrameCmpList;
class TWeightOpt;

class TFormEnvPaymentSpr : public TSprDialog
{
    Q_OBJECT
public:
    TFormEnvPaymentSpr(QWidget *Owner, TWasteSprEnvPayment &Statement, TWeightOpt *Options);
    ~TFormEnvPaymentSpr() override;

    QSpinBox *seYear = nullptr;
    QWidget *PnlCmp = nullptr;
    TFrameCmpList *FrameCmpLst1FormEnvPaymentSpr = nullptr;
    QTreeWidget *lvLines = nullptr;
    QPushButton *btnLineAdd = nullptr;
    QPushButton *btnLineEdit = nullptr;
    QPushButton *btnLineDel = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *BitBtn5 = nullptr;
    QMenu *pmAddList = nullptr;

    void AkcLineStoredAddExecute();
    void AkcLineGasDustAddExecute();
    void AkcLineBoilerAddExecute();
    void AkcLineTransportAddExecute();
    void AkcLineEditExecute();
    void AkcLineDelExecute();
    void AkcLinePreviewExecute();
    void AkcPreviewExecute();

protected:
    bool OnOk() override;

private:
    void RefreshLines();
    void StoreHeader();
    TWasteSprEnvPayment &m_statement;
    TWeightOpt *m_options;
};

extern QPointer<TFormEnvPaymentSpr> FormEnvPaymentSpr;

// The part windows on a part: true when the operator confirmed (the part changed).
bool EditSprStored(QWidget *Owner, TWasteSprStored &Part, TWeightOpt *Options);
bool EditSprDustGas(QWidget *Owner, TWasteSprDustGas &Part, TWeightOpt *Options);
bool EditSprBoiler(QWidget *Owner, TWasteSprBoiler &Part, TWeightOpt *Options);
bool EditSprTransport(QWidget *Owner, TWasteSprTransport &Part, TWeightOpt *Options);

// The environmental-fee kind of the statement list, and the fee-rate list of the
// menu: registered by the waste windows at start-up.
void RegisterEnvPaymentWindows();
