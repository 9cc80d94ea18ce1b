#pragma once
// What Qt makes once per process and the main window needs while it is being built:
// the font database (the system's font configuration read and every font listed,
// wanted by the first text measured) and the image format plugins (loaded when the
// format of an image is first probed, as the menu bar's icons do). TStartWarmUp has
// both made on a thread of its own, beside the texts and the window's making. Qt's
// own locks guard both: whichever thread comes first makes them and the other waits
// for it, so nothing is made twice and nothing the window shows changes. The object
// waits for its thread when it goes, before the application object does.
#include <thread>

class TStartWarmUp
{
public:
    TStartWarmUp();
    ~TStartWarmUp();
    TStartWarmUp(const TStartWarmUp &) = delete;
    TStartWarmUp &operator=(const TStartWarmUp &) = delete;

private:
    std::thread m_thread;
};
