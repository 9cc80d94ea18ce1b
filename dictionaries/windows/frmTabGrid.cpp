/*
 * Shows one dictionary table as a list and hands the chosen record to whoever opened it. The
 * constructor opens a plain list; the CreateFor functions then set a mode, keep a pointer to the
 * caller's target and set the starting row or filter. Search passes the filter and search text to
 * the table's data module, and AcceptRow writes the chosen row into the target kept for that mode.
 * Table one has its own module and product editor, so most operations branch on it first, while
 * tables two to eleven share TModuleTab and TFormTabAddOrEdit.
 */
#include "dictionaries/windows/frmTabGrid.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTableView>
#include <QToolBar>

#include "core/vykDbFields.h"
#include "core/ItemSimpleStore.h"
#include "core/widgets/DictionaryEditorWindows.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/modTab.h"
#include "dictionaries/modTabOne.h"
#include "dictionaries/windows/DictWindowHooks.h"
#include "dictionaries/windows/frmTabAddOrEdit.h"
#include "dictionaries/windows/TabOneWindows.h"
#include "shell/MainActions.h"
#include "shell/vykWeightClasses.h"

// The constructor puts the window here and the destructor takes it out. Being a QPointer, it also
// turns null by itself if the window is destroyed.
QPointer<TFormTabGrid> FormTabGrid;

namespace {

// Table numbers are one above the zero-based Index: Index 0 is table one and Index 10 is table
// eleven. A null table gives 0, which matches none of the branches on a table number.
int tabOf(const TCnfTable *t) { return t ? t->Index + 1 : 0; }

// Runs while the base class is being constructed, before any member of the window is set, so it
// takes all it needs as parameters. It also creates the data module when needed, which the
// constructor body then looks up with ModuleTab.
TDictDataSource *sourceFor(TCnfTable *t, TWeightOpt *o)
{
    const int tab = tabOf(t);
    if (tab == 1)
        return EnsureModuleTabOne(o)->Tab.Source;
    if (TModuleTab *m = EnsureModuleTab(tab, o)) {
        // The station options are applied before the source is handed out, and only for tables two
        // to six.
        if (tab <= 6)
            m->ApplyOptions(o);
        return m->Tab.Source;
    }
    return nullptr;
}

// Each table remembers its own window position: Index 2 gives "tab3.ini".
QString positionFile(const TCnfTable *t) { return QStringLiteral("tab%1.ini").arg(tabOf(t)); }

} // namespace

