/*
 * Fills receipt records from two sources: weighings stored in the database and a weighing record
 * still held in memory. For a stored one, the weighing's own row is read first, because the
 * company id, the multiple flag and the container flag it brings decide what is read next. The
 * in-memory path copies the fields across, reads the company, and ends by asking the database
 * which ticket applies. Nothing is kept between calls; results travel in the TReceiptData
 * argument. Database errors inside the weighing, box and part readers become EReceiptAbort, which
 * LoadReceipt absorbs, while the company and ticket readers absorb their own.
 */
#include "printouts/cServiceReceipt.h"

#include <QStringLiteral>

#include "core/ModuleCommonDB.h"
#include "core/modUser.h"
#include "core/vykDb.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "printouts/cReceiptData.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/record/modDoubleWeight.h"

namespace {

// The weighing register's detail lines (tractor and trailer weighed apart), read in
// the receipt's transaction and grouped into the printed lines named by the plates.
void LoadRegisterDetails(TWeightOpt *Options, int WeighingId, const QString &Plate, const QString &TrailerPlate,
                         TDbTransaction *Transaction, TReceiptDetails &Details)
{
    // Clearing comes before the id check, so a weighing without a valid id ends with empty details
    // instead of those of an earlier load.
    Details.Clear();
    if (WeighingId <= 0)
        return;
    TModuleDoubleWeight module(nullptr, Options);
    TItemWgtDetails lines;
    // Reading goes through the caller's transaction, so the detail lines come from the same view
    // of the database as the receipt row.
    module.LoadWeighingDetails(WeighingId, lines, Transaction);
    // PrintedLines is built from the lines just loaded, so this has to run before the second loop
    // below copies it.
    lines.BuildPrintedLines(Plate, TrailerPlate);
    // Lines marked deleted are left out. A line carries one mass, which serves as both gross and
    // net with a zero tare: a mass of 12000 gives gross 12000, tare 0, net 12000.
    for (const auto &l : lines.Lines)
        if (!l->Deleted)
            Details.Lines.push_back({QString(), l->Mass, TDecimal(), l->Mass});
    // These rows get their net from GetNetMass instead of reusing the gross, since a printed line
    // has a tare of its own.
    for (const auto &p : lines.PrintedLines)
        Details.PrintedLines.push_back({p->Name, p->Gross, p->Tare, p->GetNetMass()});
}

using vykdb::Date;
using vykdb::Dec;
using vykdb::Flag;
using vykdb::Int;
using vykdb::Text;

// Shortens the many field and parameter names below. Latin-1 conversion is exact for them, as they
// are plain ASCII.
QString S(const char *t) { return QString::fromLatin1(t); }

} // namespace

// Reads a stored weighing with all that hangs on it. The caller sets WeighingId, Station and
// Options beforehand. No exception of the two kinds caught here reaches the caller; the
// transaction is rolled back and the record stays as far as it was filled.
void TServiceReceipt::LoadReceipt(TReceiptData &Record)
{
    // The argument false has to leave WeighingId in place, because the next line and the query in
    // LoadWeighing still need it.
    Record.Clear(false);
    if (Record.WeighingId <= 0)
        return;
    TDbTransaction trans;
    InitTransaction(&trans);
    try {
        // Must come first: CompanyId, IsMultiple, HandlesBoxes and FirstWeighingId, which steer
        // the calls below, are filled here. It also starts the transaction that the later readers
        // join.
        LoadWeighing(Record, &trans);
        // Runs in a transaction of its own and replaces the company fields taken from the weighing
        // row, adding the print lines that row does not supply. False keeps the weighing just
        // loaded from being wiped.
        LoadCompany(Record.CompanyId, Record, false);
        // The two branches exclude each other: a multiple weighing gets its parts and no container
        // lines, even when its container flag is set.
        if (Record.IsMultiple)
            LoadMultiWeighing(Record, &trans);
        else if (Record.HandlesBoxes)
            LoadBoxes(Record, &trans);
        if (trans.Active())
            trans.Commit();
    } catch (const EReceiptAbort &) {
        if (trans.Active())
            trans.Rollback();
    } catch (const EDatabaseError &) {
        if (trans.Active())
            trans.Rollback();
    }
}

