// The weighing list's place in the main window: its menu command opens the list.
#include <QWidget>

#include "shell/MainActions.h"
#include "shell/MainWindowJoins.h"
#include "shell/Maintenance.h"
#include "shell/frmMainVyk.h"
#include "weighing/sidewin/frmTranzyt.h"
#include "weighing/window/frmDoubleWeight.h"
#include "weighlist/frmWeighList.h"
#include "weighlist/frmWeighListEdit.h"
#include "weighlist/modWeighList.h"

namespace {

TWeightOpt *stationOptions() { return FormMainVyk ? FormMainVyk->GetStationOptions() : nullptr; }

// The list's data module of the main window, made on first use (it lives as long as
// the main window); none without a main window.
TModuleWeighList *stationModule(QWidget *Owner)
{
    if (!ModuleWeighList) {
        QWidget *owner = FormMainVyk ? static_cast<QWidget *>(FormMainVyk) : Owner;
        if (owner)
            ModuleWeighList = new TModuleWeighList(owner, stationOptions());
    }
    return ModuleWeighList;
}

} // namespace

void RegisterWeighListWindows()
{
    MainWindowJoins().CloseWeighList = [] {
        if (!FormWeighList)
            return;
        FormWeighList->close(); // its columns and filters are kept as on any close
        delete FormWeighList;
    };
    // The stored first weighings still open, from the list's own count.
    MainWindowJoins().CountOpenFirstWeighings = [](TWeightOpt *Options) {
        if (TModuleWeighList *m = stationModule(nullptr))
            return m->CountOpenFirstWeighings();
        TModuleWeighList own(nullptr, Options ? Options : stationOptions());
        return own.CountOpenFirstWeighings();
    };
    // The main window's "Raport dzienny" and its export timer write the list's workbook.
    DailyWorkbookExporter() = ExportDailyWorkbook;
    // The transit window edits a stored weighing in the list's editor and asks the
    // list's module whether a weighing is booked.
    TransitHooks().EditWeighing = [](QWidget *Owner, int WeighingId, bool) {
        return EditStoredWeighing(Owner, WeighingId, stationOptions(), stationModule(Owner));
    };
    TransitHooks().GetBookingId = [](int WeighingId) {
        TModuleWeighList *m = stationModule(nullptr);
        if (m)
            return m->GetBookingId(WeighingId);
        TModuleWeighList own(nullptr, stationOptions());
        return own.GetBookingId(WeighingId);
    };
    WindowRegistry().Register(QStringLiteral("AkcWeighList"), [](QWidget *Owner) {
        TWeightOpt *options = FormMainVyk ? FormMainVyk->GetStationOptions() : nullptr;
        // The list's data module lives as long as the main window.
        if (!ModuleWeighList && Owner)
            ModuleWeighList = new TModuleWeighList(Owner, options);
        // Beside the weighing window the list offers the mass update the station allows.
        const bool massUpdate = qobject_cast<TFormDoubleWeight *>(Owner) && options && options->IsMassUpdating;
        OpenWeighListWindow(Owner, massUpdate, options);
    });
}
