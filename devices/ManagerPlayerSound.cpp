#include "devices/ManagerPlayerSound.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "core/vykPlatform.h"

Q_LOGGING_CATEGORY(lcSound, "vyk.devices.sound")

TManagerPlayerSound::TManagerPlayerSound(QObject *parent) : QObject(parent)
{
    RepeatTimer.setInterval(7000);
    RepeatTimer.setSingleShot(true);
    connect(&RepeatTimer, &QTimer::timeout, this, &TManagerPlayerSound::Play);
    FileName = JoinPath(ProgramFolder(), QStringLiteral("files/ring_01.wav"));
}

TManagerPlayerSound::~TManagerPlayerSound()
{
    Stop();
}

void TManagerPlayerSound::Start()
{
    if (!RepeatTimer.isActive())
        Play();
}

bool TManagerPlayerSound::HasAudioOutput()
{
    if (!QMediaDevices::audioOutputs().isEmpty())
        return true;
    if (!m_noOutputLogged)
        qCInfo(lcSound, "no audio output on this machine: the alarm sound stays silent");
    m_noOutputLogged = true;
    return false;
}

void TManagerPlayerSound::Play()
{
    RepeatTimer.stop();
    if (!Allowed) {
        Playing = false;
        return;
    }
    Playing = true;
    if (!QFileInfo::exists(FileName)) {
        // A missing sound file ends the repetition silently.
        qCDebug(lcSound, "sound file %s not found", qUtf8Printable(FileName));
        return;
    }
    ++PlayCount;
    if (HasAudioOutput()) {
        if (!m_effect)
            m_effect = std::make_unique<QSoundEffect>();
        m_effect->setSource(QUrl::fromLocalFile(FileName));
        m_effect->play();
    }
    RepeatTimer.start();
}

void TManagerPlayerSound::Stop()
{
    RepeatTimer.stop();
    Allowed = false;
    Playing = false;
    if (m_effect)
        m_effect->stop();
}
