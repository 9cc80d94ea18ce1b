/*
 * Builds the operator's window for automatic weighing, with one page per scale showing mass,
 * status line, barrier state and event list, and a second window that reprints the tickets of a
 * vehicle found by its card. Readings, statuses and events arrive through the public Show and Add
 * methods, which pick a page and paint it. Actions leave the window through the Hooks functions,
 * which OpenAutomatWindow must fill before the window is shown. The reprint window gets a card
 * number from the card dispatch, lists the weighings of its plate, and prints the selected row by
 * its id.
 */
#include "automat/frmAutomat.h"

#include <algorithm>

#include <QColor>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

#include "core/ModuleDataBase.h"
#include "core/vykConst.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/cards/modCards.h"
#include "devices/frmAddRemCtrl.h"
#include "devices/vykRemoteCtrl.h"
#include "devices/vykDadeCard.h"
#include "devices/vykTrafficLight.h"
#include "printouts/cManagerReceipt.h"
#include "scale/Scale.h"
#include "shell/CardReadDispatch.h"
#include "shell/StationRuntime.h"
#include "shell/YardDevices.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "weighing/record/WeighingDbParams.h"

// Both pointers are set by the window's constructor and cleared by its destructor, so a non-null
// value means that window exists. The opening code tests them to avoid creating a second one.
TFormAutomat *FormAutomat = nullptr;
TFormAutomatPrint *FormAutomatPrint = nullptr;

namespace {

QString tr2(const QString &text, const char *fallback)
{
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

// The open window takes part in the card dispatch by its role.
class TAutomatCardTaker : public ICardTaker
{
public:
    // An empty function is allowed: the taker can then still be registered for its role, and
    // TakeCard does nothing with the number.
    explicit TAutomatCardTaker(std::function<void(const QString &)> take) : m_take(std::move(take)) {}
    void TakeCard(int, const QString &number) override
    {
        if (m_take)
            m_take(number);
    }

private:
    std::function<void(const QString &)> m_take;
};

} // namespace

// ---------------------------------------------------------------------------

TFrameAutomatNew::TFrameAutomatNew(QWidget *parent) : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    LblMeasure = new QLabel(this);
    LblMeasure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = LblMeasure->font();
    f.setBold(true);
    f.setPointSize(28);
    LblMeasure->setFont(f);
    // The mass and info labels signal state by their background colour. Without auto fill, a label
    // does not paint the Window colour of its palette, and the red or blue set later would not
    // appear.
    LblMeasure->setAutoFillBackground(true);
    LblInfo = new QLabel(this);
    QFont fi = LblInfo->font();
    fi.setBold(true);
    LblInfo->setFont(fi);
    LblInfo->setAlignment(Qt::AlignCenter);
    LblInfo->setAutoFillBackground(true);
    LblInfo->setWordWrap(true);
    ListView = new QTreeWidget(this);
    ListView->setColumnCount(4);
    // The event's picture and caption lead the row: its column is wide enough to read
    // them, and the date column holds a whole date and time.
    ListView->setHeaderLabels({QStringLiteral("Zdarzenie"), QStringLiteral("Informacja"), QStringLiteral("Data"),
                               QStringLiteral("Nr terminala")});
    ListView->setRootIsDecorated(false);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->header()->resizeSection(0, 320);
    ListView->header()->resizeSection(1, 240);
    // The width is measured from a sample as long as a full date and time, in the list's own font,
    // so it follows the font size; 24 pixels are added as a margin.
    ListView->header()->resizeSection(
        2, ListView->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 24);
    ListView->header()->resizeSection(3, 90);
    pnlAxle = new QWidget(this);
    auto *ha = new QHBoxLayout(pnlAxle);
    ha->addWidget(new QLabel(QStringLiteral("TRYB BŁĘDNEGO POMIARU OSI"), pnlAxle));
    cmbAxleMode = new QComboBox(pnlAxle);
    cmbAxleMode->addItems({QStringLiteral("BRAK ZAPISU WAŻENIA"), QStringLiteral("ZAPIS WAŻENIA Z OSIAMI"),
                           QStringLiteral("ZAPIS WAŻENIA BEZ OSI")});
    // The panel starts hidden, yet its combo box is still read by GetAxleMode, so this first entry
    // is the mode in force until another one is chosen.
    cmbAxleMode->setCurrentIndex(0);
    ha->addWidget(cmbAxleMode);
    pnlAxle->hide();
    auto *hb = new QHBoxLayout;
    lblSzlabanLStatus = new QLabel(QStringLiteral("- - -"), this);
    lblSzlabanRStatus = new QLabel(QStringLiteral("- - -"), this);
    // A barrier's state is shown once the barrier reports one.
    lblSzlabanLStatus->hide();
    lblSzlabanRStatus->hide();
    hb->addWidget(lblSzlabanLStatus);
    hb->addStretch();
    hb->addWidget(lblSzlabanRStatus);
    v->addWidget(LblMeasure);
    v->addWidget(LblInfo);
    v->addWidget(pnlAxle);
    v->addLayout(hb);
    v->addWidget(ListView, 1);
}

