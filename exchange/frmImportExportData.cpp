/*
 * Shows the rows of an import manager in a grid and lets the user choose rows, columns and the
 * duplicate rule before the import. The manager holds the data; the model keeps only a column
 * count and reads Items on each request, so a change in the manager must be followed by Rebuild or
 * Repaint. The list beside the grid has one entry per column at the same position: its check marks
 * set Selected, and the two move buttons swap the mapping. After the import the grid is repainted,
 * and each row shows its status picture and error text.
 */
#include "exchange/frmImportExportData.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/frmProgress.h"
#include "exchange/cImportExport.h"

// Points to the window built last; the destructor clears it only when it still points to the
// window being destroyed.
TFormImportExportData *FormImportExportData = nullptr;

QIcon ImportStatusPicture(const QColor &colour, const QString &sign)
{
    QPixmap pm(16, 16);
    // A new pixmap has undefined contents, so it is cleared before the circle is drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour.darker(140));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(Qt::white);
    QFont f = p.font();
    // Sized in pixels, so the sign fits the 16-pixel picture whatever the screen's resolution.
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, sign);
    return QIcon(pm);
}

// The position in the list is the status number, so entries must not be reordered or removed. The
// pictures are drawn on the first call, which needs a running QApplication, and are shared by all
// models afterwards.
const QVector<QIcon> &TImportDataModel::StatusPictures()
{
    // 1 added, 2 duplicate, 3 no name, 5 failed; the others for statuses a procedure may add.
    static const QVector<QIcon> pictures = {
        ImportStatusPicture(QColor(0x70, 0x70, 0x70), QStringLiteral("0")),
        ImportStatusPicture(QColor(0x2e, 0x8b, 0x3a), QStringLiteral("+")),
        ImportStatusPicture(QColor(0xd0, 0x9a, 0x00), QStringLiteral("=")),
        ImportStatusPicture(QColor(0xe0, 0x70, 0x10), QStringLiteral("!")),
        ImportStatusPicture(QColor(0x20, 0x60, 0xb0), QStringLiteral("i")),
        ImportStatusPicture(QColor(0xc0, 0x20, 0x20), QStringLiteral("x")),
        ImportStatusPicture(QColor(0x80, 0x30, 0xa0), QStringLiteral("6")),
        ImportStatusPicture(QColor(0x30, 0x90, 0x90), QStringLiteral("7")),
    };
    return pictures;
}

TImportDataModel::TImportDataModel(TImportExportManager *Manager, QObject *Parent)
    : QAbstractTableModel(Parent), m_manager(Manager)
{
    // Held rather than asked for each time, so the views see one width until Rebuild announces
    // another.
    m_columns = m_manager ? m_manager->GetMaxColumnCount() : 0;
}

int TImportDataModel::rowCount(const QModelIndex &Parent) const
{
    // A table has no child rows, so a valid parent gives 0; the same holds for the columns.
    return Parent.isValid() || !m_manager ? 0 : int(m_manager->Items.size());
}

int TImportDataModel::columnCount(const QModelIndex &Parent) const
{
    return Parent.isValid() ? 0 : m_columns;
}

QVariant TImportDataModel::data(const QModelIndex &Index, int Role) const
{
    if (!Index.isValid() || !m_manager || Index.row() >= m_manager->Items.size())
        return {};
    const TImportExportItem &item = m_manager->Items[Index.row()];
    const int c = Index.column();
    // Rows may be shorter than the grid; their missing cells are shown empty.
    const bool has = c < item.Columns.size();
    switch (Role) {
    case Qt::DisplayRole:
        return has ? item.Columns[c].Value : QString();
    case Qt::CheckStateRole:
        // Only the first column carries the check box, which stands for the whole row.
        if (c == 0)
            return item.Checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole:
        // Status -1 has no picture, and neither has a status above 7.
        if (c == 0 && item.Status >= 0 && item.Status < StatusPictures().size())
            return StatusPictures()[item.Status];
        return {};
    case Qt::ToolTipRole:
        // The message of a failed row appears over every cell of it.
        if (!item.ErrorText.isEmpty())
            return item.ErrorText;
        return {};
    case Qt::ForegroundRole:
        if (has && !item.Columns[c].Selected)
            return QColor(Qt::red);
        return {};
    case Qt::BackgroundRole:
        // The first row's flag decides for the whole column, so a deselected column is grey even
        // in rows too short to have that cell. The red text above goes by the row's own cell.
        if (!m_manager->Items.isEmpty() && c < m_manager->Items.first().Columns.size() &&
            !m_manager->Items.first().Columns[c].Selected)
            return QColor(0xc0, 0xc0, 0xc0);
        return {};
    default:
        return {};
    }
}

