/*
 * Connects the lists of the settings window that live in the database: users, enterprises with
 * their ticket counter, weighing types, waste card types and shared-dictionary elements.
 * AttachListPages makes one helper object per page; each looks up the controls by object name, so
 * the window's pages must be built first, and controls that are not found are left out. Lists are
 * read when a page, tab or the window is shown, or at once for the dictionary lists. Adding,
 * editing and deleting go to the database straight away and a successful change reads the list
 * again, so Cancel does not undo them. Choices of a default are instead held in the options, in
 * members or in "Tag" properties of controls.
 */
#include "options/pages/ListPages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/ModuleCommonDB.h"
#include "core/modUser.h"
#include "core/vykConst.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/widgets/frmAccessRights.h"
#include "core/widgets/frmInputText.h"
#include "core/widgets/frmUser.h"
#include "core/widgets/frmWgtType.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "options/editors/frmKpoCardType.h"
#include "options/editors/frmLic.h"
#include "options/frmOptions.h"
#include "shell/StationAdapters.h"
#include "shell/vykWeightClasses.h"

namespace {

QString App() { return QApplication::applicationName(); }

// Functions rather than constants, so the text is looked up at each call and not once at program
// start.
QString SelectItem() { return TextOr(strtxtOptSelectItem, "Zaznacz element na liście"); }
QString SelectItemEdit() { return TextOr(strtxtOptSelectItemEdit, "Zaznacz element na liście, który chcesz edytować"); }
QString SelectItemDel() { return TextOr(strtxtOptSelectItemDel, "Zaznacz element na liście, który chcesz usunąć"); }

// Page ids start at 1 and stack positions at 0: opUsers is 6 and gives widget(5). The result is
// null without a stack or for a position it does not have, so callers test it.
QWidget *Page(TFormOptions &Form, int PageId) { return Form.JvPgLst ? Form.JvPgLst->widget(PageId - 1) : nullptr; }

// A row's mark (the list's image index) shown as an icon.
void ShowRowImages(QTreeWidget *List)
{
    const QIcon mark = List->style()->standardIcon(QStyle::SP_DialogApplyButton);
    for (int i = 0; i < List->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = List->topLevelItem(i);
        // An index of 0 or below sets an empty icon, which also removes a mark left by an earlier
        // pass. The enterprise list relies on this when its default moves to another row.
        item->setIcon(0, TModuleUser::ItemImageIndex(item) > 0 ? mark : QIcon());
    }
}

// The parent is passed apart from the layout because the layout may not belong to a widget yet, as
// with the tool bar of the waste card types. The object name is what findChild later looks for.
QPushButton *Button(QWidget *Parent, QLayout *Layout, const QString &Name, const QString &Caption)
{
    auto *b = new QPushButton(Caption, Parent);
    b->setObjectName(Name);
    Layout->addWidget(b);
    return b;
}

QAction *MenuAction(QMenu *Menu, const QString &Name, const QString &Caption)
{
    QAction *a = Menu->addAction(Caption);
    a->setObjectName(Name);
    return a;
}

// Makes a flat list: without root decoration the rows have no room for an expand arrow.
QTreeWidget *List(QWidget *Parent, const QString &Name, const QStringList &Columns)
{
    auto *l = new QTreeWidget(Parent);
    l->setObjectName(Name);
    l->setRootIsDecorated(false);
    l->setHeaderLabels(Columns);
    return l;
}

// Puts a widget below what a builder-made tab holds, taking the room its closing
// stretch had.
void AppendToGrid(QWidget *Tab, QWidget *Widget)
{
    // Tabs with another kind of layout, or none, get the widget at the end of that layout; the
    // stretch handling below applies to grids alone.
    auto *grid = qobject_cast<QGridLayout *>(Tab->layout());
    if (!grid) {
        if (!Tab->layout())
            new QVBoxLayout(Tab);
        Tab->layout()->addWidget(Widget);
        return;
    }
    // Every old row loses its stretch, so the new row is the one that grows with the tab.
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setRowStretch(r, 0);
    // rowCount is the first free index: with rows 0 to 3 it is 4, and the widget goes into row 4
    // across at least two columns.
    const int row = grid->rowCount();
    grid->addWidget(Widget, row, 0, 1, qMax(2, grid->columnCount()));
    grid->setRowStretch(row, 1);
}

// Whether the event is the showing of Target.
bool IsShow(QObject *Watched, QObject *Target, QEvent *Event) { return Watched == Target && Event->type() == QEvent::Show; }

// The parts of a counter key the format leaves out go as NULL.
void SetCounterKey(TDbStoredProc &Proc, int CustomerId, int Month, int Day)
{
    // Both counter procedures take these three parameters under the same names. A key with
    // customer 0, month 5 and day 0 sets MIESIAC to 5 and sends the other two as NULL, so 0 never
    // reaches the database as a customer, month or day.
    const std::pair<const char *, int> parts[] = {{"ID_KLIENT", CustomerId}, {"MIESIAC", Month}, {"DZIEN", Day}};
    for (const auto &[name, value] : parts) {
        auto &param = Proc.ParamByName(QString::fromLatin1(name));
        if (value < 1)
            param.Clear();
        else
            param.SetAsInteger(value);
    }
}

} // namespace

// Goes by the selection and not by the current item: a list whose current row is not selected
// gives null. Callers take null as "nothing chosen". The row belongs to the list and is gone once
// the list is cleared.
QTreeWidgetItem *SelectedListRow(const QTreeWidget *List)
{
    if (!List)
        return nullptr;
    const QList<QTreeWidgetItem *> rows = List->selectedItems();
    return rows.isEmpty() ? nullptr : rows.first();
}

// The pages are children of the window and are deleted with it, which is why no pointer is kept
// here. Call it once per window: a second call would connect every button again and add the
// default weighing type to the save table twice.
void AttachListPages(TFormOptions &Form, TWeightOpt *Options)
{
    new TUsersPage(Form, Options);
    new TEnterprisesPage(Form, Options);
    new TWeighingTypesPage(Form, Options);
    new TWasteListsPage(Form);
    AttachInvoiceUnits(Form);
}

// The invoice page's units of measure: shared-dictionary elements of type 1, the
// code shown with its name beside it; "Jednostki" drops their actions down.
TSharedDictionaryList *AttachInvoiceUnits(TFormOptions &Form)
{
    auto *list = Form.findChild<QTreeWidget *>(QStringLiteral("lvInvoicesJm"));
    auto *button = Form.findChild<QPushButton *>(QStringLiteral("AkcInvoiceJmPm"));
    // The list and its button are needed together; with either missing, nothing is created and the
    // caller gets null.
    if (!list || !button)
        return nullptr;
    // Elements of type 1, with typed texts limited to 25 characters and the code in the first
    // column.
    auto *units = new TSharedDictionaryList(list, {1, 25, true}, &Form);
    units->setObjectName(QStringLiteral("InvoiceUnits"));
    auto *menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("pmInvoicesJm"));
    units->AddActions(menu, QStringLiteral("AkcInvoiceJm"));
    button->setMenu(menu);
    // 0 selects no row, since Refresh looks for an element only when the id is above 0.
    units->Refresh(0);
    return units;
}

// ---------------------------------------------------------------------------
// Users

