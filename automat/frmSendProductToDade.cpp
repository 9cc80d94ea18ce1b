/*
 * Lets the operator compose, per source table, the list of entries that self-service terminals
 * show, and then send it. The left list (m_prd) holds source entries and the right list (m_ter)
 * holds the entries stored for the terminal; both trees show their vector in the same order, so a
 * row number in a tree is an index into its vector. Edits go straight to the database through
 * stored procedures, and after most of them the right list is read back. Changing the table
 * reloads both lists. Sending is a separate last step that works on the options' terminals, not on
 * the rows on screen.
 */
#include "automat/frmSendProductToDade.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "automat/TerminalProducts.h"
#include "automat/frmTerminalWindows.h"
#include "core/vykDb.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/vykDadeLCD.h"
#include "shell/vykWeightClasses.h"
#include "weighing/record/WeighingDbParams.h"

Q_DECLARE_LOGGING_CATEGORY(lcTerminal)

using namespace wdb;

// The open window, or null. The constructor sets it, the destructor clears it, and ShowModalOnce
// reads it to refuse a second window.
TFormSendPrdToDade *FormSendPrdToDade = nullptr;

namespace {

// The source entries of each table, by table id (1 customers, 2..12 tables one to eleven).
QString sourceQuery(int tableId)
{
    // All of these queries return the same five column names, so one reading loop serves each
    // table. Where a table has no product number or waste id, the query supplies '' and 0, and the
    // entry then takes its default name from WARTOSC.
    static const char *const tabs[] = {
        "select ID, KOD, WARTOSC, numer_produktu, ID_ODPADU from PR_TAB1_SZUKAJ(:TEKST, '', 0, 0, 0, NULL, NULL, 0, '')",
        "select ID, KOD, WARTOSC, '' as numer_produktu, 0 as ID_ODPADU from PR_TAB2_SZUKAJ(:TEKST, '', NULL, NULL, 0, "
        "'', '')",
        "select ID, KOD, WARTOSC, '' as numer_produktu, 0 as ID_ODPADU from PR_TAB3_SZUKAJ(:TEKST, '', 0, NULL, NULL, "
        "0, '', '')",
        "select ID, KOD, WARTOSC, '' as numer_produktu, 0 as ID_ODPADU from PR_TAB4_SZUKAJ(0, :TEKST, '', NULL, NULL, "
        "0, '', '')",
        "select ID, KOD, WARTOSC, '' as numer_produktu, 0 as ID_ODPADU from PR_TAB5_SZUKAJ(:TEKST, '', NULL, NULL, 0, "
        "'', '')",
        "select ID, KOD, WARTOSC, '' as numer_produktu, 0 as ID_ODPADU from PR_TAB6_SZUKAJ(:TEKST, NULL, NULL, 0, '', "
        "'')",
        "select ID, KOD, WARTOSC, '' as numer_produktu, 0 as ID_ODPADU from PR_TAB7_SZUKAJ(:TEKST)",
        "select ID, KOD, WARTOSC, '' as numer_produktu, 0 as ID_ODPADU from PR_TAB8_SZUKAJ(:TEKST)",
        "select ID, KOD, WARTOSC, '' as numer_produktu, 0 as ID_ODPADU from PR_TAB9_SZUKAJ(:TEKST)",
        "select ID, KOD, WARTOSC, '' as numer_produktu, 0 as ID_ODPADU from PR_TAB10_SZUKAJ(:TEKST)",
        "select ID, KOD, WARTOSC, '' as numer_produktu, 0 as ID_ODPADU from PR_TAB11_SZUKAJ(:TEKST)",
    };
    if (tableId == 1)
        return QStringLiteral("select ID, KOD, NAZWA_FIRMY as WARTOSC, '' as numer_produktu, 0 as ID_ODPADU from "
                              "PR_SZUKAJ_KONTRAHENTA(:TEKST, '', NULL, NULL, 0)");
    // Table ids start at 2 here while the array starts at 0: id 5 reads tabs[3], the query on
    // PR_TAB4_SZUKAJ.
    if (tableId >= 2 && tableId <= 12)
        return QString::fromLatin1(tabs[tableId - 2]);
    // An empty query means no known table is selected; AkcPRefreshExecute then leaves the source
    // list empty.
    return QString();
}

// Pads to three digits and does not shorten: "7" becomes "007", while "1234" stays as it is.
QString padNumber(const QString &number)
{
    return number.rightJustified(3, QLatin1Char('0'));
}

// The kind of the first active terminal (1, 2, 3), else of terminal 1.
int windowKind(const TWeightOpt *options)
{
    // Kind 0 leaves sending disabled, because the send action is enabled for kinds 2 and 3.
    if (!options)
        return 0;
    for (const auto &t : options->Terminals)
        if (t && t->Config->Active)
            return t->Kind();
    // With no active terminal the first one still decides the kind, even though it is inactive.
    return options->Terminals[0] ? options->Terminals[0]->Kind() : 0;
}

// The button takes its text and enabled state from the action, so disabling an action also greys
// its button.
QToolButton *button(QAction *a, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setDefaultAction(a);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

void logFailure(const char *what, const QString &message)
{
    qCWarning(lcTerminal) << "terminal list:" << what << "failed:" << message;
}

} // namespace

TFormSendPrdToDade::TFormSendPrdToDade(QWidget *owner, TWeightOpt *options, int tableId)
    : QDialog(owner), m_options(options)
{
    FormSendPrdToDade = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Wyślij listę elementów do terminala samoobsługowego"));
    // Each list has its own transaction. Loading the source entries and adding run on
    // TransPrdToDade; reading, renaming, removing and moving stored rows run on TransTer.
    TransPrdToDade = new TDbTransaction(this);
    InitTransaction(TransPrdToDade);
    TransTer = new TDbTransaction(this);
    InitTransaction(TransTer);
    // Both dialogs go through replaceable functions, so a caller can put its own answers in place
    // of the message boxes.
    Ask = [](const QString &t) { return AskYesNo(t); };
    Warn = [](const QString &t) { ShowWarning(t, QApplication::applicationName()); };

    auto act = [this](const QString &text) {
        auto *a = new QAction(text, this);
        addAction(a);
        return a;
    };
    AkcAdd = act(QStringLiteral("Dodaj >>"));
    AkcRemove = act(QStringLiteral("<< Usuń"));
    AkcUp = act(QStringLiteral("W górę"));
    AkcDown = act(QStringLiteral("W dół"));
    AkcPRefresh = act(QStringLiteral("Odśwież listę"));
    AkcRefresh = act(QStringLiteral("Odśwież"));
    AkcChangeName = act(QStringLiteral("Zmień"));
    actAutoNum = act(QStringLiteral("Autonumerowanie elementów"));
    actDefaultNames = act(QStringLiteral("Domyślne nazwy"));
    AkcSend = act(QStringLiteral("Wyślij elementy do terminala"));
    AkcClose = act(QStringLiteral("Zamknij"));

    auto *v = new QVBoxLayout(this);
    auto *header = new QLabel(QStringLiteral("Wyślij listę elementów do terminala samoobsługowego"), this);
    QFont f = header->font();
    f.setBold(true);
    header->setFont(f);
    v->addWidget(header);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Nazwa tabeli"), this));
    cmbTable = new QComboBox(this);
    top->addWidget(cmbTable, 1);
    v->addLayout(top);

    auto *lists = new QHBoxLayout;
    auto *left = new QGroupBox(QStringLiteral(" Lista elementów"), this);
    auto *lv = new QVBoxLayout(left);
    TreeView = new QTreeWidget(left);
    TreeView->setRootIsDecorated(false);
    // Several rows can be marked at once in both lists; adding, removing, moving and default names
    // work on the whole selection.
    TreeView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TreeView->setHeaderLabels({strtxtFormSendPrdToDade_01, strtxtFormSendPrdToDade_02, strtxtFormSendPrdToDade_03});
    lv->addWidget(TreeView);
    lv->addWidget(button(AkcPRefresh, left));
    lists->addWidget(left, 1);

    auto *middle = new QVBoxLayout;
    middle->addStretch(1);
    for (QAction *a : {AkcAdd, AkcRemove, AkcUp, AkcDown})
        middle->addWidget(button(a, this));
    middle->addStretch(1);
    lists->addLayout(middle);

    auto *right = new QGroupBox(QStringLiteral(" Lista elementów które zostaną wysłane do terminala"), this);
    auto *rv = new QVBoxLayout(right);
    TreeViewTer = new QTreeWidget(right);
    TreeViewTer->setRootIsDecorated(false);
    TreeViewTer->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TreeViewTer->setHeaderLabels({strtxtFormSendPrdToDade_03, strtxtFormSendPrdToDade_04});
    rv->addWidget(TreeViewTer);
    auto *edit = new QHBoxLayout;
    EdtTerName = new QLineEdit(right);
    // The filter sees Enter and Esc before the line edit does; see eventFilter.
    EdtTerName->installEventFilter(this);
    seNumber = new QSpinBox(right);
    // Three digits at most, matching the padding of padNumber. Zero can be shown for a row without
    // a usable number, but AkcChangeNameExecute refuses to store it.
    seNumber->setRange(0, 999);
    edit->addWidget(EdtTerName, 1);
    edit->addWidget(seNumber);
    edit->addWidget(button(AkcChangeName, right));
    rv->addLayout(edit);
    auto *tools = new QHBoxLayout;
    for (QAction *a : {AkcRefresh, actAutoNum, actDefaultNames})
        tools->addWidget(button(a, right));
    rv->addLayout(tools);
    lists->addWidget(right, 1);
    v->addLayout(lists, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(button(AkcSend, this));
    bottom->addWidget(button(AkcClose, this));
    v->addLayout(bottom);

    // The window takes the kind of the first active terminal; an STX 4000 keeps
    // short names of plain letters.
    m_kind = windowKind(options);
    // The same limits as in NormalizeTerminalName, so typed text is not cut again when it is
    // stored.
    EdtTerName->setMaxLength(shortNames() ? 14 : 255);
    // Selects the requested table without loading anything; the first load comes from showEvent.
    FillTableCombo(tableId);
    AkcSend->setEnabled(m_kind == 2 || m_kind == 3);

    connect(cmbTable, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { cmbTableChange(); });
    connect(TreeViewTer, &QTreeWidget::currentItemChanged, this, [this] { TreeViewTerChange(); });
    connect(AkcAdd, &QAction::triggered, this, &TFormSendPrdToDade::AkcAddExecute);
    connect(AkcRemove, &QAction::triggered, this, &TFormSendPrdToDade::AkcRemoveExecute);
    connect(AkcUp, &QAction::triggered, this, &TFormSendPrdToDade::AkcUpExecute);
    connect(AkcDown, &QAction::triggered, this, &TFormSendPrdToDade::AkcDownExecute);
    connect(AkcPRefresh, &QAction::triggered, this, &TFormSendPrdToDade::AkcPRefreshExecute);
    connect(AkcRefresh, &QAction::triggered, this, &TFormSendPrdToDade::AkcRefreshExecute);
    connect(AkcChangeName, &QAction::triggered, this, &TFormSendPrdToDade::AkcChangeNameExecute);
    connect(actAutoNum, &QAction::triggered, this, &TFormSendPrdToDade::actAutoNumExecute);
    connect(actDefaultNames, &QAction::triggered, this, &TFormSendPrdToDade::actDefaultNamesExecute);
    connect(AkcSend, &QAction::triggered, this, &TFormSendPrdToDade::AkcSendExecute);
    connect(AkcClose, &QAction::triggered, this, &QDialog::close);
}

// The transactions are children of the window, so they still exist here and are deleted after this
// body has run.
TFormSendPrdToDade::~TFormSendPrdToDade()
{
    TransPrdToDade->Rollback();
    TransTer->Rollback();
    // The check keeps a window from clearing the pointer when it already belongs to another one.
    if (FormSendPrdToDade == this)
        FormSendPrdToDade = nullptr;
}

void TFormSendPrdToDade::ShowModalOnce(QWidget *owner, TWeightOpt *options, int tableId)
{
    // A second call while the window is open returns at once and does not bring up the new table
    // id.
    if (FormSendPrdToDade)
        return;
    QPointer<TFormSendPrdToDade> w = new TFormSendPrdToDade(owner, options, tableId);
    // The window has WA_DeleteOnClose, so exec deletes it before returning and w is null
    // afterwards. Nothing may use the window after this line.
    w->exec();
}

void TFormSendPrdToDade::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The lists are read once the window is on screen.
    QTimer::singleShot(0, this, [this] { cmbTableChange(); });
}

// Esc follows the close action: while AkcSendExecute has that action disabled, the key is
// swallowed and the window stays open.
void TFormSendPrdToDade::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (AkcClose->isEnabled())
            close();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFormSendPrdToDade::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the name renames the row; Enter and Esc go no further.
    if (watched == EdtTerName && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            AkcChangeNameExecute();
            return true;
        }
        // Without this the key would travel on to keyPressEvent and close the whole window while a
        // name is being edited.
        if (key == Qt::Key_Escape)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Trimming and the change to plain letters come before the cut, so the limit of 14 or 255
// characters applies to the final text and outer spaces use none of it.
QString TFormSendPrdToDade::NormalizeTerminalName(const QString &text, bool shortName)
{
    const QString t = text.trimmed();
    return shortName ? PolishToAscii(t).left(14) : t.left(255);
}

void TFormSendPrdToDade::FillTableCombo(int tableId)
{
    // Filling the combo moves its current index, which would otherwise signal a table change for a
    // half-built list.
    cmbTable->blockSignals(true);
    cmbTable->clear();
    m_tables.clear();
    // Customers are always offered, as id 1, with an empty title when their table is not
    // configured. The loop below adds active dictionary tables until there are six entries in all,
    // so at most five of them appear.
    m_tables.push_back({1, m_options && m_options->CustomerTable ? m_options->CustomerTable->Name : QString()});
    if (m_options)
        for (int i = 0; i < TWeightOpt::DictionaryTableCount && m_tables.size() < 6; ++i) {
            const TCnfTable *t = m_options->DictionaryTables[size_t(i)].get();
            if (t && t->Active)
                m_tables.push_back({i + 2, t->Name});
        }
    // An id that is not among the offered tables leaves -1. Setting that index undoes the combo's
    // own choice of its first item, and GetSelectedTable then returns 0.
    int selected = -1;
    for (size_t i = 0; i < m_tables.size(); ++i) {
        cmbTable->addItem(m_tables[i].Title, m_tables[i].Id);
        if (selected < 0 && m_tables[i].Id == tableId)
            selected = int(i);
    }
    cmbTable->setCurrentIndex(selected);
    cmbTable->blockSignals(false);
}

// Zero stands for no table. Adding, renumbering and default names stop on it.
int TFormSendPrdToDade::GetSelectedTable() const
{
    return cmbTable->currentIndex() >= 0 ? cmbTable->currentData().toInt() : 0;
}

// An entry with a waste id is named by its code, any other by its value; AkcAddExecute makes the
// same choice. An unknown id gives an empty string, which is why actDefaultNamesExecute looks for
// the entry first.
QString TFormSendPrdToDade::GetDefaultName(int sourceId) const
{
    for (const TPrdItem &p : m_prd)
        if (p.ID == sourceId)
            return p.ID_ODPADU > 0 ? p.KOD : p.WARTOSC;
    return QString();
}

void TFormSendPrdToDade::cmbTableChange()
{
    AkcPRefreshExecute();
    AkcRefreshExecute();
}

// Both the vector and the tree are emptied before the table is checked, so no rows of the previous
// table remain when none is selected.
void TFormSendPrdToDade::AkcPRefreshExecute()
{
    m_prd.clear();
    TreeView->clear();
    const QString sql = sourceQuery(GetSelectedTable());
    if (sql.isEmpty())
        return;
    const auto outcome = RunDbOperation(TransPrdToDade, false, [&] {
        TDbQuery q;
        PrepareQuery(&q, TransPrdToDade, sql);
        // The search text is passed as NULL, since this window has no search field.
        q.ParamByName(QStringLiteral("TEKST")).Clear();
        q.Open();
        for (; !q.Eof(); q.Next()) {
            TPrdItem p;
            p.ID = outInt(&q, QStringLiteral("ID"));
            p.KOD = outText(&q, QStringLiteral("KOD"));
            p.WARTOSC = outText(&q, QStringLiteral("WARTOSC"));
            p.numer_produktu = outText(&q, QStringLiteral("NUMER_PRODUKTU"));
            p.ID_ODPADU = outInt(&q, QStringLiteral("ID_ODPADU"));
            m_prd.push_back(p);
        }
        q.Close();
        return true;
    });
    if (!outcome.Ok())
        logFailure("source entries", outcome.Message);
    // The tree is built even after a failed read, from the rows that arrived before the failure,
    // so tree rows and m_prd still match.
    for (const TPrdItem &p : m_prd)
        new QTreeWidgetItem(TreeView, {p.KOD, p.WARTOSC, p.numer_produktu});
}

// Reads the stored list of the selected table again. The other methods call it even after a failed
// write, so the screen shows what the database holds and not what was attempted.
void TFormSendPrdToDade::AkcRefreshExecute()
{
    m_ter.clear();
    const auto outcome = RunDbOperation(TransTer, false, [&] {
        TDbQuery q;
        PrepareQuery(&q, TransTer,
                     QStringLiteral("select id, nr_terminala, nr_produktu, nazwa_produktu, id_odpadu, id_tab1, "
                                    "pozycja_na_liscie, id_tablica from PR_TER_POBIERZ_LISTE(:ID_TABLE, :TERMINAL, '')"));
        q.ParamByName(QStringLiteral("ID_TABLE")).SetAsInteger(GetSelectedTable());
        q.ParamByName(QStringLiteral("TERMINAL")).SetAsInteger(0);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            TTerItem t;
            t.ID = outInt(&q, QStringLiteral("ID"));
            t.id_tab1 = outInt(&q, QStringLiteral("ID_TAB1"));
            t.Name = outText(&q, QStringLiteral("NAZWA_PRODUKTU"));
            t.Number = outText(&q, QStringLiteral("NR_PRODUKTU"));
            t.Position = outInt(&q, QStringLiteral("POZYCJA_NA_LISCIE"));
            t.WasteId = outInt(&q, QStringLiteral("ID_ODPADU"));
            m_ter.push_back(t);
        }
        q.Close();
        return true;
    });
    if (!outcome.Ok())
        logFailure("stored list", outcome.Message);
    // While the tree is rebuilt its rows do not match the new m_ter. Signals stay blocked until
    // both agree, and the edit fields are then updated by one direct call.
    TreeViewTer->blockSignals(true);
    TreeViewTer->clear();
    for (const TTerItem &t : m_ter)
        new QTreeWidgetItem(TreeViewTer, {t.Number, t.Name});
    TreeViewTer->blockSignals(false);
    TreeViewTerChange();
}

