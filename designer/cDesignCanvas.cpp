/*
 * Draws one page of a report template as a stack of captioned band strips and turns mouse and
 * keyboard input into edits of the document. Relayout flattens the band tree into m_rows, and
 * painting, hit testing, dragging and Tab order all read that list, so it must be rebuilt after
 * any change to the bands. Geometry is kept in millimetres in the document and multiplied by
 * PxPerMm for the screen. A drag writes straight into the item or band and reports to the document
 * once, on release; keys go through the document's own methods.
 */
#include "designer/cDesignCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>

#include "designer/cDesignPreview.h"
#include "designer/uDesignerTexts.h"
#include "printouts/engine/vykReportPaint.h"

using namespace vykreport;

namespace {

constexpr int PageMargin = 20;  // grey border round the page, pixels
// Caption, gap and handle sizes are screen pixels and stay the same at every zoom; only the
// millimetre geometry scales.
constexpr int CaptionHeight = 18;
constexpr int BandGap = 3;
constexpr int HandleSize = 6;

// Used for bands nested in another band. Page headers and footers are not counted here, since
// TopRank places them at the top level.
bool IsHeaderLike(TBandKind k) { return k == TBandKind::Header || k == TBandKind::GroupHeader; }
bool IsFooterLike(TBandKind k) { return k == TBandKind::Footer || k == TBandKind::GroupFooter; }

// The page's top-level order as it prints: titles and page headers first, page
// footers last, the rest as the file has them.
int TopRank(TBandKind k)
{
    switch (k) {
    case TBandKind::Title:
        return 0;
    case TBandKind::PageHeader:
        return 1;
    case TBandKind::PageFooter:
        return 3;
    default:
        return 2;
    }
}

QColor CaptionColor(TBandKind k)
{
    switch (k) {
    case TBandKind::MasterData:
    case TBandKind::DetailData:
    case TBandKind::Data:
        return QColor(0xdd, 0xe8, 0xf6);
    case TBandKind::Title:
    case TBandKind::Summary:
        return QColor(0xf3, 0xe6, 0xc8);
    case TBandKind::PageHeader:
    case TBandKind::PageFooter:
        return QColor(0xe0, 0xe0, 0xe0);
    default:
        return QColor(0xe4, 0xf0, 0xdc);
    }
}

} // namespace