// Reads one weighing into the record, for LoadReceipt and again for each part of a multiple
// weighing. It neither commits nor rolls back; ending the transaction is the caller's job, also
// after an abort.
void TServiceReceipt::LoadWeighing(TReceiptData &Record, TDbTransaction *Transaction)
{
    Record.Clear(false);
    if (Record.WeighingId <= 0)
        return;
    try {
        // Started only when idle, so that consecutive calls for several parts share one
        // transaction.
        if (!Transaction->Active())
            Transaction->StartTransaction();
        TDbQuery q;
        PrepareQuery(&q, Transaction, S("select * from PR_RECEIPT_SELECT(:ID, :STANOWISKO_KOMP)"));
        q.ParamByName(S("ID")).SetAsInteger(Record.WeighingId);
        q.ParamByName(S("STANOWISKO_KOMP")).SetAsString(Record.Station);
        q.Open();
        // The id asked for is replaced by the one the procedure returns. LoadMultiWeighing relies
        // on this: it drops a part whose id comes back as zero or less.
        Record.WeighingId = Int(q, S("ID_WAZENIA"));
        Record.FirstWeighingId = Int(q, S("id_pierwsze_wazenie"));
        Record.WeighingKind = Int(q, S("rodz_wazenia"));
        Record.CompanyId = Int(q, S("lic_id_firma"));
        Record.CompanyName = Text(q, S("lic_nazwa_firmy"));
        Record.CompanyAddress = Text(q, S("lic_adres"));
        Record.CompanyPostCode = Text(q, S("lic_kod_pocztowy"));
        Record.CompanyPhone = Text(q, S("lic_tel"));
        Record.CompanyFax = Text(q, S("lic_fax"));
        Record.CompanyNip = Text(q, S("lic_nip"));
        Record.CompanyRegon = Text(q, S("lic_regon"));
        Record.WeighingNumber = Text(q, S("nr_wazenia"));
        Record.ReceiptTypeDescription = Text(q, S("kwit_opis"));
        Record.CustomerId = Int(q, S("ID_KLIENT"));
        Record.ProductId = Int(q, S("ID_PRODUKT"));
        Record.CustomerName = Text(q, S("kontrahent_nazwa"));
        Record.CustomerCode = Text(q, S("kontrahent_kod"));
        Record.CustomerAddress = Text(q, S("kontrahent_adres"));
        Record.CustomerPostCode = Text(q, S("kontrahent_kod_pocztowy"));
        Record.CustomerNip = Text(q, S("kontrahent_nip_nr_dowodu"));
        Record.CustomerEmail = Text(q, S("kontrahent_email"));
        Record.CustomerRegon = Text(q, S("kontrahent_regon"));
        Record.Plate = Text(q, S("rejestracja_samochodu"));
        Record.TrailerPlate = Text(q, S("nr_naczepy"));
        Record.ProductCode = Text(q, S("produkt_kod"));
        Record.ProductName = Text(q, S("produkt_wartosc"));
        Record.ProductGroup = Text(q, S("produkt_grupa"));
        Record.EntryMass = Dec(q, S("ciezar_wjazd"));
        Record.ExitMass = Dec(q, S("ciezar_wyjazd"));
        Record.NetMass = Dec(q, S("netto"));
        Record.VehicleTare = Dec(q, S("tara_samochodu"));
        Record.DeclaredMass = Dec(q, S("masa_deklarowana"));
        Record.NetWithoutDirt = Dec(q, S("netto_bez_zanieczyszczen"));
        Record.NetWithoutBoxes = Dec(q, S("netto_bez_opakowan"));
        Record.EntryOperatorId = Int(q, S("id_operator"));
        Record.ExitOperatorId = Int(q, S("id_operator_wyjazd"));
        Record.EntryOperatorFirstName = Text(q, S("operator_imie"));
        Record.EntryOperatorLastName = Text(q, S("operator_nazwisko"));
        Record.ExitOperatorFirstName = Text(q, S("operator_imie_wyjazd"));
        Record.ExitOperatorLastName = Text(q, S("operator_nazwisko_wyjazd"));
        Record.EntryDate = Date(q, S("data_wjazd"));
        Record.ExitDate = Date(q, S("data_wyjazd"));
        Record.TareDate = Date(q, S("data_tarowania"));
        Record.HandlesBoxes = Flag(q, S("obsl_opakowan"));
        Record.DirtKind = Int(q, S("zanieczyszczenie"));
        Record.DirtPercent = Dec(q, S("zanieczyszczenie_proc_value"));
        Record.DirtMass = Dec(q, S("zanieczyszczenie_kg_value"));
        Record.EntryAlibiNumber = Int(q, S("DSD_NBR_WJAZD"));
        Record.ExitAlibiNumber = Int(q, S("DSD_NBR_WYJAZD"));
        Record.CustomTicketFile = Text(q, S("nazwa_kwitu"));
        Record.ManualTare = Flag(q, S("tara_z_reki"));
        Record.ScaleKind = Text(q, S("rodzaj_wagi")).trimmed();
        Record.IsMultiple = Flag(q, S("wazenie_wielokrotne"));
        Record.UnitPrice = Dec(q, S("CENA_JEDN"));
        Record.VatPercent = Int(q, S("VAT"));
        Record.SplitId = Int(q, S("ID_PODZIAL_WAZENIA"));
        Record.Deleted = Flag(q, S("USUNIETY"));
        Record.SplitDeleted = Flag(q, S("PODZIAL_USUNIETY"));
        Record.PieceMass = Dec(q, S("MASA_1_SZTUKI"));
        Record.PieceCount = Dec(q, S("ILOSC_SZTUK"));
        Record.EntryScaleName = Text(q, S("WAGA_WJAZD"));
        Record.ExitScaleName = Text(q, S("WAGA_WYJAZD"));
        Record.IsAutomatic = Flag(q, S("AUTOMAT"));
        Record.HasStatement = Flag(q, S("OSWIADCZENIE"));
        Record.Volume = Dec(q, S("OBJETOSC"));
        Record.ScaleNumber = Int(q, S("NR_WAGI"));
        // The push order fixes the positions: table n lands at index n - 2, so table 4 is
        // Tables[2] and table 5 is Tables[3]. LoadCustomTicket writes to those two indexes, so no
        // table may be skipped, even one without a value.
        for (int n = 2; n <= 11; ++n) {
            auto t = std::make_unique<TItemReceiptTable>();
            t->Id = Int(q, QStringLiteral("T%1W_ID").arg(n));
            t->Code = Text(q, QStringLiteral("T%1_KOD").arg(n));
            t->Title = Text(q, QStringLiteral("T%1W_TYTUL").arg(n));
            t->Value = Text(q, QStringLiteral("T%1W_WARTOSC").arg(n));
            // Table 2 is the one with an address: its second value joins street address, post code
            // and town, and its third is the tax number. The separating spaces are added even when
            // the parts are empty, so Value2 is not an empty string then.
            if (n == 2) {
                t->Value2 = Text(q, S("T2_ADRES")) + QStringLiteral("  ") + Text(q, S("T2_KOD_POCZTOWY")) +
                            QLatin1Char(' ') + Text(q, S("T2_MIEJSCOWOSC"));
                t->Value3 = Text(q, S("T2_NIP"));
            } else if (n <= 5) {
                // Tables 3 to 5 have a second and third value, and table 3 alone a fourth. Tables
                // 6 to 11 leave these members at their empty defaults.
                t->Value2 = Text(q, QStringLiteral("T%1_WARTOSC_2").arg(n));
                t->Value3 = Text(q, QStringLiteral("T%1_WARTOSC_3").arg(n));
                if (n == 3)
                    t->Value4 = Text(q, S("T3_WARTOSC_4"));
            }
            Record.Tables.push_back(std::move(t));
        }
        // Info n lands at index n - 1. Infos have no code field, so Code stays empty and
        // GetCodeAndValueText gives the plain value.
        for (int n = 1; n <= 8; ++n) {
            auto t = std::make_unique<TItemReceiptTable>();
            t->Id = Int(q, QStringLiteral("I%1_ID").arg(n));
            t->Title = Text(q, QStringLiteral("I%1_TYTUL").arg(n));
            t->Value = Text(q, QStringLiteral("I%1_WARTOSC").arg(n));
            Record.Infos.push_back(std::move(t));
        }
        q.Close();
        // An installed loader replaces the register's reading completely. The plates are passed
        // along because the printed lines are named after them, so this step has to follow the
        // reading of Plate and TrailerPlate.
        if (ReceiptDetailsLoader)
            ReceiptDetailsLoader(Record.WeighingId, Record.Plate, Record.TrailerPlate, Transaction, Record.Details);
        else
            LoadRegisterDetails(Record.Options, Record.WeighingId, Record.Plate, Record.TrailerPlate, Transaction,
                                Record.Details);
        // The id is tested again because the query result has overwritten it since the check at
        // the top. The parameters are read without the receipt's transaction being passed on.
        if (Record.WeighingId > 0 && ModuleCommonDB)
            ModuleCommonDB->LoadWeighingParams(Record.WeighingId, Record.WeighingParams);
    } catch (const EDatabaseError &e) {
        // Turned into the readers' own type, so LoadReceipt can tell an abandoned read from a
        // plain database error, though it handles both alike. The message text is kept.
        throw EReceiptAbort{QString::fromUtf8(e.what())};
    }
}