void TFormSendPrdToDade::TreeViewTerChange()
{
    // No current row gives -1, which clears the name and sets Tag to 0.
    const int row = TreeViewTer->currentItem() ? TreeViewTer->indexOfTopLevelItem(TreeViewTer->currentItem()) : -1;
    if (row < 0 || size_t(row) >= m_ter.size()) {
        EdtTerName->clear();
        EdtTerName->setProperty("Tag", 0);
        return;
    }
    const TTerItem &t = m_ter[size_t(row)];
    EdtTerName->setText(t.Name);
    // Tag carries the stored id of the row being edited. AkcChangeNameExecute uses it rather than
    // the current row, and 0 turns renaming off.
    EdtTerName->setProperty("Tag", t.ID);
    // A negative result from NumberOf is shown as 0.
    seNumber->setValue(std::max(0, TTerminalProductList::NumberOf(t.Number)));
}

void TFormSendPrdToDade::AkcAddExecute()
{
    const int table = GetSelectedTable();
    QList<int> rows;
    for (QTreeWidgetItem *i : TreeView->selectedItems())
        rows << TreeView->indexOfTopLevelItem(i);
    if (table == 0 || rows.isEmpty())
        return;
    // The selection does not come in list order. Sorting makes the entries go in from top to
    // bottom, so that generated numbers follow the order on screen.
    std::sort(rows.begin(), rows.end());
    QString refusal;
    const auto outcome = RunDbOperation(TransPrdToDade, false, [&] {
        int k = 0;
        for (int row : rows) {
            // A reference, so a number generated below stays in m_prd until the source list is
            // read again.
            TPrdItem &p = m_prd[size_t(row)];
            const QString name = NormalizeTerminalName(p.ID_ODPADU > 0 ? p.KOD : p.WARTOSC, shortNames());
            // An entry without a number gets one from the length of the stored list and its place
            // in the selection. With 4 stored rows, the third selected entry (k = 2) gets 4 + 2 +
            // 1 = 7, sent as "007". Entries with their own number also advance k.
            if (p.numer_produktu.trimmed().isEmpty() || p.numer_produktu.trimmed() == QLatin1String("000"))
                p.numer_produktu = QString::number(int(m_ter.size()) + k + 1);
            ++k;
            TDbQuery q;
            PrepareQuery(&q, TransPrdToDade,
                         QStringLiteral("select INFO from PR_DODAJ_DO_TERMINALA(0, :ID_TAB1, :NAZWA_PRODUKTU, "
                                        ":NR_PRODUKTU, :ID_ODPADU, :ID_TABLE, :SPRAWDZ)"));
            setInt(&q, "ID_TAB1", p.ID);
            setText(&q, "NAZWA_PRODUKTU", name);
            setText(&q, "NR_PRODUKTU", padNumber(p.numer_produktu.trimmed()).left(10));
            setInt(&q, "ID_ODPADU", p.ID_ODPADU);
            setInt(&q, "ID_TABLE", table);
            // The procedure is asked for its check on terminals of kind 2 and not on the others.
            setInt(&q, "SPRAWDZ", m_kind == 2 ? 1 : 0);
            q.Open();
            // No result row counts as 0, which is not a refusal, and the loop goes on.
            const int info = q.Eof() ? 0 : outInt(&q, QStringLiteral("INFO"));
            q.Close();
            // A taken number (3) or one the terminal cannot show (4) ends the addition.
            if (info == 3) {
                refusal = strtxtTerminalUniqueNbr;
                break;
            }
            if (info == 4) {
                refusal = FormatText(strtxtTerNumberOutOfRange,
                                     {p.numer_produktu.trimmed() + QStringLiteral(" (") + name + QLatin1Char(')')});
                break;
            }
        }
        // A refusal ends the loop but still counts as a completed operation: entries added before
        // it are not reported as failed, and the reason is shown after the refresh.
        return true;
    });
    if (!outcome.Ok())
        logFailure("add", outcome.Message);
    AkcRefreshExecute();
    if (!refusal.isEmpty() && Warn)
        Warn(refusal);
}

