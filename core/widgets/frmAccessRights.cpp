/*
 * Holds one user's rights as categories that own their rights, reads and writes them through
 * stored procedures and edits them in a dialog of check boxes. Load first builds the category list
 * with starting values and then lays the stored rows over it, so a row for an unlisted category or
 * right is ignored. The dialog ties each tree item to its right by a raw pointer in m_bound: a
 * tick changes the right in memory at once, but only AkcOkExecute writes to the database.
 * Rebuilding the categories frees those rights, so a later Load must be followed by FillList
 * before the tree is used again.
 */
#include "core/widgets/frmAccessRights.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/ModuleCommonDB.h"
#include "core/ModuleDispacher.h"
#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/vykDb.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"

TFormAccessRights *FormAccessRights = nullptr;

namespace {

// Right items keep their type under this role, while group items keep the category id under
// Qt::UserRole, so the two numbers are not mixed up.
constexpr int RightItemRole = Qt::UserRole + 10;

// Language 1 gives the Polish text, any other value the English one. The literals hold UTF-8
// letters such as "ą", hence fromUtf8.
QString tr2(const char *polish, const char *english)
{
    return ActiveLanguage() == 1 ? QString::fromUtf8(polish) : QString::fromUtf8(english);
}

} // namespace

// ---------------------------------------------------------------------------

TCategoryAR::TCategoryAR(int CategoryId) : Id(CategoryId)
{
    for (int type : RightTypesOf(CategoryId)) {
        auto r = std::make_unique<TAccessRight>();
        r->RightType = type;
        // A starting value only: it holds until Load finds a stored row for this right, and also
        // when reading fails.
        r->Access = CategoryId == 14 && type == 7;
        Rights.push_back(std::move(r));
    }
}

// Decides which rights exist at all: a type missing here gets no item in the window, is not saved,
// and HasRight refuses it. The order is also the order of the items, so in category 14 type 8
// stands before type 6.
QList<int> TCategoryAR::RightTypesOf(int CategoryId)
{
    switch (CategoryId) {
    case 1:
        return {1, 2, 3, 9, 13};
    case 14:
        return {1, 2, 3, 7, 8, 6, 11, 12, 10};
    case 19:
        return {4, 5};
    case 20:
    case 21:
        return {1, 2, 3, 7};
    case 22:
        return {3};
    default:
        return {1, 2, 3};
    }
}

// The pointer belongs to Rights and lives as long as the category; null means that the category
// has no such type.
TAccessRight *TCategoryAR::FindRight(int RightType) const
{
    for (const auto &r : Rights)
        if (r->RightType == RightType)
            return r.get();
    return nullptr;
}

// ---------------------------------------------------------------------------

bool TUserAccessRight::DefaultAccess(int RightType)
{
    // Used only when defaults are saved; a loaded right starts from the value set in the
    // TCategoryAR constructor instead. In category 14 this grants 1, 2, 3 and 7 and refuses 6, 8,
    // 10, 11 and 12. A new type is granted unless it is added to the refused cases.
    switch (RightType) {
    case 6:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
        return false;
    default:
        return true;
    }
}

QString TUserAccessRight::RightTypeCaption(int RightType)
{
    switch (RightType) {
    case 1:
        return strtxtARAdd;
    case 2:
        return strtxtAREdit;
    case 3:
        return strtxtARDel;
    case 4:
        return strtxtARAllow;
    case 5:
        return strtxtARQuestion;
    case 6:
        return strtxtAREditDate;
    case 7:
        return strtxtARPrewiev;
    case 8:
        return strtxtARPrewievOnlyOwn;
    case 9:
        return strtxtARBlocked;
    case 10:
        return strtxtARModified;
    case 11:
        return strtxtAREditMass;
    case 12:
        return strtxtAREditWgtNbr;
    case 13: {
        // The customer windows show such a user a customer's code alone (no name,
        // address, tax number or e-mail): the list says so, never an empty row.
        const bool polish = !ModuleDispacher || ModuleDispacher->ActiveLanguage() == LanguagePolish;
        // The Polish text also serves when there is no ModuleDispacher to ask.
        return polish ? QStringLiteral("Tylko kod kontrahenta") : QStringLiteral("Customer code only");
    }
    default:
        return QString();
    }
}

