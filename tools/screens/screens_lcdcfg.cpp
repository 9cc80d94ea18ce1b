// The LCD terminal frame of the settings window, over terminal 1 of the sample
// station, on its general, screen and printing tabs.
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "devices/lcd/LcdTerminal.h"
#include "options/frames/FrameLcdTerminal.h"
#include "options/frames/FrameLcdUpload.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "tools/screens/Screens.h"

namespace {

QWidget *TerminalFrame(QWidget *main, int tab)
{
    TWeightOpt *options = static_cast<TFormMainVyk *>(main)->GetStationOptions();
    auto *host = new QWidget(main, Qt::Window);
    host->setObjectName(QStringLiteral("FrameOptionTerminalHost"));
    auto *l = new QVBoxLayout(host);
    auto *frame = new TFrameOptionTerminal(host);
    l->addWidget(frame);
    frame->SetTerminal(options ? options->Terminals[0].get() : nullptr);
    frame->LoadFromTerminal();
    frame->PageCtrl->setCurrentIndex(tab);
    if (tab == 1) {
        // The start picture of the lines as the STX 2000 gets it, four times larger.
        const std::array<QString, 4> lines{QStringLiteral("STACJA WAG"), QStringLiteral("Witamy"), QString(),
                                           QStringLiteral("Przyłóż kartę")};
        for (size_t i = 0; i < 4; ++i)
            frame->edtLCDLine[i]->setText(lines[i]);
        auto *picture = new QLabel(host);
        picture->setPixmap(QPixmap::fromImage(lcdupload::StartPictureImage(lines).scaled(512, 256)));
        l->addWidget(picture);
    }
    host->resize(760, tab == 1 ? 760 : 520);
    return host;
}

const TScreenAdd add{
    {"FrameOptionTerminal", [](QWidget *main) { return TerminalFrame(main, 0); }},
    {"FrameOptionTerminal_Screen", [](QWidget *main) { return TerminalFrame(main, 1); }},
    {"FrameOptionTerminal_Printing", [](QWidget *main) { return TerminalFrame(main, 3); }},
};

} // namespace
