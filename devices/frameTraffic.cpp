/*
 * Draws one scale's traffic lights and barriers and turns button clicks into calls of the
 * functions held in Context. The constructor reads the modules once to decide which lights,
 * buttons and status labels this scale gets; ApplyWorkMode later narrows the light buttons by the
 * enabled state left on their actions. A click on a light button does not repaint a lamp here: the
 * lamps change through the Show methods, which all end in Paint. Barrier commands go through
 * Barrier, which may swap the sides and then locks all four barrier actions until TimerActSzlabany
 * fires.
 */
#include "devices/frameTraffic.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/vykPlatform.h"
#include "devices/vykTrafficLight.h"
#include "scale/Scale.h"

namespace {

// The lamp's colour is the Window role of its palette, and the background fill must be on for that
// colour to be painted. A lamp starts white, which means not lit.
QFrame *Lamp(QWidget *parent, const char *name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFixedSize(22, 22);
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, Qt::white);
    f->setPalette(p);
    return f;
}

// Puts the red lamp above the green one and takes both over as children, so hiding the housing
// hides its lamps and deleting it deletes them.
QFrame *Housing(QWidget *parent, const char *name, QFrame *red, QFrame *green)
{
    auto *h = new QFrame(parent);
    h->setObjectName(QString::fromLatin1(name));
    h->setFrameShape(QFrame::StyledPanel);
    auto *l = new QVBoxLayout(h);
    l->setContentsMargins(3, 3, 3, 3);
    l->setSpacing(2);
    red->setParent(h);
    green->setParent(h);
    l->addWidget(red);
    l->addWidget(green);
    return h;
}

// Outputs are numbered 1 to 8. Any other number, such as 0 or 9, counts as not connected, and the
// control that belongs to it is hidden.
bool Wired(int output) { return output >= 1 && output <= 8; }

} // namespace

