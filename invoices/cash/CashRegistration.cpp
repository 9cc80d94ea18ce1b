// Where the cash slips meet the program: the weighing list's "Utwórz KP", "Utwórz KW"
// and "Lista KP/KW", and the main menu's "Lista kwitów KP/KW...".

#include <QApplication>

#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "invoices/cash/frmKpDetail.h"
#include "invoices/cash/frmKpList.h"
#include "invoices/cash/modKp.h"
#include "shell/MainActions.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "weighlist/WeighListHooks.h"

namespace {

bool openKpList(QWidget *Owner, TWeightOpt *Options)
{
    if (FormKpList) {
        FormKpList->raise();
        return false;
    }
    auto *w = new TFormKpList(Owner, Options);
    return w->exec() == QDialog::Accepted;
}

} // namespace

void RegisterCashWindows()
{
    WeighListDocumentWindows()[QStringLiteral("FormKpDetail")] = [](QWidget *Owner, TWeightOpt *Options,
                                                                    TWeighListDocumentCall &Call) {
        if (FormKpDetail)
            return false;
        TModuleKp *module = EnsureModuleKp(Options);
        TItemKpData kp;
        if (!module->FillFromWeighings(Call.Kind, Options ? Options->LastInvoiceCurrency : 0, Call.Ids, kp)) {
            // A slip read only in part is not offered for saving.
            ShowWarning(QString(strtxtKpDbRefused).replace(QStringLiteral("%s"), module->LastError),
                        QApplication::applicationName());
            return false;
        }
        auto *w = new TFormKpDetail(Owner, Options, &kp);
        const bool ok = w->exec() == QDialog::Accepted;
        Call.ResultId = ok ? kp.Id : 0;
        return ok;
    };
    WeighListDocumentWindows()[QStringLiteral("FormKpList")] = [](QWidget *Owner, TWeightOpt *Options,
                                                                  TWeighListDocumentCall &) {
        return openKpList(Owner, Options);
    };
    WindowRegistry().Register(QStringLiteral("AkcKpList"), [](QWidget *Owner) {
        openKpList(Owner, FormMainVyk ? FormMainVyk->GetStationOptions() : nullptr);
    });
}
