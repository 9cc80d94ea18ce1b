#include "dictionaries/windows/frmCustomerGrid.h"

#include <QAction>
#include <QApplication>
#include <QTableView>

#include "core/widgets/DictionaryEditorWindows.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/modCustomer.h"
#include "dictionaries/windows/frmCustomerAddOrEdit.h"
#include "shell/vykWeightClasses.h"

QPointer<TFormCustomerGrid> FormCustomerGrid;

namespace {

TDictDataSource *customerSource(TWeightOpt *o)
{
    TModuleCustomer *m = EnsureModuleCustomer(o);
    m->ApplyOptions(o);
    return m->Customer.Source;
}

} // namespace

TFormCustomerGrid::TFormCustomerGrid(QWidget *Owner, TWeightOpt *Options)
    : TFormDictGrid(Owner, Options, customerSource(Options), 1, QStringLiteral("FormTabCstGrid"),
                    QStringLiteral("tabcst.ini"))
{
    FormCustomerGrid = this;
    setObjectName(QStringLiteral("FormCustomerGrid"));
    // The customer list keeps its search text and what it found while the panel is hidden.
    m_clearSearchOnHide = false;
    AkcAdd->setObjectName(QStringLiteral("AkcAdd"));
}

TFormCustomerGrid::~TFormCustomerGrid()
{
    if (FormCustomerGrid == this)
        FormCustomerGrid = nullptr;
}

TFormCustomerGrid *TFormCustomerGrid::CreateForCard(QWidget *Owner, QPlainTextEdit *Memo, TWeightOpt *Options)
{
    auto *w = new TFormCustomerGrid(Owner, Options);
    w->SetMode(TDictGridMode::Card);
    w->m_memo = Memo;
    const int tag = Memo ? Memo->property("Tag").toInt() : 0;
    w->m_startId = tag > 0 ? tag : 0;
    return w;
}

TFormCustomerGrid *TFormCustomerGrid::CreateForFind(QWidget *Owner, QLineEdit *Edit, TWeightOpt *Options)
{
    auto *w = new TFormCustomerGrid(Owner, Options);
    w->SetMode(TDictGridMode::EditBox);
    w->m_edit = Edit;
    const int tag = Edit ? Edit->property("Tag").toInt() : 0;
    w->m_startId = tag > 0 ? tag : 0;
    return w;
}

TFormCustomerGrid *TFormCustomerGrid::CreateForFindFiltered(QWidget *Owner, QLineEdit *Edit, TElemFilterItem *Filter,
                                                            TWeightOpt *Options)
{
    TFormCustomerGrid *w = CreateForFind(Owner, Edit, Options);
    w->Filter = Filter;
    return w;
}

TFormCustomerGrid *TFormCustomerGrid::CreateForFilter(QWidget *Owner, TWeightOpt *Options, TElemFilterItem *Filter,
                                                      QList<TSimpleItem> *Result)
{
    auto *w = new TFormCustomerGrid(Owner, Options);
    w->SetMode(TDictGridMode::MultiSelect);
    w->Filter = Filter;
    w->m_result = Result;
    // Every item the caller holds, one or more, starts in the selection.
    if (Result && !Result->isEmpty()) {
        for (const TSimpleItem &i : *Result)
            w->AddSelectedItem(i);
    }
    return w;
}

TFormCustomerGrid *TFormCustomerGrid::CreateForWeighing(QWidget *Owner, TWeightOpt *Options, int CurrentId)
{
    auto *w = new TFormCustomerGrid(Owner, Options);
    w->SetMode(TDictGridMode::Weighing);
    w->m_startId = CurrentId > 0 ? CurrentId : 0;
    return w;
}

TFormCustomerGrid *TFormCustomerGrid::CreateForInvoiceAddress(QWidget *Owner, TInvoiceAddress *Party,
                                                              TWeightOpt *Options)
{
    auto *w = new TFormCustomerGrid(Owner, Options);
    w->SetMode(TDictGridMode::Choose);
    w->m_party = Party;
    w->m_startId = Party && Party->Id > 0 ? Party->Id : 0;
    return w;
}

