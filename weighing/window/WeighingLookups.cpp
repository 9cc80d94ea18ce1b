// The weighing window's lookup fields of the customer and the dictionary tabs: each
// has its drop-down picker (typing opens it, 300 ms after the last key the data
// module searches with the typed text and the filters the station asks for, Up and
// Down move in it, Enter takes its row and moves on), and leaving a field with a
// chosen entry gives it back the entry's value when it was typed over. The info
// fields only move on with Enter.
//
// Before a weighing is stored the text typed into a field without picking an entry
// is settled: a text that names an entry of the table (its name or its code, letter
// case aside) takes that entry; a one-off customer keeps its typed name where the
// station allows one-off customers; any other text is not stored silently: the
// operator is asked whether to weigh without a value ("- - -") or refused when the
// table must be filled.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "core/vykDb.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/frameWeight.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/frmCmbGrid.h"
#include "dictionaries/modCustomer.h"
#include "dictionaries/modTab.h"
#include "dictionaries/modTabOne.h"
#include "shell/vykWeightClasses.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/window/frmDoubleWeight.h"

TFrmWeight *TFormDoubleWeight::lookupFrame(int Table) const
{
    if (Table < 0)
        return FrameCustomer;
    return Table < int(TabFrames.size()) ? TabFrames[size_t(Table)] : nullptr;
}

bool TFormDoubleWeight::ReopenLookupPicker(int Table)
{
    if (Table < -1 || Table + 1 >= int(m_lookupDrivers.size()))
        return false;
    TFrmWeight *f = lookupFrame(Table);
    TCmbGridDriver *d = m_lookupDrivers[size_t(Table + 1)];
    if (!f || !d || !f->isVisible())
        return false;
    f->Edt->setFocus();
    return d->Reopen() != nullptr;
}

TCnfTable *TFormDoubleWeight::lookupTable(int Table) const
{
    if (Table < 0)
        return m_options->CustomerTable.get();
    return m_options->DictionaryTables[size_t(Table)].get();
}

