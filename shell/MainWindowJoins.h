#pragma once
// What the main window's start and close steps ask of the later subsystems: the
// unattended-weighing window, the weighing list, the dictionary modules. Each
// subsystem fills its joins in its registration; the station logs an empty one
// at start.
#include "core/vykStationSlot.h"

#include <functional>

class TWeightOpt;

struct TMainWindowJoins
{
    // Closes and frees the unattended-weighing window when it is open (before the
    // exit question, and before the main window's own objects go).
    TStationSlot<std::function<void()>> CloseAutomatWindow{"MainWindowJoins.CloseAutomatWindow"};
    // Closes and frees the weighing list window when it is open.
    TStationSlot<std::function<void()>> CloseWeighList{"MainWindowJoins.CloseWeighList"};
    // The stored first weighings still waiting for their second weighing.
    TStationSlot<std::function<int(TWeightOpt *)>> CountOpenFirstWeighings{"MainWindowJoins.CountOpenFirstWeighings"};
    // Fills the dictionary cache of the station.
    TStationSlot<std::function<void(TWeightOpt *)>> LoadDictionaryCache{"MainWindowJoins.LoadDictionaryCache"};
    // After the options dialog: the dictionary modules that exist follow the new
    // column labels and visibility.
    TStationSlot<std::function<void(TWeightOpt *)>> AdaptDictionaryModules{"MainWindowJoins.AdaptDictionaryModules"};
    // The list of vehicles in transit is open (it works beside the main window, for
    // the user logged in when it opened).
    TStationSlot<std::function<bool()>> TransitListOpen{"MainWindowJoins.TransitListOpen"};
    // Frees the receipt printing, which holds the options object, before the options go.
    TStationSlot<std::function<void()>> FreeReceiptPrinting{"MainWindowJoins.FreeReceiptPrinting"};
};

TMainWindowJoins &MainWindowJoins();
