/*
 * Runs the axle weighing dialog modally and hands its outcome back to the caller.
 */
#include "weighing/axles/AxleWindows.h"

#include <QPointer>

#include "core/ModuleCommonDBRoutines.h"
#include "weighing/axles/frmAxleDynamicWgt.h"

bool RunAxleDynamicWeighing(QWidget *Owner, int ScaleNo, TItemAxleType &Type, TWeightOpt *Options,
                            double *AxleTotal)
{
    // One axle weighing window at a time: an open one is brought forward.
    if (TFormAxleDynamicWgt *open = TFormAxleDynamicWgt::Instance()) {
        open->raise();
        open->activateWindow();
        return false;
    }
    QPointer<TFormAxleDynamicWgt> w = new TFormAxleDynamicWgt(Owner, ScaleNo, &Type, Options);
    // The dialog must outlive its closing, because its result is read after exec and it is deleted
    // here.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    const bool ok = w->exec() == QDialog::Accepted && w->CanAccept();
    // The total is written after a cancel too, so only the return value tells whether it counts.
    if (AxleTotal && w)
        *AxleTotal = w->AxleTotal();
    delete w;
    return ok;
}

