#pragma once
// The one object that prints receipts: chooses the template (graphic or dot-matrix,
// single or multiple weighing, or the custom template of the weighing), the printer
// and the copies, previews instead of printing when asked, writes the receipt as a
// PDF file and mails it. The weighing window, the unattended weighing and the
// weighing list call it after every weighing.

#include <QStringList>

#include <functional>
#include <memory>

#include "core/ModuleCommonDBRoutines.h"
#include "printouts/cReceiptData.h"
#include "printouts/engine/vykReport.h"
#include "printouts/vykReportOutput.h"

// The folder of the standard templates: "printer" in the program's folder, unless
// set (tests, installations that keep the templates elsewhere).
extern QString PrinterTemplateFolderOverride;
QString PrinterTemplateFolder();
// The folder of the custom ticket templates: "Orvel/Vyk/printertpl" under the
// common application data folder.
QString CustomTemplateFolder();

// The legal-verification texts of the station's scale by database id; false when
// no scale matches (the shell installs it).
using TScaleLegalizationLookup = std::function<bool(int ScaleDbId, TScaleLegalization &Data)>;
extern TScaleLegalizationLookup ReceiptScaleLegalization;

class TManagerReceipt : public vykreport::IReportHost
{
public:
    static TManagerReceipt *GetInstance(TWeightOpt *Options);

    explicit TManagerReceipt(TWeightOpt *Options);
    ~TManagerReceipt() override;

    // WeighingId -10 prints the record the caller filled into ReceiptData.
    bool PrintReceipt(int WeighingId, int Copies, bool Direct, bool PrintAllowed, bool Print, bool SavePdf,
                      QStringList *PdfFiles = nullptr, bool WzFlag = false, bool EnFlag = false);
    bool PrintInwardsTicket(const QString &Plate, int AlibiNumber, const TDecimal &Mass, int CompanyId);

    bool IsGraphicMode() const;
    // The PDF file name of the current record ("12_2024_.pdf" for an open weighing).
    QString PdfFileName() const;

    TReceiptData ReceiptData;
    TWeightOpt *Options = nullptr; // not owned
    vykreport::TReport Report;
    vykreport::TUserDataset PartsRows, BoxRows, DirtRows, ProductRows, ProductSumRows, ParamRows, DetailRows;

    // What the last print did (for the station's log and checks).
    QString LastTemplate;
    QString LastPdfFile;
    int LastCopies = 0;
    QString LastPrinter;
    vykreport::TPreviewButtons LastPreviewButtons = vykreport::TPreviewButtons::ZoomOnly;
    bool LastWasPreview = false;

    // IReportHost
    void BeginDocument(vykreport::TReport &) override;
    bool GetValue(const QString &name, QVariant &value) override;
    void AfterPrint(vykreport::TReport &) override;

    // The variables of a receipt and of a service ticket (names ignore case).
    QString ReceiptValue(const QString &name) const;
    QString ServiceTicketValue(const QString &name) const;

private:
    bool LoadTemplate(const QString &path);
    vykreport::TPrintSettings PrintSettings(int copies) const;
    void SendPdf(const QString &file);
    // Lays the receipt out and adds the safety instruction pages; false when it cannot.
    bool PrepareReceipt();
    void AppendSafetyPages();
    const TReceiptData *CurrentPart() const;
    QString LineValue(const TItemReceiptTable *t, int index) const;

    bool m_service = false;
    bool m_markPrinted = true;
};

void FreeManagerReceipt();
extern TManagerReceipt *ManagerReceipt;
