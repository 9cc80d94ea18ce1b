/*
 * Builds invoices from weighings, stores and deletes them, and supplies the invoice list, the
 * discount list and the VAT register, mostly through stored procedures. FillFromWeighings turns
 * weighings into a header and lines, and SaveInvoice later writes header, lines and weighing links
 * in one transaction. Both pass weighing ids to the database as comma-separated text cut up by
 * forEachIdPart. Database work runs as a lambda inside RunDbOperation or one of its relatives,
 * which turn a failure into a fallback value or an outcome; many methods keep its message in
 * LastError. The two lists stay open behind their models until their Close method is called, while
 * the register is copied into memory before its report is prepared.
 */
#include "invoices/invoice/modInvoice.h"
#include "invoices/invoice/OwnSeller.h"

#include <QFileInfo>

#include <algorithm>

#include "core/ModuleDataBase.h"
#include "core/modUser.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "invoices/invoice/InvoiceDbFields.h"
#include "core/DecimalDb.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReport.h"
#include "printouts/vykReportOutput.h"
#include "shell/vykWeightClasses.h"

using namespace DecimalLiterals;

TModuleInvoice *ModuleInvoice = nullptr;

namespace {

using invoicedb::Date;
using invoicedb::Dec;
using invoicedb::Int;
using invoicedb::Text;
using invoicedb::param;
using invoicedb::setDate;
using invoicedb::setId;
using invoicedb::setInt;
using invoicedb::setMoney;
using invoicedb::setText;

// The trim removes the separating blank when one of the two names is empty. FillFromWeighings
// stores the result as the invoice's issuer.
QString userName()
{
    const TUser &u = CurrentUserOrDefault();
    return (u.LastName + QLatin1Char(' ') + u.FirstName).trimmed();
}

int userId()
{
    return CurrentUserOrDefault().Id;
}

// Hands the ids ("12,7,3") to Call in parts short enough for one text parameter
// (a text travels as UTF-8: 8,191 characters at most).
template <typename Ids, typename F>
void forEachIdPart(const Ids &ids, F &&Call)
{
    // The ids are digits and commas, one byte each in UTF-8, so 8000 characters stay below the
    // 8,191 limit.
    constexpr qsizetype PartLength = 8000;
    QString part;
    for (const int id : ids) {
        const QString text = QString::number(id);
        // The 1 stands for the comma. With 7,996 characters collected, a four-digit id would give
        // 7,996 + 1 + 4 = 8,001, so the part is sent first and the id opens the next one. The
        // emptiness test prevents an empty part from being handed over.
        if (!part.isEmpty() && part.size() + 1 + text.size() > PartLength) {
            Call(part);
            part.clear();
        }
        if (!part.isEmpty())
            part += QLatin1Char(',');
        part += text;
    }
    // Sends the remainder. An empty id list makes no call at all.
    if (!part.isEmpty())
        Call(part);
}

// Puts the weighings into the transaction's work table of invoice weighings (emptied
// first), in parts: an invoice may list any number.
template <typename Ids>
void fillWeighingWorkTable(TDbTransaction *t, const Ids &ids)
{
    // Both procedures run in the caller's transaction, the same one whose query later reads the
    // table. Clearing comes first so that ids of an earlier fill do not end up on this invoice;
    // with no ids the table simply stays empty.
    TDbStoredProc clear;
    PrepareStoredProc(&clear, t, QStringLiteral("FV_ROBOCZE_WYCZYSC"));
    clear.ExecProc();
    TDbStoredProc add;
    PrepareStoredProc(&add, t, QStringLiteral("FV_ROBOCZE_DODAJ"));
    forEachIdPart(ids, [&](const QString &part) {
        add.ParamByName(QStringLiteral("INPUT_IDS")).SetAsString(part);
        add.ExecProc();
    });
}

} // namespace

// --- the invoice list's display texts --------------------------------------------

QVariant TInvoiceListModel::data(const QModelIndex &index, int role) const
{
    // Only the displayed text is reworded here. Every other role, and any field not named below,
    // gets the answer of the base model.
    if (role != Qt::DisplayRole || !index.isValid())
        return TDbGridModel::data(index, role);
    const int field = FieldOfColumn(index.column());
    TDbDataSet *ds = DataSet();
    if (!ds || field < 0)
        return TDbGridModel::data(index, role);
    // Upper-casing makes the comparisons below independent of the letter case in which the query
    // reports its field names.
    const QString name = ds->FieldName(field).toUpper();
    const TDbValue &v = ds->RowValue(index.row(), field);
    if (name == QLatin1String("DATA_FAKTURY") || name == QLatin1String("DATA_SPRZEDAZY"))
        return v.IsNull() ? QString() : FormatDateRegional(v.AsDateTime().date());
    // The field holds a number and the list shows its name. Null, or a number that
    // FillPaymentKinds does not know, gives an empty cell.
    if (name == QLatin1String("FORMA_ZAPLATY")) {
        QList<TSimpleItem> kinds;
        TInvoice::FillPaymentKinds(kinds);
        for (const TSimpleItem &k : kinds)
            if (!v.IsNull() && k.Id == v.AsInteger())
                return k.Name;
        return QString();
    }
    if (name == QLatin1String("SUMA_DO_ZAPLATY"))
        return v.IsNull() ? QString() : FormatMoney(DecimalFromDb(v));
    // Shows the text of another field of the same row, NR_FAKTURY_NAD, in place of the id. The
    // cell is empty when the id is null or not positive, or when the query lacks that field.
    if (name == QLatin1String("ID_FAKTURY_NAD")) {
        const int numberField = ds->FieldIndex(QStringLiteral("NR_FAKTURY_NAD"));
        return v.IsNull() || v.AsInteger() <= 0 || numberField < 0 ? QString()
                                                                   : ds->RowValue(index.row(), numberField).AsString();
    }
    return TDbGridModel::data(index, role);
}

