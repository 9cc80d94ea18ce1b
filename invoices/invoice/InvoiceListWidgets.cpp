/*
 * Assembles the controls shared by the invoice list and criteria windows and moves through or
 * exports their grids. The builders only create and arrange; the caller supplies a grid's model
 * and places the returned rows in its own layout. Moving and exporting act on the model set at
 * that moment, do nothing without one, and first fetch a lazily loaded model to its end where the
 * whole list matters.
 */
#include "invoices/invoice/InvoiceListWidgets.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

#include "core/vykPlatform.h"
#include "core/widgets/frmWizard.h"
#include "core/widgets/vykUtilsWidgets.h"

namespace invlist {

QAction *MakeAction(QObject *Parent, const char *Name, const char *Caption, const char *Hint)
{
    auto *a = new QAction(QString::fromUtf8(Caption), Parent);
    a->setObjectName(QString::fromLatin1(Name));
    a->setToolTip(QString::fromUtf8(Hint ? Hint : Caption));
    return a;
}

QTableView *MakeGrid(QWidget *Parent, const char *Name)
{
    auto *g = new QTableView(Parent);
    g->setObjectName(QString::fromLatin1(Name));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setItemDelegate(new TBoldSelectionDelegate(g));
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    return g;
}

// Each button takes its text, tip and enabled state from its action, so disabling the action is
// enough to block the button.
QHBoxLayout *PickerRow(QWidget *Parent, QLineEdit *Edit, std::initializer_list<QAction *> Actions)
{
    auto *row = new QHBoxLayout;
    row->addWidget(Edit, 1);
    for (QAction *a : Actions) {
        auto *b = new QToolButton(Parent);
        b->setDefaultAction(a);
        row->addWidget(b);
    }
    return row;
}

QHBoxLayout *DateRangeRow(QWidget *Parent, QDateEdit *From, QDateEdit *To)
{
    auto *row = new QHBoxLayout;
    row->addWidget(From);
    row->addWidget(new QLabel(QStringLiteral("-"), Parent));
    row->addWidget(To);
    row->addStretch();
    return row;
}

void SetUpDateEdits(std::initializer_list<QDateEdit *> Edits)
{
    for (QDateEdit *d : Edits) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(FormatSettings().ShortDateFormat);
    }
}

void MoveGridRow(QTableView *Grid, int Delta)
{
    QAbstractItemModel *m = Grid->model();
    if (!m)
        return;
    // A lazy model counts only the rows fetched so far, and a far jump would be clamped to the
    // last of those. A step of one row, or any move upwards, skips the loading.
    if (Delta > 1)
        while (m->canFetchMore(QModelIndex()))
            m->fetchMore(QModelIndex());
    if (m->rowCount() == 0)
        return;
    const QModelIndex current = Grid->currentIndex();
    // With 10 rows and no current row, Delta 1 gives row 0 and Delta 5 row 4; from row 8, Delta 5
    // gives 13, clamped to 9.
    const int row = std::clamp(current.isValid() ? current.row() + Delta : (Delta < 0 ? 0 : Delta - 1), 0,
                               m->rowCount() - 1);
    Grid->setCurrentIndex(m->index(row, 0));
}

void ExportGrid(QWidget *Owner, QTableView *Grid)
{
    QAbstractItemModel *m = Grid->model();
    if (!m)
        return;
    // The file holds the whole list, not only the rows the grid has shown.
    while (m->canFetchMore(QModelIndex()))
        m->fetchMore(QModelIndex());
    Grid->setEnabled(false);
    auto *wizard = new TFormWizard(Owner, m);
    wizard->exec();
    Grid->setEnabled(true);
}

const QStringList &MonthNames()
{
    // Index 0 is January, so a month number from 1 to 12 needs 1 taken off.
    static const QStringList names{
        QStringLiteral("styczeń"), QStringLiteral("luty"),     QStringLiteral("marzec"),   QStringLiteral("kwiecień"),
        QStringLiteral("maj"),     QStringLiteral("czerwiec"), QStringLiteral("lipiec"),   QStringLiteral("sierpień"),
        QStringLiteral("wrzesień"), QStringLiteral("październik"), QStringLiteral("listopad"), QStringLiteral("grudzień")};
    return names;
}

} // namespace invlist
