// The concrete plant: the order list and editor, the pump job list and editor, the
// price details of a pump job and the declarations of conformity (the list and a new
// declaration's deliveries), over a sample customer, site, pump, products, contract
// and deliveries of the station.
#include "tools/screens/Screens.h"

#include <QDateTime>
#include <QTableView>

#include "core/vykDb.h"
#include "core/vykDbUtils.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "stock/concrete/frmCompatibilityDeclaration.h"
#include "stock/concrete/frmOrder.h"
#include "stock/concrete/frmPompWork.h"
#include "stock/concrete/frmPriceDetailVelmok.h"
#include "stock/concrete/modVelmok.h"
#include "weighing/record/WeighingItem.h"

namespace {

// The concrete plant's windows are made over one set of linked records, stored in the station's
// database by samplePlant: customer, products, site, pump, contract and deliveries first, then an
// order, a pump job and a declaration that refer to them. The makers call samplePlant before
// building their window, and calls after the first just return the module. The ids 901 and 902 tie
// everything together, in the SQL, in the saved items and in the search fields of the last screen,
// so a changed id must be changed in all of them.
TWeightOpt *optionsOf(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    return m ? m->GetStationOptions() : nullptr;
}

// Runs the statements in list order within one transaction, so a row that others refer to has to
// stand before them. One query object serves them all and is prepared anew for each text.
void run(const QStringList &Statements)
{
    TDbTransaction t;
    InitTransaction(&t);
    RunDbOperation(&t, 0, [&] {
        TDbQuery q;
        for (const QString &s : Statements) {
            PrepareQuery(&q, &t, s);
            q.ExecSQL();
        }
        return 0;
    });
}

// The result is pasted into SQL text as a timestamp; year first and digits only, it does not
// depend on the language of the system.
QString stamp(const QDateTime &d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The sample records, made once per run.
TModuleVelmok *samplePlant(QWidget *main)
{
    TModuleVelmok *m = EnsureModuleVelmok(optionsOf(main));
    static bool made = false;
    if (made)
        return m;
    // Set before any work, so a failed attempt is not repeated. The contract, its price and the
    // deliveries use plain inserts, which a second pass would try to add again.
    made = true;
    const QDateTime now = QDateTime::currentDateTime();
    const QDate today = now.date();
    // The customer comes before the contract that names it, and the contract before its price
    // line.
    QStringList sql = {
        QStringLiteral("update or insert into KLIENCI (ID, KOD, NAZWA_FIRMY, ADRES, KOD_POCZTOWY, USUNIETY) values "
                       "(901, 'BUD', 'Budimex S.A.', 'ul. Prosta 1', '00-001 Warszawa', 0) matching (ID)"),
        QStringLiteral("update or insert into TAB_1 (ID, KOD, WARTOSC) values (901, 'BC25W8', 'Beton C25/30 W8') "
                       "matching (ID)"),
        QStringLiteral("update or insert into TAB_1 (ID, KOD, WARTOSC) values (902, 'BC30', 'Beton C30/37') "
                       "matching (ID)"),
        QStringLiteral("update or insert into TAB_2 (ID, KOD, WARTOSC) values (901, 'B1', 'Osiedle Zielone') "
                       "matching (ID)"),
        QStringLiteral("update or insert into TAB_5 (ID, KOD, WARTOSC) values (901, 'P36', 'Pompa 36 m') matching (ID)"),
        QStringLiteral("insert into VL_UMOWY (ID, NR_UMOWY, OPIS_UMOWY, ID_KLIENT, FORMA_PLATNOSCI) values "
                       "(901, 'UM/12/2026', 'Umowa roczna', 901, 1)"),
        QStringLiteral("insert into VL_UMOWY_CENY (ID, ID_UMOWY, LP, TYP_CENY, NAZWA, VAT_PROCENT, CENA_DOJAZD, "
                       "RYCZALT_CENA, RYCZALT_ILOSC, CZAS_ROZLADUNKU, CENA_POSTOJU, TYP_POSTOJU) values "
                       "(901, 901, 1, 100, 'Pompa 36 m', 23, 150, 900, 20, 3, 100, 1)"),
    };
    // Three deliveries counted from this time yesterday: number 1 enters an hour later and leaves
    // 25 minutes (1500 s) after that, with a net mass of 23500; number 2 has 24000 and the smaller
    // volume of 6.5; number 3 has 24500. The two stamps go into one arg call, which fills both
    // places at once.
    for (int n = 1; n <= 3; ++n)
        sql << QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, DATA_WJAZD, DATA_WYJAZD, NETTO, "
                              "ID_KLIENT, ID_TAB_1, ID_TAB_2, TYP_KWITU, ID_FIRMA_LICENCJA, OBJETOSC, USUNIETY) values "
                              "(gen_id(GEN_WAZENIA_ID, 1), 'WZ/%1/2026', 2, '%2', '%3', %4, 901, 901, 901, 1, %5, %6, 0)")
                   .arg(n)
                   .arg(stamp(now.addDays(-1).addSecs(n * 3600)), stamp(now.addDays(-1).addSecs(n * 3600 + 1500)))
                   .arg(23000 + n * 500)
                   .arg(m->Options() ? m->Options()->CmpId : 1)
                   .arg(n == 2 ? QStringLiteral("6.5") : QStringLiteral("8"));
    run(sql);

    // The order covers the whole of today, the same span the order editor's maker searches to find
    // it again.
    TOrderItem o;
    o.CustomerId = 901;
    o.SiteId = 901;
    o.DateFrom = QDateTime(today, QTime(0, 0));
    o.DateTo = QDateTime(today, QTime(23, 59, 59));
    for (auto [p, q] : {std::pair{901, 24}, {902, 12}}) {
        auto l = std::make_unique<TOrderProductItem>();
        l->ProductId = p;
        l->Ordered = q;
        o.Lines.push_back(std::move(l));
    }
    m->SaveOrder(o);
    TPompWorkItem j;
    j.PumpId = 901;
    j.CustomerId = 901;
    j.SiteId = 901;
    j.ArrivalTime = QDateTime(today, QTime(8, 0));
    j.DepartureTime = QDateTime(today, QTime(11, 30));
    // Equals the order's two lines together, 24 + 12.
    j.Quantity = 36;
    j.NetPrice = 1050;
    j.VatRate = 23;
    j.SentFlag = 1;
    m->SavePumpWork(j);
    TItemDeklZgodnosci d;
    // Starts yesterday and ends tonight because the deliveries, up to 3 hours 25 minutes past this
    // time yesterday, may fall on either side of midnight.
    d.DateFrom = QDateTime(today.addDays(-1), QTime(0, 0));
    d.DateTo = QDateTime(today, QTime(23, 59, 59));
    d.CustomerId = 901;
    // The stored declaration is for product 902, while the deliveries and the new declaration's
    // search use 901, which keeps the two apart.
    d.ProductId = 902;
    d.SiteId = 901;
    // On 10 January 2026 this gives "7/10/01/26/S"; the leading 7 repeats SeqNo.
    d.Number = QStringLiteral("7/%1/S").arg(today.toString(QStringLiteral("dd/MM/yy")));
    d.SeqNo = 7;
    d.Quantity = 16;
    d.WithDocNumbers = true;
    m->SaveDeclaration(d);
    return m;
}

QWidget *pumpPriceDetails(QWidget *main)
{
    TModuleVelmok *m = samplePlant(main);
    // Never freed: the program ends with them.
    static auto *weighing = new TWeighingItem(m->Options());
    static auto *sum = new TVlPriceSumItem;
    // The weighing is kept between calls, so it is filled once; without the test each call would
    // add another part.
    if (weighing->Parts.empty()) {
        weighing->AddPart();
        const QDate today = QDate::currentDate();
        weighing->CompanyId = m->Options() ? m->Options()->CmpId : 1;
        weighing->WeighingTypeId = 1;
        // Delphi time counts days, with the hour as a fraction: 8:00 ends in .333 and the 9:00
        // exit in .375.
        weighing->EntryDate = QDateTimeToDelphi(QDateTime(today, QTime(8, 0)));
        weighing->ExitDate = QDateTimeToDelphi(QDateTime(today, QTime(9, 0)));
        TWeighingSingleItem *part = weighing->GetFirstActivePart();
        part->CustomerId = 901;
        // Tables 2 and 5 hold the sample site and pump, both stored under 901.
        part->Tab(2).TabId = 901;
        part->Tab(5).TabId = 901;
        part->Volume = 10;
    }
    return new TFormPriceDetailVelmok(main, *weighing, 901, sum, QTime(0, 10));
}

} // namespace