// Document and Texts are kept as plain pointers and used for as long as the canvas lives, so both
// must outlive it.
TDesignCanvas::TDesignCanvas(TDesignDocument *Document, const TDesignerTexts *Texts, QWidget *Parent)
    : QWidget(Parent), m_doc(Document), m_texts(Texts)
{
    setObjectName(QStringLiteral("canvas"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events come only while a button is held, and the cursor could not
    // change over the resize handles.
    setMouseTracking(true);
    // Qt does not clear the background for an opaque widget, so paintEvent has to fill the whole
    // rectangle itself, even when there is no page.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_doc, &TDesignDocument::DocumentChanged, this, &TDesignCanvas::Relayout);
    // A selection can lead to another page, so the rows are rebuilt for it too, not just
    // repainted.
    connect(m_doc, &TDesignDocument::SelectionChanged, this, &TDesignCanvas::Relayout);
    Relayout();
}

void TDesignCanvas::SetZoom(double Zoom)
{
    m_zoom = qBound(0.5, Zoom, 4.0);
    Relayout();
}

// The x of the left edge of every band: the grey border plus the page's left margin. With a 10 mm
// margin at 4 pixels per mm this is 20 + 40 = 60.
int TDesignCanvas::ContentLeft() const
{
    const TReportPage *page = m_doc->PageAt(TDesignPath{m_doc->CurrentPage(), {}, -1});
    return PageMargin + int(std::lround((page ? page->MarginLeft : 0) * PxPerMm()));
}

// Rebuilds m_rows for the current page. The rows hold bare pointers to bands the document owns, so
// they are good only until the bands change; pointers and references into m_rows also end here.
void TDesignCanvas::Relayout()
{
    m_rows.clear();
    const int pageIndex = m_doc->CurrentPage();
    TReportPage *page = m_doc->PageAt(TDesignPath{pageIndex, {}, -1});
    const double k = PxPerMm();
    int y = PageMargin + (page ? int(std::lround(page->MarginTop * k)) : 0);
    // Appends one row at y and moves y below it. With y = 20 and a body of 40 pixels the caption
    // starts at 20, the body at 38 and the next row at 81.
    auto place = [&](TReportBand *b, const std::vector<int> &path, int depth) {
        TRow r{TDesignPath{pageIndex, path, -1}, b, depth};
        r.CaptionTop = y;
        r.BodyTop = y + CaptionHeight;
        // A band of zero height still gets 4 pixels, so that it can be seen and its lower edge
        // grabbed.
        r.BodyHeight = std::max(4, int(std::lround(b->Height * k)));
        y = r.BodyTop + r.BodyHeight + BandGap;
        m_rows.push_back(r);
    };
    // A band with its own: headers above it, details and children below, then footers.
    std::function<void(TReportBand *, const std::vector<int> &, int)> tree = [&](TReportBand *b,
                                                                               const std::vector<int> &path,
                                                                               int depth) {
        // The child's path carries its index in the file, not its place on the screen, so the
        // document finds the right band whatever the display order.
        auto child = [&](int c) {
            std::vector<int> cp = path;
            cp.push_back(c);
            return cp;
        };
        // Pass 0 lays out the header children, pass 1 the band itself and then its other children,
        // pass 2 the footers. Each child goes through the same passes, so nested groups wrap their
        // own details.
        for (int pass = 0; pass < 3; ++pass) {
            if (pass == 1)
                place(b, path, depth);
            for (int c = 0; c < int(b->Bands.size()); ++c) {
                const TBandKind ck = b->Bands[size_t(c)]->BandKind;
                const int wanted = IsHeaderLike(ck) ? 0 : IsFooterLike(ck) ? 2 : 1;
                if (wanted == pass)
                    tree(b->Bands[size_t(c)].get(), child(c), depth + 1);
            }
        }
    };
    if (page) {
        std::vector<int> order;
        for (int i = 0; i < int(page->Bands.size()); ++i)
            order.push_back(i);
        // The sort is stable, so bands of equal rank keep their file order. A file with data, page
        // header, title (ranks 2, 1, 0) is shown as title, page header, data.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return TopRank(page->Bands[size_t(a)]->BandKind) < TopRank(page->Bands[size_t(b)]->BandKind);
        });
        for (int i : order)
            tree(page->Bands[size_t(i)].get(), {i}, 0);
    }
    m_pageBottom = y + (page ? int(std::lround(page->MarginBottom * k)) : 0);
    // The widget sets its own size from the layout, so m_pageBottom must be computed before this
    // call.
    resize(sizeHint());
    update();
}

QSize TDesignCanvas::sizeHint() const
{
    const TReportPage *page = m_doc->PageAt(TDesignPath{m_doc->CurrentPage(), {}, -1});
    const int w = page ? int(std::lround(page->Width * PxPerMm())) : 400;
    return QSize(w + 2 * PageMargin, std::max(m_pageBottom + PageMargin, 200));
}

// Accepts the path of a band or of an item in it. Returns null for a band that has no row, such as
// one on another page; the result points into m_rows and must not be kept over a Relayout.
const TDesignCanvas::TRow *TDesignCanvas::RowOf(const TDesignPath &Path) const
{
    const TDesignPath band = Path.BandPath();
    for (const TRow &r : m_rows)
        if (r.Path == band)
            return &r;
    return nullptr;
}

// The band's area between the side margins, in widget pixels and without its caption. Empty when
// the path has no row or no page.
QRect TDesignCanvas::BandBody(const TDesignPath &Path) const
{
    const TRow *r = RowOf(Path);
    const TReportPage *page = m_doc->PageAt(Path);
    if (!r || !page)
        return QRect();
    const int width = int(std::lround((page->Width - page->MarginLeft - page->MarginRight) * PxPerMm()));
    return QRect(ContentLeft(), r->BodyTop, width, r->BodyHeight);
}

