/*
 * Keeps the discounts in two dialogs: a list read through the invoice module's query and model,
 * and an editor for one discount. The list hands the editor a local discount by reference; the
 * pickers write into it at once, and OK checks it and has the module save it. After an accepted
 * edit or a delete the list reads itself again through open(), which also selects a row. Both
 * windows reach customers and products through the functions of DiscountPickers(), and both keep
 * themselves in a global pointer while they exist.
 */
#include "invoices/prices/frmDiscountList.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/widgets/frmWizard.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "invoices/invoice/InvoiceHooks.h"
#include "invoices/invoice/modInvoice.h"
#include "shell/vykWeightClasses.h"

QPointer<TFormDiscountList> FormDiscountList;
QPointer<TFormDiscountEdit> FormDiscountEdit;

TDiscountPickers &DiscountPickers()
{
    static TDiscountPickers pickers = [] {
        TDiscountPickers p;
        p.Customer = [](QWidget *Owner, TWeightOpt *Options, TInvoiceAddress &Customer) {
            // A customer grid that is already open makes the pick count as cancelled, and the
            // field of the calling window stays as it was.
            if (FormCustomerGrid)
                return false;
            TFormCustomerGrid *w = TFormCustomerGrid::CreateForInvoiceAddress(Owner, &Customer, Options);
            w->setAttribute(Qt::WA_DeleteOnClose);
            // exec() deletes a window marked WA_DeleteOnClose before it returns, so w must not be
            // used after this line; the answer has come back by value.
            return w->exec() == QDialog::Accepted;
        };
        p.Product = [](QWidget *Owner, TWeightOpt *Options, TSimpleItem &Product) {
            if (FormTabGrid)
                return false;
            TCnfTable *products = Options ? Options->DictionaryTables[0].get() : nullptr;
            TFormTabGrid *w = TFormTabGrid::CreateForItem(Owner, Options, products, &Product);
            w->setAttribute(Qt::WA_DeleteOnClose);
            return w->exec() == QDialog::Accepted;
        };
        return p;
    }();
    return pickers;
}

namespace {

QString tableOneName(const TWeightOpt *Options)
{
    return Options && Options->DictionaryTables[0] ? Options->DictionaryTables[0]->Name : QStringLiteral("Produkt");
}

QPushButton *actionButton(QWidget *Parent, QAction *A)
{
    auto *b = new QPushButton(A->text(), Parent);
    // In a dialog a push button is auto-default unless told otherwise, and Enter in a field could
    // then press one of them.
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, A, &QAction::trigger);
    return b;
}

void refused(const QString &Error)
{
    ShowWarning(QString(strtxtKpDbRefused).replace(QStringLiteral("%s"), Error), QApplication::applicationName());
}

} // namespace

// ---- the editor ----------------------------------------------------------------------