TFrameTraffic::TFrameTraffic(QWidget *owner, const TTrafficFrameContext &context, int scaleIndex)
    : QFrame(owner), ScaleIndex(scaleIndex), Context(context)
{
    PnlHeader = new QLabel(QStringLiteral("Waga nr "), this);
    PnlHeader->setAlignment(Qt::AlignCenter);
    // Only indexes 0 to 4 stand for a scale. With another index the header keeps its default text.
    if (scaleIndex >= 0 && scaleIndex <= 4)
        PnlHeader->setText(context.ScaleName);
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    ShpRedLeft = Lamp(this, "ShpRedLeft");
    ShpGreenLeft = Lamp(this, "ShpGreenLeft");
    ShapeTrLeft = Housing(this, "ShapeTrLeft", ShpRedLeft, ShpGreenLeft);
    ShpRedRight = Lamp(this, "ShpRedRight");
    ShpGreenRight = Lamp(this, "ShpGreenRight");
    ShapeTrRight = Housing(this, "ShapeTrRight", ShpRedRight, ShpGreenRight);
    shpRedLeft2 = Lamp(this, "shpRedLeft2");
    shpGreenLeft2 = Lamp(this, "shpGreenLeft2");
    shpTrLeft2 = Housing(this, "shpTrLeft2", shpRedLeft2, shpGreenLeft2);
    shpRedRight2 = Lamp(this, "shpRedRight2");
    shpGreenRight2 = Lamp(this, "shpGreenRight2");
    shpTrRight2 = Housing(this, "shpTrRight2", shpRedRight2, shpGreenRight2);
    btnL = new QPushButton(QStringLiteral("<>"), this);
    btnL2 = new QPushButton(QStringLiteral("<>"), this);
    btnR = new QPushButton(QStringLiteral("<>"), this);
    btnR2 = new QPushButton(QStringLiteral("<>"), this);
    imgScale = new QLabel(this);
    imgScale->setMinimumHeight(40);
    imgScale->setFrameShape(QFrame::StyledPanel);
    btnSzlabanOpenL = new QPushButton(QStringLiteral("OTWÓRZ"), this);
    btnSzlabanCloseL = new QPushButton(QStringLiteral("ZAMKNIJ"), this);
    btnSzlabanOpenR = new QPushButton(QStringLiteral("OTWÓRZ"), this);
    btnSzlabanCloseR = new QPushButton(QStringLiteral("ZAMKNIJ"), this);
    lblSzlabanStatusL = new QLabel(QStringLiteral("- - -"), this);
    lblSzlabanStatusR = new QLabel(QStringLiteral("- - -"), this);

    const auto action = [this](const char *name) {
        auto *a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        // Actions start disabled; the wiring checks further down enable those that this scale can
        // use.
        a->setEnabled(false);
        return a;
    };
    actTrfLChange = action("actTrfLChange");
    actTrfLChange2 = action("actTrfLChange2");
    actTrfRChange = action("actTrfRChange");
    actTrfRChange2 = action("actTrfRChange2");
    actTrfOk = action("actTrfOk");
    actBarrierLOpen = action("actBarrierLOpen");
    actBarrierLClose = action("actBarrierLClose");
    actBarrierROpen = action("actBarrierROpen");
    actBarrierRClose = action("actBarrierRClose");
    // Buttons follow their actions' enabled state and run them.
    const auto bind = [](QPushButton *b, QAction *a) {
        b->setEnabled(a->isEnabled());
        // The changed signal carries later enabling and disabling over to the button, so code here
        // switches the action and never the button. Visibility is not carried over and is set on
        // the button itself. With the button as context object, the connection ends when the
        // button is deleted.
        QObject::connect(a, &QAction::changed, b, [b, a] { b->setEnabled(a->isEnabled()); });
        QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    };
    bind(btnL, actTrfLChange);
    bind(btnL2, actTrfLChange2);
    bind(btnR, actTrfRChange);
    bind(btnR2, actTrfRChange2);
    bind(BtnOk, actTrfOk);
    bind(btnSzlabanOpenL, actBarrierLOpen);
    bind(btnSzlabanCloseL, actBarrierLClose);
    bind(btnSzlabanOpenR, actBarrierROpen);
    bind(btnSzlabanCloseR, actBarrierRClose);

    // Layout: left lights, the scale, right lights; barriers below.
    auto *grid = new QGridLayout(this);
    grid->addWidget(PnlHeader, 0, 0, 1, 5);
    auto *left = new QHBoxLayout;
    left->addWidget(shpTrLeft2);
    left->addWidget(ShapeTrLeft);
    auto *right = new QHBoxLayout;
    right->addWidget(ShapeTrRight);
    right->addWidget(shpTrRight2);
    grid->addLayout(left, 1, 0, 1, 2);
    grid->addWidget(imgScale, 1, 2);
    grid->addLayout(right, 1, 3, 1, 2);
    grid->addWidget(btnL2, 2, 0);
    grid->addWidget(btnL, 2, 1);
    grid->addWidget(BtnOk, 2, 2);
    grid->addWidget(btnR, 2, 3);
    grid->addWidget(btnR2, 2, 4);
    grid->addWidget(btnSzlabanOpenL, 3, 0);
    grid->addWidget(btnSzlabanCloseL, 3, 1);
    grid->addWidget(btnSzlabanOpenR, 3, 3);
    grid->addWidget(btnSzlabanCloseR, 3, 4);
    grid->addWidget(lblSzlabanStatusL, 4, 0, 1, 2);
    grid->addWidget(lblSzlabanStatusR, 4, 3, 1, 2);
    grid->setColumnStretch(2, 1);

    // Lights: each one shown when an active module wires it for this scale.
    const bool lights = AnyModuleHasLights();
    // Without light buttons and lamps the scale picture takes the free height.
    if (!lights)
        imgScale->setMinimumHeight(80);
    BtnOk->setVisible(lights);
    actTrfOk->setEnabled(lights);
    actTrfOk->setVisible(lights);
    // One row ties a light to its controls. Field is a pointer to member that names the output to
    // look up in a module's entry for this scale, so a single loop serves all four lights.
    struct TLightRow
    {
        int TTrafficLightScaleLights::*Field;
        QFrame *Housing;
        QPushButton *Button;
        QAction *Action;
    };
    const TLightRow rows[] = {
        {&TTrafficLightScaleLights::RedLgtLeftS, ShapeTrLeft, btnL, actTrfLChange},
        {&TTrafficLightScaleLights::RedLgtLeftOuterS, shpTrLeft2, btnL2, actTrfLChange2},
        {&TTrafficLightScaleLights::RedLgtRightS, ShapeTrRight, btnR, actTrfRChange},
        {&TTrafficLightScaleLights::RedLgtRightOuterS, shpTrRight2, btnR2, actTrfRChange2},
    };
    // The red output alone decides whether a light is shown; the green one is not looked at. One
    // active module with that output wired is enough, and a module without it does not undo the
    // result of another.
    for (const TLightRow &r : rows) {
        bool wired = false;
        for (TTrafficLight *m : Context.Modules)
            if (m && m->Active && m->HasLightsForScale(scaleIndex) && Wired(m->Lights[size_t(scaleIndex)].*r.Field))
                wired = true;
        r.Housing->setVisible(wired);
        r.Button->setVisible(wired);
        // This enabled state also serves later as the record of which lights are wired:
        // ApplyWorkMode reads it to choose the buttons it may show.
        r.Action->setEnabled(wired);
    }
    // Barriers: each button with a wired output; a status label per side in use.
    const bool barriers = AnyModuleHasBarrier();
    struct TBarrierRow
    {
        int TTrafficLightScaleBarriers::*Field;
        QPushButton *Button;
        QAction *Action;
    };
    const TBarrierRow brows[] = {
        {&TTrafficLightScaleBarriers::OutBarrierLeftOpen, btnSzlabanOpenL, actBarrierLOpen},
        {&TTrafficLightScaleBarriers::OutBarrierLeftClose, btnSzlabanCloseL, actBarrierLClose},
        {&TTrafficLightScaleBarriers::OutBarrierRightOpen, btnSzlabanOpenR, actBarrierROpen},
        {&TTrafficLightScaleBarriers::OutBarrierRightClose, btnSzlabanCloseR, actBarrierRClose},
    };
    // Open and close are checked separately, so a side with only its opening output wired gets
    // only the open button. HasBarrierForScale is asked before the entry of the scale is read, and
    // that order must stay.
    for (const TBarrierRow &r : brows) {
        bool wired = false;
        for (TTrafficLight *m : Context.Modules)
            if (barriers && m && m->Active && m->HasBarrierForScale(scaleIndex) &&
                Wired(m->Barriers[size_t(scaleIndex)].*r.Field))
                wired = true;
        r.Button->setVisible(wired);
        r.Action->setEnabled(wired);
    }
    // isHidden tells whether the button itself was hidden. isVisible would not do here, because it
    // is false for every child as long as the frame has not been shown.
    lblSzlabanStatusL->setVisible(!btnSzlabanOpenL->isHidden() || !btnSzlabanCloseL->isHidden());
    lblSzlabanStatusR->setVisible(!btnSzlabanOpenR->isHidden() || !btnSzlabanCloseR->isHidden());
    // Without barriers the two lowest rows are empty, so the frame is held to a smaller height.
    if (!barriers)
        setFixedHeight(130);

    // The second argument tells the lights of one side apart: 0 is the inner light beside the
    // scale, 1 the outer one. The callback is tested first because calling an empty std::function
    // throws.
    connect(actTrfLChange, &QAction::triggered, this, [this] {
        if (Context.SwitchLeftLights)
            Context.SwitchLeftLights(ScaleIndex, 0);
    });
    connect(actTrfLChange2, &QAction::triggered, this, [this] {
        if (Context.SwitchLeftLights)
            Context.SwitchLeftLights(ScaleIndex, 1);
    });
    connect(actTrfRChange, &QAction::triggered, this, [this] {
        if (Context.SwitchRightLights)
            Context.SwitchRightLights(ScaleIndex, 0);
    });
    connect(actTrfRChange2, &QAction::triggered, this, [this] {
        if (Context.SwitchRightLights)
            Context.SwitchRightLights(ScaleIndex, 1);
    });
    // Sets the phase on the scale object, and only when an active module with lights for this
    // scale has LightMode 1. With several such modules the same phase is set once for each of
    // them.
    connect(actTrfOk, &QAction::triggered, this, [this] {
        if (ScaleIndex < 0 || ScaleIndex > 4 || !Context.Scale)
            return;
        for (TTrafficLight *m : Context.Modules)
            if (m && m->Active && m->HasLightsForScale(ScaleIndex) && m->LightMode == 1)
                Context.Scale->SetTrafficPhase(1);
    });
    connect(actBarrierLOpen, &QAction::triggered, this, [this] { Barrier(true, true); });
    connect(actBarrierLClose, &QAction::triggered, this, [this] { Barrier(true, false); });
    connect(actBarrierROpen, &QAction::triggered, this, [this] { Barrier(false, true); });
    connect(actBarrierRClose, &QAction::triggered, this, [this] { Barrier(false, false); });

    TimerActSzlabany.setInterval(2000);
    TimerActSzlabany.setSingleShot(true);
    // Ends the lock that Barrier sets. The modules are asked again at this moment, so the actions
    // stay disabled when no active module has a barrier for this scale any more. Enabling an
    // action does not show its button, so the hidden ones stay hidden.
    connect(&TimerActSzlabany, &QTimer::timeout, this, [this] {
        TimerActSzlabany.stop();
        if (!AnyModuleHasBarrier())
            return;
        for (QAction *a : {actBarrierLOpen, actBarrierLClose, actBarrierROpen, actBarrierRClose})
            a->setEnabled(true);
    });
}

