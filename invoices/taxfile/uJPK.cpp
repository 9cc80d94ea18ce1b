#include "invoices/taxfile/uJPK.h"

#include <QHash>

#include <algorithm>
#include <compare>
#include <vector>

#include "core/vykDb.h"
#include "core/vykDbFields.h"
#include "core/vykDbForward.h"
#include "core/vykDbIsolation.h"
#include "core/vykDbUtils.h"
#include "core/vykTypes.h"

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

namespace {

// A date and a time of day read apart (a DATE and a TIME column) as the TDateTime of the
// moment, as QDateTimeToDelphi makes it, without a QDateTime in the local zone between.
TDateTime delphiOf(const TDbValue &Day, const TDbValue &Time)
{
    if (Day.IsNull())
        return 0.0;
    const QDate date = Day.AsDate();
    if (!date.isValid())
        return 0.0;
    static const QDate epoch(1899, 12, 30);
    const qint64 days = epoch.daysTo(date);
    const double frac = Time.IsNull() ? 0.0 : Time.AsTime().msecsSinceStartOfDay() / 86400000.0;
    return days >= 0 ? double(days) + frac : double(days) - frac;
}

} // namespace

int LoadJpkInvoices(const TJPKCriteria &Criteria, TItemJPK &Jpk, bool ProductWithCode, QString *Error)
{
    Jpk.Invoices.clear();
    TDbTransaction t;
    InitTransaction(&t);
    // The invoices and their lines are several reads: one view of the database for all.
    t.ReadOnly = true;
    SetSnapshotIsolation(t, true);
    TDbQuery invoices, lines, corrections, unit;
    const auto outcome = RunDbOperation(&t, false, [&] {
        const auto bind = [&](TDbQuery &q) {
            SetParamDelphiDateTime(q.ParamByName(QStringLiteral("DATA_OD")), Criteria.DateFrom);
            SetParamDelphiDateTime(q.ParamByName(QStringLiteral("DATA_DO")), Criteria.DateTo);
            q.ParamByName(QStringLiteral("ID_WALUTA")).SetAsInteger(Criteria.CurrencyIndex);
            // Each walked once without keeping its rows.
            SetForwardOnly(q, true);
        };
        // The invoices of the period in the file's currency, each once, in the file's order
        // (IX_FAKTURY_DATA's); the moments as a day and a time apart (no moment in the
        // local zone made for each); beside a correction the number and date of the
        // invoice it corrects. Their lines are read apart (below), not beside each line.
        PrepareQuery(&invoices, &t,
                     QStringLiteral(
                         "SELECT F.ID, CAST(F.DATA_FAKTURY AS DATE), CAST(F.DATA_FAKTURY AS TIME), "
                         "CAST(F.DATA_SPRZEDAZY AS DATE), CAST(F.DATA_SPRZEDAZY AS TIME), F.NR_FAKTURY, "
                         "COALESCE(F.ID_FAKTURY_NAD, 0), F.KLIENT_NAZWA, F.KLIENT_ADRES, F.KLIENT_POCZTA, F.KLIENT_NIP, "
                         "F.SPRZEDAWCA_NAZWA, F.SPRZEDAWCA_ADRES, F.SPRZEDAWCA_POCZTA, F.SPRZEDAWCA_NIP, F.OPIS, "
                         "COALESCE(F.ODWR_OBCIAZ, 0), N.NR_FAKTURY, CAST(N.DATA_FAKTURY AS DATE), "
                         "CAST(N.DATA_FAKTURY AS TIME) "
                         "FROM FAKTURY F LEFT JOIN FAKTURY N ON N.ID = F.ID_FAKTURY_NAD "
                         "WHERE F.USUNIETY = 0 AND F.TYP = 0 AND F.DATA_FAKTURY BETWEEN :DATA_OD AND :DATA_DO "
                         "AND COALESCE(F.ID_WALUTA, 0) = :ID_WALUTA "
                         "PLAN JOIN (F ORDER IX_FAKTURY_DATA, N INDEX (PK_FAKTURY)) "
                         "ORDER BY F.DATA_FAKTURY, F.ID"));
        bind(invoices);
        // The corrections' lines: their differences, made by the procedure, in its order;
        // the unit as its code.
        PrepareQuery(&corrections, &t,
                     QStringLiteral("SELECT ID, PRODUKT_NAZWA, PRODUKT_KOD, PRODUKT_ILOSC, JM_STR, PRODUKT_CENA_JEDN, "
                                    "CENA_NETTO, VAT_WARTOSC, CENA_BRUTTO, VAT_PROCENT, VAT_TYP "
                                    "FROM FV_POBIERZ_DO_JPK(:DATA_OD, :DATA_DO, :ID_WALUTA)"));
        bind(corrections);
        // A unit's code, looked up once for each unit of the lines as the procedure does.
        PrepareQuery(&unit, &t,
                     QStringLiteral("SELECT FIRST 1 S.KOD_ELEMENTU FROM SLOWNIKI S "
                                    "WHERE S.TYP_ELEMENTU = 1 AND S.ID_SLOWNIK = :JM AND S.USUNIETY = 0"));
        QHash<int, QString> units;
        const auto unitCode = [&](int id) {
            auto it = units.constFind(id);
            if (it == units.constEnd()) {
                unit.ParamByName(QStringLiteral("JM")).SetAsInteger(id);
                unit.Open();
                it = units.insert(id, unit.Eof() ? QString() : vykdb::Text(unit.Fields(0)));
                unit.Close();
            }
            return *it;
        };

        // Each invoice's ID, its reverse charge (which its lines carry) and whether it
        // corrects another.
        struct TKey
        {
            int Id;
            int ReverseCharge;
            bool Correction;
        };
        std::vector<TKey> keys;
        invoices.Open();
        const auto text = [&](int i) { return vykdb::Text(invoices.Fields(i)); };
        for (; !invoices.Eof(); invoices.Next()) {
            auto f = std::make_unique<TItemJpkFV>();
            f->InvoiceDate = delphiOf(invoices.Fields(1), invoices.Fields(2));
            f->SaleDate = delphiOf(invoices.Fields(3), invoices.Fields(4));
            f->Number = text(5);
            f->IsCorrection = vykdb::Int(invoices.Fields(6)) > 0;
            f->BuyerName = text(7);
            f->BuyerAddress = text(8);
            f->BuyerPostTown = text(9);
            f->BuyerNip = text(10);
            f->SellerName = text(11);
            f->SellerAddress = text(12);
            f->SellerPostTown = text(13);
            f->SellerNip = text(14);
            f->CorrectionReason = text(15);
            f->ExemptionBasis = f->CorrectionReason;
            f->CorrectedNumber = text(17);
            f->CorrectedDate = delphiOf(invoices.Fields(18), invoices.Fields(19));
            keys.push_back({vykdb::Int(invoices.Fields(0)), vykdb::Int(invoices.Fields(16)), f->IsCorrection});
            Jpk.Invoices.push_back(std::move(f));
        }
        invoices.Close();

        // The lines, each joined to its invoice by the invoice's ID; a line of an invoice
        // not read has no place in the file.
        QHash<int, size_t> byId;
        byId.reserve(qsizetype(keys.size()));
        int firstId = 0, lastId = -1, plain = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
            byId.insert(keys[i].Id, i);
            if (keys[i].Correction)
                continue;
            firstId = plain ? std::min(firstId, keys[i].Id) : keys[i].Id;
            lastId = plain ? std::max(lastId, keys[i].Id) : keys[i].Id;
            ++plain;
        }
        const auto line = [&](TDbQuery &q, QString unitName, int reverse) {
            auto l = std::make_unique<TItemJpkFvPos>();
            const QString name = vykdb::Text(q.Fields(1));
            l->Name = ProductWithCode ? joined(vykdb::Text(q.Fields(2)), name) : name;
            l->Quantity = vykdb::Dec(q.Fields(3));
            l->UnitName = std::move(unitName);
            l->UnitPrice = vykdb::Dec(q.Fields(5));
            l->NetValue = vykdb::Dec(q.Fields(6));
            l->VatValue = vykdb::Dec(q.Fields(7));
            l->GrossValue = vykdb::Dec(q.Fields(8));
            l->VatRate = vykdb::Int(q.Fields(9));
            l->ReverseCharge = reverse;
            l->VatType = vykdb::Int(q.Fields(10));
            return l;
        };

        // The lines of the invoices that correct nothing, as stored, the unit as its ID.
        // A month's invoices have IDs close together: their lines are read by the ID of
        // the invoice along IX_FAKTURY_POZYCJE_LP, without the invoices again, and the
        // lines of other invoices between are passed over. IDs far apart (invoices
        // entered with old dates) take the lines through their invoices instead.
        if (plain > 0) {
            const QString columns = QStringLiteral(
                "SELECT P.ID_FAKTURA, P.PRODUKT_NAZWA, P.PRODUKT_KOD, COALESCE(P.PRODUKT_ILOSC, 0), "
                "COALESCE(P.JM, 0), COALESCE(P.PRODUKT_CENA_JEDN, 0), COALESCE(P.CENA_NETTO, 0), "
                "COALESCE(P.VAT_WARTOSC, 0), COALESCE(P.CENA_BRUTTO, 0), COALESCE(P.VAT_PROCENT, 0), "
                "COALESCE(P.VAT_TYP, 0), P.LP, P.ID ");
            if (qint64(lastId) - firstId < 4 * qint64(plain) + 1000) {
                PrepareQuery(&lines, &t,
                             columns + QStringLiteral("FROM FAKTURY_POZYCJE P "
                                                      "WHERE P.ID_FAKTURA BETWEEN :OD_ID AND :DO_ID AND P.USUNIETY = 0 "
                                                      "PLAN (P ORDER IX_FAKTURY_POZYCJE_LP) "
                                                      "ORDER BY P.ID_FAKTURA, P.LP, P.ID"));
                lines.ParamByName(QStringLiteral("OD_ID")).SetAsInteger(firstId);
                lines.ParamByName(QStringLiteral("DO_ID")).SetAsInteger(lastId);
                SetForwardOnly(lines, true);
            } else {
                PrepareQuery(&lines, &t,
                             columns + QStringLiteral(
                                           "FROM FAKTURY F JOIN FAKTURY_POZYCJE P ON P.ID_FAKTURA = F.ID "
                                           "WHERE F.USUNIETY = 0 AND F.TYP = 0 AND F.DATA_FAKTURY BETWEEN :DATA_OD "
                                           "AND :DATA_DO AND COALESCE(F.ID_WALUTA, 0) = :ID_WALUTA "
                                           "AND COALESCE(F.ID_FAKTURY_NAD, 0) <= 0 AND P.USUNIETY = 0"));
                bind(lines);
            }
            // An invoice's lines by LP (none first), then by ID.
            struct TPlace
            {
                bool HasLp;
                int Lp;
                int Id;
                auto operator<=>(const TPlace &) const = default;
            };
            std::vector<std::vector<TPlace>> places(keys.size());
            for (lines.Open(); !lines.Eof(); lines.Next()) {
                const auto it = byId.constFind(vykdb::Int(lines.Fields(0)));
                if (it == byId.constEnd() || keys[*it].Correction)
                    continue;
                const size_t i = *it;
                Jpk.Invoices[i]->Lines.push_back(line(lines, unitCode(vykdb::Int(lines.Fields(4))), keys[i].ReverseCharge));
                places[i].push_back({!lines.Fields(11).IsNull(), vykdb::Int(lines.Fields(11)), vykdb::Int(lines.Fields(12))});
            }
            lines.Close();
            for (size_t i = 0; i < keys.size(); ++i) {
                const std::vector<TPlace> &p = places[i];
                if (std::is_sorted(p.begin(), p.end()))
                    continue;
                std::vector<size_t> order(p.size());
                for (size_t n = 0; n < order.size(); ++n)
                    order[n] = n;
                std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return p[x] < p[y]; });
                auto &own = Jpk.Invoices[i]->Lines;
                std::vector<std::unique_ptr<TItemJpkFvPos>> sorted;
                sorted.reserve(order.size());
                for (size_t n : order)
                    sorted.push_back(std::move(own[n]));
                own = std::move(sorted);
            }
        }

        // The corrections' lines, in the procedure's order.
        for (corrections.Open(); !corrections.Eof(); corrections.Next()) {
            const auto it = byId.constFind(vykdb::Int(corrections.Fields(0)));
            if (it == byId.constEnd() || !keys[*it].Correction)
                throw EDatabaseError(QStringLiteral("The corrections' lines of the tax file do not follow its invoices"));
            Jpk.Invoices[*it]->Lines.push_back(
                line(corrections, vykdb::Text(corrections.Fields(4)), keys[*it].ReverseCharge));
        }
        corrections.Close();
        // An invoice without a line (or a correction that changed none) has no place in
        // the file.
        std::erase_if(Jpk.Invoices, [](const std::unique_ptr<TItemJpkFV> &f) { return f->Lines.empty(); });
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
