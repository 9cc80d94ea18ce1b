/*
 * Runs the report designer's dialog: a tool bar on top, page tabs and drawing canvas on the left,
 * the property panel on the right and a status line below. Canvas, panel and dialog share one
 * document. The buttons change that document or its undo stack, and the signals of both bring the
 * tabs, status line, title and enabled buttons up to date. Saving is handed to the SaveReport
 * callback, and the preview is built from the document's text. Closing by the button and leaving
 * by Escape go through the same question about unsaved changes.
 */
#include "designer/frmDesigner.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/vykUtils.h"
#include "core/widgets/AskYesNoCancel.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "designer/cDesignCanvas.h"
#include "designer/cDesignDocument.h"
#include "designer/cDesignPreview.h"
#include "designer/frameDesignProperties.h"
#include "designer/uDesignerTexts.h"
#include "printouts/vykReportOutput.h"

using namespace vykreport;

namespace {

// A magnifying glass with a plus or a minus: the style has no zoom pictures, and
// the arrows it has read as "move up" and "move down".
QIcon zoomIcon(bool In, const QColor &Ink)
{
    QIcon icon;
    // Three pixmaps let the icon pick one near the wanted size instead of scaling a single
    // picture. The drawing is laid out on a 16-unit grid and u converts it to pixels: at side 24,
    // u is 1.5, so the 9-unit lens is 13.5 pixels wide.
    for (int side : {16, 24, 32}) {
        QPixmap p(side, side);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        const qreal u = side / 16.0;
        g.setPen(QPen(Ink, 1.5 * u, Qt::SolidLine, Qt::RoundCap));
        const QRectF lens(1.5 * u, 1.5 * u, 9 * u, 9 * u);
        g.drawEllipse(lens);
        g.setPen(QPen(Ink, 2.5 * u, Qt::SolidLine, Qt::RoundCap));
        // The lens has its centre at 6 and a radius of 4.5 units, so its rim crosses the diagonal
        // near 9.2; starting the handle at 9.5 joins it to the rim without entering the glass.
        g.drawLine(QPointF(9.5 * u, 9.5 * u), QPointF(14 * u, 14 * u));
        g.setPen(QPen(Ink, 1.4 * u, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = lens.center();
        g.drawLine(QPointF(c.x() - 2.5 * u, c.y()), QPointF(c.x() + 2.5 * u, c.y()));
        if (In)
            g.drawLine(QPointF(c.x(), c.y() - 2.5 * u), QPointF(c.x(), c.y() + 2.5 * u));
        // Painting has to end before the pixmap is handed over, or g would still be active on p
        // while the icon takes its copy.
        g.end();
        icon.addPixmap(p);
    }
    return icon;
}

} // namespace

// When set, Execute calls this with the dialog instead of entering the modal loop.
TTestSeam<void(TFormDesigner &)> TFormDesigner::ExecHook;

// Both pointers are kept and used by later slots, so the document and the texts must outlive the
// dialog. The widgets are built first, then the signals connected, and the first fill comes last
// because it touches the tabs, the actions, the panel and the status line.
TFormDesigner::TFormDesigner(TDesignDocument *Document, const TDesignerTexts *Texts, QWidget *Parent)
    : QDialog(Parent), m_doc(Document), m_texts(Texts)
{
    setObjectName(QStringLiteral("FormDesigner"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbDesigner"));
    // Every action with its picture and, under it, its name: the whole row fits the
    // window's width on a 1280 pixel screen, nothing goes to the overflow menu.
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    layout->addWidget(bar);
    // Makes an action with no text yet: ApplyTexts looks the text up by the object name given
    // here, so that name is also a text key and can't be changed alone. The action is added to the
    // dialog as well as the bar, which binds its shortcut to the dialog itself.
    auto action = [this, bar](const char *name, QStyle::StandardPixmap icon, const QKeySequence &keys) {
        auto *a = new QAction(style()->standardIcon(icon), QString(), this);
        a->setObjectName(QString::fromLatin1(name));
        if (!keys.isEmpty())
            a->setShortcut(keys);
        addAction(a);
        bar->addAction(a);
        return a;
    };
    actSave = action("actSave", QStyle::SP_DialogSaveButton, QKeySequence::Save);
    actSaveAs = action("actSaveAs", QStyle::SP_DriveFDIcon, QKeySequence::SaveAs);
    bar->addSeparator();
    actUndo = action("actUndo", QStyle::SP_ArrowBack, QKeySequence::Undo);
    actRedo = action("actRedo", QStyle::SP_ArrowForward, QKeySequence::Redo);
    bar->addSeparator();
    // Built by hand and not with action(), because it needs a button that opens the menu of band
    // kinds at one click. A widget placed in the bar with addWidget doesn't take over the bar's
    // button style, so the style is set again on the button.
    actAddBand = new QAction(style()->standardIcon(QStyle::SP_TitleBarShadeButton), QString(), this);
    actAddBand->setObjectName(QStringLiteral("actAddBand"));
    auto *bands = new QMenu(this);
    bands->setObjectName(QStringLiteral("mnuBands"));
    actAddBand->setMenu(bands);
    m_bandButton = new QToolButton(bar);
    m_bandButton->setDefaultAction(actAddBand);
    m_bandButton->setPopupMode(QToolButton::InstantPopup);
    m_bandButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->addWidget(m_bandButton);
    actAddText = action("actAddText", QStyle::SP_FileDialogContentsView, QKeySequence());
    actAddLine = action("actAddLine", QStyle::SP_TitleBarMinButton, QKeySequence());
    actAddRect = action("actAddRect", QStyle::SP_TitleBarNormalButton, QKeySequence());
    actAddPicture = action("actAddPicture", QStyle::SP_DirIcon, QKeySequence());
    actAddBarcode = action("actAddBarcode", QStyle::SP_FileDialogListView, QKeySequence());
    actDelete = action("actDelete", QStyle::SP_TrashIcon, QKeySequence());
    bar->addSeparator();
    actPreview = action("actPreview", QStyle::SP_FileDialogInfoView, QKeySequence(Qt::CTRL | Qt::Key_P));
    actZoomIn = action("actZoomIn", QStyle::SP_ArrowUp, QKeySequence::ZoomIn);
    actZoomOut = action("actZoomOut", QStyle::SP_ArrowDown, QKeySequence::ZoomOut);
    actZoomIn->setIcon(zoomIcon(true, palette().color(QPalette::ButtonText)));
    actZoomOut->setIcon(zoomIcon(false, palette().color(QPalette::ButtonText)));
    bar->addSeparator();
    actCloseDesigner = action("actCloseDesigner", QStyle::SP_DialogCloseButton, QKeySequence());

    auto *split = new QSplitter(Qt::Horizontal, this);
    auto *left = new QWidget(split);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    tabPages = new QTabBar(left);
    tabPages->setObjectName(QStringLiteral("tabPages"));
    tabPages->setExpanding(false);
    leftLayout->addWidget(tabPages);
    m_scroll = new QScrollArea(left);
    Canvas = new TDesignCanvas(m_doc, m_texts);
    m_scroll->setWidget(Canvas);
    // The canvas keeps its own size, so a page larger than the view gets scroll bars; the property
    // panel below does the opposite and follows the width of its area.
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    leftLayout->addWidget(m_scroll, 1);
    auto *right = new QScrollArea(split);
    right->setWidgetResizable(true);
    Properties = new TDesignProperties(m_doc, m_texts);
    right->setWidget(Properties);
    split->addWidget(left);
    split->addWidget(right);
    // Extra width from enlarging the window is shared 3 to 1 in favour of the canvas; setSizes
    // further down gives the starting proportion.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    right->setMinimumWidth(Properties->sizeHint().width() + 24);
    split->setSizes({860, 420});
    layout->addWidget(split, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(m_status);

    // Lambdas, because triggered carries a checked flag: connected directly, that flag would
    // arrive in Save as AskName.
    connect(actSave, &QAction::triggered, this, [this] { Save(false); });
    connect(actSaveAs, &QAction::triggered, this, [this] { Save(true); });
    connect(actUndo, &QAction::triggered, m_doc->UndoStack(), &QUndoStack::undo);
    connect(actRedo, &QAction::triggered, m_doc->UndoStack(), &QUndoStack::redo);
    connect(actPreview, &QAction::triggered, this, &TFormDesigner::Preview);
    connect(actAddText, &QAction::triggered, this, [this] { m_doc->AddItem(TObjectKind::Text); });
    connect(actAddLine, &QAction::triggered, this, [this] { m_doc->AddItem(TObjectKind::Line); });
    connect(actAddRect, &QAction::triggered, this, [this] { m_doc->AddItem(TObjectKind::Rect); });
    connect(actAddPicture, &QAction::triggered, this, [this] { m_doc->AddItem(TObjectKind::Picture); });
    connect(actAddBarcode, &QAction::triggered, this, [this] { m_doc->AddItem(TObjectKind::Barcode); });
    connect(actDelete, &QAction::triggered, this, [this] { m_doc->DeleteSelection(); });
    // Zoom steps multiply, so a step out asks for exactly what a step in changed: 1 to 1.25, then
    // back to 1.
    connect(actZoomIn, &QAction::triggered, this, [this] { Canvas->SetZoom(Canvas->Zoom() * 1.25); });
    connect(actZoomOut, &QAction::triggered, this, [this] { Canvas->SetZoom(Canvas->Zoom() / 1.25); });
    connect(actCloseDesigner, &QAction::triggered, this, &QDialog::close);
    // The tab bar reports -1 when no tab is left, which is no page.
    connect(tabPages, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0)
            m_doc->SetCurrentPage(index);
    });
    connect(m_doc->UndoStack(), &QUndoStack::indexChanged, this, &TFormDesigner::UpdateActions);
    // Marking the stack clean doesn't move its index, so indexChanged alone would leave the
    // title's star standing.
    connect(m_doc->UndoStack(), &QUndoStack::cleanChanged, this, &TFormDesigner::UpdateActions);
    // The page can change from the document's side too, so the tab follows it. Setting the tab
    // calls back into SetCurrentPage, and the comparison stops the two from calling each other in
    // a circle.
    connect(m_doc, &TDesignDocument::SelectionChanged, this, [this] {
        UpdateActions();
        UpdateStatus();
        if (tabPages->currentIndex() != m_doc->CurrentPage())
            tabPages->setCurrentIndex(m_doc->CurrentPage());
    });
    connect(m_doc, &TDesignDocument::DocumentChanged, this, [this] {
        UpdatePages();
        UpdateStatus();
    });
    UpdatePages();
    ApplyTexts();
    resize(1200, 700);
    Canvas->setFocus();
}

// Can be called repeatedly: it overwrites the texts and rebuilds the band menu. UpdateActions runs
// near the end and sets the title again, this time with the mark for unsaved changes.
void TFormDesigner::ApplyTexts()
{
    setWindowTitle(m_texts->Text("FormDesigner").arg(QFileInfo(m_doc->FileName()).fileName()));
    for (QAction *a : {actSave, actSaveAs, actUndo, actRedo, actPreview, actAddBand, actAddText, actAddLine, actAddRect,
                       actAddPicture, actAddBarcode, actDelete, actZoomIn, actZoomOut, actCloseDesigner}) {
        a->setText(m_texts->Text(a->objectName().toLatin1().constData()));
        // The tip names the keys that do the same.
        const QString keys = a->shortcut().toString(QKeySequence::NativeText);
        a->setToolTip(keys.isEmpty() ? a->text() : QStringLiteral("%1 (%2)").arg(a->text(), keys));
    }
    QMenu *bands = actAddBand->menu();
    // Clearing deletes the menu's own actions and their connections with them, so a second call
    // neither doubles the entries nor adds a band twice per click.
    bands->clear();
    for (TBandKind k : DesignerBandKinds()) {
        QAction *a = bands->addAction(BandKindText(*m_texts, k));
        a->setObjectName(QStringLiteral("actAddBand%1").arg(int(k)));
        // The kind is captured by value, since the loop variable is gone by the time the entry is
        // clicked.
        connect(a, &QAction::triggered, this, [this, k] { m_doc->AddBand(k); });
    }
    Properties->ApplyTexts();
    UpdateActions();
    UpdateStatus();
}

// Fits the tabs to the pages in place: with three tabs and two pages the last tab goes and the
// other two are renamed; with more pages than tabs the missing ones are appended.
void TFormDesigner::UpdatePages()
{
    // Adding, removing and selecting tabs would emit currentChanged, and its slot would switch the
    // document's page in the middle of the update.
    const QSignalBlocker block(tabPages);
    while (tabPages->count() > int(m_doc->Report().Pages.size()))
        tabPages->removeTab(tabPages->count() - 1);
    for (int i = 0; i < int(m_doc->Report().Pages.size()); ++i) {
        const QString name = m_doc->Report().Pages[size_t(i)]->Name;
        if (i < tabPages->count())
            tabPages->setTabText(i, name);
        else
            tabPages->addTab(name);
    }
    tabPages->setCurrentIndex(m_doc->CurrentPage());
    // A single page needs no tabs, so the bar shows from two pages on.
    tabPages->setVisible(tabPages->count() > 1);
}

void TFormDesigner::UpdateActions()
{
    QUndoStack *u = m_doc->UndoStack();
    actUndo->setEnabled(u->canUndo());
    actRedo->setEnabled(u->canRedo());
    const TDesignPath &sel = m_doc->Selection();
    // New items need a band to go into, and a selected item counts because it lies in one. Delete
    // uses the same condition, so it is off while just the page is selected.
    const bool inBand = sel.IsBand() || sel.IsItem();
    for (QAction *a : {actAddText, actAddLine, actAddRect, actAddPicture, actAddBarcode})
        a->setEnabled(inBand);
    actDelete->setEnabled(inBand);
    actAddBand->setEnabled(m_doc->CurrentPage() >= 0);
    const QString file = QFileInfo(m_doc->FileName()).fileName();
    setWindowTitle(m_texts->Text("FormDesigner").arg(file) + (m_doc->IsModified() ? QStringLiteral(" *") : QString()));
}

void TFormDesigner::UpdateStatus()
{
    const TDesignPath &sel = m_doc->Selection();
    // Positions are stored in millimetres. For a dot-matrix template they are divided by the
    // column width and line height, giving characters and lines, and the unit is left out.
    const double ux = m_doc->IsDotMatrix() ? MatrixColumnMm : 1, uy = m_doc->IsDotMatrix() ? MatrixLineMm : 1;
    const QString unit = m_doc->IsDotMatrix() ? QString() : QStringLiteral(" mm");
    auto n = [](double v) { return FloatToFixedText(v, 1); }; // the station's decimal separator
    // An item named Text1 at 10 and 5, sized 40 by 6 mm, reads "Text1   10.0; 5.0 mm   40.0 x 6.0
    // mm" where the separator is a point. Passing the values in one arg call matters: a percent
    // sign and digit inside the name is not taken for a placeholder.
    if (const TReportItem *it = m_doc->ItemAt(sel))
        // The coordinates apart by a semicolon: the comma is the decimal separator.
        m_status->setText(QStringLiteral("%1   %2; %3%4   %5 x %6%4")
                              .arg(it->Name, n(it->Rect.left() / ux), n(it->Rect.top() / uy), unit,
                                   n(it->Rect.width() / ux), n(it->Rect.height() / uy)));
    else if (const TReportBand *b = m_doc->BandAt(sel))
        m_status->setText(QStringLiteral("%1   %2%3").arg(b->Name, n(b->Height / uy), unit));
    else
        m_status->setText(m_texts->Text("strNoSelection"));
}

// Returns true just when the callback reports success. With no callback set it returns false,
// which MayClose takes as a reason to keep the window open.
bool TFormDesigner::Save(bool AskName)
{
    if (!SaveReport)
        return false;
    const bool saved = SaveReport(*m_doc, AskName);
    UpdateActions();
    return saved;
}

void TFormDesigner::Preview()
{
    TDesignPreview preview(m_doc->Text(), QFileInfo(m_doc->FileName()).absolutePath());
    QString error;
    // The report is shown after Prepare has succeeded; on failure its message goes to the user
    // under the designer's title and no preview opens.
    if (!preview.Prepare(&error)) {
        ShowWarning(error, windowTitle());
        return;
    }
    TFormReportPreview::Execute(preview.Report(), TPreviewButtons::ZoomOnly, TPrintSettings(), this);
}

// True lets the window go. Cancel keeps it open, Yes depends on the save succeeding, so a failed
// or abandoned save loses nothing, and the remaining answer closes without saving.
bool TFormDesigner::MayClose()
{
    if (!m_doc->IsModified())
        return true;
    const auto answer = AskYesNoCancel(m_texts->Text("msgAskSave"), windowTitle());
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Yes)
        return Save(false);
    return true;
}

void TFormDesigner::closeEvent(QCloseEvent *Event)
{
    if (!m_closing && !MayClose()) {
        Event->ignore();
        return;
    }
    // Set before the base call, because QDialog::closeEvent calls reject() on a visible dialog,
    // and reject would ask the same question a second time.
    m_closing = true;
    QDialog::closeEvent(Event);
}

// Escape arrives here without a close event before it, so the question has to be asked here as
// well. Returning without the base call leaves the dialog open.
void TFormDesigner::reject()
{
    if (!m_closing && !MayClose())
        return;
    m_closing = true;
    QDialog::reject();
}

void TFormDesigner::Execute()
{
    if (ExecHook)
        ExecHook(*this);
    else
        exec();
}
