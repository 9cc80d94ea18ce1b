// The edit window of a stored weighing with its side panel (the dirt page), as a
// station with the dirt list shows it.
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "tools/screens/Screens.h"
#include "weighlist/frmWeighListEdit.h"
#include "weighlist/modWeighList.h"

namespace {

const TScreenAdd add{
    {"FormWeightListEditSidePanel",
     [](QWidget *main) -> QWidget * {
         TWeightOpt *options = static_cast<TFormMainVyk *>(main)->GetStationOptions();
         if (!ModuleWeighList)
             ModuleWeighList = new TModuleWeighList(main, options);
         const bool dirt = options->ElemDirtActive;
         options->ElemDirtActive = true;
         auto *form = new TFormWeightListEdit(main, false, options, 5, ModuleWeighList);
         options->ElemDirtActive = dirt;
         return form;
     }},
};

} // namespace
