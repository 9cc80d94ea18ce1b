/*
 * Keeps the vehicle register through stored procedures and opens its three browsing lists.
 * OpenVehicleList, OpenTarePicker and OpenTareHistory each close and refill one query on its own
 * transaction, which stays open until the matching End call or the destructor commits it. The
 * changes run as short operations on two further transactions, so storing a tare does not end a
 * list being browsed. A method calls bind before it uses a transaction, because the constructor
 * gives none of them a connection. Moving through the vehicle list restarts a timer, and only its
 * expiry asks for the tare picture.
 */
#include "weighing/vehicles/modVehicle.h"

#include <QApplication>

#include "core/modUser.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "weighing/record/WeighingDbParams.h"

using namespace wdb;

// The transactions, queries and timer are children of this object, so Qt frees them with it and
// nothing here deletes them.
TModuleVehicle::TModuleVehicle(QObject *owner, TDbConnection *connection) : QObject(owner), m_connection(connection)
{
    TransVehicle = new TDbTransaction(this);
    TransTara = new TDbTransaction(this);
    TransTaraHistory = new TDbTransaction(this);
    TransOperation = new TDbTransaction(this);
    TransMaxLoad = new TDbTransaction(this);
    QVehicle = new TDbQuery(this);
    QTara = new TDbQuery(this);
    QTaraHistory = new TDbQuery(this);
    TimerScroll = new QTimer(this);
    TimerScroll->setInterval(300);
    TimerScroll->setSingleShot(true);
    connect(TimerScroll, &QTimer::timeout, this, [this] {
        TimerScroll->stop();
        // The list may have been closed or refilled with no rows during the 300 ms, so its state
        // is tested again before the ID is read. ShowTarePicture may be unset, and calling an
        // empty std::function throws.
        if (QVehicle->Active() && !QVehicle->IsEmpty() && !QVehicle->Eof() && ShowTarePicture)
            ShowTarePicture(outInt(QVehicle, QStringLiteral("ID")));
    });
    connect(QVehicle, &TDbDataSet::AfterScroll, this, &TModuleVehicle::QVehicleAfterScroll);
    Warn = [](const QString &text) { ShowWarning(text, QApplication::applicationName()); };
}

TModuleVehicle::~TModuleVehicle()
{
    // The transactions are still alive here because QObject frees its children only after this
    // body has run. Only the browsing ones can have been left open on purpose.
    for (TDbTransaction *t : {TransVehicle, TransTara, TransTaraHistory})
        if (t->Active())
            t->Commit();
}

// A connection given to the constructor is set at every call and wins over whatever the
// transaction had. Without one, InitTransaction is called only while the transaction has no
// connection, so one that was set from outside is kept.
void TModuleVehicle::bind(TDbTransaction *t)
{
    if (m_connection)
        t->SetConnection(m_connection);
    else if (!t->Connection())
        InitTransaction(t);
}

// An invalid date gives an empty text, so a vehicle with no taring date shows a blank cell.
// Midnight stands for a date without a time: 3 May 00:00:00 shows the date alone, 3 May 00:00:01
// shows the time too.
QString TModuleVehicle::TareDateText(const QDateTime &date)
{
    if (!date.isValid())
        return QString();
    const TFormatSettings &fs = FormatSettings();
    QString text = date.date().toString(fs.ShortDateFormat);
    if (date.time() != QTime(0, 0))
        text += QLatin1Char(' ') + date.time().toString(fs.LongTimeFormat);
    return text;
}

// Each move starts the wait again. Moves at 0, 100 and 200 ms therefore lead to one picture
// request, at about 500 ms, for the row the cursor stands on by then and not for the rows passed
// on the way.
void TModuleVehicle::QVehicleAfterScroll()
{
    TimerScroll->stop();
    TimerScroll->start();
}

namespace {

// The tare pickers' lists: started when needed and left open for browsing; an error of
// any kind, not only the database's, ends the opening and leaves their transaction as it is.
TDbRunOptions browseAsItIs()
{
    TDbRunOptions o;
    o.Commit = false;
    o.RollBack = false;
    o.AnyException = true;
    return o;
}

} // namespace

