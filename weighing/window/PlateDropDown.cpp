/*
 * Lists the rows of a plate query in a frameless window below the plate edit and tells which row
 * the operator means. Fill copies the query into m_rows and the tree in the same order, so a tree
 * position is also the index of its record. m_moved records whether the operator went to a row or
 * merely typed, and ChosenRow decides by it.
 */
#include "weighing/window/PlateDropDown.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/vykDb.h"
#include "shell/vykWeightClasses.h"

TFormCmbCardNbr::TFormCmbCardNbr(QWidget *Owner)
    : QFrame(Owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) // the plate edit keeps the keys
{
    setObjectName(QStringLiteral("FormCmbCardNbr"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setFrameShape(QFrame::Box);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(1, 1, 1, 1);
    lvList = new QTreeWidget(this);
    lvList->setObjectName(QStringLiteral("lvList"));
    lvList->setRootIsDecorated(false);
    // The list takes no focus, so typing goes on in the plate edit while rows are clicked.
    lvList->setFocusPolicy(Qt::NoFocus);
    lvList->setHeaderLabels({QStringLiteral("Nr rejestracyjny"), QStringLiteral("Data wjazdu"),
                             QStringLiteral("Masa wjazdu"), QStringLiteral("Kontrahent"), QStringLiteral("Produkt"),
                             QStringLiteral("Nr naczepy")});
    lvList->header()->setStretchLastSection(true);
    lvList->installEventFilter(this);
    lay->addWidget(lvList);
    // The mark must be set before the signal, because a receiver that calls ChosenRow at once
    // would otherwise get a match on the typed text.
    connect(lvList, &QTreeWidget::itemDoubleClicked, this, [this] {
        m_moved = true;
        emit Accepted();
    });
    connect(lvList, &QTreeWidget::itemClicked, this, [this] { m_moved = true; });
    resize(640, 180);
}

void TFormCmbCardNbr::ShowUnder(QWidget *Edit)
{
    if (Edit)
        move(Edit->mapToGlobal(QPoint(0, Edit->height())));
    show();
}

void TFormCmbCardNbr::Clear()
{
    m_moved = false;
    m_rows.clear();
    lvList->clear();
}

// The old rows go first, so a null or inactive query leaves an empty list. An active one is read
// to its end and then closed, and the caller must reopen it to fill the list again.
void TFormCmbCardNbr::Fill(TDbQuery *List)
{
    Clear();
    if (!List || !List->Active())
        return;
    for (List->First(); !List->Eof(); List->Next()) {
        TPlateRow r;
        r.Id = List->FieldByName(QStringLiteral("ID")).AsInteger();
        r.Plate = List->FieldByName(QStringLiteral("REJESTRACJA_SAMOCHODU")).AsString().trimmed();
        r.Trailer = List->FieldByName(QStringLiteral("NR_NACZEPY")).AsString().trimmed();
        r.WeighingId = List->FieldByName(QStringLiteral("ID_WAZENIE")).AsInteger();
        r.CardId = List->FieldByName(QStringLiteral("ID_KARTY")).AsInteger();
        auto *item = new QTreeWidgetItem(lvList);
        item->setText(0, r.Plate);
        item->setText(1, List->FieldByName(QStringLiteral("DATA_WJAZD")).AsString());
        item->setText(2, List->FieldByName(QStringLiteral("CIEZAR_WJAZD")).AsString());
        item->setText(3, List->FieldByName(QStringLiteral("NAZWA_FIRMY")).AsString());
        item->setText(4, List->FieldByName(QStringLiteral("WARTOSC1")).AsString());
        item->setText(5, r.Trailer);
        m_rows.push_back(r);
    }
    List->Close();
    // Preselecting the first row leaves m_moved false, so it does not count as a choice.
    if (!m_rows.empty())
        lvList->setCurrentItem(lvList->topLevelItem(0));
}

int TFormCmbCardNbr::RowCount() const { return int(m_rows.size()); }

int TFormCmbCardNbr::CurrentIndex() const
{
    return lvList->currentItem() ? lvList->indexOfTopLevelItem(lvList->currentItem()) : -1;
}

// Returns a default TPlateRow when no row is current.
TPlateRow TFormCmbCardNbr::CurrentRow() const
{
    const int i = CurrentIndex();
    return i >= 0 && i < RowCount() ? m_rows[size_t(i)] : TPlateRow();
}

void TFormCmbCardNbr::Previous()
{
    m_moved = true;
    const int i = CurrentIndex();
    if (i > 0)
        lvList->setCurrentItem(lvList->topLevelItem(i - 1));
}

// The mark is set even when the cursor cannot move, so stepping in a list of one row chooses that
// row. With no current row the index is -1 and the step goes to row 0, if there is one.
void TFormCmbCardNbr::Next()
{
    m_moved = true;
    const int i = CurrentIndex();
    if (i + 1 < RowCount())
        lvList->setCurrentItem(lvList->topLevelItem(i + 1));
}

// After a move or click the current row counts, whatever is typed. Otherwise only a whole plate
// matches, ignoring case: " ab123 " finds AB123, "ab12" gives an empty row. Of several equal
// plates the first is taken.
TPlateRow TFormCmbCardNbr::ChosenRow(const QString &TypedPlate) const
{
    if (m_moved)
        return CurrentRow();
    const QString typed = TypedPlate.trimmed();
    for (const TPlateRow &r : m_rows)
        if (!typed.isEmpty() && r.Plate.compare(typed, Qt::CaseInsensitive) == 0)
            return r;
    return TPlateRow();
}

// Enter and Escape are consumed here, so the tree does not act on them as well.
bool TFormCmbCardNbr::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == lvList && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_moved = true;
            emit Accepted();
            return true;
        }
        if (key == Qt::Key_Escape) {
            emit Cancelled();
            return true;
        }
    }
    return QFrame::eventFilter(Watched, Event);
}
