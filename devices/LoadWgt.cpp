/*
 * Turns scale readings into commands for a loading output. TakeReading stores the mass and its
 * time; OutputStep judges both and answers Off, On or Keep. Once Running is cleared, steps answer
 * Off.
 */
#include "devices/LoadWgt.h"

#include <QElapsedTimer>

qint64 TLoadWgt::NowMs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

void TLoadWgt::TakeReading(int Mass, qint64 AtMs)
{
    CurrentMass = Mass;
    CurrentMassText = QString::number(Mass);
    if (Mass != NoReading)
        LastReadingMs = AtMs;
}

void TLoadWgt::LinkLost()
{
    if (!Running)
        return;
    Running = false;
    NoConnection = true;
}

TLoadWgt::TOutput TLoadWgt::OutputStep() { return OutputStep(NowMs()); }

TLoadWgt::TOutput TLoadWgt::OutputStep(qint64 AtMs)
{
    if (!Running)
        return TOutput::Off;
    const bool stale = LastReadingMs >= 0 && AtMs - LastReadingMs > MaxSilenceMs;
    if (CurrentMass == NoReading || stale) {
        if (MissingCount == 0)
            MissingSinceMs = AtMs;
        ++MissingCount;
        // Silence counts from the last real reading, or from the first missed step if there was
        // none. After a reading at 1000, a step at 4000 still uses it; one at 4001 gives up at
        // once.
        const qint64 since = LastReadingMs >= 0 ? LastReadingMs : MissingSinceMs;
        if (MissingCount >= MissingLimit || AtMs - since > MaxSilenceMs) {
            Running = false;
            NoConnection = true;
            return TOutput::Off;
        }
        return TOutput::Keep;
    }
    MissingCount = 0;
    MissingSinceMs = -1;
    NoConnection = false;
    if (CurrentMass >= StopGross) {
        Running = false;
        Finished = true;
        return TOutput::Off;
    }
    return TOutput::On;
}