TUsersPage::TUsersPage(TFormOptions &Form, TWeightOpt *Options)
    : QObject(&Form), m_form(Form), m_options(Options)
{
    setObjectName(QStringLiteral("UsersPage"));
    // Without options m_rights stays empty, and the access rights window is then given a null
    // pointer.
    if (Options)
        m_rights = std::make_unique<TStationOptionsAdapter>(*Options);
    ListViewUsers = Form.findChild<QTreeWidget *>(QStringLiteral("ListViewUsers"));
    actLoginAutList = Form.findChild<QToolButton *>(QStringLiteral("actLoginAutList"));
    actLoginAut = Form.findChild<QAction *>(QStringLiteral("actLoginAut"));
    actLoginAutCancel = Form.findChild<QAction *>(QStringLiteral("actLoginAutCancel"));
    actLoginWithLogin = Form.findChild<QAction *>(QStringLiteral("actLoginWithLogin"));
    // Binds a button to a method by object name. A name that is not found is passed over silently,
    // so renaming a button in the page builder cuts its action off without any error.
    auto on = [this, &Form](const char *name, void (TUsersPage::*action)()) {
        if (auto *b = Form.findChild<QPushButton *>(QString::fromLatin1(name)))
            connect(b, &QPushButton::clicked, this, action);
    };
    on("AkcAddUser", &TUsersPage::AkcAddUserExecute);
    on("AkcDelUser", &TUsersPage::AkcDelUserExecute);
    on("AkcEditUser", &TUsersPage::AkcEditUserExecute);
    on("AkcChangePass", &TUsersPage::AkcChangePassExecute);
    on("AkcUserAccessRights", &TUsersPage::AkcUserAccessRightsExecute);
    if (actLoginAut)
        connect(actLoginAut, &QAction::triggered, this, &TUsersPage::actLoginAutExecute);
    if (actLoginAutCancel)
        connect(actLoginAutCancel, &QAction::triggered, this, &TUsersPage::actLoginAutCancelExecute);
    if (ListViewUsers)
        connect(ListViewUsers, &QTreeWidget::itemDoubleClicked, this, &TUsersPage::ListViewUsersDblClick);
    // The list is read the first time the page is shown.
    if (QWidget *page = Page(Form, opUsers))
        page->installEventFilter(this);
}

// Defined here because destroying m_rights needs the complete adapter type, which this file
// includes.
TUsersPage::~TUsersPage() = default;

// Fills the list at the first showing of the users page. The flag is set before the read, so a
// further Show event arriving meanwhile does not start a second one. The filter returns false, so
// the page still gets its event.
bool TUsersPage::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() != QEvent::Show) // nothing else, not even while the window goes
        return false;
    if (!m_filled && IsShow(Watched, Page(m_form, opUsers), Event)) {
        m_filled = true;
        RefreshUserList();
    }
    return QObject::eventFilter(Watched, Event);
}

// The id of the user logged in automatically is kept in the "Tag" property of the tool button; 0
// means none, which is also what a missing button or an unset property gives.
int TUsersPage::AutoLoginUserId() const { return actLoginAutList ? actLoginAutList->property("Tag").toInt() : 0; }

void TUsersPage::SetAutoLoginUserId(int Id)
{
    if (actLoginAutList)
        actLoginAutList->setProperty("Tag", Id);
}

// Rebuilds the whole list, so row pointers taken before the call are invalid after it and the
// selection is lost. Without the list or ModuleUser the old rows stay.
void TUsersPage::RefreshUserList()
{
    if (!ListViewUsers || !ModuleUser)
        return;
    ListViewUsers->setUpdatesEnabled(false);
    ListViewUsers->clear();
    // The automatic login id is passed along, so after a change of that id the list has to be
    // filled again.
    ModuleUser->FillUserList(ListViewUsers, AutoLoginUserId());
    ShowRowImages(ListViewUsers);
    ListViewUsers->setUpdatesEnabled(true);
}

void TUsersPage::AkcAddUserExecute()
{
    if (ExecuteUserWindow(&m_form, TFormUser::ModeAdd))
        RefreshUserList();
}

// The id is read from the row before the window opens; the row itself is not used after the
// refresh.
void TUsersPage::AkcEditUserExecute()
{
    QTreeWidgetItem *row = SelectedListRow(ListViewUsers);
    if (!row) {
        ShowWarning(TextOr(strtxtOptUserEditSelect, "Zaznacz na liście użytkownika, którego dane chcesz edytować"),
                    QStringLiteral(" "));
        return;
    }
    if (ExecuteUserWindow(&m_form, TFormUser::ModeEdit, TModuleUser::ItemId(row)))
        RefreshUserList();
}

void TUsersPage::ListViewUsersDblClick()
{
    // A double click obeys the state of the edit button: while that is disabled or missing, the
    // double click does nothing either.
    auto *edit = m_form.findChild<QPushButton *>(QStringLiteral("AkcEditUser"));
    if (SelectedListRow(ListViewUsers) && edit && edit->isEnabled())
        AkcEditUserExecute();
}

void TUsersPage::AkcChangePassExecute()
{
    QTreeWidgetItem *row = SelectedListRow(ListViewUsers);
    if (!row) {
        ShowWarning(TextOr(strtxtOptUserPassSelect, "Zaznacz na liście użytkownika, któremu chcesz zmienić hasło"),
                    QStringLiteral(" "));
        return;
    }
    if (ExecuteUserWindow(&m_form, TFormUser::ModePasswordChange, TModuleUser::ItemId(row)))
        RefreshUserList();
}

void TUsersPage::AkcDelUserExecute()
{
    QTreeWidgetItem *row = SelectedListRow(ListViewUsers);
    if (!row) {
        ShowWarning(TextOr(strtxtOptUserDelSelect, "Zaznacz na liście użytkownika, którego chcesz usunąć"),
                    QStringLiteral(" "));
        return;
    }
    // The first two columns are joined for the question; the user is deleted by id, not by this
    // text.
    const QString name = row->text(0) + QLatin1Char(' ') + row->text(1);
    if (!AskYesNo(FormatText(TextOr(strtxtOptUserDelQuestion, "Czy na pewno chcesz usunąć użytkownika: %s ?"), {name})))
        return;
    // The name of the user at work goes to DeleteUser along with the id of the one to delete. The
    // list is read again only when the deletion reports success.
    const TUser &me = CurrentUserOrDefault();
    if (ModuleUser && ModuleUser->DeleteUser(TModuleUser::ItemId(row), me.FirstName + QLatin1Char(' ') + me.LastName))
        RefreshUserList();
}

void TUsersPage::AkcUserAccessRightsExecute()
{
    QTreeWidgetItem *row = SelectedListRow(ListViewUsers);
    if (!row)
        return;
    // An image index above 0 marks an administrator in this list, and there are no single rights
    // to set for one.
    if (TModuleUser::ItemImageIndex(row) > 0) {
        ShowWarning(TextOr(strtxtOptUserAdminRights, "Administrator ma dostęp do wszystkich funkcji programu!"), App());
        return;
    }
    const int id = TModuleUser::ItemId(row);
    // The joined name is trimmed, so a user with an empty first or last name gets no stray space
    // in the title text.
    if (id > 0)
        TFormAccessRights::ShowForUser(&m_form, id, m_rights.get(),
                                       (row->text(0) + QLatin1Char(' ') + row->text(1)).trimmed());
}

void TUsersPage::actLoginAutExecute()
{
    QTreeWidgetItem *row = SelectedListRow(ListViewUsers);
    if (!row || TModuleUser::ItemId(row) <= 0)
        return;
    if (!AskYesNo(TextOr(strtxtOptUserAutLoginSet, "Czy chcesz ustawić automatyczne logowanie dla wybranego użytkownika?")))
        return;
    // Only the "Tag" changes here; nothing is written to the database. The refresh that follows
    // shows the new choice in the list.
    SetAutoLoginUserId(TModuleUser::ItemId(row));
    RefreshUserList();
}

void TUsersPage::actLoginAutCancelExecute()
{
    if (!AskYesNo(TextOr(strtxtOptUserAutLoginCancel, "Czy chcesz anulować automatyczne logowanie?")))
        return;
    // 0 stands for "no automatic login" and makes AutoLoginUserId return 0 from here on.
    SetAutoLoginUserId(0);
    RefreshUserList();
}

// ---------------------------------------------------------------------------
// Enterprises and the ticket counter

