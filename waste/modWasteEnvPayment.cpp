// The environmental-fee statements in the database: reading, writing and marking a
// statement with its parts and lines, the fee rates, the statement-document register
// and the workbook import of rates.
#include <QFileInfo>

#include "core/modUser.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/vykSheetReader.h"
#include "core/DecimalDb.h"
#include "waste/modWaste.h"
#include "waste/modWasteRun.h"

namespace {

using vykdb::Day;
using vykdb::Dec;
using vykdb::Int;
using vykdb::Text;

// The columns of one query row by name.
struct TRow
{
    // The row keeps only a reference to the query, so its accessors give the columns of the record
    // the query stands on at that moment. Values must be copied out before Next moves on, as the
    // callbacks below do by filling a record of their own.
    TDbQuery &q;
    const TDbValue &operator()(const char *n) const { return q.FieldByName(QLatin1String(n)); }
    int I(const char *n) const { return Int((*this)(n)); }
    QString T(const char *n) const { return Text((*this)(n)); }
    QDate D(const char *n) const { return Day((*this)(n)); }
    TDecimal N(const char *n) const { return Dec((*this)(n)); }
};

// Opens the query on one parent id and hands each row on.
template <typename Each>
void ReadRows(TDbQuery &q, const QString &sql, const char *param, int id, Each &&each)
{
    // One query object serves many statements in turn, so the result of the one before is closed
    // before the SQL changes. The parameter is set after the SQL because it belongs to the new
    // text.
    q.Close();
    q.SetSQL(sql);
    q.ParamByName(QLatin1String(param)).SetAsInteger(id);
    q.Open();
    // Bound once outside the loop: r follows the query from record to record, so the callback gets
    // the same object each time with other values behind it.
    TRow r{q};
    while (!q.Eof()) {
        each(r);
        q.Next();
    }
    // Closed here so that the next ReadRows, or the destruction of the query, does not find a
    // result still open. If the callback throws, this line is skipped and the exception goes on to
    // the caller's run.
    q.Close();
}

// The parameters of one procedure by name; a text is cut to its column.
struct TParams
{
    // Like TRow, this is a view by reference: it stays usable when the procedure object is
    // prepared again for another procedure, and then addresses the parameters of the new one.
    TDbStoredProc &p;
    TDbValue &operator()(const char *n) const { return p.ParamByName(QLatin1String(n)); }
    void I(const char *n, int v) const { (*this)(n).SetAsInteger(v); }
    // The cut is silent and counts QChar units: with the default, a 300-character place name is
    // sent as its first 250. A column of another width needs its own max at the call, as the
    // document texts (2000) and waste codes (25) have.
    void T(const char *n, const QString &v, int max = 250) const { (*this)(n).SetAsString(v.left(max)); }
    void N(const char *n, const TDecimal &v) const { SetParamDecimal((*this)(n), v); }
    void D(const char *n, const QDate &v) const { (*this)(n).SetAsDate(v); }
    void F(const char *n, bool v) const { (*this)(n).SetAsInteger(v ? 1 : 0); }
    // Executes and gives NEW_ID; one that is not above 0 is a refusal.
    int Exec(const char *what) const
    {
        // The refusal is turned into an exception on purpose: inside run it ends the whole
        // operation and undoes the rows already written, where a plain return value would have to
        // be checked after each call. A NEW_ID of 0 or -1 throws, 1 and above is returned as the
        // row's id.
        p.ExecProc();
        const int id = Int(p.ParamByName(QStringLiteral("NEW_ID")));
        if (id <= 0)
            throw EDatabaseError(QStringLiteral("Nie zapisano: %1").arg(QLatin1String(what)));
        return id;
    }
};

// Points the procedure object at the named procedure within the caller's transaction. It has to
// come before any parameter is set, since the parameters are looked up by the names of that
// procedure.
void Prepare(TDbStoredProc &p, TDbTransaction &t, const char *name)
{
    PrepareStoredProc(&p, &t, QLatin1String(name));
}

template <typename Item>
bool ToSend(const Item &i)
{
    // Skips only a row that was added and deleted before it was ever stored. Id 0 and live is sent
    // as new, Id 7 and live as a change, Id 7 and deleted so that the database learns of the
    // deletion, while Id 0 and deleted has nothing to undo there.
    return i.Id != 0 || !i.Deleted;
}

} // namespace

// ---- reading ---------------------------------------------------------------------

