/*
 * Translates between a table's header and named values in a form storage. Saving asks the header
 * which field and width each visible position has. Restoring moves sections and resizes them, one
 * value per call, and relies on the storage delivering the values in the order they were added. If
 * the header has no columns at construction, the values are added at its first section count above
 * zero.
 */
#include "core/widgets/GridSaveColumnHelper.h"

#include <QHeaderView>

#include "core/widgets/FormStorage.h"
#include "core/vykFieldRoles.h"

namespace {

const QString kField = QStringLiteral("_ColumnField_");
const QString kWidth = QStringLiteral("_ColumnWidth_");

} // namespace

TGridSaveColumnHelper::TGridSaveColumnHelper(QTableView *Grid_, TFormStorage *Storage_) : Grid(Grid_), Storage(Storage_)
{
    if (!Grid || !Storage)
        return;
    QHeaderView *header = Grid->horizontalHeader();
    if (header->count() > 0) {
        AddValues(header->count());
        return;
    }
    // A grid whose data set gives its columns only when it opens: the values follow
    // its first columns, and a window already shown restores them at once.
    m_waitForColumns = QObject::connect(header, &QHeaderView::sectionCountChanged, header, [this](int, int Count) {
        if (Count <= 0 || !Storage)
            return;
        // Only the first columns count; staying connected would add a second set of values at the
        // next change. A window not yet shown needs nothing more, as its first show restores these
        // values with the others.
        QObject::disconnect(m_waitForColumns);
        AddValues(Count);
        // After the header has laid its new sections out.
        if (Storage->IsRestored())
            QMetaObject::invokeMethod(
                Grid, [this] {
                    if (Storage)
                        Storage->RestoreValues(m_values);
                },
                Qt::QueuedConnection);
    });
}

// A grid "Grid1" with two columns adds Grid1_ColumnField_1, Grid1_ColumnField_2,
// Grid1_ColumnWidth_1 and Grid1_ColumnWidth_2. Widths belong to positions, so applying one before
// the moves are done would size the wrong column.
void TGridSaveColumnHelper::AddValues(int Count)
{
    const QString name = Grid->objectName();
    auto save = [this](TStoredValue &v, QString &t) { SaveValue(v, t); };
    auto restore = [this](TStoredValue &v, const QString &t) { RestoreValue(v, t); };
    for (int n = 1; n <= Count; ++n)
        m_values.push_back(Storage->AddStoredValue(name + kField + QString::number(n), QString(), save, restore));
    for (int n = 1; n <= Count; ++n)
        m_values.push_back(Storage->AddStoredValue(name + kWidth + QString::number(n), QStringLiteral("0"), save, restore));
}

// Position is the place on screen, which the header maps to the model's column number. A position
// outside the header gives an empty name.
QString TGridSaveColumnHelper::FieldAt(int Position) const
{
    QHeaderView *header = Grid->horizontalHeader();
    const int logical = header->logicalIndex(Position);
    return logical < 0 ? QString() : ModelFieldName(Grid->model(), logical);
}

// If the grid now has fewer columns than when the values were added, the surplus values keep their
// old text.
void TGridSaveColumnHelper::SaveValue(TStoredValue &Value, QString &Text)
{
    if (!Grid)
        return;
    const QString name = Grid->objectName();
    QHeaderView *header = Grid->horizontalHeader();
    bool ok = false;
    if (Value.Name.startsWith(name + kField)) {
        const int n = Value.Name.mid(name.size() + kField.size()).toInt(&ok);
        if (ok && n >= 1 && n <= header->count())
            Text = FieldAt(n - 1);
    } else if (Value.Name.startsWith(name + kWidth)) {
        const int n = Value.Name.mid(name.size() + kWidth.size()).toInt(&ok);
        if (ok && n >= 1 && n <= header->count())
            Text = QString::number(header->sectionSize(header->logicalIndex(n - 1)));
    }
}

void TGridSaveColumnHelper::RestoreValue(TStoredValue &Value, const QString &Text)
{
    if (!Grid)
        return;
    const QString name = Grid->objectName();
    QHeaderView *header = Grid->horizontalHeader();
    int target = -1;
    for (int i = 0; i < header->count(); ++i) {
        try {
            // The search starts at the target position, so columns already placed to its left stay
            // put. With columns A, B, C and saved order C, A, B, the first value finds C at 2 and
            // moves it to 0, giving C, A, B; the next finds A already at 1.
            if (target < 0 && Value.Name == name + kField + QString::number(i + 1) && !Text.isEmpty())
                target = i;
            if (target >= 0) {
                if (FieldAt(i).toUpper() == Text.toUpper()) {
                    header->moveSection(i, target);
                    return;
                }
            } else if (Value.Name == name + kWidth + QString::number(i + 1)) {
                bool ok = false;
                const int width = Text.toInt(&ok);
                if (ok && width > 0) {
                    header->resizeSection(header->logicalIndex(i), width);
                    return;
                }
            }
        } catch (...) {
        }
    }
}

// Clears the callbacks, which capture this object. The values stay in the storage with their last
// text.
TGridSaveColumnHelper::~TGridSaveColumnHelper()
{
    QObject::disconnect(m_waitForColumns);
    if (!Storage)
        return;
    for (TStoredValue *v : m_values) {
        v->OnSave = nullptr;
        v->OnRestore = nullptr;
    }
}

TFormStorage *KeepListLayout(QWidget *Form, const QString &FileName, const QString &StoragePath,
                             TPlacementKind Placement, std::initializer_list<QTableView *> Grids,
                             const QString &DefaultSection)
{
    auto *storage = new TFormStorage(Form);
    storage->AppStoragePath = StoragePath;
    storage->DefaultSection = DefaultSection;
    storage->Placement = Placement;
    for (QTableView *grid : Grids)
        storage->KeepGridColumns(grid);
    storage->SetWindowFileName(FileName);
    return storage;
}
