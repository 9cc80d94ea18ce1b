/*
 * Shows one invoice, correction or RR invoice in a window, lets the operator change it, and stores
 * and prints it. The window works directly on the TInvoice it is given: parties and lines change
 * in that object at once, while number, dates, payment and description stay in the controls until
 * CollectFields copies them. The line list is a view rebuilt from the invoice, and each of its
 * rows holds a pointer to its line. Saving checks the invoice, collects the fields, hands it to
 * the invoice module and then prints from the stored copy. A modal window leaves the invoice to
 * its caller, while any other deletes it when it is destroyed.
 */
#include "invoices/invoice/frmInvoice.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykDecimalSpinBox.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/modTabOne.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "invoices/invoice/InvoiceHooks.h"
#include "invoices/invoice/cManagerInvoicePrint.h"
#include "invoices/invoice/frmInvoiceLine.h"
#include "invoices/invoice/OwnSeller.h"
#include "invoices/invoice/frmLicenceGrid.h"
#include "invoices/invoice/modInvoice.h"
#include "invoices/model/uInvoice.h"
#include "shell/vykWeightClasses.h"
#include "weighlist/WeighingDrag.h"

// The window open now, or null. The constructor sets it, and as a QPointer it also drops to null
// when the window is destroyed.
QPointer<TFormInvoice> FormInvoice;

namespace {

QString title() { return QApplication::applicationName(); }

QLabel *label(QWidget *parent, const char *name, const char *text)
{
    auto *l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A read-only text panel for a party's address, six lines high. It takes no focus and has the
// window's background colour, so it reads as a label and stays out of the way of the keyboard.
QPlainTextEdit *memo(QWidget *parent, const char *name)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromLatin1(name));
    m->setReadOnly(true);
    m->setFixedHeight(m->fontMetrics().lineSpacing() * 6 + 12);
    m->setFocusPolicy(Qt::NoFocus);
    m->setBackgroundVisible(false);
    QPalette p = m->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    m->setPalette(p);
    return m;
}

// The two conversions keep the date alone: a time of 14:30 is dropped on the way to the control
// and comes back as midnight.
QDate toDate(TDateTime t) { return DelphiToQDateTime(t).date(); }
TDateTime fromDate(const QDate &d) { return QDateTimeToDelphi(QDateTime(d, QTime(0, 0))); }

} // namespace

