/*
 * Marks a stored receipt deleted with one stored procedure call in a transaction of its own, under
 * the current user's id and with zeros for the number and the sum.
 */
#include "printouts/vykFiscalPrinter.h"

#include "core/modUser.h"
#include "core/vykDb.h"
#include "core/vykDbUtils.h"

bool TFiscalReceipt::MarkDeleted(int ReceiptId)
{
    TDbTransaction trans;
    InitTransaction(&trans);
    // The lambda reaches its true only when no statement before it throws.
    return RunDbOperation(&trans, false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, &trans, QStringLiteral("PR_PARAGON_INSERT_UPDATE"));
        p.ParamByName(QStringLiteral("ID")).SetAsInteger(ReceiptId);
        p.ParamByName(QStringLiteral("USUNIETY")).SetAsInteger(1);
        p.ParamByName(QStringLiteral("NR_PARAGONU")).SetAsInteger(0);
        p.ParamByName(QStringLiteral("ID_USER")).SetAsInteger(CurrentUserOrDefault().Id);
        p.ParamByName(QStringLiteral("CENA_SUMA")).SetAsInteger(0);
        p.ExecProc();
        return true;
    });
}