// Puts the newest event on top. The icon number is stored as item data rather than drawn here, and
// a terminal number of zero or less leaves its column blank.
void TFrameAutomatNew::InsertEvent(const TTerminalEvent &e)
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, e.Caption);
    item->setData(0, Qt::UserRole, e.Icon);
    item->setText(1, e.Text);
    item->setText(2, e.Time);
    item->setText(3, e.TerminalNumber > 0 ? QString::number(e.TerminalNumber) : QString());
    ListView->insertTopLevelItem(0, item);
    TrimEventList();
}

QString TFrameAutomatNew::ClearedListText() { return QStringLiteral("Lista zdarzeń wyczyszczona ..."); }

// Called after each insert. Once the list holds more than MaxEvents rows it is emptied completely,
// including the row just added, and one notice row takes their place. That notice counts as a row
// towards the next limit.
void TFrameAutomatNew::TrimEventList()
{
    if (ListView->topLevelItemCount() <= MaxEvents)
        return;
    ListView->clear();
    auto *item = new QTreeWidgetItem;
    // The notice stands for no event, so it carries -1 where event rows keep their icon number.
    item->setData(0, Qt::UserRole, -1);
    item->setText(1, ClearedListText());
    ListView->addTopLevelItem(item);
}

// ---------------------------------------------------------------------------

