// The outer ticket printers the weighing window prints on after a scale weighing.
// Every ticket is a job of its own with a copy of the printer's settings, so a
// job that is still running when the station's settings are reloaded or the
// window closes keeps what it needs; it frees itself once its link has closed, and
// a job that fails tells the operator.
#include <QTimer>

#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "printouts/vykOuterPrinterLink.h"
#include "shell/vykWeightClasses.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/window/WeighingDevices.h"

namespace {

class TOuterTicketJob : public QObject
{
public:
    TOuterTicketJob(const TOuterPrinter &Printer, int WeighingId) : Settings(Printer), Link(Settings), m_id(WeighingId)
    {
        // The last copy may still be on its way: the link closes itself after its idle
        // time, and the job goes after that.
        connect(&Link, &TOuterPrinterLink::JobDone, this,
                [this] { QTimer::singleShot(Link.IdleMs + 500, this, [this] { deleteLater(); }); });
        connect(&Link, &TOuterPrinterLink::JobFailed, this, [this](const QString &Reason) {
            sidewin::Warn(FormatText(strtxtOuterTicketFailed, {m_id, Settings.Number, Reason}));
            deleteLater();
        });
    }
    TOuterPrinter Settings;
    TOuterPrinterLink Link;

private:
    int m_id;
};

} // namespace

void RegisterWeighingOuterTickets()
{
    weighwin::OuterTicketPrinter() = [](TWeightOpt *Options, int Index, int WeighingId) {
        const TOuterPrinter *p = Options ? Options->OuterPrinters[size_t(Index)].get() : nullptr;
        if (!p || !p->IsConfigured())
            return false;
        auto *job = new TOuterTicketJob(*p, WeighingId);
        if (!job->Link.PrintTicket(WeighingId)) {
            delete job;
            return false;
        }
        return true;
    };
}
