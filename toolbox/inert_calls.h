#pragma once
// Toolbox calls that have no work to do on this platform. The game code still
// calls them; each answers the same fixed value every time.

#include <cstdint>

#include "toolbox/types.h"

struct EventRecord;   // there are no toolbox events on this platform
struct SoundChannel;  // sounds play through the system's media layer instead
struct SoundCommand;

OSErr Gestalt(ResType selector, int32_t* response);  // -1: nothing is available
int16_t OpenResFile(const char* name);               // -1: no resource file by name
void UseResFile(int16_t referenceNumber);
void RestoreResFile();
OSErr FlushVol(const char* volumeName, int16_t volume);
bool WaitNextEvent(int16_t mask, EventRecord* event, uint32_t sleep, void* region);
OSErr ResError();
// The standard-file dialogs leave the caller's reply record as it was; the
// game-file dialogs of the shell take their place.
void SFPPutFile(void* reply);
void SFPGetFile(void* reply);
void CustomPutFile(void* reply);
void CustomGetFile(void* reply);
OSErr NewSoundChannel(SoundChannel** channel);
OSErr DisposeSoundChannel(SoundChannel* channel, bool quiet);
OSErr SoundChannelCommand(SoundChannel* channel, SoundCommand* command);
OSErr QuietSoundChannel(SoundChannel* channel, bool flag);
