#pragma once
// "Pozycja umowy / decyzji": edits one line of an agreement (product, limits and their
// period, price per mass unit or per piece, VAT, discount, currency), or in joint-limit
// mode only the limit and period of a group of lines. A decision's line has no price.
// The caller passes a copy of the line and takes it over on OK.
//
// At most one exists (FormContractLine); shown modally; frees itself when closed.
#include <QDialog>
#include <QPointer>
#include <QWidgetList>

#include "core/widgets/vykDecimalSpinBox.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;
class TContractLineItem;
class TWeightOpt;

class TFormContractLine : public QDialog
{
    Q_OBJECT
public:
    TFormContractLine(QWidget *Owner, TContractLineItem *Line, bool JointLimitMode, bool DecisionMode,
                      TWeightOpt *Options);
    ~TFormContractLine() override;

    QLineEdit *edtCode, *edtName;
    QPushButton *btnChoose;
    TDecimalSpinBox *seLimitFrom, *seLimitTo, *sePrice;
    QComboBox *cmbLimitType, *cmbCurrency, *cmbVatType;
    QRadioButton *rbKg, *rbPcs;
    QSpinBox *seVat, *seDiscount;
    QWidget *pnlProduct, *pnlPrice;
    QPushButton *btnOk, *btnCancel;
    QAction *actOk, *actCancel, *actProductChoose;

    void actOkExecute();
    void actProductChooseExecute();
    void FillLimitTypes();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void done(int Result) override;

private:
    bool pricePerTonne() const;

    TContractLineItem *m_line;
    bool m_joint, m_decision;
    TWeightOpt *m_options;
    QWidgetList m_order;
};

extern QPointer<TFormContractLine> FormContractLine;