TFormCustomerGrid *TFormCustomerGrid::CreateForCompanyAddress(QWidget *Owner, TCompanyAddress *Party, TWeightOpt *Options)
{
    auto *w = new TFormCustomerGrid(Owner, Options);
    w->SetMode(TDictGridMode::Choose);
    w->m_wasteParty = Party;
    w->m_startId = Party && Party->Id > 0 ? Party->Id : 0;
    return w;
}

QString TFormCustomerGrid::ListName() const
{
    return m_options && m_options->CustomerTable ? m_options->CustomerTable->Name : QString();
}

void TFormCustomerGrid::Search(const QString &OrderBy, int GoToId)
{
    if (ModuleCustomer)
        ModuleCustomer->SearchCustomers(SearchText, OrderBy, GoToId, Filter);
}

void TFormCustomerGrid::CloseList()
{
    if (ModuleCustomer)
        CloseSearch(ModuleCustomer->Customer);
}

void TFormCustomerGrid::AddRecord()
{
    if (FormCustomerAddOrEdit)
        return;
    TFormCustomerAddOrEdit::CreateForGrid(this, m_options)->exec();
}

void TFormCustomerGrid::EditRecord(int Id)
{
    if (FormCustomerAddOrEdit)
        return;
    TFormCustomerAddOrEdit::CreateForEdit(this, m_options, Id)->exec();
}

bool TFormCustomerGrid::DeleteRecord(int Id)
{
    const QString name = RowText(QStringLiteral("NAZWA_FIRMY"));
    if (!AskYesNo(FormatText(strtxtDelCustomer, {name})))
        return false;
    if (!ModuleCustomer)
        return false;
    if (ModuleCustomer->HasCard(Id)) {
        ShowWarning(FormatText(strtxtNoDelBecauseCard, {name}), DictMessageCaption());
        return false;
    }
    return ModuleCustomer->DeleteCustomer(Id, name);
}

TSimpleItem TFormCustomerGrid::itemOfRow(int Row, bool WithEmail) const
{
    TSimpleItem i;
    i.Id = RowInt(QStringLiteral("ID"), Row);
    if (Rights.CodeOnly) {
        i.Name = RowText(QStringLiteral("KOD"), Row);
        return i;
    }
    i.Name = RowText(QStringLiteral("NAZWA_FIRMY"), Row);
    i.InvoiceName = RowText(QStringLiteral("ADRES"), Row);
    i.Description = RowText(QStringLiteral("KOD_POCZTOWY"), Row);
    i.Nip = RowText(QStringLiteral("NIP_NR_DOWODU"), Row);
    if (WithEmail)
        i.ExtraText = RowText(QStringLiteral("EMAIL"), Row);
    return i;
}

TSimpleItem TFormCustomerGrid::ItemOfRow(int Row) const { return itemOfRow(Row, false); }

QString TFormCustomerGrid::NothingChosenText() const { return strtxtChooseCustomerCard; }

QStringList TFormCustomerGrid::CardLines(int Row, bool ForWeighing) const
{
    QStringList lines{RowText(QStringLiteral("KOD"), Row)};
    if (Rights.CodeOnly)
        return lines;
    const QString name = RowText(QStringLiteral("NAZWA_FIRMY"), Row);
    const QString address = RowText(QStringLiteral("ADRES"), Row);
    const QString post = RowText(QStringLiteral("KOD_POCZTOWY"), Row);
    const QString nip = RowText(QStringLiteral("NIP_NR_DOWODU"), Row);
    if (ForWeighing)
        return lines << name << address << post << nip;
    lines << name;
    if (!address.trimmed().isEmpty())
        lines << address;
    if (!post.trimmed().isEmpty())
        lines << post;
    if (!nip.trimmed().isEmpty())
        lines << strtxtNIP + QStringLiteral(": ") + nip;
    return lines;
}

