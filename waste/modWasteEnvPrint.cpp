// The printing of an environmental-fee statement: its summary page and one template
// per kind of part, each answered from a print copy of what it shows; a whole
// statement is one document of the summary followed by its live parts.
#include <QFileInfo>

#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReport.h"
#include "printouts/vykReportOutput.h"
#include "shell/vykWeightClasses.h"
#include "waste/modWaste.h"

using namespace vykreport;

namespace {

// Erases the entries flagged Deleted in place and keeps the order of the rest. It is run on a
// print copy, so the caller's part keeps its deleted lines. The row counts and line numbers of a
// print are taken from the shortened lists.
template <typename List>
void DropDeleted(List &list)
{
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto &i) { return i.Deleted; }), list.end());
}

QString Fixed(const TDecimal &v, int decimals) { return v.Format(decimals); }
QString General(const TDecimal &v) { return WasteSprGeneralText(v); }
// A cell of the fixed boiler or engine table: the number when above 0, else nothing.
QString Positive(const TDecimal &v) { return v > TDecimal() ? General(v) : QString(); }

// Indexed by EnvPrintKind: 0 summary, 1 stored, 2 gas and dust, 3 boiler, 4 transport. The same
// numbers steer the switch in GetValue and are passed by the PrintSpr methods, so a new kind has
// to be added in all of these places.
const char *const kTemplates[5] = {"spr_env_summary", "spr_stored", "spr_gasdust", "spr_boiler", "spr_transport"};

} // namespace

// The report, its row sources and the copies the report answers from.
class TModuleWaste::TEnvPrint : public IReportHost
{
public:
    // The report keeps the addresses of this object and of its row sources, so the object must
    // stay where it was built; the module holds it through a shared pointer. The names bound here
    // are the ones a template uses to reach its rows.
    explicit TEnvPrint(TModuleWaste &m) : Module(m)
    {
        Report.Host = this;
        Report.BindDataset(QStringLiteral("frxRepSprStoredDok"), &StoredDok);
        Report.BindDataset(QStringLiteral("frxRepSprStoredProd"), &StoredProd);
        Report.BindDataset(QStringLiteral("frxRepSprGasDustSource"), &GasDustSource);
        Report.BindDataset(QStringLiteral("frxRepSprGasDustDust"), &GasDustDust);
        Report.BindDataset(QStringLiteral("frxRepSprGasDustFuel"), &GasDustFuel);
    }

    // Sizes the row sources from the print copies, which therefore have to be filled and stripped
    // of deleted lines before the report is prepared.
    void BeginDocument(TReport &r) override
    {
        // The row source and the band that walks it get the same count, so that RecNo stays within
        // the list. A template without the named band is passed over, though its row source is
        // still sized.
        auto rows = [&](TUserDataset &ds, const char *band, size_t n) {
            ds.SetRangeCount(int(n));
            if (TReportBand *b = r.FindBand(QLatin1String(band), TBandKind::MasterData))
                b->Rows = int(n);
        };
        // The summary, boiler and transport kinds have no repeating rows: their cells are asked
        // for by fixed names, so nothing is sized for them.
        if (Module.EnvPrintKind == 1) {
            rows(StoredDok, "MasterDataDok", Stored.FormatDocList.size());
            rows(StoredProd, "MasterDataProd", Stored.ProdList.size());
        } else if (Module.EnvPrintKind == 2) {
            rows(GasDustSource, "MasterDataSource", DustGas.SourceList.size());
            rows(GasDustDust, "MasterDataDust", DustGas.DustList.size());
            rows(GasDustFuel, "MasterDataFuel", DustGas.FuelList.size());
        }
    }

