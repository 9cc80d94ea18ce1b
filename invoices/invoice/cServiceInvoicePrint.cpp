#include "invoices/invoice/cServiceInvoicePrint.h"

#include "core/vykDbUtils.h"
#include "invoices/model/decimal/DecimalDb.h"
#include "invoices/model/uInvoice.h"

namespace {

int fInt(const TDbDataSet &d, const char *name)
{
    const TDbValue *v = d.FindField(QString::fromLatin1(name));
    return v && !v->IsNull() ? v->AsInteger() : 0;
}

QString fText(const TDbDataSet &d, const char *name)
{
    const TDbValue *v = d.FindField(QString::fromLatin1(name));
    return v && !v->IsNull() ? v->AsString() : QString();
}

TDateTime fDate(const TDbDataSet &d, const char *name)
{
    const TDbValue *v = d.FindField(QString::fromLatin1(name));
    return v && !v->IsNull() ? QDateTimeToDelphi(v->AsDateTime()) : 0;
}

TDecimal fDecimal(const TDbDataSet &d, const char *name)
{
    const TDbValue *v = d.FindField(QString::fromLatin1(name));
    return v ? DecimalFromDb(*v) : TDecimal();
}

double fMass(const TDbDataSet &d, const char *name)
{
    const TDbValue *v = d.FindField(QString::fromLatin1(name));
    return v && !v->IsNull() ? v->AsFloat() : 0;
}

} // namespace

