/*
 * Puts a settings frame for each terminal, outer display and traffic-light module on its named
 * host, loads it from the matching device object and queues a callback that saves it. Place does
 * the lookup and layout for these three groups; a missing host skips that frame, and missing
 * options load it with a null device. AttachDeviceFrames then calls the attachers of the other
 * frame kinds and installs the windows that scale frames open.
 */
#include "options/frames/DeviceFrames.h"

#include <QLayout>
#include <QPointer>

#include "devices/lcd/LcdTerminal.h"
#include "devices/vykDisplayOuter.h"
#include "devices/vykTrafficLight.h"
#include "options/frames/ControlModuleFrames.h"
#include "options/frames/FormScales.h"
#include "options/frames/FrameGrainOpt.h"
#include "options/frames/FrameLcdTerminal.h"
#include "options/frames/FrameVideoCnf.h"
#include "options/frames/FrameOuterDisplay.h"
#include "options/frames/FrameTrafficLight.h"
#include "options/frmOptions.h"
#include "shell/vykWeightClasses.h"

namespace {

// The frame into its host's column; false when the window has no such host.
template <typename Frame> Frame *Place(TFormOptions &Form, const QString &host, const QString &name)
{
    // The search goes through the whole window by object name, so renaming a host in the page
    // makes its frame silently disappear. The host becomes the frame's parent and owns it.
    auto *h = Form.findChild<QWidget *>(host);
    if (!h)
        return nullptr;
    auto *frame = new Frame(h);
    frame->setObjectName(name);
    if (h->layout())
        h->layout()->addWidget(frame);
    return frame;
}

void AttachTerminals(TFormOptions &Form, TWeightOpt *Options)
{
    for (int n = 1; n <= 3; ++n) {
        auto *frame = Place<TFrameOptionTerminal>(Form, QStringLiteral("tsLCD_Terminal%1").arg(n),
                                                  QStringLiteral("FrameOptionTerminal%1").arg(n));
        if (!frame)
            continue;
        // Hosts are numbered from 1 and the array from 0: tsLCD_Terminal2 shows Terminals[1]. The
        // device must be set before LoadFromTerminal reads it.
        frame->SetTerminal(Options ? Options->Terminals[size_t(n - 1)].get() : nullptr);
        frame->LoadFromTerminal();
        // The callback can run after the frame is gone, so it holds a QPointer, which turns null
        // then, and skips the save.
        Form.FrameSaves.push_back([f = QPointer<TFrameOptionTerminal>(frame)](TConfig &c) {
            if (f)
                f->SaveSettings(c);
        });
    }
}

void AttachDisplays(TFormOptions &Form, TWeightOpt *Options)
{
    for (int n = 1; n <= 3; ++n) {
        auto *frame = Place<TFrameOptionDisplay>(Form, QStringLiteral("pnlDisplay%1").arg(n),
                                                 QStringLiteral("FrameOptionDisplay%1").arg(n));
        if (!frame)
            continue;
        // Unlike the terminal frame, this one receives its device in the load call itself.
        frame->LoadFromDisplay(Options ? Options->OuterDisplays[size_t(n - 1)].get() : nullptr);
        Form.FrameSaves.push_back([f = QPointer<TFrameOptionDisplay>(frame)](TConfig &c) {
            if (f)
                f->SaveSettings(c);
        });
    }
}

void AttachLightModules(TFormOptions &Form, TWeightOpt *Options)
{
    // The third host's name has a different prefix, so the names are listed instead of built from
    // the number.
    const QString hosts[] = {QStringLiteral("tsTrLgtMod1"), QStringLiteral("tsTrLgtMod2"), QStringLiteral("tabTrLgtMod3")};
    for (int n = 1; n <= 3; ++n) {
        auto *frame = Place<TFrameOptTrafficLgt>(Form, hosts[n - 1], QStringLiteral("FrameOptTrafficLgt%1").arg(n));
        if (!frame)
            continue;
        frame->LoadFromModule(Options ? Options->TrafficLights[size_t(n - 1)].get() : nullptr);
        // Every module saves with the default light mode the page shows.
        Form.FrameSaves.push_back([&Form, f = QPointer<TFrameOptTrafficLgt>(frame)](TConfig &c) {
            // The mode is asked for at the moment of saving, so a change made on the page after
            // the frames were attached still counts.
            if (f)
                f->SaveSettings(Form.TrafficDefMode(), c);
        });
    }
}

} // namespace

void AttachDeviceFrames(TFormOptions &Form, TWeightOpt *Options)
{
    AttachTerminals(Form, Options);
    AttachDisplays(Form, Options);
    AttachLightModules(Form, Options);
    AttachControlModuleFrames(Form, Options);
    AttachGrainFrames(Form, Options);
    AttachCameraFrames(Form, Options);
    // Attaches no frame: it fills the static hooks through which a scale frame opens the scale
    // list and the indicator setup.
    InstallScaleFrameWindows();
}