TEnterprisesPage::TEnterprisesPage(TFormOptions &Form, TWeightOpt *Options)
    : QObject(&Form), m_form(Form), m_options(Options), m_heldCompanyId(Options ? Options->CmpId : 0)
{
    // m_heldCompanyId has already taken the enterprise that was the default when the window was
    // made. RestoreHeldEnterprise needs it, because choosing another default changes the options
    // at once.
    setObjectName(QStringLiteral("EnterprisesPage"));
    ListViewLic = Form.findChild<QTreeWidget *>(QStringLiteral("ListViewLic"));
    cmbWgtNumFormat = Form.findChild<QComboBox *>(QStringLiteral("cmbWgtNumFormat"));
    EdtTicketNbr = Form.findChild<QLineEdit *>(QStringLiteral("EdtTicketNbr"));
    LblYearTicketNbr = Form.findChild<QLabel *>(QStringLiteral("LblYearTicketNbr"));
    edtNumFormatCust = Form.findChild<QLineEdit *>(QStringLiteral("edtNumFormatCust"));
    // The "Tag" of this edit is the id of the numbering customer, and CounterKey reads the id from
    // there, not from the text; 0 means no customer.
    if (edtNumFormatCust)
        edtNumFormatCust->setProperty("Tag", 0);
    // The "Tag" of the year label holds the counter last read from the database. The number edit
    // cannot serve for that, since the operator types into it.
    if (LblYearTicketNbr)
        LblYearTicketNbr->setProperty("Tag", 0);

    auto on = [this, &Form](const char *name, void (TEnterprisesPage::*action)()) {
        if (auto *b = Form.findChild<QPushButton *>(QString::fromLatin1(name))) {
            // The button is switched on together with getting its action, whatever state the page
            // was built with.
            b->setEnabled(true);
            connect(b, &QPushButton::clicked, this, action);
        }
    };
    on("AkcAddLic", &TEnterprisesPage::AkcAddLicExecute);
    on("AkcChangeLic", &TEnterprisesPage::AkcChangeLicExecute);
    on("AkcSetLic", &TEnterprisesPage::AkcSetLicExecute);
    on("AkcDelLic", &TEnterprisesPage::AkcDelLicExecute);

    // The counter's buttons and the numbering customer's choice, beside the edits.
    if (QWidget *host = EdtTicketNbr ? EdtTicketNbr->parentWidget() : nullptr) {
        auto *row = new QWidget(host);
        row->setObjectName(QStringLiteral("pnlTicketNbr"));
        auto *hl = new QHBoxLayout(row);
        hl->setContentsMargins(0, 0, 0, 0);
        BitBtn1 = Button(row, hl, QStringLiteral("BitBtn1"), QStringLiteral("Odśwież"));
        BitBtn1->setToolTip(TextOr(strtxtOptTicketNbrHint, "Pobierz bieżącą wartość numeracji ważeń"));
        BitBtn2 = Button(row, hl, QStringLiteral("BitBtn2"), QStringLiteral("Zmień"));
        btnNumFormatCustSelect = Button(row, hl, QStringLiteral("btnNumFormatCustSelect"), QStringLiteral("Wybierz kontrahenta"));
        btnNumFormatCustClear = Button(row, hl, QStringLiteral("btnNumFormatCustClear"), QStringLiteral("Wyczyść"));
        hl->addStretch(1);
        // The row goes below the edits already on the tab, so their places in the grid do not
        // change.
        AppendToGrid(host, row);
        connect(BitBtn1, &QPushButton::clicked, this, &TEnterprisesPage::AkcRefreshTicketNbrExecute);
        connect(BitBtn2, &QPushButton::clicked, this, &TEnterprisesPage::AkcChangeTicketNbrExecute);
        connect(btnNumFormatCustSelect, &QPushButton::clicked, this, &TEnterprisesPage::AkcLicCustSelectExecute);
        connect(btnNumFormatCustClear, &QPushButton::clicked, this, &TEnterprisesPage::AkcLicCustClearExecute);
    }
    // The signal also comes with a null item when the list loses its current row; that is passed
    // on as "not selected".
    if (ListViewLic)
        connect(ListViewLic, &QTreeWidget::currentItemChanged, this,
                [this](QTreeWidgetItem *now, QTreeWidgetItem *) { ListViewLicSelectItem(now, now != nullptr); });
    if (cmbWgtNumFormat)
        connect(cmbWgtNumFormat, &QComboBox::currentIndexChanged, this, &TEnterprisesPage::cmbWgtNumFormatChange);
    // Applied once by hand, because the signal reports only later changes. It must come after the
    // customer buttons are created, as it enables or disables them.
    cmbWgtNumFormatChange();
    // The list is read each time the window is shown; a Cancel takes the default back.
    Form.installEventFilter(this);
    connect(&Form, &QDialog::finished, this, [this](int Result) {
        if (Result != QDialog::Accepted)
            RestoreHeldEnterprise();
    });
}

bool TEnterprisesPage::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() != QEvent::Show)
        return false;
    if (IsShow(Watched, &m_form, Event))
        RefreshEnterpriseList();
    return QObject::eventFilter(Watched, Event);
}

int TEnterprisesPage::DefaultEnterpriseId() const { return m_options ? m_options->CmpId : 0; }

// Writes into the station options immediately, before any OK. That is why closing the window
// without accepting has to call RestoreHeldEnterprise.
void TEnterprisesPage::SetDefaultEnterprise(int Id)
{
    if (m_options)
        m_options->CmpId = Id;
}

void TEnterprisesPage::RefreshEnterpriseList()
{
    if (!ListViewLic || !ModuleUser)
        return;
    // Held until the end of the method. Otherwise a change of the current row during filling would
    // run ListViewLicSelectItem, which reads a counter from the database.
    const QSignalBlocker block(ListViewLic);
    ListViewLic->setUpdatesEnabled(false);
    ModuleUser->FillCompanyList(ListViewLic);
    ListViewLic->setUpdatesEnabled(true);
    // Must follow the filling: it works on the new rows, sets their marks and fills the logo list
    // from them.
    ApplyDefaultEnterprise();
}

// Brings the marks, the logo list and the company data into line with the default id. It can also
// change that id: a default no longer in the list is dropped, and a single enterprise becomes the
// default by itself.
void TEnterprisesPage::ApplyDefaultEnterprise()
{
    if (!ListViewLic)
        return;
    auto *logo = m_form.findChild<QComboBox *>(QStringLiteral("CmbBoxLogoCmp"));
    if (logo)
        logo->clear();
    for (int i = 0; i < ListViewLic->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = ListViewLic->topLevelItem(i);
        // All marks are taken off first, so a previous default does not keep its mark next to the
        // new one.
        row->setData(0, ListItemImageRole, -1);
        if (logo)
            logo->addItem(row->text(0), TModuleUser::ItemId(row));
    }
    // The logo list starts at its first company, whichever enterprise is the default.
    if (logo && logo->count() > 0)
        logo->setCurrentIndex(0);

    if (DefaultEnterpriseId() != 0) {
        bool found = false;
        for (int i = 0; i < ListViewLic->topLevelItemCount(); ++i)
            if (QTreeWidgetItem *row = ListViewLic->topLevelItem(i); TModuleUser::ItemId(row) == DefaultEnterpriseId()) {
                row->setData(0, ListItemImageRole, 15);
                found = true;
            }
        // The default enterprise is gone, for example after its deletion. With 0 set here, the
        // check for a single row further down can still choose a replacement.
        if (!found)
            SetDefaultEnterprise(0);
        ShowCompanyInMainWindow();
    }
    // Example: default 7 was deleted and company 1 is the only one left. The search has set the
    // default to 0, the list has one row, so company 1 becomes the default. With two rows left the
    // default would stay 0.
    if (DefaultEnterpriseId() == 0 && ListViewLic->topLevelItemCount() == 1) {
        QTreeWidgetItem *only = ListViewLic->topLevelItem(0);
        SetDefaultEnterprise(TModuleUser::ItemId(only));
        only->setData(0, ListItemImageRole, 15);
    }
    // Last, since it turns the image indexes set above into icons: 15 shows the mark, -1 shows
    // none.
    ShowRowImages(ListViewLic);
}

void TEnterprisesPage::ShowCompanyInMainWindow()
{
    if (!OwnerCompany || !ModuleCommonDB)
        return;
    // Loads into the shared OwnerCompany record, so other code reading that record sees the new
    // company from now on. The texts below are taken after the load for the same reason.
    ModuleCommonDB->LoadCompany(DefaultEnterpriseId(), *OwnerCompany);
    const QString texts[5] = {OwnerCompany->CompanyName, OwnerCompany->GetStreetText(), OwnerCompany->GetPostCodeCity(),
                              OwnerCompany->Phone, OwnerCompany->Fax};
    // Looks through every top-level window for labels named LblCmp1 to LblCmp5 and sets the first
    // of each name; windows without them are left alone.
    for (QWidget *top : QApplication::topLevelWidgets())
        for (int i = 0; i < 5; ++i)
            if (auto *l = top->findChild<QLabel *>(QStringLiteral("LblCmp%1").arg(i + 1)))
                l->setText(texts[i]);
}