// --- the module ----------------------------------------------------------------------

TModuleInvoice::TModuleInvoice(QObject *owner, TWeightOpt *options) : QObject(owner), m_options(options)
{
    // Each group of statements gets its own transaction, so saving an invoice or a discount does
    // not end the read behind an open list. The module is the parent of them all and frees them.
    auto trans = [this] {
        auto *t = new TDbTransaction(this);
        InitTransaction(t);
        return t;
    };
    TransGetDataByWeighing = trans();
    ProcGetDataByWeighing = new TDbStoredProc(this);
    QGetDataByWeighing = new TDbQuery(this);
    TransSaveInvoice = trans();
    ProcSaveInvoice = new TDbStoredProc(this);
    ProcSaveInvioceLine = new TDbStoredProc(this);
    ProcSaveInvoiceWeighingID = new TDbStoredProc(this);
    TransAddEditDiscount = trans();
    ProcAddEditDiscount = new TDbStoredProc(this);
    TransPrintInvoice = trans();
    ProcGetInvoiceToPrint = new TDbStoredProc(this);
    TransInvoiceList = trans();
    QInvoiceList = new TDbQuery(this);
    // The text is set once; OpenInvoiceList fills in the five parameters and passes no text of its
    // own. TInvoiceListModel looks fields up by these names, so renaming one here also changes
    // what it displays.
    QInvoiceList->SetSQL(QStringLiteral(
        "select id, lp, nr_faktury, data_faktury, data_sprzedazy, forma_zaplaty, suma_do_zaplaty, id_sprzedawca, "
        "sprzedawca_nazwa, sprzedawca_adres, sprzedawca_poczta, sprzedawca_nip, sprzedawca_konto, id_klient, "
        "klient_nazwa, klient_adres, klient_poczta, klient_nip, data_dodania, id_nad, id_faktury_nad, "
        "nr_faktury_nad, ODWR_OBCIAZ, typ from FV_SZUKAJ_FAKTURE(:data_start, :data_stop, :id_klient_in, "
        ":nr_faktury_in, :Z_KOREKTAMI)"));
    DsInvoiceList = new TInvoiceListModel(this);
    DsInvoiceList->SetDataSet(QInvoiceList);
    DsInvoiceList->SetColumns({QStringLiteral("NR_FAKTURY"), QStringLiteral("DATA_FAKTURY"),
                               QStringLiteral("DATA_SPRZEDAZY"), QStringLiteral("FORMA_ZAPLATY"),
                               QStringLiteral("SUMA_DO_ZAPLATY"), QStringLiteral("KLIENT_NAZWA"),
                               QStringLiteral("KLIENT_ADRES"), QStringLiteral("KLIENT_POCZTA"),
                               QStringLiteral("KLIENT_NIP")},
                              {QStringLiteral("Nr dokumentu"), QStringLiteral("Data dokumentu"),
                               QStringLiteral("Data sprzedaży"), QStringLiteral("Forma zapłaty"),
                               QStringLiteral("Suma dokumentu"), QStringLiteral("Nazwa nabywcy"),
                               QStringLiteral("Adres nabywcy"), QStringLiteral("Kod pocztowy nabywcy"),
                               QStringLiteral("Nip nabywcy")});
    TransDiscountList = trans();
    QDiscountList = new TDbQuery(this);
    QDiscountList->SetSQL(QStringLiteral(
        "select id, rabat, id_tab_1, id_klient, klient_nip, klient_poczta, klient_adres, klient_nazwa, produkt_cena, "
        "produkt_vat, produkt_nazwa, produkt_cena_brutto, netto_po_rabacie, brutto_po_rabacie "
        "from FV_SZUKAJ_RABATU(:id_klient_in, :nr_produkt_in)"));
    DsDiscountList = new TDbGridModel(this);
    DsDiscountList->SetDataSet(QDiscountList);
    DsDiscountList->SetColumns({QStringLiteral("KLIENT_NAZWA"), QStringLiteral("KLIENT_ADRES"),
                                QStringLiteral("KLIENT_POCZTA"), QStringLiteral("KLIENT_NIP"),
                                QStringLiteral("PRODUKT_NAZWA"), QStringLiteral("PRODUKT_CENA"),
                                QStringLiteral("PRODUKT_VAT"), QStringLiteral("PRODUKT_CENA_BRUTTO"),
                                QStringLiteral("RABAT"), QStringLiteral("NETTO_PO_RABACIE"),
                                QStringLiteral("BRUTTO_PO_RABACIE")},
                               {QStringLiteral("Kontrahent"), QStringLiteral("Adres"), QStringLiteral("Miasto"),
                                QStringLiteral("Nip"), QStringLiteral("Produkt"), QStringLiteral("Cena"),
                                QStringLiteral("Vat"), QStringLiteral("Cena brutto"), QStringLiteral("Rabat"),
                                QStringLiteral("Netto po rabacie"), QStringLiteral("Brutto po rabacie")});
    // Five decimals, the same precision with which SaveInvoice stores a unit price.
    for (const char *f : {"PRODUKT_CENA", "PRODUKT_CENA_BRUTTO", "NETTO_PO_RABACIE", "BRUTTO_PO_RABACIE"})
        DsDiscountList->SetFloatDecimals(QString::fromLatin1(f), 5);
    TransListVAT = trans();
    QListVAT = new TDbQuery(this);
    // PrepareVatRegister hands these field names unchanged to the report's dataset, so the report
    // template depends on them.
    QListVAT->SetSQL(QStringLiteral(
        "select id, lp, nr_faktury, data_faktury, data_sprzedazy, id_korekta, suma_do_zaplaty, id_klient, "
        "klient_nazwa, klient_adres, klient_poczta, klient_nip, cena_brutto, cena_netto_23, vat_wartosc_23, "
        "cena_netto_8, vat_wartosc_8, cena_netto_5, vat_wartosc_5, cena_netto_0, vat_wartosc_0, cena_netto_zw, "
        "cena_netto_23_nad, vat_wartosc_23_nad, cena_netto_8_nad, vat_wartosc_8_nad, cena_netto_5_nad, "
        "vat_wartosc_5_nad, cena_netto_0_nad, vat_wartosc_0_nad, cena_netto_zw_nad, suma_do_zaplaty_nad, "
        "vat_suma from FV_EWIDENCJA_VAT(:DATA_OD, :DATA_DO)"));
}

