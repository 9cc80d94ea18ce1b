/*
 * The modal editor of one cash slip, working directly on the slip object its caller passes in. The
 * constructor shows the slip and fills in a seller and a number where a new slip has none. Line
 * changes go straight into the slip and the table is then rebuilt from it, while the header fields
 * are copied back only by ReadForm when the operator saves. Saving checks the form, completes the
 * seller, stores the slip through ModuleKp, prints it if wanted and closes the window.
 */
#include "invoices/cash/frmKpDetail.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/modUser.h"
#include "core/vykResources.h"
#include "core/vykTypes.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "invoices/cash/cManagerKpReceipt.h"
#include "invoices/cash/frmKpLine.h"
#include "invoices/cash/modKp.h"
#include "invoices/invoice/OwnSeller.h"
#include "invoices/model/uInvoice.h"
#include "shell/vykWeightClasses.h"

// The open editor, if there is one; callers test it so as not to open a second. It empties itself
// when the window is destroyed.
QPointer<TFormKpDetail> FormKpDetail;

namespace {

// Column numbers of the line table; the order must match the header labels and the widths set in
// the constructor.
enum TColumn { colLp, colDescription, colUnitPrice, colNet, colVat, colGross, colAccount };

// Makes a button that triggers an action, so the work hangs on the action alone. Text and tooltip
// are copied once and do not follow later changes of the action. Auto-default is off so that Enter
// in a field does not press one of these buttons.
QPushButton *actionButton(QWidget *parent, QAction *a, const char *name)
{
    auto *b = new QPushButton(a->text(), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(a->toolTip());
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    return b;
}

} // namespace

// Kp must not be null and must outlive the window, which keeps only the pointer. Options may be
// null, and the short layout is then used.
TFormKpDetail::TFormKpDetail(QWidget *Owner, TWeightOpt *Options, TItemKpData *Kp)
    : QDialog(Owner), m_kp(Kp), m_options(Options)
{
    FormKpDetail = this;
    setObjectName(QStringLiteral("FormKpDetail"));
    // The window frees itself after closing, so nobody may touch its pointer once exec has
    // returned.
    setAttribute(Qt::WA_DeleteOnClose);
    const QString title = Kp->Kind == kpPayment ? strtxtKWCaption : QStringLiteral("Dowód wpłaty KP");
    setWindowTitle(title);
    resize(900, 600);

    lblHeader = new QLabel(title, this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    QFont f = lblHeader->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblHeader->setFont(f);
    MemoSeller = new QPlainTextEdit(this);
    MemoSeller->setObjectName(QStringLiteral("MemoSeller"));
    // The seller cannot be typed here; the text comes from the slip or from the station's own
    // enterprise.
    MemoSeller->setReadOnly(true);
    MemoBuyer = new QPlainTextEdit(this);
    MemoBuyer->setObjectName(QStringLiteral("MemoBuyer"));
    for (QPlainTextEdit *m : {MemoSeller, MemoBuyer}) {
        m->setBackgroundRole(QPalette::Window);
        m->setMaximumHeight(110);
    }
    lblBuyer = new QLabel(QStringLiteral("Od kogo/Komu"), this);
    edtKpNbr = new QLineEdit(this);
    edtKpNbr->setObjectName(QStringLiteral("edtKpNbr"));
    // The field cuts longer text to 25 characters, both typed and set from code.
    edtKpNbr->setMaxLength(25);
    lblPaymentType = new QLabel(QStringLiteral("Forma zapłaty"), this);
    cmbPaymentType = new QComboBox(this);
    cmbPaymentType->setObjectName(QStringLiteral("cmbPaymentType"));
    cmbPaymentType->addItems({QStringLiteral("Gotówka"), QStringLiteral("Przelew")});
    seDays = new QSpinBox(this);
    seDays->setObjectName(QStringLiteral("seDays"));
    seDays->setRange(1, 99);
    seDays->setValue(7);
    lblDays = new QLabel(QStringLiteral("dni"), this);
    lvKpLines = new QTreeWidget(this);
    lvKpLines->setObjectName(QStringLiteral("lvKpLines"));
    lvKpLines->setRootIsDecorated(false);
    lvKpLines->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvKpLines->setHeaderLabels({QStringLiteral("Lp."), QStringLiteral("Za co"), QStringLiteral("Cena jedn."),
                                QStringLiteral("Cena netto"), QStringLiteral("Vat"), QStringLiteral("Winien Kasa"),
                                QStringLiteral("Ma Konto")});
    // One width for each value of TColumn; the loop below counts to the same 7.
    const int widths[] = {40, 400, 100, 100, 90, 100, 90};
    for (int i = 0; i < 7; ++i)
        lvKpLines->setColumnWidth(i, widths[i]);
    lblPaymentSum = new QLabel(this);
    lblPaymentSum->setObjectName(QStringLiteral("lblPaymentSum"));
    lblPaymentSum->setFont(f);
    chbPrintAfterSave = new QCheckBox(QStringLiteral("Drukuj kwit po zapisaniu"), this);
    chbPrintAfterSave->setObjectName(QStringLiteral("chbPrintAfterSave"));

    actOk = new QAction(QStringLiteral("Zapisz kwit"), this);
    actCancel = new QAction(QStringLiteral("Anuluj"), this);
    actBuyerChange = new QAction(QStringLiteral("Zmień"), this);
    actBuyerChange->setToolTip(QStringLiteral("Zmień kontrahenta"));
    actLineAdd = new QAction(QStringLiteral("Dodaj pozycję"), this);
    actLineEdit = new QAction(QStringLiteral("Edytuj pozycję"), this);
    actLineDel = new QAction(QStringLiteral("Usuń pozycję"), this);
    BtnOk = actionButton(this, actOk, "BtnOk");
    BtnCancel = actionButton(this, actCancel, "BtnCancel");
    BtnBuyerChange = actionButton(this, actBuyerChange, "BtnBuyerChange");
    BtnLineAdd = actionButton(this, actLineAdd, "BtnLineAdd");
    BtnLineEdit = actionButton(this, actLineEdit, "BtnLineEdit");
    BtnLineDel = actionButton(this, actLineDel, "BtnLineDel");

    auto *parties = new QHBoxLayout;
    auto *sellerBox = new QGroupBox(QStringLiteral("Wystawca"), this);
    (new QVBoxLayout(sellerBox))->addWidget(MemoSeller);
    auto *buyerBox = new QGroupBox(this);
    auto *buyerLayout = new QGridLayout(buyerBox);
    buyerLayout->addWidget(lblBuyer, 0, 0);
    buyerLayout->addWidget(BtnBuyerChange, 0, 1, Qt::AlignRight);
    buyerLayout->addWidget(MemoBuyer, 1, 0, 1, 2);
    parties->addWidget(sellerBox, 1);
    parties->addWidget(buyerBox, 1);
    auto *head = new QHBoxLayout;
    head->addWidget(lblHeader);
    head->addStretch(1);
    head->addWidget(new QLabel(QStringLiteral("Numer"), this));
    head->addWidget(edtKpNbr);
    auto *payment = new QHBoxLayout;
    payment->addWidget(lblPaymentType);
    payment->addWidget(cmbPaymentType);
    payment->addWidget(seDays);
    payment->addWidget(lblDays);
    payment->addStretch(1);
    auto *lineButtons = new QHBoxLayout;
    lineButtons->addWidget(BtnLineAdd);
    lineButtons->addWidget(BtnLineEdit);
    lineButtons->addWidget(BtnLineDel);
    lineButtons->addStretch(1);
    lineButtons->addWidget(new QLabel(QStringLiteral("Razem:"), this));
    lineButtons->addWidget(lblPaymentSum);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(chbPrintAfterSave);
    bottom->addStretch(1);
    bottom->addWidget(BtnOk);
    bottom->addWidget(BtnCancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addLayout(parties);
    main->addLayout(payment);
    main->addWidget(lvKpLines, 1);
    main->addLayout(lineButtons);
    main->addLayout(bottom);

    // The slip as it stands; a new one shows the enterprise it will be stored with.
    MemoSeller->setPlainText(TItemKpData::SplitPartyText(Kp->SellerText).join(QLatin1Char('\n')));
    // The party's id travels with its memo as a dynamic property, and ReadForm takes it back from
    // there together with the text.
    MemoSeller->setProperty("Tag", Kp->SellerId);
    // Only a slip without seller text is filled from the enterprise. The flag set here makes
    // saving write the enterprise's data afresh instead of the memo's text.
    if (Kp->SellerText.trimmed().isEmpty()) {
        TInvoiceAddress seller;
        if (LoadOwnSeller(Options, Kp->SellerId, seller)) {
            MemoSeller->setPlainText(TItemKpData::SplitPartyText(SellerSlipText(seller)).join(QLatin1Char('\n')));
            MemoSeller->setProperty("Tag", seller.Id);
            m_sellerFromEnterprise = true;
        }
    }
    MemoBuyer->setPlainText(TItemKpData::SplitPartyText(Kp->CustomerText).join(QLatin1Char('\n')));
    MemoBuyer->setProperty("Tag", Kp->CustomerId);
    RefreshLines();
    // A slip not stored yet is offered the next number for its kind, which the operator may
    // change. A stored slip keeps its own, and so does a new one when there is no module to ask.
    if (Kp->Id <= 0 && ModuleKp)
        edtKpNbr->setText(ModuleKp->GetNextKpNumber(Kp->Kind));
    else
        edtKpNbr->setText(Kp->Number);
    // The box holds 1 to 99, so a slip with 0 days is shown with 1, and that is what ReadForm
    // reads back.
    seDays->setValue(Kp->PaymentDays);
    // Payment type 1 is a transfer; any other value is shown as cash.
    cmbPaymentType->setCurrentIndex(Kp->PaymentType == 1 ? 1 : 0);
    // The days matter only for a transfer, and only in the extended layout.
    auto showDays = [this] {
        const bool transfer = cmbPaymentType->currentIndex() == 1 && Extended();
        seDays->setVisible(transfer);
        lblDays->setVisible(transfer);
    };
    connect(cmbPaymentType, &QComboBox::currentIndexChanged, this, showDays);
    chbPrintAfterSave->setChecked(true);
    // The short layout hides the payment type and three columns. The hidden box still holds the
    // slip's type, so saving does not lose it. The description grows from 400 to 600 in place of
    // the 290 the hidden columns took.
    if (!Extended()) {
        lblPaymentType->setVisible(false);
        cmbPaymentType->setVisible(false);
        for (int c : {colVat, colNet, colUnitPrice})
            lvKpLines->setColumnHidden(c, true);
        lvKpLines->setColumnWidth(colDescription, 600);
    }
    // The index was set before the signal was connected, so the first state has to be applied by
    // hand.
    showDays();

    connect(actOk, &QAction::triggered, this, &TFormKpDetail::actOkExecute);
    connect(actCancel, &QAction::triggered, this, &QDialog::reject);
    connect(actBuyerChange, &QAction::triggered, this, &TFormKpDetail::actBuyerChangeExecute);
    connect(actLineAdd, &QAction::triggered, this, &TFormKpDetail::actLineAddExecute);
    connect(actLineEdit, &QAction::triggered, this, &TFormKpDetail::actLineEditExecute);
    connect(actLineDel, &QAction::triggered, this, &TFormKpDetail::actLineDelExecute);
    // A double click makes its row current and selected first, so the edit action finds the line
    // through SelectedLine.
    connect(lvKpLines, &QTreeWidget::itemDoubleClicked, this, &TFormKpDetail::actLineEditExecute);
    InstallFocusColoring(this);
}

// The global pointer is cleared only if it still means this window, so a newer one is not
// forgotten.
TFormKpDetail::~TFormKpDetail()
{
    if (FormKpDetail == this)
        FormKpDetail = nullptr;
}

// Whether the station works with net amounts and VAT; the same option selects the "_ext" templates
// for printing.
bool TFormKpDetail::Extended() const
{
    return m_options && m_options->KpPrintNetAndVat;
}

// Rebuilds the whole table from the slip, then the total. Deleted lines are skipped and do not use
// up a number: with the second of three lines deleted, the first and third show as 1 and 2. Every
// change of the lines must end here, or table and slip drift apart.
void TFormKpDetail::RefreshLines()
{
    lvKpLines->setUpdatesEnabled(false);
    lvKpLines->clear();
    int n = 0;
    for (const auto &l : m_kp->Lines) {
        if (l->Deleted)
            continue;
        auto *item = new QTreeWidgetItem(lvKpLines);
        item->setText(colLp, QString::number(++n));
        item->setText(colDescription, l->GetDescription());
        item->setText(colUnitPrice, l->GetUnitPriceText());
        item->setText(colNet, l->GetNetText());
        item->setText(colVat, l->GetVatValueText());
        item->setText(colGross, l->GetGrossText());
        item->setText(colAccount, l->Account);
        for (int c : {colUnitPrice, colNet, colVat, colGross})
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // Each row carries the address of its line, because row positions stop matching line
        // positions once a deleted line is skipped. The row does not own the line, so a line must
        // not be freed while its row is shown.
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void *>(l.get())));
    }
    lvKpLines->setUpdatesEnabled(true);
    UpdateSum();
}

// Shows the slip's total with its currency: 1 is EUR, 2 is GBP and any other value is shown as
// PLN.
void TFormKpDetail::UpdateSum()
{
    const QString currency = m_kp->Currency == 1   ? strtxtInvoiceEUR
                             : m_kp->Currency == 2 ? strtxtInvoiceGBP
                                                   : strtxtInvoicePLN;
    lblPaymentSum->setText(TInvoice::FormatMoney(m_kp->GetSum()) + currency);
}

// The slip line behind the selected row, or null. A row can be current without being selected, so
// both are tested.
TItemKpLine *TFormKpDetail::SelectedLine() const
{
    QTreeWidgetItem *item = lvKpLines->currentItem();
    if (!item || !item->isSelected())
        return nullptr;
    return static_cast<TItemKpLine *>(item->data(0, Qt::UserRole).value<void *>());
}

// Copies the header fields into the caller's slip. They stay there even if the save is then
// refused, so the checks that need only the form run before this call.
void TFormKpDetail::ReadForm()
{
    m_kp->Number = edtKpNbr->text().trimmed();
    m_kp->SellerId = MemoSeller->property("Tag").toInt();
    // The memo's lines, joined by CR LF as the editor keeps them.
    m_kp->SellerText = MemoSeller->toPlainText().trimmed().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    m_kp->CustomerId = MemoBuyer->property("Tag").toInt();
    m_kp->CustomerText = MemoBuyer->toPlainText().trimmed().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    m_kp->UserId = CurrentUserOrDefault().Id;
    m_kp->PaymentType = cmbPaymentType->currentIndex() == 1 ? 1 : 0;
    m_kp->PaymentDays = seDays->value();
}

// Saves in a fixed order: form checks, reading the form, completing the seller, the question about
// a zero total, storing, printing. Each failed step returns with the window still open, so the
// operator can correct the slip and try again.
void TFormKpDetail::actOkExecute()
{
    const QString app = QApplication::applicationName();
    if (edtKpNbr->text().trimmed().isEmpty()) {
        ShowWarning(strtxtKpDetail_24, app);
        SafeSetFocus(edtKpNbr);
        return;
    }
    if (MemoBuyer->toPlainText().trimmed().isEmpty()) {
        ShowWarning(strtxtKpDetail_01, app);
        SafeSetFocus(MemoBuyer);
        return;
    }
    // Deleted lines stay in the list, so a list that is not empty does not prove there is a line
    // to store.
    bool anyLine = false;
    for (const auto &l : m_kp->Lines)
        anyLine = anyLine || !l->Deleted;
    if (!anyLine) {
        ShowWarning(strtxtKpDetail_02, app);
        return;
    }
    ReadForm();
    // The slip's seller is an own enterprise with a name, a NIP and an address; a slip
    // made from weighings stored before the station had one takes the default.
    TInvoiceAddress seller;
    // The answer is not tested here; what decides is the completeness of the data, and its message
    // names what is missing.
    LoadOwnSeller(m_options, m_kp->SellerId, seller);
    if (const QString missing = SellerIncompleteText(seller); !missing.isEmpty()) {
        ShowWarning(missing, app);
        return;
    }
    // An id the slip already has is kept; only a slip without one takes the id of the enterprise
    // just loaded.
    if (m_kp->SellerId <= 0) {
        m_kp->SellerId = seller.Id;
        MemoSeller->setProperty("Tag", seller.Id);
    }
    // Text that came with a stored slip is kept as it was. Text that is empty or was filled from
    // the enterprise is written again from the data just checked, and the memo is brought in line
    // with it.
    if (m_kp->SellerText.trimmed().isEmpty() || m_sellerFromEnterprise) {
        m_kp->SellerText = SellerSlipText(seller);
        MemoSeller->setPlainText(TItemKpData::SplitPartyText(m_kp->SellerText).join(QLatin1Char('\n')));
    }
    // A total of zero is questioned but not forbidden.
    if (m_kp->GetSum().IsZero() && !AskYesNo(strtxtKpDetail_26))
        return;
    if (!ModuleKp)
        return;
    // A positive result is the stored slip's id. For -1 the warning quotes the number and the
    // cursor returns to the number field; any other result is reported with the module's error
    // text.
    const int id = ModuleKp->SaveKp(*m_kp);
    if (id > 0) {
        // Printing comes after storing, and its result does not matter here: the slip is saved, so
        // the window closes as accepted even if nothing was printed. 0 copies means the station's
        // own number.
        if (chbPrintAfterSave->isChecked())
            PrintKpAndTell(m_options, id, 0, true, true);
        accept();
        return;
    }
    if (id == -1) {
        ShowWarning(QString(strtxtKpDetail_25).replace(QStringLiteral("%s"), m_kp->Number), app);
        SafeSetFocus(edtKpNbr);
        return;
    }
    // Said, not silently ignored: the slip is not stored.
    ShowWarning(QString(strtxtKpDbRefused).replace(QStringLiteral("%s"), ModuleKp->LastError), app);
}

void TFormKpDetail::actBuyerChangeExecute()
{
    if (FormCustomerGrid)
        return;
    // The customer list is given the buyer's memo to work on, so nothing is read back here;
    // ReadForm later takes text and id from the memo.
    TFormCustomerGrid *w = TFormCustomerGrid::CreateForCard(this, MemoBuyer, m_options);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->exec();
}

void TFormKpDetail::actLineAddExecute()
{
    if (FormKpLine)
        return;
    // The new line is edited in a local object and reaches the slip only on acceptance, so
    // cancelling leaves no trace.
    TItemKpLine work;
    auto *w = new TFormKpLine(this, m_options, &work);
    if (w->exec() == QDialog::Accepted) {
        m_kp->AddLine(work);
        RefreshLines();
    }
}

void TFormKpDetail::actLineEditExecute()
{
    TItemKpLine *line = SelectedLine();
    if (!line) {
        ShowWarning(strtxtKpDetail_03, QApplication::applicationName());
        return;
    }
    if (FormKpLine)
        return;
    // Editing works on a copy, which is assigned back only on acceptance; the line in the slip
    // keeps its address, and a cancelled edit changes nothing in it.
    TItemKpLine work;
    work.Assign(*line);
    auto *w = new TFormKpLine(this, m_options, &work);
    if (w->exec() == QDialog::Accepted)
        line->Assign(work);
    RefreshLines();
}

void TFormKpDetail::actLineDelExecute()
{
    TItemKpLine *line = SelectedLine();
    if (!line) {
        ShowWarning(strtxtKpDetail_03, QApplication::applicationName());
        return;
    }
    if (!AskYesNo(strtxtKpDetail_04))
        return;
    // The line is only marked. It stays in the slip that goes to SaveKp, while the table and the
    // check for at least one line pass over it.
    line->Deleted = true;
    RefreshLines();
}
