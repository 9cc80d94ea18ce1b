/*
 * Builds and parses the barcode text of a weighing's label, records labels through a stored
 * procedure and prints them from a template. PrintLabel reads the label record, keeps its code in
 * BarcodeText, loads the template into Report, fills its variables and then previews or prints it.
 * The module is also the host of Report: BeforePrint copies BarcodeText into the barcode items, so
 * that member must be set before the report is prepared.
 */
#include "printouts/modLabelPrinting.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "core/vykDb.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "printouts/cManagerReceipt.h"

using namespace vykreport;

TModuleLabelPrinting *ModuleLabelPrinting = nullptr;

// Location 3, weighing 1234 and label 56 give "0300123400056"; location 100, weighing 5 and label
// 7 give "L100-5-7".
QString BuildLabelBarcode(int Location, int WeighingId, int LabelId)
{
    const bool fits = Location >= 0 && Location <= 99 && WeighingId >= 0 && WeighingId <= 999999 && LabelId >= 0 &&
                      LabelId <= 99999;
    // The extended form needs a weighing id above 0 and no negative part. Other values that do not
    // fit fall through to the 13 digits, where a part out of range becomes zeros, so location -1
    // gives "00".
    if (!fits && Location >= 0 && WeighingId > 0 && LabelId >= 0)
        return QStringLiteral("L%1-%2-%3").arg(Location).arg(WeighingId).arg(LabelId);
    // Zeros replace a value outside 1..max, so each part keeps its width and the parts after it
    // keep their positions.
    auto pad = [](int v, int width, int max) {
        return v >= 1 && v <= max ? QString::number(v).rightJustified(width, QLatin1Char('0')) : QString(width, QLatin1Char('0'));
    };
    const QString loc = Location >= 0 && Location <= 99 ? QString::number(Location).rightJustified(2, QLatin1Char('0'))
                                                        : QStringLiteral("00");
    return loc + pad(WeighingId, 6, 999999) + pad(LabelId, 5, 99999);
}

TLabelCode ParseLabelBarcode(const QString &Text)
{
    TLabelCode c;
    const QString t = Text.trimmed();
    static const QRegularExpression plain(QStringLiteral("^(\\d{2})(\\d{6})(\\d{5})$"));
    static const QRegularExpression wide(QStringLiteral("^L(\\d{1,5})-(\\d{1,10})-(\\d{1,10})$"));
    QRegularExpressionMatch m = plain.match(t);
    if (!m.hasMatch())
        m = wide.match(t);
    if (!m.hasMatch())
        return c;
    // Ten digits can exceed an int, so each conversion is checked: "L1-9999999999-5" matches the
    // wide pattern, but its weighing id fails to convert and Ok stays false.
    bool a = false, b = false, d = false;
    c.Location = m.captured(1).toInt(&a);
    c.WeighingId = m.captured(2).toInt(&b);
    c.LabelId = m.captured(3).toInt(&d);
    c.Ok = a && b && d;
    return c;
}

TModuleLabelPrinting::TModuleLabelPrinting()
{
    // Only the first live instance registers itself; a later one leaves the global pointer alone.
    if (!ModuleLabelPrinting)
        ModuleLabelPrinting = this;
}

TModuleLabelPrinting::~TModuleLabelPrinting()
{
    // A second instance going away must not clear the pointer to the registered one.
    if (ModuleLabelPrinting == this)
        ModuleLabelPrinting = nullptr;
}

int TModuleLabelPrinting::AddLabel(int WeighingId, int Location, const QString &LocationName, int UserId)
{
    TDbTransaction trans;
    InitTransaction(&trans);
    return RunDbOperation(&trans, 0, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, &trans, QStringLiteral("PR_LBL_DODAJ_LBL"));
        p.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(WeighingId);
        p.ParamByName(QStringLiteral("NR_LOKALIZACJI")).SetAsInteger(Location);
        p.ParamByName(QStringLiteral("NAZWA_LOKALIZACJI")).SetAsString(LocationName);
        p.ParamByName(QStringLiteral("USER_ID")).SetAsInteger(UserId);
        p.ExecProc();
        return p.FieldByName(QStringLiteral("ID")).AsInteger();
    });
}

