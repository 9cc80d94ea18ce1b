/*
 * Shows live camera views in one window, one scale tab at a time, and keeps the newest frames
 * available to callers. The constructor builds tabs and hidden views from a copy of the station
 * data. The first show starts a timer whose timeout starts the sources and reports the cameras
 * ready. From then on frames travel from a source to its view, which paints them or hands them out
 * unpainted for photos and the zoom snapshot. A refresh reports not ready, replaces the views and
 * goes through the same timer again. Closing is refused until the cameras have started, unless the
 * program is shutting down.
 */
#include "devices/frmVideoGrab.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/widgets/FormStorage.h"
#include "core/vykPlatform.h"
#include "devices/CameraPhotos.h"

// The smallest listed shape that holds the views, growing in rows before it goes to three columns:
// 5 views take 2 x 3 with one cell empty, 7 take 2 x 4, and 10 to 12 take 3 x 4. Anything above 12
// also gets 3 x 4, so the result relies on the limit of 12 cameras.
QSize CameraGridShape(int Views)
{
    // columns, rows
    if (Views <= 1)
        return QSize(1, 1);
    if (Views == 2)
        return QSize(2, 1);
    if (Views <= 4)
        return QSize(2, 2);
    if (Views <= 6)
        return QSize(2, 3);
    if (Views <= 8)
        return QSize(2, 4);
    if (Views == 9)
        return QSize(3, 3);
    return QSize(3, 4);
}

// ---------------------------------------------------------------------------

TCameraView::TCameraView(int Index, std::unique_ptr<TCameraSource> Source, QWidget *Parent)
    : QWidget(Parent), m_index(Index), m_source(std::move(Source))
{
    setObjectName(QStringLiteral("VideoGrabSlave%1").arg(Index));
    // paintEvent covers the whole widget with either the frame or black, so Qt need not erase the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (m_source)
        connect(m_source.get(), &TCameraSource::FrameArrived, this, [this] {
            // Without live display, or while hidden, frames still arrive in the source but cause
            // no repaint.
            if (m_live && isVisible())
                update();
        });
}

// Stops the source while the view still exists; m_source itself is destroyed after this body.
TCameraView::~TCameraView()
{
    StopPreview();
}

// LiveDisplay decides only what is painted. The source starts either way, so CurrentFrame can
// serve photos while the view stays black.
void TCameraView::StartPreview(bool LiveDisplay)
{
    m_live = LiveDisplay;
    if (m_source)
        m_source->Start();
}

void TCameraView::StopPreview()
{
    if (m_source)
        m_source->Stop();
}

QImage TCameraView::CurrentFrame() const
{
    return m_source ? m_source->LatestFrame() : QImage();
}

void TCameraView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A view without live display is painted like one without a frame: black, with the time stamp
    // on top.
    const QImage frame = m_live ? CurrentFrame() : QImage();
    if (frame.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawImage(rect(), frame);
    // The time stamp: black on an opaque field, as the operators know it.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss"));
    QFont f = font();
    f.setPointSize(9);
    p.setFont(f);
    // boundingRect is relative to the text baseline, so its top is negative; adding the ascent
    // moves the box down into the view, close to the top left corner.
    const QRect box = p.fontMetrics().boundingRect(stamp).adjusted(-3, -1, 3, 1).translated(4, 4 + p.fontMetrics().ascent());
    p.fillRect(box, Qt::white);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter, stamp);
}

void TCameraView::mousePressEvent(QMouseEvent *e)
{
    // Sends the zero-based index; the camera window adds 1 before it calls ShowZoom.
    if (ZoomEnabled && e->button() == Qt::LeftButton)
        Q_EMIT Clicked(m_index);
    QWidget::mousePressEvent(e);
}

// ---------------------------------------------------------------------------