// Returns database ids in list order. Ids stay valid when a refresh rebuilds the rows, which row
// numbers would not; move relies on that to restore the selection.
QList<int> TFormSendPrdToDade::selectedTerminalIds() const
{
    QList<int> ids;
    for (int row = 0; row < TreeViewTer->topLevelItemCount() && size_t(row) < m_ter.size(); ++row)
        if (TreeViewTer->topLevelItem(row)->isSelected())
            ids << m_ter[size_t(row)].ID;
    return ids;
}

void TFormSendPrdToDade::AkcRemoveExecute()
{
    const QList<int> ids = selectedTerminalIds();
    // An empty selection returns before the question is asked.
    if (ids.isEmpty() || !Ask(strtxtTerDel))
        return;
    const bool done = RunDbOperation(TransTer, false, [&] {
        for (int id : ids) {
            TDbStoredProc p;
            PrepareStoredProc(&p, TransTer, QStringLiteral("PR_TER_USUN"));
            setInt(&p, "ID", id);
            p.ExecProc();
        }
        return true;
    });
    if (!done)
        qCWarning(lcTerminal) << "terminal list: removal failed";
    AkcRefreshExecute();
}

void TFormSendPrdToDade::AkcChangeNameExecute()
{
    const int id = EdtTerName->property("Tag").toInt();
    if (id <= 0)
        return;
    const QString name = NormalizeTerminalName(EdtTerName->text(), shortNames());
    const QString number = padNumber(QString::number(seNumber->value()));
    // The spin box allows 0, but terminal numbers start at 1. The warning shows the refused number
    // and name in the form "000 (name)".
    if (seNumber->value() < 1) {
        if (Warn)
            Warn(FormatText(strtxtTerNumberOutOfRange, {number + QStringLiteral(" (") + name + QLatin1Char(')')}));
        return;
    }
    const bool done = RunDbOperation(TransTer, false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, TransTer, QStringLiteral("PR_TER_UPDATE_NAME"));
        setInt(&p, "ID", id);
        setText(&p, "NEW_NAME", name);
        setText(&p, "NEW_NUMBER", number);
        p.ExecProc();
        return true;
    });
    if (!done) {
        qCWarning(lcTerminal) << "terminal list: rename of" << id << "failed";
        // After a failed write the row keeps its old name and number, and the typed text stays in
        // the field.
        return;
    }
    // The row is changed in place instead of reading the list again, so the current row and the
    // selection survive and the operator can go on editing.
    for (size_t row = 0; row < m_ter.size(); ++row)
        if (m_ter[row].ID == id) {
            m_ter[row].Name = name;
            m_ter[row].Number = number;
            if (QTreeWidgetItem *i = TreeViewTer->topLevelItem(int(row))) {
                i->setText(0, number);
                i->setText(1, name);
            }
        }
}

