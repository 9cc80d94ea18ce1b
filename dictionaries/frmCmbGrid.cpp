/*
 * Shows the rows of a search in a pop-up grid under an input field and hands the chosen row back
 * to that field. The driver hooks the field's callbacks: typed text opens the picker and runs
 * Search, the arrow keys move the query's cursor, and Enter passes the cursor's row to TakeRow
 * before hiding the picker. The grid selection and the query's cursor follow each other, with
 * m_syncing stopping the echo. Hiding closes the query but keeps the window for the next opening,
 * while closing the window frees it. The vehicle kind reports through its own callbacks instead of
 * the field frame.
 */
#include "dictionaries/frmCmbGrid.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/vykDbFields.h"
#include "core/widgets/FormSizeHelper.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/DictionaryEditorWindows.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/widgets/frameWeight.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/dictData.h"
#include "dictionaries/modCustomer.h"
#include "dictionaries/modTab.h"
#include "dictionaries/modTabOne.h"
#include "shell/vykWeightClasses.h"

namespace {

// One slot per kind, indexed by the enum value. QPointer turns null by itself when its picker is
// destroyed, so the destructor has nothing to unregister.
std::array<QPointer<TFormCmbGrid>, CmbGridKindCount> g_pickers;

const QColor kOrange(255, 149, 43);

// The selected row in bold yellow on the highlight colour; nothing for an empty list.
class TSelectedRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call fills the option from the model, so the bold font and the colours have to
        // be set after it.
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_Selected) {
            option->font.setBold(true);
            option->palette.setColor(QPalette::HighlightedText, Qt::yellow);
            option->palette.setColor(QPalette::Highlight, QApplication::palette().color(QPalette::Highlight));
        }
    }
};

const QVector<TFormCmbGrid::TColumn> kTabColumns = {{"KOD", 80}, {"WARTOSC", 240}};

} // namespace

// Relies on each numbered tab's enumerator having its tab number as value. Numbers outside the
// range are clamped: 0 gives tab 1 and 14 gives tab 11.
TCmbGridKind CmbGridKindOfTab(int n)
{
    return TCmbGridKind(qBound(1, n, 11));
}

// Tells which edge a point in window coordinates would resize; the left and top borders resize
// nothing. The edges are tested before the corner. In a 308 x 180 window, (306, 100) is Right,
// (100, 178) is Bottom and (295, 170) is BottomRight, because 295 >= 289 and 170 >= 161.
TSizeEdge CmbGridHitTest(int x, int y, int width, int height)
{
    constexpr int border = 3;
    constexpr int corner = 19;
    if (x < border || y < border)
        return TSizeEdge::None;
    if (x >= width - border)
        return TSizeEdge::Right;
    if (y >= height - border)
        return TSizeEdge::Bottom;
    if (x >= width - corner && y >= height - corner)
        return TSizeEdge::BottomRight;
    return TSizeEdge::None;
}

