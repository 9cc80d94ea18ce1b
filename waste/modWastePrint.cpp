// The printing of a waste transfer card: the template of the card's date and the
// station's print settings, its variables and print lines, the preview, the silent
// print and the PDF copy.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReport.h"
#include "printouts/engine/vykReportPaint.h"
#include "printouts/vykReportOutput.h"
#include "shell/vykWeightClasses.h"
#include "waste/modWaste.h"

using namespace vykreport;

namespace {

QString MassTonnes(const TDecimal &Kg) { return WasteMassText(Kg); }

// The post code goes on a second line; one that is blank or just spaces is left out, so no empty
// line is printed.
QString PartyAddress(const TCompanyAddress &a)
{
    return a.PostCode.trimmed().isEmpty() ? a.Address : a.Address + QLatin1Char('\n') + a.PostCode;
}

// The report's side of a transfer card print: its variables and the print lines.
class TKpoReportHost : public IReportHost
{
public:
    // Keeps a reference to the card and the options pointer, so both must outlive the host. The
    // options may be null, and each use below checks for that.
    TKpoReportHost(const TWasteKPO &Copy, const TWeightOpt *Options) : m_card(Copy), m_options(Options) {}

    // Fits the loaded template to the station's settings and to the number of lines. Each object
    // is looked up by name and skipped if the template lacks it.
    void BeginDocument(TReport &r) override
    {
        // Without options the page is set to 210 by 297; the A5 setting makes it 210 by 148, wider
        // than high.
        const bool a5 = m_options && m_options->KpoPaperFormat == 1;
        if (TReportPage *p = r.FindPage(QStringLiteral("PageMain"))) {
            if (a5)
                p->SetPaper(11, 210, 148, true);
            else
                p->SetPaper(9, 210, 297, false);
        }
        // These fields are set both ways, so the option overrides the template. The note fields
        // below are only switched on, and otherwise keep the visibility the template gives them.
        const bool dateBeside = m_options && m_options->KpoDateBesideSignature;
        for (const char *n : {"MemoDateBottom", "MemoDateBottom2", "MemoDateBottom3"})
            if (TReportItem *i = r.FindItem(QLatin1String(n), TObjectKind::Text))
                i->Visible = dateBeside;
        if (m_options && m_options->KpoPrintNotes)
            for (const char *n : {"MemoNoteTitle", "MemoNoteNumbers", "MemoNoteText"})
                if (TReportItem *i = r.FindItem(QLatin1String(n), TObjectKind::Text))
                    i->Visible = true;
        // The A5 page gets no note row at all, even when notes are switched on.
        if (TReportBand *b = r.FindBand(QStringLiteral("MasterDataNote"), TBandKind::MasterData))
            b->Rows = a5 ? 0 : 1;
        Lines.SetRangeCount(int(m_card.DisplayLines.size()));
        if (TReportBand *b = r.FindBand(QStringLiteral("MasterDataLines"), TBandKind::MasterData)) {
            // Must be the name under which PrintKpo binds Lines, or the band would not move the
            // position that GetValue reads.
            b->Dataset = QStringLiteral("udsKpoLines");
            b->Rows = int(m_card.DisplayLines.size());
        }
        // The footer is shown from two lines up; with a single line its sum would repeat that
        // line's mass.
        if (TReportObject *f = r.FindBand(QStringLiteral("FooterLines")))
            f->Visible = m_card.DisplayLines.size() > 1;
    }

