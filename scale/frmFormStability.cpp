/*
 * Shows the window in which the operator waits for a stable weight, and passes the confirmed
 * weight on to be stored. OpenStabilityWindow creates the single window; live readings then update
 * it until AcceptWeight takes a weight. A simple weighing is stored at once or later through
 * storeWeight, while a complex one collects parts in a list until DoFinishComplexWgt stores them.
 * The buttons have no fixed meaning: BindButton ties them to actions as the state changes. Every
 * regular end goes through FinishClosed, which is what allows the window to close.
 */
#include "scale/frmFormStability.h"

#include "core/ModuleDispacher.h"
#include "core/vykPlatform.h"
#include "scale/ScaleHost.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>
#include "core/widgets/vykUtilsWidgets.h"

// The open measurement, or null. FinishClosed clears it before the window object is deleted, so a
// new window can be opened while the old one still awaits deletion.
QPointer<TFormStability> FormStability;

namespace {
// Not owned here: whoever sets the partners must keep them alive while they are set. With null,
// the calls go to g_noPartners, so callers of Partners() need no null check.
TStabilityPartners *g_partners = nullptr;
TStabilityPartners g_noPartners;

TStabilityPartners &Partners() { return g_partners ? *g_partners : g_noPartners; }

// Gives a stand-by host when there is none, so callers can use the result without a null check. It
// ignores readings, reports time 0 and otherwise keeps the base class behaviour.
TScaleHost &NeutralOr(TScaleHost *h)
{
    static TScaleHost *neutral = [] {
        struct TNeutralHost : TScaleHost
        {
            void DistributeScaleReading(int, const QString &, bool, const QString &, int, bool,
                                        const QString &) override {}
            qint64 GetMsSinceStart() override { return 0; }
        };
        static TNeutralHost n;
        return &n;
    }();
    return h ? *h : *neutral;
}

// The window's texts, Polish and English.
struct TStabilityText
{
    const char *pl;
    const char *en;
};
const TStabilityText txtCaption{"Pomiar masy", "Measuring mass"};
const TStabilityText txtColNo{"Lp.", "Lp."};
const TStabilityText txtColMass{"Wartość masy", "Mass value"};
const TStabilityText txtAkcCancel{"PRZERWIJ WAŻENIE", "STOP WEIGHING"};
const TStabilityText txtAkcOk{"OK", "OK"};
const TStabilityText txtAkcOkPodkl{"Ok", "Ok"};
const TStabilityText txtAkcPodklFinal{"Ok", "Ok"};
const TStabilityText txtAkcFinish{"Zakończ ważenie złożone", "End compound weighing"};
const TStabilityText txtAkcAdd{"Dodaj kolejne ważenie", "Add next weighing"};
const TStabilityText txtAkcCancelComplex{"ANULUJ", "Cancel"};

// The window has Polish and English texts; every other language shows English.
QString Tr(const TStabilityText &t, int language)
{
    return QString::fromUtf8(language == LanguagePolish ? t.pl : t.en);
}

constexpr int ClientWidth = 420;
constexpr int ClientHeight = 393;
constexpr int ListHeight = 150;
constexpr int ComplexButtonPanelHeight = 41;
} // namespace

TStabilityPartners *StabilityPartners() { return g_partners; }
void SetStabilityPartners(TStabilityPartners *Partners) { g_partners = Partners; }

