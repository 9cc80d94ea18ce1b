#pragma once
// "Operacje magazynowe": a stock operation entered by hand: a receipt into or an issue
// out of the chosen store, or a transfer to another store (the destination is asked
// for transfers only). The mass is typed in the station's unit and booked in kg. With
// "Nie zamykaj okna po zatwierdzeniu operacji" the dialog stays open for the next
// operation. A refused or failed operation is told and nothing typed is lost.
//
// At most one exists (FormStockManualOp); shown modally; frees itself when closed.
#include <QDialog>
#include <QPointer>

#include "core/decimal/Decimal.h"
#include "stock/store/modStore.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class TDecimalSpinBox;
class TEnterChain;
class TWeightOpt;

class TFormStockManualOp : public QDialog
{
    Q_OBJECT
public:
    TFormStockManualOp(QWidget *Owner, const TDecimal &MassKg, const QString &ProductName, int WeighingId,
                       int OperationType, int ProductId, int DestStoreId, int SourceStoreId, TWeightOpt *Options);
    ~TFormStockManualOp() override;

    QComboBox *cmbStoresSource, *cmbOperTypes, *cmbStoresDest;
    QLineEdit *edtProduct, *edtNote;
    QLabel *lblProduct, *lblUnit, *lblStoresDest;
    TDecimalSpinBox *edtMass;
    QDateEdit *dtpDateOper;
    QTimeEdit *dtpTimeOper;
    QCheckBox *chbDontClose;
    QPushButton *BtnChange, *BtnOk, *BtnCancel;
    QAction *AkcProductChoose, *AkcOk, *AkcCancel;

    int ProductId() const;
    int SourceStoreId() const { return m_sourceId; }
    int DestStoreId() const { return m_destId; }
    int OperationType() const { return m_typeId; }
    // The id of the last operation booked (0 before one).
    int LastOperationId() const { return m_lastId; }

    void cmbOperTypesChange();
    void cmbStoresSourceChange();
    void cmbStoresDestChange();
    void AkcProductChooseExecute();
    bool IsValid();
    void AkcOkExecute();

private:
    TWeightOpt *m_options;
    TSimpleStoreList m_stores, m_types;
    int m_sourceId = -1, m_destId = -1, m_typeId = -1;
    int m_weighingId;
    int m_lastId = 0;
    TEnterChain *m_enter;
};

extern QPointer<TFormStockManualOp> FormStockManualOp;