// Item rectangles are relative to their band's body, so the body's origin is added after scaling.
// The result is rounded outwards to whole pixels.
QRect TDesignCanvas::ItemRect(const TDesignPath &Path) const
{
    const TRow *r = RowOf(Path);
    const TReportItem *it = m_doc->ItemAt(Path);
    if (!r || !it)
        return QRect();
    const double k = PxPerMm();
    const QRectF f(ContentLeft() + it->Rect.left() * k, r->BodyTop + it->Rect.top() * k, it->Rect.width() * k,
                   it->Rect.height() * k);
    QRect px = f.toAlignedRect();
    // Lines have no height (or width): give them a few pixels to be grabbed by.
    if (px.height() < 3)
        px.adjust(0, -2, 0, 2);
    // A vertical line that comes out 1 pixel wide becomes 5 wide, reaching 2 pixels to each side.
    if (px.width() < 3)
        px.adjust(-2, 0, 2, 0);
    return px;
}

// Returns the item under the point, else the band, else a path with just the page. An item is
// found only within the strip of its own band, even when its rectangle reaches further.
TDesignPath TDesignCanvas::HitTest(const QPoint &Pos) const
{
    for (auto row = m_rows.rbegin(); row != m_rows.rend(); ++row) {
        const QRect body = BandBody(row->Path);
        const QRect caption(body.left(), row->CaptionTop, body.width(), CaptionHeight);
        // The 3 pixels added below the body cover BandGap, so no dead strip is left between one
        // row and the caption of the next.
        if (!body.adjusted(-4, 0, 4, 3).contains(Pos) && !caption.contains(Pos))
            continue;
        const auto &items = row->Band->Items;
        // Searched from the last item back, so that where items overlap the later one is picked.
        for (int i = int(items.size()) - 1; i >= 0; --i) {
            TDesignPath p = row->Path;
            p.Item = i;
            if (ItemRect(p).contains(Pos))
                return p;
        }
        return row->Path;
    }
    TDesignPath page;
    page.Page = m_doc->CurrentPage();
    return page;
}

QString TDesignCanvas::Caption(const TRow &Row) const
{
    // The kind in the designer's language; the band's name (the template's own
    // identifier) is shown and edited in the properties.
    QString c = BandKindText(*m_texts, Row.Band->BandKind);
    if (!Row.Band->Dataset.isEmpty())
        c += QStringLiteral(" (") + Row.Band->Dataset + QLatin1Char(')');
    return c;
}

