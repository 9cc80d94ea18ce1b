// Every window scripts/screens builds (tools/screens), each at its default size over
// the sample station, checked for the faults a look at the pictures finds by hand:
//   - no two visible sibling widgets overlap, and no column header is cut;
//   - no control lies under another widget of its window, at its opened size and
//     at its smallest on the office screens;
//   - no caption of the (Polish) sample station holds a word of the station's
//     English texts;
//   - every visible, enabled button, action and menu entry is connected to
//     something that runs when it is pressed;
//   - every window opens within a 1280 x 800 screen and can be made as small as a
//     1280 x 800 and a 1366 x 768 screen (less the desktop's panel and the title
//     bar), with its own buttons still on the screen (what is longer scrolls inside
//     the window);
//   - every date editor shows the station's short date format (a date with time
//     that format and the time), never Qt's own format of the machine's locale;
//   - in the windows that reach other subsystems, over the station as the program
//     assembles it, pressing each visible, enabled control shows no text saying that
//     a part of the program is not built or not available yet, and changes
//     something the operator sees.
// A window added to tools/screens is checked from then on. A failure names the
// window and the widget (its object name, else its class and text), so that it can
// be found; the few deliberate exceptions are listed below with their reason.
#include <functional>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QSet>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QGroupBox>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

#include "core/vykPlatform.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/frmReport.h"
#include "printouts/vykReportOutput.h"
#include "tools/screens/Screens.h"
#include "weighing/sidewin/SideCommon.h"

namespace {

// ---- the deliberate exceptions ---------------------------------------------------
// Window name (as tools/screens lists it, "*" for every window) and the widget's or
// action's object name.
struct TException
{
    const char *Window;
    const char *Object;
    const char *Why;
};

// Siblings that overlap on purpose.
const TException kOverlapExceptions[] = {
    {"*", "qt_scrollarea_hcontainer", "Qt's scroll bar containers sit over the viewport's edge"},
    {"*", "qt_scrollarea_vcontainer", "Qt's scroll bar containers sit over the viewport's edge"},
};

// Controls that need no handler of their own.
const TException kConnectionExceptions[] = {
    {"*", "qt_toolbar_ext_button", "Qt's own tool bar extension"},
};

bool excepted(const TException *Begin, const TException *End, const QString &Window, const QString &Object)
{
    for (const TException *e = Begin; e != End; ++e)
        if ((qstrcmp(e->Window, "*") == 0 || Window == QLatin1String(e->Window)) && Object == QString::fromUtf8(e->Object))
            return true;
    return false;
}

// ---- naming what failed -----------------------------------------------------------

QString describe(const QObject *o)
{
    QString text;
    if (auto *b = qobject_cast<const QAbstractButton *>(o))
        text = b->text();
    else if (auto *a = qobject_cast<const QAction *>(o))
        text = a->text();
    else if (auto *w = qobject_cast<const QWidget *>(o); w && !w->toolTip().isEmpty())
        text = w->toolTip();
    QString name = o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text.left(40));
    return name;
}

// The path of a widget inside its window, for a failure message.
QString pathOf(const QWidget *w, const QWidget *Window)
{
    QStringList parts;
    for (const QWidget *p = w; p && p != Window; p = p->parentWidget())
        parts.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
    return parts.join(QLatin1Char('/'));
}

// ---- what Qt draws itself ---------------------------------------------------------

// The inner parts of Qt's composite widgets are Qt's business, not the window's.
bool isQtComposite(const QWidget *w)
{
    return qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QTabBar *>(w) || qobject_cast<const QScrollBar *>(w) ||
           qobject_cast<const QCalendarWidget *>(w) || qobject_cast<const QHeaderView *>(w) ||
           qobject_cast<const QLineEdit *>(w) || qobject_cast<const QStatusBar *>(w) ||
           qobject_cast<const QDialogButtonBox *>(w);
}

bool insideQtComposite(const QWidget *w, const QWidget *Window)
{
    for (const QWidget *p = w->parentWidget(); p && p != Window->parentWidget(); p = p->parentWidget())
        if (isQtComposite(p))
            return true;
    return false;
}

// ---- the overlap and header checks ------------------------------------------------

void checkLayout(const QString &Window, QWidget *Root, QStringList &Faults)
{
    QList<QWidget *> parents{Root};
    parents += Root->findChildren<QWidget *>();
    for (QWidget *parent : parents) {
        if (!parent->isVisible() || isQtComposite(parent) || insideQtComposite(parent, Root))
            continue;
        QList<QWidget *> kids;
        for (QObject *o : parent->children())
            if (auto *k = qobject_cast<QWidget *>(o); k && !k->isWindow() && k->isVisible() &&
                                                      k->width() > 0 && k->height() > 0 &&
                                                      !excepted(std::begin(kOverlapExceptions),
                                                                std::end(kOverlapExceptions), Window, k->objectName()))
                kids << k;
        // A scroll area's viewport holds its content; a splitter's handles sit between.
        if (qobject_cast<QAbstractScrollArea *>(parent) || qobject_cast<QSplitter *>(parent))
            continue;
        for (int i = 0; i < kids.size(); ++i)
            for (int j = i + 1; j < kids.size(); ++j) {
                const QRect common = kids[i]->geometry() & kids[j]->geometry();
                if (common.width() > 0 && common.height() > 0)
                    Faults << QStringLiteral("%1: %2 and %3 overlap (%4x%5 pixels) in %6")
                                  .arg(Window, describe(kids[i]), describe(kids[j]))
                                  .arg(common.width())
                                  .arg(common.height())
                                  .arg(pathOf(parent, Root));
            }
    }
    for (QHeaderView *h : Root->findChildren<QHeaderView *>()) {
        if (h->orientation() != Qt::Horizontal || !h->isVisible() || !h->model())
            continue;
        for (int logical = 0; logical < h->count(); ++logical) {
            if (h->isSectionHidden(logical) || h->sectionSize(logical) <= 0)
                continue;
            const QString title = h->model()->headerData(logical, Qt::Horizontal).toString();
            if (title.trimmed().isEmpty())
                continue;
            const int need = h->sectionSizeHint(logical); // the title with its margins
            if (h->sectionSize(logical) < need)
                Faults << QStringLiteral("%1: column \"%2\" of %3 is cut (%4 of %5 pixels)")
                              .arg(Window, title, pathOf(h->parentWidget(), Root))
                              .arg(h->sectionSize(logical))
                              .arg(need);
        }
    }
}

