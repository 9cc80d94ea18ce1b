// The periodic waste statements and the waste summaries: the statement list, a new
// quarterly municipal-waste statement, a new electrical-equipment statement, the
// summaries window, the progress window while a summary loads and the summary archive,
// over the sample station's empty database.
#include "tools/screens/Screens.h"

#include "core/widgets/frmProgress.h"
#include "shell/frmMainVyk.h"
#include "waste/WasteRegistration.h"
#include "waste/frmElectroSpr.h"
#include "waste/frmQuartetSpr.h"
#include "waste/frmWasteReport.h"
#include "waste/frmWasteSprList.h"

namespace {

TWeightOpt *optionsOf(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    return m ? m->GetStationOptions() : nullptr;
}

// The windows edit a statement their caller keeps; the screens keep one of each.
TWasteQuartet &Quartet()
{
    static TWasteQuartet s; // a new one: the window offers its period
    return s;
}
TWasteElectro &Electro()
{
    static TWasteElectro s;
    return s;
}

const TScreenAdd add{
    {"FormWasteSprList", [](QWidget *main) -> QWidget * { return new TFormWasteSprList(main, optionsOf(main)); }},
    {"FormQuartetSpr", [](QWidget *main) -> QWidget * { return new TFormQuartetSpr(main, &Quartet(), optionsOf(main)); }},
    {"FormWasteReport", [](QWidget *main) -> QWidget * { return new TFormWasteReport(main, optionsOf(main)); }},
    {"FormWasteStatementList",
     [](QWidget *main) -> QWidget * { return new TFormWasteStatementList(main, optionsOf(main)); }},
    {"FormElectroSpr", [](QWidget *main) -> QWidget * { return new TFormElectroSpr(main, &Electro(), optionsOf(main)); }},
    // The progress window while a summary loads, with the summaries' own text.
    {"FormProgress_WasteSummary",
     [](QWidget *main) -> QWidget * {
         return new TFormProgress(main, QStringLiteral("Proszę czekać. Trwa pobieranie danych. . ."));
     }},
};

} // namespace
