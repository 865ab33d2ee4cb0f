// The music's player. A renderer runs the sequencer, which feeds the track's
// events to the synthesiser at their sample positions, and renders a little
// ahead of the mixer into a ring of blocks; the mixer's callback only
// copies from the ring. Effect starts on the frame thread take the audio
// device's lock that the callback runs under, so the synthesiser must never
// run there: a tune too dense to render in time now loses sound, never a
// frame.
//
// A command from the frame thread wakes the renderer, which drops what it
// rendered ahead and starts on the new command at once; the callback skips
// the blocks of an older command. So a track starts, and stops, within a
// buffer of the frame that asks. A repeating track wraps from its last
// sample straight to its first, so its loop has no seam, and a track's end
// is posted when the callback plays the sample it fell on, never earlier.
#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/pfEvent.h"
#include "platform/pfThreads.h"
#include "platform/sdl/SdlMusicInternal.h"
#include "platform/sdl/SdlThreadStart.h"

SdlMusicTestHooks musicTestHooks{};

namespace {

constexpr int kTailSeconds = 3;  // reverb and releases still rendered after a track ends
constexpr int kBlockFrames = 256;
constexpr int kRingBlocks = 128;  // 0.74 s: room for what a stop leaves behind and a fresh lead
// How far the renderer keeps ahead of the callback: what it may be kept
// from running on a busy machine before the music drops out.
constexpr int kLeadFrames = 4096;
// The most a block may ask of the synthesiser, in notes' worth of events.
// A voice the synthesiser takes from one note for another is free again
// only once it has rendered: a burst of more notes than its 256 voices
// between two renders leaves the next notes without a voice, and a larger
// one loses voices for good (they stay busy, silent, for the rest of the
// run). And a tune of a million notes on one tick would hold the renderer
// for seconds. Events past this wait for the next block, and a track holds
// at its end for the blocks it needs to hand over the rest of what it owes
// there: a controller or a program change on its last tick is heard on its
// next pass. Its notes to stop there cost nothing: the all-notes-off at the
// end stops them.
constexpr int kWorkPerBlock = 128;
// A system exclusive message (a reset of every channel, say) costs the
// synthesiser about six notes' worth: it counts as eight.
constexpr int kSysexWork = 8;
// The synthesiser renders in blocks of 64 frames: this many frames make it
// render at least once, whatever it had left over from the last write.
constexpr int kSettleFrames = 128;
// The renderer outranks every other thread of the game while it fills the
// lead the callback plays from, but only while its work costs at most this
// share of the audio it renders: a tune too costly to render in that time,
// raised, would take the one core of a small machine from the frame thread.
// Past it a second thread, which stands as the frame thread does, renders in
// its place until it has caught up.
constexpr int64_t kRaisedShareNum = 1, kRaisedShareDen = 2;
constexpr Uint32 kLoadLookMs = 2;  // how often the renderer looks for a load it waits for
// At the program's end: how long the renderer's threads may take to leave
// before they are left to themselves.
constexpr Uint32 kLeaveMs = 500;

struct Block {
    uint32_t serial;  // the command it was rendered for
    int endAt;        // the frame the track's end fell on, -1 when none
    int playsOn;      // the track plays on past that end
    int last;         // nothing sounds after it until something new is rendered
    int16_t samples[kBlockFrames * 2];
};

// One writer (the renderer), one reader (the callback): a block is written
// before `written` passes it, and not written again until `read` has.
struct Ring {
    Block blocks[kRingBlocks];
    std::atomic<uint64_t> written;
    std::atomic<uint64_t> read;
    // The callback's own: frames of the block at `read` already played, and
    // a track's end it played but has not yet told (see SdlMusicMix).
    int playedOfBlock;
    int endHeard;
    uint32_t endSerial;
    int endPlaysOn;
};
Ring ring;

// Only the renderer touches this (and the device's opening and closing,
// while no renderer runs).
struct Player {
    uint32_t serial;
    SdlTrack* track;  // playing, or waiting for its load, null when none
    int repeat;
    int started;          // the track was ready and has begun
    int64_t position;     // sample frames since its first event
    size_t next;          // its next event
    int64_t tail;         // frames still worth rendering with no track playing
    uint64_t firstBlock;  // the first block rendered for this command
};
Player player;

// The renderer is a raised thread and, from its first moment too costly to
// render on, a second one that stands level with the frame thread and
// renders in its place while the work costs more than its share (see
// Share); one renders at a time.
enum Role : int { kRaised = 0, kLevel = 1 };

using StartThread = SDL_Thread* (*)(SDL_ThreadFunction run, const char* name, void* data);

struct Renderer {
    StartThread start;
    SDL_Thread* raised;
    std::atomic<SDL_Thread*> level;  // null until the raised thread makes it, or when refused
    bool levelAsked;                 // the raised thread's own: it asked for the level thread
    int frameNice;                   // the frame thread's niceness as the device opened
    SDL_sem* wake;             // the callback's and the commands': the one rendering waits on it
    SDL_sem* turn[2];          // each thread waits on its own for the rendering to be handed to it
    std::atomic<int> renders;  // the role that renders; handing it over hands the player's state
    std::atomic<int> quit;
    std::atomic<int> running;       // threads from their start until they leave
    int ending;                     // the program is ending: they are not waited for long
    std::atomic<int> bufferFrames;  // what the callback asks for at a time
    // The renderer's own while the device is open: the synthesiser, once the
    // worker has handed it over, and the track slots it has seen loaded (a
    // loaded track stays so until the device closes).
    fluid_synth_t* synth;
    uint32_t loaded;
};
Renderer renderer;

// A command in one word: its serial, whether the track repeats, and which
// track (its slot plus one; 0 halts).
uint64_t CommandWord(uint32_t serial, int slot, int repeat) {
    return uint64_t{serial} << 32 | uint64_t{repeat ? 1u : 0u} << 16 | uint64_t(slot + 1);
}
uint32_t SerialOf(uint64_t command) { return static_cast<uint32_t>(command >> 32); }
int SlotOf(uint64_t command) { return static_cast<int>(command & 0xFFFF) - 1; }
int RepeatOf(uint64_t command) { return static_cast<int>(command >> 16 & 1); }

int64_t FrameOf(int64_t microseconds, int rate) {
    return microseconds / 1000000 * rate + microseconds % 1000000 * rate / 1000000;
}

// The synthesiser's calls for each kind of message.
fluid_synth_t* Synth(void* synth) { return static_cast<fluid_synth_t*>(synth); }
const pfMidi::Handler kToSynth = {
    [](void* s, int channel, int key) { fluid_synth_noteoff(Synth(s), channel, key); },
    [](void* s, int channel, int key, int velocity) {
        fluid_synth_noteon(Synth(s), channel, key, velocity);
    },
    [](void* s, int channel, int key, int value) {
        fluid_synth_key_pressure(Synth(s), channel, key, value);
    },
    [](void* s, int channel, int number, int value) {
        fluid_synth_cc(Synth(s), channel, number, value);
    },
    [](void* s, int channel, int program) {
        fluid_synth_program_change(Synth(s), channel, program);
    },
    [](void* s, int channel, int value) { fluid_synth_channel_pressure(Synth(s), channel, value); },
    [](void* s, int channel, int value) { fluid_synth_pitch_bend(Synth(s), channel, value); },
    [](void* s, const uint8_t* bytes, size_t length) {
        fluid_synth_sysex(Synth(s), reinterpret_cast<const char*>(bytes), static_cast<int>(length),
                          nullptr, nullptr, nullptr, 0);
    },
};

void Rendering() {
    if (musicTestHooks.rendering != nullptr) musicTestHooks.rendering();
}

bool NoteOff(const pfMidi::Event& e) {
    return (e.status & 0xF0) == 0x80 || ((e.status & 0xF0) == 0x90 && e.data2 == 0);
}

// Hands the synthesiser the events due by the player's position while
// `work` lasts; false when some are left for the next block. At the track's
// end everything left is due, and its note-offs are left to the
// all-notes-off that follows.
bool DispatchDue(fluid_synth_t* synth, const pfMidi::Song& song, int rate, bool atEnd, int* work) {
    while (player.next < song.events.size() &&
           (atEnd || FrameOf(song.events[player.next].microseconds, rate) <= player.position)) {
        const pfMidi::Event& e = song.events[player.next];
        if (atEnd && NoteOff(e)) {
            ++player.next;
            continue;
        }
        if (*work <= 0) return false;
        ++player.next;
        *work -= e.status == 0xF0 ? kSysexWork : 1;
        pfMidi::Dispatch(song, e, kToSynth, synth);
    }
    return true;
}

// Renders the player's next block; false when nothing sounds.
bool RenderBlock(fluid_synth_t* synth, Block* b) {
    const int rate = kMusicRate;
    b->serial = player.serial;
    b->endAt = -1;
    b->playsOn = 0;
    int done = 0;
    int work = kWorkPerBlock;
    while (done < kBlockFrames) {
        int64_t chunk = kBlockFrames - done;
        if (player.track != nullptr && player.started) {
            const pfMidi::Song& song = player.track->song;
            const int64_t end = FrameOf(song.lengthMicroseconds, rate);
            const bool atEnd = player.position >= end;
            const bool allHanded = DispatchDue(synth, song, rate, atEnd, &work);
            if (atEnd && allHanded) {
                if (b->endAt < 0) b->endAt = done;
                fluid_synth_all_notes_off(synth, -1);
                --work;
                if (player.repeat && end > 0) {
                    player.position = 0;
                    player.next = 0;
                } else {
                    // The track is over, unless it repeats and has no length
                    // at all: then there is nothing to repeat, and it plays
                    // on in silence rather than end again and again within
                    // one buffer.
                    player.track = nullptr;
                    player.tail = static_cast<int64_t>(rate) * kTailSeconds;
                }
                b->playsOn = player.repeat;
                continue;
            }
            // With events left for the next block the track goes on meanwhile
            // up to its end, and holds there until it owes nothing more.
            int64_t until = end;
            if (allHanded && player.next < song.events.size())
                until = std::min(until, FrameOf(song.events[player.next].microseconds, rate));
            if (until > player.position) {
                chunk = std::min(chunk, until - player.position);
                player.position += chunk;
            }
        } else if (player.tail > 0) {
            chunk = std::min(chunk, player.tail);
            player.tail -= chunk;
        } else {
            break;  // nothing sounds: the rest stays silent
        }
        fluid_synth_write_s16(synth, static_cast<int>(chunk), b->samples + done * 2, 0, 2,
                              b->samples + done * 2, 1, 2);
        done += static_cast<int>(chunk);
    }
    if (done == 0) return false;
    std::memset(b->samples + done * 2, 0, sizeof(int16_t) * 2 * (kBlockFrames - done));
    b->last = (player.track == nullptr || !player.started) && player.tail == 0;
    return true;
}

// Renders a little into nothing: a voice the synthesiser stops is free
// again only once it has rendered.
void Settle(fluid_synth_t* synth) {
    int16_t nothing[2 * kSettleFrames];
    fluid_synth_write_s16(synth, kSettleFrames, nothing, 0, 2, nothing, 1, 2);
}

// Back to the synthesiser's first state, every voice silent and free, so
// that what a dense tune left sounding neither lingers into the next play
// (or the next time the device opens) nor takes the voices its first notes
// need. The reset leaves some voices sounding (those whose start it had
// not yet rendered among them): once it has rendered, a second stop catches
// the rest.
void Reset(fluid_synth_t* synth) {
    fluid_synth_system_reset(synth);
    Settle(synth);
    fluid_synth_all_sounds_off(synth, -1);
    Settle(synth);
}

// Takes up the frame thread's latest command. What the worker hands over is
// taken under the lock, but only while waited for: the synthesiser, and a
// track until it has loaded.
fluid_synth_t* TakeCommand() {
    const uint64_t command = music.command.load(std::memory_order_acquire);
    const bool fresh = SerialOf(command) != player.serial;
    if (fresh) {
        player = Player{};
        player.serial = SerialOf(command);
        player.track = SlotOf(command) >= 0 ? &music.tracks[SlotOf(command)] : nullptr;
        player.repeat = RepeatOf(command);
    }
    const uint32_t slot = player.track != nullptr ? 1u << (player.track - music.tracks) : 0;
    if (!player.started && (renderer.loaded & slot) != 0) player.started = 1;
    const bool waiting = player.track != nullptr && !player.started;
    if (renderer.synth == nullptr || waiting) {
        SDL_LockMutex(music.lock);
        if (renderer.synth == nullptr) renderer.synth = music.synth;
        if (waiting && player.track->state == SdlTrack::kReady) {
            renderer.loaded |= slot;
            player.started = 1;
        }
        if (waiting && player.track->state == SdlTrack::kFailed) player.track = nullptr;
        SDL_UnlockMutex(music.lock);
    }
    if (fresh) {
        // Whatever sounded stops here: the callback drops the blocks of the
        // older command, and these start on what the newer one asks.
        player.firstBlock = ring.written.load(std::memory_order_relaxed);
        if (renderer.synth != nullptr) Reset(renderer.synth);
    }
    return renderer.synth;
}

bool Sounding() { return (player.track != nullptr && player.started) || player.tail > 0; }

// The renderer is far enough ahead of the callback, or the ring is full.
bool FarEnoughAhead() {
    const uint64_t written = ring.written.load(std::memory_order_relaxed);
    const uint64_t read = ring.read.load(std::memory_order_acquire);
    if (written - read >= static_cast<uint64_t>(kRingBlocks)) return true;
    const int lead = std::min(std::max(kLeadFrames, 2 * renderer.bufferFrames.load()),
                              kRingBlocks / 2 * kBlockFrames);
    const uint64_t ahead = written - std::max(read, player.firstBlock);
    return ahead * kBlockFrames >= static_cast<uint64_t>(lead);
}

int64_t ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// How the renderer stands against the frame thread. It does what the audio
// thread did: on a busy machine it must not be kept from running any longer
// than the audio thread is, or the music drops out, so its raised thread is
// raised as high as the system lets it. But from each wake on that thread
// keeps count of the work it has done and the audio that work has rendered,
// and once the work costs more than its share while it outranks the frame
// thread, it hands the rendering to the level thread, which stands as the
// frame thread does, until that one has caught up: a tune too costly to
// render costs sound, never frames. The raised thread's niceness never
// changes: where the raise came from the system's helper (a desktop user may
// not raise a thread himself) it could lower itself but never rise again.
// The level thread is made at the first such moment (most tunes never
// have one), and lowers itself to the frame thread's niceness, as any
// thread may; where it cannot be made, the raised thread lowers itself so
// instead, for good.
struct Share {
    int64_t fromCpuNs;  // the thread's processor time at the wake
    int64_t audioNs;    // the audio it has rendered since
};

// A wake: the count starts again.
void Woken(Share* s) {
    s->fromCpuNs = ThreadCpuNs();
    s->audioNs = 0;
}

// A block rendered: whether the work since the wake has cost more than its
// share of the audio.
bool OverShare(Share* s) {
    s->audioNs += int64_t{kBlockFrames} * 1000000000 / kMusicRate;
    const int64_t work = ThreadCpuNs() - s->fromCpuNs;
    return work * kRaisedShareDen > s->audioNs * kRaisedShareNum;
}

// Waits until the rendering is handed to `role`, or the renderer leaves.
// What the other thread did to the synthesiser and the player before it
// handed over is seen here.
void WaitTurn(Role role) {
    while (renderer.renders.load(std::memory_order_acquire) != role && renderer.quit.load() == 0)
        SDL_SemWait(renderer.turn[role]);
}

void HandOver(Role from) {
    const Role to = from == kRaised ? kLevel : kRaised;
    renderer.renders.store(to, std::memory_order_release);
    SDL_SemPost(renderer.turn[to]);
    WaitTurn(from);
}

id_t OwnThread() { return static_cast<id_t>(syscall(SYS_gettid)); }

int RenderLevel(void*);

// The raised thread's: whether there is a level thread to hand to.
bool LevelThread() {
    if (!renderer.levelAsked && renderer.quit.load() == 0) {
        renderer.levelAsked = true;
        renderer.running.fetch_add(1);
        renderer.level.store(renderer.start(RenderLevel, "music-level", nullptr));
        if (renderer.level.load() == nullptr) renderer.running.fetch_sub(1);
    }
    return renderer.level.load() != nullptr;
}

// Past its share: the rendering goes to the level thread while the raised
// one outranks the frame thread.
void OverItsShare() {
    if (getpriority(PRIO_PROCESS, OwnThread()) >= renderer.frameNice) return;
    if (LevelThread()) {
        HandOver(kRaised);
    } else {
        setpriority(PRIO_PROCESS, OwnThread(), renderer.frameNice);
    }
}

void Render(Role role) {
    // Without room for SDL's errors the music is silent.
    if (!SdlReadyForErrors()) {
        renderer.running.fetch_sub(1);
        return;
    }
    if (role == kRaised) {
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_TIME_CRITICAL);
        if (musicTestHooks.raising != nullptr) musicTestHooks.raising();
    } else {
        setpriority(PRIO_PROCESS, OwnThread(), renderer.frameNice);
    }
    WaitTurn(role);
    Share share{};
    Woken(&share);
    while (renderer.quit.load() == 0) {
        fluid_synth_t* synth = TakeCommand();
        if (synth != nullptr && Sounding() && !FarEnoughAhead()) {
            const uint64_t at = ring.written.load(std::memory_order_relaxed);
            Rendering();
            if (RenderBlock(synth, &ring.blocks[at % kRingBlocks]))
                ring.written.store(at + 1, std::memory_order_release);
            if (role == kRaised && OverShare(&share)) {
                OverItsShare();
                Woken(&share);
            }
            continue;
        }
        // Caught up: the raised thread renders again.
        if (role == kLevel) {
            HandOver(kLevel);
            continue;
        }
        // A track starts as soon as it and the synthesiser have loaded: the
        // worker does not tell, so the renderer looks again shortly.
        if (player.track != nullptr && (!player.started || synth == nullptr)) {
            SDL_SemWaitTimeout(renderer.wake, kLoadLookMs);
        } else {
            SDL_SemWait(renderer.wake);
        }
        Woken(&share);
    }
    renderer.running.fetch_sub(1);
}