// Replaces the list, freeing the old categories and their rights; pointers taken from it before
// are no longer valid. The order of the add calls is the order of the groups in the window.
void TUserAccessRight::BuildCategories(TCategoryList &List, const IAccessRightsOptions *Options)
{
    List.clear();
    auto add = [&List](int id, const QString &caption) {
        auto c = std::make_unique<TCategoryAR>(id);
        c->Caption = caption;
        List.push_back(std::move(c));
    };
    // The fixed list depends on no station setting. It has no captions, so it suits saving
    // defaults, not showing.
    if (!Options) {
        for (int id = 1; id <= 12; ++id)
            add(id, QString());
        for (int id : {22, 14, 16, 17, 13})
            add(id, QString());
        return;
    }
    const IStationTableSettings *tables = Options->TableSettings();
    QString name;
    bool active = false;
    // The customer category is added whatever the in-use flag says; only its caption depends on
    // the setting being found.
    if (tables && tables->GetTableSetting(tskCustomerTable, 0, name, active))
        add(1, name);
    else
        add(1, QString());
    for (int n = 1; n <= 11; ++n) {
        // Both are output arguments, reset so that nothing is carried over from the previous
        // table.
        name.clear();
        active = false;
        // Table n becomes category n + 1, because 1 is taken by customers: table 1 gives category
        // 2 and table 11 gives category 12. Tables not in use are left out, and Save then writes
        // nothing for them.
        if (tables && tables->GetTableSetting(tskDictionaryTable, n, name, active) && active)
            add(n + 1, name);
    }
    add(22, strtxtARDataset);
    add(14, strtxtARWeigh);
    add(16, strtxtARTranzit);
    add(17, strtxtARTare);
    // The vehicle types' window asks these rights of every user below administrator.
    add(23, strtxtAxleTypeAR);
    // Contracts and waste decisions: their windows ask these rights of every user below
    // administrator, so the category must be grantable.
    add(18, strtxtContractAR);
    // Each option adds its own category; while it is off, HasRight refuses that category's rights.
    if (Options->PackagesEnabled())
        add(13, strtxt_00013);
    if (Options->CashDocsEnabled())
        add(20, strtxtKpAR);
    if (Options->StockEnabled())
        add(15, strtxtARStore);
    if (Options->InvoicesEnabled())
        add(21, strtxtInvoiceAR);
}

TCategoryAR *TUserAccessRight::FindCategory(int Id) const
{
    for (const auto &c : Categories)
        if (c->Id == Id)
            return c.get();
    return nullptr;
}

// Refuses whatever is not listed: an unknown category or type gives false, not an error. It reads
// memory only, so Load must have run first.
bool TUserAccessRight::HasRight(int CategoryId, int RightType) const
{
    const TCategoryAR *c = FindCategory(CategoryId);
    const TAccessRight *r = c ? c->FindRight(RightType) : nullptr;
    return r && r->Access;
}

void TUserAccessRight::Load(const IAccessRightsOptions *Options)
{
    BuildCategories(Categories, Options);
    // Without a valid user the list is still built, with starting values and without touching the
    // database.
    if (UserId <= 0)
        return;
    // Declared before the query, so it is destroyed after it.
    TDbTransaction trans;
    InitTransaction(&trans);
    TDbQuery q;
    try {
        PrepareQuery(&q, &trans,
                     QStringLiteral("select id, kategoria, typ_uprawnienia, dostep from "
                                    "PR_UPRAWNIENIA_POBIERZ(:id_uzytkownik)"));
        q.ParamByName(QStringLiteral("id_uzytkownik")).SetAsInteger(UserId);
        if (!trans.Active())
            trans.StartTransaction();
        q.Open();
        for (; !q.Eof(); q.Next()) {
            TCategoryAR *c = FindCategory(q.FieldByName(QStringLiteral("KATEGORIA")).AsInteger());
            TAccessRight *r = c ? c->FindRight(q.FieldByName(QStringLiteral("TYP_UPRAWNIENIA")).AsInteger()) : nullptr;
            // The stored row may belong to a category that the current options leave out, or to a
            // type the category does not hold.
            if (!r)
                continue;
            // Kept so that Save can pass the row's own ID back to the procedure; a right without a
            // stored row keeps 0.
            r->Id = q.FieldByName(QStringLiteral("ID")).AsInteger();
            const TDbValue &d = q.FieldByName(QStringLiteral("DOSTEP"));
            // NULL counts as refused, and any number above 0 as granted.
            r->Access = !d.IsNull() && d.AsInteger() > 0;
        }
        q.Close();
        trans.Commit();
    } catch (const std::exception &) {
        // The rights not read keep their starting values.
        trans.Rollback();
    }
}

