#pragma once
// The list window of one dictionary table (tab one, the products, to tab eleven):
// browse it from the main menu, choose a record for another window, put a record into
// the caller's edit, or mark several for a report or filter. The table's settings
// (TCnfTable) give its name and parent; its data module gives the list, the search
// and the delete; its editor adds and edits. At most one exists (FormTabGrid).

#include <QLineEdit>
#include <QPointer>

#include "dictionaries/dictData.h"
#include "dictionaries/uCompanyAddress.h"
#include "dictionaries/windows/frmDictGrid.h"

class QAction;
class TCnfTable;
class TItemSimpleStore;
class TModuleTab;

class TFormTabGrid : public TFormDictGrid
{
    Q_OBJECT
public:
    // Browse.
    TFormTabGrid(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table);
    ~TFormTabGrid() override;

    // Edit-box: OK puts WARTOSC into the edit and ID into its "Tag".
    static TFormTabGrid *CreateForEdit(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table, QLineEdit *Edit,
                                       bool ShowDeleted);
    // Choose into a record. Item.LinkId above 0 restricts the list to that customer
    // (with the tab-four record in Item.RefId).
    static TFormTabGrid *CreateForItem(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table, TSimpleItem *Item);
    // Choose a waste of table one: OK copies its id, code, value and hazardous flag.
    static TFormTabGrid *CreateForWaste(QWidget *Owner, TWeightOpt *Options, TWasteSimple *Waste, TCnfTable *Table);
    // Choose for the open weighing entry windows.
    static TFormTabGrid *CreateForWeighing(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table, int CustomerId,
                                           int TabFourId, int CurrentId);
    // Choose a product of one store (tab one): the list holds the products of
    // Item.StoreId, starting on Item.ProductId; "Pełna lista" sets Item.StoreId to 0 and
    // lists every product. OK writes the product's ID into ProductId and WARTOSC into
    // Description; Cancel leaves the item as it was.
    static TFormTabGrid *CreateForStore(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table,
                                        TItemSimpleStore *Item);
    // Multi-select into the caller's list, the caller's filter copied.
    static TFormTabGrid *CreateForFilter(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table,
                                         QList<TSimpleItem> *Result, const TElemFilterItem *Filter);

    // The shown tab's index 0..10, -1 without a table.
    int GetTabIndex() const;
    TCnfTable *Table;
    TElemFilterItem Filter;
    bool ShowDeleted = false;
    // Tab one: the product's note lines.
    QAction *AkcNotes = nullptr;
    // Store mode: the full product list.
    QAction *AkcReloadFull = nullptr;
    // Tab one: the waste catalogue's import of waste codes (when the waste cards are built).
    QAction *AkcWasteImport = nullptr;
    // Tabs six and seven: "Ustaw domyślny", the current record becomes the tab's default.
    QAction *AkcSetDefault = nullptr;
    void AkcNotesExecute();
    void AkcSetDefaultExecute();

protected:
    void Search(const QString &OrderBy, int GoToId) override;
    QString ListName() const override;
    int ImportTargetKind() const override;
    void AddRecord() override;
    void EditRecord(int Id) override;
    bool DeleteRecord(int Id) override;
    bool AcceptRow(int Row) override;
    TSimpleItem ItemOfRow(int Row) const override;
    QString NothingChosenText() const override;
    void BeforeRefresh() override { Filter.IsActive = false; }
    void UpdateMemberActions(bool Empty) override;
    void CloseList() override;

private:
    TModuleTab *m_module = nullptr; // tabs two to eleven
    QPointer<QLineEdit> m_edit;
    TSimpleItem *m_item = nullptr;
    TItemSimpleStore *m_store = nullptr;
    TWasteSimple *m_waste = nullptr;
    QList<TSimpleItem> *m_result = nullptr;
    TDictDataSource *sourceOf(TCnfTable *t, TWeightOpt *o);
};

extern QPointer<TFormTabGrid> FormTabGrid;
