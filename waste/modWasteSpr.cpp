// The periodic statements of the waste data module: the quarterly municipal-waste
// statement and the electrical-equipment statement (load, save, delete, print), the
// fill of the latter from the weighings, the catalogue of used equipment and the list
// of every kind of statement.
#include <QFileInfo>

#include "core/ModuleCommonDB.h"
#include "core/ModuleDataBase.h"
#include "core/modUser.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"
#include "core/vykUtils.h"
#include "core/DecimalDb.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReport.h"
#include "printouts/engine/vykReportPaint.h"
#include "printouts/vykReportOutput.h"
#include "shell/vykWeightClasses.h"
#include "waste/modWaste.h"

using namespace vykreport;

namespace {

// Loads, saves, deletes and prints two kinds of periodic statement, and opens the lists of them.
// Loads, saves and deletes go through RunOwn, which gives the call its own transaction and leaves
// a failure's reason in LastError; inside it TSelect reads rows and TProc sends them to stored
// procedures, whose returned ids are written back into the statement. The header goes first,
// because the child rows carry its id. Printing works on a copy held by the module, from which a
// report host answers the names used in the template. The two lists work differently:
// CreateStatementList prepares them, and each stays open in its own transaction until it is
// closed.
TDbConnection *Main() { return ModuleDataBase ? ModuleDataBase->ConnectionVykDB : nullptr; }

using vykdb::Dec;
using vykdb::Int;
using vykdb::Text;

// One operation in its own transaction: committed at the end, rolled back on any error,
// whose message goes into Error.
template <typename Result, typename Body>
Result RunOwn(QString &Error, Result Failure, Body &&Run)
{
    // Cleared first, so that after the call an empty Error means that this operation reported
    // nothing, not that an older message was overlooked.
    Error.clear();
    // The transaction is local to the call. Every query or procedure created in Run must therefore
    // also end inside it, which holds as long as the bodies keep their TSelect and TProc objects
    // as local variables.
    TDbTransaction t;
    // Main() gives null while ModuleDataBase does not exist, so the connection is looked up at
    // each call and not remembered.
    t.SetConnection(Main());
    // A value out of range (EDecimalError) or a file that could not be copied fails it too.
    TDbRunOptions any;
    any.AnyException = true;
    // Run gets the transaction as a pointer, to hand on to its TSelect and TProc objects. Whatever
    // it returns becomes the result; Failure is returned only when the operation fails.
    return RunDbOperationWith(&t, Failure, any, [&] { return Run(&t); }).Keep(Error);
}

// A stored procedure call with short setters. The pattern is to set the parameters by name, call
// Run, and set them again for the next row; one object serves a whole list. Since the object is
// reused, each pass should assign every parameter, so that no row depends on what the row before
// it sent.
struct TProc
{
    // Inside this struct the methods Text and Dec hide the vykdb functions of the same name. Int
    // stays visible because the integer setter is called Number; a method named Int would break
    // the conversion in Run.
    TDbStoredProc p;
    TProc(TDbTransaction *t, const QString &name)
    {
        p.SetConnection(Main());
        p.SetTransaction(t);
        p.SetStoredProcName(name);
    }
    TDbValue &operator[](const char *n) { return p.ParamByName(QLatin1String(n)); }
    // Text longer than max is cut without an error: with max 50 a text of 60 characters loses its
    // last 10. The limits passed by the callers are thus the real length limits of what gets
    // saved.
    void Text(const char *n, const QString &v, int max) { (*this)[n].SetAsString(v.left(max)); }
    void Number(const char *n, int v) { (*this)[n].SetAsInteger(v); }
    void Dec(const char *n, const TDecimal &v, int decimals) { SetParamDecimal((*this)[n], v, decimals); }
    // Executes the call and reads the id back from the output parameter NEW_ID. The save methods
    // treat a header id of zero or less as not saved, and store the ids of rows in the statement
    // so that the next save refers to the same rows.
    int Run()
    {
        p.ExecProc();
        return Int(p.ParamByName(QStringLiteral("NEW_ID")));
    }
};

// A query bound to the given transaction. Parameters are set with the index operator before Each
// is called, and f reads the current row, so it is meant for use inside the row callback.
struct TSelect
{
    TDbQuery q;
    TSelect(TDbTransaction *t, const QString &sql) { PrepareQuery(&q, t, sql); }
    TDbValue &operator[](const char *n) { return q.ParamByName(QLatin1String(n)); }
    const TDbValue &f(const char *n) const { return q.FieldByName(QLatin1String(n)); }
    // Calls row once for each record; an empty result makes no call at all, so the caller's data
    // keep their earlier values. A return inside the callback skips only that record, because Next
    // is called here and not in the callback.
    template <typename Row> void Each(Row &&row)
    {
        q.Open();
        while (!q.Eof()) {
            row();
            q.Next();
        }
        q.Close();
    }
};

// Read anew for each row sent, and falls back to the default user when nobody is logged in, so
// callers need no check of their own.
int UserId() { return CurrentUserOrDefault().Id; }

// The station's printer of the statements: empty for the system default one.
QString StatementPrinter(const TWeightOpt *Options)
{
    // A missing options object counts the same as the setting to print to the default printer:
    // both give an empty name.
    return Options && !Options->KpoPrintToDefault ? Options->KpoPrinterName : QString();
}

// Prints a prepared statement report as the waste cards are printed.
bool RunStatementReport(TReport &Report, const TWeightOpt *Options, bool Preview, bool FullToolbar,
                        const QString &PdfFile, QString &Error)
{
    // The report must be prepared before anything else, since the PDF export takes its pages from
    // Prepared(). If the report gives no reason for a failure, a general message is used, so that
    // a false result does not come with an empty Error.
    if (!Report.PrepareReport()) {
        Error = Report.LastError().isEmpty() ? QStringLiteral("Wydruk sprawozdania nie powiódł się")
                                             : Report.LastError();
        return false;
    }
    TPrintSettings settings;
    settings.JobName = Report.Name;
    // The target is chosen in a fixed order: a PDF file name wins over Preview, and Preview wins
    // over the printer. With both a file name and Preview set, only the file is written and no
    // window appears.
    if (!PdfFile.isEmpty()) {
        if (!ExportPdf(Report.Prepared(), PdfFile, Report.Name)) {
            Error = QStringLiteral("Nie można zapisać pliku %1").arg(PdfFile);
            return false;
        }
        return true;
    }
    if (Preview) {
        // Opening the preview counts as success, whatever the user then does in it. The station's
        // printer is not put into the settings on this path; only the job name is.
        TFormReportPreview::Execute(Report, FullToolbar ? TPreviewButtons::Full : TPreviewButtons::ZoomOnly, settings);
        return true;
    }
    settings.PrinterName = StatementPrinter(Options);
    settings.Copies = 1;
    if (!PrintReport(Report, settings)) {
        Error = QStringLiteral("Wydruk sprawozdania nie powiódł się");
        return false;
    }
    return true;
}

// The template of a statement; empty with the reason in Error when it is missing.
QString StatementTemplate(const QString &Name, QString &Error)
{
    const QString path = JoinPath(PrinterTemplateFolder(), TemplateFileName(Name));
    // Checked here so that the user sees the full path that was looked for. A directory of that
    // name is refused as well, as isFile is false for it.
    if (!QFileInfo(path).isFile()) {
        Error = QStringLiteral("Brak szablonu wydruku %1").arg(path);
        return QString();
    }
    return path;
}

// Prepares one list for printing: the dataset gets its row count, and the band, if the template
// has it, is tied to the dataset by name. A template without the band is accepted, so a section
// can be left out of it. Bands of other kinds keep their own settings. DataName must equal the
// name given to BindDataset in the print method.
void SetBandRows(TReport &r, const char *Band, TUserDataset &Data, const char *DataName, int Rows)
{
    Data.SetRangeCount(Rows);
    if (TReportBand *b = r.FindBand(QLatin1String(Band))) {
        if (b->BandKind == TBandKind::MasterData || b->BandKind == TBandKind::DetailData) {
            b->Dataset = QLatin1String(DataName);
            b->Rows = Rows;
        }
    }
}

// Walks from the end to the start, so erasing never skips an item. With A, B (deleted), C: C is
// kept, B is erased and the iterator then stands on C, and the next step back reaches A. Order is
// preserved, and an empty list never enters the loop.
template <typename Item> void DropDeleted(std::vector<Item> &List)
{
    for (auto it = List.end(); it != List.begin();) {
        --it;
        if (it->Deleted)
            it = List.erase(it);
    }
}

// Looks up one company field by its template name, which must already be in lower case, because
// the comparison is case-sensitive. The known flag is needed beside the result: an empty flat
// number is a known value and prints as blank, while an unknown name must be passed on to the next
// lookup.
QString CompanyValue(const QString &n, const TLicenceItem &c, bool &known)
{
    known = true;
    if (n == QLatin1String("p_company_name")) return c.CompanyName;
    if (n == QLatin1String("p_region")) return c.Province;
    if (n == QLatin1String("p_city")) return c.City;
    if (n == QLatin1String("p_postcode")) return c.PostCode;
    if (n == QLatin1String("p_street")) return c.Street;
    if (n == QLatin1String("p_homenbr")) return c.HouseNumber;
    if (n == QLatin1String("p_loknbr")) return c.FlatNumber;
    if (n == QLatin1String("p_nip")) return c.Nip;
    if (n == QLatin1String("p_regon")) return c.Regon;
    known = false;
    return QString();
}

// Works like CompanyValue for the person's fields. It overwrites known both ways, so it may be
// called only after the company lookup has failed; otherwise it would cancel a match already
// found.
QString PersonValue(const QString &n, const TWasteElectroPerson &p, bool &known)
{
    known = true;
    if (n == QLatin1String("p_user_name1")) return p.FirstName;
    if (n == QLatin1String("p_user_name2")) return p.LastName;
    if (n == QLatin1String("p_user_tel")) return p.Phone;
    if (n == QLatin1String("p_user_fax")) return p.Fax;
    if (n == QLatin1String("p_user_email")) return p.Email;
    known = false;
    return QString();
}

// Feeds the quarterly statement to the report. The six datasets carry no data, only a row count
// and the current record number; the values come from the statement's vectors at that number. The
// host keeps a reference, so the statement must outlive it and its lists must not change while the
// report runs.
class TQuartetReportHost : public IReportHost
{
public:
    explicit TQuartetReportHost(const TWasteQuartet &S) : m_s(S) {}
    // Within this class Main is the dataset of the main lines and hides the connection function of
    // the same name.
    TUserDataset Main, BioStored, BioNotStored, Rec1, Rec2, HHolder;

