#pragma once
// The camera test of the options dialog: the camera live with the values typed
// in its settings frame right now (not the stored ones), the capture device's
// own settings and the choice of the camera's zoom area on a snapshot.

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QRect>

#include <memory>

#include "devices/CameraSource.h"

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QTimer;
class TCameraView;

// The camera's zoom area in pixels of its picture; -1 when not set.
struct TZoomArea
{
    int Left = -1, Top = -1, Right = -1, Bottom = -1;
};

// The crop tool: a snapshot in a window of its own, a rectangle dragged over it
// and confirmed with a question.
class TCrop : public QDialog
{
    Q_OBJECT
public:
    explicit TCrop(const QString &Question, QWidget *Parent = nullptr);

    // True when the operator confirmed a selection (then in Left/Top/Right/Bottom).
    bool Execute(const QString &JpegFile);
    static bool ReadJpegSize(const QString &FileName, int &Width, int &Height);

    int Left = 0, Top = 0, Right = 0, Bottom = 0;

    // Mouse steps of the selection, in picture pixels (also what the tests drive).
    void MouseDown(const QPoint &At);
    void MouseMove(const QPoint &At);
    void MouseUp(const QPoint &At);
    // Lightens the selection and asks the question; Yes accepts the window.
    void ShowSelection();
    QImage Picture() const { return m_picture; }
    QImage Shown() const { return m_shown; }
    // The question box (the tests answer it): true for Yes.
    std::function<bool(const QString &Question)> Ask;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void Repaint();

    QString m_question;
    QScrollArea *m_scroll;
    QLabel *m_image;
    QImage m_picture; // as loaded
    QImage m_shown;   // with the selection lightened
    QPoint m_start, m_end;
    bool m_dragging = false;
    QRect m_band;
    int m_width = 0, m_height = 0;
};

// The settings of a capture device: one row per V4L2 control.
class TFormVideoControls : public QDialog
{
    Q_OBJECT
public:
    TFormVideoControls(const QString &DevicePath, QWidget *Parent = nullptr);
};

class TFormVideoTest : public QDialog
{
    Q_OBJECT
public:
    TFormVideoTest(QWidget *Owner, const TCameraSettings &Settings, int ViewWidth, int ViewHeight, bool ZoomEnabled,
                   TZoomArea *ZoomArea);
    ~TFormVideoTest() override;

    QAction *ActVideoSettings;
    QAction *ActZoomSelect;
    QAction *ActClose;
    QTimer *TimerTest;
    TCrop *Crop() const { return m_crop; }
    TCameraView *View() const { return m_view; }
    bool ClosingAllowed() const { return m_closingAllowed; }
    // The settings the view runs with (the URL with its suffixes).
    TCameraSettings Effective() const { return m_settings; }

    // Snapshot into zoom.jpg and the crop tool; true when the zoom area changed.
    bool SelectZoomArea();

protected:
    void showEvent(QShowEvent *) override;
    void closeEvent(QCloseEvent *) override;

private:
    TCameraSettings m_settings;
    int m_viewW, m_viewH;
    TZoomArea *m_zoomArea;
    TCameraView *m_view = nullptr;
    TCrop *m_crop = nullptr;
    bool m_closingAllowed = false;
    bool m_shownOnce = false;
};

extern TFormVideoTest *FormVideoTest;