    // Hands a template variable to the handler of the part being printed. No value from the
    // handler means the name is unknown and gives false; an empty string is a real answer and
    // prints as a blank.
    bool GetValue(const QString &Name, QVariant &Value) override
    {
        // The handlers compare against upper-case literals, so the case used in a template does
        // not matter, but a new name must be added there in capitals.
        const QString n = Name.toUpper();
        std::optional<QString> v;
        switch (Module.EnvPrintKind) {
        case 0: v = Summary(n); break;
        case 1: v = StoredValue(n); break;
        case 2: v = DustGasValue(n); break;
        case 3: v = BoilerValue(n); break;
        case 4: v = TransportValue(n); break;
        default: break;
        }
        if (!v)
            return false;
        Value = *v;
        return true;
    }

    // Answers the header fields shared by the summary, stored and gas-and-dust templates. Those
    // handlers ask it first and go on to their own names when it returns nothing. The boiler and
    // transport handlers do not use it.
    std::optional<QString> CompanyBlock(const QString &n, int year, const TLicenceItem &c) const
    {
        if (n == QLatin1String("TXTROK"))
            return QString::number(year);
        if (n == QLatin1String("TXTPODMIOTNAZWA"))
            return c.CompanyName;
        if (n == QLatin1String("TXTPODMIOTADRES1"))
            return c.GetStreetText();
        if (n == QLatin1String("TXTPODMIOTADRES2"))
            return c.GetPostCodeCity();
        if (n == QLatin1String("TXTPODMIOTREGON"))
            return c.Regon;
        if (n == QLatin1String("TXTPODMIOTTELFAX"))
            return c.GetPhoneFax();
        return std::nullopt;
    }

    // Answers from the copy of the whole statement: the shared header first, then the fees by
    // section and the total.
    std::optional<QString> Summary(const QString &n) const
    {
        if (auto c = CompanyBlock(n, Statement.Year, Statement.Company))
            return c;
        const TWasteSprEnvPayment &s = Statement;
        if (n == QLatin1String("CENA_1_TXT"))
            return s.GetDustGasFeeText();
        if (n == QLatin1String("CENA_3_TXT"))
            return s.GetBoilerFeeText();
        if (n == QLatin1String("CENA_4_TXT"))
            return s.GetEngineFeeText();
        if (n == QLatin1String("SUMA_1_TXT"))
            return s.GetAirSectionFeeText();
        if (n == QLatin1String("CENA_20_TXT"))
            return s.GetStoredFeeText();
        if (n == QLatin1String("SUMA_4_TXT"))
            return s.GetWasteSectionFeeText();
        if (n == QLatin1String("SUMA_RAZEM_1_TXT"))
            return s.GetTotalFeeText();
        // These two section sums are known to the template but have no amount here, so they are
        // answered with a blank instead of being refused.
        if (n == QLatin1String("SUMA_2_TXT") || n == QLatin1String("SUMA_3_TXT"))
            return QString();
        // The remaining fee rows of the form, without 1, 3, 4 and 20, which were answered above.
        // CENA_7_TXT gives an empty cell, while CENA_21_TXT matches nothing and is reported as
        // unknown.
        for (int i : {2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19})
            if (n == QStringLiteral("CENA_%1_TXT").arg(i))
                return QString();
        return std::nullopt;
    }