    // Row counts are taken here, from the lists as they are at this moment. Deleted rows must
    // therefore be dropped before the report is prepared, or they would be printed too.
    void BeginDocument(TReport &r) override
    {
        SetBandRows(r, "MasterDataWasteMain", Main, "frxRepSprQMain", int(m_s.MainLines.size()));
        SetBandRows(r, "MasterDataWasteBioStored", BioStored, "frxRepSprQBioStored", int(m_s.BioStoredLines.size()));
        SetBandRows(r, "MasterDataWasteBioNotStored", BioNotStored, "frxRepSprQBioNotStored",
                    int(m_s.BioNotStoredLines.size()));
        SetBandRows(r, "MasterDataWasteRec_1", Rec1, "frxRepSprQRec_1", int(m_s.PaperRecLines.size()));
        SetBandRows(r, "MasterDataWasteRec_2", Rec2, "frxRepSprQRec_2", int(m_s.BuildingRecLines.size()));
        SetBandRows(r, "MasterDataWasteHouseHolder", HHolder, "frxRepSprQHHolder", int(m_s.HouseHolders.size()));
    }

    // Tries the company, then the person, then the statement's own names, and stops at the first
    // match. Lowering the name first lets a template write P_NIP or p_nip alike. For an unknown
    // name Value is left untouched and false is returned.
    bool GetValue(const QString &Name, QVariant &Value) override
    {
        const QString n = Name.toLower();
        bool known = false;
        QString v = CompanyValue(n, m_s.Company, known);
        if (!known)
            v = PersonValue(n, m_s.Person, known);
        if (!known)
            known = Own(n, v);
        if (known)
            Value = v;
        return known;
    }

private:
    const TWasteQuartet &m_s;