// The kind given to the base class is the table number plus one, so Index 0 gives 2, the same
// value ImportTargetKind returns for a table. The two must stay in step.
TFormTabGrid::TFormTabGrid(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table_)
    : TFormDictGrid(Owner, Options, sourceFor(Table_, Options), tabOf(Table_) + 1, QStringLiteral("FormTabGrid"),
                    positionFile(Table_)),
      Table(Table_)
{
    FormTabGrid = this;
    setObjectName(QStringLiteral("FormTabGrid"));
    const int tab = tabOf(Table);
    m_module = ModuleTab(tab);
    // The parent column of a sub-table shows under the parent's name.
    if (m_module && (tab == 3 || tab == 4) && Source()) {
        const QString field = tab == 3 ? QStringLiteral("WARTOSC_TAB_2") : QStringLiteral("WARTOSC_TAB_3");
        // For a table that is not a sub-table the parent column is hidden rather than left with
        // its previous state, because the source belongs to the module and not to this window.
        const bool sub = Table && Table->IsSubTab;
        Source()->SetFieldVisible(field, sub);
        if (sub)
            Source()->SetFieldLabel(field, Table->ParentName);
    }
    // The action exists only for modules that have a default record, so AkcSetDefault stays null
    // elsewhere and UpdateMemberActions has to test it.
    if (m_module && m_module->HasDefault()) {
        AkcSetDefault = new QAction(QStringLiteral("Ustaw domyślny"), this);
        AkcSetDefault->setObjectName(QStringLiteral("AkcSetDefault"));
        AkcSetDefault->setToolTip(QStringLiteral("Ustaw bieżący rekord jako domyślny"));
        ToolBar->insertAction(AkcFind, AkcSetDefault);
        connect(AkcSetDefault, &QAction::triggered, this, &TFormTabGrid::AkcSetDefaultExecute);
    }
    if (tab == 1) {
        AkcNotes = new QAction(QStringLiteral("Dodaj uwagi"), this);
        AkcNotes->setObjectName(QStringLiteral("AkcNotes"));
        ToolBar->addAction(AkcNotes);
        connect(AkcNotes, &QAction::triggered, this, &TFormTabGrid::AkcNotesExecute);
        // The waste catalogue moves chosen waste codes into the products; offered where
        // the waste cards are built.
        if (WindowRegistry().IsRegistered(QStringLiteral("FormWasteListForProduct"))) {
            AkcWasteImport = new QAction(QStringLiteral("Importuj listę wybranych odpadów"), this);
            AkcWasteImport->setObjectName(QStringLiteral("AkcWasteImport"));
            ToolBar->addAction(AkcWasteImport);
            // The list is read again only when the other window reports success, since only then
            // can new products have come in.
            connect(AkcWasteImport, &QAction::triggered, this, [this] {
                if (OpenOtherWindow(QStringLiteral("FormWasteListForProduct"), AkcWasteImport->text(), this))
                    AkcReloadExecute();
            });
        }
    }
}

TFormTabGrid::~TFormTabGrid()
{
    // The slot is cleared only if it still points here; a window created later may have taken it
    // over, and its entry must survive this destructor.
    if (FormTabGrid == this)
        FormTabGrid = nullptr;
}

// Waste is kept as a plain pointer and written in AcceptRow, so the caller has to keep it alive
// until the window is done. An id of 0 or less gives no starting row.
TFormTabGrid *TFormTabGrid::CreateForWaste(QWidget *Owner, TWeightOpt *Options, TWasteSimple *Waste, TCnfTable *Table)
{
    auto *w = new TFormTabGrid(Owner, Options, Table);
    w->SetMode(TDictGridMode::Choose);
    w->m_waste = Waste;
    w->m_startId = Waste && Waste->Id > 0 ? Waste->Id : 0;
    return w;
}

TFormTabGrid *TFormTabGrid::CreateForEdit(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table, QLineEdit *Edit,
                                          bool ShowDeleted)
{
    auto *w = new TFormTabGrid(Owner, Options, Table);
    w->SetMode(TDictGridMode::EditBox);
    w->m_edit = Edit;
    w->ShowDeleted = ShowDeleted;
    // The edit carries its record id in the "Tag" property, the same one AcceptRow writes. An edit
    // without that property reads as 0, which means no starting row.
    w->m_startId = Edit ? Edit->property("Tag").toInt() : 0;
    return w;
}

TFormTabGrid *TFormTabGrid::CreateForItem(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table, TSimpleItem *Item)
{
    auto *w = new TFormTabGrid(Owner, Options, Table);
    w->SetMode(TDictGridMode::Choose);
    w->m_item = Item;
    if (Item) {
        w->m_startId = Item->Id;
        // Only a linked item narrows the list. RefId is read here as a table four id; on
        // acceptance AcceptRow stores a province id in the same field for tables two to six.
        if (Item->LinkId > 0) {
            w->Filter.CustomerId = Item->LinkId;
            w->Filter.TabFourId = Item->RefId;
            w->Filter.IsActive = true;
        }
    }
    return w;
}

