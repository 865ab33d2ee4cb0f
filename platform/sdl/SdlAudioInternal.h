// The mixer device that sound effects and music share.
#pragma once

// The mixer's volume (of MIX_MAX_VOLUME) a sound effect plays at when the
// engine asks for full volume: with the music's level this leaves headroom,
// so that music, gun and explosions all at once never reach full scale.
constexpr int kEffectsVolume = 51;

// Opens SDL's audio subsystem (apart from video) and the mixer once; 1 when
// the device is open.
int SdlAudioOpenDevice();
void SdlAudioCloseDevice();
