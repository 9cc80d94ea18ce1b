/*
 * Builds the report of a wagon set or of one weighing, and previews it, prints it or writes it as
 * a PDF. Print has ModuleComposition fill Ticket, loads the template for the kind and makes the
 * manager the report's host; GetValue then answers the template's names from Ticket, the row
 * counter Weighings and the station options. One shared instance holds this state, so Options must
 * be set before Print. The Last... fields and Ticket describe the latest run, and FailureText is
 * to be read before the next one.
 */
#include "stock/wagonsets/cManagerCompositionReceipt.h"

#include <QFile>
#include <QFileInfo>

#include "core/vykConfig.h"
#include "core/vykDb.h"
#include "core/vykDbFields.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/decimal/Decimal.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReportPaint.h"
#include "printouts/vykReportOutput.h"
#include "shell/vykWeightClasses.h"
#include "stock/wagonsets/modComposition.h"
#include "weighing/sidewin/SideCommon.h"

using namespace vykreport;

namespace {

// Owned here: made on the first GetInstance and freed by ReleaseInstance.
TManagerCompositionReceipt *g_instance = nullptr;

using vykdb::Dec;
using vykdb::Int;
using vykdb::Moment;
using vykdb::Real;
using vykdb::Text;

// A number whose NULL (or absence) means something else than 0.
int integer(const TDbDataSet &d, const QString &name, int missing)
{
    // Zero is a real value in some columns: a LOKOM_POZ of 0 has a position text of its own, so a
    // NULL there has to become a number that has none.
    return vykdb::IsNull(d, name) ? missing : Int(d, name);
}

QString shortText(const QDateTime &d)
{
    return d.isValid() ? DateTimeToShortText(QDateTimeToDelphi(d)) : QString();
}

// The table number n counts from 1 while the array counts from 0. Missing options, a number out of
// range or an empty slot all give an empty name.
QString tableName(const TWeightOpt *o, int n)
{
    const TCnfTable *t = o && n >= 1 && n <= TWeightOpt::DictionaryTableCount ? o->DictionaryTables[size_t(n - 1)].get()
                                                                               : nullptr;
    return t ? t->Name : QString();
}

} // namespace

// ---------------------------------------------------------------------------

