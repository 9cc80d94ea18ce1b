/*
 * Drives two dialogs, each around its own TWasteStatementManager. The summaries dialog keeps the
 * ticked months in step with the chosen kind, copies its controls into the manager when the user
 * generates, and tells success, failure and "no data" apart by the returned file name and
 * LastError. The archive dialog has the waste module run the search, shows the module's dataset
 * through a grid model, and opens, edits or deletes the current row by its ID. After a successful
 * edit or deletion it repeats the search. In both, the index in the kind combo is used directly as
 * the manager's Kind.
 */
#include "waste/frmWasteReport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/vykDbFields.h"
#include "core/vykResources.h"
#include "core/vykDbModel.h"
#include "core/vykUtils.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/widgets/frmInputText.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/vykWeightClasses.h"
#include "waste/WastePickers.h"
#include "waste/WasteSprWidgets.h"
#include "waste/modWaste.h"

// Each constructor stores its window here, and QPointer falls back to null when the window is
// destroyed, so a non-null value means the window exists. LblStatementListClick relies on this to
// refuse a second archive window.
QPointer<TFormWasteReport> FormWasteReport;
QPointer<TFormWasteStatementList> FormWasteStatementList;

namespace {

// Index 0 is January. The literals are UTF-8 and must go through QString::fromUtf8 to keep their
// Polish letters.
const char *const kMonths[12] = {"styczeń", "luty", "marzec", "kwiecień", "maj", "czerwiec",
                                 "lipiec", "sierpień", "wrzesień", "październik", "listopad", "grudzień"};

// The archive's kind column by the kind's name.
class TArchiveModel : public TDbGridModel
{
public:
    using TDbGridModel::TDbGridModel;
    // The column is recognised by its field name, not its position, so moving TYP within
    // SetColumns does not break it. Only the display text is replaced: other roles and fields go
    // to the base model, and a null kind shows as an empty cell.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole) {
            const int f = FieldOfColumn(index.column());
            if (DataSet() && f >= 0 && DataSet()->FieldName(f).toUpper() == QLatin1String("TYP")) {
                const TDbValue v = Value(index.row(), QStringLiteral("TYP"));
                return v.IsNull() ? QString() : TWasteStatementManager::KindName(v.AsInteger());
            }
        }
        return TDbGridModel::data(index, role);
    }
};

} // namespace

// ---- the summaries window ---------------------------------------------------------------