TFormAutomat::TFormAutomat(QWidget *owner, TWeightOpt *options, bool withRemotes)
    : QDialog(owner), m_options(options)
{
    // Published at once, so that code reaching the window through the global finds it from here
    // on. WA_DeleteOnClose ties the other end to closing: the destructor then runs and clears the
    // pointer.
    FormAutomat = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr2(QString(), "Automat"));
    auto *v = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    AkcClose = bar->addAction(QStringLiteral("Zamknij"));
    AkcPrint = bar->addAction(QStringLiteral("Drukuj"));
    AkcPrint->setToolTip(QStringLiteral("Pokaż okno drukowania kwitów"));
    AkcMinimize = bar->addAction(QStringLiteral("Ukryj program"));
    AkcMaximize = bar->addAction(QStringLiteral("Pokaż program"));
    AkcMaximize->setVisible(false);
    AkcPilotAdd = bar->addAction(QStringLiteral("Zarządzanie pilotami"));
    actSzlabanOpen = bar->addAction(QStringLiteral("Otwórz szlaban"));
    actSzlabanClose = bar->addAction(QStringLiteral("Zamknij szlaban"));
    v->addWidget(bar);
    PageCtrl = new QTabWidget(this);
    FrameAutomatNew1 = new TFrameAutomatNew(PageCtrl);
    FrameAutomatNew2 = new TFrameAutomatNew(PageCtrl);
    PageCtrl->addTab(FrameAutomatNew1, QStringLiteral("Waga nr 1"));
    PageCtrl->addTab(FrameAutomatNew2, QStringLiteral("Waga nr 2"));
    v->addWidget(PageCtrl, 1);

    // One menu serves both toolbar actions. The popup function below shows either the two open
    // items or the two close items before the menu appears under the cursor.
    pmBariers = new QMenu(this);
    actBarierOpenL = pmBariers->addAction(QStringLiteral("Otwórz SZLABAN LEWY"));
    actBarierOpenR = pmBariers->addAction(QStringLiteral("Otwórz SZLABAN PRAWY"));
    actBarierCloseL = pmBariers->addAction(QStringLiteral("Zamknij SZLABAN LEWY"));
    actBarierCloseR = pmBariers->addAction(QStringLiteral("Zamknij SZLABAN PRAWY"));

    // The remote-control management is the remotes' window only; the reprint is
    // reachable from the plain window (a driver at an unattended station reprints
    // a lost ticket there).
    AkcPilotAdd->setVisible(withRemotes);
    AkcPilotAdd->setEnabled(withRemotes);
    AkcPrint->setVisible(!withRemotes);
    AkcPrint->setEnabled(!withRemotes);

    // Scale two's page only when scale two is active.
    const bool second = options && options->ScaleObject(1) && options->ScaleObject(1)->Active;
    PageCtrl->setTabVisible(1, second);
    // This runs before currentChanged is connected, so it does not select a scale; showEvent
    // selects scale one explicitly.
    PageCtrl->setCurrentIndex(0);
    // Until a reading comes each scale's display says why it shows none.
    for (int i = 0; i < 2; ++i) {
        ShowMassInvalid(i, QString());
        ShowScaleStatus(i + 1, QString(), 0);
    }

    TDadeCard *module = options ? options->DadeCard.get() : nullptr;
    // The barrier actions appear if either source offers barriers: an active card module running
    // program 8 or 11, or a barrier configured for at least one of the two scales. Null options
    // leave them hidden.
    const bool barriers = (module && module->Active && (module->ProgramCode == 8 || module->ProgramCode == 11)) ||
                          (options && (options->HasBarrierForScale(0) || options->HasBarrierForScale(1)));
    actSzlabanOpen->setVisible(barriers);
    actSzlabanOpen->setEnabled(barriers);
    actSzlabanClose->setVisible(barriers);
    actSzlabanClose->setEnabled(barriers);

    connect(AkcClose, &QAction::triggered, this, &QDialog::close);
    connect(AkcPrint, &QAction::triggered, this, &TFormAutomat::AkcPrintExecute);
    // The hide and show actions replace each other, so the toolbar offers just the one that
    // changes the main window's present state.
    connect(AkcMinimize, &QAction::triggered, this, [this] {
        if (Hooks.ShowMainWindow)
            Hooks.ShowMainWindow(false);
        AkcMinimize->setVisible(false);
        AkcMaximize->setVisible(true);
    });
    connect(AkcMaximize, &QAction::triggered, this, [this] {
        if (Hooks.ShowMainWindow)
            Hooks.ShowMainWindow(true);
        AkcMaximize->setVisible(false);
        AkcMinimize->setVisible(true);
    });
    auto popup = [this](bool open) {
        actBarierOpenL->setVisible(open);
        actBarierOpenR->setVisible(open);
        actBarierCloseL->setVisible(!open);
        actBarierCloseR->setVisible(!open);
        pmBariers->popup(QCursor::pos());
    };
    connect(actSzlabanOpen, &QAction::triggered, this, [popup] { popup(true); });
    connect(actSzlabanClose, &QAction::triggered, this, [popup] { popup(false); });
    connect(actBarierOpenL, &QAction::triggered, this, [this] { BarrierItem(true, true); });
    connect(actBarierOpenR, &QAction::triggered, this, [this] { BarrierItem(true, false); });
    connect(actBarierCloseL, &QAction::triggered, this, [this] { BarrierItem(false, true); });
    connect(actBarierCloseR, &QAction::triggered, this, [this] { BarrierItem(false, false); });
    // Ends the pause begun by BarrierItem: 2.5 seconds after a barrier command all four menu items
    // can be used again.
    TimerActions.setSingleShot(true);
    TimerActions.setInterval(2500);
    connect(&TimerActions, &QTimer::timeout, this, [this] {
        for (QAction *a : {actBarierOpenL, actBarierOpenR, actBarierCloseL, actBarierCloseR})
            a->setEnabled(true);
    });
    // Changing the page also changes the selected scale, so the options and the visible page stay
    // in step.
    connect(PageCtrl, &QTabWidget::currentChanged, this, [this](int) {
        if (m_options)
            m_options->SelectScale(CurrentScaleNumber(), true);
    });
    connect(AkcPilotAdd, &QAction::triggered, this, &TFormAutomat::AkcPilotAddExecute);
    // Unlike the other hooks, this one gets its default here, so remote management works without
    // the opener setting it.
    Hooks.ManageRemotes = [](QWidget *owner) { TFormAddRemCtrl::ShowModalOnce(owner); };
    // The camera is opened one second after the first show, and just once, because the timer is
    // single shot and is started under the m_shown guard.
    TimerCheckVideo.setSingleShot(true);
    TimerCheckVideo.setInterval(1000);
    connect(&TimerCheckVideo, &QTimer::timeout, this, [this] {
        if (Hooks.ShowCamera)
            Hooks.ShowCamera();
    });
    // Where the window stood and how large it was, per workstation.
    Storage = new TFormStorage(this);
    Storage->AppStoragePath = QStringLiteral("FormAutomatNew\\");
    Storage->Placement = TPlacementKind::SizeAndLocation;
    Storage->SetWindowFileName(QStringLiteral("atm.ini"));
    // The taker is kept in a function static instead of a window member, so it still exists when
    // the window has been destroyed. Creating the window again replaces it, which frees the
    // earlier object.
    static std::unique_ptr<TAutomatCardTaker> taker;
    taker = std::make_unique<TAutomatCardTaker>(nullptr);
    CardTakers().Register(TCardTakerRole::Automat, taker.get());
    // The destroyed signal comes from the QObject destructor, when the members of this class are
    // already gone. The lambda therefore carries the taker's pointer itself and touches nothing of
    // the window.
    connect(this, &QObject::destroyed, [t = taker.get()] { CardTakers().Unregister(TCardTakerRole::Automat, t); });
}