TReceiptCompTrainItem TReceiptCompTrainItem::FromRow(const TDbDataSet &r)
{
    // Copies one database row into the item, column by column. The item keeps no link to the data
    // set, so it stays valid when the data set moves on.
    TReceiptCompTrainItem i;
    i.ID_WAZENIA = Int(r, QStringLiteral("ID_WAZENIA"));
    i.NR_WAZENIA = Text(r, QStringLiteral("NR_WAZENIA"));
    i.NR_REJ = Text(r, QStringLiteral("NR_REJ"));
    // A missing kind counts as 1, so Gross and Tare then use WAZENIE_1 and TARA instead of
    // comparing two weighings.
    i.RODZ_WAZENIA = integer(r, QStringLiteral("RODZ_WAZENIA"), 1);
    i.DATA_WJAZD = Moment(r, QStringLiteral("DATA_WJAZD"));
    i.DATA_WYJAZD = Moment(r, QStringLiteral("DATA_WYJAZD"));
    // Trimmed here because the F_005_VALUE sum later parses this text as a number.
    i.I1_WARTOSC = Text(r, QStringLiteral("I1_WARTOSC")).trimmed();
    i.WAZENIE_1 = Dec(r, QStringLiteral("WAZENIE_1"));
    i.WAZENIE_2 = Dec(r, QStringLiteral("WAZENIE_2"));
    i.TARA = Dec(r, QStringLiteral("TARA"));
    i.NETTO = Dec(r, QStringLiteral("NETTO"));
    i.MASA_DEKLAROWANA = Dec(r, QStringLiteral("MASA_DEKLAROWANA"));
    i.TAB_1_WARTOSC = Text(r, QStringLiteral("TAB_1_WARTOSC"));
    i.TAB_1_KOD = Text(r, QStringLiteral("TAB_1_KOD"));
    i.TAB_2_WARTOSC = Text(r, QStringLiteral("TAB_2_WARTOSC"));
    i.KLIENT_WARTOSC = Text(r, QStringLiteral("KLIENT_WARTOSC"));
    i.KLIENT_ADRES = Text(r, QStringLiteral("KLIENT_ADRES"));
    i.KLIENT_POCZTA = Text(r, QStringLiteral("KLIENT_POCZTA"));
    i.KLIENT_NIP = Text(r, QStringLiteral("KLIENT_NIP"));
    i.SKLAD_NAZWA = Text(r, QStringLiteral("SKLAD_NAZWA"));
    i.OPIS_SKLADU = Text(r, QStringLiteral("OPIS_SKLADU"));
    i.NR_RAPORTU = Text(r, QStringLiteral("NR_RAPORTU"));
    i.NAZWA_WAGI = Text(r, QStringLiteral("NAZWA_WAGI"));
    i.lic_id_firma = Int(r, QStringLiteral("LIC_ID_FIRMA"));
    i.lic_nazwa_firmy = Text(r, QStringLiteral("LIC_NAZWA_FIRMY"));
    i.lic_adres = Text(r, QStringLiteral("LIC_ADRES"));
    i.lic_kod_pocztowy = Text(r, QStringLiteral("LIC_KOD_POCZTOWY"));
    i.lic_tel = Text(r, QStringLiteral("LIC_TEL"));
    i.lic_fax = Text(r, QStringLiteral("LIC_FAX"));
    i.lic_nip = Text(r, QStringLiteral("LIC_NIP"));
    // LIC_LINIA_1 to LIC_LINIA_5 land in indexes 0 to 4; VariableValue takes the same step back
    // when it serves P_001_VALUE to P_005_VALUE.
    for (int n = 0; n < 5; ++n)
        i.lic_linia[n] = Text(r, QStringLiteral("LIC_LINIA_%1").arg(n + 1));
    i.lic_wydruk_wlaczony = Int(r, QStringLiteral("LIC_WYDRUK_WLACZONY")) >= 1;
    // Both defaults, -1 and -2, lie outside the positions 0 and 1 that have a text, so an unknown
    // position prints as blank.
    i.LOKOM_POZ = integer(r, QStringLiteral("LOKOM_POZ"), -1);
    i.LOKOM_POZ_2 = integer(r, QStringLiteral("LOKOM_POZ_2"), -2);
    i.PREDKOSC = Dec(r, QStringLiteral("PREDKOSC"));
    i.PREDKOSC_2 = Dec(r, QStringLiteral("PREDKOSC_2"));
    i.UZYTKOWNIK = Text(r, QStringLiteral("UZYTKOWNIK"));
    i.UZYTKOWNIK_2 = Text(r, QStringLiteral("UZYTKOWNIK_2"));
    return i;
}

TDecimal TReceiptCompTrainItem::Gross() const
{
    // With kind 2 the order of the two weighings does not matter: 20000 and then 80000 kg gives
    // gross 80000 and tare 20000, and so does 80000 followed by 20000. Other kinds have one
    // weighing, which is the gross, and Tare takes the stored TARA.
    return RODZ_WAZENIA == 2 ? std::max(WAZENIE_1, WAZENIE_2) : WAZENIE_1;
}

TDecimal TReceiptCompTrainItem::Tare() const
{
    return RODZ_WAZENIA == 2 ? std::min(WAZENIE_1, WAZENIE_2) : TARA;
}

QString TReceiptCompTrainItem::DateText() const
{
    // Two weighings give two lines in one cell, entry above exit. An invalid moment leaves its
    // line empty but keeps the line break, so the other date stays in its place.
    if (RODZ_WAZENIA == 2)
        return shortText(DATA_WJAZD) + QLatin1Char('\n') + shortText(DATA_WYJAZD);
    return shortText(DATA_WJAZD);
}