bool TModuleWaste::LoadEnvPaymentSpr(int Id, TWasteSprEnvPayment &Statement)
{
    // Emptied before anything is read, so the caller's former content is gone even when the
    // reading fails. After a false result the statement may hold the part that was read up to the
    // error and should not be shown or saved as complete.
    Statement.Clear();
    TDbTransaction t;
    InitTransaction(&t);
    return run(&t, false, [&] {
        // Declared inside the body, so both queries are destroyed when the body returns, before
        // run goes on to end the transaction they use.
        TDbQuery parts, lines;
        PrepareQuery(&parts, &t, QString());
        PrepareQuery(&lines, &t, QString());
        ReadRows(parts, QStringLiteral("select ID, ID_FIRMA_LICENCJA, ROK from PR_SPR_OPLATY_SROD_SELECT(:ID_IN)"),
                 "ID_IN", Id, [&](const TRow &r) {
                     // Runs once per head row found. For an unknown id it does not run at all, and
                     // the Id left by Clear is what the test below sees.
                     Statement.Id = r.I("ID");
                     Statement.SetYear(r.I("ROK"));
                     Statement.SetCompanyId(r.I("ID_FIRMA_LICENCJA"));
                 });
        if (Statement.Id <= 0)
            return true;
        const int id = Statement.Id;
        // Year and enterprise are not columns of the part queries; each part gets a copy from the
        // statement. This is why the head row must be read before the parts.
        auto own = [&](auto &part) {
            part.Year = Statement.Year;
            part.CompanyId = Statement.CompanyId;
        };
        // The part rows are taken first, then each part's lines with the other query.
        ReadRows(parts,
                 QStringLiteral("select ID, MIEJSCE_NAZWA, MIEJSCE_ADRES, MIEJSCE_GMINA, MIEJSCE_POWIAT from "
                                "PR_OPLATY_SKLAD_SELECT(:ID_SPR_OPLATY_SROD_IN)"),
                 "ID_SPR_OPLATY_SROD_IN", id, [&](const TRow &r) {
                     TWasteSprStored p;
                     own(p);
                     p.Id = r.I("ID");
                     p.PlaceName = r.T("MIEJSCE_NAZWA");
                     p.PlaceAddress = r.T("MIEJSCE_ADRES");
                     p.PlaceCommunity = r.T("MIEJSCE_GMINA");
                     p.PlaceDistrict = r.T("MIEJSCE_POWIAT");
                     Statement.StoredList.push_back(std::move(p));
                 });
        // The lines are read only after the list of parts is complete. A reference to an element
        // taken while push_back still ran could be left dangling by a reallocation; from here on
        // the list no longer grows, so p stays valid during both reads.
        for (TWasteSprStored &p : Statement.StoredList) {
            ReadRows(lines,
                     QStringLiteral("select ID, ID_DOK, DOK_TEXT, DATA_OD, DATA_DO, TYP_DOK from "
                                    "PR_SPR_OPLATY_SKLAD_DOK_SELECT(:ID_SPR_OPLATY_SKLAD_IN)"),
                     "ID_SPR_OPLATY_SKLAD_IN", p.Id, [&](const TRow &r) {
                         TWasteSprStoredDok d;
                         d.Id = r.I("ID");
                         d.DocId = r.I("ID_DOK");
                         d.DocText = r.T("DOK_TEXT");
                         d.DateFrom = r.D("DATA_OD");
                         d.DateTo = r.D("DATA_DO");
                         d.DocType = r.I("TYP_DOK");
                         p.DocList.push_back(d);
                     });
            ReadRows(lines,
                     QStringLiteral("select ID, ID_TAB_1, KOD_ODPADU, NAZWA, MASA, STAN_UWODNIENIA, WSPOLCZYNNIK_IK, "
                                    "LICZBA_DOB, OPLATA_JEDN from PR_SPR_OPLATY_SKLAD_ODPADY_SEL(:ID_SPR_OPLATY_SKLAD_IN)"),
                     "ID_SPR_OPLATY_SKLAD_IN", p.Id, [&](const TRow &r) {
                         TWasteSprStoredProd l;
                         l.Id = r.I("ID");
                         l.ProductId = r.I("ID_TAB_1");
                         l.WasteCode = r.T("KOD_ODPADU");
                         l.Name = r.T("NAZWA");
                         l.Mass = r.N("MASA");
                         l.HydroState = r.I("STAN_UWODNIENIA");
                         l.FactorIk = r.N("WSPOLCZYNNIK_IK");
                         l.DaysNbr = r.I("LICZBA_DOB");
                         l.UnitFee = r.N("OPLATA_JEDN");
                         p.ProdList.push_back(l);
                     });
        }
        ReadRows(parts,
                 QStringLiteral("select ID, emisja_instalacja, zrodlo_powstania, adres_1, gmina_1, powiat_1, adres_2, "
                                "gmina_2, powiat_2 from PR_OPLATY_GAZY_SELECT(:ID_SPR_OPLATY_SROD_IN)"),
                 "ID_SPR_OPLATY_SROD_IN", id, [&](const TRow &r) {
                     TWasteSprDustGas p;
                     own(p);
                     p.Id = r.I("ID");
                     p.EmissionInstallation = r.T("EMISJA_INSTALACJA");
                     p.SourceOrigin = r.T("ZRODLO_POWSTANIA");
                     // The braces fill the place by position: address, community, district.
                     // Reordering those members in the struct would swap the texts without a
                     // compile error, since all three are strings.
                     p.Place1 = {r.T("ADRES_1"), r.T("GMINA_1"), r.T("POWIAT_1")};
                     p.Place2 = {r.T("ADRES_2"), r.T("GMINA_2"), r.T("POWIAT_2")};
                     Statement.DustGasList.push_back(std::move(p));
                 });
        for (TWasteSprDustGas &p : Statement.DustGasList) {
            ReadRows(lines,
                     QStringLiteral("select ID, ID_DOK, DOK_TEXT, DOK_DATA_OD, DOK_DATA_DO, ADRES, RODZAJ_INSTALACJI, "
                                    "MOC_NOMINALNA, URZADZ_OCHRONNE, ZUZYCIE from "
                                    "PR_SPR_OPLATY_GAZY_ZR_SELECT(:ID_SPR_OPLATY_GAZY_IN)"),
                     "ID_SPR_OPLATY_GAZY_IN", p.Id, [&](const TRow &r) {
                         TWasteSprDustGasSource s;
                         s.Id = r.I("ID");
                         s.DocId = r.I("ID_DOK");
                         s.DocText = r.T("DOK_TEXT");
                         s.DocDateFrom = r.D("DOK_DATA_OD");
                         s.DocDateTo = r.D("DOK_DATA_DO");
                         s.Address = r.T("ADRES");
                         s.InstallationKind = r.T("RODZAJ_INSTALACJI");
                         s.PowerMW = r.N("MOC_NOMINALNA");
                         s.ProtectDevice = r.T("URZADZ_OCHRONNE");
                         s.MatUsed = r.N("ZUZYCIE");
                         p.SourceList.push_back(s);
                     });
            ReadRows(lines,
                     QStringLiteral("select ID, SUBSTANCJA, SKUTECZNOSC_OCHR, WSKAZNIK_EMISJI, WIELKOSC_EMISJI, "
                                    "STAWKA_JEDN from PR_SPR_OPLATY_GAZY_PYLY_SELECT(:ID_SPR_OPLATY_GAZY_IN)"),
                     "ID_SPR_OPLATY_GAZY_IN", p.Id, [&](const TRow &r) {
                         TWasteSprDustGasDust d;
                         d.Id = r.I("ID");
                         d.Material = r.T("SUBSTANCJA");
                         d.Efficiency = r.N("SKUTECZNOSC_OCHR");
                         d.EmissionFactor = r.N("WSKAZNIK_EMISJI");
                         // The stored amount is taken as it is and not worked out again from the
                         // factor and the efficiency, so a statement shows the figures it was
                         // saved with.
                         d.EmissionAmount = r.N("WIELKOSC_EMISJI");
                         d.UnitRate = r.N("STAWKA_JEDN");
                         p.DustList.push_back(d);
                     });
            ReadRows(lines,
                     QStringLiteral("select ID, PALIWO, ZUZYCIE, WARTOSC_OPALOWA, ZAWARTOSC_POPIOLU, ZAWARTOSC_SIARKI "
                                    "from PR_SPR_OPLATY_GAZY_PALIWO_SEL(:ID_SPR_OPLATY_GAZY_IN)"),
                     "ID_SPR_OPLATY_GAZY_IN", p.Id, [&](const TRow &r) {
                         TWasteSprDustGasFuel f;
                         f.Id = r.I("ID");
                         f.FuelName = r.T("PALIWO");
                         f.FuelUsed = r.N("ZUZYCIE");
                         f.CaloricValue = r.N("WARTOSC_OPALOWA");
                         f.AshContent = r.N("ZAWARTOSC_POPIOLU");
                         f.SulfurContent = r.N("ZAWARTOSC_SIARKI");
                         p.FuelList.push_back(f);
                     });
        }
        // This parent parameter and the one for the lines below have other names than in the save:
        // the lines are read by ID_SPR_KOTLOWNIA_IN but written with ID_SPR_OPLATY_KOTLOWNIA. The
        // engine lines differ in the same way, so a name cannot be copied from one side to the
        // other.
        ReadRows(parts, QStringLiteral("select ID, gmina from PR_OPLATY_KOTLOWNIA_SELECT(:ID_SPR_OPLATY_SROD_IN)"),
                 "ID_SPR_OPLATY_SROD_IN", id, [&](const TRow &r) {
                     TWasteSprBoiler p;
                     own(p);
                     p.Id = r.I("ID");
                     p.Community = r.T("GMINA");
                     Statement.BoilerList.push_back(std::move(p));
                 });
        for (TWasteSprBoiler &p : Statement.BoilerList)
            ReadRows(lines,
                     QStringLiteral("select ID, RODZAJ_KOTLA, KATEGORIA, LICZBA_KOTLOW, ZUZYCIE, JEDN_OPLATA, TYP_OPLATY "
                                    "from PR_SPR_OPLATY_KOTL_DETAL_SEL(:ID_SPR_KOTLOWNIA_IN)"),
                     "ID_SPR_KOTLOWNIA_IN", p.Id, [&](const TRow &r) {
                         // The constructor gets the category and the kind; the other fields are
                         // assigned afterwards, so the stored values win over whatever the
                         // constructor put there.
                         TWasteSprBoilerLine l(r.I("KATEGORIA"), r.T("RODZAJ_KOTLA"));
                         l.Id = r.I("ID");
                         l.BoilerNbr = r.I("LICZBA_KOTLOW");
                         l.PaymentType = r.I("TYP_OPLATY");
                         l.FuelUsed = r.N("ZUZYCIE");
                         l.UnitRate = r.N("JEDN_OPLATA");
                         p.LineList.push_back(l);
                     });
        ReadRows(parts, QStringLiteral("select ID from PR_OPLATY_TRANSPORT_SELECT(:ID_SPR_OPLATY_SROD_IN)"),
                 "ID_SPR_OPLATY_SROD_IN", id, [&](const TRow &r) {
                     // An engine part has no data of its own beyond its id; its content is
                     // entirely in the lines.
                     TWasteSprTransport p;
                     own(p);
                     p.Id = r.I("ID");
                     Statement.TransportList.push_back(std::move(p));
                 });
        for (TWasteSprTransport &p : Statement.TransportList)
            ReadRows(lines,
                     QStringLiteral("select ID, RODZAJ_PALIWA, KATEGORIA, ZUZYCIE, JEDN_OPLATA from "
                                    "PR_SPR_OPLATY_TRANS_DETAL_SEL(:ID_SPR_TRANSPORT_IN)"),
                     "ID_SPR_TRANSPORT_IN", p.Id, [&](const TRow &r) {
                         TWasteSprTransportLine l(r.I("KATEGORIA"), r.T("RODZAJ_PALIWA"));
                         l.Id = r.I("ID");
                         l.FuelUsed = r.N("ZUZYCIE");
                         l.UnitRate = r.N("JEDN_OPLATA");
                         p.LineList.push_back(l);
                     });
        return true;
    });
}

