/*
 * Shows a live camera test window, with a list of the capture device's controls and a crop dialog
 * for choosing the zoom area. The window builds its camera view on the first show event; a
 * one-shot timer then starts the preview and from that moment allows closing. Choosing a zoom area
 * saves the current frame to a file, runs the crop dialog on it modally and copies a confirmed
 * rectangle into the TZoomArea the caller passed in. In the crop dialog, mouse events on the
 * picture label become selection steps, and the question after the drag decides whether it is
 * accepted.
 */
#include "devices/frmVideoTest.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/CameraPhotos.h"
#include "devices/CameraV4l2.h"
#include "devices/frmVideoGrab.h"

// Holds the first open test window: the constructor sets it when it is null, and the destructor
// clears it if it still points to that window.
TFormVideoTest *FormVideoTest = nullptr;

// ---------------------------------------------------------------------------

TCrop::TCrop(const QString &Question, QWidget *Parent) : QDialog(Parent), m_question(Question)
{
    setObjectName(QStringLiteral("Crop"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_image = new QLabel;
    m_image->setMouseTracking(true);
    // The label has the size of the picture, so event positions relative to it are picture pixels
    // however far the area is scrolled.
    m_image->installEventFilter(this);
    m_scroll->setWidget(m_image);
    l->addWidget(m_scroll);
    Ask = [](const QString &q) { return AskYesNo(q); };
}

bool TCrop::ReadJpegSize(const QString &FileName, int &Width, int &Height)
{
    // The leading :: reaches the global function; without it the method would call itself.
    return ::ReadJpegSize(FileName, Width, Height);
}

// One dialog object serves repeated calls, so all selection state is cleared before the new
// picture loads.
bool TCrop::Execute(const QString &JpegFile)
{
    if (!QFile::exists(JpegFile))
        return false;
    Left = Top = Right = Bottom = 0;
    m_dragging = false;
    m_start = m_end = QPoint();
    m_band = QRect();
    m_width = m_height = 0;
    ReadJpegSize(JpegFile, m_width, m_height);
    // RGB32 gives each pixel one QRgb, which ShowSelection relies on when it walks the scan lines.
    // A picture that did not load stays null through the conversion.
    m_picture = QImage(JpegFile).convertToFormat(QImage::Format_RGB32);
    if (m_picture.isNull())
        return false;
    if (m_width <= 0 || m_height <= 0) {
        m_width = m_picture.width();
        m_height = m_picture.height();
    }
    m_shown = m_picture;
    Repaint();
    m_image->resize(m_picture.size());
    QSize screen(1920, 1080);
    if (QScreen *s = QGuiApplication::primaryScreen())
        screen = s->availableGeometry().size();
    // A picture smaller than the available screen gets a window that fits it plus 4 pixels; a
    // larger one gets half the screen and is scrolled.
    if (m_picture.width() < screen.width() && m_picture.height() < screen.height())
        resize(m_picture.size() + QSize(4, 4));
    else
        resize(screen / 2);
    return exec() == QDialog::Accepted;
}

void TCrop::Repaint()
{
    // The band is painted on this copy. QImage detaches on painting, so m_shown stays free of old
    // bands.
    QImage img = m_shown;
    if (m_dragging && !m_band.isNull()) {
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(m_band);
    }
    m_image->setPixmap(QPixmap::fromImage(img));
}

void TCrop::MouseDown(const QPoint &At)
{
    m_band = QRect();
    m_start = At;
    // A default QPoint is (0,0); MouseUp reads it as "no move since the press".
    m_end = QPoint();
    m_dragging = true;
    Repaint();
}

void TCrop::MouseMove(const QPoint &At)
{
    // Mouse tracking also reports moves without a button, and those must not draw a band.
    if (!m_dragging)
        return;
    m_end = At;
    m_band = QRect(m_start, m_end).normalized();
    Repaint();
}

void TCrop::MouseUp(const QPoint &At)
{
    if (!m_dragging)
        return;
    Q_UNUSED(At); // the selection ends where the last move was
    m_dragging = false;
    m_band = QRect();
    if (m_end == QPoint(0, 0)) {
        // A click without a drag selects nothing.
        m_start = m_end = QPoint();
        Repaint();
        return;
    }
    // While the button is held, moves can lie outside the label, so the end is limited to the
    // picture. In a 640x480 picture a drag from (50,40) to (700,20) gives Left 50, Right 640, Top
    // 20, Bottom 40.
    const QPoint end(qBound(0, m_end.x(), m_width), qBound(0, m_end.y(), m_height));
    Left = qMin(m_start.x(), end.x());
    Right = qMax(m_start.x(), end.x());
    Top = qMin(m_start.y(), end.y());
    Bottom = qMax(m_start.y(), end.y());
    m_start = m_end = QPoint();
    ShowSelection();
}

void TCrop::ShowSelection()
{
    if (Left == 0 && Right == 0)
        return;
    const QImage kept = m_shown;
    if (Left < Right && Top < Bottom) {
        QImage img = m_picture;
        // Right and Bottom are exclusive edges, while a QRect built from two points includes both;
        // hence the minus one.
        const QRect r = QRect(QPoint(Left, Top), QPoint(Right - 1, Bottom - 1)).intersected(img.rect());
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb c = line[x];
                // A white overlay at 30 %.
                auto mix = [](int v) { return int(0.7 * v + 0.3 * 255); };
                // Each channel moves 30 % towards white and is cut to an integer: 0 becomes 76,
                // 100 becomes 146, 255 stays 255.
                line[x] = qRgb(mix(qRed(c)), mix(qGreen(c)), mix(qBlue(c)));
            }
        }
        m_shown = img;
    }
    Repaint();
    // An empty Ask counts as No, and the selection is dropped.
    if (Ask && Ask(m_question)) {
        accept();
        return;
    }
    m_shown = kept; // No: the highlight goes, the operator may select again
    Left = Top = Right = Bottom = 0;
    Repaint();
}

