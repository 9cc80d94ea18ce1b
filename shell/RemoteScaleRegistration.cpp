/*
 * Keeps the remote-scale links in step with the station database, in two passes over the scales.
 * The first publishes each client link's address and takes over the port returned; the second
 * reads each scale's clients into its link's Receivers. A scale found to have clients becomes a
 * server, even if it was a client in the first pass. Address updates are committed one by one,
 * while all client lists share one read transaction. The timer handler repeats both passes, and
 * database errors are logged here instead of reaching the caller.
 */
#include "shell/RemoteScaleRegistration.h"

#include <QHostAddress>
#include <QLoggingCategory>

#include "core/vykDb.h"
#include "core/vykUtils.h"
#include "scale/RemoteConn.h"
#include "scale/Scale.h"
#include "shell/vykWeightClasses.h"

namespace {
Q_LOGGING_CATEGORY(lcRegistration, "vyk.shell.remote")
}

TRemoteScaleRegistration::TRemoteScaleRegistration(TWeightOpt &Options, TDbConnection *Connection, QObject *Parent)
    : QObject(Parent), m_options(Options)
{
    // The database helpers are children of this object, so Qt deletes them with it.
    TransRemoteSvr = new TDbTransaction(Connection, this);
    ProcUpdateIP = new TDbStoredProc(this);
    ProcUpdateIP->SetConnection(Connection);
    ProcUpdateIP->SetTransaction(TransRemoteSvr);
    ProcUpdateIP->SetStoredProcName(QStringLiteral("PROC_UPDATE_IP"));
    // The clients are only read: read-only, so the read shares an open read batch.
    TransClientsRead = new TDbTransaction(Connection, this);
    TransClientsRead->ReadOnly = true;
    QRemoteSvr = new TDbQuery(this);
    QRemoteSvr->SetConnection(Connection);
    QRemoteSvr->SetTransaction(TransClientsRead);
    QRemoteSvr->SetSQL(QStringList{QStringLiteral("select id_serwer, nazwa, nr_portu, ip, data_modyfikacji, data_biezaca "),
                                   QStringLiteral("from PR_GET_CLIENTS(:nazwa_stanowiska, :nr_wagi);")});
    m_timer.setObjectName(QStringLiteral("TimerKeepConnectWithDB"));
    m_timer.setInterval(TimerKeepConnectInterval);
    connect(&m_timer, &QTimer::timeout, this, &TRemoteScaleRegistration::TimerKeepConnectWithDBTimer);
}

TRemoteScaleRegistration::~TRemoteScaleRegistration()
{
    // Stopped first so no new refresh begins; a transaction still open is then rolled back, not
    // committed.
    m_timer.stop();
    if (TransRemoteSvr->Active())
        TransRemoteSvr->Rollback();
    if (TransClientsRead->Active())
        TransClientsRead->Rollback();
}

QString TRemoteScaleRegistration::StationName() const
{
    return m_options.CompStationName.isEmpty() ? GetComputerNameText() : m_options.CompStationName;
}

QString TRemoteScaleRegistration::ClientAddressOf(int ScaleIndex) const
{
    const TScale *s = m_options.ScaleObject(ScaleIndex);
    if (s && s->RemoteConn) {
        const QHostAddress a = s->RemoteConn->ListenAddress;
        // The "any" addresses mean listening on all interfaces. Another station could not connect
        // to them, so they fall through to the local address.
        if (!a.isNull() && a != QHostAddress(QHostAddress::Any) && a != QHostAddress(QHostAddress::AnyIPv4)
            && a != QHostAddress(QHostAddress::AnyIPv6))
            return a.toString();
    }
    return GetLocalIP();
}

bool TRemoteScaleRegistration::IsFreshClient(const QDateTime &Modified, const QDateTime &DatabaseNow)
{
    if (!Modified.isValid() || !DatabaseNow.isValid())
        return false;
    const qint64 ms = Modified.msecsTo(DatabaseNow);
    // The window is open at both ends: 19999 ms is fresh, 20000 ms is not. A record stamped
    // slightly after DatabaseNow also counts.
    return ms > -ClientFreshSeconds * 1000LL && ms < ClientFreshSeconds * 1000LL;
}

int TRemoteScaleRegistration::UpdateRemoteServerAddress(int ServerRecordId, const QString &Ip)
{
    try {
        if (!TransRemoteSvr->Active())
            TransRemoteSvr->StartTransaction();
        ProcUpdateIP->ParamByName(QStringLiteral("ID")).SetAsInteger(ServerRecordId);
        ProcUpdateIP->ParamByName(QStringLiteral("IP")).SetAsString(Ip);
        ProcUpdateIP->ExecProc();
        // The port is an output parameter, filled by ExecProc.
        const int port = ProcUpdateIP->ParamByName(QStringLiteral("PORT_NBR")).AsInteger();
        TransRemoteSvr->Commit();
        return port;
    } catch (const EDatabaseError &e) {
        TransRemoteSvr->Rollback();
        qCWarning(lcRegistration) << "recording the client address failed:" << e.Message;
        return 0;
    }
}