// ---- writing ---------------------------------------------------------------------

int TModuleWaste::SaveEnvPaymentSpr(TWasteSprEnvPayment &Statement)
{
    LastError.clear();
    // A statement that was never stored and is already deleted needs no database call. The result
    // is 0 as for a failure, but LastError is empty, which is how a caller can tell the two apart.
    if (Statement.Id == 0 && Statement.Deleted)
        return 0;
    // The save works on a copy: only a committed save hands its ids back, so a failed
    // one leaves no id of a row that the rollback took away.
    TWasteSprEnvPayment work;
    // Example of what the copy prevents: a new statement gets id 41, then a line fails and
    // everything is rolled back. The caller's statement still has Id 0, so the next attempt
    // inserts it again instead of trying to change a row 41 that does not exist.
    work.Assign(Statement);
    const int user = CurrentUserOrDefault().Id;
    TDbTransaction t;
    InitTransaction(&t);
    const int id = run(&t, 0, [&] {
        // head is prepared anew for the statement and for each part, line for each list of lines.
        // Both live only within the body and so end before the transaction does.
        TDbStoredProc head, line;
        TParams H{head}, L{line};
        Prepare(head, t, "PR_SPR_OPLATY_SROD_INS_UPD");
        H.I("ID", work.Id);
        H.I("ID_FIRMA_LICENCJA", work.CompanyId);
        H.I("ROK", work.Year);
        H.I("ID_USER", user);
        H.F("USUNIETY", work.Deleted);
        // The head goes first because every part needs the statement's id as its parent, and for a
        // new statement that id exists only after this call.
        work.Id = H.Exec("sprawozdanie");
        const int sid = work.Id;
        // Writes one part: the common parameters here, the particular ones and the parent id
        // through fill. The new id lands in p.Id, so the call of lines for the same part must come
        // after it; called earlier it would pass 0 as the parent of a new part.
        auto part = [&](const char *proc, auto &p, auto &&fill) {
            Prepare(head, t, proc);
            H.I("ID", p.Id);
            fill();
            H.I("ID_USER", user);
            H.F("USUNIETY", p.Deleted);
            p.Id = H.Exec("część sprawozdania");
        };
        // Writes one list of lines under an already stored part. The procedure is prepared once
        // and executed for each line to be sent, so fill has to set every parameter of its own in
        // each round and must not rely on what the previous line left.
        auto lines = [&](const char *proc, auto &list, int partId, const char *parent, auto &&fill) {
            Prepare(line, t, proc);
            for (auto &l : list) {
                if (!ToSend(l))
                    continue;
                L.I("ID", l.Id);
                // The line is sent with its own flag. Deleting a part does not set the flag of its
                // lines here; a stored part marked deleted still has its lines written as they
                // stand.
                L.F("USUNIETY", l.Deleted);
                L.I("ID_USER", user);
                fill(l);
                L.I(parent, partId);
                l.Id = L.Exec("pozycja sprawozdania");
            }
        };
        for (TWasteSprStored &p : work.StoredList) {
            // Leaving out the part leaves out its lines as well, which is needed: without a stored
            // part they would have no parent id. The other kinds of parts below follow the same
            // rule.
            if (!ToSend(p))
                continue;
            part("PR_OPLATY_SKLAD_INS_UPD", p, [&] {
                H.T("MIEJSCE_NAZWA", p.PlaceName);
                H.T("MIEJSCE_ADRES", p.PlaceAddress);
                H.T("MIEJSCE_GMINA", p.PlaceCommunity);
                H.T("MIEJSCE_POWIAT", p.PlaceDistrict);
                H.I("ID_SPR_OPLATY_SROD", sid);
            });
            lines("PR_SPR_OPLATY_SKLAD_DOK_INS_UPD", p.DocList, p.Id, "ID_SPR_OPLATY_SKLAD",
                  [&](const TWasteSprStoredDok &d) {
                      L.I("TYP_DOK", d.DocType);
                      L.I("ID_DOK", d.DocId);
                      L.T("DOK_TEXT", d.DocText, 2000);
                      L.D("DATA_OD", d.DateFrom);
                      L.D("DATA_DO", d.DateTo);
                  });
            // Although the name ends in INS, lines passes ID and USUNIETY here too, so stored and
            // deleted waste lines take the same way as new ones.
            lines("PR_SPR_OPLATY_SKLAD_ODPADY_INS", p.ProdList, p.Id, "ID_SPR_OPLATY_SKLAD",
                  [&](const TWasteSprStoredProd &l) {
                      L.N("OPLATA_JEDN", l.UnitFee);
                      L.I("LICZBA_DOB", l.DaysNbr);
                      L.N("WSPOLCZYNNIK_IK", l.FactorIk);
                      L.I("STAN_UWODNIENIA", l.HydroState);
                      L.N("MASA", l.Mass);
                      L.T("NAZWA", l.Name, 255);
                      L.T("KOD_ODPADU", l.WasteCode, 25);
                      // A line without a catalogue product is stored with NULL and not with 0,
                      // which would look like a reference to a product. The explicit Clear also
                      // keeps a line from inheriting the product set for the line before it.
                      if (l.ProductId > 0)
                          L.I("ID_TAB_1", l.ProductId);
                      else
                          L("ID_TAB_1").Clear();
                  });
        }
        for (TWasteSprDustGas &p : work.DustGasList) {
            if (!ToSend(p))
                continue;
            part("PR_OPLATY_GAZY_INS_UPD", p, [&] {
                H.T("EMISJA_INSTALACJA", p.EmissionInstallation);
                H.T("ZRODLO_POWSTANIA", p.SourceOrigin);
                H.I("ID_SPR_OPLATY_SROD", sid);
                H.T("ADRES_1", p.Place1.Address);
                H.T("GMINA_1", p.Place1.Community);
                H.T("POWIAT_1", p.Place1.District);
                H.T("ADRES_2", p.Place2.Address);
                H.T("GMINA_2", p.Place2.Community);
                H.T("POWIAT_2", p.Place2.District);
            });
            lines("PR_SPR_OPLATY_GAZY_ZR_INS_UPD", p.SourceList, p.Id, "ID_SPR_OPLATY_GAZY",
                  [&](const TWasteSprDustGasSource &s) {
                      L.T("ADRES", s.Address, 500);
                      L.I("ID_DOK", s.DocId);
                      L.T("DOK_TEXT", s.DocText, 2000);
                      L.D("DOK_DATA_OD", s.DocDateFrom);
                      L.D("DOK_DATA_DO", s.DocDateTo);
                      L.T("RODZAJ_INSTALACJI", s.InstallationKind, 255);
                      L.N("MOC_NOMINALNA", s.PowerMW);
                      L.T("URZADZ_OCHRONNE", s.ProtectDevice, 255);
                      L.N("ZUZYCIE", s.MatUsed);
                  });
            lines("PR_SPR_OPLATY_GAZY_PYLY_INS_UPD", p.DustList, p.Id, "ID_SPR_OPLATY_GAZY",
                  [&](const TWasteSprDustGasDust &d) {
                      L.T("SUBSTANCJA", d.Material, 255);
                      L.N("SKUTECZNOSC_OCHR", d.Efficiency);
                      L.N("WSKAZNIK_EMISJI", d.EmissionFactor);
                      // Sent exactly as the line holds it; whoever changes the factor, the fuel or
                      // the efficiency must have brought the amount up to date before the save.
                      L.N("WIELKOSC_EMISJI", d.EmissionAmount);
                      L.N("STAWKA_JEDN", d.UnitRate);
                  });
            lines("PR_SPR_OPLATY_GAZY_PALIWO_INS", p.FuelList, p.Id, "ID_SPR_OPLATY_GAZY",
                  [&](const TWasteSprDustGasFuel &f) {
                      L.T("PALIWO", f.FuelName, 255);
                      L.N("WARTOSC_OPALOWA", f.CaloricValue);
                      L.N("ZAWARTOSC_POPIOLU", f.AshContent);
                      L.N("ZAWARTOSC_SIARKI", f.SulfurContent);
                      L.N("ZUZYCIE", f.FuelUsed);
                  });
        }
        for (TWasteSprBoiler &p : work.BoilerList) {
            if (!ToSend(p))
                continue;
            part("PR_OPLATY_KOTLOWNIA_INS_UPD", p, [&] {
                H.T("GMINA", p.Community);
                H.I("ID_SPR_OPLATY_SROD", sid);
            });
            lines("PR_SPR_OPLATY_KOTL_DETAL_INS", p.LineList, p.Id, "ID_SPR_OPLATY_KOTLOWNIA",
                  [&](const TWasteSprBoilerLine &l) {
                      L.T("RODZAJ_KOTLA", l.BoilerKind, 255);
                      L.I("KATEGORIA", l.Group);
                      L.I("LICZBA_KOTLOW", l.BoilerNbr);
                      L.N("ZUZYCIE", l.FuelUsed);
                      L.N("JEDN_OPLATA", l.UnitRate);
                      L.I("TYP_OPLATY", l.PaymentType);
                  });
        }
        for (TWasteSprTransport &p : work.TransportList) {
            if (!ToSend(p))
                continue;
            // The parent id is the only parameter of its own; the shared lambda adds the id, the
            // user and the deleted flag.
            part("PR_OPLATY_TRANSPORT_INS_UPD", p, [&] { H.I("ID_SPR_OPLATY_SROD", sid); });
            lines("PR_SPR_OPLATY_TRANS_DETAL_INS", p.LineList, p.Id, "ID_SPR_OPLATY_TRANSPORT",
                  [&](const TWasteSprTransportLine &l) {
                      L.T("RODZAJ_PALIWA", l.FuelKind, 255);
                      L.I("KATEGORIA", l.Category);
                      L.N("ZUZYCIE", l.FuelUsed);
                      L.N("JEDN_OPLATA", l.UnitRate);
                  });
        }
        // Above 0 for certain, because Exec would have thrown otherwise; the test after run can
        // therefore take 0 as failure.
        return sid;
    });
    if (id > 0) {
        // The company record is kept aside and put back, so the caller's statement holds the same
        // one after the save whatever Assign brings over from the working copy.
        const TLicenceItem company = Statement.Company;
        Statement.Assign(work);
        Statement.Company = company;
    }
    return id;
}