// Reads the company and its print lines in a transaction of its own, so it can be called with or
// without a receipt transaction open. On a database error it rolls back and returns normally,
// leaving in the record whatever it held by then.
void TServiceReceipt::LoadCompany(int CompanyId, TReceiptData &Record, bool ClearRecord)
{
    if (ClearRecord)
        Record.Clear(true);
    // Without a company the fields stay as they are, for instance as LoadWeighing took them from
    // the weighing row.
    if (CompanyId <= 0)
        return;
    TDbTransaction trans;
    InitTransaction(&trans);
    try {
        trans.StartTransaction();
        TDbStoredProc p;
        PrepareStoredProc(&p, &trans, S("PR_CMP_GET_LIC"));
        p.ParamByName(S("ID")).SetAsInteger(CompanyId);
        p.ExecProc();
        Record.CompanyId = CompanyId;
        Record.CompanyName = Text(p, S("nazwa_firmy"));
        Record.CompanyAddress = Text(p, S("adres"));
        Record.CompanyPostCode = Text(p, S("kod_pocztowy"));
        Record.CompanyPhone = Text(p, S("tel"));
        Record.CompanyFax = Text(p, S("fax"));
        Record.CompanyNip = Text(p, S("nip"));
        Record.CompanyRegon = Text(p, S("regon"));
        // The procedure numbers its lines from 1 and the array from 0: wydruk_linia_1 goes to
        // PrintLines[0], wydruk_linia_6 to PrintLines[5].
        for (int i = 0; i < 6; ++i)
            Record.PrintLines[size_t(i)] = Text(p, QStringLiteral("wydruk_linia_%1").arg(i + 1));
        Record.PrintLinesEnabled = Int(p, S("WYDRUK_WLACZONY")) >= 1;
        if (trans.Active())
            trans.Commit();
    } catch (const EDatabaseError &) {
        if (trans.Active())
            trans.Rollback();
    }
}