// ---- the cut values and the hidden tool bar actions --------------------------------

// No column shows its values so cut that they all read alike ("31 51 5958 1…" for every
// wagon): of the rows a list holds, two or more different values drawn at the column's
// width must not read the same.
void checkCutValues(const QString &Window, QWidget *Root, QStringList &Faults)
{
    for (QAbstractItemView *view : Root->findChildren<QAbstractItemView *>()) {
        if (!view->isVisible() || view->window() != Root || insideQtComposite(view, Root) || !view->model())
            continue;
        QHeaderView *h = nullptr;
        if (auto *table = qobject_cast<QTableView *>(view))
            h = table->horizontalHeader();
        else if (auto *tree = qobject_cast<QTreeView *>(view))
            h = tree->header();
        if (!h)
            continue;
        const QAbstractItemModel *m = view->model();
        const int rows = std::min(m->rowCount(view->rootIndex()), 50);
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        for (int column = 0; column < m->columnCount(view->rootIndex()); ++column) {
            if (h->isSectionHidden(column) || h->sectionSize(column) <= 0)
                continue;
            QSet<QString> values, shown;
            bool cut = false;
            for (int row = 0; row < rows; ++row) {
                const QModelIndex i = m->index(row, column, view->rootIndex());
                const QString text = i.data(Qt::DisplayRole).toString();
                if (text.trimmed().isEmpty())
                    continue;
                const QVariant f = i.data(Qt::FontRole);
                const QFontMetrics fm(f.isValid() ? f.value<QFont>() : view->font());
                const QRect at = view->visualRect(i);
                const int room = (at.isValid() ? at.width() : h->sectionSize(column)) - 2 * margin;
                const QString drawn = fm.elidedText(text, view->textElideMode(), room);
                cut = cut || drawn != text;
                values << text;
                shown << drawn;
            }
            if (cut && values.size() >= 2 && shown.size() == 1)
                Faults << QStringLiteral("%1: column \"%2\" of %3 cuts its %4 different values to one \"%5\"")
                              .arg(Window, m->headerData(column, Qt::Horizontal).toString(), pathOf(view, Root))
                              .arg(values.size())
                              .arg(*shown.begin());
        }
    }
}

// At the size the window opens with, no tool bar hides an action behind its extension
// button ("››"): the operator would not see that the window offers it.
void checkToolBars(const QString &Window, QWidget *Root, QStringList &Faults)
{
    for (QToolBar *bar : Root->findChildren<QToolBar *>()) {
        if (!bar->isVisible() || bar->window() != Root)
            continue;
        if (bar->layout())
            bar->layout()->activate();
        auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        if (!more || more->isHidden())
            continue;
        QStringList hidden;
        for (QAction *a : bar->actions()) {
            QWidget *w = bar->widgetForAction(a);
            if (a->isVisible() && !a->isSeparator() && (!w || !w->isVisible()))
                hidden << describe(a);
        }
        Faults << QStringLiteral("%1: tool bar %2 hides %3 behind its extension button at %4x%5")
                      .arg(Window, pathOf(bar, Root), hidden.isEmpty() ? QStringLiteral("actions") : hidden.join(QStringLiteral(", ")))
                      .arg(Root->width())
                      .arg(Root->height());
    }
}

// The screens of a weighbridge office's computer, less what a window cannot use: the
// desktop's panel and the window's title bar.
constexpr int kFrameAndPanel = 72; // a 40-pixel panel, a 32-pixel title bar
const QSize kScreens[] = {{1280, 800 - kFrameAndPanel}, {1366, 768 - kFrameAndPanel}};

// Runs Fn(screen) with the window laid out at its opened size bounded by each screen
// in turn, and gives it its opened size back after.
void atEveryScreenSize(QWidget *Root, const std::function<void(const QSize &)> &Fn)
{
    const QSize opened = Root->size();
    for (const QSize &screen : kScreens) {
        Root->resize(opened.boundedTo(screen));
        if (Root->layout())
            Root->layout()->activate();
        QApplication::processEvents();
        Fn(screen);
    }
    Root->resize(opened);
}

// ---- the covered controls -----------------------------------------------------------

// A control the operator types into, picks from or presses.
bool isControl(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QTextEdit *>(w) ||
           qobject_cast<const QPlainTextEdit *>(w);
}

// What the window shows of a widget: its rectangle in the window's coordinates, cut
// by the rectangle of every widget that holds it.
QRect shownRect(const QWidget *w, const QWidget *Root)
{
    QRect r(w->mapTo(Root, QPoint(0, 0)), w->size());
    for (const QWidget *p = w->parentWidget(); p && p != Root; p = p->parentWidget())
        r &= QRect(p->mapTo(Root, QPoint(0, 0)), p->size());
    return r & Root->rect();
}

// True when Upper is painted over Lower: of the children of the widget that holds
// both, the one that holds Upper comes later. False when one holds the other.
bool paintedOver(const QWidget *Upper, const QWidget *Lower)
{
    QList<const QWidget *> up, low;
    for (const QWidget *p = Upper; p; p = p->parentWidget())
        up.prepend(p);
    for (const QWidget *p = Lower; p; p = p->parentWidget())
        low.prepend(p);
    qsizetype i = 0;
    while (i < up.size() && i < low.size() && up[i] == low[i])
        ++i;
    if (i == 0 || i >= up.size() || i >= low.size())
        return false;
    const QObjectList &order = up[i - 1]->children();
    return order.indexOf(const_cast<QWidget *>(up[i])) > order.indexOf(const_cast<QWidget *>(low[i]));
}

bool insideScrollArea(const QWidget *w, const QWidget *Window);
// The pixels a frame's border may take from a control it holds.
constexpr int kCutTolerance = 2;

// Qt's scroll bar containers lie over the edge of their viewport.
bool insideScrollBarContainer(const QWidget *w, const QWidget *Root)
{
    for (const QWidget *p = w; p && p != Root; p = p->parentWidget())
        if (excepted(std::begin(kOverlapExceptions), std::end(kOverlapExceptions), QString(), p->objectName()))
            return true;
    return false;
}

