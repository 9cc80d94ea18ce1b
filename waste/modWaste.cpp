/*
 * Reads and writes transfer cards, record cards and the default values through stored procedures,
 * and owns the datasets that the list windows show. A typical method sets up its procedures on a
 * transaction and hands the work to run together with the value to return on failure; the error
 * text is left in LastError. List datasets differ: openList leaves them open for their grid until
 * closeList ends the read. Places of activity are read by the customer module after the method's
 * own run has finished. EnsureModuleWaste creates the one shared instance on first use.
 */
#include "waste/modWaste.h"
#include "waste/modWasteRun.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <set>

#include "core/ModuleDataBase.h"
#include "core/modUser.h"
#include "core/vykDbModel.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"
#include "core/vykUtils.h"
#include "dictionaries/modCustomer.h"
#include "core/DecimalDb.h"
#include "shell/vykWeightClasses.h"

// Filled by EnsureModuleWaste and set back to null by the module's destructor. It is a plain
// pointer, so code that may run during shutdown tests it first.
TModuleWaste *ModuleWaste = nullptr;

namespace {

const int kMassDecimals = 3; // kilograms to the gram

using vykdb::Dec;
using vykdb::Int;
using vykdb::Moment;
using vykdb::Text;
using vykdb::Trimmed;

// The limit counts characters, and a longer text is cut instead of refused: with a limit of 25, a
// text of 30 characters loses its last five.
void SetText(TDbValue &p, const QString &t, int maxLength) { p.SetAsString(t.left(maxLength)); }
// Ids below 1 go as NULL.
void SetId(TDbValue &p, int id)
{
    if (id < 1)
        p.Clear();
    else
        p.SetAsInteger(id);
}
void SetFlag(TDbValue &p, bool on) { p.SetAsInteger(on ? 1 : 0); }
// Masses written by SaveKpo and SaveKeo pass through here, which keeps the number of decimal
// places in one spot.
void SetKg(TDbValue &p, const TDecimal &kg) { SetParamDecimal(p, kg, kMassDecimals); }

// "Address LF PostCode" trimmed, as the card stores a party's own address.
QString AddressWithPostCode(const TCompanyAddress &a) { return (a.Address + QLatin1Char('\n') + a.PostCode).trimmed(); }
// The counterpart for the place of activity. SaveKpo uses it for the destination, and that is why
// LoadKpo copies the destination's address into CustomerAddress.
QString PlaceWithPostCode(const TCompanyAddress &a)
{
    return (a.CustomerAddress + QLatin1Char('\n') + a.CustomerPostCode).trimmed();
}

// Appends to the vector without clearing it; the callers clear their lists beforehand. The query
// must return ID, KOD and OPIS, and must already have its connection and transaction. It is closed
// at both ends so that one query object can read several catalogues in a row.
template <typename Entry>
void ReadCatalogue(TDbQuery &q, const QString &sql, std::vector<Entry> &into)
{
    q.Close();
    q.SetSQL(sql);
    q.Open();
    while (!q.Eof()) {
        Entry e;
        e.Id = Int(q.FieldByName(QStringLiteral("ID")));
        e.Code = Text(q.FieldByName(QStringLiteral("KOD")));
        e.Description = Text(q.FieldByName(QStringLiteral("OPIS")));
        into.push_back(e);
        q.Next();
    }
    q.Close();
}

const QString kRecoverySql = QStringLiteral("select id, kod, opis from PR_ODPAD_GET_PR_ODZ");
const QString kDisposalSql = QStringLiteral("select id, kod, opis from PR_ODPAD_GET_PR_UNIESZ");
const QString kTransferSql = QStringLiteral("select id, kod, opis from PR_ODPAD_GET_PRZEKAZ_ODP");
const QString kCardTypesSql = QStringLiteral("select id, nazwa, aktywne from PR_KPO_POBIERZ_TYPY_KART");

// Gives null while there is no database module. The constructor hands the result to the member
// transactions and datasets once, so the database module has to be created before this one.
TDbConnection *Main() { return ModuleDataBase ? ModuleDataBase->ConnectionVykDB : nullptr; }

// For transactions that live as long as their owner. Short operations such as FindKeoId use a
// local transaction set up by InitTransaction instead.
TDbTransaction *NewTransaction(QObject *owner)
{
    auto *t = new TDbTransaction(owner);
    t->SetConnection(Main());
    return t;
}

} // namespace

// The application object owns the module. Options are taken from the first call that brings some:
// if the module was made with null, a later call fills them in, but options already set are not
// replaced by those of another caller.
TModuleWaste *EnsureModuleWaste(TWeightOpt *Options)
{
    if (!ModuleWaste)
        ModuleWaste = new TModuleWaste(qApp, Options);
    else if (!ModuleWaste->Options())
        ModuleWaste->SetOptions(Options);
    return ModuleWaste;
}

// Each list dataset gets a transaction of its own, because it stays open as long as its window
// shows it; ending one read then leaves the other lists, the loads and the saves alone. Parameter
// values are not set here but in the method that opens the list.
TModuleWaste::TModuleWaste(QObject *Owner, TWeightOpt *Options) : QObject(Owner), m_options(Options)
{
    TransKPOSave = NewTransaction(this);
    TransKPOLoad = NewTransaction(this);
    TransKEOSave = NewTransaction(this);
    TransKEOLoad = NewTransaction(this);
    TransLoadProcesy = NewTransaction(this);
    TransKPOList = NewTransaction(this);
    TransKEOSearch = NewTransaction(this);
    QKpoList = new TDbQuery(this);
    QKpoList->SetConnection(Main());
    QKpoList->SetTransaction(TransKPOList);
    // The parameter names are those that SearchKpoList binds, and the grid finds the columns by
    // these names.
    QKpoList->SetSQL(QStringLiteral(
        "select ID, DZIEN, NR_KARTY, ROK, MIESIAC, ID_ODPADU, ODPAD_KOD, ODPAD_NAZWA, MASA, ID_PRZEKAZUJACY,\n"
        "PRZEKAZUJACY_NAZWA, ID_TRANSPORTUJACY, TRANSPORTUJACY_NAZWA, ID_PRZEJMUJACY, PRZEJMUJACY_NAZWA,\n"
        "ID_MIEJSCE_PRZEZNACZENIA, MIEJSCE_PRZEZNACZENIA_NAZWA, NR_REJ, DATA_MIESIAC, DATA_DODANIA,\n"
        "ID_PROCES_ODZYSKU, KOD_PROCESU_ODZYSKU, ID_PROCESU_UNIESZKOD, KOD_PROCESU_UNIEZKOD,\n"
        "IS_W, IS_ZB, IS_OD, IS_UN, IS_OK, NR_KARTY_PREFIX, STATUS\n"
        "from PR_KPO_SELECT(:DATA_OD, :DATA_DO, :ID_PRZEKAZUJACY_IN, :ID_TRANSPORTUJACY_IN, :ID_PRZEJMUJACY_IN,\n"
        ":ID_ODPAD_IN, :NR_KARTY_IN, :JEDNOSTKA)"));
    QKEOSearch = new TDbQuery(this);
    QKEOSearch->SetConnection(Main());
    QKEOSearch->SetTransaction(TransKEOSearch);
    // The arguments go by position: card, holder, waste, month, year, commune. The commune is
    // fixed at -1 here, the same value LoadKeo passes when it looks for a card by id; FindKeoId
    // passes a real commune in that place.
    QKEOSearch->SetSQL(QStringList{
        QStringLiteral("select"), QStringLiteral("id, ok, un, od, zb, w, id_dzialalnosc,"),
        QStringLiteral("id_posiadacz, id_odpadu, nr_karty, miesiac, rok, nazwa_firmy,"),
        QStringLiteral("adres, kod_pocztowy, kod_odpadu, nazwa_odpadu, wojewodztwo, gmina,"),
        QStringLiteral("wojewodztwo2, gmina2"),
        QStringLiteral("from PR_KEO_SZUKAJ(:id_keo, :id_posiadacz_in, :id_odpadu_in, :miesiac_in, :rok_in, -1)")});
    // The fee-rate list and the statement-document register: the grids' datasets, open in
    // their own transactions while their windows show them.
    TransEnvPriceList = NewTransaction(this);
    QEnvPriceList = new TDbQuery(this);
    QEnvPriceList->SetConnection(Main());
    QEnvPriceList->SetTransaction(TransEnvPriceList);
    QEnvPriceList->SetSQL(QStringList{QStringLiteral("select "),
                                      QStringLiteral("id, id_produkt, produkt_kod, produkt, stawka_bez_uw, stawka_po_uw, rok"),
                                      QStringLiteral("from "),
                                      QStringLiteral("PR_ODPADY_STAWKI_SELECT(:TYP_STAWKI, :ID_PRODUKT_IN)")});
    TransSprDokList = NewTransaction(this);
    QSprDokList = new TDbQuery(this);
    QSprDokList->SetConnection(Main());
    QSprDokList->SetTransaction(TransSprDokList);
    QSprDokList->SetSQL(QStringList{QStringLiteral("select id, opis, data_od, data_do, id_uzytkownik_edytowal, data_edycji"),
                                    QStringLiteral("from PR_SPR_DOKUMENTY_SELECT(:TEKST)")});
    CreateStatementList();
}

TModuleWaste::~TModuleWaste()
{
    // The global is cleared only when it points to this object, so destroying some other instance
    // would not cut off the shared one.
    if (ModuleWaste == this)
        ModuleWaste = nullptr;
}

// ---- catalogues and defaults --------------------------------------------------

void TModuleWaste::LoadProcessCatalogues(TDefaultValues &Values)
{
    // Emptied before the read, so after a failure the lists hold nothing or what was read up to
    // then, but no entries from an earlier load.
    Values.RecoveryProcesses.clear();
    Values.DisposalProcesses.clear();
    Values.TransferKinds.clear();
    TDbQuery q;
    q.SetConnection(Main());
    q.SetTransaction(TransLoadProcesy);
    run(TransLoadProcesy, false, [&] {
        ReadCatalogue(q, kRecoverySql, Values.RecoveryProcesses);
        ReadCatalogue(q, kDisposalSql, Values.DisposalProcesses);
        ReadCatalogue(q, kTransferSql, Values.TransferKinds);
        return true;
    });
}