    // Answers the header, place, decision and waste fields of a stored-waste part. Decision fields
    // follow the document row source and waste fields the product one, each with its own position.
    std::optional<QString> StoredValue(const QString &n) const
    {
        const TWasteSprStored &p = Stored;
        if (auto c = CompanyBlock(n, p.Year, p.Company))
            return c;
        // Positions count from 0. They may lie outside the list, for instance when a field is
        // asked for while its band is not running or the list is empty.
        const int dr = StoredDok.RecNo(), pr = StoredProd.RecNo();
        // Default rows stand in for a position outside the list, so each field can be read without
        // a further check. They are static because the references below may be bound to them.
        static const TWasteSprStoredFormatDok noRow;
        static const TWasteSprStoredProd noProd;
        const TWasteSprStoredFormatDok &d = dr >= 0 && dr < int(p.FormatDocList.size()) ? p.FormatDocList[size_t(dr)] : noRow;
        const TWasteSprStoredProd &l = pr >= 0 && pr < int(p.ProdList.size()) ? p.ProdList[size_t(pr)] : noProd;
        // Pairs each name with a function, so a value is worked out just for the name that
        // matches. The functions capture locals by reference and must not outlive this call. The
        // ordinal is the position plus 1, so row 0 prints as 1. The mass is multiplied by one
        // thousandth: 1250 becomes 1.25, shown with three decimals.
        const std::pair<const char *, std::function<QString()>> table[] = {
            {"TXTMIEJSCEADRES", [&] { return p.PlaceAddress; }},
            {"TXTMIEJSCEGMINA", [&] { return p.PlaceCommunity; }},
            {"TXTMIEJSCEPOWIAT", [&] { return p.PlaceDistrict; }},
            {"TXTMIEJSCENAZWAADRES", [&] { return p.PlaceName + QStringLiteral(", ") + p.PlaceAddress; }},
            {"DECYZJA_1_TEXT", [&] { return d.Doc1Text; }},
            {"DECYZJA_1_DATA", [&] { return d.Doc1Period; }},
            {"DECYZJA_2_TEXT", [&] { return d.Doc2Text; }},
            {"DECYZJA_2_DATA", [&] { return d.Doc2Period; }},
            {"LP_1_TEXT", [&] { return QString::number(pr + 1); }},
            {"KOD_1_TEXT", [&] { return l.WasteCode; }},
            {"RODZAJ_1_TEXT", [&] { return l.Name; }},
            {"MASA_1_TEXT", [&] { return Fixed(l.Mass * TDecimal::FromScaled(1, 3), 3); }},
            {"STAN_1_TEXT", [&] { return l.GetHydroStateText(); }},
            {"WSPOLCZYNNIK_1_TEXT", [&] { return Fixed(l.FactorIk, 2); }},
            {"DOBY_1_TEXT", [&] { return l.GetDaysText(); }},
            {"JEDNOSTKOWA_STAWKA_1_TEXT", [&] { return Fixed(l.UnitFee, 2); }},
            {"WYSOKOSC_OPLATY_1_TEXT", [&] { return Fixed(l.GetFee(), 2); }},
            {"SUMA_1_TXT", [&] { return p.GetFeeText(); }},
            {"GMINA_1_TXT", [&] { return p.PlaceCommunity; }},
        };
        // A plain search for the exact name; the first match is evaluated and ends it.
        for (const auto &[name, value] : table)
            if (n == QLatin1String(name))
                return value();
        return std::nullopt;
    }