// No visible control lies under another widget of its window, whatever widgets hold
// the two: the operator neither sees nor reaches what lies under it.
void checkCovered(const QString &Window, QWidget *Root, QStringList &Faults)
{
    QList<QWidget *> shown;
    for (QWidget *w : Root->findChildren<QWidget *>())
        if (w->isVisible() && w->window() == Root && !insideQtComposite(w, Root) && !insideScrollBarContainer(w, Root) &&
            !shownRect(w, Root).isEmpty())
            shown << w;
    // A control that lies partly outside a widget that holds it is cut at that
    // widget's edge (what scrolls inside a scroll area is reached by scrolling).
    for (QWidget *c : Root->findChildren<QWidget *>()) {
        if (!isControl(c) || !c->isVisible() || c->window() != Root || insideQtComposite(c, Root) ||
            insideScrollArea(c, Root) || insideScrollBarContainer(c, Root))
            continue;
        const QRect whole(c->mapTo(Root, QPoint(0, 0)), c->size());
        const QRect seen = shownRect(c, Root);
        if (seen.width() < whole.width() - kCutTolerance || seen.height() < whole.height() - kCutTolerance)
            Faults << QStringLiteral("%1: %2 is cut by the edge of its holder (%3x%4 of %5x%6 pixels shown, at %7)")
                          .arg(Window, describe(c))
                          .arg(std::max(0, seen.width()))
                          .arg(std::max(0, seen.height()))
                          .arg(whole.width())
                          .arg(whole.height())
                          .arg(pathOf(c, Root));
    }
    for (QWidget *c : shown) {
        if (!isControl(c))
            continue;
        const QRect at = shownRect(c, Root);
        for (QWidget *cover : shown) {
            if (cover == c || cover->isAncestorOf(c) || c->isAncestorOf(cover) || !paintedOver(cover, c))
                continue;
            const QRect common = at & shownRect(cover, Root);
            if (common.width() > 0 && common.height() > 0)
                Faults << QStringLiteral("%1: %2 lies under %3 (%4x%5 pixels, at %6)")
                              .arg(Window, describe(c), describe(cover))
                              .arg(common.width())
                              .arg(common.height())
                              .arg(pathOf(c, Root));
        }
    }
}

// The covered controls at the window's own size and at its smallest on each screen.
void checkCoveredAtEverySize(const QString &Window, QWidget *Root, QStringList &Faults)
{
    QStringList faults;
    checkCovered(Window, Root, faults);
    if (Root->isWindow())
        atEveryScreenSize(Root, [&](const QSize &) { checkCovered(Window, Root, faults); });
    faults.removeDuplicates();
    Faults += faults;
}

// ---- the English captions -----------------------------------------------------------

// Words of the station's English texts that no Polish caption uses: one of them in a
// window of the Polish station is a caption left in English.
const char *const kEnglishWords[] = {
    "about", "add", "address", "advanced", "and", "any", "application", "cancel", "close", "closing",
    "configuration", "connection", "customer", "database", "delete", "device", "edit", "error", "file", "from",
    "help", "local", "make", "name", "open", "password", "path", "please", "print", "receive", "remote", "report",
    "save", "search", "server", "settings", "sizes", "snapshot", "the", "timeout", "user", "value",
    "wait", "warning", "weighing", "weight", "with", "yes"};

// Every word an operator reads on a window: its title, labels, buttons, group and
// tab titles, choices of its combo boxes, column headers, hints in empty fields and
// the entries of its menus and tool bars (not the data its fields and lists show).
QStringList captionsOf(QWidget *Root)
{
    QStringList out{Root->windowTitle()};
    for (QWidget *w : QList<QWidget *>{Root} + Root->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != Root)
            continue;
        if (auto *l = qobject_cast<QLabel *>(w); l && !insideQtComposite(l, Root))
            out << (Qt::mightBeRichText(l->text()) ? QTextDocumentFragment::fromHtml(l->text()).toPlainText() : l->text());
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            out << b->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            out << g->title();
        else if (auto *t = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i)
                out << t->tabText(i);
        else if (auto *c = qobject_cast<QComboBox *>(w); c && !c->isEditable())
            for (int i = 0; i < c->count(); ++i)
                out << c->itemText(i);
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            out << e->placeholderText();
        else if (auto *h = qobject_cast<QHeaderView *>(w); h && h->model())
            for (int i = 0; i < h->count(); ++i)
                if (!h->isSectionHidden(i))
                    out << h->model()->headerData(i, h->orientation()).toString();
        for (QAction *a : w->actions())
            if (a->isVisible())
                out << a->text();
    }
    for (QMenu *m : Root->findChildren<QMenu *>())
        for (QAction *a : m->actions())
            if (a->isVisible())
                out << a->text();
    return out;
}

// Captions the station shows as they stand in a Polish window, with their reason.
const TException kEnglishExceptions[] = {
    {"*", "Connection timeout", "the camera frame's own caption of the IP camera's time-out"},
    {"*", "Receive timeout", "the camera frame's own caption of the IP camera's time-out"},
    {"*", "device sizes", "the camera frame's own first entry of the IP picture sizes"},
    {"*", "FSA Data Server", "the maker's name of the grain analyser's data server"},
    {"*", "DINI ARGEO PRINT", "an indicator's model and mode as its maker names them"},
    {"*", "OSTRA PRINT", "an indicator's model and mode as its maker names them"},
    {"*", "Rinstrum PRINT", "an indicator's model and mode as its maker names them"},
    {"FormCamerasList", "Error 002", "Vidra's own background text after a failed load, in every language"},
};
// Windows the sample shows in English on purpose.
const TException kEnglishWindows[] = {
    {"FormMainTolva_TableList", "*", "the sample opens the SQL console in its English language"},
};

void checkEnglishCaptions(const QString &Window, QWidget *Root, QStringList &Faults)
{
    static const QSet<QString> english = [] {
        QSet<QString> s;
        for (const char *w : kEnglishWords)
            s << QString::fromLatin1(w);
        return s;
    }();
    static const QRegularExpression notLetter(QStringLiteral("[^\\p{L}]+"));
    // Field tags of the printouts ("[P_001_VALUE]") and names joined by "_" are
    // names, not words.
    static const QRegularExpression names(QStringLiteral("\\[[^\\]]*\\]|\\w*_\\w*"));
    for (const TException &e : kEnglishWindows)
        if (Window == QLatin1String(e.Window))
            return;
    QStringList seen;
    for (QString text : captionsOf(Root)) {
        text.remove(QLatin1Char('&'));
        if (excepted(std::begin(kEnglishExceptions), std::end(kEnglishExceptions), Window, text) ||
            (text.startsWith(QStringLiteral("device sizes (")) &&
             excepted(std::begin(kEnglishExceptions), std::end(kEnglishExceptions), Window, QStringLiteral("device sizes"))))
            continue;
        for (const QString &word : QString(text).remove(names).split(notLetter, Qt::SkipEmptyParts))
            if (english.contains(word.toLower()) && !seen.contains(text)) {
                seen << text;
                Faults << QStringLiteral("%1: the caption \"%2\" is English").arg(Window, text.simplified().left(80));
            }
    }
}

