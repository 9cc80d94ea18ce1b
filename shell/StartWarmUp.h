#pragma once
// What Qt makes once per process and the main window needs while it is being built:
// the font database (the system's font configuration read and every font listed,
// wanted by the first text measured) and the image format plugins (loaded when the
// format of an image is first probed, as the menu bar's icons do). TStartWarmUp has
// both made on a thread of its own, beside the texts and the window's making. Qt's
// own locks guard both: whichever thread comes first makes them and the other waits
// for it, so nothing is made twice and nothing the window shows changes. The object
// waits for its thread when it goes, before the application object does.
//
// The longest part of the font database is the system's font configuration reading
// its files and caches; BeginFontConfigBeside has that read on a thread of its own
// from the start of main, before the application object exists, and the warm-up
// waits for it before it asks for the fonts. Once the fonts are listed the warm-up
// draws the splash picture too (TFormStartInfo::DrawSplashPictureBeside), on one more
// thread beside the loading of the image plugins.
#include <thread>

class TStartWarmUp
{
public:
    // Nothing when the font configuration library is not loaded with Qt.
    static void BeginFontConfigBeside();

    TStartWarmUp();
    ~TStartWarmUp();
    TStartWarmUp(const TStartWarmUp &) = delete;
    TStartWarmUp &operator=(const TStartWarmUp &) = delete;

private:
    std::thread m_thread;
};
