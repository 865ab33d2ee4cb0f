/* Preloaded into a game by bench/process_figures.sh: the first time the game
 * shows a frame (SDL_RenderPresent or SDL_UpdateWindowSurface[Rects]), the
 * milliseconds since exec_clock exec'd it, the processor time the process
 * (every thread) has used by then, and the processor time of the thread that
 * presents (the game's frame thread) alone, are written to the file named by
 * ZEPHYRON_BENCH_PRESENT_FILE. With ZEPHYRON_BENCH_FRAMES_FILE set (for
 * bench/one_core_figures.sh), every frame shown also appends the wall
 * clock's seconds to that file, a line a frame, written out as its buffer
 * fills and when the game ends. The game itself is not changed. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

static int noted = 0;
static FILE *frames = NULL;
static int framesOpened = 0;

static double Milliseconds(const struct rusage *used) {
    return (used->ru_utime.tv_sec + used->ru_stime.tv_sec) * 1e3 +
           (used->ru_utime.tv_usec + used->ru_stime.tv_usec) / 1e3;
}

static void NoteFirstPresent(void) {
    if (noted) return;
    noted = 1;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char *start = getenv("ZEPHYRON_BENCH_EXEC_NS");
    const char *file = getenv("ZEPHYRON_BENCH_PRESENT_FILE");
    if (start == NULL || file == NULL) return;
    const long long ns = (long long)now.tv_sec * 1000000000LL + now.tv_nsec - atoll(start);
    struct rusage used, frameThread;
    getrusage(RUSAGE_SELF, &used);
    getrusage(RUSAGE_THREAD, &frameThread);
    FILE *f = fopen(file, "w");
    if (f == NULL) return;
    fprintf(f, "%.1f %.1f %.1f\n", (double)ns / 1e6, Milliseconds(&used),
            Milliseconds(&frameThread));
    fclose(f);
}

static void NoteFrame(void) {
    if (!framesOpened) {
        framesOpened = 1;
        const char *name = getenv("ZEPHYRON_BENCH_FRAMES_FILE");
        if (name != NULL) frames = fopen(name, "w");
    }
    if (frames == NULL) return;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    fprintf(frames, "%lld.%06ld\n", (long long)now.tv_sec, now.tv_nsec / 1000);
}

static void NotePresent(void) {
    NoteFirstPresent();
    NoteFrame();
}

void SDL_RenderPresent(void *renderer) {
    static void (*real)(void *) = NULL;
    if (real == NULL) real = (void (*)(void *))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    NotePresent();
}

int SDL_UpdateWindowSurface(void *window) {
    static int (*real)(void *) = NULL;
    if (real == NULL) real = (int (*)(void *))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    const int r = real(window);
    NotePresent();
    return r;
}

int SDL_UpdateWindowSurfaceRects(void *window, const void *rects, int n) {
    static int (*real)(void *, const void *, int) = NULL;
    if (real == NULL) {
        real = (int (*)(void *, const void *, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    }
    const int r = real(window, rects, n);
    NotePresent();
    return r;
}
