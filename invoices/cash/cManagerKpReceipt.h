#pragma once
// Printing of a stored KP or KW slip through the station's band engine. The
// templates lie in the "printer" folder beside the program: "kp_graphic",
// "kw_graphic" for page printers and "kp_matrix", "kw_matrix" for dot-matrix ones,
// each with an "_ext" form that also shows the net amount and the VAT of every line.
//
// A template's page "PageMain" prints the slip's body (the subreport page of its
// "SubreportMain") once per row of "MasterDataMain": twice on one A4 sheet for the
// A4/2 paper format, the line "LineReportSplitter" between the copies. The lines of
// the slip are the rows of "MasterDataList". The singleton keeps its own copy of the
// slip being printed and answers the templates' variables from it (KpGetValue).
//
// The calls answer false for a slip that is not stored or has no line, a missing
// template or a print that did not happen; a printer that did not take the job is
// told to the operator by the printing itself, the rest is the caller's to tell
// (LastFailure).

#include <QString>

#include "invoices/cash/modKp.h"
#include "printouts/engine/vykReport.h"
#include "printouts/engine/vykReportMatrix.h"

class TWeightOpt;

// Why the last print did not happen.
enum TKpPrintFailure { kpfNone = 0, kpfNoSlip, kpfNoTemplate, kpfFailed };

class TManagerKpReceipt : public vykreport::IReportHost
{
public:
    static TManagerKpReceipt *GetInstance(TWeightOpt *Options = nullptr);
    static void ReleaseInstance();

    TWeightOpt *Options = nullptr; // not owned

    // Prints (Print) or previews the stored slip; Copies 0 or below takes the
    // station's number of copies. True when it went to the printer or the preview.
    bool PrintKp(int Id, int Copies, bool Print);

    TKpPrintFailure LastFailure = kpfNone;
    // The template the last call used or looked for.
    QString LastTemplate;
    // The template of the station's print mode and layout for a slip kind.
    QString TemplateFor(int Kind) const;

    // The engine's events.
    void BeginDocument(vykreport::TReport &Report) override;
    bool GetValue(const QString &Name, QVariant &Value) override;
    void BeforePrint(vykreport::TReportObject &Object) override;

    // A variable by name (letter case ignored); false for a name the slip does not
    // answer.
    bool KpGetValue(const QString &Name, QString &Value) const;

    // What a print is built from, for checks of the layout.
    const TItemKpData &PrintedKp() const { return m_kp; }
    vykreport::TReport &Report() { return m_report; }
    vykreport::TUserDataset &Lines() { return m_lines; }

private:
    explicit TManagerKpReceipt(TWeightOpt *Options);
    vykreport::TMatrixSettings MatrixSettings() const;
    const TItemKpLine *CurrentLine() const;

    TItemKpData m_kp;
    vykreport::TReport m_report;
    vykreport::TUserDataset m_lines;
};

// Prints or previews a stored slip through the singleton and tells the operator what
// did not happen: a missing template (AfterSave: the slip is stored all the same);
// a printer that did not take the job is told by the printing itself.
bool PrintKpAndTell(TWeightOpt *Options, int Id, int Copies, bool Print, bool AfterSave);
