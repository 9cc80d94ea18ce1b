// The cash slips and prices: the KP and KW slip editors with sample lines, the slip
// line editor, the slip list over two stored slips, the weighing price editor, the
// list of weighings' own prices, a product's price list with its entry editor, and
// the discount list with its editor.
#include "tools/screens/Screens.h"

#include "core/ModuleDataBase.h"
#include "invoices/cash/frmKpDetail.h"
#include "invoices/cash/frmKpLine.h"
#include "invoices/cash/frmKpList.h"
#include "invoices/cash/modKp.h"
#include "invoices/model/uInvoice.h"
#include "invoices/prices/frmDiscountList.h"
#include "invoices/prices/frmPriceEdit.h"
#include "invoices/prices/frmPriceExtList.h"
#include "invoices/prices/frmPriceList.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "weighlist/modWeighList.h"

using namespace DecimalLiterals;

namespace {

// Cash slip, price and discount windows are built from sample values, most of them held in static
// objects whose addresses the editors receive and which must outlive the maker's call. The slip
// list is the exception that needs stored records: it saves one slip of each kind through the cash
// module before it opens. Two modules are shared by the whole program, so the makers fetch or
// create them before building a window that works with them.
TWeightOpt *optionsOf(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    return m ? m->GetStationOptions() : nullptr;
}

TItemKpLine sampleLine(const char *what, const TDecimal &net, int rate, int weighing = 0)
{
    TItemKpLine l;
    l.Description = QString::fromUtf8(what);
    l.Net = net;
    l.VatRate = rate;
    l.Gross = l.Net + TInvoice::RoundMoney(TDecimal(rate) * net * 0.01_d);
    l.Account = QStringLiteral("131-01");
    if (weighing > 0) {
        l.WeighingId = weighing;
        l.WeighingNumber = QStringLiteral("%1/2031").arg(weighing);
        l.UnitPrice = 50_d;
    }
    return l;
}

// A slip of the kind as the weighing list makes it: the station's enterprise, a
// builder, a weighing of sand and a transport.
TItemKpData *sampleSlip(int kind)
{
    // One slot for payments and one for the other kind, so making one slip does not overwrite the
    // other while a window still points to it.
    static TItemKpData slips[2];
    TItemKpData &k = slips[kind == kpPayment ? 1 : 0];
    // Lines are appended below, so a reused slip must be emptied first.
    k.Clear();
    k.Kind = kind;
    k.SellerId = 1;
    k.SellerText = QStringLiteral("Żwirownia Sp. z o.o.\n\rLeśna 5\n\r05-800 Pruszków\n\rNIP: 534-000-11-22");
    k.CustomerText = QStringLiteral("Budex S.A.\n\rPolna 1\n\r00-001 Warszawa\n\rNIP: 525-111-22-33");
    k.AddLine(sampleLine("PS Piasek płukany", 1050_d, 23, 12));
    k.AddLine(sampleLine("Transport", 150_d, 8));
    return &k;
}

QWidget *slipEditor(QWidget *main, int kind)
{
    TWeightOpt *o = optionsOf(main);
    // Switched on before the editor is built, and left on in the shared options for windows made
    // later.
    if (o)
        o->KpPrintNetAndVat = true;
    EnsureModuleKp(o);
    return new TFormKpDetail(main, o, sampleSlip(kind));
}

QWidget *slipList(QWidget *main)
{
    TWeightOpt *o = optionsOf(main);
    TModuleKp *kp = EnsureModuleKp(o);
    // Keeps the list at two sample slips however often the screen is made in one run. Without a
    // connected database it stays false, so a later call can still store them.
    static bool stored = false;
    if (!stored && ModuleDataBase && ModuleDataBase->ConnectionVykDB->Connected()) {
        stored = true;
        for (int kind : {kpReceipt, kpPayment}) {
            TItemKpData *k = sampleSlip(kind);
            // The number is fetched right before its slip is saved, so that the next request can
            // take this slip into account.
            k->Number = kp->GetNextKpNumber(kind);
            kp->SaveKp(*k);
            // The object is shared with the slip editors, so an id from the save must not stay in
            // it.
            k->Id = 0;
        }
    }
    auto *w = new TFormKpList(main, o);
    w->actKpSearchExecute();
    return w;
}

QWidget *lineEditor(QWidget *main)
{
    // Built on the first call alone, unlike the slips above: changes a window makes to it would
    // show in the next one.
    static TItemKpLine line = sampleLine("PS Piasek płukany", 1050_d, 23, 12);
    return new TFormKpLine(main, optionsOf(main), &line);
}

QWidget *priceEditor(QWidget *main)
{
    static TItemPrice price;
    price.Name = QStringLiteral("Piasek płukany");
    price.UnitPrice = 0.045_d;
    price.VatRate = 8;
    return new TFormPriceEdit(main, optionsOf(main), &price, QString());
}

QWidget *priceExceptions(QWidget *main)
{
    TWeightOpt *o = optionsOf(main);
    // The pointer is global, so a module that already exists is reused rather than replaced.
    if (!ModuleWeighList)
        ModuleWeighList = new TModuleWeighList(main, o);
    return new TFormPriceExtList(main, o, ModuleWeighList);
}

// Handed out by reference because the price list window takes the product's address.
TSimpleItem &sampleProduct()
{
    static TSimpleItem product;
    product.Id = 1;
    product.Name = QStringLiteral("Piasek płukany");
    product.VatRate = 23;
    return product;
}

QWidget *priceList(QWidget *main) { return new TFormPriceList(main, optionsOf(main), &sampleProduct(), false); }

QWidget *priceEntry(QWidget *main)
{
    // RefId 1 is the id of the sample product, and LimitFrom of 25000 agrees with the
    // description's 25 t; keep them in step.
    static TSimpleItem entry;
    entry.RefId = 1;
    entry.Name = QStringLiteral("Piasek płukany");
    entry.Price = 0.0125_d;
    entry.VatRate = 23;
    entry.LimitFrom = 25000;
    entry.LimitTo = 100000;
    entry.Description = QStringLiteral("Odbiór powyżej 25 t");
    return new TFormPriceLimitEdit(main, optionsOf(main), &entry);
}

QWidget *discountEditor(QWidget *main)
{
    // The names are filled in next to the ids because nothing here stores a customer 101 or a
    // product 1.
    static TInvoiceDiscount discount;
    discount.Customer.Id = 101;
    discount.Customer.Name = QStringLiteral("Budex S.A.");
    discount.Product.Id = 1;
    discount.Product.Name = QStringLiteral("Piasek płukany");
    discount.DiscountPct = 15;
    return new TFormDiscountEdit(main, optionsOf(main), &discount);
}

} // namespace

// A function that takes just the main window is listed directly; the two slip screens share one
// editor and need a lambda to pick the kind.
static const TScreenAdd add{
    {"FormKpDetail", [](QWidget *main) { return slipEditor(main, kpReceipt); }},
    {"FormKwDetail", [](QWidget *main) { return slipEditor(main, kpPayment); }},
    {"FormKpLine", lineEditor},
    {"FormKpList", slipList},
    {"FormPriceEdit", priceEditor},
    {"FormPriceExtList", priceExceptions},
    {"FormPriceList", priceList},
    {"FormPriceLimitEdit", priceEntry},
    {"FormDiscountList", [](QWidget *main) { return new TFormDiscountList(main, optionsOf(main)); }},
    {"FormDiscountEdit", discountEditor},
};