TModuleInvoice::~TModuleInvoice()
{
    // Clears the global only when it still points to this object, so destroying one module does
    // not unhook another.
    if (ModuleInvoice == this)
        ModuleInvoice = nullptr;
}

// --- a new invoice from weighings ---------------------------------------------------------

int TModuleInvoice::FillFromWeighings(TInvoice &Invoice, bool GroupLines, int TableIndex, int CustomerId)
{
    // The first id supplies the seller, buyer, payment terms and sale date for the whole invoice,
    // so the order of WeighingIds matters. An empty list means an invoice started from nothing,
    // for which the result is 0. With weighings the result is the NEW_ID of the header read, and a
    // failure gives -1.
    const int first = Invoice.WeighingIds.isEmpty() ? 0 : Invoice.WeighingIds.first();
    Invoice.Lines.clear();
    // A TableIndex outside 1 to TabCount does not cancel the grouping; the lines are then grouped
    // without a dictionary table.
    const bool tableGrouping = GroupLines && TableIndex >= 1 && TableIndex <= TInvoiceLine::TabCount;
    QString tableSuffix;
    // The suffix holds the table's name and each line adds its own value. Product "Sand", table
    // "Grade" and value "Fine" give "Sand - Grade: Fine"; without a table name the line reads
    // "Sand: Fine".
    if (tableGrouping && m_options && m_options->DictionaryTables[size_t(TableIndex)])
        tableSuffix = QStringLiteral(" - ") + m_options->DictionaryTables[size_t(TableIndex)]->Name;
    // The number is read in a transaction of its own, before the one for the weighings begins.
    Invoice.SeqNo = GetNextInvoiceNumber(m_options ? m_options->InvoiceNumbering : 0, Invoice.DocKind, false);
    Invoice.IssuedBy = userName();
    TDbTransaction *t = TransGetDataByWeighing;
    return RunDbOperation(t, -1, [&] {
        int result = 0;
        // Without a weighing only the dates, the seller and the description are set here; the
        // buyer stays as the caller left it.
        if (first == 0) {
            Invoice.IssueDate = NowDelphi();
            Invoice.SaleDate = Invoice.IssueDate;
            Invoice.Seller.Clear();
            if (OwnerCompany) {
                Invoice.Seller.Id = OwnerCompany->Id;
                Invoice.Seller.Name = OwnerCompany->CompanyName;
                Invoice.Seller.Street = OwnerCompany->GetStreetText();
                Invoice.Seller.PostTown = OwnerCompany->GetPostCodeCity();
                Invoice.Seller.Nip = OwnerCompany->Nip;
                Invoice.Seller.BankName = OwnerCompany->Bank;
                Invoice.Seller.Account = OwnerCompany->Account;
            }
            // OwnerCompany may be absent or have no id; the seller is then loaded by
            // LoadOwnSeller, as it is for a weighing that names none.
            if (Invoice.Seller.Id <= 0)
                LoadOwnSeller(m_options, 0, Invoice.Seller);
            Invoice.Description.clear();
        } else {
            TDbStoredProc *p = ProcGetDataByWeighing;
            PrepareStoredProc(p, t, QStringLiteral("FV_POBIERZ_WAZENIE"));
            setInt(p, "ID_WAZENIA", first);
            p->ExecProc();
            // Only the sale date comes from the weighing; the issue date keeps the caller's value.
            Invoice.SaleDate = Date(p, "DATA_WAZENIA");
            TInvoiceAddress &s = Invoice.Seller;
            s.Clear();
            s.Id = Int(p, "ID_SPRZEDAWCA");
            s.Name = Text(p, "SPRZEDAWCA_NAZWA");
            s.Street = Text(p, "SPRZEDAWCA_ADRES");
            s.PostTown = Text(p, "SPRZEDAWCA_POCZTA");
            s.Nip = Text(p, "SPRZEDAWCA_NIP");
            s.BankName = Text(p, "SPRZEDAWCA_BANK");
            s.Account = Text(p, "SPRZEDAWCA_KONTO");
            // A weighing stored before the station had an enterprise names none.
            if (s.Id <= 0)
                LoadOwnSeller(m_options, 0, s);
            TInvoiceAddress &b = Invoice.Buyer;
            // Cleared first so that nothing of an earlier buyer survives. The identity document
            // and bank fields read below are the ones SaveInvoice stores in its RR_ parameters.
            b.Clear();
            b.Id = Int(p, "ID_KLIENT");
            b.Code = Text(p, "KLIENT_KOD");
            b.Name = Text(p, "KLIENT_NAZWA");
            b.Street = Text(p, "KLIENT_ADRES");
            b.PostTown = Text(p, "KLIENT_POCZTA");
            b.Nip = Text(p, "KLIENT_NIP");
            b.ShortName = Text(p, "KLIENT_SK");
            b.IdDocKind = Int(p, "TYP_DOKUMENTU_ID");
            b.IdDocKindText = Text(p, "TYP_DOKUMENTU");
            b.IdDocSeries = Text(p, "SERIA_DOKUMENTU");
            b.IdDocNumber = Text(p, "NUMER_DOKUMENTU");
            b.IdDocIssuer = Text(p, "WYDAWCA_DOKUMENTU");
            b.IdDocDate = Date(p, "DATA_DOKUMENTU");
            b.BankName = Text(p, "NAZWA_BANKU");
            b.Account = Text(p, "NUMER_KONTA");
            // The receiver starts as a copy of the buyer, so this has to follow the last buyer
            // field.
            Invoice.Receiver.Assign(b);
            Invoice.PaymentKind = Int(p, "FORMA_PLATNOSCI");
            Invoice.PaymentDays = Int(p, "PLATNOSC_DNI");
            Invoice.Description = Text(p, "OPIS");
            // Also decides whether lines are read: with a NEW_ID of 0 or less the invoice is left
            // without any.
            result = Int(p, "NEW_ID");
        }
        if (first != 0 && result > 0) {
            // The statement takes its weighings from the work table rather than from an id list in
            // its text, so their number does not lengthen it.
            QString sql = QStringLiteral(
                "select ID_WAZENIA, ID_PRODUKTU, NAZWA_PRODUKTU, WARTOSC_DLA_FV, PRODUKT_PKWIU, PRODUKT_KOD, MASA, "
                "CENA_JEDN, STAWKA_VAT, RABAT, OPIS, OZNACZENIE, ID_TAB_2, ID_TAB_3, ID_TAB_4, ID_TAB_5, ID_TAB_6, "
                "ID_TAB_7, ID_TAB_8, ID_TAB_9, ID_TAB_10, ID_TAB_11, MASA_1_SZTUKI, ILOSC_SZTUK, ID_JM, VAT_TYP, "
                "TAB_2_WARTOSC, TAB_3_WARTOSC, TAB_4_WARTOSC, TAB_5_WARTOSC, TAB_6_WARTOSC, TAB_7_WARTOSC, "
                "TAB_8_WARTOSC, TAB_9_WARTOSC, TAB_10_WARTOSC, TAB_11_WARTOSC "
                "from FV_POBIERZ_LISTE_WAZEN_ROBOCZE(0, :ID_KONTRAHENT, :ID_WALUTA_IN) ");
            // The loop below compares a weighing only with the line before it, so weighings that
            // belong together must be adjacent. Unsorted products A, B, A would give three lines
            // instead of two. A field added to the comparison belongs in this order too.
            if (GroupLines) {
                sql += QStringLiteral(" order by ID_PRODUKTU asc, ID_JM asc");
                // Table positions start at 1 for ID_TAB_2, hence the + 1: position 3 sorts by
                // ID_TAB_4.
                if (tableGrouping)
                    sql += QStringLiteral(", ID_TAB_%1 asc").arg(TableIndex + 1);
                // Weighings of one line in the order they were stored.
                sql += QStringLiteral(", CENA_JEDN asc, STAWKA_VAT asc, "
                                      "case when VAT_TYP is not null then VAT_TYP else 0 end asc, ID_WAZENIA asc");
            }
            // Has to run before the query opens and in the same transaction, because the query
            // reads the weighings put there.
            fillWeighingWorkTable(t, Invoice.WeighingIds);
            TDbQuery *q = QGetDataByWeighing;
            PrepareQuery(q, t, sql);
            setInt(q, "ID_KONTRAHENT", CustomerId);
            setInt(q, "ID_WALUTA_IN", Invoice.CurrencyId);
            // When the option is set, kilogram weighings are invoiced in tonnes; pieces are not
            // affected.
            const bool inTonnes = m_options && m_options->InvoiceMassInMg;
            const QByteArray tabField = QStringLiteral("ID_TAB_%1").arg(TableIndex + 1).toLatin1();
            const QByteArray tabValue = QStringLiteral("TAB_%1_WARTOSC").arg(TableIndex + 1).toLatin1();
            // MASA is in kilograms: 2,500 gives 2.5 for a tonne line and 2,500 for a kilogram
            // line. Pieces are counted from ILOSC_SZTUK and ignore the mass.
            auto quantity = [&](int unit) {
                if (unit == iuPiece)
                    return Dec(q, "ILOSC_SZTUK");
                const TDecimal mass = Dec(q, "MASA");
                return unit == iuTonne ? mass * 0.001_d : mass;
            };
            // Points to the line held by the invoice, as returned by AddLine, so that later
            // weighings of the group extend that line and not the local copy.
            TInvoiceLine *current = nullptr;
            int counter = 1;
            for (q->Open(); !q->Eof(); q->Next()) {
                // When the header brought no description, the first weighing that has one supplies
                // it.
                if (Invoice.Description.isEmpty())
                    Invoice.Description = Text(q, "OPIS");
                int unit = Int(q, "ID_JM");
                if (unit == iuKilogram && inTonnes)
                    unit = iuTonne;
                TDecimal price = Dec(q, "CENA_JEDN");
                // CENA_JEDN is taken per kilogram, so a tonne costs a thousand times as much. 0.12
                // becomes 120, and 2.5 tonnes at 120 make 300, the same as 2,500 kilograms at
                // 0.12. A unit that is neither tonne nor piece is treated as kilogram.
                if (unit == iuTonne)
                    price = price * 1000;
                else if (unit != iuPiece)
                    unit = iuKilogram;
                const int product = Int(q, "ID_PRODUKTU");
                const int rate = Int(q, "STAWKA_VAT");
                const int kind = Int(q, "VAT_TYP");
                // A line has one unit, price and VAT rate and kind, so a difference in any of them
                // starts a new one even for the same product. Unit and price are compared after
                // the conversion above, in the form in which the line holds them. Without grouping
                // each weighing gets its own line.
                const bool newLine = !GroupLines || !current || current->ProductDiffers(product) ||
                                     (tableGrouping && current->TabIdDiffers(TableIndex, Int(q, tabField))) ||
                                     current->UnitDiffers(unit) || current->PriceDiffers(price) ||
                                     current->VatRateDiffers(rate) || current->VatKindDiffers(kind);
                if (newLine) {
                    TInvoiceLine l;
                    l.WeighingIds << Int(q, "ID_WAZENIA");
                    l.ProductId = product;
                    l.SeqNo = counter++;
                    const QString invoiceName = Text(q, "WARTOSC_DLA_FV");
                    // The product's invoice wording is preferred; one that is empty or only blanks
                    // falls back to the product name.
                    l.Name = (invoiceName.trimmed().isEmpty() ? Text(q, "NAZWA_PRODUKTU") : invoiceName) +
                             tableSuffix +
                             (tableGrouping ? QStringLiteral(": ") + Text(q, tabValue) : QString());
                    l.Code = Text(q, "PRODUKT_KOD");
                    // Quantities are kept per weighing, in step with WeighingIds, and not summed
                    // here; GetQuantity supplies the line's quantity when it is saved.
                    l.Quantities << quantity(unit);
                    l.Unit = unit;
                    l.UnitPrice = price;
                    l.VatRate = rate;
                    l.VatKind = kind;
                    l.DiscountPct = Int(q, "RABAT");
                    l.Pkwiu = Text(q, "PRODUKT_PKWIU");
                    l.Marking = Text(q, "OZNACZENIE");
                    // Tables 2 to 11 fill slots 0 to 9: ID_TAB_2 goes to TabIds[0] and ID_TAB_11
                    // to TabIds[9].
                    for (int n = 2; n <= 11; ++n)
                        l.TabIds[size_t(n - 2)] = Int(q, QStringLiteral("ID_TAB_%1").arg(n).toLatin1().constData());
                    current = Invoice.AddLine(l);
                } else {
                    current->WeighingIds << Int(q, "ID_WAZENIA");
                    // Id and quantity are appended together so that both lists keep the same
                    // length and order. UnitDiffers has already made sure that the weighing's unit
                    // is that of the line.
                    current->Quantities << quantity(current->Unit);
                }
            }
            q->Close();
        }
        return result;
    }).Keep(LastError);
}

