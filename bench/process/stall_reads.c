/* Preloaded into a game by bench/hostile_figures.sh: the reads of one file
 * never return, as on a network disk that stopped answering. The file is
 * named by ZEPHYRON_BENCH_STALL and known by its inode, so no link or second
 * name leads around it; its reader is left in a read of a pipe that this
 * library holds open and never writes. The first read that stalls creates
 * the file named by ZEPHYRON_BENCH_STALL_NOTE, so the script waits for the
 * stall itself. A game opens its data with open or fopen and reads it with
 * pread or fread (the synthesiser's own reader too): those two are enough. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

static dev_t device;
static ino_t inode; /* 0: nothing stalls */
static int never[2] = {-1, -1};

__attribute__((constructor)) static void FindStalledFile(void) {
    const char *path = getenv("ZEPHYRON_BENCH_STALL");
    struct stat info;
    if (path == NULL || stat(path, &info) != 0 || pipe2(never, O_CLOEXEC) != 0) return;
    device = info.st_dev;
    inode = info.st_ino;
}

static int Stalls(int fd) {
    struct stat info;
    return inode != 0 && fstat(fd, &info) == 0 && info.st_ino == inode && info.st_dev == device;
}

static void StallForever(void) {
    const char *note = getenv("ZEPHYRON_BENCH_STALL_NOTE");
    if (note != NULL) {
        const int fd = open(note, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) close(fd);
    }
    char c;
    for (;;) {
        if (read(never[0], &c, 1) < 0 && errno != EINTR) pause();
    }
}

ssize_t pread(int fd, void *bytes, size_t count, off_t offset) {
    if (Stalls(fd)) StallForever();
    return syscall(SYS_pread64, fd, bytes, count, offset);
}

ssize_t pread64(int fd, void *bytes, size_t count, off_t offset) {
    return pread(fd, bytes, count, offset);
}

size_t fread(void *bytes, size_t size, size_t count, FILE *file) {
    static size_t (*real)(void *, size_t, size_t, FILE *) = NULL;
    if (real == NULL) real = (size_t(*)(void *, size_t, size_t, FILE *))dlsym(RTLD_NEXT, "fread");
    if (Stalls(fileno(file))) StallForever();
    return real(bytes, size, count, file);
}
