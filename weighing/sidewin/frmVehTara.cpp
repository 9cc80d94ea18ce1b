/*
 * Runs the tare dialogs of a weighing program: a vehicle list with a history tab that doubles as a
 * picker, an editor for one vehicle, a smaller tare picker and a prompt for a maximum mass. Each
 * dialog works through a TModuleVehicle, either handed in or created for itself, and the grids
 * show that module's data sets. A load runs in a fixed order: open the data set, Sync the grid,
 * then set buttons by whether the grid has rows. Results go back through the target or data
 * pointer given to the constructor, written just before accept().
 */
#include "weighing/sidewin/frmVehTara.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

#include "core/DecimalDb.h"
#include "core/ModuleCommonDBRoutines.h"
#include "core/widgets/vykDecimalSpinBox.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/widgets/frmWizard.h"
#include "core/modUser.h"
#include "core/vykDbModel.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/vykWeightClasses.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/vehicles/modVehicle.h"

using namespace sidewin;

// Each constructor stores its dialog here, so a pointer names the latest instance. QPointer turns
// null by itself when that dialog is destroyed, so test it before use.
QPointer<TFormVehTara> FormVehTara;
QPointer<TFormVehicle> FormVehicle;
QPointer<TFormTara> FormTara;
QPointer<TFormEditCarMaxLoad> FormEditCarMaxLoad;