TFormZoomView::TFormZoomView(const QString &PictureFile, QWidget *Parent)
    : QDialog(Parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_file(PictureFile)
{
    setObjectName(QStringLiteral("FormZoomView"));
    setWindowTitle(QStringLiteral("Zoom"));
    // Closing deletes the dialog. The camera window holds it in a QPointer, which then turns null,
    // and the next zoom creates a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_image = new QLabel(this);
    m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->addWidget(m_image);
    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormZoomView\\");
    m_storage->Placement = TPlacementKind::Location;
    m_storage->SetWindowFileName(QStringLiteral("zoom.ini"));
}

// The window takes the size of the area even when nothing can be drawn, and the old picture is
// cleared first. A coordinate of -1, an empty area, reversed edges or an unreadable file leave it
// blank. The file is read on each call, so it must be written beforehand.
void TFormZoomView::ShowArea(int Left, int Right, int Top, int Bottom)
{
    resize(qAbs(Right - Left), qAbs(Bottom - Top));
    m_image->clear();
    if (!QFile::exists(m_file) || Left == -1 || Right == -1 || Top == -1 || Bottom == -1 || Left == Right
        || Top == Bottom)
        return;
    const QImage pic(m_file);
    if (pic.isNull() || !(Left < Right && Top < Bottom))
        return;
    // QRect built from two points includes both corners, hence the -1: left 100, right 300, top
    // 50, bottom 200 copies columns 100 to 299 and rows 50 to 199, which is 200 x 150 and matches
    // the window size.
    m_image->setPixmap(QPixmap::fromImage(pic.copy(QRect(QPoint(Left, Top), QPoint(Right - 1, Bottom - 1)))));
}

QPixmap TFormZoomView::Shown() const
{
    return m_image->pixmap();
}

void TFormZoomView::mousePressEvent(QMouseEvent *)
{
    close();
}

// ---------------------------------------------------------------------------

TFormVideoWait::TFormVideoWait(QWidget *Parent) : QDialog(Parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("FormVideoWait"));
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("QDialog { border: 3px solid red; background: white; }"));
    auto *l = new QVBoxLayout(this);
    auto *t = new QLabel(QStringLiteral("Video processing ..."), this);
    QFont f = t->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    t->setFont(f);
    t->setAlignment(Qt::AlignCenter);
    l->addWidget(t);
    resize(320, 90);
    // Centres on the parent's screen, which needs the final size set above: on a 1920 x 1080
    // screen at the origin, (959, 539) minus (159, 44) gives (800, 495).
    if (Parent && Parent->screen()) {
        const QRect g = Parent->screen()->geometry();
        move(g.center() - rect().center());
    }
}

// ---------------------------------------------------------------------------

QString TFormVideoGrab::ZoomFile()
{
    return JoinPath(CommonAppDataFolder(), QStringLiteral("Orvel/Vyk/Zoom/zoom.jpg"));
}

TFormVideoGrab::TFormVideoGrab(QWidget *Owner, const TCameraStation &Station, bool WithoutBorderIcons)
    : QWidget(Owner, Qt::Tool | (WithoutBorderIcons ? Qt::CustomizeWindowHint | Qt::WindowTitleHint : Qt::WindowFlags())),
      m_station(Station)
{
    setObjectName(QStringLiteral("FormVideoGrab"));
    setWindowTitle(QStringLiteral("Podgląd obrazu z kamer"));
    // Kept unchanged so that each camera start can build the caption from it instead of adding
    // another time to the last one.
    m_designCaption = windowTitle();
    m_noPreview = Station.VideoNoPreview;
    // Calls the station's callback already here, while the signal cannot have a listener yet.
    SetReady(false);

    // Must exist before CreateCameraViews, which adds it to the context menu of each view. It
    // stays disabled until StartCameras has run.
    AkcRefresh = new QAction(QStringLiteral("Resetuj połączenie z kamerami"), this);
    AkcRefresh->setEnabled(false);
    connect(AkcRefresh, &QAction::triggered, this, &TFormVideoGrab::Refresh);
    AkcMinimize = new QAction(QStringLiteral("_"), this);
    connect(AkcMinimize, &QAction::triggered, this, &TFormVideoGrab::Minimize);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(AkcRefresh);

    TimerStart = new QTimer(this);
    TimerStart->setInterval(500);
    TimerStart->setSingleShot(true);
    connect(TimerStart, &QTimer::timeout, this, &TFormVideoGrab::StartCameras);
    tmrRestart = new QTimer(this);
    tmrRestart->setInterval(3000);
    tmrRestart->setSingleShot(true);
    connect(tmrRestart, &QTimer::timeout, this, [this] {
        tmrRestart->stop();
        Refresh();
    });

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *bar = new QHBoxLayout;
    TabSetScls = new QTabBar(this);
    TabSetScls->setObjectName(QStringLiteral("TabSetScls"));
    TabSetScls->setExpanding(false);
    bar->addWidget(TabSetScls, 1);
    auto *minBtn = new QToolButton(this);
    minBtn->setDefaultAction(AkcMinimize);
    bar->addWidget(minBtn);
    outer->addLayout(bar);
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages, 1);
    m_cameraPage = new QWidget(m_pages);
    m_pages->addWidget(m_cameraPage);
    LblNoCameras = new QLabel(QStringLiteral("Brak kamer"), m_cameraPage);
    LblNoCameras->setObjectName(QStringLiteral("LblNoCameras"));
    LblNoCameras->move(10, 10);
    LblNoCameras->adjustSize();
    m_minimizedPage = new QWidget(m_pages);
    ImgCamera = new QLabel(m_minimizedPage);
    ImgCamera->setObjectName(QStringLiteral("ImgCamera"));
    ImgCamera->setText(QStringLiteral("\U0001F4F7"));
    ImgCamera->setFixedSize(48, 48);
    ImgCamera->setAlignment(Qt::AlignCenter);
    ImgCamera->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so eventFilter watches for the mouse press that restores the
    // window.
    ImgCamera->installEventFilter(this);
    m_pages->addWidget(m_minimizedPage);
    connect(TabSetScls, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0)
            TabSetSclsChange(i);
    });

    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormVideoGrab\\");
    m_storage->Placement = TPlacementKind::Location;
    m_storage->SetWindowFileName(QStringLiteral("video.ini"));

    // Tabs are filled with their signals blocked and the views come next, so the layout has to be
    // requested explicitly at the end.
    FillScaleTabs();
    CreateCameraViews();
    TabSetSclsChange(0);
}

