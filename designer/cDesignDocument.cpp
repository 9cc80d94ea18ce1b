/*
 * Holds one report template in memory, finds its pages, bands and items by index paths, edits them
 * and records each edit as two whole-template JSON texts. An edit changes the live objects first;
 * then the template is serialised into m_state and a command with the text before and after goes
 * on the undo stack. Undo and redo run through Restore, which refills the report from a stored
 * text, so objects must be looked up again by path afterwards. Between edits m_state has to match
 * the objects, because it becomes the before text of the next step.
 */
#include "designer/cDesignDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUndoCommand>

#include <cmath>

#include "printouts/engine/vykReportWriter.h"

using namespace vykreport;

// Page 0, bands {1, 2} and item 3 give "0/1.2/3". Without an item the last part is -1, so a band's
// key ("0/1.2/-1") differs from those of its items and their edits do not merge.
QString TDesignPath::Key() const
{
    QStringList bands;
    for (int b : Bands)
        bands << QString::number(b);
    return QStringLiteral("%1/%2/%3").arg(Page).arg(bands.join(QLatin1Char('.'))).arg(Item);
}

namespace {

// One step of the history: the template's text before and after it.
class TSnapshotCommand : public QUndoCommand
{
public:
    TSnapshotCommand(TDesignDocument *Doc, const QString &Text, const QByteArray &Before, const QByteArray &After,
                     const TDesignPath &SelBefore, const TDesignPath &SelAfter, const QString &Key)
        : QUndoCommand(Text), m_doc(Doc), m_before(Before), m_after(After), m_selBefore(SelBefore),
          m_selAfter(SelAfter), m_key(Key)
    {
    }
    void undo() override { m_doc->Restore(m_before, m_selBefore); }
    void redo() override
    {
        // The change is on the objects already when the step is recorded.
        if (m_first) {
            // QUndoStack::push calls redo at once. Loading the text at that point would replace
            // the very objects that were just edited.
            m_first = false;
            return;
        }
        m_doc->Restore(m_after, m_selAfter);
    }
    // The stack offers a merge only to commands with equal ids other than -1, so a step without a
    // key stays on its own. All keyed steps share id 1 and mergeWith tells them apart by key.
    int id() const override { return m_key.isEmpty() ? -1 : 1; }
    bool mergeWith(const QUndoCommand *Other) override
    {
        // The cast relies on every command with id 1 on this stack being a TSnapshotCommand.
        const auto *o = static_cast<const TSnapshotCommand *>(Other);
        if (o->m_key != m_key)
            return false;
        // Only the after side is taken over. Moves from 0 to 1, 2 and 3 mm leave one step whose
        // before text has 0 and whose after text has 3.
        m_after = o->m_after;
        m_selAfter = o->m_selAfter;
        return true;
    }

private:
    TDesignDocument *m_doc;
    QByteArray m_before, m_after;
    TDesignPath m_selBefore, m_selAfter;
    QString m_key;
    bool m_first = true;
};

bool IsDataKind(TBandKind k)
{
    return k == TBandKind::MasterData || k == TBandKind::DetailData || k == TBandKind::Data;
}

// Kinds that AddBand nests in the selected data band. MasterData and Data can hold such bands but
// are themselves placed on the page.
bool GoesIntoDataBand(TBandKind k)
{
    switch (k) {
    case TBandKind::Header:
    case TBandKind::Footer:
    case TBandKind::GroupHeader:
    case TBandKind::GroupFooter:
    case TBandKind::DetailData:
    case TBandKind::Child:
        return true;
    default:
        return false;
    }
}

const char *BandPrefix(TBandKind k)
{
    switch (k) {
    case TBandKind::Title:
        return "ReportTitle";
    case TBandKind::PageHeader:
        return "PageHeader";
    case TBandKind::Header:
        return "Header";
    case TBandKind::MasterData:
        return "MasterData";
    case TBandKind::DetailData:
        return "DetailData";
    case TBandKind::GroupHeader:
        return "GroupHeader";
    case TBandKind::GroupFooter:
        return "GroupFooter";
    case TBandKind::Footer:
        return "Footer";
    case TBandKind::PageFooter:
        return "PageFooter";
    case TBandKind::Summary:
        return "ReportSummary";
    case TBandKind::Child:
        return "Child";
    case TBandKind::Data:
        return "Data";
    }
    return "Band";
}

const char *ItemPrefix(TObjectKind k)
{
    switch (k) {
    case TObjectKind::Line:
        return "Line";
    case TObjectKind::Rect:
        return "Shape";
    case TObjectKind::Picture:
        return "Picture";
    case TObjectKind::Barcode:
        return "Barcode";
    case TObjectKind::Subreport:
        return "Subreport";
    // Text, and any kind without a case of its own, is named Memo1, Memo2 and so on.
    default:
        return "Memo";
    }
}

// The grid line next to v in a direction (a value on a line moves one step).
double NextGrid(double v, double step, int direction)
{
    double q = v / step;
    const double r = std::round(q);
    // A value on a line may be off by rounding: 0.3 / 0.1 gives slightly less than 3, and floor
    // would make it 2, so a step forward would end on 0.3 again.
    if (std::fabs(q - r) < 1e-6)
        q = r;
    // With step 1, 3.4 goes forward to 4 (floor 3, plus 1) and back to 3 (ceil 4, minus 1), while
    // 5 goes to 6 or 4. The direction must be 1 or -1, since it is also added as the step.
    const double base = direction > 0 ? std::floor(q) : std::ceil(q);
    return (base + direction) * step;
}

void CollectNames(const std::vector<std::unique_ptr<TReportBand>> &bands, QSet<QString> &names)
{
    for (const auto &b : bands) {
        names.insert(b->Name);
        for (const auto &i : b->Items)
            names.insert(i->Name);
        CollectNames(b->Bands, names);
    }
}

// Depth-first search: a band, then its items, then its nested bands. path carries the indices down
// to the current level; a hit leaves them in place, a miss pops what was pushed, so the caller
// gets path back unchanged.
bool FindIn(const std::vector<std::unique_ptr<TReportBand>> &bands, const QString &name, TDesignPath &path)
{
    for (int b = 0; b < int(bands.size()); ++b) {
        path.Bands.push_back(b);
        if (bands[size_t(b)]->Name == name)
            return true;
        const auto &items = bands[size_t(b)]->Items;
        for (int i = 0; i < int(items.size()); ++i)
            if (items[size_t(i)]->Name == name) {
                path.Item = i;
                return true;
            }
        if (FindIn(bands[size_t(b)]->Bands, name, path))
            return true;
        path.Bands.pop_back();
    }
    return false;
}

} // namespace