// Numbers the stored rows in their present order: the first gets "001", the second "002". Source
// numbers play no part.
void TFormSendPrdToDade::actAutoNumExecute()
{
    if (GetSelectedTable() == 0 || !Ask(strtxtAutonumElem))
        return;
    const bool done = RunDbOperation(TransTer, false, [&] {
        int i = 1;
        for (const TTerItem &t : m_ter) {
            TDbStoredProc p;
            PrepareStoredProc(&p, TransTer, QStringLiteral("PR_TER_UPDATE_NAME"));
            setInt(&p, "ID", t.ID);
            // The procedure takes name and number together, so the one that is not changing is
            // passed back as it was.
            setText(&p, "NEW_NAME", t.Name);
            setText(&p, "NEW_NUMBER", padNumber(QString::number(i)));
            p.ExecProc();
            // Counting stops at 999, the largest three-digit number, so a longer list repeats it
            // from there on.
            i = std::min(i + 1, 999);
        }
        return true;
    });
    if (!done)
        qCWarning(lcTerminal) << "terminal list: renumbering failed";
    AkcRefreshExecute();
}

void TFormSendPrdToDade::actDefaultNamesExecute()
{
    const QList<int> ids = selectedTerminalIds();
    if (GetSelectedTable() == 0 || ids.isEmpty() || !Ask(strtxtDefaultNamesQuestion))
        return;
    const bool done = RunDbOperation(TransTer, false, [&] {
        for (const TTerItem &t : m_ter) {
            if (!ids.contains(t.ID))
                continue;
            // Rows whose source entry is not in the loaded left list are skipped; otherwise
            // GetDefaultName would return an empty string and the stored name would be lost.
            const bool known = std::any_of(m_prd.begin(), m_prd.end(), [&](const TPrdItem &p) { return p.ID == t.id_tab1; });
            if (!known)
                continue;
            TDbStoredProc p;
            PrepareStoredProc(&p, TransTer, QStringLiteral("PR_TER_UPDATE_NAME"));
            setInt(&p, "ID", t.ID);
            setText(&p, "NEW_NAME", NormalizeTerminalName(GetDefaultName(t.id_tab1), shortNames()));
            setText(&p, "NEW_NUMBER", t.Number);
            p.ExecProc();
        }
        return true;
    });
    if (!done)
        qCWarning(lcTerminal) << "terminal list: default names failed";
    AkcRefreshExecute();
}