// Repeats the cleanup of closeEvent for a window deleted without being closed; after a close the
// views are already null and are skipped. The SetCamerasReady callback must still be valid at this
// point.
TFormVideoGrab::~TFormVideoGrab()
{
    FreeCameraViews();
    if (m_zoom)
        m_zoom->close();
    SetReady(false);
}

// Keeps m_started, the station's flag and the signal in step.
void TFormVideoGrab::SetReady(bool Ready)
{
    m_started = Ready;
    if (m_station.SetCamerasReady)
        m_station.SetCamerasReady(Ready);
    Q_EMIT CamerasReadyChanged(Ready);
}

void TFormVideoGrab::FillScaleTabs()
{
    // The first tab added becomes current and would emit currentChanged, starting a layout in the
    // middle of filling.
    QSignalBlocker b(TabSetScls);
    while (TabSetScls->count() > 0)
        TabSetScls->removeTab(0);
    // A tab's position is the scale index, so a tab stands for every scale up to
    // the last active one; an inactive scale in between keeps its place unnamed.
    int last = -1;
    // With scales 1 and 3 active, last is 2: three tabs are made and the middle one is blank and
    // disabled. With no active scale there are no tabs.
    for (int i = 0; i < 5; ++i)
        if (m_station.Scales[i].Active)
            last = i;
    for (int i = 0; i <= last; ++i) {
        const auto &s = m_station.Scales[i];
        TabSetScls->addTab(s.Active ? (s.Name.isEmpty() ? QStringLiteral("Waga %1").arg(i + 1) : s.Name) : QString());
        TabSetScls->setTabEnabled(i, s.Active);
    }
}

// Fills m_views from the start without gaps, which lets the layout loop stop at the first null:
// with cameras 1, 2 and 4 active only 1 and 2 get a view. Call it after FreeCameraViews, since it
// overwrites the pointers. The station copy holds only pointers to the cameras, so they must
// outlive this window, and changed settings are picked up here.
void TFormVideoGrab::CreateCameraViews()
{
    for (int n = 1; n <= CameraCount; ++n) {
        const TOvVideo *cam = m_station.Cameras[n - 1];
        if (!cam || !cam->Active)
            break; // the first inactive camera ends the list
        auto *view = new TCameraView(n - 1, CreateCameraSource(TCameraSettings::FromCamera(*cam)), m_cameraPage);
        view->setFixedSize(m_station.VideoPrevSizeW, m_station.VideoPrevSizeH);
        view->setContextMenuPolicy(Qt::ActionsContextMenu);
        view->addAction(AkcRefresh);
        view->ZoomEnabled = cam->ZoomActive;
        view->setCursor(cam->ZoomActive ? Qt::PointingHandCursor : Qt::ArrowCursor);
        connect(view, &TCameraView::Clicked, this, [this](int i) { ShowZoom(i + 1); });
        // Hidden until TabSetSclsChange decides whether the selected scale uses this camera.
        view->hide();
        m_views[n - 1] = view;
    }
}

// Nulls each slot after deleting its view, so View and LatestFrame return null between a refresh's
// two halves and a second call does nothing.
void TFormVideoGrab::FreeCameraViews()
{
    for (TCameraView *&v : m_views) {
        if (!v)
            continue;
        v->StopPreview();
        delete v;
        v = nullptr;
    }
}

