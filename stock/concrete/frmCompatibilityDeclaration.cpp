/*
 * Runs the window that lists stored declarations and issues new ones. The list page queries the
 * module's model and acts on the id of the current row. On the other page a search fills m_decl
 * with deliveries and shows one tree row per delivery, whose Qt::UserRole holds its index in
 * m_decl.Weighings. Ticking, summing and issuing go through that index, so m_decl and the rows
 * must change together. Issuing copies the ticked deliveries into a separate declaration, saves
 * it, and on success empties the page and previews the result. m_filling mutes the quantity update
 * while rows are changed in bulk.
 */
#include "stock/concrete/frmCompatibilityDeclaration.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/vykPlatform.h"
#include "core/vykDbModel.h"
#include "core/vykResources.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/widgets/vykDecimalSpinBox.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/vykWeightClasses.h"
#include "stock/store/StockWidgets.h"

using namespace concrete;

// Set by the constructor and cleared by the destructor; as a QPointer it also turns null by itself
// once the window is destroyed.
QPointer<TFormCompatibilityDeclaration> FormCompatibilityDeclaration;

namespace {

// An invalid time gives an empty cell instead of a made-up date. A valid one gives the station's
// short date, a space and hours with minutes, so 14:05:59 is shown as 14:05.
QString dateText(const QDateTime &d)
{
    return d.isValid() ? d.date().toString(FormatSettings().ShortDateFormat) + QLatin1Char(' ') +
                             d.time().toString(QStringLiteral("hh:mm"))
                       : QString();
}

// Rows sort by the text of the clicked column, letter case aside, in the user's locale.
class TWeighingRow : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // QTreeWidget sorts through this operator for both directions, swapping the operands for a
    // descending sort, so one comparison is enough.
    bool operator<(const QTreeWidgetItem &Other) const override
    {
        // A row that is not in a tree has no sort column and is compared by its first text.
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(c).toLower().localeAwareCompare(Other.text(c).toLower()) < 0;
    }
};

} // namespace