void TEnterprisesPage::RestoreHeldEnterprise()
{
    // With the default unchanged there is nothing to put back, and the database read behind the
    // company labels is spared.
    if (DefaultEnterpriseId() == m_heldCompanyId)
        return;
    SetDefaultEnterprise(m_heldCompanyId);
    ShowCompanyInMainWindow();
}

void TEnterprisesPage::AkcAddLicExecute()
{
    // The record belongs to this call and is freed at its end; the list gets its own data from the
    // refresh. Id 0 means that no stored enterprise stands behind it.
    auto item = std::make_unique<TLicenceItem>();
    item->Id = 0;
    if (TFormLic::Execute(&m_form, *item))
        RefreshEnterpriseList();
}

void TEnterprisesPage::AkcChangeLicExecute()
{
    QTreeWidgetItem *row = SelectedListRow(ListViewLic);
    // The row carries the address of its licence record as an integer. A row without one gives 0,
    // hence a null pointer, and is answered with the same message as no selection. The refresh
    // replaces the rows, so neither row nor record may be used after it.
    auto *record = row ? reinterpret_cast<TLicenceItem *>(row->data(0, ListItemObjectRole).value<quintptr>()) : nullptr;
    if (!record) {
        ShowWarning(SelectItemEdit(), App());
        return;
    }
    if (TFormLic::Execute(&m_form, *record))
        RefreshEnterpriseList();
}

void TEnterprisesPage::AkcSetLicExecute()
{
    QTreeWidgetItem *row = SelectedListRow(ListViewLic);
    if (!row) {
        ShowWarning(SelectItem(), App());
        return;
    }
    SetDefaultEnterprise(TModuleUser::ItemId(row));
    // Moves the mark and reloads the company labels without reading the enterprise list again, so
    // the selected row stays selected.
    ApplyDefaultEnterprise();
}

void TEnterprisesPage::AkcDelLicExecute()
{
    QTreeWidgetItem *row = SelectedListRow(ListViewLic);
    if (!row) {
        ShowWarning(SelectItemDel(), App());
        return;
    }
    const int id = TModuleUser::ItemId(row);
    // The enterprise with id 1 cannot be deleted; it is refused before the question is asked.
    if (id == 1) {
        ShowWarning(TextOr(strtxtNoDelete, "Tego rekordu nie można usunąć"), App());
        return;
    }
    if (!AskYesNo(FormatText(TextOr(strtxtOptLicDelQuestion, "Czy na pewno chcesz usunąć firmę: %s ?"), {row->text(0)})))
        return;
    // A negative result is a failure, 0 is a deletion and anything else a refusal because
    // weighings belong to the company. A missing ModuleUser counts as a failure.
    const int result = ModuleUser ? ModuleUser->DeleteCompany(id) : -1;
    if (result < 0)
        return; // the database failed: neither refused nor deleted, the list stays
    if (result != 0) {
        ShowWarning(TextOr(strtxtOptLicDelRefused, "Odmowa usunięcia. Do firmy przypisane są już ważenia w bazie danych."),
                    App());
        return;
    }
    ShowInfo(TextOr(strtxtOptLicDeleted, "Firma została usunięta"), QString());
    // The refresh also settles the default: if the deleted company was the default one,
    // ApplyDefaultEnterprise drops it.
    RefreshEnterpriseList();
}

// Turns the numbering format into the parts that identify a counter. Formats 2, 3, 5 and no choice
// have no counter to show or change. Format 1 counts per customer, 4 per month, 6 per customer,
// month and day; the others use the enterprise alone. With customer 12 on 9 May, format 6 gives
// 12, 5 and 9, and format 4 gives just month 5.
TEnterprisesPage::TCounterKey TEnterprisesPage::CounterKey() const
{
    TCounterKey k;
    const int format = cmbWgtNumFormat ? cmbWgtNumFormat->currentIndex() : -1;
    if (format < 0 || format == 2 || format == 3 || format == 5)
        return k;
    k.Counted = true;
    // The date is read once, so month and day belong together even when the call falls at
    // midnight.
    const QDate today = QDate::currentDate();
    if (format == 1 || format == 6)
        k.CustomerId = edtNumFormatCust ? edtNumFormatCust->property("Tag").toInt() : 0;
    if (format == 4 || format == 6)
        k.Month = today.month();
    if (format == 6)
        k.Day = today.day();
    return k;
}

void TEnterprisesPage::cmbWgtNumFormatChange()
{
    const int format = cmbWgtNumFormat ? cmbWgtNumFormat->currentIndex() : -1;
    // The same two formats for which CounterKey takes a customer; the two conditions have to be
    // changed together.
    EnableControls({edtNumFormatCust, btnNumFormatCustSelect, btnNumFormatCustClear}, format == 1 || format == 6);
    QTreeWidgetItem *row = SelectedListRow(ListViewLic);
    // The format decides which counter is meant, so the number of the selected enterprise is read
    // again. Without a selected row the call returns at once and the shown number stays.
    ListViewLicSelectItem(row, row != nullptr);
}

void TEnterprisesPage::ListViewLicSelectItem(QTreeWidgetItem *Item, bool Selected)
{
    if (!Item || !EdtTicketNbr)
        return;
    const TCounterKey key = CounterKey();
    // Dots stand for "no counter". They are not a number, so they cannot pass the check in
    // AkcChangeTicketNbrExecute either.
    if (!Selected || !key.Counted) {
        EdtTicketNbr->setText(QStringLiteral("..."));
        return;
    }
    int counter = 0;
    int year = 0;
    // After a failed read the text, the year and the remembered counter keep their previous
    // values.
    if (!LoadTicketNumber(TModuleUser::ItemId(Item), key.CustomerId, key.Day, key.Month, counter, year))
        return;
    EdtTicketNbr->setText(QString::number(counter));
    if (LblYearTicketNbr) {
        // Remembers the stored counter for the comparison made before a change, independent of
        // what is typed into the edit later.
        LblYearTicketNbr->setProperty("Tag", counter);
        LblYearTicketNbr->setText(QStringLiteral("/ ") + QString::number(year));
    }
}

// Day comes before Month here, while SetCounterKey takes Month before Day. All are plain integers,
// so the compiler would not notice a swap. Counter and Year are assigned after the procedure has
// run; if it throws, they keep the caller's values.
bool TEnterprisesPage::LoadTicketNumber(int EnterpriseId, int CustomerId, int Day, int Month, int &Counter, int &Year)
{
    TDbTransaction trans;
    InitTransaction(&trans);
    // Declared after the transaction, so it is destroyed before the transaction it works in.
    TDbStoredProc p;
    return RunDbOperation(&trans, false, [&] {
        PrepareStoredProc(&p, &trans, QStringLiteral("PR_POBIERZ_NUMER_KWITU"));
        p.ParamByName(QStringLiteral("ID_LIC")).SetAsInteger(EnterpriseId);
        SetCounterKey(p, CustomerId, Month, Day);
        p.ExecProc();
        Counter = p.ParamByName(QStringLiteral("MAX_NBR_KWITU")).AsInteger();
        Year = p.ParamByName(QStringLiteral("ROK")).AsInteger();
        return true;
    });
}

// Must build its key exactly as LoadTicketNumber does, or the number would be written to another
// counter than the one shown. The enterprise goes in as ID_LICENCJA here, but as ID_LIC in the
// read.
bool TEnterprisesPage::SaveTicketNumber(int EnterpriseId, int Counter, int CustomerId, int Day, int Month)
{
    TDbTransaction trans;
    InitTransaction(&trans);
    TDbStoredProc p;
    return RunDbOperation(&trans, false, [&] {
        PrepareStoredProc(&p, &trans, QStringLiteral("PR_ZAPISZ_NEW_NBR_KWITU"));
        p.ParamByName(QStringLiteral("ID_LICENCJA")).SetAsInteger(EnterpriseId);
        p.ParamByName(QStringLiteral("MAX_NBR_KWITU")).SetAsInteger(Counter);
        SetCounterKey(p, CustomerId, Month, Day);
        p.ExecProc();
        return true;
    });
}