QString TReceiptCompTrainItem::ProductWithCode() const
{
    // The code goes in front only when it holds more than blanks, so a product without one does
    // not start with a stray comma.
    return TAB_1_KOD.trimmed().isEmpty() ? TAB_1_WARTOSC : TAB_1_KOD + QStringLiteral(", ") + TAB_1_WARTOSC;
}

QString TReceiptCompTrainItem::CustomerAddressLine() const
{
    return KLIENT_POCZTA.trimmed().isEmpty() ? KLIENT_ADRES : KLIENT_ADRES + QStringLiteral(", ") + KLIENT_POCZTA;
}

QString TReceiptCompTrainItem::CustomerNipLine() const
{
    const QString nip = KLIENT_NIP.trimmed();
    return nip.isEmpty() ? QString() : strtxtNIP + QLatin1Char(' ') + nip;
}

QString TReceiptCompTrainItem::EnterprisePhoneLine() const
{
    // Trimming drops the joining space when either number is missing.
    return (lic_tel + QLatin1Char(' ') + lic_fax).trimmed();
}

// ---------------------------------------------------------------------------

TManagerCompositionReceipt *TManagerCompositionReceipt::GetInstance()
{
    if (!g_instance)
        g_instance = new TManagerCompositionReceipt;
    return g_instance;
}

void TManagerCompositionReceipt::ReleaseInstance()
{
    // Pointers taken from GetInstance earlier are dead after this. Clearing the variable lets the
    // next GetInstance make a new manager, with its Options to be set again.
    delete g_instance;
    g_instance = nullptr;
}

QString TManagerCompositionReceipt::FailureText() const
{
    // The rows are tested first because Print clears Ticket at its start but leaves LastTemplate
    // from an earlier run until new rows are loaded. Testing the template first could blame a file
    // the latest run never reached.
    if (Ticket.Rows.empty())
        return strtxtNoRepDataToDisplay;
    // The file is looked up again now, so the message names the template only if it is still
    // missing. What remains is a failure to load, prepare or export the report.
    if (!LastTemplate.isEmpty() && !QFileInfo(LastTemplate).isFile())
        return FormatText(strtxtInvoicePrint_003, {LastTemplate});
    return strtxtInvoicePrint_004;
}

bool PreviewCompositionReport(TWeightOpt *Options, int Kind, int SetId, int WeighingId)
{
    // One of the two ids is enough; with neither there is nothing to look up, and the user gets no
    // message.
    if (SetId <= 0 && WeighingId <= 0)
        return false;
    TManagerCompositionReceipt *r = TManagerCompositionReceipt::GetInstance();
    // A null Options keeps the ones the shared manager already has.
    if (Options)
        r->Options = Options;
    if (r->Print(Kind, SetId, WeighingId, 1, false, true, false))
        return true;
    sidewin::Warn(r->FailureText());
    return false;
}

QString CompositionPdfFileName(const QDateTime &At)
{
    // The time uses underscores because Windows does not allow colons in file names.
    return QStringLiteral("comp ") + At.toString(QStringLiteral("yyyy-MM-dd HH_mm_ss")) + QStringLiteral(".pdf");
}

