/*
 * Reads one stored invoice, found by its id or by a weighing it holds, from the database into a
 * TInvoice. All reading runs as one operation in one transaction: a stored procedure gives the
 * header and the parties, a query gives the lines, and a second query gives the weighings of each
 * line. The id that the procedure returns decides the rest, because lines and weighings are read
 * only when it is above zero. There is no return value, so a caller judges the outcome by the
 * invoice's Id.
 */
#include "invoices/invoice/cServiceInvoicePrint.h"

#include "core/vykDbUtils.h"
#include "invoices/invoice/InvoiceDbFields.h"
#include "invoices/model/uInvoice.h"

using invoicedb::Date;
using invoicedb::Dec;
using invoicedb::Int;
using invoicedb::Mass;
using invoicedb::Text;

// Fills the caller's object in place. The three lists and the Id are reset before the database is
// asked, so an object used before does not keep its old lines when nothing is found. Fields that
// are not read here, such as PaymentKinds, stay as the caller left them.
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
    RunDbOperation(&t, false, [&] {
        PrepareStoredProc(&p, &t, QStringLiteral("FV_POBIERZ_FAKTURE"));
        p.ParamByName(QStringLiteral("ID_FAKTURY_IN")).SetAsInteger(InvoiceId);
        p.ParamByName(QStringLiteral("ID_WAZENIA_IN")).SetAsInteger(WeighingId);
        p.ExecProc();
        // The id is taken from the procedure's answer and not from the argument, since a search by
        // weighing passes InvoiceId 0. The queries below use this value for the same reason.
        Invoice.Id = Int(p, "ID_FAKTURY");
        Invoice.SeqNo = Int(p, "LP");
        Invoice.Number = Text(p, "NR_FAKTURY");
        Invoice.IssueDate = Date(p, "DATA_FAKTURY");
        Invoice.SaleDate = Date(p, "DATA_SPRZEDAZY");
        Invoice.PaymentKind = Int(p, "FORMA_ZAPLATY");
        Invoice.PaymentDays = Int(p, "PRZELEW_DNI");
        Invoice.Paid = Dec(p, "ZAPLACONO");
        Invoice.Description = Text(p, "OPIS");
        Invoice.IssuedBy = Text(p, "WYSTAWIL").trimmed();
        Invoice.ParentId = Int(p, "ID_FAKTURY_NAD");
        Invoice.ParentNumber = Text(p, "NR_FAKTURY_NAD");
        Invoice.ParentDate = Date(p, "DATA_FAKTURY_NAD");
        Invoice.CorrectionId = Int(p, "ID_KOREKTY");
        Invoice.CorrectionNumber = Text(p, "NR_KOREKTY");
        Invoice.CurrencyId = Int(p, "ID_WALUTA");
        Invoice.ReverseCharge = Int(p, "ODWR_OBCIAZ") > 0;
        TInvoiceAddress &s = Invoice.Seller;
        // Each party is cleared before it is filled, so fields the procedure does not give, such
        // as the seller's ShortName, do not carry over from an invoice read into the same object
        // earlier.
        s.Clear();
        s.Id = Int(p, "ID_SPRZEDAWCA");
        s.Name = Text(p, "SPRZEDAWCA_NAZWA");
        s.Street = Text(p, "SPRZEDAWCA_ADRES");
        s.PostTown = Text(p, "SPRZEDAWCA_POCZTA");
        s.Nip = Text(p, "SPRZEDAWCA_NIP");
        s.BankName = Text(p, "SPRZEDAWCA_BANK");
        s.Account = Text(p, "SPRZEDAWCA_KONTO");
        TInvoiceAddress &b = Invoice.Buyer;
        b.Clear();
        b.Id = Int(p, "ID_KLIENT");
        b.Name = Text(p, "KLIENT_NAZWA");
        b.Street = Text(p, "KLIENT_ADRES");
        b.PostTown = Text(p, "KLIENT_POCZTA");
        b.Nip = Text(p, "KLIENT_NIP");
        b.Code = Text(p, "KLIENT_KOD");
        b.ShortName = Text(p, "KLIENT_SK");
        b.IdDocKind = Int(p, "RR_TYP_DOKUMENTU_ID");
        b.IdDocKindText = Text(p, "RR_TYP_DOKUMENTU");
        b.IdDocSeries = Text(p, "RR_SERIA_DOKUMENTU");
        b.IdDocNumber = Text(p, "RR_NUMER_DOKUMENTU");
        b.IdDocIssuer = Text(p, "RR_WYDAWCA_DOKUMENTU");
        b.IdDocDate = Date(p, "RR_DATA_DOKUMENTU");
        b.BankName = Text(p, "RR_NAZWA_BANKU");
        b.Account = Text(p, "RR_NUMER_KONTA");
        // An invoice without a receiver of its own goes to the buyer: with ID_ODBIORCA 0 the
        // receiver becomes the buyer's data, and with ID_ODBIORCA 12 it is read from the ODBIORCA
        // columns instead.
        if (Int(p, "ID_ODBIORCA") <= 0) {
            Invoice.Receiver.Assign(b);
        } else {
            TInvoiceAddress &r = Invoice.Receiver;
            r.Clear();
            r.Id = Int(p, "ID_ODBIORCA");
            r.Name = Text(p, "ODBIORCA_NAZWA");
            r.Street = Text(p, "ODBIORCA_ADRES");
            r.PostTown = Text(p, "ODBIORCA_POCZTA");
            r.Nip = Text(p, "ODBIORCA_NIP");
        }
        Invoice.DocKind = Int(p, "TYP");
        Invoice.RrPromoFund = Text(p, "RR_F_PROMOCJI");
        Invoice.RrPromoAmount = Dec(p, "RR_F_PROM_KWOTA");
        Invoice.RrNoRefundAmount = Dec(p, "RR_BEZ_ZWROTU_KWOTA");
        Invoice.FilePath = Text(p, "PATH_TO_FILE");

        if (Invoice.Id > 0) {
            PrepareQuery(&lines, &t, QStringLiteral("select * from FV_POBIERZ_POZYCJE_FAKTURY(:id_faktury)"));
            lines.ParamByName(QStringLiteral("ID_FAKTURY")).SetAsInteger(Invoice.Id);
            // Prepared once before the loop and opened again for each line with another parameter,
            // which saves preparing it per line.
            PrepareQuery(&links, &t, QStringLiteral("select id_wazenia from FV_POZYCJE_WAZENIA_SELECT(:ID_POZYCJA_FV)"));
            for (lines.Open(); !lines.Eof(); lines.Next()) {
                TInvoiceLine l;
                l.Id = Int(lines, "ID");
                l.ProductId = Int(lines, "ID_PRODUKT");
                l.SeqNo = Int(lines, "LP");
                l.Name = Text(lines, "PRODUKT_NAZWA");
                l.Code = Text(lines, "PRODUKT_KOD");
                l.Pkwiu = Text(lines, "PRODUKT_PKWIU");
                l.Marking = Text(lines, "PRODUKT_OZN");
                // Quantities is a list, but a line read back puts a single value into it, the
                // stored quantity.
                l.Quantities << Dec(lines, "PRODUKT_ILOSC");
                l.UnitPrice = Dec(lines, "PRODUKT_CENA_JEDN");
                l.VatRate = Int(lines, "VAT_PROCENT");
                l.VatKind = Int(lines, "VAT_TYP");
                l.DiscountPct = Int(lines, "RABAT_PROCENT");
                l.Unit = Int(lines, "JM");
                // From here on the fields describe the line that this one corrects. For a stored
                // correction they come from the database, while the invoice window fills them
                // itself when it starts a new correction.
                l.ParentLineId = Int(lines, "ID_POZYCJA_FV_PARENT");
                l.OrigQuantity = Dec(lines, "PARENT_ILOSC");
                l.OrigUnitPrice = Dec(lines, "PARENT_CENA_JEDN");
                l.OrigVatRate = Int(lines, "PARENT_VAT_PROCENT");
                l.OrigVatKind = Int(lines, "PARENT_VAT_TYP");
                l.OrigVat = Dec(lines, "PARENT_VAT_WARTOSC");
                l.OrigDiscountPct = Int(lines, "PARENT_RABAT_PROCENT");
                l.OrigDiscountValue = Dec(lines, "PARENT_RABAT_WARTOSC");
                l.OrigNet = Dec(lines, "PARENT_CENA_NETTO");
                l.OrigGross = Dec(lines, "PARENT_CENA_BRUTTO");
                l.OrigUnit = Int(lines, "PARENT_JM");
                links.ParamByName(QStringLiteral("ID_POZYCJA_FV")).SetAsInteger(l.Id);
                for (links.Open(); !links.Eof(); links.Next())
                    l.WeighingIds << Int(links, "ID_WAZENIA");
                // The links are closed at the end of each turn, so the next line can set its own
                // id and open the same query again.
                links.Close();
                Invoice.AddLine(l);
            }
            lines.Close();
        }
        // The masses and times serve the weighing list. Without the flag WeighingLines stays
        // empty, even if the lines above have their WeighingIds filled.
        if (Invoice.Id > 0 && WithWeighings) {
            TDbQuery w;
            PrepareQuery(&w, &t,
                         QStringLiteral("select id_wazenia, rodz_wazenia, nr_wazenia, data_wjazd, data_wyjazd, "
                                        "nr_naczepy, ciezar_wjazd, ciezar_wyjazd, tara, netto_bez_zanieczyszczen, "
                                        "rejestracja_samochodu from FV_WAZENIA_SELECT(:ID_FAKTURY)"));
            w.ParamByName(QStringLiteral("ID_FAKTURY")).SetAsInteger(Invoice.Id);
            for (w.Open(); !w.Eof(); w.Next()) {
                TInvoiceWgtLine l;
                l.WeighingId = Int(w, "ID_WAZENIA");
                l.WeighingKind = Int(w, "RODZ_WAZENIA");
                l.WeighingNo = Text(w, "NR_WAZENIA");
                l.EntryTime = Date(w, "DATA_WJAZD");
                l.ExitTime = Date(w, "DATA_WYJAZD");
                l.TrailerNo = Text(w, "NR_NACZEPY");
                l.EntryMass = Mass(w, "CIEZAR_WJAZD");
                l.ExitMass = Mass(w, "CIEZAR_WYJAZD");
                l.Tare = Mass(w, "TARA");
                l.NetMass = Mass(w, "NETTO_BEZ_ZANIECZYSZCZEN");
                l.Plate = Text(w, "REJESTRACJA_SAMOCHODU");
                Invoice.WeighingLines.push_back(l);
            }
            w.Close();
        }
        return true;
    });
}
