/*
 * Lists store names matching a search text and returns the chosen ones through a list owned by the
 * caller. Typing restarts a short timer, whose timeout calls Search to refill the table;
 * AkcOkExecute copies the selection into the caller's list and accepts. The current row and the
 * selected rows are kept apart throughout: the current row counts only when nothing is selected.
 * An event filter on the search field and the table handles the arrows and Enter.
 */
#include "stock/store/frmStockChoose.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/widgets/vykUtilsWidgets.h"
#include "stock/store/modStore.h"

QPointer<TFormStockChoose> FormStockChoose;

// Result may be null, in which case OK merely accepts. Otherwise it must live as long as the
// dialog. It is written only on OK, so cancelling leaves the caller's earlier choice intact.
TFormStockChoose::TFormStockChoose(QWidget *Owner, QList<TSimpleItem> *Result) : QDialog(Owner), m_result(Result)
{
    FormStockChoose = this;
    setObjectName(QStringLiteral("FormStockChoose"));
    setWindowTitle(QStringLiteral("Magazyn"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Wybierz magazyny z listy"), this));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Szukaj"), this));
    EdtSearch = new QLineEdit(this);
    EdtSearch->setObjectName(QStringLiteral("EdtSearch"));
    EdtSearch->installEventFilter(this);
    row->addWidget(EdtSearch, 1);
    lay->addLayout(row);
    DBGrid = new QTableWidget(0, 1, this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setHorizontalHeaderLabels({QStringLiteral("Nazwa")});
    DBGrid->setColumnWidth(0, 400);
    DBGrid->horizontalHeader()->setStretchLastSection(true);
    DBGrid->verticalHeader()->hide();
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::MultiSelection);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->installEventFilter(this);
    lay->addWidget(DBGrid, 1);
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    TimerSearch = new QTimer(this);
    TimerSearch->setInterval(300);
    TimerSearch->setSingleShot(true);
    connect(TimerSearch, &QTimer::timeout, this, [this] { Search(m_searchText); });
    // Each change restarts the single-shot timer, so a quickly typed word costs one query, made
    // with the text as it stands when the timer fires.
    connect(EdtSearch, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_searchText = t.trimmed();
        TimerSearch->start();
    });
    connect(BtnOk, &QPushButton::clicked, this, [this] { AkcOkExecute(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid, &QTableWidget::cellDoubleClicked, this, [this] { AkcOkExecute(); });
    InstallFocusColoring(this);
    resize(480, 420);
    // The empty text fills the list before the dialog is shown. It runs last because Search needs
    // the table built above.
    Search(QString());
}

TFormStockChoose::~TFormStockChoose()
{
    if (FormStockChoose == this)
        FormStockChoose = nullptr;
}

void TFormStockChoose::Search(const QString &Text)
{
    QList<TSimpleItem> rows;
    if (!ModuleStore || !ModuleStore->SearchStoreNames(Text, rows))
        return; // an error keeps what was listed
    // The selection does not survive a new search: OK can return only stores from the list now
    // shown.
    DBGrid->clearSelection();
    DBGrid->setRowCount(0);
    DBGrid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        auto *item = new QTableWidgetItem(rows[i].Name);
        item->setData(Qt::UserRole, rows[i].Id);
        DBGrid->setItem(i, 0, item);
    }
    // NoUpdate makes the first row current without selecting it. If it were selected, OK would
    // return it along with the rows the operator picks.
    if (!rows.isEmpty())
        DBGrid->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
}

void TFormStockChoose::AkcOkExecute()
{
    if (DBGrid->rowCount() == 0)
        return;
    // The old content is replaced, not added to.
    if (m_result) {
        m_result->clear();
        auto add = [this](int row) {
            const QTableWidgetItem *i = DBGrid->item(row, 0);
            if (!i)
                return;
            TSimpleItem s;
            s.Id = i->data(Qt::UserRole).toInt();
            s.Name = i->text();
            m_result->append(s);
        };
        // The selection model keeps the order in which the rows were selected.
        const QModelIndexList selected = DBGrid->selectionModel()->selectedRows();
        // With nothing selected the current row stands in; add skips a row that has no item.
        if (selected.isEmpty())
            add(DBGrid->currentRow());
        for (const QModelIndex &i : selected)
            add(i.row());
    }
    accept();
}

bool TFormStockChoose::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (Watched == EdtSearch && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            const int rows = DBGrid->rowCount();
            if (rows > 0) {
                // The step stays within the list: with 5 rows, Down on row 4 stays on 4 and Up on
                // row 0 stays on 0. NoUpdate again leaves the selection alone.
                const int to = std::clamp(DBGrid->currentRow() + (key == Qt::Key_Down ? 1 : -1), 0, rows - 1);
                DBGrid->setCurrentCell(to, 0, QItemSelectionModel::NoUpdate);
            }
            SafeSetFocus(DBGrid);
            return true;
        }
        // Enter is consumed in the search field too, where it does nothing; passed on, it could
        // press one of the dialog's buttons and close the window in mid-search.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (Watched == DBGrid)
                AkcOkExecute();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}