// Runs in a local transaction and so leaves the module's shared ones alone. When the procedure
// cannot be run, the result is 1.
int TModuleInvoice::GetNextInvoiceNumber(int Setting, int DocKind, bool Correction)
{
    TDbTransaction t;
    InitTransaction(&t);
    TDbStoredProc p;
    return RunDbOperation(&t, 1, [&] {
        PrepareStoredProc(&p, &t, QStringLiteral("FV_POBIERZ_NR_FAKTURY"));
        setInt(&p, "TYP", Setting);
        setInt(&p, "TYP_FAKTURY", DocKind);
        setInt(&p, "KOREKTA", Correction ? 1 : 0);
        p.ExecProc();
        return Int(&p, "NUMER_FV");
    });
}

// --- storing --------------------------------------------------------------------------------

int TModuleInvoice::SaveInvoice(TInvoice &Invoice)
{
    // An invoice without lines is turned down before the database is touched.
    if (Invoice.Lines.empty())
        return isrNothing;
    // What a failed save gives back.
    const int oldId = Invoice.Id;
    // The ids are overwritten while saving. If the transaction then fails, those rows do not
    // exist, and a second attempt with the new ids would refer to nothing.
    std::vector<int> oldLineIds;
    for (const auto &l : Invoice.Lines)
        oldLineIds.push_back(l->Id);
    auto restoreIds = [&] {
        Invoice.Id = oldId;
        for (size_t i = 0; i < Invoice.Lines.size() && i < oldLineIds.size(); ++i)
            Invoice.Lines[i]->Id = oldLineIds[i];
    };
    TDbTransaction *t = TransSaveInvoice;
    LastError.clear();
    // Header, lines and weighing links share this one transaction, so a failure at any line also
    // undoes the header and the lines before it.
    const auto outcome = RunDbOperation(t, int(isrError), [&] {
        TDbStoredProc *p = ProcSaveInvoice;
        PrepareStoredProc(p, t, QStringLiteral("FV_ZAPISZ_FAKTURE"));
        setId(p, "LP", Invoice.SeqNo);
        setId(p, "ID_FAKTURY_NAD", Invoice.ParentId);
        setInt(p, "ID", Invoice.Id);
        setText(p, "NR_FAKTURY", Invoice.Number);
        setDate(p, "DATA_FAKTURY", Invoice.IssueDate);
        setDate(p, "DATA_SPRZEDAZY", Invoice.SaleDate);
        setInt(p, "FORMA_ZAPLATY", Invoice.PaymentKind);
        setInt(p, "PRZELEW_DNI", Invoice.PaymentDays);
        setMoney(p, "SUMA_DO_ZAPLATY", Invoice.GetGrossTotal());
        const TInvoiceAddress &s = Invoice.Seller;
        setInt(p, "ID_SPRZEDAWCA", s.Id);
        setText(p, "SPRZEDAWCA_NAZWA", s.Name);
        setText(p, "SPRZEDAWCA_ADRES", s.Street);
        setText(p, "SPRZEDAWCA_POCZTA", s.PostTown);
        setText(p, "SPRZEDAWCA_NIP", s.Nip);
        setText(p, "SPRZEDAWCA_BANK", s.BankName);
        setText(p, "SPRZEDAWCA_KONTO", s.Account);
        const TInvoiceAddress &b = Invoice.Buyer;
        setInt(p, "ID_KLIENT", b.Id);
        setText(p, "KLIENT_NAZWA", b.Name);
        setText(p, "KLIENT_ADRES", b.Street);
        setText(p, "KLIENT_POCZTA", b.PostTown);
        setText(p, "KLIENT_NIP", b.Nip);
        setText(p, "KLIENT_KOD", b.Code);
        setInt(p, "RR_TYP_DOKUMENTU_ID", b.IdDocKind);
        setText(p, "RR_TYP_DOKUMENTU", b.IdDocKindText);
        setText(p, "RR_SERIA_DOKUMENTU", b.IdDocSeries);
        setText(p, "RR_NUMER_DOKUMENTU", b.IdDocNumber);
        setText(p, "RR_WYDAWCA_DOKUMENTU", b.IdDocIssuer);
        setDate(p, "RR_DATA_DOKUMENTU", b.IdDocDate);
        setText(p, "RR_NAZWA_BANKU", b.BankName);
        setText(p, "RR_NUMER_KONTA", b.Account);
        const TInvoiceAddress &r = Invoice.Receiver;
        setId(p, "ID_ODBIORCA", r.Id);
        setText(p, "ODBIORCA_NAZWA", r.Name);
        setText(p, "ODBIORCA_ADRES", r.Street);
        setText(p, "ODBIORCA_POCZTA", r.PostTown);
        setText(p, "ODBIORCA_NIP", r.Nip);
        param(p, "ID_NAD").Clear();
        setInt(p, "ID_USER", userId());
        setMoney(p, "ZAPLACONO", Invoice.Paid);
        setText(p, "OPIS", Invoice.Description);
        setText(p, "WYSTAWIL", Invoice.IssuedBy);
        setInt(p, "ID_WALUTA", Invoice.CurrencyId);
        setInt(p, "ODWR_OBCIAZ", Invoice.ReverseCharge ? 1 : 0);
        setInt(p, "TYP", Invoice.DocKind);
        setText(p, "RR_F_PROMOCJI", Invoice.RrPromoFund);
        setMoney(p, "RR_F_PROM_KWOTA", Invoice.RrPromoAmount);
        setMoney(p, "RR_BEZ_ZWROTU_KWOTA", Invoice.RrNoRefundAmount);
        p->ExecProc();
        // A positive NEW_ID is the invoice's id; other values are a status, translated at the end
        // of the lambda.
        const int result = Int(p, "NEW_ID");
        if (result > 0) {
            Invoice.Id = result;
            TDbStoredProc *lp = ProcSaveInvioceLine;
            TDbStoredProc *wp = ProcSaveInvoiceWeighingID;
            PrepareStoredProc(lp, t, QStringLiteral("FV_ZAPISZ_POZYCJE_FAKTURY"));
            PrepareStoredProc(wp, t, QStringLiteral("FV_POZYCJE_WAZENIA_LISTA"));
            for (const auto &line : Invoice.Lines) {
                TInvoiceLine &l = *line;
                // A line that was added and removed again before it was ever stored has no row to
                // delete. A removed line that does have an id is sent with USUNIETY = 1.
                if (l.Id == 0 && l.Deleted)
                    continue;
                setInt(lp, "ID", l.Id);
                // Left null because a line may cover several weighings; they are linked further
                // down through FV_POZYCJE_WAZENIA_LISTA.
                param(lp, "ID_WAZENIE").Clear();
                setInt(lp, "ID_FAKTURA", result);
                setId(lp, "ID_POZYCJA_FV_PARENT", l.ParentLineId);
                setId(lp, "ID_PRODUKT", l.ProductId);
                setInt(lp, "LP", l.SeqNo);
                setText(lp, "PRODUKT_NAZWA", l.Name);
                setText(lp, "PRODUKT_KOD", l.Code);
                setText(lp, "PRODUKT_PKWIU", l.Pkwiu);
                setText(lp, "PRODUKT_OZN", l.Marking);
                // Quantities keep four decimals and unit prices five, while the amounts below go
                // through setMoney.
                SetParamDecimal(param(lp, "PRODUKT_ILOSC"), l.GetQuantity(), 4);
                SetParamDecimal(param(lp, "PRODUKT_CENA_JEDN"), l.UnitPrice, 5);
                setMoney(lp, "CENA_NETTO", l.GetNet());
                setInt(lp, "VAT_PROCENT", l.VatRate);
                setInt(lp, "VAT_TYP", l.VatKind);
                // Under reverse charge no tax is stored and gross equals net: a net of 100 at 23%
                // is written as VAT 0 and gross 100 instead of 23 and 123. VAT_PROCENT above still
                // records the line's rate.
                setMoney(lp, "VAT_WARTOSC", Invoice.ReverseCharge ? TDecimal() : l.GetVat());
                setMoney(lp, "CENA_BRUTTO", Invoice.ReverseCharge ? l.GetNet() : l.GetGross());
                setInt(lp, "RABAT_PROCENT", l.DiscountPct);
                setMoney(lp, "RABAT_WARTOSC", l.GetDiscountValue());
                setInt(lp, "JM", l.Unit);
                setInt(lp, "ID_USER", userId());
                setInt(lp, "USUNIETY", l.Deleted ? 1 : 0);
                lp->ExecProc();
                // The weighing links below need this id, which a new line gets only from the call
                // just made.
                l.Id = Int(lp, "NEW_ID");
                // A removed line gets no weighing links.
                if (l.Deleted)
                    continue;
                // The weighings of the line in parts of a bounded length, each part in
                // one call (the per-weighing procedure's rules, applied in the database
                // without a round trip each); a line may hold any number of them.
                setInt(wp, "ID_POZYCJA_FV", l.Id);
                forEachIdPart(l.WeighingIds, [&](const QString &ids) {
                    setText(wp, "INPUT_IDS", ids);
                    wp->ExecProc();
                });
            }
        }
        // A number already in use is reported as such, and any other result without an id becomes
        // isrNothing. Neither counts as a failed operation, and the invoice's ids have not been
        // changed in either case.
        return result > 0 ? result : (result == isrNumberExists ? int(isrNumberExists) : int(isrNothing));
    });
    if (outcome.Failed) {
        LastError = outcome.Message;
        restoreIds();
        // The database names its exception in the message, and that name is what tells an already
        // invoiced weighing from other errors. Renaming the exception there would turn this case
        // into a plain isrError.
        return outcome.Message.contains(QLatin1String("EX_WAZENIE_ZAFAKTUROWANE")) ? isrWeighingInvoiced : isrError;
    }
    return outcome.Value;
}

