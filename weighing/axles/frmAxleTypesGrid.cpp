/*
 * Lists the vehicle classes of one country, filters them by a search text and starts adding,
 * editing and deleting. With a choice passed in, the window also serves as a picker: Ok copies the
 * current row into the choice, and the row it named before is selected at the start. The query
 * stays open behind the grid, and Refresh runs it again with the current SearchText. After an
 * accepted edit the list is refreshed first and LocateId then looks for the stored type, since the
 * refresh reopens the query.
 */
#include "weighing/axles/frmAxleTypesGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/ModuleCommonDB.h"
#include "core/ModuleCommonDBRoutines.h"
#include "core/modUser.h"
#include "core/vykDbModel.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/StationAdapters.h"
#include "weighing/axles/frmAxleType.h"
#include "weighing/sidewin/SideCommon.h"

namespace {
TFormAxleTypesGrid *g_list = nullptr;
} // namespace

TFormAxleTypesGrid *TFormAxleTypesGrid::Instance() { return g_list; }

TFormAxleTypesGrid::TFormAxleTypesGrid(QWidget *Owner, TAxleTypeChoice *Choice, TWeightOpt *Options)
    : QDialog(Owner), m_choice(Choice), m_options(Options), m_trans(std::make_unique<TDbTransaction>())
{
    setObjectName(QStringLiteral("FormAxleTypesGrid"));
    setWindowTitle(QStringLiteral("Typy pojazdów"));
    InitTransaction(m_trans.get());
    m_query = new TDbQuery(this);
    PrepareQuery(m_query, m_trans.get(),
                 QStringLiteral("select ID, TYP_OSI, ID_KRAJ, ILOSC_OSI, NAZWA, OPIS, limit_kg, limit_kg_max "
                                "from PR_OSIE_TYPY_SELECT(0, :ID_KRAJ_IN, :TEXT);"));
    Grid = new QTableView(this);
    EdtSearch = new QLineEdit(this);
    EdtSearch->setMaxLength(25);
    EdtSearch->hide();
    BtnAdd = new QPushButton(QStringLiteral("Dodaj"), this);
    BtnEdit = new QPushButton(QStringLiteral("Edytuj"), this);
    BtnDelete = new QPushButton(QStringLiteral("Usuń"), this);
    BtnOk = new QPushButton(QStringLiteral("Ok"), this);
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    connect(BtnAdd, &QPushButton::clicked, this, &TFormAxleTypesGrid::AkcAddExecute);
    connect(BtnEdit, &QPushButton::clicked, this, &TFormAxleTypesGrid::AkcEditExecute);
    connect(BtnDelete, &QPushButton::clicked, this, &TFormAxleTypesGrid::AkcDeleteExecute);
    connect(BtnOk, &QPushButton::clicked, this, &TFormAxleTypesGrid::AkcPickExecute);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_grid = new sidewin::TSideGrid(Grid, m_query,
                                    {QStringLiteral("NAZWA"), QStringLiteral("OPIS"), QStringLiteral("ILOSC_OSI"),
                                     QStringLiteral("LIMIT_KG"), QStringLiteral("LIMIT_KG_MAX")},
                                    {QStringLiteral("Nazwa"), QStringLiteral("Opis"), QStringLiteral("Ilość osi"),
                                     QStringLiteral("Limit"), QStringLiteral("Limit max.")},
                                    this);
    // Axle limits are kilograms whatever the station's unit.
    m_grid->ShowMasses({QStringLiteral("LIMIT_KG"), QStringLiteral("LIMIT_KG_MAX")}, nullptr);
    connect(m_grid, &sidewin::TSideGrid::Activated, this, &TFormAxleTypesGrid::AkcPickExecute);
    m_search = new sidewin::TSearchBox(EdtSearch, m_grid, this);
    // The text is kept in SearchText because Refresh reads it there, so a refresh by key or after
    // an edit keeps the current filter.
    m_search->Search = [this](const QString &t) {
        SearchText = t;
        Refresh();
    };

    auto *top = new QHBoxLayout;
    for (QPushButton *b : {BtnAdd, BtnEdit, BtnDelete})
        top->addWidget(b);
    top->addStretch(1);
    PnlBottom = new QWidget(this);
    auto *bottom = new QHBoxLayout(PnlBottom);
    bottom->addStretch(1);
    bottom->addWidget(BtnOk);
    bottom->addWidget(BtnCancel);
    PnlBottom->setVisible(m_choice != nullptr);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(EdtSearch);
    main->addWidget(Grid, 1);
    main->addWidget(PnlBottom);
    resize(760, 480);

    // Rights are looked up for a user with Level above 1: in RightCategory, 1 adds, 2 edits and 3
    // deletes. Otherwise the three flags keep their initial values.
    if (CurrentUser && CurrentUser->Level > 1) {
        TUserAccessRight rights;
        LoadUserRights(rights, CurrentUser->Id, m_options);
        CanAdd = rights.HasRight(RightCategory, 1);
        CanEdit = rights.HasRight(RightCategory, 2);
        CanDelete = rights.HasRight(RightCategory, 3);
    }
    BtnAdd->setEnabled(CanAdd);
    BtnEdit->setEnabled(CanEdit);
    BtnDelete->setEnabled(CanDelete);

    // The actions sit in no menu, so addAction on the dialog is what makes their shortcuts work.
    auto act = [this](const char *Name, const QString &Text, const QKeySequence &Key, auto Slot) {
        auto *a = new QAction(Text, this);
        a->setObjectName(QString::fromLatin1(Name));
        a->setShortcut(Key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, Slot);
        return a;
    };
    AkcClose = act("AkcClose", QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape), [this] { reject(); });
    // Move takes 0 for the first row, -1 and 1 for a step back or forward, and 2 for the last row.
    AkcFirst = act("AkcFirst", QStringLiteral("Pierwszy"), QKeySequence(Qt::CTRL | Qt::Key_1), [this] { m_grid->Move(0); });
    AkcPrior = act("AkcPrior", QStringLiteral("Poprzedni"), QKeySequence(Qt::CTRL | Qt::Key_2), [this] { m_grid->Move(-1); });
    AkcNext = act("AkcNext", QStringLiteral("Następny"), QKeySequence(Qt::CTRL | Qt::Key_3), [this] { m_grid->Move(1); });
    AkcLast = act("AkcLast", QStringLiteral("Ostatni"), QKeySequence(Qt::CTRL | Qt::Key_4), [this] { m_grid->Move(2); });
    AkcRefresh = act("AkcRefresh", QStringLiteral("Odśwież"), QKeySequence(Qt::CTRL | Qt::Key_R), [this] { Refresh(); });
    AkcSearch = act("AkcSearch", QStringLiteral("Szukaj"), QKeySequence(Qt::CTRL | Qt::Key_F), [this] { AkcSearchExecute(); });
    AkcSearch->setCheckable(true);

    g_list = this;
    Refresh();
    // The size, place and columns of the list are kept per workstation.
    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormAxleTypesGrid\\");
    m_storage->DefaultSection = QStringLiteral("General2");
    m_storage->Placement = TPlacementKind::SizeAndLocation;
    m_columns = std::make_unique<TGridSaveColumnHelper>(Grid, m_storage);
    m_storage->SetWindowFileName(QStringLiteral("axletypes.ini"));
    if (m_choice)
        LocateId(m_choice->Id);
}

