#pragma once
// "Raport - faktury": the choice of the invoice report (period by year, quarter, month
// or any days, customer, report type, payment kind, currency) and its generation.
// At most one exists (FormInvoiceReport), shown modally; it frees itself when closed.

#include <QDialog>
#include <QList>
#include <QPointer>

#include <memory>

#include "core/vykTypes.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;
class TInvoiceReport;
class TWeightOpt;

class TFormInvoiceReport : public QDialog
{
    Q_OBJECT
public:
    TFormInvoiceReport(QWidget *Owner, TWeightOpt *Options);
    ~TFormInvoiceReport() override;

    // The one window: opened modally when none is open.
    static void ShowModal(QWidget *Owner, TWeightOpt *Options);

    QSpinBox *seYear, *seQuartet;
    QCheckBox *chbQuartet, *chbMonth;
    QComboBox *cmbMonth, *cmbReportType, *cmbPaymentType, *cmbCurrency;
    QDateEdit *DTFrom, *DTTo;
    QLabel *lblCustomer;
    QLineEdit *edtCustomer;
    QAction *AkcCustSelect, *AkcCustClear, *AkcGenerateReport, *AkcClose;

    TInvoiceReport &Report() { return *m_report; }

    void AkcGenerateReportExecute();
    void AkcCustSelectExecute();
    void AkcCustClearExecute();
    void chbMonthClick();
    void chbQuartetClick();
    void seYearChange();
    // Copies the choice into the report object (what the generation hands it).
    void CollectCriteria();

private:
    TWeightOpt *m_options;
    std::unique_ptr<TInvoiceReport> m_report;
    QList<TSimpleItem> m_paymentKinds;
};

extern QPointer<TFormInvoiceReport> FormInvoiceReport;
