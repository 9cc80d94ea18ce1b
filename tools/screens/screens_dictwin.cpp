// The dictionary list window and the record editors of tables two to eleven.
#include "Screens.h"

#include "dictionaries/windows/frmTabAddOrEdit.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"

namespace {

// Registers dictionary lists and record editors by table number. The grid and editor factories
// return a builder for one table, which looks up the options and the table only when it is called
// with the main window.
TWeightOpt *opt(QWidget *main) { return static_cast<TFormMainVyk *>(main)->GetStationOptions(); }
// Table numbers start at 1 and the array at 0, so tab 7 reads DictionaryTables[6].
TCnfTable *table(QWidget *main, int tab) { return opt(main)->DictionaryTables[tab - 1].get(); }

TMake grid(int tab)
{
    // The number is captured by value, because grid has returned long before the builder runs.
    return [tab](QWidget *main) { return new TFormTabGrid(main, opt(main), table(main, tab)); };
}
TMake editor(int tab)
{
    return [tab](QWidget *main) { return TFormTabAddOrEdit::CreateForAdd(main, opt(main), table(main, tab)); };
}

} // namespace

static const TScreenAdd add{
    {"FormTabGrid_Tab1", grid(1)},
    {"FormTabGrid_Tab2", grid(2)},
    {"FormTabGrid_Tab6", grid(6)},
    {"FormTabGrid_Tab8", grid(8)},
    {"FormTabGrid_Chooser", [](QWidget *main) {
         // Static because the chooser is given its address and outlives this call.
         static QList<TSimpleItem> result;
         return TFormTabGrid::CreateForFilter(main, opt(main), table(main, 7), &result, nullptr);
     }},
    {"FormTabTwoAddOrEdit", editor(2)},
    {"FormTabThreeAddOrEdit", editor(3)},
    {"FormTabFourAddOrEdit", editor(4)},
    {"FormTabFiveAddOrEdit", editor(5)},
    {"FormTabSixAddOrEdit", editor(6)},
    {"FormTabSevenAddOrEdit", editor(7)},
    {"FormTabEightAddOrEdit", editor(8)},
};
