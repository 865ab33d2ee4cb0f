// What the music's three threads share: the frame thread gives commands, a
// worker loads the soundfont and the tracks, the audio thread plays them.
// Everything here is guarded by `lock`, which nobody holds for longer than
// it takes to copy a few fields: the frame thread never waits on loading or
// on the synthesiser.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/pfMidiEvents.h"
#include "platform/pfMusic.h"

typedef struct _fluid_synth_t fluid_synth_t;

constexpr int kMusicTracks = 16;  // distinct tracks kept while the device is open
constexpr int kMusicPathSize = 4096;
constexpr int kMusicRate = 44100;  // the device always plays at this rate, in stereo

// A track, loaded once and then kept until the device closes: the song is
// written by the worker before the track is marked ready and only read after.
struct SdlTrack {
    enum State : int { kEmpty = 0, kLoading, kReady, kFailed };
    int state;
    char path[kMusicPathSize];
    pfMidi::Song song;
};

struct SdlMusicShared {
    SDL_mutex* lock;
    SDL_cond* wake;  // the worker waits on it for tracks to load, and to leave

    // Loaded by the worker once for the whole run; while the device is open
    // the synthesiser belongs to the audio thread.
    fluid_synth_t* synth;
    int synthFailed;  // no soundfont could be loaded: there is no music

    // Tracks live from the device's opening to its closing (a session): a
    // load finished for an earlier session is dropped.
    uint32_t session;
    SdlTrack tracks[kMusicTracks];
    int loadQueue[kMusicTracks];  // track slots waiting for the worker
    int loadCount;
    int quit;  // the worker leaves (the program ends)

    // The frame thread's latest command: play `track` from its first event
    // (null: halt). Every command bumps the serial.
    uint32_t serial;
    SdlTrack* track;
    int repeat;  // the track runs straight on into its start at its end

    SdlTrack* open;  // the open track, null when none
    pfMusic::Mode mode;
    // A repeating track has ended, been notified, and plays on from its start:
    // the next play takes that run over instead of cutting it.
    int runOn;
};
extern SdlMusicShared music;

// The audio thread's side (SdlMusicPlay.cpp): hooked into the mixer while
// the device is open; the reset forgets what it was playing.
void SdlMusicMix(void* unused, Uint8* stream, int length);
void SdlMusicMixReset();

// Called before the device's audio starts: the synthesiser's settings, made
// while SDL's audio is not yet up, since making them then has the library ask
// SDL for its devices (from whatever thread makes them).
void SdlMusicPrepare();
// Called by the device: the worker starts with its first opening (and stays
// until the program ends); the player is hooked in while the device is open
// and every track is forgotten when it closes.
void SdlMusicDeviceOpened();
void SdlMusicDeviceClosing();