int RenderRaised(void*) {
    Render(kRaised);
    return 0;
}
int RenderLevel(void*) {
    Render(kLevel);
    return 0;
}

// Whether `a` was given after `b` (serials wrap).
bool Newer(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) > 0; }

// The callback's end of the ring: copies up to `frames` frames of the latest
// command's blocks to `out`. It plays only a whole buffer, or what leads up
// to a silence: a renderer that falls behind leaves the buffer silent rather
// than cut into pieces. Notes the track's end when it plays it.
void Copy(int16_t* out, int frames) {
    uint64_t read = ring.read.load(std::memory_order_relaxed);
    const uint64_t written = ring.written.load(std::memory_order_acquire);
    uint32_t latest = SerialOf(music.command.load(std::memory_order_acquire));
    if (written > read && Newer(ring.blocks[(written - 1) % kRingBlocks].serial, latest))
        latest = ring.blocks[(written - 1) % kRingBlocks].serial;
    while (read < written && Newer(latest, ring.blocks[read % kRingBlocks].serial)) {
        ++read;
        ring.playedOfBlock = 0;
    }
    int available = -ring.playedOfBlock;
    bool last = false;
    for (uint64_t i = read; i < written && available < frames && !last; ++i) {
        available += kBlockFrames;
        last = ring.blocks[i % kRingBlocks].last != 0;
    }
    const int playing = available >= frames ? frames : last ? available : 0;
    int done = 0;
    while (done < playing) {
        const Block& b = ring.blocks[read % kRingBlocks];
        const int from = ring.playedOfBlock;
        const int n = std::min(playing - done, kBlockFrames - from);
        std::memcpy(out + done * 2, b.samples + from * 2, sizeof(int16_t) * 2 * n);
        if (b.endAt >= from && b.endAt < from + n) {
            ring.endHeard = 1;
            ring.endSerial = b.serial;
            ring.endPlaysOn = b.playsOn;
        }
        done += n;
        ring.playedOfBlock += n;
        if (ring.playedOfBlock == kBlockFrames) {
            ring.playedOfBlock = 0;
            ++read;
        }
    }
    ring.read.store(read, std::memory_order_release);
}