bool TModuleWaste::DeleteEnvPaymentSpr(int Id)
{
    LastError.clear();
    // Id 0 is what the save sends for a new statement, so it must not reach the procedure from
    // here. The result is false with an empty LastError, since no database call failed.
    if (Id <= 0)
        return false;
    const int user = CurrentUserOrDefault().Id;
    TDbTransaction t;
    InitTransaction(&t);
    return run(&t, false, [&] {
        TDbStoredProc p;
        TParams P{p};
        // The same procedure as in the save, here with the deleted flag set. Only the head is
        // touched; no call is made for the parts and lines.
        Prepare(p, t, "PR_SPR_OPLATY_SROD_INS_UPD");
        P.I("ID", Id);
        // Enterprise and year are filled in only because the procedure has these parameters. That
        // the stored ones stay depends on the procedure ignoring them when USUNIETY is 1.
        P.I("ID_FIRMA_LICENCJA", 0);
        P.I("ROK", 0);
        P.I("ID_USER", user);
        P.F("USUNIETY", true);
        // A refused deletion throws here and so comes back as false.
        P.Exec("usunięcie sprawozdania");
        return true;
    });
}

TLicenceItem TModuleWaste::LoadLicence(int CompanyId)
{
    // The answer is this record and not the result of run, which is dropped below. A failed call
    // therefore looks to the caller like an enterprise without a licence: an empty record.
    TLicenceItem c;
    if (CompanyId <= 0)
        return c;
    TDbTransaction t;
    InitTransaction(&t);
    run(&t, false, [&] {
        TDbStoredProc p;
        Prepare(p, t, "PR_CMP_GET_LIC");
        // ID is the enterprise asked for, while the Id of the result comes from ID_LICENCJA. The
        // two are different keys and must not be interchanged.
        p.ParamByName(QStringLiteral("ID")).SetAsInteger(CompanyId);
        p.ExecProc();
        // Reads output parameters, so it gives the answer only after ExecProc.
        auto v = [&](const char *n) { return Text(p.ParamByName(QLatin1String(n))); };
        c.Id = Int(p.ParamByName(QStringLiteral("ID_LICENCJA")));
        c.CompanyName = v("NAZWA_FIRMY");
        c.ShortName = v("KROTKA_NAZWA");
        c.Street = v("ULICA");
        c.HouseNumber = v("NR_DOMU");
        c.FlatNumber = v("NR_LOKALU");
        c.PostCode = v("KOD_POCZ");
        c.City = v("MIEJSCOWOSC");
        c.Phone = v("TEL");
        c.Fax = v("FAX");
        c.Nip = v("NIP");
        c.Regon = v("REGON");
        c.Province = v("WOJEWODZTWO");
        return true;
    });
    return c;
}