    // Gives null when the record number lies outside the list, as with an empty list. The callers
    // turn null into an empty text, so names used outside their band print as blank.
    static const TWasteQuartetLine *At(const std::vector<TWasteQuartetLine> &l, const TUserDataset &d)
    {
        return d.RecNo() >= 0 && d.RecNo() < int(l.size()) ? &l[size_t(d.RecNo())] : nullptr;
    }

    // Finds a name in a table of small functions and calls only the one that matches, so the
    // values of the other names are not computed. The table is rebuilt at each call, because its
    // functions refer to the row pointers worked out just above it for the current records.
    bool Own(const QString &n, QString &v) const
    {
        const TWasteQuartet &s = m_s;
        auto M = [](const TDecimal &d) { return QuartetMassText(d); };
        const TWasteQuartetLine *main = At(s.MainLines, Main), *b1 = At(s.BioStoredLines, BioStored),
                                *b2 = At(s.BioNotStoredLines, BioNotStored), *r1 = At(s.PaperRecLines, Rec1),
                                *r2 = At(s.BuildingRecLines, Rec2);
        const TWasteQuartetHouseHolder *h =
            HHolder.RecNo() >= 0 && HHolder.RecNo() < int(s.HouseHolders.size()) ? &s.HouseHolders[size_t(HHolder.RecNo())]
                                                                                 : nullptr;
        // Keys must be written in lower case, as GetValue lowers the name before it gets here; a
        // key with a capital letter would never match. For quarter 2 of 2024 the first entry gives
        // "2 kwartał 2024 roku".
        const std::vector<std::pair<const char *, std::function<QString()>>> table = {
            {"p_period", [&] { return QStringLiteral("%1 kwartał %2 roku").arg(s.Quarter).arg(s.Year); }},
            {"p_adresat", [&] { return s.Addressee; }},
            {"p_rej_nbr", [&] { return s.RegistryNumber; }},
            {"adres_1_txt", [&] { return s.Address.GetCity(); }},
            {"kod_1_txt", [&] { return main ? main->Code : QString(); }},
            {"rodzaj_1_txt", [&] { return main ? main->Name : QString(); }},
            {"masa_1_txt", [&] { return main ? M(main->MassCollected) : QString(); }},
            {"sposob_zagosp_1_txt", [&] { return main ? main->ProcessCode : QString(); }},
            {"masa_m1_txt", [&] { return M(s.UrbanCollected); }},
            {"masa_m2_txt", [&] { return M(s.UrbanLandfilled); }},
            {"masa_m3_txt", [&] { return M(s.UrbanOtherProcessed); }},
            {"masa_w1_txt", [&] { return M(s.RuralCollected); }},
            {"masa_w2_txt", [&] { return M(s.RuralLandfilled); }},
            {"masa_w3_txt", [&] { return M(s.RuralOtherProcessed); }},
            {"suma_1", [&] { return M(s.GetBioTotalMass()); }},
            {"bio_1_nazwa", [&] { return s.Address.GetCity(); }},
            {"bio_1_kod", [&] { return b1 ? b1->Code : QString(); }},
            {"bio_1_rodzaj", [&] { return b1 ? b1->Name : QString(); }},
            {"bio_1_masa", [&] { return b1 ? M(b1->MassCollected) : QString(); }},
            {"bio_2_adres", [&] { return s.Address.GetCity(); }},
            {"bio_2_kod", [&] { return b2 ? b2->Code : QString(); }},
            {"bio_2_rodzaj", [&] { return b2 ? b2->Name : QString(); }},
            {"bio_2_masa", [&] { return b2 ? M(b2->MassCollected) : QString(); }},
            {"bio_2_zagosp", [&] { return b2 ? b2->ProcessCode : QString(); }},
            {"procent_1", [&] { return QuartetLevelText(s.BioReductionLevel); }},
            {"kod_rec_1", [&] { return r1 ? r1->Code : QString(); }},
            {"rodzaj_rec_1", [&] { return r1 ? r1->Name : QString(); }},
            {"masa_rec_1_suma", [&] { return r1 ? M(r1->MassCollected) : QString(); }},
            {"masa_rec_1", [&] { return r1 ? M(r1->MassRecycled) : QString(); }},
            {"masa_pon_rec_1", [&] { return r1 ? M(r1->MassReused) : QString(); }},
            {"procent_2", [&] { return QuartetLevelText(s.PaperRecyclingLevel); }},
            {"kod_rec_2", [&] { return r2 ? r2->Code : QString(); }},
            {"rodzaj_rec_2", [&] { return r2 ? r2->Name : QString(); }},
            {"masa_rec_2_suma", [&] { return r2 ? M(r2->MassCollected) : QString(); }},
            {"masa_rec_2", [&] { return r2 ? M(r2->MassRecycled) : QString(); }},
            {"masa_pon_rec_2", [&] { return r2 ? M(r2->MassReused) : QString(); }},
            {"masa_inne_rec_2", [&] { return r2 ? M(r2->MassOtherRecovery) : QString(); }},
            {"procent_3", [&] { return QuartetLevelText(s.BuildingRecyclingLevel); }},
            {"liczba_wlascicieli", [&] { return QString::number(s.OwnerCount); }},
            {"wykaz_liczba", [&] { return QString::number(s.AttachmentPageCount); }},
            {"imie_nazwisko_txt", [&] { return h ? h->Name : QString(); }},
            {"adres_txt", [&] { return h ? h->Address : QString(); }},
            {"data_txt", [&] { return s.StatementDate.isValid() ? s.StatementDate.date().toString(FormatSettings().ShortDateFormat) : QString(); }},
        };
        for (const auto &[key, value] : table)
            if (n == QLatin1String(key)) {
                v = value();
                return true;
            }
        return false;
    }
};

// Feeds the equipment statement to the report with a single dataset, one row per group. The items
// of a group have no band of their own: GetItemsText delivers them as one text in the group's row.
// As with the quarterly host, the statement is held by reference and must outlive the host.
class TElectroReportHost : public IReportHost
{
public:
    explicit TElectroReportHost(const TWasteElectro &S) : m_s(S) {}
    TUserDataset Groups;

    void BeginDocument(TReport &r) override
    {
        SetBandRows(r, "MasterDataWasteList", Groups, "frxRepSprElektroGroup", int(m_s.Groups.size()));
    }