// Returns the STATUS reported by the procedure, or 0 when the call itself fails; the message is
// then in LastError. The user's id goes along with the request.
int TModuleInvoice::DeleteInvoice(int InvoiceId)
{
    TDbTransaction t;
    InitTransaction(&t);
    TDbStoredProc p;
    return RunDbOperation(&t, 0, [&] {
        PrepareStoredProc(&p, &t, QStringLiteral("FV_USUN"));
        setInt(&p, "ID_FAKTURY", InvoiceId);
        setInt(&p, "ID_USER", userId());
        p.ExecProc();
        const int status = Int(&p, "STATUS");
        return status;
    }).Keep(LastError);
}

// Looks the invoice up by weighing, with the invoice id given as 0. A database failure is thrown
// and not returned as false, because false would tell the caller that the weighing may still be
// invoiced.
bool TModuleInvoice::IsWeighingInvoiced(int WeighingId)
{
    TDbTransaction *t = TransPrintInvoice;
    return RunDbOperationOrThrow(t, [&] {
        PrepareStoredProc(ProcGetInvoiceToPrint, t, QStringLiteral("FV_POBIERZ_FAKTURE"));
        setInt(ProcGetInvoiceToPrint, "ID_FAKTURY_IN", 0);
        setInt(ProcGetInvoiceToPrint, "ID_WAZENIA_IN", WeighingId);
        ProcGetInvoiceToPrint->ExecProc();
        return Int(ProcGetInvoiceToPrint, "ID_FAKTURY") > 0;
    });
}

