/*
 * Maintains the fee rates kept per product and year: a filtered grid, an editor for one rate,
 * export through a wizard and import from an Excel workbook. actSearchExecute is the hub: it opens
 * the module's QEnvPriceList query for the product id held in edtProduct's "Tag" property and
 * reloads the grid model, and it runs again after a successful add, edit, delete or import.
 * TFormEnvPriceLine saves its rate itself when confirmed. Given a Chosen pointer, the list window
 * works as a picker and copies the selected rate there; without one it is a plain maintenance
 * window.
 */
#include "waste/frmEnvPriceList.h"

#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/vykDbModel.h"
#include "core/vykResources.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/widgets/frmWizard.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "waste/WastePickers.h"
#include "waste/WasteSprWidgets.h"
#include "waste/modWaste.h"

QPointer<TFormEnvPriceList> FormEnvPriceList;
QPointer<TFormEnvPriceLine> FormEnvPriceLine;

// Returns a reference to a stored function, so assigning to the result replaces the file dialog
// for later imports. A replacement must return an empty string for "no file chosen", which is what
// the import tests for.
std::function<QString(QWidget *Owner)> &EnvPriceFileAsker()
{
    static std::function<QString(QWidget *)> ask = [](QWidget *Owner) {
        return QFileDialog::getOpenFileName(Owner, QString(), QString(), QStringLiteral("Excel (*.xlsx *.xls)"));
    };
    return ask;
}

// A null Chosen opens the list for maintenance; otherwise the picked rate is written there when
// the window is confirmed.
bool OpenEnvPriceList(QWidget *Owner, TWasteEnvPrice *Chosen, TWeightOpt *Options)
{
    return RunSprWindow(FormEnvPriceList, [&] { return new TFormEnvPriceList(Owner, Chosen, Options); });
}

// False means the workbook could not be read. A rate that fails to save does not stop the others
// and shows up just in the counts: ten rates read and seven saved still return true, with Read 10
// and Stored 7.
bool ImportEnvPrices(const QString &FileName, TWeightOpt *Options, int &Read, int &Stored, QString &Error)
{
    // Cleared first, so both counts are zero if reading fails.
    Read = Stored = 0;
    std::vector<TWasteEnvPrice> rates;
    if (!ReadEnvPriceWorkbook(FileName, rates, &Error))
        return false;
    Read = int(rates.size());
    TModuleWaste *m = EnsureModuleWaste(Options);
    for (TWasteEnvPrice &r : rates)
        if (m->SaveEnvPrice(r, true) > 0)
            ++Stored;
    return true;
}

