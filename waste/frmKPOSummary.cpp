/*
 * Lets the operator search the stored waste transfer cards by date range, number, parties and
 * waste, and shows the result in a grid. The rows live in ModuleWaste->QKpoList, which both the
 * grid model and the export read, so the export covers the last search rather than filters changed
 * since. Nothing is listed until the first search. Adding and editing open the modal TFormKPO
 * editor, and a successful save or delete runs the search again to refresh the rows. Editing,
 * deleting, previewing and printing take the card from the current row through CurrentId, where 0
 * means that there is none.
 */
#include "waste/frmKPOSummary.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/widgets/EmptyListHint.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/vykDbFields.h"
#include "core/widgets/vykDateEdits.h"
#include "core/vykDbModel.h"
#include "core/vykResources.h"
#include "core/widgets/frmWizard.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/vykWeightClasses.h"
#include "waste/WastePickers.h"
#include "waste/frmKPO.h"
#include "waste/modWaste.h"

// Points to the most recently built summary window. The constructor sets it and the destructor
// clears it.
QPointer<TFormKPOSummary> FormKPOSummary;

namespace {

// The order here is the column order of the grid. kGridTitles and the widths array in the
// constructor are matched to it by position, 18 entries each, so a column added in the middle has
// to be added at the same place in all three.
const QStringList kGridFields = {
    QStringLiteral("NR_KARTY"), QStringLiteral("ROK"), QStringLiteral("MIESIAC"), QStringLiteral("ODPAD_KOD"),
    QStringLiteral("ODPAD_NAZWA"), QStringLiteral("MASA"), QStringLiteral("PRZEKAZUJACY_NAZWA"),
    QStringLiteral("TRANSPORTUJACY_NAZWA"), QStringLiteral("PRZEJMUJACY_NAZWA"),
    QStringLiteral("MIEJSCE_PRZEZNACZENIA_NAZWA"), QStringLiteral("KOD_PROCESU_ODZYSKU"),
    QStringLiteral("KOD_PROCESU_UNIEZKOD"), QStringLiteral("IS_W"), QStringLiteral("IS_ZB"), QStringLiteral("IS_OD"),
    QStringLiteral("IS_UN"), QStringLiteral("IS_OK"), QStringLiteral("STATUS")};
// The "Masa" title is only the starting text: each search and each export replaces it, in a copy,
// with the title the module gives.
const QStringList kGridTitles = {
    QStringLiteral("Nr karty"), QStringLiteral("Rok"), QStringLiteral("Miesiąc"), QStringLiteral("Kod"),
    QStringLiteral("Odpad"), QStringLiteral("Masa"), QStringLiteral("Przekazujący"), QStringLiteral("Transportujący"),
    QStringLiteral("Przejmujący"), QStringLiteral("Miejsce przeznaczenia"), QStringLiteral("Odzysk"),
    QStringLiteral("Unieszkodliwianie"), QStringLiteral("W"), QStringLiteral("Zb"), QStringLiteral("Od"),
    QStringLiteral("Un"), QStringLiteral("Ok"), QStringLiteral("Status")};

// The grid model showing the activity flags as "X".
class TKpoListModel : public TDbGridModel
{
public:
    using TDbGridModel::TDbGridModel;
    // Flag columns are recognised by the IS_ prefix of their field name, so a new IS_ field gets
    // the same look without a change here. A value of 1 shows "X"; null, 0 and negative values
    // show an empty cell. Other roles and other columns go to the base model unchanged.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::TextAlignmentRole) {
            // Without a dataset, or for a column with no matching field, the name stays empty,
            // fails the prefix test and leaves the answer to the base class.
            const int f = FieldOfColumn(index.column());
            const QString name = DataSet() && f >= 0 ? DataSet()->FieldName(f) : QString();
            if (name.startsWith(QLatin1String("IS_"), Qt::CaseInsensitive)) {
                if (role == Qt::TextAlignmentRole)
                    return int(Qt::AlignCenter);
                const TDbValue v = Value(index.row(), name);
                return !v.IsNull() && v.AsInteger() > 0 ? QStringLiteral("X") : QString();
            }
        }
        return TDbGridModel::data(index, role);
    }
};

// The action belongs to o and is destroyed with it. Without a hint no tooltip is set, and Qt then
// derives one from the action's text.
QAction *MakeAction(QObject *o, const char *name, const QString &text, const QString &hint = QString())
{
    auto *a = new QAction(text, o);
    a->setObjectName(QLatin1String(name));
    if (!hint.isEmpty())
        a->setToolTip(hint);
    return a;
}

} // namespace

