#pragma once
// What the weighing list needs of later subsystems: receipt printing lives in the
// receipts library, which is built after this one, so the list reaches it through a
// hook that library fills when it starts (as the shell's window registry is filled).
// Unset, the list offers no receipt actions.

#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>

class QWidget;
class TItemPrice;
class TWeightOpt;

// One receipt request, as the receipts library takes it.
struct TWeighListReceiptCall
{
    int WeighingId = 0;
    int Copies = 1;
    bool Direct = false;       // print without a preview
    bool PrintAllowed = true;  // a preview offers printing
    bool Print = true;         // print or preview (false: only the PDF)
    bool SavePdf = false;
    QStringList *PdfFiles = nullptr; // receives the PDF file names
    bool WzFlag = false;
    bool EnFlag = false;
};

// True when the receipt was produced.
using TWeighListReceiptPrinter = std::function<bool(TWeightOpt *Options, const TWeighListReceiptCall &Call)>;
TWeighListReceiptPrinter &WeighListReceiptPrinter();

// The wagon-set receipt of the stock library (report kind 23, or 100 with the
// declared masses) for a weighing, shown as a preview; true when shown.
using TWeighListCompositionPrinter = std::function<bool(TWeightOpt *Options, int ReportKind, int WeighingId)>;
TWeighListCompositionPrinter &WeighListCompositionPrinter();

// The report wizard of the receipts library, modal.
using TWeighListReportWizard = std::function<void(QWidget *Owner, TWeightOpt *Options)>;
TWeighListReportWizard &WeighListReportWizard();

// After the list deleted a weighing: the waste cards let go of it (a card covering no
// other live weighing is deleted with it). Unset: nothing happens.
using TWeighListWeighingDeleted = std::function<void(TWeightOpt *Options, int WeighingId)>;
TWeighListWeighingDeleted &WeighListWeighingDeleted();

// What the list hands a document window of a later subsystem.
struct TWeighListDocumentCall
{
    QList<int> Ids;          // the selection (cash slips)
    int WeighingId = 0;      // the current weighing
    int Kind = 0;            // cash slip 0 KP, 1 KW; invoice window page 1 list, 2 collective
    bool Print = true;       // labels: print (false: preview)
    TItemPrice *Price = nullptr; // the price editor's price
    int ResultId = 0;        // what the window made (a label id)
};

// The document windows by name, filled by the libraries that own them:
// "FormKpDetail", "FormKpList", "FormInvoiceSummary", "FormFiscalList",
// "FormKPO_Report", "FormPriceEdit", "FormPriceExtList", "LabelAdd", "LabelPrint".
// True when the window was confirmed (or the document made).
using TWeighListDocumentWindow = std::function<bool(QWidget *Owner, TWeightOpt *Options, TWeighListDocumentCall &Call)>;
QHash<QString, TWeighListDocumentWindow> &WeighListDocumentWindows();
