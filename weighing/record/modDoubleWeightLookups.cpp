// TModuleDoubleWeight: reading stored weighings back, tares, and the small records
// that follow a weighing. Each operation owns its transaction unless it is given one;
// a failure rolls it back and gives the neutral value (0, false or what was read).

#include "weighing/record/modDoubleWeight.h"

#include <algorithm>

#include "core/DecimalDb.h"
#include "core/ModuleCommonDB.h"
#include "core/modUser.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "shell/vykWeightClasses.h"
#include "weighing/record/WeighingDbParams.h"

using namespace wdb;

namespace {

// Builds a numbered column name by putting n in the place of %1 in the pattern, so one loop can
// read a whole row of like-named columns: "ID_TAB_%1_WAZENIE" with n = 3 gives ID_TAB_3_WAZENIE.
QString tabColumn(const char *pattern, int n)
{
    return QString::fromLatin1(pattern).arg(n);
}

} // namespace

// Reads everything in one transaction, in a fixed order: the weighing's rows, one per part, with
// the header taken from the first; then the dirt lines and packaging lines by part id; then the
// axles by the first part's id. The later queries need the ids that the first one put into the
// parts. However it ends, the record holds at least one part, so a caller can use the first part
// without checking.
int TModuleDoubleWeight::LoadWeighing(int weighingId, int kind, TWeighingItem &record)
{
    LastReadError.clear();
    record.Clear(false);
    // Id 0 is a new weighing: the record is made ready with one empty part, without asking the
    // database. The 0 returned is the same as for an id that has no row.
    if (weighingId == 0) {
        record.AddPart();
        return 0;
    }
    // Set from inside the operation below. The operation's own true only says that the reading
    // went through; whether a row was found is kept here, so that "no such weighing" (0) and a
    // database failure (-1) stay apart.
    int result = 0;
    TDbTransaction trans;
    bindTransaction(&trans);
    TDbQuery q;
    // The body fills the caller's record directly, row by row, so a failure halfway leaves it
    // partly filled. That is why the failure branch after it clears the record again.
    const TDbOutcome<bool> read = RunDbOperation(&trans, false, [&] {
        PrepareQuery(&q, &trans, QStringLiteral("select * from PR_GET_TRANZYT_BY_ID(:ID_TRANZYT, :RODZAJ_WAZ)"));
        q.ParamByName(QStringLiteral("ID_TRANZYT")).SetAsInteger(weighingId);
        q.ParamByName(QStringLiteral("RODZAJ_WAZ")).SetAsInteger(kind);
        q.Open();
        bool firstRow = true;
        for (; !q.Eof(); q.Next()) {
            // Three short readers for the current row of q: whole numbers, exact decimals and
            // text. They hold q by reference, so they give the values of whichever row the loop
            // stands on.
            auto f = [&q](const QString &n) { return outInt(&q, n); };
            auto m = [&q](const QString &n) { return outDecimal(&q, n); };
            auto t = [&q](const QString &n) { return outText(&q, n); };
            // The header values are taken from the first row only; later rows add nothing but
            // their part. A split weighing of three rows gives one header and three parts.
            if (firstRow) {
                firstRow = false;
                record.SplitId = f(QStringLiteral("ID_PODZIAL_WAZENIA"));
                // A split id of 1 or more means that the masses of the whole vehicle stand in the
                // _PODZIAL columns, while the plain columns are used for an unsplit weighing. With
                // split id 12 the entry mass comes from CIEZAR_WJAZD_PODZIAL, with 0 from
                // CIEZAR_WJAZD. The nets of the parts are read from NETTO in both cases, so the
                // record's net and a part's net differ once a load is split.
                const bool split = record.SplitId >= 1;
                record.EntryMass = m(split ? QStringLiteral("CIEZAR_WJAZD_PODZIAL") : QStringLiteral("CIEZAR_WJAZD"));
                record.ExitMass = m(split ? QStringLiteral("CIEZAR_WYJAZD_PODZIAL") : QStringLiteral("CIEZAR_WYJAZD"));
                record.VehicleTare = m(split ? QStringLiteral("TARA_PODZIAL") : QStringLiteral("TARA_SAMOCHODU"));
                record.NetMass = m(split ? QStringLiteral("NETTO_PODZIAL") : QStringLiteral("NETTO"));
                record.CarNumber = t(QStringLiteral("REJESTRACJA_SAMOCHODU"));
                record.TrailerNumber = t(QStringLiteral("NR_NACZEPY"));
                record.CompanyId = f(QStringLiteral("ID_FIRMA_LICENCJA"));
                record.EntryDate = outDate(&q, QStringLiteral("DATA_WJAZD"));
                record.WeighingKind = f(QStringLiteral("RODZ_WAZENIA"));
                record.DeclaredMass = m(QStringLiteral("MASA_DEKLAROWANA"));
                record.WeighingTypeId = f(QStringLiteral("PRZYJECIE_WYDANIE"));
                record.WeighingTypeText = t(QStringLiteral("PRZYJECIE_WYDANIE_OPIS"));
                record.ScaleKind = t(QStringLiteral("RODZAJ_WAGI")).trimmed();
                record.AxleCount = f(QStringLiteral("LICZBA_OSI"));
                record.ScaleDbId = f(QStringLiteral("NR_WAGI"));
                record.StationName = t(QStringLiteral("NR_STANOWISKA_WAGOWEGO"));
                // Yes-or-no values are derived from numbers here: only a value above 0 counts as
                // yes. For this one the number is the id of the multiple-weighing list entry, so
                // the record keeps that there is an entry but not which one.
                record.IsMultiWeighing = f(QStringLiteral("ID_WAZENIA_WIELOKR_LISTA")) > 0;
                record.SplitKind = f(QStringLiteral("RODZAJ_PODZIALU"));
                record.IsManual = f(QStringLiteral("WAZENIE_RECZNE")) > 0;
                record.HasContainers = f(QStringLiteral("OBSL_OPAKOWAN")) > 0;
                record.ExitDate = outDate(&q, QStringLiteral("DATA_WYJAZD"));
                record.CardId = f(QStringLiteral("ID_KARTY_ZBL"));
                record.EntryAlibiNumber = f(QStringLiteral("DSD_NBR_WJAZD"));
                record.ExitAlibiNumber = f(QStringLiteral("DSD_NBR_WYJAZD"));
                record.AxleType.Id = f(QStringLiteral("ID_OSIE_TYPY"));
            }
            // The part is owned by the record from the start. The reference taken next points to
            // the part itself, not to the slot in the list, so it would stay valid even if the
            // list had to grow.
            record.Parts.push_back(std::make_unique<TWeighingSingleItem>());
            TWeighingSingleItem &p = *record.Parts.back();
            p.Id = f(QStringLiteral("ID"));
            p.Number = t(QStringLiteral("NR_WAZENIA"));
            p.Net = m(QStringLiteral("NETTO"));
            p.CustomerId = f(QStringLiteral("ID_KLIENT"));
            p.CustomerName = t(QStringLiteral("NAZWA_FIRMY"));
            p.CustomerCode = t(QStringLiteral("KOD_FIRMY"));
            p.CustomerLinkId = f(QStringLiteral("ID_KLIENT_WAZENIE"));
            p.CustomerAddress = t(QStringLiteral("KLIENT_ADRES"));
            p.CustomerPostCode = t(QStringLiteral("KLIENT_KOD_POCZTOWY"));
            p.CustomerTaxId = t(QStringLiteral("KLIENT_NIP_NR_DOWODU"));
            p.CustomerRegon = t(QStringLiteral("KLIENT_REGON"));
            // In use is decided by the link id, the row that ties the customer to this weighing,
            // and not by the customer id. A customer id without a link leaves the flag false.
            p.CustomerInUse = p.CustomerLinkId > 0;
            p.WasteId = f(QStringLiteral("ID_TAB_1_ODPAD"));
            // The fields are numbered from 1, as in the column names, so both loops run up to and
            // including the count. A tab is in use when its link id is above 0, as with the
            // customer; an info field has no link column here, so its own id decides.
            for (int n = 1; n <= TWeighingSingleItem::TabCount; ++n) {
                TWeighingTab &tab = p.Tab(n);
                tab.TabId = f(tabColumn("ID_TAB_%1", n));
                tab.TabLinkId = f(tabColumn("ID_TAB_%1_WAZENIE", n));
                tab.TabTitle = t(tabColumn("TYTUL%1", n));
                tab.TabCode = t(tabColumn("KOD%1", n));
                tab.TabValue = t(tabColumn("WARTOSC%1", n));
                tab.TabInUse = tab.TabLinkId > 0;
            }
            for (int n = 1; n <= TWeighingSingleItem::InfoCount; ++n) {
                TWeighingInfo &info = p.Info(n);
                info.InfoId = f(tabColumn("ID_INFO%1", n));
                info.InfoValue = t(tabColumn("WARTOSC_INFO%1", n));
                info.InfoTitle = t(tabColumn("TYTUL_INFO%1", n));
                info.InfoInUse = info.InfoId > 0;
            }
            p.SplitValue = m(QStringLiteral("WARTOSC_PODZIALU"));
            p.DirtMass = m(QStringLiteral("ZANIECZYSZCZENIE_KG_VALUE"));
            p.DirtPercent = m(QStringLiteral("ZANIECZYSZCZENIE_PROC_VALUE"));
            p.NetWithoutDirt = m(QStringLiteral("NETTO_BEZ_ZANIECZYSZCZEN"));
            p.ContainerMass = m(QStringLiteral("MASA_OPAKOWAN"));
            p.NetWithoutContainers = m(QStringLiteral("NETTO_BEZ_OPAKOWAN"));
            p.StoreId1 = f(QStringLiteral("ID_MAGAZYN1"));
            p.StoreId2 = f(QStringLiteral("ID_MAGAZYN2"));
            p.PermitId = f(QStringLiteral("ZEZWOLENIE"));
            p.UnitPrice = m(QStringLiteral("CENA_JEDN"));
            p.Price1 = m(QStringLiteral("CENA_1"));
            p.Price2 = m(QStringLiteral("CENA_2"));
            p.Vat = f(QStringLiteral("VAT"));
            p.T3UnitPrice = m(QStringLiteral("CENA_T3_JEDN"));
            p.T3Price1 = m(QStringLiteral("CENA_T3_1"));
            p.T3Price2 = m(QStringLiteral("CENA_T3_2"));
            p.T3Vat = f(QStringLiteral("VAT_T3"));
            p.Volume = m(QStringLiteral("OBJETOSC"));
            p.Density = m(QStringLiteral("GESTOSC"));
            p.OrderedMass = m(QStringLiteral("ZAMOWIONO"));
            p.SentMass = m(QStringLiteral("WYSLANO"));
            // Set again for each row, so it tells that something was read and is no count of
            // parts: three parts still give 1.
            result = 1;
        }
        q.Close();

        // The dirt lines of each part and the measured axles stored with the weighing.
        TDbQuery d;
        PrepareQuery(&d, &trans, QStringLiteral("select * from PR_WAZENIA_ZANIECZ_SELECT(:ID_WAZENIA)"));
        // The query is prepared once and run again for each part with that part's id. It has to be
        // closed before the next id is set, since the previous part's result is still open at that
        // point.
        for (auto &p : record.Parts) {
            d.Close();
            d.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(p->Id);
            for (d.Open(); !d.Eof(); d.Next()) {
                auto line = std::make_unique<TItemDirt>();
                line->Id = outInt(&d, QStringLiteral("ID"));
                line->ProductId = outInt(&d, QStringLiteral("ID_PRODUKT"));
                line->Code = outText(&d, QStringLiteral("KOD"));
                line->ProductName = outText(&d, QStringLiteral("NAZWA"));
                line->Mass = outDecimal(&d, QStringLiteral("MASA"));
                line->Percent = outDecimal(&d, QStringLiteral("PROCENT"));
                line->ChoiceValue = outInt(&d, QStringLiteral("WYBOR"));
                line->Quantity = outDecimal(&d, QStringLiteral("ILOSC"));
                line->UnitPrice = outDecimal(&d, QStringLiteral("CENA_JEDN"));
                line->VatPercent = outInt(&d, QStringLiteral("VAT"));
                line->MassUnitIdx = outInt(&d, QStringLiteral("JEDNOSTKA"));
                p->DirtItems.push_back(std::move(line));
            }
        }
        d.Close();
        // The packaging lines of each part: pieces taken and returned per packaging kind.
        TDbQuery b;
        PrepareQuery(&b, &trans,
                     QStringLiteral("select WO.ID_OPAKOWANIA, O.KOD, O.NAZWA, WO.MASA_JEDNOSTKOWA, WO.LICZBA_SZTUK, "
                                    "WO.PRZYJETO_ZWROCONO from WAZENIA_OPAKOWANIA WO join OPAKOWANIA O on "
                                    "O.ID_OPAKOWANIA = WO.ID_OPAKOWANIA where WO.ID_WAZENIA = :ID_WAZENIA and "
                                    "O.KONTENER = 0 order by WO.ID"));
        // Stored rows are gathered into one line per packaging kind, in the order in which the
        // kinds first appear. Rows of kind 7 with 5 pieces taken, 2 taken and 3 returned become a
        // single line with Taken 7 and Returned 3. Containers do not appear here, because the
        // query keeps only rows with KONTENER = 0.
        for (auto &p : record.Parts) {
            b.Close();
            b.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(p->Id);
            for (b.Open(); !b.Eof(); b.Next()) {
                const int boxId = outInt(&b, QStringLiteral("ID_OPAKOWANIA"));
                auto it = std::find_if(p->Boxes.Lines.begin(), p->Boxes.Lines.end(),
                                       [boxId](const TBoxItem &l) { return l.BoxId == boxId; });
                // Only the first row of a kind gives the code, name and unit mass; later rows of
                // the same kind add pieces only. The unit mass comes from the weighing's own row
                // (WO), not from the packaging kind, so it is the mass stored with this weighing.
                if (it == p->Boxes.Lines.end()) {
                    TBoxItem line;
                    line.BoxId = boxId;
                    line.Code = outText(&b, QStringLiteral("KOD"));
                    line.Name = outText(&b, QStringLiteral("NAZWA"));
                    line.UnitMass = outDecimal(&b, QStringLiteral("MASA_JEDNOSTKOWA"));
                    p->Boxes.Lines.push_back(line);
                    // Adding to the list may move its elements and make the old iterator invalid,
                    // so it is taken anew and points to the line just added.
                    it = std::prev(p->Boxes.Lines.end());
                }
                // The sign of PRZYJETO_ZWROCONO chooses the side: above 0 the pieces are added to
                // Taken, 0 or below to Returned. The count is added, not assigned, because a kind
                // may have several rows.
                const int count = outInt(&b, QStringLiteral("LICZBA_SZTUK"));
                (outInt(&b, QStringLiteral("PRZYJETO_ZWROCONO")) > 0 ? it->Taken : it->Returned) += count;
            }
        }
        b.Close();
        // The axles are asked for with the id of the first part alone, since the record holds one
        // set of axles for the whole vehicle. Without parts there is no id to ask with, and the
        // step is skipped.
        if (!record.Parts.empty()) {
            TDbQuery a;
            PrepareQuery(&a, &trans,
                         QStringLiteral("select NUMER_OSI, WARTOSC_MASY, TYP_WAZENIA from PR_POBIERZ_OSIE(:ID_WAZENIA)"));
            a.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(record.Parts.front()->Id);
            // Emptied first so that the list holds only the axles stored with this weighing.
            record.AxleType.Axles.clear();
            for (a.Open(); !a.Eof(); a.Next()) {
                // The axle number has to be filled in before the permitted load is looked up,
                // because the look-up goes by that number.
                auto axle = std::make_unique<TAxleItemValueSum>();
                axle->AxleNumber = outInt(&a, QStringLiteral("NUMER_OSI"));
                axle->Mass = outMass(&a, QStringLiteral("WARTOSC_MASY"));
                axle->WeighingKind = outInt(&a, QStringLiteral("TYP_WAZENIA"));
                axle->PermittedLoad = GetAxleCodeLimit(record.AxleType, axle->AxleNumber).Value;
                record.AxleType.Axles.push_back(std::move(axle));
            }
            a.Close();
            // The type's groups and limits, so that the stored axles show against them
            // again; its country gives the axles their permitted loads.
            if (record.AxleType.Id > 0 && ModuleCommonDB)
                ModuleCommonDB->LoadAxleDataOwnTransaction(record.AxleType.Id, record.AxleType, 0);
        }

        // No row was found: the record still gets its one empty part, and the result stays 0.
        if (record.Parts.empty())
            record.AddPart();
        // With one part or none there is no split to keep, so the stored split kind is replaced by
        // the station's default. From two parts on, the kind read from the row stays, because the
        // parts' split values belong to it. Without options the kind that was read is kept in
        // either case.
        if (record.Parts.size() <= 1 && m_options)
            record.SplitKind = m_options->DivPercentDefIdx;
        return true;
    });
    // Whatever had been read is thrown away, so that a half-read weighing cannot be taken for a
    // whole one. The caller gets the same shape as for an empty record, one blank part.
    if (read.Failed) {
        record.Clear(false);
        record.AddPart();
        // Not "no such weighing": the database did not answer.
        LastReadError = read.ConnectionLost ? strtxtDatabaseUnreachable : read.Message.section(QLatin1Char('\n'), 0, 0);
        return -1;
    }
    return result;
}