void TDesignCanvas::PaintBand(QPainter &P, const TRow &Row)
{
    const QRect body = BandBody(Row.Path);
    // Only a selection of the band itself colours its caption; a selected item inside leaves it as
    // it is.
    const bool selectedBand = m_doc->Selection().IsBand() && m_doc->Selection() == Row.Path;
    const QRect caption(body.left(), Row.CaptionTop, body.width(), CaptionHeight);
    P.fillRect(caption, selectedBand ? QColor(0x9c, 0xc3, 0xf0) : CaptionColor(Row.Band->BandKind));
    P.setPen(QColor(0x50, 0x50, 0x50));
    QFont f = font();
    f.setPointSizeF(8);
    P.setFont(f);
    // Nesting shows as an indent of 12 pixels a level: a band at depth 2 starts its text 28 pixels
    // from the left.
    P.drawText(caption.adjusted(4 + 12 * Row.Depth, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, Caption(Row));
    // The grid: every millimetre is too dense to see, so dots every 5 mm, or every
    // character cell of a dot-matrix template.
    const double k = PxPerMm();
    const double gx = m_doc->IsDotMatrix() ? m_doc->GridX() : 5.0;
    const double gy = m_doc->IsDotMatrix() ? m_doc->GridY() : 5.0;
    P.setPen(QColor(0xc8, 0xc8, 0xc8));
    // Steps are in millimetres and compared in pixels, so the dots keep to the zoom. Both steps
    // must be above zero, or the loops would not end.
    for (double y = 0; y * k < body.height(); y += gy)
        for (double x = 0; x * k < body.width(); x += gx)
            P.drawPoint(QPointF(body.left() + x * k, body.top() + y * k));
    P.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 1, Qt::DashLine));
    P.drawLine(body.bottomLeft(), body.bottomRight());
    // The objects through the engine's painter, their outlines over them.
    TPreparedPage page;
    for (const auto &it : Row.Band->Items) {
        TPreparedObject o = DesignObject(*it, m_doc->IsDotMatrix());
        // PaintPage scales by k, so the body's pixel origin is turned into millimetres first. At k
        // = 4 a body at 60 pixels adds 15 mm, and an object at 5 mm lands at 80 pixels.
        o.Rect.translate(body.left() / k, body.top() / k);
        page.Objects.push_back(std::move(o));
    }
    PaintPage(P, page, k);
    for (int i = 0; i < int(Row.Band->Items.size()); ++i) {
        TDesignPath p = Row.Path;
        p.Item = i;
        const TReportItem &it = *Row.Band->Items[size_t(i)];
        const QRect r = ItemRect(p);
        // A picture with no image loaded would be an empty frame, so its file name, or failing
        // that its own name, is written there.
        if (it.Kind == TObjectKind::Picture && it.Picture.isNull()) {
            P.setPen(QColor(0x90, 0x90, 0x90));
            P.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, it.FileName.isEmpty() ? it.Name : it.FileName);
        }
        // Objects that are not visible in print still appear here, with a reddish outline instead
        // of a bluish one.
        P.setPen(QPen(it.Visible ? QColor(0xa0, 0xa0, 0xd0) : QColor(0xe0, 0xa0, 0xa0), 1, Qt::DotLine));
        P.setBrush(Qt::NoBrush);
        P.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void TDesignCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x8c, 0x8c, 0x8c));
    const TReportPage *page = m_doc->PageAt(TDesignPath{m_doc->CurrentPage(), {}, -1});
    if (!page)
        return;
    const double k = PxPerMm();
    // The sheet's height follows the laid-out bands, not the paper format: it ends at
    // m_pageBottom, however many bands there are.
    const QRect paper(PageMargin, PageMargin, int(std::lround(page->Width * k)), m_pageBottom - PageMargin);
    p.fillRect(paper, Qt::white);
    p.setPen(QPen(QColor(0xd0, 0xd0, 0xff), 1, Qt::DashLine));
    p.drawRect(paper.adjusted(int(page->MarginLeft * k), int(page->MarginTop * k), -int(page->MarginRight * k),
                              -int(page->MarginBottom * k)));
    for (const TRow &r : m_rows)
        PaintBand(p, r);
    // Drawn after all the bands, so that no later band paints over the frame and handles.
    const TDesignPath &sel = m_doc->Selection();
    if (sel.IsItem() && sel.Page == m_doc->CurrentPage()) {
        const QRect r = ItemRect(sel);
        p.setPen(QPen(QColor(0x00, 0x55, 0xd4), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setBrush(QColor(0x00, 0x55, 0xd4));
        const int xs[3] = {r.left(), r.center().x(), r.right()};
        const int ys[3] = {r.top(), r.center().y(), r.bottom()};
        for (int yi = 0; yi < 3; ++yi)
            for (int xi = 0; xi < 3; ++xi)
                if (xi != 1 || yi != 1)
                    p.drawRect(xs[xi] - HandleSize / 2, ys[yi] - HandleSize / 2, HandleSize, HandleSize);
    }
}

// Returns the handle number 0 to 7, counted by rows from the top left with the centre left out, or
// -1. The area tested is 12 pixels square, twice the drawn size. On a small item these areas
// overlap and the lowest number wins.
int TDesignCanvas::HandleAt(const QPoint &Pos) const
{
    const TDesignPath &sel = m_doc->Selection();
    if (!sel.IsItem())
        return -1;
    const QRect r = ItemRect(sel);
    const int xs[3] = {r.left(), r.center().x(), r.right()};
    const int ys[3] = {r.top(), r.center().y(), r.bottom()};
    int n = 0;
    for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi) {
            if (xi == 1 && yi == 1)
                continue;
            if (QRect(xs[xi] - HandleSize, ys[yi] - HandleSize, 2 * HandleSize, 2 * HandleSize).contains(Pos))
                return n;
            ++n;
        }
    return -1;
}