bool TCrop::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == m_image) {
        // The cast comes before the type is known, so m may be used only inside the mouse cases.
        auto *m = static_cast<QMouseEvent *>(Event);
        switch (Event->type()) {
        case QEvent::MouseButtonPress:
            MouseDown(m->position().toPoint());
            return true;
        case QEvent::MouseMove:
            MouseMove(m->position().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            MouseUp(m->position().toPoint());
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

// ---------------------------------------------------------------------------

TFormVideoControls::TFormVideoControls(const QString &DevicePath, QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("FormVideoControls"));
    setWindowTitle(QStringLiteral("Ustawienia video"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *form = new QFormLayout(this);
    QString error;
    const QList<TV4l2Control> controls = QueryCaptureControls(DevicePath, &error);
    if (controls.isEmpty())
        form->addRow(new QLabel(error.isEmpty() ? DevicePath : DevicePath + QStringLiteral(": ") + error, this));
    for (const TV4l2Control &c : controls) {
        const quint32 id = c.Id;
        if (c.Type == 2 /* boolean */) {
            auto *b = new QCheckBox(this);
            b->setChecked(c.Value != 0);
            // Connected after the initial value is set, so filling in the row does not write back
            // to the device.
            connect(b, &QCheckBox::toggled, this, [DevicePath, id](bool on) { SetCaptureControl(DevicePath, id, on); });
            form->addRow(c.Name, b);
        } else if (c.Type == 3 /* menu */) {
            auto *m = new QComboBox(this);
            m->addItems(c.MenuItems);
            // The list index starts at 0 and the control value at Minimum: with Minimum 1, value 3
            // shows index 2, and choosing index 0 writes 1.
            m->setCurrentIndex(c.Value - c.Minimum);
            const int min = c.Minimum;
            connect(m, &QComboBox::currentIndexChanged, this,
                    [DevicePath, id, min](int i) { SetCaptureControl(DevicePath, id, i + min); });
            form->addRow(c.Name, m);
        } else {
            auto *s = new QSlider(Qt::Horizontal, this);
            // The range must come before the value, because QSlider limits a value to its current
            // range.
            s->setRange(c.Minimum, c.Maximum);
            s->setSingleStep(c.Step);
            s->setValue(c.Value);
            connect(s, &QSlider::valueChanged, this, [DevicePath, id](int v) { SetCaptureControl(DevicePath, id, v); });
            form->addRow(c.Name, s);
        }
    }
}

// ---------------------------------------------------------------------------

TFormVideoTest::TFormVideoTest(QWidget *Owner, const TCameraSettings &Settings, int ViewWidth, int ViewHeight,
                               bool ZoomEnabled, TZoomArea *ZoomArea)
    : QDialog(Owner), m_settings(Settings), m_viewW(ViewWidth), m_viewH(ViewHeight), m_zoomArea(ZoomArea)
{
    setObjectName(QStringLiteral("FormVideoTest"));
    setAttribute(Qt::WA_DeleteOnClose);
    if (!FormVideoTest)
        FormVideoTest = this;
    m_crop = new TCrop(strtxtZoomQuestion, this);
    ActVideoSettings = new QAction(QStringLiteral("Ustawienia video"), this);
    ActZoomSelect = new QAction(QStringLiteral("Zoom - zaznacz obszar"), this);
    ActClose = new QAction(QStringLiteral("Zamknij"), this);
    auto *sep = new QAction(this);
    sep->setSeparator(true);
    addActions({ActVideoSettings, ActZoomSelect, sep, ActClose});
    setContextMenuPolicy(Qt::ActionsContextMenu);
    if (Settings.AnalogCam) {
        setWindowTitle(Settings.VideoDevice + QStringLiteral("\\ ") + Settings.VideoInput);
    } else {
        setWindowTitle(Settings.Url);
        ActVideoSettings->setEnabled(false);
        ActVideoSettings->setVisible(false);
    }
    ActZoomSelect->setEnabled(ZoomEnabled);
    connect(ActVideoSettings, &QAction::triggered, this, [this] {
        (new TFormVideoControls(FindCaptureDevice(m_settings.VideoDevice), this))->show();
    });
    connect(ActZoomSelect, &QAction::triggered, this, &TFormVideoTest::SelectZoomArea);
    connect(ActClose, &QAction::triggered, this, &QDialog::close);

    TimerTest = new QTimer(this);
    TimerTest->setSingleShot(true);
    TimerTest->setInterval(300);
    connect(TimerTest, &QTimer::timeout, this, [this] {
        TimerTest->stop();
        // Events handled here can include a close request. It is still refused, since
        // m_closingAllowed is set last, so the window cannot be closed before StartPreview.
        QCoreApplication::processEvents();
        if (m_view)
            m_view->StartPreview(true);
        m_closingAllowed = true;
    });
}

TFormVideoTest::~TFormVideoTest()
{
    // The view is a child widget and is deleted after this body, so it can still be stopped here.
    if (m_view)
        m_view->StopPreview();
    if (FormVideoTest == this)
        FormVideoTest = nullptr;
}

void TFormVideoTest::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Show events can come again, for example after the window was minimised; the view must be
    // built once.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    TCameraSettings s = m_settings;
    if (!s.AnalogCam)
        s.Url = BuildCameraUrl(s.Url, s.Fps); // the camera window's rule: each suffix once
    m_settings = s;
    m_view = new TCameraView(0, CreateCameraSource(s), this);
    m_view->setGeometry(0, 0, m_viewW, m_viewH);
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The view covers the whole window and receives the right clicks, so it needs the same menu
    // actions.
    m_view->addActions(actions());
    m_view->show();
    setWindowTitle(windowTitle() + (s.AnalogCam ? QStringLiteral("\\ ") : QStringLiteral("     "))
                   + QStringLiteral("%1x%2").arg(m_viewW).arg(m_viewH));
    setFixedSize(m_viewW, m_viewH);
    TimerTest->start();
}

void TFormVideoTest::closeEvent(QCloseEvent *e)
{
    if (!m_closingAllowed) {
        e->ignore();
        return;
    }
    if (m_view)
        m_view->StopPreview();
    e->accept();
}

bool TFormVideoTest::SelectZoomArea()
{
    const QString file = TFormVideoGrab::ZoomFile();
    // Removing the old snapshot first means a failed save cannot leave an earlier picture for the
    // crop dialog.
    QFile::remove(file);
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!m_view || !SaveJpegAtomic(m_view->CurrentFrame(), file))
        return false;
    if (!m_crop->Execute(file))
        return false;
    // The caller owns this structure and it must outlive the window. With a null pointer a
    // confirmed selection still returns true.
    if (m_zoomArea) {
        m_zoomArea->Left = m_crop->Left;
        m_zoomArea->Top = m_crop->Top;
        m_zoomArea->Right = m_crop->Right;
        m_zoomArea->Bottom = m_crop->Bottom;
    }
    return true;
}