    bool GetValue(const QString &Name, QVariant &Value) override
    {
        const QString n = Name.toLower();
        bool known = false;
        QString v = CompanyValue(n, m_s.Company, known);
        if (!known)
            v = PersonValue(n, m_s.Person, known);
        if (!known) {
            // Assumed true for the chain below, whose last branch sets it back to false. A new
            // name therefore needs only its own branch, placed before that last one.
            known = true;
            const int row = Groups.RecNo();
            // Null when no group is current, for example when a p_i_ name stands outside the band;
            // such names are still known and print as blank.
            const TWasteElectroGroupItem *g =
                row >= 0 && row < int(m_s.Groups.size()) ? &m_s.Groups[size_t(row)] : nullptr;
            const TWasteElectroAddress &a = m_s.Address;
            if (n == QLatin1String("p_period"))
                v = QStringLiteral("za %1 półrocze %2 roku").arg(m_s.HalfYear).arg(m_s.Year);
            else if (n == QLatin1String("p_rej_nbr"))
                v = m_s.RegistryNumber;
            else if (n == QLatin1String("p_a_city"))
                v = a.City;
            else if (n == QLatin1String("p_a_postcode"))
                v = a.PostCode;
            else if (n == QLatin1String("p_a_street"))
                v = a.Street;
            else if (n == QLatin1String("p_a_homenbr"))
                v = a.HouseNumber;
            else if (n == QLatin1String("p_a_loknbr"))
                v = a.FlatNumber;
            else if (n == QLatin1String("p_i_group"))
                v = g ? g->GetDisplayText() : QString();
            else if (n == QLatin1String("p_i_items"))
                v = g ? g->GetItemsText() : QString();
            else if (n == QLatin1String("p_i_mass_1"))
                v = g ? g->GetMassHouseholdsText() : QString();
            else if (n == QLatin1String("p_i_mass_2"))
                v = g ? g->GetMassOtherText() : QString();
            else if (n == QLatin1String("p_i_mass_3"))
                v = g ? g->GetMassTransferredText() : QString();
            else
                known = false;
        }
        if (known)
            Value = v;
        return known;
    }

private:
    const TWasteElectro &m_s;
};

// Reads one item from a row of either source, the stored items or the sums from the weighings,
// which must share these column names. WithId is false for the weighings: their ID column is not
// read at all, and Id 0 makes SaveElectro send the item as a new one.
TWasteElectroItem ElectroRow(const TSelect &s, bool WithId)
{
    TWasteElectroItem k;
    k.Id = WithId ? Int(s.f("ID")) : 0;
    k.CatalogueId = Int(s.f("ID_TAB_1"));
    k.WasteId = Int(s.f("ID_ODPAD"));
    k.GroupId = Int(s.f("ID_ODPAD_PARENT"));
    k.Code = Text(s.f("KOD"));
    k.GroupCode = Text(s.f("PARENT_KOD"));
    k.GroupName = Text(s.f("PARENT_NAZWA"));
    k.GroupOrder = Int(s.f("PARENT_KOLEJNOSC"));
    k.Name = Text(s.f("NAZWA"));
    k.Order = Int(s.f("KOLEJNOSC"));
    k.MassHouseholds = Dec(s.f("MASA_GOSP"));
    k.MassOther = Dec(s.f("MASA_INNE"));
    k.MassTransferred = Dec(s.f("MASA_PRZEK"));
    return k;
}

} // namespace

// ---- quarterly statement -------------------------------------------------------

bool TModuleWaste::LoadQuartet(int Id, TWasteQuartet &S)
{
    // Emptied before the transaction starts, so nothing of an earlier statement remains, even when
    // the load fails. True means that the queries ran; a missing Id also ends that way, with no
    // header row read, so callers should check S.Id as well.
    S.Clear();
    return RunOwn(LastError, false, [&](TDbTransaction *t) {
        TSelect h(t, QStringLiteral(
                         "select ID, ID_FIRMA_LICENCJA, ROK, kwartal, nr_rej, adresat, data_spr, lba_wlascicieli, "
                         "lba_zalacznikow, miejscowosc, kod_pocztowy, ulica, nr_domu, nr_lokalu, uzytkownik_imie, "
                         "uzytkownik_nazwisko, email, telefon, fax, m203001_od, m200301_sk, m200301_in, w200301_od, "
                         "w200301_sk, w200301_in, poziom_bio, poziom_rec_pap, poziom_rec_bud from "
                         "PR_SPR_KWARTAL_SELECT(:ID_IN)"));
        h["ID_IN"].SetAsInteger(Id);
        h.Each([&] {
            S.Id = Int(h.f("ID"));
            S.CompanyId = Int(h.f("ID_FIRMA_LICENCJA"));
            S.Year = Int(h.f("ROK"));
            S.Quarter = Int(h.f("KWARTAL"));
            S.RegistryNumber = Text(h.f("NR_REJ"));
            S.Addressee = Text(h.f("ADRESAT"));
            // A null date becomes an invalid QDateTime, which the report later prints as blank.
            S.StatementDate = h.f("DATA_SPR").IsNull() ? QDateTime() : h.f("DATA_SPR").AsDateTime();
            S.OwnerCount = Int(h.f("LBA_WLASCICIELI"));
            S.AttachmentPageCount = Int(h.f("LBA_ZALACZNIKOW"));
            S.Address.City = Text(h.f("MIEJSCOWOSC"));
            S.Address.PostCode = Text(h.f("KOD_POCZTOWY"));
            S.Address.Street = Text(h.f("ULICA"));
            S.Address.HouseNumber = Text(h.f("NR_DOMU"));
            S.Address.FlatNumber = Text(h.f("NR_LOKALU"));
            S.Person.FirstName = Text(h.f("UZYTKOWNIK_IMIE"));
            S.Person.LastName = Text(h.f("UZYTKOWNIK_NAZWISKO"));
            S.Person.Email = Text(h.f("EMAIL"));
            S.Person.Phone = Text(h.f("TELEFON"));
            S.Person.Fax = Text(h.f("FAX"));
            S.UrbanCollected = Dec(h.f("M203001_OD"));
            S.UrbanLandfilled = Dec(h.f("M200301_SK"));
            S.UrbanOtherProcessed = Dec(h.f("M200301_IN"));
            S.RuralCollected = Dec(h.f("W200301_OD"));
            S.RuralLandfilled = Dec(h.f("W200301_SK"));
            S.RuralOtherProcessed = Dec(h.f("W200301_IN"));
            S.BioReductionLevel = Dec(h.f("POZIOM_BIO"));
            S.PaperRecyclingLevel = Dec(h.f("POZIOM_REC_PAP"));
            S.BuildingRecyclingLevel = Dec(h.f("POZIOM_REC_BUD"));
        });
        // Without a header there is nothing to look for, and S.Id is the key of both child
        // queries.
        if (S.Id > 0) {
            TSelect o(t, QStringLiteral("select ID, NAZWA, ADRES from PR_SPR_KWARTAL_WLASC_SELECT(:ID_KWARTAL_IN)"));
            o["ID_KWARTAL_IN"].SetAsInteger(S.Id);
            o.Each([&] {
                TWasteQuartetHouseHolder h;
                h.Id = Int(o.f("ID"));
                h.Name = Text(o.f("NAZWA"));
                h.Address = Text(o.f("ADRES"));
                S.HouseHolders.push_back(h);
            });
            // One query brings the lines of all kinds together. TYP_POZYCJI of each row then
            // decides which of the statement's lists it joins.
            TSelect l(t, QStringLiteral("select ID, ID_PRODUKT, KOD, NAZWA, id_proces_od, masa_odebr, masa_rec, "
                                        "masa_uzycie, masa_odzysk_in, proces_kod, typ_pozycji from "
                                        "PR_SPR_KWARTAL_ODPADY_SELECT(:ID_KWARTAL_IN, :TYP_IN)"));
            l["ID_KWARTAL_IN"].SetAsInteger(S.Id);
            l["TYP_IN"].SetAsInteger(0);
            l.Each([&] {
                std::vector<TWasteQuartetLine> *list = S.Lines(Int(l.f("TYP_POZYCJI")));
                // A kind that the statement has no list for is passed over, and reading goes on
                // with the next row.
                if (!list)
                    return;
                TWasteQuartetLine x;
                x.Id = Int(l.f("ID"));
                x.ProductId = Int(l.f("ID_PRODUKT"));
                x.Code = Text(l.f("KOD"));
                x.Name = Text(l.f("NAZWA"));
                x.ProcessId = Int(l.f("ID_PROCES_OD"));
                x.ProcessCode = Text(l.f("PROCES_KOD"));
                x.MassCollected = Dec(l.f("MASA_ODEBR"));
                x.MassRecycled = Dec(l.f("MASA_REC"));
                x.MassReused = Dec(l.f("MASA_UZYCIE"));
                x.MassOtherRecovery = Dec(l.f("MASA_ODZYSK_IN"));
                list->push_back(x);
            });
        }
        return true;
    });
}