namespace {

// The action is parented to owner, which frees it, and is also added to owner's own action list.
// That second step keeps the shortcut working for an action that sits on no toolbar. A null key
// leaves the action without a shortcut.
QAction *makeAction(QWidget *owner, const char *name, const QString &text, const char *key)
{
    auto *a = new QAction(text, owner);
    a->setObjectName(QLatin1String(name));
    if (key)
        a->setShortcut(QKeySequence(QLatin1String(key)));
    a->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(a);
    return a;
}

// Picks the module a dialog works with. A given module stays the caller's property and has to
// outlive the dialog, whereas a created one is held by own and dies with the dialog. The returned
// raw pointer is therefore not to be deleted.
TModuleVehicle *moduleOr(TModuleVehicle *given, std::unique_ptr<TModuleVehicle> &own)
{
    if (given)
        return given;
    own = std::make_unique<TModuleVehicle>(nullptr);
    // A self-made module gets its warnings routed to the message helper here; a module handed in
    // keeps whatever Warn handler its creator set.
    own->Warn = [](const QString &t) { Warn(t); };
    return own.get();
}

QDoubleSpinBox *massSpin(QWidget *parent, int decimals, double step)
{
    auto *s = new TDecimalSpinBox(parent);
    s->setDecimals(decimals);
    s->setSingleStep(step);
    s->setRange(0, 100000);
    s->setAlignment(Qt::AlignRight);
    s->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    return s;
}

// Enter and Escape typed into an edit never reach it as characters: Enter moves on,
// Escape closes the dialog (the dialog sees it).
bool isEnter(QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent *>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

} // namespace

// ---------------------------------------------------------------------------
// Tare window

TFormVehTara::TFormVehTara(QWidget *Owner, TTareItem *Target, TWeightOpt *Options, TModuleVehicle *Module)
    : QDialog(Owner), m_target(Target), m_options(Options)
{
    // Closing destroys the dialog by default, which suits an instance made with new. Code that
    // builds one on the stack has to switch this attribute off first.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormVehTara"));
    setWindowTitle(QStringLiteral("Tary samochodów / wagonów"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(980, 560);
    FormVehTara = this;
    m_module = moduleOr(Module, m_ownModule);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Tab order and page order have to agree, because the tab index is used directly as the page
    // index: 0 is the list, 1 is the history.
    Pages = new QTabBar(this);
    Pages->addTab(QStringLiteral("Lista tar"));
    Pages->addTab(QStringLiteral("Historia tarowania"));
    layout->addWidget(Pages);
    PageStack = new QStackedWidget(this);
    layout->addWidget(PageStack, 1);

    // The tare list.
    auto *listPage = new QWidget(PageStack);
    auto *lp = new QVBoxLayout(listPage);
    lp->setContentsMargins(0, 0, 0, 0);
    auto *tb = new QToolBar(listPage);
    tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    AkcExit = makeAction(this, "AkcExit", QStringLiteral("Zamknij"), "Esc");
    AkcFirst = makeAction(this, "AkcFirst", QStringLiteral("Pierwszy"), "Ctrl+1");
    AkcPrevious = makeAction(this, "AkcPrevious", QStringLiteral("Poprzedni"), "Ctrl+2");
    AkcNext = makeAction(this, "AkcNext", QStringLiteral("Następny"), "Ctrl+3");
    AkcLast = makeAction(this, "AkcLast", QStringLiteral("Ostatni"), "Ctrl+4");
    AkcReload = makeAction(this, "AkcReload", QStringLiteral("Odśwież"), "Ctrl+R");
    AkcAdd = makeAction(this, "AkcAdd", QStringLiteral("Dodaj"), "Ctrl+N");
    AkcEdit = makeAction(this, "AkcEdit", QStringLiteral("Edytuj"), "Ctrl+E");
    AkcDel = makeAction(this, "AkcDel", QStringLiteral("Usuń"), "Ctrl+D");
    AkcExport = makeAction(this, "AkcExport", QStringLiteral("Eksport"), "Ctrl+B");
    AkcFind = makeAction(this, "AkcFind", QStringLiteral("Szukaj"), "Ctrl+F");
    // Checkable, because AkcFindExecute reads the checked state to decide between showing and
    // hiding the search panel.
    AkcFind->setCheckable(true);
    AkcShowHistory = makeAction(this, "AkcShowHistory", QStringLiteral("Pokaż historię"), nullptr);
    AkcOk = makeAction(this, "AkcOk", QStringLiteral("OK"), nullptr);
    AkcCancel = makeAction(this, "AkcCancel", QStringLiteral("Anuluj"), nullptr);
    tb->addAction(AkcExit);
    tb->addSeparator();
    for (QAction *a : {AkcFirst, AkcPrevious, AkcNext, AkcLast, AkcReload})
        tb->addAction(a);
    tb->addSeparator();
    for (QAction *a : {AkcAdd, AkcEdit, AkcDel, AkcExport, AkcFind, AkcShowHistory})
        tb->addAction(a);
    lp->addWidget(tb);
    PnlSearch = new QWidget(listPage);
    auto *sl = new QHBoxLayout(PnlSearch);
    auto *lblSearch = new QLabel(QStringLiteral("Szukaj:"), PnlSearch);
    EdtSearch = new QLineEdit(PnlSearch);
    EdtSearch->setObjectName(QStringLiteral("EdtSearch"));
    EdtSearch->setMaxLength(50);
    lblSearch->setBuddy(EdtSearch);
    sl->addWidget(lblSearch);
    sl->addWidget(EdtSearch, 1);
    PnlSearch->hide();
    lp->addWidget(PnlSearch);
    auto *split = new QSplitter(listPage);
    GridVehicles = new QTableView(split);
    GridVehicles->setObjectName(QStringLiteral("GridVehicles"));
    PnlPicture = new QWidget(split);
    auto *pp = new QVBoxLayout(PnlPicture);
    ChkShowPicture = new QCheckBox(QStringLiteral("Pokaż obraz z kamer"), PnlPicture);
    ImgTare = new QLabel(PnlPicture);
    ImgTare->setMinimumSize(240, 180);
    ImgTare->setAlignment(Qt::AlignCenter);
    ImgTare->setScaledContents(false);
    pp->addWidget(ChkShowPicture);
    pp->addWidget(ImgTare, 1);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    lp->addWidget(split, 1);
    PageStack->addWidget(listPage);

    // The history.
    auto *histPage = new QWidget(PageStack);
    auto *hp = new QVBoxLayout(histPage);
    hp->setContentsMargins(0, 0, 0, 0);
    auto *htb = new QToolBar(histPage);
    htb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    auto *histExit = new QAction(QStringLiteral("Zamknij"), this);
    // The history actions carry no shortcuts. They live in the same window as the list actions,
    // and the same key on two enabled actions of one window is ambiguous in Qt and triggers
    // neither.
    AkcHistFirst = new QAction(QStringLiteral("Pierwszy"), this);
    AkcHistPrevious = new QAction(QStringLiteral("Poprzedni"), this);
    AkcHistNext = new QAction(QStringLiteral("Następny"), this);
    AkcHistLast = new QAction(QStringLiteral("Ostatni"), this);
    AkcHistReload = new QAction(QStringLiteral("Odśwież"), this);
    AkcHistExport = new QAction(QStringLiteral("Eksport"), this);
    htb->addAction(histExit);
    htb->addSeparator();
    for (QAction *a : {AkcHistFirst, AkcHistPrevious, AkcHistNext, AkcHistLast, AkcHistReload, AkcHistExport})
        htb->addAction(a);
    hp->addWidget(htb);
    auto *hs = new QHBoxLayout;
    auto *lblHist = new QLabel(QStringLiteral("Szukaj:"), histPage);
    EdtHistorySearch = new QLineEdit(histPage);
    EdtHistorySearch->setObjectName(QStringLiteral("EdtHistorySearch"));
    EdtHistorySearch->setMaxLength(50);
    lblHist->setBuddy(EdtHistorySearch);
    hs->addWidget(lblHist);
    hs->addWidget(EdtHistorySearch, 1);
    hp->addLayout(hs);
    GridHistory = new QTableView(histPage);
    GridHistory->setObjectName(QStringLiteral("GridHistory"));
    hp->addWidget(GridHistory, 1);
    PageStack->addWidget(histPage);

    PnlPicker = new QWidget(this);
    auto *bl = new QHBoxLayout(PnlPicker);
    bl->addStretch(1);
    auto *btnOk = new QPushButton(QStringLiteral("OK"), PnlPicker);
    auto *btnCancel = new QPushButton(QStringLiteral("Anuluj"), PnlPicker);
    btnOk->setDefault(true);
    bl->addWidget(btnOk);
    bl->addWidget(btnCancel);
    layout->addWidget(PnlPicker);
    // A target makes this window a picker with OK and Cancel; without one it is a plain register
    // and the button row stays hidden.
    PnlPicker->setVisible(m_target != nullptr);

    // The two lists are matched by position, field name to column heading, so a column added,
    // removed or moved in one needs the same change in the other and in the widths set below.
    m_vehicles = new TSideGrid(GridVehicles, m_module->QVehicle,
                               {QStringLiteral("NR_REJESTRACYJNY"), QStringLiteral("DATA_TAROWANIA"),
                                QStringLiteral("TARA"), QStringLiteral("MAX_LADOWNOSC"), QStringLiteral("DSD_NBR"),
                                QStringLiteral("IMIE"), QStringLiteral("NAZWISKO")},
                               {QStringLiteral("Nr rejestracyjny / nr wagonu"), QStringLiteral("Data tarowania"),
                                QStringLiteral("Tara"), QStringLiteral("Max. masa pojazdu"), QStringLiteral("Nr DSD"),
                                QStringLiteral("Imię"), QStringLiteral("Nazwisko")},
                               this);
    m_history = new TSideGrid(GridHistory, m_module->QTaraHistory,
                              {QStringLiteral("NR_REJESTRACYJNY"), QStringLiteral("TARA"),
                               QStringLiteral("DATA_TAROWANIA"), QStringLiteral("DATA_EDYCJI"),
                               QStringLiteral("MAX_LADOWNOSC"), QStringLiteral("DSD_NBR"), QStringLiteral("IMIE"),
                               QStringLiteral("NAZWISKO")},
                              {QStringLiteral("Nr rejestracyjny / nr wagonu"), QStringLiteral("Tara"),
                               QStringLiteral("Data tarowania"), QStringLiteral("Data edycji"),
                               QStringLiteral("Max. masa pojazdu"), QStringLiteral("Nr DSD"), QStringLiteral("Imię"),
                               QStringLiteral("Nazwisko")},
                              this);
    // Both grids have the two mass fields displayed according to the weighing options, so list and
    // history show masses alike.
    for (TSideGrid *g : {m_vehicles, m_history})
        g->ShowMasses({QStringLiteral("TARA"), QStringLiteral("MAX_LADOWNOSC")}, m_options);
    // Widths are assigned by position, in the order of the field lists above. Tare is the third
    // column of the list but the second of the history, which is why the width 90 stands in
    // different places in the two rows.
    int c = 0;
    for (int w : {120, 180, 90, 100, 70, 100, 130})
        GridVehicles->setColumnWidth(c++, w);
    c = 0;
    for (int w : {120, 90, 180, 180, 100, 70, 100, 130})
        GridHistory->setColumnWidth(c++, w);

    // Typing in the list's search box reloads with the typed text through the same three steps as
    // AkcReloadExecute, so the buttons follow the result of each search.
    m_search = new TSearchBox(EdtSearch, m_vehicles, this);
    m_search->Search = [this](const QString &t) {
        m_module->OpenVehicleList(0, t);
        m_vehicles->Sync();
        AkcReloadUpdate();
    };
    m_historySearch = new TSearchBox(EdtHistorySearch, m_history, this);
    m_historySearch->Search = [this](const QString &t) { OpenHistory(t, true); };

    // Picture panel and its box follow the camera option.
    const bool cameras = m_options && m_options->CameraActive;
    // Without options, or with the camera option off, the box is unchecked and its panel hidden.
    // ShowTarePicture then returns early and looks for no files.
    ChkShowPicture->setChecked(cameras);
    PnlPicture->setVisible(cameras);
    // The module calls back into this dialog through a lambda that holds this, so the hook has to
    // be removed before the dialog is gone; the destructor does that.
    m_module->ShowTarePicture = [this](int id) { ShowTarePicture(id); };

    connect(AkcExit, &QAction::triggered, this, &QDialog::reject);
    connect(histExit, &QAction::triggered, this, &QDialog::reject);
    // The argument of Move is a code and not a distance: 0 is wired to first, -1 to previous, 1 to
    // next and 2 to last. The history actions below use the same codes.
    connect(AkcFirst, &QAction::triggered, this, [this] { m_vehicles->Move(0); });
    connect(AkcPrevious, &QAction::triggered, this, [this] { m_vehicles->Move(-1); });
    connect(AkcNext, &QAction::triggered, this, [this] { m_vehicles->Move(1); });
    connect(AkcLast, &QAction::triggered, this, [this] { m_vehicles->Move(2); });
    connect(AkcReload, &QAction::triggered, this, &TFormVehTara::AkcReloadExecute);
    connect(AkcAdd, &QAction::triggered, this, &TFormVehTara::AkcAddExecute);
    connect(AkcEdit, &QAction::triggered, this, &TFormVehTara::AkcEditExecute);
    connect(AkcDel, &QAction::triggered, this, &TFormVehTara::AkcDelExecute);
    connect(AkcExport, &QAction::triggered, this, [this] { exportGrid(m_vehicles); });
    connect(AkcFind, &QAction::triggered, this, &TFormVehTara::AkcFindExecute);
    connect(AkcShowHistory, &QAction::triggered, this, &TFormVehTara::AkcShowHistoryExecute);
    connect(AkcOk, &QAction::triggered, this, &TFormVehTara::AkcOkExecute);
    connect(AkcCancel, &QAction::triggered, this, &QDialog::reject);
    connect(btnOk, &QPushButton::clicked, this, &TFormVehTara::AkcOkExecute);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Activating a row takes it when the window is a picker and opens the editor when it is a
    // register.
    connect(m_vehicles, &TSideGrid::Activated, this, [this] {
        if (IsPicker())
            AkcOkExecute();
        else
            AkcEditExecute();
    });
    connect(AkcHistFirst, &QAction::triggered, this, [this] { m_history->Move(0); });
    connect(AkcHistPrevious, &QAction::triggered, this, [this] { m_history->Move(-1); });
    connect(AkcHistNext, &QAction::triggered, this, [this] { m_history->Move(1); });
    connect(AkcHistLast, &QAction::triggered, this, [this] { m_history->Move(2); });
    connect(AkcHistReload, &QAction::triggered, this, [this] { OpenHistory(EdtHistorySearch->text().trimmed(), true); });
    connect(AkcHistExport, &QAction::triggered, this, [this] { exportGrid(m_history); });
    // The history is loaded on demand, at the first visit to its tab. The Active() test keeps a
    // history that is already open, such as the single-plate one from AkcShowHistoryExecute, from
    // being replaced. m_shown holds back the query until the window has been shown.
    connect(Pages, &QTabBar::currentChanged, this, [this](int page) {
        PageStack->setCurrentIndex(page);
        if (m_shown && page == 1 && !m_module->QTaraHistory->Active())
            OpenHistory(EdtHistorySearch->text().trimmed(), true);
    });
    ImgTare->installEventFilter(this);
    connect(ChkShowPicture, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            PictureFolder.clear();
    });

    // Rights of the tare category.
    CanAdd = UserHasRight(RightCategoryTares, 1);
    // The right numbers within the tare category are 1 for add, 2 for edit and 3 for delete. These
    // flags have to be set before the first AkcReloadUpdate, which showEvent triggers, because the
    // buttons are enabled from them.
    CanEdit = UserHasRight(RightCategoryTares, 2);
    CanDelete = UserHasRight(RightCategoryTares, 3);

    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormVehicle\\");
    m_storage->Placement = TPlacementKind::SizeAndLocation;
    // Both column helpers share one storage object, so window placement and the columns of both
    // grids are kept together.
    m_columns1 = std::make_unique<TGridSaveColumnHelper>(GridVehicles, m_storage);
    m_columns2 = std::make_unique<TGridSaveColumnHelper>(GridHistory, m_storage);
    m_storage->SetWindowFileName(QStringLiteral("vehicle.ini"));
    InstallFocusColoring(this);
}

// The column helpers go while the grids and the storage they were given still exist; those are
// child objects of the dialog and are deleted later, by the base class. The module may belong to
// the caller and live on, so the picture hook is cleared to keep it from calling a destroyed
// dialog.
TFormVehTara::~TFormVehTara()
{
    m_columns1.reset();
    m_columns2.reset();
    if (m_module && m_module->ShowTarePicture)
        m_module->ShowTarePicture = nullptr;
}

// Does its set-up on the first show only, since Qt sends a show event again whenever a hidden
// window reappears, and a second run would reload the list.
void TFormVehTara::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    if (m_shown)
        return;
    AkcReloadExecute();
    // Depends on the reload just above, which disables AkcFind when there are no vehicles, so the
    // search panel isn't opened over an empty list. setChecked() doesn't emit triggered, hence the
    // direct call to AkcFindExecute.
    if (AkcFind->isEnabled() && !AkcFind->isChecked()) {
        AkcFind->setChecked(true);
        AkcFindExecute();
    }
    if (m_options && m_options->UpperLtr)
        MakeUpperCaseInput(EdtSearch);
    m_shown = true;
}

// Both accept() and reject() end here, so the two data sets are closed whichever way the window
// closes. Anything needed from the current row must be read before accept() is called.
void TFormVehTara::done(int Result)
{
    m_module->EndTareHistory();
    m_module->EndVehicleList();
    QDialog::done(Result);
}

// Reloads with the text now in the search box, so a refresh keeps the filter. Sync has to come
// before AkcReloadUpdate, which asks the grid whether it has rows.
void TFormVehTara::AkcReloadExecute()
{
    m_module->OpenVehicleList(0, EdtSearch->text().trimmed());
    m_vehicles->Sync();
    AkcReloadUpdate();
}

// Brings the actions of both tabs in line with the loaded rows and the user's rights. It has to
// run after each load of either grid, since it reads both.
void TFormVehTara::AkcReloadUpdate()
{
    const bool empty = m_vehicles->IsEmpty();
    if (empty) {
        for (QAction *a : {AkcFirst, AkcLast, AkcNext, AkcPrevious, AkcReload, AkcExport, AkcFind, AkcDel, AkcEdit,
                           AkcShowHistory})
            a->setEnabled(false);
        // Unchecking from code doesn't run AkcFindExecute, so the search panel and its text stay
        // as they are. After a search without hits the user can go on changing the text.
        AkcFind->setChecked(false);
        // Adding is the one list action that needs no existing row, so with an empty list it
        // depends on the right alone.
        AkcAdd->setEnabled(CanAdd);
    } else {
        for (QAction *a : {AkcFirst, AkcLast, AkcNext, AkcPrevious, AkcReload, AkcFind, AkcExport, AkcShowHistory})
            a->setEnabled(true);
        for (QAction *a : {AkcEdit, AkcDel, AkcAdd})
            a->setVisible(true);
        AkcEdit->setEnabled(CanEdit);
        AkcDel->setEnabled(CanDelete);
        AkcAdd->setEnabled(CanAdd);
    }
    // AkcHistReload is left out of this group on purpose of use: an empty history can still be
    // queried again.
    const bool hist = !m_history->IsEmpty();
    for (QAction *a : {AkcHistFirst, AkcHistLast, AkcHistNext, AkcHistPrevious, AkcHistExport})
        a->setEnabled(hist);
}

// Repeats the rights check that already governs the button, so the method holds even when called
// by another route. The editor fills data before it accepts, and data.Id is read only after that.
void TFormVehTara::AkcAddExecute()
{
    if (!CanAdd) {
        Warn(strtxtAccessError01);
        return;
    }
    TVehicleData data;
    // In add mode the third argument locks the tare field, so TaraBlock means that a new vehicle's
    // tare can't be typed in.
    TFormVehicle editor(this, TFormVehicle::ModeAdd, m_options && m_options->TaraBlock, &data, m_options, m_module);
    // The editor lives on the stack, while its constructor asks for deletion on close. Left on,
    // that would make Qt delete a stack object.
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    if (editor.exec() == QDialog::Accepted) {
        // Clearing the box would otherwise count as typing and start a search of its own. The list
        // is reopened right below without a filter, so that a new plate not matching the old
        // search text still appears.
        EdtSearch->blockSignals(true);
        EdtSearch->clear();
        EdtSearch->blockSignals(false);
        m_module->OpenVehicleList(data.Id, QString());
        m_vehicles->Sync();
        AkcReloadUpdate();
    }
}

// Copies the current row into data, lets the editor change it and reloads the list when the editor
// accepts. Masses are taken from the data set as decimals and not from the formatted grid text, so
// no digits are lost on the way.
void TFormVehTara::AkcEditExecute()
{
    if (!CanEdit) {
        Warn(strtxtAccessError01);
        return;
    }
    TVehicleData data;
    data.Id = m_vehicles->CurrentInt(QStringLiteral("ID"));
    data.CarNumber = m_vehicles->CurrentText(QStringLiteral("NR_REJESTRACYJNY"));
    data.Tare = DecimalFromDb(m_vehicles->Current(QStringLiteral("TARA")));
    data.MaxLoad = DecimalFromDb(m_vehicles->Current(QStringLiteral("MAX_LADOWNOSC")));
    // With no usable current row the id isn't positive, and there is nothing to edit.
    if (data.Id <= 0)
        return;
    // A user with Level 0 gets the full editor, where plate and maximum mass can be changed too.
    // Others get the mode that leaves only the tare open. Without a current user the restricted
    // mode applies.
    const bool service = CurrentUser && CurrentUser->Level == 0;
    TFormVehicle editor(this, service ? TFormVehicle::ModeFullEdit : TFormVehicle::ModeEdit, CanEdit, &data,
                        m_options, m_module);
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    if (editor.exec() == QDialog::Accepted) {
        EdtSearch->blockSignals(true);
        EdtSearch->clear();
        EdtSearch->blockSignals(false);
        m_module->OpenVehicleList(data.Id, QString());
        m_vehicles->Sync();
        AkcReloadUpdate();
    }
}

// Asks for confirmation with the plate in the question. The list is reloaded even when the
// deletion fails, so the grid shows what is stored in either case.
void TFormVehTara::AkcDelExecute()
{
    if (!CanDelete) {
        Warn(strtxtAccessError01);
        return;
    }
    const int id = m_vehicles->CurrentInt(QStringLiteral("ID"));
    if (id <= 0)
        return;
    if (!Ask(FormatText(strtxtDelTara, {m_vehicles->CurrentText(QStringLiteral("NR_REJESTRACYJNY"))})))
        return;
    if (!m_module->DeleteTare(id))
        Warn(strtxtVehicleNotDeleted);
    AkcReloadExecute();
}

// Here the text is cleared with signals left on, unlike after adding or editing, because the
// change signal is what brings the full list back.
void TFormVehTara::AkcFindExecute()
{
    PnlSearch->setVisible(AkcFind->isChecked());
    if (AkcFind->isChecked())
        SafeSetFocus(EdtSearch);
    else
        EdtSearch->clear(); // the whole list comes back with the search timer
}

// Opens the history of the selected vehicle alone. The plate is put in the search box with signals
// blocked and the search timer is stopped, because a late search from that box would run with
// Partial set and replace this result.
void TFormVehTara::AkcShowHistoryExecute()
{
    const int id = m_vehicles->CurrentInt(QStringLiteral("ID"));
    if (id <= 0)
        return;
    const QString plate = m_vehicles->CurrentText(QStringLiteral("NR_REJESTRACYJNY"));
    EdtHistorySearch->blockSignals(true);
    EdtHistorySearch->setText(plate);
    EdtHistorySearch->blockSignals(false);
    m_historySearch->Timer()->stop();
    // Loading comes before the tab switch: the tab handler starts its own partial search only if
    // the history data set isn't active yet.
    OpenHistory(plate, false);
    Pages->setCurrentIndex(1);
}

// Common path for every history load. Partial is true for searches from the box and false when a
// whole plate from the list is given.
void TFormVehTara::OpenHistory(const QString &Text, bool Partial)
{
    m_module->OpenTareHistory(Text, Partial, 0, 0);
    m_history->Sync();
    AkcReloadUpdate();
}

// Hands the selected row to the caller. It does nothing without a target, that is in register
// mode, or without rows. The values are read before accept(), because done() closes the vehicle
// list.
void TFormVehTara::AkcOkExecute()
{
    if (!m_target || m_vehicles->IsEmpty())
        return;
    m_target->VehicleNumber = m_vehicles->CurrentText(QStringLiteral("NR_REJESTRACYJNY"));
    // Whole kilograms, from the stored tare exactly.
    m_target->Tare = WholeHalfToEven(DecimalFromDb(m_vehicles->Current(QStringLiteral("TARA"))));
    accept();
}

// Called by the module with a vehicle's id. The old image is removed first, so a vehicle without a
// picture doesn't keep showing the one before it.
void TFormVehTara::ShowTarePicture(int VehicleId)
{
    ImgTare->clear();
    if (!ChkShowPicture->isChecked() || !m_options) {
        PictureFolder.clear();
        return;
    }
    // The folder name is the id followed by T: id 42 gives the subfolder 42T of VideoFolder.
    PictureFolder = m_options->VideoFolder + QLatin1Char('/') + QString::number(VehicleId) + QLatin1Char('T');
    const QString file = FirstPictureIn(PictureFolder);
    if (file.isEmpty())
        return;
    // A file that can't be loaded leaves the label empty. The scaling keeps the proportions, so a
    // 1280 by 720 image in a 240 by 180 label becomes 240 by 135 and isn't stretched.
    QPixmap p;
    if (p.load(file))
        ImgTare->setPixmap(p.scaled(ImgTare->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The wizard runs modally while the data set's controls are disabled, and exec() returns only
// after it closes. Each DisableControls needs its EnableControls, so don't add a return between
// the two.
void TFormVehTara::exportGrid(TSideGrid *Grid)
{
    if (Grid->IsEmpty())
        return;
    TDbDataSet *ds = Grid->DataSet();
    ds->DisableControls();
    (new TFormWizard(this, Grid->Model()))->exec(); // frees itself when it closes
    ds->EnableControls();
}

// ---------------------------------------------------------------------------
// Vehicle editor

TFormVehicle::TFormVehicle(QWidget *Owner, TMode Mode, bool TareFlag, TVehicleData *Data, TWeightOpt *Options,
                           TModuleVehicle *Module)
    : QDialog(Owner), m_mode(Mode), m_data(Data), m_options(Options)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormVehicle"));
    FormVehicle = this;
    m_module = moduleOr(Module, m_ownModule);

    auto *form = new QGridLayout(this);
    EdtCarNbr = new QLineEdit(this);
    EdtCarNbr->setObjectName(QStringLiteral("EdtCarNbr"));
    // The field is set up for 50 characters, while Validate accepts at most 25. An overlong plate
    // can thus be typed and is then answered with a message.
    SetUpPlateEdit(EdtCarNbr, Options, 50);
    SeTara = massSpin(this, 0, 10);
    SeTara->setObjectName(QStringLiteral("SeTara"));
    SeMaxLoad = massSpin(this, 0, 10);
    SeMaxLoad->setObjectName(QStringLiteral("SeMaxLoad"));
    LblUnit = new QLabel(Options ? Options->GetKgUnitName() : QStringLiteral("kg"), this);
    auto *unit2 = new QLabel(LblUnit->text(), this);
    auto *l1 = new QLabel(QStringLiteral("Nr rejestracyjny / nr wagonu"), this);
    auto *l2 = new QLabel(QStringLiteral("Tara"), this);
    auto *l3 = new QLabel(QStringLiteral("Max. masa pojazdu"), this);
    l1->setBuddy(EdtCarNbr);
    l2->setBuddy(SeTara);
    l3->setBuddy(SeMaxLoad);
    form->addWidget(l1, 0, 0);
    form->addWidget(EdtCarNbr, 0, 1, 1, 2);
    form->addWidget(l2, 1, 0);
    form->addWidget(SeTara, 1, 1);
    form->addWidget(LblUnit, 1, 2);
    form->addWidget(l3, 2, 0);
    form->addWidget(SeMaxLoad, 2, 1);
    form->addWidget(unit2, 2, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    // With autoDefault off, neither button becomes the dialog's default, so Enter pressed in a
    // field can't save or cancel by accident.
    BtnOk->setAutoDefault(false);
    BtnCancel->setAutoDefault(false);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    form->addLayout(buttons, 3, 0, 1, 3);

    // Data is read here without a null check and written again on OK, so the caller must pass a
    // valid object that lives as long as the dialog.
    EdtCarNbr->setText(Data->CarNumber);
    SetSpinDecimal(SeTara, Data->Tare);
    SetSpinDecimal(SeMaxLoad, Data->MaxLoad);
    // Keeps the values as the fields show them, read back after rounding to whole numbers.
    // TareValue and MaxLoadValue compare against these to tell an untouched field from an edited
    // one, so this must follow the two lines that fill the fields.
    m_shownTare = SpinDecimal(SeTara);
    m_shownMaxLoad = SpinDecimal(SeMaxLoad);
    // The mode decides which fields are open and which method OK runs. TareFlag has opposite
    // meanings: in ModeAdd true locks the tare, in ModeEdit true unlocks it. ModeFullEdit ignores
    // it and leaves all three fields open.
    switch (Mode) {
    case ModeAdd:
        SeTara->setEnabled(!TareFlag);
        connect(BtnOk, &QPushButton::clicked, this, &TFormVehicle::AkcAddExecute);
        break;
    case ModeEdit:
        EdtCarNbr->setReadOnly(true);
        EdtCarNbr->setEnabled(false);
        SeTara->setEnabled(TareFlag);
        SeMaxLoad->setEnabled(false);
        connect(BtnOk, &QPushButton::clicked, this, &TFormVehicle::AkcEditExecute);
        break;
    case ModeFullEdit:
        connect(BtnOk, &QPushButton::clicked, this, &TFormVehicle::AkcEditExecute);
        break;
    }
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The filter on these three fields is what lets Enter walk through the form.
    for (QWidget *w : {static_cast<QWidget *>(EdtCarNbr), static_cast<QWidget *>(SeTara),
                       static_cast<QWidget *>(SeMaxLoad)})
        w->installEventFilter(this);
    InstallFocusColoring(this);
}

TFormVehicle::~TFormVehicle() = default;

void TFormVehicle::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    setWindowTitle(m_mode == ModeAdd ? strtxtAdd : strtxtedit);
    SafeSetFocus(EdtCarNbr->isEnabled() ? static_cast<QWidget *>(EdtCarNbr) : SeMaxLoad);
}

// Moves the focus forward on Enter and skips disabled fields: with the tare locked in add mode,
// the order is plate, maximum mass, OK. Returning true swallows the key, so neither the field nor
// the dialog handles it again.
bool TFormVehicle::eventFilter(QObject *Watched, QEvent *Event)
{
    if (isEnter(Event)) {
        if (Watched == EdtCarNbr) {
            if (SeTara->isEnabled())
                SafeSetFocus(SeTara);
            else if (SeMaxLoad->isEnabled())
                SafeSetFocus(SeMaxLoad);
            else
                SafeSetFocus(BtnOk);
        } else if (Watched == SeTara) {
            SafeSetFocus(SeMaxLoad->isEnabled() ? static_cast<QWidget *>(SeMaxLoad) : BtnOk);
        } else if (Watched == SeMaxLoad) {
            SafeSetFocus(BtnOk);
        }
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

// Checks the entry before it is stored and puts the focus on the field at fault. The plate is
// measured after trimming, so 25 characters pass and 26 don't, and one made of spaces counts as
// empty.
bool TFormVehicle::Validate()
{
    const QString plate = EdtCarNbr->text().trimmed();
    if (plate.size() > 25) {
        Warn(strtxtCarNbrTooLong);
        SafeSetFocus(EdtCarNbr);
        return false;
    }
    if (plate.isEmpty()) {
        Warn(strtxtNoCarNbr);
        SafeSetFocus(EdtCarNbr);
        return false;
    }
    // A locked tare isn't checked, since the user couldn't correct it. If rounding to the scale
    // division changes the value, the rounded one is put in the field and the save stops, so the
    // user sees the new figure and has to press OK again.
    if (SeTara->isEnabled() && m_options && m_options->ScaleDivisionIdx > 0) {
        const double rounded = m_options->RoundToScaleDivision(0, SeTara->value());
        if (rounded != SeTara->value()) {
            Warn(strtxtValCorrectionTara);
            SeTara->setValue(rounded);
            SafeSetFocus(SeTara);
            return false;
        }
    }
    return true;
}

TDecimal TFormVehicle::TareValue() const
{
    const TDecimal shown = SpinDecimal(SeTara);
    return shown == m_shownTare ? m_data->Tare : shown;
}

// Same rule as TareValue: an untouched field yields the stored maximum mass, fraction included.
TDecimal TFormVehicle::MaxLoadValue() const
{
    const TDecimal shown = SpinDecimal(SeMaxLoad);
    return shown == m_shownMaxLoad ? m_data->MaxLoad : shown;
}

// Stores the new vehicle and fills m_data before accepting, because the caller reads the id after
// the dialog returns. A result of 0 brings a warning here, while a negative one adds no message.
// In both cases the dialog stays open with the entry intact.
void TFormVehicle::AkcAddExecute()
{
    if (!Validate())
        return;
    const TDecimal tare = TareValue();
    const TDecimal maxLoad = MaxLoadValue();
    const int id = m_module->AddTare(EdtCarNbr->text().trimmed(), true, tare, maxLoad);
    if (id > 0) {
        m_data->Id = id;
        m_data->CarNumber = EdtCarNbr->text().trimmed();
        m_data->Tare = tare;
        m_data->MaxLoad = maxLoad;
        accept();
    } else if (id == 0) {
        Warn(strtxtVehicleNotStored);
    }
}

void TFormVehicle::AkcEditExecute()
{
    if (!Validate())
        return;
    // Only a changed tare counts as typed by hand; the register keeps the tare's date
    // unless the tare itself changes.
    const TDecimal tare = TareValue();
    const TDecimal maxLoad = MaxLoadValue();
    // Has to be worked out while m_data still holds the old tare. Thanks to TareValue, a tare of
    // 7350.4 shown as 7350 doesn't count as typed when only the plate was changed.
    const bool typed = tare != m_data->Tare;
    // On failure the dialog stays open and m_data keeps its old values, so another attempt
    // compares with the stored tare again.
    if (m_module->EditTare(m_data->Id, EdtCarNbr->text().trimmed(), typed, tare, maxLoad)) {
        m_data->CarNumber = EdtCarNbr->text().trimmed();
        m_data->Tare = tare;
        m_data->MaxLoad = maxLoad;
        accept();
    }
}

// Finds the vehicle by its plate and not by its id, and passes on only the maximum mass; the tare
// plays no part.
void TFormVehicle::AkcEditMaxWgtExecute()
{
    m_module->SetMaxLoadAndRefresh(EdtCarNbr->text().trimmed(), MaxLoadValue());
    accept();
}

// ---------------------------------------------------------------------------
// Tare picker

TFormTara::TFormTara(QWidget *Owner, TTareItem *Target, TWeightOpt *Options, TModuleVehicle *Module)
    : QDialog(Owner), m_target(Target), m_options(Options)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormTara"));
    setWindowTitle(QStringLiteral("Wybierz pojazd/wagon z listy"));
    resize(560, 420);
    FormTara = this;
    m_module = moduleOr(Module, m_ownModule);
    auto *layout = new QVBoxLayout(this);
    EdtSearch = new QLineEdit(this);
    EdtSearch->setObjectName(QStringLiteral("EdtSearch"));
    EdtSearch->setMaxLength(50);
    EdtSearch->setPlaceholderText(QStringLiteral("Szukaj"));
    layout->addWidget(EdtSearch);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    layout->addWidget(Grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    // Enter in the search box already runs AkcOkExecute through returnPressed. With autoDefault
    // on, the same key would also reach the dialog's default button and run it a second time.
    BtnOk->setAutoDefault(false);
    BtnCancel->setAutoDefault(false);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);

    m_grid = new TSideGrid(Grid, m_module->QTara,
                           {QStringLiteral("NR_REJESTRACYJNY"), QStringLiteral("TARA"), QStringLiteral("DATA_TAROWANIA"),
                            QStringLiteral("DSD_NBR")},
                           {QStringLiteral("Nr pojazdu/wagonu"), QStringLiteral("Tara"),
                            QStringLiteral("Data tarowania"), QStringLiteral("Nr DSD")},
                           this);
    m_grid->ShowMasses({QStringLiteral("TARA")}, m_options);
    int c = 0;
    for (int w : {180, 80, 170, 70})
        Grid->setColumnWidth(c++, w);
    m_search = new TSearchBox(EdtSearch, m_grid, this);
    // The text is kept in SearchText so that Reload can repeat the query without looking at the
    // edit.
    m_search->Search = [this](const QString &t) {
        SearchText = t;
        Reload();
    };
    // One second after the dialog is shown, the weighing screen's drop-downs are hidden through a
    // global hook, which is skipped when unset. The timer is a child of the dialog, so closing
    // earlier cancels it.
    TimerHidePickers = new QTimer(this);
    TimerHidePickers->setSingleShot(true);
    TimerHidePickers->setInterval(1000);
    connect(TimerHidePickers, &QTimer::timeout, this, [] {
        if (HideWeighingDropDowns)
            HideWeighingDropDowns();
    });
    connect(BtnOk, &QPushButton::clicked, this, &TFormTara::AkcOkExecute);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &TSideGrid::Activated, this, &TFormTara::AkcOkExecute);
    connect(EdtSearch, &QLineEdit::returnPressed, this, &TFormTara::AkcOkExecute);

    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormTara\\");
    m_storage->Placement = TPlacementKind::SizeAndLocation;
    m_columns = std::make_unique<TGridSaveColumnHelper>(Grid, m_storage);
    m_storage->SetWindowFileName(QStringLiteral("taralst.ini"));
    InstallFocusColoring(this);
    // Unlike the tare window, this one loads its list while being constructed, so the rows and the
    // state of OK are ready before it is shown.
    Reload();
}

// The picker's data set is closed here and not in done(). The module is still valid at this point:
// its own one is destroyed only after this body, and one handed in has to outlive the dialog.
TFormTara::~TFormTara()
{
    m_columns.reset();
    m_module->EndTarePicker();
}

void TFormTara::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    if (m_options && m_options->UpperLtr)
        MakeUpperCaseInput(EdtSearch);
    TimerHidePickers->start();
}

// OK is enabled only when the filter leaves at least one row, and the state is set anew after
// every search.
void TFormTara::Reload()
{
    m_module->OpenTarePicker(SearchText);
    m_grid->Sync();
    BtnOk->setEnabled(!m_grid->IsEmpty());
}

// Reached by OK, by activating a row and by Enter in the search box. The last of these ignores the
// state of the button, so the check for an empty grid is needed here too. The tare is passed on as
// stored, without the rounding to whole kilograms that the tare window applies.
void TFormTara::AkcOkExecute()
{
    if (m_grid->IsEmpty() || !m_target)
        return;
    m_target->VehicleNumber = m_grid->CurrentText(QStringLiteral("NR_REJESTRACYJNY"));
    m_target->Tare = DecimalFromDb(m_grid->Current(QStringLiteral("TARA")));
    accept();
}

// ---------------------------------------------------------------------------
// Maximum-mass prompt

TFormEditCarMaxLoad::TFormEditCarMaxLoad(QWidget *Owner, const QString &CarNumber_, TWeightOpt *Options,
                                         TModuleVehicle *Module)
    : QDialog(Owner), CarNumber(CarNumber_), m_options(Options)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormEditCarMaxLoad"));
    FormEditCarMaxLoad = this;
    m_module = moduleOr(Module, m_ownModule);
    auto *layout = new QGridLayout(this);
    auto *header = new QLabel(QStringLiteral("Podaj maksymalną masę pojazdu"), this);
    QFont f = header->font();
    f.setBold(true);
    header->setFont(f);
    layout->addWidget(header, 0, 0, 1, 3);
    auto *lbl = new QLabel(QStringLiteral("Max. masa brutto"), this);
    SeMaxLoad = massSpin(this, 1, 1);
    SeMaxLoad->setObjectName(QStringLiteral("SeMaxLoad"));
    lbl->setBuddy(SeMaxLoad);
    layout->addWidget(lbl, 1, 0);
    layout->addWidget(SeMaxLoad, 1, 1);
    layout->addWidget(new QLabel(Options ? Options->GetKgUnitName() : QStringLiteral("kg"), this), 1, 2);
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setAutoDefault(false);
    layout->addWidget(BtnOk, 2, 1);
    // There is no cancel button; Escape goes to QDialog, which rejects, and then nothing is
    // stored.
    connect(BtnOk, &QPushButton::clicked, this, &TFormEditCarMaxLoad::AkcOkExecute);
    SeMaxLoad->installEventFilter(this);
    InstallFocusColoring(this);
}

TFormEditCarMaxLoad::~TFormEditCarMaxLoad() = default;

void TFormEditCarMaxLoad::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    setWindowTitle(FormatText(strtxtMaxLoadFormTitle, {CarNumber}));
    SafeSetFocus(SeMaxLoad);
}

// Enter in the mass field only moves the focus to OK and is swallowed there, so it doesn't store
// the value. Other keys, Escape among them, pass through.
bool TFormEditCarMaxLoad::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == SeMaxLoad && isEnter(Event)) {
        if (BtnOk->isEnabled())
            SafeSetFocus(BtnOk);
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

// Fractions are cut off and not rounded: 40000.9 is stored as 40000, and 0.9 becomes 0 and is
// refused. The dialog closes whatever SetMaxLoad returns, with that result kept in Stored. A
// caller that wants to read it must turn off deletion on close.
void TFormEditCarMaxLoad::AkcOkExecute()
{
    const int kg = int(std::trunc(SeMaxLoad->value()));
    if (kg <= 0) {
        Warn(strtxtMaxLoadWrong);
        SafeSetFocus(SeMaxLoad);
        return;
    }
    Stored = m_module->SetMaxLoad(CarNumber, kg);
    accept();
}
