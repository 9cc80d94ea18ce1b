#pragma once
// "Dowód wpłaty KP" / "Dowód wypłaty KW": the slip editor. The station's enterprise
// (read only), the counterparty (typed, or a customer from the dictionary), the number
// (a new slip is offered the next one of its kind), the payment type and days (with
// the extended layout), the lines with their total, and printing after the save. OK
// checks the slip, stores it through ModuleKp and closes; a refusal is a warning that
// leaves the window open, and so is a save the database refused.
//
// The slip belongs to the opener and is changed in place (also when the operator
// cancels after editing lines). At most one exists (FormKpDetail); shown modally;
// frees itself when closed.

#include <QDialog>
#include <QPointer>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class TItemKpData;
class TWeightOpt;

class TFormKpDetail : public QDialog
{
    Q_OBJECT
public:
    TFormKpDetail(QWidget *Owner, TWeightOpt *Options, TItemKpData *Kp);
    ~TFormKpDetail() override;

    QPlainTextEdit *MemoSeller, *MemoBuyer;
    QLabel *lblHeader, *lblBuyer, *lblPaymentSum, *lblDays, *lblPaymentType;
    QLineEdit *edtKpNbr;
    QComboBox *cmbPaymentType;
    QSpinBox *seDays;
    QTreeWidget *lvKpLines;
    QCheckBox *chbPrintAfterSave;
    QPushButton *BtnOk, *BtnCancel, *BtnBuyerChange, *BtnLineAdd, *BtnLineEdit, *BtnLineDel;
    QAction *actOk, *actCancel, *actBuyerChange, *actLineAdd, *actLineEdit, *actLineDel;

    void RefreshLines();
    void UpdateSum();
    void ReadForm();
    void actOkExecute();
    void actBuyerChangeExecute();
    void actLineAddExecute();
    void actLineEditExecute();
    void actLineDelExecute();

private:
    class TItemKpLine *SelectedLine() const;
    bool Extended() const;

    TItemKpData *m_kp;
    TWeightOpt *m_options;
    // The issuer shown is the enterprise's record as it stands (a new slip): the save
    // takes the record as it stands then.
    bool m_sellerFromEnterprise = false;
};

extern QPointer<TFormKpDetail> FormKpDetail;