void TModuleVehicle::OpenVehicleList(int vehicleId, const QString &searchText)
{
    bind(TransVehicle);
    // The list's transaction stays open for browsing, after a failure too.
    RunDbOperationInCallersTransaction(TransVehicle, false, [&] {
        QVehicle->Close();
        PrepareQuery(QVehicle, TransVehicle,
                     QStringLiteral("select ID, NR_REJESTRACYJNY, TARA, DATA_TAROWANIA, MAX_LADOWNOSC, DSD_NBR, IMIE, "
                                    "NAZWISKO from PR_POBIERZ_TARY_NEW(:TEKST)"));
        QVehicle->ParamByName(QStringLiteral("TEKST")).SetAsString(searchText);
        QVehicle->Open();
        // With an id the whole list is fetched before the search, and a vehicle that the search
        // text has filtered out leaves the cursor on the first row. With 0 or less no row is
        // looked for.
        if (vehicleId > 0) {
            TDbValue id;
            id.SetAsInteger(vehicleId);
            QVehicle->FetchAll();
            if (!QVehicle->LocateNext(QStringLiteral("ID"), id))
                QVehicle->First();
        }
        return true;
    });
}

void TModuleVehicle::OpenTarePicker(const QString &searchText)
{
    bind(TransTara);
    // Open for browsing (see browseAsItIs).
    RunDbOperationWith(TransTara, false, browseAsItIs(), [&] {
        QTara->Close();
        PrepareQuery(QTara, TransTara,
                     QStringLiteral("select ID, NR_REJESTRACYJNY, TARA, DATA_TAROWANIA, DSD_NBR from "
                                    "PR_POBIERZ_TARY_NEW(:TEKST)"));
        QTara->ParamByName(QStringLiteral("TEKST")).SetAsString(searchText);
        QTara->Open();
        return true;
    });
}

// The four arguments go to the procedure as they are, and it alone decides how they combine. In
// the result ID is the history entry's own number (H_ID); the vehicle's id is in ID_SAMOCHODU, so
// the two must not be mixed up when a row is passed on.
void TModuleVehicle::OpenTareHistory(const QString &carNumber, bool partialMatch, int id, int vehicleId)
{
    bind(TransTaraHistory);
    // Open for browsing (see browseAsItIs).
    RunDbOperationWith(TransTaraHistory, false, browseAsItIs(), [&] {
        QTaraHistory->Close();
        PrepareQuery(QTaraHistory, TransTaraHistory,
                     QStringLiteral("select H_ID as ID, ID_SAMOCHODU, NR_REJESTRACYJNY, TARA, DATA_EDYCJI, "
                                    "DATA_TAROWANIA, MAX_LADOWNOSC, DSD_NBR, NR_WAGI, TARA_Z_REKI, IMIE, NAZWISKO "
                                    "from PR_HISTORIA_TARY_SELECT(:ID, :ID_SAM, :NR_REJ, :LIKE_FLAG)"));
        QTaraHistory->ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        QTaraHistory->ParamByName(QStringLiteral("ID_SAM")).SetAsInteger(vehicleId);
        QTaraHistory->ParamByName(QStringLiteral("NR_REJ")).SetAsString(carNumber);
        QTaraHistory->ParamByName(QStringLiteral("LIKE_FLAG")).SetAsInteger(partialMatch ? 1 : 0);
        QTaraHistory->Open();
        return true;
    });
}

void TModuleVehicle::EndVehicleList()
{
    if (TransVehicle->Active())
        TransVehicle->Commit();
}

void TModuleVehicle::EndTarePicker()
{
    if (TransTara->Active())
        TransTara->Commit();
}

void TModuleVehicle::EndTareHistory()
{
    if (TransTaraHistory->Active())
        TransTaraHistory->Commit();
}