// Fills the details from the stored lines, in the given transaction or in a short one of its own.
// The old lines are dropped first, so an id of 0 or below gives an empty list without a query.
// Nothing is returned: a caller that finds the list empty cannot tell from it whether the weighing
// has no lines or the reading failed.
void TModuleDoubleWeight::LoadWeighingDetails(int weighingId, TItemWgtDetails &details, TDbTransaction *transaction)
{
    details.Clear();
    if (weighingId <= 0)
        return;
    // Made in either case but bound only when the caller gave no transaction. It is declared
    // before the query, so the query is destroyed first.
    TDbTransaction own;
    TDbTransaction *trans = transaction;
    if (!trans) {
        bindTransaction(&own);
        trans = &own;
    }
    TDbQuery q;
    // Its own transaction is ended here, the caller's by the caller; the read starts it.
    TDbRunOptions ends;
    ends.Start = false;
    // Both ends are switched on only for the own transaction. Ending the caller's here would
    // commit or undo work that the caller has not finished, such as a store that still has parts
    // to write.
    ends.Commit = ends.RollBack = trans == &own;
    RunDbOperationWith(trans, false, ends, [&] {
        PrepareQuery(&q, trans,
                     QStringLiteral("select * from PR_WAZENIA_SZCZEGOLY_SELECT(:ID_WAZENIA_IN, :RODZ_WAZENIA_IN)"));
        q.ParamByName(QStringLiteral("ID_WAZENIA_IN")).SetAsInteger(weighingId);
        q.ParamByName(QStringLiteral("RODZ_WAZENIA_IN")).SetAsInteger(0);
        for (q.Open(); !q.Eof(); q.Next()) {
            // The line is made with its kind, order, mass and date; the two ids are then set
            // through the returned reference while the query still stands on the same row.
            TItemWgtDetail &l = details.AddDetail(outInt(&q, QStringLiteral("RODZAJ_WAZENIA")),
                                                  outInt(&q, QStringLiteral("KOLEJNOSC")),
                                                  outDecimal(&q, QStringLiteral("MASA")),
                                                  outDate(&q, QStringLiteral("DATA_WAZENIA")));
            l.Id = outInt(&q, QStringLiteral("ID"));
            l.WeighingId = outInt(&q, QStringLiteral("ID_WAZENIA"));
        }
        q.Close();
        return true;
    });
}