// The host is looked up once, here, and kept in Options for the life of the window. The actions
// are created before the timers and buttons that are connected to them.
TFormStability::TFormStability(QWidget *Owner, int WeighingKind, int CallerValue)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      WeighingKind(WeighingKind), CallerValue(CallerValue), Options(ScaleHost())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormStability"));

    // ---- actions ----
    auto makeAction = [this](const char *name, void (TFormStability::*slot)()) {
        auto *a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        // Each change of an action's text, enabled state or visibility is copied to its button, so
        // the rest of the code changes only the actions.
        connect(a, &QAction::changed, this, &TFormStability::UpdateBoundButtons);
        return a;
    };
    AkcCancel = makeAction("AkcCancel", &TFormStability::DoCancel);
    AkcOk = makeAction("AkcOk", &TFormStability::DoOk);
    AkcOkPodkl = makeAction("AkcOkPodkl", &TFormStability::DoOkPodkl);
    AkcPodklFinal = makeAction("AkcPodklFinal", &TFormStability::DoPodklFinal);
    AkcFinishComplexWgt = makeAction("AkcFinishComplexWgt", &TFormStability::DoFinishComplexWgt);
    AkcAddToComplexWgt = makeAction("AkcAddToComplexWgt", &TFormStability::DoAddToComplexWgt);
    AkcCancelComplex = makeAction("AkcCancelComplex", &TFormStability::DoCancelComplex);
    AkcCancelComplex->setVisible(false);

    // ---- timers ----
    auto makeTimer = [this](const char *name, int ms) {
        auto *t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(ms);
        return t;
    };
    TimerHidePnlTxt = makeTimer("TimerHidePnlTxt", 3000);
    TimerWgtOk = makeTimer("TimerWgtOk", 1500);
    tmrSpltTrafficLgtCancel = makeTimer("tmrSpltTrafficLgtCancel", 9000);
    connect(TimerHidePnlTxt, &QTimer::timeout, this, &TFormStability::OnTimerHidePnlTxt);
    // The timers repeat by default, so each one is stopped in its handler. This one triggers
    // AkcOk, which does nothing while the action is disabled.
    connect(TimerWgtOk, &QTimer::timeout, AkcOk, &QAction::trigger);
    connect(tmrSpltTrafficLgtCancel, &QTimer::timeout, this, &TFormStability::OnTrafficLightCancel);

    // ---- controls ----
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    PnlMain = new QWidget(this);
    PnlMain->setObjectName(QStringLiteral("PnlMain"));
    auto *mainLay = new QVBoxLayout(PnlMain);
    mainLay->setContentsMargins(4, 4, 4, 4);

    Bevel2 = new QFrame(PnlMain);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFrameShape(QFrame::HLine);
    Bevel2->setFrameShadow(QFrame::Sunken);
    mainLay->addWidget(Bevel2);

    LVWgt = new QTreeWidget(PnlMain);
    LVWgt->setObjectName(QStringLiteral("LVWgt"));
    LVWgt->setColumnCount(2);
    LVWgt->setRootIsDecorated(false);
    LVWgt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LVWgt->setColumnWidth(0, 90);
    LVWgt->setColumnWidth(1, 200);
    LVWgt->setFixedHeight(ListHeight);
    mainLay->addWidget(LVWgt);

    PnlBtnComplex = new QWidget(PnlMain);
    PnlBtnComplex->setObjectName(QStringLiteral("PnlBtnComplex"));
    PnlBtnComplex->setFixedHeight(ComplexButtonPanelHeight);
    auto *complexLay = new QHBoxLayout(PnlBtnComplex);
    complexLay->setContentsMargins(0, 0, 0, 0);
    BtnFinishComplexWgt = new QPushButton(PnlBtnComplex);
    BtnFinishComplexWgt->setObjectName(QStringLiteral("BtnFinishComplexWgt"));
    complexLay->addWidget(BtnFinishComplexWgt);
    mainLay->addWidget(PnlBtnComplex);

    Panel4 = new QWidget(PnlMain);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *valueLay = new QHBoxLayout(Panel4);
    valueLay->setContentsMargins(0, 0, 0, 0);
    QFont big = font();
    big.setPixelSize(60);
    PnlValue = new QLabel(Panel4);
    PnlValue->setObjectName(QStringLiteral("PnlValue"));
    PnlValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PnlValue->setFont(big);
    PnlValue->setAutoFillBackground(true);
    PnlUnit = new QLabel(QStringLiteral("kg"), Panel4);
    PnlUnit->setObjectName(QStringLiteral("PnlUnit"));
    PnlUnit->setFont(big);
    PnlUnit->setAutoFillBackground(true);
    SetPanelColors(PnlValue, clBlue(), palette().color(QPalette::Button));
    SetPanelColors(PnlUnit, clBlue(), palette().color(QPalette::Button));
    valueLay->addWidget(PnlValue, 1);
    valueLay->addWidget(PnlUnit);
    mainLay->addWidget(Panel4, 1);
    outer->addWidget(PnlMain, 1);

    PnlInfo = new QLabel(this);
    PnlInfo->setObjectName(QStringLiteral("PnlInfo"));
    PnlInfo->setAlignment(Qt::AlignCenter);
    PnlInfo->setAutoFillBackground(true);
    PnlInfo->setMinimumHeight(40);
    PnlInfo->setWordWrap(true);
    SetPanelColors(PnlInfo, clYellow(), clNavy());
    outer->addWidget(PnlInfo);

    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(4, 4, 4, 4);
    BtnWgt = new QPushButton(this);
    BtnWgt->setObjectName(QStringLiteral("BtnWgt"));
    BtnWgt->setDefault(true);
    BtnWgt->setMinimumHeight(40);
    BtnCancel = new QPushButton(this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setMinimumHeight(40);
    buttons->addWidget(BtnWgt, 1);
    buttons->addWidget(BtnCancel, 1);
    outer->addLayout(buttons);

    // The window is not visible yet and PnlInfo is empty, so this call also puts in the waiting
    // text.
    ApplyLanguage(::ActiveLanguage());
    if (ModuleDispacher)
        connect(ModuleDispacher, &TModuleDispacher::languageChanged, this, &TFormStability::ApplyLanguage);
    BindButton(BtnWgt, AkcCancel);
    // AkcCancelComplex is invisible at this point, so BtnCancel stays hidden until AcceptWeight
    // takes the first part of a complex weighing.
    BindButton(BtnCancel, AkcCancelComplex);
    BindButton(BtnFinishComplexWgt, AkcFinishComplexWgt);

    // Complex weighing: the station allows it and the weighing window started one.
    TScaleHost &host = NeutralOr(Options);
    ComplexActive = host.CmplWgt() && host.ComplexWeighingInProgress();
    int height = ClientHeight;
    if (!ComplexActive) {
        Bevel2->hide();
        LVWgt->hide();
        PnlBtnComplex->hide();
        // Without the list and its button row the height is 393 - (150 + 41) = 202.
        height -= ListHeight + ComplexButtonPanelHeight;
    }
    resize(ClientWidth, height);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    if (Partners().WeighingWindowOpen())
        Partners().ClearWeighingDetails();
}

