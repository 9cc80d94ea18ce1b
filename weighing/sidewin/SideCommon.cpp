/*
 * Gives the side windows their message functions, user-right checks and plate typing rules, and
 * binds a table view and a search edit to a dataset. A row change in the view sets the dataset's
 * record number, and a scroll of the dataset selects the matching view row. Both directions share
 * one flag, so that neither answers the change it has just received. The search edit hands its
 * text on after a pause and sends Up and Down to the grid.
 */
#include "weighing/sidewin/SideCommon.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QValidator>

#include "core/widgets/frmAccessRights.h"
#include "core/modUser.h"
#include "core/vykDbModel.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/vykWeightClasses.h"

namespace sidewin {

// Returns a reference to one shared set, so a handler replaced here takes effect for every later
// Warn, Error and Ask.
TSideMessages &Messages()
{
    static TSideMessages m{
        [](const QString &t) { ShowWarning(t, QApplication::applicationName()); },
        [](const QString &t) { ShowError(t); },
        [](const QString &t) { return AskYesNo(t); },
    };
    return m;
}

void Warn(const QString &Text)
{
    if (Messages().Warn)
        Messages().Warn(Text);
}

void Error(const QString &Text)
{
    if (Messages().Error)
        Messages().Error(Text);
}

// A missing handler counts as No, so a caller never goes ahead without an answer.
bool Ask(const QString &Text) { return Messages().Ask && Messages().Ask(Text); }

bool UserHasRight(int Category, int RightType)
{
    if (!CurrentUser)
        return false;
    if (CurrentUser->Level == 0 || CurrentUser->Level == 1)
        return true;
    // The rights are loaded anew on each call, so a change in what is stored counts from the next
    // check on.
    TUserAccessRight rights;
    rights.UserId = CurrentUser->Id;
    rights.Load(nullptr);
    return rights.HasRight(Category, RightType);
}

bool CustomerDetailsRestrictedForUser()
{
    // Levels 0 and 1 must leave here: UserHasRight answers true for them on any right, and this
    // right hides something instead of granting it.
    if (!CurrentUser || CurrentUser->Level <= 1)
        return false;
    return UserHasRight(RightCategoryCustomers, 13);
}

namespace {

// Corrects the text in place and accepts every result, so typing or pasting is adjusted, not
// refused.
class TPlateValidator : public QValidator
{
public:
    TPlateValidator(QObject *parent, bool upper, bool noSpaces) : QValidator(parent), m_upper(upper), m_noSpaces(noSpaces) {}
    State validate(QString &input, int &pos) const override
    {
        if (m_noSpaces && input.contains(QLatin1Char(' '))) {
            // Blanks left of the cursor are counted before they are removed, so that the cursor
            // stays behind the same character. With "AB 12" and the cursor at 3, one blank is
            // counted, the text becomes "AB12" and the cursor moves to 2.
            const int before = input.left(pos).count(QLatin1Char(' '));
            input.remove(QLatin1Char(' '));
            pos -= before;
        }
        if (m_upper)
            input = input.toUpper();
        return Acceptable;
    }

private:
    bool m_upper;
    bool m_noSpaces;
};

// The selected row in bold white on the highlight colour.
class TBoldSelection : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_Selected) {
            option->font.setBold(true);
            option->palette.setColor(QPalette::HighlightedText, Qt::white);
        }
    }
};

// A mass column: the station's unit and mass format (whole kilograms, decimals only
// for a fraction; tonnes with their decimals) instead of the column's stored decimals;
// with no settings, the kilograms as stored without trailing zero decimals.
class TMassColumn : public TBoldSelection
{
public:
    TMassColumn(const TWeightOpt *Options, QObject *Parent) : TBoldSelection(Parent), m_options(Options) {}
    QString displayText(const QVariant &Value, const QLocale &Locale) const override
    {
        // Text that is no number, such as that of a NULL field, keeps the default display.
        const std::optional<TDecimal> kg = TDecimal::Parse(Value.toString());
        if (!kg)
            return TBoldSelection::displayText(Value, Locale);
        return m_options ? m_options->FormatMass(-1, *kg) : kg->Normalized().Format(kg->Normalized().Decimals());
    }

private:
    // Not owned, and read at each painting, so the options must outlive the view's delegates.
    const TWeightOpt *m_options;
};

} // namespace

void SetUpPlateEdit(QLineEdit *Edit, const TWeightOpt *Options, int MaxLength, bool UpperCase)
{
    Edit->setMaxLength(MaxLength);
    Edit->setValidator(new TPlateValidator(Edit, UpperCase, Options && Options->CarNbrNoSpaces));
}

// ---------------------------------------------------------------------------

void TSideGrid::ShowMasses(const QStringList &Fields, const TWeightOpt *Options)
{
    // A field's place in m_fields is its column number. Fields the grid doesn't show are skipped.
    // A column's delegate replaces the view's general one, which is why TMassColumn inherits the
    // bold selection.
    for (const QString &f : Fields) {
        const int column = m_fields.indexOf(f);
        if (column >= 0)
            m_view->setItemDelegateForColumn(column, new TMassColumn(Options, m_view));
    }
}