// Asks the modules afresh on each call and skips null places and inactive modules.
bool TFrameTraffic::AnyModuleHasLights() const
{
    for (TTrafficLight *m : Context.Modules)
        if (m && m->Active && m->HasLightsForScale(ScaleIndex))
            return true;
    return false;
}

bool TFrameTraffic::AnyModuleHasBarrier() const
{
    for (TTrafficLight *m : Context.Modules)
        if (m && m->Active && m->HasBarrierForScale(ScaleIndex))
            return true;
    return false;
}

bool TFrameTraffic::Swapped() const
{
    // The first configured module decides whether the sides are swapped.
    return Context.Modules[0] && Context.Modules[0]->BarrierPageSwitch;
}

// Without swapping, a button drives the barrier of its own side. With swapping, the left button
// gives true != true, which is false, so it drives the right barrier, and the right button drives
// the left one. The callbacks and SetBarrierSide get the side after the swap.
void TFrameTraffic::Barrier(bool leftButton, bool open)
{
    const bool left = leftButton != Swapped();
    const auto &call = left ? (open ? Context.OpenLeftBarrier : Context.CloseLeftBarrier)
                            : (open ? Context.OpenRightBarrier : Context.CloseRightBarrier);
    if (call)
        call(ScaleIndex);
    // Only opening records a side, 1 for left and 2 for right; closing leaves the recorded side as
    // it was. With swapped sides, opening by the left button therefore records 2.
    if (open && ScaleIndex >= 0 && ScaleIndex <= 4 && Context.SetBarrierSide)
        Context.SetBarrierSide(ScaleIndex, left ? 1 : 2);
    // One command at a time: the barrier needs its moment.
    for (QAction *a : {actBarrierLOpen, actBarrierLClose, actBarrierROpen, actBarrierRClose})
        a->setEnabled(false);
    // The lock lasts two seconds from the command and covers both sides. It is set even when the
    // callback is empty, and the timer is what lifts it.
    TimerActSzlabany.start();
}