void Forget() {
    player = Player{};
    renderer.synth = nullptr;
    renderer.loaded = 0;
    ring.written.store(0);
    ring.read.store(0);
    ring.playedOfBlock = 0;
    ring.endHeard = 0;
}

void SdlMusicMix(void*, Uint8* stream, int length) {
    const int frames = length / 4;  // 16-bit stereo
    std::memset(stream, 0, static_cast<size_t>(length));
    renderer.bufferFrames.store(frames, std::memory_order_relaxed);
    Copy(reinterpret_cast<int16_t*>(stream), frames);
    if (renderer.wake != nullptr) SDL_SemPost(renderer.wake);
    // The end is told under the lock, which the audio thread never waits
    // for: while another thread holds it, the end waits for the next buffer.
    if (!ring.endHeard || SDL_TryLockMutex(music.lock) != 0) return;
    ring.endHeard = 0;
    int notify = 0;
    // An end reached after a newer command was given is no end of that
    // command's play: stops and closes never post one.
    if (music.serial == ring.endSerial && music.mode == pfMusic::kModePlaying) {
        music.mode = pfMusic::kModeStopped;
        music.runOn = ring.endPlaysOn;
        notify = 1;
    } else if (music.serial == ring.endSerial && music.runOn) {
        notify = 1;  // the run nobody has taken over yet ended again
    }
    SDL_UnlockMutex(music.lock);
    if (notify) pfEvent::PostMidiNotify(1);
}

