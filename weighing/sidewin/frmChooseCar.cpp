/*
 * Lets the operator pick vehicle numbers from a searchable list and writes them into the caller's
 * edit. Text typed in the search box reaches Search, which reruns the query and syncs the grid;
 * OK, or activating a row, ends in AkcOkExecute. With several numbers allowed, Selection holds the
 * chosen ones and the small list below the grid is redrawn from it by refreshSelection. The read
 * transaction stays open between searches and is ended in done, before the dialog returns its
 * result.
 */
#include "weighing/sidewin/frmChooseCar.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/vykDbUtils.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/dictData.h"
#include "weighing/sidewin/SideCommon.h"

using namespace sidewin;

// The most recently created chooser. QPointer turns null by itself when the window is deleted.
QPointer<TFormChooseCar> FormChooseCar;

TFormChooseCar::TFormChooseCar(QWidget *Owner, QLineEdit *Target, const TElemFilterItem *Filter, bool MultiSelect,
                               TDbConnection *Connection)
    : QDialog(Owner), m_target(Target), m_filter(Filter), m_multi(MultiSelect), m_connection(Connection)
{
    // The window deletes itself once closed, so it has to be created with new and must not be
    // touched after exec() returns. The result is read from the target edit.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormChooseCar"));
    setWindowTitle(QStringLiteral("Pojazd/ wagon"));
    resize(360, 460);
    FormChooseCar = this;
    m_trans = new TDbTransaction(this);
    m_query = new TDbQuery(this);

    auto *layout = new QVBoxLayout(this);
    EdtSearch = new QLineEdit(this);
    EdtSearch->setObjectName(QStringLiteral("EdtSearch"));
    EdtSearch->setPlaceholderText(QStringLiteral("Szukaj"));
    layout->addWidget(EdtSearch);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    layout->addWidget(Grid, 1);
    PnlSelection = new QWidget(this);
    auto *pl = new QVBoxLayout(PnlSelection);
    pl->setContentsMargins(0, 0, 0, 0);
    // What OK writes, several numbers chosen.
    LblSelection = new QLabel(QStringLiteral("Wybrane pojazdy/ wagony"), PnlSelection);
    LblSelection->setObjectName(QStringLiteral("LblSelection"));
    pl->addWidget(LblSelection);
    LstSelection = new QListWidget(PnlSelection);
    LstSelection->setObjectName(QStringLiteral("LstSelection"));
    LstSelection->setMaximumHeight(100);
    LstSelection->setContextMenuPolicy(Qt::CustomContextMenu);
    pl->addWidget(LstSelection);
    layout->addWidget(PnlSelection);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    BtnOk->setDefault(true);
    BtnCancel->setAutoDefault(false);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);

    m_grid = new TSideGrid(Grid, m_query, {QStringLiteral("NR_REJ")}, {QStringLiteral("Pojazd/ wagon")}, this);
    Grid->setColumnWidth(0, 300);
    m_search = new TSearchBox(EdtSearch, m_grid, this);
    m_search->Search = [this](const QString &t) { Search(t); };

    // The edit's numbers are the starting selection; a single number starts the search.
    const QString text = Target ? Target->text() : QString();
    // Blank pieces are dropped and the rest trimmed: "AB1; CD2;" gives AB1 and CD2.
    for (const QString &s : text.split(QLatin1Char(';')))
        if (!s.trimmed().isEmpty())
            Selection << s.trimmed();
    if (!text.contains(QLatin1Char(';'))) {
        // Blocked signals keep this text from counting as typing. The search box gets the trimmed
        // text directly instead, and the first search is started by showEvent.
        EdtSearch->blockSignals(true);
        EdtSearch->setText(text);
        EdtSearch->blockSignals(false);
        m_search->Text = text.trimmed();
    }
    if (MultiSelect) {
        Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        PnlSelection->show();
    } else {
        // The numbers split off above serve multi-select alone; a single choice replaces the
        // edit's text as a whole.
        Selection.clear();
        PnlSelection->hide();
    }
    refreshSelection();

    connect(BtnOk, &QPushButton::clicked, this, &TFormChooseCar::AkcOkExecute);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &TSideGrid::Activated, this, &TFormChooseCar::AkcOkExecute);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (!m_multi || m_grid->CurrentText(QStringLiteral("NR_REJ")).isEmpty())
            return;
        QMenu menu(this);
        QAction *mark = menu.addAction(QStringLiteral("Zaznacz"));
        // Dismissing the menu returns null, which matches no action, so nothing is added.
        if (menu.exec(Grid->viewport()->mapToGlobal(p)) == mark)
            AddCurrentToSelection();
    });
    connect(LstSelection, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QListWidgetItem *item = LstSelection->currentItem();
        if (!item)
            return;
        QMenu menu(this);
        QAction *del = menu.addAction(QStringLiteral("Usuń"));
        QAction *all = menu.addAction(QStringLiteral("Usuń wszystko"));
        QAction *chosen = menu.exec(LstSelection->mapToGlobal(p));
        if (chosen == del)
            RemoveFromSelection(item->text());
        else if (chosen == all)
            ClearSelection();
    });

    // This window keeps its position file beside the program, not with the others.
    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormChooseCar\\");
    m_storage->Placement = TPlacementKind::SizeAndLocation;
    m_columns = std::make_unique<TGridSaveColumnHelper>(Grid, m_storage);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/config/pos");
    // The file name is set just when the folder exists or could be created; otherwise the storage
    // keeps its own default.
    if (QDir().mkpath(folder))
        m_storage->IniFileName = folder + QStringLiteral("/chcar.ini");
    InstallFocusColoring(this);
}

