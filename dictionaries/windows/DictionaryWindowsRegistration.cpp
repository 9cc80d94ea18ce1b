// The main menu's dictionary actions: the customer list and the lists of tables one
// to eleven, each opened in browse mode over the station options of the main window.
#include <QPointer>

#include "core/vykTypes.h"
#include "dictionaries/frmProvinceGrid.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "dictionaries/cManagerDictionary.h"
#include "dictionaries/modTab.h"
#include "dictionaries/modTabOne.h"
#include "shell/MainActions.h"
#include "shell/MainWindowJoins.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"

namespace {

TWeightOpt *optionsOf(QWidget *Owner)
{
    auto *main = qobject_cast<TFormMainVyk *>(Owner);
    return main ? main->GetStationOptions() : (FormMainVyk ? FormMainVyk->GetStationOptions() : nullptr);
}

} // namespace

void RegisterDictionaryWindows()
{
    MainWindowJoins().LoadDictionaryCache = [](TWeightOpt *Options) {
        TManagerDictionary *m = TManagerDictionary::GetInstance();
        if (!m)
            return;
        if (Options)
            m->Options = Options;
        m->LoadItems();
    };
    // The products keep their price columns hidden, and the modules of tables two to
    // six that exist follow the new options.
    MainWindowJoins().AdaptDictionaryModules = [](TWeightOpt *Options) {
        if (ModuleTabOne)
            ModuleTabOne->HidePriceColumns();
        for (int tab = 2; tab <= 6; ++tab)
            if (TModuleTab *m = ModuleTab(tab))
                m->ApplyOptions(Options);
    };
    for (int n = 1; n <= TWeightOpt::DictionaryTableCount; ++n)
        WindowRegistry().Register(QStringLiteral("AkcTab%1").arg(n), [n](QWidget *Owner) {
            TWeightOpt *o = optionsOf(Owner);
            if (!o || FormTabGrid)
                return;
            (new TFormTabGrid(Owner, o, o->DictionaryTables[n - 1].get()))->exec();
        });
    // The provinces and their communities, to browse and keep (no choice to return).
    WindowRegistry().Register(QStringLiteral("AkcProvinceList"), [](QWidget *Owner) {
        if (FormProvinceGrid)
            return;
        TCommunity none;
        QPointer<TFormProvinceGrid> w = new TFormProvinceGrid(Owner, optionsOf(Owner), false, false, &none);
        w->exec();
        delete w.data();
    });
    WindowRegistry().Register(QStringLiteral("AkcTabCustomer"), [](QWidget *Owner) {
        TWeightOpt *o = optionsOf(Owner);
        if (!o || FormCustomerGrid)
            return;
        (new TFormCustomerGrid(Owner, o))->exec();
    });
}