TFormStability::~TFormStability()
{
    // Only a window closed with OK clears the vehicle number; after a cancel it stays for another
    // try.
    if (ClosedOk && Partners().ServiceWindowOpen())
        Partners().ServiceClearVehicleNumber();
    // A newer window may already be registered here, and it must not be unregistered by the old
    // one's late deletion.
    if (FormStability == this)
        FormStability = nullptr;
}

TFormStability *TFormStability::OpenStabilityWindow(int WeighingKind, int CallerValue, TScaleTrans *Trans,
                                                    int ScaleNo)
{
    // A second call gets the window that is already open; its kind, caller value and transmission
    // stay those of the first call.
    if (FormStability)
        return FormStability;
    auto *w = new TFormStability(nullptr, WeighingKind, CallerValue);
    // SetTrans replaces this with the transmission's own number, so the argument counts only when
    // Trans is null.
    w->ScaleNo = ScaleNo;
    w->SetTrans(Trans);
    FormStability = w;
    // Modal for the operator, but no nested event loop: the ports and sockets
    // keep delivering while the window waits.
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    return w;
}

void TFormStability::SetTrans(TScaleTrans *Value)
{
    Trans = Value;
    // With null the scale number and both callbacks stay as they are.
    if (!Value)
        return;
    ScaleNo = Value->ScaleNo;
    // The transmission may go first at shut-down; a dead pointer is never called.
    QPointer<TScaleTrans> t(Value);
    OnRequestConfirmedWeighing = [t] {
        if (t)
            t->RequestConfirmedWeight();
    };
    OnCancelConfirmedWeighing = [t] {
        if (t)
            t->CancelConfirmedWeight();
    };
}