// Undoes what the window did to the main window, then tells the opener through Closed. The main
// window is shown again even if the operator had hidden it, since otherwise no action would be
// left to bring it back.
TFormAutomat::~TFormAutomat()
{
    // The lock is released only if showEvent took it, so a window destroyed without ever being
    // shown does not unlock anything.
    if (m_locked && Hooks.LockWeighingActions)
        Hooks.LockWeighingActions(false);
    if (Hooks.ShowMainWindow)
        Hooks.ShowMainWindow(true);
    if (Hooks.Closed)
        Hooks.Closed();
    if (FormAutomat == this)
        FormAutomat = nullptr;
}

// Holds the start-up work that needs the hooks. A window gets a show event each time it is shown
// again, so m_shown limits this work to the first one; later shows keep the selected scale and the
// existing lock.
void TFormAutomat::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // The main window's weighings and settings stay off while this window lives
    // (its opener fills the hooks after the constructor, so this is done here).
    if (Hooks.LockWeighingActions) {
        Hooks.LockWeighingActions(true);
        m_locked = true;
    }
    if (m_options && m_options->CameraActive && m_options->CamAmount > 0)
        TimerCheckVideo.start();
    if (m_options)
        m_options->SelectScale(1, true);
}

void TFormAutomat::AkcPilotAddExecute()
{
    if (AkcPilotAdd->isEnabled() && Hooks.ManageRemotes)
        Hooks.ManageRemotes(this);
}

// Converts the page index, counted from zero, into a scale number counted from one: page 1 gives
// scale 2. With no current page the index is -1 and the answer is scale 1.
int TFormAutomat::CurrentScaleNumber() const
{
    return PageCtrl->currentIndex() >= 0 ? PageCtrl->currentIndex() + 1 : 1;
}

// Takes a scale index counted from zero and returns null for anything but 0 or 1. The callers test
// for null, so a reading for an unknown scale is dropped.
TFrameAutomatNew *TFormAutomat::frame(int scaleIndex) const
{
    return scaleIndex == 0 ? FrameAutomatNew1 : scaleIndex == 1 ? FrameAutomatNew2 : nullptr;
}

// Side 0 is the left barrier and any other value the right one. A state other than 0 or 1 is
// ignored, so the label keeps the last known state, or stays hidden if there was none.
void TFrameAutomatNew::ShowBarrierState(int side, int state)
{
    if (state != 0 && state != 1)
        return;
    QLabel *l = side == 0 ? lblSzlabanLStatus : lblSzlabanRStatus;
    l->setVisible(true);
    l->setText(state == 1 ? QStringLiteral("SZLABAN OTWARTY") : QStringLiteral("SZLABAN ZAMKNIĘTY"));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, state == 1 ? QColor(0, 128, 0) : QColor(255, 0, 0));
    l->setPalette(p);
}

// Here any scale but index 1 falls back to the first page, unlike frame(), so a barrier report is
// not lost for want of a page.
void TFormAutomat::ShowBarrierState(int frameScale, int side, int state)
{
    (frameScale == 1 ? FrameAutomatNew2 : FrameAutomatNew1)->ShowBarrierState(side, state);
}

void TFormAutomat::ShowMass(int scaleIndex, const QString &text)
{
    TFrameAutomatNew *f = frame(scaleIndex);
    if (!f)
        return;
    QPalette p = f->LblMeasure->palette();
    // Readings can come often, so the palette is set only when the colours differ, as after
    // ShowMassInvalid. Otherwise just the text changes.
    if (p.color(QPalette::Window) != QColor(Qt::blue) || p.color(QPalette::WindowText) != QColor(Qt::white)) {
        p.setColor(QPalette::Window, Qt::blue);
        p.setColor(QPalette::WindowText, Qt::white);
        f->LblMeasure->setPalette(p);
    }
    f->LblMeasure->setText(text);
}

void TFormAutomat::ShowMassInvalid(int scaleIndex, const QString &text)
{
    TFrameAutomatNew *f = frame(scaleIndex);
    if (!f)
        return;
    QPalette p = f->LblMeasure->palette();
    p.setColor(QPalette::Window, Qt::red);
    p.setColor(QPalette::WindowText, Qt::black);
    f->LblMeasure->setPalette(p);
    f->LblMeasure->setText(text);
}