// Appends one entry per container row to whatever Boxes already holds, so a repeated call on the
// same record needs a Clear in between. No rows leave the list as it was.
void TServiceReceipt::LoadBoxes(TReceiptData &Record, TDbTransaction *Transaction)
{
    try {
        if (!Transaction->Active())
            Transaction->StartTransaction();
        TDbQuery q;
        PrepareQuery(&q, Transaction,
                     S("select ID_OPAKOWANIA, kod_opakowania, nazwa_opakowania, masa_jednostkowa, przyjeto, zwrocono "
                       "from PR_OPAK_WAZ_SELECT(:ID_WAZENIA)"));
        q.ParamByName(S("ID_WAZENIA")).SetAsInteger(Record.WeighingId);
        q.Open();
        while (!q.Eof()) {
            auto b = std::make_unique<TItemReceiptBox>();
            b->Id = Int(q, S("ID_OPAKOWANIA"));
            b->Code = Text(q, S("kod_opakowania"));
            b->Name = Text(q, S("nazwa_opakowania"));
            b->UnitMass = Dec(q, S("masa_jednostkowa"));
            b->Taken = Int(q, S("przyjeto"));
            b->Returned = Int(q, S("zwrocono"));
            Record.Boxes.push_back(std::move(b));
            q.Next();
        }
    } catch (const EDatabaseError &e) {
        throw EReceiptAbort{QString::fromUtf8(e.what())};
    }
}