TCameraView *TFormVideoGrab::View(int Camera) const
{
    return Camera >= 1 && Camera <= CameraCount ? m_views[Camera - 1] : nullptr;
}

QImage TFormVideoGrab::LatestFrame(int Camera) const
{
    TCameraView *v = View(Camera);
    return v ? v->CurrentFrame() : QImage();
}

int TFormVideoGrab::CurrentTab() const
{
    return TabSetScls->currentIndex();
}

// Lays out the views of the cameras whose SavePhoto flag is set for the scale; the tab index is
// the scale index. It does nothing while minimised, because Restore calls it again and the small
// window must keep its size.
void TFormVideoGrab::TabSetSclsChange(int NewTab)
{
    if (m_minimized)
        return;
    if (TabSetScls->currentIndex() != NewTab && NewTab < TabSetScls->count()) {
        // Without the blocker, setCurrentIndex would call this method again through
        // currentChanged.
        QSignalBlocker b(TabSetScls);
        TabSetScls->setCurrentIndex(NewTab);
    }
    const int barH = TabSetScls->sizeHint().height();
    const int w = m_station.VideoPrevSizeW, h = m_station.VideoPrevSizeH;
    const bool validScale = NewTab >= 0 && NewTab < 5;
    const auto &scale = m_station.Scales[validScale ? NewTab : 0];
    int j = 0;
    for (int k = 0; k < CameraCount; ++k)
        if (validScale && scale.SavePhoto[k])
            ++j;
    LblNoCameras->setVisible(j == 0);
    // The size that remains when no view is shown; the layout at the end replaces it.
    setFixedSize(200, 200);
    QList<TCameraView *> shown;
    for (int n = 0; n < CameraCount && m_views[n]; ++n) {
        if (validScale && scale.SavePhoto[n])
            shown << m_views[n];
        else
            m_views[n]->hide();
    }
    if (shown.isEmpty())
        return;
    int cols = 1, rows = 1;
    switch (m_station.WindowOrder) {
    case 2:
        rows = int(shown.size());
        break;
    case 3:
        cols = int(shown.size());
        break;
    case 1: {
        // j counts the flagged cameras and shown only those that have a view, so shown never
        // exceeds j and fits the grid.
        const QSize g = CameraGridShape(j);
        cols = g.width();
        rows = g.height();
        break;
    }
    default:
        for (TCameraView *v : shown)
            v->show();
        return;
    }
    for (int k = 0; k < shown.size(); ++k) {
        int r = 0, c = 0;
        if (m_station.WindowOrder == 2)
            r = k;
        else if (m_station.WindowOrder == 3)
            c = k;
        else {
            // Fills row by row: with 5 views of 320 x 240 in a 2 x 3 grid, the last (k = 4) gets
            // row 2, column 0 and stands at (0, 480). The window becomes 640 wide and 720 plus the
            // tab bar high.
            r = k / cols;
            c = k % cols;
        }
        shown[k]->move(c * w, r * h);
        shown[k]->show();
    }
    setFixedSize(cols * w, barH + rows * h);
}

bool TFormVideoGrab::IsMinimized() const
{
    return m_minimized;
}

void TFormVideoGrab::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Only the first show starts the cameras; later ones leave the running sources alone.
    if (m_firstShow) {
        m_firstShow = false;
        TimerStart->start();
        // Delayed to the event loop so that the window is shown completely before it is shrunk.
        if (m_noPreview)
            QTimer::singleShot(0, this, &TFormVideoGrab::Minimize);
    }
    if (!m_minimized)
        m_saved = geometry();
}