// Calls the procedure once per right inside one transaction, so an exception at any call, or at
// the commit, rolls back all of them and gives false. With Defaults set, the Access and Id values
// in the list are ignored and DefaultAccess decides.
bool TUserAccessRight::saveList(const TCategoryList &List, int UserId, bool Defaults)
{
    if (UserId <= 0)
        return false;
    TDbTransaction trans;
    InitTransaction(&trans);
    TDbStoredProc p;
    try {
        PrepareStoredProc(&p, &trans, QStringLiteral("PR_UPRAWNIENIA_DODAJ"));
        if (!trans.Active())
            trans.StartTransaction();
        // The operator making the change, as opposed to UserId, whose rights are being written.
        const int changedBy = CurrentUserOrDefault().Id;
        for (const auto &c : List)
            for (const auto &r : c->Rights) {
                const bool access = Defaults ? DefaultAccess(r->RightType) : r->Access;
                // Defaults have no stored rows behind them, so their ID is 0, the same value as
                // for a right that Load did not find.
                p.ParamByName(QStringLiteral("ID")).SetAsInteger(Defaults ? 0 : r->Id);
                p.ParamByName(QStringLiteral("TYP_UPRAWNIENIA")).SetAsInteger(r->RightType);
                p.ParamByName(QStringLiteral("DOSTEP")).SetAsInteger(access ? 1 : 0);
                p.ParamByName(QStringLiteral("KATEGORIA")).SetAsInteger(c->Id);
                p.ParamByName(QStringLiteral("ID_UZYTKOWNIK")).SetAsInteger(UserId);
                p.ParamByName(QStringLiteral("ID_USER")).SetAsInteger(changedBy);
                p.ExecProc();
            }
        trans.Commit();
        return true;
    } catch (const std::exception &) {
        trans.Rollback();
        return false;
    }
}

bool TUserAccessRight::Save() { return saveList(Categories, UserId, false); }

bool TUserAccessRight::SaveDefaultRights(int UserId)
{
    if (UserId <= 0)
        return false;
    TCategoryList list;
    // Built without options, so each new user gets the same rows whatever the station uses: 17
    // categories with 57 rights in all, of which category 1 has 5 and category 14 has 9.
    BuildCategories(list, nullptr);
    return saveList(list, UserId, true);
}

// ---------------------------------------------------------------------------