// The column helper works on the grid and the storage, which are children of this window and are
// deleted later by the base class. It therefore has to go first. The destructor is defined here
// because the header merely forward-declares the helper's type.
TFormChooseCar::~TFormChooseCar() { m_columns.reset(); }

void TFormChooseCar::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Showing counts as a change of the search text.
    m_search->Timer()->start();
}

// OK, Cancel, Esc and the title bar's close button all arrive here through QDialog, which makes it
// the one place where the query is closed and the read transaction ended.
void TFormChooseCar::done(int Result)
{
    EndDbRead(m_trans, [&] { m_query->Close(); });
    QDialog::done(Result);
}

void TFormChooseCar::Search(const QString &Text)
{
    SearchText = Text;
    if (m_connection)
        m_trans->SetConnection(m_connection);
    else if (!m_trans->Connection())
        InitTransaction(m_trans);
    // The list stays readable; on a failure it is empty and the transaction as it was.
    TDbRunOptions o;
    // With commit and rollback both switched off, the transaction outlives this call and the grid
    // can go on reading rows from the open query.
    o.Commit = false;
    o.RollBack = false;
    const bool opened = RunDbOperationWith(m_trans, false, o, [&] {
        m_query->Close();
        PrepareQuery(m_query, m_trans,
                     QStringLiteral("select NR_REJ from PR_LISTA_SAM_WAG(:TEKST, :DATA_START, :DATA_STOP)"));
        m_query->ParamByName(QStringLiteral("TEKST")).SetAsString(Text);
        TDbValue &start = m_query->ParamByName(QStringLiteral("DATA_START"));
        TDbValue &stop = m_query->ParamByName(QStringLiteral("DATA_STOP"));
        // Without an active filter both dates are sent as null. The filter is read anew on each
        // search through a plain pointer, so the caller has to keep it alive as long as the
        // window.
        if (m_filter && m_filter->IsActive) {
            SetParamDelphiDateTime(start, m_filter->DateFrom);
            SetParamDelphiDateTime(stop, m_filter->DateTo);
        } else {
            start.Clear();
            stop.Clear();
        }
        LastStart = start;
        LastStop = stop;
        m_query->Open();
        return true;
    });
    // Sync runs after a failure too, so the grid shows the empty list and not rows of the previous
    // search.
    if (!opened)
        m_query->Close();
    m_grid->Sync();
}

void TFormChooseCar::AkcOkExecute()
{
    // With no rows in the list OK does nothing and the window stays open.
    if (m_grid->IsEmpty())
        return;
    if (!m_multi) {
        // The target is held in a QPointer, so an edit deleted in the meantime is skipped.
        if (m_target)
            m_target->setText(m_grid->CurrentText(QStringLiteral("NR_REJ")));
    } else {
        const QList<int> rows = m_grid->SelectedRows();
        // Highlighted rows are added to the numbers already chosen, without duplicates: with AB1
        // chosen and AB1 and CD2 highlighted, the edit gets "AB1;CD2". The current row is used
        // just when nothing is highlighted and nothing was chosen before.
        if (!rows.isEmpty()) {
            for (int r : rows) {
                const QString n = m_grid->Value(r, QStringLiteral("NR_REJ")).AsString();
                if (!n.isEmpty() && !Selection.contains(n))
                    Selection << n;
            }
        } else if (Selection.isEmpty()) {
            Selection << m_grid->CurrentText(QStringLiteral("NR_REJ"));
        }
        refreshSelection();
        if (m_target)
            m_target->setText(Selection.join(QLatin1Char(';')));
    }
    accept();
}

void TFormChooseCar::AddCurrentToSelection()
{
    const QString n = m_grid->CurrentText(QStringLiteral("NR_REJ"));
    if (!n.isEmpty() && !Selection.contains(n))
        Selection << n;
    refreshSelection();
}

void TFormChooseCar::RemoveFromSelection(const QString &Number)
{
    Selection.removeOne(Number);
    refreshSelection();
}

void TFormChooseCar::ClearSelection()
{
    Selection.clear();
    refreshSelection();
}

// Selection is the master copy and the widget is rebuilt from it, so code that changes Selection
// has to call this afterwards. An empty list is hidden, while its caption stays.
void TFormChooseCar::refreshSelection()
{
    LstSelection->clear();
    LstSelection->addItems(Selection);
    LstSelection->setVisible(!Selection.isEmpty());
}