// The kind comes from a procedure's output, not from reading the weighing into a record, so it
// costs one call. A result of 0 is also what a failed call gives, so it must not be taken as proof
// that the weighing exists.
int TModuleDoubleWeight::GetWeighingKind(int weighingId)
{
    TDbTransaction trans;
    bindTransaction(&trans);
    return RunDbOperation(&trans, 0, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, &trans, QStringLiteral("PR_POBIERZ_RODZ_WAZENIA"));
        setInt(&p, "ID", weighingId);
        p.ExecProc();
        return outInt(&p, QStringLiteral("RODZ_WAZENIA"));
    });
}

// Opens the list on the module's own query and transaction, which outlive the call, so a window
// can go on browsing the rows. Each call closes the list shown before and opens a new one, newest
// entry first, so a row position kept from the earlier list no longer holds.
void TModuleDoubleWeight::OpenTransitList(const QString &searchText, bool sets)
{
    QTranzytList->Close();
    bindTransaction(TransTranzyt);
    // The list's transaction stays open for browsing, after a failure too.
    const TDbOutcome<bool> opened = RunDbOperationInCallersTransaction(TransTranzyt, false, [&] {
        PrepareQuery(QTranzytList, TransTranzyt,
                     QStringLiteral("select\n    ID,\n    DATA_WJAZD,\n    REJESTRACJA_SAMOCHODU,\n    CIEZAR_WJAZD,\n"
                                    "    WARTOSC1,\n    NAZWA_FIRMY,\n    NR_NACZEPY,\n    ID_ZESTAWU,\n    ID_WAZENIE,\n"
                                    "    ID_KARTY\nfrom PR_LISTA_TRANZYT(:TEKST, :ZESTAWY) \norder by data_wjazd DESC"));
        // Longer search text is cut to its first 1020 characters without a message, and the search
        // then runs with that beginning.
        QTranzytList->ParamByName(QStringLiteral("TEKST")).SetAsString(searchText.left(1020));
        QTranzytList->ParamByName(QStringLiteral("ZESTAWY")).SetAsInteger(sets ? 1 : 0);
        QTranzytList->Open();
        return true;
    });
    // A list that failed to open is closed, so the window finds a closed query and no leftover
    // rows.
    if (opened.Failed)
        QTranzytList->Close();
}