// The table is indexed by the enum value, so its rows must stay in enum order, and the values in a
// row are positional and must follow the member order of TSpec. The table is static, so the
// returned reference stays valid.
const TFormCmbGrid::TSpec &TFormCmbGrid::Spec(TCmbGridKind kind)
{
    static const std::array<TSpec, CmbGridKindCount> specs = {{
        {"FormCmbGridCustomer", "cmbgridcustomer.ini",
         {{"ID_FROM_ERP", 20}, {"KOD", 60}, {"NAZWA_FIRMY", 150}, {"ADRES", 120}, {"KOD_POCZTOWY", 151},
          {"NIP_NR_DOWODU", 110}, {"REGON", 100}, {"TEL", 100}},
         638, 210, true, true, true, 150, false, true},
        {"FormCmbGridTabOne", "cmbgridtabone.ini",
         {{"ID_FROM_ERP", 20}, {"KOD", 80}, {"NUMER_PRODUKTU", 50}, {"WARTOSC", 220}, {"CENA_JEDN", 65},
          {"STAWKA_VAT", 50}},
         512, 180, true, true, true, 100, true, true},
        {"FormCmbGridTabTwo", "cmbgridtabtwo.ini", kTabColumns, 400, 180, true, false, false, 0, true, true},
        {"FormCmbGridTabThree", "cmbgridtabthree.ini",
         {{"KOD", 80}, {"WARTOSC", 240}, {"WARTOSC_FLOAT", 70}, {"WARTOSC_DATETIME", 100}},
         400, 180, true, false, true, 0, true, true},
        {"FormCmbGridTabFour", "cmbgridtabfour.ini", kTabColumns, 308, 180, true, false, false, 0, true, false},
        {"FormCmbGridTabFive", "cmbgridtabfive.ini", kTabColumns, 308, 180, true, false, false, 0, true, false},
        {"FormCmbGridTabSix", "cmbgridtabsix.ini", kTabColumns, 308, 180, false, false, false, 0, true, false},
        {"FormCmbGridTabSeven", "cmbgridtabseven.ini", kTabColumns, 308, 180, false, false, false, 0, true, false},
        {"FormCmbGridTabEight", "cmbgridtabeigth.ini", kTabColumns, 308, 180, false, false, false, 0, true, false},
        {"FormCmbGridTabNine", "cmbgridtabnine.ini", kTabColumns, 308, 180, false, false, false, 0, true, false},
        {"FormCmbGridTabTen", "cmbgridtabten.ini", kTabColumns, 308, 180, false, false, false, 0, true, false},
        {"FormCmbGridTabEleven", "cmbgridtabeleven.ini", kTabColumns, 308, 180, false, false, false, 0, true, false},
        {"FormCmbGridCarNbr", "cmbgridcar.ini",
         {{"ID_ZESTAWU", 80}, {"REJESTRACJA_SAMOCHODU", 100}, {"DATA_WJAZD", 100}, {"NAZWA_FIRMY", 150},
          {"WARTOSC1", 150}, {"CIEZAR_WJAZD", 64}, {"NR_NACZEPY", 100}},
         521, 154, false, false, true, 60, false, true},
    }};
    return specs[size_t(kind)];
}

// Null when no picker of this kind was registered or the registered one has been freed.
TFormCmbGrid *CmbGridPicker(TCmbGridKind kind)
{
    return g_pickers[size_t(kind)].data();
}

// A null Except frees every registered picker. Deleting runs the destructor, which stores the size
// and columns of a picker that has been shown.
void CloseCmbGridPickers(TFormCmbGrid *Except)
{
    for (auto &p : g_pickers)
        if (p && p != Except)
            delete p.data(); // closing a picker frees it
}