void TFormStability::ApplyLanguage(int Language)
{
    m_language = Language;
    setWindowTitle(Tr(txtCaption, m_language));
    LVWgt->setHeaderLabels({Tr(txtColNo, m_language), Tr(txtColMass, m_language)});
    // The waiting text follows the language (the program's texts are already
    // switched when the window hears of it); a state text the parser wrote stays.
    EnsureScaleTexts();
    const QString info = PnlInfo->text();
    // An empty panel gets the waiting text only before the window is shown. Later an empty panel
    // means that OnTimerHidePnlTxt cleared it, and a language change leaves it empty. m_waitText
    // holds the waiting text in the previous language, which is how it is told apart from a state
    // text.
    if (info.isEmpty() ? !isVisible() : info == m_waitText)
        PnlInfo->setText(strtxtWaitForStability);
    m_waitText = strtxtWaitForStability;
    AkcCancel->setText(Tr(txtAkcCancel, m_language));
    AkcOk->setText(Tr(txtAkcOk, m_language));
    AkcOkPodkl->setText(Tr(txtAkcOkPodkl, m_language));
    AkcPodklFinal->setText(Tr(txtAkcPodklFinal, m_language));
    AkcFinishComplexWgt->setText(Tr(txtAkcFinish, m_language));
    AkcAddToComplexWgt->setText(Tr(txtAkcAdd, m_language));
    AkcCancelComplex->setText(Tr(txtAkcCancelComplex, m_language));
}

void TFormStability::BindButton(QPushButton *Button, QAction *Action)
{
    // Slot 0 is BtnWgt, slot 1 BtnCancel, and any other button falls into slot 2.
    int slot = Button == BtnWgt ? 0 : Button == BtnCancel ? 1 : 2;
    // Drops the button's earlier click connections. Without this, BtnWgt bound first to AkcCancel
    // and then to AkcOk would run both on one click.
    if (m_boundButtons[slot])
        disconnect(m_boundButtons[slot], &QPushButton::clicked, nullptr, nullptr);
    m_boundButtons[slot] = Button;
    m_boundActions[slot] = Action;
    connect(Button, &QPushButton::clicked, Action, [Action] {
        if (Action->isEnabled())
            Action->trigger();
    });
    UpdateBoundButtons();
}

void TFormStability::UpdateBoundButtons()
{
    for (int i = 0; i < 3; ++i) {
        // Actions already report changes while the constructor is still setting them up, before
        // any button is bound.
        if (!m_boundButtons[i] || !m_boundActions[i])
            continue;
        m_boundButtons[i]->setText(m_boundActions[i]->text());
        m_boundButtons[i]->setEnabled(m_boundActions[i]->isEnabled());
        m_boundButtons[i]->setVisible(m_boundActions[i]->isVisible());
    }
}

void TFormStability::SetPanelColors(QLabel *Panel, const QColor &FontColor, const QColor &PanelColor)
{
    // The Window colour is painted only on a label with autoFillBackground on, which the
    // constructor sets for the three labels.
    QPalette p = Panel->palette();
    p.setColor(QPalette::Window, PanelColor);
    p.setColor(QPalette::WindowText, FontColor);
    Panel->setPalette(p);
}

void TFormStability::ShowInfo(const QString &Text, QLabel *Panel, const QColor &FontColor, const QColor &PanelColor)
{
    // Texts that arrive while the window is hidden are dropped, not kept for later.
    if (!isVisible() || !Panel)
        return;
    SetPanelColors(Panel, FontColor, PanelColor);
    Panel->setText(Text);
}

