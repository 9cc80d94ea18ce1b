#pragma once
// "Generowanie JPK_FA": the operator chooses the period (two dates or a month), the tax
// office, the county and community of the enterprise, the purpose and the currency,
// and the station writes the VAT invoices of that period in that currency as one
// invoice tax file at a path the operator chooses. The choices are kept in the station
// settings (section JpkParams) when the window closes.
//
// At most one exists (FormInvoiceJPK), shown modally; it frees itself when closed.

#include <QDateTime>
#include <QDialog>
#include <QPointer>

#include <functional>

#include "core/vykTypes.h"
#include "invoices/taxfile/uJPK.h"

class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TWeightOpt;

class TFormInvoiceJPK : public QDialog
{
    Q_OBJECT
public:
    TFormInvoiceJPK(QWidget *Owner, TWeightOpt *Options);
    ~TFormInvoiceJPK() override;

    // The one window: opened modally when none is open.
    static void ShowModal(QWidget *Owner, TWeightOpt *Options);

    // The clock of DataWytworzeniaJPK and the save dialog (given the proposed name
    // without ".xml", answers the chosen path or nothing for a cancel). Tests replace
    // both.
    static std::function<QDateTime()> Clock;
    static std::function<QString(QWidget *Owner, const QString &ProposedName)> SaveFileDialog;

    QRadioButton *radByDate, *radByMonth;
    QDateEdit *DateFromTimePicker, *DateToTimePicker;
    QComboBox *CmbMonth, *cmbPurpose, *cmbCurrency;
    QSpinBox *JvSpinYear;
    QLineEdit *edtTaxOfficeCode, *edtCounty, *edtCommunity;
    QAction *actGenerateJPK, *actCancel;

    void actGenerateJPKExecute();
    void radByDateClick();
    // Reads the data (the invoices of the criteria), builds the document, asks for the
    // file and saves it; the outcome in Result.
    void BuildJpkFile(const TJPKCriteria &Criteria, TResultRec &Result);
    // The invoices of the criteria into Jpk with the station's enterprise: their number,
    // -1 after a database error (Error holds its text).
    int LoadJpkData(const TJPKCriteria &Criteria, TItemJPK &Jpk, QString *Error = nullptr);
    // The criteria as the generation takes them from the controls (without the checks).
    TJPKCriteria CurrentCriteria() const;

protected:
    void done(int Result) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void loadSettings();
    void saveSettings();

    TWeightOpt *m_options;
};

extern QPointer<TFormInvoiceJPK> FormInvoiceJPK;