// Builds the window completely but does not show it; that is left to the caller. It has no parent
// widget, so nothing frees it along with the weighing window: it lives until it is closed or
// deleted.
TFormCmbGrid::TFormCmbGrid(TCmbGridKind kind, TDictDataSource *source, TWeightOpt *options, int Left, int Top,
                           TFrmWeight *Frame, QLineEdit *Edit)
    // The field keeps the keyboard: a window manager must not give the picker the
    // focus when it appears (the operator's next keys would go to the picker).
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_kind(kind),
      m_source(source), m_options(options)
{
    const TSpec &spec = Spec(kind);
    setObjectName(QLatin1String(spec.StoragePath));
    // Closing frees the picker, so the code that wants to reuse it calls hide() instead.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Without tracking, mouseMoveEvent would arrive only with a button held and the resize cursors
    // would not appear on hovering.
    setMouseTracking(true);
    LookupFrame = Frame;
    TargetEdit = Edit;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kOrange);
    setPalette(pal);

    auto *outer = new QVBoxLayout(this);
    const bool vehicle = kind == TCmbGridKind::Vehicle;
    // The margins leave a strip of the window itself uncovered around the panel. It shows as the
    // orange frame, and mouse events there reach this window, which makes it the resize grip.
    outer->setContentsMargins(vehicle ? 3 : 4, vehicle ? 2 : 1, vehicle ? 3 : 4, vehicle ? 3 : 4);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    outer->addWidget(panel);
    auto *inner = new QVBoxLayout(panel);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);

    DBGrid = new QTableView(panel);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->setFrameShape(QFrame::NoFrame);
    DBGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    DBGrid->verticalHeader()->setDefaultSectionSize(17);
    DBGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid->verticalHeader()->setFixedWidth(12);
    DBGrid->horizontalHeader()->setHighlightSections(false);
    QFont hf = DBGrid->horizontalHeader()->font();
    hf.setBold(true);
    DBGrid->horizontalHeader()->setFont(hf);
    DBGrid->horizontalHeader()->setMinimumHeight(spec.WrapTitles ? 24 : 15);
    DBGrid->setWordWrap(false);
    DBGrid->setItemDelegate(new TSelectedRowDelegate(DBGrid));
    DBGrid->setModel(source);
    DBGrid->installEventFilter(this);
    inner->addWidget(DBGrid, 1);

    pnlBottom = new QWidget(panel);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->setFixedHeight(18);
    auto *bottom = new QHBoxLayout(pnlBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addStretch(1);
    btnClearFilter = new QPushButton(pnlBottom);
    btnClearFilter->setObjectName(QStringLiteral("btnClearFilter"));
    btnClearFilter->setFlat(true);
    btnClearFilter->setFixedSize(100, 18);
    btnClearFilter->setFocusPolicy(Qt::NoFocus);
    btnClearFilter->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    btnClearFilter->setIconSize(QSize(16, 16));
    connect(btnClearFilter, &QPushButton::clicked, this, &TFormCmbGrid::btnClearFilterClick);
    bottom->addWidget(btnClearFilter);
    inner->addWidget(pnlBottom);

    TimerWnd = new QTimer(this);
    TimerWnd->setObjectName(QStringLiteral("TimerWnd"));
    TimerWnd->setSingleShot(true);
    TimerWnd->setInterval(3000);
    connect(TimerWnd, &QTimer::timeout, this, &TFormCmbGrid::TimerWndTimer);

    connect(DBGrid, &QTableView::doubleClicked, this, [this] { DBGridDblClick(); });
    if (source) {
        // Two triggers are needed: AfterScroll follows cursor moves, while a model reset drops the
        // grid's selection and it has to be set again from the cursor.
        connect(source->Query(), &TDbDataSet::AfterScroll, this, &TFormCmbGrid::syncGridToCursor);
        connect(source, &QAbstractItemModel::modelReset, this, &TFormCmbGrid::syncGridToCursor);
        // The selection model belongs to the model set above, so this connection must come after
        // setModel and would be lost if another model were set.
        connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &cur) {
                    if (m_syncing || !cur.isValid() || !m_source || !m_source->Query()->Active())
                        return;
                    m_syncing = true;
                    // Grid rows count from 0 and record numbers from 1, so row 4 becomes record 5.
                    // m_syncing is set around the call so that the AfterScroll it causes does not
                    // write back to the grid.
                    m_source->Query()->SetRecNo(cur.row() + 1);
                    m_syncing = false;
                });
    }

    // Construction: size, big controls, the filter strip, the column rules, the place.
    resize(spec.DesignWidth, spec.DesignHeight);
    const bool big = options && options->IsBigControls;
    int w = spec.DesignWidth;
    int h = spec.DesignHeight;
    const int editWidth = Frame && Frame->Edt ? Frame->Edt->width() : spec.DesignWidth;
    // TabOne takes the edit's width before the big-controls step, the later tabs after it. With an
    // edit 300 wide and big controls, TabOne becomes 400 x 230 (300 + 100, 180 + 50), while a
    // later tab is set back to a width of 300 and keeps the extra height.
    if (spec.WidthFromEdit && kind == TCmbGridKind::TabOne)
        w = editWidth;
    if (big) {
        w += spec.BigWider;
        h += 50;
        SetGridLargeFont(DBGrid);
    }
    if (spec.WidthFromEdit && kind != TCmbGridKind::TabOne)
        w = editWidth; // tabs two to eleven grow higher, not wider
    resize(w, h);
    pnlBottom->setVisible(spec.ClearFilter && options && options->IsDataFilteringOn());
    applyColumnRules();
    SetPosition(Left, Top);

    // FormCreate: the position file keeps the size and the columns.
    JvFormStorage = new TFormStorage(this);
    JvFormStorage->AppStoragePath = QLatin1String(spec.StoragePath) + QLatin1Char('\\');
    JvFormStorage->DefaultSection = QStringLiteral("General2");
    JvFormStorage->Placement = TPlacementKind::None;
    ColumnHelper = std::make_unique<TGridSaveColumnHelper>(DBGrid, JvFormStorage);
    SizeHelper = std::make_unique<TFormSizeHelper>(this, JvFormStorage);
    JvFormStorage->SetWindowFileName(QLatin1String(spec.PositionFile));

    // A slot that is already taken keeps its picker; a second window of the same kind works but is
    // not returned by CmbGridPicker.
    if (!g_pickers[size_t(kind)])
        g_pickers[size_t(kind)] = this;
}