// The empty report made here keeps m_report non-null from the start, which the accessors rely on.
TDesignDocument::TDesignDocument(QObject *Parent) : QObject(Parent), m_report(std::make_unique<TReport>()) {}

TDesignDocument::~TDesignDocument()
{
    // The history's steps point back here.
    m_undo.clear();
}

bool TDesignDocument::Load(const QString &FileName, QString *Error)
{
    // Loading into a separate report leaves the open template, its history and its selection
    // untouched when the file cannot be read.
    auto report = std::make_unique<TReport>();
    if (!report->LoadFromFile(FileName)) {
        if (Error)
            *Error = report->LastError();
        return false;
    }
    m_report = std::move(report);
    m_fileName = QFileInfo(FileName).absoluteFilePath();
    // Serialised from the objects rather than read from the file: Changed compares against this
    // writer's output, so mere differences in formatting must not look like an edit.
    m_state = TemplateToJson(*m_report);
    m_undo.clear();
    m_undo.setClean();
    m_page = 0;
    m_selection = TDesignPath();
    Q_EMIT DocumentChanged();
    Q_EMIT SelectionChanged();
    return true;
}

bool TDesignDocument::Save(const QString &FileName, QString *Error)
{
    // Empty for a template that has no file yet, so its first save counts as a change of folder
    // and takes the reload branch below.
    const QString old = m_fileName.isEmpty() ? QString() : QFileInfo(m_fileName).absolutePath();
    if (!SaveTemplateFile(*m_report, FileName, old, Error))
        return false;
    const QString saved = QFileInfo(FileName).absoluteFilePath();
    if (QFileInfo(saved).absolutePath() != old) {
        // Pictures are named from the new folder now; the objects follow the file.
        QFile f(saved);
        if (f.open(QIODevice::ReadOnly)) {
            m_report->Clear();
            m_report->LoadFromJson(f.readAll(), QFileInfo(saved).absolutePath());
            // The reload may give other text than before, so m_state is renewed with the objects;
            // otherwise the next Changed would count that difference as part of its edit.
            m_state = TemplateToJson(*m_report);
        }
        m_fileName = saved;
        m_undo.setClean();
        Q_EMIT DocumentChanged(); // the objects are new ones
        return true;
    }
    m_fileName = saved;
    m_undo.setClean();
    return true;
}