void TEnterprisesPage::AkcLicCustSelectExecute()
{
    // A QPointer turns null if the window is deleted during exec, so the delete below cannot hit
    // an object that is already gone.
    QPointer<TFormCustomerGrid> grid = TFormCustomerGrid::CreateForFind(&m_form, edtNumFormatCust, m_options);
    if (!grid)
        return;
    const bool ok = grid->exec() == QDialog::Accepted;
    if (grid)
        delete grid.data();
    // The key is built again with the customer id now in the "Tag" of the edit, and the counter
    // shown changes with it.
    if (ok)
        cmbWgtNumFormatChange();
}

void TEnterprisesPage::AkcLicCustClearExecute()
{
    if (!edtNumFormatCust)
        return;
    edtNumFormatCust->clear();
    // The text and the "Tag" have to be cleared together: a left-over id would keep selecting the
    // old customer's counter.
    edtNumFormatCust->setProperty("Tag", 0);
    cmbWgtNumFormatChange();
}

void TEnterprisesPage::AkcRefreshTicketNbrExecute()
{
    QTreeWidgetItem *row = SelectedListRow(ListViewLic);
    if (!row) {
        ShowWarning(SelectItem(), App());
        return;
    }
    // Overwrites whatever was typed with the stored number.
    ListViewLicSelectItem(row, true);
}

// Stores the typed number as the counter of the selected enterprise. Each check that fails ends
// the method before anything is written, and the number is saved only after the operator has
// confirmed.
void TEnterprisesPage::AkcChangeTicketNbrExecute()
{
    const int format = cmbWgtNumFormat ? cmbWgtNumFormat->currentIndex() : -1;
    const TCounterKey key = CounterKey();
    if (!key.Counted || !EdtTicketNbr)
        return;
    // Without this check a customer id of 0 would go out as NULL, and a counter without a customer
    // would be meant.
    if ((format == 1 || format == 6) && key.CustomerId <= 0) {
        ShowWarning(TextOr(strtxtOptLicCustChoose, "Wybierz kontrahenta!"), App());
        if (edtNumFormatCust)
            edtNumFormatCust->setFocus();
        return;
    }
    QTreeWidgetItem *row = SelectedListRow(ListViewLic);
    if (!row) {
        ShowWarning(SelectItem(), App());
        return;
    }
    if (!AskYesNoError(TextOr(strtxtOptTicketNbrQuestion,
                          "Po zatwierdzeniu nowej wartości numeracji ważeń nie będzie możliwości powrotu do wartości "
                          "bieżącej. Czy na pewno chcesz zmienić numerację ważeń ?")))
        return;
    bool number = false;
    // An empty text, the dots and a number too large for an int all fail the conversion; a
    // negative number is caught by the second condition.
    const int value = EdtTicketNbr->text().trimmed().toInt(&number);
    if (!number || value < 0) {
        ShowWarning(TextOr(strtxtOptTicketNbrNotNumber, "Numer ważenia musi być liczbą całkowitą"), App());
        EdtTicketNbr->setFocus();
        return;
    }
    const int current = LblYearTicketNbr ? LblYearTicketNbr->property("Tag").toInt() : 0;
    // Equal counts as well: with a stored 120, entering 120 or 5 asks again and 121 does not.
    if (value <= current &&
        !AskYesNoError(TextOr(strtxtOptTicketNbrLower, "Uwaga. Nowa wartość jest mniejsza od bieżącej. Czy chcesz kontynuować?")))
        return;
    // After a failed save the typed number stays in the edit and the remembered counter is
    // unchanged.
    if (!SaveTicketNumber(TModuleUser::ItemId(row), value, key.CustomerId, key.Day, key.Month))
        return;
    ShowInfo(TextOr(strtxtOptTicketNbrChanged, "Numeracja ważeń została zmieniona"), App());
    // The display and the value the next change compares with follow the stored counter.
    ListViewLicSelectItem(row, true);
}

// ---------------------------------------------------------------------------
// Weighing types

TWeighingTypesPage::TWeighingTypesPage(TFormOptions &Form, TWeightOpt *Options)
    : QObject(&Form), m_form(Form), m_options(Options), m_defaultTypeId(Options ? Options->InOutDef : 0)
{
    // m_defaultTypeId is a working copy of InOutDef. Choosing another default changes the copy
    // alone, so Cancel needs no undoing here, unlike with the enterprise.
    setObjectName(QStringLiteral("WeighingTypesPage"));
    CmbBoxCointainerList = Form.findChild<QComboBox *>(QStringLiteral("CmbBoxCointainerList"));
    cmbLoggerWeighType = Form.findChild<QComboBox *>(QStringLiteral("cmbLoggerWeighType"));
    // The "Tag" holds the id of the weighing type wanted for the logger. It outlives refilling the
    // list, where positions can change.
    if (cmbLoggerWeighType)
        cmbLoggerWeighType->setProperty("Tag", 0);
    auto *tab = Form.findChild<QWidget *>(QStringLiteral("TabSheetWgtTypes"));
    if (!tab)
        return;
    // On this tab the "Tag" tells whether the list has been read: 0 no, 1 yes. ListRead tests it.
    tab->setProperty("Tag", 0);

    auto *box = new QWidget(tab);
    box->setObjectName(QStringLiteral("pnlWgtTypes"));
    auto *vl = new QVBoxLayout(box);
    vl->setContentsMargins(0, 0, 0, 0);
    BtnWgtT_Add = new QToolButton(box);
    BtnWgtT_Add->setObjectName(QStringLiteral("BtnWgtT_Add"));
    BtnWgtT_Add->setText(QStringLiteral("Typy ważeń"));
    // A click opens the menu directly; the button has no action of its own. The same menu also
    // serves as the context menu of the list.
    BtnWgtT_Add->setPopupMode(QToolButton::InstantPopup);
    MnPopWgtTypes = new QMenu(BtnWgtT_Add);
    MnPopWgtTypes->setObjectName(QStringLiteral("MnPopWgtTypes"));
    connect(MenuAction(MnPopWgtTypes, QStringLiteral("AkcDefaultWgtTypes"), QStringLiteral("Ustaw jako domyślny")),
            &QAction::triggered, this, &TWeighingTypesPage::AkcDefaultWgtTypesExecute);
    MnPopWgtTypes->addSeparator();
    connect(MenuAction(MnPopWgtTypes, QStringLiteral("AkcWgtTypeActive"), QStringLiteral("Ustaw jako aktywny")),
            &QAction::triggered, this, [this] { SetActive(true); });
    connect(MenuAction(MnPopWgtTypes, QStringLiteral("AkcWgtTypeInActive"), QStringLiteral("Ustaw jako nieaktywny")),
            &QAction::triggered, this, [this] { SetActive(false); });
    MnPopWgtTypes->addSeparator();
    connect(MenuAction(MnPopWgtTypes, QStringLiteral("AkcWgtTypesRefresh"), QStringLiteral("Odśwież listę typów")),
            &QAction::triggered, this, &TWeighingTypesPage::RefreshWeighingTypes);
    MnPopWgtTypes->addSeparator();
    connect(MenuAction(MnPopWgtTypes, QStringLiteral("AkcAddWgtTypes"), QStringLiteral("Dodaj")), &QAction::triggered,
            this, &TWeighingTypesPage::AkcAddWgtTypesExecute);
    connect(MenuAction(MnPopWgtTypes, QStringLiteral("AkcChangeWgtTypes"), QStringLiteral("Zmień")), &QAction::triggered,
            this, &TWeighingTypesPage::AkcChangeWgtTypesExecute);
    connect(MenuAction(MnPopWgtTypes, QStringLiteral("AkcDelWgtTypes"), QStringLiteral("Usuń")), &QAction::triggered,
            this, &TWeighingTypesPage::AkcDelWgtTypesExecute);
    MnPopWgtTypes->addSeparator();
    QAction *restore = MenuAction(MnPopWgtTypes, QStringLiteral("AkcWgtTypesDefault"), QStringLiteral("Domyślna nazwa"));
    restore->setToolTip(QStringLiteral("Przywróć domyślną nazwę"));
    connect(restore, &QAction::triggered, this, &TWeighingTypesPage::AkcWgtTypesDefaultExecute);
    BtnWgtT_Add->setMenu(MnPopWgtTypes);
    vl->addWidget(BtnWgtT_Add, 0, Qt::AlignLeft);
    LV_WgtTypes = List(box, QStringLiteral("LV_WgtTypes"), {QStringLiteral("Nazwa"), QStringLiteral("Opis"),
                                                           QStringLiteral("Aktywny")});
    LV_WgtTypes->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, so it is the viewport that maps it to the
    // screen; mapping through the list itself would be off by the height of the header.
    connect(LV_WgtTypes, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { MnPopWgtTypes->popup(LV_WgtTypes->viewport()->mapToGlobal(at)); });
    vl->addWidget(LV_WgtTypes, 1);
    AppendToGrid(tab, box);

    if (CmbBoxCointainerList)
        connect(CmbBoxCointainerList, &QComboBox::currentIndexChanged, this, &TWeighingTypesPage::CmbBoxCointainerListChange);
    if (cmbLoggerWeighType)
        connect(cmbLoggerWeighType, &QComboBox::currentIndexChanged, this, &TWeighingTypesPage::cmbLoggerWeighTypeChange);
    // The list is read when the tab is first shown, or a page whose combo it fills.
    tab->installEventFilter(this);
    // Two other pages have a combo filled from the same list, so whichever of the three is shown
    // first starts the reading.
    for (int page : {opContainer, opLogger})
        if (QWidget *w = Page(Form, page))
            w->installEventFilter(this);

    // The default type the tab's list chooses.
    TOptionRow def{QString(), QStringLiteral("Params"), QStringLiteral("InOutDef"), TOptionType::Integer,
                   TOptionRule::Changed, [o = Options]() -> QVariant { return o ? QVariant(o->InOutDef) : QVariant(); }};
    // Both functions run when the table is evaluated, not here, so the save compares the type
    // chosen last with the one held in the options.
    def.Value = [this]() -> QVariant { return m_defaultTypeId; };
    Form.m_saveTable.push_back(def);
}

