#pragma once
// "Pozycja procesu": one source line of a stock process: the mass taken into the
// process and its losses (in the station's unit and in percent), and after how many
// days the result is booked. OK writes the line back.
//
// At most one exists (FormStockProcessLine); shown modally; frees itself when closed.
#include <QDialog>
#include <QPointer>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDecimalSpinBox;
class TEnterChain;
class TStoreProcessItem;
class TWeightOpt;

class TFormStockProcessLine : public QDialog
{
    Q_OBJECT
public:
    TFormStockProcessLine(QWidget *Owner, TStoreProcessItem *Line, TWeightOpt *Options);
    ~TFormStockProcessLine() override;

    QLabel *lblProductCaption;
    QLineEdit *edtProductName;
    TDecimalSpinBox *seMass, *seMassMinusKg, *seMassMinusPercent;
    QSpinBox *seDays;
    QPushButton *BtnOk, *BtnCancel;
    QAction *actOk, *actCancel;

    void actOkExecute();

private:
    TStoreProcessItem *m_line;
    TWeightOpt *m_options;
    TEnterChain *m_enter;
};

extern QPointer<TFormStockProcessLine> FormStockProcessLine;
