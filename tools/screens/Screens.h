#pragma once
// The windows VykScreens renders. Each area of the station lists its own in a
// screens_<area>.cpp file here:
//     static const TScreenAdd add{{"FormName", [](QWidget *main) { return new TFormName(main); }}, ...};
// Main is the logged-in main window (a TFormMainVyk).
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <vector>

using TMake = std::function<QWidget *(QWidget *Main)>;
struct TScreen
{
    const char *Name;
    TMake Make;
};

// Every listed window, in the order the files added them.
std::vector<TScreen> &ScreenList();

struct TScreenAdd
{
    TScreenAdd(std::initializer_list<TScreen> Screens)
    {
        for (const TScreen &s : Screens)
            ScreenList().push_back(s);
    }
};