void TServiceInvoicePrint::LoadInvoice(int InvoiceId, int WeighingId, TInvoice &Invoice, bool WithWeighings)
{
    Invoice.WeighingIds.clear();
    Invoice.Lines.clear();
    Invoice.WeighingLines.clear();
    Invoice.Id = 0;
    TDbTransaction t;
    InitTransaction(&t);
    TDbStoredProc p;
    TDbQuery lines;
    TDbQuery links;
    try {
        t.StartTransaction();
        PrepareStoredProc(&p, &t, QStringLiteral("FV_POBIERZ_FAKTURE"));
        p.ParamByName(QStringLiteral("ID_FAKTURY_IN")).SetAsInteger(InvoiceId);
        p.ParamByName(QStringLiteral("ID_WAZENIA_IN")).SetAsInteger(WeighingId);
        p.ExecProc();
        Invoice.Id = fInt(p, "ID_FAKTURY");
        Invoice.SeqNo = fInt(p, "LP");
        Invoice.Number = fText(p, "NR_FAKTURY");
        Invoice.IssueDate = fDate(p, "DATA_FAKTURY");
        Invoice.SaleDate = fDate(p, "DATA_SPRZEDAZY");
        Invoice.PaymentKind = fInt(p, "FORMA_ZAPLATY");
        Invoice.PaymentDays = fInt(p, "PRZELEW_DNI");
        Invoice.Paid = fDecimal(p, "ZAPLACONO");
        Invoice.Description = fText(p, "OPIS");
        Invoice.IssuedBy = fText(p, "WYSTAWIL").trimmed();
        Invoice.ParentId = fInt(p, "ID_FAKTURY_NAD");
        Invoice.ParentNumber = fText(p, "NR_FAKTURY_NAD");
        Invoice.ParentDate = fDate(p, "DATA_FAKTURY_NAD");
        Invoice.CorrectionId = fInt(p, "ID_KOREKTY");
        Invoice.CorrectionNumber = fText(p, "NR_KOREKTY");
        Invoice.CurrencyId = fInt(p, "ID_WALUTA");
        Invoice.ReverseCharge = fInt(p, "ODWR_OBCIAZ") > 0;
        TInvoiceAddress &s = Invoice.Seller;
        s.Clear();
        s.Id = fInt(p, "ID_SPRZEDAWCA");
        s.Name = fText(p, "SPRZEDAWCA_NAZWA");
        s.Street = fText(p, "SPRZEDAWCA_ADRES");
        s.PostTown = fText(p, "SPRZEDAWCA_POCZTA");
        s.Nip = fText(p, "SPRZEDAWCA_NIP");
        s.BankName = fText(p, "SPRZEDAWCA_BANK");
        s.Account = fText(p, "SPRZEDAWCA_KONTO");
        TInvoiceAddress &b = Invoice.Buyer;
        b.Clear();
        b.Id = fInt(p, "ID_KLIENT");
        b.Name = fText(p, "KLIENT_NAZWA");
        b.Street = fText(p, "KLIENT_ADRES");
        b.PostTown = fText(p, "KLIENT_POCZTA");
        b.Nip = fText(p, "KLIENT_NIP");
        b.Code = fText(p, "KLIENT_KOD");
        b.ShortName = fText(p, "KLIENT_SK");
        b.IdDocKind = fInt(p, "RR_TYP_DOKUMENTU_ID");
        b.IdDocKindText = fText(p, "RR_TYP_DOKUMENTU");
        b.IdDocSeries = fText(p, "RR_SERIA_DOKUMENTU");
        b.IdDocNumber = fText(p, "RR_NUMER_DOKUMENTU");
        b.IdDocIssuer = fText(p, "RR_WYDAWCA_DOKUMENTU");
        b.IdDocDate = fDate(p, "RR_DATA_DOKUMENTU");
        b.BankName = fText(p, "RR_NAZWA_BANKU");
        b.Account = fText(p, "RR_NUMER_KONTA");
        if (fInt(p, "ID_ODBIORCA") <= 0) {
            Invoice.Receiver.Assign(b);
        } else {
            TInvoiceAddress &r = Invoice.Receiver;
            r.Clear();
            r.Id = fInt(p, "ID_ODBIORCA");
            r.Name = fText(p, "ODBIORCA_NAZWA");
            r.Street = fText(p, "ODBIORCA_ADRES");
            r.PostTown = fText(p, "ODBIORCA_POCZTA");
            r.Nip = fText(p, "ODBIORCA_NIP");
        }
        Invoice.DocKind = fInt(p, "TYP");
        Invoice.RrPromoFund = fText(p, "RR_F_PROMOCJI");
        Invoice.RrPromoAmount = fDecimal(p, "RR_F_PROM_KWOTA");
        Invoice.RrNoRefundAmount = fDecimal(p, "RR_BEZ_ZWROTU_KWOTA");
        Invoice.FilePath = fText(p, "PATH_TO_FILE");

        if (Invoice.Id > 0) {
            PrepareQuery(&lines, &t, QStringLiteral("select * from FV_POBIERZ_POZYCJE_FAKTURY(:id_faktury)"));
            lines.ParamByName(QStringLiteral("ID_FAKTURY")).SetAsInteger(Invoice.Id);
            PrepareQuery(&links, &t, QStringLiteral("select id_wazenia from FV_POZYCJE_WAZENIA_SELECT(:ID_POZYCJA_FV)"));
            for (lines.Open(); !lines.Eof(); lines.Next()) {
                TInvoiceLine l;
                l.Id = fInt(lines, "ID");
                l.ProductId = fInt(lines, "ID_PRODUKT");
                l.SeqNo = fInt(lines, "LP");
                l.Name = fText(lines, "PRODUKT_NAZWA");
                l.Code = fText(lines, "PRODUKT_KOD");
                l.Pkwiu = fText(lines, "PRODUKT_PKWIU");
                l.Marking = fText(lines, "PRODUKT_OZN");
                l.Quantities << fDecimal(lines, "PRODUKT_ILOSC");
                l.UnitPrice = fDecimal(lines, "PRODUKT_CENA_JEDN");
                l.VatRate = fInt(lines, "VAT_PROCENT");
                l.VatKind = fInt(lines, "VAT_TYP");
                l.DiscountPct = fInt(lines, "RABAT_PROCENT");
                l.Unit = fInt(lines, "JM");
                l.ParentLineId = fInt(lines, "ID_POZYCJA_FV_PARENT");
                l.OrigQuantity = fDecimal(lines, "PARENT_ILOSC");
                l.OrigUnitPrice = fDecimal(lines, "PARENT_CENA_JEDN");
                l.OrigVatRate = fInt(lines, "PARENT_VAT_PROCENT");
                l.OrigVatKind = fInt(lines, "PARENT_VAT_TYP");
                l.OrigVat = fDecimal(lines, "PARENT_VAT_WARTOSC");
                l.OrigDiscountPct = fInt(lines, "PARENT_RABAT_PROCENT");
                l.OrigDiscountValue = fDecimal(lines, "PARENT_RABAT_WARTOSC");
                l.OrigNet = fDecimal(lines, "PARENT_CENA_NETTO");
                l.OrigGross = fDecimal(lines, "PARENT_CENA_BRUTTO");
                l.OrigUnit = fInt(lines, "PARENT_JM");
                links.ParamByName(QStringLiteral("ID_POZYCJA_FV")).SetAsInteger(l.Id);
                for (links.Open(); !links.Eof(); links.Next())
                    l.WeighingIds << fInt(links, "ID_WAZENIA");
                links.Close();
                Invoice.AddLine(l);
            }
            lines.Close();
        }
        if (Invoice.Id > 0 && WithWeighings) {
            TDbQuery w;
            PrepareQuery(&w, &t,
                         QStringLiteral("select id_wazenia, rodz_wazenia, nr_wazenia, data_wjazd, data_wyjazd, "
                                        "nr_naczepy, ciezar_wjazd, ciezar_wyjazd, tara, netto_bez_zanieczyszczen, "
                                        "rejestracja_samochodu from FV_WAZENIA_SELECT(:ID_FAKTURY)"));
            w.ParamByName(QStringLiteral("ID_FAKTURY")).SetAsInteger(Invoice.Id);
            for (w.Open(); !w.Eof(); w.Next()) {
                TInvoiceWgtLine l;
                l.WeighingId = fInt(w, "ID_WAZENIA");
                l.WeighingKind = fInt(w, "RODZ_WAZENIA");
                l.WeighingNo = fText(w, "NR_WAZENIA");
                l.EntryTime = fDate(w, "DATA_WJAZD");
                l.ExitTime = fDate(w, "DATA_WYJAZD");
                l.TrailerNo = fText(w, "NR_NACZEPY");
                l.EntryMass = fMass(w, "CIEZAR_WJAZD");
                l.ExitMass = fMass(w, "CIEZAR_WYJAZD");
                l.Tare = fMass(w, "TARA");
                l.NetMass = fMass(w, "NETTO_BEZ_ZANIECZYSZCZEN");
                l.Plate = fText(w, "REJESTRACJA_SAMOCHODU");
                Invoice.WeighingLines.push_back(l);
            }
            w.Close();
        }
        t.Commit();
    } catch (const EDatabaseError &) {
        if (t.Active())
            t.Rollback();
    }
}
