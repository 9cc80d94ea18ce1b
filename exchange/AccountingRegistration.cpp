// The data exchange's links to accounting systems and other branches, registered
// with the station when the program starts: the dictionary import of the grids, the
// export for another branch and the import from one, the backup service behind the
// restore of the data as they were before the last branch import, and the Subiekt
// actions of the weighing window.
#include <QPointer>

#include "dictionaries/windows/DictWindowHooks.h"
#include "exchange/DictionaryImport.h"
#include "exchange/frmExportOuter.h"
#include "exchange/frmImportOuter.h"
#include "exchange/vykBackupRestore.h"
#include "exchange/vykSubiektActions.h"
#include "shell/MainActions.h"
#include "shell/Maintenance.h"
#include "shell/frmMainVyk.h"
#include "weighing/window/frmDoubleWeight.h"

namespace {

TWeightOpt *stationOptions() { return FormMainVyk ? FormMainVyk->GetStationOptions() : nullptr; }

} // namespace

void RegisterAccountingLinks()
{
    DictWindowHooks().ImportDictionary = [](QWidget *Owner, const TDictImportRequest &Request) {
        TDictionaryImport import;
        return import.Run(Owner, Request);
    };
    WindowRegistry().Register(QStringLiteral("actExportOuter"), [](QWidget *Owner) {
        if (!FormExportOuter)
            new TFormExportOuter(Owner, stationOptions());
        QPointer<TFormExportOuter> w = FormExportOuter;
        w->exec();
    });
    WindowRegistry().Register(QStringLiteral("actImportOuter"), [](QWidget *Owner) {
        if (!FormImportOuter)
            new TFormImportOuter(Owner, stationOptions());
        QPointer<TFormImportOuter> w = FormImportOuter;
        w->exec();
    });
    DoubleWeightFrames().AddLinkActions = AddSubiektActions;
    DatabaseRestorer() = [](const TRestoreDbSettings &Settings, const QString &Archive, QString &Error) {
        TVykBackupRestore service;
        service.IsLocal = Settings.Local;
        service.ServerName = Settings.Server;
        service.DatabaseName = Settings.DatabasePath;
        service.UserName = Settings.User;
        service.Password = Settings.Password;
        const bool ok = service.Restore(Archive, true);
        Error = service.LastError;
        return ok;
    };
}