TSideGrid::TSideGrid(QTableView *View, TDbDataSet *DataSet, const QStringList &Fields, const QStringList &Captions,
                     QObject *Parent)
    : QObject(Parent ? Parent : View), m_view(View), m_model(new TDbGridModel(this))
{
    m_fields = Fields;
    m_model->SetColumns(Fields, Captions);
    // Must come before selectionModel() is used below, because setModel gives the view a new
    // selection model.
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->verticalHeader()->setDefaultSectionSize(18);
    m_view->verticalHeader()->hide();
    m_view->setItemDelegate(new TBoldSelection(m_view));
    m_view->installEventFilter(this);
    connect(m_view, &QTableView::doubleClicked, this, [this] { Q_EMIT Activated(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, &TSideGrid::Sync);
    // View to dataset: view rows count from 0 and record numbers from 1. While m_syncing is set,
    // the scroll signal this causes finds Sync closed. A database error is caught here, so the
    // flag is still cleared.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &c) {
        if (!m_syncing && c.isValid() && m_ds && m_ds->Active()) {
            m_syncing = true;
            try {
                m_ds->SetRecNo(c.row() + 1);
            } catch (const EDatabaseError &) {
            }
            m_syncing = false;
        }
    });
    SetDataSet(DataSet);
}

void TSideGrid::SetDataSet(TDbDataSet *DataSet)
{
    // Without this, a dataset no longer shown would go on triggering Sync.
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = DataSet;
    m_model->SetDataSet(DataSet);
    if (DataSet)
        connect(DataSet, &TDbDataSet::AfterScroll, this, &TSideGrid::Sync);
    Sync();
}

bool TSideGrid::IsEmpty() const { return !m_ds || !m_ds->Active() || m_ds->IsEmpty(); }

int TSideGrid::CurrentRow() const
{
    // Past the last record there is no current row, even though the dataset has rows.
    if (IsEmpty() || m_ds->Eof())
        return -1;
    return m_ds->RecNo() - 1;
}

TDbValue TSideGrid::Value(int Row, const QString &Field) const
{
    if (!m_ds || !m_ds->Active() || Row < 0 || Row >= m_ds->RecordCount())
        return TDbValue();
    const int f = m_ds->FieldIndex(Field);
    return f < 0 ? TDbValue() : m_ds->RowValue(Row, f);
}

TDbValue TSideGrid::Current(const QString &Field) const { return Value(CurrentRow(), Field); }

int TSideGrid::CurrentInt(const QString &Field) const
{
    const TDbValue v = Current(Field);
    return v.IsNull() ? 0 : v.AsInteger();
}

QString TSideGrid::CurrentText(const QString &Field) const { return Current(Field).AsString(); }

// Any value other than 0 and 2 is a relative step from the current record.
void TSideGrid::Move(int How)
{
    if (IsEmpty())
        return;
    try {
        if (How == 0) {
            m_ds->First();
        } else if (How == 2) {
            // Fetches the remaining rows first, so that RecordCount gives the number of the true
            // last record.
            m_ds->FetchAll();
            m_ds->SetRecNo(m_ds->RecordCount());
        } else {
            // Steps are held within the list. From record 1, -1 would give 0 and is raised to 1;
            // from record 5 of 5, +1 asks for 6, and if that ends in Eof the cursor returns to 5.
            const int want = qMax(1, m_ds->RecNo() + How);
            m_ds->SetRecNo(want);
            if (m_ds->Eof() && m_ds->RecordCount() > 0)
                m_ds->SetRecNo(m_ds->RecordCount());
        }
    } catch (const EDatabaseError &) {
    }
    Sync();
}

void TSideGrid::Sync()
{
    if (m_syncing)
        return;
    const int row = CurrentRow();
    // With no current row, or one the model doesn't hold, the view keeps its selection.
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Keeps the currentRowChanged handler from writing the same row back to the dataset.
    m_syncing = true;
    const QModelIndex idx = m_model->index(row, 0);
    m_view->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
}

QList<int> TSideGrid::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &i : m_view->selectionModel()->selectedRows())
        rows << i.row();
    // The selection model promises no row order, so the rows are sorted from top to bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool TSideGrid::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == m_view && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!IsEmpty())
                Q_EMIT Activated();
            // Enter is consumed even on an empty grid, so it can't go on to a dialog's default
            // button.
            return true;
        }
    }
    return QObject::eventFilter(Watched, Event);
}

// ---------------------------------------------------------------------------

TSearchBox::TSearchBox(QLineEdit *Edit, TSideGrid *Grid, QObject *Parent)
    : QObject(Parent ? Parent : Edit), m_edit(Edit), m_grid(Grid), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(300);
    connect(m_timer, &QTimer::timeout, this, &TSearchBox::Fire);
    connect(Edit, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_timer->stop();
        // Text is set at once and only the search waits, so an early call of Fire already uses the
        // newest text.
        Text = t.trimmed();
        m_timer->start();
    });
    Edit->installEventFilter(this);
}

void TSearchBox::Fire()
{
    // When Fire is called directly, this cancels the pending timeout, which would otherwise run
    // the same search again.
    m_timer->stop();
    if (Search)
        Search(Text);
}

bool TSearchBox::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == m_edit && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        // With a grid attached, both keys are consumed even if it is empty; without one they go on
        // to the edit.
        if (m_grid && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            if (!m_grid->IsEmpty()) {
                SafeSetFocus(m_grid->View());
                m_grid->Move(key == Qt::Key_Down ? 1 : -1);
            }
            return true;
        }
    }
    return QObject::eventFilter(Watched, Event);
}

QString FirstPictureIn(const QString &Folder)
{
    if (Folder.isEmpty())
        return QString();
    QString name;
    // Tries twelve names, each one digit longer, and a gap doesn't end the search: if only
    // "111.jpg" exists, the third pass returns it.
    for (int i = 0; i < 12; ++i) {
        name += QLatin1Char('1');
        const QString path = Folder + QLatin1Char('/') + name + QStringLiteral(".jpg");
        if (QFileInfo::exists(path))
            return path;
    }
    return QString();
}

} // namespace sidewin
