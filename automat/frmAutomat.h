#pragma once
// The automatic weighing window: one page per scale (scales one and two) with the
// live mass, an info strip and the list of terminal events, and a tool bar for
// closing, hiding the main window, reprinting a ticket and moving the barriers.
// The window makes no weighing decisions: the reading distributor writes masses
// and info texts into it (it is a live-mass window taking every scale), the
// terminal module writes events into its lists.
//
// One at a time (FormAutomat), shown without blocking; it frees itself when closed.

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>

#include "automat/modTerminal.h"
#include "shell/ReadingDistributor.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class TFormStorage;
class TWeightOpt;

class TFrameAutomatNew : public QWidget
{
    Q_OBJECT
public:
    explicit TFrameAutomatNew(QWidget *parent = nullptr);

    QLabel *LblMeasure;
    QLabel *LblInfo;
    QTreeWidget *ListView;
    QWidget *pnlAxle;
    QComboBox *cmbAxleMode;
    QLabel *lblSzlabanLStatus;
    QLabel *lblSzlabanRStatus;

    static constexpr int MaxEvents = 500;
    void InsertEvent(const TTerminalEvent &event);
    // More than MaxEvents rows: the list is emptied and shows ClearedListText() alone.
    void TrimEventList();
    static QString ClearedListText();
    // A barrier's state under the mass (side 0 left, 1 right; 1 open, 0 closed;
    // any other state leaves the label).
    void ShowBarrierState(int side, int state);
};

// What the window asks of the main window (unset: nothing happens).
struct TAutomatHooks
{
    std::function<void(bool locked)> LockWeighingActions;
    std::function<void(bool visible)> ShowMainWindow;
    // Barrier moves of a scale (index 0..): open or close, left or right.
    std::function<void(int scaleIndex, bool open, bool left)> MoveBarrier;
    // Closing: automatic weighing switched on again, the scale side closed.
    std::function<void()> Closed;
    // The camera window created once and shown (the camera timer's tick).
    std::function<void()> ShowCamera;
    // The remote-control management window, modal (default: TFormAddRemCtrl).
    std::function<void(QWidget *owner)> ManageRemotes;
};

class TFormAutomat : public QDialog, public TLiveMassWindow
{
    Q_OBJECT
public:
    TFormAutomat(QWidget *owner, TWeightOpt *options, bool withRemotes = false);
    ~TFormAutomat() override;

    TAutomatHooks Hooks;
    TFrameAutomatNew *FrameAutomatNew1;
    TFrameAutomatNew *FrameAutomatNew2;
    QTabWidget *PageCtrl;
    QAction *AkcClose, *AkcPrint, *AkcMinimize, *AkcMaximize, *AkcPilotAdd;
    QAction *actSzlabanOpen, *actSzlabanClose;
    QAction *actBarierOpenL, *actBarierOpenR, *actBarierCloseL, *actBarierCloseR;
    QMenu *pmBariers;
    QTimer TimerActions;
    // Started once when the window shows with cameras in use; brings the camera window up.
    QTimer TimerCheckVideo;
    // The window's placement in the position file "atm.ini".
    TFormStorage *Storage;

    void ShowMass(int scaleIndex, const QString &text);
    void ShowMassInvalid(int scaleIndex, const QString &text);
    void ShowInfo(int scaleIndex, const QString &text, int kind);
    // The barrier label of the page of frameScale (1 the second page, else the first).
    void ShowBarrierState(int frameScale, int side, int state);
    int GetAxleMode(int scaleIndex) const;
    // An event of the trail: the second page for scale index 1, else the first.
    void AddEvent(const TTerminalEvent &event);
    int CurrentScaleNumber() const;

    // The live-mass window of the distributor (only the active page's scale shows
    // its mass; every scale its status).
    bool IsLiveMassWindowOpen() const override { return true; }
    void ShowLiveMass(int scaleNo, double mass, const QString &label) override;
    void ShowNoLiveMass(int scaleNo) override;
    void ShowScaleStatus(int scaleNo, const QString &text, int kind) override;
    bool TakesEveryScale() const override { return true; }

    void AkcPrintExecute();
    void AkcPilotAddExecute();
    void BarrierItem(bool open, bool left);
    bool WeighingActionsLocked() const { return m_locked; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TFrameAutomatNew *frame(int scaleIndex) const;
    TWeightOpt *m_options;
    bool m_shown = false;
    bool m_locked = false;
    std::array<bool, 2> m_reading{}; // the last reading of each page's scale was valid
};

extern TFormAutomat *FormAutomat;
// Creates the window once and shows it (the main menu's action); with the
// remote-control management when the station's remote-control receiver needs it.
void OpenAutomatWindow(QWidget *owner, TWeightOpt *options);
// True for a receiver that is active and runs program 6, 9 or 16 to 19.
bool AutomatManagesRemotes(const TWeightOpt *options);

// The reprint window: the automatic weighings of the vehicle whose card was read,
// the details of the selected one and its receipt printed again.
class TFormAutomatPrint : public QDialog
{
    Q_OBJECT
public:
    TFormAutomatPrint(QWidget *owner, TWeightOpt *options);
    ~TFormAutomatPrint() override;

    QTreeWidget *Grid;
    QLabel *LblCardNbrValue;
    QLabel *LblVehicleNbrValue;
    QLabel *LblDetails;
    QAction *AkcPrint;
    QAction *AkcClose;
    // Prints a weighing's receipt (default: the receipt printing, one copy).
    std::function<void(int weighingId)> PrintWeighing;
    // The yes/no question before Enter prints (default: the shared message box).
    std::function<bool(const QString &text)> Ask;

    // A card read: its vehicle's automatic weighings. An unknown card (or one
    // without a plate) shows nothing.
    void ShowCardWeighings(const QString &cardNumber);
    int SelectedWeighingId() const;
    void AkcPrintExecute();
    // Enter on the list: asks whether to print the selected weighing, then prints it.
    void AskAndPrint();
    QString LastCardNumber() const { return m_card; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showDetails();
    TWeightOpt *m_options;
    QString m_card;
};

extern TFormAutomatPrint *FormAutomatPrint;