void TDesignCanvas::mousePressEvent(QMouseEvent *Event)
{
    setFocus(Qt::MouseFocusReason);
    if (Event->button() != Qt::LeftButton)
        return;
    m_pressPos = Event->position().toPoint();
    m_dragChanged = false;
    // Handles come before the hit test because their squares reach outside the item; otherwise a
    // press there would select whatever lies beside it.
    m_handle = HandleAt(m_pressPos);
    if (m_handle >= 0) {
        m_drag = DragResize;
        m_dragPath = m_doc->Selection();
        m_startRect = m_doc->ItemAt(m_dragPath)->Rect;
        return;
    }
    // A band's lower edge (where no object lies) changes its height.
    const TDesignPath under = HitTest(m_pressPos);
    for (const TRow &r : m_rows) {
        const QRect body = BandBody(r.Path);
        // The edge can be grabbed from 2 pixels above to 2 below. An object lying over it takes
        // the press instead.
        if (std::abs(m_pressPos.y() - body.bottom()) <= 2 && m_pressPos.x() >= body.left() &&
            m_pressPos.x() <= body.right() && !under.IsItem()) {
            m_drag = DragBand;
            m_dragPath = r.Path;
            m_startHeight = r.Band->Height;
            m_doc->Select(r.Path);
            return;
        }
    }
    const TDesignPath &hit = under;
    m_doc->Select(hit);
    if (hit.IsItem()) {
        m_drag = DragMove;
        m_dragPath = hit;
        m_startRect = m_doc->ItemAt(hit)->Rect;
    } else {
        m_drag = DragNone;
    }
}

void TDesignCanvas::mouseMoveEvent(QMouseEvent *Event)
{
    const QPoint pos = Event->position().toPoint();
    if (m_drag == DragNone) {
        const int h = HandleAt(pos);
        // Opposite handles share a cursor: corners 0 and 7 one diagonal, 2 and 5 the other.
        setCursor(h == 0 || h == 7 ? Qt::SizeFDiagCursor
                  : h == 2 || h == 5 ? Qt::SizeBDiagCursor
                  : h == 1 || h == 6 ? Qt::SizeVerCursor
                  : h == 3 || h == 4 ? Qt::SizeHorCursor
                                     : Qt::ArrowCursor);
        return;
    }
    const double k = PxPerMm();
    // Measured from the press point, not from the last move, so snapping errors do not add up
    // during the drag.
    const double dx = (pos.x() - m_pressPos.x()) / k;
    const double dy = (pos.y() - m_pressPos.y()) / k;
    if (m_drag == DragBand) {
        if (TReportBand *b = m_doc->BandAt(m_dragPath)) {
            const double h = std::max(0.0, m_doc->SnapY(m_startHeight + dy));
            // Once set, the flag stays set until release. Movement too small to change the snapped
            // height leaves it unset.
            m_dragChanged = m_dragChanged || h != b->Height;
            b->Height = h;
            // A new height shifts every row below, so the layout is rebuilt; moving an item needs
            // just a repaint.
            Relayout();
        }
        return;
    }
    TReportItem *it = m_doc->ItemAt(m_dragPath);
    if (!it)
        return;
    QRectF r = m_startRect;
    if (m_drag == DragMove) {
        r.moveTo(m_doc->SnapX(m_startRect.left() + dx), m_doc->SnapY(m_startRect.top() + dy));
    } else {
        // Handles 0 1 2 / 3 4 / 5 6 7 from the top left.
        const double minW = m_doc->GridX(), minH = it->Kind == TObjectKind::Line ? 0 : m_doc->GridY();
        const bool left = m_handle == 0 || m_handle == 3 || m_handle == 5;
        const bool right = m_handle == 2 || m_handle == 4 || m_handle == 7;
        const bool top = m_handle <= 2;
        const bool bottom = m_handle >= 5;
        // Each edge stops one grid step short of the opposite one, so a rectangle never turns
        // inside out: with the right edge at 50 and a step of 5, the left edge goes no further
        // than 45. A line may shrink to zero height to lie flat.
        if (left)
            r.setLeft(std::min(m_doc->SnapX(m_startRect.left() + dx), m_startRect.right() - minW));
        if (right)
            r.setRight(std::max(m_doc->SnapX(m_startRect.right() + dx), m_startRect.left() + minW));
        if (top)
            r.setTop(std::min(m_doc->SnapY(m_startRect.top() + dy), m_startRect.bottom() - minH));
        if (bottom)
            r.setBottom(std::max(m_doc->SnapY(m_startRect.bottom() + dy), m_startRect.top() + minH));
    }
    m_dragChanged = m_dragChanged || r != it->Rect;
    it->Rect = r;
    update();
}