// ---- fee rates and statement documents -------------------------------------------

int TModuleWaste::SaveEnvPrice(TWasteEnvPrice &Price, bool FromImport)
{
    TDbTransaction t;
    InitTransaction(&t);
    return run(&t, 0, [&] {
        TDbStoredProc p;
        TParams P{p};
        Prepare(p, t, "PR_ODPADY_STAWKI_INSERT_UPDATE");
        P.I("ID", Price.Id);
        P.I("ID_PRODUKT", Price.ProductId);
        // Set directly and not through N, because the two rates pass the additional argument 2,
        // which N does not offer.
        SetParamDecimal(P("STAWKA_BEZ_UW"), Price.RateWithoutHydration, 2);
        SetParamDecimal(P("STAWKA_PO_UW"), Price.RateAfterHydration, 2);
        P.T("KOD_PRODUKTU", Price.ProductCode, 200);
        P.I("ROK", Price.Year);
        // Constant: every rate stored through this method, typed in or imported, has type 0.
        P.I("TYP_STAWKI", 0);
        P.F("IMPORT", FromImport);
        P.F("USUNIETY", Price.Deleted);
        p.ExecProc();
        // Read without the check that Exec makes: an id not above 0 raises no exception but is
        // handed to the caller in both the result and Price.Id.
        Price.Id = Int(p.ParamByName(QStringLiteral("NEW_ID")));
        return Price.Id;
    });
}