int TModuleWaste::SaveQuartet(TWasteQuartet &S)
{
    // A failed save gives back the ids it handed out: a retry must not update rows
    // that the rollback never kept.
    const TWasteQuartet before = S;
    const int id = RunOwn(LastError, 0, [&](TDbTransaction *t) {
        TProc h(t, QStringLiteral("PR_SPR_KWARTAL_INSERT_UPDATE"));
        h.Number("ID", S.Id);
        h.Number("ID_FIRMA_LICENCJA", S.CompanyId);
        h.Number("ROK", S.Year);
        h.Number("KWARTAL", S.Quarter);
        h.Number("ID_USER", UserId());
        h.Number("USUNIETY", S.Deleted ? 1 : 0);
        h.Number("LBA_ZALACZNIKOW", S.AttachmentPageCount);
        h.Number("LBA_WLASCICIELI", S.OwnerCount);
        h.Text("TELEFON", S.Person.Phone, 50);
        h.Text("FAX", S.Person.Fax, 50);
        h.Text("EMAIL", S.Person.Email, 200);
        h.Text("NR_REJ", S.RegistryNumber, 50);
        h.Text("MIEJSCOWOSC", S.Address.City, 200);
        h.Text("KOD_POCZTOWY", S.Address.PostCode, 200);
        h.Text("ULICA", S.Address.Street, 200);
        h.Text("NR_DOMU", S.Address.HouseNumber, 50);
        h.Text("NR_LOKALU", S.Address.FlatNumber, 50);
        SetParamDateTime(h["DATA_SPR"], S.StatementDate);
        h.Text("ADRESAT", S.Addressee, 2000);
        h.Dec("POZIOM_BIO", S.BioReductionLevel, 2);
        h.Dec("POZIOM_REC_PAP", S.PaperRecyclingLevel, 2);
        h.Dec("POZIOM_REC_BUD", S.BuildingRecyclingLevel, 2);
        h.Dec("W200301_OD", S.RuralCollected, 3);
        h.Dec("W200301_SK", S.RuralLandfilled, 3);
        h.Dec("W200301_IN", S.RuralOtherProcessed, 3);
        h.Dec("M200301_OD", S.UrbanCollected, 3);
        h.Dec("M200301_SK", S.UrbanLandfilled, 3);
        h.Dec("M200301_IN", S.UrbanOtherProcessed, 3);
        // The header is sent before its rows, as its id goes into ID_KWARTAL of each of them. With
        // no positive id the rows are not sent at all.
        const int n = h.Run();
        S.Id = n;
        if (n <= 0)
            return n;
        TProc o(t, QStringLiteral("PR_SPR_KWARTAL_WLASC_INSERT"));
        for (TWasteQuartetHouseHolder &w : S.HouseHolders) {
            // An entry added and removed before it was ever saved has no row to mark, so it is
            // skipped. A stored one that was removed is still sent, with USUNIETY 1, and stays in
            // the list here.
            if (w.Id == 0 && w.Deleted)
                continue;
            o.Number("ID", w.Id);
            o.Number("ID_KWARTAL", n);
            o.Text("NAZWA", w.Name, 2000);
            o.Text("ADRES", w.Address, 2000);
            o.Number("ID_USER", UserId());
            o.Number("USUNIETY", w.Deleted ? 1 : 0);
            w.Id = o.Run();
        }
        TProc l(t, QStringLiteral("PR_SPR_KWARTAL_ODPADY_INSERT"));
        // Runs through the kinds by number, so their values must be consecutive and Lines must
        // give a list for each. The same number is stored as TYP_POZYCJI and used by LoadQuartet
        // to choose the list; renumbering the kinds would put stored lines into the wrong lists.
        for (int kind = TWasteQuartet::Main; kind <= TWasteQuartet::BuildingRec; ++kind)
            for (TWasteQuartetLine &x : *S.Lines(kind)) {
                if (x.Id == 0 && x.Deleted)
                    continue;
                l.Number("ID", x.Id);
                l.Number("ID_KWARTAL", n);
                l.Number("TYP_POZYCJI", kind);
                l.Number("ID_PRODUKT", x.ProductId);
                l.Text("KOD", x.Code, 50);
                l.Text("NAZWA", x.Name, 255);
                // A line without a process has an id below 1. The parameter is then cleared, not
                // sent as 0, and this must be done explicitly because the same call object may
                // have just sent another line's process.
                if (x.ProcessId < 1)
                    l["ID_PROCES_OD"].Clear();
                else
                    l.Number("ID_PROCES_OD", x.ProcessId);
                // Masses of this statement go with three decimals, the levels in the header with
                // two; the equipment statement uses one.
                l.Dec("MASA_ODEBR", x.MassCollected, 3);
                l.Dec("MASA_REC", x.MassRecycled, 3);
                l.Dec("MASA_UZYCIE", x.MassReused, 3);
                l.Dec("MASA_ODZYSK_IN", x.MassOtherRecovery, 3);
                l.Number("ID_USER", UserId());
                l.Number("USUNIETY", x.Deleted ? 1 : 0);
                x.Id = l.Run();
            }
        return n;
    });
    // Restored only when a reason was reported, that is, after a rollback. Assign brings back the
    // ids of the header and of all rows together, so S matches the database again.
    if (id <= 0 && !LastError.isEmpty())
        S.Assign(before);
    return id;
}