// Both outputs are set to 0 before the database is asked, so a failed call leaves a tare of 0 and
// a date of 0 and never the values of the vehicle asked for before. A caller has to treat a tare
// of 0 as having no tare.
void TModuleDoubleWeight::GetVehicleTare(const QString &carNumber, TDecimal &tare, TDateTime &tareDate)
{
    tare = 0;
    tareDate = 0;
    TDbTransaction trans;
    bindTransaction(&trans);
    RunDbOperation(&trans, false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, &trans, QStringLiteral("PR_POBIERZ_TARE_I_DATE"));
        setText(&p, "NR_REJESTRACYJNY", carNumber);
        p.ExecProc();
        tare = outDecimal(&p, QStringLiteral("TARA"));
        tareDate = outDate(&p, QStringLiteral("DATA_TAROWANIA"));
        return true;
    });
}

// The date is preset to now and replaced only when the procedure reports a tare. It therefore
// means something only together with exists: when that is false, the date is just the time of the
// call, also after a failure.
void TModuleDoubleWeight::GetTareDate(const QString &carNumber, bool &exists, TDateTime &tareDate)
{
    exists = false;
    tareDate = NowDelphi();
    TDbTransaction trans;
    bindTransaction(&trans);
    RunDbOperation(&trans, false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, &trans, QStringLiteral("PR_POBIERZ_DATE_TAROWANIA"));
        setText(&p, "NR_REJESTRACYJNY", carNumber);
        p.ExecProc();
        if (outInt(&p, QStringLiteral("TARA_ISTNIEJE")) > 0) {
            exists = true;
            tareDate = outDate(&p, QStringLiteral("DATA_TAROWANIA"));
        }
        return true;
    });
}

