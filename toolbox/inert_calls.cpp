/*
 * Answers toolbox calls with constants and touches no argument, so output pointers such as the
 * Gestalt response or the new sound channel keep whatever the caller stored there, even when the
 * result is noErr.
 */
#include "toolbox/inert_calls.h"

OSErr Gestalt(ResType, int32_t*) { return -1; }
int16_t OpenResFile(const char*) { return -1; }
void UseResFile(int16_t) {}
void RestoreResFile() {}
OSErr FlushVol(const char*, int16_t) { return noErr; }
bool WaitNextEvent(int16_t, EventRecord*, uint32_t, void*) { return false; }
OSErr ResError() { return noErr; }
void SFPPutFile(void*) {}
void SFPGetFile(void*) {}
void CustomPutFile(void*) {}
void CustomGetFile(void*) {}
OSErr NewSoundChannel(SoundChannel**) { return noErr; }
OSErr DisposeSoundChannel(SoundChannel*, bool) { return noErr; }
OSErr SoundChannelCommand(SoundChannel*, SoundCommand*) { return noErr; }
OSErr QuietSoundChannel(SoundChannel*, bool) { return noErr; }
