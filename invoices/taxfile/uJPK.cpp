#include "invoices/taxfile/uJPK.h"

#include "core/vykDb.h"
#include "core/vykDbForward.h"
#include "core/vykDbUtils.h"
#include "core/vykTypes.h"
#include "invoices/invoice/InvoiceDbFields.h"

namespace {

template <typename Pred>
TDecimal sumOf(const TItemJpkFV &Invoice, TDecimal TItemJpkFvPos::*Field, Pred Counted)
{
    TDecimal s;
    for (const auto &l : Invoice.Lines)
        if (Counted(*l))
            s += (*l).*Field;
    return s;
}

QString joined(const QString &a, const QString &b) { return (a + QLatin1Char(' ') + b).trimmed(); }

} // namespace

TDecimal TItemJpkFvPos::GetUnitPriceGross() const
{
    const TDecimal price = RoundMoney(UnitPrice);
    return price + RoundMoney(TDecimal(VatRate) * price * TDecimal::FromScaled(1, 2));
}

TDecimal TItemJpkFV::GetNetByRate(int Rate) const
{
    return RoundMoney(sumOf(*this, &TItemJpkFvPos::NetValue, [Rate](const TItemJpkFvPos &l) {
        return l.VatRate == Rate && l.ReverseCharge == 0 && l.VatType == jvtTaxed;
    }));
}

TDecimal TItemJpkFV::GetVatByRate(int Rate) const
{
    return RoundMoney(sumOf(*this, &TItemJpkFvPos::VatValue, [Rate](const TItemJpkFvPos &l) {
        return l.VatRate == Rate && l.ReverseCharge == 0 && l.VatType == jvtTaxed;
    }));
}

TDecimal TItemJpkFV::GetNetBasic() const { return GetNetByRate(22) + GetNetByRate(23); }
TDecimal TItemJpkFV::GetVatBasic() const { return GetVatByRate(22) + GetVatByRate(23); }
TDecimal TItemJpkFV::GetNetReduced1() const { return GetNetByRate(7) + GetNetByRate(8); }
TDecimal TItemJpkFV::GetVatReduced1() const { return GetVatByRate(7) + GetVatByRate(8); }
TDecimal TItemJpkFV::GetNetReduced2() const { return GetNetByRate(5); }
TDecimal TItemJpkFV::GetVatReduced2() const { return GetVatByRate(5); }

TDecimal TItemJpkFV::GetNetReverseCharge() const
{
    return RoundMoney(sumOf(*this, &TItemJpkFvPos::NetValue, [](const TItemJpkFvPos &l) { return l.ReverseCharge > 0; }));
}

TDecimal TItemJpkFV::GetNetNotSubject() const
{
    return RoundMoney(
        sumOf(*this, &TItemJpkFvPos::NetValue, [](const TItemJpkFvPos &l) { return l.VatType == jvtNotSubject; }));
}

TDecimal TItemJpkFV::GetNetZeroRate() const
{
    return RoundMoney(sumOf(*this, &TItemJpkFvPos::NetValue,
                            [](const TItemJpkFvPos &l) { return l.VatRate == 0 && l.VatType == jvtTaxed; }));
}

TDecimal TItemJpkFV::GetNetExempt() const
{
    return sumOf(*this, &TItemJpkFvPos::NetValue, [](const TItemJpkFvPos &l) { return l.VatType == jvtExempt; });
}

TDecimal TItemJpkFV::GetGross() const
{
    return sumOf(*this, &TItemJpkFvPos::GrossValue, [](const TItemJpkFvPos &) { return true; });
}

bool TItemJpkFV::HasReverseCharge() const
{
    for (const auto &l : Lines)
        if (l->ReverseCharge == 1)
            return true;
    return false;
}

bool TItemJpkFV::HasExemption() const
{
    for (const auto &l : Lines)
        if (l->VatType == jvtExempt)
            return true;
    return false;
}

QString TItemJpkFV::GetBuyerAddressText() const { return joined(BuyerPostTown, BuyerAddress); }
QString TItemJpkFV::GetSellerAddressText() const { return joined(SellerPostTown, SellerAddress); }

void TItemJPK::SetEnterprise(const TLicenceItem &Owner)
{
    Nip = Owner.Nip.trimmed();
    FullName = Owner.CompanyName.trimmed();
    Regon = Owner.Regon.trimmed();
    Province = Owner.Province.trimmed();
    Street = Owner.Street.trimmed();
    HouseNo = Owner.HouseNumber.trimmed();
    FlatNo = Owner.FlatNumber.trimmed();
    City = Owner.City.trimmed();
    PostCode = Owner.PostCode.trimmed();
}

