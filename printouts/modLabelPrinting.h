#pragma once
// Labels (banderoles) of weighings: the label record with its location, operator and
// creation time, and its printout from the template "prtlabel" with a Code 39 barcode.
//
// The barcode is 13 digits: location (2), weighing id (6) and label id (5), each
// zero-padded. A value that does not fit (a location of 100 or more, a weighing id
// of a million or more, a label id of 100000 or more) gives the extended form
// "L<location>-<weighing id>-<label id>", which Code 39 carries too; the barcode
// search reads both forms back with ParseLabelBarcode.

#include <QString>

#include "printouts/engine/vykReport.h"
#include "printouts/vykReportOutput.h"

struct TLabelCode
{
    bool Ok = false;
    int Location = 0;
    int WeighingId = 0;
    int LabelId = 0;
};

QString BuildLabelBarcode(int Location, int WeighingId, int LabelId);
TLabelCode ParseLabelBarcode(const QString &Text);

class TModuleLabelPrinting : public vykreport::IReportHost
{
public:
    TModuleLabelPrinting();
    ~TModuleLabelPrinting() override;

    int AddLabel(int WeighingId, int Location, const QString &LocationName, int UserId);
    void PrintLabel(int WeighingId, bool Preview, const QString &PrinterName);

    QString BarcodeText;
    vykreport::TReport Report;
    QString LastJobName;

    void BeforePrint(vykreport::TReportObject &Object) override;
};

extern TModuleLabelPrinting *ModuleLabelPrinting;