// Deletes by marking: the save procedure is called with just the Id, the user and USUNIETY 1. The
// returned id is not examined, so true means that the call raised no error, not that such a
// statement existed.
bool TModuleWaste::DeleteQuartet(int Id)
{
    return RunOwn(LastError, false, [&](TDbTransaction *t) {
        TProc h(t, QStringLiteral("PR_SPR_KWARTAL_INSERT_UPDATE"));
        h.Number("ID", Id);
        h.Number("USUNIETY", 1);
        h.Number("ID_USER", UserId());
        h.Run();
        return true;
    });
}

bool TModuleWaste::PrintQuartet(const TWasteQuartet &Statement, bool Preview, bool FullToolbar, const QString &PdfFile)
{
    // Printing does not go through RunOwn, so the old message has to be cleared here.
    LastError.clear();
    const QString path = StatementTemplate(QStringLiteral("spr_quartet"), LastError);
    if (path.isEmpty())
        return false;
    // Printing needs the company's data and lists without deleted rows, while the caller's
    // statement must stay as it is, with the deleted rows that the next save has to send. Both
    // changes are therefore made on the module's copy, which each print overwrites.
    m_quartetPrintCopy.Assign(Statement);
    // Company data are looked up by CompanyId at print time. Without ModuleCommonDB the copy
    // prints with the company data that came with the statement.
    if (ModuleCommonDB)
        ModuleCommonDB->LoadCompany(m_quartetPrintCopy.CompanyId, m_quartetPrintCopy.Company);
    for (int kind = TWasteQuartet::Main; kind <= TWasteQuartet::BuildingRec; ++kind)
        DropDeleted(*m_quartetPrintCopy.Lines(kind));
    DropDeleted(m_quartetPrintCopy.HouseHolders);
    TQuartetReportHost host(m_quartetPrintCopy);
    TReport report;
    report.Host = &host;
    // These names are the link between three places: the template, the bindings here and
    // SetBandRows in the host. A change in one must be made in all, or the band will not step
    // through the host's records.
    report.BindDataset(QStringLiteral("frxRepSprQMain"), &host.Main);
    report.BindDataset(QStringLiteral("frxRepSprQBioStored"), &host.BioStored);
    report.BindDataset(QStringLiteral("frxRepSprQBioNotStored"), &host.BioNotStored);
    report.BindDataset(QStringLiteral("frxRepSprQRec_1"), &host.Rec1);
    report.BindDataset(QStringLiteral("frxRepSprQRec_2"), &host.Rec2);
    report.BindDataset(QStringLiteral("frxRepSprQHHolder"), &host.HHolder);
    if (!report.LoadFromFile(path)) {
        LastError = report.LastError();
        return false;
    }
    // Also serves as the print job name and is passed to the PDF export, so it is set after the
    // template is loaded and before the report runs.
    report.Name = QString::number(m_quartetPrintCopy.Year);
    return RunStatementReport(report, m_options, Preview, FullToolbar, PdfFile, LastError);
}

// ---- electrical-equipment statement ------------------------------------------------

bool TModuleWaste::LoadElectro(int Id, TWasteElectro &S)
{
    // Expects an empty S, since nothing is cleared here and AddItem adds to the groups already
    // present. True needs both queries that ran without error and a positive S.Id.
    const bool ok = RunOwn(LastError, false, [&](TDbTransaction *t) {
        TSelect h(t, QStringLiteral("select first 1 * from PR_SPR_ELEKTRO_SELECT(:ID_IN)"));
        h["ID_IN"].SetAsInteger(Id);
        h.Each([&] {
            S.Id = Int(h.f("ID"));
            S.RegistryNumber = Text(h.f("NR_REJ"));
            S.Year = Int(h.f("ROK"));
            S.HalfYear = Int(h.f("POLROCZE"));
            S.CompanyId = Int(h.f("ID_FIRMA_LICENCJA"));
            S.Address.City = Text(h.f("MIEJSCOWOSC"));
            S.Address.PostCode = Text(h.f("KOD_POCZTOWY"));
            S.Address.Street = Text(h.f("ULICA"));
            S.Address.HouseNumber = Text(h.f("NR_DOMU"));
            S.Address.FlatNumber = Text(h.f("NR_LOKALU"));
            S.Person.FirstName = Text(h.f("UZYTKOWNIK_EDYTOWAL_IMIE"));
            S.Person.LastName = Text(h.f("UZYTKOWNIK_EDYTOWAL_NAZWISKO"));
            S.Person.Email = Text(h.f("EMAIL"));
            S.Person.Phone = Text(h.f("TELEFON"));
            S.Person.Fax = Text(h.f("FAX"));
        });
        if (S.Id > 0) {
            TSelect l(t, QStringLiteral("select * from PR_SPR_ELEKTRO_POZYCJA_SELECT(:ID_SPR_ELEKRO_IN)"));
            // The parameter name has to be spelled exactly as in the SQL text above, which writes
            // it ELEKRO.
            l["ID_SPR_ELEKRO_IN"].SetAsInteger(S.Id);
            // Rows arrive flat, each with the data of its parent group. AddItem receives them one
            // at a time and the statement keeps them in its Groups.
            l.Each([&] { S.AddItem(ElectroRow(l, true)); });
        }
        return true;
    });
    if (!ok)
        return false;
    // Done after the transaction has ended and only for a statement with an id. The print method
    // relies on this, as it does not look the company up itself.
    if (S.Id > 0 && ModuleCommonDB)
        ModuleCommonDB->LoadCompany(S.CompanyId, S.Company);
    return S.Id > 0;
}

