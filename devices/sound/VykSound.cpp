/*
 * Wraps QSoundEffect in plain C functions that pass the object as an untyped handle: the caller
 * creates one, plays or stops it, and finally frees it.
 */
#include "devices/sound/VykSound.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

// Only these five leave the library (VykSound.map).
#define VYK_SOUND_EXPORT __attribute__((visibility("default")))

extern "C" {

VYK_SOUND_EXPORT int vyk_sound_outputs() { return int(QMediaDevices::audioOutputs().size()); }

// The effect has no parent, so nothing in Qt deletes it.
VYK_SOUND_EXPORT void *vyk_sound_new() { return new QSoundEffect; }

VYK_SOUND_EXPORT void vyk_sound_play(void *Sound, const char *FileName)
{
    auto *effect = static_cast<QSoundEffect *>(Sound);
    // Playing another file reuses the same effect by replacing its source.
    effect->setSource(QUrl::fromLocalFile(QString::fromUtf8(FileName)));
    effect->play();
}

VYK_SOUND_EXPORT void vyk_sound_stop(void *Sound) { static_cast<QSoundEffect *>(Sound)->stop(); }

VYK_SOUND_EXPORT void vyk_sound_free(void *Sound) { delete static_cast<QSoundEffect *>(Sound); }
}