// The kind picks colours and alignment: 0 and 4 give yellow on red, 3 the button colours, 5 white
// on blue aligned left. Any other kind changes the text alone and keeps the look of the previous
// message.
void TFormAutomat::ShowInfo(int scaleIndex, const QString &text, int kind)
{
    TFrameAutomatNew *f = frame(scaleIndex);
    if (!f)
        return;
    QPalette p = f->LblInfo->palette();
    if (kind == 0 || kind == 4) {
        p.setColor(QPalette::WindowText, Qt::yellow);
        p.setColor(QPalette::Window, Qt::red);
        f->LblInfo->setAlignment(Qt::AlignCenter);
    } else if (kind == 3) {
        // The button face with its own text colour: white on it could not be read.
        p.setColor(QPalette::WindowText, palette().color(QPalette::ButtonText));
        p.setColor(QPalette::Window, palette().color(QPalette::Button));
        f->LblInfo->setAlignment(Qt::AlignCenter);
    } else if (kind == 5) {
        p.setColor(QPalette::WindowText, Qt::white);
        p.setColor(QPalette::Window, Qt::blue);
        f->LblInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    f->LblInfo->setPalette(p);
    f->LblInfo->setText(text);
}

// An unknown scale answers 0, the same value as the first entry of the combo box.
int TFormAutomat::GetAxleMode(int scaleIndex) const
{
    TFrameAutomatNew *f = frame(scaleIndex);
    return f ? f->cmbAxleMode->currentIndex() : 0;
}

// An event whose scale index is not 1 goes to the first page, so events without a valid scale are
// still listed.
void TFormAutomat::AddEvent(const TTerminalEvent &e)
{
    (e.ScaleIndex == 1 ? FrameAutomatNew2 : FrameAutomatNew1)->InsertEvent(e);
}

// Only the scale on the visible page is updated; a reading for the other one is dropped and its
// page keeps its last text. The m_reading flag set here stops ShowScaleStatus from replacing an
// empty status with a reason for a missing reading.
void TFormAutomat::ShowLiveMass(int scaleNo, double, const QString &label)
{
    if (scaleNo == CurrentScaleNumber()) {
        m_reading[size_t(std::clamp(scaleNo - 1, 0, 1))] = true;
        ShowMass(scaleNo - 1, label);
    }
}

void TFormAutomat::ShowNoLiveMass(int scaleNo)
{
    if (scaleNo == CurrentScaleNumber()) {
        m_reading[size_t(std::clamp(scaleNo - 1, 0, 1))] = false;
        ShowMassInvalid(scaleNo - 1, QString());
    }
}

// An empty text has two meanings. If scale 2 has no reading, an empty text with kind 3 becomes
// ShowInfo(1, reason, 0), so the reason appears in yellow on red and the given kind is not used.
// If scale 2 has a reading, the same call clears the line in the style of kind 3.
void TFormAutomat::ShowScaleStatus(int scaleNo, const QString &text, int kind)
{
    // While its display shows no reading, a scale's status line says why.
    const bool reading = scaleNo >= 1 && scaleNo <= 2 && m_reading[size_t(scaleNo - 1)];
    if (text.isEmpty() && !reading && m_options)
        ShowInfo(scaleNo - 1, NoReadingReason(*m_options, scaleNo), 0);
    else
        ShowInfo(scaleNo - 1, text, kind);
}

// Sends one barrier command for the scale on the visible page. All four items are disabled first,
// so a second command cannot be given from the menu until TimerActions fires.
void TFormAutomat::BarrierItem(bool open, bool left)
{
    for (QAction *a : {actBarierOpenL, actBarierOpenR, actBarierCloseL, actBarierCloseR})
        a->setEnabled(false);
    const int scaleIndex = CurrentScaleNumber() - 1;
    // When BarrierPageSwitch is set on the first traffic light, the sides are exchanged for either
    // scale. Choosing the left barrier then gives side = false: the hook drives the right barrier
    // and BarrierSide becomes 2. Without the switch the same choice drives the left one and stores
    // 1.
    bool side = left;
    if (m_options && m_options->TrafficLights[0] && m_options->TrafficLights[0]->BarrierPageSwitch)
        side = !side;
    if (Hooks.MoveBarrier)
        Hooks.MoveBarrier(scaleIndex, open, side);
    // The scale keeps the side actually driven.
    if (open && m_options)
        if (TScale *scale = m_options->ScaleObject(scaleIndex))
            scale->BarrierSide = side ? 1 : 2;
    TimerActions.start();
}

void TFormAutomat::AkcPrintExecute()
{
    if (FormAutomatPrint)
        return;
    // The window deletes itself when exec() returns, because its constructor sets
    // WA_DeleteOnClose. The pointer must not be used after that call.
    auto *w = new TFormAutomatPrint(this, m_options);
    w->exec();
}

// Decides which form of the window opens: true shows the remote management action, false the
// reprint action. It needs an active remote control running program 6, 9 or 16 to 19, so 17
// qualifies and 10 does not; null options give false.
bool AutomatManagesRemotes(const TWeightOpt *options)
{
    const TRemoteCtrl *r = options ? options->RemoteCtrl.get() : nullptr;
    if (!r || !r->Active)
        return false;
    return r->Program == 6 || r->Program == 9 || (r->Program >= 16 && r->Program <= 19);
}

void OpenAutomatWindow(QWidget *owner, TWeightOpt *options)
{
    // An open window is brought to the front as it is; the owner and options passed this time are
    // then not used.
    if (FormAutomat) {
        FormAutomat->showNormal();
        FormAutomat->raise();
        return;
    }
    auto *w = new TFormAutomat(owner, options, AutomatManagesRemotes(options));
    // The main window's side: the live masses and status texts of every scale, the
    // barrier moves of the light control, the main window shown again at the end.
    QPointer<TFormMainVyk> main(qobject_cast<TFormMainVyk *>(owner));
    if (main && main->Runtime()) {
        main->Runtime()->Distributor().AddWeighingWindow(w);
        QObject::connect(w, &QObject::destroyed, main, [main, w] {
            if (main && main->Runtime())
                main->Runtime()->Distributor().RemoveWeighingWindow(w);
        });
        w->Hooks.LockWeighingActions = [main](bool locked) {
            if (main)
                main->LockWeighingActions(locked);
        };
        w->Hooks.ShowCamera = [main] {
            if (main)
                main->AkcShowCameraExecute();
        };
        w->Hooks.ShowMainWindow = [main](bool visible) {
            if (main)
                main->setVisible(visible);
        };
        // The side arrives as BarrierItem worked it out, with any exchange already applied, so it
        // must not be swapped again here.
        w->Hooks.MoveBarrier = [main](int scaleIndex, bool open, bool left) {
            if (!main || !main->Runtime())
                return;
            TLightControl &l = main->Runtime()->Yard().Lights;
            if (open)
                left ? l.OpenLeftBarrier(scaleIndex) : l.OpenRightBarrier(scaleIndex);
            else
                left ? l.CloseLeftBarrier(scaleIndex) : l.CloseRightBarrier(scaleIndex);
        };
    }
    // Closing: automatic weighing on again, the scale side closed unless it stays open.
    w->Hooks.Closed = [options] {
        if (!options)
            return;
        if (options->AutoWgt)
            options->AutoWgt->SetEnabled(true);
        if (!options->MustKeepDevicesOpen() && !options->ConnAtStart)
            options->CloseScales();
    };
    // Must come last: the first show event takes the lock through LockWeighingActions, and with
    // that hook still empty the main window's weighing actions would stay enabled.
    w->show();
}

// ---------------------------------------------------------------------------
// Reprint

TFormAutomatPrint::TFormAutomatPrint(QWidget *owner, TWeightOpt *options) : QDialog(owner), m_options(options)
{
    FormAutomatPrint = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Automat ważenia - wydruk kwitu wagowego"));
    auto *v = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    AkcPrint = bar->addAction(QStringLiteral("Drukuj"));
    AkcPrint->setToolTip(QStringLiteral("Drukuj zaznaczone ważenie"));
    AkcClose = bar->addAction(QStringLiteral("Zamknij"));
    v->addWidget(bar);
    auto *h = new QHBoxLayout;
    LblCardNbrValue = new QLabel(this);
    LblVehicleNbrValue = new QLabel(this);
    h->addWidget(LblCardNbrValue);
    h->addWidget(LblVehicleNbrValue);
    v->addLayout(h);
    Grid = new QTreeWidget(this);
    Grid->setRootIsDecorated(false);
    Grid->setHeaderLabels({QStringLiteral("Numer ważenia"), QStringLiteral("Data wjazdu"),
                           QStringLiteral("Data wyjazdu"), QStringLiteral("Ciężar wjazdowy"),
                           QStringLiteral("Ciężar wyjazdowy"), QStringLiteral("Tara"), QStringLiteral("Netto")});
    v->addWidget(Grid, 1);
    LblDetails = new QLabel(this);
    v->addWidget(LblDetails);
    AkcPrint->setEnabled(false);
    // Printing and asking are held as replaceable functions with these defaults. The code that
    // uses them checks that they are set.
    PrintWeighing = [options](int id) {
        if (TManagerReceipt *r = TManagerReceipt::GetInstance(options))
            r->PrintReceipt(id, 1, true, true, true, false);
    };
    connect(AkcClose, &QAction::triggered, this, &QDialog::close);
    connect(AkcPrint, &QAction::triggered, this, &TFormAutomatPrint::AkcPrintExecute);
    connect(Grid, &QTreeWidget::currentItemChanged, this, [this] { showDetails(); });
    Ask = [](const QString &text) { return AskYesNo(text); };
    // The filter lets the window see Enter before the grid does; eventFilter turns it into a print
    // question.
    Grid->installEventFilter(this);
    static std::unique_ptr<TAutomatCardTaker> taker;
    // The function captures this window, so a card number reported for the AutomatPrint role goes
    // straight to ShowCardWeighings. The taker is unregistered when the window is destroyed.
    taker = std::make_unique<TAutomatCardTaker>([this](const QString &n) { ShowCardWeighings(n); });
    CardTakers().Register(TCardTakerRole::AutomatPrint, taker.get());
    connect(this, &QObject::destroyed,
            [t = taker.get()] { CardTakers().Unregister(TCardTakerRole::AutomatPrint, t); });
}

TFormAutomatPrint::~TFormAutomatPrint()
{
    if (FormAutomatPrint == this)
        FormAutomatPrint = nullptr;
}

// Refills the window for one card: card to plate, plate to weighings, first weighing to details. A
// blank number is not looked up at all and counts as unknown, which leaves the grid empty and
// printing disabled.
void TFormAutomatPrint::ShowCardWeighings(const QString &cardNumber)
{
    m_card = cardNumber;
    Grid->clear();
    TCardRec card;
    const bool known = !cardNumber.trimmed().isEmpty() && EnsureModuleCard()->LoadCardByNumber(cardNumber, card);
    const QString plate = card.PlateNumber.trimmed();
    LblCardNbrValue->setText(cardNumber);
    LblVehicleNbrValue->setText(known ? plate : QString());
    // An unknown card, or a card without a plate, lists nothing.
    if (known && card.Id > 0 && !plate.isEmpty()) {
        TDbTransaction t;
        InitTransaction(&t);
        RunDbOperation(&t, false, [&] {
            TDbQuery q;
            PrepareQuery(&q, &t,
                         QStringLiteral("select ID, DATA_WJAZD, DATA_WYJAZD, RODZ_WAZENIA, CIEZAR_WJAZD, "
                                        "CIEZAR_WYJAZD, TARA_SAMOCHODU, NETTO from PR_AUTO_GET_WAZENIA(:NR)"));
            // The plate is passed as a parameter, not joined into the statement, so quotes in it
            // cannot break the query.
            q.ParamByName(QStringLiteral("NR")).SetAsString(plate);
            q.Open();
            while (!q.Eof()) {
                auto *item = new QTreeWidgetItem;
                const int id = q.FieldByName(QStringLiteral("ID")).AsInteger();
                // The id is kept as a number in the data of column 0, and the kind of weighing in
                // the data of column 1. SelectedWeighingId and showDetails read them from there,
                // so both places must change together.
                item->setData(0, Qt::UserRole, id);
                item->setText(0, QString::number(id));
                item->setText(1, q.FieldByName(QStringLiteral("DATA_WJAZD")).AsString());
                item->setText(2, q.FieldByName(QStringLiteral("DATA_WYJAZD")).AsString());
                item->setText(3, q.FieldByName(QStringLiteral("CIEZAR_WJAZD")).AsString());
                item->setText(4, q.FieldByName(QStringLiteral("CIEZAR_WYJAZD")).AsString());
                item->setText(5, q.FieldByName(QStringLiteral("TARA_SAMOCHODU")).AsString());
                item->setText(6, q.FieldByName(QStringLiteral("NETTO")).AsString());
                item->setData(1, Qt::UserRole, q.FieldByName(QStringLiteral("RODZ_WAZENIA")).AsInteger());
                Grid->addTopLevelItem(item);
                q.Next();
            }
            q.Close();
            return true;
        });
        // Selecting the row makes the grid signal showDetails, which starts a database operation
        // of its own. It is done here, after the operation that filled the list has ended.
        if (Grid->topLevelItemCount() > 0)
            Grid->setCurrentItem(Grid->topLevelItem(0));
    }
    AkcPrint->setEnabled(Grid->topLevelItemCount() > 0);
    // With no row selected there is no signal to rely on, so this call is what clears the details
    // of the previous card.
    showDetails();
}

// Returns 0 when no row is current. The callers treat zero and below as nothing selected.
int TFormAutomatPrint::SelectedWeighingId() const
{
    const QTreeWidgetItem *item = Grid->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

// Builds the text from two sources: dates, customer and extra values come from the database by id,
// while the weights come from the grid row, so they are shown even if the database part fails.
void TFormAutomatPrint::showDetails()
{
    const QTreeWidgetItem *item = Grid->currentItem();
    if (!item || SelectedWeighingId() <= 0) {
        LblDetails->clear();
        return;
    }
    // Kind 2 is shown as a weighing in two passes; any other value is shown as a single one.
    const bool two = item->data(1, Qt::UserRole).toInt() == 2;
    // The unit is left off when MassUnitIdx is 3 or more; without options it is shown.
    const QString kg = m_options && m_options->MassUnitIdx >= 3 ? QString() : strKG_CONST_SMALL;
    QStringList lines;
    lines << m_card;
    // The stored weighing: its dates, customer and the values it carries (errors leave
    // these lines out).
    TDbTransaction t;
    InitTransaction(&t);
    RunDbOperation(&t, false, [&] {
        using namespace wdb;
        const auto dateText = [](TDateTime d) {
            return DelphiToQDateTime(d).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        };
        TDbStoredProc p;
        PrepareStoredProc(&p, &t, QStringLiteral("PR_GET_WAZENIE_BY_ID"));
        setInt(&p, "ID", SelectedWeighingId());
        p.ExecProc();
        lines << dateText(outDate(&p, QStringLiteral("DATA_WJAZD")));
        // A weighing with no exit date yet gives a value that is not above zero, and then only the
        // entry date is listed.
        if (const TDateTime exit = outDate(&p, QStringLiteral("DATA_WYJAZD")); exit > 0)
            lines << dateText(exit);
        // These four lines are added even when empty, unlike the numbered values below, which
        // appear with their title only if they have a value.
        for (const char *f : {"NAZWA_FIRMY", "ADRES", "KOD_POCZTOWY", "NIP_NR_DOWODU"})
            lines << outText(&p, QString::fromLatin1(f));
        for (int n = 1; n <= 4; ++n)
            if (const QString v = outText(&p, nameN("WARTOSC%1", n)); !v.isEmpty())
                lines << outText(&p, nameN("TYTUL%1", n)) + QStringLiteral(": ") + v;
        for (int n = 1; n <= 3; ++n)
            if (const QString v = outText(&p, nameN("INFO%1", n)); !v.isEmpty())
                lines << outText(&p, nameN("INFO%1_TYTUL", n)) + QStringLiteral(": ") + v;
        return true;
    });
    lines << (two ? strWGT_DOUBLE_TXT : strWGT_SINGLE_TXT);
    // Column 3 is the entry weight or the gross, and column 6 the net. The middle line takes the
    // exit weight from column 4 for a double weighing and the tare from column 5 for a single one.
    // A single row with 18000, tare 7000 and net 11000 thus lists 18000, 7000 and 11000.
    lines << (two ? strtxtAutomatWgtIn : strtxtAutomatBrutto) + QLatin1Char(' ') + item->text(3) + QLatin1Char(' ') + kg;
    lines << (two ? strtxtAutomatWgtOut : strtxtAutomatTara) + QLatin1Char(' ') + item->text(two ? 4 : 5) +
                 QLatin1Char(' ') + kg;
    lines << (two ? strtxtAutomatWgtNetto : strtxtAutomatNetto) + QLatin1Char(' ') + item->text(6) +
                 QLatin1Char(' ') + kg;
    LblDetails->setText(lines.join(QLatin1Char('\n')));
}

// Handles both Enter keys on the grid and returns true, so neither the grid nor the dialog acts on
// them as well. All other events go on to QDialog.
bool TFormAutomatPrint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            AskAndPrint();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The keyboard way to print: it asks first, with the id in the question, and prints only on a yes.
// The toolbar action in AkcPrintExecute prints without asking.
void TFormAutomatPrint::AskAndPrint()
{
    const int id = SelectedWeighingId();
    if (Grid->topLevelItemCount() == 0 || id <= 0)
        return;
    if (Ask && Ask(FormatText(strtxtAutomatPrint, {id})) && PrintWeighing)
        PrintWeighing(id);
}

void TFormAutomatPrint::AkcPrintExecute()
{
    const int id = SelectedWeighingId();
    if (id > 0 && PrintWeighing)
        PrintWeighing(id);
}