// Reads into a local record and hands it over only after success, so a failure leaves Result empty
// rather than half filled. True does not promise a customer: CustomerId stays 0 when none of the
// weighings has one.
bool TModuleInvoice::ReadWeighingsCustomer(const QList<int> &WeighingIds, TWeighingsCustomer &Result)
{
    Result = TWeighingsCustomer();
    TDbTransaction t;
    InitTransaction(&t);
    t.ReadOnly = true;
    TWeighingsCustomer read;
    const TDbOutcome<bool> r = RunDbOperation(&t, false, [&] {
        // One statement, prepared once, for every chosen weighing in the order chosen.
        TDbQuery q;
        PrepareQuery(&q, &t,
                     QStringLiteral("select COALESCE(W.ID_KLIENT, W.ID_KLIENT_WAZENIE, 0) as ID_KLIENT, "
                                    "COALESCE(K.NAZWA_FIRMY, W.NAZWA_FIRMY, '') as NAZWA, W.DATA_WJAZD "
                                    "from WAZENIA W left join KLIENCI K on K.ID = COALESCE(W.ID_KLIENT, W.ID_KLIENT_WAZENIE) "
                                    "where W.ID = :ID"));
        for (int id : WeighingIds) {
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            q.Open();
            // An id that matches no weighing is passed over without an error.
            if (!q.Eof()) {
                const int c = q.FieldByName(QStringLiteral("ID_KLIENT")).AsInteger();
                // The first weighing with a customer decides, in the order chosen: customers 0, 7
                // and 9 give 7. Id and name are taken from the same row so that they match.
                if (read.CustomerId <= 0 && c > 0) {
                    read.CustomerId = c;
                    read.CustomerName = q.FieldByName(QStringLiteral("NAZWA")).AsString().trimmed();
                }
                const QDateTime d = q.FieldByName(QStringLiteral("DATA_WJAZD")).AsDateTime();
                // A weighing without an entry date does not affect the period, though its customer
                // still counts.
                if (d.isValid()) {
                    if (!read.Earliest.isValid() || d < read.Earliest)
                        read.Earliest = d;
                    if (!read.Latest.isValid() || d > read.Latest)
                        read.Latest = d;
                }
            }
            // Closed on each turn so that the query can be opened again with the next id.
            q.Close();
        }
        return true;
    });
    if (r.Failed) {
        LastError = r.Message;
        return false;
    }
    Result = read;
    return true;
}