void TFormStability::ShowLiveValue(const QString &UnitName, const QString &ValueText)
{
    // Once a weight is confirmed the display is frozen, so later readings cannot replace it.
    if (!isVisible() || WeightConfirmed)
        return;
    const QColor face = palette().color(QPalette::Button);
    SetPanelColors(PnlUnit, clBlue(), face);
    SetPanelColors(PnlValue, clBlue(), face);
    PnlUnit->setText(UnitName);
    PnlValue->setText(ValueText);
}

void TFormStability::ShowLiveReading(bool Valid, double Mass)
{
    TScaleHost &host = NeutralOr(Options);
    ShowLiveValue(host.GetMassUnitName(), Valid ? host.FormatMass(-1, Mass) : QStringLiteral("- - -"));
}

void TFormStability::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    PnlUnit->clear();
    PnlValue->clear();
    // Queued, so AfterShow runs once control is back in the event loop and not inside the show
    // event.
    QMetaObject::invokeMethod(this, &TFormStability::AfterShow, Qt::QueuedConnection);
}

// Starts a store that may end during the call or later. True means it was stored during the call.
// False means it failed or is still running, and m_storing tells which. Then is called only for a
// store that ends later, so a caller must handle the direct result itself.
bool TFormStability::storeWeight(int AlibiNumber, std::function<void(bool Stored)> Then)
{
    struct TState
    {
        bool Returned = false;
        bool Ended = false;
        bool Stored = false;
    };
    // Shared with the callback, because a late end comes after this function's locals are gone.
    auto state = std::make_shared<TState>();
    QPointer<TFormStability> self(this);
    Partners().StartSaveMeasuredWeighing(WeighingKind, AlibiNumber, CallerValue, [state, self, Then](bool Stored) {
        state->Ended = true;
        state->Stored = Stored;
        // Before the return the result goes back through state, and Then must not run as well. A
        // window deleted in the meantime has nothing left to update.
        if (!state->Returned || !self)
            return;
        // Released before Then, because Then may call DoOk, which returns at once while m_storing
        // is set.
        self->setStoring(false);
        if (Then)
            Then(Stored);
    });
    state->Returned = true;
    if (state->Ended)
        return state->Stored;
    setStoring(true);
    return false;
}

void TFormStability::setStoring(bool On)
{
    // The action handlers test this flag themselves, so a direct call is held back as well as a
    // click.
    m_storing = On;
    if (On)
        m_heldActions.Hold({AkcCancel, AkcOk, AkcOkPodkl, AkcPodklFinal, AkcFinishComplexWgt, AkcAddToComplexWgt,
                            AkcCancelComplex});
    else
        m_heldActions.Release();
}

// Used for a store that ended late, when AcceptWeight has already returned false to its caller.
void TFormStability::WeightStored()
{
    TScaleHost &host = NeutralOr(Options);
    ShowInfo(host.TaringInProgress() ? strtxtTareOk : strtxtMeasureOk, PnlInfo, Qt::blue, Qt::green);
    SetWeightConfirmed(true);
}

