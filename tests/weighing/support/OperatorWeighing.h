#pragma once
// What the operator and a simulated HBM indicator on a pseudo-terminal do in the
// end-to-end weighings: the indicator sends readings, the operator types the plate,
// presses Enter and the big button, and the measurement window takes the settled
// weight and its OK closes it.
#include <QByteArray>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "scale/frmFormStability.h"
#include "scale/support/ScaleTestSupport.h"
#include "shell/vykWeightClasses.h"
#include "support/TestFolders.h"
#include "weighing/window/frmDoubleWeight.h"

namespace vyktest {

// An HBM indicator's continuous frame: status (0x10 stable), sign, six digits.
inline QByteArray HbmFrame(bool Stable, int Kg)
{
    return QByteArray(1, char(Stable ? 0x10 : 0x00)) + ' ' + QByteArray::number(Kg).rightJustified(6, '0') + "\r";
}

// The indicator sends an unsettled Kg until the station reads it.
inline bool ShowsReading(TPtyPair &Pty, TWeightOpt &Options, int Kg)
{
    return waitUntil([&] {
        Pty.write(HbmFrame(false, Kg));
        QTest::qWait(30);
        return Options.CurrentMass == Kg;
    });
}

// The plate typed, Enter, the big button: true when the measurement window waits.
inline bool RequestWeighing(TFormDoubleWeight *Window, const QString &Plate)
{
    Window->EdtCarNbr->setFocus();
    Window->EdtCarNbr->setText(Plate);
    QTest::keyClick(Window->EdtCarNbr, Qt::Key_Return);
    Window->BtnWeight->click();
    return !FormStability.isNull();
}

// The indicator settles at Kg; the measurement window takes the weight and its OK closes it.
inline bool SettleAndAccept(TPtyPair &Pty, TFormDoubleWeight *Window, int Kg)
{
    QPointer<TFormStability> f(FormStability);
    if (!waitUntil([&] {
            Pty.write(HbmFrame(true, Kg));
            QTest::qWait(30);
            return f && f->WeightConfirmed;
        }))
        return false;
    f->AkcOk->trigger();
    return waitUntil([&] { return !f || !f->isVisible(); }) && !Window->Controller().Measuring();
}

} // namespace vyktest