void TFormSendPrdToDade::AkcUpExecute() { move(true); }
void TFormSendPrdToDade::AkcDownExecute() { move(false); }

// Moves the selected rows by one place through exchanges of neighbours, keeping m_ter in step so
// that the following comparisons see the new order.
void TFormSendPrdToDade::move(bool up)
{
    const QList<int> ids = selectedTerminalIds();
    if (ids.isEmpty())
        return;
    const int n = int(m_ter.size());
    // Each exchange is committed by itself; a failed one leaves the walk going on.
    auto exchange = [this](int a, int b) {
        const int info = RunDbOperation(TransTer, 0, [&] {
            TDbQuery q;
            PrepareQuery(&q, TransTer, QStringLiteral("select INFO from PR_TER_ZAMIEN_POZYCJE(:BEFORE_ID, :AFTER_ID)"));
            setInt(&q, "BEFORE_ID", m_ter[size_t(a)].ID);
            setInt(&q, "AFTER_ID", m_ter[size_t(b)].ID);
            q.Open();
            const int r = q.Eof() ? 0 : outInt(&q, QStringLiteral("INFO"));
            q.Close();
            return r;
        });
        // The local rows are swapped after the database confirms with 1. No result row gives 0 and
        // leaves both rows where they are.
        if (info == 1)
            std::swap(m_ter[size_t(a)], m_ter[size_t(b)]);
    };
    if (up) {
        // Walking from the top moves a block as a whole. With A B C D and B, C selected: B changes
        // with A (B A C D), then C changes with A (B C A D).
        for (int row = 0; row < n; ++row) {
            if (!ids.contains(m_ter[size_t(row)].ID))
                continue;
            // A selected first row ends the walk before any exchange, so a selection touching the
            // top does not move at all.
            if (row == 0)
                break;
            exchange(row - 1, row);
        }
    } else {
        // Downwards the walk starts at the bottom: with B, C selected, C passes D first and then B
        // does, giving A D B C. Starting at the top would meet the same row again after each
        // exchange and carry it to the end.
        for (int row = n - 1; row >= 0; --row) {
            if (!ids.contains(m_ter[size_t(row)].ID))
                continue;
            if (row == n - 1)
                break;
            exchange(row, row + 1);
        }
    }
    AkcRefreshExecute();
    // The refresh has dropped the selection; restoring it lets the operator press the same button
    // repeatedly.
    SelectTerminalRows(ids);
}

