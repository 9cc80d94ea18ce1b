#pragma once
// "Umowy lub decyzje - raport": asks for the year, the month and, optionally, one
// agreement (chosen in the contract picker, "Lista umów"), and produces the contract
// report through the contract data module.
//
// At most one exists (FormContractReport); shown modally; frees itself when closed.
#include <QDialog>
#include <QPointer>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class TWeightOpt;

class TFormContractReport : public QDialog
{
    Q_OBJECT
public:
    TFormContractReport(QWidget *Owner, bool DecisionMode, TWeightOpt *Options);
    ~TFormContractReport() override;

    QSpinBox *seYear;
    QCheckBox *chbAllYears;
    QComboBox *cmbMonth;
    QLineEdit *edtContract;
    QAction *actGenerate, *actClose, *actContractChoose, *actContractClear;

    void actGenerateExecute();
    void actContractChooseExecute();
    void actContractClearExecute();
    // The request the window makes of its fields.
    class TReportContractData Request() const;

private:
    bool m_decision;
    TWeightOpt *m_options;
};

extern QPointer<TFormContractReport> FormContractReport;