// Works in two passes: first it collects the ids of the parts, then it reads each part as a
// weighing of its own. The query object is gone before the second pass runs further queries in the
// same transaction.
void TServiceReceipt::LoadMultiWeighing(TReceiptData &Record, TDbTransaction *Transaction)
{
    std::vector<int> ids;
    try {
        if (!Transaction->Active())
            Transaction->StartTransaction();
        TDbQuery q;
        PrepareQuery(&q, Transaction,
                     S("select id_wazenia from PR_WAZ_WIELOKROTNE_LISTA_SELECT(:ID_GLOWNEGO_WAZENIA)"));
        // The list is looked up by the first weighing's id, not by the id of the weighing being
        // printed, so FirstWeighingId must already be loaded.
        q.ParamByName(S("ID_GLOWNEGO_WAZENIA")).SetAsInteger(Record.FirstWeighingId);
        q.Open();
        while (!q.Eof()) {
            ids.push_back(Int(q, S("id_wazenia")));
            q.Next();
        }
    } catch (const EDatabaseError &e) {
        throw EReceiptAbort{QString::fromUtf8(e.what())};
    }
    for (int id : ids) {
        // The part borrows the parent's Options pointer, which neither of them owns.
        auto part = std::make_unique<TReceiptData>(Record.Options);
        part->WeighingId = id;
        // Parts go through LoadWeighing alone, so they get no container lines, no company print
        // lines and no parts of their own. An abort here leaves the loop, and parts already added
        // stay in the record.
        LoadWeighing(*part, Transaction);
        if (part->WeighingId > 0)
            Record.Parts.push_back(std::move(part));
    }
}

// Overlays a record with the ticket assigned to a station, product, customer and receipt type. It
// expects Tables to be filled already, since it writes into existing entries and adds none. A
// database error is rolled back and not reported.
void TServiceReceipt::LoadCustomTicket(const QString &StationName, int ProductId, int CustomerId, int ReceiptTypeId,
                                       int Table4EntryId, int Table5EntryId, TReceiptData &Record)
{
    TDbTransaction trans;
    InitTransaction(&trans);
    try {
        if (!trans.Active())
            trans.StartTransaction();
        TDbQuery q;
        PrepareQuery(&q, &trans,
                     S("select * from PR_RECEIPT_CUSTOM_SELECT(:STANOWISKO_KOMP, :ID_PRODUKT, :ID_KLIENT, "
                       ":ID_TYP_KWITU, :ID_TAB_4, :ID_TAB_5, :WIELOKROTNE)"));
        q.ParamByName(S("STANOWISKO_KOMP")).SetAsString(StationName);
        q.ParamByName(S("ID_PRODUKT")).SetAsInteger(ProductId);
        q.ParamByName(S("ID_KLIENT")).SetAsInteger(CustomerId);
        q.ParamByName(S("ID_TYP_KWITU")).SetAsInteger(ReceiptTypeId);
        q.ParamByName(S("ID_TAB_4")).SetAsInteger(Table4EntryId);
        q.ParamByName(S("ID_TAB_5")).SetAsInteger(Table5EntryId);
        // The ticket the stored weighing will print with: one made for its kind of weighing.
        q.ParamByName(S("WIELOKROTNE")).SetAsInteger(Record.IsMultiple ? 1 : 0);
        q.Open();
        // An empty description keeps the one already in the record, whereas the ticket file below
        // is replaced even by an empty name.
        if (const QString type = Text(q, S("kwit_opis")); !type.isEmpty())
            Record.ReceiptTypeDescription = type;
        Record.CustomTicketFile = Text(q, S("nazwa_kwitu"));
        // The weighing's own product code stays unless the assignment names one.
        if (const QString code = Text(q, S("produkt_kod")); !code.isEmpty())
            Record.ProductCode = code;
        // Tables starts with table 2, so index 2 is table 4 and needs at least three entries. With
        // fewer, the returned values are dropped. The same holds for table 5 at index 3.
        if (Record.Tables.size() > 2) {
            Record.Tables[2]->Value2 = Text(q, S("tab_4_wartosc_2"));
            Record.Tables[2]->Value3 = Text(q, S("tab_4_wartosc_3"));
        }
        if (Record.Tables.size() > 3) {
            Record.Tables[3]->Value2 = Text(q, S("tab_5_wartosc_2"));
            Record.Tables[3]->Value3 = Text(q, S("tab_5_wartosc_3"));
        }
        q.Close();
        if (trans.Active())
            trans.Commit();
    } catch (const EDatabaseError &) {
        if (trans.Active())
            trans.Rollback();
    }
}

