#pragma once
// The unattended variant that publishes its entry light and barrier state in a
// table of an outer MySQL/MariaDB database for another system, and keeps its own
// text log "automat_log.log". The routines work on the state of the device that
// owns them (TAutomatLightDevice).
//
// Only the station's own row of the table is updated (the station key column of
// the outer light-table settings), the table and column names are checked as plain
// identifiers, and the values are bound. The statement runs on a worker thread:
// a slow or dead server never holds the main thread; its result comes back to the
// main thread through the done callback.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

#include "core/vykTestSeam.h"
#include "core/vykTypes.h"

class TWeightOpt;
class TConnectionTrLgtMySql;

struct TAutomatLightDevice
{
    TWeightOpt *Options = nullptr;
    TConnectionTrLgtMySql *Connection = nullptr; // the single one when null
    bool Armed = false;
    double CurrentMass = -10000; // -10000: no reading
    TCardRec Card;
    TTranzytRec Transit;
    QTimer *Timer = nullptr; // the step timer (interval and tag set here)
    int TimerTag = 0;
    QDateTime StartTime;
    qint64 Elapsed = 0;
    int LastLightState = 0;
    // The log's root folder (default: Orvel/Vyk/LogAxle under the common data folder).
    QString LogRoot;
    // Opens the first card reader (unset: the station's first weighing reader).
    TTestSeam<bool()> OpenCardReader;
};

void WriteAutomatLog(TAutomatLightDevice &d, const QString &text);
QString AutomatLogPath(const TAutomatLightDevice &d, const QDateTime &moment);
void OpenConnections(TAutomatLightDevice &d, bool database, bool cardReader);
// Publishes the values (0 = unchanged) on the worker; done(true) on the main thread
// after a commit. False at once (done not called) when there is nothing to publish
// (true) or no table name (false).
bool SetDbStatus(TAutomatLightDevice &d, int light, int barrier, std::function<void(bool)> done = {});
bool PublishRedLight(TAutomatLightDevice &d, std::function<void(bool)> done = {});
bool PublishBarrierOpen(TAutomatLightDevice &d, std::function<void(bool)> done = {});
qint64 GetAutomatElapsedMs(const TAutomatLightDevice &d);
void AssignCard(TAutomatLightDevice &d, const TCardRec &card, const TTranzytRec &transit);