void TFormDoubleWeight::buildLookupDrivers()
{
    for (int table = -1; table < int(TabFrames.size()); ++table) {
        TFrmWeight *f = lookupFrame(table);
        if (!f)
            continue;
        TCmbGridDriver *d = nullptr;
        TDictDataSource *source = nullptr;
        if (table < 0) {
            TModuleCustomer *m = EnsureModuleCustomer(m_options);
            source = m->CustomerCmbGrid.Source;
            d = new TCmbGridDriver(f, TCmbGridKind::Customer, source, m_options, this);
            d->Search = [this](const QString &Text, bool Cleared) {
                if (ModuleCustomer)
                    ModuleCustomer->SearchCmbGrid(Text, filterPlate(Cleared));
            };
            f->OnExitEdit = [this] { leaveCustomer(); };
        } else if (table == 0) {
            TModuleTabOne *m = EnsureModuleTabOne(m_options);
            source = m->CmbGrid.Source;
            d = new TCmbGridDriver(f, TCmbGridKind::TabOne, source, m_options, this);
            d->Search = [this](const QString &Text, bool Cleared) {
                if (!ModuleTabOne)
                    return;
                // Tab four narrows the products whatever the filter says.
                const TCnfTable *four = m_options->DictionaryTables[3].get();
                const int tabFour = four && four->Active && TabFrames[3] ? TabFrames[3]->SelectedId : 0;
                ModuleTabOne->SearchCmbGrid(filterCustomer(Cleared), tabFour, Text, filterPlate(Cleared));
            };
            // The product brings its waste entry along.
            d->TakeRow = [f, source](int Row) {
                TDbQuery *q = source->Query();
                auto at = [&](const char *Field) {
                    const int i = q->FieldIndex(QLatin1String(Field));
                    return i < 0 ? TDbValue() : q->RowValue(Row, i);
                };
                const TDbValue id = at("ID"), waste = at("ID_ODPADU");
                f->SetValue(id.IsNull() ? 0 : id.AsInteger(), waste.IsNull() ? 0 : waste.AsInteger(),
                            at("WARTOSC").AsString(), at("KOD").AsString(), 0, 0);
            };
            f->OnExitEdit = [this] { leaveTab(0); };
        } else {
            const int n = table + 1; // the dictionary table's number, 2..11
            TModuleTab *m = EnsureModuleTab(n, m_options);
            source = m->CmbGrid.Source;
            d = new TCmbGridDriver(f, CmbGridKindOfTab(n), source, m_options, this);
            d->Search = [this, n](const QString &Text, bool Cleared) {
                TModuleTab *tab = ModuleTab(n);
                if (!tab)
                    return;
                // A dependent tab lists the children of the entry chosen above it.
                const TCnfTable *t = m_options->DictionaryTables[size_t(n - 1)].get();
                TFrmWeight *above = TabFrames[size_t(n - 2)];
                const int parent = (n == 3 || n == 4) && t && t->IsSubTab && above ? above->SelectedId : 0;
                const bool filtered = n <= 5;
                const int product = filtered && TabFrames[0] && !Cleared && m_options->IsFilteringDataProduct
                                        ? TabFrames[0]->SelectedId
                                        : 0;
                tab->SearchCmbGrid(parent, Text, filtered ? filterPlate(Cleared) : QString(),
                                   filtered ? filterCustomer(Cleared) : 0, product);
            };
            f->OnExitEdit = [this, table] { leaveTab(table); };
        }
        f->FreeText = false;
        // Enter takes the picker's row; a search still waiting for its 300 ms runs first,
        // so that the row taken is one the typed text found.
        f->OnEnterKey = [f, d](bool FromPicker) {
            if (f->TimerSearch->isActive())
                f->TimerSearchTimer();
            d->EnterHandler(FromPicker);
        };
        m_lookupDrivers[size_t(table + 1)] = d;
        m_lookupSources[size_t(table + 1)] = source;
    }
    for (TFrmWeight *f : InfoFrames)
        if (f)
            f->OnEnterKey = [f](bool) { f->FocusNextControl(); };
}

QString TFormDoubleWeight::filterPlate(bool Cleared) const
{
    return m_options->IsFilteringDataCarNbr && !Cleared ? EdtCarNbr->text().trimmed() : QString();
}

int TFormDoubleWeight::filterCustomer(bool Cleared) const
{
    return m_options->IsFilteringDataCustomer && !Cleared && FrameCustomer ? FrameCustomer->SelectedId : 0;
}

void TFormDoubleWeight::leaveCustomer()
{
    TFrmWeight *f = FrameCustomer;
    if (!f || m_busy)
        return;
    if (f->SelectedId <= 0) {
        f->lblCode->clear(); // typed text stays, without a code
        return;
    }
    // The one-off customer keeps the name the operator typed.
    if (f->SelectedId == 1 && m_options->ElemCustIncident)
        return;
    TCustomerItem item;
    const QString text = EnsureModuleCustomer(m_options)->GetCustomer(f->SelectedId, item, f->CodeMode);
    if (text.isEmpty() && item.Name.isEmpty())
        return; // not readable now: the field stays as it is
    f->SetValue(f->SelectedId, f->SelectedId2, item.Name, item.Code, f->Value4, f->Value3);
}

void TFormDoubleWeight::leaveTab(int Table)
{
    TFrmWeight *f = lookupFrame(Table);
    if (!f || m_busy)
        return;
    if (f->SelectedId <= 0) {
        f->lblCode->clear();
        return;
    }
    QString code, value;
    if (Table == 0) {
        EnsureModuleTabOne(m_options)->GetCodeAndValue(f->SelectedId, code, value);
    } else {
        TModuleTab *m = EnsureModuleTab(Table + 1, m_options);
        value = m->GetValue(f->SelectedId);
        code = f->lblCode->text();
    }
    // Free text typed over a chosen entry is undone.
    if (!value.isEmpty() && f->Edt->text() != value)
        f->SetValue(f->SelectedId, f->SelectedId2, value, code, f->Value4, f->Value3);
}

