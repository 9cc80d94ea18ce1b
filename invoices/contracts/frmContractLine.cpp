/*
 * Edits one contract or decision line in place. The constructor builds the fields and loads them
 * from the line, turning stored kilograms and per-kilogram prices into the station's mass unit;
 * actOkExecute checks the input, converts it back and writes it to the same line object. Two flags
 * shape the dialog: joint-limit mode drops product, price and lower limit, while decision mode
 * drops the price and offers more periods. Whichever way the dialog ends, done() stores the chosen
 * currency in the shared options, where the next new line picks it up.
 */
#include "invoices/contracts/frmContractLine.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include "core/widgets/vykDecimalSpinBox.h"
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "invoices/contracts/uContract.h"
#include "shell/vykWeightClasses.h"

using namespace DecimalLiterals;

QPointer<TFormContractLine> FormContractLine;

namespace {

TDecimal fromSpin(const TDecimalSpinBox *s) { return s->DecimalValue(); }

// Kilograms in one shown mass unit (1 for kg, 1000 for Mg and t), exactly.
TDecimal kgPerMassUnit(const TWeightOpt *Options)
{
    // Without options the factor is 1, which matches the "kg" label the constructor falls back to.
    return Options && Options->GetKgPerMassUnit() > 1 ? TDecimal(1000) : TDecimal(1);
}

} // namespace

