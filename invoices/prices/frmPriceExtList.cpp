/*
 * Shows the weighings that have a price of their own and lets the user filter, edit, delete and
 * export them. The data sits in the TModuleWeighList passed in, whose query and model the grid
 * displays; the window itself keeps the filter fields. An edit or a delete reads the current row,
 * calls SaveWeighingPrice and then runs actSearchExecute to reload the list. The chosen product
 * and customer travel as ids in the Tag property of their read-only fields, where 0 stands for no
 * choice. Without a module the window still opens, with an empty grid.
 */
#include "invoices/prices/frmPriceExtList.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/widgets/vykDateEdits.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/vykTypes.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/widgets/frmWizard.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "invoices/prices/frmPriceEdit.h"
#include "shell/vykWeightClasses.h"
#include "weighlist/modWeighList.h"

QPointer<TFormPriceExtList> FormPriceExtList;

// Module is not owned and may be null; the methods that use it check that first, directly or
// through currentWeighing.
TFormPriceExtList::TFormPriceExtList(QWidget *Owner, TWeightOpt *Options, TModuleWeighList *Module)
    : QDialog(Owner), m_options(Options), m_module(Module)
{
    FormPriceExtList = this;
    setObjectName(QStringLiteral("FormPriceExtList"));
    setWindowTitle(QStringLiteral("Lista cen dla ważeń"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1000, 600);

    auto action = [this](const char *text) { return new QAction(QString::fromUtf8(text), this); };
    actClose = action("Zamknij");
    actFirst = action("Pierwszy");
    actPrevious = action("Poprzedni");
    actNext = action("Następny");
    actLast = action("Ostatni");
    actEditPrice = action("Edytuj");
    actDelPrice = action("Usuń");
    actExport = action("Eksport danych");
    actSearch = action("Szukaj");
    actProductForm = action("...");
    actProcuctCancel = action("X");
    actCustomerForm = action("...");
    actCustomerCancel = action("X");
    ToolBar = new QToolBar(this);
    for (QAction *a : {actClose, actFirst, actPrevious, actNext, actLast, actEditPrice, actDelPrice, actExport})
        ToolBar->addAction(a);

    auto *search = new QGroupBox(QStringLiteral(" Kryteria wyszukiwania "), this);
    auto *grid = new QGridLayout(search);
    auto readOnly = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        // Tag holds the id behind the displayed name and is what the search reads; the text is
        // only for the user. It starts at 0, with nothing chosen.
        e->setProperty("Tag", 0);
        return e;
    };
    auto button = [this](QAction *a) {
        auto *b = new QPushButton(a->text(), this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        return b;
    };
    edtProduct = readOnly("edtProduct");
    edtBuyer = readOnly("edtBuyer");
    lblProduct = new QLabel(Options && Options->DictionaryTables[0] ? Options->DictionaryTables[0]->Name
                                                                     : QStringLiteral("Produkt"),
                            this);
    lblBuyer = new QLabel(Options && Options->CustomerTable ? Options->CustomerTable->Name : QStringLiteral("Nabywca"),
                          this);
    // Both ends count: on the 15th the fields start at the 10th and the 15th, six calendar days.
    DT_From = NewDateEdit(QDate::currentDate().addDays(-5), this);
    DT_From->setObjectName(QStringLiteral("DT_From"));
    DT_To = NewDateEdit(QDate::currentDate(), this);
    DT_To->setObjectName(QStringLiteral("DT_To"));
    for (QDateEdit *d : {DT_From, DT_To}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(FormatSettings().ShortDateFormat);
    }
    grid->addWidget(lblProduct, 0, 0);
    grid->addWidget(edtProduct, 0, 1);
    grid->addWidget(button(actProductForm), 0, 2);
    grid->addWidget(button(actProcuctCancel), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Data od"), this), 0, 4);
    grid->addWidget(DT_From, 0, 5);
    grid->addWidget(lblBuyer, 1, 0);
    grid->addWidget(edtBuyer, 1, 1);
    grid->addWidget(button(actCustomerForm), 1, 2);
    grid->addWidget(button(actCustomerCancel), 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Data do"), this), 1, 4);
    grid->addWidget(DT_To, 1, 5);
    grid->addWidget(button(actSearch), 1, 6);

    gridPriceExt = new QTableView(this);
    gridPriceExt->setObjectName(QStringLiteral("gridPriceExt"));
    gridPriceExt->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridPriceExt->setSelectionMode(QAbstractItemView::SingleSelection);
    gridPriceExt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridPriceExt->verticalHeader()->hide();
    if (m_module) {
        // The two lists pair up by position, nine fields with nine headings, so a column has to be
        // added to or removed from both at the same place. ID_WAZENIA is not among them, yet
        // currentWeighing reads it by name from the same model.
        m_module->DsPriceExtList->SetColumns(
            {QStringLiteral("NR_WAZENIA"), QStringLiteral("DATA_WJAZD"), QStringLiteral("DATA_WYJAZD"),
             QStringLiteral("NETTO_BEZ_ZANIECZYSZCZEN"), QStringLiteral("CENA"), QStringLiteral("VAT"),
             QStringLiteral("NAZWA_FIRMY"), QStringLiteral("T1_KOD"), QStringLiteral("T1_NAZWA")},
            {QStringLiteral("Nr ważenia"), QStringLiteral("Data wjazdu"), QStringLiteral("Data wyjazdu"),
             QStringLiteral("Netto"), QStringLiteral("Cena"), QStringLiteral("VAT"), QStringLiteral("Kontrahent"),
             QStringLiteral("Kod"), QStringLiteral("Produkt")});
        gridPriceExt->setModel(m_module->DsPriceExtList);
    }
    auto *main = new QVBoxLayout(this);
    main->addWidget(ToolBar);
    main->addWidget(search);
    main->addWidget(gridPriceExt, 1);

    // Rows outside the model are ignored, which covers both ends of the list. With no current row,
    // row() is -1: Previous asks for -2 and nothing happens, Next asks for 0 and selects the first
    // row.
    auto move = [this](int row) {
        QAbstractItemModel *m = gridPriceExt->model();
        if (m && row >= 0 && row < m->rowCount())
            gridPriceExt->selectRow(row);
    };
    connect(actClose, &QAction::triggered, this, &QDialog::close);
    connect(actFirst, &QAction::triggered, this, [move] { move(0); });
    connect(actPrevious, &QAction::triggered, this, [this, move] { move(gridPriceExt->currentIndex().row() - 1); });
    connect(actNext, &QAction::triggered, this, [this, move] { move(gridPriceExt->currentIndex().row() + 1); });
    connect(actLast, &QAction::triggered, this, [this, move] {
        if (QAbstractItemModel *m = gridPriceExt->model()) {
            // The model may load its rows in portions, and rowCount() counts just the loaded ones,
            // so the rest is fetched before the last row is taken.
            while (m->canFetchMore(QModelIndex()))
                m->fetchMore(QModelIndex());
            move(m->rowCount() - 1);
        }
    });
    connect(actSearch, &QAction::triggered, this, &TFormPriceExtList::actSearchExecute);
    connect(actEditPrice, &QAction::triggered, this, &TFormPriceExtList::actEditPriceExecute);
    connect(actDelPrice, &QAction::triggered, this, &TFormPriceExtList::actDelPriceExecute);
    connect(actExport, &QAction::triggered, this, &TFormPriceExtList::actExportExecute);
    connect(actProductForm, &QAction::triggered, this, &TFormPriceExtList::actProductFormExecute);
    connect(actCustomerForm, &QAction::triggered, this, &TFormPriceExtList::actCustomerFormExecute);
    // Text and Tag are cleared together, otherwise the search would go on using an id that no
    // longer shows. The list itself changes at the next search.
    connect(actProcuctCancel, &QAction::triggered, this, [this] {
        edtProduct->clear();
        edtProduct->setProperty("Tag", 0);
    });
    connect(actCustomerCancel, &QAction::triggered, this, [this] {
        edtBuyer->clear();
        edtBuyer->setProperty("Tag", 0);
    });
    connect(gridPriceExt, &QTableView::doubleClicked, this, &TFormPriceExtList::actEditPriceExecute);

    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormPriceExtList\\");
    m_storage->Placement = TPlacementKind::SizeAndLocation;
    m_columns = std::make_unique<TGridSaveColumnHelper>(gridPriceExt, m_storage);
    m_storage->SetWindowFileName(QStringLiteral("priceextlist.ini"));
    actSearchExecute();
}

TFormPriceExtList::~TFormPriceExtList()
{
    // The query belongs to the module, not to this window, so it has to be closed explicitly.
    if (m_module)
        m_module->ClosePriceList();
    // The helper works on gridPriceExt and m_storage, children that the base destructor deletes,
    // so it has to go before them.
    m_columns.reset();
    if (FormPriceExtList == this)
        FormPriceExtList = nullptr;
}

// Id of the weighing in the current row, or 0 when there is no module, no open query or no current
// row; callers treat 0 as nothing to do.
int TFormPriceExtList::currentWeighing() const
{
    if (!m_module || !m_module->QPriceExtList->Active() || !gridPriceExt->currentIndex().isValid())
        return 0;
    return m_module->DsPriceExtList->Value(gridPriceExt->currentIndex().row(), QStringLiteral("ID_WAZENIA")).AsInteger();
}

void TFormPriceExtList::actSearchExecute()
{
    if (!m_module)
        return;
    // The customer id comes before the product id; both are int, so a swap would compile
    // unnoticed. The end is the last millisecond of its day: with the 15th in DT_To, a time of
    // 18:30 on the 15th still falls inside.
    m_module->OpenPriceList(edtBuyer->property("Tag").toInt(), edtProduct->property("Tag").toInt(),
                            QDateTimeToDelphi(QDateTime(DT_From->date(), QTime(0, 0))),
                            QDateTimeToDelphi(QDateTime(DT_To->date(), QTime(23, 59, 59, 999))));
    if (!m_module->LastError.isEmpty())
        ShowWarning(QString(strtxtKpDbRefused).replace(QStringLiteral("%s"), m_module->LastError),
                    QApplication::applicationName());
    // Selecting a row gives edit and delete a target at once. After a reload it is the first row,
    // not the one worked on before.
    if (m_module->DsPriceExtList->rowCount() > 0)
        gridPriceExt->selectRow(0);
}

void TFormPriceExtList::actEditPriceExecute()
{
    const int weighing = currentWeighing();
    if (weighing <= 0 || FormPriceEdit)
        return;
    const int row = gridPriceExt->currentIndex().row();
    TItemPrice price;
    price.Name = m_module->DsPriceExtList->Value(row, QStringLiteral("T1_NAZWA")).AsString();
    price.UnitPrice = m_module->DsPriceExtList->Value(row, QStringLiteral("CENA")).AsDecimal();
    price.VatRate = m_module->DsPriceExtList->Value(row, QStringLiteral("VAT")).AsInteger();
    auto *w = new TFormPriceEdit(this, m_options, &price, QString());
    // exec() deletes a window marked WA_DeleteOnClose before it returns, so w must not be touched
    // afterwards; the result is already in price.
    if (w->exec() != QDialog::Accepted)
        return;
    if (m_module->SaveWeighingPrice(weighing, price, false) <= 0)
        ShowWarning(QString(strtxtKpDbRefused).replace(QStringLiteral("%s"), m_module->LastError),
                    QApplication::applicationName());
    // Reloads after a failure too, so the grid shows what the database holds. The warning comes
    // first because the search reads LastError anew.
    actSearchExecute();
}

void TFormPriceExtList::actDelPriceExecute()
{
    const int weighing = currentWeighing();
    if (weighing <= 0 || !AskYesNo(strtxtDeleteRecordQuestion))
        return;
    const int row = gridPriceExt->currentIndex().row();
    TItemPrice price;
    price.UnitPrice = m_module->DsPriceExtList->Value(row, QStringLiteral("CENA")).AsDecimal();
    price.VatRate = m_module->DsPriceExtList->Value(row, QStringLiteral("VAT")).AsInteger();
    // The last argument true turns the save into a delete; the price and rate of the row go along
    // unchanged.
    if (m_module->SaveWeighingPrice(weighing, price, true) <= 0)
        ShowWarning(QString(strtxtKpDbRefused).replace(QStringLiteral("%s"), m_module->LastError),
                    QApplication::applicationName());
    actSearchExecute();
}

void TFormPriceExtList::actExportExecute()
{
    if (!m_module || !m_module->QPriceExtList->Active())
        return;
    // The wizard works on the very model the grid displays, so the grid takes no input until it
    // returns.
    gridPriceExt->setEnabled(false);
    ExecuteExportWizard(this, m_module->DsPriceExtList);
    gridPriceExt->setEnabled(true);
}

void TFormPriceExtList::actProductFormExecute()
{
    if (FormTabGrid)
        return;
    TCnfTable *products = m_options ? m_options->DictionaryTables[0].get() : nullptr;
    TFormTabGrid *w = TFormTabGrid::CreateForEdit(this, m_options, products, edtProduct, false);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->exec();
}

void TFormPriceExtList::actCustomerFormExecute()
{
    if (FormCustomerGrid)
        return;
    // The window receives the field itself, and actSearchExecute later reads the id from its Tag.
    // No search is started here.
    TFormCustomerGrid *w = TFormCustomerGrid::CreateForFind(this, edtBuyer, m_options);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->exec();
}