// Reads the same three catalogues as LoadProcessCatalogues, but into the card, and adds the card
// types. Types no longer active are loaded too, with their flag in Active, so a caller that offers
// types for choice has to look at it.
void TModuleWaste::LoadKpoCatalogues(TWasteKPO &Card)
{
    Card.RecoveryProcesses.clear();
    Card.DisposalProcesses.clear();
    Card.TransferKinds.clear();
    Card.CardTypes.clear();
    TDbQuery q;
    q.SetConnection(Main());
    q.SetTransaction(TransLoadProcesy);
    run(TransLoadProcesy, false, [&] {
        ReadCatalogue(q, kRecoverySql, Card.RecoveryProcesses);
        ReadCatalogue(q, kDisposalSql, Card.DisposalProcesses);
        ReadCatalogue(q, kTransferSql, Card.TransferKinds);
        q.SetSQL(kCardTypesSql);
        q.Open();
        while (!q.Eof()) {
            TTypyKart t;
            t.Id = Int(q.FieldByName(QStringLiteral("ID")));
            t.Name = Text(q.FieldByName(QStringLiteral("NAZWA")));
            t.Active = short(Int(q.FieldByName(QStringLiteral("AKTYWNE"))));
            Card.CardTypes.push_back(t);
            q.Next();
        }
        q.Close();
        return true;
    });
}

// Works in three steps: read the six configured ids, replace each party's bare id with the
// customer's full record, and after the transaction is over let the customer module add the places
// of activity.
void TModuleWaste::LoadDefaultValues(TDefaultValues &Values)
{
    TDbStoredProc get;
    get.SetConnection(Main());
    get.SetTransaction(TransLoadProcesy);
    get.SetStoredProcName(QStringLiteral("PR_KONFIG_SELECT"));
    TDbStoredProc customer;
    customer.SetConnection(Main());
    customer.SetTransaction(TransLoadProcesy);
    customer.SetStoredProcName(QStringLiteral("PR_CUSTOMER_POBIERZ_BY_ID"));
    std::vector<std::pair<TCompanyAddress *, int>> places;
    run(TransLoadProcesy, false, [&] {
        // One procedure object serves all the keys: it is executed anew for each, and the number
        // comes back in the parameter WARTOSC_INT.
        auto key = [&](const char *k) {
            get.ParamByName(QStringLiteral("KLUCZ")).SetAsString(QString::fromLatin1(k));
            get.ExecProc();
            return Int(get.ParamByName(QStringLiteral("WARTOSC_INT")));
        };
        Values.Receiver.Id = key("def_waste_dest");
        Values.Destination.Id = key("def_waste_place");
        Values.KeoParty.Id = key("def_waste_keo_dest");
        Values.RecoveryProcessId = key("def_waste_r");
        Values.DisposalProcessId = key("def_waste_d");
        Values.TransferKindId = key("def_waste_move");
        for (TCompanyAddress *p : {&Values.Receiver, &Values.Destination, &Values.KeoParty}) {
            // Clear wipes the whole party including its id, so the id is kept aside first. A party
            // with no configured id, or whose customer is not found, therefore ends up empty
            // instead of holding an id without a name.
            const int id = p->Id;
            p->Clear();
            if (id <= 0)
                continue;
            // Also closes the result left open when the previous party's customer was not found,
            // since that case jumps to the next party before the Close at the end of the loop.
            customer.Close();
            customer.ParamByName(QStringLiteral("INPUT_IDS")).SetAsString(QString::number(id));
            customer.Open();
            if (customer.Eof())
                continue;
            auto F = [&](const char *n) { return Text(customer.FieldByName(QLatin1String(n))); };
            p->Id = Int(customer.FieldByName(QStringLiteral("ID_CUSTOMER")));
            p->Code = F("KOD");
            p->Name = F("NAZWA_FIRMY");
            p->Address = F("ADRES");
            p->PostCode = F("KOD_POCZTOWY");
            p->Nip = F("NIP_NR_DOWODU");
            p->Regon = F("REGON");
            p->Phone = F("TEL");
            p->Community = F("NAZWA_GMINY");
            p->Province = F("NAZWA_WOJEWODZTWA");
            p->RegistryNumber = F("NR_REJESTROWY");
            // The pointer leads into Values, which belongs to the caller and outlives this list.
            // Parties that were skipped above are not queued, so no place is looked up for them.
            places.emplace_back(p, Int(customer.FieldByName(QStringLiteral("ID_DZIALALNOSC"))));
            customer.Close();
        }
        return true;
    });
    // The place of activity, read in the customer module's own transaction.
    TModuleCustomer *customers = EnsureModuleCustomer(m_options);
    for (auto &[party, placeId] : places)
        customers->LoadActivityPlace(placeId, *party, true);
}

// Writes the same six keys that LoadDefaultValues reads, all within one run. A choice left empty
// is stored as the number 0 and not as NULL; on loading, a party id of 0 gives an empty party. A
// new default has to be added in both methods under the same key.
bool TModuleWaste::SaveDefaultValues(const TDefaultValues &Values)
{
    TDbStoredProc put;
    put.SetConnection(Main());
    put.SetTransaction(TransLoadProcesy);
    put.SetStoredProcName(QStringLiteral("PR_KONFIG_INSERT_UPDATE"));
    return run(TransLoadProcesy, false, [&] {
        const std::pair<const char *, int> keys[] = {
            {"def_waste_dest", Values.Receiver.Id},      {"def_waste_place", Values.Destination.Id},
            {"def_waste_keo_dest", Values.KeoParty.Id}, {"def_waste_r", Values.RecoveryProcessId},
            {"def_waste_d", Values.DisposalProcessId},  {"def_waste_move", Values.TransferKindId}};
        for (const auto &[k, v] : keys) {
            put.ParamByName(QStringLiteral("KLUCZ")).SetAsString(QString::fromLatin1(k));
            put.ParamByName(QStringLiteral("WARTOSC")).Clear();
            put.ParamByName(QStringLiteral("WARTOSC_2")).SetAsString(QString());
            put.ParamByName(QStringLiteral("WARTOSC_INT")).SetAsInteger(v);
            put.ParamByName(QStringLiteral("WARTOSC_DATETIME")).Clear();
            put.ExecProc();
        }
        return true;
    });
}

// ---- transfer cards -------------------------------------------------------------

QString TModuleWaste::NumberTakenText(const TWasteKPO &Card, int NumberFormat)
{
    // The message names the circle in which the number has to be unique. With format 1 numbers are
    // counted per sender, so the sender is added, in brackets when the name is known. For number
    // 12/2024 and year 2024 in another format the sentence ends right after the year.
    const QString head = QStringLiteral("Numer karty „%1” jest już zajęty: ma go inna karta tego typu z roku %2")
                             .arg(Card.CardNumber.trimmed())
                             .arg(Card.Year);
    if (NumberFormat == 1) {
        const QString sender = Card.Sender.Name.trimmed();
        return head + (sender.isEmpty() ? QStringLiteral(" tego samego przekazującego odpad.")
                                        : QStringLiteral(" tego samego przekazującego odpad (%1).").arg(sender));
    }
    return head + QLatin1Char('.');
}

