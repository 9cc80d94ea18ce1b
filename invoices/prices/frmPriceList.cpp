/*
 * Keeps the price entries of one product: TFormPriceList shows them and TFormPriceLimitEdit edits
 * one of them. Both work on the shared TModuleTabOne, the list through its PriceList source and
 * the editor through SavePrice. For a change the list copies the current row into a TSimpleItem,
 * the editor fills and saves that copy, and the list is then opened again at the entry's id. In
 * choose mode nothing can be changed, and OK puts the price and rate of the current entry into the
 * caller's product.
 */
#include "invoices/prices/frmPriceList.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>

#include "core/widgets/vykDecimalSpinBox.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/dictData.h"
#include "dictionaries/modTabOne.h"
#include "invoices/invoice/frmInvoiceLine.h"
#include "invoices/prices/PriceUnits.h"
#include "invoices/prices/frmPriceEdit.h"
#include "shell/vykWeightClasses.h"

QPointer<TFormPriceList> FormPriceList;
QPointer<TFormPriceLimitEdit> FormPriceLimitEdit;

namespace {

using namespace DecimalLiterals;

TDecimalSpinBox *numberSpin(QWidget *Parent, const char *Name, int Decimals)
{
    auto *s = new TDecimalSpinBox(Parent);
    s->setObjectName(QString::fromLatin1(Name));
    s->setDecimals(Decimals);
    s->setRange(0, 999999);
    s->setAlignment(Qt::AlignRight);
    s->setLocale(StationLocale());
    return s;
}

TDecimal spinValue(const TDecimalSpinBox *s) { return s->DecimalValue(); }

void refused()
{
    ShowWarning(QString(strtxtKpDbRefused).replace(QStringLiteral("%s"), QString()), QApplication::applicationName());
}

} // namespace

// ---- the entry editor -------------------------------------------------------------------

