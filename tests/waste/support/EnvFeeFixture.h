#pragma once
// The environmental-fee tests' station: the waste fixture with the point as decimal
// separator, the shipped templates, and previews counted instead of shown (whether the
// last one offered printing is kept).
#include "printouts/cManagerReceipt.h"
#include "printouts/vykReportOutput.h"
#include "waste/support/WasteFixture.h"

class EnvFeeDbTest : public WasteDbTest
{
protected:
    void SetUp() override
    {
        WasteDbTest::SetUp();
        separator = FormatSettings().DecimalSeparator;
        FormatSettings().DecimalSeparator = QLatin1Char('.');
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        vykreport::TFormReportPreview::ShowHook = [this](vykreport::TFormReportPreview &p) {
            ++previews;
            printable = p.HasPrintButton();
        };
    }
    void TearDown() override
    {
        vykreport::TFormReportPreview::ShowHook = nullptr;
        PrinterTemplateFolderOverride.clear();
        FormatSettings().DecimalSeparator = separator;
        WasteDbTest::TearDown();
    }
    QChar separator;
    int previews = 0;
    bool printable = false;
};