// Gets two tares for one detail line of a weighing, the smallest and the meter's, each with its
// date. The record is cleared first, so nothing from an earlier call stays in it when the
// procedure fails.
void TModuleDoubleWeight::GetTareValues(int weighingId, int detailId, TMinTareRec &result)
{
    ClearMinTareRec(result);
    TDbTransaction trans;
    bindTransaction(&trans);
    RunDbOperation(&trans, false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, &trans, QStringLiteral("PR_POBIERZ_WARTOSC_TARY"));
        setInt(&p, "ID", weighingId);
        setInt(&p, "ID_SZCZEGOL", detailId);
        p.ExecProc();
        const TDbValue *tare = p.FindField(QStringLiteral("TARA_MIN"));
        // A missing or null tare becomes -10000, which keeps "no value" apart from a real tare of
        // 0. Code that uses these masses has to test for it before calculating: 15000 less -10000
        // would give a net of 25000.
        result.MinTare = tare && !tare->IsNull() ? DecimalFromDb(*tare) : TDecimal(-10000);
        const TDbValue *meter = p.FindField(QStringLiteral("TARA_MIERNIK"));
        result.MeterTare = meter && !meter->IsNull() ? DecimalFromDb(*meter) : TDecimal(-10000);
        result.TareDate = outDate(&p, QStringLiteral("DATA_TAROWANIA"));
        result.MeterDate = outDate(&p, QStringLiteral("DATA_MIERNIK"));
        result.DsdNumber = outInt(&p, QStringLiteral("DSD_NBR"));
        return true;
    });
}