TFormPriceLimitEdit::TFormPriceLimitEdit(QWidget *Owner, TWeightOpt *Options, TSimpleItem *Price)
    : QDialog(Owner), m_options(Options), m_price(Price)
{
    // Price is neither copied nor owned: it must stay alive until the window is gone, and
    // AkcOkExecute writes into it.
    FormPriceLimitEdit = this;
    setObjectName(QStringLiteral("FormPriceLimitEdit"));
    setWindowTitle(QStringLiteral("CENA"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Without options the window falls back to kilograms, five price decimals and whole masses.
    const int priceDecimals = Options ? Options->GetUnitPriceDecimals() : 5;
    const int massDecimals = Options ? Options->GetMassDecimals() : 0;
    const QString unit = Options ? Options->GetMassUnitName() : QStringLiteral("kg");

    LblCode = new QLabel(Options && Options->DictionaryTables[0] ? Options->DictionaryTables[0]->Name : QString(), this);
    edtProduct = new QLineEdit(this);
    edtProduct->setObjectName(QStringLiteral("edtProduct"));
    edtProduct->setReadOnly(true);
    sePriceNet = numberSpin(this, "sePriceNet", priceDecimals);
    sePriceGross = numberSpin(this, "sePriceGross", priceDecimals);
    sePriceGross->setReadOnly(true);
    // The gross needs more room than the net: 999999 net at 100 % VAT is 1999998, past the limit
    // set by numberSpin.
    sePriceGross->setRange(0, 99999999);
    seLimitFrom = numberSpin(this, "seLimitFrom", massDecimals);
    seLimitTo = numberSpin(this, "seLimitTo", massDecimals);
    SetSpinEditDecimals(seLimitFrom, massDecimals);
    SetSpinEditDecimals(seLimitTo, massDecimals);
    seVatPercent = new QSpinBox(this);
    seVatPercent->setObjectName(QStringLiteral("seVatPercent"));
    seVatPercent->setRange(0, 100);
    cmbVatType = new QComboBox(this);
    cmbVatType->setObjectName(QStringLiteral("cmbVatType"));
    // The position in the box is the stored VatType: 0 for -, 1 for zw, 2 for np. New kinds go at
    // the end, and the 0 to 2 check below has to grow with them.
    cmbVatType->addItems({QStringLiteral("-"), QStringLiteral("zw"), QStringLiteral("np")});
    edtDesc = new QLineEdit(this);
    edtDesc->setObjectName(QStringLiteral("edtDesc"));
    rbPZ = new QRadioButton(QStringLiteral("PRZYJĘCIE"), this);
    rbPZ->setObjectName(QStringLiteral("rbPZ"));
    rbWZ = new QRadioButton(QStringLiteral("WYDANIE"), this);
    rbWZ->setObjectName(QStringLiteral("rbWZ"));
    cmbCurrency = new QComboBox(this);
    cmbCurrency->setObjectName(QStringLiteral("cmbCurrency"));
    // The index is stored as CurrencyId, 0 PLN, 1 EUR, 2 GBP, so reordering the items would change
    // the currency of existing entries.
    cmbCurrency->addItems({QStringLiteral("PLN"), QStringLiteral("EUR"), QStringLiteral("GBP")});
    lblStore = new QLabel(QStringLiteral("MAGAZYN"), this);
    cmbStores = new QComboBox(this);
    lblStore->hide();
    cmbStores->hide();
    lblUnit1 = new QLabel(unit, this);
    lblUnit2 = new QLabel(unit, this);
    lblUnit3 = new QLabel(QStringLiteral("/") + unit, this);
    AkcOk = new QAction(QStringLiteral("Ok"), this);
    AkcCancel = new QAction(QStringLiteral("Anuluj"), this);
    BtnOk = new QPushButton(AkcOk->text(), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    auto *cancel = new QPushButton(AkcCancel->text(), this);
    for (QPushButton *b : {BtnOk, cancel})
        b->setAutoDefault(false);
    connect(BtnOk, &QPushButton::clicked, AkcOk, &QAction::trigger);
    connect(cancel, &QPushButton::clicked, AkcCancel, &QAction::trigger);

    auto *g = new QGridLayout;
    int row = 0;
    g->addWidget(LblCode, row, 0);
    g->addWidget(edtProduct, row++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("CENA JEDN. NETTO"), this), row, 0);
    g->addWidget(sePriceNet, row, 1);
    g->addWidget(lblUnit3, row++, 2);
    g->addWidget(new QLabel(QStringLiteral("STAWKA VAT [%]"), this), row, 0);
    g->addWidget(seVatPercent, row, 1);
    g->addWidget(cmbVatType, row++, 2);
    g->addWidget(new QLabel(QStringLiteral("CENA BRUTTO"), this), row, 0);
    g->addWidget(sePriceGross, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("LIMIT OD"), this), row, 0);
    g->addWidget(seLimitFrom, row, 1);
    g->addWidget(lblUnit1, row++, 2);
    g->addWidget(new QLabel(QStringLiteral("LIMIT DO"), this), row, 0);
    g->addWidget(seLimitTo, row, 1);
    g->addWidget(lblUnit2, row++, 2);
    g->addWidget(new QLabel(QStringLiteral("OPIS"), this), row, 0);
    g->addWidget(edtDesc, row++, 1, 1, 3);
    g->addWidget(rbPZ, row, 0);
    g->addWidget(rbWZ, row, 1);
    g->addWidget(cmbCurrency, row++, 2);
    g->addWidget(lblStore, row, 0);
    g->addWidget(cmbStores, row++, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(cancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(g);
    main->addStretch(1);
    main->addLayout(buttons);

    sePriceNet->SetDecimalValue(priceunits::ShownPrice(Options, Price->Price));
    seLimitFrom->SetDecimalValue(priceunits::ShownMass(Options, Price->LimitFrom));
    seLimitTo->SetDecimalValue(priceunits::ShownMass(Options, Price->LimitTo));
    // A new entry has no id yet and starts in the currency used last; an existing one keeps its
    // own. An index outside the box, say 5, falls back to 0, PLN.
    const int currency = Price->Id <= 0 ? (Options ? Options->LastInvoiceCurrency : 0) : Price->CurrencyId;
    cmbCurrency->setCurrentIndex(currency >= 0 && currency <= 2 ? currency : 0);
    edtProduct->setText(Price->Name);
    seVatPercent->setValue(Price->VatRate);
    edtDesc->setText(Price->Description);
    (Price->WeighingTypeId == 1 ? rbWZ : rbPZ)->setChecked(true);
    cmbVatType->setCurrentIndex(Price->VatType >= 0 && Price->VatType <= 2 ? Price->VatType : 0);
    // The signals are connected further down, so both methods are called by hand once. The VAT
    // kind goes first because it may set the rate to 0, which the gross depends on.
    cmbVatTypeChange();
    RecalcGross();

    connect(sePriceNet, &TDecimalSpinBox::valueChanged, this, &TFormPriceLimitEdit::RecalcGross);
    connect(seVatPercent, &QSpinBox::valueChanged, this, &TFormPriceLimitEdit::RecalcGross);
    connect(cmbVatType, &QComboBox::currentIndexChanged, this, &TFormPriceLimitEdit::cmbVatTypeChange);
    connect(AkcOk, &QAction::triggered, this, &TFormPriceLimitEdit::AkcOkExecute);
    connect(AkcCancel, &QAction::triggered, this, &QDialog::close);
    m_order = {sePriceNet, seVatPercent, seLimitFrom, seLimitTo, edtDesc, BtnOk};
    for (QWidget *w : m_order)
        w->installEventFilter(this);
    InstallFocusColoring(this);
    auto *storage = new TFormStorage(this);
    storage->AppStoragePath = QStringLiteral("FormPriceLimitEdit\\");
    storage->Placement = TPlacementKind::SizeAndLocation;
    storage->SetWindowFileName(QStringLiteral("tabpricelimitedt.ini"));
    sePriceNet->setFocus();
}

TFormPriceLimitEdit::~TFormPriceLimitEdit()
{
    if (FormPriceLimitEdit == this)
        FormPriceLimitEdit = nullptr;
}

// The gross is derived for display and is not written to the record. It takes its precision from
// the net field: net 10.00 at 23 % with two decimals gives 12.30.
void TFormPriceLimitEdit::RecalcGross()
{
    const TDecimal net = spinValue(sePriceNet);
    sePriceGross->SetDecimalValue(GrossFromNet(net, seVatPercent->value(), sePriceNet->decimals()));
}

// With a kind other than - the rate goes to 0 and is locked. Going back to - unlocks the field but
// leaves 0 there; the earlier rate is not restored. Once the signals are connected, a changed rate
// also brings RecalcGross with it.
void TFormPriceLimitEdit::cmbVatTypeChange()
{
    if (cmbVatType->currentIndex() != 0)
        seVatPercent->setValue(0);
    seVatPercent->setEnabled(cmbVatType->currentIndex() == 0);
}

// Returns true when the input is bad and the save must stop, not when the check has passed.
bool TFormPriceLimitEdit::CheckInput()
{
    // An entry whose range is empty could never price a weighing.
    const TDecimal to = spinValue(seLimitTo);
    // An upper limit of 0 counts as open and is not compared. From 500 to 0 and from 500 to 500
    // pass, from 500 to 300 is refused.
    if (to > TDecimal() && spinValue(seLimitFrom) > to) {
        ShowWarning(strtxtFormContractLine_002, QApplication::applicationName());
        SafeSetFocus(seLimitFrom);
        return true;
    }
    return false;
}

void TFormPriceLimitEdit::AkcOkExecute()
{
    if (CheckInput())
        return;
    // The record is filled before the save, so after a refusal it already holds the new values
    // while the window stays open. The list passes a local copy, which is dropped if the user then
    // cancels.
    m_price->Price = priceunits::StoredPrice(m_options, spinValue(sePriceNet));
    m_price->LimitFrom = priceunits::StoredMass(m_options, spinValue(seLimitFrom));
    m_price->LimitTo = priceunits::StoredMass(m_options, spinValue(seLimitTo));
    m_price->VatRate = seVatPercent->value();
    m_price->Description = edtDesc->text();
    // WYDANIE is stored as 1 and PRZYJĘCIE as 0; on loading, any value but 1 selects PRZYJĘCIE.
    m_price->WeighingTypeId = rbPZ->isChecked() ? 0 : 1;
    m_price->StoreId = 0;
    m_price->CurrencyId = cmbCurrency->currentIndex();
    m_price->VatType = cmbVatType->currentIndex();
    TModuleTabOne *module = EnsureModuleTabOne(m_options);
    if (module->SavePrice(*m_price) > 0) {
        // accept() has to come first: it hides the window with the Accepted result. close() on a
        // window still visible would reject it, and edit() would take the saved entry for a
        // cancelled one.
        accept();
        close();
    } else {
        refused();
    }
}

bool TFormPriceLimitEdit::eventFilter(QObject *Watched, QEvent *Event)
{
    return PriceEditorKey(Watched, Event, m_order, AkcOk) || QDialog::eventFilter(Watched, Event);
}

// Cancel is wired to close() rather than reject(), so the currency is remembered for a discarded
// entry too.
void TFormPriceLimitEdit::closeEvent(QCloseEvent *Event)
{
    // The currency chosen here is where the next document starts.
    if (m_options)
        m_options->LastInvoiceCurrency = cmbCurrency->currentIndex();
    QDialog::closeEvent(Event);
}

// ---- the list -------------------------------------------------------------------------------

TFormPriceList::TFormPriceList(QWidget *Owner, TWeightOpt *Options, TSimpleItem *Product, bool ChooseMode)
    : QDialog(Owner), m_options(Options), m_product(Product), m_choose(ChooseMode)
{
    // Product is kept as a pointer and must be non-null and outlive the window, since open(),
    // CurrentEntry() and AkcOkExecute use it later.
    FormPriceList = this;
    setObjectName(QStringLiteral("FormPriceList"));
    setWindowTitle(QStringLiteral("Lista cen dla produktu ") + Product->Name);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(800, 450);
    TModuleTabOne *module = EnsureModuleTabOne(Options);

    auto action = [this](const char *text) { return new QAction(QString::fromUtf8(text), this); };
    AkcOk = action("Ok");
    AkcCancel = action("Anuluj");
    AkcClose = action("Zamknij");
    AkcFirst = action("Pierwszy");
    AkcPrevious = action("Poprzedni");
    AkcNext = action("Następny");
    AkcLast = action("Ostatni");
    AkcAdd = action("Dodaj");
    AkcEdit = action("Edytuj");
    AkcDelete = action("Usuń");
    ToolBar = new QToolBar(this);
    for (QAction *a : {AkcClose, AkcFirst, AkcPrevious, AkcNext, AkcLast, AkcAdd, AkcEdit, AkcDelete})
        ToolBar->addAction(a);
    gridPrice = new QTableView(this);
    gridPrice->setObjectName(QStringLiteral("gridPrice"));
    gridPrice->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridPrice->setSelectionMode(QAbstractItemView::SingleSelection);
    gridPrice->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridPrice->verticalHeader()->hide();
    gridPrice->setModel(module->PriceList.Source);
    // Only the entry's price, rate, description, limits, gross price and direction show.
    TDictDataSource *source = module->PriceList.Source;
    source->ApplyColumnVisibility(gridPrice);
    // The columns are hidden anew after each model reset. gridPrice is the context object because
    // the source belongs to the module and can outlive the window; the connection ends with the
    // grid.
    connect(source, &QAbstractItemModel::modelReset, gridPrice,
            [source, grid = gridPrice] { source->ApplyColumnVisibility(grid); });
    pnlOk = new QWidget(this);
    auto *okLayout = new QHBoxLayout(pnlOk);
    okLayout->addStretch(1);
    for (QAction *a : {AkcOk, AkcCancel}) {
        auto *b = new QPushButton(a->text(), pnlOk);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        okLayout->addWidget(b);
    }
    auto *main = new QVBoxLayout(this);
    main->addWidget(ToolBar);
    main->addWidget(gridPrice, 1);
    main->addWidget(pnlOk);
    pnlOk->setVisible(ChooseMode);
    AkcOk->setEnabled(ChooseMode);
    AkcAdd->setEnabled(!ChooseMode);
    AkcEdit->setEnabled(!ChooseMode);
    AkcDelete->setEnabled(!ChooseMode);

    // Inside the constructor this local name hides QWidget::move, so move(0) below selects the
    // first row. Rows out of range are ignored: with no current row, Next asks for -1 + 1 = 0 and
    // Previous for -2.
    auto move = [this](int row) {
        QAbstractItemModel *m = gridPrice->model();
        if (m && row >= 0 && row < m->rowCount())
            gridPrice->selectRow(row);
    };
    connect(AkcFirst, &QAction::triggered, this, [move] { move(0); });
    connect(AkcPrevious, &QAction::triggered, this, [this, move] { move(gridPrice->currentIndex().row() - 1); });
    connect(AkcNext, &QAction::triggered, this, [this, move] { move(gridPrice->currentIndex().row() + 1); });
    connect(AkcLast, &QAction::triggered, this, [this, move] {
        QAbstractItemModel *m = gridPrice->model();
        while (m->canFetchMore(QModelIndex()))
            m->fetchMore(QModelIndex());
        move(m->rowCount() - 1);
    });
    connect(AkcOk, &QAction::triggered, this, &TFormPriceList::AkcOkExecute);
    connect(AkcCancel, &QAction::triggered, this, &QDialog::reject);
    connect(AkcClose, &QAction::triggered, this, &QDialog::reject);
    connect(AkcAdd, &QAction::triggered, this, &TFormPriceList::AkcAddExecute);
    connect(AkcEdit, &QAction::triggered, this, &TFormPriceList::AkcEditExecute);
    connect(AkcDelete, &QAction::triggered, this, &TFormPriceList::AkcDeleteExecute);
    connect(gridPrice, &QTableView::doubleClicked, this, &TFormPriceList::chooseOrEdit);
    gridPrice->installEventFilter(this);

    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormPriceList\\");
    m_storage->Placement = TPlacementKind::SizeAndLocation;
    m_columns = std::make_unique<TGridSaveColumnHelper>(gridPrice, m_storage);
    m_storage->SetWindowFileName(QStringLiteral("priceList.ini"));
    // Opened only after the grid has its model and the reset handler, so the first load gets the
    // right columns too.
    module->OpenPriceList(Product->Id, 0, -1, ChooseMode);
    move(0);
}

TFormPriceList::~TFormPriceList()
{
    // The window does not own the module, which may be gone by now, so the global pointer is
    // checked before use.
    if (ModuleTabOne)
        ModuleTabOne->ClosePriceList();
    // Has to go while gridPrice and m_storage, which it refers to, still exist.
    m_columns.reset();
    if (FormPriceList == this)
        FormPriceList = nullptr;
}

// Shared by Enter and double click. isVisibleTo(this) asks whether the panel itself is hidden, so
// the answer does not depend on the window being on screen.
void TFormPriceList::chooseOrEdit()
{
    if (pnlOk->isVisibleTo(this))
        AkcOkExecute();
    else
        AkcEditExecute();
}

bool TFormPriceList::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == gridPrice && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseOrEdit();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

// Hides QDialog::open(). Reloads the list and selects the entry SelectId, or the first row when
// SelectId is 0 or not found. The last argument can be a fixed false: only edit() and
// AkcDeleteExecute come here, and their actions are disabled in choose mode.
void TFormPriceList::open(int SelectId)
{
    TModuleTabOne *module = EnsureModuleTabOne(m_options);
    module->OpenPriceList(m_product->Id, SelectId, -1, false);
    TDictDataSource *m = module->PriceList.Source;
    int row = 0;
    for (int r = 0; SelectId > 0 && r < m->rowCount(); ++r)
        if (m->Value(r, QStringLiteral("ID")).AsInteger() == SelectId)
            row = r;
    if (m->rowCount() > 0)
        gridPrice->selectRow(row);
}

// Copies the current row, so the caller can change it without touching the model. With no module,
// no open query or no current row it returns a fresh TSimpleItem, which callers recognise by Id <=
// 0.
TSimpleItem TFormPriceList::CurrentEntry() const
{
    TSimpleItem e;
    TModuleTabOne *module = ModuleTabOne;
    if (!module || !module->PriceList.Query->Active() || !gridPrice->currentIndex().isValid())
        return e;
    const int row = gridPrice->currentIndex().row();
    auto v = [&](const char *f) { return module->PriceList.Source->Value(row, QString::fromLatin1(f)); };
    e.Id = v("ID").AsInteger();
    e.Price = v("CENA_JEDN").AsDecimal();
    e.VatRate = v("STAWKA_VAT").AsInteger();
    e.LimitFrom = v("LIMIT_OD").AsDecimal();
    e.LimitTo = v("LIMIT_DO").AsDecimal();
    e.Description = v("OPIS").AsString();
    e.WeighingTypeId = v("ID_TYP_WAZENIA").AsInteger();
    e.StoreId = v("ID_MAGAZYN").AsInteger();
    e.CurrencyId = v("ID_WALUTA").AsInteger();
    e.VatType = v("VAT_TYP").AsInteger();
    // The editor has no field for this flag; it reaches SavePrice only because it is copied here.
    e.ReverseCharge = v("ODWR_OBCIAZ").AsInteger() > 0;
    e.Name = m_product->Name;
    e.LinkId = m_product->Id;
    e.RefId = m_product->Id;
    return e;
}

bool TFormPriceList::edit(TSimpleItem &Entry)
{
    if (FormPriceLimitEdit)
        return false;
    auto *w = new TFormPriceLimitEdit(this, m_options, &Entry);
    // Accepted means the editor has already saved the entry, so the list just reloads. exec() has
    // deleted w by now.
    if (w->exec() != QDialog::Accepted)
        return false;
    open(Entry.Id);
    return true;
}

void TFormPriceList::AkcAddExecute()
{
    TSimpleItem e;
    e.Name = m_product->Name;
    e.LinkId = m_product->Id;
    e.RefId = m_product->Id;
    // The product's own rate wins, and 0 counts as unset: a product with 23 gives 23, one with 0
    // gives the default rate.
    e.VatRate = m_product->VatRate != 0 ? m_product->VatRate : EnsureModuleTabOne(m_options)->GetDefaultVatRate();
    edit(e);
}

void TFormPriceList::AkcEditExecute()
{
    TSimpleItem e = CurrentEntry();
    if (e.Id <= 0)
        return;
    // Price 0 with rate 0 counts as not filled in, the same rule as in TFormPriceEdit. If the
    // entry has VAT kind zw or np, the editor puts the rate back to 0.
    if (e.Price == 0 && e.VatRate == 0)
        e.VatRate = EnsureModuleTabOne(m_options)->GetDefaultVatRate();
    edit(e);
}

void TFormPriceList::AkcDeleteExecute()
{
    const TSimpleItem e = CurrentEntry();
    if (e.Id <= 0 || !AskYesNo(strtxtDeleteRecordQuestion))
        return;
    // The deleted id cannot be selected again, so 0 asks for the first row.
    if (EnsureModuleTabOne(m_options)->DeletePrice(e.Id))
        open(0);
    else
        refused();
}

void TFormPriceList::AkcOkExecute()
{
    const TSimpleItem e = CurrentEntry();
    if (e.Id <= 0)
        return;
    // The caller gets the price in the shown unit, while e holds the stored one. Currency, limits
    // and VAT kind are not passed on.
    m_product->Price = priceunits::ShownPrice(m_options, e.Price);
    m_product->VatRate = e.VatRate;
    accept();
}