SDL_Thread* StartRenderer(SDL_ThreadFunction run, const char* name, void* data) {
    return SDL_CreateThreadWithStackSize(run, name, pfThreads::kStackBytes, data);
}

// Tells the renderer's threads to leave, and waits for them; at the
// program's end only for a while: false when one is left to itself.
bool StopRenderer() {
    renderer.quit.store(1);
    for (SDL_sem* s : {renderer.wake, renderer.turn[kRaised], renderer.turn[kLevel]})
        if (s != nullptr) SDL_SemPost(s);
    if (renderer.ending) {
        const Uint32 since = SDL_GetTicks();
        while (renderer.running.load() != 0 && SDL_GetTicks() - since < kLeaveMs) SDL_Delay(1);
    }
    const bool left = renderer.running.load() == 0 || !renderer.ending;
    auto finish = [left](SDL_Thread* thread) {
        if (thread == nullptr) return;
        if (left) {
            SDL_WaitThread(thread, nullptr);
        } else {
            SDL_DetachThread(thread);
        }
    };
    // The raised thread first: until it has left it may make the level one.
    finish(renderer.raised);
    renderer.raised = nullptr;
    finish(renderer.level.exchange(nullptr));
    return left;
}

}  // namespace

void SdlMusicPlayerOpen() {
    Forget();
    if (renderer.wake == nullptr) renderer.wake = SDL_CreateSemaphore(0);
    for (SDL_sem*& turn : renderer.turn)
        if (turn == nullptr) turn = SDL_CreateSemaphore(0);
    renderer.quit.store(0);
    renderer.bufferFrames.store(0);
    renderer.renders.store(kRaised);
    renderer.levelAsked = false;
    renderer.frameNice = getpriority(PRIO_PROCESS, OwnThread());
    renderer.start =
        musicTestHooks.startRenderer != nullptr ? musicTestHooks.startRenderer : StartRenderer;
    if (renderer.wake != nullptr && renderer.turn[kRaised] != nullptr &&
        renderer.turn[kLevel] != nullptr) {
        renderer.running.fetch_add(1);
        renderer.raised = renderer.start(RenderRaised, "music-render", nullptr);
        if (renderer.raised == nullptr) renderer.running.fetch_sub(1);
    }
    // Without a renderer the callback finds nothing to play: the music is
    // silent and the game goes on.
    Mix_HookMusic(SdlMusicMix, nullptr);
}

bool SdlMusicPlayerClose() {
    Mix_HookMusic(nullptr, nullptr);  // returns once the callback has left
    if (!StopRenderer()) return false;
    Forget();
    return true;
}

void SdlMusicPlayerEnding() { renderer.ending = 1; }

void SdlMusicPlayerCommand(SdlTrack* track, int repeat) {
    const int slot = track != nullptr ? static_cast<int>(track - music.tracks) : -1;
    music.command.store(CommandWord(music.serial, slot, repeat), std::memory_order_release);
    if (renderer.wake != nullptr) SDL_SemPost(renderer.wake);
}