// Clears and refills the same TReport, so a reference obtained from Report() still refers to the
// live report, while pointers to its pages, bands and items have to be fetched anew.
bool TDesignDocument::LoadState(const QByteArray &State, QString *Error)
{
    m_report->Clear();
    const QString folder = m_fileName.isEmpty() ? QString() : QFileInfo(m_fileName).absolutePath();
    if (!m_report->LoadFromJson(State, folder)) {
        if (Error)
            *Error = m_report->LastError();
        return false;
    }
    m_state = State;
    return true;
}

void TDesignDocument::Restore(const QByteArray &State, const TDesignPath &Selection)
{
    LoadState(State, nullptr);
    // A path that leads nowhere in the restored template is replaced by no selection. The shown
    // page follows a valid selection, so undo brings the changed object's page into view.
    const bool exists = PageAt(Selection) && (Selection.IsPage() || (Selection.IsBand() && BandAt(Selection)) ||
                                              (Selection.IsItem() && ItemAt(Selection)));
    m_selection = exists ? Selection : TDesignPath();
    if (!m_selection.IsNone())
        m_page = m_selection.Page;
    Q_EMIT DocumentChanged();
    Q_EMIT SelectionChanged();
}

double TDesignDocument::GridX() const { return IsDotMatrix() ? MatrixColumnMm : 1.0; }
double TDesignDocument::GridY() const { return IsDotMatrix() ? MatrixLineMm : 1.0; }

// Rounds to the nearest line, unlike NextGrid: on a 1 mm grid 3.4 gives 3, 3.6 gives 4 and 5 stays
// 5.
double TDesignDocument::SnapX(double mm) const { return std::round(mm / GridX()) * GridX(); }
double TDesignDocument::SnapY(double mm) const { return std::round(mm / GridY()) * GridY(); }

TReportPage *TDesignDocument::PageAt(const TDesignPath &Path) const
{
    if (Path.Page < 0 || Path.Page >= int(m_report->Pages.size()))
        return nullptr;
    return m_report->Pages[size_t(Path.Page)].get();
}

// Returns the list that contains the band Path ends in, not the band's own children: {2, 0} gives
// the Bands of page band 2, and {2} gives the page's list. The last index is not checked here;
// BandAt does that.
std::vector<std::unique_ptr<TReportBand>> *TDesignDocument::BandList(const TDesignPath &Path) const
{
    TReportPage *page = PageAt(Path);
    if (!page)
        return nullptr;
    std::vector<std::unique_ptr<TReportBand>> *list = &page->Bands;
    // Written as i + 1 < size because size() - 1 would wrap to a huge unsigned number for an empty
    // path.
    for (size_t i = 0; i + 1 < Path.Bands.size(); ++i) {
        const int b = Path.Bands[i];
        if (b < 0 || b >= int(list->size()))
            return nullptr;
        list = &(*list)[size_t(b)]->Bands;
    }
    return list;
}

// Item is ignored, so the path of an item yields the band it stands in.
TReportBand *TDesignDocument::BandAt(const TDesignPath &Path) const
{
    if (Path.Bands.empty())
        return nullptr;
    auto *list = BandList(Path);
    const int b = Path.Bands.back();
    if (!list || b < 0 || b >= int(list->size()))
        return nullptr;
    return (*list)[size_t(b)].get();
}

TReportItem *TDesignDocument::ItemAt(const TDesignPath &Path) const
{
    TReportBand *band = BandAt(Path);
    if (!band || Path.Item < 0 || Path.Item >= int(band->Items.size()))
        return nullptr;
    return band->Items[size_t(Path.Item)].get();
}

TDesignPath TDesignDocument::Find(const QString &Name) const
{
    for (int p = 0; p < int(m_report->Pages.size()); ++p) {
        TDesignPath path;
        path.Page = p;
        if (m_report->Pages[size_t(p)]->Name == Name)
            return path;
        if (FindIn(m_report->Pages[size_t(p)]->Bands, Name, path))
            return path;
    }
    return TDesignPath();
}

void TDesignDocument::Select(const TDesignPath &Path)
{
    // Selecting the same path again is silent, so views that pass the selection to each other do
    // not loop.
    if (Path == m_selection)
        return;
    m_selection = Path;
    if (!Path.IsNone())
        m_page = Path.Page;
    Q_EMIT SelectionChanged();
}