// The second parameter is accepted but ignored. Options may be null as far as this class is
// concerned: choose and printCurrent test m_options before reading it.
TFormKPOSummary::TFormKPOSummary(QWidget *Owner, int, TWeightOpt *Options) : QDialog(Owner), m_options(Options)
{
    FormKPOSummary = this;
    setObjectName(QStringLiteral("FormKPOSummary"));
    setWindowTitle(QStringLiteral("Karty przekazania odpadów"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(965, 620);
    setMinimumSize(800, 400);
    // Must run before the grid is set up, because the model is attached to ModuleWaste->QKpoList
    // further down.
    EnsureModuleWaste(Options);

    auto *root = new QVBoxLayout(this);
    ToolBar = new QToolBar(this);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    root->addWidget(ToolBar);
    actClose = MakeAction(this, "actClose", QStringLiteral("Zamknij"));
    actFirst = MakeAction(this, "actFirst", QStringLiteral("Pierwszy"));
    actPrevious = MakeAction(this, "actPrevious", QStringLiteral("Poprzedni"));
    actNext = MakeAction(this, "actNext", QStringLiteral("Następny"));
    actLast = MakeAction(this, "actLast", QStringLiteral("Ostatni"));
    actKpoAdd = MakeAction(this, "actKpoAdd", QStringLiteral("Dodaj"), QStringLiteral("Dodaj KPO"));
    actKpoEdit = MakeAction(this, "actKpoEdit", QStringLiteral("Edytuj"), QStringLiteral("Edytuj KPO"));
    actKpoDel = MakeAction(this, "actKpoDel", QStringLiteral("Usuń"), QStringLiteral("Usuń KPO"));
    actKpoExport = MakeAction(this, "actKpoExport", QStringLiteral("Eksport"), QStringLiteral("Eksport listy"));
    actKpoPreview = MakeAction(this, "actKpoPreview", QStringLiteral("Podgląd"), QStringLiteral("Podgląd KPO"));
    actKpoPrint = MakeAction(this, "actKpoPrint", QStringLiteral("Drukuj"), QStringLiteral("Drukuj KPO"));
    // Not placed on the toolbar; BtnFind triggers it. The button and the empty-list hint take
    // their wording from this text, but the warnings in cardChosen and actKpoExportExecute spell
    // out "Szukaj KPO" themselves and have to be changed along with it.
    actKpoSearch = MakeAction(this, "actKpoSearch", QStringLiteral("Szukaj KPO"));
    ToolBar->addAction(actClose);
    ToolBar->addSeparator();
    ToolBar->addActions({actFirst, actPrevious, actNext, actLast});
    ToolBar->addSeparator();
    ToolBar->addActions({actKpoAdd, actKpoEdit, actKpoDel});
    ToolBar->addSeparator();
    ToolBar->addAction(actKpoExport);
    ToolBar->addSeparator();
    ToolBar->addActions({actKpoPreview, actKpoPrint});

    auto *filters = new QGroupBox(QStringLiteral(" Kryteria wyszukiwania "), this);
    auto *fl = new QFormLayout(filters);
    auto *dates = new QHBoxLayout;
    // The default range is yesterday and today. Only the dates matter, since the search sets its
    // own times of day.
    dtpDateStart = NewDateTimeEdit(QDateTime::currentDateTime().addDays(-1), filters);
    dtpDateStart->setObjectName(QStringLiteral("dtpDateStart"));
    dtpDateStop = NewDateTimeEdit(QDateTime::currentDateTime(), filters);
    dtpDateStop->setObjectName(QStringLiteral("dtpDateStop"));
    for (QDateTimeEdit *d : {dtpDateStart, dtpDateStop}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(FormatSettings().ShortDateFormat);
        dates->addWidget(d);
    }
    dates->addStretch();
    fl->addRow(QStringLiteral("Zakres dat"), dates);
    // Creates a filter field, stores it in the member passed by reference and returns its row,
    // which the caller still has to add to the form. The Tag property holds the id of the chosen
    // entry, with 0 for nothing chosen.
    auto edit = [&](QLineEdit *&e, const char *name, bool readOnly) {
        e = new QLineEdit(filters);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(readOnly);
        e->setProperty("Tag", 0);
        auto *row = new QHBoxLayout;
        row->addWidget(e, 1);
        return row;
    };
    auto clearButton = [&](QHBoxLayout *row, QLineEdit *e) {
        auto *b = new QToolButton(filters);
        b->setText(QStringLiteral("X"));
        b->setToolTip(QStringLiteral("Wyczyść"));
        // Text and Tag have to be reset together: for the chooser fields the search reads only the
        // Tag, so clearing the text alone would leave an invisible filter in force.
        connect(b, &QToolButton::clicked, this, [e] {
            e->clear();
            e->setProperty("Tag", 0);
        });
        row->addWidget(b);
    };
    // Builds a filter filled by a picker. The field is read-only because typed text would carry no
    // id for the search. The number in which is passed on to choose and selects the picker there.
    auto chooser = [&](const char *label, QLineEdit *&e, const char *name, int which) {
        QHBoxLayout *row = edit(e, name, true);
        auto *b = new QToolButton(filters);
        b->setText(QStringLiteral("..."));
        b->setToolTip(QStringLiteral("WYBIERZ"));
        b->setObjectName(QLatin1String(name) + QStringLiteral("Pick"));
        QLineEdit *target = e;
        connect(b, &QToolButton::clicked, this, [this, target, which] { choose(target, which); });
        row->addWidget(b);
        clearButton(row, e);
        fl->addRow(QString::fromUtf8(label), row);
    };
    {
        // The card number is the one filter typed by hand; the search uses its text and not its
        // Tag.
        QHBoxLayout *row = edit(edtKpoNr, "edtKpoNr", false);
        edtKpoNr->setMaxLength(255);
        clearButton(row, edtKpoNr);
        fl->addRow(QStringLiteral("Numer KPO"), row);
    }
    chooser("Przekazujący", edtSource, "edtSource", 0);
    chooser("Transportujący", edtTransport, "edtTransport", 1);
    chooser("Przejmujący", edtDesc, "edtDesc", 2);
    chooser("Odpad", edtWaste, "edtWaste", 3);
    BtnFind = new QPushButton(actKpoSearch->text(), filters);
    BtnFind->setObjectName(QStringLiteral("BtnFind"));
    // Enter pressed in a filter field starts the search. The small picker and clear buttons are
    // tool buttons, which never become a dialog's default button.
    BtnFind->setDefault(true);
    connect(BtnFind, &QPushButton::clicked, actKpoSearch, &QAction::trigger);
    fl->addRow(QString(), BtnFind);
    root->addWidget(filters);

    gridKPOList = new QTableView(this);
    gridKPOList->setObjectName(QStringLiteral("gridKPOList"));
    gridKPOList->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridKPOList->setSelectionMode(QAbstractItemView::SingleSelection);
    gridKPOList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Nothing is listed before the first search: the empty list says what fills it.
    InstallEmptyListHint(gridKPOList, SearchFillsListText(actKpoSearch->text()));
    Model = new TKpoListModel(this);
    Model->SetColumns(kGridFields, kGridTitles);
    Model->SetDataSet(ModuleWaste->QKpoList);
    gridKPOList->setModel(Model);
    // Matched by position to kGridFields. A value of -1 leaves the column at its default width,
    // here the year and the month.
    const int widths[] = {90, -1, -1, 90, 200, 90, 200, 200, 200, 200, 80, 80, 30, 30, 30, 30, 30, 100};
    for (int c = 0; c < int(std::size(widths)); ++c)
        if (widths[c] > 0)
            gridKPOList->setColumnWidth(c, widths[c]);
    root->addWidget(gridKPOList, 1);
    KeepListLayout(this, QStringLiteral("kpolist.ini"), QStringLiteral("FormKpoSummary\\"),
                   TPlacementKind::SizeAndLocation, {gridKPOList}, QStringLiteral("General2"));

    // The codes are 0 first, 1 previous, 2 next and 3 last. With no current row the move starts
    // from row 0, and the result is kept inside the list: with 5 rows, next on row 4 gives qMin(4,
    // 5) = 4 and stays there. An empty list is left alone.
    auto move = [this](int how) {
        const int rows = Model->rowCount();
        if (rows == 0)
            return;
        int row = gridKPOList->currentIndex().isValid() ? gridKPOList->currentIndex().row() : 0;
        row = how == 0 ? 0 : how == 1 ? qMax(0, row - 1) : how == 2 ? qMin(rows - 1, row + 1) : rows - 1;
        gridKPOList->setCurrentIndex(Model->index(row, 0));
    };
    connect(actClose, &QAction::triggered, this, &QDialog::reject);
    connect(actFirst, &QAction::triggered, this, [move] { move(0); });
    connect(actPrevious, &QAction::triggered, this, [move] { move(1); });
    connect(actNext, &QAction::triggered, this, [move] { move(2); });
    connect(actLast, &QAction::triggered, this, [move] { move(3); });
    connect(actKpoAdd, &QAction::triggered, this, &TFormKPOSummary::actKpoAddExecute);
    connect(actKpoEdit, &QAction::triggered, this, &TFormKPOSummary::actKpoEditExecute);
    connect(actKpoDel, &QAction::triggered, this, &TFormKPOSummary::actKpoDelExecute);
    connect(actKpoExport, &QAction::triggered, this, &TFormKPOSummary::actKpoExportExecute);
    connect(actKpoPreview, &QAction::triggered, this, &TFormKPOSummary::actKpoPreviewExecute);
    connect(actKpoPrint, &QAction::triggered, this, &TFormKPOSummary::actKpoPrintExecute);
    connect(actKpoSearch, &QAction::triggered, this, &TFormKPOSummary::actKpoSearchExecute);
    // The index sent by the signal is dropped; the preview finds the card through the current row,
    // which the click has already set.
    connect(gridKPOList, &QTableView::doubleClicked, this, &TFormKPOSummary::actKpoPreviewExecute);
}

// The dataset belongs to the module and not to this window, so it is closed here explicitly. The
// global pointer is cleared only if it still refers to this window, because a newer one may have
// taken it over.
TFormKPOSummary::~TFormKPOSummary()
{
    if (ModuleWaste)
        ModuleWaste->CloseKpoList();
    if (FormKPOSummary == this)
        FormKPOSummary = nullptr;
}

// Which is the number given to chooser: 0 the sender, 1 the carrier, 2 the receiver, 3 the waste.
// Only the carrier uses the table set in the options; the other parties, and a carrier without
// options, pass 0.
void TFormKPOSummary::choose(QLineEdit *Edit, int Which)
{
    // The waste comes from the products (table 1) alone.
    if (Which == 3) {
        WastePickers().TableEdit(this, Edit, 1, m_options);
        return;
    }
    ChooseWastePartyEdit(this, Edit, Which == 1 && m_options ? m_options->WasteTransportTable : 0, m_options);
}

// Also runs after a saved or deleted card, with the filters as they stand at that moment, so a
// newly saved card that does not match them will not show up in the list.
void TFormKPOSummary::actKpoSearchExecute()
{
    // The range is widened to whole days: the 14th to the 15th becomes the 14th 00:00:00 to the
    // 15th 23:59:59, so both end days are included.
    const QDateTime from(dtpDateStart->date(), QTime(0, 0));
    const QDateTime to(dtpDateStop->date(), QTime(23, 59, 59));
    auto tag = [](QLineEdit *e) { return e->property("Tag").toInt(); };
    ModuleWaste->SearchKpoList(tag(edtSource), tag(edtTransport), tag(edtDesc), tag(edtWaste), from, to,
                               edtKpoNr->text().trimmed());
    // MASA has to stay in kGridFields, since its position is used as an index without a check;
    // indexOf would return -1 if it were gone.
    const int mass = kGridFields.indexOf(QStringLiteral("MASA"));
    QStringList titles = kGridTitles;
    titles[mass] = ModuleWaste->KpoListMassTitle();
    Model->SetColumns(kGridFields, titles);
    Model->Reload();
    // A search that failed says so, instead of looking like an empty list.
    if (!ModuleWaste->LastError.isEmpty())
        ShowWarning(QStringLiteral("Lista kart nie została odczytana: ") + ModuleWaste->LastError,
                    QApplication::applicationName());
}

// Returns 0 before the first search and when no row is current. ID is not among the grid's
// columns, so it is read from the dataset row by field name.
int TFormKPOSummary::CurrentId() const
{
    if (!ModuleWaste || !ModuleWaste->QKpoList->Active() || !gridKPOList->currentIndex().isValid())
        return 0;
    const TDbValue v = Model->Value(gridKPOList->currentIndex().row(), QStringLiteral("ID"));
    return vykdb::Int(v);
}

// Does nothing while an editor is already open, as FormKPO is a single shared pointer. The empty
// list of weighings opens a blank card.
void TFormKPOSummary::actKpoAddExecute()
{
    if (FormKPO)
        return;
    TFormKPO *w = TFormKPO::CreateFromWeighings(this, m_options, {});
    // With this attribute exec() deletes the dialog before it returns, so w must not be touched
    // afterwards; only the returned result may be used.
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (w->exec() == QDialog::Accepted)
        actKpoSearchExecute();
}

// The common gate for editing, deleting, previewing and printing: an id of 0 or less is refused
// with a warning, and the caller simply stops on false.
bool TFormKPOSummary::cardChosen(int Id)
{
    if (Id > 0)
        return true;
    // Nothing is listed before "Szukaj KPO".
    ShowWarning(QStringLiteral("Wybierz kartę na liście (\"Szukaj KPO\" wyszukuje karty)."),
                QApplication::applicationName());
    return false;
}

void TFormKPOSummary::actKpoEditExecute()
{
    const int id = CurrentId();
    // The open editor is tested first, so in that case the command ends silently, without the
    // warning about choosing a card.
    if (FormKPO || !cardChosen(id))
        return;
    // The weighing id is 0 because the card is looked up by its own id; the weighing counts only
    // when the card id is below 1.
    TFormKPO *w = TFormKPO::CreateForCard(this, id, 0, m_options);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (w->exec() == QDialog::Accepted)
        actKpoSearchExecute();
}

void TFormKPOSummary::actKpoDelExecute()
{
    const int id = CurrentId();
    // The row is checked before the question, so the operator is never asked to confirm deleting
    // nothing.
    if (!cardChosen(id) || !AskYesNo(strtxtFormKPOSummary_001))
        return;
    // Only a positive result counts as deleted. Otherwise the list stays as it was and the
    // module's error text is added to the warning.
    if (ModuleWaste->DeleteKpo(id) > 0)
        actKpoSearchExecute();
    else
        ShowWarning(QStringLiteral("Karta nie została usunięta. ") + ModuleWaste->LastError,
                    QApplication::applicationName());
}

// Prints from a card freshly loaded by its id, not from the grid row. The order matters: the id is
// set first, LoadKpo reads the card by it, the catalogues are loaded for that card, and only then
// is it printed. A failed load ends here with a warning.
void TFormKPOSummary::printCurrent(bool Preview)
{
    const int id = CurrentId();
    if (!cardChosen(id))
        return;
    TWasteKPO card;
    card.Id = id;
    TModuleWaste *m = ModuleWaste;
    if (!m->LoadKpo(card)) {
        ShowWarning(QStringLiteral("Nie udało się wczytać karty: ") + m->LastError, QApplication::applicationName());
        return;
    }
    m->LoadKpoCatalogues(card);
    // The printer from the options is named only when options exist and KpoPrintToDefault is off;
    // otherwise the name stays empty.
    const QString printer = m_options && !m_options->KpoPrintToDefault ? m_options->KpoPrinterName : QString();
    if (!m->PrintKpo(card, Preview, true, printer, 1, false, true))
        ShowWarning(m->LastError, QApplication::applicationName());
}

void TFormKPOSummary::actKpoPreviewExecute() { printCurrent(true); }
void TFormKPOSummary::actKpoPrintExecute() { printCurrent(false); }

// Uses a second model on the same dataset, so the two extra columns never appear in the grid.
// Being the same model class, it also gives the activity flags as "X".
void TFormKPOSummary::actKpoExportExecute()
{
    if (!ModuleWaste->QKpoList->Active()) {
        ShowWarning(QStringLiteral("Najpierw wyszukaj karty (\"Szukaj KPO\")."), QApplication::applicationName());
        return;
    }
    // The export carries the grid's columns and the plate and the date added.
    TKpoListModel exportModel;
    QStringList fields = kGridFields, titles = kGridTitles;
    // Fields and titles are extended in the same order at the end, which keeps each title paired
    // with its field.
    fields << QStringLiteral("NR_REJ") << QStringLiteral("DATA_DODANIA");
    titles << QStringLiteral("Nr rej.") << QStringLiteral("Data dodania");
    titles[fields.indexOf(QStringLiteral("MASA"))] = ModuleWaste->KpoListMassTitle();
    exportModel.SetColumns(fields, titles);
    exportModel.SetDataSet(ModuleWaste->QKpoList);
    // The wizard works on the dataset that the grid shows, so the list is locked until the wizard
    // has closed.
    gridKPOList->setEnabled(false);
    auto *w = new TFormWizard(this, &exportModel);
    w->exec();
    // The wizard holds a pointer to exportModel, which lives on the stack. Deleting it here,
    // rather than leaving it to its parent window, ensures that it does not outlive the model.
    delete w;
    gridKPOList->setEnabled(true);
}