// --- lists ------------------------------------------------------------------------------------

void TModuleInvoice::OpenInvoiceList(int CustomerId, const QString &NumberFilter, TDateTime DateFrom,
                                     TDateTime DateTo, bool WithCorrections)
{
    // After success the query and its transaction stay open for the model to read from;
    // CloseInvoiceList ends them.
    TDbTransaction *t = TransInvoiceList;
    const TDbOutcome<bool> opened = OpenDbOperation(t, false, false, [&] {
        PrepareQuery(QInvoiceList, t, QString());
        setDate(QInvoiceList, "DATA_START", DateFrom);
        setDate(QInvoiceList, "DATA_STOP", DateTo);
        setInt(QInvoiceList, "ID_KLIENT_IN", CustomerId);
        // Limits the text passed as the number filter to 200 characters, however much was typed.
        setText(QInvoiceList, "NR_FAKTURY_IN", NumberFilter.left(200));
        setInt(QInvoiceList, "Z_KOREKTAMI", WithCorrections ? 1 : 0);
        QInvoiceList->Open();
        DsInvoiceList->Reload();
        return true;
    });
    if (opened.Failed) {
        LastError = opened.Message;
        // Closing the query and reloading the model leaves an empty list, so rows of an earlier
        // search are not taken for the result of this one.
        QInvoiceList->Close();
        DsInvoiceList->Reload();
    }
}

void TModuleInvoice::CloseInvoiceList()
{
    EndDbRead(TransInvoiceList, [&] { QInvoiceList->Close(); });
    // The reload follows the close so that the model lets go of the rows it was showing.
    DsInvoiceList->Reload();
}

