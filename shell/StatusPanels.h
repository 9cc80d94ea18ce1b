#pragma once
// The main window's live panels: one line per scale with its reading or its
// status text (and a link problem until the indicator delivers again), the two
// warning panels of the yard (terminals and light modules), the control
// module's lamps, the status bar's panel widths and the four big buttons' looks.
// The main window places the panel and connects it to the distributor and the
// scale host; nothing here reaches a device.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>

class QFrame;
class QLabel;
struct TScaleReading;

class TScaleStatusPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ScaleCount = 5;

    explicit TScaleStatusPanel(QWidget *Parent = nullptr);

    // Only the scales in use get a line; the others stay hidden.
    void SetScaleInUse(int ScaleNo, bool InUse);

    // A distributed reading: the mass in the station unit, or the status text of a
    // reading that is not valid.
    void TakeReading(const TScaleReading &Reading, const QString &MassWithUnit);
    // A link problem stays on its scale's line until the link is restored.
    void ShowLinkProblem(int ScaleNo, const QString &Text);
    void ClearLinkProblem(int ScaleNo);

    QString ReadingText(int ScaleNo) const;
    QString ProblemText(int ScaleNo) const;
    bool IsProblemShown(int ScaleNo) const;

    // The yard warnings (texts and visibility set by the main window's timer).
    QWidget *PnlInfoLCD = nullptr;
    QLabel *LblTimerInfo = nullptr;
    QWidget *PnlInfoTrf = nullptr;
    QLabel *LblInfoTrf = nullptr;
    // The vehicle-position control's warning (text and visibility set by the yard).
    QWidget *PnlInfoDade = nullptr;
    QLabel *LblInfo = nullptr;
    // The control module's input and output lamps.
    std::array<QFrame *, 8> ShpIn{};
    std::array<QFrame *, 8> ShpOut{};
    void SetLamps(quint8 Inputs, quint8 Outputs);
    QWidget *LampPanel = nullptr;

private:
    std::array<QLabel *, ScaleCount> m_title{};
    std::array<QLabel *, ScaleCount> m_reading{};
    std::array<QLabel *, ScaleCount> m_problem{};
};

// Status bar panel widths for a window client width: panel 0 is 400 pixels,
// panel 1 the rest less 48 (the icons' panel 2).
struct TStatusBarWidths
{
    int Panel0 = 400;
    int Panel1 = 0;
};
TStatusBarWidths StatusBarPanelWidths(int ClientWidth);

// The look of a big button (a shape with a caption label over it).
struct TBigButtonLook
{
    QColor Fill;
    QColor Pen;
    QColor Font;
    int FontPoints = 13;
    QPoint CaptionPos;
};
// Hover: blue fill, white 16-point caption centred on the shape; normal: white
// fill, grey 13-point caption. Halves are rounded to the even neighbour.
TBigButtonLook BigButtonLook(const QRect &Shape, const QSize &Caption, bool Hover);
// Half of a pixel difference, to the nearest whole pixel, an exact half to the even.
int HalfToEven(int Value);

// The two images of the status bar's third panel (indexes into the window's
// image list): the station network client (3 not in use, 5 connected, 1 not
// connected) and, 18 pixels further, the server (4 not in use, 6 listening, 2 not).
struct TLanStatusImages
{
    int Client = 3;
    int Server = 4;
};
TLanStatusImages LanStatusImages(bool ClientInUse, bool ClientConnected, bool ServerInUse, bool ServerListening);
constexpr int LanStatusServerImageOffset = 18;

// The status bar's third panel: the two images above, painted (a grey, red or green
// plate with "K" for the client and "S" for the server), each with a tool tip that
// says the state in words.
class TLanStatusIcons : public QWidget
{
    Q_OBJECT
public:
    explicit TLanStatusIcons(QWidget *Parent = nullptr);
    void SetImages(const TLanStatusImages &Images);
    TLanStatusImages Images() const { return m_images; }
    // The state of an image index in words ("Klient sieci: połączony" ...).
    static QString ImageText(int Index);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *Event) override;
    bool event(QEvent *Event) override;

private:
    TLanStatusImages m_images;
};

// Which weighing actions are enabled while the unattended weighing window is
// open (Lock) and after it closed: the options for service and administrator
// users, the three weighings by the station's switches.
struct TWeighingActionStates
{
    bool DoubleWeight = false;
    bool InwardsWeight = false;
    bool TareManual = false;
    bool Options = false;
};
TWeighingActionStates LockWeighingActions(bool Lock, int UserLevel, bool InnerWeight, bool NormalWeight, bool TaraWeight,
                                          TWeighingActionStates Current);