// ---- the captions of the controls ---------------------------------------------

// Controls that need their caption to be understood, by window and object name,
// with the caption the operator reads: the control's own text or hint, or a label
// beside it (on its left, or just above it). An empty object name: a label with the
// text anywhere in the window.
struct TCaptionCase
{
    const char *Window;
    const char *Object;
    const char *Caption;
};
const TCaptionCase kCaptions[] = {
    {"FormDB", "EdtUser", "Użytkownik"},
    {"FormDB", "EdtPass", "Hasło"},
    {"FormDB", "BtnTest", "Test połączenia"},
    {"FormDB", "BtnOk", "Zapisz parametry połączenia z serwerem bazy danych"},
    {"FormDB", "RBtnDBServer", " Zdalny serwer bazy danych (praca w sieci) "},
    {"FormDB_Server", "EdtPathToDBFile", "Ścieżka do pliku bazy"},
    {"FormDB_Server", "EdtIPAddress", "Adres IP serwera"},
    {"FormCloseInfo", "", "Trwa zamykanie aplikacji... Proszę czekać"},
    {"FrameOprAnpr", "cmbAnprWgtKind", "Rodzaj ważenia"},
    {"FrameOprAnpr", "cmbAnprLprType", "Typ rozpoznawania"},
    {"FormOptions_PageCards", "edtCardIP1", "Adres IP"},
    {"FormChooseCar", "LstSelection", "Wybrane pojazdy/ wagony"},
    {"FormElectroSpr", "PnlCmp", "Przedsiębiorstwo"},
    {"FormQuartetSpr", "PnlCmp", "Przedsiębiorstwo"},
    {"FormDoubleWeightSplit", "btnZero", "Wyzeruj wartość podziału"},
    {"FormInvoiceLine", "cmbVatType", "Rodzaj VAT: - stawka, zw zwolniony, np nie podlega"},
    {"FormKpLine", "cmbVatType", "Rodzaj VAT: - stawka, zw zwolniony, np nie podlega"},
    {"FormKPO", "CmbBoxCardType", "Typ karty (Narzędzia → Ustawienia, Ewidencja odpadów)"},
    {"FormTabFiveAddOrEdit", "Edt1", "TABELA 5"},
    {"FormTabEightAddOrEdit", "Edt1", "TABELA 8"},
};

// The texts a control is read by: its own text and hint, and the labels beside it.
QStringList captionsBeside(QWidget *w, QWidget *Root)
{
    QStringList out{w->toolTip()};
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        out << b->text();
    const QRect at(w->mapTo(Root, QPoint(0, 0)), w->size());
    for (QLabel *l : Root->findChildren<QLabel *>()) {
        if (!l->isVisible() || l->text().isEmpty())
            continue;
        const QRect r(l->mapTo(Root, QPoint(0, 0)), l->size());
        const bool left = r.right() <= at.left() && at.left() - r.right() < 60 && r.bottom() >= at.top() &&
                          r.top() <= at.bottom();
        const bool above = r.bottom() <= at.top() && at.top() - r.bottom() < 30 && r.right() >= at.left() &&
                           r.left() <= at.right();
        if (l->buddy() == w || left || above)
            out << l->text();
    }
    return out;
}

void checkCaptions(const QString &Window, QWidget *Root, QStringList &Faults)
{
    for (const TCaptionCase &c : kCaptions) {
        if (Window != QLatin1String(c.Window))
            continue;
        const QString caption = QString::fromUtf8(c.Caption);
        if (!*c.Object) {
            bool found = false;
            for (QLabel *l : Root->findChildren<QLabel *>())
                found = found || (l->isVisible() && l->text() == caption);
            if (!found)
                Faults << QStringLiteral("%1: no label reads \"%2\"").arg(Window, caption);
            continue;
        }
        QWidget *w = Root->findChild<QWidget *>(QString::fromLatin1(c.Object));
        if (!w || !w->isVisible()) {
            Faults << QStringLiteral("%1: %2 is not shown").arg(Window, QString::fromLatin1(c.Object));
            continue;
        }
        const QStringList beside = captionsBeside(w, Root);
        if (!beside.contains(caption))
            Faults << QStringLiteral("%1: %2 is not captioned \"%3\" (it reads: %4)")
                          .arg(Window, QString::fromLatin1(c.Object), caption, beside.join(QStringLiteral(" | ")));
    }
}

// ---- the connection check ---------------------------------------------------------

// QObject keeps isSignalConnected to itself and its subclasses; a pointer to the
// member taken through a subclass reaches it on any object.
struct TSignalPeek : QObject
{
    static bool Connected(const QObject *o, const QMetaMethod &m)
    {
        return (o->*(&TSignalPeek::isSignalConnected))(m);
    }
};

template <typename Signal> bool connected(const QObject *o, Signal s)
{
    return TSignalPeek::Connected(o, QMetaMethod::fromSignal(s));
}

bool actionRuns(const QAction *a)
{
    if (a->isSeparator() || a->menu() || qobject_cast<const QWidgetAction *>(a))
        return true;
    return connected(a, &QAction::triggered) || connected(a, &QAction::toggled);
}

bool buttonRuns(const QAbstractButton *b)
{
    if (connected(b, &QAbstractButton::clicked) || connected(b, &QAbstractButton::pressed) ||
        connected(b, &QAbstractButton::released) || connected(b, &QAbstractButton::toggled))
        return true;
    if (auto *t = qobject_cast<const QToolButton *>(b)) {
        if (t->defaultAction())
            return actionRuns(t->defaultAction());
        if (t->menu())
            return true;
    }
    if (auto *p = qobject_cast<const QPushButton *>(b); p && p->menu())
        return true;
    return false;
}