// Builds both pages, connects the actions, sets the default periods and then picks the page. No
// query is started here; the list keeps what the module's model holds until actDokSearchExecute
// runs.
TFormCompatibilityDeclaration::TFormCompatibilityDeclaration(QWidget *Owner, TWeightOpt *Options, int Page)
    : QDialog(Owner), m_options(Options)
{
    FormCompatibilityDeclaration = this;
    setObjectName(QStringLiteral("FormCompatibilityDeclaration"));
    setWindowTitle(QStringLiteral("Deklaracje zgodności"));
    // The window deletes itself on closing, so a caller must not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setMinimumSize(800, 400);
    resize(1200, 620);
    // The module owns the model that gridDocs shows, so it has to exist before the grid is set up.
    TModuleVelmok *module = EnsureModuleVelmok(Options);
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    tsList = new QWidget(this);
    tsNew = new QWidget(this);
    Pages->addTab(tsList, QStringLiteral("Lista deklaracji"));
    Pages->addTab(tsNew, QStringLiteral("Nowa deklaracja zgodności"));
    auto *main = new QVBoxLayout(this);
    main->addWidget(Pages);

    // -- the list --
    auto action = [this](const char *text) { return new QAction(QString::fromUtf8(text), this); };
    actClose = action("Zamknij");
    actFirst = action("Pierwszy");
    actPrevious = action("Poprzedni");
    actNext = action("Następny");
    actLast = action("Ostatni");
    actDokAdd = action("Dodaj");
    actDokDel = action("Usuń");
    actDokPreview = action("Podgląd");
    actDokPrint = action("Drukuj");
    actDokSearch = action("Szukaj dokumentów");
    auto *bar = new QToolBar(tsList);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // actDokSearch is left out of the bar because its button sits in the criteria box beside the
    // fields it reads.
    for (QAction *a : {actClose, actFirst, actPrevious, actNext, actLast, actDokAdd, actDokDel, actDokPreview,
                       actDokPrint})
        bar->addAction(a);
    auto *criteria = new QGroupBox(QStringLiteral(" Kryteria wyszukiwania "), tsList);
    dtpDateStart = new QDateEdit(tsList);
    dtpDateStart->setObjectName(QStringLiteral("dtpDateStart"));
    dtpDateStop = new QDateEdit(tsList);
    dtpDateStop->setObjectName(QStringLiteral("dtpDateStop"));
    for (QDateEdit *d : {dtpDateStart, dtpDateStop})
        d->setCalendarPopup(true);
    edtNbr = new QLineEdit(tsList);
    edtNbr->setObjectName(QStringLiteral("edtNbr"));
    edtNbr->setMaxLength(255);
    edtBuyerSearch = PickedEdit(tsList, "edtBuyerSearch");
    edtProductSearch = PickedEdit(tsList, "edtProductSearch");
    auto *buyerChoose = new QAction(QStringLiteral("..."), this);
    auto *buyerClear = new QAction(QStringLiteral("X"), this);
    auto *productChoose = new QAction(QStringLiteral("..."), this);
    auto *productClear = new QAction(QStringLiteral("X"), this);
    auto *cg = new QGridLayout(criteria);
    cg->addWidget(new QLabel(QStringLiteral("Zakres dat"), tsList), 0, 0);
    auto *range = new QHBoxLayout;
    range->addWidget(dtpDateStart);
    range->addWidget(dtpDateStop);
    cg->addLayout(range, 0, 1);
    cg->addWidget(new QLabel(QStringLiteral("Numer"), tsList), 1, 0);
    cg->addWidget(edtNbr, 1, 1);
    cg->addWidget(new QLabel(QStringLiteral("Kontrahent"), tsList), 0, 2);
    cg->addWidget(edtBuyerSearch, 0, 3);
    cg->addWidget(ActionButton(tsList, buyerChoose, "btnBuyerSearch"), 0, 4);
    cg->addWidget(ActionButton(tsList, buyerClear, "btnBuyerClear"), 0, 5);
    cg->addWidget(new QLabel(TabName(Options, 1, QStringLiteral("Produkt")), tsList), 1, 2);
    cg->addWidget(edtProductSearch, 1, 3);
    cg->addWidget(ActionButton(tsList, productChoose, "btnProductSearch"), 1, 4);
    cg->addWidget(ActionButton(tsList, productClear, "btnProductClear"), 1, 5);
    cg->addWidget(ActionButton(tsList, actDokSearch, "btnDokSearch"), 1, 6);
    cg->setColumnStretch(7, 1);
    gridDocs = new QTableView(tsList);
    gridDocs->setObjectName(QStringLiteral("gridDocs"));
    gridDocs->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridDocs->setSelectionMode(QAbstractItemView::SingleSelection);
    gridDocs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridDocs->setModel(module->DsDeklZgodnosci);
    // Widths are applied after setModel because a header ignores the width of a section it does
    // not have. The array length and the loop bound must change together.
    const int widths[] = {120, 150, 150, 150, 180, 150, 120, 85};
    for (int c = 0; c < 8; ++c)
        gridDocs->setColumnWidth(c, widths[c]);
    auto *listLayout = new QVBoxLayout(tsList);
    listLayout->addWidget(bar);
    listLayout->addWidget(criteria);
    listLayout->addWidget(gridDocs, 1);

    // -- the new declaration --
    auto *find = new QGroupBox(QStringLiteral(" Wyszukaj ważenia "), tsNew);
    DT_From = new QDateEdit(tsNew);
    DT_From->setObjectName(QStringLiteral("DT_From"));
    DT_To = new QDateEdit(tsNew);
    DT_To->setObjectName(QStringLiteral("DT_To"));
    for (QDateEdit *d : {DT_From, DT_To}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(FormatSettings().ShortDateFormat);
    }
    EdtCustomer = PickedEdit(tsNew, "EdtCustomer");
    edtProduct = PickedEdit(tsNew, "edtProduct");
    edtTab2 = PickedEdit(tsNew, "edtTab2");
    chbWgtNbr = new QCheckBox(QStringLiteral("Wraz z numerami dokumentów WZ"), tsNew);
    chbWgtNbr->setObjectName(QStringLiteral("chbWgtNbr"));
    chbWgtNbr->setChecked(true);
    auto *actCustomerChoose = new QAction(QStringLiteral("..."), this);
    auto *actCustomerClear = new QAction(QStringLiteral("X"), this);
    auto *actProductChoose = new QAction(QStringLiteral("..."), this);
    auto *actProductClear = new QAction(QStringLiteral("X"), this);
    auto *actTab2Choose = new QAction(QStringLiteral("..."), this);
    auto *actTab2Clear = new QAction(QStringLiteral("X"), this);
    auto *actWeightSearch = new QAction(QStringLiteral("Wyszukaj ważenia"), this);
    auto *fg = new QGridLayout(find);
    fg->addWidget(new QLabel(QStringLiteral("Data od"), tsNew), 0, 0);
    fg->addWidget(DT_From, 0, 1);
    fg->addWidget(new QLabel(QStringLiteral("Data do"), tsNew), 1, 0);
    fg->addWidget(DT_To, 1, 1);
    fg->addWidget(chbWgtNbr, 2, 1);
    fg->addWidget(new QLabel(QStringLiteral("Kontrahent"), tsNew), 0, 2);
    fg->addWidget(EdtCustomer, 0, 3);
    fg->addWidget(ActionButton(tsNew, actCustomerChoose, "btnCustomerChoose"), 0, 4);
    fg->addWidget(ActionButton(tsNew, actCustomerClear, "btnCustomerClear"), 0, 5);
    fg->addWidget(new QLabel(TabName(Options, 1, QStringLiteral("Produkt")), tsNew), 1, 2);
    fg->addWidget(edtProduct, 1, 3);
    fg->addWidget(ActionButton(tsNew, actProductChoose, "btnProductChoose"), 1, 4);
    fg->addWidget(ActionButton(tsNew, actProductClear, "btnProductClear"), 1, 5);
    fg->addWidget(new QLabel(QStringLiteral("Budowa"), tsNew), 2, 2);
    fg->addWidget(edtTab2, 2, 3);
    fg->addWidget(ActionButton(tsNew, actTab2Choose, "btnTab2Choose"), 2, 4);
    fg->addWidget(ActionButton(tsNew, actTab2Clear, "btnTab2Clear"), 2, 5);
    btnSearch = ActionButton(tsNew, actWeightSearch, "btnSearch");
    fg->addWidget(btnSearch, 2, 6);
    fg->setColumnStretch(7, 1);
    lvWeighings = new QTreeWidget(tsNew);
    lvWeighings->setObjectName(QStringLiteral("lvWeighings"));
    lvWeighings->setRootIsDecorated(false);
    lvWeighings->setSelectionBehavior(QAbstractItemView::SelectRows);
    // This stops the texts from being edited in place. The check boxes still work, since Qt
    // toggles them apart from the edit triggers.
    lvWeighings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvWeighings->setHeaderLabels({QStringLiteral("Nr ważenia"), QStringLiteral("Data 1 ważenia"),
                                  QStringLiteral("Data 2 ważenia"), QStringLiteral("Masa netto"),
                                  QStringLiteral("Ilość m3"), QStringLiteral("Dokument odniesienia")});
    // One width for each of the six header labels above; a new column needs a label, a width, a
    // larger loop bound and a text in actWeightSearchExecute.
    const int lw[] = {120, 140, 140, 120, 120, 300};
    for (int c = 0; c < 6; ++c)
        lvWeighings->setColumnWidth(c, lw[c]);
    for (int c : {3, 4})
        lvWeighings->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // Qt's automatic sorting is left off. The rows stay in the order the search delivered them
    // until a header is clicked, and the sectionClicked handler below then sorts them and draws
    // the arrow itself.
    lvWeighings->header()->setSectionsClickable(true);
    lvWeighings->header()->setSortIndicatorShown(true);
    chbAllItems = new QCheckBox(QStringLiteral("Wszystkie elementy na liście"), tsNew);
    chbAllItems->setObjectName(QStringLiteral("chbAllItems"));
    chbAllItems->setChecked(true);
    // Filled by UpdateQuantity but open to the operator. The declaration takes its quantity from
    // this box, so a value typed after the last tick is the one stored.
    seIloscM3 = new TDecimalSpinBox(tsNew);
    seIloscM3->setObjectName(QStringLiteral("seIloscM3"));
    seIloscM3->setDecimals(1);
    seIloscM3->setRange(0, 9999999);
    edtNumberNew = new QLineEdit(tsNew);
    edtNumberNew->setObjectName(QStringLiteral("edtNumberNew"));
    edtNumberNew->setMaxLength(25);
    auto *actDokCreate = new QAction(QStringLiteral("Wystaw deklarację"), this);
    btnDokCreate = ActionButton(tsNew, actDokCreate, "btnDokCreate");
    auto *issue = new QHBoxLayout;
    issue->addWidget(chbAllItems);
    issue->addStretch(1);
    issue->addWidget(new QLabel(QStringLiteral("Ilość m3"), tsNew));
    issue->addWidget(seIloscM3);
    issue->addWidget(new QLabel(QStringLiteral("Numer deklaracji"), tsNew));
    issue->addWidget(edtNumberNew);
    issue->addWidget(btnDokCreate);
    auto *close = new QPushButton(QStringLiteral("Zamknij"), tsNew);
    // Push buttons in a QDialog are auto-default, so Enter could press this one and close the
    // window in the middle of data entry.
    close->setAutoDefault(false);
    issue->addWidget(close);
    auto *newLayout = new QVBoxLayout(tsNew);
    newLayout->addWidget(find);
    newLayout->addWidget(lvWeighings, 1);
    newLayout->addLayout(issue);

    // -- actions --
    connect(actClose, &QAction::triggered, this, &QDialog::close);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(actFirst, &QAction::triggered, this, [this] { MoveGrid(gridDocs, 0); });
    // On row 0 this asks for row -1, which MoveGrid clamps.
    connect(actPrevious, &QAction::triggered, this, [this] { MoveGrid(gridDocs, gridDocs->currentIndex().row() - 1); });
    // With no current cell row() is -1, so the first step forward lands on row 0.
    connect(actNext, &QAction::triggered, this, [this] { MoveGrid(gridDocs, gridDocs->currentIndex().row() + 1); });
    connect(actLast, &QAction::triggered, this, [this] { MoveGrid(gridDocs, 0, true); });
    connect(actDokSearch, &QAction::triggered, this, &TFormCompatibilityDeclaration::actDokSearchExecute);
    connect(actDokAdd, &QAction::triggered, this, [this] { Pages->setCurrentWidget(tsNew); });
    connect(actDokDel, &QAction::triggered, this, &TFormCompatibilityDeclaration::actDokDelExecute);
    connect(actDokPreview, &QAction::triggered, this, [this] {
        ShowDeclaration(CurrentId(), true);
    });
    connect(actDokPrint, &QAction::triggered, this, [this] {
        ShowDeclaration(CurrentId(), false);
    });
    // A double click goes through the preview action, so it follows the same path and the same row
    // check as the tool bar.
    connect(gridDocs, &QTableView::doubleClicked, actDokPreview, &QAction::trigger);
    connect(buyerChoose, &QAction::triggered, this, [this] { Pickers().Customer(this, m_options, edtBuyerSearch); });
    connect(buyerClear, &QAction::triggered, this, [this] { SetTag(edtBuyerSearch, 0, QString()); });
    connect(productChoose, &QAction::triggered, this,
            [this] { Pickers().Tab(this, m_options, 1, edtProductSearch); });
    connect(productClear, &QAction::triggered, this, [this] { SetTag(edtProductSearch, 0, QString()); });
    // The rows are removed before the picker opens, because they belong to the customer chosen so
    // far. Cancelling the picker therefore also leaves the list empty, and a new search is needed.
    connect(actCustomerChoose, &QAction::triggered, this, [this] {
        clearWeighings();
        if (Pickers().Customer(this, m_options, EdtCustomer)) {
            EdtCustomer->setFocus();
            EdtCustomer->setToolTip(EdtCustomer->text());
        }
    });
    connect(actCustomerClear, &QAction::triggered, this, [this] {
        SetTag(EdtCustomer, 0, QString());
        EdtCustomer->setToolTip(QString());
        EdtCustomer->setFocus();
        clearWeighings();
    });
    connect(actProductChoose, &QAction::triggered, this, [this] {
        Pickers().Tab(this, m_options, 1, edtProduct);
        edtProduct->setToolTip(edtProduct->text());
        edtTab2->setFocus();
    });
    connect(actProductClear, &QAction::triggered, this, [this] {
        SetTag(edtProduct, 0, QString());
        edtProduct->setToolTip(QString());
    });
    connect(actTab2Choose, &QAction::triggered, this, [this] {
        Pickers().Tab(this, m_options, 2, edtTab2);
        edtTab2->setToolTip(edtTab2->text());
        btnSearch->setFocus();
    });
    connect(actTab2Clear, &QAction::triggered, this, [this] { SetTag(edtTab2, 0, QString()); });
    connect(actWeightSearch, &QAction::triggered, this, &TFormCompatibilityDeclaration::actWeightSearchExecute);
    connect(actDokCreate, &QAction::triggered, this, &TFormCompatibilityDeclaration::actDokCreateExecute);
    // itemChanged comes for a tick by the operator, but also for check states set by code. The
    // flag keeps bulk changes from recomputing the sum once per row.
    connect(lvWeighings, &QTreeWidget::itemChanged, this, [this] {
        if (!m_filling)
            UpdateQuantity();
    });
    connect(lvWeighings->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // The direction must be worked out before m_sortColumn is overwritten. A first click on
        // column 2 sorts ascending, a second descending, a third ascending again; moving to column
        // 3 starts with ascending.
        m_sortDescending = column == m_sortColumn && !m_sortDescending;
        m_sortColumn = column;
        const Qt::SortOrder order = m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder;
        lvWeighings->sortItems(column, order);
        lvWeighings->header()->setSortIndicator(column, order);
    });
    // clicked, unlike toggled, is sent for the operator's click and not for setChecked, so the
    // call that ticks the box during construction changes no rows.
    connect(chbAllItems, &QCheckBox::clicked, this, [this](bool on) {
        m_filling = true;
        for (int r = 0; r < lvWeighings->topLevelItemCount(); ++r)
            lvWeighings->topLevelItem(r)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
        m_filling = false;
        // The handler was muted during the loop, so the sum is taken once here, after the last row
        // has its new state.
        UpdateQuantity();
    });

    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormCompatibilityDeclaration\\");
    m_storage->DefaultSection = QStringLiteral("General2");
    m_storage->Placement = TPlacementKind::SizeAndLocation;
    // The helper works on gridDocs and m_storage, so both must be in place before it is created
    // and must outlive it; see the destructor.
    m_columns = std::make_unique<TGridSaveColumnHelper>(gridDocs, m_storage);
    m_storage->SetWindowFileName(QStringLiteral("vl_dekl.ini"));

    // The clock is read once, so both periods agree even when the window opens at midnight. Each
    // runs from yesterday to today.
    const QDateTime now = QDateTime::currentDateTime();
    dtpDateStart->setDate(now.addDays(-1).date());
    dtpDateStop->setDate(now.date());
    DT_From->setDate(now.date().addDays(-1));
    DT_To->setDate(now.date());
    // Enter walks the new declaration's period to its search, and its number to "Wystaw deklarację".
    auto *enter = new TEnterChain(this);
    enter->Link(DT_From, DT_To);
    enter->Link(DT_To, btnSearch);
    enter->Link(edtNumberNew, btnDokCreate);
    // The page is chosen last, when both pages are complete. Page 2 selects the new declaration,
    // while 0, 1 or another value selects the list.
    Pages->setCurrentWidget(Page == 2 ? tsNew : tsList);
}