bool TManagerCompositionReceipt::Print(int Kind, int SetId, int WeighingId, int Copies, bool Direct, bool DoPrint,
                                       bool Pdf)
{
    // Kind 100 reads the same data as kind 0 and differs only in its template. From here on
    // Ticket.Kind holds 0 for both, so VariableValue cannot tell them apart.
    const int queryKind = Kind == 100 ? 0 : Kind;
    const QString base = Kind == 100 ? QStringLiteral("comp_train_graphic_nd") : QStringLiteral("comp_train_graphic_def");
    // The results of the previous run are cleared before the first return, so a caller that reads
    // them after a failure does not see an older file or copy count.
    LastPdfFile.clear();
    LastWasPreview = false;
    LastCopies = 0;
    Ticket.Clear();
    if (!Options || (!DoPrint && !Pdf) || !ModuleComposition)
        return false;
    // Zero rows and a negative result both end the run here, before LastTemplate changes.
    if (ModuleComposition->LoadReportData(queryKind, SetId, WeighingId, Ticket) <= 0)
        return false;
    // VariableValue and kindText choose by this number, so it has to be set before the report is
    // prepared.
    Ticket.Kind = queryKind;
    // The path is stored before the file is tested, so FailureText can name the template that was
    // not found.
    const QString path = JoinPath(PrinterTemplateFolder(), TemplateFileName(base));
    LastTemplate = path;
    if (!QFileInfo(path).isFile())
        return false;
    Report.Clear();
    if (!Report.LoadFromFile(path))
        return false;
    // Host and data set are bound after the template is loaded and before PrepareReport, which
    // needs both to fill in the values and repeat the row band.
    Report.Host = this;
    Report.BindDataset(QStringLiteral("Weighings"), &Weighings);
    bool ok = true;
    if (DoPrint) {
        TPrintSettings s;
        // A positive argument wins, then the station's setting, and never less than one: Copies 0
        // with a PrintOutCopy of 0 still prints one.
        s.Copies = Copies > 0 ? Copies : std::max(1, Options->PrintOutCopy);
        s.PrinterName = Options->PrintToDefault ? QString() : Options->PrinterName;
        s.JobName = Report.Name;
        if (Direct) {
            // Set for direct printing alone, so LastCopies stays 0 after a preview.
            LastCopies = s.Copies;
            ok = Report.PrepareReport() && PrintReport(Report, s);
        } else {
            LastWasPreview = true;
            if (Report.PrepareReport()) {
                // The preview opens with one copy, whatever was asked for or set in the options.
                s.Copies = 1;
                TFormReportPreview::Execute(Report, TPreviewButtons::Full, s);
            } else {
                ok = false;
            }
        }
    }
    // Without a PDF the outcome of the printing is the result. With one, the steps below run even
    // if the printing failed.
    if (!Pdf)
        return ok;
    const QString folder = Options->PdfFolder.trimmed();
    // The result is false here even when the printing went well, because the PDF that was asked
    // for could not be written.
    if (folder.isEmpty())
        return false;
    ForceFolder(folder);
    const QString file = JoinPath(folder, CompositionPdfFileName(QDateTime::currentDateTime()));
    // The name is exact to the second, so a second export within the same second finds the first
    // file and replaces it.
    if (QFileInfo::exists(file))
        QFile::remove(file);
    // Prepared again for the export, since a run without printing has not prepared the report yet.
    if (!Report.PrepareReport() || !ExportPdf(Report.Prepared(), file, Report.Name))
        return false;
    LastPdfFile = file;
    // Printing still counts: a failed print followed by a written PDF returns false, though
    // LastPdfFile names the new file.
    return ok;
}

void TManagerCompositionReceipt::BeginDocument(TReport &r)
{
    if (!Options)
        return;
    // A template without this page keeps its own paper, and likewise the band and the picture
    // below are optional.
    if (TReportPage *p = r.FindPage(QStringLiteral("PageMain"))) {
        const bool turned = Options->Degree90 && TicketPrintSettings.IsGraphicMode;
        // Turning swaps width and height: 210 by 297 becomes 297 by 210, and the smaller sheet
        // goes from 148 by 210 to 210 by 148.
        if (Options->PaperSizeOut != 0)
            turned ? p->SetPaper(256, 297, 210, true) : p->SetPaper(9, 210, 297, false);
        else
            turned ? p->SetPaper(256, 210, 148, false) : p->SetPaper(11, 148, 210, true);
    }
    if (TReportBand *b = r.FindBand(QStringLiteral("MasterDataWeighings"))) {
        b->Dataset = QStringLiteral("Weighings");
        // The band's row count and the range of Weighings must both match Ticket.Rows, because
        // current() uses the record number as an index into those rows.
        b->Rows = int(Ticket.Rows.size());
    }
    Weighings.SetRangeCount(int(Ticket.Rows.size()));
    // The logo belongs to the company of the first row: a lic_id_firma of 3 reads the key
    // PathToLogoFile3. With no rows, or no file at that path, the template's own picture stays.
    if (Options->TicketWithLogo && Options->Config() && first())
        if (TReportItem *pic = r.FindItem(QStringLiteral("P_LOGO"), TObjectKind::Picture)) {
            const QString logo = Options->Config()->ReadString(
                QStringLiteral("Logo"), QStringLiteral("PathToLogoFile%1").arg(first()->lic_id_firma), QString());
            if (QFileInfo(logo).isFile())
                pic->Picture.load(logo);
        }
}

