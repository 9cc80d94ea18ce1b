// The main menu's receipt reprint and report windows, each modal and one at a time.
#include <QPointer>

#include "printouts/frmQuickPrint.h"
#include "printouts/frmReport.h"
#include "printouts/frmReportAdv.h"
#include "shell/MainActions.h"
#include "shell/frmMainVyk.h"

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

} // namespace

void RegisterPrintoutWindows()
{
    WindowRegistry().Register(QStringLiteral("AkcFastPrint"), [](QWidget *Owner) {
        if (!FormQuickPront)
            runModal(new TFormQuickPront(Owner, optionsOf(Owner)));
    });
    WindowRegistry().Register(QStringLiteral("AkcReport"), [](QWidget *Owner) {
        if (!FormReport)
            runModal(new TFormReport(Owner, optionsOf(Owner)));
    });
    static QPointer<TFormReportAdv> reportAdv;
    WindowRegistry().Register(QStringLiteral("actReportAdv"), [](QWidget *Owner) {
        if (reportAdv)
            return;
        reportAdv = new TFormReportAdv(Owner, optionsOf(Owner));
        runModal(reportAdv.data());
    });
}