TFormWasteReport::TFormWasteReport(QWidget *Owner, TWeightOpt *Options) : QDialog(Owner), m_options(Options)
{
    FormWasteReport = this;
    setObjectName(QStringLiteral("FormWasteReport"));
    setWindowTitle(QStringLiteral("Zestawienia"));
    auto *root = new QVBoxLayout(this);
    root->addWidget(SprHeading(this, QStringLiteral("Zestawienia")));
    auto *f = new QFormLayout;
    root->addLayout(f);
    seYear = new QSpinBox(this);
    seYear->setObjectName(QStringLiteral("seYear"));
    seYear->setRange(2000, 2999);
    seYear->setValue(QDate::currentDate().year());
    f->addRow(QStringLiteral("Rok"), seYear);
    auto *customer = new QHBoxLayout;
    edtCustomer = new QLineEdit(this);
    edtCustomer->setObjectName(QStringLiteral("edtCustomer"));
    edtCustomer->setReadOnly(true);
    // The customer's id travels in this property beside the visible name; 0 stands for no
    // customer. AkcGenerateReportExecute reads both.
    edtCustomer->setProperty("Tag", 0);
    auto *select = new QPushButton(QStringLiteral("..."), this);
    select->setObjectName(QStringLiteral("SpeedButton3"));
    auto *clear = new QPushButton(QStringLiteral("X"), this);
    clear->setObjectName(QStringLiteral("SpeedButton4"));
    customer->addWidget(edtCustomer, 1);
    customer->addWidget(select);
    customer->addWidget(clear);
    // The label takes the name the station gives its customer dictionary.
    lblCustomer = new QLabel(m_options && m_options->CustomerTable && !m_options->CustomerTable->Name.isEmpty()
                                 ? m_options->CustomerTable->Name
                                 : QStringLiteral("Kontrahent"),
                             this);
    lblCustomer->setObjectName(QStringLiteral("lblCustomer"));
    f->addRow(lblCustomer, customer);
    cmbReportType = new QComboBox(this);
    cmbReportType->setObjectName(QStringLiteral("cmbReportType"));
    // The entries must stay in the order of the kind numbers, because currentIndex() is taken as
    // the Kind without any mapping.
    TWasteStatementManager::FillKindCombo(cmbReportType);
    f->addRow(QStringLiteral("Typ zestawienia"), cmbReportType);
    lvMonths = new QListWidget(this);
    lvMonths->setObjectName(QStringLiteral("lvMonths"));
    lvMonths->setFlow(QListView::TopToBottom);
    for (int m = 0; m < 12; ++m) {
        auto *i = new QListWidgetItem(QString::fromUtf8(kMonths[m]), lvMonths);
        // The month number, 1 to 12, is kept with the row, so the generating code never works it
        // out from the row or the text.
        i->setData(Qt::UserRole, m + 1);
        // Without the selectable flag a row can be ticked but not highlighted, so the tick is the
        // only state a month has.
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Unchecked);
    }
    lvMonths->setMaximumHeight(230);
    root->addWidget(lvMonths);
    chbCheckAll = new QCheckBox(QStringLiteral("Zaznacz wszystkie"), this);
    chbCheckAll->setObjectName(QStringLiteral("chbCheckAll"));
    chbSave = new QCheckBox(QStringLiteral("Zapisz zestawienie we wskazanej lokalizacji"), this);
    chbSave->setObjectName(QStringLiteral("chbSave"));
    chbArchiveAdd = new QCheckBox(QStringLiteral("Dodaj zestawienie do archiwum"), this);
    chbArchiveAdd->setObjectName(QStringLiteral("chbArchiveAdd"));
    root->addWidget(chbCheckAll);
    root->addWidget(chbSave);
    root->addWidget(chbArchiveAdd);
    root->addWidget(new QLabel(QStringLiteral("Opis zestawienia"), this));
    memoDesc = new QPlainTextEdit(this);
    memoDesc->setObjectName(QStringLiteral("memoDesc"));
    memoDesc->setMaximumHeight(60);
    root->addWidget(memoDesc);
    auto *link = new QLabel(QStringLiteral("<a href=\"#\">Otwórz archiwum zestawień</a>"), this);
    link->setObjectName(QStringLiteral("LblStatementList"));
    root->addWidget(link);
    auto *buttons = new QHBoxLayout;
    auto *generate = new QPushButton(QStringLiteral("Generuj zestawienie"), this);
    generate->setObjectName(QStringLiteral("BtnDoReport"));
    auto *close = new QPushButton(QStringLiteral("Zamknij"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    close->setToolTip(QStringLiteral("Zamknij okno"));
    buttons->addStretch();
    buttons->addWidget(generate);
    buttons->addWidget(close);
    root->addLayout(buttons);

    // The signals are connected after the combo and the months are filled, so the filling does not
    // run the handlers. That is why the kind and archive handlers are called once by hand below.
    connect(cmbReportType, &QComboBox::currentIndexChanged, this, &TFormWasteReport::cmbReportTypeChange);
    connect(lvMonths, &QListWidget::itemChanged, this, &TFormWasteReport::lvMonthsItemChecked);
    // clicked, unlike toggled, comes only from the user, so a setChecked in code would not touch
    // the months.
    connect(chbCheckAll, &QCheckBox::clicked, this, &TFormWasteReport::chbCheckAllClick);
    connect(chbArchiveAdd, &QCheckBox::clicked, this, &TFormWasteReport::chbArchiveAddClick);
    connect(select, &QPushButton::clicked, this, &TFormWasteReport::AkcCustSelectExecute);
    connect(clear, &QPushButton::clicked, this, &TFormWasteReport::AkcCustClearExecute);
    connect(link, &QLabel::linkActivated, this, &TFormWasteReport::LblStatementListClick);
    connect(generate, &QPushButton::clicked, this, &TFormWasteReport::AkcGenerateReportExecute);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    cmbReportTypeChange();
    chbArchiveAddClick();
}

// Ticks the current month on the first show only, so hiding and showing the window again keeps the
// user's choice. In June, month 6, this is row 5. The tick passes through lvMonthsItemChecked and
// so obeys the rule of the chosen kind.
void TFormWasteReport::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    lvMonths->item(QDate::currentDate().month() - 1)->setCheckState(Qt::Checked);
}