int TModuleVehicle::AddTare(const QString &carNumber, bool typedByHand, const TDecimal &tare, const TDecimal &maxLoad)
{
    bind(TransOperation);
    // The 0 is what a database failure returns, which keeps it apart from the procedure's own
    // answers. If the plate already belongs to vehicle 17, the answer is -17: the operator is
    // warned and the caller still receives -17, from which it can find the existing vehicle.
    const int id = RunDbOperation(TransOperation, 0, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, TransOperation, QStringLiteral("PR_DODAJ_TARE"));
        // A plate longer than 50 characters is cut before it is sent. EditTare and setMaxLoad cut
        // it the same way, so the same long plate reaches the procedures in the same form.
        setText(&p, "CAR_NBR", carNumber.left(50));
        setMass(&p, "TARA", tare);
        setMass(&p, "MAX_LADOWNOSC", maxLoad);
        setInt(&p, "TARA_Z_REKI", typedByHand ? 1 : 0);
        setInt(&p, "ID_UZYTKOWNIK", CurrentUserOrDefault().Id);
        p.ExecProc();
        return outInt(&p, QStringLiteral("ID"));
    });
    if (id < 0 && Warn)
        Warn(FormatText(strtxtCarNbrExists, {carNumber}));
    return id;
}

bool TModuleVehicle::EditTare(int vehicleId, const QString &carNumber, bool typedByHand, const TDecimal &tare,
                              const TDecimal &maxLoad)
{
    bind(TransOperation);
    // Three outcomes are kept apart: above 0 the record was changed, 0 means the procedure changed
    // nothing and the operator is warned, and -1 is a database failure, which gives false without
    // this warning.
    const int result = RunDbOperation(TransOperation, -1, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, TransOperation, QStringLiteral("PR_EDYTUJ_TARE"));
        setInt(&p, "ID", vehicleId);
        setText(&p, "CAR_NBR", carNumber.left(50));
        setMass(&p, "TARA", tare);
        setMass(&p, "MAX_LADOWNOSC", maxLoad);
        setInt(&p, "TARA_Z_REKI", typedByHand ? 1 : 0);
        setInt(&p, "ID_UZYTKOWNIK", CurrentUserOrDefault().Id);
        p.ExecProc();
        return outInt(&p, QStringLiteral("WYNIK"));
    });
    if (result > 0)
        return true;
    if (result == 0 && Warn)
        Warn(FormatText(strtxtNoTaraUpdate, {carNumber}));
    return false;
}

bool TModuleVehicle::DeleteTare(int vehicleId)
{
    bind(TransOperation);
    // No result is read back from the procedure, so true means that it ran without a failure and
    // not that a row was there to delete.
    return RunDbOperation(TransOperation, false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, TransOperation, QStringLiteral("PR_DEL_TARA"));
        setInt(&p, "ID", vehicleId);
        p.ExecProc();
        return true;
    });
}

// Finds the vehicle by its plate, not by id, and returns the id the procedure reports. 0 is
// returned after a failure, so both public callers take only a value above 0 as success.
int TModuleVehicle::setMaxLoad(const QString &carNumber, const TDecimal &maxLoad)
{
    bind(TransMaxLoad);
    return RunDbOperation(TransMaxLoad, 0, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, TransMaxLoad, QStringLiteral("PR_SET_MAX_LADOWNOSC"));
        setText(&p, "NR_REJESTRACYJNY", carNumber.left(50));
        setMass(&p, "MAX_LADOWNOSC", maxLoad);
        setInt(&p, "ID_UZYTKOWNIK", CurrentUserOrDefault().Id);
        p.ExecProc();
        return outInt(&p, QStringLiteral("ID"));
    });
}

// The list is reopened with an empty search text, so a filter in use is dropped and the changed
// vehicle can be found and made current. After a failure the list stays as it was.
void TModuleVehicle::SetMaxLoadAndRefresh(const QString &carNumber, const TDecimal &maxLoad)
{
    const int id = setMaxLoad(carNumber, maxLoad);
    if (id > 0)
        OpenVehicleList(id, QString());
}

// Takes whole kilograms and leaves an open vehicle list unrefreshed, unlike SetMaxLoadAndRefresh.
bool TModuleVehicle::SetMaxLoad(const QString &carNumber, int maxLoadKg)
{
    return setMaxLoad(carNumber, TDecimal(maxLoadKg)) > 0;
}
