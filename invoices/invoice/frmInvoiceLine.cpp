/*
 * Edits one invoice line in a dialog. The constructor fills the fields from the caller's
 * TInvoiceLine, and Ok checks them and writes them back into that same object before accepting.
 * Net and gross price are kept in step: editing one recalculates the other from the VAT rate, and
 * only the net price is stored. The chosen unit sets the decimals of the quantity and how prices
 * are scaled to and from the product picker. Signals are connected once the fields are filled, and
 * one ordered list of widgets drives both Tab and Enter.
 */
#include "invoices/invoice/frmInvoiceLine.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>

#include "core/widgets/vykDecimalSpinBox.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/vykTypes.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "invoices/model/uInvoice.h"
#include "shell/vykWeightClasses.h"

using namespace DecimalLiterals;

QPointer<TFormInvoiceLine> FormInvoiceLine;

namespace {

// Both price fields accept negative values, unlike the quantity, which starts at 0.
TDecimalSpinBox *priceSpin(QWidget *parent, const char *name, int decimals)
{
    auto *s = new TDecimalSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setDecimals(decimals);
    s->setRange(-99999999, 99999999);
    s->setAlignment(Qt::AlignRight);
    s->setLocale(StationLocale());
    return s;
}

TDecimal spinValue(const TDecimalSpinBox *s) { return s->DecimalValue(); }

} // namespace

// Returns a reference to a function kept for the life of the program, so assigning to the result
// replaces the picker for later calls. The picker edits the item in place; its bool tells whether
// the choice was accepted.
std::function<bool(QWidget *, TWeightOpt *, TSimpleItem &)> &TFormInvoiceLine::ProductPicker()
{
    static std::function<bool(QWidget *, TWeightOpt *, TSimpleItem &)> picker =
        [](QWidget *Owner, TWeightOpt *Options, TSimpleItem &Item) {
            // Only one grid window may be open; while one exists the picker gives up and leaves
            // the item as it was.
            if (FormTabGrid)
                return false;
            TCnfTable *products = Options ? Options->DictionaryTables[0].get() : nullptr;
            TFormTabGrid *w = TFormTabGrid::CreateForItem(Owner, Options, products, &Item);
            // With this attribute exec() destroys the window before returning, so w must not be
            // used afterwards; the choice survives because it was written into Item.
            w->setAttribute(Qt::WA_DeleteOnClose);
            return w->exec() == QDialog::Accepted;
        };
    return picker;
}