void TFormAxleTypesGrid::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Show events come again after the window was hidden; without the flag, a search bar the
    // operator had closed would open again.
    if (m_shown)
        return;
    m_shown = true;
    // The search bar opens with the list.
    if (AkcSearch->isEnabled() && !AkcSearch->isChecked())
        AkcSearchExecute();
}

void TFormAxleTypesGrid::AkcSearchExecute()
{
    // isHidden tells whether the box itself was hidden, so this also works before the window is on
    // screen, when isVisible would be false either way. The check mark is set by hand because
    // showEvent and SetSearchText call this method without triggering the action.
    if (EdtSearch->isHidden()) {
        EdtSearch->show();
        AkcSearch->setChecked(true);
        SafeSetFocus(EdtSearch);
    } else {
        EdtSearch->hide();
        AkcSearch->setChecked(false);
        EdtSearch->clear();
    }
}

TFormAxleTypesGrid::~TFormAxleTypesGrid()
{
    // The column helper goes first, while the grid and its open query still exist. m_query is a
    // child of the dialog and is destroyed after m_trans, so it is closed here while its
    // transaction is still there.
    m_columns.reset();
    EndDbRead(m_trans.get(), [&] { m_query->Close(); });
    if (g_list == this)
        g_list = nullptr;
}

void TFormAxleTypesGrid::SetSearchText(const QString &Text)
{
    // The check is needed because AkcSearchExecute toggles: called with the bar open, it would
    // close it and clear the text.
    if (EdtSearch->isHidden())
        AkcSearchExecute();
    EdtSearch->setText(Text);
}

