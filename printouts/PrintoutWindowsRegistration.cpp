// The main menu's receipt reprint and report windows, each modal and one at a time.
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QStandardItemModel>

#include <memory>

#include "core/vykDb.h"
#include "core/vykPlatform.h"
#include "dictionaries/dictData.h"
#include "dictionaries/modCustomer.h"
#include "dictionaries/modTabOne.h"
#include "devices/frmBigImg.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReport.h"
#include "printouts/vykReportOutput.h"
#include "printouts/frmAdditionalTicket.h"

#include "printouts/frmQuickPrint.h"
#include "printouts/frmReport.h"
#include "printouts/frmReportAdv.h"
#include "shell/MainActions.h"
#include "shell/frmMainVyk.h"
#include "weighlist/WeighListHooks.h"
#include "weighlist/modWeighList.h"

namespace {

TWeightOpt *optionsOf(QWidget *Owner)
{
    auto *main = qobject_cast<TFormMainVyk *>(Owner);
    return main ? main->GetStationOptions() : nullptr;
}

// Runs a modal window and frees it afterwards unless it freed itself on closing.
template <typename TWindow>
void runModal(TWindow *Window)
{
    QPointer<TWindow> w(Window);
    w->exec();
    delete w.data();
}

TWeightOpt *stationOptions() { return FormMainVyk ? FormMainVyk->GetStationOptions() : nullptr; }

// The rows of an open dictionary query as the ticket window's grid wants them: the
// ID, then the shown columns.
void copyRows(const TDictQuery &Q, const QStringList &Fields, const QStringList &Titles, QStandardItemModel &Rows)
{
    Rows.setHorizontalHeaderLabels(QStringList{QStringLiteral("ID")} + Titles);
    TDbQuery *q = Q.Query;
    if (q && q->Active()) {
        for (q->First(); !q->Eof(); q->Next()) {
            QList<QStandardItem *> row{new QStandardItem(q->FieldByName(QStringLiteral("ID")).AsString())};
            for (const QString &f : Fields)
                row << new QStandardItem(q->FieldByName(f).AsString());
            Rows.appendRow(row);
        }
    }
    CloseSearch(Q);
}

// The pictures of a weighing through the template "receipt_pictures": one row of the
// band "MasterDataPictures" per picture, each in the picture object "PICTURE_001",
// a picture smaller than the object at its own size, a larger one fitted into it.
class TPicturePrintHost : public vykreport::IReportHost
{
public:
    explicit TPicturePrintHost(const QStringList &Files) : m_files(Files) {}

    void BeginDocument(vykreport::TReport &R) override
    {
        Pictures.SetRangeCount(int(m_files.size()));
        if (vykreport::TReportBand *b = R.FindBand(QStringLiteral("MasterDataPictures"))) {
            b->Dataset = QStringLiteral("udsPictures");
            b->Rows = int(m_files.size());
        }
    }

    void BeforePrint(vykreport::TReportObject &O) override
    {
        if (O.Kind != vykreport::TObjectKind::Picture || O.Name != QLatin1String("PICTURE_001"))
            return;
        auto &item = static_cast<vykreport::TReportItem &>(O);
        const int row = Pictures.RecNo();
        QImage picture(row >= 0 && row < m_files.size() ? m_files[row] : QString());
        // The object's size in screen pixels (96 an inch), as the pictures are measured.
        const QSize object(qRound(item.Rect.width() * 96 / 25.4), qRound(item.Rect.height() * 96 / 25.4));
        if (!picture.isNull() && TManagerPicturePrint::PrintsAtOwnSize(picture.size(), object)) {
            // The engine fits a picture into its object: a canvas of the object's size
            // keeps a small picture at its own size in the top left corner.
            QImage canvas(object, QImage::Format_ARGB32);
            canvas.fill(Qt::transparent);
            QPainter(&canvas).drawImage(0, 0, picture);
            picture = canvas;
        }
        item.Picture = picture;
    }

