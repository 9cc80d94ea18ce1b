#pragma once
// "Raport stanu magazynu": the criteria of the stock level report (the moment, the
// store or all of them, a period instead of a balance, only the stores, products with
// zero stock, the detailed form); "Generuj raport" prints it and the window stays open
// for the next one. A report that cannot be made (no template, a database error) is
// told.
//
// At most one exists (FormStoreReport); shown modally; frees itself when closed.
#include <QDateTime>
#include <QDialog>
#include <QPointer>

#include "stock/store/modStore.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QTimeEdit;

class TFormStoreReport : public QDialog
{
    Q_OBJECT
public:
    TFormStoreReport(QWidget *Owner, bool WithZero);
    ~TFormStoreReport() override;

    QDateEdit *dtpDateTo, *dtpDateFrom;
    QTimeEdit *dtpTimeTo, *dtpTimeFrom;
    QComboBox *cmbStores;
    QCheckBox *chbOnlyStore, *chbDateFrom, *chbStateWith0, *chbDetails;
    QPushButton *BtnDoReport, *BtnClose;
    QAction *AkcGenerateReport, *AkcClose;

    void chbDateFromClick();
    void AkcGenerateReportExecute();

    // Where the report goes: empty for the preview; tests print to a PDF file.
    QString PdfFile;

private:
    TSimpleStoreList m_stores;
};

extern QPointer<TFormStoreReport> FormStoreReport;
