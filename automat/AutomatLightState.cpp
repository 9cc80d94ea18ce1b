/*
 * Publishes the entry light and barrier values to an outer database and runs the card step that
 * leads to them. OpenConnections arms the device when it is called for both links; AssignCard then
 * takes one card, disarms, publishes through PublishRedLight or PublishBarrierOpen and starts the
 * step timer. Both publishers end in SetDbStatus, which logs on the calling thread and leaves the
 * login and the update to a detached worker. The worker does not touch the device state.
 */
#include "automat/AutomatLightState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>

#include <optional>
#include <thread>

#include "core/vykPlatform.h"
#include "core/vykUtils.h"
#include "devices/TrfLgtDbSettings.h"
#include "devices/TrfLgtMySql.h"
#include "devices/vykCardRead.h"
#include "shell/vykWeightClasses.h"

namespace {

TConnectionTrLgtMySql *connectionOf(const TAutomatLightDevice &d)
{
    return d.Connection ? d.Connection : GetTrafficLightDbConnection();
}

const TTrfLgtDbSettings *settingsOf(const TAutomatLightDevice &d)
{
    return d.Options ? d.Options->TrfLgtDbSettings.get() : nullptr;
}

QString lightSuffix(int light)
{
    switch (light) {
    case -1:
        return QStringLiteral(" (red)");
    case 1:
        return QStringLiteral(" (green)");
    case 2:
        return QStringLiteral(" (yellow)");
    case 3:
        return QStringLiteral(" (off)");
    default:
        return QString();
    }
}

} // namespace

QString AutomatLogPath(const TAutomatLightDevice &d, const QDateTime &moment)
{
    QString root = d.LogRoot;
    if (root.isEmpty())
        root = GetSpecialFolder(CSIDL_COMMON_APPDATA) + QStringLiteral("/Orvel/Vyk/LogAxle");
    return root + QLatin1Char('/') + moment.toString(QStringLiteral("yyyy")) + QLatin1Char('/') +
           moment.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("/automat_log.log");
}

void WriteAutomatLog(TAutomatLightDevice &d, const QString &text)
{
    // One moment serves both the path and the stamp, so a line written around midnight lies in the
    // folder of the day it shows.
    const QDateTime now = QDateTime::currentDateTime();
    const QString path = AutomatLogPath(d, now);
    const QString folder = QFileInfo(path).path();
    if (!ForceFolder(folder) || !QDir(folder).exists())
        return;
    QFile f(path);
    if (!f.open(QIODevice::Append))
        return;
    const TFormatSettings &fs = FormatSettings();
    f.write(ToAnsi(now.toString(fs.ShortDateFormat + QLatin1Char(' ') + fs.LongTimeFormat) + QStringLiteral(":  ") +
                   text) +
            "\r\n");
    f.flush();
}

namespace {

struct TDbValues
{
    QString Server, Database, User, Password;
};

// The connection values of active settings with a server and a database; the log
// line of the opening either way. None when the link is off or already up.
std::optional<TDbValues> databaseToOpen(TAutomatLightDevice &d)
{
    const TTrfLgtDbSettings *s = settingsOf(d);
    if (!s || !s->Active || connectionOf(d)->IsConnected())
        return std::nullopt;
    WriteAutomatLog(d, QStringLiteral("OpenConnections DB: ") + s->Server + QLatin1Char(':') + s->Database);
    if (s->Server.isEmpty() || s->Database.isEmpty())
        return std::nullopt;
    return TDbValues{s->Server, s->Database, s->UserName, s->Password};
}

// Empty values mean either that the link was already up or that it may not be opened, so the
// connection itself is asked first: up gives true, down without values gives false with no login
// tried.
bool connectWith(TConnectionTrLgtMySql *c, const std::optional<TDbValues> &v)
{
    if (c->IsConnected())
        return true;
    return v && c->Connect(v->Server, v->Database, v->User, v->Password);
}

} // namespace

void OpenConnections(TAutomatLightDevice &d, bool database, bool cardReader)
{
    if (database) {
        // The login waits up to its time-out: it runs on a worker.
        if (const std::optional<TDbValues> v = databaseToOpen(d)) {
            TConnectionTrLgtMySql *c = connectionOf(d);
            std::thread([c, v] { connectWith(c, v); }).detach();
        }
    }
    if (cardReader) {
        TCardRead *reader = d.Options ? d.Options->WeighingReaders[0].get() : nullptr;
        const QString port = !reader ? QString()
                             : reader->IsTcp ? reader->Host + QLatin1Char(':') + reader->Port
                                             : reader->ComPort;
        if (d.OpenCardReader) {
            WriteAutomatLog(d, QStringLiteral("OpenConnections cardreader: ") + port);
            d.OpenCardReader();
        } else if (reader && reader->Active && !reader->IsConnected()) {
            WriteAutomatLog(d, QStringLiteral("OpenConnections cardreader: ") + port);
            reader->Open(false);
        }
    }
    // Opening only one of the links leaves StartTime and Armed alone. AssignCard clears Armed, and
    // here only a call with both flags sets it again.
    if (database && cardReader) {
        d.StartTime = QDateTime::currentDateTime();
        d.Armed = true;
    }
}

