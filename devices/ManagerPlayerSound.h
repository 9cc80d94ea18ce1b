#pragma once
// The alarm sound at the operator's workstation: "files/ring_01.wav" below the
// program's folder, played every 7000 ms until the operator stops it. Once
// stopped the manager stays silent. Playing never makes the main thread wait:
// the sound plays asynchronously; a machine without an audio output (or without
// the program's sound library) plays nothing and says so once in the log.

#include <QObject>
#include <QString>
#include <QTimer>

class TManagerPlayerSound : public QObject
{
    Q_OBJECT
public:
    explicit TManagerPlayerSound(QObject *parent = nullptr);
    ~TManagerPlayerSound() override;

    bool Allowed = true;
    bool Playing = false;
    QTimer RepeatTimer; // 7000 ms
    // The sound file; by default files/ring_01.wav below the program's folder.
    QString FileName;
    // How many times the sound was started (for the tests and the log).
    int PlayCount = 0;
    // The sound library (Qt Multimedia behind devices/sound/VykSound.h), loaded at
    // the first sound; empty: "libVykSound.so" in the program folder.
    static QString LibraryFile;

    // Plays once now and then every 7000 ms, until Stop.
    void Start();
    // The repeat timer's tick.
    void Play();
    void Stop();

Q_SIGNALS:
    // The sound began or ended (the stop buttons show while it plays).
    void PlayingChanged(bool Playing);

private:
    void setPlaying(bool On);
    bool HasAudioOutput();
    void *m_effect = nullptr; // the library's sound, made at the first sound
    bool m_noOutputLogged = false;
};