// Closes the module's declarations data and gives up the global pointer.
TFormCompatibilityDeclaration::~TFormCompatibilityDeclaration()
{
    // The global is tested directly rather than through EnsureModuleVelmok, so closing the window
    // does not bring a module into being.
    if (ModuleVelmok)
        ModuleVelmok->CloseDeclarations();
    // The helper goes while the grid and the storage still live. Both are children of the window
    // and are deleted later, by the base class destructor.
    m_columns.reset();
    // The test leaves the pointer alone if another window has registered itself in the meantime.
    if (FormCompatibilityDeclaration == this)
        FormCompatibilityDeclaration = nullptr;
}

void TFormCompatibilityDeclaration::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // The product starts unpicked whatever was set before the window is shown, so
    // actWeightSearchExecute refuses to run until one is picked.
    SetTag(edtProduct, 0, QString());
    edtProduct->setToolTip(QString());
    DT_From->setFocus();
}

// Returns 0 when the module is gone, its data set is missing or closed, or the list has no rows.
// RowChosen turns that 0 into a message, so callers pass the result on without testing it
// themselves.
int TFormCompatibilityDeclaration::CurrentId() const
{
    TDbGridModel *m = ModuleVelmok ? ModuleVelmok->DsDeklZgodnosci : nullptr;
    if (!m || !m->DataSet() || !m->DataSet()->Active() || m->rowCount() == 0)
        return 0;
    // Without a current cell the first row counts as chosen. That row exists, because the empty
    // list was ruled out above.
    const int row = gridDocs->currentIndex().isValid() ? gridDocs->currentIndex().row() : 0;
    return m->Value(row, QStringLiteral("ID")).AsInteger();
}