    // Works like StoredValue but with three independent row sources: installations, dusts and
    // fuels. Each table of the template moves its own position, and the other two do not affect
    // its cells.
    std::optional<QString> DustGasValue(const QString &n) const
    {
        const TWasteSprDustGas &p = DustGas;
        if (auto c = CompanyBlock(n, p.Year, p.Company))
            return c;
        const int sr = GasDustSource.RecNo(), dr = GasDustDust.RecNo(), fr = GasDustFuel.RecNo();
        static const TWasteSprDustGasSource noSource;
        static const TWasteSprDustGasDust noDust;
        static const TWasteSprDustGasFuel noFuel;
        // Each position is checked against its own list, as the three can differ in length;
        // outside it the default row is used.
        const auto &s = sr >= 0 && sr < int(p.SourceList.size()) ? p.SourceList[size_t(sr)] : noSource;
        const auto &d = dr >= 0 && dr < int(p.DustList.size()) ? p.DustList[size_t(dr)] : noDust;
        const auto &f = fr >= 0 && fr < int(p.FuelList.size()) ? p.FuelList[size_t(fr)] : noFuel;
        // The dust fee is given with two decimals, the other row numbers in the general form.
        // SUMA_1_TEXT, GMINA1_SUMA_1_TEXT and SUMA_ALL_1_TEXT all give the fee of the whole part,
        // and the community beside the sum is that of the first place.
        const std::pair<const char *, std::function<QString()>> table[] = {
            {"TXTMIEJSCEADRES", [&] { return p.Place1.Address; }},
            {"TXTMIEJSCEGMINA", [&] { return p.Place1.Community; }},
            {"TXTMIEJSCEPOWIAT", [&] { return p.Place1.District; }},
            {"TXTMIEJSCEADRES2", [&] { return p.Place2.Address; }},
            {"TXTMIEJSCEGMINA2", [&] { return p.Place2.Community; }},
            {"TXTMIEJSCEPOWIAT2", [&] { return p.Place2.District; }},
            {"LP1_1_TEXT", [&] { return QString::number(sr + 1); }},
            {"ADRES_1_TEXT", [&] { return s.Address; }},
            {"RODZAJ_INSTALACJI_1_TEXT", [&] { return s.InstallationKind; }},
            {"MOC_1_TEXT", [&] { return General(s.PowerMW); }},
            {"RODZAJ_URZADZENIA_1_TEXT", [&] { return s.ProtectDevice; }},
            {"DOK_1_TEXT", [&] { return s.DocText; }},
            {"DOK_DATA_1_TEXT", [&] { return s.GetPeriodText(); }},
            {"ZUZYCIE_1_TEXT", [&] { return General(s.MatUsed); }},
            {"EMISJA_INSTALACJA", [&] { return p.EmissionInstallation; }},
            {"ZRODLO_POWSTANIA", [&] { return p.SourceOrigin; }},
            {"LP2_1_TEXT", [&] { return QString::number(dr + 1); }},
            {"NAZWA_KOD_1_TEXT", [&] { return d.Material; }},
            {"SKUTECZNOSC_1_TEXT", [&] { return General(d.Efficiency); }},
            {"WSKAZNIK_EMISJI_1_TEXT", [&] { return General(d.EmissionFactor); }},
            {"WIELKOSC_EMISJI_1_TEXT", [&] { return General(d.EmissionAmount); }},
            {"JEDNOSTKOWA_STAWKA_1_TEXT", [&] { return General(d.UnitRate); }},
            {"WYSOKOSC_OPLATY_1_TEXT", [&] { return Fixed(d.GetFee(), 2); }},
            {"SUMA_1_TEXT", [&] { return p.GetFeeText(); }},
            {"LP3_1_TEXT", [&] { return QString::number(fr + 1); }},
            {"RODZAJ_PALIWA_1_TEXT", [&] { return f.FuelName; }},
            {"ZUZYCIE_PALIWA_1_TEXT", [&] { return General(f.FuelUsed); }},
            {"WARTOSC_OPALOWA_1_TEXT", [&] { return General(f.CaloricValue); }},
            {"ZAWARTOSC_POPIOLU_1_TEXT", [&] { return General(f.AshContent); }},
            {"ZAWARTOSC_SIARKI_1_TEXT", [&] { return General(f.SulfurContent); }},
            {"GMINA_1_TXT", [&] { return p.Place1.Community; }},
            {"GMINA1_SUMA_1_TEXT", [&] { return p.GetFeeText(); }},
            {"SUMA_ALL_1_TEXT", [&] { return p.GetFeeText(); }},
        };
        for (const auto &[name, value] : table)
            if (n == QLatin1String(name))
                return value();
        return std::nullopt;
    }

    // "VALUE_<n>_<letter>": the cell of the n-th line of the fixed table (the print
    // copy holds the live lines only, in their fixed order).
    static bool Cell(const QString &n, int &line, QChar &letter)
    {
        if (!n.startsWith(QLatin1String("VALUE_")))
            return false;
        const int sep = n.lastIndexOf(QLatin1Char('_'));
        // There must be at least one character for the number and exactly one after the last
        // underscore. VALUE__A fails the first test and VALUE_1_AB the second.
        if (sep <= 6 || sep != n.size() - 2)
            return false;
        bool ok = false;
        line = n.mid(6, sep - 6).toInt(&ok);
        letter = n.back();
        // Text that is not a number is refused, and so are 0 and negative numbers: callers index
        // with line - 1, which would wrap around as an unsigned value. The upper limit is left to
        // the callers, who know their list.
        return ok && line >= 1;
    }