bool TWeighingTypesPage::ListRead() const
{
    auto *tab = m_form.findChild<QWidget *>(QStringLiteral("TabSheetWgtTypes"));
    return tab && tab->property("Tag").toInt() != 0;
}

bool TWeighingTypesPage::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() != QEvent::Show)
        return false;
    if (Event->type() == QEvent::Show && !ListRead()) {
        auto *tab = m_form.findChild<QWidget *>(QStringLiteral("TabSheetWgtTypes"));
        // The tab cannot be null here, because the constructor installs the filters only after
        // finding it.
        if (Watched == tab || Watched == Page(m_form, opContainer) || Watched == Page(m_form, opLogger)) {
            // Set before the read, so another Show event during the reading does not begin it
            // again.
            tab->setProperty("Tag", 1);
            RefreshWeighingTypes();
        }
    }
    return QObject::eventFilter(Watched, Event);
}

void TWeighingTypesPage::RefreshWeighingTypes()
{
    if (!LV_WgtTypes || !ModuleUser)
        return;
    LV_WgtTypes->setUpdatesEnabled(false);
    LV_WgtTypes->clear();
    ModuleUser->FillWeighingTypes(LV_WgtTypes, m_defaultTypeId);
    ShowRowImages(LV_WgtTypes);
    // The order matters: the container step builds m_typeItems from the rows of the list, and the
    // logger step fills its combo from m_typeItems.
    FillContainerWgtTypes();
    FillLoggerWgtTypes();
    LV_WgtTypes->setUpdatesEnabled(true);
    if (auto *tab = m_form.findChild<QWidget *>(QStringLiteral("TabSheetWgtTypes")))
        tab->setProperty("Tag", 1);
}

// Keeps m_containerIds, m_typeItems and the combo in the order of the list rows. The change
// handlers turn a combo position into an id through these arrays, so all of them have to be
// rebuilt together.
void TWeighingTypesPage::FillContainerWgtTypes()
{
    const int rows = LV_WgtTypes ? LV_WgtTypes->topLevelItemCount() : 0;
    m_containerIds.resize(rows);
    m_typeItems.clear();
    if (!CmbBoxCointainerList)
        return;
    // Filling chooses nothing for the station: only the operator's choice changes the container type.
    const QSignalBlocker block(CmbBoxCointainerList);
    CmbBoxCointainerList->clear();
    // -1 leaves the combo without a choice when the held container type is not in the list; the
    // held id itself is not changed.
    int found = -1;
    for (int i = 0; i < rows; ++i) {
        QTreeWidgetItem *row = LV_WgtTypes->topLevelItem(i);
        const int id = TModuleUser::ItemId(row);
        m_containerIds[i] = id;
        const QString text = QStringLiteral("( ") + row->text(0) + QStringLiteral(" )  ") + row->text(1);
        CmbBoxCointainerList->addItem(text);
        TSimpleItem item;
        item.Id = id;
        item.Name = text;
        m_typeItems.append(item);
        if (id == m_form.m_defaultContainerId)
            found = i;
    }
    CmbBoxCointainerList->setCurrentIndex(found);
}

void TWeighingTypesPage::FillLoggerWgtTypes()
{
    if (!cmbLoggerWeighType)
        return;
    // Clearing and adding entries move the current index. Unblocked, the change handler would
    // overwrite the wanted id in the "Tag" with that of another entry.
    const QSignalBlocker block(cmbLoggerWeighType);
    const int wanted = cmbLoggerWeighType->property("Tag").toInt();
    cmbLoggerWeighType->clear();
    // Falls back to the first entry, unlike the container combo. With ids 1, 2 and 5, a wanted 5
    // chooses position 2, while a wanted 9 shows position 0 and leaves the "Tag" at 9.
    int chosen = 0;
    for (int i = 0; i < m_typeItems.size(); ++i) {
        cmbLoggerWeighType->addItem(m_typeItems[i].Name, m_typeItems[i].Id);
        if (m_typeItems[i].Id == wanted)
            chosen = i;
    }
    cmbLoggerWeighType->setCurrentIndex(cmbLoggerWeighType->count() > 0 ? chosen : -1);
}

void TWeighingTypesPage::CmbBoxCointainerListChange(int Index)
{
    // An index of -1, which a combo reports when it has no choice, leaves the held type as it was.
    if (Index >= 0 && Index < m_containerIds.size())
        m_form.m_defaultContainerId = m_containerIds[Index];
}

void TWeighingTypesPage::cmbLoggerWeighTypeChange(int Index)
{
    if (Index >= 0 && Index < m_typeItems.size())
        cmbLoggerWeighType->setProperty("Tag", m_typeItems[Index].Id);
}

void TWeighingTypesPage::AkcAddWgtTypesExecute()
{
    if (TFormWgtType::CreateForAdd(&m_form)->exec() == QDialog::Accepted)
        RefreshWeighingTypes();
}

void TWeighingTypesPage::AkcChangeWgtTypesExecute()
{
    QTreeWidgetItem *row = SelectedListRow(LV_WgtTypes);
    if (!row) {
        ShowWarning(SelectItemEdit(), App());
        return;
    }
    if (TFormWgtType::CreateForEdit(&m_form, TModuleUser::ItemId(row), row->text(0), row->text(1))->exec() ==
        QDialog::Accepted)
        RefreshWeighingTypes();
}