// Marks rows by id and expects the tree to match m_ter, as it does right after a refresh. It does
// not set a current row, so the name field is not filled by it.
void TFormSendPrdToDade::SelectTerminalRows(const QList<int> &ids)
{
    TreeViewTer->clearSelection();
    for (size_t row = 0; row < m_ter.size(); ++row)
        if (ids.contains(m_ter[row].ID))
            TreeViewTer->topLevelItem(int(row))->setSelected(true);
}

void TFormSendPrdToDade::AkcSendExecute()
{
    if (!m_options)
        return;
    // One active terminal that does not answer stops the sending to all of them, before the
    // question is asked. Inactive terminals are not checked.
    for (auto &t : m_options->Terminals)
        if (t && t->Config->Active && !t->IsAnswering()) {
            Warn(strtxtTerNoConnectWithLCD);
            return;
        }
    if (!Ask(strtxtTerUpdateOrNot))
        return;
    // Disabling the close action also makes Esc ineffective during sending, through keyPressEvent.
    const std::initializer_list<QAction *> busy = {AkcPRefresh, AkcRefresh, AkcUp,    AkcDown,
                                                   AkcChangeName, AkcSend, AkcClose, actAutoNum};
    EnableActions(busy, false);
    QString message;
    // The callback receives a step count and opens the progress window over this one.
    const bool sent = SendTerminalLists(*m_options, message, [this](int steps) { ShowSendDataWindow(this, steps); });
    EnableActions(busy, true);
    // The line above enables every action in the list, so the rule by terminal kind from the
    // constructor is applied again.
    AkcSend->setEnabled(m_kind == 2 || m_kind == 3);
    // A failure without a message ends quietly.
    if (!sent && !message.isEmpty())
        Warn(message);
}