TFormDiscountEdit::TFormDiscountEdit(QWidget *Owner, TWeightOpt *Options, TInvoiceDiscount *Discount)
    : QDialog(Owner), m_options(Options), m_discount(Discount)
{
    // Set before exec() starts, so edit() of the list sees the open editor and starts no second
    // one.
    FormDiscountEdit = this;
    setObjectName(QStringLiteral("FormDiscountEdit"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The customer decides whether this is a new discount, not the discount's own Id: without a
    // customer the fields stay empty and the percent keeps the spin box's start value of 0.
    const bool fresh = Discount->Customer.Id < 1;
    LblInfoForm = new QLabel(fresh ? strtxtFrmDiscountEdit2 : strtxtFrmDiscountEdit1, this);
    LblInfoForm->setObjectName(QStringLiteral("LblInfoForm"));
    setWindowTitle(LblInfoForm->text());
    edtBuyer = new QLineEdit(this);
    edtBuyer->setObjectName(QStringLiteral("edtBuyer"));
    edtProduct = new QLineEdit(this);
    edtProduct->setObjectName(QStringLiteral("edtProduct"));
    for (QLineEdit *e : {edtBuyer, edtProduct})
        e->setReadOnly(true);
    lblProduct = new QLabel(tableOneName(Options), this);
    seDiscount = new QSpinBox(this);
    seDiscount->setObjectName(QStringLiteral("seDiscount"));
    seDiscount->setRange(0, 100);
    actBuyer = new QAction(QStringLiteral("WYBIERZ"), this);
    actProduct = new QAction(QStringLiteral("WYBIERZ"), this);
    AkcOK = new QAction(QStringLiteral("Ok"), this);
    AkcCancel = new QAction(QStringLiteral("Anuluj"), this);
    if (!fresh) {
        edtBuyer->setText(Discount->Customer.Name);
        edtProduct->setText(Discount->Product.Name);
        seDiscount->setValue(Discount->DiscountPct);
    }
    // textEdited is raised by typing and not by setText(), so putting the capitals in does not
    // call this handler again. The loop has to run after the edits are created, as findChildren()
    // returns only those that exist.
    if (Options && Options->UpperLtr)
        for (QLineEdit *e : findChildren<QLineEdit *>())
            connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
                if (t != t.toUpper())
                    e->setText(t.toUpper());
            });

    auto *grid = new QGridLayout;
    grid->addWidget(LblInfoForm, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("NABYWCA"), this), 1, 0);
    grid->addWidget(edtBuyer, 1, 1);
    grid->addWidget(actionButton(this, actBuyer), 1, 2);
    grid->addWidget(lblProduct, 2, 0);
    grid->addWidget(edtProduct, 2, 1);
    grid->addWidget(actionButton(this, actProduct), 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("RABAT [%]"), this), 3, 0);
    grid->addWidget(seDiscount, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(actionButton(this, AkcOK));
    buttons->addWidget(actionButton(this, AkcCancel));
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addStretch(1);
    main->addLayout(buttons);

    connect(actBuyer, &QAction::triggered, this, [this] {
        // The picker fills the customer of the caller's discount directly, before OK. Anuluj does
        // not take that back; the list passes local copies, so a cancelled pick is dropped with
        // them.
        if (DiscountPickers().Customer(this, m_options, m_discount->Customer))
            edtBuyer->setText(m_discount->Customer.Name);
    });
    connect(actProduct, &QAction::triggered, this, [this] {
        DiscountPickers().Product(this, m_options, m_discount->Product);
        edtProduct->setText(m_discount->Product.Name);
    });
    connect(AkcOK, &QAction::triggered, this, &TFormDiscountEdit::AkcOKExecute);
    connect(AkcCancel, &QAction::triggered, this, &QDialog::reject);
    InstallFocusColoring(this);
}

TFormDiscountEdit::~TFormDiscountEdit()
{
    if (FormDiscountEdit == this)
        FormDiscountEdit = nullptr;
}

bool TFormDiscountEdit::CheckInput()
{
    if (m_discount->Customer.Id <= 0) {
        ShowWarning(strtxtFrmDiscountEdit3, QApplication::applicationName());
        return false;
    }
    if (m_discount->Product.Id <= 0) {
        ShowWarning(strtxtFrmDiscountEdit4, QApplication::applicationName());
        return false;
    }
    return true;
}

void TFormDiscountEdit::AkcOKExecute()
{
    if (!CheckInput())
        return;
    // The percent reaches the discount only here, after the check; the range of seDiscount already
    // limits it to 0 to 100.
    m_discount->DiscountPct = seDiscount->value();
    TModuleInvoice *module = EnsureModuleInvoice(m_options);
    // false asks for a save, true (in the list) for a delete; a result above 0 means success. On a
    // refusal the window stays open with the input, so the user can change it and press OK again.
    if (module->SaveDiscount(*m_discount, false) > 0)
        accept();
    else
        refused(module->LastError);
}

// ---- the list --------------------------------------------------------------------------

