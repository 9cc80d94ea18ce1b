#pragma once
// The boiler-house part of an environmental-fee statement: its community and the
// fixed boiler kinds in their five groups, each row edited in TFormWasteSprBoilerLine;
// and the engine part (frmTransportSpr.h) alike. The window changes the part it is
// given; the statement window hands it a working copy and keeps it only on OK.
#include <QPointer>

#include "waste/EnvSprWidgets.h"
#include "waste/uWasteSprEnvPayment.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TWeightOpt;

class TFormBoilerSpr : public TSprDialog
{
    Q_OBJECT
public:
    TFormBoilerSpr(QWidget *Owner, TWasteSprBoiler &Part, TWeightOpt *Options);
    ~TFormBoilerSpr() override;

    QLineEdit *edtPlaceCommunity1 = nullptr;
    QTreeWidget *lvBoilerLines = nullptr;
    QLabel *lblWastePaymentSum = nullptr;
    QPushButton *SpeedButton3 = nullptr;
    QPushButton *BitBtn5 = nullptr;

    void actBoilerEditExecute();
    void AkcPreviewExecute();

protected:
    bool OnOk() override;

private:
    void RefreshBoilerLines();
    void StoreHeader();
    TWasteSprBoiler &m_part;
    TWeightOpt *m_options;
};

class TFormWasteSprBoilerLine : public TSprDialog
{
    Q_OBJECT
public:
    TFormWasteSprBoilerLine(QWidget *Owner, TWasteSprBoilerLine &Row, TWeightOpt *Options);
    ~TFormWasteSprBoilerLine() override;

    QPlainTextEdit *MemoBoilerName = nullptr;
    QSpinBox *seBoilerNbr = nullptr;
    TDecimalSpinBox *seFuelUsed = nullptr;
    TDecimalSpinBox *sePaymentOne = nullptr;
    QComboBox *cmbPaymentType = nullptr;

protected:
    bool OnOk() override;

private:
    TWasteSprBoilerLine &m_row;
};

extern QPointer<TFormBoilerSpr> FormBoilerSpr;
extern QPointer<TFormWasteSprBoilerLine> FormWasteSprBoilerLine;
