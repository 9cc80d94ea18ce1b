/*
 * Reads the transit list through a long-lived query and changes weighings through stored
 * procedures in short transactions of their own. The list keeps its read transaction open between
 * OpenTransitList and CloseTransitList, while a change runs beside it on a local transaction and
 * does not reopen the list itself. bind gives a transaction its connection and has to run before
 * the transaction starts. Database errors come back as return values, with a reason text where the
 * method takes one.
 */
#include "weighing/sidewin/TransitData.h"

#include "core/modUser.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "dictionaries/modCustomer.h"
#include "shell/vykWeightClasses.h"
#include "weighing/record/WeighingDbParams.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/record/modDoubleWeight.h"

namespace {
// OpenTransitList fills both parameters by name and looks up its row by the ID column, so these
// names have to change together with that method.
const char *const kListSql = "select ID, NR_WAZENIA, DATA_WJAZD, REJESTRACJA_SAMOCHODU, NR_NACZEPY, CIEZAR_WJAZD, "
                             "WARTOSC1, NAZWA_FIRMY, NAZWA_WAGI, DSD_WJAZD, NR_WAGI, ID_ZESTAWU, ID_WAZENIE, ID_KARTY "
                             "from PR_LISTA_TRANZYT(:TEKST, :ZESTAWY)";
}

TTransitData::TTransitData(QObject *Owner, TWeightOpt *Options, TDbConnection *Connection)
    : QObject(Owner), m_options(Options), m_connection(Connection)
{
    TransTranzyt = new TDbTransaction(this);
    QTranzytList = new TDbQuery(this);
}

TTransitData::~TTransitData() { CloseTransitList(); }

// A connection given to the constructor is set again on each call. Without one, InitTransaction
// runs just for a transaction that has no connection yet, so reopening the list does not
// initialise TransTranzyt twice.
void TTransitData::bind(TDbTransaction *t)
{
    if (m_connection)
        t->SetConnection(m_connection);
    else if (!t->Connection())
        InitTransaction(t);
}

// Created on first use and then kept, so a window that never finishes a weighing never builds the
// module.
TModuleDoubleWeight *TTransitData::WeighingModule()
{
    if (!m_dw)
        m_dw = new TModuleDoubleWeight(this, m_options, m_connection);
    return m_dw;
}

void TTransitData::OpenTransitList(const QString &SearchText, int WeighingId, const QString &OrderBy)
{
    try {
        bind(TransTranzyt);
        // The query is closed before its transaction is committed and restarted, because it still
        // reads through the old one.
        QTranzytList->Close();
        if (TransTranzyt->Active())
            TransTranzyt->Commit(); // a fresh snapshot: changes of other stations show
        TransTranzyt->StartTransaction();
        PrepareQuery(QTranzytList, TransTranzyt, QString::fromLatin1(kListSql));
        if (!OrderBy.isEmpty())
            TModuleCustomer::ApplyOrderBy(QTranzytList, OrderBy);
        QTranzytList->ParamByName(QStringLiteral("TEKST")).SetAsString(SearchText);
        QTranzytList->ParamByName(QStringLiteral("ZESTAWY")).SetAsInteger(0);
        QTranzytList->Open();
        if (WeighingId > 0) {
            // The search starts from the top row. An id that is no longer in the list, for example
            // after a merge, puts the cursor back on the first row.
            QTranzytList->First();
            TDbValue id;
            id.SetAsInteger(WeighingId);
            if (!QTranzytList->LocateNext(QStringLiteral("ID"), id))
                QTranzytList->First();
        }
    } catch (const EDatabaseError &) {
        QTranzytList->Close();
        TransTranzyt->Rollback();
    }
}

void TTransitData::CloseTransitList()
{
    QTranzytList->Close();
    try {
        if (TransTranzyt->Active())
            TransTranzyt->Commit();
    } catch (const EDatabaseError &) {
        TransTranzyt->Rollback();
    }
}

int TTransitData::CountOpenFirstWeighings()
{
    TDbTransaction t;
    bind(&t);
    TDbQuery q;
    // The second argument is the result when the operation fails, so an error gives the same 0 as
    // an empty table.
    return RunDbOperation(&t, 0, [&] {
        PrepareQuery(&q, &t,
                     QStringLiteral("select count(*) as N from WAZENIA where RODZ_WAZENIA = 1 and "
                                    "coalesce(USUNIETY, 0) = 0"));
        q.Open();
        const int n = q.FieldByName(QStringLiteral("N")).AsInteger();
        q.Close();
        return n;
    });
}