    // Answers the community, the sum and the numbered cells of the boiler table. There is no row
    // source here: the line number comes from the variable name itself.
    std::optional<QString> BoilerValue(const QString &n) const
    {
        const TWasteSprBoiler &p = Boiler;
        if (n == QLatin1String("GMINA_1_TXT"))
            return p.Community;
        if (n == QLatin1String("SUMA_1_TXT") || n == QLatin1String("GMINA1_SUMA_1_TXT"))
            return p.GetFeeText();
        int line = 0;
        QChar letter;
        // A line past the end of the list is reported as unknown, not as a blank cell.
        if (!Cell(n, line, letter) || line > int(p.LineList.size()))
            return std::nullopt;
        const TWasteSprBoilerLine &l = p.LineList[size_t(line - 1)];
        switch (letter.unicode()) {
        // A boiler number below 1 counts as not given and leaves the cell empty. The amounts in
        // the next columns do the same for values that are not above 0.
        case 'A': return l.BoilerNbr >= 1 ? QString::number(l.BoilerNbr) : QString();
        case 'B': return Positive(l.FuelUsed);
        case 'C': return Positive(l.UnitRate);
        case 'D': return Positive(l.GetFee());
        default: return std::nullopt;
        }
    }

    // The same scheme as BoilerValue, but the transport table has no number column, so its letters
    // are shifted: A is the fuel used here and B in the boiler table.
    std::optional<QString> TransportValue(const QString &n) const
    {
        const TWasteSprTransport &p = Transport;
        if (n == QLatin1String("SUMA_1_TXT"))
            return p.GetFeeText();
        int line = 0;
        QChar letter;
        if (!Cell(n, line, letter) || line > int(p.LineList.size()))
            return std::nullopt;
        const TWasteSprTransportLine &l = p.LineList[size_t(line - 1)];
        switch (letter.unicode()) {
        case 'A': return Positive(l.FuelUsed);
        case 'B': return Positive(l.UnitRate);
        case 'C': return Positive(l.GetFee());
        default: return std::nullopt;
        }
    }

    // Read for EnvPrintKind at each request, so the kind has to be right whenever the report is
    // prepared, not just when a template is loaded.
    TModuleWaste &Module;
    // One report serves all kinds. Templates are loaded into it in turn, and the pages prepared
    // with appending add up to the whole statement.
    TReport Report;
    // Full copies, not references: a part's deleted lines are removed and its company is filled in
    // here without touching the caller's data.
    TWasteSprEnvPayment Statement;
    TWasteSprStored Stored;
    TWasteSprDustGas DustGas;
    TWasteSprBoiler Boiler;
    TWasteSprTransport Transport;
    // Their positions select the row in StoredValue and DustGasValue; they carry no data of their
    // own.
    TUserDataset StoredDok, StoredProd, GasDustSource, GasDustDust, GasDustFuel;
};

namespace {

// The kind is used as an index without a check and must be from 0 to 4.
QString TemplatePath(int kind) { return JoinPath(PrinterTemplateFolder(), TemplateFileName(QLatin1String(kTemplates[kind]))); }

} // namespace