bool TModuleWaste::SaveElectro(TWasteElectro &S)
{
    // Serves the same purpose as in SaveQuartet: after a rollback the ids handed out and the list
    // of replaced items must be as they were, so that a retry sends the same rows again.
    const TWasteElectro before = S;
    const int id = RunOwn(LastError, 0, [&](TDbTransaction *t) {
        TProc h(t, QStringLiteral("PR_SPR_ELEKRO_INSERT_UPDATE"));
        h.Number("ID", S.Id);
        h.Text("NR_REJ", S.RegistryNumber, 50);
        h.Number("ID_FIRMA_LICENCJA", S.CompanyId);
        h.Number("ROK", S.Year);
        h.Number("POLROCZE", S.HalfYear);
        h.Text("MIEJSCOWOSC", S.Address.City, 200);
        h.Text("KOD_POCZTOWY", S.Address.PostCode, 200);
        h.Text("ULICA", S.Address.Street, 200);
        h.Text("NR_DOMU", S.Address.HouseNumber, 50);
        h.Text("NR_LOKALU", S.Address.FlatNumber, 50);
        h.Text("EMAIL", S.Person.Email, 200);
        h.Text("TELEFON", S.Person.Phone, 50);
        h.Text("FAX", S.Person.Fax, 50);
        h.Number("ID_USER", UserId());
        h.Number("USUNIETY", S.Deleted ? 1 : 0);
        const int n = h.Run();
        S.Id = n;
        if (n <= 0)
            return n;
        TProc l(t, QStringLiteral("PR_SPR_ELEKTRO_POZYCJA_INSERT"));
        // Used both for the current items and for the replaced ones. The deleted flag is a
        // separate argument because it can come from the group or from the list and not just from
        // the item. The new id is written into the item at once.
        auto send = [&](TWasteElectroItem &k, bool deleted) {
            l.Number("ID", k.Id);
            l.Number("ID_SPR_ELEKTRO", n);
            l.Number("ID_TAB_1", k.CatalogueId);
            l.Number("ID_ODPAD", k.WasteId);
            l.Number("ID_ODPAD_PARENT", k.GroupId);
            l.Text("KOD", k.Code, 25);
            l.Text("NAZWA", k.Name, 1000);
            l.Text("PARENT_KOD", k.GroupCode, 25);
            l.Text("PARENT_NAZWA", k.GroupName, 1000);
            l.Dec("MASA_GOSP", k.MassHouseholds, 1);
            l.Dec("MASA_INNE", k.MassOther, 1);
            l.Dec("MASA_PRZEK", k.MassTransferred, 1);
            l.Number("ID_USER", UserId());
            l.Number("USUNIETY", deleted ? 1 : 0);
            k.Id = l.Run();
        };
        for (TWasteElectroGroupItem &g : S.Groups)
            for (TWasteElectroItem &k : g.Items)
                if (k.Id != 0 || !k.Deleted)
                    send(k, k.Deleted || g.Deleted);
        // Items taken out by LoadElectroFromWeighings are in no group any more, so this is where
        // their stored rows get marked as deleted.
        for (TWasteElectroItem &k : S.Replaced)
            if (k.Id > 0)
                send(k, true);
        return n;
    });
    // A result of zero or less means failure. With a reason in LastError the statement is put
    // back; with none, the procedure itself returned no positive id and S is left as it stands.
    if (id <= 0) {
        if (!LastError.isEmpty())
            S.Assign(before);
        return false;
    }
    // Emptied only after a successful save. Done earlier, a failed save would lose the removals,
    // and the old rows would remain beside the new ones.
    S.Replaced.clear();
    return true;
}

// Marks the header alone, by its Id, in the same way as DeleteQuartet; the items are not sent.
bool TModuleWaste::DeleteElectro(int Id)
{
    return RunOwn(LastError, false, [&](TDbTransaction *t) {
        TProc h(t, QStringLiteral("PR_SPR_ELEKRO_INSERT_UPDATE"));
        h.Number("ID", Id);
        h.Number("ID_USER", UserId());
        h.Number("USUNIETY", 1);
        h.Run();
        return true;
    });
}

bool TModuleWaste::LoadElectroFromWeighings(int Year, int HalfYear, TWasteElectro &S)
{
    // The stored kinds go once more, marked deleted, with the next save.
    for (TWasteElectroGroupItem &g : S.Groups)
        for (TWasteElectroItem &k : g.Items)
            if (k.Id > 0) {
                k.Deleted = true;
                S.Replaced.push_back(k);
            }
    S.Groups.clear();
    return RunOwn(LastError, false, [&](TDbTransaction *t) {
        // The period comes from the arguments, and S.Year and S.HalfYear are not changed here; the
        // caller has to keep them in step with the weighings it asked for.
        TSelect l(t, QStringLiteral("select * from PR_SPR_ELEKTRO_WGT_SELECT(:ROK, :POLROCZE)"));
        l["ROK"].SetAsInteger(Year);
        l["POLROCZE"].SetAsInteger(HalfYear);
        l.Each([&] { S.AddItem(ElectroRow(l, false)); });
        return true;
    });
}