// True only when a simple weighing was saved during the call. A store still running, a failed save
// and every part of a complex weighing give false.
bool TFormStability::AcceptWeight(int AlibiNumber)
{
    // A weight confirmed again while the first one is being stored is not taken.
    if (m_closing || m_storing)
        return false;
    TStabilityPartners &partners = Partners();
    if (!ComplexActive) {
        // The weighing window goes first; the service window gets the reading only when the
        // weighing window is not open.
        if (partners.WeighingWindowOpen()) {
            QPointer<TFormStability> self(this);
            return storeWeight(AlibiNumber, [self](bool Stored) {
                // What the parser does with a weight stored at once.
                if (self && Stored)
                    self->WeightStored();
            });
        }
        if (partners.ServiceWindowOpen())
            return partners.SaveServiceReading(WeighingKind, AlibiNumber);
        return false;
    }

    TScaleHost &host = NeutralOr(Options);
    // From the first part on, BtnWgt adds the next part instead of cancelling, and cancelling
    // moves to BtnCancel.
    BindButton(BtnWgt, AkcAddToComplexWgt);
    AkcCancelComplex->setVisible(true);
    const double mass = host.CurrentMass();
    auto *row = new QTreeWidgetItem(LVWgt);
    // The new row is already in the list, so the count is its number, starting at 1.
    const int order = LVWgt->topLevelItemCount();
    row->setText(0, QString::number(order));
    row->setText(1, FormatFloatRegional(mass));
    if (partners.WeighingWindowOpen()) {
        const int kind = partners.WeighingKind();
        partners.AddWeighingDetail(kind, order, mass);
        // A single weighing of a vehicle with a stored tare: the first part brings
        // the first vehicle's tare, the second part the second vehicle's.
        if (kind == 3 && (order == 1 || order == 2)) {
            const double tare = partners.GetVehicleTare(partners.WeighingVehicleNumber(order));
            // With kind 3, a first part of 12000 and a stored tare of 4000 add two details of
            // order 1: 12000 under kind 3 and 4000 under TareDetailKind. A tare of 0 or less adds
            // none, nor does a third part.
            if (tare > 0)
                partners.AddWeighingDetail(TareDetailKind, order, tare);
        }
    }
    host.SetComplexRunningTotal(host.ComplexRunningTotal() + mass);
    LastPartMass = mass;
    ShowInfo(strtxtMeasureOk, PnlInfo, clBlue(), clLime());
    // Stays disabled for the 3 seconds the result is shown; OnTimerHidePnlTxt enables it again.
    AkcAddToComplexWgt->setEnabled(false);
    TimerHidePnlTxt->start();
    // The host counts scales from 0 here, so ScaleNo 1 is passed as 0.
    host.SignalWeighingFinished(ScaleNo - 1, WeighingKind, 0, 0);
    // A further part within the 9 seconds restarts the timer, so the lights are reset 9 seconds
    // after the last part.
    tmrSpltTrafficLgtCancel->start();
    // The transmission keeps no confirmed state; the next part starts with AkcAddToComplexWgt.
    return false;
}

// Setting true freezes the live value and turns BtnWgt into OK. Setting false changes only the
// flag.
void TFormStability::SetWeightConfirmed(bool Value)
{
    WeightConfirmed = Value;
    if (!Value)
        return;
    BindButton(BtnWgt, AkcOk);
    // Either the station or the weighing window can do without the operator's OK; AkcOk is then
    // triggered after 1.5 seconds.
    if (NeutralOr(Options).IsNoOkAfterWgt() || (Partners().WeighingWindowOpen() && Partners().WeighingNoOkAfterWgt()))
        TimerWgtOk->start();
}

void TFormStability::FinishClosed(bool Ok)
{
    // From here on the window is no longer the open measurement: a parser that
    // confirms another reading before the deferred delete must not hand it over.
    if (FormStability == this)
        FormStability = nullptr;
    // Must be set before done(), which ignores the call while this is false.
    CanCloseNow = true;
    ClosedOk = Ok;
    m_closing = true;
    TimerWgtOk->stop();
    TimerHidePnlTxt->stop();
    // done() hides, reports the result to whoever waits on finished() and,
    // the window deleting itself on close, frees it.
    done(Ok ? QDialog::Accepted : QDialog::Rejected);
}

void TFormStability::DoOk()
{
    if (m_closing || m_storing)
        return; // a second OK (button and timer together) must not save twice
    // m_closing is set only in FinishClosed, so the timer is stopped first. Otherwise a timeout
    // could enter here again if a partner's call processes events.
    TimerWgtOk->stop();
    hide();
    if (Partners().WeighingWindowOpen())
        Partners().WeighingAfterWeighingSaved();
    else if (Partners().ServiceWindowOpen())
        Partners().ServiceAfterWeighingSaved();
    FinishClosed(true);
}