TFormTabGrid *TFormTabGrid::CreateForStore(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table,
                                           TItemSimpleStore *Item)
{
    auto *w = new TFormTabGrid(Owner, Options, Table);
    w->SetMode(TDictGridMode::Choose);
    w->m_store = Item;
    w->m_startId = Item ? Item->ProductId : 0;
    w->AkcReloadFull = new QAction(QStringLiteral("Pełna lista"), w);
    w->AkcReloadFull->setObjectName(QStringLiteral("AkcReloadFull"));
    w->AkcReloadFull->setToolTip(QStringLiteral("Pokaż wszystkie produkty"));
    // The action goes in front of the add action and exists in this mode only.
    w->ToolBar->insertAction(w->AkcAdd, w->AkcReloadFull);
    connect(w->AkcReloadFull, &QAction::triggered, w, [w] {
        // The id is cleared in the item and not in Filter, because Search copies it from the item
        // each time; a change to Filter alone would be overwritten by the reload.
        if (w->m_store)
            w->m_store->StoreId = 0;
        w->AkcReloadExecute();
    });
    return w;
}

TFormTabGrid *TFormTabGrid::CreateForWeighing(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table, int CustomerId,
                                              int TabFourId, int CurrentId)
{
    auto *w = new TFormTabGrid(Owner, Options, Table);
    w->SetMode(TDictGridMode::Weighing);
    w->m_startId = CurrentId;
    // Without a customer the filter stays inactive and the table four id is not used either.
    if (CustomerId > 0) {
        w->Filter.CustomerId = CustomerId;
        w->Filter.TabFourId = TabFourId;
        w->Filter.IsActive = true;
    }
    return w;
}

TFormTabGrid *TFormTabGrid::CreateForFilter(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table,
                                            QList<TSimpleItem> *Result, const TElemFilterItem *Filter)
{
    auto *w = new TFormTabGrid(Owner, Options, Table);
    w->SetMode(TDictGridMode::MultiSelect);
    w->m_result = Result;
    if (Filter)
        w->Filter.Assign(*Filter);
    // A single earlier choice just becomes the starting row. With two or more, each is put back
    // into Selection and shown, so that accepting again returns them together with what the
    // operator adds.
    if (Result && Result->size() == 1) {
        w->m_startId = Result->first().Id;
    } else if (Result && Result->size() > 1) {
        for (const TSimpleItem &i : *Result)
            w->Selection << i;
        w->ShowSelectedItems();
    }
    return w;
}

namespace {
// The search mode of the products list (PR_TAB1_SZUKAJ's SZUKAJ) that lists only the
// products carrying a waste catalogue code, with the catalogue's code, name and flag.
constexpr int WasteCodeSearchMode = 12;
} // namespace

// This index is zero-based, unlike the table number used inside this file, and -1 stands for no
// table.
int TFormTabGrid::GetTabIndex() const { return Table ? Table->Index : -1; }

QString TFormTabGrid::ListName() const { return Table ? Table->Name : QString(); }

int TFormTabGrid::ImportTargetKind() const { return Table ? Table->Index + 2 : 0; }

// The store and waste limits are set here and not in the CreateFor functions because BeforeRefresh
// switches the filter off. They therefore survive a refresh, whereas a customer filter set once at
// creation does not.
void TFormTabGrid::Search(const QString &OrderBy, int GoToId)
{
    if (m_store) {
        // Every search of the store mode is limited to the store again (the full list
        // has cleared its id).
        Filter.StoreId = m_store->StoreId;
        // Without this the store id would be carried in the filter but the filter itself would
        // stay switched off after BeforeRefresh.
        Filter.IsActive = true;
    }
    if (m_waste) {
        // A waste document offers only the products that carry a catalogue waste code,
        // shown with that code (a product's own code is not a waste code).
        Filter.SearchMode = WasteCodeSearchMode;
        Filter.IsActive = true;
    }
    // Table one is searched through its own module, whose search takes no flag for deleted
    // records; ShowDeleted matters only for the other tables.
    if (tabOf(Table) == 1) {
        if (ModuleTabOne)
            ModuleTabOne->SearchTab(SearchText, OrderBy, &Filter);
    } else if (m_module) {
        m_module->SearchTab(SearchText, OrderBy, &Filter, ShowDeleted);
    }
    // The row can be looked up only after the search has filled the list.
    if (GoToId > 0)
        LocateId(GoToId);
}

