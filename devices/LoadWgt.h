#pragma once
// One loading-to-target record per scale: while a loading runs, an output of
// the control module stays on until the gross mass reaches the stop value (the
// target less the inertia of the loading system). The station options own the
// five records; the control module only points at them.

#include <QString>
#include <QtGlobal>

class TLoadWgt
{
public:
    static constexpr int NoReading = -10000;
    static constexpr int MissingLimit = 5; // output steps without a reading before giving up
    // A reading older than this is no reading: the scale has stopped sending.
    static constexpr qint64 MaxSilenceMs = 3000;

    explicit TLoadWgt(int scaleIndex) : ScaleIndex(scaleIndex) {}
    TLoadWgt(const TLoadWgt &) = delete;
    TLoadWgt &operator=(const TLoadWgt &) = delete;

    bool Active = false;
    int ScaleIndex = 0; // 0..4
    int WeighingId = 0;
    double MassToLoad = 0;  // kg
    double BaseMass = 0;    // kg on the scale when the loading was set up
    double StopGross = 0;   // kg gross at which the output goes off
    int Inertia = 0;        // kg
    quint8 OutputNumber = 0;
    bool Running = false;
    int CurrentMass = NoReading; // kg; NoReading while the scale gives none
    QString CurrentMassText = QStringLiteral("-10000");
    bool Finished = false;
    bool NoConnection = false;
    int MissingCount = 0;
    qint64 LastReadingMs = -1;  // monotonic clock of the last reading taken, -1 none yet
    qint64 MissingSinceMs = -1; // the first output step of the current run without one

    // A reading of the scale (NoReading: none) at the monotonic time NowMs.
    void TakeReading(int Mass, qint64 AtMs);
    void TakeReading(int Mass) { TakeReading(Mass, NowMs()); }
    // The link that carries the output is gone: the loading stops, so the output is
    // off whenever the link comes back.
    void LinkLost();
    static qint64 NowMs();

    enum class TOutput { Off, On, Keep };
    // One output cycle of the control module for an active record: what to do
    // with the loading output. A few missed readings keep it as it is; the
    // fifth in a row, or readings missing for longer than MaxSilenceMs (however
    // slow the cycles), stop the loading. A reading that is not renewed counts as
    // missing once it is older than MaxSilenceMs.
    TOutput OutputStep();
    TOutput OutputStep(qint64 AtMs);
};
