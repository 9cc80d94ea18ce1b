// The common database routines of TModuleCommonDB.
#include "core/ModuleCommonDB.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

#include "core/ModuleDataBase.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/vykTypes.h"

// Runs the weighing module's stored procedures and queries and turns their rows and outputs into
// plain records. Methods hand their database work as a lambda to runOn or one of its variants,
// which decide the transaction, commit it and turn an exception into false. Work on a member
// procedure runs in its member transaction, most other work in a transaction made for the call,
// and settings changes join SettingsTransaction when it is set. Inside the lambda the order is
// prepare, set parameters, execute, read outputs. LastMultiWeighingId is shared state, changed
// only after a successful read of a multiple weighing.
int LastMultiWeighingId = 0;
// Holds no function until one is assigned elsewhere; ExportWeighing tests it before the call and
// returns false while it is empty.
TWeighingFileExporter WeighingFileExporter;

namespace {

QString S(const char *name) { return QString::fromLatin1(name); }

// One work unit on a transaction of the module: bound and started, committed when the
// work returns, rolled back on any error. False on error.
template <typename Work>
bool runOn(TDbTransaction *Transaction, Work work)
{
    // The commit is inside the try as well, so a failing commit is rolled back and reported as
    // false just like an error in the work itself.
    try {
        // A transaction that is already active is joined rather than restarted. The commit or
        // rollback below still ends it, together with whatever was done on it before this unit, so
        // do not call this on a transaction that must stay open.
        if (!Transaction->Active()) {
            // Binding has to come before StartTransaction. It is skipped only when the transaction
            // already sits on the module's main connection; without a ModuleDataBase it is done
            // each time.
            if (!ModuleDataBase || Transaction->Connection() != ModuleDataBase->ConnectionVykDB)
                InitTransaction(Transaction);
            Transaction->StartTransaction();
        }
        work();
        // The work may have ended the transaction itself, in which case nothing is left to commit.
        if (Transaction->Active())
            Transaction->Commit();
        return true;
    } catch (const std::exception &) {
        // The error text is dropped here, so the caller learns only that the unit failed. Values
        // the lambda already wrote to captured variables are not undone by the rollback; callers
        // that care read into a local and copy it on success.
        Transaction->Rollback();
        return false;
    }
}

// The same with a transaction made for the one operation.
template <typename Work>
bool runOwn(Work work)
{
    TDbTransaction t;
    return runOn(&t, [&] { work(&t); });
}

// The same for work that only reads: a read-only transaction, which shares the
// connection's read batch when one is open.
template <typename Work>
bool runOwnRead(Work work)
{
    // The transaction lives only for this call. A procedure or query bound to it must be prepared
    // again before its next use.
    TDbTransaction t;
    t.ReadOnly = true;
    return runOn(&t, [&] { work(&t); });
}

// The work in the caller's transaction when one is given (uncommitted; errors go
// to the caller), otherwise in one of its own.
template <typename Work>
bool runIn(TDbTransaction *Caller, Work work)
{
    if (!Caller)
        return runOwn(work);
    // Neither commit nor catch on this branch: the result is always true here, and a failure
    // arrives as an exception instead of false. Callers have to be ready for both ways.
    work(Caller);
    return true;
}

// Outputs and fields read by core's row readers: NULL (or a field the row lacks) as 0,
// the empty text or no date; an output parameter the procedure lacks raises.
const TDbValue &out(TDbDataSet *ds, const char *name) { return ds->ParamByName(S(name)); }
using vykdb::Dec;
using vykdb::Int;
using vykdb::Moment;
using vykdb::Real;
using vykdb::Text;

// Opens the query, hands every row to row, closes it.
template <typename Row>
void forEachRow(TDbQuery &q, Row row)
{
    q.Open();
    // The row function gets no argument; it reads the current row through the query it captured.
    // An empty result simply never calls it.
    for (; !q.Eof(); q.Next())
        row();
    q.Close();
}

TScaleFromDB scaleRow(const TDbQuery &q)
{
    // Filled by position, so the order here must match the order of the fields in TScaleFromDB:
    // id, active flag, kind, name. A NULL in AKTYWNA reads as 0 and so as inactive.
    return {Int(&q, "ID"), Int(&q, "AKTYWNA") > 0, Int(&q, "TYP_WAGI"), Text(&q, "NAZWA")};
}

void setInt(TDbDataSet *ds, const char *name, qint64 v) { ds->ParamByName(S(name)).SetAsInteger(v); }
void setText(TDbDataSet *ds, const char *name, const QString &v) { ds->ParamByName(S(name)).SetAsString(v); }
void setFloat(TDbDataSet *ds, const char *name, double v) { ds->ParamByName(S(name)).SetAsFloat(v); }
// Rounded half away from zero to the column's decimals.
void setDecimal(TDbDataSet *ds, const char *name, const TDecimal &v, int decimals)
{
    ds->ParamByName(S(name)).SetAsDecimal(v, decimals);
}

QString fileNamePart(const QString &path)
{
    // Both separators count, and the later one wins. With neither present both searches give -1,
    // the cut lands at 0 and the whole text is returned; "12\cam/a.jpg" gives "a.jpg".
    const int cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString withDelimiter(const QString &folder)
{
    // Only a forward slash counts as an ending delimiter, so an empty folder becomes "/", the
    // root.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

// ---------------------------------------------------------------------------
// Records

QString TScaleLegalization::JoinNotes(const QStringList &Lines)
{
    // The separator is the two characters backslash and n, not a line break, so the notes fit in
    // one text column. SplitNotes must use the same pair.
    QString memo;
    for (const QString &line : Lines)
        memo += line + QLatin1String("\\n");
    // Takes off the separator after the last line, two characters long. With no lines the text is
    // empty and stays so.
    memo.chop(2);
    return memo;
}

QStringList TScaleLegalization::SplitNotes(const QString &Memo)
{
    QStringList lines = Memo.split(QLatin1String("\\n"));
    // Splitting an empty text gives one empty piece, which would show up as a blank note; dropping
    // it turns an empty memo into an empty list. A text that ends with the separator loses its
    // blank last line the same way, while blank lines in the middle are kept.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TDecimal WholeHalfToEven(const TDecimal &Value)
{
    // Relies on Round taking halves away from zero, and then corrects the exact halves that landed
    // on an odd number.
    TDecimal whole = Value.Round(0);
    // 2.5 rounds to 3, which is odd, so 1 is taken off and 2 remains; 3.5 rounds to 4 and stays.
    // For -2.5 the rounding gives -3 and subtracting the sign, -1, brings it to -2. Values such as
    // 2.51 are not exact halves and keep their rounding.
    if ((Value - Value.Truncate(0)).Abs() == TDecimal::FromScaled(5, 1) && whole.WholePart() % 2 != 0)
        whole -= Value.Sign();
    return whole;
}

TDecimal MassWithTolerance(const TDecimal &Mass, bool InKg, const TDecimal &ToleranceKg,
                           const TDecimal &TolerancePercent)
{
    // No permitted mass means no limit to widen: zero or a negative mass gives zero, even when a
    // tolerance in kilograms is set.
    if (Mass <= 0)
        return TDecimal();
    // A tolerance in kilograms is added as it stands, with its decimals. Only the percentage
    // branch rounds: 11000 at 2.5 percent adds 275 and gives 11275, while 100 at 2.5 percent adds
    // 2.5, taken to 2, and gives 102.
    if (InKg)
        return Mass + ToleranceKg;
    // The tolerance taken to whole kilograms.
    return Mass + WholeHalfToEven(Mass * TolerancePercent * TDecimal::FromScaled(1, 2));
}

TDecimal TItemAxleTypeDetail::GetLimitWithTolerance(const TDecimal &Mass) const
{
    // The same rule as for the gross limit of the type, but with the tolerance of this axle group,
    // which may differ from it in both size and unit.
    return MassWithTolerance(Mass, ToleranceInKg, ToleranceKg, TolerancePercent);
}

// Resets the type's own data. Measured axles go only on request, so that another type can be
// loaded over a weighing whose axles are already in memory; LoadAxleData uses it this way when it
// gets no weighing id.
void TItemAxleType::Clear(bool WithMeasured)
{
    Id = CountryId = AxleLayoutKind = AxleCount = 0;
    Name.clear();
    Description.clear();
    LimitKg = ToleranceKg = TolerancePercent = TDecimal();
    ToleranceInKg = Deleted = false;
    Groups.clear();
    if (WithMeasured)
        ClearMeasurements();
}

void TItemAxleType::ClearMeasurements()
{
    // SavedAxleSamples is left alone, so a backup taken with BackupAxleData outlives the clearing.
    Axles.clear();
    AxleSamples.clear();
}

void TItemAxleType::BackupAxleData()
{
    CopyAxleSamples(AxleSamples, SavedAxleSamples);
}

QString TItemAxleType::GetGroupName(int Position) const
{
    // Only for countries 1 and 2 is the description read as a list of group names; for others
    // there is no name to give.
    if (CountryId != 1 && CountryId != 2)
        return QString();
    // Position counts from 0 and follows the order of the groups. With the description "RS/RD",
    // position 1 gives "RD" and position 2 gives an empty name.
    const QStringList parts = Description.split(QLatin1Char('/'));
    return Position >= 0 && Position < parts.size() ? parts[Position] : QString();
}

TDecimal TItemAxleType::GetMaxGrossWithTolerance(const TDecimal &Mass) const
{
    // SaveAxleType passes LimitKg through here to store the widened limit beside the plain one:
    // 40000 at 2.5 percent gives 41000.
    return MassWithTolerance(Mass, ToleranceInKg, ToleranceKg, TolerancePercent);
}

TRecDescAndValue GetAxleCodeLimit(const TItemAxleType &Type, int AxleNumber)
{
    TRecDescAndValue r;
    // Axle numbers count from 1. For other countries, numbers out of range and codes without a
    // limit below, the result is returned as constructed, without code or limit.
    if (Type.CountryId != 1 || AxleNumber < 1)
        return r;
    // The layout written as axle codes: "D", "R" and "S" letters are kept, every other
    // character skipped, and a digit d before at least two more characters repeats the
    // pair that follows it d - 1 more times ("2RS1RD" is RSRSRD). Each axle has the
    // pair at its position.
    const QString &d = Type.Description;
    // Built in full before pairing, because a repeated pair shifts the position of all axles after
    // it.
    QString expanded;
    for (int i = 0; i < d.size(); ++i) {
        const QChar c = d[i];
        // The digit itself adds only the extra copies; the loop then goes on to the pair and adds
        // it once more by the normal path. So 1 and 0 both leave the pair standing once. The
        // copies are taken as written, without the letter filter below.
        if (c.isDigit() && i + 2 < d.size())
            for (int k = 1; k < c.digitValue(); ++k)
                expanded += d.mid(i + 1, 2);
        if (c == QLatin1Char('D') || c == QLatin1Char('R') || c == QLatin1Char('S'))
            expanded += c;
    }
    QStringList codes;
    // Takes whole pairs only; a single letter left at the end makes no axle.
    for (int i = 0; i + 1 < expanded.size(); i += 2)
        codes << expanded.mid(i, 2);
    if (AxleNumber > codes.size())
        return r;
    // In "2RS1RD" the codes are RS, RS, RD, so axle 3 gets RD and 11000, while axle 4 has already
    // been turned away above.
    const QString code = codes[AxleNumber - 1];
    if (code == QLatin1String("RS"))
        r = {code, 7000};
    else if (code == QLatin1String("RD"))
        r = {code, 11000};
    return r;
}

// ---------------------------------------------------------------------------
// Weighings

int TModuleCommonDB::GetWeighingIdByNumber(const QString &TicketNumber)
{
    int id = 0;
    // Zero stands for three cases the caller cannot tell apart: no such number, a NULL output and
    // a database error.
    const bool ok = runOn(TransCheckWgt, [&] {
        PrepareStoredProc(ProcCheckWgt, TransCheckWgt, S("PR_CHECK_IF_WAZENIE_ISTNIEJE"));
        setText(ProcCheckWgt, "NR_WAZENIA", TicketNumber);
        ProcCheckWgt->ExecProc();
        id = Int(out(ProcCheckWgt, "ID"));
    });
    return ok ? id : 0;
}

void TModuleCommonDB::GetMultiWeighingInfo(int WeighingId, TMultiWeightCheck &Info)
{
    // Reset before the query, so after an error the caller sees "not a multiple weighing" and not
    // the flags of an earlier call. MainTicketNumber is not reset; it changes only when a multiple
    // weighing is found.
    Info.IsMultiWeighing = Info.IsMainWeighing = Info.IsPartWeighing = false;
    Info.MainWeighingId = Info.FirstWeighingId = 0;
    // Filled on the side and copied back only after the commit, so an error halfway leaves no
    // mixture of old and new values in Info.
    TMultiWeightCheck read = Info;
    const bool ok = runOn(TransMultiWgt, [&] {
        PrepareStoredProc(ProcCheckIfMultiWgt, TransMultiWgt, S("PR_SPRAWDZ_CZY_WIELOKROTNE"));
        setInt(ProcCheckIfMultiWgt, "ID_WAZENIA", WeighingId);
        ProcCheckIfMultiWgt->ExecProc();
        // For a single weighing the other outputs are not read, and the flags and ids stay at the
        // false and 0 set above.
        if (Int(out(ProcCheckIfMultiWgt, "WAZENIE_WIELOKROTNE")) > 0) {
            read.IsMultiWeighing = true;
            read.FirstWeighingId = Int(out(ProcCheckIfMultiWgt, "ID_PIERWSZE_WAZENIE"));
            read.MainTicketNumber = Text(out(ProcCheckIfMultiWgt, "NR_KWITU_GL_WAZENIA"));
            read.IsMainWeighing = Int(out(ProcCheckIfMultiWgt, "GLOWNE_WAZENIE")) > 0;
            // A multiple weighing is either the main one or a part of it, never both.
            read.IsPartWeighing = !read.IsMainWeighing;
            read.MainWeighingId = Int(out(ProcCheckIfMultiWgt, "ID_GLOWNEGO_WAZENIA"));
        }
    });
    if (ok) {
        // Remembers the weighing that was asked about, not its main weighing, and leaves the
        // earlier value in place when this one is single or the read failed.
        if (read.IsMultiWeighing)
            LastMultiWeighingId = WeighingId;
        Info = read;
    }
}

void TModuleCommonDB::GetWeighingForExport(int WeighingId, TAdditionalInfoRecWgt &Rec)
{
    // Loaded is the only sign of success, since the method returns nothing. On id 0 or an error
    // the other fields of Rec keep what they held before, so check Loaded before using them.
    Rec.Loaded = false;
    if (WeighingId == 0)
        return;
    // Read into a fresh record, so a failure on any of the many outputs cannot leave Rec half
    // filled.
    TAdditionalInfoRecWgt r;
    r.WeighingId = WeighingId;
    const bool ok = runOn(TransGetWgtById_Export, [&] {
        TDbStoredProc *p = ProcGetWgtById_Export;
        PrepareStoredProc(p, TransGetWgtById_Export, S("PR_GET_WAZENIE_BY_ID"));
        setInt(p, "ID", WeighingId);
        p->ExecProc();
        r.EntryDate = Moment(out(p, "DATA_WJAZD"));
        r.ExitDate = Moment(out(p, "DATA_WYJAZD"));
        r.TicketNumber = Text(out(p, "nr_wazenia"));
        r.WeighingKind = Int(out(p, "RODZ_WAZENIA"));
        r.VehicleNumber = Text(out(p, "REJESTRACJA_SAMOCHODU"));
        r.TrailerNumber = Text(out(p, "nr_naczepy"));
        r.EntryScale = Int(out(p, "NR_WAGI"));
        r.ExitScale = Int(out(p, "NR_WAGI_WYJAZD"));
        r.StationNumber = Text(out(p, "NR_STANOWISKA_WAGOWEGO"));
        r.EntryDsdNumber = Int(out(p, "DSD_NBR_WJAZD"));
        r.ExitDsdNumber = Int(out(p, "DSD_NBR_WYJAZD"));
        r.ScaleKindText = Text(out(p, "RODZAJ_WAGI"));
        r.TicketType = Int(out(p, "TYP_KWITU"));
        r.TicketTypeText = Text(out(p, "TYP_KWITU_TXT"));
        r.EntryMass = Dec(out(p, "CIEZAR_WJAZD"));
        r.ExitMass = Dec(out(p, "CIEZAR_WYJAZD"));
        r.NetMass = Dec(out(p, "NETTO"));
        r.DeclaredMass = Dec(out(p, "masa_deklarowana"));
        r.DirtKind = Int(out(p, "zanieczyszczenie"));
        r.DirtPercent = Dec(out(p, "zanieczyszczenie_proc_value"));
        r.DirtKg = Dec(out(p, "zanieczyszczenie_kg_value"));
        r.NetWithoutDirt = Dec(out(p, "netto_bez_zanieczyszczen"));
        r.PackagingHandled = Int(out(p, "obsl_opakowan"));
        r.PackagingMass = Dec(out(p, "masa_opakowan"));
        r.NetWithoutPackaging = Dec(out(p, "netto_bez_opakowan"));
        r.VehicleTare = Dec(out(p, "TARA_SAMOCHODU"));
        r.TareDate = Moment(out(p, "data_tarowania"));
        r.ManualTare = Int(out(p, "TARA_Z_REKI"));
        r.PercentHandled = Int(out(p, "obsl_procent"));
        r.Automatic = Int(out(p, "automat"));
        r.ManualWeighing = Int(out(p, "wazenie_reczne"));
        // The space is added whatever the parts hold, so an operator without names comes out as a
        // single space and not as an empty text.
        r.ExitOperator = Text(out(p, "OPERATOR_IMIE_WYJAZD")) + QLatin1Char(' ') + Text(out(p, "OPERATOR_NAZWISKO_WYJAZD"));
        r.EntryOperator = Text(out(p, "OPERATOR_IMIE")) + QLatin1Char(' ') + Text(out(p, "OPERATOR_NAZWISKO"));
        // The outputs are numbered from 1 and the array from 0: TYTUL1 goes to index 0 and TYTUL11
        // to index 10.
        for (int i = 0; i < 11; ++i)
            r.TabTitle[i] = Text(p->ParamByName(QStringLiteral("TYTUL%1").arg(i + 1)));
        r.TabValue1 = Text(out(p, "WARTOSC1"));
        r.TabValue2 = Text(out(p, "WARTOSC2"));
        r.TabValue3 = Text(out(p, "WARTOSC3"));
        r.Tab3Value2 = Text(out(p, "T3_WARTOSC_2"));
        r.TabValue4 = Text(out(p, "WARTOSC4"));
        r.TabValue5 = Text(out(p, "WARTOSC5"));
        r.TabValue6 = Text(out(p, "WARTOSC6"));
        r.TabValue7 = Text(out(p, "WARTOSC7"));
        r.TabValue8 = Text(out(p, "WARTOSC8"));
        r.TabValue9 = Text(out(p, "WARTOSC9"));
        r.TabValue10 = Text(out(p, "WARTOSC10"));
        r.TabValue11 = Text(out(p, "WARTOSC11"));
        // Comes from the station's settings and not from the procedure, and is empty when no
        // station is attached.
        r.CustomerTableName = Station ? Station->CustomerTableName() : QString();
        r.CustomerName = Text(out(p, "NAZWA_FIRMY"));
        r.CustomerAddress = Text(out(p, "ADRES"));
        r.CustomerPostCode = Text(out(p, "KOD_POCZTOWY"));
        r.CustomerTaxId = Text(out(p, "NIP_NR_DOWODU"));
        for (int i = 0; i < 8; ++i) {
            r.InfoTitle[i] = Text(p->ParamByName(QStringLiteral("INFO%1_TYTUL").arg(i + 1)));
            r.InfoValue[i] = Text(p->ParamByName(QStringLiteral("INFO%1").arg(i + 1)));
        }
        r.CustomerSapId = Text(out(p, "KLIENT_ID_SAP"));
        r.CustomerSapParentId = Text(out(p, "KLIENT_ID_SAP_PARENT"));
        r.Code = Text(out(p, "KOD"));
        r.Tab3Code = Text(out(p, "T3_KOD"));
        r.Tab4Code = Text(out(p, "T4_KOD"));
        r.Tab1SapId = Text(out(p, "TAB_1_ID_SAP"));
        // Set as the last step of the read, so an output that raises an error earlier never leaves
        // a record marked as loaded.
        r.Loaded = true;
    });
    if (ok)
        Rec = r;
    else
        Rec.Loaded = false;
}

void TModuleCommonDB::GetWeighingCodes(int WeighingId, TAdditionalInfoCode &Codes)
{
    if (WeighingId == 0)
        return;
    // Shares its transaction with GetWeighingForExport, so the two must run one after the other,
    // as ExportWeighing does. The outcome is not reported: the outputs go straight into Codes, and
    // after an error those not yet read keep their earlier values.
    runOn(TransGetWgtById_Export, [&] {
        TDbStoredProc *p = ProcGetCodesById_Export;
        PrepareStoredProc(p, TransGetWgtById_Export, S("PR_GET_KODY_BY_ID_WAZENIA"));
        setInt(p, "ID", WeighingId);
        p->ExecProc();
        Codes.CustomerCode = Text(out(p, "KOD_KLIENT"));
        Codes.CustomerRegon = Text(out(p, "REGON_KLIENT"));
        Codes.CustomerPhone = Text(out(p, "TEL_KLIENT"));
        Codes.Tab1Code = Text(out(p, "KOD_TAB1"));
        Codes.ProductVatRate = Int(out(p, "stawka_vat_produkt"));
        Codes.ProductUnitPrice = Dec(out(p, "cena_jedn_produkt"));
        // Table 1 has its own field above, so the array starts at table 2: index 0 holds KOD_TAB2
        // and index 9 holds KOD_TAB11.
        for (int i = 0; i < 10; ++i)
            Codes.TabCode[i] = Text(p->ParamByName(QStringLiteral("KOD_TAB%1").arg(i + 2)));
        Codes.CompanyName = Text(out(p, "LicencjaFirma"));
        Codes.CompanyAddress = Text(out(p, "LicencjaAddress"));
        Codes.CompanyPostCode = Text(out(p, "LicencjaZip"));
        Codes.CompanyPhone = Text(out(p, "LicencjaTel"));
        Codes.CompanyFax = Text(out(p, "LicencjaFax"));
        Codes.CompanyNip = Text(out(p, "LicencjaNip"));
        Codes.CompanyAccount = Text(out(p, "LicencjaKonto"));
        Codes.CompanyBank = Text(out(p, "LicencjaBank"));
        Codes.InvoiceNumber = Text(out(p, "nr_faktury"));
        Codes.WasteCardPrefix = Text(out(p, "nr_kpo_prefix"));
        Codes.WasteCardNumber = Text(out(p, "nr_kpo"));
    });
}

bool TModuleCommonDB::ExportWeighing(int ScaleId, int WeighingId)
{
    // The settings are tested before any database work, so a station that does not export pays
    // nothing for the call.
    if (WeighingId <= 0 || !Station || !Station->ExportWgtToFile())
        return false;
    // The station keeps its scales by position while callers pass the database id; a negative
    // position means the station does not have that scale.
    const int position = Station->FindScaleByDbId(ScaleId);
    if (position < 0 || !Station->ScaleExportEnabled(position))
        return false;
    TAdditionalInfoRecWgt rec;
    TAdditionalInfoCode codes;
    GetWeighingForExport(WeighingId, rec);
    GetWeighingCodes(WeighingId, codes);
    if (!WeighingFileExporter)
        return false;
    // Whether the weighing was read is not decided here: rec.Loaded carries that to the exporter,
    // whose own result becomes the result of the export.
    return WeighingFileExporter(Station->ExportWgtToFileFormat(), Station->PathToExportFolder(), rec, codes);
}

// ---------------------------------------------------------------------------
// Axle data and axle types

void TModuleCommonDB::LoadAxleData(int AxleTypeId, TItemAxleType &Type, TDbTransaction *Transaction, int WeighingId)
{
    // With a weighing id the measured axles are read again below, so the old ones go; without one
    // they stay and only get new permitted loads from the type.
    Type.Clear(WeighingId > 0);
    bool axlesFound = false;
    // Runs in the caller's transaction and lets exceptions through, so the caller must have
    // started it and must handle the rollback. LoadAxleDataOwnTransaction does both.
    if (WeighingId > 0) {
        TDbQuery q;
        PrepareQuery(&q, Transaction,
                     S("select NUMER_OSI, WARTOSC_MASY, TYP_WAZENIA from PR_POBIERZ_OSIE(:ID_WAZENIA)"));
        setInt(&q, "ID_WAZENIA", WeighingId);
        forEachRow(q, [&] {
            auto a = std::make_unique<TAxleItemValueSum>();
            a->AxleNumber = Int(&q, "NUMER_OSI");
            a->Mass = Real(&q, "WARTOSC_MASY");
            a->WeighingKind = Int(&q, "TYP_WAZENIA");
            Type.Axles.push_back(std::move(a));
            axlesFound = true;
        });
    }
    // The type is loaded when only a type was asked for, or when the weighing really has axles. A
    // weighing without axles leaves Type cleared even if AxleTypeId is given; an AxleTypeId of 0
    // leaves the axles without a type.
    if (AxleTypeId > 0 && (WeighingId == 0 || axlesFound)) {
        TDbStoredProc p;
        PrepareStoredProc(&p, Transaction, S("PR_OSIE_TYPY_SELECT"));
        setInt(&p, "ID_IN", AxleTypeId);
        setInt(&p, "ID_KRAJ_IN", 0);
        setText(&p, "TEXT", QString());
        p.ExecProc();
        Type.Id = Int(out(&p, "ID"));
        Type.CountryId = Int(out(&p, "ID_KRAJ"));
        Type.AxleLayoutKind = Int(out(&p, "TYP_OSI"));
        Type.AxleCount = Int(out(&p, "ILOSC_OSI"));
        Type.Name = Text(out(&p, "NAZWA"));
        Type.Description = Text(out(&p, "OPIS"));
        Type.LimitKg = Dec(out(&p, "LIMIT_KG"));
        Type.ToleranceKg = Dec(out(&p, "TOLERANCJA_KG"));
        Type.TolerancePercent = Dec(out(&p, "TOLERANCJA_PROC"));
        Type.ToleranceInKg = Int(out(&p, "TOLERANCJA_TYP")) > 0;
        TDbQuery g;
        PrepareQuery(&g, Transaction,
                     S("select id, nr_osi, nacisk, nacisk_max, tolerancja_typ, tolerancja_proc, tolerancja_kg from "
                       "PR_OSIE_NACISKI_SELECT(:ID_TYP_OSI_IN)"));
        // Uses the id the procedure returned, not the one passed in, so when no type comes back
        // the groups are asked for id 0.
        setInt(&g, "ID_TYP_OSI_IN", Type.Id);
        g.Open();
        // The counter follows the rows, because a group finds its name by its position in the
        // description. The order in which the rows arrive therefore decides which name each group
        // gets.
        for (int i = 0; !g.Eof(); g.Next(), ++i) {
            auto d = std::make_unique<TItemAxleTypeDetail>();
            d->Id = Int(&g, "ID");
            d->AxleList = Text(&g, "NR_OSI");
            d->PermittedMass = Dec(&g, "NACISK");
            d->ToleranceKg = Dec(&g, "TOLERANCJA_KG");
            d->TolerancePercent = Dec(&g, "TOLERANCJA_PROC");
            d->ToleranceInKg = Int(&g, "TOLERANCJA_TYP") > 0;
            // Needs CountryId and Description, which is why the type is read before its groups.
            d->GroupName = Type.GetGroupName(i);
            Type.Groups.push_back(std::move(d));
        }
        g.Close();
    }
    // Done last and outside the condition, so axles kept from an earlier load are also rated by
    // the current type. When the type has no code for an axle, the load is set to the default and
    // no old limit remains.
    for (auto &a : Type.Axles)
        a->PermittedLoad = GetAxleCodeLimit(Type, a->AxleNumber).Value;
}

void TModuleCommonDB::LoadAxleDataOwnTransaction(int AxleTypeId, TItemAxleType &Type, int WeighingId)
{
    // The result is dropped, so the caller is not told of an error; Type then holds whatever had
    // been loaded up to that point.
    runOwn([&](TDbTransaction *t) { LoadAxleData(AxleTypeId, Type, t, WeighingId); });
}

int TModuleCommonDB::SaveAxleType(const TItemAxleType &Type)
{
    int newId = 0;
    // The type and its groups are written in one transaction: if one group fails, the type is
    // rolled back with it.
    const bool ok = runOwn([&](TDbTransaction *t) {
        TDbStoredProc p;
        PrepareStoredProc(&p, t, S("PR_OSIE_TYPY_INSERT_UPDATE"));
        setInt(&p, "ID", Type.Id);
        setInt(&p, "ID_KRAJ", Type.CountryId);
        setInt(&p, "TYP_OSI", Type.AxleLayoutKind);
        setInt(&p, "ILOSC_OSI", Type.AxleCount);
        setText(&p, "NAZWA", Type.Name);
        setText(&p, "OPIS", Type.Description);
        setDecimal(&p, "LIMIT_KG", Type.LimitKg, 2);
        // The widened limit is worked out here and stored, so a change in the tolerance rule
        // reaches stored types only when they are saved again.
        setDecimal(&p, "LIMIT_KG_MAX", Type.GetMaxGrossWithTolerance(Type.LimitKg), 2);
        setDecimal(&p, "TOLERANCJA_KG", Type.ToleranceKg, 2);
        setDecimal(&p, "TOLERANCJA_PROC", Type.TolerancePercent, 4);
        setInt(&p, "TOLERANCJA_TYP", Type.ToleranceInKg ? 1 : 0);
        setInt(&p, "USUNIETY", Type.Deleted ? 1 : 0);
        p.ExecProc();
        // The groups need this id as their parent, so the type has to be written first, also when
        // it is new.
        newId = Int(out(&p, "NEW_ID"));
        // Leaves only the lambda; the transaction is still committed, so the deletion of a type is
        // kept. Its groups are not written in that case.
        if (newId <= 0 || Type.Deleted)
            return;
        TDbStoredProc g;
        PrepareStoredProc(&g, t, S("PR_OSIE_NACISKI_INSERT_UPDATE"));
        for (const auto &d : Type.Groups) {
            // A group added and removed again before saving has no row in the database, so there
            // is nothing to delete.
            if (d->Id == 0 && d->Deleted)
                continue;
            // One prepared procedure serves all groups and keeps its parameters between runs, so
            // each of them has to be set on each pass.
            setInt(&g, "ID", d->Id);
            setInt(&g, "ID_TYP_OSI", newId);
            setText(&g, "NR_OSI", d->AxleList);
            setDecimal(&g, "NACISK", d->PermittedMass, 2);
            setDecimal(&g, "NACISK_MAX", d->GetLimitWithTolerance(d->PermittedMass), 2);
            setDecimal(&g, "TOLERANCJA_KG", d->ToleranceKg, 2);
            setDecimal(&g, "TOLERANCJA_PROC", d->TolerancePercent, 4);
            setInt(&g, "TOLERANCJA_TYP", d->ToleranceInKg ? 1 : 0);
            setDecimal(&g, "WSPOLCZYNNIK", 1, 4);
            setInt(&g, "USUNIETY", d->Deleted ? 1 : 0);
            g.ExecProc();
        }
    });
    // An id received before a later step failed belongs to a rolled-back row, so 0 is returned
    // instead. Type is constant: ids of newly added groups are not passed back, and the type has
    // to be loaded again to get them.
    return ok ? newId : 0;
}

// ---------------------------------------------------------------------------
// Photos

void TModuleCommonDB::SavePhotoPath(int Id, int PassNumber, int CameraNumber, const QString &Path, bool Tare)
{
    runOn(TransPhotoPath, [&] {
        // Tare decides what Id means: the id of a taring or that of a weighing. PassNumber is
        // stored only for a weighing and ignored for a taring.
        if (Tare) {
            PrepareStoredProc(ProcPhotoPathTara, TransPhotoPath, S("TARA_ZDJECIA_INSERT"));
            setInt(ProcPhotoPathTara, "ID_TAROWANIA", Id);
            setInt(ProcPhotoPathTara, "NR_KAMERY", CameraNumber);
            setText(ProcPhotoPathTara, "SCIEZKA", Path);
            ProcPhotoPathTara->ExecProc();
        } else {
            PrepareStoredProc(ProcPhotoPath, TransPhotoPath, S("WAZENIA_ZDJECIA_INSERT"));
            setInt(ProcPhotoPath, "ID_WAZENIA", Id);
            setInt(ProcPhotoPath, "NR_KAMERY", CameraNumber);
            setInt(ProcPhotoPath, "NR_WAZENIA", PassNumber);
            setText(ProcPhotoPath, "SCIEZKA", Path);
            ProcPhotoPath->ExecProc();
        }
    });
}

void TModuleCommonDB::DeleteTarePhotoPaths(int TareId)
{
    // Removes the paths through the database procedure alone; the picture files on disk are not
    // touched here.
    runOwn([&](TDbTransaction *t) {
        TDbStoredProc p;
        PrepareStoredProc(&p, t, S("PR_USUN_SCIEZKI_DO_JPG"));
        setInt(&p, "ID_TAROWANIA", TareId);
        p.ExecProc();
    });
}

void TModuleCommonDB::CopyTarePhotos(int WeighingId, const QString &Folder)
{
    // The paths are collected first and the files copied after the transaction has ended, so slow
    // disk work does not keep it open.
    QStringList paths;
    runOwn([&](TDbTransaction *t) {
        TDbQuery q;
        PrepareQuery(&q, t, S("select SCIEZKA from PR_POBIERZ_JPG_TAROWAN(:ID_WAZENIA)"));
        setInt(&q, "ID_WAZENIA", WeighingId);
        forEachRow(q, [&] { paths << Text(&q, "SCIEZKA"); });
    });
    const QString root = withDelimiter(Folder);
    for (const QString &stored : paths) {
        QString relative = stored;
        // Has to come before the check, which splits on forward slashes only: "a\..\b" would
        // otherwise be a single piece and pass as a plain name.
        relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // A stored path stays under the photo folder: no absolute paths, no "..".
        if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.split(QLatin1Char('/')).contains(S("..")))
            continue;
        const QString source = root + relative;
        // For weighing 345, folder "/photos" and stored path "12\cam1.jpg", the source is
        // "/photos/12/cam1.jpg" and the target "/photos/345/cam1.jpg". The folder of the weighing
        // is not created here and must already exist.
        const QString target = root + QString::number(WeighingId) + QLatin1Char('/') + fileNamePart(relative);
        if (!QFileInfo::exists(source))
            continue;
        // QFile::copy refuses to overwrite, so an earlier copy has to go first. Two paths with the
        // same file name share one target, and the later one wins.
        QFile::remove(target);
        QFile::copy(source, target);
    }
}

// ---------------------------------------------------------------------------
// Scales

void TModuleCommonDB::LoadScalesList(QList<TScaleFromDB> *List, ICommonDBStation *Options)
{
    // Lets a caller pass no list when only the station's names and kinds are to be refreshed; the
    // rows are needed for that either way.
    QList<TScaleFromDB> temporary;
    QList<TScaleFromDB> &list = List ? *List : temporary;
    list.clear();
    runOwnRead([&](TDbTransaction *t) {
        TDbQuery q;
        PrepareQuery(&q, t, S("select ID, NAZWA, AKTYWNA, TYP_WAGI from PR_WAGI_GET_ALL where TYP_WAGI IN (0, 1, 2, 5)"));
        forEachRow(q, [&] { list.append(scaleRow(q)); });
    });
    // A failed read is not reported. The list then holds the rows read before the error, and
    // station scales without a matching row keep their name and kind.
    if (!Options)
        return;
    for (int i = 0; i < Options->ScaleCount(); ++i) {
        // Pairs the station's position with the database id. The override below changes only the
        // station's entry: a row of kind 0 on protocol 60 is set as 2 there and stays 0 in the
        // list.
        const int dbId = Options->ScaleDatabaseId(i);
        for (const TScaleFromDB &s : list) {
            if (s.Id != dbId)
                continue;
            // The axle-printout indicator makes an axle scale whatever the database says.
            Options->SetScaleNameAndKind(i, s.Name, Options->ScaleProtocolCode(i) == 60 ? 2 : s.Kind);
            break;
        }
    }
}

void TModuleCommonDB::LoadScalesByKind(int Kind, QList<TScaleFromDB> &List)
{
    List.clear();
    runOwn([&](TDbTransaction *t) {
        TDbQuery q;
        PrepareQuery(&q, t, S("select ID, NAZWA, AKTYWNA, TYP_WAGI from PR_WAGI_GET_ALL where TYP_WAGI = :TYP_WAGI"));
        // Any kind is accepted, also those LoadScalesList leaves out, and inactive scales are not
        // filtered here but carry their flag.
        setInt(&q, "TYP_WAGI", Kind);
        forEachRow(q, [&] { List.append(scaleRow(q)); });
    });
}

void TModuleCommonDB::LoadScaleLegalizations()
{
    if (!Station)
        return;
    runOwnRead([&](TDbTransaction *t) {
        TDbQuery q;
        // Prepared once and opened again for each scale with a new id, which is why the query is
        // closed at the end of each pass.
        PrepareQuery(&q, t, S("select * FROM WAGI_LEGALIZACJE WHERE ID_WAGI = :ID_WAGI"));
        for (int i = 0; i < Station->ScaleCount(); ++i) {
            setInt(&q, "ID_WAGI", Station->ScaleDatabaseId(i));
            q.Open();
            // Only the first row counts. A scale without a row keeps the legalization it already
            // has in the station.
            if (!q.Eof()) {
                TScaleLegalization d;
                for (int k = 0; k < 7; ++k)
                    d.Description[k] = Text(q, QStringLiteral("OPIS_%1").arg(k + 1));
                // Unlike the plain readers, which give no date for NULL, this falls back to the
                // current moment, so the record always gets a value for both dates.
                auto dateOrNow = [&q](const char *name) {
                    const TDbValue *v = q.FindField(S(name));
                    return v && !v->IsNull() ? v->AsDateTime() : QDateTime::currentDateTime();
                };
                d.LegalizationDate = dateOrNow("DATA_LEGALIZACJI");
                d.ExpiryDate = dateOrNow("DATA_WYGASNIECIA");
                d.ReminderDays = Int(&q, "DNI_DO_PRZYPOMNIENIA");
                d.LegalNotes = TScaleLegalization::SplitNotes(Text(&q, "MEMO"));
                d.ReminderMailHost = Text(&q, "EMAIL_HOST");
                d.ReminderMailPort = Int(&q, "EMAIL_PORT");
                d.ReminderMailSender = Text(&q, "EMAIL_ADRES");
                d.ReminderMailPassword = Text(&q, "EMAIL_PASS");
                d.ReminderMailRecipient = Text(&q, "EMAIL_WYSLIJ_DO");
                // Takes the position in the station's list, not the database id used for the
                // query.
                Station->SetScaleLegalization(i, d);
            }
            q.Close();
        }
    });
}

bool TModuleCommonDB::AddScaleLegalization(int ScaleId, const TScaleLegalization &Data)
{
    // Inside an open settings change the row is only written, not committed, and an error is
    // thrown to the caller; otherwise the call commits by itself and returns false on error.
    return runIn(SettingsTransaction, [&](TDbTransaction *t) {
        TDbStoredProc p;
        PrepareStoredProc(&p, t, S("PR_WAGI_DODAJ_LEGALIZACJE"));
        setInt(&p, "ID_WAGI", ScaleId);
        for (int k = 0; k < 7; ++k)
            setText(&p, QStringLiteral("OPIS_%1").arg(k + 1).toLatin1().constData(), Data.Description[k]);
        SetParamDateTime(p.ParamByName(S("DATA_LEGALIZACJI")), Data.LegalizationDate);
        SetParamDateTime(p.ParamByName(S("DATA_WYGASNIECIA")), Data.ExpiryDate);
        setInt(&p, "DNI_DO_PRZYPOMNIENIA", Data.ReminderDays);
        // Joined with the same separator that LoadScaleLegalizations splits on, so the lines come
        // back as they were written, apart from a blank last one.
        setText(&p, "MEMO", TScaleLegalization::JoinNotes(Data.LegalNotes));
        setText(&p, "EMAIL_HOST", Data.ReminderMailHost);
        setInt(&p, "EMAIL_PORT", Data.ReminderMailPort);
        setText(&p, "EMAIL_ADRES", Data.ReminderMailSender);
        setText(&p, "EMAIL_PASS", Data.ReminderMailPassword);
        setText(&p, "EMAIL_WYSLIJ_DO", Data.ReminderMailRecipient);
        p.ExecProc();
    });
}

// ---------------------------------------------------------------------------
// Weighing parameters, weighing types, enterprises, vehicles, codes, tickets

void TModuleCommonDB::LoadWeighingParams(int WeighingId, QList<TItemWgtParam> &List)
{
    List.clear();
    runOwn([&](TDbTransaction *t) {
        TDbQuery q;
        PrepareQuery(&q, t, S("select * from WAZENIA_PARAMETRY_SELECT(:ID_WAZENIA_IN)"));
        setInt(&q, "ID_WAZENIA_IN", WeighingId);
        forEachRow(q, [&] {
            TItemWgtParam item;
            item.Id = Int(&q, "ID");
            item.WeighingId = Int(&q, "ID_WAZENIA");
            item.Name = Text(&q, "NAZWA");
            // Hands over the raw value, because Int and Text would turn a NULL into 0 or an empty
            // text and hide which of the three columns holds the value. A column the row lacks
            // gives an invalid variant.
            auto variant = [&q](const char *name) {
                const TDbValue *v = q.FindField(S(name));
                return v ? v->AsVariant() : QVariant();
            };
            item.SetFromColumns(variant("WARTOSC_TEXT"), variant("WARTOSC_INT"), variant("WARTOSC_FLOAT"));
            List.append(item);
        });
    });
}

int TModuleCommonDB::SaveWeighingParams(int WeighingId, const QList<TItemWgtParam> &List)
{
    // All parameters share one transaction, so one failing row undoes the whole list.
    const bool ok = runOwn([&](TDbTransaction *t) {
        TDbStoredProc p;
        PrepareStoredProc(&p, t, S("WAZENIA_PARAMERTY_INSERT_UPDATE"));
        for (const TItemWgtParam &item : List) {
            setInt(&p, "ID", item.Id);
            setInt(&p, "ID_WAZENIA", WeighingId);
            setText(&p, "NAZWA", item.Name);
            // The procedure is reused from row to row, so the values of the previous item are
            // still set. Without clearing, a number after a text would be stored with both columns
            // filled, and the kind could no longer be told on loading.
            p.ParamByName(S("WARTOSC_INT")).Clear();
            p.ParamByName(S("WARTOSC_TEXT")).Clear();
            p.ParamByName(S("WARTOSC_FLOAT")).Clear();
            switch (item.Kind) {
            case TItemWgtParam::KindText:
                setText(&p, "WARTOSC_TEXT", item.TextValue);
                break;
            case TItemWgtParam::KindInt:
                setInt(&p, "WARTOSC_INT", item.IntValue);
                break;
            case TItemWgtParam::KindFloat:
                p.ParamByName(S("WARTOSC_FLOAT")).SetAsDecimal(item.FloatValue, TItemWgtParam::FloatDecimals);
                break;
            // An item of no known kind is still written, with its name and all three values NULL.
            default:
                break;
            }
            setInt(&p, "USUNIETY", item.Deleted ? 1 : 0);
            p.ExecProc();
        }
    });
    // Counts the items handed in, deleted ones included. An empty list also gives 0, the same as
    // an error.
    return ok ? int(List.size()) : 0;
}

bool TModuleCommonDB::LoadWeighingTypes(QList<TItemIdAndName> &List)
{
    List.clear();
    return runOwn([&](TDbTransaction *t) {
        TDbQuery q;
        PrepareQuery(&q, t, S("select id, nazwa, opis, pozycja from PR_TYPY_WAZEN_GET_ALL where (aktywny = 1) "));
        forEachRow(q, [&] {
            // The second argument is the description and the third the name, the reverse of the
            // order in the select, so keep the two apart when changing either.
            List.append(TItemIdAndName(Int(&q, "ID"), Text(&q, "OPIS"), Text(&q, "NAZWA")));
        });
    });
}

void TModuleCommonDB::SetDefaultWeighingType(int Id)
{
    runOn(TransWeighTypesDefault, [&] {
        PrepareStoredProc(ProcWeighTypesDefault, TransWeighTypesDefault, S("PR_TYPY_WAZEN_DOMYSLNE"));
        setInt(ProcWeighTypesDefault, "ID", Id);
        ProcWeighTypesDefault->ExecProc();
    });
}

bool TModuleCommonDB::LoadCompany(int Id, TLicenceItem &Item)
{
    // Starts as a copy of the caller's item: fields the procedure does not supply keep their
    // values, and on an error Item stays as it was.
    TLicenceItem read = Item;
    const bool ok = runOwnRead([&](TDbTransaction *t) {
        // The procedure is a member but the transaction belongs to this call, so it has to be
        // prepared anew each time.
        TDbStoredProc *p = ProcGetLic;
        PrepareStoredProc(p, t, S("PR_CMP_GET_LIC"));
        setInt(p, "ID", Id);
        p->ExecProc();
        read.Id = Int(out(p, "ID_LICENCJA"));
        read.Bank = Text(out(p, "BANK"));
        read.Account = Text(out(p, "KONTO"));
        read.Nip = Text(out(p, "NIP"));
        read.CompanyName = Text(out(p, "nazwa_firmy"));
        read.ShortName = Text(out(p, "krotka_nazwa"));
        read.Phone = Text(out(p, "tel"));
        read.Fax = Text(out(p, "fax"));
        read.CompanyCount = Int(out(p, "Ilosc_firm"));
        read.Street = Text(out(p, "ulica"));
        read.HouseNumber = Text(out(p, "nr_domu"));
        read.FlatNumber = Text(out(p, "nr_lokalu"));
        read.PostCode = Text(out(p, "kod_pocz"));
        read.City = Text(out(p, "miejscowosc"));
        read.Province = Text(out(p, "wojewodztwo"));
        read.Regon = Text(out(p, "regon"));
    });
    if (ok)
        Item = read;
    return ok;
}

bool TModuleCommonDB::LoadCompanies(QList<TLicenceItem> &List)
{
    // Cleared before the read, so on false the list is empty or holds only the rows read before
    // the error.
    List.clear();
    return runOwn([&](TDbTransaction *t) {
        TDbQuery q;
        PrepareQuery(&q, t,
                     S("select id, krotka_nazwa, nazwa_firmy, tel, fax, nip, bank, konto, adres, kod_pocztowy, regon, "
                       "wojewodztwo, miejscowosc, kod_pocz, nr_lokalu, nr_domu, ulica from PR_CMP_GET_ALL"));
        forEachRow(q, [&] {
            TLicenceItem c;
            c.Id = Int(&q, "ID");
            c.ShortName = Text(&q, "KROTKA_NAZWA");
            c.CompanyName = Text(&q, "NAZWA_FIRMY");
            c.Phone = Text(&q, "TEL");
            c.Fax = Text(&q, "FAX");
            c.Nip = Text(&q, "NIP");
            c.Bank = Text(&q, "BANK");
            c.Account = Text(&q, "KONTO");
            c.Regon = Text(&q, "REGON");
            c.Province = Text(&q, "WOJEWODZTWO");
            c.City = Text(&q, "MIEJSCOWOSC");
            // Comes from KOD_POCZ; the selected KOD_POCZTOWY and ADRES are not used. CompanyCount
            // is not filled here, only by LoadCompany.
            c.PostCode = Text(&q, "KOD_POCZ");
            c.FlatNumber = Text(&q, "NR_LOKALU");
            c.HouseNumber = Text(&q, "NR_DOMU");
            c.Street = Text(&q, "ULICA");
            List.append(c);
        });
    });
}

TDecimal TModuleCommonDB::GetMaxLoad(const QString &RegistrationNumber)
{
    TDecimal load;
    const bool ok = runOn(TransGetMaxWgt, [&] {
        PrepareStoredProc(ProcGetMaxWgt, TransGetMaxWgt, S("PR_GET_MAX_LADOWNOSC"));
        setText(ProcGetMaxWgt, "NR_REJESTRACYJNY", RegistrationNumber);
        ProcGetMaxWgt->ExecProc();
        load = Dec(out(ProcGetMaxWgt, "MAX_LADOWNOSC"));
    });
    // Zero means either that no maximum is stored or that the read failed; do not take it as a
    // real limit of zero.
    return ok ? load : TDecimal();
}

int TModuleCommonDB::GenerateTableCode(int TableNumber)
{
    // The procedure gives the last code used and the new one is one higher: 41 gives 42, and a
    // NULL, read as 0, gives 1. A database error gives -1.
    int last = 0;
    const bool ok = runOn(TransTableCodes, [&] {
        PrepareStoredProc(ProcTableCodes, TransTableCodes, S("PR_GENERUJ_NOWY_KOD"));
        setInt(ProcTableCodes, "ID_TABLE", TableNumber);
        setInt(ProcTableCodes, "TYP_GEN", 0);
        ProcTableCodes->ExecProc();
        last = Int(out(ProcTableCodes, "LAST_ID"));
    });
    // The counter is at its end when the next code would not fit: report failure
    // rather than wrap into a negative code.
    return ok && last < std::numeric_limits<int>::max() ? last + 1 : -1;
}

bool TModuleCommonDB::IsWeighingPrinted(int WeighingId)
{
    bool printed = false;
    const bool ok = runOwn([&](TDbTransaction *t) {
        TDbQuery q;
        PrepareQuery(&q, t, S("select CZY_WYDRUKOWANO from WAZENIA where ID = :ID_WAZENIA;"));
        setInt(&q, "ID_WAZENIA", WeighingId);
        q.Open();
        // A missing weighing and a NULL flag both count as not printed, and so does an error,
        // through the test of ok below.
        printed = !q.Eof() && Int(&q, "CZY_WYDRUKOWANO") > 0;
        q.Close();
    });
    return ok && printed;
}

bool TModuleCommonDB::MarkWeighingPrinted(int WeighingId)
{
    // Refused without touching the database. Otherwise true means that the procedure ran and was
    // committed, not that a weighing with this id exists.
    if (WeighingId <= 0)
        return false;
    return runOwn([&](TDbTransaction *t) {
        TDbStoredProc p;
        PrepareStoredProc(&p, t, S("PR_WAZENIE_WYDRUKOWANO"));
        setInt(&p, "ID_WAZENIA", WeighingId);
        p.ExecProc();
    });
}

void TModuleCommonDB::RenameComputerInTickets(const QString &OldName, const QString &NewName)
{
    // Part of a larger settings change: nothing is committed here and an exception reaches the
    // caller, so the new name and the other settings stand or fall together. A local procedure is
    // used, as the member one belongs to TransChangeCompName.
    if (SettingsTransaction) {
        TDbStoredProc p;
        PrepareStoredProc(&p, SettingsTransaction, S("PR_KWITY_UPDATE_CMP_NAME"));
        setText(&p, "STARA_NAZWA_KOMP", OldName);
        setText(&p, "NOWA_NAZWA_KOMP", NewName);
        p.ExecProc();
        return;
    }
    // On its own the change is committed at once, and an error is rolled back without the caller
    // being told.
    runOn(TransChangeCompName, [&] {
        PrepareStoredProc(ProcChangeCompName, TransChangeCompName, S("PR_KWITY_UPDATE_CMP_NAME"));
        setText(ProcChangeCompName, "STARA_NAZWA_KOMP", OldName);
        setText(ProcChangeCompName, "NOWA_NAZWA_KOMP", NewName);
        ProcChangeCompName->ExecProc();
    });
}
