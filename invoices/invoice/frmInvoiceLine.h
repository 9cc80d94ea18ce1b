#pragma once
// "Pozycja faktury": one invoice line: product, code, PKWiU, marking, unit, quantity,
// net and gross unit price (each follows the other through the VAT rate), VAT rate and
// kind, discount; the product fields can be filled from the product dictionary. OK
// writes the line back (a name and a unit are required). Enter moves along the fields
// and ends at OK; Enter and Esc typed into a field close nothing.
//
// At most one exists (FormInvoiceLine); shown modally; frees itself when closed.

#include <QDialog>
#include <QLocale>
#include <QPointer>

#include <functional>

#include "core/widgets/vykDecimalSpinBox.h"
#include "dictionaries/cManagerDictionary.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TInvoiceLine;
class TWeightOpt;

class TFormInvoiceLine : public QDialog
{
    Q_OBJECT
public:
    TFormInvoiceLine(QWidget *Owner, TInvoiceLine *Line, TWeightOpt *Options);
    ~TFormInvoiceLine() override;

    QLineEdit *edtProductCode, *edtProductName, *edtProductOzn, *edtProductPKWIU;
    QComboBox *cmbJm, *cmbVatType;
    TDecimalSpinBox *seAmount, *sePrice, *sePriceGross;
    QSpinBox *seVat, *seDiscount;
    QPushButton *BitBtn1, *BtnOK, *BtnCancel;
    QAction *actProductChoose, *actOk, *actCancel;

    void actOkExecute();
    void actCancelExecute();
    void actProductChooseExecute();
    void cmbJmChange();
    void cmbVatTypeChange();
    void seVatChange();
    void UpdateGrossPrice();
    void UpdateNetPrice();

    // The product picker; tests and stations without the dictionary window replace it
    // (item in, item out; true on OK).
    static std::function<bool(QWidget *Owner, TWeightOpt *Options, class TSimpleItem &Item)> &ProductPicker();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    int SelectedUnit() const; // -1 without one
    void SetPrice(TDecimalSpinBox *Edit, const TDecimal &Value);

    TInvoiceLine *m_line;
    TWeightOpt *m_options;
    TDictionaryItems m_units;
    QList<QWidget *> m_order;
    bool m_settingPrice = false;
};

extern QPointer<TFormInvoiceLine> FormInvoiceLine;