bool TImportDataModel::setData(const QModelIndex &Index, const QVariant &Value, int Role)
{
    // The check box is all that can be changed here; cell values are read-only in the preview.
    if (!Index.isValid() || Index.column() != 0 || Role != Qt::CheckStateRole || !m_manager)
        return false;
    m_manager->Items[Index.row()].Checked = Value.toInt() == Qt::Checked;
    Q_EMIT dataChanged(Index, Index, {Qt::CheckStateRole});
    return true;
}

QVariant TImportDataModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    if (Role != Qt::DisplayRole || !m_manager)
        return {};
    // The header shows the target column mapped to the position, not a title from the file; an
    // unmapped column has an empty header.
    if (Orientation == Qt::Horizontal)
        return m_manager->GetColumnCaption(Section);
    // Counts the rows kept from 1. Skipped header and blank lines are not among them, so the
    // number can differ from the file's line.
    return Section + 1;
}

Qt::ItemFlags TImportDataModel::flags(const QModelIndex &Index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (Index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void TImportDataModel::Rebuild()
{
    // Needed when the number of rows or columns has changed. The new count is set inside the
    // reset, so no view asks with the old size; selection and current cell are lost.
    beginResetModel();
    m_columns = m_manager ? m_manager->GetMaxColumnCount() : 0;
    endResetModel();
}

void TImportDataModel::Repaint()
{
    // For changed contents at the same size; selection and scrolling stay. The check avoids
    // building an index for row or column -1 in an empty grid.
    if (rowCount() > 0 && m_columns > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, m_columns - 1));
    // Views do not refresh headers on dataChanged, so captions swapped by a move need this signal
    // of their own.
    if (m_columns > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

TFormImportExportData::TFormImportExportData(QWidget *Owner, TImportExportManager *Manager)
    : QDialog(Owner), m_manager(Manager)
{
    setObjectName(QStringLiteral("FormImportExportData"));
    setWindowTitle(QStringLiteral("Podgląd danych"));
    FormImportExportData = this;

    // A null manager gives a title without a name and an empty grid.
    LblInfoForm = new QLabel(FormatText(strtxtImportTitle, {Manager ? Manager->SourceName : QString()}), this);
    LblInfoForm->setObjectName(QStringLiteral("LblInfoForm"));
    QFont bold = LblInfoForm->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    LblInfoForm->setFont(bold);

    Model = new TImportDataModel(Manager, this);
    vstData = new QTableView(this);
    vstData->setObjectName(QStringLiteral("vstData"));
    vstData->setModel(Model);
    vstData->setSelectionBehavior(QAbstractItemView::SelectRows);
    vstData->setShowGrid(true);
    vstData->verticalHeader()->setDefaultSectionSize(vstData->fontMetrics().height() + 6);

    lvColumnList = new QListWidget(this);
    lvColumnList->setObjectName(QStringLiteral("lvColumnList"));
    lvColumnList->setMaximumWidth(220);
    auto *listTitle = new QLabel(QStringLiteral("Lista kolumn"), this);

    QStyle *st = style();
    actMoveUp = new QAction(st->standardIcon(QStyle::SP_ArrowUp), QStringLiteral("Przesuń kolumnę w górę"), this);
    actMoveUp->setObjectName(QStringLiteral("actMoveUp"));
    actMoveDown = new QAction(st->standardIcon(QStyle::SP_ArrowDown), QStringLiteral("Przesuń kolumnę w dół"), this);
    actMoveDown->setObjectName(QStringLiteral("actMoveDown"));
    actImport = new QAction(st->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Importuj dane"), this);
    actImport->setObjectName(QStringLiteral("actImport"));
    actClose = new QAction(st->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Zamknij"), this);
    actClose->setObjectName(QStringLiteral("actClose"));
    actClose->setShortcut(QKeySequence(Qt::Key_Escape));
    // Makes Escape work wherever the focus is in the window.
    addAction(actClose);
    connect(actMoveUp, &QAction::triggered, this, &TFormImportExportData::actMoveUpExecute);
    connect(actMoveDown, &QAction::triggered, this, &TFormImportExportData::actMoveDownExecute);
    connect(actImport, &QAction::triggered, this, &TFormImportExportData::actImportExecute);
    connect(actClose, &QAction::triggered, this, &TFormImportExportData::actCloseExecute);

    btnMoveLeft = new QToolButton(this);
    btnMoveLeft->setObjectName(QStringLiteral("btnMoveLeft"));
    btnMoveLeft->setDefaultAction(actMoveUp);
    btnMoveRight = new QToolButton(this);
    btnMoveRight->setObjectName(QStringLiteral("btnMoveRight"));
    btnMoveRight->setDefaultAction(actMoveDown);

    auto *rules = new QGroupBox(this);
    rules->setObjectName(QStringLiteral("gbDuplicates"));
    // The three buttons share the group box as parent, which lets Qt keep exactly one of them
    // checked.
    rbCheckNo = new QRadioButton(QStringLiteral("Nie sprawdzaj duplikatów"), rules);
    rbCheckNo->setObjectName(QStringLiteral("rbCheckNo"));
    rbCheckName = new QRadioButton(QStringLiteral("Sprawdzaj duplikaty po nazwie"), rules);
    rbCheckName->setObjectName(QStringLiteral("rbCheckName"));
    rbCheckCodeName = new QRadioButton(QStringLiteral("Sprawdzaj duplikaty po nazwie i kodzie"), rules);
    rbCheckCodeName->setObjectName(QStringLiteral("rbCheckCodeName"));
    rbCheckName->setChecked(true);
    auto *rl = new QVBoxLayout(rules);
    rl->addWidget(rbCheckNo);
    rl->addWidget(rbCheckName);
    rl->addWidget(rbCheckCodeName);

    btnOk = new QPushButton(actImport->icon(), actImport->text(), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // Neither button is a default one, so Enter pressed in the grid or the list starts no import.
    btnOk->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, actImport, &QAction::trigger);
    btnCancel = new QPushButton(actClose->icon(), actClose->text(), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, actClose, &QAction::trigger);

    auto *moves = new QHBoxLayout;
    moves->addWidget(btnMoveLeft);
    moves->addWidget(btnMoveRight);
    moves->addStretch();
    auto *side = new QVBoxLayout;
    side->addWidget(listTitle);
    side->addWidget(lvColumnList, 1);
    side->addLayout(moves);
    auto *middle = new QHBoxLayout;
    middle->addWidget(vstData, 1);
    middle->addLayout(side);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(rules);
    bottom->addStretch();
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblInfoForm);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    resize(900, 560);

    // Filled before the signal is connected, as setting the check marks already emits itemChanged.
    FillGrid();
    connect(lvColumnList, &QListWidget::itemChanged, this, &TFormImportExportData::ColumnListItemChecked);
}

TFormImportExportData::~TFormImportExportData()
{
    if (FormImportExportData == this)
        FormImportExportData = nullptr;
}

void TFormImportExportData::FillGrid()
{
    // Painting is held back while columns are resized one by one, which would otherwise show as
    // flicker.
    vstData->setUpdatesEnabled(false);
    BuildColumns(true);
    vstData->setUpdatesEnabled(true);
}

void TFormImportExportData::BuildColumns(bool Full)
{
    const int n = m_manager ? m_manager->GetMaxColumnCount() : 0;
    // Texts and check marks set below emit itemChanged; the flag keeps ColumnListItemChecked from
    // taking them for the user's clicks.
    m_filling = true;
    if (Full) {
        lvColumnList->clear();
        Model->Rebuild();
        if (n > 0) {
            // With a viewport of 800 and four columns the share is 200, and the first column gets
            // 215 to leave room for its check box and picture. A column whose texts need 350 is
            // cut to 300. With 30 columns the share of 26 is raised to 40, and the grid scrolls.
            const int w = std::max(40, vstData->viewport()->width() / n);
            // An even share of the grid, or the column's texts when wider (up to 300).
            for (int i = 0; i < n; ++i) {
                vstData->resizeColumnToContents(i);
                vstData->setColumnWidth(i, std::max(i == 0 && n >= 2 ? w + 15 : w,
                                                    std::min(300, vstData->columnWidth(i) + 8)));
            }
            for (int i = 0; i < n; ++i) {
                auto *item = new QListWidgetItem(m_manager->GetColumnCaption(i), lvColumnList);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                // Cells are read with Selected true, so each entry starts checked to match.
                item->setCheckState(Qt::Checked);
            }
        }
    } else {
        // Only the captions change after a move. The check marks stay at their positions, as
        // Selected does in the manager.
        for (int i = 0; i < n; ++i)
            if (QListWidgetItem *item = lvColumnList->item(i))
                item->setText(m_manager->GetColumnCaption(i));
        Model->Repaint();
    }
    m_filling = false;
}

void TFormImportExportData::ColumnListItemChecked(QListWidgetItem *Item)
{
    if (m_filling || !Item)
        return;
    // The entry's row in the list is the column's index in the manager, so the list must never be
    // sorted or filtered.
    m_manager->SetColumnSelected(lvColumnList->row(Item), Item->checkState() == Qt::Checked);
    Model->Repaint();
}

void TFormImportExportData::actMoveUpExecute()
{
    const int i = lvColumnList->currentRow();
    // No entry is selected, so there is nothing to move.
    if (i < 0)
        return;
    if (i > 0) {
        m_manager->MoveColumnUp(i);
        BuildColumns(false);
        // The selection follows the moved caption: from row 2 it goes to row 1, and repeated
        // clicks carry the same field further up.
        lvColumnList->setCurrentRow(i - 1);
    } else {
        lvColumnList->setCurrentRow(0);
    }
    lvColumnList->scrollToItem(lvColumnList->currentItem());
}

void TFormImportExportData::actMoveDownExecute()
{
    const int i = lvColumnList->currentRow();
    // The last column has no lower neighbour to swap with.
    if (i < 0 || i + 1 >= Model->columnCount())
        return;
    m_manager->MoveColumnDown(i);
    BuildColumns(false);
    if (i + 1 < lvColumnList->count()) {
        lvColumnList->setCurrentRow(i + 1);
        lvColumnList->scrollToItem(lvColumnList->currentItem());
    }
}

int TFormImportExportData::DuplicateMode() const
{
    // The numbers are those ImportRows hands to the procedure: 0 no check, 1 by name, 2 by name
    // and code.
    if (rbCheckName->isChecked())
        return 1;
    if (rbCheckCodeName->isChecked())
        return 2;
    return 0;
}

void TFormImportExportData::actImportExecute()
{
    TFormProgress *progress = OpenProgressWindow(this, QString());
    // ImportRows counts unchecked rows too, so the maximum is the number of all rows.
    if (progress)
        progress->SetMax(int(m_manager->Items.size()));
    // Lets the progress window paint before the work begins. User input is held back, so a second
    // click cannot start another import inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The global pointer is checked on each call, because the progress window may not exist at
    // that moment.
    m_manager->OnImportProgress = [](int Rows) {
        if (FormProgress)
            FormProgress->SetPosition(Rows);
    };
    try {
        m_manager->ImportRows(DuplicateMode());
    } catch (...) {
        CloseProgressWindow();
        // The callback is removed on both ways out, so a later import run from elsewhere does not
        // report to this window's progress; the exception then goes on to the caller.
        m_manager->OnImportProgress = nullptr;
        throw;
    }
    CloseProgressWindow();
    m_manager->OnImportProgress = nullptr;
    // The import changes statuses and messages but not the size of the grid, so a repaint is
    // enough and the selection stays.
    Model->Repaint();
    btnCancel->setFocus();
}

void TFormImportExportData::actCloseExecute() { close(); }
