// The audio thread's music: a sequencer that feeds the track's events to the
// synthesiser at their sample positions while rendering into the mixer's
// buffer. Commands from the frame thread take effect at the start of the
// next buffer, so a track starts within one buffer of the frame that asks
// for it; a repeating track wraps from its last sample straight to its
// first, so its loop has no seam.
#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cstring>

#include "platform/pfEvent.h"
#include "platform/sdl/SdlMusicInternal.h"

namespace {

constexpr int kTailSeconds = 3;  // reverb and releases still rendered after a track ends

// Only the audio thread touches this (and the device's closing, once the
// player is unhooked).
struct Player {
    uint32_t serial;
    SdlTrack* track;  // playing, or waiting for its load, null when none
    int repeat;
    int started;       // the track was ready and has begun
    int64_t position;  // sample frames since its first event
    size_t next;       // its next event
    int64_t tail;      // frames still worth rendering with no track playing
};
Player player;

int64_t FrameOf(int64_t microseconds, int rate) {
    return microseconds / 1000000 * rate + microseconds % 1000000 * rate / 1000000;
}

void Dispatch(fluid_synth_t* synth, const pfMidi::Song& song, const pfMidi::Event& e) {
    const int channel = e.status & 0x0F;
    switch (e.status & 0xF0) {
        case 0x80:
            fluid_synth_noteoff(synth, channel, e.data1);
            break;
        case 0x90:
            fluid_synth_noteon(synth, channel, e.data1, e.data2);  // velocity 0 is a note-off
            break;
        case 0xA0:
            fluid_synth_key_pressure(synth, channel, e.data1, e.data2);
            break;
        case 0xB0:
            fluid_synth_cc(synth, channel, e.data1, e.data2);
            break;
        case 0xC0:
            fluid_synth_program_change(synth, channel, e.data1);
            break;
        case 0xD0:
            fluid_synth_channel_pressure(synth, channel, e.data1);
            break;
        case 0xE0:
            fluid_synth_pitch_bend(synth, channel, e.data1 | (e.data2 << 7));
            break;
        default:  // 0xF0: system exclusive
            fluid_synth_sysex(synth, reinterpret_cast<const char*>(&song.sysex[e.sysexOffset]),
                              static_cast<int>(e.sysexLength), nullptr, nullptr, nullptr, 0);
            break;
    }
}

// Renders `frames` stereo frames of the synthesiser.
void Render(fluid_synth_t* synth, int16_t* out, int frames) {
    fluid_synth_write_s16(synth, frames, out, 0, 2, out, 1, 2);
}

}  // namespace

void SdlMusicMixReset() { player = Player{}; }

void SdlMusicMix(void*, Uint8* stream, int length) {
    const int rate = kMusicRate;
    const int frames = length / 4;  // 16-bit stereo
    std::memset(stream, 0, static_cast<size_t>(length));

    fluid_synth_t* synth;
    uint32_t serial;
    {
        SDL_LockMutex(music.lock);
        synth = music.synth;
        if (music.serial != player.serial) {  // a new command: stop what plays
            player.serial = music.serial;
            player.track = music.track;
            player.repeat = music.repeat;
            player.started = 0;
            player.position = 0;
            player.next = 0;
            if (synth != nullptr) fluid_synth_system_reset(synth);
            player.tail = 0;
        }
        if (player.track != nullptr && !player.started) {
            if (player.track->state == SdlTrack::kReady) player.started = 1;
            if (player.track->state == SdlTrack::kFailed) player.track = nullptr;
        }
        serial = player.serial;
        SDL_UnlockMutex(music.lock);
    }
    if (synth == nullptr || frames == 0) return;

    int16_t* out = reinterpret_cast<int16_t*>(stream);
    int done = 0;
    int ends = 0;
    while (done < frames) {
        int64_t chunk = frames - done;
        if (player.track != nullptr && player.started) {
            const pfMidi::Song& song = player.track->song;
            const int64_t end = FrameOf(song.lengthMicroseconds, rate);
            while (player.next < song.events.size() &&
                   FrameOf(song.events[player.next].microseconds, rate) <= player.position)
                Dispatch(synth, song, song.events[player.next++]);
            if (player.position >= end) {
                ++ends;
                fluid_synth_all_notes_off(synth, -1);
                // A track shorter than the buffer restarts as the engine asks
                // instead: a buffer never holds two of its ends.
                if (player.repeat && end > frames) {
                    player.position = 0;
                    player.next = 0;
                } else {
                    player.track = nullptr;
                    player.tail = static_cast<int64_t>(rate) * kTailSeconds;
                }
                continue;
            }
            int64_t until = end;
            if (player.next < song.events.size())
                until = std::min(until, FrameOf(song.events[player.next].microseconds, rate));
            chunk = std::min(chunk, until - player.position);
            player.position += chunk;
        } else if (player.tail > 0) {
            chunk = std::min(chunk, player.tail);
            player.tail -= chunk;
        } else {
            break;  // nothing sounds: the rest stays silent
        }
        Render(synth, out + static_cast<size_t>(done) * 2, static_cast<int>(chunk));
        done += static_cast<int>(chunk);
    }
    if (ends == 0) return;

    int notify = 0;
    {
        SDL_LockMutex(music.lock);
        // An end reached after a newer command was given is no end of that
        // command's play: stops and closes never post one.
        if (music.serial == serial && music.mode == pfMusic::kModePlaying) {
            music.mode = pfMusic::kModeStopped;
            music.runOn = player.track != nullptr ? 1 : 0;
            notify = 1;
        } else if (music.serial == serial && music.runOn) {
            notify = 1;  // the run nobody has taken over yet ended again
        }
        SDL_UnlockMutex(music.lock);
    }
    if (notify) pfEvent::PostMidiNotify(1);
}