void checkConnections(const QString &Window, QWidget *Root, QStringList &Faults)
{
    const auto exempt = [&](const QObject *o) {
        return excepted(std::begin(kConnectionExceptions), std::end(kConnectionExceptions), Window, o->objectName());
    };
    for (QAbstractButton *b : Root->findChildren<QAbstractButton *>()) {
        // Check boxes and radio buttons are settings read when the window stores them.
        if (!b->isVisible() || !b->isEnabled() || qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b) ||
            insideQtComposite(b, Root) || exempt(b))
            continue;
        if (!buttonRuns(b))
            Faults << QStringLiteral("%1: button %2 does nothing (at %3)").arg(Window, describe(b), pathOf(b, Root));
    }
    // Actions: the window's keys, its menus and tool bars.
    QSet<QAction *> actions;
    for (QAction *a : Root->findChildren<QAction *>())
        actions << a;
    for (QWidget *w : QList<QWidget *>{Root} + Root->findChildren<QWidget *>())
        if (!insideQtComposite(w, Root))
            for (QAction *a : w->actions())
                actions << a;
    for (QAction *a : actions) {
        if (!a->isVisible() || !a->isEnabled() || exempt(a))
            continue;
        // Only what the operator can reach: a key, a menu entry, a tool bar button.
        if (a->shortcut().isEmpty() && a->associatedObjects().isEmpty())
            continue;
        bool internal = true;
        for (QObject *o : a->associatedObjects())
            if (auto *w = qobject_cast<QWidget *>(o); !w || (!insideQtComposite(w, Root) && !isQtComposite(w)))
                internal = false;
        if (internal && !a->associatedObjects().isEmpty())
            continue;
        if (!actionRuns(a))
            Faults << QStringLiteral("%1: action %2 does nothing").arg(Window, describe(a));
    }
}

// ---- the screen sizes --------------------------------------------------------------


// A button inside a scroll area is reached by scrolling; the window's own buttons
// (its Ok and Cancel, its tool row) are not.
bool insideScrollArea(const QWidget *w, const QWidget *Window)
{
    for (const QWidget *p = w->parentWidget(); p && p != Window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p))
            return true;
    return false;
}

void checkFit(const QString &Window, QWidget *Root, QStringList &Faults)
{
    if (!Root->isWindow())
        return;
    const QSize opened = Root->size();
    // Windows the station shows maximised (laid out at the whole 1280 x 800 here):
    // only their smallest size counts.
    static const QSet<QString> kMaximised = {QStringLiteral("FormMainVyk"), QStringLiteral("FormWeighList"),
                                             QStringLiteral("FormWeighList-history"),
                                             QStringLiteral("FormWeighList_Details")};
    if (!kMaximised.contains(Window) && (opened.width() > kScreens[0].width() || opened.height() > kScreens[0].height()))
        Faults << QStringLiteral("%1: opens at %2x%3, larger than the usable %4x%5 of a 1280x800 screen")
                      .arg(Window)
                      .arg(opened.width())
                      .arg(opened.height())
                      .arg(kScreens[0].width())
                      .arg(kScreens[0].height());
    atEveryScreenSize(Root, [&](const QSize &screen) {
        const QRect visible(QPoint(0, 0), Root->size().boundedTo(screen));
        if (Root->width() > screen.width() || Root->height() > screen.height())
            Faults << QStringLiteral("%1: cannot be smaller than %2x%3, larger than the usable %4x%5 of a screen")
                          .arg(Window)
                          .arg(Root->width())
                          .arg(Root->height())
                          .arg(screen.width())
                          .arg(screen.height());
        for (QAbstractButton *b : Root->findChildren<QAbstractButton *>()) {
            if (!b->isVisible() || b->window() != Root || insideScrollArea(b, Root) ||
                (insideQtComposite(b, Root) && !b->parentWidget()->inherits("QDialogButtonBox")))
                continue;
            const QRect at(b->mapTo(Root, QPoint(0, 0)), b->size());
            if (!visible.contains(at))
                Faults << QStringLiteral("%1: button %2 lies outside the usable %3x%4 of a screen (at %5,%6)")
                              .arg(Window, describe(b))
                              .arg(screen.width())
                              .arg(screen.height())
                              .arg(at.x())
                              .arg(at.y());
        }
    });
}

// ---- the date editors --------------------------------------------------------------

// Every editor that shows a date shows it in the station's short date format, alone
// or followed by a blank and the time.
void checkDateFormats(const QString &Window, QWidget *Root, QStringList &Faults)
{
    const QString date = FormatSettings().ShortDateFormat;
    for (QDateTimeEdit *e : Root->findChildren<QDateTimeEdit *>()) {
        if (!(e->displayedSections() & QDateTimeEdit::DateSections_Mask))
            continue; // a time editor
        const QString f = e->displayFormat();
        if (f != date && !f.startsWith(date + QLatin1Char(' ')))
            Faults << QStringLiteral("%1: date editor %2 shows \"%3\", not the station's \"%4\" (at %5)")
                          .arg(Window, describe(e), f, date, pathOf(e, Root));
    }
}

// ---- the presses ---------------------------------------------------------------

// The windows whose commands lead into other subsystems.
const char *const kJoinedWindows[] = {
    "FormTranzyt",   "FormInwards",         "FormWeightListAdd",   "FormCard",         "FormVehTaraPicker",
    "FormDoubleWeight", "FormCardList",     "FormReport",          "FormReport_Step2", "FormReport_Step3",
    "FormReportAdv", "FormReportAdv_Step2", "FormReportAdv_Step3", "FormWeighList",    "FormEditCarMaxLoad",
    "FormWeightListEdit", "FormVehTara",        "FormComposition",     "FormAutomat",      "FormAutomatPrint",
    "FormTabOneAddOrEdit"};

