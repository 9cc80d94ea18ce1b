// The environmental-fee windows: a statement with one part of each kind, the part
// windows and their line editors, the fee-rate list and its editor, and the register
// of cited documents, over the sample station's empty database.
#include "tools/screens/Screens.h"

#include "shell/frmMainVyk.h"
#include "waste/frmBoilerSpr.h"
#include "waste/frmDustGasSpr.h"
#include "waste/frmEnvPaymentSpr.h"
#include "waste/frmEnvPriceList.h"
#include "waste/frmStoredSpr.h"
#include "waste/frmTransportSpr.h"
#include "waste/frmWasteSprDokList.h"

using namespace DecimalLiterals;

namespace {

TWeightOpt *optionsOf(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    return m ? m->GetStationOptions() : nullptr;
}

// What the windows show; they keep references to it while open.
struct TSample
{
    TSample()
    {
        TWasteSprStored st;
        st.PlaceName = QStringLiteral("Składowisko odpadów w Lipnie");
        st.PlaceAddress = QStringLiteral("ul. Polna 12, 87-600 Lipno");
        st.PlaceCommunity = QStringLiteral("Lipno");
        st.PlaceDistrict = QStringLiteral("lipnowski");
        TWasteSprStoredDok d;
        d.DocType = 1;
        d.DocText = QStringLiteral("Decyzja nr OŚ.6233.1.2020");
        d.DateFrom = QDate(2020, 3, 1);
        st.DocList.push_back(d);
        d.DocType = 2;
        d.DocText = QStringLiteral("Zezwolenie nr 7/2021");
        d.DateTo = QDate(2031, 12, 31);
        st.DocList.push_back(d);
        Prod.ProductId = 1;
        Prod.WasteCode = QStringLiteral("17 01 01");
        Prod.Name = QStringLiteral("Odpady betonu oraz gruz betonowy z rozbiórek i remontów");
        Prod.Mass = 12345_d;
        Prod.FactorIk = 1_d;
        Prod.UnitFee = 20.55_d;
        st.ProdList.push_back(Prod);
        Statement.StoredList.push_back(st);
        Source.Address = QStringLiteral("Hala produkcyjna nr 2");
        Source.InstallationKind = QStringLiteral("Kocioł parowy");
        Source.PowerMW = 1.2_d;
        Source.DocText = QStringLiteral("Pozwolenie na wprowadzanie gazów i pyłów do powietrza");
        Dust.Material = QStringLiteral("Pył PM10");
        Dust.EmissionAmount = 125.5_d;
        Dust.UnitRate = 0.35_d;
        Fuel.FuelName = QStringLiteral("Węgiel kamienny");
        Fuel.FuelUsed = 45.2_d;
        TWasteSprDustGas g;
        g.Place1 = {QStringLiteral("ul. Fabryczna 3"), QStringLiteral("Lipno"), QStringLiteral("lipnowski")};
        g.SourceList = {Source};
        g.DustList = {Dust};
        g.FuelList = {Fuel};
        Statement.DustGasList.push_back(g);
        TWasteSprBoiler b;
        b.Community = QStringLiteral("Lipno");
        b.FillDefaultLines();
        b.LineList[14].BoilerNbr = 1;
        b.LineList[14].FuelUsed = 25000_d;
        b.LineList[14].UnitRate = 2970.4_d;
        b.LineList[14].PaymentType = TWasteSprBoilerLine::RatePerMillionM3;
        Statement.BoilerList.push_back(b);
        TWasteSprTransport t;
        t.FillDefaultLines();
        t.LineList[112].FuelUsed = 12.5_d;
        t.LineList[112].UnitRate = 24.74_d;
        Statement.TransportList.push_back(t);
        Statement.SetYear(2024);
        Price.Year = 2024;
        Price.ProductCode = QStringLiteral("17 01 01");
        Price.ProductName = Prod.Name;
        Price.RateWithoutHydration = 24.1_d;
        Price.RateAfterHydration = 20.55_d;
        Doc.DocText = QStringLiteral("Decyzja nr OŚ.6233.1.2020");
        Doc.DateFrom = QDate(2020, 3, 1);
    }
    TWasteSprEnvPayment Statement;
    TWasteSprStoredProd Prod;
    TWasteSprDustGasSource Source;
    TWasteSprDustGasDust Dust;
    TWasteSprDustGasFuel Fuel;
    TWasteEnvPrice Price;
    TWasteSprStoredDok Doc;
};

TSample &Sample()
{
    static TSample s;
    return s;
}

const TScreenAdd add{
    {"FormEnvPaymentSpr",
     [](QWidget *main) -> QWidget * { return new TFormEnvPaymentSpr(main, Sample().Statement, optionsOf(main)); }},
    {"FormStoredSpr",
     [](QWidget *main) -> QWidget * { return new TFormStoredSpr(main, Sample().Statement.StoredList[0], optionsOf(main)); }},
    {"FormWasteSprProdLine",
     [](QWidget *main) -> QWidget * { return new TFormWasteSprProdLine(main, Sample().Prod, optionsOf(main)); }},
    {"FormDustGasSpr",
     [](QWidget *main) -> QWidget * {
         return new TFormDustGasSpr(main, Sample().Statement.DustGasList[0], optionsOf(main));
     }},
    {"FormWasteSprSourceLine",
     [](QWidget *main) -> QWidget * { return new TFormWasteSprSourceLine(main, Sample().Source, optionsOf(main)); }},
    {"FormWasteSprDustLine",
     [](QWidget *main) -> QWidget * { return new TFormWasteSprDustLine(main, Sample().Dust, optionsOf(main)); }},
    {"FormWasteSprFuelLine",
     [](QWidget *main) -> QWidget * { return new TFormWasteSprFuelLine(main, Sample().Fuel, optionsOf(main)); }},
    {"FormBoilerSpr",
     [](QWidget *main) -> QWidget * { return new TFormBoilerSpr(main, Sample().Statement.BoilerList[0], optionsOf(main)); }},
    {"FormWasteSprBoilerLine",
     [](QWidget *main) -> QWidget * {
         return new TFormWasteSprBoilerLine(main, Sample().Statement.BoilerList[0].LineList[14], optionsOf(main));
     }},
    {"FormTransportSpr",
     [](QWidget *main) -> QWidget * {
         return new TFormTransportSpr(main, Sample().Statement.TransportList[0], optionsOf(main));
     }},
    {"FormWasteSprTransportLine",
     [](QWidget *main) -> QWidget * {
         return new TFormWasteSprTransportLine(main, TWasteSprTransport::CategoryHeader(29),
                                               Sample().Statement.TransportList[0].LineList[112], optionsOf(main));
     }},
    {"FormEnvPriceList", [](QWidget *main) -> QWidget * { return new TFormEnvPriceList(main, nullptr, optionsOf(main)); }},
    {"FormEnvPriceLine",
     [](QWidget *main) -> QWidget * { return new TFormEnvPriceLine(main, Sample().Price, optionsOf(main)); }},
    {"FormWasteSprDokList",
     [](QWidget *main) -> QWidget * { return new TFormWasteSprDokList(main, Sample().Doc, optionsOf(main)); }},
    {"FormWasteSprDokLine",
     [](QWidget *main) -> QWidget * { return new TFormWasteSprDokLine(main, Sample().Doc, optionsOf(main)); }},
};

} // namespace