void TFrameTraffic::UseLargeFont()
{
    // The list's type is spelled out because it mixes buttons and a label, from which the compiler
    // could not deduce a common pointer type.
    for (QWidget *w : std::initializer_list<QWidget *>{btnL, btnR, BtnOk, PnlHeader}) {
        QFont f = w->font();
        f.setPointSize(12);
        w->setFont(f);
    }
}

// Mode 0 hides all the light buttons and OK, mode 1 leaves only OK, and mode 2 leaves only the
// buttons of the single lights. Another value changes nothing. The lamps and the barrier controls
// are not affected in any mode.
void TFrameTraffic::ApplyWorkMode(int mode)
{
    switch (mode) {
    case 0:
        for (QPushButton *b : {btnL, btnL2, btnR, btnR2, BtnOk})
            b->setVisible(false);
        break;
    case 1:
        for (QPushButton *b : {btnL, btnL2, btnR, btnR2})
            b->setVisible(false);
        BtnOk->setVisible(true);
        break;
    case 2:
        // Shows only the buttons of wired lights. The buttons' own visibility could not tell this,
        // since modes 0 and 1 hide them all.
        btnL->setVisible(actTrfLChange->isEnabled());
        btnL2->setVisible(actTrfLChange2->isEnabled());
        btnR->setVisible(actTrfRChange->isEnabled());
        btnR2->setVisible(actTrfRChange2->isEnabled());
        BtnOk->setVisible(false);
        break;
    default:
        break;
    }
}

