#pragma once
// What the weighing list needs of later subsystems: receipt printing lives in the
// receipts library, which is built after this one, so the list reaches it through a
// hook that library fills when it starts (as the shell's window registry is filled).
// Unset, the list offers no receipt actions.

#include <QStringList>

#include <functional>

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