// FirstShow is still true for a picker that was never shown, so such a picker leaves the position
// file untouched.
TFormCmbGrid::~TFormCmbGrid()
{
    // The size and columns go to the position file while the helpers still exist.
    if (JvFormStorage && !FirstShow)
        JvFormStorage->SaveFormPlacement();
    // The helpers were given the grid, this window and the storage. They go first, because the
    // child objects are deleted later, in the base class destructor.
    ColumnHelper.reset();
    SizeHelper.reset();
}

// Turns the kind's column list into visibility, width and order in the grid. Everything is hidden
// first, so a field of the source that the list does not name stays hidden.
void TFormCmbGrid::applyColumnRules()
{
    const TSpec &spec = Spec(m_kind);
    if (!m_source)
        return;
    QHeaderView *header = DBGrid->horizontalHeader();
    for (int c = 0; c < m_source->columnCount(); ++c)
        DBGrid->setColumnHidden(c, true);
    int position = 0;
    for (const TColumn &col : spec.Columns) {
        const QString field = QLatin1String(col.Field);
        const int c = m_source->FieldColumn(field);
        if (c < 0)
            continue; // a column without its field never shows
        // Hiding the ERP column wins over the field's own visibility. With neither flag set, a
        // listed column shows even if the source marks its field as hidden.
        bool visible = true;
        if (spec.HideErpColumn && field == QLatin1String("ID_FROM_ERP"))
            visible = false;
        else if (spec.BoundFieldsOnly)
            visible = m_source->FieldVisible(field);
        DBGrid->setColumnHidden(c, !visible);
        DBGrid->setColumnWidth(c, col.Width);
        // moveSection works on visual positions, which earlier moves have shifted, so the present
        // one is looked up each time. With source columns ID, WARTOSC, KOD and the list KOD,
        // WARTOSC: KOD moves from 2 to 0, which leaves WARTOSC at 2, and it then moves to 1.
        header->moveSection(header->visualIndex(c), position++);
    }
}

// Stores the place only; showEvent does the move. A picker that is already visible stays where it
// is until it is shown again.
void TFormCmbGrid::SetPosition(int Left, int Top)
{
    // Every picker keeps the position it is given, the customer picker too.
    PopupLeft = Left;
    PopupTop = Top;
    if (m_kind == TCmbGridKind::Customer && FormCustomerAddOrEdit && FormCustomerAddOrEdit->isVisible())
        hide();
}

void TFormCmbGrid::showEvent(QShowEvent *e)
{
    move(PopupLeft, PopupTop);
    // The stored size is applied on the first showing only; a reused picker keeps the size the
    // operator last gave it.
    if (FirstShow) {
        FirstShow = false;
        if (SizeHelper)
            SizeHelper->ApplyRestoredSize();
    }
    QWidget::showEvent(e);
    // Done on each showing, not just the first, because hideEvent closed the query and a reused
    // picker comes back without open data.
    if (m_kind == TCmbGridKind::Vehicle) {
        if (PlateChanged)
            PlateChanged();
    } else if (LookupFrame) {
        LookupFrame->EdtChange();
    }
    // Queued, so it runs from the event loop after the showing is finished; a focus set right here
    // could still be changed by the rest of the showing.
    QMetaObject::invokeMethod(this, &TFormCmbGrid::WMAfterShow, Qt::QueuedConnection);
}

// Gives the keyboard back to the input field and starts the countdown to TimerWndTimer. The picker
// may have been hidden again before this queued call runs, hence the visibility check.
void TFormCmbGrid::WMAfterShow()
{
    if (m_kind == TCmbGridKind::Vehicle) {
        if (TargetEdit)
            SafeSetFocus(TargetEdit);
    } else if (LookupFrame) {
        LookupFrame->FocusEdit();
    }
    if (isVisible())
        TimerWnd->start();
}

