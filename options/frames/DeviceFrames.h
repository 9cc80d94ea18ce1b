#pragma once
// The per-device frames of the settings window: each shows one device object
// of the station options and saves its own section. The window calls
// AttachDeviceFrames once when its pages are built and SaveDeviceFrames from
// its save; the frames find their tabs by name on the window's pages (or add
// them where a page has none yet).

class QWidget;
class TConfig;
class TWeightOpt;

void AttachDeviceFrames(QWidget *Form, TWeightOpt *Options);
void SaveDeviceFrames(QWidget *Form, TConfig &Config);
