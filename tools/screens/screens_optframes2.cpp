// The camera frames (analogue, IP), the snapshot and plate-recognition frames,
// the scales list and its editor, the indicator set-up viewer (an R420 over TCP,
// the WE2110 ScalexCC listing), the access-reader frames, the load-parameter
// frames and a grain analyser frame of the settings window.
#include <QHBoxLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "devices/cGrainManager.h"
#include "devices/vykDadeCard.h"
#include "options/frames/FormScales.h"
#include "options/frames/FrameGrainOpt.h"
#include "options/frames/FrameLoadParams.h"
#include "options/frames/FrameRogerParams.h"
#include "options/frames/FrameVideoCnf.h"
#include "tools/screens/Screens.h"

namespace {

// Registers frames of the settings window, each placed in a top-level host window, along with a
// few complete forms. Host makes that window, names it and gives it the layout, so builders can
// add frames through host->layout() straight away. Reader and grain frames work on static items
// because they are given their addresses; the other frames need only an index or nothing beyond
// the host.
QWidget *Host(QWidget *main, const char *name, QBoxLayout *layout)
{
    auto *host = new QWidget(main, Qt::Window);
    host->setObjectName(QString::fromLatin1(name));
    host->setLayout(layout);
    return host;
}

QWidget *Readers(QWidget *main)
{
    auto *host = Host(main, "FrameOptRogerParamsHost", new QVBoxLayout);
    // Replaces the name just given by Host, so this window is found as FormOptions.
    host->setObjectName(QStringLiteral("FormOptions"));
    // One item per reader, numbered 0 to 3; static, as the frames hold on to their item beyond
    // this call.
    static TRogerParamItem items[] = {TRogerParamItem(0), TRogerParamItem(1), TRogerParamItem(2), TRogerParamItem(3)};
    items[0].Active = true;
    items[1].Active = true;
    items[1].DeviceType = 2;
    items[1].Type = 1;
    // Taken by reference, so &i is the address of the array element and not of a loop copy.
    for (TRogerParamItem &i : items) {
        auto *f = new TFrameOptRogerParams(host, &i);
        f->LoadFromItem();
        host->layout()->addWidget(f);
    }
    host->resize(520, 200);
    return host;
}

QWidget *LoadFrames(QWidget *main)
{
    auto *host = Host(main, "FrameLoad_ParamsHost", new QHBoxLayout);
    // One frame for each index from 0 to 4, side by side in the horizontal layout.
    for (int i = 0; i < 5; ++i)
        host->layout()->addWidget(new TFrameLoad_Params(host, i));
    host->resize(900, 200);
    return host;
}

QWidget *Grain(QWidget *main)
{
    auto *host = Host(main, "FrameGrainOptHost", new QVBoxLayout);
    // Constructed once, but the fields below are written again at each opening, before SetItem
    // hands the item to the frame.
    static TGrainOptItem item(1);
    item.Name = QStringLiteral("AGRO-SCAN hala 1");
    item.IsActive = true;
    item.Kind = 1;
    item.FsaIp = QStringLiteral("192.168.1.20");
    item.FsaPort = QStringLiteral("3333");
    auto *f = new TFrameGrainOpt(host);
    f->SetItem(&item);
    host->layout()->addWidget(f);
    host->resize(480, 260);
    return host;
}

QWidget *Camera(QWidget *main, bool ip)
{
    auto *host = Host(main, ip ? "FrameVideoCnfIpHost" : "FrameVideoCnfHost", new QVBoxLayout);
    auto *f = new TFrameVideoCnf(host, QStringLiteral("FrameVideoCnf1"), host, 0);
    (ip ? f->RBtnIPCamera : f->RBtnAnalogCamera)->setChecked(true);
    // The address is filled in only for the IP variant; the analogue one keeps the frame's own
    // text.
    if (ip)
        f->EdtUrl->setText(QStringLiteral("rtsp://192.168.1.64/Streaming/Channels/101"));
    host->resize(460, 520);
    return host;
}

QWidget *Snapshots(QWidget *main)
{
    auto *host = Host(main, "FrameCamSaveHost", new QVBoxLayout);
    for (int n = 0; n < 5; ++n) {
        auto *f = new TFrameCamSave(host, n);
        // Each frame ticks the camera of its own index, so frame 2 has Cameras[2] ticked and the
        // five frames show five different choices.
        f->Cameras[size_t(n)]->setChecked(true);
        host->layout()->addWidget(f);
    }
    host->resize(640, 320);
    return host;
}

// Entries with a longer body state QWidget * as return type, since a lambda returning host or a
// form would otherwise deduce its own pointer type.
const TScreenAdd add{
    {"FrameVideoCnf", [](QWidget *main) { return Camera(main, false); }},
    {"FrameVideoCnf_IP", [](QWidget *main) { return Camera(main, true); }},
    {"FrameCamSave", Snapshots},
    {"FrameOprAnpr", [](QWidget *main) -> QWidget * {
         auto *host = Host(main, "FrameOprAnprHost", new QVBoxLayout);
         host->layout()->addWidget(new TFrameOprAnpr(host));
         host->resize(560, 640);
         return host;
     }},
    {"FormScales", [](QWidget *main) -> QWidget * {
         // The form needs a line edit to work with; this hidden one is a child of the main window,
         // which frees it.
         auto *edit = new QLineEdit(main);
         edit->hide();
         return new TFormScales(main, 1, edit);
     }},
    {"FormScaleAddOrEdit", [](QWidget *main) -> QWidget * {
         return new TFormScaleAddOrEdit(main, 1, QStringLiteral("Bocznica"), 4);
     }},
    {"FormShowR420Conf", [](QWidget *main) -> QWidget * { return new TFormShowR420Conf(main, 1, true); }},
    {"FormShowR420Conf_WE2110", [](QWidget *main) -> QWidget * { return new TFormShowR420Conf(main, 35, false); }},
    {"FrameOptRogerParams", Readers},
    {"FrameLoad_Params", LoadFrames},
    {"FrameGrainOpt", Grain},
};

} // namespace