// Lights one lamp and turns its partner white in the same call, so a pair painted through here
// never shows red and green together. The order of the arguments matters: the lamp to light comes
// first.
void TFrameTraffic::Paint(QFrame *lit, QFrame *dark, const QColor &colour)
{
    QPalette p = lit->palette();
    p.setColor(QPalette::Window, colour);
    lit->setPalette(p);
    p = dark->palette();
    p.setColor(QPalette::Window, Qt::white);
    dark->setPalette(p);
}

// Reads the same palette role that Paint writes, so white means the lamp is dark.
QColor TFrameTraffic::LampColour(const QFrame *lamp)
{
    return lamp->palette().color(QPalette::Window);
}

void TFrameTraffic::ShowLeftGreen() { Paint(ShpGreenLeft, ShpRedLeft, QColor(0, 255, 0)); }
void TFrameTraffic::ShowOuterLeftGreen() { Paint(shpGreenLeft2, shpRedLeft2, QColor(0, 255, 0)); }
void TFrameTraffic::ShowRightGreen() { Paint(ShpGreenRight, ShpRedRight, QColor(0, 255, 0)); }
void TFrameTraffic::ShowOuterRightGreen() { Paint(shpGreenRight2, shpRedRight2, QColor(0, 255, 0)); }
void TFrameTraffic::ShowLeftRed() { Paint(ShpRedLeft, ShpGreenLeft, QColor(255, 0, 0)); }
void TFrameTraffic::ShowOuterLeftRed() { Paint(shpRedLeft2, shpGreenLeft2, QColor(255, 0, 0)); }
void TFrameTraffic::ShowRightRed() { Paint(ShpRedRight, ShpGreenRight, QColor(255, 0, 0)); }
void TFrameTraffic::ShowOuterRightRed() { Paint(shpRedRight2, shpGreenRight2, QColor(255, 0, 0)); }

// Side 0 is the left label and any other value the right one; the side is taken as given, without
// Swapped. A state other than 0 or 1 returns early, so the last known text and colour stay on the
// label.
void TFrameTraffic::ShowBarrierState(int side, int state)
{
    QLabel *l = side == 0 ? lblSzlabanStatusL : lblSzlabanStatusR;
    if (state != 0 && state != 1)
        return;
    // Shows the label even if the constructor hid it because its side had no wired button.
    l->setVisible(true);
    l->setText(state == 1 ? QStringLiteral("SZLABAN OTWARTY") : QStringLiteral("SZLABAN ZAMKNIĘTY"));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, state == 1 ? QColor(0, 128, 0) : QColor(255, 0, 0));
    l->setPalette(p);
}
