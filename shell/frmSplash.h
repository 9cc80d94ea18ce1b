#pragma once
// The splash window shown while the main window builds the station: the
// program's picture, a line along the bottom edge and a thin progress gauge.
// It frees itself when closed; FormStartInfo is set only while it exists, so
// progress set after it closed goes nowhere.

#include <QWidget>

class QLabel;
class QProgressBar;

class TFormStartInfo : public QWidget
{
    Q_OBJECT
public:
    explicit TFormStartInfo(QWidget *Parent = nullptr);
    ~TFormStartInfo() override;

    // Sets the gauge (0 .. 100) and lets the window repaint during the long
    // creation on the main thread (operator input waits).
    void SetProgress(int Value);

    QLabel *Image1 = nullptr;       // the full-size picture
    QLabel *Image2 = nullptr;       // a second picture, kept hidden
    QLabel *LblInfo = nullptr;      // the line along the bottom edge
    QProgressBar *ProgressBar1 = nullptr;

    // The picture the window is sized by.
    static QPixmap SplashPicture();
    // The same picture as an image, which any thread may draw.
    static QImage SplashImage();
    // A start has the picture drawn on a thread of its own: after the promise the
    // splash window takes the picture that DrawSplashPictureBeside draws. A window
    // made before it is drawn shows white in its place until the picture comes (by
    // the main thread's event loop). A window made without a promise draws its own.
    static void PromiseSplashPictureBeside();
    static void DrawSplashPictureBeside();

private:
    void takeAwaitedPicture();
    bool m_pictureAwaited = false;
};

// The one splash window; null while none exists.
extern TFormStartInfo *FormStartInfo;

// Creates and shows the splash when there is none; returns it.
TFormStartInfo *ShowStartInfo();
// The gauge of the splash when one exists; nothing otherwise.
void SetStartInfoProgress(int Value);
// Closes (and so frees) the splash when one exists.
void CloseStartInfo();