int TDesignDocument::CurrentPage() const
{
    const int n = int(m_report->Pages.size());
    // m_page can exceed the pages left after an undo, so it is clamped: 2 with two pages gives 1.
    // With no pages the result is -1, which AddBand tests for.
    return n == 0 ? -1 : qBound(0, m_page, n - 1);
}

// Turning to another page selects that page itself. An index out of range, or the page already
// set, leaves the selection alone.
void TDesignDocument::SetCurrentPage(int Page)
{
    if (Page < 0 || Page >= int(m_report->Pages.size()) || Page == m_page)
        return;
    m_page = Page;
    TDesignPath p;
    p.Page = Page;
    m_selection = p;
    Q_EMIT SelectionChanged();
}

// With Memo1 and Memo3 taken, the prefix Memo gives Memo2. Names of pages, bands and items share
// one pool, as Find searches them together.
QString TDesignDocument::UniqueName(const QString &Prefix) const
{
    QSet<QString> names;
    for (const auto &p : m_report->Pages) {
        names.insert(p->Name);
        CollectNames(p->Bands, names);
    }
    for (int n = 1;; ++n)
        if (!names.contains(Prefix + QString::number(n)))
            return Prefix + QString::number(n);
}

void TDesignDocument::Changed(const QString &Description, const QString &MergeKey)
{
    const QByteArray after = TemplateToJson(*m_report);
    // An edit that ends where it began, such as shrinking a band of height 0, adds no step and
    // sends no signal.
    if (after == m_state)
        return;
    const QByteArray before = m_state;
    m_state = after;
    // The same selection is stored for both sides. AddBand, AddItem and DeleteSelection move the
    // selection and therefore push their own commands.
    m_undo.push(new TSnapshotCommand(this, Description, before, after, m_selection, m_selection, MergeKey));
    Q_EMIT DocumentChanged();
}

// Only the sign of each distance counts: a call goes to the next grid line, whether DxMm is 0.1 or
// 50. Zero leaves that axis as it is, even off the grid.
bool TDesignDocument::MoveSelection(double DxMm, double DyMm)
{
    TReportItem *it = ItemAt(m_selection);
    if (!it)
        return false;
    QRectF r = it->Rect;
    if (DxMm != 0)
        r.moveLeft(NextGrid(r.left(), GridX(), DxMm > 0 ? 1 : -1));
    if (DyMm != 0)
        r.moveTop(NextGrid(r.top(), GridY(), DyMm > 0 ? 1 : -1));
    it->Rect = r;
    Changed(tr("Move"), QStringLiteral("move:") + m_selection.Key());
    return true;
}

bool TDesignDocument::ResizeSelection(double DwMm, double DhMm)
{
    if (TReportItem *it = ItemAt(m_selection)) {
        QRectF r = it->Rect;
        // Width and height stop at one grid step so the item keeps a visible area; a Line may go
        // down to height 0, which is how a horizontal one is stored.
        if (DwMm != 0)
            r.setWidth(qMax(GridX(), NextGrid(r.width(), GridX(), DwMm > 0 ? 1 : -1)));
        if (DhMm != 0)
            r.setHeight(qMax(it->Kind == TObjectKind::Line ? 0.0 : GridY(),
                             NextGrid(r.height(), GridY(), DhMm > 0 ? 1 : -1)));
        it->Rect = r;
        Changed(tr("Resize"), QStringLiteral("size:") + m_selection.Key());
        return true;
    }
    if (TReportBand *b = BandAt(m_selection); b && DhMm != 0) {
        b->Height = qMax(0.0, NextGrid(b->Height, GridY(), DhMm > 0 ? 1 : -1));
        Changed(tr("Band height"), QStringLiteral("size:") + m_selection.Key());
        return true;
    }
    return false;
}

// Takes the rectangle as given, without snapping. No merge key is passed, so every call that
// alters the template is a step of its own.
void TDesignDocument::SetItemRect(const TDesignPath &Path, const QRectF &Rect, const QString &Description)
{
    if (TReportItem *it = ItemAt(Path)) {
        it->Rect = Rect;
        Changed(Description);
    }
}

void TDesignDocument::SetBandHeight(const TDesignPath &Path, double Height, const QString &Description)
{
    if (TReportBand *b = BandAt(Path)) {
        b->Height = qMax(0.0, Height);
        Changed(Description);
    }
}