// Presses that rightly change nothing in the sample station (its lists are empty,
// nothing is chosen, no scale is connected), by object name or, for a control
// without one, as the failure names it. A press listed here for another reason is
// marked so; each is one to look at again when the check runs over a station with
// weighings.
const TException kNoEffectExceptions[] = {
    {"*", "qt_toolbar_ext_button", "Qt's own tool bar extension"},
    {"*", "QTableCornerButton", "Qt's own select-all corner of a table: nothing to select in an empty list"},
    {"FormTranzyt", "AkcShowBigImg1", "no weighing in transit: no pictures to show"},
    {"FormTranzyt", "AkcPlate1", "no weighing in transit: no plate picture to show"},
    {"FormTranzyt", "AkcPlate2", "no weighing in transit: no plate picture to show"},
    {"FormInwards", "QAction", "F10 takes the tare from the table only while that button is shown; it is hidden here"},
    {"FormVehTaraPicker", "QPushButton \"OK\"", "an empty list: no vehicle to choose"},
    {"FormVehTaraPicker", "QToolButton \"Pierwszy\"", "the list stands on its first vehicle"},
    {"FormVehTaraPicker", "QToolButton \"Poprzedni\"", "the list stands on its first vehicle"},
    {"FormVehTaraPicker", "AkcFirst", "the list stands on its first vehicle"},
    {"FormVehTaraPicker", "AkcPrevious", "the list stands on its first vehicle"},
    {"FormVehTara", "QToolButton \"Pierwszy\"", "the list stands on its first vehicle"},
    {"FormVehTara", "QToolButton \"Poprzedni\"", "the list stands on its first vehicle"},
    {"FormVehTara", "AkcFirst", "the list stands on its first vehicle"},
    {"FormVehTara", "AkcPrevious", "the list stands on its first vehicle"},
    {"FormDoubleWeight", "BtnWeight", "the sample window has no scale: a weighing is refused before it starts"},
    {"FormDoubleWeight", "BtnZero", "the sample window has no scale to zero"},
    {"FormDoubleWeight", "AkcSetWeighingSingle", "the window is in single weighing already"},
    {"FormReport", "QPushButton \"< Wstecz\"", "the first step has no step before it"},
    {"FormReport_Step3", "QPushButton \"Dalej >\"", "the last step has no step after it"},
    {"FormReportAdv_Step2", "QPushButton \"Usuń kryteria wyszukiwania dla tabel\"", "no criteria to remove"},
    {"FormReportAdv_Step2", "QPushButton \"Usuń kryteria wyszukiwania dla pól infor\"", "no criteria to remove"},
    {"FormReportAdv_Step3", "QPushButton \"▲\"", "no column chosen to move"},
    {"FormReportAdv_Step3", "QPushButton \"▼\"", "no column chosen to move"},
    {"FormWeighList", "QToolButton \"Pierwszy\"", "an empty list is at its first row"},
    {"FormWeighList", "QToolButton \"Poprzedni\"", "an empty list is at its first row"},
    {"FormWeighList", "QAction \"Pierwszy\"", "an empty list is at its first row"},
    {"FormWeighList", "QAction \"Poprzedni\"", "an empty list is at its first row"},
    {"FormWeighList", "QToolButton \"Zaznacz wszystko\"", "an empty list has no rows to mark"},
    {"FormWeighList", "QToolButton \"Anuluj usunięcie\"", "no deletion to cancel"},
    {"FormWeighList", "BtnEditByNumber", "no weighing number typed: no weighing to open"},
    {"FormWeighList", "AkcShowBigImg1", "the sample weighings have no pictures to show"},
    {"FormWeighList", "AkcShowBigImg2", "the sample weighings have no pictures to show"},
    {"FormComposition", "QToolButton \"Pierwszy\"", "the list stands on its first set"},
    {"FormComposition", "QToolButton \"Poprzedni\"", "the list stands on its first set"},
    {"FormComposition", "AkcFirst", "the list stands on its first set"},
    {"FormComposition", "AkcPrevious", "the list stands on its first set"},
    {"FormComposition", "QToolButton \"Wytnij\"",
     "marks the chosen wagons for \"Wklej\": the mark shows only in the painting of the wagon list"},
};

bool saysNotBuilt(const QString &Text)
{
    for (const char *p : {"not built", "not available yet", "nie jest jeszcze", "jeszcze niedostępn"})
        if (Text.contains(QString::fromUtf8(p), Qt::CaseInsensitive))
            return true;
    return false;
}

// While it lives, every message box and every other modal window that comes up is
// read (its text, its labels) and closed.
class TModalCloser
{
public:
    TModalCloser()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { closeModals(); });
        m_timer.start();
    }
    void closeModals()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || (!w->isModal() && !qobject_cast<QMessageBox *>(w)) || m_keep.contains(w))
                continue;
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                Texts << box->text();
                box->done(QMessageBox::No);
                ++Closed;
            } else if (auto *d = qobject_cast<QDialog *>(w)) {
                for (QLabel *l : d->findChildren<QLabel *>())
                    Texts << l->text();
                d->reject();
                ++Closed;
            }
        }
    }
    // The window under test, modal or not, stays open.
    void Keep(QWidget *w) { m_keep << w; }
    QStringList Texts;
    int Closed = 0; // message boxes and other modal windows that came up

private:
    QTimer m_timer;
    QList<QWidget *> m_keep;
};

// What the operator sees of a window, to tell whether a press changed anything: each
// widget's visibility and state, and its text, value or current entry.
QStringList stateOf(QWidget *Root)
{
    QStringList out;
    out << QStringLiteral("window %1 %2 %3").arg(Root->isVisible()).arg(Root->isMinimized()).arg(Root->windowTitle());
    for (QWidget *w : Root->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(Root))
            continue;
        QString v = QStringLiteral("%1 %2").arg(w->isEnabled()).arg(w->hasFocus());
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            v += b->text() + QString::number(b->isChecked());
        else if (auto *l = qobject_cast<QLabel *>(w))
            v += l->text() + QString::number(l->pixmap().cacheKey());
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            v += e->text();
        else if (auto *c = qobject_cast<QComboBox *>(w))
            v += QStringLiteral("%1/%2 %3").arg(c->currentIndex()).arg(c->count()).arg(c->currentText());
        else if (auto *sb = qobject_cast<QAbstractSpinBox *>(w))
            v += sb->text();
        else if (auto *t = qobject_cast<QTextEdit *>(w))
            v += t->toPlainText();
        else if (auto *t = qobject_cast<QPlainTextEdit *>(w))
            v += t->toPlainText();
        else if (auto *t = qobject_cast<QTabWidget *>(w))
            v += QString::number(t->currentIndex());
        else if (auto *t = qobject_cast<QStackedWidget *>(w))
            v += QString::number(t->currentIndex());
        else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            const QAbstractItemModel *m = view->model();
            v += QStringLiteral("%1 %2x%3 %4,%5")
                     .arg(quintptr(m))
                     .arg(m ? m->rowCount() : 0)
                     .arg(m ? m->columnCount() : 0)
                     .arg(view->currentIndex().row())
                     .arg(view->currentIndex().column());
        }
        out << pathOf(w, Root) + QLatin1Char('=') + v;
    }
    return out;
}

