#pragma once
// The entry points of "libVykSound.so", the sound library of the station program:
// Qt Multimedia behind five plain functions, so that the program loads Qt
// Multimedia (and the sound server's client libraries it brings in) only when an
// alarm sound is first played, not at every start. The library lives in the
// program folder; devices/ManagerPlayerSound.cpp loads it.

extern "C" {
// How many audio outputs the machine has.
int vyk_sound_outputs();
// A sound effect (QSoundEffect) without a source; freed by vyk_sound_free.
void *vyk_sound_new();
// Plays the WAV file (UTF-8 path) once, asynchronously.
void vyk_sound_play(void *Sound, const char *FileName);
void vyk_sound_stop(void *Sound);
void vyk_sound_free(void *Sound);
}