// Brings the existing ticks in line with a newly chosen kind. Kinds 0, 1 and 6 allow one month at
// most, kind 14 needs all twelve, and the other kinds leave the ticks as they are.
void TFormWasteReport::cmbReportTypeChange()
{
    Manager.Kind = cmbReportType->currentIndex();
    const int k = Manager.Kind;
    // setCheckState emits itemChanged at once, which would re-enter lvMonthsItemChecked for each
    // row. The flag makes that handler return until the loop is finished.
    m_checking = true;
    if (k == 0 || k == 1 || k == 6) {
        // The earliest ticked month survives. With March, May and July ticked, row 2 sets seen,
        // then rows 4 and 6 are unticked.
        bool seen = false;
        for (int i = 0; i < lvMonths->count(); ++i)
            if (lvMonths->item(i)->checkState() == Qt::Checked) {
                if (seen)
                    lvMonths->item(i)->setCheckState(Qt::Unchecked);
                seen = true;
            }
    } else if (k == 14) {
        for (int i = 0; i < lvMonths->count(); ++i)
            lvMonths->item(i)->setCheckState(Qt::Checked);
    }
    m_checking = false;
}

// Applies the rule of the kind to a single tick. Here the newest tick wins, whereas a change of
// kind keeps the earliest one. Unticking the last month is allowed; the empty choice is caught
// when generating.
void TFormWasteReport::lvMonthsItemChecked(QListWidgetItem *Item)
{
    if (m_checking)
        return;
    Manager.Kind = cmbReportType->currentIndex();
    const int k = Manager.Kind;
    // Guards against recursion, since the corrections below change items and emit the same signal
    // again.
    m_checking = true;
    if ((k == 0 || k == 1 || k == 6) && Item->checkState() == Qt::Checked) {
        for (int i = 0; i < lvMonths->count(); ++i)
            if (lvMonths->item(i) != Item)
                lvMonths->item(i)->setCheckState(Qt::Unchecked);
    } else if (k == 14 && Item->checkState() != Qt::Checked) {
        // Kind 14 covers the whole year, so a removed tick is put back at once.
        Item->setCheckState(Qt::Checked);
    }
    m_checking = false;
}

// m_checking is left unset here, so each change runs lvMonthsItemChecked and the kind's rule still
// holds. With kind 0, ticking January to December in turn leaves only December; with kind 14,
// every unticked month is ticked again.
void TFormWasteReport::chbCheckAllClick()
{
    for (int i = 0; i < lvMonths->count(); ++i)
        lvMonths->item(i)->setCheckState(chbCheckAll->isChecked() ? Qt::Checked : Qt::Unchecked);
}

// The description belongs to the archive entry, so it can be edited only while archiving is
// chosen. Unticking the box disables the field but keeps its text.
void TFormWasteReport::chbArchiveAddClick() { EnableControls({memoDesc}, chbArchiveAdd->isChecked()); }

void TFormWasteReport::AkcCustSelectExecute()
{
    // The picker is a replaceable function; when none is set, the button does nothing.
    if (WastePickers().CustomerEdit)
        WastePickers().CustomerEdit(this, edtCustomer, m_options);
}