bool TTransitData::SetWeighingDeleted(int WeighingId, bool Delete)
{
    TDbTransaction t;
    bind(&t);
    TDbStoredProc p;
    const TUser &u = CurrentUserOrDefault();
    return RunDbOperation(&t, false, [&] {
        PrepareStoredProc(&p, &t, QStringLiteral("PR_USUN_PIERWSZE_WAZENIE"));
        p.ParamByName(QStringLiteral("ID")).SetAsInteger(WeighingId);
        p.ParamByName(QStringLiteral("ID_OPERATOR")).SetAsInteger(u.Id);
        p.ParamByName(QStringLiteral("OPERATOR_IMIE")).SetAsString(u.FirstName);
        p.ParamByName(QStringLiteral("OPERATOR_NAZWISKO")).SetAsString(u.LastName);
        p.ParamByName(QStringLiteral("USUN")).SetAsInteger(Delete ? 1 : 0);
        p.ExecProc();
        return wdb::outInt(&p, QStringLiteral("STATUS")) > 0;
    });
}

bool TTransitData::FinishWeighing(int WeighingId, QString *Reason)
{
    TWeighingItem record(m_options);
    // The weighing is loaded before the local transaction starts; it supplies the ids of the parts
    // to end. Fewer than one loaded part means there is nothing to finish.
    if (WeighingModule()->LoadWeighing(WeighingId, 1, record) < 1) {
        if (Reason)
            *Reason = strtxtNoWgtNumber;
        return false;
    }
    TDbTransaction t;
    bind(&t);
    TDbStoredProc p;
    try {
        t.StartTransaction();
        PrepareStoredProc(&p, &t, QStringLiteral("PR_ZAKONCZ_WAZENIE"));
        // The procedure is prepared once and executed for one part at a time, with its parameters
        // set anew. The commit comes after the loop: with three parts, a STATUS of 0 for the
        // second rolls back the first as well, and the third is not tried.
        for (int i = 0; i < record.GetActivePartCount(); ++i) {
            const TWeighingSingleItem *part = record.GetActivePart(i);
            p.ParamByName(QStringLiteral("ID")).SetAsInteger(part->Id);
            wdb::setMass(&p, "ZAOKRAGLENIE", m_options ? m_options->GetRoundingParam() : 0);
            p.ExecProc();
            if (wdb::outInt(&p, QStringLiteral("STATUS")) <= 0) {
                t.Rollback();
                if (Reason)
                    *Reason = FormatText(strtxtWgtCompletedElsewhere, {part->Number});
                return false;
            }
        }
        t.Commit();
        return true;
    } catch (const EDatabaseError &e) {
        t.Rollback();
        if (Reason)
            *Reason = e.Message;
        return false;
    }
}

int TTransitData::MergeWeighings(int Id1, int Id2, const QString &CarNumber, int &ScaleNumber, QString *Reason)
{
    ScaleNumber = 0;
    TDbTransaction t;
    bind(&t);
    TDbStoredProc p;
    const TUser &u = CurrentUserOrDefault();
    try {
        t.StartTransaction();
        PrepareStoredProc(&p, &t, QStringLiteral("PR_POLACZ_WAZENIA"));
        // Sorting the ids makes the result independent of the order in which they were picked: 57
        // and 12 go out as ID_1 = 12 and ID_2 = 57.
        p.ParamByName(QStringLiteral("ID_1")).SetAsInteger(qMin(Id1, Id2));
        p.ParamByName(QStringLiteral("ID_2")).SetAsInteger(qMax(Id1, Id2));
        p.ParamByName(QStringLiteral("NR_REJ")).SetAsString(CarNumber);
        p.ParamByName(QStringLiteral("ID_OPERATOR")).SetAsInteger(u.Id);
        p.ParamByName(QStringLiteral("OPERATOR_IMIE")).SetAsString(u.FirstName);
        p.ParamByName(QStringLiteral("OPERATOR_NAZWISKO")).SetAsString(u.LastName);
        wdb::setMass(&p, "ZAOKRAGLENIE", m_options ? m_options->GetRoundingParam() : 0);
        p.ExecProc();
        const int id = wdb::outInt(&p, QStringLiteral("NEW_ID"));
        ScaleNumber = wdb::outInt(&p, QStringLiteral("NR_WAGI"));
        // No exception is raised when the procedure declines the merge; it shows as a NEW_ID of
        // zero or less, so this path needs its own rollback.
        if (id <= 0) {
            t.Rollback();
            if (Reason)
                *Reason = strtxtMergeNotOpen;
            return 0;
        }
        t.Commit();
        return id;
    } catch (const EDatabaseError &e) {
        t.Rollback();
        if (Reason)
            *Reason = e.Message;
        ScaleNumber = 0;
        return 0;
    }
}
