// The contract windows: the editor of a contract with a customer and of a waste
// decision (with a joint limit), the line editor, the list, the report window, the
// contract picker and the price list of an invoice line, over sample agreements held in
// memory.
#include "tools/screens/Screens.h"

#include "invoices/contracts/frmContract.h"
#include "invoices/contracts/frmContractLine.h"
#include "invoices/contracts/frmContractList.h"
#include "invoices/contracts/frmContractPriceList.h"
#include "invoices/contracts/frmContractReport.h"
#include "invoices/contracts/frmContracts.h"
#include "invoices/contracts/modContract.h"
#include "invoices/model/uInvoice.h"
#include "shell/frmMainVyk.h"

using namespace DecimalLiterals;

namespace {

// Registers sample contract windows by name, each paired with a builder that takes the main window
// and returns a new one. Most builders fetch the station options through optionsOf, which gives
// null when the main window is not a TFormMainVyk. The editors, the picker and the price list
// receive addresses of function-local statics, so those pointers stay valid after the builder has
// returned and edits carry over between openings.
TWeightOpt *optionsOf(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    return m ? m->GetStationOptions() : nullptr;
}

// Price 0.085 and VAT 8 are the same for every sample line; only product, limit and limit type
// vary. Names pass through fromUtf8, so Polish letters in the literals survive.
TContractLineItem sampleLine(int product, const char *code, const char *name, const TDecimal &limit, int type)
{
    TContractLineItem l;
    l.ProductId = product;
    l.ProductCode = QString::fromUtf8(code);
    l.ProductName = QString::fromUtf8(name);
    l.LimitTo = limit;
    l.LimitType = type;
    l.UnitPrice = 0.085_d;
    l.Vat = 8;
    return l;
}

// The windows edit these in place; they live as long as the program.
TContractItem &sampleContract()
{
    static TContractItem c;
    // An empty group list marks the sample as not filled yet. Once a group exists, later calls
    // return the object as it stands, with whatever a window changed in it.
    if (c.Groups.empty()) {
        c.Number = QStringLiteral("U/12/2024");
        c.DateFrom = QDateTimeToDelphi(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        c.CustomerId = 101;
        c.CustomerName = QStringLiteral("Budex S.A.");
        c.CustomerAddress = QStringLiteral("Polna 1");
        c.CustomerPostTown = QStringLiteral("00-001 Warszawa");
        c.PaymentForm = 1;
        c.PaymentDays = 14;
        // The two lines show both cases: a limit of 500000 with type 1, and a limit of 0 with type
        // 0.
        c.GetOpenGroup()->AddLine(sampleLine(201, "17 01 01", "Odpady betonu", 500000_d, 1));
        c.GetOpenGroup()->AddLine(sampleLine(202, "17 01 07", "Zmieszane odpady betonu", 0_d, 0));
    }
    return c;
}

TContractItem &sampleDecision()
{
    static TContractItem d;
    if (d.Groups.empty()) {
        d.ContractType = ctDecision;
        d.Number = QStringLiteral("OŚ.6233.7.2024");
        d.DateFrom = QDateTimeToDelphi(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        // The last day is built at midnight and then passed through ContractDayEnd, while the
        // start date stays at 00:00.
        d.DateTo = ContractDayEnd(QDateTimeToDelphi(QDateTime(QDate(2033, 12, 31), QTime(0, 0))));
        d.Limit = 20000000_d;
        d.LimitType = 2;
        d.IsOd = true;
        d.GetOpenGroup()->AddLine(sampleLine(201, "17 01 01", "Odpady betonu", 8000000_d, 2));
        TContractLineGroup *g = d.AddGroup();
        g->SetLimit(5000000_d);
        g->SetLimitType(2);
        g->AddLine(sampleLine(202, "17 01 02", "Gruz ceglany", 0_d, 2));
        g->AddLine(sampleLine(203, "17 01 07", "Zmieszane odpady z betonu", 0_d, 2));
    }
    return d;
}

QWidget *lineEditor(QWidget *main)
{
    // Initialised on the first call only, so a second opening shows the line as the previous
    // window left it.
    static TContractLineItem line = sampleLine(201, "17 01 01", "Odpady betonu", 500000_d, 1);
    return new TFormContractLine(main, &line, false, false, optionsOf(main));
}

QWidget *priceList(QWidget *main)
{
    static TInvoiceLine line;
    // Set again at each opening, unlike the samples above; 201 and 101 are the product and
    // customer of sampleContract.
    line.ProductId = 201;
    line.CustomerId = 101;
    return new TFormContractPriceList(main, optionsOf(main), 0, &line);
}

QWidget *picker(QWidget *main)
{
    static TSimpleItem item;
    return new TFormContracts(main, &item, optionsOf(main));
}

} // namespace

// Built during static initialisation, before any window exists, so the entries hold only functions
// and each window is made when its function is called.
static const TScreenAdd add{
    {"FormContract", [](QWidget *main) { return new TFormContract(main, optionsOf(main), &sampleContract()); }},
    {"FormContractDecision", [](QWidget *main) { return new TFormContract(main, optionsOf(main), &sampleDecision()); }},
    {"FormContractLine", lineEditor},
    {"FormContractList", [](QWidget *main) { return new TFormContractList(main, optionsOf(main)); }},
    {"FormContractReport", [](QWidget *main) { return new TFormContractReport(main, true, optionsOf(main)); }},
    {"FormContracts", picker},
    {"FormContractPriceList", priceList},
};
