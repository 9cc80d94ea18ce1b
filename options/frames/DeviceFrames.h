#pragma once
// The per-device frames of the settings window: each shows one device object
// of the station options on its host (a tab or panel of the window's pages,
// found by name) and saves its own section through the window's frame saves.
// The window calls AttachDeviceFrames once, after its pages are filled.

class TFormOptions;
class TWeightOpt;

void AttachDeviceFrames(TFormOptions &Form, TWeightOpt *Options);