TDesignPath TDesignDocument::AddBand(TBandKind Kind)
{
    const int page = CurrentPage();
    if (page < 0)
        return TDesignPath();
    auto band = std::make_unique<TReportBand>();
    band->BandKind = Kind;
    band->Name = UniqueName(QString::fromLatin1(BandPrefix(Kind)));
    band->Height = IsDotMatrix() ? MatrixLineMm : 10.0;
    const TDesignPath before = m_selection;
    TDesignPath path;
    path.Page = page;
    TDesignPath parent = m_selection.IsNone() ? TDesignPath() : m_selection.BandPath();
    // A selection on another page gives no holder, and neither does a selected page, whose band
    // path is empty; the new band then goes to the end of the page.
    TReportBand *holder = m_selection.Page == page ? BandAt(parent) : nullptr;
    if (GoesIntoDataBand(Kind) && holder && IsDataKind(holder->BandKind)) {
        path.Bands = parent.Bands;
        // The size before push_back is the new band's index: a data band at {2} with one nested
        // band gives the path {2, 1}.
        path.Bands.push_back(int(holder->Bands.size()));
        holder->Bands.push_back(std::move(band));
    } else {
        auto &list = m_report->Pages[size_t(page)]->Bands;
        path.Bands = {int(list.size())};
        list.push_back(std::move(band));
    }
    m_selection = path;
    const QByteArray after = TemplateToJson(*m_report);
    const QByteArray state = m_state;
    m_state = after;
    m_undo.push(new TSnapshotCommand(this, tr("Add band"), state, after, before, path, QString()));
    Q_EMIT DocumentChanged();
    Q_EMIT SelectionChanged();
    return path;
}

TDesignPath TDesignDocument::AddItem(TObjectKind Kind)
{
    // For a selected item this is its band, so the new item becomes its sibling; with only a page
    // selected there is no band and nothing is added.
    const TDesignPath bandPath = m_selection.BandPath();
    TReportBand *band = BandAt(bandPath);
    if (!band)
        return TDesignPath();
    auto item = std::make_unique<TReportItem>(Kind);
    item->Name = UniqueName(QString::fromLatin1(ItemPrefix(Kind)));
    if (IsDotMatrix()) {
        item->Rect = QRectF(0, 0, 10 * MatrixColumnMm, MatrixLineMm);
    } else {
        // New text takes a metric twin of Arial.
        item->FontFamily = QStringLiteral("Liberation Sans");
        item->FontSize = 10;
        item->Rect = QRectF(0, 0, 40, Kind == TObjectKind::Line ? 0 : 5);
        if (Kind == TObjectKind::Barcode || Kind == TObjectKind::Picture)
            item->Rect = QRectF(0, 0, 40, 15);
    }
    if (Kind == TObjectKind::Barcode)
        item->Text = QStringLiteral("12345678");
    const TDesignPath before = m_selection;
    TDesignPath path = bandPath;
    path.Item = int(band->Items.size());
    band->Items.push_back(std::move(item));
    m_selection = path;
    const QByteArray after = TemplateToJson(*m_report);
    const QByteArray state = m_state;
    m_state = after;
    m_undo.push(new TSnapshotCommand(this, tr("Add object"), state, after, before, path, QString()));
    Q_EMIT DocumentChanged();
    Q_EMIT SelectionChanged();
    return path;
}

bool TDesignDocument::DeleteSelection()
{
    const TDesignPath before = m_selection;
    TDesignPath after;
    // The item is tested first because BandAt also answers for an item's path and would have the
    // whole band erased.
    if (TReportItem *it = ItemAt(m_selection)) {
        (void)it;
        TReportBand *band = BandAt(m_selection.BandPath());
        band->Items.erase(band->Items.begin() + m_selection.Item);
        after = m_selection.BandPath();
    } else if (BandAt(m_selection)) {
        auto *list = BandList(m_selection);
        list->erase(list->begin() + m_selection.Bands.back());
        // After a band is deleted its page is selected, also when the band was nested in another
        // one.
        after.Page = m_selection.Page;
    } else {
        return false;
    }
    m_selection = after;
    const QByteArray state = m_state;
    m_state = TemplateToJson(*m_report);
    m_undo.push(new TSnapshotCommand(this, tr("Delete"), state, m_state, before, after, QString()));
    Q_EMIT DocumentChanged();
    Q_EMIT SelectionChanged();
    return true;
}