TFormDiscountList::TFormDiscountList(QWidget *Owner, TWeightOpt *Options) : QDialog(Owner), m_options(Options)
{
    FormDiscountList = this;
    setObjectName(QStringLiteral("FormDiscountList"));
    setWindowTitle(QStringLiteral("Lista rabatów"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1000, 600);
    // The module has to exist before the grid is set up, because the grid shows the module's own
    // DsDiscountList, not a model of this window.
    TModuleInvoice *module = EnsureModuleInvoice(Options);

    auto action = [this](const char *text) { return new QAction(QString::fromUtf8(text), this); };
    actClose = action("Zamknij");
    actFirst = action("Pierwszy");
    actPrevious = action("Poprzedni");
    actNext = action("Następny");
    actLast = action("Ostatni");
    actAddDiscount = action("Dodaj");
    actEditDiscount = action("Edytuj");
    actDelDiscount = action("Usuń");
    actExportDiscount = action("Eksport danych");
    actSearch = action("Szukaj rabatów");
    actCustomerForm = action("...");
    actCustomerCancel = action("X");
    actProductForm = action("...");
    actProcuctCancel = action("X");
    ToolBar = new QToolBar(this);
    for (QAction *a : {actClose, actFirst, actPrevious, actNext, actLast, actAddDiscount, actEditDiscount,
                       actDelDiscount, actExportDiscount})
        ToolBar->addAction(a);

    auto *search = new QGroupBox(QStringLiteral(" Kryteria wyszukiwania "), this);
    auto *grid = new QGridLayout(search);
    edtBuyer = new QLineEdit(this);
    edtBuyer->setObjectName(QStringLiteral("edtBuyer"));
    edtProduct = new QLineEdit(this);
    edtProduct->setObjectName(QStringLiteral("edtProduct"));
    for (QLineEdit *e : {edtBuyer, edtProduct})
        e->setReadOnly(true);
    lblProduct = new QLabel(tableOneName(Options), this);
    grid->addWidget(new QLabel(QStringLiteral("Nabywca"), this), 0, 0);
    grid->addWidget(edtBuyer, 0, 1);
    grid->addWidget(actionButton(this, actCustomerForm), 0, 2);
    grid->addWidget(actionButton(this, actCustomerCancel), 0, 3);
    grid->addWidget(lblProduct, 1, 0);
    grid->addWidget(edtProduct, 1, 1);
    grid->addWidget(actionButton(this, actProductForm), 1, 2);
    grid->addWidget(actionButton(this, actProcuctCancel), 1, 3);
    grid->addWidget(actionButton(this, actSearch), 1, 4);

    gridDiscount = new QTableView(this);
    gridDiscount->setObjectName(QStringLiteral("gridDiscount"));
    gridDiscount->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridDiscount->setSelectionMode(QAbstractItemView::SingleSelection);
    gridDiscount->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridDiscount->verticalHeader()->hide();
    gridDiscount->setModel(module->DsDiscountList);
    auto *main = new QVBoxLayout(this);
    main->addWidget(ToolBar);
    main->addWidget(search);
    main->addWidget(gridDiscount, 1);

    // The range check stops both ends: Poprzedni on row 0 asks for -1 and nothing moves. Without a
    // current row, row() is -1, so Następny asks for 0 and selects the first row. selectRow() also
    // makes the row current, which CurrentDiscount() relies on.
    auto move = [this](int row) {
        QAbstractItemModel *m = gridDiscount->model();
        if (m && row >= 0 && row < m->rowCount())
            gridDiscount->selectRow(row);
    };
    connect(actClose, &QAction::triggered, this, &QDialog::close);
    connect(actFirst, &QAction::triggered, this, [move] { move(0); });
    connect(actPrevious, &QAction::triggered, this, [this, move] { move(gridDiscount->currentIndex().row() - 1); });
    connect(actNext, &QAction::triggered, this, [this, move] { move(gridDiscount->currentIndex().row() + 1); });
    connect(actLast, &QAction::triggered, this, [this, move] {
        QAbstractItemModel *m = gridDiscount->model();
        // rowCount() counts the rows loaded so far, so the rest are fetched first; otherwise
        // Ostatni would stop at the last loaded row.
        while (m->canFetchMore(QModelIndex()))
            m->fetchMore(QModelIndex());
        move(m->rowCount() - 1);
    });
    connect(actSearch, &QAction::triggered, this, &TFormDiscountList::actSearchExecute);
    connect(actAddDiscount, &QAction::triggered, this, &TFormDiscountList::actAddDiscountExecute);
    connect(actEditDiscount, &QAction::triggered, this, &TFormDiscountList::actEditDiscountExecute);
    connect(actDelDiscount, &QAction::triggered, this, &TFormDiscountList::actDelDiscountExecute);
    connect(gridDiscount, &QTableView::doubleClicked, this, &TFormDiscountList::actEditDiscountExecute);
    connect(actExportDiscount, &QAction::triggered, this, [this, module] {
        // The wizard gets the model the grid shows; the grid takes no clicks until the call
        // returns, so no double click on it can open an editor meanwhile.
        gridDiscount->setEnabled(false);
        ExecuteExportWizard(this, module->DsDiscountList);
        gridDiscount->setEnabled(true);
    });
    connect(actCustomerForm, &QAction::triggered, this, [this] {
        if (DiscountPickers().Customer(this, m_options, m_filter.Customer))
            edtBuyer->setText(m_filter.Customer.Name);
    });
    connect(actCustomerCancel, &QAction::triggered, this, [this] {
        // The filter and the field are emptied together: open() looks at the filter only, so
        // clearing just the text would go on filtering by the unseen customer.
        m_filter.Customer.Clear();
        edtBuyer->clear();
    });
    connect(actProductForm, &QAction::triggered, this, [this] {
        DiscountPickers().Product(this, m_options, m_filter.Product);
        edtProduct->setText(m_filter.Product.Name);
    });
    connect(actProcuctCancel, &QAction::triggered, this, [this] {
        m_filter.Product.Id = 0;
        m_filter.Product.Name.clear();
        edtProduct->clear();
    });

    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormDiscountList\\");
    m_storage->Placement = TPlacementKind::SizeAndLocation;
    m_columns = std::make_unique<TGridSaveColumnHelper>(gridDiscount, m_storage);
    m_storage->SetWindowFileName(QStringLiteral("discountlist.ini"));
    open(0);
}

TFormDiscountList::~TFormDiscountList()
{
    // The query belongs to the module, not to the window, so it would not close with it. The
    // pointer is tested instead of calling EnsureModuleInvoice(), since without a module there is
    // no list to close.
    if (ModuleInvoice)
        ModuleInvoice->CloseDiscountList();
    // The helper was built on the grid and the storage, both children of the window that are
    // deleted later; it goes while they still exist.
    m_columns.reset();
    if (FormDiscountList == this)
        FormDiscountList = nullptr;
}

void TFormDiscountList::open(int SelectId)
{
    TModuleInvoice *module = EnsureModuleInvoice(m_options);
    // The filter is taken as it stands now, so a customer or product picked since the last search
    // takes effect here, also after an edit or a delete.
    module->OpenDiscountList(m_filter.Customer.Id, m_filter.Product.Id, SelectId);
    int row = 0;
    // Looks for the wanted discount among the loaded rows. If ID 42 is in row 3, row becomes 3; if
    // it is not there, or SelectId is 0, row stays 0 and the first row is selected.
    for (int r = 0; SelectId > 0 && r < module->DsDiscountList->rowCount(); ++r)
        if (module->DsDiscountList->Value(r, QStringLiteral("ID")).AsInteger() == SelectId)
            row = r;
    if (module->DsDiscountList->rowCount() > 0)
        gridDiscount->selectRow(row);
}

void TFormDiscountList::actSearchExecute() { open(0); }

TInvoiceDiscount TFormDiscountList::CurrentDiscount() const
{
    TInvoiceDiscount d;
    TModuleInvoice *module = ModuleInvoice;
    // An empty discount comes back when there is no module, no open query or no current row; the
    // callers tell it by its Id.
    if (!module || !module->QDiscountList->Active() || !gridDiscount->currentIndex().isValid())
        return d;
    const int row = gridDiscount->currentIndex().row();
    auto v = [&](const char *f) { return module->DsDiscountList->Value(row, QString::fromLatin1(f)); };
    d.Id = v("ID").AsInteger();
    d.Customer.Id = v("ID_KLIENT").AsInteger();
    d.Customer.Name = v("KLIENT_NAZWA").AsString();
    d.Product.Id = v("ID_TAB_1").AsInteger();
    d.Product.Name = v("PRODUKT_NAZWA").AsString();
    d.DiscountPct = v("RABAT").AsInteger();
    return d;
}

void TFormDiscountList::edit(TInvoiceDiscount &Discount)
{
    if (FormDiscountEdit)
        return;
    auto *w = new TFormDiscountEdit(this, m_options, &Discount);
    // w has deleted itself when exec() returns, but Discount is the caller's and still holds what
    // the editor wrote. Its Id tells open() which row to select.
    if (w->exec() == QDialog::Accepted)
        open(Discount.Id);
}

void TFormDiscountList::actAddDiscountExecute()
{
    TInvoiceDiscount d;
    edit(d);
}

void TFormDiscountList::actEditDiscountExecute()
{
    TInvoiceDiscount d = CurrentDiscount();
    if (d.Id > 0)
        edit(d);
    else
        ShowWarning(strtxtKpDetail_03, QApplication::applicationName());
}

void TFormDiscountList::actDelDiscountExecute()
{
    TInvoiceDiscount d = CurrentDiscount();
    if (d.Id == 0) {
        ShowWarning(strtxtKpDetail_03, QApplication::applicationName());
        return;
    }
    if (!AskYesNo(strtxtDeleteRecordQuestion))
        return;
    TModuleInvoice *module = EnsureModuleInvoice(m_options);
    // The deleted row is gone, so the list comes back on its first row; a refusal leaves the list
    // as it was and says why.
    if (module->SaveDiscount(d, true) > 0)
        open(0);
    else
        refused(module->LastError);
}