    // Names are compared in lower case. An empty text is an answer and prints as a blank; false is
    // returned for a name that matches nothing here.
    bool GetValue(const QString &Name, QVariant &Value) override
    {
        const QString n = Name.toLower();
        const TWasteKPO &c = m_card;
        // Plates can be hidden only for waste that is not hazardous; a hazardous card shows them
        // whatever the option says. The rule covers both the card's plate and those of the lines.
        const bool hidePlates = m_options && m_options->KpoHidePlates && !c.Waste.Hazardous;
        const bool before2015 = c.CardDate.date() < QDate(2015, 1, 1);
        const int row = Lines.RecNo();
        // Null when the position is outside the list, for instance on an empty card; the line
        // fields at the end then come out blank.
        const TWasteKpoDetail *line =
            row >= 0 && row < int(c.DisplayLines.size()) ? &c.DisplayLines[size_t(row)] : nullptr;
        auto set = [&](const QString &v) {
            Value = v;
            return true;
        };
        // Answers the five fields common to the three parties by prefix. Other names with the same
        // prefix, such as przekazujacy_dzialalnosc, give no value here and are matched further
        // down.
        auto party = [&](const QString &prefix, const TCompanyAddress &a) -> std::optional<QString> {
            if (n == prefix + QStringLiteral("_nazwa"))
                return a.Name;
            if (n == prefix + QStringLiteral("_adres"))
                return PartyAddress(a);
            if (n == prefix + QStringLiteral("_regon"))
                return a.Regon;
            if (n == prefix + QStringLiteral("_nip"))
                return a.Nip;
            if (n == prefix + QStringLiteral("_rejestrowy"))
                return a.RegistryNumber;
            return std::nullopt;
        };
        if (n == QLatin1String("nr_karty"))
            return set(c.CardPrefix + QStringLiteral("  ") + c.CardNumber);
        if (n == QLatin1String("rok"))
            return set(QString::number(c.Year));
        if (auto v = party(QStringLiteral("przekazujacy"), c.Sender))
            return set(*v);
        if (auto v = party(QStringLiteral("transportujacy"), c.Transporter))
            return set(*v);
        if (auto v = party(QStringLiteral("przejmujacy"), c.Receiver))
            return set(*v);
        if (n == QLatin1String("przekazujacy_dzialalnosc")) {
            QString t = c.Sender.GetCustomerAddressText();
            const QString origin = c.Origin.GetDisplayText();
            if (!origin.isEmpty())
                t += QLatin1Char('\n') + origin;
            return set(t);
        }
        if (n == QLatin1String("przejmujacy_dzialalnosc"))
            return set(c.Receiver.GetCustomerAddressWithProvince());
        if (n == QLatin1String("miejsce_przeznaczenia")) {
            QString t = c.Destination.Name + QLatin1Char(' ') + c.Destination.CustomerAddress;
            if (!c.Destination.CustomerPostCode.trimmed().isEmpty())
                t += QLatin1Char('\n') + c.Destination.CustomerPostCode;
            return set(t);
        }
        if (n == QLatin1String("kod_odpadu"))
            return set(c.Waste.Code);
        if (n == QLatin1String("nazwa_odpadu"))
            return set(c.Waste.Name);
        // Both names give the mass of the whole card; the mass of a single line is masa_1.
        if (n == QLatin1String("masa") || n == QLatin1String("suma_masa"))
            return set(MassTonnes(c.Mass));
        // A recovery process goes before a disposal one. The code stored on the card is preferred,
        // and it is looked up only when empty. With neither process a fixed text is printed.
        if (n == QLatin1String("proces_przetwarzania")) {
            if (c.RecoveryProcessId > 0)
                return set(c.RecoveryCode.isEmpty() ? c.GetRecoveryCode() : c.RecoveryCode);
            if (c.DisposalProcessId > 0)
                return set(c.DisposalCode.isEmpty() ? c.GetDisposalCode() : c.DisposalCode);
            return set(strtxtModWaste01);
        }
        // The date decides which question the boxes answer. Before 2015 it is the recycling
        // request, where 1 is yes and 2 is no; from 2015 it is the medical request, with 1 and 0.
        // Another value leaves both boxes empty.
        if (n == QLatin1String("x_tak"))
            return set((before2015 ? c.RecyclingRequest == 1 : c.MedicalRequest == 1) ? QStringLiteral("X") : QString());
        if (n == QLatin1String("x_nie"))
            return set((before2015 ? c.RecyclingRequest == 2 : c.MedicalRequest == 0) ? QStringLiteral("X") : QString());
        if (n == QLatin1String("data_miesiac"))
            return set(c.CardDate.isValid() ? FormatDateRegional(c.CardDate.date()) : QString());
        if (n == QLatin1String("nr_rej"))
            return set(hidePlates ? QString() : c.PlateNumber);
        // A line without a valid date is blank. With PrintMonth set, the name of the month stands
        // in place of the full date.
        if (n == QLatin1String("data_miesiac_1"))
            return set(!line || !line->Date.isValid() ? QString()
                       : c.PrintMonth                 ? WasteLongMonthName(line->Date.date().month())
                                                      : FormatDateRegional(line->Date.date()));
        if (n == QLatin1String("masa_1"))
            return set(line ? MassTonnes(line->Mass) : QString());
        if (n == QLatin1String("nr_rej_1"))
            return set(line && !hidePlates ? line->PlateNumber : QString());
        if (n == QLatin1String("nr_poj_1"))
            return set(line ? line->Certificate : QString());
        return false;
    }

    // Public so that PrintKpo can bind it to the report; its position selects the line in
    // GetValue.
    TUserDataset Lines;

private:
    const TWasteKPO &m_card;
    const TWeightOpt *m_options;
};

} // namespace

// Picks the template by the card's date, not by today's. A card of 10 March 2018 on A5 gives
// repcard1_2015_A5, and one of 1 May 2019 without graphics repcard1_2019_mtrx. Cards before 2015
// have one template for all settings, and the text form ignores the paper format.
QString TModuleWaste::KpoTemplateName(const QDateTime &CardDate, bool Graphic, int PaperFormat)
{
    const QDate d = CardDate.date();
    if (d < QDate(2015, 1, 1))
        return QStringLiteral("repcard1");
    const QString year = d < QDate(2019, 5, 1) ? QStringLiteral("repcard1_2015") : QStringLiteral("repcard1_2019");
    if (!Graphic)
        return year + QStringLiteral("_mtrx");
    return PaperFormat == 1 ? year + QStringLiteral("_A5") : year;
}