// Follows the same split as Search, so the query that is closed is the one that was opened.
void TFormTabGrid::CloseList()
{
    if (tabOf(Table) == 1) {
        if (ModuleTabOne)
            CloseSearch(ModuleTabOne->Tab);
    } else if (m_module) {
        CloseSearch(m_module->Tab);
    }
}

void TFormTabGrid::AddRecord()
{
    const int tab = tabOf(Table);
    if (tab == 1) {
        OpenProductEditor(this, m_options, Table, 0);
        return;
    }
    // Each table has one slot for an open editor. If it is taken, the command does nothing instead
    // of opening a second editor.
    if (TFormTabAddOrEdit::OpenEditor(tab))
        return;
    TFormTabAddOrEdit::CreateForAdd(this, m_options, Table)->exec();
}

// Id names the record, but the values come from the list's current row, so the caller has to pass
// the id of that row.
void TFormTabGrid::EditRecord(int Id)
{
    const int tab = tabOf(Table);
    if (tab == 1) {
        OpenProductEditor(this, m_options, Table, Id);
        return;
    }
    if (TFormTabAddOrEdit::OpenEditor(tab))
        return;
    // Every value the table's list has goes to the editor; a field the table lacks
    // stays empty.
    TTabEditRecord r;
    r.Id = Id;
    r.Code = RowText(QStringLiteral("KOD"));
    r.Value = RowText(QStringLiteral("WARTOSC"));
    r.Value2 = RowText(QStringLiteral("WARTOSC_2"));
    r.Value3 = RowText(QStringLiteral("WARTOSC_3"));
    r.Value4 = RowText(QStringLiteral("WARTOSC_4"));
    r.Address = RowText(QStringLiteral("ADRES"));
    r.PostCode = RowText(QStringLiteral("KOD_POCZTOWY"));
    r.Town = RowText(QStringLiteral("MIEJSCOWOSC"));
    r.Nip = RowText(QStringLiteral("NIP"));
    r.Rfid = RowText(QStringLiteral("KARTA_RFID"));
    const TDbValue size = RowValue(QStringLiteral("WIELKOSC"));
    r.Size = vykdb::Real(size);
    r.ProvinceId = RowInt(QStringLiteral("ID_WOJ"));
    r.ProvinceName = RowText(QStringLiteral("WOJEWODZTWO"));
    r.TypeId = RowInt(QStringLiteral("ID_TYP"));
    // Only tables three and four have a parent, and each names its parent columns differently. For
    // other tables ParentId and ParentText keep their defaults.
    if (tab == 3) {
        r.ParentId = RowInt(QStringLiteral("ID_TAB_2"));
        r.ParentText = RowText(QStringLiteral("WARTOSC_TAB_2"));
    } else if (tab == 4) {
        r.ParentId = RowInt(QStringLiteral("ID_TAB_3"));
        r.ParentText = RowText(QStringLiteral("WARTOSC_TAB_3"));
    }
    TFormTabAddOrEdit::CreateForEdit(this, m_options, Table, r)->exec();
}

bool TFormTabGrid::DeleteRecord(int Id)
{
    // The value is read before anything is deleted, as both the question and the refusal message
    // show it.
    const QString value = RowText(QStringLiteral("WARTOSC"));
    if (!AskYesNo(FormatText(strtxtDelFromTabGrid, {Id, value})))
        return false;
    const int tab = tabOf(Table);
    bool done = false;
    if (tab == 1)
        done = ModuleTabOne && ModuleTabOne->DeleteProduct(Id);
    else if (tab == 3)
        done = m_module && m_module->SetDeleted(Id, false);
    else
        done = m_module && m_module->DeleteRecord(Id);
    if (!done)
        ShowWarning(FormatText(strtxtNoDelTabGrid, {Id, value}), DictMessageCaption());
    return done;
}

