#pragma once
// "Szczegóły ceny": the components of the price of a delivery or pump job, each with
// its check mark; the ticked ones are summed below, and OK hands their sums to the
// caller. At most one exists (FormPriceDetailVelmok); shown modally.
#include <QDialog>
#include <QPointer>
#include <QTime>

#include "stock/concrete/modVelmok.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class TWeighingItem;

class TFormPriceDetailVelmok : public QDialog
{
    Q_OBJECT
public:
    TFormPriceDetailVelmok(QWidget *Owner, const TWeighingItem &Weighing, int PumpId, TVlPriceSumItem *Sum,
                           const QTime &ExtraStanding = QTime(0, 0));
    ~TFormPriceDetailVelmok() override;

    QLabel *lblUmowaNazwa, *lblNettoSum, *lblBruttoSum;
    QTreeWidget *lvDetails;
    QPushButton *btnOk, *btnCancel;

    void FillDetails();
    void UpdateSums();
    void actOkExecute();
    const TVlPriceDetails &Details() const { return m_details; }

private:
    TVlPriceDetails m_details;
    TVlPriceSumItem *m_sum;
    int m_paymentForm = 0;
    bool m_filling = false;
};

extern QPointer<TFormPriceDetailVelmok> FormPriceDetailVelmok;