// Takes what stands before the first slash, or the whole text when there is none. "12/05/2024"
// gives 12 and " 7 " gives 7; "A/3", "/3" and a number too large for an int give 0. SaveKpo stores
// the result beside the text as NR_IDX.
int TModuleWaste::RunningNumberOf(const QString &CardNumber)
{
    const qsizetype slash = CardNumber.indexOf(QLatin1Char('/'));
    bool ok = false;
    const int n = (slash < 0 ? CardNumber : CardNumber.left(slash)).trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Looks a card up by its id or by its first weighing; both go to the procedure, so a caller can
// fill in either. The header and the weighings are read in the same transaction. False means a
// failed read or no such card, with the reason in LastError.
bool TModuleWaste::LoadKpo(TWasteKPO &Card)
{
    TDbStoredProc p;
    p.SetConnection(Main());
    p.SetTransaction(TransKPOLoad);
    p.SetStoredProcName(QStringLiteral("PR_KPO_POBIERZ"));
    TDbQuery lines;
    lines.SetConnection(Main());
    lines.SetTransaction(TransKPOLoad);
    lines.SetSQL(QStringLiteral("select id, id_wazenia, NR_WAZENIA, data_wazenia, masa, nr_rej, nr_certyf "
                                "from PR_KPO_WAZENIA_SELECT(:ID_KPO)"));
    return run(TransKPOLoad, false, [&] {
        p.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(Card.GetFirstWeighingId());
        p.ParamByName(QStringLiteral("ID_KPO_IN")).SetAsInteger(Card.Id);
        p.ExecProc();
        auto P = [&](const char *n) -> const TDbValue & { return p.ParamByName(QLatin1String(n)); };
        const int id = Int(P("ID_KPO"));
        // Cleared only now, because GetFirstWeighingId above needed the old list as a search key.
        // When no card is found the weighings are gone all the same, while the other fields of the
        // card keep their old values.
        Card.Weighings.clear();
        if (id <= 0) {
            LastError = QStringLiteral("Nie ma karty przekazania odpadu %1").arg(Card.Id);
            return false;
        }
        Card.Id = id;
        Card.Day = Int(P("DZIEN"));
        Card.Month = Int(P("MIESIAC"));
        Card.Year = Int(P("ROK"));
        Card.CardNumber = Text(P("NR_KARTY"));
        Card.CardPrefix = Text(P("NR_KARTY_PREFIX"));
        Card.CardTypeId = Int(P("NR_KARTY_PREFIX_ID"));
        Card.Waste.Id = Int(P("ID_ODPADU"));
        Card.Waste.Code = Text(P("ODPAD_KOD"));
        Card.Waste.Name = Text(P("ODPAD_NAZWA"));
        Card.Waste.Hazardous = Int(P("NIEBEZPIECZNY")) > 0;
        // Builds the parameter names from the party's prefix. The id is named the other way round,
        // so the prefix loses its last underscore: "PRZEKAZUJACY_" gives "ID_PRZEKAZUJACY" for the
        // id and "PRZEKAZUJACY_NAZWA" for the name. The transporter has no place of activity on a
        // card, hence the switch.
        auto party = [&](TCompanyAddress &a, const QString &prefix, bool place) {
            auto F = [&](const char *n) -> const TDbValue & { return p.ParamByName(prefix + QLatin1String(n)); };
            a.Id = Int(p.ParamByName(QStringLiteral("ID_") + prefix.chopped(1)));
            a.Name = Text(F("NAZWA"));
            a.Address = Trimmed(F("ADRES"));
            // The stored address already contains the post code, because SaveKpo joins the two
            // into one text. Keeping a post code here as well would append it once more at each
            // save.
            a.PostCode.clear();
            a.Regon = Text(F("REGON"));
            a.Nip = Text(F("NIP"));
            a.RegistryNumber = Trimmed(F("NR_REJ"));
            if (place) {
                a.CustomerAddress = Trimmed(F("D_ADRES"));
                a.CustomerPostCode.clear();
                a.CustomerProvince = Trimmed(F("D_WOJ"));
                a.CustomerCommunity = Trimmed(F("D_GMINA"));
            }
        };
        party(Card.Sender, QStringLiteral("PRZEKAZUJACY_"), true);
        party(Card.Transporter, QStringLiteral("TRANSPORTUJACY_"), false);
        party(Card.Receiver, QStringLiteral("PRZEJMUJACY_"), true);
        Card.Destination.Id = Int(P("ID_MIEJSCE_PRZEZNACZENIA"));
        Card.Destination.Name = Text(P("MIEJSCE_PRZEZNACZENIA_NAZWA"));
        Card.Destination.Address = Trimmed(P("MIEJSCE_PRZEZNACZENIA_ADRES"));
        // SaveKpo takes the destination's address from CustomerAddress, so a loaded card needs the
        // text there too, or saving it again would store an empty address. Both post codes are
        // emptied for the same reason as in the parties above.
        Card.Destination.CustomerAddress = Card.Destination.Address;
        Card.Destination.PostCode.clear();
        Card.Destination.CustomerPostCode.clear();
        Card.Destination.Regon.clear();
        Card.PlateNumber = Text(P("NR_REJ"));
        Card.Mass = Dec(P("MASA"));
        Card.WeighingsMass = Dec(P("MASA_WAZEN"));
        Card.CardDate = Moment(P("DATA_MIESIAC"));
        Card.RecoveryProcessId = Int(P("ID_PROCES_ODZYSKU"));
        Card.RecoveryCode = Text(P("KOD_PROCESU_ODZYSKU"));
        Card.DisposalProcessId = Int(P("ID_PROCESU_UNIESZKOD"));
        Card.DisposalCode = Text(P("KOD_PROCESU_UNIESZKOD"));
        Card.TransferKindId = Int(P("ID_PRZEKAZ_DALEJ"));
        Card.RecyclingRequest = Int(P("ODZYSK_RECYKLING"));
        Card.MedicalRequest = Int(P("ODPADY_MEDYCZNE"));
        Card.Origin.CommuneId = Int(P("ODPAD_ID_GMINA"));
        Card.Origin.ProvinceId = Int(P("ODPAD_ID_WOJEWODZTWO"));
        Card.Origin.CommuneName = Text(P("ODPAD_GMINA"));
        Card.Origin.ProvinceName = Text(P("ODPAD_WOJEWODZTWO"));
        Card.IsW = Int(P("W"));
        Card.IsZb = Int(P("ZB"));
        Card.IsOd = Int(P("OD"));
        Card.IsUn = Int(P("UN"));
        Card.IsOk = Int(P("OK"));
        Card.StatusId = Int(P("ID_STATUS"));
        Card.PrintMonth = Int(P("DRUKUJ_MIESIAC")) > 0;
        // Uses the id the procedure returned, since the card may have been found through a
        // weighing and not by the id the caller had.
        lines.ParamByName(QStringLiteral("ID_KPO")).SetAsInteger(id);
        lines.Open();
        while (!lines.Eof()) {
            TWasteKpoDetail d;
            d.WeighingId = Int(lines.FieldByName(QStringLiteral("ID_WAZENIA")));
            d.WeighingNumber = Text(lines.FieldByName(QStringLiteral("NR_WAZENIA")));
            d.Date = Moment(lines.FieldByName(QStringLiteral("DATA_WAZENIA")));
            d.Mass = Dec(lines.FieldByName(QStringLiteral("MASA")));
            d.PlateNumber = Text(lines.FieldByName(QStringLiteral("NR_REJ")));
            d.Certificate = Text(lines.FieldByName(QStringLiteral("NR_CERTYF")));
            Card.Weighings.push_back(d);
            lines.Next();
        }
        lines.Close();
        return true;
    });
}

// Prepares a card from the data of one weighing: the given one, or the card's first when
// WeighingId is not positive. With AddWeighing the card's list of weighings is replaced by this
// single one; without it the list is left untouched. The receiver is not filled in here. Returns 1
// on success, and 0 when the weighing does not exist or the read fails.
int TModuleWaste::LoadKpoFromWeighing(TWasteKPO &Card, int WeighingId, bool AddWeighing)
{
    const int w = WeighingId > 0 ? WeighingId : Card.GetFirstWeighingId();
    TDbStoredProc p;
    p.SetConnection(Main());
    p.SetTransaction(TransKPOLoad);
    p.SetStoredProcName(QStringLiteral("PR_KPO_POBIERZ_WAZENIE"));
    int placeId = 0;
    const int result = run(TransKPOLoad, 0, [&] {
        const TWeightOpt *o = m_options;
        p.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(w);
        p.ParamByName(QStringLiteral("FORMAT_NUM")).SetAsInteger(o ? o->KpoNumberFormat : 0);
        p.ParamByName(QStringLiteral("GMINA_IDX")).SetAsInteger(o ? o->WasteCommunityTable : 0);
        // The station's options say which table each piece of data is taken from. Here "no table"
        // is sent as -1, whether the options are missing or the setting is negative, while 0 is a
        // real choice; the neighbouring settings fall back to 0.
        p.ParamByName(QStringLiteral("PROCES_IDX")).SetAsInteger(o && o->WasteProcessTable >= 0 ? o->WasteProcessTable : -1);
        p.ParamByName(QStringLiteral("TRANSPORT_IDX")).SetAsInteger(o ? o->WasteTransportTable : 0);
        p.ParamByName(QStringLiteral("PLACE_IDX")).SetAsInteger(o ? o->WastePlaceDestTable : 0);
        p.ExecProc();
        auto P = [&](const char *n) -> const TDbValue & { return p.ParamByName(QLatin1String(n)); };
        if (Int(P("ID")) <= 0) {
            LastError = QStringLiteral("Nie ma ważenia %1").arg(w);
            return 0;
        }
        Card.Id = Int(P("ID_KPO"));
        Card.Day = Int(P("DZIEN"));
        Card.Month = Int(P("MIESIAC"));
        Card.Year = Int(P("ROK"));
        Card.CardNumber = Text(P("NR_KARTY"));
        Card.Waste.Id = Int(P("ID_ODPADU"));
        Card.Waste.Code = Text(P("KOD_ODPADU"));
        Card.Waste.Name = Text(P("NAZWA_ODPADU"));
        Card.Waste.Hazardous = Int(P("NIEBEZPIECZNY")) > 0;
        TCompanyAddress &s = Card.Sender;
        s.Id = Int(P("ID_KLIENT"));
        s.Name = Text(P("NAZWA_FIRMY"));
        s.Address = Text(P("ADRES"));
        s.PostCode = Text(P("KOD_POCZTOWY"));
        s.Regon = Text(P("REGON"));
        s.Nip = Text(P("NIP"));
        s.Province = Text(P("WOJEWODZTWO"));
        s.Community = Text(P("GMINA"));
        s.RegistryNumber = Text(P("NR_REJESTROWY"));
        Card.Transporter.Id = Int(P("ID_TRANSPORT"));
        Card.Transporter.Name = Text(P("TRANSPORT_NAZWA"));
        Card.Transporter.Address = Text(P("TRANSPORT_ADRES"));
        Card.Transporter.PostCode = Text(P("TRANSPORT_KOD_POCZTOWY"));
        Card.Transporter.Nip = Text(P("TRANSPORT_NIP"));
        Card.Destination.Id = Int(P("ID_PLACE"));
        Card.Destination.Name = Text(P("PLACE_NAZWA"));
        Card.Destination.Address = Text(P("PLACE_ADRES"));
        Card.Destination.PostCode = Text(P("PLACE_KOD_POCZTOWY"));
        Card.DisposalProcessId = Int(P("ID_UN"));
        Card.RecoveryProcessId = Int(P("ID_OD"));
        Card.ReceiptType = Int(P("TYP_KWITU"));
        Card.PlateNumber = Text(P("NR_REJ"));
        Card.Mass = Dec(P("MASA"));
        // The card starts from one weighing, so the sum of its weighings equals its mass.
        Card.WeighingsMass = Card.Mass;
        const QDateTime exit = Moment(P("DATA_WYJAZD"));
        const QDateTime entry = Moment(P("DATA_WJAZD"));
        // The exit time counts when there is one; a vehicle that has entered but not yet left
        // gives the card its entry time.
        Card.CardDate = exit.isValid() ? exit : entry;
        Card.Origin.CommuneId = Int(P("ID_ODPAD_GMINA"));
        Card.Origin.CommuneName = Text(P("ODPAD_GMINA"));
        Card.Origin.ProvinceId = Int(P("ID_ODPAD_WOJEWODZTWO"));
        Card.Origin.ProvinceName = Text(P("ODPAD_WOJEWODZTWO"));
        // Carried out of the body because the place of activity is read by the customer module
        // after this transaction has ended.
        placeId = Int(P("ID_DZIALALNOSC"));
        if (AddWeighing) {
            // Needs the date, mass and plate number assigned to the card above, so this block has
            // to stay behind those lines.
            Card.Weighings.clear();
            TWasteKpoDetail d;
            d.WeighingId = w;
            d.WeighingNumber = Text(P("NR_WAZENIA"));
            d.Date = Card.CardDate;
            d.Mass = Card.Mass;
            d.PlateNumber = Card.PlateNumber;
            Card.Weighings.push_back(d);
        }
        return 1;
    });
    // Skipped when the weighing was not found, as the sender then still holds the caller's data
    // and placeId is 0.
    if (result == 1)
        EnsureModuleCustomer(m_options)->LoadActivityPlace(placeId, Card.Sender, true);
    return result;
}

// Asks the database for the next free number within the circle that the numbering format sets. For
// customer 40 in month 5, format 1 sends customer 40 and month 0, format 2 sends customer 0 and
// month 5, and format 0 sends 0 for both. Number comes back empty when the call fails.
void TModuleWaste::GetKpoNumberForNew(int CardTypeId, int CustomerId, int Month, int Year, QString &Number)
{
    Number.clear();
    const int format = m_options ? m_options->KpoNumberFormat : 0;
    TDbStoredProc p;
    p.SetConnection(Main());
    p.SetTransaction(TransKPOLoad);
    p.SetStoredProcName(QStringLiteral("PR_GET_KPO_NBR_FOR_NEW"));
    Number = run(TransKPOLoad, QString(), [&] {
        p.ParamByName(QStringLiteral("TYP_KARTY")).SetAsInteger(CardTypeId);
        p.ParamByName(QStringLiteral("ROK")).SetAsInteger(Year);
        p.ParamByName(QStringLiteral("MIESIAC")).SetAsInteger(format == 2 ? Month : 0);
        p.ParamByName(QStringLiteral("ID_KLIENT")).SetAsInteger(format == 1 ? CustomerId : 0);
        p.ExecProc();
        return Text(p.ParamByName(QStringLiteral("NR_KARTY")));
    });
}

// Stores the card and then its weighings in one transaction, and returns the id the database gave,
// or a value below 1 when nothing was saved. The text limits are applied here, so longer texts are
// shortened on the way to the database while the card in memory keeps them whole.
int TModuleWaste::SaveKpo(TWasteKPO &Card)
{
    TDbStoredProc save;
    save.SetConnection(Main());
    save.SetTransaction(TransKPOSave);
    save.SetStoredProcName(QStringLiteral("PR_KPO_ZAPISZ"));
    TDbStoredProc add;
    add.SetConnection(Main());
    add.SetTransaction(TransKPOSave);
    add.SetStoredProcName(QStringLiteral("PR_KPO_DODAJ_WAZENIA"));
    const int result = run(TransKPOSave, 0, [&]() -> int {
        auto P = [&](const char *n) -> TDbValue & { return save.ParamByName(QLatin1String(n)); };
        const TCompanyAddress &s = Card.Sender, &t = Card.Transporter, &r = Card.Receiver, &d = Card.Destination;
        SetText(P("PRZEJMUJACY_REGON"), r.Regon, 25);
        SetText(P("TRANSPORTUJACY_REGON"), t.Regon, 25);
        SetText(P("PRZEKAZUJACY_REGON"), s.Regon, 25);
        SetText(P("PRZEJMUJACY_ADRES"), AddressWithPostCode(r), 255);
        SetText(P("TRANSPORTUJACY_ADRES"), AddressWithPostCode(t), 255);
        SetText(P("PRZEKAZUJACY_ADRES"), AddressWithPostCode(s), 255);
        SetText(P("NR_KARTY"), Card.CardNumber, 50);
        SetText(P("ODPAD_KOD"), Card.Waste.Code, 25);
        SetText(P("ODPAD_NAZWA"), Card.Waste.Name, 255);
        SetText(P("MIEJSCE_PRZEZNACZENIA_NAZWA"), d.Name, 255);
        SetText(P("PRZEJMUJACY_NAZWA"), r.Name, 255);
        SetText(P("TRANSPORTUJACY_NAZWA"), t.Name, 255);
        SetText(P("PRZEKAZUJACY_NAZWA"), s.Name, 255);
        SetText(P("NR_REJ"), Card.PlateNumber, 50);
        P("ID_ODPADU").SetAsInteger(Card.Waste.Id);
        SetId(P("ID_MIEJSCE_PRZEZNACZENIA"), d.Id);
        SetId(P("ID_PRZEJMUJACY"), r.Id);
        SetId(P("ID_TRANSPORTUJACY"), t.Id);
        SetId(P("ID_PRZEKAZUJACY"), s.Id);
        P("ROK").SetAsInteger(Card.Year);
        SetParamDateTime(P("DATA_MIESIAC"), Card.CardDate);
        SetFlag(P("NIEBEZPIECZNY"), Card.Waste.Hazardous);
        P("MIESIAC").SetAsInteger(Card.Month);
        P("DZIEN").SetAsInteger(Card.Day);
        P("ID_KPO").SetAsInteger(Card.Id);
        SetText(P("MIEJSCE_PRZEZNACZENIA_ADRES"), PlaceWithPostCode(d), 255);
        SetId(P("ID_PROCES_ODZYSKU"), Card.RecoveryProcessId);
        // The code follows the id: without a chosen process both go as NULL, so a code left over
        // from an earlier choice cannot be stored alone. The disposal process below keeps the same
        // rule.
        if (Card.RecoveryProcessId < 1)
            P("KOD_PROCESU_ODZYSKU").Clear();
        else
            SetText(P("KOD_PROCESU_ODZYSKU"), Card.GetRecoveryCode(), 25);
        SetId(P("ID_PROCESU_UNIESZKOD"), Card.DisposalProcessId);
        if (Card.DisposalProcessId < 1)
            P("KOD_PROCESU_UNIESZKOD").Clear();
        else
            SetText(P("KOD_PROCESU_UNIESZKOD"), Card.GetDisposalCode(), 25);
        SetId(P("ID_PRZEKAZ_DALEJ"), Card.TransferKindId);
        P("ODZYSK_RECYKLING").SetAsInteger(Card.RecyclingRequest);
        P("W").SetAsInteger(Card.IsW);
        P("ZB").SetAsInteger(Card.IsZb);
        P("OD").SetAsInteger(Card.IsOd);
        P("UN").SetAsInteger(Card.IsUn);
        P("OK").SetAsInteger(Card.IsOk);
        P("TYP_KARTY_ID").SetAsInteger(Card.CardTypeId);
        SetText(P("NR_KARTY_PREFIX"), Card.CardPrefix, 50);
        SetKg(P("MASA"), Card.Mass);
        SetKg(P("MASA_WAZEN"), Card.WeighingsMass);
        P("NR_IDX").SetAsInteger(RunningNumberOf(Card.CardNumber));
        SetId(P("ID_STATUS"), Card.StatusId);
        P("ODPADY_MEDYCZNE").SetAsInteger(Card.MedicalRequest);
        SetText(P("PRZEKAZUJACY_D_ADRES"), s.GetCustomerAddressText().trimmed(), 255);
        SetText(P("PRZEKAZUJACY_D_GMINA"), s.CustomerCommunity.trimmed(), 255);
        SetText(P("PRZEKAZUJACY_D_WOJ"), s.CustomerProvince.trimmed(), 255);
        SetText(P("PRZEJMUJACY_D_ADRES"), r.GetCustomerAddressText().trimmed(), 255);
        SetText(P("PRZEJMUJACY_D_GMINA"), r.CustomerCommunity.trimmed(), 255);
        SetText(P("PRZEJMUJACY_D_WOJ"), r.CustomerProvince.trimmed(), 255);
        SetText(P("PRZEKAZUJACY_NIP"), s.Nip, 50);
        SetText(P("TRANSPORTUJACY_NIP"), t.Nip, 50);
        SetText(P("PRZEJMUJACY_NIP"), r.Nip, 50);
        SetText(P("ODPAD_GMINA"), Card.Origin.CommuneName, 255);
        SetText(P("ODPAD_WOJEWODZTWO"), Card.Origin.ProvinceName, 255);
        P("ODPAD_ID_GMINA").SetAsInteger(Card.Origin.CommuneId);
        P("ODPAD_ID_WOJEWODZTWO").SetAsInteger(Card.Origin.ProvinceId);
        SetText(P("PRZEKAZUJACY_NR_REJ"), s.RegistryNumber.trimmed(), 100);
        SetText(P("TRANSPORTUJACY_NR_REJ"), t.RegistryNumber.trimmed(), 100);
        SetText(P("PRZEJMUJACY_NR_REJ"), r.RegistryNumber.trimmed(), 100);
        P("DRUKUJ_MIESIAC").SetAsInteger(Card.PrintMonth ? 1 : 0);
        // The number is unique as the station's numbering format counts it.
        P("FORMAT_NUM").SetAsInteger(m_options ? qBound(0, m_options->KpoNumberFormat, 2) : 0);
        save.ExecProc();
        const int n = Int(P("NEW_ID"));
        // The weighings refer to the card by the id just returned, not by Card.Id, which is still
        // 0 for a new card at this point. Without an id there is nothing to attach them to, so
        // they are skipped.
        if (n > 0) {
            for (const TWasteKpoDetail &l : Card.Weighings) {
                add.ParamByName(QStringLiteral("ID_KPO")).SetAsInteger(n);
                add.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(l.WeighingId);
                SetParamDateTime(add.ParamByName(QStringLiteral("DATA_WAZENIA")), l.Date);
                SetKg(add.ParamByName(QStringLiteral("MASA")), l.Mass);
                SetText(add.ParamByName(QStringLiteral("NR_REJ")), l.PlateNumber, 50);
                SetText(add.ParamByName(QStringLiteral("NR_CERTYF")), l.Certificate, 255);
                add.ExecProc();
            }
        }
        return n;
    });
    // Assigned after the run has ended, so a failed save leaves a new card marked as new and the
    // user can try again.
    if (result > 0)
        Card.Id = result;
    return result;
}

// Returns the counter the procedure reports; 0 stands for a failed call as well as for a card that
// was not deleted. The current user's id goes along with the request.
int TModuleWaste::DeleteKpo(int CardId)
{
    TDbStoredProc p;
    p.SetConnection(Main());
    p.SetTransaction(TransKPOSave);
    p.SetStoredProcName(QStringLiteral("PR_KPO_USUN"));
    return run(TransKPOSave, 0, [&] {
        p.ParamByName(QStringLiteral("ID_KPO")).SetAsInteger(CardId);
        p.ParamByName(QStringLiteral("ID_USER")).SetAsInteger(CurrentUserOrDefault().Id);
        p.ExecProc();
        return Int(p.ParamByName(QStringLiteral("RES_COUNTER")));
    });
}

// The same as DeleteKpo, for a caller that knows the weighing and not the card.
int TModuleWaste::DeleteKpoOfWeighing(int WeighingId)
{
    TDbStoredProc p;
    p.SetConnection(Main());
    p.SetTransaction(TransKPOSave);
    p.SetStoredProcName(QStringLiteral("PR_KPO_USUN_WAZENIE"));
    return run(TransKPOSave, 0, [&] {
        p.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(WeighingId);
        p.ParamByName(QStringLiteral("ID_USER")).SetAsInteger(CurrentUserOrDefault().Id);
        p.ExecProc();
        return Int(p.ParamByName(QStringLiteral("RES_COUNTER")));
    });
}

void TModuleWaste::SearchKpoList(int SenderId, int TransporterId, int ReceiverId, int WasteId, const QDateTime &From,
                                 const QDateTime &To, const QString &CardNumber)
{
    // The unit decides two things: the heading of the mass column and the unit the procedure
    // computes in. Index 1 or 2 asks for JEDNOSTKA 1, anything else for 0. An index outside 0 to 2
    // leaves the brackets of the heading empty.
    const int unit = m_options ? m_options->MassUnitIdx : 0;
    const QString unitName = m_options ? m_options->GetMassUnitName() : QString();
    m_massTitle = QStringLiteral("Masa [%1]").arg(unit >= 0 && unit <= 2 ? unitName : QString());
    openList(QKpoList, TransKPOList, [&] {
        const QString number = CardNumber.trimmed();
        auto P = [&](const char *n) -> TDbValue & { return QKpoList->ParamByName(QLatin1String(n)); };
        // A search by card number reaches across all dates: the period is sent as NULL, so a card
        // from another year is found although the window still shows a period. The parties and the
        // waste go on narrowing the result.
        if (!number.isEmpty()) {
            P("DATA_OD").Clear();
            P("DATA_DO").Clear();
        } else {
            SetParamDateTime(P("DATA_OD"), From);
            SetParamDateTime(P("DATA_DO"), To);
        }
        SetText(P("NR_KARTY_IN"), number, 200);
        P("ID_PRZEKAZUJACY_IN").SetAsInteger(SenderId);
        P("ID_TRANSPORTUJACY_IN").SetAsInteger(TransporterId);
        P("ID_PRZEJMUJACY_IN").SetAsInteger(ReceiverId);
        P("ID_ODPAD_IN").SetAsInteger(WasteId);
        P("JEDNOSTKA").SetAsInteger(unit == 1 || unit == 2 ? 1 : 0);
    });
}

void TModuleWaste::CloseKpoList() { closeList(QKpoList, TransKPOList); }

// Leaves the dataset and its transaction open after it returns, since the grid reads from them;
// the matching close method ends both. Bind runs between Close and Open, so the parameters are set
// on a closed query, and calling a list method again simply searches anew. The outcome is reported
// through LastError, which is empty after success.
void TModuleWaste::openList(TDbQuery *Query, TDbTransaction *Transaction, const std::function<void()> &Bind)
{
    LastError.clear();
    const TDbOutcome<bool> opened = OpenDbOperation(Transaction, false, false, [&] {
        Query->Close();
        Bind();
        Query->Open();
        return true;
    });
    // Closing here keeps a half-opened query from being taken for a valid, empty list.
    if (opened.Failed) {
        LastError = opened.Message;
        Query->Close();
    }
}

// The dataset is closed as part of ending the read, because its rows depend on the transaction
// that is about to go.
void TModuleWaste::closeList(TDbQuery *Query, TDbTransaction *Transaction)
{
    EndDbRead(Transaction, [&] { Query->Close(); });
}

// ---- record cards ---------------------------------------------------------------

void TModuleWaste::SearchKeoList(const TWasteKEO &Filter, int Month)
{
    // An ID_KEO of 0 means that no particular card is sought. The waste and the holder come from
    // the filter card, whose own month does not exist; that is why the month is a separate
    // argument.
    openList(QKEOSearch, TransKEOSearch, [&] {
        QKEOSearch->ParamByName(QStringLiteral("ID_KEO")).SetAsInteger(0);
        QKEOSearch->ParamByName(QStringLiteral("ROK_IN")).SetAsInteger(Filter.Year);
        QKEOSearch->ParamByName(QStringLiteral("MIESIAC_IN")).SetAsInteger(Month);
        QKEOSearch->ParamByName(QStringLiteral("ID_ODPADU_IN")).SetAsInteger(Filter.Waste.Id);
        QKEOSearch->ParamByName(QStringLiteral("ID_POSIADACZ_IN")).SetAsInteger(Filter.Holder.Id);
    });
}

void TModuleWaste::CloseKeoSearch() { closeList(QKEOSearch, TransKEOSearch); }

void TModuleWaste::OpenEnvPriceList(int ProductId)
{
    // The rows stay readable for EnvPriceOfRow until CloseEnvPriceList. The rate type is fixed at
    // 0 here, so callers can narrow the list by product alone.
    openList(QEnvPriceList, TransEnvPriceList, [&] {
        QEnvPriceList->ParamByName(QStringLiteral("TYP_STAWKI")).SetAsInteger(0);
        QEnvPriceList->ParamByName(QStringLiteral("ID_PRODUKT_IN")).SetAsInteger(ProductId);
    });
}

void TModuleWaste::CloseEnvPriceList() { closeList(QEnvPriceList, TransEnvPriceList); }

void TModuleWaste::OpenSprDokList(const QString &Text)
{
    // The text is trimmed and cut to 1020 characters before it is bound, so an overlong search
    // text shortens the search instead of failing it.
    openList(QSprDokList, TransSprDokList, [&] {
        QSprDokList->ParamByName(QStringLiteral("TEKST")).SetAsString(Text.trimmed().left(1020));
    });
}

void TModuleWaste::CloseSprDokList() { closeList(QSprDokList, TransSprDokList); }

// Finds one record card for a waste, commune and year. It works in a transaction of its own, so it
// can be called while the list of record cards is open without disturbing it. 0 means that there
// is no such card or that the read failed.
int TModuleWaste::FindKeoId(int WasteId, int CommunityId, int Year)
{
    TDbTransaction t;
    InitTransaction(&t);
    TDbQuery q;
    q.SetConnection(Main());
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select first 1 ID from PR_KEO_SZUKAJ(0, 0, :ID_ODPADU_IN, 0, :ROK_IN, :ID_GMINA_IN)"));
    return run(&t, 0, [&] {
        q.ParamByName(QStringLiteral("ID_ODPADU_IN")).SetAsInteger(WasteId);
        q.ParamByName(QStringLiteral("ROK_IN")).SetAsInteger(Year);
        q.ParamByName(QStringLiteral("ID_GMINA_IN")).SetAsInteger(CommunityId);
        q.Open();
        const int id = q.Eof() ? 0 : Int(q.FieldByName(QStringLiteral("ID")));
        q.Close();
        return id;
    });
}

namespace {

// One entry row of PR_KEO_SZUKAJ_ELEMENTOW.
TWasteKeoItem ItemOfRow(const TDbDataSet &q)
{
    // Serves both LoadKeo and SearchKeoItems, so a column named here has to be returned by both
    // queries. Selected is not set here, because the two callers decide it differently.
    auto F = [&](const char *n) -> const TDbValue & { return q.FieldByName(QLatin1String(n)); };
    TWasteKeoItem i;
    i.Id = Int(F("ID"));
    i.KpoId = Int(F("ID_KPO"));
    i.WeighingId = Int(F("ID_WAZENIA"));
    i.StockOperationId = Int(F("ID_MAGAZYN_OPERACJE"));
    i.ElementType = Int(F("TYP_ELEMENTU"));
    i.OperationNumber = Text(F("NUMER_OPERACJI"));
    i.Date = Moment(F("DATA"));
    // -1 keeps an entry without an operation type apart from type 0.
    i.OperationTypeId = F("ID_TYP_OPERACJI").IsNull() ? -1 : Int(F("ID_TYP_OPERACJI"));
    // The sign is dropped: a row with -250.5 becomes an entry of 250.5. What the mass counts
    // towards is told by the flags below, not by its sign.
    i.Mass = Dec(F("MASA")).Abs();
    i.OperationType = Text(F("TYP_OPERACJI"));
    i.IsW = Int(F("W")) > 0;
    i.IsZb = Int(F("ZB")) > 0;
    i.IsOd = Int(F("OD")) > 0;
    i.IsUn = Int(F("UN")) > 0;
    i.IsOk = Int(F("OK")) > 0;
    i.TransferKindId = Int(F("ID_PRZEKAZ_DALEJ"));
    i.TransferKind = Text(F("PRZEKAZ_DALEJ"));
    i.RecoveryProcessId = Int(F("ID_PROCES_OD"));
    i.RecoveryProcess = Text(F("PROCES_OD"));
    i.DisposalProcessId = Int(F("ID_PROCES_UN"));
    i.DisposalProcess = Text(F("PROCES_UN"));
    i.Description = Text(F("OPIS"));
    i.ProductId = Int(F("ID_PRODUKT_OUT"));
    i.ProductCode = Text(F("PRODUKT_KOD_OUT"));
    i.IsOutsideInstallation = Int(F("W2")) > 0;
    i.IsExtraction = Int(F("WYD")) > 0;
    i.AcceptanceId = Int(F("ID_PRZYJECIE"));
    i.Acceptance = Text(F("PRZYJECIE"));
    i.ManagementId = Int(F("ID_SP_GOSP"));
    i.Management = Text(F("SP_GOSP"));
    return i;
}

QString CommunityFilter(const TCompanyAddress &Place)
{
    // Without a main commune the additional ones do not count either, and the empty text goes to
    // the search. Main commune 12 with the additional 15 and 18 gives "12,15,18".
    if (Place.CommunityId <= 0)
        return QString();
    QStringList ids{QString::number(Place.CommunityId)};
    for (const TItemIdAndName &c : Place.ExtraCommunities)
        ids << QString::number(c.Id);
    return ids.join(QLatin1Char(','));
}

} // namespace

// Reads the card, its additional communes, its lines, and then the entries and files of each line,
// all in one transaction. The old entries are dropped at the start, so after a failure the card
// holds no lines from before, though it may hold part of the new ones.
bool TModuleWaste::LoadKeo(int Id, TWasteKEO &Card)
{
    Card.ClearEntries();
    Card.Place.ExtraCommunities.clear();
    TDbStoredProc p;
    p.SetConnection(Main());
    p.SetTransaction(TransKEOLoad);
    p.SetStoredProcName(QStringLiteral("PR_KEO_SZUKAJ"));
    TDbQuery lines, items, files, communities;
    for (TDbQuery *q : {&lines, &items, &files, &communities}) {
        q->SetConnection(Main());
        q->SetTransaction(TransKEOLoad);
    }
    lines.SetSQL(QStringList{QStringLiteral("select"),
                             QStringLiteral("id, id_keo, miesiac, masa_w, masa_ok, masa_zb, id_odpadu, kod_odpadu,"),
                             QStringLiteral("nr_kpo_1, masa_od_un, id_od, id_un, odzysk, unieszk,"),
                             QStringLiteral("masa_przek, nr_kpo_2, masa_w2, masa_wyd, sp_gosp,"),
                             QStringLiteral("id_edytowal, data_edycji, uzytkownik"),
                             QStringLiteral("from PR_KEO_ELEM_SELECT(:id_keo_in)")});
    items.SetSQL(QStringList{
        QStringLiteral("select"), QStringLiteral("id, typ_elementu, id, numer_operacji, data, masa, "),
        QStringLiteral("id_typ_operacji, typ_operacji,"),
        QStringLiteral("w, zb, od, un, ok, id_kpo, id_wazenia, id_magazyn_operacje,"),
        QStringLiteral("id_przekaz_dalej, przekaz_dalej,"), QStringLiteral("id_proces_od, id_proces_un,"),
        QStringLiteral("proces_od, proces_un, id_produkt_out, produkt_kod_out, opis,"),
        QStringLiteral("w2, wyd, id_przyjecie, przyjecie, id_sp_gosp, sp_gosp"),
        QStringLiteral("from PR_KEO_SZUKAJ_ELEMENTOW(:id_keo_elem_in, 0, null, null, :ID_PRODUKT, null, null, null, "
                       "null, null, null, '')")});
    files.SetSQL(QStringList{QStringLiteral("select "), QStringLiteral("id, id_keo_elem, nazwa_pliku"),
                             QStringLiteral("from"), QStringLiteral("PR_KEO_PLIKI_SELECT(:id_keo_elem_in)")});
    communities.SetSQL(QStringList{QStringLiteral("select ID, NAZWA "),
                                   QStringLiteral("from PR_KEO_POBIERZ_GMINY_DODATKOWE(:ID_GMINA_DODATKOWA)")});
    return run(TransKEOLoad, false, [&] {
        p.ParamByName(QStringLiteral("ID_KEO")).SetAsInteger(Id);
        // The search procedure is used here to fetch one card, so every criterion but the id is
        // set to the value that does not narrow the search: 0, and -1 for the commune.
        for (const char *n : {"ROK_IN", "MIESIAC_IN", "ID_ODPADU_IN", "ID_POSIADACZ_IN"})
            p.ParamByName(QLatin1String(n)).SetAsInteger(0);
        p.ParamByName(QStringLiteral("ID_GMINA_IN")).SetAsInteger(-1);
        p.ExecProc();
        auto P = [&](const char *n) -> const TDbValue & { return p.ParamByName(QLatin1String(n)); };
        Card.Year = Int(P("ROK"));
        Card.CardNumber = Text(P("NR_KARTY"));
        Card.Waste.Id = Int(P("ID_ODPADU"));
        Card.Waste.Code = Text(P("KOD_ODPADU"));
        Card.Waste.Name = Text(P("NAZWA_ODPADU"));
        TCompanyAddress &h = Card.Holder;
        h.Id = Int(P("ID_POSIADACZ"));
        h.Name = Text(P("NAZWA_FIRMY"));
        h.Address = Text(P("ADRES"));
        h.PostCode = Text(P("KOD_POCZTOWY"));
        h.Phone = Text(P("TEL"));
        h.Province = Text(P("WOJEWODZTWO"));
        h.Community = Text(P("GMINA"));
        h.Nip = Text(P("NIP"));
        h.Regon = Text(P("REGON"));
        h.Email = Text(P("EMAIL"));
        h.RegistryNumber = Text(P("POSIADACZ_NR_REJ"));
        TCompanyAddress &a = Card.Place;
        a.Id = Int(P("ID_DZIALALNOSC"));
        a.Address = Text(P("ADRES2"));
        a.PostCode = Text(P("KOD_POCZTOWY2"));
        a.Phone = Text(P("TEL2"));
        a.Province = Text(P("WOJEWODZTWO2"));
        a.Community = Text(P("GMINA2"));
        a.Nip = Text(P("NIP2"));
        a.Regon = Text(P("REGON2"));
        a.Email = Text(P("EMAIL2"));
        a.CommunityId = Int(P("ID_GMINA"));
        Card.IsW = Int(P("W")) > 0;
        Card.IsZb = Int(P("ZB")) > 0;
        Card.IsOd = Int(P("OD")) > 0;
        Card.IsUn = Int(P("UN")) > 0;
        Card.IsOk = Int(P("OK")) > 0;
        Card.UserName = Text(P("UZYTKOWNIK"));
        // Going through unsigned folds two tests into one: a stored -1 turns into a huge number,
        // so it fails "up to 100" just as 101 does. 0 is a real percentage and gives HasPcb true;
        // without a percentage PcbPercent is -1, the value SaveKeo writes back.
        const unsigned pcb = unsigned(Int(P("PCB")));
        Card.HasPcb = pcb <= 100;
        Card.PcbPercent = Card.HasPcb ? int(pcb) : -1;
        Card.Id = Int(P("ID"));
        // Tested after the fields have been copied, so a card that is not found leaves the
        // caller's object overwritten, with Id set to 0.
        if (Card.Id <= 0) {
            LastError = QStringLiteral("Nie ma karty ewidencji odpadu %1").arg(Id);
            Card.Id = 0;
            return false;
        }
        const QString extra = Text(P("ID_GMINA_DODATKOWA"));
        // The column holds the ids joined by commas, as SaveKeo writes them; this query turns them
        // into ids with names. Without a main commune they are ignored, as in CommunityFilter.
        if (a.CommunityId > 0 && !extra.isEmpty()) {
            communities.ParamByName(QStringLiteral("ID_GMINA_DODATKOWA")).SetAsString(extra);
            communities.Open();
            while (!communities.Eof()) {
                a.ExtraCommunities.emplace_back(Int(communities.FieldByName(QStringLiteral("ID"))),
                                                Text(communities.FieldByName(QStringLiteral("NAZWA"))));
                communities.Next();
            }
            communities.Close();
        }
        lines.ParamByName(QStringLiteral("ID_KEO_IN")).SetAsInteger(Card.Id);
        lines.Open();
        while (!lines.Eof()) {
            auto F = [&](const char *n) -> const TDbValue & { return lines.FieldByName(QLatin1String(n)); };
            TWasteKeoLine l;
            l.Id = Int(F("ID"));
            l.Month = unsigned(Int(F("MIESIAC")));
            l.MassW = Dec(F("MASA_W"));
            l.MassOk = Dec(F("MASA_OK"));
            l.MassZb = Dec(F("MASA_ZB"));
            l.MassOdUn = Dec(F("MASA_OD_UN"));
            l.MassTransferred = Dec(F("MASA_PRZEK"));
            l.MassW2 = Dec(F("MASA_W2"));
            l.MassExtracted = Dec(F("MASA_WYD"));
            l.KpoNumbersIn = Text(F("NR_KPO_1"));
            l.KpoNumbersOut = Text(F("NR_KPO_2"));
            l.UserName = Text(F("UZYTKOWNIK"));
            l.RecoveryProcessId = Int(F("ID_OD"));
            l.RecoveryProcess = Text(F("ODZYSK"));
            l.DisposalProcessId = Int(F("ID_UN"));
            l.DisposalProcess = Text(F("UNIESZK"));
            l.ProductId = Int(F("ID_ODPADU"));
            l.ProductCode = Text(F("KOD_ODPADU"));
            l.Management = Text(F("SP_GOSP"));
            Card.Lines.push_back(l);
            lines.Next();
        }
        lines.Close();
        // A second pass, after the query of the lines is closed. Card.Lines no longer grows here,
        // so the reference to the line stays valid while its entries and files are added.
        for (TWasteKeoLine &l : Card.Lines) {
            items.Close();
            items.ParamByName(QStringLiteral("ID_KEO_ELEM_IN")).SetAsInteger(l.Id);
            items.ParamByName(QStringLiteral("ID_PRODUKT")).SetAsInteger(Card.Waste.Id);
            items.Open();
            while (!items.Eof()) {
                TWasteKeoItem i = ItemOfRow(items);
                // An entry stored with the line has been chosen before, whatever its mass or
                // flags.
                i.Selected = true;
                l.Items.push_back(i);
                items.Next();
            }
            items.Close();
            files.Close();
            files.ParamByName(QStringLiteral("ID_KEO_ELEM_IN")).SetAsInteger(l.Id);
            files.Open();
            while (!files.Eof()) {
                const int fid = Int(files.FieldByName(QStringLiteral("ID")));
                // The database keeps the bare file name; the path is rebuilt from the folder in
                // the options. The last argument is the file's state: 0 for a file to keep, where
                // SaveKeo treats 1 as removed.
                l.Files.emplace_back(fid, KeoFilePath(Card.Id, fid, Text(files.FieldByName(QStringLiteral("NAZWA_PLIKU")))),
                                     0);
                files.Next();
            }
            files.Close();
        }
        return true;
    });
}

// Collects entries that could be added to the card and leaves them in PendingItems; the card's
// lines are not touched. The card supplies the waste, the flags and the communes to search by.
// AdditionalOnly asks the procedure for the additional entries, which are then offered unselected.
// The transaction is local, so nothing stays open afterwards.
bool TModuleWaste::SearchKeoItems(bool AdditionalOnly, TWasteKEO &Card, const QDateTime &Start, const QDateTime &End)
{
    Card.PendingItems.clear();
    TDbTransaction t;
    InitTransaction(&t);
    TDbQuery q;
    q.SetConnection(Main());
    q.SetTransaction(&t);
    // The first argument is the line of a card; 0 searches outside any line. The order puts
    // entries of one day with the same product, flags and processes next to each other.
    q.SetSQL(QStringLiteral("select * from PR_KEO_SZUKAJ_ELEMENTOW(0, :DODATKOWE, :DATA_OD, :DATA_DO, :ID_PRODUKT, -1, "
                            ":W_IN, :ZB_IN, :OD_IN, :UN_IN, :OK_IN, :ID_GMINA_IN) order by data asc, id_produkt_out, "
                            "W, ZB, OD, UN, OK, ID_PROCES_OD, ID_PROCES_UN"));
    return run(&t, false, [&] {
        auto P = [&](const char *n) -> TDbValue & { return q.ParamByName(QLatin1String(n)); };
        P("DODATKOWE").SetAsInteger(AdditionalOnly ? 1 : 0);
        P("DATA_OD").SetAsDateTime(Start);
        P("DATA_DO").SetAsDateTime(End);
        P("ID_PRODUKT").SetAsInteger(Card.Waste.Id);
        SetFlag(P("W_IN"), Card.IsW);
        SetFlag(P("ZB_IN"), Card.IsZb);
        SetFlag(P("OD_IN"), Card.IsOd);
        SetFlag(P("UN_IN"), Card.IsUn);
        SetFlag(P("OK_IN"), Card.IsOk);
        P("ID_GMINA_IN").SetAsString(CommunityFilter(Card.Place));
        q.Open();
        while (!q.Eof()) {
            TWasteKeoItem i = ItemOfRow(q);
            // Preselects what can be taken over without a decision of the user: a mass above zero
            // and at least one flag or a transfer kind. An entry of 120 with IsZb is selected; one
            // of 120 with nothing set, or of 0 with IsZb, waits for the user.
            i.Selected = !AdditionalOnly && i.Mass.Sign() > 0
                         && (i.IsW || i.IsZb || i.IsOk || i.IsOd || i.IsUn || i.TransferKindId > 0);
            Card.PendingItems.push_back(i);
            q.Next();
        }
        q.Close();
        return true;
    });
}

// Gives each file a folder of its own, named by card and file id, so two files with the same name
// do not collide. With the folder D:/files, card 5 and file 9, a.pdf becomes
// D:/files/KEO/5/9/a.pdf. An empty folder setting still yields a path; SaveKeo tests the setting
// before it copies anything.
QString TModuleWaste::KeoFilePath(int CardId, int FileId, const QString &FileName) const
{
    const QString root = m_options ? m_options->AttachedFilesFolder.trimmed() : QString();
    return QDir::cleanPath(root + QStringLiteral("/KEO/%1/%2/").arg(CardId).arg(FileId) + FileName);
}

namespace {

// The ids a save may give, to be put back when it fails.
struct TKeoIds
{
    // The vectors run parallel to the card: Items[n] and Files[n] belong to the line at position
    // n, whose own id is Lines[n].
    int Card = 0;
    std::vector<int> Lines;
    std::vector<std::vector<int>> Items;
    std::vector<std::vector<int>> Files;
};

TKeoIds IdsOf(const TWasteKEO &c)
{
    TKeoIds ids;
    ids.Card = c.Id;
    for (const TWasteKeoLine &l : c.Lines) {
        ids.Lines.push_back(l.Id);
        std::vector<int> items, files;
        for (const TWasteKeoItem &i : l.Items)
            items.push_back(i.Id);
        for (const TFileLineItem &f : l.Files)
            files.push_back(f.Id);
        // Pushed even when empty, so that the position still equals the line's position.
        ids.Items.push_back(items);
        ids.Files.push_back(files);
    }
    return ids;
}

// Matches by position, so lines, entries and files must not be reordered or removed between IdsOf
// and this call; SaveKeo changes nothing but ids in between. The size tests keep the access inside
// both the card and the snapshot.
void RestoreIds(TWasteKEO &c, const TKeoIds &ids)
{
    c.Id = ids.Card;
    for (size_t n = 0; n < c.Lines.size() && n < ids.Lines.size(); ++n) {
        TWasteKeoLine &l = c.Lines[n];
        l.Id = ids.Lines[n];
        for (size_t i = 0; i < l.Items.size() && i < ids.Items[n].size(); ++i)
            l.Items[i].Id = ids.Items[n][i];
        for (size_t f = 0; f < l.Files.size() && f < ids.Files[n].size(); ++f)
            l.Files[f].Id = ids.Files[n][f];
    }
}

} // namespace

// Saves from the top down, card, lines, entries, files, because each level needs the id its parent
// got from the database. The new ids go straight into Card while the transaction is still open,
// hence the snapshot that is put back on failure. Returns the card's id, or -1 with the card's ids
// unchanged and the file copies of this save removed.
int TModuleWaste::SaveKeo(TWasteKEO &Card)
{
    const TKeoIds before = IdsOf(Card);
    QStringList copies; // made by this save, removed again when it fails
    // The procedure objects are freed when SaveKeo ends, not with the module. One object serves
    // all rows of its level, so parameters keep their values from row to row unless they are set
    // or cleared again.
    auto proc = [&](const char *name) {
        auto *p = new TDbStoredProc(this);
        p->SetConnection(Main());
        p->SetTransaction(TransKEOSave);
        p->SetStoredProcName(QLatin1String(name));
        return std::unique_ptr<TDbStoredProc>(p);
    };
    auto card = proc("PR_KEO_ZAPISZ");
    auto line = proc("PR_KEO_ELEM_INSERT_UPDATE");
    auto item = proc("PR_KEO_KPO_ZAPISZ");
    auto file = proc("PR_KEO_PLIKI_INS_UPD");
    const int user = CurrentUserOrDefault().Id;
    const int result = run(TransKEOSave, -1, [&]() -> int {
        auto C = [&](const char *n) -> TDbValue & { return card->ParamByName(QLatin1String(n)); };
        C("ID").SetAsInteger(Card.Id);
        C("ROK").SetAsInteger(Card.Year);
        C("MIESIAC").Clear();
        SetText(C("NR_KARTY"), Card.CardNumber, 25);
        SetId(C("ID_ODPADU"), Card.Waste.Id);
        SetId(C("ID_POSIADACZ_ODPADU"), Card.Holder.Id);
        SetId(C("ID_DZIALALNOSC_POSIADACZA"), Card.Place.Id);
        SetId(C("ID_GMINA"), Card.Place.CommunityId);
        QStringList extra;
        // The same rule as in CommunityFilter and LoadKeo: additional communes exist only beside a
        // main one.
        if (Card.Place.CommunityId > 0)
            for (const TItemIdAndName &c : Card.Place.ExtraCommunities)
                extra << QString::number(c.Id);
        SetText(C("ID_GMINA_DODATKOWA"), extra.join(QLatin1Char(',')), 500);
        // -1 says that no percentage was given, since 0 is a valid one.
        C("PCB").SetAsInteger(Card.HasPcb ? Card.PcbPercent : -1);
        SetFlag(C("W"), Card.IsW);
        SetFlag(C("ZB"), Card.IsZb);
        SetFlag(C("OD"), Card.IsOd);
        SetFlag(C("UN"), Card.IsUn);
        SetFlag(C("OK"), Card.IsOk);
        C("ID_USER").SetAsInteger(user);
        card->ExecProc();
        const int cardId = Int(C("NEW_ID"));
        // Thrown instead of returned, so that run treats it as a failure and nothing of this save
        // is kept.
        if (cardId <= 0)
            throw EDatabaseError(QStringLiteral("Karta ewidencji odpadu nie została zapisana"));
        Card.Id = cardId;
        for (TWasteKeoLine &l : Card.Lines) {
            // A line that was added and deleted again before any save is unknown to the database,
            // so it is passed over with its entries and files. A deleted line that has an id goes
            // on, and is sent with the USUNIETY flag.
            if (l.Id == 0 && l.Deleted)
                continue;
            auto L = [&](const char *n) -> TDbValue & { return line->ParamByName(QLatin1String(n)); };
            L("ID").SetAsInteger(l.Id);
            L("ID_KEO").SetAsInteger(cardId);
            L("MIESIAC").SetAsInteger(int(l.Month));
            SetId(L("ID_PRODUKT"), l.ProductId);
            SetKg(L("MASA_W"), l.MassW);
            SetKg(L("MASA_OK"), l.MassOk);
            SetKg(L("MASA_ZB"), l.MassZb);
            SetKg(L("MASA_OD_UN"), l.MassOdUn);
            SetKg(L("MASA_W2"), l.MassW2);
            SetKg(L("MASA_WYD"), l.MassExtracted);
            SetKg(L("MASA_PRZEK"), l.MassTransferred);
            SetText(L("NR_KPO_1"), l.KpoNumbersIn, 500);
            SetText(L("NR_KPO_2"), l.KpoNumbersOut, 500);
            SetText(L("ODZYSK"), l.RecoveryProcess, 255);
            SetText(L("UNIESZK"), l.DisposalProcess, 255);
            SetText(L("SP_GOSP"), l.Management, 255);
            SetId(L("ID_OD"), l.RecoveryProcessId);
            SetId(L("ID_UN"), l.DisposalProcessId);
            L("ID_USER").SetAsInteger(user);
            SetFlag(L("USUNIETY"), l.Deleted);
            line->ExecProc();
            const int lineId = Int(L("NEW_ID"));
            // A missing line id ends the whole save, because the entries and files below would
            // have no line to belong to.
            if (lineId <= 0)
                throw EDatabaseError(QStringLiteral("Wiersz karty ewidencji odpadu nie został zapisany"));
            l.Id = lineId;
            for (TWasteKeoItem &i : l.Items) {
                if (i.Id == 0 && i.Deleted)
                    continue;
                auto I = [&](const char *n) -> TDbValue & { return item->ParamByName(QLatin1String(n)); };
                I("ID_KEO_ELEM").SetAsInteger(lineId);
                I("ID").SetAsInteger(i.Id);
                SetId(I("ID_PRODUKT"), i.ProductId);
                // An entry comes from one source, and one of the three ids is filled below
                // according to its type. All three have to be cleared first: the procedure object
                // still holds the values of the previous entry, so a weighing after a card would
                // otherwise be stored with that card's id as well.
                I("ID_KPO").Clear();
                I("ID_WAZENIA").Clear();
                I("ID_MAGAZYN_OPERACJE").Clear();
                if (i.ElementType == KeoKpoCard)
                    I("ID_KPO").SetAsInteger(i.KpoId);
                else if (i.ElementType == KeoWeighing)
                    I("ID_WAZENIA").SetAsInteger(i.WeighingId);
                else if (i.ElementType == KeoStockOperation)
                    I("ID_MAGAZYN_OPERACJE").SetAsInteger(i.StockOperationId);
                SetFlag(I("USUNIETY"), i.Deleted);
                SetFlag(I("W"), i.IsW);
                // Waste produced outside the installation is a special case of W, so the flag is
                // stored only together with it.
                SetFlag(I("W2"), i.IsW && i.IsOutsideInstallation);
                SetFlag(I("WYD"), i.IsExtraction);
                SetFlag(I("ZB"), i.IsZb);
                SetFlag(I("OD"), i.IsOd);
                SetFlag(I("UN"), i.IsUn);
                SetFlag(I("OK"), i.IsOk);
                SetId(I("ID_PRZEKAZ_DALEJ"), i.TransferKindId);
                SetText(I("PRZEKAZ_DALEJ"), i.TransferKind, 255);
                SetId(I("ID_PROCES_OD"), i.RecoveryProcessId);
                SetId(I("ID_PROCES_UN"), i.DisposalProcessId);
                SetId(I("ID_PRZYJECIE"), i.AcceptanceId);
                SetId(I("ID_SP_GOSP"), i.ManagementId);
                SetText(I("PRZYJECIE"), i.GetAcceptanceText(), 255);
                SetText(I("SP_GOSP"), i.Management, 255);
                item->ExecProc();
                i.Id = Int(I("NEW_ID"));
            }
            for (TFileLineItem &f : l.Files) {
                // State 1 marks a file as removed. One that was never stored needs no record and
                // no copy.
                if (f.Id == 0 && f.State == 1)
                    continue;
                // Has to be taken before the procedure's NEW_ID overwrites f.Id below. Files
                // already stored get their record updated but are not copied again, as their path
                // already points to the copy.
                const bool isNew = f.Id == 0;
                auto F = [&](const char *n) -> TDbValue & { return file->ParamByName(QLatin1String(n)); };
                F("ID").SetAsInteger(f.Id);
                F("ID_KEO_ELEM").SetAsInteger(lineId);
                SetText(F("NAZWA_PLIKU"), f.GetFileName(), 255);
                F("USUNIETY").SetAsInteger(f.State == 1 ? 1 : 0);
                F("ID_USER").SetAsInteger(user);
                file->ExecProc();
                f.Id = Int(F("NEW_ID"));
                if (!isNew)
                    continue;
                // The copy is part of the save: one that cannot be made fails it.
                const QString target = KeoFilePath(cardId, f.Id, f.GetFileName());
                // Tested before the target goes on the list of copies, so without a folder setting
                // the clean-up has no path made from an empty root to work on.
                if (m_options == nullptr || m_options->AttachedFilesFolder.trimmed().isEmpty())
                    throw EDatabaseError(QStringLiteral("Nie wskazano folderu załączanych plików"));
                // Listed before the folder is made and the file copied, so that a failure halfway
                // still gets its remains removed.
                copies << target;
                if (!QDir().mkpath(QFileInfo(target).absolutePath()))
                    throw EDatabaseError(QStringLiteral("Nie można utworzyć folderu %1").arg(QFileInfo(target).absolutePath()));
                // QFile::copy does not overwrite an existing file, so a leftover under this name
                // is removed first.
                QFile::remove(target);
                if (!QFile::copy(f.FilePath, target))
                    throw EDatabaseError(QStringLiteral("Nie można skopiować pliku %1 do %2").arg(f.FilePath, target));
            }
        }
        return cardId;
    });
    // Putting the old ids back makes the new lines, entries and files new again. Without it a
    // second try would take an attached file for a stored one and skip its copy.
    if (result <= 0) {
        RestoreIds(Card, before);
        for (const QString &c : copies) {
            QFile::remove(c);
            // The file's and the card's folders, when this save made them and left them empty.
            const QString fileFolder = QFileInfo(c).absolutePath();
            QDir().rmdir(fileFolder);
            QDir().rmdir(QFileInfo(fileFolder).absolutePath());
        }
        return -1;
    }
    // Runs after the save has ended, in a transaction of its own, and its outcome does not change
    // the result. Renumbering works on the database alone, so Card.CardNumber may differ from the
    // stored number afterwards until the card is loaded again.
    if (m_options && m_options->KeoAutoNumber)
        RenumberKeo(Card.Year);
    return result;
}

// True means that the procedure ran without an error; unlike DeleteKpo, no counter is read back.
// The year serves only to renumber that year's remaining cards when automatic numbering is on.
bool TModuleWaste::DeleteKeo(int Id, int Year)
{
    TDbStoredProc p;
    p.SetConnection(Main());
    p.SetTransaction(TransKEOSave);
    p.SetStoredProcName(QStringLiteral("PR_KEO_USUN"));
    const bool ok = run(TransKEOSave, false, [&] {
        p.ParamByName(QStringLiteral("ID_KEO")).SetAsInteger(Id);
        p.ParamByName(QStringLiteral("ID_USER")).SetAsInteger(CurrentUserOrDefault().Id);
        p.ExecProc();
        return true;
    });
    if (ok && m_options && m_options->KeoAutoNumber)
        RenumberKeo(Year);
    return ok;
}

// Renumbers the cards of one year. The result is not passed on, so to SaveKeo and DeleteKeo a
// failure here does not undo or fail what they have already done.
void TModuleWaste::RenumberKeo(int Year)
{
    TDbTransaction t;
    InitTransaction(&t);
    TDbStoredProc p;
    p.SetConnection(Main());
    p.SetTransaction(&t);
    p.SetStoredProcName(QStringLiteral("PR_KEO_AUTONUM"));
    run(&t, false, [&] {
        p.ParamByName(QStringLiteral("ROK")).SetAsInteger(Year);
        p.ExecProc();
        return true;
    });
}

// Reads by field name, so fields that are not shown as columns can be read too. A row outside the
// list, such as -1 when nothing is current, gives an empty rate.
TWasteEnvPrice EnvPriceOfRow(const TDbGridModel &Model, int Row)
{
    TWasteEnvPrice r;
    if (Row < 0 || Row >= Model.rowCount())
        return r;
    auto v = [&](const char *field) { return Model.Value(Row, QString::fromLatin1(field)); };
    r.Id = v("ID").AsInteger();
    r.ProductId = v("ID_PRODUKT").AsInteger();
    r.ProductCode = v("PRODUKT_KOD").AsString();
    r.ProductName = v("PRODUKT").AsString();
    r.RateWithoutHydration = v("STAWKA_BEZ_UW").AsDecimal();
    r.RateAfterHydration = v("STAWKA_PO_UW").AsDecimal();
    r.Year = v("ROK").AsInteger();
    return r;
}

// Turns a row of the document register into a document, to be used while QSprDokList is open. A
// row outside the list gives an empty document.
TWasteSprStoredDok SprDokOfRow(const TDbGridModel &Model, int Row)
{
    TWasteSprStoredDok d;
    if (Row < 0 || Row >= Model.rowCount())
        return d;
    d.DocId = Model.Value(Row, QStringLiteral("ID")).AsInteger();
    d.DocText = Model.Value(Row, QStringLiteral("OPIS")).AsString();
    const TDbValue from = Model.Value(Row, QStringLiteral("DATA_OD"));
    const TDbValue to = Model.Value(Row, QStringLiteral("DATA_DO"));
    // NULL is turned into an invalid QDate on purpose: a document without an end date is still in
    // force, and must not get some real date through the conversion.
    d.DateFrom = from.IsNull() ? QDate() : from.AsDate();
    d.DateTo = to.IsNull() ? QDate() : to.AsDate();
    return d;
}