void TWeighingTypesPage::AkcDelWgtTypesExecute()
{
    QTreeWidgetItem *row = SelectedListRow(LV_WgtTypes);
    if (!row) {
        ShowWarning(SelectItemEdit(), App());
        return;
    }
    const int id = TModuleUser::ItemId(row);
    // Types with an id below 5 cannot be deleted: 4 is refused, 5 goes on to the question.
    if (id < 5) {
        ShowWarning(TextOr(strtxtNoDelete, "Tego rekordu nie można usunąć"), App());
        return;
    }
    const QString shown = QStringLiteral("(") + row->text(0) + QStringLiteral(")  ") + row->text(1);
    if (!AskYesNo(FormatText(TextOr(strtxtOptWgtTypeDelQuestion, "Czy na pewno chcesz usunąć typ ważenia: \"%s\" ?"), {shown})))
        return;
    // The result is read as for enterprises: negative is a failure, 0 deleted, anything else
    // refused because weighings use the type.
    const int result = ModuleUser ? ModuleUser->DeleteWeighingType(id) : -1;
    if (result < 0)
        return; // the database failed: neither refused nor deleted
    if (result != 0) {
        ShowWarning(TextOr(strtxtOptWgtTypeDelRefused,
                       "Odmowa usunięcia. Do wskazanego typu przypisane są już ważenia w bazie danych"),
                    App());
        return;
    }
    ShowInfo(FormatText(TextOr(strtxtOptWgtTypeDeleted, "Typ ważenia \"%s\" został usunięty"), {row->text(1)}), App());
    RefreshWeighingTypes();
}

void TWeighingTypesPage::AkcDefaultWgtTypesExecute()
{
    QTreeWidgetItem *row = SelectedListRow(LV_WgtTypes);
    if (!row) {
        ShowWarning(SelectItem(), App());
        return;
    }
    // Changes the working copy; the options follow only through the save table. The list is filled
    // again to move the mark.
    m_defaultTypeId = TModuleUser::ItemId(row);
    RefreshWeighingTypes();
}

void TWeighingTypesPage::SetActive(bool Active)
{
    QTreeWidgetItem *row = SelectedListRow(LV_WgtTypes);
    if (!row) {
        ShowWarning(SelectItemEdit(), App());
        return;
    }
    if (ModuleUser)
        ModuleUser->SetWeighingTypeActive(TModuleUser::ItemId(row), Active);
    // The active state is written at once, not at OK. The list is read again whatever the outcome,
    // so it shows what the database holds.
    RefreshWeighingTypes();
}

void TWeighingTypesPage::AkcWgtTypesDefaultExecute()
{
    QTreeWidgetItem *row = SelectedListRow(LV_WgtTypes);
    if (!row) {
        ShowWarning(SelectItemEdit(), App());
        return;
    }
    if (TModuleUser::ItemId(row) < 0)
        return;
    if (!AskYesNo(TextOr(strtxtOptWgtTypeRestoreName, "Czy chcesz przywrócić domyślną nazwę dla wybranego typu ważenia?")))
        return;
    RestoreWeighingTypeName(TModuleUser::ItemId(row));
    RefreshWeighingTypes();
}

// Passes nothing but the id: the default name comes from the stored procedure. The caller
// refreshes the list in either case, so the name shown is the stored one.
bool TWeighingTypesPage::RestoreWeighingTypeName(int Id)
{
    TDbTransaction trans;
    InitTransaction(&trans);
    TDbStoredProc p;
    return RunDbOperation(&trans, false, [&] {
        PrepareStoredProc(&p, &trans, QStringLiteral("PR_TYPY_WAZEN_PRZYWROC_NAZWE"));
        p.ParamByName(QStringLiteral("ID")).SetAsInteger(Id);
        p.ExecProc();
        return true;
    });
}

// ---------------------------------------------------------------------------
// Shared-dictionary lists

TSharedDictionaryList::TSharedDictionaryList(QTreeWidget *List, const TMember &Member, QObject *Owner)
    : QObject(Owner), List(List), m_member(Member)
{
    // itemChanged is sent for changes made by the program as well as for clicks; m_settingBack
    // tells the two apart.
    if (List)
        connect(List, &QTreeWidget::itemChanged, this, &TSharedDictionaryList::ItemChecked);
}

// The prefix keeps the action names of the lists apart: "AkcInvoiceJm" gives AkcInvoiceJmAdd and
// "actKPOStatus" gives actKPOStatusAdd. A prefix must therefore be used for one list.
void TSharedDictionaryList::AddActions(QMenu *Menu, const QString &Prefix)
{
    connect(MenuAction(Menu, Prefix + QStringLiteral("Add"), QStringLiteral("Dodaj")), &QAction::triggered, this,
            &TSharedDictionaryList::Add);
    connect(MenuAction(Menu, Prefix + QStringLiteral("Edit"), QStringLiteral("Edytuj")), &QAction::triggered, this,
            &TSharedDictionaryList::Edit);
    Menu->addSeparator();
    connect(MenuAction(Menu, Prefix + QStringLiteral("Active"), QStringLiteral("Ustaw jako aktywny")),
            &QAction::triggered, this, [this] { SetActive(true); });
    connect(MenuAction(Menu, Prefix + QStringLiteral("Inactive"), QStringLiteral("Ustaw jako nieaktywny")),
            &QAction::triggered, this, [this] { SetActive(false); });
}

// Fills the rows and m_items together from the dictionary cache, then selects the element with the
// given id if it is there. Pointers returned earlier by SelectedItem are invalid afterwards.
void TSharedDictionaryList::Refresh(int SelectId)
{
    if (!List)
        return;
    m_settingBack = true; // filling sets the marks; no click to set back
    List->setUpdatesEnabled(false);
    List->clear();
    m_items.clear();
    TManagerDictionary *manager = TManagerDictionary::GetInstance();
    manager->LoadItems(); // reads only while the cache is stale
    manager->GetItems(m_member.ElementType, false, m_items);
    QTreeWidgetItem *select = nullptr;
    for (int i = 0; i < int(m_items.size()); ++i) {
        const TDictionaryItem &e = m_items[i];
        // The row joins the list as it is created, so each setting below sends itemChanged; the
        // flag set above keeps ItemChecked out of it.
        auto *row = new QTreeWidgetItem(List);
        // This is the position in m_items, not the element's database id. SelectedItem and
        // ItemChecked use it as an index.
        row->setData(0, ListItemIdRole, i); // the copy it shows
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        // With the code as caption, the code is in column 0 and the name in column 1; otherwise
        // there is just the name.
        row->setText(0, m_member.CodeIsCaption ? e.Code : e.Name);
        if (m_member.CodeIsCaption)
            row->setText(1, e.Name);
        row->setCheckState(0, e.Active ? Qt::Checked : Qt::Unchecked);
        if (SelectId > 0 && !select && e.Id == SelectId)
            select = row;
    }
    if (select) {
        List->setCurrentItem(select);
        select->setSelected(true);
        List->scrollToItem(select);
    }
    List->setUpdatesEnabled(true);
    m_settingBack = false;
}

// Makes the check box a mere display: a click on it is undone, and the state is changed through
// the menu actions, which save it.
void TSharedDictionaryList::ItemChecked(QTreeWidgetItem *Item, int Column)
{
    if (m_settingBack || Column != 0 || !Item)
        return;
    const int at = Item->data(0, ListItemIdRole).toInt();
    if (at < 0 || at >= int(m_items.size()))
        return;
    const Qt::CheckState shown = m_items[at].Active ? Qt::Checked : Qt::Unchecked;
    // Also reached when something other than the check mark of column 0 has changed; then there is
    // nothing to set back.
    if (Item->checkState(0) == shown)
        return;
    // Setting the mark sends itemChanged again, and the flag ends that nested call at once.
    m_settingBack = true;
    Item->setCheckState(0, shown);
    m_settingBack = false;
}

// The pointer leads into m_items and lasts until the next Refresh. Null means no selection or a
// position outside the array.
const TDictionaryItem *TSharedDictionaryList::SelectedItem() const
{
    QTreeWidgetItem *row = SelectedListRow(List);
    const int at = row ? row->data(0, ListItemIdRole).toInt() : -1;
    return at >= 0 && at < int(m_items.size()) ? &m_items[at] : nullptr;
}

// The common end of adding, editing and switching. An id of 0 or below is a failure: the message
// is shown and the list stays as it is.
void TSharedDictionaryList::Saved(int Id, const QString &Failure)
{
    if (Id <= 0) {
        ShowError(Failure);
        return;
    }
    TManagerDictionary *m = TManagerDictionary::GetInstance();
    // Without this mark LoadItems would keep the cached elements and the change just saved would
    // not appear.
    m->Stale = true;
    m->LoadItems();
    Refresh(Id);
}