// Runs the list query from the criteria as they stand. Cleared pickers have Tag 0 and pass that 0
// on. The period covers whole days: with the same day in both edits it runs from 00:00 to
// 23:59:59.999.
void TFormCompatibilityDeclaration::actDokSearchExecute()
{
    TModuleVelmok *m = EnsureModuleVelmok(m_options);
    m->SearchDeclarations(edtNbr->text().trimmed(), TagOf(edtBuyerSearch), StartOfDay(dtpDateStart->date()),
                          EndOfDay(dtpDateStop->date()), TagOf(edtProductSearch), 0, 0);
    // Selecting the first row gives preview, print and delete a current row straight after the
    // search.
    if (m->DsDeklZgodnosci->rowCount() > 0)
        gridDocs->selectRow(0);
}

// Deletes by saving a record marked as deleted. The id is read before the question is asked, so
// the record acted on is the one that was current when the operator chose to delete.
void TFormCompatibilityDeclaration::actDokDelExecute()
{
    const int id = CurrentId();
    if (!RowChosen(id) || !AskYesNo(strtxtDeleteRecordQuestion))
        return;
    // This record carries the id and the deleted mark and is otherwise as constructed; the stored
    // declaration is not loaded first.
    TItemDeklZgodnosci d;
    d.Id = id;
    d.Deleted = true;
    TModuleVelmok *m = EnsureModuleVelmok(m_options);
    // A positive result means success. The list is then queried again, which removes the stale row
    // and selects the first one.
    if (m->SaveDeclaration(d) > 0)
        actDokSearchExecute();
    else
        WarnDbFailure(QStringLiteral("Deklaracja nie została usunięta."), m->LastError());
}