// One part: copied into its print copy (its deleted lines left out), its template
// loaded, then appended, previewed or printed.
template <typename Part, typename Prepare>
static bool PrintPart(TModuleWaste &m, TModuleWaste::TEnvPrint &e, int kind, Part &copy, const Part &part,
                      bool Preview, bool AllowPrint, bool Append, Prepare &&prepareCopy)
{
    // Set before anything is prepared, because BeginDocument and GetValue choose the print copy by
    // it.
    m.EnvPrintKind = kind;
    const QString path = TemplatePath(kind);
    // Checked first, so a missing template leaves the print copy and the loaded report as they
    // were and gives a message with the full path.
    if (!QFileInfo(path).isFile()) {
        m.LastError = QStringLiteral("Brak szablonu wydruku %1").arg(path);
        return false;
    }
    // The order matters: Assign brings in the company id that the licence is loaded by, and the
    // deleted lines can be dropped only after it, since it would bring them back.
    copy.Assign(part);
    copy.Company = m.LoadLicence(copy.CompanyId);
    prepareCopy(copy);
    if (!e.Report.LoadFromFile(path)) {
        m.LastError = e.Report.LastError();
        return false;
    }
    // The year serves as the name of the report and of the print job.
    e.Report.Name = QString::number(part.Year);
    TPrintSettings settings;
    settings.JobName = e.Report.Name;
    // Appending comes before the other two ways: the pages join those already prepared and nothing
    // is shown or printed, whatever Preview says. PrepareEnvPaymentSpr builds its document this
    // way.
    if (Append) {
        if (!e.Report.PrepareReport(false)) {
            m.LastError = e.Report.LastError();
            return false;
        }
        return true;
    }
    // AllowPrint matters in this branch alone, where it picks the toolbar of the preview. The
    // result tells that the pages were prepared and shown, not that the user printed them.
    if (Preview) {
        if (!e.Report.PrepareReport()) {
            m.LastError = e.Report.LastError();
            return false;
        }
        TFormReportPreview::Execute(e.Report, AllowPrint ? TPreviewButtons::Full : TPreviewButtons::ZoomOnly, settings);
        return true;
    }
    // The waste-card printer, or the system's default one when the station prints there.
    const TWeightOpt *o = m.Options();
    // Without station options the name also stays empty.
    settings.PrinterName = o && !o->KpoPrintToDefault ? o->KpoPrinterName : QString();
    // Printing is tried only after the pages are prepared. When the report gives no reason of its
    // own, a general message is used, so that a failure does not come back without text.
    if (!e.Report.PrepareReport() || !PrintReport(e.Report, settings)) {
        m.LastError = e.Report.LastError().isEmpty() ? QStringLiteral("Wydruk nie powiódł się") : e.Report.LastError();
        return false;
    }
    return true;
}

// Creates the print object on first use and keeps it for later calls, which is what lets appended
// parts gather in one report. It relies on this, so it fits only inside the module's own methods.
#define VYK_ENV_PRINT() \
    if (!m_envPrint)   \
        m_envPrint = std::make_shared<TEnvPrint>(*this);

// Prints one stored-waste part. The kind 1 and the Stored copy belong together: with another pair
// the handler would answer from a copy that was not filled.
bool TModuleWaste::PrintSprStored(const TWasteSprStored &Part, bool Preview, bool AllowPrint, bool Append)
{
    LastError.clear();
    VYK_ENV_PRINT();
    return PrintPart(*this, *m_envPrint, 1, m_envPrint->Stored, Part, Preview, AllowPrint, Append,
                     [](TWasteSprStored &c) {
                         // The documents are cleaned before the print rows are built from them; in
                         // the reverse order deleted decisions could reach the FormatDocList that
                         // BeginDocument counts.
                         DropDeleted(c.DocList);
                         DropDeleted(c.ProdList);
                         c.BuildFormatDocs();
                     });
}

// Prints one gas-and-dust part. All three of its lists are cleaned, since each feeds a row source
// of its own.
bool TModuleWaste::PrintSprDustGas(const TWasteSprDustGas &Part, bool Preview, bool AllowPrint, bool Append)
{
    LastError.clear();
    VYK_ENV_PRINT();
    return PrintPart(*this, *m_envPrint, 2, m_envPrint->DustGas, Part, Preview, AllowPrint, Append,
                     [](TWasteSprDustGas &c) {
                         DropDeleted(c.SourceList);
                         DropDeleted(c.DustList);
                         DropDeleted(c.FuelList);
                     });
}

// Prints one boiler part. Dropping deleted lines also renumbers the cells: with the first of three
// lines deleted, VALUE_1_B shows the second.
bool TModuleWaste::PrintSprBoiler(const TWasteSprBoiler &Part, bool Preview, bool AllowPrint, bool Append)
{
    LastError.clear();
    VYK_ENV_PRINT();
    return PrintPart(*this, *m_envPrint, 3, m_envPrint->Boiler, Part, Preview, AllowPrint, Append,
                     [](TWasteSprBoiler &c) { DropDeleted(c.LineList); });
}

