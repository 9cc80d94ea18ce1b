// The printout of a declaration of conformity: the template "vlDeklaracjaZgodnosci"
// reads the declaration through named values.
#include <QFileInfo>

#include "core/vykPlatform.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReport.h"
#include "printouts/engine/vykReportPaint.h"
#include "printouts/vykReportOutput.h"
#include "shell/vykWeightClasses.h"
#include "stock/concrete/modVelmok.h"

using namespace vykreport;

namespace {

// An invalid date prints as empty text, so a declaration without a start date still gives a line
// such as "od  do " followed by the end date. The time of day is dropped.
QString shortDate(const QDateTime &d)
{
    return d.isValid() ? d.date().toString(FormatSettings().ShortDateFormat) : QString();
}

// The names PrintDeclaration hands to the report. The list and the branches of DeclarationValue
// have to agree: a name added only here is skipped without a message, and one added only there
// never reaches the template through PrintDeclaration.
const QStringList &declarationVariables()
{
    static const QStringList names = {
        QStringLiteral("nr_deklaracji"),        QStringLiteral("licencja_nazwa"),
        QStringLiteral("licencja_adres"),       QStringLiteral("licencja_kod_pocztowy"),
        QStringLiteral("organ_nadrzedny_1"),    QStringLiteral("organ_nadrzedny_2"),
        QStringLiteral("organ_nadrzedny_3"),    QStringLiteral("dok_odniesienia"),
        QStringLiteral("dok_odniesienia_tytul"), QStringLiteral("produkt_nazwa"),
        QStringLiteral("produkt_kod"),          QStringLiteral("produkt_klasa_ekspozycji"),
        QStringLiteral("produkt_wodoszczelnosc"), QStringLiteral("produkt_klasa_konsystencji"),
        QStringLiteral("produkt_max_wym_kruszywa"), QStringLiteral("produkt_kl_zaw_chlorkow"),
        QStringLiteral("produkt_inne"),         QStringLiteral("klient_nazwa"),
        QStringLiteral("klient_adres"),         QStringLiteral("klient_kod_pocztowy"),
        QStringLiteral("budowa"),               QStringLiteral("nr_wazenia"),
        QStringLiteral("ilosc"),                QStringLiteral("data_produkcji"),
        QStringLiteral("data_i_miejsce"),
    };
    return names;
}

} // namespace

// Looks a value up in PrintedDeclaration, so that copy has to be filled first. Returns false for
// an unknown name and then leaves Value untouched; a known name with no data returns true with
// whatever the field holds, possibly an empty text.
bool TModuleVelmok::DeclarationValue(const QString &Name, QString &Value) const
{
    const TItemDeklZgodnosci &d = PrintedDeclaration;
    // Letter case is ignored: "Budowa" and "budowa" give the same value.
    const QString n = Name.toLower();
    const auto &c = d.Composition;
    if (n == QLatin1String("nr_deklaracji"))
        Value = d.Number;
    else if (n == QLatin1String("licencja_nazwa"))
        Value = d.ProducerName;
    else if (n == QLatin1String("licencja_adres"))
        Value = d.ProducerAddress;
    else if (n == QLatin1String("licencja_kod_pocztowy"))
        Value = d.ProducerPostCode;
    else if (n.startsWith(QLatin1String("organ_nadrzedny_")))
        Value = SuperiorOrganisation(n.mid(16).toInt());
    else if (n == QLatin1String("dok_odniesienia"))
        Value = d.RefDocuments;
    else if (n == QLatin1String("dok_odniesienia_tytul"))
        Value = d.RefDocumentTitles;
    else if (n == QLatin1String("produkt_nazwa"))
        Value = d.ProductName;
    else if (n == QLatin1String("produkt_kod"))
        Value = d.ProductCode.mid(1);
    else if (n == QLatin1String("produkt_klasa_ekspozycji"))
        Value = JoinComposition(2, c);
    else if (n == QLatin1String("produkt_wodoszczelnosc"))
        Value = JoinComposition(9, c);
    else if (n == QLatin1String("produkt_klasa_konsystencji"))
        Value = JoinComposition(3, c);
    else if (n == QLatin1String("produkt_max_wym_kruszywa"))
        Value = JoinComposition(7, c);
    else if (n == QLatin1String("produkt_kl_zaw_chlorkow"))
        Value = d.ChlorideClass;
    else if (n == QLatin1String("produkt_inne"))
        Value = d.OtherInfo;
    else if (n == QLatin1String("klient_nazwa"))
        Value = d.CustomerName;
    else if (n == QLatin1String("klient_adres"))
        Value = d.CustomerAddress;
    else if (n == QLatin1String("klient_kod_pocztowy"))
        Value = d.CustomerPostCode;
    else if (n == QLatin1String("budowa"))
        Value = d.SiteName;
    else if (n == QLatin1String("nr_wazenia"))
        Value = d.WithDocNumbers ? d.GetWeighingNumbers() : QStringLiteral("-");
    else if (n == QLatin1String("ilosc"))
        Value = d.Quantity.Format(1) + QStringLiteral(" m3");
    else if (n == QLatin1String("data_produkcji"))
        Value = QStringLiteral("od ") + shortDate(d.DateFrom) + QStringLiteral(" do ") + shortDate(d.DateTo);
    else if (n == QLatin1String("data_i_miejsce"))
        Value = shortDate(d.IssueDate) + QStringLiteral(", ") + PlaceOfIssue();
    else
        return false;
    return true;
}

// Goes through file check, copy, load, variables and preparation in that order, then takes one
// output: a PDF file name wins over Preview, and Preview over the printer. False means the
// template was not found or loaded, the preparation failed, or the chosen PDF or print step
// reported failure.
bool TModuleVelmok::PrintDeclaration(const TItemDeklZgodnosci &Decl, bool Preview, int Copies, const QString &PdfFile)
{
    const QString path = JoinPath(PrinterTemplateFolder(), TemplateFileName(QStringLiteral("vlDeklaracjaZgodnosci")));
    if (!QFileInfo(path).isFile())
        return false;
    // The values are read from this copy, so it must be set before the loop over the names. It
    // stays in the module after the printout.
    PrintedDeclaration.Assign(Decl);
    TReport report;
    if (!report.LoadFromFile(path))
        return false;
    // The declaration number also serves as the title of the PDF and the name of the print job.
    report.Name = Decl.Number;
    for (const QString &name : declarationVariables()) {
        QString value;
        if (DeclarationValue(name, value))
            report.SetVariable(name, value);
    }
    // The variables have to be set before this step, as the output is made from the prepared
    // pages.
    if (!report.PrepareReport())
        return false;
    if (!PdfFile.isEmpty())
        return ExportPdf(report.Prepared(), PdfFile, report.Name);
    TPrintSettings s;
    s.JobName = report.Name;
    if (Preview) {
        // The preview gets only the job name; the number of copies and the printer are filled in
        // below for direct printing. True is returned whatever the user does in the preview.
        TFormReportPreview::Execute(report, TPreviewButtons::Full, s);
        return true;
    }
    // At least one copy is printed: 0 or a negative count becomes 1.
    s.Copies = std::max(1, Copies);
    // The printer name stays empty when there are no options or the default printer is wanted.
    s.PrinterName = m_options && !m_options->PrintToDefault ? m_options->PrinterName : QString();
    return PrintReport(report, s);
}