bool TManagerCompositionReceipt::GetValue(const QString &Name, QVariant &Value)
{
    // Each name counts as known; one that VariableValue does not recognise prints as empty text.
    Value = VariableValue(Name);
    return true;
}

const TReceiptCompTrainItem *TManagerCompositionReceipt::first() const
{
    return Ticket.Rows.empty() ? nullptr : Ticket.Rows.front().get();
}

const TReceiptCompTrainItem *TManagerCompositionReceipt::current() const
{
    // Outside the row range this falls back to the first row, so names such as NR_RAPORTU also
    // have a value in bands that are not repeated. It is null only when there are no rows.
    const int row = Weighings.RecNo();
    return row >= 0 && row < int(Ticket.Rows.size()) ? Ticket.Rows[size_t(row)].get() : first();
}

QString TManagerCompositionReceipt::mass(const TDecimal &kg) const
{
    // Display units start here: the figures reach this point in kilograms, and without options
    // they are shown as plain kilograms.
    return Options ? Options->FormatMass(-1, kg) : kg.Normalized().ToString();
}

QString TManagerCompositionReceipt::kindText() const
{
    switch (Ticket.Kind) {
    case 1:
        return strtxtManagerCompositionReceipt_18;
    case 2:
        return strtxtManagerCompositionReceipt_17;
    case 3:
        return strtxtManagerCompositionReceipt_19;
    case 23:
        return strtxtManagerCompositionReceipt_21;
    default:
        return strtxtManagerCompositionReceipt_20;
    }
}