void TDesignCanvas::mouseReleaseEvent(QMouseEvent *)
{
    const TDrag drag = m_drag;
    // Cleared before the document is told, so that whatever Changed sets off finds no drag in
    // progress.
    m_drag = DragNone;
    // A plain click, or a drag that never altered a value, adds no step to the history.
    if (!m_dragChanged)
        return;
    m_dragChanged = false;
    // One step of the history for the whole drag.
    m_doc->Changed(drag == DragMove ? tr("Move") : drag == DragBand ? tr("Band height") : tr("Resize"));
}

// Arrows move the selection by one grid step, or resize it with Shift held. Keys not handled here
// go to the base class, so the parent can still get them.
void TDesignCanvas::keyPressEvent(QKeyEvent *Event)
{
    const bool shift = Event->modifiers() & Qt::ShiftModifier;
    const double gx = m_doc->GridX(), gy = m_doc->GridY();
    switch (Event->key()) {
    case Qt::Key_Left:
        shift ? m_doc->ResizeSelection(-gx, 0) : m_doc->MoveSelection(-gx, 0);
        return;
    case Qt::Key_Right:
        shift ? m_doc->ResizeSelection(gx, 0) : m_doc->MoveSelection(gx, 0);
        return;
    case Qt::Key_Up:
        shift ? m_doc->ResizeSelection(0, -gy) : m_doc->MoveSelection(0, -gy);
        return;
    case Qt::Key_Down:
        shift ? m_doc->ResizeSelection(0, gy) : m_doc->MoveSelection(0, gy);
        return;
    case Qt::Key_Delete:
        m_doc->DeleteSelection();
        return;
    case Qt::Key_Tab:
        SelectNext(true);
        return;
    case Qt::Key_Backtab:
        SelectNext(false);
        return;
    default:
        QWidget::keyPressEvent(Event);
    }
}

// Qt offers Tab here before keyPressEvent; returning false refuses the focus change and lets the
// key through to SelectNext.
bool TDesignCanvas::focusNextPrevChild(bool)
{
    // Tab walks the objects of the page, not the window's controls.
    return false;
}

// Walks the bands in display order, each followed by its items, and wraps at both ends.
void TDesignCanvas::SelectNext(bool Forward)
{
    std::vector<TDesignPath> order;
    for (const TRow &r : m_rows) {
        order.push_back(r.Path);
        for (int i = 0; i < int(r.Band->Items.size()); ++i) {
            TDesignPath p = r.Path;
            p.Item = i;
            order.push_back(p);
        }
    }
    if (order.empty())
        return;
    int at = -1;
    for (int i = 0; i < int(order.size()); ++i)
        if (order[size_t(i)] == m_doc->Selection())
            at = i;
    const int n = int(order.size());
    // Adding n - 1 steps back without going negative: with 5 entries, back from 0 gives (0 + 4) %
    // 5 = 4. When the selection is not in the list, such as the page itself, the walk starts at
    // the first entry, or at the last when going back.
    const int next = at < 0 ? (Forward ? 0 : n - 1) : (at + (Forward ? 1 : n - 1)) % n;
    m_doc->Select(order[size_t(next)]);
}