void TModuleLabelPrinting::PrintLabel(int WeighingId, bool Preview, const QString &PrinterName)
{
    TDbTransaction trans;
    InitTransaction(&trans);
    // The query object ends with the lambda below, so the values needed for printing are copied
    // out into r.
    struct
    {
        int Id = 0, Location = 0;
        QString LocationName, User, Number;
        QDateTime Created, Weighed;
    } r;
    const bool read = RunDbOperation(&trans, false, [&] {
        TDbStoredProc q;
        PrepareStoredProc(&q, &trans, QStringLiteral("PR_LBL_POBIERZ"));
        q.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(WeighingId);
        q.ExecProc();
        // The three readers treat a missing column like a null one and give an empty string, 0 or
        // an invalid date.
        auto text = [&](const char *n) {
            const TDbValue *v = q.FindField(QString::fromLatin1(n));
            return v && !v->IsNull() ? v->AsString() : QString();
        };
        auto num = [&](const char *n) {
            const TDbValue *v = q.FindField(QString::fromLatin1(n));
            return v && !v->IsNull() ? v->AsInteger() : 0;
        };
        auto date = [&](const char *n) {
            const TDbValue *v = q.FindField(QString::fromLatin1(n));
            return v && !v->IsNull() ? v->AsDateTime() : QDateTime();
        };
        r.Id = num("ID");
        r.Location = num("NR_LOKALIZACJI");
        r.LocationName = text("NAZWA_LOKALIZACJI");
        r.User = text("UZYTKOWNIK");
        r.Number = text("NR_WAZENIA");
        r.Created = date("DATA_UTWORZENIA");
        r.Weighed = date("DATA_WAZENIA");
        return true;
    });
    if (!read)
        return;
    BarcodeText = BuildLabelBarcode(r.Location, WeighingId, r.Id);
    const QString path = JoinPath(PrinterTemplateFolder(), TemplateFileName(QStringLiteral("prtlabel")));
    if (!QFileInfo(path).isFile())
        return;
    Report.Clear();
    Report.Host = this;
    if (!Report.LoadFromFile(path))
        return;
    // Old variables go before the new ones are set, so no value of an earlier label can stay;
    // clearing any later would wipe the values below.
    Report.ClearVariables();
    Report.SetVariable(QStringLiteral("local"), r.LocationName);
    Report.SetVariable(QStringLiteral("nr_wgt"), r.Number);
    Report.SetVariable(QStringLiteral("nr_prb"), BarcodeText.size() == 13 ? BarcodeText.mid(8, 5) : QString::number(r.Id));
    Report.SetVariable(QStringLiteral("data_wgt"), r.Weighed);
    Report.SetVariable(QStringLiteral("user"), r.User);
    Report.SetVariable(QStringLiteral("data_prt"), QDateTime::currentDateTime());
    Report.SetVariable(QStringLiteral("data_crt"), r.Created);
    Report.Name = strtxtModLabelPrinting + r.Number;
    // Set before the report is prepared, so it holds this job's name even when PrepareReport
    // fails.
    LastJobName = Report.Name;
    if (!Report.PrepareReport())
        return;
    TPrintSettings s;
    s.PrinterName = PrinterName;
    s.Copies = 1;
    s.JobName = Report.Name;
    if (Preview)
        TFormReportPreview::Execute(Report, TPreviewButtons::PrintAndZoom, s);
    else
        PrintReport(Report, s);
}

void TModuleLabelPrinting::BeforePrint(TReportObject &Object)
{
    // The names must match exactly, and the template may give them only to objects that are
    // TReportItem, since the static_cast checks nothing.
    if (Object.Name == QLatin1String("BarCode1") || Object.Name == QLatin1String("BarCode2"))
        static_cast<TReportItem &>(Object).Text = BarcodeText;
}
