// The weighing window's container windows: the container's code and name before a
// weighing of the container weighing type, and taken or returned after its store.
#include "weighing/window/frmContainer.h"
#include "weighing/window/frmDoubleWeight.h"

void TFormDoubleWeight::installContainerHooks()
{
    m_ctl.Hooks.ContainerData = [this](int WeighingId, QString &Code, QString &Name) {
        TFormBoxEdit *f = TFormBoxEdit::CreateForContainer(this, WeighingId, m_options);
        const bool ok = f->exec() == QDialog::Accepted;
        if (ok) {
            Code = f->Code();
            Name = f->Name();
        }
        delete f;
        return ok;
    };
    m_ctl.Hooks.ContainerMovement = [this](const QString &, bool &Taken) {
        TFormBoxTakenRemove f(this);
        if (f.exec() != QDialog::Accepted)
            return false;
        Taken = f.Taken();
        return true;
    };
}