// Line is dereferenced without a check and written on OK, so it must be non-null and outlive the
// dialog. Options may be null: the unit is then kg, limits take no decimals and the price takes
// five.
TFormContractLine::TFormContractLine(QWidget *Owner, TContractLineItem *Line, bool JointLimitMode, bool DecisionMode,
                                     TWeightOpt *Options)
    : QDialog(Owner), m_line(Line), m_joint(JointLimitMode), m_decision(DecisionMode), m_options(Options)
{
    FormContractLine = this;
    setObjectName(QStringLiteral("FormContractLine"));
    setWindowTitle(QStringLiteral("Pozycja umowy / decyzji"));
    // The dialog is deleted once it closes, so results have to be read from the line, not from the
    // widgets.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *title = new QLabel(QStringLiteral("POZYCJA UMOWY / DECYZJI"), this);
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);

    actOk = new QAction(QStringLiteral("OK"), this);
    actCancel = new QAction(QStringLiteral("Anuluj"), this);
    actProductChoose = new QAction(QStringLiteral("WYBIERZ"), this);

    pnlProduct = new QFrame(this);
    pnlProduct->setObjectName(QStringLiteral("pnlProduct"));
    auto *pf = new QFormLayout(pnlProduct);
    edtCode = new QLineEdit(pnlProduct);
    edtCode->setObjectName(QStringLiteral("edtCode"));
    edtName = new QLineEdit(pnlProduct);
    edtName->setObjectName(QStringLiteral("edtName"));
    btnChoose = new QPushButton(actProductChoose->text(), pnlProduct);
    btnChoose->setObjectName(QStringLiteral("btnChoose"));
    // Push buttons in a QDialog are auto-default, so Enter could press one of them. Turning that
    // off here and on btnCancel leaves btnOk as the only candidate.
    btnChoose->setAutoDefault(false);
    connect(btnChoose, &QPushButton::clicked, actProductChoose, &QAction::trigger);
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(edtCode, 1);
    codeRow->addWidget(btnChoose);
    pf->addRow(QStringLiteral("Kod"), codeRow);
    pf->addRow(QStringLiteral("Produkt"), edtName);

    auto *limits = new QFrame(this);
    auto *lf = new QFormLayout(limits);
    const QString unit = m_options ? m_options->GetMassUnitName() : QStringLiteral("kg");
    seLimitFrom = new TDecimalSpinBox(limits);
    seLimitFrom->setObjectName(QStringLiteral("seLimitFrom"));
    seLimitTo = new TDecimalSpinBox(limits);
    seLimitTo->setObjectName(QStringLiteral("seLimitTo"));
    for (TDecimalSpinBox *s : {seLimitFrom, seLimitTo}) {
        s->setRange(0, 999999999);
        // Has to run before the limits are loaded, because the division there rounds to the
        // decimals set here.
        SetSpinEditDecimals(s, m_options ? m_options->GetMassDecimals() : 0);
    }
    cmbLimitType = new QComboBox(limits);
    cmbLimitType->setObjectName(QStringLiteral("cmbLimitType"));
    lf->addRow(QStringLiteral("Limit od [%1]").arg(unit), seLimitFrom);
    lf->addRow(QStringLiteral("Limit do [%1]").arg(unit), seLimitTo);
    lf->addRow(QStringLiteral("Okres"), cmbLimitType);

    pnlPrice = new QFrame(this);
    pnlPrice->setObjectName(QStringLiteral("pnlPrice"));
    auto *cf = new QFormLayout(pnlPrice);
    sePrice = new TDecimalSpinBox(pnlPrice);
    sePrice->setObjectName(QStringLiteral("sePrice"));
    sePrice->setRange(0, 999999999);
    sePrice->setDecimals(m_options ? m_options->GetUnitPriceDecimals() : 5);
    rbKg = new QRadioButton(unit, pnlPrice);
    rbKg->setObjectName(QStringLiteral("rbKg"));
    rbPcs = new QRadioButton(QStringLiteral("szt."), pnlPrice);
    rbPcs->setObjectName(QStringLiteral("rbPcs"));
    auto *priceRow = new QHBoxLayout;
    priceRow->addWidget(sePrice, 1);
    priceRow->addWidget(rbKg);
    priceRow->addWidget(rbPcs);
    seVat = new QSpinBox(pnlPrice);
    seVat->setObjectName(QStringLiteral("seVat"));
    seVat->setRange(0, 100);
    cmbVatType = new QComboBox(pnlPrice);
    cmbVatType->setObjectName(QStringLiteral("cmbVatType"));
    cmbVatType->addItems({QStringLiteral("-"), QStringLiteral("zw"), QStringLiteral("np")});
    auto *vatRow = new QHBoxLayout;
    vatRow->addWidget(seVat, 1);
    vatRow->addWidget(cmbVatType);
    seDiscount = new QSpinBox(pnlPrice);
    seDiscount->setObjectName(QStringLiteral("seDiscount"));
    seDiscount->setRange(0, 100);
    cmbCurrency = new QComboBox(pnlPrice);
    cmbCurrency->setObjectName(QStringLiteral("cmbCurrency"));
    cmbCurrency->addItems({QStringLiteral("PLN"), QStringLiteral("EUR"), QStringLiteral("GBP")});
    cf->addRow(QStringLiteral("Cena jedn."), priceRow);
    cf->addRow(QStringLiteral("VAT [%]"), vatRow);
    cf->addRow(QStringLiteral("Rabat [%]"), seDiscount);
    cf->addRow(QStringLiteral("Waluta"), cmbCurrency);

    btnOk = new QPushButton(actOk->text(), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(actCancel->text(), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, actOk, &QAction::trigger);
    connect(btnCancel, &QPushButton::clicked, actCancel, &QAction::trigger);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto *main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addWidget(pnlProduct);
    main->addWidget(limits);
    main->addWidget(pnlPrice);
    main->addStretch(1);
    main->addLayout(buttons);

    connect(actOk, &QAction::triggered, this, &TFormContractLine::actOkExecute);
    connect(actCancel, &QAction::triggered, this, &QDialog::reject);
    connect(actProductChoose, &QAction::triggered, this, &TFormContractLine::actProductChooseExecute);
    // Types other than "-" carry no rate, so choosing "zw" or "np" zeroes the percentage and locks
    // it. Going back to "-" unlocks the box but leaves 0 in it.
    connect(cmbVatType, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i != 0)
            seVat->setValue(0);
        seVat->setEnabled(i == 0);
    });

    // The line's values.
    FillLimitTypes();
    // Only the upper limit can be edited for a joint limit; the lower one keeps its loaded value.
    seLimitFrom->setEnabled(!m_joint);
    edtCode->setText(m_line->ProductCode);
    edtName->setText(m_line->ProductName);
    const TDecimal kgPerUnit = kgPerMassUnit(m_options);
    // Limits are stored in kilograms: 2500 kg appears as 2.5 when the unit is Mg.
    seLimitFrom->SetDecimalValue(m_line->LimitFrom.Divide(kgPerUnit, seLimitFrom->decimals()));
    seLimitTo->SetDecimalValue(m_line->LimitTo.Divide(kgPerUnit, seLimitTo->decimals()));
    // The list must already be filled, as its length is the bound. A stored type 4 in the
    // three-entry contract list selects index 2.
    cmbLimitType->setCurrentIndex(qBound(0, m_line->LimitType, cmbLimitType->count() - 1));
    // A saved line shows its own currency; a new one (Id not above 0) starts with the last one
    // used, or with PLN when there are no options.
    cmbCurrency->setCurrentIndex(
        qBound(0, m_line->Id > 0 ? m_line->CurrencyId : (m_options ? m_options->LastInvoiceCurrency : 0), 2));
    (m_line->ByMass ? rbKg : rbPcs)->setChecked(true);
    // The stored price is per kilogram for goods sold by mass, so 0.45 is shown as 450 per Mg.
    // Piece prices are never scaled.
    const TDecimal price = m_line->ByMass && pricePerTonne() ? m_line->UnitPrice * 1000_d : m_line->UnitPrice;
    sePrice->SetDecimalValue(price);
    seVat->setValue(m_line->Vat);
    seDiscount->setValue(m_line->Discount);
    // Set after the rate on purpose: a change to a non-zero type fires the handler above, which
    // clears the rate just loaded. Type 0 is already current and fires nothing, hence the explicit
    // setEnabled that follows.
    cmbVatType->setCurrentIndex(qBound(0, m_line->VatType, 2));
    seVat->setEnabled(cmbVatType->currentIndex() == 0);
    // Hiding a panel does not empty it. OK still reads some hidden fields, so they are loaded in
    // every mode.
    pnlPrice->setVisible(!m_decision && !m_joint);
    pnlProduct->setVisible(!m_joint);
    adjustSize();

    // Enter walks these fields in this order. Widgets left out, such as the unit buttons and the
    // currency list, do not get this filter.
    m_order = {edtCode, edtName, seLimitFrom, seLimitTo, cmbLimitType, sePrice, seVat, seDiscount, btnOk};
    for (QWidget *w : m_order)
        w->installEventFilter(this);
    InstallFocusColoring(this);
}