QString TModuleWaste::KpoPdfFileName(const QString &Folder, const TWasteKPO &Card)
{
    // A slash in the number would be read as a folder, so 12/2020 becomes 12_2020. Trimming
    // removes the space left by an empty prefix.
    const QString name = (Card.CardPrefix + QLatin1Char(' ') + Card.CardNumber).trimmed().replace(QLatin1Char('/'),
                                                                                                QLatin1Char('_'));
    return JoinPath(Folder.trimmed(), name + QStringLiteral(".pdf"));
}

// Print and Pdf are independent: either, both or neither may be asked for. Preview, the printer
// and the copies matter only with Print.
bool TModuleWaste::PrintKpo(const TWasteKPO &Card, bool Preview, bool FullToolbar, const QString &PrinterName,
                            int Copies, bool Pdf, bool Print)
{
    LastError.clear();
    LastPdfFile.clear();
    // Without station options the card is printed graphically, and not on A5.
    const bool graphic = !m_options || m_options->KpoGraphicPrint;
    const int paper = m_options ? m_options->KpoPaperFormat : 0;
    const QString path =
        JoinPath(PrinterTemplateFolder(), TemplateFileName(KpoTemplateName(Card.CardDate, graphic, paper)));
    // A missing template is told: the card would silently not be printed.
    if (!QFileInfo(path).isFile()) {
        LastError = QStringLiteral("Brak szablonu wydruku %1").arg(path);
        return false;
    }
    // The display lines are built on the module's own copy, which leaves the caller's card alone.
    // This comes before the report is prepared, as the host counts and reads those lines.
    m_printCopy.Assign(Card);
    m_printCopy.SetDetails2Display();
    // Declared before the report, so it is destroyed after it; the report holds pointers to the
    // host and to its lines.
    TKpoReportHost host(m_printCopy, m_options);
    TReport report;
    report.Host = &host;
    report.BindDataset(QStringLiteral("udsKpoLines"), &host.Lines);
    if (!report.LoadFromFile(path)) {
        LastError = report.LastError();
        return false;
    }
    // A template already marked as dot matrix stays so; the station setting can add the mark but
    // not remove it.
    report.DotMatrix = report.DotMatrix || !graphic;
    report.Name = strtxtModWaste02 + Card.CardNumber;
    bool ok = true;
    TPrintSettings settings;
    settings.JobName = report.Name;
    if (m_options) {
        settings.Matrix.EscModel = m_options->MatrixESC;
        settings.Matrix.Oem = m_options->MatrixOEM;
        settings.Matrix.PageBreaks = m_options->MatrixEOP;
    }
    if (Print) {
        if (Preview) {
            if (report.PrepareReport())
                TFormReportPreview::Execute(report, FullToolbar ? TPreviewButtons::Full : TPreviewButtons::ZoomOnly,
                                            settings);
            else
                ok = false;
        } else {
            settings.PrinterName = PrinterName;
            // Zero or a negative number of copies is taken as one.
            settings.Copies = Copies > 0 ? Copies : 1;
            ok = report.PrepareReport() && PrintReport(report, settings);
        }
        if (!ok)
            LastError = report.LastError().isEmpty() ? QStringLiteral("Wydruk karty nie powiódł się") : report.LastError();
    }
    const QString folder = m_options ? m_options->KpoPdfFolder.trimmed() : QString();
    // Reached even when the printing above failed, so the copy can still be saved. A failure here
    // replaces the earlier message.
    if (Pdf) {
        // A station that keeps PDF copies without a folder for them is told so.
        if (folder.isEmpty()) {
            LastError = QStringLiteral("Nie wskazano folderu kopii PDF kart KPO");
            return false;
        }
        // Missing parent folders are created too, and a folder that already exists counts as
        // success.
        if (!QDir().mkpath(folder)) {
            LastError = QStringLiteral("Nie można utworzyć folderu %1").arg(folder);
            return false;
        }
        const QString file = KpoPdfFileName(folder, Card);
        // An earlier copy of the same card is removed, so printing again leaves one file per card
        // number.
        if (QFileInfo::exists(file))
            QFile::remove(file);
        // The pages are prepared again, because without Print nothing has been prepared yet.
        // LastPdfFile is set on success alone, so an empty value means no file was written.
        if (report.PrepareReport() && ExportPdf(report.Prepared(), file, report.Name)) {
            LastPdfFile = file;
        } else {
            LastError = QStringLiteral("Nie można zapisać pliku %1").arg(file);
            return false;
        }
    }
    // Carries the outcome of the printing, since PDF failures have returned above. It can be false
    // while LastPdfFile names a saved copy.
    return ok;
}