static const TScreenAdd add{
    {"FormOrderList",
     [](QWidget *main) {
         samplePlant(main);
         return new TFormOrderList(main, optionsOf(main));
     }},
    {"FormOrder",
     [](QWidget *main) {
         TModuleVelmok *m = samplePlant(main);
         static TOrderItem order;
         // The id is looked up rather than assumed, since SaveOrder was given an order without
         // one. If today has no order, id is 0 and LoadOrder is called with that.
         m->SearchOrders(0, 0, QDateTime(QDate::currentDate(), QTime(0, 0)),
                         QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
         const int id = m->QZamowienia->Eof() ? 0 : m->QZamowienia->FieldByName(QStringLiteral("ID")).AsInteger();
         // Closed after the id has been read, as the field belongs to the open query.
         m->CloseOrders();
         m->LoadOrder(id, order);
         return new TFormOrder(main, &order, optionsOf(main));
     }},
    {"FormPompWorkList",
     [](QWidget *main) {
         samplePlant(main);
         return new TFormPompWorkList(main, optionsOf(main));
     }},
    {"FormPompWork",
     [](QWidget *main) {
         samplePlant(main);
         static TPompWorkItem job;
         return new TFormPompWork(main, &job, optionsOf(main));
     }},
    {"FormPriceDetailVelmok", pumpPriceDetails},
    {"FormCompatibilityDeclaration",
     [](QWidget *main) {
         samplePlant(main);
         auto *w = new TFormCompatibilityDeclaration(main, optionsOf(main), 1);
         w->actDokSearchExecute();
         return w;
     }},
    {"FormCompatibilityDeclarationNew",
     [](QWidget *main) {
         samplePlant(main);
         auto *w = new TFormCompatibilityDeclaration(main, optionsOf(main), 2);
         // The fields carry the id along with the visible text. They must be set before the search
         // below and match the customer, product and site of the sample deliveries, or the window
         // would not list them.
         concrete::SetTag(w->EdtCustomer, 901, QStringLiteral("Budimex S.A."));
         concrete::SetTag(w->edtProduct, 901, QStringLiteral("Beton C25/30 W8"));
         concrete::SetTag(w->edtTab2, 901, QStringLiteral("Osiedle Zielone"));
         w->actWeightSearchExecute();
         return w;
     }},
};