// Gives the id of the multiple-weighing entry, the one UpdateMultiWeighing takes afterwards, or 0
// when none was made. A status of 0 or below is raised as an error inside the operation, so it
// ends like a database failure, with a rollback instead of a commit.
int TModuleDoubleWeight::AddToMultiWeighing(int weighingId)
{
    TDbTransaction trans;
    bindTransaction(&trans);
    return RunDbOperation(&trans, 0, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, &trans, QStringLiteral("PROC_DODAJ_WAZENIE_WIELOKROTNE"));
        setInt(&p, "ID_WAZENIA", weighingId);
        p.ExecProc();
        // A weighing that is not there gives no list entry.
        if (outInt(&p, QStringLiteral("STATUS")) <= 0)
            throw EDatabaseError(QStringLiteral("PROC_DODAJ_WAZENIE_WIELOKROTNE: no weighing %1").arg(weighingId));
        return outInt(&p, QStringLiteral("ID_NEW_MEASURE_MULTI"));
    });
}

// Passes the new net together with the station's rounding to the procedure. True means that the
// call went through; no output is read, so it does not tell whether an entry with these ids was
// there.
bool TModuleDoubleWeight::UpdateMultiWeighing(int weighingId, int multiWeighingId, const TDecimal &net)
{
    TDbTransaction trans;
    bindTransaction(&trans);
    return RunDbOperation(&trans, false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, &trans, QStringLiteral("PR_WAZ_WIELOKROTNE_UPDATE"));
        setInt(&p, "ID_WAZENIA", weighingId);
        setInt(&p, "ID_WAZENIA_WIELOKROTNE", multiWeighingId);
        setMass(&p, "NETTO", net);
        setMass(&p, "ZAOKRAGLENIE", roundingParam());
        p.ExecProc();
        return true;
    });
}

