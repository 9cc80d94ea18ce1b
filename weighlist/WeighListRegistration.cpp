// The weighing list's place in the main window: its menu command opens the list.
#include <QWidget>

#include "shell/MainActions.h"
#include "shell/Maintenance.h"
#include "shell/frmMainVyk.h"
#include "weighlist/frmWeighList.h"
#include "weighlist/modWeighList.h"

void RegisterWeighListWindows()
{
    // The main window's "Raport dzienny" and its export timer write the list's workbook.
    DailyWorkbookExporter() = ExportDailyWorkbook;
    WindowRegistry().Register(QStringLiteral("AkcWeighList"), [](QWidget *Owner) {
        TWeightOpt *options = FormMainVyk ? FormMainVyk->GetStationOptions() : nullptr;
        // The list's data module lives as long as the main window.
        if (!ModuleWeighList && Owner)
            ModuleWeighList = new TModuleWeighList(Owner, options);
        OpenWeighListWindow(Owner, false, options);
    });
}