// Line is borrowed: it is read here without a null check and written later, so it must be valid
// and outlive the dialog. Options may be null; prices then get 5 decimals.
TFormInvoiceLine::TFormInvoiceLine(QWidget *Owner, TInvoiceLine *Line, TWeightOpt *Options)
    : QDialog(Owner), m_line(Line), m_options(Options)
{
    FormInvoiceLine = this;
    setObjectName(QStringLiteral("FormInvoiceLine"));
    setWindowTitle(QStringLiteral("Pozycja faktury"));
    // The dialog deletes itself on closing, so it has to be created with new, and the caller reads
    // the result from the line rather than from the dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    const int priceDecimals = Options ? Options->GetUnitPriceDecimals() : 5;

    auto *grid = new QGridLayout;
    auto edit = [this](const char *name, int length) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(length);
        return e;
    };
    edtProductCode = edit("edtProductCode", 25);
    edtProductName = edit("edtProductName", 255);
    edtProductOzn = edit("edtProductOzn", 255);
    edtProductPKWIU = edit("edtProductPKWIU", 25);
    cmbJm = new QComboBox(this);
    cmbJm->setObjectName(QStringLiteral("cmbJm"));
    seAmount = new TDecimalSpinBox(this);
    seAmount->setObjectName(QStringLiteral("seAmount"));
    seAmount->setRange(0, 999999999);
    seAmount->setAlignment(Qt::AlignRight);
    seAmount->setLocale(StationLocale());
    sePrice = priceSpin(this, "sePrice", priceDecimals);
    sePriceGross = priceSpin(this, "sePriceGross", priceDecimals);
    seVat = new QSpinBox(this);
    seVat->setObjectName(QStringLiteral("seVat"));
    seVat->setRange(0, 100);
    cmbVatType = new QComboBox(this);
    cmbVatType->setObjectName(QStringLiteral("cmbVatType"));
    // The order is binding: the index in this box is stored as the line's VatKind and compared
    // with vkTaxed.
    cmbVatType->addItems({QStringLiteral("-"), QStringLiteral("zw"), QStringLiteral("np")});
    // Beside the rate: "-" a rate as typed, "zw" exempt, "np" not subject.
    cmbVatType->setToolTip(QStringLiteral("Rodzaj VAT: - stawka, zw zwolniony, np nie podlega"));
    seDiscount = new QSpinBox(this);
    seDiscount->setObjectName(QStringLiteral("seDiscount"));
    seDiscount->setRange(0, 100);

    actProductChoose = new QAction(QStringLiteral("WYBIERZ"), this);
    actProductChoose->setToolTip(QStringLiteral("Wybierz towar z listy"));
    actOk = new QAction(QStringLiteral("Ok"), this);
    actCancel = new QAction(QStringLiteral("Anuluj"), this);
    BitBtn1 = new QPushButton(actProductChoose->text(), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(actProductChoose->toolTip());
    BtnOK = new QPushButton(actOk->text(), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnCancel = new QPushButton(actCancel->text(), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // Push buttons in a QDialog are auto-default, so Enter could click one of them; turning that
    // off leaves Enter to the event filter.
    for (QPushButton *b : {BitBtn1, BtnOK, BtnCancel})
        b->setAutoDefault(false);

    int row = 0;
    auto label = [this](const char *text) { return new QLabel(QString::fromUtf8(text), this); };
    grid->addWidget(label("Kod towaru"), row, 0);
    grid->addWidget(edtProductCode, row, 1);
    grid->addWidget(BitBtn1, row++, 2);
    grid->addWidget(label("Nazwa towaru"), row, 0);
    grid->addWidget(edtProductName, row++, 1, 1, 3);
    grid->addWidget(label("Oznaczenie"), row, 0);
    grid->addWidget(edtProductOzn, row++, 1, 1, 3);
    grid->addWidget(label("PKWiU"), row, 0);
    grid->addWidget(edtProductPKWIU, row++, 1);
    grid->addWidget(label("J.m."), row, 0);
    grid->addWidget(cmbJm, row, 1);
    grid->addWidget(label("Ilość"), row, 2);
    grid->addWidget(seAmount, row++, 3);
    grid->addWidget(label("Cena jedn."), row, 0);
    grid->addWidget(sePrice, row, 1);
    grid->addWidget(label("Brutto"), row, 2);
    grid->addWidget(sePriceGross, row++, 3);
    grid->addWidget(label("VAT [%]"), row, 0);
    auto *vat = new QHBoxLayout;
    vat->addWidget(seVat);
    vat->addWidget(cmbVatType);
    grid->addLayout(vat, row, 1);
    grid->addWidget(label("Rabat [%]"), row, 2);
    grid->addWidget(seDiscount, row++, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addStretch(1);
    main->addLayout(buttons);

    // The units offered: the active invoice units.
    if (TManagerDictionary *m = TManagerDictionary::GetInstance())
        m->GetItems(1, true, m_units);
    // Each entry carries its dictionary id, which is what SelectedUnit returns and the line
    // stores. With no dictionary manager the box stays empty, and Ok then refuses for lack of a
    // unit.
    for (const TDictionaryItem &u : m_units)
        cmbJm->addItem(u.Code, u.DictionaryId);

    // The line as it stands.
    edtProductName->setText(Line->Name);
    edtProductCode->setText(Line->Code);
    edtProductPKWIU->setText(Line->Pkwiu);
    edtProductOzn->setText(Line->Marking);
    // Decimals come before the value, so that the quantity is entered at the precision of its own
    // unit.
    seAmount->setDecimals(TInvoiceLine::QuantityDecimals(Line->Unit));
    seAmount->SetDecimalValue(Line->GetQuantity());
    sePrice->SetDecimalValue(Line->UnitPrice);
    seVat->setValue(Line->VatRate);
    seDiscount->setValue(Line->DiscountPct);
    // Nothing is connected yet, so the steps the handlers would take are called by hand here and
    // below.
    UpdateGrossPrice();
    // A kind outside 0 to 2 is shown as "-".
    cmbVatType->setCurrentIndex(Line->VatKind >= 0 && Line->VatKind <= 2 ? Line->VatKind : 0);
    cmbVatTypeChange();
    // A unit missing from the list gives index -1, so nothing is selected and the operator must
    // pick one before Ok succeeds.
    cmbJm->setCurrentIndex(cmbJm->findData(Line->Unit));
    cmbJmChange();

    connect(sePrice, &TDecimalSpinBox::valueChanged, this, &TFormInvoiceLine::UpdateGrossPrice);
    connect(sePriceGross, &TDecimalSpinBox::valueChanged, this, &TFormInvoiceLine::UpdateNetPrice);
    connect(seVat, &QSpinBox::valueChanged, this, &TFormInvoiceLine::seVatChange);
    connect(cmbVatType, &QComboBox::currentIndexChanged, this, &TFormInvoiceLine::cmbVatTypeChange);
    connect(cmbJm, &QComboBox::currentIndexChanged, this, &TFormInvoiceLine::cmbJmChange);
    connect(actOk, &QAction::triggered, this, &TFormInvoiceLine::actOkExecute);
    connect(actCancel, &QAction::triggered, this, &TFormInvoiceLine::actCancelExecute);
    connect(actProductChoose, &QAction::triggered, this, &TFormInvoiceLine::actProductChooseExecute);
    connect(BtnOK, &QPushButton::clicked, actOk, &QAction::trigger);
    connect(BtnCancel, &QPushButton::clicked, actCancel, &QAction::trigger);
    connect(BitBtn1, &QPushButton::clicked, actProductChoose, &QAction::trigger);

    // This order serves both Tab and Enter. The filter is installed on these widgets alone, so the
    // VAT kind box, the picker button and Cancel keep their normal key handling.
    m_order = {edtProductCode, edtProductName, edtProductOzn, edtProductPKWIU, cmbJm, seAmount,
               sePrice, sePriceGross, seVat, seDiscount, BtnOK};
    for (QWidget *w : m_order)
        w->installEventFilter(this);
    for (int i = 0; i + 1 < m_order.size(); ++i)
        setTabOrder(m_order[i], m_order[i + 1]);
    InstallFocusColoring(this);
    edtProductCode->setFocus();
}

TFormInvoiceLine::~TFormInvoiceLine()
{
    if (FormInvoiceLine == this)
        FormInvoiceLine = nullptr;
}

// Gives -1 when no unit is selected; callers test for a negative value.
int TFormInvoiceLine::SelectedUnit() const
{
    return cmbJm->currentIndex() >= 0 ? cmbJm->currentData().toInt() : -1;
}

// Sets a price without emitting valueChanged. Otherwise a calculated gross would recalculate the
// net it came from, and rounding could alter the price just typed.
void TFormInvoiceLine::SetPrice(TDecimalSpinBox *Edit, const TDecimal &Value)
{
    const QSignalBlocker detached(Edit);
    Edit->SetDecimalValue(Value);
}

void TFormInvoiceLine::cmbJmChange()
{
    seAmount->setDecimals(TInvoiceLine::QuantityDecimals(SelectedUnit()));
}

// Any kind other than vkTaxed forces the rate to 0 and locks it. Once connected, that change also
// refreshes the gross price through seVatChange. Going back to "-" unlocks the field but does not
// restore the earlier rate.
void TFormInvoiceLine::cmbVatTypeChange()
{
    if (cmbVatType->currentIndex() != vkTaxed)
        seVat->setValue(0);
    seVat->setEnabled(cmbVatType->currentIndex() == vkTaxed);
}

// A new rate keeps the net price and moves the gross.
void TFormInvoiceLine::seVatChange()
{
    UpdateGrossPrice();
}

void TFormInvoiceLine::UpdateGrossPrice()
{
    const TDecimal price = spinValue(sePrice);
    const TDecimal gross = GrossFromNet(price, seVat->value(), sePriceGross->decimals());
    if (spinValue(sePriceGross) != gross)
        SetPrice(sePriceGross, gross);
}

// The reverse direction, run when the gross is edited: the net follows, rounded to the decimals of
// its field, and it is the net that Ok stores.
void TFormInvoiceLine::UpdateNetPrice()
{
    const TDecimal gross = spinValue(sePriceGross);
    const TDecimal net = NetFromGross(gross, seVat->value(), sePrice->decimals());
    if (spinValue(sePrice) != net)
        SetPrice(sePrice, net);
}

void TFormInvoiceLine::actProductChooseExecute()
{
    // The unit decides the price scale, so without one the picker is not opened.
    const int unit = SelectedUnit();
    if (unit < 0)
        return;
    TSimpleItem item;
    item.Id = m_line->ProductId;
    item.Name = edtProductName->text();
    item.InvoiceName = edtProductName->text();
    item.RefId = m_line->TabIds[2]; // dictionary table 4
    item.Marking = edtProductOzn->text();
    // Product prices are per kilogram.
    TDecimal price = spinValue(sePrice);
    // A price of 1500 per tonne goes to the picker as 1.5. Eight decimals keep a five-decimal
    // price exact: 1234.56789 becomes 1.23456789.
    if (unit == iuTonne)
        price = price.Divide(1000, 8);
    item.Price = price;
    item.VatRate = seVat->value();
    item.Code = edtProductCode->text();
    item.Pkwiu = edtProductPKWIU->text();
    item.LinkId = m_line->CustomerId;
    item.Discount = seDiscount->value();
    ProductPicker()(this, m_options, item);
    // Whatever the picker answered: after a cancel the item holds what went in.
    m_line->ProductId = item.Id;
    // The product's invoice name wins; its plain name is used only when the former is blank.
    edtProductName->setText(item.InvoiceName.trimmed().isEmpty() ? item.Name : item.InvoiceName);
    edtProductCode->setText(item.Code);
    edtProductPKWIU->setText(item.Pkwiu);
    edtProductOzn->setText(item.Marking);
    seVat->setValue(item.VatRate);
    seDiscount->setValue(item.Discount);
    TDecimal picked = item.Price;
    // Back to the unit of the line: 1.5 per kilogram becomes 1500 per tonne.
    if (unit == iuTonne)
        picked = picked * 1000;
    // SetPrice is silent, so the gross has to be refreshed explicitly, after both the rate and the
    // net are in place.
    SetPrice(sePrice, picked.Round(sePrice->decimals()));
    UpdateGrossPrice();
}

// Both checks come before the first write, so a refusal copies nothing from the fields and keeps
// the dialog open with the focus on the field to correct.
void TFormInvoiceLine::actOkExecute()
{
    if (edtProductName->text().trimmed().isEmpty()) {
        ShowWarning(strtxtInvoiceLine_001, QApplication::applicationName());
        SafeSetFocus(edtProductName);
        return;
    }
    const int unit = SelectedUnit();
    if (unit < 0) {
        // Said, not silently ignored: without a unit the line cannot be stored.
        ShowWarning(strtxtInvoiceLine_003, QApplication::applicationName());
        SafeSetFocus(cmbJm);
        return;
    }
    m_line->Name = edtProductName->text().trimmed();
    m_line->Code = edtProductCode->text().trimmed();
    m_line->Pkwiu = edtProductPKWIU->text().trimmed();
    m_line->Marking = edtProductOzn->text().trimmed();
    // Replaces the whole list with one entry, the quantity shown, however many the line had
    // before.
    m_line->Quantities = {spinValue(seAmount)};
    m_line->UnitPrice = spinValue(sePrice);
    m_line->VatRate = seVat->value();
    m_line->DiscountPct = seDiscount->value();
    m_line->VatKind = cmbVatType->currentIndex();
    m_line->Unit = unit;
    accept();
}

void TFormInvoiceLine::actCancelExecute()
{
    reject();
}

bool TFormInvoiceLine::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        auto *w = qobject_cast<QWidget *>(Watched);
        // Enter confirms only when the Ok button has the focus; in the other watched fields it
        // moves on.
        if (w == BtnOK && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            actOk->trigger();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int i = int(m_order.indexOf(w));
            if (i >= 0) {
                // The next field that takes the focus (the VAT rate is locked for "zw").
                for (int j = i + 1; j < m_order.size(); ++j)
                    if (SafeSetFocus(m_order[j]))
                        break;
            }
            // Enter is consumed even if no field took the focus, so it never reaches the dialog's
            // own handling.
            return true;
        }
        // Escape is swallowed in the fields, so a stray press does not discard what was typed; on
        // the Ok button it passes through and QDialog rejects.
        if (key == Qt::Key_Escape && w != BtnOK)
            return true;
    }
    return QDialog::eventFilter(Watched, Event);
}
