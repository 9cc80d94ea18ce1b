/*
 * Both dialogs hold references to data owned by the caller, the first to a whole transport part
 * and the second to a single row, so neither keeps a copy of its own.
 */
#pragma once
// The combustion-engine part of an environmental-fee statement: the fixed fuels of
// the 32 engine categories, each row's use and rate edited in
// TFormWasteSprTransportLine.
#include <QPointer>

#include "waste/EnvSprWidgets.h"
#include "waste/uWasteSprEnvPayment.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TWeightOpt;

class TFormTransportSpr : public TSprDialog
{
    Q_OBJECT
public:
    TFormTransportSpr(QWidget *Owner, TWasteSprTransport &Part, TWeightOpt *Options);
    ~TFormTransportSpr() override;

    QTreeWidget *lvTransportLines = nullptr;
    QLabel *lblWastePaymentSum = nullptr;
    QPushButton *SpeedButton3 = nullptr;
    QPushButton *BitBtn5 = nullptr;

    void actTransportEditExecute();
    void AkcPreviewExecute();

private:
    void RefreshTransportLines();
    TWasteSprTransport &m_part;
    TWeightOpt *m_options;
};

class TFormWasteSprTransportLine : public TSprDialog
{
    Q_OBJECT
public:
    TFormWasteSprTransportLine(QWidget *Owner, const QString &CategoryText, TWasteSprTransportLine &Row,
                               TWeightOpt *Options);
    ~TFormWasteSprTransportLine() override;

    QPlainTextEdit *MemoMotorName = nullptr;
    QLineEdit *edtFuel = nullptr;
    TDecimalSpinBox *seFuelUsed = nullptr;
    TDecimalSpinBox *sePaymentOne = nullptr;

protected:
    bool OnOk() override;

private:
    // Refers to the caller's row, which must stay at the same address while this window exists; a
    // container that moves its rows would leave the reference dangling.
    TWasteSprTransportLine &m_row;
};

// A QPointer turns null when its window is destroyed, so test it before use.
extern QPointer<TFormTransportSpr> FormTransportSpr;
extern QPointer<TFormWasteSprTransportLine> FormWasteSprTransportLine;