// An id of 0 or below, as a weighing that was not stored has, is turned away before any
// transaction is begun. As with UpdateMultiWeighing, true tells only that the procedure ran
// without an error.
bool TModuleDoubleWeight::SetAutomatFlag(int weighingId)
{
    if (weighingId <= 0)
        return false;
    TDbTransaction trans;
    bindTransaction(&trans);
    return RunDbOperation(&trans, false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, &trans, QStringLiteral("PR_AUTO_SET_FLAGA"));
        setInt(&p, "ID", weighingId);
        p.ExecProc();
        return true;
    });
}

// The list lies outside the operation, so a failure partway gives the kinds read up to then, and
// one at the start gives an empty list. Here the unit mass is the kind's own (MASA), not the mass
// stored with a weighing as in LoadWeighing; the piece counts are left as a new item has them.
std::vector<TBoxItem> TModuleDoubleWeight::LoadPackagingKinds()
{
    std::vector<TBoxItem> kinds;
    TDbTransaction trans;
    bindTransaction(&trans);
    RunDbOperation(&trans, false, [&] {
        TDbQuery q;
        PrepareQuery(&q, &trans, QStringLiteral("select * from PR_OPAK_LISTA"));
        for (q.Open(); !q.Eof(); q.Next()) {
            TBoxItem k;
            k.BoxId = outInt(&q, QStringLiteral("ID_OPAKOWANIA"));
            k.Code = outText(&q, QStringLiteral("KOD"));
            k.Name = outText(&q, QStringLiteral("NAZWA"));
            k.UnitMass = outDecimal(&q, QStringLiteral("MASA"));
            kinds.push_back(k);
        }
        return true;
    });
    return kinds;
}

// Runs in a transaction of its own, so the container stays even if a later step fails. The id
// returned is what AddContainerMovement needs; 0 means there is no container to move.
int TModuleDoubleWeight::AddContainerBox(int weighingId, const QString &code, const QString &name)
{
    TDbTransaction trans;
    bindTransaction(&trans);
    return RunDbOperation(&trans, 0, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, &trans, QStringLiteral("PR_OPAK_DODAJ_KONTENER"));
        setInt(&p, "ID_WAZENIA", weighingId);
        setText(&p, "KOD", code);
        setText(&p, "NAZWA", name);
        p.ExecProc();
        return outInt(&p, QStringLiteral("ID_OPAK"));
    });
}