TSimpleItem TFormTabGrid::ItemOfRow(int Row) const
{
    TSimpleItem i;
    i.Id = RowInt(QStringLiteral("ID"), Row);
    i.Name = RowText(QStringLiteral("WARTOSC"), Row);
    i.Code = RowText(QStringLiteral("KOD"), Row);
    return i;
}

QString TFormTabGrid::NothingChosenText() const { return strtxtChooseTabCard; }

// Writes the row into the target that belongs to the mode. True means the choice was taken; false
// means nothing usable was chosen or there was nowhere to put it.
bool TFormTabGrid::AcceptRow(int Row)
{
    const int tab = tabOf(Table);
    switch (Mode) {
    case TDictGridMode::EditBox:
        if (m_edit) {
            m_edit->setText(RowText(QStringLiteral("WARTOSC"), Row));
            m_edit->setProperty("Tag", RowInt(QStringLiteral("ID"), Row));
        }
        return true;
    case TDictGridMode::MultiSelect: {
        if (!m_result)
            return false;
        m_result->clear();
        // Three sources are tried in order: the collected Selection, then the marked rows, then
        // the given row. With three items in Selection and one other row marked, the result is
        // those three and the marked row is ignored.
        if (!Selection.isEmpty()) {
            *m_result = Selection;
        } else if (const QList<int> marked = MarkedRows(); !marked.isEmpty()) {
            for (int r : marked)
                *m_result << ItemOfRow(r);
        } else if (Row >= 0 && RowInt(QStringLiteral("ID"), Row) > 0) {
            *m_result << ItemOfRow(Row);
        }
        return !m_result->isEmpty();
    }
    case TDictGridMode::Choose: {
        // The store target is tested first, then the waste, then the general item. Each CreateFor
        // function sets just one of these pointers.
        if (m_store) {
            if (tab != 1)
                return false;
            m_store->ProductId = RowInt(QStringLiteral("ID"), Row);
            m_store->Description = RowText(QStringLiteral("WARTOSC"), Row);
            return true;
        }
        if (m_waste) {
            if (RowInt(QStringLiteral("ID"), Row) <= 0)
                return false;
            m_waste->Id = RowInt(QStringLiteral("ID"), Row);
            m_waste->Code = RowText(QStringLiteral("KOD"), Row);
            m_waste->Name = RowText(QStringLiteral("WARTOSC"), Row);
            m_waste->Hazardous = RowInt(QStringLiteral("NIEBEZPIECZNY"), Row) > 0;
            return true;
        }
        if (!m_item)
            return false;
        TSimpleItem &i = *m_item;
        i.Id = RowInt(QStringLiteral("ID"), Row);
        i.Name = RowText(QStringLiteral("WARTOSC"), Row);
        // A product fills the invoice fields and returns at once, so RefId and ExtraText keep what
        // the caller had in them.
        if (tab == 1) {
            i.WasteId = RowInt(QStringLiteral("ID_ODPADU"), Row);
            i.InvoiceName = RowText(QStringLiteral("WARTOSC_DLA_FV"), Row).trimmed();
            const TDbValue price = RowValue(QStringLiteral("CENA_JEDN"), Row);
            i.Price = vykdb::Dec(price);
            i.VatRate = RowInt(QStringLiteral("STAWKA_VAT"), Row);
            i.Code = RowText(QStringLiteral("KOD"), Row);
            i.Pkwiu = RowText(QStringLiteral("PKWIU"), Row);
            i.Discount = RowInt(QStringLiteral("RABAT"), Row);
            i.Marking = RowText(QStringLiteral("OZNACZENIE"), Row);
            return true;
        }
        if (tab >= 2 && tab <= 6) {
            i.RefId = RowInt(QStringLiteral("ID_WOJ"), Row);
            i.ExtraText = RowText(QStringLiteral("WOJEWODZTWO"), Row);
        }
        if (tab == 2) {
            i.Marking = RowText(QStringLiteral("ADRES"), Row);
            // Trimming removes the joining blank when one part is missing: an empty postcode and
            // town "Opole" give "Opole", not " Opole".
            i.Description = (RowText(QStringLiteral("KOD_POCZTOWY"), Row) + QLatin1Char(' ') +
                             RowText(QStringLiteral("MIEJSCOWOSC"), Row))
                                .trimmed();
            i.Nip = RowText(QStringLiteral("NIP"), Row);
        } else if (tab >= 3 && tab <= 5) {
            i.Marking = RowText(QStringLiteral("WARTOSC_2"), Row);
            i.Description = RowText(QStringLiteral("WARTOSC_3"), Row);
            if (tab == 5)
                i.Code = RowText(QStringLiteral("KOD"), Row);
        }
        return true;
    }
    case TDictGridMode::Weighing: {
        // The weighing window gets a value of its own, with TabIndex zero-based. Products add
        // density and contamination, tables three and four add their parent, and the remaining
        // tables send only id, code and value.
        TTabChoice c;
        c.TabIndex = Table ? Table->Index : 0;
        c.Id = RowInt(QStringLiteral("ID"), Row);
        c.Code = RowText(QStringLiteral("KOD"), Row);
        c.Value = RowText(QStringLiteral("WARTOSC"), Row);
        if (tab == 1) {
            c.WasteId = RowInt(QStringLiteral("ID_ODPADU"), Row);
            const TDbValue d = RowValue(QStringLiteral("GESTOSC"), Row);
            c.Density = vykdb::Real(d);
            const TDbValue kg = RowValue(QStringLiteral("ZANIECZYSZCZENIE_KG"), Row);
            c.DirtKg = vykdb::Real(kg);
            const TDbValue pc = RowValue(QStringLiteral("ZANIECZYSZCZENIE_PROC"), Row);
            c.DirtPercent = vykdb::Real(pc);
        } else if (tab == 3) {
            c.ParentId = RowInt(QStringLiteral("ID_TAB_2"), Row);
            c.ParentValue = RowText(QStringLiteral("WARTOSC_TAB_2"), Row);
        } else if (tab == 4) {
            c.ParentId = RowInt(QStringLiteral("ID_TAB_3"), Row);
            c.ParentValue = RowText(QStringLiteral("WARTOSC_TAB_3"), Row);
        }
        // OK only when an open weighing entry window took the record.
        return DeliverTabChoice(c);
    }
    default:
        return false;
    }
}

void TFormTabGrid::AkcNotesExecute()
{
    const int id = CurrentId();
    if (id > 0)
        OpenProductNotes(this, id);
}

// The default can be changed only with a current record and the right to edit.
void TFormTabGrid::UpdateMemberActions(bool Empty)
{
    if (AkcSetDefault)
        AkcSetDefault->setEnabled(!Empty && Rights.CanEdit);
}

void TFormTabGrid::AkcSetDefaultExecute()
{
    // The right is checked again here because the method is public and can be called without going
    // through the disabled action.
    if (!Rights.CanEdit) {
        ShowWarning(strtxtAccessError01, DictMessageCaption());
        return;
    }
    const int id = CurrentId();
    if (id <= 0 || !m_module)
        return;
    if (!m_module->SetDefault(id)) {
        ShowWarning(FormatText(strtxtNoDefaultTabGrid, {id, RowText(QStringLiteral("WARTOSC"))}), DictMessageCaption());
        return;
    }
    // The reload shows the new default, and the cursor is then put back on the record the operator
    // was on.
    AkcReloadExecute();
    LocateId(id);
}