void TSharedDictionaryList::Add()
{
    TInputText input;
    input.MaxLength = m_member.TextLength;
    input.Caption = QStringLiteral("NAZWA");
    // Leaving the input window without confirming ends here, before anything is saved.
    if (!ExecuteInputText(List ? List->window() : nullptr, input))
        return;
    // Where the code is the caption, the typed text becomes both code and name; other lists get an
    // empty code.
    const QString code = m_member.CodeIsCaption ? input.Text : QString();
    // 0 and -1 stand where Edit passes the element's own id and dictionary id, since a new element
    // has neither.
    Saved(TManagerDictionary::GetInstance()->SaveItem(0, -1, m_member.ElementType, code, input.Text, false),
          TextOr(strtxtOptDictAddError, "Błąd podczas dodawania elementu!"));
}

void TSharedDictionaryList::Edit()
{
    const TDictionaryItem *e = SelectedItem();
    // Elements with an id up to kBuiltInLastId are built in and cannot be renamed. SetActive has
    // no such limit, so they can still be switched on and off.
    if (!e || e->Id <= kBuiltInLastId)
        return;
    // A copy, because the input window lets other events run and a Refresh during that time would
    // replace m_items under the pointer.
    const TDictionaryItem item = *e;
    TInputText input;
    input.MaxLength = m_member.TextLength;
    input.Caption = QStringLiteral("NAZWA");
    input.Text = m_member.CodeIsCaption ? item.Code : item.Name;
    if (!ExecuteInputText(List ? List->window() : nullptr, input))
        return;
    const QString code = m_member.CodeIsCaption ? input.Text : QString();
    Saved(TManagerDictionary::GetInstance()->SaveItem(item.Id, item.DictionaryId, m_member.ElementType, code, input.Text,
                                                      false),
          TextOr(strtxtOptDictEditError, "Błąd podczas edycji elementu!"));
}

void TSharedDictionaryList::SetActive(bool Active)
{
    const TDictionaryItem *e = SelectedItem();
    if (!e || e->Id <= 0)
        return;
    // Copied for the same reason as in Edit: the pointer into m_items does not survive the refresh
    // done by Saved.
    const TDictionaryItem item = *e;
    Saved(TManagerDictionary::GetInstance()->SaveItemActive(item, Active),
          TextOr(strtxtOptDictEditError, "Błąd podczas edycji elementu!"));
}

// ---------------------------------------------------------------------------
// Waste card types and statuses

TWasteListsPage::TWasteListsPage(TFormOptions &Form)
    : QObject(&Form), m_form(Form)
{
    setObjectName(QStringLiteral("WasteListsPage"));
    auto *tab = Form.findChild<QWidget *>(QStringLiteral("tabWasteKPO"));
    if (!tab)
        return;
    auto *box = new QWidget(tab);
    box->setObjectName(QStringLiteral("pnlKpoLists"));
    auto *hl = new QHBoxLayout(box);
    hl->setContentsMargins(0, 0, 0, 0);

    auto *types = new QWidget(box);
    auto *tl = new QVBoxLayout(types);
    tl->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    bar->setObjectName(QStringLiteral("ToolBar5"));
    QPushButton *add = Button(types, bar, QStringLiteral("AkcAddKPO_Type"), QStringLiteral("Dodaj"));
    add->setToolTip(QStringLiteral("Dodaj nowy typ karty przekazania odpadów"));
    QPushButton *edit = Button(types, bar, QStringLiteral("AkcEditKPO_Type"), QStringLiteral("Zmień"));
    edit->setToolTip(QStringLiteral("Zmień nazwę typu karty przekazania odpadów"));
    QPushButton *del = Button(types, bar, QStringLiteral("AkcDelKPO_Type"), QStringLiteral("Usuń"));
    del->setToolTip(QStringLiteral("Usuń typ karty przekazania odpadów"));
    bar->addStretch(1);
    tl->addLayout(bar);
    LV_KPO_CardType = List(types, QStringLiteral("LV_KPO_CardType"), {QStringLiteral("Nazwa"), QStringLiteral("Opis")});
    tl->addWidget(LV_KPO_CardType, 1);
    connect(add, &QPushButton::clicked, this, &TWasteListsPage::AkcAddKPO_TypeExecute);
    connect(edit, &QPushButton::clicked, this, &TWasteListsPage::AkcEditKPO_TypeExecute);
    connect(del, &QPushButton::clicked, this, &TWasteListsPage::AkcDelKPO_TypeExecute);
    hl->addWidget(types, 1);

    auto *statuses = new QWidget(box);
    auto *sl = new QVBoxLayout(statuses);
    sl->setContentsMargins(0, 0, 0, 0);
    actKPOStatusPm = new QToolButton(statuses);
    actKPOStatusPm->setObjectName(QStringLiteral("ToolButton15"));
    actKPOStatusPm->setText(QStringLiteral("Statusy KPO"));
    actKPOStatusPm->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(actKPOStatusPm);
    menu->setObjectName(QStringLiteral("pmKPOStatus"));
    lvKPOStatusList = List(statuses, QStringLiteral("lvKPOStatusList"), {QStringLiteral("Aktywny / Nazwa")});
    // Elements of type 2, with texts up to 250 characters and the name as the only caption. Owned
    // by this page object, so it goes with it.
    Statuses = new TSharedDictionaryList(lvKPOStatusList, {2, 250, false}, this);
    Statuses->AddActions(menu, QStringLiteral("actKPOStatus"));
    actKPOStatusPm->setMenu(menu);
    sl->addWidget(actKPOStatusPm, 0, Qt::AlignLeft);
    sl->addWidget(lvKPOStatusList, 1);
    hl->addWidget(statuses, 1);
    AppendToGrid(tab, box);

    // The statuses are read with the window; the card types when the tab is first shown.
    Statuses->Refresh(0);
    tab->installEventFilter(this);
}

bool TWasteListsPage::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() != QEvent::Show)
        return false;
    if (!m_typesRead && Event->type() == QEvent::Show &&
        Watched == m_form.findChild<QWidget *>(QStringLiteral("tabWasteKPO"))) {
        // Set before reading, so the types are read for the first showing only; later showings
        // keep the list as the actions left it.
        m_typesRead = true;
        RefreshKpoCardTypes();
    }
    return QObject::eventFilter(Watched, Event);
}

void TWasteListsPage::RefreshKpoCardTypes()
{
    if (!LV_KPO_CardType || !ModuleUser)
        return;
    // A refresh from elsewhere counts as the first reading too, and showing the tab afterwards
    // does not repeat it.
    m_typesRead = true;
    LV_KPO_CardType->setUpdatesEnabled(false);
    LV_KPO_CardType->clear();
    ModuleUser->FillKpoCardTypes(LV_KPO_CardType);
    LV_KPO_CardType->setUpdatesEnabled(true);
}

void TWasteListsPage::AkcAddKPO_TypeExecute()
{
    if (TFormKPO_CardType::ExecuteForAdd(&m_form))
        RefreshKpoCardTypes();
}

void TWasteListsPage::AkcEditKPO_TypeExecute()
{
    QTreeWidgetItem *row = SelectedListRow(LV_KPO_CardType);
    if (!row)
        return;
    // The texts and the id are taken from the row before the window opens; the refresh deletes the
    // row.
    if (TFormKPO_CardType::ExecuteForEdit(&m_form, row->text(0), row->text(1), TModuleUser::ItemId(row)))
        RefreshKpoCardTypes();
}

void TWasteListsPage::AkcDelKPO_TypeExecute()
{
    QTreeWidgetItem *row = SelectedListRow(LV_KPO_CardType);
    if (!row || TModuleUser::ItemId(row) <= 0)
        return;
    if (!AskYesNo(TextOr(strtxtDeleteRecordQuestion, "Czy chcesz usunąć zaznaczony rekord?")))
        return;
    // Deleting goes through the save call: its last argument asks for the deletion, the id names
    // the record, and the two texts are left empty. On failure the list stays unchanged.
    if (ModuleUser && ModuleUser->SaveKpoCardType(TModuleUser::ItemId(row), QString(), QString(), true))
        RefreshKpoCardTypes();
}
