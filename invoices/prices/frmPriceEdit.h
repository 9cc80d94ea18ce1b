#pragma once
// "CENA": the price of one weighing of its own (a price exception): the net price in
// the station's mass unit and the VAT rate. OK writes the price per kilogram and the
// rate into the record; the caller stores them.
//
// At most one exists (FormPriceEdit); shown modally; frees itself when closed.

#include <QDialog>
#include <QList>
#include <QPointer>

#include "core/widgets/vykDecimalSpinBox.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TItemPrice;
class TWeightOpt;

class TFormPriceEdit : public QDialog
{
    Q_OBJECT
public:
    TFormPriceEdit(QWidget *Owner, TWeightOpt *Options, TItemPrice *Price, const QString &Info);
    ~TFormPriceEdit() override;

    QLabel *LblCode, *lblUnit3, *lblAdditionalInfo;
    QLineEdit *edtProduct;
    TDecimalSpinBox *sePriceNet;
    QSpinBox *seVatPercent;
    QPushButton *BtnOk, *BtnCancel;
    QAction *AkcOk, *AkcCancel;

    void AkcOkExecute();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TItemPrice *m_price;
    TWeightOpt *m_options;
    QList<QWidget *> m_order;
};

extern QPointer<TFormPriceEdit> FormPriceEdit;

// The keys of a price editor's fields, from its event filter: Enter moves the focus
// along Order to the next field that can take it and, on the last (the OK button),
// runs Ok; Escape typed into a field is swallowed so the window stays open. True when
// the key was taken.
bool PriceEditorKey(QObject *Watched, QEvent *Event, const QList<QWidget *> &Order, QAction *Ok);