// Counts the changes of the models a window's lists show (a reload that brings the
// same rows back is a change too).
class TModelWatch
{
public:
    explicit TModelWatch(QWidget *Root)
    {
        for (QAbstractItemView *view : Root->findChildren<QAbstractItemView *>()) {
            QAbstractItemModel *m = view->model();
            if (!m)
                continue;
            const auto count = [this] { ++Changes; };
            m_links << QObject::connect(m, &QAbstractItemModel::modelReset, count)
                    << QObject::connect(m, &QAbstractItemModel::layoutChanged, count)
                    << QObject::connect(m, &QAbstractItemModel::dataChanged, count)
                    << QObject::connect(m, &QAbstractItemModel::rowsInserted, count)
                    << QObject::connect(m, &QAbstractItemModel::rowsRemoved, count);
            if (QItemSelectionModel *sel = view->selectionModel())
                m_links << QObject::connect(sel, &QItemSelectionModel::currentChanged, count);
        }
    }
    ~TModelWatch()
    {
        for (const QMetaObject::Connection &c : m_links)
            QObject::disconnect(c);
    }
    int Changes = 0;

private:
    QList<QMetaObject::Connection> m_links;
};

// The visible top-level windows beside the one under test.
QSet<QWidget *> otherWindows(QWidget *Root)
{
    QSet<QWidget *> r;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != Root && w->isVisible())
            r << w;
    return r;
}

// Every visible, enabled push or tool button and reachable action of the window, by
// its index in the order they are found.
QList<QObject *> pressables(QWidget *Root)
{
    QList<QObject *> r;
    for (QAbstractButton *b : Root->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->isEnabled() && !qobject_cast<QCheckBox *>(b) && !qobject_cast<QRadioButton *>(b) &&
            !insideQtComposite(b, Root) && b->objectName() != QLatin1String("qt_toolbar_ext_button"))
            r << b;
    for (QAction *a : Root->findChildren<QAction *>())
        if (a->isVisible() && a->isEnabled() && !a->isSeparator() && !a->menu() && !a->shortcut().isEmpty())
            r << a;
    return r;
}

// ---- the windows -----------------------------------------------------------------

class WindowChecks : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The shipped templates (the receipt preview), from the source tree.
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        // The designer's windows open the built program folder's catalogue and templates.
        ScreenProgramFolderOverride() = QDir(ProgramFolder()).absoluteFilePath(QStringLiteral("../bin"));
        QApplication::setApplicationName(QStringLiteral("Vyk"));
        QApplication::setApplicationVersion(QStringLiteral(VYK_VERSION));
        station = new TScreenStation;
    }
    static void TearDownTestSuite()
    {
        delete station;
        station = nullptr;
    }
    // Runs Check on every window; the faults of all windows in one failure message.
    void forEveryWindow(const std::function<void(const QString &, QWidget *, QStringList &)> &Check)
    {
        ASSERT_TRUE(station && station->Ok());
        QStringList faults;
        int checked = 0;
        for (const TScreen &s : ScreenList()) {
            QWidget *w = station->Show(s);
            if (!w) {
                faults << QStringLiteral("%1: the window could not be made").arg(QString::fromLatin1(s.Name));
                continue;
            }
            Check(QString::fromLatin1(s.Name), w, faults);
            station->Dispose(w);
            ++checked;
        }
        EXPECT_GT(checked, 50);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
    }
    static inline TScreenStation *station = nullptr;
};

} // namespace

TEST_F(WindowChecks, NoOverlappingWidgetsAndNoCutColumnHeaders)
{
    forEveryWindow(checkLayout);
}

TEST_F(WindowChecks, NoColumnCutsItsDifferentValuesToOneText)
{
    forEveryWindow(checkCutValues);
}

TEST_F(WindowChecks, NoToolBarHidesAnActionAtTheWindowsDefaultSize)
{
    forEveryWindow(checkToolBars);
}

TEST_F(WindowChecks, NoControlLiesUnderAnotherWidgetAtAnySize)
{
    forEveryWindow(checkCoveredAtEverySize);
}

TEST_F(WindowChecks, ControlsCarryTheCaptionsTheOperatorReadsThemBy)
{
    forEveryWindow(checkCaptions);
}

// The sample station speaks Polish.
TEST_F(WindowChecks, NoCaptionOfThePolishStationIsEnglish)
{
    forEveryWindow(checkEnglishCaptions);
}

TEST_F(WindowChecks, EveryVisibleEnabledControlIsConnected)
{
    forEveryWindow(checkConnections);
}

TEST_F(WindowChecks, EveryWindowFitsTheOfficeScreensWithItsButtons)
{
    forEveryWindow(checkFit);
}

// Under a short date format of its own (not the one a date editor would fall back
// to), so that an editor that writes a format of its own is found as well.
TEST_F(WindowChecks, EveryDateEditorShowsTheStationsShortDate)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings().ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    forEveryWindow(checkDateFormats);
    FormatSettings() = saved;
}

