/*
 * Edits one order in a dialog and lists the stored orders in a window. The list window creates or
 * loads an order as a local object and hands its address to the editor, which changes it in place
 * and saves it through the module before accepting. Cancelling drops the changes together with
 * that local object. Rows in the editor find their order line by an index kept in Qt::UserRole, so
 * lines are marked as deleted rather than removed. After a successful save the list runs its
 * search again.
 */
#include "stock/concrete/frmOrder.h"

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
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/widgets/vykDateEdits.h"
#include "core/vykDbModel.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/vykWeightClasses.h"
#include "stock/concrete/modVelmok.h"
#include "stock/store/StockWidgets.h"

using namespace concrete;

// Set while an editor exists; TFormOrderList::edit reads it to refuse a second one.
QPointer<TFormOrder> FormOrder;
QPointer<TFormOrderList> FormOrderList;

// ---- the editor ----------------------------------------------------------------------

TFormOrder::TFormOrder(QWidget *Owner, TOrderItem *Order, TWeightOpt *Options)
    : QDialog(Owner), m_order(Order), m_options(Options)
{
    FormOrder = this;
    setObjectName(QStringLiteral("FormOrder"));
    setWindowTitle(QStringLiteral("Zamówienie"));
    // The dialog is gone once exec() returns, so results have to reach the caller through the
    // order and the exec() result.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(860, 480);
    auto *title = new QLabel(QStringLiteral("Zamówienie"), this);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    title->setFont(f);

    edtCustomer = PickedEdit(this, "edtCustomer");
    btnCustomer = Button(this, "btnCustomer", QStringLiteral("..."));
    btnCustomer->setToolTip(QStringLiteral("Wybierz"));
    edtTab2 = PickedEdit(this, "edtTab2");
    btnTab2 = Button(this, "btnTab2", QStringLiteral("..."));
    dtpDateStart = NewDateEdit(this);
    dtpDateStart->setObjectName(QStringLiteral("dtpDateStart"));
    dtpDateStart->setCalendarPopup(true);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Kontrahent"), this), 0, 0);
    g->addWidget(edtCustomer, 0, 1);
    g->addWidget(btnCustomer, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Data"), this), 1, 0);
    g->addWidget(dtpDateStart, 1, 1, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("Budowa"), this), 2, 0);
    g->addWidget(edtTab2, 2, 1);
    g->addWidget(btnTab2, 2, 2);

    lvOrderLines = new QTreeWidget(this);
    lvOrderLines->setObjectName(QStringLiteral("lvOrderLines"));
    lvOrderLines->setRootIsDecorated(false);
    lvOrderLines->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvOrderLines->setHeaderLabels({QStringLiteral("Lp"), QStringLiteral("Kod"), QStringLiteral("Produkt"),
                                   QStringLiteral("Zamówiono")});
    // Sorting by header is switched off, so the rows follow the order of m_order->Lines and the
    // numbers in the first column keep rising.
    lvOrderLines->header()->setSectionsClickable(false);
    // The first pair names its type so that the others can be written as bare braces.
    for (auto [c, w] : {std::pair{0, 30}, {1, 250}, {2, 350}, {3, 70}})
        lvOrderLines->setColumnWidth(c, w);
    lvOrderLines->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    btnLineAdd = Button(this, "btnLineAdd", QStringLiteral("+"));
    btnLineAdd->setToolTip(QStringLiteral("Dodaj pozycję"));
    btnLineDel = Button(this, "btnLineDel", QStringLiteral("-"));
    btnLineDel->setToolTip(QStringLiteral("Usuń pozycję"));
    auto *lineButtons = new QVBoxLayout;
    lineButtons->addWidget(btnLineAdd);
    lineButtons->addWidget(btnLineDel);
    lineButtons->addStretch(1);
    auto *lines = new QHBoxLayout;
    lines->addWidget(lvOrderLines, 1);
    lines->addLayout(lineButtons);

    btnOk = Button(this, "btnOk", QStringLiteral("Zapisz"));
    btnCancel = Button(this, "btnCancel", QStringLiteral("Anuluj"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(g);
    main->addLayout(lines, 1);
    main->addLayout(buttons);

    connect(btnCustomer, &QPushButton::clicked, this,
            [this] { Pickers().Customer(this, m_options, edtCustomer); });
    connect(btnTab2, &QPushButton::clicked, this, [this] { Pickers().Tab(this, m_options, 2, edtTab2); });
    connect(btnLineAdd, &QPushButton::clicked, this, &TFormOrder::actLineAddExecute);
    connect(btnLineDel, &QPushButton::clicked, this, &TFormOrder::actLineDelExecute);
    connect(btnOk, &QPushButton::clicked, this, &TFormOrder::actOkExecute);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The quantity is typed by a click into its column.
    connect(lvOrderLines, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *row, int column) {
        if (column == 3)
            EditOrdered(row);
    });

    // The pickers start with the order's own ids and names. For an id of 0 actOkExecute later asks
    // for a choice.
    SetTag(edtCustomer, m_order->CustomerId, m_order->CustomerName);
    // An order without a valid date, such as a newly made one, starts with today.
    dtpDateStart->setDate(m_order->DateFrom.isValid() ? m_order->DateFrom.date() : QDate::currentDate());
    SetTag(edtTab2, m_order->SiteId, m_order->SiteName);
    // The date is the only typed field (customer, site and lines are picked): Enter in it
    // goes on to "Zapisz".
    auto *enter = new TEnterChain(this);
    enter->Link(dtpDateStart, btnOk);
    InstallFocusColoring(this);
    ShowLines(0);
}

TFormOrder::~TFormOrder()
{
    if (FormOrder == this)
        FormOrder = nullptr;
}

// Turns a row into its order line, or into null when there is no row or its index lies outside the
// vector. The line stays owned by the order, so the pointer must not be kept once lines are added
// or removed by other code.
TOrderProductItem *TFormOrder::lineOf(QTreeWidgetItem *Row) const
{
    if (!Row)
        return nullptr;
    const int index = Row->data(0, Qt::UserRole).toInt();
    return index >= 0 && index < int(m_order->Lines.size()) ? m_order->Lines[size_t(index)].get() : nullptr;
}

// Rebuilds the rows from the order and selects the one with the given product; 0 selects none. The
// old row objects are destroyed, so QTreeWidgetItem pointers taken earlier are invalid afterwards.
void TFormOrder::ShowLines(int ProductId)
{
    lvOrderLines->setUpdatesEnabled(false);
    lvOrderLines->clear();
    QTreeWidgetItem *select = nullptr;
    int position = 0;
    for (size_t i = 0; i < m_order->Lines.size(); ++i) {
        const TOrderProductItem &l = *m_order->Lines[i];
        // Lines marked as deleted stay in the order for SaveOrder but get no row and no number.
        if (l.Deleted)
            continue;
        auto *row = new QTreeWidgetItem(lvOrderLines, {QString::number(++position), l.ProductCode, l.ProductName,
                                                       l.Ordered.Format(1)});
        // The index counts deleted lines too, unlike the number shown. With three lines and the
        // second deleted, the rows read 1 and 2 but carry the indexes 0 and 2.
        row->setData(0, Qt::UserRole, int(i));
        row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        // When a product occurs more than once the last match wins, which is the line just
        // appended when actLineAddExecute calls.
        if (ProductId > 0 && l.ProductId == ProductId)
            select = row;
    }
    lvOrderLines->setUpdatesEnabled(true);
    if (select) {
        lvOrderLines->setCurrentItem(select);
        lvOrderLines->scrollToItem(select);
    }
}

// Appends one line for each product picked, even if the order already has that product, and leaves
// the quantity as a new line has it. Indexes of existing lines stay valid because the new ones go
// to the end.
void TFormOrder::actLineAddExecute()
{
    QList<TSimpleItem> chosen;
    if (!Pickers().Products(this, m_options, chosen) || chosen.isEmpty())
        return;
    for (const TSimpleItem &p : chosen) {
        auto line = std::make_unique<TOrderProductItem>();
        line->OrderId = m_order->Id;
        line->ProductId = p.Id;
        line->ProductCode = p.Code;
        line->ProductName = p.Name;
        m_order->Lines.push_back(std::move(line));
    }
    // chosen is known not to be empty here, so back() is valid; the last product picked becomes
    // the current row.
    ShowLines(chosen.back().Id);
}

void TFormOrder::actLineDelExecute()
{
    TOrderProductItem *line = lineOf(lvOrderLines->currentItem());
    if (!line || !AskYesNo(strtxtDelConfirmQuestion))
        return;
    // Erasing the line would shift the indexes of those after it, and SaveOrder would not learn of
    // the deletion. The mark lives in the caller's order, so cancelling the dialog discards it.
    line->Deleted = true;
    ShowLines(0);
}

// Asks for a new quantity and writes it to the line and to the clicked cell. The row is updated in
// place, without ShowLines, so the selection and the other rows are not disturbed. Closing the
// input box without OK changes nothing.
void TFormOrder::EditOrdered(QTreeWidgetItem *Row)
{
    TOrderProductItem *line = lineOf(Row);
    if (!line)
        return;
    QString text = line->Ordered.Format(1);
    if (!Pickers().Input(this, QStringLiteral("Podaj wartość"), text))
        return;
    // Both separators are read: the station's own and a point (or a comma on a station
    // that writes a point).
    QString typed = text.trimmed();
    // The parser is given a point whichever separator was typed, so "7,5" and "7.5" both become
    // 7.5.
    typed.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<TDecimal> value = TDecimal::Parse(typed);
    // Text that is not a number and negative values are refused; zero is accepted.
    if (!value || value->Sign() < 0) {
        Warn(QStringLiteral("\"%1\" nie jest poprawną ilością. Ilość pozostaje bez zmian.").arg(text.trimmed()));
        return;
    }
    // The value is stored rounded to two decimals, so 2.518 is kept as 2.52, while the cell gets
    // its text from Format(1).
    line->Ordered = value->Round(2);
    Row->setText(3, line->Ordered.Format(1));
}

// Checks the two required choices, copies the fields into the order and saves. The dialog is
// accepted only after a successful save, so Accepted tells the caller that the order is stored;
// after a failure the window stays open for another try.
void TFormOrder::actOkExecute()
{
    if (TagOf(edtCustomer) == 0) {
        Warn(QStringLiteral("Wybierz kontrahenta!"));
        btnCustomer->setFocus();
        return;
    }
    if (TagOf(edtTab2) == 0) {
        Warn(QStringLiteral("Wybierz budowę!"));
        btnTab2->setFocus();
        return;
    }
    m_order->CustomerId = TagOf(edtCustomer);
    m_order->CustomerName = edtCustomer->text();
    // An order covers one day: the single date edit gives both limits, from 00:00 to 23:59:59.999.
    m_order->DateFrom = StartOfDay(dtpDateStart->date());
    m_order->DateTo = EndOfDay(dtpDateStart->date());
    m_order->SiteId = TagOf(edtTab2);
    m_order->SiteName = edtTab2->text();
    TModuleVelmok *m = EnsureModuleVelmok(m_options);
    if (m->SaveOrder(*m_order) > 0)
        accept();
    else
        WarnDbFailure(QStringLiteral("Zamówienie nie zostało zapisane."), m->LastError());
}

// ---- the list ------------------------------------------------------------------------

TFormOrderList::TFormOrderList(QWidget *Owner, TWeightOpt *Options)
    : TListWindow(Owner, Options, EnsureModuleVelmok(Options)->DsZamowienia, QStringLiteral("gridOrders"))
{
    FormOrderList = this;
    setObjectName(QStringLiteral("FormOrderList"));
    setWindowTitle(QStringLiteral("Lista zamówień"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1200, 600);
    actSearch = new QAction(QStringLiteral("Szukaj"), this);
    actCustomerForm = new QAction(QStringLiteral("..."), this);
    actCustomerCancel = new QAction(QStringLiteral("X"), this);
    lblCustomer = new QLabel(Options && Options->CustomerTable ? Options->CustomerTable->Name
                                                               : QStringLiteral("Kontrahent"),
                             this);
    lblCustomer->setObjectName(QStringLiteral("lblCustomer"));
    edtBuyer = new QLineEdit(this);
    edtBuyer->setObjectName(QStringLiteral("edtBuyer"));
    edtBuyer->setReadOnly(true);
    edtBuyer->setMinimumWidth(300);
    dtpFrom = NewDateEdit(this);
    dtpFrom->setObjectName(QStringLiteral("dtpFrom"));
    dtpTo = NewDateEdit(this);
    dtpTo->setObjectName(QStringLiteral("dtpTo"));
    for (QDateEdit *d : {dtpFrom, dtpTo})
        d->setCalendarPopup(true);
    auto *g = new QGridLayout(Criteria);
    g->addWidget(lblCustomer, 0, 0);
    g->addWidget(edtBuyer, 0, 1);
    g->addWidget(ActionButton(this, actCustomerForm, "btnCustomerForm"), 0, 2);
    g->addWidget(ActionButton(this, actCustomerCancel, "btnCustomerCancel"), 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Data od"), this), 0, 4);
    g->addWidget(dtpFrom, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Data do"), this), 0, 6);
    g->addWidget(dtpTo, 0, 7);
    g->addWidget(ActionButton(this, actSearch, "btnSearch"), 0, 8);
    g->setColumnStretch(9, 1);
    Grid->setColumnWidth(0, 120);
    Grid->setColumnWidth(1, 300);
    Grid->setColumnWidth(2, 250);
    Grid->setColumnWidth(3, 500);

    connect(actSearch, &QAction::triggered, this, &TFormOrderList::actSearchExecute);
    connect(actAdd, &QAction::triggered, this, &TFormOrderList::actAddOrderExecute);
    connect(actEdit, &QAction::triggered, this, &TFormOrderList::actEditOrderExecute);
    connect(actDel, &QAction::triggered, this, &TFormOrderList::actDelOrderExecute);
    // Choosing a customer stores the filter and shows its name; the list itself changes with the
    // next search.
    connect(actCustomerForm, &QAction::triggered, this, [this] {
        if (Pickers().CustomerFilter(this, m_options, m_filter))
            edtBuyer->setText(m_filter.Name);
    });
    connect(actCustomerCancel, &QAction::triggered, this, [this] {
        // SearchOrders is given the id, so 0 here is what lifts the filter; the texts are emptied
        // along with it. The rows stay as they are until the next search.
        m_filter.Id = 0;
        m_filter.Code.clear();
        m_filter.Name.clear();
        m_filter.Street.clear();
        m_filter.PostTown.clear();
        edtBuyer->clear();
    });

    KeepPosition(QStringLiteral("orderlist.ini"), QStringLiteral("FormOrderList\\"));
    const QDate today = QDate::currentDate();
    // The period runs from yesterday to tomorrow. Opened on the 10th, it reaches from the 9th at
    // 00:00 to the 11th at 23:59:59.999.
    dtpFrom->setDate(today.addDays(-1));
    dtpTo->setDate(today.addDays(1));
    // The first search has to wait until the dates are set, as it reads them.
    actSearchExecute();
}

TFormOrderList::~TFormOrderList()
{
    // A module that is already gone is left alone instead of being created again just to close its
    // orders.
    if (ModuleVelmok)
        ModuleVelmok->CloseOrders();
    if (FormOrderList == this)
        FormOrderList = nullptr;
}

void TFormOrderList::actSearchExecute()
{
    EnsureModuleVelmok(m_options)->SearchOrders(m_filter.Id, 0, StartOfDay(dtpFrom->date()), EndOfDay(dtpTo->date()));
    // Gives edit and delete a current row at once; an empty result has no row to select.
    if (m_model->rowCount() > 0)
        Grid->selectRow(0);
}

// Opens the editor on the caller's order and returns true if it was saved. The order must live
// until exec() returns, since the dialog keeps its address.
bool TFormOrderList::edit(TOrderItem &Order)
{
    // While an editor is open a second one is refused and the order is left untouched.
    if (FormOrder)
        return false;
    auto *w = new TFormOrder(this, &Order, m_options);
    // exec() deletes the dialog before it returns, because of WA_DeleteOnClose, so w must not be
    // used from here on.
    if (w->exec() != QDialog::Accepted)
        return false;
    // The search runs again because the saved order may belong elsewhere in the list or fall
    // outside its criteria.
    actSearchExecute();
    return true;
}

void TFormOrderList::actAddOrderExecute()
{
    TOrderItem order;
    edit(order);
}

void TFormOrderList::actEditOrderExecute()
{
    const int id = CurrentId();
    if (!RowChosen(id))
        return;
    // The order is loaded afresh by its id, so the editor starts from the stored record and not
    // from the texts in the grid.
    TOrderItem order;
    TModuleVelmok *m = EnsureModuleVelmok(m_options);
    if (m->LoadOrder(id, order) > 0)
        edit(order);
    else
        WarnDbFailure(QStringLiteral("Nie udało się wczytać zamówienia."), m->LastError());
}

// Deletes by saving the order marked as deleted, once a row is chosen and the question is answered
// with yes.
void TFormOrderList::actDelOrderExecute()
{
    const int id = CurrentId();
    if (!RowChosen(id) || !AskYesNo(strtxtDeleteRecordQuestion))
        return;
    TModuleVelmok *m = EnsureModuleVelmok(m_options);
    TOrderItem order;
    m->LoadOrder(id, order);
    // The id of the chosen row is set after the load, so the save is aimed at that row whatever
    // the load left in the field.
    order.Id = id;
    // The lines are dropped, so SaveOrder receives the order's own fields and the deleted mark
    // without them.
    order.Lines.clear();
    order.Deleted = true;
    if (m->SaveOrder(order) > 0)
        actSearchExecute();
    else
        WarnDbFailure(QStringLiteral("Zamówienie nie zostało usunięte."), m->LastError());
}