int TModuleWaste::SaveSprDok(TWasteSprStoredDok &Doc)
{
    const int user = CurrentUserOrDefault().Id;
    TDbTransaction t;
    InitTransaction(&t);
    return run(&t, 0, [&] {
        TDbStoredProc p;
        TParams P{p};
        Prepare(p, t, "SPR_DOKUMENTY_INS_UPD");
        // DocId is the key in the document register. The Id of the same record is that of a line
        // within a statement and is not used here, so a document can be saved without belonging to
        // any statement.
        P.I("ID", Doc.DocId);
        P.T("OPIS", Doc.DocText, 2000);
        P.D("DATA_OD", Doc.DateFrom);
        P.D("DATA_DO", Doc.DateTo);
        P.F("USUNIETY", Doc.Deleted);
        P.I("ID_USER", user);
        Doc.DocId = P.Exec("dokument");
        return Doc.DocId;
    });
}

// ---- the workbook import -----------------------------------------------------------

bool ReadEnvPriceWorkbook(const QString &FileName, std::vector<TWasteEnvPrice> &Rates, QString *Error)
{
    // Only collects the rates; nothing is stored here. Rows found before a failure remain in the
    // list, so the result has to be looked at before the list is used.
    Rates.clear();
    TSheetReadLimits limits;
    // Code, year and rate, in this order; further columns are not needed.
    limits.MaxColumns = 3;
    limits.MaxRows = 65535;
    int emptyInARow = 0;
    int next = 0; // the row expected next; a workbook may leave empty rows out
    return TSheetReader::ReadFirstSheet(
        FileName, limits,
        [&](int row, const QStringList &cells) {
            // Rows the reader did not report count as empty ones. With next at 5 and row at 8,
            // three were left out; if one empty row came just before them, the count reaches 4 and
            // reading stops without looking at row 8.
            if (row > next) {
                emptyInARow += row - next;
                if (emptyInARow >= 4)
                    return false;
            }
            next = row + 1;
            // value() gives an empty string for a missing index, so a row with fewer than three
            // cells is read without a range check.
            const QString code = cells.value(0).trimmed();
            const QString yearText = cells.value(1).trimmed();
            const QString rateText = cells.value(2).trimmed();
            // The count goes up before the comparison: the first three empty rows in succession
            // give true and reading goes on, the fourth gives false and ends it.
            if (code.isEmpty() && yearText.isEmpty() && rateText.isEmpty())
                return ++emptyInARow < 4;
            // Any row with content starts the count again, even one that the check below rejects,
            // such as a line of headings.
            emptyInARow = 0;
            bool isYear = false;
            // Only a whole number passes: "2024" is a year, "2024.0" or "2024 r." leaves isYear
            // false.
            const int year = yearText.toInt(&isYear);
            // A workbook keeps a number with a point; one typed as text may have a comma.
            QString r = rateText;
            r.replace(QLatin1Char(','), QLatin1Char('.'));
            std::optional<TDecimal> rate;
            try {
                // A text that is not a number leaves rate empty instead of ending the import, so
                // one bad cell costs only its own row.
                rate = TDecimal::FromString(r);
            } catch (const EDecimalError &) {
            }
            // Incomplete rows, headings and rates of zero or less are passed over silently and
            // reading continues. The test for a missing rate must stand before the comparison,
            // since an empty optional may not be dereferenced.
            if (code.isEmpty() || !isYear || year <= 0 || !rate || *rate <= TDecimal())
                return true;
            TWasteEnvPrice e;
            e.ProductCode = code;
            e.Year = year;
            // The sheet has a single rate column, so both rates get it: 12,50 in the cell gives
            // 12.50 without and after hydration. The product is known by its code only; no product
            // id is set here, and repeated codes are kept as separate entries.
            e.RateWithoutHydration = *rate;
            e.RateAfterHydration = *rate;
            Rates.push_back(e);
            return true;
        },
        Error);
}