void TModuleWaste::LoadUsedEquipmentCatalogue(std::vector<TUsedEquipmentEntry> &List)
{
    // There is no result value, so an empty list can mean an empty catalogue or a failed read;
    // LastError tells them apart. After a failure during reading the list may hold the entries
    // read so far.
    List.clear();
    RunOwn(LastError, false, [&](TDbTransaction *t) {
        TSelect c(t, QStringLiteral("select * from PR_ZUZYTY_SPRZET_SELECT"));
        c.Each([&] {
            TUsedEquipmentEntry e;
            e.Id = Int(c.f("ID"));
            e.Name = Text(c.f("WARTOSC"));
            e.Code = Text(c.f("KOD"));
            e.GroupCode = Text(c.f("KOD_PARENT"));
            e.GroupName = Text(c.f("NAZWA_PARENT"));
            e.WasteId = Int(c.f("ID_ODPADU"));
            e.GroupId = Int(c.f("ID_PARENT"));
            e.Order = Int(c.f("KOLEJNOSC"));
            e.GroupOrder = Int(c.f("KOLEJNOSC_PARENT"));
            List.push_back(e);
        });
        return true;
    });
}

bool TModuleWaste::PrintElectro(const TWasteElectro &Statement, bool Preview, bool FullToolbar, const QString &PdfFile)
{
    LastError.clear();
    const QString path = StatementTemplate(QStringLiteral("spr_elektro"), LastError);
    if (path.isEmpty())
        return false;
    m_electroPrintCopy.Assign(Statement);
    // Whole groups are dropped first, then the deleted items of those that remain. A group that
    // loses all its items this way still prints its row. Both steps come before the report, which
    // counts the groups when it begins.
    DropDeleted(m_electroPrintCopy.Groups);
    for (TWasteElectroGroupItem &g : m_electroPrintCopy.Groups)
        DropDeleted(g.Items);
    // The host refers to the module's copy and the report to the host, so they are created in this
    // order and the report is the first to be destroyed.
    TElectroReportHost host(m_electroPrintCopy);
    TReport report;
    report.Host = &host;
    report.BindDataset(QStringLiteral("frxRepSprElektroGroup"), &host.Groups);
    if (!report.LoadFromFile(path)) {
        LastError = report.LastError();
        return false;
    }
    // Year and half-year together, for example "2024-1", so that the two statements of one year
    // get different names.
    report.Name = QStringLiteral("%1-%2").arg(m_electroPrintCopy.Year).arg(m_electroPrintCopy.HalfYear);
    return RunStatementReport(report, m_options, Preview, FullToolbar, PdfFile, LastError);
}

// ---- statement list -----------------------------------------------------------------

void TModuleWaste::CreateStatementList()
{
    // Only prepares the lists; no query is opened here. It has to run before either list is
    // opened, because the opening code uses these objects without a null check. Each list has its
    // own transaction, so closing one does not end the transaction the other is still reading in.
    TransWasteSprList = new TDbTransaction(this);
    TransWasteSprList->SetConnection(Main());
    QWasteSprList = new TDbQuery(this);
    QWasteSprList->SetConnection(Main());
    QWasteSprList->SetTransaction(TransWasteSprList);
    QWasteSprList->SetSQL(QStringLiteral(
        "select id, id_firma_licencja, rok, polrocze, nazwa_firmy, uzytkownik, typ from PR_SPR_SELECT_LIST(:ROK_IN, :TYP_IN)"));
    TransWasteStatementList = new TDbTransaction(this);
    TransWasteStatementList->SetConnection(Main());
    QWasteStatementList = new TDbQuery(this);
    QWasteStatementList->SetConnection(Main());
    QWasteStatementList->SetTransaction(TransWasteStatementList);
    // The first argument of the procedure is fixed at 0; only the year and the kind are
    // parameters, with the same names as in the other list, so one function can open both.
    QWasteStatementList->SetSQL(QStringList{QStringLiteral("select"),
                                            QStringLiteral("id, typ, rodzaj, rok, miesiac, opis, data_dodania, id_dodal"),
                                            QStringLiteral("from"), QStringLiteral("PR_ZESTAWIENIA_SELECT(0, :ROK_IN, :TYP_IN)")}
                                    .join(QLatin1Char('\n')));
}

namespace {

// (Re)opens a list in its own long transaction with the year and kind; on a database
// error the transaction is rolled back and the reason kept.
void OpenYearKindList(TDbTransaction *t, TDbQuery *q, int Year, int Kind, QString &Error)
{
    Error.clear();
    OpenDbOperation(t, false, false, [&] {
        // A list may still be open with another year or kind. It is closed before the parameters
        // change, and Open then reads the rows for the new values.
        if (q->Active())
            q->Close();
        q->ParamByName(QStringLiteral("ROK_IN")).SetAsInteger(Year);
        q->ParamByName(QStringLiteral("TYP_IN")).SetAsInteger(Kind);
        q->Open();
        return true;
    }).Keep(Error);
}

// Closes the query before committing the transaction it reads in. Null or inactive objects are
// passed over, so it may be called twice, or before the lists were created.
void CloseList(TDbTransaction *t, TDbQuery *q)
{
    if (q && q->Active())
        q->Close();
    if (t && t->Active())
        t->Commit();
}

} // namespace

void TModuleWaste::OpenWasteStatementList(int Year, int Kind)
{
    // The list stays open on return, with its transaction, so that the rows can be browsed;
    // CloseWasteStatementList ends both. A failure shows only in LastError, as there is no result.
    OpenYearKindList(TransWasteStatementList, QWasteStatementList, Year, Kind, LastError);
}

void TModuleWaste::CloseWasteStatementList() { CloseList(TransWasteStatementList, QWasteStatementList); }

void TModuleWaste::OpenWasteSprList(int Year, int Kind)
{
    // Same rules as for the other list: reopening with a new year or kind needs no close in
    // between, and the last use must be followed by CloseWasteSprList.
    OpenYearKindList(TransWasteSprList, QWasteSprList, Year, Kind, LastError);
}

void TModuleWaste::CloseWasteSprList() { CloseList(TransWasteSprList, QWasteSprList); }

// Turns a kind number into the text shown to the user, for example 3 into "Kwartalne". Numbers
// outside 1 to 3 give an empty text and no error, so a new kind stays nameless until it is added
// here.
QString TModuleWaste::WasteSprKindText(int Typ)
{
    switch (Typ) {
    case 1: return QStringLiteral("Sprzęt elektryczny");
    case 2: return QStringLiteral("Opłaty za środowisko");
    case 3: return QStringLiteral("Kwartalne");
    default: return QString();
    }
}