QVariant TManagerCompositionReceipt::VariableValue(const QString &Name) const
{
    // Names are compared in capitals, so the template may write them in either case. The tests run
    // from top to bottom and the first match returns, so a broad test must not come before a
    // narrower one it would swallow.
    const QString n = Name.toUpper();
    const TReceiptCompTrainItem *f = first();
    const TReceiptCompTrainItem *c = current();
    const int kind = Ticket.Kind;
    // Kinds 1 and 2 cover one pass of the wagons each. Their reports leave blank the columns that
    // belong to the other pass: tare, net and deviation with kind 1, gross with kind 2.
    const bool k1 = kind == 1, k2 = kind == 2, k12 = k1 || k2;
    const QString unit = Options ? Options->GetMassUnitName() : QString();
    auto withUnit = [&unit](const QString &t) { return t + QLatin1Char('\n') + unit; };
    // Adds exact decimals over all rows, whatever row is current, and gives zero for an empty
    // ticket. The sum is formatted once at the end, so rounding for display does not build up.
    auto sum = [this](auto of) {
        TDecimal s;
        for (const auto &r : Ticket.Rows)
            s += of(*r);
        return s;
    };
    auto position = [](int p) {
        return p == 0 ? strtxtFormTrainDynamicWgt_01 : p == 1 ? strtxtFormTrainDynamicWgt_02 : QString();
    };

    if (n == QLatin1String("C_001_TEXT"))
        return strtxtManagerCompositionReceipt_22;
    if (n == QLatin1String("C_002_VALUE"))
        return strtxtManagerCompositionReceipt_23 + QLatin1Char(' ') + QDate::currentDate().toString(FormatSettings().ShortDateFormat);
    if (n == QLatin1String("C_003_TEXT"))
        return strtxtManagerCompositionReceipt_24;
    if (n == QLatin1String("C_003_VALUE") || n == QLatin1String("P_009_VALUE"))
        return f ? f->SKLAD_NAZWA : QString();
    if (n == QLatin1String("C_004_TEXT"))
        return strtxtManagerCompositionReceipt_25;
    if (n == QLatin1String("C_004_VALUE")) {
        if (!f)
            return QString();
        // Kind 1 shows when the first row's wagon came in, the other kinds when it went out.
        // C_006_VALUE picks the position in the same way.
        const QDateTime d = k1 ? f->DATA_WJAZD : f->DATA_WYJAZD;
        return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
    }
    if (n == QLatin1String("C_005_TEXT"))
        return strtxtManagerCompositionReceipt_26;
    if (n == QLatin1String("C_005_VALUE") || n == QLatin1String("P_013_VALUE"))
        return QString::number(Ticket.Rows.size());
    if (n == QLatin1String("C_006_TEXT"))
        return strtxtManagerCompositionReceipt_27;
    if (n == QLatin1String("C_006_VALUE"))
        return f ? position(k1 ? f->LOKOM_POZ : f->LOKOM_POZ_2) : QString();
    if (n == QLatin1String("C_007_TEXT"))
        return k1 ? strtxtManagerCompositionReceipt_34
                  : k2 ? strtxtManagerCompositionReceipt_35 : strtxtManagerCompositionReceipt_28;
    if (n.startsWith(QLatin1String("P_00")) && n.endsWith(QLatin1String("_VALUE")) && n.size() == 11) {
        const int line = n.mid(4, 1).toInt();
        if (line >= 1 && line <= 5) {
            if (!f)
                return QString();
            // When the licence has its own print lines switched on, they replace all five lines
            // together, even those that are empty; the two sources are not mixed.
            if (f->lic_wydruk_wlaczony)
                return f->lic_linia[line - 1];
            const QString plain[] = {f->lic_nazwa_firmy, f->lic_adres, f->lic_kod_pocztowy, f->EnterprisePhoneLine(),
                                     f->lic_nip};
            return plain[line - 1];
        }
    }
    if (n == QLatin1String("P_006_TEXT"))
        return strtxtManagerCompositionReceipt_11;
    if (n == QLatin1String("NR_RAPORTU"))
        return c ? c->NR_RAPORTU : QString();
    if (n == QLatin1String("NAZWA_WAGI"))
        return c ? c->NAZWA_WAGI : QString();
    if (n == QLatin1String("OPIS_SKLADU"))
        return c ? c->OPIS_SKLADU : QString();
    if (n == QLatin1String("P_008_TEXT"))
        return strtxtManagerCompositionReceipt_16;
    if (n == QLatin1String("P_008_VALUE"))
        return kindText();
    if (n == QLatin1String("P_009_TEXT"))
        return strtxtManagerCompositionReceipt_12;
    if (n == QLatin1String("P_013_TEXT"))
        return strtxtManagerCompositionReceipt_13;
    if (n == QLatin1String("P_010_TEXT") || n == QLatin1String("H_021_TEXT"))
        return tableName(Options, 1);
    if (n == QLatin1String("P_010_VALUE"))
        return f ? (Options && Options->WithProductCode ? f->ProductWithCode() : f->TAB_1_WARTOSC) : QString();
    if (n == QLatin1String("P_011_TEXT") || n == QLatin1String("H_030_TEXT"))
        return Options && Options->CustomerTable ? Options->CustomerTable->Name : QString();
    if (n == QLatin1String("P_011_VALUE"))
        return f ? f->KLIENT_WARTOSC : QString();
    if (n == QLatin1String("P_012_VALUE")) {
        if (!f || !Options)
            return QString();
        QString t = Options->WithCustAddress ? f->CustomerAddressLine() : QString();
        // The tax number follows the address after a gap, or stands alone when the address is
        // switched off or blank, so the line does not begin with spaces.
        if (Options->WithCustNip && !f->KLIENT_NIP.trimmed().isEmpty())
            t = t.trimmed().isEmpty() ? f->CustomerNipLine() : t + QStringLiteral("     ") + f->CustomerNipLine();
        return t;
    }
    static const QString *heads[] = {&strtxtManagerCompositionReceipt_01, &strtxtManagerCompositionReceipt_02,
                                     &strtxtManagerCompositionReceipt_03, &strtxtManagerCompositionReceipt_04};
    // The number is padded to three digits, so 1 gives H_001_TEXT and takes heads[0].
    for (int h = 1; h <= 4; ++h)
        if (n == QStringLiteral("H_%1_TEXT").arg(h, 3, 10, QLatin1Char('0')))
            return *heads[h - 1];
    static const QString *massHeads[] = {&strtxtManagerCompositionReceipt_05, &strtxtManagerCompositionReceipt_06,
                                         &strtxtManagerCompositionReceipt_07, &strtxtManagerCompositionReceipt_08,
                                         &strtxtManagerCompositionReceipt_09, &strtxtManagerCompositionReceipt_10};
    // These headings carry the mass unit on a second line: 5 gives H_005_TEXT with massHeads[0].
    // The unit is the one mass() formats in, so heading and figures agree.
    for (int h = 5; h <= 10; ++h)
        if (n == QStringLiteral("H_%1_TEXT").arg(h, 3, 10, QLatin1Char('0')))
            return withUnit(*massHeads[h - 5]);
    if (n == QLatin1String("H_022_TEXT")) {
        const TCnfTable *t = Options ? Options->DictionaryTables[1].get() : nullptr;
        // A table that is switched off leaves its heading blank.
        return t && t->Active ? t->Name : QString();
    }
    if (n == QLatin1String("H_023_TEXT"))
        return QStringLiteral("km/h");
    static const QString *passHeads[] = {&strtxtManagerCompositionReceipt_29, &strtxtManagerCompositionReceipt_30,
                                         &strtxtManagerCompositionReceipt_31, &strtxtManagerCompositionReceipt_32};
    for (int h = 24; h <= 27; ++h)
        if (n == QStringLiteral("H_%1_TEXT").arg(h, 3, 10, QLatin1Char('0')))
            return withUnit(*passHeads[h - 24]);
    if (n == QLatin1String("H_028_TEXT")) {
        const TCnfTable *t = Options ? Options->InfoFields[0].get() : nullptr;
        return t && t->Active ? t->Name : QString();
    }
    // Row values.
    if (n == QLatin1String("H_001_VALUE"))
        return QString::number(Weighings.RecNo() + 1);
    // From here on the H_ values read c without a test of their own. This line must stay above
    // them, and the row number above it needs no row.
    if (!c && n.startsWith(QLatin1String("H_")))
        return QString();
    if (n == QLatin1String("H_002_VALUE"))
        return c->NR_WAZENIA;
    if (n == QLatin1String("H_003_VALUE"))
        return c->NR_REJ;
    if (n == QLatin1String("H_004_VALUE"))
        return c->DateText();
    if (n == QLatin1String("H_005_VALUE"))
        return c->I1_WARTOSC;
    if (n == QLatin1String("H_006_VALUE"))
        return k2 ? QString() : mass(c->Gross());
    if (n == QLatin1String("H_007_VALUE"))
        return k1 ? QString() : mass(c->Tare());
    if (n == QLatin1String("H_008_VALUE"))
        return k1 ? QString() : mass(c->NETTO);
    if (n == QLatin1String("H_009_VALUE"))
        return mass(c->MASA_DEKLAROWANA);
    if (n == QLatin1String("H_010_VALUE"))
        return k1 ? QString() : mass(c->Deviation());
    if (n == QLatin1String("H_021_VALUE"))
        return c->TAB_1_WARTOSC;
    if (n == QLatin1String("H_022_VALUE"))
        return c->TAB_2_WARTOSC;
    if (n == QLatin1String("H_030_VALUE"))
        return c->KLIENT_WARTOSC;
    // The speed comes from the pass the report covers, the first for kind 1 and otherwise the
    // second, with two decimals.
    if (n == QLatin1String("H_023_VALUE"))
        return (k1 ? c->PREDKOSC : c->PREDKOSC_2).Format(2);
    if (n == QLatin1String("H_024_VALUE"))
        return k2 ? QString() : mass(c->WAZENIE_1);
    if (n == QLatin1String("H_025_VALUE"))
        return k1 ? QString() : (c->RODZ_WAZENIA == 2 ? mass(c->WAZENIE_2) : QString());
    if (n == QLatin1String("H_026_VALUE"))
        return k12 ? QString() : mass(c->NETTO);
    if (n == QLatin1String("H_027_VALUE"))
        return k12 ? QString() : mass(c->Deviation());
    if (n == QLatin1String("H_028_VALUE"))
        return k12 ? QString() : c->I1_WARTOSC;
    if (n == QLatin1String("OPERATOR_WAGI")) {
        if (!f)
            return QString();
        // Two different users are joined with a slash. The second is left out when it is empty or
        // the same as the first, so one person is not printed twice.
        return f->UZYTKOWNIK != f->UZYTKOWNIK_2 && !f->UZYTKOWNIK_2.isEmpty()
                   ? f->UZYTKOWNIK + QLatin1Char('/') + f->UZYTKOWNIK_2
                   : f->UZYTKOWNIK;
    }
    // Sums.
    if (n == QLatin1String("F_001_TEXT"))
        return strtxtManagerCompositionReceipt_14;
    if (n == QLatin1String("F_005_VALUE")) {
        const TDecimal s = sum([](const TReceiptCompTrainItem &r) {
            // The column is free text, so a value that does not parse as a number counts as zero:
            // "1200", "n/a" and "800" add up to 2000 kg.
            const std::optional<TDecimal> v = TDecimal::Parse(r.I1_WARTOSC);
            return v ? *v : TDecimal();
        });
        return mass(s);
    }
    if (n == QLatin1String("F_006_VALUE"))
        return k2 ? QString() : mass(sum([](const TReceiptCompTrainItem &r) { return r.Gross(); }));
    if (n == QLatin1String("F_007_VALUE"))
        return k1 ? QString() : mass(sum([](const TReceiptCompTrainItem &r) { return r.Tare(); }));
    if (n == QLatin1String("F_008_VALUE") || n == QLatin1String("F_026_VALUE"))
        return k12 ? QString() : mass(sum([](const TReceiptCompTrainItem &r) { return r.NETTO; }));
    if (n == QLatin1String("F_009_VALUE"))
        return mass(sum([](const TReceiptCompTrainItem &r) { return r.MASA_DEKLAROWANA; }));
    if (n == QLatin1String("F_010_VALUE") || n == QLatin1String("F_027_VALUE"))
        return k12 ? QString() : mass(sum([](const TReceiptCompTrainItem &r) { return r.Deviation(); }));
    if (n == QLatin1String("F_024_VALUE"))
        return k2 ? QString() : mass(sum([](const TReceiptCompTrainItem &r) { return r.WAZENIE_1; }));
    if (n == QLatin1String("F_025_VALUE"))
        return k1 ? QString() : mass(sum([](const TReceiptCompTrainItem &r) { return r.WAZENIE_2; }));
    if (n == QLatin1String("P_033_TEXT"))
        return strtxtManagerCompositionReceipt_15;
    if (n == QLatin1String("P_033_VALUE"))
        return strtxtManagerCompositionReceipt_33 + QLatin1Char(' ') +
               (f ? (f->RODZ_WAZENIA == 2 ? f->UZYTKOWNIK_2 : f->UZYTKOWNIK) : QString());
    return QString();
}
