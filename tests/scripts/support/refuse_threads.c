/* Preloaded into a whole program to refuse it threads, as a process limit or
 * a full address space would: the first ZEPHYRON_THREADS_ALLOWED calls to
 * pthread_create go through, every later one fails with EAGAIN (unset: all
 * go through). ZEPHYRON_THREADS_LOG names a file that gets one line per
 * call, "started N" or "refused N", so a test can count the threads a run
 * asks for and then refuse each of them in turn. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

typedef int (*CreateFn)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

static int calls; /* under the lock below */
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;

static void Note(const char* what, int n, void* start) {
    const char* path = getenv("ZEPHYRON_THREADS_LOG");
    if (path == NULL || path[0] == '\0') return;
    int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    Dl_info where;
    const char* name = dladdr(start, &where) && where.dli_sname ? where.dli_sname : "?";
    const char* object = where.dli_fname ? where.dli_fname : "?";
    char line[512];
    int length = snprintf(line, sizeof line, "%s %d %s %s\n", what, n, name, object);
    if (length > 0) (void)!write(fd, line, (size_t)length);
    close(fd);
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*),
                   void* arg) {
    static CreateFn real;
    pthread_mutex_lock(&lock);
    if (real == NULL) real = (CreateFn)dlsym(RTLD_NEXT, "pthread_create");
    const int n = ++calls;
    const char* allowed = getenv("ZEPHYRON_THREADS_ALLOWED");
    const int refuse = allowed != NULL && allowed[0] != '\0' && n > atoi(allowed);
    Note(refuse ? "refused" : "started", n, (void*)start);
    pthread_mutex_unlock(&lock);
    if (refuse || real == NULL) return EAGAIN;
    return real(thread, attr, start, arg);
}