TFormEnvPriceList::TFormEnvPriceList(QWidget *Owner, TWasteEnvPrice *Chosen, TWeightOpt *Options)
    : TSprDialog(Owner, "FormEnvPriceList", QStringLiteral("Lista stawek"), QStringLiteral("  Lista stawek")),
      m_chosen(Chosen), m_options(Options)
{
    setMinimumSize(800, 400);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Returns the action so that a caller can go on configuring it, as the export entry does with
    // its tooltip.
    auto act = [&](const char *name, const QString &caption, auto fn) {
        QAction *a = bar->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    act("actClose", QStringLiteral("Zamknij"), [this] { reject(); });
    act("actFirst", QStringLiteral("Pierwszy"), [this] { actMove(0); });
    act("actPrevious", QStringLiteral("Poprzedni"), [this] { actMove(1); });
    act("actNext", QStringLiteral("Następny"), [this] { actMove(2); });
    act("actLast", QStringLiteral("Ostatni"), [this] { actMove(3); });
    act("actItemAdd", QStringLiteral("Dodaj"), &TFormEnvPriceList::actItemAddExecute);
    act("actItemEdit", QStringLiteral("Edytuj"), &TFormEnvPriceList::actItemEditExecute);
    act("actItemDel", QStringLiteral("Usuń"), &TFormEnvPriceList::actItemDelExecute);
    act("actListExport", QStringLiteral("Eksport"), &TFormEnvPriceList::actListExportExecute)->setToolTip(
        QStringLiteral("Eksport listy"));
    act("actListImport", QStringLiteral("Import"), &TFormEnvPriceList::actListImportExecute);
    Body->insertWidget(0, bar);

    auto *box = new QGroupBox(QStringLiteral(" Kryteria wyszukiwania "), this);
    auto *bl = new QHBoxLayout(box);
    bl->addWidget(new QLabel(QStringLiteral("ODPAD"), box));
    edtProduct = new QLineEdit(box);
    edtProduct->setObjectName(QStringLiteral("edtProduct"));
    edtProduct->setReadOnly(true);
    // The dynamic property "Tag" holds the id of the product to filter by; 0 stands for no product
    // chosen.
    edtProduct->setProperty("Tag", 0);
    bl->addWidget(edtProduct, 1);
    auto *pick = new QPushButton(QStringLiteral("..."), box);
    pick->setObjectName(QStringLiteral("actProdSearch"));
    auto *clear = new QPushButton(QStringLiteral("X"), box);
    clear->setObjectName(QStringLiteral("actProdCancel"));
    auto *find = new QPushButton(QStringLiteral("Szukaj"), box);
    find->setObjectName(QStringLiteral("BtnFind"));
    bl->addWidget(pick);
    bl->addWidget(clear);
    bl->addWidget(find);
    Body->addWidget(box);
    connect(pick, &QPushButton::clicked, this, &TFormEnvPriceList::actProdSearchExecute);
    connect(clear, &QPushButton::clicked, this, &TFormEnvPriceList::actProdCancelExecute);
    connect(find, &QPushButton::clicked, this, &TFormEnvPriceList::actSearchExecute);

    TModuleWaste *module = EnsureModuleWaste(m_options);
    gridList = new QTableView(this);
    gridList->setObjectName(QStringLiteral("gridList"));
    gridList->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridList->setSelectionMode(QAbstractItemView::SingleSelection);
    gridList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Model = new TDbGridModel(this);
    Model->SetColumns({QStringLiteral("ROK"), QStringLiteral("PRODUKT_KOD"), QStringLiteral("PRODUKT"),
                       QStringLiteral("STAWKA_BEZ_UW"), QStringLiteral("STAWKA_PO_UW")},
                      {QStringLiteral("Rok"), QStringLiteral("Kod"), QStringLiteral("Nazwa"),
                       QStringLiteral("Stawka bez uwodnienia"), QStringLiteral("Stawka po uwodnieniu")});
    // The rows come from a query owned by the shared module, not by this window, which is why the
    // destructor closes it there.
    Model->SetDataSet(module->QEnvPriceList);
    gridList->setModel(Model);
    gridList->setColumnWidth(0, 60);
    gridList->setColumnWidth(1, 100);
    gridList->setColumnWidth(2, 450);
    gridList->setColumnWidth(3, 150);
    gridList->setColumnWidth(4, 150);
    Body->addWidget(gridList, 1);
    // As a picker, a double click confirms the rate, but the window stays open if OnOk refuses the
    // row. In maintenance mode it opens the editor instead.
    connect(gridList, &QTableView::doubleClicked, this, [this] {
        if (m_chosen) {
            if (OnOk())
                accept();
        } else {
            actItemEditExecute();
        }
    });
    AddButtons();
    // btnOk belongs to the base dialog and is used here after AddButtons, so these lines must stay
    // below that call.
    pnlBottom = btnOk->parentWidget();
    btnOk->setObjectName(QStringLiteral("BtnOk"));
    btnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // Without a rate to hand back there is nothing to confirm, so both buttons are hidden and the
    // window is closed from the toolbar.
    btnOk->setVisible(m_chosen != nullptr);
    btnCancel->setVisible(m_chosen != nullptr);
    resize(1000, 520); // every column in view beside the row numbers
    // Size, place and the grid's columns are kept per workstation.
    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormEnvPriceList\\");
    m_storage->DefaultSection = QStringLiteral("General2");
    m_storage->Placement = TPlacementKind::SizeAndLocation;
    m_columns = std::make_unique<TGridSaveColumnHelper>(gridList, m_storage);
    m_storage->SetWindowFileName(QStringLiteral("env_price_list.ini"));
    // Runs last because it needs the filter field, the model and the grid. The filter is still 0
    // at this point, so the first list is not narrowed to a product.
    actSearchExecute();
}

TFormEnvPriceList::~TFormEnvPriceList()
{
    // The column helper was built on the grid and m_storage. Both are children of the dialog and
    // still exist here, so it is released before the query under the grid is closed.
    m_columns.reset();
    // The module may already be gone when the window is destroyed, so it is not created anew just
    // to close a query.
    if (ModuleWaste)
        ModuleWaste->CloseEnvPriceList();
}

// Gives -1 when the grid has no current cell or when that cell lies beyond the model's rows.
int TFormEnvPriceList::currentRow() const
{
    const QModelIndex at = gridList->currentIndex();
    return at.isValid() && at.row() < Model->rowCount() ? at.row() : -1;
}

// Row is not checked here; callers first obtain a valid one from currentRow or chosenRow.
TWasteEnvPrice TFormEnvPriceList::RateAt(int Row) const { return EnvPriceOfRow(*Model, Row); }

void TFormEnvPriceList::actSearchExecute()
{
    TModuleWaste *m = EnsureModuleWaste(m_options);
    m->OpenEnvPriceList(edtProduct->property("Tag").toInt());
    // The model is reloaded even when the query failed, so the grid reflects the query's present
    // state before the warning appears.
    Model->Reload();
    if (!m->LastError.isEmpty()) {
        ShowWarning(QStringLiteral("Nie można odczytać listy stawek: %1").arg(m->LastError), QApplication::applicationName());
        return;
    }
    // The selection returns to the first row after each successful search, so a rate just edited
    // does not stay selected. An empty result selects nothing.
    if (Model->rowCount() > 0)
        gridList->selectRow(0);
}

// Where is 0 for the first row, 1 for the previous, 2 for the next and 3 for the last, as set by
// the toolbar entries.
void TFormEnvPriceList::actMove(int Where) { SprMoveGrid(gridList, Where); }

void TFormEnvPriceList::actProdSearchExecute()
{
    // The picker is a replaceable hook; when none is set the button does nothing. Choosing a
    // product does not refresh the grid, which waits for "Szukaj".
    if (WastePickers().TableEdit)
        WastePickers().TableEdit(this, edtProduct, 1, m_options);
}

void TFormEnvPriceList::actProdCancelExecute()
{
    // Id and text are cleared together, since the search reads the id alone. The grid keeps its
    // rows until the next search.
    edtProduct->setProperty("Tag", 0);
    edtProduct->clear();
}

void TFormEnvPriceList::actItemAddExecute()
{
    TWasteEnvPrice p;
    p.Year = QDate::currentDate().year();
    // The editor changes and saves p by itself, so a true result means the rate is already stored
    // and the list needs reading again.
    if (RunSprWindow(FormEnvPriceLine, [&] { return new TFormEnvPriceLine(this, p, m_options); }))
        actSearchExecute();
}

// The chosen stored rate's row; -1, with the operator asked to choose one, when none is.
int TFormEnvPriceList::chosenRow()
{
    const int row = currentRow();
    // A row whose rate has no positive id is treated as if nothing were chosen.
    if (row >= 0 && RateAt(row).Id > 0)
        return row;
    ShowWarning(QStringLiteral("Wybierz stawkę na liście."), QApplication::applicationName());
    return -1;
}

void TFormEnvPriceList::actItemEditExecute()
{
    const int row = chosenRow();
    if (row < 0)
        return;
    // The procedure finds the rate of the product and year, so the edit sends no id.
    TWasteEnvPrice p = RateAt(row);
    p.Id = 0;
    if (RunSprWindow(FormEnvPriceLine, [&] { return new TFormEnvPriceLine(this, p, m_options); }))
        actSearchExecute();
}

void TFormEnvPriceList::actItemDelExecute()
{
    const int row = chosenRow();
    // chosenRow has already shown its message when it returns -1, so the confirmation is asked for
    // a real rate only.
    if (row < 0 || !AskYesNo(strtxtKpDetail_04))
        return;
    // Deletion goes through the save call with a blank rate that carries just the id and the
    // deleted mark.
    TWasteEnvPrice p;
    p.Id = RateAt(row).Id;
    p.Deleted = true;
    TModuleWaste *m = EnsureModuleWaste(m_options);
    if (m->SaveEnvPrice(p, false) > 0)
        actSearchExecute();
    else
        ShowWarning(QStringLiteral("Stawka nie została usunięta: %1").arg(m->LastError), QApplication::applicationName());
}

// The grid's rows through the export wizard, the grid held still meanwhile.
void TFormEnvPriceList::actListExportExecute()
{
    // Export works on what is loaded in the grid, so it does nothing unless the module exists and
    // its query is open.
    if (!ModuleWaste || !ModuleWaste->QEnvPriceList->Active())
        return;
    gridList->setEnabled(false);
    ExecuteExportWizard(this, Model);
    gridList->setEnabled(true);
}

void TFormEnvPriceList::actListImportExecute()
{
    const QString file = EnvPriceFileAsker()(this);
    // An empty name means the file choice was cancelled.
    if (file.isEmpty())
        return;
    int read = 0, stored = 0;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = ImportEnvPrices(file, m_options, read, stored, error);
    // The normal cursor is restored before any message box is shown; an override cursor would
    // otherwise stay over the messages too.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        ShowWarning(QStringLiteral("Nie można odczytać pliku %1: %2").arg(file, error), QApplication::applicationName());
        return;
    }
    // A readable workbook without rates ends quietly, with the list left as it was.
    if (read == 0)
        return;
    // The second line is added when some rates were not stored: with 12 read and 9 stored, the
    // message reports 9 imported and 3 skipped.
    QString text = QStringLiteral("Zostało zaimportowanych %1 rekordów").arg(stored);
    // A code that names no product, or a rate the database refused, is not stored.
    if (stored < read)
        text += QStringLiteral("\nPominięto %1 (brak towaru o tym kodzie lub błąd zapisu).").arg(read - stored);
    ShowInfo(text, QApplication::applicationName());
    actSearchExecute();
}

