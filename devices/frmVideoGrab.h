#pragma once
// The camera window: the live views of the cameras of one scale at a time (a tab
// per active scale), laid out as a grid, a column or a row. It belongs to the
// station, not to a weighing: created on demand, it stays open while the program
// runs; the picture routine takes the newest frame of its views after a weighing
// and a click on a view with a zoom area shows that part enlarged.

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTabBar>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "devices/CameraSource.h"
#include "devices/vykOvVideo.h"

class QAction;
class QStackedWidget;
class TFormStorage;

// What the camera window reads of the station; the main window fills it from the
// station options.
struct TCameraStation
{
    int CamAmount = 0;
    bool VideoNoPreview = false;
    int WindowOrder = 1;        // 1 grid, 2 one column, 3 one row
    int VideoPrevSizeW = 320;
    int VideoPrevSizeH = 240;
    bool VideoIsRestart = false;
    int VideoRestartMin = 0;
    std::array<const TOvVideo *, 12> Cameras{};
    struct TScaleCams
    {
        QString Name;
        bool Active = false;
        std::array<bool, 12> SavePhoto{};
    };
    std::array<TScaleCams, 5> Scales;
    std::function<qint64()> MsSinceStart;     // program clock
    std::function<int()> CurrentScaleNumber;  // 1..5
    std::function<void(bool)> SetCamerasReady; // the station's cameras-ready flag
    std::function<QRect()> CameraButtonRect;  // the main window's camera button, global
};

// One live view: the newest frame of its source, scaled into the view, with the
// time stamp written over it.
class TCameraView : public QWidget
{
    Q_OBJECT
public:
    TCameraView(int Index, std::unique_ptr<TCameraSource> Source, QWidget *Parent = nullptr);
    ~TCameraView() override;

    int Index() const { return m_index; }
    TCameraSource *Source() const { return m_source.get(); }
    void StartPreview(bool LiveDisplay);
    void StopPreview();
    // The newest frame as delivered (not the painted view); null without one.
    QImage CurrentFrame() const;
    bool ZoomEnabled = false;

Q_SIGNALS:
    void Clicked(int Index);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;

private:
    int m_index;
    std::unique_ptr<TCameraSource> m_source;
    bool m_live = true;
};

class TFormZoomView : public QDialog
{
    Q_OBJECT
public:
    TFormZoomView(const QString &PictureFile, QWidget *Parent = nullptr);
    // Shows the rectangle (left, top)-(right, bottom) of the picture at its own size.
    void ShowArea(int Left, int Right, int Top, int Bottom);
    QPixmap Shown() const;

protected:
    void mousePressEvent(QMouseEvent *) override;

private:
    QString m_file;
    QLabel *m_image;
    TFormStorage *m_storage;
};

// "Video processing ..." while the cameras start.
class TFormVideoWait : public QDialog
{
    Q_OBJECT
public:
    explicit TFormVideoWait(QWidget *Parent = nullptr);
};

class TFormVideoGrab : public QWidget
{
    Q_OBJECT
public:
    TFormVideoGrab(QWidget *Owner, const TCameraStation &Station, bool WithoutBorderIcons);
    ~TFormVideoGrab() override;

    static constexpr int CameraCount = 12;

    void TabSetSclsChange(int NewTab);
    bool IsMinimized() const;
    void RestartCamerasIfDue();
    void CloseForShutdown();
    // The wait window over the owner until the cameras have started (once).
    void ShowWaitWindow();
    TFormVideoWait *WaitWindow() const { return m_wait; }
    void ImgCameraClick() { Restore(); }
    // The newest frame of camera k (1..12); null when it has no view or no frame.
    QImage LatestFrame(int Camera) const;
    TCameraView *View(int Camera) const; // 1..12
    bool CamerasStarted() const { return m_started; }
    bool ClosingAllowed() const { return m_closingAllowed; }
    int CurrentTab() const;
    QString DesignCaption() const { return m_designCaption; }
    // Zoom of the camera's view (a click on a view with a zoom area).
    void ShowZoom(int Camera);
    TFormZoomView *ZoomView() const { return m_zoom; }
    // The folder and file of the zoom snapshot.
    static QString ZoomFile();

    QAction *AkcRefresh;
    QAction *AkcMinimize;
    QTimer *TimerStart;
    QTimer *tmrRestart;
    QLabel *LblNoCameras;
    QTabBar *TabSetScls;

Q_SIGNALS:
    void CamerasReadyChanged(bool Ready);

protected:
    void showEvent(QShowEvent *) override;
    void closeEvent(QCloseEvent *) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void FillScaleTabs();
    void CreateCameraViews();
    void FreeCameraViews();
    void StartCameras();
    void Refresh();
    void Minimize();
    void Restore();
    void SetReady(bool Ready);

    TCameraStation m_station;
    std::array<TCameraView *, CameraCount> m_views{};
    qint64 m_startTime = 0;
    bool m_noPreview = false;
    bool m_firstShow = true;
    bool m_closingAllowed = false;
    bool m_started = false;
    bool m_minimized = false;
    QRect m_saved;
    QString m_designCaption;
    QWidget *m_cameraPage;
    QWidget *m_minimizedPage;
    QLabel *ImgCamera;
    QStackedWidget *m_pages;
    QPointer<TFormZoomView> m_zoom;
    QPointer<TFormVideoWait> m_wait;
    TFormStorage *m_storage;
};

// The grid of the camera window: columns and rows for j views of one scale.
QSize CameraGridShape(int Views);