TFormContractLine::~TFormContractLine()
{
    // Clears the global only if it still points here, so a dialog opened later keeps its
    // registration.
    if (FormContractLine == this)
        FormContractLine = nullptr;
}

// True when prices are shown per 1000 kg. Loading and storing both ask this, so the two
// conversions stay inverse.
bool TFormContractLine::pricePerTonne() const
{
    return m_options && (m_options->MassUnitIdx == 1 || m_options->MassUnitIdx == 2);
}

// The item index is itself the stored LimitType, so entries must stay in type order starting from
// 0. Contract lines get types 0 to 2, decisions 0 to 4.
void TFormContractLine::FillLimitTypes()
{
    cmbLimitType->clear();
    const int count = m_decision ? 5 : 3;
    for (int t = 0; t < count; ++t)
        cmbLimitType->addItem(ContractLimitTypeText(t));
}

void TFormContractLine::actProductChooseExecute()
{
    if (!m_options || !m_options->DictionaryTables[0])
        return;
    // The item lives on the stack and carries the choice in both directions. exec() blocks until
    // the grid closes and deletes itself, so only the item is read afterwards.
    TSimpleItem item;
    item.Id = m_line->ProductId;
    item.Code = edtCode->text();
    item.Name = edtName->text();
    TFormTabGrid *w = TFormTabGrid::CreateForItem(this, m_options, m_options->DictionaryTables[0].get(), &item);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->exec();
    m_line->ProductId = item.Id;
    edtName->setText(item.Name);
    edtCode->setText(item.Code);
}

void TFormContractLine::actOkExecute()
{
    // The test is on the product id, which only the chooser sets; text typed into the code or name
    // field does not satisfy it.
    if (!m_joint && m_line->ProductId <= 0) {
        ShowWarning(strtxtFormContractLine_001, QApplication::applicationName());
        SafeSetFocus(edtName);
        return;
    }
    const TDecimal from = fromSpin(seLimitFrom);
    const TDecimal to = fromSpin(seLimitTo);
    // An upper limit of 0 skips the comparison, so 5 to 0 passes while 5 to 3 is refused. Both
    // values are in the shown unit, so no conversion is needed yet.
    if (to.Sign() > 0 && to < from) {
        ShowWarning(strtxtFormContractLine_002, QApplication::applicationName());
        SafeSetFocus(seLimitTo);
        return;
    }
    // Assigned first because the price conversion below reads it.
    m_line->ByMass = rbKg->isChecked();
    if (!m_joint) {
        m_line->ProductCode = edtCode->text().trimmed();
        m_line->ProductName = edtName->text().trimmed();
        const TDecimal price = fromSpin(sePrice);
        // Reverses the scaling done on loading: 450 per Mg becomes 0.45 per kilogram.
        m_line->UnitPrice = m_line->ByMass && pricePerTonne() ? RoundPrice(price * 0.001_d) : price;
        m_line->Vat = seVat->value();
        m_line->Discount = seDiscount->value();
    }
    const TDecimal kgPerUnit = kgPerMassUnit(m_options);
    // Back to kilograms, kept to two decimals: 1.5 Mg is stored as 1500.
    m_line->LimitFrom = (from * kgPerUnit).Round(2);
    m_line->LimitTo = (to * kgPerUnit).Round(2);
    m_line->LimitType = cmbLimitType->currentIndex();
    m_line->CurrencyId = cmbCurrency->currentIndex();
    m_line->VatType = cmbVatType->currentIndex();
    accept();
}

// accept() and reject() both end here, so the currency is remembered after a cancel as well.
void TFormContractLine::done(int Result)
{
    // The station's current currency: the next invoice, slip, price entry or contract
    // line starts with it.
    if (m_options)
        m_options->LastInvoiceCurrency = cmbCurrency->currentIndex();
    QDialog::done(Result);
}

// Returning true keeps the key from QDialog, which would otherwise press the default button on
// Enter or close on Escape.
bool TFormContractLine::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        auto *w = qobject_cast<QWidget *>(Watched);
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (w == btnOk) {
                actOk->trigger();
                return true;
            }
            const int i = int(m_order.indexOf(w));
            // Tries the following fields until one takes the focus, passing over those that refuse
            // it. An index of -1 means the widget is not in the chain, and the loop does not run.
            for (int j = i + 1; i >= 0 && j < m_order.size(); ++j)
                if (SafeSetFocus(m_order[j]))
                    break;
            return true;
        }
        // Escape is swallowed in the entry fields and closes the dialog only from btnOk, among the
        // filtered widgets.
        if (key == Qt::Key_Escape && w != btnOk)
            return true;
    }
    return QDialog::eventFilter(Watched, Event);
}