TEST_F(WindowChecks, PressingTheControlsOfTheJoinedWindowsSaysNothingIsMissingAndDoesSomething)
{
    ASSERT_TRUE(station && station->Ok());
    // Nothing pressed here mails, or waits for an answer on the screen; a mail or a
    // preview is what the press did.
    int shown = 0;
    const auto savedMail = TFormReport::ComposeMail;
    TFormReport::ComposeMail = [&](const QString &, const QStringList &, const QString &) { ++shown; };
    const auto savedPreview = vykreport::TFormReportPreview::ShowHook;
    vykreport::TFormReportPreview::ShowHook = [&](vykreport::TFormReportPreview &) { ++shown; };
    const sidewin::TSideMessages savedMessages = sidewin::Messages();
    QStringList said;
    sidewin::Messages().Warn = [&](const QString &t) { said << t; };
    sidewin::Messages().Error = [&](const QString &t) { said << t; };
    sidewin::Messages().Ask = [&](const QString &t) {
        said << t;
        return false;
    };
    QStringList faults;
    int pressed = 0;
    for (const char *name : kJoinedWindows) {
        const auto it = std::find_if(ScreenList().begin(), ScreenList().end(),
                                     [&](const TScreen &s) { return qstrcmp(s.Name, name) == 0; });
        if (it == ScreenList().end()) {
            faults << QStringLiteral("%1: not listed in tools/screens").arg(QString::fromLatin1(name));
            continue;
        }
        // A fresh window for every press: a press may close or change it.
        QWidget *first = station->Show(*it);
        if (!first) {
            faults << QStringLiteral("%1: the window could not be made").arg(QString::fromLatin1(name));
            continue;
        }
        const int count = int(pressables(first).size());
        station->Dispose(first);
        for (int i = 0; i < count; ++i) {
            QWidget *w = station->Show(*it);
            if (!w)
                break;
            const QList<QObject *> controls = pressables(w);
            if (i >= controls.size()) {
                station->Dispose(w);
                break;
            }
            QObject *control = controls[i];
            const QString what = describe(control);
            {
                TModalCloser closer;
                closer.Keep(w);
                said.clear();
                shown = 0;
                QPointer<QWidget> guard(w);
                const QStringList before = stateOf(w);
                const QSet<QWidget *> othersBefore = otherWindows(w);
                const QString clipboard = QApplication::clipboard()->text();
                bool changed = false;
                {
                    TModelWatch models(w);
                    if (auto *b = qobject_cast<QAbstractButton *>(control))
                        b->click();
                    else if (auto *a = qobject_cast<QAction *>(control))
                        a->trigger();
                    QApplication::processEvents();
                    closer.closeModals();
                    changed = models.Changes > 0;
                }
                ++pressed;
                for (const QString &t : said + closer.Texts)
                    if (saysNotBuilt(t))
                        faults << QStringLiteral("%1: %2 says \"%3\"").arg(QString::fromLatin1(name), what, t);
                // What a press may do: close or change its window, bring up another
                // window or a message, preview, mail, or copy.
                changed = changed || !guard || !said.isEmpty() || closer.Closed > 0 || shown > 0 ||
                          otherWindows(guard ? guard.data() : nullptr) != othersBefore ||
                          QApplication::clipboard()->text() != clipboard || stateOf(guard) != before;
                const auto noEffectExcepted = [&](const QString &Object) {
                    return excepted(std::begin(kNoEffectExceptions), std::end(kNoEffectExceptions),
                                    QString::fromLatin1(name), Object);
                };
                if (!changed && !noEffectExcepted(control->objectName()) && !noEffectExcepted(what))
                    faults << QStringLiteral("%1: pressing %2 changes nothing").arg(QString::fromLatin1(name), what);
                if (!guard)
                    continue;
            }
            station->Dispose(w);
        }
    }
    sidewin::Messages() = savedMessages;
    vykreport::TFormReportPreview::ShowHook = savedPreview;
    TFormReport::ComposeMail = savedMail;
    EXPECT_GT(pressed, 20);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

// The check itself, on a window made for it: a control under a panel of another
// branch of the window, and a control its holder cuts, are both found; the same
// window laid out apart is not faulted.
TEST(WindowCheckRules, ACoveredOrCutControlIsFound)
{
    for (bool apart : {false, true}) {
        QWidget w;
        w.resize(400, 200);
        auto *left = new QWidget(&w);
        left->setGeometry(0, 0, apart ? 200 : 300, 100);
        auto *combo = new QComboBox(left);
        combo->setObjectName(QStringLiteral("CmbCovered"));
        combo->setGeometry(10, 10, 180, 24);
        auto *cut = new QPushButton(QStringLiteral("+ F1"), left);
        cut->setObjectName(QStringLiteral("BtnCut"));
        cut->setGeometry(apart ? 120 : 260, 50, 60, 24);
        auto *panel = new QWidget(&w);
        panel->setObjectName(QStringLiteral("PnlOver"));
        panel->setGeometry(apart ? 200 : 150, 0, 200, 200);
        left->setFixedWidth(apart ? 200 : 280);
        w.show();
        QApplication::processEvents();
        QStringList faults;
        checkCovered(QStringLiteral("Test"), &w, faults);
        const QString all = faults.join(QLatin1Char('\n'));
        if (apart) {
            EXPECT_TRUE(faults.isEmpty()) << all.toStdString();
        } else {
            EXPECT_TRUE(all.contains(QStringLiteral("CmbCovered lies under PnlOver"))) << all.toStdString();
            EXPECT_TRUE(all.contains(QStringLiteral("BtnCut \"+ F1\" is cut by the edge of its holder"))) << all.toStdString();
        }
    }
}

// And a Polish window with one English caption is found by that caption alone.
TEST(WindowCheckRules, AnEnglishCaptionIsFound)
{
    QWidget w;
    auto *l = new QVBoxLayout(&w);
    l->addWidget(new QLabel(QStringLiteral("Ścieżka do pliku bazy"), &w));
    l->addWidget(new QPushButton(QStringLiteral("Connection test"), &w));
    l->addWidget(new QLabel(QStringLiteral("[P_001_VALUE] TABLE_NAME"), &w));
    w.show();
    QApplication::processEvents();
    QStringList faults;
    checkEnglishCaptions(QStringLiteral("Test"), &w, faults);
    EXPECT_EQ(faults, QStringList{QStringLiteral("Test: the caption \"Connection test\" is English")});
}

// The two checks on windows made for them: a column whose different values are cut to
// one text, and a tool bar too narrow for its actions, are found; the same window with
// room enough is not faulted.
TEST(WindowCheckRules, ValuesCutAlikeAndAHiddenToolBarActionAreFound)
{
    for (bool roomy : {false, true}) {
        QWidget w;
        w.resize(roomy ? 900 : 300, 300);
        auto *l = new QVBoxLayout(&w);
        auto *bar = new QToolBar(&w);
        bar->setObjectName(QStringLiteral("ToolBar"));
        for (const char *caption : {"Pierwszy", "Poprzedni", "Następny", "Ostatni", "Wyślij do terminala"})
            bar->addAction(QString::fromUtf8(caption));
        l->addWidget(bar);
        auto *list = new QTableWidget(2, 1, &w);
        list->setObjectName(QStringLiteral("lvWagons"));
        list->setHorizontalHeaderLabels({QStringLiteral("Nr wagonu")});
        list->setItem(0, 0, new QTableWidgetItem(QStringLiteral("31 51 5958 123-4")));
        list->setItem(1, 0, new QTableWidgetItem(QStringLiteral("31 51 5958 124-2")));
        list->setColumnWidth(0, roomy ? 200 : list->fontMetrics().horizontalAdvance(QStringLiteral("31 51 5958 1")) + 8);
        l->addWidget(list);
        w.show();
        QApplication::processEvents();
        QStringList faults;
        checkCutValues(QStringLiteral("Test"), &w, faults);
        checkToolBars(QStringLiteral("Test"), &w, faults);
        const QString all = faults.join(QLatin1Char('\n'));
        if (roomy) {
            EXPECT_TRUE(faults.isEmpty()) << all.toStdString();
        } else {
            EXPECT_TRUE(all.contains(QStringLiteral("column \"Nr wagonu\" of lvWagons cuts its 2 different values to one")))
                << all.toStdString();
            EXPECT_TRUE(all.contains(QStringLiteral("tool bar ToolBar hides")) && all.contains(QStringLiteral("Wyślij do terminala")))
                << all.toStdString();
        }
    }
}
