// What the music's four threads share: the frame thread gives commands, a
// worker loads the soundfont and the tracks, a renderer (a raised thread
// and, from its first moment too costly to render on, a second one; one
// renders at a time) runs the synthesiser a little ahead of the audio
// thread, and the audio thread plays what it rendered. Everything here is
// guarded by `lock`, which nobody holds for longer than it takes to copy a
// few fields, nor while taking the audio device's lock; the renderer takes
// it only while it waits for what the worker hands over, the audio thread
// only when it is free. So the frame thread never waits on loading or on
// the synthesiser, and the audio thread never waits on either or on the
// lock.
#pragma once

#include <SDL.h>

#include <atomic>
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
    // the synthesiser belongs to the renderer.
    fluid_synth_t* synth;
    int synthFailed;  // no soundfont could be loaded: there is no music

    // Tracks live from the device's opening to its closing (a session): a
    // load finished for an earlier session is dropped.
    uint32_t session;
    SdlTrack tracks[kMusicTracks];
    int loadQueue[kMusicTracks];  // track slots waiting for the worker
    int loadCount;
    int loading;       // the worker is in a load (the soundfont's or a track's)
    int rendererLeft;  // the program's end left the renderer inside the synthesiser
    int quit;          // the worker leaves (the program ends), and drops what it loads

    // The frame thread's latest command: play a track from its first event,
    // or halt. Every command bumps the serial.
    uint32_t serial;
    // The command with its serial in one word (SdlMusicPlay.cpp), for the
    // renderer and the audio thread to take up without the lock: waiting for
    // the lock, they would wait on whichever thread holds it, for as long as
    // that thread is kept from running on a busy machine.
    std::atomic<uint64_t> command;

    SdlTrack* open;  // the open track, null when none
    pfMusic::Mode mode;
    // A repeating track has ended, been notified, and plays on from its start:
    // the next play takes that run over instead of cutting it.
    int runOn;
};
extern SdlMusicShared& music;  // lives as long as the process

// The player (SdlMusicPlay.cpp): while the device is open its renderer runs
// and the audio thread plays what it rendered. Opening starts the renderer
// (without it the music is silent); closing stops it, waits for it and
// forgets what it was playing. At the program's end (SdlMusicPlayerEnding,
// before the device closes) a renderer that does not leave at once is left
// to itself instead, as a worker in a load is: it can only be caught inside
// the synthesiser, behind a load that waits on a disk that stopped
// answering. Closing then returns false, and what the renderer may still
// touch (the synthesiser, the songs) is kept.
void SdlMusicPlayerOpen();
bool SdlMusicPlayerClose();
void SdlMusicPlayerEnding();
// With the lock held, once the serial is bumped: hands the renderer the
// command, to play `track` from its first event (null: halt), running
// straight on into its start at its end when `repeat`, and wakes it.
void SdlMusicPlayerCommand(SdlTrack* track, int repeat);

// What tests may put in the player's way: the start of each of the
// renderer's threads, the raised one by the device's opening and the level
// one by the raised one (SDL's, with the game's thread stack, when null; a
// null thread is a start refused), a call the raised thread makes once it
// has asked the system to raise it (where a test raises it from outside, as
// the system's helper does on a desktop), and a call made on the thread that
// renders before each block. Set before the device opens.
struct SdlMusicTestHooks {
    SDL_Thread* (*startRenderer)(SDL_ThreadFunction run, const char* name, void* data);
    void (*raising)();
    void (*rendering)();
};
extern SdlMusicTestHooks musicTestHooks;

// Called before the device's audio starts: the synthesiser's settings, made
// while SDL's audio is not yet up, since making them then has the library ask
// SDL for its devices (from whatever thread makes them).
void SdlMusicPrepare();
// Called by the device: the worker starts with its first opening (and stays
// until the program ends); the player is hooked in while the device is open
// and every track is forgotten when it closes.
void SdlMusicDeviceOpened();
void SdlMusicDeviceClosing();
