/*
 * Lets the user change one price record in a modal window and hands the result back through the
 * caller's pointer. The constructor copies the record into the fields, converting the price for
 * display; AkcOkExecute converts it back and writes it, so a cancelled window leaves the record as
 * it was. Nothing is saved to the database here. The keys go through PriceEditorKey, a free
 * function that walks a list of widgets and also serves the limit editor in frmPriceList.cpp.
 */
#include "invoices/prices/frmPriceEdit.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/vykTypes.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/vykDecimalSpinBox.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/modTabOne.h"
#include "invoices/invoice/frmInvoiceLine.h"
#include "invoices/prices/PriceUnits.h"
#include "shell/vykWeightClasses.h"

QPointer<TFormPriceEdit> FormPriceEdit;

// Price is kept as a bare pointer and used without a check, so it must be non-null and outlive the
// window; a local of the caller does, because exec() blocks.
TFormPriceEdit::TFormPriceEdit(QWidget *Owner, TWeightOpt *Options, TItemPrice *Price, const QString &Info)
    : QDialog(Owner), m_price(Price), m_options(Options)
{
    FormPriceEdit = this;
    setObjectName(QStringLiteral("FormPriceEdit"));
    setWindowTitle(QStringLiteral("CENA"));
    setAttribute(Qt::WA_DeleteOnClose);

    LblCode = new QLabel(Options && Options->DictionaryTables[0] ? Options->DictionaryTables[0]->Name : QString(), this);
    LblCode->setObjectName(QStringLiteral("LblCode"));
    edtProduct = new QLineEdit(this);
    edtProduct->setObjectName(QStringLiteral("edtProduct"));
    edtProduct->setReadOnly(true);
    sePriceNet = new TDecimalSpinBox(this);
    sePriceNet->setObjectName(QStringLiteral("sePriceNet"));
    sePriceNet->setDecimals(Options ? Options->GetUnitPriceDecimals() : 5);
    sePriceNet->setRange(0, 999999);
    sePriceNet->setAlignment(Qt::AlignRight);
    sePriceNet->setLocale(StationLocale());
    lblUnit3 = new QLabel(QStringLiteral("/") + (Options ? Options->GetMassUnitName() : QStringLiteral("kg")), this);
    lblUnit3->setObjectName(QStringLiteral("lblUnit3"));
    seVatPercent = new QSpinBox(this);
    seVatPercent->setObjectName(QStringLiteral("seVatPercent"));
    seVatPercent->setRange(0, 100);
    lblAdditionalInfo = new QLabel(Info, this);
    lblAdditionalInfo->setObjectName(QStringLiteral("lblAdditionalInfo"));
    AkcOk = new QAction(QStringLiteral("Ok"), this);
    AkcCancel = new QAction(QStringLiteral("Anuluj"), this);
    BtnOk = new QPushButton(AkcOk->text(), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(AkcCancel->text(), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // A push button in a QDialog is auto-default, so Enter typed in a field could press it. Enter
    // has to walk m_order instead.
    for (QPushButton *b : {BtnOk, BtnCancel})
        b->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(LblCode, 0, 0, 1, 3);
    grid->addWidget(edtProduct, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("CENA JEDN. NETTO"), this), 2, 0);
    grid->addWidget(sePriceNet, 2, 1);
    grid->addWidget(lblUnit3, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("STAWKA VAT [%]"), this), 3, 0);
    grid->addWidget(seVatPercent, 3, 1);
    grid->addWidget(lblAdditionalInfo, 4, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addStretch(1);
    main->addLayout(buttons);

    edtProduct->setText(Price->Name);
    sePriceNet->SetDecimalValue(priceunits::ShownPrice(Options, Price->UnitPrice));
    int rate = Price->VatRate;
    // A record with neither price nor rate counts as not filled in yet and starts from the default
    // rate. Price 0 with rate 0 gets the default, while price 12.50 with rate 0 keeps its 0 %.
    if (Price->UnitPrice == 0 && Price->VatRate == 0) {
        TModuleTabOne tabOne(nullptr, Options);
        rate = tabOne.GetDefaultVatRate();
    }
    seVatPercent->setValue(rate);

    connect(AkcOk, &QAction::triggered, this, &TFormPriceEdit::AkcOkExecute);
    connect(AkcCancel, &QAction::triggered, this, &QDialog::reject);
    connect(BtnOk, &QPushButton::clicked, AkcOk, &QAction::trigger);
    connect(BtnCancel, &QPushButton::clicked, AkcCancel, &QAction::trigger);
    m_order = {sePriceNet, seVatPercent, BtnOk};
    for (QWidget *w : m_order)
        w->installEventFilter(this);
    InstallFocusColoring(this);
    auto *storage = new TFormStorage(this);
    storage->AppStoragePath = QStringLiteral("FormPriceEdit\\");
    storage->Placement = TPlacementKind::SizeAndLocation;
    storage->SetWindowFileName(QStringLiteral("tabpriceedt.ini"));
    sePriceNet->setFocus();
}

TFormPriceEdit::~TFormPriceEdit()
{
    if (FormPriceEdit == this)
        FormPriceEdit = nullptr;
}

void TFormPriceEdit::AkcOkExecute()
{
    // StoredPrice undoes the ShownPrice of the constructor; the two must stay a pair, or opening
    // and confirming a record would alter its price.
    m_price->UnitPrice = priceunits::StoredPrice(m_options, sePriceNet->DecimalValue());
    m_price->VatRate = seVatPercent->value();
    accept();
}

bool TFormPriceEdit::eventFilter(QObject *Watched, QEvent *Event)
{
    return PriceEditorKey(Watched, Event, m_order, AkcOk) || QDialog::eventFilter(Watched, Event);
}

bool PriceEditorKey(QObject *Watched, QEvent *Event, const QList<QWidget *> &Order, QAction *Ok)
{
    if (Event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(Event)->key();
    // Key presses of widgets outside Order, and of objects that are not widgets, give -1 and go on
    // to normal handling.
    const int i = int(Order.indexOf(qobject_cast<QWidget *>(Watched)));
    if (i < 0)
        return false;
    const bool last = i == Order.size() - 1;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (last)
            Ok->trigger();
        // On the last widget j starts at Order.size(), so the loop does nothing. Before that, a
        // field for which SafeSetFocus returns false is passed over and the next one is tried.
        for (int j = i + 1; j < Order.size(); ++j)
            if (SafeSetFocus(Order[j]))
                break;
        return true;
    }
    // On the last widget Escape is let through, so QDialog can reject the window from there.
    return key == Qt::Key_Escape && !last;
}
