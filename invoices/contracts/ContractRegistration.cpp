// Where the contracts meet the program: the main menu's "Umowy / decyzje..." and the
// invoice editor's "Lista cen" (the contract prices of the line's customer and product).
#include "invoices/contracts/frmContractList.h"
#include "invoices/contracts/frmContractPriceList.h"
#include "invoices/invoice/InvoiceHooks.h"
#include "invoices/model/uInvoice.h"
#include "shell/MainActions.h"
#include "shell/frmMainVyk.h"

void RegisterContractWindows()
{
    WindowRegistry().Register(QStringLiteral("AkcContractList"), [](QWidget *Owner) {
        if (FormContractList) {
            FormContractList->raise();
            return;
        }
        auto *w = new TFormContractList(Owner, FormMainVyk ? FormMainVyk->GetStationOptions() : nullptr);
        w->exec();
    });
    InvoicePricePicker() = [](QWidget *Owner, TWeightOpt *Options, TInvoiceLine &Line, int Currency) {
        if (FormContractPriceList)
            return false;
        auto *w = new TFormContractPriceList(Owner, Options, Currency, &Line);
        return w->exec() == QDialog::Accepted;
    };
}