void TFormWasteReport::AkcCustClearExecute()
{
    // The id and the name must be cleared together. With only the text emptied, the next summary
    // would still be asked for with the old customer id.
    edtCustomer->setProperty("Tag", 0);
    edtCustomer->clear();
}

// The archive window lives on the stack: exec() blocks until it closes, and leaving the function
// destroys it, which resets FormWasteStatementList for the next click.
void TFormWasteReport::LblStatementListClick()
{
    if (FormWasteStatementList)
        return;
    TFormWasteStatementList w(this, m_options);
    w.exec();
}

// Copies the controls into the manager, checks the months and generates. The window stays open
// afterwards, so another summary can be made with changed settings.
void TFormWasteReport::AkcGenerateReportExecute()
{
    Manager.Year = seYear->value();
    // The manager outlives a single run, so months left from the previous one must go first. The
    // loop then adds the ticked ones in ascending order.
    Manager.Months.clear();
    for (int i = 0; i < lvMonths->count(); ++i)
        if (lvMonths->item(i)->checkState() == Qt::Checked)
            Manager.Months.push_back(lvMonths->item(i)->data(Qt::UserRole).toInt());
    Manager.Kind = cmbReportType->currentIndex();
    Manager.CustomerId = edtCustomer->property("Tag").toInt();
    Manager.ValueType = 1;
    Manager.CustomerName = edtCustomer->text();
    if (Manager.Months.empty()) {
        ShowWarning(QStringLiteral("Zaznacz miesiąc!"), QApplication::applicationName());
        return;
    }
    // Kind 15 takes one month or the full year: 1 or 12 ticked months pass, 2 to 11 are refused.
    if (Manager.Kind == 15 && Manager.Months.size() > 1 && Manager.Months.size() < 12) {
        ShowWarning(QStringLiteral("Zaznacz jeden miesiąc lub cały rok!"), QStringLiteral(" "));
        return;
    }
    // A non-empty file name means success and needs no message. An empty one has two meanings,
    // told apart by LastError: with a text the run failed, without one there was no data to show.
    const QString file = Manager.Generate(this, chbSave->isChecked(), chbArchiveAdd->isChecked(),
                                          memoDesc->toPlainText().trimmed());
    if (!file.isEmpty())
        return;
    if (!Manager.LastError.isEmpty())
        ShowWarning(QStringLiteral("Zestawienie nie zostało utworzone: ") + Manager.LastError,
                    QApplication::applicationName());
    else
        ShowWarning(strtxtNoRepDataToDisplay, QApplication::applicationName());
}

// ---- the archive window -----------------------------------------------------------------

