// The mixer device that sound effects and music share.
#pragma once

// Opens SDL's audio subsystem (apart from video) and the mixer once; 1 when
// the device is open.
int SdlAudioOpenDevice();
void SdlAudioCloseDevice();