// The direction is passed on as given, above 0 for taken. Each call runs the adding procedure
// again, and nothing here looks for an earlier row, so a caller must not repeat a call that gave
// an id.
int TModuleDoubleWeight::AddContainerMovement(int weighingId, int containerId, int takenOrReturned)
{
    TDbTransaction trans;
    bindTransaction(&trans);
    return RunDbOperation(&trans, 0, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, &trans, QStringLiteral("PROC_DODAJ_1_WAZENIE_KONTENER"));
        setInt(&p, "ID_WAZENIA", weighingId);
        setInt(&p, "ID_KONTENER", containerId);
        setInt(&p, "PRZYJETO_ZWROCONO", takenOrReturned);
        p.ExecProc();
        return outInt(&p, QStringLiteral("ID_NEW_MEASURE"));
    });
}

// Records who let a weighing through in spite of the position check, under the user now logged in
// or the default one. It uses TransDoMeasure, the stores' transaction, and ends it, so it must be
// called only when no store is running. Nothing is returned: a failed entry does not hold up the
// weighing. The plate is cut to 50 characters.
void TModuleDoubleWeight::LogScaleProtectOverride(int weighingId, int weighingKind, const QString &carNumber,
                                                  double grossMass)
{
    bindTransaction(TransDoMeasure);
    RunDbOperation(TransDoMeasure, false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, TransDoMeasure, QStringLiteral("PR_KP_DODAJ"));
        setInt(&p, "ID_USER", CurrentUserOrDefault().Id);
        setInt(&p, "ID_WAZENIA", weighingId);
        setInt(&p, "TYP_WAZENIA", weighingKind);
        setMass(&p, "MASA_BRUTTO", grossMass);
        setText(&p, "NR_POJAZDU", carNumber.left(50));
        p.ExecProc();
        return true;
    });
}

// ---------------------------------------------------------------------------
// Customers

QString TModuleDoubleWeight::CustomerIdsText(const std::vector<int> &customerIds)
{
    // Order and duplicates are kept as given: 12, 7, 12 becomes "12,7,12", and an empty list gives
    // an empty text.
    QStringList ids;
    for (int id : customerIds)
        ids << QString::number(id);
    return ids.join(QLatin1Char(','));
}

// Answers "all customers are in order" by looking for one that is not: the condition describes the
// bad case, and the result is true when no row meets it. With ids 12 and 7, where only 7 meets the
// condition, one row comes back and the answer is false. One row is enough, hence "first 1". A
// failure also gives false, so the check is not passed while the database cannot tell.
bool TModuleDoubleWeight::noCustomerRow(const std::vector<int> &customerIds, const QString &condition)
{
    // With nobody listed there is nothing to object to, so the answer is true without a query,
    // even when the database is down.
    if (customerIds.empty())
        return true;
    TDbTransaction trans;
    bindTransaction(&trans);
    return RunDbOperation(&trans, false, [&] {
        TDbQuery q;
        // The condition is one of the two fixed texts of the callers below; the ids are bound.
        PrepareQuery(&q, &trans,
                     QStringLiteral("select first 1 ID_CUSTOMER from PR_CUSTOMER_POBIERZ_BY_ID(:INPUT_IDS) where ")
                         + condition);
        q.ParamByName(QStringLiteral("INPUT_IDS")).SetAsString(CustomerIdsText(customerIds));
        q.Open();
        const bool none = q.Eof();
        q.Close();
        return none;
    });
}

// Looks for a customer with the blocked flag at 1. A null flag does not meet the condition, so
// such a customer counts as not blocked.
bool TModuleDoubleWeight::CheckCustomersNotBlocked(const std::vector<int> &customerIds)
{
    return noCustomerRow(customerIds, QStringLiteral("(ZABLOKOWANY = 1)"));
}

// Looks for a customer without a statement. Null is tested separately because in SQL a comparison
// of null with 0 is not true; without that test a customer whose flag was never set would pass.
bool TModuleDoubleWeight::CheckCustomersHaveStatement(const std::vector<int> &customerIds)
{
    return noCustomerRow(customerIds, QStringLiteral("(OSWIADCZENIE is null) or (OSWIADCZENIE = 0)"));
}
