#pragma once
// The stored-waste part of an environmental-fee statement: the place of use, its
// landfill decisions and activity permits (from the statement-document register),
// the stored waste lines with their fees (each edited in TFormWasteSprProdLine, its
// rate chosen from the fee-rate list).
#include <QPointer>

#include "waste/EnvSprWidgets.h"
#include "waste/uWasteSprEnvPayment.h"

class QLabel;
class QLineEdit;
class TWeightOpt;

class TFormStoredSpr : public TSprDialog
{
    Q_OBJECT
public:
    TFormStoredSpr(QWidget *Owner, TWasteSprStored &Part, TWeightOpt *Options);
    ~TFormStoredSpr() override;

    QLineEdit *edtPlaceName = nullptr;
    QLineEdit *edtPlaceAddress = nullptr;
    QLineEdit *edtPlaceCommunity = nullptr;
    QLineEdit *edtPlaceDistrict = nullptr;
    QTreeWidget *lvInfoLines = nullptr;
    QTreeWidget *lvInfo2Lines = nullptr;
    QTreeWidget *lvWasteLines = nullptr;
    QLabel *lblWastePaymentSum = nullptr;
    QPushButton *BitBtn5 = nullptr;

    void AkcInfAddExecute(int DocType);
    void AkcInfDelExecute(int DocType);
    void AkcWasteAddExecute();
    void AkcWasteEditExecute();
    void AkcWasteDelExecute();
    void AkcWastePriceExecute();
    void actAddressSelExecute();
    void AkcPreviewExecute();

protected:
    bool OnOk() override;

private:
    void RefreshDocs(int DocType);
    void RefreshWasteLines();
    void StoreHeader();
    TWasteSprStored &m_part;
    TWeightOpt *m_options;
};

class TFormWasteSprProdLine : public TSprDialog
{
    Q_OBJECT
public:
    TFormWasteSprProdLine(QWidget *Owner, TWasteSprStoredProd &Line, TWeightOpt *Options);
    ~TFormWasteSprProdLine() override;

    QLineEdit *edtProductCode = nullptr;
    QLineEdit *edtProductName = nullptr; // its "Tag" property holds the product id
    QPushButton *BitBtn1 = nullptr;
    TDecimalSpinBox *seMass = nullptr;
    QSpinBox *seHydroState = nullptr;
    TDecimalSpinBox *seFactorIk = nullptr;
    QSpinBox *seDaysNbr = nullptr;
    TDecimalSpinBox *sePriceOne = nullptr;

    void actProcSelExecute();

protected:
    bool OnOk() override;

private:
    TWasteSprStoredProd &m_line;
    TWeightOpt *m_options;
};

extern QPointer<TFormStoredSpr> FormStoredSpr;
extern QPointer<TFormWasteSprProdLine> FormWasteSprProdLine;

// The place address of a chosen customer: its address, ", " and post code and town.
bool ChooseSprAddress(QWidget *Owner, QLineEdit *Edit, TWeightOpt *Options);