// Builds the record a stored weighing would give, from the one in memory. Weighing-wide data comes
// first, then the data of the first active part, and the ticket lookup last, because it needs the
// product, the customer and the tables.
void TServiceReceipt::LoadFromRecord(TReceiptData &d, const TWeighingItem &r)
{
    d.Clear(false);
    // The weighing's own company wins, then the station's from Options, then 0, for which
    // LoadCompany returns without reading.
    LoadCompany(r.CompanyId > 0 ? r.CompanyId : (d.Options ? d.Options->CmpId : 0), d, false);
    // A negative id marks a record that is not in the database: LoadReceipt and LoadWeighing stop
    // before any query for an id of zero or below.
    d.WeighingId = -10;
    d.WeighingKind = r.WeighingKind;
    d.Plate = r.CarNumber;
    d.TrailerPlate = r.TrailerNumber;
    d.EntryMass = r.EntryMass;
    d.ExitMass = r.ExitMass;
    d.VehicleTare = r.VehicleTare;
    d.NetMass = r.GetNetMass();
    d.DeclaredMass = r.DeclaredMass;
    d.EntryDate = r.EntryDate;
    d.ExitDate = r.ExitDate;
    d.TareDate = r.TareDate;
    d.EntryAlibiNumber = r.EntryAlibiNumber;
    d.ExitAlibiNumber = r.ExitAlibiNumber;
    d.ScaleKind = r.ScaleKind;
    d.EntryScaleName = r.ScaleName;
    d.ReceiptTypeDescription = r.WeighingTypeText;
    d.PieceCount = r.PieceCount;
    d.PieceMass = r.PieceMass;
    // The current user stands in as the entry operator. The exit operator is not filled here.
    const TUser &u = CurrentUserOrDefault();
    d.EntryOperatorId = u.Id;
    d.EntryOperatorFirstName = u.FirstName;
    d.EntryOperatorLastName = u.LastName;
    // Without an active part the record ends here: masses, dates and company are set, but number,
    // customer, product, tables and ticket are not.
    const TWeighingSingleItem *p = r.GetFirstActivePart();
    if (!p)
        return;
    d.WeighingNumber = p->Number;
    d.CustomerId = p->CustomerId;
    d.CustomerCode = p->CustomerCode;
    d.CustomerName = p->CustomerName;
    d.CustomerAddress = p->CustomerAddress;
    d.CustomerPostCode = p->CustomerPostCode;
    d.CustomerNip = p->CustomerTaxId;
    d.CustomerRegon = p->CustomerRegon;
    // Tabs[0] is the product and has its own members in the receipt, which is why the loop further
    // down starts at 1.
    d.ProductId = p->Tabs[0].TabId;
    d.ProductCode = p->Tabs[0].TabCode;
    d.ProductName = p->Tabs[0].TabValue;
    d.DirtMass = p->DirtMass;
    d.DirtPercent = p->DirtPercent;
    d.NetWithoutDirt = p->NetWithoutDirt;
    d.NetWithoutBoxes = p->NetWithoutContainers;
    d.Volume = p->Volume;
    d.UnitPrice = p->UnitPrice;
    d.VatPercent = p->Vat;
    // Tabs[n] is table n + 1, so starting at 1 puts table 2 at Tables[0], the same layout
    // LoadWeighing produces.
    for (size_t n = 1; n < p->Tabs.size(); ++n) {
        auto t = std::make_unique<TItemReceiptTable>();
        t->Id = p->Tabs[n].TabId;
        t->Code = p->Tabs[n].TabCode;
        t->Title = p->Tabs[n].TabTitle;
        t->Value = p->Tabs[n].TabValue;
        d.Tables.push_back(std::move(t));
    }
    for (const TWeighingInfo &i : p->Infos) {
        auto t = std::make_unique<TItemReceiptTable>();
        t->Id = i.InfoId;
        t->Title = i.InfoTitle;
        t->Value = i.InfoValue;
        d.Infos.push_back(std::move(t));
    }
    // The preview shows the template the stored weighing will print with.
    const auto tabId = [p](size_t n) { return n < p->Tabs.size() ? p->Tabs[n].TabId : 0; };
    // tabId(3) and tabId(4) are therefore tables 4 and 5, and a tab that does not exist counts as
    // 0. The call has to stay behind the table loop, as it sets the second and third values of
    // those entries.
    LoadCustomTicket(d.Options ? d.Options->CompStationName : QString(), d.ProductId, d.CustomerId, r.WeighingTypeId,
                     tabId(3), tabId(4), d);
}
