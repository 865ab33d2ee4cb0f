/* exec_clock PROGRAM [ARG...]: notes the monotonic clock in
 * ZEPHYRON_BENCH_EXEC_NS and execs the program in its own place, so that
 * present_clock.so measures from the exec itself.
 * exec_clock --wait PROGRAM [ARG...]: runs the program to its end and prints
 * its wall time and its processor time (user + system, every thread) in
 * milliseconds. */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long Now(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

int main(int argc, char **argv) {
    const int wait = argc > 1 && strcmp(argv[1], "--wait") == 0;
    if (argc < 2 + wait) {
        fprintf(stderr, "usage: exec_clock [--wait] PROGRAM [ARG...]\n");
        return 2;
    }
    char **command = argv + 1 + wait;
    const long long start = Now();
    if (wait) {
        const pid_t child = fork();
        if (child == 0) {
            execvp(command[0], command);
            _exit(127);
        }
        int status = 0;
        struct rusage used;
        if (child < 0 || wait4(child, &status, 0, &used) != child) return 1;
        const double cpu = (used.ru_utime.tv_sec + used.ru_stime.tv_sec) * 1e3 +
                           (used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e3;
        printf("%.1f %.1f\n", (double)(Now() - start) / 1e6, cpu);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    }
    char value[32];
    snprintf(value, sizeof value, "%lld", start);
    setenv("ZEPHYRON_BENCH_EXEC_NS", value, 1);
    execvp(command[0], command);
    perror(command[0]);
    return 127;
}