// Three seconds after a showing, a picker that is still visible frees the other kinds' pickers.
// Hiding stops the countdown, so a briefly opened picker leaves the others alone.
void TFormCmbGrid::TimerWndTimer()
{
    TimerWnd->stop();
    if (!isVisible())
        return;
    CloseCmbGridPickers(this);
}

// Ends one use of the picker: the query is closed, and a cleared filter counts only until the
// picker is hidden.
void TFormCmbGrid::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    TimerWnd->stop();
    if (m_source && m_source->Query()->Active())
        m_source->Query()->Close();
    FilterCleared = false;
}

void TFormCmbGrid::closeEvent(QCloseEvent *e)
{
    e->accept(); // WA_DeleteOnClose frees the picker
}

// Shared by the grid, the window and the double click. Enter does not read the row here but passes
// the request on; the argument true says it came from the picker, which lets EnterHandler take a
// row even when the input field is empty.
void TFormCmbGrid::DBGridKeyDown(int Key)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        if (m_kind == TCmbGridKind::Vehicle) {
            if (AcceptVehicleNumber)
                AcceptVehicleNumber(true);
        } else if (LookupFrame && LookupFrame->OnEnterKey) {
            LookupFrame->OnEnterKey(true);
        }
        return;
    }
    // For a vehicle Escape empties the edit, for a customer it resets the frame's value, and both
    // hide the picker. For the tab kinds nothing happens, yet the key still counts as handled.
    if (Key == Qt::Key_Escape) {
        if (m_kind == TCmbGridKind::Vehicle) {
            if (TargetEdit)
                TargetEdit->clear();
            hide();
        } else if (m_kind == TCmbGridKind::Customer) {
            if (LookupFrame)
                LookupFrame->SetValue(0, 0, QString(), QString(), 0, 0);
            hide();
        }
    }
}

// The first click has already moved the query's cursor through currentRowChanged, so the Enter
// path takes the row that was clicked.
void TFormCmbGrid::DBGridDblClick()
{
    DBGridKeyDown(Qt::Key_Return);
}

void TFormCmbGrid::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
        DBGridKeyDown(e->key());
        return;
    }
    QWidget::keyPressEvent(e);
}