TDecimal TItemJPK::GetInvoicesGross() const
{
    TDecimal s;
    for (const auto &i : Invoices)
        s += i->GetGross();
    return s;
}

TDecimal TItemJPK::GetLinesNet() const
{
    TDecimal s;
    for (const auto &i : Invoices)
        for (const auto &l : i->Lines)
            s += l->NetValue;
    return s;
}

int TItemJPK::GetLineCount() const
{
    int n = 0;
    for (const auto &i : Invoices)
        n += int(i->Lines.size());
    return n;
}

int LoadJpkInvoices(const TJPKCriteria &Criteria, TItemJPK &Jpk, bool ProductWithCode, QString *Error)
{
    using namespace invoicedb;
    Jpk.Invoices.clear();
    TDbTransaction t;
    InitTransaction(&t);
    TDbQuery q;
    const auto outcome = RunDbOperation(&t, false, [&] {
        // One file never mixes currencies: the currency is bound like the dates.
        PrepareQuery(&q, &t,
                     QStringLiteral("SELECT * FROM FV_POBIERZ_DO_JPK(:DATA_OD, :DATA_DO) WHERE ID_WALUTA = :ID_WALUTA"));
        SetParamDelphiDateTime(q.ParamByName(QStringLiteral("DATA_OD")), Criteria.DateFrom);
        SetParamDelphiDateTime(q.ParamByName(QStringLiteral("DATA_DO")), Criteria.DateTo);
        q.ParamByName(QStringLiteral("ID_WALUTA")).SetAsInteger(Criteria.CurrencyIndex);
        // Some 30 outputs a row over every line of the period: each name looked up once,
        // and the rows walked once without being kept.
        SetForwardOnly(q, true);
        TRowColumns c(q);
        int previous = 0;
        TItemJpkFV *invoice = nullptr;
        for (q.Open(); !q.Eof(); q.Next()) {
            const int id = c.Int("ID");
            if (id != previous || !invoice) {
                previous = id;
                auto f = std::make_unique<TItemJpkFV>();
                f->InvoiceDate = c.Date("DATA_FAKTURY");
                f->SaleDate = c.Date("DATA_SPRZEDAZY");
                f->CorrectedDate = c.Date("DATA_FAKTURY_NAD");
                f->Number = c.Text("NR_FAKTURY");
                f->CorrectedNumber = c.Text("NR_FAKTURY_NAD");
                f->BuyerName = c.Text("KLIENT_NAZWA");
                f->BuyerAddress = c.Text("KLIENT_ADRES");
                f->BuyerPostTown = c.Text("KLIENT_POCZTA");
                f->BuyerNip = c.Text("KLIENT_NIP");
                f->SellerName = c.Text("SPRZEDAWCA_NAZWA");
                f->SellerAddress = c.Text("SPRZEDAWCA_ADRES");
                f->SellerPostTown = c.Text("SPRZEDAWCA_POCZTA");
                f->SellerNip = c.Text("SPRZEDAWCA_NIP");
                f->IsCorrection = c.Int("ID_FAKTURY_NAD") > 0;
                f->CorrectionReason = c.Text("OPIS");
                f->ExemptionBasis = c.Text("OPIS");
                invoice = f.get();
                Jpk.Invoices.push_back(std::move(f));
            }
            auto l = std::make_unique<TItemJpkFvPos>();
            l->Name = ProductWithCode ? joined(c.Text("PRODUKT_KOD"), c.Text("PRODUKT_NAZWA")) : c.Text("PRODUKT_NAZWA");
            l->Quantity = c.Decimal("PRODUKT_ILOSC");
            l->UnitName = c.Text("JM_STR");
            l->UnitPrice = c.Decimal("PRODUKT_CENA_JEDN");
            l->NetValue = c.Decimal("CENA_NETTO");
            l->VatValue = c.Decimal("VAT_WARTOSC");
            l->GrossValue = c.Decimal("CENA_BRUTTO");
            l->VatRate = c.Int("VAT_PROCENT");
            l->ReverseCharge = c.Int("ODWROTNE_OBCIAZENIE");
            l->VatType = c.Int("VAT_TYP");
            invoice->Lines.push_back(std::move(l));
        }
        q.Close();
        return true;
    });
    if (outcome.Failed) {
        if (Error)
            *Error = outcome.Message;
        Jpk.Invoices.clear();
        return -1;
    }
    return int(Jpk.Invoices.size());
}