bool SetDbStatus(TAutomatLightDevice &d, int light, int barrier, std::function<void(bool)> done)
{
    // Noted before the checks, so this is the last light asked for, even if no table is set or the
    // update fails.
    if (light != 0)
        d.LastLightState = light;
    if (light == 0 && barrier == 0)
        return true;
    const TTrfLgtDbSettings *s = settingsOf(d);
    if (!s || s->TableName.trimmed().isEmpty())
        return false;
    // The connection is made by the worker of the statement (the login may wait).
    const std::optional<TDbValues> values = databaseToOpen(d);
    WriteAutomatLog(d, QStringLiteral("SetDbStatus: Light: %1%2, Barrier: %3").arg(light).arg(lightSuffix(light)).arg(barrier));
    TConnectionTrLgtMySql *c = connectionOf(d);
    const QString table = s->TableName.trimmed(), column = s->StationColumn, key = s->StationKey;
    const QString lightText = TConnectionTrLgtMySql::LightValueText(light);
    const QString barrierText = TConnectionTrLgtMySql::BarrierValueText(barrier);
    // The statement blocks for as long as the server takes: it runs on a worker.
    QPointer<QObject> home(QCoreApplication::instance());
    // The texts are captured by value, so later changes of the settings do not reach a running
    // worker. The true returned below says only that the worker was started; a failed login or
    // update arrives as done(false).
    std::thread([c, values, table, column, key, lightText, barrierText, done, home] {
        bool ok = connectWith(c, values);
        if (ok)
            ok = c->UpdateLightState(table, column, key, lightText.isEmpty() ? nullptr : &lightText,
                                     barrierText.isEmpty() ? nullptr : &barrierText);
        // The queued call runs done from the event loop of the application object's thread;
        // without an application object done is not called.
        if (done && home)
            QMetaObject::invokeMethod(home, [done, ok] { done(ok); }, Qt::QueuedConnection);
    }).detach();
    return true;
}

bool PublishRedLight(TAutomatLightDevice &d, std::function<void(bool)> done)
{
    // The mode decides what is published: 0 the red light and the barrier, 1 only the light, 2
    // only the barrier, 3 neither. A skipped publication returns true without calling done or
    // changing LastLightState.
    const TTrfLgtDbSettings *s = settingsOf(d);
    if (s && s->Mode > 1)
        return true;
    return SetDbStatus(d, -1, 0, std::move(done));
}

bool PublishBarrierOpen(TAutomatLightDevice &d, std::function<void(bool)> done)
{
    const TTrfLgtDbSettings *s = settingsOf(d);
    if (s && s->Mode != 0 && s->Mode != 2)
        return true;
    return SetDbStatus(d, 0, 1, std::move(done));
}

qint64 GetAutomatElapsedMs(const TAutomatLightDevice &d)
{
    return d.StartTime.isValid() ? d.StartTime.msecsTo(QDateTime::currentDateTime()) : 0;
}

void AssignCard(TAutomatLightDevice &d, const TCardRec &card, const TTranzytRec &transit)
{
    // A card counts only while the device is armed, has a reading and that reading is below 200:
    // 150 is taken, 200 is not. Disarming comes before the card is judged, so a bad card uses up
    // the arming too.
    if (!d.Armed || d.CurrentMass == -10000 || d.CurrentMass >= 200)
        return;
    d.Card.Assign(card, !card.IsMaster);
    d.Transit = transit;
    d.Armed = false;
    const TTrfLgtDbSettings *s = settingsOf(d);
    const int mode = s ? s->Mode : 0;
    auto restart = [&d](int interval, int tag) {
        d.TimerTag = tag;
        if (d.Timer) {
            d.Timer->stop();
            d.Timer->setInterval(interval);
            d.Timer->start();
        }
    };
    // A card without a positive id publishes red and sets the timer to 5 s with tag 0; Elapsed
    // keeps its old value.
    if (card.Id <= 0) {
        WriteAutomatLog(d, QStringLiteral("----------------------------- AssignCard ERROR, NR: ") + card.CardNumber);
        PublishRedLight(d);
        restart(5000, 0);
        return;
    }
    WriteAutomatLog(d, QStringLiteral("----------------------------- AssignCard OK, ID: ") + QString::number(card.Id));
    d.Elapsed = GetAutomatElapsedMs(d);
    // Modes that publish the barrier (2, and 0, which also stands for missing settings) give the
    // next step 4 s, the others 100 ms. The timer does not wait for the result of the publication.
    if (mode == 0 || mode == 2) {
        PublishBarrierOpen(d);
        restart(4000, 1000);
    } else {
        restart(100, 1000);
    }
}