// One procedure adds, changes and deletes; Delete only sets its USUN flag. The id it returns is
// written back into Discount, so a discount just added can be changed by a further call. A failure
// returns 0.
int TModuleInvoice::SaveDiscount(TInvoiceDiscount &Discount, bool Delete)
{
    return RunDbOperation(TransAddEditDiscount, 0, [&] {
        PrepareStoredProc(ProcAddEditDiscount, TransAddEditDiscount, QStringLiteral("FV_RABAT_DODAJ"));
        setInt(ProcAddEditDiscount, "ID", Discount.Id);
        setInt(ProcAddEditDiscount, "ID_KLIENT", Discount.Customer.Id);
        setInt(ProcAddEditDiscount, "ID_TAB_1", Discount.Product.Id);
        setInt(ProcAddEditDiscount, "RABAT", Discount.DiscountPct);
        setInt(ProcAddEditDiscount, "USUN", Delete ? 1 : 0);
        ProcAddEditDiscount->ExecProc();
        Discount.Id = Int(ProcAddEditDiscount, "NEW_ID");
        return Discount.Id;
    });
}

void TModuleInvoice::OpenDiscountList(int CustomerId, int ProductId, int LocateId)
{
    TDbTransaction *t = TransDiscountList;
    const TDbOutcome<bool> opened = OpenDbOperation(t, false, false, [&] {
        PrepareQuery(QDiscountList, t, QString());
        setInt(QDiscountList, "ID_KLIENT_IN", CustomerId);
        setInt(QDiscountList, "NR_PRODUKT_IN", ProductId);
        QDiscountList->Open();
        // Moves the query to the wanted discount before the model is reloaded. A LocateId of 0 or
        // less skips the search.
        if (LocateId > 0) {
            TDbValue id;
            id.SetAsInteger(LocateId);
            QDiscountList->LocateNext(QStringLiteral("ID"), id);
        }
        DsDiscountList->Reload();
        return true;
    });
    if (opened.Failed) {
        LastError = opened.Message;
        QDiscountList->Close();
        DsDiscountList->Reload();
    }
}

// Ends the read that OpenDiscountList left open, then empties the model.
void TModuleInvoice::CloseDiscountList()
{
    EndDbRead(TransDiscountList, [&] { QDiscountList->Close(); });
    DsDiscountList->Reload();
}

// --- the VAT register ---------------------------------------------------------------------------

int TModuleInvoice::PrintVatRegister(TDateTime DateFrom, TDateTime DateTo)
{
    // The preview opens only for a report that was fully prepared; any other result goes straight
    // back to the caller to be explained.
    vykreport::TReport report;
    const int r = PrepareVatRegister(DateFrom, DateTo, report);
    if (r != vrShown)
        return r;
    vykreport::TPrintSettings settings;
    settings.JobName = report.Name;
    vykreport::TFormReportPreview::Execute(report, vykreport::TPreviewButtons::Full, settings);
    return vrShown;
}

// Checks the template, copies the register's rows into memory and prepares the report from them,
// without showing anything. vrShown here means that the pages are ready to be shown.
int TModuleInvoice::PrepareVatRegister(TDateTime DateFrom, TDateTime DateTo, vykreport::TReport &Report)
{
    using namespace vykreport;
    const QString path = JoinPath(PrinterTemplateFolder(), TemplateFileName(QStringLiteral("ewidencja_vat")));
    // Checked first, so that a missing template costs no database read.
    if (!QFileInfo(path).isFile())
        return vrNoTemplate;
    TDbTransaction *t = TransListVAT;
    // The report is given the address of this local dataset, which is why it must be unbound
    // before the method returns.
    TTableDataset rows;
    // The register reads what is stored now: an earlier read of the transaction ends first.
    TDbRunOptions fresh;
    fresh.CommitEarlierWork = true;
    const TDbOutcome<bool> read = RunDbOperationWith(t, false, fresh, [&] {
        PrepareQuery(QListVAT, t, QString());
        setDate(QListVAT, "DATA_OD", DateFrom);
        setDate(QListVAT, "DATA_DO", DateTo);
        QListVAT->Open();
        // The field names come from the query itself, so the values added below have to follow the
        // same field order.
        rows.SetFields(QListVAT->FieldNames());
        for (; !QListVAT->Eof(); QListVAT->Next()) {
            QVariantList values;
            for (int i = 0; i < QListVAT->FieldCount(); ++i)
                values << QListVAT->Fields(i).AsVariant();
            rows.AddRow(values);
        }
        QListVAT->Close();
        return true;
    });
    if (read.Failed) {
        LastError = read.Message;
        QListVAT->Close();
        return vrError;
    }
    // Reached only after a successful read, so a database error leaves the caller's report as it
    // was.
    Report.Clear();
    // A template that exists but cannot be loaded gives the same result as a missing one.
    if (!Report.LoadFromFile(path))
        return vrNoTemplate;
    Report.UnbindDatasets();
    Report.BindDataset(QStringLiteral("DataSetListVAT"), &rows);
    // Writes a day as year-month-day whatever the regional settings are, unlike the dates in the
    // invoice list.
    auto day = [](TDateTime d) { return DelphiToQDateTime(d).date().toString(QStringLiteral("yyyy-MM-dd")); };
    Report.SetVariable(QStringLiteral("ZAKRES_DAT"), day(DateFrom) + QStringLiteral("  -  ") + day(DateTo));
    Report.Name = QStringLiteral("Ewidencja VAT");
    const bool prepared = Report.PrepareReport();
    Report.UnbindDatasets(); // the rows end here; the prepared pages keep their texts
    // When preparation yields no report the caller gets vrEmpty, which keeps this case apart from
    // a database error or a missing template.
    return prepared ? vrShown : vrEmpty;
}