// Shared by the list actions and by actDokCreateExecute, which passes the id it has just been
// given. An Id of 0 from an empty list ends at RowChosen.
void TFormCompatibilityDeclaration::ShowDeclaration(int Id, bool Preview)
{
    if (!RowChosen(Id))
        return;
    TModuleVelmok *m = EnsureModuleVelmok(m_options);
    TItemDeklZgodnosci d;
    m->LoadDeclaration(Id, d);
    // The load is judged by the record: an Id still not above 0 afterwards means nothing was
    // loaded, and the module's LastError gives the reason.
    if (d.Id <= 0)
        WarnDbFailure(QStringLiteral("Nie udało się wczytać deklaracji."), m->LastError());
    else if (!m->PrintDeclaration(d, Preview, 1))
        Warn(QStringLiteral("Nie można wydrukować deklaracji (brak szablonu \"vlDeklaracjaZgodnosci\" lub błąd "
                            "wydruku)."));
}

// Removes just the rows. m_decl, the proposed number and the quantity stay as they are, and with
// no rows left actDokCreateExecute has nothing to issue.
void TFormCompatibilityDeclaration::clearWeighings()
{
    m_filling = true;
    lvWeighings->clear();
    m_filling = false;
}

// Checks the criteria, loads the matching deliveries into m_decl and builds the ticked rows. The
// tests come before the list is touched, so a refused search keeps the rows of the one before, and
// before m_filling is raised, so an early return cannot leave it set.
void TFormCompatibilityDeclaration::actWeightSearchExecute()
{
    // The new rows arrive in the order the module gives, so the arrow and the remembered column
    // are dropped. With the column at -1 the next header click sorts ascending, whichever column
    // it hits.
    lvWeighings->header()->setSortIndicator(-1, Qt::AscendingOrder);
    m_sortColumn = -1;
    m_sortDescending = false;
    const QDateTime from = StartOfDay(DT_From->date());
    const QDateTime to = EndOfDay(DT_To->date());
    // One and the same day passes, as its start lies before its end. Only a first day later than
    // the last one is refused.
    if (from > to) {
        Warn(QStringLiteral("Błędny zakres dat"));
        DT_From->setFocus();
        return;
    }
    // The first missing choice in the order customer, product, site is reported and focused, then
    // the search stops. Spelling out the first pair's type lets the other two be written as bare
    // braces.
    for (auto [edit, text] : {std::pair{EdtCustomer, "Wybierz kontrahenta"}, {edtProduct, "Wybierz produkt"},
                              {edtTab2, "Wybierz budowę"}})
        if (TagOf(edit) == 0) {
            Warn(QString::fromUtf8(text));
            edit->setFocus();
            return;
        }
    // Each setCheckState below sends itemChanged. Without the flag the sum would be recomputed for
    // half-built rows, whose Qt::UserRole is still unset and reads as index 0.
    m_filling = true;
    lvWeighings->setUpdatesEnabled(false);
    lvWeighings->clear();
    // Clearing comes before the criteria are stored, or they would be lost. The load then reads
    // them from m_decl and leaves its deliveries and the proposed number there.
    m_decl.Clear();
    m_decl.DateFrom = from;
    m_decl.DateTo = to;
    m_decl.CustomerId = TagOf(EdtCustomer);
    m_decl.ProductId = TagOf(edtProduct);
    m_decl.SiteId = TagOf(edtTab2);
    m_decl.EnterpriseId = m_options ? m_options->CmpId : 0;
    EnsureModuleVelmok(m_options)->LoadNewDeclarationWeighings(m_decl);
    for (size_t i = 0; i < m_decl.Weighings.size(); ++i) {
        const TItemDeklZgodnosciWgt &w = *m_decl.Weighings[i];
        auto *row = new TWeighingRow(lvWeighings,
                                     {w.WeighingNo, dateText(w.EntryTime), dateText(w.ExitTime),
                                      m_options ? m_options->FormatMass(m_options->GetMassDecimals(), w.NetMass)
                                                : w.NetMass.Normalized().ToString(),
                                      w.Volume.Format(1), w.RefDocNo});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Checked);
        // Sorting moves rows but not m_decl.Weighings, so the row carries its own index. After a
        // sort, the row shown third may still point to delivery 0.
        row->setData(0, Qt::UserRole, int(i));
        for (int c : {3, 4})
            row->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    lvWeighings->setUpdatesEnabled(true);
    // The proposed number replaces whatever was typed for an earlier search; the operator may
    // still change it.
    edtNumberNew->setText(m_decl.Number);
    m_filling = false;
    // The flag is lowered and the whole list is summed once, with every row ticked. An empty
    // result gives a sum of zero.
    UpdateQuantity();
}