void TRemoteScaleRegistration::RegisterRemoteScaleServers()
{
    // This pass stands outside the try block because UpdateRemoteServerAddress handles its own
    // database errors; one scale's failure does not stop the next.
    for (int i = 0; i < TWeightOpt::ScaleCount; ++i) {
        TScale *s = m_options.ScaleObject(i);
        if (!s || !s->RemoteConn->IsClient)
            continue;
        TRemoteConn &link = *s->RemoteConn;
        const int port = UpdateRemoteServerAddress(link.ClientId, ClientAddressOf(i));
        // An unchanged port leaves a running listener alone, so the regular refresh does not
        // interrupt reception.
        if (port != link.ListenPort) {
            link.ListenPort = port;
            // A listener on the old port would never hear the server again.
            if (link.IsListening())
                link.StartClient();
        }
    }
    try {
        if (!TransClientsRead->Active())
            TransClientsRead->StartTransaction();
        for (int i = 0; i < TWeightOpt::ScaleCount; ++i) {
            TScale *s = m_options.ScaleObject(i);
            if (!s)
                continue;
            TRemoteConn &link = *s->RemoteConn;
            if (QRemoteSvr->Active())
                QRemoteSvr->Close();
            QRemoteSvr->ParamByName(QStringLiteral("NAZWA_STANOWISKA")).SetAsString(StationName());
            // The database gets the index counted from 0, so scale 1 is asked for as 0.
            QRemoteSvr->ParamByName(QStringLiteral("NR_WAGI")).SetAsInteger(i);
            QRemoteSvr->Open();
            size_t j = 0;
            for (; !QRemoteSvr->Eof(); QRemoteSvr->Next()) {
                // This runs before the freshness test, so even a stale row turns the link from
                // client to server. Clearing IsClient makes StopServer run once, not for every
                // row.
                if (link.IsClient) {
                    link.IsClient = false;
                    link.StopServer();
                }
                link.IsServer = true;
                // Both times come from the same database row, so a wrong clock on this station
                // does not affect the result.
                if (!IsFreshClient(QRemoteSvr->FieldByName(QStringLiteral("DATA_MODYFIKACJI")).AsDateTime(),
                                   QRemoteSvr->FieldByName(QStringLiteral("DATA_BIEZACA")).AsDateTime()))
                    continue;
                // j counts fresh rows only, so stale ones leave no gap: fresh A, stale B, fresh C
                // fill Receivers[0] with A and Receivers[1] with C.
                if (link.Receivers.size() < j + 1)
                    link.Receivers.resize(j + 1);
                TRemoteIP_Port &r = link.Receivers[j];
                const QString ip = QRemoteSvr->FieldByName(QStringLiteral("IP")).AsString().trimmed();
                const int port = QRemoteSvr->FieldByName(QStringLiteral("NR_PORTU")).AsInteger();
                const QString name = QRemoteSvr->FieldByName(QStringLiteral("NAZWA")).AsString().trimmed();
                if (r.Host != ip)
                    r.Host = ip;
                if (r.Port != port)
                    r.Port = port;
                if (r.Name != name)
                    r.Name = name;
                ++j;
            }
            QRemoteSvr->Close();
            // Drops entries left from an earlier, longer list. With no fresh client j is 0 and the
            // list becomes empty.
            if (link.Receivers.size() > j)
                link.Receivers.resize(j);
        }
        if (TransClientsRead->Active())
            TransClientsRead->Commit();
    } catch (const EDatabaseError &e) {
        // The query is closed before its transaction is rolled back, and so is ready for the next
        // refresh.
        if (QRemoteSvr->Active())
            QRemoteSvr->Close();
        TransClientsRead->Rollback();
        qCWarning(lcRegistration) << "reading the remote-scale clients failed:" << e.Message;
    }
}

void TRemoteScaleRegistration::TimerKeepConnectWithDBTimer()
{
    m_timer.stop();
    // Returning here leaves the timer stopped, so no further tick follows.
    if (Destroying)
        return;
    // The callback is optional; calling an empty std::function would throw.
    if (KeepConnectionAlive)
        KeepConnectionAlive();
    RegisterRemoteScaleServers();
    // The interval counts from the end of the work: if a refresh takes 3 seconds, the next begins
    // about 13 seconds after this one began.
    m_timer.start(TimerKeepConnectInterval);
}
