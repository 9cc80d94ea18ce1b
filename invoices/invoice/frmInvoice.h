#pragma once
// "Faktura VAT": edits one invoice before it is stored: a new VAT or RR invoice built
// from weighings, a stored invoice, or a new correction of a stored invoice. The
// operator changes the parties, number, dates, payment, currency, description and
// lines, drags weighings in from the weighing list, and saves; the invoice (and its
// weighing list) can be printed at once. Refusals are warnings that leave the window
// open with everything typed.
//
// At most one exists (FormInvoice). Modal: the caller owns the invoice and reads the
// result; otherwise the window owns it and frees it when it closes.

#include <QDialog>
#include <QPointer>

#include "core/widgets/vykDecimalSpinBox.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TInvoice;
class TInvoiceLine;
class TWeightOpt;

class TFormInvoice : public QDialog
{
    Q_OBJECT
public:
    TFormInvoice(QWidget *Owner, bool Correction, bool Modal, TWeightOpt *Options, TInvoice *Invoice);
    ~TFormInvoice() override;

    TInvoice *Invoice() const { return m_invoice; }

    QLabel *LblInfoForm, *lblInvoiceNbrCaption, *LblSeler, *lblBuyer, *lblReceiver, *Label9, *Label3, *Label4,
        *lblDays, *lblPaid, *Label7, *Label5, *lblPaymentSum, *lblInvoiceParentNbr, *lblCurrency;
    QPlainTextEdit *MemoSeller, *MemoBuyer, *MemoReceiver;
    QWidget *pnlReceiver;
    QPushButton *btnSellerChange, *btnBuyerChange, *btnReceiverChange;
    QLineEdit *edtInvioceNbr, *edtDescription;
    QDateEdit *dtpInvoiceDate, *dtpSoldlDate;
    QComboBox *cmbPaymentType, *cmbCurrency;
    QSpinBox *seDays;
    TDecimalSpinBox *sePaid;
    QCheckBox *chbReverseCharge, *chbPrintAfterSave, *chbPrintDetailAfterSave;
    QTreeWidget *lvInvoiceLine;
    QToolButton *btnLineAdd, *btnLineEdit, *btnLineDel, *SpeedButton1;
    QGroupBox *grpInvoiceRR;
    QLineEdit *edtPromoRR;
    TDecimalSpinBox *sePromoRR, *seNoTaxRR;
    QPushButton *btnOk, *BitBtn5, *btnCancel;
    QAction *actSellerChange, *actBuyerChange, *actReceiverChange, *actLineAdd, *actLineEdit, *actLineDel,
        *actLinePriceList, *actOk, *AkcPreview, *actCancel;

    void actOkExecute();
    void actCancelExecute();
    void AkcPreviewExecute();
    void actSellerChangeExecute();
    void actBuyerChangeExecute();
    void actReceiverChangeExecute();
    void actLineAddExecute();
    void actLineEditExecute();
    void actLineDelExecute();
    void actLinePriceListExecute();
    void cmbPaymentTypeChange();
    void cmbCurrencyChange();
    void chbReverseChargeClick();

    // Puts a stored weighing on the invoice as a line of its own (refused with a
    // warning when it is on a line already or on another invoice).
    void AddWeighing(int WeighingId, bool Deleted);
    void RefreshLines();
    void RefreshSum();
    void ShowSeller();
    void ShowBuyer();
    void ShowReceiver();
    // The fields into the invoice (before preview and save).
    void CollectFields();

protected:
    void done(int Result) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void AddLineRow(TInvoiceLine *Line);
    TInvoiceLine *SelectedLine() const;
    bool EditLine(TInvoiceLine &Line);
    void ReportPrint(int Result, const QString &Template);

    TInvoice *m_invoice;
    TWeightOpt *m_options;
    bool m_modal;
    int m_rrVatRate = 7;
};

extern QPointer<TFormInvoice> FormInvoice;