bool TFormEnvPriceList::OnOk()
{
    // False keeps the window open. That happens in maintenance mode, without a current row, or for
    // a rate without a positive id, and *m_chosen is then left unchanged.
    const int row = currentRow();
    if (!m_chosen || row < 0 || RateAt(row).Id <= 0)
        return false;
    *m_chosen = RateAt(row);
    return true;
}

// ---- the rate editor ---------------------------------------------------------------

TFormEnvPriceLine::TFormEnvPriceLine(QWidget *Owner, TWasteEnvPrice &Price, TWeightOpt *Options)
    : TSprDialog(Owner, "FormEnvPriceLine", QStringLiteral("Pozycja stawki"), QStringLiteral("POZYCJA STAWKI")),
      m_price(Price), m_options(Options)
{
    // Code and name are read-only because both come from the product picker together with the id;
    // typing into one of them would break that match.
    edtProductCode = new QLineEdit(Price.ProductCode, this);
    edtProductCode->setObjectName(QStringLiteral("edtProductCode"));
    edtProductCode->setReadOnly(true);
    edtProductCode->setMaxLength(25);
    edtProductName = new QLineEdit(Price.ProductName, this);
    edtProductName->setObjectName(QStringLiteral("edtProductName"));
    edtProductName->setReadOnly(true);
    edtProductName->setMaxLength(255);
    // The product id travels with the name field: the picker updates it and OnOk reads it back.
    edtProductName->setProperty("Tag", Price.ProductId);
    BitBtn1 = new QPushButton(QStringLiteral("WYBIERZ"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Wybierz towar z listy"));
    auto *name = new QHBoxLayout;
    name->addWidget(edtProductName, 1);
    name->addWidget(BitBtn1);
    seYear = NewSprWhole(this, "seYear", 2000, 2999);
    seYear->setValue(Price.Year);
    sePrice1 = NewSprDecimal(this, "sePrice1", 2, 99999999);
    sePrice1->SetDecimalValue(Price.RateWithoutHydration);
    sePrice2 = NewSprDecimal(this, "sePrice2", 2, 9999999);
    sePrice2->SetDecimalValue(Price.RateAfterHydration);
    Fields->addRow(QStringLiteral("Kod"), edtProductCode);
    Fields->addRow(QStringLiteral("Nazwa"), name);
    Fields->addRow(QStringLiteral("Rok"), seYear);
    Fields->addRow(QStringLiteral("Stawka bez uwodnienia [zł/Mg]"), sePrice1);
    Fields->addRow(QStringLiteral("Stawka po uwodnieniu [zł/Mg]"), sePrice2);
    AddButtons();
    btnOk->setObjectName(QStringLiteral("BtnOK"));
    btnCancel->setObjectName(QStringLiteral("BtnCancel"));
    connect(BitBtn1, &QPushButton::clicked, this, &TFormEnvPriceLine::actProductChooseExecute);
    // The casts give the list one element type, which the braced loop needs because the controls
    // are of different classes. The filter set here feeds eventFilter.
    for (QWidget *w : {static_cast<QWidget *>(edtProductCode), static_cast<QWidget *>(edtProductName),
                       static_cast<QWidget *>(seYear), static_cast<QWidget *>(sePrice1), static_cast<QWidget *>(sePrice2)})
        w->installEventFilter(this);
    resize(520, 260);
}

TFormEnvPriceLine::~TFormEnvPriceLine() = default;

// Focused edits are light yellow; Enter moves on to the next field and ends at "Ok".
bool TFormEnvPriceLine::eventFilter(QObject *Watched, QEvent *Event)
{
    auto *w = qobject_cast<QWidget *>(Watched);
    // The empty style on leaving a field removes the highlight. Focus events are not consumed and
    // go on to the base class, so the control still handles them.
    if (w && (Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut))
        w->setStyleSheet(Event->type() == QEvent::FocusIn ? QStringLiteral("background: #FFFFA8;") : QString());
    if (w && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The order is code, name, year, first rate, second rate, then the OK button.
            QWidget *next = w == edtProductCode ? static_cast<QWidget *>(edtProductName)
                            : w == edtProductName ? static_cast<QWidget *>(seYear)
                            : w == seYear        ? static_cast<QWidget *>(sePrice1)
                            : w == sePrice1      ? static_cast<QWidget *>(sePrice2)
                                                 : static_cast<QWidget *>(btnOk);
            next->setFocus();
            // Returning true swallows the key, so Enter inside a field cannot also press the
            // dialog's default button.
            return true;
        }
    }
    return TSprDialog::eventFilter(Watched, Event);
}

void TFormEnvPriceLine::actProductChooseExecute()
{
    // The item starts with the values on screen, so if no picker is set, or it leaves the item
    // alone, the same values are written back.
    TSimpleItem item;
    item.Id = edtProductName->property("Tag").toInt();
    item.Name = edtProductName->text();
    item.Code = edtProductCode->text();
    if (WastePickers().TableItem)
        WastePickers().TableItem(this, item, 1, m_options);
    edtProductName->setText(item.Name);
    edtProductCode->setText(item.Code);
    edtProductName->setProperty("Tag", item.Id);
}

bool TFormEnvPriceLine::OnOk()
{
    // A name made of spaces counts as missing. Nothing has been copied into m_price at this point.
    if (edtProductName->text().trimmed().isEmpty()) {
        ShowWarning(strtxtInvoiceLine_001, QApplication::applicationName());
        edtProductName->setFocus();
        return false;
    }
    // The caller's rate is overwritten before the save, so it holds the typed values even if
    // saving fails. The list window therefore passes a local copy rather than anything the grid
    // shows.
    m_price.ProductName = edtProductName->text();
    m_price.ProductCode = edtProductCode->text();
    m_price.ProductId = edtProductName->property("Tag").toInt();
    m_price.Year = seYear->value();
    m_price.RateWithoutHydration = sePrice1->DecimalValue();
    m_price.RateAfterHydration = sePrice2->DecimalValue();
    TModuleWaste *m = EnsureModuleWaste(m_options);
    if (m->SaveEnvPrice(m_price, false) > 0)
        return true;
    // A save that fails without an error text is reported as a product that was not found. The
    // editor stays open with the values typed.
    ShowWarning(QStringLiteral("Stawka nie została zapisana: %1")
                    .arg(m->LastError.isEmpty() ? QStringLiteral("nie znaleziono towaru") : m->LastError),
                QApplication::applicationName());
    return false;
}