    vykreport::TUserDataset Pictures;

private:
    QStringList m_files;
};

bool printPicturesThroughTemplate(const QStringList &Files)
{
    const QString path = JoinPath(PrinterTemplateFolder(), vykreport::TemplateFileName(QStringLiteral("receipt_pictures")));
    if (!QFileInfo(path).isFile()) {
        // A print that does not happen is told, with the template it looked for.
        if (vykreport::ReportOutputNotice)
            vykreport::ReportOutputNotice(QStringLiteral("Brak szablonu wydruku %1").arg(path));
        return false;
    }
    TPicturePrintHost host(Files);
    vykreport::TReport report;
    report.Host = &host;
    report.BindDataset(QStringLiteral("udsPictures"), &host.Pictures);
    if (!report.LoadFromFile(path)) {
        if (vykreport::ReportOutputNotice)
            vykreport::ReportOutputNotice(report.LastError());
        return false;
    }
    report.DotMatrix = false;
    report.Name = QStringLiteral("receipt_pictures");
    if (!report.PrepareReport())
        return false;
    vykreport::TPrintSettings settings;
    settings.JobName = report.Name;
    vykreport::TFormReportPreview::Execute(report, vykreport::TPreviewButtons::Full, settings);
    return true;
}

} // namespace

void RegisterPrintoutWindows()
{
    GetPicturePrintManager()->PrintThroughTemplate = printPicturesThroughTemplate;
    // With closed weighings a quick reprint needs the weighing's booking.
    TFormQuickPront::BookingLookup = [](int WeighingId) {
        if (ModuleWeighList)
            return ModuleWeighList->GetBookingId(WeighingId);
        TModuleWeighList own(nullptr, stationOptions());
        return own.GetBookingId(WeighingId);
    };
    // The custom ticket window searches the products and the customers of the station.
    TFormAdditionalTicket::SearchProducts = [](const QString &Text, QStandardItemModel &Rows) {
        TModuleTabOne m(nullptr, stationOptions());
        m.SearchTab(Text, QString(), nullptr);
        copyRows(m.Tab, {QStringLiteral("KOD"), QStringLiteral("WARTOSC")},
                 {QStringLiteral("Kod"), QStringLiteral("Nazwa")}, Rows);
    };
    TFormAdditionalTicket::SearchCustomers = [](const QString &Text, QStandardItemModel &Rows) {
        TModuleCustomer m(nullptr, stationOptions());
        m.SearchCustomers(Text, QString(), 0, nullptr);
        copyRows(m.Customer, {QStringLiteral("NAZWA_FIRMY"), QStringLiteral("ADRES"), QStringLiteral("KOD_POCZTOWY")},
                 {QStringLiteral("Nazwa"), QStringLiteral("Adres"), QStringLiteral("Kod pocztowy")}, Rows);
    };
    WindowRegistry().Register(QStringLiteral("AkcFastPrint"), [](QWidget *Owner) {
        if (!FormQuickPront)
            runModal(new TFormQuickPront(Owner, optionsOf(Owner)));
    });
    WindowRegistry().Register(QStringLiteral("AkcReport"), [](QWidget *Owner) {
        if (!FormReport)
            runModal(new TFormReport(Owner, optionsOf(Owner)));
    });
    // The weighing list's "Raport": the same wizard, over the list's options.
    WeighListReportWizard() = [](QWidget *Owner, TWeightOpt *Options) {
        if (!FormReport)
            runModal(new TFormReport(Owner, Options));
    };
    static QPointer<TFormReportAdv> reportAdv;
    WindowRegistry().Register(QStringLiteral("actReportAdv"), [](QWidget *Owner) {
        if (reportAdv)
            return;
        reportAdv = new TFormReportAdv(Owner, optionsOf(Owner));
        runModal(reportAdv.data());
    });
}
