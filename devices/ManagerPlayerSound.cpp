/*
 * Plays a sound file again and again through a library loaded at run time. Start enters Play,
 * which plays the file and arms a single-shot timer that calls Play again; Stop breaks that chain
 * and clears Allowed. The effect handle is made by the first play that finds an output, reused by
 * later ones and freed in the destructor.
 */
#include "devices/ManagerPlayerSound.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include "core/vykLoadedLibrary.h"
#include "core/vykPlatform.h"
#include "devices/sound/VykSound.h"

Q_LOGGING_CATEGORY(lcSound, "vyk.devices.sound")

QString TManagerPlayerSound::LibraryFile;

namespace {

// One list yields both the members of TSoundApi and their lookups in loadSound, so a name added
// here reaches both.
#define VYK_SOUND_FUNCTIONS(F)                                                                                         \
    F(vyk_sound_outputs) F(vyk_sound_new) F(vyk_sound_play) F(vyk_sound_stop) F(vyk_sound_free)

struct TSoundApi
{
    VYK_SOUND_FUNCTIONS(VYK_LOADED_FUNCTION_MEMBER)
};

bool loadSound(TLoadedLibraries &libraries, TSoundApi &api)
{
    const QString file = TManagerPlayerSound::LibraryFile.isEmpty()
                             ? JoinPath(ProgramFolder(), QStringLiteral("libVykSound.so"))
                             : TManagerPlayerSound::LibraryFile;
    const QByteArray path = QFile::encodeName(file);
    if (!libraries.Open({path.constData()}))
        return false;
    VYK_SOUND_FUNCTIONS(VYK_LOADED_FUNCTION_FIND)
    return true;
}

// The sound library's functions, loaded at the first call; nullptr when it cannot be.
const TSoundApi *soundApi(QString *why)
{
    static TLoadedApi<TSoundApi> api(loadSound);
    return api.Get(why);
}

} // namespace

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
    // m_effect is set only after HasAudioOutput has obtained the functions, which is why the
    // result isn't tested for null.
    if (m_effect)
        soundApi(nullptr)->vyk_sound_free(m_effect);
}

void TManagerPlayerSound::Start()
{
    // An active timer means a repetition is under way, so a second Start neither restarts the
    // sound nor raises PlayCount.
    if (!RepeatTimer.isActive())
        Play();
}

bool TManagerPlayerSound::HasAudioOutput()
{
    QString why;
    const TSoundApi *api = soundApi(&why);
    if (api && api->vyk_sound_outputs() > 0)
        return true;
    if (!m_noOutputLogged) {
        if (api)
            qCInfo(lcSound, "no audio output on this machine: the alarm sound stays silent");
        else
            qCInfo(lcSound, "the sound library cannot be loaded (%s): the alarm sound stays silent",
                   qUtf8Printable(why));
    }
    m_noOutputLogged = true;
    return false;
}

void TManagerPlayerSound::Play()
{
    RepeatTimer.stop();
    if (!Allowed) {
        setPlaying(false);
        return;
    }
    setPlaying(true);
    if (!QFileInfo::exists(FileName)) {
        // A missing sound file ends the repetition silently.
        qCDebug(lcSound, "sound file %s not found", qUtf8Printable(FileName));
        return;
    }
    ++PlayCount;
    if (HasAudioOutput()) {
        const TSoundApi *api = soundApi(nullptr);
        if (!m_effect)
            m_effect = api->vyk_sound_new();
        api->vyk_sound_play(m_effect, FileName.toUtf8().constData());
    }
    // Armed even when no output was found, so the outputs are counted anew at the next tick.
    RepeatTimer.start();
}

void TManagerPlayerSound::Stop()
{
    RepeatTimer.stop();
    Allowed = false;
    setPlaying(false);
    if (m_effect)
        soundApi(nullptr)->vyk_sound_stop(m_effect);
}

void TManagerPlayerSound::setPlaying(bool On)
{
    // Play comes here at every tick; only a real change may reach the signal.
    if (Playing == On)
        return;
    Playing = On;
    Q_EMIT PlayingChanged(On);
}