void TFormAxleTypesGrid::Refresh()
{
    // On a failure the grid stays as it was; the next search ends the transaction.
    TDbRunOptions o;
    o.CommitEarlierWork = true;
    // The query stays open behind the grid after this returns, and LocateId and CurrentId read
    // from it, so this run neither commits nor rolls back its own work.
    o.Commit = false;
    o.RollBack = false;
    RunDbOperationWith(m_trans.get(), false, o, [&] {
        m_query->Close();
        m_query->ParamByName(QStringLiteral("ID_KRAJ_IN")).SetAsInteger(CountryId);
        m_query->ParamByName(QStringLiteral("TEXT")).SetAsString(SearchText);
        m_query->Open();
        m_grid->SetDataSet(m_query);
        m_grid->Sync();
        return true;
    });
}

// Walks the rows from the first one, so the time grows with the list. A type that the current
// search text filters out is not found, which can happen to one just added. An Id of 0, as in a
// choice not yet made, leaves the current row alone.
void TFormAxleTypesGrid::LocateId(int Id)
{
    if (Id <= 0)
        return;
    try {
        m_grid->Move(0);
        while (!m_query->Eof()) {
            if (m_grid->CurrentInt(QStringLiteral("ID")) == Id)
                break;
            m_grid->Move(1);
            if (m_query->Eof())
                break;
        }
        m_grid->Sync();
    } catch (const EDatabaseError &) {
    }
}

int TFormAxleTypesGrid::CurrentId() const { return m_grid->IsEmpty() ? 0 : m_grid->CurrentInt(QStringLiteral("ID")); }
int TFormAxleTypesGrid::RowCount() const { return m_grid->Model() ? m_grid->Model()->rowCount() : 0; }

// Runs from Ok and from activating a row; without a choice it does nothing, so a plain list stays
// open. The choice is written here and not earlier, so cancelling leaves the caller's values as
// they were.
void TFormAxleTypesGrid::AkcPickExecute()
{
    if (!m_choice || CurrentId() <= 0)
        return;
    m_choice->Id = CurrentId();
    m_choice->Name = m_grid->CurrentText(QStringLiteral("NAZWA"));
    m_choice->CountryId = m_grid->CurrentInt(QStringLiteral("ID_KRAJ"));
    m_choice->Description = m_grid->CurrentText(QStringLiteral("OPIS"));
    m_choice->PictureNo = m_grid->CurrentInt(QStringLiteral("TYP_OSI"));
    accept();
}

void TFormAxleTypesGrid::AkcAddExecute()
{
    // The right is tested here as well, since a disabled button does not stop a direct call.
    if (!CanAdd) {
        sidewin::Warn(strtxtAccessError01);
        return;
    }
    TItemAxleType type;
    type.CountryId = CountryId;
    // The editor keeps a pointer to type and sets its Id when the store succeeds, which LocateId
    // needs below. type is declared first so that it outlives the editor.
    TFormAxleType editor(this, &type, m_options);
    if (editor.exec() == QDialog::Accepted) {
        Refresh();
        LocateId(type.Id);
    }
}

void TFormAxleTypesGrid::AkcEditExecute()
{
    if (!CanEdit) {
        sidewin::Warn(strtxtAccessError01);
        return;
    }
    const int id = CurrentId();
    if (id <= 0 || !ModuleCommonDB)
        return;
    TItemAxleType type;
    // The editor works on a loaded copy because the list's query does not carry the axle groups.
    // If the Id is still not positive after loading, there is nothing to edit.
    ModuleCommonDB->LoadAxleDataOwnTransaction(id, type, 0);
    if (type.Id <= 0)
        return;
    TFormAxleType editor(this, &type, m_options);
    if (editor.exec() == QDialog::Accepted) {
        Refresh();
        LocateId(type.Id);
    }
}

void TFormAxleTypesGrid::AkcDeleteExecute()
{
    if (!CanDelete) {
        sidewin::Warn(strtxtAccessError01);
        return;
    }
    const int id = CurrentId();
    // The question comes last in the condition, so the operator is not asked when no row is
    // selected or the module is absent.
    if (id <= 0 || !ModuleCommonDB || !sidewin::Ask(strtxtDelConfirmQuestion))
        return;
    TItemAxleType type;
    ModuleCommonDB->LoadAxleDataOwnTransaction(id, type, 0);
    if (type.Id <= 0)
        return;
    // Deleting is a save: the loaded type is flagged and goes through the same SaveAxleType as in
    // the editor, where a result above 0 means success. On failure the list is not reloaded.
    type.Deleted = true;
    if (ModuleCommonDB->SaveAxleType(type) > 0)
        Refresh();
    else
        sidewin::Warn(strtxtAxleTypeNotSaved);
}