TFormWasteStatementList::TFormWasteStatementList(QWidget *Owner, TWeightOpt *Options)
    : QDialog(Owner), m_options(Options)
{
    FormWasteStatementList = this;
    setObjectName(QStringLiteral("FormWasteStatementList"));
    setWindowTitle(QStringLiteral("Archiwum zestawień"));
    // The module must exist before the grid is built, because it owns the dataset that the model
    // is attached to below.
    TModuleWaste *m = EnsureModuleWaste(Options);
    auto *root = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The actions belong to the dialog. Captions hold Polish letters and are read as UTF-8; object
    // names are plain ASCII.
    auto act = [this](const char *name, const char *text) {
        auto *a = new QAction(QString::fromUtf8(text), this);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    actClose = act("actClose", "Zamknij");
    actFirst = act("actFirst", "Pierwszy");
    actPrevious = act("actPrevious", "Poprzedni");
    actNext = act("actNext", "Następny");
    actLast = act("actLast", "Ostatni");
    actEdit = act("actEdit", "Edytuj");
    actDel = act("actDel", "Usuń");
    actOpen = act("actOpen", "Otwórz");
    bar->addAction(actClose);
    bar->addSeparator();
    bar->addActions({actFirst, actPrevious, actNext, actLast});
    bar->addSeparator();
    bar->addActions({actEdit, actDel});
    bar->addSeparator();
    bar->addAction(actOpen);
    root->addWidget(bar);
    auto *criteria = new QGroupBox(QStringLiteral(" Kryteria wyszukiwania "), this);
    auto *cl = new QHBoxLayout(criteria);
    cl->addWidget(new QLabel(QStringLiteral("Rok"), criteria));
    seYear = new QSpinBox(criteria);
    seYear->setObjectName(QStringLiteral("seYear"));
    seYear->setRange(2000, 2999);
    seYear->setValue(QDate::currentDate().year());
    cl->addWidget(seYear);
    chbAllYears = new QCheckBox(QStringLiteral("wszystkie lata"), criteria);
    chbAllYears->setObjectName(QStringLiteral("chbAllYears"));
    cl->addWidget(chbAllYears);
    cl->addWidget(new QLabel(QStringLiteral("Typ zestawienia"), criteria));
    cmbReportType = new QComboBox(criteria);
    cmbReportType->setObjectName(QStringLiteral("cmbReportType"));
    TWasteStatementManager::FillKindCombo(cmbReportType);
    cl->addWidget(cmbReportType, 1);
    auto *find = new QPushButton(QStringLiteral("Szukaj"), criteria);
    find->setObjectName(QStringLiteral("BtnFind"));
    cl->addWidget(find);
    root->addWidget(criteria);
    auto *head = new QLabel(QStringLiteral("  Lista zestawień"), this);
    QFont hf = head->font();
    hf.setBold(true);
    head->setFont(hf);
    root->addWidget(head);
    gridList = new QTableView(this);
    gridList->setObjectName(QStringLiteral("gridList"));
    gridList->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridList->setSelectionMode(QAbstractItemView::SingleSelection);
    gridList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridList->horizontalHeader()->setStretchLastSection(true);
    Model = new TArchiveModel(this);
    Model->SetColumns({QStringLiteral("ROK"), QStringLiteral("MIESIAC"), QStringLiteral("TYP"), QStringLiteral("OPIS"),
                       QStringLiteral("DATA_DODANIA")},
                      {QStringLiteral("Rok"), QStringLiteral("Miesiąc"), QStringLiteral("Typ"), QStringLiteral("Opis"),
                       QStringLiteral("Data dodania")});
    // The dataset is shared through the module and not owned by this window, so the destructor has
    // to close it. No search runs here, so the list is filled only by the search button.
    Model->SetDataSet(m->QWasteStatementList);
    gridList->setModel(Model);
    gridList->setColumnWidth(2, 300);
    root->addWidget(gridList, 1);
    connect(actClose, &QAction::triggered, this, &QDialog::reject);
    // The second argument picks the move: 0 first, 1 previous, 2 next, 3 last.
    connect(actFirst, &QAction::triggered, this, [this] { SprMoveGrid(gridList, 0); });
    connect(actPrevious, &QAction::triggered, this, [this] { SprMoveGrid(gridList, 1); });
    connect(actNext, &QAction::triggered, this, [this] { SprMoveGrid(gridList, 2); });
    connect(actLast, &QAction::triggered, this, [this] { SprMoveGrid(gridList, 3); });
    connect(actEdit, &QAction::triggered, this, &TFormWasteStatementList::actEditExecute);
    connect(actDel, &QAction::triggered, this, &TFormWasteStatementList::actDelExecute);
    connect(actOpen, &QAction::triggered, this, &TFormWasteStatementList::actOpenExecute);
    connect(find, &QPushButton::clicked, this, &TFormWasteStatementList::actSearchExecute);
    connect(gridList, &QTableView::doubleClicked, this, &TFormWasteStatementList::actOpenExecute);
    resize(860, 520);
    FormStorage = new TFormStorage(this);
    FormStorage->AppStoragePath = QStringLiteral("FormWasteStatementList\\");
    FormStorage->Placement = TPlacementKind::SizeAndLocation;
    // The helper works on both the grid and the storage, so it is created after them and released
    // explicitly in the destructor.
    m_columns = std::make_unique<TGridSaveColumnHelper>(gridList, FormStorage);
    FormStorage->SetWindowFileName(QStringLiteral("statement_waste_list.ini")); // a failure only loses the placement
}

// The column helper goes first, while the grid and its open dataset are still in place. The module
// is checked because it may already be gone when the window closes.
TFormWasteStatementList::~TFormWasteStatementList()
{
    m_columns.reset();
    if (ModuleWaste)
        ModuleWaste->CloseWasteStatementList();
}

// Runs the query and refreshes the grid. Edit and delete call it too, so after either of them the
// current row is the first one again, not the row just handled.
void TFormWasteStatementList::actSearchExecute()
{
    // Kind has to be set before GetKind() is called, as the query takes the manager's answer
    // rather than the combo index.
    Manager.Kind = cmbReportType->currentIndex();
    TModuleWaste *m = EnsureModuleWaste(m_options);
    // Year 0 asks for all years; the spin box itself starts at 2000, so it cannot produce that
    // value.
    m->OpenWasteStatementList(chbAllYears->isChecked() ? 0 : seYear->value(), Manager.GetKind());
    // The model is reloaded before the error is looked at, so the grid follows the dataset even
    // when the query failed.
    Model->Reload();
    if (Model->rowCount() > 0)
        gridList->setCurrentIndex(Model->index(0, 0));
    if (!m->LastError.isEmpty())
        ShowWarning(QStringLiteral("Archiwum zestawień nie zostało odczytane: ") + m->LastError,
                    QApplication::applicationName());
}

// Returns 0 when the module is gone, the list has not been searched yet or no row is current.
// Callers treat every id of 0 or less as nothing to do. ID is not one of the grid's columns; it is
// read from the dataset by its field name.
int TFormWasteStatementList::CurrentId() const
{
    if (!ModuleWaste || !ModuleWaste->QWasteStatementList->Active() || !gridList->currentIndex().isValid())
        return 0;
    const TDbValue v = Model->Value(gridList->currentIndex().row(), QStringLiteral("ID"));
    return vykdb::Int(v);
}

void TFormWasteStatementList::actOpenExecute()
{
    const int id = CurrentId();
    if (id <= 0)
        return;
    // An empty name means the archived summary could not be fetched, and LastError says why.
    // Otherwise FileOpener() supplies the function that is called with the file.
    const QString file = Manager.OpenArchived(id);
    if (file.isEmpty()) {
        ShowWarning(QStringLiteral("Zestawienie nie zostało otwarte: ") + Manager.LastError,
                    QApplication::applicationName());
        return;
    }
    TWasteStatementManager::FileOpener()(file);
}

// The prompt works on input through its pointer, so the new text is read from there after it
// closes. A blank text counts as cancelling, so a description cannot be emptied this way. Trimming
// serves that test only; the text is saved as typed.
void TFormWasteStatementList::actEditExecute()
{
    const int id = CurrentId();
    if (id <= 0)
        return;
    TInputText input;
    input.Text = Model->Value(gridList->currentIndex().row(), QStringLiteral("OPIS")).AsString();
    TFormInputText prompt(this, &input);
    if (prompt.exec() != QDialog::Accepted || input.Text.trimmed().isEmpty())
        return;
    // With an existing id, an empty file name and the delete flag false, only the description is
    // passed on.
    if (Manager.SaveToArchive(id, QString(), false, input.Text))
        actSearchExecute();
    else
        ShowWarning(QStringLiteral("Opis nie został zapisany: ") + Manager.LastError, QApplication::applicationName());
}

void TFormWasteStatementList::actDelExecute()
{
    const int id = CurrentId();
    if (id <= 0 || !AskYesNo(strtxtDeleteRecordQuestion))
        return;
    // The same call as in editing, but with the third argument true, which makes it a deletion; no
    // file or description is given.
    if (Manager.SaveToArchive(id, QString(), true, QString()))
        actSearchExecute();
    else
        ShowWarning(QStringLiteral("Zestawienie nie zostało usunięte: ") + Manager.LastError,
                    QApplication::applicationName());
}