// Returning true keeps the view from handling these keys itself; other keys, such as the arrows,
// go on to the grid.
bool TFormCmbGrid::eventFilter(QObject *o, QEvent *e)
{
    if (o == DBGrid && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            DBGridKeyDown(key);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Only sets the flag and starts the frame's search timer. openAndSearch reads the flag at the next
// search and passes it to Search as the second argument.
void TFormCmbGrid::btnClearFilterClick()
{
    FilterCleared = true;
    if (LookupFrame) {
        LookupFrame->TimerSearch->start();
        LookupFrame->FocusEdit();
    }
}

// Selects the grid row of the query's cursor and scrolls to it; record 5 is row 4. At Eof, or when
// the model has no such row, the selection is left alone. m_syncing keeps the resulting
// currentRowChanged from setting the cursor again.
void TFormCmbGrid::syncGridToCursor()
{
    if (m_syncing || !m_source)
        return;
    TDbQuery *q = m_source->Query();
    if (!q->Active() || q->Eof())
        return;
    m_syncing = true;
    const int row = q->RecNo() - 1;
    if (row >= 0 && row < m_source->rowCount()) {
        const QModelIndex idx = m_source->index(row, 0);
        DBGrid->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        DBGrid->scrollTo(idx);
    }
    m_syncing = false;
}

// Moves the cursor by delta and holds it within the rows. With 5 records, +1 from record 5 asks
// for 6, and if that ends at Eof the cursor is put back on 5; -1 from record 1 is raised to 1. A
// cursor already at Eof counts as standing on the last record, so -1 leads to 4. A database error
// is swallowed and the grid then follows wherever the cursor stands.
void TFormCmbGrid::MoveCursor(int delta)
{
    if (!m_source || !m_source->Query()->Active())
        return;
    TDbQuery *q = m_source->Query();
    try {
        const int now = q->Eof() ? q->RecordCount() : q->RecNo();
        const int want = qMax(1, now + delta);
        q->SetRecNo(want);
        if (q->Eof() && q->RecordCount() > 0)
            q->SetRecNo(q->RecordCount()); // stays on the last row
    } catch (const EDatabaseError &) {
    }
    syncGridToCursor();
}

void TFormCmbGrid::mousePressEvent(QMouseEvent *e)
{
    // Position and size at the press are the fixed base of the whole drag.
    m_resizing = CmbGridHitTest(e->pos().x(), e->pos().y(), width(), height());
    m_pressPos = e->globalPosition().toPoint();
    m_pressSize = size();
    QWidget::mousePressEvent(e);
}

void TFormCmbGrid::mouseMoveEvent(QMouseEvent *e)
{
    if (m_resizing != TSizeEdge::None && (e->buttons() & Qt::LeftButton)) {
        // Measured from the press, not from the previous move, so a clamped size does not add up
        // errors. From a width of 308, dragging by 50 gives 358; dragging by -250 would give 58
        // and is held at 100, and returning to the start gives 308 again.
        const QPoint d = e->globalPosition().toPoint() - m_pressPos;
        QSize s = m_pressSize;
        // Right changes the width only, Bottom the height only, and BottomRight passes both tests.
        if (m_resizing != TSizeEdge::Bottom)
            s.setWidth(qMax(100, s.width() + d.x()));
        if (m_resizing != TSizeEdge::Right)
            s.setHeight(qMax(60, s.height() + d.y()));
        resize(s);
        return;
    }
    switch (CmbGridHitTest(e->pos().x(), e->pos().y(), width(), height())) {
    case TSizeEdge::Right: setCursor(Qt::SizeHorCursor); break;
    case TSizeEdge::Bottom: setCursor(Qt::SizeVerCursor); break;
    case TSizeEdge::BottomRight: setCursor(Qt::SizeFDiagCursor); break;
    case TSizeEdge::None: unsetCursor(); break;
    }
    QWidget::mouseMoveEvent(e);
}

void TFormCmbGrid::mouseReleaseEvent(QMouseEvent *e)
{
    m_resizing = TSizeEdge::None;
    QWidget::mouseReleaseEvent(e);
}

// ---------------------------------------------------------------------------

TCmbGridDriver::TCmbGridDriver(TFrmWeight *Frame, TCmbGridKind Kind, TDictDataSource *Source, TWeightOpt *Options,
                               QObject *parent)
    : QObject(parent), m_frame(Frame), m_kind(Kind), m_source(Source), m_options(Options)
{
    // The plain searches of the data modules; the weighing window adds its filters.
    if (Kind == TCmbGridKind::Customer) {
        // The module pointer is looked up at each search, so the driver may be created before the
        // module exists. These default searches ignore the second argument, the cleared-filter
        // flag.
        Search = [](const QString &t, bool) {
            if (ModuleCustomer)
                ModuleCustomer->SearchCmbGrid(t, QString());
        };
    } else if (Kind == TCmbGridKind::TabOne) {
        Search = [](const QString &t, bool) {
            if (ModuleTabOne)
                ModuleTabOne->SearchCmbGrid(0, 0, t, QString());
        };
    } else {
        // The tab number is the enum value, the same rule CmbGridKindOfTab relies on.
        const int tab = int(Kind);
        Search = [tab](const QString &t, bool) {
            if (TModuleTab *m = ModuleTab(tab))
                m->SearchCmbGrid(0, t, QString(), 0, 0);
        };
    }
    // Takes a 0-based row, one less than the record number. A field the query lacks yields a NULL
    // value instead of an error, so one routine serves queries with different columns.
    TakeRow = [this](int row) {
        if (!m_frame || !m_source)
            return;
        TDbQuery *q = m_source->Query();
        auto at = [&](const char *f) {
            const int i = q->FieldIndex(QLatin1String(f));
            return i < 0 ? TDbValue() : q->RowValue(row, i);
        };
        const TDbValue id = at("ID");
        const QString name = (m_kind == TCmbGridKind::Customer ? at("NAZWA_FIRMY") : at("WARTOSC")).AsString();
        m_frame->SetValue(vykdb::Int(id), 0, name, at("KOD").AsString(), 0, 0);
    };
    if (!Frame)
        return;
    // The callbacks hold a plain pointer to this driver, so the frame must not call them once the
    // driver is gone.
    Frame->OnSearch = [this](const QString &t) { onSearch(t); };
    Frame->OnUpKey = [this] {
        if (TFormCmbGrid *p = Picker(); p && p->isVisible())
            p->MoveCursor(-1);
    };
    // Down opens the picker when none is visible, whereas Up only moves within a visible one.
    Frame->OnDownKey = [this] {
        TFormCmbGrid *p = Picker();
        if (p && p->isVisible())
            p->MoveCursor(+1);
        else
            OpenPicker();
    };
    Frame->OnEnterKey = [this](bool fromPicker) { EnterHandler(fromPicker); };
    auto *open = new QAction(this);
    connect(open, &QAction::triggered, this, [this] { OpenPicker(); });
    Frame->ListAction = open;
    connect(Frame->SpdBtnGrid, &QToolButton::clicked, this, [this] { OpenPicker(); });
}

// Returns the visible picker of this kind, creating one or showing the hidden one again at the
// field's present place. Null means that there is no frame, or that OnlyWhenActive is set and the
// application is not the active one. A picker already on screen is returned untouched.
TFormCmbGrid *TCmbGridDriver::OpenPicker()
{
    if (!m_frame)
        return nullptr;
    if (OnlyWhenActive && QGuiApplication::applicationState() != Qt::ApplicationActive)
        return nullptr;
    TFormCmbGrid *p = Picker();
    if (p && p->isVisible())
        return p;
    // The screen point at the edit's lower left corner: an edit at (200, 100) that is 24 high
    // gives (200, 124).
    const QPoint pos = m_frame->Edt->mapToGlobal(QPoint(0, m_frame->Edt->height()));
    if (!p)
        p = new TFormCmbGrid(m_kind, m_source, m_options, pos.x(), pos.y(), m_frame);
    else
        p->SetPosition(pos.x(), pos.y());
    m_frame->PickList = p;
    // Typing over a chosen entry starts a new search from an empty edit; text the
    // operator typed without a pick stays, and is what the list searches for.
    if (m_frame->SelectedId != 0 || m_frame->SelectedId2 != 0)
        m_frame->SetValue(0, 0, QString(), QString(), 0, 0);
    // The entry must be cleared before this call: show() runs showEvent at once, and that calls
    // the frame's EdtChange, which would otherwise still find the old pick.
    p->show();
    return p;
}

void TCmbGridDriver::onSearch(const QString &text)
{
    openAndSearch(text);
}

// Searches again with whatever text the field holds; the empty optional stands for that, while a
// typed empty string is a search text of its own.
TFormCmbGrid *TCmbGridDriver::Reopen()
{
    return openAndSearch(std::nullopt);
}

TFormCmbGrid *TCmbGridDriver::openAndSearch(const std::optional<QString> &Typed)
{
    // A search that falls due while an editor is open over the window waits for
    // the operator's next key: the list would cover the editor.
    if (IsDictionaryEditorOpen())
        return nullptr;
    TFormCmbGrid *p = OpenPicker();
    if (Search) {
        // Read after OpenPicker, which may have emptied the field, so a repeated search uses the
        // text that is left. Blanks around it are dropped: "  ab " searches for "ab".
        const QString text = Typed ? *Typed : m_frame ? m_frame->Edt->text() : QString();
        Search(text.trimmed(), p && p->FilterCleared);
    }
    return p;
}

// Finishes the entry and moves on to the next control. Without a visible picker it does just that
// and leaves the value alone.
void TCmbGridDriver::EnterHandler(bool FromPicker)
{
    if (!m_frame)
        return;
    TFormCmbGrid *p = Picker();
    if (p && p->isVisible()) {
        const bool empty = m_frame->Edt->text().trimmed().isEmpty();
        TDbQuery *q = m_source ? m_source->Query() : nullptr;
        // Enter in the grid takes the cursor's row even if the field is empty; Enter in the field
        // does so only when it holds text, and with an empty field it clears the value. At Eof,
        // for instance when nothing was found, no row is taken.
        if ((FromPicker || !empty) && q && q->Active()) {
            if (!q->Eof())
                TakeRow(q->RecNo() - 1);
        } else if (!FromPicker && empty) {
            m_frame->SetValue(0, 0, QString(), QString(), 0, 0);
        }
        // Must follow TakeRow, because hideEvent closes the query the row is read from.
        p->hide();
    }
    m_frame->FocusNextControl();
}
