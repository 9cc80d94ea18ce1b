/*
 * Lists the named enterprises returned by PR_FIRMA_LICENCJA_SELECT in a dialog and copies the
 * chosen row into the TInvoiceAddress supplied by the caller. The constructor only builds the
 * window; the first showEvent runs the query through AkcReloadExecute and moves to the enterprise
 * the party already names. The query then stays open behind the grid model until done() ends the
 * read, whichever way the dialog closes. The OK button, a double click and Enter all trigger
 * AkcOk, and its handler alone writes to the party, so leaving any other way keeps the party
 * unchanged.
 */
#include "invoices/invoice/frmLicenceGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/vykDbUtils.h"
#include "core/vykTypes.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/widgets/frmWizard.h"
#include "core/widgets/vykUtilsWidgets.h"

QPointer<TFormLicenceGrid> FormLicenceGrid;


// Party is kept as a pointer, not copied, so it must stay alive until the dialog has closed. A
// null Party is tolerated: the preselection is skipped and OK does nothing.
TFormLicenceGrid::TFormLicenceGrid(QWidget *Owner, TInvoiceAddress *Party) : QDialog(Owner), m_party(Party)
{
    FormLicenceGrid = this;
    setObjectName(QStringLiteral("FormLicenceGrid"));
    setWindowTitle(QStringLiteral("Lista licencji"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(820, 420);

    auto action = [this](const char *text, const QKeySequence &key) {
        auto *a = new QAction(QString::fromUtf8(text), this);
        if (!key.isEmpty())
            a->setShortcut(key);
        // Adding the action to the dialog itself lets its shortcut work wherever the focus is in
        // the window, independently of the toolbar.
        addAction(a);
        return a;
    };
    AkcFirst = action("Pierwszy", QKeySequence(Qt::CTRL | Qt::Key_1));
    AkcPrevious = action("Poprzedni", QKeySequence(Qt::CTRL | Qt::Key_2));
    AkcNext = action("Następny", QKeySequence(Qt::CTRL | Qt::Key_3));
    AkcLast = action("Ostatni", QKeySequence(Qt::CTRL | Qt::Key_4));
    AkcReload = action("Odśwież", QKeySequence(Qt::CTRL | Qt::Key_R));
    AkcExport = action("Eksport", QKeySequence(Qt::CTRL | Qt::Key_B));
    AkcExit = action("Zamknij", QKeySequence(Qt::Key_Escape));
    AkcOk = action("Ok", QKeySequence());
    AkcCancel = action("Anuluj", QKeySequence());
    AkcFirst->setObjectName(QStringLiteral("AkcFirst"));
    AkcPrevious->setObjectName(QStringLiteral("AkcPrevious"));
    AkcNext->setObjectName(QStringLiteral("AkcNext"));
    AkcLast->setObjectName(QStringLiteral("AkcLast"));
    AkcReload->setObjectName(QStringLiteral("AkcReload"));
    AkcExport->setObjectName(QStringLiteral("AkcExport"));
    AkcExit->setObjectName(QStringLiteral("AkcExit"));

    auto *bar = new QToolBar(this);
    for (QAction *a : {AkcFirst, AkcPrevious, AkcNext, AkcLast, AkcReload, AkcExport, AkcExit})
        bar->addAction(a);

    TransLicences = new TDbTransaction(this);
    InitTransaction(TransLicences);
    QLicences = new TDbQuery(this);
    // The statement is set once here; AkcReloadExecute passes no text of its own. ID must stay in
    // it although no column shows it, because the preselection and OK both read it by name.
    QLicences->SetSQL(QStringLiteral(
        "select id, nazwa_firmy, adres, kod_pocztowy, tel, fax, nip, konto, bank from PR_FIRMA_LICENCJA_SELECT "
        // An enterprise with no name (the database's blank first row) cannot sell.
        "where trim(coalesce(nazwa_firmy, '')) <> ''"));
    DsLicences = new TDbGridModel(this);
    DsLicences->SetDataSet(QLicences);
    // The two lists pair by position: the first title belongs to the first field, so a column has
    // to be added or moved in both.
    DsLicences->SetColumns({QStringLiteral("NAZWA_FIRMY"), QStringLiteral("ADRES"), QStringLiteral("KOD_POCZTOWY"),
                            QStringLiteral("NIP"), QStringLiteral("TEL"), QStringLiteral("BANK"),
                            QStringLiteral("KONTO")},
                           {QStringLiteral("Nazwa"), QStringLiteral("Adres"), QStringLiteral("Kod pocztowy"),
                            QStringLiteral("NIP"), QStringLiteral("Telefon"), QStringLiteral("Bank"),
                            QStringLiteral("Nr konta")});

    DBGrid = new QTableView(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setModel(DsLicences);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setWordWrap(true);
    DBGrid->horizontalHeader()->setStretchLastSection(true);
    DBGrid->verticalHeader()->hide();
    DBGrid->setItemDelegate(new TBoldSelectionDelegate(DBGrid));
    DBGrid->installEventFilter(this);

    BtnOk = new QPushButton(AkcOk->text(), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(AkcCancel->text(), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    auto *PnlBottom = new QHBoxLayout;
    PnlBottom->addStretch(1);
    PnlBottom->addWidget(BtnOk);
    PnlBottom->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(DBGrid, 1);
    layout->addLayout(PnlBottom);

    connect(AkcFirst, &QAction::triggered, this, &TFormLicenceGrid::AkcFirstExecute);
    connect(AkcPrevious, &QAction::triggered, this, &TFormLicenceGrid::AkcPreviousExecute);
    connect(AkcNext, &QAction::triggered, this, &TFormLicenceGrid::AkcNextExecute);
    connect(AkcLast, &QAction::triggered, this, &TFormLicenceGrid::AkcLastExecute);
    connect(AkcReload, &QAction::triggered, this, &TFormLicenceGrid::AkcReloadExecute);
    connect(AkcExport, &QAction::triggered, this, &TFormLicenceGrid::AkcExportExecute);
    connect(AkcExit, &QAction::triggered, this, &TFormLicenceGrid::AkcExitExecute);
    connect(AkcOk, &QAction::triggered, this, &TFormLicenceGrid::AkcOkExecute);
    connect(AkcCancel, &QAction::triggered, this, &TFormLicenceGrid::AkcCancelExecute);
    connect(BtnOk, &QPushButton::clicked, AkcOk, &QAction::trigger);
    connect(BtnCancel, &QPushButton::clicked, AkcCancel, &QAction::trigger);
    connect(DBGrid, &QTableView::doubleClicked, AkcOk, &QAction::trigger);

    JvFormStorage = new TFormStorage(this);
    JvFormStorage->AppStoragePath = QStringLiteral("FormLicenceGrid\\");
    JvFormStorage->Placement = TPlacementKind::SizeAndLocation;
    m_columns = std::make_unique<TGridSaveColumnHelper>(DBGrid, JvFormStorage);
    JvFormStorage->SetWindowFileName(QStringLiteral("tablicence.ini"));
    // No read has taken place yet, so navigation and export start disabled; the reload at the
    // first show enables them if rows arrive.
    AkcReloadUpdate();
}

TFormLicenceGrid::~TFormLicenceGrid()
{
    // The helper was given DBGrid and JvFormStorage. Both are children that the QObject base
    // deletes after this body, so the helper goes while they still exist.
    m_columns.reset();
    if (FormLicenceGrid == this)
        FormLicenceGrid = nullptr;
}

void TFormLicenceGrid::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Qt can show the same window more than once, for example after hiding it. Only the first show
    // loads the list, so a later one does not lose the operator's row.
    if (m_shown)
        return;
    m_shown = true;
    // The reload puts the current row on 0, so the search for the party's enterprise has to follow
    // it.
    AkcReloadExecute();
    // The party's enterprise when it is in the list.
    for (int r = 0; m_party && m_party->Id > 0 && r < DsLicences->rowCount(); ++r)
        if (DsLicences->Value(r, QStringLiteral("ID")).AsInteger() == m_party->Id) {
            MoveTo(r);
            break;
        }
    DBGrid->setFocus();
}

// OK, Cancel, Escape and the window's close button all end here, because accept() and reject()
// call done(). AkcOkExecute has copied its values by then, so the rows are no longer needed.
void TFormLicenceGrid::done(int Result)
{
    // Closing always lets go of the list.
    EndDbRead(TransLicences, [&] { QLicences->Close(); });
    QDialog::done(Result);
}

int TFormLicenceGrid::CurrentRow() const
{
    const QModelIndex i = DBGrid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// A row outside the list is ignored, so callers may pass a computed row unchecked. On an empty
// list AkcNextExecute computes min(-1, 0) = -1 and nothing moves.
void TFormLicenceGrid::MoveTo(int Row)
{
    if (Row < 0 || Row >= DsLicences->rowCount())
        return;
    DBGrid->setCurrentIndex(DsLicences->index(Row, 0));
    DBGrid->selectRow(Row);
}

void TFormLicenceGrid::AkcFirstExecute() { MoveTo(0); }
// With no current row CurrentRow gives -1; Previous then computes max(0, -2) = 0 and Next goes to
// row 0 too, so both start at the top.
void TFormLicenceGrid::AkcPreviousExecute() { MoveTo(qMax(0, CurrentRow() - 1)); }
void TFormLicenceGrid::AkcNextExecute() { MoveTo(qMin(DsLicences->rowCount() - 1, CurrentRow() + 1)); }

void TFormLicenceGrid::AkcLastExecute()
{
    // The model takes rows from the query in portions, so the true last row is known only after
    // the remaining ones are fetched.
    while (DsLicences->canFetchMore(QModelIndex()))
        DsLicences->fetchMore(QModelIndex());
    MoveTo(DsLicences->rowCount() - 1);
}

void TFormLicenceGrid::AkcReloadExecute()
{
    const bool opened = OpenDbOperation(TransLicences, false, false, [&] {
        PrepareQuery(QLicences, TransLicences, QString());
        QLicences->Open();
        return true;
    });
    if (!opened)
        QLicences->Close(); // the list stays empty
    // The model is told in both cases: after success it shows the new rows, after a failure it
    // drops the old ones.
    DsLicences->Reload();
    if (DsLicences->rowCount() > 0)
        MoveTo(0);
    AkcReloadUpdate();
}

// OK stays enabled on an empty list, because its handler checks for a current row itself.
void TFormLicenceGrid::AkcReloadUpdate()
{
    const bool any = DsLicences->rowCount() > 0;
    for (QAction *a : {AkcFirst, AkcPrevious, AkcNext, AkcLast, AkcExport})
        a->setEnabled(any);
}

void TFormLicenceGrid::AkcExportExecute()
{
    if (DsLicences->rowCount() == 0)
        return;
    // The wizard works on the same model as the grid, so the grid takes no input until the wizard
    // has closed.
    DBGrid->setEnabled(false);
    (new TFormWizard(this, DsLicences))->exec(); // frees itself when it closes
    DBGrid->setEnabled(true);
}

void TFormLicenceGrid::AkcExitExecute() { reject(); }
void TFormLicenceGrid::AkcCancelExecute() { reject(); }

void TFormLicenceGrid::AkcOkExecute()
{
    // Without a current row, a party or a positive id the dialog stays open and the party is
    // untouched.
    const int row = CurrentRow();
    if (row < 0 || !m_party)
        return;
    const int id = DsLicences->Value(row, QStringLiteral("ID")).AsInteger();
    if (id <= 0)
        return;
    auto text = [&](const char *f) { return DsLicences->Value(row, QString::fromLatin1(f)).AsString(); };
    m_party->Id = id;
    m_party->Name = text("NAZWA_FIRMY");
    m_party->Street = text("ADRES");
    m_party->PostTown = text("KOD_POCZTOWY");
    m_party->Nip = text("NIP");
    m_party->BankName = text("BANK");
    m_party->Account = text("KONTO");
    // The query has no short name, so the one of the previously chosen enterprise must not remain
    // beside the new data.
    m_party->ShortName.clear();
    accept();
}

bool TFormLicenceGrid::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == DBGrid && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            AkcOk->trigger();
            // Consuming the key keeps it from the dialog's default button as well, so one press
            // triggers OK once.
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}
