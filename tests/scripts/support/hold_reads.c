/* Preloaded into a whole program: its reads of one file wait, as on a slow
 * disk, until they are let go, or never, as on a network disk that stopped
 * answering. The file is named by ZEPHYRON_HOLD_READS and known by its
 * inode, so no link or second name leads around it; the first read held
 * creates the file named by ZEPHYRON_HOLD_READS_NOTE, so that whoever holds
 * them waits for that event. Every held read goes on once the file named by
 * ZEPHYRON_HOLD_READS_RELEASE exists; without that name, none ever does. A
 * game reads its data with pread or fread (the synthesiser's own reader
 * too): those two are enough. The tests and bench/hostile_figures.sh
 * preload it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

static dev_t device;
static ino_t inode; /* 0: nothing is held */

__attribute__((constructor)) static void FindHeldFile(void) {
    const char *path = getenv("ZEPHYRON_HOLD_READS");
    struct stat info;
    if (path == NULL || stat(path, &info) != 0) return;
    device = info.st_dev;
    inode = info.st_ino;
}

static void HoldIfHeld(int fd) {
    struct stat info;
    if (inode == 0 || fstat(fd, &info) != 0 || info.st_ino != inode || info.st_dev != device)
        return;
    const char *note = getenv("ZEPHYRON_HOLD_READS_NOTE");
    const char *release = getenv("ZEPHYRON_HOLD_READS_RELEASE");
    if (note != NULL) {
        const int made = open(note, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (made >= 0) close(made);
    }
    if (release == NULL) {
        for (;;) pause();
    }
    const struct timespec tick = {0, 10 * 1000 * 1000};
    while (access(release, F_OK) != 0) nanosleep(&tick, NULL);
}

ssize_t pread(int fd, void *bytes, size_t count, off_t offset) {
    HoldIfHeld(fd);
    return syscall(SYS_pread64, fd, bytes, count, offset);
}

ssize_t pread64(int fd, void *bytes, size_t count, off_t offset) {
    return pread(fd, bytes, count, offset);
}

size_t fread(void *bytes, size_t size, size_t count, FILE *file) {
    static size_t (*real)(void *, size_t, size_t, FILE *) = NULL;
    if (real == NULL) real = (size_t(*)(void *, size_t, size_t, FILE *))dlsym(RTLD_NEXT, "fread");
    HoldIfHeld(fileno(file));
    return real(bytes, size, count, file);
}