// Invoice must not be null, as it is used without a check, while Options may be null and is tested
// wherever it is read. The order matters: controls first, then the change to a correction, then
// the filling of the controls, and the handlers for changed values last.
TFormInvoice::TFormInvoice(QWidget *Owner, bool Correction, bool Modal, TWeightOpt *Options, TInvoice *Invoice)
    : QDialog(Owner), m_invoice(Invoice), m_options(Options), m_modal(Modal)
{
    FormInvoice = this;
    setObjectName(QStringLiteral("FormInvoice"));
    // The window deletes itself once it is closed, so it has to be created with new and not
    // touched by its creator afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Faktura VAT"));
    resize(1100, 640);
    if (TModuleTabOne *tabOne = EnsureModuleTabOne(Options))
        m_rrVatRate = tabOne->GetDefaultVatRateRR();

    // ---- controls ----
    LblInfoForm = label(this, "LblInfoForm", "Faktura VAT");
    QFont big = LblInfoForm->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 6);
    LblInfoForm->setFont(big);
    lblInvoiceNbrCaption = label(this, "lblInvoiceNbrCaption", "Faktura VAT nr");
    edtInvioceNbr = new QLineEdit(this);
    edtInvioceNbr->setObjectName(QStringLiteral("edtInvioceNbr"));
    edtInvioceNbr->setMaxLength(50);
    Label9 = label(this, "Label9", "z dnia");
    Label3 = label(this, "Label3", "Data sprzedaży");
    auto dateEdit = [this](const char *name) {
        auto *d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(FormatSettings().ShortDateFormat);
        return d;
    };
    dtpInvoiceDate = dateEdit("dtpInvoiceDate");
    dtpSoldlDate = dateEdit("dtpSoldlDate");
    lblInvoiceParentNbr = label(this, "lblInvoiceParentNbr", "dla faktury nr");
    lblInvoiceParentNbr->hide();

    LblSeler = label(this, "LblSeler", "Sprzedawca");
    lblBuyer = label(this, "lblBuyer", "Nabywca");
    lblReceiver = label(this, "lblReceiver", "Odbiorca");
    MemoSeller = memo(this, "MemoSeller");
    MemoBuyer = memo(this, "MemoBuyer");
    MemoReceiver = memo(this, "MemoReceiver");
    auto action = [this](const char *name, const char *text, const char *hint = nullptr) {
        auto *a = new QAction(QString::fromUtf8(text), this);
        a->setObjectName(QString::fromLatin1(name));
        if (hint)
            a->setToolTip(QString::fromUtf8(hint));
        // Adding the action to the dialog itself makes its shortcut work, as for Escape on
        // actCancel, although the operator sees just a button.
        addAction(a);
        return a;
    };
    actSellerChange = action("actSellerChange", "Zmień", "Zmień sprzedawcę");
    actBuyerChange = action("actBuyerChange", "Zmień", "Zmień kupującego");
    actReceiverChange = action("actReceiverChange", "Zmień");
    actLineAdd = action("actLineAdd", "Dodaj pozycję faktury");
    actLineEdit = action("actLineEdit", "Edytuj pozycję faktury");
    actLineDel = action("actLineDel", "Usuń pozycję faktury");
    actLinePriceList = action("actLinePriceList", "Lista cen");
    actOk = action("actOk", "Zapisz fakturę");
    AkcPreview = action("AkcPreview", "Podgląd wydruku faktury");
    actCancel = action("actCancel", "Anuluj");
    actCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    // The button follows its action: a click triggers it, and each later change of text, enabled
    // state or visibility is copied over. Code below therefore changes the action, not the button.
    // The tool tip is copied once and does not follow.
    auto button = [this](const char *name, QAction *a) {
        auto *b = new QPushButton(a->text(), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(a->toolTip());
        // Without this the dialog could press a button on Enter, which here moves from field to
        // field.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [a, b] {
            b->setText(a->text());
            b->setEnabled(a->isEnabled());
            b->setVisible(a->isVisible());
        });
        return b;
    };
    btnSellerChange = button("btnSellerChange", actSellerChange);
    btnBuyerChange = button("btnBuyerChange", actBuyerChange);
    btnReceiverChange = button("btnReceiverChange", actReceiverChange);

    Label4 = label(this, "Label4", "Forma zapłaty");
    cmbPaymentType = new QComboBox(this);
    cmbPaymentType->setObjectName(QStringLiteral("cmbPaymentType"));
    seDays = new QSpinBox(this);
    seDays->setObjectName(QStringLiteral("seDays"));
    // This range is why the stored number of days is bounded to 1 to 99 before it is shown.
    seDays->setRange(1, 99);
    seDays->setValue(7);
    lblDays = label(this, "lblDays", "dni");
    lblPaid = label(this, "lblPaid", "Zapłacono");
    sePaid = new TDecimalSpinBox(this);
    sePaid->setObjectName(QStringLiteral("sePaid"));
    sePaid->setRange(0, 99999999);
    sePaid->setDecimals(2);
    sePaid->setLocale(StationLocale());
    sePaid->setAlignment(Qt::AlignRight);
    lblCurrency = label(this, "lblCurrency", "Waluta");
    cmbCurrency = new QComboBox(this);
    cmbCurrency->setObjectName(QStringLiteral("cmbCurrency"));
    // The position in this list is the currency's id, PLN 0, EUR 1 and GBP 2, because the index is
    // stored as CurrencyId. Inserting or reordering entries would change the meaning of stored
    // invoices.
    cmbCurrency->addItems({QStringLiteral("PLN"), QStringLiteral("EUR"), QStringLiteral("GBP")});
    chbReverseCharge = new QCheckBox(QStringLiteral("Odwrotne obciążenie VAT"), this);
    chbReverseCharge->setObjectName(QStringLiteral("chbReverseCharge"));
    Label7 = label(this, "Label7", "Dodatkowy opis");
    edtDescription = new QLineEdit(this);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    edtDescription->setMaxLength(255);

    lvInvoiceLine = new QTreeWidget(this);
    lvInvoiceLine->setObjectName(QStringLiteral("lvInvoiceLine"));
    lvInvoiceLine->setRootIsDecorated(false);
    lvInvoiceLine->setUniformRowHeights(true);
    lvInvoiceLine->setAlternatingRowColors(true);
    lvInvoiceLine->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvInvoiceLine->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // AddLineRow passes its texts in this same order, and both places right-align columns 5 to 10,
    // so a new column has to be added in all of them.
    lvInvoiceLine->setHeaderLabels({QStringLiteral("Lp"), QStringLiteral("Nazwa towaru lub usługi"),
                                    QStringLiteral("PKWiU"), QStringLiteral("Oznaczenie"), QStringLiteral("J.m."),
                                    QStringLiteral("Ilość"), QStringLiteral("Cena jedn."), QStringLiteral("Netto"),
                                    QStringLiteral("VAT"), QStringLiteral("Brutto"), QStringLiteral("Rabat")});
    for (int c = 5; c <= 10; ++c)
        lvInvoiceLine->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // The name takes the room the numbers leave.
    lvInvoiceLine->header()->setStretchLastSection(false);
    lvInvoiceLine->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lvInvoiceLine->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    lvInvoiceLine->viewport()->setAcceptDrops(true);
    lvInvoiceLine->setAcceptDrops(true);
    // Drag events reach the viewport and not the tree widget around it, so the filter is set
    // there.
    lvInvoiceLine->viewport()->installEventFilter(this);
    auto toolButton = [this](const char *name, QAction *a) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    btnLineAdd = toolButton("btnLineAdd", actLineAdd);
    btnLineEdit = toolButton("btnLineEdit", actLineEdit);
    btnLineDel = toolButton("btnLineDel", actLineDel);
    SpeedButton1 = toolButton("SpeedButton1", actLinePriceList);

    grpInvoiceRR = new QGroupBox(QStringLiteral("Faktura RR "), this);
    grpInvoiceRR->setObjectName(QStringLiteral("grpInvoiceRR"));
    edtPromoRR = new QLineEdit(grpInvoiceRR);
    edtPromoRR->setObjectName(QStringLiteral("edtPromoRR"));
    edtPromoRR->setMaxLength(100);
    auto money = [this](QWidget *parent, const char *name) {
        auto *s = new TDecimalSpinBox(parent);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(0, 99999999);
        s->setDecimals(2);
        s->setLocale(StationLocale());
        return s;
    };
    sePromoRR = money(grpInvoiceRR, "sePromoRR");
    seNoTaxRR = money(grpInvoiceRR, "seNoTaxRR");
    auto *rr = new QGridLayout(grpInvoiceRR);
    rr->addWidget(new QLabel(QStringLiteral("Fundusz Promocji"), grpInvoiceRR), 0, 0);
    rr->addWidget(edtPromoRR, 0, 1);
    rr->addWidget(new QLabel(QStringLiteral("Kwota na F. Promocji"), grpInvoiceRR), 1, 0);
    rr->addWidget(sePromoRR, 1, 1);
    rr->addWidget(new QLabel(QStringLiteral("Kwota bez zwrotu podatku"), grpInvoiceRR), 2, 0);
    rr->addWidget(seNoTaxRR, 2, 1);
    grpInvoiceRR->hide();

    Label5 = label(this, "Label5", "Razem do zapłaty:");
    lblPaymentSum = label(this, "lblPaymentSum", "- - -");
    QFont sum = lblPaymentSum->font();
    sum.setBold(true);
    sum.setPointSize(sum.pointSize() + 4);
    lblPaymentSum->setFont(sum);
    Label5->setFont(sum);
    chbPrintAfterSave = new QCheckBox(QStringLiteral("Drukuj fakturę po zapisaniu"), this);
    chbPrintAfterSave->setObjectName(QStringLiteral("chbPrintAfterSave"));
    chbPrintDetailAfterSave = new QCheckBox(QStringLiteral("Drukuj listę ważeń"), this);
    chbPrintDetailAfterSave->setObjectName(QStringLiteral("chbPrintDetailAfterSave"));
    btnOk = button("btnOk", actOk);
    BitBtn5 = button("BitBtn5", AkcPreview);
    btnCancel = button("btnCancel", actCancel);

    // ---- layout: number and dates, the three parties, payment, lines, totals ----
    auto *top = new QHBoxLayout;
    top->addWidget(lblInvoiceNbrCaption);
    top->addWidget(edtInvioceNbr, 1);
    top->addWidget(Label9);
    top->addWidget(dtpInvoiceDate);
    top->addSpacing(12);
    top->addWidget(Label3);
    top->addWidget(dtpSoldlDate);
    auto *parties = new QHBoxLayout;
    auto party = [this](QLabel *caption, QPlainTextEdit *m, QPushButton *change) {
        auto *panel = new QWidget(this);
        auto *l = new QGridLayout(panel);
        l->setContentsMargins(0, 0, 0, 0);
        QFont f = caption->font();
        f.setBold(true);
        caption->setFont(f);
        l->addWidget(caption, 0, 0);
        l->addWidget(change, 0, 1, Qt::AlignRight);
        l->addWidget(m, 1, 0, 1, 2);
        return panel;
    };
    parties->addWidget(party(LblSeler, MemoSeller, btnSellerChange), 1);
    parties->addWidget(party(lblBuyer, MemoBuyer, btnBuyerChange), 1);
    pnlReceiver = party(lblReceiver, MemoReceiver, btnReceiverChange);
    pnlReceiver->setObjectName(QStringLiteral("pnlReceiver"));
    parties->addWidget(pnlReceiver, 1);
    auto *payment = new QHBoxLayout;
    payment->addWidget(Label4);
    payment->addWidget(cmbPaymentType);
    payment->addWidget(seDays);
    payment->addWidget(lblDays);
    payment->addSpacing(12);
    payment->addWidget(lblPaid);
    payment->addWidget(sePaid);
    payment->addSpacing(12);
    payment->addWidget(lblCurrency);
    payment->addWidget(cmbCurrency);
    payment->addSpacing(12);
    payment->addWidget(chbReverseCharge);
    payment->addStretch(1);
    auto *description = new QHBoxLayout;
    description->addWidget(Label7);
    description->addWidget(edtDescription, 1);
    auto *lineBar = new QHBoxLayout;
    for (QToolButton *b : {btnLineAdd, btnLineEdit, btnLineDel, SpeedButton1})
        lineBar->addWidget(b);
    lineBar->addStretch(1);
    auto *bottom = new QHBoxLayout;
    auto *prints = new QVBoxLayout;
    prints->addWidget(chbPrintAfterSave);
    prints->addWidget(chbPrintDetailAfterSave);
    bottom->addLayout(prints);
    bottom->addStretch(1);
    bottom->addWidget(Label5);
    bottom->addWidget(lblPaymentSum);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn5);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(LblInfoForm);
    main->addLayout(top);
    main->addWidget(lblInvoiceParentNbr);
    main->addLayout(parties);
    main->addLayout(payment);
    main->addLayout(description);
    main->addLayout(lineBar);
    main->addWidget(lvInvoiceLine, 1);
    main->addWidget(grpInvoiceRR);
    main->addLayout(bottom);
    main->addLayout(buttons);

    connect(actOk, &QAction::triggered, this, &TFormInvoice::actOkExecute);
    connect(actCancel, &QAction::triggered, this, &TFormInvoice::actCancelExecute);
    connect(AkcPreview, &QAction::triggered, this, &TFormInvoice::AkcPreviewExecute);
    connect(actSellerChange, &QAction::triggered, this, &TFormInvoice::actSellerChangeExecute);
    connect(actBuyerChange, &QAction::triggered, this, &TFormInvoice::actBuyerChangeExecute);
    connect(actReceiverChange, &QAction::triggered, this, &TFormInvoice::actReceiverChangeExecute);
    connect(actLineAdd, &QAction::triggered, this, &TFormInvoice::actLineAddExecute);
    connect(actLineEdit, &QAction::triggered, this, &TFormInvoice::actLineEditExecute);
    connect(actLineDel, &QAction::triggered, this, &TFormInvoice::actLineDelExecute);
    connect(actLinePriceList, &QAction::triggered, this, &TFormInvoice::actLinePriceListExecute);
    // The double click goes through the action rather than the method, so it does nothing while
    // the action is disabled.
    connect(lvInvoiceLine, &QTreeWidget::itemDoubleClicked, this, [this] { actLineEdit->trigger(); });

    // ---- the invoice ----
    TInvoice &f = *m_invoice;
    // Tested before a correction has its Id set to 0 below: a new invoice takes the station's last
    // currency, while a correction keeps that of the invoice it corrects.
    if (f.Id == 0 && Options)
        f.CurrencyId = Options->LastInvoiceCurrency;
    // Turns the loaded invoice into a new correction of itself, in place. Each value must move to
    // its parent field before it is reset: with Id 57, ParentId becomes 57 and Id 0, whereas the
    // reverse order would leave ParentId 0 and lose the link. The same holds for the number, the
    // issue date and the ids of the lines.
    if (Correction) {
        if (ModuleInvoice)
            f.SeqNo = ModuleInvoice->GetNextInvoiceNumber(Options ? Options->InvoiceNumbering : 0, f.DocKind, true);
        f.ParentId = f.Id;
        f.Id = 0;
        for (auto &l : f.Lines) {
            // The line as it was: the state the correction changes.
            l->OrigQuantity = l->GetQuantity();
            l->OrigUnitPrice = l->UnitPrice;
            l->OrigVatRate = l->VatRate;
            l->OrigVatKind = l->VatKind;
            // VAT, discount value, net and gross are kept as amounts, since the getters would give
            // other results once the operator edits the line's price, rate or discount.
            l->OrigVat = l->GetVat();
            l->OrigDiscountPct = l->DiscountPct;
            l->OrigDiscountValue = l->GetDiscountValue();
            l->OrigNet = l->GetNet();
            l->OrigGross = l->GetGross();
            l->OrigUnit = l->Unit;
            // Here too the link is taken first: the line's old id becomes its parent, and id 0
            // marks it as not stored yet.
            l->ParentLineId = l->Id;
            l->Id = 0;
        }
        f.ParentNumber = f.Number;
        f.Number.clear();
        f.ParentDate = f.IssueDate;
        // The correction is dated now, while SaleDate keeps the value of the corrected invoice.
        f.IssueDate = NowDelphi();
    }
    // An invoice opened with reverse charge keeps it: the box stays hidden but checked.
    chbReverseCharge->setChecked(f.ReverseCharge);
    chbReverseCharge->setEnabled(!Correction);
    chbReverseCharge->hide();
    // An id outside the list falls back to the first entry, so 2 shows GBP while 5 or -1 shows
    // PLN.
    cmbCurrency->setCurrentIndex(f.CurrencyId >= 0 && f.CurrencyId <= 2 ? f.CurrencyId : 0);
    // The question goes to the invoice itself and not to the Correction argument, which just says
    // that a new correction had to be made above.
    if (f.IsCorrection()) {
        cmbCurrency->setEnabled(false);
        cmbCurrency->hide();
        lblCurrency->hide();
        lblInvoiceParentNbr->setText(
            FormatText(strtxtFormInvoice_014, {f.ParentNumber, FormatDateRegional(toDate(f.ParentDate))}));
        lblInvoiceParentNbr->show();
        setWindowTitle(strtxtFormInvoice_006);
        LblInfoForm->setText(strtxtFormInvoice_006);
        lblInvoiceNbrCaption->setText(strtxtFormInvoice_007);
        AkcPreview->setText(strtxtFormInvoice_008);
        chbPrintAfterSave->setText(strtxtFormInvoice_009);
        actOk->setText(strtxtFormInvoice_010);
        // A correction's lines are changed, not removed.
        actLineDel->setEnabled(false);
    }
    ShowSeller();
    ShowBuyer();
    ShowReceiver();
    // An invoice not stored yet gets a proposed number, and a new correction is among them because
    // its Id was set to 0 above. A stored one shows the number it has.
    edtInvioceNbr->setText(f.Id == 0 ? f.BuildNumberText(Options ? Options->InvoiceNumbering : 0) : f.Number);
    // Stored invoices, and new ones made from weighings that bring a number of days, show their
    // own value within the control's range: 14 stays 14, and a stored 0 becomes 1. Any other new
    // invoice starts with 7 days.
    seDays->setValue(f.Id > 0 || (!f.WeighingIds.isEmpty() && f.PaymentDays > 0) ? qBound(1, f.PaymentDays, 99) : 7);
    dtpInvoiceDate->setDate(toDate(f.IssueDate));
    dtpSoldlDate->setDate(toDate(f.SaleDate));
    // The entries keep the order of PaymentKinds, because the handlers use the combo box index
    // directly as an index into that list.
    for (const TSimpleItem &k : f.PaymentKinds)
        cmbPaymentType->addItem(k.Name, k.Id);
    // A kind that is not in the list gives index -1. Nothing is selected then, and the index
    // checks elsewhere leave the invoice's PaymentKind alone.
    cmbPaymentType->setCurrentIndex(cmbPaymentType->findData(f.PaymentKind));
    sePaid->SetDecimalValue(f.Paid);
    edtDescription->setText(f.Description);
    RefreshLines();
    chbPrintAfterSave->setChecked(Options && Options->InvoicePrintAfterSave);
    // Called by hand because its signal is not connected yet. It shows or hides the transfer
    // fields to match the loaded payment kind.
    cmbPaymentTypeChange();
    // On an RR invoice the headings change sides: the Seller record is shown as "Nabywca" and the
    // Buyer record as "Dostawca". The records themselves stay in place, so code that reads Seller
    // and Buyer needs no special case. The receiver is hidden and cannot be changed.
    if (f.DocKind == dkRR) {
        edtPromoRR->setText(f.RrPromoFund);
        sePromoRR->SetDecimalValue(f.RrPromoAmount);
        seNoTaxRR->SetDecimalValue(f.RrNoRefundAmount);
        lblReceiver->hide();
        pnlReceiver->hide();
        actReceiverChange->setEnabled(false);
        actReceiverChange->setVisible(false);
        chbReverseCharge->setEnabled(false);
        setWindowTitle(QStringLiteral("Faktura RR"));
        lblInvoiceNbrCaption->setText(QStringLiteral("Faktura RR nr"));
        LblSeler->setText(QStringLiteral("Nabywca"));
        lblBuyer->setText(QStringLiteral("Dostawca"));
        LblInfoForm->setText(windowTitle());
    }
    // "Lista cen" only where the contract price list is there to open.
    actLinePriceList->setVisible(bool(InvoicePricePicker()));
    SpeedButton1->setVisible(bool(InvoicePricePicker()));

    // Connected after the controls are filled, so loading an invoice does not run the handlers as
    // if the operator had changed something.
    connect(cmbPaymentType, &QComboBox::currentIndexChanged, this, &TFormInvoice::cmbPaymentTypeChange);
    connect(cmbCurrency, &QComboBox::currentIndexChanged, this, &TFormInvoice::cmbCurrencyChange);
    connect(chbReverseCharge, &QCheckBox::toggled, this, &TFormInvoice::chbReverseChargeClick);

    // Enter moves along the fields and ends at the save button.
    const QList<QWidget *> order = {edtInvioceNbr, dtpInvoiceDate, dtpSoldlDate, cmbPaymentType, seDays,
                                    sePaid,        cmbCurrency,    edtDescription, lvInvoiceLine, btnOk};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    // The list and the save button are left out of the filter: Enter moves the focus as far as
    // them, and there it keeps its usual effect.
    for (QWidget *w : order)
        if (w != lvInvoiceLine && w != btnOk)
            w->installEventFilter(this);
    InstallFocusColoring(this);
    edtInvioceNbr->setFocus();
}