TFormAccessRights::TFormAccessRights(QWidget *Owner, int UserId, const IAccessRightsOptions *Options,
                                     const QString &Caption)
    : QDialog(Owner), m_options(Options), m_rights(std::make_unique<TUserAccessRight>())
{
    setObjectName(QStringLiteral("FormAccessRights"));
    setWindowTitle(tr2("Zarządzanie uprawnieniami", "Manage permissions"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    auto *header = new QWidget(this);
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, Qt::white);
    header->setPalette(pal);
    auto *headerLayout = new QHBoxLayout(header);
    auto *icon = new QLabel(header);
    icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    LblInfoForm = new QLabel(tr2("Zarządzanie uprawnieniami", "Manage permissions"), header);
    LblInfoForm->setObjectName(QStringLiteral("LblInfoForm"));
    headerLayout->addWidget(icon);
    headerLayout->addWidget(LblInfoForm, 1);
    layout->addWidget(header);

    AkcTickAll = new QAction(style()->standardIcon(QStyle::SP_DialogYesButton), QString(), this);
    AkcTickAll->setObjectName(QStringLiteral("AkcTickAll"));
    AkcTickAll->setToolTip(tr2("Zaznacz wszystkie", "Select all"));
    AkcUnTickAll = new QAction(style()->standardIcon(QStyle::SP_DialogNoButton), QString(), this);
    AkcUnTickAll->setObjectName(QStringLiteral("AkcUnTickAll"));
    AkcUnTickAll->setToolTip(tr2("Odznacz wszystkie", "Deselect all"));
    auto *toolbar = new QToolBar(this);
    toolbar->addAction(AkcTickAll);
    toolbar->addAction(AkcUnTickAll);
    layout->addWidget(toolbar);

    lvAccessRights = new QTreeWidget(this);
    lvAccessRights->setObjectName(QStringLiteral("lvAccessRights"));
    lvAccessRights->setColumnCount(1);
    lvAccessRights->setHeaderLabels({tr2("Nazwa uprawnienia", "Name of permission")});
    lvAccessRights->setColumnWidth(0, 300);
    lvAccessRights->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvAccessRights->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvAccessRights->setRootIsDecorated(false);
    // The groups cannot be folded by the operator, so FillList has to expand them itself.
    lvAccessRights->setItemsExpandable(false);
    layout->addWidget(lvAccessRights, 1);

    AkcOk = new QAction(QStringLiteral("Ok"), this);
    AkcOk->setObjectName(QStringLiteral("AkcOk"));
    AkcCancel = new QAction(tr2("Anuluj", "Cancel"), this);
    AkcCancel->setObjectName(QStringLiteral("AkcCancel"));
    AkcCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    // A shortcut works only once its action is added to a widget; being a child of the dialog is
    // not enough.
    addAction(AkcCancel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *okButton = new QPushButton(AkcOk->text(), this);
    okButton->setObjectName(QStringLiteral("BtnOk"));
    auto *cancelButton = new QPushButton(AkcCancel->text(), this);
    cancelButton->setObjectName(QStringLiteral("BtnCancel"));
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    // The buttons only trigger the actions, so clicks, the shortcut and calls from code all end in
    // the same slots.
    connect(okButton, &QPushButton::clicked, AkcOk, &QAction::trigger);
    connect(cancelButton, &QPushButton::clicked, AkcCancel, &QAction::trigger);

    connect(AkcOk, &QAction::triggered, this, &TFormAccessRights::AkcOkExecute);
    connect(AkcCancel, &QAction::triggered, this, &TFormAccessRights::AkcCancelExecute);
    connect(AkcTickAll, &QAction::triggered, this, &TFormAccessRights::AkcTickAllExecute);
    connect(AkcUnTickAll, &QAction::triggered, this, &TFormAccessRights::AkcUnTickAllExecute);
    // Connected before the tree is filled, so filling raises this signal too; the order of steps
    // in AddCategoryGroup keeps that harmless.
    connect(lvAccessRights, &QTreeWidget::itemChanged, this, &TFormAccessRights::lvAccessRightsItemChecked);

    resize(360, 520);
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    m_rights->UserId = UserId;
    m_rights->Caption = Caption;
    if (!Caption.isEmpty())
        LblInfoForm->setText(Caption);
    // Must come before FillList, which builds the tree from the loaded categories.
    m_rights->Load(m_options);
    FillList();
}

TFormAccessRights::~TFormAccessRights()
{
    // Cleared only if it points to this window, so destroying a form that was created directly
    // does not unregister another one.
    if (FormAccessRights == this)
        FormAccessRights = nullptr;
}

int TFormAccessRights::ShowForUser(QWidget *Owner, int UserId, const IAccessRightsOptions *Options,
                                   const QString &Caption)
{
    // Only one rights window may be open: a second call while it is visible returns Rejected at
    // once and shows nothing.
    if (FormAccessRights)
        return FormAccessRights->isVisible() ? QDialog::Rejected : FormAccessRights->exec();
    std::unique_ptr<TFormAccessRights> form(new TFormAccessRights(Owner, UserId, Options, Caption));
    // Registered before exec, because exec runs an event loop in which ShowForUser can be called
    // again.
    FormAccessRights = form.get();
    return form->exec(); // freed (and the variable cleared) on the way out
}

void TFormAccessRights::FillList()
{
    // The map goes first: clearing the tree deletes its items, and the map must not keep them as
    // keys.
    m_bound.clear();
    lvAccessRights->clear();
    for (const auto &c : m_rights->Categories)
        AddCategoryGroup(c.get());
    // Must follow the filling, since it expands only the items that already exist.
    lvAccessRights->expandAll();
}

void TFormAccessRights::AddCategoryGroup(TCategoryAR *Category)
{
    auto *group = new QTreeWidgetItem(lvAccessRights, {Category->Caption});
    group->setData(0, Qt::UserRole, Category->Id);
    // Enabled only: a group row can be neither selected nor ticked, and it never enters m_bound.
    group->setFlags(Qt::ItemIsEnabled);
    QFont f = group->font(0);
    f.setBold(true);
    group->setFont(0, f);
    for (const auto &r : Category->Rights) {
        auto *item = new QTreeWidgetItem(group, {TUserAccessRight::RightTypeCaption(r->RightType)});
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Ticked before it is bound: this tick event changes nothing.
        item->setCheckState(0, r->Access ? Qt::Checked : Qt::Unchecked);
        m_bound.insert(item, r.get());
        // This raises itemChanged again, now for a bound item, but the handler just reads back the
        // tick set above.
        item->setData(0, RightItemRole, r->RightType);
    }
}

void TFormAccessRights::lvAccessRightsItemChecked(QTreeWidgetItem *Item, int Column)
{
    // Group rows and items not yet bound give null here and are skipped.
    if (TAccessRight *r = m_bound.value(Item, nullptr))
        r->Access = Item->checkState(0) == Qt::Checked;
}

void TFormAccessRights::CheckAll(bool Checked)
{
    // Goes through the bound items only. Each tick that changes raises itemChanged, and that
    // handler updates the right, so nothing is set on the rights here. The handler only reads the
    // map, which keeps this loop valid.
    for (auto it = m_bound.cbegin(); it != m_bound.cend(); ++it)
        it.key()->setCheckState(0, Checked ? Qt::Checked : Qt::Unchecked);
}

void TFormAccessRights::AkcOkExecute()
{
    // The dialog stays open after a failed save, so the operator can try again or cancel.
    if (!m_rights->Save())
        return; // the ticks stay; nothing was stored
    // Logged only after the rights are stored, and skipped when there is no log module; the window
    // closes either way.
    if (ModuleLogs)
        ModuleLogs->AddLog(0, 10, 1, strtxtLogInfo_SaveAR, m_rights->Caption, false);
    accept();
}

// Drops the ticks together with the form: they were changed in memory only, so there is nothing to
// undo in the database.
void TFormAccessRights::AkcCancelExecute() { reject(); }
