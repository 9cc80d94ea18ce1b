// The device frames of the settings window over the sample station: the LCD
// terminal frame on its general, screen and printing tabs, the traffic-light
// module frame and the outer display frame.
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

#include "core/widgets/ScrollingPanel.h"
#include "devices/lcd/LcdTerminal.h"
#include "devices/vykDisplayOuter.h"
#include "devices/vykTrafficLight.h"
#include "options/frames/FrameLcdTerminal.h"
#include "options/frames/FrameLcdUpload.h"
#include "options/frames/FrameOuterDisplay.h"
#include "options/frames/FrameTrafficLight.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "tools/screens/Screens.h"

namespace {

QWidget *TerminalFrame(QWidget *main, int tab)
{
    TWeightOpt *options = static_cast<TFormMainVyk *>(main)->GetStationOptions();
    auto *host = new QWidget(main, Qt::Window);
    host->setObjectName(QStringLiteral("FrameOptionTerminalHost"));
    // As on the settings window's page, which scrolls on a small screen.
    auto *content = new QWidget;
    auto *l = new QVBoxLayout(content);
    (new QVBoxLayout(host))->addWidget(ScrollingPanel(content, host, QSize(1180, 700)));
    auto *frame = new TFrameOptionTerminal(content);
    l->addWidget(frame);
    frame->SetTerminal(options ? options->Terminals[0].get() : nullptr);
    frame->LoadFromTerminal();
    frame->PageCtrl->setCurrentIndex(tab);
    if (tab == 1) {
        // The start picture of the lines as the STX 2000 gets it, four times larger.
        const std::array<QString, 4> lines{QStringLiteral("STACJA WAG"), QStringLiteral("Witamy"), QStringLiteral("Waga nr 1"),
                                           QStringLiteral("Przyłóż kartę")};
        for (size_t i = 0; i < 4; ++i)
            frame->edtLCDLine[i]->setText(lines[i]);
        // On the page itself, below its lines, where the whole picture has room.
        QWidget *page = frame->PageCtrl->widget(tab);
        auto *picture = new QLabel(page);
        picture->setObjectName(QStringLiteral("StartPicturePreview"));
        picture->setPixmap(QPixmap::fromImage(lcdupload::StartPictureImage(lines).scaled(512, 256)));
        if (auto *box = qobject_cast<QBoxLayout *>(page->layout()))
            box->insertWidget(box->count() - 1, picture, 0, Qt::AlignLeft);
        else
            l->addWidget(picture);
    }
    host->resize(790, tab == 1 ? 720 : 520);
    return host;
}

// A frame of its own in a window of its own.
template <typename Frame> QWidget *Hosted(QWidget *main, const std::function<void(Frame &, TWeightOpt *)> &load, QSize size)
{
    TWeightOpt *options = static_cast<TFormMainVyk *>(main)->GetStationOptions();
    auto *host = new QWidget(main, Qt::Window);
    auto *frame = new Frame(host);
    (new QVBoxLayout(host))->addWidget(frame);
    load(*frame, options);
    host->resize(size);
    return host;
}

const TScreenAdd add{
    {"FrameOptionTerminal", [](QWidget *main) { return TerminalFrame(main, 0); }},
    {"FrameOptionTerminal_Screen", [](QWidget *main) { return TerminalFrame(main, 1); }},
    {"FrameOptionTerminal_Printing", [](QWidget *main) { return TerminalFrame(main, 3); }},
    {"FrameOptTrafficLgt",
     [](QWidget *main) {
         return Hosted<TFrameOptTrafficLgt>(
             main, [](TFrameOptTrafficLgt &f, TWeightOpt *o) { f.LoadFromModule(o ? o->TrafficLights[0].get() : nullptr); },
             QSize(760, 560));
     }},
    {"FrameOptionDisplay",
     [](QWidget *main) {
         return Hosted<TFrameOptionDisplay>(
             main, [](TFrameOptionDisplay &f, TWeightOpt *o) { f.LoadFromDisplay(o ? o->OuterDisplays[0].get() : nullptr); },
             QSize(640, 560));
     }},
};

} // namespace