// Adds the volumes of the ticked rows and overwrites the quantity box, so a value typed there
// lasts until the next tick. Volumes of 7.5 and 8.0 give 15.5; unticking the second leaves 7.5.
// The sum uses the stored decimals, not the formatted cell texts.
void TFormCompatibilityDeclaration::UpdateQuantity()
{
    TDecimal sum;
    for (int r = 0; r < lvWeighings->topLevelItemCount(); ++r) {
        QTreeWidgetItem *row = lvWeighings->topLevelItem(r);
        const int i = row->data(0, Qt::UserRole).toInt();
        // The range test keeps a row whose index does not fit the current m_decl from reading past
        // the vector.
        if (row->checkState(0) == Qt::Checked && i >= 0 && i < int(m_decl.Weighings.size()))
            sum += m_decl.Weighings[size_t(i)]->Volume;
    }
    seIloscM3->SetDecimalValue(sum);
}

// Collects the ticked deliveries, builds the declaration, saves it and opens the preview. Until
// the save succeeds, m_decl and the rows are left alone, so after a refusal the operator can
// correct the entry and try again.
void TFormCompatibilityDeclaration::actDokCreateExecute()
{
    // Only the ticked deliveries are covered, in the list's order.
    std::vector<std::unique_ptr<TItemDeklZgodnosciWgt>> ticked;
    for (int r = 0; r < lvWeighings->topLevelItemCount(); ++r) {
        QTreeWidgetItem *row = lvWeighings->topLevelItem(r);
        const int i = row->data(0, Qt::UserRole).toInt();
        // The deliveries are copied rather than moved, because m_decl must still hold them if the
        // save is refused.
        if (row->checkState(0) == Qt::Checked && i >= 0 && i < int(m_decl.Weighings.size()))
            ticked.push_back(std::make_unique<TItemDeklZgodnosciWgt>(*m_decl.Weighings[size_t(i)]));
    }
    if (ticked.empty()) {
        Warn(QStringLiteral("Brak ważeń na liście!"));
        return;
    }
    const QString number = edtNumberNew->text().trimmed();
    if (number.isEmpty()) {
        Warn(QStringLiteral("Podaj numer deklaracji!"));
        edtNumberNew->setFocus();
        return;
    }
    QString docs, titles;
    for (const auto &w : ticked) {
        if (!w->RefDocNo.isEmpty() && !docs.contains(w->RefDocNo))
            docs = docs.isEmpty() ? w->RefDocNo : docs + QStringLiteral(", ") + w->RefDocNo;
        if (!w->RefDocTitle.isEmpty() && !titles.contains(w->RefDocTitle))
            titles = titles.isEmpty() ? w->RefDocTitle : titles + QStringLiteral(", ") + w->RefDocTitle;
    }
    TItemDeklZgodnosci d;
    // The base is m_decl, with the criteria of the last search, not the present contents of the
    // pickers. The ticked list must be put in after this call, so that it is what gets saved.
    d.Assign(m_decl);
    d.Weighings = std::move(ticked);
    // The joined texts are cut to fixed lengths: a list of 300 characters keeps its first 255.
    d.RefDocuments = docs.left(255);
    d.RefDocumentTitles = titles.left(500);
    d.Number = number;
    // The sequence number is what stands before the first slash, if it is a whole number. "12/K"
    // gives 12, while "K12/3", "/3" and "12" give 0, the last because it has no slash.
    const int slash = number.indexOf(QLatin1Char('/'));
    bool ok = false;
    const int seq = slash > 0 ? number.left(slash).trimmed().toInt(&ok) : 0;
    d.SeqNo = ok ? seq : 0;
    d.WithDocNumbers = chbWgtNbr->isChecked();
    d.Quantity = seIloscM3->DecimalValue();
    const int id = EnsureModuleVelmok(m_options)->SaveDeclaration(d);
    // -1 is the answer for a number that is already taken. It must be tested before the general
    // failure below, which would match it too and show the wrong message.
    if (id == -1) {
        Warn(QStringLiteral("Deklaracja o numerze %1 już istnieje. Wyszukaj ważenia ponownie, aby otrzymać nowy "
                            "numer, lub podaj inny numer.")
                 .arg(number));
        edtNumberNew->setFocus();
        return;
    }
    if (id <= 0) {
        WarnDbFailure(QStringLiteral("Deklaracja nie została zapisana."), EnsureModuleVelmok(m_options)->LastError());
        return;
    }
    // Declaration() now returns what was issued. The rows still carry indexes into the earlier,
    // possibly longer list, so they are removed right after.
    m_decl.Assign(d);
    clearWeighings();
    edtNumberNew->clear();
    seIloscM3->SetDecimalValue(TDecimal());
    // The preview loads the declaration again by its id, so it shows the stored record rather than
    // the one built here.
    ShowDeclaration(id, true);
}
