/*
 * Creates the reader and load-parameter frames and puts them on hosts looked up by name in the
 * settings window. Reader frames are filled from the module's reader objects, refilled when their
 * program is chosen in the list, and saved through a callback queued in the window's FrameSaves. A
 * host that is not found skips its group of frames.
 */
#include "options/frames/ControlModuleFrames.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QPointer>

#include "devices/vykDadeCard.h"
#include "options/frames/FrameLoadParams.h"
#include "options/frames/FrameRogerParams.h"
#include "options/frmOptions.h"
#include "shell/vykWeightClasses.h"

namespace {
// The entry of the module's program list that drives the four access readers.
constexpr int kRogerProgramItem = 11;
// The list position and the stored type are separate numberings: entry 11 corresponds to type 16.
// ProgramCodeFromAutomatType turns the type into the code the module object holds.
constexpr int kRogerAutomatType = 16; // its [AUTOMAT] Type

void AttachReaders(TFormOptions &Form, TWeightOpt *Options)
{
    auto *host = Form.findChild<QWidget *>(QStringLiteral("pnlRogerParams"));
    if (!host || !Options || !Options->DadeCard)
        return;
    auto *program = Form.findChild<QComboBox *>(QStringLiteral("CmbBoxControlModulPrg"));
    // The options read the readers only for that program; for another one the
    // frames show the readers as stored, so choosing the program shows the truth.
    const bool held = Options->DadeCard->ProgramCode == ProgramCodeFromAutomatType(kRogerAutomatType);
    for (const auto &item : Options->DadeCard->RogerReaders) {
        auto *frame = new TFrameOptRogerParams(&Form, item.get());
        frame->setParent(host);
        // Has to come before LoadFromItem, which puts the reader's values on the frame.
        if (!held && Options->Config())
            frame->ReadStoredItem(*Options->Config());
        if (host->layout())
            host->layout()->addWidget(frame);
        frame->LoadFromItem();
        // The frame is the context object of the connection, so Qt drops the connection when the
        // frame is destroyed and the captured pointer is not used after that.
        if (program)
            QObject::connect(program, &QComboBox::currentIndexChanged, frame, [frame](int index) {
                if (index == kRogerProgramItem)
                    frame->LoadFromItem();
            });
        // Runs later, when the window saves, so both widgets are held by QPointer and checked.
        // With another program chosen, or no program list, the reader's settings are left
        // unwritten.
        Form.FrameSaves.push_back([program = QPointer<QComboBox>(program), f = QPointer<TFrameOptRogerParams>(frame)](TConfig &c) {
            if (f && program && program->currentIndex() == kRogerProgramItem)
                f->SaveSettings(c);
        });
    }
    if (auto *l = qobject_cast<QBoxLayout *>(host->layout()))
        l->addStretch(1);
}

void AttachLoadFrames(TFormOptions &Form)
{
    auto *host = Form.findChild<QWidget *>(QStringLiteral("ScrollBoxLoad"));
    if (!host)
        return;
    auto *row = new QWidget(host);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    // Names count from 1 and indexes from 0: index 0 becomes FrameLoad_Params1.
    for (int i = 0; i < TWeightOpt::LoadWgtCount; ++i) {
        auto *frame = new TFrameLoad_Params(row, i);
        frame->setObjectName(QStringLiteral("FrameLoad_Params%1").arg(i + 1));
        l->addWidget(frame);
    }
    l->addStretch(1);
    if (auto *hl = qobject_cast<QBoxLayout *>(host->layout())) {
        hl->addWidget(row);
        hl->addStretch(1);
    }
}
} // namespace

void AttachControlModuleFrames(TFormOptions &Form, TWeightOpt *Options)
{
    AttachReaders(Form, Options);
    AttachLoadFrames(Form);
}