bool TFormCustomerGrid::AcceptRow(int Row)
{
    const int id = RowInt(QStringLiteral("ID"), Row);
    switch (Mode) {
    case TDictGridMode::Card:
        if (m_memo) {
            m_memo->setProperty("Tag", 0);
            m_memo->setPlainText(CardLines(Row, false).join(QLatin1Char('\n')));
            m_memo->setProperty("Tag", id);
        }
        return true;
    case TDictGridMode::EditBox:
        if (m_edit) {
            m_edit->setProperty("Tag", 0);
            m_edit->setText(RowText(Rights.CodeOnly ? QStringLiteral("KOD") : QStringLiteral("NAZWA_FIRMY"), Row));
            m_edit->setProperty("Tag", id);
        }
        return true;
    case TDictGridMode::Weighing: {
        // OK only when an open weighing window took the customer.
        const QStringList lines = CardLines(Row, true);
        for (const TCustomerMemoTarget &t : CustomerMemoTargets())
            if (t && t(lines, id))
                return true;
        return false;
    }
    case TDictGridMode::Choose: {
        if (m_wasteParty) {
            if (id <= 0)
                return false;
            TCompanyAddress &p = *m_wasteParty;
            p.CommunityId = 0;
            p.Id = id;
            p.Code = RowText(QStringLiteral("KOD"), Row);
            if (Rights.CodeOnly) {
                p.Name = p.Code;
            } else {
                p.Name = RowText(QStringLiteral("NAZWA_FIRMY"), Row);
                p.Address = RowText(QStringLiteral("ADRES"), Row);
                p.PostCode = RowText(QStringLiteral("KOD_POCZTOWY"), Row);
                p.Nip = RowText(QStringLiteral("NIP_NR_DOWODU"), Row);
                p.Regon = RowText(QStringLiteral("REGON"), Row);
                p.Phone = RowText(QStringLiteral("TEL"), Row);
                p.Province = RowText(QStringLiteral("WOJEWODZTWO"), Row);
                p.Community = RowText(QStringLiteral("GMINA"), Row);
                p.Email = RowText(QStringLiteral("EMAIL"), Row);
                p.RegistryNumber = RowText(QStringLiteral("NR_REJESTROWY"), Row);
            }
            if (ModuleCustomer)
                ModuleCustomer->LoadActivityPlace(RowInt(QStringLiteral("ID_DZIALALNOSC"), Row), p, true);
            return true;
        }
        if (!m_party || id <= 0 || !ModuleCustomer)
            return false;
        TCustomerItem c;
        ModuleCustomer->GetCustomer(id, c, false);
        if (c.Id <= 0)
            return false;
        TInvoiceAddress &a = *m_party;
        a.Clear();
        a.Id = c.Id;
        a.Code = c.Code;
        if (Rights.CodeOnly) {
            a.Name = c.Code;
        } else {
            a.Name = c.Name;
            a.Street = c.Address;
            a.PostTown = c.PostCodeTown;
            a.Nip = c.NipOrIdNo;
        }
        a.ShortName = c.Sk;
        a.IdDocKind = c.DocTypeId;
        a.IdDocKindText = c.DocType;
        a.IdDocSeries = c.DocSeries;
        a.IdDocNumber = c.DocNumber;
        a.IdDocDate = c.DocDate;
        a.IdDocIssuer = c.DocIssuer;
        a.BankName = c.BankName;
        a.Account = c.AccountNo;
        return true;
    }
    case TDictGridMode::MultiSelect: {
        if (!m_result)
            return false;
        m_result->clear();
        if (!Selection.isEmpty()) {
            *m_result = Selection;
        } else if (const QList<int> marked = MarkedRows(); !marked.isEmpty()) {
            for (int r : marked)
                *m_result << itemOfRow(r, true);
        } else if (Row >= 0 && id > 0) {
            *m_result << itemOfRow(Row, true);
        }
        return !m_result->isEmpty();
    }
    default:
        return false;
    }
}