TFormInvoice::~TFormInvoice()
{
    // The owner of the invoice depends on how the window was opened. A modal caller still reads
    // its invoice after exec() and must delete it itself, while any other caller gives it away
    // with the constructor call.
    if (!m_modal)
        delete m_invoice;
    // The pointer is cleared just when it still names this window, since a newer one may have
    // taken its place.
    if (FormInvoice == this)
        FormInvoice = nullptr;
}

// One place is enough because accept() and reject() both end here, and QDialog answers the closing
// of a visible window with reject().
void TFormInvoice::done(int Result)
{
    // However the window ends: its currency and print choice are the station's next.
    if (m_options) {
        m_options->LastInvoiceCurrency = cmbCurrency->currentIndex();
        m_options->InvoicePrintAfterSave = chbPrintAfterSave->isChecked();
    }
    QDialog::done(Result);
}

// ---- parties -------------------------------------------------------------------------

void TFormInvoice::ShowSeller()
{
    // The panel is a copy of the invoice's data and does not follow it, so each change of the
    // seller has to be followed by another call. The tax number gets a line when it is not blank,
    // while empty bank fields leave empty lines.
    const TInvoiceAddress &a = m_invoice->Seller;
    QStringList lines{a.Name, a.Street, a.PostTown};
    if (!a.Nip.trimmed().isEmpty())
        lines << strtxtInvoiceNIP + a.Nip;
    lines << a.BankName << a.Account;
    MemoSeller->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFormInvoice::ShowBuyer()
{
    const TInvoiceAddress &a = m_invoice->Buyer;
    QStringList lines{a.Name, a.Street, a.PostTown};
    // For an RR invoice the caption allows for a personal number as well as a tax number. The line
    // is left out when the number is blank.
    if (!a.Nip.trimmed().isEmpty())
        lines << (m_invoice->DocKind == dkRR ? QStringLiteral("PESEL/NIP: ") : strtxtInvoiceNIP) + a.Nip;
    if (!a.ShortName.trimmed().isEmpty())
        lines << strtxtInvoiceSK + a.ShortName;
    MemoBuyer->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFormInvoice::ShowReceiver()
{
    const TInvoiceAddress &a = m_invoice->Receiver;
    QStringList lines{a.Name, a.Street, a.PostTown};
    if (!a.Nip.trimmed().isEmpty())
        lines << strtxtInvoiceNIP + a.Nip;
    MemoReceiver->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFormInvoice::actSellerChangeExecute()
{
    // One seller list at a time: if it is open already it is brought to the front. A new one gets
    // the address of the invoice's own Seller to write to, and the panel is redrawn after an
    // accepted choice.
    if (FormLicenceGrid) {
        FormLicenceGrid->raise();
        return;
    }
    auto *w = new TFormLicenceGrid(this, &m_invoice->Seller);
    if (w->exec() == QDialog::Accepted)
        ShowSeller();
}

void TFormInvoice::actBuyerChangeExecute()
{
    // While a customer window is open, from here or elsewhere, the request is dropped without a
    // message. The same window serves buyer and receiver, and the address passed in tells which of
    // them it fills.
    if (FormCustomerGrid)
        return;
    TFormCustomerGrid *w = TFormCustomerGrid::CreateForInvoiceAddress(this, &m_invoice->Buyer, m_options);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (w->exec() == QDialog::Accepted)
        ShowBuyer();
}

void TFormInvoice::actReceiverChangeExecute()
{
    if (FormCustomerGrid)
        return;
    TFormCustomerGrid *w = TFormCustomerGrid::CreateForInvoiceAddress(this, &m_invoice->Receiver, m_options);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (w->exec() == QDialog::Accepted)
        ShowReceiver();
}

// ---- lines ---------------------------------------------------------------------------

void TFormInvoice::RefreshLines()
{
    // Numbering comes first because the rows show SeqNo. Deleted lines remain in the invoice and
    // get no row. All rows are built anew, so the selection is lost and a line looked up before
    // the call has to be held by its own pointer.
    m_invoice->RenumberLines();
    lvInvoiceLine->clear();
    for (auto &l : m_invoice->Lines)
        if (!l->Deleted)
            AddLineRow(l.get());
    RefreshSum();
}

// Adds one row at the end for a line that is already in the invoice. It leaves the total alone, so
// the caller refreshes that afterwards.
void TFormInvoice::AddLineRow(TInvoiceLine *Line)
{
    const TInvoiceLine &l = *Line;
    const bool rc = m_invoice->ReverseCharge;
    // Prices per tonne show 2 decimals. Other units show as many as the settings say, or 5 without
    // settings.
    const int priceDecimals = l.Unit == iuTonne ? 2 : (m_options ? m_options->GetUnitPriceDecimals() : 5);
    const TDecimal vat = l.GetVat();
    // The column shows the rate alone when there is no VAT amount or under reverse charge;
    // otherwise the amount comes first and the rate follows in brackets. The discount column is
    // built alike, with a 10 percent discount ending in "(10%)", and stays empty at 0.
    QString vatText = l.GetVatRateText();
    if (!rc && vat > TDecimal())
        vatText = TInvoice::FormatMoney(vat) + QStringLiteral(" (") + vatText + QLatin1Char(')');
    const QString discount = l.DiscountPct <= 0 ? QString()
                                                : TInvoice::FormatMoney(l.GetDiscountValue()) + QStringLiteral(" (") +
                                                      QString::number(l.DiscountPct) + QStringLiteral("%)");
    const bool withCode = m_options && m_options->InvoiceProductWithCode;
    // Under reverse charge the gross column repeats the net value, as the seller adds no VAT.
    auto *item = new QTreeWidgetItem(lvInvoiceLine,
                                     {QString::number(l.SeqNo), withCode ? l.GetCodeAndName() : l.Name, l.Pkwiu,
                                      l.Marking, l.GetUnitName(),
                                      l.GetQuantity().Format(TInvoiceLine::QuantityDecimals(l.Unit)),
                                      l.GetPriceAfterDiscount().Format(priceDecimals), TInvoice::FormatMoney(l.GetNet()),
                                      vatText, TInvoice::FormatMoney(rc ? l.GetNet() : l.GetGross()), discount});
    for (int c = 5; c <= 10; ++c)
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // The row holds the line's address and does not own it. It stays valid as long as the line is
    // in the invoice, so whatever removes a line from Lines must first see that its row is gone.
    item->setData(0, Qt::UserRole, QVariant::fromValue(quintptr(Line)));
}

void TFormInvoice::RefreshSum()
{
    // The currency comes from the combo box, because the invoice's CurrencyId is not updated
    // before CollectFields. That is why a change of currency needs no more than this refresh.
    lblPaymentSum->setText(TInvoice::FormatMoney(m_invoice->GetGrossTotal()) +
                           TInvoice::CurrencyName(cmbCurrency->currentIndex()));
}

void TFormInvoice::cmbCurrencyChange()
{
    RefreshSum();
}

TInvoiceLine *TFormInvoice::SelectedLine() const
{
    const QTreeWidgetItem *item = lvInvoiceLine->currentItem();
    // The current row may be unselected, for example after its selection was cleared with the
    // keyboard or mouse, and then counts as no choice. Callers must expect null.
    if (!item || !item->isSelected())
        return nullptr;
    return reinterpret_cast<TInvoiceLine *>(item->data(0, Qt::UserRole).value<quintptr>());
}

// Returns true just when the operator accepts. If a line window is open already it returns false,
// which callers treat like a cancel.
bool TFormInvoice::EditLine(TInvoiceLine &Line)
{
    if (FormInvoiceLine)
        return false;
    auto *w = new TFormInvoiceLine(this, &Line, m_options);
    return w->exec() == QDialog::Accepted;
}

void TFormInvoice::actLineAddExecute()
{
    // The line is built outside the invoice and added after acceptance, so a cancel leaves nothing
    // behind. It carries the buyer's id for the line window and starts with the default VAT rate
    // if the dictionary module can be had.
    TInvoiceLine line;
    line.CustomerId = m_invoice->Buyer.Id;
    if (TModuleTabOne *tabOne = EnsureModuleTabOne(m_options))
        line.VatRate = tabOne->GetDefaultVatRate();
    if (EditLine(line)) {
        line.SeqNo = m_invoice->CountLines() + 1;
        m_invoice->AddLine(line);
        RefreshLines();
    }
}

void TFormInvoice::actLineEditExecute()
{
    TInvoiceLine *selected = SelectedLine();
    if (!selected) {
        ShowWarning(strtxtFormInvoice_001, title());
        return;
    }
    // The operator edits a copy, so a cancel leaves the line as it was. An accepted copy is
    // assigned to the existing object rather than replacing it, which keeps its place in Lines.
    TInvoiceLine copy = *selected;
    copy.CustomerId = m_invoice->Buyer.Id;
    if (EditLine(copy))
        selected->Assign(copy);
    RefreshLines();
}

void TFormInvoice::actLineDelExecute()
{
    TInvoiceLine *selected = SelectedLine();
    if (!selected) {
        ShowWarning(strtxtFormInvoice_001, title());
        return;
    }
    if (!AskYesNo(strtxtFormInvoice_002))
        return;
    // The line is marked and not removed, so SaveInvoice still receives a stored line together
    // with its mark. CollectFields drops marked lines that were never stored.
    selected->Deleted = true;
    RefreshLines();
}

void TFormInvoice::actLinePriceListExecute()
{
    TInvoiceLine *selected = SelectedLine();
    if (!selected) {
        ShowWarning(strtxtFormInvoice_001, title());
        return;
    }
    // The price list is a hook that may not be set, in which case calling it would fail.
    if (!InvoicePricePicker())
        return;
    TInvoiceLine copy = *selected;
    copy.CustomerId = m_invoice->Buyer.Id;
    if (InvoicePricePicker()(this, m_options, copy, cmbCurrency->currentIndex())) {
        // The price taken over is multiplied by 1000 for a line in tonnes: 0.25 becomes 250. Other
        // units take it unchanged. Price, VAT rate and discount are the only values copied back,
        // so the product and quantity of the line stay.
        selected->UnitPrice = selected->Unit == iuTonne ? copy.UnitPrice * 1000 : copy.UnitPrice;
        selected->VatRate = copy.VatRate;
        selected->DiscountPct = copy.DiscountPct;
        RefreshLines();
    }
}

void TFormInvoice::cmbPaymentTypeChange()
{
    const int i = cmbPaymentType->currentIndex();
    // The index check covers an empty selection, where the invoice keeps the kind it has.
    if (i >= 0 && i < m_invoice->PaymentKinds.size())
        m_invoice->PaymentKind = m_invoice->PaymentKinds[i].Id;
    const bool transfer = m_invoice->PaymentKind == pkTransfer;
    // Days and amount paid belong to a transfer and are hidden otherwise. actOkExecute relies on
    // this, since it checks the amount paid when its field is visible.
    for (QWidget *w : {static_cast<QWidget *>(seDays), static_cast<QWidget *>(lblDays),
                       static_cast<QWidget *>(lblPaid), static_cast<QWidget *>(sePaid)})
        w->setVisible(transfer);
    // The payment letter of a number not stored yet.
    if (m_invoice->Id == 0 && m_options && m_options->InvoiceNumbering == 2)
        edtInvioceNbr->setText(m_invoice->BuildNumberText(2));
}

void TFormInvoice::chbReverseChargeClick()
{
    // The flag has to be set before the redraw, because AddLineRow reads it from the invoice and
    // not from the box.
    m_invoice->ReverseCharge = chbReverseCharge->isChecked();
    RefreshLines();
}

// ---- weighings dragged in ---------------------------------------------------------------

void TFormInvoice::AddWeighing(int WeighingId, bool Deleted)
{
    // Takes in a weighing dropped on the list. An id of 0 or less, or a deleted weighing, is
    // passed over without a message.
    if (WeighingId <= 0 || Deleted)
        return;
    // The lines of this window come first, as the database cannot know of a weighing that was
    // added here and not stored yet.
    for (const auto &l : m_invoice->Lines)
        if (!l->Deleted && l->HasWeighing(WeighingId)) {
            ShowWarning(strtxtFVWeighList_005, title());
            return;
        }
    TModuleInvoice *module = EnsureModuleInvoice(m_options);
    try {
        if (module->IsWeighingInvoiced(WeighingId)) {
            ShowWarning(strtxtFVWeighList_001, title());
            return;
        }
    } catch (const EDatabaseError &) {
        // If the database cannot tell whether the weighing is invoiced, it is not added, which
        // keeps it from being invoiced twice.
        ShowWarning(strtxtInvoiceSave_001, title());
        return;
    }
    // A temporary invoice is filled from the one weighing, with the currency and document kind of
    // this one. That gives a finished line together with the seller and buyer the weighing belongs
    // to, which are compared below.
    TInvoice one;
    one.CurrencyId = m_invoice->CurrencyId;
    one.DocKind = m_invoice->DocKind;
    one.AddWeighingId(WeighingId);
    if (module->FillFromWeighings(one, false, 0, 0) <= 0 || !one.GetFirstLine())
        return;
    // A weighing of another seller or buyer needs the operator's consent. After a yes just the
    // line is taken over, and the parties of this invoice stay as they are.
    if (one.Seller.Id != m_invoice->Seller.Id && !AskYesNo(strtxtFVWeighList_006))
        return;
    if (one.Buyer.Id != m_invoice->Buyer.Id && !AskYesNo(strtxtFVWeighList_007))
        return;
    TInvoiceLine line = *one.GetFirstLine();
    line.SeqNo = m_invoice->CountLines() + 1;
    // The row must point to the line inside the invoice, so it uses the pointer AddLine returns
    // and not the local variable, which ends with this method. Adding a single row also keeps the
    // selection.
    AddLineRow(m_invoice->AddLine(line));
    RefreshSum();
}

bool TFormInvoice::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == lvInvoiceLine->viewport()) {
        switch (Event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // The cast fits both cases, since QDragEnterEvent derives from QDragMoveEvent.
            auto *e = static_cast<QDragMoveEvent *>(Event);
            if (DecodeWeighingDrag(e->mimeData())) {
                e->setDropAction(Qt::CopyAction);
                e->accept();
            } else {
                e->ignore();
            }
            // Returning true keeps the tree's own drag handling from seeing the event and
            // overruling the answer given here.
            return true;
        }
        case QEvent::Drop: {
            auto *e = static_cast<QDropEvent *>(Event);
            const auto w = DecodeWeighingDrag(e->mimeData());
            // Only weighings of the weighing list's own grid.
            if (w && w->SourceName == QLatin1String("DBGrid")) {
                e->acceptProposedAction();
                AddWeighing(w->Id, w->Deleted);
            }
            return true;
        }
        default:
            break;
        }
        return QDialog::eventFilter(Watched, Event);
    }
    // Reached for the input fields that have the filter. Enter moves the focus along the tab
    // order, and returning true keeps the key from the field and the dialog.
    if (Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

// ---- storing ------------------------------------------------------------------------------

void TFormInvoice::CollectFields()
{
    // Copies the controls into the invoice. Both saving and the preview call it, so the invoice
    // keeps the values even if the operator cancels after a preview.
    TInvoice &f = *m_invoice;
    f.Number = edtInvioceNbr->text().trimmed();
    // The sequence number is read from the text, so it follows a number that the operator typed
    // over the proposed one.
    f.SeqNo = TInvoice::SeqNoFromNumberText(edtInvioceNbr->text());
    f.IssueDate = fromDate(dtpInvoiceDate->date());
    f.SaleDate = fromDate(dtpSoldlDate->date());
    const int i = cmbPaymentType->currentIndex();
    if (i >= 0 && i < f.PaymentKinds.size())
        f.PaymentKind = f.PaymentKinds[i].Id;
    // Days and amount paid are stored for a transfer and reset otherwise: 14 days and 100 paid
    // become 0 and 0 after a switch to another kind, even though the hidden controls still hold
    // them.
    if (f.PaymentKind == pkTransfer) {
        f.PaymentDays = seDays->value();
        f.Paid = RoundMoney(sePaid->DecimalValue());
    } else {
        f.PaymentDays = 0;
        f.Paid = TDecimal();
    }
    f.Description = edtDescription->text().trimmed();
    f.CurrencyId = cmbCurrency->currentIndex();
    f.ReverseCharge = chbReverseCharge->isChecked();
    f.RrPromoFund = edtPromoRR->text().trimmed();
    f.RrPromoAmount = sePromoRR->DecimalValue();
    f.RrNoRefundAmount = seNoTaxRR->DecimalValue();
    // A line added and deleted before anything was stored is dropped.
    for (auto it = f.Lines.end(); it != f.Lines.begin();) {
        --it;
        if ((*it)->Id == 0 && (*it)->Deleted)
            it = f.Lines.erase(it);
    }
}

void TFormInvoice::ReportPrint(int Result, const QString &Template)
{
    // Two results lead to a message. Others pass in silence, among them the -3 of
    // PrintWeighingList for an invoice without weighings, so asking for a weighing list then
    // simply prints none.
    if (Result == iprNoTemplate)
        ShowWarning(FormatText(strtxtInvoicePrint_001, {Template}), title());
    else if (Result == iprFailed)
        ShowWarning(strtxtInvoicePrint_002, title());
}

void TFormInvoice::actOkExecute()
{
    // The checks run before CollectFields and stop at the first failure, with the focus set where
    // the operator can put it right if there is such a control. They can read parties and lines
    // from the invoice, which is current for these, but must take the amount paid from its
    // control.
    TInvoice &f = *m_invoice;
    if (f.Seller.Id == 0) {
        // With no enterprise of its own to choose the station says where one is entered.
        TInvoiceAddress any;
        ShowWarning(LoadOwnSeller(m_options, 0, any) ? strtxtFormInvoice_004 : OwnSellerText(QStringLiteral("SellerNone")),
                    title());
        SafeSetFocus(btnSellerChange);
        return;
    }
    // An empty text means that the seller's data are complete; any other text is the message to
    // show.
    if (const QString missing = SellerIncompleteText(f.Seller); !missing.isEmpty()) {
        ShowWarning(missing, title());
        SafeSetFocus(btnSellerChange);
        return;
    }
    if (f.Buyer.Id == 0) {
        ShowWarning(strtxtFormInvoice_005, title());
        SafeSetFocus(btnBuyerChange);
        return;
    }
    if (f.CountLines() == 0) {
        ShowWarning(strtxtFormInvoice_003, title());
        return;
    }
    // Paying less than the total is allowed, and so is paying exactly the total. The small
    // tolerance lets a minimal difference pass as well.
    if (sePaid->isVisible() && sePaid->DecimalValue() - f.GetGrossTotal() > TDecimal::FromScaled(1, 3)) {
        ShowWarning(strtxtFormInvoice_015, title());
        SafeSetFocus(sePaid);
        return;
    }
    if (f.DocKind == dkRR) {
        f.Receiver.Clear();
        // Each live line of an RR invoice must have the one default RR rate that the constructor
        // read. Deleted lines are passed over, so a wrong line can be fixed by editing or deleting
        // it.
        for (const auto &l : f.Lines)
            if (!l->Deleted && l->VatRate != m_rrVatRate) {
                ShowWarning(FormatText(strtxtInvoiceRRVatRate, {m_rrVatRate}), title());
                SafeSetFocus(lvInvoiceLine);
                return;
            }
    }
    CollectFields();
    TModuleInvoice *module = EnsureModuleInvoice(m_options);
    const int result = module->SaveInvoice(f);
    if (result > 0) {
        if (chbPrintAfterSave->isChecked()) {
            TManagerInvoicePrint *printer = TManagerInvoicePrint::GetInstance(m_options);
            // The invoice is printed by the id that saving returned, so the paper shows what was
            // stored and not the object in this window.
            const int printed = printer->PrintInvoiceById(result, 0, false, false, false);
            ReportPrint(printed, printer->LastTemplate);
            // The weighing list follows just after a printed invoice. LastTemplate goes to
            // ReportPrint by reference, so the name read there is the one the weighing list call
            // left, in whatever order the arguments are evaluated.
            if (printed > 0 && chbPrintDetailAfterSave->isChecked())
                ReportPrint(printer->PrintWeighingList(result, 0, false, false), printer->LastTemplate);
        }
        // Printing comes before this, as its messages need the window. A modal caller learns from
        // accept() that the invoice was saved; a window that is not modal is just closed, and its
        // invoice goes with it.
        if (m_modal)
            accept();
        else
            close();
        return;
    }
    // After a failure the window stays open with everything entered, so the operator can change it
    // and save again.
    if (result == isrNumberExists)
        ShowWarning(strtxtInvoiceFVExists, title());
    else if (result == isrWeighingInvoiced)
        ShowWarning(strtxtFVWeighList_001, title());
    else if (result == isrError)
        ShowWarning(strtxtInvoiceSave_001, title());
}

void TFormInvoice::actCancelExecute()
{
    if (m_modal)
        reject();
    else
        close();
}

void TFormInvoice::AkcPreviewExecute()
{
    // A window that is not modal is hidden during the preview and shown again before any message.
    // A modal one stays visible.
    const bool hide = !m_modal && isVisible();
    if (hide)
        this->hide();
    CollectFields();
    TManagerInvoicePrint *printer = TManagerInvoicePrint::GetInstance(m_options);
    // The preview prints the object of this window and not a stored invoice, so it also works
    // before the first save. The checks of actOkExecute are not made, so an unfinished invoice can
    // be previewed.
    const int r = printer->PrintInvoice(*m_invoice, true, false, false);
    if (hide)
        show();
    if (r == iprNoTemplate)
        ShowWarning(FormatText(strtxtInvoicePrint_003, {printer->LastTemplate}), title());
    else if (r == iprFailed)
        ShowWarning(strtxtInvoicePrint_004, title());
}