bool TFormDoubleWeight::findTypedEntry(int Table, const QString &Text, int &Id, int &Id2, QString &Name,
                                       QString &Code)
{
    TCmbGridDriver *d = m_lookupDrivers[size_t(Table + 1)];
    TDictDataSource *source = m_lookupSources[size_t(Table + 1)];
    if (!d || !d->Search || !source)
        return false;
    // The picker's own search, without the station's filters: an entry is an entry.
    d->Search(Text, true);
    TDbQuery *q = source->Query();
    if (!q || !q->Active())
        return false;
    const int idAt = q->FieldIndex(QStringLiteral("ID"));
    const int nameAt = q->FieldIndex(Table < 0 ? QStringLiteral("NAZWA_FIRMY") : QStringLiteral("WARTOSC"));
    const int codeAt = q->FieldIndex(QStringLiteral("KOD"));
    const int wasteAt = Table == 0 ? q->FieldIndex(QStringLiteral("ID_ODPADU")) : -1;
    if (idAt < 0 || nameAt < 0)
        return false;
    int byCode = -1;
    for (int row = 0; row < q->RecordCount(); ++row) {
        const int id = q->RowValue(row, idAt).AsInteger();
        if (id <= 1)
            continue; // the built-in "no value" entry
        const QString name = q->RowValue(row, nameAt).AsString().trimmed();
        const QString code = codeAt < 0 ? QString() : q->RowValue(row, codeAt).AsString().trimmed();
        const bool nameMatches = name.compare(Text, Qt::CaseInsensitive) == 0;
        if (nameMatches || (byCode < 0 && !code.isEmpty() && code.compare(Text, Qt::CaseInsensitive) == 0)) {
            Id = id;
            Id2 = wasteAt < 0 ? 0 : q->RowValue(row, wasteAt).AsInteger();
            Name = q->RowValue(row, nameAt).AsString();
            Code = codeAt < 0 ? QString() : q->RowValue(row, codeAt).AsString();
            if (nameMatches)
                return true; // a name beats a code
            byCode = row;
        }
    }
    return byCode >= 0;
}

bool TFormDoubleWeight::ResolveTypedEntries()
{
    for (int table = -1; table < int(TabFrames.size()); ++table) {
        TFrmWeight *f = lookupFrame(table);
        const TCnfTable *t = lookupTable(table);
        if (!f || !t || !f->isEnabled())
            continue;
        const QString text = f->Edt->text().trimmed();
        if (f->SelectedId > 0 || text.isEmpty() || text == NoValueText)
            continue;
        if (table < 0 && m_options->ElemCustIncident) {
            // A one-off customer: stored with the name as typed.
            f->SelectedId = 1;
            continue;
        }
        int id = 0, id2 = 0;
        QString name, code;
        if (findTypedEntry(table, text, id, id2, name, code)) {
            m_busy = true;
            f->SetValue(id, id2, name, code, 0, 0);
            m_busy = false;
            continue;
        }
        const QString caption = t->LookupCaption();
        const QString addKey = table < 0 ? QStringLiteral("F1") : QStringLiteral("F%1").arg(table + 2);
        if (t->Obligatory) {
            sidewin::Warn(FormatText(strtxtTypedEntryRequired, {text, caption, addKey}));
            f->FocusEdit();
            return false;
        }
        if (!sidewin::Ask(FormatText(strtxtTypedEntryNotFound, {text, caption, addKey}))) {
            f->FocusEdit();
            return false;
        }
        // What will be stored is what the field shows.
        m_busy = true;
        f->SetValue(1, 0, NoValueText, QString(), 0, 0);
        m_busy = false;
    }
    return true;
}