// Prints one transport part; its cells are numbered over the live lines in the same way as the
// boiler ones.
bool TModuleWaste::PrintSprTransport(const TWasteSprTransport &Part, bool Preview, bool AllowPrint, bool Append)
{
    LastError.clear();
    VYK_ENV_PRINT();
    return PrintPart(*this, *m_envPrint, 4, m_envPrint->Transport, Part, Preview, AllowPrint, Append,
                     [](TWasteSprTransport &c) { DropDeleted(c.LineList); });
}

// Builds the whole statement as one document. A part that fails does not stop the others: its
// message is collected, and the result is false while Pages still holds what could be prepared.
bool TModuleWaste::PrepareEnvPaymentSpr(const TWasteSprEnvPayment &Statement, TPreparedReport &Pages)
{
    VYK_ENV_PRINT();
    TEnvPrint &e = *m_envPrint;
    // The report is shared with the single-part prints, so pages left from an earlier call would
    // otherwise open this document.
    e.Report.Clear();
    QStringList missing;
    EnvPrintKind = 0;
    const QString summary = TemplatePath(0);
    if (QFileInfo(summary).isFile()) {
        e.Statement.Assign(Statement);
        e.Statement.Company = LoadLicence(Statement.CompanyId);
        if (e.Report.LoadFromFile(summary)) {
            e.Report.Name = QString::number(Statement.Year);
            // False adds to the pages instead of starting anew, as for the parts that follow.
            e.Report.PrepareReport(false);
        } else {
            missing << e.Report.LastError();
        }
    } else {
        missing << QStringLiteral("Brak szablonu wydruku %1").arg(summary);
    }
    // Has to run right after each print, because the next one clears LastError. Equal messages are
    // kept once: two stored parts lacking the same template give a single line.
    auto append = [&](bool ok) {
        if (!ok && !missing.contains(LastError))
            missing << LastError;
    };
    // The order of these four loops is the order of the pages: stored waste, gas and dust,
    // boilers, transport. The last argument asks for appending.
    for (const TWasteSprStored &p : Statement.StoredList)
        if (!p.Deleted)
            append(PrintSprStored(p, false, false, true));
    for (const TWasteSprDustGas &p : Statement.DustGasList)
        if (!p.Deleted)
            append(PrintSprDustGas(p, false, false, true));
    for (const TWasteSprBoiler &p : Statement.BoilerList)
        if (!p.Deleted)
            append(PrintSprBoiler(p, false, false, true));
    for (const TWasteSprTransport &p : Statement.TransportList)
        if (!p.Deleted)
            append(PrintSprTransport(p, false, false, true));
    // Taken after the last part, when the report holds the full set of pages.
    Pages = e.Report.Prepared();
    Pages.Name = QString::number(Statement.Year);
    // Replaces whatever the last part left in LastError; with nothing missing it becomes empty.
    LastError = missing.join(QLatin1Char('\n'));
    return missing.isEmpty();
}

// Shows the statement in a preview even when some parts are missing, and returns false with the
// reasons in that case. With no pages at all no window is opened.
bool TModuleWaste::PrintEnvPaymentSpr(const TWasteSprEnvPayment &Statement, bool AllowPrint)
{
    TPreparedReport pages;
    const bool complete = PrepareEnvPaymentSpr(Statement, pages);
    // Kept aside and put back at the end, so that the caller gets the reasons from the preparation
    // whatever happens during the preview.
    const QString reason = LastError;
    // The pointer is set by now, because PrepareEnvPaymentSpr creates the object. The preview
    // opens on its report, which still holds the prepared pages.
    TEnvPrint &e = *m_envPrint;
    if (!e.Report.Prepared().Pages.empty()) {
        TPrintSettings settings;
        settings.JobName = QString::number(Statement.Year);
        TFormReportPreview::Execute(e.Report, AllowPrint ? TPreviewButtons::Full : TPreviewButtons::ZoomOnly,
                                    settings);
    }
    LastError = reason;
    return complete;
}
