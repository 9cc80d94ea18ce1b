// Where the cash slips and prices meet the program: the weighing list's "Utwórz KP",
// "Utwórz KW", "Lista KP/KW", "Zmień cenę dla ważenia" and "Lista cen dla ważeń", and
// the main menu's "Lista kwitów KP/KW..." and "Lista rabatów...", and the product
// editor's "Lista cen" (the invoice editor's is the contract prices', ContractRegistration).

#include <QApplication>

#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/windows/DictWindowHooks.h"
#include "invoices/cash/frmKpDetail.h"
#include "invoices/cash/frmKpList.h"
#include "invoices/cash/modKp.h"
#include "invoices/prices/frmDiscountList.h"
#include "invoices/model/uInvoice.h"
#include "invoices/prices/frmPriceEdit.h"
#include "invoices/prices/frmPriceList.h"
#include "invoices/prices/frmPriceExtList.h"
#include "shell/MainActions.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "weighlist/WeighListHooks.h"
#include "weighlist/modWeighList.h"

namespace {

// Opens the slip list for both the weighing list and the main menu. When a list is already open it
// is only raised and the answer is false, so the caller sees no accepted choice.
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

// Fills the shared tables of window openers by name. The functions capture nothing, so they can be
// called long after this one has returned; owner, options and open windows are looked at only at
// the moment of the call.
void RegisterCashWindows()
{
    WeighListDocumentWindows()[QStringLiteral("FormKpDetail")] = [](QWidget *Owner, TWeightOpt *Options,
                                                                    TWeighListDocumentCall &Call) {
        // One slip editor at a time: a second call is refused here before the module reads
        // anything.
        if (FormKpDetail)
            return false;
        // The slip is built in a local object that the editor changes in place. It has to live
        // until exec returns, which holds because the window is modal.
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
        // The id is read from the local slip and not from the window, because the editor deletes
        // itself on closing. 0 tells the caller that nothing was stored.
        Call.ResultId = ok ? kp.Id : 0;
        return ok;
    };
    WeighListDocumentWindows()[QStringLiteral("FormKpList")] = [](QWidget *Owner, TWeightOpt *Options,
                                                                  TWeighListDocumentCall &) {
        return openKpList(Owner, Options);
    };
    WeighListDocumentWindows()[QStringLiteral("FormPriceEdit")] = [](QWidget *Owner, TWeightOpt *Options,
                                                                     TWeighListDocumentCall &Call) {
        // The price editor works on the caller's price, so a call without one is refused.
        if (FormPriceEdit || !Call.Price)
            return false;
        auto *w = new TFormPriceEdit(Owner, Options, Call.Price, QString());
        return w->exec() == QDialog::Accepted;
    };
    WeighListDocumentWindows()[QStringLiteral("FormPriceExtList")] = [](QWidget *Owner, TWeightOpt *Options,
                                                                        TWeighListDocumentCall &) {
        // This list reads through the weighing list's module and cannot open before that module
        // exists.
        if (FormPriceExtList || !ModuleWeighList)
            return false;
        auto *w = new TFormPriceExtList(Owner, Options, ModuleWeighList);
        w->exec();
        // The answer is true once the list has been shown, however it was closed.
        return true;
    };
    // The product editor's "Lista cen": the product's price list to keep.
    DictWindowHooks().ProductPriceList = [](QWidget *Owner, TWeightOpt *Options, int ProductId, const QString &Name,
                                            int VatRate) {
        if (FormPriceList) {
            FormPriceList->raise();
            return;
        }
        // Only the id, name and VAT rate are filled in; the item is local and stays alive while
        // the modal list uses its address.
        TSimpleItem product;
        product.Id = ProductId;
        product.Name = Name;
        product.VatRate = VatRate;
        auto *w = new TFormPriceList(Owner, Options, &product, false);
        w->exec();
    };
    WindowRegistry().Register(QStringLiteral("AkcKpList"), [](QWidget *Owner) {
        // The menu passes no options, so they come from the main window, and are null when there
        // is no main window.
        openKpList(Owner, FormMainVyk ? FormMainVyk->GetStationOptions() : nullptr);
    });
    WindowRegistry().Register(QStringLiteral("AkcDiscountList"), [](QWidget *Owner) {
        // As with the slip list, an open window is brought forward instead of a second one being
        // made.
        if (FormDiscountList) {
            FormDiscountList->raise();
            return;
        }
        auto *w = new TFormDiscountList(Owner, FormMainVyk ? FormMainVyk->GetStationOptions() : nullptr);
        w->exec();
    });
}