// Like DoOk, but only the weighing window is told; an open service window gets no after-save call.
void TFormStability::DoPodklFinal()
{
    if (m_closing || m_storing)
        return;
    hide();
    if (Partners().WeighingWindowOpen())
        Partners().WeighingAfterWeighingSaved();
    FinishClosed(true);
}

// Closes with OK and makes no after-save call to a partner.
void TFormStability::DoOkPodkl()
{
    if (m_closing || m_storing)
        return;
    FinishClosed(true);
}

void TFormStability::DoCancel()
{
    // A store that runs is not stopped halfway: its end decides.
    if (m_storing)
        return;
    AkcFinishComplexWgt->setEnabled(false);
    if (m_closing)
        return;
    // Stop means stop: without a confirmed weight (a dead indicator, a load that
    // never settles) the operator would otherwise be held in this window.
    if (!WeightConfirmed && OnCancelConfirmedWeighing)
        OnCancelConfirmedWeighing();
    FinishClosed(false);
    // Sent after FinishClosed, so receivers already find FormStability cleared. The object is
    // still alive, as its deletion waits for the event loop.
    Q_EMIT WeighingCancelled();
}

void TFormStability::DoCancelComplex()
{
    DoCancel();
}

void TFormStability::DoAddToComplexWgt()
{
    if (m_storing)
        return;
    // Asks the transmission for the next part, which comes back through AcceptWeight. The action
    // stays disabled until that part's result has been shown.
    if (OnRequestConfirmedWeighing)
        OnRequestConfirmedWeighing();
    AkcAddToComplexWgt->setEnabled(false);
}

void TFormStability::DoFinishComplexWgt()
{
    if (m_closing || m_storing)
        return;
    // A late store end may find the window deleted, so both callbacks check self first.
    QPointer<TFormStability> self(this);
    // Fallback save with alibi number 0. If it fails, or no service window is open, the window
    // stays open.
    auto serviceWindow = [self] {
        TStabilityPartners &partners = Partners();
        if (self && partners.ServiceWindowOpen() && partners.SaveServiceReading(self->WeighingKind, 0))
            self->DoOk();
    };
    if (Partners().WeighingWindowOpen()) {
        const bool stored = storeWeight(0, [self, serviceWindow](bool Stored) {
            if (!self)
                return;
            if (Stored)
                self->DoOk();
            else
                serviceWindow();
        });
        if (stored) {
            DoOk();
            return; // the weighing is stored: no second save in the service window
        }
        // False from storeWeight with m_storing set means the store is still running; going on
        // would save a second time in the service window.
        if (m_storing)
            return; // the store's end goes on from here
    }
    // Reached when the weighing window is closed or its store failed during the call.
    serviceWindow();
}

void TFormStability::OnTimerHidePnlTxt()
{
    TimerHidePnlTxt->stop();
    SetPanelColors(PnlInfo, clYellow(), clNavy());
    PnlInfo->clear();
    PnlValue->clear();
    PnlUnit->clear();
    // Only now can the next part be requested, after the previous result has left the panels.
    AkcAddToComplexWgt->setEnabled(true);
}

void TFormStability::OnTrafficLightCancel()
{
    tmrSpltTrafficLgtCancel->stop();
    // Same numbering from 0 as in SignalWeighingFinished.
    NeutralOr(Options).ResetScaleLights(ScaleNo - 1);
}

void TFormStability::reject()
{
    // Escape arrives here. Ignoring it keeps the operator from leaving without DoCancel, which
    // also withdraws the weighing request.
    if (CanCloseNow)
        QDialog::reject();
}

void TFormStability::done(int r)
{
    // Guards direct calls too, so a result is reported only after FinishClosed has recorded it.
    if (CanCloseNow)
        QDialog::done(r);
}

void TFormStability::closeEvent(QCloseEvent *e)
{
    // A close request from the window system is refused until FinishClosed has run.
    if (!CanCloseNow) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}