// Common end of the first start and of every refresh. It takes the start time for the restart
// interval, starts the sources, and only then reports ready, closes the wait window and permits
// closing.
void TFormVideoGrab::StartCameras()
{
    TimerStart->stop();
    m_startTime = m_station.MsSinceStart ? m_station.MsSinceStart() : 0;
    if (m_station.VideoIsRestart)
        setWindowTitle(m_designCaption + QLatin1Char(' ')
                       + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    for (TCameraView *v : m_views)
        if (v)
            v->StartPreview(!m_noPreview);
    SetReady(true);
    AkcRefresh->setEnabled(true);
    if (m_wait)
        m_wait->close();
    m_closingAllowed = true;
}

// Reports not ready before the views disappear and blocks closing until StartCameras runs again.
// The layout goes back to the first tab; if the window is minimised, the new views stay hidden
// until Restore, but their sources start all the same.
void TFormVideoGrab::Refresh()
{
    AkcRefresh->setEnabled(false);
    m_closingAllowed = false;
    SetReady(false);
    FreeCameraViews();
    CreateCameraViews();
    TabSetSclsChange(0);
    TimerStart->start();
}

// Meant to be called repeatedly; it does nothing while a refresh is under way, since m_started is
// then false. With VideoRestartMin at 30 the cameras must have run for more than 1,800,000 ms. The
// qint64 cast keeps the product from overflowing int above 35,791 minutes.
void TFormVideoGrab::RestartCamerasIfDue()
{
    if (!m_started || !m_station.VideoIsRestart || m_station.VideoRestartMin <= 0 || !m_station.MsSinceStart)
        return;
    if (m_station.MsSinceStart() - m_startTime > qint64(m_station.VideoRestartMin) * 60000)
        tmrRestart->start();
}

void TFormVideoGrab::Minimize()
{
    if (m_minimized)
        return;
    // Must be read before the fixed size below shrinks the window, as Restore returns to it.
    m_saved = geometry();
    m_minimized = true;
    TabSetScls->hide();
    m_pages->setCurrentWidget(m_minimizedPage);
    ImgCamera->move(0, 0);
    setFixedSize(ImgCamera->size());
    if (m_station.CameraButtonRect) {
        const QRect b = m_station.CameraButtonRect();
        move(b.left(), b.top() + 20);
    }
}

void TFormVideoGrab::Restore()
{
    if (!m_minimized)
        return;
    // Cleared first because TabSetSclsChange returns at once while it is set.
    m_minimized = false;
    TabSetScls->show();
    m_pages->setCurrentWidget(m_cameraPage);
    // Lifts the fixed icon size, which would otherwise limit setGeometry.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setGeometry(m_saved);
    // Scale numbers start at 1 and tabs at 0: scale 3 selects tab 2. A number without a tab falls
    // back to the first.
    const int tab = m_station.CurrentScaleNumber ? m_station.CurrentScaleNumber() - 1 : 0;
    TabSetSclsChange(tab >= 0 && tab < TabSetScls->count() ? tab : 0);
    if (m_noPreview) {
        // Cleared before Refresh so that StartCameras turns live display on; this happens at the
        // first restore only.
        m_noPreview = false;
        Refresh(); // the cameras start again with live display
    }
}

void TFormVideoGrab::ShowZoom(int Camera)
{
    TCameraView *v = View(Camera);
    const TOvVideo *cam = Camera >= 1 && Camera <= CameraCount ? m_station.Cameras[Camera - 1] : nullptr;
    if (!v || !cam)
        return;
    const QString file = ZoomFile();
    // All cameras share this one file. Removing it first means that, if no new picture is written,
    // the zoom stays blank rather than showing an earlier one.
    QFile::remove(file);
    QDir().mkpath(QFileInfo(file).absolutePath());
    SaveJpegAtomic(v->CurrentFrame(), file);
    if (!m_zoom) {
        m_zoom = new TFormZoomView(file, this);
    }
    m_zoom->show();
    // The area is given in pixels of the saved frame, not of the scaled view.
    m_zoom->ShowArea(cam->ZoomLeft, cam->ZoomRight, cam->ZoomTop, cam->ZoomBottom);
}

void TFormVideoGrab::closeEvent(QCloseEvent *e)
{
    // Refuses to close before the first start and during a refresh; CloseForShutdown sets both
    // flags to get past this.
    if (!m_closingAllowed || !m_started) {
        e->ignore();
        return;
    }
    if (m_minimized)
        Restore();
    if (m_zoom)
        m_zoom->close();
    FreeCameraViews();
    SetReady(false);
    e->accept();
    // The window deletes itself once control returns to the event loop, so a pointer kept
    // elsewhere must not be used after a close.
    deleteLater();
}

bool TFormVideoGrab::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == ImgCamera && Event->type() == QEvent::MouseButtonPress) {
        Restore(); // a click on the minimised picture
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

void TFormVideoGrab::ShowWaitWindow()
{
    if (m_started || m_wait)
        return;
    m_wait = new TFormVideoWait(parentWidget());
    // Blocks input to other windows, yet show returns at once and the caller carries on;
    // StartCameras closes it.
    m_wait->setModal(true);
    m_wait->show();
}

void TFormVideoGrab::CloseForShutdown()
{
    m_closingAllowed = true;
    // Set directly, without SetReady, so the station is not told that cameras are ready;
    // closeEvent then reports false.
    m_started = true;
    close();
}
